// The registration window opened from the main window on both engines: deleting and restoring
// a document from the document grid's menu, "Nem" changing nothing, the only live document
// taking its case with it.

#include "FoszamosAblakTestSupport.h"

using AlszamTorlesAblakTest = foszamostest::FoszamosAblakTest;

TEST_P(AlszamTorlesAblakTest, DeletingAndRestoringADocumentAskAndReReadTheLists)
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

KALVORA_DB_TEST_SUITE(AlszamTorlesAblakTest);
