#pragma once
// Proves a converted database against the original it was made from, before
// the original's installation is taken apart: the same objects (tables,
// views, columns, procedures, triggers with their state, constraints,
// indices with their state, domains, generators, exceptions, functions),
// and in every table the same number of rows and, per text column, the same
// values. The original is read as WIN1252, the copy as UTF-8; a column's
// values are compared through an order-free digest of the decoded text (a
// CHAR value without its trailing blanks), so that rows may come in any
// order.
//
// Made on the GUI thread and moved to a thread of its own (VdWorkerThread);
// execute() compares every pair and ends with exactly one of finished() and
// failed(text).

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

class VdSqlDatabase;

class VdUpgradeVerifier : public QObject
{
    Q_OBJECT
public:
    VdUpgradeVerifier(const QString& server, const QString& password, QObject* parent = nullptr);

    void addPair(const QString& original, const QString& converted);

    // The differences between an original and its converted copy, one line
    // each (at most a few dozen); empty when they hold the same. Throws
    // VdSqlException when a database cannot be read.
    QStringList differences(const QString& original, const QString& converted);

public Q_SLOTS:
    void execute();

Q_SIGNALS:
    void info(const QString& text);
    void finished();
    void failed(const QString& text);

private:
    struct Pair
    {
        QString original;
        QString converted;
    };

    QString m_server;
    QString m_password;
    QVector<Pair> m_pairs;
};
