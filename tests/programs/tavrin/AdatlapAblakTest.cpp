// The statistical data sheet opened from the real registration windows: a case's document by its
// "A" and "B" actions, a collective's document by "Nyomtatvány" and its "C" and "D" entries. A new
// sheet takes the completion date and its issuer, "Mentés" stores one row that opens again as the
// stored sheet; a case without archive item has no "B" data to print; the close question and
// "Mentés" follow right 11009; a code is picked through the code-table editor only while editing;
// the point titles come from the year's data-sheet rows; the printer choice sets the program's
// current printer.

#include "tests/programs/tavrin/FoszamosAblakTestSupport.h"
#include "tests/programs/tavrin/SablonTestSupport.h"

#include "common/ui/output/Printerselect.h"
#include "platform/report/ReportPrinter.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/archive/ExpKodTablak.h"
#include "registry/ui/archive/KolcsonzesNyomtatvanyok.h"
#include "registry/ui/datasheet/IktAdatlap2007.h"
#include "registry/ui/registration/GyujtoszamosIktatas.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestShortcuts.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace foszamostest;

namespace {

// The window active and the focus on a control, as a clerk finds it.
void aktiv(QWidget &w, QWidget *fokusz)
{
    // Activation arrives through the event loop, and a focus set earlier would not yet show in
    // QApplication::focusWidget(), so each step is waited for. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    w.activateWindow();
    ASSERT_EVENTUALLY_EQ(w.isActiveWindow(), true);
    fokusz->setFocus();
    ASSERT_EVENTUALLY_EQ(QApplication::focusWidget() == fokusz, true);
}

// Replaces a field's content through the keyboard. Ctrl+A only selects, and the first typed
// character overwrites the selection, so an empty szoveg would leave the old text in place.
void gepel(TfrmIktAdatlap2007 &d, QLineEdit *mezo, const QString &szoveg)
{
    aktiv(d, mezo);
    QTest::keyClick(mezo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(mezo, szoveg);
    // Leaving the field ends the input as a clerk would, before the caller clicks a button or
    // closes the window.
    QTest::keyClick(mezo, Qt::Key_Tab);
}

// What the sheet showed when it opened.
struct Lap {
    QString cim;
    QString szam;
    QString ev;
    bool aLap = false, bLap = false;
    // Taken from the dataset's fields, not from the controls, so they hold the values themselves
    // and no display format.
    QVariant expedialas, kiallito;
    // The flags start as false, so an expectation of true also fails when the handler that fills
    // the struct never ran.
    bool mentesLathato = false, nyomtatEngedve = false;
    QString munkaOrak;
    QStringList uzenetek;
};

// Copies the values out while the sheet is still open: the tests compare them after kattint has
// returned, when the dialog has been closed.
Lap olvas(TfrmIktAdatlap2007 &d)
{
    Lap l;
    l.cim = d.windowTitle();
    l.szam = d.lbIktatoszamErtek->text();
    l.ev = d.lbEvErtek->text();
    l.aLap = d.pcAdatlap->isTabVisible(d.pcAdatlap->indexOf(d.tsA));
    l.bLap = d.pcAdatlap->isTabVisible(d.pcAdatlap->indexOf(d.tsB));
    // Reduced to the date, so that it compares equal to a plain QDate such as 2026-03-10.
    l.expedialas = d.quAdatlap->fieldByName(QStringLiteral("ALExpeditalasDatum"))->asDateTime().date();
    l.kiallito = d.quAdatlap->fieldByName(QStringLiteral("ALKiallitotta"))->value();
    l.mentesLathato = d.btnMentes->isVisible();
    l.nyomtatEngedve = d.Nyomtathato();
    l.munkaOrak = d.edMunkaOrak->text();
    return l;
}

} // namespace

// Base of the data-sheet tests. A usual test creates a document with harmadikIrat, selects it with
// allIraton and opens the sheet with kattint, whose handler works the modal dialog; the stored
// rows are then read straight from the database with adatlap and sorok.
class AdatlapAblakTest : public FoszamosAblakTest {
protected:
    void SetUp() override
    {
        FoszamosAblakTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that method, so without this
        // check the inserts below would still be run.
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterIktAdatlap();
        // The UserID ties this staff row to the logged-in administrator. The second row, inserted
        // below, has none, so the tests can tell the two possible issuers apart.
        exec(str("INSERT INTO Dolgozo (DolgozoNev, Aktiv, TipusID, UserID) VALUES ('Saját Dolgozó', 1, 1, ?)"),
             {m_admin});
        // The largest ID is that of the row just inserted, so this has to be read before the next
        // insert into Dolgozo.
        sajat = one(str("SELECT MAX(DolgozoID) FROM Dolgozo")).toLongLong();
        exec(str("INSERT INTO Dolgozo (DolgozoNev, Aktiv, TipusID) VALUES ('Előadó Béla', 1, 1)"));
        eloado = one(str("SELECT MAX(DolgozoID) FROM Dolgozo")).toLongLong();
        // With three codes, picking the middle one shows that the selection goes by key and does
        // not just land on the first or last row.
        for (const char *kod : {"1", "2", "3"})
            exec(str("INSERT INTO IktJogEljartipus (Kod, MEGNEVEZES, Aktiv) VALUES (?, ?, 1)"),
                 {str(kod), str("Eljárás %1").arg(str(kod))});
        // The setting is kept outside the database, so each test starts by putting it back to off;
        // one that needs it on must set it before opening the sheet.
        kiallitoAzEloado(false);
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp returned early, so this can run without a
        // registration before it.
        RegisterIktAdatlap(false);
        FoszamosAblakTest::TearDown();
    }

    void kiallitoAzEloado(bool on)
    {
        SettingsKey p = SettingsKey::program(programRegistryKeyName());
        p.writeBool(str("Settings"), str("Adatlapkiallitoazeloado"), on);
        p.sync();
    }
    // Document 3 of case 12/2026, completed on 2026-03-10, the case's officer set.
    qint64 harmadikIrat(bool tetel = true, int szam = 12)
    {
        // The defaults give case 12 with an archive item; tetel = false creates the case without
        // one.
        const qint64 u = ugy(szam, 2, tetel);
        exec(str("UPDATE IktFoszam SET IFEloado = ? WHERE IktFoszamID = ?"), {eloado, u});
        const qint64 i = irat(u, 3, true);
        exec(str("UPDATE IktAlszam SET IAElintezve = ? WHERE IktAlszamID = ?"), {QDate(2026, 3, 10), i});
        // Remembered for allIraton, which selects the case by it; harmadikIrat therefore has to
        // come first.
        m_ugy = u;
        return i;
    }
    // The registration window standing on the case and the document, as the clerk chose them.
    void allIraton(qint64 i)
    {
        ASSERT_TRUE(nyit());
        // The case is chosen before the document, because the detail grid is searched for a row
        // belonging to the selected case.
        ASSERT_TRUE(chooseRowByKeys(m_form->dbgMaster, m_form->quMaster, str("IktFoszamID"), m_ugy));
        ASSERT_TRUE(chooseRowByKeys(m_form->dbgDetail, m_form->quDetail, str("IktAlszamID"), i));
        m_form->Kapuzas();
    }
    // Clicks the action's button in the registration window; the sheet is worked by the handler.
    QStringList kattint(QToolButton *gomb, std::function<void(TfrmIktAdatlap2007 &)> kezelo, QList<int> valaszok = {})
    {
        // Has to be set before the click: the sheet is modal, so mouseClick returns only after it
        // has closed. The handler runs in between and must close the sheet itself, or the test
        // would hang.
        whenModalShown<TfrmIktAdatlap2007>(std::move(kezelo));
        ScriptedMessageBoxes boxes(std::move(valaszok));
        m_form->Kapuzas();
        lapjara(gomb);
        EXPECT_TRUE(gomb->isVisibleTo(m_form));
        QTest::mouseClick(gomb, Qt::LeftButton);
        QStringList shown;
        // Holds the texts recorded by this function's own boxes. A handler that wants the messages
        // of a single step puts a second ScriptedMessageBoxes around that step.
        for (const MessageBoxRequest &r : boxes.shown())
            shown << r.text;
        return shown;
    }
    // Reads one column of the document's sheet of the given kind. A column name cannot be bound as
    // a parameter, so it is put into the text: "MunkaOrak" gives SELECT MunkaOrak FROM IktAdatlap,
    // while the document and the kind are bound.
    QVariant adatlap(qint64 i, const char *tipus, const char *oszlop)
    {
        return one(str("SELECT %1 FROM IktAdatlap WHERE IktAlszamID = ? AND ALTipus = ?").arg(str(oszlop)),
                   {i, str(tipus)});
    }
    // Counts both kinds together: a document with an "A" and a "B" sheet gives 2.
    int sorok(qint64 i) { return one(str("SELECT COUNT(*) FROM IktAdatlap WHERE IktAlszamID = ?"), {i}).toInt(); }

    // m_ugy is written by harmadikIrat and stays 0 in tests that build their case themselves.
    qint64 sajat = 0, eloado = 0, m_ugy = 0;
};

// Opens the sheet twice on one document: the first pass types 12 and saves, the second must show
// that value and leave both the row count and the row's ID as they were.
TEST_P(AdatlapAblakTest, ANewASheetIsStoredOnceAndOpensAgainAsTheStoredSheet)
{
    const qint64 i = harmadikIrat();
    allIraton(i);
    Lap uj;
    kattint(m_form->TSFoadatai->findChild<QToolButton *>(str("btnAdatlap")), [&](TfrmIktAdatlap2007 &d) {
        uj = olvas(d);
        gepel(d, d.edMunkaOrak, str("12"));
        QTest::mouseClick(d.btnMentes, Qt::LeftButton);
        // After saving, button and pages are both disabled, so a second click cannot store the
        // sheet again.
        EXPECT_FALSE(d.btnMentes->isEnabled());
        EXPECT_FALSE(d.pcAdatlap->isEnabled());
        QTest::mouseClick(d.btnBezaras, Qt::LeftButton);
    });
    EXPECT_EQ(uj.cim, str("Új \"A\" adatlap"));
    // Case number and document number: harmadikIrat creates case 12 by default and document 3 in
    // it.
    EXPECT_EQ(uj.szam, str("12/3"));
    EXPECT_EQ(uj.ev, str("2026"));
    EXPECT_TRUE(uj.aLap);
    EXPECT_FALSE(uj.bLap);
    EXPECT_EQ(uj.expedialas, QVariant(QDate(2026, 3, 10)));
    // Adatlapkiallitoazeloado off: the user's own staff row.
    EXPECT_EQ(uj.kiallito.toLongLong(), sajat);
    EXPECT_TRUE(uj.mentesLathato);
    EXPECT_TRUE(uj.nyomtatEngedve);
    // An ASSERT, since the column checks that follow mean nothing unless exactly one row exists.
    ASSERT_EQ(sorok(i), 1);
    EXPECT_EQ(adatlap(i, "A", "MunkaOrak").toInt(), 12);
    EXPECT_EQ(adatlap(i, "A", "ALKiallitotta").toLongLong(), sajat);
    EXPECT_EQ(adatlap(i, "A", "RogzitoID").toInt(), m_admin);
    // The ID is kept for comparison at the end: the same ID shows that reopening neither replaced
    // nor duplicated the row.
    const QVariant sor = adatlap(i, "A", "IktAdatlapID");

    // Opened again and left by Esc ("Bezárás"), nothing asked.
    Lap tarolt;
    QStringList kozos;
    // Starts at -1, so that a handler that never ran is not mistaken for zero questions.
    int kerdesek = -1;
    kattint(m_form->TSFoadatai->findChild<QToolButton *>(str("btnAdatlap")), [&](TfrmIktAdatlap2007 &d) {
        tarolt = olvas(d);
        kozos = SharedShortcuts(&d);
        // Qt matches shortcuts only in the active window, so the window is activated before Esc is
        // sent.
        aktiv(d, d.btnBezaras);
        ScriptedMessageBoxes boxes;
        QTest::keyClick(d.btnBezaras, Qt::Key_Escape);
        kerdesek = int(boxes.shown().size());
    });
    EXPECT_EQ(kozos, QStringList());
    EXPECT_EQ(kerdesek, 0);
    EXPECT_EQ(tarolt.cim, str("Tárolt \"A\" adatlap"));
    EXPECT_EQ(tarolt.munkaOrak, str("12"));
    EXPECT_EQ(sorok(i), 1);
    EXPECT_EQ(adatlap(i, "A", "IktAdatlapID"), sor);
}

TEST_P(AdatlapAblakTest, ACaseWithoutArchiveItemSavesItsBSheetButCannotPrintIt)
{
    // Has to precede the opening of the sheet, because the issuer is filled in when a new sheet is
    // created.
    kiallitoAzEloado(true);
    // False leaves out the archive item, the one thing this case lacks compared with the other
    // tests; number 14 replaces the default 12.
    const qint64 i = harmadikIrat(false, 14);
    allIraton(i);
    Lap b;
    // The "B" sheet has its own button on another page, TSElintezes, while the "A" sheet is opened
    // from TSFoadatai.
    const QStringList shown = kattint(m_form->TSElintezes->findChild<QToolButton *>(str("btnAlszamAdatlap")), [&](TfrmIktAdatlap2007 &d) {
        b = olvas(d);
        QTest::mouseClick(d.btnMentes, Qt::LeftButton);
        QTest::mouseClick(d.btnBezaras, Qt::LeftButton);
    });
    // Counts this one text instead of comparing the whole list, so other messages would not
    // matter, but the warning may appear only once.
    EXPECT_EQ(shown.count(str("Nincs kitöltve minden adat a nyomtatáshoz az ügyiratnál!")), 1) << shown.join(u'|').toStdString();
    EXPECT_EQ(b.cim, str("Új \"B\" adatlap"));
    EXPECT_FALSE(b.aLap);
    EXPECT_TRUE(b.bLap);
    EXPECT_FALSE(b.nyomtatEngedve);
    // Adatlapkiallitoazeloado on: the document's officer.
    EXPECT_EQ(b.kiallito.toLongLong(), eloado);
    // The missing data blocks printing only: the row is stored all the same.
    EXPECT_EQ(sorok(i), 1);
    EXPECT_EQ(adatlap(i, "B", "ALKiallitotta").toLongLong(), eloado);
    EXPECT_EQ(adatlap(i, "B", "ALExpeditalasDatum").toDate(), QDate(2026, 3, 10));
}

// Runs the same edit twice on one document, first with the right and then after deleting it.
// Neither pass saves, so the row count has to stay 0 throughout.
TEST_P(AdatlapAblakTest, WithRight11009ClosingAnEditedSheetAsksAndNoKeepsItWithoutTheRightNothingIsAsked)
{
    const qint64 i = harmadikIrat();
    allIraton(i);
    QStringList kerdesek;
    QString megmaradt;
    kattint(m_form->TSFoadatai->findChild<QToolButton *>(str("btnAdatlap")), [&](TfrmIktAdatlap2007 &d) {
        gepel(d, d.edMunkaOrak, str("7"));
        {
            // The inner scope limits the recording to the close attempt. IDNO answers the
            // question, so the window must stay open with the typed value.
            ScriptedMessageBoxes boxes({IDNO});
            d.HostWindow()->close();
            for (const MessageBoxRequest &r : boxes.shown())
                kerdesek << r.text;
        }
        EXPECT_TRUE(d.isVisible());
        megmaradt = d.edMunkaOrak->text();
        QTest::mouseClick(d.btnBezaras, Qt::LeftButton);
    });
    EXPECT_EQ(kerdesek, QStringList{str("Nem mentette az adatokat! Bezárja az ablakot mentés nélkül?")});
    EXPECT_EQ(megmaradt, str("7"));
    // "Bezárás" cancelled: nothing stored.
    EXPECT_EQ(sorok(i), 0);

    // Taken from every group while the registration window stays open; the next sheet must already
    // open without the right.
    exec(str("DELETE FROM AdmJogCsop WHERE JogID = 11009"));
    // Starts as true, so the later check for false passes only if the handler really looked at the
    // button.
    bool mentes = true;
    const QStringList shown = kattint(m_form->TSFoadatai->findChild<QToolButton *>(str("btnAdatlap")), [&](TfrmIktAdatlap2007 &d) {
        mentes = d.btnMentes->isVisible();
        gepel(d, d.edMunkaOrak, str("7"));
        ScriptedMessageBoxes boxes;
        // Closing the host window ends the dialog here, since no question holds it back; no click
        // on "Bezárás" is needed as in the first pass.
        d.HostWindow()->close();
        EXPECT_TRUE(boxes.shown().isEmpty());
    });
    EXPECT_FALSE(mentes);
    EXPECT_FALSE(shown.contains(str("Nem mentette az adatokat! Bezárja az ablakot mentés nélkül?")));
    EXPECT_EQ(sorok(i), 0);
}

// Follows one code from picker to database: the label comes from the inserted title row, the
// picker returns the row with code 2, the box shows code and name, and the sheet stores the row's
// ID.
TEST_P(AdatlapAblakTest, ACodePickedInPointSevenIsStoredAndTheButtonDoesNothingWhileBrowsing)
{
    // The "(2026)" in the title marks it as this row's text, so a label showing it cannot come
    // from another year's row.
    exec(str("INSERT INTO IKTAAdatlapsorok (fieldname, Megnevezes, IFEv) VALUES ('ALSajatHataskorA', "
             "'7. A jogorvoslat típusa (2026):', 2026)"));
    // The ID is looked up because the sheet stores the ID and not the code, and the two need not
    // be equal.
    const qint64 ketto = one(str("SELECT ID FROM IktJogEljartipus WHERE Kod = '2'")).toLongLong();
    const qint64 i = harmadikIrat();
    allIraton(i);
    QString felirat, pontok, valasztoCim, ures, kod;
    int valasztasok = 0;
    kattint(m_form->TSFoadatai->findChild<QToolButton *>(str("btnAdatlap")), [&](TfrmIktAdatlap2007 &d) {
        felirat = d.findChild<QLabel *>(str("lbALSajatHataskorA"))->text();
        pontok = d.findChild<QLabel *>(str("lbALDontessora"))->text();
        auto *box = d.findChild<DBLookupComboBox *>(str("cbALSajatHataskorA"));
        // With no row selected the index is negative and the visible text is the placeholder, so
        // that is what gets read.
        ures = box->currentIndex() < 0 ? box->placeholderText() : box->currentText();
        // Set inside the sheet's handler and before the click, because the picker is a second
        // modal dialog on top of the sheet.
        whenModalShown<TfrmExpKodTablak>([&](TfrmExpKodTablak &k) {
            // Counted so that the second click, made after saving, can be shown to open no further
            // picker: the total must remain 1.
            ++valasztasok;
            valasztoCim = k.windowTitle();
            EXPECT_EQ(k.TableName(), str("IktJogEljartipus"));
            EXPECT_TRUE(chooseRowByKeys(k.dbgMaster, k.quMaster, str("ID"), ketto));
            k.actOK->trigger();
        });
        QTest::mouseClick(d.findChild<QToolButton *>(str("btnALSajatHataskorA")), Qt::LeftButton);
        kod = box->currentText();
        QTest::mouseClick(d.btnMentes, Qt::LeftButton);
        // Browsing now: the button stops without a picker.
        QTest::mouseClick(d.findChild<QToolButton *>(str("btnALSajatHataskorA")), Qt::LeftButton);
        QTest::mouseClick(d.btnBezaras, Qt::LeftButton);
    });
    EXPECT_EQ(felirat, str("7. A jogorvoslat típusa (2026):"));
    // A row only the earliest year has.
    EXPECT_EQ(pontok, str("11. A döntés:"));
    EXPECT_EQ(ures, str("Nincs beállítva"));
    EXPECT_EQ(valasztasok, 1);
    EXPECT_TRUE(valasztoCim.contains(felirat)) << valasztoCim.toStdString();
    EXPECT_EQ(kod, str("2 | Eljárás 2"));
    EXPECT_EQ(adatlap(i, "A", "ALSajatHataskorA").toLongLong(), ketto);
}

TEST_P(AdatlapAblakTest, ThePrinterChoiceMakesTheChosenPrinterCurrent)
{
    // The setter hands back the previous provider, which is kept here and put back at the end of
    // the test.
    const PrinterListProvider lista =
        setPrinterListProvider([] { return QStringList{str("P1"), str("P2"), str("P3")}; });
    // The middle printer is current at first, so one press of Down leads to P3, and the
    // preselected P2 cannot be confused with a default of the first entry.
    setCurrentPrinterName(str("P2"));
    const qint64 i = harmadikIrat();
    allIraton(i);
    QString elotte;
    kattint(m_form->TSFoadatai->findChild<QToolButton *>(str("btnAdatlap")), [&](TfrmIktAdatlap2007 &d) {
        whenModalShown<TfrmPrinterselect>([&](TfrmPrinterselect &p) {
            elotte = p.cbPrinters->currentText();
            aktiv(p, p.cbPrinters);
            QTest::keyClick(p.cbPrinters, Qt::Key_Down);
            // F12 accepts the dialog; the choice becomes the program's current printer only
            // through this step.
            QTest::keyClick(p.cbPrinters, Qt::Key_F12);
        });
        QTest::mouseClick(d.btnNyomtatoBeallitasa, Qt::LeftButton);
        QTest::mouseClick(d.btnBezaras, Qt::LeftButton);
    });
    EXPECT_EQ(elotte, str("P2"));
    EXPECT_EQ(currentPrinterName(), str("P3"));
    // Provider and current printer outlive the test, so both are reset. The checks above are
    // EXPECTs, which let execution reach this point even when they fail.
    setPrinterListProvider(lista);
    setCurrentPrinterName(QString());
}

// A sheet another workstation stored while this one was new: the schema refuses the second row of
// the kind, the clerk reads why and keeps the typed values; opened again, the window shows the
// stored one.
TEST_P(AdatlapAblakTest, ASecondSheetOfTheKindIsRefusedAndTheStoredOneOpens)
{
    const qint64 i = harmadikIrat();
    allIraton(i);
    QStringList hibak;
    QString megmaradt;
    bool szerkeszt = false;
    kattint(m_form->TSFoadatai->findChild<QToolButton *>(str("btnAdatlap")), [&](TfrmIktAdatlap2007 &d) {
        gepel(d, d.edMunkaOrak, str("9"));
        // Inserted while the sheet is open and already edited, so the window still takes itself
        // for a new one. 5 against the typed 9 shows later whose value survived.
        exec(str("INSERT INTO IktAdatlap (IktAlszamID, ALTipus, MunkaOrak) VALUES (?, 'A', 5)"), {i});
        {
            ScriptedMessageBoxes boxes;
            QTest::mouseClick(d.btnMentes, Qt::LeftButton);
            for (const MessageBoxRequest &r : boxes.shown())
                hibak << r.text;
        }
        // The refused save has to leave the dataset in editing, otherwise the typed 9 would be
        // lost or could not be saved again.
        szerkeszt = d.quAdatlap->isEditing();
        megmaradt = d.edMunkaOrak->text();
        QTest::mouseClick(d.btnBezaras, Qt::LeftButton);
    });
    // Has to stop the test on a mismatch, because front() on an empty list is undefined.
    ASSERT_EQ(hibak.size(), 1);
    EXPECT_FALSE(hibak.front().isEmpty());
    EXPECT_TRUE(szerkeszt);
    EXPECT_EQ(megmaradt, str("9"));
    EXPECT_EQ(sorok(i), 1);
    EXPECT_EQ(adatlap(i, "A", "MunkaOrak").toInt(), 5);
    Lap tarolt;
    kattint(m_form->TSFoadatai->findChild<QToolButton *>(str("btnAdatlap")), [&](TfrmIktAdatlap2007 &d) {
        tarolt = olvas(d);
        QTest::mouseClick(d.btnBezaras, Qt::LeftButton);
    });
    EXPECT_EQ(tarolt.cim, str("Tárolt \"A\" adatlap"));
    EXPECT_EQ(tarolt.munkaOrak, str("5"));
}

// "Nyomtatvány" of the collective window offers the collective document's "A" and "B" sheets:
// "C" is stored as the document's 'A' row (the one an "A" sheet of the document opens), "D" as its
// 'B' row.
TEST_P(AdatlapAblakTest, TheCollectiveWindowsCAndDSheetsAreTheDocumentsAAndBRows)
{
    // The rights are granted to the administrator's own group, and before the main window is
    // created below.
    const int csoport = one(str("SELECT CsoportID FROM AdmUser WHERE UserID = ?"), {m_admin}).toInt();
    for (int jog : {11011, 11012})
        grant(csoport, jog, 12);
    // The numbers are kept apart: the book's collective limit is 100, the band inserted next runs
    // from 101 to 110, and the collective case uses 5.
    exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID, IKGyujtoFelsoHatar) VALUES ('Gyűjtő', 2026, "
             "(SELECT MAX(SzervID) FROM IktSzervEgyseg), 100)"));
    const qint64 konyv = one(str("SELECT MAX(IktatoKonyvID) FROM IktIktatoKonyv")).toLongLong();
    exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SavFelsohatar, "
             "SavKellFelsohatar, SzervEgysegID) VALUES ('GY', ?, 101, 101, 110, 1, "
             "(SELECT MAX(SzervID) FROM IktSzervEgyseg))"),
         {konyv});
    exec(str("INSERT INTO IktFoszam (IFEv, IFFoGyujto, IFIktatoKonyvID, IFSzervEgysegID, IFTargy, IFGyujtoElintIdo, "
             "IktAllapotID, IFIrattariJel) VALUES (2026, 5, ?, (SELECT MAX(SzervID) FROM IktSzervEgyseg), "
             "'Adóbevallások', (SELECT MAX(ID) FROM IktElintezesiIdo), 2, (SELECT MAX(ID) FROM IktIrattariJel))"),
         {konyv});
    const qint64 gyujto = one(str("SELECT MAX(IktFoszamID) FROM IktFoszam")).toLongLong();
    exec(str("INSERT INTO IktEljarasJellege (Kod, MEGNEVEZES, Aktiv) VALUES ('H', 'Hatósági', 1)"));
    // Document 1 is only there so that the tested one gets number 2, which gives "5/2" in the
    // sheet.
    irat(gyujto, 1, false);
    const qint64 i = irat(gyujto, 2, false);
    // The "H" row inserted above is attached to the document; the sheet must show it in point 2 as
    // "H | Hatósági".
    exec(str("UPDATE IktAlszam SET IAGyujtoEljarasJellege = (SELECT MAX(ID) FROM IktEljarasJellege) "
             "WHERE IktAlszamID = ?"),
         {i});

    m_main.reset(CreateForm<FoszamosFoablak>(nullptr, tavrinActionTable()));
    QAction *entry = m_main->entry(str("actGyujtos"));
    // Restarted with 0, the timer fires on the next pass of the event loop, so the entry is
    // enabled without waiting out the usual interval.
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
    // The sheet chosen from "Nyomtatvány"'s menu.
    const auto lap = [&](QAction *menupont, std::function<void(TfrmIktAdatlap2007 &)> kezelo) {
        // An ASSERT in this lambda leaves only the lambda, so the test continues and fails again
        // at the checks on the values not filled in.
        ASSERT_TRUE(gy->sb_nyomtatvany->isVisibleTo(gy));
        QTest::mouseClick(gy->sb_nyomtatvany, Qt::LeftButton);
        ASSERT_TRUE(gy->popupNyomtatvany->isVisible());
        whenModalShown<TfrmIktAdatlap2007>(std::move(kezelo));
        ScriptedMessageBoxes boxes;
        // A real click on the entry's place in the menu instead of QAction::trigger(), so the
        // entry must actually be laid out there.
        QTest::mouseClick(gy->popupNyomtatvany, Qt::LeftButton, {},
                          gy->popupNyomtatvany->actionGeometry(menupont).center());
    };
    Lap c;
    QString pont2;
    lap(gy->Acadatlap, [&](TfrmIktAdatlap2007 &d) {
        c = olvas(d);
        pont2 = d.edA2->text();
        gepel(d, d.edMunkaOrak, str("4"));
        QTest::mouseClick(d.btnMentes, Qt::LeftButton);
        QTest::mouseClick(d.btnBezaras, Qt::LeftButton);
    });
    EXPECT_EQ(gy->Acadatlap->text(), str("\"A\" adatlap"));
    EXPECT_EQ(c.cim, str("Új \"A\" adatlap"));
    EXPECT_EQ(c.szam, str("5/2"));
    EXPECT_TRUE(c.aLap);
    EXPECT_TRUE(c.nyomtatEngedve);
    EXPECT_EQ(pont2, str("H | Hatósági"));
    ASSERT_EQ(sorok(i), 1);
    EXPECT_EQ(adatlap(i, "A", "MunkaOrak").toInt(), 4);

    // The document's "A" sheet is the same row.
    QString aCim, aMunkaOrak;
    whenModalShown<TfrmIktAdatlap2007>([&](TfrmIktAdatlap2007 &d) {
        aCim = d.windowTitle();
        aMunkaOrak = d.edMunkaOrak->text();
        QTest::mouseClick(d.btnBezaras, Qt::LeftButton);
    });
    {
        ScriptedMessageBoxes boxes;
        // Opens the sheet directly by document and kind, past the collective window, to show that
        // the row stored through Acadatlap is the ordinary "A" sheet with its 4.
        ShowIktAdatlap2007Dlg(nullptr, m_admin, i, str("A"));
    }
    EXPECT_EQ(aCim, str("Tárolt \"A\" adatlap"));
    EXPECT_EQ(aMunkaOrak, str("4"));

    Lap dLap;
    lap(gy->Acbadatlap, [&](TfrmIktAdatlap2007 &d) {
        dLap = olvas(d);
        QTest::mouseClick(d.btnMentes, Qt::LeftButton);
        QTest::mouseClick(d.btnBezaras, Qt::LeftButton);
    });
    EXPECT_EQ(dLap.cim, str("Új \"B\" adatlap"));
    EXPECT_TRUE(dLap.bLap);
    EXPECT_EQ(dLap.szam, str("5/2"));
    // Two rows in all: the "B" sheet was added beside the "A" row and did not replace it.
    EXPECT_EQ(sorok(i), 2);
    EXPECT_FALSE(adatlap(i, "B", "IktAdatlapID").isNull());
}

// Without the dialog registered the collective window offers no data sheet.
TEST_P(AdatlapAblakTest, UnregisteredTheCollectiveWindowHidesNyomtatvany)
{
    // Undoes the registration made in SetUp before the main and collective windows are created, so
    // both are built without the dialog.
    RegisterIktAdatlap(false);
    m_main.reset(CreateForm<FoszamosFoablak>(nullptr, tavrinActionTable()));
    QAction *entry = m_main->entry(str("actGyujtos"));
    m_main->findChild<QTimer *>(str("tmMenuEnable"))->start(0);
    EXPECT_EVENTUALLY_EQ(entry->isEnabled(), true);
    ScriptedMessageBoxes boxes;
    entry->trigger();
    auto *gy = qobject_cast<TfrmGyujtoszamosIktatas *>(m_main->ActiveMDIChild());
    ASSERT_NE(gy, nullptr);
    EXPECT_FALSE(gy->ActNyomtatvany->isVisible());
    EXPECT_FALSE(gy->Acadatlap->isVisible());
    EXPECT_FALSE(gy->Acbadatlap->isVisible());
}

KALVORA_DB_TEST_SUITE(AdatlapAblakTest);

// "Nyomtatvány" shows once the merge writer is registered: the chosen template of group 2 gets
// the stored sheet's variables (kind 2, "A" + "2009", the document) and opens on the desktop.
TEST_P(AdatlapAblakTest, NyomtatvanyStoresTheSheetAndMergesItsVariables)
{
    const qint64 i = harmadikIrat();
    allIraton(i);
    kattint(m_form->TSFoadatai->findChild<QToolButton *>(str("btnAdatlap")), [&](TfrmIktAdatlap2007 &d) {
        EXPECT_FALSE(d.btnNyomtatvany->isVisible());
        QTest::mouseClick(d.btnBezaras, Qt::LeftButton);
    });

    // Created only after the first opening, which needs the button still hidden; from here on the
    // button is expected to show.
    SablonKornyezet sablon(conn());
    QStringList csoportok;
    // Stands in for the template picker: notes the group it was asked for and returns the prepared
    // template as if it had been chosen.
    TfrmIktAdatlap2007::IratmintaValaszto = [&](QWidget *, int, int csoport, QVariant &v) {
        csoportok << QString::number(csoport);
        v = sablon.minta;
        return IDOK;
    };

    bool latszik = false;
    kattint(m_form->TSFoadatai->findChild<QToolButton *>(str("btnAdatlap")), [&](TfrmIktAdatlap2007 &d) {
        latszik = d.btnNyomtatvany->isVisible();
        gepel(d, d.edMunkaOrak, str("12"));
        // "Mentés" is not clicked anywhere in this test, so the row with 12 checked below can only
        // have been stored by this button.
        QTest::mouseClick(d.btnNyomtatvany, Qt::LeftButton);
        EXPECT_TRUE(d.quAdatlap->isEditing());
        QTest::mouseClick(d.btnBezaras, Qt::LeftButton);
    });
    const IniFile valtozok = sablon.valtozok();
    // The function holds references to local variables of this test, so it must be cleared before
    // they go out of scope.
    TfrmIktAdatlap2007::IratmintaValaszto = nullptr;

    EXPECT_TRUE(latszik);
    EXPECT_EQ(csoportok, QStringList{str("2")});
    EXPECT_EQ(adatlap(i, "A", "MunkaOrak").toInt(), 12);
    // The two values of 12 have different sources: here the typed hours, in &foszam the case
    // number that harmadikIrat uses by default.
    EXPECT_EQ(valtozok.readString(str("MASTER"), str("&AA_MUNKAORAK")), str("12"));
    EXPECT_EQ(valtozok.readString(str("MASTER"), str("&alszamok")), str("3"));
    EXPECT_EQ(valtozok.readString(str("MASTER"), str("&foszam")), str("12"));
    EXPECT_EQ(valtozok.readString(str("MASTER"), str("&expeditalas")), str("2026. március 10."));
    EXPECT_EQ(sablon.megnyitva.size(), 1);
}
