#pragma once
// The fixture of the household move tests: the client address fixture (settlements, streets,
// clients, stored addresses) with households and their members added by statement.

#include "tests/common/ugyfel/UgyfelCimTestSupport.h"

namespace haztartascimtest {

class HaztartasCimTest : public ugyfelcimtest::UgyfelCimTest {
protected:
    int addHaztartas()
    {
        return insert(QStringLiteral("SzeHaztartas"), {QStringLiteral("Alapterulet")}, {50},
                      QStringLiteral("HaztartasID"));
    }
    void addTag(int haztartasID, int ugyfelID, const QVariant &rokoniAg = QVariant())
    {
        exec(QStringLiteral("INSERT INTO SzeTag (HaztartasID, TagID, Datum, RokoniAgID) VALUES (?, ?, %1, ?)")
                 .arg(Dialect::of(conn()).now()),
             {haztartasID, ugyfelID, rokoniAg});
    }
    // The household of the client; 0 for none.
    int haztartasOf(int ugyfelID)
    {
        return value(QStringLiteral("SELECT HaztartasID FROM SzeTag WHERE TagID = ?"), {ugyfelID}).toInt();
    }
    bool tableExists(const QString &name)
    {
        QSqlQuery q(conn());
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + name);
    }
};

} // namespace haztartascimtest
