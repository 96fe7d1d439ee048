/*
 * Acts as a command-line tool that registers or unregisters one component file in the registry.
 * run() sorts switches from the path and hands over to registerComponent(), which reads the file,
 * lets readEntry() pick out the declared class, has isValid() check it and only then writes or
 * removes the keys. The class data lives in a local Component, so nothing carries over from one
 * run to the next.
 */
#include "WinActiveXRegistrar.h"

#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinProcess.h"
#include "WinRegistry.h"

#include <QLoggingCategory>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcWinActiveX, "vd.windows.activex")

namespace {

const QString kSection = QStringLiteral("[DllRegisterServer]");

// The declaration of the registration entry; false when the file has none.
bool readEntry(const QByteArray& bytes, WinActiveXRegistrar::Component& component)
{
    bool inSection = false;
    bool found = false;
    // Latin-1 gives each byte a character, so the binary parts of a component cannot make the
    // conversion fail.
    const QStringList lines = QString::fromLatin1(bytes).split(QRegularExpression(QStringLiteral("\r?\n")));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Any other section header ends the entry. found stays set once the section was seen,
            // even if it is empty; missing keys are left for isValid() to refuse.
            inSection = line.compare(kSection, Qt::CaseInsensitive) == 0;
            found = found || inSection;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Lines without a key are skipped. The first equals sign divides, so "Name=A=B" gives the
        // value "A=B"; a repeated key overwrites the earlier value.
        if (!inSection || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key.compare(QLatin1String("CLSID"), Qt::CaseInsensitive) == 0)
            component.clsid = value;
        else if (key.compare(QLatin1String("ProgID"), Qt::CaseInsensitive) == 0)
            component.progId = value;
        else if (key.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
            component.name = value;
    }
    return found;
}

// Both values become parts of registry paths, for removal as well. An empty ProgID would leave
// only the root key's path for removeKey(). "TX.TextControl.13" passes, "TX" fails for want of a
// dot.
bool isValid(const WinActiveXRegistrar::Component& component)
{
    static const QRegularExpression guid(
        QStringLiteral("^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$"));
    static const QRegularExpression progId(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z0-9_]+)+$"));
    return guid.match(component.clsid).hasMatch() && progId.match(component.progId).hasMatch();
}

} // namespace

const QString& WinActiveXRegistrar::fileName()
{
    static const QString name = QStringLiteral("regsvr32.exe");
    return name;
}

void WinActiveXRegistrar::registerTool()
{
    WinProcess::registerTool(fileName(), &WinActiveXRegistrar::run);
}

int WinActiveXRegistrar::run(const QStringList& arguments)
{
    bool unregister = false;
    QString component;
    // Switches may stand before or after the path. What is no known switch is taken as the
    // component, and a second such argument ends the run with InvalidArguments.
    for (const QString& argument : arguments) {
        if (argument.compare(QLatin1String("/u"), Qt::CaseInsensitive) == 0
            || argument.compare(QLatin1String("-u"), Qt::CaseInsensitive) == 0) {
            unregister = true;
        } else if (argument.compare(QLatin1String("/s"), Qt::CaseInsensitive) == 0
                   || argument.compare(QLatin1String("-s"), Qt::CaseInsensitive) == 0) {
            // Silent: the real tool shows no message box; this one never does.
        } else if (component.isEmpty()) {
            component = argument;
        } else {
            return InvalidArguments;
        }
    }
    if (component.isEmpty())
        return InvalidArguments;
    return registerComponent(component, unregister);
}

int WinActiveXRegistrar::registerComponent(const QString& path, bool unregister)
{
    QByteArray bytes;
    if (!WinPath::isAbsolute(path) || !WinFileSystem::isFile(path) || !WinFileSystem::readFile(path, bytes)) {
        qCWarning(lcWinActiveX) << "cannot load the component" << path;
        return LoadFailed;
    }
    Component component;
    if (!readEntry(bytes, component)) {
        qCWarning(lcWinActiveX) << "the component has no registration entry:" << path;
        return EntryNotFound;
    }
    if (!isValid(component)) {
        qCWarning(lcWinActiveX) << "the registration entry of" << path << "declares no valid class";
        return RegistrationFailed;
    }
    const QString classKey = QStringLiteral("HKEY_CLASSES_ROOT\\CLSID\\") + component.clsid;
    const QString progIdKey = QStringLiteral("HKEY_CLASSES_ROOT\\") + component.progId;
    // Unregistering also needs the file, because the keys to remove come from its entry. The
    // outcome of the removals does not affect the exit code.
    if (unregister) {
        WinRegistry::removeKey(classKey);
        WinRegistry::removeKey(progIdKey);
        return Success;
    }
    const QString name = component.name.isEmpty() ? component.progId : component.name;
    // The chain stops at the first failed write; keys written before it stay, and the result is
    // RegistrationFailed.
    const bool ok =
        WinRegistry::setValue(classKey, QString(), WinRegValue::string(name))
        && WinRegistry::setValue(classKey + QStringLiteral("\\InprocServer32"), QString(),
                                 WinRegValue::string(WinPath::clean(path)))
        && WinRegistry::setValue(classKey + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel"),
                                 WinRegValue::string(QStringLiteral("Apartment")))
        && WinRegistry::setValue(classKey + QStringLiteral("\\ProgID"), QString(), WinRegValue::string(component.progId))
        && WinRegistry::createKey(classKey + QStringLiteral("\\Control"))
        && WinRegistry::setValue(progIdKey, QString(), WinRegValue::string(name))
        && WinRegistry::setValue(progIdKey + QStringLiteral("\\CLSID"), QString(), WinRegValue::string(component.clsid));
    return ok ? Success : RegistrationFailed;
}
