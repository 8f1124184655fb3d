/*
 * Takes one Konverzio through its stages in a fixed order and returns false at the first that is
 * refused or fails. The work itself starts only in RunKonverzioTransaction, so the earlier exits
 * have nothing to undo.
 */
#include "common/ui/base/Konverzio.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/Wait.h"
#include "platform/data/Dataset.h"
#include "common/ui/base/IgenKerdes.h"

bool RunKonverzio(QObject *pOwner, int nUser, const Konverzio &k)
{
    if (!k.Kerdes.isEmpty() && SoundMessageDlg2(k.Kerdes, mkInformation, MB_YESNO) != IDYES)
        return false;
    if (ShowIgenKerdesDlg(pOwner, k.Megnevezes) != IDOK)
        return false;
    if (!DataModule1 || !DataModule1->Connected()) {
        ShowErrorMessage(QStringLiteral("Nincs érvényes adatbázis kapcsolat!"));
        return false;
    }
    ShowWaitFrm(pOwner, k.VarakozoSzoveg, QStringLiteral("MS Sans Serif"));
    try {
        RunKonverzioTransaction(DataModule1->adbOmnira(), programIdentity().ProgramType, nUser, k.Megnevezes, k.Munka);
    } catch (const DatasetError &e) {
        // The wait window is closed before the error is shown, here and in the next handler, so it
        // does not stay up behind the message.
        StopWaiting();
        TDataModule1::ErrorSaveLog(e.message());
        ShowErrorMessage(e.message());
        return false;
    } catch (const std::exception &e) {
        StopWaiting();
        TDataModule1::ErrorSaveLog(QString::fromUtf8(e.what()));
        ShowErrorMessage(QString::fromUtf8(e.what()));
        return false;
    }
    StopWaiting();
    // A text with a caption gets a box with that caption, a text alone gets a box of type
    // KeszTipus, and without a text the tool ends silently even if a caption is set.
    if (!k.KeszSzoveg.isEmpty() && !k.KeszCim.isEmpty())
        ShowMessageBox(k.KeszSzoveg, k.KeszCim, MB_ICONASTERISK, MB_OK);
    else if (!k.KeszSzoveg.isEmpty())
        SoundMessageDlg2(k.KeszSzoveg, k.KeszTipus, MB_OK);
    return true;
}
