/*
 * Checks how schema steps declare references and how the grant tables behave once those steps have
 * run. The first test needs only text; the others run on a connection built from a reduced list of
 * steps that leaves out the clients' table. SetUp then adds the officer, titles, currency and
 * deduction title that the insert helpers rely on. Those helpers return the engine's constraint
 * code, with 0 for success, so a test can expect a refusal as easily as an accepted row. The last
 * database test adds the clients' table to the same connection and watches the waiting references
 * take effect.
 */
#include "tests/database/SchemaStepsTestSupport.h"
#include "tests/support/TestSchemaShape.h"
#include "tests/support/TestText.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

// --- reference lines, without a database ---

TEST(SchemaReferences, ReadsTheDeclarationsOfAStep)
{
    // The second declaration is indented, has no space after the dashes or around the arrow, and
    // pads its column with spaces; it must be read just like the first.
    const QString sql = str("CREATE TABLE A (ID {{AUTOINC}}, UgyfelID INTEGER);\n"
                            "-- @reference A(UgyfelID) -> SzeUgyfel(UgyfelID)\n"
                            "  --@reference A ( B_ID )->B(ID)\n");
    QString error;
    const QList<SchemaReference> refs = Schema::references(sql, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    const QList<SchemaReference> expected = {
        {str("A"), str("UgyfelID"), str("SzeUgyfel"), str("UgyfelID")},
        {str("A"), str("B_ID"), str("B"), str("ID")},
    };
    EXPECT_EQ(refs, expected);
    // the lines are no statements and no unknown markers
    const QStringList statements = Schema::statements(sql, Dialect::sqlite(), &error);
    // Only the CREATE TABLE counts as a statement, so a reference line is never sent to the engine
    // as SQL of its own.
    EXPECT_EQ(statements.size(), 1);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();

    // One line lacks the arrow, one has a column that is no plain name, and one names a parent
    // without its column. Each must yield an empty list and an error text.
    for (const char *bad : {"-- @reference A(UgyfelID) SzeUgyfel(UgyfelID)\n", "-- @reference A(x; DROP) -> B(ID)\n",
                            "-- @reference A(X) -> B\n"}) {
        // Cleared on each round, so that the message checked below comes from this line and not
        // from the one before.
        error.clear();
        EXPECT_TRUE(Schema::references(str(bad), &error).isEmpty()) << bad;
        EXPECT_TRUE(error.contains(str("Hibás hivatkozás"))) << bad;
    }
}

// --- on both engines ---

class GrantSchemaDb : public SchemaStepsDbTest {
protected:
    // The built-in steps without the registers' steps from the client register on, and without
    // the series after the authority's (the registry and the later subsystems rely on the
    // clients): the tests make their clients' table themselves, to see the references to it wait
    // and then hold.
    static QList<SchemaStep> grantSteps()
    {
        // Walks the steps in their given order, because the two flags below stay set once their
        // step has been met and so affect the later steps too.
        QList<SchemaStep> steps;
        bool clients = false, reportViews = false;
        const qsizetype last = Schema::seriesOrder().indexOf(QLatin1String("authority"));
        for (const SchemaStep &s : Schema::builtInSteps()) {
            // Series are compared by their place in the order. One that is not listed there has
            // index -1 and would pass this test.
            if (Schema::seriesOrder().indexOf(s.series) > last)
                continue;
            const bool registers = s.series == QLatin1String("registers");
            // The flag is set before the filter below looks at it, so the ugyfel step itself is
            // left out along with the register steps after it. Register steps before it are kept.
            clients = clients || (registers && s.name == QLatin1String("ugyfel"));
            // The report views read the clients, which this schema leaves out: the grants series
            // ends before them, and the payments series, which builds on the whole grants
            // series, is left out too.
            reportViews = reportViews
                || (s.series == QLatin1String("grants") && s.name == QLatin1String("report_views"));
            // Works like the clients flag: report_views and the grants steps after it go, while
            // steps of other series are not affected by this flag.
            const bool grantsAfterViews = reportViews && s.series == QLatin1String("grants");
            if (!(clients && registers) && !grantsAfterViews)
                steps << s;
        }
        return steps;
    }
    void SetUp() override
    {
        SchemaStepsDbTest::SetUp();
        // The base SetUp may have skipped or failed; going on would query a connection that was
        // never opened.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A fatal assertion inside the helper returns only from the helper, so this wrapper is
        // what stops SetUp as well.
        ASSERT_NO_FATAL_FAILURE(openWithSteps(QStringLiteral("grants"), grantSteps()));
        QString error;
        // Grants take their ModulID from the connection's program type. Without this call the
        // grant() helper would be refused, since it names no module itself.
        ASSERT_TRUE(d().setProgramType(conn, 14, &error)) << error.toStdString();
        ASSERT_EQ(run(str("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Kiss Anna', 1)")).type(),
                  QSqlError::NoError);
        // The new officer has the highest key. Grants, applications and reviews below all name
        // this officer.
        officer = one(str("SELECT MAX(DolgozoID) FROM Dolgozo")).toInt();
        // The grants' title 1 (the kinds come with the database).
        ASSERT_EQ(run(str("INSERT INTO EllSzamolasMod (SzamolasMod, Aktiv) VALUES ('Kézi', 1)")).type(),
                  QSqlError::NoError);
        const QVariant mod = one(str("SELECT MAX(SzamolasModID) FROM EllSzamolasMod"));
        // Both kinds get a title, because the pairing view needs grants of 2116 and of 2221.
        for (int forma : {2116, 2221}) {
            ASSERT_EQ(run(str("INSERT INTO EllJogcim (Jogcim, EllFormaID, SzamolasModID, Folyositas) "
                              "VALUES ('Próba', ?, ?, 'R')"),
                          {forma, mod})
                          .type(),
                      QSqlError::NoError);
        }
        jogcim = {{2116, one(str("SELECT MIN(JogcimID) FROM EllJogcim WHERE EllFormaID = 2116")).toInt()},
                  {2221, one(str("SELECT MIN(JogcimID) FROM EllJogcim WHERE EllFormaID = 2221")).toInt()}};
        huf = one(str("SELECT PenznemID FROM Penznem WHERE RovidNev = 'HUF'")).toInt();
        // A missing HUF row would read as 0, so this stops the test early instead of letting later
        // inserts fail for an unrelated reason.
        ASSERT_GT(huf, 0);
        // The splits' deduction title 1.
        ASSERT_EQ(run(str("INSERT INTO LevonasCsoport (LevonasCsoport) VALUES ('Próba')")).type(), QSqlError::NoError);
        ASSERT_EQ(run(str("INSERT INTO LevonasJogcim (LevonasJogcim, LevonasCsoportID) "
                          "SELECT 'Próba', MAX(LevonasCsoportID) FROM LevonasCsoport"))
                      .type(),
                  QSqlError::NoError);
        // The split statements below write the deduction title as a literal 1, so SetUp stops if
        // the new row got another key.
        ASSERT_EQ(one(str("SELECT MAX(LevonasJogcimID) FROM LevonasJogcim")).toInt(), 1);
    }
    // The table name goes into the text because SQL cannot bind identifiers; only the grant's key
    // is bound. The table must have a FelvetelID column.
    int count(const QString &table, int felvetel)
    {
        return one(str("SELECT COUNT(*) FROM %1 WHERE FelvetelID = ?").arg(table), {felvetel}).toInt();
    }

    // A null that still carries the integer type, bound as SQL NULL. It is the default application
    // key of a grant, and also serves as an empty add-on value.
    static QVariant null() { return QVariant(QMetaType::fromType<int>()); }
    // Money and dates are converted by the dialect, so the same statements can be used on either
    // engine whatever form it stores them in.
    QVariant money(double value) const { return d().currencyToSql(Currency::fromDouble(value)); }
    QVariant date(int y, int m, int day) const { return d().dateToSql(QDate(y, m, day)); }

    // A grant of a client, kind and start of payment; the new key, or 0 with *error.
    int grant(int ugyfel, int forma = 2116, const QVariant &start = {}, const QVariant &kerelem = null(),
              int *error = nullptr)
    {
        // An invalid start falls back to 2024-01-01, the same day as the date of the grant. A kind
        // without an entry in jogcim gets title 1.
        const int c = code(str("INSERT INTO EllFelvetel (KerelemID, UgyfelID, FelvetelDatuma, FolyositasDatum, "
                               "FelvUgyiratszam, EllFormaID, JogcimID, UgyintezoID, UtalasTipusID) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {kerelem, ugyfel, date(2024, 1, 1), start.isValid() ? start : date(2024, 1, 1),
                            str("H-1/2024"), forma, jogcim.value(forma, 1), officer, 1});
        // Passing error means the caller wants to look at the code itself; without it any refusal
        // is reported as a test failure here.
        if (error)
            *error = c;
        else
            EXPECT_EQ(c, 0);
        // The newest grant has the highest key, so this must be read before another one is
        // inserted.
        return c == 0 ? one(str("SELECT MAX(FelvetelID) FROM EllFelvetel")).toInt() : 0;
    }
    // Returns the constraint code, not the new key. The amount is fixed at 1000, since the callers
    // care only about the grant and the due date.
    int item(int felvetel, const QVariant &due)
    {
        return code(str("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, UtalasPenznemID, "
                        "PugyUtalasTipusID) VALUES (?, ?, ?, ?, 1)"),
                    {felvetel, due, money(1000), huf});
    }
    int prescription(int felvetel, const QVariant &on, double amount)
    {
        return code(str("INSERT INTO EllEloiras (FelvetelID, EloirasDatum, PenzOsszeg, PenznemID) VALUES (?, ?, ?, ?)"),
                    {felvetel, on, money(amount), huf});
    }
    // An add-on value of a kind on a grant, through an assignment of the grant's kind.
    int addon(int felvetel, int torzs, const QVariant &field4)
    {
        // Creates the assignment once and reuses it afterwards, because the pair of kind and
        // add-on is unique. The kind is fixed at 2116, whatever the kind of the grant passed in.
        if (one(str("SELECT COUNT(*) FROM EllAddonsMov WHERE EllFormaID = 2116 AND AddTorzsID = ?"), {torzs}).toInt()
            == 0) {
            EXPECT_EQ(code(str("INSERT INTO EllAddonsMov (EllFormaID, AddTorzsID) VALUES (2116, ?)"), {torzs}), 0);
        }
        const int mov = one(str("SELECT AddonsMovID FROM EllAddonsMov WHERE EllFormaID = 2116 AND AddTorzsID = ?"),
                            {torzs})
                            .toInt();
        // Only Field4 is written. Grant and assignment together form the primary key, so a second
        // call with the same grant and add-on is refused.
        return code(str("INSERT INTO EllAddons (FelvetelID, AddonsMovID, Field4) VALUES (?, ?, ?)"),
                    {felvetel, mov, field4});
    }

    // Key of the Dolgozo row made in SetUp; 0 until then.
    int officer = 0;
    QMap<int, int> jogcim; // kind -> its first title
    int huf = 0; // the seeded currency
};

TEST_P(GrantSchemaDb, TablesAndViewsHaveTheirColumnsKeysAndIndexes)
{
    // Each entry gives the table, its columns separated by spaces, its key columns and its
    // indexes. EllAddons has a key of two columns, and the two views at the end have neither key
    // nor index. A step that adds or renames a column or changes an index needs the same change
    // here.
    const TableShape shapes[] = {
        {"EllFelvetel",
         "FelvetelID KerelemID UgyfelID FelvetelDatuma FolyositasDatum FelvUgyiratszam Kiadmanyozasdatuma HatJogero "
         "VisszaerkezesDatum MegszunesDatuma JogosultsagVege EllFormaID JogcimID FelvEgyFoJov FelvPenznemID "
         "UgyintezoID "
         "UtalasTipusID PFelvUgyfelID PFelvJogiSzemelyID Megszunt MegszUgyiratszam MegszOkaID MegszEgyFoJov "
         "MegszPenznemID Megsz_HatKelte Megsz_HatJogero Megsz_Fellebbezett Megsz_Indok Szunetel KovFelulVizsg "
         "KovetkezoEllenorzes EgyebIntezkedesID Megjegyzes Jelzalog Apolt_ID RokoniAgID KeresotevekenysegetFolytat "
         "Jogallas PalyazatID KepviseloID JogiKepviseloID AdatEgyeztetes ModulID RogzitoID RogzitesDatuma",
         "FelvetelID",
         {"u:kerelemid", "modulid,ugyfelid", "ellformaid,jogcimid", "felvugyiratszam", "felveteldatuma"}},
        {"EllEloiras",
         "EloirasID FelvetelID EloirasDatum PenzOsszeg PenznemID IntezkedesId kiegeszites EgyeniGyogyKeret "
         "EsetiGyogyKeret",
         "EloirasID",
         {"u:felvetelid,eloirasdatum"}},
        {"PugyPenzugy",
         "PugyID FelvetelID EsedekesDatum UtalasOsszeg Fizetve UtalasDatum CimzettUgyfelID CimzettJogiSzemelyID "
         "CimzettTelepulesID CimzettUtcaID CimzettSzamlaSzam CimzettHazszam UtalasPenznemID PugyUtalasTipusID "
         "Kozlemeny1 Kozlemeny2 Kozlemeny3 Megjegyzes Torolve EgyediOsszeg visszafizetendo Kiegeszites "
         "Kiegeszitesosszege",
         "PugyID",
         {"felvetelid,esedekesdatum", "esedekesdatum", "fizetve,utalasdatum", "u:felvetelid,*",
          "felvetelid,utalasdatum,fizetve,torolve,utalasosszeg"}},
        {"PugyLevonas",
         "LevonasID FelvetelID LevonasJogcimID LevonasKezdete LevonasVege SzocTamID Szazalek Osszeg CelJogiSzemelyID "
         "CelUgyfelID Kifizetes LevonasUtalasa PugyUtalasTipusID FogyasztoiSzam FizetoKod Azonosito3 Azonosito4",
         "LevonasID",
         {"felvetelid"}},
        {"EllKiegeszites",
         "KiegeszitesID FelvetelID KiegeszitesKezdete KiegeszitesVege PenzOsszeg PenznemID Megjegyzes",
         "KiegeszitesID",
         {"felvetelid"}},
        {"EllFelulvizsgalat",
         "FelulvizsgalatID FelvetelID Datum VegezteDolgozoID Ugyiratszam EgyFoJov PenznemID EllenorDolgozoID "
         "ErvenyesTol ErvenyesIG HatKelte HatJogero ElbirAzon SubReady UGYLETTIPUS DONTES_TIPUSA MegszDatum "
         "TovabbDatum MegszOkaID FelulvizsgOka",
         "FelulvizsgalatID",
         {"felvetelid"}},
        {"EllKornyezetVizsgalat",
         "KornyezetVizsgalatID FelvetelID Datum1 Vegezte1 Eredmeny1 Datum2 Vegezte2 Eredmeny2",
         "KornyezetVizsgalatID",
         {"felvetelid"}},
        {"EllOnkentesMunka", "ID FelvetelID Kezdete Vege Oraszam Reszletek", "ID", {"felvetelid"}},
        {"EllAddTorzs", "AddTorzsID TorzsNev Control", "AddTorzsID", {}},
        {"EllAddonsMov",
         "AddonsMovID EllFormaID AddTorzsID Deleted",
         "AddonsMovID",
         {"u:ellformaid,addtorzsid", "addtorzsid"}},
        {"EllAddTetel", "AddTetelID Megnevezes AddTorzsID Aktiv", "AddTetelID", {"addtorzsid"}},
        {"EllAddons",
         "FelvetelID AddonsMovID Field1 Field2 Field3 Field4 Field5",
         "FelvetelID AddonsMovID",
         {"addonsmovid"}},
        {"EllSzunet",
         "SzunetID FelvetelID Kezdete Vege SzunetOkaID KezdeteHatSzam VegeHatSzam Hat_Kelte VegeHat_Kelte Jogero "
         "VegeJogero ElbirAzon VegeElbirAzon Fellebbezett JelentkezesIdeje VarhatoVege Szazalek "
         "SzunetelesVagyFelFuggesztes SubReady",
         "SzunetID",
         {"felvetelid"}},
        {"EllSzocEloleg", "ID FelvetelID Datum HatarozatSzam Osszeg HaviReszlet", "ID", {"felvetelid"}},
        {"EllRSzSParameter",
         "ID Handle EllFelvetelID KerelemID Datum Osszjov Nagykoru Kiskoru FogyasztasiEgys",
         "ID",
         {"handle", "kerelemid", "ellfelvetelid"}},
        {"EllRSzSUgyfelParam",
         "ID FelvetelID KerelemID TagID ugyfelnev szulido jovedelem kell Kiskoru Fogyatek EgyedulNevel JovMunkaviszony "
         "JovTarsas JovTappenz JovNyug JovMugy JovEgyeb",
         "ID",
         {"felvetelid", "kerelemid"}},
        {"PTell",
         "ID FelvetelID KerelemID MegallapitAzon EllatasAzon MegszAzon ElutasitasAzon UgyAzon FeladasDatum Ready "
         "IOFeldolgAzon IOUgyletAzon IOEllatasAzon IOFeladatID IOUgylettipus IOEllatasTipus OTranzicioNev ErrorID "
         "MigrAzon Debug",
         "ID",
         {"u:felvetelid", "u:kerelemid", "feladasdatum", "kerelemid"}},
        {"PTELL_IOValidHibaLista", "ID OHiba Message Except SoapMessage", "ID", {}},
        {"PTell_WSPARAMS", "ID JOB ask ping verzio", "ID", {}},
        {"oep_jelentes",
         "OEP_JelentesID Ev Jel_Szam Jel_Tet Javitas Taj Adoszam Vez_nev Uto_nev P_Kod O_Kod Jogcim Jel_Tip Kezdet "
         "Vege Pakezd Szun_Kezd Szun_Veg jogosultsag_id szul_dat Szul_hely Szuletesi_Nev AnyjaNeve neme Fix",
         "OEP_JelentesID",
         {"taj,jogcim,oep_jelentesid", "ev,jel_szam", "jel_szam"}},
        {"OEP_Jogosultsag", "Jogosultsag_ID UgyfelID JogcimKod Kezdete Vege Szun_Kezd Szun_Veg FelvetelID",
         "Jogosultsag_ID", {"ugyfelid"}},
        {"OEP_Jogcim", "ID JogcimKOD Jogcim", "ID", {"u:jogcimkod"}},
        {"OEP_JogcimEllForma", "EllFormaID JogcimKod", "EllFormaID", {}},
        {"OEP_Igazolas", "ID Jelentes_ID Datum", "ID", {"jelentes_id,datum"}},
        {"EllAddonsView", "FelvetelID AddonsMovID AddTorzsID Control Field1 Field2 Field3 Field4 Field5", "", {}},
        {"BPJ_FHT_KapcsolatView", "BPJID FHTID", "", {}},
    };
    for (const TableShape &shape : shapes)
        expectTableShape(conn, shape);
}

TEST_P(GrantSchemaDb, AGrantTakesTheProgramTypeOfItsConnection)
{
    // grant() leaves ModulID out, so the 14 read back can only have come from the connection.
    EXPECT_EQ(one(str("SELECT ModulID FROM EllFelvetel WHERE FelvetelID = ?"), {grant(1)}).toInt(), 14);
    QString error;
    ASSERT_TRUE(d().setProgramType(conn, 13, &error)) << error.toStdString();
    // The type is changed on the open connection, and the next grant already gets 13.
    EXPECT_EQ(one(str("SELECT ModulID FROM EllFelvetel WHERE FelvetelID = ?"), {grant(1)}).toInt(), 13);
    // a given module stays
    ASSERT_EQ(
        code(str("INSERT INTO EllFelvetel (UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam, "
                 "EllFormaID, JogcimID, UgyintezoID, UtalasTipusID, ModulID) VALUES (1, ?, ?, 'x', 2116, ?, ?, 1, 9)"),
             {date(2024, 1, 1), date(2024, 1, 1), jogcim[2116], officer}),
        0);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM EllFelvetel WHERE ModulID = 9")).toInt(), 1);

    // With program type 0 there is no module to fill in, so the column stays NULL and the insert
    // is refused as NotNull rather than stored with 0.
    ASSERT_TRUE(d().setProgramType(conn, 0, &error)) << error.toStdString();
    int refused = 0;
    EXPECT_EQ(grant(1, 2116, {}, null(), &refused), 0);
    EXPECT_EQ(refused, DbError::NotNull);
    // The three rows are those with modules 14, 13 and 9; the refused insert left nothing behind.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM EllFelvetel")).toInt(), 3);
}

TEST_P(GrantSchemaDb, SessionFunctionsAnswerInsideASelect)
{
    ASSERT_EQ(code(str("INSERT INTO DBParams (ParamName, ParamInt) VALUES ('DBTipus', 2)")), 0);
    QSqlQuery q(conn);
    // Calls the functions in the select list and in the WHERE clause of one statement. The
    // condition does not depend on the row, so once it holds COUNT(*) covers the whole table, and
    // an unknown parameter must come back as NULL.
    ASSERT_TRUE(q.exec(str("SELECT GetCurrentAppType(), getIntDBParam('DBTipus'), getIntDBParam('Nincsilyen'), "
                           "COUNT(*) FROM DBParams WHERE getIntDBParam('DBTipus') = 2")))
        << q.lastError().text().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 14);
    EXPECT_EQ(q.value(1).toInt(), 2);
    EXPECT_TRUE(q.value(2).isNull());
    EXPECT_GT(q.value(3).toInt(), 0);
    // Ends the active SELECT before the same connection gets another program type.
    q.finish();
    QString error;
    ASSERT_TRUE(d().setProgramType(conn, 0, &error)) << error.toStdString();
    // Type 0 reads back as NULL, which agrees with the NotNull refusal of a grant made under it.
    EXPECT_TRUE(one(str("SELECT GetCurrentAppType()")).isNull());
}

TEST_P(GrantSchemaDb, BrokenRulesAreRefusedWithTheEngineConstraintCode)
{
    // The applications the grant and the register row name.
    for (int kerelem : {501, 777})
        ASSERT_EQ(code(str("INSERT INTO EllKerelem (KerelemID, UgyfelID, BeadasDatuma, EllFormaID, Allapot, "
                           "AllapotDatum, UgyintezoID) VALUES (?, 1, ?, 2116, 'E', ?, ?)"),
                       {kerelem, date(2024, 1, 1), date(2024, 1, 1), officer}),
                  0);
    // This grant takes application 501 and is the target of most cases below. Application 777
    // stays without a grant, so that the register can hold a row for an application alone.
    const int g = grant(1, 2116, {}, 501);
    // Due on 1 April 2025. The case dated 15 April must collide with it although the day differs,
    // while 1 May is accepted at the end.
    ASSERT_EQ(item(g, date(2025, 4, 1)), 0);
    // The two register rows cover both unique keys of PTell: this one by its grant, the next one
    // by its application.
    ASSERT_EQ(code(str("INSERT INTO PTell (FelvetelID) VALUES (?)"), {g}), 0);
    ASSERT_EQ(code(str("INSERT INTO PTell (KerelemID) VALUES (777)")), 0);
    struct Case {
        const char *what;
        const char *sql;
        QVariantList values;
        int code;
    };
    // The cases run in order on the same rows, and each counts on the earlier ones having been
    // refused without changing anything. Value rules such as the -5 amount or the 120 percent
    // split are expected under the same code as a missing parent, DbError::ForeignKey, so only the
    // text in what tells the cases apart in a failure.
    const Case cases[] = {
        {"second grant of application 501",
         "INSERT INTO EllFelvetel (KerelemID, UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam, EllFormaID, "
         "JogcimID, UgyintezoID, UtalasTipusID) VALUES (501, 2, ?, ?, 'x', 2116, ?, ?, 1)",
         {date(2024, 1, 1), date(2024, 1, 1), jogcim[2116], officer},
         DbError::UniqueKey},
        {"second item of the month",
         "INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, UtalasPenznemID, PugyUtalasTipusID) "
         "VALUES (?, ?, 0, ?, 1)",
         {g, date(2025, 4, 15), huf},
         DbError::UniqueKey},
        {"negative item",
         "UPDATE PugyPenzugy SET UtalasOsszeg = ? WHERE FelvetelID = ?",
         {money(-5), g},
         DbError::ForeignKey},
        {"unknown paid state", "UPDATE PugyPenzugy SET Fizetve = 'X' WHERE FelvetelID = ?", {g}, DbError::ForeignKey},
        {"prescription of -1",
         "INSERT INTO EllEloiras (FelvetelID, EloirasDatum, PenzOsszeg, PenznemID) VALUES (?, ?, ?, ?)",
         {g, date(2025, 1, 1), money(-1), huf},
         DbError::ForeignKey},
        {"split of 120 %",
         "INSERT INTO PugyLevonas (FelvetelID, LevonasJogcimID, LevonasKezdete, Szazalek) VALUES (?, 1, ?, 120)",
         {g, date(2025, 1, 1)},
         DbError::ForeignKey},
        {"second register row of a grant", "INSERT INTO PTell (FelvetelID) VALUES (?)", {g}, DbError::UniqueKey},
        {"second register row of an application without grant",
         "INSERT INTO PTell (KerelemID) VALUES (777)",
         {},
         DbError::UniqueKey},
        {"both payee kinds",
         "UPDATE EllFelvetel SET PFelvUgyfelID = 1, PFelvJogiSzemelyID = 1 WHERE FelvetelID = ?",
         {g},
         DbError::ForeignKey},
        {"both representative kinds",
         "UPDATE EllFelvetel SET KepviseloID = 1, JogiKepviseloID = 1 WHERE FelvetelID = ?",
         {g},
         DbError::ForeignKey},
        {"unknown control kind",
         "INSERT INTO EllAddTorzs (TorzsNev, Control) VALUES ('x', 6)",
         {},
         DbError::ForeignKey},
        {"review decision kind",
         "INSERT INTO EllFelulvizsgalat (FelvetelID, Datum, VegezteDolgozoID, DONTES_TIPUSA) "
         "VALUES (?, ?, ?, 'X')",
         {g, date(2025, 1, 1), officer},
         DbError::ForeignKey},
        {"review register state",
         "INSERT INTO EllFelulvizsgalat (FelvetelID, Datum, VegezteDolgozoID, SubReady) "
         "VALUES (?, ?, ?, 2)",
         {g, date(2025, 1, 1), officer},
         DbError::ForeignKey},
        {"second service row", "INSERT INTO PTell_WSPARAMS (ID, ask) VALUES (2, 0)", {}, DbError::ForeignKey},
        {"item of a missing grant",
         "INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, UtalasPenznemID, PugyUtalasTipusID) "
         "VALUES (999, ?, 0, ?, 1)",
         {date(2025, 1, 1), huf},
         DbError::ForeignKey},
    };
    // The whole list runs even if one case fails, since EXPECT does not stop the test.
    for (const Case &c : cases)
        EXPECT_EQ(code(str(c.sql), c.values), c.code) << c.what;
    // a split naming both a client and a legal person is kept
    EXPECT_EQ(code(str("INSERT INTO PugyLevonas (FelvetelID, LevonasJogcimID, LevonasKezdete, CelUgyfelID, "
                       "CelJogiSzemelyID) VALUES (?, 1, ?, 1, 1)"),
                   {g, date(2025, 1, 1)}),
              0);
    // the next month and the seeded control row are there
    EXPECT_EQ(item(g, date(2025, 5, 1)), 0);
    // The refused second service row must not have replaced the seeded one, whose ask is 0.
    EXPECT_EQ(one(str("SELECT ask FROM PTell_WSPARAMS")).toInt(), 0);
}

TEST_P(GrantSchemaDb, DetailRowsGoWithTheirGrantPaymentItemsKeepIt)
{
    // This grant has no payment item, so nothing should stop its deletion. The two prescriptions
    // differ in date, as their unique key demands.
    const int g = grant(1);
    ASSERT_EQ(prescription(g, date(2024, 1, 1), 100), 0);
    ASSERT_EQ(prescription(g, date(2024, 6, 1), 120), 0);
    ASSERT_EQ(code(str("INSERT INTO EllFelulvizsgalat (FelvetelID, Datum, VegezteDolgozoID) VALUES (?, ?, ?)"),
                   {g, date(2024, 9, 1), officer}),
              0);
    ASSERT_EQ(addon(g, 39, date(2024, 3, 1)), 0);
    ASSERT_EQ(code(str("DELETE FROM EllFelvetel WHERE FelvetelID = ?"), {g}), 0);
    // The single DELETE names only the grant, so these rows can be gone only if the database
    // removed them itself.
    for (const char *table : {"EllEloiras", "EllFelulvizsgalat", "EllAddons"})
        EXPECT_EQ(count(str(table), g), 0) << table;

    // A second grant, this time with one payment item. The item blocks the delete, and the grant
    // must still be there afterwards.
    const int h = grant(1);
    ASSERT_EQ(item(h, date(2024, 2, 1)), 0);
    EXPECT_EQ(code(str("DELETE FROM EllFelvetel WHERE FelvetelID = ?"), {h}), DbError::ForeignKey);
    EXPECT_EQ(count(str("EllFelvetel"), h), 1);

    // add-on values go with their assignment
    ASSERT_EQ(addon(h, 40, null()), 0);
    // Removes the assignment and not the value; the value of grant h has to follow by itself.
    ASSERT_EQ(code(str("DELETE FROM EllAddonsMov WHERE AddTorzsID = 40")), 0);
    EXPECT_EQ(count(str("EllAddons"), h), 0);
}

TEST_P(GrantSchemaDb, ViewsPairGrantsAndShowAddOnValues)
{
    // Client 7 has two grants of 2116, from May and September 2010, before the 2221 of February
    // 2011. The view must pair the 2221 with the later of the two and return one row, not two.
    const int bpjMay = grant(7, 2116, date(2010, 5, 1));
    const int bpjSep = grant(7, 2116, date(2010, 9, 1));
    const int fht = grant(7, 2221, date(2011, 2, 1));
    grant(8, 2221, date(2011, 2, 1)); // no earlier 2116 of that client
    grant(9, 2116, date(2012, 1, 1));
    grant(9, 2221, date(2011, 2, 1)); // the 2116 started later
    Q_UNUSED(bpjMay);
    QSqlQuery q(conn);
    ASSERT_TRUE(q.exec(str("SELECT BPJID, FHTID FROM BPJ_FHT_KapcsolatView"))) << q.lastError().text().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), bpjSep);
    EXPECT_EQ(q.value(1).toInt(), fht);
    // A second row would mean that the May grant was paired too, or that client 8 or 9 was paired
    // without an earlier 2116.
    EXPECT_FALSE(q.next());
    q.finish();

    // Add-on kinds 39 and 40 are not inserted by the test; they come with the schema steps.
    ASSERT_EQ(addon(fht, 39, date(2011, 3, 15)), 0);
    ASSERT_EQ(addon(fht, 40, null()), 0);
    // The stored date goes back through the dialect, because its raw form may differ between the
    // engines.
    EXPECT_EQ(
        d().dateFromSql(one(str("SELECT Field4 FROM EllAddonsView WHERE FelvetelID = ? AND AddTorzsID = 39"), {fht})),
        QDate(2011, 3, 15));
    EXPECT_EQ(one(str("SELECT Control FROM EllAddonsView WHERE FelvetelID = ? AND AddTorzsID = 39"), {fht}).toInt(), 4);
    // The add-on with an empty Field4 is counted as well, so the view must not drop values that
    // are null.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM EllAddonsView WHERE FelvetelID = ?"), {fht}).toInt(), 2);
}

TEST_P(GrantSchemaDb, TheExceptColumnIsWrittenAndReadThroughTheDialect)
{
    ASSERT_EQ(code(str("INSERT INTO PTell (FelvetelID) VALUES (?)"), {grant(1)}), 0);
    // The register row's key is used again as the key of the error row, which is why the update
    // below can simply set ErrorID = ID.
    const qint64 id = one(str("SELECT MAX(ID) FROM PTell")).toLongLong();
    // EXCEPT is an SQL keyword, so the column name works only in the quotes of the engine at hand.
    const QString except = d().quoteIdentifier(str("Except"));
    // The doubled backslashes put the characters \r\n into the text as they are, not as a line
    // break, and they must be read back unchanged.
    const QString text = str("adatrogzito.nev : Kiss Anna\\r\\nellatas.kizaro[0].azonosito : 12");
    ASSERT_EQ(code(str("INSERT INTO PTELL_IOValidHibaLista (ID, %1) VALUES (?, ?)").arg(except), {id, text}), 0);
    ASSERT_EQ(code(str("UPDATE PTell SET ErrorID = ID WHERE ID = ?"), {id}), 0);
    EXPECT_EQ(one(str("SELECT %1 FROM PTELL_IOValidHibaLista WHERE ID = ?").arg(except), {id}).toString(), text);
    // deleting the error row clears the register row's pointer to it
    ASSERT_EQ(code(str("DELETE FROM PTELL_IOValidHibaLista WHERE ID = ?"), {id}), 0);
    EXPECT_TRUE(one(str("SELECT ErrorID FROM PTell WHERE ID = ?"), {id}).isNull());
}

TEST_P(GrantSchemaDb, PendingReferencesAreInstalledWhenTheirParentIsMade)
{
    // No clients' table exists yet, so client 42 is accepted. The grant keeps this client without
    // a parent row, and installing the reference later must still succeed.
    const int before = grant(42);
    EXPECT_GT(before, 0);

    QList<SchemaStep> steps = grantSteps();
    // A series of the test's own, placed after the steps already applied: first the missing
    // parent, then a child that declares its reference when the parent is already there.
    steps << SchemaStep{str("proba"), 1, str("ugyfel"),
                        str("CREATE TABLE SzeUgyfel (UgyfelID {{AUTOINC}}, UgyfelNev VARCHAR(50) NOT NULL);\n")}
          << SchemaStep{str("proba"), 2, str("gyerek"),
                        str("CREATE TABLE Gyerek (ID {{AUTOINC}}, UgyfelID INTEGER);\n"
                            "-- @reference Gyerek(UgyfelID) -> SzeUgyfel(UgyfelID)\n")};
    QString error;
    ASSERT_TRUE(Schema::update(conn, steps, &error)) << error.toStdString();
    // The second run has the same list and must find nothing to do; running CREATE TABLE SzeUgyfel
    // again would fail.
    ASSERT_TRUE(Schema::update(conn, steps, &error)) << error.toStdString(); // nothing twice

    // The total covers the references of the built-in steps and the one from Gyerek. A new step in
    // this schema that refers to SzeUgyfel changes the number.
    EXPECT_EQ(
        one(str("SELECT COUNT(*) FROM SchemaReference WHERE ParentTable = 'SzeUgyfel' AND Installed = 1")).toInt(), 13);
    // made before the grants' tables: installed with them; never made: still waiting
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM SchemaReference WHERE ParentTable = 'Penznem' AND Installed = 1")).toInt(),
              6);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM SchemaReference WHERE ParentTable = 'PugyUtalasTipus' AND Installed = 0"))
                  .toInt(),
              3);

    int refused = 0;
    // The same kind of insert as for client 42 at the start, now refused because the reference
    // holds.
    EXPECT_EQ(grant(43, 2116, {}, null(), &refused), 0);
    EXPECT_EQ(refused, DbError::ForeignKey);
    ASSERT_EQ(code(str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES ('Nagy Ödön')")), 0);
    const int client = one(str("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toInt();
    const int g = grant(client);
    // The reference also guards updates and deletes: the grant cannot move to an unknown client,
    // and the client cannot go while the grant names it.
    EXPECT_EQ(code(str("UPDATE EllFelvetel SET UgyfelID = 4242 WHERE FelvetelID = ?"), {g}), DbError::ForeignKey);
    EXPECT_EQ(code(str("DELETE FROM SzeUgyfel WHERE UgyfelID = ?"), {client}), DbError::ForeignKey);
    // The reference declared after its parent was made must hold just like those that had to wait.
    EXPECT_EQ(code(str("INSERT INTO Gyerek (UgyfelID) VALUES (4242)")), DbError::ForeignKey);
    EXPECT_EQ(code(str("INSERT INTO Gyerek (UgyfelID) VALUES (?)"), {client}), 0);
    // the grant made before stays; a client named by nothing goes
    EXPECT_EQ(count(str("EllFelvetel"), before), 1);
    // Both children have to go first, the Gyerek row and the grant, since either would block the
    // final delete of the client.
    ASSERT_EQ(code(str("DELETE FROM Gyerek")), 0);
    ASSERT_EQ(code(str("DELETE FROM EllFelvetel WHERE FelvetelID = ?"), {g}), 0);
    EXPECT_EQ(code(str("DELETE FROM SzeUgyfel WHERE UgyfelID = ?"), {client}), 0);
}

// TEST_P only defines the cases; gtest needs the suite instantiated with parameters to run them.
KALVORA_DB_TEST_SUITE(GrantSchemaDb);
