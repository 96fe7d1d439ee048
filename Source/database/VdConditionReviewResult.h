#pragma once
// What the check of a database before its conversion to UTF-8 found: the
// number of text values to convert and the estimated minutes (both summed
// over the databases of an installation), or the failure.

#include <QMetaType>
#include <QString>

struct VdConditionReviewResult
{
    qint32 convertCount = 0;
    qint32 estimatedMinutes = 0;
    // The estimate in seconds (estimatedMinutes is its whole minutes).
    double estimatedSeconds = 0;
    QString error;
    QString database;
    bool hasData = false;

    VdConditionReviewResult& operator+=(const VdConditionReviewResult& other)
    {
        convertCount += other.convertCount;
        estimatedMinutes += other.estimatedMinutes;
        estimatedSeconds += other.estimatedSeconds;
        hasData = hasData || other.hasData;
        return *this;
    }
};

Q_DECLARE_METATYPE(VdConditionReviewResult)
