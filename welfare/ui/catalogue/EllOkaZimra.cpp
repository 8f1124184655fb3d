#include "welfare/ui/catalogue/EllOkaZimra.h"

#include "common/model/base/DataModule.h"
#include "common/ui/codetables/PTELLParosit.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"

#include <QToolButton>

TfrmEllOkaZimra::TfrmEllOkaZimra(QObject *AOwner, int nUser, int nType, int nFormStyle, EllOkaTabla tabla)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle),
      m_t(std::move(tabla))
{
    setWindowTitle(m_t.cim);
    SetTag(m_t.jog);
    quMaster->setSql(m_t.listSql);
    quMaster->setUpdateTable(m_t.tabla, {m_t.kulcs});
    quMaster->addField(QStringLiteral("EllFormaTeljesNev"), FieldKind::String, 143)
        .setDisplayLabel(QStringLiteral("Ellátás neve"))
        .setOrigin(QStringLiteral("COALESCE(F.EllFormaTeljesNev, '')"))
        .setReadOnly(true);
    quMaster->setParam(QStringLiteral("EllFormaID"), 0);
    quMaster->setParam(QStringLiteral("vanellatas"), 0);

    qEllForma = new Dataset(this);
    qEllForma->setObjectName(QStringLiteral("qEllForma"));
    qEllForma->setConnectionName(TDataModule1::adbOmniraName);
    qEllForma->setSql(m_t.formaSql);
    qPTell = new Dataset(this);
    qPTell->setObjectName(QStringLiteral("qPTell"));
}

Field &TfrmEllOkaZimra::RejtettMezo(const char *name, FieldKind kind, const char *label, int size)
{
    return quMaster->addField(QString::fromLatin1(name), kind, size)
        .setDisplayLabel(QString::fromUtf8(label))
        .setOrigin(m_t.alias + QLatin1Char('.') + QString::fromLatin1(name))
        .setVisible(false);
}

void TfrmEllOkaZimra::PTellParositvaMezo()
{
    quMaster->addField(QStringLiteral("PTellParositva"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Ptell párosítás"))
        .setOrigin(QStringLiteral("CASE WHEN %1.PTellKodID IS NULL THEN 0 ELSE 1 END").arg(m_t.alias))
        .setReadOnly(true);
}

void TfrmEllOkaZimra::Kotes(DBLookupComboBox *ellForma, DBLookupComboBox *ptellKod, QToolButton *ptellGomb)
{
    luEllForma = ellForma;
    cbPTellKod = ptellKod;
    btnPTellKod = ptellGomb;
    luEllForma->setListSource(new DataSource(qEllForma, this));
    luEllForma->setKeyField(QStringLiteral("EllFormaID"));
    luEllForma->setListField(QStringLiteral("EllFormaTeljesNev"));
    luEllForma->setDataSource(dsMaster);
    luEllForma->setDataField(QStringLiteral("EllFormaID"));

    aPTellKod = ActionList1->addAction(QStringLiteral("aPTellKod"), QStringLiteral("..."));
    btnPTellKod->setDefaultAction(aPTellKod);
    ConnectPTELLParositAction(this, aPTellKod, [szotar = m_t.szotar] { return szotar; });
    plMasterClient->setVisible(true);
}

void TfrmEllOkaZimra::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    SetCanDelete((!m_t.torlesJoggal || CanInsert()) && GetFormStyle() != FormStyleModal);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    try {
        FormaNyitasElott();
        qEllForma->open();
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    FillPTELLCombo(cbPTellKod, qPTell, m_t.szotar);
    cbPTellKod->setDataSource(dsMaster);
    cbPTellKod->setDataField(QStringLiteral("PTellKodID"));
    RefreshMaster();
}

void TfrmEllOkaZimra::RefreshMaster()
{
    quMaster->setParam(QStringLiteral("EllFormaID"), m_ellFormaID.isNull() ? 0 : m_ellFormaID.toInt());
    TfrmBaseZimra::RefreshMaster();
}

int TfrmEllOkaZimra::Valasztas(QVariant &Value)
{
    SetTableIDName(m_t.kulcs);
    AfterConstruction();
    SetSelectedFieldValue(Value);
    const int result = ShowModal();
    if (result == IDOK)
        Value = GetSelectedFieldValue();
    return result;
}
