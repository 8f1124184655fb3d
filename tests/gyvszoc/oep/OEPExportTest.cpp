// The health-insurance entitlement file: both file-name layouts, the header and item lines
// against golden files and read back by an independent reader, the tax-number checks, the
// personal-data refresh, the finalise question and the reporting program's start.

#include "tests/gyvszoc/oep/OEPTestSupport.h"
#include "tests/support/TestSpin.h"
#include "tests/support/TestEvents.h"

#include "welfare/model/insurance/DataModuleDLL.h"
#include "welfare/model/insurance/OEPExportService.h"
#include "welfare/ui/insurance/OEPJelentes.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "platform/files/CodePage.h"
#include "tests/programs/tavrin/lists/IktExportSupport.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

const QString Adoszam = QStringLiteral("15730888207");

QString golden(const QString &name)
{
    return QStringLiteral(KALVORA_TEST_DATA_DIR "/fixtures/") + name;
}

// The independent reader: decodes code page 1250 and cuts fixed positions (from 1) of a line.
QString cut(const QString &file, int line, int from, int width)
{
    // Returns the line's length, a bar and the piece asked for, as in "341|700", so one comparison
    // checks both. Lines count from 0 and positions from 1. Trouble comes back as a marker text,
    // because GoogleTest's ASSERT macros cannot be used in a function that returns a value; the
    // caller's comparison then fails and shows the marker.
    const QString python = pythonWith(QStringLiteral("codecs"));
    if (python.isEmpty())
        return QStringLiteral("<no python>");
    QProcess p;
    // The bytes are decoded before anything is measured, so lengths and positions are in
    // characters. A piece that runs past the end of the line comes back shorter instead of
    // stopping the script.
    p.start(python, {QStringLiteral("-c"),
                     QStringLiteral("import sys\n"
                                    "lines=open(sys.argv[1],'rb').read().decode('cp1250').split('\\r\\n')\n"
                                    "l=lines[int(sys.argv[2])]\n"
                                    "f=int(sys.argv[3])\n"
                                    "sys.stdout.buffer.write(('%d|'%len(l)+l[f-1:f-1+int(sys.argv[4])]).encode('utf-8'))\n"),
                     file, QString::number(line), QString::number(from), QString::number(width)});
    if (!p.waitForFinished(testwait::ProgramTimeoutMs) || p.exitCode() != 0)
        return QStringLiteral("<reader failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(OEPExportFile, TheFileNameOfBothLayouts)
{
    struct Case {
        bool uj;
        const char *megye;
        int szam;
        const char *expected;
    };
    const QDate marcius(2025, 3, 14);
    // The county is brought to two digits: "7" gives "07", "123" is cut to "12" and an empty one
    // gives "00". The report number is filled up to three digits, and the second layout adds
    // "_000" after it. The extension is the last digit of the year and the month, so March 2025
    // gives ".503".
    for (const Case &c : {Case{false, "7", 12, "J0907K15730888207012.503"},
                          Case{true, "7", 12, "J0907K15730888207012_000.503"},
                          Case{false, "9", 1, "J0909K15730888207001.503"},
                          Case{false, "123", 999, "J0912K15730888207999.503"},
                          Case{true, "", 100, "J0900K15730888207100_000.503"}}) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(OEPExportService::FajlNev(c.uj, QStringLiteral("09"), QString::fromLatin1(c.megye), Adoszam, c.szam,
                                            marcius),
                  QString::fromLatin1(c.expected));
    }
    // Shows the year's digit as a zero and a month of two digits: November 2030 gives ".011".
    EXPECT_EQ(OEPExportService::FajlNev(false, QStringLiteral("09"), QStringLiteral("7"), Adoszam, 3,
                                        QDate(2030, 11, 2)),
              QStringLiteral("J0907K15730888207003.011"));
}

TEST(OEPExportFile, OnlyElevenDigitsPassTheTaxNumberCheck)
{
    struct Case {
        const char *adoszam;
        bool uj;
        const char *expected;
    };
    // Blanks count as an empty number, and only that message is longer in the second layout.
    // Anything else must be exactly eleven digits, so ten, twelve, or ten and a letter give the
    // same message. An empty result means the number is accepted.
    for (const Case &c : {Case{"", false, "Nincs kitöltve az adószám!"},
                          Case{"  ", true, "Nincs kitöltve az adószám! Az exportálás így nem végezhető el!"},
                          Case{"1573088820", true, "Az adószámnak 11 számjegyből kell állnia!"},
                          Case{"157308882071", false, "Az adószámnak 11 számjegyből kell állnia!"},
                          Case{"1573088820x", false, "Az adószámnak 11 számjegyből kell állnia!"},
                          Case{"15730888207", false, ""}}) {
        SCOPED_TRACE(c.adoszam);
        EXPECT_EQ(OEPExportService::AdoszamHiba(QString::fromLatin1(c.adoszam), c.uj), QString::fromUtf8(c.expected));
    }
}

TEST(OEPExportFile, TheHeaderShiftsByFourInTheSecondLayout)
{
    OEPFejlec f;
    f.jelSzam = QStringLiteral("12");
    f.megye = QStringLiteral("7");
    // Ten blanks take the room of a date such as "2030.12.31", so the fields after it keep their
    // places whether or not there is an end date.
    f.cegVege = QString(10, u' ');
    f.adoszam = Adoszam;
    f.utca = QStringLiteral("fő utca");
    const QString elso = OEPExportService::FejSor(f, QStringLiteral("J0907K15730888207012.503"));
    const QString masodik = OEPExportService::FejSor(f, QStringLiteral("J0907K15730888207012_000.503"));
    // The file name is part of the header, and "_000" makes it four characters longer. The whole
    // line therefore grows from 341 to 345, and what stood at 255 moves to 259.
    EXPECT_EQ(elso.size(), 341);
    EXPECT_EQ(masodik.size(), 345);
    EXPECT_EQ(elso.mid(255, 3), QStringLiteral("700"));
    EXPECT_EQ(masodik.mid(259, 3), QStringLiteral("700"));
    // The street comes out in capitals, including the accented "ő".
    EXPECT_EQ(elso.mid(100, 7), QStringLiteral("FŐ UTCA"));
    EXPECT_EQ(elso.mid(268, 10), QString(10, u' '));
    EXPECT_EQ(elso.right(11), Adoszam);
    f.cegVege = QStringLiteral("2030.12.31");
    EXPECT_EQ(OEPExportService::FejSor(f, QStringLiteral("J0907K15730888207012.503")).mid(268, 10),
              QStringLiteral("2030.12.31"));
}

// Seeds the chain that the export follows: each report item points to an entitlement, and the
// entitlement to a client. The items start with empty personal data, so whatever of it appears in
// the file or in the rows afterwards was fetched along that chain.
class OEPExportTest : public OEPFajlTest {
protected:
    void SetUp() override
    {
        OEPFajlTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A fixed day, since the file's extension is made from its year and month; the golden
        // files and the names in these tests expect ".503".
        m_most = QDateTime(QDate(2025, 3, 14), QTime(10, 0));
        exec(QStringLiteral("INSERT INTO CimTelepules (TelepulesNev, IrSzam) VALUES ('Pécs', '7621')"));
        const int pecs = value(QStringLiteral("SELECT MAX(TelepulesID) FROM CimTelepules")).toInt();
        m_korosi = ugyfel(QStringLiteral("Kőrösi"), QStringLiteral("Éva Mária Rózsa"), QStringLiteral("Nagy Éva Mária"),
                          QStringLiteral("Szabó Ilona Katalin"), QStringLiteral("2"), pecs);
        // This client has no birth name, sex or birthplace, and so covers the items whose personal
        // fields stay blank.
        m_bodza = ugyfel(QStringLiteral("Bodza"), QStringLiteral("Béla"), QString(), QStringLiteral("Kiss Anna"),
                         QString(), 0);
        jogosultsag(1, m_korosi, QStringLiteral("2718"));
        jogosultsag(2, m_bodza, QStringLiteral("2080"));
        tetel(1, QStringLiteral("123456788"), QStringLiteral("Kőrösi"), QStringLiteral("Éva Mária Rózsa"),
              QStringLiteral("36"), QStringLiteral("2718"), 1);
        tetel(2, QStringLiteral("555444333"), QStringLiteral("Bodza"), QStringLiteral("Béla"), QStringLiteral("348"),
              QStringLiteral("2080"), 2);
    }

    int ugyfel(const QString &vez, const QString &uto, const QString &leany, const QString &anyja, const QString &neme,
               int szulhely)
    {
        // Empty texts and a birthplace of 0 are stored as nulls of the right type, which is how a
        // client with missing data is described here.
        const QVariant nincs(QMetaType::fromType<QString>());
        exec(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, vez_nev, uto_nev, leanykorinev, anyjaneve, neme, szulido,"
                            " szulhely) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {vez + u' ' + uto, vez, uto, leany.isEmpty() ? nincs : QVariant(leany), anyja,
              neme.isEmpty() ? nincs : QVariant(neme), d().dateToSql(QDate(1960, 5, 6)),
              szulhely ? QVariant(szulhely) : QVariant(QMetaType::fromType<int>())});
        return value(QStringLiteral("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toInt();
    }
    void jogosultsag(int id, int ugyfelId, const QString &jogcim)
    {
        exec(QStringLiteral("INSERT INTO OEP_Jogosultsag (Jogosultsag_ID, UgyfelID, JogcimKod, Kezdete) VALUES (?, ?, ?, ?)"),
             {id, ugyfelId, jogcim, d().dateToSql(QDate(2025, 3, 1))});
    }
    void tetel(int tet, const QString &taj, const QString &vez, const QString &uto, const QString &oKod,
               const QString &jogcim, int jogosultsag)
    {
        // Puts the item into report 12 of 2025 as not yet finalised, with Fix at 0. The birth
        // date, birthplace, birth name and mother's name are left empty for the export to fill in.
        exec(QStringLiteral("INSERT INTO oep_jelentes (Ev, Jel_Szam, Jel_Tet, Javitas, Taj, Adoszam, Vez_nev, Uto_nev,"
                            " P_Kod, O_Kod, Jogcim, Jel_Tip, Kezdet, Vege, Pakezd, Szun_Kezd, Szun_Veg, jogosultsag_id,"
                            " szul_dat, Szul_hely, Szuletesi_Nev, AnyjaNeve, Fix)"
                            " VALUES ('2025', 12, ?, 'N', ?, '', ?, ?, '0099', ?, ?, '09', '2025.03.01', '', ' ', '',"
                            " '', ?, '', '', '', '', 0)"),
             {tet, taj, vez, uto, oKod, jogcim, jogosultsag});
    }

    OEPFejlec fejlec() const
    {
        // These values are written into both golden files, so changing one here means the files
        // have to change too. The item count "2" agrees with the two rows from SetUp.
        OEPFejlec f;
        f.jelSzam = QStringLiteral("12");
        f.tetelSzam = QStringLiteral("2");
        f.keszDatum = QStringLiteral("2025.03.14");
        f.cegNev = QStringLiteral("Polgármesteri Hivatal");
        f.irsz = QStringLiteral("7621");
        f.utca = QStringLiteral("Széchenyi tér");
        f.hazszam = QStringLiteral("1/a");
        f.telefon = QStringLiteral("72/123-456");
        f.email = QStringLiteral("hivatal@example.hu");
        f.megye = QStringLiteral("7");
        f.cegIndul = QStringLiteral("1990.01.01");
        f.cegVege = QString(10, u' ');
        f.tbKifizhely = true;
        f.ugyvezeto = QStringLiteral("dr. Kovács Ödön");
        f.adoszam = Adoszam;
        return f;
    }

    QString exportal(bool uj)
    {
        // The layout reaches the export only through this file name; the header data are the same
        // in both cases.
        const QString nev = OEPExportService::FajlNev(uj, QStringLiteral("09"), QStringLiteral("7"), Adoszam, 12,
                                                      m_most.date());
        const QString fajl = path(QStringLiteral("out/") + nev);
        QDir().mkpath(path(QStringLiteral("out")));
        QList<int> haladas;
        // The return value is the number of items written, and the progress function is called
        // once after another with 1 and 2.
        EXPECT_EQ(OEPExportService(conn()).Export(QStringLiteral("2025"), 12, fejlec(), fajl,
                                                  [&haladas](int n) { haladas << n; }),
                  2);
        EXPECT_EQ(haladas, (QList<int>{1, 2}));
        return fajl;
    }

    int m_korosi = 0, m_bodza = 0;
};

TEST_P(OEPExportTest, BothLayoutsMatchTheirGoldenFiles)
{
    // The second export runs over rows whose personal data the first one has already filled in,
    // and it must still match its own golden file.
    for (const bool uj : {false, true}) {
        SCOPED_TRACE(uj);
        const QString fajl = exportal(uj);
        const QString nev = QFileInfo(fajl).fileName();
        EXPECT_EQ(readAll(fajl), readAll(golden(uj ? QStringLiteral("oep_uj.txt") : QStringLiteral("oep_regi.txt"))))
            << nev.toStdString();
    }
}

TEST_P(OEPExportTest, TheReaderFindsTheFieldsAtTheirPositions)
{
    const QString fajl = exportal(false);
    const QByteArray bytes = readAll(fajl);
    // "Ő" and "Ö" in code page 1250.
    EXPECT_TRUE(bytes.contains(QByteArray("K\xD5R\xD6SI")));
    // Position 256 counted from 1 is the same place as mid(255, 3) in the header test above.
    EXPECT_EQ(cut(fajl, 0, 256, 3), QStringLiteral("341|700"));
    EXPECT_EQ(cut(fajl, 1, 77, 6), QStringLiteral("426|KŐRÖSI"));
    // The given names are divided between two fields of twenty characters: the first name goes
    // into one, and what is left, "MÁRIA RÓZSA", goes into the other, both filled up with blanks.
    EXPECT_EQ(cut(fajl, 1, 127, 20), QStringLiteral("426|ÉVA") + QString(17, u' '));
    EXPECT_EQ(cut(fajl, 1, 147, 20), QStringLiteral("426|MÁRIA RÓZSA") + QString(9, u' '));
    // The file differs from the stored row here: the item was seeded with "36" and "2718" but the
    // line carries "348" and "2717". The second item's "2080" is written as it is.
    EXPECT_EQ(cut(fajl, 1, 34, 3), QStringLiteral("426|348"));
    EXPECT_EQ(cut(fajl, 1, 351, 4), QStringLiteral("426|2717"));
    EXPECT_EQ(cut(fajl, 1, 14, 11), QStringLiteral("426|") + Adoszam);
    // The personal data came from the client through the entitlement.
    EXPECT_EQ(cut(fajl, 1, 37, 10), QStringLiteral("426|1960.05.06"));
    // The birthplace keeps its lower-case letters, while the names are written in capitals.
    EXPECT_EQ(cut(fajl, 1, 47, 4), QStringLiteral("426|Pécs"));
    EXPECT_EQ(cut(fajl, 1, 167, 8), QStringLiteral("426|NAGY    "));
    EXPECT_EQ(cut(fajl, 1, 217, 20), QStringLiteral("426|ÉVA") + QString(17, u' '));
    EXPECT_EQ(cut(fajl, 1, 237, 5), QStringLiteral("426|MÁRIA"));
    EXPECT_EQ(cut(fajl, 1, 257, 5), QStringLiteral("426|SZABÓ"));
    EXPECT_EQ(cut(fajl, 1, 307, 20), QStringLiteral("426|ILONA") + QString(15, u' '));
    EXPECT_EQ(cut(fajl, 1, 327, 7), QStringLiteral("426|KATALIN"));
    // The sex is the last character of the line. When it is missing nothing takes its place, so
    // the line is one character shorter.
    EXPECT_EQ(cut(fajl, 1, 426, 1), QStringLiteral("426|2"));
    // An empty sex: 425 characters.
    EXPECT_EQ(cut(fajl, 2, 351, 4), QStringLiteral("425|2080"));
    // The fetched personal data are also saved in the report row, so the export changes the
    // database and not just the file.
    EXPECT_EQ(value(QStringLiteral("SELECT szul_dat FROM oep_jelentes WHERE Jel_Tet = 1")).toString(),
              QStringLiteral("1960.05.06"));
    EXPECT_EQ(value(QStringLiteral("SELECT neme FROM oep_jelentes WHERE Jel_Tet = 1")).toString(), QStringLiteral("2"));
    // The stored legal title stays.
    EXPECT_EQ(value(QStringLiteral("SELECT Jogcim FROM oep_jelentes WHERE Jel_Tet = 1")).toString(),
              QStringLiteral("2718"));
}

TEST_P(OEPExportTest, AnEntitlementNoLongerThereEmptiesThePersonalData)
{
    // Old values are put in first, to show that the refresh clears them when the entitlement is
    // gone instead of leaving them behind. The first item, whose entitlement still exists, is
    // filled in as usual.
    exec(QStringLiteral("UPDATE oep_jelentes SET AnyjaNeve = 'Régi', neme = '1' WHERE Jel_Tet = 2"));
    exec(QStringLiteral("DELETE FROM OEP_Jogosultsag WHERE Jogosultsag_ID = 2"));
    OEPExportService(conn()).SzemelyesAdatok(QStringLiteral("2025"), 12);
    EXPECT_TRUE(value(QStringLiteral("SELECT AnyjaNeve FROM oep_jelentes WHERE Jel_Tet = 2")).toString().isEmpty());
    EXPECT_TRUE(value(QStringLiteral("SELECT neme FROM oep_jelentes WHERE Jel_Tet = 2")).toString().isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT AnyjaNeve FROM oep_jelentes WHERE Jel_Tet = 1")).toString(),
              QStringLiteral("Szabó Ilona Katalin"));
}

TEST_P(OEPExportTest, AFileThatCannotBeWrittenLeavesTheRowsAsTheyWere)
{
    const QString fajl = path(QStringLiteral("nincs/mappa/J.503"));
    // An ordinary file takes the place of the folder, so nothing can be created beneath it.
    QFile::remove(path(QStringLiteral("nincs")));
    writeAll(path(QStringLiteral("nincs")), "a file where the folder should be");
    EXPECT_THROW(OEPExportService(conn()).Export(QStringLiteral("2025"), 12, fejlec(), fajl), DatasetError);
    EXPECT_FALSE(QFile::exists(fajl));
    // The birth date is still empty, so the personal data are not kept in the rows when the file
    // cannot be written.
    EXPECT_TRUE(value(QStringLiteral("SELECT szul_dat FROM oep_jelentes WHERE Jel_Tet = 1")).toString().isEmpty());
}

class OEPExportWindowTest : public OEPExportTest {
protected:
    FormPtr<TFrm_OEPJelentes> ablak()
    {
        FormPtr<TFrm_OEPJelentes> w(CreateForm<TFrm_OEPJelentes>(nullptr, m_admin, &m_dm));
        // Called before Show; the boxes are retyped only afterwards, so the values set here
        // replace whatever the window loaded.
        w->Elokeszit();
        w->Show();
        retype(w->edAdoszam, Adoszam);
        retype(w->edMegye, QStringLiteral("7"));
        retype(w->edCelKonyvtar, path(QStringLiteral("cel")) + u'/');
        QDir().mkpath(path(QStringLiteral("cel")));
        typeNumber(w->seJelSzam, 12);
        // The export button is visible only on this page, so the tests that click it need the
        // window left here.
        EXPECT_TRUE(chooseTab(w->PageControl1, w->tsLista));
        return w;
    }
    // A stand-in of the fund's reporting program: writes its working folder.
    QString jelentoProgram()
    {
        const QString program = path(QStringLiteral("jelent/OEPJelent"));
        // The folder is written to a temporary name and then moved into place. A test that waits
        // for the file to appear could otherwise read it before its contents are there.
        writeAll(program, QStringLiteral("#!/bin/sh\npwd > '%1.tmp'\nmv '%1.tmp' '%1'\n")
                              .arg(path(QStringLiteral("jelent.cwd")))
                              .toUtf8());
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return program;
    }

    TDataModule2 m_dm{TDataModule1::adbOmniraName};
};

TEST_P(OEPExportWindowTest, TheFileNameBoxFollowsTheReportShown)
{
    auto w = ablak();
    EXPECT_EQ(w->edFajlNev->text(), QStringLiteral("J0907K15730888207012.503"));
    EXPECT_TRUE(w->btnExport->isVisible());
    typeNumber(w->seJelSzam, 13);
    EXPECT_EQ(w->edFajlNev->text(), QStringLiteral("J0907K15730888207013.503"));
    // No rows in report 13: nothing to export.
    EXPECT_FALSE(w->btnExport->isVisible());
    typeNumber(w->seJelSzam, 12);
    EXPECT_TRUE(w->btnExport->isVisible());
    // The button goes away with the page, even though report 12 still has rows.
    EXPECT_TRUE(chooseTab(w->PageControl1, w->tsBeallitasok));
    EXPECT_FALSE(w->btnExport->isVisible());
}

TEST_P(OEPExportWindowTest, AnEmptyOrShortTaxNumberWritesNothing)
{
    struct Case {
        bool uj;
        const char *adoszam;
        const char *uzenet;
    };
    for (const Case &c : {Case{false, "", "Nincs kitöltve az adószám!"},
                          Case{true, "", "Nincs kitöltve az adószám! Az exportálás így nem végezhető el!"},
                          Case{true, "1573088820", "Az adószámnak 11 számjegyből kell állnia!"}}) {
        SCOPED_TRACE(c.uzenet);
        auto w = ablak();
        tick(w->cbUjOEP, c.uj);
        retype(w->edAdoszam, QString::fromLatin1(c.adoszam));
        ScriptedMessageBoxes boxes;
        w->btnExport->click();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text, QString::fromUtf8(c.uzenet));
        EXPECT_EQ(boxes.shown().at(0).caption, QStringLiteral("Figyelmeztetés"));
        // Only the second layout takes the user to the settings page, where the tax number is; the
        // first leaves the page as it was.
        EXPECT_EQ(w->PageControl1->currentWidget() == w->tsBeallitasok, c.uj);
        EXPECT_TRUE(QDir(path(QStringLiteral("cel"))).isEmpty());
    }
}

TEST_P(OEPExportWindowTest, ExportingAnEarlierReportAsksToFinaliseThatReport)
{
    auto w = ablak();
    // The first answer closes the message about the finished export, and the second agrees to
    // finalise the report.
    ScriptedMessageBoxes boxes({IDOK, IDYES});
    w->btnExport->click();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown().at(0).text, QStringLiteral("Az export sikeresen lefutott"));
    EXPECT_EQ(boxes.shown().at(0).caption, QStringLiteral("Üzenet"));
    EXPECT_EQ(boxes.shown().at(1).text, QStringLiteral("Véglegesíti a(z): 12. számú jelentést?"));
    // The window opens with the first layout's name, as the test of the file-name box shows. After
    // this export the box holds the "_000" name, and the file is written under it.
    EXPECT_EQ(w->edFajlNev->text(), QStringLiteral("J0907K15730888207012_000.503"));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("cel/J0907K15730888207012_000.503"))));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM oep_jelentes WHERE Fix = 1")).toInt(), 2);

    // A finalised report is not asked about again.
    boxes.clear();
    // One answer is enough now: both rows have Fix at 1, so only the message about the finished
    // export may appear.
    boxes.addAnswer(IDOK);
    w->btnExport->click();
    ASSERT_EQ(boxes.shown().size(), 1);
}

TEST_P(OEPExportWindowTest, TheReportingProgramStartsInItsFolderOnlyWhenTickedAndPresent)
{
    const QString program = jelentoProgram();
    const QString cwd = path(QStringLiteral("jelent.cwd"));
    {
        auto w = ablak();
        retype(w->edJelentoProgram, program);
        tick(w->cbJelentIndit, false);
        // Answering no to finalising keeps the report open, so each of the three exports asks
        // again and needs its own pair of answers.
        ScriptedMessageBoxes boxes({IDOK, IDNO});
        w->btnExport->click();
        EXPECT_FALSE(QFile::exists(cwd));
        tick(w->cbJelentIndit, true);
        retype(w->edJelentoProgram, path(QStringLiteral("jelent/nincs")));
        boxes.addAnswer(IDOK);
        boxes.addAnswer(IDNO);
        w->btnExport->click();
        // Two boxes for each of the two exports so far: a program that is not there is passed over
        // without a message of its own.
        EXPECT_EQ(boxes.shown().size(), 4);
        retype(w->edJelentoProgram, program);
        boxes.addAnswer(IDOK);
        boxes.addAnswer(IDNO);
        w->btnExport->click();
        // The program runs as a separate process and may finish after the click returns, so its
        // file has to be waited for.
        ASSERT_EVENTUALLY_TRUE(QFile::exists(cwd));
    }
    EXPECT_EQ(QString::fromUtf8(readAll(cwd)).trimmed(), QFileInfo(program).absolutePath());
}

// Tests belong to the fixture they name, so the window suite inherits the seeded rows but does not
// run the tests of OEPExportTest again.
KALVORA_DB_TEST_SUITE(OEPExportTest);
KALVORA_DB_TEST_SUITE(OEPExportWindowTest);
