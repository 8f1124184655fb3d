/*
 * Fills the welfare tables with plain SQL so that a test can build just the records it needs. The
 * fixture's set-up runs first, and every helper then writes through the one connection. Records
 * build on each other by id: a client's id goes into a household, an income or an application, and
 * an application's id can go into a grant. A new id is read back as the table's highest, which
 * holds while ids ascend and nothing else inserts in between.
 */
#pragma once
// A database of each engine with the whole schema, the welfare program's type, a session token
// of this process, and helpers for clients, households, ratios, applications and grants.

#include "common/model/base/SessionToken.h"
#include "welfare/model/meanstest/FogyEgysegService.h"
#include "welfare/model/base/GyvszocRoutines.h"
#include "tests/gyvszoc/CatalogueTestSupport.h"

class FogyEgysegDbTest : public CatalogueDbTest {
protected:
    void SetUp() override
    {
        CatalogueDbTest::SetUp();
        // GoogleTest's skip and ASSERT leave only the function they stand in, so a skip or failure
        // in the base set-up has to be checked here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        QString error;
        // A failure here leaves SetUp before a token is taken, and TearDown still runs afterwards.
        ASSERT_TRUE(dialect().setProgramType(conn, 14, &error)) << error.toStdString();
        registerGyvszocRoutines();
        registerSessionTokenTables();
        currentSessionToken() = SessionToken::take(conn);
    }
    void TearDown() override
    {
        // SetUp may have returned early, so the connection may not be open. The release comes
        // before the base TearDown because it works through this connection.
        if (conn.isOpen())
            currentSessionToken().release(conn);
        // The token is shared by the process, so it is reset to keep this test's token from
        // reaching the next one.
        currentSessionToken() = SessionToken();
        CatalogueDbTest::TearDown();
    }

    // A null that still carries the type int. It counts as valid, so it passes the isValid()
    // checks below unchanged.
    static QVariant nullInt() { return QVariant(QMetaType::fromType<int>()); }
    QVariant money(qint64 whole) const { return dialect().currencyToSql(Currency::fromInt(whole)); }
    QVariant money(const char *text) const
    {
        // The text must be one that Currency::parse accepts, because the result is dereferenced
        // directly.
        return dialect().currencyToSql(*Currency::parse(QString::fromLatin1(text)));
    }
    QVariant moment(int y, int m, int d) const { return dialect().dateTimeToSql(at(y, m, d)); }

    int ugyfel(const QString &nev, const QDate &szulido = QDate(1980, 1, 1))
    {
        runTestSql(conn, QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, szulido) VALUES (?, ?)"),
                   {nev, dialect().dateToSql(szulido)});
        return one(QStringLiteral("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toInt();
    }
    // The two counts are stored as passed and are not derived from the members: haztartas({a, b,
    // c}) links three members but leaves Egyuttlakok at 0.
    int haztartas(const QList<int> &tagok, const QVariant &alapterulet = {}, int egyuttlakok = 0, int gyermekek = 0)
    {
        runTestSql(
            conn,
            QStringLiteral("INSERT INTO SzeHaztartas (Alapterulet, Egyuttlakok, GyermekekSzama) VALUES (?, ?, ?)"),
            {alapterulet.isValid() ? alapterulet : nullInt(), egyuttlakok, gyermekek});
        const int h = one(QStringLiteral("SELECT MAX(HaztartasID) FROM SzeHaztartas")).toInt();
        for (int t : tagok)
            tag(h, t);
        return h;
    }
    // Every membership starts on 2024-01-01, so a test that calculates for an earlier date must
    // insert its own row.
    void tag(int haztartas, int ugyfel, const QVariant &rokoniAg = {})
    {
        runTestSql(conn,
                   QStringLiteral("INSERT INTO SzeTag (HaztartasID, TagID, Datum, RokoniAgID) VALUES (?, ?, ?, ?)"),
                   {haztartas, ugyfel, moment(2024, 1, 1), rokoniAg.isValid() ? rokoniAg : nullInt()});
    }
    // Finds or creates, so a second call with the same name returns the same id and adds no row.
    int rokoniAg(const QString &nev)
    {
        QVariant id = one(QStringLiteral("SELECT ID FROM SzeRokoniAg WHERE MEGNEVEZES = ?"), {nev});
        if (id.isNull()) {
            runTestSql(conn, QStringLiteral("INSERT INTO SzeRokoniAg (MEGNEVEZES) VALUES (?)"), {nev});
            id = one(QStringLiteral("SELECT MAX(ID) FROM SzeRokoniAg"));
        }
        return id.toInt();
    }
    // Without an end date the validity stays open, bound as a null. A given end must convert to a
    // QDateTime.
    void jovedelem(int ugyfel, qint64 osszeg, const QDateTime &kezdete, const QVariant &vege = {})
    {
        runTestSql(
            conn,
            QStringLiteral("INSERT INTO SzeUgyfelJovedelem (UgyfelID, Jovedelem, ErvenyessegKezdete, "
                           "ErvenyessegVege) VALUES (?, ?, ?, ?)"),
            {ugyfel, money(osszeg), dialect().dateTimeToSql(kezdete),
             vege.isValid() ? dialect().dateTimeToSql(vege.toDateTime()) : QVariant(QMetaType::fromType<QString>())});
    }
    // Ratios in ten-thousandths: 1.0, 0.9, 0.6 (adults), 0.8, 0.65, 0.5 (minors), 0.2, 0.2 (raised).
    void arany(const QDateTime &ervenyes,
               const QList<const char *> &ertekek = {"1", "0.9", "0.6", "0.8", "0.65", "0.5", "0.2", "0.2"},
               bool first = false)
    {
        // The binds follow the column order: one date, the ratios, then First. With ten
        // placeholders, ertekek must hold exactly eight values.
        QVariantList binds{dialect().dateTimeToSql(ervenyes)};
        for (const char *e : ertekek)
            binds << money(e);
        binds << int(first);
        runTestSql(
            conn,
            QStringLiteral("INSERT INTO EllFogyArany (Ervenyes, Nagyk1st, Nagyk2nd, NagykMore, Kisk1st, Kisk2nd, "
                           "KiskMore, NagykEmelt, KiskEmelt, First) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            binds);
    }
    int dolgozo()
    {
        // MIN over an empty table gives null, so a worker is inserted only when there is none and
        // later calls share the same one.
        QVariant id = one(QStringLiteral("SELECT MIN(DolgozoID) FROM Dolgozo"));
        if (id.isNull()) {
            runTestSql(conn, QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Kiss Anna', 1)"));
            id = one(QStringLiteral("SELECT MAX(DolgozoID) FROM Dolgozo"));
        }
        return id.toInt();
    }
    int kerelem(int ugyfel, int forma = 2103)
    {
        runTestSql(conn,
                   QStringLiteral("INSERT INTO EllKerelem (UgyfelID, BeadasDatuma, EllFormaID, Allapot, AllapotDatum, "
                                  "UgyintezoID) VALUES (?, ?, ?, 'F', ?, ?)"),
                   {ugyfel, moment(2025, 1, 1), forma, moment(2025, 1, 1), dolgozo()});
        return one(QStringLiteral("SELECT MAX(KerelemID) FROM EllKerelem")).toInt();
    }
    // An invalid kerelemId stores null, which makes a grant without an application. Each call also
    // adds its own payment type, so the MAX below finds the row just inserted.
    int felvetel(int ugyfel, const QVariant &kerelemId, int forma = 2103)
    {
        const int jogcim = addJogcim(forma, QStringLiteral("Próba"));
        runTestSql(conn, QStringLiteral("INSERT INTO PugyUtalasTipus (PugyUtalasTipus) VALUES ('Posta')"));
        const int utalas = one(QStringLiteral("SELECT MAX(PugyUtalasTipusID) FROM PugyUtalasTipus")).toInt();
        runTestSql(conn,
                   QStringLiteral("INSERT INTO EllFelvetel (KerelemID, UgyfelID, FelvetelDatuma, FolyositasDatum, "
                                  "FelvUgyiratszam, EllFormaID, JogcimID, UgyintezoID, UtalasTipusID) "
                                  "VALUES (?, ?, ?, ?, 'H-1/2025', ?, ?, ?, ?)"),
                   {kerelemId.isValid() ? kerelemId : nullInt(), ugyfel, moment(2025, 1, 1), moment(2025, 1, 1), forma,
                    jogcim, dolgozo(), utalas});
        return one(QStringLiteral("SELECT MAX(FelvetelID) FROM EllFelvetel")).toInt();
    }
    // A member row of a record's month.
    void ugyfelParam(const QString &kulcsOszlop, int kulcs, int honap, int tag, qint64 jovedelem, bool kiskoru = false)
    {
        // A column name cannot be bound, so kulcsOszlop goes into the statement text and must name
        // a key column of this table. The income is bound twice, which makes the whole of it
        // employment income.
        runTestSql(
            conn,
            QStringLiteral("INSERT INTO EllLftUgyfelParam (%1, EloirasDatum, TagID, ugyfelnev, jovedelem, kell, "
                           "Kiskoru, Fogyatek, EgyedulNevel, JovMunkaviszony) VALUES (?, ?, ?, 'x', ?, 1, ?, 0, 0, ?)")
                .arg(kulcsOszlop),
            {kulcs, honap, tag, money(jovedelem), int(kiskoru), money(jovedelem)});
    }
    void ugyfelJov(int ugyfel, const QDateTime &joinDate, qint64 income)
    {
        // The same amount goes into Income and IncomeWage, so the whole income counts as wage.
        runTestSql(conn,
                   QStringLiteral("INSERT INTO SzeUgyfelJov (UgyfelID, JoinType, JoinDate, Income, IncomeWage) "
                                  "VALUES (?, 3, ?, ?, ?)"),
                   {ugyfel, dialect().dateTimeToSql(joinDate), money(income), money(income)});
    }
};
