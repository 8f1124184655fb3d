/*
 * Fills a test database with just enough linked rows for the services and windows under test.
 * SetUp creates one clerk, one client and one transfer type, and the add methods use their ids as
 * foreign keys, so the base SetUp has to succeed first. Each add method inserts one row and
 * returns its id, which the test passes on to the next one: a title to a grant, a grant to a
 * deduction. Dates and amounts go through the engine's own conversion, so the same rows work on
 * every engine the tests run on. The window fixture builds on this with rights and with helpers
 * that open and drive a form.
 */
#pragma once
// The catalogue fixture with what the appropriations, the statistical classification and the
// deduction titles read: grants and applications of a kind and title, legal persons with a
// transfer type, deduction groups, titles and recorded deductions, categories.

#include "tests/gyvszoc/KatalogusTestSupport.h"

#include "common/ui/lists/BaseZimra.h"

#include <QDateTime>

class KeretDbTest : public KatalogusDbTest {
protected:
    // The rows go in the order their users need them, and each id is read back as the highest one
    // right after its insert.
    void SetUp() override
    {
        KatalogusDbTest::SetUp();
        // A skip or fatal failure in the base only returns from the base method. Without this
        // check the inserts would go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Ügyintéző', 1)"));
        m_dolgozo = value(QStringLiteral("SELECT MAX(DolgozoID) FROM Dolgozo")).toInt();
        exec(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev) VALUES ('Kiss Béla')"));
        m_ugyfel = value(QStringLiteral("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toInt();
        exec(QStringLiteral("INSERT INTO PugyUtalasTipus (PugyUtalasTipus) VALUES ('Postai')"));
        m_postai = value(QStringLiteral("SELECT MAX(PugyUtalasTipusID) FROM PugyUtalasTipus")).toInt();
    }

    // Gives midnight of the day in the form the engine stores. An invalid date, such as the
    // default {}, becomes a typed null, which is how an open end gets into the table.
    QVariant when(const QDate &day) const
    {
        return day.isValid() ? d().dateTimeToSql(QDateTime(day, QTime(0, 0)))
                             : QVariant(QMetaType::fromType<QString>());
    }

    // A grant of the kind and title recorded on the day, ended on megszunes (none: open).
    int addFelvetel(int forma, int jogcim, const QDate &felvetel, const QDate &megszunes = {}, bool megszunt = false)
    {
        // The day of recording also serves as the start of payment. The end date and the Megszunt
        // flag are stored independently, so a grant can be flagged as ended with a date still to
        // come.
        exec(QStringLiteral("INSERT INTO EllFelvetel (UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam,"
                            " EllFormaID, JogcimID, UgyintezoID, UtalasTipusID, MegszunesDatuma, Megszunt)"
                            " VALUES (?, ?, ?, 'H-1', ?, ?, ?, ?, ?, ?)"),
             {m_ugyfel, when(felvetel), when(felvetel), forma, jogcim, m_dolgozo, m_postai, when(megszunes),
              megszunt ? 1 : 0});
        return value(QStringLiteral("SELECT MAX(FelvetelID) FROM EllFelvetel")).toInt();
    }

    // The day of submission is also the date of the state, and the module is fixed at 14.
    int addKerelem(int forma, int jogcim, const QDate &beadas)
    {
        exec(
            QStringLiteral("INSERT INTO EllKerelem (ModulID, UgyfelID, BeadasDatuma, Ugyiratszam, EllFormaID, JogcimID,"
                           " Allapot, AllapotDatum, UgyintezoID) VALUES (14, ?, ?, 'K-1', ?, ?, 'F', ?, ?)"),
            {m_ugyfel, when(beadas), forma, jogcim, when(beadas), m_dolgozo});
        return value(QStringLiteral("SELECT MAX(KerelemID) FROM EllKerelem")).toInt();
    }

    // Without a transfer type the column is null, which is the case the creditor push has to
    // refuse.
    int addJogiSzemely(const QString &nev, const QVariant &utalas = QVariant())
    {
        exec(QStringLiteral("INSERT INTO JogiSzemely (Nev, PugyUtalasTipusID) VALUES (?, ?)"),
             {nev, utalas.isValid() ? utalas : QVariant(QMetaType::fromType<int>())});
        return value(QStringLiteral("SELECT MAX(JogiSzemelyID) FROM JogiSzemely")).toInt();
    }

    int addCsoport(const QString &nev)
    {
        exec(QStringLiteral("INSERT INTO LevonasCsoport (LevonasCsoport) VALUES (?)"), {nev});
        return value(QStringLiteral("SELECT MAX(LevonasCsoportID) FROM LevonasCsoport")).toInt();
    }

    // Whatever is left out is stored as null and not as 0, so "not given" stays distinguishable.
    // The percentage is bound as it comes, while the amount is read as a whole number and
    // converted to the engine's currency form.
    int addLevonasJogcim(int csoport, const QString &nev, const QVariant &szazalek = {}, const QVariant &osszeg = {},
                         const QVariant &jogiSzemely = {})
    {
        const auto orNull = [](const QVariant &v) { return v.isValid() ? v : QVariant(QMetaType::fromType<int>()); };
        exec(QStringLiteral("INSERT INTO LevonasJogcim (LevonasCsoportID, LevonasJogcim, Szazalek, Osszeg,"
                            " CelJogiSzemelyID, DBTipus) VALUES (?, ?, ?, ?, ?, 0)"),
             {csoport, nev, orNull(szazalek),
              osszeg.isValid() ? d().currencyToSql(Currency::fromInt(osszeg.toInt()))
                               : QVariant(QMetaType::fromType<int>()),
              orNull(jogiSzemely)});
        return value(QStringLiteral("SELECT MAX(LevonasJogcimID) FROM LevonasJogcim")).toInt();
    }

    // Creditor and transfer type are left unset. The default of 10 percent is the value the push
    // test expects on deductions that were not changed, so altering it breaks that test.
    int addLevonas(int felvetel, int levonasJogcim, const QDate &kezdete, const QDate &vege = {}, int szazalek = 10)
    {
        exec(QStringLiteral("INSERT INTO PugyLevonas (FelvetelID, LevonasJogcimID, LevonasKezdete, LevonasVege,"
                            " Szazalek) VALUES (?, ?, ?, ?, ?)"),
             {felvetel, levonasJogcim, when(kezdete), when(vege), szazalek});
        return value(QStringLiteral("SELECT MAX(LevonasID) FROM PugyLevonas")).toInt();
    }

    // The defaults, module 14 and dbtipus 0, are those of a category that the list shows. Kell is
    // not written and keeps the value the database gives it.
    int addBesorolas(const QString &nev, const QVariant &forma = {}, const QString &statisztika = {}, int modul = 14,
                     int dbtipus = 0)
    {
        exec(QStringLiteral("INSERT INTO EllBesorolas (Besorolas, EllFormaID, Statisztika, ModulID, dbtipus)"
                            " VALUES (?, ?, ?, ?, ?)"),
             {nev, forma.isValid() ? forma : QVariant(QMetaType::fromType<int>()), statisztika, modul, dbtipus});
        return value(QStringLiteral("SELECT MAX(BesorolasID) FROM EllBesorolas")).toInt();
    }

    // The kind is stored beside the title and not derived from it, so the caller must pass the one
    // the title was created with. Repeating a pair of category and title is refused by the
    // database.
    int addJogcimBesorolas(int besorolas, int forma, int jogcim)
    {
        exec(QStringLiteral("INSERT INTO EllJogcimBesorolas (BesorolasID, EllFormaID, JogcimID) VALUES (?, ?, ?)"),
             {besorolas, forma, jogcim});
        return value(QStringLiteral("SELECT MAX(JogcimBesorolasID) FROM EllJogcimBesorolas")).toInt();
    }

    // They stay 0 until SetUp has run to its end, so a grant or an application can be added only
    // after that.
    int m_dolgozo = 0, m_ugyfel = 0, m_postai = 0;
};

// The fixture of the three windows: the rights granted to the administrators, a window opened
// as a child and the dataset actions run as a click runs them.
class KeretWindowTest : public KeretDbTest {
protected:
    // The same check is needed again here, because the early return in the parent's SetUp does not
    // stop this one.
    void SetUp() override
    {
        KeretDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Group 2 gets the rights before any window is opened.
        for (int jog : {12004, 12018, 14000})
            grant(2, jog);
    }

    // User 0 means the administrator. Events are processed after Show so that whatever the form
    // has queued is done before the test looks at it, and the returned FormPtr takes over the
    // window.
    template <class T>
    FormPtr<T> open(int user = 0)
    {
        auto *w = CreateForm<T>(nullptr, user ? user : m_admin, 0, FormStyleMDIChild);
        w->Show();
        QApplication::processEvents();
        return FormPtr<T>(w);
    }

    // QAction ignores a trigger while it is disabled, so the states are refreshed first. They are
    // refreshed again after the events have run, so the test can check the actions as they stand
    // after the click.
    static void trigger(TfrmBaseZimra *w, QAction *action)
    {
        w->UpdateActions();
        action->trigger();
        QApplication::processEvents();
        w->UpdateActions();
    }
};
