/*
 * Runs the filter window for environment checks. The radio buttons and date ranges give a mode and
 * a period, Lekerdezes turns them into a query on quLista, and both printing and exporting start
 * by running that query afresh. The report and the saved data therefore follow the controls as
 * they stand at the click. Mod translates the radio buttons into the service's modes, while
 * enableControls disables the inputs that don't apply to the choice.
 */
#include "welfare/ui/lists/KornyezetLista.h"
#include "common/ui/lists/ListWindowSupport.h"

#include "common/model/base/DataModule.h"
#include "common/ui/controls/DateFromTo.h"
#include "common/ui/output/SaveDataset.h"
#include "welfare/model/lists/KornyezetListaService.h"
#include "welfare/ui/lists/KornyezetRpt.h"
#include "platform/core/MessageBox.h"
#include "ui_KornyezetLista.h"
#include "common/model/base/NamedDataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>

Tfrm_KornyezetLista::Tfrm_KornyezetLista(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmDBBase(AOwner, nUser, nType, nFormStyle)
{
    Ui::Tfrm_KornyezetLista::setupUi(this);

    quLista = NewNamedDataset(this, TDataModule1::adbOmniraName, "quLista");

    // Switching between these two buttons fires both handlers; enableControls works out each state
    // afresh from the controls, so a second run changes nothing.
    connect(rbTervezett, &QRadioButton::toggled, this, [this] { enableControls(); });
    connect(rbVizsgalat, &QRadioButton::toggled, this, [this] { enableControls(); });
    connect(cbEredmeny, &QCheckBox::toggled, this, [this] { enableControls(); });
    connect(btnNyomtatas, &QPushButton::clicked, this, [this] { Nyomtatas(); });
    connect(btnExport, &QPushButton::clicked, this, [this] { Export(); });
    connect(btnBezaras, &QPushButton::clicked, this, [this] { Close(); });
}

void Tfrm_KornyezetLista::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    // A failed read of the results is reported and leaves the box unfilled; the month defaults and
    // enableControls below still run.
    TryShowingError([&] { cbxEredmeny->addItems(KornyezetLista::eredmenyek(TDataModule1::programConnection())); });
    const int month = QDate::currentDate().month();
    dftTervezett->SetMonth(month);
    dftVizsgalat->SetMonth(month);
    // toggled fires on a change only, so the starting state needs this call.
    enableControls();
}

void Tfrm_KornyezetLista::enableControls()
{
    const bool tervezett = rbTervezett->isChecked();
    dftTervezett->setEnabled(tervezett);
    dftVizsgalat->setEnabled(!tervezett);
    gbVizsgalat->setEnabled(!tervezett);
    cbEredmeny->setEnabled(!tervezett);
    cbxEredmeny->setEnabled(!tervezett && cbEredmeny->isChecked());
}

int Tfrm_KornyezetLista::Mod() const
{
    if (rbTervezett->isChecked())
        return KornyezetLista::Tervezett;
    if (rbElso->isChecked())
        return KornyezetLista::Elso;
    if (rbPot->isChecked())
        return KornyezetLista::Pot;
    // Reached when none of the three buttons tested above is checked.
    return KornyezetLista::Utolso;
}

bool Tfrm_KornyezetLista::Lekerdezes()
{
    const int mod = Mod();
    const TDateFromTo *range = mod == KornyezetLista::Tervezett ? dftTervezett : dftVizsgalat;
    // The tick in cbEredmeny survives a switch to the planned mode, where the box is merely
    // disabled, so the mode has to be tested too.
    const bool kell = mod != KornyezetLista::Tervezett && cbEredmeny->isChecked();
    // Building and opening share one guard: an error in either returns false before isEmpty is
    // asked.
    if (!TryShowingError([&] {
            KornyezetLista::lekerdezes(*quLista, mod, range->GetStartDate(), range->GetEndDate(), kell,
                                       cbxEredmeny->currentText());
            quLista->open();
        }))
        return false;
    if (quLista->isEmpty()) {
        ShowMessageBox(QStringLiteral("Nincsennek a feltételnek eleget tevő tételek!"), QStringLiteral("Eredmény"),
                       MB_ICONASTERISK, MB_OK);
        return false;
    }
    return true;
}

void Tfrm_KornyezetLista::Nyomtatas()
{
    if (!Lekerdezes())
        return;
    const int mod = Mod();
    const QString eredmeny = mod != KornyezetLista::Tervezett && cbEredmeny->isChecked() ? cbxEredmeny->currentText()
                                                                                         : QString();
    PrintKornyezetListaReport(this, UserID(), quLista, false, eredmeny, mod);
}

void Tfrm_KornyezetLista::Export()
{
    if (!Lekerdezes())
        return;
    SaveDataset(this, UserID(), quLista, QString());
}

Tfrm_KornyezetLista *ShowKornyezetListaFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<Tfrm_KornyezetLista>(pOwner, nUser, bOneFrm);
}
