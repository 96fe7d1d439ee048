// Unpacking and merging never pass through a link planted below the target
// folder (a folder link, a file link, a case twin of one, a link among the
// users' copies): nothing outside the installation changes, and the user
// sees the question or warning that names the link.

#include "SetupDatBuilder.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "VdTestWizard.h"

#include "VdDialogService.h"
#include "VdFileExtractor.h"
#include "VdWizardTexts.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QMessageBox>
#include <QtTest>
#include <memory>

// Plants symbolic links below an installation folder, unpacks a packed archive over them and
// checks that the rest of drive C keeps its contents. Each data row gives the archive entries, the
// files and links laid out beforehand, the scripted answers and the expected outcome, and one test
// function plays it through. The order matters: files, then links, then Setup.dat, then a snapshot
// of drive C, and only then the extractor runs. The dialog service is a single shared object, so
// it is emptied before and after each row, and the test root is built anew each time.
Q_DECLARE_METATYPE(QList<VdPackEntry>)

namespace {

const QString Target = QStringLiteral("C:\\Suite\\AppData");

// Takes a path relative to the target, with backslashes, and gives the full Windows path.
// WinPath::toHost has to be applied before Qt's own file classes can use the result.
QString at(const QString& relative)
{
    return WinPath::join(Target, relative);
}

// The files of another program and of another user, which the links point at.
const QVariantMap Outside{
    {QStringLiteral("C:\\Windows\\System32\\keep.dll"), QByteArray("system")},
    {QStringLiteral("C:\\Windows\\win.ini"), QByteArray("[windows]\r\nload=\r\n")},
    {QStringLiteral("C:\\Users\\Other\\AppData\\system.ini"), QByteArray("[Other]\r\nmine=1\r\n")},
};

// Everything on drive C but the installation, relative path -> contents.
QMap<QString, QByteArray> outsideTree()
{
    QMap<QString, QByteArray> tree = VdTestWizard::treeOf(WinPath::toHost(QStringLiteral("C:\\")));
    // erase() already returns the next iterator, so the loop steps forward itself only when it
    // keeps an entry.
    for (auto it = tree.begin(); it != tree.end();) {
        // The closing slash keeps a sibling such as "Suite/AppData2/x" in the tree, where a change
        // to it would be noticed.
        if (it.key().startsWith(QLatin1String("Suite/AppData/"), Qt::CaseInsensitive))
            it = tree.erase(it);
        else
            ++it;
    }
    return tree;
}

// Puts the archive's top folder in front, so rows name their entries relative to the target:
// "Letter.dot" is packed as "AppData/Letter.dot".
VdPackEntry file(const QString& name, const QByteArray& data)
{
    return VdPackEntry::file(QStringLiteral("AppData/") + name, data);
}

} // namespace

class TestExtractLinks : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void linksAreNotFollowed_data();
    void linksAreNotFollowed();

private:
    // Built in init() and dropped in cleanup(), which Qt Test runs around each data row, so no
    // link or file of one row is there for the next.
    std::unique_ptr<VdTestSystemRoot> m_root;
    VdWizardTexts m_texts;
};

void TestExtractLinks::init()
{
    m_root = std::make_unique<VdTestSystemRoot>();
    QVERIFY(m_root->isValid());
    SetupDatBuilder::fillExtractorTexts(m_texts);
    VdDialogService::instance().setScripted(true);
    // Answers and recorded boxes would otherwise carry over from an earlier row, and the test
    // counts the boxes shown.
    VdDialogService::instance().clear();
}

void TestExtractLinks::cleanup()
{
    // Has to come before clear(), which would drop the leftovers. An unused answer means that
    // fewer questions were asked than the row expects.
    QCOMPARE(VdDialogService::instance().remainingAnswers(), 0);
    VdDialogService::instance().clear();
    m_root.reset();
}

void TestExtractLinks::linksAreNotFollowed_data()
{
    QTest::addColumn<QList<VdPackEntry>>("entries");   // below the archive's top folder "AppData/"
    // Cast to VdFileExtractor::Mode in the test. The rows that merge an ini use 1 or 2.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QVariantMap>("installed");        // files below the target before, relative
    QTest::addColumn<QVariantMap>("links");            // link below the target -> Windows path it points at
    QTest::addColumn<QList<int>>("answers");
    // The rows expect 4 after Abort, and 0 when unpacking went on after Ignore or with a mere
    // warning.
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("link");                 // the link the question or warning names, relative
    QTest::addColumn<bool>("asked");                   // a question (else a warning)
    QTest::addColumn<QStringList>("written");          // files below the target afterwards, relative

    const QString system32 = QStringLiteral("C:\\Windows\\System32");
    const QString winIni = QStringLiteral("C:\\Windows\\win.ini");
    const QString other = QStringLiteral("C:\\Users\\Other\\AppData");
    const QList<int> abort{QMessageBox::Abort};
    const QVariantMap none;
    const QByteArray delivered("[Delivered]\r\nnew=1\r\n");

    // Followed blindly, the link would put Letter.dot into C:\Windows\System32. The question has
    // to name the link, not the file below it.
    QTest::newRow("folder link below the target")
        << QList<VdPackEntry>{file(QStringLiteral("Templates/Letter.dot"), "letter")} << 0 << none
        << QVariantMap{{QStringLiteral("Templates"), system32}} << abort << 4 << "Templates" << true
        << QStringList();
    // The entry says "Templates", the link is called "templates". A host that tells case apart
    // finds nothing under the entry's spelling, so the link has to be found regardless of case and
    // reported as spelled on disk.
    QTest::newRow("case twin of a folder link")
        << QList<VdPackEntry>{file(QStringLiteral("Templates/Letter.dot"), "letter")} << 1 << none
        << QVariantMap{{QStringLiteral("templates"), system32}} << abort << 4 << "templates" << true
        << QStringList();
    // Forms is a real folder and only Sub below it is a link, so checking the first folder of the
    // path is not enough. The entry is named like the file in System32, which it would overwrite.
    QTest::newRow("folder link two levels down")
        << QList<VdPackEntry>{VdPackEntry::directory(QStringLiteral("AppData/Forms/")),
                              file(QStringLiteral("Forms/Sub/keep.dll"), "ours")}
        << 0 << QVariantMap{{QStringLiteral("Forms\\a.txt"), QByteArray("a")}}
        << QVariantMap{{QStringLiteral("Forms\\Sub"), system32}} << abort << 4 << "Forms\\Sub" << true
        << QStringList{QStringLiteral("Forms\\a.txt")};
    QTest::newRow("folder entry through a link")
        << QList<VdPackEntry>{VdPackEntry::directory(QStringLiteral("AppData/Templates/New/"))} << 0 << none
        << QVariantMap{{QStringLiteral("Templates"), system32}} << abort << 4 << "Templates" << true
        << QStringList();
    // A name ending in ".del" asks for the removal of the file without that ending. Through the
    // link, this would be System32's own keep.dll.
    QTest::newRow("removal through a link")
        << QList<VdPackEntry>{file(QStringLiteral("Templates/keep.dll.del"), QByteArray())} << 1 << none
        << QVariantMap{{QStringLiteral("Templates"), system32}} << abort << 4 << "Templates" << true
        << QStringList();
    // Here the last part of the path is the link itself. Writing through it would replace the
    // contents of win.ini with "letter".
    QTest::newRow("file link where a file goes")
        << QList<VdPackEntry>{file(QStringLiteral("Letter.dot"), "letter")} << 0 << none
        << QVariantMap{{QStringLiteral("Letter.dot"), winIni}} << abort << 4 << "Letter.dot" << true
        << QStringList();
    // After Ignore the result is 0 and the text arrives as a warning instead of an error.
    // after.txt shows that the next entry is still unpacked.
    QTest::newRow("Ignore goes on without the file")
        << QList<VdPackEntry>{file(QStringLiteral("Templates/Letter.dot"), "letter"),
                              file(QStringLiteral("after.txt"), "after")}
        << 0 << none << QVariantMap{{QStringLiteral("Templates"), system32}} << QList<int>{QMessageBox::Ignore} << 0
        << "Templates" << true << QStringList{QStringLiteral("after.txt")};

    // The merge of a delivered ini: its installed file and the users' copies.
    QTest::newRow("ini merged into a file link")
        << QList<VdPackEntry>{file(QStringLiteral("system.ini"), delivered)} << 1 << none
        << QVariantMap{{QStringLiteral("system.ini"), winIni}} << QList<int>() << 0 << "system.ini" << false
        << QStringList{QStringLiteral("system.ini.new")};
    // Bob's folder leads to another user's system.ini, while Alice's copy is a real file. The
    // merge asks nothing and warns, and system.ini.new is still there afterwards.
    QTest::newRow("users' copy behind a folder link")
        << QList<VdPackEntry>{file(QStringLiteral("system.ini"), delivered)} << 1
        << QVariantMap{{QStringLiteral("system.ini"), QByteArray("[Installed]\r\nold=1\r\n")},
                       {QStringLiteral("UserData\\alice\\system.ini"), QByteArray("[Alice]\r\n")}}
        << QVariantMap{{QStringLiteral("UserData\\bob"), other}} << QList<int>() << 0 << "UserData\\bob" << false
        << QStringList{QStringLiteral("system.ini"), QStringLiteral("system.ini.new"),
                       QStringLiteral("UserData\\alice\\system.ini")};
    // This time bob is a real folder and just the file in it is a link, so looking at folders
    // alone would miss it.
    QTest::newRow("users' copy is a file link")
        << QList<VdPackEntry>{file(QStringLiteral("system.ini"), delivered)} << 1
        << QVariantMap{{QStringLiteral("system.ini"), QByteArray("[Installed]\r\nold=1\r\n")}}
        << QVariantMap{{QStringLiteral("UserData\\bob\\system.ini"), other + QStringLiteral("\\system.ini")}}
        << QList<int>() << 0 << "UserData\\bob\\system.ini" << false
        << QStringList{QStringLiteral("system.ini"), QStringLiteral("system.ini.new")};
    // Seen through this link, the folders below C:\Users would pass for users' folders. The
    // warning names UserData itself.
    QTest::newRow("whole users' folder is a link")
        << QList<VdPackEntry>{file(QStringLiteral("system.ini"), delivered)} << 2
        << QVariantMap{{QStringLiteral("system.ini"), QByteArray("[Installed]\r\nold=1\r\n")}}
        << QVariantMap{{QStringLiteral("UserData"), QStringLiteral("C:\\Users")}} << QList<int>() << 0
        << "UserData" << false << QStringList{QStringLiteral("system.ini"), QStringLiteral("system.ini.new")};
}

void TestExtractLinks::linksAreNotFollowed()
{
    QFETCH(QList<VdPackEntry>, entries);
    QFETCH(int, mode);
    QFETCH(QVariantMap, installed);
    QFETCH(QVariantMap, links);
    QFETCH(QList<int>, answers);
    QFETCH(int, result);
    QFETCH(QString, link);
    QFETCH(bool, asked);
    QFETCH(QStringList, written);

    QVERIFY(WinFileSystem::createDirectory(Target));
    QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Users\\Other\\AppData\\Sub")));
    for (auto it = Outside.cbegin(); it != Outside.cend(); ++it)
        QVERIFY(WinFileSystem::writeFileAtomic(it.key(), it.value().toByteArray()));
    for (auto it = installed.cbegin(); it != installed.cend(); ++it) {
        QVERIFY(WinFileSystem::createDirectory(WinPath::parent(at(it.key()))));
        QVERIFY(WinFileSystem::writeFileAtomic(at(it.key()), it.value().toByteArray()));
    }
    for (auto it = links.cbegin(); it != links.cend(); ++it) {
        const QString host = WinPath::toHost(at(it.key()));
        // The folder above a link may not exist yet, as with UserData\bob for the link to
        // system.ini, and QFile::link does not create it.
        QVERIFY(QDir().mkpath(QFileInfo(host).absolutePath()));
        // The first argument is what the link points at, the second the link itself. Both are host
        // paths.
        QVERIFY(QFile::link(WinPath::toHost(it.value().toString()), host));
    }

    VdPackArchive archive;
    archive.name = QStringLiteral("AppData");
    archive.entries.append(VdPackEntry::directory(QStringLiteral("AppData/")));
    archive.entries.append(entries);
    SetupDatBuilder builder;
    builder.writer().addArchive(archive);
    QVERIFY2(builder.install(), qPrintable(builder.errorString()));
    // Taken after install(), because Setup.dat lies on drive C too and would otherwise count as a
    // change.
    const QMap<QString, QByteArray> before = outsideTree();

    for (const int answer : answers)
        VdDialogService::instance().pushAnswer(answer);
    VdFileExtractor extractor(&m_texts);
    extractor.setMode(VdFileExtractor::Mode(mode));
    QStringList errors;
    QStringList warnings;
    connect(&extractor, &VdFileExtractor::error, this, [&errors](const QString& text) { errors << text; });
    connect(&extractor, &VdFileExtractor::warning, this, [&warnings](const QString& text) { warnings << text; });
    QCOMPARE(extractor.openArchiveFile(), 0);
    QCOMPARE(extractor.extractArchive(QStringLiteral("AppData"), Target), result);

    // Nothing outside the installation changed.
    QCOMPARE(outsideTree(), before);

    // The refusal names the link.
    const QString linkPath = at(link);
    const QList<VdDialogService::Shown> shown = VdDialogService::instance().shown();
    if (asked) {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, VdDialogService::Kind::Question);
        QCOMPARE(shown.first().buttons, int(QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore));
        // With the closing quote the path must end at the link: 'C:\Suite\AppData\Templates'
        // matches, while the same path followed by \Letter.dot does not.
        QVERIFY2(shown.first().text.contains(QLatin1Char('\'') + linkPath + QLatin1Char('\'')),
                 qPrintable(shown.first().text));
        // The same refusal is a warning when unpacking went on after Ignore, and an error when
        // Abort ended it.
        const QStringList& failure = result == 0 ? warnings : errors;
        QCOMPARE(failure.size(), 1);
        QVERIFY2(failure.first().contains(linkPath), qPrintable(failure.first()));
    } else {
        // The merge rows queue no answers and must not ask: the sole trace of the link is one
        // warning.
        QVERIFY(shown.isEmpty());
        QVERIFY(errors.isEmpty());
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(QLatin1Char('\'') + linkPath + QLatin1Char('\'')),
                 qPrintable(warnings.first()));
    }

    // The links stay links; what was ours to write is there.
    for (auto it = links.cbegin(); it != links.cend(); ++it)
        QVERIFY2(QFileInfo(WinPath::toHost(at(it.key()))).isSymLink(), qPrintable(it.key()));
    // Checks that these files exist, not what they contain.
    for (const QString& relative : written)
        QVERIFY2(QFileInfo(WinPath::toHost(at(relative))).isFile(), qPrintable(relative));
}

VD_TEST_MAIN(TestExtractLinks)
#include "tst_extractlinks.moc"
