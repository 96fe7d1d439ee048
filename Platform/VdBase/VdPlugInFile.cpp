/*
 * Parses a plug-in text in one pass: the header line, the keys up to [SQL], then the statements.
 * read() only fetches the bytes, while parse() resets the object and makes the checks. After a
 * failure the members may be partly filled, so the getters count only when the result was true.
 */
#include "VdPlugInFile.h"

#include "WinFileSystem.h"

#include <QRegularExpression>

bool VdPlugInFile::fail(const QString& error)
{
    m_error = error;
    return false;
}

bool VdPlugInFile::read(const QString& windowsPath)
{
    QByteArray data;
    if (!WinFileSystem::readFile(windowsPath, data))
        return fail(QStringLiteral("cannot read the file: %1").arg(WinFileSystem::lastError()));
    return parse(data);
}

bool VdPlugInFile::parse(const QByteArray& data)
{
    *this = VdPlugInFile();
    QString text = QString::fromUtf8(data);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // With CR LF files each part keeps its '\r'; trimmed() removes it in the header, the statement
    // loop chops it itself.
    const QStringList lines = text.split(u'\n');
    if (lines.isEmpty() || lines.first().trimmed() != QLatin1String("[Valdorin Plug-in]"))
        return fail(QStringLiteral("the header \"[Valdorin Plug-in]\" is missing"));

    // Stays 0 when the key is missing or no number, which the comparison with kFormat then
    // refuses.
    int format = 0;
    qsizetype i = 1;
    for (; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("--")))
            continue;
        if (line == QLatin1String("[SQL]"))
            break;
        // Refuses a line without "=" and one with an empty key. Only the first "=" separates, so
        // "Name=a=b" gives the name "a=b".
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            return fail(QStringLiteral("line %1 of the header is no \"key=value\"").arg(i + 1));
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        // Unknown keys are ignored, and of a repeated key the last value wins.
        if (key.compare(QLatin1String("Format"), Qt::CaseInsensitive) == 0)
            format = value.toInt();
        else if (key.compare(QLatin1String("Id"), Qt::CaseInsensitive) == 0)
            m_id = value;
        else if (key.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
            m_name = value;
        else if (key.compare(QLatin1String("Version"), Qt::CaseInsensitive) == 0)
            m_version = value.toInt();
    }
    if (format != kFormat)
        return fail(QStringLiteral("format %1 is not supported").arg(format));
    static const QRegularExpression idPattern(QStringLiteral("^[A-Za-z0-9_]{1,40}$"));
    if (!idPattern.match(m_id).hasMatch())
        return fail(QStringLiteral("the id is missing or not made of letters, digits and \"_\""));
    if (m_name.isEmpty() || m_version <= 0)
        return fail(QStringLiteral("the name or the version is missing"));
    // The header loop leaves `i` on the [SQL] line, or at the end when there was none.
    if (i >= lines.size())
        return fail(QStringLiteral("the section [SQL] is missing"));

    QString statement;
    for (++i; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Comment lines are dropped even inside a statement, blank lines only before one.
        if (line.trimmed().startsWith(QLatin1String("--")) || (statement.isEmpty() && line.trimmed().isEmpty()))
            continue;
        if (!statement.isEmpty())
            statement += u'\n';
        statement += line;
        // Only a ";" at the end of a line closes a statement: the line "A; B;" becomes the single
        // statement "A; B".
        if (line.trimmed().endsWith(u';')) {
            statement = statement.trimmed();
            statement.chop(1);
            m_statements.append(statement.trimmed());
            statement.clear();
        }
    }
    if (!statement.trimmed().isEmpty())
        return fail(QStringLiteral("the last statement does not end with \";\""));
    if (m_statements.isEmpty())
        return fail(QStringLiteral("the plug-in holds no statement"));
    return true;
}
