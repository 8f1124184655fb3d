/*
 * Keeps the contract page in step with the grant's dataset. Open subscribes to the master's state
 * changes and scrolling; allapotValtozas compares the new state with the remembered one to load,
 * clear or keep the fields, and engedelyez decides which of them can be edited. Saving has two
 * stages: Store writes the row and may leave an obligation in m_fuggo, and MentesUtan later takes
 * it out and asks the user. m_elavult marks the shown row as possibly belonging to another grant,
 * which lets loading wait until the page is visible.
 */
#include "welfare/ui/grants/SzerzodesFrame.h"

#include "common/ui/controls/DatePickers.h"
#include "welfare/ui/repayments/Visszafizetendo.h"
#include "welfare/model/grants/TamFelvService.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dialect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "ui_SzerzodesFrame.h"

using SzerzodesService::Szerzodes;

TframeSzerzodes::TframeSzerzodes(QWidget *parent)
    : QFrame(parent)
{
    Ui::TframeSzerzodes::setupUi(this);
    // The key is kept as item data, so the choice is read and set by key, not by position or text.
    // Index -1 stands for no choice.
    for (const auto &[kulcs, szoveg] : SzerzodesService::ElidegenitesModjai())
        cbElidegenitesModja->addItem(szoveg, kulcs);
    cbElidegenitesModja->setCurrentIndex(-1);
    for (TNullableDateTimePicker *dt : {dtSzerzodesDatum, dtHasznVetelEng, dtElidegenitesDatum, dtUjIngatlan})
        dt->SetIsNull(true);
    connect(cbElidegenites, &QCheckBox::toggled, this, [this] { engedelyez(); });
    engedelyez();
}

QVariant TframeSzerzodes::mezo(const char *name) const
{
    return MesterMezo(m_master, name);
}

// Whether the grant has this page at all, judged by its kind and payment mode through
// LapokAllapota. A grant with no kind chosen yet does not.
bool TframeSzerzodes::palyazati() const
{
    const QVariant forma = mezo("EllFormaID");
    return !forma.isNull()
           && TamFelvService::LapokAllapota(forma.toInt(), mezo("Folyositas").toString(), false).szerzodes;
}

void TframeSzerzodes::Open(int user, Dataset *master)
{
    m_user = user;
    // The old connections go first; otherwise a second Open would leave the handlers running
    // twice.
    Lekapcsol(m_kapcsolatok);
    m_master = master;
    if (!master)
        return;
    // Starting point for the first comparison in allapotValtozas.
    m_elozoAllapot = master->state();
    m_kapcsolatok << connect(master, &Dataset::stateChanged, this, [this] { allapotValtozas(); });
    m_kapcsolatok << connect(master, &Dataset::scrolled, this, [this] {
        // Scrolling only marks the row as stale; it is read at once if the page is visible,
        // otherwise in showEvent. Moving through the list thus costs no query here while another
        // page is on top.
        if (m_master && m_master->state() == DatasetState::Browse && !Megtartva(m_master)) {
            m_elavult = true;
            if (isVisible())
                Reload();
        }
    });
}

void TframeSzerzodes::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    if (m_elavult && m_master && m_master->state() == DatasetState::Browse)
        Reload();
}

void TframeSzerzodes::Reload()
{
    // While the grant is edited the row stays as the user left it.
    if (!m_master || m_master->isEditing())
        return;
    // Cleared before the query, so that a failing one is not repeated with its message at each
    // showing of the page. The fields are then emptied, as the previous grant's values must not
    // stay on view.
    m_elavult = false;
    try {
        const Szerzodes sz = SzerzodesService::Betolt(m_master->database(), mezo("FelvetelID"));
        SetErtekek(sz);
    } catch (const DatasetError &e) {
        SetErtekek(Szerzodes());
        ShowErrorMessage(e.message());
    }
}

void TframeSzerzodes::allapotValtozas()
{
    if (!m_master)
        return;
    const DatasetState st = m_master->state();
    const DatasetState elozo = m_elozoAllapot;
    // Stored before the early return below, so the next change is compared with the true previous
    // state.
    m_elozoAllapot = st;
    // Returning from a failed save the typed row stays.
    if (Megtartva(m_master)) {
        engedelyez();
        return;
    }
    if (elozo == DatasetState::Browse && st == DatasetState::Edit) {
        // The stored row goes into edit with the grant.
        m_fuggo.reset();
        // The page may have been hidden since the last scroll, so its fields can still hold
        // another grant's row. The mark is lifted only after a successful read; after a failure
        // the page is read again once browsing resumes.
        m_elavult = true;
        try {
            SetErtekek(SzerzodesService::Betolt(m_master->database(), mezo("FelvetelID")));
            m_elavult = false;
        } catch (const DatasetError &e) {
            SetErtekek(Szerzodes());
            ShowErrorMessage(e.message());
        }
    } else if (st == DatasetState::Insert && elozo != DatasetState::Insert) {
        // A new grant starts a new row.
        m_fuggo.reset();
        // The empty values also reset m_szerzodesID, so the new grant does not carry the id of the
        // row shown before.
        SetErtekek(Szerzodes());
        m_elavult = false;
    } else if (st == DatasetState::Browse && (elozo == DatasetState::Edit || elozo == DatasetState::Insert)) {
        // A save stores the row next, in its transaction; a cancel drops the changes.
        const QSqlDatabase db = m_master->database();
        // Save and cancel both lead from editing to browsing; an open transaction is what tells
        // them apart. Inside it the fields must stay untouched, because Store has yet to read
        // them.
        if (!Dialect::of(db).inTransaction(db)) {
            m_fuggo.reset();
            m_elavult = true;
            Reload();
        }
    }
    engedelyez();
}

void TframeSzerzodes::engedelyez()
{
    const bool szerkeszt = m_master && m_master->isEditing();
    const bool elidegenites = cbElidegenites->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{dtSzerzodesDatum, dtHasznVetelEng, cbElidegenites, dtUjIngatlan})
        w->setEnabled(szerkeszt);
    // The labels follow the check box alone, while the inputs also need the grant to be in edit. A
    // disposal therefore stays readable as such while browsing.
    lbElidegenitesModja->setEnabled(elidegenites);
    lbElidegenitesDatum->setEnabled(elidegenites);
    cbElidegenitesModja->setEnabled(szerkeszt && elidegenites);
    dtElidegenitesDatum->setEnabled(szerkeszt && elidegenites);
}

Szerzodes TframeSzerzodes::Ertekek() const
{
    const auto nap = [](const TNullableDateTimePicker *dt) {
        const QVariant v = dt->Value();
        return v.isNull() ? QDate() : v.toDate();
    };
    Szerzodes sz;
    sz.ID = m_szerzodesID;
    sz.SzerzodesDatum = nap(dtSzerzodesDatum);
    sz.HasznVetelEng = nap(dtHasznVetelEng);
    sz.Elidegenites = cbElidegenites->isChecked();
    sz.ElidegenitesModja = cbElidegenitesModja->currentIndex() < 0 ? QString()
                                                                    : cbElidegenitesModja->currentData().toString();
    sz.ElidegenitesDatum = nap(dtElidegenitesDatum);
    sz.UjIngatlan = nap(dtUjIngatlan);
    return sz;
}

void TframeSzerzodes::SetErtekek(const Szerzodes &sz)
{
    const auto nap = [](TNullableDateTimePicker *dt, const QDate &d) {
        dt->SetValue(d.isValid() ? QVariant(d) : QVariant());
    };
    m_szerzodesID = sz.ID;
    nap(dtSzerzodesDatum, sz.SzerzodesDatum);
    nap(dtHasznVetelEng, sz.HasznVetelEng);
    cbElidegenites->setChecked(sz.Elidegenites);
    // findData gives -1 for a key that is not in the list; this shows as no choice, and Ertekek
    // reads it back as an empty string.
    cbElidegenitesModja->setCurrentIndex(cbElidegenitesModja->findData(sz.ElidegenitesModja));
    nap(dtElidegenitesDatum, sz.ElidegenitesDatum);
    nap(dtUjIngatlan, sz.UjIngatlan);
    // Called directly because toggled is not emitted when the box already has the state being set.
    engedelyez();
}

void TframeSzerzodes::Store(const QVariant &felvetelID)
{
    // Dropped before the early return, so that an obligation left from an earlier save is not
    // asked about after this one.
    m_fuggo.reset();
    if (!m_master || felvetelID.isNull() || !palyazati())
        return;
    const QSqlDatabase db = m_master->database();
    const Szerzodes sz = Ertekek();
    m_szerzodesID = SzerzodesService::Ment(db, felvetelID, sz);
    const SzerzodesService::Visszafizetes v = SzerzodesService::Kiertekeles(db, sz, mezo("FelvetelDatuma").toDate());
    if (!v.kell())
        return;
    Kotelezes k;
    k.ugyfel = mezo("UgyfelID");
    k.osszeg = EloirasOsszeg ? EloirasOsszeg() : Currency();
    k.hasznalat = mezo("FolyositasDatum").toDate();
    k.hatarido = v.hatarido;
    k.tudomas = v.tudomas;
    k.felvetel = felvetelID;
    // Only noted here: the transaction can still fail, and the user must not be asked about a
    // grant that was not saved.
    m_fuggo = k;
}

void TframeSzerzodes::MentesUtan()
{
    if (!m_fuggo)
        return;
    const Kotelezes k = *m_fuggo;
    // Taken out before the question, so No also discards it and a second call has nothing to ask.
    m_fuggo.reset();
    if (ShowConfirmationMessage(SzerzodesService::Kerdes(k.hatarido), MB_YESNO) != IDYES)
        return;
    if (KotelezesMegnyitas) {
        KotelezesMegnyitas(window(), m_user, k);
        return;
    }
    ShowVisszafizetendoDLGAutoInsert(window(), m_user, k.ugyfel.toInt(), k.felvetel.toInt(), k.tudomas, k.hatarido,
                                     k.hasznalat, k.osszeg);
}

void TframeSzerzodes::Close()
{
    for (const auto &c : m_kapcsolatok)
        disconnect(c);
    m_kapcsolatok.clear();
    // An obligation not yet asked about is lost with the page.
    m_fuggo.reset();
}
