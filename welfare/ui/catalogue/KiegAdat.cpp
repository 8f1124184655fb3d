/*
 * One window class maintains many code tables, told apart by the form type, which carries the
 * AddTorzsID. The same number selects the title and the listed rows, is written into new rows and
 * limits the duplicate check, so a window stays within its own table.
 */
#include "welfare/ui/catalogue/KiegAdat.h"

#include "common/model/base/DBCommFunc.h"
#include "welfare/model/catalogue/AddonsService.h"
#include "platform/ui/DBControls.h"
#include "ui_KiegAdat.h"

#include <QTabWidget>

const RegisterDescription &TfrmKiegAdat::Description()
{
    static const RegisterDescription s{
        .name = "frmKiegAdat",
        .caption = QStringLiteral("Kiegészítő kódtába"),
        .right = 13002,
        .table = QStringLiteral("EllAddTetel"),
        .key = QStringLiteral("AddTetelID"),
        .listSql = AddonsService::KiegAdatListSql().join(QLatin1Char('\n')),
        .columns = {{.name = "Megnevezes", .size = 500, .label = QStringLiteral("Megnevezés"), .required = true},
                    {.name = "Aktiv", .kind = FieldKind::Boolean, .label = QStringLiteral("Aktív")},
                    {.name = "AddTetelID",
                     .kind = FieldKind::Integer,
                     .visible = false,
                     .autoIncrement = true,
                     .computed = true},
                    {.name = "AddTorzsID", .kind = FieldKind::Integer, .visible = false, .computed = true}},
        .deleteSql = QStringLiteral("DELETE FROM EllAddTetel\nWHERE AddTetelID=:ADDTETELID"),
        .sortColumn = 1,
        .newRow = {{"Aktiv", true}},
        .deleting = RegisterDeleting::WithInsert,
    };
    return s;
}

TfrmKiegAdat::TfrmKiegAdat(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    setupEditArea<Ui::TfrmKiegAdat>(*this);
}

void TfrmKiegAdat::RegisterCreate()
{
    // The table's name is read from the database; if that throws, the title is left as it was.
    TryDatabase([&] {
        setWindowTitle(QStringLiteral("Kiegészítő kódtába") + QStringLiteral(" - ")
                       + AddonsService(quMaster->database()).TorzsNev(FormType()));
    });
    // The list's query takes its table from this parameter, so it has to be set before the rows
    // are loaded.
    quMaster->setParam(QStringLiteral("ADDTORZSID"), FormType());
}

void TfrmKiegAdat::quMasterNewRecord(Dataset &DataSet)
{
    TfrmRegister::quMasterNewRecord(DataSet);
    // Without this the new row would belong to no code table and the window's own list would not
    // find it.
    quMaster->fieldByName(QStringLiteral("AddTorzsID"))->setValue(FormType());
}

void TfrmKiegAdat::quMasterBeforePost(Dataset &DataSet)
{
    TfrmRegister::quMasterBeforePost(DataSet);
    Field *nev = quMaster->fieldByName(QStringLiteral("Megnevezes"));
    // A row being inserted has no key of its own yet, so an empty value is passed. An edited row
    // passes its key, for example 12, so that the lookup can tell it from other rows with the same
    // name.
    const QVariant kulcs = quMaster->state() == DatasetState::Insert
        ? QVariant()
        : quMaster->fieldByName(QStringLiteral("AddTetelID"))->value();
    // Runs after the base checks and looks only within this window's table, so the same name may
    // exist in another one. On a match the focus goes to the name before the post is aborted.
    if (AddonsService(quMaster->database()).TetelLetezik(kulcs, FormType(), nev->asString())) {
        ShowWarningMessage(QStringLiteral("A megadott adat már rögzítve lett!"));
        FocusField(nev);
        Abort();
    }
}

TfrmKiegAdat *ShowKiegeszitoAdatFrm(QObject *pOwner, int nUser, int nAddTorzsID, bool bOneFrm)
{
    // nAddTorzsID is passed in the place of the form type, which is how FormType() comes to return
    // it in the methods above.
    return openRegister<TfrmKiegAdat>(pOwner, nUser, bOneFrm, nAddTorzsID);
}
