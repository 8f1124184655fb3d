// The co-residents' dialog: counting and income editing in the list, the refresh, OK with its
// result and stored rows, the income components dialog and the printout.

#include "common/model/base/SessionToken.h"
#include "welfare/ui/lists/EgyfoReport.h"
#include "welfare/ui/meanstest/Egyuttlakok.h"
#include "welfare/ui/catalogue/JovOsszetevok.h"
#include "tests/gyvszoc/HaztartasWindowTestSupport.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestText.h"
#include "tests/support/TestEvents.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

class EgyuttlakokWindowTest : public FogyHaztartasTest {
protected:
    EgyuttlakokWindowTest()
        : FogyHaztartasTest(false)
    {
    }
    int ugyfel(const QString &nev)
    {
        exec(str("INSERT INTO SzeUgyfel (UgyfelNev, szulido) VALUES (?, ?)"),
             {nev, Dialect::of(conn()).dateToSql(QDate(1980, 2, 3))});
        return one(str("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toInt();
    }
    int haztartas(const QList<int> &tagok)
    {
        // The number of members is written once from the list. Members added later through tag do
        // not change it.
        exec(str("INSERT INTO SzeHaztartas (Egyuttlakok, GyermekekSzama) VALUES (?, 0)"), {int(tagok.size())});
        const int h = one(str("SELECT MAX(HaztartasID) FROM SzeHaztartas")).toInt();
        for (int t : tagok)
            tag(h, t);
        return h;
    }
    void tag(int h, int t)
    {
        exec(str("INSERT INTO SzeTag (HaztartasID, TagID, Datum) VALUES (?, ?, ?)"),
             {h, t, Dialect::of(conn()).dateTimeToSql(QDateTime(QDate(2024, 1, 1), QTime(0, 0)))});
    }
    // Edits the income of a row through the components dialog, the column clicked last given.
    static void jovedelem(Tfrm_Egyuttlakok &dlg, int row, const QList<qint64> &ertekek, bool kell = true)
    {
        auto *grid = dlg.findChild<QTableView *>(str("dbgTagok"));
        // The name column is clicked because it only selects the row. A click on the counting
        // column would also toggle the person.
        const QModelIndex cell = dlg.tagokModel()->index(row, EgyuttlakokModel::Nev);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        // The steps are registered before the button is pressed, because the click returns only
        // when the components dialog has closed.
        whenModalShown<TFrmJovOsszetevok>([&](TFrmJovOsszetevok &d) {
            // Each box is retyped, and a value missing from the list becomes 0, so nothing remains
            // from an earlier edit.
            for (int k = 0; k < TFrmJovOsszetevok::KategoriaCount; ++k)
                retype(d.box(TFrmJovOsszetevok::Kategoria(k)), QString::number(ertekek.value(k)));
            tick(d.findChild<QCheckBox *>(str("cbKell")), kell);
            d.findChild<QPushButton *>(str("btnOK"))->click();
        });
        dlg.findChild<QPushButton *>(str("btnJovedelem"))->click();
    }
};

TEST_P(EgyuttlakokWindowTest, ComponentsDialogSumsFocusesAndClosesOnEnter)
{
    const int anna = ugyfel(str("Alma Anna"));
    const int h = haztartas({anna});
    whenModalShown<Tfrm_Egyuttlakok>([&](Tfrm_Egyuttlakok &dlg) {
        // The six values add up to 21, the total that the dialog must show when it is opened
        // again.
        jovedelem(dlg, 0, {1, 2, 3, 4, 5, 6});
        auto *grid = dlg.findChild<QTableView *>(str("dbgTagok"));
        auto *gomb = dlg.findChild<QPushButton *>(str("btnJovedelem"));
        whenModalShown<TFrmJovOsszetevok>([](TFrmJovOsszetevok &d) {
            // The box of the income column clicked last has the focus.
            EXPECT_EQ(d.focusWidget(), d.box(TFrmJovOsszetevok::NY));
            EXPECT_EQ(d.windowTitle(), str("Jövedelem összetevők"));
            EXPECT_EQ(d.osszesenBox()->text(), str("21"));
            EXPECT_TRUE(d.osszesenBox()->isReadOnly());
            retype(d.box(TFrmJovOsszetevok::MV), str("80000"));
            retype(d.box(TFrmJovOsszetevok::E), str("-1000"));
            // The two boxes just changed held 7 together, so the total is 21 - 7 + 80000 - 1000 =
            // 79014. It follows the typing, and a negative component is accepted.
            EXPECT_EQ(d.osszesenBox()->text(), str("79014"));
            // Only whole numbers are typed.
            retype(d.box(TFrmJovOsszetevok::TS), str("12,5x"));
            // The comma and the letter are refused one by one while the digits pass, so 12,5x ends
            // as 125.
            EXPECT_EQ(d.box(TFrmJovOsszetevok::TS)->text(), str("125"));
            // Enter in a box and on the check box closes with OK.
            QTest::keyClick(d.box(TFrmJovOsszetevok::ONK), Qt::Key_Return);
            EXPECT_EQ(d.result(), int(QDialog::Accepted));
        });
        const QModelIndex ny = dlg.tagokModel()->index(0, EgyuttlakokModel::NY);
        // The column clicked last decides which box gets the focus, so this click has to come
        // directly before the button.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(ny).center());
        gomb->click();
        // A person not counted: Enter on the unticked check box.
        const QModelIndex kell = dlg.tagokModel()->index(0, EgyuttlakokModel::Kell);
        // The click itself switches the person to not counted, so the dialog opens with its check
        // box unticked.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(kell).center());
        whenModalShown<TFrmJovOsszetevok>([](TFrmJovOsszetevok &k) {
            QTest::keyClick(k.findChild<QCheckBox *>(str("cbKell")), Qt::Key_Return);
            EXPECT_EQ(k.result(), int(QDialog::Accepted));
        });
        gomb->click();
        // Closes the outer dialog without OK. Until then the call at the end of the test cannot
        // return.
        QTest::keyClick(&dlg, Qt::Key_Escape);
    });
    int szemelyek = -1;
    qint64 egyfo = -1;
    // This call runs the steps registered above and returns when the dialog is closed.
    ShowEgyuttlakokDlg(nullptr, m_admin, h, anna, false, 0, 0, szemelyek, newWindowHandle(), 3, egyfo);
}

TEST_P(EgyuttlakokWindowTest, OkStoresTheRowsAndHandsBackThePerCapitaIncome)
{
    const int anna = ugyfel(str("Alma Anna"));
    const int bela = ugyfel(str("Bodza Béla"));
    const int cili = ugyfel(str("Cékla Cili"));
    const int h = haztartas({anna, bela, cili});
    const qint64 token = newWindowHandle();
    EgyuttlakokParams p;
    p.HaztartasID = h;
    p.UgyfelID = anna;
    p.Handle = token;
    p.JoinType = 3;
    whenModalShown<Tfrm_Egyuttlakok>([&](Tfrm_Egyuttlakok &dlg) {
        EXPECT_EQ(dlg.windowTitle(), str("Egy főre eső jövedelem számítása"));
        EXPECT_EQ(dlg.findChild<QPushButton *>(str("btnFrissites"))->text(), str("Háztartástagok frissítése"));
        EgyuttlakokModel *m = dlg.tagokModel();
        ASSERT_EQ(m->rowCount(), 3);

        jovedelem(dlg, 0, {80000, 0, 0, 0, 0, 0});
        // The total of the row is the sum of its components, 40000 + 5001 = 45001.
        jovedelem(dlg, 1, {40000, 5001, 0, 0, 0, 0});
        EXPECT_EQ(m->tag(1).Jovedelem, Currency::fromInt(45001));
        EXPECT_EQ(m->tag(1).IncomeBusiness, Currency::fromInt(5001));
        // Cancel changes nothing.
        whenModalShown<TFrmJovOsszetevok>([](TFrmJovOsszetevok &d) {
            retype(d.box(TFrmJovOsszetevok::MV), str("1"));
            d.findChild<QPushButton *>(str("btnMegsem"))->click();
        });
        // No cell was clicked since the last edit, so the button opens the dialog for row 1 again.
        dlg.findChild<QPushButton *>(str("btnJovedelem"))->click();
        EXPECT_EQ(m->tag(1).Jovedelem, Currency::fromInt(45001));
        // A click on the counting column toggles it; Cili does not count.
        auto *grid = dlg.findChild<QTableView *>(str("dbgTagok"));
        const QRect cell = grid->visualRect(m->index(2, EgyuttlakokModel::Kell));
        // One click is enough to switch Cili off, since household members start as counted.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_FALSE(m->tag(2).kell);

        // The printout: the counted persons, the per-capita income to even.
        QTemporaryDir dir;
        // The presenter must be in place before the print button is pressed, because the title and
        // text checked below come from it.
        testpdf::PdfPresenter presenter(dir.path());
        dlg.findChild<QPushButton *>(str("btnNyomtatas"))->click();
        ASSERT_EQ(presenter.titles, QStringList{str("Egy főre eső jövedelem")});
        const QString text = presenter.text();
        EXPECT_TRUE(text.contains(str("Alma Anna"))) << text.toStdString();
        // The printout leaves out a person who is not counted, although that person's row is still
        // stored on OK.
        EXPECT_FALSE(text.contains(str("Cékla Cili")));
        EXPECT_TRUE(text.contains(str("Társas és egyéni vállalkozásból")));
        // The sum of the two counted persons is 80000 + 45001 = 125001. Halved it is 62500.5,
        // printed as the even 62500, while OK hands back 62501.
        EXPECT_TRUE(text.contains(str("125 001"))) << text.toStdString();
        EXPECT_TRUE(text.contains(str("62 500"))) << text.toStdString();

        dlg.findChild<QPushButton *>(str("btnOK"))->click();
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
        EXPECT_EQ(dlg.EgyfoJov(), 62501);
        EXPECT_EQ(dlg.Szemelyek(), 2);
    });
    int szemelyek = -1;
    qint64 egyfo = -1;
    EXPECT_EQ(ShowEgyuttlakokDlg(nullptr, m_admin, h, anna, false, 0, 0, szemelyek, token, 3, egyfo), IDOK);
    // All three members are stored, and Cili is told apart only by Kell at 0.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = ? AND JoinType = 3"), {token}).toInt(), 3);
    EXPECT_EQ(
        one(str("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = ? AND Kell = 0 AND UgyfelID = ?"), {token, cili})
            .toInt(),
        1);

    // Opened again with no keys: the client's latest calculation.
    Tfrm_Egyuttlakok ujra(nullptr, m_admin, p);
    // Init fills the list, so the dialog can be checked without being shown. The income of the
    // second member comes back from the rows just stored.
    ujra.Init();
    ASSERT_EQ(ujra.tagokModel()->rowCount(), 3);
    EXPECT_EQ(ujra.tagokModel()->tag(1).Jovedelem, Currency::fromInt(45001));
}

TEST_P(EgyuttlakokWindowTest, RefreshAddsTheNewMemberAndSaysSo)
{
    const int anna = ugyfel(str("Alma Anna"));
    const int h = haztartas({anna});
    EgyuttlakokParams p;
    p.HaztartasID = h;
    p.UgyfelID = anna;
    p.Handle = newWindowHandle();
    p.JoinType = 3;
    Tfrm_Egyuttlakok dlg(nullptr, m_admin, p);
    dlg.Init();
    ASSERT_EQ(dlg.tagokModel()->rowCount(), 1);
    // The new member is added after Init, so the open dialog can learn of it only through the
    // refresh.
    tag(h, ugyfel(str("Bodza Béla")));
    // The scripted boxes must exist before the refresh, which ends with a message.
    ScriptedMessageBoxes boxes;
    dlg.findChild<QPushButton *>(str("btnFrissites"))->click();
    EXPECT_EQ(dlg.tagokModel()->rowCount(), 2);
    EXPECT_EQ(texts(boxes), QStringList{str("Háztartástagok frissítése kész.")});
    // The second refresh finds nobody new and leaves the list at two rows.
    dlg.findChild<QPushButton *>(str("btnFrissites"))->click();
    EXPECT_EQ(dlg.tagokModel()->rowCount(), 2);

    // Family mode names the refresh after the family.
    p.Csalad = true;
    Tfrm_Egyuttlakok csalad(nullptr, m_admin, p);
    // The household key is now taken as a family key, and the test has created no family. The list
    // is therefore empty, and with no row to edit the income button is disabled.
    csalad.Init();
    EXPECT_EQ(csalad.findChild<QPushButton *>(str("btnFrissites"))->text(), str("Családtagok frissítése"));
    EXPECT_EQ(csalad.tagokModel()->rowCount(), 0);
    EXPECT_FALSE(csalad.findChild<QPushButton *>(str("btnJovedelem"))->isEnabled());
    // Both refreshes above left their messages in the list, so it is cleared before the wording
    // for the family is checked.
    boxes.clear();
    csalad.Frissites();
    EXPECT_EQ(texts(boxes), QStringList{str("Családtagok frissítése kész.")});
}

TEST_P(EgyuttlakokWindowTest, ShowFunctionHandsBackOnOkAndCancel)
{
    const int anna = ugyfel(str("Alma Anna"));
    const int h = haztartas({anna});
    exec(str("INSERT INTO SzeUgyfelJov (UgyfelID, JoinType, JoinDate, Income, Kell) VALUES (?, 5, ?, ?, 1)"),
         {anna, Dialect::of(conn()).dateTimeToSql(QDateTime(QDate(2025, 1, 1), QTime(0, 0))),
          Dialect::of(conn()).currencyToSql(Currency::fromInt(-5))});
    int szemelyek = -1;
    qint64 egyfo = -1;
    // The way of closing has to be registered before each call, as the dialog blocks until it is
    // closed.
    whenModalShown<Tfrm_Egyuttlakok>([](Tfrm_Egyuttlakok &d) { d.reject(); });
    EXPECT_EQ(ShowEgyuttlakokDlg(nullptr, m_admin, h, anna, false, 0, 0, szemelyek, newWindowHandle(), 3, egyfo),
              IDCANCEL);
    // The results start at -1, so 0 and 1 prove that both are written even when the dialog is
    // cancelled.
    EXPECT_EQ(egyfo, 0);
    EXPECT_EQ(szemelyek, 1);
    whenModalShown<Tfrm_Egyuttlakok>([](Tfrm_Egyuttlakok &d) { d.accept(); });
    EXPECT_EQ(ShowEgyuttlakokDlg(nullptr, m_admin, h, anna, false, 0, 0, szemelyek, newWindowHandle(), 3, egyfo), IDOK);
    EXPECT_EQ(egyfo, 0); // -5 handed back as 0
    EXPECT_EQ(szemelyek, 1);
}

TEST(EgyfoReportMask, GroupsWholeForints)
{
    EXPECT_EQ(egyfoMaszk(Currency::fromInt(0)), str("0"));
    EXPECT_EQ(egyfoMaszk(Currency::fromInt(1234567)), str("1 234 567"));
    // The amount is rounded to whole forints before it is grouped: 999.5 becomes 1000 and only
    // then gets its separator.
    EXPECT_EQ(egyfoMaszk(*Currency::parse(str("999.5"))), str("1 000"));
    // This variant leaves a zero blank and otherwise groups digits like the first one.
    EXPECT_EQ(egyfoMaszkUres(Currency::fromInt(0)), QString());
    EXPECT_EQ(egyfoMaszkUres(Currency::fromInt(125001)), str("125 001"));
}

KALVORA_WINDOW_TEST_SUITE(EgyuttlakokWindowTest);
