/*
 * Binds the form's widgets to the shared settings frame and passes the chosen type, the
 * client-only box and the items to ListaService, which supplies the columns and fills m_spSQL.
 */
#include "welfare/ui/lists/ListaBeallitasFrame.h"
#include "ui_ListaBeallitasFrame.h"

#include "common/model/base/DataModule.h"

#include <QCheckBox>
#include <QComboBox>

using namespace ListaService;

TframeListaBeallitas::TframeListaBeallitas(QWidget *parent)
    : TframeListaBeallitasBase(parent)
{
    Ui::TframeListaBeallitas ui;
    // setupUi makes the widgets children of this frame, so the local ui may go once the pointers
    // are taken.
    ui.setupUi(this);
    cbListaTipus = ui.cbListaTipus;
    cbCsakUgyfel = ui.cbCsakUgyfel;
    cbLTCsopUjOldalra = ui.cbLTCsopUjOldalra;
    cbLTOsszevont = ui.cbLTOsszevont;
    lvRendezes = ui.lvRendezes;
    init();
}

void TframeListaBeallitas::Open(int nUserID)
{
    // Without a data module the program type is 14.
    Open(nUserID, DataModule1 ? DataModule1->GetDBAppType() : 14);
}

void TframeListaBeallitas::Open(int nUserID, int programType)
{
    openSettings(nUserID);
    m_programType = programType;
}

QString TframeListaBeallitas::beallitasSection() const
{
    return QStringLiteral("Classes\\TframeListaBeallitas");
}

QList<Mezo> TframeListaBeallitas::mezoTabla() const
{
    return ListaService::mezoTabla(GetType(), cbCsakUgyfel->isChecked());
}

void TframeListaBeallitas::RefreshSQL()
{
    if (!m_spSQL)
        m_spSQL = std::make_unique<TSQLParams>();
    ListaService::RefreshSQL(*m_spSQL, GetType(), cbCsakUgyfel->isChecked(), Tetelek());
}

void TframeListaBeallitas::tipusValtozott()
{
    const int type = GetType();
    cbLTOsszevont->setEnabled(type == IDX_Nevsor || type == IDX_EgyszLista);
    // Every type change sets this box anew, overriding what the user ticked before.
    cbLTOsszevont->setChecked(type == IDX_Nevsor);
    cbCsakUgyfel->setEnabled(type == IDX_Nevsor);
}
