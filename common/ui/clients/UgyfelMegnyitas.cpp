// The client window opened as a child of the main window and as a modal picker.

#include "common/ui/clients/Ugyfel.h"
#include "common/ui/lists/ListWindowSupport.h"

#include "platform/core/MessageBox.h"

namespace {

// The one picker kept between calls: CreateUgyfelDlg() makes it, the two-argument ShowUgyfelDlg()
// reuses it, and DestroyUgyfelDlg() releases it.
TfrmUgyfel *frmUgyfelDlg = nullptr;

} // namespace

TfrmUgyfel *CreateExUgyfel(QObject *pOwner, int nUser)
{
    return CreateForm<TfrmUgyfel>(pOwner, nUser, 0, FormStyleMDIChild);
}

TfrmUgyfel *CreateExUgyfel(QObject *pOwner, int nFormStyle, int nType, int nUser)
{
    return CreateForm<TfrmUgyfel>(pOwner, nUser, nType, nFormStyle);
}

TfrmUgyfel *CreateExKepviselo(QObject *pOwner, const QVariant &Value, const QString &szTableID, int nUser)
{
    // Built directly, since this window takes the additional constructor argument "K".
    // AfterConstruction() is therefore called by hand, after the key name is set and before the
    // starting value is selected.
    auto *form = new TfrmUgyfel(pOwner, nUser, 0, FormStyleModal, QStringLiteral("K"));
    form->SetTableIDName(szTableID);
    form->AfterConstruction();
    form->SetSelectedFieldValue(Value);
    return form;
}

TfrmUgyfel *ShowUgyfelFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmUgyfel>(pOwner, nUser, bOneFrm);
}

int ShowUgyfelDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value, bool &Changed, int PostazoID,
                  int HaztartasID, bool Kelladat)
{
    Q_UNUSED(PostazoID);
    FormPtr<TfrmUgyfel> form(CreateExModal<TfrmUgyfel>(pOwner, nUser, szTableID, Value));
    form->resize(form->minimumSize());
    form->SetKellOk(Kelladat);
    // Only a positive id narrows the list, and only if the list has the field: 12 filters
    // HaztartasID by "12", while 0 leaves the list unfiltered.
    if (HaztartasID > 0)
        if (Field *f = form->quMaster->findField(QStringLiteral("HaztartasID")))
            form->SetFilterFieldvalue(form->plMasterFilter, f, QString::number(HaztartasID));
    const int result = form->ShowModal();
    // Read while the form still exists; FormPtr releases it when the function returns. Changes are
    // reported even if the dialog was cancelled.
    Changed = form->MasterDataChanged();
    // Value is written only for an accepted dialog with Kelladat set; otherwise the caller's value
    // stays as it was.
    if (result == IDOK && Kelladat)
        Value = form->GetSelectedFieldValue();
    return result;
}

int ShowUgyfelDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value, int PostazoID, int HaztartasID,
                  bool Kelladat)
{
    bool changed = false;
    FormPtr<TfrmUgyfel> form(CreateExModal<TfrmUgyfel>(pOwner, nUser, szTableID, Value));
    Q_UNUSED(PostazoID);
    Q_UNUSED(changed);
    form->resize(form->minimumSize());
    if (HaztartasID > 0)
        if (Field *f = form->quMaster->findField(QStringLiteral("HaztartasID")))
            form->SetFilterFieldvalue(form->plMasterFilter, f, QString::number(HaztartasID));
    const int result = form->ShowModal();
    if (result == IDOK && Kelladat)
        Value = form->GetSelectedFieldValue();
    return result;
}

int ShowKepviseloDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value)
{
    FormPtr<TfrmUgyfel> form(CreateExKepviselo(pOwner, Value, szTableID, nUser));
    return form->PickModal(Value);
}

int ShowUgyfelDlgFelvetelID(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value,
                            const QVariant &NFelvetelID, const QVariant &NMegszunesDatuma)
{
    FormPtr<TfrmUgyfel> form(CreateExModal<TfrmUgyfel>(pOwner, nUser, szTableID, Value));
    form->resize(form->minimumSize());
    // Both values are set before the window is shown, so they are in place while the user chooses.
    form->SetFelvetelID(NFelvetelID);
    form->SetMegszunesDatuma(NMegszunesDatuma);
    return form->PickModal(Value);
}

// Works on a field instead of a value. The window starts from the field's current value, or from a
// null one if no field is given, and the choice is fetched through GetSelectedField() only after
// IDOK with Kelladat set.
int ShowUgyfelFieldDlg(QObject *pOwner, int nUser, const QString &szTableID, bool Kelladat, Field *Field)
{
    FormPtr<TfrmUgyfel> form(CreateExModal<TfrmUgyfel>(pOwner, nUser, szTableID, Field ? Field->value() : QVariant()));
    form->SetKellOk(Kelladat);
    form->SetSelectedField(Field);
    const int result = form->ShowModal();
    if (result == IDOK && Kelladat)
        form->GetSelectedField();
    return result;
}

int CreateUgyfelDlg(QObject *pOwner, int nUser)
{
    // Releases an earlier picker first, so the pointer never loses a window that is still open.
    DestroyUgyfelDlg();
    frmUgyfelDlg = CreateExModal<TfrmUgyfel>(pOwner, nUser, QStringLiteral("UgyfelID"), QVariant());
    return 1;
}

int ShowUgyfelDlg(const QString &szTableID, QVariant &Value)
{
    // Without a prior CreateUgyfelDlg() the call acts like a cancelled dialog and leaves Value
    // alone.
    if (!frmUgyfelDlg)
        return IDCANCEL;
    // The kept window still carries the settings of its last use, so the key name and the starting
    // value are set on every call.
    frmUgyfelDlg->SetTableIDName(szTableID);
    frmUgyfelDlg->SetSelectedFieldValue(Value);
    return frmUgyfelDlg->PickModal(Value);
}

int DestroyUgyfelDlg()
{
    if (frmUgyfelDlg) {
        // The local FormPtr takes over the window and releases it at the end of the block. The
        // global is cleared before that, so nothing can reach the window through it during its
        // destruction, and a second call finds null and does nothing.
        FormPtr<TfrmUgyfel> form(frmUgyfelDlg);
        frmUgyfelDlg = nullptr;
    }
    return 1;
}
