// The folder picker shows the hosted machine as Windows does: its drives at
// the top, folders by their Windows names, and it returns a Windows path; so
// does it as the file picker of the file dialogs.

#include "VdDialogService.h"
#include "VdFolderDialog.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "WinFileSystem.h"
#include "WinMachineState.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

// Opens the picker on a temporary hosted machine and checks what it shows, what path it answers
// and when it can be accepted. init builds drive C: in a fresh root and joins a second temporary
// folder to it as D:; cleanup drops both. The direct tests work the dialog through its tree, path
// field and buttons without running it. The last two go through VdDialogService, whose call
// returns only when the picker closes, so a timer queued beforehand works the picker from inside.
// That service is one shared instance, so tests using it set its scripted mode and clear it first.
class TestFolderDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;
    std::unique_ptr<QTemporaryDir> m_other;

    // Column 0 of the top-level items in tree order, so an index in the list is also the index of
    // the item.
    static QStringList topLevelTexts(const QTreeWidget* tree)
    {
        QStringList out;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            out << tree->topLevelItem(i)->text(0);
        return out;
    }

    // Reads the children the item has at this moment; for a folder the tests expand it first,
    // since its subfolders are listed when it is opened.
    static QStringList childTexts(const QTreeWidgetItem* item)
    {
        QStringList out;
        for (int i = 0; i < item->childCount(); ++i)
            out << item->child(i)->text(0);
        return out;
    }

private Q_SLOTS:
    void init()
    {
        // The root has to stand before the first WinFileSystem call, because the Windows paths
        // below are resolved inside it.
        m_root = std::make_unique<VdTestSystemRoot>();
        m_other = std::make_unique<QTemporaryDir>();
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Program Files\\Suite")));
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Users\\Public")));
        QVERIFY(QDir(m_root->path()).mkpath(QStringLiteral("dosdevices")));
        // The link d: in dosdevices is what makes D: a drive. It has to be there before D:\Data is
        // created, which then lands in m_other and not below the root.
        QVERIFY(QFile::link(m_other->path(), m_root->path() + QStringLiteral("/dosdevices/d:")));
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("D:\\Data")));
        // This type belongs to the letter D; with this setup drivesAtTheTop expects D: under the
        // caption of a network drive, while C: is a local disk.
        QVERIFY(WinMachineState::setValue(QStringLiteral("Drives"), QStringLiteral("D\\Type"), QStringLiteral("4")));
    }

    void cleanup()
    {
        // Reverse order of init: the folder behind D: goes first, then the root that holds the
        // link to it.
        m_other.reset();
        m_root.reset();
    }

    // Drives first, by letter, with their kind; no host folder anywhere.
    void drivesAtTheTop()
    {
        VdFolderDialog dialog(QStringLiteral("Choose directory"), QString());
        const QStringList drives = topLevelTexts(dialog.tree());
        // Stops the test here when a drive is missing, as at(0) and at(1) below need two entries.
        // More than two are allowed, so only the first two are compared by name.
        QVERIFY2(drives.size() >= 2, qPrintable(drives.join('|')));
        QCOMPARE(drives.at(0), QStringLiteral("Local Disk (C:)"));
        QCOMPARE(drives.at(1), QStringLiteral("Network Drive (D:)"));
        // A host folder would show itself by the path of the temporary root or by a leading slash;
        // neither may occur in the caption of a drive.
        const QString host = m_root->path();
        for (const QString& text : drives)
            QVERIFY2(!text.contains(host) && !text.startsWith(QLatin1Char('/')), qPrintable(text));
        // Without a start folder the tree starts on C:.
        QCOMPARE(dialog.pathEdit()->text(), QStringLiteral("C:\\"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Choose directory"));
    }

    // The start folder is revealed down to its deepest existing part, and the
    // field keeps the whole path, also the part still to be created.
    void startFolderRevealed_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("current");   // Windows path of the selected item
        QTest::newRow("existing") << "C:\\Program Files\\Suite" << "C:\\Program Files\\Suite";
        // Only C:\Program Files exists here, so that item becomes current, while selectedFolder()
        // still has to answer the full path with ValdorinOffice at its end.
        QTest::newRow("not yet there") << "C:\\Program Files\\ValdorinOffice" << "C:\\Program Files";
        QTest::newRow("other case") << "c:\\program files\\suite" << "C:\\Program Files\\Suite";
        QTest::newRow("other drive") << "D:\\Data" << "D:\\Data";
        // An empty "current" means that no item may be selected. The typed path survives even so:
        // selectedFolder() still answers Q:\x.
        QTest::newRow("unknown drive") << "Q:\\x" << "";
    }

    void startFolderRevealed()
    {
        QFETCH(QString, start);
        QFETCH(QString, current);
        VdFolderDialog dialog(QStringLiteral("x"), start);
        QTreeWidgetItem* item = dialog.tree()->currentItem();
        if (current.isEmpty()) {
            QVERIFY(!item);
        } else {
            QVERIFY(item);
            // Checks the expectation itself: the revealed folder must exist on the hosted machine,
            // or the comparison after it would prove little.
            QVERIFY(WinFileSystem::isDirectory(current));
            // The item carries its Windows path in Qt::UserRole, apart from the caption shown.
            // Both sides are lowered because the start path may come in another case than the
            // folder on disk, as in the row "other case".
            QCOMPARE(item->data(0, Qt::UserRole).toString().toLower(), current.toLower());
        }
        QCOMPARE(dialog.selectedFolder().toLower(), start.toLower());
    }

    // Folders are listed by their Windows names when a drive is opened, and a
    // click puts the Windows path into the field.
    void browsingGivesWindowsPaths()
    {
        VdFolderDialog dialog(QStringLiteral("x"), QStringLiteral("C:\\"));
        QTreeWidgetItem* c = dialog.tree()->topLevelItem(0);
        // The children are read right after this call with no event loop in between, so expanding
        // has to fill the item before it returns.
        c->setExpanded(true);
        const QStringList names = childTexts(c);
        QVERIFY2(names.contains(QStringLiteral("Program Files")), qPrintable(names.join('|')));
        QVERIFY(names.contains(QStringLiteral("Users")));
        // Works because childTexts() keeps the order of the children, and the check above has made
        // sure that indexOf() does not give -1.
        QTreeWidgetItem* programFiles = c->child(names.indexOf(QStringLiteral("Program Files")));
        dialog.tree()->setCurrentItem(programFiles);
        QCOMPARE(dialog.pathEdit()->text(), QStringLiteral("C:\\Program Files"));
        programFiles->setExpanded(true);
        // The whole list is compared, so a host entry or a placeholder left among the children
        // would fail here as well.
        QCOMPARE(childTexts(programFiles), QStringList{QStringLiteral("Suite")});
        // Expanding a folder must not move the selection: the answer is still the folder clicked,
        // not Suite below it.
        QCOMPARE(dialog.selectedFolder(), QStringLiteral("C:\\Program Files"));
    }

    // Typed text becomes the answer only as an absolute Windows path.
    void typedPath_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("okEnabled");
        QTest::newRow("windows path") << "D:\\New\\Folder\\" << "D:\\New\\Folder" << true;
        QTest::newRow("slashes") << "C:/Suite/x" << "C:\\Suite\\x" << true;
        QTest::newRow("relative") << "Suite" << "" << false;
        // A single leading slash with no drive letter is no absolute Windows path, so /tmp gives
        // an empty answer and a disabled OK, just like the relative name and the empty field.
        QTest::newRow("host path") << "/tmp" << "" << false;
        QTest::newRow("empty") << "" << "" << false;
    }

    void typedPath()
    {
        QFETCH(QString, typed);
        QFETCH(QString, selected);
        QFETCH(bool, okEnabled);
        VdFolderDialog dialog(QStringLiteral("x"), QStringLiteral("C:\\"));
        // setText() alone has to bring the answer and the OK button up to date, as no key press or
        // focus change follows.
        dialog.pathEdit()->setText(typed);
        QCOMPARE(dialog.selectedFolder(), selected);
        QCOMPARE(dialog.buttons()->button(QDialogButtonBox::Ok)->isEnabled(), okEnabled);
    }

    // In German every caption of the picker is German, the buttons included.
    void germanCaptions()
    {
        QTranslator own, qt;
        QVERIFY(own.load(QStringLiteral(":/translations/vdi_de.qm")));
        QVERIFY(qt.load(QStringLiteral(":/translations/qtbase_de.qm")));
        // Both translators go in before the dialog is built, so its captions are made in German.
        // Qt asks the one installed last first, so qtbase is searched before the program's own
        // texts.
        QCoreApplication::installTranslator(&own);
        QCoreApplication::installTranslator(&qt);
        VdFolderDialog dialog(QStringLiteral("Verzeichnis wählen"), QStringLiteral("C:\\"));
        const QStringList drives = topLevelTexts(dialog.tree());
        const QString label = dialog.pathLabel()->text();
        const QString ok = dialog.buttons()->button(QDialogButtonBox::Ok)->text();
        const QString cancel = dialog.buttons()->button(QDialogButtonBox::Cancel)->text();
        // The captions are already copied into strings, so the translators can go before the
        // comparisons, and a failing one cannot leave them installed.
        QCoreApplication::removeTranslator(&qt);
        QCoreApplication::removeTranslator(&own);
        QCOMPARE(drives.at(0), QStringLiteral("Lokaler Datenträger (C:)"));
        QCOMPARE(drives.at(1), QStringLiteral("Netzlaufwerk (D:)"));
        QCOMPARE(label, QStringLiteral("&Ordner:"));
        QCOMPARE(ok, QStringLiteral("OK"));
        QCOMPARE(cancel, QStringLiteral("Abbrechen"));
    }

    // As a file picker: the files of the filter beside the folders, a folder
    // clicked keeps the name typed, and only a file that may be taken is.
    void filePicker_data()
    {
        // A row with an empty "answer" also claims that no question is asked at all, whether the
        // path is accepted or refused.
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");   // to the question whether to replace a file
        QTest::addColumn<bool>("accepted");
        QTest::newRow("save a new file") << true << "C:\\Reports\\new.txt" << "" << true;
        QTest::newRow("replace a file") << true << "C:\\Reports\\old.txt" << "Yes" << true;
        // Same path as the row before; only the answer differs. With "No" the picker must stay
        // unaccepted after OK.
        QTest::newRow("keep a file") << true << "C:\\Reports\\old.txt" << "No" << false;
        QTest::newRow("save in a missing folder") << true << "C:\\Missing\\new.txt" << "" << false;
        // C:\Reports exists as a folder, so it is refused outright and not offered for replacing.
        QTest::newRow("save as a folder") << true << "C:\\Reports" << "" << false;
        QTest::newRow("open a file") << false << "C:\\Reports\\old.txt" << "" << true;
        QTest::newRow("open a missing file") << false << "C:\\Reports\\none.txt" << "" << false;
    }

    void filePicker()
    {
        QFETCH(bool, save);
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QFETCH(bool, accepted);
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Reports\\Archive")));
        QVERIFY(WinFileSystem::writeFileAtomic(QStringLiteral("C:\\Reports\\old.txt"), "old"));
        // Does not match the filter *.txt, so it has to be missing from the list of children
        // below.
        QVERIFY(WinFileSystem::writeFileAtomic(QStringLiteral("C:\\Reports\\other.log"), "log"));
        VdDialogService& service = VdDialogService::instance();
        service.setScripted(true);
        // Drops what an earlier test may have left, since both the queued answers and the count of
        // shown() are checked against this run only.
        service.clear();
        if (!answer.isEmpty())
            service.pushAnswer(answer);
        VdFolderDialog dialog(QStringLiteral("Save File"), QStringLiteral("C:\\Reports\\report.txt"), nullptr,
                              save ? VdFolderDialog::Mode::SaveFile : VdFolderDialog::Mode::OpenFile,
                              QStringLiteral("Text (*.txt)"));
        // report.txt does not exist, so the deepest existing part of the start path, the folder
        // Reports, is the current item.
        QTreeWidgetItem* reports = dialog.tree()->currentItem();
        QVERIFY(reports);
        reports->setExpanded(true);
        // Fixes the order as well: the folder comes before the file, and other.log is filtered
        // out.
        QCOMPARE(childTexts(reports), (QStringList{QStringLiteral("Archive"), QStringLiteral("old.txt")}));
        // A folder replaces only the folder part of the field, so the name report.txt from the
        // start path moves into Archive. The file selected next replaces the whole path, name
        // included.
        dialog.tree()->setCurrentItem(reports->child(0));
        QCOMPARE(dialog.pathEdit()->text(), QStringLiteral("C:\\Reports\\Archive\\report.txt"));
        dialog.tree()->setCurrentItem(reports->child(1));
        QCOMPARE(dialog.pathEdit()->text(), QStringLiteral("C:\\Reports\\old.txt"));

        dialog.pathEdit()->setText(typed);
        // click() runs the slots before it returns, so the result can be read on the next line. A
        // disabled button would ignore the click and leave the dialog unaccepted.
        dialog.buttons()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        // One box for the rows with an answer, none for the others; a refused path must not raise
        // a question through the service.
        QCOMPARE(service.shown().size(), answer.isEmpty() ? 0 : 1);
        if (accepted)
            QCOMPARE(dialog.selectedFolder(), typed);
        service.clear();
    }

    // The dialog service shows this picker in a normal run and hands back
    // the Windows path the user accepted.
    void serviceShowsThePicker()
    {
        VdDialogService& service = VdDialogService::instance();
        service.setScripted(false);
        service.clear();
        QString seenTitle;
        // Must be queued before fileDialog(), which does not return until the picker is closed.
        // The timer then fires inside the event loop of the picker.
        QTimer::singleShot(0, this, [&seenTitle] {
            auto* dialog = qobject_cast<VdFolderDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seenTitle = dialog->windowTitle();
            // Only D:\Data exists, so this also shows that a folder still to be created is
            // accepted and handed back unchanged.
            dialog->pathEdit()->setText(QStringLiteral("D:\\Data\\Suite"));
            dialog->buttons()->button(QDialogButtonBox::Ok)->click();
        });
        const QString chosen = service.fileDialog(VdDialogService::Kind::Folder, nullptr,
                                                  QStringLiteral("Choose directory"), QStringLiteral("C:\\Users"));
        QCOMPARE(seenTitle, QStringLiteral("Choose directory"));
        QCOMPARE(chosen, QStringLiteral("D:\\Data\\Suite"));
        service.setScripted(true);
    }

    // The file dialogs too: the error report is saved through the hosted
    // picker, never the host's own file dialog.
    void serviceShowsTheFilePicker_data()
    {
        QTest::addColumn<int>("kind");
        // The kind travels through the data table as an int and is cast back for the call to
        // fileDialog().
        QTest::newRow("save") << int(VdDialogService::Kind::SaveFile);
        QTest::newRow("open") << int(VdDialogService::Kind::OpenFile);
    }

    void serviceShowsTheFilePicker()
    {
        QFETCH(int, kind);
        // The file has to exist for both rows: opening needs it, and saving over it brings up the
        // question about replacing.
        QVERIFY(WinFileSystem::writeFileAtomic(QStringLiteral("D:\\Data\\report.txt"), "old"));
        VdDialogService& service = VdDialogService::instance();
        service.setScripted(false);
        service.clear();
        QStringList drives;
        QTimer::singleShot(0, this, [&drives] {
            QWidget* shown = QApplication::activeModalWidget();
            auto* dialog = qobject_cast<VdFolderDialog*>(shown);
            if (!dialog) {   // another dialog is closed unanswered
                // Closing the foreign dialog lets fileDialog() return, so the test fails on the
                // comparisons below and does not hang.
                if (auto* other = qobject_cast<QDialog*>(shown))
                    other->reject();
                return;
            }
            drives = topLevelTexts(dialog->tree());
            dialog->pathEdit()->setText(QStringLiteral("D:\\Data\\report.txt"));
            // Replacing the file is asked in a box of its own.
            QTimer::singleShot(0, [] {
                // Queued before the click on OK, as that click does not return while the question
                // is open. When opening a file there is no such box, the cast gives null and
                // nothing happens.
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    box->button(QMessageBox::Yes)->click();
            });
            dialog->buttons()->button(QDialogButtonBox::Ok)->click();
        });
        const QString chosen = service.fileDialog(VdDialogService::Kind(kind), nullptr, QStringLiteral("Save File"),
                                                  QStringLiteral("C:\\Users"), QStringLiteral("Text (*.txt)"));
        // Put back before the comparisons, because a failed one leaves the function at once and
        // later code would find the service unscripted.
        service.setScripted(true);
        QCOMPARE(chosen, QStringLiteral("D:\\Data\\report.txt"));
        // The list stays empty when the picker never appeared, so the size is tested before
        // first() is used.
        QVERIFY2(drives.size() >= 2 && drives.first() == QStringLiteral("Local Disk (C:)"), qPrintable(drives.join('|')));
    }
};

VD_TEST_MAIN(TestFolderDialog)
#include "tst_folderdialog.moc"
