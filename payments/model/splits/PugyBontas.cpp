#include "payments/model/splits/PugyBontas.h"

#include "platform/data/SqlRun.h"

namespace PugyBontas {

// Both engines keep each rule as a view whose insert runs it.
void PugyBontasKeszit(const QSqlDatabase &db, qint64 pugyID)
{
    runStatement(db, QStringLiteral("INSERT INTO PugyBontasKeszit (PugyID) VALUES (?)"), {pugyID});
}

void PugyAllapotFrissit(const QSqlDatabase &db, qint64 pugyID)
{
    runStatement(db, QStringLiteral("INSERT INTO PugyAllapotFrissit (PugyID) VALUES (?)"), {pugyID});
}

} // namespace PugyBontas
