/*
 * Edits one row of EllKKFizetes, its date and amount, through controls bound to dsMaster. The
 * constructor sets up the query, the fields and the bindings; FormCreate then lets the base class
 * prepare the record and fills in the loan key if the record is new. The loan key has no control
 * on the form, so this assignment is what ties a new payment to its loan.
 */
#include "welfare/ui/repayments/KKFizetes.h"

#include "platform/ui/DBControls.h"
#include "ui_KKFizetes.h"

#include <QTabWidget>

TFrmKKFizetes::TFrmKKFizetes(QObject *Owner, int UserID, const QVariant &ID, int Method, int SzocKolcsonID)
    : TFrmBaseDataRow(Owner, UserID, QStringLiteral("EllKKFizetes"), QStringLiteral("ID"), ID, Method),
      m_kolcsonID(SzocKolcsonID)
{
    setObjectName(QStringLiteral("FrmKKFizetes"));
    setWindowTitle(QStringLiteral("Kamatmentes kölcsön - Fizetés adatai"));
    quMaster->setSql(QStringLiteral("SELECT ID, SzocKolcsonID, Datum, Osszeg FROM EllKKFizetes"));
    quMaster->addField(QStringLiteral("ID"), FieldKind::Integer).setAutoIncrement(true);
    quMaster->addField(QStringLiteral("SzocKolcsonID"), FieldKind::Integer);
    quMaster->addField(QStringLiteral("Datum"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Fizetés időpontja"));
    quMaster->addField(QStringLiteral("Osszeg"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Kifizetett összeg(Ft)"))
        .setDisplayFormat(QStringLiteral("### ### ##0"));
    // ID is the key by which the edited row is found again in EllKKFizetes when it is written
    // back.
    quMaster->setUpdateTable(QStringLiteral("EllKKFizetes"), {QStringLiteral("ID")});
    PageControl1->setTabText(PageControl1->indexOf(tsMain), QStringLiteral("Kamatmentes kölcsön törlesztése"));
    Ui::FrmKKFizetes::setupUi(PanelMain);
    dtDatum->setDataSource(dsMaster);
    dtDatum->setDataField(QStringLiteral("Datum"));
    edOsszeg->setDataSource(dsMaster);
    edOsszeg->setDataField(QStringLiteral("Osszeg"));
}

void TFrmKKFizetes::FormCreate(QObject *Sender)
{
    // The base call has to come first, because the state tested below is the one it leaves the
    // dataset in.
    TFrmBaseDataRow::FormCreate(Sender);
    // A new repayment belongs to the current loan; an edited one keeps its own.
    if (quMaster->state() == DatasetState::Insert)
        quMaster->fieldByName(QStringLiteral("SzocKolcsonID"))->setValue(m_kolcsonID);
}
