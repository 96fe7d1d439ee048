/*
 * Drives the real wizard window by synthetic mouse and key events and supplies what such a run
 * needs. A test packs a Payload through prepareMachine(), gets a shown window from startWizard()
 * or uninstall(), and lets clickThroughInstallation() walk the pages. Options, page overrides, the
 * program folder and queued dialog answers belong to the process rather than to a wizard, so
 * finishRun() has to follow while the test's system root is still current. The remaining helpers
 * inspect folders and captions and change nothing.
 */
#include "VdTestWizard.h"

#include "SetupDatBuilder.h"
#include "VdAgenda.h"
#include "VdApplication.h"
#include "VdChooseLocationPage.h"
#include "VdDChooseType.h"
#include "VdDialogService.h"
#include "VdFirebirdConfigWidget.h"
#include "VdInstallTypePage.h"
#include "VdInstaller.h"
#include "VdLicensePage.h"
#include "VdLineEdit.h"
#include "VdPageFactory.h"
#include "VdPathSelectionWidget.h"
#include "VdProgramStart.h"
#include "VdTestMachine.h"
#include "VdTestNetwork.h"
#include "VdTestServices.h"
#include "WinMachineState.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QCommandLinkButton>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QtTest>

namespace VdTestWizard {

void click(QAbstractButton* button)
{
    QCoreApplication::sendPostedEvents();
    // Qt ignores a click on a check box beside its indicator and caption. When a layout stretches
    // the box, its centre can lie there, so the click goes 6 pixels from the left edge at half
    // height.
    const bool box = qobject_cast<QCheckBox*>(button) != nullptr;
    QTest::mouseClick(button, Qt::LeftButton, {}, box ? QPoint(6, button->height() / 2) : button->rect().center());
}

void typePath(VdPathSelectionWidget* row, const QString& path)
{
    VdLineEdit* edit = row->lineEdit();
    edit->setFocus();
    // The first typed key replaces the selected text. An empty path sends no key at all, so the
    // old text would stay.
    edit->selectAll();
    QTest::keyClicks(edit, path);
    row->finishPendingEdit();
}

QMap<QString, QByteArray> treeOf(const QString& hostFolder)
{
    QMap<QString, QByteArray> tree;
    const QDir base(hostFolder);
    // Hidden entries have to be asked for, or names starting with a dot would be missing from the
    // comparison on Unix hosts.
    QDirIterator it(hostFolder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = base.relativeFilePath(path);
        // The trailing slash keeps empty folders in the map and tells a folder from a file of the
        // same name: Data with one file a.txt gives "Data/" and "Data/a.txt".
        if (it.fileInfo().isDir()) {
            tree.insert(relative + QLatin1Char('/'), QByteArray());
        } else {
            // A file that cannot be opened gets no entry, so a comparison shows it as missing and
            // not as empty.
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                tree.insert(relative, file.readAll());
        }
    }
    return tree;
}

bool prepareMachine(Payload& payload)
{
    VdDialogService::instance().clear();
    VdTestMachine::installDotNet();
    // Payload::prepare() is not called here. Where no built payload exists, the test has to call
    // it first, or the Database part has no folder to pack.
    return payload.pack();
}

void finishRun()
{
    // Asks the current machine for its services, so this must run before the test's
    // VdTestSystemRoot is destroyed.
    stopRunningServices();
    VdApplication::instance()->setOptions({});
    VdPageFactory::setOverride({});
    VdProgramStart::setProgramFolder(QString());
}

std::unique_ptr<VdInstaller> uninstall(const QString& id, bool everything)
{
    // Set before the wizard is created, as a command line would be. The early returns below leave
    // the options in place; finishRun() clears them.
    VdApplication::instance()->setOptions({QStringLiteral("-u"), QStringLiteral("/GUID=") + id});
    auto w = startWizard(VdSetupUninstall);
    if (!w)
        return nullptr;
    // A different page sequence is only logged here. The run goes on, and the test notices it by
    // the page it ends on.
    if (w->sequenceIds() != QList<int>({1, 22, 23, 13}))
        qWarning() << "unexpected sequence" << w->sequenceIds();
    click(w->nextButton());
    auto* page = qobject_cast<VdDChooseType*>(w->currentPage());
    if (!page)
        return w;
    // Queued before the click, because the question can come up while the click is still being
    // handled.
    if (everything)
        VdDialogService::instance().pushAnswer(QStringLiteral("Yes"));
    click(everything ? page->fullButton() : page->customButton());
    // A timeout after 60 seconds is not reported here; the wizard is then returned on whatever
    // page it shows.
    static_cast<void>(QTest::qWaitFor([&w] { return w->currentPage() == w->page(VdPageFinish); }, 60000));
    VdApplication::instance()->setOptions({});
    return w;
}

QStringList acceleratorClashes(QWidget* window)
{
    QStringList captions;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(window))
            captions << button->text();
    // A label's mnemonic moves to its buddy; rich-text labels (the agenda's
    // steps with their "&nbsp;") have none.
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisibleTo(window) && label->buddy() && label->textFormat() != Qt::RichText)
            captions << label->text();
    for (QGroupBox* box : window->findChildren<QGroupBox*>())
        if (box->isVisibleTo(window))
            captions << box->title();

    QStringList clashes;
    QHash<QKeySequence, QString> used;
    for (const QString& caption : std::as_const(captions)) {
        // "&Next" gives Alt+N. A caption without a mnemonic, or with just a literal "&&", gives an
        // empty sequence and cannot clash.
        const QKeySequence key = QKeySequence::mnemonic(caption);
        if (key.isEmpty())
            continue;
        // The first caption keeps the key, so three controls sharing one letter give two entries,
        // both naming the first control.
        if (used.contains(key))
            clashes << QStringLiteral("%1: %2 / %3").arg(key.toString(), used.value(key), caption);
        else
            used.insert(key, caption);
    }
    return clashes;
}

std::unique_ptr<VdInstaller> startWizard(int setupType)
{
    // The hosted drives report the host's free space; an end-to-end run must
    // not depend on how full this host's disk is.
    if (WinMachineState::value(QStringLiteral("Drives"), QStringLiteral("C\\Free")).isEmpty()
        && !WinMachineState::setValue(QStringLiteral("Drives"), QStringLiteral("C\\Free"),
                                      QStringLiteral("50000000000")))
        return nullptr;
    int type = setupType;
    auto w = std::make_unique<VdInstaller>(&type);
    if (!w->init())
        return nullptr;
    // clickThroughInstallation() compares a button with "&Install", so it depends on this
    // language.
    w->agenda()->setLanguageIndex(1);   // English texts
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return nullptr;
    return w;
}

bool Payload::prepare()
{
    const QString built = QStringLiteral(VD_TEST_BINARY_DIR) + QStringLiteral("/payload/Database");
    if (QDir(built).exists())
        return true;
    const QString database = m_scratch.filePath(QStringLiteral("Database/Data"));
    if (!QDir().mkpath(database))
        return false;
    QFile data(database + QStringLiteral("/Data1.fdb"));
    QFile files(database + QStringLiteral("/Files.fdb"));
    // A short write counts as a failure, so pack() does not go on with a truncated database.
    return data.open(QIODevice::WriteOnly) && data.write(SetupDatBuilder::noise(40000, 1)) == 40000
           && files.open(QIODevice::WriteOnly) && files.write(SetupDatBuilder::noise(20000, 2)) == 20000;
}

QString Payload::partFolder(const QString& part) const
{
    // Decided for each part on its own: a built part wins, and only a part not built comes from
    // the scratch folder or the source tree.
    const QString built = QStringLiteral(VD_TEST_BINARY_DIR) + QStringLiteral("/payload/") + part;
    if (QDir(built).exists())
        return built;
    if (part == QLatin1String("Database"))
        return m_scratch.filePath(QStringLiteral("Database"));
    return QStringLiteral(VD_TEST_SOURCE_DIR) + QStringLiteral("/tools/payload/") + part;
}

bool Payload::pack(const QString& windowsFolder, int appDataDamage, bool wrongChecksum, const QStringList& parts)
{
    SetupDatBuilder builder;
    const QStringList packed = parts.isEmpty() ? QStringList{QStringLiteral("Program"), QStringLiteral("AppData"),
                                                             QStringLiteral("Database")}
                                               : parts;
    for (const QString& part : packed) {
        VdPackArchive archive;
        QString error;
        if (!VdSetupDatWriter::archiveFromFolder(part, partFolder(part), archive, &error)) {
            qWarning() << error;
            return false;
        }
        // The damage touches this one archive. When `parts` leaves AppData out, appDataDamage has
        // no effect.
        if (part == QLatin1String("AppData"))
            archive.damage = appDataDamage;
        builder.writer().addArchive(archive);
    }
    if (!wrongChecksum)
        return builder.install(windowsFolder);
    // The data itself is intact; only the checksum stored beside it is a fixed text that does not
    // belong to it.
    const QByteArray data = builder.build();
    return !data.isEmpty()
           && VdTestMachine::prepareMedia(windowsFolder, data, QByteArrayLiteral("0123456789abcdef0123456789abcdef"));
}

void clickThroughInstallation(VdInstaller& w, const Locations& folders, bool untilAborted, bool demo)
{
    // Without untilAborted this is false throughout, so a wizard that ends early fails at the next
    // page check instead of returning quietly.
    auto aborted = [&w, untilAborted] { return untilAborted && w.currentPage() == w.page(VdPageFinish); };
    if (aborted())
        return;
    // A failing QTest macro leaves only this function. The caller goes on, and should ask
    // QTest::currentTestFailed() before using the wizard.
    QCOMPARE(w.currentPage(), w.page(VdPageWelcome));
    click(w.nextButton());
    if (aborted())
        return;
    auto* license = qobject_cast<VdLicensePage*>(w.currentPage());
    QVERIFY(license);
    click(license->acceptBox());
    click(w.nextButton());
    if (aborted())
        return;
    auto* setupType = qobject_cast<VdInstallTypePage*>(w.currentPage());
    QVERIFY(setupType);
    click(demo ? setupType->demoButton() : setupType->completeButton());
    // The next page need not be there as soon as the click returns, so this step polls, and an
    // abort ends the wait as well.
    QTRY_VERIFY(w.currentPage() == w.page(VdPageChooseLocation) || aborted());
    if (aborted())
        return;
    auto* locations = qobject_cast<VdChooseLocationPage*>(w.currentPage());
    QVERIFY(locations);
    typePath(locations->programRow(), folders.program);
    typePath(locations->appDataRow(), folders.appData);
    typePath(locations->databaseRow(), folders.database);
    locations->firebirdConfigWidget()->setPort(VdTestNetwork::freePort());
    locations->firebirdConfigWidget()->setAuxPort(VdTestNetwork::freePort());
    click(w.nextButton());
    if (aborted())
        return;
    QCOMPARE(w.currentPage(), w.page(VdPageConfirm));
    QCOMPARE(w.nextButton()->text(), QStringLiteral("&Install"));
    // Nothing is checked after this click; waiting for the installation and judging its result is
    // up to the caller.
    click(w.nextButton());
}

}
