// The two filing-plan reports of 2026 printed to PDF and read back with pdftotext: archive items
// under branches A1 and B2 and one without a branch (whose valid code is NULL); main numbers of
// a book coded "JE", of a book without a code and a collective number, grouped by their items.

#include "tests/programs/tavrin/irattar/IrattarTestSupport.h"

#include "registry/ui/archive/IrattarijelRpt.h"
#include "registry/ui/archive/IrattarijelRptService.h"
#include "tests/support/TestPdf.h"

#include <QTemporaryDir>

using namespace irattartest;

// Seeds one small filing plan for 2026, then checks both reports at two levels: the rows the
// service returns, and the text of the PDF made from them. SetUp leaves the keys of the items in
// the fields; the tests that need cases add books, bands and main numbers through konyv and ugy,
// which rely on szerv for their unit.
class IrattarijelRptTest : public IrattarTest {
protected:
    void SetUp() override
    {
        IrattarTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be tested here before the inserts run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The mask joins branch and number with a slash while the stored Kod values use a dash. An
        // expected "A1/001" can therefore only be the composed code, never the stored "A1-001".
        exec(str("INSERT INTO IktEvek (IKtEv, Irattaritetelszammaszk, Erkeztetoszammaszk, Erkeztetosorszammaszk, "
                 "Erkkonyvazmaszk, Iratkezeles, Iktatoszammaszk, KimenoIratAzonmaszk) "
                 "VALUES (2026, '<Csoport>/<Ugykorszam>', 'm', 'm', 'm', 1, 'm', 'm')"));
        const qint64 a = csoport("A", "Általános igazgatás");
        const qint64 b = csoport("B", "Építésügy");
        const qint64 a1 = agazat(a, "A", 1, "Önkormányzati igazgatás");
        const qint64 b2 = agazat(b, "B", 2, "Építéshatósági ügyek");
        // Items go in out of order, B2 first and 002 before 001, so the order the tests expect
        // cannot come from insertion.
        tetel(b2, "B2-010", "010", "Építési engedélyek", true);
        a1Ketto = tetel(a1, "A1-002", "002", "Határozatok", true);
        a1Egy = tetel(a1, "A1-001", "001", "Rendeletek", false);
        nelkul = tetel(QVariant(), "X-1", "", "Ágazat nélküli tétel", false);
        // Inserted like the others and then switched to Aktiv = 0, so that flag is what must keep
        // it out of the list.
        const qint64 torolt = tetel(a1, "A1-003", "003", "Törölt tétel", false);
        exec(str("UPDATE IktIrattariJel SET Aktiv = 0 WHERE ID = ?"), {torolt});
    }

    qint64 csoport(const char *betu, const char *nev)
    {
        exec(str("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, Ev) VALUES (?, ?, 2026)"), {str(betu), str(nev)});
        return lastID("AgazatCsoportID", "IktAgazatCsoport");
    }
    qint64 agazat(qint64 cs, const char *betu, int szam, const char *nev)
    {
        exec(str("INSERT INTO IktAgazatok (AgazatCsoportID, AGbetu, AGSzam, AGAgazat, AGNev, ev) "
                 "VALUES (?, ?, ?, ?, ?, 2026)"),
             {cs, str(betu), szam, str(betu) + QString::number(szam), str(nev)});
        return lastID("IktAgazatID", "IktAgazatok");
    }
    // Bmjel shows up in the printed list as "Igen" for true and "Nem" for false. An empty ag
    // stores the item without a branch.
    qint64 tetel(const QVariant &ag, const char *kod, const char *szam, const char *nev, bool bm, int ev = 2026)
    {
        // An invalid QVariant carries no type, so a missing branch is bound as a NULL of the key's
        // integer type.
        exec(str("INSERT INTO IktIrattariJel (Kod, Ugykorszam, Megnevezes, ev, Bmjel, IktAgazatID) "
                 "VALUES (?, ?, ?, ?, ?, ?)"),
             {str(kod), str(szam), str(nev), ev, int(bm), ag.isNull() ? QVariant(QMetaType::fromType<qint64>()) : ag});
        return lastID("ID", "IktIrattariJel");
    }

    qint64 szerv()
    {
        // Zero means no unit yet. The first caller inserts it and later calls reuse the key, so
        // all books, bands and cases of a test share one unit.
        if (m_szerv == 0) {
            exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Titkárság')"));
            m_szerv = lastID("SzervID", "IktSzervEgyseg");
        }
        return m_szerv;
    }
    // A book of 2026 with a band from 50 (collectives below it); the band's id.
    qint64 konyv(const QVariant &kod, qint64 *konyvID)
    {
        exec(str("INSERT INTO IktIktatoKonyv (IKKod, IKNev, IKEv, SzervID, IKGyujtoFelsoHatar) "
                 "VALUES (?, 'Könyv', 2026, ?, 49)"),
             {kod, szerv()});
        *konyvID = lastID("IktatoKonyvID", "IktIktatoKonyv");
        // The book's key must already be read back, as the band refers to it.
        exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
                 "VALUES ('Sáv', ?, 50, 50, ?)"),
             {*konyvID, szerv()});
        return lastID("SavID", "IktSavok");
    }
    // A case carries either foszam or gyujto, with nincs() for the other; a collective one also
    // has no band.
    void ugy(qint64 konyvID, const QVariant &sav, const QVariant &foszam, const QVariant &gyujto, const char *targy,
             const QVariant &tetelID, int ev = 2026)
    {
        exec(str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFFoGyujto, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, "
                 "IFTargy, "
                 "IFIrattariJel) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {foszam, ev, gyujto, konyvID, sav, szerv(), str(targy), tetelID});
    }

    static QVariant nincs() { return QVariant(QMetaType::fromType<qint64>()); }

    qint64 a1Egy = 0, a1Ketto = 0, nelkul = 0, m_szerv = 0;
};

using IrattarijelRptOnBothEnginesTest = IrattarijelRptTest;

TEST_P(IrattarijelRptOnBothEnginesTest, ArchiveItemsPrintByBranchWithTheBranchlessFirst)
{
    const RowSet sorok = IrattarijelRptService(conn()).Irattarijelek(2026);
    QStringList kodok;
    // A NULL code turns into empty text, so the branchless row reads "|Ágazat nélküli tétel".
    for (qsizetype i = 0; i < sorok.size(); ++i)
        kodok << sorok.value(i, str("ervenyeskod")).toString() + u'|' + sorok.value(i, str("Megnevezes")).toString();
    EXPECT_EQ(kodok,
              (QStringList{str("|Ágazat nélküli tétel"), str("A1/001|Rendeletek"), str("A1/002|Határozatok"),
                           str("B2/010|Építési engedélyek")}));
    // The joined strings above cannot tell NULL from an empty code; this check can.
    EXPECT_TRUE(sorok.value(0, str("ervenyeskod")).isNull());

    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    PrintIrattarijelReport(nullptr, 2026, false);
    // Fatal, because files.last() below needs at least one file.
    ASSERT_EQ(presenter.files.size(), 1);
    EXPECT_EQ(presenter.prints, QList<bool>{false});
    EXPECT_EQ(presenter.titles, QStringList{str("Irattári tételek")});
    const QString text = presenter.text();
    for (const char *t : {"Irattári tételek éve: 2026", "Ágazat betüjele", "Ágazat megnevezése", "Irattári tételszám",
                          "Központi irattári tétel"})
        EXPECT_TRUE(text.contains(str(t))) << t;
    // Branchless first, then A1's items by code, then B2's.
    const qsizetype nelkuli = text.indexOf(str("Ágazat nélküli tétel"));
    const qsizetype egy = text.indexOf(str("A1/001"));
    const qsizetype ketto = text.indexOf(str("A1/002"));
    const qsizetype b2 = text.indexOf(str("B2/010"));
    // indexOf gives -1 for missing text. With the first position at least 0 and each next one
    // greater, the chain proves that all four are present as well as in order.
    EXPECT_GE(nelkuli, 0);
    EXPECT_LT(nelkuli, egy);
    EXPECT_LT(egy, ketto);
    EXPECT_LT(ketto, b2);
    EXPECT_FALSE(text.contains(str("Törölt tétel")));
    EXPECT_TRUE(text.contains(str("Önkormányzati igazgatás")));
    EXPECT_TRUE(text.contains(str("Építéshatósági ügyek")));

    const QList<testpdf::PdfWord> words = testpdf::pdfWords(presenter.files.last());
    // Finds the printed line holding the given word and joins its words, so a whole row is
    // compared, including columns that should be empty.
    const auto sor = [&](const char *first) {
        QStringList out;
        for (const testpdf::PdfWord &w : testpdf::pdfLineOf(words, str(first)))
            out << w.text;
        return out.join(u' ');
    };
    EXPECT_EQ(sor("A1/001"), str("A1/001 Rendeletek Nem"));
    EXPECT_EQ(sor("A1/002"), str("A1/002 Határozatok Igen"));
    // The NULL code prints empty: the name stands first on its line.
    EXPECT_EQ(sor("nélküli"), str("Ágazat nélküli tétel Nem"));
}

TEST_P(IrattarijelRptOnBothEnginesTest, MainNumbersPrintTheirCaseNumbersUnderTheirItems)
{
    qint64 je = 0, ures = 0;
    const qint64 savJe = konyv(str("JE"), &je);
    const qint64 savUres = konyv(QVariant(QMetaType::fromType<QString>()), &ures);
    // Number 87 is used in both books, so only the book code separates "87/2026.JE." from
    // "87/2026.".
    ugy(je, savJe, 87, nincs(), "Építési ügy", a1Egy);
    ugy(ures, savUres, 87, nincs(), "Hagyaték", nelkul);
    // The collective number 12 lies under the book's limit of 49 and prints as "12/2026.".
    ugy(ures, nincs(), nincs(), 12, "Gyűjtő ügy", a1Egy);
    // Has no item, so it must be missing from both the rows and the print.
    ugy(ures, savUres, 88, nincs(), "Tétel nélküli", nincs());
    ugy(je, savJe, 89, nincs(), "Határozat", a1Ketto);

    const RowSet sorok = IrattarijelRptService(conn()).Foszamok(2026);
    QStringList kapott;
    for (qsizetype i = 0; i < sorok.size(); ++i)
        kapott << sorok.value(i, str("IrattariKod")).toString() + u'|' + sorok.value(i, str("ugyiratszam")).toString();
    // Sorted by item code, then number: 12 precedes 87 under A1/001 although it was inserted
    // later.
    EXPECT_EQ(kapott,
              (QStringList{str("A1/001|12/2026."), str("A1/001|87/2026.JE."), str("A1/002|89/2026.JE."),
                           str("X-1|87/2026.")}));

    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    PrintFoszamIrattariTetelReport(nullptr, 2026, true);
    ASSERT_EQ(presenter.files.size(), 1);
    EXPECT_EQ(presenter.prints, QList<bool>{true});
    EXPECT_EQ(presenter.titles, QStringList{str("Irattári tétellel rendelkező főszámok")});
    const QString text = presenter.text();
    for (const char *t : {"Iktatás éve: 2026", "Irattári tétel megnevezése", "Ügyiratszám:", "Tárgy",
                          "Ügyfél neve és címe:", "87/2026.JE.", "12/2026.", "Rendeletek"})
        EXPECT_TRUE(text.contains(str(t))) << t;
    // The search is case-sensitive, so the item name "Ágazat nélküli tétel" does not match it.
    EXPECT_FALSE(text.contains(str("Tétel nélküli")));
    // The stored Kod stands in for the NULL valid code; its group comes after A1's.
    const qsizetype a1 = text.indexOf(str("A1/001"));
    const qsizetype x1 = text.indexOf(str("X-1"));
    EXPECT_GE(a1, 0);
    EXPECT_LT(a1, text.indexOf(str("Gyűjtő ügy")));
    EXPECT_LT(text.indexOf(str("Gyűjtő ügy")), text.indexOf(str("Építési ügy")));
    EXPECT_LT(text.indexOf(str("Építési ügy")), x1);
    EXPECT_LT(x1, text.indexOf(str("Hagyaték")));
    const QList<testpdf::PdfWord> words = testpdf::pdfWords(presenter.files.last());
    QStringList hagyatek;
    for (const testpdf::PdfWord &w : testpdf::pdfLineOf(words, str("Hagyaték")))
        hagyatek << w.text;
    EXPECT_EQ(hagyatek, (QStringList{str("87/2026."), str("Hagyaték")}));
}

TEST_P(IrattarijelRptOnBothEnginesTest, AReportStartedOverReadsItsRowsAgain)
{
    // A preview pages through the report more than once: each run prints every row.
    qint64 je = 0;
    const qint64 savJe = konyv(str("JE"), &je);
    ugy(je, savJe, 87, nincs(), "Építési ügy", a1Egy);
    ugy(je, savJe, 89, nincs(), "Határozat", a1Ketto);
    QTemporaryDir dir;
    QStringList files;
    // Exports the same report object twice. A failed first export leaves one name in files, which
    // the size check then catches.
    const ReportPresenter previous = setReportPresenter([&](BandReport &r, bool, QWidget *) {
        for (const char *name : {"/elso.pdf", "/masodik.pdf"}) {
            files << dir.path() + str(name);
            if (!r.exportPdf(files.last()))
                return false;
        }
        return true;
    });
    PrintFoszamIrattariTetelReport(nullptr, 2026, false);
    // Restored before the first ASSERT, which may leave the test early: the lambda holds
    // references to this test's locals and must not outlive them.
    setReportPresenter(previous);
    ASSERT_EQ(files.size(), 2);
    for (const QString &file : std::as_const(files)) {
        const QString text = testpdf::pdfText(file);
        for (const char *t : {"87/2026.JE.", "Építési ügy", "89/2026.JE.", "Határozat"})
            EXPECT_TRUE(text.contains(str(t))) << file.toStdString() << ": " << t;
    }
}

TEST_P(IrattarijelRptTest, AYearWithoutRowsPrintsItsEmptyNotice)
{
    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    // SetUp seeds only 2026, yet a report without rows still yields one file with its year
    // heading.
    PrintFoszamIrattariTetelReport(nullptr, 2031, false);
    ASSERT_EQ(presenter.files.size(), 1);
    EXPECT_TRUE(presenter.text().contains(str("Nincs tétel")));
    EXPECT_TRUE(presenter.text().contains(str("Iktatás éve: 2031")));
}

// TEST_P takes the suite from the name it is given, so the fixture and its alias form two suites
// over one class, each registered on its own.
KALVORA_WINDOW_TEST_SUITE(IrattarijelRptTest);
KALVORA_DB_TEST_SUITE(IrattarijelRptOnBothEnginesTest);
