/*
 * The dialog runs the grant window on a query for a single grant. The constructor puts that query
 * in place, and RefreshMaster supplies its key before the rows are read.
 */
#include "welfare/ui/grants/TamFelvSz2.h"

#include "welfare/model/grants/KepvTamService.h"

TfrmTamFelvSz2::TfrmTamFelvSz2(TFelvParams *pParams)
    : TamFelvKompakt<TfrmTamFelvSz>(pParams, 320, false)
{
    setObjectName(QStringLiteral("frmTamFelvSz2"));
    quMaster->setSql(KepvTamService::EgyFelvetelSql(Dialect::of(TDataModule1::adbOmniraName)));
    // The decision letter is printed from the calling window.
    m_rejtettAkciok = {aHatarozatNyomtatas};
    // frissites makes this action visible again while browsing, so the handler hides and disables
    // it at its own updates too.
    ActionList1->setOnUpdate(aHatarozatNyomtatas, [](QAction *a) {
        a->setVisible(false);
        a->setEnabled(false);
    });
}

void TfrmTamFelvSz2::RefreshMaster()
{
    // The parameters come from m_kulcs and must be set before the query is read below.
    for (const auto &[nev, ertek] : KepvTamService::EgyFelvetelParameterek(m_kulcs))
        quMaster->setParam(nev, ertek);
    TfrmBaseZimra::RefreshMaster();
}

QVariant TfrmTamFelvSz2::rogzitesMentesben(const QDate &ma)
{
    KepvTamService::RogzitesDatuma(quMaster->database(), quMaster->fieldByName(QStringLiteral("UgyfelID"))->value(), ma);
    return QVariant();
}

int ShowTamFelv2Dlg(TFelvParams *pParams, QVariant &value)
{
    value = QVariant();
    FormPtr<TfrmTamFelvSz2> form(CreateForm<TfrmTamFelvSz2>(pParams));
    return form->PickModal(value);
}
