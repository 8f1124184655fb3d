// The add-on values of grants (kinds by control kind, saving with bound values, the placement
// date's end of payment, the catalogue checks and deletion) and the shared move routine of the
// grant frames on a fixture table and on the supplements.

#include "tests/gyvszoc/tamfelv/TamFelvTestSupport.h"

#include "common/model/lib/CommFunc.h"
#include "database/Routines.h"
#include "welfare/model/catalogue/AddonsService.h"
#include "welfare/model/grants/FrameMove.h"
#include "tests/gyvszoc/tamfelv/AddonsTestSupport.h"

// Tests the add-on service and the move routine directly on the database, without windows. The
// service tests assign kinds to a grant kind, save values through Ment and check them with SQL and
// with the service's own reads. The move tests build on the same fixture and add a stored table
// and a temporary one, between which FrameMove copies the rows of one grant: state 1 loads them, 2
// stores them and 3 empties the temporary table. Routines are called by name through the registry,
// so a test has to register its own before calling them.
class AddonsDbTest : public AddonsRows<TamFelvTest> {
protected:
    // A NULL end comes back as a null QDateTime, so callers can compare it directly with
    // QDateTime() when no end is expected.
    QDateTime vege(int felvetelID)
    {
        const QVariant v = value(QStringLiteral("SELECT MegszunesDatuma FROM EllFelvetel WHERE FelvetelID = ?"),
                                 {felvetelID});
        return v.isNull() ? QDateTime() : d().dateTimeFromSql(v);
    }
    // The six control kinds assigned to kind 2223, listed in reverse so the order is the service's.
    QList<int> hatFajta()
    {
        QList<int> movs;
        // Created from 258 down to 1 but prepended, so movs[0] belongs to control 1 and movs[5] to
        // 258, while the assignments themselves were inserted the other way round.
        for (int control : {258, 5, 4, 3, 2, 1})
            movs.prepend(mov(2223, torzs(QStringLiteral("Fajta %1").arg(control), control)));
        return movs;
    }
    // Built anew for each call, so what one call reads cannot come from something an earlier
    // service object kept.
    AddonsService service() const { return AddonsService(conn()); }
};

using AddonsServiceTest = AddonsDbTest;

TEST_P(AddonsServiceTest, KindsComeByControlKindAndEmptyControlsWriteNullRows)
{
    const QList<int> movs = hatFajta();
    const QList<AddonFajta> fajtak = service().Fajtak(2223);
    // Fatal on purpose: the code below indexes entries built from this list.
    ASSERT_EQ(fajtak.size(), 6);
    QList<int> controls;
    for (const AddonFajta &f : fajtak)
        controls << f.Control;
    // In order of insertion this would read 258, 5, 4, 3, 2, 1, so the ascending list must come
    // from sorting by control kind.
    EXPECT_EQ(controls, (QList<int>{1, 2, 3, 4, 5, 258}));
    EXPECT_TRUE(service().Fajtak(QVariant()).isEmpty());

    const int felv = felvetel({});
    QList<AddonBeiras> uresek;
    for (const AddonFajta &f : fajtak)
        uresek << AddonBeiras{f.AddonsMovID, f.Control, QVariant()};
    // Together with the null values this covers three forms of empty: no value, an empty text for
    // control 1 and blanks for the number of control 2.
    uresek[0].Ertek = QString();
    uresek[1].Ertek = QStringLiteral("  ");
    service().Ment(felv, 2223, uresek);
    // Empty controls still get their row: six rows must exist, and the next count finds none of
    // them with a filled field.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllAddons WHERE FelvetelID = ?"), {felv}), 6);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllAddons WHERE FelvetelID = ? AND (Field1 IS NOT NULL OR"
                                   " Field2 IS NOT NULL OR Field3 IS NOT NULL OR Field4 IS NOT NULL OR"
                                   " Field5 IS NOT NULL)"),
                    {felv}),
              0);
    EXPECT_TRUE(vege(felv).isNull());
    // A kind without assigned kinds writes nothing.
    const int masik = felvetel({.forma = 2102});
    service().Ment(masik, 2102, {});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllAddons WHERE FelvetelID = ?"), {masik}), 0);
    Q_UNUSED(movs);
}

TEST_P(AddonsServiceTest, ValuesAreStoredByControlKindAndReadBack)
{
    const QList<int> movs = hatFajta();
    // Code values belong to the kind and not to its assignment, so the kind's id is looked up from
    // the list assignment movs[5].
    const int lista = value(QStringLiteral("SELECT AddTorzsID FROM EllAddonsMov WHERE AddonsMovID = ?"), {movs[5]}).toInt();
    // Inserted as Piros, then Kék; the listing by name further down has to turn them round.
    tetel(lista, QStringLiteral("Bölcsőde Piros"));
    const int kek = tetel(lista, QStringLiteral("Bölcsőde Kék"));
    const int felv = felvetel({});
    // Each entry is the assignment, its control kind and the value as a control would give it:
    // numbers arrive as text, with a decimal comma in 2,75. The quote and semicolon in the first
    // text must come back unchanged, which holds only if the value is bound and not pasted into
    // the SQL.
    const QList<AddonBeiras> ertekek{
        {movs[0], 1, QStringLiteral("O'Brien; DROP TABLE EllAddons")},
        {movs[1], 2, QStringLiteral("42")},
        {movs[2], 3, QStringLiteral("2,75")},
        {movs[3], 4, QDate(2025, 3, 15)},
        {movs[4], 5, true},
        {movs[5], 258, kek},
    };
    service().Ment(felv, 2223, ertekek);
    // The last argument of mezo is the field number. Controls 1 to 5 use the field of the same
    // number, but 258 stores the id of the chosen code value in Field2, the one control 2 also
    // uses.
    EXPECT_EQ(mezo(felv, movs[0], 1).toString(), QStringLiteral("O'Brien; DROP TABLE EllAddons"));
    EXPECT_EQ(mezo(felv, movs[1], 2).toInt(), 42);
    EXPECT_DOUBLE_EQ(mezo(felv, movs[2], 3).toDouble(), 2.75);
    EXPECT_EQ(d().dateTimeFromSql(mezo(felv, movs[3], 4)), QDateTime(QDate(2025, 3, 15), QTime(0, 0)));
    EXPECT_EQ(mezo(felv, movs[4], 5).toInt(), 1);
    EXPECT_EQ(mezo(felv, movs[5], 2).toInt(), kek);

    const QList<AddonErtek> vissza = service().Ertekek(felv);
    ASSERT_EQ(vissza.size(), 6);
    // The values are not read back in the order they were saved: the list value, saved last, comes
    // first, the date is at index 2 and the decimal at index 3.
    EXPECT_EQ(vissza.first().Control, 258);
    EXPECT_EQ(vissza.first().ertek().toInt(), kek);
    EXPECT_DOUBLE_EQ(vissza[3].ertek().toDouble(), 2.75);
    EXPECT_EQ(vissza[2].ertek().toDateTime(), QDateTime(QDate(2025, 3, 15), QTime(0, 0)));
    // The code values by name; a point reads as a decimal point too; a malformed number changes nothing.
    const QList<AddonTetel> tetelek = service().Tetelek(lista);
    ASSERT_EQ(tetelek.size(), 2);
    EXPECT_EQ(tetelek[0].Megnevezes, QStringLiteral("Bölcsőde Kék"));
    // Saves one assignment only. It replaces 2,75 with 3.5, while the other values stay, as the 42
    // checked at the end shows.
    service().Ment(felv, 2223, {{movs[2], 3, QStringLiteral("3.5")}});
    EXPECT_DOUBLE_EQ(mezo(felv, movs[2], 3).toDouble(), 3.5);
    // The valid 7 stands before the malformed 3,5x, so a save that wrote entry by entry and then
    // gave up would leave 7 behind. Still finding 42 proves that the call stores all or nothing.
    EXPECT_THROW(service().Ment(felv, 2223, {{movs[1], 2, QStringLiteral("7")}, {movs[2], 3, QStringLiteral("3,5x")}}),
                 EConvertError);
    EXPECT_EQ(mezo(felv, movs[1], 2).toInt(), 42);
}

TEST_P(AddonsServiceTest, PlacementDateEndsPaymentSixMonthsLaterOnlyWithoutAnEnd)
{
    // The rule hangs on this one kind: the date kind in the tests above, also control 4, is not
    // it.
    const int m39 = mov(2223, AddonsService::ElhelyezkedesFajta);
    struct Case {
        QDate placement;
        QDate end;
        QDateTime expected;
    };
    // Six months after 31 August 2025 would be 31 February, so the end falls on the last day of
    // that month, 28 February 2026. In the fourth case 20 May would give 20 November, but the
    // grant already ends on 31 August and keeps that date. Without a placement date no end is
    // written.
    const Case cases[] = {
        {QDate(2025, 5, 20), {}, QDateTime(QDate(2025, 11, 20), QTime(0, 0))},
        {QDate(2025, 3, 15), {}, QDateTime(QDate(2025, 9, 15), QTime(0, 0))},
        {QDate(2025, 8, 31), {}, QDateTime(QDate(2026, 2, 28), QTime(0, 0))},
        {QDate(2025, 5, 20), QDate(2025, 8, 31), QDateTime(QDate(2025, 8, 31), QTime(0, 0))},
        {QDate(), {}, QDateTime()},
    };
    for (const Case &c : cases) {
        // A new grant for each case, since an end written by one case would stop the next from
        // setting its own.
        const int felv = felvetel({.vege = c.end});
        // An invalid date is passed as an empty QVariant, the same form an empty control has in
        // the first test.
        service().Ment(felv, 2223, {{m39, 4, c.placement.isValid() ? QVariant(c.placement) : QVariant()}});
        EXPECT_EQ(vege(felv), c.expected) << c.placement.toString(Qt::ISODate).toStdString();
    }
}

TEST_P(AddonsServiceTest, CatalogueChecksAndDeletingAnAssignmentRemovesEveryGrantsValue)
{
    const int t = torzs(QStringLiteral("Szöveg"), 1);
    const int m = mov(2223, t);
    const int masikMov = mov(2223, torzs(QStringLiteral("Másik"), 2));
    // The first argument is the id of the row being saved, NULL for a new one. A row must not
    // count as its own duplicate, so passing m gives false for the very pair that is taken for a
    // new row.
    EXPECT_TRUE(service().HozzarendelesLetezik(QVariant(), 2223, t));
    EXPECT_FALSE(service().HozzarendelesLetezik(m, 2223, t));
    EXPECT_FALSE(service().HozzarendelesLetezik(QVariant(), 2102, t));
    const int k = tetel(t, QStringLiteral("Egy"));
    EXPECT_TRUE(service().TetelLetezik(QVariant(), t, QStringLiteral("Egy")));
    // The same rule for code values: k is left out of the search for its own name.
    EXPECT_FALSE(service().TetelLetezik(k, t, QStringLiteral("Egy")));
    EXPECT_FALSE(service().TetelLetezik(QVariant(), t, QStringLiteral("Kettő")));
    EXPECT_EQ(service().TorzsNev(t), QStringLiteral("Szöveg"));

    const int a = felvetel({}), b = felvetel({});
    // Both grants get a value for each of the two assignments, four rows in all, so the delete can
    // be seen to take the two of m and leave the two of masikMov.
    for (int felv : {a, b})
        service().Ment(felv, 2223, {{m, 1, QStringLiteral("x")}, {masikMov, 2, QStringLiteral("1")}});
    service().HozzarendelesTorlese(m);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllAddons WHERE AddonsMovID = ?"), {m}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllAddonsMov WHERE AddonsMovID = ?"), {m}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllAddons WHERE AddonsMovID = ?"), {masikMov}), 2);
}

// ---------------------------------------------------------------------------
// The shared move routine

class FrameMoveTest : public AddonsDbTest {
protected:
    void SetUp() override
    {
        // The base set-up may have skipped or failed, and then the tables below must not be
        // attempted.
        AddonsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Clears what an interrupted run may have left, as the table is an ordinary one and
        // outlives the connection.
        exec(QStringLiteral("DROP TABLE IF EXISTS FrameMoveProba"));
        // Nev is NOT NULL here but may be NULL in the temporary table. The failing store test
        // depends on that difference: the bad row gets into the temporary table and is refused
        // only on storing.
        exec(QStringLiteral("CREATE TABLE FrameMoveProba (ProbaID %1, FelvetelID INTEGER NOT NULL,"
                            " Nev VARCHAR(20) NOT NULL, Szam INTEGER)")
                 .arg(d().autoIncrementKey()));
        m_tmp = d().tempTableName(QStringLiteral("#FrameMoveProbaTmp"), Dialect::newTempNumber());
        exec(d().createTempTable(m_tmp, QStringLiteral("ProbaID INTEGER, FelvetelID INTEGER, Nev VARCHAR(20),"
                                                       " Szam INTEGER")));
        // The registry outlives the fixture, so the lambdas capture nothing from it; the temporary
        // table's name reaches them as a call parameter.
        auto &r = RoutineRegistry::instance();
        r.add(QStringLiteral("ProbaKulcsosMove"), [](RoutineCall &c) {
            return FrameMove(c, {QStringLiteral("FrameMoveProba"), QStringLiteral("ProbaID"), QStringLiteral("FelvetelID"),
                                 {QStringLiteral("Nev"), QStringLiteral("Szam")}, QStringLiteral("ProbaID")});
        });
        // Works on the same table as the routine above but is given no key column, so the two ways
        // of storing can be compared on equal rows.
        r.add(QStringLiteral("ProbaEgeszMove"), [](RoutineCall &c) {
            return FrameMove(c, {QStringLiteral("FrameMoveProba"), QString(), QStringLiteral("FelvetelID"),
                                 {QStringLiteral("Nev"), QStringLiteral("Szam")}, QString()});
        });
    }
    // Runs even when SetUp returned early, hence the checks before any SQL. The drop comes before
    // the base tear-down, while the fixture's connection can still be used.
    void TearDown() override
    {
        if (!IsSkipped() && DataModule1)
            exec(QStringLiteral("DROP TABLE IF EXISTS FrameMoveProba"));
        AddonsDbTest::TearDown();
    }
    // ProbaID is left to the database, so tests must read the keys back and not assume them.
    void sor(int felv, const QString &nev, int szam)
    {
        exec(QStringLiteral("INSERT INTO FrameMoveProba (FelvetelID, Nev, Szam) VALUES (?, ?, ?)"), {felv, nev, szam});
    }
    // Gives the routine's result code: 0 for success, anything else for a refusal or failure.
    // Without a table name it uses the fixture's temporary table; only the tests of refused names
    // pass another.
    int move(const QString &name, const QVariant &felv, int state, const QString &table = QString())
    {
        return RoutineRegistry::instance()
            .call(conn(), name,
                  {{QStringLiteral("@SZTABLE"), table.isEmpty() ? m_tmp : table},
                   {QStringLiteral("@NFELVETELID"), felv},
                   {QStringLiteral("@NSTATE"), state}})
            .code;
    }
    // "key:name:number" of the grant's stored rows, or of the temporary rows when felv is 0.
    QStringList sorok(int felv)
    {
        QSqlQuery q(conn());
        // Sorted by name, so two lists can be compared whole whatever order the rows were written
        // in.
        const QString sql = felv ? QStringLiteral("SELECT ProbaID, Nev, Szam FROM FrameMoveProba WHERE FelvetelID = %1"
                                                  " ORDER BY Nev")
                                       .arg(felv)
                                 : QStringLiteral("SELECT ProbaID, Nev, Szam FROM %1 ORDER BY Nev").arg(m_tmp);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a failed query the loop does not run and the list is empty.
        EXPECT_TRUE(q.exec(sql));
        QStringList out;
        // A missing key is shown as "-", so an unkeyed row reads "-:a:1" and a keyed one begins
        // with its number.
        while (q.next())
            out << QStringLiteral("%1:%2:%3").arg(q.value(0).isNull() ? QStringLiteral("-") : q.value(0).toString(),
                                                  q.value(1).toString(), q.value(2).toString());
        return out;
    }
    QString m_tmp;
};

TEST_P(FrameMoveTest, RoundTripKeepsKeysAndLeavesOtherGrantsAlone)
{
    sor(1, QStringLiteral("a"), 1);
    sor(1, QStringLiteral("b"), 2);
    sor(1, QStringLiteral("c"), 3);
    sor(2, QStringLiteral("masik"), 9);
    // Kept for the last comparison: storing grant 1 must not touch the row of grant 2.
    const QStringList masik = sorok(2);
    const QStringList eredeti = sorok(1);
    ASSERT_EQ(move(QStringLiteral("ProbaKulcsosMove"), 1, 1), 0);
    EXPECT_EQ(sorok(0), eredeti);
    // The part before the first colon is the key; it is compared again after storing to show that
    // the changed row kept it.
    const QString bKulcs = eredeti[1].section(QLatin1Char(':'), 0, 0);
    // One change of each sort: b is updated, c deleted, and d inserted without a key, as a row
    // newly typed in a frame would be.
    exec(QStringLiteral("UPDATE %1 SET Szam = 20 WHERE Nev = 'b'").arg(m_tmp));
    exec(QStringLiteral("DELETE FROM %1 WHERE Nev = 'c'").arg(m_tmp));
    exec(QStringLiteral("INSERT INTO %1 (FelvetelID, Nev, Szam) VALUES (1, 'd', 4)").arg(m_tmp));
    ASSERT_EQ(move(QStringLiteral("ProbaKulcsosMove"), 1, 2), 0);
    const QStringList tarolt = sorok(1);
    ASSERT_EQ(tarolt.size(), 3);
    EXPECT_EQ(tarolt[0], eredeti[0]);
    EXPECT_EQ(tarolt[1], bKulcs + QStringLiteral(":b:20"));
    // The key of d is given by the database and not known beforehand, so only its name and number
    // are compared.
    EXPECT_TRUE(tarolt[2].endsWith(QStringLiteral(":d:4")));
    EXPECT_EQ(sorok(2), masik);
    // Reloaded, the new row carries its key; state 3 empties the table.
    ASSERT_EQ(move(QStringLiteral("ProbaKulcsosMove"), 1, 1), 0);
    EXPECT_EQ(sorok(0), tarolt);
    ASSERT_EQ(move(QStringLiteral("ProbaKulcsosMove"), 1, 3), 0);
    EXPECT_TRUE(sorok(0).isEmpty());
    // Grant 0 or NULL loads nothing.
    for (const QVariant &semmi : {QVariant(0), QVariant(QMetaType::fromType<int>())}) {
        // A row is put in first, so an empty result proves that the load cleared the table and did
        // not merely add nothing.
        exec(QStringLiteral("INSERT INTO %1 (FelvetelID, Nev, Szam) VALUES (1, 'x', 1)").arg(m_tmp));
        ASSERT_EQ(move(QStringLiteral("ProbaKulcsosMove"), semmi, 1), 0);
        EXPECT_TRUE(sorok(0).isEmpty());
    }
}

TEST_P(FrameMoveTest, WithoutAKeyTheRowsAreReplacedWhole)
{
    sor(1, QStringLiteral("a"), 1);
    sor(1, QStringLiteral("b"), 2);
    sor(2, QStringLiteral("masik"), 9);
    const QStringList masik = sorok(2);
    ASSERT_EQ(move(QStringLiteral("ProbaEgeszMove"), 1, 1), 0);
    EXPECT_EQ(sorok(0), (QStringList{QStringLiteral("-:a:1"), QStringLiteral("-:b:2")}));
    exec(QStringLiteral("UPDATE %1 SET Szam = 7 WHERE Nev = 'a'").arg(m_tmp));
    // No FelvetelID is given here; the store has to fill it in, which the count at the end
    // confirms for all three rows.
    exec(QStringLiteral("INSERT INTO %1 (Nev, Szam) VALUES ('c', 3)").arg(m_tmp));
    ASSERT_EQ(move(QStringLiteral("ProbaEgeszMove"), 1, 2), 0);
    QStringList nevek;
    // Cuts off the key, since rows that are replaced whole need not keep their old one.
    for (const QString &s : sorok(1))
        nevek << s.section(QLatin1Char(':'), 1);
    EXPECT_EQ(nevek, (QStringList{QStringLiteral("a:7"), QStringLiteral("b:2"), QStringLiteral("c:3")}));
    EXPECT_EQ(sorok(2), masik);
    // The temporary rows now carry the grant.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FelvetelID = 1").arg(m_tmp)), 3);
}

TEST_P(FrameMoveTest, AFailingStoreLeavesTheStoredRowsAsTheyWere)
{
    sor(1, QStringLiteral("a"), 1);
    sor(1, QStringLiteral("b"), 2);
    const QStringList eredeti = sorok(1);
    // Both ways of storing must undo their work. Each round begins with a load, which also clears
    // the bad rows left in the temporary table by the round before.
    for (const QString &routine : {QStringLiteral("ProbaKulcsosMove"), QStringLiteral("ProbaEgeszMove")}) {
        ASSERT_EQ(move(routine, 1, 1), 0);
        exec(QStringLiteral("DELETE FROM %1 WHERE Nev = 'a'").arg(m_tmp));
        // The missing row a asks for a delete and the NULL name for an insert that the stored
        // table refuses. If the delete survived the failed insert, a would be gone from the
        // comparison below.
        exec(QStringLiteral("INSERT INTO %1 (Nev, Szam) VALUES (NULL, 3)").arg(m_tmp));
        EXPECT_NE(move(routine, 1, 2), 0) << routine.toStdString();
        EXPECT_EQ(sorok(1), eredeti) << routine.toStdString();
    }
    // No grant, or a name that is not a work table: refused, nothing changes.
    EXPECT_NE(move(QStringLiteral("ProbaKulcsosMove"), QVariant(QMetaType::fromType<int>()), 2), 0);
    // State 3 empties the table it is given, so accepting the stored table's name here would wipe
    // the very rows checked at the end.
    EXPECT_NE(move(QStringLiteral("ProbaKulcsosMove"), 1, 3, QStringLiteral("FrameMoveProba")), 0);
    // The table name becomes part of the SQL text and cannot be bound, so a name that begins well
    // but carries a second statement must be refused as a whole.
    EXPECT_NE(move(QStringLiteral("ProbaKulcsosMove"), 1, 3, QStringLiteral("temp_x; DELETE FROM FrameMoveProba")), 0);
    EXPECT_EQ(sorok(1), eredeti);
}

TEST_P(FrameMoveTest, SupplementsMoveWithTheirAmountsAndDates)
{
    const int felv = felvetel({});
    const int masik = felvetel({});
    // Needs its own temporary table, as the columns differ from the fixture's. The dialect
    // supplies the date and currency types, because these depend on the engine.
    const QString tmp = d().tempTableName(QStringLiteral("#KiegeszitesTmp"), Dialect::newTempNumber());
    exec(d().createTempTable(tmp, QStringLiteral("FelvetelID INTEGER, KiegeszitesKezdete %1, KiegeszitesVege %1,"
                                                 " PenzOsszeg %2, PenznemID INTEGER, Megjegyzes VARCHAR(800)")
                                      .arg(d().columnType(FieldKind::DateTime), d().columnType(FieldKind::Currency))));
    // A supplement of another grant, which must neither be deleted by the store nor turn up in the
    // load.
    exec(QStringLiteral("INSERT INTO EllKiegeszites (FelvetelID, KiegeszitesKezdete, PenzOsszeg, PenznemID)"
                        " VALUES (?, ?, ?, 1)"),
         {masik, when(QDate(2025, 1, 1)), d().currencyToSql(Currency::fromInt(100))});
    // Written without a FelvetelID, so the id read back later can only come from the move.
    exec(QStringLiteral("INSERT INTO %1 (KiegeszitesKezdete, KiegeszitesVege, PenzOsszeg, PenznemID, Megjegyzes)"
                        " VALUES (?, ?, ?, 1, 'első')")
             .arg(tmp),
         {when(QDate(2025, 6, 1)), when(QDate(2025, 9, 30)), d().currencyToSql(Currency::fromRaw(12345678))});
    const auto call = [&](const QVariant &f, int state) {
        return RoutineRegistry::instance()
            .call(conn(), QStringLiteral("dbo.EllKiegeszitesMove"),
                  {{QStringLiteral("@SZTABLE"), tmp}, {QStringLiteral("@NFELVETELID"), f}, {QStringLiteral("@NSTATE"), state}})
            .code;
    };
    // Stored first and then loaded: the load replaces the temporary rows, so the checks below see
    // what went through the stored table and not the row typed in above.
    ASSERT_EQ(call(felv, 2), 0);
    ASSERT_EQ(call(felv, 1), 0);
    QSqlQuery q(conn());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT FelvetelID, KiegeszitesKezdete, KiegeszitesVege, PenzOsszeg, Megjegyzes FROM %1").arg(tmp)));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), felv);
    EXPECT_EQ(d().dateTimeFromSql(q.value(1)).date(), QDate(2025, 6, 1));
    EXPECT_EQ(d().dateTimeFromSql(q.value(2)).date(), QDate(2025, 9, 30));
    // Compared as Currency and not as a floating point number, so the amount has to return
    // exactly.
    EXPECT_EQ(d().currencyFromSql(q.value(3)), Currency::fromRaw(12345678));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("első"));
    // Exactly one row may come back; a second would be the other grant's supplement or a
    // duplicate.
    EXPECT_FALSE(q.next());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllKiegeszites WHERE FelvetelID = ?"), {masik}), 1);
}

// The suite goes by the alias and not by AddonsDbTest, as the name here must match the one used in
// TEST_P.
KALVORA_DB_TEST_SUITE(AddonsServiceTest);
KALVORA_DB_TEST_SUITE(FrameMoveTest);
