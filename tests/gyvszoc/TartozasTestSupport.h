/*
 * Writes the rows that the repayment tests start from and reads a stored obligation back as one
 * line of text. Amounts and dates go through the dialect's conversions, so the same helpers serve
 * whichever database the test runs on. The helpers use the client and the connection of the base
 * fixture, which have to exist before any of them is called. A typical save test takes the
 * obligation from alap(), changes some fields, hands it over with the name of a table from
 * reszletTabla(), and compares the result through obligation().
 */
#pragma once
// The repayment obligations' fixture: debt-settlement rows, late-payment rates, incomes of a
// grant, obligations with instalments and repayments, a schedule table as the frame fills it,
// and a complete new obligation to vary.

#include "tests/gyvszoc/KeretTestSupport.h"

#include "welfare/model/repayments/TartozasService.h"
#include "platform/data/Dialect.h"

#include <QSqlQuery>

class TartozasDbTest : public KeretDbTest {
protected:
    // Debt and own share are stored apart; the subtraction is left to the service, so 90000 and
    // 18000 here are read back as 72000 payable.
    void adosRend(int felvetel, qint64 adossag, qint64 onresz, const QDate &kezdet, const QDate &vege)
    {
        exec(QStringLiteral(
                 "INSERT INTO EllFelvetelAdosRendPlus (FelvetelID, Adossag, Onresz, ReszlFizKezdet, ReszlFizVege)"
                 " VALUES (?, ?, ?, ?, ?)"),
             {felvetel, d().currencyToSql(Currency::fromInt(adossag)), d().currencyToSql(Currency::fromInt(onresz)),
              when(kezdet), when(vege)});
    }
    // The rate is passed as text to allow fractions such as 6.5. The parse result is dereferenced
    // without a check, so mertek must be a valid number. A rate has a first day but no end: it
    // applies until a later row takes over.
    void rate(const QDate &kezdete, const QString &mertek)
    {
        exec(QStringLiteral("INSERT INTO SzlaPotlekMerteke (Kezdete, Mertek, Tipus) VALUES (?, ?, 1)"),
             {when(kezdete), d().currencyToSql(*Currency::parse(mertek))});
    }
    void jovedelem(int felvetel, int joinType, qint64 handle, qint64 income)
    {
        // A handle of 0 means none and is written as a NULL of the 64-bit type, since a stored 0
        // would count as a handle.
        exec(QStringLiteral(
                 "INSERT INTO SzeUgyfelJov (UgyfelID, FelvetelID, JoinType, Handle, Income) VALUES (?, ?, ?, ?, ?)"),
             {m_ugyfel, felvetel, joinType, handle ? QVariant(handle) : QVariant(QMetaType::fromType<qint64>()),
              d().currencyToSql(Currency::fromInt(income))});
    }
    // Without a grant FelvetelID becomes a typed NULL. The new ID is read back as the highest one,
    // which holds as long as IDs grow and nothing else inserts in between.
    int addObligation(qint64 osszeg, const QVariant &felvetel = {})
    {
        exec(QStringLiteral(
                 "INSERT INTO ELL_Visszafizetendo (FelvetelID, UgyfelID, OSSZEG, Tipus, Ugyiratszam, NyilvDatum,"
                 " TudomasSzerzes) VALUES (?, ?, ?, 'E', 'V-1', ?, ?)"),
             {felvetel.isValid() ? felvetel : QVariant(QMetaType::fromType<int>()), m_ugyfel,
              d().currencyToSql(Currency::fromInt(osszeg)), when(QDate(2025, 3, 1)), when(QDate(2025, 2, 20))});
        return value(QStringLiteral("SELECT MAX(VisszafizetendoID) FROM ELL_Visszafizetendo")).toInt();
    }
    void repayment(int v, qint64 osszeg, const QDate &datum = QDate(2025, 4, 1))
    {
        exec(QStringLiteral(
                 "INSERT INTO Ell_visszafizetve (UgyfelID, Osszeg, VisszafizetendoID, Datum) VALUES (?, ?, ?, ?)"),
             {m_ugyfel, d().currencyToSql(Currency::fromInt(osszeg)), v, when(datum)});
    }
    void addInstalment(int v)
    {
        exec(QStringLiteral("INSERT INTO EllVisszafizetendoReszletek (VisszafizetendoID, Kezdete, Vege, Osszeg) VALUES "
                            "(?, ?, ?, ?)"),
             {v, when(QDate(2025, 3, 1)), when(QDate(2025, 4, 1)), d().currencyToSql(Currency::fromInt(100))});
    }
    struct Sor {
        QDate kezdete, vege;
        qint64 osszeg;
    };
    // A temporary table as the instalment frame keeps it, with the rows.
    QString reszletTabla(const QList<Sor> &sorok)
    {
        // The counter is raised before use, so tables get the suffixes 1, 2 and so on, and one
        // test can hold several at a time.
        const QString name = QStringLiteral("temp_tartozas_teszt_%1").arg(++m_tablak);
        QSqlQuery q(conn());
        EXPECT_TRUE(q.exec(d().createTempTable(
            name,
            QStringLiteral("ID INTEGER, VisszafizetendoID INTEGER, KezdeteShow VARCHAR(7), VegeShow VARCHAR(7),"
                           " Osszeg %1, Kezdete %2, Vege %2")
                .arg(d().columnType(FieldKind::Currency), d().columnType(FieldKind::DateTime)))));
        // ID and VisszafizetendoID stay NULL, because the obligation does not exist yet. The two
        // Show columns hold the month as text, such as 2025.02, which fills their seven
        // characters.
        for (const Sor &s : sorok)
            exec(QStringLiteral("INSERT INTO %1 (Kezdete, Vege, Osszeg, KezdeteShow, VegeShow) VALUES (?, ?, ?, ?, ?)")
                     .arg(name),
                 {when(s.kezdete), when(s.vege), d().currencyToSql(Currency::fromInt(s.osszeg)),
                  s.kezdete.toString(QStringLiteral("yyyy.MM")), s.vege.toString(QStringLiteral("yyyy.MM"))});
        return name;
    }
    // A new obligation that passes every check: the fixture's client, no grant.
    TartozasService::UjTartozas alap() const
    {
        // FelvetelID is left unset, so no one-year limit applies, and the decision is six days
        // after the knowledge date, well within three months. A change to these values can alter
        // the outcome of every test that starts from them.
        TartozasService::UjTartozas t;
        t.UgyfelID = m_ugyfel;
        t.Osszeg = QStringLiteral("50000");
        t.IktSzam = QStringLiteral("H-9");
        t.TudomasSzerzes = QDate(2025, 3, 14);
        t.Kelte = QDate(2025, 3, 20);
        t.Rendszeresseg = QStringLiteral("H");
        return t;
    }
    // Tipus|EV|HONAP|OSSZEG|EredetiOsszeg|Ugyiratszam|FelvetelID|UgyfelID of a stored obligation.
    QString obligation(int v)
    {
        QSqlQuery q(conn());
        q.prepare(QStringLiteral("SELECT Tipus, EV, HONAP, OSSZEG, EredetiOsszeg, Ugyiratszam, FelvetelID, UgyfelID"
                                 " FROM ELL_Visszafizetendo WHERE VisszafizetendoID = ?"));
        q.addBindValue(v);
        // A failed query and a missing row both give an empty string, which then fails the
        // caller's comparison.
        if (!q.exec() || !q.next())
            return QString();
        // The amounts are converted and cut to whole units, so the text does not depend on how the
        // database writes decimals. A fraction would not be seen: 72000.5 reads as 72000.
        return QStringList{q.value(0).toString(),
                           q.value(1).toString(),
                           q.value(2).toString(),
                           QString::number(d().currencyFromSql(q.value(3)).truncated()),
                           QString::number(d().currencyFromSql(q.value(4)).truncated()),
                           q.value(5).toString(),
                           q.value(6).toString(),
                           q.value(7).toString()}
            .join(QLatin1Char('|'));
    }

    // GoogleTest builds a new fixture object for each test, so the numbering starts again from
    // zero every time.
    int m_tablak = 0;
};
