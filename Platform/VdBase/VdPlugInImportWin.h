#pragma once
// The plug-in window: lists the plug-ins (".pli" files, VdPlugInFile) below
// a folder of the hosted machine with a check box each, all ticked, and
// gives the ticked ones' paths. Files that are no valid plug-in are not
// offered. With no plug-in to offer it says so instead of an empty list.
//
// The folder is read on a worker thread, so the window keeps answering while
// it is read; the list is filled when the result arrives (finished()). No
// link is followed: a linked folder or file below the folder is not offered,
// nor is a file larger than MaxFileSize; the user is told of each in one
// warning.

#include <QFutureWatcher>
#include <QStringList>
#include <QWidget>

class QLabel;
class QListWidget;

class VdPlugInImportWin : public QWidget
{
    Q_OBJECT

public:
    // A plug-in is a few kilobytes of SQL; a file past this is no plug-in.
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

    explicit VdPlugInImportWin(QWidget* parent = nullptr);
    ~VdPlugInImportWin() override;   // waits for a reading under way

    // Starts reading `folder` afresh; the list is empty until finished().
    void init(const QString& folder);
    bool isReading() const;
    QStringList plugInList() const;
    // Number of plug-ins offered by the last init (0 while reading).
    int offeredCount() const;
    void retranslateUi();

signals:
    // The list of the last init is complete.
    void finished();

private:
    struct Offer
    {
        QString path;
        QString name;
        int version = 0;
    };
    struct Found
    {
        QList<Offer> offers;
        QStringList links;       // not followed
        QStringList oversized;   // larger than MaxFileSize
    };
    static void collect(const QString& folder, Found& found);
    void showFound();

    QLabel* m_caption;
    QListWidget* m_list;
    QLabel* m_empty;
    QLabel* m_reading;
    bool m_readingNow = false;
    QFutureWatcher<Found> m_watcher;
};
