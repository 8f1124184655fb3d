// The registration window opened from the main window on both engines: closing a case (its
// refusals, the question, the states), the close button carrying the reopening, reopening, and
// deleting and restoring from the case grid's menu with "Nem" changing nothing.

#include "FoszamosAblakTestSupport.h"

using FoszamLezarasAblakTest = foszamostest::FoszamosAblakTest;

TEST_P(FoszamLezarasAblakTest, ClosingIsRefusedWhileALiveDocumentIsOpenAndReopeningComesBackOnTheCloseButton)
{
    const qint64 nyitott = ugy(1, 2);
    irat(nyitott, 1, true);
    irat(nyitott, 2, false);
    const qint64 lezarhato = ugy(2, 2);
    const qint64 kesz = irat(lezarhato, 1, true);
    const qint64 torolt = irat(lezarhato, 2, false, false);
    const qint64 tetelNelkul = ugy(3, 2, false);
    const qint64 visszavett = ugy(4, 7);

    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->btnLezaras, nullptr);

    // Refused: a live open document, or no archive item (its page shown); nothing asked.
    ASSERT_TRUE(all(nyitott));
    EXPECT_TRUE(w->Muveletek().ActLezaras->isVisible());
    EXPECT_EQ(w->btnLezaras->defaultAction(), w->Muveletek().ActLezaras);
    EXPECT_EQ(futtat(w->Muveletek().ActLezaras), QStringList{str("Az ügyet nem lehet lezárni, nincs az összes alszám elintézve !")});
    EXPECT_EQ(allapot(nyitott), 2);
    ASSERT_TRUE(all(tetelNelkul));
    EXPECT_EQ(futtat(w->Muveletek().ActLezaras),
              QStringList{str("Az ügyet nem lehet lezárni, nincs megadva az irattári tételszám !")});
    EXPECT_EQ(w->pageMaster->currentWidget(), w->TSFoadatai);

    // "Nem" changes nothing; yes closes: 5, the live document 4, the deleted one stays 7.
    ASSERT_TRUE(all(lezarhato));
    EXPECT_EQ(futtat(w->Muveletek().ActLezaras, {IDNO}), QStringList{str("Szeretné az ügyet lezárni ?")});
    EXPECT_EQ(allapot(lezarhato), 2);
    futtat(w->btnLezaras->defaultAction(), {IDYES});
    EXPECT_EQ(allapot(lezarhato), 5);
    EXPECT_EQ(iratAllapot(kesz), 4);
    EXPECT_EQ(iratAllapot(torolt), 7);
    EXPECT_EQ(utolsoNaplo(), str("A(z) Főszámos iktatás ügyiratai nevű ablakon  2 főszám lezárásra került."));

    // The list stands on the closed case; its close button now reopens.
    EXPECT_EQ(w->quMaster->fieldByName(str("IktFoszamID"))->value().toLongLong(), lezarhato);
    EXPECT_EQ(w->btnLezaras->defaultAction(), w->Muveletek().ActFoszamNyitas);
    EXPECT_FALSE(w->Muveletek().ActLezaras->isVisible());
    EXPECT_EQ(futtat(w->btnLezaras->defaultAction(), {IDNO}), QStringList{str("Szeretné az ügyet megnyitni ?")});
    EXPECT_EQ(allapot(lezarhato), 5);
    futtat(w->btnLezaras->defaultAction(), {IDYES});
    EXPECT_EQ(allapot(lezarhato), 2);
    EXPECT_EQ(iratAllapot(kesz), 3);
    EXPECT_EQ(utolsoNaplo(), str("A(z) Főszámos iktatás ügyiratai nevű ablakon  2 főszám megnyitásra került."));
    EXPECT_EQ(w->btnLezaras->defaultAction(), w->Muveletek().ActLezaras);
    // A case back from lending (7) is reopened from the same button.
    ASSERT_TRUE(all(visszavett));
    w->Kapuzas();
    EXPECT_EQ(w->btnLezaras->defaultAction(), w->Muveletek().ActFoszamNyitas);
    EXPECT_TRUE(w->Muveletek().ActFoszamNyitas->isVisible());
}

TEST_P(FoszamLezarasAblakTest, InAnInstitutionalRegistryClosingNeedsNeitherHandledDocumentsNorAnItem)
{
    exec(str("INSERT INTO DBParams (ParamName, ParamInt) VALUES ('IntezmenyiIktato', 1)"));
    const qint64 u = ugy(1, 2, false);
    const qint64 a = irat(u, 1, false);
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(all(u));
    EXPECT_EQ(futtat(w->Muveletek().ActLezaras, {IDYES}), QStringList{str("Szeretné az ügyet lezárni ?")});
    EXPECT_EQ(allapot(u), 5);
    EXPECT_EQ(iratAllapot(a), 4);
}

TEST_P(FoszamLezarasAblakTest, DeletingAndRestoringFromTheMenuAskAndReReadTheList)
{
    const qint64 u = ugy(7, 2);
    const qint64 kesz = irat(u, 1, true);
    const qint64 elo = irat(u, 2, false);
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(all(u));
    EXPECT_EQ(w->Muveletek().ActFoszamTorol->text(), str("Töröl"));
    EXPECT_EQ(futtat(w->Muveletek().ActFoszamTorol, {IDNO}), QStringList{str("A(z) 7 főszámot töröltként jelöli meg?")});
    EXPECT_EQ(allapot(u), 2);

    EXPECT_EQ(futtat(w->Muveletek().ActFoszamTorol, {IDYES, IDOK}),
              (QStringList{str("A(z) 7 főszámot töröltként jelöli meg?"),
                           str("A(z) 7 föszám összes alszáma törölt alszám lett.")}));
    EXPECT_EQ(allapot(u), 10);
    EXPECT_EQ(iratAllapot(elo), 7);
    EXPECT_EQ(utolsoNaplo(), str("A(z)  Főszámos iktatás ügyiratai nevű ablakon 7 főszám  törlésre került."));
    // Re-read: the list shows the case deleted, the menu offers restoring.
    EXPECT_EQ(w->quMaster->fieldByName(str("IktFoszamID"))->value().toLongLong(), u);
    EXPECT_EQ(w->quMaster->fieldByName(str("IktAllapotID"))->value().toInt(), 10);
    w->Kapuzas();
    EXPECT_EQ(w->Muveletek().ActFoszamTorol->text(), str("Visszaállítás"));

    EXPECT_EQ(futtat(w->Muveletek().ActFoszamTorol, {IDNO}), QStringList{str("A(z) 7 főszámot visszaállítja aktívvá?")});
    EXPECT_EQ(allapot(u), 10);
    // Yes, and yes for the documents too: the case 2, the documents 1 and the handled one 3.
    EXPECT_EQ(futtat(w->Muveletek().ActFoszamTorol, {IDYES, IDYES}),
              (QStringList{str("A(z) 7 főszámot visszaállítja aktívvá?"),
                           str("A(z) 7 főszám összes alszámát visszaállítja aktívvá?")}));
    EXPECT_EQ(allapot(u), 2);
    EXPECT_EQ(iratAllapot(elo), 1);
    EXPECT_EQ(iratAllapot(kesz), 3);
    EXPECT_EQ(utolsoNaplo(), str("A(z)  Főszámos iktatás ügyiratai nevű ablakon 7 főszám visszaállításra került."));
    EXPECT_EQ(w->Muveletek().ActFoszamTorol->text(), str("Töröl"));

    // Restored without its documents: the case 2, the documents stay deleted.
    futtat(w->Muveletek().ActFoszamTorol, {IDYES, IDOK});
    EXPECT_EQ(futtat(w->Muveletek().ActFoszamTorol, {IDYES, IDNO}).size(), 2);
    EXPECT_EQ(allapot(u), 2);
    EXPECT_EQ(iratAllapot(elo), 7);
    EXPECT_EQ(iratAllapot(kesz), 7);
}

KALVORA_DB_TEST_SUITE(FoszamLezarasAblakTest);
