/*
 * Lets the user tick legal titles grouped by benefit kind and reports the ticked title ids. The
 * marks live in m_elemek, which covers the titles of all kinds; the list JL shows just those of
 * the current kind, and the marks in TL are worked out from them. A change is written to m_elemek
 * first, then mutatJogcimek rebuilds JL, formaJelek recomputes TL and gombokAllapot sets the
 * buttons. While code fills or marks the lists, m_toltes is true, so that the itemChanged handlers
 * do not take this for a user's click.
 */
#include "payments/ui/runs/FrameCheckTamogatasJogcim.h"
#include "ui_FrameCheckTamogatasJogcim.h"

#include "platform/settings/SettingsKey.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <algorithm>

namespace {

// Changing either name orphans the saved choice, and the buttons fall back to the default,
// visible.
const QString MasterValue = QStringLiteral("ButtonsVisibleMaster");
const QString DetailValue = QStringLiteral("ButtonsVisibleDetail");

// The item joins the list in its constructor, so the calls after it already emit itemChanged;
// callers filling a list hold m_toltes true. The flags leave out user tristate, so a click on a
// greyed kind makes it checked.
QListWidgetItem *ujElem(QListWidget *list, const QString &text, int id)
{
    auto *item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, id);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return item;
}

} // namespace

TFrameCheckTamogatasJogcim::TFrameCheckTamogatasJogcim(QWidget *parent)
    : QFrame(parent)
{
    Ui::TFrameCheckTamogatasJogcim::setupUi(this);

    connect(btnTLMinden, &QPushButton::clicked, this, &TFrameCheckTamogatasJogcim::CheckAll);
    connect(btnTLEgyikSem, &QPushButton::clicked, this, &TFrameCheckTamogatasJogcim::UncheckAll);
    connect(btnTLInverz, &QPushButton::clicked, this, &TFrameCheckTamogatasJogcim::InvertTamogatas);
    connect(btnJLMinden, &QPushButton::clicked, this, &TFrameCheckTamogatasJogcim::CheckJogcimek);
    connect(btnJLEgyikSem, &QPushButton::clicked, this, &TFrameCheckTamogatasJogcim::UncheckJogcimek);
    connect(btnJLInverz, &QPushButton::clicked, this, &TFrameCheckTamogatasJogcim::InvertJogcimek);
    pmTL = menu(
        TL, &aTLGombok, [this] { CheckAll(); }, [this] { UncheckAll(); }, [this] { InvertTamogatas(); });
    pmJL = menu(
        JL, &aJLGombok, [this] { CheckJogcimek(); }, [this] { UncheckJogcimek(); }, [this] { InvertJogcimek(); });
    // Connected after menu() has ticked the action, so the initial tick does not run
    // gombokLathato.
    connect(aTLGombok, &QAction::toggled, this, [this](bool on) { gombokLathato(true, on); });
    connect(aJLGombok, &QAction::toggled, this, [this](bool on) { gombokLathato(false, on); });

    connect(TL, &QListWidget::currentRowChanged, this, [this] { mutatJogcimek(); });
    connect(TL, &QListWidget::itemChanged, this, &TFrameCheckTamogatasJogcim::tlValtozott);
    connect(JL, &QListWidget::itemChanged, this, &TFrameCheckTamogatasJogcim::jlValtozott);
    gombokAllapot();
}

// Builds the pop-up of one list and returns the show-buttons action through gombok. The first
// three actions must keep their order, because the handler below addresses them by index.
QMenu *TFrameCheckTamogatasJogcim::menu(QListWidget *list, QAction **gombok, const std::function<void()> &minden,
                                        const std::function<void()> &egyikSem, const std::function<void()> &inverz)
{
    auto *m = new QMenu(this);
    m->addAction(QStringLiteral("Minden"), this, minden);
    m->addAction(QStringLiteral("Egyik sem"), this, egyikSem);
    m->addAction(QStringLiteral("Inverz"), this, inverz);
    m->addSeparator();
    *gombok = m->addAction(QStringLiteral("Gombok megjelenítése"));
    (*gombok)->setCheckable(true);
    (*gombok)->setChecked(true);
    // The menu copies the buttons' enabled state when it opens, which leaves gombokAllapot as the
    // one place that decides it. Comparing with pmTL works because both menus are assigned long
    // before one is shown.
    connect(m, &QMenu::aboutToShow, this, [this, m] {
        const QList<QAction *> a = m->actions();
        const bool master = m == pmTL;
        a[0]->setEnabled((master ? btnTLMinden : btnJLMinden)->isEnabled());
        a[1]->setEnabled((master ? btnTLEgyikSem : btnJLEgyikSem)->isEnabled());
        a[2]->setEnabled((master ? btnTLInverz : btnJLInverz)->isEnabled());
    });
    connect(list, &QWidget::customContextMenuRequested, this,
            [list, m](const QPoint &at) { m->popup(list->viewport()->mapToGlobal(at)); });
    return m;
}

void TFrameCheckTamogatasJogcim::SetSettings(SettingsKey *key, const QString &ownerSection)
{
    m_key = key;
    m_section = ownerSection + QLatin1Char('\\') + objectName();
    const bool master = key ? key->readBool(m_section, MasterValue, true) : true;
    const bool detail = key ? key->readBool(m_section, DetailValue, true) : true;
    // Key and section are set before this, since a changed tick runs gombokLathato, which writes
    // to them. An unchanged tick emits nothing, hence the explicit setVisible calls below. Without
    // a key both panels are shown.
    aTLGombok->setChecked(master);
    aJLGombok->setChecked(detail);
    pnlTLGombok->setVisible(master);
    pnlJLGombok->setVisible(detail);
}

void TFrameCheckTamogatasJogcim::gombokLathato(bool master, bool on)
{
    (master ? pnlTLGombok : pnlJLGombok)->setVisible(on);
    // Without settings the panel still switches, but the choice is not kept.
    if (!m_key)
        return;
    m_key->writeBool(m_section, master ? MasterValue : DetailValue, on);
    m_key->sync();
}

void TFrameCheckTamogatasJogcim::LoadTamogatasJogcim(const QList<PugyRun::LevalogatasElem> &tamogatasok,
                                                     const QList<PugyRun::LevalogatasElem> &jogcimek)
{
    m_toltes = true;
    TL->clear();
    JL->clear();
    m_elemek.clear();
    for (const PugyRun::LevalogatasElem &t : tamogatasok)
        ujElem(TL, t.nev, t.id);
    for (const PugyRun::LevalogatasElem &j : jogcimek)
        m_elemek << TTamogatasElem{j.id, j.szulo, j.nev, false};
    m_toltes = false;
    if (TL->count() > 0)
        TL->setCurrentRow(0);
    // Called even if setCurrentRow has already done so: with no kinds there is no row change, and
    // the titles and buttons must still be brought up to date.
    mutatJogcimek();
}

int TFrameCheckTamogatasJogcim::aktualisForma() const
{
    const QListWidgetItem *item = TL->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void TFrameCheckTamogatasJogcim::mutatJogcimek()
{
    m_toltes = true;
    JL->clear();
    const int forma = aktualisForma();
    // Without a current row aktualisForma gives 0, so the row itself is tested; otherwise titles
    // stored under kind 0 would be listed with no kind chosen.
    if (TL->currentItem())
        for (const TTamogatasElem &e : std::as_const(m_elemek))
            if (e.ellFormaId == forma)
                ujElem(JL, e.nev, e.jogcimId)->setCheckState(e.checked ? Qt::Checked : Qt::Unchecked);
    m_toltes = false;
    formaJelek();
}

// Each kind's mark from its titles' marks.
void TFrameCheckTamogatasJogcim::formaJelek()
{
    // Without the flag, setting a greyed mark would reach tlValtozott, which sees a state other
    // than Checked and would clear the kind's remaining titles.
    m_toltes = true;
    for (int i = 0; i < TL->count(); ++i) {
        QListWidgetItem *item = TL->item(i);
        const int forma = item->data(Qt::UserRole).toInt();
        // For a kind with three titles, osszes is 3: jelolt 0 gives unchecked, 2 gives greyed and
        // 3 gives checked.
        int osszes = 0, jelolt = 0;
        for (const TTamogatasElem &e : std::as_const(m_elemek))
            if (e.ellFormaId == forma) {
                ++osszes;
                jelolt += e.checked ? 1 : 0;
            }
        // A kind without titles keeps the mark it was given.
        if (osszes > 0)
            item->setCheckState(jelolt == 0 ? Qt::Unchecked : jelolt == osszes ? Qt::Checked : Qt::PartiallyChecked);
    }
    m_toltes = false;
    gombokAllapot();
}

// Changes the stored marks alone; the caller has to run mutatJogcimek afterwards to show them.
void TFrameCheckTamogatasJogcim::allitsForma(int ellFormaId, bool checked)
{
    for (TTamogatasElem &e : m_elemek)
        if (e.ellFormaId == ellFormaId)
            e.checked = checked;
}

// The clicked kind need not be the current one: its titles are changed in m_elemek, while JL is
// rebuilt for the current row.
void TFrameCheckTamogatasJogcim::tlValtozott(QListWidgetItem *item)
{
    if (m_toltes)
        return;
    allitsForma(item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
    mutatJogcimek();
}

void TFrameCheckTamogatasJogcim::jlValtozott(QListWidgetItem *item)
{
    if (m_toltes)
        return;
    const int id = item->data(Qt::UserRole).toInt();
    const int forma = aktualisForma();
    for (TTamogatasElem &e : m_elemek)
        if (e.jogcimId == id && e.ellFormaId == forma)
            e.checked = item->checkState() == Qt::Checked;
    // Refreshes only the kinds' marks. Rebuilding JL here would delete the very item whose signal
    // is being handled.
    formaJelek();
}

void TFrameCheckTamogatasJogcim::CheckAll()
{
    for (TTamogatasElem &e : m_elemek)
        e.checked = true;
    // The kinds are marked directly too, because formaJelek leaves a kind without titles as it is
    // and would not tick it.
    m_toltes = true;
    for (int i = 0; i < TL->count(); ++i)
        TL->item(i)->setCheckState(Qt::Checked);
    m_toltes = false;
    mutatJogcimek();
}

void TFrameCheckTamogatasJogcim::UncheckAll()
{
    for (TTamogatasElem &e : m_elemek)
        e.checked = false;
    m_toltes = true;
    for (int i = 0; i < TL->count(); ++i)
        TL->item(i)->setCheckState(Qt::Unchecked);
    m_toltes = false;
    mutatJogcimek();
}

void TFrameCheckTamogatasJogcim::InvertTamogatas()
{
    for (TTamogatasElem &e : m_elemek)
        e.checked = !e.checked;
    m_toltes = true;
    // For kinds with titles this mark is provisional: with one of three ticked, the greyed kind
    // becomes checked here, then formaJelek finds two of three and greys it again. For kinds
    // without titles the flip is final.
    for (int i = 0; i < TL->count(); ++i) {
        QListWidgetItem *item = TL->item(i);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    m_toltes = false;
    mutatJogcimek();
}

void TFrameCheckTamogatasJogcim::CheckJogcimek()
{
    if (!TL->currentItem())
        return;
    allitsForma(aktualisForma(), true);
    mutatJogcimek();
}

void TFrameCheckTamogatasJogcim::UncheckJogcimek()
{
    if (!TL->currentItem())
        return;
    allitsForma(aktualisForma(), false);
    mutatJogcimek();
}

void TFrameCheckTamogatasJogcim::InvertJogcimek()
{
    const int forma = aktualisForma();
    for (TTamogatasElem &e : m_elemek)
        if (e.ellFormaId == forma)
            e.checked = !e.checked;
    mutatJogcimek();
}

// Looks at titles, not kinds: a ticked kind that has no titles does not count.
bool TFrameCheckTamogatasJogcim::HasChecked() const
{
    return std::any_of(m_elemek.begin(), m_elemek.end(), [](const TTamogatasElem &e) { return e.checked; });
}

// Ids come in load order and without repeats: title 5 ticked under two kinds is returned once.
QList<int> TFrameCheckTamogatasJogcim::GetCheckedJogcimIDs() const
{
    QList<int> out;
    for (const TTamogatasElem &e : m_elemek)
        if (e.checked && !out.contains(e.jogcimId))
            out << e.jogcimId;
    return out;
}

void TFrameCheckTamogatasJogcim::gombokAllapot()
{
    const auto allapot = [](QListWidget *list, QPushButton *minden, QPushButton *egyikSem, QPushButton *inverz) {
        // A greyed item clears both flags, so "Minden" and "Egyik sem" are both enabled. With
        // everything ticked, mind stays true and "Minden" is disabled. In an empty list both flags
        // stay true, so ures is tested separately and disables all three buttons.
        bool mind = true, egyse = true;
        for (int i = 0; i < list->count(); ++i) {
            const Qt::CheckState s = list->item(i)->checkState();
            mind = mind && s == Qt::Checked;
            egyse = egyse && s == Qt::Unchecked;
        }
        const bool ures = list->count() == 0;
        minden->setEnabled(!ures && !mind);
        egyikSem->setEnabled(!ures && !egyse);
        inverz->setEnabled(!ures);
    };
    allapot(TL, btnTLMinden, btnTLEgyikSem, btnTLInverz);
    allapot(JL, btnJLMinden, btnJLEgyikSem, btnJLInverz);
}
