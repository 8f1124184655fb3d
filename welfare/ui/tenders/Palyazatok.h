#pragma once
// TFrmPalyazatok "Pályázatok": the housing grant applications (the first 100 whose applicant has
// a permanent address), accepted ones in navy, rejected ones in red, those in progress in green.
// "Új" and "Módosít" open TFRMPalyazatAdatok. The window holds the call's settings for the
// editors it opens and writes the changed ones when it closes (only with its modify right); as a
// picker OK is enabled only on an accepted application.

#include "common/ui/lists/BaseZimra.h"
#include "welfare/model/tenders/PalyazatService.h"

#include <QColor>
#include "platform/ui/DesignerForm.h"
#include "ui_Palyazatok.h"

class TFrmPalyazatok : public TfrmBaseZimra, public DesignerForm<Ui::TFrmPalyazatok> {
    Q_OBJECT
public:
    TFrmPalyazatok(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // The editor of the current application (method 2) or a new one (3); whether it saved.
    bool PalyazatSzerkeszt(int method);
    // The text colour of a judgement's rows.
    static QColor SorSzin(const QString &elbiralas);

    void RefreshMaster() override;
    void RefreshOkBtn() override;

    // The call's settings: as loaded and as the editors left them.
    PalyazatService::Beallitasok BetoltottBeallitasok, Beallitasok;
    Currency NyugdijMinimum;
    // Whether an editor saved an application.
    bool PalyazatValtozott = false;
    // Lists the editors share: clients with a permanent address, settlements, streets, comfort
    // levels, rejection reasons, judgements.
    Dataset *qUgyfel = nullptr, *qTelepules = nullptr, *qUtca = nullptr, *qKomfort = nullptr, *qElutOka = nullptr,
            *qElbiralas = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void executeDataSetAction(QAction *action) override;
};

// Brings the open window to the front, or opens it as a child of the main window.
TFrmPalyazatok *ShowPalyazatokFrm(QObject *pOwner, int nUser);
// The picker on the application ID; on OK ID, UgyfelID and EgyFoJov take the chosen row's values
// and Changed tells whether applications were saved. Returns the modal result.
int ShowPalyazatokDlg(QObject *pOwner, int nUser, QVariant &ID, QVariant &UgyfelID, Currency &EgyFoJov, bool &Changed);
