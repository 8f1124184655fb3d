// Pairing the local plan with the central plan: branches pair only on an equal code (also
// moving from another central branch), items are refreshed and created only under paired
// branches with their code composed by the code builder, "+> >" fills only an empty branch in
// one go, choosing a kind rewrites Aktualis of every year's central items from the kind map's
// column, "+ >"'s second step, the focus following, the typed year and the reload after a kind.

#include "tests/programs/tavrin/irattar/IrattarijelTestSupport.h"

#include "registry/ui/base/LevelTree.h"
#include "registry/ui/archive/IrattarijelekParositasa.h"
#include "registry/model/archive/IrattarijelekParositasaService.h"
#include "registry/model/archive/MakroKiertekelo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace irattartest;

class IrattarijelekParositasaTest : public IrattarijelTest {
protected:
    void SetUp() override
    {
        IrattarijelTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        kcsM = value(str("SELECT AgazatCsoportID FROM IKTKozpontiAgazatok WHERE IktAgazatID = ?"), {kM2}).toLongLong();
        exec(str("UPDATE IKTKozpontiAgazatok SET AGnev = 'Építésügy és lakás', AGSzam = 2 WHERE IktAgazatID = ?"),
             {kM2});
        k104 = kozpontiTetel(kM2, "104", "Építési engedély", 2026, true);
        k105 = kozpontiTetel(kM2, "105", "Bontási engedély", 2026, true);
        kozpontiTetel(kM2, "106", "Régi tétel", 2026, false);
        kozpontiTetel(kM2, "107", "Előző év", 2025, true);
    }

    qint64 kozpontiTetel(qint64 ag, const char *szam, const char *nev, int ev, bool aktiv)
    {
        exec(str("INSERT INTO IktIrattariJelkozos (IktAgazatID, ACBetu, ugykorszam, Megnevezes, I_Megyei, V_Varosi, "
                 "Ev, AGagazat, Aktiv, Kijelol, aktiratarijel, selejtid, LtID) "
                 "VALUES (?, 'M', ?, ?, '5', '-', ?, 'M2', ?, 0, ?, ?, ?)"),
             {ag, str(szam), str(nev), ev, int(aktiv), str("X") + str(szam), s15, lt30});
        return lastID("ID", "IktIrattariJelkozos");
    }

    IrattarijelekParositasaService service() { return IrattarijelekParositasaService(conn(), m_admin); }

    QString agazatMezok(qint64 ag)
    {
        const QVariantList v = {
            value(str("SELECT coalesce(KozpontiAgazatID, 0) FROM IktAgazatok WHERE IktAgazatID = ?"), {ag}),
            value(str("SELECT coalesce(KozpontiCsoportID, 0) FROM IktAgazatok WHERE IktAgazatID = ?"), {ag}),
            value(str("SELECT AGNev FROM IktAgazatok WHERE IktAgazatID = ?"), {ag}),
            value(str("SELECT AGSajat FROM IktAgazatok WHERE IktAgazatID = ?"), {ag})};
        return str("%1/%2/%3/%4").arg(v[0].toString(), v[1].toString(), v[2].toString(), v[3].toString());
    }

    // The first column of a query's rows as text.
    QStringList oszlop(const QString &sql, const QVariantList &binds)
    {
        QSqlQuery q(conn());
        q.prepare(sql);
        for (const QVariant &b : binds)
            q.addBindValue(b);
        QStringList sorok;
        if (!q.exec())
            ADD_FAILURE() << q.lastError().text().toStdString();
        while (q.next())
            sorok << q.value(0).toString();
        return sorok;
    }

    int tetelDb(qint64 ag)
    {
        return value(str("SELECT COUNT(*) FROM IktIrattariJel WHERE IktAgazatID = ?"), {ag}).toInt();
    }

    qint64 kcsM = 0, k104 = 0, k105 = 0;
};

TEST_P(IrattarijelekParositasaTest, BranchesPairOnlyOnAnEqualCodeAndMoveFromAnotherCentralBranch)
{
    auto s = service();
    const qint64 masik = kozpontiAgazat(kcsM, "M", 3, "Közlekedés");
    const QString parositva = str("%1/%2/Építésügy és lakás/0").arg(kM2).arg(kcsM);
    // K1 has another code: not paired, unchanged.
    EXPECT_FALSE(s.AgazatFrissites(k1, kM2));
    EXPECT_EQ(agazatMezok(k1), str("0/0/Igazgatás/1"));
    // M2 unpaired with the equal code: paired, the fields copied, no longer the office's own.
    EXPECT_TRUE(s.AgazatFrissites(m2, kM2));
    EXPECT_EQ(agazatMezok(m2), parositva);
    EXPECT_TRUE(s.Parositott(m2, kM2));
    // Paired with another central branch of the same code: moved to this one.
    exec(str("UPDATE IktAgazatok SET KozpontiAgazatID = ?, AGNev = 'Régi név' WHERE IktAgazatID = ?"), {masik, m2});
    EXPECT_FALSE(s.Parositott(m2, kM2));
    EXPECT_TRUE(s.AgazatFrissites(m2, kM2));
    EXPECT_EQ(agazatMezok(m2), parositva);
    // Paired with another central branch of another code: stays.
    exec(str("UPDATE IKTKozpontiAgazatok SET AGAgazat = 'M3' WHERE IktAgazatID = ?"), {masik});
    EXPECT_FALSE(s.AgazatFrissites(m2, masik));
    EXPECT_EQ(agazatMezok(m2), parositva);
}

TEST_P(IrattarijelekParositasaTest, ItemsAreRefreshedOnlyUnderPairedBranchesWithTheirCodeComposedAnew)
{
    auto s = service();
    const qint64 helyi = tetel(m2, "9", "Saját tétel", s10);
    const auto sor = [&] {
        return value(str("SELECT Kod || '/' || Ugykorszam || '/' || Megnevezes || '/' || coalesce(LtID, 0) "
                         "FROM IktIrattariJel WHERE ID = ?"),
                     {helyi})
            .toString();
    };
    const QString elotte = sor();
    EXPECT_FALSE(s.TetelFrissites(helyi, m2, k104, kM2, 2026));
    EXPECT_EQ(sor(), elotte);

    ASSERT_TRUE(s.AgazatFrissites(m2, kM2));
    EXPECT_TRUE(s.TetelFrissites(helyi, m2, k104, kM2, 2026));
    const QString kod = BuildArchiveItemCode(str("104"), m2, lt30, s15, conn());
    EXPECT_EQ(kod, str("M10415"));
    EXPECT_EQ(sor(), str("M10415/104/Építési engedély/%1").arg(lt30));
    EXPECT_EQ(value(str("SELECT IFLogolas FROM IktIrattariJel WHERE ID = ?"), {helyi}).toInt(), 0);
}

TEST_P(IrattarijelekParositasaTest, ANewItemIsMadeOnlyUnderAPairedBranchWithTheBuildersCode)
{
    auto s = service();
    EXPECT_TRUE(s.UjTetel(k104, m2, kM2, 2026).isNull());
    EXPECT_EQ(tetelDb(m2), 0);

    ASSERT_TRUE(s.AgazatFrissites(m2, kM2));
    const QVariant id = s.UjTetel(k104, m2, kM2, 2026);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(tetelDb(m2), 1);
    EXPECT_EQ(value(str("SELECT Kod FROM IktIrattariJel WHERE ID = ?"), {id}).toString(), str("M10415"));
    EXPECT_EQ(value(str("SELECT Bmjel + Aktiv FROM IktIrattariJel WHERE ID = ?"), {id}).toInt(), 2);
    EXPECT_EQ(value(str("SELECT ev FROM IktIrattariJel WHERE ID = ?"), {id}).toInt(), 2026);
    EXPECT_EQ(value(str("SELECT selejtid FROM IktIrattariJel WHERE ID = ?"), {id}).toLongLong(), s15);
    EXPECT_EQ(value(str("SELECT RogzitoID FROM IktIrattariJel WHERE ID = ?"), {id}).toInt(), m_admin);
}

TEST_P(IrattarijelekParositasaTest, AllItemsFillOnlyAnEmptyPairedBranchWithTheYearsActiveItems)
{
    auto s = service();
    // Unpaired without pairing: nothing.
    EXPECT_EQ(s.OsszesUjTetel(m2, kM2, 2026, false), 0);
    EXPECT_EQ(tetelDb(m2), 0);
    // A branch with items: nothing, also when paired.
    const qint64 sajat = tetel(m2, "9", "Saját tétel", s10);
    EXPECT_EQ(s.OsszesUjTetel(m2, kM2, 2026, true), 0);
    EXPECT_EQ(tetelDb(m2), 1);
    EXPECT_EQ(agazatMezok(m2).section(QLatin1Char('/'), 0, 0), str("0"));
    exec(str("DELETE FROM IktIrattariJel WHERE ID = ?"), {sajat});
    // Empty and of the same code: paired, then the year's two active items, in their order.
    EXPECT_EQ(s.OsszesUjTetel(m2, kM2, 2026, true), 2);
    EXPECT_TRUE(s.Parositott(m2, kM2));
    EXPECT_EQ(oszlop(str("SELECT Kod FROM IktIrattariJel WHERE IktAgazatID = ? ORDER BY Ugykorszam"), {m2}),
              (QStringList{str("M10415"), str("M10515")}));
    // Again: the branch has items now.
    EXPECT_EQ(s.OsszesUjTetel(m2, kM2, 2026, true), 0);
    EXPECT_EQ(tetelDb(m2), 2);
}

TEST_P(IrattarijelekParositasaTest, AKindRewritesAktualisOfEveryYearFromTheKindMapsColumn)
{
    auto s = service();
    const auto aktualis = [&] {
        return oszlop(str("SELECT coalesce(Aktualis, '') FROM IktIrattariJelkozos ORDER BY ID"), {});
    };
    EXPECT_TRUE(s.TipusValasztas(5, 2026)); // V_Varosi
    EXPECT_EQ(aktualis(), (QStringList{str("-"), str("-"), str("-"), str("-")}));
    EXPECT_TRUE(s.TipusValasztas(1, 2026)); // I_Megyei
    EXPECT_EQ(aktualis(), (QStringList{str("5"), str("5"), str("5"), str("5")}));
    // A kind outside the map changes nothing, whatever its row's fieldname says.
    exec(str("UPDATE IKTOnkormtipus SET fieldname = 'V_Varosi' WHERE ID = 1"));
    EXPECT_FALSE(s.TipusValasztas(99, 2026));
    EXPECT_EQ(aktualis(), (QStringList{str("5"), str("5"), str("5"), str("5")}));
    EXPECT_EQ(s.Evek(), (QList<int>{2026, 2025}));
}

// The dialog: the latest year, ">" on the two M2 branches pairs them, "+> >" is offered for an
// empty local branch only and fills it, ">" on items of unpaired branches changes nothing.
TEST_P(IrattarijelekParositasaTest, TheDialogPairsBranchesAndFillsAnEmptyBranch)
{
    auto *form = CreateForm<TfrmIrattarijelekparositasaKozosIratarijelel>(nullptr, m_admin, 1, FormStyleModal);
    form->SetDialogMode();
    FormPtr<TfrmIrattarijelekparositasaKozosIratarijelel> w(form);
    EXPECT_EQ(w->windowTitle(), str("Iratttári tételek párosítása központi irattári tételekkel"));
    EXPECT_EQ(w->WindowEv(), 2026);
    EXPECT_EQ(w->cbEv->currentText(), str("2026"));
    EXPECT_FALSE(w->actoneselectright->isVisible());
    const qint64 helyiM2 = tetel(m2, "9", "Saját tétel", s10);
    w->actrightrefresh->trigger();

    // Items of unpaired branches: nothing changes.
    ASSERT_TRUE(w->LeftDBTreeView->selectPath({kcsM, kM2, k104}));
    ASSERT_TRUE(w->RightDBTreeView->selectPath({gM, m2, helyiM2}));
    w->Engedelyezes();
    EXPECT_TRUE(w->actoneselectleft->isEnabled());
    EXPECT_FALSE(w->actallirattarijel->isEnabled());
    w->actoneselectleft->trigger();
    EXPECT_EQ(value(str("SELECT Ugykorszam FROM IktIrattariJel WHERE ID = ?"), {helyiM2}).toString(), str("9"));

    // The branches: paired.
    ASSERT_TRUE(w->LeftDBTreeView->selectPath({kcsM, kM2}));
    ASSERT_TRUE(w->RightDBTreeView->selectPath({gM, m2}));
    w->actoneselectleft->trigger();
    EXPECT_EQ(agazatMezok(m2), str("%1/%2/Építésügy és lakás/0").arg(kM2).arg(kcsM));

    // An empty paired branch: "+> >" offered and filling it.
    exec(str("DELETE FROM IktIrattariJel WHERE ID = ?"), {helyiM2});
    w->actrightrefresh->trigger();
    ASSERT_TRUE(w->LeftDBTreeView->selectPath({kcsM, kM2}));
    ASSERT_TRUE(w->RightDBTreeView->selectPath({gM, m2}));
    w->Engedelyezes();
    ASSERT_TRUE(w->actallirattarijel->isEnabled());
    w->actallirattarijel->trigger();
    EXPECT_EQ(tetelDb(m2), 2);
}

// "+ >"'s second step: only a free branch of the same code is paired; a paired branch with items
// takes the central item once; an empty one takes nothing.
TEST_P(IrattarijelekParositasaTest, TheSecondStepOfANewItemPairsAFreeBranchAndAddsToOneWithItems)
{
    auto s = service();
    // Another code: nothing.
    EXPECT_FALSE(s.UjTetelMasodikLepes(k1, kM2, k104, 2026));
    EXPECT_EQ(agazatMezok(k1), str("0/0/Igazgatás/1"));
    // Free, the same code, no items: paired, no item.
    EXPECT_TRUE(s.UjTetelMasodikLepes(m2, kM2, k104, 2026));
    EXPECT_EQ(agazatMezok(m2), str("%1/%2/Építésügy és lakás/0").arg(kM2).arg(kcsM));
    EXPECT_EQ(tetelDb(m2), 0);
    // Paired with items: the central item with the builder's code, once.
    tetel(m2, "9", "Saját tétel", s10);
    EXPECT_TRUE(s.UjTetelMasodikLepes(m2, kM2, k104, 2026));
    EXPECT_FALSE(s.UjTetelMasodikLepes(m2, kM2, k104, 2026));
    EXPECT_EQ(oszlop(str("SELECT Kod FROM IktIrattariJel WHERE IktAgazatID = ? ORDER BY Ugykorszam"), {m2}),
              (QStringList{str("M10415"), str("K910")}));
    // A branch paired with another central branch is not moved by this step.
    const qint64 masik = kozpontiAgazat(kcsM, "M", 2, "Másik");
    EXPECT_FALSE(s.UjTetelMasodikLepes(m2, masik, k105, 2026));
    EXPECT_TRUE(s.Parositott(m2, kM2));
    EXPECT_EQ(tetelDb(m2), 2);
}

KALVORA_DB_TEST_SUITE(IrattarijelekParositasaTest);

// The dialog on SQLite: "+ >" and its second step, focus following, the typed year and the
// reload after a kind.
class IrattarijelekParositasaAblakTest : public IrattarijelekParositasaTest {
protected:
    FormPtr<TfrmIrattarijelekparositasaKozosIratarijelel> ablak()
    {
        auto *form = CreateForm<TfrmIrattarijelekparositasaKozosIratarijelel>(nullptr, m_admin, 1, FormStyleModal);
        form->SetDialogMode();
        return FormPtr<TfrmIrattarijelekparositasaKozosIratarijelel>(form);
    }
    static QString aktualisSzoveg(LevelTree *tree)
    {
        return tree->currentItem() ? tree->currentItem()->text(0) : QString();
    }
};

// "+ >" on central item 104 under a paired branch makes the local item with the builder's code;
// after the reload the first branches (K1 of both plans, the local one free and with an item)
// are paired and the first central item goes under the local one.
TEST_P(IrattarijelekParositasaAblakTest, ANewItemAndThenTheFirstBranchesPaired)
{
    const qint64 kcsA = kozpontiCsoport(2026, "A", "Alap");
    const qint64 kK1 = kozpontiAgazat(kcsA, "K", 1, "Igazgatás központi");
    const qint64 k101 = kozpontiTetel(kK1, "101", "Szervezeti ügyek", 2026, true);
    ASSERT_TRUE(service().AgazatFrissites(m2, kM2));
    const qint64 helyi9 = tetel(m2, "9", "Saját tétel", s10);
    tetel(k1, "5", "Iktatás", s10);

    auto w = ablak();
    ASSERT_TRUE(w->LeftDBTreeView->selectPath({kcsM, kM2, k104}));
    ASSERT_TRUE(w->RightDBTreeView->selectPath({gM, m2, helyi9}));
    w->Engedelyezes();
    ASSERT_TRUE(w->actallselectleft->isEnabled());
    w->actallselectleft->trigger();

    EXPECT_EQ(
        oszlop(str("SELECT Kod || '/' || Bmjel FROM IktIrattariJel WHERE IktAgazatID = ? ORDER BY Ugykorszam"), {m2}),
        (QStringList{str("M10415/1"), str("K910/0")}));
    EXPECT_EQ(agazatMezok(k1), str("%1/%2/Igazgatás központi/0").arg(kK1).arg(kcsA));
    EXPECT_EQ(oszlop(str("SELECT Ugykorszam FROM IktIrattariJel WHERE IktAgazatID = ? ORDER BY Ugykorszam"), {k1}),
              (QStringList{str("101"), str("5")}));
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktIrattariJel WHERE Megnevezes = 'Szervezeti ügyek'")).toInt(), 1);
    Q_UNUSED(k101);
    // The trees stand on their first entries.
    EXPECT_EQ(w->LeftDBTreeView->currentPath(), QVariantList{kcsA});
    EXPECT_EQ(w->RightDBTreeView->currentPath(), QVariantList{gK});
}

// "+> >" fills the empty paired branch M2; after the reload the first branches (K1 of both plans,
// the local one free and empty) are paired and filled too; a second run adds nothing.
TEST_P(IrattarijelekParositasaAblakTest, AllNewItemsAndThenTheFirstBranchesFilled)
{
    const qint64 kcsA = kozpontiCsoport(2026, "A", "Alap");
    const qint64 kK1 = kozpontiAgazat(kcsA, "K", 1, "Igazgatás központi");
    kozpontiTetel(kK1, "101", "Szervezeti ügyek", 2026, true);
    ASSERT_TRUE(service().AgazatFrissites(m2, kM2));

    auto w = ablak();
    ASSERT_TRUE(w->LeftDBTreeView->selectPath({kcsM, kM2}));
    ASSERT_TRUE(w->RightDBTreeView->selectPath({gM, m2}));
    w->Engedelyezes();
    ASSERT_TRUE(w->actallirattarijel->isEnabled());
    w->actallirattarijel->trigger();
    EXPECT_EQ(tetelDb(m2), 2);
    EXPECT_EQ(agazatMezok(k1), str("%1/%2/Igazgatás központi/0").arg(kK1).arg(kcsA));
    EXPECT_EQ(oszlop(str("SELECT Ugykorszam FROM IktIrattariJel WHERE IktAgazatID = ?"), {k1}),
              QStringList{str("101")});

    w->actallirattarijelExecute();
    EXPECT_EQ(tetelDb(m2), 2);
    EXPECT_EQ(tetelDb(k1), 1);
}

// The focused tree's item moves the other side to the item beginning with its text, whatever the
// case; the foot labels show the names; without a match the other side stays.
TEST_P(IrattarijelekParositasaAblakTest, TheOtherSideFollowsTheFocusedItem)
{
    auto w = ablak();
    w->Show();
    const QString kod = value(str("SELECT aktiratarijel FROM IktIrattariJelkozos WHERE ID = ?"), {k104}).toString();
    ASSERT_FALSE(kod.isEmpty());
    const qint64 elso = tetel(m2, "1", "Első tétel", s10);
    exec(str("INSERT INTO IktIrattariJel (Kod, Ugykorszam, Megnevezes, Aktiv, ev, Bmjel, IktAgazatID, selejtid) "
             "VALUES (?, '2', 'ÉPÍTÉSI ENGEDÉLY', 1, 2026, 0, ?, ?)"),
         {kod.toLower(), m2, s10});
    const qint64 parja = lastID("ID", "IktIrattariJel");
    w->actrightrefresh->trigger();
    ASSERT_TRUE(w->RightDBTreeView->selectPath({gM, m2, elso}));

    w->LeftDBTreeView->setFocus();
    ASSERT_TRUE(w->LeftDBTreeView->selectPath({kcsM, kM2, k104}));
    EXPECT_EQ(w->RightDBTreeView->currentPath(), (QVariantList{gM, m2, parja}));
    EXPECT_EQ(w->Lbleftfoottext->text(), str("Építési engedély"));
    EXPECT_EQ(w->LbRightfoottext->text(), str("ÉPÍTÉSI ENGEDÉLY"));
    // No local item begins so: the right side stays.
    ASSERT_TRUE(w->LeftDBTreeView->selectPath({kcsM, kM2, k105}));
    EXPECT_EQ(w->RightDBTreeView->currentPath(), (QVariantList{gM, m2, parja}));
    EXPECT_EQ(w->Lbleftfoottext->text(), str("Bontási engedély"));
}

// A year typed in the box reads that year's central plan.
TEST_P(IrattarijelekParositasaAblakTest, ATypedYearReadsThatYearsPlan)
{
    const qint64 regi = kozpontiCsoport(2025, "B", "Régi csoport");
    auto w = ablak();
    ASSERT_TRUE(w->cbEv->isEditable());
    EXPECT_EQ(w->WindowEv(), 2026);
    w->cbEv->lineEdit()->clear();
    QTest::keyClicks(w->cbEv->lineEdit(), str("2025"));
    EXPECT_EQ(w->WindowEv(), 2025);
    ASSERT_EQ(w->LeftDBTreeView->topLevelItemCount(), 1);
    EXPECT_EQ(LevelTree::nodeKey(w->LeftDBTreeView->topLevelItem(0)).toLongLong(), regi);
    EXPECT_EQ(w->LeftDBTreeView->topLevelItem(0)->text(0), str("B Régi csoport"));
}

// After a kind the central items show the codes the routine gave them for that kind.
TEST_P(IrattarijelekParositasaAblakTest, AKindReloadsTheItemsWithTheirNewCodes)
{
    exec(str("UPDATE IktIrattariJelkozos SET I_Megyei = '10', V_Varosi = '15' WHERE ID = ?"), {k104});
    auto w = ablak();
    QStringList kodok;
    for (int tipus : {1, 5}) {
        w->DblonkormClick(tipus);
        const QString kod = value(str("SELECT aktiratarijel FROM IktIrattariJelkozos WHERE ID = ?"), {k104}).toString();
        kodok << kod;
        ASSERT_TRUE(w->LeftDBTreeView->selectPath({kcsM, kM2, k104}));
        EXPECT_TRUE(aktualisSzoveg(w->LeftDBTreeView).startsWith(kod + str(" | ")))
            << tipus << " " << aktualisSzoveg(w->LeftDBTreeView).toStdString() << " " << kod.toStdString();
    }
    EXPECT_EQ(kodok, (QStringList{str("M10410"), str("M10415")}));
}

KALVORA_WINDOW_TEST_SUITE(IrattarijelekParositasaAblakTest);
