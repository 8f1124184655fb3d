// The listing's result grid over a fixture statement, and "Képviselő - képviselt lista" read
// back from its PDF: the family numbers, the layout by the columns delivered, the status rows
// by their flags, a representative repeated on the next page and the empty layout.

#include "tests/childprotection/listfilters/ListaGYVSzurokTestSupport.h"

#include "childprotection/ui/lists/FrameListaGYVEredmeny.h"
#include "childprotection/ui/lists/SzuloGyermekListaQR.h"
#include "platform/ui/DBGrid.h"

#include <QHeaderView>
#include <QTemporaryDir>

using testpdf::PdfWord;

namespace {

// Compares one whole word, exactly. A text with a space in it is split in the PDF: the amount 12
// 345 is found as "12" and "345", and the phrase itself has to be looked for in the full text.
bool hasWord(const QList<PdfWord> &words, const QString &text)
{
    return std::any_of(words.begin(), words.end(), [&](const PdfWord &w) { return w.text == text; });
}

// The first word on the line of every word that is text, in the order of the pages.
QStringList firstOnLinesOf(const QList<PdfWord> &words, const QString &text)
{
    QStringList first;
    for (const PdfWord &w : words) {
        if (w.text != text)
            continue;
        // Words on one line can differ a little in height, so a line is taken as the words whose
        // vertical extent covers the middle of w. For a word from 100 to 110 the middle is 105:
        // one from 98 to 108 is on its line, one from 112 to 122 is not.
        const double mid = (w.yMin + w.yMax) / 2;
        const PdfWord *left = nullptr;
        // The search includes w itself, so a word that stands first or alone on its line gives its
        // own text. The page is compared too, since heights start again on each page.
        for (const PdfWord &o : words)
            if (o.page == w.page && o.yMin <= mid && o.yMax >= mid && (!left || o.xMin < left->xMin))
                left = &o;
        first << (left ? left->text : QString());
    }
    return first;
}

} // namespace

// Fixture for the printed list of representatives and those they represent. Tests add families,
// build a statement with the columns they want, print it and look at the words of the PDF and
// their places. The statement's column aliases are what ties it to the report: they decide which
// parts of the layout appear, so they have to be kept in step with it.
class SzuloGyermekListaTest : public ListaDbTest {
protected:
    // Representatives "Kovács Anna" twice (the same name and birth date) and "Nagy Béla", each
    // with one child under a title of its own, in this order.
    void addFamilies()
    {
        const int anna1 = addUgyfel(str("Kovács Anna"));
        // A second client, not a second use of the first: the ids differ while name and birth date
        // are the same.
        const int anna2 = addUgyfel(str("Kovács Anna"));
        const int bela = addUgyfel(str("Nagy Béla"));
        const int kata = addUgyfel(str("Kovács Kata"), anna1);
        const int kinga = addUgyfel(str("Kovács Kinga"), anna2);
        const int nora = addUgyfel(str("Nagy Nóra"), bela);
        const int elso = addFelvetel(kata, 2103, str("GY/1"), 0, QDate(2025, 9, 1));
        addFelvetel(kinga, 2103, str("GY/2"), 0, QDate(2025, 9, 1));
        addFelvetel(nora, 2103, str("GY/3"), 0, QDate(2025, 9, 1));
        // Only the first grant gets a payment; the other two reach the list with an empty amount.
        exec(str("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, UtalasPenznemID, "
                 "PugyUtalasTipusID) VALUES (?, ?, ?, 'N', 1, ?)"),
             {elso, dateTime(QDate(2026, 2, 1)), money(12345), m_utalas});
    }
    // The list's statement with the columns given (a blank list: the family columns only).
    static QString statement(const QStringList &columns, const QString &where = QString())
    {
        QStringList select = {str("J.Jogcim AS EllatasJogcim"), str("K.UgyfelNev AS KepviseloNev"),
                              str("K.szulido AS KepvSzulIdo"), str("K.anyjaneve AS KepvAnyjaNeve")};
        select += columns;
        // LEFT JOIN keeps the grants without a payment. The representative's id follows the name
        // in the sort order, so the children of two people with the same name are not mixed.
        return str("SELECT %1 FROM EllFelvetel F JOIN SzeUgyfel U ON U.UgyfelID = F.UgyfelID"
                   " JOIN SzeUgyfel K ON K.UgyfelID = U.KepviseloID JOIN EllJogcim J ON J.JogcimID = F.JogcimID"
                   " LEFT JOIN PugyPenzugy P ON P.FelvetelID = F.FelvetelID%2"
                   " ORDER BY J.Jogcim, K.UgyfelNev, K.UgyfelID, U.UgyfelNev")
            .arg(select.join(str(", ")), where.isEmpty() ? QString() : str(" WHERE ") + where);
    }
    static QStringList childColumns()
    {
        // The address, the status, its reason and the institution are constants, the same in each
        // row. With these columns delivered, a test can tell whether a missing text is due to a
        // flag and not to missing data.
        return {str("U.UgyfelNev"),
                str("U.szulido AS SzulIdo"),
                str("U.anyjaneve AS AnyjaNeve"),
                str("F.FelvUgyiratszam"),
                str("F.FolyositasDatum"),
                str("P.UtalasOsszeg"),
                str("'Példafalva, Fő utca 7/A' AS Kepvcime"),
                str("'Hátrányos' AS H2VH3"),
                str("'Alacsony végzettség' AS HHHOK2"),
                str("'Napsugár Óvoda' AS Jogiszemely")};
    }
    QList<PdfWord> print(TListaParams &p)
    {
        // A new presenter for each print, so exactly one file is expected each time.
        testpdf::PdfPresenter presenter(m_dir.path());
        EXPECT_TRUE(PrintSzuloGyermekLista(&p, false));
        EXPECT_EQ(presenter.files.size(), 1);
        // EXPECT does not stop the function, and last() must not be called on an empty list.
        if (presenter.files.isEmpty())
            return {};
        EXPECT_EQ(presenter.titles.value(0), str("Képviselő - képviselt lista"));
        // Replaced by each print, so m_text belongs to the latest one, while the returned words
        // stay with the caller.
        m_text = testpdf::pdfText(presenter.files.last());
        return testpdf::pdfWords(presenter.files.last());
    }
    static TListaParams params(const QString &sql)
    {
        TListaParams p(nullptr, 1);
        p.m_szSQL = sql;
        return p;
    }

    QTemporaryDir m_dir;
    QString m_text;
};

class ListaGYVEredmenyTest : public ListaDbTest { };

// The family number is the first word on the representative's line, so it is read as the word
// furthest left beside each "Anna" or "Béla". Both Annas get 1 although they are two clients,
// because the number goes by what is printed, not by the id.
TEST_P(SzuloGyermekListaTest, FamilyNumbersFollowThePrintedNameAndBirthDate)
{
    addFamilies();
    TListaParams p = params(statement(childColumns()));
    const QList<PdfWord> words = print(p);
    // The same person under the next title keeps the number; the next person gets the next.
    EXPECT_EQ(firstOnLinesOf(words, str("Anna")) + firstOnLinesOf(words, str("Béla")),
              (QStringList{str("1"), str("1"), str("2")}));
    // The same name born on another day is another person.
    const int bela2 = addUgyfel(str("Nagy Béla"));
    // The name stays the same and only the birth date changes, so the new number 3 can come from
    // nothing but the date.
    exec(str("UPDATE SzeUgyfel SET szulido = ? WHERE UgyfelID = ?"), {date(1990, 1, 2), bela2});
    addFelvetel(addUgyfel(str("Nagy Noémi"), bela2), 2103, str("GY/4"), 0, QDate(2025, 9, 1));
    const QList<PdfWord> more = print(p);
    EXPECT_EQ(firstOnLinesOf(more, str("Béla")), (QStringList{str("2"), str("3")}));
    for (const char *present : {"Képviselő", "Cím", "Ssz.", "Név", "Született", "Anyja", "Összeg", "Határozat", "Kata",
                                "Kinga", "Nóra", "GY/1", "Példafalva,", "1980.05.06", "12", "345"})
        EXPECT_TRUE(hasWord(words, str(present))) << present;
    // m_text comes from the second print by now, whereas the word checks around it use the first;
    // the amount is in both.
    EXPECT_TRUE(m_text.contains(str("12 345")));
    // No flags: no status rows; no totals on this list.
    for (const char *absent : {"Hátrányos", "Oka", "Intézmény", "Napsugár", "Összesen:", "Tételek:"})
        EXPECT_FALSE(hasWord(words, str(absent))) << absent;
}

TEST_P(SzuloGyermekListaTest, LayoutFollowsTheColumnsAndTheFlags)
{
    addFamilies();
    struct Case {
        const char *name;
        QStringList columns;
        bool status, reason;
        QStringList present, absent;
    };
    // The first two cases leave columns out of the statement, and their headings have to go with
    // them. The third delivers all columns but sets two flags: the institution is in the data and
    // still must not print.
    const Case cases[] = {
        {"without the address",
         {str("U.UgyfelNev"), str("F.FelvUgyiratszam")},
         false,
         false,
         {str("Kata"), str("Határozat")},
         {str("Cím"), str("Példafalva,")}},
        {"without the child columns",
         {str("'Példafalva, Fő utca 7/A' AS Kepvcime")},
         false,
         false,
         {str("Anna"), str("Béla"), str("Példafalva,"), str("Cím")},
         {str("Kata"), str("Név"), str("Összeg"), str("Ft")}},
        {"status and reason flags",
         childColumns(),
         true,
         true,
         {str("Hátrányos"), str("Oka"), str("Alacsony")},
         {str("Intézmény"), str("Napsugár")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // New parameters in each round, so the flags of one case do not carry over to the next.
        TListaParams p = params(statement(c.columns));
        p.m_2h3h = c.status;
        p.m_2h3hoka = c.reason;
        const QList<PdfWord> words = print(p);
        for (const QString &w : c.present)
            EXPECT_TRUE(hasWord(words, w)) << w.toStdString();
        for (const QString &w : c.absent)
            EXPECT_FALSE(hasWord(words, w)) << w.toStdString();
    }
}

// Two page rules are tested: a representative whose children run over a page is printed again with
// the same number, and with m_bNewPage each representative starts a page.
TEST_P(SzuloGyermekListaTest, RepresentativeRepeatsOnTheNextPageWithItsNumber)
{
    const int anna = addUgyfel(str("Kovács Anna"));
    int cim = 0;
    for (int i = 1; i <= 40; ++i) {
        // Padded to two digits, since the statement sorts by name: unpadded, 10 would come before
        // 2.
        const int gyermek = addUgyfel(str("Gyermek %1").arg(i, 2, 10, QLatin1Char('0')), anna);
        const int f = addFelvetel(gyermek, 2103, str("GY/%1").arg(i), 0, QDate(2025, 9, 1));
        if (i == 1)
            cim = value(str("SELECT JogcimID FROM EllFelvetel WHERE FelvetelID = ?"), {f}).toInt();
        // All the grants are put under the title of the first, so that the forty children make one
        // block under a single benefit line.
        exec(str("UPDATE EllFelvetel SET JogcimID = ? WHERE FelvetelID = ?"), {cim, f});
    }
    TListaParams p = params(statement(childColumns()));
    const QList<PdfWord> words = print(p);
    const QStringList numbers = firstOnLinesOf(words, str("Anna"));
    // At least two lines with the name are needed, or the list did not reach a second page and the
    // next check would prove nothing.
    ASSERT_GE(numbers.size(), 2);
    EXPECT_EQ(numbers, QStringList(numbers.size(), str("1")));
    // The benefit's line heads the first page only.
    int titles = 0;
    for (const PdfWord &w : words)
        titles += w.text == str("Jogcím") ? 1 : 0;
    EXPECT_EQ(titles, 1);

    // A new page per representative, the benefit's line with the first of the benefit.
    addFamilies();
    // Leaves out the forty children, so that only the three families print.
    TListaParams q = params(statement(childColumns(), str("F.JogcimID <> %1").arg(cim)));
    q.m_bNewPage = true;
    const QList<PdfWord> perFamily = print(q);
    QList<int> pages;
    for (const PdfWord &w : perFamily)
        if (w.text == str("Anna") || w.text == str("Béla") || w.text == str("Jogcím"))
            pages << w.page;
    // Each page holds two of the three words looked for: the benefit line and one representative.
    // Three families, each under its own title, give pages 1, 2 and 3 twice.
    EXPECT_EQ(pages, (QList<int>{1, 1, 2, 2, 3, 3}));
}

TEST_P(SzuloGyermekListaTest, EmptyStatementPrintsTheTitleAndTheEmptyBand)
{
    addFamilies();
    // The condition is never true, so the statement delivers its columns but no rows. The column
    // headings must then be missing as well, not only the data.
    TListaParams p = params(statement(childColumns(), str("1 = 0")));
    const QList<PdfWord> words = print(p);
    EXPECT_TRUE(m_text.contains(str("Képviselő - képviselt lista")));
    EXPECT_TRUE(m_text.contains(str("Nincs tétel")));
    for (const char *absent : {"Ssz.", "Név", "Anna", "Cím"})
        EXPECT_FALSE(hasWord(words, str(absent))) << absent;
}

TEST_P(ListaGYVEredmenyTest, ShowsSortsByATitleClickAndSizesTextColumns)
{
    addUgyfel(str("Béla"));
    addUgyfel(str("Anna"));
    addUgyfel(str("Cecil"));
    FrameHost<TframeListaGYVEredmeny> host;
    TframeListaGYVEredmeny &f = *host.frame;
    f.Open(1);
    // Sorted by id, the rows start with Béla, the first one added. This differs from both orders
    // by name, so each click below has a visible effect.
    ASSERT_TRUE(f.ReQuery(str("SELECT UgyfelID, UgyfelNev FROM SzeUgyfel ORDER BY UgyfelID")));
    EXPECT_EQ(f.qSelect->recordCount(), 3);
    EXPECT_EQ(f.qSelect->fieldByName(str("UgyfelNev"))->asString(), str("Béla"));
    EXPECT_EQ(f.dbgSelGrid1->columnWidth(1), 150);
    QHeaderView *header = f.dbgSelGrid1->horizontalHeader();
    // Five pixels inside the second column's title, in the coordinates of the header's viewport,
    // which is why the click goes to the viewport and not to the header.
    const QPoint title(header->sectionViewportPosition(1) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    // The first click sorts upwards and the second downwards; the record read is the first of the
    // new order.
    EXPECT_EQ(f.qSelect->fieldByName(str("UgyfelNev"))->asString(), str("Anna"));
    // Sorting must not lose the width set for text columns.
    EXPECT_EQ(f.dbgSelGrid1->columnWidth(1), 150);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    EXPECT_EQ(f.qSelect->fieldByName(str("UgyfelNev"))->asString(), str("Cecil"));
    f.Close();
}

KALVORA_DB_TEST_SUITE(SzuloGyermekListaTest);
KALVORA_DB_TEST_SUITE(ListaGYVEredmenyTest);
