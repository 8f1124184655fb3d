/*
 * Lets the user edit print options and a list of signature captions, and moves both between the
 * widgets and a settings key. LoadJegyzekSettings has to run before SaveJegyzekSettings, because
 * it remembers the key, the section and the summed mode that saving uses. In between the widgets
 * hold the data: Opciok and Alairasok read them afresh at each call. The menu handlers change the
 * list alone, so an edit reaches the key only through SaveJegyzekSettings.
 */
#include "payments/ui/runs/FrameUtalasJegyzekekBeallitasai.h"
#include "ui_FrameUtalasJegyzekekBeallitasai.h"

#include "platform/settings/SettingsKey.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

#include <algorithm>

namespace jegyzekbeallitas {

const QString Cim = QStringLiteral("Aláírások");
const QString Kerdes = QStringLiteral("Új aláírás:");

} // namespace jegyzekbeallitas

using KifizetesiJegyzek::Alairas;
using KifizetesiJegyzek::Beallitasok;
using KifizetesiJegyzek::JegyzekOpciok;

TFrameUtalasJegyzekekBeallitasai::TFrameUtalasJegyzekekBeallitasai(QWidget *parent)
    : QFrame(parent)
{
    Ui::TFrameUtalasJegyzekekBeallitasai::setupUi(this);
    // clang-format off
    // clang-format on

    pmAlairas = new QMenu(this);
    pmAlairas->setObjectName(QStringLiteral("pmAlairas"));
    miUj = pmAlairas->addAction(QStringLiteral("Új"), this, &TFrameUtalasJegyzekekBeallitasai::ujAlairas);
    miModosit = pmAlairas->addAction(QStringLiteral("Módosít"), this, &TFrameUtalasJegyzekekBeallitasai::modositAlairas);
    miTorol = pmAlairas->addAction(QStringLiteral("Töröl"), this, &TFrameUtalasJegyzekekBeallitasai::torolAlairas);
    // The list reports the position relative to its viewport, so the viewport, not the frame, maps
    // it to the screen.
    connect(ChLB_AlairasJegyzek, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pmAlairas->popup(ChLB_AlairasJegyzek->viewport()->mapToGlobal(at)); });
    connect(cbSignList, &QCheckBox::toggled, ChLB_AlairasJegyzek, &QWidget::setEnabled);
    ChLB_AlairasJegyzek->setEnabled(false);
    allapot();
}

void TFrameUtalasJegyzekekBeallitasai::LoadJegyzekSettings(SettingsKey *key, const QString &section, bool osszesitett)
{
    // The key is kept as a plain pointer and used again when saving, so it must outlive that call.
    // With a null key the frame shows default options and no captions, and saving does nothing.
    m_key = key;
    m_section = section;
    m_osszesitett = osszesitett;
    const JegyzekOpciok o = key ? JegyzekOpciok::olvas(*key, section, osszesitett) : JegyzekOpciok();
    cbAtvevoNeveBold->setChecked(o.atvevoNeveBold);
    cbForceNewPage->setChecked(o.forceNewPage);
    cbResetAfterPrint->setChecked(o.resetAfterPrint);
    ChB_jogcimenkent->setChecked(o.jogcimenkent);
    cbSorkoz->setCurrentIndex(o.sorkoz);
    cbSignList->setChecked(o.signList);
    // The toggled signal comes only when the mark changes, so the list is set directly as well.
    ChLB_AlairasJegyzek->setEnabled(o.signList);
    cbEllatasbanReszesul->setChecked(o.ellatasbanReszesul);
    cbEllatasbanReszesul->setVisible(!osszesitett);

    // Emptied first, so that loading a second time does not double the captions.
    ChLB_AlairasJegyzek->clear();
    const QList<Alairas> alairasok = key ? KifizetesiJegyzek::AlairasokBetoltese(*key, section) : QList<Alairas>();
    for (const Alairas &a : alairasok)
        hozzaad(a);
    if (ChLB_AlairasJegyzek->count() > 0)
        ChLB_AlairasJegyzek->setCurrentRow(0);
    allapot();
}

void TFrameUtalasJegyzekekBeallitasai::SaveJegyzekSettings()
{
    if (!m_key)
        return;
    Opciok().ir(*m_key, m_section, m_osszesitett);
    KifizetesiJegyzek::AlairasokMentese(*m_key, m_section, Alairasok());
}

JegyzekOpciok TFrameUtalasJegyzekekBeallitasai::Opciok() const
{
    JegyzekOpciok o;
    o.atvevoNeveBold = cbAtvevoNeveBold->isChecked();
    o.forceNewPage = cbForceNewPage->isChecked();
    o.resetAfterPrint = cbResetAfterPrint->isChecked();
    o.jogcimenkent = ChB_jogcimenkent->isChecked();
    // A combo box without a selection gives -1, which is returned as 0.
    o.sorkoz = std::max(0, cbSorkoz->currentIndex());
    o.signList = cbSignList->isChecked();
    // In the summed mode the result is false even if the hidden box was loaded as checked.
    o.ellatasbanReszesul = !m_osszesitett && cbEllatasbanReszesul->isChecked();
    return o;
}

// Returns unchecked captions too, each with its mark and in list order, so that saving does not
// lose them.
QList<Alairas> TFrameUtalasJegyzekekBeallitasai::Alairasok() const
{
    QList<Alairas> out;
    for (int i = 0; i < ChLB_AlairasJegyzek->count(); ++i) {
        const QListWidgetItem *item = ChLB_AlairasJegyzek->item(i);
        out.append({item->text(), item->checkState() == Qt::Checked});
    }
    return out;
}

Beallitasok TFrameUtalasJegyzekekBeallitasai::JegyzekBeallitasok() const
{
    return Beallitasok::of(Opciok(), Alairasok());
}

void TFrameUtalasJegyzekekBeallitasai::hozzaad(const Alairas &a)
{
    // The constructor appends the item to the list, which then owns it.
    auto *item = new QListWidgetItem(a.felirat, ChLB_AlairasJegyzek);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(a.bejelolt ? Qt::Checked : Qt::Unchecked);
}

// Compares whole captions without regard to case: "Fő" finds "fő" but not "Fő 2". Gives the first
// matching row, or -1.
int TFrameUtalasJegyzekekBeallitasai::helye(const QString &felirat) const
{
    for (int i = 0; i < ChLB_AlairasJegyzek->count(); ++i)
        if (ChLB_AlairasJegyzek->item(i)->text().compare(felirat, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TFrameUtalasJegyzekekBeallitasai::ujAlairas()
{
    bool ok = false;
    const QString uj = QInputDialog::getText(this, jegyzekbeallitas::Cim, jegyzekbeallitas::Kerdes, QLineEdit::Normal, QString(), &ok).trimmed();
    if (!ok || uj.isEmpty())
        return;
    // The captions are stored by name: a caption already listed is chosen, not doubled.
    int sor = helye(uj);
    if (sor < 0) {
        // A new caption starts checked and lands in the last row; one found by helye keeps its
        // mark.
        hozzaad({uj, true});
        sor = ChLB_AlairasJegyzek->count() - 1;
    }
    ChLB_AlairasJegyzek->setCurrentRow(sor);
    allapot();
}

void TFrameUtalasJegyzekekBeallitasai::modositAlairas()
{
    QListWidgetItem *item = ChLB_AlairasJegyzek->currentItem();
    if (!item)
        return;
    bool ok = false;
    const QString uj = QInputDialog::getText(this, jegyzekbeallitas::Cim, jegyzekbeallitas::Kerdes, QLineEdit::Normal, item->text(), &ok).trimmed();
    if (!ok || uj.isEmpty() || uj == item->text())
        return;
    // The row itself may match, so a change of case alone passes: "fő" can become "Fő". A match in
    // another row leaves the caption as it was.
    const int masik = helye(uj);
    if (masik >= 0 && masik != ChLB_AlairasJegyzek->row(item))
        return;
    item->setText(uj);
}

void TFrameUtalasJegyzekekBeallitasai::torolAlairas()
{
    const int sor = ChLB_AlairasJegyzek->currentRow();
    if (sor < 0)
        return;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete ChLB_AlairasJegyzek->takeItem(sor);
    // Selects the row that moved up, or the new last one: deleting row 2 of three gives min(2, 1)
    // = 1, deleting row 0 gives 0.
    if (ChLB_AlairasJegyzek->count() > 0)
        ChLB_AlairasJegyzek->setCurrentRow(std::min(sor, ChLB_AlairasJegyzek->count() - 1));
    allapot();
}

// Renaming and deleting need a row. This must be called after each change in the number of rows;
// renaming leaves that number alone.
void TFrameUtalasJegyzekekBeallitasai::allapot()
{
    const bool van = ChLB_AlairasJegyzek->count() > 0;
    miModosit->setEnabled(van);
    miTorol->setEnabled(van);
}
