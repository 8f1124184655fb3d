// The report window: the opening state, a run stopped by the TAJ list and run again by the
// correction, the close question, renumbering, deleting the last report, the list export read
// back by Python, the certificates handed to the word processor's stand-in and the search
// window with its printed list.

#include "tests/gyvszoc/oep/OEPTestSupport.h"
#include "tests/support/TestSpin.h"
#include "tests/support/TestEvents.h"

#include "common/model/lib/CommFunc.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "welfare/model/insurance/DataModuleDLL.h"
#include "welfare/ui/insurance/OEPEllenorzesFrame.h"
#include "welfare/ui/insurance/OEPJelentes.h"
#include "welfare/ui/insurance/OEPKereses.h"
#include "platform/core/MessageBox.h"
#include "platform/files/CodePage.h"
#include "platform/settings/SettingsKey.h"
#include "tests/programs/tavrin/lists/IktExportSupport.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestSaveDialog.h"
#include "tests/support/TestWait.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

// Drives the health-insurance report window through its own buttons, fields and actions, then
// checks what it shows against the rows left in oep_jelentes. A test inserts its clients, grants
// or finished report rows first and opens the window afterwards, because the opening report number
// and the queries are worked out from what is stored. Questions are answered by
// ScriptedMessageBoxes objects, whose scope limits their answers to one step, and other dialogs by
// static hooks or SaveDialogAnswer. The fixture beneath supplies a clock fixed in April 2025 and a
// private data folder, so years and written files do not depend on the machine.
class OEPJelentesTest : public OEPFajlTest {
protected:
    // The hooks are static or global and outlive the test. TajBekeres may hold a lambda with
    // references to a test's local variables, so it is dropped before the next test can reach it.
    // The base class goes last because it restores the data folder and the clock.
    void TearDown() override
    {
        TFrameOEPEllenorzesFrame::TajBekeres = nullptr;
        ShellOpenHook = nullptr;
        OEPFajlTest::TearDown();
    }

    // Elokeszit runs before Show, so the window is already filled when it appears. Rows that
    // should influence the opening state have to be inserted before this call: with an empty table
    // the window offers report 1, with a stored report 7 it offers 8.
    FormPtr<TFrm_OEPJelentes> ablak()
    {
        FormPtr<TFrm_OEPJelentes> w(CreateForm<TFrm_OEPJelentes>(nullptr, m_admin, &m_dm));
        w->Elokeszit();
        w->Show();
        return w;
    }

    // Asks the tab bar, not the page widget: a page that is not current is hidden as a widget even
    // when its tab can be seen. A page that is not in the control gives index -1 and so counts as
    // not visible.
    static bool lathato(TFrm_OEPJelentes &w, QWidget *lap)
    {
        return w.PageControl1->isTabVisible(w.PageControl1->indexOf(lap));
    }

    // Passed by address to the windows, so it has to outlive them. As a fixture member it does,
    // because the windows are locals of the test bodies.
    TDataModule2 m_dm{TDataModule1::adbOmniraName};
};

// Nothing is stored yet, so the number starts at 1 with no items, and the expected year is that of
// the fixture's fixed clock, not the machine's.
TEST_P(OEPJelentesTest, AFreshDatabaseShowsReportOneOfThisYear)
{
    auto w = ablak();
    EXPECT_EQ(w->seJelSzam->value(), 1);
    EXPECT_EQ(w->edEvszam->text(), QStringLiteral("2025"));
    EXPECT_EQ(w->edJelTip->text(), QStringLiteral("09"));
    EXPECT_EQ(w->edTetelSzam->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->cbTajEllenorzes->isChecked());
    EXPECT_EQ(w->edIgazolasCim->text(), QStringLiteral("Igazolás egészségügyi szolgáltatásra való jogosultságról"));
    EXPECT_EQ(w->pnlUres->text(), QStringLiteral("Nyomja meg a \"Lekérdezés\" gombot az előző fülön."));
    EXPECT_FALSE(lathato(*w, w->tsHibalista));
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsBeallitasok);
    EXPECT_TRUE(w->btnLekerdezes->isVisible());
    // Digits only.
    retype(w->edAdoszam, QString());
    // Real key presses are needed here, since setText on a line edit bypasses validators. The
    // letter and the dash are dropped and typing goes on after them, so 12a-34 ends as 1234.
    QTest::keyClicks(w->edAdoszam, QStringLiteral("12a-34"));
    EXPECT_EQ(w->edAdoszam->text(), QStringLiteral("1234"));
}

// One client has a valid TAJ number and the other has none, which the kliens helper stores as
// NULL. The whole run has to wait for the one bad client.
TEST_P(OEPJelentesTest, TheTajListStopsTheRunAndItsCorrectionRunsItAgain)
{
    ScriptedMessageBoxes boxes;
    const int a = kliens(QStringLiteral("Alma"), QStringLiteral("Anna"), QStringLiteral("555444333"));
    const int b = kliens(QStringLiteral("Bodza"), QStringLiteral("Béla"), QString());
    tamogatas(a, QDate(2025, 3, 1));
    tamogatas(b, QDate(2025, 3, 1));
    auto w = ablak();
    w->btnLekerdezes->click();
    // Not even Anna's row is written, although her number is valid: 555444333 gives
    // 15+35+15+28+12+28+9+21 = 163 with weights 3 and 7 in turn, and the last digit, 3, matches.
    EXPECT_EQ(sorok(), 0);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsHibalista);
    EXPECT_FALSE(lathato(*w, w->tsLista));
    QListWidget *lista = w->FrameOEPEllenorzes1->lbTAJ;
    ASSERT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->item(0)->text(), QStringLiteral("Bodza Béla (1960.05.06) -  TAJ Szám Ismeretlen"));
    EXPECT_TRUE(w->FrameOEPEllenorzes1->btnMentes->isEnabled());
    EXPECT_FALSE(w->FrameOEPEllenorzes1->btnJavitas->isEnabled());

    // A wrong number stays in the list with the typed text.
    QString valasz = QStringLiteral("234567899");
    TFrameOEPEllenorzesFrame::TajBekeres = [&](QWidget *, QString &taj) {
        taj = valasz;
        return true;
    };
    w->FrameOEPEllenorzes1->lbTAJDblClick(lista->item(0));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text, QStringLiteral("Ez a TAJ szám hibás!"));
    EXPECT_EQ(boxes.shown().at(0).caption, QStringLiteral("OEP jelentés"));
    EXPECT_EQ(lista->item(0)->text(), QStringLiteral("Bodza Béla (1960.05.06) - 234567899"));
    // The refused text is shown in the list only; the client's record still holds NULL.
    EXPECT_TRUE(value(QStringLiteral("SELECT tajszam FROM SzeUgyfel WHERE UgyfelID = ?"), {b}).isNull());

    valasz = QStringLiteral("234567898");
    // The corrected number empties the list, and that alone starts the query again: the button is
    // not clicked a second time, yet both clients now have rows in report 1.
    w->FrameOEPEllenorzes1->lbTAJDblClick(lista->item(0));
    EXPECT_EQ(lista->count(), 0);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsLista);
    EXPECT_EQ(w->seJelSzam->value(), 1);
    EXPECT_EQ(w->edTetelSzam->text(), QStringLiteral("2"));
    // Both grants are open, so the end date is empty and tetelek trims the space it would leave
    // behind.
    EXPECT_EQ(tetelek(1), (QStringList{QStringLiteral("1 N Alma 2025.03.01"), QStringLiteral("2 N Bodza 2025.03.01")}));
    EXPECT_TRUE(w->aVeglegesites->isVisible());
    // Once report 1 has rows, the window offers finalising and deleting in place of another query.
    EXPECT_FALSE(w->btnLekerdezes->isVisible());
    EXPECT_EQ(w->aUtolsoTorles->text(), QStringLiteral("Utolsó jelentés törlése (1.jelentés)"));
    EXPECT_EQ(w->pnlUres->text(), QStringLiteral("Nincs jelenteni való tétel."));
}

// Fills the two lists directly, without clients in the database, so that only the layout and the
// encoding of the saved file are tested.
TEST_P(OEPJelentesTest, TheErrorListIsSavedInCodePage1250)
{
    PrivateHome home;
    auto w = ablak();
    w->FrameOEPEllenorzes1->AddTAJLista(QStringLiteral("Őr Ödön (1960.05.06)"), QStringLiteral(" TAJ Szám Ismeretlen"),
                                        1);
    // Same name and same last argument as the entry before it. The expected file holds one line
    // for this person, with the text given first.
    w->FrameOEPEllenorzes1->AddTAJLista(QStringLiteral("Őr Ödön (1960.05.06)"), QStringLiteral("1"), 1);
    w->FrameOEPEllenorzes1->AddAllampLista(QStringLiteral("Cser Cili (1960.05.06)"), 2);
    const QString fajl = QDir(home.documents()).filePath(QStringLiteral("hibak.txt"));
    {
        SaveDialogAnswer answer(QStringLiteral("Szöveg"), fajl);
        w->FrameOEPEllenorzes1->btnMentes->click();
    }
    QFile f(fajl);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Compares raw bytes, because reading as text would hide a wrong line end or encoding. Ő is
    // the single byte D5 in code page 1250 and two bytes in UTF-8. The title carries the machine's
    // current date, not the fixture's fixed one.
    EXPECT_EQ(bytes,
              encodeCodePage(QStringLiteral("OEP jelentés hibalista %1.txt\r\n"
                                            "A következő ügyfelek TAJ száma hibás, vagy nincs kitöltve:\r\n"
                                            "Őr Ödön (1960.05.06) -  TAJ Szám Ismeretlen\r\n"
                                            "\r\n"
                                            "A következő ügyfelek állampolgársága hibás:\r\n"
                                            "Cser Cili (1960.05.06)\r\n")
                                 .arg(QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"))),
                             CodePage::CP1250));
}

// The client's TAJ number is valid, so the citizenship is the only thing that holds the run back.
TEST_P(OEPJelentesTest, TheCitizenshipFixRunsTheQueryAgain)
{
    ScriptedMessageBoxes boxes({IDYES});
    const int ismeretlen = allampolgarsag(QStringLiteral("Ismeretlen"), QStringLiteral("000"));
    const int c = kliens(QStringLiteral("Cser"), QStringLiteral("Cili"), QStringLiteral("555444333"), ismeretlen);
    tamogatas(c, QDate(2025, 3, 1));
    // A second grant of the same client, with another form. It shows that the error list has one
    // entry per client, while the finished report has one row per grant.
    tamogatas(c, QDate(2025, 1, 1), {}, 5009);
    auto w = ablak();
    w->btnLekerdezes->click();
    ASSERT_EQ(w->FrameOEPEllenorzes1->lbAllamp->count(), 1);
    w->FrameOEPEllenorzes1->btnJavitas->click();
    EXPECT_EQ(boxes.shown().at(0).text, QStringLiteral("Biztosan javítja a listában szereplő ügyfeleket magyar-ra?"));
    EXPECT_EQ(value(QStringLiteral("SELECT allampolgarsagid FROM SzeUgyfel WHERE UgyfelID = ?"), {c}).toInt(),
              m_magyar);
    // Two rows without another click on the query button: answering Yes both corrected the client
    // and repeated the run.
    EXPECT_EQ(sorok(QStringLiteral("Jel_Szam = 1")), 2);
}

// Each answer gets its own ScriptedMessageBoxes, so a question asked at the wrong step cannot use
// up an answer meant for a later one.
TEST_P(OEPJelentesTest, TheCloseQuestionFinalisesDiscardsOrKeepsTheWindow)
{
    const int a = kliens(QStringLiteral("Alma"), QStringLiteral("Anna"), QStringLiteral("555444333"));
    tamogatas(a, QDate(2025, 3, 1));
    auto w = ablak();
    // The apostrophe has to survive being saved and loaded, which would fail if the value were
    // pasted unescaped into an SQL statement.
    retype(w->edCegNev, QStringLiteral("O'Hivatal"));
    // The run leaves a row that is not finalised, and closing the window then asks what to do with
    // it.
    w->btnLekerdezes->click();
    ASSERT_EQ(sorok(), 1);
    {
        ScriptedMessageBoxes boxes({IDCANCEL});
        w->Close();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text, QStringLiteral("Véglegesíti a(z): 1. számú jelentést?"));
        EXPECT_EQ(boxes.shown().at(0).caption, QStringLiteral("Véglegesítés"));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(sorok(), 1);
    }
    // The settings were saved by the cancelled request too.
    EXPECT_EQ(DataModule1->GetStrDBParam(QStringLiteral("INT_CEG_NEV"), QString()), QStringLiteral("O'Hivatal"));
    EXPECT_TRUE(QFile::exists(TFrm_OEPJelentes::ZimraIniFileName()));
    {
        // No throws the unfinalised rows away, whereas Cancel above kept both the rows and the
        // window.
        ScriptedMessageBoxes boxes({IDNO});
        w->Close();
        EXPECT_EQ(sorok(), 0);
    }

    // Finalised by Yes.
    auto v = ablak();
    EXPECT_EQ(v->edCegNev->text(), QStringLiteral("O'Hivatal"));
    v->btnLekerdezes->click();
    ScriptedMessageBoxes boxes({IDYES});
    v->Close();
    EXPECT_EQ(sorok(QStringLiteral("Fix = 1")), 1);
}

// Both rows belong to a finalised report (Fix = 1), which is why renumbering and deleting each ask
// twice here.
TEST_P(OEPJelentesTest, RenumberingAndDeletingTheLastReportAskFirst)
{
    for (int tet = 1; tet <= 2; ++tet)
        exec(QStringLiteral("INSERT INTO oep_jelentes (Ev, Jel_Szam, Jel_Tet, Javitas, Vez_nev, Fix) VALUES ('2025', "
                            "7, ?, 'N', 'X', 1)"),
             {tet});
    auto w = ablak();
    // The window offers the highest stored number plus one, 7 + 1 = 8. Typing 7 then brings up the
    // stored report with its two items.
    EXPECT_EQ(w->seJelSzam->value(), 8);
    typeNumber(w->seJelSzam, 7);
    EXPECT_EQ(w->edTetelSzam->text(), QStringLiteral("2"));
    {
        ScriptedMessageBoxes boxes;
        // Starting from 7, the number 5 is refused with a single message and no question, while 6,
        // tried next, gets as far as the questions.
        retype(w->edUjSzam, QStringLiteral("5"));
        w->btnModositas->click();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text, QStringLiteral("Az új jelentés szám nem lehet kissebb mint a régi"));
        EXPECT_EQ(boxes.shown().at(0).caption, QStringLiteral("Hiba"));
    }
    EXPECT_EQ(sorok(QStringLiteral("Jel_Szam = 7")), 2);
    typeNumber(w->seJelSzam, 7);
    {
        // A finalised report needs the second answer too.
        ScriptedMessageBoxes boxes({IDYES, IDNO});
        retype(w->edUjSzam, QStringLiteral("6"));
        w->btnModositas->click();
        ASSERT_EQ(boxes.shown().size(), 2);
        EXPECT_EQ(boxes.shown().at(1).text,
                  QStringLiteral("A a(z)7. számú jelentés véglegesítve lett, ennek ellenére módosítja a(z): 6. számú "
                                 "jelentésre ?"));
        EXPECT_EQ(sorok(QStringLiteral("Jel_Szam = 7")), 2);
        // After the second No the number box already shows 6 although the rows are still under 7.
        // That is why 7 is typed again before the next attempt; the new number field still holds
        // 6.
        EXPECT_EQ(w->seJelSzam->value(), 6);
    }
    typeNumber(w->seJelSzam, 7);
    {
        ScriptedMessageBoxes boxes({IDYES, IDYES});
        w->btnModositas->click();
        EXPECT_EQ(sorok(QStringLiteral("Jel_Szam = 6")), 2);
        EXPECT_EQ(w->edTetelSzam->text(), QStringLiteral("2"));
    }

    {
        // Report 6 is now the last one. A No to the second question must leave its rows and the
        // current page as they were.
        ScriptedMessageBoxes boxes({IDYES, IDNO});
        w->aUtolsoTorles->trigger();
        ASSERT_EQ(boxes.shown().size(), 2);
        EXPECT_EQ(boxes.shown().at(0).text, QStringLiteral("Törli a(z): 6. számú jelentést?"));
        EXPECT_EQ(boxes.shown().at(1).caption, QStringLiteral("Törlés megerősítés"));
        EXPECT_EQ(sorok(), 2);
        EXPECT_EQ(w->PageControl1->currentWidget(), w->tsBeallitasok);
    }
    ScriptedMessageBoxes boxes({IDYES, IDYES});
    w->aUtolsoTorles->trigger();
    EXPECT_EQ(sorok(), 0);
}

// The row is inserted directly, with the doubled apostrophe being SQL's way to write O'Neil, so no
// query run is needed before exporting.
TEST_P(OEPJelentesTest, TheListExportsReadBackWithPython)
{
    PrivateHome home;
    exec(QStringLiteral("INSERT INTO oep_jelentes (Ev, Jel_Szam, Jel_Tet, Javitas, Vez_nev, Taj, Jogcim, Fix)"
                        " VALUES ('2025', 1, 1, 'N', 'O''Neil', '555444333', '2718', 0)"));
    auto w = ablak();
    typeNumber(w->seJelSzam, 1);
    ASSERT_EQ(w->edTetelSzam->text(), QStringLiteral("1"));
    // Given without an extension: the export adds .csv itself, and the file is read back under
    // that name.
    const QString csv = QDir(home.documents()).filePath(QStringLiteral("oep"));
    {
        SaveDialogAnswer answer(QStringLiteral("text"), csv);
        w->aListaExport->trigger();
    }
    const QString rows = csvRows(csv + QStringLiteral(".csv"));
    // Python prints a string containing an apostrophe in double quotes, and uses an escaped
    // apostrophe only if the text holds double quotes as well, so either form is accepted.
    EXPECT_TRUE(rows.contains(QStringLiteral("'O\\'Neil'")) || rows.contains(QStringLiteral("\"O'Neil\"")))
        << rows.toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("'Taj szám'"))) << rows.toStdString();
    // The legal title 2718 is listed as 2717.
    EXPECT_TRUE(rows.contains(QStringLiteral("'2717'"))) << rows.toStdString();

    const QString xls = QDir(home.documents()).filePath(QStringLiteral("oep.xls"));
    {
        SaveDialogAnswer answer(QStringLiteral("Excel"), xls);
        w->aListaExport->trigger();
    }
    const QString python = pythonWith(QStringLiteral("openpyxl"));
    // With no Python for openpyxl the path is empty and the workbook's content is not checked. The
    // dialog was given oep.xls, but the file read is oep.xlsx.
    if (!python.isEmpty()) {
        const QString book = xlsxRows(python, xls + QStringLiteral("x"));
        EXPECT_TRUE(book.contains(QStringLiteral("555444333"))) << book.toStdString();
    }
}

// One grant of a client with two address rows has to produce two certificates.
TEST_P(OEPJelentesTest, CertificatesGoToTheWordProcessorOnePerAddressRow)
{
    const int a = kliens(QStringLiteral("Alma"), QStringLiteral("Anna"), QStringLiteral("555444333"));
    tamogatas(a, QDate(2025, 4, 3));
    exec(QStringLiteral("INSERT INTO CimTelepules (TelepulesNev, IrSzam) VALUES ('Szeged', '6720')"));
    const int telepules = value(QStringLiteral("SELECT MAX(TelepulesID) FROM CimTelepules")).toInt();
    // The two addresses differ only in the house number, and neither is marked as primary, so
    // nothing singles one of them out.
    for (const char *hsz : {"1", "2"})
        exec(QStringLiteral("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID, Hazszam)"
                            " VALUES (?, (SELECT MIN(ID) FROM CimTipus), 0, ?, ?)"),
             {a, telepules, QString::fromLatin1(hsz)});

    QDir().mkpath(path(QStringLiteral("bin")));
    const QString pennard = path(QStringLiteral("bin/Pennard"));
    const QString args = path(QStringLiteral("pennard.args"));
    writeAll(pennard,
             QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.tmp'\n"
                            "mv '%1.tmp' '%1'\n")
                 .arg(args)
                 .toUtf8());
    // Without the execute permission the script could not be started as a program.
    QFile::setPermissions(pennard, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeAll(path(QStringLiteral("bin/pennard.version")), "2.0.0.35");
    SettingsKey suite = SettingsKey::suite();
    suite.writeString(QStringLiteral("Settings"), QStringLiteral("PennardProgram"), pennard);
    suite.sync();

    auto w = ablak();
    w->btnLekerdezes->click();
    ASSERT_EQ(w->edTetelSzam->text(), QStringLiteral("1"));
    const QString sablon = path(QStringLiteral("igazolas.rtf"));
    TFrm_OEPJelentes::IratmintaValasztas = [&](QWidget *, const QString &) { return sablon; };
    w->IratmintaClick();
    TFrm_OEPJelentes::IratmintaValasztas = nullptr;
    EXPECT_EQ(w->edIratminta->text(), sablon);
    w->aIgazolas->trigger();
    // The program runs as a separate process, so its output appears some time after the action
    // returns.
    ASSERT_EVENTUALLY_TRUE(QFile::exists(args));
    EXPECT_TRUE(cp1250Szoveg(args).contains(QStringLiteral("-USEPARAMETERFILE")));
    const QString valtozok = cp1250Szoveg(PennardVarIniFileName());
    EXPECT_TRUE(valtozok.contains(QStringLiteral("FileName=") + sablon)) << valtozok.toStdString();
    EXPECT_TRUE(valtozok.contains(QStringLiteral("ModulID=14")));
    // Sections 1 and 2 belong to the two addresses; a third would mean that rows were multiplied.
    EXPECT_TRUE(valtozok.contains(QStringLiteral("[DETAIL2]"))) << valtozok.toStdString();
    EXPECT_FALSE(valtozok.contains(QStringLiteral("[DETAIL3]")));
    EXPECT_TRUE(valtozok.contains(QStringLiteral("&OEP_FELVDb=2025. április 03."))) << valtozok.toStdString();
    EXPECT_TRUE(valtozok.contains(QStringLiteral("&OEP_FELVD=2025. 04. 03.")));
    EXPECT_TRUE(valtozok.contains(QStringLiteral("&OEP_BVEG= .")));
    // The variables file holds personal data, so neither the group nor other users may read it.
    // The mask keeps just those two bits, and the result has to be empty.
    EXPECT_EQ(QFile::permissions(PennardVarIniFileName()) & (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions());
    // The certificate log is dated with the machine's date, not the fixture's clock, and gets one
    // row per certificate.
    const QString ma = QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OEP_Igazolas WHERE Datum = ?"), {ma}).toInt(), 2);
}

TEST_P(OEPJelentesTest, TheSearchWindowFiltersSortsAndPrints)
{
    // This local array hides the fixture's sorok() method inside the test. The third row has an
    // empty start date, which the window has to load along with the real ones.
    const struct {
        const char *vez;
        const char *kezdet;
    } sorok[] = {{"Kovács", "2025.03.01"}, {"Ábel", "2024.01.02"}, {"Zárai", ""}};
    for (const auto &s : sorok)
        exec(QStringLiteral("INSERT INTO oep_jelentes (Ev, Jel_Szam, Jel_Tet, Javitas, Vez_nev, Uto_nev, Taj, Kezdet, "
                            "szul_dat, Fix) VALUES ('2025', 1, 1, 'N', ?, 'Anna', '555444333', ?, '1960.05.06', 1)"),
             {QString::fromUtf8(s.vez), QString::fromUtf8(s.kezdet)});
    FormPtr<TFRMOEPKereses> w(CreateForm<TFRMOEPKereses>(nullptr, m_admin, 0, FormStyleMDIChild));
    w->Show();
    QApplication::processEvents();
    ASSERT_EQ(w->quMaster->recordCount(), 3);
    // The start dates were inserted as text such as 2025.03.01, yet the window has to deliver the
    // field as a real date.
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Kezdet"))->kind(), FieldKind::Date);

    // The filter fields are found by object name, made of the grid's name and the column's. A
    // renamed column would give null here, hence the check before use.
    auto *szuro = w->plMasterFilter->findChild<QLineEdit *>(QStringLiteral("fcdbgMasterVez_nev"));
    ASSERT_NE(szuro, nullptr);
    retype(szuro, QStringLiteral("kov"));
    // Typing only starts a timer, and the refresh follows when it fires. Both have to be idle,
    // because the timer alone may already have stopped while the rows are still being fetched.
    // Lower-case kov has to find Kovács.
    ASSERT_EVENTUALLY_TRUE(!w->timMaster->isActive() && !w->InRefreshMaster());
    ASSERT_EQ(w->quMaster->recordCount(), 1);
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Vez_nev"))->valueAt(0).toString(), QStringLiteral("Kovács"));
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Kezdet"))->valueAt(0).toDate(), QDate(2025, 3, 1));
    retype(szuro, QString());
    ASSERT_EVENTUALLY_TRUE(!w->timMaster->isActive() && !w->InRefreshMaster());

    // Taken after the filter has been cleared, so the printed list covers all three rows again.
    const RowSet lista = w->ListaSorok();
    ASSERT_EQ(lista.size(), 3);
    TqrBaseRep1 report(lista);
    const QString pdf = path(QStringLiteral("oep.pdf"));
    ASSERT_TRUE(report.exportPdf(pdf));
    QProcess p;
    // The dash sends the extracted text to standard output, and -layout keeps the columns in
    // place. If pdftotext cannot be started, waitForFinished returns false and the test fails.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString szoveg = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *fejlec : {"Jel.szám", "Vez.név", "Ker.név", "Hat.Kezd.", "Szün.Kezd.", "Szün.Vége.", "Hat.Vége."})
        EXPECT_TRUE(szoveg.contains(QString::fromUtf8(fejlec))) << fejlec;
    EXPECT_TRUE(szoveg.contains(QStringLiteral("OEP lista")));
    EXPECT_TRUE(szoveg.contains(QStringLiteral("2025.03.01")));
}

// Bodies written with TEST_P run only when their suite is instantiated, which happens here.
KALVORA_DB_TEST_SUITE(OEPJelentesTest);
