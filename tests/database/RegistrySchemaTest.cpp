/*
 * Checks the registry's database schema from outside: the tables with their columns and keys, the
 * rules the database enforces on changes, and the rows it is shipped with. The rule tests put rows
 * in over conn, with the fixture's helpers or plain SQL, then compare the error code of a further
 * statement, or the values read back, with the expected ones. Steps within a test share their
 * rows: a statement that is accepted changes what the later ones meet, so the order of steps and
 * of the case tables matters.
 */
#include "tests/database/RegistrySchemaFixture.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

// Table, then its columns: "+" an identity key, "*" a key given by the program,
// "!" required.
TEST_P(RegistrySchema, HasTheTablesWithTheirColumnsAndKeys)
{
    // One expected table. The columns text holds names separated by spaces, each with at most one
    // of the marks explained above; a name without a mark is neither a key nor required. Two
    // marked keys in one table mean a key of two columns, as in "TablaNev* IDOszlop* UtolsoID!".
    struct Table {
        const char *name;
        const char *columns;
    };
    // Adjacent literals are joined by the compiler, so a continued line has to end with a space;
    // without it the last name of one line and the first of the next would become a single column
    // name. The four Naplo tables repeat the columns of the table they log without the "!" marks,
    // and add MuveletID, MuveletDatuma and MuveletvegzoID. A column added to a logged table
    // therefore belongs in two entries here.
    const Table tables[] = {
        {"IktLogmuvelet", "ID* Megnevezes!"},
        {"IktIratkezelesTipus", "ID+ Azonosito Megnevezes! Iktatoszammaszk"},
        {"IktEvek",
         "IktEvID+ IKtEv! Erkeztetosorszam! Alszamkezdosorszama! "
         "Iktatokonyvsorszam! Onkormanyzati! "
         "Irattaritetelszammaszk! Erkeztetoszammaszk! "
         "Erkeztetosorszammaszk! Erkkonyvazmaszk! Iratkezeles! "
         "Iktatoszammaszk! Kozpontierkeztetosorszam "
         "IKtElsoalszamletakar Iktatokonyvmaszk Kimenosorszam "
         "KimenoIratAzonmaszk! Ugytargymaszk egyedi_azonosito "
         "Targyszavakmaszk IFLezart"},
        {"IktEvzaras", "IktEvzarID+ IktLezartEv! RogzitoID RogzitesDatuma"},
        {"IktSzervEgyseg", "SzervID+ SzervprnID! SzervNev!"},
        {"IktSzervDolgozo", "SzervDolgozoID+ SzervID! DolgozoID! UserID HelyetesID"},
        {"IktIktatoKonyv",
         "IktatoKonyvID+ IKKod IKNev! IKEv! Aktiv! Lezart! "
         "SzervID! IFIrattariJel IFIrattariJelKod "
         "IKGyujtoFelsoHatar! IKGyujtoKovetkezo! IKSorszam"},
        {"IktSavok",
         "SavID+ SavMegnev! SavIktatoKonyv! SavAlsohatar! "
         "SavFelsohatar SavKovetkezo SavKellFelsohatar! "
         "SzervEgysegID!"},
        {"IKTFoszamallapot",
         "IktAllapotID* Megnevezes! CanModify! CanDelete! CanClose! CanLookUp! "
         "CanModifyDetail! CanOpen! CanRent! "
         "CanIratminta! CanRentDetail!"},
        {"IktAlszamallapot", "IktAlszamAllapotID* Megnevezes! CanModify! CanDelete! Color!"},
        {"IktAllapot", "ID* Megnevezes!"},
        {"IratIranya", "ID+ Megnevezes!"},
        {"IktFoszam",
         "IktFoszamID+ IFFoszam IFEv! IFFoGyujto IFIktatoKonyvID! IFSavID "
         "IFSzervEgysegID! IFTargy! IFUgyTipus "
         "IFAgazatID IFIrattariJel IFIrattariJelKod IFUgyiratHelye kozosID "
         "IFUgyfelID IFJogiSzemelyID IFEloado "
         "IFEljarastInditotta IFEljarasJellege IFEloirat IFEloiratID IFUtoirat "
         "IFUtoiratID IFEgyebEloirat "
         "IFMegjegyzes IFGyujtoElintIdo IFhataridobe IFirataridatum "
         "IFSelejtezesdatuma IFLevertardatuma IFLogolas! "
         "IktAllapotID IktKolcsonzesitetelID Aktiv! RogzitoID RogzitesDatuma"},
        {"IktAlszam",
         "IktAlszamID* IktFoszamID! IAAlszam! IATargy! IranyID! IAUgyiratDatuma "
         "IABeerkezesideje IAElintIdo! "
         "ElintezesHatarido IAHatarido IAHataridoOka IAUgyiratJellege IABekuldo "
         "IACimzett IAKikuldo IAbeUgyFelID "
         "IAbeJogiSzemelyID IAcimUgyfelID IAcimJogiSzemelyID IAHivatkozasiSzam "
         "IAMellekletek IAMegjegyzes "
         "IAElintezve IAHatarozatTipusa IAHatHozoSzerv IAHatFormaja "
         "IAHatTartalma IARegTevekenyseg IAGyujtoEloado "
         "IAGyujtoEljarasJellege IAGyujtoUgyiratHelye IAGyujtoUgyfelID "
         "IAGyujtoJogiSzemelyID IAfelfuggesztesidotol "
         "IAfelfuggesztesidoig IAfelfuggesztesoka IAhataridobe IAirataridatum "
         "IASelejtezesdatuma IALogolas! "
         "IktAlszamAllapotID IktKolcsonzesitetelID kozosId Aktiv! RogzitoID "
         "RogzitesDatuma"},
        {"Iktkapjak",
         "IktKapjaID+ IktAlszamID! IKPSorszam! IKPUgyfelID "
         "IKPJogiSzemelyID IKPFeladva! IKPev IktPeloadoID "
         "IKPSzervezetiID IKPFeladoKonyvbe! IKPAtveve! IKPkijelol! "
         "IKPAllapotID! IKPLogolas! RogzitoID "
         "RogzitesDatuma"},
        {"IktTablaKulcs", "TablaNev* IDOszlop* UtolsoID!"},
        {"IktFoszamAlszam", "IktFoszamID* UtolsoAlszam!"},
        {"IktFoszamNaplo",
         "ID+ IktFoszamID! IFFoszam IFEv IFFoGyujto IFIktatoKonyvID IFSavID "
         "IFSzervEgysegID IFTargy IFUgyTipus "
         "IFAgazatID IFIrattariJel IFIrattariJelKod IFUgyiratHelye kozosID "
         "IFUgyfelID IFJogiSzemelyID IFEloado "
         "IFEljarastInditotta IFEljarasJellege IFEloirat IFEloiratID IFUtoirat "
         "IFUtoiratID IFEgyebEloirat "
         "IFMegjegyzes IFGyujtoElintIdo IFhataridobe IFirataridatum "
         "IFSelejtezesdatuma IFLevertardatuma IFLogolas "
         "IktAllapotID IktKolcsonzesitetelID Aktiv RogzitoID RogzitesDatuma "
         "MuveletID! MuveletDatuma! "
         "MuveletvegzoID"},
        {"IktAlszamNaplo",
         "ID+ IktAlszamID! IktFoszamID IAAlszam IATargy IranyID IAUgyiratDatuma "
         "IABeerkezesideje IAElintIdo "
         "ElintezesHatarido IAHatarido IAHataridoOka IAUgyiratJellege IABekuldo "
         "IACimzett IAKikuldo IAbeUgyFelID "
         "IAbeJogiSzemelyID IAcimUgyfelID IAcimJogiSzemelyID IAHivatkozasiSzam "
         "IAMellekletek IAMegjegyzes "
         "IAElintezve IAHatarozatTipusa IAHatHozoSzerv IAHatFormaja "
         "IAHatTartalma IARegTevekenyseg IAGyujtoEloado "
         "IAGyujtoEljarasJellege IAGyujtoUgyiratHelye IAGyujtoUgyfelID "
         "IAGyujtoJogiSzemelyID IAfelfuggesztesidotol "
         "IAfelfuggesztesidoig IAfelfuggesztesoka IAhataridobe IAirataridatum "
         "IASelejtezesdatuma IALogolas "
         "IktAlszamAllapotID IktKolcsonzesitetelID kozosId Aktiv RogzitoID "
         "RogzitesDatuma MuveletID! MuveletDatuma! "
         "MuveletvegzoID"},
        {"IktKapjakNaplo",
         "ID+ IktKapjaID! IktAlszamID IKPSorszam IKPUgyfelID IKPJogiSzemelyID "
         "IKPFeladva IKPev IktPeloadoID "
         "IKPSzervezetiID IKPFeladoKonyvbe IKPAtveve IKPkijelol IKPAllapotID "
         "IKPLogolas RogzitoID RogzitesDatuma "
         "MuveletID! MuveletDatuma! MuveletvegzoID"},
        {"IktIrattariJelNaplo",
         "ID+ JelID! Kod Ugykorszam Megnevezes Aktiv ev Bmjel IktAgazatID "
         "ugytipusid selejtid LtID KozpontiAgazatID "
         "IKtkozpontiID IFLogolas selejtezesev Ltev RogzitoID RogzitesDatuma "
         "MuveletID! MuveletDatuma! "
         "MuveletvegzoID"},
        {"IKTAAdatlapsorok", "ID+ fieldname! Megnevezes IFEv! Sorszam Visible!"},
        {"IktEljarastInditotta", "ID+ Megnevezes!"},
        {"IktHataridoOka", "ID+ Megnevezes!"},
        {"IktUgyiratJellege", "ID+ Megnevezes!"},
        {"IktBekuldo", "ID+ Megnevezes!"},
        {"IktCimzett", "ID+ Megnevezes!"},
        {"IktKikuldo", "ID+ Megnevezes!"},
        {"IktHatarozatTipus", "ID+ Megnevezes!"},
        {"IktHatarozatFormaja", "ID+ Megnevezes!"},
        {"IktRegTevekenyseg", "ID+ Megnevezes!"},
        {"IktJogFellebbezes", "ID+ Megnevezes!"},
        {"IktJogBiroi", "ID+ Megnevezes!"},
        {"IktJogFelugyeleti", "ID+ Megnevezes!"},
        {"IktJogUgyesziOvas", "ID+ Megnevezes!"},
        {"IktJogorvoslatOka", "ID+ Megnevezes!"},
        {"IktVegrehajtIntezkedes", "ID+ Megnevezes!"},
        {"IktVegrehajtKifogas", "ID+ Megnevezes!"},
        {"IktKolcsonzescelja", "ID+ Megnevezes!"},
        {"ExpKodTabla", "TablaNev* TablaLeiras CanInsert! CanModify! CanDelete! Modosithato!"},
        {"IktEljarasJellege", "ID+ Kod! MEGNEVEZES! Aktiv!"},
        {"IktUgyintHatarido", "ID+ Kod! MEGNEVEZES! Aktiv!"},
        {"IktJogEljartipus", "ID+ Kod! MEGNEVEZES! Aktiv!"},
        {"IktJogEljarDontMeghoz", "ID+ Kod! MEGNEVEZES! Aktiv!"},
        {"IktJogEljarDontTartam", "ID+ Kod! MEGNEVEZES! Aktiv!"},
        {"IktHatarozatHozoSzerv", "ID+ Kod! MEGNEVEZES! Aktiv!"},
        {"IktHatarozatTartalma", "ID+ Kod! MEGNEVEZES! Aktiv!"},
        {"IKTDontessorsa", "ID+ Kod! MEGNEVEZES! Aktiv!"},
        {"IktEljarasFoka", "ID+ Kod! MEGNEVEZES! Aktiv!"},
        {"IktSajatHataskor", "ID+ Kod! MEGNEVEZES! Aktiv!"},
        {"IktElsoFokHat", "ID+ Kod! MEGNEVEZES! Aktiv!"},
        {"IktJogEljarDonttipus", "ID+ Kod! MEGNEVEZES! Aktiv!"},
        {"IktMasodfokDontFel", "ID+ Kod! MEGNEVEZES! Aktiv!"},
        {"IktElsofokuHatosag", "ID+ Kod! MEGNEVEZES! Aktiv!"},
        {"IktFelfuggesztoka", "ID+ Kod! MEGNEVEZES! Aktiv!"},
        {"IktAlszamJogorvoslat",
         "IktAlszamID* IAJogElsofokuHatosag IAJogFellebbezes IAJogFellebbezesOk "
         "IAJogBiroi IAJogBiroiOk "
         "IAJogFelugyeleti IAJogFelugyeletiOk IAJogUgyeszi IAJogUgyesziOk "
         "IAJogVegrehajtIntezkedes "
         "IAJogVegrehajtKifogas RogzitoID RogzitesDatuma"},
        {"IktSablonFoszam",
         "IktSablonFoszamID+ IktSablonFoszamNev! IFTargy "
         "IFUgyTipus IFIrattariJel IFAgazatID IFSzervEgysegID "
         "IFUgyiratHelye IFEloado IFEljarastInditotta "
         "IFEljarasJellege IFEloirat IFUtoirat IFMegjegyzes "
         "IFIktatoKonyvID Aktiv!"},
        {"IktSablonAlszam",
         "IktSablonAlszamID+ IktSablonFoszamID IktSablonAlszamNev! IATargy! "
         "IAElintIdo! IAHataridoOka "
         "IAUgyiratJellege IABekuldo IACimzett IAHivatkozasiSzam IAGyujtoEloado "
         "IAGyujtoEljarasJellege IAHatFormaja "
         "IAHatarozatTipusa IAHatHozoSzerv IAHatTartalma IARegTevekenyseg "
         "IAMellekletek IAMegjegyzes Aktiv!"},
        {"IktIratmintakat", "CsoportID+ Megnevezes! Aktiv! ModulID"},
        {"Iktadonem", "AdonemID+ AN_KOD! ADONEV! Aktiv!"},
        {"IKTKozpontiAgazatCsoport", "AgazatCsoportID+ AcBetu! ACNev! Ev Aktiv!"},
        {"IKTKozpontiAgazatok", "IktAgazatID+ AgazatCsoportID! AgBetu AGSzam AGAgazat AGnev! Aktiv!"},
        {"IktAgazatCsoport",
         "AgazatCsoportID+ ACBetu! ACNev! ACSajat! Ev "
         "Onkormanyzati! SzervID Aktiv! KozpontiCsoportID"},
        {"IktAgazatok",
         "IktAgazatID+ AgazatCsoportID! AGbetu AGSzam AGAgazat "
         "AGNev! AGSajat! Onkormanyzati Aktiv! SzervID "
         "KozpontiCsoportID KozpontiAgazatID ev"},
        {"IKTkLevido", "ID+ kod! ev! honap! nap! Megnevezes"},
        {"IKTkselejtido", "ID+ kod! Megnevezes! ev! honap! nap! Aktiv! Sajat! Visszavonas!"},
        {"IKTOnkormtipus", "ID+ Megnevezes! fieldname!"},
        {"IktIrattariJelkozos",
         "ID+ IktAgazatID ACBetu ugykorszam! Megnevezes I_Megyei II_Fovarosi "
         "III_Megyei IV_keruleti V_Varosi "
         "VI_Kozsegi Lt LtID selejtid Ev Kijelol! Aktiv! aktiratarijel AGagazat "
         "KellLt Aktualis RogzitoID "
         "RogzitesDatuma"},
        {"IktElintezesiIdo", "ID+ Megnevezes! NapokSzama Munkanapokszama Egyedi! Alapertelmezett!"},
        {"IktUgyiratHelye", "ID+ Megnevezes! Color! OwnerID Onk!"},
        {"IktUgyTipus",
         "ID+ Megnevezes! IktAgazatID IktIratariID "
         "IktElintezesID IFEljarasjellegID RevexaID"},
        {"IktIrattariJel",
         "ID+ Kod! Ugykorszam Megnevezes! Aktiv! ev Bmjel! IktAgazatID "
         "ugytipusid selejtid LtID KozpontiAgazatID "
         "IKtkozpontiID IFLogolas! selejtezesev Ltev RogzitoID RogzitesDatuma"},
        {"IktKolcsonzesikonyvek",
         "KolcsonzesikonyvID+ Megnevezes! Megnyitasdatuma! Zarasdatuma Sorszam! "
         "RogzitoID RogzitesDatuma FLEv "
         "Aktiv!"},
        {"IktKolcsonzesitetelek",
         "IktKolcsonzesitetelID+ KolcsonzesiKonyvID! IktFoszamID IktAlszamID "
         "IktIktatoszam! IATargy! "
         "IAGyujtoUgyiratHelye! IKtKolcsonzoID! IKtKolcsonzescelja! "
         "IktKolcsonzesideje! IktKolcsonzeshatarideje! "
         "IktVisszavetelideje IKtVisszavevoID IktMegjegyzes RogzitoID "
         "RogzitesDatuma koltetelsorszam EngedelyezoID "
         "engIktFoszamID engIktAlszamID engiktatoszam Vegzoid! Engedelyezes"},
        {"IktSelejtezesallapot",
         "IktselejtezesallapotID* Megnevezes! CanModify! CanDelete! CanInsert! "
         "CanInsertDetail! CanModifyDetail! "
         "CanDeleteDetail! CanClose!"},
        {"IktLeveltarozasallapot",
         "IktLeveltarallapotID* Megnevezes CanModify! CanDelete! CanInsert! "
         "CanInsertDetail! CanModifyDetail! "
         "CanDeleteDetail! CanClose!"},
        {"IktSelejtkonyv",
         "IktselejtID+ IKtSelejtezeseve! Iktmunkakezdet! Iktmunkavege "
         "IktSelejtEllenorzoID! Ikteredetiterjedelem "
         "Iktselejtezettterjedelem engiktatoszam! engIktFoszamID engIktAlszamID "
         "IFSzervEgysegID! Iktjogszabalyok "
         "IktselejtezesallapotID"},
        {"IktSelejttetelek",
         "IKtselejttetelID+ IktselejtID! IktFoszamID! IktIktatoszam IFTargy "
         "IFIktatoKonyvID IFIrattariJel "
         "IFEloiratID IFUtoiratID Kijelol! Selejtezve! Iktteteleredetiterjedelem "
         "Ikttetelselejtezettterjedelem"},
        {"IktSelejttagok", "ID+ IktselejtID! IktTagID! MunkakorID!"},
        {"Iktleveltarikonyv",
         "IktLeveltarID+ IKtLeveltarozasseve! Iktmunkakezdet! Iktmunkavege "
         "IktAtadoID IktAtvevoID "
         "IktAtadoSzervEgysegID IktAtvevoSzervEgysegID Ikteredetiterjedelem "
         "IktLeveltarozottterjedelem "
         "engiktatoszam engIktFoszamID engIktAlszamID Iktindoklas "
         "IktLeveltarallapotID"},
        {"IktLeveltaritetelek",
         "IKtLeveltaritetelID+ IktLeveltarID! IktIktatoszam IktFoszamID! IFTargy "
         "IFIktatoKonyvID Kijelol! "
         "Leveltarozva! Iktteteleredetiterjedelem IkttetelLevetariterjedelem "
         "IFIrattariJel IFUtoiratID IFEloiratID"},
        {"IktLeveltarozotagok", "ID+ IktLeveltarID! IktTagID MunkakorID"},
        {"IktAtmenetiIrattar", "IktAtmenetiIrattarID+ Megnevezes! SzervID TarolasiIdo!"},
    };
    for (const Table &t : tables)
        expectColumns(t.name, t.columns);
    // The clients' taxpayer id of the local-tax program.
    QList<CatalogColumn> clients;
    // Asserted rather than expected, as the search below has nothing to look through if the
    // catalog can't be read. Only one column of this table matters here: it must exist with a size
    // of 6, and its name is compared without regard to letter case.
    ASSERT_TRUE(d().tableColumns(conn, str("SzeUgyfel"), &clients));
    EXPECT_TRUE(std::any_of(clients.cbegin(), clients.cend(), [](const CatalogColumn &c) {
        return c.name.compare(QLatin1String("RevexaAdozoazon"), Qt::CaseInsensitive) == 0 && c.size == 6;
    }));
    // Every reference of the registry to a table there is holds; those to a table
    // not made yet (the legal persons) wait for it.
    QSqlQuery q = runTestSql(conn,
                             str("SELECT ChildTable, ChildColumn, ParentTable, Installed FROM "
                                 "SchemaReference "
                                 "WHERE ChildTable LIKE 'Ikt%' ORDER BY ChildTable, ChildColumn"));
    // The rows are copied out first, so the loop below can ask the catalog over the same
    // connection without this result still being read.
    QList<QStringList> references;
    while (q.next())
        references << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                  q.value(3).toString()};
    // A lower bound, so new references don't break the test. It also keeps the loop from passing
    // without having checked anything if the query finds no rows.
    EXPECT_GE(references.size(), 33);
    for (const QStringList &r : references) {
        QList<CatalogColumn> parent;
        // The return value is left unchecked because a missing parent table is a valid case here.
        // The list then stays empty and the reference has to be marked "0"; a parent with columns
        // needs "1". In r the order is child table, child column, parent table, installed mark.
        d().tableColumns(conn, r[2], &parent);
        EXPECT_EQ(r[3], parent.isEmpty() ? str("0") : str("1")) << r.join(QLatin1Char(' ')).toStdString();
    }
}

// Covers inserts as well as updates, since a band can start to overlap through either. An overlap
// is reported as DbError::ForeignKey, the same code as a missing parent row, while
// DbError::UniqueKey is left for the repeated name.
TEST_P(RegistrySchema, BandsOfABookNeverOverlap)
{
    // The two bands lie edge to edge: 400 is the last number of the first and 401 the first of the
    // second. An upper limit of 0 stands for an open band, one without an end.
    ASSERT_EQ(band(str("Első"), 301, 400), 0);
    ASSERT_EQ(band(str("Második"), 401, 0), 0);
    struct Case {
        const char *name;
        int lo;
        int hi;
        int expected;
    };
    // Each range is held against 301-400 and 401-open. 390-410 touches both; 5000-open lies wholly
    // in the second; 100-open starts below both but runs through them, so a check of the lower
    // limit alone would miss it. 200-300 ends one short of 301 and passes. It comes last, so the
    // refused ranges are judged against the first two bands only.
    const Case cases[] = {
        {"inside the first", 350, 360, DbError::ForeignKey},
        {"across both", 390, 410, DbError::ForeignKey},
        {"inside the open one", 5000, 0, DbError::ForeignKey},
        {"open below", 100, 0, DbError::ForeignKey},
        {"just below", 200, 300, DbError::None},
    };
    for (const Case &c : cases)
        EXPECT_EQ(band(str(c.name), c.lo, c.hi), c.expected) << c.name;
    // a band of another book may use the same numbers
    const int elsoKonyv = konyv;
    // band() works on the book held in konyv, so swapping the field sends the same call to another
    // book. It has to be put back afterwards, because the repeated name at the end of the test is
    // a duplicate only in the first book.
    konyv = book(2026);
    EXPECT_EQ(band(str("Másik könyv"), 350, 360), 0);
    konyv = elsoKonyv;

    // widening a band into its neighbour, or opening a band that is not the last
    const int elso = bandId(str("Első"));
    // With the new upper limit the band would be 301-450 and take 401-450 from its neighbour. The
    // next statement does the same without a number: an open band from 301 would also run over
    // 401.
    EXPECT_EQ(code(str("UPDATE IktSavok SET SavFelsohatar = 450 WHERE SavID = ?"), {elso}), DbError::ForeignKey);
    EXPECT_EQ(code(str("UPDATE IktSavok SET SavKellFelsohatar = 0, SavFelsohatar "
                       "= NULL WHERE SavID = ?"),
                   {elso}),
              DbError::ForeignKey);
    // Shrinking is allowed although it leaves 400 in no band: bands must not overlap, but gaps
    // between them are fine. The range 50-60 tried next is free as well, so only the name can be
    // the reason for its refusal.
    EXPECT_EQ(code(str("UPDATE IktSavok SET SavFelsohatar = 399 WHERE SavID = ?"), {elso}), 0);
    // the same name twice in one book
    EXPECT_EQ(band(str("Első"), 50, 60), DbError::UniqueKey);
}

// A band counts as used in either of two ways, and each is tried on its own band: the next number
// has moved past the lower limit, or a case with a number from the band exists.
TEST_P(RegistrySchema, AUsedLowerLimitIsFrozen)
{
    ASSERT_EQ(band(str("Első"), 301, 400), 0);
    ASSERT_EQ(band(str("Második"), 401, 500), 0);
    const int elso = bandId(str("Első"));
    const int masodik = bandId(str("Második"));
    // Sets the lower limit and the next number together, because in an unused band the two are
    // equal. All the moves in this test go through this one statement, so the results differ only
    // by the state of the band.
    const QString move = str("UPDATE IktSavok SET SavAlsohatar = ?, SavKovetkezo = ? WHERE SavID = ?");
    // unused: it moves
    EXPECT_EQ(code(move, {201, 201, elso}), 0);
    // its next number moved on: frozen, while its other data still change
    runTestSql(conn, str("UPDATE IktSavok SET SavKovetkezo = 202 WHERE SavID = ?"), {elso});
    // The band now starts at 201 with 202 as its next number, so 201 counts as given out. The
    // statement sets the next number to 211 too, which must not hide this: the state before the
    // change decides. The update after it leaves the lower limit alone and passes, though it
    // changes both name and upper limit.
    EXPECT_EQ(code(move, {211, 211, elso}), DbError::ForeignKey);
    EXPECT_EQ(code(str("UPDATE IktSavok SET SavMegnev = 'Átnevezett', "
                       "SavFelsohatar = 300 WHERE SavID = ?"),
                   {elso}),
              0);
    // a case of it exists: frozen although the next number was stepped back
    caseOf(masodik, 401);
    // Moved to 451, the band would be 451-500 and the existing case 401 would lie outside it.
    EXPECT_EQ(code(move, {451, 451, masodik}), DbError::ForeignKey);
    // A refused update must leave the row as it was, so the lower limit is read back instead of
    // relying on the error code alone.
    EXPECT_EQ(one(str("SELECT SavAlsohatar FROM IktSavok WHERE SavID = ?"), {masodik}).toInt(), 401);
}

// Collectives and cases of a book draw on one range of numbers, with the collectives at the bottom
// and the bands above them. The test pushes at this border from three sides: a band moved down, a
// new band put in low, and the collective limit lowered.
TEST_P(RegistrySchema, CollectivesStayBelowTheBands)
{
    ASSERT_EQ(band(str("Első"), 301, 400), 0);
    runTestSql(conn,
               str("UPDATE IktIktatoKonyv SET IKGyujtoFelsoHatar = 300, "
                   "IKGyujtoKovetkezo = 1 "
                   "WHERE IktatoKonyvID = ?"),
               {konyv});
    // Takes 1 to 5, which makes 5 the highest taken collective. The limits tried below are chosen
    // around this number.
    for (int n = 1; n <= 5; ++n)
        ASSERT_EQ(collective(n), 0) << n;
    // The limit is 300, so 301 is the first number too high. It is also the first number of the
    // band.
    EXPECT_EQ(collective(301), DbError::ForeignKey); // above the limit
    EXPECT_EQ(collective(5), DbError::UniqueKey); // once per book and year

    // an unused first band moved below a taken collective
    const int elso = bandId(str("Első"));
    const QString move = str("UPDATE IktSavok SET SavAlsohatar = ?, SavKovetkezo = ? WHERE SavID = ?");
    // A lower limit of 5 would give the band a number that a collective already has. The new band
    // 3-4 fails in the same way on the collectives 3 and 4, although it overlaps no other band.
    EXPECT_EQ(code(move, {5, 5, elso}), DbError::ForeignKey);
    EXPECT_EQ(band(str("Alsó"), 3, 4), DbError::ForeignKey);
    // the collective limit never below a taken collective
    const QString limit = str("UPDATE IktIktatoKonyv SET IKGyujtoFelsoHatar = ?, IKGyujtoKovetkezo = 1 "
                              "WHERE IktatoKonyvID = ?");
    EXPECT_EQ(code(limit, {4, konyv}), DbError::ForeignKey);
    // just above the collectives it moves, and the next collective stays above
    // the highest taken
    EXPECT_EQ(code(move, {6, 6, elso}), 0);
    // A limit equal to the highest taken collective is the lowest one allowed: 4 was refused
    // above, 5 passes. The band could move down to 6 just before, although the limit had last been
    // set to 300, so the numbers in use decide there and not the room reserved for collectives.
    EXPECT_EQ(code(limit, {5, konyv}), 0);
    EXPECT_EQ(one(str("SELECT IKGyujtoFelsoHatar FROM IktIktatoKonyv WHERE "
                      "IktatoKonyvID = ?"),
                  {konyv})
                  .toInt(),
              5);
    // The accepted update asked for 1 as the next number, but 6 is stored: the database lifts it
    // over the highest taken collective, 5, instead of refusing the statement. Without that the
    // next collective would get a number already in use.
    EXPECT_EQ(one(str("SELECT IKGyujtoKovetkezo FROM IktIktatoKonyv WHERE "
                      "IktatoKonyvID = ?"),
                  {konyv})
                  .toInt(),
              6);
}

// Builds one valid row for each rule first and then runs a table of statements that each break one
// of them. The rows built here supply the keys and the numbers that the statements repeat.
TEST_P(RegistrySchema, KeepsNumbersAndPartiesSingle)
{
    ASSERT_EQ(band(str("Első"), 301, 400), 0);
    const int sav = bandId(str("Első"));
    // Main number 301 with sub-number 1 are the values the duplicates below aim at. 302 and 303
    // stay free, so the cases using them can't fail for a repeated number.
    const int foszam = caseOf(sav, 301);
    const int alszam = document(foszam, 1);
    runTestSql(conn,
               str("INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, "
                   "IktPeloadoID) VALUES (?, 1, ?)"),
               {alszam, dolgozo});
    runTestSql(conn, str("INSERT INTO IktEvzaras (IktLezartEv) VALUES (2025)"));
    runTestSql(conn, str("INSERT INTO IKTkLevido (kod, ev) VALUES ('1', 15)"));
    runTestSql(conn,
               str("INSERT INTO IKTkselejtido (kod, Megnevezes, ev, honap, "
                   "nap) VALUES ('5', 'Öt év', 5, 0, 0)"));
    runTestSql(conn,
               str("INSERT INTO IktIrattariJelkozos (ugykorszam, Ev) "
                   "VALUES ('001', 2026)"));
    // The key was given by the database, so it is read back as the highest one right after the
    // insert. This holds only as long as no other row is added in between; the two books further
    // down are looked up in the same way.
    const QVariant kozos = one(str("SELECT MAX(ID) FROM IktIrattariJelkozos"));
    runTestSql(conn,
               str("INSERT INTO IktIrattariJel (Kod, Megnevezes, ev, "
                   "IKtkozpontiID) VALUES ('A-1', 'Tétel', 2026, ?)"),
               {kozos});
    runTestSql(conn,
               str("INSERT INTO IktSelejtkonyv (IKtSelejtezeseve, Iktmunkakezdet, "
                   "IktSelejtEllenorzoID, "
                   "engiktatoszam, IFSzervEgysegID) VALUES (2026, ?, ?, '1/2026', ?)"),
               {QDateTime(QDate(2026, 3, 1), QTime(8, 0)), dolgozo, szerv});
    const QVariant selejt = one(str("SELECT MAX(IktselejtID) FROM IktSelejtkonyv"));
    runTestSql(conn,
               str("INSERT INTO IktSelejttetelek (IktselejtID, IktFoszamID) "
                   "VALUES (?, ?)"),
               {selejt, foszam});
    runTestSql(conn,
               str("INSERT INTO Iktleveltarikonyv (IKtLeveltarozasseve, "
                   "Iktmunkakezdet) VALUES (2026, ?)"),
               {QDateTime(QDate(2026, 3, 1), QTime(8, 0))});
    const QVariant leveltar = one(str("SELECT MAX(IktLeveltarID) FROM Iktleveltarikonyv"));
    runTestSql(conn,
               str("INSERT INTO IktLeveltaritetelek (IktLeveltarID, IktFoszamID) "
                   "VALUES (?, ?)"),
               {leveltar, foszam});
    // Nothing is inserted for these two lookups, so both tables must already have rows. On an
    // empty table MAX and MIN give NULL, and the sub-number case below would then run with empty
    // values instead of real keys.
    const QVariant elint = one(str("SELECT MAX(ID) FROM IktElintezesiIdo"));
    const QVariant irany = one(str("SELECT MIN(ID) FROM IratIranya"));

    // One statement with the values for its placeholders and the error code it has to end with;
    // what is printed when the code differs.
    struct Case {
        const char *what;
        const char *sql;
        QVariantList values;
        int expected;
    };
    // Each duplicate repeats just the part under test and differs elsewhere. The second sub-number
    // 1 takes alszam + 1 as its key, so the key itself doesn't clash. The repeated position 1
    // names an organisation instead of the worker, and the repeated worker gets position 2. The
    // year is inserted twice in one statement, so the result doesn't depend on whether 2026 is
    // open already. Transfer code '1' comes with 10 years instead of 15, which shows that the code
    // alone must be single.
    const Case cases[] = {
        {"a year opened twice",
         "INSERT INTO IktEvek (IKtEv, Irattaritetelszammaszk, "
         "Erkeztetoszammaszk, Erkeztetosorszammaszk, "
         "Erkkonyvazmaszk, Iratkezeles, Iktatoszammaszk, KimenoIratAzonmaszk) "
         "SELECT 2026, 'm', 'm', 'm', 'm', 1, 'm', 'm' UNION ALL SELECT 2026, "
         "'m', 'm', 'm', 'm', 1, 'm', 'm'",
         {},
         DbError::UniqueKey},
        {"a year closed twice", "INSERT INTO IktEvzaras (IktLezartEv) VALUES (2025)", {}, DbError::UniqueKey},
        {"a main number twice in a book and year",
         "INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, "
         "IFSzervEgysegID, IFTargy) "
         "VALUES (301, 2026, ?, ?, ?, 'Más')",
         {konyv, sav, szerv},
         DbError::UniqueKey},
        {"a case without its band",
         "INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, "
         "IFSzervEgysegID, IFTargy) "
         "VALUES (302, 2026, ?, ?, 'Más')",
         {konyv, szerv},
         DbError::ForeignKey},
        {"a row both case and collective",
         "INSERT INTO IktFoszam (IFFoszam, IFFoGyujto, IFEv, IFIktatoKonyvID, "
         "IFSavID, IFSzervEgysegID, IFTargy) "
         "VALUES (303, 1, 2026, ?, ?, ?, 'Más')",
         {konyv, sav, szerv},
         DbError::ForeignKey},
        {"a case of two party kinds",
         "UPDATE IktFoszam SET IFUgyfelID = -1, IFJogiSzemelyID = 7 WHERE "
         "IktFoszamID = ?",
         {foszam},
         DbError::ForeignKey},
        {"a sub-number twice in a case",
         "INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, "
         "IranyID, IAElintIdo) "
         "VALUES (?, ?, 1, 'Más', ?, ?)",
         {alszam + 1, foszam, irany, elint},
         DbError::UniqueKey},
        {"a position twice in a document",
         "INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, IKPSzervezetiID) "
         "VALUES (?, 1, ?)",
         {alszam, szerv},
         DbError::UniqueKey},
        {"a recipient twice in a document",
         "INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, IktPeloadoID) VALUES "
         "(?, 2, ?)",
         {alszam, dolgozo},
         DbError::UniqueKey},
        {"a recipient of two kinds",
         "INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, IktPeloadoID, "
         "IKPSzervezetiID) VALUES (?, 3, ?, ?)",
         {alszam, dolgozo, szerv},
         DbError::ForeignKey},
        {"a recipient of no kind",
         "INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam) VALUES (?, 4)",
         {alszam},
         DbError::ForeignKey},
        {"a case twice in a disposal book",
         "INSERT INTO IktSelejttetelek (IktselejtID, IktFoszamID) VALUES (?, ?)",
         {selejt, foszam},
         DbError::UniqueKey},
        {"a case twice in a transfer book",
         "INSERT INTO IktLeveltaritetelek (IktLeveltarID, IktFoszamID) VALUES "
         "(?, ?)",
         {leveltar, foszam},
         DbError::UniqueKey},
        {"an archive-transfer code twice", "INSERT INTO IKTkLevido (kod, ev) VALUES ('1', 10)", {}, DbError::UniqueKey},
        {"a disposal code twice",
         "INSERT INTO IKTkselejtido (kod, Megnevezes, ev, honap, nap) VALUES "
         "('5', 'Más', 5, 0, 0)",
         {},
         DbError::UniqueKey},
        {"a central item twice in a year",
         "INSERT INTO IktIrattariJel (Kod, Megnevezes, ev, IKtkozpontiID) VALUES "
         "('A-2', 'Más', 2026, ?)",
         {kozos},
         DbError::UniqueKey},
        {"a band of a missing book",
         "INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, "
         "SzervEgysegID) VALUES ('X', 999999, 1, ?)",
         {szerv},
         DbError::ForeignKey},
        {"a case of a missing case type",
         "UPDATE IktFoszam SET IFUgyTipus = 999999 WHERE IktFoszamID = ?",
         {foszam},
         DbError::ForeignKey},
        {"a case of the unknown client",
         "UPDATE IktFoszam SET IFUgyfelID = -1 WHERE IktFoszamID = ?",
         {foszam},
         DbError::None},
    };
    // The refused statements leave the rows alone, so the cases can share them. The one that is
    // accepted, client -1, changes the case row and therefore stands last. It also shows that -1
    // is a valid client by itself, so the earlier refusal of -1 together with a legal person is
    // due to the pair.
    for (const Case &c : cases)
        EXPECT_EQ(code(str(c.sql), c.values), c.expected) << c.what;
}

// The years in an item are copies kept by the database: selejtezesev follows the code in selejtid,
// and Ltev the one in LtID. They have to stay right when the item changes and also when the years
// of a code change.
TEST_P(RegistrySchema, ArchiveItemYearsFollowTheirCodes)
{
    runTestSql(conn, str("INSERT INTO IKTkLevido (kod, ev) VALUES ('1', 15)"));
    runTestSql(conn, str("INSERT INTO IKTkLevido (kod, ev) VALUES ('2', 30)"));
    runTestSql(conn,
               str("INSERT INTO IKTkselejtido (kod, Megnevezes, ev, honap, "
                   "nap) VALUES ('5', 'Öt év', 5, 0, 0)"));
    runTestSql(conn,
               str("INSERT INTO IKTkselejtido (kod, Megnevezes, ev, honap, "
                   "nap) VALUES ('10', 'Tíz év', 10, 0, 0)"));
    // Looks a code row up by its kod, as the keys are given by the database. The table name is put
    // into the text because a placeholder can stand only for a value, not for a table.
    auto id = [&](const char *table, const char *kod) {
        return one(str("SELECT ID FROM %1 WHERE kod = ?").arg(str(table)), {str(kod)});
    };
    // Asks for 99 in both year columns on purpose. The years expected below are 5 and 15, those of
    // the codes, so values given by the program must not get through even on insert.
    runTestSql(conn,
               str("INSERT INTO IktIrattariJel (Kod, Megnevezes, ev, selejtid, "
                   "LtID, selejtezesev, Ltev) "
                   "VALUES ('A-1', 'Tétel', 2026, ?, ?, 99, 99)"),
               {id("IKTkselejtido", "5"), id("IKTkLevido", "1")});
    const QVariant jel = one(str("SELECT MAX(ID) FROM IktIrattariJel"));
    // Reads both years afresh at each call, since the changes happen in the database and no
    // earlier result would show them.
    auto years = [&] {
        QSqlQuery q = runTestSql(conn, str("SELECT selejtezesev, Ltev FROM IktIrattariJel WHERE ID = ?"), {jel});
        q.next();
        // Values are brought to int so that the comparison doesn't hang on the number type a
        // driver returns. NULL is kept apart as an empty QVariant; toInt() would turn it into 0,
        // which looks like a real number of years.
        return QList<QVariant>{q.value(0).isNull() ? QVariant() : QVariant(q.value(0).toInt()),
                               q.value(1).isNull() ? QVariant() : QVariant(q.value(1).toInt())};
    };
    EXPECT_EQ(years(), (QVariantList{5, 15}));

    struct Case {
        const char *sql;
        QVariantList values;
        int selejtezesev;
        int ltev;
    };
    // The cases build on each other, starting from 5 and 15. A new disposal code gives 10/15, a
    // new transfer code 10/30. Writing 1 and 1 directly changes nothing. The last two touch only
    // the code tables, and the item follows to 12/30 and then 12/25. Left out or reordered, a case
    // shifts the years expected after it.
    const Case cases[] = {
        {"UPDATE IktIrattariJel SET selejtid = ? WHERE ID = ?", {id("IKTkselejtido", "10"), jel}, 10, 15},
        {"UPDATE IktIrattariJel SET LtID = ? WHERE ID = ?", {id("IKTkLevido", "2"), jel}, 10, 30},
        {"UPDATE IktIrattariJel SET selejtezesev = 1, Ltev = 1 WHERE ID = ?", {jel}, 10, 30},
        {"UPDATE IKTkselejtido SET ev = 12 WHERE kod = '10'", {}, 12, 30},
        {"UPDATE IKTkLevido SET ev = 25 WHERE kod = '2'", {}, 12, 25},
    };
    for (const Case &c : cases) {
        runTestSql(conn, str(c.sql), c.values);
        EXPECT_EQ(years(), (QVariantList{c.selejtezesev, c.ltev})) << c.sql;
    }
    // Taking the code away must clear the copied years too; the 12 from the last steps must not
    // stay behind.
    runTestSql(conn, str("UPDATE IktIrattariJel SET selejtid = NULL WHERE ID = ?"), {jel});
    EXPECT_TRUE(years().value(0).isNull());
}

// The database numbers the items of each lending book itself, starting at 1, and keeps the next
// free serial in the Sorszam of the book.
TEST_P(RegistrySchema, LendingItemsTakeTheSerialsOfTheirBook)
{
    runTestSql(conn, str("INSERT INTO IktUgyiratHelye (Megnevezes) VALUES ('Irattár')"));
    runTestSql(conn, str("INSERT INTO IktKolcsonzescelja (Megnevezes) VALUES ('Ügyintézés')"));
    const QVariant hely = one(str("SELECT MAX(ID) FROM IktUgyiratHelye"));
    const QVariant cel = one(str("SELECT MAX(ID) FROM IktKolcsonzescelja"));
    const QDateTime now(QDate(2026, 3, 2), QTime(9, 0));
    QVariantList books;
    for (const char *name : {"Első", "Második"}) {
        runTestSql(conn,
                   str("INSERT INTO IktKolcsonzesikonyvek (Megnevezes, "
                       "Megnyitasdatuma, FLEv) VALUES (?, ?, 2026)"),
                   {str(name), now});
        books << one(str("SELECT MAX(KolcsonzesikonyvID) FROM IktKolcsonzesikonyvek"));
    }
    // The fixed 77 is a serial no item should end up with. If the database took the value of the
    // program, all four rows would carry it and the comparison below would fail.
    const QString lend = str("INSERT INTO IktKolcsonzesitetelek "
                             "(KolcsonzesiKonyvID, IktIktatoszam, IATargy, "
                             "IAGyujtoUgyiratHelye, IKtKolcsonzoID, "
                             "IKtKolcsonzescelja, IktKolcsonzesideje, "
                             "IktKolcsonzeshatarideje, Vegzoid, koltetelsorszam) "
                             "VALUES (?, '1/2026', 'Tárgy', ?, ?, ?, "
                             "?, ?, ?, 77)");
    // The item of the second book comes between those of the first, so a single counter shared by
    // all books would show: it would give 1, 2, 3, 4 instead of 1, 2, 1, 3.
    for (int b : {0, 0, 1, 0})
        runTestSql(conn, lend, {books[b], hely, dolgozo, cel, now, now.addDays(7), dolgozo});
    // The order by key is the order of the inserts, as the key is an identity. The rows can
    // therefore be compared with the expected list position by position.
    QSqlQuery q = runTestSql(conn,
                             str("SELECT KolcsonzesiKonyvID, koltetelsorszam FROM "
                                 "IktKolcsonzesitetelek "
                                 "ORDER BY IktKolcsonzesitetelID"));
    QList<QVariantList> got;
    while (q.next())
        got << QVariantList{q.value(0).toInt(), q.value(1).toInt()};
    const QList<QVariantList> expected = {{books[0].toInt(), 1},
                                          {books[0].toInt(), 2},
                                          {books[1].toInt(), 1},
                                          {books[0].toInt(), 3}};
    EXPECT_EQ(got, expected);
    // Three items were put in the first book, so its counter stands at 4, the serial of the next
    // one. The update that follows tries to turn serial 2 into 1. The second book has a serial 1
    // as well, which is no clash, as serials are single only within a book.
    EXPECT_EQ(one(str("SELECT Sorszam FROM IktKolcsonzesikonyvek WHERE "
                      "KolcsonzesikonyvID = ?"),
                  {books[0]})
                  .toInt(),
              4);
    // a serial twice in one book
    EXPECT_EQ(code(str("UPDATE IktKolcsonzesitetelek SET koltetelsorszam = 1 "
                       "WHERE koltetelsorszam = 2 "
                       "AND KolcsonzesiKonyvID = ?"),
                   {books[0]}),
              DbError::UniqueKey);
}

// Reads what a newly made schema holds before any program has written to it, so apart from the
// last step nothing is inserted.
TEST_P(RegistrySchema, ShipsTheReferenceRowsAndRights)
{
    struct Count {
        const char *sql;
        int expected;
    };
    // Most queries name the keys or values they count, so further rows in those tables do no harm,
    // while a missing or renumbered one lowers the count. IktLogmuvelet is the exception: it is
    // counted as a whole and must have exactly three rows.
    const Count counts[] = {
        {"SELECT COUNT(*) FROM IKTFoszamallapot WHERE IktAllapotID BETWEEN 1 AND "
         "10",
         10},
        {"SELECT COUNT(*) FROM IktAlszamallapot WHERE IktAlszamAllapotID BETWEEN "
         "1 AND 7",
         7},
        {"SELECT COUNT(*) FROM IktAllapot WHERE ID IN (1, 2, 3, 4, 6)", 5},
        {"SELECT COUNT(*) FROM IktLogmuvelet", 3},
        {"SELECT COUNT(*) FROM IKTOnkormtipus WHERE ID BETWEEN 1 AND 6", 6},
        {"SELECT COUNT(*) FROM IratIranya WHERE Megnevezes = 'Bejövő külső'", 1},
        {"SELECT COUNT(*) FROM IktIratkezelesTipus WHERE Iktatoszammaszk = "
         "'<Foszam>-<alszam>/<ev>'",
         1},
        {"SELECT COUNT(*) FROM IktIratmintakat WHERE CsoportID IN (1, 2, 3, 4, "
         "5, 15, 16, 17, 18, 20, 21, 22, 23)",
         13},
        {"SELECT COUNT(*) FROM IktTablaKulcs WHERE TablaNev = 'IktAlszam' AND "
         "IDOszlop = 'IktAlszamID'",
         1},
        {"SELECT COUNT(*) FROM KodTabla WHERE KOD_TABLANEV IN ('IktBekuldo', "
         "'IktKikuldo', 'IktKolcsonzescelja')",
         3},
        {"SELECT COUNT(*) FROM ExpKodTabla WHERE TablaNev IN "
         "('IktEljarasJellege', 'IktFelfuggesztoka')",
         2},
        {"SELECT COUNT(*) FROM AdmJog WHERE TipusID = 12 AND JogID IN (11000, "
         "11009, 11047, 11051, 11052, 11053, 11054, "
         "11055)",
         8},
        {"SELECT COUNT(*) FROM AdmJogCsop WHERE CsoportID = 2 AND TipusID = 12 "
         "AND JogID BETWEEN 11051 AND 11055",
         5},
    };
    for (const Count &c : counts)
        EXPECT_EQ(one(str(c.sql)).toInt(), c.expected) << c.sql;
    const QStringList names = {str("Felvitel"), str("Módosítás"), str("Törlés")};
    // The keys run from 1 while the list runs from 0, hence i + 1. The order of the names matters:
    // key 1 is "Felvitel", 2 "Módosítás" and 3 "Törlés".
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(one(str("SELECT Megnevezes FROM IktLogmuvelet WHERE ID = ?"), {i + 1}).toString(), names[i]);
    // The text is also the name of a column of IktIrattariJelkozos in the first test, so the two
    // have to be renamed together.
    EXPECT_EQ(one(str("SELECT fieldname FROM IKTOnkormtipus WHERE ID = 4")).toString(), str("IV_keruleti"));
    // keys given by the identity continue after the shipped ones
    runTestSql(conn, str("INSERT INTO IktIratmintakat (Megnevezes) VALUES ('Saját')"));
    // The highest shipped key is 23, with gaps below it such as 6 to 14. An identity that hadn't
    // been moved on would clash with a shipped key or fill a gap, and in both cases the maximum
    // would stay at 23.
    EXPECT_GT(one(str("SELECT MAX(CsoportID) FROM IktIratmintakat")).toInt(), 23);
}

// TEST_P only defines the tests; googletest runs them once the suite is instantiated with
// parameters, so the suite has to be named here.
KALVORA_DB_TEST_SUITE(RegistrySchema);
