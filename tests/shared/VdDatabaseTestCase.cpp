/*
 * Gives each test function a new hosted machine and checks afterwards for Firebird handles left
 * open.
 */
#include "VdDatabaseTestCase.h"

#include "IbppClientLibrary.h"

#include <QTest>

void VdDatabaseTestCase::init()
{
    m_root = std::make_unique<VdTestSystemRoot>();
    QVERIFY(m_root->isValid());
}

void VdDatabaseTestCase::cleanup()
{
    m_root.reset();
    QCOMPARE(IBPP::ClientLibrary::instance().liveHandles(), 0);
}
