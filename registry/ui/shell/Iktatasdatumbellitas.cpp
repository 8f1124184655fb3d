/*
 * Asks for a processing date or a year in one small modal dialog with four uses. The constructor
 * fills the lists, shows the controls of the chosen use and connects them; refreshOk then keeps OK
 * in step with what is picked, and actOkExecute takes over the values and closes with IDOK. The
 * open functions read the result from the form after ShowModal and change the caller's variable
 * only on IDOK. The three year choices share evDlg, which differs only in the list it reads.
 */
#include "registry/ui/shell/Iktatasdatumbellitas.h"

#include "common/model/base/DataModule.h"
#include "common/ui/controls/DatePickers.h"
#include "registry/model/shell/IktatasdatumaService.h"
#include "ui_Iktatasdatumbellitas.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

TfrmIktatasdatuma::TfrmIktatasdatuma(QObject *AOwner, const QDate &datum, int ev, int nUser, Hasznalat hasznalat)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleModal),
      m_hasznalat(hasznalat),
      m_datum(datum),
      m_ev(ev),
      m_irattariJelEv(ev)
{
    Ui::TfrmIktatasdatuma::setupUi(this);
    addAction(actOk);
    addAction(actMegse);
    SetBorderStyle(bsDialog);
    setFixedSize(243, 138);

    // The lists, whichever use the dialog serves.
    if (DataModule1 && DataModule1->Connected()) {
        // Without a connection the boxes stay empty, but the dialog still opens.
        const QSqlDatabase db = DataModule1->adbOmnira();
        fill(cbEv, IktatasdatumaService::IktatasEvek(db));
        fill(CBiratarijelev, IktatasdatumaService::IrattariJelEvek(db));
        if (hasznalat == SelejtezendoHasznalat)
            fill(Cbiktatasev, IktatasdatumaService::SelejtezendoEvek(db));
        else if (hasznalat == LeveltarozandoHasznalat)
            fill(Cbiktatasev, IktatasdatumaService::LeveltarozandoEvek(db));
    }
    cbEv->setCurrentIndex(cbEv->findData(ev));
    // findData gives -1 for a year not in the list, which leaves the box blank. With ev 2019 and a
    // list of 2021 to 2024, OK still returns 2019, because m_irattariJelEv was initialised from
    // ev.
    CBiratarijelev->setCurrentIndex(CBiratarijelev->findData(ev));
    // A combo box selects its first item when it is filled, so the selection is removed to make
    // the user choose.
    Cbiktatasev->setCurrentIndex(-1);
    NDTPiktatasdatuma->SetValue(datum);

    const bool datumos = hasznalat == DatumHasznalat;
    const bool valasztos = hasznalat == SelejtezendoHasznalat || hasznalat == LeveltarozandoHasznalat;
    lbiktatasdatuma->setVisible(datumos);
    NDTPiktatasdatuma->setVisible(datumos);
    LBev->setVisible(false);
    cbEv->setVisible(false);
    // One label serves the three year choices; the switch below gives it the matching text.
    lbiratarijelev->setVisible(!datumos);
    CBiratarijelev->setVisible(hasznalat == EvHasznalat);
    Cbiktatasev->setVisible(valasztos);
    switch (hasznalat) {
    case DatumHasznalat: setWindowTitle(QStringLiteral("Iktatás dátuma")); break;
    case EvHasznalat:
        setWindowTitle(QStringLiteral("Iktatás éve"));
        lbiratarijelev->setText(QStringLiteral("Iktatás éve:"));
        break;
    case SelejtezendoHasznalat:
        setWindowTitle(QStringLiteral("Selejtezendő évek"));
        lbiratarijelev->setText(QStringLiteral("Selejtezendő évek"));
        break;
    case LeveltarozandoHasznalat:
        setWindowTitle(QStringLiteral("Levéltározandó évek"));
        lbiratarijelev->setText(QStringLiteral("Levéltárazondó évek"));
        break;
    }

    // Index -1 carries no year and would turn the member into 0, hence the check.
    connect(CBiratarijelev, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_irattariJelEv = CBiratarijelev->itemData(index).toInt();
    });
    connect(Cbiktatasev, &QComboBox::currentIndexChanged, this, [this] { refreshOk(); });
    connect(NDTPiktatasdatuma, &TNullableDateTimePicker::changed, this, [this] { refreshOk(); });
    connect(actOk, &QAction::triggered, this, [this] { actOkExecute(); });
    connect(actMegse, &QAction::triggered, this, [this] { SetModalResult(IDCANCEL); });
    // Buttons only trigger the actions, so the button and the pop-up menu take the same path.
    connect(btnOk, &QPushButton::clicked, actOk, &QAction::trigger);
    connect(btnMegse, &QPushButton::clicked, actMegse, &QAction::trigger);
    // The initial values were set before the signals were connected, so the first state of OK must
    // be worked out here.
    refreshOk();
}

// Stores the year as text and as item data; findData and currentData rely on the latter.
void TfrmIktatasdatuma::fill(QComboBox *box, const QList<int> &evek)
{
    box->clear();
    for (int ev : evek)
        box->addItem(QString::number(ev), ev);
}

int TfrmIktatasdatuma::ValasztottEv() const
{
    return Cbiktatasev->currentIndex() < 0 ? 0 : Cbiktatasev->currentData().toInt();
}

void TfrmIktatasdatuma::refreshOk()
{
    bool ok = true;
    if (m_hasznalat == DatumHasznalat)
        ok = !NDTPiktatasdatuma->IsNull();
    else if (m_hasznalat == SelejtezendoHasznalat || m_hasznalat == LeveltarozandoHasznalat)
        ok = Cbiktatasev->currentIndex() >= 0;
    // The button is linked to the action only by its click, so both need enabling.
    actOk->setEnabled(ok);
    btnOk->setEnabled(ok);
}

void TfrmIktatasdatuma::actOkExecute()
{
    refreshOk();
    if (!actOk->isEnabled())
        return;
    // A blank box or an empty picker leaves the starting value in place.
    if (cbEv->currentIndex() >= 0)
        m_ev = cbEv->currentData().toInt();
    if (!NDTPiktatasdatuma->IsNull())
        m_datum = NDTPiktatasdatuma->Value().toDate();
    SetModalResult(IDOK);
}

namespace {

// The form must outlive ShowModal, since the chosen year is read from it afterwards.
int evDlg(QObject *pOwner, int nUser, int &Ev, const QString &szPrompt, TfrmIktatasdatuma::Hasznalat hasznalat)
{
    FormPtr<TfrmIktatasdatuma> form(CreateForm<TfrmIktatasdatuma>(pOwner, QDate::currentDate(), Ev, nUser, hasznalat));
    form->lbTop->setText(szPrompt);
    const int result = form->ShowModal();
    if (result == IDOK)
        Ev = hasznalat == TfrmIktatasdatuma::EvHasznalat ? form->IrattariJelEv() : form->ValasztottEv();
    return result;
}

} // namespace

int ShowIktatasDatumaDlg(QObject *pOwner, int nUser, QDate &Datum)
{
    FormPtr<TfrmIktatasdatuma> form(
        CreateForm<TfrmIktatasdatuma>(pOwner, Datum, Datum.year(), nUser, TfrmIktatasdatuma::DatumHasznalat));
    const int result = form->ShowModal();
    if (result == IDOK)
        Datum = form->Datum();
    return result;
}

int ShowIktatasEveDlg(QObject *pOwner, int nUser, int &Ev, const QString &szPrompt)
{
    return evDlg(pOwner, nUser, Ev, szPrompt, TfrmIktatasdatuma::EvHasznalat);
}

// OK stays disabled until a year is picked, so the 0 of ValasztottEv is not handed to the caller.
int ShowSelejtezendoEvDlg(QObject *pOwner, int nUser, int &Ev, const QString &szPrompt)
{
    return evDlg(pOwner, nUser, Ev, szPrompt, TfrmIktatasdatuma::SelejtezendoHasznalat);
}

int ShowLeveltarozandoEvDlg(QObject *pOwner, int nUser, int &Ev, const QString &szPrompt)
{
    return evDlg(pOwner, nUser, Ev, szPrompt, TfrmIktatasdatuma::LeveltarozandoHasznalat);
}
