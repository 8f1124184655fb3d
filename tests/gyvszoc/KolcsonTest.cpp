// Interest-free loans: the per-capita income of a loan's household (rounding, members without
// income, the work table refilled for another client, the loan's income rows replaced on save),
// the editor's required fields and display by decision, the list's row limit and the central
// purposes.

#include "tests/gyvszoc/KatalogusTestSupport.h"
#include "tests/support/TestGrid.h"
#include "platform/ui/DBGrid.h"

#include "common/ui/lists/BaseZimra.h"
#include "welfare/ui/meanstest/EgyFoJovSzamol.h"
#include "welfare/ui/repayments/KKFizetes.h"
#include "welfare/ui/catalogue/KKFelhCel.h"
#include "welfare/ui/catalogue/KKJovSavok.h"
#include "welfare/ui/repayments/KKTetel.h"
#include "welfare/ui/repayments/KamatmentesKolcson.h"
#include "welfare/model/repayments/KolcsonService.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestModal.h"

#include <QLabel>
#include <QTimer>
#include <QToolButton>

using namespace admintest;

namespace {

// A work table with the given totals (null: no income row) and counted flags.
void kkWorkRows(Dataset &work, const QList<std::optional<qint64>> &totals, const QList<bool> &need)
{
    // The table's columns must exist before a row can be appended, so each caller passes a Dataset
    // that has not been set up yet.
    KolcsonService::CreateWorkTable(work);
    for (int i = 0; i < totals.size(); ++i) {
        work.append();
        work.fieldByName(QStringLiteral("UgyfelID"))->setValue(i + 1);
        // A position missing from need counts as true, so an empty list means that every member is
        // counted and a case names flags only where one is off.
        work.fieldByName(QStringLiteral("Need"))->setAsBoolean(need.value(i, true));
        // With nullopt the field is never assigned and stays NULL, which keeps "no income row"
        // apart from an income of 0.
        if (totals[i])
            work.fieldByName(QStringLiteral("Income"))->setAsCurrency(Currency::fromInt(*totals[i]));
        work.post();
    }
}

} // namespace

// Each case builds its own work table in memory, so the rounding rule is checked without a
// database. The expected value is the sum of the counted totals divided by the number of counted
// members.
TEST(KolcsonEgyFoJovTest, CountedTotalsDividedByTheCountedMembersHalvesAwayFromZero)
{
    struct Case {
        QList<std::optional<qint64>> totals;
        QList<bool> need;
        qint64 expected;
    };
    // 100001 / 2 = 50000.5 gives 50001 and 70001 / 2 = 35000.5 gives 35001. Both whole parts are
    // even, so rounding halves to the even neighbour would give 50000 and 35000 and fail. 150001 /
    // 3 = 50000.33 still goes down to 50000. The last two cases have no counted member: the result
    // must be 0 and not a division by zero.
    const Case cases[] = {
        {{100000, 50000, 0}, {}, 50000},
        {{100001, 0}, {}, 50001},
        {{70001, 0}, {}, 35001},
        {{100000, 50001, 0}, {}, 50000},
        // A member without income counts in the divisor.
        {{100000, std::nullopt}, {}, 50000},
        // Members not counted are left out of both.
        {{100000, 900000}, {true, false}, 100000},
        {{100000}, {false}, 0},
        {{}, {}, 0},
    };
    for (const Case &c : cases) {
        Dataset work;
        kkWorkRows(work, c.totals, c.need);
        EXPECT_EQ(KolcsonService::EgyFoJov(work), Currency::fromInt(c.expected)) << c.expected;
    }
}

// Checks the two pure functions behind the loan editor without opening a window; the editor test
// further down checks that the form follows the same rules.
TEST(KolcsonDontesTest, DecisionDecidesWhatShowsAndWhatIsRequired)
{
    using KolcsonService::KotelezoMezok;
    using KolcsonService::Megjelenes;
    // These three are required whatever the decision, the decision itself included. The lists are
    // compared in order, so the fields of a decision must come after these and in the sequence
    // given.
    const QStringList alap{QStringLiteral("UgyfelID"), QStringLiteral("FelhCelID"), QStringLiteral("Dontes")};
    EXPECT_EQ(KotelezoMezok(QStringLiteral("F")), (alap + QStringList{QStringLiteral("KerDatum")}));
    EXPECT_EQ(KotelezoMezok(QStringLiteral("M")),
              (alap + QStringList{QStringLiteral("HatSzama"), QStringLiteral("HatKelte"), QStringLiteral("Osszeg")}));
    EXPECT_EQ(KotelezoMezok(QStringLiteral("E")),
              (alap + QStringList{QStringLiteral("ElutHatSzama"), QStringLiteral("ElutHatKelte")}));
    // With no decision chosen yet only the common fields are demanded; since Dontes is one of
    // them, such a loan is still incomplete.
    EXPECT_EQ(KotelezoMezok(QString()), alap);
    struct Case {
        const char *dontes;
        bool megallapitas, elutasitas, kezesGomb;
    };
    // 'M' shows the rejection part as well as the award part, while 'E' hides the award part and
    // the guarantor button. An empty decision shows the same as 'M', and only 'F' hides all three.
    for (const Case &c : {Case{"F", false, false, false}, Case{"M", true, true, true}, Case{"E", false, true, false},
                          Case{"", true, true, true}}) {
        const auto m = Megjelenes(QString::fromLatin1(c.dontes));
        EXPECT_EQ(m.megallapitas, c.megallapitas) << c.dontes;
        EXPECT_EQ(m.elutasitas, c.elutasitas) << c.dontes;
        EXPECT_EQ(m.kezesGomb, c.kezesGomb) << c.dontes;
    }
}

// The helpers write rows straight with SQL, so the editors' required-field checks do not apply to
// them. Dates and amounts pass through d() to get the form the database under test stores. The
// helpers that return a key read it back as MAX of the key column, which holds only while no other
// insert comes between the two statements.
class KolcsonTest : public KatalogusDbTest {
protected:
    int addUgyfel(const QString &nev, const QDate &szul = QDate(1980, 1, 1))
    {
        exec(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, szulido, adoszam) VALUES (?, ?, '8123456789')"),
             {nev, d().dateToSql(szul)});
        return value(QStringLiteral("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toInt();
    }
    // The members are inserted in the order given, so a test can pass them unsorted to see that
    // the code under test does its own ordering.
    int addHaztartas(const QList<int> &tagok)
    {
        exec(QStringLiteral("INSERT INTO SzeHaztartas (Aktiv) VALUES (1)"));
        const int h = value(QStringLiteral("SELECT MAX(HaztartasID) FROM SzeHaztartas")).toInt();
        for (int tag : tagok)
            exec(QStringLiteral("INSERT INTO SzeTag (HaztartasID, TagID, Datum) VALUES (?, ?, ?)"),
                 {h, tag, d().dateTimeToSql(QDateTime(QDate(2020, 1, 1), QTime(0, 0)))});
        return h;
    }
    // The parameters run client, join type, record, while the column list has FelvetelID before
    // JoinType; the value list swaps them to match. Both are plain ints, so a mixed-up call would
    // compile and store a row of another record.
    void addJov(int ugyfel, int joinType, int felvetel, qint64 income, qint64 wage = 0)
    {
        exec(QStringLiteral("INSERT INTO SzeUgyfelJov (UgyfelID, FelvetelID, JoinType, Income, IncomeWage)"
                            " VALUES (?, ?, ?, ?, ?)"),
             {ugyfel, felvetel, joinType, d().currencyToSql(Currency::fromInt(income)),
              d().currencyToSql(Currency::fromInt(wage))});
    }
    // ours marks a central purpose, which the purposes window refuses to delete or rename.
    int addFelhCel(const QString &nev, bool ours = false)
    {
        exec(QStringLiteral("INSERT INTO EllKKFelhCel (Nev, Ours) VALUES (?, ?)"), {nev, ours ? 1 : 0});
        return value(QStringLiteral("SELECT MAX(ID) FROM EllKKFelhCel")).toInt();
    }
    // KerDatum is filled for every decision, so an 'F' loan made here has all its required fields.
    // An 'M' loan made here lacks its decision number, date and amount: it can be opened and
    // shown, but would not pass the editor's save check.
    int addKolcson(int ugyfel, int cel, const QString &dontes = QStringLiteral("F"))
    {
        exec(QStringLiteral("INSERT INTO EllSzocKolcson (UgyfelID, FelhCelID, Dontes, KerDatum) VALUES (?, ?, ?, ?)"),
             {ugyfel, cel, dontes, d().dateTimeToSql(QDateTime(QDate(2026, 1, 5), QTime(0, 0)))});
        return value(QStringLiteral("SELECT MAX(ID) FROM EllSzocKolcson")).toInt();
    }
    // Shows the window modally and runs act on it once it shows.
    static int run(TfrmBase *w, std::function<void()> act)
    {
        // ShowModal blocks until the window closes, so act has to be queued beforehand; the zero
        // timer fires inside the modal event loop. act must itself close the window, by saving or
        // discarding, or ShowModal does not return.
        QTimer::singleShot(0, [act] { act(); });
        return w->ShowModal();
    }
    static void trigger(TfrmBaseZimra *w, QAction *action)
    {
        // The first refresh matters because triggering a disabled action does nothing, and the
        // enabled state may date from before the last row change. Events are then processed and
        // the states refreshed again, so the next check sees the outcome.
        w->UpdateActions();
        action->trigger();
        QApplication::processEvents();
        w->UpdateActions();
    }
    static QVariant when(const QDate &day) { return QDateTime(day, QTime(0, 0)); }
};

// Follows one household through filling, computing and storing, with decoy rows that differ from
// the loan's own rows in just one key: the join type or the loan.
TEST_P(KolcsonTest, WorkTableHoldsTheHouseholdWithTheRecordsIncomesAndReplacesTheLoansRows)
{
    const int a = addUgyfel(QStringLiteral("Alma Anna")), b = addUgyfel(QStringLiteral("Bodza Béla")),
              c = addUgyfel(QStringLiteral("Cser Cili")), kivul = addUgyfel(QStringLiteral("Dió Dani"));
    // Bodza is listed before Alma on purpose: the work table has to come out as Alma, Bodza, Cser
    // and not in the order of insertion. The client of the second household must not appear at
    // all.
    addHaztartas({b, a, c});
    addHaztartas({kivul});
    // The only row matching both join type 6 and loan 7. Its wage part of 100000 must not be added
    // to the total, which stays 120000.
    addJov(a, 6, 7, 120000, 100000);
    addJov(b, 3, 7, 80000); // another calculation's row
    addJov(c, 6, 8, 50000); // another loan's row
    Dataset work;
    KolcsonService::CreateWorkTable(work);
    // The household is found through b, who is neither its first member by name nor the one with
    // income; any member leads to the whole household.
    KolcsonService::FillWorkTable(conn(), work, b, 6, 0, 7);
    // The row count is asserted, not just expected, because the checks below read rows 0 to 2 by
    // position.
    ASSERT_EQ(work.recordCount(), 3);
    EXPECT_EQ(KatalogusDbTest::column(work, QStringLiteral("UgyfelID")), (QVariantList{a, b, c}));
    EXPECT_EQ(KatalogusDbTest::column(work, QStringLiteral("Need")), (QVariantList{true, true, true}));
    EXPECT_EQ(work.fieldByName(QStringLiteral("Income"))->valueAt(0).value<Currency>(), Currency::fromInt(120000));
    // A member without a matching row gets NULL, not 0, and the decoy amounts 80000 and 50000 must
    // not turn up here.
    EXPECT_TRUE(work.fieldByName(QStringLiteral("Income"))->valueAt(1).isNull());
    EXPECT_TRUE(work.fieldByName(QStringLiteral("Income"))->valueAt(2).isNull());
    // 120000 / 3 = 40000: the two members with NULL income still count in the divisor.
    EXPECT_EQ(KolcsonService::EgyFoJov(work), Currency::fromInt(40000));

    // Stored for loan 7: its join-type-6 rows replaced by the counted ones, NULL as 0.
    work.moveTo(2);
    // Row 2 is Cser Cili, the positions being zero-based; without her, two counted members remain
    // to be stored.
    work.edit();
    work.fieldByName(QStringLiteral("Need"))->setAsBoolean(false);
    work.post();
    KolcsonService::JovedelmekMentese(conn(), 7, work);
    // Alma and Bodza. Alma's earlier row must be deleted before the new one goes in, or the count
    // would be 3.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE JoinType = 6 AND FelvetelID = 7")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE JoinType = 6 AND FelvetelID = 7"
                                   " AND UgyfelID = ? AND KerelemID IS NULL AND IsFamily = 0"),
                    {b}),
              1);
    // The query needs no loan filter, since b's only row of join type 6 is the one just stored;
    // the earlier 80000 has join type 3.
    EXPECT_EQ(d().currencyFromSql(
                  value(QStringLiteral("SELECT Income FROM SzeUgyfelJov WHERE JoinType = 6 AND UgyfelID = ?"), {b})),
              Currency());
    // The delete has to match on join type and loan together. The first decoy shares the join type
    // and the second shares loan 7, so a delete on either key alone would lose one of them.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE JoinType = 6 AND FelvetelID = 8")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE JoinType = 3")), 1);
}

TEST_P(KolcsonTest, EditorRequiresTheFieldsOfTheDecisionAndShowsThem)
{
    ScriptedMessageBoxes boxes;
    const int u = addUgyfel(QStringLiteral("Alma Anna"));
    const int cel = addFelhCel(QStringLiteral("Lakásfelújítás"));
    struct Case {
        const char *dontes;
        QList<QPair<const char *, QVariant>> values;
        const char *message; // nullptr: saved
    };
    // Each failing case leaves out exactly one required field, so one message is expected. The
    // message names the field by its caption, and the decision number and the rejection number
    // both have a date captioned "Kelte".
    const Case cases[] = {
        {"F", {}, "A mező kitöltése kötelező: Kérelem beadása."},
        {"F", {{"KerDatum", when(QDate(2026, 3, 1))}}, nullptr},
        {"M",
         {{"HatSzama", QStringLiteral("H-1")}, {"HatKelte", when(QDate(2026, 3, 2))}},
         "A mező kitöltése kötelező: Kölcsön összege(Ft)."},
        {"M",
         {{"HatSzama", QStringLiteral("H-1")}, {"Osszeg", QVariant::fromValue(Currency::fromInt(300000))}},
         "A mező kitöltése kötelező: Kelte."},
        {"E", {{"ElutHatSzama", QStringLiteral("E-1")}}, "A mező kitöltése kötelező: Kelte."},
        {"E", {{"ElutHatSzama", QStringLiteral("E-1")}, {"ElutHatKelte", when(QDate(2026, 3, 3))}}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dontes);
        // Cleared so that messages of the previous case do not count in this one.
        boxes.clear();
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM EllSzocKolcson"));
        FormPtr<TFrmKKTetel> w(CreateForm<TFrmKKTetel>(nullptr, m_admin, QVariant(), 3));
        const int result = run(w.get(), [&] {
            // Client, purpose and decision are entered in every case, so whatever is missing comes
            // from c.values alone.
            ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("UgyfelID"), u));
            ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("FelhCelID"), cel));
            ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("Dontes"), QString::fromLatin1(c.dontes)));
            for (const auto &[field, v] : c.values) {
                ASSERT_TRUE(enterField(w->quMaster, QString::fromLatin1(field), v));
            }
            w->aMent->trigger();
            // A refused save leaves the editor open, so it has to be discarded to end ShowModal;
            // after a successful save the window has already closed.
            if (c.message)
                w->aEldob->trigger();
        });
        if (c.message) {
            EXPECT_EQ(shownTexts(boxes), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(result, TFrmBaseDataRow::ResultDiscarded);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllSzocKolcson")), before);
        } else {
            EXPECT_TRUE(boxes.shown().isEmpty()) << shownTexts(boxes).join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(result, TFrmBaseDataRow::ResultSaved);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllSzocKolcson")), before + 1);
        }
    }

    // Switching 'M' to 'E' hides the amount and the guarantor and shows the rejection fields.
    const int k = addKolcson(u, cel, QStringLiteral("M"));
    FormPtr<TFrmKKTetel> w(CreateForm<TFrmKKTetel>(nullptr, m_admin, k, 2));
    // Shown without blocking, because isVisible() is true only for a widget whose window is on
    // screen too.
    w->Show();
    EXPECT_TRUE(w->edOsszeg->isVisible());
    EXPECT_TRUE(w->luKezes->isVisible());
    EXPECT_TRUE(w->btnKezes->isVisible());
    // The rejection fields are visible under 'M' already, so the switch to 'E' below must keep
    // them while it takes the award fields away.
    EXPECT_TRUE(w->edElutHatSzama->isVisible());
    EXPECT_TRUE(w->Cimkek.value(QStringLiteral("Osszeg"))->styleSheet().contains(QStringLiteral("red")));
    ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("Dontes"), QStringLiteral("E")));
    EXPECT_FALSE(w->edOsszeg->isVisible());
    EXPECT_FALSE(w->Cimkek.value(QStringLiteral("Osszeg"))->isVisible());
    EXPECT_FALSE(w->luKezes->isVisible());
    EXPECT_FALSE(w->btnKezes->isVisible());
    EXPECT_FALSE(w->lbKezesAdoSzam->isVisible());
    EXPECT_TRUE(w->edElutHatSzama->isVisible());
    EXPECT_TRUE(w->dtElutHatKelte->isVisible());
    EXPECT_TRUE(w->Cimkek.value(QStringLiteral("ElutHatSzama"))->styleSheet().contains(QStringLiteral("red")));
    // The red mark must leave the amount's caption when the field stops being required, even
    // though the caption is hidden by then.
    EXPECT_FALSE(w->Cimkek.value(QStringLiteral("Osszeg"))->styleSheet().contains(QStringLiteral("red")));
    ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("Dontes"), QStringLiteral("F")));
    EXPECT_FALSE(w->edElutHatSzama->isVisible());
    EXPECT_TRUE(w->Cimkek.value(QStringLiteral("KerDatum"))->styleSheet().contains(QStringLiteral("red")));
    w->aEldob->trigger();
}

TEST_P(KolcsonTest, PerCapitaDialogFollowsTheClientAndItsRowsReplaceTheLoansOnSave)
{
    ScriptedMessageBoxes boxes;
    const int a = addUgyfel(QStringLiteral("Alma Anna")), a2 = addUgyfel(QStringLiteral("Alma Ádám"));
    const int b = addUgyfel(QStringLiteral("Bodza Béla")), b2 = addUgyfel(QStringLiteral("Bodza Bea")),
              b3 = addUgyfel(QStringLiteral("Bodza Bence"));
    addHaztartas({a, a2});
    addHaztartas({b, b2, b3});
    const int cel = addFelhCel(QStringLiteral("Lakásfelújítás"));
    const int k = addKolcson(a, cel);
    addJov(a, 6, k, 70001);
    addJov(a2, 6, k, 0);
    // b is not in the first client's household, so this row stays out of the first calculation and
    // supplies Bodza Béla's income once the client is changed.
    addJov(b, 6, k, 999); // a row of the loan that the new household replaces

    FormPtr<TFrmKKTetel> w(CreateForm<TFrmKKTetel>(nullptr, m_admin, k, 2));
    const int result = run(w.get(), [&] {
        // Registered before the call that opens the dialog, since that call does not return until
        // the dialog closes.
        whenModalShown<TFRMEgyFoJovSzamol>([](TFRMEgyFoJovSzamol &dlg) { dlg.OKExecute(); });
        w->EgyFoJovExecute();
        EXPECT_EQ(w->quEgyFoJovSzamol->recordCount(), 2);
        // (70001 + 0) / 2 = 35000.5, rounded up to 35001.
        EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("EgyFoJov"))->asCurrency(), Currency::fromInt(35001));

        // Another client: the dialog refills from the new household; one member not counted.
        ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("UgyfelID"), b));
        whenModalShown<TFRMEgyFoJovSzamol>([](TFRMEgyFoJovSzamol &dlg) {
            // NeedClick flips the flag of the current row, so the grid must stand on Bodza Bea
            // first.
            ASSERT_TRUE(chooseRowByKeys(dlg.dbgTagok, dlg.quWork(), QStringLiteral("UgyfelNev"), QStringLiteral("Bodza Bea")));
            dlg.NeedClick();
            dlg.OKExecute();
        });
        w->EgyFoJovExecute();
        // The order is by name: Bea, Béla, Bence, although Béla was added first. The member not
        // counted stays in the work table and is only left out of the result.
        EXPECT_EQ(KatalogusDbTest::column(*w->quEgyFoJovSzamol, QStringLiteral("UgyfelID")), (QVariantList{b2, b, b3}));
        // Only Béla has income and two members count: 999 / 2 = 499.5, rounded to 500. With Bea
        // still counted it would be 333.
        EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("EgyFoJov"))->asCurrency(), Currency::fromInt(500));
        w->aMent->trigger();
    });
    EXPECT_TRUE(boxes.shown().isEmpty()) << shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(result, TFrmBaseDataRow::ResultSaved);
    // One row each for Béla and Bence. The rows of the first client's household are gone, and Bea
    // has none because she was not counted.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE JoinType = 6 AND FelvetelID = ?"), {k}), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE JoinType = 6 AND FelvetelID = ?"
                                   " AND UgyfelID IN (?, ?)"),
                    {k, b, b3}),
              2);
    EXPECT_EQ(d().currencyFromSql(value(QStringLiteral("SELECT EgyFoJov FROM EllSzocKolcson WHERE ID = ?"), {k})),
              Currency::fromInt(500));

    // Saved without using the dialog: the stored rows stay.
    FormPtr<TFrmKKTetel> again(CreateForm<TFrmKKTetel>(nullptr, m_admin, k, 2));
    run(again.get(), [&] {
        // Some other field is changed so that there is something to save. The work table was never
        // filled in this window, so storing it anyway would wipe the loan's income rows.
        ASSERT_TRUE(enterField(again->quMaster, QStringLiteral("KerIktatoszam"), QStringLiteral("K-9")));
        again->aMent->trigger();
    });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE JoinType = 6 AND FelvetelID = ?"), {k}), 2);
}

TEST_P(KolcsonTest, LoansListShowsAHundredAndCentralPurposesStay)
{
    ScriptedMessageBoxes boxes;
    const int u = addUgyfel(QStringLiteral("Alma Anna"));
    const int kozponti = addFelhCel(QStringLiteral("Központi cél"), true);
    const int sajat = addFelhCel(QStringLiteral("Saját cél"));
    // The recursive query yields the numbers 1 to 150 and so inserts 150 loans in one statement,
    // enough to pass the list's limit of 100.
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150)"
                        " INSERT INTO EllSzocKolcson (UgyfelID, FelhCelID, Dontes) SELECT %1, %2, 'F' FROM n")
             .arg(u)
             .arg(sajat));
    {
        auto *w = CreateForm<TfrmKamatmentesKolcson>(nullptr, m_admin, 0, FormStyleMDIChild);
        FormPtr<TfrmKamatmentesKolcson> owned(w);
        w->Show();
        QApplication::processEvents();
        EXPECT_EQ(w->quMaster->recordCount(), 100);
        EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("DontesText"))->asString(),
                  QStringLiteral("Elbírálás alatt"));
    }
    {
        auto *w = CreateForm<TFrmKKFelhCel>(nullptr, m_admin, 0, FormStyleMDIChild);
        FormPtr<TFrmKKFelhCel> owned(w);
        w->Show();
        QApplication::processEvents();
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("ID"), kozponti));
        // The answer is queued before the delete is triggered, because a message box would block
        // inside the trigger. The refusal is then looked for among the texts shown, which allows
        // for a confirmation question as well.
        boxes.addAnswer(IDYES);
        trigger(w, w->aDeleteDS);
        EXPECT_TRUE(shownTexts(boxes).contains(QStringLiteral("Ez a tétel nem törölhető, központi adat.")));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllKKFelhCel WHERE ID = ?"), {kozponti}), 1);
        // A central purpose can still be opened for editing; it is the name field that is locked.
        trigger(w, w->aEditDS);
        EXPECT_TRUE(w->edNev->isReadOnly());
        // Edit mode is left before moving to another row, so the next check starts from a plain
        // browsing state.
        trigger(w, w->aCancelDS);
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("ID"), sajat));
        trigger(w, w->aEditDS);
        EXPECT_FALSE(w->edNev->isReadOnly());
        trigger(w, w->aCancelDS);
        trigger(w, w->aInsertDS);
        // A new purpose starts as the office's own, so its name can be typed at once even though
        // central rows exist.
        EXPECT_FALSE(w->quMaster->fieldByName(QStringLiteral("Ours"))->asBoolean());
        EXPECT_FALSE(w->edNev->isReadOnly());
        trigger(w, w->aCancelDS);
    }
}
TEST_P(KolcsonTest, LoansAndRepaymentsAreEditedInTheirEditorsFromTheList)
{
    ScriptedMessageBoxes boxes;
    const int u = addUgyfel(QStringLiteral("Alma Anna"));
    const int cel = addFelhCel(QStringLiteral("Lakásfelújítás"));
    const int elso = addKolcson(u, cel);
    auto *w = CreateForm<TfrmKamatmentesKolcson>(nullptr, m_admin, 0, FormStyleMDIChild);
    FormPtr<TfrmKamatmentesKolcson> owned(w);
    w->Show();
    QApplication::processEvents();
    ASSERT_EQ(w->quMaster->recordCount(), 1);

    // "Új": the loan editor; the list is read again standing on the new loan.
    whenModalShown<TFrmKKTetel>([&](TFrmKKTetel &e) {
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("UgyfelID"), u));
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("FelhCelID"), cel));
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("Dontes"), QStringLiteral("M")));
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("HatSzama"), QStringLiteral("H-2")));
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("HatKelte"), when(QDate(2026, 4, 1))));
        // The decision is 'M', so number, date and amount must all be given or the save would be
        // refused with a message.
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("Osszeg"), 250000));
        e.aMent->trigger();
    });
    trigger(w, w->aInsertDS);
    EXPECT_TRUE(boxes.shown().isEmpty()) << shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(w->quMaster->recordCount(), 2);
    const int masodik = value(QStringLiteral("SELECT MAX(ID) FROM EllSzocKolcson")).toInt();
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("ID"))->asInteger(), masodik);
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("DontesText"))->asString(), QStringLiteral("Megállapítva"));

    // A repayment of the current loan; changed later it keeps its loan.
    whenModalShown<TFrmKKFizetes>([&](TFrmKKFizetes &e) {
        EXPECT_EQ(e.PageControl1->tabText(0), QStringLiteral("Kamatmentes kölcsön törlesztése"));
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("Datum"), when(QDate(2026, 5, 1))));
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("Osszeg"), 10000));
        e.aMent->trigger();
    });
    // No loan is entered in the repayment editor; the new row takes the loan the list stands on,
    // which is the one just added.
    trigger(w, w->aInsertDetailDS);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllKKFizetes WHERE SzocKolcsonID = ?"), {masodik}), 1);
    // The detail list may be read some time after the master row changes, so its count is polled
    // and not checked once.
    ASSERT_EVENTUALLY_EQ(w->quDetail->recordCount(), 1);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("ID"), elso));
    EXPECT_EVENTUALLY_EQ(w->quDetail->recordCount(), 0);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("ID"), masodik));
    // Waits for the repayment to be back in the list, since the edit below works on the current
    // detail row.
    ASSERT_EVENTUALLY_EQ(w->quDetail->recordCount(), 1);
    whenModalShown<TFrmKKFizetes>([&](TFrmKKFizetes &e) {
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("Osszeg"), 12000));
        e.aMent->trigger();
    });
    trigger(w, w->aEditDetailDS);
    EXPECT_EQ(d().currencyFromSql(
                  value(QStringLiteral("SELECT Osszeg FROM EllKKFizetes WHERE SzocKolcsonID = ?"), {masodik})),
              Currency::fromInt(12000));
    // Still one row: the edit updated the repayment and did not insert a second one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllKKFizetes")), 1);
}
TEST_P(KolcsonTest, PurposesIncomeBandsAreTheCurrentPurposesAndNewOnesJoinIt)
{
    ScriptedMessageBoxes boxes;
    const int lakas = addFelhCel(QStringLiteral("Lakásfelújítás"));
    const int tuzelo = addFelhCel(QStringLiteral("Tüzelő"));
    // A band of the other purpose, which must not be listed in the window opened for the first
    // one.
    exec(QStringLiteral("INSERT INTO EllKKJovSavok (FelhCelID, MinOsszeg, MaxOsszeg, Honapok) VALUES (?, 0, 90000, 6)"),
         {tuzelo});
    auto *w = CreateForm<TFrmKKFelhCel>(nullptr, m_admin, 0, FormStyleMDIChild);
    FormPtr<TFrmKKFelhCel> owned(w);
    w->Show();
    QApplication::processEvents();
    ASSERT_EQ(w->quMaster->fieldByName(QStringLiteral("ID"))->asInteger(), lakas);
    QString heading;
    // The starting values are the opposite of what is expected, so the checks after the click fail
    // if the callback never runs.
    int listed = -1;
    bool canDelete = true;
    whenModalShown<TFRMKKJovSavok>([&](TFRMKKJovSavok &s) {
        heading = s.lbFelhCel->text();
        listed = s.quMaster->recordCount();
        canDelete = s.CanDelete();
        s.UpdateActions();
        s.aInsertDS->trigger();
        for (const auto &[field, text] :
             {std::pair{"edMinOsszeg", "0"}, std::pair{"edMaxOsszeg", "50000"}, std::pair{"edHonapok", "12"}}) {
            auto *edit = s.findChild<DBEdit *>(QString::fromLatin1(field));
            if (!edit) {
                // Reports the failure and goes on. A fatal assertion would return from the
                // callback before the window is closed, and the click that opened it would not
                // return.
                ADD_FAILURE() << field;
                continue;
            }
            // The text is typed into the edit as a user would, so it needs the focus first; the
            // refresh after each field keeps the post action's state current.
            edit->setFocus();
            retype(edit, QString::fromLatin1(text));
            s.UpdateActions();
        }
        s.aPostDS->trigger();
        s.UpdateActions();
        // The band is already posted at this point, so leaving with this action does not lose it.
        s.actMegsem->trigger();
    });
    w->btnJovSavok->click();
    EXPECT_EQ(heading, QStringLiteral("Felhasználási cél: Lakásfelújítás"));
    EXPECT_EQ(listed, 0);
    EXPECT_FALSE(canDelete);
    EXPECT_TRUE(boxes.shown().isEmpty()) << shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    // The purpose was never typed in, so the new band must have taken it from the row the purposes
    // window stood on.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllKKJovSavok WHERE FelhCelID = ? AND Honapok = 12"), {lakas}),
              1);
    EXPECT_EQ(
        d().currencyFromSql(value(QStringLiteral("SELECT MaxOsszeg FROM EllKKJovSavok WHERE FelhCelID = ?"), {lakas})),
        Currency::fromInt(50000));
}

KALVORA_DB_TEST_SUITE(KolcsonTest);
