#pragma once
// The rows of the two filing-plan reports. The year is bound; the valid code comes from the
// schema's IKtIrattaritetelszamGeneralas and the case number is put together by the dialect's
// concatenation.
//
// - Irattarijelek: the active archive items of a year (ID, IktAgazatID, ervenyeskod,
//   Megnevezes, Bmjel, ugytipus, AGAgazat, AGNev), the items without a branch first, then by
//   branch code and code.
// - Foszamok: the year's main numbers with an archive item (ugyiratszam, IFTargy,
//   NevTeljesCim, IrattariKod with the item's Kod standing in for a NULL valid code,
//   IrattariNev), by IrattariKod.

#include "platform/data/RowSet.h"
#include "platform/report/BandReport.h"

#include <QHash>
#include <memory>

#include <QSqlDatabase>
#include <QString>

class Dialect;
class QSqlQuery;

// A report's rows read as the report reaches them, none copied aside: open() runs the query and
// reads its first row, first() runs it again when the report starts over (a preview pages
// through it more than once).
class IrattarijelSorok : public ReportCursor {
public:
    IrattarijelSorok();
    ~IrattarijelSorok() override;
    // Runs sql with binds; false when it has no row. A failure raises DatasetError.
    bool open(const QSqlDatabase &db, const QString &sql, const QVariantList &binds);
    bool first() override;
    bool next() override;
    int recordNumber() const override { return m_row + 1; }
    // A column (its name in lower case) of the record being printed; null outside the rows.
    QVariant value(const QString &column) const;

private:
    bool run();

    QSqlDatabase m_db;
    QString m_sql;
    QVariantList m_binds;
    std::unique_ptr<QSqlQuery> m_query;
    QHash<QString, int> m_columns; // lower-case name -> position
    int m_row = -1;
    bool m_onRow = false;
    bool m_fresh = false; // just run by open(), on its first row
};

class IrattarijelRptService {
public:
    explicit IrattarijelRptService(QSqlDatabase db);

    static QString IrattarijelekSql();
    static QString FoszamokSql(const Dialect &d);

    RowSet Irattarijelek(int ev) const;
    RowSet Foszamok(int ev) const;
    // The same rows for the reports, read as they print; false when there are none.
    bool Irattarijelek(int ev, IrattarijelSorok &sorok) const;
    bool Foszamok(int ev, IrattarijelSorok &sorok) const;

private:
    QSqlDatabase m_db;
};
