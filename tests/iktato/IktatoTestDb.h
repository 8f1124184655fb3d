/*
 * Prepares the data that the registry's database tests start from and gives them short helpers to
 * add to it. SetUp first lets the base class build the schema, then registers the routines, fills
 * empty state tables and inserts the common rows, keeping their keys in members. A derived fixture
 * has to call this SetUp before its own inserts, because the helpers read those keys. Routines are
 * reached by name through one shared registry.
 */
#pragma once
// A registry database of each engine: the schema, the registry's routines, one unit, a 2026
// book with the bands 301-400 and 401- (collectives 1-300 below them), a direction and a
// processing time for documents.

#include "database/Routines.h"
#include "registry/model/numbering/IktatoRoutines.h"
#include "platform/data/Dialect.h"
#include "tests/support/TestSchemaDb.h"
#include "tests/support/TestText.h"

#include <QSqlRecord>
#include <atomic>

// A stand-in for InsertIKtfoszam (the journal of a new case) while the database's own is not
// registered: it counts its calls.
inline std::atomic<int> &foszamNaploHivasok()
{
    // A static inside an inline function is one object for the whole program. Nothing here resets
    // it, so a test should compare the count before and after its call.
    static std::atomic<int> calls{0};
    return calls;
}

// Once set, the flag stays set: after the first registration the name is in the registry, and
// contains alone could not tell the counting routine from the database's own.
inline bool &foszamNaploHelyettes()
{
    static bool standIn = false;
    return standIn;
}

class IktatoDbTest : public SchemaDbTest {
protected:
    IktatoDbTest()
        : SchemaDbTest(QStringLiteral("iktato"))
    {
    }

    void SetUp() override
    {
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        registerIktatoRoutines();
        if (!RoutineRegistry::instance().contains(QStringLiteral("InsertIKtfoszam")))
            foszamNaploHelyettes() = true;
        if (foszamNaploHelyettes())
            RoutineRegistry::instance().add(QStringLiteral("InsertIKtfoszam"), [](RoutineCall &c) {
                // An id that is not positive returns 1 and is not counted; a null value converts
                // to 0 and ends here too.
                if (c.param(QStringLiteral("IktFoszamID")).toLongLong() <= 0)
                    return 1;
                ++foszamNaploHivasok();
                return 0;
            });
        // The state rows, where the database does not ship them yet.
        for (const auto &[tabla, kulcs, utolso] :
             {std::tuple{"IKTFoszamallapot", "IktAllapotID", 10},
              std::tuple{"IktAlszamallapot", "IktAlszamAllapotID", 7}, std::tuple{"IktAllapot", "ID", 6}})
            if (one(str("SELECT COUNT(*) FROM %1").arg(str(tabla))).toInt() == 0)
                for (int i = 1; i <= utolso; ++i)
                    runTestSql(conn, str("INSERT INTO %1 (%2, Megnevezes) VALUES (?, ?)").arg(str(tabla), str(kulcs)),
                               {i, str("Állapot %1").arg(i)});
        szerv = beszur(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"), str("SzervID"));
        konyv = beszur(str("INSERT INTO IktIktatoKonyv (IKNev, IKKod, IKEv, SzervID, IKGyujtoFelsoHatar) "
                           "VALUES ('Általános', 'PH', 2026, ?, 300)"),
                       str("IktatoKonyvID"), {szerv});
        sav1 = ujSav(str("Első"), 301, 400);
        // The null upper limit leaves the band open, and ujSav then stores 0 in SavKellFelsohatar.
        sav2 = ujSav(str("Második"), 401, QVariant());
        irany = one(str("SELECT ID FROM IratIranya WHERE Megnevezes = 'Bejövő külső'")).toLongLong();
        if (irany == 0)
            irany = beszur(str("INSERT INTO IratIranya (Megnevezes) VALUES ('Bejövő külső')"), str("ID"));
        elintIdo = 1;
        if (vanTabla(str("IktElintezesiIdo")))
            elintIdo = beszur(str("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama) VALUES ('30 nap', 30)"),
                              str("ID"));
    }

    const Dialect &d() { return Dialect::of(conn); }

    bool vanTabla(const QString &table)
    {
        QList<CatalogColumn> columns;
        // A catalog read that succeeds but yields no columns also counts as no table.
        return d().tableColumns(conn, table, &columns) && !columns.isEmpty();
    }

    // Runs an INSERT and returns the key the database gave the row.
    qint64 beszur(const QString &sql, const QString &key, const QVariantList &binds = {})
    {
        runTestSql(conn, sql, binds);
        // The table is the third word of the statement, so sql must begin "INSERT INTO Table ("
        // with single spaces. MAX finds the new row only while keys grow and nobody else inserts.
        return one(str("SELECT MAX(%1) FROM %2").arg(key, sql.section(QLatin1Char(' '), 2, 2))).toLongLong();
    }

    qint64 ujSav(const QString &nev, int also, const QVariant &felso, qint64 konyvID = 0)
    {
        // SavKovetkezo starts at the lower limit: 301 to 400 stores 301 as the next number. A
        // konyvID of 0 means the fixture's own book.
        return beszur(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavFelsohatar, SavKovetkezo, "
                          "SavKellFelsohatar, SzervEgysegID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      str("SavID"), {nev, konyvID ? konyvID : konyv, also, felso, also, felso.isNull() ? 0 : 1, szerv});
    }

    qint64 kovetkezo(qint64 savID)
    {
        return one(str("SELECT SavKovetkezo FROM IktSavok WHERE SavID = ?"), {savID}).toLongLong();
    }

    QVariantMap ugy(const QString &targy = str("Építési engedély"))
    {
        return {{str("IFTargy"), targy}, {str("RogzitoID"), -1000}};
    }

    QVariantMap irat(const QString &targy = str("Kérelem"))
    {
        return {{str("IATargy"), targy}, {str("IranyID"), irany}, {str("IAElintIdo"), elintIdo}};
    }

    // A routine's one out row as column -> value.
    static QVariant ki(const RoutineResult &r, const QString &column) { return r.rows.value(0, column); }

    RoutineResult hiv(const QString &name, const QVariantMap &params)
    {
        return RoutineRegistry::instance().call(conn, name, params);
    }

    qint64 szerv = 0;
    qint64 konyv = 0;
    qint64 sav1 = 0;
    qint64 sav2 = 0;
    qint64 irany = 0;
    qint64 elintIdo = 0;
};
