#pragma once
// Reads the "InstallLog.xml" that installations of earlier versions keep in
// their program folder. Such files are read, never written.

#include "VdIInstallLogReader.h"

class VdInstallLogFileReader : public VdIInstallLogReader
{
public:
    // `source`: Windows path of the file. The log is cleared first; false
    // when the file is missing, unreadable or not well-formed XML.
    bool read(const QString& source, VdInstallLog* log) override;
};
