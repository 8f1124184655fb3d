/*
 * Runs the termination page of the grant window. bind() ties the page's own widgets to the grant
 * row, and kapcsol() must come before the buttons or panel() are used, since they reach the row
 * through m_w unchecked. Both buttons apply field changes worked out by TamFelvReakcio, then call
 * panel() to derive visibility, required fields and button state again from the row.
 */
#include "welfare/ui/grants/TamFelvSzMegszuntetesLap.h"

#include "welfare/model/grants/TamFelvMegszuntetes.h"
#include "welfare/model/grants/TamFelvReakcio.h"
#include "welfare/ui/grants/PenzugyFrame.h"
#include "welfare/ui/grants/TamFelvSz.h"
#include "welfare/ui/grants/TamFelvSzEllatasLap.h"
#include "welfare/ui/grants/TamFelvSzMezok.h"
#include "ui_TamFelvSzEllatasLap.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/ui/DBControls.h"
#include "ui_TamFelvSzMegszuntetesLap.h"

#include <QComboBox>
#include <QPushButton>

TamFelvSzMegszuntetesLap::TamFelvSzMegszuntetesLap(QWidget *parent)
    : MegszuntetesLap(parent),
      m_ui(std::make_unique<Ui::TamFelvSzMegszuntetesLap>())
{
    m_ui->setupUi(this);
    vezerlok(*m_ui);
    m_jovedelem = {m_ui->lbMegszEgyFoJov, m_ui->edMegszEgyFoJov, m_ui->luMegszPenznem, m_ui->btnMegszEgyFoJov};
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// forward-declares that class.
TamFelvSzMegszuntetesLap::~TamFelvSzMegszuntetesLap() = default;

void TamFelvSzMegszuntetesLap::bind(DataSource *felvetel, Dataset *okok, Dataset *penznemek)
{
    MegszuntetesLap::bind(felvetel, okok, penznemek);
    m_ui->cbMegszFellebbezett->setDataSource(felvetel);
    m_ui->cbMegszFellebbezett->setDataField(QStringLiteral("Megsz_Fellebbezett"));
    m_ui->edMegsz_Indok->setDataSource(felvetel);
    m_ui->edMegsz_Indok->setDataField(QStringLiteral("Megsz_Indok"));
}

void TamFelvSzMegszuntetesLap::kapcsol(TfrmTamFelvSz &ablak)
{
    m_w = &ablak;
    connect(btnMegszuntetes, &QPushButton::clicked, this, [this] { megszuntetes(); });
    connect(btnVisszavonas, &QPushButton::clicked, this, [this] { visszavonas(); });
    // Only the user's pick of a reason moves the income fields.
    connect(luMegszOka, &QComboBox::activated, this, [this] { okValasztas(); });
}

void TamFelvSzMegszuntetesLap::panel()
{
    TfrmTamFelvSz &w = *m_w;
    if (!w.quMaster->isActive())
        return;
    const bool megszunt = w.mezo("Megszunt").toBool();
    const bool lap = w.pageMaster->isTabVisible(w.pageMaster->indexOf(this));
    const bool lathato = lap && w.rendszeresJogcim() && megszunt;
    panelLathato(lathato);
    // Number and reason are required only while the panel shows, so both requirements are lifted
    // once it hides. A field absent from the dataset is skipped.
    for (const char *mezoNev : {"MegszUgyiratszam", "MegszOkaID"})
        if (Field *f = w.quMaster->findField(QString::fromLatin1(mezoNev)))
            f->setRequired(lathato);
    // The buttons ignore the tab's visibility: with a hidden tab and a terminated regular grant in
    // edit, lathato is false but both arguments here are true.
    gombok(w.szerkeszt() && w.rendszeresJogcim(), megszunt);
}

void TamFelvSzMegszuntetesLap::megszuntetes()
{
    TfrmTamFelvSz &w = *m_w;
    if (!w.szerkeszt() || !w.rendszeresJogcim())
        return;
    btnMegszuntetes->setEnabled(false);
    QList<TamFelvReakcio::Beiras> beirasok = TamFelvReakcio::SzocMegszuntetes(
        TfrmTamFelvSz::Ma ? TfrmTamFelvSz::Ma() : QDate::currentDate(), w.mezo("MegszunesDatuma"),
        w.mezo("FelvUgyiratszam"));
    // The last entry is held back and written alone, after the others and after focus has moved to
    // the end date. The list must not be empty.
    const TamFelvReakcio::Beiras megszunt = beirasok.takeLast();
    w.m_mezok->alkalmaz(beirasok);
    w.m_ellatasLap->ui().dtMegszunesDatuma->setFocus();
    w.m_mezok->alkalmaz({megszunt});
    panel();
    // A failed delete is only reported; the values written above stay on the row.
    if (!w.frPenzugy->DeleteMegszuntTamogatas())
        ShowErrorMessage(w.frPenzugy->UtolsoHiba());
}

void TamFelvSzMegszuntetesLap::visszavonas()
{
    TfrmTamFelvSz &w = *m_w;
    if (!w.szerkeszt() || !w.rendszeresJogcim())
        return;
    btnVisszavonas->setEnabled(false);
    w.m_mezok->alkalmaz(TamFelvReakcio::SzocVisszavonas());
    panel();
}

void TamFelvSzMegszuntetesLap::okValasztas()
{
    if (m_w->quMaster->state() == DatasetState::Browse)
        return;
    // Decided by the reason's displayed text, not its ID, so rewording a reason can change the
    // outcome.
    jovedelemLathato(!TamFelvMegszuntetes::JovedelemRejtett(luMegszOka->currentText()));
}
