#include "childprotection/ui/representatives/TamFelv2.h"

#include "common/model/base/DataModule.h"
#include "common/ui/lists/ListPane.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dialect.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBGrid.h"
#include "welfare/model/grants/KepvTamService.h"
#include "welfare/model/grants/TamFelvGyvService.h"
#include "welfare/model/grants/TamFelvTorles.h"

#include <QAction>
#include <QBoxLayout>
#include <QTabWidget>

namespace {

QVariant egesz(const QVariant &v)
{
    return v.isNull() ? QVariant() : QVariant(v.toInt());
}

} // namespace

TfrmTamFelv2::TfrmTamFelv2(TFelvParams *pParams)
    : TfrmTamFelv(pParams ? pParams->Owner() : nullptr, pParams ? pParams->UserID() : 0,
                  pParams ? pParams->ParamType() : 0, pParams ? pParams->FormStyle() : FormStyleModal),
      m_params(pParams)
{
    setObjectName(QStringLiteral("frmTamFelv2"));
    setWindowTitle(QStringLiteral("Megállapítás módosítása"));
    setMinimumHeight(250);
    if (m_params) {
        m_mod = m_params->m_dsState == Modositas ? Modositas : Uj;
        m_kulcs = m_mod == Modositas ? m_params->m_vValue : QVariant(0);
        m_gyermek = m_params->UgyfelID;
    }
    // One grant, whatever the list's filters.
    quMaster->setSql(TamFelvGyvService::ListSql(Dialect::of(TDataModule1::adbOmniraName))
                     + QStringLiteral(" AND F.FelvetelID = :FELVETELID\n"));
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
}

void TfrmTamFelv2::FormCreate(QObject *Sender)
{
    TfrmTamFelv::FormCreate(Sender);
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
    if (auto *oszlop = plMasterClient->parentWidget() ? plMasterClient->parentWidget()->layout() : nullptr)
        oszlop->setAlignment(plMasterClient, Qt::AlignTop);
    resize(width(), 330);
    alapAkciokRejtese();
    try {
        if (m_mod == Uj) {
            setWindowTitle(QStringLiteral("Új megállapítás rögzítése"));
            quMaster->insert();
            if (m_gyermek > 0)
                quMaster->fieldByName(QStringLiteral("UgyfelID"))->setValue(m_gyermek);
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

void TfrmTamFelv2::RefreshMaster()
{
    TamFelvGyvService::ListaSzurok mind;
    mind.folyositas = TamFelvGyvService::ListaSzurok::Mind;
    mind.aktivEllatasok = false;
    const QDate nap = Ma ? Ma() : QDate::currentDate();
    for (const auto &[nev, ertek] : TamFelvGyvService::ListaParameterek(quMaster->dialect(), mind, nap))
        quMaster->setParam(nev, ertek);
    quMaster->setParam(QStringLiteral("FELVETELID"), m_kulcs.isNull() ? QVariant(0) : QVariant(m_kulcs.toInt()));
    TfrmBaseZimra::RefreshMaster();
}

void TfrmTamFelv2::alapAkciokRejtese()
{
    for (QAction *a : {aPostDS, aCancelDS, actOK, aInsertDS, aEditDS, aDeleteDS}) {
        a->setVisible(false);
        a->setEnabled(false);
    }
}

void TfrmTamFelv2::EditMode(bool bValue, DBGrid *grid, QWidget *FilterPanel, QWidget *ClientPanel)
{
    TfrmTamFelv::EditMode(bValue, grid, FilterPanel, ClientPanel);
    if (aPostDS)
        alapAkciokRejtese();
}

void TfrmTamFelv2::RefreshOkBtn()
{
    actOK->setVisible(false);
    actOK->setEnabled(false);
}

void TfrmTamFelv2::updateDataSetAction(QAction *action)
{
    TfrmTamFelv::updateDataSetAction(action);
    if (action == aPostDS || action == aCancelDS || action == aInsertDS || action == aEditDS || action == aDeleteDS) {
        action->setVisible(false);
        action->setEnabled(false);
    }
}

void TfrmTamFelv2::Ment()
{
    if (!quMaster->isActive() || !quMaster->isEditing())
        return;
    if (!ujJogosult())
        return;
    m_mentettUgyfel = m_mentettKepviselo = m_mentettFelvetel = QVariant();
    try {
        masterPane()->post.post(*this, *quMaster);
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
    } catch (const EAbort &) {
    }
}

bool TfrmTamFelv2::ujJogosult()
{
    // A new grant is only of the user's benefit kinds, as changing one.
    if (quMaster->state() != DatasetState::Insert)
        return true;
    QSqlDatabase db = quMaster->database();
    const QVariant forma = quMaster->fieldByName(QStringLiteral("EllFormaID"))->value();
    try {
        if (forma.isNull() || TamFelvTorles::Jogosult(db, UserID(), forma))
            return true;
        ShowMessageBox(TamFelvTorles::JogHiba(db, forma, false), TamFelvTorles::JogHibaFelirat(), MB_ICONHAND, MB_OK);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    return false;
}

bool TfrmTamFelv2::mentesElott()
{
    return ujJogosult() && TfrmTamFelv::mentesElott();
}

void TfrmTamFelv2::MasterPostInTransaction()
{
    TfrmTamFelv::MasterPostInTransaction();
    // Inside the save's transaction: the representative's record date is today, so that the
    // representatives' limited list shows it first.
    const QVariant ugyfel = quMaster->fieldByName(QStringLiteral("UgyfelID"))->value();
    const QVariant kepviselo = quMaster->fieldByName(QStringLiteral("KepviseloID"))->value();
    const QVariant felvetel = quMaster->fieldByName(QStringLiteral("FelvetelID"))->value();
    if (!kepviselo.isNull())
        KepvTamService::RogzitesDatuma(quMaster->database(), kepviselo, Ma ? Ma() : QDate::currentDate());
    m_mentettUgyfel = egesz(ugyfel);
    m_mentettKepviselo = egesz(kepviselo);
    m_mentettFelvetel = egesz(felvetel);
}

void TfrmTamFelv2::ListSaved(ListPane &pane)
{
    const bool mentve = &pane == masterPane() && !m_mentettFelvetel.isNull();
    // The list is read again on the saved grant (a new one has its key only now).
    if (mentve)
        m_kulcs = m_mentettFelvetel;
    TfrmTamFelv::ListSaved(pane);
    if (!mentve)
        return;
    visszaadas(m_mentettUgyfel.toInt(), m_mentettKepviselo.toInt(), m_mentettFelvetel.toInt());
    m_mentettUgyfel = m_mentettKepviselo = m_mentettFelvetel = QVariant();
    SetModalResult(IDOK);
}

void TfrmTamFelv2::ListAfterCancel(ListPane &pane)
{
    if (&pane == masterPane())
        visszaadas(0, 0, 0);
    TfrmTamFelv::ListAfterCancel(pane);
}

void TfrmTamFelv2::visszaadas(int ugyfel, int kepviselo, int felvetel)
{
    if (!m_params)
        return;
    m_params->UgyfelID = ugyfel;
    m_params->KepviseloID = kepviselo;
    m_params->PostFelvetelID = felvetel;
}

void TfrmTamFelv2::Megsem()
{
    visszaadas(0, 0, 0);
    if (quMaster->isEditing())
        quMaster->cancel();
    SetModalResult(IDCANCEL);
}

int ShowTamFelv2GYVDlg(TFelvParams *pParams, QVariant &value)
{
    value = QVariant();
    FormPtr<TfrmTamFelv2> form(CreateForm<TfrmTamFelv2>(pParams));
    const int result = form->ShowModal();
    if (result == IDOK)
        value = form->GetSelectedFieldValue();
    return result;
}
