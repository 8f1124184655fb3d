/*
 * Lets the user tick kinds of grant in one list and the titles of the current kind in another. The
 * ticks are kept in a temporary table that Open creates and Close drops, and an empty table name
 * means the frame is closed. As the title list holds just one kind, storeJogcimek saves its ticks
 * before showJogcimek loads another. While m_updating is true the change handlers return at once,
 * so ticks set by code are not taken for the user's.
 */
#include "welfare/ui/lists/FrameEllatas.h"
#include "ui_FrameEllatas.h"

#include "common/model/base/DataModule.h"
#include "welfare/model/lists/FrameEllatasService.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>

namespace {

QString ellatasRekordokSzama(int n)
{
    return QStringLiteral("|Rekordok száma: %1.").arg(n);
}

} // namespace

TframeEllatas::TframeEllatas(QWidget *parent)
    : QFrame(parent)
{
    Ui::TframeEllatas::setupUi(this);
    // clang-format off
    // clang-format on
    pumEllatas = createMenu(clbEllatas);
    pumEllatas->setObjectName(QStringLiteral("pumEllatas"));
    pumJogcim = createMenu(clbJogcim);
    pumJogcim->setObjectName(QStringLiteral("pumJogcim"));
    clbEllatas->installEventFilter(this);
    clbJogcim->installEventFilter(this);
    connect(clbEllatas, &QListWidget::currentRowChanged, this, &TframeEllatas::kindRowChanged);
    connect(clbEllatas, &QListWidget::itemChanged, this, &TframeEllatas::kindItemChanged);
    connect(clbJogcim, &QListWidget::itemChanged, this, &TframeEllatas::jogcimItemChanged);
    connect(cbCsakAktiv, &QCheckBox::clicked, this, [this] {
        if (m_szJogcimTmpTable.isEmpty())
            return;
        // The visible ticks are saved first because fillEllatas works out the state of each kind
        // from the table.
        storeJogcimek();
        fillEllatas();
        m_nItemIndexTmp = -1;
        // Selecting the first row loads its titles through kindRowChanged. With no kinds there is
        // no row change to do that, so showJogcimek is called directly to empty the title list.
        if (clbEllatas->count() > 0)
            clbEllatas->setCurrentRow(0);
        else
            showJogcimek();
    });
}

TframeEllatas::~TframeEllatas()
{
    // Drops the temporary table even when the owner has not called Close.
    Close();
}

// Builds one menu for one list. The actions capture that list, so the same three handlers serve
// both and tell them apart by the pointer.
QMenu *TframeEllatas::createMenu(QListWidget *list)
{
    auto *menu = new QMenu(this);
    QAction *kijelol = menu->addAction(QStringLiteral("Mindent kijelöl"));
    kijelol->setStatusTip(QStringLiteral("Minden tételt kijelöl"));
    QAction *torol = menu->addAction(QStringLiteral("Mindent töröl"));
    torol->setStatusTip(QStringLiteral("Minden kijelölést töröl"));
    QAction *invertal = menu->addAction(QStringLiteral("Invertál"));
    invertal->setStatusTip(QStringLiteral("A kijelöléseket megfordítja"));
    connect(kijelol, &QAction::triggered, this, [this, list] { MindentKijelol(list); });
    connect(torol, &QAction::triggered, this, [this, list] { MindentTorol(list); });
    connect(invertal, &QAction::triggered, this, [this, list] { Invertal(list); });
    connect(list, &QWidget::customContextMenuRequested, this, [list, menu](const QPoint &pos) {
        list->setFocus();
        menu->popup(list->viewport()->mapToGlobal(pos));
    });
    return menu;
}

void TframeEllatas::Open(int nUserID)
{
    Open(nUserID, DataModule1->adbOmnira(), DataModule1->GetDBAppType());
}

// Creates the table before anything reads it: the condition in m_spEllSql is built on its name,
// and fillEllatas counts ticks in it. Call Close before opening again, since the pointer and the
// table name are overwritten here.
void TframeEllatas::Open(int nUserID, const QSqlDatabase &db, int programType)
{
    Q_UNUSED(nUserID);
    m_db = db;
    m_programType = programType;
    m_spEllSql = new TSQLParams;
    m_szJogcimTmpTable = FrameEllatas::jogcimTmpNev(m_db);
    FrameEllatas::createJogcimTmp(m_db, m_szJogcimTmpTable, m_programType);
    m_spEllSql->SetWhere(FrameEllatas::feltetel(m_szJogcimTmpTable));
    fillEllatas();
    m_nItemIndexTmp = -1;
    if (clbEllatas->count() > 0)
        clbEllatas->setCurrentRow(0);
}

// May be called repeatedly: deleting a null pointer does nothing, and the emptied table name skips
// the drop. It uses the connection kept by Open, which must therefore still be usable.
void TframeEllatas::Close()
{
    delete m_spEllSql;
    m_spEllSql = nullptr;
    if (!m_szJogcimTmpTable.isEmpty())
        FrameEllatas::dropJogcimTmp(m_db, m_szJogcimTmpTable);
    m_szJogcimTmpTable.clear();
}

bool TframeEllatas::IsCheckedItem() const
{
    if (m_szJogcimTmpTable.isEmpty())
        return false;
    // Counts in the table, not in the widgets, so ticks of kinds that are not on display are
    // included.
    return FrameEllatas::checkedCount(m_db, m_szJogcimTmpTable) > 0;
}

void TframeEllatas::fillEllatas()
{
    m_updating = true;
    clbEllatas->clear();
    const auto kinds = FrameEllatas::ellatasok(m_db, m_programType, cbCsakAktiv->isChecked());
    for (const auto &k : kinds) {
        auto *item = new QListWidgetItem(k.Nev, clbEllatas);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setData(Qt::UserRole, k.ID);
        int total = 0;
        int checked = 0;
        FrameEllatas::kindState(m_db, m_szJogcimTmpTable, k.ID, &total, &checked);
        // With 5 titles, 0 ticked gives an empty box, 5 a tick and 2 a greyed one. Zero is tested
        // first, so a kind without titles (0 of 0) comes out unticked.
        item->setCheckState(checked == 0 ? Qt::Unchecked : checked == total ? Qt::Checked : Qt::PartiallyChecked);
    }
    clbEllatas->setStatusTip(ellatasRekordokSzama(int(kinds.size())));
    m_updating = false;
}

// Loads the titles of the current kind from the table, or leaves the list empty when no kind is
// current. Unsaved ticks in the list are lost, so callers store them first. m_updating is false
// afterwards whatever it was before, so a caller cannot rely on its own setting after this call.
void TframeEllatas::showJogcimek()
{
    m_updating = true;
    clbJogcim->setUpdatesEnabled(false);
    clbJogcim->clear();
    QListWidgetItem *kind = clbEllatas->currentItem();
    int n = 0;
    if (kind) {
        const auto titles = FrameEllatas::jogcimek(m_db, m_szJogcimTmpTable, kind->data(Qt::UserRole).toInt());
        for (const auto &t : titles) {
            auto *item = new QListWidgetItem(t.Nev, clbJogcim);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setData(Qt::UserRole, t.ID);
            item->setCheckState(t.Checked ? Qt::Checked : Qt::Unchecked);
        }
        n = int(titles.size());
    }
    if (clbJogcim->count() > 0)
        clbJogcim->setCurrentRow(0);
    clbJogcim->setStatusTip(ellatasRekordokSzama(n));
    clbJogcim->setUpdatesEnabled(true);
    m_updating = false;
}

// Writes every shown title by its ID, changed or not. The kind is not needed, so this works even
// when the current row has already moved on.
void TframeEllatas::storeJogcimek()
{
    if (m_szJogcimTmpTable.isEmpty())
        return;
    for (int i = 0; i < clbJogcim->count(); ++i) {
        const QListWidgetItem *item = clbJogcim->item(i);
        FrameEllatas::storeJogcim(m_db, m_szJogcimTmpTable, item->data(Qt::UserRole).toInt(),
                                  item->checkState() == Qt::Checked);
    }
}

// The shown kind's tick from its shown titles: all (or none at all) ticked, some, none.
void TframeEllatas::refreshKindState(int row)
{
    QListWidgetItem *kind = clbEllatas->item(row);
    if (!kind)
        return;
    int checked = 0;
    for (int i = 0; i < clbJogcim->count(); ++i)
        if (clbJogcim->item(i)->checkState() == Qt::Checked)
            ++checked;
    // The former value is put back instead of false, so the method can also run inside a larger
    // update. Without the flag the new tick would enter kindItemChanged and could spread to all
    // the titles.
    const bool old = m_updating;
    m_updating = true;
    kind->setCheckState(checked == clbJogcim->count() ? Qt::Checked
                            : checked == 0            ? Qt::Unchecked
                                                      : Qt::PartiallyChecked);
    m_updating = old;
}

void TframeEllatas::kindRowChanged(int row)
{
    if (m_updating)
        return;
    // The current row has already changed, but the title list still shows the previous kind; its
    // ticks are saved before showJogcimek replaces them.
    storeJogcimek();
    m_nItemIndexTmp = row;
    showJogcimek();
}

void TframeEllatas::kindItemChanged(QListWidgetItem *item)
{
    if (m_updating || !item)
        return;
    // A box can be ticked on a row that is not current. Making it current loads its titles first
    // through kindRowChanged; otherwise the tick would be spread over the titles of another kind.
    if (clbEllatas->currentItem() != item)
        clbEllatas->setCurrentItem(item);
    // A full or empty tick is passed on to all the shown titles and saved; a greyed one says
    // nothing about single titles and changes none.
    if (item->checkState() != Qt::PartiallyChecked) {
        setAllTitlesShown(item->checkState() == Qt::Checked);
        storeJogcimek();
    }
}

void TframeEllatas::jogcimItemChanged(QListWidgetItem *item)
{
    if (m_updating || !item)
        return;
    refreshKindState(clbEllatas->currentRow());
    storeJogcimek();
}

void TframeEllatas::setAllTitlesShown(bool checked)
{
    const bool old = m_updating;
    m_updating = true;
    for (int i = 0; i < clbJogcim->count(); ++i)
        clbJogcim->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    m_updating = old;
}

// Ticks or clears everything in one list. For the kinds, the boxes are set under m_updating, the
// table is changed by a single setAll, and the shown titles are then read back from it. For the
// titles, just the shown ones change, and the box of their kind follows.
void TframeEllatas::setChecked(QListWidget *list, bool checked)
{
    if (m_szJogcimTmpTable.isEmpty())
        return;
    if (list == clbEllatas) {
        storeJogcimek();
        m_updating = true;
        for (int i = 0; i < clbEllatas->count(); ++i)
            clbEllatas->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        m_updating = false;
        FrameEllatas::setAll(m_db, m_szJogcimTmpTable, checked);
        showJogcimek();
    } else if (list == clbJogcim) {
        setAllTitlesShown(checked);
        refreshKindState(clbEllatas->currentRow());
        storeJogcimek();
    }
}

void TframeEllatas::MindentKijelol(QListWidget *list)
{
    setChecked(list, true);
}

void TframeEllatas::MindentTorol(QListWidget *list)
{
    setChecked(list, false);
}

// On the kind list every title of every kind is inverted once: a kind's tick follows, a greyed
// kind stays greyed.
void TframeEllatas::Invertal(QListWidget *list)
{
    if (m_szJogcimTmpTable.isEmpty())
        return;
    if (list == clbEllatas) {
        // invertAll works on the table, so the shown ticks must be there first. A kind with 2 of 5
        // ticked then has 3 of 5 and stays greyed, while 5 of 5 becomes 0 of 5 and loses its tick.
        storeJogcimek();
        m_updating = true;
        for (int i = 0; i < clbEllatas->count(); ++i) {
            QListWidgetItem *kind = clbEllatas->item(i);
            if (kind->checkState() == Qt::Checked)
                kind->setCheckState(Qt::Unchecked);
            else if (kind->checkState() == Qt::Unchecked)
                kind->setCheckState(Qt::Checked);
        }
        m_updating = false;
        FrameEllatas::invertAll(m_db, m_szJogcimTmpTable);
        showJogcimek();
    } else if (list == clbJogcim) {
        const bool old = m_updating;
        m_updating = true;
        // Turns over just the shown titles; with 1 of 3 ticked, 2 of 3 are ticked afterwards. The
        // handler is held off meanwhile, so the kind's box and the table are updated once, after
        // the loop.
        for (int i = 0; i < clbJogcim->count(); ++i) {
            QListWidgetItem *item = clbJogcim->item(i);
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
        m_updating = old;
        refreshKindState(clbEllatas->currentRow());
        storeJogcimek();
    }
}

bool TframeEllatas::eventFilter(QObject *watched, QEvent *event)
{
    // Saves the ticks when either list loses the focus. The event still goes on to the base class,
    // so the lists handle it as usual.
    if (event->type() == QEvent::FocusOut && (watched == clbEllatas || watched == clbJogcim))
        storeJogcimek();
    return QFrame::eventFilter(watched, event);
}
