#pragma once
// The notary's guardianship statistics (data sheet 1210): GyamJegyzoiStat computes the cells
// of a session handle's results from their definitions (GyamJegyzoStatCella), and the page is
// the template with every marker "$" + row + letter replaced by its cell (rows 2 to 4 show only
// column b) and, for a period other than the sheet's year, the year's phrases by the period.

#include <QDate>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>

namespace JegyzoiStat {

// The sheet's columns, in order.
inline const QString Betuk = QStringLiteral("bcdefgh");

// The right of the statistics and of their cell definitions.
inline constexpr int Jog = 12093;

// The counting rules of a cell definition: code and name.
const QList<QPair<int, QString>> &Szabalyok();
// The cell definitions with the benefit kind's full name ("Tamogatas").
QString CellaListSql();
// The child-protection benefit kinds a cell can count: EllFormaID and "Tamogatas".
QString CellaFormaSql();

// "A jegyzői statisztika cellái nincsenek meghatározva."
QString NincsDefinicioText();
// "Hiányzik a statisztika sablonja: " + path.
QString NincsSablonText(const QString &path);

// Row 0: empties the handle's results. Otherwise computes the cell (row, letter) for the
// period and stores it in the handle's row; a cell without definition stays empty (a row
// without any has no results row, so its markers stay in the page). Raises DatasetError.
void GyamJegyzoiStat(const QSqlDatabase &db, qint64 handle, int sor, const QString &betu, const QDate &tol,
                     const QDate &ig);

// The whole run in one transaction: row 0, then rows 1 to 16 with letters b to h, each cell
// announced to progress ("r.c") first. Raises DatasetError, with NincsDefinicioText() when no
// cell is defined (nothing is changed then).
void Futtatas(const QSqlDatabase &db, qint64 handle, const QDate &tol, const QDate &ig,
              const std::function<void(int sor, const QString &betu)> &progress = {});

// The handle's results by row: the seven columns (null for an empty cell). Raises DatasetError.
QMap<int, QVariantList> Eredmeny(const QSqlDatabase &db, qint64 handle);

// The page from the template text.
QString Kitoltes(QString sablon, const QMap<int, QVariantList> &eredmeny, bool ksh, const QDate &tol, const QDate &ig);

} // namespace JegyzoiStat
