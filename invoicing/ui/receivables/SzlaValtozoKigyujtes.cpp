/*
 * Runs the gathering of an invoice's letter variables behind a progress window and turns both
 * kinds of failure into a message and a false result.
 */
#include "invoicing/ui/receivables/SzlaValtozoKigyujtes.h"

#include "common/model/base/DataModule.h"
#include "common/ui/base/Progress.h"
#include "invoicing/model/receivables/SzlaValtozok.h"
#include "invoicing/model/settings/SzlaContext.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"

#include <memory>

bool WriteSzlaValtozok(QObject *AOwner, const QVariant &szamlaID, const QDate &hatarido)
{
    // The unique_ptr frees the window on each way out; the 6 is the number of steps it expects.
    std::unique_ptr<TfrmProgress> progress(ShowProgressFrm(AOwner, QStringLiteral("Adatok kigyűjtése..."), 6));
    int lepes = 0;
    try {
        // A false result means the file could not be written, while database trouble arrives as
        // DatasetError.
        if (SzlaValtozok::WriteSzlaValtozok(DataModule1->adbOmnira(), szamlaID, hatarido, SzlaContext::Today(),
                                            [&] { progress->SetPosition(++lepes); }))
            return true;
        ShowErrorMessage(QStringLiteral("A változók fájlja nem írható."));
    } catch (const DatasetError &e) {
        ShowErrorMessage(QStringLiteral("Hiba történt az adatbázis kezelésben!\r Hibakód : %1\r%2")
                             .arg(e.code())
                             .arg(e.message()));
    }
    return false;
}
