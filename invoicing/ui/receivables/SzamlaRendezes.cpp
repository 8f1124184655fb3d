/*
 * Asks for the day an invoice was settled, confirms a day that lies before the invoice date, and
 * writes the settlement.
 */
#include "invoicing/ui/receivables/SzamlaRendezes.h"

#include "common/ui/controls/InputDatum.h"
#include "invoicing/model/receivables/KintlevosegService.h"
#include "invoicing/model/settings/SzlaContext.h"
#include "platform/core/MessageBox.h"

#include <QDateTime>

bool SzamlaRendezese(QObject *owner, int userID, const QSqlDatabase &db, const QVariant &szamlaID, const QDate &kelte)
{
    SzlaContext &ctx = SzlaContext::instance();
    QDateTime datum(ctx.RendezesDatuma.isValid() ? ctx.RendezesDatuma : SzlaContext::Today(), QTime());
    if (InputDatumF(owner, userID, QStringLiteral("Számla rendezése"), QStringLiteral("Rendezés dátuma:"), datum) != 1)
        return false;
    const QDate nap = datum.date();
    // An invalid kelte skips the question. With an invoice dated 10 March, 9 March asks and 10
    // March does not.
    if (kelte.isValid() && kelte > nap
        && ShowMessageBox(QStringLiteral("A fizetés dátuma nem lehet korábbi, mint a számla kelte!\r"
                                         "Mégis ezzel a dátummal szeretné kifizetteté tenni?"),
                          QStringLiteral("Figyelmeztetés!"), MB_ICONQUESTION, MB_YESNO)
            != IDYES)
        return false;
    // Stored before the write, so the day is offered again even when Rendezes throws.
    ctx.RendezesDatuma = nap;
    KintlevosegService::Rendezes(db, szamlaID, nap);
    return true;
}
