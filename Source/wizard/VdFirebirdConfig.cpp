#include "VdFirebirdConfig.h"

#include "VdCodePage.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QList>

Q_LOGGING_CATEGORY(lcFirebirdConfig, "vd.engine")

namespace {

const QByteArray kServicePort = QByteArrayLiteral("RemoteServicePort");
const QByteArray kAuxPort = QByteArrayLiteral("RemoteAuxPort");
const QByteArray kRootDirectory = QByteArrayLiteral("RootDirectory");

// Lines this short cannot hold a setting of interest.
constexpr int kShortLine = 14;

QString confPath(const QString& folder)
{
    return WinPath::join(folder, QStringLiteral("firebird.conf"));
}

bool startsWithName(const QByteArray& line, const QByteArray& name)
{
    return line.size() >= name.size() && qstrnicmp(line.constData(), name.constData(), name.size()) == 0;
}

// The lines of a file, without the empty piece after its last line feed.
QList<QByteArray> linesOf(const QByteArray& text)
{
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The port after the first "=" of a setting line; false when it is no port.
bool portOf(const QByteArray& line, int& port)
{
    QByteArray value = line.mid(line.indexOf('=') + 1);
    const int comment = value.indexOf('#');
    if (comment >= 0)
        value.truncate(comment);
    value = value.trimmed();
    if (value.isEmpty())
        return false;
    for (const char c : std::as_const(value))
        if (c < '0' || c > '9')
            return false;
    bool ok = false;
    const int parsed = value.toInt(&ok, 10);
    if (!ok || parsed < 1 || parsed > 65535)
        return false;
    port = parsed;
    return true;
}

}

bool readFirebirdPorts(const QString& folder, int& servicePort, int& auxPort)
{
    QByteArray text;
    if (folder.isEmpty() || !WinFileSystem::readFile(confPath(folder), text))
        return false;
    bool serviceFound = false;
    bool auxFound = false;
    for (const QByteArray& raw : linesOf(text)) {
        const QByteArray line = raw.trimmed();
        if (line.size() <= kShortLine || line.startsWith('#') || !line.contains('='))
            continue;
        if (startsWithName(line, kServicePort)) {
            serviceFound = portOf(line, servicePort);
            if (auxFound)
                break;
        } else if (startsWithName(line, kAuxPort)) {
            auxFound = portOf(line, auxPort);
            if (serviceFound)
                break;
        }
    }
    if (!serviceFound) {
        servicePort = 3050;
        return false;
    }
    return auxFound;
}

bool writeFirebirdConf(const QString& folder, int servicePort, int auxPort)
{
    const QString path = confPath(folder);
    QByteArray text;
    if (folder.isEmpty() || !WinFileSystem::readFile(path, text)) {
        qCWarning(lcFirebirdConfig) << "firebird.conf cannot be read:" << path;
        return false;
    }
    const QList<QPair<QByteArray, QByteArray>> settings = {
        {kServicePort, kServicePort + " = " + QByteArray::number(servicePort)},
        {kAuxPort, kAuxPort + " = " + QByteArray::number(auxPort)},
        {kRootDirectory, kRootDirectory + " = " + VdCodePage::toAnsi(folder)},
    };
    QList<bool> written(settings.size(), false);
    QByteArray out;
    for (const QByteArray& raw : linesOf(text)) {
        QByteArray line = raw.trimmed();
        if (line.size() > kShortLine) {
            const QByteArray setting = line.startsWith('#') ? line.mid(1) : line;
            for (int i = 0; i < settings.size(); ++i) {
                if (startsWithName(setting, settings.at(i).first)) {
                    line = settings.at(i).second;
                    written[i] = true;
                    break;
                }
            }
        }
        out += line + '\n';
    }
    for (int i = 0; i < settings.size(); ++i)
        if (!written.at(i))
            out += settings.at(i).second + '\n';
    if (!WinFileSystem::writeFileAtomic(path, out)) {
        qCWarning(lcFirebirdConfig) << "firebird.conf not written:" << path << WinFileSystem::lastError();
        return false;
    }
    return true;
}
