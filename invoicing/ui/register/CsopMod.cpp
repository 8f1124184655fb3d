/*
 * Lets the user enter the new remark and item name together with the patterns they replace.
 * ShowCsopModDlg fills the edits from the pairs, runs the dialog and collects the edits again
 * after OK.
 */
#include "invoicing/ui/register/CsopMod.h"

#include "invoicing/model/register/SzamlakMuveletek.h"
#include "ui_CsopMod.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmCsopMod::TfrmCsopMod(QObject *AOwner)
    : TfrmBase(AOwner, 0, FormStyleModal)
{
    Ui::TfrmCsopMod::setupUi(this);
    lbSzoveg->setText(QStringLiteral("Az táblázatban szereplő NYOMTATATLAN számlák alábbi adatait lehet egységesen "
                                     "módosítani.\r\nA szűrőfeltételbe a figyelendő értéket lehet megadni (% "
                                     "használható)."));
    SetBorderStyle(bsDialog);
    setWindowTitle(QStringLiteral("Számlák csoportos módosítása"));
    // The buttons set nothing but the result; the edits are read afterwards by ShowCsopModDlg.
    connect(btnOK, &QPushButton::clicked, this, [this] { SetModalResult(IDOK); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(IDCANCEL); });
}

void TfrmCsopMod::Betoltes(const QStringList &ertekek)
{
    const SzamlakMuveletek::CsoportosModositas m = SzamlakMuveletek::ParokbolModositas(ertekek);
    edMegjValue->setText(m.megjegyzes);
    edMegjLike->setText(m.megjegyzesSzuro);
    edTetelValue->setText(m.tetel);
    edTetelLike->setText(m.tetelSzuro);
}

void TfrmCsopMod::Kiiras(QStringList &ertekek) const
{
    // The braces fill the structure by position: remark, its pattern, item name, its pattern.
    ertekek = SzamlakMuveletek::Parok({edMegjValue->text(), edMegjLike->text(), edTetelValue->text(), edTetelLike->text()});
}

bool ShowCsopModDlg(QObject *owner, QStringList &ertekek)
{
    FormPtr<TfrmCsopMod> form(CreateForm<TfrmCsopMod>(owner));
    form->Betoltes(ertekek);
    // Cancelling returns before Kiiras, so the caller's list stays as it was.
    if (form->ShowModal() != IDOK)
        return false;
    form->Kiiras(ertekek);
    return true;
}
