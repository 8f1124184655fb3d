/*
 * Edits the rows of a grant in a temporary table and leaves loading and storing to m_kovetes of
 * the base class. open prepares the columns and the table before it starts following the grant
 * list. After that refresh, ujLista and save are thin calls into m_kovetes, and the move itself is
 * done by the function given to the base constructor.
 */
#include "welfare/ui/grants/FrameOnkentesMunka.h"

#include "common/model/base/DataModule.h"
#include "welfare/ui/grants/TmpTablaFrame.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_FrameOnkentesMunka.h"

// The lambda reads tablename when it is called, not when it is created. That member does not exist
// yet while the base is being constructed and gets its value in open, so the move must not run
// earlier.
TfrOnkentes::TfrOnkentes(QWidget *parent)
    : TamFelvTmpFrame(parent,
                      [this](const QVariant &felvetelID) {
                          return tmptablaframe::Mozgatas(tmptablaframe::FrameMozgato(FelvetelFrame::OnkentesMunka),
                                                         tablename, felvetelID);
                      })
{
    setObjectName(QStringLiteral("frOnkentes"));
    Ui::TfrOnkentes::setupUi(plFrPanel1);
    const auto bind = [this](auto *control, const char *field) {
        control->setDataSource(dsFrTable);
        control->setDataField(QString::fromLatin1(field));
    };
    bind(dtKezdete, "Kezdete");
    bind(dtVege, "Vege");
    bind(edOraszam, "Oraszam");
    bind(mmReszletek, "Reszletek");
}

void TfrOnkentes::declareFields()
{
    // open can run again on the same frame; the columns are then kept, not added twice.
    if (tbFrTable->fieldCount() > 0)
        return;
    tbFrTable->addField(QStringLiteral("TempID"), FieldKind::Integer).setAutoIncrement(true).setVisible(false);
    // Read-only because it carries the stored row's key, which the move routine keeps; TempID
    // numbers the rows within the temporary table.
    tbFrTable->addField(QStringLiteral("ID"), FieldKind::Integer).setReadOnly(true).setVisible(false);
    tbFrTable->addField(QStringLiteral("Kezdete"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Kezdete"))
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd"))
        .setDisplayWidth(66)
        .setRequired(true);
    tbFrTable->addField(QStringLiteral("Vege"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Vége"))
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd"))
        .setDisplayWidth(58);
    tbFrTable->addField(QStringLiteral("Oraszam"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Óraszám"))
        .setDisplayWidth(48)
        .setRequired(true);
    tbFrTable->addField(QStringLiteral("Reszletek"), FieldKind::String, 1024)
        .setDisplayLabel(QStringLiteral("Megjegyzés"))
        .setVisible(false);
    tbFrTable->addField(QStringLiteral("FelvetelID"), FieldKind::Integer).setVisible(false);
}

void TfrOnkentes::open(QWidget *host, Dataset *masterDs, int user)
{
    caller = host;
    master = masterDs;
    usr = user;
    if (DataModule1)
        tbFrTable->setConnectionName(TDataModule1::adbOmniraName);
    declareFields();
    // A connection-private table: no other window or computer shares it.
    SetTableName(QStringLiteral("#OnkentesMunka14"));
    CreateTable(nullptr);
    // Read back from the base after creation, since the mover passes this name to the routine. It
    // has to be set before the first load or store.
    tablename = TableName();
    TframeBase::Open(user, masterDs);
    Kovet(masterDs);
    dbgFrGrid1->setMinimumWidth(233);
}

void TfrOnkentes::refresh()
{
    if (!master || !master->isActive() || master->isEmpty())
        return;
    m_kovetes->Reload();
}

void TfrOnkentes::ujLista()
{
    // The null key stands for a grant that has no FelvetelID yet, so there are no stored rows to
    // fetch.
    m_kovetes->Betolt(QVariant(), true);
}

int TfrOnkentes::save()
{
    // The result is only handed back, not shown, so the caller has to check it; 0 is the success
    // code that Close tests for.
    return m_kovetes->Store(m_kovetes->Felvetel());
}

void TfrOnkentes::Close()
{
    // The failure is reported here because Close returns nothing, so the caller cannot learn of
    // it.
    const int code = Bezaras();
    if (code != 0)
        ShowErrorMessage(QStringLiteral("Hibás adatbázis művelet.\rHibaszám: %1.").arg(code));
}
