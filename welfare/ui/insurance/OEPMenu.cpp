/*
 * Menu handlers that open the authority report dialogs; the first one may put the merge dialog
 * before the report.
 */
#include "welfare/ui/insurance/OEPMenu.h"

#include "common/model/base/DataModule.h"
#include "welfare/ui/insurance/APEHExport.h"
#include "welfare/model/insurance/DataModuleDLL.h"
#include "welfare/ui/insurance/MnypEgyesites.h"
#include "welfare/model/insurance/MnypEgyesitesService.h"
#include "welfare/ui/insurance/OEPJelentes.h"
#include "platform/core/MessageBox.h"

void aOEPExecute(QObject *pOwner, int nUser)
{
    int besorolatlan = 0;
    try {
        besorolatlan = MnypEgyesitesService(DataModule1->adbOmnira()).Besorolatlan();
    } catch (const DatasetError &) {
        // Zero skips the merge dialog, so a database error in the count does not block the report.
        besorolatlan = 0;
    }
    if (besorolatlan >= 1 && ShowMnypEgyesitesDlg(pOwner, nUser) != IDOK)
        return;
    // Lives on the stack, so it outlasts the dialog call that uses its address.
    TDataModule2 dm(TDataModule1::adbOmniraName);
    ShowOEPJelentesDlg(pOwner, nUser, &dm);
}

void aAPEH07T1010Execute(QObject *pOwner, int nUser)
{
    ShowAPEHExportDlg(pOwner, nUser);
}
