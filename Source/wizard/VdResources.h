#pragma once
// Access to the texts compiled into the program as Qt resources.

#include <QString>

class VdResources
{
public:
    // The style sheet text of a resource; empty when it is missing.
    static QString styleSheet(const QString& resource);
    // A text resource read as UTF-8; empty when it is missing.
    static QString text(const QString& resource);
};
