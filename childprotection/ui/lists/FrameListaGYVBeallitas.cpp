/*
 * Adapts the shared list settings frame to the child-protection listing. The constructor hands the
 * form's widgets to the pointers that the base frame and this class work with, and the overridden
 * hooks answer with this listing's settings section and column table. The column table depends on
 * two things together, the list type and the clients-only box, while tipusValtozott decides which
 * options the chosen type leaves usable.
 */
#include "childprotection/ui/lists/FrameListaGYVBeallitas.h"
#include "ui_FrameListaGYVBeallitas.h"

#include "childprotection/model/lists/ListaGYVService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTreeWidget>

TframeListaGYVBeallitas::TframeListaGYVBeallitas(QWidget *parent)
    : TframeListaBeallitasBase(parent)
{
    Ui::TframeListaGYVBeallitas ui;
    ui.setupUi(this);
    cbListaTipus = ui.cbListaTipus;
    ChB_CsakUgyfel = ui.ChB_CsakUgyfel;
    // The base frame's pointer and this class's own must name the same box, since the column table
    // is read from one and base code may use the other.
    cbCsakUgyfel = ChB_CsakUgyfel;
    rgpUgyfel = ui.rgpUgyfel;
    rbEllatott = ui.rbEllatott;
    rbKepviselo = ui.rbKepviselo;
    cbLTCsopUjOldalra = ui.cbLTCsopUjOldalra;
    cbLTOsszevont = ui.cbLTOsszevont;
    lvRendezes = ui.lvRendezes;
    init();
    // Brings the options in line with the initial type; it works on the widget pointers, so it has
    // to follow their assignment.
    tipusValtozott();
}

void TframeListaGYVBeallitas::Open(int nUserID)
{
    openSettings(nUserID);
    rgpUgyfel->setEnabled(true);
}

bool TframeListaGYVBeallitas::IsKepviseloListazva() const
{
    return rbKepviselo->isChecked();
}

void TframeListaGYVBeallitas::RefreshSQL()
{
    if (!m_spSQL)
        m_spSQL = std::make_unique<TSQLParams>();
    ListaGYV::RefreshSQL(*m_spSQL, GetType(), ChB_CsakUgyfel->isChecked(), Tetelek());
}

QString TframeListaGYVBeallitas::beallitasSection() const
{
    return QStringLiteral("Classes\\TframeListaGYVBeallitas");
}

QList<ListaService::Mezo> TframeListaGYVBeallitas::mezoTabla() const
{
    return ListaGYV::mezoTabla(GetType(), ChB_CsakUgyfel->isChecked());
}

void TframeListaGYVBeallitas::tipusValtozott()
{
    using namespace ListaGYV;
    const int type = GetType();
    lvRendezes->setToolTip(cbListaTipus->currentText());
    cbLTCsopUjOldalra->setEnabled(type != IDX_KepviseloLista);
    cbLTOsszevont->setEnabled(type == IDX_Nevsor || type == IDX_ReszlLista);
    // Forced on for the name list and off for every other type; the detailed list may still tick
    // it by hand, as the box stays enabled there.
    cbLTOsszevont->setChecked(type == IDX_Nevsor);
    ChB_CsakUgyfel->setEnabled(type == IDX_Nevsor);
    if ((type == IDX_ReszlLista || type == IDX_KepviseloLista) && ItemCount() > IDX_Kikapcsolt)
        Item(IDX_Kikapcsolt)->setCheckState(0, Qt::Unchecked);
    // IsKepviseloListazva reads the radio button even while the group is hidden, so leaving the
    // name list also moves the choice back to rbEllatott.
    rgpUgyfel->setVisible(type == IDX_Nevsor);
    if (type != IDX_Nevsor)
        rbEllatott->setChecked(true);
}
