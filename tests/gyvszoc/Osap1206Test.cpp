// The state statistics 1206: the run over the chosen tables (calls, progress, skipped tables),
// the measures of the cells, the classification questions, and the outputs (cell list and
// filler, ELEKTRA file, text preview, the supplier's parameters and the per-user targets).

#include "tests/gyvszoc/RiportTestSupport.h"
#include "tests/support/TestEvents.h"

#include "common/ui/administration/Dolgozo.h"
#include "common/ui/administration/MainBase.h"
#include "common/model/base/UserIds.h"
#include "common/model/lib/CommFunc.h"
#include "common/ui/output/ConfirmationMemoDLG.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "database/Routines.h"
#include "welfare/ui/statistics/Osap1206.h"
#include "welfare/model/statistics/OsapService.h"
#include "welfare/ui/statistics/StatExport.h"
#include "welfare/model/statistics/StatExportService.h"
#include "welfare/ui/statistics/StatReport.h"
#include "platform/data/SqlRun.h"
#include "platform/files/CodePage.h"
#include "platform/settings/SettingsKey.h"
#include "tests/common/output/TabrinoStandIn.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestSaveDialog.h"
#include "tests/support/TestText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTextEdit>

class Osap1206Test : public RiportDbTest {
protected:
    void TearDown() override
    {
        OsapService::SorSzamitas = nullptr; // a case may have put a stand-in in its place
        RiportDbTest::TearDown();
    }
    // Returns the id of the new group. The window case gives kell 1 to one group and sees the
    // title links of that group removed once the run is confirmed.
    int csoport(const QString &nev, int kell = 0)
    {
        return ins(str("EllBesorolas"), {str("Besorolas"), str("Kell"), str("dbtipus")}, {nev, kell, 0},
                   str("BesorolasID"));
    }
    // Puts the grant's title into the group, not the grant itself, so every grant with the same
    // form and title would be counted there. The felvetel helper names a title after each client
    // to keep the grants apart.
    void besorol(int cs, int felvetel)
    {
        exec(str("INSERT INTO EllJogcimBesorolas (BesorolasID, EllFormaID, JogcimID) "
                 "SELECT ?, EllFormaID, JogcimID FROM EllFelvetel WHERE FelvetelID = ?"),
             {cs, felvetel});
    }
    // A grant of its own title decided on tol, ended on ig (none when invalid).
    int felvetel(const QString &nev, const QDate &tol, const QDate &ig = QDate())
    {
        const int f = addFelvetel(addUgyfel(nev), 2103, nev, 1000, tol);
        if (ig.isValid())
            exec(str("UPDATE EllFelvetel SET MegszunesDatuma = ? WHERE FelvetelID = ?"), {dateTime(ig), f});
        return f;
    }
    // The due date and the transfer date are set separately because the amount measure goes by the
    // transfer: an item due on 1 December 2016 but transferred on 3 January 2017 is not counted
    // for 2016.
    void tetel(int f, const QDate &esedekes, const QDate &utalas, qint64 osszeg, const char *fizetve = "F",
               bool torolve = false)
    {
        exec(str("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, UtalasDatum, "
                 "UtalasPenznemID, PugyUtalasTipusID, Torolve) VALUES (?, ?, ?, ?, ?, 1, ?, ?)"),
             {f, dateTime(esedekes), money(osszeg), QString::fromLatin1(fizetve), dateTime(utalas), m_utalas,
              int(torolve)});
    }
    // The code is stored in two parts, so "A.2_01b" becomes Tipus "A" and Oszlop ".2_01b". Passing
    // an invalid QVariant as measure or group stores a null of integer type. Cases that do not
    // look at the sheet position leave every cell at the same default place.
    void cella(const QString &kod, const QVariant &mertek = 1, const QVariant &cs = 0, int lap = 1, int sor = 1,
               const QString &oszlop = str("B"), const QString &formatum = str("I"))
    {
        ins(str("osap"),
            {str("Tipus"), str("Oszlop"), str("Mertek"), str("BesorolasID"), str("XLSMunkalap"), str("XLSSor"),
             str("XLSOszlop"), str("Formatum")},
            {kod.left(1), kod.mid(1), mertek.isValid() ? mertek : QVariant(QMetaType::fromType<int>()),
             cs.isValid() ? cs : QVariant(QMetaType::fromType<int>()), lap, sor, oszlop, formatum},
            str("ID"));
    }
    // Finds the cell by the code without its first letter. A null pointer empties the value, and
    // any other text must be a valid amount, since the parsed result is used without a check.
    void ertek(const QString &kod, const char *e)
    {
        exec(str("UPDATE osap SET Ertek = ? WHERE Oszlop = ?"),
             {e ? d().currencyToSql(*Currency::parse(QString::fromLatin1(e))) : none(), kod.mid(1)});
    }
    // An empty value comes back as raw -1, which no case expects as a real amount, so an
    // uncomputed cell can be told from a computed zero.
    Currency ertekOf(const QString &kod)
    {
        const QVariant v = value(str("SELECT Ertek FROM osap WHERE Oszlop = ?"), {kod.mid(1)});
        return v.isNull() ? Currency::fromRaw(-1) : d().currencyFromSql(v);
    }
    OsapService service() { return OsapService(conn()); }
    StatExportService exportService() { return StatExportService(conn()); }

    // A stand-in of the computation that records its calls and returns 1 at one call.
    void standIn(QPair<int, int> hibas = {-1, -1})
    {
        m_calls.clear();
        // The lambda keeps a pointer to this fixture to fill m_calls, so it must not stay in the
        // static hook after the case.
        OsapService::SorSzamitas = [this, hibas](const QSqlDatabase &, int t, int s) {
            m_calls << str("(%1,%2)").arg(t).arg(s);
            RoutineResult r;
            // The default pair of -1 and -1 matches no table and row, so without an argument every
            // call succeeds.
            r.code = QPair<int, int>(t, s) == hibas ? 1 : 0;
            return r;
        };
    }
    // Table 2 with three rows, table 5 with two.
    void ketTabla()
    {
        // The "A.2_" codes are table 2 and the "A.4a" codes are table 5, so a table's number is
        // not always the digit in its code. Four cells make three rows in table 2 because 01b and
        // 01c share row 01.
        for (const char *k : {"A.2_01b", "A.2_01c", "A.2_02b", "A.2_03b", "A.4a01b", "A.4a02c"})
            cella(QString::fromLatin1(k));
    }
    QStringList m_calls;
};

TEST_P(Osap1206Test, RunCallsTheRowsOfTheCheckedTablesThenClosesThem)
{
    ketTabla();
    // Rows are counted, not cells: the four cells of table 2 give 3. A table without cells gives 0
    // here, while running such a table is an error.
    EXPECT_EQ(service().StatProgress(2), 3);
    EXPECT_EQ(service().StatProgress(5), 2);
    EXPECT_EQ(service().StatProgress(1), 0);

    struct Case {
        const char *what;
        QList<int> tablak;
        QPair<int, int> hibas;
        QStringList calls;
        int maximum;
        QList<int> megszakadt;
    };
    // The maximum is the planned number of calls, the rows plus one closing call per table: (3+1)
    // + (2+1) = 7. It is fixed in advance, so it stays 7 in the second case although only five
    // calls are made there. A table whose row fails gets neither its remaining rows nor its
    // closing call, and the next table still runs.
    const Case cases[] = {
        {"both run", {2, 5}, {-1, -1}, {"(2,1)", "(2,2)", "(2,3)", "(2,0)", "(5,1)", "(5,2)", "(5,0)"}, 7, {}},
        {"a failed row skips the rest of its table", {2, 5}, {2, 2}, {"(2,1)", "(2,2)", "(5,1)", "(5,2)", "(5,0)"}, 7, {2}},
        {"a failed closing call", {5}, {5, 0}, {"(5,1)", "(5,2)", "(5,0)"}, 3, {5}},
        {"nothing checked", {}, {-1, -1}, {}, 0, {}},
    };
    for (const Case &c : cases) {
        standIn(c.hibas);
        QList<int> maxima;
        const OsapFutas f = service().Szamitas(c.tablak, [&](int max, int) { maxima << max; });
        EXPECT_EQ(m_calls, c.calls) << c.what;
        EXPECT_EQ(f.Maximum, c.maximum) << c.what;
        EXPECT_EQ(f.Megszakadt, c.megszakadt) << c.what;
        ASSERT_FALSE(maxima.isEmpty()) << c.what;
        EXPECT_EQ(maxima.first(), c.maximum) << c.what;
        // There is one progress report more than there are calls, so even a run with nothing
        // checked reports once, with a maximum of 0.
        EXPECT_EQ(maxima.size(), c.calls.size() + 1) << c.what;
    }
}

TEST_P(Osap1206Test, MeasuresCountTheYearAndARunOverwrites)
{
    const int g = csoport(str("Rendszeres"));
    const int masik = csoport(str("Másik"));
    // The grants lie around the edges of 2016: one ends on its last day and still counts as in
    // force, one starts on the second day of 2017, and one ends on the last day of 2015. The last
    // two must stay out of every count.
    const int dec31 = felvetel(str("Anna"), QDate(2016, 3, 1)); // in force on 31 Dec
    const int nyar = felvetel(str("Béla"), QDate(2015, 5, 1), QDate(2016, 6, 30)); // ended in the year
    const int dec31Vegen = felvetel(str("Cili"), QDate(2014, 1, 1), QDate(2016, 12, 31));
    const int jovo = felvetel(str("Dani"), QDate(2017, 1, 2));
    const int regi = felvetel(str("Emil"), QDate(2014, 1, 1), QDate(2015, 12, 31));
    const int mas = felvetel(str("Feri"), QDate(2016, 2, 1));
    for (int f : {dec31, nyar, dec31Vegen, jovo, regi})
        besorol(g, f);
    besorol(masik, mas);
    tetel(dec31, QDate(2016, 3, 1), QDate(2016, 3, 5), 10000);
    tetel(dec31, QDate(2016, 4, 1), QDate(2016, 4, 5), 2500);
    tetel(dec31, QDate(2016, 5, 1), QDate(2016, 5, 5), 900, "N"); // not paid
    tetel(dec31, QDate(2016, 6, 1), QDate(2016, 6, 5), 700, "F", true); // deleted
    tetel(nyar, QDate(2015, 12, 1), QDate(2015, 12, 28), 5000); // transferred before the year
    tetel(nyar, QDate(2016, 12, 1), QDate(2017, 1, 3), 4000); // after it
    tetel(nyar, QDate(2016, 1, 1), QDate(2016, 1, 4), 3000);
    tetel(mas, QDate(2016, 2, 1), QDate(2016, 2, 4), 99999); // another group
    addKerelem(addUgyfel(str("Gabi")), 2103, str("F"), str("K-1"), QDate(2016, 8, 1));
    // Both requests get the title of the first grant, which ties them to group g. The second
    // update touches only requests still without a title. One request is from August 2016 and the
    // other from August 2015, so measure 5 must give 1.
    exec(str("UPDATE EllKerelem SET JogcimID = (SELECT JogcimID FROM EllFelvetel WHERE FelvetelID = ?)"), {dec31});
    addKerelem(addUgyfel(str("Hugó")), 2103, str("F"), str("K-2"), QDate(2015, 8, 1));
    exec(str("UPDATE EllKerelem SET JogcimID = (SELECT JogcimID FROM EllFelvetel WHERE FelvetelID = ?) "
             "WHERE JogcimID IS NULL"),
         {dec31});
    // This value pairs with the staff cell A.7_01b below, whose group column holds 3 where the
    // other cells hold the id of a group.
    exec(str("UPDATE Dolgozo SET KshMunkakor = 3"));

    cella(str("A.1_01b"), 1, g);
    cella(str("A.1_01c"), 2, g);
    cella(str("A.1_01d"), 3, g);
    cella(str("A.1_01e"), 4, g);
    cella(str("A.1_01f"), 5, g);
    cella(str("A.1_02b"), 2, masik);
    cella(str("A.7_01b"), 6, 3);
    // Table 2 is left out of the run and its value is set by hand, which shows whether a run
    // clears more than its own tables.
    cella(str("A.2_01b"), 1, g);
    ertek(str("A.2_01b"), "77");

    const OsapFutas f = service().Szamitas({1, 10});
    EXPECT_TRUE(f.Megszakadt.isEmpty());
    // Table 1 has the rows 01 and 02 and table 10 has one row. With a closing call for each, that
    // makes (2+1) + (1+1) = 5.
    EXPECT_EQ(f.Maximum, 5);
    EXPECT_EQ(ertekOf(str("A.1_01b")), Currency::fromInt(3)) << "Anna, Béla, Cili";
    EXPECT_EQ(ertekOf(str("A.1_01c")), Currency::fromInt(2)) << "Anna and Cili on 31 December";
    EXPECT_EQ(ertekOf(str("A.1_01d")), Currency::fromInt(1)) << "Anna's grant decided in the year";
    // The sum is 10000 + 2500 from the first grant and 3000 from the second. Each of the other
    // items misses exactly one condition: paid, not deleted, transferred in the year, or in this
    // group.
    EXPECT_EQ(ertekOf(str("A.1_01e")), Currency::fromInt(15500)) << "paid, not deleted, transferred in the year";
    EXPECT_EQ(ertekOf(str("A.1_01f")), Currency::fromInt(1));
    EXPECT_EQ(ertekOf(str("A.1_02b")), Currency::fromInt(1));
    EXPECT_EQ(ertekOf(str("A.7_01b")), Currency::fromInt(1));
    EXPECT_EQ(ertekOf(str("A.2_01b")), Currency::fromInt(77)) << "a table not run keeps its values";

    // A row called outside a run computes the same values by itself.
    service().ErtekekTorlese();
    // The values were cleared just before, so whatever stands in row 1 afterwards comes from this
    // single call and not from the earlier run.
    runInTransaction(conn(), [&] {
        const RoutineResult r = RoutineRegistry::instance().call(
            conn(), str("Statisztika2016"), {{str("TABLA"), 1}, {str("SOR"), 1}});
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
    });
    const std::pair<const char *, qint64> sor1[] = {
        {"A.1_01b", 3}, {"A.1_01c", 2}, {"A.1_01d", 1}, {"A.1_01e", 15500}, {"A.1_01f", 1}};
    for (const auto &[kod, e] : sor1)
        EXPECT_EQ(ertekOf(QString::fromLatin1(kod)), Currency::fromInt(e)) << kod;
    EXPECT_EQ(ertekOf(str("A.1_02b")), Currency::fromRaw(-1)) << "another row is not computed";

    // A second run overwrites.
    tetel(dec31, QDate(2016, 7, 1), QDate(2016, 7, 5), 500);
    service().Szamitas({1});
    // The new item of 500 raises 15500 to 16000. Had the run added to the stored value instead of
    // replacing it, the result would be 31500.
    EXPECT_EQ(ertekOf(str("A.1_01e")), Currency::fromInt(16000));
    service().ErtekekTorlese();
    EXPECT_EQ(ertekOf(str("A.2_01b")), Currency::fromRaw(-1)) << "cleared";

    // Missing definitions stop with a message.
    exec(str("UPDATE osap SET Mertek = NULL WHERE Oszlop = '.1_01c'"));
    // One cell without a measure is enough to stop the whole table.
    EXPECT_THROW(service().Szamitas({1}), DatasetError);
    try {
        // Reaching the next line means that nothing was thrown, and that counts as a failure. The
        // catch is there to compare the wording, which names the table by its number.
        service().Szamitas({3});
        ADD_FAILURE() << "a table without cells runs";
    } catch (const DatasetError &e) {
        EXPECT_EQ(e.message(), str("A(z) 3. tábla cellái nincsenek megadva."));
    }
}

TEST_P(Osap1206Test, WindowAsksStopsAndRunsAsAnswered)
{
    ScriptedMessageBoxes boxes;
    // The three groups play different parts: an ordinary one with a title, one whose links the run
    // removes, and one without titles that the second question must name.
    const int g = csoport(str("Rendszeres"));
    const int auto1 = csoport(str("Automatikus"), 1);
    csoport(str("Üres csoport"));
    const int besorolt = felvetel(str("Anna"), QDate(2016, 3, 1));
    besorol(g, besorolt);
    besorol(auto1, besorolt);
    felvetel(str("Béla"), QDate(2016, 3, 1)); // title "Béla" unclassified
    // This title is unclassified as well, but its grant ended in 2011, so the first question must
    // not list it.
    felvetel(str("Régi"), QDate(2010, 1, 1), QDate(2011, 1, 1)); // not used in the year
    ketTabla();
    // Reads the links of the second group afresh at every call, so the same check can be made
    // before, during and after the run.
    const auto automatikus = [&] {
        return value(str("SELECT COUNT(*) FROM EllJogcimBesorolas WHERE BesorolasID = ?"), {auto1}).toInt();
    };

    FormPtr<TfrmOsap1206> w(CreateForm<TfrmOsap1206>(nullptr, m_admin, 0, FormStylePlain));
    EXPECT_EQ(w->windowTitle(), str("KSH 1206/2016 statisztika"));
    EXPECT_EQ(w->Tablak().size(), 10);
    // List positions start at 0 and table numbers at 1, so item 9 is table 10.
    EXPECT_EQ(w->clbTablak->item(9)->text(), str("A.7. Tárgyév DECEMBER 31-én a szociális ügyintézők száma\t"));
    // The staff register as a dialog: closing only, with its statistical columns.
    bool dolgozo = false;
    // The handler is set before the click because the dialog is modal and the click returns only
    // after it has closed. The flag shows afterwards that the dialog really came up.
    whenModalShown<TfrmDolgozo>([&](TfrmDolgozo &f) {
        dolgozo = true;
        EXPECT_EQ(f.FormType(), 1);
        EXPECT_FALSE(f.actOK->isVisible());
        EXPECT_EQ(f.actMegsem->text(), str("Bezárás"));
        EXPECT_TRUE(f.quMaster->fieldByName(str("KshMunkakorSTR"))->isVisible());
        EXPECT_TRUE(f.quMaster->fieldByName(str("KshVegzettsegeSTR"))->isVisible());
        f.actMegsem->trigger();
    });
    w->btnDolgozoBesorolas->click();
    EXPECT_TRUE(dolgozo);

    // Unchecking everything first makes sure that the run below covers exactly the two tables set
    // here.
    w->EgyikSe();
    w->SetTabla(2, true);
    w->SetTabla(5, true);
    // Inverting twice must give back the same selection, so the tables read afterwards also test
    // the inversion.
    w->Inverz();
    w->Inverz();
    EXPECT_EQ(w->Tablak(), (QList<int>{2, 5}));
    // The failure is placed at the second row of table 2, so that one table breaks off while table
    // 5 runs to its end in the same run.
    standIn({2, 2});

    // "Nem" at the first question: nothing happens, the classifications stay.
    QStringList texts;
    whenModalShown<TfrmConfMemoDLG>([&](TfrmConfMemoDLG &dlg) {
        texts << dlg.Memo1->toPlainText();
        dlg.btnNem->click();
    });
    w->btnLekerdezes->click();
    ASSERT_EQ(texts.size(), 1);
    // The name of the form is read from the database, so the expected line does not depend on how
    // that form is called there.
    const QString forma = value(str("SELECT EllForma FROM EllForma WHERE EllFormaID = 2103")).toString();
    EXPECT_TRUE(texts.at(0).startsWith(str("Az alábbi ellátásokra már van rögzítés, de nem történt meg ezek "
                                            "statisztikai besorolása:")))
        << texts.at(0).toStdString();
    // Only one title is listed: the first grant's title is in a group, and the old grant is
    // outside the year.
    EXPECT_EQ(service().BesorolatlanJogcimek(), str("  - ") + forma + str(" - Jogcím Béla\r\n"));
    EXPECT_EQ(service().UresBesorolasok(), str("  - Üres csoport\r\n"));
    EXPECT_FALSE(texts.at(0).contains(str("Régi")));
    EXPECT_TRUE(m_calls.isEmpty());
    EXPECT_EQ(automatikus(), 1);

    // "Igen" twice: the group without titles is named, the run goes, the display opens.
    texts.clear();
    whenModalShown<TfrmConfMemoDLG>([&](TfrmConfMemoDLG &dlg) {
        texts << dlg.Memo1->toPlainText();
        // The second question uses the same dialog class, so its handler is set inside the first
        // one, just before the click that leads to it.
        whenModalShown<TfrmConfMemoDLG>([&](TfrmConfMemoDLG &second) {
            texts << second.Memo1->toPlainText();
            // The links are still there while the second question is open, so answering no at this
            // point would also leave them alone.
            EXPECT_EQ(automatikus(), 1) << "not yet deleted";
            second.btnIgen->click();
        });
        dlg.btnIgen->click();
    });
    bool display = false;
    // The display opens during the same click as the run, so its handler has to be waiting before
    // that click.
    whenModalShown<TfrmStat_Export>([&](TfrmStat_Export &dlg) {
        display = true;
        dlg.btnBezar->click();
    });
    w->btnLekerdezes->click();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts.at(1).contains(str("  - Üres csoport"))) << texts.at(1).toStdString();
    EXPECT_EQ(automatikus(), 0);
    // Row 2 of table 2 fails, so its third row and its closing call are missing, while table 5 is
    // complete.
    EXPECT_EQ(m_calls, (QStringList{str("(2,1)"), str("(2,2)"), str("(5,1)"), str("(5,2)"), str("(5,0)")}));
    // The maximum still counts the calls that were skipped in table 2.
    EXPECT_EQ(w->UtolsoFutas().Maximum, 7);
    EXPECT_TRUE(display);
    ASSERT_FALSE(boxes.shown().isEmpty());
    EXPECT_EQ(boxes.shown().last().text, str("A következő táblák számítása nem fejeződött be: 2."));
    // The button must be usable again after a run, even one with an unfinished table.
    EXPECT_TRUE(w->btnLekerdezes->isEnabled());

    // Nothing left to ask; a table without cells: the error, and the display still opens.
    exec(str("DELETE FROM EllJogcimBesorolas"));
    exec(str("DELETE FROM EllBesorolas"));
    exec(str("DELETE FROM EllFelvetel WHERE FelvetelID <> ?"), {besorolt});
    // After the deletions one grant is left, and its title goes into the only group. There is
    // neither an unclassified title nor an empty group, so no question comes up.
    const int uj = csoport(str("Új"));
    besorol(uj, besorolt);
    OsapService::SorSzamitas = nullptr;
    w->EgyikSe();
    // The cells added at the start belong to tables 2 and 5, so table 4 has none and the run stops
    // with the error.
    w->SetTabla(4, true);
    boxes.clear();
    display = false;
    whenModalShown<TfrmStat_Export>([&](TfrmStat_Export &dlg) {
        display = true;
        dlg.reject();
    });
    w->btnLekerdezes->click();
    // A run that ends in an error shows only that message, with no second one about unfinished
    // tables.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text,
              str("A statisztika elkészítése nem sikerült, a hiba oka: A(z) 4. tábla cellái nincsenek megadva."));
    EXPECT_TRUE(display);
}

// ---------------------------------------------------------------------------
// Outputs

class OsapExportTest : public Osap1206Test {
protected:
    // Gives the outputs a program folder of their own inside the test environment, where the
    // Statisztika subfolder holds the templates.
    void SetUp() override
    {
        Osap1206Test::SetUp();
        // When the base set-up has skipped or failed, the environment is not built. TearDown still
        // runs then, and its reset of the empty pointer does nothing.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_env = std::make_unique<TabrinoEnvironment>();
        QDir().mkpath(m_env->path(str("program/Statisztika")));
        SetMainProgramFolder(m_env->path(str("program")));
    }
    void TearDown() override
    {
        // The program folder is set outside the fixture, so it is put back before the environment
        // it points into is released.
        SetMainProgramFolder(QString());
        m_env.reset();
        Osap1206Test::TearDown();
    }
    QString programFile(const QString &name) const { return m_env->path(str("program/")) + name; }
    // Held by pointer so that it can be created after the skip check and released before the base
    // TearDown.
    std::unique_ptr<TabrinoEnvironment> m_env;
};

TEST_P(OsapExportTest, CellListHoldsTheValuedCellsInSheetOrderAndStartsTheFiller)
{
    // The cells are added out of order on purpose. The expected list goes by sheet, then row, then
    // column, and Z comes before AA, which sorting the columns as text would turn round.
    cella(str("A.1_01b"), 1, 0, 2, 5, str("C"));
    cella(str("A.1_01c"), 1, 0, 1, 7, str("AA"));
    cella(str("A.1_01d"), 1, 0, 1, 7, str("Z"));
    cella(str("A.1_01e"), 1, 0, 1, 3, str("D"));
    cella(str("A.1_01f"), 1, 0, 1, 2, str("B")); // no value
    ertek(str("A.1_01b"), "1234");
    ertek(str("A.1_01c"), "12.5");
    ertek(str("A.1_01d"), "0");
    ertek(str("A.1_01e"), "-3");
    // A value of 0 is listed while a cell without a value is left out. Each line holds the sheet,
    // row, column, a fixed N and the value, with a comma as decimal sign.
    EXPECT_EQ(exportService().CellaLista().Lines(),
              (QStringList{str("1$3$D$N$-3"), str("1$7$Z$N$0"), str("1$7$AA$N$12,5"), str("2$5$C$N$1234")}));

    for (int verzio : {0, 1}) {
        TfrmStat_Export dlg(nullptr, m_admin);
        // Changing the version also swaps the extension of the target. The target is given under
        // version 0 as .xlsx, so that switching to 1 has to turn it into .xls.
        dlg.SetExcelVerzio(0);
        dlg.SetExcelCel(m_env->path(str("cel/kitoltott.xlsx")));
        dlg.SetExcelVerzio(verzio);
        ASSERT_TRUE(dlg.ExcelMegnyitas());
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << "the dialog closes";
        const QString lista = m_env->userData() + str("out.txt");
        EXPECT_EQ(readAll(lista), QByteArray("1$3$D$N$-3\r\n1$7$Z$N$0\r\n1$7$AA$N$12,5\r\n2$5$C$N$1234\r\n"));
        // The filler is a separate process, so its recorded arguments may appear only some time
        // after the dialog has closed.
        QTRY_COMPARE_WITH_TIMEOUT(m_env->args().size(), 3, 20000);
        const QString ext = verzio == 1 ? str(".xls") : str(".xlsx");
        EXPECT_EQ(m_env->args(),
                  (QStringList{lista, m_env->path(str("cel/kitoltott")) + ext,
                               programFile(str("Statisztika/1612060")) + ext}));
        // Without removing the record, the second pass would find the three arguments of the first
        // one at once and compare the wrong extension.
        QFile::remove(m_env->record(str("args")));
    }

    // No filler: nothing is written.
    QFile::remove(m_env->userData() + str("out.txt"));
    // Points to a program that does not exist. The list from the loop was deleted just before, so
    // finding none at the end proves that none was written.
    m_env->setProgram(m_env->path(str("nincs/Tabrino")));
    ScriptedMessageBoxes boxes;
    TfrmStat_Export dlg(nullptr, m_admin);
    EXPECT_FALSE(dlg.ExcelMegnyitas());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().at(0).text.startsWith(str("A táblázatkitöltő program nem indítható: ")));
    EXPECT_FALSE(QFile::exists(m_env->userData() + str("out.txt")));
}

// Needs neither database nor window, so it is a plain test outside the parameterised suites.
TEST(OsapElektraTest, ValuesFollowTheirFormat)
{
    using StatExport::ElektraErtek;
    struct Case {
        const char *ertek;
        const char *formatum;
        const char *vart;
    };
    const Case cases[] = {
        {nullptr, "I", "@R@"}, {"0", "I", "@R@"},    {"0", "F", "@R@"},     {"7.9", "I", "7"},
        {"-2.5", "I", "-2"},   {"12.5", "I", "12"},  {"3.456", "F", "3.46"}, {"12.5", "F", "12.50"},
        {"-0.005", "F", "-0.01"}, {"1000", "F", "1000.00"},
    };
    for (const Case &c : cases) {
        const std::optional<Currency> e =
            c.ertek ? Currency::parse(QString::fromLatin1(c.ertek)) : std::optional<Currency>();
        EXPECT_EQ(ElektraErtek(e, QString::fromLatin1(c.formatum)), QString::fromLatin1(c.vart))
            << c.ertek << " " << c.formatum;
    }
    EXPECT_EQ(StatExport::XmlNev(str("00001234")), str("adat_1206_16_A_00001234.xml"));
}

namespace {
// Our own template: a declaration in 1250, the supplier's placeholders and four cells.
const char osapSablon[] = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n"
                          "<adatszolgaltatas ev=\"$EV$\" bizonylat=\"$BIZONYLAT$\">\r\n"
                          "  <szolgaltato torzsszam=\"$ADATSZOLG$\" ksh=\"$KSH$\">\r\n"
                          "    <nev>$SZERVNEV$</nev>\r\n"
                          "    <cim>$IRSZ$ $TELEPULES$, $KOZTER$</cim>\r\n"
                          "  </szolgaltato>\r\n"
                          "  <c kod=\"A.1_01b\">$.1_01b$</c>\r\n"
                          "  <c kod=\"A.1_01c\">$.1_01c$</c>\r\n"
                          "  <c kod=\"A.1_01d\">$.1_01d$</c>\r\n"
                          "  <c kod=\"A.3a01e\">$.3a01e$</c>\r\n"
                          "</adatszolgaltatas>\r\n";
// The expected file differs from the template in more than the filled places. The declaration
// names UTF-8, and the ampersand in the name is escaped. The blanks around the settlement are kept
// in the address although its code 1254 is found in spite of them. The lines of the empty cell and
// of the zero cell stay as empty lines and are not removed.
const char osapArany[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                         "<adatszolgaltatas ev=\"16\" bizonylat=\"00001234\">\r\n"
                         "  <szolgaltato torzsszam=\"15730000\" ksh=\"1254\">\r\n"
                         "    <nev>Kovács &amp; Társa</nev>\r\n"
                         "    <cim>7904  ABALIGET , Fő utca 1.</cim>\r\n"
                         "  </szolgaltato>\r\n"
                         "  <c kod=\"A.1_01b\">7</c>\r\n"
                         "\r\n"
                         "  <c kod=\"A.1_01d\">3.46</c>\r\n"
                         "\r\n"
                         "</adatszolgaltatas>\r\n";
} // namespace

TEST_P(OsapExportTest, ElektraFileMatchesItsGoldenFileAndIsWellFormed)
{
    // The template is written in the code page that its own declaration names, under the fixed
    // name it has in the program folder.
    writeAll(programFile(str("Statisztika/adat_1206_16_A_138866-1.xml")),
             encodeCodePage(QString::fromUtf8(osapSablon), CodePage::CP1250));
    cella(str("A.1_01b"), 1, 0, 1, 1, str("B"), str("I"));
    cella(str("A.1_01c"), 1, 0, 1, 1, str("C"), str("I"));
    cella(str("A.1_01d"), 1, 0, 1, 1, str("D"), str("F"));
    cella(str("A.3a01e"), 1, 0, 1, 1, str("E"), str("I"));
    ertek(str("A.1_01b"), "7.9");
    ertek(str("A.1_01d"), "3.456");
    ertek(str("A.3a01e"), "0");

    ScriptedMessageBoxes boxes;
    TfrmStat_Export dlg(nullptr, m_admin);
    // The values go in by position: document number, supplier number, name, postcode, settlement
    // and street.
    dlg.SetAdatszolgaltato({str("00001234"), str("15730000"), str("Kovács & Társa"), str("7904"), str(" ABALIGET "),
                            str("Fő utca 1.")});
    EXPECT_TRUE(dlg.ElektraCel().endsWith(str("/adat_1206_16_A_00001234.xml")));
    // Only the folder of this path is kept. The file name is always built from the document
    // number, so valami.xml does not appear in the target.
    dlg.SetElektraMappa(m_env->path(str("ki/valami.xml")));
    const QString cel = m_env->path(str("ki/adat_1206_16_A_00001234.xml"));
    EXPECT_EQ(dlg.ElektraCel(), cel);
    QDir().mkpath(m_env->path(str("ki")));
    ASSERT_TRUE(dlg.ElektraExport());
    EXPECT_EQ(QString::fromUtf8(readAll(cel)), QString::fromUtf8(osapArany));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text, str("A mentés kész.\r\n Helye: ") + cel);
    QProcess xmllint;
    // Needs the xmllint program on the machine. If it cannot be started, waiting for it returns
    // false and the case stops there.
    xmllint.start(str("xmllint"), {str("--noout"), cel});
    ASSERT_TRUE(xmllint.waitForFinished(30000));
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();

    // Changing the document number puts the target back into the documents folder.
    retype(dlg.edKSHBizSzam, str("00009999"));
    EXPECT_EQ(dlg.ElektraCel(), getDocumentPath() + str("adat_1206_16_A_00009999.xml"));

    // The checks, in order.
    struct Case {
        const char *what;
        StatExport::Adatszolgaltato a;
        QString cel;
        const char *uzenet;
    };
    const StatExport::Adatszolgaltato jo{str("1"), str("2"), str("N"), str("7904"), str("Abaliget"), str("K")};
    // Each case takes a complete set of data and spoils one field, so only the check meant by that
    // case can be the one that answers.
    auto with = [&jo](auto change) {
        StatExport::Adatszolgaltato a = jo;
        change(a);
        return a;
    };
    // A name not yet there, so the dialog asks nothing.
    const QString ujCel = m_env->path(str("ki/uj.xml"));
    // In the last case the document number equals the one in the template's name and the chosen
    // folder is the template's own, so the target built from the two is the template itself.
    const Case cases[] = {
        {"no document number", with([](auto &a) { a.KSHBizSzam = str("  "); }), ujCel,
         "Nem töltötte ki a bizonylatszámot!"},
        {"no supplier number", with([](auto &a) { a.KSHAdatSzolg = QString(); }), ujCel,
         "Nem töltötte ki az adatszolgáltató törzsszámot!"},
        {"misspelt settlement", with([](auto &a) { a.KSHASzolgTelepules = str("Abaligett"); }), ujCel,
         "Nem sikerült azonosítani a település KSH kódját, kérem ellenőrizze a Település kitöltését!"},
        {"the template itself", with([](auto &a) { a.KSHBizSzam = str("138866-1"); }),
         programFile(str("Statisztika/uj.xml")),
         "Nem lehet rámenteni a minta fájlra, kérem válasszon másik könyvtárat!"},
    };
    for (const Case &c : cases) {
        boxes.clear();
        dlg.SetAdatszolgaltato(c.a);
        // The field is read-only: the folder button's save dialog chooses the folder, the
        // document number names the file.
        {
            // The scripted answer has to exist while the button is clicked and is gone again
            // before the export. Its flag shows that the save dialog was really opened.
            SaveDialogAnswer valasz(str("XML"), c.cel);
            dlg.btnElektraPath->click();
            EXPECT_TRUE(valasz.answered) << c.what;
        }
        EXPECT_FALSE(dlg.ElektraExport()) << c.what;
        // Exactly one message per case shows that the checks stop at the first one that fails.
        ASSERT_EQ(boxes.shown().size(), 1) << c.what;
        EXPECT_EQ(boxes.shown().at(0).text, QString::fromUtf8(c.uzenet)) << c.what;
    }
    EXPECT_EQ(encodeCodePage(decodeCodePage(readAll(programFile(str("Statisztika/adat_1206_16_A_138866-1.xml"))),
                                            CodePage::CP1250),
                             CodePage::CP1250),
              encodeCodePage(QString::fromUtf8(osapSablon), CodePage::CP1250))
        << "the template is untouched";
}

TEST_P(OsapExportTest, SettlementCodeIgnoresCaseAndBlanks)
{
    struct Case {
        const char *nev;
        const char *kod;
    };
    // Case is ignored for accented letters too, and the whole name must match: "Aba" has its own
    // code although "Abaliget" begins with it. An unknown or empty name gives an empty code, not
    // an error.
    const Case cases[] = {{" ABALIGET ", "1254"}, {"abádszalók", "1244"}, {"Aba", "1737"}, {"Abaligett", ""}, {"", ""}};
    for (const Case &c : cases)
        EXPECT_EQ(exportService().GetKsh4(QString::fromUtf8(c.nev)), QString::fromLatin1(c.kod)) << c.nev;
}

TEST_P(OsapExportTest, PreviewTextMatchesItsGoldenText)
{
    cella(str("A.1_01b"));
    cella(str("A.1_01h"));
    cella(str("A.1_02c"));
    cella(str("A.1_02x")); // outside b-h
    cella(str("A.3a01d"));
    ertek(str("A.1_01b"), "12");
    // The columns are ten characters wide and this number has eleven digits, so the text below
    // shows only the first ten, 1234567890.
    ertek(str("A.1_01h"), "12345678901");
    ertek(str("A.1_02c"), "2.5");
    // A zero is printed as 0 in the preview, unlike in the ELEKTRA file, and only a cell without a
    // value is shown as dots.
    ertek(str("A.3a01d"), "0");
    const QList<StatExport::ReportSor> sorok = StatExport::ReportSorok(exportService().Cellak());
    // The rules are as wide as a full line: 12 characters for the row label with its bar, and
    // seven columns of 10 characters plus a bar, 12 + 77 = 89.
    const QString vonal(89, u'_');
    const QString sorVonal = QString(88, u'-') + u'|';
    const QString fejlec =
        str("           |    b     |    c     |    d     |    e     |    f     |    g     |    h     |");
    const QString ures(10, u'.');
    const QStringList vart{
        QString(),
        str("                    KSH 1206 Statisztika   2016"),
        QString(),
        vonal,
        str(" A.1. tábla adatai"),
        fejlec,
        sorVonal,
        str(" 01. sor   |        12|") + (ures + u'|').repeated(5) + str("1234567890|"),
        sorVonal,
        str(" 02. sor   |") + ures + str("|       2,5|") + (ures + u'|').repeated(5),
        vonal,
        QString(),
        vonal,
        str(" A.3a. tábla adatai"),
        fejlec,
        sorVonal,
        str(" 01. sor   |") + (ures + u'|').repeated(2) + str("         0|") + (ures + u'|').repeated(4),
        vonal,
        QString(),
    };
    QStringList szoveg;
    QStringList felkover;
    for (const StatExport::ReportSor &s : sorok) {
        szoveg << s.Szoveg;
        // Bold type is kept as a flag beside the text, and only the titles of the tables may carry
        // it.
        if (s.Felkover)
            felkover << s.Szoveg;
    }
    EXPECT_EQ(szoveg, vart);
    EXPECT_EQ(felkover, (QStringList{str(" A.1. tábla adatai"), str(" A.3a. tábla adatai")}));

    // Saved in 1250 with CR LF and opened through the desktop.
    QStringList opened;
    // Takes the place of opening the file on the desktop, so the case only notes which file would
    // have been opened.
    ShellOpenHook = [&](const QString &f) {
        opened << f;
        return true;
    };
    TStatReportfrm report(nullptr, sorok);
    const QString file = m_env->path(str("KSH1206_12.txt"));
    EXPECT_TRUE(report.Mentes(file));
    // The hook refers to a local list, so it is cleared at once. The check above is an EXPECT, so
    // this line is reached even if saving fails.
    ShellOpenHook = nullptr;
    EXPECT_EQ(opened, QStringList{file});
    // The join puts line ends only between the lines, so the one that closes the last line is
    // added separately.
    EXPECT_EQ(readAll(file), encodeCodePage(vart.join(str("\r\n")) + str("\r\n"), CodePage::CP1250));
    EXPECT_TRUE(report.reText->toPlainText().contains(str(" A.3a. tábla adatai")));
}

TEST_P(OsapExportTest, ClosingStoresTheSupplierAndTheTargets)
{
    // With nothing stored yet, the dialog is expected to take the supplier's name and address from
    // the selected office, while the document number stays empty.
    programIdentity().SelectedOffice.OfficeName = str("Példafalva Önkormányzat");
    programIdentity().SelectedOffice.PostCode = str("9999");
    programIdentity().SelectedOffice.Town = str("Példafalva");
    programIdentity().SelectedOffice.Street = str("Fő utca 1.");
    {
        // The dialog lives in its own block, so it has been rejected and destroyed before the
        // stored values are read. Rejecting must store them as well.
        TfrmStat_Export dlg(nullptr, m_admin);
        // The dialog is never shown here, so isVisible would be false for every user. Asking for
        // visibility relative to the dialog tells the ordinary user from the service user further
        // down.
        EXPECT_FALSE(dlg.btnTeszt->isVisibleTo(&dlg));
        const StatExport::Adatszolgaltato a = dlg.Adatszolgaltato();
        EXPECT_EQ(a.KSHBizSzam, QString());
        EXPECT_EQ(a.KSHASzolgNeve, str("Példafalva Önkormányzat"));
        EXPECT_EQ(a.KSHASzolgIrsz, str("9999"));
        EXPECT_EQ(a.KSHASzolgTelepules, str("Példafalva"));
        EXPECT_EQ(a.KSHASzolgKozter, str("Fő utca 1."));
        EXPECT_EQ(dlg.ExcelCel(), GetWindowsTempDir() + str("1612060_kitoltott.xlsx"));
        dlg.SetAdatszolgaltato({str("12345678"), str("87654321"), str("Név"), str("1111"), str("Aba"), str("Út")});
        dlg.SetExcelVerzio(1);
        EXPECT_EQ(dlg.ExcelCel(), GetWindowsTempDir() + str("1612060_kitoltott.xls"));
        dlg.SetElektraMappa(m_env->path(str("ki/x.xml")));
        dlg.reject();
    }
    const SettingsKey suite = SettingsKey::suite();
    EXPECT_EQ(suite.readString(str("Settings"), str("KSH1206ExcelPath")), GetWindowsTempDir() + str("1612060_kitoltott.xls"));
    EXPECT_EQ(suite.readString(str("Settings"), str("KSH1206ElektraPath")),
              m_env->path(str("ki/adat_1206_16_A_12345678.xml")));
    // The default of -1 is neither of the two versions, so a missing entry cannot pass for a
    // stored one.
    EXPECT_EQ(suite.readInteger(str("Settings"), str("KSH1206ExcelTech"), -1), 1);
    EXPECT_EQ(value(str("SELECT ParamStr FROM DBParams WHERE ParamName = 'KSHASzolgTelepules'")).toString(), str("Aba"));
    // One parameter is stored for each of the six supplier fields. These go to the database, while
    // the targets and the version go to the settings.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM DBParams WHERE ParamName LIKE 'KSH%'")).toInt(), 6);

    // Opened again: the stored values win.
    TfrmStat_Export again(nullptr, ServiceUserID);
    EXPECT_TRUE(again.btnTeszt->isVisibleTo(&again));
    EXPECT_EQ(again.Adatszolgaltato().KSHBizSzam, str("12345678"));
    EXPECT_EQ(again.ExcelVerzio(), 1);
    EXPECT_EQ(again.ExcelCel(), GetWindowsTempDir() + str("1612060_kitoltott.xls"));
    EXPECT_EQ(again.ElektraCel(), m_env->path(str("ki/adat_1206_16_A_12345678.xml")));
}

KALVORA_DB_TEST_SUITE(Osap1206Test);
// The derived fixture has its own registration and does not repeat the cases of its base, since
// each case belongs to the suite it is written under.
KALVORA_DB_TEST_SUITE(OsapExportTest);
