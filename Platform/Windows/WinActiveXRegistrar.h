#pragma once
// Stand-in for the ActiveX registration tool "regsvr32.exe": run through
// WinProcess as "regsvr32.exe [/s] [/u] <component>", it calls the
// component's registration entry as the real tool does, and exits with the
// tool's codes.
//
// The suite's components are Windows binaries that the hosted machine only
// keeps. What their registration entry (DllRegisterServer) writes is declared
// in the component file itself, in a section of ini lines:
//
//   [DllRegisterServer]
//   CLSID={4A322A98-9B91-4DAE-BCA3-AEA7B7A6F461}
//   ProgID=TX.TextControl.13
//   Name=TX Text Control 13
//
// Registering writes what Windows has for an in-process control:
// HKCR\CLSID\<CLSID> (Name) with InprocServer32 (the component's path,
// ThreadingModel "Apartment"), ProgID and Control, and HKCR\<ProgID> (Name)
// with CLSID. "/u" removes those keys again.

#include <QString>
#include <QStringList>

class WinActiveXRegistrar
{
public:
    // The tool's exit codes.
    enum ExitCode {
        Success = 0,
        InvalidArguments = 1,   // no component named
        LoadFailed = 3,         // the component cannot be loaded (missing, unreadable)
        EntryNotFound = 4,      // the component has no registration entry
        RegistrationFailed = 5, // the entry failed (what it declares is incomplete, or a write failed)
    };

    struct Component
    {
        QString clsid;
        QString progId;
        QString name;
    };

    static const QString& fileName();   // "regsvr32.exe"

    // Registers the stand-in with WinProcess.
    static void registerTool();

    // What a run of the tool does; the exit code.
    static int run(const QStringList& arguments);

    // Registers or unregisters one component file (a Windows path).
    static int registerComponent(const QString& path, bool unregister = false);
};
