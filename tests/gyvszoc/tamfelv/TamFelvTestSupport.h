#pragma once
// Grants of modules 14 and 13 for the grant window: titles of the fixed kinds (regular and
// one-off), clients active or not, and grants with their end, termination, issue and final dates.

#include "tests/gyvszoc/KeretTestSupport.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/SessionToken.h"
#include "common/model/households/HaztartasService.h"
#include "database/Routines.h"
#include "welfare/ui/grants/EloirasFrame.h"
#include "welfare/model/grants/TamFelvMentesService.h"
#include "welfare/ui/grants/TamFelvSz.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestFields.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestGrid.h"

#include <QDate>
#include <optional>
#include <type_traits>

class TamFelvTest : public KeretWindowTest {
protected:
    void SetUp() override
    {
        KeretWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_program = programIdentity().ProgramType;
        program(14);
        // The window's income handle and means-test key are keys of the session token.
        registerSessionTokenTables();
        QSqlDatabase c = conn();
        currentSessionToken() = SessionToken::take(c);
        TfrmTamFelvSz::Ma = [] { return QDate(2026, 3, 15); };
        // The grant save's routine after a new grant, until the database's own is registered.
        if (!RoutineRegistry::instance().contains(TamFelvMentes::InsTrigPotlekName))
            RoutineRegistry::instance().add(TamFelvMentes::InsTrigPotlekName, [](RoutineCall &) { return 0; });
        // The client's payment address is among its addresses: the save asks nothing about it.
        exec(QStringLiteral("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('7400', 'Kaposvár')"));
        m_telepules = value(QStringLiteral("SELECT MAX(TelepulesID) FROM CimTelepules")).toInt();
        utalasiCim(m_ugyfel);
        m_rendszeres = addTitle(2223, QStringLiteral("Rendszeres települési"), QStringLiteral("R"));
        m_egyszeri = addTitle(2223, QStringLiteral("Egyszeri települési"), QStringLiteral("E"));
        mindenForma(m_admin);
    }
    // The user may change every kind there is (a test adds kinds of its own before opening the
    // window); a test that needs a kind of another user drops its link once the window is open.
    void mindenForma(int user)
    {
        exec(QStringLiteral("INSERT INTO EllFormaUserKapcs (UserID, EllformaID) SELECT CAST(? AS INTEGER), EllFormaID"
                            " FROM EllForma WHERE EllFormaID NOT IN (SELECT K.EllformaID FROM EllFormaUserKapcs K"
                            " WHERE K.UserID = ?) AND EXISTS (SELECT 1 FROM AdmUser U WHERE U.UserID = ?)"),
             {user, user, user});
    }
    void TearDown() override
    {
        TfrmTamFelvSz::Ma = nullptr;
        if (DataModule1 && DataModule1->Connected()) {
            QSqlDatabase c = conn();
            currentSessionToken().release(c);
        }
        currentSessionToken() = SessionToken();
        if (m_program >= 0)
            programIdentity().ProgramType = m_program;
        KeretWindowTest::TearDown();
    }
    void program(int type)
    {
        programIdentity().ProgramType = type;
        QSqlDatabase c = conn();
        ASSERT_TRUE(d().setProgramType(c, type));
    }
    int ugyfel(const QString &nev, bool aktiv = true)
    {
        exec(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, aktiv) VALUES (?, ?)"), {nev, aktiv ? 1 : 0});
        const int u = value(QStringLiteral("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toInt();
        utalasiCim(u);
        return u;
    }
    // A payment address ("Utalási cím", type 4) that is the client's payment address type.
    void utalasiCim(int u)
    {
        exec(QStringLiteral("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID, Hazszam)"
                            " VALUES (?, 4, 0, ?, '1')"),
             {u, m_telepules});
        exec(QStringLiteral("UPDATE SzeUgyfel SET UtalasiCimTipus = 4 WHERE UgyfelID = ?"), {u});
    }
    struct Felvetel {
        int jogcim = 0;
        int forma = 2223;
        int modul = 14;
        QDate kezdete = QDate(2025, 1, 1);
        QDate vege{};
        bool megszunt = false;
        QDate kiadmanyozas{};
        QDate jogero{};
        int ugyfel = 0;
        std::optional<bool> eloiras{}; // one prescription of 10000 on the start (m_eloirassal when not given)
    };
    int felvetel(const Felvetel &f)
    {
        exec(QStringLiteral("INSERT INTO EllFelvetel (ModulID, UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam,"
                            " EllFormaID, JogcimID, UgyintezoID, UtalasTipusID, MegszunesDatuma, Megszunt,"
                            " Kiadmanyozasdatuma, HatJogero, Jogallas) VALUES (?, ?, ?, ?, 'H-1', ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
             {f.modul, f.ugyfel ? f.ugyfel : m_ugyfel, when(f.kezdete), when(f.kezdete), f.forma,
              f.jogcim ? f.jogcim : m_rendszeres, m_dolgozo, m_postai, when(f.vege), f.megszunt ? 1 : 0,
              when(f.kiadmanyozas), when(f.jogero)});
        const int id = value(QStringLiteral("SELECT MAX(FelvetelID) FROM EllFelvetel")).toInt();
        // The entitled person is the client, as the window sets it.
        exec(QStringLiteral("UPDATE EllFelvetel SET PFelvUgyfelID = UgyfelID WHERE FelvetelID = ?"), {id});
        if (f.eloiras.value_or(m_eloirassal))
            exec(QStringLiteral("INSERT INTO EllEloiras (FelvetelID, EloirasDatum, PenzOsszeg, PenznemID)"
                                " SELECT ?, ?, ?, MIN(PenznemID) FROM Penznem WHERE \"Default\" = 1"),
                 {id, when(f.kezdete), d().currencyToSql(Currency::fromInt(10000))});
        return id;
    }
    // A grant of a housing kind: its environment-study page shows.
    int lakasFelvetel() { return lakasFelvetel(Felvetel()); }
    int lakasFelvetel(Felvetel f)
    {
        f.forma = 2103;
        f.jogcim = addTitle(2103, QStringLiteral("Lakásfenntartás"), QStringLiteral("R"));
        return felvetel(f);
    }
    // The grant's row chosen in the window's list by keys.
    static bool valaszt(TfrmTamFelvSz &w, int felv)
    {
        return chooseRowByKeys(w.dbgMaster, w.quMaster, QStringLiteral("FelvetelID"), felv);
    }
    // The window open on the grant, editing it.
    FormPtr<TfrmTamFelvSz> szerkeszt(int felv)
    {
        auto w = open<TfrmTamFelvSz>();
        EXPECT_TRUE(valaszt(*w, felv));
        trigger(w.get(), w->aEditDS);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
        return w;
    }
    // A prescription in the window's prescriptions table, as the page holds a typed one.
    void eloirasAblakba(TfrmTamFelvSz &w, const QDate &nap = QDate(2026, 3, 1))
    {
        exec(QStringLiteral("INSERT INTO %1 (EloirasDatum, PenzOsszeg, PenznemID) SELECT ?, ?, MIN(PenznemID) FROM Penznem"
                            " WHERE \"Default\" = 1")
                 .arg(w.frEloiras->TableName()),
             {when(nap), d().currencyToSql(Currency::fromInt(10000))});
        w.frEloiras->RefreshtbFrTable();
    }
    // The grant window starts without the defaults an earlier test's save remembered.
    template <class T>
    FormPtr<T> open(int user = 0)
    {
        mindenForma(user ? user : m_admin);
        FormPtr<T> w = KeretWindowTest::open<T>(user);
        if constexpr (std::is_same_v<T, TfrmTamFelvSz>) {
            if (SettingsKey *ri = w->RegIniFile())
                TamFelvTorles::AlapertekekIrasa(*ri, w->GetRegSectionName(), {});
        }
        return w;
    }
    static QList<int> ids(Dataset &ds)
    {
        QList<int> out;
        for (const QVariant &v : column(ds, QStringLiteral("FelvetelID")))
            out << v.toInt();
        std::sort(out.begin(), out.end());
        return out;
    }
    // The window on the grant with the page showing, the grant being edited.
    FormPtr<TfrmTamFelvSz> szerkeszt(int felv, QWidget *TfrmTamFelvSz::*lap, int user = 0)
    {
        auto w = open<TfrmTamFelvSz>(user);
        EXPECT_TRUE(valaszt(*w, felv));
        EXPECT_TRUE(chooseTab(w->pageMaster, (*w).*lap));
        trigger(w.get(), w->aEditDS);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
        return w;
    }
    static bool lapLathato(TfrmTamFelvSz &w, QWidget *lap)
    {
        return w.pageMaster->isTabVisible(w.pageMaster->indexOf(lap));
    }

    int m_program = -1;
    int m_rendszeres = 0, m_egyszeri = 0;
    int m_telepules = 0;
    // The fixture's grants have a prescription, as the save needs one.
    bool m_eloirassal = true;
};

// With the household routines: the save's checks and the per-capita income make households.
class TamFelvHaztartasTest : public TamFelvTest {
protected:
    void SetUp() override
    {
        TamFelvTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        registerHaztartasRoutines();
    }
};
