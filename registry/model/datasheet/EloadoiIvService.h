#pragma once
// What the case officer sheet of a case reads: one statement with the case bound once, giving
// every document of the case once (a case without documents gives one row with the case's data
// and no document) with the party's name and address when the case has one and the codes of
// the document's "A" sheet when it has one; and, for the A3 sheet, the nine data-sheet points
// with their year's titles and the legends of their code tables.

#include "platform/data/RowSet.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace Adatlap {

// A data-sheet point of the A3 sheet: the column its title is kept under, its code table and
// the most legend lines it prints (0: every active row).
struct EloadoiIvPont {
    const char *mezo;
    const char *tabla;
    int legfeljebb;
};

class EloadoiIvService {
public:
    explicit EloadoiIvService(QSqlDatabase db);

    // The sheet's statement (one positional value: the case's IktFoszamID), ordered by document.
    static QString ivSql();
    RowSet iv(qint64 foszamID) const;
    // The rows that are documents (the statement's row of a case without documents is not).
    static int iratok(const RowSet &sorok);

    // The nine points of the A3 sheet in its order: procedure kind, remedy type, duration,
    // decision type concerned, decision-making body, decision form, who made the remedy decision,
    // content of the remedy decision, the decision.
    static const QList<EloadoiIvPont> &a3Pontok();
    // The point's title for the year (the earliest year's when the year has none).
    QString cim(const EloadoiIvPont &p, int ev) const;
    // The active rows of the point's table by Kod as "Kod. Megnevezes", at most legfeljebb.
    QStringList jelmagyarazat(const EloadoiIvPont &p) const;

private:
    QSqlDatabase m_db;
};

} // namespace Adatlap
