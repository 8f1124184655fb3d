/*
 * Prepares a database for the catalogue window tests and offers small insert helpers. SetUp
 * registers the welfare routines, adds one calculation mode and keeps its ID in m_mod, which
 * addTitle writes into each title, so titles can be added only after SetUp has run. Dates and
 * amounts pass through the connection's dialect, so the stored form suits the engine under test.
 */
#pragma once
// A welfare data module on a fresh database with the catalogue's fixed kinds, and helpers that
// add titles, amount rows, statutory amounts and user links.

#include "tests/common/administration/AdminTestSupport.h"

#include "welfare/model/base/GyvszocRoutines.h"
#include "platform/core/Currency.h"
#include "platform/data/Dataset.h"
#include "tests/support/TestText.h"

#include <QDate>
#include <QDateTime>

class KatalogusDbTest : public admintest::AdministratorDbTest {
protected:
    void SetUp() override
    {
        AdministratorDbTest::SetUp();
        // The inserts below need a working connection, so a skipped or failed base SetUp ends
        // here.
        if (IsSkipped() || HasFatalFailure())
            return;
        registerGyvszocRoutines();
        exec(QStringLiteral("INSERT INTO EllSzamolasMod (SzamolasMod, Aktiv) VALUES ('Alap', 1)"));
        m_mod = value(QStringLiteral("SELECT MAX(SzamolasModID) FROM EllSzamolasMod")).toInt();
    }

    const Dialect &d() const { return Dialect::of(conn()); }

    // Adds an active title and returns its ID by reading the highest one, which is right only
    // while nothing else inserts titles in between.
    int addTitle(int kind, const QString &name, const QString &folyositas = QStringLiteral("E"), bool sajat = true)
    {
        exec(QStringLiteral("INSERT INTO EllJogcim (Jogcim, EllFormaID, Aktiv, SajatJogcim, SzamolasModID, Folyositas,"
                            " DBTipus) VALUES (?, ?, 1, ?, ?, ?, 0)"),
             {name, kind, sajat ? 1 : 0, m_mod, folyositas});
        return value(QStringLiteral("SELECT MAX(JogcimID) FROM EllJogcim")).toInt();
    }

    // The row starts at midnight of the given day, which matters to readers that compare the time
    // as well.
    void addAmount(int title, const QDate &start, qint64 forint, int penznem = 1)
    {
        exec(QStringLiteral("INSERT INTO EllJogcimOsszeg (JogcimID, Kezdete, Osszeg, PenznemID) VALUES (?, ?, ?, ?)"),
             {title, d().dateTimeToSql(QDateTime(start, QTime(0, 0))), d().currencyToSql(Currency::fromInt(forint)),
              penznem});
    }

    // The currency is fixed at 1, and valtozo defaults to 1, so a test that needs another variable
    // must name it.
    void addKedvOsszeg(const QDate &start, qint64 forint, int valtozo = 1)
    {
        exec(QStringLiteral("INSERT INTO KedvOsszeg (Kezdete, Osszeg, PenznemID, KedvValtozoID) VALUES (?, ?, 1, ?)"),
             {d().dateTimeToSql(QDateTime(start, QTime(0, 0))), d().currencyToSql(Currency::fromInt(forint)), valtozo});
    }

    void link(int user, int kind)
    {
        exec(QStringLiteral("INSERT INTO EllFormaUserKapcs (UserID, EllformaID) VALUES (?, ?)"), {user, kind});
    }

    int count(const QString &sql, const QVariantList &binds = {}) const { return value(sql, binds).toInt(); }

    // The values of one column of a dataset's rows.
    static QVariantList column(Dataset &ds, const QString &field)
    {
        QVariantList out;
        // Values are taken by row index; a dataset without rows gives an empty list.
        const int rows = ds.recordCount();
        for (int r = 0; r < rows; ++r)
            out << ds.fieldByName(field)->valueAt(r);
        return out;
    }

    int m_mod = 0;
};
