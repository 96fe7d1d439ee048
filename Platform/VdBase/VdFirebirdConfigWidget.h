#pragma once
// The base library's settings of a Firebird server instance: its two TCP
// ports (RemoteServicePort and RemoteAuxPort) and, optionally, the password
// of the database administrator. checkInput tells the user through the
// dialog service why an entry cannot be used.

#include <QWidget>

class QEvent;
class QGroupBox;
class QLabel;
class QLineEdit;

class VdFirebirdConfigWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VdFirebirdConfigWidget(QWidget* parent = nullptr);

    // `fixed`: the port belongs to a server that already exists (it is read
    // from its configuration); the user cannot change it and it is not tested
    // for being free, since that server itself listens on it.
    void setPort(int port, bool fixed = false);
    void setAuxPort(int auxPort, bool fixed = false);
    // 0 when the field holds no valid number.
    int port() const;
    int auxPort() const;

    // Both ports in 1..65535, different from each other, and every port that
    // is not fixed free on this machine; with the password part shown, a
    // password (and in mode 1 the same one twice). With `showMessage` the
    // first failure is shown to the user.
    bool checkInput(bool showMessage);

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    // 0: the password of an existing administrator account is entered once;
    // 1: a new password is entered twice.
    void setPasswordMode(int mode);
    int passwordMode() const { return m_passwordMode; }
    void hidePasswordWidget();
    QString password() const;

    QLineEdit* portEdit() const { return m_portEdit; }
    QLineEdit* auxPortEdit() const { return m_auxPortEdit; }

    void retranslateUi();

protected:
    void changeEvent(QEvent* event) override;

private:
    static int portOf(const QLineEdit* edit);
    static bool isPortFree(int port);
    bool fail(bool showMessage, const QString& text, QLineEdit* focus);
    void updateEditable();

    QGroupBox* m_portBox;
    QLabel* m_portLabel;
    QLineEdit* m_portEdit;
    QLabel* m_auxPortLabel;
    QLineEdit* m_auxPortEdit;
    QWidget* m_passwordWidget;
    QLabel* m_passwordLabel;
    QLineEdit* m_passwordEdit;
    QLabel* m_repeatLabel;
    QLineEdit* m_repeatEdit;
    bool m_portFixed = false;
    bool m_auxPortFixed = false;
    bool m_readOnly = false;
    bool m_passwordHidden = false;
    int m_passwordMode = 0;
};
