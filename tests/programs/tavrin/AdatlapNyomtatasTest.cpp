// The printed data sheets read back from their PDF: the "A" sheet of a case's document by
// "Nyomtat" of the sheet opened from the registration window (the chosen codes, every point's
// list, the summary, point 19 left out), the composite "C" and "D" sheets from the collective
// window and the "B" sheet of a case (header, point 1's boxes, the entry form's captions of
// points 4 and 7), and the values of an "A" sheet without codes (every full list, an empty list
// for a table without active rows, the amounts grouped and followed by two blanks).

#include "tests/programs/tavrin/FoszamosAblakTestSupport.h"

#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/datasheet/AAdatlapRep.h"
#include "registry/ui/datasheet/IktAdatlap2007.h"
#include "registry/ui/registration/GyujtoszamosIktatas.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestPdf.h"

#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace foszamostest;

namespace {

// The characters in the boxes after a caption's last word, on its line, joined.
QString nyomtatottDobozok(const QList<testpdf::PdfWord> &words, const QString &utolsoSzo)
{
    const QList<testpdf::PdfWord> sor = testpdf::pdfLineOf(words, utolsoSzo);
    QString out;
    bool utana = false;
    for (const testpdf::PdfWord &w : sor) {
        if (utana)
            out += w.text;
        if (w.text == utolsoSzo)
            utana = true;
    }
    return out;
}

// The list a code point prints of the fixture's table with the prefix.
QString kodListaSzoveg(const char *elo)
{
    const QString e = QString::fromLatin1(elo);
    return e + QStringLiteral(" név 1 (") + e + QStringLiteral("1), ") + e + QStringLiteral(" név 2 (") + e
        + QStringLiteral("2)");
}

// Whether the caption ends its line (no value printed after it).
bool uresPontErtek(const QString &t, const QString &felirat)
{
    return t.contains(QRegularExpression(QRegularExpression::escape(felirat) + QStringLiteral(" ?\\n")));
}

} // namespace

class AdatlapNyomtatasTest : public FoszamosAblakTest {
protected:
    void SetUp() override
    {
        FoszamosAblakTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterIktAdatlap();
        ASSERT_TRUE(m_dir.isValid());
        exec(str("INSERT INTO Dolgozo (DolgozoNev, Aktiv, TipusID, UserID) VALUES ('Saját Dolgozó', 1, 1, ?)"),
             {m_admin});
        // The code tables: two active rows each, an inactive one beside them.
        const QList<std::pair<const char *, const char *>> tablak = {
            {"IktEljarasJellege", "EJ"},     {"IktHatarozatHozoSzerv", "HH"}, {"IktHatarozatTartalma", "HT"},
            {"IktUgyintHatarido", "UH"},     {"IktJogEljartipus", "JT"},      {"IktJogEljarDonttipus", "JD"},
            {"IktJogEljarDontMeghoz", "DM"}, {"IktJogEljarDontTartam", "DT"}, {"IKTDontessorsa", "DS"},
            {"IktElsoFokHat", "EF"},         {"IktMasodfokDontFel", "MF"}};
        for (const auto &[tabla, elo] : tablak)
            for (int i = 1; i <= 3; ++i)
                exec(str("INSERT INTO %1 (Kod, MEGNEVEZES, Aktiv) VALUES (?, ?, ?)").arg(str(tabla)),
                     {str("%1%2").arg(str(elo)).arg(i), str("%1 név %2").arg(str(elo)).arg(i), i < 3 ? 1 : 0});
    }
    void TearDown() override
    {
        RegisterIktAdatlap(false);
        FoszamosAblakTest::TearDown();
    }

    qint64 kod(const char *tabla, const char *kodja)
    {
        return one(str("SELECT ID FROM %1 WHERE Kod = ?").arg(str(tabla)), {str(kodja)}).toLongLong();
    }
    // A case's archive item of the code.
    qint64 tetel(const char *kodja)
    {
        exec(str("INSERT INTO IktIrattariJel (Kod, Megnevezes, ev) VALUES (?, 'Tétel', 2026)"), {str(kodja)});
        return one(str("SELECT MAX(ID) FROM IktIrattariJel")).toLongLong();
    }
    // Clicks "Nyomtat" of the sheet the action opens, then closes it; the PDF's text.
    QString nyomtat(const std::function<void()> &megnyit)
    {
        testpdf::PdfPresenter pdf(m_dir.path());
        whenModalShown<TfrmIktAdatlap2007>([](TfrmIktAdatlap2007 &d) {
            EXPECT_TRUE(d.btnNyomtat->isVisible());
            EXPECT_TRUE(d.btnNyomtat->isEnabled());
            QTest::mouseClick(d.btnNyomtat, Qt::LeftButton);
            QTest::mouseClick(d.btnBezaras, Qt::LeftButton);
        });
        {
            ScriptedMessageBoxes boxes;
            megnyit();
            EXPECT_TRUE(boxes.shown().isEmpty());
        }
        m_cimek = pdf.titles;
        m_szavak = pdf.files.isEmpty() ? QList<testpdf::PdfWord>() : testpdf::pdfWords(pdf.files.last());
        EXPECT_EQ(pdf.files.size(), 1);
        return pdf.text();
    }
    // The registration window on the case and its document, the sheet opened by its button.
    QString esetLapja(qint64 ugyID, qint64 iratID, const char *gomb)
    {
        EXPECT_TRUE(nyit());
        EXPECT_TRUE(chooseRowByKeys(m_form->dbgMaster, m_form->quMaster, str("IktFoszamID"), ugyID));
        EXPECT_TRUE(chooseRowByKeys(m_form->dbgDetail, m_form->quDetail, str("IktAlszamID"), iratID));
        m_form->Kapuzas();
        QToolButton *b = m_form->findChild<QToolButton *>(QString::fromLatin1(gomb));
        lapjara(b);
        EXPECT_TRUE(b->isVisibleTo(m_form));
        return nyomtat([&] { QTest::mouseClick(b, Qt::LeftButton); });
    }

    QTemporaryDir m_dir;
    QStringList m_cimek;
    QList<testpdf::PdfWord> m_szavak;
};

TEST_P(AdatlapNyomtatasTest, TheASheetPrintsItsCodesEveryPointsListAndTheSummary)
{
    const qint64 u = ugy(12, 2);
    exec(str("UPDATE IktFoszam SET IFEljarasJellege = ? WHERE IktFoszamID = ?"), {kod("IktEljarasJellege", "EJ2"), u});
    const qint64 i = irat(u, 3, true);
    exec(str("INSERT INTO IktAdatlap (IktAlszamID, ALTipus, ALUgyintIdotartamA, ALDontessora, MunkaOrak, "
             "EljarasiKoltseg, HatEllenorzes, HatalybaLepes) VALUES (?, 'A', ?, ?, 12, 1234567, 2, '2026-04-01')"),
         {i, kod("IktUgyintHatarido", "UH1"), kod("IKTDontessorsa", "DS2")});

    const QString t = testpdf::singleBlanks(esetLapja(u, i, "btnAdatlap"));
    EXPECT_EQ(m_cimek, QStringList{str("\"A\" ADATLAP")});
    for (const char *v : {"\"A\" ADATLAP", "Az elsőfokú hatósági eljárás statisztikájához", "Iktatószám: 12 - 3 / 2026",
                          "1. Az irattári tételszám: T1", "2. Az ügy fajtája: EJ2", "5. Az ügyintézés időtartama: UH1",
                          "11. A döntés: DS2", "12. Az ügyre fordított munkaórák száma: 12",
                          "13. Az ügyre jutó eljárási költség (Ft): 1 234 567", "15. Hatósági ellenőrzések száma: 2",
                          "17. Hatályba lépés időpontja: 2026.04.01", "18. A hatóság által visszafizetett összeg (Ft):",
                          "Kiállította: ....", "Dátum: ...."})
        EXPECT_TRUE(t.contains(str(v))) << v << "\n" << t.toStdString();
    // Every code point's list of its active rows, the inactive row left out.
    for (const char *elo : {"EJ", "HH", "HT", "UH", "JT", "JD", "DM", "DT", "DS"}) {
        EXPECT_TRUE(t.contains(kodListaSzoveg(elo))) << elo;
        EXPECT_FALSE(t.contains(str("%1 név 3").arg(str(elo)))) << elo;
    }
    // Point 7 has no code chosen: its caption and no value on its line.
    EXPECT_TRUE(uresPontErtek(t, str("7. A jogorvoslati eljárás típusa:"))) << t.toStdString();
    EXPECT_FALSE(t.contains(str("19.")));
}

// The values the sheet prints of an "A" sheet without codes and with amounts that have
// fractions (which a clerk can type on SQLite): the report as the window builds it.
TEST_P(AdatlapNyomtatasTest, ASheetWithoutCodesPrintsEveryFullListAndGroupedAmounts)
{
    exec(str("UPDATE IktJogEljarDonttipus SET Aktiv = 0"));
    Adatlap::Regisztracio reg;
    reg.van = reg.irat = true;
    reg.szam = str("12");
    reg.alszam = str("3");
    reg.ev = 2026;
    reg.irattariKod = str("T1");
    const QVariantMap ertekek{{str("EljarasiKoltseg"), 1234567.5}, {str("KozigBirsag"), str("1000")},
                              {str("HatVisszaFiz"), 250000}, {str("MunkaOrak"), str("7.25")}};
    const Adatlap::Mezok mezo = [&](const QString &n) { return ertekek.value(n); };
    const Adatlap::AdatlapNyomtatas sv(conn());
    const Adatlap::TAAdatlapPars pars = sv.aPars(reg, mezo);
    EXPECT_EQ(pars.iktatoszam, str("12 - 3 / 2026"));
    struct Pont {
        int pont;
        const char *ertek;
    };
    for (const Pont &p : {Pont{1, "T1"}, Pont{2, ""}, Pont{5, ""}, Pont{6, ""}, Pont{11, ""}, Pont{12, "7,25"},
                          Pont{13, "1 234 567,5  "}, Pont{14, "1 000  "}, Pont{17, ""}, Pont{18, "250 000  "},
                          Pont{19, ""}})
        EXPECT_EQ(TQRAAdatlapRep::PontErtek(pars, p.pont), str(p.ertek)) << p.pont;
    EXPECT_EQ(sv.kodLista(str("IktJogEljarDonttipus")), QString());
    EXPECT_EQ(sv.kodLista(str("IktJogEljartipus")), str("JT név 1 (JT1), JT név 2 (JT2)"));
    // Only the sheet's own tables are read.
    EXPECT_EQ(sv.kodLista(str("AdmUser")), QString());
    EXPECT_EQ(sv.kodLista(str("IktJogEljartipus; DELETE FROM IktAlszam")), QString());

    testpdf::PdfPresenter pdf(m_dir.path());
    PrintAAdatlap(nullptr, pars, false);
    ASSERT_EQ(pdf.files.size(), 1);
    const QString t = testpdf::singleBlanks(pdf.text());
    EXPECT_TRUE(t.contains(str("13. Az ügyre jutó eljárási költség (Ft): 1 234 567,5"))) << t.toStdString();
    EXPECT_TRUE(uresPontErtek(t, str("8. A jogorvoslati eljárás során érintett döntés tipusa:"))) << t.toStdString();
    for (const char *elo : {"EJ", "HH", "HT", "UH", "JT", "DM", "DT", "DS"})
        EXPECT_TRUE(t.contains(kodListaSzoveg(elo))) << elo;
    EXPECT_FALSE(t.contains(str("JD név")));
    EXPECT_EQ(pdf.prints, QList<bool>{false});
}

TEST_P(AdatlapNyomtatasTest, TheCollectivesCAndDSheetsPrintItsNumberHeaderAndSixBoxes)
{
    const int csoport = one(str("SELECT CsoportID FROM AdmUser WHERE UserID = ?"), {m_admin}).toInt();
    for (int jog : {11011, 11012})
        grant(csoport, jog, 12);
    SettingsKey suite = SettingsKey::suite();
    suite.writeString(SuiteSettingsSection, str("TVRK_NEVE"), str("Minta Szolgáltató"));
    suite.writeString(SuiteSettingsSection, str("TVRK_TELEFON"), str("06-1-234"));
    suite.sync();
    exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID, IKGyujtoFelsoHatar) VALUES ('Gyűjtő', 2026, "
             "(SELECT MAX(SzervID) FROM IktSzervEgyseg), 100)"));
    const qint64 konyv = one(str("SELECT MAX(IktatoKonyvID) FROM IktIktatoKonyv")).toLongLong();
    const qint64 jel = tetel("A12B345");
    exec(str("INSERT INTO IktFoszam (IFEv, IFFoGyujto, IFIktatoKonyvID, IFSzervEgysegID, IFTargy, IFGyujtoElintIdo, "
             "IktAllapotID, IFIrattariJel) VALUES (2026, 5, ?, (SELECT MAX(SzervID) FROM IktSzervEgyseg), "
             "'Adóbevallások', (SELECT MAX(ID) FROM IktElintezesiIdo), 2, ?)"),
         {konyv, jel});
    const qint64 gyujto = one(str("SELECT MAX(IktFoszamID) FROM IktFoszam")).toLongLong();
    irat(gyujto, 1, false);
    const qint64 i = irat(gyujto, 2, true);
    exec(str("UPDATE IktAlszam SET IAGyujtoEljarasJellege = ?, IAHatHozoSzerv = ? WHERE IktAlszamID = ?"),
         {kod("IktEljarasJellege", "EJ1"), kod("IktHatarozatHozoSzerv", "HH2"), i});
    exec(str("INSERT INTO IktAdatlap (IktAlszamID, ALTipus, ALMeltDontA, ALKiallitotta) VALUES (?, 'A', ?, "
             "(SELECT MAX(DolgozoID) FROM Dolgozo))"),
         {i, kod("IktJogEljarDontMeghoz", "DM2")});
    exec(str("INSERT INTO IKTAAdatlapsorok (fieldname, Megnevezes, IFEv) VALUES ('AL1FokHatfelulvizsgA', "
             "'10. A döntés tartalma 2026:', 2026)"));

    m_main.reset(CreateForm<FoszamosFoablak>(nullptr, tavrinActionTable()));
    QAction *entry = m_main->entry(str("actGyujtos"));
    m_main->findChild<QTimer *>(str("tmMenuEnable"))->start(0);
    EXPECT_EVENTUALLY_EQ(entry->isEnabled(), true);
    {
        ScriptedMessageBoxes boxes;
        entry->trigger();
    }
    auto *gy = qobject_cast<TfrmGyujtoszamosIktatas *>(m_main->ActiveMDIChild());
    ASSERT_NE(gy, nullptr);
    ASSERT_TRUE(chooseRowByKeys(gy->dbgMaster, gy->quMaster, str("IktFoszamID"), gyujto));
    ASSERT_TRUE(chooseRowByKeys(gy->dbgDetail, gy->quDetail, str("IktAlszamID"), i));
    const QString t = testpdf::singleBlanks(nyomtat([&] {
        QTest::mouseClick(gy->sb_nyomtatvany, Qt::LeftButton);
        ASSERT_TRUE(gy->popupNyomtatvany->isVisible());
        QTest::mouseClick(gy->popupNyomtatvany, Qt::LeftButton, {},
                          gy->popupNyomtatvany->actionGeometry(gy->Acadatlap).center());
    }));
    EXPECT_EQ(m_cimek, QStringList{str("'A' ADATLAP")});
    for (const char *v : {"Az elsőfokú hatósági eljárás statisztikájához", "'A' ADATLAP", "5 - 2 / 2026",
                          "(Iktatószám)", "1./ AZ IRATTÁRI JEL", "2./ AZ ÜGY FAJTÁJA:", "EJ név 1 EJ1",
                          "3./ A DÖNTÉST:", "HH név 2 HH2", "4./ A DÖNTÉS FORMÁJA:", "5. Az ügyintézés időtartama:",
                          "7. A jogorvoslati eljárás típusa:", "9. A jogorvoslati eljárásban született döntést meghozta:",
                          "DM név 2 DM2", "10. A döntés tartalma 2026:", "Az expeditálás dátuma: 2026.03.05",
                          "Kiállította: Saját Dolgozó", "Minta Szolgáltató", "Tel./Fax:06-1-234"})
        EXPECT_TRUE(t.contains(str(v))) << v << "\n" << t.toStdString();
    for (const char *elo : {"EJ", "HH", "HT", "UH", "JT", "JD", "DM", "DT"})
        EXPECT_TRUE(t.contains(kodListaSzoveg(elo))) << elo;
    EXPECT_EQ(nyomtatottDobozok(m_szavak, str("JEL")), str("A12B34"));

    // "D": the collective's legal-remedy sheet, its number and its archive item's code.
    const QString d = testpdf::singleBlanks(nyomtat([&] {
        QTest::mouseClick(gy->sb_nyomtatvany, Qt::LeftButton);
        ASSERT_TRUE(gy->popupNyomtatvany->isVisible());
        QTest::mouseClick(gy->popupNyomtatvany, Qt::LeftButton, {},
                          gy->popupNyomtatvany->actionGeometry(gy->Acbadatlap).center());
    }));
    EXPECT_EQ(m_cimek, QStringList{str("'B' ADATLAP")});
    for (const char *v : {"a másodfokú hatósági eljárás statisztikájához (közigazgatási hivatal)", "5 - 2 / 2026",
                          "2./ A JOGORVOSLATI ELJÁRÁS TÍPUSA:", "Kiállította: Saját Dolgozó"})
        EXPECT_TRUE(d.contains(str(v))) << v << "\n" << d.toStdString();
    EXPECT_EQ(nyomtatottDobozok(m_szavak, str("JEL")), str("A12B34"));
}

// The "B" sheet of a case: the legal-remedy header, point 1 from a four-character archive item
// (boxes 5 and 6 empty) and points 4 and 7 with the entry form's captions.
TEST_P(AdatlapNyomtatasTest, TheBSheetCarriesTheFormsCaptionsAndFourBoxes)
{
    const qint64 u = ugy(14, 2);
    exec(str("UPDATE IktFoszam SET IFIrattariJel = ? WHERE IktFoszamID = ?"), {tetel("A12B"), u});
    const qint64 i = irat(u, 1, true);
    exec(str("INSERT INTO IktAdatlap (IktAlszamID, ALTipus, AL12FokHatB, ALSajatHataskorB) VALUES (?, 'B', ?, ?)"),
         {i, kod("IktElsoFokHat", "EF2"), kod("IktJogEljarDontTartam", "DT1")});
    const QString t = testpdf::singleBlanks(esetLapja(u, i, "btnAlszamAdatlap"));
    EXPECT_EQ(m_cimek, QStringList{str("'B' ADATLAP")});
    for (const char *v :
         {"a másodfokú hatósági eljárás statisztikájához (közigazgatási hivatal)", "'B' ADATLAP", "14 - 1 / 2026",
          "2./ A JOGORVOSLATI ELJÁRÁS TÍPUSA:", "3./ A JOGORVOSLATI ELJÁRÁS SORÁN ÉRINTETT DÖNTÉS TÍPUSA:",
          "4. A jogorvoslati eljárásban születet döntés tartalma:", "EF név 2 EF2", "EF név 1 (EF1), EF név 2 (EF2)",
          "5./ AZ ÜGYINTÉZÉS IDŐTARTAMA:", "6./ A MÁSODFOKÚ DÖNTÉST FELÜLVIZSGÁLTA:", "MF név 1 (MF1), MF név 2 (MF2)",
          "7. A másodfokú döntés elleni jogorvoslati során születtett döntés tartalma:", "DT név 1 DT1"})
        EXPECT_TRUE(t.contains(str(v))) << v << "\n" << t.toStdString();
    EXPECT_EQ(nyomtatottDobozok(m_szavak, str("JEL")), str("A12B"));
}

KALVORA_DB_TEST_SUITE(AdatlapNyomtatasTest);
