/*
 * Supplies the year and period choices of the holiday-meal criterion and turns a chosen pair into
 * SQL text. The condition is correlated, so the statement it is added to must have a source under
 * the alias F with a UgyfelID column.
 */
#include "childprotection/model/lists/FrameListaGYVService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "welfare/model/base/SzocGyvCommon.h"

namespace FrameListaGYV {

QList<QPair<int, QString>> tanevek()
{
    QList<QPair<int, QString>> list;
    list.reserve(UtolsoTanev - ElsoTanev + 1);
    // Both end years are included, 1901 entries in all; 2024 gives the pair 2024 and "2024/2025".
    for (int ev = ElsoTanev; ev <= UtolsoTanev; ++ev)
        list.append({ev, QStringLiteral("%1/%2").arg(ev).arg(ev + 1)});
    return list;
}

int tanevElore(const QDate &ma)
{
    return TanevKezdoEve(ma);
}

FrameListaTamogatas::Lista szunEtkIdoszakok(const QSqlDatabase &db)
{
    FrameListaTamogatas::Lista list;
    const QString sql = QStringLiteral("SELECT ID, NEV FROM EllSzunEtkIdoszakok ORDER BY %1")
                            .arg(Dialect::of(db).collateHu(QStringLiteral("NEV")));
    for (const auto &r : runRows(db, sql))
        list.append({r.at(0), r.at(1).toString()});
    return list;
}

QString szunEtkWhereStr(const SzunEtk &s, bool kerelem)
{
    if (!s.On)
        return QString();
    // An EllSzunEtk row counts only when the link asked for is set: KerelemID for applications,
    // FelvetelID for grants.
    return QStringLiteral(" (exists ( select 1 from EllSzunEtk QE where  QE.UgyfelID = F.UgyfelID and %1 "
                          "QE.Ev = %2 and QE.EtkIdoszakID = %3) )")
        .arg(kerelem ? QStringLiteral("QE.KerelemID IS NOT NULL and") : QStringLiteral("QE.FelvetelID IS NOT NULL AND"))
        .arg(s.Ev)
        .arg(s.IdoszakID);
}

} // namespace FrameListaGYV
