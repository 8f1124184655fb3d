/*
 * Supplies the list query of the archive-transfer codes, a filter for typed characters and a test
 * whether a code is taken.
 */
#include "registry/model/archive/LeveltarikodService.h"

#include "platform/data/SqlRun.h"

LeveltarikodService::LeveltarikodService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QString LeveltarikodService::ListSql()
{
    return QStringLiteral("SELECT ID, kod, ev, Megnevezes, honap, nap FROM IKTkLevido");
}

bool LeveltarikodService::KodKarakter(QChar c)
{
    // Enter is a control character too, so it must be refused before the category test below lets
    // the others, such as Backspace, through.
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
        return false;
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') || c == QLatin1Char('-')
        || c.category() == QChar::Other_Control;
}

bool LeveltarikodService::VanKod(const QString &kod, const QVariant &id) const
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM IKTkLevido WHERE kod = ?");
    QVariantList binds{kod};
    // An existing code leaves out its own row, or saving it unchanged would count as a duplicate.
    if (id.isValid() && !id.isNull()) {
        sql += QStringLiteral(" AND ID <> ?");
        binds << id;
    }
    return runScalar(m_db, sql, binds).toInt() > 0;
}
