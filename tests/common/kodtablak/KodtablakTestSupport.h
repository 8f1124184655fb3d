#pragma once
// The fixture of the code-table tests: the register window fixture plus register values of
// the pairing dictionaries.

#include "tests/common/administration/RegisterTestSupport.h"

#include "common/ui/codetables/PTELLParosit.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestText.h"

namespace kodtablaktest {

class KodtablakTest : public admintest::RegisterTest {
protected:
    // A register value of a dictionary type; its ID.
    int addPTell(const QString &ertek, const QString &szotarTipus)
    {
        exec(QStringLiteral("INSERT INTO PTell_Kodtabla (Ertek, SzotarTipus) VALUES (?, ?)"), {ertek, szotarTipus});
        return value(QStringLiteral("SELECT MAX(ID) FROM PTell_Kodtabla")).toInt();
    }

    // A paired code table "Proba" (ID, MEGNEVEZES up to 40, PTellKodID) with its catalogue row
    // (key and name columns left empty) of dictionary type "PROBA".
    void addProba(const QStringList &names, const QString &condition = QString())
    {
        const Dialect &d = Dialect::of(conn());
        exec(QStringLiteral("CREATE TABLE Proba (ID %1, MEGNEVEZES VARCHAR(40), PTellKodID INTEGER)")
                 .arg(d.autoIncrementKey()));
        for (const QString &name : names)
            exec(QStringLiteral("INSERT INTO Proba (MEGNEVEZES) VALUES (?)"), {name});
        exec(QStringLiteral("INSERT INTO KodTabla (KOD_TABLANEV, KOD_DISCRIPTION, KodMezo, NevMezo, Condition, "
                            "PTELLSzotarTipus) VALUES ('Proba', 'Próba kódok', '', NULL, ?, 'PROBA')"),
             {condition.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(condition)});
    }

    // Sets catalogue flags of a table ("CanInsert=0, CanModify=0").
    void setFlags(const QString &table, const QString &assignments)
    {
        exec(QStringLiteral("UPDATE KodTabla SET %1 WHERE KOD_TABLANEV = ?").arg(assignments), {table});
    }
};

} // namespace kodtablaktest
