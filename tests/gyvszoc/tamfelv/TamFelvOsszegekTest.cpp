// The monthly amounts the grant window writes itself: the paid months, "Összeg felvitel", the
// twelve months of a new grant, "Számol" with its supplement, a failed month skipped; in the
// window: the item of a saved prescription, the next-review button and the remembered performer
// and income of new review and environment-study rows.

#include "tests/gyvszoc/tamfelv/TamFelvTestSupport.h"
#include "common/ui/controls/DBYMDate.h"
#include "tests/support/TestMonth.h"

#include "welfare/ui/grants/EloirasFrame.h"
#include "welfare/ui/grants/FelulvizsgFrame.h"
#include "welfare/ui/grants/KiegeszitesFrame.h"
#include "welfare/ui/grants/KornyezetTFrame.h"
#include "welfare/ui/grants/OsszBontasFrame.h"
#include "common/ui/clients/Ugyfel.h"
#include "welfare/ui/grants/PenzugyFrame.h"
#include "welfare/model/grants/TamFelvMegszuntetes.h"
#include "welfare/model/grants/TamFelvOsszegek.h"
#include "welfare/ui/grants/TamFelvSzOsszegek.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ActionButton.h"
#include "tests/common/administration/AdminTestSupport.h"
#include "tests/support/TestEvents.h"

#include <QPushButton>
#include <QToolButton>

namespace {

using namespace TamFelvOsszegek;

// What a run asked, showed and handed on, as text lines.
struct OsszegNaplo {
    // One line for each call, in the order of the calls. Tests compare the whole list, so an extra
    // message fails them just as a missing one does.
    QStringList sorok;
    QList<bool> valaszok;     // the Yes/No answers in turn
    QDate honap;              // the month the dialog answers (invalid: cancel)
    QMap<QDate, qint64> havi; // computed amounts; a month missing fails
    // The amount reported as already paid, whichever month is asked for.
    qint64 fizetett = 0;

    // The functions capture this object by its address. It has to outlive the returned value and
    // stay in place, so every test keeps it in a local variable until the run is over.
    Felulet felulet()
    {
        Felulet f;
        // The month is handed out even when it is invalid; the result alone says whether the
        // dialog was cancelled.
        f.honapKeres = [this](QDate &h) {
            sorok << QStringLiteral("dialog");
            h = honap;
            return honap.isValid();
        };
        f.informacio = [this](const QString &s) { sorok << QStringLiteral("info ") + s; };
        f.figyelmeztetes = [this](const QString &s) { sorok << QStringLiteral("warn ") + s; };
        f.kerdes = [this](const QString &s) {
            sorok << QStringLiteral("ask ") + s;
            // With no answer left the reply is No, so an unplanned question can't set off any
            // writing, and its line still shows up in the log.
            return !valaszok.isEmpty() && valaszok.takeFirst();
        };
        f.szamolas = [this](const QDate &h, Havi &out) {
            // A month without an entry stands for a failed computation and leaves the output
            // untouched. An entry of 0 is a success with the amount 0, a different case for the
            // code under test.
            if (!havi.contains(h))
                return false;
            out.osszeg = Currency::fromInt(havi.value(h));
            // Comes back as the last number of the supplement line, "4000 2", which shows that the
            // computed currency is carried through.
            out.penznem = 2;
            return true;
        };
        f.tetel = [this](const QDate &h, const Havi &out) {
            sorok << QStringLiteral("item %1 %2").arg(h.toString(Qt::ISODate), TamFelvMegszuntetes::OsszegSzoveg(out.osszeg));
        };
        f.fizetett = [this](const QDate &) { return Currency::fromInt(fizetett); };
        f.kiegeszites = [this](const QDate &k, const QDate &v, Currency o, int p) {
            sorok << QStringLiteral("supplement %1 %2 %3 %4").arg(k.toString(Qt::ISODate), v.toString(Qt::ISODate),
                                                                   TamFelvMegszuntetes::OsszegSzoveg(o), QString::number(p));
        };
        return f;
    }
    // Fills a run of months: from 1 May 2025 with 5 months, May to September. The start should be
    // the first of a month, because the computation looks up the exact date.
    void mind(const QDate &tol, int honapok, qint64 osszeg)
    {
        for (int i = 0; i < honapok; ++i)
            havi[tol.addMonths(i)] = osszeg;
    }
};

// Drops the day, so the tests compare months only.
QStringList toHonapok(const QList<QDate> &napok)
{
    QStringList out;
    for (const QDate &d : napok)
        out << d.toString(QStringLiteral("yyyy-MM"));
    return out;
}

} // namespace

TEST(TamFelvOsszegek, PaidMonthsFollowTheStartsMonthAndTheEnd)
{
    struct Eset {
        // An invalid end means a grant without one, and then even January 2030 is paid.
        QDate honap, vege;
        bool jar;
    } esetek[] = {
        {QDate(2025, 4, 1), QDate(2025, 9, 30), false}, {QDate(2025, 5, 1), QDate(2025, 9, 30), true},
        {QDate(2025, 9, 1), QDate(2025, 9, 30), true},  {QDate(2025, 9, 1), QDate(2025, 9, 1), true},
        {QDate(2025, 10, 1), QDate(2025, 9, 30), false}, {QDate(2030, 1, 1), QDate(), true},
    };
    // The start is 20 May in every case. 1 May is earlier but still paid, and 1 September is paid
    // with an end on the 1st as well as on the 30th: whole months are compared, not days.
    for (const Eset &e : esetek)
        EXPECT_EQ(Jar(e.honap, QDate(2025, 5, 20), e.vege), e.jar) << e.honap.toString(Qt::ISODate).toStdString();
}

TEST(TamFelvOsszegek, TwelveMonthsRunFromTheStartsMonthToTheEndsAtMostTwelve)
{
    struct Eset {
        QDate tol, ig;
        QString elso, utolso;
        // The expected number of months. 20 May 2025 to 31 March 2027 would be 23 months and is
        // cut to 12, so the last is April 2026; 10 March to 31 December 2024 gives its full 10.
        int db;
    } esetek[] = {
        {QDate(2025, 5, 20), QDate(2025, 9, 30), QStringLiteral("2025-05"), QStringLiteral("2025-09"), 5},
        {QDate(2025, 5, 20), QDate(2027, 3, 31), QStringLiteral("2025-05"), QStringLiteral("2026-04"), 12},
        {QDate(2024, 3, 10), QDate(2024, 12, 31), QStringLiteral("2024-03"), QStringLiteral("2024-12"), 10},
        {QDate(2024, 3, 10), QDate(2026, 1, 31), QStringLiteral("2024-03"), QStringLiteral("2025-02"), 12},
        // The start's month always, even past the end.
        {QDate(2025, 5, 20), QDate(2025, 4, 30), QStringLiteral("2025-05"), QStringLiteral("2025-05"), 1},
    };
    for (const Eset &e : esetek) {
        const QStringList h = toHonapok(TizenketHonap(e.tol, e.ig));
        // ASSERT, because the first and last entries are read next and an empty list has none.
        ASSERT_EQ(h.size(), e.db) << e.ig.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(h.first(), e.elso);
        EXPECT_EQ(h.last(), e.utolso);
    }
}

TEST(TamFelvOsszegek, TwelveMonthsAskRefuseIndividualAmountsAndSkipAFailedMonth)
{
    // May to September, five months, which stays under the limit of twelve.
    const QDate tol(2025, 5, 20), ig(2025, 9, 30);
    // No: nothing.
    {
        OsszegNaplo n;
        n.mind(QDate(2025, 5, 1), 5, 30000);
        n.valaszok = {false};
        EXPECT_TRUE(Tizenket(tol, ig, false, n.felulet()).atadott.isEmpty());
        // The question is the only line: after a No there is neither a message nor an item,
        // although amounts are ready for all five months.
        EXPECT_EQ(n.sorok, QStringList{QStringLiteral("ask ") + TizenketKerdes()});
    }
    // Yes with an individual amount: the refusal, nothing computed.
    {
        OsszegNaplo n;
        n.mind(QDate(2025, 5, 1), 5, 30000);
        n.valaszok = {true};
        // The individual amount is found out only after the question. The log below therefore has
        // the question first and the refusal second.
        EXPECT_TRUE(Tizenket(tol, ig, true, n.felulet()).atadott.isEmpty());
        EXPECT_EQ(n.sorok, (QStringList{QStringLiteral("ask Szeretne összegeket generálni a támogatás végéig?"),
                                        QStringLiteral("warn A pénzügyi adaton egyedi összeg szerepel, ezért a 12 "
                                                       "hónap nem generálható automatikusan!")}));
    }
    // Yes: every month handed on as computed (0 too: the items drop it); a failed month none.
    {
        OsszegNaplo n;
        n.mind(QDate(2025, 5, 1), 5, 30000);
        // June is computed as 0 and August fails. The two have to be told apart: June is handed
        // on, August is not.
        n.havi[QDate(2025, 6, 1)] = 0;
        n.havi.remove(QDate(2025, 8, 1));
        n.valaszok = {true};
        const Eredmeny e = Tizenket(tol, ig, false, n.felulet());
        // The failed month is reported in the result and doesn't stop the run, since September
        // still follows in the log.
        EXPECT_EQ(toHonapok(e.kimaradt), QStringList{QStringLiteral("2025-08")});
        // Skips the question, which the cases above have checked.
        EXPECT_EQ(n.sorok.mid(1), (QStringList{QStringLiteral("item 2025-05-01 30000"), QStringLiteral("item 2025-06-01 0"),
                                               QStringLiteral("item 2025-07-01 30000"),
                                               QStringLiteral("item 2025-09-01 30000")}));
    }
}

TEST(TamFelvOsszegek, OneMonthIsCheckedComputedAndAddedAboveZero)
{
    const QDate tol(2025, 5, 20), ig(2025, 9, 30);
    struct Eset {
        QDate honap;
        // A negative amount means that the month gets no entry, so its computation fails.
        qint64 osszeg;
        QStringList sorok;
    } esetek[] = {
        {QDate(), 30000, {QStringLiteral("dialog")}},
        {QDate(2025, 4, 1), 30000, {QStringLiteral("dialog"), QStringLiteral("info Erre a hónapra nem jár támogatás!")}},
        {QDate(2025, 9, 1), 30000, {QStringLiteral("dialog"), QStringLiteral("item 2025-09-01 30000")}},
        {QDate(2025, 10, 1), 30000, {QStringLiteral("dialog"), QStringLiteral("info Erre a hónapra nem jár támogatás!")}},
        {QDate(2025, 7, 1), 0, {QStringLiteral("dialog")}},
        // A failed computation: nothing written.
        {QDate(2025, 8, 1), -1, {QStringLiteral("dialog")}},
    };
    // A month computed as 0 and a failed one end alike here, with the dialog's line alone: no item
    // and no message. The refused months in the table do get a message.
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.honap.toString(Qt::ISODate).toStdString());
        OsszegNaplo n;
        n.honap = e.honap;
        // An entry is made for the refused months too, so their refusal can't be due to a missing
        // amount.
        if (e.osszeg >= 0)
            n.havi[e.honap] = e.osszeg;
        OsszegFelvitel(tol, ig, n.felulet());
        EXPECT_EQ(n.sorok, e.sorok);
    }
}

TEST(TamFelvOsszegek, SzamolOffersTheDifferenceAsTheMonthsSupplement)
{
    const QDate tol(2025, 5, 20), ig(2025, 9, 30);
    // The text has to match to the letter, with its two spaces and its line break. The difference
    // is the computed 34000 less the paid 30000.
    const QString elteres = QStringLiteral("warn A pénzügyben szerepelő  összeg és a\r\n program által most kiszámolt "
                                           "összeg eltér. Az eltérés nagysága: 4000 Ft");
    const QString kerdes = QStringLiteral("ask Tegyük kiegészítésbe az eltérés összegét?");
    struct Eset {
        // Compared with the computed 34000. Only a smaller paid amount leads to the offer; an
        // equal 34000 and a larger 40000 both end in the information, without a question.
        qint64 fizetett;
        QList<bool> valaszok;
        QStringList sorok;
    } esetek[] = {
        {30000, {true}, {QStringLiteral("dialog"), elteres, kerdes, QStringLiteral("supplement 2025-07-01 2025-07-31 4000 2")}},
        {30000, {false}, {QStringLiteral("dialog"), elteres, kerdes}},
        {34000, {}, {QStringLiteral("dialog"), QStringLiteral("info A program által kiszámolt összeg:34000 Ft")}},
        {40000, {}, {QStringLiteral("dialog"), QStringLiteral("info A program által kiszámolt összeg:34000 Ft")}},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.fizetett);
        OsszegNaplo n;
        n.honap = QDate(2025, 7, 1);
        // The same amount in every case, so the cases differ only in what was paid and how the
        // question was answered.
        n.havi[n.honap] = 34000;
        n.fizetett = e.fizetett;
        n.valaszok = e.valaszok;
        Szamol(tol, ig, n.felulet());
        EXPECT_EQ(n.sorok, e.sorok);
    }
    // The month checks as for one month.
    OsszegNaplo n;
    // October is after the end on 30 September. No amount is set for it, and the log shows the
    // refusal as the only reply.
    n.honap = QDate(2025, 10, 1);
    Szamol(tol, ig, n.felulet());
    EXPECT_EQ(n.sorok, (QStringList{QStringLiteral("dialog"), QStringLiteral("info Erre a hónapra nem jár támogatás!")}));
}

// Opens the real window with a fixed date for "today", so the months and defaults of new rows
// don't depend on the day the tests run.
class TamFelvOsszegekWindowTest : public TamFelvTest {
protected:
    void SetUp() override
    {
        TamFelvTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Set before any window is opened. 3 June 2025 lies within the grants from May to
        // September that the tests below use.
        TframeEloiras::Ma = [] { return QDate(2025, 6, 3); };
        TframeFelulvizsg1::Ma = [] { return QDate(2026, 3, 15); };
        TframeKornyezettanulmany::Ma = [] { return QDate(2026, 3, 15); };
    }
    void TearDown() override
    {
        // These functions are static and would stay in force for the tests of other fixtures.
        TframeEloiras::Ma = nullptr;
        TframeFelulvizsg1::Ma = nullptr;
        TframeKornyezettanulmany::Ma = nullptr;
        TamFelvSzOsszegek::HonapKeres = nullptr;
        TamFelvTest::TearDown();
    }
    // Reads from the frame's own table, so each detail page of the window can be checked in the
    // same way.
    static Field *mezo(TframeBase *fr, const char *name) { return fr->tbFrTable->fieldByName(QString::fromLatin1(name)); }
    // Posts a prescription of the amount; the boxes shown.
    static QStringList eloiras(TframeEloiras *fr, qint64 osszeg, const QDate &nap = {})
    {
        fr->FrDSInsert->trigger();
        EXPECT_EQ(fr->tbFrTable->state(), DatasetState::Insert);
        EXPECT_TRUE(enterField(fr->tbFrTable, QStringLiteral("PenzOsszeg"), osszeg)) << "PenzOsszeg";
        // Without a valid date the month field is left alone, and the prescription keeps the month
        // that the new row came with.
        if (nap.isValid())
            typeMonth(fr->ymEloirasDatum, nap.year(), nap.month());
        // Set up after the typing, so the returned texts are those of the save alone.
        ScriptedMessageBoxes boxes;
        fr->FrDSPost->trigger();
        return admintest::shownTexts(boxes);
    }
    // The payment items as "month amount".
    static QStringList tetelek(TframePenzugy *fr)
    {
        QStringList out;
        Dataset &t = *fr->tbFrTable;
        // The rows are read by index, which leaves the table's current row where it was.
        for (int r = 0; r < t.recordCount(); ++r)
            out << QStringLiteral("%1 %2").arg(
                mezo(fr, "EsedekesDatum")->valueAt(r).toDateTime().toString(QStringLiteral("yyyy-MM-dd")),
                TamFelvMegszuntetes::OsszegSzoveg(mezo(fr, "UtalasOsszeg")->valueAt(r).value<Currency>()));
        // Each text starts with the date as year, month, day, so sorting puts the items in order
        // of time, whatever order the table has.
        out.sort();
        return out;
    }
    // Runs an action with the month dialog answered in advance. The answers are for message boxes
    // in the order they appear, and a plain message takes one too: {IDOK, IDNO} closes the warning
    // and then declines the question.
    static QStringList nyomd(QAction *a, QDate honap, QList<int> valaszok = {})
    {
        // The month is captured by copy because the hook stays installed after the return, until
        // the next call or TearDown.
        TamFelvSzOsszegek::HonapKeres = [honap](QDate &h) {
            h = honap;
            return true;
        };
        ScriptedMessageBoxes boxes(valaszok);
        a->trigger();
        return admintest::shownTexts(boxes);
    }
};

using TamFelvOsszegekOnBothEnginesTest = TamFelvOsszegekWindowTest;

// The due month's payment item given another amount as the clerk does it: the payments page, the
// row chosen by keys, edited, the amount typed, posted; then back on the page that was showing.
static bool tetelAtirasa(TfrmTamFelvSz &w, const QDate &honap, qint64 osszeg)
{
    // Remembered so that the caller finds the window on the page it was working on.
    QWidget *lap = w.pageMaster->currentWidget();
    if (!chooseTab(w.pageMaster, w.tsPenzugy))
        return false;
    Dataset *t = w.frPenzugy->tbFrTable;
    // The test is run against the table's current row while the keys move through the grid, so it
    // reads the field without an index.
    if (!chooseRowWhereByKeys(w.frPenzugy->dbgFrGrid1, t, [&] {
            return t->fieldByName(QStringLiteral("EsedekesDatum"))->asDateTime().date() == honap;
        }))
        return false;
    w.frPenzugy->FrDSEdit->trigger();
    // The result is kept, not returned at once, so the row is posted and doesn't stay in edit when
    // the typing fails.
    const bool beirva = enterField(t, QStringLiteral("UtalasOsszeg"), osszeg);
    w.frPenzugy->FrDSPost->trigger();
    // Browse state proves that the post went through; a refused one would leave the row in edit.
    // The return to the first page is tried only after that.
    return beirva && t->state() == DatasetState::Browse && chooseTab(w.pageMaster, lap);
}

TEST_P(TamFelvOsszegekOnBothEnginesTest, PrescriptionOneMonthAndTwelveMonthsWriteItemsOfTheMonthlyAmount)
{
    // The grant's prescriptions are the ones typed here.
    const int felv = felvetel({.kezdete = QDate(2025, 5, 20), .vege = QDate(2025, 9, 30), .eloiras = false});
    auto w = szerkeszt(felv, &TfrmTamFelvSz::tsEloiras);
    // While editing the two actions are on.
    EXPECT_TRUE(w->aOsszegFelvitel->isEnabled());
    EXPECT_TRUE(w->frKiegeszites->btnSzamolas->isEnabled());
    // A saved prescription's month becomes an item.
    EXPECT_EQ(eloiras(w->frEloiras, 30000), QStringList());
    // One item only: saving a prescription writes the month it begins with, not the months after
    // it.
    EXPECT_EQ(tetelek(w->frPenzugy), QStringList{QStringLiteral("2025-05-01 30000")});
    // A later prescription of 0 writes nothing.
    EXPECT_EQ(eloiras(w->frEloiras, 0, QDate(2025, 7, 1)), QStringList());
    // The 0 still takes effect from July on. That is why September gets no item further down,
    // while June, before it, gets 30000.
    EXPECT_EQ(tetelek(w->frPenzugy), QStringList{QStringLiteral("2025-05-01 30000")});

    // One month: before the start's month and after the end refused; September 0, June added.
    const QString nemJar = QStringLiteral("Erre a hónapra nem jár támogatás!");
    EXPECT_EQ(nyomd(w->aOsszegFelvitel, QDate(2025, 4, 1)), QStringList{nemJar});
    EXPECT_EQ(nyomd(w->aOsszegFelvitel, QDate(2025, 10, 1)), QStringList{nemJar});
    EXPECT_EQ(nyomd(w->aOsszegFelvitel, QDate(2025, 9, 1)), QStringList());
    EXPECT_EQ(nyomd(w->aOsszegFelvitel, QDate(2025, 6, 1)), QStringList());
    EXPECT_EQ(tetelek(w->frPenzugy), (QStringList{QStringLiteral("2025-05-01 30000"), QStringLiteral("2025-06-01 30000")}));

    // Twelve months: No adds nothing; Yes hands every month on, the 0 months get none.
    {
        ScriptedMessageBoxes boxes({IDNO});
        w->osszegek->TizenketHonap();
        EXPECT_EQ(admintest::shownTexts(boxes), QStringList{QStringLiteral("Szeretne összegeket generálni a támogatás végéig?")});
    }
    // Still May and June: neither the refused months nor the No has added anything.
    EXPECT_EQ(tetelek(w->frPenzugy).size(), 2);
    // Ends the stretch at 0. By now the monthly amounts are 30000 for May and June, 0 for July,
    // and 32000 from August on.
    EXPECT_EQ(eloiras(w->frEloiras, 32000, QDate(2025, 8, 1)), QStringList());
    {
        ScriptedMessageBoxes boxes({IDYES});
        w->osszegek->TizenketHonap();
    }
    // Of the five months handed on, May and June have their items already and get no second one,
    // July is 0 and is dropped, and August and September are new.
    const QStringList negy{QStringLiteral("2025-05-01 30000"), QStringLiteral("2025-06-01 30000"),
                           QStringLiteral("2025-08-01 32000"), QStringLiteral("2025-09-01 32000")};
    EXPECT_EQ(tetelek(w->frPenzugy), negy);

    // An individual amount refuses the twelve months.
    ASSERT_TRUE(tetelAtirasa(*w, QDate(2025, 5, 1), 31000));
    {
        ScriptedMessageBoxes boxes({IDYES});
        w->osszegek->TizenketHonap();
        // The second box, after the question. value(1) gives an empty text if it never came, so
        // the comparison fails without an access out of range.
        EXPECT_EQ(admintest::shownTexts(boxes).value(1),
                  QStringLiteral("A pénzügyi adaton egyedi összeg szerepel, ezért a 12 hónap nem generálható automatikusan!"));
    }
    // Only the amount changed by hand may differ. The refused run neither puts May back nor adds
    // July.
    QStringList egyedi = negy;
    egyedi[0] = QStringLiteral("2025-05-01 31000");
    EXPECT_EQ(tetelek(w->frPenzugy), egyedi);

    // The items are stored with the grant.
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        // Leaving edit means that the grant was saved. If it wasn't, the texts of the boxes say
        // why.
        ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << admintest::shownTexts(boxes).join('|').toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ?"), {felv}), 4);
    // Both buttons were on at the start of the test, and saving has ended the editing.
    EXPECT_FALSE(w->aOsszegFelvitel->isEnabled());
    EXPECT_FALSE(w->frKiegeszites->btnSzamolas->isEnabled());
}

TEST_P(TamFelvOsszegekOnBothEnginesTest, ANewGrantOfAFlaggedTitleIsOfferedTheTwelveMonthsInItsSave)
{
    // This mark on the title is what brings up the question when a new grant is saved.
    exec(QStringLiteral("UPDATE EllJogcim SET GenOsszeg12 = 1 WHERE JogcimID = ?"), {m_rendszeres});
    const int felv = felvetel({});
    struct Eset {
        QDate vege;
        // The answer given to the question about the twelve months; the other questions of the
        // save have fixed answers.
        int valasz;
        // After a No only the item of the prescription is left. With Yes, May to September gives
        // 5, and an end in March 2027 is held at 12.
        int tetelek;
    } esetek[] = {{QDate(2025, 9, 30), IDNO, 1}, {QDate(2025, 9, 30), IDYES, 5}, {QDate(2027, 3, 31), IDYES, 12}};
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.vege.toString(Qt::ISODate).toStdString() + " " + std::to_string(e.valasz));
        // A new client for each round, so that grants saved in earlier rounds don't belong to the
        // one being recorded.
        const int ugyf = ugyfel(QStringLiteral("Új ügyfél"));
        auto w = open<TfrmTamFelvSz>();
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), felv));
        trigger(w.get(), w->aInsertDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        // Names the field in the failure, as one helper serves several of them.
        const auto beir = [&w](const char *nev, const QVariant &v) {
            EXPECT_TRUE(enterField(w->quMaster, QString::fromLatin1(nev), v)) << QString::fromLatin1(nev).toStdString();
        };
        beir("UgyfelID", ugyf);
        beir("EllFormaID", 2223);
        beir("JogcimID", m_rendszeres);
        beir("FelvUgyiratszam", QStringLiteral("H-2"));
        beir("UgyintezoID", m_dolgozo);
        beir("UtalasTipusID", m_postai);
        for (const char *nap : {"FelvetelDatuma", "FolyositasDatum"}) {
            EXPECT_TRUE(enterField(w->quMaster, QString::fromLatin1(nap), QDate(2025, 5, 20))) << QString::fromLatin1(nap).toStdString();
        }
        EXPECT_TRUE(enterField(w->quMaster, QStringLiteral("MegszunesDatuma"), e.vege)) << QStringLiteral("MegszunesDatuma").toStdString();
        EXPECT_TRUE(enterField(w->quMaster, QStringLiteral("FelvEgyFoJov"), 50000)) << QStringLiteral("FelvEgyFoJov").toStdString();
        EXPECT_TRUE(chooseTab(w->pageMaster, w->tsEloiras));
        // Typed before the grant is saved, as the twelve months are computed from this amount
        // during that save.
        EXPECT_EQ(eloiras(w->frEloiras, 30000), QStringList());
        QStringList kerdesek;
        // Answers by the text and not by position, because the save asks other questions as well.
        // The one about missing deductions gets No, the rest Yes, so the save can go through.
        const MessageBoxHandler elozo = setMessageBoxHandler([&](const MessageBoxRequest &r) {
            kerdesek << r.text;
            if (r.text == TamFelvOsszegek::TizenketKerdes())
                return e.valasz;
            return r.text.startsWith(QStringLiteral("Nem adott meg levonásokat")) ? IDNO : IDYES;
        });
        trigger(w.get(), w->aPostDS);
        // Put back before the ASSERT, which could leave the test at once. The handler refers to
        // this round's locals and must not stay installed beyond them.
        setMessageBoxHandler(elozo);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << kerdesek.join('|').toStdString();
        // Exactly once: the offer must be neither left out nor repeated during the save.
        EXPECT_EQ(kerdesek.count(TamFelvOsszegek::TizenketKerdes()), 1);
        const int uj = value(QStringLiteral("SELECT MAX(FelvetelID) FROM EllFelvetel")).toInt();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ?"), {uj}), e.tetelek);
    }
}

TEST_P(TamFelvOsszegekOnBothEnginesTest, ANewPrescriptionOfAnEntitlementKindStartsAtZero)
{
    exec(QStringLiteral("UPDATE EllForma SET Jogosultsag = 1 WHERE EllFormaID = 2223"));
    struct Eset {
        int jogcim;
        // With the mark on the form the regular title starts at 0, while the one-off title of the
        // same form keeps the basic amount.
        bool nulla;
    } esetek[] = {{m_rendszeres, true}, {m_egyszeri, false}};
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.jogcim);
        const int felv = felvetel({.jogcim = e.jogcim, .kezdete = QDate(2025, 5, 20)});
        auto w = szerkeszt(felv, &TfrmTamFelvSz::tsEloiras);
        TframeEloiras *fr = w->frEloiras;
        // Set before the insert, because the new row takes its amount at that moment. A value
        // other than 0 is needed to tell the two cases apart.
        fr->Alaposszeg = 25000;
        fr->FrDSInsert->trigger();
        ASSERT_EQ(fr->tbFrTable->state(), DatasetState::Insert);
        EXPECT_EQ(mezo(fr, "PenzOsszeg")->asCurrency(), e.nulla ? Currency() : Currency::fromInt(25000));
        EXPECT_EQ(mezo(fr, "PenznemID")->asInteger(), 1);
        // The new row is given up first and the grant's editing after it, so the round stores
        // nothing.
        fr->FrDSCancel->trigger();
        trigger(w.get(), w->aCancelDS);
    }
}

TEST_P(TamFelvOsszegekOnBothEnginesTest, SzamolAddsTheDifferenceAsTheMonthsSupplement)
{
    const int felv = felvetel({.kezdete = QDate(2025, 5, 20), .vege = QDate(2025, 9, 30)});
    auto w = szerkeszt(felv, &TfrmTamFelvSz::tsEloiras);
    EXPECT_EQ(eloiras(w->frEloiras, 30000), QStringList());
    // From July on 34000 applies, and July gets an item of that amount, so paid and computed are
    // equal at first.
    EXPECT_EQ(eloiras(w->frEloiras, 34000, QDate(2025, 7, 1)), QStringList());
    // The item equals the computed amount: information only.
    EXPECT_EQ(nyomd(w->osszegek->aSzamol, QDate(2025, 7, 1)),
              QStringList{QStringLiteral("A program által kiszámolt összeg:34000 Ft")});
    // July's item lowered to 30000: the difference offered; No adds nothing, Yes the supplement.
    ASSERT_TRUE(tetelAtirasa(*w, QDate(2025, 7, 1), 30000));
    // The computed 34000 stays as it is and the item becomes 30000, so 4000 is offered. The
    // warning and the question come as two boxes, in this order.
    const QStringList kerdesek{QStringLiteral("A pénzügyben szerepelő  összeg és a\r\n program által most kiszámolt összeg "
                                              "eltér. Az eltérés nagysága: 4000 Ft"),
                               QStringLiteral("Tegyük kiegészítésbe az eltérés összegét?")};
    EXPECT_EQ(nyomd(w->osszegek->aSzamol, QDate(2025, 7, 1), {IDOK, IDNO}), kerdesek);
    Dataset *kieg = w->frKiegeszites->tbFrTable;
    // The table need not be open as long as there is no supplement; a closed one counts as empty.
    EXPECT_EQ(kieg->isActive() ? kieg->recordCount() : 0, 0);
    EXPECT_EQ(nyomd(w->osszegek->aSzamol, QDate(2025, 7, 1), {IDOK, IDYES}), kerdesek);
    ASSERT_EQ(kieg->recordCount(), 1);
    EXPECT_EQ(mezo(w->frKiegeszites, "KiegeszitesKezdete")->asDateTime().date(), QDate(2025, 7, 1));
    // The supplement covers the whole month that was chosen, from its first day to its last.
    EXPECT_EQ(mezo(w->frKiegeszites, "KiegeszitesVege")->asDateTime().date(), QDate(2025, 7, 31));
    EXPECT_EQ(mezo(w->frKiegeszites, "PenzOsszeg")->asCurrency(), Currency::fromInt(4000));
    EXPECT_EQ(mezo(w->frKiegeszites, "PenznemID")->asInteger(), 1);
    // Before the start's month: the month check's message.
    EXPECT_EQ(nyomd(w->osszegek->aSzamol, QDate(2025, 4, 1)), QStringList{QStringLiteral("Erre a hónapra nem jár támogatás!")});
    trigger(w.get(), w->aCancelDS);
}

TEST_P(TamFelvOsszegekOnBothEnginesTest, NextReviewButtonAndTheDefaultsOfNewReviewAndStudyRows)
{
    const int felv = lakasFelvetel({.kezdete = QDate(2025, 5, 20), .jogero = QDate(2025, 6, 15)});
    exec(QStringLiteral("UPDATE EllFelvetel SET FelvEgyFoJov = ?, FelvPenznemID = 1 WHERE FelvetelID = ?"),
         {d().currencyToSql(Currency::fromInt(85000)), felv});
    // This grant is made without the date that the next review is counted from, so the button can
    // only ask for it.
    const int nelkul = felvetel({.kezdete = QDate(2025, 5, 20)});
    exec(QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Vizsgáló', 1)"));
    const int vizsgalo = value(QStringLiteral("SELECT MAX(DolgozoID) FROM Dolgozo")).toInt();
    {
        auto w = szerkeszt(nelkul, &TfrmTamFelvSz::tsFelulvizsgalat);
        ScriptedMessageBoxes boxes;
        w->btnKovFelulVizsg->click();
        EXPECT_EQ(admintest::shownTexts(boxes),
                  QStringList{QStringLiteral("Adja meg a jogerő dátumát a következő felülvizsgálat számításhoz.")});
        // Besides the message, the field has to stay empty; no date may be made up from the start
        // of the grant.
        EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("KovFelulVizsg"))->isNull());
        trigger(w.get(), w->aCancelDS);
    }
    auto w = szerkeszt(felv, &TfrmTamFelvSz::tsFelulvizsgalat);
    Field *kov = w->quMaster->fieldByName(QStringLiteral("KovFelulVizsg"));
    w->btnKovFelulVizsg->click();
    // One year after 15 June 2025, less a day.
    EXPECT_EQ(kov->asDateTime().date(), QDate(2026, 6, 14));
    w->btnKovFelulVizsg->click();
    // The second press counts from the date already there and adds a full year. The day is taken
    // off only once, otherwise this would be 13 June.
    EXPECT_EQ(kov->asDateTime().date(), QDate(2027, 6, 14));

    // A review saved with a performer: the next new row takes it, and the grant's income.
    TframeFelulvizsg1 *fr = w->frFelulvizsg;
    fr->FrDSInsert->trigger();
    // Taken over from the grant's income set at the top of the test, before any review has been
    // saved.
    EXPECT_EQ(mezo(fr, "EgyFoJov")->asCurrency(), Currency::fromInt(85000));
    ASSERT_TRUE(enterField(fr->tbFrTable, QStringLiteral("VegezteDolgozoID"), vizsgalo));
    {
        ScriptedMessageBoxes boxes;
        fr->FrDSPost->trigger();
        ASSERT_EQ(fr->tbFrTable->state(), DatasetState::Browse) << admintest::shownTexts(boxes).join('|').toStdString();
    }
    fr->FrDSInsert->trigger();
    // The row just saved is the source of this value; the test hasn't typed it into the new row.
    EXPECT_EQ(mezo(fr, "VegezteDolgozoID")->value().toInt(), vizsgalo);
    fr->FrDSCancel->trigger();

    // An environment study likewise: the last saved performer.
    EXPECT_TRUE(chooseTab(w->pageMaster, w->tsKornyezet));
    TframeKornyezettanulmany *kt = w->frKornyezet;
    kt->FrDSInsert->trigger();
    // The performer saved with the review shows up here as well, so both pages offer the same
    // remembered person.
    EXPECT_EQ(mezo(kt, "Vegezte1")->value().toInt(), vizsgalo);
    // A different person from the one offered, so that the check in the second window shows the
    // latest save and not the review's.
    ASSERT_TRUE(enterField(kt->tbFrTable, QStringLiteral("Vegezte1"), m_dolgozo));
    ASSERT_TRUE(enterField(kt->tbFrTable, QStringLiteral("Eredmeny1"), QStringLiteral("Megfelelt")));
    {
        ScriptedMessageBoxes boxes;
        kt->FrDSPost->trigger();
        ASSERT_EQ(kt->tbFrTable->state(), DatasetState::Browse) << admintest::shownTexts(boxes).join('|').toStdString();
    }
    // The grant's editing is cancelled after the study row was posted. The remembered performer
    // has to survive that, as the second window shows.
    trigger(w.get(), w->aCancelDS);
    // Another window of the same user remembers it.
    auto masik = szerkeszt(felv, &TfrmTamFelvSz::tsKornyezet);
    // The first window is still open here, so the value can't depend on its being closed.
    masik->frKornyezet->FrDSInsert->trigger();
    EXPECT_EQ(mezo(masik->frKornyezet, "Vegezte1")->value().toInt(), m_dolgozo);
    masik->frKornyezet->FrDSCancel->trigger();
    trigger(masik.get(), masik->aCancelDS);
}

TEST_P(TamFelvOsszegekOnBothEnginesTest, TheSplitsClientPickerReopensTheWindowsClientList)
{
    const int felv = felvetel({});
    auto w = szerkeszt(felv, &TfrmTamFelvSz::tsBontas);
    TframeOsszBontas *fr = w->frOsszBontas;
    fr->FrDSInsert->trigger();
    ASSERT_TRUE(fr->btnCelUgyfel->isEnabled());
    // A client recorded while the window is open (as the picker's register may do).
    const int kesobbi = ugyfel(QStringLiteral("Később felvett"));
    // The window's list was read when it was opened, so the new client is not in it yet. Without
    // this check the last one would prove nothing.
    EXPECT_FALSE(w->qUgyfel->locate(QStringLiteral("UgyfelID"), kesobbi));
    {
        // Set up before the click, because the click opens the picker, and the driver has to be
        // waiting to close it.
        admintest::WindowDriver driver;
        driver.on<TfrmUgyfel>([](TfrmUgyfel &p) { p.SetModalResult(IDCANCEL); });
        fr->btnCelUgyfel->click();
    }
    // The picker was cancelled and the client is found all the same: the list is read again
    // whatever the picker's result.
    EXPECT_TRUE(w->qUgyfel->locate(QStringLiteral("UgyfelID"), kesobbi));
    fr->FrDSCancel->trigger();
    trigger(w.get(), w->aCancelDS);
}

// Covers the window tests only. The plain TEST cases above run once each and need no database.
KALVORA_DB_TEST_SUITE(TamFelvOsszegekOnBothEnginesTest);
