// The payment items page of the grant window: rows from AddRow (month, amount, payee, unpaid
// months only), a changed amount marked individual and bold, what the user may do on paid rows
// and while browsing, the last-year switch with a store that keeps hidden and paid items, the
// repayable amount, the transaction lookup and the payments printout.

#include "tests/gyvszoc/tamfelv/TamFelvTestSupport.h"

#include "welfare/model/payments/PenzugyRoutines.h"
#include "welfare/ui/grants/PenzugyFrame.h"
#include "welfare/model/grants/PenzugyService.h"
#include "platform/core/MessageBox.h"
#include "tests/common/administration/AdminTestSupport.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestEvents.h"

#include <QTemporaryDir>

// Drives the payment items frame through a real grant window and checks both the frame's table and
// the stored PugyPenzugy rows. The usual path is to seed a grant and its items, open the window on
// it with ablak, change rows through AddRow or the frame's actions, and post the grant with ment.
// A row posted in the frame stays in the frame's table until the grant itself is posted. Items
// seeded by SQL after the window opened need a RefreshTable. The day and the dialog hooks are
// static, so tests share them and TearDown has to clear them.
class PenzugyWindowTest : public TamFelvTest {
protected:
    void SetUp() override
    {
        TamFelvTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The fixed day decides what the last-year switch hides: with 2025-10-10 the shown period
        // starts on 2024-10-01, so a 2023 item is hidden and the 2025 ones show.
        PenzugyMove::Ma = [] { return QDate(2025, 10, 10); };
    }
    void TearDown() override
    {
        PenzugyMove::Ma = nullptr;
        // The hooks outlive the fixture, and a test may set one that captures its own locals by
        // reference. Left in place, it would reach dead variables in the next test.
        TframePenzugy::OsszegKeres = nullptr;
        TframePenzugy::IdoszakKeres = nullptr;
        TframePenzugy::KifizetesekMutat = nullptr;
        TamFelvTest::TearDown();
    }
    // The window on the grant, its payment items page showing; edited when asked.
    FormPtr<TfrmTamFelvSz> ablak(int felv, bool szerkeszt)
    {
        auto w = open<TfrmTamFelvSz>();
        // These are EXPECTs because ASSERT can't be used in a function that returns a value. After
        // a failed choice the test therefore goes on, possibly on another row.
        EXPECT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), felv));
        EXPECT_TRUE(chooseTab(w->pageMaster, w->tsPenzugy));
        if (szerkeszt) {
            trigger(w.get(), w->aEditDS);
            EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
        }
        return w;
    }
    void ment(TfrmTamFelvSz *w)
    {
        // Catches the boxes of the save, so that a refused post names its reason in the failure
        // text. The ASSERT below leaves only this helper; the calling test still runs on.
        ScriptedMessageBoxes boxes;
        trigger(w, w->aPostDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << admintest::shownTexts(boxes).join('|').toStdString();
    }
    static Field *mezo(TframePenzugy *fr, const char *name) { return fr->tbFrTable->fieldByName(QString::fromLatin1(name)); }
    // The table's rows as "month amount state individual".
    static QStringList sorok(TframePenzugy *fr)
    {
        QStringList out;
        Dataset &t = *fr->tbFrTable;
        for (int r = 0; r < t.recordCount(); ++r)
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(mezo(fr, "EsedekesDatum")->valueAt(r).toDateTime().toString(QStringLiteral("yyyy-MM-dd")),
                            mezo(fr, "UtalasOsszeg")->valueAt(r).value<Currency>().format(),
                            mezo(fr, "Fizetve")->valueAt(r).toString(),
                            mezo(fr, "EgyediOsszeg")->valueAt(r).toBool() ? QStringLiteral("E") : QStringLiteral("-"));
        // Each text starts with the ISO date, so sorting by text sorts by day and the expected
        // lists don't depend on the table's row order. A row reads like "2025-08-01 31 500,50 N
        // -".
        out.sort();
        return out;
    }
    // Writes a stored item past the window and returns its key, read back as the highest PugyID,
    // so nothing else may insert between the two statements. An unpaid item gets an empty payment
    // date, any other one the due day plus four: 2025-08-01 gives 2025-08-05.
    int tetel(int felv, const QDate &nap, qint64 osszeg, const char *fizetve = "N")
    {
        exec(QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, UtalasDatum, "
                            "UtalasPenznemID, PugyUtalasTipusID) VALUES (?, ?, ?, ?, ?, 1, ?)"),
             {felv, when(nap), d().currencyToSql(Currency::fromInt(osszeg)), QString::fromLatin1(fizetve),
              when(QString::fromLatin1(fizetve) == QLatin1String("N") ? QDate() : nap.addDays(4)), m_postai});
        return value(QStringLiteral("SELECT MAX(PugyID) FROM PugyPenzugy")).toInt();
    }
    // The due month's row chosen in the page's grid by keys.
    static bool sorra(TframePenzugy *fr, const QDate &nap)
    {
        return chooseRowWhereByKeys(fr->dbgFrGrid1, fr->tbFrTable,
                                    [&] { return mezo(fr, "EsedekesDatum")->asDateTime().date() == nap; });
    }
};

using PenzugyOnBothEnginesTest = PenzugyWindowTest;
using PenzugyFrameTest = PenzugyWindowTest;

TEST_P(PenzugyOnBothEnginesTest, AddRowInsertsUpdatesUnpaidMonthsOnlyAndTheSaveStoresThem)
{
    const int felv = felvetel({.kezdete = QDate(2025, 1, 1)});
    const int kedvezmenyezett = ugyfel(QStringLiteral("Nagy Ilona"));
    // Set before the window opens, so that AddRow can be seen to take the payee from the grant's
    // PFelvUgyfelID.
    exec(QStringLiteral("UPDATE EllFelvetel SET PFelvUgyfelID = ? WHERE FelvetelID = ?"), {kedvezmenyezett, felv});
    auto w = ablak(felv, true);
    TframePenzugy *fr = w->frPenzugy;
    ASSERT_TRUE(fr);
    // The raw value counts ten-thousandths: 315005000 is 31 500,50. The fraction shows that AddRow
    // doesn't round to whole amounts.
    const Currency ketto = Currency::fromRaw(315005000);

    // The grant's title is a recurring one, so the 19th is moved to the first of its month.
    fr->AddRow(QDate(2025, 8, 19), ketto, 1, 0, Currency());
    EXPECT_EQ(sorok(fr), QStringList{"2025-08-01 31 500,50 N -"});
    EXPECT_EQ(mezo(fr, "CimzettUgyfelID")->asInteger(), kedvezmenyezett);
    EXPECT_EQ(mezo(fr, "PugyUtalasTipusID")->asInteger(), m_postai);
    // The flag is set by SQL so that the next AddRow has something to clear. That call names
    // another day of August and must change the same row: one row remains, with the new amount and
    // "-" for the flag.
    exec(QStringLiteral("UPDATE %1 SET EgyediOsszeg = 1").arg(fr->TableName()));
    fr->AddRow(QDate(2025, 8, 3), Currency::fromInt(33000), 1, 0, Currency());
    EXPECT_EQ(sorok(fr), QStringList{"2025-08-01 33 000,00 N -"});
    // August now counts as paid, so the 34 000 must not reach it, and an amount of zero must not
    // add a September row. Both calls should leave the single 33 000 row alone.
    exec(QStringLiteral("UPDATE %1 SET Fizetve = 'F'").arg(fr->TableName()));
    fr->AddRow(QDate(2025, 8, 3), Currency::fromInt(34000), 1, 0, Currency());
    fr->AddRow(QDate(2025, 9, 3), Currency(), 1, 0, Currency());
    fr->RefreshtbFrTable();
    EXPECT_EQ(sorok(fr), QStringList{"2025-08-01 33 000,00 F -"});
    // Back to unpaid before the save, as the count below looks for a stored item with Fizetve 'N'.
    exec(QStringLiteral("UPDATE %1 SET Fizetve = 'N'").arg(fr->TableName()));
    ment(w.get());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ? AND CimzettUgyfelID = ? AND "
                                   "Fizetve = 'N'"),
                    {felv, kedvezmenyezett}),
              1);

    // A one-off title keeps the day.
    const int egyszeri = felvetel({.jogcim = m_egyszeri, .kezdete = QDate(2025, 8, 1)});
    auto w2 = ablak(egyszeri, true);
    w2->frPenzugy->AddRow(QDate(2025, 8, 19), Currency::fromInt(5000), 1, 0, Currency());
    EXPECT_EQ(sorok(w2->frPenzugy), QStringList{"2025-08-19 5 000,00 N -"});
}

// Two things decide what is allowed: the grant's state and the row's Fizetve. The unpaid August
// row is locked while browsing and opens once the grant is edited; the paid July row stays locked
// even then. The repayment action goes the other way, on for July and off for August.
TEST_P(PenzugyFrameTest, AChangedAmountIsIndividualAndOnlyUnpaidRowsOfAnEditedGrantChange)
{
    const int felv = felvetel({.kezdete = QDate(2025, 1, 1)});
    tetel(felv, QDate(2025, 7, 1), 40000, "F");
    tetel(felv, QDate(2025, 8, 1), 31500);
    auto w = ablak(felv, false);
    TframePenzugy *fr = w->frPenzugy;
    ASSERT_TRUE(sorra(fr, QDate(2025, 8, 1)));
    EXPECT_FALSE(fr->FrDSEdit->isEnabled());
    EXPECT_FALSE(fr->FrDSDelete->isEnabled());
    EXPECT_FALSE(fr->FrDSInsert->isVisible());
    trigger(w.get(), w->aEditDS);
    ASSERT_TRUE(sorra(fr, QDate(2025, 7, 1)));
    EXPECT_FALSE(fr->FrDSEdit->isEnabled());
    EXPECT_FALSE(fr->FrDSDelete->isEnabled());
    EXPECT_TRUE(fr->aVisszafizetendo->isEnabled());
    // Triggered although disabled: the table must stay in Browse, so the lock doesn't rest on the
    // look of the button alone.
    fr->FrDSEdit->trigger();
    EXPECT_EQ(fr->tbFrTable->state(), DatasetState::Browse);

    ASSERT_TRUE(sorra(fr, QDate(2025, 8, 1)));
    EXPECT_TRUE(fr->FrDSEdit->isEnabled());
    EXPECT_TRUE(fr->FrDSDelete->isEnabled());
    EXPECT_FALSE(fr->aVisszafizetendo->isEnabled());
    fr->FrDSEdit->trigger();
    ASSERT_EQ(fr->tbFrTable->state(), DatasetState::Edit);
    EXPECT_TRUE(enterField(fr->tbFrTable, QStringLiteral("UtalasOsszeg"), 30000)) << "UtalasOsszeg";
    fr->FrDSPost->trigger();
    ASSERT_EQ(fr->tbFrTable->state(), DatasetState::Browse);
    // Nothing in the test sets this flag; it comes from posting an amount that differs from the
    // former 31 500.
    EXPECT_TRUE(mezo(fr, "EgyediOsszeg")->asBoolean());
    const int sor = fr->tbFrTable->recNo();
    EXPECT_TRUE(fr->SorFelkover(sor));
    EXPECT_EQ(fr->SorSzin(sor), QColor(0, 0, 128));

    // An amount below 0 is refused.
    fr->FrDSEdit->trigger();
    // The field itself takes -1; the refusal comes from the post below, which leaves the row in
    // edit.
    EXPECT_TRUE(enterField(fr->tbFrTable, QStringLiteral("UtalasOsszeg"), -1)) << "UtalasOsszeg";
    {
        ScriptedMessageBoxes boxes;
        fr->FrDSPost->trigger();
        const QStringList texts = admintest::shownTexts(boxes);
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts[0].startsWith(QStringLiteral("A(z) \"Bruttó összeg\" mező tartalma érvénytelen!")))
            << texts[0].toStdString();
    }
    // Ends the edit that the refused post left open and brings back the 30 000, so the grant is
    // saved with the valid amount.
    fr->FrDSCancel->trigger();
    ment(w.get());
    EXPECT_EQ(value(QStringLiteral("SELECT EgyediOsszeg FROM PugyPenzugy WHERE FelvetelID = ? AND Fizetve = 'N'"), {felv})
                  .toInt(),
              1);
}

TEST_P(PenzugyFrameTest, LastYearHidesOldItemsAndAStoreRemovesOnlyTheDeletedRow)
{
    const int felv = felvetel({.kezdete = QDate(2023, 1, 1)});
    tetel(felv, QDate(2023, 6, 1), 20000);
    tetel(felv, QDate(2025, 8, 1), 31500);
    const int szept = tetel(felv, QDate(2025, 9, 1), 31500);
    auto w = ablak(felv, true);
    TframePenzugy *fr = w->frPenzugy;
    // The switch is on from the start, so the item of June 2023 is hidden and two of the three are
    // in the table.
    EXPECT_TRUE(fr->aUtolsoEv->isChecked());
    EXPECT_EQ(fr->tbFrTable->recordCount(), 2);
    ASSERT_TRUE(sorra(fr, QDate(2025, 9, 1)));
    {
        // Answers the delete question with yes. The block ends before ment, which sets up boxes of
        // its own.
        ScriptedMessageBoxes boxes({IDYES});
        fr->FrDSDelete->trigger();
        EXPECT_EQ(admintest::shownTexts(boxes), QStringList{"Törli a rekordot?"});
    }
    ment(w.get());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE PugyID = ?"), {szept}), 0);
    // Two are left: August and the hidden June 2023. The hidden one is missing from the table just
    // as the deleted September is, and the store must not take it for a deletion.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ?"), {felv}), 2);

    fr->aUtolsoEv->trigger();
    EXPECT_FALSE(fr->aUtolsoEv->isChecked());
    // The count is 2 as before, but of other rows: September is gone and June 2023 has come in.
    // That is why the 2023 row is looked for as well.
    EXPECT_EQ(fr->tbFrTable->recordCount(), 2);
    EXPECT_TRUE(sorra(fr, QDate(2023, 6, 1)));

    // The end of the grant removes the unpaid months after it.
    tetel(felv, QDate(2025, 10, 1), 31500, "F");
    tetel(felv, QDate(2025, 11, 1), 31500);
    // Both items went straight into PugyPenzugy, so the table has to be loaded again before the
    // removal can meet them.
    fr->RefreshTable(1, true);
    trigger(w.get(), w->aEditDS);
    // The end date is only entered, not posted; the removal has to work from the value in the open
    // edit. With 2025-09-15 the unpaid November goes, while the paid October stays although it is
    // later too.
    EXPECT_TRUE(enterField(w->quMaster, QStringLiteral("MegszunesDatuma"), QDate(2025, 9, 15))) << QStringLiteral("MegszunesDatuma").toStdString();
    EXPECT_TRUE(fr->DeleteMegszuntTamogatas());
    EXPECT_EQ(sorok(fr), (QStringList{"2023-06-01 20 000,00 N -", "2025-08-01 31 500,00 N -", "2025-10-01 31 500,00 F -"}));
}

TEST_P(PenzugyFrameTest, RepayableAmountTransactionLookupAndThePaymentsPrintout)
{
    const int felv = felvetel({.kezdete = QDate(2025, 1, 1)});
    auto w = ablak(felv, false);
    TframePenzugy *fr = w->frPenzugy;
    {
        ScriptedMessageBoxes boxes;
        // The grant has no items yet, so there is no row to look up and the action must answer
        // with a message.
        fr->aTranzakcio->trigger();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Nincs kiválasztott tétel."));
        EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Tranzakció"));
    }

    const int aug = tetel(felv, QDate(2025, 8, 1), 40000, "F");
    exec(QStringLiteral("INSERT INTO PugyTranzakcio (TranzakcioID, RogzitesDatuma, Utalas_Tipus) VALUES (88, ?, ?)"),
         {when(QDate(2025, 8, 5)), QStringLiteral("Készpénz kifizetés")});
    // This line ties the item to transaction 88. The payment type shown on the row and the lookup
    // message further down both depend on that link.
    exec(QStringLiteral("INSERT INTO PugyPenzugyBontas (PugyID, BontasJogcimID, EsedekesDatum, TranzakcioID, UtalasDatum, "
                        "KifizetettOsszeg) VALUES (?, 12, ?, 88, ?, ?)"),
         {aug, when(QDate(2025, 8, 1)), when(QDate(2025, 8, 5)), d().currencyToSql(Currency::fromInt(40000))});
    fr->RefreshTable(1, true);
    trigger(w.get(), w->aEditDS);
    ASSERT_TRUE(sorra(fr, QDate(2025, 8, 1)));
    EXPECT_EQ(mezo(fr, "luUtalasTipus")->asString(), QStringLiteral("Készpénz kifizetés"));
    // A cash payment shows the address label and hides the account number one. isHidden tells the
    // label's own setting, whether or not the window around it is on screen.
    EXPECT_FALSE(fr->lbCim->isHidden());
    EXPECT_TRUE(fr->lbSzamlaSzam->isHidden());

    QList<qint64> maximumok;
    qint64 valasz = 12000;
    // Stands in for the amount dialog: it notes the maximum offered and accepts with valasz, which
    // is captured by reference so that the second call can answer 15 000.
    TframePenzugy::OsszegKeres = [&](qint64 &osszeg, qint64 maximum) {
        maximumok << maximum;
        osszeg = valasz;
        return true;
    };
    fr->aVisszafizetendo->trigger();
    valasz = 15000;
    fr->aVisszafizetendo->trigger();
    // The maximum is the item's 40 000 both times, so the 12 000 recorded first doesn't lower what
    // may be entered next.
    EXPECT_EQ(maximumok, (QList<qint64>{40000, 40000}));
    // The second amount replaces the first, leaving one row of 15 000, with year and month taken
    // from the due day. The grant hasn't been posted here, so the action writes the obligation by
    // itself.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ELL_Visszafizetendo WHERE Tipus = 'S' AND PugyID = ? AND EV = 2025 "
                                   "AND HONAP = 8"),
                    {aug}),
              1);
    EXPECT_EQ(d().currencyFromSql(value(QStringLiteral("SELECT OSSZEG FROM ELL_Visszafizetendo WHERE PugyID = ?"), {aug})),
              Currency::fromInt(15000));

    {
        ScriptedMessageBoxes boxes;
        fr->aTranzakcio->trigger();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text,
                  QStringLiteral("Tranzakciók: Tranzakció kód: Dátum: \r\n  - Ügyfélnek:88: 2025.08.05\r\n"));
    }

    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    // Stands in for the period dialog; the due day 2025-08-01 lies inside the period, so the
    // item's 40 000 must be printed.
    TframePenzugy::IdoszakKeres = [](QDate &tol, QDate &ig) {
        tol = QDate(2025, 1, 1);
        ig = QDate(2025, 12, 1);
        return true;
    };
    fr->aKifizetesek->trigger();
    ASSERT_EQ(presenter.files.size(), 1);
    EXPECT_EQ(presenter.prints, QList<bool>{false});
    ASSERT_EQ(presenter.titles.size(), 1);
    EXPECT_TRUE(presenter.titles[0].startsWith(QStringLiteral("Kifizetések Kiss Béla,szül:")))
        << presenter.titles[0].toStdString();
    // pdftotext may give "fi" as one ligature.
    const QString text = presenter.text().normalized(QString::NormalizationForm_KC);
    for (const char *resz : {"Kifizetések Kiss Béla", "Támogatás", "Kifizetett összeg (Ft)", "Fizetés jogcíme",
                             "Ügyfélnek", "40 000"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(resz))) << resz << "\n" << text.toStdString();
}

// An item paid by the payments program while the clerk changed it keeps what was paid; the
// warning about it shows once the save is committed, not while its transaction is open.
TEST_P(PenzugyFrameTest, TheWarningOfAnItemPaidMeanwhileWaitsForTheCommit)
{
    const int felv = felvetel({.kezdete = QDate(2025, 1, 1)});
    const int augusztus = tetel(felv, QDate(2025, 8, 1), 31500);
    auto w = ablak(felv, true);
    TframePenzugy *fr = w->frPenzugy;
    ASSERT_TRUE(sorra(fr, QDate(2025, 8, 1)));
    fr->FrDSEdit->trigger();
    ASSERT_EQ(fr->tbFrTable->state(), DatasetState::Edit);
    EXPECT_TRUE(enterField(fr->tbFrTable, QStringLiteral("UtalasOsszeg"), 30000)) << "UtalasOsszeg";
    fr->FrDSPost->trigger();
    ASSERT_EQ(fr->tbFrTable->state(), DatasetState::Browse);
    // Pays the item behind the window's back. The order matters: the row is already changed in the
    // frame's table, which still holds it as unpaid, and the grant isn't posted yet.
    exec(QStringLiteral("UPDATE PugyPenzugy SET Fizetve = 'F' WHERE PugyID = ?"), {augusztus});
    QSqlDatabase ablakDb = w->quMaster->database();
    QStringList szovegek;
    int nyitott = 0;
    // A handler of its own, because the transaction has to be asked about at the moment the box
    // shows, and on the window's connection, which does the saving.
    const MessageBoxHandler elozo = setMessageBoxHandler([&](const MessageBoxRequest &r) {
        szovegek << r.text;
        if (d().inTransaction(ablakDb))
            ++nyitott;
        return IDOK;
    });
    trigger(w.get(), w->aPostDS);
    // The handler refers to locals of this test, so the former one is put back before any check.
    setMessageBoxHandler(elozo);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(szovegek, QStringList{QStringLiteral("1 tételt időközben kifizettek, ezért az nem változott.")});
    EXPECT_EQ(nyitott, 0);
    // The clerk's 30 000 is dropped and the paid amount stays, while the grant's own post still
    // goes through.
    EXPECT_EQ(d().currencyFromSql(value(QStringLiteral("SELECT UtalasOsszeg FROM PugyPenzugy WHERE PugyID = ?"),
                                        {augusztus})),
              Currency::fromInt(31500));
}

// Both suite names are aliases of one fixture, which lets its tests be registered in two ways. A
// TEST_P runs only if its suite is instantiated, so a new alias needs a line here too.
KALVORA_DB_TEST_SUITE(PenzugyOnBothEnginesTest);
KALVORA_WINDOW_TEST_SUITE(PenzugyFrameTest);
