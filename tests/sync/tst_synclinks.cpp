// The synchroniser follows no link: a link on the share is neither copied
// nor entered, and nothing is written through a link in the destination
// tree (also one named in another case). Each is a failure naming the link,
// and nothing outside the destination changes.

#include "Sync.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "VdTestWizard.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <memory>

namespace {

const QString kShare = QStringLiteral("C:\\Share\\Program");
const QString kLocal = QStringLiteral("C:\\Users\\Public\\Documents\\Valdorin\\Program");

// Host paths from the synchroniser may hold backslashes, so they become slashes before toWindows
// maps them back to the drive form that the rows use.
QString windowsOf(const Sync::String& path)
{
    return WinPath::toWindows(QString::fromStdU16String(path).replace(u'\\', u'/'));
}

// Everything on drive C but the destination, and the host folder beside the
// machine.
QMap<QString, QByteArray> outside(const QString& scratch)
{
    // The keys are paths relative to the root of C with forward slashes, which is why the prefix
    // below is written without a drive.
    QMap<QString, QByteArray> tree = VdTestWizard::treeOf(WinPath::toHost(QStringLiteral("C:\\")));
    for (auto it = tree.begin(); it != tree.end();) {
        // The closing slash limits the match to what lies inside the destination. erase() hands
        // back the next entry, so the iterator is advanced only when nothing was removed.
        if (it.key().startsWith(QLatin1String("Users/Public/Documents/Valdorin/Program/")))
            it = tree.erase(it);
        else
            ++it;
    }
    const QMap<QString, QByteArray> host = VdTestWizard::treeOf(scratch);
    // No Windows name can hold "<", so the prefix keeps a host file from hiding a file of the same
    // name on the drive.
    for (auto it = host.cbegin(); it != host.cend(); ++it)
        tree.insert(QStringLiteral("<host>/") + it.key(), it.value());
    return tree;
}

} // namespace

class TestSyncLinks : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each data row, so every row starts on a new
    // machine without the links of the row before.
    void init() { m_root = std::make_unique<VdTestSystemRoot>(); }
    void cleanup() { m_root.reset(); }

    void linksAreNotFollowed_data();
    void linksAreNotFollowed();

private:
    std::unique_ptr<VdTestSystemRoot> m_root;
};

void TestSyncLinks::linksAreNotFollowed_data()
{
    QTest::addColumn<QString>("linkAt");       // Windows path of the link
    QTest::addColumn<QString>("pointsAt");     // Windows path, or "<host>/name" beside the machine
    QTest::addColumn<QString>("reported");     // Windows path the failure names
    QTest::addColumn<QStringList>("absent");   // below the destination

    const QString system32 = QStringLiteral("C:\\Windows\\System32");
    QTest::newRow("folder link in the destination")
        << kLocal + "\\Bin" << system32 << kLocal + "\\Bin" << QStringList();
    // The share holds "Bin", the destination a link "bin". On a host that tells case apart a plain
    // lookup of "Bin" would miss the link and create a second folder, which the absent entry rules
    // out.
    QTest::newRow("case twin of a folder link in the destination")
        << kLocal + "\\bin" << system32 << kLocal + "\\bin" << QStringList{"Bin\\Vd.dll"};
    QTest::newRow("file link in the destination")
        << kLocal + "\\Vd.ini" << "C:\\Windows\\win.ini" << kLocal + "\\Vd.ini" << QStringList();
    QTest::newRow("folder link on the share")
        << kShare + "\\Outside" << system32 << kShare + "\\Outside" << QStringList{"Outside"};
    QTest::newRow("file link on the share to a host file")
        << kShare + "\\secret.txt" << "<host>/secret.txt" << kShare + "\\secret.txt" << QStringList{"secret.txt"};
    // The link leads back to the share's root, so entering it would go on through
    // Bin\Loop\Bin\Loop without end.
    QTest::newRow("loop on the share")
        << kShare + "\\Bin\\Loop" << kShare << kShare + "\\Bin\\Loop" << QStringList{"Bin\\Loop"};
}

void TestSyncLinks::linksAreNotFollowed()
{
    QFETCH(QString, linkAt);
    QFETCH(QString, pointsAt);
    QFETCH(QString, reported);
    QFETCH(QStringList, absent);

    // The first two files are what the share offers; the other two lie where links point, so that
    // a write through a link has something to change.
    for (const auto& [path, data] : {std::pair{kShare + "\\Vd.ini", QByteArray("[Vd]\r\n")},
                                     std::pair{kShare + "\\Bin\\Vd.dll", QByteArray("dll")},
                                     std::pair{QStringLiteral("C:\\Windows\\win.ini"), QByteArray("[windows]\r\n")},
                                     std::pair{QStringLiteral("C:\\Windows\\System32\\keep.dll"), QByteArray("system")}}) {
        QVERIFY(WinFileSystem::createDirectory(WinPath::parent(path)));
        QVERIFY(WinFileSystem::writeFileAtomic(path, data));
    }
    QVERIFY(WinFileSystem::createDirectory(kLocal));
    QVERIFY(QDir().mkpath(m_root->scratch()));
    QFile secret(m_root->scratch() + QStringLiteral("/secret.txt"));
    QVERIFY(secret.open(QIODevice::WriteOnly) && secret.write("host secret") > 0);
    secret.close();
    // mid(6) drops "<host>" but keeps the slash: "<host>/secret.txt" becomes the scratch path
    // followed by "/secret.txt".
    const QString target = pointsAt.startsWith(QLatin1String("<host>/"))
                               ? m_root->scratch() + pointsAt.mid(6)
                               : WinPath::toHost(pointsAt);
    const QString host = WinPath::toHost(linkAt);
    QVERIFY(QDir().mkpath(QFileInfo(host).absolutePath()));
    QVERIFY(QFile::link(target, host));
    // Taken after the links and files are in place, so a later difference can only come from the
    // run.
    const QMap<QString, QByteArray> before = outside(m_root->scratch());

    Sync::Configuration config{Sync::Filter()};
    config.set_source(WinPath::toHost(kShare).toStdU16String());
    config.set_destination(WinPath::toHost(kLocal).toStdU16String());
    Sync::Synchroniser sync(config);
    QStringList failures;
    // The handler has to be set before run(). It notes the code and path of each failure and
    // returns 0; the last check below expects the other files to be copied nonetheless.
    sync.set_error_handler([&failures](const Sync::Exceptions::Synchronisation& error) {
        failures << QString::number(error.cause().code()) + u' ' + windowsOf(error.cause().path());
        return 0;
    });
    sync.run();

    QCOMPARE(outside(m_root->scratch()), before);
    // The whole list is compared, so a second report of the same link or a further failure also
    // fails the row.
    QCOMPARE(failures, QStringList{QStringLiteral("%1 %2").arg(int(Sync::link_not_followed)).arg(reported)});
    // isSymLink() looks at the link itself, so this fails if the run has replaced it with a real
    // file or folder.
    QVERIFY(QFileInfo(host).isSymLink());
    // The relative part is appended as written, so "Bin" is looked up in exactly that case.
    for (const QString& relative : absent)
        QVERIFY2(!QFileInfo::exists(WinPath::toHost(kLocal) + u'/' + QString(relative).replace(u'\\', u'/')),
                 qPrintable(relative));
    // What no link stands in the way of is copied.
    if (!linkAt.endsWith(QLatin1String("Vd.ini")))
        QCOMPARE(VdTestSystemRoot::fileBytes(kLocal + QStringLiteral("\\Vd.ini")), QByteArray("[Vd]\r\n"));
}

VD_TEST_MAIN(TestSyncLinks)
#include "tst_synclinks.moc"
