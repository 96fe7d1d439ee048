#include "VdWizardFonts.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcWizardFonts, "vd.wizard.fonts")

namespace {

const char* const kSans = "Liberation Sans";
const char* const kMono = "Liberation Mono";
// The size of the wizard's text where no style sheet sets one.
const int kPointSize = 9;

QStringList g_families;

} // namespace

bool VdWizardFonts::install()
{
    static const bool installed = [] {
        bool ok = true;
        const QDir folder(QStringLiteral(":/fonts"));
        const QStringList files = folder.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
        if (files.isEmpty()) {
            qCWarning(lcWizardFonts) << "the program holds no fonts";
            return false;
        }
        for (const QString& file : files) {
            const int id = QFontDatabase::addApplicationFont(folder.filePath(file));
            if (id < 0) {
                qCWarning(lcWizardFonts) << "font" << file << "could not be registered";
                ok = false;
                continue;
            }
            for (const QString& family : QFontDatabase::applicationFontFamilies(id))
                if (!g_families.contains(family))
                    g_families << family;
        }
        if (!g_families.contains(QLatin1String(kSans)) || !g_families.contains(QLatin1String(kMono)))
            return false;
        // The names of the style sheets, also where the host has fonts of
        // those names or none of them.
        QFont::insertSubstitution(QStringLiteral("Arial"), QLatin1String(kSans));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QLatin1String(kMono));
        QFont::insertSubstitution(QStringLiteral("Courier"), QLatin1String(kMono));
        QFont font(QLatin1String(kSans), kPointSize);
        // The host's font settings decide the hinting otherwise, and full
        // hinting rounds every glyph's advance: the same text would take
        // other widths on another machine. Vertical hinting keeps the
        // fonts' own advances; the style sheets' fonts inherit it.
        font.setHintingPreference(QFont::PreferVerticalHinting);
        QApplication::setFont(font);
        return ok;
    }();
    return installed;
}

QStringList VdWizardFonts::families()
{
    return g_families;
}
