/*
 * Offers the school years, loaded once at construction, and the holiday periods, read from the
 * database at each Open; valasztas returns the state of the box and both lists.
 */
#include "childprotection/ui/lists/SzunEtkValaszto.h"
#include "ui_SzunEtkValaszto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

TframeSzunEtkValaszto::TframeSzunEtkValaszto(QWidget *parent)
    : QFrame(parent)
{
    Ui::TframeSzunEtkValaszto::setupUi(this);
    for (const auto &tanev : FrameListaGYV::tanevek())
        cbxTanev->addItem(tanev.second, tanev.first);
    connect(cbSzunEtk, &QCheckBox::toggled, this, &TframeSzunEtkValaszto::showChoices);
    // toggled fires only on a change, so the initial visibility has to be set by hand.
    showChoices();
}

void TframeSzunEtkValaszto::showChoices()
{
    const bool on = cbSzunEtk->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{lTanev, cbxTanev, lIdoszak, lucbIdoszak})
        w->setVisible(on);
}

void TframeSzunEtkValaszto::Open(const QSqlDatabase &db, const QDate &ma)
{
    cbxTanev->setCurrentIndex(cbxTanev->findData(FrameListaGYV::tanevElore(ma)));
    lucbIdoszak->clear();
    for (const auto &idoszak : FrameListaGYV::szunEtkIdoszakok(db))
        lucbIdoszak->addItem(idoszak.second, idoszak.first);
    // A combo box selects the first item added to it when empty; this leaves the period open.
    lucbIdoszak->setCurrentIndex(-1);
}

void TframeSzunEtkValaszto::Close()
{
    lucbIdoszak->clear();
}

FrameListaGYV::SzunEtk TframeSzunEtkValaszto::valasztas() const
{
    FrameListaGYV::SzunEtk s;
    s.On = cbSzunEtk->isChecked();
    // 0 means nothing is chosen. The year is filled in even while the box is unticked.
    s.Ev = cbxTanev->currentIndex() >= 0 ? cbxTanev->currentData().toInt() : 0;
    s.IdoszakID = lucbIdoszak->currentIndex() >= 0 ? lucbIdoszak->currentData().toInt() : 0;
    return s;
}
