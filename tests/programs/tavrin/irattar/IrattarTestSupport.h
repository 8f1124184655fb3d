#pragma once
// The classification windows' fixture: the registry's identity and routines, a processing date
// in 2026, helpers to run actions as the idle update would.

#include "tests/common/administration/RegisterTestSupport.h"

#include "common/base/ProgramIdentity.h"
#include "iktato/IktatoRoutines.h"
#include "programs/tavrin/shell/TavrinContext.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestText.h"

namespace irattartest {

using namespace admintest;

class IrattarTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(str("tavrin")));
        registerIktatoRoutines();
        m_savedContext = tavrinContext();
        tavrinContext().SetIktatasDatuma(QDate(2026, 3, 12));
    }

    void TearDown() override
    {
        tavrinContext() = m_savedContext;
        RegisterTest::TearDown();
    }

    static void trigger(TfrmBase *w, QAction *action)
    {
        w->UpdateActions();
        action->trigger();
        QApplication::processEvents();
        w->UpdateActions();
    }

    qint64 lastID(const char *column, const char *table)
    {
        return value(str("SELECT MAX(%1) FROM %2").arg(str(column), str(table))).toLongLong();
    }

private:
    TavrinContext m_savedContext;
};

} // namespace irattartest
