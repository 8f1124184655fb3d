/*
 * Asks for the date of a storno invoice and which dates it should carry. The last choice is read
 * from the program settings when the dialog is built and written back only after OK; on cancel the
 * caller's variables and the stored choice stay unchanged.
 */
#include "invoicing/ui/dialogs/StornoSzamla.h"

#include "ui_StornoSzamla.h"

#include "common/model/base/ProgramIdentity.h"

namespace {

const QString kSection = QStringLiteral("Settings");
const QString kDatumMode = QStringLiteral("StornoDatumMode");

} // namespace

TfrmStornoSzamla::TfrmStornoSzamla(QObject *AOwner, const QString &title, int szallitoID, const QDate &kelte)
    : TfrmBase(AOwner, 0, FormStyleModal)
{
    Q_UNUSED(szallitoID) // the caller's supplier; the dialog asks no more of it
    Ui::TfrmStornoSzamla::setupUi(this);
    SetBorderStyle(bsDialog);
    setWindowTitle(title);
    dtpKelte->setDate(kelte);
    // A missing setting reads as 0, and a value other than 1 also selects the original dates.
    const int mode = programSettings().readInteger(kSection, kDatumMode, 0);
    (mode == 1 ? rbKelte : rbEredeti)->setChecked(true);
    connect(btnOK, &QPushButton::clicked, this, [this] { SetModalResult(IDOK); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(IDCANCEL); });
}

void TfrmStornoSzamla::SaveDatumMode() const
{
    SettingsKey key = programSettings();
    key.writeInteger(kSection, kDatumMode, DatumMode());
}

bool ShowStornoSzamlaDlg(QObject *owner, const QString &title, int szallitoID, bool &eredetiDatumok, QDate &kelte)
{
    FormPtr<TfrmStornoSzamla> form(CreateForm<TfrmStornoSzamla>(owner, title, szallitoID, kelte));
    if (form->ShowModal() != IDOK)
        return false;
    // The form still exists after ShowModal returns, so its controls can be read here.
    form->SaveDatumMode();
    kelte = form->dtpKelte->date();
    eredetiDatumok = form->DatumMode() == 0;
    return true;
}
