// Every SQL function the subsystems register, run from one table of cases on both engines: the
// same statement over the same rows gives the same value (on SQLite the registered C++ body, on
// PostgreSQL the schema's own function). A function registered without a case here, or a case
// of a function nobody registers, fails the table.

#include "payments/model/splits/PugyKerekites.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlFunctions.h"
#include "tests/support/TestSchemaDb.h"

#include <QDate>
#include <QDateTime>
#include <QSet>

namespace {

// What a case expects, read as the engine's value is read in the programs.
struct SqlFunctionResult {
    // The kind picks the conversion check() applies to the value the engine returned. Day, Minute
    // and Money go through the Dialect's converters, while Text, Integer and Real are read
    // straight from the QVariant. Error takes a separate path, because no value comes back.
    enum Kind { Null, Text, Integer, Real, Day, Minute, Money, Error } kind;
    // Holds the type that belongs to the kind: a QString for Text and for the message of an Error,
    // a qint64 for Integer and for whole forints in Money, a QDate for Day, a QDateTime for
    // Minute. For Null it stays an invalid QVariant and is not read.
    QVariant value;
};

// Factories that keep kind and value in step, so a row of the table cannot pair a kind with a
// value of the wrong type.
struct Gives {
    static SqlFunctionResult null() { return {SqlFunctionResult::Null, {}}; }
    // The expected texts hold accented letters, such as "Pék, Ács", so the literal is decoded as
    // UTF-8; Latin-1 would turn each accented letter into two wrong characters.
    static SqlFunctionResult text(const char *t) { return {SqlFunctionResult::Text, QString::fromUtf8(t)}; }
    static SqlFunctionResult integer(qint64 n) { return {SqlFunctionResult::Integer, n}; }
    static SqlFunctionResult real(double d) { return {SqlFunctionResult::Real, d}; }
    static SqlFunctionResult day(int y, int m, int d) { return {SqlFunctionResult::Day, QDate(y, m, d)}; }
    static SqlFunctionResult minute(const QDateTime &t) { return {SqlFunctionResult::Minute, t}; }
    // Takes whole forints, since check() rebuilds the amount with Currency::fromInt. An expected
    // amount with a fraction cannot be written this way.
    static SqlFunctionResult money(qint64 forint) { return {SqlFunctionResult::Money, forint}; }
    // The call fails the statement with this message.
    static SqlFunctionResult error(const QString &message) { return {SqlFunctionResult::Error, message}; }
};

// One row of the table. The name in function must be that of the function called in sql: the
// coverage check at the end of the test reads the name alone and does not look into the statement.
struct SqlFunctionCase {
    const char *function;
    QString sql; // one value: the function's call
    // Bound by position to the question marks of sql, so their order must follow the arguments of
    // the call.
    QVariantList binds;
    SqlFunctionResult expected;
};

} // namespace

// Holds the helpers that put dates into SQL in the engine's own form, insert the rows the
// functions read and compare one call with its expected result. The connection comes from the base
// class, and the dialect is asked for through it, so the same table serves both engines.
class SqlFunctionsTable : public SchemaDbTest {
protected:
    SqlFunctionsTable()
        : SchemaDbTest(QStringLiteral("sqlfunctions"))
    {
    }

    const Dialect &d() const { return Dialect::of(conn); }
    // The date as text for the statement itself, where stamp() gives a value to bind.
    // IsSameInterval is tested this way: periods meeting on 31 January 2024 give 1, a first period
    // ending on 30 January gives 0, and a NULL end counts as open.
    QString lit(int y, int m, int day) const { return d().dateLiteral(QDate(y, m, day)); }
    // A date and time in the form the dialect stores, for binding. Rows and arguments both pass
    // through here, so the functions compare values of one form.
    QVariant stamp(const QDateTime &t) const { return d().dateTimeToSql(t); }
    // A plain day is bound as its midnight.
    QVariant stamp(int y, int m, int day) const { return stamp(QDateTime(QDate(y, m, day), QTime(0, 0))); }

    // Inserts the row and hands back the key the engine gave it.
    int add(const QString &table, const QString &key, const QString &columns, const QString &values,
            const QVariantList &binds = {})
    {
        // The values text goes into the statement as it stands, so strings need their own quotes;
        // question marks in it are filled from binds in order.
        runTestSql(conn, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, values), binds);
        // The largest key is that of the new row as long as keys grow with each insert and nothing
        // else writes to the table in between. A table whose key is chosen by hand should not be
        // filled through this helper.
        return one(QStringLiteral("SELECT MAX(%1) FROM %2").arg(key, table)).toInt();
    }

    // Runs one case and reports a mismatch without stopping the table: the ASSERT below leaves
    // this method alone, so the loop in the test goes on with the next case.
    void check(const SqlFunctionCase &c)
    {
        // The cases share one loop and the same EXPECT lines, so the traced statement is what
        // tells in a failure message which case went wrong.
        SCOPED_TRACE(c.sql.toStdString());
        // An expected failure needs its own query object, because the message is read from that
        // query's lastError() afterwards.
        if (c.expected.kind == SqlFunctionResult::Error) {
            QSqlQuery q(conn);
            ASSERT_TRUE(q.prepare(QStringLiteral("SELECT ") + c.sql));
            for (const QVariant &b : c.binds)
                q.addBindValue(b);
            // The function may fail the statement at exec() or when its row is fetched, and both
            // count. A call that hands back a row fails the case.
            EXPECT_FALSE(q.exec() && q.next());
            // Looks for the message within the engine's text instead of comparing the whole, as an
            // engine may put words of its own around it. For 10000.01 the text must contain the
            // amount as "10000,01".
            EXPECT_TRUE(q.lastError().databaseText().contains(c.expected.value.toString()))
                << q.lastError().databaseText().toStdString();
            return;
        }
        // The table holds the bare call; SELECT is put before it here, as in the error path.
        const QVariant got = one(QStringLiteral("SELECT ") + c.sql, c.binds);
        const QVariant &want = c.expected.value;
        switch (c.expected.kind) {
        case SqlFunctionResult::Null: EXPECT_TRUE(got.isNull()) << got.toString().toStdString(); break;
        case SqlFunctionResult::Text: EXPECT_EQ(got.toString(), want.toString()); break;
        case SqlFunctionResult::Integer: EXPECT_EQ(got.toLongLong(), want.toLongLong()); break;
        // Allows for the last bits of a floating-point value, so 1.5 need not come back through
        // the engine bit for bit.
        case SqlFunctionResult::Real: EXPECT_DOUBLE_EQ(got.toDouble(), want.toDouble()); break;
        case SqlFunctionResult::Day: EXPECT_EQ(d().dateFromSql(got), want.toDate()); break;
        // Compares down to the seconds: for 17:45:12 the expected value is 17:45:00, so
        // DateTimeTrim must really drop the 12 seconds.
        case SqlFunctionResult::Minute: EXPECT_EQ(d().dateTimeFromSql(got), want.toDateTime()); break;
        // Compared as Currency values, not as the engine's raw form, in which an amount may be
        // stored differently.
        case SqlFunctionResult::Money: EXPECT_EQ(d().currencyFromSql(got), Currency::fromInt(want.toLongLong())); break;
        // Error cases have returned above; the label is here so that the switch names each kind.
        case SqlFunctionResult::Error: break;
        }
        // The conversions above turn a null into 0 or an empty text, so a case expecting
        // integer(0), such as Nevhasonlit with a client that does not exist, would pass on a null.
        // This tells the two apart.
        if (c.expected.kind != SqlFunctionResult::Null) {
            EXPECT_FALSE(got.isNull());
        }
    }
};

// Fills the database once, builds the table from the keys the inserts gave, runs the cases and
// last compares the names covered with the names registered. The rows go in parents first, since
// later inserts bind the keys of earlier ones. The cases share these rows, so a changed row can
// alter the expected value of several of them.
TEST_P(SqlFunctionsTable, EveryRegisteredFunctionGivesTheSameValueOnBothEngines)
{
    // The registry: a year, a book with its band, a case, its first document, processing
    // times and an archive item with its parts.
    runTestSql(conn,
               QStringLiteral("INSERT INTO IktIratkezelesTipus (Azonosito, Megnevezes, Iktatoszammaszk) "
                              "VALUES ('A', 'Alap', '<Foszam>-<alszam>/<ev>')"));
    // This is the one year on record: IktisOnkormanyzat gives 1 for 2026 and null for 2024, and
    // the archive item number is null for 1999. The mask <Foszam>-<alszam>/<ev> with main number
    // 17, sub-number 1 and year 2026 gives the expected 17-1/2026.
    runTestSql(conn,
               QStringLiteral("INSERT INTO IktEvek (IKtEv, Alszamkezdosorszama, Onkormanyzati, Irattaritetelszammaszk, "
                              "Erkeztetoszammaszk, Erkeztetosorszammaszk, Erkkonyvazmaszk, Iratkezeles, "
                              "Iktatoszammaszk, IKtElsoalszamletakar, KimenoIratAzonmaszk) VALUES (2026, 1, 1, "
                              "'<Focsoport><Ugykorszam><Selejtev>', 'x', 'x', 'x', (SELECT MIN(ID) FROM "
                              "IktIratkezelesTipus), '<Foszam>-<alszam>/<ev>', 0, 'x')"));
    const int unit = add(QStringLiteral("IktSzervEgyseg"), QStringLiteral("SzervID"), QStringLiteral("SzervNev"),
                         QStringLiteral("'Titkárság'"));
    // The code PH is what closes the case number expected below, 17/2026.PH., after the main
    // number and the year of the case.
    const int book = add(QStringLiteral("IktIktatoKonyv"), QStringLiteral("IktatoKonyvID"),
                         QStringLiteral("IKKod, IKNev, IKEv, SzervID, IKGyujtoFelsoHatar"),
                         QStringLiteral("'PH', 'Könyv', 2026, ?, 300"), {unit});
    // The band starts at 301, right after the book's upper limit of 300.
    const int band = add(QStringLiteral("IktSavok"), QStringLiteral("SavID"),
                         QStringLiteral("SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID"),
                         QStringLiteral("'Sáv', ?, 301, 301, ?"), {book, unit});
    const int ugy = add(QStringLiteral("IktFoszam"), QStringLiteral("IktFoszamID"),
                        QStringLiteral("IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                                       "IktAllapotID"),
                        QStringLiteral("17, 2026, ?, ?, ?, 'Tárgy', 1"), {book, band, unit});
    // Thirty calendar days: from 5 March 2026 the deadline is 4 April, and counted from 10 March
    // 25 days of it are left.
    const int naptari = add(QStringLiteral("IktElintezesiIdo"), QStringLiteral("ID"),
                            QStringLiteral("Megnevezes, NapokSzama, Munkanapokszama, Egyedi, Alapertelmezett"),
                            QStringLiteral("'30 nap', 30, 0, 0, 0"));
    // Five working days: from Thursday, 5 March 2026, they are the 6th, 9th, 10th, 11th and 12th,
    // so the weekend is skipped and the deadline is 12 March.
    const int munkanap = add(QStringLiteral("IktElintezesiIdo"), QStringLiteral("ID"),
                             QStringLiteral("Megnevezes, NapokSzama, Munkanapokszama, Egyedi, Alapertelmezett"),
                             QStringLiteral("'5 munkanap', 0, 5, 0, 0"));
    const int irany = add(QStringLiteral("IratIranya"), QStringLiteral("ID"), QStringLiteral("Megnevezes"),
                          QStringLiteral("'Próba'"));
    // The key is set to 1 by hand, because the case for IKTiktatoszam_osszerak calls it with the
    // literal 1.
    runTestSql(conn,
               QStringLiteral("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, "
                              "IAElintIdo, IALogolas) VALUES (1, ?, 1, 'Irat', ?, ?, 1)"),
               {ugy, irany, naptari});
    const int csoport = add(QStringLiteral("IktAgazatCsoport"), QStringLiteral("AgazatCsoportID"),
                            QStringLiteral("ACBetu, ACNev, Ev"), QStringLiteral("'A', 'Általános', 2026"));
    const int agazat = add(QStringLiteral("IktAgazatok"), QStringLiteral("IktAgazatID"),
                           QStringLiteral("AgazatCsoportID, AGAgazat, AGNev, ev"),
                           QStringLiteral("?, '12', 'Igazgatás', 2026"), {csoport});
    const int selejt = add(QStringLiteral("IKTkselejtido"), QStringLiteral("ID"),
                           QStringLiteral("kod, Megnevezes, ev, honap, nap"), QStringLiteral("'S5', 'Öt év', 5, 0, 0"));
    const int lt = add(QStringLiteral("IKTkLevido"), QStringLiteral("ID"), QStringLiteral("kod, ev, Megnevezes"),
                       QStringLiteral("'9', 15, 'Tizenöt év'"));
    // The expected item number A0075 is the year's mask filled in: group letter A, number 007 and
    // the 5 years of the disposal period. The number is stored with spaces around it, which must
    // not show in the result.
    const int jel = add(QStringLiteral("IktIrattariJel"), QStringLiteral("ID"),
                        QStringLiteral("Kod, Ugykorszam, Megnevezes, ev, IktAgazatID, selejtid, LtID"),
                        QStringLiteral("'A0075', ' 007 ', 'Tétel', 2026, ?, ?, ?"), {agazat, selejt, lt});

    // Clients: two names, a disadvantaged period and two qualifications.
    const int kiss = add(QStringLiteral("SzeUgyfel"), QStringLiteral("UgyfelID"),
                         QStringLiteral("UgyfelNev, anyjaneve"), QStringLiteral("'Kiss Anna', 'Nagy Éva'"));
    const int masik = add(QStringLiteral("SzeUgyfel"), QStringLiteral("UgyfelID"),
                          QStringLiteral("UgyfelNev, anyjaneve"), QStringLiteral("'Kiss Anna Mária', 'Tóth Ida'"));
    // The period starts on 1 June 2024 and has no end. The year 2024 therefore overlaps it and
    // gives 1, while 2023 is over before it begins and gives 0.
    runTestSql(conn,
               QStringLiteral("INSERT INTO SzeUgyfelHHH (UgyfelID, ErvenyessegKezdete, ErvenyessegVege, HH_v_HHH) "
                              "VALUES (?, ?, NULL, 1)"),
               {kiss, stamp(2024, 6, 1)});
    const int pek = add(QStringLiteral("SzeSzakkepzettseg"), QStringLiteral("ID"), QStringLiteral("Megnevezes"),
                        QStringLiteral("'Pék'"));
    const int acs = add(QStringLiteral("SzeSzakkepzettseg"), QStringLiteral("ID"), QStringLiteral("Megnevezes"),
                        QStringLiteral("'Ács'"));
    // The links are inserted as Ács, then Pék, but the expected list is "Pék, Ács", so its order
    // is not that of these rows. The second client gets no link, and its list is null rather than
    // empty.
    runTestSql(conn,
               QStringLiteral("INSERT INTO SzeUgyfelSzakkepzettseg (UgyfelID, SzakkepzettsegID) VALUES (?, ?), (?, ?)"),
               {kiss, acs, kiss, pek});

    // Welfare: a grant with a suspension, deductions, add-on values, its register row and housing
    // parameters.
    const int dolgozo = add(QStringLiteral("Dolgozo"), QStringLiteral("DolgozoID"),
                            QStringLiteral("DolgozoNev, TipusID"), QStringLiteral("'Ügyintéző', 1"));
    const int utalas = add(QStringLiteral("PugyUtalasTipus"), QStringLiteral("PugyUtalasTipusID"),
                           QStringLiteral("PugyUtalasTipus"), QStringLiteral("'Postai'"));
    const int jogcim = add(QStringLiteral("EllJogcim"), QStringLiteral("JogcimID"),
                           QStringLiteral("Jogcim, EllFormaID, SzamolasModID, Folyositas"),
                           QStringLiteral("'Jogcím', 2103, (SELECT MIN(SzamolasModID) FROM EllSzamolasMod), 'R'"));
    // The grant runs from 1 March to 31 December 2024. ELLRSzSAllapot is asked for days on both
    // sides of that end, and 1 January 2025 gives N.
    const int grant = add(QStringLiteral("EllFelvetel"), QStringLiteral("FelvetelID"),
                          QStringLiteral("UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam, EllFormaID, "
                                         "JogcimID, UgyintezoID, UtalasTipusID, MegszunesDatuma, ModulID"),
                          QStringLiteral("?, ?, ?, 'SZ/1', 2103, ?, ?, ?, ?, "
                                         "(SELECT ModulID FROM EllForma WHERE EllFormaID = 2103)"),
                          {kiss, stamp(2024, 3, 1), stamp(2024, 3, 1), jogcim, dolgozo, utalas, stamp(2024, 12, 31)});
    // The suspension covers June 2024, within the grant's own period: 31 May, the day before it,
    // still gives M, and 15 June gives N.
    runTestSql(conn, QStringLiteral("INSERT INTO EllSzunet (FelvetelID, Kezdete, Vege) VALUES (?, ?, ?)"),
               {grant, stamp(2024, 6, 1), stamp(2024, 6, 30)});
    const int levCsoport = add(QStringLiteral("LevonasCsoport"), QStringLiteral("LevonasCsoportID"),
                               QStringLiteral("LevonasCsoport"), QStringLiteral("'Közüzemi'"));
    const int viz = add(QStringLiteral("LevonasJogcim"), QStringLiteral("LevonasJogcimID"),
                        QStringLiteral("LevonasCsoportID, LevonasJogcim"), QStringLiteral("?, 'Víz'"), {levCsoport});
    const int gaz = add(QStringLiteral("LevonasJogcim"), QStringLiteral("LevonasJogcimID"),
                        QStringLiteral("LevonasCsoportID, LevonasJogcim"), QStringLiteral("?, 'Gáz'"), {levCsoport});
    // A deduction is either an amount or a percentage; the column not used is bound as a typed
    // null. LFT_lev_egybe shows the first kind with FT and the second with %.
    const QString levonas = QStringLiteral("INSERT INTO PugyLevonas (FelvetelID, LevonasJogcimID, LevonasKezdete, "
                                           "Osszeg, Szazalek) VALUES (?, ?, ?, ?, ?)");
    // 2 500,50 Ft: halves away from zero.
    runTestSql(conn, levonas,
               {grant, viz, stamp(2024, 3, 1), d().currencyToSql(Currency::fromRaw(25005000)),
                QVariant(QMetaType::fromType<double>())});
    // The percentage loses its fraction in the text: 12.75 is expected as "12 %", not 13, although
    // the amount of the other deduction is rounded.
    runTestSql(conn, levonas, {grant, gaz, stamp(2024, 3, 1), QVariant(QMetaType::fromType<qlonglong>()), 12.75});
    // AddTorzsID 6 is the kind GetListaFogyszama finds, whose text is in Field1.
    const int fogyszam = add(QStringLiteral("EllAddonsMov"), QStringLiteral("AddonsMovID"),
                             QStringLiteral("EllFormaID, AddTorzsID"), QStringLiteral("2103, 6"));
    // AddTorzsID 5 is the number EllGetAddonsDate is called with; the date is in Field4. No row of
    // kind 9 exists, so asking for 9 gives null.
    const int ervenyes = add(QStringLiteral("EllAddonsMov"), QStringLiteral("AddonsMovID"),
                             QStringLiteral("EllFormaID, AddTorzsID"), QStringLiteral("2103, 5"));
    runTestSql(conn, QStringLiteral("INSERT INTO EllAddons (FelvetelID, AddonsMovID, Field1) VALUES (?, ?, 'F-123')"),
               {grant, fogyszam});
    runTestSql(conn, QStringLiteral("INSERT INTO EllAddons (FelvetelID, AddonsMovID, Field4) VALUES (?, ?, ?)"),
               {grant, ervenyes, stamp(2025, 4, 30)});
    // The two identifiers differ so that a function reading the wrong column is noticed: one case
    // expects M-1, the other SZ-1.
    runTestSql(conn,
               QStringLiteral("INSERT INTO PTell (FelvetelID, MegallapitAzon, MegszAzon, Ready) "
                              "VALUES (?, 'M-1', 'SZ-1', 0)"),
               {grant});
    const QString lft = QStringLiteral("INSERT INTO EllLftParameter (FelvetelID, Datum, OsszJov, FogyasztasiEgyseg, "
                                       "Alaposszeg) VALUES (?, ?, ?, ?, ?)");
    // The earlier of two parameter rows. EllgetLFTosszeg asked for 3 January 2025 must give this
    // row's 10000, as the next one starts on the 5th; for 31 December 2024 neither has begun and
    // the result is null.
    runTestSql(conn, lft,
               {grant, stamp(2025, 1, 1), d().currencyToSql(Currency::fromInt(80000)), 2,
                d().currencyToSql(Currency::fromInt(10000))});
    // The later row is the one the getListaLFT functions must read: 90000 of income, 1.5 units, a
    // base amount of 12000, and 90000 / 1.5 = 60000 per unit.
    runTestSql(conn, lft,
               {grant, stamp(2025, 1, 5), d().currencyToSql(Currency::fromInt(90000)), 1.5,
                d().currencyToSql(Currency::fromInt(12000))});

    // The stored value must win over the default given in the call, so the case expects WIN1250
    // and not 852. A name without a row gives the default.
    runTestSql(conn, QStringLiteral("INSERT INTO DBParams (ParamName, ParamStr) VALUES ('PugyKodTabla', 'WIN1250')"));
    // A guardianship measure with two reviews, the later one recorded first.
    const int gyam = add(QStringLiteral("GyamIntezkedes"), QStringLiteral("IntezkedesID"), QStringLiteral("Hatarozatszam"),
                         QStringLiteral("'GY-1'"));
    // The March review gets the lower key and the February one the higher. A function that took
    // the newest key would answer F-1, while the cases expect 1 March and F-2, the latest by date.
    for (const auto &[nap, szam] : {std::pair{3, "F-2"}, std::pair{2, "F-1"}})
        add(QStringLiteral("GyamFelulvizsgalat"), QStringLiteral("ID"), QStringLiteral("IntezkedesID, Datum, Hatarozatszam"),
            QStringLiteral("?, ?, ?"), {gyam, stamp(2026, nap, 1), QString::fromLatin1(szam)});
    // Writes both arguments into the statement as literals; nap must already be one, as lit()
    // makes it. On a day with rounding to 5, 1002.49 goes to 1000 and 1002.50 to 1005, and -1003
    // goes to -1005. Before March 2008 the amount is rounded to whole forints, so 1002.50 gives
    // 1003.
    const auto kerekit = [this](const Currency &osszeg, const QString &nap) {
        return QStringLiteral("pugykerekit5(%1, %2)").arg(d().currencyLiteral(osszeg), nap);
    };

    const QVariantList noBinds;
    // Has a time with seconds, so that the trimming functions have something to cut off and the
    // long date form something to leave out.
    const QDateTime at(QDate(2026, 3, 5), QTime(17, 45, 12));
    // A key with 100 added stands for a row that does not exist, as far fewer rows than that are
    // inserted here. For vedett_koru2 the first date works out as 1954 + 63 - 5 = 2012, and 10
    // March plus 183 days is 9 September. The second lands in 2009, which has no 29 February, so
    // 183 days are counted from the 28th and give 30 August.
    const SqlFunctionCase cases[] = {
        // The shared machinery.
        {"GETEsemenyNTYPEneve", QStringLiteral("GETEsemenyNTYPEneve(3)"), noBinds, Gives::text("Hiba")},
        {"GETEsemenyNTYPEneve", QStringLiteral("GETEsemenyNTYPEneve(999)"), noBinds, Gives::null()},

        // The client register.
        {"delWhiteCh", QStringLiteral("delWhiteCh(?)"), {QStringLiteral(" Kiss \tAnna\r\n")}, Gives::text("KissAnna")},
        {"delWhiteCh", QStringLiteral("delWhiteCh(NULL)"), noBinds, Gives::null()},
        {"kv_nevhasonlit", QStringLiteral("kv_nevhasonlit('Kiss Anna Mária', 'anna KISS')"), noBinds,
         Gives::integer(6)},
        {"kv_nevhasonlit", QStringLiteral("kv_nevhasonlit(NULL, 'Kiss')"), noBinds, Gives::integer(0)},
        {"Nevhasonlit", QStringLiteral("Nevhasonlit(?, ?, 1)"), {kiss, masik}, Gives::integer(6)},
        {"Nevhasonlit", QStringLiteral("Nevhasonlit(?, ?, 0)"), {kiss, masik}, Gives::integer(0)},
        {"Nevhasonlit", QStringLiteral("Nevhasonlit(?, ?, 1)"), {kiss, masik + 100}, Gives::integer(0)},
        {"hasUgyfelHHHIdoszakban",
         QStringLiteral("hasUgyfelHHHIdoszakban(?, ?, ?)"),
         {kiss, stamp(2024, 1, 1), stamp(2024, 12, 31)},
         Gives::integer(1)},
        {"hasUgyfelHHHIdoszakban",
         QStringLiteral("hasUgyfelHHHIdoszakban(?, ?, ?)"),
         {kiss, stamp(2023, 1, 1), stamp(2023, 12, 31)},
         Gives::integer(0)},
        {"GetSzakkepzetseg", QStringLiteral("GetSzakkepzetseg(?)"), {kiss}, Gives::text("Pék, Ács")},
        {"GetSzakkepzetseg", QStringLiteral("GetSzakkepzetseg(?)"), {masik}, Gives::null()},

        // Welfare: the catalogue, the list builder and its window, the letters, the register.
        {"GetellTamogatasTeljesneve", QStringLiteral("GetellTamogatasTeljesneve(5002)"), noBinds,
         Gives::text("Települési lakásfenntartási (lakhatási) támogatás / Pénzben")},
        {"GetellTamogatasTeljesneve", QStringLiteral("GetellTamogatasTeljesneve(1)"), noBinds, Gives::null()},
        {"IsSameInterval",
         QStringLiteral("IsSameInterval(%1, %2, %3, %4)")
             .arg(lit(2024, 1, 1), lit(2024, 1, 31), lit(2024, 1, 31), lit(2024, 2, 28)),
         noBinds, Gives::integer(1)},
        {"IsSameInterval",
         QStringLiteral("IsSameInterval(%1, %2, %3, %4)")
             .arg(lit(2024, 1, 1), lit(2024, 1, 30), lit(2024, 1, 31), lit(2024, 2, 28)),
         noBinds, Gives::integer(0)},
        {"IsSameInterval",
         QStringLiteral("IsSameInterval(%1, NULL, %2, %3)").arg(lit(2024, 6, 1), lit(2025, 2, 1), lit(2025, 2, 28)),
         noBinds, Gives::integer(1)},
        {"LastDayOfYear", QStringLiteral("LastDayOfYear(%1)").arg(lit(2024, 2, 29)), noBinds, Gives::day(2024, 12, 31)},
        {"LastDayOfYear", QStringLiteral("LastDayOfYear(NULL)"), noBinds, Gives::null()},
        {"ELLRSzSAllapot", QStringLiteral("ELLRSzSAllapot(?, %1)").arg(lit(2024, 5, 31)), {grant}, Gives::text("M")},
        {"ELLRSzSAllapot", QStringLiteral("ELLRSzSAllapot(?, %1)").arg(lit(2024, 6, 15)), {grant}, Gives::text("N")},
        {"ELLRSzSAllapot", QStringLiteral("ELLRSzSAllapot(?, %1)").arg(lit(2025, 1, 1)), {grant}, Gives::text("N")},
        {"shortDateForm", QStringLiteral("shortDateForm(?)"), {stamp(2024, 2, 9)}, Gives::text("2024.02.09")},
        {"shortDateForm", QStringLiteral("shortDateForm(NULL)"), noBinds, Gives::null()},
        {"LFT_lev_egybe", QStringLiteral("LFT_lev_egybe(?)"), {grant}, Gives::text("Víz 2501 FT, Gáz 12 %")},
        {"LFT_lev_egybe", QStringLiteral("LFT_lev_egybe(?)"), {grant + 100}, Gives::null()},
        {"EllGetAddonsDate", QStringLiteral("EllGetAddonsDate(?, 5)"), {grant}, Gives::day(2025, 4, 30)},
        {"EllGetAddonsDate", QStringLiteral("EllGetAddonsDate(?, 9)"), {grant}, Gives::null()},
        {"GetListaFogyszama", QStringLiteral("GetListaFogyszama(?)"), {grant}, Gives::text("F-123")},
        {"GetListaFogyszama", QStringLiteral("GetListaFogyszama(?)"), {grant + 100}, Gives::null()},
        {"GetListaElbiralasAzon", QStringLiteral("GetListaElbiralasAzon(?)"), {grant}, Gives::text("M-1")},
        {"GetListaMegszElbiralasAzon", QStringLiteral("GetListaMegszElbiralasAzon(?)"), {grant}, Gives::text("SZ-1")},
        {"getListaLFTFogyEgysegJov", QStringLiteral("getListaLFTFogyEgysegJov(?)"), {grant}, Gives::money(60000)},
        {"getListaLFTFogyEgyseg", QStringLiteral("getListaLFTFogyEgyseg(?)"), {grant}, Gives::real(1.5)},
        {"getListaLFTOsszjov", QStringLiteral("getListaLFTOsszjov(?)"), {grant}, Gives::money(90000)},
        {"getListaLFTOsszjov", QStringLiteral("getListaLFTOsszjov(?)"), {grant + 100}, Gives::null()},
        {"getListaLFTOsszeg", QStringLiteral("getListaLFTOsszeg(?)"), {grant}, Gives::money(12000)},
        {"EllgetLFTosszeg",
         QStringLiteral("EllgetLFTosszeg(?, 0, ?)"),
         {grant, stamp(2025, 1, 3)},
         Gives::money(10000)},
        {"EllgetLFTosszeg", QStringLiteral("EllgetLFTosszeg(?, 0, ?)"), {grant, stamp(2024, 12, 31)}, Gives::null()},
        {"maxvalue", QStringLiteral("maxvalue(3, 5)"), noBinds, Gives::integer(5)},
        {"maxvalue", QStringLiteral("maxvalue(7, 5)"), noBinds, Gives::integer(7)},
        {"maxvalue", QStringLiteral("maxvalue(NULL, 1)"), noBinds, Gives::integer(1)},
        {"LastDayOfMonth", QStringLiteral("LastDayOfMonth(?)"), {stamp(2024, 2, 10)}, Gives::day(2024, 2, 29)},
        {"LastDayOfMonth", QStringLiteral("LastDayOfMonth(NULL)"), noBinds, Gives::null()},
        {"TAJ_Tagol", QStringLiteral("TAJ_Tagol(?)"), {QStringLiteral("123456789")}, Gives::text("123 456 789")},
        {"TAJ_Tagol", QStringLiteral("TAJ_Tagol(?)"), {QStringLiteral("12345678a")}, Gives::text("12345678a")},
        {"LongYearMonthDay",
         QStringLiteral("LongYearMonthDay(?)"),
         {stamp(2025, 3, 7)},
         Gives::text("2025. március 7.")},
        {"FirstDayOfMonth",
         QStringLiteral("FirstDayOfMonth(?)"),
         {stamp(QDateTime(QDate(2025, 3, 7), QTime(10, 30)))},
         Gives::day(2025, 3, 1)},
        {"FirstDayOfMonth", QStringLiteral("FirstDayOfMonth(NULL)"), noBinds, Gives::null()},
        {"ifthenMoney", QStringLiteral("ifthenMoney(1, -1, 0)"), noBinds, Gives::integer(1)},
        {"ifthenMoney", QStringLiteral("ifthenMoney(1, -1, 3)"), noBinds, Gives::integer(3)},
        {"PTellHibaReplace", QStringLiteral("PTellHibaReplace(5002, 'Hibás adat')"), noBinds,
         Gives::text("Hibás adat")},

        // Child protection: the listing's protected age, of a bound date and of a literal
        // (1954: 63 years and 183 days, five years less; 29 February kept as the year allows).
        {"vedett_koru2", QStringLiteral("vedett_koru2(?)"), {stamp(1954, 3, 10)}, Gives::day(2012, 9, 9)},
        {"vedett_koru2", QStringLiteral("vedett_koru2(%1)").arg(lit(1952, 2, 29)), noBinds, Gives::day(2009, 8, 30)},
        {"vedett_koru2", QStringLiteral("vedett_koru2(NULL)"), noBinds, Gives::null()},
        // The payments: cash rounding to 5 from March 2008, parameters, the advances' message.
        {"pugykerekit5", kerekit(Currency::fromInt(1001), lit(2025, 6, 1)), noBinds, Gives::money(1000)},
        {"pugykerekit5", kerekit(Currency::fromInt(1003), lit(2025, 6, 1)), noBinds, Gives::money(1005)},
        {"pugykerekit5", kerekit(Currency::fromInt(1007), lit(2025, 6, 1)), noBinds, Gives::money(1005)},
        {"pugykerekit5", kerekit(Currency::fromInt(1008), lit(2025, 6, 1)), noBinds, Gives::money(1010)},
        {"pugykerekit5", kerekit(Currency::parse(QStringLiteral("1002.50")).value(), lit(2025, 6, 1)), noBinds,
         Gives::money(1005)},
        {"pugykerekit5", kerekit(Currency::parse(QStringLiteral("1002.49")).value(), lit(2025, 6, 1)), noBinds,
         Gives::money(1000)},
        {"pugykerekit5", kerekit(Currency::fromInt(-1003), lit(2025, 6, 1)), noBinds, Gives::money(-1005)},
        {"pugykerekit5", kerekit(Currency::fromInt(1003), lit(2008, 3, 1)), noBinds, Gives::money(1005)},
        {"pugykerekit5", kerekit(Currency::fromInt(1003), lit(2008, 2, 29)), noBinds, Gives::money(1003)},
        {"pugykerekit5", kerekit(Currency::fromInt(1003), lit(2007, 3, 1)), noBinds, Gives::money(1003)},
        {"pugykerekit5", kerekit(Currency::parse(QStringLiteral("1002.50")).value(), lit(2007, 3, 1)), noBinds,
         Gives::money(1003)},
        {"pugykerekit5", QStringLiteral("pugykerekit5(NULL, %1)").arg(lit(2025, 6, 1)), noBinds, Gives::null()},
        {"GetStrDBParam", QStringLiteral("GetStrDBParam('PugyKodTabla', '852')"), noBinds, Gives::text("WIN1250")},
        {"GetStrDBParam", QStringLiteral("GetStrDBParam('PugyNincsIlyen', '852')"), noBinds, Gives::text("852")},
        {"PugyElolegHiba", QStringLiteral("PugyElolegHiba(%1)").arg(d().currencyLiteral(Currency::fromInt(30000))), noBinds,
         Gives::error(PugyKerekites::elolegHiba(Currency::fromInt(30000)))},
        {"PugyElolegHiba",
         QStringLiteral("PugyElolegHiba(%1)").arg(d().currencyLiteral(Currency::parse(QStringLiteral("10000.01")).value())),
         noBinds, Gives::error(QStringLiteral("Az érték nem lehet nagyobb, mint 10000,01."))},
        {"getGyamFelulvDatum", QStringLiteral("getGyamFelulvDatum(?)"), {gyam}, Gives::day(2026, 3, 1)},
        {"getGyamFelulvDatum", QStringLiteral("getGyamFelulvDatum(?)"), {gyam + 100}, Gives::null()},
        {"getGyamFelulvHszam", QStringLiteral("getGyamFelulvHszam(?)"), {gyam}, Gives::text("F-2")},
        {"getGyamFelulvHszam", QStringLiteral("getGyamFelulvHszam(?)"), {gyam + 100}, Gives::null()},

        // The registry.
        {"EncodeDate", QStringLiteral("EncodeDate(2024, 2, 29)"), noBinds, Gives::day(2024, 2, 29)},
        {"EncodeDate", QStringLiteral("EncodeDate(2026, 2, 29)"), noBinds, Gives::null()},
        {"DateTrim", QStringLiteral("DateTrim(?)"), {stamp(at)}, Gives::day(2026, 3, 5)},
        {"DateTimeTrim",
         QStringLiteral("DateTimeTrim(?)"),
         {stamp(at)},
         Gives::minute(QDateTime(QDate(2026, 3, 5), QTime(17, 45)))},
        {"LongYearMonthDay2", QStringLiteral("LongYearMonthDay2(?)"), {stamp(at)}, Gives::text("2026. március 5.")},
        {"IktisOnkormanyzat", QStringLiteral("IktisOnkormanyzat(2026)"), noBinds, Gives::integer(1)},
        {"IktisOnkormanyzat", QStringLiteral("IktisOnkormanyzat(2024)"), noBinds, Gives::null()},
        {"Ikthatarido", QStringLiteral("Ikthatarido(?, EncodeDate(2026, 3, 5))"), {munkanap}, Gives::day(2026, 3, 12)},
        {"Ikthatarido", QStringLiteral("Ikthatarido(?, EncodeDate(2026, 3, 5))"), {naptari}, Gives::day(2026, 4, 4)},
        {"GetIrFoszamhatralevonap",
         QStringLiteral("GetIrFoszamhatralevonap(?, EncodeDate(2026, 3, 5), NULL, EncodeDate(2026, 3, 10))"),
         {naptari},
         Gives::integer(25)},
        {"iktatoFoszam_osszerak", QStringLiteral("iktatoFoszam_osszerak(?)"), {ugy}, Gives::text("17/2026.PH.")},
        {"iktatoFoszam_osszerak", QStringLiteral("iktatoFoszam_osszerak(?)"), {ugy + 100}, Gives::null()},
        {"ErkeztetosorszamGeneralas", QStringLiteral("ErkeztetosorszamGeneralas(2026, 999)"), noBinds, Gives::null()},
        {"IKTiktatoszam_osszerak", QStringLiteral("IKTiktatoszam_osszerak(1)"), noBinds, Gives::text("17-1/2026")},
        {"IKtIrattaritetelszamGeneralas",
         QStringLiteral("IKtIrattaritetelszamGeneralas(2026, ?, ?, ?, ?)"),
         {jel, agazat, selejt, lt},
         Gives::text("A0075")},
        {"IKtIrattaritetelszamGeneralas",
         QStringLiteral("IKtIrattaritetelszamGeneralas(1999, ?, ?, ?, ?)"),
         {jel, agazat, selejt, lt},
         Gives::null()},
    };

    // Names are gathered in lower case here and below, as the spelling in a case may differ in
    // case from the one registered.
    QSet<QString> covered;
    for (const SqlFunctionCase &c : cases) {
        check(c);
        // A function counts as covered even when its case failed, so a wrong value is not reported
        // a second time as a missing case.
        covered << QString::fromLatin1(c.function).toLower();
    }

    // Read from the process-wide list of registered functions, not from the database. A subsystem
    // whose registration is not linked into the test program would make its cases show up in the
    // second loop below.
    QSet<QString> registered;
    for (const SqlFunction &f : SqlFunctions::all())
        registered << QString::fromLatin1(f.name).toLower();
    // EXPECT lets the loop run on, so one run lists the missing names together. The as_const keeps
    // the loop on const iterators, so the shared Qt set is not detached.
    for (const QString &name : std::as_const(registered))
        EXPECT_TRUE(covered.contains(name)) << "no case for the registered function " << name.toStdString();
    // The opposite direction catches a misspelt name in the table and a case left behind after its
    // function was removed or renamed.
    for (const QString &name : std::as_const(covered))
        EXPECT_TRUE(registered.contains(name)) << "a case for a function nobody registers: " << name.toStdString();
}

KALVORA_DB_TEST_SUITE(SqlFunctionsTable);
