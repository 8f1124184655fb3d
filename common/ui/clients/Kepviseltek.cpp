/*
 * Shows a representative's other clients with a tick each and returns the ids of those left
 * ticked. The ticks live in the m_tabla database table, not in the dataset: a click flips the
 * value there and the list is read again. The constructor makes the table and a closed list over
 * it, and FormCreate fills the table before it opens the list. The answer is read from the table
 * after ShowModal, so the form must still exist then.
 */
#include "common/ui/clients/Kepviseltek.h"

#include "common/model/base/DataModule.h"
#include "common/ui/clients/KepviseltekGrid.h"
#include "platform/data/Dialect.h"
#include "platform/ui/DBGrid.h"
#include "ui_Kepviseltek.h"

#include <QPushButton>

namespace ks = KepviseltekService;

TfrmKepviseltek::TfrmKepviseltek(QObject *AOwner, int nUser, int kepviseloId, int ugyfelId)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleModal),
      m_kepviseloId(kepviseloId),
      m_ugyfelId(ugyfelId)
{
    Ui::TfrmKepviseltek::setupUi(this);
    ConnectModalButtons();
    SetCloseOnEscape(true);

    QSqlDatabase db = TDataModule1::programConnection();
    // The table comes before the list, because its name goes into the list's SELECT.
    m_tabla = std::make_unique<ks::KepviseltTabla>(db, ks::KepviseltTabla::Fajta::Kivalasztas);
    quKepviseltek = KepviseltekLista(this, db, m_tabla->nev(), QStringLiteral("kell"));
    quKepviseltek->addField(QStringLiteral("kell"), FieldKind::Boolean).setDisplayLabel(QStringLiteral("Felvitel"));
    dsKepviseltek = KepviseltekRacs(this, dbgKepviseltek, quKepviseltek,
                                    [this](int row, int column) { CellaKattintas(row, column); });
}

void TfrmKepviseltek::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    QSqlDatabase db = TDataModule1::programConnection();
    setWindowTitle(ks::Felirat(db, m_kepviseloId));
    m_tabla->Feltolt(m_kepviseloId, m_ugyfelId);
    quKepviseltek->open();
}

void TfrmKepviseltek::CellaKattintas(int row, int column)
{
    const Field *f = dbgKepviseltek->columnField(column);
    // moveTo makes the clicked row current, so the UgyfelID read below belongs to that row; a
    // click outside a column or row ends here.
    if (!f || row < 0 || !quKepviseltek->moveTo(row))
        return;
    if (f->fieldName().compare(QStringLiteral("kell"), Qt::CaseInsensitive) != 0)
        return;
    // Valt changes the table behind the list, so the new tick appears only after the refresh.
    m_tabla->Valt(quKepviseltek->fieldByName(QStringLiteral("UgyfelID"))->asInteger(), QStringLiteral("kell"));
    quKepviseltek->refresh();
}

QString TfrmKepviseltek::Kijeloltek() const
{
    return ks::Azonositok(m_tabla->Kijeloltek());
}

QString ShowKepviseltekDlg(QObject *pOwner, int nUser, int kepviseloId, int ugyfelId)
{
    FormPtr<TfrmKepviseltek> form(CreateForm<TfrmKepviseltek>(pOwner, nUser, kepviseloId, ugyfelId));
    if (form->ShowModal() != 1)
        return QString();
    return form->Kijeloltek();
}
