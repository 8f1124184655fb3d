/*
 * Finds and deletes single rows of AdmjogField, the finder giving the key that the deletion takes.
 */
#include "common/model/base/SelectJogmezofieldService.h"
#include "common/model/base/DatabaseErrorText.h"

#include "common/model/base/DBCommFunc.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QSqlError>
#include <QSqlQuery>

QVariant FindJogfieldID(const QSqlDatabase &db, const QString &fieldName, int nJog, const QString &datasetName,
                        const QString &prefix)
{
    if (!db.isOpen())
        return {};
    QString sql = QStringLiteral("SELECT JogfieldID AS JogfieldID FROM AdmjogField WHERE Fieldname = ? AND JogID = ? "
                                 "AND Datasetname = ? AND ");
    // Both forms hold one placeholder, so the same four bound values fit either way.
    sql += prefix.isEmpty() ? QStringLiteral("((Prefix IS NULL) OR (Prefix = ?))") : QStringLiteral("Prefix = ?");
    // Should several rows match, the one with the lowest JogfieldID comes first, which keeps the
    // answer stable.
    sql += QStringLiteral(" ORDER BY JogfieldID");
    return runScalar(db, sql, {BoundText(fieldName), nJog, BoundText(datasetName), BoundText(prefix)});
}

int DeleteJogfield(const QSqlDatabase &db, int jogfieldID)
{
    QSqlQuery quJogFielddelete(db);
    quJogFielddelete.prepare(QStringLiteral("DELETE FROM AdmjogField WHERE JogfieldID = ?"));
    quJogFielddelete.addBindValue(jogfieldID);
    if (!quJogFielddelete.exec())
        throw DatabaseError(Dialect::of(db), quJogFielddelete.lastError());
    // 0 means that no row had this key, which is not treated as an error.
    return quJogFielddelete.numRowsAffected();
}
