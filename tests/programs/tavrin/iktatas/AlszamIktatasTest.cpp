// The document save as the registration window runs it, on both engines: the whole-case
// question, the location moves after a handling and for a new document, the recipients' call
// point inside the transaction, and a refusal that changes nothing.

#include "IktatasTestSupport.h"

#include "platform/data/SqlRun.h"
#include "registry/model/registration/AlszamIktatasService.h"

// Saves documents of a case through alszamMentese and checks what the save does to the document,
// to its case and to the numbering. The window's part is played by the test: it asks
// alszamUgyKerdese whether the whole case is concerned, puts the answer into the save's data, and
// passes settings and callbacks in an AlszamMentesKornyezet. Results are read back from the
// tables, so a refused or rolled-back save is judged by what was really stored. The last two tests
// cover the values proposed for a new document and for a handling.
class AlszamIktatasTest : public IktatasDbTest {
protected:
    int hely(const char *nev)
    {
        runTestSql(conn, str("INSERT INTO IktUgyiratHelye (Megnevezes) VALUES (?)"), {str(nev)});
        return lastId(str("IktUgyiratHelye"), str("ID"));
    }
    // Without a second argument the save gets a default environment, with none of the location
    // settings or callbacks the tests fill in.
    AlszamMentesEredmeny ment(const AlszamMentes &a, const AlszamMentesKornyezet &k = {})
    {
        return alszamMentese(conn, str("Főszámos iktatás"), -1000, programIdentity().ProgramType, a, k);
    }
};

TEST_P(AlszamIktatasTest, TheWholeCaseQuestionFollowsTheSuspensionAndTheCasesState)
{
    const qint64 ugy = ugyMentve();
    const qint64 elso = iratMentve(ugy);
    const QDate tol(2026, 3, 5), ig(2026, 3, 9);
    EXPECT_EQ(alszamUgyKerdese(conn, irat(ugy)), AlszamUgyKerdes::Nincs);
    // A start without an end raises the question; once the end is given as well, there is nothing
    // to ask.
    EXPECT_EQ(alszamUgyKerdese(conn, irat(ugy, {{str("IAfelfuggesztesidotol"), tol}})),
              AlszamUgyKerdes::Felfuggesztes);
    EXPECT_EQ(alszamUgyKerdese(conn, irat(ugy, {{str("IAfelfuggesztesidotol"), tol}, {str("IAfelfuggesztesidoig"), ig}})),
              AlszamUgyKerdes::Nincs);

    // No to the question: the case keeps its state, the document is suspended.
    AlszamMentes felf = irat(ugy, {{str("IAfelfuggesztesidotol"), tol}}, elso);
    // The list is set by hand to just the suspension's start.
    felf.mezok = {{str("IAfelfuggesztesidotol"), tol}};
    const int elotte = ugyErtek(ugy, str("IktAllapotID")).toInt();
    ASSERT_TRUE(ment(felf).mentes.ok);
    EXPECT_EQ(ugyErtek(ugy, str("IktAllapotID")).toInt(), elotte);
    EXPECT_EQ(iratErtek(elso, str("IktAlszamAllapotID")).toInt(), AlszamAllapot::Felfuggesztett);

    // A suspended case asks to resume when a document gets an end; yes puts it in progress.
    runTestSql(conn, str("UPDATE IktFoszam SET IktAllapotID = 4 WHERE IktFoszamID = ?"), {ugy});
    AlszamMentes vege = irat(ugy, {}, elso);
    vege.mezok = {{str("IAfelfuggesztesidoig"), ig}};
    EXPECT_EQ(alszamUgyKerdese(conn, vege), AlszamUgyKerdes::Folytatas);
    // Asking changes nothing by itself. The answer reaches the save through this flag, which then
    // sets the case's state along with the document's.
    vege.teljesUgyFolytatasa = true;
    const AlszamMentesEredmeny e = ment(vege);
    ASSERT_TRUE(e.mentes.ok) << e.mentes.uzenet.toStdString();
    EXPECT_TRUE(e.ugyListaUjraolvasas);
    EXPECT_EQ(ugyErtek(ugy, str("IktAllapotID")).toInt(), FoszamAllapot::Folyamatban);
    EXPECT_EQ(iratErtek(elso, str("IktAlszamAllapotID")).toInt(), AlszamAllapot::Iktatott);
}

TEST_P(AlszamIktatasTest, HandlingTheLastOpenDocumentMovesTheCase)
{
    const int irattar = hely("Irattár");
    AlszamMentesKornyezet k;
    k.elintezes = true;
    k.utolsoElintezveHely = irattar;
    const qint64 ugy = ugyMentve();
    const qint64 elso = iratMentve(ugy);
    const qint64 masodik = iratMentve(ugy);
    // k is captured by reference, so the location changed between the calls below is the one each
    // save sees.
    const auto elintez = [&](qint64 id) {
        AlszamMentes a = irat(ugy, {}, id);
        a.mezok = {{str("IAElintezve"), QDate(2026, 3, 2)}};
        return ment(a, k);
    };

    // Another document is still open: the case stays.
    AlszamMentesEredmeny e = elintez(elso);
    ASSERT_TRUE(e.mentes.ok) << e.mentes.uzenet.toStdString();
    EXPECT_TRUE(ugyErtek(ugy, str("IFUgyiratHelye")).isNull());
    EXPECT_TRUE(e.informaciok.isEmpty());

    // A setting naming no location: the message, and the handling is saved.
    k.utolsoElintezveHely = irattar + 100;
    // irattar + 100 stands for a location that does not exist. The problem is reported in
    // informaciok while the save itself succeeds, so callers have to look at both.
    e = elintez(masodik);
    ASSERT_TRUE(e.mentes.ok);
    EXPECT_EQ(e.informaciok, QStringList{AlszamIktatasSzoveg::HelyHibas});
    EXPECT_EQ(iratErtek(masodik, str("IktAlszamAllapotID")).toInt(), AlszamAllapot::Elintezett);
    EXPECT_TRUE(ugyErtek(ugy, str("IFUgyiratHelye")).isNull());

    // The last open one handled: the case moves there.
    k.utolsoElintezveHely = irattar;
    // The document was already handled by the previous save. Saving it again still moves the case,
    // because what counts is that no open document is left.
    e = elintez(masodik);
    ASSERT_TRUE(e.mentes.ok);
    EXPECT_TRUE(e.ugyListaUjraolvasas);
    EXPECT_EQ(ugyErtek(ugy, str("IFUgyiratHelye")).toInt(), irattar);
}

TEST_P(AlszamIktatasTest, ANewDocumentMovesTheCaseFromTheOldLocationOnly)
{
    const int regi = hely("Ügyintéző");
    const int uj = hely("Iktató");
    AlszamMentesKornyezet k;
    k.ujAlszamHely = uj;
    k.ujAlszamRegiHely = regi;
    // This case stands at the old location and the other one has none, so only this one may move.
    const qint64 ugy = ugyMentve({{str("IFUgyiratHelye"), regi}});
    const qint64 masik = ugyMentve();
    std::vector<qint64> visszairt;
    // The callback receives the id of the document being saved, which for a new one exists only
    // once it has been inserted.
    k.cimzettekVisszairasa = [&](qint64 id) { visszairt.push_back(id); };

    AlszamMentesEredmeny e = ment(irat(ugy), k);
    ASSERT_TRUE(e.mentes.ok) << e.mentes.uzenet.toStdString();
    EXPECT_EQ(ugyErtek(ugy, str("IFUgyiratHelye")).toInt(), uj);
    EXPECT_EQ(visszairt, std::vector<qint64>{e.mentes.id});
    e = ment(irat(masik), k);
    ASSERT_TRUE(e.mentes.ok);
    EXPECT_TRUE(ugyErtek(masik, str("IFUgyiratHelye")).isNull());
}

TEST_P(AlszamIktatasTest, ARefusedOrFailedSaveChangesNothingAndTakesNoNumber)
{
    const int irattar = hely("Irattár");
    const qint64 ugy = ugyMentve();
    AlszamMentesKornyezet k;
    k.elintezes = true;
    k.utolsoElintezveHely = irattar;
    // Handled before its arrival: refused with the text, nothing written.
    AlszamMentesEredmeny e = ment(irat(ugy, {{str("IAElintezve"), QDate(2026, 3, 1)}}), k);
    EXPECT_FALSE(e.mentes.ok);
    EXPECT_EQ(e.mentes.uzenet, str("Az ügyirat elintézésének a dátuma nem lehet kisebb az beérkezés dátumánál!"));
    // The recipients' write-back failing undoes the document and the location move.
    k.cimzettekVisszairasa = [&](qint64) {
        // There is no such table, so the statement fails while the save's transaction is still
        // open.
        runStatement(conn, str("UPDATE NincsIlyenTabla SET x = 1"));
    };
    e = ment(irat(ugy, {{str("IAElintezve"), QDate(2026, 3, 2)}}), k);
    EXPECT_FALSE(e.mentes.ok);
    // No message about a location may be left over from a move that was undone.
    EXPECT_TRUE(e.informaciok.isEmpty());
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktAlszam WHERE IktFoszamID = ?"), {ugy}).toInt(), 0);
    EXPECT_TRUE(ugyErtek(ugy, str("IFUgyiratHelye")).isNull());
    // Handled on the day of its arrival: saved as number 1.
    k.cimzettekVisszairasa = nullptr;
    e = ment(irat(ugy, {{str("IAElintezve"), QDate(2026, 3, 2)}}), k);
    ASSERT_TRUE(e.mentes.ok) << e.mentes.uzenet.toStdString();
    // Two attempts failed before this one, and the document still gets number 1, so neither of
    // them used up a number.
    EXPECT_EQ(e.mentes.szam, 1);
    EXPECT_EQ(ugyErtek(ugy, str("IFUgyiratHelye")).toInt(), irattar);
}

TEST_P(AlszamIktatasTest, ANewDocumentsValuesAndItsDeadlineReactions)
{
    const qint64 ugy = ugyMentve();
    const QDate nap(2026, 3, 2);
    // Only proposes values for the window: the arrival and the document's date are the day passed
    // in, and the collecting clerk is taken from the case.
    const QVariantMap uj = service().ujAlszam(ugy, nap);
    EXPECT_EQ(uj.value(str("IranyID")), one(str("SELECT ID FROM IratIranya WHERE Megnevezes = 'Bejövő külső'")));
    EXPECT_EQ(uj.value(str("IABeerkezesideje")).toDate(), nap);
    EXPECT_EQ(uj.value(str("IAUgyiratDatuma")).toDate(), nap);
    EXPECT_EQ(uj.value(str("IktAlszamAllapotID")).toInt(), AlszamAllapot::Iktatott);
    EXPECT_EQ(uj.value(str("IAGyujtoEloado")), ugyErtek(ugy, str("IFEloado")));
    const QVariant elintIdo = uj.value(str("IAElintIdo"));
    EXPECT_EQ(uj.value(str("ElintezesHatarido")).toDate(), service().hatarido(elintIdo, nap));
    // A later arrival moves the deadline.
    EXPECT_GT(service().hatarido(elintIdo, nap.addDays(7)), uj.value(str("ElintezesHatarido")).toDate());
    // Typed only for an Egyedi handling time.
    EXPECT_FALSE(alszamEgyediElintezesiIdo(conn, elintIdo));
    EXPECT_FALSE(alszamEgyediElintezesiIdo(conn, QVariant()));
    // NapokSzama is 0 here, so it is the Egyedi column being 1 that makes the answer true, not a
    // number of days.
    runTestSql(conn, str("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama, Egyedi) VALUES ('Egyedi', 0, 1)"));
    EXPECT_TRUE(alszamEgyediElintezesiIdo(conn, lastId(str("IktElintezesiIdo"), str("ID"))));
}

TEST_P(AlszamIktatasTest, AHandlingsValues)
{
    const QDate nap(2026, 3, 12), tol(2026, 3, 5);
    // Each case gives the document, the remembered defaults and the values expected in addition to
    // the two that every handling sets.
    struct Eset {
        const char *name;
        QVariantMap irat;
        QVariantMap emlekezett;
        QVariantMap vart; // besides the handling date and state 3
    } esetek[] = {
        {"plain", {}, {}, {}},
        {"open suspension ended", {{str("IAfelfuggesztesidotol"), tol}}, {}, {{str("IAfelfuggesztesidoig"), nap}}},
        {"ended suspension kept",
         {{str("IAfelfuggesztesidotol"), tol}, {str("IAfelfuggesztesidoig"), tol.addDays(1)}},
         {},
         {}},
        {"remembered defaults, empty ones skipped",
         {},
         {{str("IAHatarozatTipusa"), 4}, {str("IAHatFormaja"), 0}, {str("IARegTevekenyseg"), QVariant()}},
         {{str("IAHatarozatTipusa"), 4}}},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.name);
        // The common values are added to a copy, and whole maps are compared, so a surplus key
        // fails too. That is how the remembered 0 and the null value are shown to be skipped, and
        // how a suspension ended on 6 March is shown not to get the handling day, 12 March, as its
        // end.
        QVariantMap vart = e.vart;
        vart.insert(str("IAElintezve"), nap);
        vart.insert(str("IktAlszamAllapotID"), AlszamAllapot::Elintezett);
        EXPECT_EQ(alszamElintezesErtekei(e.irat, nap, e.emlekezett), vart);
    }
}

// The TEST_P bodies above run only once the suite is instantiated, which happens here.
KALVORA_DB_TEST_SUITE(AlszamIktatasTest);
