/*
 * Edits rows that each hold a first month, a last month and an amount, kept in a temporary table
 * that depends on a master record. Open names and creates that table before the base class opens
 * the frame. RefreshTable passes the table name and the master's VisszafizetendoID to VFizService,
 * which moves the rows according to the state. While a row is being edited, a change of either
 * date is copied as text into its visible column, and a post is aborted when the period fails its
 * check. Close runs the same move once more, with state 3.
 */
#include "welfare/ui/repayments/FRVFizReszletek.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/ui/controls/DBYMDate.h"
#include "welfare/model/repayments/VFizDataModul.h"
#include "welfare/model/repayments/VFizService.h"
#include "platform/ui/DBControls.h"
#include "ui_FRVFizReszletek.h"

#include <QLabel>
#include <QPalette>

namespace {


} // namespace

TFRVFizReszletek::TFRVFizReszletek(QWidget *parent)
    : TframeBase(parent)
{
    setObjectName(QStringLiteral("FRVFizReszletek"));
    Ui::TFRVFizReszletek::setupUi(plFrPanel1);
    // The null control is visible from the start but disabled; dsFrTableStateChange enables it
    // while a row is being edited.
    for (TDBYMDate *ym : {ymKezdete, ymVege}) {
        ym->setDataSource(dsFrTable);
        ym->SetNullCtrlVisible(true);
        ym->SetNullCtrlEnabled(false);
    }
    ymKezdete->setDataField(QStringLiteral("Kezdete"));
    ymVege->setDataField(QStringLiteral("Vege"));
    edOsszeg->setDataSource(dsFrTable);
    edOsszeg->setDataField(QStringLiteral("Osszeg"));
    tbFrTable->onNewRecord = [this](Dataset &) { newRecord(); };
    connect(tbFrTable, &Dataset::fieldChanged, this, [this](Field *f) { mezoValtozas(f); });
}

void TFRVFizReszletek::declareFields()
{
    // Open calls this each time, so fields that already exist must not be added again.
    if (tbFrTable->fieldCount() > 0)
        return;
    // The table's own row key; the stored rows are replaced whole.
    tbFrTable->addField(QStringLiteral("ID"), FieldKind::Integer).setAutoIncrement(true).setVisible(false);
    tbFrTable->addField(QStringLiteral("VisszafizetendoID"), FieldKind::Integer).setVisible(false);
    // The two Show columns carry the text of the months, while the Kezdete and Vege dates behind
    // them stay hidden. mezoValtozas keeps each pair in step.
    tbFrTable->addField(QStringLiteral("KezdeteShow"), FieldKind::String, 7).setDisplayLabel(QStringLiteral("Kezdete"));
    tbFrTable->addField(QStringLiteral("VegeShow"), FieldKind::String, 7).setDisplayLabel(QStringLiteral("Vége"));
    tbFrTable->addField(QStringLiteral("Osszeg"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Fizetendő összeg"))
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setEditFormat(QStringLiteral("###0.##"))
        .setRequired(true);
    tbFrTable->addField(QStringLiteral("Kezdete"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Kezdete"))
        .setRequired(true)
        .setVisible(false);
    tbFrTable->addField(QStringLiteral("Vege"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Vége"))
        .setRequired(true)
        .setVisible(false);
}

void TFRVFizReszletek::Open(int nUserID, Dataset *dsMaster, TVFizDataModul *dataModul)
{
    m_dataModul = dataModul;
    declareFields();
    // A missing data module or master also leads to "B". The two suffixes keep a frame over
    // TBMezok and a frame over another master from sharing one table.
    const bool mezok = dataModul && dsMaster && dsMaster == dataModul->TBMezok;
    SetTableName(QStringLiteral("#EllVisszafizetendoReszletek") + (mezok ? QStringLiteral("A") : QStringLiteral("B")));
    CreateTable(nullptr);
    TframeBase::Open(nUserID, dsMaster);
}

// Gives a null value when the master is missing, closed or empty, or lacks the field, so callers
// handle these cases like a stored null.
QVariant TFRVFizReszletek::masterErtek(const QString &name) const
{
    if (!m_dsMaster || !m_dsMaster->isActive() || m_dsMaster->isEmpty())
        return QVariant();
    const Field *f = m_dsMaster->findField(name);
    return f ? f->value() : QVariant();
}

int TFRVFizReszletek::RefreshTable(int nState, bool bReopen)
{
    TMoveProcedure sp;
    // Table name and key are captured by value, so the move works with the obligation that was
    // current when the refresh was asked for.
    sp.Procedure = [table = TableName(), id = masterErtek(QStringLiteral("VisszafizetendoID"))](const QSqlDatabase &db,
                                                                                             int allapot) {
        return VFizService::ReszletekMozgatas(db, table, id, allapot);
    };
    return TframeBase::RefreshTable(sp, nState, bReopen);
}

void TFRVFizReszletek::Close()
{
    TframeBase::Close();
    // The discard runs after the base has closed the table, and bReopen is false so that it stays
    // closed. It is skipped when no table was ever named or the connection is gone, as there is
    // nothing to run it on.
    if (!TableName().isEmpty() && DataModule1 && DataModule1->adbOmnira().isOpen())
        RefreshTable(3, false);
}

void TFRVFizReszletek::newRecord()
{
    const QVariant tudomas = masterErtek(QStringLiteral("TudomasSzerzes"));
    const QDate ma = Ma ? Ma() : QDate::currentDate();
    // A null knowledge date goes in as an invalid QDate. Both ends then get the returned month, so
    // a new row starts as a period of one month.
    const QDate honap = VFizService::UjSorHonapja(tbFrTable->database(), TableName(),
                                                  tudomas.isNull() ? QDate() : tudomas.toDateTime().date(), ma);
    tbFrTable->fieldByName(QStringLiteral("Kezdete"))->setAsDateTime(QDateTime(honap, QTime(0, 0)));
    tbFrTable->fieldByName(QStringLiteral("Vege"))->setAsDateTime(QDateTime(honap, QTime(0, 0)));
}

void TFRVFizReszletek::mezoValtozas(Field *field)
{
    if (!field || !tbFrTable->isEditing())
        return;
    QString show;
    if (field->fieldName().compare(QStringLiteral("Kezdete"), Qt::CaseInsensitive) == 0)
        show = QStringLiteral("KezdeteShow");
    else if (field->fieldName().compare(QStringLiteral("Vege"), Qt::CaseInsensitive) == 0)
        show = QStringLiteral("VegeShow");
    else
        return;
    // A null date is passed on as an invalid QDate. Writing the text field may bring the change
    // signal back here, but its name matches neither date, so the handler returns at once.
    tbFrTable->fieldByName(show)->setValue(
        VFizService::HonapSzoveg(field->isNull() ? QDate() : field->asDateTime().date()));
}

void TFRVFizReszletek::tbFrTableBeforePost(Dataset &DataSet)
{
    TframeBase::tbFrTableBeforePost(DataSet);
    if (!IsValidMin(DataSet.fieldByName(QStringLiteral("Vege")), *DataSet.fieldByName(QStringLiteral("Kezdete"))))
        Abort();
}

void TFRVFizReszletek::dsFrTableStateChange()
{
    TframeBase::dsFrTableStateChange();
    const bool szerkeszt = tbFrTable->isEditing();
    for (TDBYMDate *ym : {ymKezdete, ymVege})
        ym->SetNullCtrlEnabled(szerkeszt);
    for (QLabel *lb : {lbKezdete, lbVege, lbOsszeg}) {
        QPalette p = lb->palette();
        // The normal colour comes from the frame's palette, because the label's own palette still
        // holds the red of the last edit.
        p.setColor(QPalette::WindowText, szerkeszt ? QColor(Qt::red) : palette().color(QPalette::WindowText));
        lb->setPalette(p);
    }
}
