/*
 * Supplies the rows and the ready-made session objects for tests of the edit session. SetUp opens
 * one named connection, registers the routines and inserts the master rows, keeping their ids in
 * the members that the later helpers bind. The test then adds applications or grants through SQL,
 * builds a matching Tamogatas in memory and gets a session from szoc or gyv on the same
 * connection. Rows and Tamogatas are filled separately, so a test that changes one must change the
 * other to keep them in step.
 */
#pragma once
// The grant's edit session without windows: a database with the schema on one connection of
// the test's own, the welfare and household routines, a case officer, a client with a payment
// address, a postal transfer type, a regular and a one-off title of kind 2223, and grants of
// them written as the window writes them.

#include "common/model/administration/AdministrationRoutines.h"
#include "common/model/households/HaztartasService.h"
#include "database/Routines.h"
#include "platform/core/Currency.h"
#include "platform/data/Dialect.h"
#include "welfare/model/base/GyvszocRoutines.h"
#include "welfare/model/grants/TamFelvMentesService.h"
#include "welfare/model/grants/TamogatasSzerkesztes.h"
#include "tests/support/TestDb.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <optional>

class SzerkesztesDbTest : public DbTest {
protected:
    bool withSchema() const override { return true; }
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be checked here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        QString hiba;
        ASSERT_TRUE(db->open(Kapcsolat, &hiba)) << hiba.toStdString();
        registerAdministrationRoutines();
        registerGyvszocRoutines();
        registerHaztartasRoutines();
        // The routine after a new grant, where the database has none of its own.
        if (!RoutineRegistry::instance().contains(TamFelvMentes::InsTrigPotlekName))
            RoutineRegistry::instance().add(TamFelvMentes::InsTrigPotlekName, [](RoutineCall &) { return 0; });
        QSqlDatabase c = conn();
        // The same 14 is the default module of the grants and the module of the applications
        // below.
        ASSERT_TRUE(d().setProgramType(c, 14));
        // Group membership is taken from an existing group by its lowest id, and the far validity
        // date keeps the user from expiring.
        exec(QStringLiteral("INSERT INTO AdmUser (FelhNev, Jelszo, TeljesNev, CsoportID, Ervenyesseg)"
                            " SELECT 'szerk', '-', 'Szerkesztő', MIN(CsoportID), ? FROM AdmCsoport"),
             {when(QDate(2099, 12, 31))});
        // Ids are read back with MAX throughout this class. That works as long as keys grow and
        // nobody else inserts between the two statements.
        m_user = value(QStringLiteral("SELECT MAX(UserID) FROM AdmUser")).toInt();
        exec(QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Ügyintéző', 1)"));
        m_dolgozo = value(QStringLiteral("SELECT MAX(DolgozoID) FROM Dolgozo")).toInt();
        exec(QStringLiteral("INSERT INTO PugyUtalasTipus (PugyUtalasTipus) VALUES ('Postai')"));
        m_postai = value(QStringLiteral("SELECT MAX(PugyUtalasTipusID) FROM PugyUtalasTipus")).toInt();
        exec(QStringLiteral("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('7400', 'Kaposvár')"));
        m_telepules = value(QStringLiteral("SELECT MAX(TelepulesID) FROM CimTelepules")).toInt();
        // Needs the settlement inserted just before, as the client's address row refers to it; in
        // the same way the two titles below need m_mod.
        m_ugyfel = ugyfel(QStringLiteral("Kiss Béla"));
        exec(QStringLiteral("INSERT INTO EllSzamolasMod (SzamolasMod, Aktiv) VALUES ('Alap', 1)"));
        m_mod = value(QStringLiteral("SELECT MAX(SzamolasModID) FROM EllSzamolasMod")).toInt();
        m_rendszeres = jogcim(QStringLiteral("Rendszeres települési"), QStringLiteral("R"));
        m_egyszeri = jogcim(QStringLiteral("Egyszeri települési"), QStringLiteral("E"));
    }

    static constexpr const char *Kapcsolat = "tamogatas_szerkesztes";
    // Looks the connection up by name at each call, and false keeps Qt from opening it as a side
    // effect.
    QSqlDatabase conn() const { return QSqlDatabase::database(QString::fromLatin1(Kapcsolat), false); }
    const Dialect &d() const { return Dialect::of(conn()); }

    void exec(const QString &sql, const QVariantList &binds = {}) { runTestSql(conn(), sql, binds); }
    // Gives the first column of the first row, or an invalid QVariant when no row comes back.
    // Through toInt that becomes 0, so a missing row and a stored 0 look the same to count.
    QVariant value(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q = runTestSql(conn(), sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }
    int count(const QString &sql, const QVariantList &binds = {}) { return value(sql, binds).toInt(); }
    // A valid day becomes midnight in the form of the database in use. An invalid one becomes a
    // null value, so an end date left out is stored as NULL.
    QVariant when(const QDate &day) const
    {
        return day.isValid() ? d().dateTimeToSql(QDateTime(day, QTime(0, 0)))
                             : QVariant(QMetaType::fromType<QString>());
    }

    int jogcim(const QString &nev, const QString &folyositas, int forma = 2223)
    {
        exec(QStringLiteral("INSERT INTO EllJogcim (Jogcim, EllFormaID, Aktiv, SajatJogcim, SzamolasModID, Folyositas,"
                            " DBTipus) VALUES (?, ?, 1, 1, ?, ?, 0)"),
             {nev, forma, m_mod, folyositas});
        return value(QStringLiteral("SELECT MAX(JogcimID) FROM EllJogcim")).toInt();
    }
    // A client with a payment address ("Utalási cím", type 4) that is its payment address type.
    int ugyfel(const QString &nev)
    {
        exec(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, aktiv) VALUES (?, 1)"), {nev});
        const int u = value(QStringLiteral("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toInt();
        exec(QStringLiteral("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID, Hazszam)"
                            " VALUES (?, 4, 0, ?, '1')"),
             {u, m_telepules});
        // The client refers to its payment address by type and not by the address row's id, so
        // this 4 must match the type inserted above.
        exec(QStringLiteral("UPDATE SzeUgyfel SET UtalasiCimTipus = 4 WHERE UgyfelID = ?"), {u});
        return u;
    }
    // The submission day is also used as the day of the state, and the application is for the same
    // client, title and kind 2223 as the grants.
    int kerelem(const QDate &beadas)
    {
        exec(QStringLiteral("INSERT INTO EllKerelem (ModulID, UgyfelID, BeadasDatuma, Ugyiratszam, EllFormaID, JogcimID,"
                            " Allapot, AllapotDatum, UgyintezoID) VALUES (14, ?, ?, 'K-1', 2223, ?, 'F', ?, ?)"),
             {m_ugyfel, when(beadas), m_rendszeres, when(beadas), m_dolgozo});
        return value(QStringLiteral("SELECT MAX(KerelemID) FROM EllKerelem")).toInt();
    }
    // The end date and the terminated flag are independent: setting vege alone gives a grant that
    // has an end date but is not marked as terminated.
    struct Felvetel {
        int modul = 14;
        QDate kezdete = QDate(2025, 1, 1);
        QDate vege{};
        bool megszunt = false;
    };
    // A grant of the regular title with one prescription of 10,000 on its start.
    int felvetel(const Felvetel &f)
    {
        // The one start date fills both the grant's date and the start of its payment.
        exec(QStringLiteral("INSERT INTO EllFelvetel (ModulID, UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam,"
                            " EllFormaID, JogcimID, UgyintezoID, UtalasTipusID, MegszunesDatuma, Megszunt, Jogallas)"
                            " VALUES (?, ?, ?, ?, 'H-1', 2223, ?, ?, ?, ?, ?, 1)"),
             {f.modul, m_ugyfel, when(f.kezdete), when(f.kezdete), m_rendszeres, m_dolgozo, m_postai, when(f.vege),
              f.megszunt ? 1 : 0});
        const int id = value(QStringLiteral("SELECT MAX(FelvetelID) FROM EllFelvetel")).toInt();
        exec(QStringLiteral("UPDATE EllFelvetel SET PFelvUgyfelID = UgyfelID WHERE FelvetelID = ?"), {id});
        // The amount is tied to the default currency; the column name is quoted because DEFAULT is
        // a reserved word in SQL.
        exec(QStringLiteral("INSERT INTO EllEloiras (FelvetelID, EloirasDatum, PenzOsszeg, PenznemID)"
                            " SELECT ?, ?, ?, MIN(PenznemID) FROM Penznem WHERE \"Default\" = 1"),
             {id, when(f.kezdete), d().currencyToSql(Currency::fromInt(10000))});
        return id;
    }
    // The grant as the window hands it over: the regular title of kind 2223, from 2025-01-01 to
    // 2025-07-20.
    Tamogatas tamogatas(int felv) const
    {
        // Nothing is read from the database here. A grant stored with kezdete 2025-03-10 still
        // gets 2025-01-01 in this value unless the test sets the dates itself. The current day is
        // fixed at 2026-03-15, so results do not depend on the clock.
        Tamogatas t;
        t.felvetel = felv;
        t.ugyfel = m_ugyfel;
        t.ellForma = 2223;
        t.jogcim = m_rendszeres;
        t.folyositas = QStringLiteral("R");
        t.felvetelDatuma = t.folyositasDatum = QDate(2025, 1, 1);
        t.megszunesDatuma = QDate(2025, 7, 20);
        t.user = m_user;
        t.ma = QDate(2026, 3, 15);
        return t;
    }
    TamogatasSzerkesztes szoc(const Tamogatas &t) const
    {
        TamogatasSzerkesztes s(conn(), TamogatasSzerkesztes::Szabalyok::Szoc());
        s.setTamogatas(t);
        // The monthly amount is 10,000 for whatever day is asked, equal to the prescription that
        // felvetel stores, so amounts differ just where a test makes them differ.
        s.setHaviOsszeg([](const QDate &) { return Currency::fromInt(10000); });
        return s;
    }
    // Built with the other set of rules and without a monthly amount function; a test that needs
    // one has to set it.
    TamogatasSzerkesztes gyv(const Tamogatas &t) const
    {
        TamogatasSzerkesztes s(conn(), TamogatasSzerkesztes::Szabalyok::Gyv());
        s.setTamogatas(t);
        return s;
    }
    template <class L>
    static auto fajtak(const L &lista)
    {
        // The element type is taken from first() inside decltype, which is never run, so an empty
        // list is fine. Order and duplicates are kept, which lets a test compare the whole
        // sequence.
        QList<decltype(lista.first().fajta)> out;
        for (const auto &x : lista)
            out << x.fajta;
        return out;
    }

    // These stay 0 until SetUp has filled them, so the helpers that bind them are of use after
    // SetUp has run to its end.
    int m_user = 0, m_dolgozo = 0, m_postai = 0, m_telepules = 0, m_ugyfel = 0, m_mod = 0;
    int m_rendszeres = 0, m_egyszeri = 0;
};
