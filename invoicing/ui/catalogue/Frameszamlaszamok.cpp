/*
 * Keeps a supplier's further bank accounts in a working table while the supplier window is open.
 * The constructor builds the controls and the fields. Open then names and creates the working
 * table and hands over to the base frame. RefreshTable fills it for the master's current supplier,
 * tbFrTableBeforePost vets an account before it is stored, Ment copies the rows back and Close
 * drops the table. They all rely on the table name set in Open, so Open has to run first.
 */
#include "invoicing/ui/catalogue/Frameszamlaszamok.h"

#include "common/model/lib/tsCheck.h"
#include "common/ui/lists/ControlRoutines.h"
#include "invoicing/model/catalogue/SzallitoSzamlaszamok.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "ui_Frameszamlaszamok.h"
#include "platform/ui/BoxInsert.h"

#include <QBoxLayout>
#include <QLabel>

using namespace SzallitoSzamlaszamok;

namespace {

const QString HashNev = QStringLiteral("#SzlaSzallitoszamlaszamaiTmp");

QString hibaSzoveg(int code)
{
    return QStringLiteral("Hibás adatbázis művelet.\rHibaszám: %1.").arg(code);
}

} // namespace

Tframeszamlaszamok::Tframeszamlaszamok(QWidget *parent)
    : TframeBase(parent)
{
    setObjectName(QStringLiteral("frameszamlaszamok"));
    Ui::Tframeszamlaszamok::setupUi(plFrPanel1);
    declareFields();
    edBank->setDataSource(dsFrTable);
    edBank->setDataField(QStringLiteral("SzallitoBank"));
    edSzamlaSzam->setDataSource(dsFrTable);
    edSzamlaSzam->setDataField(QStringLiteral("SzamlaSzam"));
    connect(edSzamlaSzam, &QLineEdit::textChanged, this, [this] { SzamlaszamSzinezes(); });

    // "Töröl" beside the base's buttons.
    btnDelete1 = new ActionButton(pnlBtn);
    btnDelete1->setObjectName(QStringLiteral("btnDelete1"));
    btnDelete1->setAction(FrDSDelete);
    insertIntoBox(pnlBtn, 4, btnDelete1);
}

void Tframeszamlaszamok::declareFields()
{
    tbFrTable->addField(QStringLiteral("SzallitoBank"), FieldKind::String, 50).setDisplayLabel(QStringLiteral("Bank"));
    tbFrTable->addField(QStringLiteral("SzamlaSzam"), FieldKind::String, 26)
        .setDisplayLabel(QStringLiteral("Számlaszám"))
        .setRequired(true);
    // The hidden key identifies a row twice: Open passes it to setUpdateTable, and the duplicate
    // check uses it to leave out the row being edited.
    tbFrTable->addField(QStringLiteral("SzamlaszamID"), FieldKind::Integer).setAutoIncrement(true).setVisible(false);
}

void Tframeszamlaszamok::Open(int nUserID, Dataset *dsMaster, qint64 number)
{
    // The name comes first because Letrehoz, ListSql and setUpdateTable below all read it through
    // TableName(). The connection comes next, since Letrehoz creates the table on the database of
    // this dataset.
    SetTableName(HashNev, number);
    tbFrTable->setConnectionName(dsMaster->connectionName());
    Letrehoz(tbFrTable->database(), TableName());
    tbFrTable->setSql(ListSql(TableName()));
    tbFrTable->setUpdateTable(TableName(), {QStringLiteral("SzamlaszamID")});
    TframeBase::Open(nUserID, dsMaster);
}

int Tframeszamlaszamok::RefreshTable(int nState, bool bReopen)
{
    QVariant id;
    // The id stays null when the master is closed, empty or inserting, so a new supplier does not
    // get another one's accounts.
    if (m_dsMaster && m_dsMaster->isActive() && m_dsMaster->state() != DatasetState::Insert && !m_dsMaster->isEmpty())
        id = m_dsMaster->fieldByName(QStringLiteral("SzallitoID"))->value();
    TMoveProcedure sp;
    sp.Procedure = [table = TableName(), id](const QSqlDatabase &db, int allapot) {
        RoutineResult r;
        r.code = SzlaSzallitoSzamlaszamaiMove(db, table, id, allapot);
        return r;
    };
    return TframeBase::RefreshTable(sp, nState, bReopen);
}

void Tframeszamlaszamok::Ment(const QVariant &szallitoID)
{
    // A non-zero code becomes an exception, so a failed write leaves the caller's save instead of
    // passing unnoticed.
    const int code = SzlaSzallitoSzamlaszamaiMove(tbFrTable->database(), TableName(), szallitoID, Allapot::Ment);
    if (code != 0)
        throw DatasetError(hibaSzoveg(code), code);
}

void Tframeszamlaszamok::Close()
{
    TframeBase::Close();
    // The dataset is closed before its table is dropped. An empty name means Open has not run, so
    // there is nothing to drop.
    if (!TableName().isEmpty() && tbFrTable->database().isOpen())
        SzlaSzallitoSzamlaszamaiMove(tbFrTable->database(), TableName(), QVariant(), Allapot::Befejez);
}

void Tframeszamlaszamok::SzamlaszamSzinezes()
{
    setTextRed(edSzamlaSzam, CHECK_SZLASZ(edSzamlaSzam->fieldText(), false) != 0);
}

void Tframeszamlaszamok::tbFrTableBeforePost(Dataset &DataSet)
{
    // Brings the text still in the edit into the field, which the check below reads.
    edSzamlaSzam->updateData();
    const QString elsodleges = m_dsMaster ? m_dsMaster->fieldByName(QStringLiteral("SzallitoSzamlaszam"))->asString()
                                          : QString();
    // An edited row is left out of the comparison, otherwise it would clash with its own stored
    // copy. An inserted row has nothing to leave out.
    const QVariant kihagyott = DataSet.state() == DatasetState::Edit
        ? DataSet.fieldByName(QStringLiteral("SzamlaszamID"))->value()
        : QVariant();
    const QString hiba = TovabbiSzamlaHiba(DataSet.database(), TableName(),
                                           DataSet.fieldByName(QStringLiteral("SzamlaSzam"))->asString(), elsodleges,
                                           kihagyott);
    if (!hiba.isEmpty()) {
        ShowWarningMessage(hiba);
        Abort();
    }
    TframeBase::tbFrTableBeforePost(DataSet);
}
