#pragma once
// TfrmEllformaUserKapcs "Felhasználó / Támogatás": per visible user (master) the benefit kinds
// of the running program linked to the user (detail). Links are added one by one or all at
// once, and removed one by one or all at once; links to other programs' kinds stay. The SQL is
// EllformaUserKapcsService's. Right 1.

#include "common/ui/lists/BaseMasterDetailZimra.h"
#include "platform/ui/DesignerForm.h"
#include "ui_EllformaUserKapcs.h"

class TfrmEllformaUserKapcs : public TfrmBaseMasterDetailZimra, public DesignerForm<Ui::TfrmEllformaUserKapcs> {
    Q_OBJECT
public:
    TfrmEllformaUserKapcs(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // "Mindet hozzá rendel" and "Mindent töröl" (after their question).
    void MindetHozzarendelExecute();
    void MindentTorolExecute();

    int Modul = 0;

    // --- design ---
    Dataset *qEllforma = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void ListNewRecord(ListPane &pane) override;
    void ListBeforePost(ListPane &pane) override;
    void ListAfterScroll(ListPane &pane) override;
    void ListDataChange(ListPane &pane, Field *field) override;

private:
    void createDesign();
    int currentUser() const;
    void showFizetes();
};

// Opens the window as a child of the main window (the open one with bOneFrm).
TfrmEllformaUserKapcs *ShowEllformaUserKapcsFrm(QObject *pOwner, int nUser, bool bOneFrm);
