// The consumption-unit windows: the per-member income dialog, the standalone calculator with
// its adding panel, the ratio editor and the calculator dialog of an application.

#include "common/model/base/DataModule.h"
#include "common/model/base/SessionToken.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestFields.h"
#include "platform/ui/DBGrid.h"
#include "welfare/ui/meanstest/CalcFE.h"
#include "welfare/ui/catalogue/FogyArany.h"
#include "welfare/ui/meanstest/FogyEgyseg.h"
#include "welfare/model/base/GyvszocRoutines.h"
#include "welfare/ui/meanstest/InputLFTTagOsszeg.h"
#include "tests/gyvszoc/HaztartasWindowTestSupport.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestText.h"
#include "tests/support/TestEvents.h"

#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

// Drives the windows as a user would, over rows written directly by SQL, and checks fields,
// message boxes and stored rows. The ratio row has to be in place before a calculator opens, since
// the dialog refuses to start without one. Where a call blocks in a modal window, the steps for
// that window are registered first and run inside the call. ScriptedMessageBoxes collects the
// messages while it is in scope.
class FogyEgysegWindowTest : public FogyHaztartasTest {
protected:
    // The eight ratios are fixed, because the expected figures in the tests below are worked out
    // from them.
    void arany(const QDate &ervenyes, bool first)
    {
        QVariantList binds{Dialect::of(conn()).dateTimeToSql(QDateTime(ervenyes, QTime(0, 0)))};
        for (const char *e : {"1", "0.9", "0.6", "0.8", "0.65", "0.5", "0.2", "0.2"})
            binds << money(e);
        binds << int(first);
        exec(str("INSERT INTO EllFogyArany (Ervenyes, Nagyk1st, Nagyk2nd, NagykMore, Kisk1st, Kisk2nd, KiskMore, "
                 "NagykEmelt, KiskEmelt, First) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             binds);
    }
    int ugyfel(const QString &nev, const QDate &szulido)
    {
        exec(str("INSERT INTO SzeUgyfel (UgyfelNev, szulido) VALUES (?, ?)"),
             {nev, Dialect::of(conn()).dateToSql(szulido)});
        return one(str("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toInt();
    }
    int haztartas(const QList<int> &tagok)
    {
        // The number of residents is taken from the member list, so three members give the 3
        // residents that the summary later shows.
        exec(str("INSERT INTO SzeHaztartas (Egyuttlakok, GyermekekSzama) VALUES (?, 0)"), {int(tagok.size())});
        const int h = one(str("SELECT MAX(HaztartasID) FROM SzeHaztartas")).toInt();
        for (int t : tagok)
            exec(str("INSERT INTO SzeTag (HaztartasID, TagID, Datum) VALUES (?, ?, ?)"),
                 {h, t, Dialect::of(conn()).dateTimeToSql(QDateTime(QDate(2024, 1, 1), QTime(0, 0)))});
        return h;
    }
};

// Takes one dialog through a good set of amounts, a refused one and a corrected one, then checks
// the cancel path through the static ShowModal.
TEST_P(FogyEgysegWindowTest, MemberIncomeDialogSumsChecksAndRoundsOnOk)
{
    TfInputLFTTagOsszeg dlg;
    TLFTCalcOsszegek be;
    // Set only so that the check below can show the flag travels through the dialog unchanged.
    be.kell = true;
    dlg.Init(str("Kiss Anna, szül.:1980.01.01"), be);
    // The position in this list is the index of the amount field, so 30000 at index 2 comes back
    // as TP. The total is 120000 + 30000 + 1500 = 151500.
    const char *amounts[] = {"120000", "0", "30000", "0", "0", "1500"};
    for (int i = 0; i < 6; ++i)
        retype(dlg.amountField(i), QString::fromLatin1(amounts[i]));
    EXPECT_EQ(dlg.totalField()->text(), str("151 500"));
    TLFTCalcOsszegek ki = dlg.Osszegek();
    EXPECT_EQ(ki.OSSZ, 151500);
    EXPECT_EQ(ki.TP, 30000);
    EXPECT_TRUE(ki.kell);

    // Out of range: the warning names the field's label, the dialog stays open.
    ScriptedMessageBoxes boxes;
    retype(dlg.amountField(3), str("-1"));
    dlg.accept();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text,
              str("Az alábbi étéknek 0 és 2147483647 közé kell esnie:\rNyugellátás és egyéb nyugdíjszerű rendszeres "
                  "szociális ellátások:"));
    // Zero shows that accept() did not go through, as Accepted is 1.
    EXPECT_EQ(dlg.result(), 0);
    // An emptied field passes the range check, so only the next amount matters for the result.
    retype(dlg.amountField(3), QString());
    // The comma is the decimal mark. The value 2,5 comes back as 2, so a half is not rounded up
    // here.
    retype(dlg.amountField(4), str("2,5"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(dlg.Osszegek().ONK, 2);

    // Cancel returns false and the record as it was.
    TLFTCalcOsszegek rec;
    // Both members get values other than their defaults, so a record overwritten on cancel would
    // be noticed.
    rec.MV = 7;
    rec.AranyModositok[1] = true;
    // Registered before ShowModal, which does not return until the dialog closes. The amount is
    // changed before the reject so that there is something to discard.
    whenModalShown<TfInputLFTTagOsszeg>([](TfInputLFTTagOsszeg &d) {
        retype(d.amountField(0), str("99"));
        d.reject();
    });
    EXPECT_FALSE(InputLFTTagOsszeg::ShowModal(str("X"), rec));
    EXPECT_EQ(rec.MV, 7);
    EXPECT_TRUE(rec.AranyModositok[1]);
}

// The checks inside the lambda run during ShowCalcFE further down, not where they are written.
TEST_P(FogyEgysegWindowTest, StandaloneCalculatorAndItsAddingPanel)
{
    arany(QDate(2011, 9, 1), true);
    whenModalShown<TfrmCalcFE>([&](TfrmCalcFE &dlg) {
        // Empty and non-numeric cells add nothing to the sum: 40000 + 15500 = 55500, with the
        // empty cell and "12a" left out.
        QTableWidget *cells = dlg.osszeadas();
        cells->setItem(0, 0, new QTableWidgetItem(str("40000")));
        cells->setItem(1, 0, new QTableWidgetItem(QString()));
        cells->setItem(2, 0, new QTableWidgetItem(str("15500")));
        cells->setItem(3, 0, new QTableWidgetItem(str("12a")));
        dlg.Osszegzes();
        EXPECT_EQ(dlg.field("ebOsszJov")->text(), str("55500"));

        // Any key but digits, backspace and delete is refused and empties the cell.
        for (Qt::Key key : {Qt::Key_A, Qt::Key_Left, Qt::Key_Tab, Qt::Key_Return}) {
            // A new collector for each key, so the count of one message applies to that key alone.
            ScriptedMessageBoxes boxes;
            cells->setCurrentCell(0, 0);
            QTest::keyClick(cells, key);
            ASSERT_EQ(boxes.shown().size(), 1) << key;
            EXPECT_EQ(boxes.shown()[0].text, TfrmCalcFE::HibasCella());
            EXPECT_TRUE(cells->item(0, 0)->text().isEmpty());
            // The refused key emptied the cell, so it is filled again to give the next key
            // something to empty.
            cells->setItem(0, 0, new QTableWidgetItem(str("40000")));
        }
        {
            ScriptedMessageBoxes boxes;
            // No item was put into this row, so the digit is also tried on a cell that does not
            // exist yet.
            cells->setCurrentCell(5, 0);
            QTest::keyClick(cells, Qt::Key_7);
            EXPECT_TRUE(boxes.shown().isEmpty());
        }
        dlg.Torles();
        // Clearing takes the items out of the grid. A null pointer is expected, not an empty text,
        // so code that reads cells afterwards must allow for missing items.
        EXPECT_EQ(cells->item(0, 0), nullptr);

        // One adult raising alone two minors, one raised: 2.85 units, 3 residents, 60 000 per unit.
        retype(dlg.field("ebOsszJov"), str("171000"));
        retype(dlg.field("EB_nagykoru"), str("1"));
        retype(dlg.field("EB_KisKoru"), str("2"));
        retype(dlg.field("EB_KKFogy"), str("1"));
        retype(dlg.field("EB_EgyedulNeveli"), str("1"));
        // The units add up as 1 for the adult, 0.8 and 0.65 for the minors, and two raises of 0.2,
        // one for the raised minor and one for raising alone. The income per unit is then 171000 /
        // 2.85 = 60000.
        EXPECT_EQ(dlg.field("ebFogyEgyseg")->text(), str("2.85"));
        // The residents were not typed in. They follow from the counts, 1 adult + 2 minors.
        EXPECT_EQ(dlg.field("ebEgyuttlakok")->text(), str("3"));
        EXPECT_EQ(dlg.field("ebEgyfoJov")->text(), Currency::fromInt(60000).format());
        // Closes the dialog, without which ShowCalcFE would not return.
        QTest::keyClick(&dlg, Qt::Key_Escape);
    });
    ShowCalcFE(nullptr, QDate::currentDate());

    // Before the unit mode the counts are hidden and the income is divided by the residents.
    TfrmCalcFE regi(nullptr, std::nullopt, QDate(2011, 8, 31));
    // The date given is one day before the ratio row takes effect. Here the residents are typed
    // in, and 90000 / 3 gives 30000.
    EXPECT_FALSE(regi.FogyMod());
    retype(regi.field("ebOsszJov"), str("90000"));
    retype(regi.field("ebEgyuttlakok"), str("3"));
    EXPECT_EQ(regi.field("ebEgyfoJov")->text(), Currency::fromInt(30000).format());
}

// Needs two rows: the delivered one, to be refused, and a later one that can be edited.
TEST_P(FogyEgysegWindowTest, RatioEditorRefusesTheDeliveredRow)
{
    arany(QDate(2011, 9, 1), true);
    arany(QDate(2015, 1, 1), false);
    auto w = openForm(new TFrmFogyArany(nullptr, m_admin, 0, FormStyleMDIChild));
    ASSERT_TRUE(w->quMaster->isActive());
    EXPECT_FALSE(w->CanDelete());
    EXPECT_TRUE(w->quMaster->fieldByName(str("First"))->asBoolean()); // the delivered row first
    ScriptedMessageBoxes boxes;
    // The refusal comes from the dataset itself, as an exception together with one message, so it
    // also holds for code that bypasses the window's actions.
    EXPECT_ANY_THROW(w->quMaster->edit());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, str("Ez a tétel nem módosítható, vegyen fel új tételt az új gomb lenyomásával!"));
    w->dbgMaster->setFocus();
    // Moves off the delivered row to the 2015 one, where editing is allowed.
    QTest::keyClick(w->dbgMaster, Qt::Key_Down);
    // Brings the actions' state up to date with the current row. A disabled QAction ignores
    // trigger(), so the edit would otherwise depend on the state left by the first row.
    w->UpdateActions();
    w->aEditDS->trigger();
    EXPECT_TRUE(enterField(w->quMaster, str("Nagyk1st"), 2)) << str("Nagyk1st").toStdString();
    w->UpdateActions();
    w->aPostDS->trigger();
    // The edit went to the other row, so exactly one row still carries the First mark.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM EllFogyArany WHERE First = 1")).toInt(), 1);
}

// Runs the dialog without an application, from the loaded household through the summary to the
// stored calculation.
TEST_P(FogyEgysegWindowTest, DialogRecordsTheCalculationForTheCaller)
{
    arany(QDate(2011, 9, 1), true);
    const int anya = ugyfel(str("Kovács Éva"), QDate(1985, 1, 1));
    // Birth dates are counted back from today, so the children stay five and seven years old
    // whenever the test runs.
    const int fiu = ugyfel(str("Kovács Ádám"), QDate::currentDate().addYears(-5));
    const int lany = ugyfel(str("Kovács Bea"), QDate::currentDate().addYears(-7));
    haztartas({anya, fiu, lany});
    FogyEgysegParams p;
    p.UgyfelID = anya;
    p.datum = QDate::currentDate();
    p.elsoalkalom = false;
    QList<FogyValtozas> valtozasok;
    // The dialog gets a pointer to this local list, so the list is declared before the dialog and
    // outlives it.
    p.valtozasok = &valtozasok;
    TfrmFogyEgyseg dlg(nullptr, p);
    // Init loads the household's members, so it has to succeed before the model is used.
    ASSERT_TRUE(dlg.Init());
    FogyTagokModel *m = dlg.tagokModel();
    ASSERT_EQ(m->rowCount(), 3);
    // By name: Ádám, Bea, Éva; the children are minors by birth.
    EXPECT_TRUE(m->tag(0).Kiskoru);
    EXPECT_TRUE(m->tag(1).Kiskoru);
    // Writes straight into the model's rows, which is why the summary must be made after these
    // lines. One adult alone with two minors, one of them raised, gives 1 + 0.8 + 0.65 + 0.2 + 0.2
    // = 2.85.
    m->tag(2).jovedelem = Currency::fromInt(171000);
    m->tag(2).EgyedulNevel = true;
    m->tag(0).Fogyatek = true;
    dlg.Osszesites();
    EXPECT_EQ(dlg.field("ebFogyEgyseg")->text(), str("2.85"));
    EXPECT_EQ(dlg.field("ebEgyuttlakok")->text(), str("3"));
    EXPECT_EQ(dlg.Eredmeny().EgyFoJov, Currency::fromInt(60000));
    writeLFTCalc2Txt(true);
    dlg.accept();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    // No application was passed in, so KerelemID stays null and the row is found by the handle of
    // this program instance.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM EllLftParameter WHERE Handle = ? AND KerelemID IS NULL"),
                  {currentInstanceHandle()})
                  .toInt(),
              1);
    // Three entries, matching the household's three members.
    EXPECT_EQ(valtozasok.size(), 3);
    EXPECT_EQ(dlg.Megjegyzes().value(6), str("Fogyasztási egység:2.85"));
}

// Covers the print button on both pages, the printed text, and the real preview window.
TEST_P(FogyEgysegWindowTest, PrintShowsOnTheSummaryPageAndPreviewsItsFigures)
{
    arany(QDate(2011, 9, 1), true);
    const int anya = ugyfel(str("Kovács Éva"), QDate(1985, 1, 1));
    const int fiu = ugyfel(str("Kovács Ádám"), QDate::currentDate().addYears(-5));
    const int lany = ugyfel(str("Kovács Bea"), QDate::currentDate().addYears(-7));
    haztartas({anya, fiu, lany});
    // The client as the calling grant's or application's record holds it.
    Dataset hivo;
    // The caller's dataset needs only this one field for the dialog to find its client.
    hivo.addField(str("UgyfelID"), FieldKind::Integer);
    hivo.createDataSet();
    TDataModule1::InsClientDataSet(hivo, {anya});
    // Registered here but run inside ShowFogyEgysegDlg at the end of the test.
    whenModalShown<TfrmFogyEgyseg>([&](TfrmFogyEgyseg &dlg) {
        QPushButton *nyomtatas = dlg.findChild<QPushButton *>(str("btnNyomtatas"));
        ASSERT_TRUE(nyomtatas);
        EXPECT_EQ(nyomtatas->toolTip(), str("Nyomtatáskép megjelenítése"));
        EXPECT_TRUE(nyomtatas->isHidden());
        FogyTagokModel *m = dlg.tagokModel();
        m->tag(2).jovedelem = Currency::fromInt(171000);
        m->tag(2).EgyedulNevel = true;
        m->tag(0).Fogyatek = true;
        dlg.Osszesites();
        // Osszesites also switches to the summary page, and that is what brings the button out.
        EXPECT_FALSE(nyomtatas->isHidden());

        {
            QTemporaryDir dir;
            // The presenter stands in for the preview only inside this block. The click after the
            // block depends on it being gone.
            testpdf::PdfPresenter presenter(dir.path());
            nyomtatas->click();
            ASSERT_EQ(presenter.titles, QStringList{str("Egy fogyasztási egységre jutó jövedelem számítása")});
            EXPECT_EQ(presenter.prints, QList<bool>{false});
            // Turns line breaks and runs of spaces into single spaces, so the phrases below match
            // however the page is laid out. On paper the unit has a decimal comma, 2,85, while the
            // window's field shows 2.85.
            const QString text = presenter.text().simplified();
            for (const char *v : {"Név: Kovács Éva", "Nagykorúak száma: 1 fő", "Kiskorúak száma: 2 fő",
                                  "részesülők száma: 1 fő", "Gyermeküket egyedül nevelők száma: 1 fő",
                                  "Fogyasztási egység 2,85", "Háztartás összjövedelme: 171 000,00 Ft",
                                  "Együttlakók száma: 3 fő", "Egy fogyasztási egységre jutó jövedelem: 60 000,00 Ft"})
                EXPECT_TRUE(text.contains(str(v))) << v << "\n" << text.toStdString();
        }
        // Without a test presenter the real preview shows modally.
        QString elonezet;
        // The preview blocks inside click(), so its handler must be registered first. The title is
        // kept in an outer variable because the window is closed by the time it is checked.
        whenModalShown<QPrintPreviewDialog>([&](QPrintPreviewDialog &w) {
            elonezet = w.windowTitle();
            w.reject();
        });
        nyomtatas->click();
        EXPECT_EQ(elonezet, str("Egy fogyasztási egységre jutó jövedelem számítása"));

        // Back on the members page the button hides again.
        dlg.VisszaTagokhoz();
        EXPECT_TRUE(nyomtatas->isHidden());
        QTemporaryDir dir;
        testpdf::PdfPresenter presenter(dir.path());
        // Called directly because the button is hidden. On the members page the method itself must
        // produce nothing.
        dlg.Nyomtatas();
        EXPECT_TRUE(presenter.files.isEmpty());
        // Ends the modal dialog, and the caller receives IDCANCEL for it.
        dlg.reject();
    });
    int szemelyek = 0;
    double kieg = 0, osszeg = 0;
    EXPECT_EQ(ShowFogyEgysegDlg(nullptr, &hivo, 0, false, nullptr, szemelyek, true, nullptr, 0, kieg, osszeg, false,
                                QDate::currentDate(), 0),
              IDCANCEL);
}

// Opens three dialogs from one parameter record, changing only what each case needs: no household,
// a linked grant, and no ratio row.
TEST_P(FogyEgysegWindowTest, ChecksStopOkWithTheirCaptionAndALinkedGrantKeepsItDisabled)
{
    arany(QDate(2011, 9, 1), true);
    // This client is in no household, so the member list is empty and the number of residents has
    // nothing to come from.
    const int egyedul = ugyfel(str("Egyedül Elek"), QDate(1970, 1, 1));
    FogyEgysegParams p;
    p.UgyfelID = egyedul;
    p.datum = QDate::currentDate();
    TfrmFogyEgyseg ures(nullptr, p);
    ASSERT_TRUE(ures.Init());
    EXPECT_EQ(ures.tagokModel()->rowCount(), 0);
    ures.Osszesites();
    ScriptedMessageBoxes boxes;
    ures.accept();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, str("Nincs megadva az együttlakók száma!"));
    EXPECT_EQ(boxes.shown()[0].caption, str("HIBA!"));
    EXPECT_EQ(ures.result(), 0);

    // An application with a linked grant: the notice shows and OK stays disabled.
    const QVariant nap = Dialect::of(conn()).dateTimeToSql(QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
    // The rows go in by dependency: worker, calculation mode, title and payment type first, then
    // the application, and last the grant that refers to them all.
    exec(str("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Kiss Anna', 1)"));
    const int dolgozo = one(str("SELECT MAX(DolgozoID) FROM Dolgozo")).toInt();
    exec(str("INSERT INTO EllSzamolasMod (SzamolasMod) VALUES ('Havi')"));
    exec(str("INSERT INTO EllJogcim (Jogcim, EllFormaID, SzamolasModID, Folyositas) SELECT 'Próba', 2103, "
             "MAX(SzamolasModID), 'R' FROM EllSzamolasMod"));
    exec(str("INSERT INTO PugyUtalasTipus (PugyUtalasTipus) VALUES ('Posta')"));
    exec(str("INSERT INTO EllKerelem (UgyfelID, BeadasDatuma, EllFormaID, Allapot, AllapotDatum, UgyintezoID) "
             "VALUES (?, ?, 2103, 'E', ?, ?)"),
         {egyedul, nap, nap, dolgozo});
    const int kerelem = one(str("SELECT MAX(KerelemID) FROM EllKerelem")).toInt();
    // MAX without GROUP BY yields a single row, so joining the two tables still inserts one grant,
    // with the newest title and payment type.
    exec(str("INSERT INTO EllFelvetel (KerelemID, UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam, "
             "EllFormaID, JogcimID, UgyintezoID, UtalasTipusID) SELECT ?, ?, ?, ?, 'H-1', 2103, MAX(J.JogcimID), ?, "
             "MAX(U.PugyUtalasTipusID) FROM EllJogcim J, PugyUtalasTipus U"),
         {kerelem, egyedul, nap, nap, dolgozo});
    // The application's id is what leads the dialog to the linked grant.
    p.kulcs = kerelem;
    TfrmFogyEgyseg kapcsolt(nullptr, p);
    ASSERT_TRUE(kapcsolt.Init());
    EXPECT_TRUE(kapcsolt.KapcsolodoTamogatas());
    // The dialog is never shown, so isVisible() would be false either way. isHidden() reads the
    // label's own state.
    EXPECT_FALSE(kapcsolt.findChild<QLabel *>(str("lKapcsolodo"))->isHidden());
    kapcsolt.Osszesites();
    // Checked after the summary, to show that finishing the calculation does not enable OK while a
    // grant is linked.
    EXPECT_FALSE(kapcsolt.findChild<QPushButton *>(str("btnOK"))->isEnabled());
    // Back to no application, so the missing ratio row is the only difference in the last case.
    p.kulcs = 0;

    // No ratio row on the date stops the dialog with a message naming the ratio window.
    exec(str("DELETE FROM EllFogyArany"));
    p.datum = QDate::currentDate();
    TfrmFogyEgyseg nincs(nullptr, p);
    // The collector still holds the message from the first dialog, so it is emptied to make the
    // count below refer to Init alone.
    boxes.clear();
    EXPECT_FALSE(nincs.Init());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown()[0].text.contains(str("Arányszámok fogyasztási egység számításhoz")));
}

// TEST_P only registers test patterns. They run once the suite is instantiated with its
// parameters, which is done here.
KALVORA_WINDOW_TEST_SUITE(FogyEgysegWindowTest);
