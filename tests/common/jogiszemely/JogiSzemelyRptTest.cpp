// The legal person reports: the data sheet's rows and layout, the shading, and the list of the
// register window's rows.

#include "JogiSzemelyTestSupport.h"

#include "common/ui/legalpersons/JogiSzemelyRpt.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestText.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace jogitest;
using testpdf::PdfPresenter;

class JogiSzemelyRptTest : public JogiSzemelyTest {
protected:
    // Creates the code itself and then the row linking it to the legal person; the primary flag
    // belongs to the link, not to the code.
    int addFEOR(int jsz, const QString &szam, const QString &nev, bool elsodleges)
    {
        const int id = insert(str("AnFEORSzam"), {str("FEORSzam"), str("Megnevezes")}, {szam, nev}, str("AnFEORID"));
        exec(str("INSERT INTO JSZFEORSzam (JogiSzemelyID, AnFEORID, Elsodleges) VALUES (?, ?, ?)"),
             {jsz, id, elsodleges ? 1 : 0});
        return id;
    }
    // The same two steps as addFEOR, on the TEAOR tables.
    int addTEAOR(int jsz, const QString &szam, const QString &nev, bool elsodleges)
    {
        const int id = insert(str("AnTEAORSzam"), {str("TEAORSzam"), str("Megnevezes")}, {szam, nev}, str("AnTEAORID"));
        exec(str("INSERT INTO JSZTEAORSzam (JogiSzemelyID, AnTEAORID, Elsodleges) VALUES (?, ?, ?)"),
             {jsz, id, elsodleges ? 1 : 0});
        return id;
    }
    // "TYPE:name" of the data sheet's rows.
    QStringList sorok(int jsz)
    {
        // The data sheet's three groups come as one row set. TYPE tells which group a row belongs
        // to and so which name column to read: 1 for sites, 2 for FEOR, anything else for TEAOR.
        const RowSet r = JogiSzemelyRpt::elemSorok(conn(), jsz);
        QStringList out;
        for (qsizetype i = 0; i < r.size(); ++i) {
            const int type = r.value(i, str("TYPE")).toInt();
            const char *col = type == 1 ? "TelephelyNev" : type == 2 ? "FEORSzam" : "TEAORSzam";
            out << QStringLiteral("%1:%2").arg(type).arg(r.value(i, QString::fromLatin1(col)).toString());
        }
        return out;
    }
};

TEST_P(JogiSzemelyRptTest, DataSheetRowsComeByTypeWithThePrimaryFirst)
{
    const int jsz = addJogiSzemely(str("Példa Kft."));
    const int t1 = addTelephely(jsz, {QVariant(), str("1."), false});
    // The primary site is added second, as is the primary FEOR code below, so the expected order
    // can't come from insertion order.
    const int t2 = addTelephely(jsz, {QVariant(), str("2."), true});
    exec(str("UPDATE JSzTelephely SET TelephelyNev = ? WHERE TelephelyID = ?"), {str("Üzem"), t1});
    exec(str("UPDATE JSzTelephely SET TelephelyNev = ? WHERE TelephelyID = ?"), {str("Székhely"), t2});
    addFEOR(jsz, str("1111"), str("Első"), false);
    addFEOR(jsz, str("2222"), str("Második"), true);
    addTEAOR(jsz, str("01.11"), str("Gabona"), true);
    // Ordered by type first and by the primary flag within a type: "Székhely" precedes "Üzem", and
    // 2222 precedes 1111 although it is the higher number.
    EXPECT_EQ(sorok(jsz),
              (QStringList{str("1:Székhely"), str("1:Üzem"), str("2:2222"), str("2:1111"), str("3:01.11")}));

    // Without a company form the identity and the sites still print.
    const int forma = addJogiSzemely(str("Forma Nélküli"));
    // With no company form to join to, the query still has to return the person; an inner join
    // would lose the row.
    exec(str("UPDATE JogiSzemely SET TarsasagiFormaID = NULL WHERE JogiSzemelyID = ?"), {forma});
    addTelephely(forma, {QVariant(m_utca), str("3."), true});
    const RowSet r = JogiSzemelyRpt::elemSorok(conn(), forma);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.value(0, str("nev")).toString(), str("Forma Nélküli"));
    EXPECT_TRUE(r.value(0, str("rovidnev")).isNull());
    // The address is put together from postal code, town, street and house number.
    EXPECT_EQ(r.value(0, str("telephelycim")).toString(), str("1234 Nagyváros Fő utca 3."));

    // A seat without a house number has an empty address; no site at all: the identity row.
    const int ures = addJogiSzemely(str("Üres Bt."));
    addTelephely(ures, {QVariant(), QString(), true});
    // Sets the house number to NULL explicitly, so the result doesn't hang on how the helper
    // stores a null string.
    exec(str("UPDATE JSzTelephely SET Hazszam = NULL WHERE JogiSzemelyID = ?"), {ures});
    EXPECT_TRUE(JogiSzemelyRpt::elemSorok(conn(), ures).value(0, str("telephelycim")).isNull());
    const int nincs = addJogiSzemely(str("Telephely Nélküli"));
    // A person without sites still yields one row of type 1, with the site name empty, so the
    // sheet has something to print the identity from.
    EXPECT_EQ(sorok(nincs), QStringList{str("1:")});
}

TEST_P(JogiSzemelyRptTest, DataSheetPrintsTheGroupsAndShading)
{
    QTemporaryDir dir;
    // Needs to exist before the first preview, and is declared after dir so that it is gone before
    // the temporary folder is deleted.
    PdfPresenter presenter(dir.path());
    const int jsz = addJogiSzemely(str("Példa Kft."));
    // Both numbers are filled in, so what the sheet prints depends on the company form alone.
    exec(str("UPDATE JogiSzemely SET cegjegyzekszam = '01-09-123', vallalkozoiigszam = 'V-77' WHERE JogiSzemelyID = ?"),
         {jsz});
    addTelephely(jsz, {QVariant(), str("1."), true});
    ASSERT_TRUE(PreviewJogiSzemelyElemRpt(nullptr, jsz));
    EXPECT_EQ(presenter.titles, QStringList{str("Jogi személy törzslapja")});
    QString text = presenter.text();
    EXPECT_TRUE(text.contains(str("Telephely(ek)"))) << text.toStdString();
    // A group without rows prints no heading either.
    EXPECT_FALSE(text.contains(str("FEOR szám(ok)")));
    EXPECT_FALSE(text.contains(str("TEAOR szám(ok)")));
    // The gap between label and value depends on the layout, so the pattern accepts any run of
    // white space.
    EXPECT_TRUE(QRegularExpression(str("Cégjegyzékszám:\\s+01-09-123")).match(text).hasMatch());
    EXPECT_TRUE(text.contains(str("(Elsődleges)")));

    // Company form 5: the sole trader's number.
    const int egyeni = insert(str("TarsasagiForma"), {str("TarsasagiFormaID"), str("Nev"), str("Aktiv")},
                              {5, str("Egyéni vállalkozó"), 1}, str("TarsasagiFormaID"));
    // The same person is switched to form 5. The registration number stays in the table, so its
    // absence from the next sheet is the report's choice.
    exec(str("UPDATE JogiSzemely SET TarsasagiFormaID = ? WHERE JogiSzemelyID = ?"), {egyeni, jsz});
    // One FEOR and one TEAOR code next to the one site also give the three detail rows that the
    // shading check counts on.
    addFEOR(jsz, str("1111"), str("Első"), true);
    addTEAOR(jsz, str("01.11"), str("Gabona"), false);
    ASSERT_TRUE(PreviewJogiSzemelyElemRpt(nullptr, jsz));
    text = presenter.text();
    EXPECT_TRUE(QRegularExpression(str("Vállalkozói ig. szám:\\s+V-77")).match(text).hasMatch()) << text.toStdString();
    EXPECT_FALSE(text.contains(str("01-09-123")));
    EXPECT_TRUE(text.contains(str("FEOR szám(ok)")));
    EXPECT_TRUE(text.contains(str("TEAOR szám(ok)")));

    // Shading: off (0) every band white; on, the odd code rows grey.
    FormPtr<TfrmqrJogiSzemelyElem> sheet(CreateForm<TfrmqrJogiSzemelyElem>(nullptr, jsz));
    for (const auto &[level, grey] : {std::pair{0, false}, std::pair{200, true}}) {
        SCOPED_TRACE(level);
        sheet->SorSzin = level;
        QList<QColor> seen;
        ReportBand *detail = sheet->qrBase->DetailBand1;
        // The report's own handler sets the band colour, so it is kept, called first inside the
        // wrapper, and only then is the colour read.
        auto previous = detail->beforePrint;
        detail->beforePrint = [&, previous](ReportBand &b, const ReportContext &c, bool &print) {
            previous(b, c, print);
            seen << b.color;
        };
        presentReport(*sheet->qrBase, false, nullptr);
        // The wrapper refers to seen, which ends with this pass of the loop, so it must not stay
        // on the band.
        detail->beforePrint = previous;
        // One site, one FEOR and one TEAOR row; the indexes below rely on that.
        ASSERT_EQ(seen.size(), 3);
        if (!grey) {
            for (const QColor &colour : seen) {
                EXPECT_EQ(colour, QColor(Qt::white));
            }
        } else {
            EXPECT_EQ(seen.at(1), QColor(Qt::white)) << "row 2, a code";
            // The level is used for all three colour parts: 200 gives QColor(200, 200, 200). Each
            // code row is the first of its group, yet one is white and the other grey, so the
            // count runs on across groups.
            EXPECT_EQ(seen.at(2), QColor(200, 200, 200)) << "row 3, a code";
        }
    }
}

TEST_P(JogiSzemelyRptTest, ListPrintsTheWindowsRows)
{
    QTemporaryDir dir;
    PdfPresenter presenter(dir.path());
    addJogiSzemely(str("Aktív Kft."));
    addJogiSzemely(str("Inaktív Bt."), false);
    // A list filtered to the inactive ones.
    Dataset ds;
    ds.setConnectionName(TDataModule1::adbOmniraName);
    // Only two of the printed columns are selected, yet all five labels are expected below, so the
    // list must cope with a dataset that lacks some of its fields.
    ds.setSql(str("SELECT Nev, Adoszam AS adoszam FROM JogiSzemely WHERE Aktiv = 0"));
    ds.open();
    // The report prints the rows of the dataset it is given and runs no query of its own choice,
    // so the caller's filter holds.
    ASSERT_TRUE(PreviewJogiSzemelyListaRpt(nullptr, &ds));
    EXPECT_EQ(presenter.titles, QStringList{str("Jogi személyek listája")});
    const QString text = presenter.text();
    EXPECT_TRUE(text.contains(str("Inaktív Bt."))) << text.toStdString();
    EXPECT_FALSE(text.contains(str("Aktív Kft.")));
    for (const char *label : {"Név:", "Társasági forma:", "Adószám:", "Cégjegyzékszám:", "KSH bes. szám:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(label))) << label;

    // The window's list print hands its own list over.
    auto w = open();
    w->actListaNyomtat->trigger();
    // One file from the direct preview above and one from the window's action.
    EXPECT_EQ(presenter.files.size(), 2);
    EXPECT_TRUE(presenter.text().contains(str("Aktív Kft.")));
    w->actElemNyomtat->trigger();
    EXPECT_EQ(presenter.titles.last(), str("Jogi személy törzslapja"));
}

KALVORA_DB_TEST_SUITE(JogiSzemelyRptTest);
