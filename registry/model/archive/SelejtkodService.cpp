/*
 * Supplies the list statement, the save checks and the script export for the rows of
 * IKTkselejtido. The select and the export depend on each other: FrissitoScript puts a row's
 * values into the single %s of FormatText, so reordering the select's columns would reorder the
 * arguments of the generated calls.
 */
#include "registry/model/archive/SelejtkodService.h"

#include "platform/data/SqlRun.h"
#include "registry/model/base/IktFuncMezo.h"
#include "registry/model/base/IktSQLExport.h"

#include <QSqlQuery>

SelejtkodService::SelejtkodService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QString SelejtkodService::ListSql()
{
    return QStringLiteral("SELECT ID, kod, Megnevezes, ev, honap, nap, Aktiv, Sajat, Visszavonas FROM IKTkselejtido");
}

QStringList SelejtkodService::HonapNevek()
{
    return {QStringLiteral("január"),  QStringLiteral("február"),   QStringLiteral("március"),
            QStringLiteral("április"), QStringLiteral("május"),     QStringLiteral("június"),
            QStringLiteral("július"),  QStringLiteral("augusztus"), QStringLiteral("szeptember"),
            QStringLiteral("október"), QStringLiteral("november"),  QStringLiteral("december")};
}

bool SelejtkodService::HonapNapRendben(int honap, int nap)
{
    // Zero means not given, so 0 and 31 or 2 and 0 pass; only a pair with both parts filled is
    // checked against the calendar.
    return honap == 0 || nap == 0 || IsValidMonthDay(honap, nap);
}

bool SelejtkodService::VanKod(const QString &kod, const QVariant &id) const
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM IKTkselejtido WHERE kod = ?");
    QVariantList binds{kod};
    // A stored row must leave itself out, or saving it with its kod unchanged would count as a
    // duplicate; a new row has no ID to exclude.
    if (id.isValid() && !id.isNull()) {
        sql += QStringLiteral(" AND ID <> ?");
        binds << id;
    }
    QSqlQuery q = runStatement(m_db, sql, binds);
    return q.next() && q.value(0).toInt() > 0;
}

void SelejtkodService::FrissitoScript(Dataset &lista, const QString &fileName)
{
    TSQLExport exp;
    exp.SetDataSet(&lista);
    exp.HasAutoInc = true;
    exp.FileName = fileName;
    exp.WriteGo = true;
    exp.DateSetTableName = QStringLiteral("IKTkselejtido");
    exp.Whereandor = QStringLiteral("and");
    exp.SetExportFormat(efValue);
    exp.FormatText = QStringLiteral("exec Insert_IKTkselejtido %s");
    exp.SaveToSQLFile(true);
}
