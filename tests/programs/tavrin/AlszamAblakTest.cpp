// The registration window opened from the main window on both engines: deleting and restoring
// a document from the document grid's menu, "Nem" changing nothing, the only live document
// taking its case with it; cancelling a document with its recipients edited.

#include "FoszamosAblakTestSupport.h"

using AlszamAblakTest = foszamostest::FoszamosAblakTest;

TEST_P(AlszamAblakTest, DeletingAndRestoringADocumentAskAndReReadTheLists)
{
    const qint64 u = ugy(7, 2);
    const qint64 elso = irat(u, 1, false);
    const qint64 masodik = irat(u, 2, true);
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(all(u));
    ASSERT_TRUE(w->quDetail->locate(str("IktAlszamID"), elso));
    w->Kapuzas();
    EXPECT_EQ(w->ActAlszamTorol->text(), str("Töröl"));
    EXPECT_EQ(futtat(w->ActAlszamTorol, {IDNO}), QStringList{str("A(z) 7/1 alszámot töröltként jelöli meg?")});
    EXPECT_EQ(iratAllapot(elso), 1);

    EXPECT_EQ(futtat(w->ActAlszamTorol, {IDYES}), QStringList{str("A(z) 7/1 alszámot töröltként jelöli meg?")});
    EXPECT_EQ(iratAllapot(elso), 7);
    EXPECT_EQ(allapot(u), 2);
    // Re-read on the document: the menu offers restoring it.
    EXPECT_EQ(w->quDetail->fieldByName(str("IktAlszamID"))->value().toLongLong(), elso);
    w->Kapuzas();
    EXPECT_EQ(w->ActAlszamTorol->text(), str("Visszaállítás"));
    EXPECT_EQ(futtat(w->ActAlszamTorol, {IDYES}), QStringList{str("A(z) 7/1 alszámot visszaállítja élőnek?")});
    EXPECT_EQ(iratAllapot(elso), 1);
    EXPECT_EQ(iratAllapot(masodik), 3);

    // Deleting the other two leaves none live: the case goes with the last.
    futtat(w->ActAlszamTorol, {IDYES});
    ASSERT_TRUE(w->quDetail->locate(str("IktAlszamID"), masodik));
    futtat(w->ActAlszamTorol, {IDYES, IDOK});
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
        w->quDetail->edit();
        return futtat(w->aCancelDetailDS, std::move(valaszok));
    };
    // Nothing edited on the recipients page: no question.
    EXPECT_TRUE(megszakit({}).isEmpty());
    EXPECT_EQ(w->quDetail->state(), DatasetState::Browse);

    w->CimzettekSzerkesztve = true;
    const QStringList kerdes{str("Biztosan nem akarja lementeni a cimzetteket?")};
    EXPECT_EQ(megszakit({IDNO}), kerdes);
    EXPECT_EQ(w->quDetail->state(), DatasetState::Edit);
    EXPECT_EQ(futtat(w->aCancelDetailDS, {IDYES}), kerdes);
    EXPECT_EQ(w->quDetail->state(), DatasetState::Browse);
}

KALVORA_DB_TEST_SUITE(AlszamAblakTest);
