/*
 * Loads a resource whole on each call, without a cache; styleSheet() simply forwards to text().
 */
#include "VdResources.h"

#include <QFile>

QString VdResources::styleSheet(const QString& resource)
{
    return text(resource);
}

QString VdResources::text(const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}
