// The printed registry listings read back from their PDFs: the full register list over a
// snapshot of three cases with seven documents (with and without the totals, on A4 and A3), the
// simple lists of cases and collectives, the collective register book, the subject list, the
// missing data sheets, the per-officer totals, the cases due for disposal and archive transfer
// of a year, and the filled "A" data sheets with a statement that narrows them and one that fails.

#include "tests/programs/tavrin/TavrinTestSupport.h"

#include "common/model/base/ErrorLog.h"
#include "common/model/base/SessionToken.h"
#include "platform/data/Dataset.h"
#include "registry/model/listings/KimutatasRiportService.h"
#include "registry/model/listings/KimutatasService.h"
#include "registry/ui/listings/KimutatasRpt.h"
#include "tests/support/TestPdf.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace tavrintest;

// Each test fills the registry tables through the helpers, turns them into a dataset with
// foLista() or lekerdezes(), prints that through a PdfPresenter and reads the words back from the
// PDF. The ids kept as members are foreign keys for the helpers, so SetUp has to finish before
// ugy() or irat() is called.
class KimutatasRptTest : public TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"));
        // The generated key is fetched as the highest one right after the insert. This works as
        // long as nothing else inserts into the table in between, and the same pattern is used for
        // all the keys below.
        szerv = value(str("SELECT MAX(SzervID) FROM IktSzervEgyseg")).toInt();
        exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID, IKGyujtoFelsoHatar) VALUES ('Általános', 2026, ?, 9)"),
             {szerv});
        konyv = value(str("SELECT MAX(IktatoKonyvID) FROM IktIktatoKonyv")).toInt();
        exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
                 "VALUES ('Sáv', ?, 1, 1, ?)"),
             {konyv, szerv});
        sav = value(str("SELECT MAX(SavID) FROM IktSavok")).toInt();
        // The table may already hold directions. MIN over an empty table is null and converts to
        // 0, which is the sign below that a direction has to be inserted first.
        irany = value(str("SELECT MIN(ID) FROM IratIranya")).toInt();
        exec(str("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama) VALUES ('30 nap', 30)"));
        elintIdo = value(str("SELECT MAX(ID) FROM IktElintezesiIdo")).toInt();
        if (irany == 0) {
            exec(str("INSERT INTO IratIranya (Megnevezes) VALUES ('Bejövő külső')"));
            irany = value(str("SELECT MAX(ID) FROM IratIranya")).toInt();
        }
        kiss = dolgozo("Kiss Anna");
        nagy = dolgozo("Nagy Béla");
    }

    // Returns the new officer's id, which ugy() takes as the officer of a case and irat() as the
    // officer of a document.
    int dolgozo(const char *nev)
    {
        exec(str("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES (?, 1)"), {str(nev)});
        return value(str("SELECT MAX(DolgozoID) FROM Dolgozo")).toInt();
    }

    // A case of 2026 (a collective when foszam is null).
    int ugy(const QVariant &foszam, const QVariant &gyujto, const char *targy, int eloado, const char *eloirat = "",
            const char *utoirat = "")
    {
        // A case has either a main number or a collective number. With a null foszam the number
        // band is null too, passed as a null of integer type so that the bound value still has a
        // type.
        exec(str("INSERT INTO IktFoszam (IFFoszam, IFFoGyujto, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, "
                 "IFTargy, IFEloado, IFEloirat, IFUtoirat) VALUES (?, ?, 2026, ?, ?, ?, ?, ?, ?, ?)"),
             {foszam, gyujto, konyv, foszam.isNull() ? QVariant(QMetaType::fromType<int>()) : QVariant(sav), szerv,
              str(targy), eloado, str(eloirat), str(utoirat)});
        return value(str("SELECT MAX(IktFoszamID) FROM IktFoszam")).toInt();
    }

    // Adds one document to the case foszamID. The optional gyujtoEloado gives the document an
    // officer of its own, which the collective listings print in place of the case's officer.
    int irat(int foszamID, int alszam, const char *targy, const QVariant &gyujtoEloado = QVariant())
    {
        // The key of this table is supplied by hand: one above the highest, and 1 when the table
        // is empty, since COALESCE turns the null maximum into 0.
        const int id = value(str("SELECT COALESCE(MAX(IktAlszamID), 0) + 1 FROM IktAlszam")).toInt();
        // The reference number is built from the case's id and the document's number, so document
        // 2 of the case with id 5 gets "H-5/2". Tests can therefore find a document by a value
        // that no other one has.
        exec(str("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo, "
                 "IAHivatkozasiSzam, IAGyujtoEloado) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {id, foszamID, alszam, str(targy), irany, elintIdo, str("H-%1/%2").arg(foszamID).arg(alszam),
              gyujtoEloado.isNull() ? QVariant(QMetaType::fromType<int>()) : gyujtoEloado});
        return id;
    }

    // Three cases with seven documents; the main list over the window's snapshot, by numbers.
    void haromUgy()
    {
        // The only one of the three with a previous and a later reference, so its printed line
        // ends in "E-10 U-12" and the other two lines stop earlier. Its three documents and the
        // two each of the others make seven.
        const int a = ugy(11, QVariant(), "Építési ügy", kiss, "E-10", "U-12");
        irat(a, 1, "Kérelem");
        irat(a, 2, "Hiánypótlás");
        irat(a, 3, "Határozat");
        const int b = ugy(12, QVariant(), "Hagyatéki ügy", nagy);
        irat(b, 1, "Bejelentés");
        irat(b, 2, "Végzés");
        const int c = ugy(13, QVariant(), "Adóigazolás", kiss);
        irat(c, 1, "Igénylés");
        irat(c, 2, "Igazolás");
    }

    // Fills the snapshot tables and returns an open dataset over them. The type "F" selects the
    // cases with a main number and "G" the collectives.
    Dataset *foLista(const QString &tipus = str("F"))
    {
        // The snapshot is written and read under this same number; if the two differed, the query
        // would find no rows.
        const qint64 munkamenet = 77 * SessionToken::WindowFactor + 1;
        // Runs on each call, so cases added since the last call are included. One of the tests
        // relies on this when it adds a collective after its first listing.
        Kimutatas::KimutatasService(conn()).Feltoltes(munkamenet, 2026);
        // Belongs to m_owner and not to the caller, so it stays alive while a report reads it and
        // goes away with the fixture.
        auto *q = new Dataset(m_owner.get());
        q->setConnectionName(conn().connectionName());
        // The left join gives one row per document and keeps a case without documents as a single
        // row. Missing place and client names are replaced by fixed words, which is why the
        // expected lines contain "Teljes cím" and "Alszám ügyfél". The order puts the documents of
        // a case next to each other, so a report can group them while reading forward.
        q->setSql(str("SELECT F.IktFoszamID, F.IFFoszam, F.IFFoGyujto, F.IFTargy, F.IFEloirat, F.IFUtoirat, "
                      "F.IrattariKod, F.Nev, F.DolgozoNev, F.UgyiratHely, coalesce(F.Telepulesnev, 'Teljes cím') "
                      "AS Teljescim, A.IktAlszamID, A.IAAlszam, A.IATargy, A.IABeerkezesideje, A.IAElintezve, "
                      "A.IAMellekletek, A.IAHivatkozasiSzam, A.Hatarido, A.Bekuldo, A.Cimzett, A.AlszamDolgozoNev, "
                      "A.AlszamUgyiratHelye, coalesce(A.AlszamNev, 'Alszám ügyfél') AS AlszamNevTeljesCim "
                      "FROM IkTfoszamkimutatas F LEFT JOIN IkTAlszamkimutatas A ON A.Munkamenet = F.Munkamenet "
                      "AND A.AlszamIktFoszamID = F.IktFoszamID WHERE F.Munkamenet = :M AND F.FoszamTipus = :T "
                      "ORDER BY F.IFFoszam, F.IFFoGyujto, A.IAAlszam"));
        q->setParam(str("M"), munkamenet);
        q->setParam(str("T"), tipus);
        q->open();
        return q;
    }

    // Runs a free statement and binds the values by position: the first value goes to the first
    // name in paramNames(), and so on. A name without a value gets an invalid QVariant, as
    // QVariantList::value() returns one past the end.
    Dataset *lekerdezes(const QString &sql, const QVariantList &ertekek = {})
    {
        auto *q = new Dataset(m_owner.get());
        q->setConnectionName(conn().connectionName());
        q->setSql(sql);
        const QStringList nevek = q->paramNames();
        for (qsizetype i = 0; i < nevek.size(); ++i)
            q->setParam(nevek[i], ertekek.value(i));
        q->open();
        return q;
    }

    // The words of the line holding the word, joined by blanks.
    static QString sor(const QString &file, const QString &szo)
    {
        QStringList out;
        for (const testpdf::PdfWord &w : testpdf::pdfLineOf(testpdf::pdfWords(file), szo))
            out << w.text;
        return out.join(u' ');
    }

    // Each text is found after the one before it.
    static void sorrendben(const QString &text, const QStringList &szovegek)
    {
        qsizetype at = 0;
        for (const QString &s : szovegek) {
            const qsizetype i = text.indexOf(s, at);
            EXPECT_GE(i, 0) << s.toStdString() << " after position " << at;
            if (i >= 0)
                at = i + s.size();
        }
    }

    // Asks the pdfinfo program, as the paper size is not among the words of the page. The result
    // is what follows "Page size:" and ends in the paper's name in brackets.
    static QString oldalMeret(const QString &file)
    {
        QProcess p;
        p.start(str("pdfinfo"), {file});
        p.waitForFinished(testwait::ProgramTimeoutMs);
        for (const QString &l : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
            if (l.startsWith(str("Page size:")))
                return l.mid(10).trimmed();
        // Reached when pdfinfo is absent or prints no such line; the empty text then fails the
        // caller's check of the paper name.
        return {};
    }

    // Owner of the datasets the helpers create and also the owner object passed to the print
    // functions.
    std::unique_ptr<QObject> m_owner = std::make_unique<QObject>();
    int elintIdo = 0, szerv = 0, konyv = 0, sav = 0, irany = 0, kiss = 0, nagy = 0;
};

TEST_P(KimutatasRptTest, TheFullListPrintsItsHeadsCasesAndDocumentsInBandOrder)
{
    haromUgy();
    Dataset *lista = foLista();
    QTemporaryDir dir;
    // While it exists, the reports end up as PDF files in the directory instead of at a printer.
    // It also notes each report's title and whether a direct print was asked for.
    testpdf::PdfPresenter presenter(dir.path());
    // The first flag asks for the totals and the second for direct printing. The 7 and the 3 are
    // the counts of documents and cases; as the totals are off here, they must not show up.
    PrintKimutatasReport(m_owner.get(), lista, str("Általános főszámos kimutatása a 2026 évre"), false, 7, 3, false,
                         str("Alszám Ügyirat:"), str("Határidő: 2026-03-01 előtt"), str("Alszámok: elsőtől - 2"),
                         str("Főszámok: 11 - 13"));
    // Asserted and not merely expected, because files.last() below needs at least one entry.
    ASSERT_EQ(presenter.files.size(), 1);
    EXPECT_EQ(presenter.prints, QList<bool>{false});
    EXPECT_EQ(presenter.titles, QStringList{str("Általános főszámos kimutatása a 2026 évre")});
    const QString text = presenter.text();
    // The base's page header, the title band with its filter lines, the list, the base's footer.
    sorrendben(text, {str("Kibocsátó:"), str("Oldal: 1"), str("Dátum: "),
                      str("Általános főszámos kimutatása a 2026 évre"), str("Főszámok: 11 - 13"),
                      str("Alszámok: elsőtől - 2"), str("Határidő: 2026-03-01 előtt"), str("Sorszám"),
                      str("Igazolás"), str("Kalvora Rendszerház Kft.")});
    // The heads: the case's row over the document's, the subject head with the filter's caption.
    EXPECT_EQ(sor(presenter.files.last(), str("Sorszám")),
              str("Sorszám Előadó Irattári jel Ügyfél Cím Tárgy Kezelési feljegyzések Előirat Utóirat"));
    // The last head is the caption given by the caller. The check after it makes sure that the
    // default caption is gone and not printed beside it.
    EXPECT_EQ(sor(presenter.files.last(), str("Alszám")),
              str("Alszám Kelt Beküldő Címzett Elintézve Mellékletek Hivatkozási szám Határidő Ügyirat helye "
                  "Alszám Ügyirat:"));
    EXPECT_FALSE(text.contains(str("Alszam tárgya")));
    EXPECT_EQ(sor(presenter.files.last(), str("Építési")), str("11 Kiss Anna Teljes cím Építési ügy E-10 U-12"));
    // The reference number contains the generated id of the case, so the expected text has to look
    // that id up.
    EXPECT_EQ(sor(presenter.files.last(), str("Hiánypótlás")), str("2 H-%1/2 Hiánypótlás").arg(
                                                                   value(str("SELECT IktFoszamID FROM IktFoszam WHERE IFFoszam = 11")).toInt()));
    // Each case is followed by its own documents before the next case starts, which a listing
    // sorted by documents alone would not satisfy.
    sorrendben(text, {str("Építési ügy"), str("Kérelem"), str("Hiánypótlás"), str("Határozat"), str("Hagyatéki ügy"),
                      str("Bejelentés"), str("Végzés"), str("Adóigazolás"), str("Igénylés"), str("Igazolás")});
    // Without the totals flag no summary.
    EXPECT_FALSE(text.contains(str("Összesen:")));
    EXPECT_FALSE(text.contains(str("db főszám")));
    // The page size text is printed along with the check, so a failure shows what the file really
    // had.
    EXPECT_TRUE(oldalMeret(presenter.files.last()).endsWith(str("(A4)"))) << oldalMeret(presenter.files.last()).toStdString();
}

TEST_P(KimutatasRptTest, TheTotalsFlagPrintsTheCountsAndTheDirectPrintGoesToThePrinter)
{
    haromUgy();
    Dataset *lista = foLista();
    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    // The same list with both flags on. The four captions are empty, so the report has to fall
    // back on its own heads.
    PrintKimutatasReport(m_owner.get(), lista, str("Kimutatás"), true, 7, 3, true, QString(), QString(), QString(),
                         QString());
    ASSERT_EQ(presenter.files.size(), 1);
    EXPECT_EQ(presenter.prints, QList<bool>{true});
    const QString text = presenter.text();
    // The counts come from the arguments 7 and 3, printed as "3 db főszám" and "7 db alszám" after
    // the last document.
    sorrendben(text, {str("Igazolás"), str("Összesen:"), str("3 db főszám"), str("7 db alszám")});
    // Without the filter's caption the subject head keeps its own.
    EXPECT_TRUE(text.contains(str("Alszam tárgya")));

    // A printer that cannot be used is told, not passed over.
    const ReportPresenter elozo = setReportPresenter([](BandReport &, bool, QWidget *) { return false; });
    // Collects the message, which would otherwise wait for a click.
    ScriptedMessageBoxes boxes;
    PrintKimutatasReport(m_owner.get(), lista, str("Kimutatás"), true, 7, 3, true, QString(), QString(), QString(),
                         QString());
    // Put back before the assertions, since a failed ASSERT leaves the function at once and the
    // refusing presenter would stay in force for later reports.
    setReportPresenter(elozo);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, str("A lista nyomtatása nem sikerült: nincs használható nyomtató."));
}

TEST_P(KimutatasRptTest, TheA3RegisterBookPrintsOnA3WithoutTheSubjectColumn)
{
    haromUgy();
    Dataset *lista = foLista();
    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    // Takes neither the counts nor the caption of the subject head that the A4 version takes.
    PrintKimutatasA3Report(m_owner.get(), lista, str("Főszámos iktatókönyv"), false, QString(), QString(),
                           str("Főszámok: elsőtől - utolsóig"));
    ASSERT_EQ(presenter.files.size(), 1);
    EXPECT_TRUE(oldalMeret(presenter.files.last()).endsWith(str("(A3)"))) << oldalMeret(presenter.files.last()).toStdString();
    const QString text = presenter.text();
    sorrendben(text, {str("Főszámos iktatókönyv"), str("Főszámok: elsőtől - utolsóig"), str("Sorszám"),
                      str("Ügyirat helye"), str("Építési ügy"), str("Hagyatéki ügy"), str("Adóigazolás")});
    // The same heads as on A4 up to the document's place, without the subject head that closes the
    // row there.
    EXPECT_EQ(sor(presenter.files.last(), str("Kelt")),
              str("Alszám Kelt Beküldő Címzett Elintézve Mellékletek Hivatkozási szám Határidő Ügyirat helye"));
    // The documents' subjects are not printed here.
    EXPECT_FALSE(text.contains(str("Hiánypótlás")));
    EXPECT_FALSE(text.contains(str("Összesen:")));
}

TEST_P(KimutatasRptTest, TheSimpleListsPrintOneLinePerCaseOrDocument)
{
    haromUgy();
    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    PrintKimutatasEgyszeruReport(m_owner.get(), foLista(), str("Egyszerű lista"), false);
    ASSERT_EQ(presenter.files.size(), 1);
    const QString file = presenter.files.last();
    EXPECT_EQ(sor(file, str("Főszám")), str("Főszám Előadó neve Tárgy Alszám"));
    // The case has three documents, yet its line shows only the number 1. The checks below confirm
    // that the documents numbered 2 do not get lines of their own.
    EXPECT_EQ(sor(file, str("Építési")), str("11 Kiss Anna Építési ügy 1 -"));
    EXPECT_EQ(sor(file, str("Hagyatéki")), str("12 Nagy Béla Hagyatéki ügy 1 -"));
    EXPECT_EQ(sor(file, str("Adóigazolás")), str("13 Kiss Anna Adóigazolás 1 -"));
    // The later documents of a case are not listed.
    EXPECT_FALSE(presenter.text().contains(str("2 -")));
    EXPECT_FALSE(presenter.text().contains(str("Hiánypótlás")));

    // The collectives' simple list: a line per document with the document's officer.
    const int g = ugy(QVariant(), 5, "Gyűjtő ügy", kiss);
    // The document's officer differs from the case's officer on purpose. Only so can the expected
    // line prove that the name was taken from the document.
    irat(g, 1, "Anyakönyvi kivonat", nagy);
    irat(g, 2, "Hatósági bizonyítvány", kiss);
    // The collective was added after the first listing and appears here because foLista() fills
    // the snapshot again.
    PrintKimutatasGyujtoEgyszeruReport(m_owner.get(), foLista(str("G")), str("Gyűjtőszámos napi lista"), false);
    // The presenter keeps the earlier files, so the count grows with each print and the newest is
    // the last.
    ASSERT_EQ(presenter.files.size(), 2);
    EXPECT_EQ(sor(presenter.files.last(), str("Gyűjtőszám")), str("Gyűjtőszám Előadó neve Tárgy Alszám"));
    EXPECT_EQ(sor(presenter.files.last(), str("Anyakönyvi")), str("5 Nagy Béla Anyakönyvi kivonat 1 -"));
    EXPECT_EQ(sor(presenter.files.last(), str("Hatósági")), str("5 Kiss Anna Hatósági bizonyítvány 2 -"));
}

TEST_P(KimutatasRptTest, TheCollectiveBookAndTheSubjectList)
{
    const int g = ugy(QVariant(), 5, "Gyűjtő ügy", kiss);
    irat(g, 1, "Anyakönyvi kivonat", nagy);
    irat(g, 2, "Hatósági bizonyítvány", kiss);
    haromUgy();
    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    // The filter lines are passed in one order and printed in another: the range of collective
    // numbers comes first on the page, then the documents' range, then the date.
    PrintKimutatasGyujtosReport(m_owner.get(), foLista(str("G")), str("Gyűjtőszámos iktatókönyv"), false,
                                str("Iratkeltének ideje: 2026-01-01 után"), str("Alszámok: 1 - 2"),
                                str("Gyűjtőszámok: 5 - 5"));
    ASSERT_EQ(presenter.files.size(), 1);
    const QString text = presenter.text();
    sorrendben(text, {str("Gyűjtőszámos iktatókönyv"), str("Gyűjtőszámok: 5 - 5"), str("Alszámok: 1 - 2"),
                      str("Iratkeltének ideje: 2026-01-01 után"), str("Irattári jel"), str("Sorszám"),
                      str("Főtárgy"), str("Gyűjtő ügy"), str("Anyakönyvi kivonat"), str("Alszám ügyfél"),
                      str("Hatósági bizonyítvány")});
    EXPECT_EQ(sor(presenter.files.last(), str("Kelt")),
              str("Alszám Kelt Előadó Tárgy Beküldő Elintézve Határidő Ügyirat helye"));
    EXPECT_EQ(sor(presenter.files.last(), str("Anyakönyvi")), str("1 Nagy Béla Anyakönyvi kivonat"));
    // The cases with a main number are in the same snapshot, so their absence shows that the type
    // "G" keeps them out.
    EXPECT_FALSE(text.contains(str("Építési ügy")));

    PrintTargyListaReport(m_owner.get(), foLista(), str("Tárgylista"), false);
    ASSERT_EQ(presenter.files.size(), 2);
    EXPECT_EQ(sor(presenter.files.last(), str("Főszám")), str("Főszám Ügyfél neve Tárgy"));
    sorrendben(presenter.text(), {str("Építési ügy"), str("Hagyatéki ügy"), str("Adóigazolás")});
    // The case joins to three documents and so fills three rows of the dataset, but its subject
    // may be printed only once.
    EXPECT_EQ(presenter.text().count(str("Építési ügy")), 1);
    EXPECT_FALSE(presenter.text().contains(str("Kérelem")));
}

TEST_P(KimutatasRptTest, MissingSheetsAndPerOfficerTotals)
{
    haromUgy();
    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    // Both rows repeat the case's number and subject, and the report prints them again on each
    // line. The two subjects need different aliases, as they end up side by side in one result.
    Dataset *hianyzo = lekerdezes(
        str("SELECT F.IktFoszamID, A.IktAlszamID, F.IFFoszam, F.IFTargy AS FoszamTargy, A.IAAlszam, "
            "A.IATargy AS AlszamTargy FROM IktFoszam F JOIN IktAlszam A ON A.IktFoszamID = F.IktFoszamID "
            "WHERE F.IFFoszam = 12 ORDER BY A.IAAlszam"));
    PrintHianyzoAdatlapReport(m_owner.get(), hianyzo, str("Hiányzó adatlapok"), false);
    ASSERT_EQ(presenter.files.size(), 1);
    // The noted title has the word "listája" at its end, which the caption passed in lacks.
    EXPECT_EQ(presenter.titles.last(), str("Hiányzó adatlapok listája"));
    EXPECT_EQ(sor(presenter.files.last(), str("Főszám")), str("Főszám Tárgy Alszám Tárgy"));
    EXPECT_EQ(sor(presenter.files.last(), str("Bejelentés")), str("12 Hagyatéki ügy 1 Bejelentés"));
    EXPECT_EQ(sor(presenter.files.last(), str("Végzés")), str("12 Hagyatéki ügy 2 Végzés"));

    // The head of the counted cases follows the officer column.
    const struct {
        // Name of the column holding the officer. It is both the alias in the query and the
        // argument that tells the report where to read, and the report picks the head of the
        // second column by it.
        const char *oszlop;
        const char *fej;
    } esetek[] = {{"DolgozoNev", "Az összes Iktatott Főszám"}, {"AlszamDolgozoNev", "Az összes Iktatott Gyűjtő"}};
    for (const auto &e : esetek) {
        // A column alias cannot be a bound parameter, so it is put into the text. The second half
        // of the union needs no aliases, because the result takes its column names from the first.
        Dataset *osszeg = lekerdezes(str("SELECT 'Kiss Anna' AS %1, 2 AS foszamdarab, 5 AS alszamdarab UNION ALL "
                                         "SELECT 'Nagy Béla', 1, 2")
                                         .arg(str(e.oszlop)));
        PrintEloadonkentOsszegReport(m_owner.get(), osszeg, str(e.oszlop), false, str("Előadónként összesített"));
        const QString file = presenter.files.last();
        EXPECT_EQ(presenter.titles.last(), str("Előadónként összesített"));
        EXPECT_EQ(sor(file, str("Előadó")), str("Előadó neve %1 Az összes Iktatott Alszám").arg(str(e.fej)))
            << e.oszlop;
        EXPECT_EQ(sor(file, str("Kiss")), str("Kiss Anna 2 5"));
        EXPECT_EQ(sor(file, str("Nagy")), str("Nagy Béla 1 2"));
    }
}

// The year lists: the cases of the view for the year, grouped by item code; the other years'
// and the disposed cases stay out.
TEST_P(KimutatasRptTest, TheCasesDueInAYearPrintUnderTheirItems)
{
    // B-20 is inserted before A-10, so the order of the ids is the reverse of the order of the
    // codes. The listing has to print A-10 first, which shows that it does not follow the ids.
    exec(str("INSERT INTO IktIrattariJel (Kod, Ugykorszam, Megnevezes, ev) VALUES ('B-20', '20', 'Építésügy', 2026)"));
    const int b20 = value(str("SELECT MAX(ID) FROM IktIrattariJel")).toInt();
    exec(str("INSERT INTO IktIrattariJel (Kod, Ugykorszam, Megnevezes, ev) VALUES ('A-10', '10', 'Igazgatás', 2026)"));
    const int a10 = value(str("SELECT MAX(ID) FROM IktIrattariJel")).toInt();
    const struct {
        int foszam;
        const char *targy;
        int tetel;
        const char *kod;
        // Name of the date column to fill. It decides which of the two year lists the case can
        // appear in: the disposal list or the archive list.
        const char *datumOszlop;
        int ev;
        // 0 means that no state is set and is written as null; another value is stored as it is.
        int allapot;
    } ugyek[] = {
        {21, "Bontási engedély", b20, "B-20", "IFSelejtezesdatuma", 2031, 0},
        {22, "Testületi döntés", a10, "A-10", "IFSelejtezesdatuma", 2031, 0},
        {23, "Építési engedély", b20, "B-20", "IFSelejtezesdatuma", 2031, 0},
        {24, "Korábbi selejt", a10, "A-10", "IFSelejtezesdatuma", 2030, 0},
        {25, "Már selejtezett", a10, "A-10", "IFSelejtezesdatuma", 2031, 8},
        {26, "Levéltári anyag", b20, "B-20", "IFLevertardatuma", 2031, 0},
    };
    for (const auto &u : ugyek) {
        const int id = ugy(u.foszam, QVariant(), u.targy, kiss, "E-1", "U-2");
        // ugy() does not set these columns, so they are added afterwards. The column name goes
        // into the text because it cannot be bound, while the values remain parameters.
        exec(str("UPDATE IktFoszam SET IFIrattariJel = ?, IFIrattariJelKod = ?, %1 = ?, IktAllapotID = ? "
                 "WHERE IktFoszamID = ?")
                 .arg(str(u.datumOszlop)),
             {u.tetel, str(u.kod), QDate(u.ev, 6, 30), u.allapot == 0 ? QVariant(QMetaType::fromType<int>()) : u.allapot,
              id});
    }
    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    // Of the six cases 21, 22 and 23 remain. Case 24 is due in 2030, case 25 has the state 8, and
    // case 26 has only an archive date.
    PrintSelejtezendoReport(m_owner.get(), 2031, false);
    ASSERT_EQ(presenter.files.size(), 1);
    EXPECT_EQ(presenter.titles.last(), str("Selejtezendő iratok"));
    const QString text = presenter.text();
    EXPECT_TRUE(text.contains(str("Selejtezés éve:2031")));
    sorrendben(text, {str("Selejtezés éve:2031"), str("Irattári tételszám"), str("A-10"), str("Igazgatás"),
                      str("Ügyiratszám:"), str("Testületi döntés"), str("B-20"), str("Építésügy"),
                      str("Bontási engedély"), str("Építési engedély")});
    EXPECT_EQ(sor(presenter.files.last(), str("Ügyiratszám:")), str("Ügyiratszám: Tárgy Ügyfél neve: Előirat: Utóirat:"));
    // Drops the first word, the case number, and compares the rest of the line.
    EXPECT_EQ(sor(presenter.files.last(), str("Testületi")).section(u' ', 1), str("Testületi döntés E-1 U-2"));
    for (const char *kimarad : {"Korábbi selejt", "Már selejtezett", "Levéltári anyag"})
        EXPECT_FALSE(text.contains(str(kimarad))) << kimarad;

    // The same year with the other date column: only case 26 has it, so only its item B-20 is
    // printed. The direct print flag is on here and has to reach the presenter.
    PrintLeveltarozandoReport(m_owner.get(), 2031, true);
    ASSERT_EQ(presenter.files.size(), 2);
    EXPECT_EQ(presenter.prints.last(), true);
    EXPECT_EQ(presenter.titles.last(), str("Levéltározandó iratok"));
    sorrendben(presenter.text(), {str("Levéltározás éve:2031"), str("B-20"), str("Levéltári anyag")});
    EXPECT_FALSE(presenter.text().contains(str("Bontási engedély")));

    // A year without cases prints its empty notice.
    PrintSelejtezendoReport(m_owner.get(), 2040, false);
    // presenter.text() speaks of the newest file, here the third one, printed for 2040, a year in
    // which no case is due.
    EXPECT_TRUE(presenter.text().contains(str("Nincs tétel")));
}

// The filled "A" sheets: the nine heads from the year's row titles, a group per branch, the
// listing's statement with its bound code; a statement that fails is logged once and the report
// prints the unfiltered list from its own statement.
TEST_P(KimutatasRptTest, TheFilledDataSheetsFollowTheListingsStatementOrTheirOwn)
{
    exec(str("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, Ev) VALUES ('A', 'Igazgatás', 2026)"));
    const int cs = value(str("SELECT MAX(AgazatCsoportID) FROM IktAgazatCsoport")).toInt();
    exec(str("INSERT INTO IktAgazatok (AgazatCsoportID, AGbetu, AGSzam, AGAgazat, AGNev, ev) "
             "VALUES (?, 'A', 1, 'A1', 'Önkormányzati igazgatás', 2026)"),
         {cs});
    const int a1 = value(str("SELECT MAX(IktAgazatID) FROM IktAgazatok")).toInt();
    exec(str("INSERT INTO IktAgazatok (AgazatCsoportID, AGbetu, AGSzam, AGAgazat, AGNev, ev) "
             "VALUES (?, 'B', 2, 'B2', 'Építésügy', 2026)"),
         {cs});
    const int b2 = value(str("SELECT MAX(IktAgazatID) FROM IktAgazatok")).toInt();
    exec(str("INSERT INTO IktHatarozatHozoSzerv (Kod, MEGNEVEZES) VALUES ('K1', 'Képviselő-testület')"));
    const int k1 = value(str("SELECT MAX(ID) FROM IktHatarozatHozoSzerv")).toInt();
    exec(str("INSERT INTO IktHatarozatHozoSzerv (Kod, MEGNEVEZES) VALUES ('J2', 'Jegyző')"));
    const int j2 = value(str("SELECT MAX(ID) FROM IktHatarozatHozoSzerv")).toInt();
    // The row titles are stored under the field names the service itself lists, so the test
    // follows that list. The titles are numbered from 2, giving "Pont2" for the first field and
    // "Pont10" for the ninth, because point 1 is the head the report prints by itself.
    const QStringList mezok = Kimutatas::KimutatasRiportService::AdatlapFejMezok();
    for (qsizetype i = 0; i < mezok.size(); ++i)
        exec(str("INSERT INTO IKTAAdatlapsorok (fieldname, Megnevezes, IFEv) VALUES (?, ?, 2026)"),
             {mezok[i], str("Pont%1").arg(i + 2)});
    // Chosen so that order and filter can both be seen: the lowest number, 31, belongs to the
    // later branch B2, and only 32 has the deciding body J2.
    const struct {
        int foszam;
        int agazat;
        int hozo;
        int napok;
    } lapok[] = {{31, b2, k1, 5}, {32, a1, j2, 7}, {33, a1, k1, 9}};
    for (const auto &l : lapok) {
        const int f = ugy(l.foszam, QVariant(), "Ügy", kiss);
        // The branch is what the report groups by; ugy() leaves it unset.
        exec(str("UPDATE IktFoszam SET IFAgazatID = ? WHERE IktFoszamID = ?"), {l.agazat, f});
        const int a = irat(f, 1, "Döntés");
        exec(str("UPDATE IktAlszam SET IAHatHozoSzerv = ? WHERE IktAlszamID = ?"), {l.hozo, a});
        // One sheet of type "A" per document, with the number of days that closes its printed
        // line.
        exec(str("INSERT INTO IktAdatlap (IktAlszamID, ALTipus, ALHataridotullepes) VALUES (?, 'A', ?)"),
             {a, l.napok});
    }
    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    const Dialect &d = Dialect::of(conn());
    // The service's statement is extended with a further condition and an order, so it has to end
    // inside its WHERE clause. Binding Pont3 to the body K1 leaves the cases 31 and 33. The order
    // by branch is needed for the groups and brings 33 under A1 before 31 under B2.
    Kimutatas::KotottSql szukitett{
        Kimutatas::KimutatasRiportService::AdatlapListaSql(d)
            + str(" AND IktAlszam.IAHatHozoSzerv = :Pont3 ORDER BY iktagazatok.AGAgazat, IktFoszam.IFFoszam"),
        {{str("Pont3"), k1}}};
    Print2007AAdatlapReport(m_owner.get(), szukitett, str("Általános"), false, konyv, 2026);
    ASSERT_EQ(presenter.files.size(), 1);
    EXPECT_EQ(presenter.titles.last(), str("Kitöltött \"A\" adatlapok kódjai"));
    QString text = presenter.text();
    sorrendben(text, {str("\"A\" adatlapok éve:2026"), str("Iktatókönyv:Általános"), str("Ágazat betüjele"), str("A1"),
                      str("Önkormányzati igazgatás"), str("33"), str("B2"), str("Építésügy"), str("31")});
    EXPECT_EQ(sor(presenter.files.last(), str("1.Irattári")),
              str("Főszám Alszám 1.Irattári tételszám Pont2 Pont3 Pont4 Pont5 Pont6 Pont7 Pont8 Pont9 Pont10"));
    // Number, document, deciding body and days; the item code and the other points are empty for
    // this sheet and leave no words in the line.
    EXPECT_EQ(sor(presenter.files.last(), str("33")), str("33 1 K1 9"));
    EXPECT_FALSE(text.contains(str("J2")));

    // A statement naming a column that is not there: one error-log line in the user's data
    // folder, then every sheet.
    QTemporaryDir adatMappa;
    // Kept so that the guard below can restore it. An unset variable and an empty one look the
    // same here, and both end up unset.
    const QByteArray elozo = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", adatMappa.path().toUtf8());
    // Restores the variable also when one of the assertions below leaves the function early.
    const auto visszaallit = qScopeGuard([&] {
        if (elozo.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", elozo);
    });
    // Makes sure that the changed variable is really followed. Otherwise the test would go on to
    // read and count the lines of a log outside its own folder.
    ASSERT_TRUE(ErrorLogFileName().startsWith(adatMappa.path())) << ErrorLogFileName().toStdString();
    // The same extension with a column that does not exist, so the database rejects the statement
    // when it is opened.
    Kimutatas::KotottSql hibas{Kimutatas::KimutatasRiportService::AdatlapListaSql(d)
                                   + str(" AND IktAdatlap.ALNincsIlyen = :Pont3"),
                               {{str("Pont3"), k1}}};
    // Must neither throw nor stay without output: the report falls back on its own statement and
    // prints a second file.
    Print2007AAdatlapReport(m_owner.get(), hibas, str("Általános"), false, konyv, 2026);
    ASSERT_EQ(presenter.files.size(), 2);
    text = presenter.text();
    // Case 32 is back between the branch A1 and case 33, and its body J2 with it, which shows that
    // the filter was dropped and that the order still holds.
    sorrendben(text, {str("A1"), str("32"), str("33"), str("B2"), str("31")});
    EXPECT_TRUE(text.contains(str("J2")));
    QFile log(ErrorLogFileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList sorok = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Exactly one line: the failure is logged once, and the statement, whatever line breaks it may
    // have, is written without breaking the entry.
    ASSERT_EQ(sorok.size(), 1) << sorok.join(u'|').toStdString();
    EXPECT_TRUE(sorok[0].startsWith(str("Dátum: "))) << sorok[0].toStdString();
    EXPECT_TRUE(sorok[0].contains(str(", Hiba: '"))) << sorok[0].toStdString();
    EXPECT_TRUE(sorok[0].contains(str(" SQl:SELECT IktFoszam.IFAgazatID"))) << sorok[0].toStdString();
    // The log holds the statement with the parameter's name and not the bound value.
    EXPECT_TRUE(sorok[0].contains(str("ALNincsIlyen = :Pont3"))) << sorok[0].toStdString();
}

KALVORA_DB_TEST_SUITE(KimutatasRptTest);
