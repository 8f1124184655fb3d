#pragma once
// The fixture of the code-table tests: the register window fixture plus register values of
// the pairing dictionaries.

#include "tests/common/administration/RegisterTestSupport.h"

#include "common/kodtablak/PTELLParosit.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestModal.h"

namespace kodtablaktest {

class KodtablakTest : public admintest::RegisterTest {
protected:
    // A register value of a dictionary type; its ID.
    int addPTell(const QString &ertek, const QString &szotarTipus)
    {
        exec(QStringLiteral("INSERT INTO PTell_Kodtabla (Ertek, SzotarTipus) VALUES (?, ?)"), {ertek, szotarTipus});
        return value(QStringLiteral("SELECT MAX(ID) FROM PTell_Kodtabla")).toInt();
    }
};

} // namespace kodtablaktest
