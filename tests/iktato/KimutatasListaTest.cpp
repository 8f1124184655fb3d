// The listings' statements over a window's snapshot: the filter settings of a kind and the cases
// and documents they keep, the sum of a case without documents, the captions of the printed
// lists, the ordering kept to the ordering lists, the filled "A" data sheets narrowed by a
// point, and the work log's condition over the registry's views.

#include "registry/model/listings/KimutatasLista.h"

#include "common/model/base/SessionToken.h"
#include "platform/data/Dataset.h"
#include "tests/iktato/IktatoTestDb.h"

#include <functional>

using namespace Kimutatas;

// Writes rows straight into the two snapshot tables, so the listing statements are tested apart
// from the service that fills those tables. The helpers ugy and irat insert, nyit runs a built
// statement, and sorok turns its rows into short strings to compare.
class KimutatasListaTest : public IktatoDbTest {
protected:
    // The key that every row of this window's snapshot carries. M + 1 is the neighbouring key,
    // used below to show that a statement reads its own rows only.
    static constexpr qint64 M = 41 * SessionToken::WindowFactor + 1;

    void SetUp() override
    {
        IktatoDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The snapshot of 2026: five cases, a collective and another window's copy of case 10.
        ugy(1, 9, 'F', str("Építés"), {}, {}, str("124/2"));
        ugy(2, 10, 'F', str("Vízdíj ügy"), 42, {}, QString());
        // This subject and the next one part after "50". A % taken as a wildcard in "50%" would
        // find both, a literal one finds only this case.
        ugy(3, 11, 'F', str("50% kedvezmény"), {}, 9, str("12"));
        // No document is inserted for this case, so it is listed as "12/-". Its "500" would also
        // match "5_0" if the underscore were a wildcard.
        ugy(4, 12, 'F', str("500 forint"), {}, {}, QString());
        ugy(5, 13, 'F', str("Csatorna"), {}, {}, QString());
        // A collective has no main number: IFFoszam is null and its number 1 goes into IFFoGyujto.
        ugy(6, QVariant(), 'G', str("Gyűjtő"), {}, {}, QString(), 1);
        // Same id and number as case 10 under the other key. A statement that left Munkamenet out
        // of a condition or a join would list case 10 more than once.
        ugy(2, 10, 'F', str("Másik ablak"), 42, {}, QString(), QVariant(), M + 1);
        irat(101, 1, 1, QDate(2026, 3, 1), {}, {}, {});
        irat(201, 2, 1, QDate(2026, 3, 2), {}, {}, {});
        // Two kinds of suspension follow. Document 301 has a start without an end and is
        // completed; document 501 has both dates and is not completed. With nothing ticked the
        // list keeps the first and leaves out the second.
        irat(301, 3, 1, QDate(2026, 3, 3), QDate(2026, 3, 4), QDate(2026, 1, 1), {});
        irat(501, 5, 1, QDate(2026, 3, 3), {}, QDate(2026, 1, 1), QDate(2026, 2, 1));
        irat(601, 6, 1, QDate(2026, 3, 3), {}, {}, {});
    }

    void ugy(int id, const QVariant &foszam, char tipus, const QString &targy, const QVariant &ugyfel,
             const QVariant &jogi, const QString &ugykorszam, const QVariant &gyujto = QVariant(), qint64 m = M)
    {
        // Nulls are bound as typed variants, int or QString, because an untyped null tells the
        // driver nothing about the parameter's type. An argument given as {} arrives as an invalid
        // QVariant and takes the same path.
        runTestSql(
            conn,
            str("INSERT INTO IkTfoszamkimutatas (Munkamenet, IktFoszamID, IFFoszam, FoszamTipus, IFEv, "
                "IFFoGyujto, IFIktatoKonyvID, IFTargy, IFUgyfelID, IFJogiSzemelyID, ugykorszam, IFSzervEgysegID) "
                "VALUES (?, ?, ?, ?, 2026, ?, ?, ?, ?, ?, ?, ?)"),
            {m, id, foszam.isNull() ? QVariant(QMetaType::fromType<int>()) : foszam, QString(QLatin1Char(tipus)),
             gyujto.isNull() ? QVariant(QMetaType::fromType<int>()) : gyujto, konyv, targy,
             ugyfel.isNull() ? QVariant(QMetaType::fromType<int>()) : ugyfel,
             jogi.isNull() ? QVariant(QMetaType::fromType<int>()) : jogi,
             ugykorszam.isNull() ? QVariant(QMetaType::fromType<QString>()) : ugykorszam, szerv});
    }

    void irat(int id, int foszamID, int alszam, const QDate &hatarido, const QDate &elintezve, const QDate &tol,
              const QDate &ig)
    {
        // A date given as {} is an invalid QDate; it is turned into a null that still has the date
        // type.
        const auto datum = [](const QDate &d) {
            return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
        };
        runTestSql(
            conn,
            str("INSERT INTO IkTAlszamkimutatas (Munkamenet, IktAlszamID, AlszamIktFoszamID, IAAlszam, "
                "Hatarido, IAElintezve, felfuggesztesidotol, felfuggesztesidoig) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {M, id, foszamID, alszam, datum(hatarido), datum(elintezve), datum(tol), datum(ig)});
    }

    void nyit(Dataset &ds, const KotottSql &k)
    {
        // The statement is set before its values, and both before open, since the rows depend on
        // them.
        ds.setConnectionName(conn.connectionName());
        ds.setSql(k.sql);
        for (const auto &[nev, ertek] : k.ertekek)
            ds.setParam(nev, ertek);
        ds.open();
    }

    // "case/document" per row, "case/-" for a case without documents.
    QStringList sorok(int fajta, const Szurok &sz)
    {
        Dataset ds;
        nyit(ds, BuildListQuery(d(), fajta, M, 2026, int(konyv), str("Általános"), sz).lista);
        QStringList l;
        for (ds.first(); !ds.eof(); ds.next()) {
            // Kind 3 lists collectives, whose number stands in IFFoGyujto, so the collective above
            // reads "1/1".
            const QString foszam = ds.fieldByName(fajta == 3 ? str("IFFoGyujto") : str("IFFoszam"))->asString();
            const Field *a = ds.fieldByName(str("IAAlszam"));
            l << foszam + QLatin1Char('/') + (a->isNull() ? str("-") : a->asString());
        }
        return l;
    }
};

TEST_P(KimutatasListaTest, FilterSettingsKeepTheirRows)
{
    // The settings are taken by value, so each case starts from an untouched alap and differs from
    // it only in what its lambda sets.
    const auto ket = [](Szurok sz, auto &&allit) {
        allit(sz);
        return sz;
    };
    struct Eset {
        const char *nev;
        int fajta;
        Szurok sz;
        QStringList sorok;
    };
    const Szurok alap;
    const Eset esetek[] = {
        {"nothing ticked: suspensions that ended stay out",
         0,
         alap,
         {str("9/1"), str("10/1"), str("11/1"), str("12/-")}},
        {"suspended cases asked for",
         0,
         ket(alap, [](Szurok &s) { s.felfuggesztett = true; }),
         {str("9/1"), str("10/1"), str("11/1"), str("12/-"), str("13/1")}},
        {"range 10-12",
         0,
         ket(alap,
             [](Szurok &s) {
                 // The limits are text and both ends belong to the range: "10" to "12" keeps 10,
                 // 11 and 12 and drops 9.
                 s.foszam = true;
                 s.foszamTol = str("10");
                 s.foszamIg = str("12");
             }),
         {str("10/1"), str("11/1"), str("12/-")}},
        {"a range not shown adds nothing",
         1,
         ket(alap,
             [](Szurok &s) {
                 // The range asks for case 10 alone, yet all four cases are expected: for kind 1
                 // these settings do not reach the condition.
                 s.foszam = true;
                 s.foszamTol = str("10");
                 s.foszamIg = str("10");
             }),
         {str("9/1"), str("10/1"), str("11/1"), str("12/-")}},
        {"deadline before 2026-03-02 takes the day",
         0,
         ket(alap,
             [](Szurok &s) {
                 // Mode 0 includes the given day. With 2 March the deadlines of 1 and 2 March
                 // stay, that of 3 March goes, and case 12 drops out because it has no deadline to
                 // compare.
                 s.hatarido = {true, QDate(2026, 3, 2), 0};
             }),
         {str("9/1"), str("10/1")}},
        {"deadline on the day",
         0,
         ket(alap,
             [](Szurok &s) {
                 // Mode 1 is the day itself, so only document 201 fits.
                 s.hatarido = {true, QDate(2026, 3, 2), 1};
             }),
         {str("10/1")}},
        {"deadline after takes the day",
         0,
         ket(alap,
             [](Szurok &s) {
                 // Mode 2 includes the day as well: 2 and 3 March stay. Case 13 also has 3 March
                 // but is kept out by its suspension.
                 s.hatarido = {true, QDate(2026, 3, 2), 2};
             }),
         {str("10/1"), str("11/1")}},
        {"not completed", 0, ket(alap, [](Szurok &s) { s.elintezes = true; }), {str("9/1"), str("10/1"), str("12/-")}},
        {"completed on the day",
         0,
         ket(alap,
             [](Szurok &s) {
                 // The tick alone, in the case above, asks for documents not completed. With a
                 // mode it asks for a date, and the numbers are one higher than for deadlines: 2
                 // is the day itself and 3 is after it.
                 s.elintezes = true;
                 s.elintezesMod = 2;
                 s.elintezesDatum = QDate(2026, 3, 4);
             }),
         {str("11/1")}},
        {"client 42",
         0,
         ket(alap,
             [](Szurok &s) {
                 s.ugyfel = {true, 42};
             }),
         {str("10/1")}},
        {"legal person 9",
         0,
         ket(alap,
             [](Szurok &s) {
                 // The sign of the id chooses the column: 42 is sought among the clients, -9 as
                 // legal person 9 in IFJogiSzemelyID.
                 s.ugyfel = {true, -9};
             }),
         {str("11/1")}},
        {"a ticked client box with no client adds nothing",
         0,
         ket(alap,
             [](Szurok &s) {
                 // The null id must leave the condition out; comparing a column with null would
                 // match no row and empty the list.
                 s.ugyfel = {true, {}};
             }),
         {str("9/1"), str("10/1"), str("11/1"), str("12/-")}},
        {"subject víz finds Vízdíj ügy", 0, ket(alap, [](Szurok &s) { s.targy = str("víz"); }), {str("10/1")}},
        {"a typed % matches literally", 0, ket(alap, [](Szurok &s) { s.targy = str("50%"); }), {str("11/1")}},
        {"a typed _ matches literally", 0, ket(alap, [](Szurok &s) { s.targy = str("5_0"); }), QStringList()},
        {"guardianship drops item codes holding 124",
         0,
         ket(alap, [](Szurok &s) { s.gyam = true; }),
         {str("10/1"), str("11/1"), str("12/-")}},
        {"the unit", 0,
         ket(alap,
             [](Szurok &s) {
                 // No case belongs to this unit, so the empty list shows that the condition was
                 // applied.
                 s.szervC = {true, 999999};
             }),
         QStringList()},
        {"collectives", 3, alap, {str("1/1")}},
        {"ordering descending",
         0,
         ket(alap,
             [](Szurok &s) {
                 // The setting's spelling differs from the column's in case and is still
                 // recognised. The expected 12, 11, 10, 9 is numeric order; sorted as text, 9
                 // would come first.
                 s.rendezes = {str("IFFoSzam")};
                 s.novekvo = false;
             }),
         {str("12/-"), str("11/1"), str("10/1"), str("9/1")}},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // The rows are compared unsorted, so the order that the statement gives is tested too,
        // such as 9 before 10 when no ordering is chosen.
        EXPECT_EQ(sorok(e.fajta, e.sz), e.sorok);
    }
}

TEST_P(KimutatasListaTest, ACaseWithoutDocumentsCountsAsOneCaseAndNoDocument)
{
    Szurok sz;
    sz.foszam = true;
    sz.foszamTol = str("11");
    sz.foszamIg = str("12");
    EXPECT_EQ(sorok(0, sz), (QStringList{str("11/1"), str("12/-")}));
    Dataset ds;
    // The list and the sum are two statements of the same result, under the same settings. The
    // joined rows are 11/1 and 12/-, so counting rows would give two documents; only a row with a
    // document may count, which gives 1.
    nyit(ds, BuildListQuery(d(), 0, M, 2026, int(konyv), QString(), sz).osszeg);
    EXPECT_EQ(ds.fieldByName(str("foszamdarab"))->asInteger(), 2);
    EXPECT_EQ(ds.fieldByName(str("alszamdarab"))->asInteger(), 1);

    // The labels of the list; ids hidden.
    Dataset lista;
    nyit(lista, BuildListQuery(d(), 0, M, 2026, int(konyv), QString(), sz).lista);
    MezoFeliratok(lista);
    EXPECT_EQ(lista.fieldByName(str("IFFoszam"))->displayLabel(), str("Főszám"));
    EXPECT_EQ(lista.fieldByName(str("NevTesCim"))->displayLabel(), str("Ügyfél  neve és címe"));
    EXPECT_EQ(lista.fieldByName(str("AlszamElintNapszam"))->displayLabel(), str("Elintáézési idő napokban"));
    EXPECT_EQ(lista.fieldByName(str("ElintNapSzam"))->displayLabel(), str("Elintézési idő napokban"));
    // The tag carries the mark: -1 for an id column, while an ordinary column such as IATargy
    // keeps 0.
    EXPECT_EQ(lista.fieldByName(str("IktFoszamID"))->tag(), -1);
    EXPECT_EQ(lista.fieldByName(str("IktAlszamID"))->tag(), -1);
    EXPECT_EQ(lista.fieldByName(str("IATargy"))->tag(), 0);
}

TEST_P(KimutatasListaTest, TitlesAndCaptionsByKind)
{
    struct Eset {
        int fajta;
        // Each case changes a fresh Szurok in the loop below, so no setting carries over from one
        // case to the next.
        std::function<void(Szurok &)> allit;
        Feliratok f;
    };
    const Eset esetek[] = {
        {0,
         [](Szurok &s) {
             s.foszam = true;
             s.foszamTol = str("10");
             s.foszamIg = str("12");
             s.alszam = true;
             // With only the lower end given, the caption puts a word in place of the other: "2 -
             // utolsóig". A range that is not ticked leaves nothing after the colon.
             s.alszamTol = str("2");
             s.hatarido = {true, QDate(2026, 3, 2), 0};
         },
         {str("Általános főszámos kimutatása a 2026 évre"), str("Főszámok: 10 - 12"), str("Alszámok: 2 - utolsóig"),
          str("Határidő: 2026-03-02 előtt")}},
        {0,
         [](Szurok &s) { s.elintezes = true; },
         {str("Általános főszámos kimutatása a 2026 évre"), str("Főszámok: "), str("Alszámok: "),
          str("Elintezési idő: Nincs elintézve")}},
        {0,
         [](Szurok &s) {
             s.elintezes = true;
             // Mode 3 is worded "után"; the tick without a mode gives "Nincs elintézve" instead of
             // a date.
             s.elintezesMod = 3;
             s.elintezesDatum = QDate(2026, 1, 31);
         },
         {str("Általános főszámos kimutatása a 2026 évre"), str("Főszámok: "), str("Alszámok: "),
          str("Elintezési idő: 2026-01-31 után")}},
        {3,
         [](Szurok &s) { s.foszam = true; },
         {str("Általános gyűjtőszámos iktatása a 2026 évre"), str("Gyűjtőszámok: elsőtől - utolsóig"),
          str("Alszámok: "), QString()}},
        {6,
         [](Szurok &) {},
         {str("Általános gyűjtőszámos iktatása a 2026 évre"), str("Gyűjtőszámok: "), str("Alszámok: "), QString()}},
        {7,
         [](Szurok &s) {
             s.beerkezes = {true, QDate(2026, 3, 5), 1};
         },
         {str("Általános főszámos iktatása a 2026 évre"), str("Főszámok: "), str("Alszámok: "),
          str("Iratkeltének ideje: 2026-03-05 napon")}},
        {7,
         [](Szurok &s) {
             // There is one date caption for both settings, and the filing date's text replaces
             // that of the receipt. The captions are compared exactly, and this one has no space
             // after the colon.
             s.beerkezes = {true, QDate(2026, 3, 5), 1};
             s.iktatas = {true, QDate(2026, 3, 6), 2};
         },
         {str("Általános főszámos iktatása a 2026 évre"), str("Főszámok: "), str("Alszámok: "),
          str("Irat iktatásának ideje:2026-03-06 után")}},
    };
    for (const Eset &e : esetek) {
        Szurok sz;
        e.allit(sz);
        const Feliratok f = BuildListQuery(d(), e.fajta, M, 2026, int(konyv), str("Általános"), sz).feliratok;
        SCOPED_TRACE(e.fajta);
        EXPECT_EQ(f.cim, e.f.cim);
        EXPECT_EQ(f.foszamTartomany, e.f.foszamTartomany);
        EXPECT_EQ(f.alszamTartomany, e.f.alszamTartomany);
        EXPECT_EQ(f.datumSzuro, e.f.datumSzuro);
    }
}

TEST(KimutatasRendezes, OnlyColumnsOfTheOrderingListsInTheirOrder)
{
    const QStringList ketto{QStringLiteral("DolgozoNev"), QStringLiteral("IFFoSzam")};
    EXPECT_EQ(Rendezes(0, ketto, true), QStringLiteral(" ORDER BY F.DolgozoNev ASC , F.IFFoszam ASC "));
    // The same two names lead to other columns here: in kind 3 DolgozoNev is the document's
    // officer and IFFoSzam the collective's number.
    EXPECT_EQ(Rendezes(3, ketto, false), QStringLiteral(" ORDER BY A.AlszamDolgozoNev DESC , F.IFFoGyujto DESC "));
    // A name only selects an entry of the kind's list, and the column text comes from that entry.
    // The first name equals no entry and is dropped whole, while IAAlSzam is found.
    EXPECT_EQ(Rendezes(0, {QStringLiteral("IFFoszam; DELETE FROM IktFoszam"), QStringLiteral("IAAlSzam")}, true),
              QStringLiteral(" ORDER BY A.IAAlszam ASC "));
    // This column belongs to the list of kind 14, not to that of kind 0. When no column remains
    // the whole clause is empty, since a bare ORDER BY would not be valid SQL.
    EXPECT_EQ(Rendezes(0, {QStringLiteral("iktagazatok.AGAgazat")}, true), QString());
    EXPECT_EQ(Rendezes(14, {QStringLiteral("iktagazatok.AGAgazat"), QStringLiteral("IFFoSzam")}, true),
              QStringLiteral(" ORDER BY iktagazatok.AGAgazat ASC , IktFoszam.IFFoszam ASC "));
    EXPECT_EQ(Rendezes(0, {}, true), QString());
}

TEST_P(KimutatasListaTest, TheFilledSheetsOfAChosenPointHaveOneOfTheSevenFieldsFilled)
{
    runTestSql(conn, str("INSERT INTO IktHatarozatHozoSzerv (Kod, MEGNEVEZES) VALUES ('5', 'Jegyző')"));
    // The row's ID is kept, not its code: documents refer to the ID, and the filter below is given
    // the same value.
    const qint64 ot = one(str("SELECT MAX(ID) FROM IktHatarozatHozoSzerv")).toLongLong();
    runTestSql(conn, str("INSERT INTO IktHatarozatHozoSzerv (Kod, MEGNEVEZES) VALUES ('8', 'Polgármester')"));
    const qint64 nyolc = one(str("SELECT MAX(ID) FROM IktHatarozatHozoSzerv")).toLongLong();
    runTestSql(conn, str("INSERT INTO IktEljarasJellege (Kod, MEGNEVEZES) VALUES ('E', 'Első fokú')"));
    const qint64 elso = one(str("SELECT MAX(ID) FROM IktEljarasJellege")).toLongLong();
    // Four sheets: point 3 code 5, code 8, code 5 on an inactive document, and one with only the
    // kind of case (not one of the seven) filled.
    const struct {
        int foszam;
        QVariant hozo;
        int aktiv;
    } lapok[] = {{21, ot, 1}, {22, nyolc, 1}, {23, ot, 0}, {24, QVariant(QMetaType::fromType<qint64>()), 1}};
    for (const auto &l : lapok) {
        // All four cases get the same kind of procedure, so only IAHatHozoSzerv and Aktiv can make
        // a difference between the sheets.
        const qint64 f = beszur(str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, "
                                    "IFTargy, IFEljarasJellege) VALUES (?, 2026, ?, ?, ?, 'Ügy', ?)"),
                                str("IktFoszamID"), {l.foszam, konyv, sav1, szerv, elso});
        // The document's key is set by hand as the highest plus one; on an empty table COALESCE
        // turns the null into 0 and the first key is 1.
        const qint64 a = one(str("SELECT COALESCE(MAX(IktAlszamID), 0) + 1 FROM IktAlszam")).toLongLong();
        runTestSql(
            conn,
            str("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo, Aktiv, "
                "IAHatHozoSzerv) VALUES (?, ?, 1, 'Döntés', ?, ?, ?, ?)"),
            {a, f, irany, elintIdo, l.aktiv, l.hozo});
        runTestSql(conn, str("INSERT INTO IktAdatlap (IktAlszamID, ALTipus) VALUES (?, 'A')"), {a});
    }
    const auto foszamok = [&](const Szurok &sz) {
        Dataset ds;
        KotottSql k = BuildAdatlapListQuery(d(), sz);
        // The statement has parameters for the year and the book, whose values are added here to
        // those of the settings before nyit binds them.
        k.ertekek << qMakePair(str("IFEv"), QVariant(2026)) << qMakePair(str("IFIktatoKonyvID"), QVariant(konyv));
        nyit(ds, k);
        QStringList l;
        for (ds.first(); !ds.eof(); ds.next())
            l << ds.fieldByName(str("IFFoszam"))->asString();
        return l;
    };
    Szurok sz;
    sz.rendezes = {str("IFFoSzam")};
    // The list must have its size before the entries are set by index. The index is not the
    // point's number: entry 1 is point 3, and entry 0 is the kind of procedure.
    sz.pontok.resize(9);
    // 23 is missing because its document is inactive, 24 because none of the seven fields is
    // filled.
    EXPECT_EQ(foszamok(sz), (QStringList{str("21"), str("22")}));
    // Point 3 with code 5.
    sz.pontok[1] = {true, ot};
    EXPECT_EQ(foszamok(sz), (QStringList{str("21")}));
    // A ticked point with no code adds nothing.
    sz.pontok[1] = {true, {}};
    EXPECT_EQ(foszamok(sz), (QStringList{str("21"), str("22")}));
    // All the sheets share this value, so the point narrows nothing; 21 and 22 both stay and only
    // their order turns round.
    sz.pontok[0] = {true, elso};
    sz.novekvo = false;
    EXPECT_EQ(foszamok(sz), (QStringList{str("22"), str("21")}));
}

TEST_P(KimutatasListaTest, TheWorkLogConditionReadsTheViews)
{
    Szurok sz;
    sz.eloado = {true, 7};
    sz.beerkezes = {true, QDate(2026, 3, 1), 2};
    sz.felfuggesztett = true;
    sz.rendezes = {str("IABeerkezesideje"), str("DolgozoNev")};
    const MunkanaploFeltetel m = Munkanaplo(d(), 2026, int(konyv), sz);
    // The year and the book always open the condition as the first two parameters, and the
    // conditions of the settings come after them.
    EXPECT_TRUE(m.where.startsWith(str("IktFoszamView.IFEv = :K1 AND IktFoszamView.IFIktatoKonyvID = :K2")))
        << m.where.toStdString();
    EXPECT_TRUE(m.where.contains(str("IktAlszamView.IABeerkezesideje"))) << m.where.toStdString();
    EXPECT_TRUE(m.where.contains(str("IktFoszamView.IFEloado = "))) << m.where.toStdString();
    // The log reads the registry's views, so the name of a snapshot table must not occur in any
    // spelling.
    EXPECT_FALSE(m.where.contains(str("Kimutatas"), Qt::CaseInsensitive));
    // Unlike the result of Rendezes, this text comes without the words ORDER BY. The officer's
    // name is ordered through a subquery.
    EXPECT_TRUE(m.rendezes.startsWith(str("IktAlszamView.IABeerkezesideje ASC , (SELECT DolgozoNev")))
        << m.rendezes.toStdString();
    // The statement runs over the views with its values.
    Dataset ds;
    ds.setConnectionName(conn.connectionName());
    ds.setSql(str("SELECT COUNT(*) AS db FROM IktFoszamView JOIN IktAlszamView ON IktFoszamView.IktFoszamID = "
                  "IktAlszamView.IktFoszamID WHERE ")
              + m.where);
    for (const auto &[nev, ertek] : m.ertekek)
        ds.setParam(nev, ertek);
    ds.open();
    // This test inserts no case into the registry's tables, so the count is 0; what matters is
    // that the engine accepts the condition with all its values.
    EXPECT_EQ(ds.fieldByName(str("db"))->asInteger(), 0);
    EXPECT_EQ(MunkanaploEloado(sz), 7);
    // Without the tick the id 7 is still in the setting, but it no longer counts and the result is
    // 0.
    sz.eloado.be = false;
    EXPECT_EQ(MunkanaploEloado(sz), 0);
}

TEST_P(KimutatasListaTest, TheKindsOwnStatementsRun)
{
    for (const int fajta : {5, 8, 9, 10, 12, 13, 15}) {
        SCOPED_TRACE(fajta);
        Dataset ds;
        // These kinds may have no rows for this data, so the test asks only that each statement
        // opens without an exception.
        EXPECT_NO_THROW(nyit(ds, SajatLekerdezes(d(), fajta, M, 2026, int(konyv))));
    }
    Dataset ds;
    nyit(ds, SajatLekerdezes(d(), 8, M, 2026, int(konyv)));
    // A fatal check, because the sums below can be read only from an existing row.
    ASSERT_FALSE(ds.eof());
    // The cases are 9 to 13 of key M. The collective and the copy under M + 1 are not counted, nor
    // is the collective's document 601, which leaves 101, 201, 301 and 501. The suspended case 13
    // does count here, unlike in the default list.
    EXPECT_EQ(ds.fieldByName(str("foszamdarab"))->asInteger(), 5);
    EXPECT_EQ(ds.fieldByName(str("alszamdarab"))->asInteger(), 4);
}

KALVORA_DB_TEST_SUITE(KimutatasListaTest);
