/*
 * Ties the account number and the transfer address type to the client's row through one shared
 * DataSource. The constructor creates the type list, bind connects the boxes, and
 * utalasiCimTipusok fills the list for the program's module. The colouring does nothing until bind
 * has given it a dataset and that dataset is open.
 */
#include "common/ui/clients/UgyfelPenzugyiLap.h"

#include "common/model/clients/UgyfelDM.h"
#include "common/model/clients/UgyfelService.h"
#include "common/model/lib/tsCheck.h"
#include "common/ui/clients/UgyfelAlap.h"
#include "common/ui/lists/ControlRoutines.h"
#include "platform/data/DataSource.h"
#include "platform/ui/DBControls.h"
#include "ui_UgyfelPenzugyiLap.h"

UgyfelPenzugyiLap::UgyfelPenzugyiLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::UgyfelPenzugyiLap>())
{
    m_ui->setupUi(this);
    quUtalasiCimTipus = TfrmUgyfelAlap::ugyfelLista(this, "quUtalasiCimTipus");
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
UgyfelPenzugyiLap::~UgyfelPenzugyiLap() = default;

void UgyfelPenzugyiLap::bind(Dataset *ugyfel)
{
    m_ugyfel = ugyfel;
    DataSource *source = DataSource::of(ugyfel);
    m_ui->edSzamlaszam->setDataSource(source);
    m_ui->edSzamlaszam->setDataField(QStringLiteral("szamlaszam"));
    m_ui->lucbUtalasiCimTipus->bindLookup(DataSource::of(quUtalasiCimTipus), QStringLiteral("ID"),
                                          QStringLiteral("Megnevezes"), source, QStringLiteral("UtalasiCimTipus"));
}

void UgyfelPenzugyiLap::utalasiCimTipusok(int modulBit)
{
    try {
        quUtalasiCimTipus->setSql(UgyfelService::utalasiCimTipusSql(modulBit));
        TUgyfelDM::open(quUtalasiCimTipus);
    } catch (const DatasetError &) {
        // A failed read is not reported; the list stays closed and the box has nothing to offer.
        quUtalasiCimTipus->close();
    }
}

void UgyfelPenzugyiLap::szamlaszamSzinez(bool ellenorzes)
{
    if (!m_ugyfel || !m_ugyfel->isActive())
        return;
    // A result of 0 means the number passed. With ellenorzes off the check is not run and the red
    // is taken away.
    setTextRed(m_ui->edSzamlaszam,
               ellenorzes && CHECK_SZLASZ(m_ugyfel->fieldByName(QStringLiteral("szamlaszam"))->asString(), false) != 0);
}
