/*
 * Runs group registration end to end on a test database: a client list is loaded into an import
 * table, its rows are paired with persons and case types, rows are chosen, and the run then
 * creates cases or documents from them. The import service, the wizard's persons table and the run
 * service share one connection and meet in its tables, so loading, pairing, choosing and running
 * must come in that order. Choosing an import row also chooses its person, and both lists keep
 * their own running numbers. A run reports through a display object, which lets the tests read its
 * lines or break it off midway. For a DBF source the case numbers go back into the file as well,
 * so the import has to stay open until the run is over.
 */
#include "common/model/base/ProgramIdentity.h"
#include "platform/data/Dataset.h"
#include "platform/data/SqlRows.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/registration/CsoportosImport.h"
#include "platform/files/DbfTable.h"
#include "platform/files/XlsxWriter.h"
#include "registry/model/registration/CsoportosFuttatasService.h"
#include "registry/model/registration/CsoportosImportService.h"
#include "IktatasTestSupport.h"
#include "tests/support/TestDbf.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// The run's page: its lines.
struct Kijelzo : CsoportosFuttatasKijelzo {
    void sor(const QString &s) override { sorok << s; }
    void futas(int p, int m) override { futasok << std::pair{p, m}; }
    QStringList sorok;
    QList<std::pair<int, int>> futasok;
};

// The persons, tax kinds and templates are picked so that each matching rule has a row that would
// go wrong if the rule were loosened. Number 250 is the last one used in the band, so the first
// new case of a test gets 251.
class CsoportosIktatasTest : public IktatasDbTest {
protected:
    void SetUp() override
    {
        IktatasDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        runTestSql(conn, str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES ('Kovács Anna')"));
        anna = lastId(str("SzeUgyfel"), str("UgyfelID"));
        // Ákos carries the taxpayer id that record 4 of the DBF holds under Anna's name, which
        // sets the two matching rules against each other.
        runTestSql(conn, str("INSERT INTO SzeUgyfel (UgyfelNev, RevexaAdozoazon) VALUES ('Kovács Ákos', 'A00004')"));
        akos = lastId(str("SzeUgyfel"), str("UgyfelID"));
        runTestSql(conn, str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES ('Kovbcs Béla')"));
        bela = lastId(str("SzeUgyfel"), str("UgyfelID"));
        // A legal person shares the kozosID range with the clients by sign: JogiSzemelyID 61
        // appears as -61 in the persons table and in the run's lists.
        runTestSql(conn, str("INSERT INTO JogiSzemely (JogiSzemelyID, Nev) VALUES (61, 'Városi Kft.')"));
        runTestSql(conn, str("INSERT INTO Iktadonem (AN_KOD, ADONEV) VALUES ('EH', 'Építményadó')"));
        const int eh = lastId(str("Iktadonem"), str("AdonemID"));
        runTestSql(conn, str("INSERT INTO Iktadonem (AN_KOD, ADONEV) VALUES ('GK', 'Gépjárműadó')"));
        runTestSql(conn, str("INSERT INTO IktUgyTipus (Megnevezes) VALUES ('Általános')"));
        sablonTipus = lastId(str("IktUgyTipus"), str("ID"));
        // RevexaID ties this case type to the tax kind EH. GK is left without such a link, to test
        // what a row gets when no case type belongs to its tax kind.
        runTestSql(conn, str("INSERT INTO IktUgyTipus (Megnevezes, RevexaID) VALUES ('Építményadó ügy', ?)"), {eh});
        ehTipus = lastId(str("IktUgyTipus"), str("ID"));
        // The marks in angle brackets are filled in per person and import row, so "<Ugyfel>
        // adóügye <Adotargy>" becomes "Kovács Ákos adóügye Hrsz 103" for record 4.
        runTestSql(conn,
                   str("INSERT INTO IktSablonFoszam (IktSablonFoszamNev, IFTargy, IFUgyTipus, IFIrattariJel) "
                       "VALUES ('Adó', '<Ugyfel> adóügye <Adotargy>', ?, ?)"),
                   {sablonTipus, tetel});
        foszamSablon = lastId(str("IktSablonFoszam"), str("IktSablonFoszamID"));
        runTestSql(conn,
                   str("INSERT INTO IktSablonAlszam (IktSablonAlszamNev, IATargy, IAElintIdo) "
                       "VALUES ('Értesítő', 'Értesítés: <Ugyfel>', ?)"),
                   {elint});
        alszamSablon = lastId(str("IktSablonAlszam"), str("IktSablonAlszamID"));
        // The wizard's persons table.
        runTestSql(conn, str("CREATE TEMP TABLE CsopUgyfelek (KozosID INTEGER, sorszam INTEGER DEFAULT 0, "
                             "kijelol INTEGER DEFAULT 0)"));
        // The list is filled from the view once, so the persons above have to be inserted first;
        // one added later by a test is not in this table and cannot be chosen through it.
        runTestSql(conn, str("INSERT INTO CsopUgyfelek (KozosID) SELECT kozosID FROM IktCimView"));
        imp = std::make_unique<CsoportosImportService>(conn, -1000, programIdentity().ProgramType);
        // The import table has to exist before a test loads or reads it. The page test drops it
        // again, because the page works with a service of its own.
        imp->letrehoz();
    }
    void TearDown() override
    {
        // The service works on the base fixture's connection, so it goes first, while that
        // connection is still open.
        imp.reset();
        IktatasDbTest::TearDown();
    }

    // Eight records, the third deleted; record 4 named like Anna with Ákos's taxpayer id,
    // record 7 Kiss Anna's.
    QList<testdbf::Rekord> rekordok() const
    {
        QList<testdbf::Rekord> r;
        const QStringList nevek{str("Őri Ödön"), str("Szűcs Írisz"), str("Törölt Tímea"), str("Kovács Anna"),
                                str("Kov%"),     str("Kov_cs Béla"), str("Kiss Anna"),    str("Tóth Ubul")};
        for (int i = 0; i < nevek.size(); ++i) {
            testdbf::Rekord x;
            // Indexes run from 0 and record numbers from 1, so i == 3 is record 4. Its neighbours
            // get B00001, B00002 and so on, ids that no person in the database has.
            x.adozoazon = i == 3 ? str("A00004") : str("B%1").arg(i + 1, 5, 10, QLatin1Char('0'));
            x.nev = nevek.at(i);
            x.irsz = str("7400");
            x.utca = str("Fő utca %1.").arg(i + 1);
            x.ugytipus = i == 6 ? str("GK") : str("EH");
            x.adotargy = str("Hrsz %1").arg(100 + i);
            // The value is the index, one less than the record number: record 8 holds 7. This
            // tells a number read from the right record from one that is off by a row.
            x.hatszam = i;
            x.torolt = i == 2;
            r << x;
        }
        return r;
    }
    QString dbfFajl(uchar nyelv = 0x64)
    {
        // The language byte is part of the file name, so a test that imports both code pages does
        // not overwrite a file that may still be open for writing back.
        const QString path = dir.filePath(str("revexa%1.dbf").arg(nyelv));
        EXPECT_TRUE(testdbf::ir(path, testdbf::tabla(rekordok(), nyelv)));
        return path;
    }
    QString csv(const QStringList &sorok)
    {
        const QString path = dir.filePath(str("lista.csv"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The text starts with the UTF-8 byte order mark and the last line has no break, so both
        // are covered by each CSV import. The file is closed when f goes out of scope, before the
        // caller sees the path.
        f.write("\xEF\xBB\xBF" + sorok.join(str("\r\n")).toUtf8());
        return path;
    }

    QList<QVariantList> importSorok(const QString &oszlopok)
    {
        // Column names are pasted into the statement, since they cannot be bound as parameters.
        // Sorting by ID gives the order of the source rows.
        return runRows(conn, str("SELECT %1 FROM %2 ORDER BY ID").arg(oszlopok, CsoportosImportService::tabla()));
    }
    QList<qint64> ids()
    {
        QList<qint64> out;
        for (const QVariantList &s : importSorok(str("ID")))
            out << s.at(0).toLongLong();
        return out;
    }
    QVariant importErtek(qint64 id, const QString &oszlop)
    {
        return one(str("SELECT %1 FROM %2 WHERE ID = ?").arg(oszlop, CsoportosImportService::tabla()), {id});
    }
    std::pair<int, int> ugyfelAllapot(qint64 kozos)
    {
        const QList<QVariantList> s
            = runRows(conn, str("SELECT kijelol, sorszam FROM CsopUgyfelek WHERE KozosID = ?"), {kozos});
        // A person missing from the table gives {-1, -1}, which cannot be confused with {0, 0},
        // the state of one that is listed but not chosen.
        return s.isEmpty() ? std::pair{-1, -1} : std::pair{s.first().at(0).toInt(), s.first().at(1).toInt()};
    }

    // Leaves the persons, the cases and the import rows empty; a test adds what its mode needs.
    // The fixed date keeps the results independent of the day the tests run.
    CsoportosFuttatas futtatas(int mod)
    {
        CsoportosFuttatas f;
        f.mod = mod;
        f.ev = 2026;
        f.iktatoKonyvID = konyv;
        f.savID = sav;
        f.iktatasDatuma = QDate(2026, 2, 20);
        f.foszamSablon = foszamSablon;
        f.alszamSablon = alszamSablon;
        return f;
    }
    // A new service object is made for each call, so a run that continues an earlier one must find
    // its progress outside the members of the object.
    CsoportosFuttatasService futas() const
    {
        return CsoportosFuttatasService(conn, -1000, programIdentity().ProgramType);
    }
    // Counts the cases whose IFFoGyujto is null; rows that have a value there are left out.
    int ugyek() { return one(str("SELECT COUNT(*) FROM IktFoszam WHERE IFFoGyujto IS NULL")).toInt(); }
    QList<QVariantList> iratok(const QString &oszlopok)
    {
        // Ascending ids give the order of insertion, which the tests rely on when they check how a
        // run nests persons and cases.
        return runRows(conn, str("SELECT %1 FROM IktAlszam ORDER BY IktAlszamID").arg(oszlopok));
    }

    QTemporaryDir dir;
    std::unique_ptr<CsoportosImportService> imp;
    // A client's kozosID equals its UgyfelID, so these ids serve both for the persons table and
    // for IFUgyfelID.
    int anna = 0, akos = 0, bela = 0;
    int sablonTipus = 0, ehTipus = 0, foszamSablon = 0, alszamSablon = 0;
};

TEST_P(CsoportosIktatasTest, DbfImportNumbersByRecordInBothCodePages)
{
    // The same records are written in both encodings and must read back alike; the letters "ű" and
    // "Ő" would come out wrong if the language byte were ignored.
    for (const uchar nyelv : {uchar(0x64), uchar(0xC8)}) {
        SCOPED_TRACE(int(nyelv));
        const auto e = imp->betolt(CsoportosImportService::Fajta::Dbf, dbfFajl(nyelv));
        ASSERT_TRUE(e.ok) << e.uzenet.toStdString();
        EXPECT_EQ(e.sorok, 7);
        // The deleted record 3 leaves a gap instead of moving the later rows up. Writing back
        // depends on this, as the ID is what leads from a row to its record in the file.
        EXPECT_EQ(ids(), (QList<qint64>{1, 2, 4, 5, 6, 7, 8}));
        EXPECT_EQ(importErtek(2, str("Nev")).toString(), str("Szűcs Írisz"));
        EXPECT_EQ(importErtek(1, str("Nev")).toString(), str("Őri Ödön"));
        EXPECT_EQ(importErtek(8, str("Utca")).toString(), str("Fő utca 8."));
        EXPECT_EQ(importErtek(8, str("Hatszam")).toInt(), 7);
        // Only a DBF source can take the numbers back, so its import offers a target here, while
        // the CSV import below gives null.
        EXPECT_NE(imp->visszairas(), nullptr);
    }
    // A second import of another kind numbers from 1 again and writes nothing back.
    const auto e = imp->betolt(CsoportosImportService::Fajta::Csv,
                               csv({str("NEV;ADOTARGY"), str("Kiss Anna;Hrsz 1"), str("Tóth Ubul;Hrsz 2")}));
    ASSERT_TRUE(e.ok) << e.uzenet.toStdString();
    EXPECT_EQ(ids(), (QList<qint64>{1, 2}));
    EXPECT_EQ(importErtek(2, str("Adotargy")).toString(), str("Hrsz 2"));
    EXPECT_EQ(imp->visszairas(), nullptr);
}

TEST_P(CsoportosIktatasTest, MatchingByTaxIdThenNameLiterallyAndTaxKindExactly)
{
    ASSERT_TRUE(imp->betolt(CsoportosImportService::Fajta::Dbf, dbfFajl()).ok);
    imp->parosit(1, sablonTipus);
    // Name Kovács Anna, taxpayer id Ákos's: Ákos.
    EXPECT_EQ(imp->kozosID(4), akos);
    // The id B00007 belongs to nobody, so the name decides, and it finds the Kiss Anna of the base
    // fixture.
    EXPECT_EQ(imp->kozosID(7), ugyfel);
    // "%" and "_" are letters: "Kov%" and "Kov_cs Béla" match nobody ("Kovbcs Béla" is there).
    EXPECT_EQ(imp->kozosID(5), 0);
    EXPECT_EQ(imp->kozosID(6), 0);
    // Őri Ödön is not among the persons; 0 stands for an unmatched row.
    EXPECT_EQ(imp->kozosID(1), 0);
    // The row's tax kind EH leads through RevexaID to the linked case type, which wins over the
    // template's type passed to parosit.
    EXPECT_EQ(importErtek(4, str("UgytipusID")).toInt(), ehTipus);
    // A tax kind without a linked case type: the template's in mode 1, 0 in mode 2.
    EXPECT_EQ(importErtek(7, str("UgytipusID")).toInt(), sablonTipus);
    // The file is loaded again so that mode 2 pairs fresh rows and cannot show values left by mode
    // 1.
    ASSERT_TRUE(imp->betolt(CsoportosImportService::Fajta::Dbf, dbfFajl()).ok);
    imp->parosit(2, sablonTipus);
    EXPECT_EQ(importErtek(7, str("UgytipusID")).toInt(), 0);
    EXPECT_EQ(importErtek(4, str("UgytipusID")).toInt(), ehTipus);
}

TEST_P(CsoportosIktatasTest, ChoosingRowsChoosesTheirClients)
{
    ASSERT_TRUE(imp->betolt(CsoportosImportService::Fajta::Dbf, dbfFajl()).ok);
    imp->parosit(1, sablonTipus);
    CsoportosUgyfelTabla ugyfelek(conn, str("CsopUgyfelek"));
    // Béla is chosen directly in the persons table, without an import row. From here the two lists
    // number differently: he takes place 1 among the persons while the import list is still empty.
    ugyfelek.kijelol(bela);
    // An unmatched row cannot be chosen; "Mindet kijelöl" on it does nothing.
    EXPECT_FALSE(imp->valt(1, ugyfelek));
    EXPECT_EQ(importErtek(1, str("kijelol")).toInt(), 0);
    // "Mindet kijelöl" acts from the current row, and an unmatched one makes it return false with
    // nothing chosen, the matched rows included.
    EXPECT_FALSE(imp->mindet(1));
    EXPECT_EQ(imp->kijeloltek(), 0);

    EXPECT_TRUE(imp->valt(7, ugyfelek));
    EXPECT_TRUE(imp->valt(4, ugyfelek));
    // Row 7 is first in the import list but its client is second among the persons, after Béla;
    // row 4 is second and third in the same way.
    EXPECT_EQ(ugyfelAllapot(ugyfel), (std::pair{1, 2}));
    EXPECT_EQ(ugyfelAllapot(akos), (std::pair{1, 3}));
    EXPECT_EQ(importErtek(7, str("sorszam")).toInt(), 1);
    EXPECT_EQ(importErtek(4, str("sorszam")).toInt(), 2);
    EXPECT_TRUE(imp->tovabbMehet());
    // Unchoosing row 7 unchooses its client and renumbers both lists.
    EXPECT_TRUE(imp->valt(7, ugyfelek));
    // An unchosen person goes back to place 0 and the later ones move up to close the gap: Ákos
    // goes from 3 to 2, and his row from 2 to 1.
    EXPECT_EQ(ugyfelAllapot(ugyfel), (std::pair{0, 0}));
    EXPECT_EQ(ugyfelAllapot(akos), (std::pair{1, 2}));
    EXPECT_EQ(importErtek(4, str("sorszam")).toInt(), 1);

    // A row matched by hand to a legal person, chosen, then made unmatched blocks "Tovább".
    imp->kezziParositas(1, -61, ugyfelek);
    EXPECT_EQ(imp->kozosID(1), -61);
    EXPECT_TRUE(imp->valt(1, ugyfelek));
    EXPECT_EQ(ugyfelAllapot(-61).first, 1);
    // The service keeps a chosen row matched, so the state is made directly in SQL: row 1 stays
    // chosen while its person becomes 0. One such row is enough to stop the wizard.
    runTestSql(conn, str("UPDATE %1 SET KozosID = 0 WHERE ID = 1").arg(CsoportosImportService::tabla()));
    EXPECT_FALSE(imp->tovabbMehet());
    // "Egyiket sem" leaves the persons alone.
    EXPECT_TRUE(imp->egyiketSem(4));
    EXPECT_EQ(imp->kijeloltek(), 0);
    EXPECT_EQ(ugyfelAllapot(akos).first, 1);
}

TEST_P(CsoportosIktatasTest, MainNumbersFromDbfWriteTheNumbersBack)
{
    const QString path = dbfFajl();
    // The bytes are read before the import opens the file, to give the base for the byte by byte
    // comparison at the end.
    const QByteArray eredeti = testdbf::olvas(path);
    ASSERT_TRUE(imp->betolt(CsoportosImportService::Fajta::Dbf, path).ok);
    imp->parosit(1, sablonTipus);
    CsoportosUgyfelTabla ugyfelek(conn, str("CsopUgyfelek"));
    // Rows are registered in the order they were chosen, so record 4 gets number 251 and record 7
    // gets 252.
    ASSERT_TRUE(imp->valt(4, ugyfelek));
    ASSERT_TRUE(imp->valt(7, ugyfelek));
    CsoportosFuttatas f = futtatas(1);
    f.importSorok = CsoportosFuttatasService::importSorok(conn);
    // The run writes through the file that imp holds open, so imp must not load again or drop its
    // table before the run has ended.
    f.dbf = imp->visszairas();
    Kijelzo k;
    const auto e = futas().CreateGroupMainNumbers(f, k);
    EXPECT_EQ(e.iktatva, 2);
    EXPECT_EQ(e.sikertelen, 0);
    const QList<QVariantList> uj = runRows(
        conn, str("SELECT IktFoszamID, IFFoszam, IFSavID, IFUgyfelID, IFUgyTipus, IFTargy FROM IktFoszam ORDER BY IFFoszam"));
    ASSERT_EQ(uj.size(), 2);
    EXPECT_EQ(uj.at(0).at(1).toInt(), 251);
    EXPECT_EQ(uj.at(1).at(1).toInt(), 252);
    EXPECT_EQ(uj.at(0).at(2).toInt(), sav);
    // The case belongs to the matched person, Ákos, although the record names Anna.
    EXPECT_EQ(uj.at(0).at(3).toInt(), akos);
    EXPECT_EQ(uj.at(0).at(4).toInt(), ehTipus);
    // Record 7 has the tax kind GK, which has no linked case type, so the template's own type is
    // used.
    EXPECT_EQ(uj.at(1).at(4).toInt(), sablonTipus);
    // The subject takes the name of the matched person, not the one in the file, and the tax
    // object of the row: record 4 has index 3, so 100 + 3 = 103.
    EXPECT_EQ(uj.at(0).at(5).toString(), str("Kovács Ákos adóügye Hrsz 103"));
    EXPECT_EQ(k.sorok, (QStringList{str("Adatok előkészítése..."), str("Összesen 2 főszám kerül rögzítésre."),
                                    str("A 251 sorszámú főszám iktatásra került."),
                                    str("A 252 sorszámú főszám iktatásra került."),
                                    str("A  2 db főszám került kötegelten iktatva.")}));

    const QString szam4 = one(str("SELECT iktatoFoszam_osszerak(?)"), {uj.at(0).at(0)}).toString();
    const QString szam7 = one(str("SELECT iktatoFoszam_osszerak(?)"), {uj.at(1).at(0)}).toString();
    // An empty number would let the comparisons below pass without proving anything.
    ASSERT_FALSE(szam4.isEmpty());
    EXPECT_EQ(importErtek(4, str("Ugyiratsz")).toString(), szam4);
    EXPECT_EQ(importErtek(4, str("Iktatva")).toString(), str("*"));
    EXPECT_EQ(importErtek(7, str("Ugyiratsz")).toString(), szam7);
    // Record 5 was not chosen, so its number stays null instead of becoming an empty text.
    EXPECT_TRUE(importErtek(5, str("Ugyiratsz")).isNull());

    imp->eldob(); // closes the file
    QByteArray vart = eredeti;
    // A DBF header is 32 bytes, then 32 for each of the 12 fields and one closing byte: 32 + 384 +
    // 1 = 417.
    const int fej = 32 + 32 * 12 + 1;
    // The deletion flag takes one byte, followed by the widths of the 12 fields in file order, 123
    // bytes in all. A change to the field list in the test table has to be followed here and in
    // the offset below.
    const int hossz = 1 + 6 + 30 + 4 + 30 + 2 + 2 + 20 + 1 + 15 + 4 + 3 + 5;
    for (const auto &[rekord, szam] : {std::pair{4, szam4}, std::pair{7, szam7}}) {
        QByteArray mezo = encodeCodePage(szam, CodePage::CP852);
        // The number field starts 75 bytes into a record, so record 4 is patched at 417 + 3 x 123
        // + 75 = 861 and record 7 at 1230. The 21 bytes are the number padded with blanks to 20
        // and the "*" of the field after it.
        vart.replace(fej + (rekord - 1) * hossz + 1 + 6 + 30 + 4 + 30 + 2 + 2, 21,
                     mezo + QByteArray(20 - mezo.size(), ' ') + '*');
    }
    // Comparing whole files shows that nothing but those two places changed: neither the header
    // nor the other records, the deleted one included.
    EXPECT_EQ(testdbf::olvas(path), vart);
    // The file is also read by a separate Python reader, so a mistake shared by the program's own
    // reading and writing would still show. If that reader is not available the test fails with
    // the reason.
    const QString hiany = testdbf::pythonHiany();
    ASSERT_TRUE(hiany.isEmpty()) << "cannot read the file back: " << hiany.toStdString();
    for (const QJsonValue &v : testdbf::dbfread(path)) {
        const QJsonObject o = v.toObject();
        const QString nev = o.value(str("NEV")).toString();
        // The file keeps its own names, so Ákos's case number is expected beside "Kovács Anna".
        const QString vartSzam = nev == str("Kovács Anna") ? szam4 : nev == str("Kiss Anna") ? szam7 : QString();
        EXPECT_EQ(o.value(str("UGYIRATSZ")).toString(), vartSzam) << nev.toStdString();
        EXPECT_EQ(o.value(str("IKTATVA")).toString(), vartSzam.isEmpty() ? QString() : str("*"));
    }
}

TEST_P(CsoportosIktatasTest, SubNumbersClientByCaseThenImportRowsByCase)
{
    const qint64 ugy1 = ugyMentve();
    const qint64 ugy2 = ugyMentve();
    for (int i = 0; i < 4; ++i)
        iratMentve(ugy1);
    // Neither the alphabet nor the import decides the order here; the run must keep the order of
    // this list.
    QList<qint64> szemelyek{anna, akos, bela, ugyfel};
    CsoportosFuttatas f = futtatas(2);
    f.ugyfelek = szemelyek;
    f.foszamok = {ugy1, ugy2};
    const int elotte = naploSorok();
    Kijelzo k;
    const auto e = futas().CreateGroupSubNumbers(f, k);
    EXPECT_EQ(e.iktatva, 8);
    const QList<QVariantList> uj = runRows(
        conn, str("SELECT IktFoszamID, kozosId, IAAlszam, IATargy FROM IktAlszam WHERE IktAlszamID > "
                  "(SELECT MAX(IktAlszamID) - 8 FROM IktAlszam) ORDER BY IktAlszamID"));
    ASSERT_EQ(uj.size(), 8);
    // The person is the outer loop and the case the inner one: i = 5 gives the case ugy2 (5 % 2 =
    // 1) and the person bela (5 / 2 = 2).
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(uj.at(i).at(0).toLongLong(), i % 2 == 0 ? ugy1 : ugy2) << i;
        EXPECT_EQ(uj.at(i).at(1).toLongLong(), szemelyek.at(i / 2)) << i;
    }
    // Document numbers run separately in each case. The first case already had four documents, so
    // it goes on with 5 and then 6 for the next person, while the second case starts at 1.
    EXPECT_EQ(uj.at(0).at(2).toInt(), 5);
    EXPECT_EQ(uj.at(1).at(2).toInt(), 1);
    EXPECT_EQ(uj.at(2).at(2).toInt(), 6);
    EXPECT_EQ(uj.at(0).at(3).toString(), str("Értesítés: Kovács Anna"));
    ASSERT_GE(k.sorok.size(), 3);
    EXPECT_EQ(k.sorok.at(1), str("Összesen 8 alszám rögzítésre."));
    EXPECT_EQ(k.sorok.at(2), str("A  Kovács Anna nevű ügyfélnek alszámot rögzítek ."));
    EXPECT_EQ(k.sorok.at(3), str("A 5 sorszámú alszám iktatásra került."));
    EXPECT_EQ(k.sorok.last(), str("A  8 db alszám került kötegelten iktatva."));
    // The announced lines are audited with type 15: the total, eight persons, the end.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM AdmLog WHERE EventTypeID = 15")).toInt(), 10);
    // The growth of the log equals the number of announced lines, so the lines about single
    // documents leave no entry behind.
    EXPECT_EQ(naploSorok() - elotte, 10);
    EXPECT_EQ(one(str("SELECT EventStr FROM AdmLog WHERE EventTypeID = 15 ORDER BY LogID DESC")).toString(),
              str("A  8 db alszám került kötegelten iktatva."));

    // Three import rows: case 1 with rows 1 to 3, then case 2.
    ASSERT_TRUE(imp->betolt(CsoportosImportService::Fajta::Csv,
                            csv({str("Nev"), str("Kovács Anna"), str("Kovács Ákos"), str("Kiss Anna")}))
                    .ok);
    // No template type is given, as the rows of this list carry no tax kind and the run makes
    // documents, not cases.
    imp->parosit(2, QVariant());
    CsoportosUgyfelTabla ugyfelek(conn, str("CsopUgyfelek"));
    for (const qint64 id : {1, 2, 3})
        ASSERT_TRUE(imp->valt(id, ugyfelek));
    // The persons set earlier are still in f, but import rows take their place: the run makes 3 x
    // 2 = 6 documents, not 4 x 2 = 8.
    f.importSorok = CsoportosFuttatasService::importSorok(conn);
    Kijelzo k2;
    EXPECT_EQ(futas().CreateGroupSubNumbers(f, k2).iktatva, 6);
    const QList<QVariantList> imps = runRows(
        conn, str("SELECT IktFoszamID, kozosId FROM IktAlszam WHERE IktAlszamID > "
                  "(SELECT MAX(IktAlszamID) - 6 FROM IktAlszam) ORDER BY IktAlszamID"));
    const QList<qint64> sorrend{anna, akos, ugyfel};
    ASSERT_EQ(imps.size(), 6);
    // With import rows the nesting turns round, the case being the outer loop: i = 4 is the second
    // case with the second row, Ákos.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(imps.at(i).at(0).toLongLong(), i < 3 ? ugy1 : ugy2) << i;
        EXPECT_EQ(imps.at(i).at(1).toLongLong(), sorrend.at(i % 3)) << i;
    }
    EXPECT_EQ(k2.sorok.at(1), str("Összesen 6 alszám rögzítésre."));
}

TEST_P(CsoportosIktatasTest, CollectivePartyAndCompletedDocuments)
{
    const int gyujto = addCase(2026, sav, 0, 5);
    CsoportosFuttatas f = futtatas(3);
    // The sign of the id decides the party column in mode 3: -61 is stored as 61 in the legal
    // person's column with the client's left null, and 0 is stored as -1 in the client's column.
    f.ugyfelek = {-61, 0};
    f.foszamok = {gyujto};
    f.elintezve = true;
    f.elintezesDatuma = QDate(2026, 2, 27);
    Kijelzo k;
    const auto e = futas().CreateGroupSubNumbers(f, k);
    EXPECT_EQ(e.iktatva, 2) << k.sorok.join(str("\n")).toStdString();
    const QList<QVariantList> uj
        = iratok(str("IAGyujtoJogiSzemelyID, IAGyujtoUgyfelID, kozosId, IktAlszamAllapotID, IAElintezve"));
    ASSERT_EQ(uj.size(), 2);
    EXPECT_EQ(uj.at(0).at(0).toInt(), 61);
    EXPECT_TRUE(uj.at(0).at(1).isNull());
    EXPECT_EQ(uj.at(0).at(2).toInt(), -61);
    EXPECT_TRUE(uj.at(1).at(0).isNull());
    EXPECT_EQ(uj.at(1).at(1).toInt(), -1);
    EXPECT_EQ(k.sorok.at(2), str("A  Városi Kft. nevű jogiszemélynek alszámot rögzítek."));
    for (const QVariantList &s : uj) {
        // Setting elintezve with a date gives each new document state 3 and that completion date.
        EXPECT_EQ(s.at(3).toInt(), 3);
        EXPECT_EQ(datumOf(s.at(4)), QDate(2026, 2, 27));
    }
    // In mode 2 the party columns stay as the template left them.
    const qint64 ugy = ugyMentve();
    // The settings are built anew, which also drops the completion flag and date; the same legal
    // person then leaves both party columns null.
    f = futtatas(2);
    f.ugyfelek = {-61};
    f.foszamok = {ugy};
    EXPECT_EQ(futas().CreateGroupSubNumbers(f, k).iktatva, 1);
    const QList<QVariantList> mod2 = runRows(
        conn, str("SELECT IAGyujtoJogiSzemelyID, IAGyujtoUgyfelID FROM IktAlszam WHERE IktFoszamID = ?"), {ugy});
    ASSERT_EQ(mod2.size(), 1);
    EXPECT_TRUE(mod2.first().at(0).isNull());
    EXPECT_TRUE(mod2.first().at(1).isNull());
}

TEST_P(CsoportosIktatasTest, AFailingRegistrationIsRolledBackLoggedAndCounted)
{
    // The third person's first document fails inside the database.
    if (dialect().kind() == Dialect::Kind::PostgreSQL) {
        // A PostgreSQL trigger needs a function to call, while SQLite takes the raise in the
        // trigger body. Both refuse just the documents of Béla, so the other persons go through
        // the same statement undisturbed.
        runTestSql(conn, str("CREATE FUNCTION pg_temp.probahiba() RETURNS trigger AS $$ BEGIN "
                             "RAISE EXCEPTION 'Próba hiba'; END $$ LANGUAGE plpgsql"));
        runTestSql(conn, str("CREATE TRIGGER probahiba BEFORE INSERT ON IktAlszam FOR EACH ROW WHEN (NEW.kozosId = %1) "
                             "EXECUTE FUNCTION pg_temp.probahiba()")
                             .arg(bela));
    } else {
        runTestSql(conn, str("CREATE TEMP TRIGGER probahiba BEFORE INSERT ON IktAlszam WHEN NEW.kozosId = %1 "
                             "BEGIN SELECT RAISE(ABORT, 'Próba hiba'); END")
                             .arg(bela));
    }
    runTestSql(conn, str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES ('Nagy Éva')"));
    const int eva = lastId(str("SzeUgyfel"), str("UgyfelID"));
    CsoportosFuttatas f = futtatas(1);
    // Béla stands in the middle, so the two persons after him prove that one failure does not end
    // the run.
    f.ugyfelek = {anna, akos, bela, ugyfel, eva};
    // The trigger sits on the documents' table, so the run has to make a first document. Béla's
    // case is inserted before it fails, and the test can then show that the case is taken back
    // with the document.
    f.elsoAlszam = true;
    Kijelzo k;
    const auto e = futas().CreateGroupMainNumbers(f, k);
    EXPECT_EQ(e.iktatva, 4);
    EXPECT_EQ(e.sikertelen, 1);
    EXPECT_EQ(ugyek(), 4);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszam WHERE IFUgyfelID = ?"), {bela}).toInt(), 0);
    EXPECT_EQ(iratok(str("IktAlszamID")).size(), 4);
    // No number lost: 251 to 254, and the band goes on with 255.
    EXPECT_EQ(one(str("SELECT MAX(IFFoszam) FROM IktFoszam")).toInt(), 254);
    // The failed row gives its number back: four cases use 251 to 254 and the band stands at 255.
    // A number used up by the failure would have left a hole in the register.
    EXPECT_EQ(kovetkezo(), 255);
    EXPECT_TRUE(k.sorok.contains(str("A  Kovbcs Béla nevű ügyfélnek főszámot rögzítek.")));
    bool hiba = false;
    // The line must name the person and carry the database's own message, so that a clerk can tell
    // which row failed and why.
    for (const QString &s : std::as_const(k.sorok))
        hiba = hiba || (s.startsWith(str("Hiba: Kovbcs Béla: ")) && s.contains(str("Próba hiba")));
    EXPECT_TRUE(hiba) << k.sorok.join(str("\n")).toStdString();
    EXPECT_EQ(k.sorok.at(k.sorok.size() - 2), str("A  4 db főszám került kötegelten iktatva."));
    // This line comes after the total and appears when something failed; a run without failures
    // ends with the total.
    EXPECT_EQ(k.sorok.last(), str("Sikertelen: 1 db."));
    // The failed person's line is audited too: the total, five persons, the end.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM AdmLog WHERE EventTypeID = 15")).toInt(), 7);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM AdmLog WHERE EventTypeID = 15 AND EventStr = ?"),
                  {str("A  Kovbcs Béla nevű ügyfélnek főszámot rögzítek.")})
                  .toInt(),
              1);
    // A run's new cases and documents are saved with their change flags set.
    for (const QVariantList &s : runRows(conn, str("SELECT IFLogolas FROM IktFoszam")))
        EXPECT_EQ(s.at(0).toInt(), 1);
    for (const QVariantList &s : iratok(str("IALogolas")))
        EXPECT_EQ(s.at(0).toInt(), 1);
}

// The run's page breaks the run off after its n-th step, as a program killed there would leave it.
struct Megszakito : Kijelzo {
    explicit Megszakito(int n)
        : utana(n)
    {
    }
    void futas(int p, int m) override
    {
        // The step is recorded first and the exception thrown after it, so a break at n leaves n
        // rows registered.
        Kijelzo::futas(p, m);
        if (p == utana)
            throw std::runtime_error("megszakadt");
    }
    int utana;
};

TEST_P(CsoportosIktatasTest, ABrokenOffRunGoesOnWhereItStopped)
{
    const QString folytatas = str("A megszakadt futás folytatása: %1 sor már iktatva volt, ezeket kihagyom.");
    const QList<qint64> szemelyek{anna, akos, bela, ugyfel};
    // Counts cases per person in the order of the list, so {1, 1, 0, 0} reads directly as how far
    // the run got.
    const auto ugyeik = [&] {
        QList<int> szamok;
        for (const qint64 kozos : szemelyek)
            szamok << one(str("SELECT COUNT(*) FROM IktFoszam WHERE IFUgyfelID = ?"), {kozos}).toInt();
        return szamok;
    };
    CsoportosFuttatas f = futtatas(1);
    f.ugyfelek = szemelyek;
    f.elsoAlszam = true;
    {
        // The exception comes from the display, outside any registration, and it leaves the run by
        // way of the caller. What was registered up to then must already be stored.
        Megszakito m(2);
        EXPECT_THROW(futas().CreateGroupMainNumbers(f, m), std::runtime_error);
    }
    EXPECT_EQ(ugyeik(), (QList<int>{1, 1, 0, 0}));
    // Two documents beside two cases show that a case and its first document are stored together,
    // row by row.
    EXPECT_EQ(iratok(str("IktAlszamID")).size(), 2);

    // The same list again: the two registered persons are passed over.
    Kijelzo k;
    auto e = futas().CreateGroupMainNumbers(f, k);
    EXPECT_EQ(e.iktatva, 2);
    // The rows passed over are counted apart from both the registered and the failed ones: 2
    // registered + 2 passed over make up the list of 4.
    EXPECT_EQ(e.kihagyva, 2);
    EXPECT_EQ(e.sikertelen, 0);
    EXPECT_EQ(ugyeik(), (QList<int>{1, 1, 1, 1}));
    EXPECT_EQ(iratok(str("IktAlszamID")).size(), 4);
    EXPECT_TRUE(k.sorok.contains(folytatas.arg(2))) << k.sorok.join(str("\n")).toStdString();
    // A person who is passed over is not announced again, so the log does not suggest a second
    // registration.
    EXPECT_FALSE(k.sorok.contains(str("A  Kovács Anna nevű ügyfélnek főszámot rögzítek.")));
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM AdmLog WHERE EventTypeID = 15 AND EventStr = ?"), {folytatas.arg(2)})
                  .toInt(),
              1);

    // That run registered every row and ended: the list run once more is a run of its own.
    Kijelzo k2;
    e = futas().CreateGroupMainNumbers(f, k2);
    // With the earlier run closed there is nothing to pass over, and the same list gives each
    // person a second case.
    EXPECT_EQ(e.iktatva, 4);
    EXPECT_EQ(e.kihagyva, 0);
    EXPECT_EQ(ugyeik(), (QList<int>{2, 2, 2, 2}));

    // Documents under cases: each person under each case is one row.
    const qint64 ugy1 = ugyMentve();
    const qint64 ugy2 = ugyMentve();
    CsoportosFuttatas a = futtatas(2);
    a.ugyfelek = {anna, akos};
    a.foszamok = {ugy1, ugy2};
    {
        // Three steps cover Anna under both cases and Ákos under the first one. What remains is
        // Ákos under the second, so progress has to be kept by person and case together; by person
        // alone he would be lost or doubled.
        Megszakito m(3);
        EXPECT_THROW(futas().CreateGroupSubNumbers(a, m), std::runtime_error);
    }
    const auto iratokAlatt = [&](qint64 ugy) {
        return one(str("SELECT COUNT(*) FROM IktAlszam WHERE IktFoszamID = ?"), {ugy}).toInt();
    };
    EXPECT_EQ(iratokAlatt(ugy1) + iratokAlatt(ugy2), 3);
    Kijelzo k3;
    e = futas().CreateGroupSubNumbers(a, k3);
    EXPECT_EQ(e.iktatva, 1);
    EXPECT_EQ(e.kihagyva, 3);
    EXPECT_EQ(iratokAlatt(ugy1), 2);
    EXPECT_EQ(iratokAlatt(ugy2), 2);
    EXPECT_TRUE(k3.sorok.contains(folytatas.arg(3)));
}

TEST_P(CsoportosIktatasTest, ARowThatFailedIsTriedAgainByTheSameList)
{
    // Béla's registration fails; the run is not ended, and the same list goes on with him alone.
    if (dialect().kind() == Dialect::Kind::PostgreSQL) {
        runTestSql(conn, str("CREATE FUNCTION pg_temp.probahiba() RETURNS trigger AS $$ BEGIN "
                             "RAISE EXCEPTION 'Próba hiba'; END $$ LANGUAGE plpgsql"));
        // Here the trigger sits on the cases' table, so the row fails at its first insert.
        runTestSql(conn, str("CREATE TRIGGER probahiba BEFORE INSERT ON IktFoszam FOR EACH ROW WHEN "
                             "(NEW.kozosID = %1) EXECUTE FUNCTION pg_temp.probahiba()")
                             .arg(bela));
    } else {
        runTestSql(conn, str("CREATE TEMP TRIGGER probahiba BEFORE INSERT ON IktFoszam WHEN NEW.kozosID = %1 "
                             "BEGIN SELECT RAISE(ABORT, 'Próba hiba'); END")
                             .arg(bela));
    }
    CsoportosFuttatas f = futtatas(1);
    // Béla is in the middle, so the part already done is not simply the beginning of the list: the
    // next run has to pass over the first and third persons and take the second.
    f.ugyfelek = {anna, bela, akos};
    Kijelzo k;
    auto e = futas().CreateGroupMainNumbers(f, k);
    EXPECT_EQ(e.iktatva, 2);
    EXPECT_EQ(e.sikertelen, 1);
    // PostgreSQL wants the table named when a trigger is dropped, SQLite does not accept it. With
    // the trigger gone the same row can succeed.
    runTestSql(conn, str("DROP TRIGGER probahiba") + (dialect().kind() == Dialect::Kind::PostgreSQL
                                                          ? str(" ON IktFoszam")
                                                          : QString()));
    Kijelzo k2;
    e = futas().CreateGroupMainNumbers(f, k2);
    EXPECT_EQ(e.iktatva, 1);
    // A run with a failed row stays open, so the two finished persons are passed over. Had it been
    // closed, all three would have been registered again and the count of cases below would be 5.
    EXPECT_EQ(e.kihagyva, 2);
    EXPECT_EQ(ugyek(), 3);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszam WHERE IFUgyfelID = ?"), {bela}).toInt(), 1);
}

TEST_P(CsoportosIktatasTest, ANewCasesFirstDocumentTakesWhatADocumentUnderTheStoredCaseTakes)
{
    // The template's officer and the settings' location reach the case and its documents.
    runTestSql(conn, str("INSERT INTO Dolgozo (DolgozoNev, Aktiv, TipusID) VALUES ('Adó Előadó', 1, 1)"));
    const int eloado = lastId(str("Dolgozo"), str("DolgozoID"));
    runTestSql(conn, str("INSERT INTO IktUgyiratHelye (Megnevezes) VALUES ('Irattár')"));
    const int helye = lastId(str("IktUgyiratHelye"), str("ID"));
    runTestSql(conn, str("UPDATE IktSablonFoszam SET IFEloado = ?"), {eloado});
    CsoportosFuttatas f = futtatas(1);
    // The location comes from the run's settings and the officer from the template, so the two
    // values reach the case by different ways.
    f.ugyiratHelye = helye;
    f.elsoAlszam = true;
    f.ugyfelek = {anna, -61};
    Kijelzo k;
    // The later comparison needs a first document in both cases, so the test stops here if either
    // is missing.
    ASSERT_EQ(futas().CreateGroupMainNumbers(f, k).iktatva, 2) << k.sorok.join(str("\n")).toStdString();
    // A second document under each case, its values read from the stored case.
    f = futtatas(2);
    f.ugyfelek = {anna};
    f.foszamok.clear();
    // The cases are taken from the table because the run returns counts, not ids.
    for (const QVariantList &s : runRows(conn, str("SELECT IktFoszamID FROM IktFoszam ORDER BY IktFoszamID")))
        f.foszamok << s.at(0).toLongLong();
    ASSERT_EQ(futas().CreateGroupSubNumbers(f, k).iktatva, 2);
    const QString oszlopok = str("IAGyujtoEloado, IAGyujtoUgyiratHelye, IranyID, IASelejtezesdatuma, IAirataridatum, "
                                 "IAElintIdo, ElintezesHatarido, IktAlszamAllapotID, IALogolas");
    for (const qint64 ugy : f.foszamok) {
        const QList<QVariantList> iratok = runRows(
            conn, str("SELECT %1 FROM IktAlszam WHERE IktFoszamID = ? ORDER BY IAAlszam").arg(oszlopok), {ugy});
        ASSERT_EQ(iratok.size(), 2);
        EXPECT_EQ(iratok.at(0).at(0).toInt(), eloado);
        EXPECT_EQ(iratok.at(0).at(1).toInt(), helye);
        // The first document was made together with its case, the second from the case as stored.
        // Comparing them column by column catches a value that one of the two ways forgets; nulls
        // compare as empty text.
        for (int i = 0; i < iratok.at(0).size(); ++i)
            EXPECT_EQ(iratok.at(0).at(i).toString(), iratok.at(1).at(i).toString()) << i;
    }
    // The subjects name their persons, the legal person's too.
    EXPECT_EQ(one(str("SELECT IATargy FROM IktAlszam WHERE kozosId = -61")).toString(),
              str("Értesítés: Városi Kft."));
    // There is no import row, so the tax object is empty and the blank before its mark stays at
    // the end of the subject.
    EXPECT_EQ(one(str("SELECT IFTargy FROM IktFoszam WHERE IFUgyfelID = ?"), {anna}).toString(),
              str("Kovács Anna adóügye "));
}

TEST_P(CsoportosIktatasTest, SpreadsheetRowsAreRegisteredWithoutAFile)
{
    const QString path = dir.filePath(str("lista.xlsx"));
    {
        // The writer lives in its own block, so the file is complete and released before the
        // import opens it.
        XlsxWriter w;
        ASSERT_TRUE(w.open(path, str("Munka1")));
        w.writeString(0, 0, str("Nev"));
        w.writeString(0, 1, str("Adotargy"));
        const QStringList nevek{str("Kovács Anna"), str("Kiss Anna"), str("Kovács Ákos")};
        for (int i = 0; i < nevek.size(); ++i) {
            // Row 0 holds the column names, so the data begins one row lower.
            w.writeString(i + 1, 0, nevek.at(i));
            w.writeString(i + 1, 1, str("Hrsz %1").arg(i));
        }
        ASSERT_TRUE(w.close());
    }
    // A template without a case type: the cases get none.
    runTestSql(conn, str("UPDATE IktSablonFoszam SET IFUgyTipus = NULL"));
    const auto be = imp->betolt(CsoportosImportService::Fajta::Xls, path);
    ASSERT_TRUE(be.ok) << be.uzenet.toStdString();
    EXPECT_EQ(ids(), (QList<qint64>{1, 2, 3}));
    imp->parosit(1, sablonTipus);
    CsoportosUgyfelTabla ugyfelek(conn, str("CsopUgyfelek"));
    for (const qint64 id : {1, 2, 3})
        ASSERT_TRUE(imp->valt(id, ugyfelek));
    // The folder's file names are noted before the run and compared after it, to show that a run
    // without a DBF creates none.
    const QStringList fajlok = QDir(dir.path()).entryList(QDir::Files);
    CsoportosFuttatas f = futtatas(1);
    f.importSorok = CsoportosFuttatasService::importSorok(conn);
    f.dbf = imp->visszairas();
    EXPECT_EQ(f.dbf, nullptr);
    Kijelzo k;
    EXPECT_EQ(futas().CreateGroupMainNumbers(f, k).iktatva, 3);
    EXPECT_EQ(ugyek(), 3);
    // parosit was given a case type, but the new cases follow the template, which has none.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszam WHERE IFUgyTipus IS NULL")).toInt(), 3);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), fajlok);
    // Without a file to write to, the number still goes into the import table, where the page can
    // show it.
    EXPECT_FALSE(importErtek(3, str("Ugyiratsz")).toString().isEmpty());
}

TEST_P(CsoportosIktatasTest, NothingChosenAndTheScriptKindNeedsItsRight)
{
    Kijelzo k;
    // Neither persons nor import rows are set, so the run ends with its message and makes nothing.
    // The same holds for the documents' run below.
    futas().CreateGroupMainNumbers(futtatas(1), k);
    EXPECT_EQ(k.sorok.last(), str("Nem kell egy Főszámot se iktatni !"));
    futas().CreateGroupSubNumbers(futtatas(2), k);
    EXPECT_EQ(k.sorok.last(), str("Nem kell egy alszámot se iktatni !"));

    const QString script = dir.filePath(str("betolt.sql"));
    {
        QFile s(script);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write("INSERT INTO #IRIMPORTUGYFELEK (Nev, Adozoazon) VALUES ('Kiss Anna', '1');\n"
                "GO\n");
    }
    // The rights are looked up for a program type, so the identity is filled in before the
    // services that are given that type.
    fillProgramIdentity(*findProgramConstants(str("tavrin")));
    runTestSql(conn, str("INSERT INTO AdmCsoport (CsoportID, CsoportNev, Modul, standard, Visible) "
                         "SELECT 6, 'Iktatás', 30752, 0, 1 WHERE NOT EXISTS (SELECT 1 FROM AdmCsoport WHERE CsoportID = 6)"));
    runTestSql(conn, str("INSERT INTO AdmUser (FelhNev, Jelszo, TeljesNev, CsoportID, Ervenyesseg) "
                         "VALUES ('iktato', 'x', 'Iktató Ida', 6, ?)"),
               {dateTime(QDateTime(QDate(2099, 1, 1), QTime(0, 0)))});
    const int user = lastId(str("AdmUser"), str("UserID"));
    // One row is loaded beforehand, so that a refused script which had emptied the table first
    // would be noticed.
    ASSERT_TRUE(imp->betolt(CsoportosImportService::Fajta::Csv, csv({str("Nev"), str("Tóth Ubul")})).ok);
    // This service acts for a user whose group has no right to scripts yet, and it works on the
    // same import table as imp.
    CsoportosImportService sajat(conn, user, programIdentity().ProgramType);
    const auto nincs = sajat.betolt(CsoportosImportService::Fajta::Sql, script);
    EXPECT_FALSE(nincs.ok);
    EXPECT_EQ(nincs.uzenet, str("Nincs jogosultsága az SQL script futtatásához!"));
    EXPECT_EQ(imp->rowCount(), 1); // nothing loaded, nothing emptied

    runTestSql(conn, str("INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID) VALUES (6, 11051, 12)"));
    {
        QFile s(script);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        // The table name and the keywords are written in different letter case in the two
        // statements, and both have to be run.
        s.write("INSERT INTO #IRIMPORTUGYFELEK (Nev, Adozoazon) VALUES ('Kiss Anna', '1');\n"
                "insert into #IrImportUgyfelek (Nev) values ('Tóth Ubul');\nGO\n");
    }
    // The same service object is used after the right is granted, so the right has to be looked up
    // at each load and not once when the object is made.
    const auto van = sajat.betolt(CsoportosImportService::Fajta::Sql, script);
    ASSERT_TRUE(van.ok) << van.uzenet.toStdString();
    // Two rows numbered from 1 show that the loaded script replaced the CSV row instead of adding
    // to it.
    EXPECT_EQ(ids(), (QList<qint64>{1, 2}));
    EXPECT_EQ(importErtek(2, str("Nev")).toString(), str("Tóth Ubul"));
    // The refused attempt leaves no entry of this type; the one found belongs to the script that
    // ran.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM AdmLog WHERE EventTypeID = 10")).toInt(), 1);
}


TEST_P(CsoportosIktatasTest, ImportPageShowsMatchesAndChoosesRows)
{
    // The page brings its own import service on the same connection, so the fixture's table is
    // dropped first to start the page without data.
    imp->eldob();
    CsoportosUgyfelTabla ugyfelek(conn, str("CsopUgyfelek"));
    CsoportosImport page;
    page.beallit(conn.connectionName(), -1000, 2, &ugyfelek);
    int valtozas = 0;
    QObject::connect(&page, &CsoportosImport::ugyfelekValtoztak, [&] { ++valtozas; });
    EXPECT_EQ(page.actImport->shortcut(), QKeySequence(str("Ctrl+O")));
    EXPECT_EQ(page.btnImport->text(), str("Adatok importálása fájlból"));
    // The window is not shown in this test, so visibility is asked relative to the page. The
    // button for matching by hand appears when there are rows to match.
    EXPECT_FALSE(page.btnSzemely->isVisibleTo(&page));
    QStringList menu;
    for (QAction *a : page.pmSzemely->actions())
        if (a->isVisible())
            menu << a->text();
    EXPECT_EQ(menu, (QStringList{str("Természetes személy..."), str("Jogi személy...")}));

    const QString fajl = dbfFajl();
    CsoportosImport::FajlValaszto = [&](QWidget *, int *szuro) {
        *szuro = 1;
        return fajl;
    };
    page.actImport->trigger();
    // The lambda refers to locals of this test, so the hook is cleared as soon as it has been
    // used.
    CsoportosImport::FajlValaszto = nullptr;
    QStringList fejlec;
    for (int c = 0; c < page.dbgImport->model()->columnCount(); ++c)
        fejlec << page.dbgImport->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(fejlec, (QStringList{str("Sorszám"), str("Kijelülés"), str("Adózó neve"), str("Tárgy"),
                                   str("Adózó azonosítója (mutató)"), str("Adónem"), str("Irányítószám"),
                                   str("utca, házszám"), str("Ügytipus"), str("Ügyfél neve")}));
    EXPECT_EQ(page.dbgImport->model()->rowCount(), 7);
    EXPECT_TRUE(page.btnSzemely->isVisibleTo(&page));
    // The display rules: the tax kind's and the case type's names, the person's name and address.
    EXPECT_EQ(page.megjelenites(str("Ugytipus"), str("EH")), str("Építményadó"));
    EXPECT_EQ(page.megjelenites(str("UgytipusID"), ehTipus), str("Építményadó ügy"));
    EXPECT_EQ(page.megjelenites(str("UgytipusID"), QVariant()), str("Nincs beállítva"));
    EXPECT_TRUE(page.megjelenites(str("KozosID"), akos).startsWith(str("Kovács Ákos")));

    // Row 1 is unmatched: Space changes nothing, and neither does "Mindet kijelöl".
    page.dbgImport->setFocus();
    // The keys act on the current row, so the test first makes sure that this is row 1.
    ASSERT_EQ(page.aktualis(), 1);
    QTest::keyClick(page.dbgImport, Qt::Key_Space);
    EXPECT_EQ(page.service().kijeloltek(), 0);
    EXPECT_FALSE(page.MindetKijelol());
    // Matched by hand to a client, then chosen with Enter: the client is chosen too.
    CsoportosImport::UgyfelValaszto = [&](QWidget *, int, qint64) -> qint64 { return bela; };
    page.actTermeszetes->trigger();
    CsoportosImport::UgyfelValaszto = nullptr;
    EXPECT_EQ(page.service().kozosID(1), bela);
    QTest::keyClick(page.dbgImport, Qt::Key_Return);
    EXPECT_EQ(page.service().kijeloltek(), 1);
    // He is the first person chosen here, so he is flagged and gets place 1.
    EXPECT_EQ(ugyfelAllapot(bela), (std::pair{1, 1}));
    // The import, the two refused choices, the match by hand and the choice with Enter give two
    // signals taken together; a page that signalled refused choices as well would exceed that.
    EXPECT_EQ(valtozas, 2);
    EXPECT_TRUE(page.TovabbMehet());
    // A legal person's id is stored negative.
    CsoportosImport::JogiValaszto = [&](QWidget *, int) -> qint64 { return 61; };
    // The chooser gives the plain JogiSzemelyID, and the page turns its sign before storing it: 61
    // becomes -61. The new match also replaces the client set on the row before.
    page.actJogi->trigger();
    CsoportosImport::JogiValaszto = nullptr;
    EXPECT_EQ(page.service().kozosID(1), -61);
}

} // namespace

KALVORA_DB_TEST_SUITE(CsoportosIktatasTest);
