// The statistics' table pages from the registry's real main window, by keys and clicks, on the
// last run's results: the fixed branch codes with their workbook rows, the titles of the year
// preset at creation, a cell recounted from the "A" sheets' list, zeroed or typed in (II/2), table I's cases of
// the statistics' branch list, the print, the filler's cell lists (golden) with a stand-in
// filler, and both CSV files (golden, read back by Python's csv module).

#include "tests/common/administration/AdminTestSupport.h"
#include "tests/common/output/TabrinoStandIn.h"
#include "tests/programs/tavrin/base/IktGolden.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestFileReaders.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestSaveDialog.h"
#include "tests/support/TestSessionToken.h"
#include "tests/support/TestWait.h"

#include "common/model/clients/UgyfelRoutines.h"
#include "common/model/legalpersons/JogiSzemelyRoutines.h"
#include "platform/ui/DBGrid.h"
#include "programs/tavrin/MainTavrin.h"
#include "programs/tavrin/TavrinStart.h"
#include "registry/model/numbering/IktatoRoutines.h"
#include "registry/model/shell/TavrinContext.h"
#include "registry/ui/datasheet/EloadoiIv.h"
#include "registry/ui/datasheet/IktAdatlap2007.h"
#include "registry/ui/letters/SzovegSzerkIktDM.h"
#include "registry/ui/post/Belsolevelezes.h"
#include "registry/ui/post/ElektronikusFeladojegyzek.h"
#include "registry/ui/post/IktPostazas.h"
#include "registry/ui/registration/Csoportosiktatas.h"
#include "registry/ui/statistics/Adatlapkarbantart.h"
#include "registry/ui/statistics/IktStatisztika.h"
#include "registry/ui/statistics/Ugyiratagazatifelbontasban.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace admintest;

namespace {

class StatFoablak : public TfrmMainTavrin {
public:
    using TfrmMainTavrin::TfrmMainTavrin;
    static inline QString mappa;

protected:
    QDate MaiNap() const override { return QDate(2027, 2, 3); }
    QSize MunkaTerulet() const override { return QSize(1280, 1024); }
    QString PeldanyMappa() const override { return mappa; }
};

// Chooses the item of the menu that pops up next, as a click on it does.
void menubol(QAction *pont)
{
    auto *ora = new QTimer;
    ora->setInterval(10);
    QObject::connect(ora, &QTimer::timeout, [ora, pont] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        ora->stop();
        ora->deleteLater();
        if (!menu->actions().contains(pont)) {
            ADD_FAILURE() << "not in the menu: " << pont->text().toStdString();
            menu->close();
            return;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(pont).center());
    });
    ora->start();
}

} // namespace

class StatisztikaTablakTest : public AdministratorDbTest {
protected:
    void SetUp() override
    {
        AdministratorDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        tabrino = std::make_unique<TabrinoEnvironment>();
        fillProgramIdentity(*findProgramConstants(str("tavrin")));
        registerIktatoRoutines();
        registerJogiSzemelyRoutines();
        registerUgyfelRoutines();
        SetMainProgramArguments({str("tavrin"), str("/U") + AdminName, str("/P") + AdminPassword});
        StatFoablak::mappa = path(str("runtime"));
        m_context = tavrinContext();
        token = std::make_unique<ProgramSessionToken>(conn());
        TfrmIktStatisztika::MaiNap = [] { return QDate(2027, 2, 3); };
        fixture();
    }

    void TearDown() override
    {
        m_main.reset();
        token.reset();
        tavrinContext() = m_context;
        tabrino.reset();
        AdministratorDbTest::TearDown();
    }

    qint64 lastID(const char *kulcs, const char *tabla)
    {
        return value(str("SELECT MAX(%1) FROM %2").arg(str(kulcs), str(tabla))).toLongLong();
    }

    qint64 agazat(qint64 cs, const char *kod, const char *nev)
    {
        exec(str("INSERT INTO IktAgazatok (AgazatCsoportID, AGbetu, AGSzam, AGAgazat, AGNev, AGSajat, Aktiv, ev) "
                 "VALUES (?, ?, ?, ?, ?, 0, 1, 2026)"),
             {cs, str(kod).left(1), str(kod).mid(1).toInt(), str(kod), str(nev)});
        return lastID("IktAgazatID", "IktAgazatok");
    }

    // A case of 2026 on the branch's filing item with one document and its "A" sheet.
    void ugy(int szam, qint64 tetel, qint64 jellege)
    {
        exec(str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                 "IFIrattariJel, IFEljarasJellege, Aktiv) VALUES (?, 2026, ?, ?, ?, ?, ?, ?, 1)"),
             {szam, konyv, sav, szerv, str("Ügy %1").arg(szam), tetel, jellege});
        const qint64 f = lastID("IktFoszamID", "IktFoszam");
        const qint64 id = value(str("SELECT COALESCE(MAX(IktAlszamID), 0) + 1 FROM IktAlszam")).toLongLong();
        exec(str("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo, "
                 "IAUgyiratDatuma, Aktiv) VALUES (?, ?, 1, ?, (SELECT MIN(ID) FROM IratIranya), ?, ?, 1)"),
             {id, f, str("Irat %1").arg(szam), elint, QDate(2026, 3, 1)});
        exec(str("INSERT INTO IktAdatlap (IktAlszamID, ALTipus) VALUES (?, 'A')"), {id});
    }

    // Books of 2026 and 2025; branches A1, B1, C1, D1, U1 and Z9 of 2026 with a filing item
    // each; in A1 three cases of the first nature of procedure and one of the second, one case
    // in B1, C1 and D1. The last run left table I with A1, B1, U1 and Z9 and the tables II
    // with A1, B1 and U1; the definitions of 2026 and 2025 differ in their titles.
    void fixture()
    {
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"));
        szerv = lastID("SzervID", "IktSzervEgyseg");
        for (const auto &[nev, ev] : {std::pair{"Általános", 2026}, std::pair{"Tavalyi", 2025}}) {
            exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID, Aktiv) VALUES (?, ?, ?, 1)"), {str(nev), ev, szerv});
            const qint64 k = lastID("IktatoKonyvID", "IktIktatoKonyv");
            exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SzervEgysegID) VALUES ('S', ?, 1, ?)"),
                 {k, szerv});
            if (ev == 2026) {
                konyv = k;
                sav = lastID("SavID", "IktSavok");
            }
        }
        if (value(str("SELECT COUNT(*) FROM IratIranya")).toInt() == 0)
            exec(str("INSERT INTO IratIranya (Megnevezes) VALUES ('Bejövő')"));
        exec(str("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama) VALUES ('Harminc nap', 30)"));
        elint = lastID("ID", "IktElintezesiIdo");
        const auto jellege = [&](const char *kod) {
            const QVariant van = value(str("SELECT MIN(ID) FROM IktEljarasJellege WHERE Kod = ? AND Aktiv = 1"), {str(kod)});
            if (!van.isNull())
                return van.toLongLong();
            exec(str("INSERT INTO IktEljarasJellege (Kod, MEGNEVEZES, Aktiv) VALUES (?, ?, 1)"),
                 {str(kod), str("Próba ") + str(kod)});
            return lastID("ID", "IktEljarasJellege");
        };
        const qint64 j1 = jellege("1"), j2 = jellege("2");
        exec(str("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, ACSajat, Ev, Aktiv) VALUES ('A', 'Igazgatás', 0, 2026, 1)"));
        const qint64 cs = lastID("AgazatCsoportID", "IktAgazatCsoport");
        a1 = agazat(cs, "A1", "Szervezet");
        b1 = agazat(cs, "B1", "Anyakönyv");
        c1 = agazat(cs, "C1", "Építésügy");
        d1 = agazat(cs, "D1", "Kereskedelem");
        u1 = agazat(cs, "U1", "Gyámügy");
        z9 = agazat(cs, "Z9", "Próbaágazat");
        int szam = 0;
        for (const auto &[ag, darab] : {std::pair{a1, 3}, std::pair{b1, 1}, std::pair{c1, 1}, std::pair{d1, 1}}) {
            exec(str("INSERT INTO IktIrattariJel (Kod, Ugykorszam, Megnevezes, Aktiv, ev, Bmjel, IktAgazatID) "
                     "VALUES (?, '1', 'Tétel', 1, 2026, 0, ?)"),
                 {str("T%1").arg(ag), ag});
            const qint64 t = lastID("ID", "IktIrattariJel");
            for (int i = 0; i < darab; ++i)
                ugy(++szam, t, j1);
            if (ag == a1)
                ugy(++szam, t, j2);
        }

        // The last run's results, as the counting routine left them.
        exec(str("INSERT INTO IktStatAgazatonkent (IktAgazatID, SASorszamra, SAGyujtore, SAAlszamra) VALUES "
                 "(?, 0, 4, 1), (?, 4, NULL, 0), (?, 1, 1, 1), (?, 5, 5, 5)"),
             {a1, b1, u1, z9});
        const Dialect &d = Dialect::of(conn());
        exec(str("INSERT INTO IktStatAllamigazgatasi2008 (IktAgazatID, a12_oszlop, a13_oszlop, a14_oszlop, a53_oszlop, "
                 "a54_oszlop) VALUES (?, 7, 1, 5, ?, ?)"),
             {a1, d.currencyToSql(*Currency::parse(str("0.2"))), d.currencyToSql(*Currency::parse(str("2.5")))});
        exec(str("INSERT INTO IktStatAllamigazgatasi2008 (IktAgazatID) VALUES (?)"), {b1});
        exec(str("INSERT INTO IktStatAllamigazgatasi2008 (IktAgazatID, a12_oszlop) VALUES (?, 9)"), {u1});
        exec(str("INSERT INTO iktstatonkormanyzati2008 (IktAgazatID, o2_oszlop) VALUES (?, 3)"), {a1});
        exec(str("INSERT INTO IktStatisztikaExcelsorok (Agazatbetuszam, \"row\", Filename) VALUES "
                 "('A1', 12, 'ugyirat_2016_2.xls'), ('A1', 40, 'all_hat_2016_2.xls'), ('B1', 13, 'all_hat_2016_2.xls')"));
        const auto definicio = [&](int ev, const char *mezo, const char *cim, int kotelezo, const char *oszlop,
                                   const char *sorok) {
            exec(str("INSERT INTO IKtStatisztikamezok (ev, Field_name, DisplayLabel, \"required\", Excelcol, Adatlapsora) "
                     "VALUES (?, ?, ?, ?, ?, ?)"),
                 {ev, str(mezo), str(cim), kotelezo, str(oszlop), str(sorok)});
        };
        definicio(2026, "a12_oszlop", "Elsőfokú döntés", 0, "M", "4.) sor");
        definicio(2026, "a13_oszlop", "Kötelező", 1, "N", "");
        definicio(2026, "a53_oszlop", "Óraszám", 0, "AA", "");
        definicio(2026, "a54_oszlop", "Költség", 0, "AB", "");
        definicio(2026, "o2_oszlop", "Önkormányzati", 0, "D", "");
        definicio(2025, "a12_oszlop", "Tavalyi cím", 0, "M", "");
    }

    // The main window, its "Statisztika" entry, and the window on the page.
    TfrmIktStatisztika *ablak(int lap)
    {
        registerTavrinStart();
        m_main.reset(CreateForm<StatFoablak>(nullptr, tavrinActionTable()));
        EXPECT_FALSE(m_main->Terminated());
        // The clerk's keys go to the main window in front.
        m_main->show(); // no control: the program shows its main window at start
        m_main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_main.get()));
        QAction *entry = m_main->entry(str("actStatisztika"));
        EXPECT_NE(entry, nullptr);
        if (!entry)
            return nullptr;
        entry->trigger();
        auto *w = qobject_cast<TfrmIktStatisztika *>(m_main->ActiveMDIChild());
        EXPECT_NE(w, nullptr);
        while (w && w->Lap() < lap) {
            const int elotte = w->Lap();
            gomb(w, Qt::Key_F12);
            EXPECT_GT(w->Lap(), elotte);
            if (w->Lap() == elotte)
                return nullptr;
        }
        return w;
    }

    static void gomb(TfrmIktStatisztika *w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        if (!w->window()->isActiveWindow()) {
            w->window()->activateWindow();
            (void)QTest::qWaitForWindowActive(w->window());
        }
        w->UpdateActions();
        QTest::keyClick(w, Qt::Key(key), mods);
        w->UpdateActions();
        QApplication::processEvents();
    }

    static QStringList texts(const ScriptedMessageBoxes &boxes) { return shownTexts(boxes); }

    // The values of a field over the whole list.
    static QStringList column(Dataset *ds, const QString &field)
    {
        QStringList out;
        const int row = ds->recNo();
        for (ds->first(); !ds->eof(); ds->next())
            out << ds->fieldByName(field)->asString();
        ds->moveTo(row);
        return out;
    }

    // The titles of the grid's shown columns.
    static QStringList columnCaptions(const DBGrid *grid)
    {
        QStringList out;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                out << grid->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }

    // The grid's cell of the branch and field, reached by the keyboard.
    static bool cellara(DBGrid *grid, const char *agazat, const char *mezo)
    {
        Dataset *ds = grid->dataSource()->dataset();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
        bool sor = false;
        for (int i = 0; i <= ds->recordCount() && !sor; ++i) {
            sor = ds->fieldByName(str("AGAgazat"))->value().toString() == str(agazat);
            if (!sor)
                QTest::keyClick(grid, Qt::Key_Down);
        }
        if (!sor || !*mezo)
            return sor;
        for (int i = 0; i < grid->model()->columnCount(); ++i) {
            const Field *f = grid->columnField(grid->currentIndex().column());
            if (f && f->fieldName().compare(str(mezo), Qt::CaseInsensitive) == 0)
                return true;
            QTest::keyClick(grid, Qt::Key_Right);
        }
        return false;
    }

    QVariant cella(const char *tabla, const char *mezo, qint64 ag)
    {
        return value(str("SELECT %1 FROM %2 WHERE IktAgazatID = ?").arg(str(mezo), str(tabla)), {ag});
    }

    std::unique_ptr<TabrinoEnvironment> tabrino;
    std::unique_ptr<ProgramSessionToken> token;
    FormPtr<TfrmMainTavrin> m_main;
    TavrinContext m_context;
    const QScopeGuard<std::function<void()>> kezdetNelkul{[] {
        // The start's registrations are the process's: the other tests find them as they were.
        unregisterTavrinStart();
        TfrmIktStatisztika::MaiNap = {};
    }};
    qint64 szerv = 0, konyv = 0, sav = 0, elint = 0, a1 = 0, b1 = 0, c1 = 0, d1 = 0, u1 = 0, z9 = 0;
};

// Table I lists the fixed codes only, each with its workbook row (none for B1), the tables II
// leave U1 out; the titles and footers are those of the year preset at creation, also after
// the year is changed; the value grids share the rows of the branch grids.
TEST_P(StatisztikaTablakTest, ThePagesListTheFixedBranchesWithTheTitlesOfThePresetYear)
{
    auto *w = ablak(TfrmIktStatisztika::LapTabla1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->edtTargyev->currentText(), str("2026"));
    EXPECT_EQ(column(w->quTabla1, str("AGAgazat")), (QStringList{str("A1"), str("B1"), str("U1")}));
    EXPECT_EQ(column(w->quTabla1, str("Row")), (QStringList{str("12"), QString(), QString()}));
    EXPECT_EQ(columnCaptions(w->dbgTabla1),
              (QStringList{str("Ágazat jele"), str("Ágazat megnevezése"), str("Sorszámra iktatva"),
                           str("Gyűjtőre iktatva"), str("Alszámra iktatva")}));
    EXPECT_TRUE(w->btnMentes->isVisible());
    gomb(w, Qt::Key_F12);
    ASSERT_EQ(w->Lap(), TfrmIktStatisztika::LapTabla21);
    EXPECT_EQ(column(w->quTabla21, str("AGAgazat")), (QStringList{str("A1"), str("B1")}));
    EXPECT_EQ(columnCaptions(w->dbgAgazat21), (QStringList{str("Ágazat jele"), str("Ágazat megnevezése")}));
    const QStringList cimek = columnCaptions(w->dbgTabla21);
    EXPECT_EQ(cimek.size(), 70);
    EXPECT_EQ(cimek.value(0), str("a2_oszlop"));
    EXPECT_EQ(cimek.value(10), str("Elsőfokú döntés"));
    ASSERT_TRUE(cellara(w->dbgTabla21, "B1", "a12_oszlop"));
    EXPECT_EQ(w->dbgAgazat21->currentIndex().row(), 1);
    EXPECT_EQ(w->lbLab21->text(), str("4.) sor"));
    EXPECT_EQ(w->CellaTipp(StatisztikaTablakService::TablaII1, w->dbgTabla21->currentIndex()),
              StatTablaSzoveg::Tipp21 + str("4.) sor"));
    EXPECT_TRUE(w->btnPont21->isVisible());

    // Back to the settings, another year: the titles stay.
    for (int i = 0; i < 3; ++i)
        gomb(w, Qt::Key_F11);
    ASSERT_EQ(w->Lap(), TfrmIktStatisztika::LapBeallitas);
    ASSERT_TRUE(chooseByKeys(w->edtTargyev, str("2025")));
    w->pgcLapok->setFocus();
    gomb(w, Qt::Key_F12);
    gomb(w, Qt::Key_F12);
    gomb(w, Qt::Key_F12);
    ASSERT_EQ(w->Lap(), TfrmIktStatisztika::LapTabla21);
    EXPECT_EQ(columnCaptions(w->dbgTabla21).value(10), str("Elsőfokú döntés"));
}

// A recount through the "..." menu counts the sheets of the nature and the cell (3); Enter
// counts with the cell's condition alone (4); "Mégsem" keeps the value; zeroing an empty cell
// writes 0 without a question; the grid stays on its row and column.
TEST_P(StatisztikaTablakTest, ACellIsRecountedFromTheSheetsListOrZeroed)
{
    auto *w = ablak(TfrmIktStatisztika::LapTabla21);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(cellara(w->dbgTabla21, "A1", "a12_oszlop"));
    int lapok = -1;
    menubol(w->ActFigyelembe21);
    whenModalShown<TfrmAdatlapkarbantart>([&](TfrmAdatlapkarbantart &d) {
        lapok = d.Darab();
        d.UpdateActions();
        d.btnOK->click();
    });
    {
        ScriptedMessageBoxes boxes;
        QTest::mouseClick(w->btnPont21, Qt::LeftButton);
        ASSERT_EVENTUALLY_EQ(lapok, 3);
        EXPECT_EVENTUALLY_EQ(cella("IktStatAllamigazgatasi2008", "a12_oszlop", a1).toInt(), 3);
        EXPECT_TRUE(texts(boxes).isEmpty()) << texts(boxes).join(u'\n').toStdString();
    }
    EXPECT_EQ(w->quTabla21->fieldByName(str("AGAgazat"))->value().toString(), str("A1"));
    EXPECT_EQ(w->dbgTabla21->columnField(w->dbgTabla21->currentIndex().column())->fieldName(), str("a12_oszlop"));

    lapok = -1;
    whenModalShown<TfrmAdatlapkarbantart>([&](TfrmAdatlapkarbantart &d) {
        lapok = d.Darab();
        d.btnOK->click();
    });
    QTest::keyClick(w->dbgTabla21, Qt::Key_Return);
    ASSERT_EVENTUALLY_EQ(lapok, 4);
    EXPECT_EVENTUALLY_EQ(cella("IktStatAllamigazgatasi2008", "a12_oszlop", a1).toInt(), 4);

    whenModalShown<TfrmAdatlapkarbantart>([&](TfrmAdatlapkarbantart &d) { d.btnMegsem->click(); });
    menubol(w->ActAgazatAdatlapok21);
    QTest::mouseClick(w->btnPont21, Qt::LeftButton);
    EXPECT_EQ(cella("IktStatAllamigazgatasi2008", "a12_oszlop", a1).toInt(), 4);

    ASSERT_TRUE(cellara(w->dbgTabla21, "B1", "a12_oszlop"));
    ASSERT_TRUE(cella("IktStatAllamigazgatasi2008", "a12_oszlop", b1).isNull());
    {
        ScriptedMessageBoxes boxes;
        menubol(w->ActNullazas21);
        QTest::mouseClick(w->btnPont21, Qt::LeftButton);
        EXPECT_TRUE(texts(boxes).isEmpty());
    }
    EXPECT_FALSE(cella("IktStatAllamigazgatasi2008", "a12_oszlop", b1).isNull());
    EXPECT_EQ(cella("IktStatAllamigazgatasi2008", "a12_oszlop", b1).toInt(), 0);
    EXPECT_EQ(w->quTabla21->fieldByName(str("AGAgazat"))->value().toString(), str("B1"));
}

// Table II/2's cells are typed in place: the value written on Enter, Esc drops it and keeps
// the window; a double click recounts.
TEST_P(StatisztikaTablakTest, TableTwoTwosCellsAreTypedInPlace)
{
    auto *w = ablak(TfrmIktStatisztika::LapTabla22);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(cellara(w->dbgTabla22, "A1", "o2_oszlop"));
    bool megnyitva = false;
    whenModalShown<TfrmAdatlapkarbantart>([&](TfrmAdatlapkarbantart &d) {
        megnyitva = true;
        d.btnMegsem->click();
    });
    const QPoint hely = w->dbgTabla22->visualRect(w->dbgTabla22->currentIndex()).center();
    QTest::mouseDClick(w->dbgTabla22->viewport(), Qt::LeftButton, {}, hely);
    EXPECT_EVENTUALLY_EQ(megnyitva, true);
    EXPECT_EQ(cella("iktstatonkormanyzati2008", "o2_oszlop", a1).toInt(), 3);

    ScriptedMessageBoxes boxes;
    w->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
    QTest::keyClick(w->dbgTabla22, Qt::Key_1);
    ASSERT_TRUE(w->edtCella22->isVisible());
    EXPECT_TRUE(w->edtCella22->hasFocus());
    QTest::keyClick(w->edtCella22, Qt::Key_2);
    EXPECT_EQ(w->edtCella22->text(), str("12"));
    QTest::keyClick(w->edtCella22, Qt::Key_Return);
    EXPECT_TRUE(texts(boxes).isEmpty()) << texts(boxes).join(u'\n').toStdString();
    EXPECT_FALSE(w->edtCella22->isVisible());
    EXPECT_EQ(cella("iktstatonkormanyzati2008", "o2_oszlop", a1).toInt(), 12);
    EXPECT_EQ(w->quTabla22->fieldByName(str("o2_oszlop"))->asString(), str("12"));

    QTest::keyClick(w->dbgTabla22, Qt::Key_5);
    ASSERT_TRUE(w->edtCella22->isVisible());
    QTest::keyClick(w->edtCella22, Qt::Key_Escape);
    EXPECT_FALSE(w->edtCella22->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(cella("iktstatonkormanyzati2008", "o2_oszlop", a1).toInt(), 12);

    // A decimal column keeps the fraction.
    ASSERT_TRUE(cellara(w->dbgTabla22, "A1", "o48_oszlop"));
    QTest::keyClick(w->dbgTabla22, Qt::Key_1);
    QTest::keyClicks(w->edtCella22, str(",25"));
    QTest::keyClick(w->edtCella22, Qt::Key_Enter);
    EXPECT_EQ(Dialect::of(conn()).currencyFromSql(cella("iktstatonkormanyzati2008", "o48_oszlop", a1)),
              *Currency::parse(str("1.25")));

}

// "Statisztikában szereplő ügyiratok" with the list "A1B1" + "C1" opens the cases of A1, B1
// and C1; the row's own command those of its branch, under its caption.
TEST_P(StatisztikaTablakTest, TableOnesMenuOpensTheCasesOfTheStatisticsBranchList)
{
    exec(str("INSERT INTO IktStatisztikaExcelparameter (Ev, Parameter, valueint) VALUES (2026, 'listagazatcsoportok', 2)"));
    exec(str("INSERT INTO IktStatisztikaExcelparameter (Ev, Parameter, Valuestr) VALUES (2026, 'agazatok1', 'A1B1'), "
             "(2026, 'agazatok2', 'C1')"));
    auto *w = ablak(TfrmIktStatisztika::LapTabla1);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(cellara(w->dbgTabla1, "B1", ""));
    const struct {
        QAction *pont;
        QString cim;
        QStringList targyak;
    } esetek[] = {
        {w->ActSzereplo, str("Statisztikában szereplő ügyiratok"),
         {str("Ügy 1"), str("Ügy 2"), str("Ügy 3"), str("Ügy 4"), str("Ügy 5"), str("Ügy 6")}},
        {w->ActNemSzereplo, str("Statisztikában nem szereplő ügyiratok"), {str("Ügy 7")}},
        {w->ActAgazatUgyiratai, str("Anyakönyv ágazathoz tartozó ügyiratok"), {str("Ügy 5")}},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.cim.toStdString());
        QString cim;
        QStringList targyak;
        whenModalShown<TfrmUgyiratagazatifelbontasban>([&](TfrmUgyiratagazatifelbontasban &d) {
            cim = d.windowTitle();
            d.quMaster->fetchAll();
            targyak = column(d.quMaster, str("IFTargy"));
            targyak.sort();
            QTest::mouseClick(d.btnMegsem, Qt::LeftButton);
        });
        menubol(e.pont);
        QTest::mouseClick(w->btnPont1, Qt::LeftButton);
        ASSERT_EVENTUALLY_EQ(cim, e.cim);
        EXPECT_EQ(targyak, e.targyak);
    }
}

// Ctrl+E on table I writes "out.txt" anew (golden) and starts the filler with the three full
// paths without waiting; table II/1's list leaves the Required column and the column without a
// definition out; a missing filler is reported.
TEST_P(StatisztikaTablakTest, TheCellListsAreWrittenAndTheFillerStarted)
{
    const QString lista = tabrino->userData() + str("out.txt");
    QDir().mkpath(tabrino->userData());
    writeAll(lista, "régi tartalom\r\n");
    auto *w = ablak(TfrmIktStatisztika::LapTabla1);
    ASSERT_NE(w, nullptr);
    tabrino->hold();
    {
        ScriptedMessageBoxes boxes;
        gomb(w, Qt::Key_E, Qt::ControlModifier);
        EXPECT_TRUE(texts(boxes).isEmpty()) << texts(boxes).join(u'\n').toStdString();
    }
    // Not waited for: the held stand-in has not recorded yet.
    EXPECT_TRUE(tabrino->args().isEmpty());
    tabrino->release();
    expectGolden(lista, "statisztika/out_tabla1.txt");
    ASSERT_TRUE(testwait::until([&] { return !tabrino->args().isEmpty(); }));
    EXPECT_EQ(tabrino->args(), (QStringList{lista, tabrino->userData() + str("Statisztika/ugyirat_2016_2.xls"),
                                            IratmintaFolder() + str("ugyirat_2016_2.xls")}));
    EXPECT_TRUE(QFileInfo(tabrino->userData() + str("Statisztika")).isDir());

    QFile::remove(tabrino->record(str("args")));
    gomb(w, Qt::Key_F12);
    ASSERT_EQ(w->Lap(), TfrmIktStatisztika::LapTabla21);
    QTest::mouseClick(w->btnMentes, Qt::LeftButton);
    expectGolden(lista, "statisztika/out_tabla21.txt");
    ASSERT_TRUE(testwait::until([&] { return !tabrino->args().isEmpty(); }));
    EXPECT_EQ(tabrino->args().value(1), tabrino->userData() + str("Statisztika/all_hat_2016_2.xls"));

    const QString nincs = tabrino->path(str("bin dir/nincs"));
    tabrino->setProgram(nincs);
    ScriptedMessageBoxes boxes;
    gomb(w, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(texts(boxes), QStringList{str("A táblázatkitöltő program nem indítható: ") + nincs});
}

// Shift+F2 from the settings page saves table I over every branch with results (Z9 too) in
// the CSV folder; Ctrl+S on table II/1 saves it under the grid's titles; a cancelled dialog
// writes nothing. Both files read back by Python's csv module.
TEST_P(StatisztikaTablakTest, TheCsvFilesFollowTheQueriesAndTheGridTitles)
{
    // The CSV folder of a first start: the program folder.
    const QString mappa = programFolder();
    auto *w = ablak(TfrmIktStatisztika::LapBeallitas);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->estatcsvpath->text(), mappa);
    const QString cim = str("Az iktatott ügyiratok száma 2026. évben");
    const QString egy = QDir(mappa).filePath(str("tabla1.csv"));
    {
        SaveDialogAnswer valasz(str("CSV"), str("tabla1"));
        ScriptedMessageBoxes boxes;
        gomb(w, Qt::Key_F2, Qt::ShiftModifier);
        EXPECT_TRUE(valasz.answered);
        EXPECT_EQ(valasz.openedIn, mappa);
        EXPECT_EQ(texts(boxes), QStringList{str("A ") + cim + str("CSV fájlja elkészült .")});
    }
    expectGolden(egy, "statisztika/tabla1.csv");
    EXPECT_EQ(csvRows(egy),
              str("('Ágazat jele', 'Ágazat megnevezése', 'Sorszámra iktatva', 'Gyűjtőre iktatva', 'Alszámra iktatva')\n"
                  "('A1', 'Szervezet', '0', '4', '1')\n('B1', 'Anyakönyv', '4', '', '0')\n"
                  "('U1', 'Gyámügy', '1', '1', '1')\n('Z9', 'Próbaágazat', '5', '5', '5')\n"));

    gomb(w, Qt::Key_F12);
    gomb(w, Qt::Key_F12);
    gomb(w, Qt::Key_F12);
    ASSERT_EQ(w->Lap(), TfrmIktStatisztika::LapTabla21);
    const QString ket = QDir(mappa).filePath(str("tabla21.csv"));
    {
        SaveDialogAnswer valasz(str("CSV"), str("tabla21"));
        ScriptedMessageBoxes boxes;
        gomb(w, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(texts(boxes), QStringList{str("A statisztika CSV file-ba elmentésre került.")});
    }
    expectGolden(ket, "statisztika/tabla21.csv");
    const QStringList sorok = csvRows(ket).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(sorok.size(), 4);
    EXPECT_TRUE(sorok.at(0).startsWith(str("('AGbetu', 'Ágazat jele', 'Ágazat megnevezése', 'a2_oszlop', ")));
    EXPECT_TRUE(sorok.at(0).contains(str("'Elsőfokú döntés'")));

    // Cancelled: nothing written, nothing said.
    QFile::remove(ket);
    ScriptedMessageBoxes boxes;
    whenModalShown<QFileDialog>([](QFileDialog &d) { d.reject(); });
    gomb(w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(QFileInfo::exists(ket));
    EXPECT_TRUE(texts(boxes).isEmpty());
}

// "nyomtatás" (Shift+F12) previews table I in landscape with the statistics' title; the save
// button and the tables' menu item follow "Statisztika mentése".
TEST_P(StatisztikaTablakTest, TableOneIsPrintedLandscapeAndTheSaveButtonFollowsTheChoice)
{
    auto *w = ablak(TfrmIktStatisztika::LapBeallitas);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ActMentes->text(), str("Excel fájlba mentés - Ctrl+E"));
    tick(w->rbCsv, true);
    EXPECT_EQ(w->ActMentes->text(), str("CSV fájlba mentés - Ctrl+S "));
    EXPECT_TRUE(w->pmTablak->actions().contains(w->ActMentes));
    gomb(w, Qt::Key_F12);
    gomb(w, Qt::Key_F12);
    ASSERT_EQ(w->Lap(), TfrmIktStatisztika::LapTabla1);
    testpdf::PdfPresenter pdf(path(str("pdf")));
    QDir().mkpath(path(str("pdf")));
    gomb(w, Qt::Key_F12, Qt::ShiftModifier);
    ASSERT_EQ(pdf.files.size(), 1);
    const QString szoveg = testpdf::singleBlanks(pdf.text());
    EXPECT_TRUE(szoveg.contains(str("Az iktatott ügyiratok száma 2026. évben"))) << szoveg.toStdString();
    EXPECT_TRUE(szoveg.contains(str("A1 Szervezet 0 4 1"))) << szoveg.toStdString();
    EXPECT_FALSE(szoveg.contains(str("Z9")));
    QProcess info;
    info.start(str("pdfinfo"), {pdf.files.first()});
    ASSERT_TRUE(info.waitForFinished(testwait::ProgramTimeoutMs));
    const QString meret = QString::fromUtf8(info.readAllStandardOutput());
    static const QRegularExpression lap(str("Page size:\\s+([0-9.]+) x ([0-9.]+)"));
    const QRegularExpressionMatch m = lap.match(meret);
    ASSERT_TRUE(m.hasMatch()) << meret.toStdString();
    EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble());
    // Not on the tables II.
    gomb(w, Qt::Key_F12);
    gomb(w, Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_EQ(pdf.files.size(), 1);
}

KALVORA_DB_TEST_SUITE(StatisztikaTablakTest);
