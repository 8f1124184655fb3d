// "Levonások listázása..." from the payments program's main window on both engines: the period
// of the current month at first, October 2025 typed, by due month and by payout date; the two
// printed lists read back from their PDF; the provider table as a workbook under the shipped
// template (read back with openpyxl), with the sum formula or the sum itself; the provider CSV
// after the shipped header lines (read back with Python's csv module); the preconditions of the
// provider outputs; "Export" of the list and its switch "LFT_Kieg_Van".

#include "tests/programs/drumont/DrumontTestSupport.h"

#include "common/model/base/DataModuleOn.h"
#include "common/model/base/ProgramFolder.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/controls/DateFromTo.h"
#include "payments/model/deductions/LevonasListaService.h"
#include "payments/ui/deductions/LevonasLista.h"
#include "platform/core/MessageBox.h"
#include "platform/process/Process.h"
#include "platform/ui/DBControls.h"
#include "tests/payments/PugyFixture.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestFileReaders.h"
#include "tests/support/TestLookup.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestSaveDialog.h"
#include "tests/support/TestText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

namespace levonaslista_test {

namespace LL = LevonasListaService;

// Where the program keeps its shipped templates in the source tree.
const QString ProgramMappa = QStringLiteral(KALVORA_TEST_DATA_DIR "/../../../programs/drumont");

class LevonasListaTest : public DrumontDbTest, protected PugyFixture {
protected:
    void SetUp() override
    {
        DrumontDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        buildPugyFixture(conn());
        m_gazmu = add("JogiSzemely", "JogiSzemelyID", "Nev, Adoszam", "'Gáz''Mű/Kft', '87654321-2-06'");
        m_gazJogcim = add("LevonasJogcim", "LevonasJogcimID", "LevonasCsoportID, LevonasJogcim, CelJogiSzemelyID, DBTipus",
                          "(SELECT MIN(LevonasCsoportID) FROM LevonasCsoport), 'Gázmű', ?, 0", {m_gazmu});
        // Ten clients whose October item was paid on 5 October, 6,000 of it to the gas works; the
        // last a fixed-amount kind (5033). Kiss Béla's November item is not paid yet.
        // The payout run that paid them, as it records itself.
        const int futas = add("PugyTranzakcio", "TranzakcioID", "RogzitesDatuma, Utalas_Tipus", "?, 'OTP'",
                              {when(2025, 10, 5)});
        for (int i = 0; i < 10; ++i) {
            const bool fix = i == 9;
            const int ugyfel = i == 0 ? m_kiss
                                      : add("SzeUgyfel", "UgyfelID", "UgyfelNev",
                                            QStringLiteral("'Ügyfél %1'").arg(QChar(u'A' + i)));
            const int felv = add("EllFelvetel", "FelvetelID",
                                 "UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam, EllFormaID, JogcimID, "
                                 "UgyintezoID, UtalasTipusID, ModulID",
                                 QStringLiteral("?, ?, ?, 'H-%1/2025', %2, ?, ?, ?, 14").arg(i + 1).arg(fix ? 5033 : 2223),
                                 {ugyfel, when(2025, 1, 1), when(2025, 1, 1), m_jogcim, m_dolgozo, m_postai});
            const int lev = levonas(felv, {m_gazJogcim, QDate(2025, 9, 15), {}, {}, fix ? 5000 : 6000, m_gazmu, {}, {}});
            exec(QStringLiteral("UPDATE PugyLevonas SET FogyasztoiSzam = ?, FizetoKod = ? WHERE LevonasID = ?"),
                 {QStringLiteral("00%1").arg(12345 + i), QStringLiteral("FK%1").arg(i + 1), lev});
            const int okt = tetel(felv, QDate(2025, 10, 1), Currency::fromInt(50000));
            exec(QStringLiteral("UPDATE PugyPenzugy SET Fizetve = 'F' WHERE PugyID = ?"), {okt});
            exec(QStringLiteral("UPDATE PugyPenzugyBontas SET Fizetve = 'F', UtalasDatum = ?, TranzakcioID = ? "
                                "WHERE PugyID = ?"),
                 {when(2025, 10, 5), futas, okt});
            if (i == 0)
                tetel(felv, QDate(2025, 11, 1), Currency::fromInt(50000));
        }
        SetStrDBParamOn(conn(), QStringLiteral("PugyAdatKuldesPath"), m_dir.path());
    }
    void TearDown() override
    {
        SetMainProgramFolder(QString());
        DrumontDbTest::TearDown();
    }

    // The window from the menu by clicks.
    Tfrm_LevonasLista *nyit(TfrmMainDrumont &w)
    {
        // The office the login chose, named as the tables write it; the templates the program
        // ships beside it (the program has started: its own files are read).
        programIdentity().SelectedOffice.OfficeName = QStringLiteral("Polgármesteri Hivatal");
        SetMainProgramFolder(ProgramMappa);
        if (!chooseByClicks(w.MainMenu1, {str("Kimutatások")}, str("Levonások listázása...")))
            return nullptr;
        Tfrm_LevonasLista *form = nullptr;
        if (!testwait::until([&] { return (form = qobject_cast<Tfrm_LevonasLista *>(w.ActiveMDIChild())) != nullptr; }))
            return nullptr;
        return form;
    }

    // October 2025 typed into the period, the mode, the provider and the title picked, then
    // "Lekérdezés".
    static void lekerdez(Tfrm_LevonasLista *f, bool utalas, const QString &szolgaltato, const QString &jogcim)
    {
        ASSERT_TRUE(typeDay(f->dftIdoszak->dtpStart, QDate(2025, 10, 1)));
        ASSERT_TRUE(typeDay(f->dftIdoszak->dtpEnd, QDate(2025, 10, 31)));
        tick(utalas ? f->rbUtalas : f->rbEsedekesseg, true);
        ASSERT_TRUE(pickItem(f->lucbJogiSzemely, szolgaltato));
        ASSERT_TRUE(pickItem(f->lucbLevonasTipus, jogcim));
        QTest::mouseClick(f->btnLekerdezes, Qt::LeftButton);
    }

    // The listed rows as "due month name consumer-number amount paid".
    static QStringList sorok(Tfrm_LevonasLista *f)
    {
        QStringList out;
        Dataset &m = *f->quMaster;
        m.fetchAll();
        for (int r = 0; r < m.fetchedRowCount(); ++r)
            out << m.fieldByName(str("UgyfelNev"))->valueAt(r).toString() + QLatin1Char(' ')
                    + m.fieldByName(str("FogyasztoiSzam"))->valueAt(r).toString() + QLatin1Char(' ')
                    + m.fieldByName(str("Fizetve"))->displayTextAt(r);
        return out;
    }

    static QString python()
    {
        return pythonWith(QStringLiteral("openpyxl"));
    }

    QTemporaryDir m_dir;
    int m_gazmu = 0, m_gazJogcim = 0;
};

TEST_P(LevonasListaTest, ListsTheMonthByDueMonthAndByPayoutDateAndPrintsBothLists)
{
    QTemporaryDir pdf;
    testpdf::PdfPresenter presenter(pdf.path());
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    Tfrm_LevonasLista *f = nyit(*w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), str("Levonasok listázása"));
    // The current month, every title and legal person, nothing of this month: nothing to print.
    const QDate ma = QDate::currentDate();
    EXPECT_EQ(f->dftIdoszak->GetStartDate(), QDate(ma.year(), ma.month(), 1));
    EXPECT_EQ(f->dftIdoszak->GetEndDate(), QDate(ma.year(), ma.month(), 1).addMonths(1).addDays(-1));
    EXPECT_EQ(f->lucbLevonasTipus->currentText(), str(" Mind"));
    EXPECT_EQ(f->lucbJogiSzemely->currentText(), str(" Mind"));
    EXPECT_TRUE(f->rbEsedekesseg->isChecked());
    EXPECT_EQ(f->quMaster->recordCount(), 0);
    EXPECT_FALSE(f->btnNyomtatasiKep->isEnabled());
    // Without "LFT_Kieg_Van" 1 neither "Export" nor "Bővitett nyomtatás".
    EXPECT_FALSE(f->btnExport->isVisibleTo(f));
    EXPECT_FALSE(f->btnBovitettNyomtatas->isVisibleTo(f));
    EXPECT_TRUE(f->btnSzolgaltatoiTablazat->isVisibleTo(f));

    // By due month: the ten October rows; Kiss Béla's November row is not in October.
    lekerdez(f, false, str(" Mind"), str(" Mind"));
    QStringList okt = sorok(f);
    ASSERT_EQ(okt.size(), 10);
    EXPECT_EQ(okt.first(), str("Kiss Béla 0012345 Igen"));
    EXPECT_TRUE(f->btnNyomtatasiKep->isEnabled());

    // The list per title.
    QTest::mouseClick(f->btnNyomtatasiKep, Qt::LeftButton);
    ASSERT_EQ(presenter.files.size(), 1);
    QString text = presenter.text();
    for (const char *s : {"Levonások listázása: 2025.10.01 - 2025.10.31", "Levonás típusa:", "Gázmű", "Sorsz.",
                          "Fogyasztói szám", "0012345", "Összesen:", "59 000", "Mindösszesen:", "Ft"})
        EXPECT_TRUE(text.contains(str(s))) << s << "\n" << text.toStdString();

    // Back in the main window once the preview has closed.
    QApplication::setActiveWindow(w.get());
    EXPECT_EVENTUALLY_TRUE(w->isActiveWindow());

    // From November on by payout date: the unpaid November row is never listed; by due month it
    // is. The end first: the start may not pass it.
    ASSERT_TRUE(typeDay(f->dftIdoszak->dtpEnd, QDate(2025, 12, 30)));
    ASSERT_TRUE(typeDay(f->dftIdoszak->dtpStart, QDate(2025, 11, 1)));
    QTest::mouseClick(f->btnLekerdezes, Qt::LeftButton);
    EXPECT_EQ(sorok(f), QStringList{str("Kiss Béla 0012345 Nem")});
    tick(f->rbUtalas, true);
    QTest::mouseClick(f->btnLekerdezes, Qt::LeftButton);
    EXPECT_EQ(sorok(f), QStringList());
    EXPECT_FALSE(f->btnNyomtatasiKep->isEnabled());

    // October by payout date and the gas works' title: the same ten rows.
    lekerdez(f, true, str("Gáz'Mű/Kft"), str("Gázmű"));
    EXPECT_EQ(sorok(f), okt);
    closeChildren(*w);
}

TEST_P(LevonasListaTest, TheExtendedListSelectsByDueMonthLikeTheList)
{
    SetIntDBParamOn(conn(), QStringLiteral("LFT_Kieg_Van"), 1);
    QTemporaryDir pdf;
    testpdf::PdfPresenter presenter(pdf.path());
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    Tfrm_LevonasLista *f = nyit(*w);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->btnExport->isVisibleTo(f));
    EXPECT_TRUE(f->btnBovitettNyomtatas->isVisibleTo(f));

    // Every title: "Lista"; the report counts what the list shows for the same period and title.
    lekerdez(f, false, str(" Mind"), str(" Mind"));
    QTest::mouseClick(f->btnBovitettNyomtatas, Qt::LeftButton);
    ASSERT_EQ(presenter.files.size(), 1);
    EXPECT_EQ(presenter.titles.last(), str("Lista"));
    QString text = presenter.text();
    EXPECT_TRUE(text.contains(QRegularExpression(str("10\\s+tétel")))) << text.toStdString();
    for (const char *s : {"2025. 10 hó", "Határozatszám:", "Szolgáltatónak:", "59 000 Ft", "500 000 Ft",
                          "Kimutatást készítette", "Kifizetést ellenőrizte", "Kibocsátó:"})
        EXPECT_TRUE(text.contains(str(s))) << s << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(str("Megállapítás, megszüntetés:")));

    // The gas works' title, the extended form, by payout date in the window: the report still
    // takes the due month.
    lekerdez(f, true, str("Gáz'Mű/Kft"), str("Gázmű"));
    ASSERT_TRUE(pickItem(f->cbFormatum, str("A4 fekvő bővített")));
    QTest::mouseClick(f->btnBovitettNyomtatas, Qt::LeftButton);
    ASSERT_EQ(presenter.files.size(), 2);
    EXPECT_EQ(presenter.titles.last(), str("Gáz'Mű/Kft"));
    text = presenter.text();
    EXPECT_TRUE(text.contains(QRegularExpression(str("10\\s+tétel")))) << text.toStdString();
    for (const char *s : {"Megállapítás, megszüntetés:", "Fogyasztó kód, fogyasztóhely azonosító:",
                          "FK1, 0012345"})
        EXPECT_TRUE(text.contains(str(s))) << s << "\n" << text.toStdString();
    closeChildren(*w);
}

TEST_P(LevonasListaTest, ProviderOutputsNeedALegalPersonAndPayoutDates)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    Tfrm_LevonasLista *f = nyit(*w);
    ASSERT_NE(f, nullptr);
    struct Eset {
        const char *mi;
        bool utalas;
        const char *szolgaltato;
        QPushButton *gomb;
        const QString &uzenet;
        int ikon;
    };
    const Eset esetek[] = {
        {"no provider", true, " Mind", f->btnSzolgaltatoiTablazat, LL::NincsJogiSzemely, MB_ICONEXCLAMATION},
        {"by due month", false, "Gáz'Mű/Kft", f->btnSzolgaltatoiTablazat, LL::NemUtalas, MB_ICONEXCLAMATION},
        {"CSV, by due month", false, "Gáz'Mű/Kft", f->btnCsvSzolgaltatoi, LL::NemUtalas, MB_ICONEXCLAMATION},
        {"CSV, no provider", true, " Mind", f->btnCsvSzolgaltatoi, LL::NincsJogiSzemely, MB_ICONEXCLAMATION},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.mi);
        lekerdez(f, e.utalas, str(e.szolgaltato), str(" Mind"));
        ScriptedMessageBoxes boxes;
        QTest::mouseClick(e.gomb, Qt::LeftButton);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text, e.uzenet);
        EXPECT_EQ(boxes.shown().at(0).caption, str("Hiba!"));
        EXPECT_EQ(boxes.shown().at(0).icon, e.ikon);
    }
    // The extended table from the grid's pop-up: the same texts with the error icon.
    ScriptedMessageBoxes boxes;
    f->aBovitettTablazat->trigger();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text, LL::NincsJogiSzemely);
    EXPECT_EQ(boxes.shown().at(0).icon, MB_ICONHAND);
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
    closeChildren(*w);
}

TEST_P(LevonasListaTest, TheProviderTableFillsTheTemplateAndTheCsvFollowsItsHeader)
{
    const QString py = python();
    if (py.isEmpty())
        GTEST_SKIP() << "openpyxl missing";
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    Tfrm_LevonasLista *f = nyit(*w);
    ASSERT_NE(f, nullptr);
    lekerdez(f, true, str("Gáz'Mű/Kft"), str("Gázmű"));
    ASSERT_EQ(f->quMaster->recordCount(), 10);

    const QString script = str(
        "import openpyxl,sys\n"
        "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
        "print(ws.title, ws.max_row, ws['A1'].value, ws['B2'].value, ws['V2'].value)\n"
        "print(ws['A3'].value, ws['C3'].value, ws['N3'].value, ws['N3'].number_format, ws['U3'].value,"
        " ws['U3'].number_format)\n"
        "r=[c.row for c in ws['C'] if c.value=='Ügyfél J'][0]\n"
        "print(r, repr(ws.cell(r,18).value), ws.cell(r,19).value, ws.cell(r,20).value, ws.cell(r,21).value)\n"
        "t=ws['A13']\n"
        "print(t.value, ws['U13'].value, ws.row_dimensions[13].height, t.alignment.wrap_text,"
        " ws['B13'].fill.fgColor.rgb, ws['T13'].fill.fgColor.rgb, ws['V13'].fill.fgColor.rgb, ws['U13'].fill.fill_type)\n"
        "print(ws['A3'].border.left.style, ws['A3'].border.top.style, ws['K7'].border.left.style,"
        " ws['V12'].border.right.style, ws['V12'].border.bottom.style, ws['V13'].border.right.style)\n");
    const QString nap = QDate::currentDate().toString(str("yyyy_MM_dd"));
    for (bool direkt : {false, true}) {
        SCOPED_TRACE(direkt ? "direct sum" : "formula");
        tick(f->cbDirekt, direkt);
        const QString fajl = QDir(m_dir.path()).filePath(direkt ? str("direkt") : str("keplet"));
        {
            SaveDialogAnswer answer(str("Excel"), fajl);
            QTest::mouseClick(f->btnSzolgaltatoiTablazat, Qt::LeftButton);
            EXPECT_TRUE(testwait::until([&] { return answer.answered; }));
            EXPECT_EQ(answer.proposedName, str("GázMűKft_") + nap + str("_analitika"));
            EXPECT_EQ(QDir(answer.openedIn).canonicalPath(), QDir(m_dir.path()).canonicalPath());
        }
        EXPECT_EQ(pythonRows(py, script, fajl + str(".xlsx")),
                  str("Adatok 13 Önkormányzat Határozatszám Megszűnés\n"
                      "Polgármesteri Hivatal Kiss Béla 0012345 @ 6000 # ##0\n"
                      "12 None 5000 1 5000\n"
                      "Utalás mindösszesen ")
                      + (direkt ? str("59000") : str("=SUM(U3:U12)"))
                      + str(" 32.0 True FFC0C0C0 FFC0C0C0 FFC0C0C0 None\n"
                            "thick thick thin thick thick thin\n"));
    }

    // A name typed without extension under the CSV kind: a ";"-separated list of the table.
    const QString lista = QDir(m_dir.path()).filePath(str("lista"));
    {
        SaveDialogAnswer answer(str("CSV"), lista);
        QTest::mouseClick(f->btnSzolgaltatoiTablazat, Qt::LeftButton);
        EXPECT_TRUE(testwait::until([&] { return answer.answered; }));
    }
    const QStringList tabla = csvRows(lista + str(".csv")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(tabla.size(), 11);
    EXPECT_TRUE(tabla[0].startsWith(str("('Hivatal', 'Határozatszám', 'Név'"))) << tabla[0].toStdString();
    EXPECT_TRUE(tabla[1].startsWith(str("('Polgármesteri Hivatal', 'H-1/2025', 'Kiss Béla'"))) << tabla[1].toStdString();

    // The provider's CSV: the shipped header lines, one line per row ending with ";".
    const QString csv = QDir(m_dir.path()).filePath(str("gaz"));
    {
        ScriptedMessageBoxes boxes;
        SaveDialogAnswer answer(str("Comma"), csv);
        QTest::mouseClick(f->btnCsvSzolgaltatoi, Qt::LeftButton);
        EXPECT_TRUE(testwait::until([&] { return answer.answered; }));
        EXPECT_TRUE(answer.proposedName.startsWith(str("SzolgTablazat"))) << answer.proposedName.toStdString();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text, LL::MentesKesz(csv + str(".csv")));
    }
    QFile file(csv + str(".csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 13); // two header lines, ten rows, the end
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(lines[i].endsWith(";\r")) << lines[i].toStdString();
    const QStringList rows = csvRows(csv + str(".csv")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 12);
    EXPECT_TRUE(rows[0].startsWith(str("('Szolgáltatói táblázat"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith(str("('Hivatal', 'Határozatszám'"))) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].startsWith(str("('Polgármesteri Hivatal', 'H-1/2025', 'Kiss Béla'"))) << rows[2].toStdString();
    EXPECT_TRUE(rows[11].contains(str("'', '5000', '1', '5000', '', '')"))) << rows[11].toStdString();
    closeChildren(*w);
}

TEST_P(LevonasListaTest, ExportWritesTheMonthsWorkbookAndOpensItOnYes)
{
    const QString py = python();
    if (py.isEmpty())
        GTEST_SKIP() << "openpyxl missing";
    SetIntDBParamOn(conn(), QStringLiteral("LFT_Kieg_Van"), 1);
    QList<QUrl> opened;
    setDesktopOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    Tfrm_LevonasLista *f = nyit(*w);
    ASSERT_NE(f, nullptr);
    lekerdez(f, false, str(" Mind"), str("Gázmű"));
    // No leaves the workbook closed; Yes opens it through the desktop.
    const QString fajl = QDir(m_dir.path()).filePath(str("KUL25_10.xlsx"));
    const QString masik = QDir(m_dir.path()).filePath(str("masik.xlsx"));
    for (int valasz : {IDNO, IDYES}) {
        ScriptedMessageBoxes boxes({valasz});
        SaveDialogAnswer answer(str("Excel"), valasz == IDNO ? fajl : masik);
        QTest::mouseClick(f->btnExport, Qt::LeftButton);
        EXPECT_TRUE(testwait::until([&] { return answer.answered; }));
        EXPECT_EQ(answer.proposedName, str("KUL25_10.xlsx"));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text, LL::ExportKesz);
    }
    setDesktopOpener({});
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(masik)});
    EXPECT_EQ(xlsxRows(py, fajl).split(QLatin1Char('\n')).mid(0, 5).join(QLatin1Char('\n')),
              str("('Tételek:', 10, None, None, None, None, None, None)\n"
                  "('Összesen:', 59000, None, None, None, None, None, None)\n"
                  "('Fogyasztóhely:', 'Fizető kód:', 'Név:', 'Utca:', 'Házszám:', 'Összeg:', 'Jogcím:', "
                  "'Határozatszám:')\n"
                  "('0012345', 'FK1', 'Kiss Béla', None, None, 6000, 'Rendszeres', 'H-1/2025')\n"
                  "('0012346', 'FK2', 'Ügyfél B', None, None, 6000, 'Rendszeres', 'H-2/2025')"));
    const QString script = str("import openpyxl,sys\n"
                               "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                               "print(ws.title, ws.max_row, ws['A3'].fill.fgColor.rgb, ws['C4'].font.b,"
                               " ws['F4'].fill.fgColor.rgb, ws['F4'].number_format)\n");
    EXPECT_EQ(pythonRows(py, script, fajl), str("2025. 10 13 FFC0C0C0 True FFFFFF99 ### ### ##0\" Ft\"\n"));
    closeChildren(*w);
}

KALVORA_DB_TEST_SUITE(LevonasListaTest);

} // namespace levonaslista_test
