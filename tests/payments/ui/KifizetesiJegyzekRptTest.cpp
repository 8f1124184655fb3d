// The printed payment lists over one run on both engines, written to PDF and read back: every
// list's title, heads, items, group footers and totals; the numbering and the page-end summary
// lines; the denomination lists on the rounded amounts; the deduction blocks and their summary;
// the signature band; the dispatch list's remarks and fees; the handover-takeover list's payees,
// represented persons and sums; the supplement columns and the beneficiary line.

#include "common/model/base/DataModuleOn.h"
#include "payments/model/codetables/PugyUtalvanyDijService.h"
#include "payments/model/lists/KifizetesiJegyzek.h"
#include "payments/ui/lists/KifizetesiJegyzekRpt.h"
#include "payments/ui/lists/PugyKJAtaAtv.h"
#include "platform/data/Dataset.h"
#include "tests/payments/PugyFajlTestSupport.h"
#include "tests/support/TestPdf.h"

#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace KifizetesiJegyzek;
using pugyfajl::szov;

namespace {

// The text with its runs of blanks made one.
QString egyszeru(QString s)
{
    // Only blanks and tabs are squeezed; line breaks stay, because several checks look for text at
    // the start or the end of a line, such as "\n1. ". The static pattern is compiled once.
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    return s.replace(blanks, QStringLiteral(" "));
}

// Joins the words of one PDF line with single blanks, so an expected text like "10 000 HUF"
// matches whatever gaps the layout left between them. An empty line gives an empty string, which
// then fails the caller's contains check instead of crashing it.
QString sorSzoveg(const QList<testpdf::PdfWord> &line)
{
    QStringList w;
    for (const testpdf::PdfWord &x : line)
        w << x.text;
    return w.join(QLatin1Char(' '));
}

using Lista = bool (*)(QObject *, int, Dataset *, const QString &, const Beallitasok &);

// One row of the table that runs a single set of checks over all the list kinds: nev labels the
// failure trace, cim and fejek must turn up in the printed text.
struct ListaEset {
    const char *nev;
    Lista lista;
    const char *cim;
    QStringList fejek;
    bool kerekitett; // shows KifizetendoKerek whatever the run's field
    bool osszegLent = false; // the amount on the line under the payee's
};

} // namespace

// Builds payments in the test database, claims them for a run, prints them to PDF and reads the
// text and word positions back. The order matters: deductions before item(), items before
// valasztas(), and the words of a print before the next nyomtat().
class KifizetesiJegyzekRptTest : public PugyFajlDbTest {
protected:
    void SetUp() override
    {
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before the database is used.
        PugyFajlDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_pdfDir.isValid());
        setApplicationTitle(QStringLiteral("Pénzügy"));
        // The titles made by jogcim() need an existing SzamolasModID; the highest one is as good
        // as any, since no check here depends on it.
        m_mod = one(QStringLiteral("SELECT MAX(SzamolasModID) FROM EllSzamolasMod")).toInt();
    }

    // Adds a title under the given kind (forma) and returns its new key for grant(). The kind and
    // the title are the two levels by which the lists group.
    int jogcim(const QString &nev, int forma)
    {
        return add("EllJogcim", "JogcimID", "Jogcim, EllFormaID, Aktiv, SajatJogcim, SzamolasModID, Folyositas, DBTipus",
                   QStringLiteral("?, ?, 1, 1, ?, 'R', 0"), {nev, forma, m_mod});
    }
    // Returns the new client's key. Birth date and mother's name matter just to the
    // handover-takeover list, so most callers leave the defaults.
    int ugyfel(const QString &nev, const QDate &szul = QDate(1970, 1, 2), const QString &anyja = QString())
    {
        return add("SzeUgyfel", "UgyfelID", "UgyfelNev, szulido, anyjaneve", QStringLiteral("?, ?, ?"),
                   {nev, d().dateToSql(szul), anyja});
    }
    // Returns the key of a new grant that ties the client to a kind and a title; item() then hangs
    // payments on it.
    int grant(int ugyfelId, int forma, int jc)
    {
        return add("EllFelvetel", "FelvetelID",
                   "UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam, EllFormaID, JogcimID, UgyintezoID, "
                   "UtalasTipusID, ModulID",
                   QStringLiteral("?, ?, ?, 'H-7/2025', ?, ?, ?, ?, 14"),
                   {ugyfelId, when(2025, 1, 1), when(2025, 1, 1), forma, jc, m_dolgozo, m_postai});
    }
    // An item of the grant to the payee (the grant's client when none), claimed by run.
    int item(int felv, const Currency &osszeg, int cimzett = 0, const QDate &due = QDate(2025, 10, 1),
             qint64 run = Run, const QStringList &kozlemeny = {})
    {
        // The item starts unpaid ('N'). A cimzett of 0 makes the grant's own client the payee; any
        // other value makes the payee differ from the client, which is what the represented
        // persons and the beneficiary line depend on.
        const int pugy = add("PugyPenzugy", "PugyID",
                             "FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, UtalasPenznemID, PugyUtalasTipusID, "
                             "CimzettUgyfelID, Kozlemeny1, Kozlemeny2, Kozlemeny3",
                             QStringLiteral("?, ?, ?, 'N', 1, ?, ?, ?, ?, ?"),
                             {felv, d().dateTimeToSql(QDateTime(due, QTime(0, 0))), money(osszeg), m_postai,
                              cimzett ? QVariant(cimzett) : ugyfelOf(felv), kozlemeny.value(0), kozlemeny.value(1),
                              kozlemeny.value(2)});
        // The item's split rows are not written here but read back by its PugyID, since a run
        // claims splits, not whole items.
        QList<qint64> ids;
        QSqlQuery q = runTestSql(conn, QStringLiteral("SELECT PugyBontasID FROM PugyPenzugyBontas WHERE PugyID = ?"), {pugy});
        while (q.next())
            ids << q.value(0).toLongLong();
        // The claim must win all the splits offered. One left out would be missing from the run,
        // and the sums checked later would be off for a reason hard to see there.
        EXPECT_EQ(PugyRun::PugyRunClaim(conn, run, 1, ids).sajat.size(), ids.size());
        return pugy;
    }

    // The run: two kinds, three titles, 45 items; two payees represent three persons each.
    void futas()
    {
        // The sums the tests rely on: Rendszeres 31 × 10 000 = 310 000; Eseti 6 000 for KépviselőA
        // plus 26 500 for Eseti1-5 = 32 500 in 8 items; Temetési 12 000 for KépviselőB plus 60 600
        // = 72 600 in 6 items. Kind 2223 therefore holds 39 items and 342 500, and the whole run
        // 415 100. A changed amount or count here has to be carried into those expectations.
        const int rendszeres = m_jogcim; // "Rendszeres" of 2223
        const int eseti = jogcim(QStringLiteral("Eseti"), 2223);
        const int temetesi = jogcim(QStringLiteral("Temetési"), 2209);
        // The two-digit numbers keep the names in numeric order when sorted as text, and stop one
        // name from being the beginning of another, as "Fizető1" would be of "Fizető10" when a
        // line is looked up by name.
        for (int i = 1; i <= 31; ++i) {
            const QString nev = QStringLiteral("Fizető%1").arg(i, 2, 10, QLatin1Char('0'));
            item(grant(ugyfel(nev), 2223, rendszeres), Currency::fromInt(10000));
        }
        // The representatives have no grant of their own; they appear purely as payees of other
        // clients' items. Their own birth dates and mothers' names let the handover-takeover test
        // tell them apart.
        m_kepvA = ugyfel(QStringLiteral("KépviselőA"), QDate(1961, 2, 3), QStringLiteral("Anyja Aranka"));
        m_kepvB = ugyfel(QStringLiteral("KépviselőB"), QDate(1962, 3, 4), QStringLiteral("Anyja Borbála"));
        for (int i = 1; i <= 3; ++i) {
            item(grant(ugyfel(QStringLiteral("GyermekA%1").arg(i), QDate(2015, 1, i)), 2223, eseti),
                 Currency::fromInt(1000 * i), m_kepvA);
            item(grant(ugyfel(QStringLiteral("GyermekB%1").arg(i), QDate(2016, 1, i)), 2209, temetesi),
                 Currency::fromInt(2000 * i), m_kepvB);
        }
        for (int i = 1; i <= 5; ++i)
            item(grant(ugyfel(QStringLiteral("Eseti%1").arg(i)), 2223, eseti), Currency::fromInt(5000 + 100 * i));
        for (int i = 1; i <= 3; ++i)
            item(grant(ugyfel(QStringLiteral("Temetési%1").arg(i)), 2209, temetesi), Currency::fromInt(20000 + 100 * i));
    }

    // The run window's selection: the payees' rows of the run, by kind, title and payee.
    std::unique_ptr<Dataset> valasztas()
    {
        // Split title 12 is the payee's own part, so an item gives one row and its deductions give
        // none. Keep leaves in the rows whose amount falls in no fee band, with no fee. The ORDER
        // BY carries the grouping: kind, then title, then payee, so the rows of a group stand
        // together and the item numbers the tests expect follow from it.
        auto ds = std::make_unique<Dataset>();
        ds->setConnectionName(conn.connectionName());
        ds->setSql(QStringLiteral("SELECT P.*, U.UtalvanyDij FROM PugyTetelekView P")
                   + PugyUtalvanyDij::SavJoin(QStringLiteral("P.KifizetendoKerek"), QStringLiteral("U"),
                                              PugyUtalvanyDij::RowsWithoutBand::Keep)
                   + QStringLiteral(" WHERE P.ProcessID = :run AND P.BontasJogcimID = 12 "
                                    "ORDER BY P.EllForma, P.Jogcim, P.CimzettNev, P.PugyID"));
        ds->setParam(QStringLiteral("run"), Run);
        ds->open();
        return ds;
    }

    // The list printed through the presenter; its text.
    QString nyomtat(const std::function<void()> &lista)
    {
        // The presenter has to exist before lista() runs, as it collects the file the list
        // produces. Exactly one file is expected, with a single false in prints; the path is kept
        // for tests that also need word positions.
        testpdf::PdfPresenter p(m_pdfDir.path());
        lista();
        EXPECT_EQ(p.files.size(), 1);
        EXPECT_EQ(p.prints, QList<bool>{false});
        m_utolso = p.files.value(0);
        return p.text();
    }
    QString nyomtat(Lista lista, const Beallitasok &b, const QString &kifizeto = QString())
    {
        // A freshly opened selection for each print, so that one list's reading position or
        // changed data cannot reach the next.
        auto ds = valasztas();
        return nyomtat([&] { EXPECT_TRUE(lista(nullptr, 1, ds.get(), kifizeto, b)); });
    }

    // Removed with its files when the fixture is destroyed, so a printed PDF can still be read at
    // any point of its test.
    QTemporaryDir m_pdfDir;
    // Path of the latest PDF printed by nyomtat(). The next print overwrites it, so
    // pdfWords(m_utolso) belongs right after the print it is meant for.
    QString m_utolso;
    int m_mod = 0;
    int m_kepvA = 0, m_kepvB = 0;
};

// Prints the same run through eight lists and puts the same questions to each. The default
// grouping is by kind alone, so Rendszeres and Eseti share one footer here.
TEST_P(KifizetesiJegyzekRptTest, EveryListShowsItsTitleHeadsItemsGroupsAndTotal)
{
    futas();
    // This list takes an extra switch for the remarks, so a wrapper fixes it to true. Without
    // captures the lambda still converts to the plain function pointer Lista.
    const auto atado = [](QObject *o, int u, Dataset *s, const QString &k, const Beallitasok &b) {
        return ShowAtadoJegyzek(o, u, s, k, true, b);
    };
    const auto felado = [](QObject *o, int u, Dataset *s, const QString &k, const Beallitasok &b) {
        return ShowKifizetesiUtalvanyokFeladoJegyzeke(o, u, s, k, true, b);
    };
    // The heads are ones typical of the list in question. Just the deduction list sets osszegLent,
    // because without the supplement amount column its amount to pay moves a line down.
    const QList<ListaEset> esetek{
        {"payment", ShowKifizetesiJegyzek, "Kifizetési jegyzék", {szov("Esedékes"), szov("Átvevő aláírása")}, false},
        {"file numbers", ShowKifizetesiJegyzekU, "Kifizetési jegyzék", {szov("Ügyiratszám"), szov("Adószám")}, false},
        {"condensed", ShowKifizetesiJegyzekT, "Kifizetési jegyzék", {szov("Esedékes"), szov("Cím")}, false},
        {"denomination", ShowCimletJegyzek, "Címlet jegyzék", {szov("20e"), szov("500")}, true},
        {"deductions", ShowKifizetesiJegyzekL, "Kifizetési jegyzék", {szov("Bruttó összeg"), szov("Levonás")}, false,
         true},
        {"giro", ShowKifizetesiJegyzekGIROL, "Kifizetési jegyzék levonásokkal", {szov("Számlaszám"), szov("Közlemény")},
         false},
        {"handover", atado, "Átadó jegyzék csoportos utaláshoz", {szov("Számlaszám"), szov("Közlemény")}, false},
        {"dispatch", felado, "Kifizetési utalványok feladójegyzéke", {szov("Utalványdíj"), szov("Közlemény")}, false},
    };
    Beallitasok b;
    // The exact amounts are chosen, yet the same figures hold for the denomination list, which
    // prints rounded ones: all amounts of futas() are multiples of 100, so rounding leaves them as
    // they are.
    b.osszegMezo = PugyRun::PontosMezo;
    for (const ListaEset &e : esetek) {
        SCOPED_TRACE(e.nev);
        const QString text = nyomtat(e.lista, b, szov("Kifizető Hivatal"));
        const QString t = egyszeru(text);
        EXPECT_TRUE(t.contains(szov(e.cim))) << e.cim;
        EXPECT_TRUE(t.contains(szov("Kifizető Hivatal")));
        EXPECT_TRUE(t.contains(szov("Összeg felvételére jogosult")));
        for (const QString &f : e.fejek)
            EXPECT_TRUE(t.contains(f)) << f.toStdString();
        // Each item with its number, payee, amount and currency, numbered through the list.
        const QList<testpdf::PdfWord> words = testpdf::pdfWords(m_utolso);
        // The payee's line, and the next one where the amount goes there.
        const auto tetelSor = [&](const QString &nev) {
            // Returns the payee's line as text, with the line beneath it appended when the list
            // puts the amount there. A payee not found gives an empty text.
            const QList<testpdf::PdfWord> sor = testpdf::pdfLineOf(words, nev);
            if (!e.osszegLent || sor.isEmpty())
                return sorSzoveg(sor);
            // Looks for the nearest word top below the payee's line on the same page. If nothing
            // lies below, the start value stays, no word comes near it and just the payee's line
            // is returned.
            double kovetkezo = 1e9;
            for (const testpdf::PdfWord &w : words)
                if (w.page == sor[0].page && w.yMin > sor[0].yMax)
                    kovetkezo = std::min(kovetkezo, w.yMin);
            // Words of one printed line may differ slightly in height, hence the tolerance of 2.
            // They are sorted by their left edge because the order in the PDF need not be the
            // reading order.
            QList<testpdf::PdfWord> lent;
            for (const testpdf::PdfWord &w : words)
                if (w.page == sor[0].page && std::abs(w.yMin - kovetkezo) < 2)
                    lent << w;
            std::sort(lent.begin(), lent.end(), [](const auto &x, const auto &y) { return x.xMin < y.xMin; });
            return sorSzoveg(sor) + QLatin1Char(' ') + sorSzoveg(lent);
        };
        // Collects the first word of the lines, which is the item number. As a set it drops
        // repeats, so 31 + 5 = 36 entries prove that no two of these payees share a number.
        QSet<QString> szamok;
        for (int i = 1; i <= 31; ++i) {
            const QString line = tetelSor(QStringLiteral("Fizető%1").arg(i, 2, 10, QLatin1Char('0')));
            EXPECT_TRUE(line.contains(szov("10 000 HUF"))) << line.toStdString();
            szamok << line.section(QLatin1Char(' '), 0, 0);
        }
        for (int i = 1; i <= 5; ++i) {
            const QString line = tetelSor(QStringLiteral("Eseti%1").arg(i));
            // The amount is 5 000 + 100 × i, so for i = 3 the pattern becomes "5 300 HUF", with
            // the blank as thousands separator.
            EXPECT_TRUE(line.contains(QStringLiteral("5 %1 HUF").arg(100 * i))) << line.toStdString();
            szamok << line.section(QLatin1Char(' '), 0, 0);
        }
        EXPECT_EQ(szamok.size(), 36);
        // The blank or line break in front of the number matters: without it "1. " would also be
        // found inside "11. " and a missing item 1 would go unnoticed.
        for (int n = 1; n <= 45; ++n)
            EXPECT_TRUE(t.contains(QStringLiteral(" %1. ").arg(n)) || t.contains(QStringLiteral("\n%1. ").arg(n))) << n;
        // Group footers with the count, and the total of all 45 items.
        EXPECT_TRUE(t.contains(szov("Összesen: 6 tétel 72 600 HUF"))) << t.toStdString();
        // 31 Rendszeres and 8 Eseti items: 310 000 + 32 500 = 342 500. Together with the 72 600 of
        // the other kind this makes the 415 100 of the grand total.
        EXPECT_TRUE(t.contains(szov("Összesen: 39 tétel 342 500 HUF")));
        EXPECT_TRUE(QRegularExpression(szov("Végösszesen: 415 100 HUF")).match(t).hasMatch());
    }
}

// Prints the same groups twice, once with numbers running on and once restarting. The expected
// numbers come from the group sizes: after 6 Temetési items Eseti1 is 7, and after 8 more Fizető01
// is 15 and Fizető31 is 45.
TEST_P(KifizetesiJegyzekRptTest, NumberingRestartsPerGroupOrRunsThroughTheList)
{
    futas();
    for (bool ujra : {false, true}) {
        SCOPED_TRACE(ujra);
        Beallitasok b;
        // Grouping by title is needed for this: by kind alone Eseti and Rendszeres would form one
        // group, and Fizető01 would not restart at 1.
        b.jogcimenkent = true;
        b.ujraKezd = ujra;
        const QString t = egyszeru(nyomtat(ShowKifizetesiJegyzekT, b));
        const QList<testpdf::PdfWord> words = testpdf::pdfWords(m_utolso);
        // Groups by kind and title: Temetési (6), Eseti (8), Rendszeres (31).
        const auto szama = [&](const QString &nev) {
            // The number is the first word of the payee's line. value(0) turns a missing line into
            // an empty text, so the comparison fails cleanly instead of reading past the end.
            return testpdf::pdfLineOf(words, nev).value(0).text;
        };
        EXPECT_EQ(szama(QStringLiteral("Eseti1")), ujra ? QStringLiteral("1.") : QStringLiteral("7."));
        EXPECT_EQ(szama(QStringLiteral("Fizető01")), ujra ? QStringLiteral("1.") : QStringLiteral("15."));
        EXPECT_EQ(szama(QStringLiteral("Fizető31")), ujra ? QStringLiteral("31.") : QStringLiteral("45."));
        EXPECT_TRUE(t.contains(szov("Rendkívüli települési támogatás")));
        EXPECT_TRUE(t.contains(szov("Temetési")));
        EXPECT_TRUE(t.contains(szov("Összesen: 8 tétel")));
        EXPECT_TRUE(t.contains(szov("Összesen: 31 tétel 310 000 HUF")));
    }
}

TEST_P(KifizetesiJegyzekRptTest, AGroupOverTwoPagesGivesALineForEachPageWithTheRunningTotal)
{
    futas();
    Beallitasok b;
    // All of these are needed for predictable page lines: groups by title, numbers from 1 in each,
    // every group on a new page, and a wide line spacing (index 3, the "2,5" of the settings
    // frame) so that 31 items do not fit on one page.
    b.jogcimenkent = true;
    b.ujraKezd = true;
    b.ujOldal = true;
    b.osszesito = true;
    b.sorkoz = 3;
    const QString t = egyszeru(nyomtat(ShowKifizetesiJegyzek, b));
    // The Rendszeres group starts a page and runs on over the next: a line for each page's
    // range, each with the group's total so far.
    const QList<testpdf::PdfWord> words = testpdf::pdfWords(m_utolso);
    // Filled from the finished PDF, not from an assumed page length, so a layout change that moves
    // the page break does not upset the test. Items are visited in ascending order, and a later
    // one overwrites the earlier one of its page.
    QMap<int, int> utolso; // page: the last item on it
    for (int i = 1; i <= 31; ++i)
        utolso[testpdf::pdfLineOf(words, QStringLiteral("Fizető%1").arg(i, 2, 10, QLatin1Char('0'))).value(0).page] = i;
    // With the whole group on one page the running total could not be told from the group's total,
    // so the test stops here instead of passing for nothing.
    ASSERT_GE(utolso.size(), 2);
    EXPECT_TRUE(t.contains(szov("Összesítés")));
    // QMap goes through the pages in order, and each range starts one after the last item of the
    // page before. If the break came after item 20, the lines would read "1. - 20." with 200 000
    // HUF and "21. - 31." with 310 000 HUF.
    int elso = 1;
    for (auto it = utolso.cbegin(); it != utolso.cend(); ++it) {
        // The sum is 10 000 times the last item's number, not the count on the page: the total
        // runs on from the start of the group. This holds because all 31 items have the same
        // amount and are numbered from 1.
        const QString sor = szov("Oldal: %1 Rendszeres, %2. - %3. tételek összesen %4 HUF")
                                .arg(it.key())
                                .arg(elso)
                                .arg(it.value())
                                .arg(OsszegSzoveg(Currency::fromInt(10000LL * it.value())));
        EXPECT_TRUE(t.contains(sor)) << sor.toStdString() << "\n" << t.toStdString();
        elso = it.value() + 1;
    }
    EXPECT_TRUE(t.contains(szov("Oldal: 1 Temetési, 1. - 6. tételek összesen 72 600 HUF")));
    // Without the summary setting no block.
    b.osszesito = false;
    EXPECT_FALSE(nyomtat(ShowKifizetesiJegyzek, b).contains(szov("tételek összesen")));
}

TEST_P(KifizetesiJegyzekRptTest, DenominationListsShowTheRoundedAmountsWhateverTheRunsField)
{
    // The raw value has four decimals, so this is 52 343.4. The fraction and the last digit make
    // the exact and the rounded amount differ: rounded to the nearest 5 it is 52 345.
    item(grant(ugyfel(QStringLiteral("Címletes")), 2223, m_jogcim), Currency::fromRaw(523434000));
    Beallitasok b;
    // Asks for the exact field on purpose; the denomination list has to ignore it, since coins and
    // notes can pay out the rounded amount alone.
    b.osszegMezo = PugyRun::PontosMezo;
    const QString lista = egyszeru(nyomtat(ShowCimletJegyzek, b));
    EXPECT_TRUE(lista.contains(szov("52 345 HUF"))) << lista.toStdString();
    EXPECT_FALSE(lista.contains(szov("52 343")));
    // In the row of counts checked next the zeros are the 5000, 1000, 500, 50 and 10 forint
    // pieces. The counts add up: 40 000 + 10 000 + 2 000 + 200 + 100 + 40 + 5 = 52 345.
    EXPECT_TRUE(lista.contains(szov("Végösszesen: 52 345 HUF")));
    // 2 × 20000, 10000, 2000, 200, 100, 2 × 20, 5.
    EXPECT_TRUE(lista.contains(szov("2 1 0 1 0 0 1 1 0 2 0 1"))) << lista.toStdString();
    EXPECT_TRUE(lista.contains(szov("Összesítés")));
    const QString osszesito = egyszeru(nyomtat(ShowCimletJegyzekO, b));
    EXPECT_TRUE(osszesito.contains(szov("Címlet jegyzék összesítő")));
    EXPECT_TRUE(osszesito.contains(szov("Címlet Darab Összeg")));
    // Piece, count and value: 2 × 20 000 = 40 000. Pieces not needed are listed as well, with two
    // zeros, as the 1 forint line shows.
    EXPECT_TRUE(osszesito.contains(szov("20000 Ft-os 2 40 000 Ft"))) << osszesito.toStdString();
    EXPECT_TRUE(osszesito.contains(szov("5 Ft-os 1 5 Ft")));
    EXPECT_TRUE(osszesito.contains(szov("1 Ft-os 0 0 Ft")));
    // The summary holds the pieces alone: no group footer, no amount column and no page lines.
    EXPECT_FALSE(osszesito.contains(szov("Összesen:")));
    EXPECT_FALSE(osszesito.contains(szov("Kifizetendő")));
    EXPECT_FALSE(osszesito.contains(szov("tételek összesen")));
}

// Gives one payee two deductions and 35 others two each, then checks the blocks under the items
// and the summary at the end, for both lists that print deductions.
TEST_P(KifizetesiJegyzekRptTest, DeductionBlocksUnderTheirItemsAndEveryTitleInTheSummary)
{
    const int csoport = one(QStringLiteral("SELECT MAX(LevonasCsoportID) FROM LevonasCsoport")).toInt();
    const auto cim = [&](const QString &nev) {
        // Inserts one deduction title and returns its key. It is a lambda of its own because the
        // insert may have to be repeated with the same name.
        const auto uj = [&] {
            return add("LevonasJogcim", "LevonasJogcimID", "LevonasCsoportID, LevonasJogcim, DBTipus",
                       QStringLiteral("?, ?, 0"), {csoport, nev});
        };
        // New keys count upwards and may land on 12. A deduction under that key would be selected
        // by valasztas() as a payee's row, so the row is renamed, which also keeps the name from
        // existing twice, and the title is added again under the next key.
        int id = uj();
        // 12 is the payee's own split title, never a deduction's.
        if (id == PugyBontas::UgyfelnekJogcim) {
            runTestSql(conn, QStringLiteral("UPDATE LevonasJogcim SET LevonasJogcim = 'Tartalék' WHERE LevonasJogcimID = 12"));
            id = uj();
        }
        return id;
    };
    const int vizmu = cim(szov("Vízmű")), gazmu = cim(szov("Gázmű"));
    const int felv = grant(ugyfel(QStringLiteral("Levonásos")), 2223, m_jogcim);
    // The deductions come before item(), which claims the splits existing at that moment. Here 3
    // 600 + 4 000 = 7 600 is taken from the 50 000.
    for (const auto &[jc, ft] : {std::pair{vizmu, 3600}, std::pair{gazmu, 4000}})
        levonas(felv, {jc, QDate(2025, 1, 1), {}, {}, ft, m_vizmu, {}, {}});
    item(felv, Currency::fromInt(50000));
    // 35 more titles, one per item.
    for (int i = 1; i <= 35; ++i) {
        // Each payee brings a title of its own, deducting 100 + i, and 10 more under Vízmű. The
        // first makes the summary long, the second makes one title collect from many items.
        const int f = grant(ugyfel(QStringLiteral("Tartozó%1").arg(i, 2, 10, QLatin1Char('0'))), 2223, m_jogcim);
        levonas(f, {cim(QStringLiteral("Cím%1").arg(i, 2, 10, QLatin1Char('0'))), QDate(2025, 1, 1), {}, {}, 100 + i, m_vizmu, {}, {}});
        levonas(f, {vizmu, QDate(2025, 1, 1), {}, {}, 10, m_vizmu, {}, {}});
        item(f, Currency::fromInt(20000));
    }
    for (Lista lista : {ShowKifizetesiJegyzekL, ShowKifizetesiJegyzekGIROL}) {
        const QString text = nyomtat(lista, Beallitasok());
        const QString t = egyszeru(text);
        EXPECT_TRUE(t.contains(szov("Levonások:")));
        // The title to 25 then 30 wide, ": ", the amount 7 wide.
        EXPECT_TRUE(t.contains(szov("Vízmű : 3600"))) << text.toStdString();
        EXPECT_TRUE(t.contains(szov("Gázmű : 4000")));
        // The lines padded alike: titles and amounts under each other.
        const QList<testpdf::PdfWord> words = testpdf::pdfWords(m_utolso);
        // Both are the lines under the first payee, which word positions can compare; the plain
        // text has lost the padding.
        const QList<testpdf::PdfWord> viz = testpdf::pdfLineOf(words, szov("Vízmű"));
        const QList<testpdf::PdfWord> gaz = testpdf::pdfLineOf(words, szov("Gázmű"));
        // Three words: the title, the colon and the amount.
        ASSERT_EQ(viz.size(), 3);
        ASSERT_EQ(gaz.size(), 3);
        // Vízmű stands first although Gázmű precedes it in the alphabet, so the block is not
        // sorted by name.
        EXPECT_LT(viz[0].yMin, gaz[0].yMin);
        // Both titles have five letters and both amounts four digits, so with equal padding all
        // three words end at the same place.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(viz[i].xMax, gaz[i].xMax, 0.5) << i;
        // From the summary's heading to the end, so that the blocks under the items do not count
        // in the checks below.
        const QString osszesites = t.mid(t.indexOf(szov("Levonások összesítése")));
        ASSERT_FALSE(osszesites.isEmpty());
        // Deducted from 36 items, yet one line in the summary: 3 600 + 35 × 10 = 3 950.
        EXPECT_EQ(osszesites.count(szov("Vízmű")), 1);
        EXPECT_TRUE(osszesites.contains(szov("Vízmű : 3950"))) << osszesites.toStdString();
        EXPECT_TRUE(osszesites.contains(szov("Gázmű : 4000")));
        // All 35 titles have to be there with their own amounts, "Cím07 : 107" for example, so a
        // summary cut short by its band's height would fail.
        for (int i = 1; i <= 35; ++i)
            EXPECT_TRUE(osszesites.contains(QStringLiteral("Cím%1 : %2").arg(i, 2, 10, QLatin1Char('0')).arg(100 + i))) << i;
        EXPECT_TRUE(t.contains(szov("50 000")));
        EXPECT_TRUE(t.contains(szov("7 600")));
    }
    // The payment list without deductions has no block.
    EXPECT_FALSE(nyomtat(ShowKifizetesiJegyzek, Beallitasok()).contains(szov("Levonások")));
}

// Reads the band's height and enabled state while the report is being presented, as the PDF shows
// neither, then checks the captions in the printed text.
TEST_P(KifizetesiJegyzekRptTest, TheSignatureBandHoldsTheCaptionsInRowsOfThree)
{
    item(grant(ugyfel(QStringLiteral("Aláíró")), 2223, m_jogcim), Currency::fromInt(1000));
    const QStringList ot{szov("Egy"), szov("Kettő"), szov("Három"), szov("Négy"), szov("Öt")};
    struct Eset {
        bool alairas;
        int db;
        qreal magassag;
    };
    // Two captions fill one row and give 60, five need two rows and give 108, so a further row
    // adds 48. The band vanishes both when the setting is off despite five captions and when it is
    // on without any.
    for (const Eset &e : {Eset{true, 0, 0}, Eset{false, 5, 0}, Eset{true, 2, 60}, Eset{true, 5, 108}}) {
        SCOPED_TRACE(e.db);
        Beallitasok b;
        b.alairas = e.alairas;
        b.alairasok = ot.mid(0, e.db);
        // A height no case expects, so a presenter that was never called shows up as a failure.
        qreal magassag = -1;
        bool lathato = false;
        auto ds = valasztas();
        // Takes the place of the presenter used by nyomtat(), to look into the report before
        // exporting it. It holds references to this round's variables, so it must not outlive the
        // round; the previous presenter is kept and put back right after the print.
        const ReportPresenter elozo = setReportPresenter([&](BandReport &r, bool, QWidget *) {
            const ReportBand *band = r.findBand(QStringLiteral("ChildAlairas"));
            magassag = band->height;
            lathato = band->enabled;
            return r.exportPdf(m_pdfDir.filePath(QStringLiteral("alairas.pdf")));
        });
        ShowKifizetesiJegyzek(nullptr, 1, ds.get(), QString(), b);
        setReportPresenter(elozo);
        EXPECT_EQ(magassag, e.magassag);
        EXPECT_EQ(lathato, e.magassag > 0);
        const QString t = testpdf::pdfText(m_pdfDir.filePath(QStringLiteral("alairas.pdf")));
        // Checked in both directions: captions within the count must be printed, the rest must
        // not.
        for (int i = 0; i < ot.size(); ++i)
            EXPECT_EQ(t.contains(ot[i]), e.alairas && i < e.db) << i;
    }
}

TEST_P(KifizetesiJegyzekRptTest, TheDispatchListsRemarksAndFeesAddUpFromTheValues)
{
    // Two bands: up to 20 000 the fee is 300, from 20 001 to 50 000 it is 450. The items below
    // fall in the first, in the second and above both.
    add("PugyUtalvanyDij", "UtalvanyDijID", "AlsoHatar, FelsoHatar, UtalvanyDij", QStringLiteral("?, ?, ?"),
        {money(0), money(20000), money(300)});
    add("PugyUtalvanyDij", "UtalvanyDijID", "AlsoHatar, FelsoHatar, UtalvanyDij", QStringLiteral("?, ?, ?"),
        {money(20001), money(50000), money(450)});
    item(grant(ugyfel(QStringLiteral("Díjas1")), 2223, m_jogcim), Currency::fromInt(10000));
    item(grant(ugyfel(QStringLiteral("Díjas2")), 2223, m_jogcim), Currency::fromInt(30000), 0, QDate(2025, 10, 1), Run,
         {szov("első"), QString(), szov("harmadik")});
    item(grant(ugyfel(QStringLiteral("Díjtalan")), 2223, m_jogcim), Currency::fromInt(90000));
    // The returned lambda captures the switch, so it cannot become a Lista pointer and goes
    // through the std::function form of nyomtat().
    const auto felado = [](bool kozlemeny) {
        return [kozlemeny](QObject *o, int u, Dataset *s, const QString &k, const Beallitasok &b) {
            return ShowKifizetesiUtalvanyokFeladoJegyzeke(o, u, s, k, kozlemeny, b);
        };
    };
    // One selection serves all three prints of this test, so a list has to start from the first
    // row whatever the previous one left behind.
    auto ds = valasztas();
    const QString t = egyszeru(nyomtat([&] { felado(true)(nullptr, 1, ds.get(), QString(), Beallitasok()); }));
    const QList<testpdf::PdfWord> words = testpdf::pdfWords(m_utolso);
    EXPECT_TRUE(sorSzoveg(testpdf::pdfLineOf(words, QStringLiteral("Díjas1"))).contains(szov("10 000 HUF")));
    // The remarks with their empty parts (blanks aside: the PDF's text keeps no blank runs).
    const QString tomor = QString(t).remove(QLatin1Char(' '));
    // Three empty remarks still leave their two separators in front of the fee, while a filled
    // first and third one keep the empty place between them: "első;;harmadik".
    EXPECT_TRUE(tomor.contains(szov(";;300HUF"))) << t.toStdString();
    EXPECT_TRUE(tomor.contains(szov("első;;harmadik450HUF")));
    EXPECT_TRUE(tomor.contains(QRegularExpression(szov("90000HUF\n+;;\n"))));
    // No fee band: no fee, and it adds nothing.
    EXPECT_EQ(t.count(szov(" HUF")), 3 + 2 + 2 + 1);
    // 300 + 450 = 750, the item without a band adding nothing. The sum is expected in two places:
    // here with its currency, and next at the end of a line without it.
    EXPECT_TRUE(t.contains(szov("Utalványdíj: 750 HUF"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(szov("Utalványdíj: 750 ?$"), QRegularExpression::MultilineOption)));
    // The handover list prints the non-empty remarks only; without the switch none.
    const QString atado = egyszeru(nyomtat([&] { ShowAtadoJegyzek(nullptr, 1, ds.get(), QString(), true, Beallitasok()); }));
    // Here a remark carries its own semicolon and an empty one leaves no trace, unlike in the
    // dispatch list. With the switch off the column's heading goes as well.
    EXPECT_TRUE(atado.contains(szov("első; harmadik;")));
    EXPECT_FALSE(atado.contains(szov("; ;")));
    const QString nelkul = egyszeru(nyomtat([&] { ShowAtadoJegyzek(nullptr, 1, ds.get(), QString(), false, Beallitasok()); }));
    EXPECT_FALSE(nelkul.contains(szov("első")));
    EXPECT_FALSE(nelkul.contains(szov("Közlemény")));
}

TEST_P(KifizetesiJegyzekRptTest, TheHandoverTakeoverListNumbersPayeesAndTheirPersons)
{
    futas();
    // Outside the range, and another run's row of the same payee: neither is listed nor summed.
    item(grant(ugyfel(QStringLiteral("KésőiGyerek")), 2223, m_jogcim), Currency::fromInt(7000), m_kepvA, QDate(2025, 11, 1));
    // Same payee and a due date within the range, so nothing but the run number keeps this row
    // out.
    item(grant(ugyfel(QStringLiteral("MásikGyerek")), 2223, m_jogcim), Currency::fromInt(8000), m_kepvA, QDate(2025, 10, 1),
         Run + 1);
    // Four caption places with two left empty, to show that the unfilled ones are coped with.
    TJegyzekRec rec;
    rec.KifizetoNeve = szov("Kifizető Hivatal");
    rec.Alairasok = {szov("Pénztáros"), szov("Ellenőr"), QString(), QString()};
    const QString text = nyomtat([&] {
        // This list gets the connection, the run and the dates in place of a selection, so it
        // finds its rows itself. The items are due on the first day of the range, which therefore
        // has to count as inside.
        EXPECT_TRUE(ShowAtadasAtveteliJegyzek(nullptr, conn, Run, rec, QDate(2025, 10, 1), QDate(2025, 10, 31)));
    });
    const QString t = egyszeru(text);
    const QList<testpdf::PdfWord> words = testpdf::pdfWords(m_utolso);
    EXPECT_TRUE(t.contains(szov("Átadás-átvételi jegyzék")));
    EXPECT_TRUE(t.contains(szov("Kifizető Hivatal")));
    for (const char *fej : {"Született", "Anyja neve", "Felvett összeg", "Képviselő", "Születési hely", "Cím",
                            "Képviseltek", "Utalvány sorszáma", "Átvevő aláírása", "Személyi azonosító"})
        EXPECT_TRUE(t.contains(szov(fej))) << fej;
    // Every payee is a group; its persons are numbered from 1 within it.
    const QString a = sorSzoveg(testpdf::pdfLineOf(words, szov("KépviselőA")));
    EXPECT_TRUE(a.contains(szov("1961.02.03")));
    EXPECT_TRUE(a.contains(szov("Anyja Aranka")));
    // 1 000 + 2 000 + 3 000. With the later item it would be 13 000, with the other run's 14 000,
    // so the sum shows that neither slipped in.
    EXPECT_TRUE(a.contains(szov("6 000 Ft"))) << a.toStdString();
    // The GyermekB persons start from 1 again as well, although they come after the three of
    // KépviselőA.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(testpdf::pdfLineOf(words, QStringLiteral("GyermekA%1").arg(i)).value(0).text, QStringLiteral("%1.").arg(i));
        EXPECT_EQ(testpdf::pdfLineOf(words, QStringLiteral("GyermekB%1").arg(i)).value(0).text, QStringLiteral("%1.").arg(i));
    }
    EXPECT_TRUE(sorSzoveg(testpdf::pdfLineOf(words, QStringLiteral("GyermekA1"))).contains(szov("2015.01.01")));
    const QString b = sorSzoveg(testpdf::pdfLineOf(words, szov("KépviselőB")));
    EXPECT_TRUE(b.contains(szov("12 000 Ft")));
    // The payee's number is the first word of the line. 5 Eseti and 31 Fizető payees come before,
    // hence 37 and 38: a representative counts once, not once per person.
    const QString elso = testpdf::pdfLineOf(words, szov("KépviselőA")).value(0).text;
    const QString masodik = testpdf::pdfLineOf(words, szov("KépviselőB")).value(0).text;
    // Payees in name order: Eseti1-5, Fizető01-31, then the two representatives.
    EXPECT_EQ(elso, QStringLiteral("37."));
    EXPECT_EQ(masodik, QStringLiteral("38."));
    EXPECT_FALSE(t.contains(szov("KésőiGyerek")));
    EXPECT_FALSE(t.contains(szov("MásikGyerek")));
    EXPECT_TRUE(t.contains(szov("Átvétel időpontja:")));
    // 45 persons of the run; the total of all of them.
    EXPECT_TRUE(t.contains(szov("Összesen: 415 100 Ft"))) << t.toStdString();
    EXPECT_TRUE(t.contains(szov("Pénztáros")));
    EXPECT_TRUE(t.contains(szov("Ellenőr")));
    // A dotted line for each of the 45 persons and two more, as many as the captions filled in
    // above. QString::count also counts overlapping finds, so a longer row of dots would raise the
    // number too.
    EXPECT_EQ(t.count(szov("..............................................")), 45 + 2);
}

// Tries the four combinations of database parameter and print switch. The parameter alone brings
// the Normatíva and Kiegészítés columns, the switch alone the amount column.
TEST_P(KifizetesiJegyzekRptTest, SupplementColumnsFollowTheDatabaseAndTheirSwitch)
{
    item(grant(ugyfel(QStringLiteral("Kiegészített")), 2223, m_jogcim), Currency::fromInt(1000));
    struct Eset {
        int param;
        bool kiegOsszeg;
        bool normativa, kiegeszites, kiegOsszegOszlop;
    };
    for (const Eset &e : {Eset{0, false, false, false, false}, Eset{0, true, false, false, true},
                          Eset{1, false, true, true, false}, Eset{1, true, true, true, true}}) {
        SCOPED_TRACE(testing::Message() << e.param << e.kiegOsszeg);
        SetIntDBParamOn(conn, KiegParameterAlap, e.param);
        Beallitasok b;
        b.kiegeszitesOsszege = e.kiegOsszeg;
        // "Kiegészítés" is also the beginning of "Kiegészítés összege", so the plain column is
        // searched with a lookahead that refuses the longer heading.
        const QString t = egyszeru(nyomtat(ShowKifizetesiJegyzek, b));
        EXPECT_EQ(t.contains(szov("Normatíva")), e.normativa);
        EXPECT_EQ(t.contains(szov("Kiegészítés összege")), e.kiegOsszegOszlop);
        EXPECT_EQ(t.contains(QRegularExpression(szov("Kiegészítés(?! összege)"))), e.kiegeszites);
    }
    // An installation naming the other parameter.
    SetIntDBParamOn(conn, KiegParameterAlap, 0);
    // The default parameter has just been set to 0, so the columns can come back only if the name
    // stored in the suite's settings is the one being read.
    SetIntDBParamOn(conn, QStringLiteral("LFT_Kieg_Van"), 1);
    SettingsKey suite = SettingsKey::suite();
    suite.writeString(QStringLiteral("Settings"), KiegParameterNevBeallitas, QStringLiteral("LFT_Kieg_Van"));
    EXPECT_TRUE(egyszeru(nyomtat(ShowKifizetesiJegyzek, Beallitasok())).contains(szov("Normatíva")));
}

// Compares word positions on the page, since the text alone would not show where the amount to pay
// stands.
TEST_P(KifizetesiJegyzekRptTest, WithoutTheSupplementAmountTheDeductionListsAmountToPayTakesItsPlace)
{
    item(grant(ugyfel(QStringLiteral("Levonásos")), 2223, m_jogcim), Currency::fromInt(1000));
    for (bool kiegOsszeg : {false, true}) {
        SCOPED_TRACE(kiegOsszeg);
        Beallitasok b;
        b.kiegeszitesOsszege = kiegOsszeg;
        const QString text = nyomtat(ShowKifizetesiJegyzekL, b);
        EXPECT_EQ(egyszeru(text).contains(szov("Kiegészítés összege")), kiegOsszeg);
        const QList<testpdf::PdfWord> words = testpdf::pdfWords(m_utolso);
        const QList<testpdf::PdfWord> fej = testpdf::pdfLineOf(words, szov("Cím"));
        const QList<testpdf::PdfWord> tetel = testpdf::pdfLineOf(words, szov("Levonásos"));
        const QList<testpdf::PdfWord> brutto = testpdf::pdfLineOf(words, szov("Bruttó"));
        ASSERT_FALSE(fej.isEmpty());
        ASSERT_FALSE(tetel.isEmpty());
        ASSERT_FALSE(brutto.isEmpty());
        // Finds the first word equal to the text sought, not merely containing it. A missing word
        // is reported as a failure, and the empty word returned lets the test go on to its
        // remaining checks.
        const auto szo = [&](const QString &keresett) {
            for (const testpdf::PdfWord &w : words)
                if (w.text == keresett)
                    return w;
            ADD_FAILURE() << keresett.toStdString();
            return testpdf::PdfWord();
        };
        const testpdf::PdfWord kifizetendo = szo(szov("Kifizetendő"));
        const testpdf::PdfWord penznem = szo(QStringLiteral("HUF"));
        // On the first line with its own column, or a line lower in the supplement amount's place.
        EXPECT_EQ(sorSzoveg(fej).contains(szov("Kifizetendő")), kiegOsszeg) << sorSzoveg(fej).toStdString();
        EXPECT_EQ(sorSzoveg(tetel).contains(QStringLiteral("HUF")), kiegOsszeg) << sorSzoveg(tetel).toStdString();
        // With a column of its own the amount stays on the first line, which is already checked;
        // the positions below concern the moved one.
        if (kiegOsszeg)
            continue;
        // The heading has to fit between the first heading line and the one with "Bruttó",
        // touching neither.
        EXPECT_GT(kifizetendo.yMin, fej[0].yMax);
        EXPECT_LT(kifizetendo.yMax, brutto[0].yMin);
        EXPECT_GT(penznem.yMin, tetel[0].yMax);
        // Right-aligned over the gross amount's column ("Bruttó összeg").
        qsizetype i = 0;
        // Stops at "Bruttó" or at the last word. The assertion after it makes sure that a word
        // follows, "összeg", whose right edge is the edge of the whole heading.
        while (i + 1 < brutto.size() && brutto[i].text != szov("Bruttó"))
            ++i;
        ASSERT_LT(i + 1, brutto.size());
        EXPECT_NEAR(kifizetendo.xMax, brutto[i + 1].xMax, 0.5);
        EXPECT_NEAR(penznem.xMax, brutto[i + 1].xMax, 0.5);
    }
    // The other lists keep it on the first line.
    const QList<testpdf::PdfWord> words = (nyomtat(ShowKifizetesiJegyzekU, Beallitasok()), testpdf::pdfWords(m_utolso));
    // The comma expression above prints first and reads m_utolso afterwards, so these are the
    // words of the new PDF and not of the loop's last one.
    EXPECT_TRUE(sorSzoveg(testpdf::pdfLineOf(words, szov("Cím"))).contains(szov("Kifizetendő")));
}

TEST_P(KifizetesiJegyzekRptTest, TheBeneficiaryLinePrintsOnlyWhereThePayeeIsSomeoneElse)
{
    futas();
    Beallitasok b;
    b.ellatasban = true;
    const QString t = egyszeru(nyomtat(ShowKifizetesiJegyzekT, b));
    // Three persons for each of the two representatives. The other 39 payees are the clients of
    // their own grants and get no line.
    EXPECT_EQ(t.count(szov("Ellátásban részesül:")), 6);
    EXPECT_TRUE(t.contains(szov("Ellátásban részesül:GyermekA2")));
    EXPECT_FALSE(t.contains(szov("Ellátásban részesül:Fizető")));
    b.ellatasban = false;
    EXPECT_FALSE(nyomtat(ShowKifizetesiJegyzekT, b).contains(szov("Ellátásban részesül:")));
    // Bold payees and the line spacing change nothing of the text.
    b.felkover = true;
    // The last of the seven spacings in the settings frame. More pages are fine here; the grand
    // total must stay the same.
    b.sorkoz = 6;
    EXPECT_TRUE(egyszeru(nyomtat(ShowKifizetesiJegyzekT, b)).contains(szov("Végösszesen: 415 100 HUF")));
}

// TEST_P bodies run only once their suite is instantiated with parameters, so this line has to
// stay for the tests above to be executed.
KALVORA_DB_TEST_SUITE(KifizetesiJegyzekRptTest);
