// The case officer sheets from "Előadói ív" of the registration window, read back from their
// PDF: the A4 sheet of the chosen case (its head, the archive item's boxes, every document once
// whether or not it has a data sheet or the case a party, six empty boxes for an unresolved
// document, points 7 and 10 from the data sheet's own tables, the numbered lines after the
// documents) and the A3 sheet with and without the legends of the year's data-sheet points.

#include "tests/programs/tavrin/FoszamosAblakTestSupport.h"

#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/archive/KolcsonzesNyomtatvanyok.h"
#include "registry/ui/datasheet/EloadoiIv.h"
#include "registry/ui/letters/SzovegSzerkIktDM.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestPdf.h"

#include <QSet>
#include <QTemporaryDir>

using namespace foszamostest;

class EloadoiIvTest : public FoszamosAblakTest {
protected:
    void SetUp() override
    {
        FoszamosAblakTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_dir.isValid());
        RegisterSzovegSzerkIkt();
        RegisterEloadoiIv();
        exec(str("INSERT INTO Dolgozo (DolgozoNev, Aktiv, TipusID) VALUES ('Előadó Béla', 1, 1)"));
        eloado = one(str("SELECT MAX(DolgozoID) FROM Dolgozo")).toLongLong();
        exec(str("INSERT INTO IktEljarastInditotta (Megnevezes) VALUES ('Kérelemre')"));
        exec(str("INSERT INTO IktIrattariJel (Kod, Megnevezes, ev) VALUES ('A12B', 'Négy', 2026)"));
        // Case 12 (archive item A12B): three documents, the third unresolved; no party.
        ugy12 = ugy(12, 2);
        exec(str("UPDATE IktFoszam SET IFEloado = ?, IFTargy = 'Építési engedély', IFEloirat = '11/2026', "
                 "IFEljarastInditotta = (SELECT MAX(ID) FROM IktEljarastInditotta) WHERE IktFoszamID = ?"),
             {eloado, ugy12});
        for (int n = 1; n <= 3; ++n) {
            const qint64 i = irat(ugy12, n, n < 3);
            exec(str("UPDATE IktAlszam SET IABeerkezesideje = ? WHERE IktAlszamID = ?"), {QDate(2026, 3, n), i});
            if (n == 1)
                elso = i;
        }
        // Case 13: one document, a legal person as party.
        exec(str("INSERT INTO JogiSzemely (Nev) VALUES ('Minta Kft.')"));
        const qint64 jogi = one(str("SELECT MAX(JogiSzemelyID) FROM JogiSzemely")).toLongLong();
        ugy13 = ugy(13, 2);
        exec(str("UPDATE IktFoszam SET IFEloado = ?, IFTargy = 'Másik ügy', IFJogiSzemelyID = ?, kozosID = ?, "
                 "IFIrattariJel = (SELECT ID FROM IktIrattariJel WHERE Kod = 'T1') WHERE IktFoszamID = ?"),
             {eloado, jogi, -jogi, ugy13});
        irat(ugy13, 1, true);
    }
    void TearDown() override
    {
        RegisterEloadoiIv(false);
        RegisterSzovegSzerkIkt(false);
        FoszamosAblakTest::TearDown();
    }

    void beallitas(bool a3, bool jelmagyarazat)
    {
        SettingsKey p = SettingsKey::program(programRegistryKeyName());
        p.writeBool(str("Settings"), str("EloadoiIvA3nyomtatas"), a3);
        p.writeBool(str("Settings"), str("A3nyomtatasMagyarazattal"), jelmagyarazat);
        p.sync();
    }
    // "Előadói ív" of the case chosen in the registration window; the PDF's text.
    QString iv(qint64 ugyID)
    {
        // A window of the program at a time: the one before is closed first.
        m_form = nullptr;
        m_main.reset();
        if (!nyit())
            return {};
        EXPECT_TRUE(chooseRowByKeys(m_form->dbgMaster, m_form->quMaster, str("IktFoszamID"), ugyID));
        m_form->Kapuzas();
        EXPECT_TRUE(m_form->Muveletek().ActEloadoiIv->isVisible());
        testpdf::PdfPresenter pdf(m_dir.path());
        EXPECT_TRUE(futtat(m_form->Muveletek().ActEloadoiIv).isEmpty());
        EXPECT_EQ(pdf.files.size(), 1);
        if (pdf.files.isEmpty())
            return {};
        m_cim = pdf.titles.value(0);
        m_szavak.clear();
        for (const testpdf::PdfWord &w : testpdf::pdfWords(pdf.files.last()))
            m_szavak << w.text;
        m_dobozok.clear();
        bool utana = false;
        const QList<testpdf::PdfWord> words = testpdf::pdfWords(pdf.files.last());
        for (const testpdf::PdfWord &w : testpdf::pdfLineOf(words, str("jel:"))) {
            if (utana && w.text.size() != 1)
                break;
            if (utana)
                m_dobozok += w.text;
            utana = utana || w.text == str("jel:");
        }
        m_kisDobozVonalak = 0;
        for (const testpdf::PdfLine &l : testpdf::pdfLines(pdf.files.last()))
            m_kisDobozVonalak += l.horizontal() && l.length() > 11 && l.length() < 13 ? 1 : 0;
        return testpdf::singleBlanks(pdf.text());
    }
    // Sheet rows only for a table's ids that a code table of the other kind also has.
    void kodTablaSorok(const char *tabla, const char *kod, qint64 id)
    {
        for (int n = 0; one(str("SELECT COUNT(*) FROM %1 WHERE ID = ?").arg(str(tabla)), {id}).toInt() == 0; ++n)
            exec(str("INSERT INTO %1 (Kod, MEGNEVEZES, Aktiv) VALUES (?, ?, 1)").arg(str(tabla)),
                 {str(kod), str("Másik %1").arg(n)});
    }

    QTemporaryDir m_dir;
    qint64 eloado = 0, ugy12 = 0, ugy13 = 0, elso = 0;
    QString m_cim, m_dobozok;
    QSet<QString> m_szavak;
    int m_kisDobozVonalak = 0;
};

TEST_P(EloadoiIvTest, TheA4SheetPrintsEveryDocumentOnceAndTheNumberedLinesAfterThem)
{
    exec(str("INSERT INTO IktJogEljartipus (Kod, MEGNEVEZES, Aktiv) VALUES ('JT2', 'Fellebbezés', 1)"));
    exec(str("INSERT INTO IktJogEljarDontTartam (Kod, MEGNEVEZES, Aktiv) VALUES ('DT9', 'Helybenhagyás', 1)"));
    const qint64 jt = one(str("SELECT MAX(ID) FROM IktJogEljartipus")).toLongLong();
    const qint64 dt = one(str("SELECT MAX(ID) FROM IktJogEljarDontTartam")).toLongLong();
    // The tables the sheet once read points 7 and 10 from hold other codes under the same ids.
    kodTablaSorok("IktSajatHataskor", "SH7", jt);
    kodTablaSorok("IktElsofokHatFV", "FV10", dt);
    exec(str("INSERT INTO IktAdatlap (IktAlszamID, ALTipus, ALSajatHataskorA, AL1FokHatfelulvizsgA) "
             "VALUES (?, 'A', ?, ?)"),
         {elso, jt, dt});

    const QString t = iv(ugy12);
    EXPECT_EQ(m_cim, str("Előadó Béla Ügyintéző Előadói íve"));
    for (const char *v : {"Előadói ív", "Ügyintéző: Előadó Béla", "Eljárást indította: Kérelemre",
                          "Tárgy: Építési engedély", "előirat: 11/2026", "Érkezett:", "Intézkedés dátuma:",
                          "Alszámok - Elintézés", "ügy fajtája:", "sajat hat. kör.:", "hat felülv.:", "JT2", "DT9"})
        EXPECT_TRUE(t.contains(str(v))) << v << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(str("SH7")));
    EXPECT_FALSE(t.contains(str("FV10")));
    EXPECT_FALSE(t.contains(str("Másik ügy")));
    // A four-character code fills boxes 1-4.
    EXPECT_EQ(m_dobozok, str("A12B"));
    // Every document once: its arrival; the two resolved with their date.
    for (const char *d : {"2026.03.01", "2026.03.02", "2026.03.03"})
        EXPECT_TRUE(m_szavak.contains(str(d))) << d;
    EXPECT_EQ(t.count(str("2026.03.05")), 2);
    // The head's six boxes and the unresolved document's six, two horizontal sides each.
    EXPECT_EQ(m_kisDobozVonalak, 24);
    for (int n = 4; n <= 16; ++n)
        EXPECT_TRUE(m_szavak.contains(str("%1.").arg(n))) << n;
    EXPECT_FALSE(m_szavak.contains(str("3.")));
    EXPECT_FALSE(m_szavak.contains(str("17.")));

    // The other case: its party, its one document resolved, lines 2-14.
    const QString masik = iv(ugy13);
    EXPECT_TRUE(masik.contains(str("Tárgy: Másik ügy"))) << masik.toStdString();
    EXPECT_TRUE(masik.contains(str("Ügyfél: Minta Kft."))) << masik.toStdString();
    EXPECT_EQ(m_dobozok, str("T1"));
    EXPECT_EQ(m_kisDobozVonalak, 12);
    EXPECT_TRUE(m_szavak.contains(str("2.")));
    EXPECT_TRUE(m_szavak.contains(str("14.")));
    EXPECT_FALSE(m_szavak.contains(str("15.")));
}

TEST_P(EloadoiIvTest, TheA3SheetWithLegendsTitlesItsPointsByTheCasesYear)
{
    for (int n = 1; n <= 12; ++n) {
        exec(str("INSERT INTO IktEljarasJellege (Kod, MEGNEVEZES, Aktiv) VALUES (?, ?, 1)"),
             {str("E%1").arg(n, 2, 10, QLatin1Char('0')), str("Eljárás %1").arg(n)});
        exec(str("INSERT INTO IktJogEljarDonttipus (Kod, MEGNEVEZES, Aktiv) VALUES (?, ?, 1)"),
             {str("D%1").arg(n, 2, 10, QLatin1Char('0')), str("Döntéstípus %1").arg(n)});
        exec(str("INSERT INTO IktUgyintHatarido (Kod, MEGNEVEZES, Aktiv) VALUES (?, ?, 1)"),
             {str("U%1").arg(n, 2, 10, QLatin1Char('0')), str("Időtartam %1").arg(n)});
    }
    const QStringList mezok = {str("EljarasJellege"),     str("ALSajatHataskorA"), str("ALUgyintIdotartamA"),
                               str("ALUjraDontA"),        str("IAHatHozoSzerv"),   str("IAHatTartalma"),
                               str("ALMeltDontA"),        str("AL1FokHatfelulvizsgA"), str("ALDontessora")};
    for (int ev : {2025, 2026})
        for (const QString &m : mezok)
            exec(str("INSERT INTO IKTAAdatlapsorok (fieldname, Megnevezes, IFEv) VALUES (?, ?, ?)"),
                 {m, str("Sor%1 %2").arg(m).arg(ev), ev});

    beallitas(true, true);
    const QString t = iv(ugy12);
    EXPECT_EQ(m_cim, str("Előadó Béla Ügyintéző A3-as Előadói íve"));
    for (const QString &m : mezok) {
        EXPECT_TRUE(m_szavak.contains(str("Sor%1").arg(m))) << m.toStdString();
        EXPECT_FALSE(t.contains(str("Sor%1 2025").arg(m))) << m.toStdString();
    }
    for (int n = 1; n <= 12; ++n) {
        const QString sz = str("%1.").arg(n, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(m_szavak.contains(str("E") + sz), n <= 10) << n;
        EXPECT_EQ(m_szavak.contains(str("D") + sz), n <= 10) << n;
        EXPECT_TRUE(m_szavak.contains(str("U") + sz)) << n;
    }
    // The heads of the points read the titles; the one without a point keeps its text.
    EXPECT_FALSE(t.contains(str("2 ügy fajtája:")));
    EXPECT_TRUE(t.contains(str("6. Az érdemi döntéssel"))) << t.toStdString();

    beallitas(true, false);
    const QString ures = iv(ugy12);
    EXPECT_EQ(m_cim, str("Előadó Béla Ügyintéző A3-as Előadói íve"));
    for (const QString &m : mezok)
        EXPECT_FALSE(m_szavak.contains(str("Sor%1").arg(m))) << m.toStdString();
    EXPECT_FALSE(m_szavak.contains(str("E01.")));
    EXPECT_TRUE(ures.contains(str("2 ügy fajtája:"))) << ures.toStdString();
    EXPECT_TRUE(ures.contains(str("11. A döntés"))) << ures.toStdString();
    EXPECT_TRUE(m_szavak.contains(str("16.")));
}

// The start registers both sheets where the registration window looks them up; without them
// "Előadói ív" stays hidden.
TEST_P(EloadoiIvTest, WithoutTheSheetsTheActionIsHidden)
{
    RegisterEloadoiIv(false);
    ASSERT_TRUE(nyit());
    ASSERT_TRUE(all(ugy12));
    m_form->Kapuzas();
    EXPECT_FALSE(m_form->Muveletek().ActEloadoiIv->isVisible());
    EXPECT_FALSE(bool(iktNyomtatvanyok().PreviewEloadoiIv));
}

KALVORA_DB_TEST_SUITE(EloadoiIvTest);
