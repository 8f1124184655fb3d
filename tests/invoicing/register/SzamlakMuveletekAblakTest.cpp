// The issued invoices register's actions from the invoicing main window, worked by keys and
// clicks on both engines: settling with the date question and unsettling, storno and credit
// through the engine with the credit's items removed, the reprint of a storno whatever
// SzlaPrint0FT says, group print in list order, marking unprinted, the group modification, the
// late-payment charge and its item, the buyers into a collection through a fixture chooser, the
// invoice statement through a stand-in word processor, the arrears list by its right, the
// details, the partial payments and the settings sheet.

#include "tests/common/administration/RegisterTestSupport.h"

#include "common/model/lib/CommFunc.h"
#include "common/ui/controls/InputDatum.h"
#include "common/ui/templates/SelectIratminta.h"
#include "invoicing/model/engine/SzlaDM.h"
#include "invoicing/model/engine/SzlaRoutines.h"
#include "invoicing/model/invoices/SzlaTetelID.h"
#include "invoicing/model/settings/SzlaContext.h"
#include "invoicing/ui/collections/VevoGyujtoMaster.h"
#include "invoicing/ui/dialogs/PeldanyszamInput.h"
#include "invoicing/ui/dialogs/StornoSzamla.h"
#include "invoicing/ui/receivables/ReszFizetes.h"
#include "invoicing/ui/register/CsopMod.h"
#include "invoicing/ui/register/Szamlak.h"
#include "invoicing/ui/settings/SzlaPropertySheet.h"
#include "platform/data/SqlRun.h"
#include "platform/files/IniFile.h"
#include "platform/report/BandReport.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "programs/billaro/MainBillaro.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestPennard.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace admintest;

namespace {

// The number is built from the id, zero-padded to four digits, so id 3 gives E-0003/2026. The
// fixture's szamla() stores it as Szamlaszam and valaszt() searches for it, so both must go
// through here or rows are no longer found. The year is fixed and matches the SzamlaEv that
// szamla() writes.
QString szam(int id)
{
    return QStringLiteral("E-%1/2026").arg(id, 4, 10, QLatin1Char('0'));
}

// "invoice copies mode switch" per print the report was asked for; it fails while failing is set.
class StandInReport {
public:
    // Construction swaps the invoice report for a recorder and keeps the former function;
    // destruction puts it back. The lambda holds this object's address, so the object must live as
    // long as a print can be asked for.
    StandInReport()
    {
        // A call is noted before the failure is thrown, which lets a test see what was asked of a
        // print that did not succeed. Two copies of invoice 1 with the switch off read "1 2 2 0";
        // a failed preview still leaves "1 -1 -1 0".
        m_previous = setSzlaRiport(SzlaRiport::Szamla, [this](const SzlaNyomtatas &n) {
            calls << QStringLiteral("%1 %2 %3 %4").arg(n.szamlaID).arg(n.copies).arg(n.mode).arg(n.printSwitch ? 1 : 0);
            if (failing)
                throw DatasetError(QStringLiteral("A nyomtató nem érhető el."));
        });
    }
    ~StandInReport() { setSzlaRiport(SzlaRiport::Szamla, m_previous); }
    QStringList calls;
    bool failing = false;

private:
    SzlaRiportFn m_previous;
};

// The copies dialog answered with a number of copies, or -1 for the preview.
void peldany(int copies)
{
    // Only arms the answer, so it has to be called before the click or key that opens the dialog.
    // The number is captured by value because the dialog appears after this function has returned.
    whenModalShown<TfrmPeldanyszamInput>([copies](TfrmPeldanyszamInput &d) {
        if (copies < 0) {
            // A radio button reacts on its indicator and label, not over its full width, so the
            // click goes near the left edge at mid height instead of the widget's centre.
            QTest::mouseClick(d.rbMegtekintes, Qt::LeftButton, {}, QPoint(5, d.rbMegtekintes->height() / 2));
        } else {
            QTest::mouseClick(d.rbNyomtatas, Qt::LeftButton, {}, QPoint(5, d.rbNyomtatas->height() / 2));
            d.edPeldanyszam->setFocus();
            // Selecting the old content first makes the typed digits replace it; otherwise they
            // would be added to the number already there.
            QTest::keyClick(d.edPeldanyszam, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(d.edPeldanyszam, QString::number(copies));
        }
        d.btnOK->click();
    });
}

} // namespace

// Test data goes straight into the tables through szamla() and tetel(), the register is opened
// from the main window through main() and open(), and results are read back with fej() and
// tetelek(). Checking the tables besides the form's dataset shows that a change was stored and not
// just displayed.
class SzamlakMuveletekAblakTest : public RegisterTest {
protected:
    void SetUp() override
    {
        // A fatal failure or a skip in the base set-up returns from that function alone, so it is
        // checked here before the code below starts using the database.
        RegisterTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(str("billaro")));
        SetMainProgramArguments({str("billaro"), str("/U") + AdminName, str("/P") + AdminPassword});
        // The working day is pinned so that results do not follow the clock. With the default due
        // date of 2026-05-12 an unsettled invoice is eight days overdue. TearDown() hands back a
        // null date, and the late-payment test sets a day of its own.
        SzlaContext::SetToday(QDate(2026, 5, 20));
        exec(str("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('8000', 'Erdőfalva')"));
        // The town has to be inserted first: the supplier takes the highest TelepulesID, meant to
        // be the row just written. Supplier 3 is the one that the invoice headers of these tests
        // refer to.
        exec(str("INSERT INTO SzlaSzallito (SzallitoID, SzallitoNev, SzallitoTelepulesID, SzallitoAdoszam, "
                 "SzallitoSzamlaszam) SELECT 3, 'Városgondnokság', MAX(TelepulesID), '12345678-1-12', "
                 "'11773016-11111111' FROM CimTelepules"));
        // Both parameters are removed before one is written, so there is no second row for the
        // same name. SzlaPrint0FT stays without a row until a test inserts its own.
        exec(str("DELETE FROM DBParams WHERE ParamName IN ('SzlaKerekites', 'SzlaPrint0FT')"));
        exec(str("INSERT INTO DBParams (ParamName, ParamFloat) VALUES ('SzlaKerekites', 3)"));
    }
    void TearDown() override
    {
        // The chooser is static and one test fills it with a lambda holding references to its
        // local variables. Those are gone when the test ends, so it must be emptied before another
        // test opens the register.
        TfrmSzamlak::GyujtoValaszto = nullptr;
        SzlaContext::SetToday(QDate());
        RegisterTest::TearDown();
    }

    const Dialect &d() const { return Dialect::of(conn()); }
    // Members with defaults let a test name just what matters to it, as in {.id = 2, .nyomtatva =
    // 1}. Designated initialisers must follow the order of declaration, so a reordering here
    // breaks the callers. Invalid variants for ugyfel and jogi leave the buyer's ids NULL.
    struct Fej {
        int id;
        QDate kelte = QDate(2026, 5, 4);
        QDate hatarido = QDate(2026, 5, 12);
        int nyomtatva = 0;
        QString megjegyzes = QString();
        QVariant ugyfel = QVariant();
        QVariant jogi = QVariant();
        QString vevo = QStringLiteral("Erdei Kft.");
        bool jovairo = false;
    };
    // Writes a finished invoice header directly, without the engine. The id also serves as the
    // sequence number, kelte fills both the invoice date and the performance date, and the
    // rounding unit is 5. A null remark is bound as a typed NULL, which keeps it apart from an
    // empty text. Dates and amounts pass through the dialect so that the same statement serves
    // each engine.
    void szamla(const Fej &f)
    {
        exec(str("INSERT INTO SzlaKimentSzamlaFej (SzamlaID, Szamlaszam, SzamlaSorszam, SzamlaEv, SzallitoID, "
                 "SzallitoNev, UgyfelID, JogiszemelyID, VevoNev, VevoIrsz, VevoTelepules, VevoUtca, VevoHazszam, "
                 "SzamlaKelte, TeljesitesIdeje, FizetesiHatarido, Nyomtatva, Megjegyzes, JovairoSzamla, "
                 "KerekitesMerteke, PenzNemRovidNev) VALUES (?, ?, ?, 2026, 3, 'Városgondnokság', ?, ?, ?, '8000', "
                 "'Erdőfalva', 'Kert utca', '5.', ?, ?, ?, ?, ?, ?, ?, 'HUF')"),
             {f.id, szam(f.id), f.id, f.ugyfel, f.jogi, f.vevo, d().dateToSql(f.kelte), d().dateToSql(f.kelte),
              d().dateToSql(f.hatarido), f.nyomtatva, f.megjegyzes.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(f.megjegyzes),
              f.jovairo ? 1 : 0, d().currencyToSql(Currency::fromInt(5))});
    }
    // The one amount is stored as unit price, net and gross with a VAT value of 0, so an invoice's
    // total is the plain sum of what the tests pass. Items of 100000 and 19998 make 119998, for
    // example. A negative amount gives the line of a storno.
    qint64 tetel(int szamla, const QString &nev, qint64 brutto = 1270)
    {
        QSqlDatabase c = conn();
        const qint64 id = SzlaTetelID::next(c);
        exec(str("INSERT INTO SzlaKimentSzamlaTetel (TetelID, SzamlaID, AruCikkNev, EgysegAr, Mennyiseg, MEgyseg, "
                 "AfaTartalom, Netto, AfaErtek, Brutto) VALUES (?, ?, ?, ?, 1, 'db', 27, ?, ?, ?)"),
             {id, szamla, nev, d().currencyToSql(Currency::fromInt(brutto)), d().currencyToSql(Currency::fromInt(brutto)),
              d().currencyToSql(Currency()), d().currencyToSql(Currency::fromInt(brutto))});
        return id;
    }
    // A column name cannot be a bound parameter, so it is put into the statement text; callers
    // pass literals. The id is bound as usual.
    QVariant fej(const char *oszlop, int id) const
    {
        return value(str("SELECT %1 FROM SzlaKimentSzamlaFej WHERE SzamlaID = ?").arg(QLatin1String(oszlop)), {id});
    }
    // Counts the stored items, to be compared with the number of records the register's detail
    // dataset holds.
    int tetelek(int id) const
    {
        return value(str("SELECT COUNT(*) FROM SzlaKimentSzamlaTetel WHERE SzamlaID = ?"), {id}).toInt();
    }

    FormPtr<TfrmMainBillaro> main()
    {
        auto w = FormPtr<TfrmMainBillaro>(CreateForm<TfrmMainBillaro>(nullptr));
        EXPECT_FALSE(w->Terminated());
        return w;
    }
    // Goes the user's way, through the menu entry. Pending events are processed so that the child
    // window is in place before it is asked for. The cast gives null when the active child is
    // something else, hence the callers' check before the first use.
    TfrmSzamlak *open(TfrmMainBillaro &w)
    {
        QAction *entry = w.entry(str("aElkeszultSzamlak"));
        EXPECT_TRUE(entry->isVisible());
        entry->trigger();
        QApplication::processEvents();
        return qobject_cast<TfrmSzamlak *>(w.ActiveMDIChild());
    }
    // Moves to the invoice by keys in the list, then refreshes the actions at once. Without the
    // refresh, the enabled states checked next could still belong to the row before. The function
    // returns void because ASSERT_TRUE needs it; a failure leaves this helper, not the test.
    static void valaszt(TfrmSzamlak *r, int id)
    {
        ASSERT_TRUE(chooseRowByKeys(r->dbgMaster, r->quMaster, str("Szamlaszam"), szam(id)));
        r->UpdateActions();
    }
    // The main window shown and active, so that the register's keys reach it.
    static void aktiv(TfrmMainBillaro &w)
    {
        w.ShowMainWindow();
        QApplication::setActiveWindow(&w);
        EXPECT_EVENTUALLY_TRUE(w.isActiveWindow());
    }
    // A key of the register pressed on its list.
    static void billentyu(TfrmSzamlak *r, int key)
    {
        // A dialog closed before leaves no window active.
        QApplication::setActiveWindow(r->window());
        EXPECT_EVENTUALLY_TRUE(r->window()->isActiveWindow());
        // The register's keys are pressed on the list, so it takes the focus back from whatever
        // the previous step used.
        r->dbgMaster->setFocus();
        press(r, r->dbgMaster, key);
    }
    static int aktualis(TfrmSzamlak *r) { return r->quMaster->fieldByName(str("SzamlaID"))->asInteger(); }
    // The date dialog of the settlement answered with a day.
    static void rendezesNap(const QDate &nap, QString *cim = nullptr)
    {
        // Must be armed before F9 is pressed. The day is copied, but cim is a plain pointer
        // written when the dialog appears, so the caller's string has to outlive that moment.
        whenModalShown<TfrmDatumInput>([nap, cim](TfrmDatumInput &dlg) {
            if (cim)
                *cim = dlg.windowTitle();
            EXPECT_TRUE(typeDay(dlg.dtpKezdodatum, nap));
            dlg.actOK->trigger();
        });
    }
};

// A day before the invoice date asks; No leaves the invoice unsettled, Yes settles it by F9; F9
// on a settled invoice asks and clears both columns. A storno invoice takes none of it.
TEST_P(SzamlakMuveletekAblakTest, SettlingAsksAboutAnEarlierDayAndUnsettlingClearsBothColumns)
{
    szamla({.id = 1});
    szamla({.id = 2});
    // The header struct has no storno member, so the mark is set afterwards, and before the
    // register is opened and reads its rows.
    exec(str("UPDATE SzlaKimentSzamlaFej SET StornoSzamla = 1 WHERE SzamlaID = 2"));
    auto w = main();
    aktiv(*w);
    TfrmSzamlak *r = open(*w);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->aRendezes->text(), str("Rendezés..."));
    EXPECT_EQ(r->aRendezes->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(r->aMegtekint->shortcut(), QKeySequence(Qt::Key_F11));
    EXPECT_EQ(r->aRendezes->toolTip(), str("A számla megjelölése rendezettnek / rendezetlennek"));
    // On a storno invoice settling, storno and credit are disabled while viewing stays available,
    // so the actions are limited by the kind of invoice and not switched off together.
    valaszt(r, 2);
    EXPECT_FALSE(r->aRendezes->isEnabled());
    EXPECT_FALSE(r->aStorno->isEnabled());
    EXPECT_FALSE(r->aJovairas->isEnabled());
    EXPECT_TRUE(r->aMegtekint->isEnabled());

    // The order matters: No leaves the invoice unsettled, so the second pass meets the same
    // starting state and gets the question again. 2026-05-02 is two days before the default
    // invoice date of 2026-05-04, which is what brings the question up.
    for (const int valasz : {IDNO, IDYES}) {
        SCOPED_TRACE(valasz);
        valaszt(r, 1);
        ScriptedMessageBoxes boxes({valasz});
        QString cim;
        rendezesNap(QDate(2026, 5, 2), &cim);
        billentyu(r, Qt::Key_F9);
        EXPECT_EQ(cim, str("Számla rendezése"));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text, str("A fizetés dátuma nem lehet korábbi, mint a számla kelte!\r"
                                                "Mégis ezzel a dátummal szeretné kifizetteté tenni?"));
        EXPECT_EQ(fej("Fizetve", 1).toInt(), valasz == IDYES ? 1 : 0);
        EXPECT_EQ(aktualis(r), 1) << "back to the invoice";
    }
    // The chosen day is stored as given, although it precedes the invoice date, and the dataset
    // shows the same day, so the list was refreshed after the change.
    EXPECT_EQ(d().dateFromSql(fej("DatumFizetve", 1)), QDate(2026, 5, 2));
    EXPECT_EQ(r->quMaster->fieldByName(str("DatumFizetve"))->asDate(), QDate(2026, 5, 2));

    // Unsettling asks; No keeps it.
    for (const int valasz : {IDNO, IDYES}) {
        // No date dialog is armed here, since F9 on a settled invoice leads just to the question.
        // No comes first again, so that the invoice is still settled when Yes is given.
        ScriptedMessageBoxes boxes({valasz});
        billentyu(r, Qt::Key_F9);
        EXPECT_EQ(texts(boxes), QStringList{str("A számla rendezetlenre állítását kérte. Valóban akarja ezt?")});
        EXPECT_EQ(fej("Fizetve", 1).toInt(), valasz == IDYES ? 0 : 1);
    }
    EXPECT_TRUE(fej("DatumFizetve", 1).isNull());
    EXPECT_EQ(aktualis(r), 1);
}

// Storno from the register is listed and current; a credit invoice shows the notice, and its
// items can be removed while more than one is left.
TEST_P(SzamlakMuveletekAblakTest, StornoAndCreditAreMadeThroughTheEngineAndTheCreditsItemsRemoved)
{
    // This test has its invoices issued by the engine, so the supplier gets a numbering row for
    // 2026. The other tests write finished numbers themselves.
    exec(str("INSERT INTO SzlaSzallitoSzamlaszam (SzallitoID, Ev, KovetkezoSzamlaSzam, Elotag) VALUES (3, 2026, 1, 'ABC')"));
    // Two working invoices issued as the editor leaves them, the second of three items.
    QList<int> kiadott;
    // The values are the item counts: the first invoice, with one item, is for the storno; the
    // second, with three, is for the credit, which needs items to spare.
    for (int n : {1, 3}) {
        QSqlQuery q = runStatement(
            conn(),
            str("INSERT INTO SzlaSzamlaFej (SzallitoID, SzallitoNev, VevoNev, SzamlaKelte, TeljesitesIdeje, "
                "FizetesiHatarido, Peldanyszam, Tipus, KerekitesMerteke) VALUES (3, 'Városgondnokság', 'Erdei Kft.', "
                "?, ?, ?, 1, 1, ?) RETURNING SzamlaID"),
            {d().dateToSql(QDate(2026, 3, 2)), d().dateToSql(QDate(2026, 3, 2)), d().dateToSql(QDate(2026, 3, 10)),
             d().currencyToSql(Currency::fromInt(1))});
        ASSERT_TRUE(q.next());
        const int id = q.value(0).toInt();
        // Releases the result of the RETURNING statement before further statements run on the same
        // connection.
        q.finish();
        for (int i = 0; i < n; ++i) {
            QSqlDatabase c = conn();
            exec(str("INSERT INTO SzlaSzamlaTetel (TetelID, SzamlaID, AruCikkNev, EgysegAr, AfaTartalom, Mennyiseg, "
                     "MEgyseg) VALUES (?, ?, ?, 1000, 27, 1, 'db')"),
                 {SzlaTetelID::next(c), id, str("Tétel %1").arg(i + 1)});
        }
        // Issuing keeps the working invoice's id, so the ids collected here are the ones looked up
        // in the register later.
        const RoutineResult kesz = Szla::SzlaFinish(conn(), id);
        ASSERT_TRUE(kesz.ok()) << kesz.code << " " << kesz.message.toStdString();
        kiadott << id;
    }
    StandInReport report;
    auto w = main();
    TfrmSzamlak *r = open(*w);
    ASSERT_NE(r, nullptr);
    // One answer serves both the storno and the credit, which use the same dialog. 2026-04-01 lies
    // after the invoices' date of 2026-03-02, so no question about the date is expected.
    const auto datum = [](TfrmStornoSzamla &f) {
        EXPECT_TRUE(typeDay(f.dtpKelte, QDate(2026, 4, 1)));
        QTest::mouseClick(f.rbEredeti, Qt::LeftButton, {}, QPoint(5, f.rbEredeti->height() / 2));
        QTest::mouseClick(f.btnOK, Qt::LeftButton);
    };

    // Rows are sought by SzamlaID here, because the number came from the engine and valaszt()
    // knows only the pattern of szam().
    ASSERT_TRUE(chooseRowByKeys(r->dbgMaster, r->quMaster, str("SzamlaID"), kiadott.at(0)));
    r->UpdateActions();
    // Both dialogs must be armed before the click, because the click does not return until they
    // are closed. The storno is dated first and then asks for the copies.
    whenModalShown<TfrmStornoSzamla>(datum);
    peldany(1);
    ScriptedMessageBoxes boxes;
    QTest::mouseClick(r->btnStorno, Qt::LeftButton);
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(u'|').toStdString();
    // The register has moved to the new invoice by itself, so its current row gives the id of the
    // storno. The original stays in place and is marked through StornoKeszult.
    const int storno = aktualis(r);
    EXPECT_NE(storno, kiadott.at(0));
    EXPECT_EQ(fej("StornoSzamla", storno).toInt(), 1);
    EXPECT_EQ(r->quMaster->fieldByName(str("CalSzamlaTipus"))->asString(), str("Stornószámla"));
    EXPECT_EQ(fej("StornoKeszult", kiadott.at(0)).toInt(), 1);

    // The credit: the engine's question, then the notice about the items.
    ASSERT_TRUE(chooseRowByKeys(r->dbgMaster, r->quMaster, str("SzamlaID"), kiadott.at(1)));
    r->UpdateActions();
    whenModalShown<TfrmStornoSzamla>(datum);
    // Answers are used up in the order added: Yes for the question, OK for the notice. The same
    // box script has seen no message so far, so the list compared below holds exactly these two.
    // No copies dialog is armed, as the credit is not printed at this point.
    boxes.addAnswer(IDYES);
    boxes.addAnswer(IDOK);
    QTest::mouseClick(r->btnJovairas, Qt::LeftButton);
    EXPECT_EQ(texts(boxes), (QStringList{str("Biztosan jóváírja a számlát?"),
                                         str("A számla kinyomtatása ELŐTT törölheti a NEM jóváírt tételeket a számláról "
                                             "a tételen jobb egérgombot nyomva.")}));
    const int jovairo = aktualis(r);
    EXPECT_EQ(fej("JovairoSzamla", jovairo).toInt(), 1);
    EXPECT_EQ(fej("Nyomtatva", jovairo).toInt(), 0);
    ASSERT_EQ(r->quDetail->recordCount(), 3);

    // Two of its three items removed from the item pop-up; with one left both are disabled.
    for (int maradt : {2, 1}) {
        r->UpdateActions();
        ASSERT_TRUE(r->aTetelTorlesJovairo->isEnabled());
        ASSERT_TRUE(r->aTetelTorles->isEnabled());
        ScriptedMessageBoxes kerdes({IDYES});
        r->aTetelTorlesJovairo->trigger();
        EXPECT_EQ(texts(kerdes), QStringList{str("Biztosan törli a tételt a számlatételek közül?")});
        EXPECT_EQ(tetelek(jovairo), maradt);
        EXPECT_EQ(r->quDetail->recordCount(), maradt);
    }
    // With a single item left the refresh disables both removal actions, so a credit invoice
    // cannot be emptied this way. They remain in the pop-up, just greyed.
    r->UpdateActions();
    EXPECT_FALSE(r->aTetelTorles->isEnabled());
    EXPECT_FALSE(r->aTetelTorlesJovairo->isEnabled());
    EXPECT_TRUE(r->popupDetail->actions().contains(r->aTetelTorles));
}

// A storno invoice is reprinted by F11 while SzlaPrint0FT is 0, which stays 0, also when the
// print fails; group print hands the listed invoices in list order with the print switch on.
TEST_P(SzamlakMuveletekAblakTest, AStornoIsReprintedWhateverTheSettingAndGroupPrintTakesTheList)
{
    // The invoices of this test count as printed already, so these are reprints. The storno's line
    // is the negative of the usual 1270.
    szamla({.id = 1, .nyomtatva = 1});
    tetel(1, str("Bérlet"), -1270);
    exec(str("UPDATE SzlaKimentSzamlaFej SET StornoSzamla = 1 WHERE SzamlaID = 1"));
    for (int id : {2, 3, 4}) {
        szamla({.id = id, .nyomtatva = 1});
        tetel(id, str("Bérlet"));
    }
    exec(str("INSERT INTO DBParams (ParamName, ParamFloat) VALUES ('SzlaPrint0FT', 0)"));
    StandInReport report;
    auto w = main();
    aktiv(*w);
    TfrmSzamlak *r = open(*w);
    ASSERT_NE(r, nullptr);
    valaszt(r, 1);
    // Two copies are asked for, and the recorded call has the switch at 0. The parameter is read
    // back afterwards, because reprinting a storno must not leave the stored setting changed.
    peldany(2);
    billentyu(r, Qt::Key_F11);
    EXPECT_EQ(report.calls, QStringList{str("1 2 2 0")});
    EXPECT_EQ(value(str("SELECT ParamFloat FROM DBParams WHERE ParamName = 'SzlaPrint0FT'")).toInt(), 0);
    EXPECT_EQ(aktualis(r), 1);

    report.calls.clear();
    // The failing case goes through the preview, giving -1 for both copies and mode. The report's
    // error reaches the user as a message, and the register must be enabled again and the
    // parameter still 0 even though the print was cut short.
    report.failing = true;
    peldany(-1);
    {
        ScriptedMessageBoxes boxes;
        billentyu(r, Qt::Key_F11);
        EXPECT_EQ(texts(boxes), QStringList{str("A nyomtató nem érhető el.")});
    }
    EXPECT_EQ(report.calls, QStringList{str("1 -1 -1 0")});
    EXPECT_EQ(value(str("SELECT ParamFloat FROM DBParams WHERE ParamName = 'SzlaPrint0FT'")).toInt(), 0);
    EXPECT_TRUE(r->isEnabled());

    // Group print: the list's order, the setting's own rule for the storno.
    report.failing = false;
    report.calls.clear();
    // Starting from invoice 3 shows two things: the whole list is printed and not just what
    // follows the current row, and the register returns to 3. A single copies dialog is armed, so
    // its answer has to serve the whole group.
    valaszt(r, 3);
    peldany(1);
    QTest::mouseClick(r->btnCsoportosNyomtatas, Qt::LeftButton);
    QStringList vart;
    // The expected calls are built from the list itself, so the test does not fix a sort order.
    // The storno is left out, since SzlaPrint0FT is 0 here, and the other three are expected as
    // "id 1 1 1". Reading through valueAt() leaves the current row alone.
    for (int i = 0; i < r->quMaster->recordCount(); ++i) {
        const int id = r->quMaster->fieldByName(str("SzamlaID"))->valueAt(i).toInt();
        if (id != 1)
            vart << str("%1 1 1 1").arg(id);
    }
    EXPECT_EQ(report.calls, vart);
    EXPECT_TRUE(r->isEnabled());
    EXPECT_EQ(aktualis(r), 3) << "back to the invoice";
}

// Marking one and all listed invoices unprinted; the group modification's proposed values, its
// question, and the changes on the unprinted invoices only.
TEST_P(SzamlakMuveletekAblakTest, TheGroupModificationChangesTheUnprintedListedInvoices)
{
    // The remarks separate the conditions: 1, 2 and 4 begin with Díj, 3 has the word at its end, 5
    // lacks it, while 6 and 7 would match but are printed. Two items per invoice show that the
    // item pattern picks one line and leaves the other.
    const char *megjegyzesek[] = {"Díj 2025", "Díj 2025 május", "Bérleti díj", "Díjhátralék", "Egyéb", "Díj 2025",
                                  "Díj 2025"};
    for (int i = 0; i < 7; ++i) {
        szamla({.id = i + 1, .nyomtatva = i < 5 ? 0 : 1, .megjegyzes = QString::fromUtf8(megjegyzesek[i])});
        tetel(i + 1, str("Ebéd január"));
        tetel(i + 1, str("Tízórai"));
    }
    auto w = main();
    TfrmSzamlak *r = open(*w);
    ASSERT_NE(r, nullptr);
    // Invoice 5 is already unprinted, so marking it is disabled. It is also the source of the
    // proposals: its remark and its first item, each offered both as the new value and as the
    // pattern.
    valaszt(r, 5);
    EXPECT_FALSE(r->aNyomtatatlan->isEnabled());
    EXPECT_TRUE(r->mEgyeb->actions().contains(r->aCsoportosModositas));

    QStringList javasolt;
    whenModalShown<TfrmCsopMod>([&](TfrmCsopMod &f) {
        EXPECT_EQ(f.windowTitle(), str("Számlák csoportos módosítása"));
        // The proposals are taken before the fields are retyped and compared after the dialog has
        // closed.
        javasolt = {f.edMegjValue->text(), f.edMegjLike->text(), f.edTetelValue->text(), f.edTetelLike->text()};
        EXPECT_EQ(f.edMegjValue->maxLength(), 70);
        retype(f.edMegjValue, str("Díj 2026"));
        retype(f.edMegjLike, str("Díj%"));
        retype(f.edTetelValue, str("Ebéd 2026"));
        retype(f.edTetelLike, str("Ebéd%"));
        f.btnOK->click();
    });
    {
        ScriptedMessageBoxes boxes({IDYES});
        r->aCsoportosModositas->trigger();
        EXPECT_EQ(texts(boxes), QStringList{str("Biztosan módosítja a számlákat?")});
    }
    EXPECT_EQ(javasolt, (QStringList{str("Egyéb"), str("Egyéb"), str("Ebéd január"), str("Ebéd január")}));
    const QStringList vart = {str("Díj 2026"), str("Díj 2026"), str("Bérleti díj"), str("Díj 2026"), str("Egyéb"),
                              str("Díj 2025"), str("Díj 2025")};
    // Remark and item are matched independently. Invoice 3 keeps "Bérleti díj" because it does not
    // fit Díj%, yet its meal item is renamed like those of the other unprinted invoices. Invoices
    // 6 and 7 keep both.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(fej("Megjegyzes", i + 1).toString(), vart.at(i)) << i + 1;
        EXPECT_EQ(value(str("SELECT COUNT(*) FROM SzlaKimentSzamlaTetel WHERE SzamlaID = ? AND AruCikkNev = 'Ebéd 2026'"),
                        {i + 1})
                      .toInt(),
                  i < 5 ? 1 : 0);
    }
    EXPECT_EQ(aktualis(r), 5);
    EXPECT_TRUE(r->isEnabled());

    // An empty new remark changes nothing; No to the question changes nothing either.
    whenModalShown<TfrmCsopMod>([&](TfrmCsopMod &f) {
        // Both new values are emptied, and so is the remark's pattern. A Yes stands ready, so an
        // unchanged remark is not owed to a refusal.
        retype(f.edMegjValue, QString());
        retype(f.edMegjLike, QString());
        retype(f.edTetelValue, QString());
        f.btnOK->click();
    });
    {
        ScriptedMessageBoxes boxes({IDYES});
        r->aCsoportosModositas->trigger();
    }
    EXPECT_EQ(fej("Megjegyzes", 5).toString(), str("Egyéb"));
    EXPECT_EQ(fej("Megjegyzes", 3).toString(), str("Bérleti díj"));

    // One printed invoice marked unprinted, then all.
    valaszt(r, 6);
    ASSERT_TRUE(r->aNyomtatatlan->isEnabled());
    {
        ScriptedMessageBoxes boxes({IDYES});
        r->aNyomtatatlan->trigger();
        EXPECT_EQ(texts(boxes), QStringList{str("Valóban meg kívánja jelölni a számlát nyomtatatlannak?")});
    }
    // Invoice 7 was printed as well and must stay so: the single action affects the current
    // invoice alone. It is also what the action for the whole list still has to change below.
    EXPECT_EQ(fej("Nyomtatva", 6).toInt(), 0);
    EXPECT_EQ(fej("Nyomtatva", 7).toInt(), 1);
    {
        ScriptedMessageBoxes boxes({IDYES});
        r->UpdateActions();
        r->aMindNyomtatatlan->trigger();
        EXPECT_EQ(texts(boxes), QStringList{str("Biztosan megjelöli az kiválasztott összes számlát nyomtatatlannak?")});
    }
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM SzlaKimentSzamlaFej WHERE Nyomtatva > 0")).toInt(), 0);
    EXPECT_EQ(aktualis(r), 6);
}

// The charge of an invoice payable 120 000 due 2026-01-31 at 6.50 % from 2025-12-01, with the
// sheet's default multiplier; its item goes into an unprinted invoice.
TEST_P(SzamlakMuveletekAblakTest, TheLatePaymentChargeIsShownAndItsItemWrittenIntoAnUnprintedInvoice)
{
    // Replaces the day set in SetUp(), as the charge runs up to the current day. The invoice falls
    // due on 2026-01-31, so the first day charged is 2026-02-01.
    SzlaContext::SetToday(QDate(2026, 3, 2));
    szamla({.id = 1, .kelte = QDate(2026, 1, 15), .hatarido = QDate(2026, 1, 31), .nyomtatva = 1});
    tetel(1, str("Bérlet"), 100000);
    // The two items add up to 119998, which the rounding unit of 5 turns into the payable 120000.
    // The charge is therefore tested on the rounded amount.
    tetel(1, str("Rezsi"), 19998);
    szamla({.id = 2, .kelte = QDate(2026, 1, 15), .hatarido = QDate(2026, 1, 31), .nyomtatva = 0});
    tetel(2, str("Bérlet"), 5000);
    // Paid on 2026-01-20, before the due date of 2026-01-31, so this invoice yields a charge of 0.
    // It is also the unprinted one that receives the item later.
    exec(str("UPDATE SzlaKimentSzamlaFej SET Fizetve = 1, DatumFizetve = ? WHERE SzamlaID = 2"),
         {d().dateToSql(QDate(2026, 1, 20))});
    exec(str("INSERT INTO SzlaPotlekMerteke (Kezdete, Mertek, Tipus) VALUES (?, ?, 1)"),
         {d().dateTimeToSql(QDateTime(QDate(2025, 12, 1), QTime(0, 0))), d().currencyToSql(Currency::parse(str("6.5")).value())});
    auto w = main();
    TfrmSzamlak *r = open(*w);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->aPotlekBeirasa->isVisible() == false);

    // Paid in time: a charge of 0 keeps the item's button hidden.
    valaszt(r, 2);
    {
        ScriptedMessageBoxes boxes;
        QTest::mouseClick(r->btnKesedelmiPotlek, Qt::LeftButton);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text, str("A késedelmi pótlék mértéke: 0"));
        EXPECT_EQ(boxes.shown().at(0).caption, str("Eredmény"));
    }
    EXPECT_FALSE(r->aPotlekBeirasa->isVisible());

    valaszt(r, 1);
    {
        ScriptedMessageBoxes boxes;
        QTest::mouseClick(r->btnKesedelmiPotlek, Qt::LeftButton);
        // The figure agrees with 30 days, 2026-02-01 to 2026-03-02 with both ends counted: 120000
        // × 0.065 × 30 / 365 is about 641.1, and twice that is about 1282.2, shown as 1282.
        EXPECT_EQ(texts(boxes), QStringList{str("A késedelmi pótlék mértéke: 1282")});
    }
    EXPECT_TRUE(r->aPotlekBeirasa->isVisible());
    EXPECT_FALSE(r->aPotlekBeirasa->isEnabled()) << "the charged invoice is printed";

    // The item into the unprinted invoice, saved by the item bar.
    valaszt(r, 2);
    ASSERT_TRUE(r->aPotlekBeirasa->isEnabled());
    // The button only opens a filled-in item for editing and then hides, so the same charge is not
    // offered twice. Nothing is stored until the item bar's post button is clicked.
    QTest::mouseClick(r->btnPotlekBeirasa, Qt::LeftButton);
    EXPECT_FALSE(r->aPotlekBeirasa->isVisible());
    ASSERT_TRUE(r->quDetail->isEditing());
    EXPECT_EQ(r->edAruCikkNev->text(), str("Késedelmi pótlék a E-0001/2026 számla alapján"));
    r->UpdateActions();
    ScriptedMessageBoxes boxes;
    r->btnDetailPost->click();
    QApplication::processEvents();
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(u'|').toStdString();
    // Read from the table, to prove the item was saved. The pattern K% finds the charge alone,
    // because the invoice's other item begins with B.
    const QList<QVariantList> sor = [&] {
        QList<QVariantList> out;
        QSqlQuery q = runStatement(conn(), str("SELECT AfaID, AfaTartalom, EgysegAr, Mennyiseg, MEgyseg FROM "
                                               "SzlaKimentSzamlaTetel WHERE SzamlaID = 2 AND AruCikkNev LIKE 'K%'"));
        while (q.next())
            out << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
        return out;
    }();
    ASSERT_EQ(sor.size(), 1);
    EXPECT_EQ(sor.at(0).at(0).toInt(), 15);
    EXPECT_EQ(d().currencyFromSql(sor.at(0).at(1)), Currency());
    EXPECT_EQ(d().currencyFromSql(sor.at(0).at(2)), Currency::fromInt(1282));
    EXPECT_EQ(d().currencyFromSql(sor.at(0).at(3)), Currency::fromInt(1));
    EXPECT_EQ(sor.at(0).at(4).toString(), str("db"));

    // Without a rate for the first day: the routine's message and no charge.
    exec(str("UPDATE SzlaPotlekMerteke SET Kezdete = ?"), {d().dateTimeToSql(QDateTime(QDate(2026, 2, 15), QTime(0, 0)))});
    valaszt(r, 1);
    // This box script has been in place since the item was saved, so it is cleared to compare the
    // coming message alone.
    boxes.clear();
    QTest::mouseClick(r->btnKesedelmiPotlek, Qt::LeftButton);
    EXPECT_EQ(texts(boxes), QStringList{str("Nincs megadva késedelmi pótlék mérték erre a napra: 2026.02.01")});
    EXPECT_FALSE(r->aPotlekBeirasa->isVisible());
}

// Three listed invoices of two buyers go into the collection the chooser gives; the statement
// hands the word processor the current invoice's variables; the arrears list goes by its right.
TEST_P(SzamlakMuveletekAblakTest, CollectionStatementArrearsDetailsPaymentsAndSettings)
{
    // Invoices 1 and 2 share customer 11, while 3 belongs to legal entity 22 and has no customer
    // id. Both kinds of buyer are thus covered, along with a buyer who occurs twice.
    szamla({.id = 1, .ugyfel = 11, .vevo = str("Tóth Pál")});
    szamla({.id = 2, .ugyfel = 11, .vevo = str("Tóth Pál")});
    szamla({.id = 3, .jogi = 22});
    for (int id : {1, 2, 3})
        tetel(id, str("Bérlet"));
    exec(str("INSERT INTO SzlaVevoGyujtoMaster (GyujtoMasterNev) VALUES ('Bérlők')"));
    const int gyujto = value(str("SELECT MAX(GyujtoMasterID) FROM SzlaVevoGyujtoMaster")).toInt();

    // The entry shows with right 5010; the collections chooser cancelled fills nothing.
    auto w = main();
    TfrmSzamlak *r = open(*w);
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->aGyujtobe->isVisible());
    bool valasztott = false;
    // With no fixture chooser set, the real dialog opens. The flag proves that it did, as an empty
    // collection alone would also result if nothing had happened.
    whenModalShown<TfrmVevoGyujtoMaster>([&](TfrmVevoGyujtoMaster &d) {
        valasztott = true;
        QTest::mouseClick(d.btnMegsem, Qt::LeftButton);
    });
    r->aGyujtobe->trigger();
    EXPECT_TRUE(valasztott);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM SzlaVevoGyujto")).toInt(), 0);
    EXPECT_TRUE(r->aHatralekosLista->isVisible()) << "the administrator has right 5013";
    r->Close();
    // The child window has to be gone before the register is opened again, so that the next open()
    // yields a new one. The old pointer must not be used after this.
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);

    int kert = 0;
    // The chooser reports the collection through its last argument and returns true for a choice
    // made. Counting the calls shows that it is asked once for the whole list, not once per
    // invoice.
    TfrmSzamlak::GyujtoValaszto = [&](QObject *, int, int &id) {
        ++kert;
        id = gyujto;
        return true;
    };
    r = open(*w);
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->aGyujtobe->isVisible());
    EXPECT_TRUE(r->mCsoportos->actions().contains(r->aGyujtobe));
    valaszt(r, 2);
    {
        ScriptedMessageBoxes boxes({IDYES});
        r->aGyujtobe->trigger();
        EXPECT_EQ(texts(boxes), QStringList{str("Valóban gyűjtőbe rakja a kiválasztott ügyfeleket?")});
    }
    EXPECT_EQ(kert, 1);
    // One row is stored per invoice: three in the collection, two of them for customer 11. The
    // repeated buyer is not merged.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM SzlaVevoGyujto WHERE GyujtoMasterID = ?"), {gyujto}).toInt(), 3);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM SzlaVevoGyujto WHERE UgyfelID = 11")).toInt(), 2);
    EXPECT_EQ(aktualis(r), 2);

    // Details.
    valaszt(r, 3);
    {
        ScriptedMessageBoxes boxes;
        r->aReszletek->trigger();
        // The missing customer id appears as an empty value after its label, not as 0 and not by
        // leaving the line out.
        EXPECT_EQ(texts(boxes), QStringList{str("SzamlaID: 3\nJogiSzemelyID: 22\nUgyfelID: \n")});
    }

    // The arrears list of the customer.
    bool elonezet = false;
    // Replaces the preview with a flag, so no window opens and waits. The presenter is shared and
    // the lambda refers to a local variable, so the former one is put back as soon as the list has
    // run.
    const ReportPresenter elozo = setReportPresenter([&](BandReport &, bool, QWidget *) {
        elonezet = true;
        return true;
    });
    // Invoice 2 is unsettled and was due on 2026-05-12, before the pinned day of 2026-05-20, so
    // its customer does have arrears to list.
    valaszt(r, 2);
    ASSERT_TRUE(r->aHatralekosLista->isEnabled());
    {
        ScriptedMessageBoxes boxes;
        r->aHatralekosLista->trigger();
        EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(u'|').toStdString();
    }
    setReportPresenter(elozo);
    EXPECT_TRUE(elonezet);

    // The partial payments of the invoice.
    QVariant reszlet;
    whenModalShown<TfrmReszFizetes>([&](TfrmReszFizetes &f) {
        // The dialog must have been opened for the current invoice, which is still 2 from the
        // arrears step.
        reszlet = f.SzamlaID();
        f.Close();
    });
    r->UpdateActions();
    r->aReszletFizetes->trigger();
    EXPECT_EQ(reszlet.toInt(), 2);

    // The settings sheet with its invoicing pages only.
    int maszk = 0;
    whenModalShown<TfrmSzlaPropertySheet>([&](TfrmSzlaPropertySheet &f) {
        maszk = f.PSType();
        f.CancelBtn->click();
    });
    r->UpdateActions();
    ASSERT_TRUE(r->aProperty->isEnabled());
    r->aProperty->trigger();
    EXPECT_EQ(maszk, 4);

    // A user without right 5013 has no arrears list.
    exec(str("INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID) VALUES (3, 5005, 6)"));
    const int user = addPlainUser(str("kovacs"));
    TfrmSzamlak *g = ShowSzamlak(w.get(), user, false);
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->aHatralekosLista->isVisible());
    EXPECT_FALSE(g->aGyujtobe->isVisible());
}

// The statement: the template chooser of group 2, the variables of the current invoice, the
// stand-in word processor started on them.
TEST_P(SzamlakMuveletekAblakTest, TheStatementHandsTheWordProcessorTheCurrentInvoicesVariables)
{
    const QByteArray mentett = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", path(str("data")).toUtf8());
    StandInPennard pennard;
    ASSERT_TRUE(pennard.install(path(str("szovegszerkeszto"))));
    QDir().mkpath(path(str("sablonok")));
    {
        // The inner block closes the file, so the template is completely written before it is
        // used. Its two marks are names of invoice variables.
        QFile sablon(path(str("sablonok/kimutatas.rtf")));
        ASSERT_TRUE(sablon.open(QIODevice::WriteOnly));
        sablon.write("{\\rtf1 &VevoNev &Szamlaszam}");
    }
    SettingsKey program = programSettings();
    program.writeString(str("Settings"), str("IratmintaPath"), path(str("sablonok")));
    // Writes the folder setting out now, so that the register's side can find it. The template row
    // below holds a bare file name, to be looked up in this folder.
    program.sync();
    exec(str("INSERT INTO Iratminta (IratmintaNev, IratmintaFileName, CsoportID, ModulID) "
             "VALUES ('Számlakimutatás', 'kimutatas.rtf', 2, 6)"));
    // Two invoices with the second one current: variables taken from the first row of the list
    // would give the wrong number and fail the check below.
    szamla({.id = 1});
    szamla({.id = 2});
    tetel(2, str("Bérlet"));

    auto w = main();
    TfrmSzamlak *r = open(*w);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->mNyomtat->actions().contains(r->aSzamlaKimutatas));
    valaszt(r, 2);
    int csoport = 0;
    whenModalShown<TfrmSelectIratminta>([&](TfrmSelectIratminta &v) {
        csoport = v.CsoportID;
        // Triggering a disabled action does nothing in Qt, so the actions are refreshed before OK
        // is triggered.
        v.UpdateActions();
        v.actOK->trigger();
    });
    ScriptedMessageBoxes boxes;
    r->aSzamlaKimutatas->trigger();
    EXPECT_EQ(csoport, 2);
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(u'|').toStdString();
    // The word processor's start may show up a little after the action returns, so the count is
    // waited for.
    EXPECT_EVENTUALLY_EQ(pennard.starts(), 1);
    IniFile valtozok(PennardVarIniFileName());
    valtozok.load();
    // The key carries the & just as the template writes it, and the value must be E-0002/2026, the
    // current invoice's number.
    EXPECT_EQ(valtozok.readString(str("MASTER"), str("&Szamlaszam")), szam(2));
    // An unset variable is removed again instead of being set to an empty text, because the two
    // are different states for later tests in the same process.
    if (mentett.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", mentett);
}

// Parameterised tests run only once they are instantiated. This line does that for the cases
// above, which is why their dates and amounts go through the dialect instead of being written in
// one engine's format.
KALVORA_DB_TEST_SUITE(SzamlakMuveletekAblakTest);
