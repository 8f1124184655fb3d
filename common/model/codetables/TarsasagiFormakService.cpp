/*
 * Picks a free company form number by reading the highest key, collecting the numbers in use and
 * counting upwards past them; nothing is reserved, so the number is taken only once the caller
 * stores it.
 */
#include "common/model/codetables/TarsasagiFormakService.h"
#include "common/model/base/DatabaseErrorText.h"

#include "platform/data/Dataset.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

QString NextTFSzam(QSqlDatabase db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT MAX(TarsasagiFormaID) FROM TarsasagiForma")))
        throw DatabaseError(db, q.lastError());
    // MAX over an empty table yields one NULL row, which reads as 0 and gives 1.
    qint64 next = q.next() ? q.value(0).toLongLong() + 1 : 1;
    // The numbers in use, trailing blanks aside (a padded "7 " is number 7 too).
    QSet<QString> used;
    if (!q.exec(QStringLiteral("SELECT TFSzam FROM TarsasagiForma WHERE TFSzam IS NOT NULL")))
        throw DatabaseError(db, q.lastError());
    while (q.next()) {
        QString szam = q.value(0).toString();
        while (szam.endsWith(QLatin1Char(' ')))
            szam.chop(1);
        used.insert(szam);
    }
    // With a highest key of 7 and "8" and "9 " in use, the result is "10".
    while (used.contains(QString::number(next)))
        ++next;
    return QString::number(next);
}
