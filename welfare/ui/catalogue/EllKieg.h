#pragma once
// TfrmEllKieg "Kiegészítő adatok hozzárendelése támogatásokhoz": per active benefit kind of the
// program (master, read only) the add-on kinds assigned to it (detail). The kind of an assignment
// can be chosen only on rows added here (Deleted); a kind is assigned once per benefit kind.
// Deleting an assignment removes every grant's value of it, after a warning. Right 13003.

#include "common/ui/lists/BaseMasterDetailZimra.h"
#include "platform/ui/DesignerForm.h"
#include "ui_EllKieg.h"

class TfrmEllKieg : public TfrmBaseMasterDetailZimra, public DesignerForm<Ui::TfrmEllKieg> {
    Q_OBJECT
public:
    TfrmEllKieg(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // --- design ---
    Dataset *qAddTorzs = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void ListNewRecord(ListPane &pane) override;
    void ListBeforePost(ListPane &pane) override;
    void ListBeforeDelete(ListPane &pane) override;
    void ListAfterScroll(ListPane &pane) override;
    void ListStateChange(ListPane &pane) override;

private:
    void valasztoEngedelyezes();
    int ellForma() const;
};

// A child of the main window (the open one with bOneFrm).
TfrmEllKieg *ShowEllKiegFrm(QObject *pOwner, int nUser, bool bOneFrm = true);
