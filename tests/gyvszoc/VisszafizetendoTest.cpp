// The new-obligation dialog and the repayment obligations window: a debt-settlement grant's
// proposal, saving and discarding, the auto-insert variant, the list's balance with repayments,
// the refused repayment and delete, and the two printed lists.

#include "tests/gyvszoc/TartozasTestSupport.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestFields.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestEvents.h"

#include "welfare/ui/repayments/FRVFizReszletek.h"
#include "welfare/ui/repayments/UjTartozas.h"
#include "welfare/model/repayments/VFizDataModul.h"
#include "welfare/ui/repayments/Visszafizetendo.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestCombo.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The fixture pins the dialog's today and offers helpers that create the dialog, read its
// instalments and dates as text, and make a grant with a debt-settlement schedule. The dialog
// tests create the form directly on a local data module and check both its controls and what is
// stored after saving or closing. The window tests open the obligations window, either through its
// modal entry function with a timer acting as the user, or as a child form whose actions are
// triggered one by one.
class VisszafizetendoTest : public TartozasDbTest {
protected:
    void SetUp() override
    {
        TartozasDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        grant(2, 12040);
        // The default knowledge date and the year and month of a saved obligation are expected to
        // follow this fixed date.
        TfrmUjTartozas::Ma = [] { return QDate(2025, 3, 1); };
    }
    void TearDown() override
    {
        // Both hooks are static, so they are cleared here to keep a value set by one test out of
        // the next.
        TfrmUjTartozas::Ma = nullptr;
        TfrmUjTartozas::TamogatasValaszto = nullptr;
        TartozasDbTest::TearDown();
    }
    // The dialog on its own data module, created as the window creates it.
    FormPtr<TfrmUjTartozas> dialog(TVFizDataModul *dm, const VFizElore &elore = {})
    {
        // The returned pointer owns the form. Without a prefill argument the dialog starts as an
        // empty new obligation.
        return FormPtr<TfrmUjTartozas>(CreateForm<TfrmUjTartozas>(nullptr, m_admin, dm, elore));
    }
    QStringList reszletek(TfrmUjTartozas &d)
    {
        QStringList out;
        // The rows are read from the instalment frame embedded in the dialog, so they show the
        // proposal before anything is saved.
        Dataset &t = *d.FRVFizReszletek->tbFrTable;
        for (int r = 0; r < t.recordCount(); ++r)
            out << QStringLiteral("%1-%2:%3")
                       .arg(t.fieldByName(QStringLiteral("KezdeteShow"))->valueAt(r).toString(),
                            t.fieldByName(QStringLiteral("VegeShow"))->valueAt(r).toString())
                       .arg(t.fieldByName(QStringLiteral("Osszeg"))->valueAt(r).value<Currency>().truncated());
        return out;
    }
    static QString datum(const Dataset *t, const char *name)
    {
        const Field *f = t->fieldByName(QString::fromLatin1(name));
        // A null date becomes an empty string, which lets a comparison tell an unset date from a
        // wrong one.
        return f->isNull() ? QString() : f->asDateTime().date().toString(Qt::ISODate);
    }
    int adossagiTamogatas(qint64 adossag)
    {
        const int f = addFelvetel(5033, addTitle(5033, QStringLiteral("Adósság"), QStringLiteral("R")),
                                  QDate(2025, 1, 10));
        // The own share is 18000 and the schedule runs from February to July 2025, six months. A
        // debt of 90000 leaves 72000, or 12000 a month.
        adosRend(f, adossag, 18000, QDate(2025, 2, 1), QDate(2025, 7, 1));
        return f;
    }
};

using VisszafizetendoDialogTest = VisszafizetendoTest;
using VisszafizetendoWindowTest = VisszafizetendoTest;

TEST_P(VisszafizetendoDialogTest, ADebtSettlementGrantProposesItsScheduleAndSavesItWithTheObligation)
{
    ScriptedMessageBoxes boxes;
    // Declared before the dialog so that it outlives it; the dialog works on this module's
    // datasets.
    TVFizDataModul dm(TDataModule1::adbOmniraName);
    const int f = adossagiTamogatas(90000);
    // 91000 less the own share is 73000, which does not divide into six whole monthly amounts
    // (12166.67).
    const int nincs = adossagiTamogatas(91000);
    auto d = dialog(&dm);
    d->Show();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Visszatérítésre kötelezés"));
    // Before a grant is chosen, both the knowledge date and the issue date show the pinned today.
    EXPECT_EQ(datum(dm.TBMezok, "TudomasSzerzes"), QStringLiteral("2025-03-01"));
    EXPECT_EQ(d->DTPKelte->date(), QDate(2025, 3, 1));

    d->TamogatasBeallit(nincs);
    EXPECT_EQ(d->Edit_osszeg->text(), QStringLiteral("73000"));
    // The amount is still proposed for the uneven debt, but without instalments.
    EXPECT_TRUE(reszletek(*d).isEmpty());

    // Choosing another grant in the same dialog must replace the earlier proposal, so the amount
    // goes from 73000 to 72000.
    d->TamogatasBeallit(f);
    EXPECT_EQ(d->Edit_osszeg->text(), QStringLiteral("72000"));
    EXPECT_EQ(d->eEredetiOsszeg->text(), QStringLiteral("72000"));
    // The issue date now follows the start of the schedule and no longer today.
    EXPECT_EQ(d->DTPKelte->date(), QDate(2025, 2, 1));
    EXPECT_EQ(datum(dm.TBMezok, "HatJogeros"), QStringLiteral("2025-02-01"));
    EXPECT_EQ(datum(dm.TBMezok, "VisszafizVege"), QStringLiteral("2025-07-01"));
    // This date comes from the start of the grant, 10 January, and not from the schedule's.
    EXPECT_EQ(datum(dm.TBMezok, "JogosulatlanIgenybevetel"), QStringLiteral("2025-01-10"));
    // One row covers the whole period, with the monthly amount in it: 72000 / 6 = 12000.
    EXPECT_EQ(reszletek(*d), QStringList{QStringLiteral("2025.02-2025.07:12000")});
    EXPECT_EQ(d->Edit_iktszam->text(), QStringLiteral("H-1"));
    EXPECT_EQ(d->CBRendszeresseg->keyValue().toString(), QStringLiteral("H"));
    EXPECT_EQ(d->DBLuCB_ugyfel->keyValue().toInt(), m_ugyfel);
    // The caption changes with the kind of grant, which is why the interest check in the next test
    // builds its expected message from the label.
    EXPECT_EQ(d->lbJogosulatlan->text(), QStringLiteral("Visszatérítés kezdő\nidőpontja"));
    // With a debt-settlement grant the client, the interest and the goods controls are locked.
    for (QWidget *w : std::initializer_list<QWidget *>{d->DBLuCB_ugyfel, d->eToke, d->eKamat, d->BCalcKamat,
                                                       d->GBDologiJavak, d->bMEDlg})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

    // Fatal on failure, since the key read next exists only after a save; the texts of the boxes
    // shown say what stopped it.
    ASSERT_TRUE(d->Mentes()) << admintest::shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    const int v = d->NewID.toInt();
    // Year and month are 2025 and 3, matching the pinned today and not the issue date in February.
    EXPECT_EQ(obligation(v), QStringLiteral("E|2025|3|72000|72000|H-1|%1|%2").arg(f).arg(m_ugyfel));
    // The instalment is found under the new obligation's key, so the save has stored the schedule
    // along with the obligation.
    EXPECT_EQ(value(QStringLiteral("SELECT VegeShow FROM EllVisszafizetendoReszletek WHERE VisszafizetendoID = ?"), {v})
                  .toString(),
              QStringLiteral("2025.07"));
    // The name of the working table is copied now because the dialog that holds it is destroyed
    // before the last check.
    const QString mezok = d->MezokTableName;
    EXPECT_TRUE(TartozasService::MezokVan(conn(), mezok));
    d->Close();
    d.reset();
    // The working table still existed after the save; it must be gone once the dialog is closed
    // and destroyed.
    EXPECT_FALSE(TartozasService::MezokVan(conn(), mezok));
}

TEST_P(VisszafizetendoDialogTest, ChecksAndInterestAnswerInTheDialogAndClosingStoresNothing)
{
    ScriptedMessageBoxes boxes;
    TVFizDataModul dm(TDataModule1::adbOmniraName);
    auto d = dialog(&dm);
    d->Show();
    retype(d->Edit_osszeg, QStringLiteral("1000"));
    ASSERT_TRUE(chooseKeyByKeys(d->DBLuCB_ugyfel, m_ugyfel));
    // Amount and client are filled in, so the missing decision number is what stops the save.
    EXPECT_FALSE(d->Mentes());
    EXPECT_EQ(admintest::shownTexts(boxes), QStringList{QStringLiteral("Nincs kitöltve a határozatszám.")});

    // The interest needs the date of use; then a rate for every day.
    boxes.clear();
    // The principal is typed with a blank between the thousands and must still be read as 100000.
    retype(d->eToke, QStringLiteral("100 000"));
    d->KamatSzamitas();
    EXPECT_EQ(admintest::shownTexts(boxes),
              QStringList{QStringLiteral("Nincs kitöltve egy szükséges adatmező: ") + d->lbJogosulatlan->text()
                          + QStringLiteral(".")});
    // The dates are entered through the fields behind the date controls, so the dialog sees them
    // as data changes.
    ASSERT_TRUE(enterField(d->DPJogosulatlan->field()->dataset(), d->DPJogosulatlan->field()->fieldName(),
                           QDate(2025, 1, 1)));
    ASSERT_TRUE(enterField(d->DPTudomasSzerz->field()->dataset(), d->DPTudomasSzerz->field()->fieldName(),
                           QDate(2025, 12, 31)));
    boxes.clear();
    d->KamatSzamitas();
    // No rate has been stored yet. The first day reported is 2 January, so interest starts on the
    // day after the date of use.
    EXPECT_EQ(admintest::shownTexts(boxes),
              QStringList{QStringLiteral("Nincs megadva késedelmi pótlék mérték erre a napra: 2025.01.02")});
    // A calculation that fails leaves the amount typed earlier untouched.
    EXPECT_EQ(d->Edit_osszeg->text(), QStringLiteral("1000"));
    // The rate starts before the first interest day, so it covers the whole period.
    rate(QDate(2024, 9, 25), QStringLiteral("6.5"));
    d->KamatSzamitas();
    // From 2 January to 31 December there are 364 days. The result matches twice the stored rate:
    // 100000 * 0.13 * 364 / 365 = 12964.38, shown without the fraction.
    EXPECT_EQ(d->eKamat->text(), QStringLiteral("12964"));
    // Principal and interest together, 100000 + 12964, replace the 1000 typed at the start.
    EXPECT_EQ(d->Edit_osszeg->text(), QStringLiteral("112964"));

    // Digits only in the amount edits.
    d->eEredetiOsszeg->setFocus();
    // The letter and the point are dropped while the digits around them are kept.
    QTest::keyClicks(d->eEredetiOsszeg, QStringLiteral("12a.3"));
    EXPECT_EQ(d->eEredetiOsszeg->text(), QStringLiteral("123"));

    const int elotte = value(QStringLiteral("SELECT count(*) FROM ELL_Visszafizetendo")).toInt();
    const QString mezok = d->MezokTableName;
    d->Btn_bezar->click();
    // A null key tells the caller that no obligation was created.
    EXPECT_TRUE(d->NewID.isNull());
    // The dialog is destroyed before the counts, so anything its closing or destruction might
    // write or drop has already happened.
    d.reset();
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM ELL_Visszafizetendo")).toInt(), elotte);
    EXPECT_FALSE(TartozasService::MezokVan(conn(), mezok));
}

TEST_P(VisszafizetendoWindowTest, TheAutoInsertVariantOpensTheDialogFilledAndTheNextOneEmpty)
{
    ScriptedMessageBoxes boxes;
    const int f = addFelvetel(5030, addTitle(5030, QStringLiteral("Lakás"), QStringLiteral("E")), QDate(2025, 1, 10));
    QStringList latott;
    int dialogok = 0;
    bool masodik = false;
    // The entry function called below is modal and returns only when the window closes, so the
    // test has to act from a timer running inside that modal loop.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *frame = qobject_cast<ModalFrame *>(QApplication::activeModalWidget());
        QWidget *ablak = frame ? frame->content() : nullptr;
        if (auto *d = qobject_cast<TfrmUjTartozas *>(ablak)) {
            // The timer fires every 10 ms and may meet the same dialog again before it has gone;
            // the property marks it as handled so that it is counted once.
            if (d->property("vfLatott").toBool())
                return;
            d->setProperty("vfLatott", true);
            ++dialogok;
            Dataset *t = d->DPTudomasSzerz->field()->dataset();
            // Grant, client, amount, knowledge date and end of repayment, taken before the dialog
            // is closed.
            latott << QStringLiteral("%1|%2|%3|%4|%5")
                          .arg(d->FelvetelID())
                          .arg(d->DBLuCB_ugyfel->keyValue().toInt())
                          .arg(d->Edit_osszeg->text(), datum(t, "TudomasSzerzes"), datum(t, "VisszafizVege"));
            d->Btn_bezar->click();
        } else if (auto *w = qobject_cast<TfrmVisszafizetendo *>(ablak)) {
            // Once the first dialog is gone: a second new obligation, then close.
            if (dialogok == 1 && !masodik) {
                // Set before the call is scheduled, so that later ticks do not ask for a further
                // dialog.
                masodik = true;
                // The call opens another modal dialog. Made directly it would keep this slot from
                // returning until that dialog closed, while the poll is what has to find and close
                // it; a zero timer starts it from its own event.
                QTimer::singleShot(0, w, [w] { w->UjTartozas(); });
            } else if (dialogok >= 2) {
                // Two dialogs have been seen and the window is on top again, so it can be closed,
                // which lets the entry function return.
                w->SetModalResult(IDCANCEL);
            }
        }
    });
    poll.start();
    QTimer vedelem;
    vedelem.setSingleShot(true);
    QObject::connect(&vedelem, &QTimer::timeout, [&] {
        ADD_FAILURE() << "a window was left open";
        // Closing one modal frame may uncover another, so this goes on until none is left;
        // otherwise a missed window would hang the whole run.
        while (auto *frame = qobject_cast<ModalFrame *>(QApplication::activeModalWidget()))
            frame->done(IDCANCEL);
    });
    vedelem.start(30000);
    ShowVisszafizetendoDLGAutoInsert(nullptr, m_admin, m_ugyfel, f, QDate(2025, 6, 1), QDate(2025, 7, 1),
                                     QDate(2025, 1, 10), Currency::fromInt(40000));
    poll.stop();
    EXPECT_EQ(dialogok, 2);
    // The first dialog carries the values passed in. In the second they are gone: no grant, no
    // client, no amount and no end, and the knowledge date is back at the pinned today.
    EXPECT_EQ(latott,
              (QStringList{QStringLiteral("%1|%2|40000|2025-06-01|2025-07-01").arg(f).arg(m_ugyfel),
                           QStringLiteral("0|0||2025-03-01|")}));
}

TEST_P(VisszafizetendoWindowTest, RepaymentsSetTheBalanceAndGuardTheDelete)
{
    ScriptedMessageBoxes boxes({IDYES});
    const int f = addFelvetel(2116, addTitle(2116, QStringLiteral("Segély"), QStringLiteral("E")), QDate(2025, 1, 10));
    const int v = addObligation(60000, f);
    // 60000 less this repayment leaves a balance of 35000, the limit used by the checks below.
    repayment(v, 25000);
    // The second obligation of the same client has no repayment, so it stays in debt throughout.
    const int masik = addObligation(30000, f);
    auto *w = CreateForm<TfrmVisszafizetendo>(nullptr, m_admin, 0, FormStyleMDIChild);
    FormPtr<TfrmVisszafizetendo> ablak(w);
    w->Show();
    QApplication::processEvents();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("VisszafizetendoID"), v));
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Hatralek"))->asInteger(), 35000);

    // A repayment above the balance is refused; the balance itself is taken.
    const auto befizet = [&](qint64 osszeg) {
        // The actions are brought up to date before each trigger, because the dataset's state has
        // just changed and a disabled action ignores a trigger.
        w->UpdateActions();
        w->aInsertDetailDS->trigger();
        EXPECT_TRUE(enterField(w->quDetail, QStringLiteral("Osszeg"), osszeg)) << QStringLiteral("Osszeg").toStdString();
        w->UpdateActions();
        w->aPostDetailDS->trigger();
        QApplication::processEvents();
    };
    // One forint above the balance, the smallest amount that has to be refused.
    befizet(35001);
    EXPECT_EQ(admintest::shownTexts(boxes),
              QStringList{QStringLiteral("A beírt összeg nagyobb mint az ügyfél hátraléka")});
    ASSERT_FALSE(boxes.shown().isEmpty());
    EXPECT_EQ(boxes.shown().first().caption, QStringLiteral("Hiba"));
    // The refused row is still being inserted, so it is dropped before the next attempt.
    w->quDetail->cancel();
    befizet(35000);
    // The balance is read from the current row, so the obligation is selected again after the
    // post.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("VisszafizetendoID"), v));
    // 60000 - 25000 - 35000 = 0.
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Hatralek"))->asInteger(), 0);
    // The test typed only the amount, so the client in the stored repayment was filled in by the
    // window.
    EXPECT_EQ(value(QStringLiteral("SELECT UgyfelID FROM Ell_visszafizetve WHERE VisszafizetendoID = ? AND Osszeg = ?"),
                    {v, d().currencyToSql(Currency::fromInt(35000))})
                  .toInt(),
              m_ugyfel);

    // "Tartozók" leaves the repaid obligation out.
    w->aTartozok->trigger();
    const Field *kulcs = w->quMaster->fieldByName(QStringLiteral("VisszafizetendoID"));
    for (int r = 0; r < w->quMaster->recordCount(); ++r)
        EXPECT_NE(kulcs->valueAt(r).toInt(), v);
    // The other debtor must still be listed; without this check an empty list would also pass the
    // loop above.
    EXPECT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("VisszafizetendoID"), masik));
    // A second trigger turns the filter off again, so the printed list includes the repaid
    // obligation.
    w->aTartozok->trigger();

    // The printed lists.
    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    w->aListaNyomtat->trigger();
    // Compatibility normalization turns non-breaking spaces and ligatures from the PDF into plain
    // characters, so the amounts can be searched with ordinary blanks.
    const QString lista = presenter.text().normalized(QString::NormalizationForm_KC);
    EXPECT_TRUE(lista.contains(QStringLiteral("Visszafizetésre kötelezettek"))) << lista.toStdString();
    EXPECT_TRUE(lista.contains(QStringLiteral("Összesen:")));
    // The sums of the two obligations: 60000 + 30000 = 90000 owed, 25000 + 35000 = 60000 repaid,
    // and 30000 left.
    EXPECT_TRUE(lista.contains(QStringLiteral("90 000 Ft"))) << lista.toStdString();
    EXPECT_TRUE(lista.contains(QStringLiteral("60 000 Ft"))) << lista.toStdString();
    EXPECT_TRUE(lista.contains(QStringLiteral("30 000 Ft."))) << lista.toStdString();
    // The client's page is printed from the obligation without repayments, yet the checks below
    // also expect the figures of the repaid one.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("VisszafizetendoID"), masik));
    w->aUgyfelNyomtat->trigger();
    const QString lap = presenter.text().normalized(QString::NormalizationForm_KC);
    EXPECT_TRUE(lap.contains(QStringLiteral("Visszafizetések listázása"))) << lap.toStdString();
    EXPECT_TRUE(lap.contains(QStringLiteral("Kiss Béla")));
    EXPECT_TRUE(lap.contains(QStringLiteral("Befizetések:")));
    // A line holding just two dashes stands in for the repayments of the obligation that has none.
    EXPECT_TRUE(lap.contains(QRegularExpression(QStringLiteral("\\n\\s+-\\s+-\\s*\\n")))) << lap.toStdString();
    EXPECT_TRUE(lap.contains(QStringLiteral("Tartozás:")));
    EXPECT_TRUE(lap.contains(QStringLiteral("90 000 Ft")));
    // The repaid obligation closes with 60000 paid and nothing left.
    EXPECT_TRUE(lap.contains(QRegularExpression(QStringLiteral("Összesen:\\s+60 000 Ft\\s+Hátralék:\\s+0 Ft"))))
        << lap.toStdString();

    // An obligation with repayments is not deleted.
    boxes.clear();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("VisszafizetendoID"), v));
    w->UpdateActions();
    w->aDeleteDS->trigger();
    QApplication::processEvents();
    // Looks for the refusal among the texts shown, so a further box, such as a question before the
    // delete, does not break the check.
    EXPECT_TRUE(admintest::shownTexts(boxes).contains(QStringLiteral("A rekord nem törölhető!")))
        << admintest::shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    // The message alone is not enough; the row must still be in the database.
    EXPECT_EQ(
        value(QStringLiteral("SELECT count(*) FROM ELL_Visszafizetendo WHERE VisszafizetendoID = ?"), {v}).toInt(), 1);
}

KALVORA_DB_TEST_SUITE(VisszafizetendoDialogTest);
KALVORA_DB_TEST_SUITE(VisszafizetendoWindowTest);
