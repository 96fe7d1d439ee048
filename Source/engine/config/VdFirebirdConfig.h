#pragma once
// The parts of a Firebird server's "firebird.conf" that the setup reads.

#include <QString>

// Reads "RemoteServicePort" and "RemoteAuxPort" from "<folder>\firebird.conf"
// (a Windows path of the hosted machine). Lines starting with "#" are
// comments; a key that is missing, commented out or not a port in 1..65535
// leaves its argument as it was. False when the file cannot be read.
bool readFirebirdPorts(const QString& folder, int& servicePort, int& auxPort);
