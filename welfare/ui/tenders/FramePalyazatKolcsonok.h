#pragma once
// TFramePalyazatKolcsonok: the loans taken or needed for a housing grant application
// (EllPalyazatKolcsonok), kept in memory on the grid detail frame and written with the
// application.

#include "common/ui/lists/GridDataBase.h"
#include "welfare/model/tenders/PalyazatService.h"
#include "platform/ui/DesignerForm.h"
#include "ui_FramePalyazatKolcsonok.h"

class TFramePalyazatKolcsonok : public TFrameGridDataBase, public DesignerForm<Ui::TFramePalyazatKolcsonok> {
    Q_OBJECT
public:
    explicit TFramePalyazatKolcsonok(QWidget *parent = nullptr);

    // Loads the loan kinds and prepares the base on EllPalyazatKolcsonok with the application's
    // dataset.
    void Init(QObject *AOwner, int User, Dataset *ADSMaster);
    // The rows in memory, as the application's save writes them.
    QList<PalyazatService::KolcsonSor> Sorok() const;
    // "..." of the kind.
    void FajtaExecute();

    // --- design ---
    Dataset *qFajta = nullptr;

private:
    void declareFields();
};
