// The edit of a case or a document of the registration window on both engines, without widgets:
// the checks found without writing, in their order, with their field, page and kind; the
// whole-case questions read before the save; the save taking the answers and giving a typed
// result.

#include "tests/programs/tavrin/iktatas/IktatasTestSupport.h"

#include "registry/model/registration/FoszamSzerkesztes.h"

// These tests run the edit object against a real database. A test builds a case or a document from
// the fixture's helpers and begins it with ugyKezdes or iratKezdes. It then reads problems() and
// questions(), which may not write, and calls save() with the answers. The typed result is
// compared with the rows, the next free number of the band and the log. The other tests ask the
// object what a typed change brings, which post item is taken, whether a number goes back and how
// a new case is filled, mostly without beginning an edit.
class FoszamSzerkesztesTest : public IktatasDbTest {
protected:
    // Each call gives a fresh object over the shared connection, so a case begun in one table row
    // can't reach the next one. What is stored does carry over, because the connection is the
    // same.
    FoszamSzerkesztes szerkesztes() const
    {
        return FoszamSzerkesztes(conn, str("Főszámos iktatás"), -1000, programIdentity().ProgramType);
    }

    // A new case as the window holds it: its band's unit named.
    FoszamUgy ujFoszamUgy()
    {
        QVariantMap m = ujUgy();
        // The unit is read from the band's own row and put in the map before the conversion.
        // Without it a case would fail with SzervezetiEgysegHianyzik, since the check doesn't fall
        // back on the band.
        m.insert(str("IFSzervEgysegID"), one(str("SELECT SzervEgysegID FROM IktSavok WHERE SavID = ?"), {sav}));
        FoszamUgy u = FoszamUgy::mezokbol(m);
        // Year and band are set after the conversion, so these two values hold whatever the map
        // carried for them.
        u.ev = 2026;
        u.savID = sav;
        return u;
    }

    // A table name can't be a bound parameter, so it is pasted into the statement; pass literals
    // here. The count takes in inactive rows too.
    int sorok(const char *tabla) { return one(str("SELECT COUNT(*) FROM %1").arg(str(tabla))).toInt(); }
};

// Each row starts from a complete case, changes it through one function and expects an exact list
// of problems, so a check that is added, dropped or moved shows up here.
TEST_P(FoszamSzerkesztesTest, TheCaseChecksComeInTheirOrderWithFieldPageAndKindAndWriteNothing)
{
    using Fajta = IktatasEredmeny::Fajta;
    // Texts are kept as char pointers and go through str() when they are compared, which lets the
    // expected problems be plain constants shared by several rows.
    struct Elvart {
        IktatasAkadaly akadaly;
        const char *mezo;
        FoszamosUgyLap lap;
        Fajta fajta;
        const char *uzenet;
    };
    // The message holds a bare carriage return between its two sentences. The texts are compared
    // exactly, so the character belongs to what is expected.
    const Elvart ev{IktatasAkadaly::SelejtezesiEvHibas, "IFSelejtezesdatuma", FoszamosUgyLap::Hataridok,
                    Fajta::Figyelmeztetes,
                    "Selejtezhetőség (év): hibás a beírt érték!\rA megfelelő érték 1900-nál nagyobb számérték, "
                    "vagy üres értékű."};
    const Elvart tetelHiany{IktatasAkadaly::IrattariTetelHianyzik, "IFIrattariJel", FoszamosUgyLap::Adatok,
                            Fajta::Figyelmeztetes, "Az 'irattári tétel' mező kitöltése kötelező!"};
    const Elvart egysegHiany{IktatasAkadaly::SzervezetiEgysegHianyzik, "IFSzervEgysegID", FoszamosUgyLap::Besorolas,
                             Fajta::Informacio, "Nincs kitöltve a szervezeti egység !"};
    const Elvart ugyfelHiany{IktatasAkadaly::UgyfelHianyzik, "kozosID", FoszamosUgyLap::Foadatok, Fajta::Informacio,
                             "Ügyfelet vagy Jogi személyt kötelező kiválasztani !"};
    struct Eset {
        const char *nev;
        std::function<void(FoszamUgy &)> valtoztat;
        QList<Elvart> elvart;
    };
    // 1899 is refused and 2031 accepted, in line with a message that asks for more than 1900. An
    // item of 0 and an unset item both count as missing, as the rows "no item" and "everything
    // missing" show; the same goes for the unit.
    const Eset esetek[] = {
        {"complete", [](FoszamUgy &) {}, {}},
        {"disposal year 1899", [](FoszamUgy &u) { u.selejtezesiEv = str("1899"); }, {ev}},
        {"disposal year 2031", [](FoszamUgy &u) { u.selejtezesiEv = str("2031"); }, {}},
        {"no item", [](FoszamUgy &u) { u.irattariJel = 0; }, {tetelHiany}},
        {"no item, institutional",
         [](FoszamUgy &u) {
             // An institutional case may go without an archive item: the same missing item that is
             // a problem in the row above gives none here.
             u.irattariJel.reset();
             u.intezmenyi = true;
         },
         {}},
        // The window names the unit: its band's is not taken in its place.
        {"no unit", [](FoszamUgy &u) { u.szervEgysegID.reset(); }, {egysegHiany}},
        {"no party", [](FoszamUgy &u) { u.kozosID.reset(); }, {ugyfelHiany}},
        {"unknown client", [](FoszamUgy &u) {
             // A common id of 0 passes because ismeretlenUgyfel is set with it; the row before
             // shows that a party left unset without that flag is refused.
             u.kozosID = 0;
             u.ismeretlenUgyfel = true;
         }, {}},
        {"everything missing",
         [](FoszamUgy &u) {
             // All four faults at once fix the order: year, item, unit, party. "19a0" stands for a
             // year that isn't a number and gives the same problem as 1899.
             u.selejtezesiEv = str("19a0");
             u.irattariJel.reset();
             u.szervEgysegID = 0;
             u.kozosID.reset();
         },
         {ev, tetelHiany, egysegHiany, ugyfelHiany}},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        FoszamUgy u = ujFoszamUgy();
        e.valtoztat(u);
        FoszamSzerkesztes sz = szerkesztes();
        sz.ugyKezdes(u);
        const QList<FoszamProblema> p = sz.problems();
        // This has to stop the test on a difference, since the loop below indexes the expected
        // list by the size of the found one.
        ASSERT_EQ(p.size(), e.elvart.size());
        for (qsizetype i = 0; i < p.size(); ++i) {
            EXPECT_EQ(p[i].akadaly, e.elvart[i].akadaly);
            EXPECT_EQ(p[i].mezo, str(e.elvart[i].mezo));
            EXPECT_EQ(p[i].ugyLap, e.elvart[i].lap);
            // A problem of a case names a case page and leaves the document page empty; the
            // document test checks the reverse.
            EXPECT_FALSE(p[i].iratLap.has_value());
            EXPECT_EQ(p[i].fajta, e.elvart[i].fajta);
            EXPECT_EQ(p[i].uzenet, str(e.elvart[i].uzenet));
            // The disposal year and the archive item are shown before the list's required fields.
            EXPECT_EQ(p[i].kotelezoMezokElott, e.elvart[i].akadaly == IktatasAkadaly::SelejtezesiEvHibas
                                                   || e.elvart[i].akadaly == IktatasAkadaly::IrattariTetelHianyzik);
        }
        EXPECT_TRUE(sz.questions().isEmpty());
        // 251 is the band's next free number before anything is saved. All rows share one
        // database, so a number taken or a row written by one of them would also fail the rows
        // after it.
        EXPECT_EQ(kovetkezo(), 251);
        EXPECT_EQ(sorok("IktFoszam"), 0);
        EXPECT_EQ(sorok("AdmLog"), 0);
        // The save refuses with the first check's kind, field and page.
        if (!e.elvart.isEmpty() && e.elvart.first().akadaly != IktatasAkadaly::SelejtezesiEvHibas) {
            // Complete cases don't get here, because their save would succeed, take number 251 and
            // upset the counts of later rows. Rows whose first problem is the disposal year are
            // skipped too, which leaves the rows lacking an item, a unit or a party.
            const FoszamMentesEredmeny r = sz.save({});
            EXPECT_EQ(r.fajta, FoszamMentesEredmeny::Fajta::Elutasitva);
            EXPECT_EQ(r.akadaly, e.elvart.first().akadaly);
            EXPECT_EQ(r.mezo, str(e.elvart.first().mezo));
            EXPECT_EQ(r.ugyLap, e.elvart.first().lap);
            EXPECT_EQ(r.uzenet, str(e.elvart.first().uzenet));
            EXPECT_EQ(kovetkezo(), 251);
            EXPECT_EQ(sorok("IktFoszam"), 0);
        }
    }
}

// One edit object saves twice here: first a good case that takes 251, then a second case after the
// band has been closed right behind that number.
TEST_P(FoszamSzerkesztesTest, TheCaseSaveGivesTheNumberAndKeepsTheTypedColumns)
{
    FoszamUgy u = ujFoszamUgy();
    u.selejtezesiEv = str("2031");
    u.ugyTipus = 0; // "none" of a code is stored as none
    FoszamSzerkesztes sz = szerkesztes();
    sz.ugyKezdes(u);
    const FoszamMentesEredmeny r = sz.save({});
    // The checks below read the row by r.id, which is of use only after a successful save, so a
    // refusal ends the test and prints its message.
    ASSERT_TRUE(r.mentve()) << r.uzenet.toStdString();
    EXPECT_EQ(r.szam, 251);
    EXPECT_EQ(r.akadaly, IktatasAkadaly::Nincs);
    EXPECT_EQ(ugyErtek(r.id, str("IFFoszam")).toInt(), 251);
    EXPECT_EQ(ugyErtek(r.id, str("IFUgyfelID")).toInt(), ugyfel);
    EXPECT_EQ(ugyErtek(r.id, str("IFIrattariJel")).toInt(), tetel);
    EXPECT_EQ(ugyErtek(r.id, str("IFTargy")).toString(), str("Építési engedély"));
    EXPECT_TRUE(ugyErtek(r.id, str("IFUgyTipus")).isNull());
    // The year typed as "2031" is stored as a date, the last day of that year: 2031-12-31.
    EXPECT_EQ(ugyDatum(r.id, str("IFSelejtezesdatuma")), QDate(2031, 12, 31));

    // A full band: refused with the bands to be read again, no number taken.
    runTestSql(conn, str("UPDATE IktSavok SET SavFelsohatar = 251 WHERE SavID = ?"), {sav});
    // The upper limit now equals the number just given, so the next one, 252, would fall outside
    // the band. Beginning again on the same object replaces the case saved before.
    sz.ugyKezdes(ujFoszamUgy());
    // A full band isn't among the checks made beforehand; it comes out only in save(), which then
    // also sets savokUjraolvasasa so that the caller reads the bands again.
    EXPECT_TRUE(sz.problems().isEmpty());
    const FoszamMentesEredmeny tele = sz.save({});
    EXPECT_EQ(tele.fajta, FoszamMentesEredmeny::Fajta::Elutasitva);
    EXPECT_TRUE(tele.savokUjraolvasasa);
    EXPECT_EQ(tele.uzenet, str("A kiválasztott főszám sávban nincs több szabad főszám!"));
    // The one row is the first case; the refused save added none.
    EXPECT_EQ(sorok("IktFoszam"), 1);
}

TEST_P(FoszamSzerkesztesTest, TheDocumentChecksAreFoundBeforeItsSaveOnTheirPages)
{
    // The case is stored first because a document needs an existing case to belong to.
    const qint64 u = ugyMentve();
    using Fajta = IktatasEredmeny::Fajta;
    struct Eset {
        const char *nev;
        QVariantMap mezok;
        IktatasAkadaly akadaly;
        const char *mezo;
        FoszamosIratLap lap;
        Fajta fajta;
        const char *uzenet;
    };
    // Each row breaks a single rule, as the size check below needs. In the second, the suspension
    // runs from 3 to 5 March and the handling is on the 4th, so only the end is wrong. The third
    // gives no handling date, so only the end on the 4th before the start on the 5th counts. The
    // first sets the handling date alone and leaves the arrival to the fixture's document.
    const Eset esetek[] = {
        {"handled before it arrived",
         {{str("IAElintezve"), QDate(2026, 3, 1)}},
         IktatasAkadaly::ElintezesBeerkezesElott,
         "IAElintezve",
         FoszamosIratLap::Elintezes,
         Fajta::Informacio,
         "Az ügyirat elintézésének a dátuma nem lehet kisebb az beérkezés dátumánál!"},
        {"suspension ending after the handling",
         {{str("IAElintezve"), QDate(2026, 3, 4)},
          {str("IAfelfuggesztesidotol"), QDate(2026, 3, 3)},
          {str("IAfelfuggesztesidoig"), QDate(2026, 3, 5)}},
         IktatasAkadaly::FelfuggesztesElintezesUtan,
         "IAfelfuggesztesidoig",
         FoszamosIratLap::Felfuggesztes,
         Fajta::Hiba,
         "A felfüggesztés végének a dátuma nem lehet nagyobb mint az elintézés dátuma"},
        {"suspension ending before it began",
         {{str("IAfelfuggesztesidotol"), QDate(2026, 3, 5)}, {str("IAfelfuggesztesidoig"), QDate(2026, 3, 4)}},
         IktatasAkadaly::FelfuggesztesKezdeteElott,
         "IAfelfuggesztesidoig",
         FoszamosIratLap::Felfuggesztes,
         Fajta::Hiba,
         "A felfüggesztés végének a dátuma nem lehet kisebb mint a felfüggesztés kezdete"},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        FoszamSzerkesztes sz = szerkesztes();
        sz.iratKezdes({irat(u, e.mezok), {}});
        const QList<FoszamProblema> p = sz.problems();
        // Stops before p[0] is read from an empty list.
        ASSERT_EQ(p.size(), 1);
        EXPECT_EQ(p[0].akadaly, e.akadaly);
        EXPECT_EQ(p[0].mezo, str(e.mezo));
        EXPECT_EQ(p[0].iratLap, e.lap);
        EXPECT_FALSE(p[0].ugyLap.has_value());
        EXPECT_EQ(p[0].fajta, e.fajta);
        EXPECT_EQ(p[0].uzenet, str(e.uzenet));
        const FoszamMentesEredmeny r = sz.save({});
        EXPECT_EQ(r.fajta, FoszamMentesEredmeny::Fajta::Elutasitva);
        EXPECT_EQ(r.akadaly, e.akadaly);
        EXPECT_EQ(r.iratLap, e.lap);
        // The count stays 0 through all rows, so no refused save left a document behind.
        EXPECT_EQ(sorok("IktAlszam"), 0);
    }

    // A stored document is checked with its stored columns.
    const qint64 d = iratMentve(u, {{str("IAfelfuggesztesidotol"), QDate(2026, 3, 5)}});
    FoszamSzerkesztes sz = szerkesztes();
    // The edit carries only the end, 4 March, and the id of the stored document. The start, 5
    // March, stands in the database alone, so the problem can be found only if the stored row is
    // read as well.
    sz.iratKezdes({irat(u, {{str("IAfelfuggesztesidoig"), QDate(2026, 3, 4)}}, d), {}});
    ASSERT_EQ(sz.problems().size(), 1);
    EXPECT_EQ(sz.problems().first().akadaly, IktatasAkadaly::FelfuggesztesKezdeteElott);
}

// The rows share one stored case and one document. They show that questions() depends on the
// case's status and the typed dates, and that save() changes the status of the whole case only
// when the matching answer is given.
TEST_P(FoszamSzerkesztesTest, TheWholeCaseQuestionsAreReadBeforeAndTheAnswersTakenByTheSave)
{
    const qint64 u = ugyMentve();
    const qint64 d = iratMentve(u);
    runTestSql(conn, str("UPDATE IktFoszam SET IktAllapotID = 2 WHERE IktFoszamID = ?"), {u});
    struct Eset {
        const char *nev;
        int ugyAllapot;
        QVariantMap mezok;
        QList<FoszamKerdesFajta> kerdesek;
        // A kind listed here means yes to that question; a kind that is absent means no, as the
        // first row shows by staying at status 2.
        FoszamValaszok valaszok;
        int ugyAllapotUtana;
    };
    // Status 2 with a suspension start raises the suspending question, and a yes moves the case to
    // 4. Status 4 with a suspension end raises the continuing question, and a yes moves it back to
    // 2. A changed subject raises neither.
    const Eset esetek[] = {
        {"suspension, no", 2, {{str("IAfelfuggesztesidotol"), QDate(2026, 3, 5)}},
         {FoszamKerdesFajta::TeljesUgyFelfuggesztese}, {}, 2},
        {"suspension, yes", 2, {{str("IAfelfuggesztesidotol"), QDate(2026, 3, 5)}},
         {FoszamKerdesFajta::TeljesUgyFelfuggesztese}, {FoszamKerdesFajta::TeljesUgyFelfuggesztese}, 4},
        {"resumption, yes", 4, {{str("IAfelfuggesztesidoig"), QDate(2026, 3, 9)}},
         {FoszamKerdesFajta::TeljesUgyFolytatasa}, {FoszamKerdesFajta::TeljesUgyFolytatasa}, 2},
        {"nothing to ask", 2, {{str("IATargy"), str("Pótlás")}}, {}, {}, 2},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // The row before may have left the case at another status and dates on the document, so
        // both are put back first; otherwise the "yes" of one row would decide the questions of
        // the next.
        runTestSql(conn, str("UPDATE IktFoszam SET IktAllapotID = ? WHERE IktFoszamID = ?"), {e.ugyAllapot, u});
        runTestSql(conn,
                   str("UPDATE IktAlszam SET IAfelfuggesztesidotol = NULL, IAfelfuggesztesidoig = NULL, "
                       "IktAlszamAllapotID = 1 WHERE IktAlszamID = ?"),
                   {d});
        // Counted after the two resetting updates, so the comparison further down covers just the
        // calls on the edit object.
        const int naplo = naploSorok();
        FoszamSzerkesztes sz = szerkesztes();
        sz.iratKezdes({irat(u, e.mezok, d), {}});
        EXPECT_TRUE(sz.problems().isEmpty());
        const QList<FoszamKerdes> k = sz.questions();
        QList<FoszamKerdesFajta> fajtak;
        for (const FoszamKerdes &kerdes : k)
            fajtak << kerdes.fajta;
        EXPECT_EQ(fajtak, e.kerdesek);
        if (!k.isEmpty()) {
            EXPECT_EQ(k.first().szoveg, k.first().fajta == FoszamKerdesFajta::TeljesUgyFelfuggesztese
                                            ? str("Szeretné a teljes ügyet Felfüggeszteni ?")
                                            : str("Szeretné a teljes ügyet folytatni ?"));
        }
        // Reading them wrote nothing.
        EXPECT_EQ(one(str("SELECT IktAllapotID FROM IktFoszam WHERE IktFoszamID = ?"), {u}).toInt(), e.ugyAllapot);
        EXPECT_EQ(naploSorok(), naplo);
        const FoszamMentesEredmeny r = sz.save(e.valaszok);
        ASSERT_TRUE(r.mentve()) << r.uzenet.toStdString();
        EXPECT_EQ(r.id, d);
        // Saving a stored document keeps its number, so it is still 1 after every row.
        EXPECT_EQ(r.szam, 1);
        EXPECT_EQ(one(str("SELECT IktAllapotID FROM IktFoszam WHERE IktFoszamID = ?"), {u}).toInt(),
                  e.ugyAllapotUtana);
    }
}

TEST_P(FoszamSzerkesztesTest, ANewDocumentTakesItsOwnPostItemOrItsNewCasesOnlyForThatCase)
{
    // Two stored cases are needed: the document belongs to the first, and the second plays the
    // case that was newly made when the post item shouldn't be passed on.
    const qint64 u = ugyMentve();
    const qint64 masik = ugyMentve();
    // The ids 5 and 7 serve to make both items present and different. The test looks at which
    // source is chosen, not at the stored items.
    FoszamPosta sajat;
    sajat.PostazoID = 5;
    FoszamPosta ugye;
    ugye.PostazoID = 7;
    struct Eset {
        const char *nev;
        qint64 iratID;
        FoszamPosta irat, ugy;
        // The case for which the case's post item was picked. That item goes to the document only
        // when this id equals the document's own case.
        qint64 ujFoszamID;
        FoszamPostaForras elvart;
    };
    // The document's own item wins over the case's. With none of its own it takes the case's if
    // the new case is u, but not if it is masik. A stored document takes neither, even with both
    // on offer; it is created while this table is built.
    const Eset esetek[] = {
        {"own and the case's", 0, sajat, ugye, u, FoszamPostaForras::Irat},
        {"the new case's", 0, {}, ugye, u, FoszamPostaForras::Ugy},
        {"another case was new", 0, {}, ugye, masik, FoszamPostaForras::Nincs},
        {"none", 0, {}, {}, u, FoszamPostaForras::Nincs},
        {"a stored document", iratMentve(u), sajat, ugye, u, FoszamPostaForras::Nincs},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        FoszamSzerkesztes sz = szerkesztes();
        sz.iratKezdes({irat(u, {}, e.iratID), {}});
        sz.iratPostaja({e.irat, e.ugy, e.ujFoszamID, str("Kiss Anna")});
        EXPECT_EQ(sz.postaForrasa(), e.elvart);
    }

    // A document saved without a post item says so.
    FoszamSzerkesztes sz = szerkesztes();
    sz.iratKezdes({irat(u), {}});
    // The offered item belongs to masik while the document is in u, so nothing is taken. The save
    // succeeds all the same and reports the source as Nincs.
    sz.iratPostaja({{}, ugye, masik, str("Kiss Anna")});
    const FoszamMentesEredmeny r = sz.save({});
    ASSERT_TRUE(r.mentve()) << r.uzenet.toStdString();
    EXPECT_EQ(r.posta, FoszamPostaForras::Nincs);
}

TEST_P(FoszamSzerkesztesTest, ACancelledFirstDocumentGivesTheCasesNumberBackOnlyWhenTheUserDroppedIt)
{
    const qint64 u = ugyMentve();
    struct Eset {
        const char *nev;
        std::function<void(FoszamIratElvetes &)> valtoztat;
        bool elvart;
    };
    // Every row after the first alters one field of a situation in which the number would be given
    // back, so each of those fields alone is enough to prevent it.
    const Eset esetek[] = {
        {"a new document dropped", [](FoszamIratElvetes &) {}, true},
        {"a stored document", [](FoszamIratElvetes &e) { e.ujIrat = false; }, false},
        {"after a failed save", [](FoszamIratElvetes &e) { e.mentesHiba = true; }, false},
        {"new cases start their first document", [](FoszamIratElvetes &e) { e.ujUgyElsoIrattal = true; }, false},
        {"the case is edited", [](FoszamIratElvetes &e) { e.ugyBongeszes = false; }, false},
        {"no case", [](FoszamIratElvetes &e) { e.foszamID = 0; }, false},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // Only the case and the new-document mark are set. The first row expects true from this,
        // so ugyBongeszes has to start as true and the two flags mentesHiba and ujUgyElsoIrattal
        // as false.
        FoszamIratElvetes elvetes;
        elvetes.foszamID = u;
        elvetes.ujIrat = true;
        e.valtoztat(elvetes);
        EXPECT_EQ(szerkesztes().ugySzamVisszaadando(elvetes), e.elvart);
    }
    // After all the questions the next number is still 252: ugySzamVisszaadando only decides, and
    // the giving back is a separate call.
    EXPECT_EQ(kovetkezo(), 252);
    // The number is named by year, band and value. The case's row stays in the table afterwards,
    // with its main number emptied.
    ASSERT_TRUE(szerkesztes().ugySzamVisszaadasa(2026, sav, 251).ok);
    EXPECT_TRUE(ugyErtek(u, str("IFFoszam")).isNull());

    // A case with a document, a deleted one too, keeps its number.
    const qint64 v = ugyMentve();
    const qint64 d = iratMentve(v);
    runTestSql(conn, str("UPDATE IktAlszam SET Aktiv = 0 WHERE IktAlszamID = ?"), {d});
    // These are the same settings that gave true in the first row of the table, so the refusal
    // comes from the inactive document alone.
    FoszamIratElvetes elvetes;
    elvetes.foszamID = v;
    elvetes.ujIrat = true;
    EXPECT_FALSE(szerkesztes().ugySzamVisszaadando(elvetes));
}

TEST_P(FoszamSzerkesztesTest, ATypedChangeOfTheCaseBringsItsFollowingValuesWithoutWriting)
{
    const int tetel2 = addTetel(5, 10, true, 0, 30);
    runTestSql(conn, str("INSERT INTO IktUgyTipus (Megnevezes, IktIratariID) VALUES ('Építés', ?)"), {tetel2});
    const qint64 tipus = lastId(str("IktUgyTipus"), str("ID"));
    // Item and case type point at each other, so the item is inserted first, then the type that
    // names it, and the item is completed last. Both directions are needed, since the rows below
    // follow the link from either end.
    runTestSql(conn, str("UPDATE IktIrattariJel SET ugytipusid = ? WHERE ID = ?"), {tipus, tetel2});
    const QVariant egyseg = one(str("SELECT SzervEgysegID FROM IktSavok WHERE SavID = ?"), {sav});
    using Mezok = QList<std::pair<QString, QVariant>>;
    // A case placed in the archive: its item gives its retention dates.
    const auto allapot = [](const QVariant &ugyTipus = {}, const QVariant &irattariJel = {}) {
        FoszamUgyAllapot a;
        a.ugyTipus = ugyTipus;
        a.irattariJel = irattariJel;
        a.irattarba = QDate(2026, 3, 2);
        return a;
    };
    // Reduces an answer to its column names in their order. The table compares these, and the
    // values are checked separately after it.
    const auto nevek = [](const Mezok &m) {
        QStringList n;
        for (const auto &[mezo, ertek] : m)
            n << mezo;
        return n;
    };
    // The field most is what the window holds at the moment of the change, and tetelUgytipusbol is
    // the setting that allows a case type to bring its item.
    struct Eset {
        const char *nev;
        const char *mezo;
        QVariant ertek;
        FoszamUgyAllapot most;
        bool tetelUgytipusbol;
        QStringList elvart;
        bool tetelValtozott;
    };
    // A following value fills an empty place and doesn't replace one already set: the type leaves
    // the item tetel alone, and the item leaves case type 999 alone. In that last row the
    // retention dates still follow, because the item itself has changed.
    const Eset esetek[] = {
        {"a case type brings its item", "IFUgyTipus", tipus, allapot(), true,
         {str("IFIrattariJel"), str("IFSelejtezesdatuma"), str("IFLevertardatuma")}, true},
        {"not over an item set", "IFUgyTipus", tipus, allapot(QVariant(), tetel), true, {}, false},
        {"not unless the setting asks", "IFUgyTipus", tipus, allapot(), false, {}, false},
        {"an item brings its case type", "IFIrattariJel", tetel2, allapot(), false,
         {str("IFUgyTipus"), str("IFSelejtezesdatuma"), str("IFLevertardatuma")}, true},
        {"an item keeps a case type set", "IFIrattariJel", tetel2, allapot(999), false,
         {str("IFSelejtezesdatuma"), str("IFLevertardatuma")}, true},
        {"a band brings its unit and book", "IFSavID", sav, {}, false,
         {str("IFSzervEgysegID"), str("IFIktatoKonyvID")}, false},
        {"the party", "kozosID", 7, {}, false, {str("IFJogiSzemelyID"), str("IFUgyfelID")}, false},
        {"the note", "IFMegjegyzes", str("x"), {}, false, {}, false},
    };
    const int naplo = naploSorok();
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        const FoszamMezoKovetkezmeny k =
            szerkesztes().ugyMezoValtozott(str(e.mezo), e.ertek, e.most, e.tetelUgytipusbol);
        EXPECT_EQ(nevek(k.mezok), e.elvart);
        EXPECT_EQ(k.tetelValtozott, e.tetelValtozott);
    }
    const Mezok tipusbol = szerkesztes().ugyMezoValtozott(str("IFUgyTipus"), tipus, {}, true).mezok;
    ASSERT_FALSE(tipusbol.isEmpty());
    EXPECT_EQ(tipusbol.first().second.toLongLong(), tetel2);
    // The setting is off here and the case type still follows the item; it governs only the way
    // from type to item.
    const Mezok tetelbol = szerkesztes().ugyMezoValtozott(str("IFIrattariJel"), tetel2, {}, false).mezok;
    ASSERT_FALSE(tetelbol.isEmpty());
    EXPECT_EQ(tetelbol.first().second.toLongLong(), tipus);
    const Mezok savbol = szerkesztes().ugyMezoValtozott(str("IFSavID"), sav, {}, false).mezok;
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    EXPECT_EQ(savbol, (Mezok{{str("IFSzervEgysegID"), egyseg.toLongLong()}, {str("IFIktatoKonyvID"), qint64(konyv)}}));
    // A legal person's common id is its id negated.
    EXPECT_EQ(szerkesztes().ugyMezoValtozott(str("kozosID"), -5, {}, false).mezok,
              (Mezok{{str("IFJogiSzemelyID"), qint64(5)}, {str("IFUgyfelID"), 0}}));
    // A positive common id is a client, so 7 goes to IFUgyfelID. The column of the other kind gets
    // 0, not null.
    EXPECT_EQ(szerkesztes().ugyMezoValtozott(str("kozosID"), 7, {}, false).mezok,
              (Mezok{{str("IFJogiSzemelyID"), 0}, {str("IFUgyfelID"), qint64(7)}}));

    // Retention dates already standing are not written again.
    const FoszamMezoKovetkezmeny elso = szerkesztes().ugyMezoValtozott(str("IFIrattariJel"), tetel2, allapot(), false);
    FoszamUgyAllapot most = allapot(tipus);
    // The state now holds the case type and both dates from the first answer, which are all the
    // values this item could bring, so the second call has nothing to return.
    most.selejtezes = elso.datumok.selejtezes;
    most.levertar = elso.datumok.levertar;
    EXPECT_TRUE(szerkesztes().ugyMezoValtozott(str("IFIrattariJel"), tetel2, most, false).mezok.isEmpty());
    EXPECT_EQ(naploSorok(), naplo);
    EXPECT_EQ(sorok("IktFoszam"), 0);
}

// A document's change has two kinds of consequence: the arrival or the handling time gives a new
// deadline, and a client or legal person typed in empties its opposite column.
TEST_P(FoszamSzerkesztesTest, ATypedChangeOfADocumentBringsItsDeadlineOrEmptiesTheOtherOfItsPair)
{
    using Mezok = QList<std::pair<QString, QVariant>>;
    const QDate erkezes(2026, 3, 2);
    // The expected deadline comes from the same registry function, so this test shows when the
    // deadline is set, not whether its calendar arithmetic is right.
    const QDate hatarido = alszamHatarido(conn, erkezes, elint);
    ASSERT_TRUE(hatarido.isValid());
    // Both inputs of the deadline are held here, because a change of one has to be combined with
    // the other as it stands in the document.
    const QVariantMap beerkezett{{str("IABeerkezesideje"), erkezes}, {str("IAElintIdo"), elint}};
    struct Eset {
        const char *nev;
        const char *mezo;
        QVariant ertek;
        QVariantMap irat;
        Mezok elvart;
        bool hataridoValtozott;
    };
    // Sender and addressee each have a client and a legal person column, and only one may be
    // filled. The other is emptied with a null value, not with 0 as for a case. Nothing is
    // returned if it was empty already, or if the typed value itself is empty.
    const Eset esetek[] = {
        {"the arrival", "IABeerkezesideje", erkezes, beerkezett, {{str("ElintezesHatarido"), hatarido}}, true},
        {"the handling time", "IAElintIdo", elint, beerkezett, {{str("ElintezesHatarido"), hatarido}}, true},
        {"a sender client over a legal person", "IAbeUgyFelID", 7, {{str("IAbeJogiSzemelyID"), 5}},
         {{str("IAbeJogiSzemelyID"), QVariant()}}, false},
        {"an addressee legal person over a client", "IAcimJogiSzemelyID", 5, {{str("IAcimUgyfelID"), 7}},
         {{str("IAcimUgyfelID"), QVariant()}}, false},
        {"the other already empty", "IAbeUgyFelID", 7, {{str("IAbeJogiSzemelyID"), QVariant()}}, {}, false},
        {"a client emptied", "IAbeUgyFelID", QVariant(), {{str("IAbeJogiSzemelyID"), 5}}, {}, false},
        {"another column", "IATargy", str("Pótlás"), beerkezett, {}, false},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        const FoszamMezoKovetkezmeny k = szerkesztes().iratMezoValtozott(str(e.mezo), e.ertek, e.irat);
        EXPECT_EQ(k.mezok, e.elvart);
        EXPECT_EQ(k.hataridoValtozott, e.hataridoValtozott);
    }
    EXPECT_EQ(sorok("IktAlszam"), 0);
}

KALVORA_DB_TEST_SUITE(FoszamSzerkesztesTest);

// Checks the order of the filled columns as well as their values, starting in each row from an
// offer that holds just the year.
TEST_P(FoszamSzerkesztesTest, ANewCasesValuesComeFromTheUserTheLocationSettingTheOnlyBandAndTheBook)
{
    runTestSql(conn, str("INSERT INTO IktUgyiratHelye (Megnevezes) VALUES ('Előadónál')"));
    const int hely = lastId(str("IktUgyiratHelye"), str("ID"));
    // The book gets its own archive item and the item's code, which the last row expects to find
    // in the new case.
    runTestSql(conn, str("UPDATE IktIktatoKonyv SET IFIrattariJel = ?, IFIrattariJelKod = 'T1' WHERE IktatoKonyvID = ?"),
               {tetel, konyv});
    const qint64 egyseg = one(str("SELECT SzervEgysegID FROM IktSavok WHERE SavID = ?"), {sav}).toLongLong();
    // These seven columns come first in this order, whatever is offered. The one exception is the
    // archive item, which moves back when the book supplies it.
    const QStringList alap = {str("IFEv"),       str("Aktiv"),      str("IktAllapotID"), str("IFJogiSzemelyID"),
                              str("IFUgyfelID"), str("IFUgyTipus"), str("IFIrattariJel")};
    struct Eset {
        const char *nev;
        std::function<void(FoszamUjAdatok &)> adatok;
        QStringList utanaSorrend; // after the first seven, in their order
        QVariantMap ertekek;
        QString uzenet;
    };
    // A single band fills band, book and unit. With two bands none is chosen, and just the unit of
    // the current one is taken. A location id that isn't in the table, here hely + 100, leaves the
    // location out and gives a message instead.
    const Eset esetek[] = {
        {"nothing offered", [](FoszamUjAdatok &) {}, {}, {{str("IFIrattariJel"), 0}}, {}},
        {"the user's officer", [](FoszamUjAdatok &a) { a.eloado = 7; }, {str("IFEloado")}, {{str("IFEloado"), 7}}, {}},
        {"a set location", [&](FoszamUjAdatok &a) { a.ugyiratHelyeKey = hely; }, {str("IFUgyiratHelye")},
         {{str("IFUgyiratHelye"), hely}}, {}},
        {"a location no longer there", [&](FoszamUjAdatok &a) { a.ugyiratHelyeKey = hely + 100; }, {}, {},
         FoszamRogzitesSzoveg::UgyiratHelyeHibas},
        {"the only band: its book and unit", [&](FoszamUjAdatok &a) { a.savok = {sav}; },
         {str("IFSavID"), str("IFIktatoKonyvID"), str("IFSzervEgysegID")},
         {{str("IFSavID"), sav}, {str("IFIktatoKonyvID"), konyv}, {str("IFSzervEgysegID"), egyseg}}, {}},
        {"two bands: the current one's unit only",
         [&](FoszamUjAdatok &a) {
             a.savok = {sav, sav + 1};
             a.aktualisSav = sav;
         },
         {str("IFSzervEgysegID")}, {{str("IFSzervEgysegID"), egyseg}}, {}},
        {"the book's item moves last but the unit",
         [&](FoszamUjAdatok &a) {
             a.savok = {sav};
             a.aktualisKonyv = konyv;
         },
         {str("IFSavID"), str("IFIktatoKonyvID"), str("IFIrattariJel"), str("IFIrattariJelKod"), str("IFSzervEgysegID")},
         {{str("IFIrattariJel"), tetel}, {str("IFIrattariJelKod"), str("T1")}}, {}},
    };
    const int sorokElotte = sorok("IktFoszam");
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        FoszamUjAdatok a;
        a.ev = 2026;
        e.adatok(a);
        const FoszamUjErtekek u = szerkesztes().ujUgyErtekei(a);
        QStringList sorrend = alap;
        // When the book gives the item, the column leaves its seventh place and is expected after
        // the book. It has to be removed from the base list, or it would be expected twice.
        if (e.utanaSorrend.contains(str("IFIrattariJel")))
            sorrend.removeAll(str("IFIrattariJel"));
        EXPECT_EQ(u.sorrend, sorrend + e.utanaSorrend);
        EXPECT_EQ(u.mezok.value(str("IFEv")).toInt(), 2026);
        EXPECT_EQ(u.mezok.value(str("IktAllapotID")).toInt(), 1);
        // Values are compared as text, so an int in the table matches a 64-bit id in the answer.
        // Only the listed columns are compared.
        for (auto it = e.ertekek.cbegin(); it != e.ertekek.cend(); ++it)
            EXPECT_EQ(u.mezok.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
        EXPECT_EQ(u.uzenet, e.uzenet);
    }
    EXPECT_EQ(sorok("IktFoszam"), sorokElotte);
}
