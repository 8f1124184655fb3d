/*
 * Keeps the column items of the chosen list type in a tree widget whose row order, ticks and sort
 * texts are the working state; Tetelek reads them back from there. The calls run in a fixed order:
 * init once the widgets are set, openSettings to attach the stored settings, Close to write the
 * new-page box and let go of them. In between, a change of the type box runs cbListaTipusChange,
 * which stores the old type's items, builds the new ones and then lets the derived frame adjust
 * its boxes.
 */
#include "welfare/ui/lists/ListaBeallitasBase.h"

#include "common/model/base/ProgramIdentity.h"
#include "platform/settings/SettingsKey.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QMenu>
#include <QTreeWidget>

using namespace ListaService;

namespace {

// The tree's columns: the tick sits on the first, the caption on the second identifies the item,
// the sort text is in the third.
enum BeallitasOszlop { oLathato = 0, oMegnevezes = 1, oRendezes = 2 };

} // namespace

TframeListaBeallitasBase::TframeListaBeallitasBase(QWidget *parent)
    : QFrame(parent)
{
}

TframeListaBeallitasBase::~TframeListaBeallitasBase() = default;

void TframeListaBeallitasBase::init()
{
    // The type is cleared before the change signal is connected at the end of init, so this does
    // not start a rebuild while no settings are open.
    cbListaTipus->setCurrentIndex(-1);
    pmRendezes = new QMenu(this);
    pmRendezes->setObjectName(QStringLiteral("pmRendezes"));
    QMenu *rendezes = pmRendezes->addMenu(QStringLiteral("Rendezés"));
    auto *group = new QActionGroup(this);
    // The action group is exclusive, so one sort text is checked at a time. The text is captured
    // by value because the connection outlives this call.
    auto radio = [&](const QString &name, const QString &text) {
        QAction *a = rendezes->addAction(text);
        a->setObjectName(name);
        a->setCheckable(true);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, text] { SetOrderBy(text); });
        return a;
    };
    miNincs = radio(QStringLiteral("miNincs"), IDS_NINCS);
    miNovekvo = radio(QStringLiteral("miNovekvo"), IDS_NOVEKVO);
    miCsokkeno = radio(QStringLiteral("miCsokkeno"), IDS_CSOKKENO);
    miMindent = pmRendezes->addAction(QStringLiteral("Mindent kijelöli"), this, [this] { MindentKijelol(); });
    miMindent->setObjectName(QStringLiteral("miMindent"));
    miEgyikSem = pmRendezes->addAction(QStringLiteral("Egyik sem"), this, [this] { EgyikSem(); });
    miEgyikSem->setObjectName(QStringLiteral("miEgyikSem"));
    miInverz = pmRendezes->addAction(QStringLiteral("Inverz"), this, [this] { Inverz(); });
    miInverz->setObjectName(QStringLiteral("miInverz"));
    // PrepareMenu has to run before the menu opens, since the sort commands act on the current
    // item and the check mark must match it.
    connect(lvRendezes, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PrepareMenu();
        pmRendezes->popup(lvRendezes->viewport()->mapToGlobal(pos));
    });
    // Drops on an item view are delivered to its viewport, so the filter is installed there and
    // not on the tree itself.
    lvRendezes->viewport()->installEventFilter(this);
    connect(cbListaTipus, &QComboBox::currentIndexChanged, this, [this] { cbListaTipusChange(); });
}

// The settings key and the group parameters must exist before the closing cbListaTipusChange: the
// rebuild reads each item's tick and sort text from the one and fills the other.
void TframeListaBeallitasBase::openSettings(int nUserID)
{
    m_riName = std::make_unique<SettingsKey>(SettingsKey::program(programRegistryKeyName()));
    cbLTCsopUjOldalra->setChecked(m_riName->readBool(beallitasSection(), QStringLiteral("cbLTCsopUjOldalra"), false));
    m_nUserID = nUserID;
    m_spSQL = std::make_unique<TSQLParams>();
    m_spSQLGroup = std::make_unique<TSQLGroupParams>();
    cbListaTipusChange();
}

void TframeListaBeallitasBase::Close()
{
    m_spSQL.reset();
    m_spSQLGroup.reset();
    // A second Close, or one without openSettings, finds no key and writes nothing.
    if (m_riName) {
        m_riName->writeBool(beallitasSection(), QStringLiteral("cbLTCsopUjOldalra"), cbLTCsopUjOldalra->isChecked());
        m_riName->sync();
        m_riName.reset();
    }
}

int TframeListaBeallitasBase::GetType() const
{
    return cbListaTipus->currentIndex();
}

bool TframeListaBeallitasBase::IsCheckedItem() const
{
    for (int i = 0; i < lvRendezes->topLevelItemCount(); ++i)
        if (lvRendezes->topLevelItem(i)->checkState(oLathato) == Qt::Checked)
            return true;
    return false;
}

void TframeListaBeallitasBase::cbListaTipusChange()
{
    AddToRendezes();
    tipusValtozott();
}

QString TframeListaBeallitasBase::sectionOf(const QString &typeCaption) const
{
    return beallitasSection() + QLatin1Char('\\') + typeCaption;
}

void TframeListaBeallitasBase::AddToRendezes()
{
    // m_szSection still names the type the items were built for, while the box already shows the
    // new one, so storing must come before it is overwritten below. Going from type A to type B
    // thus writes A's ticks under A's caption. On the first run m_built is false and there is
    // nothing to store.
    if (m_built && m_riName) {
        const QString section = sectionOf(m_szSection);
        for (const Tetel &t : Tetelek()) {
            m_riName->writeBool(section, t.Caption + IDS_RI_CHECKED, t.Checked);
            m_riName->writeString(section, t.Caption + IDS_RI_ORDERBY, t.OrderBy);
        }
    }
    m_sql.clear();
    m_szSection = cbListaTipus->currentText();
    lvRendezes->clear();
    const QList<Mezo> tabla = mezoTabla();
    for (const Mezo &m : tabla)
        addItem(m);
    m_built = true;
    if (m_spSQLGroup) {
        m_spSQLGroup->ClearItems();
        const QStringList items = mezoTablaLista(tabla);
        m_spSQLGroup->AddItems(items, int(items.size()) - 1);
    }
    // The first item becomes current so that a sort command has a target.
    if (lvRendezes->topLevelItemCount() > 0)
        lvRendezes->setCurrentItem(lvRendezes->topLevelItem(0));
}

// Without open settings the item starts ticked with its default sort text; otherwise those stored
// under the type's caption win over the defaults. The tree holds no SQL, so it goes into m_sql by
// caption, where Tetelek finds it again. Captions must therefore be unique within a type, as the
// stored values are keyed by them too.
void TframeListaBeallitasBase::addItem(const Mezo &m)
{
    const QString section = sectionOf(m_szSection);
    const bool checked = m_riName ? m_riName->readBool(section, m.Caption + IDS_RI_CHECKED, alapChecked()) : true;
    const QString orderBy = m_riName ? m_riName->readString(section, m.Caption + IDS_RI_ORDERBY, alapOrderBy(m.Caption))
                                     : alapOrderBy(m.Caption);
    const Tetel t = ujTetel(m, checked, orderBy);
    m_sql.insert(m.Caption, t.SQL);
    auto *item = new QTreeWidgetItem(lvRendezes);
    // Items can be dragged but take no drop themselves, which keeps the list flat; the code here
    // walks top-level items only.
    item->setFlags((item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled) & ~Qt::ItemIsDropEnabled);
    item->setCheckState(oLathato, checked ? Qt::Checked : Qt::Unchecked);
    item->setText(oMegnevezes, m.Caption);
    item->setText(oRendezes, orderBy);
}

QList<Tetel> TframeListaBeallitasBase::Tetelek() const
{
    QList<Tetel> list;
    for (int i = 0; i < lvRendezes->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lvRendezes->topLevelItem(i);
        Tetel t;
        t.Checked = item->checkState(oLathato) == Qt::Checked;
        t.Caption = item->text(oMegnevezes);
        t.OrderBy = item->text(oRendezes);
        t.SQL = m_sql.value(t.Caption);
        list << t;
    }
    return list;
}

int TframeListaBeallitasBase::ItemCount() const
{
    return lvRendezes->topLevelItemCount();
}

QTreeWidgetItem *TframeListaBeallitasBase::Item(int index) const
{
    return lvRendezes->topLevelItem(index);
}

bool TframeListaBeallitasBase::SetChecked(const QString &caption, bool checked)
{
    for (int i = 0; i < lvRendezes->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvRendezes->topLevelItem(i);
        if (item->text(oMegnevezes) == caption) {
            item->setCheckState(oLathato, checked ? Qt::Checked : Qt::Unchecked);
            return true;
        }
    }
    return false;
}

bool TframeListaBeallitasBase::IsChecked(const QString &caption) const
{
    const QTreeWidgetItem *item = ItemOf(caption);
    return item && item->checkState(oLathato) == Qt::Checked;
}

QTreeWidgetItem *TframeListaBeallitasBase::ItemOf(const QString &caption) const
{
    for (int i = 0; i < lvRendezes->topLevelItemCount(); ++i)
        if (lvRendezes->topLevelItem(i)->text(oMegnevezes) == caption)
            return lvRendezes->topLevelItem(i);
    return nullptr;
}

void TframeListaBeallitasBase::SetOrderBy(const QString &text)
{
    if (QTreeWidgetItem *item = lvRendezes->currentItem())
        item->setText(oRendezes, text);
}

void TframeListaBeallitasBase::MindentKijelol()
{
    for (int i = 0; i < lvRendezes->topLevelItemCount(); ++i)
        lvRendezes->topLevelItem(i)->setCheckState(oLathato, Qt::Checked);
}

void TframeListaBeallitasBase::EgyikSem()
{
    for (int i = 0; i < lvRendezes->topLevelItemCount(); ++i)
        lvRendezes->topLevelItem(i)->setCheckState(oLathato, Qt::Unchecked);
}

void TframeListaBeallitasBase::Inverz()
{
    for (int i = 0; i < lvRendezes->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvRendezes->topLevelItem(i);
        item->setCheckState(oLathato, item->checkState(oLathato) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

// Taking the item out shifts the later ones up by one, hence to - 1 when moving down. With A B C
// D, from 1 to 3 leaves A C D and inserts B at 2, giving A C B D. Moving an item onto its next
// neighbour changes nothing. Indexes out of range are ignored.
void TframeListaBeallitasBase::MoveItem(int from, int to)
{
    const int n = lvRendezes->topLevelItemCount();
    if (from < 0 || from >= n || to < 0 || to >= n || from == to)
        return;
    QTreeWidgetItem *item = lvRendezes->takeTopLevelItem(from);
    lvRendezes->insertTopLevelItem(from < to ? to - 1 : to, item);
    lvRendezes->setCurrentItem(item);
}

void TframeListaBeallitasBase::PrepareMenu()
{
    if (!lvRendezes->currentItem() && lvRendezes->topLevelItemCount() > 0)
        lvRendezes->setCurrentItem(lvRendezes->topLevelItem(lvRendezes->topLevelItemCount() - 1));
    const QTreeWidgetItem *item = lvRendezes->currentItem();
    // Any text other than the first two, also the empty one of an empty list, checks miCsokkeno.
    // setChecked does not emit triggered, so SetOrderBy is not run and the item stays as it was.
    const QString text = item ? item->text(oRendezes) : QString();
    (text == IDS_NINCS ? miNincs : text == IDS_NOVEKVO ? miNovekvo : miCsokkeno)->setChecked(true);
}

bool TframeListaBeallitasBase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lvRendezes->viewport() && event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        QTreeWidgetItem *target = lvRendezes->itemAt(drop->position().toPoint());
        QTreeWidgetItem *moved = lvRendezes->currentItem();
        if (drop->source() == lvRendezes && target && moved)
            MoveItem(lvRendezes->indexOfTopLevelItem(moved), lvRendezes->indexOfTopLevelItem(target));
        // The move is already done by hand. Reporting a move action would make the source view
        // remove the dragged row, so the action is ignored and the event is kept from the tree's
        // own drop handling. A drop beside the items or from another widget ends here too, without
        // a move.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
