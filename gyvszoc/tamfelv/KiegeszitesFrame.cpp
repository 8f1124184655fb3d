/*
 * Runs an editing pane over a temporary table that holds one grant's supplements, with one routine
 * moving the rows in both directions. Open comes first: it declares the fields, creates the table
 * and starts listening to the master dataset. From then on the master's state changes drive the
 * loading, while Store writes the rows back under the key it is given. These paths share
 * m_betoltott, which says whose rows the table holds, so a load can be skipped and Store can
 * refuse the rows of another grant.
 */
#include "gyvszoc/tamfelv/KiegeszitesFrame.h"

#include "common/base/DBCommFunc.h"
#include "common/base/DataModule.h"
#include "common/controls/DBYMDate.h"
#include "database/Routines.h"
#include "gyvszoc/tamfelv/KiegeszitesService.h"
#include "gyvszoc/tamfelv/TmpTablaFrame.h"
#include "platform/data/Dialect.h"
#include "platform/ui/DBControls.h"
#include "ui_KiegeszitesFrame.h"

#include <QPushButton>

namespace {

const QString KiegMoveName = QStringLiteral("EllKiegeszitesMove");

} // namespace

TframeKiegeszites::TframeKiegeszites(QWidget *parent)
    : TframeBase(parent)
{
    setObjectName(QStringLiteral("frameKiegeszites"));
    createDesign();
}

void TframeKiegeszites::createDesign()
{
    // The currency list has to exist before declareFields, which builds a lookup field on it.
    qPenznem = tmptablaframe::PenznemLista(this);
    auto *dsPenznem = new DataSource(qPenznem, this);

    Ui::TframeKiegeszites ui;
    ui.setupUi(plFrPanel1);
    // The ui object is local to this method, so the widgets needed later are copied into members;
    // the widgets themselves live on under the panel.
    ymKezdete = ui.ymKezdete;
    ymVege = ui.ymVege;
    edPenzOsszeg = ui.edPenzOsszeg;
    luPenznem = ui.luPenznem;
    mmMegjegyzes = ui.mmMegjegyzes;
    btnSzamolas = ui.btnSzamolas;
    ymKezdete->setDataSource(dsFrTable);
    ymKezdete->setDataField(QStringLiteral("KiegeszitesKezdete"));
    ymVege->setDataSource(dsFrTable);
    ymVege->setDataField(QStringLiteral("KiegeszitesVege"));
    ymVege->SetCanLastDay(true);
    ymVege->SetNullCtrlVisible(true);
    // Starts disabled because no row is being edited yet; dsFrTableStateChange switches it with
    // the edit state.
    ymVege->SetNullCtrlEnabled(false);
    edPenzOsszeg->setDataSource(dsFrTable);
    edPenzOsszeg->setDataField(QStringLiteral("PenzOsszeg"));
    luPenznem->setListSource(dsPenznem);
    luPenznem->setKeyField(QStringLiteral("PenznemID"));
    luPenznem->setListField(QStringLiteral("RovidNev"));
    luPenznem->setDataSource(dsFrTable);
    luPenznem->setDataField(QStringLiteral("PenznemID"));
    mmMegjegyzes->setDataSource(dsFrTable);
    mmMegjegyzes->setDataField(QStringLiteral("Megjegyzes"));
    tbFrTable->onNewRecord = [this](Dataset &) { newRecord(); };
}

void TframeKiegeszites::declareFields()
{
    // A second Open finds the fields in place and leaves, which avoids declaring them twice.
    if (tbFrTable->fieldCount() > 0)
        return;
    // The table's own row key, for editing only; it is never stored.
    tbFrTable->addField(QStringLiteral("TempTableID"), FieldKind::Integer).setAutoIncrement(true).setVisible(false);
    tbFrTable->addField(QStringLiteral("FelvetelID"), FieldKind::Integer).setVisible(false);
    tbFrTable->addField(QStringLiteral("KiegeszitesKezdete"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Kezdete"))
        .setDisplayFormat(QStringLiteral("yyyy. MM."))
        .setRequired(true);
    tbFrTable->addField(QStringLiteral("KiegeszitesVege"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Vége"))
        .setDisplayFormat(QStringLiteral("yyyy. MM."));
    tbFrTable->addField(QStringLiteral("PenzOsszeg"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Összeg"))
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setEditFormat(QStringLiteral("#,##0.##"));
    // Shows the currency's short name in the list; the value kept in the row is PenznemID,
    // declared hidden below.
    tbFrTable
        ->addLookupField(QStringLiteral("luPenznem"), FieldKind::String, qPenznem, QStringLiteral("PenznemID"),
                         QStringLiteral("PenznemID"), QStringLiteral("RovidNev"), 6)
        .setDisplayLabel(QStringLiteral("Pénznem"));
    tbFrTable->addField(QStringLiteral("PenznemID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Pénznem"))
        .setVisible(false);
    tbFrTable->addField(QStringLiteral("Megjegyzes"), FieldKind::String, 800)
        .setDisplayLabel(QStringLiteral("Megjegyzés"))
        .setVisible(false);
}

void TframeKiegeszites::Open(int nUserID, Dataset *dsMaster, const QString &szTmpTableName)
{
    // Both datasets go on the shared connection before the table is created, since a "#" table is
    // visible only to the connection that made it.
    if (DataModule1) {
        tbFrTable->setConnectionName(TDataModule1::adbOmniraName);
        qPenznem->setConnectionName(TDataModule1::adbOmniraName);
    }
    declareFields();
    SetTableName(QStringLiteral("#") + (szTmpTableName.isEmpty() ? QStringLiteral("KiegeszitesTmp") : szTmpTableName));
    CreateTable(nullptr);
    qPenznem->open();
    TframeBase::Open(nUserID, dsMaster);
    if (dsMaster) {
        // Seeds the previous state, so the first change signalled is compared with the master's
        // real state and not with the initial 0.
        m_elozoAllapot = int(dsMaster->state());
        connect(dsMaster, &Dataset::stateChanged, this, [this] { allapotValtozas(); });
    }
    SetColumnsAutoSort(true);
    SetSortIndex(1);
    RefreshSort();
}

QVariant TframeKiegeszites::felvetel() const
{
    return tmptablaframe::Felvetel(m_dsMaster);
}

TMoveProcedure TframeKiegeszites::move(const QVariant &felvetelID) const
{
    return tmptablaframe::Mozgatas(KiegMoveName, TableName(), felvetelID);
}

int TframeKiegeszites::RefreshTable(int nState, bool bOpen)
{
    TMoveProcedure sp = move(felvetel());
    const int code = TframeBase::RefreshTable(sp, nState, bOpen);
    // State 1 is the load, so only then does the table change owner; other states leave
    // m_betoltott as it was.
    if (nState == 1)
        m_betoltott = tmptablaframe::FelvetelSzam(felvetel());
    return code;
}

void TframeKiegeszites::betolt(const QVariant &felvetelID, bool force)
{
    // With 12 loaded, a request for 12 returns at once unless forced, and a request for 15 loads
    // and records 15. Force is needed when the key is the same but the rows may have been edited.
    const int kell = tmptablaframe::FelvetelSzam(felvetelID);
    if (!force && kell == m_betoltott)
        return;
    TMoveProcedure sp = move(felvetelID);
    TframeBase::RefreshTable(sp, 1, true);
    m_betoltott = kell;
}

void TframeKiegeszites::Reload()
{
    // Outside Browse the table may hold unsaved edits that belong to the grant being edited, so it
    // is left alone.
    if (m_lapLathato && m_dsMaster && m_dsMaster->state() == DatasetState::Browse)
        betolt(felvetel(), false);
}

void TframeKiegeszites::allapotValtozas()
{
    if (!m_dsMaster)
        return;
    const DatasetState st = m_dsMaster->state();
    const auto elozo = DatasetState(m_elozoAllapot);
    // Recorded before the visibility check, so changes made while the page is hidden still count
    // and the next comparison does not use a stale state.
    m_elozoAllapot = int(st);
    if (!m_lapLathato)
        return;
    if (st == DatasetState::Insert && elozo == DatasetState::Browse) {
        // The null key stands for a grant without an id yet; forcing it clears out rows left from
        // an earlier unsaved grant.
        betolt(QVariant(), true);
    } else if (st == DatasetState::Edit && elozo == DatasetState::Browse) {
        betolt(felvetel(), false);
    } else if (st == DatasetState::Browse && (elozo == DatasetState::Insert || elozo == DatasetState::Edit)) {
        // Inside a save the rows are stored next; a cancel throws the edits away.
        const QSqlDatabase db = m_dsMaster->database();
        // A save reaches Browse with its transaction still open. Reloading then would overwrite
        // the edited rows before Store has written them.
        if (!Dialect::of(db).inTransaction(db))
            betolt(felvetel(), true);
    }
}

void TframeKiegeszites::Store(const QVariant &felvetelID)
{
    if (!m_lapLathato || felvetelID.isNull())
        return;
    // Only rows loaded for this grant (or for the new one) are its rows.
    const int id = tmptablaframe::FelvetelSzam(felvetelID);
    // With 0 loaded, storing under 15 goes ahead, as a new grant has just received its id. With 12
    // loaded, storing under 15 is skipped, and so is -1, where nothing was loaded.
    if (m_betoltott != 0 && m_betoltott != id)
        return;
    // A row still being edited is not in the table yet, so it is posted before the move. This runs
    // tbFrTableBeforePost, whose checks can stop the store.
    if (tbFrTable->isActive() && tbFrTable->isEditing())
        tbFrTable->post();
    TMoveProcedure sp = move(felvetelID);
    // Only a result of 0 makes the rows belong to this id; after another result the old owner
    // stays, so a new grant's rows can still be stored on a retry.
    if (TframeBase::RefreshTable(sp, 2, false) == 0)
        m_betoltott = id;
}

void TframeKiegeszites::Close()
{
    qPenznem->close();
    TframeBase::Close();
    tmptablaframe::TablaEldobasa(KiegMoveName, TableName());
    // Forgets the owner, so the next load is not skipped even for the same grant.
    m_betoltott = -1;
}

void TframeKiegeszites::newRecord()
{
    Field *kezdete = tbFrTable->fieldByName(QStringLiteral("KiegeszitesKezdete"));
    // Counts the rows in the table itself, so supplements not yet stored with the grant also
    // count.
    const bool vanSor = KiegeszitesService::Sorok(tbFrTable->database(), TableName()) > 0;
    if (vanSor) {
        // Later supplements start in a month the user picks.
        ymKezdete->SetCanFirstDay(true);
        kezdete->setAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    } else {
        ymKezdete->SetCanFirstDay(false);
        ymKezdete->SetCanLastDay(false);
        // The first supplement starts on the grant's payment date when there is one, otherwise
        // today. The time is set to midnight in both cases.
        const Field *folyositas = m_dsMaster ? m_dsMaster->findField(QStringLiteral("FolyositasDatum")) : nullptr;
        if (folyositas && !folyositas->isNull())
            kezdete->setAsDateTime(QDateTime(folyositas->asDateTime().date(), QTime(0, 0)));
        else
            kezdete->setAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    }
    ymVege->SetCanLastDay(true);
    tbFrTable->fieldByName(QStringLiteral("PenznemID"))->setValue(1);
    const Field *f = m_dsMaster ? m_dsMaster->findField(QStringLiteral("FelvetelID")) : nullptr;
    if (f && !f->isNull())
        tbFrTable->fieldByName(QStringLiteral("FelvetelID"))->setValue(f->value());
}

void TframeKiegeszites::tbFrTableBeforePost(Dataset &DataSet)
{
    TframeBase::tbFrTableBeforePost(DataSet);
    Field *vege = DataSet.fieldByName(QStringLiteral("KiegeszitesVege"));
    // The end is kept as the last day of its month.
    if (!vege->isNull()) {
        // An end of 10 February in a leap year becomes 29 February at 00:00. This precedes the
        // minimum check, so the start is compared with the month's end and not with the day typed.
        const QDate nap = KiegeszitesService::HonapVege(vege->asDateTime().date());
        if (vege->asDateTime() != QDateTime(nap, QTime(0, 0)))
            vege->setAsDateTime(QDateTime(nap, QTime(0, 0)));
    }
    if (!IsValidMin(vege, *DataSet.fieldByName(QStringLiteral("KiegeszitesKezdete"))))
        Abort();
    if (!IsFillJustOneField({DataSet.fieldByName(QStringLiteral("PenzOsszeg"))}))
        Abort();
}

void TframeKiegeszites::dsFrTableStateChange()
{
    TframeBase::dsFrTableStateChange();
    const bool szerkeszt = tbFrTable->isEditing();
    ymVege->SetNullCtrlEnabled(szerkeszt);
    // A hidden pane must not take the focus, for example when InsertRow appends a row from code.
    if (szerkeszt && isVisible())
        edPenzOsszeg->setFocus();
}

void TframeKiegeszites::AddRow(const QDate &dtKiegeszitesKezdete, const QDate &dtKiegeszitesVege, Currency dOsszeg,
                               int nPenznemID)
{
    const int sorok = KiegeszitesService::HonapSorai(tbFrTable->database(), TableName(), dtKiegeszitesKezdete);
    // A count of 0 or 1 lets the row in; from 2 on the call does nothing and reports nothing, so
    // callers cannot tell that the row was left out.
    if (sorok <= 1)
        InsertRow(dtKiegeszitesKezdete, dtKiegeszitesVege, dOsszeg, nPenznemID);
}

void TframeKiegeszites::InsertRow(const QDate &dtKiegeszitesKezdete, const QDate &dtKiegeszitesVege, Currency dOsszeg,
                                  int nPenznemID)
{
    if (dOsszeg <= Currency())
        return;
    if (!tbFrTable->isActive())
        RefreshtbFrTable();
    // Appending runs newRecord first, so its default start and currency are then overwritten by
    // the arguments.
    tbFrTable->append();
    try {
        tbFrTable->fieldByName(QStringLiteral("KiegeszitesKezdete"))
            ->setAsDateTime(QDateTime(dtKiegeszitesKezdete, QTime(0, 0)));
        // An invalid end date leaves the field unset, giving a supplement without an end.
        if (dtKiegeszitesVege.isValid())
            tbFrTable->fieldByName(QStringLiteral("KiegeszitesVege"))
                ->setAsDateTime(QDateTime(dtKiegeszitesVege, QTime(0, 0)));
        tbFrTable->fieldByName(QStringLiteral("PenzOsszeg"))->setAsCurrency(dOsszeg);
        tbFrTable->fieldByName(QStringLiteral("PenznemID"))->setValue(nPenznemID);
        tbFrTable->post();
    } catch (...) {
        // Drops the half-filled row, so the dataset does not stay in edit mode, then passes the
        // error on to the caller.
        if (tbFrTable->isEditing())
            tbFrTable->cancel();
        throw;
    }
}
