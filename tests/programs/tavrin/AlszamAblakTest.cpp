// The registration window opened from the main window on both engines: deleting and restoring
// a document from the document grid's menu, "Nem" changing nothing, the only live document
// taking its case with it; cancelling a document with its recipients edited; a new document's
// values, its save through the document save service (the final number, the case's state, the
// whole-case question, a refusal or failure keeping the row in edit, two workstations in one
// case), the post item it came from, and the give-back when the first one is cancelled.

#include "FoszamosAblakTestSupport.h"
#include "RequiredFieldsTestSupport.h"

#include "platform/data/SqlRun.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestFields.h"
#include "registry/model/registration/AlszamIktatasService.h"
#include "registry/ui/post/IktPostazas.h"

#include <QScopeGuard>
#include <QTest>

class AlszamAblakTest : public foszamostest::FoszamosAblakTest {
protected:
    void TearDown() override
    {
        TfrmFoszamosIktatas::BejottValaszto = nullptr;
        foszamostest::FoszamosAblakTest::TearDown();
    }
    QVariant ertek(const char *mezo) { return m_form->quDetail->fieldByName(str(mezo))->value(); }
    QDate datum(const char *mezo)
    {
        const QVariant v = ertek(mezo);
        return v.metaType().id() == QMetaType::QString ? QDate::fromString(v.toString().left(10), Qt::ISODate)
                                                       : v.toDate();
    }
    // The field given the value through its control on the document's pages; the handled date of
    // a document not yet saved is set on the field.
    void ir(const char *mezo, const QVariant &v)
    {
        if (QByteArray(mezo) == "IAElintezve" && m_form->quDetail->state() == DatasetState::Insert) {
            // no control: the page "Elintézés" shows only for a handled document, never a new one
            m_form->quDetail->fieldByName(str(mezo))->setValue(v);
            return;
        }
        EXPECT_TRUE(enterField(m_form->quDetail, str(mezo), v)) << mezo;
    }
    // "Új alszám" on the case; the texts shown.
    QStringList ujIrat(qint64 ugyID)
    {
        EXPECT_TRUE(all(ugyID));
        return futtat(m_form->IratLista().ActUjAlszamKozvetlen);
    }
    int iratDb(qint64 ugyID)
    {
        return one(str("SELECT COUNT(*) FROM IktAlszam WHERE IktFoszamID = ?"), {ugyID}).toInt();
    }
};

TEST_P(AlszamAblakTest, DeletingAndRestoringADocumentAskAndReReadTheLists)
{
    const qint64 u = ugy(7, 2);
    const qint64 elso = irat(u, 1, false);
    const qint64 masodik = irat(u, 2, true);
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(all(u));
    ASSERT_TRUE(iratra(elso));
    EXPECT_EQ(w->IratLista().ActAlszamTorol->text(), str("Töröl"));
    EXPECT_EQ(futtat(w->IratLista().ActAlszamTorol, {IDNO}), QStringList{str("A(z) 7/1 alszámot töröltként jelöli meg?")});
    EXPECT_EQ(iratAllapot(elso), 1);

    EXPECT_EQ(futtat(w->IratLista().ActAlszamTorol, {IDYES}), QStringList{str("A(z) 7/1 alszámot töröltként jelöli meg?")});
    EXPECT_EQ(iratAllapot(elso), 7);
    EXPECT_EQ(allapot(u), 2);
    // Re-read on the document: the menu offers restoring it.
    EXPECT_EQ(w->quDetail->fieldByName(str("IktAlszamID"))->value().toLongLong(), elso);
    EXPECT_EQ(w->IratLista().ActAlszamTorol->text(), str("Visszaállítás"));
    EXPECT_EQ(futtat(w->IratLista().ActAlszamTorol, {IDYES}), QStringList{str("A(z) 7/1 alszámot visszaállítja élőnek?")});
    EXPECT_EQ(iratAllapot(elso), 1);
    EXPECT_EQ(iratAllapot(masodik), 3);

    // Deleting the other two leaves none live: the case goes with the last.
    futtat(w->IratLista().ActAlszamTorol, {IDYES});
    ASSERT_TRUE(iratra(masodik));
    futtat(w->IratLista().ActAlszamTorol, {IDYES, IDOK});
    EXPECT_EQ(allapot(u), 10);
}

TEST_P(AlszamAblakTest, CancellingWithEditedRecipientsAsksFirst)
{
    const qint64 u = ugy(7, 2);
    irat(u, 1, false);
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(all(u));
    const auto megszakit = [&](QList<int> valaszok) {
        iratSzerkeszt();
        return futtat(w->aCancelDetailDS, std::move(valaszok));
    };
    // Nothing edited on the recipients page: no question.
    EXPECT_TRUE(megszakit({}).isEmpty());
    EXPECT_EQ(w->quDetail->state(), DatasetState::Browse);

    // A recipient started on the recipients page of the document in edit.
    iratSzerkeszt();
    QWidget *uj = w->TSCimzettek->findChild<QWidget *>(str("btnKapjakUj"));
    ASSERT_NE(uj, nullptr);
    ASSERT_TRUE(choosePageOf(uj));
    QTest::mouseClick(uj, Qt::LeftButton);
    ASSERT_TRUE(w->IratLista().CimzettekSzerkesztve);
    const QStringList kerdes{str("Biztosan nem akarja lementeni a cimzetteket?")};
    EXPECT_EQ(futtat(w->aCancelDetailDS, {IDNO}), kerdes);
    EXPECT_EQ(w->quDetail->state(), DatasetState::Edit);
    EXPECT_EQ(futtat(w->aCancelDetailDS, {IDYES}), kerdes);
    EXPECT_EQ(w->quDetail->state(), DatasetState::Browse);
}

TEST_P(AlszamAblakTest, ANewDocumentStartsWithItsValuesInOrder)
{
    const qint64 u = ugy(7, 1);
    exec(str("INSERT INTO Dolgozo (DolgozoNev, Aktiv, TipusID) VALUES ('Kovács Éva', 1, 1)"));
    const qint64 eloado = one(str("SELECT MAX(DolgozoID) FROM Dolgozo")).toLongLong();
    exec(str("UPDATE IktFoszam SET IFEloado = ? WHERE IktFoszamID = ?"), {eloado, u});
    exec(str("UPDATE IktElintezesiIdo SET Alapertelmezett = CASE WHEN Megnevezes = 'Harminc nap' THEN 1 ELSE 0 END"));
    const qint64 harminc = one(str("SELECT ID FROM IktElintezesiIdo WHERE Megnevezes = 'Harminc nap'")).toLongLong();
    exec(str("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama) VALUES ('Nyolc nap', 8)"));
    const qint64 nyolc = one(str("SELECT MAX(ID) FROM IktElintezesiIdo")).toLongLong();
    const qint64 elso = irat(u, 1, false);
    exec(str("UPDATE IktAlszam SET IAElintIdo = ? WHERE IktAlszamID = ?"), {nyolc, elso});
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    tavrinContext().SetIktatasDatuma(QDate(2026, 3, 2));
    w->IratLista().CimzettekSzerkesztve = true;

    EXPECT_TRUE(ujIrat(u).isEmpty());
    ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
    const QDate nap(2026, 3, 2);
    EXPECT_EQ(ertek("IranyID").toLongLong(),
              one(str("SELECT ID FROM IratIranya WHERE Megnevezes = 'Bejövő külső'")).toLongLong());
    EXPECT_EQ(ertek("IAAlszam").toInt(), 2);
    EXPECT_EQ(datum("IABeerkezesideje"), nap);
    EXPECT_EQ(datum("IAUgyiratDatuma"), nap);
    EXPECT_EQ(ertek("IAElintIdo").toLongLong(), harminc);
    EXPECT_EQ(datum("ElintezesHatarido"), alszamHatarido(conn(), nap, harminc));
    EXPECT_GT(datum("ElintezesHatarido"), nap);
    EXPECT_EQ(ertek("IktAlszamAllapotID").toInt(), 1);
    EXPECT_EQ(ertek("IAGyujtoEloado").toLongLong(), eloado);
    // Before the insert: the last document's handling time remembered, the recipients emptied.
    EXPECT_EQ(w->IratLista().ElozoElintIdo.toLongLong(), nyolc);
    EXPECT_FALSE(w->IratLista().CimzettekSzerkesztve);
    EXPECT_EQ(w->pageDetail->currentWidget(), w->TSAlszamFoadatai);
    // Cancelled in a case that has a document: nothing written, nothing given back.
    EXPECT_TRUE(futtat(w->aCancelDetailDS).isEmpty());
    EXPECT_EQ(iratDb(u), 1);
    EXPECT_EQ(allapot(u), 1);
}

TEST_P(AlszamAblakTest, SavingANewDocumentGivesTheFinalNumberAndMovesARegisteredCase)
{
    struct Eset {
        const char *name;
        int meglevo; // documents of the case already
        bool elintezett;
        int ugyAllapot; // the case's state after the save
    } esetek[] = {
        {"the third document", 2, false, 2},
        {"the first document", 0, false, 1},
        {"the first document handled", 0, true, 2},
    };
    std::vector<qint64> ugyek;
    for (const Eset &e : esetek) {
        ugyek.push_back(ugy(int(ugyek.size()) + 1, 1));
        for (int i = 1; i <= e.meglevo; ++i)
            irat(ugyek.back(), i, false);
    }
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    for (size_t i = 0; i < std::size(esetek); ++i) {
        const Eset &e = esetek[i];
        SCOPED_TRACE(e.name);
        const qint64 u = ugyek[i];
        ujIrat(u);
        ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
        ir("IATargy", str("Kérelem"));
        if (e.elintezett)
            ir("IAElintezve", ertek("IABeerkezesideje"));
        EXPECT_TRUE(futtat(w->aPostDetailDS).isEmpty());
        ASSERT_EQ(w->quDetail->state(), DatasetState::Browse);
        EXPECT_EQ(iratDb(u), e.meglevo + 1);
        // The window stands on the saved document, its number the service's.
        const qint64 id = ertek("IktAlszamID").toLongLong();
        EXPECT_EQ(one(str("SELECT IktFoszamID FROM IktAlszam WHERE IktAlszamID = ?"), {id}).toLongLong(), u);
        EXPECT_EQ(ertek("IAAlszam").toInt(), e.meglevo + 1);
        EXPECT_EQ(iratAllapot(id), e.elintezett ? 3 : 1);
        EXPECT_EQ(allapot(u), e.ugyAllapot);
        EXPECT_EQ(w->quMaster->fieldByName(str("IktFoszamID"))->value().toLongLong(), u);
    }
}

TEST_P(AlszamAblakTest, TwoWorkstationsSavingANewDocumentInOneCaseGetDistinctNumbers)
{
    const qint64 u = ugy(7, 2);
    irat(u, 1, false);
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ujIrat(u);
    ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
    EXPECT_EQ(ertek("IAAlszam").toInt(), 2); // provisional
    ir("IATargy", str("Első munkaállomás"));

    // The other workstation saves its document of the case meanwhile, on a connection of its own.
    const QString nev = str("alszam_masik_munkaallomas");
    ASSERT_TRUE(db->open(nev));
    const QSqlDatabase masik = QSqlDatabase::database(nev, false);
    AlszamMentes a;
    a.foszamID = u;
    a.mezok = IktatasService(masik, str("Főszámos iktatás"), m_admin, programIdentity().ProgramType)
                  .ujAlszam(u, QDate(2026, 3, 12));
    a.mezok.insert(str("IATargy"), str("Második munkaállomás"));
    const AlszamMentesEredmeny m = alszamMentese(masik, str("Főszámos iktatás"), m_admin, programIdentity().ProgramType,
                                                 a, {});
    ASSERT_TRUE(m.mentes.ok) << m.mentes.uzenet.toStdString();
    EXPECT_EQ(m.mentes.szam, 2);

    EXPECT_TRUE(futtat(w->aPostDetailDS).isEmpty());
    ASSERT_EQ(w->quDetail->state(), DatasetState::Browse);
    EXPECT_EQ(ertek("IAAlszam").toInt(), 3);
    EXPECT_EQ(ertek("IATargy").toString(), str("Első munkaállomás"));
    EXPECT_EQ(one(str("SELECT COUNT(DISTINCT IAAlszam) FROM IktAlszam WHERE IktFoszamID = ?"), {u}).toInt(), 3);
    EXPECT_EQ(w->quDetail->recordCount(), 3);
}

TEST_P(AlszamAblakTest, ARefusedOrFailedSaveKeepsTheRowInEditAndWritesNothing)
{
    const qint64 u = ugy(7, 2);
    irat(u, 1, false);
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ujIrat(u);
    ir("IATargy", str("Beadvány"));
    ir("IAElintezve", datum("IABeerkezesideje").addDays(-1));
    EXPECT_EQ(futtat(w->aPostDetailDS),
              QStringList{str("Az ügyirat elintézésének a dátuma nem lehet kisebb az beérkezés dátumánál!")});
    EXPECT_EQ(w->quDetail->state(), DatasetState::Insert);
    EXPECT_EQ(ertek("IATargy").toString(), str("Beadvány"));
    EXPECT_EQ(iratDb(u), 1);

    // A failure inside the save's transaction (the recipients' write-back): the error, nothing
    // written, the case unchanged.
    ir("IAElintezve", QVariant());
    w->IratLista().CimzettekVisszairasa = [w](qint64) {
        runStatement(w->quDetail->database(), str("UPDATE NincsIlyenTabla SET x = 1"));
    };
    EXPECT_EQ(futtat(w->aPostDetailDS).size(), 1);
    EXPECT_EQ(w->quDetail->state(), DatasetState::Insert);
    EXPECT_EQ(ertek("IATargy").toString(), str("Beadvány"));
    EXPECT_EQ(iratDb(u), 1);
    EXPECT_EQ(allapot(u), 2);

    // A required field emptied: the base's message, nothing written.
    w->IratLista().CimzettekVisszairasa = nullptr;
    ir("IATargy", QVariant());
    EXPECT_EQ(futtat(w->aPostDetailDS).size(), 1);
    EXPECT_EQ(w->quDetail->state(), DatasetState::Insert);
    EXPECT_EQ(iratDb(u), 1);

    ir("IATargy", str("Beadvány"));
    EXPECT_TRUE(futtat(w->aPostDetailDS).isEmpty());
    EXPECT_EQ(w->quDetail->state(), DatasetState::Browse);
    EXPECT_EQ(iratDb(u), 2);
}

TEST_P(AlszamAblakTest, TheWholeCaseQuestionsAskOnceBeforeTheSave)
{
    const qint64 u = ugy(7, 2);
    const qint64 d = irat(u, 1, false);
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(all(u));
    ASSERT_TRUE(iratra(d));
    iratSzerkeszt();
    ir("IAfelfuggesztesidotol", QDate(2026, 3, 5));
    EXPECT_EQ(futtat(w->aPostDetailDS, {IDNO}), QStringList{str("Szeretné a teljes ügyet Felfüggeszteni ?")});
    EXPECT_EQ(w->quDetail->state(), DatasetState::Browse);
    EXPECT_EQ(allapot(u), 2);
    EXPECT_EQ(iratAllapot(d), 2);

    exec(str("UPDATE IktFoszam SET IktAllapotID = 4 WHERE IktFoszamID = ?"), {u});
    ASSERT_TRUE(iratra(d));
    iratSzerkeszt();
    ir("IAfelfuggesztesidoig", QDate(2026, 3, 9));
    EXPECT_EQ(futtat(w->aPostDetailDS, {IDYES}), QStringList{str("Szeretné a teljes ügyet folytatni ?")});
    EXPECT_EQ(allapot(u), 2);
    EXPECT_EQ(iratAllapot(d), 1);
}

// The suspension's reason is picked in its drop-down on the suspension page and saved with the
// document.
TEST_P(AlszamAblakTest, TheSuspensionReasonIsPickedFromItsList)
{
    exec(str("INSERT INTO IktFelfuggesztoka (Kod, MEGNEVEZES, Aktiv) VALUES ('H', 'Hiánypótlás', 1)"));
    const qint64 ok = one(str("SELECT MAX(ID) FROM IktFelfuggesztoka")).toLongLong();
    const qint64 u = ugy(7, 2);
    const qint64 d = irat(u, 1, false);
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(all(u));
    ASSERT_TRUE(iratra(d));
    iratSzerkeszt();
    ir("IAfelfuggesztesoka", ok);
    EXPECT_EQ(futtat(w->aPostDetailDS), QStringList());
    EXPECT_EQ(w->quDetail->state(), DatasetState::Browse);
    EXPECT_EQ(one(str("SELECT IAfelfuggesztesoka FROM IktAlszam WHERE IktAlszamID = ?"), {d}).toLongLong(), ok);
}

TEST_P(AlszamAblakTest, CancellingANewDocumentOfACaseWithoutAnyGivesItsNumberBack)
{
    // The band hands out 10 next: 9 is its last number.
    const qint64 utolso = ugy(9, 1);
    const qint64 korabbi = ugy(5, 1);
    const qint64 iratos = ugy(8, 1);
    irat(iratos, 1, false);
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    const auto megszakit = [&](qint64 u) {
        ujIrat(u);
        EXPECT_EQ(w->quDetail->state(), DatasetState::Insert);
        return futtat(w->aCancelDetailDS);
    };
    // A case with a document keeps its number silently.
    EXPECT_TRUE(megszakit(iratos).isEmpty());
    EXPECT_EQ(allapot(iratos), 1);
    // An earlier number cannot go back: the refusal, and the case stays.
    EXPECT_EQ(
        megszakit(korabbi),
        (QStringList{str("A(z) 5 főszám visszaadásra kerül."), str("Hiba! Nem sikerült visszagörgetni a főszámot!")}));
    EXPECT_EQ(allapot(korabbi), 1);
    // The band's last number goes back, the case with it, and the clerk is told first.
    EXPECT_EQ(megszakit(utolso), QStringList{str("A(z) 9 főszám visszaadásra kerül.")});
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszam WHERE IktFoszamID = ?"), {utolso}).toInt(), 0);
    EXPECT_EQ(one(str("SELECT SavKovetkezo FROM IktSavok")).toInt(), 9);
    EXPECT_LT(w->quMaster->findRow(str("IktFoszamID"), utolso), 0);
}

// The first document of the band's last case fails in the database (the recipients' write-back):
// its cancel keeps the case and its number; a later cancel of the clerk's own says which number
// goes back.
TEST_P(AlszamAblakTest, AFailedFirstDocumentKeepsItsCaseAndAGiveBackIsAnnounced)
{
    const qint64 u = ugy(9, 1);
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ujIrat(u);
    ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
    auto *targy = w->findChild<DBEdit *>(str("DBEAlszamTargy"));
    ASSERT_NE(targy, nullptr);
    targy->setFocus();
    QTest::keyClicks(targy, str("Beadvany"));
    w->IratLista().CimzettekVisszairasa = [w](qint64) {
        runStatement(w->quDetail->database(), str("UPDATE NincsIlyenTabla SET x = 1"));
    };
    EXPECT_EQ(futtat(w->aPostDetailDS).size(), 1);
    EXPECT_EQ(w->quDetail->state(), DatasetState::Insert);
    w->IratLista().CimzettekVisszairasa = nullptr;
    EXPECT_TRUE(futtat(w->aCancelDetailDS).isEmpty());
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszam WHERE IktFoszamID = ?"), {u}).toInt(), 1);
    EXPECT_EQ(one(str("SELECT SavKovetkezo FROM IktSavok")).toInt(), 10);

    ujIrat(u);
    ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
    EXPECT_EQ(futtat(w->aCancelDetailDS), QStringList{str("A(z) 9 főszám visszaadásra kerül.")});
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszam WHERE IktFoszamID = ?"), {u}).toInt(), 0);
}

// With no handling time yet a new document's stays empty: the save asks for it by its label on
// the open page and writes nothing.
TEST_P(AlszamAblakTest, AnEmptyHandlingTimeIsAskedForByItsLabel)
{
    const qint64 u = ugy(7, 2);
    exec(str("DELETE FROM IktElintezesiIdo"));
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    auto *targy = w->findChild<DBEdit *>(str("DBEAlszamTargy"));
    ASSERT_NE(targy, nullptr);
    ujIrat(u);
    ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
    targy->setFocus();
    QTest::keyClicks(targy, str("Beadvany"));
    const QStringList uzenetek = futtat(w->aPostDetailDS);
    EXPECT_EQ(uzenetek, QStringList{str("A(z) \"Elintézési idő\" mező kitöltése kötelező!")});
    EXPECT_EQ(tavrintest::requiredFieldsInReach(uzenetek, {w->quDetail}), QStringList{str("Elintézési idő: ok")});
    EXPECT_EQ(w->quDetail->state(), DatasetState::Insert);
    EXPECT_EQ(iratDb(u), 0);
}

// A document saved with every optional look-up left empty stores them as NULL, never 0.
TEST_P(AlszamAblakTest, EmptyLookUpsOfADocumentAreStoredAsNull)
{
    const qint64 u = ugy(7, 2);
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    auto *targy = w->findChild<DBEdit *>(str("DBEAlszamTargy"));
    ASSERT_NE(targy, nullptr);
    ujIrat(u);
    ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
    targy->setFocus();
    QTest::keyClicks(targy, str("Beadvany"));
    EXPECT_TRUE(futtat(w->aPostDetailDS).isEmpty());
    ASSERT_EQ(iratDb(u), 1);
    QStringList nullak;
    for (const char *oszlop : {"IAHataridoOka",
                               "IAUgyiratJellege",
                               "IABekuldo",
                               "IACimzett",
                               "IAKikuldo",
                               "IAbeUgyFelID",
                               "IAbeJogiSzemelyID",
                               "IAcimUgyfelID",
                               "IAcimJogiSzemelyID",
                               "IAHatarozatTipusa",
                               "IAHatHozoSzerv",
                               "IAHatFormaja",
                               "IAHatTartalma",
                               "IARegTevekenyseg",
                               "IAGyujtoEljarasJellege",
                               "IAGyujtoUgyiratHelye",
                               "IAGyujtoUgyfelID",
                               "IAGyujtoJogiSzemelyID",
                               "IAfelfuggesztesoka",
                               "IktKolcsonzesitetelID",
                               "IAGyujtoEloado"})
        if (one(str("SELECT COUNT(*) FROM IktAlszam WHERE IktFoszamID = ? AND %1 = 0").arg(str(oszlop)), {u}).toInt())
            nullak << str(oszlop);
    EXPECT_EQ(nullak, QStringList());
}

TEST_P(AlszamAblakTest, ADocumentFromIncomingPostMarksThePostItem)
{
    exec(str("INSERT INTO IktPostazo (PostazoID, PEv, PDatum, PLeiras, PIktatva) VALUES (41, 2026, ?, 'Fellebbezés', "
             "0)"),
         {QDateTime(QDate(2026, 3, 4), QTime(9, 0))});
    const qint64 u = ugy(7, 2);
    irat(u, 1, false);
    // The program's post wiring (the waiting post counted), the picker answering as the clerk's
    // choice of item 41.
    RegisterIktPostazas();
    const auto posta = qScopeGuard([] { RegisterIktPostazas(false); });
    int valasztva = 0;
    TfrmFoszamosIktatas::BejottValaszto = [&](QWidget *, int, int, FoszamPosta &p) {
        ++valasztva;
        p.PostazoID = 41;
        p.PLeiras = str("Fellebbezés");
        p.PDatum = QDate(2026, 3, 4);
        return true;
    };
    // The post picker set: its way is bound.
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(all(u));
    ASSERT_TRUE(w->Bekotve(w->IratLista().ActUjAlszamBejott));
    EXPECT_TRUE(futtat(w->IratLista().ActUjAlszamBejott).isEmpty());
    EXPECT_EQ(valasztva, 1);
    ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
    EXPECT_EQ(ertek("IATargy").toString(), str("Fellebbezés"));
    EXPECT_EQ(datum("IABeerkezesideje"), QDate(2026, 3, 4));
    EXPECT_EQ(datum("ElintezesHatarido"), alszamHatarido(conn(), QDate(2026, 3, 4), ertek("IAElintIdo")));
    EXPECT_EQ(w->IratLista().postazoID(), 41);
    EXPECT_TRUE(futtat(w->aPostDetailDS).isEmpty());
    ASSERT_EQ(w->quDetail->state(), DatasetState::Browse);
    const qint64 id = ertek("IktAlszamID").toLongLong();
    EXPECT_EQ(one(str("SELECT PIktatva FROM IktPostazo WHERE PostazoID = 41")).toInt(), 1);
    EXPECT_EQ(one(str("SELECT PFoszamID FROM IktPostazo WHERE PostazoID = 41")).toLongLong(), u);
    EXPECT_EQ(one(str("SELECT PAlszamID FROM IktPostazo WHERE PostazoID = 41")).toLongLong(), id);
    EXPECT_TRUE(
        utolsoNaplo().startsWith(str("A(z) Főszámos iktatás ügyiratai nevű ablakon  Fellebbezés tárgyú küldemény ")))
        << utolsoNaplo().toStdString();
    EXPECT_EQ(w->IratLista().postazoID(), 0);
}

KALVORA_DB_TEST_SUITE(AlszamAblakTest);
