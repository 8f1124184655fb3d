// Registered-mail slips and return receipts: the dialog over a dispatch book's entries prints one
// page a row to the current printer (here a PDF per print job), every text at its place on the
// post's form, the crosses as ticked, the receipt's name on the line its width gives; the row,
// the controls and the report are put back also when the printer fails.

#include "tests/programs/tavrin/posta/PostaTestSupport.h"

#include "common/model/base/DataModule.h"
#include "registry/model/post/PostaiNyomtatvany.h"
#include "registry/ui/post/NyomtatvanyTipus.h"
#include "registry/ui/post/PostaiNyomtatvanyok.h"
#include "tests/support/TestPdf.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

using namespace postatest;
using testpdf::PdfWord;

TEST(PostaiNyomtatvanyTest, AddressLinesJobTitlesAndTheReceiptNameLine)
{
    using namespace PostaiNyomtatvany;
    const Cimzett c{str("Kovács Anna"), str("Példafalva"), str("1234"), str("Fő utca"), str("3.")};
    EXPECT_EQ(munkaCim(Fajta::Ajanloszelveny, c.nev), str("Kovács Anna-ajánlószelvény"));
    EXPECT_EQ(munkaCim(Fajta::Tertiveveny, c.nev), str("Kovács Anna-tértiveveny"));
    // The two forms differ by one character: the receipt's town line ends with a space after the
    // comma, the slip's does not.
    EXPECT_EQ(telepulesSor(Fajta::Ajanloszelveny, c), str("1234 Példafalva,"));
    EXPECT_EQ(telepulesSor(Fajta::Tertiveveny, c), str("1234 Példafalva, "));
    EXPECT_EQ(utcaSor(c), str("Fő utca 3."));
    // Only the measured width decides. Below 50 mm the name gets a line break in front and so
    // drops to the second line; 49.99 and 50.0 stand on the two sides of the limit, and 50.0
    // itself already stays on the first.
    const struct {
        double mm;
        QString nev;
    } cases[] = {{10.0, str("\nKis Ede")}, {49.99, str("\nKis Ede")}, {50.0, str("Kis Ede")}, {80.0, str("Kis Ede")}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.mm);
        EXPECT_EQ(tertiNev(str("Kis Ede"), k.mm), k.nev);
    }
}

namespace nyomtatvanyteszt {

// PDF coordinates are in points, 72 to the inch, while the tests give places in millimetres:
// 163.56 points make 57.7 mm.
constexpr double PontMm = 25.4 / 72.0;
// Millimetres, allowed on each axis separately. The lines of an address stand about 4.2 mm apart,
// so a word of the neighbouring line cannot be taken by mistake.
constexpr double Tures = 0.3;

// What the printer was given: each job's title and file, and what the dialog showed while it
// printed. The job numbered hibasMunka fails as a printer that cannot be used.
struct TesztNyomtato {
    TesztNyomtato(const QString &mappa, Dataset *ds)
    {
        // The lambda writes into this object and reads ds through a plain pointer, so both have to
        // live as long as reports may be shown through it.
        m_elozo = setReportPresenter([this, mappa, ds](BandReport &r, bool print, QWidget *) {
            EXPECT_TRUE(print);
            titles << r.title;
            sorok << ds->recNo();
            tiltva << ds->controlsDisabled();
            if (ablak)
                meroallas << ablak->Gauge1->value();
            // The property marks a report object at its first job, so riportok counts reports and
            // not jobs: three rows printed by one report give 1. The destroyed signal is tied to
            // the report alone, so the recorder has to outlive it.
            if (!r.property("latott").isValid()) {
                r.setProperty("latott", true);
                ++riportok;
                QObject::connect(&r, &QObject::destroyed, [this] { ++felszabaditva; });
            }
            // titles already holds this job, so its size is the job's number counted from 1, and a
            // hibasMunka of 0 never matches. The failing job stays in titles but gets no file:
            // with 2, there are two titles and one file after it.
            if (titles.size() == hibasMunka)
                return false;
            // Files are numbered from m1.pdf by each recorder, so a later recorder on the same
            // folder uses the same names again. Read the words of one run before starting the
            // next.
            const QString file = mappa + str("/m%1.pdf").arg(titles.size());
            files << file;
            return r.exportPdf(file);
        });
    }
    ~TesztNyomtato() { setReportPresenter(m_elozo); }
    TesztNyomtato(const TesztNyomtato &) = delete;
    TesztNyomtato &operator=(const TesztNyomtato &) = delete;

    // Words of every page of the jobs' files, the job's number as the page.
    QList<PdfWord> words() const
    {
        QList<PdfWord> all;
        for (int i = 0; i < files.size(); ++i)
            for (PdfWord w : testpdf::pdfWords(files[i])) {
                // A job must fit on one page. The page number is overwritten just below, so
                // without this check a second page would be mixed unseen with the words of the
                // first.
                EXPECT_EQ(w.page, 1) << files[i].toStdString();
                w.page = i + 1;
                all << w;
            }
        return all;
    }

    TfrmNyomtatvany_tipus *ablak = nullptr; // the dialog while it is open
    QStringList titles, files;
    // One item a job, in the order of titles: the dataset's row counted from 0, and the meter's
    // value at that moment. meroallas grows only while ablak is set.
    QList<int> sorok, meroallas;
    QList<bool> tiltva;
    // Equal numbers at the end mean that each report seen was also destroyed.
    int riportok = 0, felszabaditva = 0;
    // The job to fail, counted from 1; 0 lets them all print.
    int hibasMunka = 0;

private:
    ReportPresenter m_elozo;
};

// The word of the page whose left/top edge is at xMm/yMm of the paper (within the tolerance).
std::optional<PdfWord> szoAt(const QList<PdfWord> &words, int page, double xMm, double yMm)
{
    // Both edges have to be within the tolerance, and the first such word in the list is returned.
    // No match gives nullopt, which callers have to test before they read the box.
    for (const PdfWord &w : words)
        if (w.page == page && std::abs(w.xMin * PontMm - xMm) <= Tures && std::abs(w.yMin * PontMm - yMm) <= Tures)
            return w;
    return std::nullopt;
}

// An empty string means that no word starts there, so comparing with QString() is how the tests
// state that a place is blank.
QString szovegAt(const QList<PdfWord> &words, int page, double xMm, double yMm)
{
    const std::optional<PdfWord> w = szoAt(words, page, xMm, yMm);
    return w ? w->text : QString();
}

// The words of the page on the line starting at the word of xMm/yMm, left to right.
QString sorAt(const QList<PdfWord> &words, int page, double xMm, double yMm)
{
    const std::optional<PdfWord> w = szoAt(words, page, xMm, yMm);
    if (!w)
        return {};
    QList<PdfWord> line;
    // A word belongs to the line if its box crosses the middle height of the starting word. Words
    // left of the start are dropped, but there is no limit to the right, so a text further along
    // at the same height would be joined on too.
    const double mid = (w->yMin + w->yMax) / 2;
    for (const PdfWord &o : words)
        if (o.page == page && o.yMin <= mid && o.yMax >= mid && o.xMin >= w->xMin)
            line << o;
    // The list need not come in reading order, so the words are put in order by their left edge
    // before they are joined with single spaces.
    std::sort(line.begin(), line.end(), [](const PdfWord &a, const PdfWord &b) { return a.xMin < b.xMin; });
    QStringList out;
    for (const PdfWord &o : line)
        out << o.text;
    return out.join(QLatin1Char(' '));
}

} // namespace nyomtatvanyteszt

using namespace nyomtatvanyteszt;

class NyomtatvanyTipusTest : public PostaTest {
protected:
    void SetUp() override
    {
        PostaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The dialog's three sender boxes are expected to show this row: Nev in the first,
        // Iranyitoszam and Helyseg joined as "1234 Példafalva" in the second, Utca in the third.
        exec(str("INSERT INTO IkTIntezmeny (ID, Nev, Iranyitoszam, Helyseg, Utca) "
                 "VALUES (1, 'Példafalvi Hivatal', '1234', 'Példafalva', 'Fő utca 1.')"));
        exec(str("INSERT INTO Iktfeladokonyvek (Megnevezes, Megnyitasdatuma, Sorszam, FLEv, Aktiv) "
                 "VALUES ('Feladókönyv 2026', '2026-01-02', 1, 2026, 1)"));
        m_konyv = lastID("FeladokonyvID", "Iktfeladokonyvek");
        // The print jobs write their PDF files into this folder; the fatal check keeps the test
        // body from running without it.
        ASSERT_TRUE(m_mappa.isValid());
    }

    void tetel(const char *nev, const char *telepules, const char *irsz, const char *utca, const char *hazszam)
    {
        exec(str("INSERT INTO IktFeladokonyvtetelek (FeladokonyvID, FLCimzettNev, FLTelepules, FLIranyitoszam, "
                 "FLUtcanev, FLHazszam) VALUES (?, ?, ?, ?, ?, ?)"),
             {m_konyv, str(nev), str(telepules), str(irsz), str(utca), str(hazszam)});
    }
    // tetelek sorts by the key, so the order of these calls is the order of the rows: Kovács Anna
    // is row 0, Nagy Béla 1 and Kis Ede 2.
    void haromTetel()
    {
        tetel("Kovács Anna", "Példafalva", "1234", "Fő utca", "3.");
        tetel("Nagy Béla", "Szeged", "6720", "Kárász utca", "10.");
        tetel("Kis Ede", "Szombathely", "9700", "Ady tér", "2.");
    }

    // The book's entries as the letters window lists them.
    std::unique_ptr<Dataset> tetelek()
    {
        auto ds = std::make_unique<Dataset>();
        ds->setConnectionName(TDataModule1::adbOmniraName);
        ds->setSql(str("SELECT IktfeladotetelID, FLCimzettNev, FLTelepules, FLIranyitoszam, FLUtcanev, FLHazszam "
                       "FROM IktFeladokonyvtetelek WHERE FeladokonyvID = :FeladokonyvID ORDER BY IktfeladotetelID"));
        ds->setParam(str("FeladokonyvID"), m_konyv);
        ds->setKeyFields({str("IktfeladotetelID")});
        // The rows are read here, so the entries have to be in the book before tetelek is called.
        ds->open();
        return ds;
    }

    // Opens the dialog over ds as the letters window does, lets kezeles work in it, then closes
    // it with "Bezár"; the printer records what it was given.
    void parbeszed(Dataset &ds, TesztNyomtato *&nyomtato, const std::function<void(TfrmNyomtatvany_tipus &)> &kezeles,
                   int hibasMunka = 0)
    {
        auto p = std::make_unique<TesztNyomtato>(m_mappa.path(), &ds);
        p->hibasMunka = hibasMunka;
        nyomtato = p.get();
        bool latszott = false;
        // The handler has to be in place before the dialog is opened, because the call that shows
        // a modal dialog returns only when it is closed.
        whenModalShown<TfrmNyomtatvany_tipus>([&](TfrmNyomtatvany_tipus &w) {
            latszott = true;
            nyomtato->ablak = &w;
            kezeles(w);
            // Cleared before the closing click, so the recorder keeps no pointer to a window that
            // is gone.
            nyomtato->ablak = nullptr;
            QTest::mouseClick(w.btnBezar, Qt::LeftButton);
        });
        ShowNyomtatvanyTipusDlg(nullptr, m_admin, &ds, str("FLCimzettNev"), str("FLTelepules"), str("FLIranyitoszam"),
                                str("FLUtcanev"), str("FLHazszam"));
        // The expectations inside kezeles run only if the dialog came up; without this check a
        // dialog that never appeared would pass unnoticed.
        EXPECT_TRUE(latszott);
        // The fixture takes the recorder over, so the caller's nyomtato pointer stays usable after
        // the return, until the next parbeszed call replaces it.
        m_nyomtato = std::move(p);
    }

    static void kattint(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Space turns the box over, whatever its state. Both boxes start ticked, so one call clears a
    // box.
    static void atkapcsol(QCheckBox *box)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    }

    qint64 m_konyv = 0;
    QTemporaryDir m_mappa;
    std::unique_ptr<TesztNyomtato> m_nyomtato;
};

using NyomtatvanyTipusOnBothEnginesTest = NyomtatvanyTipusTest;

TEST_P(NyomtatvanyTipusOnBothEnginesTest, TheSenderComesFromThePostalDataAndBothBoxesStartTicked)
{
    auto ds = tetelek();
    TesztNyomtato *p = nullptr;
    parbeszed(*ds, p, [](TfrmNyomtatvany_tipus &w) {
        EXPECT_EQ(w.windowTitle(), str("Nyomtatvány típusa"));
        EXPECT_EQ(w.BorderIcons(), int(biSystemMenu));
        EXPECT_EQ(w.edFelado->text(), str("Példafalvi Hivatal"));
        EXPECT_EQ(w.edFeladoCim1->text(), str("1234 Példafalva"));
        EXPECT_EQ(w.edFeladoCim2->text(), str("Fő utca 1."));
        EXPECT_TRUE(w.cbTertiveveny->isChecked());
        EXPECT_TRUE(w.cbAjanlott->isChecked());
        EXPECT_EQ(w.btnAjanlo->text(), str("Ajánló szelvény"));
        EXPECT_EQ(w.btnTerti->text(), str("Tértivevény"));
        EXPECT_FALSE(w.btnSugo->isVisible());
        // An empty book prints nothing.
        ScriptedMessageBoxes boxes;
        kattint(w.btnAjanlo);
        kattint(w.btnTerti);
        EXPECT_EQ(texts(boxes), QStringList{});
    });
    EXPECT_EQ(p->titles, QStringList{});
}

TEST_P(NyomtatvanyTipusOnBothEnginesTest, SlipsPrintOnePageARowWithEveryTextAtItsPlace)
{
    haromTetel();
    auto ds = tetelek();
    // The dataset starts on the middle row. The rows recorded below still run 0, 1, 2 and recNo
    // ends at 1, which shows that printing begins at the first row and then goes back to where the
    // user stood.
    ds->moveTo(1);
    TesztNyomtato *p = nullptr;
    parbeszed(*ds, p, [&](TfrmNyomtatvany_tipus &w) {
        // The slip has to carry the name typed here and not the stored one, while the two address
        // lines, left alone, keep the stored text.
        retype(w.edFelado, str("Másik Hivatal"));
        kattint(w.btnAjanlo);
        EXPECT_EQ(w.Gauge1->maximum(), 3);
    });
    EXPECT_EQ(p->titles,
              (QStringList{str("Kovács Anna-ajánlószelvény"), str("Nagy Béla-ajánlószelvény"),
                           str("Kis Ede-ajánlószelvény")}));
    EXPECT_EQ(p->sorok, (QList<int>{0, 1, 2}));
    EXPECT_EQ(p->tiltva, (QList<bool>{true, true, true}));
    // The meter moves before the job is handed over, so it already shows 1 during the first of the
    // three.
    EXPECT_EQ(p->meroallas, (QList<int>{1, 2, 3}));
    EXPECT_EQ(ds->recNo(), 1);
    EXPECT_FALSE(ds->controlsDisabled());
    // The three jobs share one report object, and it is gone by the time the dialog has returned.
    EXPECT_EQ(p->riportok, 1);
    EXPECT_EQ(p->felszabaditva, 1);

    const QList<PdfWord> words = p->words();
    ASSERT_EQ(p->files.size(), 3);
    EXPECT_EQ(sorAt(words, 1, 57.7, 28.6), str("Másik Hivatal"));
    EXPECT_EQ(sorAt(words, 1, 57.7, 32.8), str("1234 Példafalva"));
    EXPECT_EQ(sorAt(words, 1, 57.7, 37.0), str("Fő utca 1."));
    EXPECT_EQ(szovegAt(words, 1, 51.3, 43.4), str("X"));
    EXPECT_EQ(szovegAt(words, 1, 95.3, 43.4), str("X"));
    // The text is 13 pixels high, the crosses 16: a word's box is the face's ascent and descent.
    constexpr double ArialSor = 0.905 + 0.212;
    const std::optional<PdfWord> nev = szoAt(words, 1, 57.7, 28.6), x = szoAt(words, 1, 51.3, 43.4);
    ASSERT_TRUE(nev && x);
    // Pixels are counted at 96 to the inch: 13 × 1.117 × 25.4 / 96 gives 3.84 mm for the text, and
    // 16 pixels give 4.73 mm for the cross.
    EXPECT_NEAR((nev->yMax - nev->yMin) * PontMm, 13 * ArialSor * 25.4 / 96, 0.05);
    EXPECT_NEAR((x->yMax - x->yMin) * PontMm, 16 * ArialSor * 25.4 / 96, 0.05);
    EXPECT_EQ(sorAt(words, 1, 58.2, 55.6), str("Kovács Anna"));
    EXPECT_EQ(sorAt(words, 1, 58.2, 59.8), str("1234 Példafalva,"));
    EXPECT_EQ(sorAt(words, 1, 58.2, 64.0), str("Fő utca 3."));
    EXPECT_EQ(sorAt(words, 2, 58.2, 64.0), str("Kárász utca 10."));
    EXPECT_EQ(sorAt(words, 3, 58.2, 59.8), str("9700 Szombathely,"));
    // Nothing else prints: the blank boxes and the amount stay empty.
    int szavak = 0;
    for (const PdfWord &w : words)
        szavak += w.page == 1;
    // In order: the sender's name, town and street, the two crosses, then the recipient's name,
    // town and street; 16 words in all. A stray word anywhere on the page breaks the sum.
    EXPECT_EQ(szavak, 2 + 2 + 3 + 2 + 2 + 2 + 3);
}

TEST_P(NyomtatvanyTipusOnBothEnginesTest, TheSlipCrossesFollowTheTwoBoxes)
{
    tetel("Kovács Anna", "Példafalva", "1234", "Fő utca", "3.");
    // Both boxes ticked is the state the dialog opens with, and the test of the whole slip covers
    // it; these are the other three combinations.
    const struct {
        bool ajanlott, terti;
    } cases[] = {{false, true}, {true, false}, {false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "ajánlott " << c.ajanlott << ", tértivevény " << c.terti);
        // Each case opens a new dialog with both boxes ticked again, so only the boxes wanted
        // empty are turned over.
        auto ds = tetelek();
        TesztNyomtato *p = nullptr;
        parbeszed(*ds, p, [&](TfrmNyomtatvany_tipus &w) {
            if (!c.ajanlott)
                atkapcsol(w.cbAjanlott);
            if (!c.terti)
                atkapcsol(w.cbTertiveveny);
            kattint(w.btnAjanlo);
        });
        const QList<PdfWord> words = p->words();
        EXPECT_EQ(szovegAt(words, 1, 51.3, 43.4), c.ajanlott ? str("X") : QString());
        EXPECT_EQ(szovegAt(words, 1, 95.3, 43.4), c.terti ? str("X") : QString());
        // Counted over the whole page, so a cross printed at some other place is noticed too: one
        // box ticked has to give exactly one X.
        int keresztek = 0;
        for (const PdfWord &w : words)
            keresztek += w.text == str("X");
        EXPECT_EQ(keresztek, int(c.ajanlott) + int(c.terti));
    }
}

TEST_P(NyomtatvanyTipusOnBothEnginesTest, TheReceiptPutsAShortNameOnTheSecondLineOfItsField)
{
    // One name narrower than the receipt's name field and one wider, so that the two pages show
    // both placements.
    tetel("Kis Ede", "Szombathely", "9700", "Ady tér", "2.");
    tetel("Szentgyörgyvölgyi Mezőgazdasági Termelőszövetkezet", "Szeged", "6720", "Kárász utca", "10.");
    auto ds = tetelek();
    TesztNyomtato *p = nullptr;
    parbeszed(*ds, p, [&](TfrmNyomtatvany_tipus &w) { kattint(w.btnTerti); });
    EXPECT_EQ(p->titles,
              (QStringList{str("Kis Ede-tértiveveny"),
                           str("Szentgyörgyvölgyi Mezőgazdasági Termelőszövetkezet-tértiveveny")}));
    EXPECT_EQ(ds->recNo(), 0);
    const QList<PdfWord> words = p->words();
    ASSERT_EQ(p->files.size(), 2);

    // The short name: nothing on the field's first line, the name one line lower.
    EXPECT_EQ(szovegAt(words, 1, 68.8, 24.1), QString());
    // One line lower is 24.1 + 4.0 = 28.1 mm, so with the tolerance a top edge from 27.8 to 28.4
    // mm is accepted.
    const std::optional<PdfWord> kis = szoAt(words, 1, 68.8, 24.1 + 4.0);
    ASSERT_TRUE(kis);
    // The search starts from the place where the word was really found, so it is certain to find
    // the same line again.
    EXPECT_EQ(sorAt(words, 1, kis->xMin * PontMm, kis->yMin * PontMm), str("Kis Ede"));
    EXPECT_EQ(sorAt(words, 1, 68.8, 32.3), str("9700 Szombathely,"));
    EXPECT_EQ(sorAt(words, 1, 68.8, 36.5), str("Ady tér 2."));
    EXPECT_EQ(sorAt(words, 1, 84.7, 63.5), str("Példafalvi Hivatal"));
    EXPECT_EQ(sorAt(words, 1, 84.7, 68.8), str("1234 Példafalva"));
    EXPECT_EQ(sorAt(words, 1, 84.7, 74.1), str("Fő utca 1."));
    // The measuring label does not print.
    for (const PdfWord &w : words)
        EXPECT_LT(w.yMin * PontMm, 100.0) << w.text.toStdString();

    // The long name fills the first line and wraps into the second.
    EXPECT_EQ(szovegAt(words, 2, 68.8, 24.1), str("Szentgyörgyvölgyi"));
    // These two measure the sample names in the form's own font and confirm that they lie on the
    // two sides of the field's limit. If the font or the limit changes, they tell whether the
    // samples still stand for the two cases.
    EXPECT_GE(TPostaiNyomtatvany::szelessegMm(TPostaiNyomtatvany::szovegFont(),
                                              str("Szentgyörgyvölgyi Mezőgazdasági Termelőszövetkezet")),
              PostaiNyomtatvany::TertiNevMezoMm);
    EXPECT_LT(TPostaiNyomtatvany::szelessegMm(TPostaiNyomtatvany::szovegFont(), str("Kis Ede")),
              PostaiNyomtatvany::TertiNevMezoMm);
}

TEST_P(NyomtatvanyTipusOnBothEnginesTest, AnyDatasetServesAndASixtyCharacterNameStartsOnTheFirstLine)
{
    // The rows live in memory under field names of their own; the dialog knows the columns only by
    // the names passed to it.
    Dataset ds;
    for (const char *mezo : {"Nev", "Varos", "Irsz", "Utca", "Hsz"})
        ds.addField(str(mezo), FieldKind::String, 80);
    ds.createDataSet();
    const QString hosszu = str("Szilvási Lili Ilona, Tiszafüredi Kistérségi Társulás titkára");
    ASSERT_EQ(hosszu.size(), 60);
    TDataModule1::InsClientDataSet(ds, {hosszu, str("Szeged"), str("6720"), str("Kárász utca"), str("10.")});
    TDataModule1::InsClientDataSet(ds, {str("Kis Ede"), str("Szombathely"), str("9700"), str("Ady tér"), str("2.")});
    ds.first();
    // parbeszed passes the dispatch entries' field names, so the recorder and the handler are set
    // up by hand here. ablak stays null, and no meter values are recorded.
    TesztNyomtato p(m_mappa.path(), &ds);
    whenModalShown<TfrmNyomtatvany_tipus>([&](TfrmNyomtatvany_tipus &w) {
        kattint(w.btnTerti);
        QTest::mouseClick(w.btnBezar, Qt::LeftButton);
    });
    ShowNyomtatvanyTipusDlg(nullptr, m_admin, &ds, str("Nev"), str("Varos"), str("Irsz"), str("Utca"), str("Hsz"));
    ASSERT_EQ(p.files.size(), 2);
    const QList<PdfWord> words = p.words();
    // The line breaks between words where the field ends; the last word of the name, "titkára", is
    // not on it. Had the name been taken for a short one, this place would be blank, as it is on
    // page 2.
    EXPECT_EQ(sorAt(words, 1, 68.8, 24.1), str("Szilvási Lili Ilona, Tiszafüredi"));
    EXPECT_EQ(szovegAt(words, 2, 68.8, 24.1), QString());
    EXPECT_EQ(sorAt(words, 1, 68.8, 32.3), str("6720 Szeged,"));
    EXPECT_EQ(ds.recNo(), 0);
}

TEST_P(NyomtatvanyTipusOnBothEnginesTest, APrinterErrorEndsTheRunAndPutsBackTheRowAndTheControls)
{
    haromTetel();
    auto ds = tetelek();
    // The run starts from row 0 and stops at the second job, on row 1. Starting from row 2 tells a
    // row that was put back from one left where the printer failed.
    ds->moveTo(2);
    TesztNyomtato *p = nullptr;
    QStringList uzenetek;
    parbeszed(
        *ds, p,
        [&](TfrmNyomtatvany_tipus &w) {
            // The script has to exist before the click, because the error message comes up while
            // the click is still being handled.
            ScriptedMessageBoxes boxes;
            kattint(w.btnAjanlo);
            uzenetek = texts(boxes);
            EXPECT_TRUE(w.btnAjanlo->isEnabled());
            EXPECT_TRUE(w.btnBezar->isEnabled());
        },
        2);
    EXPECT_EQ(uzenetek, QStringList{TfrmNyomtatvany_tipus::NyomtatasiHiba});
    // The second job was asked for but gave no file, and the third row was not tried after the
    // failure.
    EXPECT_EQ(p->titles.size(), 2);
    EXPECT_EQ(p->files.size(), 1);
    EXPECT_EQ(ds->recNo(), 2);
    EXPECT_FALSE(ds->controlsDisabled());
    EXPECT_EQ(p->riportok, 1);
    EXPECT_EQ(p->felszabaditva, 1);
}

TEST_P(NyomtatvanyTipusOnBothEnginesTest, PrintingTwicePrintsTwiceWithAFreshReport)
{
    haromTetel();
    auto ds = tetelek();
    TesztNyomtato *p = nullptr;
    parbeszed(*ds, p, [&](TfrmNyomtatvany_tipus &w) {
        kattint(w.btnAjanlo);
        kattint(w.btnAjanlo);
        kattint(w.btnTerti);
    });
    // Three clicks over three rows make nine jobs. Index 3 is the first job of the second run and
    // index 6 the first receipt; each click builds one report, hence three built and three
    // destroyed.
    EXPECT_EQ(p->titles.size(), 9);
    EXPECT_EQ(p->titles.at(3), str("Kovács Anna-ajánlószelvény"));
    EXPECT_EQ(p->titles.at(6), str("Kovács Anna-tértiveveny"));
    EXPECT_EQ(p->riportok, 3);
    EXPECT_EQ(p->felszabaditva, 3);
}

KALVORA_DB_TEST_SUITE(NyomtatvanyTipusOnBothEnginesTest);
