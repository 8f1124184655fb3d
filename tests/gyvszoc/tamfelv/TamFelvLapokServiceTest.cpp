// The rules of the split, other-benefit, money-movement, review and environment-study pages that
// run without a window: the move routines of their stored rows, the next review date, the
// review questions and the reset of unreported reviews, the other grants of a client, the
// transfer types a split row takes and the completion of a split row.

#include "tests/gyvszoc/tamfelv/TamFelvTestSupport.h"
#include "platform/ui/RgbColor.h"

#include "database/Routines.h"
#include "welfare/model/grants/FrameMove.h"
#include "welfare/model/grants/EgyebTamService.h"
#include "welfare/model/grants/FelulvizsgService.h"
#include "welfare/model/grants/OsszBontasService.h"

#include <QSqlQuery>

// Checks the pages' rules straight on the services and stored routines, with no window open. The
// move routines take a work table, a grant and a state: 1 loads the grant's stored rows into the
// work table, 2 stores the work table for the grant and 3 empties it. A test makes a temporary
// table with the columns the routine expects, changes it by SQL between two moves and reads the
// stored rows back. The services are asked directly with the same connection, and the plain tests
// at the end need no database.
class TamFelvLapokTest : public TamFelvTest {
protected:
    // Makes a work table under a fresh number, so one stem can be used again without a clash, and
    // returns the full name. The name goes into later statements as text, since a table name
    // cannot be bound as a parameter.
    QString tmp(const char *name, const QString &columns)
    {
        const QString t = d().tempTableName(QStringLiteral("#") + QString::fromLatin1(name), Dialect::newTempNumber());
        exec(d().createTempTable(t, columns));
        return t;
    }
    // Calls the routine by name on the fixture's own connection, the one that created the
    // temporary tables. A code of 0 means success and any other value a refusal.
    int move(const QString &routine, const QVariantMap &params)
    {
        return RoutineRegistry::instance().call(conn(), routine, params).code;
    }
    // The parameter names shared by the split, review and environment-study routines. The
    // voluntary-work routine has names of its own and is called through move.
    int move3(const QString &routine, const QString &table, const QVariant &felv, int state)
    {
        return move(routine, {{QStringLiteral("@SZTABLE"), table}, {QStringLiteral("@NFELVETELID"), felv},
                              {QStringLiteral("@NSTATE"), state}});
    }
    // Turns each result row into one text with its columns joined by colons. A null is written as
    // a dash, so it differs from both 0 and an empty text: a row with key 1 and a null state reads
    // "1:-".
    QStringList rows(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q = runTestSql(conn(), sql, binds);
        QStringList out;
        while (q.next()) {
            QStringList cols;
            for (int i = 0; i < q.record().count(); ++i)
                cols << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
            out << cols.join(QLatin1Char(':'));
        }
        return out;
    }
    // A null becomes an invalid QDate, so a missing date can be compared with QDate() like any
    // other expected value.
    QDate datum(const QVariant &v) { return v.isNull() ? QDate() : v.toDateTime().date(); }
};

using TamFelvLapokServiceTest = TamFelvLapokTest;

// These two kinds of row carry no key of their own in the work table. A store therefore replaces
// the grant's whole set, and the second grant is there to show that nobody else's rows are
// touched.
TEST_P(TamFelvLapokServiceTest, SplitRowsAndEnvironmentStudiesAreReplacedWhole)
{
    const int felv = felvetel({});
    const int masik = felvetel({});
    const int csoport = addCsoport(QStringLiteral("Közüzemi"));
    const int jogcim = addLevonasJogcim(csoport, QStringLiteral("Víz"), 10);
    addLevonas(felv, jogcim, QDate(2025, 1, 1));
    addLevonas(masik, jogcim, QDate(2025, 2, 1));
    const QString bontas = tmp("OsszegBontasTmp",
                               QStringLiteral("TempID INTEGER, FelvetelID INTEGER, LevonasJogcimID INTEGER,"
                                              " LevonasKezdete %1, LevonasVege %1, SzocTamID INTEGER, Szazalek %2,"
                                              " Osszeg %2, CelJogiSzemelyID INTEGER, CelUgyfelID INTEGER,"
                                              " Kifizetes VARCHAR(1), LevonasUtalasa INTEGER,"
                                              " PugyUtalasTipusID INTEGER, FogyasztoiSzam VARCHAR(150),"
                                              " FizetoKod VARCHAR(50), Azonosito3 VARCHAR(50), Azonosito4 VARCHAR(50)")
                                   .arg(d().columnType(FieldKind::DateTime), d().columnType(FieldKind::Currency)));
    // Both grants have a split row, and the single row loaded shows that the load picks by grant.
    ASSERT_EQ(move3(QStringLiteral("EllOsszegBontasMove"), bontas, felv, 1), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(bontas)), 1);
    // The new row is given no FelvetelID. The store takes the grant from its parameter, and the
    // row is found under that grant afterwards.
    exec(QStringLiteral("INSERT INTO %1 (LevonasJogcimID, LevonasKezdete, Osszeg, FogyasztoiSzam) VALUES (?, ?, ?, ?)")
             .arg(bontas),
         {jogcim, when(QDate(2025, 6, 1)), d().currencyToSql(Currency::fromInt(1500)), QStringLiteral("F-1")});
    ASSERT_EQ(move3(QStringLiteral("EllOsszegBontasMove"), bontas, felv, 2), 0);
    // The work table held the loaded row and the new one, and two rows are stored. Had the store
    // only added them, the original would have remained beside its copy and made three.
    EXPECT_EQ(rows(QStringLiteral("SELECT Szazalek, FogyasztoiSzam FROM PugyLevonas WHERE FelvetelID = ?"
                                  " ORDER BY LevonasKezdete"),
                   {felv})
                  .size(),
              2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyLevonas WHERE FelvetelID = ?"), {masik}), 1);
    // State 3 works on the work table, which is left with no rows.
    ASSERT_EQ(move3(QStringLiteral("EllOsszegBontasMove"), bontas, felv, 3), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(bontas)), 0);

    const QString kornyezet = tmp("KornyezetvizsgalatTmp",
                                  QStringLiteral("TempID INTEGER, FelvetelID INTEGER, Datum1 %1, Vegezte1 INTEGER,"
                                                 " Eredmeny1 VARCHAR(100), Datum2 %1, Vegezte2 INTEGER,"
                                                 " Eredmeny2 VARCHAR(100)")
                                      .arg(d().columnType(FieldKind::DateTime)));
    exec(QStringLiteral("INSERT INTO %1 (Datum1, Vegezte1, Eredmeny1) VALUES (?, ?, 'Megfelelt')").arg(kornyezet),
         {when(QDate(2025, 3, 1)), m_dolgozo});
    ASSERT_EQ(move3(QStringLiteral("EllKornyezetVizsgalatMove"), kornyezet, felv, 2), 0);
    // The second grant has no study, and loading it empties the work table: a load clears what was
    // there before, even when it brings nothing in.
    ASSERT_EQ(move3(QStringLiteral("EllKornyezetVizsgalatMove"), kornyezet, masik, 1), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(kornyezet)), 0);
    // The work table is empty at this point, so the row that comes back was read from the stored
    // table, where the store above had put it.
    ASSERT_EQ(move3(QStringLiteral("EllKornyezetVizsgalatMove"), kornyezet, felv, 1), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT Eredmeny1, Vegezte1 FROM %1").arg(kornyezet)),
              QStringList{QStringLiteral("Megfelelt:%1").arg(m_dolgozo)});
    // A store for no grant changes nothing; a name that is not a work table is refused.
    EXPECT_NE(move3(QStringLiteral("EllKornyezetVizsgalatMove"), kornyezet, 0, 2), 0);
    // State 3 empties the table it is given, and EllFelvetel holds the grants themselves. The name
    // therefore has to be refused before anything is deleted.
    EXPECT_NE(move3(QStringLiteral("EllKornyezetVizsgalatMove"), QStringLiteral("EllFelvetel"), felv, 3), 0);
}

// Unlike split rows, these rows carry their stored key in the work table. A loaded row is updated
// under that key when it is stored, and a row without one is inserted.
TEST_P(TamFelvLapokServiceTest, ReviewsAndVoluntaryWorkKeepTheirKeys)
{
    const int felv = felvetel({});
    const QString dt = d().columnType(FieldKind::DateTime);
    // The review is stored with SubReady 1, so the test can see that this state comes through a
    // load and a store unchanged.
    exec(QStringLiteral("INSERT INTO EllFelulvizsgalat (FelvetelID, Datum, VegezteDolgozoID, Ugyiratszam, SubReady)"
                        " VALUES (?, ?, ?, 'F-1', 1)"),
         {felv, when(QDate(2025, 5, 1)), m_dolgozo});
    const int kulcs = value(QStringLiteral("SELECT MAX(FelulvizsgalatID) FROM EllFelulvizsgalat")).toInt();
    const QString fv = tmp("FelulvizsgTmp", QStringLiteral("TempID INTEGER, FelulvizsgalatID INTEGER, FelvetelID INTEGER,"
                                                           " Datum %1, VegezteDolgozoID INTEGER, Ugyiratszam VARCHAR(30),"
                                                           " EgyFoJov %2, PenznemID INTEGER, EllenorDolgozoID INTEGER,"
                                                           " ErvenyesTol %1, ErvenyesIG %1, HatKelte %1, HatJogero %1,"
                                                           " ElbirAzon VARCHAR(50), SubReady INTEGER,"
                                                           " UGYLETTIPUS VARCHAR(10), DONTES_TIPUSA VARCHAR(1),"
                                                           " MegszDatum %1, TovabbDatum %1, MegszOkaID INTEGER,"
                                                           " FelulvizsgOka INTEGER")
                                                .arg(dt, d().columnType(FieldKind::Currency)));
    ASSERT_EQ(move3(QStringLiteral("EllFelulvizsgalatMove"), fv, felv, 1), 0);
    // Changes the loaded review only, for the new one is inserted after this statement.
    exec(QStringLiteral("UPDATE %1 SET Ugyiratszam = 'F-2'").arg(fv));
    // The new row has no FelulvizsgalatID, and that is what marks it as one to insert.
    exec(QStringLiteral("INSERT INTO %1 (Datum, VegezteDolgozoID, Ugyiratszam, DONTES_TIPUSA) VALUES (?, ?, 'F-3', 'M')")
             .arg(fv),
         {when(QDate(2025, 9, 1)), m_dolgozo});
    ASSERT_EQ(move3(QStringLiteral("EllFelulvizsgalatMove"), fv, felv, 2), 0);
    // Read by the original key: the number has changed to F-2 while SubReady is still 1, so the
    // row was updated in place. The count below adds the inserted F-3 and finds no third row.
    EXPECT_EQ(rows(QStringLiteral("SELECT Ugyiratszam, SubReady FROM EllFelulvizsgalat WHERE FelulvizsgalatID = ?"),
                   {kulcs}),
              QStringList{QStringLiteral("F-2:1")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllFelulvizsgalat WHERE FelvetelID = ?"), {felv}), 2);

    const QString om = tmp("OnkentesMunka14", QStringLiteral("TempID INTEGER, ID INTEGER, FelvetelID INTEGER, Kezdete %1,"
                                                             " Vege %1, Oraszam INTEGER, Reszletek VARCHAR(1024)")
                                                  .arg(dt));
    // In this routine @ID takes the grant's key, although the work table also has an ID column,
    // which holds the key of the voluntary-work row.
    const auto onkentes = [&](const QVariant &grant, int state) {
        return move(QStringLiteral("EllOnkentesMunkaMove"),
                    {{QStringLiteral("@table"), om}, {QStringLiteral("@ID"), grant}, {QStringLiteral("@nstate"), state}});
    };
    exec(QStringLiteral("INSERT INTO %1 (Kezdete, Oraszam, Reszletek) VALUES (?, 20, 'Kert')").arg(om),
         {when(QDate(2025, 4, 1))});
    ASSERT_EQ(onkentes(felv, 2), 0);
    const int id = value(QStringLiteral("SELECT MAX(ID) FROM EllOnkentesMunka WHERE FelvetelID = ?"), {felv}).toInt();
    // The row was written without a key, and the stored table gave it one. Loading it again brings
    // that key into the work table before the next change.
    ASSERT_EQ(onkentes(felv, 1), 0);
    exec(QStringLiteral("UPDATE %1 SET Oraszam = 30").arg(om));
    ASSERT_EQ(onkentes(felv, 2), 0);
    // The same key with 30 hours in place of 20, and no second row: the repeated store changed the
    // existing record.
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, Oraszam FROM EllOnkentesMunka WHERE FelvetelID = ?"), {felv}),
              QStringList{QStringLiteral("%1:30").arg(id)});
    ASSERT_EQ(onkentes(felv, 3), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(om)), 0);
}

// Takes the review rules one by one: the date so many years on, the date that follows a review's
// end, then the questions about a work table's rows and the reset of their register state.
TEST_P(TamFelvLapokServiceTest, NextReviewDateQuestionsAndReset)
{
    const QSqlDatabase c = conn();
    // The expected date is the given number of years later, less one day. From 2027-01-31 one year
    // gives 2028-01-31 and so 2028-01-30. From 2024-02-29 it gives 2025-02-28, as that year has no
    // 29th, and so 2025-02-27. Without a date or a number of years there is no result.
    struct Eset {
        QDate akt;
        QVariant ev;
        QDate kell;
    } esetek[] = {
        {QDate(2028, 2, 29), 4, QDate(2032, 2, 28)},
        {QDate(2027, 1, 31), 1, QDate(2028, 1, 30)},
        {QDate(2024, 2, 29), 1, QDate(2025, 2, 27)},
        {QDate(2024, 2, 29), QVariant(), QDate()},
        {QDate(), 1, QDate()},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.akt.toString(Qt::ISODate).toStdString());
        // An invalid date is passed on as a null value, the form in which an empty database field
        // arrives.
        const QVariant akt = e.akt.isValid() ? QVariant(QDateTime(e.akt, QTime(0, 0))) : QVariant();
        EXPECT_EQ(datum(FelulvizsgService::KovetkezoFelulvizsgalat(c, akt, e.ev)), e.kell);
    }
    // The next review after a review's end: kinds 2116 and 2221 only.
    const QVariant vege = QDateTime(QDate(2027, 6, 30), QTime(0, 0));
    // This rule adds the year and keeps the day, unlike the calculation above: 2027-06-30 becomes
    // 2028-06-30.
    EXPECT_EQ(datum(FelulvizsgService::KovFelulVizsgUtana(c, 2221, vege)), QDate(2028, 6, 30));
    EXPECT_EQ(datum(FelulvizsgService::KovFelulVizsgUtana(c, 2116, QDateTime(QDate(2025, 3, 31), QTime(0, 0)))),
              QDate(2026, 3, 31));
    // Another kind gives no date, and neither does a missing end, so a caller has to be ready for
    // a null.
    EXPECT_TRUE(FelulvizsgService::KovFelulVizsgUtana(c, 2102, vege).isNull());
    EXPECT_TRUE(FelulvizsgService::KovFelulVizsgUtana(c, 2221, QVariant()).isNull());

    const QString t = tmp("FelulvizsgTmp", QStringLiteral("TempID INTEGER, SubReady INTEGER, ElbirAzon VARCHAR(50),"
                                                          " DONTES_TIPUSA VARCHAR(1)"));
    // An empty table is a valid case: the answers are 0 and false, not an error.
    EXPECT_EQ(FelulvizsgService::Ready(c, t), 0);
    EXPECT_FALSE(FelulvizsgService::VanMegszunteto(c, t));
    exec(QStringLiteral("INSERT INTO %1 (TempID, SubReady, ElbirAzon, DONTES_TIPUSA) VALUES (1, 0, 'E-1', 'T'),"
                        " (2, 1, NULL, 'M'), (3, NULL, NULL, 'T')")
             .arg(t));
    // None of the three rows counts as unreported: the first has 0 but carries the identifier E-1,
    // the second has 1 and the third null.
    EXPECT_EQ(FelulvizsgService::Ready(c, t), 0);
    // The second row's M is enough, whatever its register state.
    EXPECT_TRUE(FelulvizsgService::VanMegszunteto(c, t));
    // An ElbirAzon of blanks alone counts as empty. With SubReady 0 this row is the first to meet
    // both conditions, and the answer changes from 0 to 4.
    exec(QStringLiteral("INSERT INTO %1 (TempID, SubReady, ElbirAzon) VALUES (4, 0, '  ')").arg(t));
    EXPECT_EQ(FelulvizsgService::Ready(c, t), 4);
    // The reset looks at SubReady alone. Rows 1 and 4 go from 0 to null, row 1 in spite of its
    // identifier, while the 1 of row 2 and the null of row 3 stay as they are.
    FelulvizsgService::SubReadyTorles(c, t);
    EXPECT_EQ(rows(QStringLiteral("SELECT TempID, SubReady FROM %1 ORDER BY TempID").arg(t)),
              (QStringList{QStringLiteral("1:-"), QStringLiteral("2:1"), QStringLiteral("3:-"), QStringLiteral("4:-")}));
}

// Runs the frame's statement on grants that each differ in one respect, so a grant wrongly listed
// or missing points to the condition concerned.
TEST_P(TamFelvLapokServiceTest, OtherGrantsOfTheClientFromLastYearOn)
{
    exec(QStringLiteral("INSERT INTO EllForma (EllFormaID, EllForma, EllFormaTeljesNev, Fizetes, ModulID)"
                        " VALUES (4000, 'Sablon', 'Sablon', 'P', 14)"));
    const int sablonJogcim = addTitle(4000, QStringLiteral("Sablon jogcím"), QStringLiteral("R"));
    const int aktualis = felvetel({});
    // Ended on 2024-12-31, the day before the list begins. The next one ended on 2025-01-01 and is
    // listed.
    const int regen = felvetel({.vege = QDate(2024, 12, 31), .megszunt = true});
    const int tavaly = felvetel({.vege = QDate(2025, 1, 1), .megszunt = true});
    const int nyitott = felvetel({.megszunt = true});
    // Its end lies in 2023 but it is not marked as ended, and it is still listed: the end date is
    // weighed for ended grants only.
    const int fut = felvetel({.vege = QDate(2023, 1, 1)});
    felvetel({.jogcim = sablonJogcim, .forma = 4000});
    const int idegen = ugyfel(QStringLiteral("Nagy Éva"));
    felvetel({.ugyfel = idegen});
    // The statement with the grant's key in front and its parameters by position.
    QString sql = EgyebTamService::EgyebTamSql(d());
    // Each named parameter becomes a question mark, so the values are bound by place: the client,
    // the first day, then the grant to leave out. A change in the statement's order or in the
    // start of its SELECT has to be followed here.
    sql
                            .replace(QStringLiteral("SELECT F.FelvUgyiratszam"), QStringLiteral("SELECT F.FelvetelID, F.FelvUgyiratszam"))
                            .replace(QStringLiteral(":UGYFELID"), QStringLiteral("?"))
                            .replace(QStringLiteral(":TOL"), QStringLiteral("?"))
                            .replace(QStringLiteral(":FELVETELID"), QStringLiteral("?"));
    const QDate tol = EgyebTamService::Tol(QDate(2026, 5, 5));
    // The range begins on the first of January of the year before: from 2026-05-05 that is
    // 2025-01-01.
    EXPECT_EQ(tol, QDate(2025, 1, 1));
    QList<int> latszik;
    QSqlQuery q = runTestSql(conn(), sql, {m_ugyfel, when(tol), aktualis});
    while (q.next())
        latszik << q.value(0).toInt();
    // The order of the statement is not under test. Sorted by key, the grants stand in the order
    // in which they were created, as in the expected list.
    std::sort(latszik.begin(), latszik.end());
    EXPECT_EQ(latszik, (QList<int>{tavaly, nyitott, fut}));
    EXPECT_FALSE(latszik.contains(regen));
}

TEST_P(TamFelvLapokServiceTest, TransferTypesOfALegalPersonAndTheVoucher)
{
    const QSqlDatabase c = conn();
    const int jogi = addJogiSzemely(QStringLiteral("Vízmű Zrt."), m_postai);
    const int nincs = addJogiSzemely(QStringLiteral("Gázmű Kft."));
    EXPECT_EQ(OsszBontasService::JogiSzemelyUtalasTipus(c, jogi).toInt(), m_postai);
    // A legal person without a transfer type and a missing legal person both give null, and the
    // caller then has to find a type elsewhere.
    EXPECT_TRUE(OsszBontasService::JogiSzemelyUtalasTipus(c, nincs).isNull());
    EXPECT_TRUE(OsszBontasService::JogiSzemelyUtalasTipus(c, QVariant()).isNull());
    // Zero means that there is no voucher type. The row inserted next is found by its name, so the
    // answer changes without any setting.
    EXPECT_EQ(OsszBontasService::UtalvanyTipus(c), 0);
    exec(QStringLiteral("INSERT INTO PugyUtalasTipus (PugyUtalasTipus) VALUES ('Utalvány')"));
    const int utalvany = value(QStringLiteral("SELECT MAX(PugyUtalasTipusID) FROM PugyUtalasTipus")).toInt();
    EXPECT_EQ(OsszBontasService::UtalvanyTipus(c), utalvany);
    // The titles of this installation only, active ones by name.
    const int csoport = addCsoport(QStringLiteral("Egyéb"));
    // The titles are added in reverse order, so Alma before Zebra in the result shows the sorting
    // by name.
    addLevonasJogcim(csoport, QStringLiteral("Zebra"));
    addLevonasJogcim(csoport, QStringLiteral("Alma"));
    const int masik = addLevonasJogcim(csoport, QStringLiteral("Másik telepítés"));
    exec(QStringLiteral("UPDATE LevonasJogcim SET DBTipus = 1 WHERE LevonasJogcimID = ?"), {masik});
    QStringList nevek;
    // The statement comes as a list of pieces, joined here with spaces. The title's name is its
    // second column.
    QSqlQuery q = runTestSql(conn(), OsszBontasService::JogcimekSql().join(QLatin1Char(' ')));
    while (q.next())
        nevek << q.value(1).toString();
    EXPECT_EQ(nevek, (QStringList{QStringLiteral("Alma"), QStringLiteral("Zebra")}));
}

// The completion of a split row before its post, without a database.
TEST(OsszBontasKiegeszitesTest, TargetsTransferTypeAndPayee)
{
    using namespace OsszBontasService;
    const QVariant null;
    // A Sor lists the legal person, the client and the transfer type in that order. The numbers
    // show where a result came from: 11 is the grant's type, 90 its payee, 55 the voucher type,
    // and 70 or 80 ten times the legal person. A legal person of 0 counts as none for the type and
    // gives 11.
    struct Eset {
        const char *nev;
        QString jogcim;
        QVariant jogcimJogi;
        Sor sor;
        int utalvany;
        Kiegeszites eredmeny;
        Sor kell;
    } esetek[] = {
        {"the title's legal person on a row paying a client", QStringLiteral("Víz"), 7, {null, 40, 3}, 0,
         Kiegeszites::KetCel, {null, 40, 3}},
        {"the title's legal person and its transfer type", QStringLiteral("Víz"), 7, {null, null, 3}, 0,
         Kiegeszites::Rendben, {7, null, 70}},
        {"the row's own legal person wins", QStringLiteral("Víz"), 7, {8, null, 3}, 0, Kiegeszites::Rendben,
         {8, null, 80}},
        {"a voucher takes the voucher type and the payee", ErzsebetUtalvany, null, {null, null, 3}, 55,
         Kiegeszites::Rendben, {null, 90, 55}},
        {"a voucher without the voucher type takes the grant's", ErzsebetUtalvany, null, {null, 40, 3}, 0,
         Kiegeszites::Rendben, {null, 90, 11}},
        {"a 0 legal person pays by the grant's type", QStringLiteral("Víz"), null, {0, 40, 3}, 0,
         Kiegeszites::Rendben, {0, 40, 11}},
        {"otherwise the chosen type stays", QStringLiteral("Víz"), null, {null, 40, 3}, 0, Kiegeszites::Rendben,
         {null, 40, 3}},
    };
    for (Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        Kornyezet k;
        k.JogcimNev = e.jogcim;
        k.JogcimJogiSzemelyID = e.jogcimJogi;
        k.FelvUtalasTipusID = 11;
        k.PFelvUgyfelID = 90;
        // Makes the legal person's type from its key, 7 giving 70 and 8 giving 80, so no table is
        // needed and the result tells whose type was taken.
        k.JogiUtalas = [](const QVariant &id) { return QVariant(id.toInt() * 10); };
        const int u = e.utalvany;
        k.Utalvany = [u] { return u; };
        // Kiegeszit changes the row it is given, so it works on a copy. For KetCel the expected
        // row equals the original: a refusal leaves it as it was.
        Sor sor = e.sor;
        EXPECT_EQ(Kiegeszit(sor, k), e.eredmeny);
        EXPECT_EQ(sor.CelJogiSzemelyID, e.kell.CelJogiSzemelyID);
        EXPECT_EQ(sor.CelUgyfelID, e.kell.CelUgyfelID);
        EXPECT_EQ(sor.PugyUtalasTipusID, e.kell.PugyUtalasTipusID);
    }
    // The legal person's name is set into the text, and the lines are parted by carriage returns
    // alone, which the comparison includes.
    EXPECT_EQ(KetCelUzenet(QStringLiteral("Vízmű")),
              QStringLiteral("Az adott utalás típusnál már be lett állítva utalás jogi személynek,\r(Vízmű) \rezért nem "
                             "utalható ügyfélnek is egyszerre.\rMegoldást jelent ennél a levonás típusnál ha nem utal "
                             "ügyfélnek,\rvagy egy másik levonás típust választ."));
}

TEST(KornyezetDatumTest, FirstNotBeforeThePaymentSecondNotBeforeTheFirst)
{
    const QDate folyositas(2025, 3, 10);
    const QString elso = QStringLiteral("A Folyósítás dátuma nagyobb mint a Vizsgálat dátuma!");
    const QString masodik = QStringLiteral("A második vizsgálat dátuma kissebb mint az első Vizsgálat dátuma!");
    // The payment's own day passes and the day before it fails. A second study on 2025-03-31 fails
    // against a first on 2025-04-01, and the same day passes. An invalid second date means that
    // there was no second study, and an empty text that there is no fault.
    struct Eset {
        QDate d1, d2;
        QString kell;
    } esetek[] = {
        {folyositas, {}, {}},
        {folyositas.addDays(-1), {}, elso},
        {QDate(2025, 4, 1), QDate(2025, 3, 31), masodik},
        {QDate(2025, 4, 1), QDate(2025, 4, 1), {}},
    };
    for (const Eset &e : esetek)
        EXPECT_EQ(KornyezetService::DatumHiba(e.d1, e.d2, folyositas), e.kell) << e.d1.toString(Qt::ISODate).toStdString();
}

TEST(PenzmozgSzinTest, PaidRedUnpaidNavyHandSetBoldEvenYearsGrey)
{
    // Three signs are read from three arguments: the text colour from the paid state, bold from
    // the number and the background from the year. 2026 is even and gives grey, 2025 below is odd
    // and gives white.
    const auto s = EgyebTamService::PenzmozgSzin(QStringLiteral("F"), 1, QDate(2026, 1, 1));
    EXPECT_EQ(toQColor(s.szoveg), QColor(Qt::red));
    EXPECT_TRUE(s.felkover);
    EXPECT_EQ(toQColor(s.hatter), QColor(0xE4, 0xE4, 0xE4));
    const auto n = EgyebTamService::PenzmozgSzin(QStringLiteral("N"), 0, QDate(2025, 1, 1));
    EXPECT_EQ(toQColor(n.szoveg), QColor(0, 0, 0x80));
    EXPECT_FALSE(n.felkover);
    EXPECT_EQ(toQColor(n.hatter), QColor(Qt::white));
    // The state R is coloured like a paid item, so red is not tied to F alone.
    EXPECT_EQ(toQColor(EgyebTamService::PenzmozgSzin(QStringLiteral("R"), 0, QDate(2025, 1, 1)).szoveg), QColor(Qt::red));
}

// Registers the database suite with its parameters. The plain tests above need no such step and
// run once each.
KALVORA_DB_TEST_SUITE(TamFelvLapokServiceTest);
