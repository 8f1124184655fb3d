/*
 * Shows a client's income rows in a grid fed from an in-memory dataset. The constructor builds the
 * dataset from the column table and binds the grid to it; FormCreate then asks the service for the
 * rows and copies them in. Values are matched to columns by position, so the column table and the
 * service's row must keep the same order.
 */
#include "welfare/ui/meanstest/JovedelemOsszesito.h"

#include "common/model/base/DataModule.h"
#include "welfare/model/lists/UgyfelRiportService.h"
#include "platform/ui/DBGrid.h"
#include "ui_JovedelemOsszesito.h"

#include <QLabel>
#include <QSqlDatabase>

namespace {

struct Oszlop {
    const char *field;
    const char *caption;
    int width;
};

// The grid's columns in the order of the service's row.
const Oszlop Oszlopok[] = {
    {"Datum", "Dátum", 10},
    {"Income", "Jövedelem", 12},
    {"IncomeWage", "MV*", 10},
    {"IncomeBusiness", "TS*", 10},
    {"IncomeSick", "TP*", 10},
    {"IncomeRetired", "NY*", 10},
    {"IncomeAutonomy", "ÖNK*", 10},
    {"IncomeOther", "E*", 10},
    {"Ugyiratszam", "Ügyiratszám", 16},
    {"EllatasTipus", "Ellátás típus", 30},
    {"TIP", "TIP", 24},
};

} // namespace

TFRMJovedelemOsszesito::TFRMJovedelemOsszesito(QObject *sender, int UgyfelID)
    : TfrmDBBase(sender, 0, 0, FormStyleModal),
      m_ugyfelId(UgyfelID)
{
    Ui::TFRMJovedelemOsszesito::setupUi(this);
    setFixedSize(1000, 500);

    QData = new Dataset(this);
    QData->setObjectName(QStringLiteral("QData"));
    // Dates and amounts are string fields too, so the grid shows text. Captions are decoded as
    // UTF-8 because of their accented letters, while the field names are plain ASCII.
    for (const Oszlop &o : Oszlopok)
        QData->addField(QString::fromLatin1(o.field), FieldKind::String, 200)
            .setDisplayLabel(QString::fromUtf8(o.caption))
            .setDisplayWidth(o.width);
    QData->createDataSet();
    DSData = new DataSource(QData, this);
    DSData->setObjectName(QStringLiteral("DSData"));
    DBGrid1->setDataSource(DSData);
}

TFRMJovedelemOsszesito *TFRMJovedelemOsszesito::CreateEx(QObject *sender, int UgyfelID)
{
    return CreateForm<TFRMJovedelemOsszesito>(sender, UgyfelID);
}

void TFRMJovedelemOsszesito::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    Label1->setText(UgyfelRiport::jovedelemJelmagyarazat());
    const RowSet rows = UgyfelRiport::jovedelemOsszesito(TDataModule1::programConnection(), m_ugyfelId);
    // With the controls disabled the grid does not follow each inserted row. The cursor is moved
    // back to the first row before they are enabled again, so the list opens at its top.
    QData->disableControls();
    for (const QVariantList &row : rows.rows)
        TDataModule1::InsClientDataSet(*QData, row);
    QData->first();
    QData->enableControls();
}
