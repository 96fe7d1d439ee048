#pragma once
// The settings of a Firebird server's "firebird.conf" that the setup reads and
// writes: the service port, the auxiliary port and the root directory. The
// file is text of "name = value" lines; a line whose first character is "#"
// is a comment. Folders are Windows paths of the hosted machine.

#include <QString>

// Reads "RemoteServicePort" and "RemoteAuxPort" from "<folder>\firebird.conf".
// Lines of 14 characters or fewer are skipped; a value is a decimal port
// (1..65535, blanks and a trailing "#" comment allowed). Without a service
// port the service port becomes 3050 (Firebird's default) and the result is
// false; otherwise the result is whether an auxiliary port was found. A port
// not found keeps its value otherwise; a file that cannot be read changes
// nothing and gives false.
bool readFirebirdPorts(const QString& folder, int& servicePort, int& auxPort);

// Sets "RemoteServicePort = <servicePort>", "RemoteAuxPort = <auxPort>" and
// "RootDirectory = <folder>" in "<folder>\firebird.conf": a line (longer than
// 14 characters) that sets one of them, or a comment "#" of one, becomes the
// active setting; a setting the file lacks is appended. Every line comes out
// trimmed and ends with a line feed. The file is replaced as a whole (the
// old one stays when anything fails). False when it could not be read or
// written.
bool writeFirebirdConf(const QString& folder, int servicePort, int auxPort);
