// The unit filter of the registry's lists through the list query builder: the same condition
// text and bound values on both engines, and the rows it lets through for a user with right
// 11047, a member of one unit, and a user without a unit.

#include "common/model/lists/ListQuery.h"
#include "registry/model/numbering/IktSzervSzuro.h"
#include "platform/data/Dataset.h"
#include "tests/iktato/IktatoTestDb.h"

// Adds a second unit, Adó, beside the one from the base fixture. Only tag is linked to it, through
// IktSzervDolgozo; kulso has no link at all, so the same user serves both as the one who sees
// everything and the one who sees nothing.
class IktSzervSzuroTest : public IktatoDbTest {
protected:
    void SetUp() override
    {
        IktatoDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp ends only that call, so the flags are tested
        // before conn is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ado = beszur(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Adó')"), str("SzervID"));
        runTestSql(conn, str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Adóügyek', 2026, ?)"), {ado});
        // Same unit, other year: if the unit condition displaced the template's year condition,
        // this book would turn up in the results.
        runTestSql(conn, str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Adó 2025', 2025, ?)"), {ado});
        tag = felhasznalo(str("tag"));
        kulso = felhasznalo(str("kulso"));
        const qint64 dolgozo = beszur(str("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Adó Ádám', 1)"),
                                      str("DolgozoID"));
        runTestSql(conn, str("INSERT INTO IktSzervDolgozo (SzervID, DolgozoID, UserID) VALUES (?, ?, ?)"),
                   {ado, dolgozo, tag});
    }

    int felhasznalo(const QString &nev)
    {
        // The single arg call fills both %1 places, so login and full name are equal. The name
        // lands between SQL quotes and must not contain one.
        return int(beszur(str("INSERT INTO AdmUser (FelhNev, Jelszo, TeljesNev, CsoportID, Ervenyesseg) "
                              "VALUES ('%1', 'x', '%1', 3, ?)")
                              .arg(nev),
                          str("UserID"), {QDateTime(QDate(2030, 1, 1), QTime(0, 0))}));
    }

    qint64 ado = 0;
    int tag = 0;
    int kulso = 0;
};

TEST_P(IktSzervSzuroTest, TheConditionIsBoundAndLetsThroughTheUsersUnits)
{
    // The template already has a WHERE and a parameter of its own, so the filter has to join the
    // existing condition.
    const QString sablon = str("SELECT K.IKNev FROM IktIktatoKonyv K\nWHERE K.IKEv = :Ev");
    struct Eset {
        const char *ki;
        int *user;
        bool mindenEgyseg;
        const char *szuro; // typed into the name's filter cell
        QStringList konyvek;
    };
    const Eset esetek[] = {
        {"right 11047", &kulso, true, "", {str("Adóügyek"), str("Általános"), str("Polgármesteri")}},
        {"right 11047, filtered", &kulso, true, "ad", {str("Adóügyek")}},
        {"member of Adó", &tag, false, "", {str("Adóügyek")}},
        {"member of Adó, filtered away", &tag, false, "ált", {}},
        {"no unit of their own", &kulso, false, "", {}},
    };
    // Gives the base unit a second 2026 book, so two of the three books lie outside tag's unit.
    runTestSql(conn, str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Polgármesteri', 2026, ?)"),
               {szerv});
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.ki);
        ListFilter filter;
        filter.addTyped(FieldKind::String, str("K.IKNev"), str("Név"), str(e.szuro));
        IktSzervSzuro::Hozzaad(filter, str("K.SzervID"));
        ListQuery query(d(), sablon);
        query.setFilter(filter);
        query.setOrder(str(" ORDER BY K.IKNev"));
        // The condition names its parameters; no value reaches the text.
        EXPECT_TRUE(query.where().contains(IktSzervSzuro::Feltetel(str("K.SzervID"))));
        EXPECT_TRUE(query.finalSql().contains(str(":UserID")) && query.finalSql().contains(str(":Jog11047")));
        Dataset ds;
        ds.setConnectionName(conn.connectionName());
        query.applyTo(ds);
        ds.setParam(str("Ev"), 2026);
        IktSzervSzuro::Kot(ds, *e.user, e.mindenEgyseg);
        // The bound value is the reverse of the flag: 0 lifts the limit, 1 holds the user to their
        // own units.
        EXPECT_EQ(ds.param(str("Jog11047")).toInt(), e.mindenEgyseg ? 0 : 1);
        ds.open();
        QStringList nevek;
        for (ds.first(); !ds.eof(); ds.next())
            nevek << ds.fieldByName(str("IKNev"))->asString();
        QStringList vart = e.konyvek;
        // Both sides are sorted the same way, so the engines' collation of accented letters cannot
        // decide the result.
        nevek.sort();
        vart.sort();
        EXPECT_EQ(nevek, vart);
    }
}

KALVORA_DB_TEST_SUITE(IktSzervSzuroTest);
