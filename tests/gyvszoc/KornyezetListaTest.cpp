// The environment-study list (modes, ranges, result filter, report and export), the paid
// advances list and the memo question dialog.

#include "tests/gyvszoc/RiportTestSupport.h"
#include "tests/support/TestEvents.h"

#include "common/ui/controls/DateFromTo.h"
#include "common/ui/controls/InputDatum.h"
#include "common/ui/output/ConfirmationMemoDLG.h"
#include "common/ui/output/SaveDataset.h"
#include "welfare/ui/lists/KornyezetLista.h"
#include "welfare/model/lists/KornyezetListaService.h"
#include "welfare/ui/lists/KornyezetRpt.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace riporttest;
namespace kl = KornyezetLista;

// Runs the environment-study list, the paid-advances list and the memo question dialog against
// rows each test inserts itself. Studies go in through addVizsgalat, and names() reads them back
// with the query that KornyezetLista::lekerdezes builds, so an expected list checks the row order
// too. The window and report tests print through a PdfPresenter over a temporary folder and read
// titles, file count and text from it. Modal dialogs are answered by handlers that must be armed
// before the call that opens them. Hooks replaced by a test are put back before it ends, since
// they capture its local variables.
class KornyezetListaTest : public RiportDbTest {
protected:
    // Stores one study of a grant. An invalid datum2 means that no repeated check took place, and
    // it goes in as none(), as does an empty eredmeny2; the Pot and Utolso modes depend on that
    // difference.
    int addVizsgalat(int felvetel, const QDate &datum1, const QString &eredmeny1, const QVariant &datum2,
                     const QString &eredmeny2 = QString())
    {
        return ins(
            str("EllKornyezetVizsgalat"),
            {str("FelvetelID"), str("Datum1"), str("Vegezte1"), str("Eredmeny1"), str("Datum2"), str("Eredmeny2")},
            {felvetel, dateTime(datum1), m_dolgozo, eredmeny1, datum2.isValid() ? dateTime(datum2.toDate()) : none(),
             eredmeny2.isEmpty() ? none() : QVariant(eredmeny2)},
            str("KornyezetVizsgalatID"));
    }
    // The client names the mode lists.
    QStringList names(int mod, const QDate &tol, const QDate &ig, bool kell = false, const QString &eredmeny = {})
    {
        // The query runs on the application's named connection, and lekerdezes has to set it up
        // before open(). Names are collected in the order the query delivers them, without sorting
        // here.
        Dataset q;
        q.setConnectionName(TDataModule1::adbOmniraName);
        kl::lekerdezes(q, mod, tol, ig, kell, eredmeny);
        q.open();
        QStringList out;
        for (const QVariant &v : column(q, str("UgyfelNev")))
            out << v.toString();
        return out;
    }
};

TEST_P(KornyezetListaTest, ModesTakeTheirDateAndResult)
{
    const int anna = addUgyfel(str("Anna"));
    const int bela = addUgyfel(str("Béla"));
    const int cili = addUgyfel(str("Cili"));
    const int fa = addFelvetel(anna, 2103, str("A-1"), 1000, QDate(2025, 1, 1));
    const int fb = addFelvetel(bela, 2103, str("B-1"), 1000, QDate(2025, 1, 1));
    const int fc = addFelvetel(cili, 2103, str("C-1"), 1000, QDate(2025, 1, 1));
    // Anna's grant alone gets a next check date, so the planned mode can list nobody else. The
    // date is the last day of the May range, which tests the closing edge.
    exec(str("UPDATE EllFelvetel SET KovetkezoEllenorzes = ? WHERE FelvetelID = ?"),
         {dateTime(QDate(2025, 5, 31)), fa});
    // Anna: first study only. Béla: repeated in June. Cili: first in May, repeated in July.
    addVizsgalat(fa, QDate(2025, 5, 10), str("rendben"), QVariant());
    addVizsgalat(fb, QDate(2025, 5, 20), str("hiányos"), QDate(2025, 6, 5), str("rendben"));
    addVizsgalat(fc, QDate(2025, 5, 31), str("hiányos"), QDate(2025, 7, 1), str("hiányos"));
    const QDate may1(2025, 5, 1), may31(2025, 5, 31), jun30(2025, 6, 30);

    // Expected names follow from the date a mode looks at. Béla has 20 May and 5 June: Elso finds
    // him in May, Pot finds him in June, and Utolso for May leaves him out because his last date
    // is already the June one. Anna has no repeated date, so her 10 May counts as her last. Cili's
    // last date, 1 July, falls outside a range ending 30 June.
    struct Case {
        const char *what;
        int mod;
        QDate tol, ig;
        // With kell false the text in eredmeny has no effect: the last case passes "rendben" and
        // still expects Cili, whose results are both "hiányos".
        bool kell;
        const char *eredmeny;
        QStringList expected;
    } cases[] = {
        {"planned, the last day counts whole", kl::Tervezett, may1, may31, false, "", {str("Anna")}},
        {"first studies of May", kl::Elso, may1, may31, false, "", {str("Anna"), str("Béla"), str("Cili")}},
        {"first studies, result", kl::Elso, may1, may31, true, "hiányos", {str("Béla"), str("Cili")}},
        {"repeated: only studies with a repeated check",
         kl::Pot,
         may1,
         QDate(2099, 1, 20),
         false,
         "",
         {str("Béla"), str("Cili")}},
        {"repeated in June", kl::Pot, QDate(2025, 6, 1), jun30, false, "", {str("Béla")}},
        {"last: the first date without a repeated one", kl::Utolso, may1, may31, false, "", {str("Anna")}},
        {"last, result of the repeated one", kl::Utolso, may1, jun30, true, "rendben", {str("Anna"), str("Béla")}},
        {"last, result off lists every result",
         kl::Utolso,
         may1,
         QDate(2025, 7, 31),
         false,
         "rendben",
         {str("Anna"), str("Béla"), str("Cili")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(names(c.mod, c.tol, c.ig, c.kell, QString::fromUtf8(c.eredmeny)), c.expected);
    }
    // Five stored results come back as two entries, without repeats and in alphabetical order.
    EXPECT_EQ(kl::eredmenyek(conn()), (QStringList{str("hiányos"), str("rendben")}));
    // The planned title ignores the result text handed over with it. For the other modes a result
    // is written into the title, and an empty one gives the general wording.
    EXPECT_EQ(kl::cim(kl::Tervezett, str("x")), str("Tervezett lakókörnyezet ellenőrzések"));
    EXPECT_EQ(kl::cim(kl::Utolso, str("rendben")), str("Lakókörnyezet ellenőrzésen: rendben"));
    EXPECT_EQ(kl::cim(kl::Pot, QString()), str("Lakókörnyezet ellenőrzések eredménye"));
}

TEST_P(KornyezetListaTest, WindowPreviewsExportsAndSaysWhenEmpty)
{
    QTemporaryDir dir;
    PdfPresenter presenter(dir.path());
    ScriptedMessageBoxes boxes;
    const QDate today = QDate::currentDate();
    const int anna = addUgyfel(str("Anna"));
    const int fa = addFelvetel(anna, 2103, str("A-1"), 1000, QDate(2025, 1, 1));
    // Dating the study on the first of the current month keeps it inside the window's default
    // range on whatever day the test runs.
    addVizsgalat(fa, QDate(today.year(), today.month(), 1), str("rendben"), QVariant());

    FormPtr<Tfrm_KornyezetLista> w(CreateForm<Tfrm_KornyezetLista>(nullptr, m_admin, 0, FormStylePlain));
    EXPECT_EQ(w->windowTitle(), str("Környezet vizsgálat listázása"));
    // Both ranges cover the current month.
    const QDate first(today.year(), today.month(), 1);
    for (TDateFromTo *range : {w->dftTervezett, w->dftVizsgalat}) {
        EXPECT_EQ(range->GetStartDate(), first);
        // One month on and one day back gives the month's last day at any length: 1 February 2025
        // becomes 1 March, then 28 February.
        EXPECT_EQ(range->GetEndDate(), first.addMonths(1).addDays(-1));
    }
    EXPECT_TRUE(w->rbVizsgalat->isChecked());
    EXPECT_TRUE(w->rbUtolso->isChecked());
    EXPECT_FALSE(w->dftTervezett->isEnabled());
    EXPECT_FALSE(w->cbxEredmeny->isEnabled());
    // The result list stays disabled until its check box is ticked. Its text is then "rendben",
    // the one result stored, and the title of the print below is built from it.
    tick(w->cbEredmeny, true);
    EXPECT_TRUE(w->cbxEredmeny->isEnabled());
    EXPECT_EQ(w->cbxEredmeny->currentText(), str("rendben"));
    EXPECT_EQ(w->Mod(), kl::Utolso);

    w->btnNyomtatas->click();
    ASSERT_EQ(presenter.titles, QStringList{str("Lakókörnyezet ellenőrzésen: rendben")});
    const QString text = presenter.text();
    EXPECT_TRUE(text.contains(str("Első alkalom"))) << text.toStdString();
    EXPECT_TRUE(text.contains(str("A-1")));

    // The planned check: no study columns; nothing planned this month.
    tick(w->rbTervezett, true);
    EXPECT_FALSE(w->cbEredmeny->isEnabled());
    EXPECT_EQ(w->Mod(), kl::Tervezett);
    w->btnNyomtatas->click();
    // The file count still stands at 1 from the first print, which shows that the empty list
    // produced a message instead of a blank preview.
    EXPECT_EQ(presenter.files.size(), 1);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text, str("Nincsennek a feltételnek eleget tevő tételek!"));
    EXPECT_EQ(boxes.shown().at(0).caption, str("Eredmény"));

    // The export hands the same rows to the save dialog.
    tick(w->rbVizsgalat, true);
    // Starting from -1 tells a chooser that was not called apart from one called with an empty
    // list, which would leave 0.
    int offered = -1;
    setSaveDatasetChooser([&](QWidget *, const QString &, int *) {
        offered = w->quLista->recordCount();
        return QString();
    });
    w->btnExport->click();
    // The chooser holds references to offered and w, so it must be taken out before they go out of
    // scope.
    setSaveDatasetChooser(nullptr);
    EXPECT_EQ(offered, 1);

    // Built directly on the window's query with 1 as the last argument, the report takes the
    // planned title and switches ChildBand1 off. It is declared after w and therefore destroyed
    // first, while the query it uses still exists.
    FormPtr<Tqr_KornyVizsg> planned(CreateForm<Tqr_KornyVizsg>(nullptr, w->quLista, QString(), 1));
    EXPECT_FALSE(planned->ChildBand1->enabled);
    EXPECT_EQ(planned->QuickRep1->title, str("Tervezett lakókörnyezet ellenőrzések"));
}

TEST_P(KornyezetListaTest, AdvancesListGroupsByKindWithTotals)
{
    QTemporaryDir dir;
    PdfPresenter presenter(dir.path());
    ScriptedMessageBoxes boxes;
    const int anna = addUgyfel(str("Anna"));
    const int bela = addUgyfel(str("Béla"));
    const int fa = addFelvetel(anna, 2103, str("A-1"), 1000, QDate(2025, 1, 1));
    const int fb = addFelvetel(bela, 1101, str("B-1"), 1000, QDate(2025, 1, 1));
    const QDate today = QDate::currentDate();
    // Advances are stamped 15:30, so a period ending today finds them only if its last day counts
    // to the end, not just to midnight at its start.
    const auto eloleg = [&](int felvetel, const QDate &datum, qint64 osszeg, qint64 reszlet) {
        exec(str("INSERT INTO EllSzocEloleg (FelvetelID, Datum, HatarozatSzam, Osszeg, HaviReszlet)"
                 " VALUES (?, ?, 'E-1', ?, ?)"),
             {felvetel, d().dateTimeToSql(QDateTime(datum, QTime(15, 30))), money(osszeg), money(reszlet)});
    };
    // Anna's two advances add up to 1 234 000 with instalments of 102 000; Béla's 5 000 and 500
    // raise the grand totals to 1 239 000 and 102 500. Yesterday's 999 lies outside the period and
    // must appear nowhere.
    eloleg(fa, today, 1200000, 100000);
    eloleg(fa, today, 34000, 2000);
    eloleg(fb, today, 5000, 500);
    eloleg(fb, today.addDays(-1), 999, 9);

    const RowSet rows = kl::elolegek(conn(), today, today);
    ASSERT_EQ(rows.size(), 3);

    // The period is asked first; the answer keeps today's range.
    whenModalShown<TfrmDatumInput>([](TfrmDatumInput &dlg) {
        EXPECT_EQ(dlg.windowTitle(), str("Leválogatás dátuma"));
        dlg.actOK->trigger();
    });
    // The call waits in the modal period dialog, so the handler that presses actOK has to be in
    // place beforehand.
    PreviewElolegListaRpt(nullptr, m_admin, true);
    ASSERT_EQ(presenter.files.size(), 1);
    const QString title = str("Előleg kifizetés: ") + today.toString(str("yyyy.MM.dd")) + str(" - ")
        + today.toString(str("yyyy.MM.dd"));
    EXPECT_EQ(presenter.titles, QStringList{title});
    const QString text = presenter.text();
    EXPECT_TRUE(text.contains(str("Aláírás"))) << text.toStdString();
    // The groups by the kind's name, each with its sums, then the grand totals.
    const qsizetype gyermek = text.indexOf(str("Gyermekvédelmi pénzbeli támogatás"));
    const qsizetype lakas = text.indexOf(str("Lakásfenntartási támogatás"));
    EXPECT_GE(gyermek, 0) << text.toStdString();
    EXPECT_GT(lakas, gyermek);
    // The leading space keeps a longer number such as 35 000 from being counted. Béla's group has
    // a single row, so its sum repeats the row's amount.
    EXPECT_EQ(text.count(str(" 5 000 Ft.")), 2) << "the row and its group's sum";
    EXPECT_GT(text.indexOf(str("1 234 000 Ft.")), lakas);
    EXPECT_GT(text.indexOf(str("1 239 000 Ft.")), text.indexOf(str("1 234 000 Ft.")));
    EXPECT_TRUE(text.contains(str("102 000 Ft.")));
    EXPECT_TRUE(text.contains(str("102 500 Ft.")));
    // Two group sums and the grand total make three.
    EXPECT_EQ(text.count(str("Összesen:")), 3);
    EXPECT_FALSE(text.contains(str("999 Ft.")));
    EXPECT_TRUE(boxes.shown().isEmpty());

    // Without the signature flag there is no signature column.
    whenModalShown<TfrmDatumInput>([](TfrmDatumInput &dlg) { dlg.actOK->trigger(); });
    PreviewElolegListaRpt(nullptr, m_admin, false);
    ASSERT_EQ(presenter.files.size(), 2);
    EXPECT_FALSE(presenter.text().contains(str("Aláírás")));

    // An empty period: the message and no preview.
    exec(str("DELETE FROM EllSzocEloleg"));
    whenModalShown<TfrmDatumInput>([](TfrmDatumInput &dlg) { dlg.actOK->trigger(); });
    PreviewElolegListaRpt(nullptr, m_admin, true);
    EXPECT_EQ(presenter.files.size(), 2);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text, str("Nincs adat ami megjeleníthető"));
    EXPECT_EQ(boxes.shown().at(0).caption, str("Üzenet"));

    // Cancelling the period does nothing.
    whenModalShown<TfrmDatumInput>([](TfrmDatumInput &dlg) { dlg.actKilep->trigger(); });
    PreviewElolegListaRpt(nullptr, m_admin, true);
    // The table is still empty here, so a run that ignored the cancel would have added a second
    // "no data" message. The count staying at 1 proves that it stopped at the dialog.
    EXPECT_EQ(boxes.shown().size(), 1);
}

KALVORA_DB_TEST_SUITE(KornyezetListaTest);

TEST(ConfirmationMemoDLG, AnswersAndSavesTheText)
{
    struct Case {
        const char *what;
        std::function<void(TfrmConfMemoDLG &)> act;
        // The value show() returns: 6 for btnIgen, 7 for btnNem, and 2 both for closing the window
        // and for reject(), so leaving without an answer is distinct from a No.
        int expected;
    } cases[] = {
        {"Igen", [](TfrmConfMemoDLG &d) { d.btnIgen->click(); }, 6},
        {"Nem", [](TfrmConfMemoDLG &d) { d.btnNem->click(); }, 7},
        {"close box", [](TfrmConfMemoDLG &d) { d.close(); }, 2},
        {"Escape", [](TfrmConfMemoDLG &d) { d.reject(); }, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        whenModalShown<TfrmConfMemoDLG>([&](TfrmConfMemoDLG &d) {
            EXPECT_EQ(d.windowTitle(), str("Kérdés"));
            EXPECT_EQ(d.Memo1->toPlainText(), str("első\nmásodik"));
            EXPECT_TRUE(d.Memo1->isReadOnly());
            c.act(d);
        });
        EXPECT_EQ(ConfirmationMemoDLG::show(nullptr, str("Folytatja?"), str("első\nmásodik")), c.expected);
    }

    QTemporaryDir dir;
    const QString file = dir.filePath(str("ki.txt"));
    QString offered;
    QStringList opened;
    // setFileChooser and setOpener hand back the previous hook, which is kept and restored at the
    // end so that later users of the dialog don't call into this test's locals.
    const auto chooser = TfrmConfMemoDLG::setFileChooser([&](QWidget *, const QString &name) {
        offered = name;
        return file;
    });
    const auto opener = TfrmConfMemoDLG::setOpener([&](const QString &f) { opened << f; });
    TfrmConfMemoDLG dlg(nullptr, str("Folytatja?"), str("első\nmásodik"));
    dlg.btnMentes->click();
    EXPECT_EQ(offered, str("Eredmény.txt"));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // The saved text gets a closing line break that the memo itself doesn't have. Reading without
    // text mode compares the bytes as written, so the line ends must be plain \n.
    EXPECT_EQ(QString::fromUtf8(in.readAll()), str("első\nmásodik\n"));
    EXPECT_EQ(opened, QStringList{file});
    tick(dlg.cbMegnyitas, false);
    dlg.btnMentes->click();
    // The second save ran with the box unticked, so the list of opened files still holds just the
    // first one.
    EXPECT_EQ(opened.size(), 1);
    TfrmConfMemoDLG::setFileChooser(chooser);
    TfrmConfMemoDLG::setOpener(opener);
}
