#pragma once
// TfrmCsopMod "Számlák csoportos módosítása": the new remark and item name of the listed unprinted
// invoices, each with the value it replaces (a LIKE pattern, "%" allowed). The four values come
// and go as the name=value pairs MEGJ_VALUE, MEGJ_LIKE, TETEL_VALUE and TETEL_LIKE.

#include "common/ui/base/BaseForm.h"

#include <QStringList>
#include "platform/ui/DesignerForm.h"
#include "ui_CsopMod.h"

class TfrmCsopMod : public TfrmBase, public DesignerForm<Ui::TfrmCsopMod> {
    Q_OBJECT
public:
    explicit TfrmCsopMod(QObject *AOwner);

    // The four edits filled from the pairs; the pairs written back from them.
    void Betoltes(const QStringList &ertekek);
    void Kiiras(QStringList &ertekek) const;
};

// Shows the dialog modally; OK writes the edits back into ertekek and returns true.
bool ShowCsopModDlg(QObject *owner, QStringList &ertekek);
