#pragma once
// The window's table of common translated texts. All entries are empty after
// construction; the window fills them on every retranslation.

#include <QString>
#include <array>

class VdWizardTexts
{
public:
    enum Entry {
        WebsiteToolTip = 0, Custom = 1, Demo = 2, Complete = 3,
        ProgramFolder = 4, ProgramDataFolder = 5, DatabaseFolder = 6, FirebirdFolder = 7,
        Name = 8, Company = 9, CustomerNumber = 10, Directories = 11, Creating = 12,
        FileSizeError = 13, InvalidLinkType = 14, InvalidFileName = 15,
        FileCannotBeCreated = 16, ErrorWritingFile = 17, InvalidCrc = 18,
        Installation = 19, Update = 20, Upgrade = 21, Uninstall = 22,
        WorkstationSetup = 23, WorkstationDeinstallation = 24, Workstation = 25, Setup = 26,
        Count = 27
    };

    QString& operator[](int entry) { return m_texts.at(static_cast<size_t>(entry)); }
    const QString& operator[](int entry) const { return m_texts.at(static_cast<size_t>(entry)); }
    const QString& text(int entry) const { return m_texts.at(static_cast<size_t>(entry)); }
    static constexpr int size() { return Count; }

private:
    std::array<QString, Count> m_texts;
};
