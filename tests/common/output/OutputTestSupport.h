#pragma once
// A database test with a test file's own Environment (settings and folders) set up first
// and the data module connected to the test's database.

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "tests/support/TestDb.h"

#include <QCoreApplication>
#include <QEvent>
#include <memory>

template <class Environment>
class DataModuleDbTest : public DbTest {
protected:
    bool withSchema() const override { return true; }
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env = std::make_unique<Environment>();
        writeProgramConnection(db->connectionString());
        dm = std::make_unique<TDataModule1>();
        ASSERT_NO_THROW(dm->Connect());
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dm.reset();
        env.reset();
        DbTest::TearDown();
    }

    std::unique_ptr<Environment> env;
    std::unique_ptr<TDataModule1> dm;
};
