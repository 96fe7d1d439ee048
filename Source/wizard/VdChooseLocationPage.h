#pragma once
// Install locations of a first installation: the program, program-data,
// database and Firebird folders, the Firebird ports, and the checks that the
// folders lie on fixed drives with enough free space, are empty and have
// plain names.

#include "VdBasePage.h"
#include "VdDriveInfo.h"

#include <QList>
#include <QSet>
#include <QtGlobal>

class QGroupBox;
class QLabel;
class VdFirebirdConfigWidget;
class VdPathSelectionWidget;

class VdChooseLocationPage : public VdBasePage
{
    Q_OBJECT
public:
    VdChooseLocationPage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                         VdInstallLog* installLog, const QString& title, const QString& subTitle,
                         QWidget* parent);

    // Space kept free beyond the archives' own size.
    static constexpr quint64 ProgramMargin = 40ull * 1024 * 1024;
    static constexpr quint64 AppDataMargin = 100ull * 1024 * 1024;
    static constexpr quint64 DatabaseMargin = 1000ull * 1024 * 1024;

    VdPathSelectionWidget* programRow() const { return m_programRow; }
    VdPathSelectionWidget* appDataRow() const { return m_appDataRow; }
    VdPathSelectionWidget* databaseRow() const { return m_databaseRow; }
    VdPathSelectionWidget* firebirdRow() const { return m_firebirdRow; }
    QLabel* spaceMessageLabel() const { return m_spaceMessage; }
    QLabel* defaultPathLabel() const { return m_defaultPathLink; }
    QLabel* introLabel() const { return m_intro; }
    VdFirebirdConfigWidget* firebirdConfigWidget() const { return m_firebirdConfig; }
    const QList<VdDriveInfo>& drives() const { return m_drives; }
    quint64 programRequiredBytes() const { return m_programRequired; }
    quint64 appDataRequiredBytes() const { return m_appDataRequired; }
    quint64 databaseRequiredBytes() const { return m_databaseRequired; }

public Q_SLOTS:
    bool validatePage() override;
    void enterPage() override;
    void retranslate() override;
    void setDefaultPath();
    bool reloadPathInformation();

private:
    void requiredSpace();
    void addPathToDrive(const QString& path, const QString& archive);
    bool checkFreeSpace();
    void appendSpaceMessage(const QString& text);
    void markDriveRows();
    bool checkRestrictions();
    int captionColumnWidth() const;
    quint64 requiredBytesOf(const QString& archive) const;
    VdPathSelectionWidget* rowOf(const QString& archive) const;
    static bool isEmptyFolder(const QString& path);
    bool rowPasses(VdPathSelectionWidget* row) const;
    void forgetCorrectedRows();

    QLabel* m_intro;
    QGroupBox* m_pathGroup;
    VdPathSelectionWidget* m_programRow;
    quint64 m_programRequired = 0;
    VdPathSelectionWidget* m_appDataRow;
    quint64 m_appDataRequired = 0;
    VdPathSelectionWidget* m_databaseRow;
    quint64 m_databaseRequired = 0;
    VdPathSelectionWidget* m_firebirdRow;
    QLabel* m_spaceMessage;
    QLabel* m_defaultPathLink;
    VdFirebirdConfigWidget* m_firebirdConfig;
    QList<VdDriveInfo> m_drives;
    // Rows whose caption the last validation turned red; each turns back
    // once its folder passes.
    QSet<VdPathSelectionWidget*> m_failedRows;
};
