#pragma once
// One run of the pre-checks of a chosen installation (VdCheckSelection::start)
// on the calling thread, and its outcome:
//
//   const VdTestPreChecks::Outcome o = VdTestPreChecks::run(&settings, &log);
//   QCOMPARE(o.signal, QStringLiteral("question"));
//
// signal is "critical", "question", "modified", "passed", "failed" or "disk",
// further outcome signals appended with "+"; text and buttons are those of
// the first.

#include "VdCheckSelection.h"

#include <QString>

namespace VdTestPreChecks {

struct Outcome
{
    QString signal;
    QString text;
    int buttons = 0;
    bool aborted = false;
};

inline Outcome run(VdSettings* settings, VdInstallLog* log, bool firstCheckDone = false)
{
    VdCheckSelection checker(settings, log);
    checker.setFirstCheckDone(firstCheckDone);
    Outcome outcome;
    auto record = [&outcome](const QString& signal, const QString& text, int buttons) {
        if (outcome.signal.isEmpty()) {
            outcome.signal = signal;
            outcome.text = text;
            outcome.buttons = buttons;
        } else {
            outcome.signal += QStringLiteral("+") + signal;
        }
    };
    QObject::connect(&checker, &VdCheckSelection::emitCriticalError,
                     [&](const QString& t, int b) { record(QStringLiteral("critical"), t, b); });
    QObject::connect(&checker, &VdCheckSelection::emitRetryQuestion,
                     [&](const QString& t, int b) { record(QStringLiteral("question"), t, b); });
    QObject::connect(&checker, &VdCheckSelection::modifiedInstallation,
                     [&](const QString& t) { record(QStringLiteral("modified"), t, 0); });
    QObject::connect(&checker, &VdCheckSelection::finished,
                     [&](bool ok) { record(ok ? QStringLiteral("passed") : QStringLiteral("failed"), {}, 0); });
    QObject::connect(&checker, &VdCheckSelection::alternativeDiskForTempBackupRestore,
                     [&](const QString& t) { record(QStringLiteral("disk"), t, 0); });
    QObject::connect(&checker, &VdCheckSelection::abortInstallation, [&] { outcome.aborted = true; });
    checker.start();
    return outcome;
}

} // namespace VdTestPreChecks
