/*
 * Builds the common part of a reason list: puts the benefit kind's column before the reason's own,
 * feeds the kind lookup and pairs rows with the dictionary. Kotes must have run before
 * RegisterCreate, which opens the kinds and fills the pairing combo through the widgets stored
 * there. The kind to list is held in m_ellFormaID and reaches the query at each RefreshMaster.
 */
#include "welfare/ui/catalogue/EllOkaZimra.h"

#include "common/model/base/DataModule.h"
#include "common/ui/codetables/PTELLParosit.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "common/model/base/NamedDataset.h"

#include <QToolButton>

RegisterDescription TfrmEllOkaZimra::Leiras(RegisterDescription reason)
{
    // COALESCE turns a missing kind name into an empty text, so the column is not NULL.
    reason.columns.prepend({.name = "EllFormaTeljesNev",
                            .size = 143,
                            .label = QStringLiteral("Ellátás neve"),
                            .origin = QStringLiteral("COALESCE(F.EllFormaTeljesNev, '')"),
                            .readOnly = true});
    reason.sortColumn = 1;
    return reason;
}

RegisterColumn TfrmEllOkaZimra::PTellParositvaOszlop(const QString &alias)
{
    return {.name = "PTellParositva",
            .kind = FieldKind::Boolean,
            .label = QStringLiteral("Ptell párosítás"),
            .origin = QStringLiteral("CASE WHEN %1.PTellKodID IS NULL THEN 0 ELSE 1 END").arg(alias),
            .readOnly = true};
}

TfrmEllOkaZimra::TfrmEllOkaZimra(QObject *AOwner, int nUser, int nType, int nFormStyle,
                                 const RegisterDescription &description, EllOkaTabla tabla)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, description),
      m_t(std::move(tabla))
{
    quMaster->setParam(QStringLiteral("EllFormaID"), 0);
    quMaster->setParam(QStringLiteral("vanellatas"), 0);

    qEllForma = NewNamedDataset(this, TDataModule1::adbOmniraName, "qEllForma", m_t.formaSql);
    qPTell = new Dataset(this);
    qPTell->setObjectName(QStringLiteral("qPTell"));
}

void TfrmEllOkaZimra::Kotes(DBLookupComboBox *ellForma, DBLookupComboBox *ptellKod, QToolButton *ptellGomb)
{
    luEllForma = ellForma;
    cbPTellKod = ptellKod;
    btnPTellKod = ptellGomb;
    luEllForma->setListSource(new DataSource(qEllForma, this));
    luEllForma->setKeyField(QStringLiteral("EllFormaID"));
    luEllForma->setListField(QStringLiteral("EllFormaTeljesNev"));

    aPTellKod = ActionList1->addAction(QStringLiteral("aPTellKod"), QStringLiteral("..."));
    btnPTellKod->setDefaultAction(aPTellKod);
    // The lambda holds its own copy of the dictionary name.
    ConnectPTELLParositAction(this, aPTellKod, [szotar = m_t.szotar] { return szotar; });
}

void TfrmEllOkaZimra::RegisterCreate()
{
    // With torlesJoggal false the right to insert is not asked; a form of the modal style forbids
    // deletion either way.
    SetCanDelete((!m_t.torlesJoggal || CanInsert()) && GetFormStyle() != FormStyleModal);
    TryDatabase([&] {
        // Last point where a derived form can set parameters that the kinds query needs.
        FormaNyitasElott();
        qEllForma->open();
    });
    FillPTELLCombo(cbPTellKod, qPTell, m_t.szotar, dsMaster);
}

void TfrmEllOkaZimra::RefreshMaster()
{
    // A null kind is sent as 0, the same value the constructor sets.
    quMaster->setParam(QStringLiteral("EllFormaID"), m_ellFormaID.isNull() ? 0 : m_ellFormaID.toInt());
    TfrmRegister::RefreshMaster();
}

int TfrmEllOkaZimra::Valasztas(QVariant &Value)
{
    AfterConstruction();
    SetSelectedFieldValue(Value);
    const int result = ShowModal();
    if (result == IDOK)
        Value = GetSelectedFieldValue();
    return result;
}
