/*
 * Looks an icon up by name in the resources, then among the style's standard pictures, and reduces
 * the hit to one pixmap of the requested size.
 */
#include "VdStockIcon.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QStyle>

namespace {

QIcon fromResources(const QString& name)
{
    static const QHash<QString, QString> files{
        {QStringLiteral("logo-valdorin"), QStringLiteral(":/bitmaps/vdologo.png")},
    };
    QString file = files.value(name);
    // A name outside the table becomes a path, "action-ok" giving ":/icons/action-ok.png". The
    // file is tested below because a QIcon made from a missing file need not be null.
    if (file.isEmpty())
        file = QStringLiteral(":/icons/%1.png").arg(name);
    return QFile::exists(file) ? QIcon(file) : QIcon();
}

QIcon fromStyle(const QString& name)
{
    static const QHash<QString, QStyle::StandardPixmap> pictures{
        {QStringLiteral("action-ok"), QStyle::SP_DialogOkButton},
        {QStringLiteral("action-save"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("action-cancel"), QStyle::SP_DialogCancelButton},
        {QStringLiteral("action-delete"), QStyle::SP_TrashIcon},
        {QStringLiteral("action-help"), QStyle::SP_DialogHelpButton},
    };
    const auto it = pictures.constFind(name);
    // The style belongs to QApplication; a program running without one gets a null icon.
    if (it == pictures.constEnd() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return QIcon();
    return QApplication::style()->standardIcon(*it);
}

} // namespace

QIcon GetStockIcon(const QString& name, int size)
{
    QIcon icon = fromResources(name);
    if (icon.isNull())
        icon = fromStyle(name);
    // A size of zero or less returns the icon unscaled.
    if (icon.isNull() || size <= 0)
        return icon;
    // The icon at the size asked for, so that every button shows it alike.
    QIcon sized;
    sized.addPixmap(icon.pixmap(size, size));
    return sized;
}
