#pragma once
// TfrmLevonas "Levonások": the grants of the payments program (master, read only, coloured by
// their payment state) and the deductions of the chosen grant (detail): title, amount or
// percentage, months, transfer type and the target the deducted part is paid on to. A
// deduction's checks run before its save; the save writes the row, and the database rebuilds
// the split rows of the grant's unpaid items, in one transaction. The rules and SQL are
// LevonasService's. Right 14001.

#include "common/ui/lists/BaseMasterDetailZimra.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Levonas.h"

class TfrmLevonas : public TfrmBaseMasterDetailZimra, public DesignerForm<Ui::TfrmLevonas> {
    Q_OBJECT
public:
    TfrmLevonas(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // The "..." buttons: the title picker, the transfer-type picker, the legal-person and the
    // client pickers of the target.
    void LevonasJogcimExecute();
    void UtalasTipusExecute();
    void CelJogiSzemelyExecute();
    void CelUgyfelExecute();

    // --- design: the deduction ---
    // Lists: every deduction title, legal persons and active clients with their payout address,
    // active transfer types.
    Dataset *qBontasJogcime = nullptr, *qJogiSzemely = nullptr, *qUgyfel = nullptr, *qUtalasTipus = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void executeDataSetAction(QAction *action) override;
    void ListAfterOpen(ListPane &pane) override;
    void ListAfterScroll(ListPane &pane) override;
    void ListNewRecord(ListPane &pane) override;
    void ListBeforePost(ListPane &pane) override;
    void ListAfterPost(ListPane &pane) override;
    void ListStateChange(ListPane &pane) override;
    void ListDataChange(ListPane &pane, Field *field) override;

private:
    Field *mezo(const char *name) const;
    // The checks of a deduction before its save, in order; false after the first failing one
    // showed its message.
    bool levonasEllenorzes();
    // The amount and the percentage close each other by what their controls hold.
    void mertekValtozas();
    // The target rules after a change of the legal person, of the client, and after a scroll.
    void jogiSzemelyValtozas();
    void ugyfelValtozas();
    void celokKiirasa();
    void jogcimValasztas();
    void openList(Dataset *list);
    QString cimOf(Dataset *list, const char *key, const QVariant &id) const;

    bool m_checked = false;
    bool m_kitolt = false;
};

// The window as a child of the main window; with bOneFrm an open one comes to the front.
TfrmLevonas *ShowLevonasFrm(QObject *pOwner, int nUser, bool bOneFrm);
