// Reports that keep a running number or a total print the same when the same report is
// printed again: every run starts its counters afresh.

#include "tests/gyvszoc/RiportTestSupport.h"

#include "welfare/ui/lists/UgyfelListaRpt.h"
#include "welfare/ui/repayments/VisszafizetendoQR.h"
#include "tests/support/TestText.h"

#include <QRegularExpression>
#include <functional>
#include <memory>

using namespace riporttest;

// Adds what a client has to pay back and the repayments made on it. addVisszafizetendo answers the
// new key, which addTorlesztes needs to tie a repayment to its debt.
class RiportFutasTest : public RiportDbTest {
protected:
    int addVisszafizetendo(int ugyfel, qint64 osszeg, int ev)
    {
        return ins(str("ELL_Visszafizetendo"), {str("UgyfelID"), str("OSSZEG"), str("EV"), str("HONAP")},
                   {ugyfel, money(osszeg), ev, 3}, str("VisszafizetendoID"));
    }
    void addTorlesztes(int ugyfel, int visszafizetendo, qint64 osszeg, const QDate &datum)
    {
        ins(str("Ell_visszafizetve"), {str("UgyfelID"), str("VisszafizetendoID"), str("Osszeg"), str("Datum")},
            {ugyfel, visszafizetendo, money(osszeg), dateTime(datum)}, str("VisszafizetveID"));
    }
};

TEST_P(RiportFutasTest, EveryReportWithCountersPrintsTheSameTwice)
{
    const int anna = addUgyfel(str("Anna"));
    const int bela = addUgyfel(str("Béla"));
    addCim(anna, 1, true, str("1."));
    addCim(bela, 1, true, str("3."));
    const int elso = addVisszafizetendo(anna, 10000, 2024);
    const int masodik = addVisszafizetendo(anna, 5000, 2025);
    addTorlesztes(anna, elso, 3000, QDate(2024, 5, 1));
    addTorlesztes(anna, elso, 2000, QDate(2024, 6, 1));
    addTorlesztes(anna, masodik, 1000, QDate(2025, 4, 1));

    // A report held by its window, and a text that proves its counters were counted once.
    struct Report {
        // Owns the form that report points into, so report may be used only as long as this lives.
        std::unique_ptr<QObject> owner;
        BandReport *report = nullptr;
    };
    struct Case {
        const char *name;
        std::function<Report()> make;
        const char *counted; // a pattern of the text the counters print
    } cases[] = {
        {"address list",
         [&] {
             // Béla's id goes in first although Anna was added first, and the pattern below wants
             // them numbered in that order.
             auto *form = CreateForm<TfrmUgyfelcimListaRpt>(nullptr, QList<int>{bela, anna});
             return Report{std::unique_ptr<QObject>(form), form->qrBase};
         },
         "1\\. Béla[\\s\\S]*2\\. Anna"},
        {"repayment sheet",
         [&] {
             // The sheet is opened for elso alone, yet its totals take in both debts of Anna: 10
             // 000 + 5 000 = 15 000 owed, 3 000 + 2 000 + 1 000 = 6 000 repaid, 9 000 left.
             auto *form = CreateForm<TfrmVisszaFiz_TorlesztListaQR>(nullptr, elso);
             return Report{std::unique_ptr<QObject>(form), form->QuickRep1};
         },
         "Tartozás:\\s+15\\s000 Ft\\s+Törlesztés:\\s+6\\s000 Ft\\s+Hátralék:\\s+9\\s000 Ft"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const Report r = c.make();
        ASSERT_TRUE(r.report);
        // Both runs get the same print time, so a printed clock cannot make the texts differ.
        r.report->setPrintTime(QDateTime(QDate(2025, 6, 2), QTime(8, 30)));
        QStringList texts;
        // The same report object is printed twice; a new one for each run would start from zero
        // anyway and prove nothing.
        for (int run = 1; run <= 2; ++run) {
            const QString file = dir.filePath(QStringLiteral("r%1.pdf").arg(run));
            ASSERT_TRUE(r.report->exportPdf(file));
            texts << pdfText(file);
        }
        // The first text is checked by itself, since two equally wrong texts would pass the
        // comparison. A running number carried over would show in the second text, as 3. Béla
        // instead of 1. Béla.
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(c.counted)).match(texts[0]).hasMatch())
            << texts[0].toStdString();
        EXPECT_EQ(texts[1], texts[0]);
    }
}

KALVORA_DB_TEST_SUITE(RiportFutasTest);
