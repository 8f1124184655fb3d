/*
 * Gathers the grant criteria of a list and hands them to the service that builds the select, from
 * and where pieces. Open stores the connection, fills the lists from it and sets default dates;
 * each getter then takes a fresh snapshot through feltetel, so nothing is cached between calls.
 * Signals keep the inputs consistent: a change of state reloads the reasons first and then
 * recomputes which inputs are enabled. m_okLista remembers which reason list is loaded, which
 * saves needless queries.
 */
#include "welfare/ui/lists/FrameListaTamogatas.h"
#include "ui_FrameListaTamogatas.h"

#include "common/model/base/DataModule.h"
#include "common/ui/controls/DateFromTo.h"
#include "platform/data/Dialect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

void tamogatasFill(QComboBox *box, const FrameListaTamogatas::Lista &items)
{
    box->clear();
    for (const auto &item : items)
        box->addItem(item.second, item.first);
}

// The key sits in the item's data, not in its position; none is returned when no row is selected.
int tamogatasKey(const QComboBox *box, int none)
{
    return box->currentIndex() >= 0 ? box->currentData().toInt() : none;
}

// Sets the range to the whole current month: on 10 February 2024 it becomes 1 to 29 February.
void tamogatasSetMonth(TDateFromTo *range)
{
    const QDate ma = QDate::currentDate();
    range->SetStartDate(QDate(ma.year(), ma.month(), 1));
    range->SetEndDate(QDate(ma.year(), ma.month(), ma.daysInMonth()));
}

} // namespace

TframeListaTamogatas::TframeListaTamogatas(QWidget *parent)
    : QFrame(parent)
{
    Ui::TframeListaTamogatas::setupUi(this);
    // clang-format off
    // clang-format on
    cbxOsszegAllapot->addItems({QStringLiteral("<Mind>"), QStringLiteral("Fizetve"), QStringLiteral("Részben fizetve"),
                                QStringLiteral("Nincs fizetve")});
    cbxJovOperator->addItems(FrameListaTamogatas::jovOperatorok());
    cbxAllapot->addItems(FrameListaTamogatas::allapotok());
    // Done before allapotChanged is connected, so clearing the automatic first choice doesn't
    // trigger it.
    cbxAllapot->setCurrentIndex(-1);
    // Non-negative whole amounts of at most 9 digits.
    for (QLineEdit *edit : {edJov1, edJov2}) {
        // The pattern also accepts an empty field, which toLongLong later reads as 0.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edit));
        edit->setText(QStringLiteral("0"));
    }
    edOsszegTol->setText(QStringLiteral("0"));
    edOsszegIg->setText(QStringLiteral("2500"));
    for (QCheckBox *box : {cbEllatastKap, cbPenzugy, cbOsszeg, cbKovFelulvizsg, cbJovedelem, cbAllapot,
                           cbEgyebIntezkedes, cbFolyositas, cbMegallapitas})
        connect(box, &QCheckBox::toggled, this, &TframeListaTamogatas::enableControls);
    // Runs after the enableControls connection above. Choosing row 0 fires currentIndexChanged, so
    // allapotChanged loads the reasons and enables the inputs again for the new state.
    connect(cbAllapot, &QCheckBox::toggled, this, [this](bool on) {
        if (on && cbxAllapot->currentIndex() < 0)
            cbxAllapot->setCurrentIndex(0);
    });
    connect(cbxJovOperator, &QComboBox::currentIndexChanged, this, &TframeListaTamogatas::enableControls);
    connect(cbxAllapot, &QComboBox::currentIndexChanged, this, &TframeListaTamogatas::allapotChanged);
    // clicked, unlike toggled, isn't emitted by setChecked, so the two handlers can't set each
    // other off. Both boxes may be off, but a click can't leave both on.
    connect(cbJogeros, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            cbNemJogeros->setChecked(false);
    });
    connect(cbNemJogeros, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            cbJogeros->setChecked(false);
    });
    enableControls();
}

// Recomputes every dependent input from the boxes, so it can be called at any time and in any
// order. The payment inputs form a chain: the amounts need cbOsszeg, cbPenzugy and cbEllatastKap
// all ticked. Disabling a box doesn't untick it, so its tick returns when the box above it is
// ticked again.
void TframeListaTamogatas::enableControls()
{
    const bool kap = cbEllatastKap->isChecked();
    dftEllatastKap->SetEnabled(kap);
    cbPenzugy->setEnabled(kap);
    const bool penzugy = kap && cbPenzugy->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{lOsszegAllapot, cbxOsszegAllapot, lUtalasTipus, lucbUtalasTipus})
        w->setEnabled(penzugy);
    cbOsszeg->setEnabled(penzugy);
    edOsszegTol->setEnabled(penzugy && cbOsszeg->isChecked());
    edOsszegIg->setEnabled(penzugy && cbOsszeg->isChecked());
    dftKovFelulvizsg->SetEnabled(cbKovFelulvizsg->isChecked());
    cbxJovOperator->setEnabled(cbJovedelem->isChecked());
    edJov1->setEnabled(cbJovedelem->isChecked());
    edJov2->setEnabled(cbJovedelem->isChecked());
    // The second amount shows only for the between operator, matched by its text; that text must
    // stay equal to the one in jovOperatorok.
    edJov2->setVisible(cbxJovOperator->currentText() == QStringLiteral("közé esik"));
    const bool allapot = cbAllapot->isChecked();
    cbxAllapot->setEnabled(allapot);
    dftAllapot->SetEnabled(allapot);
    // A reason needs both the tick and a state that allows one. feltetel relies on the enabled
    // flag set here.
    const bool oka = allapot && FrameListaTamogatas::okEngedelyezett(cbxAllapot->currentIndex());
    lOka->setEnabled(oka);
    lucbOka->setEnabled(oka);
    lucbEgyebIntezkedes->setEnabled(cbEgyebIntezkedes->isChecked());
    dftFolyositas->SetEnabled(cbFolyositas->isChecked());
    dftMegallapitas->SetEnabled(cbMegallapitas->isChecked());
}

// Loads the reason list that fits the state, but queries only when the kind of list changes:
// moving between two states that both use suspension reasons keeps the rows. Before Open the
// connection is invalid and nothing is loaded.
void TframeListaTamogatas::fillOka(int allapot)
{
    const int lista = FrameListaTamogatas::szunetOkLista(allapot) ? 1 : 0;
    if (lista != m_okLista && m_db.isValid()) {
        tamogatasFill(lucbOka, lista ? FrameListaTamogatas::szunetOkok(m_db) : FrameListaTamogatas::megszOkok(m_db));
        m_okLista = lista;
    }
    // Runs even when the list was kept, so a reason picked for the former state doesn't carry
    // over. If no row has key 0, findData gives -1 and the box has no selection.
    lucbOka->setCurrentIndex(lucbOka->findData(0));
}

// A new state sets the reason back to "<Mind>"; "Munkára fogható" uses one date, now.
void TframeListaTamogatas::allapotChanged(int index)
{
    // The reasons are reloaded before enableControls runs, so the box is enabled with the right
    // rows already in it.
    fillOka(index);
    // Index 5 is a position in allapotok(), so reordering that list would move this special case
    // to another state.
    const bool egyDatum = index == 5;
    if (egyDatum)
        dftAllapot->SetStartDate(QDate::currentDate());
    // Only the end's visibility changes; feltetel still reads its date.
    dftAllapot->dtpEnd->setVisible(!egyDatum);
    enableControls();
}

void TframeListaTamogatas::Open(int nUserID)
{
    Open(nUserID, DataModule1->adbOmnira());
}

void TframeListaTamogatas::Open(int nUserID, const QSqlDatabase &db)
{
    Q_UNUSED(nUserID);
    m_db = db;
    tamogatasSetMonth(dftEllatastKap);
    dftKovFelulvizsg->SetYear(QDate::currentDate().year());
    tamogatasSetMonth(dftAllapot);
    tamogatasSetMonth(dftFolyositas);
    tamogatasSetMonth(dftMegallapitas);
    tamogatasFill(lucbUtalasTipus, FrameListaTamogatas::utalasTipusok(m_db));
    lucbUtalasTipus->setCurrentIndex(lucbUtalasTipus->findData(FrameListaTamogatas::MindenUtalasTipus));
    // Forces fillOka to query again, as the loaded reasons may come from an earlier connection.
    m_okLista = -1;
    fillOka(cbxAllapot->currentIndex());
    // Kept beside the combo box because the items hold only the ID, while addControl also needs
    // the Control value.
    m_addTorzsok = FrameListaTamogatas::addTorzsok(m_db);
    lucbEgyebAdat->clear();
    for (const auto &t : m_addTorzsok)
        lucbEgyebAdat->addItem(t.Nev, t.ID);
    // On an empty list this leaves no selection, and the key falls back to 0.
    lucbEgyebAdat->setCurrentIndex(0);
    tamogatasFill(lucbEgyebIntezkedes, FrameListaTamogatas::intezkedesek(m_db));
    dtVizsgaltTol->setDate(QDate::currentDate());
    dtVizsgaltIg->setDate(QDate::currentDate());
    enableControls();
}

void TframeListaTamogatas::Close()
{
    for (QComboBox *box : {lucbUtalasTipus, lucbOka, lucbEgyebAdat, lucbEgyebIntezkedes})
        box->clear();
    m_addTorzsok.clear();
    // Marks the reasons as not loaded; otherwise fillOka would take the emptied box for a filled
    // one.
    m_okLista = -1;
}

// Finds the Control value of the chosen data kind by its ID. The result is 0 when nothing is
// chosen or the ID isn't in m_addTorzsok, as after Close.
int TframeListaTamogatas::addControl() const
{
    const int id = tamogatasKey(lucbEgyebAdat, 0);
    for (const auto &t : m_addTorzsok)
        if (t.ID == id)
            return t.Control;
    return 0;
}

// Copies the widgets as they stand, including dates and keys whose box is unticked; the flags tell
// the service which ones count.
FrameListaTamogatas::Feltetel TframeListaTamogatas::feltetel() const
{
    FrameListaTamogatas::Feltetel f;
    f.EllatastKap = cbEllatastKap->isChecked();
    f.KapTol = dftEllatastKap->GetStartDate();
    f.KapIg = dftEllatastKap->GetEndDate();
    f.Penzugy = cbPenzugy->isChecked();
    // No selection (-1) becomes 0, the "<Mind>" row.
    f.OsszegAllapot = qMax(cbxOsszegAllapot->currentIndex(), 0);
    f.UtalasTipusID = tamogatasKey(lucbUtalasTipus, FrameListaTamogatas::MindenUtalasTipus);
    f.KovFelulvizsg = cbKovFelulvizsg->isChecked();
    f.FelulvizsgTol = dftKovFelulvizsg->GetStartDate();
    f.FelulvizsgIg = dftKovFelulvizsg->GetEndDate();
    f.Jovedelem = cbJovedelem->isChecked();
    f.JovOperator = cbxJovOperator->currentText();
    f.Jov1 = edJov1->text().toLongLong();
    f.Jov2 = edJov2->text().toLongLong();
    f.Allapot = cbAllapot->isChecked();
    f.AllapotIndex = cbxAllapot->currentIndex();
    f.AllapotTol = dftAllapot->GetStartDate();
    f.AllapotIg = dftAllapot->GetEndDate();
    // The box may still hold a reason while the state criterion is off, so its key counts only
    // when enableControls has enabled it; otherwise 0 is passed.
    f.OkID = lucbOka->isEnabled() ? tamogatasKey(lucbOka, 0) : 0;
    f.AddTorzsID = tamogatasKey(lucbEgyebAdat, 0);
    f.AddControl = addControl();
    f.EgyebIntezkedes = cbEgyebIntezkedes->isChecked();
    f.IntezkedesID = tamogatasKey(lucbEgyebIntezkedes, 0);
    f.Folyositas = cbFolyositas->isChecked();
    f.FolyositasTol = dftFolyositas->GetStartDate();
    f.FolyositasIg = dftFolyositas->GetEndDate();
    f.Megallapitas = cbMegallapitas->isChecked();
    f.MegallapitasTol = dftMegallapitas->GetStartDate();
    f.MegallapitasIg = dftMegallapitas->GetEndDate();
    return f;
}

QString TframeListaTamogatas::GetSelectStr() const
{
    return FrameListaTamogatas::selectStr(feltetel());
}

QString TframeListaTamogatas::GetFromStr(const QString &szFrom) const
{
    return FrameListaTamogatas::fromStr(feltetel(), szFrom);
}

QString TframeListaTamogatas::GetWhereStr() const
{
    return FrameListaTamogatas::whereStr(Dialect::of(m_db), feltetel());
}

TListaParams::TAlignment TframeListaTamogatas::GetAdatAlignment() const
{
    // Depends only on the chosen data kind, so the full criteria aren't collected here.
    return FrameListaTamogatas::adatAlignment(addControl());
}
