/*
 * Shows and saves which services are linked to the current master row, as ticks in a check list.
 * The items are created once; after that mutat loads a row's links into the ticks and allapot sets
 * what may be changed. A save passes through three steps: quMasterBeforePost takes a copy of the
 * ticks in m_mentendo, MasterPostInTransaction writes it, and quMasterStateChange puts it back if
 * the save falls back to editing. m_beallit is raised while code changes the items, so that the
 * itemChanged handler reacts to real ticks alone.
 */
#include "registry/ui/post/SzolgaltasKapcsolatAlap.h"

#include "common/model/base/DataModule.h"
#include "ui_SzolgaltasKapcsolatAlap.h"

#include <QFont>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>

// Each column is either hidden or read-only, so editing a master row serves only to open the check
// list for changes.
RegisterDescription TfrmSzolgaltasKapcsolatAlap::Leiras(const char *name, const QString &caption, int right,
                                                        const SzolgaltasKapcsolatService::Kapcsolat &k)
{
    return {
        .name = name,
        .caption = caption,
        .right = right,
        .table = k.masterTabla,
        .listSql = SzolgaltasKapcsolatService(TDataModule1::programConnection(), k).masterSql(),
        .columns
        = {{.name = "ID", .kind = FieldKind::Integer, .visible = false, .autoIncrement = true},
           {.name = "Kod", .size = 20, .label = QStringLiteral("Kód"), .readOnly = true},
           {.name = "PostaKod", .size = 9, .label = QStringLiteral("Postai Kód"), .readOnly = true},
           {.name = "MEGNEVEZES", .size = 100, .label = QStringLiteral("Megnevezés"), .readOnly = true, .width = 250}},
        .sortColumn = 3,
    };
}

TfrmSzolgaltasKapcsolatAlap::TfrmSzolgaltasKapcsolatAlap(QObject *AOwner, int nUser, int nType, int nFormStyle,
                                                         const RegisterDescription &description,
                                                         const SzolgaltasKapcsolatService::Kapcsolat &k,
                                                         const Feliratok &feliratok)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, description),
      m_service(TDataModule1::programConnection(), k)
{
    // The edit area has to be set up first, since the tab, group box and buttons used below come
    // from it.
    setupEditArea<Ui::TfrmSzolgaltasKapcsolatAlap>(*this);
    pageMaster->setTabText(pageMaster->indexOf(TSSzolgaltatasok), feliratok.lap);
    gbSzolgaltatasok->setTitle(feliratok.keret);
    btnMindetKijelol->setText(feliratok.mindetKijelol);
    connect(btnMindetKijelol, &QPushButton::clicked, this, [this] { MindetKijelolClick(); });
    connect(btnMindetTorol, &QPushButton::clicked, this, [this] { MindetTorolClick(); });
    // A tick changes the item's font; the font's own change is not a tick.
    connect(clbSzolgaltatasok, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (m_beallit)
            return;
        // betu sets a font, which makes the list emit itemChanged again; without the flag the
        // handler would re-enter itself.
        m_beallit = true;
        betu(item);
        m_beallit = false;
    });
}

void TfrmSzolgaltasKapcsolatAlap::RegisterCreate()
{
    SetCanInsert(false);
    SetCanDelete(false);
    pageMaster->setCurrentWidget(TSSzolgaltatasok);
    // The items live as long as the window.
    try {
        // Filling the list also emits itemChanged, and fonts are not needed yet because allapot
        // sets them for all items at the end.
        m_beallit = true;
        for (const SzolgaltasKapcsolatService::Szolgaltatas &sz : m_service.szolgaltatasok()) {
            auto *item = new QListWidgetItem(sz.szoveg, clbSzolgaltatasok);
            item->setData(Qt::UserRole, sz.id);
            item->setCheckState(Qt::Unchecked);
        }
        m_beallit = false;
    } catch (const DatasetError &e) {
        // The flag must come down on the error path too, or later ticks would no longer update
        // their fonts.
        m_beallit = false;
        HandleDatabaseErrors(e.code(), e.message());
    }
    allapot();
}

// Gives an invalid QVariant when the list is closed or has no rows, so callers can pass it on
// without touching a field that has no row behind it.
QVariant TfrmSzolgaltasKapcsolatAlap::masterID() const
{
    if (!quMaster->isActive() || quMaster->isEmpty())
        return {};
    return quMaster->fieldByName(QStringLiteral("ID"))->value();
}

QList<qint64> TfrmSzolgaltasKapcsolatAlap::Kijelolt() const
{
    QList<qint64> out;
    for (int i = 0; i < clbSzolgaltatasok->count(); ++i)
        if (clbSzolgaltatasok->item(i)->checkState() == Qt::Checked)
            out << clbSzolgaltatasok->item(i)->data(Qt::UserRole).toLongLong();
    return out;
}

// Must not run while the row is being edited, because it overwrites the ticks with the stored
// links; the callers that can fire during editing test for that first.
void TfrmSzolgaltasKapcsolatAlap::mutat()
{
    QSet<qint64> kapcsolt;
    TryDatabase([&] {
        const QList<qint64> ids = m_service.kapcsolt(masterID());
        kapcsolt = QSet<qint64>(ids.cbegin(), ids.cend());
    });
    // setCheckState emits itemChanged for items that change; the fonts are brought up to date
    // together by allapot below.
    m_beallit = true;
    for (int i = 0; i < clbSzolgaltatasok->count(); ++i) {
        QListWidgetItem *item = clbSzolgaltatasok->item(i);
        item->setCheckState(kapcsolt.contains(item->data(Qt::UserRole).toLongLong()) ? Qt::Checked : Qt::Unchecked);
    }
    m_beallit = false;
    allapot();
}

// Derives flags and fonts from the editing state and the row's own service. With own service 7 in
// editing, item 7 is merely selectable, while item 8 is also enabled and checkable. Outside
// editing item 8 loses its checkable flag, so its tick is shown but cannot be changed.
void TfrmSzolgaltasKapcsolatAlap::allapot()
{
    const bool edit = quMaster->isEditing();
    const std::optional<qint64> sajat = SajatSzolgaltatas();
    m_beallit = true;
    for (int i = 0; i < clbSzolgaltatasok->count(); ++i) {
        QListWidgetItem *item = clbSzolgaltatasok->item(i);
        const bool tilos = sajat && item->data(Qt::UserRole).toLongLong() == *sajat;
        Qt::ItemFlags flags = Qt::ItemIsSelectable;
        if (!tilos)
            flags |= Qt::ItemIsEnabled;
        if (edit && !tilos)
            flags |= Qt::ItemIsUserCheckable;
        // The flags go first, because betu reads ItemIsEnabled to decide on the strike-out.
        item->setFlags(flags);
        betu(item);
    }
    m_beallit = false;
    btnMindetKijelol->setEnabled(edit);
    btnMindetTorol->setEnabled(edit);
}

// Starts from the list's font each time, so an underline or strike-out from an earlier state does
// not linger. Checked items are underlined; a disabled item is struck out only during editing.
void TfrmSzolgaltasKapcsolatAlap::betu(QListWidgetItem *item)
{
    QFont f = clbSzolgaltatasok->font();
    f.setUnderline(item->checkState() == Qt::Checked);
    f.setStrikeOut(quMaster->isEditing() && !(item->flags() & Qt::ItemIsEnabled));
    item->setFont(f);
}

void TfrmSzolgaltasKapcsolatAlap::MindetKijelolClick()
{
    if (!quMaster->isEditing())
        return;
    for (int i = 0; i < clbSzolgaltatasok->count(); ++i) {
        QListWidgetItem *item = clbSzolgaltatasok->item(i);
        // The checkable flag leaves out the row's own service. m_beallit stays down here, so the
        // itemChanged handler underlines each newly ticked item.
        if (item->flags() & Qt::ItemIsUserCheckable)
            item->setCheckState(Qt::Checked);
    }
}

void TfrmSzolgaltasKapcsolatAlap::MindetTorolClick()
{
    if (!quMaster->isEditing())
        return;
    // No flag test here: a tick on the disabled item is removed as well.
    for (int i = 0; i < clbSzolgaltatasok->count(); ++i)
        clbSzolgaltatasok->item(i)->setCheckState(Qt::Unchecked);
}

void TfrmSzolgaltasKapcsolatAlap::ListAfterOpen(ListPane &pane)
{
    TfrmRegister::ListAfterOpen(pane);
    // Other panes can open too, but only the master list decides whose links are shown. During
    // editing the unsaved ticks must survive a reopening.
    if (&pane == m_master && !quMaster->isEditing())
        mutat();
}

void TfrmSzolgaltasKapcsolatAlap::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmRegister::quMasterAfterScroll(DataSet);
    // A scroll event during editing would otherwise replace the user's unsaved ticks with the
    // stored links.
    if (!quMaster->isEditing())
        mutat();
}

void TfrmSzolgaltasKapcsolatAlap::quMasterAfterCancel(Dataset &DataSet)
{
    TfrmRegister::quMasterAfterCancel(DataSet);
    // The copy is dropped so that the next edit does not bring back ticks of an abandoned save.
    m_mentendo.reset();
    mutat();
}

void TfrmSzolgaltasKapcsolatAlap::quMasterStateChange(Dataset &DataSet)
{
    TfrmRegister::quMasterStateChange(DataSet);
    // A failed save back in editing shows the checks that were to be saved.
    if (quMaster->isEditing() && m_mentendo) {
        // An ordinary start of editing finds m_mentendo empty and skips this, keeping the ticks
        // mutat loaded. The copy is used once and cleared, so a later state change cannot restore
        // it again.
        const QSet<qint64> vissza(m_mentendo->cbegin(), m_mentendo->cend());
        m_mentendo.reset();
        m_beallit = true;
        for (int i = 0; i < clbSzolgaltatasok->count(); ++i) {
            QListWidgetItem *item = clbSzolgaltatasok->item(i);
            item->setCheckState(vissza.contains(item->data(Qt::UserRole).toLongLong()) ? Qt::Checked : Qt::Unchecked);
        }
        m_beallit = false;
    }
    // Runs after the restored ticks, so the underlines match them; it also locks or unlocks the
    // items on each change of state.
    allapot();
}

void TfrmSzolgaltasKapcsolatAlap::quMasterBeforePost(Dataset &DataSet)
{
    TfrmRegister::quMasterBeforePost(DataSet);
    // The ticks are copied now because the list may be redrawn before the transaction writes them.
    // The row's own service is taken out: ticks 3, 5 and 7 on master row 3 leave 5 and 7.
    QList<qint64> ids = Kijelolt();
    if (const std::optional<qint64> sajat = SajatSzolgaltatas())
        ids.removeAll(*sajat);
    m_mentendo = ids;
}

void TfrmSzolgaltasKapcsolatAlap::MasterPostInTransaction()
{
    TfrmRegister::MasterPostInTransaction();
    // The base class step runs first and masterID is read after it, so the links are written under
    // the ID the row has by then. If ment throws, the reset below is not reached and the copy
    // remains for quMasterStateChange to restore.
    if (m_mentendo)
        m_service.ment(masterID(), *m_mentendo);
    m_mentendo.reset();
}
