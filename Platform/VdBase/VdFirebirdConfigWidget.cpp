/*
 * Builds a form of two port fields and a password part, and turns what the user typed into checked
 * values. The setters write into the fields and keep flags for fixed ports, read-only state and
 * password mode; updateEditable derives from the first two which fields are locked. The fields
 * themselves hold the values: port() and auxPort() parse the text anew on each call. checkInput is
 * the full test, and it stops at the first failure and puts the focus where the user has to
 * correct something.
 */
#include "VdFirebirdConfigWidget.h"

#include "VdMessageBox.h"
#include "VdTcpServer.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
const char* const kReadOnlyStyle = "background-color:#F1F1F1;";
}

VdFirebirdConfigWidget::VdFirebirdConfigWidget(QWidget* parent)
    : QWidget(parent)
    , m_portBox(new QGroupBox(this))
    , m_portLabel(new QLabel(m_portBox))
    , m_portEdit(new QLineEdit(m_portBox))
    , m_auxPortLabel(new QLabel(m_portBox))
    , m_auxPortEdit(new QLineEdit(m_portBox))
    , m_passwordWidget(new QWidget(this))
    , m_passwordLabel(new QLabel(m_passwordWidget))
    , m_passwordEdit(new QLineEdit(m_passwordWidget))
    , m_repeatLabel(new QLabel(m_passwordWidget))
    , m_repeatEdit(new QLineEdit(m_passwordWidget))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* ports = new QGridLayout(m_portBox);
    ports->setSpacing(7);
    for (QLineEdit* edit : {m_portEdit, m_auxPortEdit}) {
        // The pattern only limits typing to at most five digits, so 99999 can still be entered;
        // the range is tested in portOf.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), edit));
        edit->setMaximumWidth(80);
    }
    m_portLabel->setBuddy(m_portEdit);
    m_auxPortLabel->setBuddy(m_auxPortEdit);
    ports->addWidget(m_portLabel, 0, 0);
    ports->addWidget(m_portEdit, 0, 1);
    ports->addWidget(m_auxPortLabel, 1, 0);
    ports->addWidget(m_auxPortEdit, 1, 1);
    // The empty third column takes the spare width, which keeps the short fields next to their
    // labels.
    ports->setColumnStretch(2, 1);
    layout->addWidget(m_portBox);

    auto* password = new QGridLayout(m_passwordWidget);
    password->setContentsMargins(0, 0, 0, 0);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_repeatEdit->setEchoMode(QLineEdit::Password);
    m_passwordLabel->setBuddy(m_passwordEdit);
    m_repeatLabel->setBuddy(m_repeatEdit);
    password->addWidget(m_passwordLabel, 0, 0);
    password->addWidget(m_passwordEdit, 0, 1);
    password->addWidget(m_repeatLabel, 1, 0);
    password->addWidget(m_repeatEdit, 1, 1);
    layout->addWidget(m_passwordWidget);

    // The labels were created without text and the repeat row is not yet hidden, so both calls are
    // needed before the form is shown.
    setPasswordMode(0);
    retranslateUi();
}

void VdFirebirdConfigWidget::setPort(int port, bool fixed)
{
    // Zero or a negative port leaves the field empty, which port() reads back as 0. setText
    // bypasses the validator, so 70000 would be displayed but also read back as 0.
    m_portEdit->setText(port > 0 ? QString::number(port) : QString());
    m_portFixed = fixed;
    updateEditable();
}

void VdFirebirdConfigWidget::setAuxPort(int auxPort, bool fixed)
{
    m_auxPortEdit->setText(auxPort > 0 ? QString::number(auxPort) : QString());
    m_auxPortFixed = fixed;
    updateEditable();
}

int VdFirebirdConfigWidget::port() const { return portOf(m_portEdit); }
int VdFirebirdConfigWidget::auxPort() const { return portOf(m_auxPortEdit); }

// Since valid ports start at 1, 0 can stand for "no valid number": an empty text fails in toInt,
// "65536" fails the range, while "00080" gives 80.
int VdFirebirdConfigWidget::portOf(const QLineEdit* edit)
{
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    return ok && value >= 1 && value <= 65535 ? value : 0;
}

// Tests by listening on the port for a moment, so the answer holds only for the time of the call.
// The port must already be in range, because the cast to quint16 would turn 65537 into 1.
bool VdFirebirdConfigWidget::isPortFree(int port)
{
    VdTcpServer probe;
    if (!probe.listen(QHostAddress::Any, quint16(port)))
        return false;
    probe.close();
    return true;
}

// The result is false in every case, so checkInput can report and return in one statement. The
// focus moves even without a message, but not into a locked field.
bool VdFirebirdConfigWidget::fail(bool showMessage, const QString& text, QLineEdit* focus)
{
    if (showMessage)
        VdWarning(this, text);
    if (focus && focus->isEnabled() && !focus->isReadOnly())
        focus->setFocus();
    return false;
}

bool VdFirebirdConfigWidget::checkInput(bool showMessage)
{
    const int service = port();
    const int aux = auxPort();
    if (service == 0)
        return fail(showMessage,
                    tr("The service port must be a number from 1 to 65535."), m_portEdit);
    if (aux == 0)
        return fail(showMessage,
                    tr("The auxiliary port must be a number from 1 to 65535."), m_auxPortEdit);
    // The free tests below cannot notice this: each probe is closed before the next one opens, so
    // the same port would pass twice.
    if (service == aux)
        return fail(showMessage,
                    tr("The service port and the auxiliary port must not be the same (%1).").arg(service),
                    m_auxPortEdit);
    if (!m_portFixed && !isPortFree(service))
        return fail(showMessage,
                    tr("The port %1 is already in use on this computer. Please choose another service port.")
                        .arg(service),
                    m_portEdit);
    if (!m_auxPortFixed && !isPortFree(aux))
        return fail(showMessage,
                    tr("The port %1 is already in use on this computer. Please choose another auxiliary port.")
                        .arg(aux),
                    m_auxPortEdit);
    // The flag is asked instead of isVisible(), which is also false while the window around the
    // form is not shown.
    if (!m_passwordHidden) {
        if (m_passwordEdit->text().isEmpty())
            return fail(showMessage, tr("Please enter the password of the database administrator."),
                        m_passwordEdit);
        if (m_passwordMode == 1 && m_passwordEdit->text() != m_repeatEdit->text())
            return fail(showMessage, tr("The two passwords are not the same."), m_repeatEdit);
    }
    return true;
}

void VdFirebirdConfigWidget::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    updateEditable();
}

void VdFirebirdConfigWidget::updateEditable()
{
    // Either reason locks a port, so setReadOnly(false) does not unlock a fixed one. The flags
    // stay separate for that.
    const bool portLocked = m_readOnly || m_portFixed;
    const bool auxLocked = m_readOnly || m_auxPortFixed;
    m_portEdit->setReadOnly(portLocked);
    m_portEdit->setStyleSheet(portLocked ? QString::fromLatin1(kReadOnlyStyle) : QString());
    m_auxPortEdit->setReadOnly(auxLocked);
    m_auxPortEdit->setStyleSheet(auxLocked ? QString::fromLatin1(kReadOnlyStyle) : QString());
    m_passwordEdit->setReadOnly(m_readOnly);
    m_repeatEdit->setReadOnly(m_readOnly);
}

void VdFirebirdConfigWidget::setPasswordMode(int mode)
{
    // A mode other than 1 counts as 0. Text in the repeat field survives the change but is not
    // compared in mode 0.
    m_passwordMode = mode == 1 ? 1 : 0;
    m_repeatLabel->setVisible(m_passwordMode == 1);
    m_repeatEdit->setVisible(m_passwordMode == 1);
}

void VdFirebirdConfigWidget::hidePasswordWidget()
{
    // Besides hiding the fields, this makes checkInput skip the password tests; password() still
    // returns what the field holds.
    m_passwordHidden = true;
    m_passwordWidget->hide();
}

QString VdFirebirdConfigWidget::password() const
{
    return m_passwordEdit->text();
}

void VdFirebirdConfigWidget::retranslateUi()
{
    m_portBox->setTitle(tr("Ports of the Firebird SQL Server"));
    m_portLabel->setText(tr("Service port:"));
    m_auxPortLabel->setText(tr("Auxiliary port:"));
    m_passwordLabel->setText(tr("Password of SYSDBA:"));
    m_repeatLabel->setText(tr("Repeat password:"));
}

void VdFirebirdConfigWidget::changeEvent(QEvent* event)
{
    // Qt sends this event when a translator is installed or removed. Only titles and labels are
    // set again, so the user's entries stay.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
