#pragma once
// Small builders of hosted-machine state shared by the wizard tests.

#include <QByteArray>
#include <QString>

namespace VdTestMachine {

// Marks the .NET Framework 4.0 as installed on the hosted machine.
void installDotNet();

// Writes Setup.dat with the given content and a matching Setup.md5 into a
// Windows folder of the hosted machine and makes it the program folder of
// the run. Returns false when a file could not be written.
bool prepareMedia(const QString& windowsFolder, const QByteArray& data = QByteArrayLiteral("setup data"),
                  const QByteArray& md5Override = QByteArray(), bool writeMd5 = true, bool writeDat = true);

// Lower-case hex MD5 of bytes.
QByteArray md5Hex(const QByteArray& data);

}
