/*
 * Writes a connected set of rows through one connection and keeps their keys in members for the
 * tests to refer to. buildPugyFixture has to run before any other helper, because it stores the
 * connection they use, and it inserts parents before the rows that carry their keys. Every insert
 * goes through add, which returns the new key; felvetel, levonas, tetel and eloleg only choose the
 * columns and values. Dates, booleans and money pass through Dialect, so the same code serves
 * different engines.
 */
#pragma once
// What payment items need, written on a connection: a grant of a client, titles, a legal person
// with its seat and account, deductions, and helpers that add items. The payment table tests and
// the payment windows' tests build on it.

#include "platform/core/Currency.h"
#include "platform/data/Dialect.h"
#include "tests/support/TestDb.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>

// It has no GoogleTest base and its helpers are protected, so a test class inherits it beside its
// own database fixture.
class PugyFixture {
protected:
    // The rows on db, which the helpers go on using.
    void buildPugyFixture(const QSqlDatabase &db)
    {
        // Must come first: d() and add() both read this member. Copies of a QSqlDatabase share one
        // connection, so the rows land where the test looks.
        m_pugyDb = db;
        const int mod = add("EllSzamolasMod", "SzamolasModID", "SzamolasMod, Aktiv", "'Alap', 1");
        m_jogcim = add("EllJogcim", "JogcimID", "Jogcim, EllFormaID, Aktiv, SajatJogcim, SzamolasModID, Folyositas, DBTipus",
                       "'Rendszeres', 2223, 1, 1, ?, 'R', 0", {mod});
        m_dolgozo = add("Dolgozo", "DolgozoID", "DolgozoNev, TipusID", "'Ügyintéző', 1");
        m_telepules = add("CimTelepules", "TelepulesID", "TelepulesNev, IrSzam", "'Szeged', '6720'");
        m_utca = add("CimUtca", "UtcaID", "KozteruletNev, UtcaNev", "'Kárász', 'Kárász utca'");
        m_postai = add("PugyUtalasTipus", "PugyUtalasTipusID", "PugyUtalasTipus", "'Postai'");
        m_banki = add("PugyUtalasTipus", "PugyUtalasTipusID", "PugyUtalasTipus", "'Banki'");
        // The two clients differ on purpose: this one has an account number and a birth date but
        // no address row, the next one a primary address but no account number.
        m_kiss = add("SzeUgyfel", "UgyfelID", "UgyfelNev, szulido, szamlaszam", "'Kiss Béla', ?, '11773001-00000001'",
                     {d().dateToSql(QDate(1960, 5, 4))});
        m_nagy = add("SzeUgyfel", "UgyfelID", "UgyfelNev", "'Nagy Anna'");
        // The boolean is put into the SQL text as the engine's literal through %1, while the
        // question marks are bound from the list in order.
        add("SzeUgyfelCim", "CimID", "UgyfelID, CimTipusID, Elsodleges, TelepulesID, UtcaID, Hazszam",
            QStringLiteral("?, 1, %1, ?, ?, '3.'").arg(d().boolLiteral(true)), {m_nagy, m_telepules, m_utca});
        m_vizmu = add("JogiSzemely", "JogiSzemelyID", "Nev, Adoszam, PugyUtalasTipusID", "'Vízmű Zrt.', '12345678-2-06', ?",
                      {m_banki});
        add("JSzTelephely", "TelephelyID", "JogiSzemelyID, TelephelyNev, TelepulesID, UtcaID, Hazszam, Elsodleges",
            QStringLiteral("?, 'Székhely', ?, ?, '10.', %1").arg(d().boolLiteral(true)), {m_vizmu, m_telepules, m_utca});
        add("JSzBszla", "SzamlaszamID", "JogiSzemelyID, SzamlaSzam, Elsodleges",
            QStringLiteral("?, '10402142-00000000', %1").arg(d().boolLiteral(true)), {m_vizmu});
        const int csoport = add("LevonasCsoport", "LevonasCsoportID", "LevonasCsoport", "'Levonások'");
        m_lakber = add("LevonasJogcim", "LevonasJogcimID", "LevonasCsoportID, LevonasJogcim, DBTipus", "?, 'Lakbér', 0",
                       {csoport});
        m_tartas = add("LevonasJogcim", "LevonasJogcimID", "LevonasCsoportID, LevonasJogcim, DBTipus",
                       "?, 'Tartásdíj', 0", {csoport});
        // Comes last because felvetel() uses the title, clerk and payment type keys, which are 0
        // until the lines above have set them.
        m_felv = felvetel(m_kiss);
    }

    const Dialect &d() const { return Dialect::of(m_pugyDb); }
    QVariant when(int y, int m, int day) const { return d().dateTimeToSql(QDateTime(QDate(y, m, day), QTime(0, 0))); }
    QVariant money(const Currency &c) const { return d().currencyToSql(c); }
    QVariant money(qint64 forint) const { return money(Currency::fromInt(forint)); }
    // A null that still has a type, int, unlike a default QVariant, which is invalid. Binding it
    // stores NULL.
    static QVariant none() { return QVariant(QMetaType::fromType<int>()); }

    int add(const char *table, const char *key, const char *columns, const QString &values,
            const QVariantList &binds = {})
    {
        // Table, columns and values are pasted in as text; only the question marks within values
        // are bound, so binds must match them in number and order.
        runTestSql(m_pugyDb, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, values), binds);
        // Reading the highest key needs no engine-specific call, but it finds the new row only
        // while keys grow and nothing else inserts into the table in between.
        QSqlQuery q = runTestSql(m_pugyDb, QStringLiteral("SELECT MAX(%1) FROM %2").arg(key, table));
        return q.next() ? q.value(0).toInt() : 0;
    }
    // Takes plain literals, accents included, as UTF-8. Calls that build their values with arg()
    // go to the QString overload.
    int add(const char *table, const char *key, const char *columns, const char *values, const QVariantList &binds = {})
    {
        return add(table, key, columns, QString::fromUtf8(values), binds);
    }

    // Grants made here differ only in their client; dates, title, clerk, postal payment and case
    // number are the same for all.
    int felvetel(int ugyfel)
    {
        return add("EllFelvetel", "FelvetelID",
                   "UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam, EllFormaID, JogcimID, UgyintezoID, "
                   "UtalasTipusID, ModulID",
                   "?, ?, ?, 'H-1/2025', 2223, ?, ?, ?, 14",
                   {ugyfel, when(2025, 1, 1), when(2025, 1, 1), m_jogcim, m_dolgozo, m_postai});
    }

    // Filled by position, so the order of the fields is part of every caller. {} leaves a date or
    // QVariant invalid, which levonas() stores as NULL.
    struct Levonas {
        int jogcim;
        QDate kezdete;
        QDate vege;
        // In percent, not as a fraction: 12 takes 6000 from 50000.
        QVariant szazalek;
        QVariant osszeg; // whole forints
        QVariant celJogiSzemely;
        QVariant celUgyfel;
        QVariant utalasTipus;
    };
    // Does not check that only one of percentage and amount is given, so a test can also send the
    // database a row that holds both.
    int levonas(int felv, const Levonas &l)
    {
        // Turns a field left as {} into a typed null and passes a set one on unchanged. The amount
        // is handled apart, since it must also go through money().
        const auto orNone = [](const QVariant &v) { return v.isValid() ? v : none(); };
        return add("PugyLevonas", "LevonasID",
                   "FelvetelID, LevonasJogcimID, LevonasKezdete, LevonasVege, Szazalek, Osszeg, CelJogiSzemelyID, "
                   "CelUgyfelID, PugyUtalasTipusID",
                   "?, ?, ?, ?, ?, ?, ?, ?, ?",
                   {felv, l.jogcim, d().dateTimeToSql(QDateTime(l.kezdete, QTime(0, 0))),
                    l.vege.isValid() ? d().dateTimeToSql(QDateTime(l.vege, QTime(0, 0))) : QVariant(QMetaType::fromType<QString>()),
                    orNone(l.szazalek), l.osszeg.isValid() ? money(l.osszeg.toLongLong()) : none(),
                    orNone(l.celJogiSzemely), orNone(l.celUgyfel), orNone(l.utalasTipus)});
    }
    // The example's deductions: 12 % to the water works from mid-September on, and 4,000 to a
    // client for October only.
    void levonasok()
    {
        // buildPugyFixture does not call this, so m_levA and m_levB stay 0 until a test asks for
        // the example. Items meant to be split by these deductions must fall within their periods:
        // a September item meets only the first, an October item both.
        m_levA = levonas(m_felv, {m_lakber, QDate(2025, 9, 15), {}, 12, {}, m_vizmu, {}, {}});
        m_levB = levonas(m_felv, {m_tartas, QDate(2025, 10, 1), QDate(2025, 10, 31), {}, 4000, {}, m_nagy, m_postai});
    }

    // The item starts with Fizetve 'N', goes by post and is addressed to the grant's own client.
    int tetel(int felv, const QDate &esedekes, const Currency &osszeg)
    {
        return add("PugyPenzugy", "PugyID",
                   "FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, UtalasPenznemID, PugyUtalasTipusID, CimzettUgyfelID",
                   "?, ?, ?, 'N', 1, ?, ?",
                   {felv, d().dateTimeToSql(QDateTime(esedekes, QTime(0, 0))), money(osszeg), m_postai,
                    ugyfelOf(felv)});
    }
    int tetel(const QDate &esedekes, qint64 forint) { return tetel(m_felv, esedekes, Currency::fromInt(forint)); }

    // An advance of forint paid on the split row on 2025-10-03.
    int eloleg(int bontas, qint64 forint)
    {
        return add("PugyPenzugyEloleg", "PugyElolegID", "PugyBontasID, Eloleg, PenznemID, KifizetesDatum", "?, ?, 1, ?",
                   {bontas, money(forint), when(2025, 10, 3)});
    }

    // Looks the client up from the grant, so an item's addressee cannot differ from it. An unknown
    // grant gives an invalid QVariant.
    QVariant ugyfelOf(int felv) const
    {
        QSqlQuery q = runTestSql(m_pugyDb, QStringLiteral("SELECT UgyfelID FROM EllFelvetel WHERE FelvetelID = ?"), {felv});
        return q.next() ? q.value(0) : QVariant();
    }

    // 0 means not written yet; buildPugyFixture fills all but the last two.
    int m_jogcim = 0, m_dolgozo = 0, m_telepules = 0, m_utca = 0, m_postai = 0, m_banki = 0, m_kiss = 0, m_nagy = 0,
        m_vizmu = 0, m_lakber = 0, m_tartas = 0, m_felv = 0, m_levA = 0, m_levB = 0;

private:
    // Private, so derived classes reach the connection only through the helpers; it is set in
    // buildPugyFixture alone.
    QSqlDatabase m_pugyDb;
};
