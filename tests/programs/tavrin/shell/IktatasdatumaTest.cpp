// The processing-date and year dialog: each use's caption, prompt, controls and list; OK gives
// the date without time or the chosen year, Cancel keeps the caller's value; the disposal and
// archive-transfer uses wait for a picked year.

#include "tests/common/administration/AdminTestSupport.h"

#include "common/ui/controls/DatePickers.h"
#include "registry/ui/shell/Iktatasdatumbellitas.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestText.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace admintest;

namespace {

// Gathers the entries in display order, so comparing the result with a literal list checks the
// order, the count and the absence of duplicates in one step.
QStringList items(const QComboBox *box)
{
    QStringList result;
    for (int i = 0; i < box->count(); ++i)
        result << box->itemText(i);
    return result;
}

} // namespace

// Fixture that seeds books, archive items and cases whose years differ from list to list. A dialog
// that filled a list from the wrong table would therefore show the wrong years. Each test queues a
// handler for the modal window, calls one of the Show functions, and then checks the return code
// and the variable passed by reference.
class IktatasdatumaTest : public AdminDbTest {
protected:
    bool withSchema() const override { return true; }
    void SetUp() override
    {
        AdminDbTest::SetUp();
        // A skip or fatal failure in the base SetUp ends just that function, so it has to be asked
        // for here; otherwise the inserts would run on a connection that was never prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        connectDataModule();
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"));
        // 2026 appears twice and 2025 is inactive. The book-year list must therefore come out as
        // 2026, 2024: each year once, newest first, inactive books left out.
        for (const auto &[ev, aktiv] : {std::pair{2024, 1}, std::pair{2026, 1}, std::pair{2025, 0}, std::pair{2026, 1}})
            exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, Aktiv, SzervID) VALUES ('Könyv', ?, ?, 1)"),
                 {ev, aktiv});
        // The active items give 2025 and 2023; the inactive 2022 must not be offered. 2025 is
        // inactive among the books but active here, which tells the two sources apart.
        for (const auto &[ev, aktiv] : {std::pair{2023, 1}, std::pair{2025, 1}, std::pair{2022, 0}})
            exec(str("INSERT INTO IktIrattariJel (Kod, Megnevezes, ev, Aktiv) VALUES ('A', 'Tétel', ?, ?)"),
                 {ev, aktiv});
        // Live cases due for disposal in 2030 and 2031, for archive transfer in 2040.
        exec(
            str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SzervEgysegID) VALUES ('S', 1, 1, 1)"));
        int foszam = 1;
        // The first case has a null archive date, so the disposal list gets two years (2031, 2030)
        // while the archive-transfer list gets 2040 alone.
        for (const auto &[selejt, leveltar] :
             {std::pair{QDate(2030, 5, 1), QDate()}, std::pair{QDate(2031, 1, 1), QDate(2040, 1, 1)}})
            exec(str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                     "IFSelejtezesdatuma, IFLevertardatuma) VALUES (?, 2026, 1, 1, 1, 'Ügy', ?, ?)"),
                 {foszam++, Dialect::of(conn()).dateToSql(selejt), Dialect::of(conn()).dateToSql(leveltar)});
    }

    // Binds are positional and must follow the order of the question marks. A failed ASSERT leaves
    // this helper but not the calling test, which carries on with the failure recorded.
    void exec(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q(conn());
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant &b : binds)
            q.addBindValue(b);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
};

using IktatasdatumaOnBothEnginesTest = IktatasdatumaTest;

TEST_P(IktatasdatumaTest, TheProcessingDateComesBackWithoutTimeOnOkAndStaysOnCancel)
{
    QDate datum(2026, 3, 12);
    // The handler has to be queued before the Show call, because that call does not return until
    // the dialog is closed.
    whenModalShown<TfrmIktatasdatuma>([](TfrmIktatasdatuma &f) {
        EXPECT_EQ(f.windowTitle(), str("Iktatás dátuma"));
        EXPECT_EQ(f.lbTop->text(), str("Kérem állítsa be, melyik dátumra szeretne iktatni!"));
        EXPECT_EQ(f.size(), QSize(243, 138));
        EXPECT_TRUE(f.NDTPiktatasdatuma->isVisibleTo(&f));
        EXPECT_TRUE(f.lbiktatasdatuma->isVisibleTo(&f));
        // These controls belong to the year uses of the same form. isVisibleTo asks whether each
        // would show within the form, so the answer does not depend on the state of the form's own
        // parents.
        for (QWidget *hidden :
             std::initializer_list<QWidget *>{f.LBev, f.cbEv, f.lbiratarijelev, f.CBiratarijelev, f.Cbiktatasev})
            EXPECT_FALSE(hidden->isVisibleTo(&f)) << hidden->objectName().toStdString();
        EXPECT_EQ(f.NDTPiktatasdatuma->Value().toDate(), QDate(2026, 3, 12));
        EXPECT_TRUE(typeDay(f.NDTPiktatasdatuma, QDate(2025, 12, 31)));
        f.btnOk->click();
    });
    ASSERT_EQ(ShowIktatasDatumaDlg(nullptr, 1, datum), IDOK);
    EXPECT_EQ(datum, QDate(2025, 12, 31));

    // Runs both ways out, the button and the action. The picker is moved to 2020 first, so a
    // dialog that wrote its value back on Cancel would change the 2025-12-31 left by the OK above.
    for (const bool escape : {false, true}) {
        whenModalShown<TfrmIktatasdatuma>([escape](TfrmIktatasdatuma &f) {
            f.NDTPiktatasdatuma->SetValue(QDate(2020, 1, 1));
            if (escape)
                f.actMegse->trigger();
            else
                f.btnMegse->click();
        });
        EXPECT_EQ(ShowIktatasDatumaDlg(nullptr, 1, datum), IDCANCEL);
        EXPECT_EQ(datum, QDate(2025, 12, 31));
    }

    // An emptied picker gives no date: OK waits.
    whenModalShown<TfrmIktatasdatuma>([](TfrmIktatasdatuma &f) {
        f.NDTPiktatasdatuma->SetNull();
        EXPECT_FALSE(f.btnOk->isEnabled());
        // Triggering the action goes round the disabled button, so this shows that the action
        // refuses an empty date as well.
        f.actOk->trigger();
        EXPECT_TRUE(f.isVisible());
        f.NDTPiktatasdatuma->SetValue(QDate(2026, 1, 5));
        EXPECT_TRUE(f.btnOk->isEnabled());
        f.btnOk->click();
    });
    ASSERT_EQ(ShowIktatasDatumaDlg(nullptr, 1, datum), IDOK);
    EXPECT_EQ(datum, QDate(2026, 1, 5));
}

TEST_P(IktatasdatumaOnBothEnginesTest, EachYearUseShowsItsCaptionPromptAndList)
{
    // The three year functions share one signature, so a plain function pointer lets a single loop
    // drive them all.
    struct Case {
        const char *caption;
        const char *label;
        QStringList list;
        int (*show)(QObject *, int, int &, const QString &);
    };
    // Each expected list is newest first and comes from its own source: active archive items,
    // disposal dates, archive-transfer dates.
    const Case cases[] = {
        {"Iktatás éve", "Iktatás éve:", {str("2025"), str("2023")}, ShowIktatasEveDlg},
        {"Selejtezendő évek", "Selejtezendő évek", {str("2031"), str("2030")}, ShowSelejtezendoEvDlg},
        {"Levéltározandó évek", "Levéltárazondó évek", {str("2040")}, ShowLeveltarozandoEvDlg},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        // The registration year uses CBiratarijelev; the other two uses share Cbiktatasev. This
        // flag chooses which box is expected to show and which to stay hidden.
        const bool ev = QString::fromUtf8(c.caption) == str("Iktatás éve");
        // 2025 is in the first list and so comes up selected. It is in neither of the others,
        // which therefore open with nothing picked.
        int year = 2025;
        whenModalShown<TfrmIktatasdatuma>([&](TfrmIktatasdatuma &f) {
            EXPECT_EQ(f.windowTitle(), str(c.caption));
            EXPECT_EQ(f.lbTop->text(), str("Adja meg az évet!"));
            EXPECT_EQ(f.lbiratarijelev->text(), str(c.label));
            QComboBox *list = ev ? f.CBiratarijelev : f.Cbiktatasev;
            EXPECT_TRUE(list->isVisibleTo(&f));
            EXPECT_FALSE((ev ? f.Cbiktatasev : f.CBiratarijelev)->isVisibleTo(&f));
            EXPECT_FALSE(f.NDTPiktatasdatuma->isVisibleTo(&f));
            EXPECT_FALSE(f.cbEv->isVisibleTo(&f));
            EXPECT_EQ(items(list), c.list);
            // The hidden book-year box is filled in all three uses, with the distinct active years
            // of the books.
            EXPECT_EQ(items(f.cbEv), (QStringList{str("2026"), str("2024")}));
            if (ev) {
                EXPECT_EQ(list->currentText(), str("2025"));
            } else {
                // Nothing picked: OK waits for a year.
                EXPECT_EQ(list->currentIndex(), -1);
                EXPECT_FALSE(f.btnOk->isEnabled());
                f.actOk->trigger();
                EXPECT_TRUE(f.isVisible());
            }
            // Picks the last entry, so the results are 2023, 2030 and 2040. None equals the
            // starting 2025, which proves that the value came from the list.
            EXPECT_TRUE(chooseIndexByKeys(list, list->count() - 1));
            EXPECT_TRUE(f.btnOk->isEnabled());
            f.btnOk->click();
        });
        ASSERT_EQ(c.show(nullptr, 1, year, str("Adja meg az évet!")), IDOK);
        EXPECT_EQ(year, c.list.last().toInt());

        whenModalShown<TfrmIktatasdatuma>([](TfrmIktatasdatuma &f) {
            // This handler captures nothing, so it finds the list in use by its visibility.
            QComboBox *list = f.CBiratarijelev->isVisibleTo(&f) ? f.CBiratarijelev : f.Cbiktatasev;
            EXPECT_TRUE(chooseIndexByKeys(list, 0));
            f.btnMegse->click();
        });
        // year now holds the result of the OK run. In the first case that is 2023 while the
        // handler picks 2025, so a Cancel that wrote the pick back would show.
        const int before = year;
        EXPECT_EQ(c.show(nullptr, 1, year, str("Adja meg az évet!")), IDCANCEL);
        EXPECT_EQ(year, before);
    }
}

// A year without active archive items is kept when the user picks none.
TEST_P(IktatasdatumaTest, TheMovingYearKeepsTheCallersYearUntilAListedOneIsPicked)
{
    // 2027 matches neither 2025 nor 2023, so nothing is selected. Unlike the disposal and transfer
    // uses, this one still accepts OK and hands the caller's year back.
    int year = 2027;
    whenModalShown<TfrmIktatasdatuma>([](TfrmIktatasdatuma &f) {
        EXPECT_EQ(f.CBiratarijelev->currentIndex(), -1);
        EXPECT_TRUE(f.CBiratarijelev->currentText().isEmpty());
        f.btnOk->click();
    });
    ASSERT_EQ(ShowIktatasEveDlg(nullptr, 1, year, str("Adja meg azt az évet, amibe szeretné átvezetni a főszámot!")),
              IDOK);
    EXPECT_EQ(year, 2027);
}

// The alias counts as a suite of its own because TEST_P goes by the written name. Both names need
// a registration line, or their tests would not be run.
KALVORA_WINDOW_TEST_SUITE(IktatasdatumaTest);
KALVORA_DB_TEST_SUITE(IktatasdatumaOnBothEnginesTest);
