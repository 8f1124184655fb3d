/*
 * Runs a fresh registry database through the rules its post tables keep, on whichever engine the
 * test parameter picks. The catalogue tests compare columns, keys, indexes, widths and references
 * with lists written here. The later tests insert rows and compare the error number from code(),
 * where 0 means the statement ran, or read a value back with one(). Both book kinds hold their
 * next serial in Sorszam, so the order of inserts and serial calls inside a test decides the
 * numbers it expects. The helpers of the base fixture supply the unit, officer, book, cases and
 * documents that these rows hang on.
 */
#include "tests/database/RegistrySchemaFixture.h"
#include "tests/support/TestSchemaShape.h"

#include "common/model/base/SessionToken.h"
#include "registry/model/post/IktPostaSzamozas.h"

#include <QDateTime>
#include <QMap>
#include <tuple>

// The registry's post, data sheets, listing snapshots and statistics tables: their shapes, the
// serials the database hands out, the arrival number text and the per-session snapshots.
class RegistryPostSchema : public RegistrySchema {
protected:
    // The base SetUp may return early on a skip or a fatal failure, so nothing that needs the
    // connection is placed after it here. The routines go into the registry first, ready for the
    // serial test, which also calls one of them by its name.
    void SetUp() override
    {
        registerIktPostaRoutines();
        RegistrySchema::SetUp();
    }
    // Sorszam is left out, so the book starts on the database's own default; the entries test sees
    // 1 as the first serial. The id is read back as the highest one, which holds because the test
    // inserts its books one after another on a single connection.
    int dispatchBook(int year = 2026)
    {
        runTestSql(conn,
                   str("INSERT INTO Iktfeladokonyvek (Megnevezes, Megnyitasdatuma, FLEv) VALUES ('Posta', ?, ?)"),
                   {QDate(year, 1, 2), year});
        return one(str("SELECT MAX(FeladokonyvID) FROM Iktfeladokonyvek")).toInt();
    }
    // Unlike a dispatch book, the arrival book gets its counter from the caller: sorszam is the
    // next serial to give, so a book made with 41 first hands out 41. A null azonosito makes a
    // book whose number texts carry no prefix.
    int arrivalBook(const QVariant &azonosito, int sorszam, int year = 2026)
    {
        runTestSql(conn,
                   str("INSERT INTO IktErkeztetokonyvek (Megnevezes, Azonosito, Megnyitasdatuma, Sorszam, FLEv) "
                       "VALUES ('Érkeztető', ?, ?, ?, ?)"),
                   {azonosito, QDate(year, 1, 2), sorszam, year});
        return one(str("SELECT MAX(ErkeztetokonyvID) FROM IktErkeztetokonyvek")).toInt();
    }
    // An entry's insert; its error number (0: it ran).
    int entry(int book, const QVariant &cimzett = str("Kovács Éva"))
    {
        // FLTetelsorszam is not among the columns, because the database fills it from the book.
        // The insert goes through code(), so a refusal comes back as a number the test can
        // compare.
        return code(str("INSERT INTO IktFeladokonyvtetelek (FeladokonyvID, FLCimzettNev, FLTelepules, "
                        "FLIranyitoszam, FLUtcanev, FLHazszam) VALUES (?, ?, 'Eger', '3300', 'Fő utca', '1')"),
                    {book, cimzett});
    }
    // The catalogue's shape of a column: "<width>" for a text, "date", "datetime", "memo", "money",
    // "money" for four places, "dec" for a whole NUMERIC, "int", "bool".
    static QString columnShape(const CatalogColumn &c)
    {
        // Integer and LargeInt fold into one word, so a difference in integer size does not fail
        // the comparison. A kind outside the list returns its own type name in lower case, which
        // then shows in the failure message beside the expected word.
        switch (c.kind) {
        case FieldKind::String:
            return QString::number(c.size);
        case FieldKind::Memo:
            return str("memo");
        case FieldKind::Date:
            return str("date");
        case FieldKind::DateTime:
            return str("datetime");
        case FieldKind::Currency:
            return str("money");
        case FieldKind::Float:
            return str("dec");
        case FieldKind::Boolean:
            return str("bool");
        case FieldKind::Integer:
        case FieldKind::LargeInt:
            return str("int");
        default:
            return c.typeName.toLower();
        }
    }
    // A successful call uses up a serial: two calls on a book standing at 41 give 41, then 42. The
    // year is fixed at 2026 and the direction at 0. A null variant means no serial was given, so
    // callers test isNull() before trusting toInt(), which would turn null into 0.
    QVariant serial(int book)
    {
        return IktPosta::sorszamOf(IktPosta::kovetkezoErkeztetoSorszam(conn, 2026, book, 0));
    }
};

// Compares the catalogue with a list of columns, key and indexes per table. In the index lists
// "u:" marks a unique one, and the comma-separated columns stand in index order. A schema change
// to one of these tables has to be made here too.
TEST_P(RegistryPostSchema, TablesAndViewsHaveTheirColumnsKeysAndIndexes)
{
    const QString fee = str("ID Kod MEGNEVEZES Dij PostaKod Aktiv");
    // Eight fee tables share this column list. The bytes sit in a named local because constData()
    // only points into them; taken from a temporary, the pointers in the array below would dangle.
    const QByteArray feeColumns = fee.toUtf8();
    const TableShape shapes[] = {
        {"Iktfeladokonyvek",
         "FeladokonyvID Megnevezes Megnyitasdatuma Zarasdatuma Sorszam FLEv Aktiv RogzitoID RogzitesDatuma",
         "FeladokonyvID",
         {}},
        {"IktErkeztetokonyvek",
         "ErkeztetokonyvID Megnevezes Azonosito kincstarazonosito Megnyitasdatuma Zarasdatuma Sorszam FLEv Aktiv "
         "RogzitoID RogzitesDatuma",
         "ErkeztetokonyvID",
         {}},
        {"IKTFajok", feeColumns.constData(), "ID", {str("u:MEGNEVEZES")}},
        {"IktKuldesmodja", feeColumns.constData(), "ID", {str("u:MEGNEVEZES")}},
        {"IKTLevelmeret", feeColumns.constData(), "ID", {str("u:MEGNEVEZES")}},
        {"IKTPostautalvany", feeColumns.constData(), "ID", {str("u:MEGNEVEZES")}},
        {"IKTGyorsutalvany", feeColumns.constData(), "ID", {str("u:MEGNEVEZES")}},
        {"IKTCsomagdij", feeColumns.constData(), "ID", {str("u:MEGNEVEZES")}},
        {"IKTEgyebdij", feeColumns.constData(), "ID", {str("u:MEGNEVEZES")}},
        {"IKTErtektartdij", feeColumns.constData(), "ID", {str("u:MEGNEVEZES")}},
        {"IKTSzolgKodTabla", "TablaNev TablaLeiras Modosithato", "TablaNev", {}},
        {"IktFajtaszolgaltatas", "ID FajtakodID kulonszolgaltatID", "ID", {str("u:FajtakodID,kulonszolgaltatID")}},
        {"Iktegyuteshasznalat",
         "ID FokulonszolgaltatID kulonszolgaltatID",
         "ID",
         {str("u:FokulonszolgaltatID,kulonszolgaltatID")}},
        {"IktViszonylatKod", "KOD Megnevezes", "KOD", {}},
        {"IktOrszag", "IKtOrszagID OrszagID Viszonylatkod Aktiv", "IKtOrszagID", {}},
        {"IKTKezbesitve", "ID Megnevezes", "ID", {str("u:Megnevezes")}},
        {"IktFeladokonyvtetelek",
         "IktfeladotetelID FeladokonyvID FLTetelsorszam FLfaja FLKuldemenyazonosito FLCimzettNev FLTelepules "
         "FLIranyitoszam FLUtcanev FLUttipus FLHazszam FLKuldoneve FLUgyiratszama IktKapjaID IktAlszamID FLSulydij "
         "FLKulonszolgdij FLUvKuldottdij FLEgyebdij FLOsszesen FLMegjegyzes FLAtvevo FLAtvetelido FLElkuldve FLAtveve "
         "RogzitoID RogzitesDatuma FLKuldesiido FLEv FLmegjeloles FLKezbesitveID Flkijelol FLKozonsegeslevel FLSuly "
         "FLDarab FLVakok FLLevelID FLOrszagID FLUtanvetelOsszeg FLUtanvetelBizazon FLErtekNyilvantartasosszeg "
         "FLCimzett_ertcsat FLFelado_ertcsat FLCimzett_ertcim FLFelado_ertcim FLElektronikusjelzes FLe_visszajelzes "
         "Aktiv",
         "IktfeladotetelID",
         {str("u:FeladokonyvID,FLTetelsorszam"), str("FeladokonyvID,FLElkuldve,FLKuldesiido"), str("IktKapjaID")}},
        {"Iktfeladotelelfaja", "ID IktfeladotetelID IKTfajaID Aktiv", "ID", {str("IktfeladotetelID")}},
        {"Iktfeladoteleltipus", "ID IktfeladotetelID IktkuldesmodID Aktiv", "ID", {str("IktfeladotetelID")}},
        {"IkTIntezmeny",
         "ID Azonosito Nev Iranyitoszam Helyseg Utca Megallapodas Kezdoallas Zaroallas Telefon Fax EMail Webcim "
         "Adoszam Szamlaszam kincstarazonosito TelepulesKod RogzitoID RogzitesDatuma",
         "ID",
         {}},
        {"IktKuldemenytipusa",
         "ID Megnevezes Elektronikus Kiserolevel Alapertelmezett Email Feltolteni Kapcsolodik Webes Iktatni Aktiv",
         "ID",
         {}},
        {"iRAdattipus", "Elektronikus Megnevezes", "Elektronikus", {}},
        {"IKTBekuldesmodja", "ID Kod Megnevezes Aktiv", "ID", {}},
        {"Iktprioritas", "ID Megnevezes", "ID", {}},
        {"IktPostazo",
         "PostazoID PEv PSorszam ErkeztetokonyvID PDatum PLeiras KozosID PUgyfelID PJogiszemelyID PKuldemenyAzonosito "
         "PKuldemenytipusaID PElektronikus PKuldesmodjaID PkezbesitesprioritasaID PEloado PErkeztetoID "
         "PErkeztetesiazonosito PBontasDatuma PBonto PBontasmegjegyzes PIktatva PFoszamID PAlszamID Irany UserID "
         "Munkapeldany RogzitoID RogzitesDatuma",
         "PostazoID",
         {str("u:ErkeztetokonyvID,PEv,Irany,PSorszam"), str("ErkeztetokonyvID,PDatum"), str("PEv,PIktatva"),
          str("PFoszamID")}},
        {"IktAdatlap",
         "IktAdatlapID IktAlszamID ALTipus ALUgyintIdotartamA ALHataridotullepes ALSajatHataskorA ALUjraDontA "
         "ALMeltDontA AL1FokHatfelulvizsgA ALDontessora MunkaOrak EljarasiKoltseg KozigBirsag HatEllenorzes SommasElj "
         "HatalybaLepes HatVisszaFiz HatTerhel AL1FokHatA ALJogelvarasTpB ALEljarasFokaB AL12FokHatB "
         "ALKozigUgyintIdoB ALMasodfokDontFelB ALSajatHataskorB ALExpeditalasDatum ALKiallitotta RogzitoID "
         "RogzitesDatuma",
         "IktAdatlapID",
         {str("u:IktAlszamID,ALTipus")}},
        {"IKTAAdatlapsorok", "ID fieldname Megnevezes IFEv Sorszam Visible", "ID", {str("IFEv,fieldname")}},
        {"IktStatAgazatonkent", "IktAgazatID SASorszamra SAGyujtore SAAlszamra", "IktAgazatID", {}},
        {"Iktstatisztikamezotabla", "ID ifagazatid Adat DisplayLabel Field_name", "ID", {}},
        {"IKtStatisztikamezok",
         "ID ev Field_name Required DisplayLabel Excelcol Adatlapsora Valtozo Kod szuro Keplet",
         "ID",
         {str("u:ev,Field_name")}},
        {"IktStatisztikaExcelparameter", "ID Ev Parameter Valuestr valueint", "ID", {str("u:Ev,Parameter")}},
        {"IktStatisztikaExcelsorok", "ID Agazatbetuszam Row Filename", "ID", {str("u:Filename,Agazatbetuszam")}},
        {"IktStatFutas", "ID Munkamenet Kezdete", "ID", {}},
        {"IkTAlszamkimutatas",
         "Munkamenet IktAlszamID AlszamIktFoszamID IAAlszam IATargy IABeerkezesideje IAElintIdo IAHatarido "
         "IAHataridoOka IAUgyiratJellege IABekuldo IACimzett IAHivatkozasiSzam IAElintezve IAHatarozatTipusa "
         "IAHatHozoSzerv IAHatFormaja IAHatTartalma IARegTevekenyseg IAGyujtoEloado IAGyujtoUgyfelID "
         "IAGyujtoJogiSzemelyID AlszamAktiv IAUgyiratDatuma IAKikuldo IAGyujtoUgyiratHelye IktAlszamAllapotID "
         "IAMellekletek HAtHozoKod HatHozoSzerv Bekuldo UgyiratJellege HatFormaja RegTevekenyseg Cimzett HataridoOka "
         "Elintido ElintNapszam HatTartalma HattartalmaKod HatTipusa AlszamUgyiratHelye Kikuldo AlszamNev "
         "AlszamForma AlszamCTelepulesID AlszamTelepulesNev AlszamIrSzam AlszamCUtcaID AlszamUtcaNev AlszamCHazSzam "
         "Hatarido felfuggesztesidotol felfuggesztesidoig AlszamDolgozoNev",
         "Munkamenet IktAlszamID",
         {str("Munkamenet,AlszamIktFoszamID")}},
        {"Iktkapjakview",
         "IKPev IktKapjaID IktAlszamID IKPSorszam titulus IKPUgyfelID IKPJogiSzemelyID IktPeloadoID IKPSzervezetiID "
         "IKPFeladva IKPFeladoKonyvbe Nev Irszam TelepulesNev UtcaNev CHazSzam IKPkijelol IKPAllapotID Allapot "
         "Foszam IktatoKonyvID",
         "",
         {}},
    };
    for (const TableShape &shape : shapes)
        expectTableShape(conn, shape);

    // The snapshots take their view's rows column by column after the session token.
    for (const auto &[table, view] : {std::pair{"IkTfoszamkimutatas", "IktFoszamKimutatasView"},
                                      std::pair{"IkTAlszamkimutatas", "IktAlszamKimutatasView"}}) {
        QList<CatalogColumn> t, v;
        ASSERT_TRUE(d().tableColumns(conn, str(table), &t));
        ASSERT_TRUE(d().tableColumns(conn, str(view), &v));
        // The snapshots are filled with INSERT ... SELECT ?, V.*, which matches columns by
        // position. The table therefore needs exactly one column more than its view, the token in
        // front; a column added to the view alone would make the fill fail.
        ASSERT_EQ(t.size(), v.size() + 1) << table;
        EXPECT_EQ(t.first().name.toLower(), str("munkamenet"));
    }
    // The statistics' result tables: one row per branch, a column per counted figure.
    for (const auto &[table, prefix, last] :
         {std::tuple{"IktStatAllamigazgatasi2008", "a", 71}, std::tuple{"iktstatonkormanyzati2008", "o", 66}}) {
        // The star tells expectColumns that the branch id is a key given by the program, not an
        // identity. The figure columns get no mark, so they must be neither key nor required, and
        // a branch's row can exist before its figures are filled in.
        QStringList columns{str("IktAgazatID*")};
        // The numbering starts at 2, after the branch id. For "a" and 71 the loop makes a2_oszlop
        // to a71_oszlop, 70 columns and the key; for "o" and 66 it makes 65 and the key.
        for (int i = 2; i <= last; ++i)
            columns << str("%1%2_oszlop").arg(str(prefix)).arg(i);
        // The UTF-8 temporary lives until the end of this full expression, so the pointer stays
        // valid during the call.
        expectColumns(table, columns.join(QLatin1Char(' ')).toUtf8().constData());
    }
}

// Checks chosen columns rather than whole tables: a column not named here is not compared. The
// second half tries the columns whose names need quoting, together with the unique indexes of
// their tables.
TEST_P(RegistryPostSchema, ColumnsHaveTheirWidthsAndTypes)
{
    // "column:shape" words; text columns by their width.
    struct Widths {
        const char *table;
        const char *columns;
    };
    const Widths widths[] = {
        {"IktFeladokonyvtetelek",
         "FLfaja:30 FLKuldemenyazonosito:30 FLCimzettNev:50 FLTelepules:50 FLIranyitoszam:6 FLUtcanev:50 FLUttipus:6 "
         "FLHazszam:20 FLKuldoneve:50 FLUgyiratszama:30 FLSulydij:money FLOsszesen:money FLMegjegyzes:memo "
         "FLAtvevo:50 FLAtvetelido:datetime FLKuldesiido:date FLmegjeloles:30 FLUtanvetelOsszeg:money "
         "FLUtanvetelBizazon:13 FLErtekNyilvantartasosszeg:money FLCimzett_ertcsat:1 FLFelado_ertcsat:1 "
         "FLCimzett_ertcim:60 FLFelado_ertcim:60"},
        {"IKTLevelmeret", "MEGNEVEZES:100 Dij:money PostaKod:9"},
        {"IKTSzolgKodTabla", "TablaNev:30 TablaLeiras:50"},
        {"IktErkeztetokonyvek", "kincstarazonosito:9 Megnyitasdatuma:date Zarasdatuma:date"},
        {"IkTIntezmeny",
         "Azonosito:14 Nev:35 Iranyitoszam:4 Helyseg:35 Utca:35 Megallapodas:8 Kezdoallas:10 Zaroallas:10 Telefon:15 "
         "Fax:15 EMail:50 Webcim:50 Adoszam:20 Szamlaszam:30 kincstarazonosito:9 TelepulesKod:6"},
        {"IktAdatlap",
         "ALTipus:1 MunkaOrak:dec EljarasiKoltseg:dec KozigBirsag:dec HatalybaLepes:datetime HatVisszaFiz:dec "
         "HatTerhel:dec ALExpeditalasDatum:datetime"},
        {"IkTfoszamkimutatas",
         "Munkamenet:int FoszamTipus:1 IFTargy:150 IFEloirat:30 IFUtoirat:30 IrattariMegnev:250 UgyiratHely:100 "
         "UgyTipus:50 EljarasJellege:100 EljarastInditotta:50 AgazatKod:2 AgazatNev:200 ElintIdo:50 Nev:111 "
         "JSzNev:100 SZNev:50 Forma:10 Telepulesnev:50 IrSzam:6 Utcanev:50 DolgozoNev:50"},
        {"IkTAlszamkimutatas",
         "Munkamenet:int IATargy:150 IAHivatkozasiSzam:50 IAMellekletek:200 HatHozoSzerv:100 Bekuldo:50 "
         "UgyiratJellege:50 HatFormaja:50 RegTevekenyseg:50 Cimzett:50 HataridoOka:50 Elintido:50 HatTartalma:100 "
         "HatTipusa:50 AlszamUgyiratHelye:100 Kikuldo:50 AlszamNev:111 AlszamForma:10 AlszamTelepulesNev:50 "
         "AlszamIrSzam:6 AlszamUtcaNev:50 AlszamCHazSzam:75 AlszamDolgozoNev:50"},
        {"IktStatAllamigazgatasi2008", "a52_oszlop:int a53_oszlop:money a54_oszlop:money a55_oszlop:money a56_oszlop:int"},
        {"iktstatonkormanyzati2008", "o47_oszlop:int o48_oszlop:money o49_oszlop:money o50_oszlop:money o51_oszlop:int"},
        {"IKtStatisztikamezok",
         "Field_name:100 DisplayLabel:100 Excelcol:4 Adatlapsora:500 Valtozo:100 Kod:1 szuro:1000 "
         "Keplet:500"},
        {"IktStatisztikaExcelparameter", "Parameter:100 Valuestr:1000 valueint:int"},
        {"IktStatisztikaExcelsorok", "Agazatbetuszam:4 Row:int Filename:100"},
        {"IktStatFutas", "Munkamenet:int Kezdete:datetime"},
    };
    for (const Widths &w : widths) {
        QList<CatalogColumn> columns;
        ASSERT_TRUE(d().tableColumns(conn, str(w.table), &columns)) << w.table;
        // Keyed by the lower-case name, because engines may report names in different case. The
        // words looked up below therefore have to arrive in lower case as well.
        QMap<QString, QString> got;
        for (const CatalogColumn &c : columns)
            got.insert(c.name.toLower(), columnShape(c));
        for (const QString &word : shapeWords(w.columns)) {
            const QString column = word.section(QLatin1Char(':'), 0, 0);
            // A word such as "flfaja:30" splits at the colon into the column and its expected
            // shape. A column the table lacks reads as "missing", so the failure says so instead
            // of showing an empty text.
            EXPECT_EQ(got.value(column, str("missing")), word.section(QLatin1Char(':'), 1))
                << w.table << " " << column.toStdString();
        }
    }

    // The reserved names, written through the dialect, on both engines; the year's definition
    // and the workbook's row are one each.
    const QString row = d().quoteIdentifier(str("Row"));
    const QString required = d().quoteIdentifier(str("Required"));
    // Only the quoted column name is pasted into the text; the row number stays a bound value. The
    // same statement can then run twice with different numbers.
    const QString sor = str("INSERT INTO IktStatisztikaExcelsorok (Agazatbetuszam, %1, Filename) VALUES ('A1', ?, "
                            "'all_hat_2016_2.xls')")
                            .arg(row);
    EXPECT_EQ(code(sor, {12}), 0);
    // The second insert differs only in the row number, 13 for 12, yet the index covers Filename
    // and Agazatbetuszam, so it is refused. Reading back 12 shows that the first value stayed.
    EXPECT_EQ(code(sor, {13}), DbError::UniqueKey);
    EXPECT_EQ(one(str("SELECT %1 FROM IktStatisztikaExcelsorok WHERE Agazatbetuszam = 'A1'").arg(row)).toInt(), 12);
    const QString mezo = str("INSERT INTO IKtStatisztikamezok (ev, Field_name, %1) VALUES (2026, 'a2_oszlop', ?)")
                             .arg(required);
    EXPECT_EQ(code(mezo, {1}), 0);
    // The same pattern for a year's field: ev and Field_name repeat, only the flag changes from 1
    // to 0, and the row keeps its 1.
    EXPECT_EQ(code(mezo, {0}), DbError::UniqueKey);
    EXPECT_EQ(one(str("SELECT %1 FROM IKtStatisztikamezok WHERE ev = 2026").arg(required)).toInt(), 1);
}

// Some columns hold 0 or -1 where there is no real parent row, so they must not carry a foreign
// key. The lists are compared as a whole: a reference that is added fails the test just as one
// that is dropped does.
TEST_P(RegistryPostSchema, ReferencesLeaveTheSentinelsFree)
{
    // "column>parent", as the catalogue lists them.
    struct Refs {
        const char *table;
        const char *references;
    };
    const Refs refs[] = {
        {"IktFeladokonyvtetelek",
         "feladokonyvid>iktfeladokonyvek flkezbesitveid>iktkezbesitve fllevelid>iktlevelmeret florszagid>iktorszag"},
        {"Iktfeladotelelfaja", "iktfeladotetelid>iktfeladokonyvtetelek iktfajaid>iktfajok"},
        {"Iktfeladoteleltipus", "iktfeladotetelid>iktfeladokonyvtetelek iktkuldesmodid>iktkuldesmodja"},
        {"IktFajtaszolgaltatas", "fajtakodid>iktfajok kulonszolgaltatid>iktkuldesmodja"},
        {"Iktegyuteshasznalat", "fokulonszolgaltatid>iktkuldesmodja kulonszolgaltatid>iktkuldesmodja"},
        {"IktOrszag", "orszagid>cimorszag viszonylatkod>iktviszonylatkod"},
        {"IktPostazo",
         "erkeztetokonyvid>ikterkeztetokonyvek pbonto>dolgozo peloado>dolgozo perkeztetoid>dolgozo "
         "pelektronikus>iradattipus pjogiszemelyid>jogiszemely pkezbesitesprioritasaid>iktprioritas "
         "pkuldemenytipusaid>iktkuldemenytipusa pkuldesmodjaid>iktbekuldesmodja"},
        {"IktAdatlap", "alkiallitotta>dolgozo iktalszamid>iktalszam"},
    };
    for (const Refs &r : refs) {
        QStringList expected = shapeWords(r.references);
        // Sorted so that the words above may stand in any order; tableReferences has to return its
        // list in the same sorted order for the two to be equal.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(tableReferences(conn, str(r.table)), expected) << r.table;
    }

    // An entry typed by hand (recipient and document 0) and a consignment of the unknown sender (-1).
    const int book = dispatchBook();
    // Neither IktKapjaID nor IktAlszamID appears among the entry table's references above. A
    // foreign key on either would refuse the 0, as no such parent exists.
    EXPECT_EQ(code(str("INSERT INTO IktFeladokonyvtetelek (FeladokonyvID, FLCimzettNev, FLTelepules, FLIranyitoszam, "
                       "FLUtcanev, FLHazszam, IktKapjaID, IktAlszamID) VALUES (?, 'Kovács Éva', 'Eger', '3300', "
                       "'Fő utca', '1', 0, 0)"),
                   {book}),
              0);
    // PUgyfelID is likewise absent from the references of IktPostazo, while its neighbour
    // PJogiszemelyID is listed there. That is what lets -1 through.
    EXPECT_EQ(code(str("INSERT INTO IktPostazo (PEv, PDatum, PLeiras, KozosID, PUgyfelID) VALUES (2026, ?, "
                       "'Kérelem', 0, -1)"),
                   {QDateTime(QDate(2026, 3, 2), QTime(9, 0))}),
              0);
    // The long date of no date is none.
    EXPECT_TRUE(one(str("SELECT LongYearMonthDay(NULL)")).isNull());
}

// An entry's serial comes from its own book, whose Sorszam always shows the next one to give. The
// database refuses to move the counter back or to renumber an entry, and reports both refusals
// under the foreign key error number.
TEST_P(RegistryPostSchema, DispatchEntriesTakeTheirBooksSerials)
{
    const int book = dispatchBook();
    const int other = dispatchBook();
    // The books are interleaved on purpose. One counter shared by both would give 1, 2, 3, 4; a
    // counter per book gives 1, 2, then 1 for the other book, then 3.
    for (int b : {book, book, other, book})
        ASSERT_EQ(entry(b), 0);
    // Ordering by the identity key brings the entries back in the order they were inserted, which
    // the expected list relies on.
    QSqlQuery q = runTestSql(conn, str("SELECT FeladokonyvID, FLTetelsorszam FROM IktFeladokonyvtetelek "
                                       "ORDER BY IktfeladotetelID"));
    QList<QVariantList> got;
    while (q.next())
        got << QVariantList{q.value(0).toInt(), q.value(1).toInt()};
    EXPECT_EQ(got, (QList<QVariantList>{{book, 1}, {book, 2}, {other, 1}, {book, 3}}));
    const QString next = str("SELECT Sorszam FROM Iktfeladokonyvek WHERE FeladokonyvID = ?");
    EXPECT_EQ(one(next, {book}).toInt(), 4);

    // A refused insert gives nothing away.
    EXPECT_EQ(entry(book, QVariant(QMetaType::fromType<QString>())), DbError::NotNull);
    EXPECT_EQ(one(next, {book}).toInt(), 4);
    // The book never goes back to a serial it gave; forward is fine, and an empty book's is free.
    EXPECT_EQ(code(str("UPDATE Iktfeladokonyvek SET Sorszam = 3 WHERE FeladokonyvID = ?"), {book}),
              DbError::ForeignKey);
    EXPECT_EQ(code(str("UPDATE Iktfeladokonyvek SET Sorszam = 10 WHERE FeladokonyvID = ?"), {book}), 0);
    const int empty = dispatchBook();
    // This book has no entries, so no serial limits where its counter may go.
    EXPECT_EQ(code(str("UPDATE Iktfeladokonyvek SET Sorszam = 40 WHERE FeladokonyvID = ?"), {empty}), 0);
    // An entry keeps its serial.
    EXPECT_EQ(code(str("UPDATE IktFeladokonyvtetelek SET FLTetelsorszam = 9 WHERE FeladokonyvID = ? "
                       "AND FLTetelsorszam = 1"),
                   {book}),
              DbError::ForeignKey);
    EXPECT_EQ(code(str("UPDATE IktFeladokonyvtetelek SET FLCimzettNev = 'Nagy Béla' WHERE FeladokonyvID = ? "
                       "AND FLTetelsorszam = 1"),
                   {book}),
              0);
}

// Follows one arrival book's counter from 41 to 43, so the calls depend on their order. Taking a
// serial and storing the consignment are separate steps: the routine moves the counter, and the
// insert carries the number itself.
TEST_P(RegistryPostSchema, ArrivalSerialsJoinTheSaveAndNumberTexts)
{
    const int ek = arrivalBook(str("ÉK"), 41);
    const int plain = arrivalBook(QVariant(), 7);
    const int closed = arrivalBook(QVariant(), 1);
    runTestSql(conn, str("UPDATE IktErkeztetokonyvek SET Zarasdatuma = ? WHERE ErkeztetokonyvID = ?"),
               {QDate(2026, 6, 30), closed});
    const int inactive = arrivalBook(QVariant(), 1);
    runTestSql(conn, str("UPDATE IktErkeztetokonyvek SET Aktiv = 0 WHERE ErkeztetokonyvID = ?"), {inactive});
    // The three books that must give nothing differ from a usable one in a single point each: a
    // closing date, the inactive flag, or the year 2025, while serial() asks for 2026.
    const int lastYear = arrivalBook(QVariant(), 1, 2025);

    EXPECT_EQ(serial(ek), QVariant(41));
    EXPECT_EQ(serial(ek).toInt(), 42);
    // The unknown book 999 joins the three unusable ones. All four end in a null serial, so a
    // caller has to handle null and cannot count on an error.
    for (int book : {closed, inactive, lastYear, 999})
        EXPECT_TRUE(serial(book).isNull()) << book;
    // By name, as a script calls it.
    const RoutineResult byName = RoutineRegistry::instance().call(
        conn, str("dbo.IRUjGetNextErkezetetosorszam"),
        {{str("@PEv"), 2026}, {str("@ErkeztetokonyvID"), plain}, {str("@Irany"), 0}});
    ASSERT_TRUE(byName.ok()) << byName.message.toStdString();
    EXPECT_EQ(IktPosta::sorszamOf(byName).toInt(), 7);

    // A save rolled back after taking 43 gives it back.
    ASSERT_TRUE(conn.transaction());
    EXPECT_EQ(serial(ek).toInt(), 43);
    ASSERT_TRUE(conn.rollback());
    EXPECT_EQ(one(str("SELECT Sorszam FROM IktErkeztetokonyvek WHERE ErkeztetokonyvID = ?"), {ek}).toInt(), 43);

    // Consignments with their serials, and the number texts.
    const QString insert = str("INSERT INTO IktPostazo (PEv, PSorszam, ErkeztetokonyvID, PDatum, PLeiras) "
                               "VALUES (2026, ?, ?, ?, 'Kérelem')");
    const QDateTime at(QDate(2026, 3, 2), QTime(9, 30));
    runTestSql(conn, insert, {41, ek, at});
    runTestSql(conn, insert, {7, plain, at});
    // A consignment may be stored without a serial. It shares its book with number 7, and the null
    // serial must lead to a null text, not to a text with an empty number.
    runTestSql(conn, insert, {QVariant(QMetaType::fromType<int>()), plain, at});
    // The text is built from the consignment's year and id, with the book's identifier and a dash
    // in front when the book has one: "ÉK-41/2026" against "7/2026". The ordering by id matches
    // the texts to the three inserts above.
    QSqlQuery q = runTestSql(conn, str("SELECT ErkeztetosorszamGeneralas(PEv, PostazoID) FROM IktPostazo "
                                       "ORDER BY PostazoID"));
    QVariantList texts;
    while (q.next())
        texts << q.value(0);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0].toString(), str("ÉK-41/2026"));
    EXPECT_EQ(texts[1].toString(), str("7/2026"));
    EXPECT_TRUE(texts[2].isNull());
    EXPECT_TRUE(one(str("SELECT ErkeztetosorszamGeneralas(2026, 999)")).isNull());
    // The same serial twice in a book and year; the book going back below a serial it gave.
    EXPECT_EQ(code(insert, {41, ek, at}), DbError::UniqueKey);
    // The counter stands at 43 and 41 is in use, so setting it to 41 would give that number out
    // again.
    EXPECT_EQ(code(str("UPDATE IktErkeztetokonyvek SET Sorszam = 41 WHERE ErkeztetokonyvID = ?"), {ek}),
              DbError::ForeignKey);
    // A closed year gives no serial.
    runTestSql(conn, str("INSERT INTO IktEvzaras (IktLezartEv) VALUES (2026)"));
    EXPECT_TRUE(serial(ek).isNull());
    // The date is bound in the dialect's own form. The text has the Hungarian month name in lower
    // case and the day without a leading zero.
    EXPECT_EQ(one(str("SELECT LongYearMonthDay(?)"), {d().dateToSql(QDate(2026, 3, 2))}).toString(),
              str("2026. március 2."));
}

// A book's counter is one number for all its years and directions, although the unique index
// counts the serials of each year and direction apart. The lower limit for the counter must
// therefore come from the highest serial of the whole book.
TEST_P(RegistryPostSchema, ArrivalBookNeverGoesBackBelowASerialOfAnyYearOrDirection)
{
    const int book = arrivalBook(QVariant(), 1);
    const int other = arrivalBook(QVariant(), 1);
    const QString insert = str("INSERT INTO IktPostazo (PEv, Irany, PSorszam, ErkeztetokonyvID, PDatum, PLeiras) "
                               "VALUES (?, ?, ?, ?, ?, 'Kérelem')");
    const QDateTime at(QDate(2026, 3, 2), QTime(9, 30));
    const QVariant none(QMetaType::fromType<int>());
    // Each row covers one way to get the limit wrong: another year (12), the other direction (30),
    // the direction the routine is asked for (5), no serial at all, and another book (90).
    for (const QVariantList &row : QList<QVariantList>{
             {2025, 0, 12, book}, {2026, 1, 30, book}, {2026, 0, 5, book}, {2026, 0, none, book}, {2026, 0, 90, other}})
        runTestSql(conn, insert, {row[0], row[1], row[2], row[3], at});
    // The highest serial of the book is 30 (another year's 12 and the other book's 90 aside).
    const QString set = str("UPDATE IktErkeztetokonyvek SET Sorszam = ? WHERE ErkeztetokonyvID = ?");
    // The new value must be above 30, so 30 itself is refused and 31 is the first to pass. 6 would
    // do if only 2026 and direction 0 counted, where the highest is 5. The casts keep the pairs of
    // one type, which the braced list needs.
    for (const auto &[sorszam, expected] : {std::pair{30, int(DbError::ForeignKey)},
                                            std::pair{12, int(DbError::ForeignKey)},
                                            std::pair{6, int(DbError::ForeignKey)}, std::pair{31, 0},
                                            std::pair{60, 0}})
        EXPECT_EQ(code(set, {sorszam, book}), expected) << sorszam;
}

// Several windows keep their listings in the same two tables, told apart by the session handle in
// Munkamenet. The test fills three sessions, checks that none sees another's rows, and then clears
// the one whose program is gone.
TEST_P(RegistryPostSchema, ListingSnapshotsBelongToTheirSession)
{
    // band() returns an error number, not an id, so the id is looked up by name afterwards. The
    // lambda lets both steps initialise one constant.
    const int sav = [&] {
        band(str("Általános"), 1, 0);
        return bandId(str("Általános"));
    }();
    const int c2026 = caseOf(sav, 1);
    document(c2026, 1);
    document(c2026, 2);
    // Written out because caseOf() always uses 2026 and sets no officer. This case needs 2025 and
    // an officer, whose name is checked further down. book(2025) is evaluated as an argument, so
    // the book exists before the insert runs.
    runTestSql(conn,
               str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                   "IFEloado) VALUES (1, 2025, ?, ?, ?, 'Tavalyi', ?)"),
               {book(2025), sav, szerv, dolgozo});

    registerSessionTokenTables();
    SessionToken a = SessionToken::take(conn);
    const qint64 sessionA = a.newWindowHandle();
    const qint64 sessionB = a.newWindowHandle();
    // Built like a real handle, the token times WindowFactor plus a window number. The LL suffix
    // makes the product 64 bits wide.
    const qint64 gone = 777777LL * SessionToken::WindowFactor + 1; // a program without a token row
    // Cases must be copied before documents, because the second insert picks its documents through
    // the case rows already stored for the session. In the other order it would find no cases and
    // copy nothing.
    auto fill = [&](qint64 session, int year) {
        runTestSql(conn, str("INSERT INTO IkTfoszamkimutatas SELECT ?, V.* FROM IktFoszamKimutatasView V "
                             "WHERE V.IFEv = ?"),
                   {session, year});
        runTestSql(conn,
                   str("INSERT INTO IkTAlszamkimutatas SELECT ?, V.* FROM IktAlszamKimutatasView V "
                       "WHERE V.AlszamIktFoszamID IN (SELECT IktFoszamID FROM IkTfoszamkimutatas "
                       "WHERE Munkamenet = ? AND IFEv = ?)"),
                   {session, session, year});
    };
    fill(sessionA, 2026);
    fill(sessionB, 2025);
    // The same cases and documents as session A's. Both copies fit because the session handle is
    // part of the key.
    fill(gone, 2026);
    // The left join keeps a case without documents as one row. Matching on the session too is
    // essential: by case id alone, session A's case would also pair with the gone session's copies
    // and count 4 instead of 2.
    const QString years = str("SELECT COUNT(*) FROM IkTfoszamkimutatas K LEFT JOIN IkTAlszamkimutatas A "
                              "ON A.Munkamenet = K.Munkamenet AND A.AlszamIktFoszamID = K.IktFoszamID "
                              "WHERE K.Munkamenet = ? AND K.IFEv = ?");
    EXPECT_EQ(one(years, {sessionA, 2026}).toInt(), 2); // the case with its two documents
    EXPECT_EQ(one(years, {sessionA, 2025}).toInt(), 0);
    EXPECT_EQ(one(years, {sessionB, 2025}).toInt(), 1); // the case without documents
    EXPECT_EQ(one(str("SELECT FoszamTipus FROM IkTfoszamkimutatas WHERE Munkamenet = ?"), {sessionB}).toString(),
              str("F"));
    EXPECT_EQ(one(str("SELECT DolgozoNev FROM IkTfoszamkimutatas WHERE Munkamenet = ?"), {sessionB}).toString(),
              str("Kiss Anna"));

    // Run while token a is still held, so session A's rows must survive and the release has to
    // wait until the end. The 1 counted for A is its single case of 2026; the gone session must
    // lose its rows in both tables.
    cleanUpGoneSessions(conn);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IkTfoszamkimutatas WHERE Munkamenet = ?"), {gone}).toInt(), 0);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IkTAlszamkimutatas WHERE Munkamenet = ?"), {gone}).toInt(), 0);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IkTfoszamkimutatas WHERE Munkamenet = ?"), {sessionA}).toInt(), 1);
    a.release(conn);
}

// Three links that hang on one document: its data sheets, its recipient as the view shows it, and
// the consignment it came from.
TEST_P(RegistryPostSchema, SheetsRecipientsAndCaseLinks)
{
    band(str("Általános"), 1, 0);
    const int c = caseOf(bandId(str("Általános")), 1);
    const int doc = document(c, 1);
    const QString sheet = str("INSERT INTO IktAdatlap (IktAlszamID, ALTipus) VALUES (?, ?)");
    EXPECT_EQ(code(sheet, {doc, str("A")}), 0);
    EXPECT_EQ(code(sheet, {doc, str("B")}), 0);
    EXPECT_EQ(code(sheet, {doc, str("A")}), DbError::UniqueKey);
    // A document takes one sheet of type A and one of type B. The second A breaks the unique
    // index, while C is refused as a type, under another error number, although no sheet of type C
    // exists yet.
    EXPECT_EQ(code(sheet, {doc, str("C")}), DbError::ForeignKey);

    // An officer recipient shows by the officer's name, with the case's number and book.
    runTestSql(conn, str("INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, IktPeloadoID, IKPev) VALUES (?, 1, ?, 2026)"),
               {doc, dolgozo});
    // No filter is needed, because this is the only recipient in the fresh database. The insert
    // gave just the officer's id and the serial, so name, title, case number, book and state must
    // all come from the view or from defaults.
    QSqlQuery q = runTestSql(conn, str("SELECT Nev, titulus, Foszam, IktatoKonyvID, Allapot FROM Iktkapjakview"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), str("Kiss Anna"));
    EXPECT_EQ(q.value(1).toString(), str("Előadó"));
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toInt(), konyv);
    EXPECT_EQ(q.value(4).toString(), str("Rögzített"));

    // The consignment a case was registered from: the case of a client with a grant.
    runTestSql(conn, str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES ('Kovács Éva')"));
    const QVariant ugyfel = one(str("SELECT MAX(UgyfelID) FROM SzeUgyfel"));
    runTestSql(conn, str("INSERT INTO EllSzamolasMod (SzamolasMod, Aktiv) VALUES ('Kézi', 1)"));
    runTestSql(conn, str("INSERT INTO PugyUtalasTipus (PugyUtalasTipus) VALUES ('Posta')"));
    runTestSql(conn, str("INSERT INTO EllJogcim (Jogcim, EllFormaID, SzamolasModID, Folyositas) "
                         "VALUES ('Próba', 2116, (SELECT MAX(SzamolasModID) FROM EllSzamolasMod), 'R')"));
    runTestSql(conn,
               str("INSERT INTO EllFelvetel (UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam, EllFormaID, "
                   "JogcimID, UgyintezoID, UtalasTipusID, ModulID) VALUES (?, ?, ?, 'x', 2116, "
                   "(SELECT MAX(JogcimID) FROM EllJogcim), ?, (SELECT MAX(PugyUtalasTipusID) FROM PugyUtalasTipus), 14)"),
               {ugyfel, QDate(2026, 1, 1), QDate(2026, 1, 1), dolgozo});
    runTestSql(conn, str("UPDATE IktFoszam SET IFUgyfelID = ?, kozosID = ? WHERE IktFoszamID = ?"),
               {ugyfel, ugyfel, c});
    const QString link = str("SELECT PostazoID FROM iktalszamkapcsolat WHERE IktAlszamID = ?");
    EXPECT_TRUE(one(link, {doc}).isNull());
    // The link view gave nothing before this insert. The consignment gets the chosen id 12 and
    // names both the case and the document, so the two views, one asked by document and one by
    // case, must both lead to 12.
    runTestSql(conn,
               str("INSERT INTO IktPostazo (PostazoID, PEv, PDatum, PLeiras, PIktatva, PFoszamID, PAlszamID) "
                   "VALUES (12, 2026, ?, 'Kérelem', 1, ?, ?)"),
               {QDateTime(QDate(2026, 3, 2), QTime(9, 0)), c, doc});
    EXPECT_EQ(one(link, {doc}).toInt(), 12);
    EXPECT_EQ(one(str("SELECT PostazoID FROM iktFoszamkapcsolat WHERE Iktfoszamid = ?"), {c}).toInt(), 12);
}

// Checks the rows the schema ships with; the test itself inserts nothing. The counts prove the
// rows are there, and the texts at the end prove that accented letters came through unchanged.
TEST_P(RegistryPostSchema, ShipsThePostsRowsAndRights)
{
    struct Count {
        const char *sql;
        int expected;
    };
    // Where a query lists ids, the expected number is the length of the list: 16 rights in the
    // first, so a single missing right gives 15. An id added to a list needs its count raised as
    // well.
    const Count counts[] = {
        {"SELECT COUNT(*) FROM AdmJog WHERE TipusID = 12 AND JogID IN (11017, 11018, 11019, 11020, 11022, 11023, "
         "11024, 11025, 11026, 11027, 11028, 11030, 11032, 11056, 18065, 18157)",
         16},
        {"SELECT COUNT(*) FROM AdmJogCsop WHERE CsoportID = 2 AND TipusID = 12 AND JogID IN (11017, 11056, 18157)",
         3},
        {"SELECT COUNT(*) FROM IKTSzolgKodTabla WHERE Modosithato = 1", 8},
        {"SELECT COUNT(*) FROM iRAdattipus", 2},
        {"SELECT COUNT(*) FROM IktViszonylatKod WHERE KOD = 'BE'", 1},
        {"SELECT COUNT(*) FROM IKTKezbesitve WHERE ID = 1", 1},
        {"SELECT COUNT(*) FROM IKTAAdatlapsorok WHERE IFEv = 2000", 19},
        {"SELECT COUNT(*) FROM IktIratmintakat WHERE CsoportID IN (15, 23)", 2},
    };
    for (const Count &c : counts)
        EXPECT_EQ(one(str(c.sql)).toInt(), c.expected) << c.sql;
    EXPECT_EQ(one(str("SELECT JogMegnevezes FROM AdmJog WHERE JogID = 11056")).toString(),
              str("Statisztikai mezők és szűrők módosítása"));
    EXPECT_EQ(one(str("SELECT TablaLeiras FROM IKTSzolgKodTabla WHERE TablaNev = 'IKTLevelmeret'")).toString(),
              str("Levél méretek"));
    EXPECT_EQ(one(str("SELECT Megnevezes FROM IKTAAdatlapsorok WHERE IFEv = 2000 AND fieldname = 'MunkaOrak'"))
                  .toString(),
              str("12. Az ügyre fordított munkaórák száma:"));
}

// TEST_P bodies run only for the parameters that a suite instantiation supplies, so the class
// needs this line for its tests to run at all.
KALVORA_DB_TEST_SUITE(RegistryPostSchema);
