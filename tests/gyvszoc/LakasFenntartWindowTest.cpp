// The housing-maintenance support dialog and the supplement settings window: what OK saves
// and records, the note lines, the linked grant and the empty household, the settings' kind
// switches, digits-only fields and "Mégse".

#include "common/model/base/SessionToken.h"
#include "welfare/ui/meanstest/CalcFE.h"
#include "welfare/ui/meanstest/CalcTTLAKKeplet.h"
#include "welfare/model/base/GyvszocRoutines.h"
#include "welfare/ui/meanstest/LakTamKieg.h"
#include "welfare/ui/meanstest/LakasFenntart.h"
#include "tests/gyvszoc/HaztartasWindowTestSupport.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestText.h"
#include "tests/support/TestEvents.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>

// Drives the support dialog, the standalone calculator and the settings window with clicks and
// typed keys, then checks both what they show and what they store. The helpers fill the database
// with ratios, a pension minimum, clients, households and incomes, and a test must call those it
// needs before it opens a dialog. Modal windows are worked from a callback registered before
// exec(), because exec() does not return until the window closes. Saved results are read back from
// DBParams and EllLftParameter.
class LakasFenntartWindowTest : public FogyHaztartasTest {
protected:
    void SetUp() override
    {
        FogyHaztartasTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before the settings are written.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The calculator test stores 180 as this limit, so 250 is written before each test to make
        // the result independent of their order.
        writeLFTFHAT(250);
    }
    QVariant nap(const QDate &d) const { return Dialect::of(conn()).dateTimeToSql(QDateTime(d, QTime(0, 0))); }
    // Ratios 1, 0.9, 0.6 (adults), 0.8, 0.65, 0.5 (minors), 0.2, 0.2; pension minimum 30 000.
    void alapadatok()
    {
        // The date and the eight ratios fill the nine placeholders in column order, so the list
        // and the INSERT must change together.
        QVariantList binds{nap(QDate(2011, 9, 1))};
        for (const char *e : {"1", "0.9", "0.6", "0.8", "0.65", "0.5", "0.2", "0.2"})
            binds << money(e);
        exec(str("INSERT INTO EllFogyArany (Ervenyes, Nagyk1st, Nagyk2nd, NagykMore, Kisk1st, Kisk2nd, KiskMore, "
                 "NagykEmelt, KiskEmelt, First) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
             binds);
        // Both start dates lie in 2011, well before the current date the tests calculate for.
        exec(str("INSERT INTO KedvOsszeg (Kezdete, Osszeg, PenznemID, KedvValtozoID) VALUES (?, ?, 1, 1)"),
             {nap(QDate(2011, 1, 1)), money("30000")});
    }
    int ugyfel(const QString &nev, const QDate &szulido = QDate(1970, 1, 1))
    {
        exec(str("INSERT INTO SzeUgyfel (UgyfelNev, szulido) VALUES (?, ?)"),
             {nev, Dialect::of(conn()).dateToSql(szulido)});
        // The highest id is taken as the row just inserted, which holds while ids grow and nothing
        // else writes to the table.
        return one(str("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toInt();
    }
    void haztartas(const QList<int> &tagok)
    {
        // The stored head count comes from the list itself, so it agrees with the SzeTag rows
        // written below.
        exec(str("INSERT INTO SzeHaztartas (Egyuttlakok, GyermekekSzama) VALUES (?, 0)"), {int(tagok.size())});
        const int h = one(str("SELECT MAX(HaztartasID) FROM SzeHaztartas")).toInt();
        for (int t : tagok)
            exec(str("INSERT INTO SzeTag (HaztartasID, TagID, Datum) VALUES (?, ?, ?)"),
                 {h, t, nap(QDate(2024, 1, 1))});
    }
    void jovedelem(int ugyfel, const char *osszeg)
    {
        // The income counts from 2020, so it is already in force on the day of the calculation.
        exec(str("INSERT INTO SzeUgyfelJovedelem (UgyfelID, Jovedelem, ErvenyessegKezdete) VALUES (?, ?, ?)"),
             {ugyfel, money(osszeg), nap(QDate(2020, 1, 1))});
    }
    int param(const char *name)
    {
        // toInt() turns a null into 0. Where an unset parameter must be told from a stored 0, the
        // tests call one() and check isNull() instead.
        return one(str("SELECT ParamInt FROM DBParams WHERE ParamName = ?"), {str(name)}).toInt();
    }
    static QPushButton *gomb(QWidget *w, const char *name)
    {
        // Finds the button by object name and gives null when there is none, so callers must use a
        // name the window really has.
        return w->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    static void katt(QWidget *w, const char *name) { QTest::mouseClick(gomb(w, name), Qt::LeftButton); }
    // A click into the field, then the text typed over what it holds: the page leaves the field
    // that has the focus as typed.
    static void gepel(QLineEdit *e, const QString &text)
    {
        QTest::mouseClick(e, Qt::LeftButton);
        EXPECT_TRUE(e->hasFocus()) << e->objectName().toStdString();
        retype(e, text);
    }
    // A click into a cell of the adding panel and its digits typed; the next click ends the edit.
    static void cella(QTableWidget *t, int row, const QString &text)
    {
        // visualRect() is in viewport coordinates, so the click goes to the viewport and not to
        // the table widget itself.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(row, 0)).center());
        // The first key opens the cell's editor, which takes the keys after it.
        for (const QChar c : text)
            typeText(QApplication::focusWidget() ? QApplication::focusWidget() : t, QString(c));
    }
    // Runs the dialog modally as its opener does; drive works it while it shows and closes it.
    template <class D>
    static int modalis(D &dlg, std::function<void(D &)> drive)
    {
        // This has to be set up before exec(), which blocks until the dialog is closed.
        whenModalShown<D>([drive](D &d) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            drive(d);
            // If drive left the dialog open, for example after a refused OK, it is closed here;
            // otherwise exec() would never return.
            if (d.isVisible())
                katt(&d, "btnBezaras");
        });
        return dlg.exec();
    }
};

TEST_P(LakasFenntartWindowTest, OkSavesTheInputsRecordsTheRowAndWritesTheNoteBySwitch)
{
    alapadatok();
    const int a = ugyfel(str("Kovács Éva"));
    const int b = ugyfel(str("Kovács Péter"));
    haztartas({a, b});
    jovedelem(a, "30000");
    jovedelem(b, "27000");
    LakasFenntartParams p;
    p.UgyfelID = a;
    p.datum = QDate::currentDate();
    // The second pass runs on what the first one saved, so it also shows that a repeated OK leaves
    // a single row for the instance.
    for (bool kapcsolo : {false, true}) {
        SCOPED_TRACE(kapcsolo ? "note switch on" : "note switch off");
        writeLFTCalc2Txt(kapcsolo);
        TfrmLakasFenntart dlg(nullptr, p);
        ASSERT_TRUE(dlg.Init());
        ASSERT_EQ(dlg.tagokModel()->rowCount(), 2);
        // OK becomes available only after the switch from the members to the calculation page.
        EXPECT_FALSE(gomb(&dlg, "btnOK")->isEnabled());
        const int eredmeny = modalis<TfrmLakasFenntart>(dlg, [](TfrmLakasFenntart &d) {
            katt(&d, "btnLapValt");
            EXPECT_TRUE(gomb(&d, "btnOK")->isEnabled());
            LakasFenntartLap *lap = d.lap();
            EXPECT_EQ(lap->szoveg("ebLakasNagysag"), str("45,00"));
            // Two adults count as 1 + 0.9 = 1.9, and their 57 000 of income divided by 1.9 gives
            // the 30 000 below.
            EXPECT_EQ(lap->szoveg("ebFogyEgyseg"), str("1.9"));
            EXPECT_EQ(lap->szoveg("stEgyFojov"), str("30 000,00"));
            gepel(lap->field("ebElismertKoltseg"), str("500"));
            gepel(lap->field("ebSzorzo"), str("30"));
            EXPECT_EQ(lap->szoveg("stTM"), str("23,00 %"));
            // 45 m² * 500 = 22 500, of which 23% is 5 175; the payable amount is shown to the
            // nearest hundred, 5 200.
            EXPECT_EQ(lap->szoveg("stVegosszeg"), str("5 200,00"));
            katt(&d, "btnOK");
        });
        ASSERT_EQ(eredmeny, int(QDialog::Accepted));
        EXPECT_EQ(param("LFT_Edit_Alap_Helyi_koltseg"), 500);
        EXPECT_EQ(param("LFT_Helyi_szorzo"), 30);
        EXPECT_EQ(one(str("SELECT COUNT(*) FROM EllLftParameter WHERE Handle = ?"), {currentInstanceHandle()}).toInt(),
                  1);
        // The checks below read the columns by position, so they depend on the order of this
        // SELECT.
        QSqlQuery q(conn());
        q.prepare(str("SELECT Lakasnagysag, TamogatasMerteke, szorzo2, Alaposszeg, ElismertKOltseg, szorzo, "
                      "felsohatar, FogyasztasiEgyseg FROM EllLftParameter WHERE Handle = ?"));
        q.addBindValue(currentInstanceHandle());
        ASSERT_TRUE(q.exec() && q.next());
        const Dialect &d = Dialect::of(conn());
        EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 45.0);
        // The rate is stored as a percentage, 23, while szorzo2 beside it is stored as a fraction,
        // 0.15.
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 23.0);
        EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 0.15);
        EXPECT_EQ(d.currencyFromSql(q.value(3)), Currency::fromInt(5200));
        EXPECT_EQ(d.currencyFromSql(q.value(4)), Currency::fromInt(500));
        EXPECT_EQ(q.value(5).toInt(), 30);
        EXPECT_EQ(q.value(6).toInt(), 250);
        EXPECT_DOUBLE_EQ(q.value(7).toDouble(), 1.9);
        EXPECT_EQ(dlg.Fizetendo(), Currency::fromInt(5200));
        // With the switch off OK saves the same row but leaves no note, so the note and reopening
        // checks run only in the second pass.
        if (!kapcsolo) {
            EXPECT_TRUE(dlg.Megjegyzes().isEmpty());
            continue;
        }
        const QStringList m = dlg.Megjegyzes();
        // The note is read by fixed index up to 26, so a different length has to stop the test
        // before those reads.
        ASSERT_EQ(m.size(), 27);
        EXPECT_TRUE(m[0].startsWith(str("Segély számítás dátuma: ")));
        EXPECT_EQ(m[6], str("Fogyasztási egység:1.9"));
        EXPECT_EQ(m[10], str("Elismert költség: 500"));
        EXPECT_EQ(m[11], str("Elismert lakásnagyság: 45,00"));
        EXPECT_EQ(m[21], str("Támogatás mértéke: 23,00 %"));
        EXPECT_EQ(m[23], str("Támogatás összege: 5 200,00"));
        EXPECT_EQ(m[24], str("Jogosult"));
        EXPECT_EQ(m[25], str("Megjegyzés: "));
        EXPECT_TRUE(m[26].startsWith(str(" Név: Kovács Éva")));
        // Reopened: the cost per m² and the percentage are the remembered ones.
        TfrmLakasFenntart ujra(nullptr, p);
        ASSERT_TRUE(ujra.Init());
        EXPECT_EQ(ujra.lap()->szoveg("ebElismertKoltseg"), str("500"));
        EXPECT_EQ(ujra.lap()->szoveg("ebSzorzo"), str("30"));
    }
}

TEST_P(LakasFenntartWindowTest, ChangedCostIsSavedEvenWhenACountCheckRefusesOk)
{
    alapadatok();
    const int egyedul = ugyfel(str("Egyedül Elek"));
    haztartas({egyedul});
    LakasFenntartParams p;
    p.UgyfelID = egyedul;
    p.datum = QDate::currentDate();
    TfrmLakasFenntart dlg(nullptr, p);
    ASSERT_TRUE(dlg.Init());
    // Set in the model after Init() has loaded the members and before the page switch, so the
    // calculation starts with the lone member marked.
    dlg.tagokModel()->tag(0).EgyedulNevel = true;
    // Declared before the dialog runs, because the callback reads the recorded boxes by reference
    // while the dialog is still open.
    ScriptedMessageBoxes boxes;
    modalis<TfrmLakasFenntart>(dlg, [&](TfrmLakasFenntart &d) {
        katt(&d, "btnLapValt");
        gepel(d.lap()->field("ebElismertKoltseg"), str("480"));
        katt(&d, "btnOK");
        // Refused: the dialog stays.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(boxes.shown().size(), 1);
    });
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, str("A Gyermeket egyedül nevelők száma nem lehet nagyobb mint a lakók száma!"));
    EXPECT_EQ(boxes.shown()[0].caption, str("HIBA!"));
    // The refused OK gives no accepted result. The dialog is closed afterwards by the closing step
    // in modalis().
    EXPECT_EQ(dlg.result(), 0);
    // The typed cost is kept although OK was refused, but no calculation row is written: the two
    // are saved separately.
    EXPECT_EQ(param("LFT_Edit_Alap_Helyi_koltseg"), 480);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM EllLftParameter")).toInt(), 0);
}

TEST_P(LakasFenntartWindowTest, LinkedGrantKeepsOkDisabledAndAnEmptyHouseholdStaysOnItsMembers)
{
    alapadatok();
    const int egyedul = ugyfel(str("Egyedül Elek"));
    LakasFenntartParams p;
    p.UgyfelID = egyedul;
    p.datum = QDate::currentDate();
    // The client has no household yet, so Init() succeeds with an empty member list; the household
    // is added only after these checks.
    TfrmLakasFenntart ures(nullptr, p);
    ASSERT_TRUE(ures.Init());
    EXPECT_EQ(ures.tagokModel()->rowCount(), 0);
    EXPECT_FALSE(gomb(&ures, "btnLapValt")->isEnabled());
    // Called directly because the button is disabled. Even then the dialog must not enable OK or
    // printing.
    ures.Tovabb();
    EXPECT_FALSE(gomb(&ures, "btnOK")->isEnabled());
    EXPECT_FALSE(gomb(&ures, "btnNyomtatas")->isEnabled());

    haztartas({egyedul});
    const QVariant d = nap(QDate(2025, 1, 1));
    // The rows are inserted in order of dependence: the later ones take the ids of the clerk,
    // calculation mode, title, transfer type and application created before them.
    exec(str("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Kiss Anna', 1)"));
    const int dolgozo = one(str("SELECT MAX(DolgozoID) FROM Dolgozo")).toInt();
    exec(str("INSERT INTO EllSzamolasMod (SzamolasMod) VALUES ('Havi')"));
    exec(str("INSERT INTO EllJogcim (Jogcim, EllFormaID, SzamolasModID, Folyositas, MinOsszeg, MaxOsszeg) SELECT "
             "'Próba', 2201, MAX(SzamolasModID), 'R', ?, ? FROM EllSzamolasMod"),
         {money("2500"), money("10000")});
    exec(str("INSERT INTO PugyUtalasTipus (PugyUtalasTipus) VALUES ('Posta')"));
    exec(str("INSERT INTO EllKerelem (UgyfelID, BeadasDatuma, EllFormaID, Allapot, AllapotDatum, UgyintezoID) "
             "VALUES (?, ?, 2201, 'E', ?, ?)"),
         {egyedul, d, d, dolgozo});
    const int kerelem = one(str("SELECT MAX(KerelemID) FROM EllKerelem")).toInt();
    exec(str("INSERT INTO EllFelvetel (KerelemID, UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam, "
             "EllFormaID, JogcimID, UgyintezoID, UtalasTipusID) SELECT ?, ?, ?, ?, 'H-1', 2201, MAX(J.JogcimID), ?, "
             "MAX(U.PugyUtalasTipusID) FROM EllJogcim J, PugyUtalasTipus U"),
         {kerelem, egyedul, d, d, dolgozo});
    // The key now names an application that already has a grant row, and the title supplies the
    // limits checked at the end.
    p.kulcs = kerelem;
    p.JogcimID = one(str("SELECT MAX(JogcimID) FROM EllJogcim"));
    TfrmLakasFenntart kapcsolt(nullptr, p);
    ASSERT_TRUE(kapcsolt.Init());
    EXPECT_TRUE(kapcsolt.KapcsolodoTamogatas());
    EXPECT_TRUE(gomb(&kapcsolt, "btnLapValt")->isEnabled());
    kapcsolt.Tovabb();
    // With a linked grant the calculation can be viewed and printed, but not saved with OK.
    EXPECT_FALSE(gomb(&kapcsolt, "btnOK")->isEnabled());
    EXPECT_TRUE(gomb(&kapcsolt, "btnNyomtatas")->isEnabled());
    // The title's limits: the payable amount is at least its minimum.
    EXPECT_EQ(kapcsolt.lap()->keplet().MinOsszeg(), Currency::fromInt(2500));
    EXPECT_EQ(kapcsolt.lap()->keplet().MaxOsszeg(), Currency::fromInt(10000));
}

TEST_P(LakasFenntartWindowTest, SettingsWindowKindsExcludeEachOtherDigitsOnlyAndCancelSavesNothing)
{
    {
        TfrmLakTamKieg dlg(nullptr, false);
        auto *osszegre = dlg.findChild<QCheckBox *>(str("ChB_Kieg_Osszegre"));
        auto *osszeggel = dlg.findChild<QCheckBox *>(str("ChB_Kieg_Osszeggel"));
        auto *szazalekkal = dlg.findChild<QCheckBox *>(str("ChB_Kieg_Szazalekkal"));
        tick(osszegre, true);
        tick(osszeggel, true);
        // Ticking the second kind clears the first, so at most one of them stays chosen.
        EXPECT_FALSE(osszegre->isChecked());
        EXPECT_TRUE(osszeggel->isChecked());
        EXPECT_FALSE(szazalekkal->isChecked());
        auto *edit = dlg.findChild<QLineEdit *>(str("Edit_Alap_KiegOsszeggel"));
        // The letters are dropped and the digits kept in order: 2a0b00 becomes 2000.
        retype(edit, str("2a0b00"));
        EXPECT_EQ(edit->text(), str("2000"));
        gomb(&dlg, "btnMegse")->click();
    }
    // Checked for null and not for 0, since Mégse must leave the parameter unwritten, and an
    // unticked box is expected to read 0 after OK.
    EXPECT_TRUE(one(str("SELECT ParamInt FROM DBParams WHERE ParamName = 'LFT_ChB_Kieg_Osszeggel'")).isNull());

    // A fresh window is used, so the ticks and text of the cancelled one cannot carry over.
    TfrmLakTamKieg dlg(nullptr, false);
    tick(dlg.findChild<QCheckBox *>(str("ChB_Kieg_Osszeggel")), true);
    retype(dlg.findChild<QLineEdit *>(str("Edit_Alap_KiegOsszeggel")), str("2000"));
    retype(dlg.findChild<QLineEdit *>(str("Edit_Alap_KiegFelsoHatar")), str("8000"));
    gomb(&dlg, "btnOK")->click();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(param("LFT_ChB_Kieg_Osszeggel"), 1);
    EXPECT_EQ(param("LFT_ChB_Kieg_Osszegre"), 0);
    EXPECT_EQ(param("LFT_Edit_Alap_KiegOsszeggel"), 2000);
    EXPECT_EQ(param("LFT_Edit_Alap_KiegFelsoHatar"), 8000);
    // The basic page leaves the extended page's settings alone.
    EXPECT_TRUE(one(str("SELECT ParamInt FROM DBParams WHERE ParamName = 'LFT_Kieg_Osszegre'")).isNull());
}

TEST_P(LakasFenntartWindowTest, StandaloneCalculatorTakesTypedFiguresAndShowsNothingBelowZero)
{
    LakasFenntartLap::Kezdo k;
    // The calculator works without a household here: its figures are typed, and the pension
    // minimum is handed in instead of being read from seeded rows.
    k.gepelt = true;
    k.nyugdijminimum = Currency::fromInt(30000);
    TfrmCalcTTLAKKeplet dlg(nullptr, k);
    modalis<TfrmCalcTTLAKKeplet>(dlg, [](TfrmCalcTTLAKKeplet &d) {
        LakasFenntartLap *lap = d.lap();
        EXPECT_FALSE(lap->field("ebOsszJov")->isReadOnly());
        gepel(lap->field("EB_nagykoru"), str("3"));
        EXPECT_EQ(lap->szoveg("ebEgyuttlakok"), str("3"));
        // The recognised floor area follows the head count: 55 m² for three people, against 45 m²
        // for the two in the first test.
        EXPECT_EQ(lap->szoveg("ebLakasNagysag"), str("55,00"));
        gepel(lap->field("ebSzorzo"), str("30"));
        gepel(lap->field("ebOsszJov"), str("12000"));
        // 7 425 is 30% of 24 750, which is 450 for each of the 55 m². The payable amount goes down
        // to 7 400, as the nearest hundred.
        EXPECT_EQ(lap->szoveg("stOsszeg"), str("7 425,00"));
        EXPECT_EQ(lap->szoveg("stVegosszeg"), str("7 400,00"));
        EXPECT_EQ(lap->szoveg("plJogosult"), str("Jogosult"));
        // This field is closed while the household is eligible and opens once it is not, as
        // checked after the larger income below.
        EXPECT_FALSE(lap->field("ebKissebitendo")->isEnabled());
        // Far above the limit: TM below zero shows 0, not eligible, nothing payable.
        gepel(lap->field("ebOsszJov"), str("900000"));
        // The formula object keeps the negative rate; only the displayed rate and amounts stop at
        // zero.
        EXPECT_LT(lap->keplet().TamogatasMerteke(), 0);
        EXPECT_EQ(lap->szoveg("stTM"), str("0,00 %"));
        EXPECT_EQ(lap->szoveg("stOsszeg"), str("0,00"));
        EXPECT_EQ(lap->szoveg("stVegosszeg"), str("0,00"));
        EXPECT_EQ(lap->szoveg("plJogosult"), str("Nem jogosult"));
        EXPECT_TRUE(lap->field("ebKissebitendo")->isEnabled());

        // The adding panel sums whole numbers into the total income.
        // A letter is refused with a message and leaves its cell empty.
        katt(lap, "btnOsszead");
        QTableWidget *t = d.osszeadas();
        // A failed ASSERT leaves only this callback, and modalis() then still closes the dialog.
        ASSERT_TRUE(t->isVisible());
        ScriptedMessageBoxes boxes;
        cella(t, 0, str("1000"));
        cella(t, 1, str("abc"));
        cella(t, 2, str("500"));
        katt(&d, "btnOsszegzes");
        // The refused cell adds nothing: 1000 + 500 = 1500, written into the income field without
        // grouping.
        EXPECT_EQ(lap->szoveg("ebOsszJov"), str("1500"));
        EXPECT_FALSE(boxes.shown().isEmpty());
        // The number of boxes is left open, but each one shown must carry the bad-cell message.
        for (const MessageBoxRequest &b : boxes.shown())
            EXPECT_EQ(b.text, TfrmCalcFE::HibasCella());
        gepel(lap->field("ebFelsoHatar"), str("180"));
        katt(&d, "btnBezaras");
    });
    // Read after the dialog has closed: the typed limit is stored although this window was left
    // with btnBezaras.
    EXPECT_EQ(readLFTFHAT(), 180);
}

// TEST_P bodies run only when their suite is instantiated, so the fixture has to be named here
// after its tests.
KALVORA_WINDOW_TEST_SUITE(LakasFenntartWindowTest);
