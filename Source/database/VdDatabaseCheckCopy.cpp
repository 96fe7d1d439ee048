/*
 * Decides in the constructor whether the check can work on a copy, and keeps that decision in
 * m_copy. When it is empty the database is checked in place, and create() and remove() do nothing.
 */
#include "VdDatabaseCheckCopy.h"

#include "IbppConnectionString.h"
#include "VdDatabaseLogging.h"
#include "VdUTF8ConversionException.h"
#include "WinFileSystem.h"
#include "WinPath.h"

VdDatabaseCheckCopy::VdDatabaseCheckCopy(const QString& server, const QString& database) : m_database(database)
{
    const bool local = IBPP::ConnectionString::isEmbedded(server) || IBPP::ConnectionString::isLoopback(server);
    // The copy lies beside the original: C:\data\v.fdb gives C:\data\v.fdb.upgrade-check.
    if (local && WinPath::isAbsolute(database) && WinFileSystem::isFile(database))
        m_copy = database + QStringLiteral(".upgrade-check");
}

VdDatabaseCheckCopy::~VdDatabaseCheckCopy()
{
    remove();
}

void VdDatabaseCheckCopy::create()
{
    if (m_copy.isEmpty())
        return;
    if (!WinFileSystem::copyFile(m_database, m_copy, true))
        throw VdUTF8ConversionException(
            tr("Failed to copy the database %1 for its check: %2").arg(m_database, WinFileSystem::lastError()));
}

void VdDatabaseCheckCopy::remove()
{
    if (m_copy.isEmpty() || !WinFileSystem::exists(m_copy))
        return;
    // Only logged, because the destructor calls this too and an exception leaving a destructor
    // ends the program.
    if (!WinFileSystem::removeFile(m_copy))
        qCWarning(lcVdDatabase).noquote() << "Cannot remove the check's copy" << m_copy << WinFileSystem::lastError();
}
