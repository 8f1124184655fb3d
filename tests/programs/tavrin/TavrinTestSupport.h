#pragma once
// The registry windows' fixture: a register database with the registry's identity and routines,
// the processing date a test asks for (the context is restored afterwards), and a helper to run
// an action as the idle update would.

#include "tests/common/administration/RegisterTestSupport.h"

#include "common/model/base/ProgramIdentity.h"
#include "registry/model/numbering/IktatoRoutines.h"
#include "registry/model/shell/TavrinContext.h"
#include "tests/support/TestText.h"

#include <QApplication>
#include <QDate>

namespace tavrintest {

class TavrinTest : public admintest::RegisterTest {
protected:
    // A null date leaves the processing date as it is.
    explicit TavrinTest(QDate iktatasDatuma = {})
        : m_iktatasDatuma(iktatasDatuma)
    {
    }

    void SetUp() override
    {
        RegisterTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(str("tavrin")));
        registerIktatoRoutines();
        m_savedContext = tavrinContext();
        if (m_iktatasDatuma.isValid())
            tavrinContext().SetIktatasDatuma(m_iktatasDatuma);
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

private:
    QDate m_iktatasDatuma;
    TavrinContext m_savedContext;
};

} // namespace tavrintest
