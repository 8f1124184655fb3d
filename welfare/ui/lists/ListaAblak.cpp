#include "welfare/ui/lists/ListaAblak.h"

#include "common/model/base/DataModule.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/output/MemoEdit.h"
#include "common/ui/output/SzovegSzerkKornyezet.h"
#include "common/ui/templates/SelectIratminta.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dialect.h"
#include "welfare/model/lists/ListaParams.h"
#include "welfare/ui/letters/SzovegSzerkDM.h"
#include "welfare/ui/lists/FrameListaTamogatas.h"
#include "welfare/ui/lists/ListaBeallitasBase.h"

#include <QCheckBox>
#include <QComboBox>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

namespace ListaAblak {

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

ReadOnly::ReadOnly(bool on)
{
    if (!on || !DataModule1)
        return;
    m_db = DataModule1->adbOmnira();
    const Dialect &d = Dialect::of(m_db);
    m_on = !d.inTransaction(m_db) && d.beginReadOnlyTransaction(m_db);
    m_failed = !m_on;
}

ReadOnly::~ReadOnly()
{
    if (m_on)
        Dialect::of(m_db).endReadOnlyTransaction(m_db);
}

bool SQLSzerkesztes(int nUser, int jog, QString &sql, bool *szerkesztett)
{
    if (szerkesztett)
        *szerkesztett = false;
    // The editor is the right's holder's; what he edits runs as one read-only SELECT.
    if (!DataModule1 || !DataModule1->IsActiveFunction(nUser, jog))
        return false;
    QString edited = sql;
    if (!ShowMemoEdit(edited, true))
        return true;
    if (!ListaService::EgyLekerdezes(DataModule1->adbOmnira(), edited)) {
        ShowWarningMessage(ListaService::CsakLekerdezes);
        return false;
    }
    sql = edited;
    if (szerkesztett)
        *szerkesztett = true;
    return true;
}

bool VanSora(const QString &sql)
{
    if (!DataModule1)
        return false;
    QString hiba;
    if (ListaService::VanSora(DataModule1->adbOmnira(), sql, &hiba))
        return true;
    if (!hiba.isEmpty())
        ShowErrorMessage(hiba);
    else
        ShowInformationMessage(ListaService::NincsSor);
    return false;
}

void FillListaParams(TListaParams &params, const QString &sql, const QString &memo, const TframeListaTamogatas *t,
                     const TframeListaBeallitasBase *b)
{
    ListaService::Megjegyzes m;
    m.Memo = memo;
    const FrameListaTamogatas::Feltetel f = t->feltetel();
    m.EllatastKap = f.EllatastKap;
    m.Penzugy = f.Penzugy;
    m.UtalasTipusID = f.UtalasTipusID;
    m.UtalasTipus = t->lucbUtalasTipus->currentText();
    m.Folyositas = f.Folyositas;
    m.FolyositasTol = f.FolyositasTol;
    m.FolyositasIg = f.FolyositasIg;
    m.EgyebIntezkedes = f.EgyebIntezkedes;
    m.IntezkedesID = f.IntezkedesID;
    m.Intezkedes = t->lucbEgyebIntezkedes->currentText();
    params.m_szWhat = ListaService::What(m);
    params.m_szSQL = sql;
    params.m_bNewPage = b->cbLTCsopUjOldalra->isChecked() && b->cbLTCsopUjOldalra->isEnabled();
    if (f.AddTorzsID > 0) {
        params.m_szAdatName = t->lucbEgyebAdat->currentText();
        params.m_szAdatField = QStringLiteral("AddValue");
        params.m_taAdatAlignment = t->GetAdatAlignment();
    }
}

void Korlevelek(QWidget *owner, int nUser, int programType, const QList<ListaService::LevelSor> &sorok, QLabel *label,
                QProgressBar *gauge, const IratmintaValasztoFn &valaszto)
{
    label->setVisible(true);
    gauge->setVisible(true);
    gauge->setRange(1, std::max<int>(1, int(sorok.size())));
    gauge->setValue(1);
    QVariant iratminta;
    const int ellatas = ListaService::LevelEllatas(programType);
    const int valasztas = valaszto ? valaszto(owner, nUser, ellatas, iratminta)
                                   : ShowIratmintaDlg(owner, nUser, ellatas, 0, iratminta);
    if (valasztas == IDOK && !iratminta.isNull()) {
        for (const ListaService::LevelSor &s : sorok) {
            gauge->setValue(std::min(gauge->value() + 1, gauge->maximum()));
            QCoreApplication::processEvents();
            if (!s.Nyomtat)
                continue;
            if (WriteWPFileDM(owner, nUser, s.L.FelvetelID, s.L.KerelemID))
                SzovegSzerkesztoInditasNyomtatas(ProgramSzovegSzerkKornyezet(), nUser, iratminta.toInt());
        }
    }
    ShowInformationMessage(ListaService::LevelekKesz);
}

} // namespace ListaAblak
