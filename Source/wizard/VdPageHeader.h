#pragma once
// The header of a wizard page: title, subtitle, the maker's logo and an
// optional line below.

#include <QWidget>

class QFrame;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class VdWizardTexts;

class VdPageHeader : public QWidget
{
    Q_OBJECT
public:
    VdPageHeader(VdWizardTexts* texts, bool withLine, const QString& title, const QString& subTitle,
                 QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setSubTitle(const QString& subTitle);
    void setLogoToolTip();

    QString title() const;
    QString subTitle() const;

    // The maker's web site behind the logo links.
    static QString websiteUrl();

private:
    VdWizardTexts* m_texts;
    QVBoxLayout* m_outerLayout;
    QHBoxLayout* m_row;
    QVBoxLayout* m_textColumn;
    QLabel* m_title;
    QLabel* m_subTitle;
    QLabel* m_logo;
    QFrame* m_line;
};
