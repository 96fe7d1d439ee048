#pragma once
// Base of database test classes: a fresh hosted machine for every test
// function, and the check afterwards that the test left no Firebird handle
// alive (a leaked statement or attachment would keep the client library
// from unloading).
//
//   class TestX : public VdDatabaseTestCase { Q_OBJECT private slots: ... };

#include "VdTestSystemRoot.h"

#include <QObject>

#include <memory>

class VdDatabaseTestCase : public QObject
{
    Q_OBJECT

protected:
    VdTestSystemRoot& root() { return *m_root; }

private slots:
    void init();
    void cleanup();

private:
    std::unique_ptr<VdTestSystemRoot> m_root;
};
