// The list builder's five printed lists, read back from their PDFs: the grant list's amounts
// carried from page to page, columns that print only over the fields a statement delivers,
// the flags' third rows, groups with and without a new page, the empty layout, and the
// application lists' amounts.

#include "tests/gyvszoc/lista/ListaTestSupport.h"

#include "welfare/ui/lists/LKerelemLFTQR.h"
#include "welfare/ui/lists/LKerelemQR.h"
#include "welfare/ui/lists/LNevsorQR.h"
#include "welfare/ui/lists/LReszlOvListaQR.h"
#include "welfare/ui/lists/LUgyirListaQR.h"
#include "platform/core/MessageBox.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using testpdf::PdfWord;

namespace {

// The words right of label on its line, up to "Ft", joined ("28 750"); null when the page
// has no such label.
QString amountAfter(const QList<PdfWord> &words, int page, const QString &label)
{
    // The first word on the page equal to label is used, so label must be one word as the PDF
    // splits it, colon included. The rest of its line is found by position, ordered left to right
    // and cut at the first "Ft": from "Összesen: 56 250 Ft" the words 56 and 250 become "56 250".
    for (const PdfWord &w : words) {
        if (w.page != page || w.text != label)
            continue;
        // Words of one line can differ in height, so a word counts as beside the label when its
        // vertical extent covers the label's middle, not when the edges are equal.
        const double mid = (w.yMin + w.yMax) / 2;
        QList<PdfWord> line;
        for (const PdfWord &o : words)
            if (o.page == page && o.yMin <= mid && o.yMax >= mid && o.xMin > w.xMax)
                line << o;
        // The reader's order need not be left to right; unsorted, the digit groups could join in
        // the wrong order.
        std::sort(line.begin(), line.end(), [](const PdfWord &a, const PdfWord &b) { return a.xMin < b.xMin; });
        QStringList parts;
        for (const PdfWord &o : line) {
            if (o.text == QLatin1String("Ft"))
                break;
            parts << o.text;
        }
        return parts.join(QLatin1Char(' '));
    }
    return QString();
}

// Page 0 searches the whole document. Whole words are compared, so "Anyja" can be looked for but a
// caption of several words cannot.
bool hasWord(const QList<PdfWord> &words, int page, const QString &text)
{
    for (const PdfWord &w : words)
        if ((page == 0 || w.page == page) && w.text == text)
            return true;
    return false;
}

int pageCount(const QList<PdfWord> &words)
{
    int n = 0;
    for (const PdfWord &w : words)
        n = std::max(n, w.page);
    return n;
}

// Turns a run of white space into one space, so a caption broken over two lines is found as one
// phrase. Form feeds go too, so checks by page have to split m_text instead.
QString flat(QString text)
{
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

// Stands in for the message box while it lives: texts collects what would have been shown, and the
// caller gets IDOK at once, so no test waits for a click.
class Boxes {
public:
    Boxes()
    {
        // The handler holds this object's address, so the object must stay where it was built, and
        // the destructor has to put the previous handler back before texts is gone.
        m_previous = setMessageBoxHandler([this](const MessageBoxRequest &r) {
            texts << r.text;
            return IDOK;
        });
    }
    ~Boxes() { setMessageBoxHandler(m_previous); }
    QStringList texts;

private:
    MessageBoxHandler m_previous;
};

} // namespace

// Fixture of the printed lists. A test stores rows, wraps a statement in params, sets the flags it
// needs and prints; the checks then read the word positions that print returns or the plain text
// it leaves in m_text.
class ListaReportTest : public ListaDbTest {
protected:
    // count grants of its own client, each with one payment item of amount forints.
    QList<int> addGrants(int count, qint64 amount = 0)
    {
        QList<int> ids;
        for (int i = 0; i < count; ++i) {
            const int u = addUgyfel(str("Ügyfél %1").arg(i + 1, 3, 10, QLatin1Char('0')));
            const int f = addGrant(u, QDate(2025, 1, 1));
            // With amount 0 the grant gets no payment row, and a statement that joins PugyPenzugy,
            // as GrantSql does, returns nothing for it.
            if (amount > 0)
                exec(str("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, "
                         "UtalasPenznemID, PugyUtalasTipusID) VALUES (?, ?, ?, 'N', 1, ?)"),
                     {f, dateTime(QDate(2025, 2, 1)), money(amount), m_utalas});
            ids << f;
        }
        return ids;
    }
    TListaParams params(const QString &sql, const QString &what = str("Próba megjegyzés"))
    {
        TListaParams p(nullptr, 1);
        p.m_szSQL = sql;
        p.m_szWhat = what;
        return p;
    }
    // Prints through f and answers the words of the PDF written.
    template <class F>
    QList<PdfWord> print(F f)
    {
        // The presenter must be in place before f runs and is new for each call, so one file is
        // expected however often a test prints. EXPECT does not stop the test, hence the empty
        // answers below when no file was written.
        testpdf::PdfPresenter presenter(m_dir.path());
        EXPECT_TRUE(f());
        EXPECT_EQ(presenter.files.size(), 1);
        m_text = presenter.files.isEmpty() ? QString() : testpdf::pdfText(presenter.files.last());
        return presenter.files.isEmpty() ? QList<PdfWord>() : testpdf::pdfWords(presenter.files.last());
    }

    // Inner joins, so one row per payment. The order by key is the order in which addGrants stored
    // the grants.
    static inline const QString GrantSql = QStringLiteral(
        "SELECT F.FelvUgyiratszam, UV.UgyfelNev, UV.SzulIdo, UV.AnyjaNeve, UV.Cim, P.UtalasOsszeg"
        " FROM EllFelvetel F, EllUgyfelListView UV, PugyPenzugy P"
        " WHERE F.UgyfelID=UV.UgyfelID AND P.FelvetelID=F.FelvetelID ORDER BY F.FelvetelID");

    QTemporaryDir m_dir;
    QString m_text;
};

TEST_P(ListaReportTest, GrantListCarriesItsTotalFromPageToPage)
{
    // 45 rows of 1 250 Ft make the 56 250 Ft expected on the last page.
    addGrants(45, 1250);
    TListaParams p = params(GrantSql);
    const QList<PdfWord> words = print([&] { return PrintUgyirListaReport(&p, false); });
    const int pages = pageCount(words);
    ASSERT_GE(pages, 2);
    EXPECT_TRUE(m_text.contains(str("Ellátásban részesülők")));
    EXPECT_TRUE(m_text.contains(str("Próba megjegyzés")));
    EXPECT_TRUE(hasWord(words, 1, str("1.")));
    EXPECT_TRUE(hasWord(words, pages, str("45.")));
    int expectedFirst = 1;
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        if (page > 1) {
            // Two missing amounts would compare equal too; the check at the end of the loop body,
            // that the page before did print an Átvitel amount, closes that gap.
            EXPECT_EQ(amountAfter(words, page, str("Áthozat:")), amountAfter(words, page - 1, str("Átvitel:")));
        } else {
            EXPECT_TRUE(amountAfter(words, page, str("Áthozat:")).isNull());
        }
        // "Tételek:" ranges join without gaps.
        const QRegularExpression range(QStringLiteral("Tételek:\\s+(\\d+) - (\\d+)"));
        const QStringList pageTexts = m_text.split(QLatin1Char('\f'));
        const QRegularExpressionMatch m = range.match(pageTexts.value(page - 1));
        ASSERT_TRUE(m.hasMatch());
        EXPECT_EQ(m.captured(1).toInt(), expectedFirst);
        // If a page shows 1 - 30, for instance, the next has to begin at 31; a row lost or counted
        // twice at the page break would upset this.
        expectedFirst = m.captured(2).toInt() + 1;
        if (page < pages) {
            EXPECT_FALSE(amountAfter(words, page, str("Átvitel:")).isEmpty());
        }
    }
    EXPECT_EQ(expectedFirst, 46);
    EXPECT_EQ(amountAfter(words, pages, str("Összesen:")), str("56 250"));
    EXPECT_TRUE(amountAfter(words, pages, str("Átvitel:")).isNull());
}

TEST_P(ListaReportTest, EveryPaintingRunStartsItsTotalsAfresh)
{
    addGrants(45, 1250);
    TListaParams p = params(GrantSql);
    QStringList texts;
    // The presenter receives the report itself, so one object can be exported twice. Totals left
    // over from the first run would make the second end in 112 500 instead of 56 250.
    const ReportPresenter previous = setReportPresenter([&](BandReport &r, bool, QWidget *) {
        // With the print time fixed, the clock cannot be what makes the two texts differ.
        r.setPrintTime(QDateTime(QDate(2025, 5, 6), QTime(7, 8, 9)));
        for (int run = 1; run <= 2; ++run) {
            const QString file = m_dir.filePath(str("run%1.pdf").arg(run));
            if (!r.exportPdf(file))
                return false;
            texts << testpdf::pdfText(file);
        }
        return true;
    });
    EXPECT_TRUE(PrintUgyirListaReport(&p, false));
    setReportPresenter(previous);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], texts[1]);
    EXPECT_TRUE(texts[1].contains(str("56 250")));
}

TEST_P(ListaReportTest, GrantListWithoutAmountsShowsNoAmountColumnNorCarryOver)
{
    // No payments are stored and the statement asks for no amount. 60 rows run past the first
    // page, where a carry-over line would show if it were printed.
    addGrants(60);
    TListaParams p = params(str("SELECT F.FelvUgyiratszam, UV.UgyfelNev, UV.SzulIdo, F.FolyositasDatum"
                                " FROM EllFelvetel F, EllUgyfelListView UV WHERE F.UgyfelID=UV.UgyfelID"
                                " ORDER BY F.FelvetelID"));
    const QList<PdfWord> words = print([&] { return PrintUgyirListaReport(&p, false); });
    ASSERT_GE(pageCount(words), 2);
    for (const char *absent : {"Összeg", "Ft", "Áthozat:", "Átvitel:", "Összesen:", "Anyja", "Cím", "Esedékes"})
        EXPECT_FALSE(hasWord(words, 0, str(absent))) << absent;
    for (const char *present : {"Határozatszám", "Név", "Szül.", "Folyósítva", "60."})
        EXPECT_TRUE(hasWord(words, 0, str(present))) << present;
    EXPECT_TRUE(m_text.contains(str("2025.01.01")));
}

TEST_P(ListaReportTest, FlagsChooseTheThirdRowAndTheConsumerColumn)
{
    const int u = addUgyfel(str("Kiss Anna"));
    addGrant(u, QDate(2025, 1, 1));
    // The constants differ from field to field, so finding "MSZ-22" in the text proves that this
    // very column was printed.
    const QString sql = str(
        "SELECT F.FelvUgyiratszam, UV.UgyfelNev, 'MEG-11' AS YYElbiralasAzon, 'MSZ-22' AS YYMegszAzon,"
        " 'SZU-33' AS YYSzunetAzon, 'TOV-44' AS YYSzunVegAzon, 'FSZ-55' AS YYFogySzam, F.FolyositasDatum AS YYSzunVVege,"
        " 'INT-66' AS H2H3Intezmeny, 'FE-77' AS FEFogye"
        " FROM EllFelvetel F, EllUgyfelListView UV WHERE F.UgyfelID=UV.UgyfelID");
    struct Case {
        const char *name;
        std::function<void(TListaParams &)> set;
        QStringList shown, hidden;
    };
    // The statement is the same for all cases and delivers all the fields, so a hidden text can be
    // missing only because of the flags.
    const QList<Case> cases = {
        {"none", [](TListaParams &) {}, {},
         {str("Megállapítás elbírálása"), str("MEG-11"), str("Fogyasztói szám"), str("LFT-Fogy. egység")}},
        {"elbirazon", [](TListaParams &q) { q.m_elbirazon = true; },
         {str("Megállapítás elbírálása"), str("Megszüntetés elbírálása"), str("MEG-11"), str("MSZ-22")},
         {str("Szünetelés elbírálása"), str("SZU-33")}},
        {"szunelbir", [](TListaParams &q) { q.m_szunelbir = true; },
         {str("Megállapítás elbírálása"), str("Szünetelés elbírálása"), str("Továbbfolyósítás elbírálása"),
          str("SZU-33"), str("TOV-44")},
         {}},
        {"fogye", [](TListaParams &q) {
             // Both flags ask for the third row; m_fogye wins and the decision number MEG-11
             // disappears.
             q.m_elbirazon = true;
             q.m_fogye = true;
         },
         {str("LFT-Együttlakók jöv."), str("LFT-Fogy. egység"), str("LFT-Fogy. egységre jutó jöv."),
          str("LFT-Számolt összeg"), str("FE-77")},
         {str("Megállapítás elbírálása"), str("MEG-11")}},
        {"fogyszam", [](TListaParams &q) { q.m_fogy_szam = true; }, {str("Fogyasztói szám"), str("FSZ-55")}, {}},
        {"szunvvege", [](TListaParams &q) {
             // m_szun_vvege takes the place of the consumer number although m_fogy_szam is set.
             // The date shown is the grant's FolyositasDatum, selected as YYSzunVVege.
             q.m_fogy_szam = true;
             q.m_szun_vvege = true;
         },
         {str("Szünetelés várh.vége"), str("2025.01.01")},
         {str("Fogyasztói szám"), str("FSZ-55")}},
        {"intezmeny", [](TListaParams &q) {
             // The institution replaces the columns that m_szunelbir alone would show, and the
             // Megszüntetés caption appears beside it.
             q.m_szunelbir = true;
             q.m_2h3hint = true;
         },
         {str("Intézmény"), str("INT-66"), str("Megszüntetés elbírálása")},
         {str("Megállapítás elbírálása"), str("MEG-11"), str("SZU-33"), str("TOV-44")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TListaParams p = params(sql);
        c.set(p);
        print([&] { return PrintUgyirListaReport(&p, false); });
        const QString text = flat(m_text);
        for (const QString &s : c.shown)
            EXPECT_TRUE(text.contains(s)) << s.toStdString();
        for (const QString &s : c.hidden)
            EXPECT_FALSE(text.contains(s)) << s.toStdString();
    }
}

TEST_P(ListaReportTest, NamesListShowsTheStatusRowsTheFlagsAsk)
{
    const int u = addUgyfel(str("Kiss Anna"));
    addGrant(u, QDate(2025, 1, 1));
    const QString sql = str("SELECT UV.UgyfelNev, UV.SzulIdo, UV.Cim, 'Halmozottan' AS H2VH3,"
                            " 'Alacsony jövedelem' AS HHHOK2, 'Óvoda' AS Jogiszemely"
                            " FROM EllFelvetel F, EllUgyfelListView UV WHERE F.UgyfelID=UV.UgyfelID");
    TListaParams plain = params(sql);
    print([&] { return PrintNevsorReport(&plain, false); });
    EXPECT_TRUE(m_text.contains(str("Kiss Anna")));
    EXPECT_FALSE(m_text.contains(str("Halmozottan")));
    EXPECT_FALSE(m_text.contains(str("Alacsony jövedelem")));

    TListaParams p = params(sql);
    // One flag for the status row, one for its reason. Jogiszemely is delivered too, but no flag
    // asks for it, so Óvoda must stay out.
    p.m_2h3h = true;
    p.m_2h3hoka = true;
    print([&] { return PrintNevsorReport(&p, false); });
    const QString text = flat(m_text);
    for (const char *s : {"Hátrányos / Halmozottan hátrányos h.", "Halmozottan", "Oka", "Alacsony jövedelem", "Cím"})
        EXPECT_TRUE(text.contains(str(s))) << s;
    EXPECT_FALSE(text.contains(str("Óvoda")));
    EXPECT_FALSE(text.contains(str("Kezdete")));
}

TEST_P(ListaReportTest, GroupsStartNewPagesOnlyWithTheOption)
{
    const QList<int> grants = addGrants(9);
    const int titles[] = {addJogcim(2103, str("Csoport A")), addJogcim(2103, str("Csoport B")),
                          addJogcim(2103, str("Csoport C"))};
    // i / 3 puts grants 0 to 2 under A, 3 to 5 under B and 6 to 8 under C.
    for (int i = 0; i < grants.size(); ++i)
        exec(str("UPDATE EllFelvetel SET JogcimID = ? WHERE FelvetelID = ?"), {titles[i / 3], grants[i]});
    const QString sql = str("SELECT J.Jogcim AS EllatasJogcim, F.FelvUgyiratszam, UV.UgyfelNev"
                            " FROM EllFelvetel F, EllJogcim J, EllUgyfelListView UV"
                            " WHERE F.JogcimID=J.JogcimID AND F.UgyfelID=UV.UgyfelID ORDER BY J.Jogcim, F.FelvetelID");
    for (const bool newPage : {true, false}) {
        SCOPED_TRACE(newPage);
        TListaParams p = params(sql);
        p.m_bNewPage = newPage;
        const QList<PdfWord> words = print([&] { return PrintUgyirListaReport(&p, false); });
        // Nine short rows fit on one page, so three pages can come only from the breaks between
        // the groups.
        EXPECT_EQ(pageCount(words), newPage ? 3 : 1);
        EXPECT_TRUE(flat(m_text).contains(str("Csoport C")));
        if (!newPage)
            continue;
        const QStringList pageTexts = m_text.split(QLatin1Char('\f'));
        for (int page = 1; page <= 3; ++page)
            EXPECT_TRUE(pageTexts.value(page - 1).contains(str("Csoport %1").arg(QChar(u'A' + page - 1)))) << page;
    }
}

TEST_P(ListaReportTest, ClientsAloneHaveNoGroupLineAndAnEmptyResultPrintsNincsTetel)
{
    addUgyfel(str("Kiss Anna"));
    TListaParams p = params(str("SELECT UV.UgyfelNev, UV.SzulIdo FROM EllUgyfelListView UV"));
    // Starts as true, so a presenter that is not called cannot pass the check for false.
    bool groupPrints = true;
    const ReportPresenter previous = setReportPresenter([&](BandReport &r, bool, QWidget *) {
        groupPrints = r.findBand(str("GroupHeaderBand1"))->enabled;
        return r.exportPdf(m_dir.filePath(str("g.pdf")));
    });
    EXPECT_TRUE(PrintNevsorReport(&p, false));
    setReportPresenter(previous);
    EXPECT_FALSE(groupPrints);
    EXPECT_TRUE(testpdf::pdfText(m_dir.filePath(str("g.pdf"))).contains(str("Kiss Anna")));

    // 1=0 delivers the columns without a row. The list must still print: the print helper expects
    // true and one file for it.
    TListaParams empty = params(str("SELECT UV.UgyfelNev FROM EllUgyfelListView UV WHERE 1=0"), str("Üres lista"));
    print([&] { return PrintNevsorReport(&empty, false); });
    const QString text = flat(m_text);
    EXPECT_TRUE(text.contains(str("Ellátásban részesülők")));
    EXPECT_TRUE(text.contains(str("Üres lista")));
    EXPECT_TRUE(text.contains(str("Nincs tétel")));
    EXPECT_FALSE(text.contains(str("Tétel ")));
}

TEST_P(ListaReportTest, ApplicationListsPrintZeroForAMissingAmount)
{
    const int a = addUgyfel(str("Kiss Anna"));
    const int b = addUgyfel(str("Nagy Béla"));
    const int k1 = addKerelem(a, 2103, str("M"), str("K/1"), QDate(2025, 3, 1));
    addKerelem(b, 2103, str("M"), str("K/2"), QDate(2025, 3, 2));
    // K/1 alone keeps the amount that addKerelem stored, so the total of 41 000 is that one amount
    // and K/2 adds nothing.
    exec(str("UPDATE EllKerelem SET EgyfoJov = NULL WHERE KerelemID <> ?"), {k1});
    // szamolt gets text instead of a number; the second list below must print its heading but not
    // the text.
    const QString sql = str("SELECT K.Ugyiratszam, UV.UgyfelNev, K.BeadasDatuma, K.EgyfoJov AS Osszeg,"
                            " K.EgyfoJov AS Egyfojov, 'abc' AS szamolt"
                            " FROM EllKerelem K, EllUgyfelListView UV WHERE K.UgyfelID=UV.UgyfelID ORDER BY K.KerelemID");
    TListaParams p = params(sql);
    const QList<PdfWord> words = print([&] { return PrintKerelemReport(&p, false); });
    EXPECT_EQ(amountAfter(words, 1, str("Összesen:")), str("41 000"));
    EXPECT_TRUE(m_text.contains(str("Kérelmek")));
    const QString text = flat(m_text);
    EXPECT_TRUE(text.contains(str("K/2")));
    // The \b lets a zero match only when it stands alone: in "41 000 Ft" the last 0 follows
    // another digit.
    EXPECT_TRUE(QRegularExpression(str("Nagy Béla .*\\b0 Ft")).match(text).hasMatch()) << text.toStdString();

    TListaParams lft = params(sql);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    const ReportPresenter previous = setReportPresenter([&](BandReport &r, bool, QWidget *) {
        orientation = r.orientation();
        return r.exportPdf(m_dir.filePath(str("lft.pdf")));
    });
    EXPECT_TRUE(PrintKerelemLFTReport(&lft, false));
    setReportPresenter(previous);
    EXPECT_EQ(orientation, QPageLayout::Landscape);
    const QString lftText = flat(testpdf::pdfText(m_dir.filePath(str("lft.pdf"))));
    EXPECT_TRUE(lftText.contains(str("Egyfőjöv.")));
    EXPECT_TRUE(lftText.contains(str("Számolt összeg")));
    EXPECT_FALSE(lftText.contains(str("Mettől")));
    EXPECT_FALSE(lftText.contains(str("abc")));
}

TEST_P(ListaReportTest, SimpleListCountsItsRowsAndARejectedStatementPrintsNothing)
{
    addGrants(3, 1000);
    TListaParams p = params(GrantSql);
    const QList<PdfWord> words = print([&] { return PrintReszlOvListaReport(&p, false); });
    EXPECT_TRUE(flat(m_text).contains(str("tételek összesen 3")));
    EXPECT_EQ(amountAfter(words, 1, str("Összesen:")), str("3 000"));
    // GrantSql delivers SzulIdo, yet this list prints no such heading.
    EXPECT_FALSE(hasWord(words, 0, str("Születési")));

    // A failing statement is reported in one message box and returns false without a PDF. The
    // print helper would not do here, since it expects success and one file.
    Boxes boxes;
    testpdf::PdfPresenter presenter(m_dir.path());
    TListaParams bad = params(str("SELECT NincsIlyen FROM EllFelvetel"));
    EXPECT_FALSE(PrintUgyirListaReport(&bad, true));
    EXPECT_TRUE(presenter.files.isEmpty());
    EXPECT_EQ(boxes.texts.size(), 1);
}

KALVORA_DB_TEST_SUITE(ListaReportTest);
