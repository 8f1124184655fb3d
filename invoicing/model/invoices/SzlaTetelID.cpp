/*
 * Draws the next item id from SzlaTetelSeq through the connection's dialect, or logs the failure
 * and throws.
 */
#include "invoicing/model/invoices/SzlaTetelID.h"

#include "common/model/base/ErrorLog.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

namespace SzlaTetelID {

qint64 next(QSqlDatabase &db)
{
    qint64 value = 0;
    QString error;
    if (!Dialect::of(db).nextSequenceValue(db, QStringLiteral("SzlaTetelSeq"), &value, &error)) {
        // The database's own error text goes to the log; the exception carries only a general
        // message.
        AppendErrorLog(
            QStringLiteral("Dátum: %1, Hiba: SzlaTetelSeq: %2").arg(ErrorLogDateTime(), ErrorLogQuoted(error)));
        throw DatasetError(QStringLiteral("A számlatétel azonosítóját nem sikerült előállítani."));
    }
    return value;
}

} // namespace SzlaTetelID
