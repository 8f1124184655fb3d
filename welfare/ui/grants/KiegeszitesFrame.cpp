/*
 * Edits the supplement rows of the current grant in a temporary table. Open prepares the
 * connection, the fields and the table before the base class opens the frame and Kovet ties it to
 * the grant list. Rows typed by the user and rows added by code take the same path: newRecord
 * fills in the defaults and tbFrTableBeforePost corrects the end date and checks the row. AddRow
 * limits the rows per month and leaves the posting to InsertRow.
 */
#include "welfare/ui/grants/KiegeszitesFrame.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/ui/controls/DBYMDate.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "database/Routines.h"
#include "welfare/model/grants/KiegeszitesService.h"
#include "welfare/ui/grants/TmpTablaFrame.h"
#include "platform/data/Dialect.h"
#include "platform/ui/DBControls.h"
#include "ui_KiegeszitesFrame.h"

#include <QPushButton>

TframeKiegeszites::TframeKiegeszites(QWidget *parent)
    : TamFelvTmpFrame(parent, tmptablaframe::FrameMozgato(FelvetelFrame::Kiegeszites))
{
    setObjectName(QStringLiteral("frameKiegeszites"));
    createDesign();
}

void TframeKiegeszites::createDesign()
{
    // Created first because the combo box below and the lookup field in declareFields both need
    // it; its rows are read only in Open.
    qPenznem = tmptablaframe::PenznemLista(this);
    auto *dsPenznem = new DataSource(qPenznem, this);

    Ui::TframeKiegeszites::setupUi(plFrPanel1);
    BindDataFields(plFrPanel1, dsFrTable);
    luPenznem->bindLookup(dsPenznem, QStringLiteral("PenznemID"), QStringLiteral("RovidNev"), dsFrTable,
                          QStringLiteral("PenznemID"));
    ymVege->SetCanLastDay(true);
    ymVege->SetNullCtrlVisible(true);
    // The control for an empty end date shows at all times but works only during editing, when
    // dsFrTableStateChange enables it.
    ymVege->SetNullCtrlEnabled(false);
    tbFrTable->onNewRecord = [this](Dataset &) { newRecord(); };
}

void TframeKiegeszites::declareFields()
{
    // Open can run more than once on the same frame; without this test the fields would be added
    // again.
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
    // The grid shows the currency's short name through this lookup, while the row itself stores
    // only the number in the hidden PenznemID.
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
    if (DataModule1) {
        tbFrTable->setConnectionName(TDataModule1::adbOmniraName);
        qPenznem->setConnectionName(TDataModule1::adbOmniraName);
    }
    // The fields come before CreateTable, as does the name: an empty argument takes the default,
    // and "Masik" would give "#Masik".
    declareFields();
    SetTableName(QStringLiteral("#") + (szTmpTableName.isEmpty() ? QStringLiteral("KiegeszitesTmp") : szTmpTableName));
    CreateTable(nullptr);
    qPenznem->open();
    TframeBase::Open(nUserID, dsMaster);
    Kovet(dsMaster);
    SetColumnsAutoSort(true);
    SetSortIndex(1);
    RefreshSort();
}

void TframeKiegeszites::Close()
{
    qPenznem->close();
    Bezaras();
}

// Fills the defaults of a new row. The first supplement starts on the grant's FolyositasDatum, so
// a grant paid from 15 March gives 15 March; later ones start today. Without a grant list, or with
// that date empty, the first one starts today as well.
void TframeKiegeszites::newRecord()
{
    Field *kezdete = tbFrTable->fieldByName(QStringLiteral("KiegeszitesKezdete"));
    // Counted in the table itself, where the row being entered is not yet posted and so does not
    // count.
    const bool vanSor = KiegeszitesService::Sorok(tbFrTable->database(), TableName()) > 0;
    if (vanSor) {
        // Later supplements start in a month the user picks.
        ymKezdete->SetCanFirstDay(true);
        kezdete->setAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    } else {
        // The control keeps its settings from one row to the next, so what an earlier row allowed
        // has to be withdrawn here.
        ymKezdete->SetCanFirstDay(false);
        ymKezdete->SetCanLastDay(false);
        const Field *folyositas = m_dsMaster ? m_dsMaster->findField(QStringLiteral("FolyositasDatum")) : nullptr;
        if (folyositas && !folyositas->isNull())
            kezdete->setAsDateTime(QDateTime(folyositas->asDateTime().date(), QTime(0, 0)));
        else
            kezdete->setAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    }
    ymVege->SetCanLastDay(true);
    // Only a starting value: the user can change it, and InsertRow overwrites it with its own
    // currency.
    tbFrTable->fieldByName(QStringLiteral("PenznemID"))->setValue(1);
    const Field *f = m_dsMaster ? m_dsMaster->findField(QStringLiteral("FelvetelID")) : nullptr;
    if (f && !f->isNull())
        tbFrTable->fieldByName(QStringLiteral("FelvetelID"))->setValue(f->value());
}

// The end is moved to the last day of its month before it is compared with the start. With a start
// of 10 March, an end entered as 1 March becomes 31 March and is compared as such.
void TframeKiegeszites::tbFrTableBeforePost(Dataset &DataSet)
{
    TframeBase::tbFrTableBeforePost(DataSet);
    Field *vege = DataSet.fieldByName(QStringLiteral("KiegeszitesVege"));
    // The end is kept as the last day of its month.
    if (!vege->isNull()) {
        const QDate nap = KiegeszitesService::HonapVege(vege->asDateTime().date());
        // The time is compared too, so 31 March at 8:00 is set back to midnight, while a value
        // already correct is not written again.
        if (vege->asDateTime() != QDateTime(nap, QTime(0, 0)))
            vege->setAsDateTime(QDateTime(nap, QTime(0, 0)));
    }
    // Abort stops the post, so the row is not stored. When the post came from InsertRow, the
    // exception reaches its handler, which cancels the row.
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
    // The amount gets the focus only when the page is showing, since rows can also be added by
    // code while it is hidden.
    if (szerkeszt && isVisible())
        edPenzOsszeg->setFocus();
}

void TframeKiegeszites::AddRow(const QDate &dtKiegeszitesKezdete, const QDate &dtKiegeszitesVege, Currency dOsszeg,
                               int nPenznemID)
{
    const int sorok = KiegeszitesService::HonapSorai(tbFrTable->database(), TableName(), dtKiegeszitesKezdete);
    // A month with no row or one row accepts another; a third is dropped without an error, so the
    // caller is not told.
    if (sorok <= 1)
        InsertRow(dtKiegeszitesKezdete, dtKiegeszitesVege, dOsszeg, nPenznemID);
}

void TframeKiegeszites::InsertRow(const QDate &dtKiegeszitesKezdete, const QDate &dtKiegeszitesVege, Currency dOsszeg,
                                  int nPenznemID)
{
    // A zero or negative amount is skipped silently and is not treated as an error.
    if (dOsszeg <= Currency())
        return;
    if (!tbFrTable->isActive())
        RefreshtbFrTable();
    // Appending runs newRecord first. FelvetelID comes from there and is not set here, while the
    // start, amount and currency defaults are replaced below. An invalid end date leaves the end
    // empty.
    tbFrTable->append();
    try {
        tbFrTable->fieldByName(QStringLiteral("KiegeszitesKezdete"))
            ->setAsDateTime(QDateTime(dtKiegeszitesKezdete, QTime(0, 0)));
        if (dtKiegeszitesVege.isValid())
            tbFrTable->fieldByName(QStringLiteral("KiegeszitesVege"))
                ->setAsDateTime(QDateTime(dtKiegeszitesVege, QTime(0, 0)));
        tbFrTable->fieldByName(QStringLiteral("PenzOsszeg"))->setAsCurrency(dOsszeg);
        tbFrTable->fieldByName(QStringLiteral("PenznemID"))->setValue(nPenznemID);
        tbFrTable->post();
    } catch (...) {
        // The half-filled row is dropped first, so the table does not stay in editing when the
        // error goes on to the caller.
        if (tbFrTable->isEditing())
            tbFrTable->cancel();
        throw;
    }
}
