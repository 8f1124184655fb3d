#pragma once
// TfrmSablonFoszam "Főszám Sablonok": the main-number templates (IktSablonFoszam) with the
// archive items of the window's year. A new template starts with the subject
// "<Ugyfel> <Ugyfelcim>" and active; "Makró mezők" in the subject's pop-up menu inserts a macro
// at the caret. Saving asks when the procedure kind contradicts the case type's, and takes the
// branch from the archive item. An item of another year shows as "kod|megnevezes". In an
// institutional registry "Előadó" reads "Dolgozó", the procedure kind is hidden and the
// office's own case-file locations are left out. As a picker (ShowSablonFoszamDlg) its OK
// needs an active template.

#include "registry/ui/lists/BaseZimraIkt.h"
#include "platform/ui/DesignerForm.h"
#include "ui_SablonFoszam.h"

class TfrmSablonFoszam : public TfrmBaseZimraIkt, public DesignerForm<Ui::TfrmSablonFoszam> {
    Q_OBJECT
public:
    TfrmSablonFoszam(QObject *AOwner, int nUser, int nType, int nFormStyle, int ev);

    int WindowEv() const { return m_ev; }

    // "Makró mezők": the chosen macro at the subject editor's caret.
    void ActmakrocomboExecute();
    // The macro inserted at the caret (the dialog's choice).
    void MakroBeszuras(const QString &makro);

    QAction *actEloado = nullptr, *actEljarastinditotta = nullptr, *actEljarasJellege = nullptr,
            *actIrattariJel = nullptr, *actUgytipus = nullptr;
    Dataset *quUgytipus = nullptr, *quIrattariJel = nullptr, *quSzervEgyseg = nullptr, *quUgyiratHelye = nullptr,
            *quEloado = nullptr, *quEljarastInditotta = nullptr, *quEljarasJellege = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void quMasterAfterScroll(Dataset &DataSet) override;

private:
    // The archive item of another year as "kod|megnevezes"; the lookup's hint its text.
    void irattariJelMutatas();

    int m_ev;
};

// Opens the window for the year as a child of the main window (the open one with bOneFrm).
TfrmSablonFoszam *ShowSablonFoszamFrm(QObject *pOwner, int nUser, int ev, bool bOneFrm);
// The window as a modal picker "Főszám sablon választása" standing on value; on OK value takes
// the chosen template's key. Returns the modal result.
int ShowSablonFoszamDlg(QObject *pOwner, int nUser, QVariant &value, int ev);
