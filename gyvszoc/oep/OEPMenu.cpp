/*
 * Menu entry points that open the report dialogs; the first puts a merge dialog before the report
 * while unclassified items remain, and leaves unless it is confirmed.
 */
#include "gyvszoc/oep/OEPMenu.h"

#include "common/base/DataModule.h"
#include "gyvszoc/oep/APEHExport.h"
#include "gyvszoc/oep/DataModuleDLL.h"
#include "gyvszoc/oep/MnypEgyesites.h"
#include "gyvszoc/oep/MnypEgyesitesService.h"
#include "gyvszoc/oep/OEPJelentes.h"
#include "platform/core/MessageBox.h"

void aOEPExecute(QObject *pOwner, int nUser)
{
    int besorolatlan = 0;
    try {
        besorolatlan = MnypEgyesitesService(DataModule1->adbOmnira()).Besorolatlan();
    } catch (const DatasetError &) {
        // A failed count is treated as zero, so the report still opens.
        besorolatlan = 0;
    }
    if (besorolatlan >= 1 && ShowMnypEgyesitesDlg(pOwner, nUser) != IDOK)
        return;
    TDataModule2 dm;
    ShowOEPJelentesDlg(pOwner, nUser, &dm);
}

void aAPEH07T1010Execute(QObject *pOwner, int nUser)
{
    ShowAPEHExportDlg(pOwner, nUser);
}
