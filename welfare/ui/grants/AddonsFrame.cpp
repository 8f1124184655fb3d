/*
 * Rows of labels and controls are built at run time for the benefit kind of the current grant,
 * filled with its stored values and written back during a save. Open ties the frame to the master
 * dataset, whose state, field and scroll signals lead to Scroll(), which rebuilds and fills the
 * rows. m_elavult marks the display as out of date, so a hidden frame can put off the rebuild
 * until it is shown. Post reads the controls, so they must not be rebuilt between the end of
 * editing and that call.
 */
#include "welfare/ui/grants/AddonsFrame.h"

#include "common/ui/controls/DatePickers.h"
#include "common/ui/controls/EditBox.h"
#include "common/model/lib/CommFunc.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "ui_AddonsFrame.h"

namespace {

// One row per kind: the label and the control 24 pixels high, the label 170 wide, the control 200.
constexpr int AddonSorKoz = 24;
constexpr int AddonCimkeSzelesseg = 170;
constexpr int AddonVezerloSzelesseg = 200;

} // namespace

TframeAddons::TframeAddons(QWidget *parent)
    : QFrame(parent)
{
    // The form holds the frame and its grid; the rows follow the grant's kinds (epit).
    Ui::TframeAddons::setupUi(this);
    m_racs = layAddons;
}

QVariant TframeAddons::mezo(const char *name) const
{
    return MesterMezo(m_master, name);
}

void TframeAddons::Open(int user, Dataset *master)
{
    m_user = user;
    // Drops the connections of an earlier Open, since otherwise each signal would be handled twice
    // after a second call.
    Lekapcsol(m_kapcsolatok);
    m_master = master;
    if (!master)
        return;
    // The starting state is needed as the "before" side of the first transition that
    // allapotValtozas() compares.
    m_elozoAllapot = int(master->state());
    m_kapcsolatok << connect(master, &Dataset::stateChanged, this, [this] { allapotValtozas(); });
    // Another benefit kind chosen while editing calls for other controls, so the rows are rebuilt
    // at once. The field name is compared without regard to case.
    m_kapcsolatok << connect(master, &Dataset::fieldChanged, this, [this](Field *f) {
        if (f && f->fieldName().compare(QLatin1String("EllFormaID"), Qt::CaseInsensitive) == 0 && m_master
            && m_master->isEditing() && !Megtartva(m_master))
            Scroll();
    });
    // Moving through the grants marks the rows as outdated, and only a visible frame reads them at
    // once. Walking a long list with the frame hidden therefore costs no queries.
    m_kapcsolatok << connect(master, &Dataset::scrolled, this, [this] {
        if (m_master && m_master->state() == DatasetState::Browse && !Megtartva(m_master)) {
            m_elavult = true;
            if (isVisible())
                Scroll();
        }
    });
}

void TframeAddons::allapotValtozas()
{
    if (!m_master)
        return;
    const DatasetState st = m_master->state();
    const auto elozo = DatasetState(m_elozoAllapot);
    // Stored before the early return below, so the next change is compared with the right state on
    // that path too.
    m_elozoAllapot = int(st);
    // Returning from a failed save the typed values stay, and they are the current ones.
    if (Megtartva(m_master)) {
        // Clearing the mark keeps showEvent() from rebuilding the rows over the typed values.
        m_elavult = false;
        engedelyez();
        return;
    }
    const bool szerkeszt = st == DatasetState::Insert || st == DatasetState::Edit;
    // Browse to Insert or Edit reloads the rows, so editing starts from the stored values, or from
    // empty controls for a new grant.
    if (szerkeszt && elozo == DatasetState::Browse) {
        Scroll();
    } else if (st == DatasetState::Browse && (elozo == DatasetState::Insert || elozo == DatasetState::Edit)) {
        // Inside a save the values are written next; a cancel shows the stored values again.
        const QSqlDatabase db = m_master->database();
        // An open transaction means a save is under way: a rebuild now would replace the typed
        // values with the old stored ones before Post() reads them. So the rows are only marked.
        if (Dialect::of(db).inTransaction(db))
            m_elavult = true;
        else
            Cancel();
    }
    engedelyez();
}

void TframeAddons::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    // Makes up for a rebuild that was put off while the frame was hidden.
    if (m_elavult)
        Scroll();
}

void TframeAddons::felszabadit()
{
    for (Vezerlo &v : m_vezerlok) {
        // Deleting a widget also takes it out of the grid and from its parent. The list is emptied
        // afterwards so that no entry points to a deleted control.
        delete v.label;
        delete v.control;
    }
    m_vezerlok.clear();
}

void TframeAddons::epit(const QList<AddonFajta> &fajtak)
{
    felszabadit();
    // The grid keeps its row stretches after the widgets are gone. After a build of 5 rows, row 5
    // carries the stretch; without this reset a following build of 8 rows would have a gap in its
    // middle.
    for (int sor = 0; sor < m_racs->rowCount(); ++sor)
        m_racs->setRowStretch(sor, 0);
    int n = 0;
    for (const AddonFajta &f : fajtak) {
        Vezerlo v;
        v.fajta = f;
        // The grid row counts from 0 and the number in the object names from 1, so the first text
        // row is row 0 with Edit1.
        const int sor = n;
        ++n;
        QWidget *c = nullptr;
        switch (f.Control) {
        case AddonSzoveg:
        case AddonEgesz:
        case AddonTort: {
            auto *e = new TEditBox(this);
            e->setObjectName(QStringLiteral("Edit%1").arg(n));
            e->SetStyle(f.Control == AddonSzoveg ? esText : f.Control == AddonEgesz ? esNumInt : esNumFloat);
            // The limits are in characters. Nine digits reach 999999999 at most, which fits a
            // 32-bit integer.
            e->setMaxLength(f.Control == AddonSzoveg ? 500 : f.Control == AddonEgesz ? 9 : 12);
            c = e;
            break;
        }
        case AddonDatum: {
            auto *d = new TNullableDateTimePicker(this);
            d->setObjectName(QStringLiteral("DateTimePicker%1").arg(n));
            d->SetIsNull(true);
            c = d;
            break;
        }
        case AddonLogikai: {
            auto *b = new QCheckBox(this);
            b->setObjectName(QStringLiteral("CheckBox%1").arg(n));
            // The entry is added to the list only at the end of the pass, so its future index is
            // captured instead of a pointer to the local copy. It may differ from the grid row,
            // because a skipped kind uses up a row number: with a text, an unknown and a logical
            // kind, the check box has row 2 and index 1.
            const int i = m_vezerlok.size();
            // clicked comes from the user and not from setChecked(), so filling the box in mutat()
            // doesn't wipe out the null mark.
            connect(b, &QCheckBox::clicked, this, [this, i] {
                if (i < m_vezerlok.size())
                    m_vezerlok[i].nullErtek = false;
            });
            c = b;
            break;
        }
        case AddonLista: {
            auto *cb = new QComboBox(this);
            cb->setObjectName(QStringLiteral("ComboBox%1").arg(n));
            cb->setEditable(false);
            c = cb;
            break;
        }
        // Leaves this pass of the loop, not just the switch, so an unknown control type adds
        // neither a row nor a list entry.
        default: continue;
        }
        c->setFixedSize(AddonVezerloSzelesseg, AddonSorKoz);
        c->setEnabled(false);
        c->setToolTip(f.TorzsNev);
        c->setStatusTip(f.TorzsNev);
        auto *l = new QLabel(f.TorzsNev, this);
        l->setObjectName(QStringLiteral("Label%1").arg(n));
        l->setFixedSize(AddonCimkeSzelesseg, AddonSorKoz);
        l->setBuddy(c);
        m_racs->addWidget(l, sor, 0);
        m_racs->addWidget(c, sor, 1);
        v.label = l;
        v.control = c;
        // A hidden kind still has its control and list entry, so Post() passes its value on with
        // the others.
        const bool rejtett = AddonsService::Rejtett(f.AddTorzsID);
        l->setVisible(!rejtett);
        c->setVisible(!rejtett);
        m_vezerlok << v;
    }
    // The rows stay at the top; what is left of the frame goes below them.
    m_racs->setRowStretch(n, 1);
    m_racs->activate();
}

void TframeAddons::tetelek(Vezerlo &v)
{
    auto *cb = qobject_cast<QComboBox *>(v.control);
    if (!cb || !m_master)
        return;
    cb->clear();
    for (const AddonTetel &t : AddonsService(m_master->database()).Tetelek(v.fajta.AddTorzsID))
        cb->addItem(t.Megnevezes, t.AddTetelID);
    // A combo selects its first item by itself when items are added to an empty list. Going back
    // to -1 keeps "nothing chosen" apart from the first choice, and ertek() reads it as null.
    cb->setCurrentIndex(-1);
}

void TframeAddons::mutat(Vezerlo &v, const AddonErtek *e, bool tetelekkel)
{
    const QVariant x = e ? e->ertek() : QVariant();
    const bool ures = x.isNull() || !x.isValid();
    if (auto *ed = qobject_cast<TEditBox *>(v.control)) {
        if (ures)
            ed->clear();
        else if (v.fajta.Control == AddonTort)
            ed->SetAsFloat(x.toDouble());
        else
            ed->setText(x.toString());
    } else if (auto *dt = qobject_cast<TNullableDateTimePicker *>(v.control)) {
        dt->SetValue(ures ? QVariant() : QVariant(x.toDateTime().date()));
    } else if (auto *b = qobject_cast<QCheckBox *>(v.control)) {
        b->setChecked(!ures && x.toBool());
        // A two-state box looks the same for null and for false, so the difference is kept here.
        // Without it, saving an untouched row would turn a null into false.
        v.nullErtek = ures;
    } else if (auto *cb = qobject_cast<QComboBox *>(v.control)) {
        if (tetelekkel) {
            tetelek(v);
            // findData gives -1 for a stored item that is not among the choices, so the list then
            // shows no selection.
            cb->setCurrentIndex(ures ? -1 : cb->findData(x.toInt()));
        } else {
            cb->clear();
        }
    }
}

void TframeAddons::Scroll()
{
    if (!m_master)
        return;
    m_elavult = false;
    try {
        AddonsService s(m_master->database());
        epit(s.Fajtak(mezo("EllFormaID")));
        if (m_master->state() == DatasetState::Insert) {
            for (Vezerlo &v : m_vezerlok)
                mutat(v, nullptr, true);
        } else {
            const QList<AddonErtek> ertekek = s.Ertekek(mezo("FelvetelID"));
            for (Vezerlo &v : m_vezerlok) {
                // A value belongs to a row only if both its AddonsMovID and its control type
                // match. There is no break, so the last of several matches is shown.
                const AddonErtek *talalt = nullptr;
                for (const AddonErtek &e : ertekek)
                    if (e.AddonsMovID == v.fajta.AddonsMovID && e.Control == v.fajta.Control)
                        talalt = &e;
                // A list gets its items only with a value row.
                mutat(v, talalt, talalt != nullptr);
            }
        }
    } catch (const std::exception &) {
        // A failed read removes the rows instead of leaving a partly filled set, and the error
        // goes no further than this method.
        felszabadit();
    }
    engedelyez();
}

void TframeAddons::engedelyez()
{
    const bool on = m_master && m_master->isEditing();
    for (Vezerlo &v : m_vezerlok)
        v.control->setEnabled(on);
}

QVariant TframeAddons::ertek(const Vezerlo &v) const
{
    if (auto *ed = qobject_cast<TEditBox *>(v.control))
        return ed->text();
    if (auto *dt = qobject_cast<TNullableDateTimePicker *>(v.control))
        return dt->Value();
    if (auto *b = qobject_cast<QCheckBox *>(v.control))
        return v.nullErtek ? QVariant() : QVariant(b->isChecked());
    if (auto *cb = qobject_cast<QComboBox *>(v.control))
        return cb->currentIndex() < 0 ? QVariant() : cb->currentData();
    return QVariant();
}

void TframeAddons::Post(const QVariant &felvetelID)
{
    if (!m_master || felvetelID.isNull())
        return;
    // Without a grant key or a benefit kind there is nothing to attach the values to, so the call
    // returns without writing.
    const QVariant forma = mezo("EllFormaID");
    if (forma.isNull())
        return;
    QList<AddonBeiras> ertekek;
    for (const Vezerlo &v : m_vezerlok)
        ertekek << AddonBeiras{v.fajta.AddonsMovID, v.fajta.Control, ertek(v)};
    try {
        AddonsService(m_master->database()).Ment(felvetelID.toInt(), forma.toInt(), ertekek);
    } catch (const EConvertError &e) {
        // A malformed number stops the save; the grant stays in its edit state.
        ShowErrorMessage(e.message());
        Abort();
    }
    // The next showing or scroll reads the values back from the database.
    m_elavult = true;
}

void TframeAddons::Close()
{
    // The connections go first, so no signal from the master can build new rows once the old ones
    // are deleted.
    for (const auto &c : m_kapcsolatok)
        disconnect(c);
    m_kapcsolatok.clear();
    felszabadit();
}
