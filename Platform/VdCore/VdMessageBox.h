#pragma once
// The suite's message boxes. Each returns the pressed button as a Qt standard
// button code. All go through VdDialogService, and show their text as plain
// text.

#include "VdDialogService.h"

#include <QMessageBox>
#include <QString>

class QWidget;

int VdCritical(QWidget* parent, const QString& text,
               int buttons = QMessageBox::Ok, int defaultButton = QMessageBox::Ok);
int VdWarning(QWidget* parent, const QString& text,
              int buttons = QMessageBox::Ok, int defaultButton = QMessageBox::Ok);
int VdQuestion(QWidget* parent, const QString& text,
               int buttons = QMessageBox::Yes | QMessageBox::No, int defaultButton = QMessageBox::Yes);
int VdInformation(QWidget* parent, const QString& text,
                  int buttons = QMessageBox::Ok, int defaultButton = QMessageBox::Ok);

// With an explicit title (the boxes above take the application's name).
int VdCriticalTitled(QWidget* parent, const QString& title, const QString& text,
                     int buttons = QMessageBox::Ok, int defaultButton = QMessageBox::Ok);
int VdWarningTitled(QWidget* parent, const QString& title, const QString& text,
                    int buttons = QMessageBox::Ok, int defaultButton = QMessageBox::Ok);
int VdQuestionTitled(QWidget* parent, const QString& title, const QString& text,
                     int buttons = QMessageBox::Yes | QMessageBox::No, int defaultButton = QMessageBox::Yes);
int VdInformationTitled(QWidget* parent, const QString& title, const QString& text,
                        int buttons = QMessageBox::Ok, int defaultButton = QMessageBox::Ok);

// A box whose text brings markup of its own: every piece from outside in it
// goes through VdDialogService::escaped(). An empty title is the
// application's name.
int VdRichMessageBox(VdDialogService::Kind kind, QWidget* parent, const QString& title, const QString& html,
                     int buttons = QMessageBox::Ok, int defaultButton = QMessageBox::Ok);
