/*
 * Runs the dialogs for a date range, a single date, a span of months and a single month, and
 * checks both the result code and the dates handed back. Each of them blocks its caller until it
 * closes, so the steps that drive it are queued first, with whenModal or a zero timer, and run
 * inside the dialog's own event loop. The range dialog also reports its mode and a number that
 * goes with it. Several tests show that cancelling still writes to the caller's dates.
 */
#include "ControlsTestSupport.h"

#include "common/ui/controls/Idoszak.h"
#include "common/ui/controls/InputDatum.h"
#include "common/ui/controls/InputYearMonth.h"
#include "common/ui/controls/YMDate.h"
#include "tests/support/TestEvents.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using namespace controlstest;

namespace {

// The mode and the number start at -1, which none of the tests expects back, so a value the dialog
// failed to write would show.
struct RangeResult {
    int result = 0;
    QDateTime start;
    QDateTime end;
    int formType = -1;
    int data = -1;
};

// Opens the range dialog on start and end, lets steps drive it, and returns what it gave.
RangeResult runRange(QDateTime start, QDateTime end, std::function<void(TfrmDatumInput &)> steps)
{
    RangeResult r;
    r.start = start;
    r.end = end;
    // Must come before InputDatumF, which returns only when the steps have closed the dialog.
    whenModal<TfrmDatumInput>(steps);
    r.result = InputDatumF(nullptr, 3, QStringLiteral("Lista"), QStringLiteral("Kifizetések"), r.start, r.end,
                           r.formType, r.data);
    return r;
}

} // namespace

TEST(TfrmDatumInput, OpensOnTodayInTheFreeRange)
{
    const QDate today = QDate::currentDate();
    const QString day = today.toString(QStringLiteral("yyyy.MM.dd"));
    // Null dates make the dialog open on today for both ends.
    const RangeResult r = runRange(QDateTime(), QDateTime(), [&](TfrmDatumInput &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Lista"));
        EXPECT_EQ(f.lbTitle->text(), QStringLiteral("Kifizetések"));
        EXPECT_EQ(f.FormType(), TfrmDatumInput::ModeIdoszak);
        EXPECT_TRUE(f.aAltalanos->isChecked());
        EXPECT_EQ(f.dtpKezdodatum->date(), today);
        EXPECT_EQ(f.dtpVegdatum->date(), today);
        EXPECT_EQ(f.lblCaption->text(), QStringLiteral("Időszak: ") + day + QStringLiteral(" - ") + day);
        EXPECT_EQ(f.sbOK->text(), QStringLiteral("OK"));
        EXPECT_EQ(f.sbKilep->text(), QStringLiteral("Mégsem"));
        f.sbOK->click();
    });
    EXPECT_EQ(r.result, IDOK);
    // The range covers whole days: it starts at midnight and ends in the last second of the end
    // day, so a range of one day isn't empty.
    EXPECT_EQ(r.start, QDateTime(today, QTime(0, 0)));
    EXPECT_EQ(r.end, QDateTime(today, QTime(23, 59, 59)));
    EXPECT_EQ(r.formType, 0);
    EXPECT_EQ(r.data, 0);
}

TEST(TfrmDatumInput, WeekAndItsStepsAndCancelStillWrites)
{
    // 2024-03-06 is a Wednesday of ISO week 10.
    const RangeResult r = runRange(QDateTime(QDate(2024, 3, 6), QTime(14, 0)), QDateTime(QDate(2024, 3, 20), QTime()),
                                   [](TfrmDatumInput &f) {
                                       // The week is taken from the start date, 6 March, and runs
                                       // from Monday to Sunday. The end date given, 20 March,
                                       // plays no part.
                                       f.sbHet->click();
                                       EXPECT_EQ(f.dtpKezdodatum->date(), QDate(2024, 3, 4));
                                       EXPECT_EQ(f.dtpVegdatum->date(), QDate(2024, 3, 10));
                                       EXPECT_EQ(f.lblCaption->text(), QStringLiteral("10. hét"));
                                       // In week mode the pickers are locked, so the range can be
                                       // moved only by the step buttons.
                                       EXPECT_FALSE(f.dtpKezdodatum->isEnabled());
                                       EXPECT_FALSE(f.dtpVegdatum->isEnabled());
                                       // Steps forward by one unit of the current mode, a week
                                       // here; SpeedButton1 steps back in the same way.
                                       f.SpeedButton2->click();
                                       EXPECT_EQ(f.dtpKezdodatum->date(), QDate(2024, 3, 11));
                                       EXPECT_EQ(f.dtpVegdatum->date(), QDate(2024, 3, 17));
                                       EXPECT_EQ(f.lblCaption->text(), QStringLiteral("11. hét"));
                                       QTest::keyClick(&f, Qt::Key_Escape);
                                   });
    EXPECT_EQ(r.result, IDCANCEL);
    // The stepped week is written although the dialog was cancelled, so a caller has to look at
    // the result code before using the dates.
    EXPECT_EQ(r.start, QDateTime(QDate(2024, 3, 11), QTime(0, 0)));
    EXPECT_EQ(r.end, QDateTime(QDate(2024, 3, 17), QTime(23, 59, 59)));
    EXPECT_EQ(r.formType, 1);
    // In week mode the number is the week's, here 11 after one step from week 10.
    EXPECT_EQ(r.data, 11);
}

// Goes through the modes in one dialog, so each starts from the dates the previous one left.
TEST(TfrmDatumInput, MonthYearTodayAndFreeSteps)
{
    const RangeResult r = runRange(
        QDateTime(QDate(2024, 1, 15), QTime()), QDateTime(QDate(2024, 1, 20), QTime()), [](TfrmDatumInput &f) {
            // Free range: both dates move by a day.
            f.SpeedButton1->click();
            EXPECT_EQ(f.dtpKezdodatum->date(), QDate(2024, 1, 14));
            EXPECT_EQ(f.dtpVegdatum->date(), QDate(2024, 1, 19));
            EXPECT_EQ(f.lblCaption->text(), QStringLiteral("Időszak: 2024.01.14 - 2024.01.19"));

            // Widens the range to the whole month of the start date, 14 January.
            f.sbHonap->click();
            EXPECT_EQ(f.dtpKezdodatum->date(), QDate(2024, 1, 1));
            EXPECT_EQ(f.dtpVegdatum->date(), QDate(2024, 1, 31));
            EXPECT_EQ(f.lblCaption->text(), QStringLiteral("Január"));
            // A step in month mode moves by a calendar month and not by a number of days: 1 to 31
            // January becomes 1 to 29 February.
            f.SpeedButton2->click();
            EXPECT_EQ(f.dtpKezdodatum->date(), QDate(2024, 2, 1));
            EXPECT_EQ(f.dtpVegdatum->date(), QDate(2024, 2, 29));
            EXPECT_EQ(f.lblCaption->text(), QStringLiteral("Február"));
            f.SpeedButton1->click();
            // The second step back crosses the year: February to January 2024, then to December
            // 2023.
            f.SpeedButton1->click();
            EXPECT_EQ(f.dtpKezdodatum->date(), QDate(2023, 12, 1));
            EXPECT_EQ(f.dtpVegdatum->date(), QDate(2023, 12, 31));
            EXPECT_EQ(f.lblCaption->text(), QStringLiteral("December"));
            // In month mode the number is the month's, without the year.
            EXPECT_EQ(f.Result(), 12);

            // Takes the year from the dates held, which the steps above have moved to 2023, and
            // not from the clock.
            f.sbEv->click();
            EXPECT_EQ(f.dtpKezdodatum->date(), QDate(2023, 1, 1));
            EXPECT_EQ(f.dtpVegdatum->date(), QDate(2023, 12, 31));
            EXPECT_EQ(f.lblCaption->text(), QStringLiteral("2023"));
            f.SpeedButton2->click();
            EXPECT_EQ(f.lblCaption->text(), QStringLiteral("2024"));

            // Today: both dates today, the pickers open again.
            f.sbMa->click();
            const QDate today = QDate::currentDate();
            EXPECT_EQ(f.dtpKezdodatum->date(), today);
            EXPECT_EQ(f.dtpVegdatum->date(), today);
            EXPECT_TRUE(f.dtpKezdodatum->isEnabled());
            // Written in lower case, unlike the month mode's caption. The list counts from 0,
            // hence month() - 1 below.
            static const QStringList months{"január", "február",   "március",    "április", "május",    "június",
                                            "július", "augusztus", "szeptember", "október", "november", "december"};
            EXPECT_EQ(f.lblCaption->text(),
                      QString::number(today.year()) + QLatin1Char(' ') + months.at(today.month() - 1) + QLatin1Char(' ')
                          + today.toString(QStringLiteral("dd")) + QLatin1Char('.'));
            // After "today" the held dates are in the current year, so the final result is that
            // year, with mode 3 and the year as the number.
            f.sbEv->click();
            f.sbOK->click();
        });
    EXPECT_EQ(r.result, IDOK);
    EXPECT_EQ(r.formType, 3);
    EXPECT_EQ(r.data, QDate::currentDate().year());
    EXPECT_EQ(r.start.date(), QDate(QDate::currentDate().year(), 1, 1));
}

// With a single date the dialog hides the end picker and two of its panels, and its caption stays
// empty.
TEST(TfrmDatumInput, OneDate)
{
    QDateTime date;
    whenModal<TfrmDatumInput>([](TfrmDatumInput &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Dátum"));
        EXPECT_EQ(f.dtpKezdodatum->date(), QDate::currentDate());
        EXPECT_FALSE(f.dtpKezdodatum->isHidden());
        EXPECT_TRUE(f.dtpVegdatum->isHidden());
        EXPECT_TRUE(f.Panel5->isHidden());
        EXPECT_TRUE(f.Panel4->isHidden());
        EXPECT_TRUE(f.lblCaption->text().isEmpty());
        // Typed as a user would do it; 29 February shows that a leap day is accepted.
        EXPECT_TRUE(typeDay(f.dtpKezdodatum, QDate(2024, 2, 29)));
        f.sbOK->click();
    });
    EXPECT_EQ(InputDatumF(nullptr, 0, QStringLiteral("Dátum"), QStringLiteral("Kifizetés napja"), date), IDOK);
    EXPECT_EQ(date, QDateTime(QDate(2024, 2, 29), QTime(0, 0)));

    // Cancelling still hands back the picker's date.
    date = QDateTime(QDate(2020, 5, 6), QTime(15, 0));
    whenModal<TfrmDatumInput>([](TfrmDatumInput &f) { f.sbKilep->click(); });
    EXPECT_EQ(InputDatumF(nullptr, 0, QStringLiteral("Dátum"), QStringLiteral("Kifizetés napja"), date), IDCANCEL);
    // The given day comes back without its time: 15:00 has become midnight.
    EXPECT_EQ(date, QDateTime(QDate(2020, 5, 6), QTime(0, 0)));
}

TEST(TFIdoszak, FromAndToAreFirstDaysOfTheChosenMonths)
{
    const int year = QDate::currentDate().year();
    {
        TFIdoszak dlg(nullptr, QStringLiteral("Melyik időszak?"));
        EXPECT_EQ(dlg.Label1->text(), QStringLiteral("Melyik időszak?"));
        EXPECT_EQ(dlg.GetFrom(), QDate(year, 1, 1));
        EXPECT_EQ(dlg.GetTo(), QDate(year, 12, 1)); // the first day, not the last
        // The second year-month control is the one GetTo reads; its result follows at once, before
        // the dialog is run.
        dlg.DBYMDate2->SetMonth(2);
        EXPECT_EQ(dlg.GetTo(), QDate(year, 2, 1));
        // The zero timer fires only once exec() has started its event loop, so the click meets a
        // running dialog. With dlg as the context it can't fire after the dialog is gone.
        QTimer::singleShot(0, &dlg, [&dlg] { dlg.Button1->click(); });
        EXPECT_EQ(dlg.exec(), IDOK);
    }
    {
        TFIdoszak dlg(nullptr, QString());
        QTimer::singleShot(0, &dlg, [&dlg] { dlg.Button2->click(); });
        EXPECT_EQ(dlg.exec(), IDCANCEL);
    }
    {
        TFIdoszak dlg(nullptr, QString());
        // Escape has to give the same result as the cancel button above.
        QTimer::singleShot(0, &dlg, [&dlg] { QTest::keyClick(&dlg, Qt::Key_Escape); });
        EXPECT_EQ(dlg.exec(), IDCANCEL);
    }
}

TEST(TfrmInputYearMonth, GivesTheFirstDayOfTheChosenMonth)
{
    // A date far from the current one, to show that the dialog ignores the value passed in and
    // opens on the current month.
    QDate date(2001, 1, 1);
    whenModal<TfrmInputYearMonth>([](TfrmInputYearMonth &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Év, hónap kiválasztás"));
        EXPECT_EQ(f.Label1->text(), QStringLiteral("Év, hónap"));
        EXPECT_EQ(f.YMDate1->Year(), QDate::currentDate().year());
        EXPECT_EQ(f.YMDate1->Month(), QDate::currentDate().month());
        f.YMDate1->SetYear(2023);
        f.YMDate1->SetMonth(11);
        f.btnOk->click();
    });
    EXPECT_EQ(ShowInputYearMonthDlg(nullptr, date), IDOK);
    EXPECT_EQ(date, QDate(2023, 11, 1));

    whenModal<TfrmInputYearMonth>([](TfrmInputYearMonth &f) {
        // Changes the year without accepting it, so the check at the end can tell a cancelled
        // choice from a taken one.
        f.YMDate1->SetYear(2023);
        EXPECT_EQ(f.btnCancel->text(), QStringLiteral("Mégse"));
        f.btnCancel->click();
    });
    EXPECT_EQ(ShowInputYearMonthDlg(nullptr, date), IDCANCEL);
    // Cancelling overwrites the caller's date with today, day included: neither the earlier
    // 2023-11-01 nor the year just set is left in it.
    EXPECT_EQ(date, QDate::currentDate());
}
