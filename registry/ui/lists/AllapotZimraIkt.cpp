#include "registry/ui/lists/AllapotZimraIkt.h"

#include "platform/ui/DBControls.h"

TfrmAllapotZimraIkt::TfrmAllapotZimraIkt(QObject *AOwner, int nUser, int nType, int nFormStyle, QString kulcs,
                                         UjKulcsFv ujKulcs)
    : TfrmBaseZimraIkt(AOwner, nUser, nType, nFormStyle),
      m_kulcs(std::move(kulcs)),
      m_ujKulcs(std::move(ujKulcs))
{
}

void TfrmAllapotZimraIkt::AlapMezok(const QString &megnevezesFelirat, bool kotelezo)
{
    quMaster->addField(m_kulcs, FieldKind::Integer).setOrigin(m_kulcs).setVisible(false);
    quMaster->addField(QStringLiteral("Megnevezes"), FieldKind::String, 50)
        .setDisplayLabel(megnevezesFelirat)
        .setOrigin(QStringLiteral("Megnevezes"))
        .setRequired(kotelezo);
}

void TfrmAllapotZimraIkt::JelzoMezok(QList<Jelzo> jelzok)
{
    m_jelzok = std::move(jelzok);
    for (const Jelzo &j : m_jelzok)
        quMaster->addField(j.oszlop, FieldKind::Boolean)
            .setDisplayLabel(j.felirat)
            .setOrigin(j.oszlop)
            .setVisible(false);
}

void TfrmAllapotZimraIkt::Kotes(DBEdit *megnevezes)
{
    megnevezes->setDataSource(dsMaster);
    megnevezes->setDataField(QStringLiteral("Megnevezes"));
    for (const Jelzo &j : m_jelzok) {
        auto *box = findChild<DBCheckBox *>(QStringLiteral("cb") + j.oszlop);
        box->setDataSource(dsMaster);
        box->setDataField(j.oszlop);
    }
    plMasterClient->setVisible(true);
}

void TfrmAllapotZimraIkt::FormCreate(QObject *Sender)
{
    TfrmBaseZimraIkt::FormCreate(Sender);
    FileImport->setVisible(false);
    SetCanDelete(CanInsert());
    FileSaveAsExport->setVisible(true);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    RefreshMaster();
}

void TfrmAllapotZimraIkt::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimraIkt::quMasterNewRecord(DataSet);
    for (const Jelzo &j : m_jelzok)
        quMaster->fieldByName(j.oszlop)->setValue(false);
}

void TfrmAllapotZimraIkt::quMasterBeforePost(Dataset &DataSet)
{
    TfrmBaseZimraIkt::quMasterBeforePost(DataSet);
    if (DataSet.state() == DatasetState::Insert)
        quMaster->fieldByName(m_kulcs)->setValue(m_ujKulcs(quMaster->database()));
}
