// The collectives' window: with the book selector hidden a new collective goes to the first
// book by name and the list shows every book's collectives; a full book keeps the insert open
// with the Part's error; the A3 case officer sheet as PDF with and without the legends.

#include "tests/programs/tavrin/irattar/IrattarTestSupport.h"

#include "programs/tavrin/iktatas/GyujtoEloadoiIvA3.h"
#include "programs/tavrin/iktatas/GyujtoFoszam.h"
#include "tests/common/administration/AdminTestSupport.h"
#include "tests/support/TestPdf.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace irattartest;

class GyujtoFoszamAblakTest : public IrattarTest {
protected:
    void SetUp() override
    {
        IrattarTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Titkárság')"));
        szerv = lastID("SzervID", "IktSzervEgyseg");
        exec(str("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama) VALUES ('Harminc nap', 30)"));
        elint = lastID("ID", "IktElintezesiIdo");
        bKonyv = konyv("B könyv");
        aKonyv = konyv("A könyv");
    }

    qint64 konyv(const char *nev)
    {
        exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID, IKGyujtoFelsoHatar) VALUES (?, 2026, ?, 500)"),
             {str(nev), szerv});
        const qint64 id = lastID("IktatoKonyvID", "IktIktatoKonyv");
        exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SzervEgysegID) VALUES ('S', ?, 501, ?)"),
             {id, szerv});
        return id;
    }

    qint64 gyujto(qint64 konyvID, int szam, const char *targy = "Tárgy")
    {
        exec(str("INSERT INTO IktFoszam (IFEv, IFFoGyujto, IFIktatoKonyvID, IFSzervEgysegID, IFTargy, "
                 "IFGyujtoElintIdo, IktAllapotID) VALUES (2026, ?, ?, ?, ?, ?, 2)"),
             {szam, konyvID, szerv, str(targy), elint});
        return lastID("IktFoszamID", "IktFoszam");
    }

    FormPtr<TfrmGyujtoFoszam> ablak() { return openForm(ShowGyujtoFoszamFrm(nullptr, m_admin, false)); }

    // A new collective typed in and saved.
    void ujMentes(TfrmGyujtoFoszam &w)
    {
        trigger(&w, w.aInsertDS);
        w.quMaster->fieldByName(str("IFTargy"))->setAsString(str("Segélykérelmek"));
        w.quMaster->fieldByName(str("IFGyujtoElintIdo"))->setValue(elint);
        trigger(&w, w.aPostDS);
    }

    qint64 szerv = 0, elint = 0, aKonyv = 0, bKonyv = 0;
};

TEST_P(GyujtoFoszamAblakTest, WithoutTheSelectorANewOneGoesToTheFirstBookByNameAndTheListShowsEveryBook)
{
    gyujto(bKonyv, 1);
    gyujto(aKonyv, 1);
    auto w = ablak();
    ScriptedMessageBoxes boxes;
    EXPECT_EQ(w->windowTitle(), str("Gyűjtőszámok karbantartása"));
    EXPECT_EQ(w->Ev(), 2026);
    EXPECT_TRUE(w->Nyitott());
    EXPECT_FALSE(w->dblcbIktatoKonyvValaszt->isVisibleTo(w.get()));
    EXPECT_EQ(w->dblcbIktatoKonyvValaszt->itemText(0), str("A könyv"));
    EXPECT_EQ(w->quMaster->recordCount(), 2);
    EXPECT_EQ(value(str("SELECT EventStr FROM AdmLog ORDER BY LogID DESC")).toString(),
              str("A(z) Gyűjtőszámok karbantartása nevű ablakon  2 db gyöjtő számot talált."));

    ujMentes(*w);
    EXPECT_TRUE(shownTexts(boxes).isEmpty()) << shownTexts(boxes).join(u'\n').toStdString();
    EXPECT_FALSE(w->quMaster->isEditing());
    EXPECT_EQ(value(str("SELECT IFIktatoKonyvID FROM IktFoszam WHERE IFTargy = 'Segélykérelmek'")).toLongLong(), aKonyv);
    EXPECT_EQ(value(str("SELECT IFFoGyujto FROM IktFoszam WHERE IFTargy = 'Segélykérelmek'")).toInt(), 2);
    EXPECT_EQ(value(str("SELECT IktAllapotID FROM IktFoszam WHERE IFTargy = 'Segélykérelmek'")).toInt(), 2);
}

TEST_P(GyujtoFoszamAblakTest, AFullBookShowsTheErrorAndKeepsTheInsertOpen)
{
    gyujto(aKonyv, 500);
    exec(str("UPDATE IktIktatoKonyv SET Aktiv = 0 WHERE IktatoKonyvID = ?"), {bKonyv});
    auto w = ablak();
    ScriptedMessageBoxes boxes;
    ujMentes(*w);
    EXPECT_EQ(shownTexts(boxes), QStringList{str("Hiba! Nincs több szabad gyűjtő a kiválasztott iktatókönyvhöz!")});
    EXPECT_TRUE(w->quMaster->isEditing());
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktFoszam")).toInt(), 1);
    trigger(w.get(), w->aCancelDS);
}

TEST_P(GyujtoFoszamAblakTest, TheA3SheetCarriesTheDataTheRuledRowsAndWithTheFlagTheLegends)
{
    const qint64 id = gyujto(aKonyv, 7, "Anyakönyvi kivonatok");
    const char *tablak[] = {"IktEljarasJellege", "IktHatarozatHozoSzerv", "IktHatarozatTartalma", "IktUgyintHatarido",
                            "IktSajatHataskor",  "IktElsofokHatFV",       "IktElsoFokHat"};
    int n = 0;
    for (const char *t : tablak) {
        ++n;
        exec(str("INSERT INTO %1 (Kod, Megnevezes, Aktiv) VALUES (?, ?, 1), ('X', ?, 0)").arg(str(t)),
             {QString::number(n), str("Jelmagyarazat%1").arg(n), str("Inaktiv%1").arg(n)});
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const bool jelmagyarazat : {true, false}) {
        SCOPED_TRACE(jelmagyarazat);
        FormPtr<TfrmQRGyEloadoiIvA3> r(CreateForm<TfrmQRGyEloadoiIvA3>(nullptr, id, jelmagyarazat));
        EXPECT_EQ(r->QuickRep1->orientation(), QPageLayout::Landscape);
        EXPECT_EQ(r->QuickRep1->margins(), QMarginsF(10, 10, 10, 12));
        const QString file = dir.filePath(str("iv%1.pdf").arg(int(jelmagyarazat)));
        ASSERT_TRUE(r->QuickRep1->exportPdf(file));
        const QString text = testpdf::pdfText(file);
        for (const char *s : {"Irattári jel:", "Ügyiratszám:", "7/2026", "Alszámok - Elintézés", "Érkezett:",
                              "felülv.", "eredm.:", "Anyakönyvi kivonatok", "2, Az ügy fajtája",
                              "10, Az elsőfokú határozatot"})
            EXPECT_TRUE(text.contains(str(s))) << s;
        for (int sor = 1; sor <= 8; ++sor)
            EXPECT_TRUE(text.contains(QRegularExpression(str("\\b%1\\s+___").arg(sor)))) << sor;
        for (int i = 1; i <= 7; ++i)
            EXPECT_EQ(text.contains(str("%1. Jelmagyarazat%1").arg(i)), jelmagyarazat) << i;
        EXPECT_FALSE(text.contains(str("Inaktiv")));
    }
}

KALVORA_DB_TEST_SUITE(GyujtoFoszamAblakTest);
