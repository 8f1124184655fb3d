#include "welfare/ui/grants/TamFelvSz2.h"

#include "common/ui/lists/ListPane.h"
#include "welfare/model/grants/KepvTamService.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QTabWidget>

TfrmTamFelvSz2::TfrmTamFelvSz2(TFelvParams *pParams)
    : TfrmTamFelvSz(pParams ? pParams->Owner() : nullptr, pParams ? pParams->UserID() : 0,
                    pParams ? pParams->ParamType() : 0, pParams ? pParams->FormStyle() : FormStyleModal),
      m_params(pParams)
{
    setObjectName(QStringLiteral("frmTamFelvSz2"));
    setWindowTitle(QStringLiteral("Megállapítás módosítása"));
    setMinimumHeight(250);
    if (m_params) {
        m_mod = m_params->m_dsState == Modositas ? Modositas : Uj;
        m_kulcs = m_mod == Modositas ? m_params->m_vValue : QVariant(0);
        Ugyf_ID = m_params->UgyfelID;
    }
    quMaster->setSql(KepvTamService::EgyFelvetelSql(Dialect::of(TDataModule1::adbOmniraName)));
    SetTableIDName(QStringLiteral("FelvetelID"));

    aMent = ActionList1->addAction(QStringLiteral("aMent"), QStringLiteral("Ment"));
    addAction(aMent);
    connect(aMent, &QAction::triggered, this, [this] { Ment(); });
    ActionList1->setOnUpdate(aMent, [this](QAction *a) { a->setEnabled(quMaster->isEditing()); });
    btnMent = new ActionButton(plMasterBottom, aMent);
    btnMent->setObjectName(QStringLiteral("btnMent"));
    if (auto *sor = qobject_cast<QBoxLayout *>(plMasterBottom->layout()))
        sor->insertWidget(0, btnMent);
    // "Mégsem" gives nothing back, then drops the edit and closes.
    disconnect(actMegsem, &QAction::triggered, this, nullptr);
    connect(actMegsem, &QAction::triggered, this, [this] { Megsem(); });
    // The decision letter is printed from the calling window.
    ActionList1->setOnUpdate(aHatarozatNyomtatas, [](QAction *a) {
        a->setVisible(false);
        a->setEnabled(false);
    });
}

void TfrmTamFelvSz2::FormCreate(QObject *Sender)
{
    TfrmTamFelvSz::FormCreate(Sender);
    // The grant is put into insert or edit below; the list offers none of its own.
    SetCanInsert(false);
    SetCanModify(false);
    SetCanDelete(false);
    SetCanSelectTopN(false);
    // No keys of its own: Enter and Esc are the controls'.
    SetEscKeyToClose(false);
    SetEnterInsteadOfTab(false);
    plMasterTopGrid->setVisible(false);
    plMasterTop->setVisible(false);
    plMasterFilter->setVisible(false);
    plMasterGrid->setVisible(false);
    dbgMaster->setVisible(false);
    plMasterClient->setVisible(true);
    resize(width(), 320);
    alapAkciokRejtese();
    try {
        if (m_mod == Uj) {
            setWindowTitle(QStringLiteral("Új megállapítás rögzítése"));
            quMaster->insert();
            if (Ugyf_ID > 0)
                quMaster->fieldByName(QStringLiteral("UgyfelID"))->setValue(Ugyf_ID);
        } else {
            setWindowTitle(QStringLiteral("Megállapítás módosítása"));
            SetSelectedFieldValue(m_kulcs);
            if (quMaster->isActive() && !quMaster->isEmpty())
                quMaster->edit();
        }
    } catch (const EAbort &) {
        // A rule refused the edit and said why; the dialog shows the grant.
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    alapAkciokRejtese();
}

void TfrmTamFelvSz2::RefreshMaster()
{
    for (const auto &[nev, ertek] : KepvTamService::EgyFelvetelParameterek(m_kulcs))
        quMaster->setParam(nev, ertek);
    TfrmBaseZimra::RefreshMaster();
}

void TfrmTamFelvSz2::alapAkciokRejtese()
{
    for (QAction *a : {aPostDS, aCancelDS, actOK, aInsertDS, aEditDS, aDeleteDS, aHatarozatNyomtatas}) {
        a->setVisible(false);
        a->setEnabled(false);
    }
}

void TfrmTamFelvSz2::EditMode(bool bValue, DBGrid *grid, QWidget *FilterPanel, QWidget *ClientPanel)
{
    TfrmTamFelvSz::EditMode(bValue, grid, FilterPanel, ClientPanel);
    if (aPostDS)
        alapAkciokRejtese();
}

void TfrmTamFelvSz2::RefreshOkBtn()
{
    actOK->setVisible(false);
    actOK->setEnabled(false);
}

void TfrmTamFelvSz2::updateDataSetAction(QAction *action)
{
    TfrmTamFelvSz::updateDataSetAction(action);
    if (action == aPostDS || action == aCancelDS || action == aInsertDS || action == aEditDS || action == aDeleteDS) {
        action->setVisible(false);
        action->setEnabled(false);
    }
}

void TfrmTamFelvSz2::Ment()
{
    if (!quMaster->isActive() || !quMaster->isEditing())
        return;
    m_mentettUgyfel = QVariant();
    m_mentettFelvetel = QVariant();
    try {
        masterPane()->post.post(*this, *quMaster);
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
    } catch (const EAbort &) {
    }
}

void TfrmTamFelvSz2::MasterPostInTransaction()
{
    TfrmTamFelvSz::MasterPostInTransaction();
    // Inside the save's transaction: the client is marked as changed today.
    const QVariant ugyfel = quMaster->fieldByName(QStringLiteral("UgyfelID"))->value();
    const QVariant felvetel = quMaster->fieldByName(QStringLiteral("FelvetelID"))->value();
    KepvTamService::RogzitesDatuma(quMaster->database(), ugyfel, Ma ? Ma() : QDate::currentDate());
    m_mentettUgyfel = ugyfel;
    m_mentettFelvetel = felvetel;
}

void TfrmTamFelvSz2::ListSaved(ListPane &pane)
{
    const bool mentve = &pane == masterPane() && !m_mentettFelvetel.isNull();
    // The list is read again on the saved grant (a new one has its key only now).
    if (mentve)
        m_kulcs = m_mentettFelvetel;
    TfrmTamFelvSz::ListSaved(pane);
    if (!mentve)
        return;
    if (m_params) {
        m_params->UgyfelID = m_mentettUgyfel.toInt();
        m_params->PostFelvetelID = m_mentettFelvetel.toInt();
    }
    m_mentettUgyfel = QVariant();
    m_mentettFelvetel = QVariant();
    SetModalResult(IDOK);
}

void TfrmTamFelvSz2::ListAfterCancel(ListPane &pane)
{
    if (&pane == masterPane() && m_params) {
        m_params->UgyfelID = 0;
        m_params->PostFelvetelID = 0;
    }
    TfrmTamFelvSz::ListAfterCancel(pane);
}

void TfrmTamFelvSz2::Megsem()
{
    if (m_params) {
        m_params->UgyfelID = 0;
        m_params->PostFelvetelID = 0;
    }
    if (quMaster->isEditing())
        quMaster->cancel();
    SetModalResult(IDCANCEL);
}

int ShowTamFelv2Dlg(TFelvParams *pParams, QVariant &value)
{
    value = QVariant();
    FormPtr<TfrmTamFelvSz2> form(CreateForm<TfrmTamFelvSz2>(pParams));
    const int result = form->ShowModal();
    if (result == IDOK)
        value = form->GetSelectedFieldValue();
    return result;
}
