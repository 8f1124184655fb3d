// The new invoice editor driven as a clerk does: the header's supplier, account, payment mode and
// dates, the item panel's preview, the totals, the buyer chosen in the legal-person picker, and
// "Lezár - F12" with the engine's prefix and copies dialogs and a stand-in report.

#include "tests/common/cim/CimTestSupport.h"

#include "common/model/base/DataModuleOn.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/codetables/PenzNem.h"
#include "common/ui/legalpersons/JogiSzemelyekOnk.h"
#include "invoicing/model/engine/SzlaDM.h"
#include "invoicing/model/engine/SzlaRoutines.h"
#include "invoicing/model/settings/SzlaBeallitasok.h"
#include "invoicing/model/settings/SzlaContext.h"
#include "invoicing/ui/dialogs/InputString.h"
#include "invoicing/ui/dialogs/PeldanyszamInput.h"
#include "invoicing/ui/catalogue/AfaKulcs.h"
#include "invoicing/ui/catalogue/MennyisegiEgyseg.h"
#include "invoicing/ui/catalogue/SzlaArucikk.h"
#include "invoicing/ui/customers/UgyfelSzamlazo.h"
#include "invoicing/ui/invoices/UjSzamla.h"
#include "invoicing/ui/prints/QRSzamla.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "tests/invoicing/prints/SzlaRiportokTestSupport.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestText.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace admintest;

namespace {

// The same value is the program type set for each test and the Tipus of the goods row in the goods
// test.
constexpr int BillaroTipus = 6;

// "invoice copies mode" per print the report was asked for.
class StandInReport {
public:
    StandInReport()
    {
        // The setter returns the handler that was there before, and the destructor puts it back.
        // The new handler refers to this object, so the object has to outlive every print. The
        // tests declare it before the editor for that reason.
        m_previous = setSzlaRiport(SzlaRiport::Szamla, [this](const SzlaNyomtatas &n) {
            calls << QStringLiteral("%1 %2 %3").arg(n.szamlaID).arg(n.copies).arg(n.mode);
        });
    }
    ~StandInReport() { setSzlaRiport(SzlaRiport::Szamla, m_previous); }
    QStringList calls;

private:
    SzlaRiportFn m_previous;
};


// The copies dialog answered: a number of copies typed, or Mégsem.
void copiesAnswer(int copies)
{
    // A modal dialog blocks the code that opens it, so the answer is prepared before the closing
    // is started. Zero or less stands for Mégsem.
    whenModalShown<TfrmPeldanyszamInput>([copies](TfrmPeldanyszamInput &d) {
        if (copies <= 0) {
            d.btnCancel->click();
            return;
        }
        tick(d.rbNyomtatas, true);
        retype(d.edPeldanyszam, QString::number(copies));
        d.btnOK->click();
    });
}

// The prefix dialog answered with a prefix, or Mégsem.
void prefixAnswer(const QString &prefix)
{
    // Needed in tests where the supplier has no numbering row, as the engine then asks for a
    // prefix. An empty prefix stands for Mégsem.
    whenModalShown<TfrmInputString>([prefix](TfrmInputString &d) {
        if (prefix.isEmpty()) {
            d.btnCancel->click();
            return;
        }
        retype(d.edText, prefix);
        d.btnOK->click();
    });
}

} // namespace

class UjSzamlaAblakTest : public cimtest::CimTest {
protected:
    void SetUp() override
    {
        CimTest::SetUp();
        // If the base set-up skipped or failed there is no usable connection, and the inserts
        // below must not run.
        if (IsSkipped() || HasFatalFailure())
            return;
        registerSzlaRoutines();
        // The program identity is shared by the whole process, so the type is kept here and put
        // back in TearDown for the tests that follow.
        m_savedType = programIdentity().ProgramType;
        programIdentity().ProgramType = BillaroTipus;
        // A fixed today makes the dates proposed by the editor predictable. The tests count their
        // due dates from 7 April 2026.
        SzlaContext::SetToday(QDate(2026, 4, 7));
        SettingsKey r = SettingsKey::program(programRegistryKeyName());
        r.writeDate(ProgramSettingsSection, SzlaBeallitasok::KeltDatuma, QDate(2026, 4, 7));
        r.writeDate(ProgramSettingsSection, SzlaBeallitasok::TeljesitesDatuma, QDate(2026, 4, 7));
        // The two rounding steps differ on purpose, 5 in general and 10 for cash, so a test can
        // see which one was taken.
        r.writeFloat(ProgramSettingsSection, SzlaBeallitasok::KerekitesMerteke, 5);
        r.writeFloat(ProgramSettingsSection, SzlaBeallitasok::KerekitesMertekeKP, 10);

        // The supplier and the legal person share this settlement and street and differ in the
        // house number, 5 and 9.
        const int pecs = addTelepules(str("Pécs"), str("7621"), QVariant());
        const int utca = addUtca(str("Király"), addJelleg(str("utca")), str("utca"));
        // The supplier brings the defaults the header is checked against: 15 days to pay and
        // payment mode 2, which the editor shows as "Átutalás".
        exec(str("INSERT INTO SzlaSzallito (SzallitoID, SzallitoNev, SzallitoTelepulesID, SzallitoUtcaID, "
                 "SzallitoHazszam, SzallitoAdoszam, SzallitoSzamlaszam, SzallitoBank, FizetesiHatarido, "
                 "FizetesiModID, Peldanyszam) VALUES (3, 'Városgondnokság', ?, ?, '5', '12345678-1-02', "
                 "'11773016-11111111', 'OTP', 15, 2, 2)"),
             {pecs, utca});
        exec(str("INSERT INTO JogiSzemely (JogiSzemelyID, Nev, Adoszam) VALUES (9, 'Kilences Kft.', '87654321-2-02')"));
        exec(str("INSERT INTO JSzTelephely (JogiSzemelyID, TelephelyNev, TelepulesID, UtcaID, Hazszam, Elsodleges) "
                 "VALUES (9, 'Székhely', ?, ?, '9', 1)"),
             {pecs, utca});
        // The id is kept because the items choose their VAT rate by key and not by its text.
        m_afa = insert(str("AfaKulcs"), {str("Megnevezes"), str("Kulcs"), str("Aktiv")},
                       {str("Általános"), Dialect::of(conn()).currencyToSql(Currency::fromInt(27)), 1},
                       str("AfaKulcsID"));
        exec(str("INSERT INTO MennyisegiEgyseg (MEgyseg, MEgysegNev, Aktiv) VALUES ('db', 'darab', 1)"));
    }
    void TearDown() override
    {
        programIdentity().ProgramType = m_savedType;
        // The null date takes back the fixed today, which is shared state like the program type.
        SzlaContext::SetToday(QDate());
        CimTest::TearDown();
    }

    FormPtr<TfrmUjSzamla> open() { return openForm(CreateForm<TfrmUjSzamla>(nullptr, m_admin, 0, FormStyleMDIChild)); }
    int count(const QString &sql) { return one(sql).toInt(); }
    QVariant one(const QString &sql)
    {
        // Without a row the result is an invalid variant, which reads as 0 or an empty text. A
        // query that fails to run fails the test as well.
        QSqlQuery q(conn());
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        return q.next() ? q.value(0) : QVariant();
    }
    void numbering()
    {
        // Not part of the set-up, because one test needs a supplier without a numbering row. The
        // first invoice closed with this row becomes VG-0001/2026.
        exec(str("INSERT INTO SzlaSzallitoSzamlaszam (SzallitoID, Ev, KovetkezoSzamlaSzam, Elotag) "
                 "VALUES (3, 2026, 1, 'VG')"));
    }

    // The legal person 9 chosen through the buyer menu's second entry.
    void chooseBuyer(TfrmUjSzamla *w)
    {
        // The picker is modal, so its answer is prepared before the menu entry is triggered.
        whenModalShown<TfrmJogiSzemelyekOnk>([](TfrmJogiSzemelyekOnk &d) {
            ASSERT_TRUE(chooseRowByKeys(d.dbgMaster, d.quMaster, str("JogiSzemelyID"), 9));
            d.UpdateActions();
            d.btnOK->click();
        });
        w->aJogiSzemely->trigger();
        ASSERT_EQ(w->edVevoNev->text(), str("Kilences Kft."));
    }

    // "Új" of the item list.
    static void newItem(TfrmUjSzamla *w)
    {
        // The enabled state of the actions is brought up to date first, so the check sees the
        // present state of the list.
        w->UpdateActions();
        ASSERT_TRUE(w->aInsertDS->isEnabled());
        w->aInsertDS->trigger();
    }

    // A new item typed into the panel and saved.
    void addItem(TfrmUjSzamla *w, const QString &nev, const QString &mennyiseg, const QString &ar,
                 const QString &kedvezmeny, bool post = true)
    {
        newItem(w);
        ASSERT_TRUE(w->quMaster->isEditing());
        retype(w->edAruCikkNev, nev);
        retype(w->edMennyiseg, mennyiseg);
        retype(w->edEgysegAr, ar);
        // An empty discount leaves the field as the new item proposes it, which is different from
        // typing a 0.
        if (!kedvezmeny.isEmpty())
            retype(w->edKedvezmeny, kedvezmeny);
        ASSERT_TRUE(chooseByKeys(w->cbMEgyseg, str("db")));
        ASSERT_TRUE(chooseKeyByKeys(w->lucbAfa, m_afa));
        // With post false the item stays in editing, so a test can read the preview or try a save
        // that is refused.
        if (post) {
            w->UpdateActions();
            w->aPostDS->trigger();
            // A refused save leaves the item in editing, so this is how the helper knows that the
            // item was accepted.
            ASSERT_FALSE(w->quMaster->isEditing());
        }
    }

    // "Lezár - F12" clicked, or its key pressed; the boxes answered in turn.
    QStringList close(TfrmUjSzamla *w, QList<int> answers, bool key = false)
    {
        // The answers serve the message boxes only. The prefix and copies dialogs are answered by
        // the helpers above, which have to be called before this one.
        ScriptedMessageBoxes boxes(answers);
        w->UpdateActions();
        EXPECT_TRUE(w->btnLezar->isEnabled());
        // F12 is sent from an ordinary text field, so the key has to work wherever the focus is in
        // the window.
        if (key)
            press(w, w->edMegrendeles, Qt::Key_F12);
        else
            QTest::mouseClick(w->btnLezar, Qt::LeftButton);
        // The texts come back in the order shown, so a test can check which questions appeared and
        // how many.
        return texts(boxes);
    }

    int m_savedType = 0;
    int m_afa = 0;
};

TEST_P(UjSzamlaAblakTest, TheHeaderFollowsTheSupplierThePaymentModeAndTheDates)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), str("Új számla készítése"));
    EXPECT_EQ(w->cbSzallito->currentText(), str("Városgondnokság"));
    EXPECT_EQ(w->cbSzamlaszam->currentText(), str("11773016-11111111"));
    EXPECT_EQ(w->lbSzallitoCim->text(), str("7621 Pécs, Király utca 5"));
    EXPECT_EQ(w->cbFizetesiMod->currentText(), str("Átutalás"));
    // The days field is three characters wide and pads with blanks: "15 " for 15, "0  " for 0 and
    // three blanks when it is empty.
    EXPECT_EQ(w->edNapok->text(), str("15 "));
    EXPECT_EQ(w->deKelte->date(), QDate(2026, 4, 7));
    EXPECT_EQ(w->deHatarido->date(), QDate(2026, 4, 22));
    EXPECT_EQ(w->lbBrutto->text(), str("0 HUF"));

    // A due date before the invoice date: the days read 0.
    ASSERT_TRUE(typeDay(w->deHatarido, QDate(2026, 4, 5)));
    // 5 April minus 7 April would be -2 days; the field stops at 0.
    EXPECT_EQ(w->edNapok->text(), str("0  "));
    // Days typed move the due date.
    retype(w->edNapok, str("8"));
    // The days count from the invoice date, 7 + 8 = 15 April, and not from the due date typed
    // before.
    EXPECT_EQ(w->deHatarido->date(), QDate(2026, 4, 15));

    // Cash: the invoice date follows the performance date and is locked, the days hidden, the
    // cash rounding step taken.
    ASSERT_TRUE(chooseByKeys(w->cbFizetesiMod, str("Készpénz")));
    EXPECT_FALSE(w->edNapok->isVisible());
    EXPECT_FALSE(w->deKelte->isEnabled());
    // The 10 is the cash step stored in the set-up. The return to transfer below must bring back
    // the 5.
    EXPECT_EQ(w->edKerekites->text(), str("10"));
    ASSERT_TRUE(typeDay(w->deTeljesites, QDate(2026, 4, 9)));
    EXPECT_EQ(w->deKelte->date(), QDate(2026, 4, 9));
    // Cash has no days to pay, so the due date moves along with the performance date as the
    // invoice date does.
    EXPECT_EQ(w->deHatarido->date(), QDate(2026, 4, 9));
    // Choosing cash also marks the invoice as paid in the header, before anything is saved.
    EXPECT_TRUE(w->Fej().Fizetve);

    // Back to transfer: the supplier's days again.
    ASSERT_TRUE(chooseByKeys(w->cbFizetesiMod, str("Átutalás")));
    EXPECT_TRUE(w->edNapok->isVisible());
    // The 15 is the supplier's value. The 8 typed earlier is not remembered across the change of
    // payment mode.
    EXPECT_EQ(w->edNapok->text(), str("15 "));
    EXPECT_EQ(w->edKerekites->text(), str("5"));
}

TEST_P(UjSzamlaAblakTest, TheItemPanelPreviewsTheDiscountedAmountsAndTheTotalRounds)
{
    auto w = open();
    addItem(w.get(), str("Bérleti díj"), str("4"), str("2500"), str("250"), false);
    // (2500 - 250) × 4 = 9000 net, 27 % of it is 2430, gross 11,430. The item is not saved yet, so
    // these figures come from what is typed in the panel.
    EXPECT_EQ(w->edNettoE->text(), str("9 000,00"));
    EXPECT_EQ(w->edAfaE->text(), str("2 430,00"));
    EXPECT_EQ(w->edBruttoE->text(), str("11 430,00"));
    w->UpdateActions();
    w->aPostDS->trigger();
    ASSERT_FALSE(w->quMaster->isEditing());
    // The grid keeps the undiscounted figures; the totals the discounted ones.
    EXPECT_EQ(w->quMaster->fieldByName(str("Netto"))->asCurrency(), Currency::fromInt(10000));
    EXPECT_EQ(w->quMaster->fieldByName(str("AfaSzoveg"))->asString(), str("27"));
    EXPECT_EQ(w->lbNetto->text(), str("Nettó: 9 000,00 HUF"));
    // 11,430 is already a multiple of the rounding step 5, so the rounded total equals the gross
    // amount of the item.
    EXPECT_EQ(w->lbBrutto->text(), str("11 430 HUF"));

    // A quantity of 0 and an item without a unit are refused.
    {
        ScriptedMessageBoxes boxes;
        newItem(w.get());
        // A new item proposes the unit and VAT rate used last; its preview is its own.
        EXPECT_EQ(w->edNettoE->text(), str("0,00"));
        EXPECT_EQ(w->cbMEgyseg->currentText(), str("db"));
        EXPECT_EQ(w->quMaster->fieldByName(str("AfaID"))->asInteger(), m_afa);
        retype(w->edAruCikkNev, str("Hiba"));
        retype(w->edMennyiseg, str("0"));
        retype(w->edEgysegAr, str("10"));
        // Everything but the quantity is filled in, so the message can only be about the quantity.
        ASSERT_TRUE(chooseKeyByKeys(w->lucbAfa, m_afa));
        w->UpdateActions();
        w->aPostDS->trigger();
        EXPECT_EQ(texts(boxes), QStringList{str("A mennyiség nem lehet nulla!")});
        EXPECT_TRUE(w->quMaster->isEditing());
        w->UpdateActions();
        // The refused item is still in editing and has to be cancelled before another one can be
        // started.
        w->aCancelDS->trigger();
    }
    // The cancelled item left no row behind; only the first item is in the list.
    EXPECT_EQ(w->quMaster->recordCount(), 1);

    // The unit chooser: its unit goes into the item and the unit list is read again.
    exec(str("INSERT INTO MennyisegiEgyseg (MEgyseg, MEgysegNev, Aktiv) VALUES ('kg', 'kilogramm', 1)"));
    // This unit was added while the editor was open, so the editor can show it only if it reads
    // its unit list again after the chooser.
    const QVariant kg = one(str("SELECT MEgysegID FROM MennyisegiEgyseg WHERE MEgyseg = 'kg'"));
    newItem(w.get());
    whenModalShown<TfrmMennyisegiEgyseg>([kg](TfrmMennyisegiEgyseg &c) {
        ASSERT_TRUE(chooseRowByKeys(c.dbgMaster, c.quMaster, str("MEgysegID"), kg));
        c.UpdateActions();
        c.btnOK->click();
    });
    w->UpdateActions();
    QTest::mouseClick(w->btnMEgyseg, Qt::LeftButton);
    EXPECT_EQ(w->cbMEgyseg->currentText(), str("kg"));
    EXPECT_EQ(w->quMaster->fieldByName(str("MEgyseg"))->asString(), str("kg"));
}

TEST_P(UjSzamlaAblakTest, ClosingIssuesTheInvoiceAsPreviewedPrintsItAndStartsTheNext)
{
    numbering();
    ProgramSzlaRiportok reports;
    QTemporaryDir pdfs;
    // Prints are caught as PDF files in the temporary folder, so their number, titles and text can
    // be checked without a printer.
    testpdf::PdfPresenter printed(pdfs.path());
    auto w = open();
    chooseBuyer(w.get());
    addItem(w.get(), str("Bérleti díj"), str("4"), str("2500"), str("250"));
    addItem(w.get(), str("Takarítás"), str("2"), str("1000"), str("100"));
    copiesAnswer(2);
    // Yes to the question about further invoices keeps the window open, which the checks of the
    // fresh header at the end depend on.
    const QStringList shown = close(w.get(), {IDYES});
    EXPECT_EQ(shown, QStringList{str("A számla elkészült!\rKíván még további számlá(ka)t készíteni?")});

    // The queries below read the issued header without a condition, so there has to be exactly
    // one.
    ASSERT_EQ(count(str("SELECT COUNT(*) FROM SzlaKimentSzamlaFej")), 1);
    const int id = one(str("SELECT SzamlaID FROM SzlaKimentSzamlaFej")).toInt();
    EXPECT_EQ(one(str("SELECT Szamlaszam FROM SzlaKimentSzamlaFej")).toString(), str("VG-0001/2026"));
    EXPECT_EQ(one(str("SELECT VevoNev FROM SzlaKimentSzamlaFej")).toString(), str("Kilences Kft."));
    EXPECT_EQ(one(str("SELECT JogiszemelyID FROM SzlaKimentSzamlaFej")).toInt(), 9);
    // The account is stored as digits only, although the header shows it with a hyphen.
    EXPECT_EQ(one(str("SELECT SzallitoSzamlaszam FROM SzlaKimentSzamlaFej")).toString(), str("1177301611111111"));
    EXPECT_EQ(one(str("SELECT SzallitoBank FROM SzlaKimentSzamlaFej")).toString(), str("OTP"));
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaKimentSzamlaTetel")), 2);
    const Dialect &d = Dialect::of(conn());
    // (2500 - 250) × 4 = 9000 and (1000 - 100) × 2 = 1800 give 10,800 net. With 2,916 VAT the
    // gross sum is 13,716.
    EXPECT_EQ(d.currencyFromSql(one(str("SELECT SUM(Netto) FROM SzlaKimentSzamlaTetel"))), Currency::fromInt(10800));
    EXPECT_EQ(d.currencyFromSql(one(str("SELECT SUM(Brutto) FROM SzlaKimentSzamlaTetel"))), Currency::fromInt(13716));
    // The invoice printed twice, each run counted.
    EXPECT_EQ(printed.prints, (QList<bool>{true, true}));
    // Two copies are two separate runs, each titled as one copy.
    EXPECT_EQ(printed.titles, QStringList(2, str("SZÁMLA: VG-0001/2026, Kilences Kft. 1 pld.")));
    const QString text = printed.text();
    EXPECT_TRUE(text.contains(str("Kilences Kft."))) << text.toStdString();
    EXPECT_EQ(text.count(str("ENGEDMÉNY:")), 2);
    EXPECT_TRUE(text.contains(str("2 tétel")));
    // The printed total is rounded to the step of 5, from 13,716 to 13,715, while the stored items
    // keep their exact sum.
    EXPECT_TRUE(text.contains(str("13 715,00 HUF")));
    EXPECT_EQ(count(str("SELECT Nyomtatva FROM SzlaKimentSzamlaFej WHERE SzamlaID = %1").arg(id)), 2);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaSzamlaFej")), 0);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaSzamlaTetel")), 0);
    // The editor collects its items in a table of its own, which has to be empty as well, or the
    // next invoice would start with the old items.
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM %1").arg(w->TetelTablaNev())), 0);
    // A fresh header of the same supplier for the next invoice.
    EXPECT_EQ(w->quMaster->recordCount(), 0);
    EXPECT_TRUE(w->edVevoNev->text().isEmpty());
    EXPECT_EQ(w->cbSzallito->currentText(), str("Városgondnokság"));
    EXPECT_EQ(w->lbBrutto->text(), str("0 HUF"));
}

TEST_P(UjSzamlaAblakTest, AFailedFinishLeavesNothingAndTheNextClosingIssuesTheItemsOnce)
{
    // No numbering row is added in this test, so the engine has to ask for a prefix. Cancelling
    // that dialog is what makes the finish fail.
    StandInReport report;
    auto w = open();
    chooseBuyer(w.get());
    addItem(w.get(), str("Bérleti díj"), str("4"), str("2500"), str("250"));
    addItem(w.get(), str("Takarítás"), str("2"), str("1000"), str("100"));
    prefixAnswer(QString());
    copiesAnswer(1);
    // Two messages come one after the other, first that no serial could be made and then that the
    // invoice failed. No answer is prepared for them, as neither is a question.
    EXPECT_EQ(close(w.get(), {}),
              (QStringList{str("A számla sorszámot nem sikerült előállítani."),
                           str("A számla készítése során hiba lépett fel!")}));
    // The failed closing must take back its working header and items too. If they stayed, the
    // second closing could issue the items twice.
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaSzamlaFej")), 0);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaSzamlaTetel")), 0);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaKimentSzamlaFej")), 0);
    EXPECT_TRUE(report.calls.isEmpty());
    // The header and the items stay for a second closing.
    EXPECT_EQ(w->edVevoNev->text(), str("Kilences Kft."));
    EXPECT_EQ(w->quMaster->recordCount(), 2);

    prefixAnswer(str("VG"));
    copiesAnswer(1);
    // The prefix typed this time lets the finish succeed, so the only box left is the question
    // about further invoices.
    EXPECT_EQ(close(w.get(), {IDNO}).size(), 1);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaKimentSzamlaFej")), 1);
    // Two items and not four: the failed attempt added nothing to the issued invoice.
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaKimentSzamlaTetel")), 2);
    EXPECT_EQ(report.calls.size(), 1);
    // No more invoices: the window closes.
    ASSERT_EVENTUALLY_TRUE(!w->isVisible());
}

TEST_P(UjSzamlaAblakTest, AnInvoiceDateBeforeTheSuppliersLatestIsCorrectedBeforeClosing)
{
    numbering();
    // An issued invoice of 10 April is put straight into the table. It is later than today's 7
    // April, so the proposed invoice date is too early.
    exec(str("INSERT INTO SzlaKimentSzamlaFej (SzamlaID, SzallitoID, SzamlaKelte, TeljesitesIdeje, FizetesiHatarido, "
             "KerekitesMerteke) VALUES (900, 3, ?, ?, ?, ?)"),
         {Dialect::of(conn()).dateToSql(QDate(2026, 4, 10)), Dialect::of(conn()).dateToSql(QDate(2026, 4, 10)),
          Dialect::of(conn()).dateToSql(QDate(2026, 4, 10)), Dialect::of(conn()).currencyToSql(Currency::fromInt(5))});
    auto w = open();
    chooseBuyer(w.get());
    addItem(w.get(), str("Bérleti díj"), str("1"), str("100"), QString());
    // The closing stops after this message. The clerk is meant to check the new date and close
    // again, so nothing is issued yet.
    EXPECT_EQ(close(w.get(), {}),
              QStringList{str("A számla kelte nem lehet régebbi, mint a szállítótól utoljára kiadott számla kelte! "
                              "(2026.04.10) \r\nA dátum javítva lesz, ellenőrizze.")});
    EXPECT_EQ(w->deKelte->date(), QDate(2026, 4, 10));
    // This one row is the invoice inserted above.
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaKimentSzamlaFej")), 1);

    // Delete empties the days; typed days move the due date from the corrected date.
    w->edNapok->setFocus();
    QTest::keyClick(w->edNapok, Qt::Key_Delete);
    // An emptied field keeps its width of three blanks, which is different from a typed 0.
    EXPECT_EQ(w->edNapok->text(), str("   "));
    retype(w->edNapok, str("5"));
    // Counted from the corrected date: 10 + 5 = 15 April. From the old date it would have been 12
    // April.
    EXPECT_EQ(w->deHatarido->date(), QDate(2026, 4, 15));
}

TEST_P(UjSzamlaAblakTest, TheQuestionsOfTheSaveKeepTheHeaderWhenAnsweredNo)
{
    numbering();
    auto w = open();
    chooseBuyer(w.get());
    addItem(w.get(), str("Bérleti díj"), str("1"), str("100"), QString());
    // A due date two days before the invoice date brings up the first question.
    ASSERT_TRUE(typeDay(w->deHatarido, QDate(2026, 4, 5)));
    // This closing uses the F12 key and the next one the button, so both ways lead through the
    // same questions.
    EXPECT_EQ(close(w.get(), {IDNO}, true),
              QStringList{str("A fizetési határidő korábbi, mint a számla kelte!\rBiztosan rögzíteni akkarja aszámlát "
                              "ezzel az adatokkal?")});
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaKimentSzamlaFej")), 0);
    // Eight days put the due date on 15 April again. Without this the question about the due date
    // would come back ahead of the one about the remark.
    retype(w->edNapok, str("8"));

    w->edMegjegyzes->setFocus();
    // Three lines, one more than the printed invoice shows, bring up the second question.
    typeText(w->edMegjegyzes, str("egy\nkettő\nhárom"));
    EXPECT_EQ(close(w.get(), {IDNO}),
              QStringList{str("A kinyomtatott számlán csak a megjegyzés első két sora fog látszani. Folytatja a "
                              "lezárást?")});
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaKimentSzamlaFej")), 0);
    EXPECT_EQ(w->quMaster->recordCount(), 1);
}

TEST_P(UjSzamlaAblakTest, CashIsSettledOnThePerformanceDateAndCancelledCopiesPrintNothing)
{
    numbering();
    StandInReport report;
    auto w = open();
    chooseBuyer(w.get());
    // The performance date is changed before cash is chosen, so the choice itself has to carry 9
    // April over to the invoice date.
    ASSERT_TRUE(typeDay(w->deTeljesites, QDate(2026, 4, 9)));
    ASSERT_TRUE(chooseByKeys(w->cbFizetesiMod, str("Készpénz")));
    addItem(w.get(), str("Bérleti díj"), str("1"), str("100"), QString());
    // Mégsem in the copies dialog gives up only the printing. The invoice is issued all the same,
    // as the checks below show.
    copiesAnswer(0);
    EXPECT_EQ(close(w.get(), {IDYES}).size(), 1);
    const Dialect &d = Dialect::of(conn());
    EXPECT_EQ(count(str("SELECT Fizetve FROM SzlaKimentSzamlaFej")), 1);
    // A cash invoice counts as paid on its performance date, so the payment date is 9 April and
    // not today's 7 April.
    EXPECT_EQ(d.dateFromSql(one(str("SELECT DatumFizetve FROM SzlaKimentSzamlaFej"))), QDate(2026, 4, 9));
    EXPECT_EQ(d.dateFromSql(one(str("SELECT SzamlaKelte FROM SzlaKimentSzamlaFej"))), QDate(2026, 4, 9));
    EXPECT_EQ(d.currencyFromSql(one(str("SELECT KerekitesMerteke FROM SzlaKimentSzamlaFej"))), Currency::fromInt(10));
    EXPECT_TRUE(report.calls.isEmpty());

    // A zero total prints when the copies ask for it, SzlaPrint0FT left at 0.
    SetFloatDBParamOn(conn(), str("SzlaPrint0FT"), 0);
    // The Yes answer above left the window open with a fresh header, so the buyer has to be chosen
    // again.
    chooseBuyer(w.get());
    addItem(w.get(), str("Ingyenes"), str("1"), str("0"), QString());
    copiesAnswer(1);
    EXPECT_EQ(close(w.get(), {IDYES}).size(), 1);
    EXPECT_EQ(report.calls.size(), 1);
    // With 1 as the fallback value, a missing parameter could not be mistaken for the stored 0.
    EXPECT_EQ(GetFloatDBParamOn(conn(), str("SzlaPrint0FT"), 1), 0);
}

TEST_P(UjSzamlaAblakTest, AdvanceInvoicingAndLeavingWithItemsAsk)
{
    auto w = open();
    {
        ScriptedMessageBoxes boxes;
        newItem(w.get());
        w->btnEloleg->click();
        // The advance takes its text from the name of the item, so without a name it is refused
        // and the item stays as it is.
        EXPECT_EQ(texts(boxes), QStringList{str("Adja meg előbb az árucikk/szolgáltatás nevét")});
    }
    retype(w->edAruCikkNev, str("Tetőfelújítás"));
    // The typed name moves into the remark and the item itself is renamed to "Előleg". The button
    // is then disabled, so the move happens once.
    w->btnEloleg->click();
    EXPECT_EQ(w->edAruCikkNev->text(), str("Előleg"));
    EXPECT_EQ(w->edMegjegyzes->toPlainText(), str("Termék/szolgáltatás megnevezése: \nTetőfelújítás\n"));
    EXPECT_FALSE(w->btnEloleg->isEnabled());
    ASSERT_TRUE(chooseByKeys(w->cbMEgyseg, str("db")));
    ASSERT_TRUE(chooseKeyByKeys(w->lucbAfa, m_afa));
    // No quantity is typed here. As a quantity of 0 would be refused, the save below shows that
    // the item already has one.
    retype(w->edEgysegAr, str("1000"));
    w->UpdateActions();
    w->aPostDS->trigger();
    ASSERT_FALSE(w->quMaster->isEditing());

    {
        // The block ends the first set of scripted answers before the second set is created below.
        ScriptedMessageBoxes boxes({IDNO});
        w->Close();
        // Closing is finished by events still waiting in the queue, so they are run before the
        // outcome is checked.
        QApplication::processEvents();
        EXPECT_EQ(texts(boxes), QStringList{str("Biztosan kilép a számla lezárása nélkül?")});
        EXPECT_TRUE(w->isVisible());
    }
    // The supplier's payment mode and days go back to it when the window closes.
    ASSERT_TRUE(chooseByKeys(w->cbFizetesiMod, str("Készpénz")));
    ScriptedMessageBoxes boxes({IDYES});
    w->Close();
    QApplication::processEvents();
    // The query returns the payment mode itself and not a number of rows: it was 2 and is now 1,
    // cash. The supplier's days fall from 15 to 0. Both are written although no invoice was
    // issued.
    EXPECT_EQ(count(str("SELECT FizetesiModID FROM SzlaSzallito WHERE SzallitoID = 3")), 1);
    EXPECT_EQ(count(str("SELECT FizetesiHatarido FROM SzlaSzallito WHERE SzallitoID = 3")), 0);
}

TEST_P(UjSzamlaAblakTest, TwoEditorsKeepTheirOwnItems)
{
    numbering();
    auto egyik = open();
    auto masik = open();
    // Different table names are what keeps the items of two open editors apart.
    EXPECT_NE(egyik->TetelTablaNev(), masik->TetelTablaNev());
    chooseBuyer(egyik.get());
    addItem(egyik.get(), str("Bérleti díj"), str("1"), str("100"), QString());
    addItem(masik.get(), str("Takarítás"), str("1"), str("200"), QString());
    addItem(masik.get(), str("Szállítás"), str("1"), str("300"), QString());
    copiesAnswer(1);
    EXPECT_EQ(close(egyik.get(), {IDYES}).size(), 1);
    // Only the one item of the first editor is issued. The two items of the second stay in its own
    // table and in its list.
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaKimentSzamlaTetel")), 1);
    EXPECT_EQ(masik->quMaster->recordCount(), 2);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM %1").arg(masik->TetelTablaNev())), 2);
}

// With "SZJ szám kötelező" an item needs its code; the VAT chooser sets the rate and its percentage.
TEST_P(UjSzamlaAblakTest, TheCodeSettingAndTheVatChooserRuleTheItem)
{
    // The setting is stored before the editor is opened, so the window has it from the start.
    SettingsKey::program(programRegistryKeyName())
        .writeBool(ProgramSettingsSection, SzlaBeallitasok::SzjKotelezo, true);
    const int ot = insert(str("AfaKulcs"), {str("Megnevezes"), str("Kulcs"), str("Aktiv")},
                          {str("Kedvezményes"), Dialect::of(conn()).currencyToSql(Currency::fromInt(5)), 1},
                          str("AfaKulcsID"));
    auto w = open();
    // The item is complete except for its code and is left in editing, so the save below can be
    // refused for the code alone.
    addItem(w.get(), str("Könyv"), str("2"), str("1000"), QString(), false);
    {
        ScriptedMessageBoxes boxes;
        w->UpdateActions();
        w->aPostDS->trigger();
        EXPECT_EQ(texts(boxes), QStringList{str("A(z) \"VTSZ / SZJ / TESZOR\" mező kitöltése kötelező!")});
        EXPECT_TRUE(w->quMaster->isEditing());
    }
    retype(w->edSZJ, str("4901"));
    whenModalShown<TfrmAfaKulcs>([ot](TfrmAfaKulcs &c) {
        ASSERT_TRUE(chooseRowByKeys(c.dbgMaster, c.quMaster, str("AfaKulcsID"), ot));
        c.UpdateActions();
        c.btnOK->click();
    });
    w->UpdateActions();
    QTest::mouseClick(w->btnAfa, Qt::LeftButton);
    EXPECT_EQ(w->quMaster->fieldByName(str("AfaID"))->asInteger(), ot);
    // The chooser has to set the percentage along with the id, because the amounts are computed
    // from the percentage.
    EXPECT_EQ(w->quMaster->fieldByName(str("AfaTartalom"))->asCurrency(), Currency::fromInt(5));
    // 2 × 1000 = 2000 net plus 5 % is 2100. With the earlier 27 % it would still read 2540.
    EXPECT_EQ(w->edBruttoE->text(), str("2 100,00"));
    w->UpdateActions();
    w->aPostDS->trigger();
    EXPECT_FALSE(w->quMaster->isEditing());
    EXPECT_EQ(w->lbBrutto->text(), str("2 100 HUF"));
}

// A natural person from the customer chooser replaces the legal person as the buyer.
TEST_P(UjSzamlaAblakTest, ANaturalPersonBuyerComesFromTheCustomerChooser)
{
    numbering();
    exec(str("INSERT INTO SzeUgyfel (UgyfelID, UgyfelNev, vez_nev, uto_nev, adoszam, szamlaszam) "
             "VALUES (12, 'Kiss Anna', 'Kiss', 'Anna', '8123456789', '10400000-55555555')"));
    // The address type with the lowest id is taken and the settlement is found by its name, so the
    // test does not depend on fixed ids.
    exec(str("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID, Hazszam) "
             "SELECT 12, MIN(C.ID), 1, T.TelepulesID, '3' FROM CimTipus C, CimTelepules T "
             "WHERE T.TelepulesNev = 'Pécs' GROUP BY T.TelepulesID"));
    auto w = open();
    // The legal person is chosen first so that the change to a natural person has something to
    // replace.
    chooseBuyer(w.get());
    whenModalShown<TfrmUgyfelSzamlazo>([](TfrmUgyfelSzamlazo &c) {
        ASSERT_TRUE(chooseRowByKeys(c.dbgMaster, c.quMaster, str("UgyfelID"), 12));
        c.UpdateActions();
        c.btnOK->click();
    });
    w->aTermeszetesSzemely->trigger();
    EXPECT_EQ(w->edVevoNev->text(), str("Kiss Anna"));
    addItem(w.get(), str("Bérleti díj"), str("1"), str("100"), QString());
    copiesAnswer(1);
    EXPECT_EQ(close(w.get(), {IDYES}).size(), 1);
    EXPECT_EQ(one(str("SELECT UgyfelID FROM SzlaKimentSzamlaFej")).toInt(), 12);
    // The id of the earlier legal person has to be cleared, otherwise the issued invoice would
    // point to two buyers.
    EXPECT_TRUE(one(str("SELECT JogiszemelyID FROM SzlaKimentSzamlaFej")).isNull());
    EXPECT_EQ(one(str("SELECT VevoAdoszam FROM SzlaKimentSzamlaFej")).toString(), str("8123456789"));
    // The postcode comes from the settlement of the customer's address, as the address row itself
    // has none.
    EXPECT_EQ(one(str("SELECT VevoIrsz FROM SzlaKimentSzamlaFej")).toString(), str("7621"));
}

// The goods chooser fills the item; goods priced in another currency than the invoice's are
// taken with a warning. A second editor's chooser outlives the first editor.
TEST_P(UjSzamlaAblakTest, GoodsFillTheItemAndAnotherCurrencyIsWarnedOf)
{
    const Dialect &d = Dialect::of(conn());
    const int eur = insert(str("Penznem"), {str("PenzNemNev"), str("RovidNev"), str("Aktiv")},
                           {str("Euró"), str("EUR"), 1}, str("PenzNemID"));
    const QVariant megyseg = one(str("SELECT MEgysegID FROM MennyisegiEgyseg WHERE MEgyseg = 'db'"));
    // The goods cost 500 in EUR while the invoice is still in HUF, which causes the warning. The
    // VAT rate and the unit are given by id, and the editor has to turn them into a percentage and
    // a text.
    const int viz = insert(
        str("SzlaArucikk"),
        {str("AruCikkNev"), str("SZJ"), str("AfaID"), str("Egysegar"), str("MEgysegID"), str("PenzNemID"), str("Aktiv"),
         str("Tipus")},
        {str("Ivóvíz"), str("3600"), m_afa, d.currencyToSql(Currency::fromInt(500)), megyseg, eur, 1, BillaroTipus},
        str("AruCikkID"));
    auto elso = open();
    auto w = open();
    elso->Close();
    // The closed editor is deleted at once and not at some later event, so it is really gone when
    // the second one opens its chooser.
    flushDeletes();
    newItem(w.get());
    whenModalShown<TfrmSzlaArucikk>([viz](TfrmSzlaArucikk &c) {
        ASSERT_TRUE(chooseRowByKeys(c.dbgMaster, c.quMaster, str("AruCikkID"), viz));
        c.UpdateActions();
        c.btnOK->click();
    });
    {
        ScriptedMessageBoxes boxes;
        w->UpdateActions();
        QTest::mouseClick(w->btnAruCikk, Qt::LeftButton);
        // The box is only a warning: the goods are taken into the item, as the fields below show.
        EXPECT_EQ(texts(boxes),
                  QStringList{str("A kiválasztott árucikk\\szolgáltatás egységára az előz(ek)től eltérő pénznemben van "
                                  "megadva! A számla kinyomtatása előtt végezze el a szükséges módosításokat!")});
    }
    EXPECT_EQ(w->edAruCikkNev->text(), str("Ivóvíz"));
    EXPECT_EQ(w->edSZJ->text(), str("3600"));
    EXPECT_EQ(w->cbMEgyseg->currentText(), str("db"));
    EXPECT_EQ(w->quMaster->fieldByName(str("AfaTartalom"))->asCurrency(), Currency::fromInt(27));
    EXPECT_EQ(w->quMaster->fieldByName(str("Penznem"))->asString(), str("EUR"));
    // One unit at 500 plus 27 % gives 635. The price is taken as it stands and is not converted
    // between the currencies.
    EXPECT_EQ(w->edBruttoE->text(), str("635,00"));
    w->UpdateActions();
    w->aPostDS->trigger();
    EXPECT_FALSE(w->quMaster->isEditing());
    EXPECT_EQ(w->quMaster->fieldByName(str("AruCikkID"))->asInteger(), viz);

    // The invoice's currency from the currency chooser: the totals take it.
    whenModalShown<TfrmPenzNem>([eur](TfrmPenzNem &c) {
        ASSERT_TRUE(chooseRowByKeys(c.dbgMaster, c.quMaster, str("PenzNemID"), eur));
        c.UpdateActions();
        c.btnOK->click();
    });
    QTest::mouseClick(w->btnPenznem, Qt::LeftButton);
    EXPECT_EQ(w->edPenznem->text(), str("EUR"));
    // Only the currency of the total changes. The amount stays 500, since choosing the invoice's
    // currency converts nothing.
    EXPECT_EQ(w->lbNetto->text(), str("Nettó: 500,00 EUR"));
}

KALVORA_DB_TEST_SUITE(UjSzamlaAblakTest);
