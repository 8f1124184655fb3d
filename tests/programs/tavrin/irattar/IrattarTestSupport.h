#pragma once
// The classification windows' fixture: the registry's, with a processing date in 2026.

#include "tests/programs/tavrin/TavrinTestSupport.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestText.h"

namespace irattartest {

using namespace admintest;

class IrattarTest : public tavrintest::TavrinTest {
protected:
    IrattarTest()
        : TavrinTest(QDate(2026, 3, 12))
    {
    }

    qint64 lastID(const char *column, const char *table)
    {
        return value(str("SELECT MAX(%1) FROM %2").arg(str(column), str(table))).toLongLong();
    }
};

} // namespace irattartest
