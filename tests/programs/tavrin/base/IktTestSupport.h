#pragma once
// A database of each engine with the registry's schema and routines, and the program's data
// module connected to it (the look-ups ask it), with a private settings folder.

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "platform/settings/SettingsKey.h"
#include "tests/iktato/RegistryViewsTestSupport.h"

#include <QTemporaryDir>
#include <memory>

class IktDataModuleTest : public RegistryDbTest {
protected:
    void SetUp() override
    {
        RegistryDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_dir.isValid());
        m_savedIdentity = programIdentity();
        qputenv(SettingsFolderVariable, m_dir.filePath(QStringLiteral("settings")).toUtf8());
        programIdentity().ProgramType = 12;
        programIdentity().RegistryKeyName = QStringLiteral("Teszt iktatás");
        writeProgramConnection(db->connectionString());
        m_dm = std::make_unique<TDataModule1>();
        ASSERT_NO_THROW(m_dm->Connect());
        ASSERT_TRUE(m_dm->Connected());
    }
    void TearDown() override
    {
        m_dm.reset();
        if (m_dir.isValid()) {
            qunsetenv(SettingsFolderVariable);
            programIdentity() = m_savedIdentity;
        }
        RegistryDbTest::TearDown();
    }

    std::unique_ptr<TDataModule1> m_dm;

private:
    QTemporaryDir m_dir;
    ProgramIdentity m_savedIdentity;
};
