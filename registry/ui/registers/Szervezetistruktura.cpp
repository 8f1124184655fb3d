/*
 * Edits a tree of units and, below it, the members of the unit the tree stands on. quTree is the
 * master source of quMaster, so a move in the tree changes the member list. Only one of the two is
 * meant to be edited at a time: the state handlers lock the other side, and updateTreeActions
 * works out from both states which tree commands are offered. The constructor wires datasets,
 * widgets and actions but opens nothing; FormCreate does the opening. New units go through
 * insertUnder, saves through TreePost and deletions through TreeDelete.
 */
#include "registry/ui/registers/Szervezetistruktura.h"

#include "common/ui/administration/Dolgozo.h"
#include "common/model/lib/TextMatch.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/model/registers/SzervezetistrukturaService.h"
#include "ui_SzervezetistrukturaDolgozo.h"
#include "ui_SzervezetistrukturaTree.h"
#include "common/model/base/NamedDataset.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace Szs = SzervezetistrukturaService;

TfrmSzervezetistruktura::TfrmSzervezetistruktura(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimraIkt(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmSzervezetistruktura"));
    setWindowTitle(QStringLiteral("Szervezeti egységek"));
    SetTag(11001);
    // aTreeUj inserts under this parent without asking. It means a top unit until a command of
    // PopupUj sets it; after that aTreeUj repeats the last choice made there.
    m_ujSzulo = Szs::GyokerSzulo;

    // The units.
    quTree = NewNamedDataset(this, quMaster->connectionName(), "quTree", Szs::TreeSql());
    quTree->setUpdateTable(QStringLiteral("IktSzervEgyseg"), {QStringLiteral("SzervID")});
    quTree->addField(QStringLiteral("SzervID"), FieldKind::Integer);
    quTree->addField(QStringLiteral("SzervprnID"), FieldKind::Integer);
    quTree->addField(QStringLiteral("SzervNev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Megnevezés"))
        .setRequired(true)
        .setDisplayWidth(489);
    dsTree = new DataSource(quTree, this);
    dsTree->setObjectName(QStringLiteral("dsTree"));
    // Typing must not start an edit by itself; actTreeEdit and insertUnder start one after their
    // own checks.
    dsTree->setAutoEdit(false);

    // The members of the current unit.
    quMaster->setSql(Szs::MemberSql());
    quMaster->setMasterSource(dsTree);
    quMaster->setUpdateTable(QStringLiteral("IktSzervDolgozo"), {QStringLiteral("SzervDolgozoID")});
    quMaster->setKeyFields({QStringLiteral("SzervDolgozoID")});
    // The three names come from other tables than the row itself, as their origins D, U and H
    // show, so they are read-only. What a save writes are the SD keys below: the combos fill
    // DolgozoID and HelyetesID, and the hooks of this form fill SzervID and UserID.
    quMaster->addField(QStringLiteral("DolgozoNev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Dolgozó neve"))
        .setOrigin(QStringLiteral("D.DolgozoNev"))
        .setReadOnly(true);
    quMaster->addField(QStringLiteral("felhasznalonev"), FieldKind::String, 10)
        .setDisplayLabel(QStringLiteral("Felhasználó név"))
        .setOrigin(QStringLiteral("U.FelhNev"))
        .setReadOnly(true);
    quMaster->addField(QStringLiteral("helyetesneve"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Helyettesítő neve"))
        .setOrigin(QStringLiteral("H.DolgozoNev"))
        .setReadOnly(true);
    for (const char *name : {"SzervDolgozoID", "SzervID", "UserID", "HelyetesID"})
        quMaster->addField(QString::fromLatin1(name), FieldKind::Integer)
            .setOrigin(QStringLiteral("SD.") + QString::fromLatin1(name))
            .setVisible(false);
    // Hidden yet required: cbDolgozoID fills it. It has the label of the visible name column, so
    // the user meets one name for both.
    quMaster->addField(QStringLiteral("DolgozoID"), FieldKind::Integer)
        .setOrigin(QStringLiteral("SD.DolgozoID"))
        .setDisplayLabel(QStringLiteral("Dolgozó neve"))
        .setRequired(true)
        .setVisible(false);
    SetMasterColumnWidth(QStringLiteral("DolgozoNev"), 167);
    SetMasterColumnWidth(QStringLiteral("felhasznalonev"), 89);
    SetMasterColumnWidth(QStringLiteral("helyetesneve"), 150);
    quMasterDelete->setSql(Szs::MemberDeleteSql());

    // One staff list serves both combos, which show the same names but write to different fields;
    // the single refresh in pickStaff therefore renews both.
    quUgyintezo = NewNamedDataset(this, quMaster->connectionName(), "quUgyintezo", Szs::UgyintezoSql());
    dsUgyintezo = new DataSource(quUgyintezo, this);

    // The member page.
    Ui::TfrmSzervezetistrukturaDolgozo member;
    // The Ui object is a temporary, but the widgets it makes belong to their Qt parent, so the
    // pointers copied from it stay valid after the constructor ends. The same holds for the tree
    // below.
    member.setupUi(pageMaster);
    cbDolgozoID = member.cbDolgozoID;
    cbHelyetesID = member.cbHelyetesID;
    btnDolgozo = member.btnDolgozo;
    btnHelyettes = member.btnHelyettes;
    cbDolgozoID->bindLookup(dsUgyintezo, QStringLiteral("DolgozoID"), QStringLiteral("DolgozoNev"), dsMaster,
                            QStringLiteral("DolgozoID"));
    cbHelyetesID->bindLookup(dsUgyintezo, QStringLiteral("DolgozoID"), QStringLiteral("DolgozoNev"), dsMaster,
                             QStringLiteral("HelyetesID"));
    plMasterClient->setVisible(true);
    connect(btnDolgozo, &QToolButton::clicked, this, [this] { pickStaff(QStringLiteral("DolgozoID")); });
    connect(btnHelyettes, &QToolButton::clicked, this, [this] { pickStaff(QStringLiteral("HelyetesID")); });

    // The tree above the members, behind a splitter.
    Ui::TfrmSzervezetistrukturaTree tree;
    splitTree = new QSplitter;
    tree.setupUi(splitTree);
    plTree = tree.plTree;
    plTreeFilter = tree.plTreeFilter;
    edTreeSzervNev = tree.edTreeSzervNev;
    btnTreeFilterClear = tree.btnTreeFilterClear;
    Treemaster = tree.Treemaster;
    pageTree = tree.pageTree;
    edSzervNev = tree.edSzervNev;
    btnTreePost = tree.btnTreePost;
    btnTreeCancel = tree.btnTreeCancel;
    btnTreeAppend = tree.btnTreeAppend;
    btnTreeEdit = tree.btnTreeEdit;
    btnTreeDelete = tree.btnTreeDelete;
    // splMaster moves from the layout into the splitter, and the splitter takes the first place in
    // the layout. The stretch factor goes to index 1, which has to be splMaster, so tree.setupUi
    // must put exactly one widget into the splitter before it.
    if (auto *box = qobject_cast<QBoxLayout *>(plMaster->layout())) {
        box->removeWidget(splMaster);
        splitTree->addWidget(splMaster);
        splitTree->setStretchFactor(1, 1);
        box->insertWidget(0, splitTree, 1);
    }
    edSzervNev->setDataSource(dsTree);
    edSzervNev->setDataField(QStringLiteral("SzervNev"));
    edSzervNev->setMaxLength(50);

    Treemaster->setHeaderLabels({QStringLiteral("Szervezeti egységek")});
    Treemaster->header()->setVisible(true);
    Treemaster->setColumnWidth(0, 568);
    Treemaster->Images = {QIcon::fromTheme(QStringLiteral("folder")), QIcon::fromTheme(QStringLiteral("folder-open")),
                          QIcon::fromTheme(QStringLiteral("text-x-generic")),
                          QIcon::fromTheme(QStringLiteral("text-x-generic"))};
    Treemaster->DBTreeImages = {0, 2, 1, 3};
    // Key, parent and shown column come first; the last entry is the parent value of a top unit,
    // the same that insertUnder writes for one. The fields are named before the data source is
    // attached, so the tree knows how to link the rows it gets.
    Treemaster->SetDBTreeFields({QStringLiteral("SzervID"), QStringLiteral("SzervprnID"), QStringLiteral("SzervNev"),
                                 QString(), QString::number(Szs::GyokerSzulo)});
    Treemaster->SetDataSource(dsTree);

    // The tree's actions, its button bar and its pop-ups.
    actTreePost = ActionList1->addAction(QStringLiteral("actTreePost"), QStringLiteral("Ment"), QKeySequence(),
                                         QStringLiteral("Tree"));
    actTreePost->setToolTip(QStringLiteral("A változtatások mentése"));
    actTreeCancel = ActionList1->addAction(QStringLiteral("actTreeCancel"), QStringLiteral("Eldob"), QKeySequence(),
                                           QStringLiteral("Tree"));
    actTreeInsert = ActionList1->addAction(QStringLiteral("actTreeInsert"), QStringLiteral("Új"), QKeySequence(),
                                           QStringLiteral("Tree"));
    actTreeEdit = ActionList1->addAction(QStringLiteral("actTreeEdit"), QStringLiteral("Módosít"), QKeySequence(),
                                         QStringLiteral("Tree"));
    actTreeDelete = ActionList1->addAction(QStringLiteral("actTreeDelete"), QStringLiteral("Törlés"), QKeySequence(),
                                           QStringLiteral("Tree"));
    btnTreePost->setAction(actTreePost);
    btnTreeCancel->setAction(actTreeCancel);
    btnTreeAppend->setAction(actTreeInsert);
    btnTreeEdit->setAction(actTreeEdit);
    btnTreeDelete->setAction(actTreeDelete);

    PopupUj = new QMenu(this);
    PopupUj->setObjectName(QStringLiteral("PopupUj"));
    aUjSzervezet = PopupUj->addAction(QStringLiteral("Új szervezet"));
    aUjSzervezet->setObjectName(QStringLiteral("aUjSzervezet"));
    aUjAlszervezet = PopupUj->addAction(QStringLiteral("Új alszervezet"));
    aUjAlszervezet->setObjectName(QStringLiteral("aUjAlszervezet"));
    PopupTree = new QMenu(this);
    PopupTree->setObjectName(QStringLiteral("PopupTree"));
    aTreeUj = PopupTree->addAction(QStringLiteral("Új"));
    aTreeUj->setObjectName(QStringLiteral("aTreeUj"));
    aTreeModosit = PopupTree->addAction(QStringLiteral("Módosít"));
    aTreeModosit->setObjectName(QStringLiteral("aTreeModosit"));
    aTreeTorles = PopupTree->addAction(QStringLiteral("Törlés"));
    aTreeTorles->setObjectName(QStringLiteral("aTreeTorles"));
    Treemaster->setContextMenuPolicy(Qt::CustomContextMenu);
    // The actions are brought up to date just before the menu shows. For a scroll area Qt gives
    // the position in the viewport's coordinates, hence the mapping through viewport().
    connect(Treemaster, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        updateTreeActions();
        PopupTree->popup(Treemaster->viewport()->mapToGlobal(at));
    });

    // This action inserts nothing itself: it opens PopupUj at the button's right edge, and the
    // choice there decides the parent.
    connect(actTreeInsert, &QAction::triggered, this,
            [this] { PopupUj->popup(btnTreeAppend->mapToGlobal(QPoint(btnTreeAppend->width(), 0))); });
    connect(aUjSzervezet, &QAction::triggered, this, [this] {
        m_ujSzulo = Szs::GyokerSzulo;
        insertUnder(m_ujSzulo);
    });
    connect(aUjAlszervezet, &QAction::triggered, this, [this] {
        if (!quTree->isActive() || quTree->recNo() < 0)
            return;
        // The key must be read before insertUnder appends, since afterwards the current row is the
        // new, still empty one. Standing on unit 7, the new row gets SzervprnID 7.
        m_ujSzulo = quTree->fieldByName(QStringLiteral("SzervID"))->value();
        insertUnder(m_ujSzulo);
    });
    connect(aTreeUj, &QAction::triggered, this, [this] { TreeInsert(); });
    // SetFirst follows edit(), because pageTree is enabled only by the state change that edit()
    // brings about.
    connect(actTreeEdit, &QAction::triggered, this, [this] {
        if (quTree->isActive() && quTree->recNo() >= 0 && !quTree->isEditing()) {
            quTree->edit();
            SetFirst(pageTree);
        }
    });
    connect(aTreeModosit, &QAction::triggered, actTreeEdit, &QAction::trigger);
    connect(actTreePost, &QAction::triggered, this, [this] { TreePost(); });
    connect(actTreeCancel, &QAction::triggered, this, [this] {
        if (quTree->isEditing())
            quTree->cancel();
    });
    connect(actTreeDelete, &QAction::triggered, this, [this] { TreeDelete(); });
    connect(aTreeTorles, &QAction::triggered, this, [this] { TreeDelete(); });
    // The hook sits on one action only, as updateTreeActions sets all the tree's actions in one
    // pass.
    ActionList1->setOnUpdate(actTreeDelete, [this](QAction *) { updateTreeActions(); });
    // Abort ends the post before anything is written. The row stays in edit, which is how TreePost
    // learns that the unit was not saved.
    quTree->beforePost = [this](Dataset &ds) {
        if (IsEmptyFields(&ds))
            Abort();
    };

    connect(dsTree, &DataSource::stateChanged, this, [this] { treeStateChanged(); });
    // Whether a unit can be deleted or edited depends on the current row, so the actions are
    // worked out again after each move.
    connect(dsTree, &DataSource::scrolled, this, [this] { updateTreeActions(); });

    // The tree search.
    timTree = new QTimer(this);
    timTree->setObjectName(QStringLiteral("timTree"));
    timTree->setSingleShot(true);
    timTree->setInterval(1000);
    // Each change restarts the single-shot timer, so the search runs one second after the last
    // keystroke, not once per letter. m_clearingSearch keeps changes made by the code itself from
    // starting it.
    connect(edTreeSzervNev, &QLineEdit::textChanged, this, [this] {
        if (!m_clearingSearch)
            timTree->start();
    });
    connect(timTree, &QTimer::timeout, this, [this] { SearchString(); });
    connect(btnTreeFilterClear, &QToolButton::clicked, this, [this] {
        timTree->stop();
        edTreeSzervNev->clear();
    });
}

void TfrmSzervezetistruktura::FormCreate(QObject *Sender)
{
    TfrmBaseZimraIkt::FormCreate(Sender);
    SetCanInsert(true);
    SetCanModify(true);
    SetCanDelete(true);
    SetCanTreeInsert(true);
    SetCanTreeModify(true);
    SetCanTreeDelete(true);
    SetConfirmDelete(true);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    // Comes before quTree opens, so that the tree reads the rows as this call leaves them. It has
    // a TryShowingError of its own, so the opening below does not hang on its success.
    TryShowingError([&] { Szs::JavitUresSzulok(quTree->database()); });
    TryShowingError([&] {
        // The staff list opens before the units, so the combos have their names by the time
        // members appear.
        quUgyintezo->open();
        quTree->open();
    });
    // The saved search text is put back once; a later run leaves what the user typed. The flag
    // keeps setText from starting the timer, so the tree does not jump to a match on opening.
    if (!m_treeOpened) {
        m_treeOpened = true;
        m_clearingSearch = true;
        edTreeSzervNev->setText(m_savedSearch);
        m_clearingSearch = false;
    }
    RefreshMaster();
    updateTreeActions();
}

void TfrmSzervezetistruktura::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseZimraIkt::SerializeRegIniFile(riName, bRead);
    // Reading only stores the text in m_savedSearch; FormCreate puts it into the box with the
    // timer held back. Writing takes it straight from the box and is skipped while there is none.
    if (bRead)
        m_savedSearch = riName.readString(GetRegSectionName(), QStringLiteral("TreeSzervNev"));
    else if (edTreeSzervNev)
        riName.writeString(GetRegSectionName(), QStringLiteral("TreeSzervNev"), edTreeSzervNev->text());
}

void TfrmSzervezetistruktura::FormCloseQuery(QObject *Sender, bool &CanClose)
{
    // Set afresh just before the base handles the closing, so that an open edit of either a unit
    // or a member counts.
    SetConfirmClose(treeEditing() || memberEditing());
    TfrmBaseZimraIkt::FormCloseQuery(Sender, CanClose);
}

bool TfrmSzervezetistruktura::treeEditing() const
{
    return quTree->isEditing();
}

bool TfrmSzervezetistruktura::memberEditing() const
{
    return quMaster->isEditing();
}

// Each of the three setters works the actions out again at once, so they can be called in any
// order.
void TfrmSzervezetistruktura::SetCanTreeInsert(bool Value)
{
    FCanTreeInsert = Value;
    updateTreeActions();
}

void TfrmSzervezetistruktura::SetCanTreeModify(bool Value)
{
    FCanTreeModify = Value;
    updateTreeActions();
}

void TfrmSzervezetistruktura::SetCanTreeDelete(bool Value)
{
    FCanTreeDelete = Value;
    updateTreeActions();
}

void TfrmSzervezetistruktura::updateTreeActions()
{
    // The setters and state handlers may call this before the constructor has made the actions.
    if (!actTreeInsert)
        return;
    const bool editing = treeEditing();
    const bool members = memberEditing();
    const bool current = quTree->isActive() && quTree->recNo() >= 0;
    // Most commands need both datasets at rest. While a member is edited, actTreeInsert stays
    // visible but disabled; while a unit is edited, it is hidden as well.
    const bool browsing = !editing && !members;
    actTreeInsert->setVisible(FCanTreeInsert && !editing);
    actTreeInsert->setEnabled(FCanTreeInsert && browsing);
    aTreeUj->setVisible(FCanTreeInsert);
    aTreeUj->setEnabled(FCanTreeInsert && browsing);
    aUjSzervezet->setEnabled(FCanTreeInsert && browsing);
    aUjAlszervezet->setEnabled(FCanTreeInsert && browsing && current);
    actTreeEdit->setVisible(FCanTreeModify);
    actTreeEdit->setEnabled(FCanTreeModify && browsing && current);
    aTreeModosit->setVisible(FCanTreeModify);
    aTreeModosit->setEnabled(actTreeEdit->isEnabled());
    bool canDelete = FCanTreeDelete && browsing && current;
    if (canDelete) {
        // Only a unit without members and sub-units offers deleting.
        const QVariant id = quTree->fieldByName(QStringLiteral("SzervID"))->value();
        // These tests come last because VanTagja queries the database and this method runs on
        // every move and state change. On a failure the error is only saved and deleting is not
        // offered; a message box here could come back at each update.
        try {
            canDelete = !Szs::VanTagja(quTree->database(), id) && !Treemaster->CurrentRecordHasChildren();
        } catch (const DatasetError &e) {
            ErrorSaveFile(e.message());
            canDelete = false;
        }
    }
    // The button disappears when the unit cannot be deleted, while the menu item stays in its
    // place, disabled.
    actTreeDelete->setVisible(canDelete);
    actTreeDelete->setEnabled(canDelete);
    aTreeTorles->setVisible(FCanTreeDelete);
    aTreeTorles->setEnabled(canDelete);
    actTreePost->setEnabled(editing);
    actTreeCancel->setEnabled(editing);
}

// pageTree works opposite to the lists: it is enabled only while a unit is edited. The tree and
// the member grid also look at memberEditing, so that the end of a unit's edit does not release
// them under an open member row. Either pointer may be null and is then skipped.
void TfrmSzervezetistruktura::TreeEditMode(bool bValue, QWidget *tree, QWidget *filterPanel)
{
    if (tree)
        tree->setEnabled(!bValue && !memberEditing());
    if (filterPanel)
        filterPanel->setEnabled(!bValue);
    dbgMaster->setEnabled(!bValue && !memberEditing());
    plMasterFilter->setEnabled(!bValue);
    pageTree->setEnabled(bValue);
    UpdateActions();
    updateTreeActions();
}

void TfrmSzervezetistruktura::treeStateChanged()
{
    const bool editing = treeEditing();
    TreeEditMode(editing, Treemaster, plTreeFilter);
    SetConfirmClose(editing || memberEditing());
    // Covers an insert however it was started; for an edit, actTreeEdit does the same step.
    if (editing && quTree->state() == DatasetState::Insert)
        SetFirst(pageTree);
}

void TfrmSzervezetistruktura::quMasterStateChange(Dataset &DataSet)
{
    TfrmBaseZimraIkt::quMasterStateChange(DataSet);
    const bool editing = memberEditing();
    // A member's edit freezes the tree: moving to another unit would change the member query under
    // the open row. This is the counterpart of treeStateChanged.
    Treemaster->setEnabled(!editing && !treeEditing());
    SetConfirmClose(editing || treeEditing());
    updateTreeActions();
}

void TfrmSzervezetistruktura::updateDataSetAction(QAction *action)
{
    TfrmBaseZimraIkt::updateDataSetAction(action);
    // The base decides first and this only takes away. Without it a member could be added while
    // the unit above it is a new row not yet stored.
    if (treeEditing() && (action == m_master->insertAction || action == m_master->editAction))
        action->setEnabled(false);
}

void TfrmSzervezetistruktura::markRequired(bool red)
{
    TfrmBaseZimraIkt::markRequired(red);
    // The unit page has its own dataset, so its labels are painted here; the palette's text colour
    // undoes the red.
    PaintRequiredLabels(pageTree, *quTree, red ? QColor(220, 0, 0) : palette().color(QPalette::WindowText));
}

void TfrmSzervezetistruktura::insertUnder(const QVariant &parent)
{
    if (!quTree->isActive() || treeEditing() || memberEditing() || !FCanTreeInsert)
        return;
    // append() has to come first, as it makes the new row current. Set earlier, the parent would
    // go into the unit the tree stood on.
    quTree->append();
    quTree->fieldByName(QStringLiteral("SzervprnID"))->setValue(parent);
    SetFirst(pageTree);
}

void TfrmSzervezetistruktura::TreeInsert()
{
    insertUnder(m_ujSzulo);
}

void TfrmSzervezetistruktura::TreePost()
{
    if (!treeEditing())
        return;
    m_treePost.post(*this, *quTree);
    // The state tells the outcome: a post that was refused leaves quTree in edit, and then the
    // search text is kept.
    if (!treeEditing()) {
        // A saved unit empties the search.
        m_clearingSearch = true;
        // stop() drops a search already waiting, which would move the tree off the unit just
        // saved, and the flag keeps clear() from starting a new one.
        timTree->stop();
        edTreeSzervNev->clear();
        m_clearingSearch = false;
        updateTreeActions();
    }
}

void TfrmSzervezetistruktura::TreeDelete()
{
    if (!quTree->isActive() || quTree->recNo() < 0 || treeEditing() || memberEditing())
        return;
    const QVariant id = quTree->fieldByName(QStringLiteral("SzervID"))->value();
    try {
        // Tested before the question, so the user is not asked to confirm a deletion that would be
        // refused anyway.
        if (Szs::VanAlszervezete(quTree->database(), id)) {
            ShowErrorMessage(Szs::AlszervezetUzenet());
            return;
        }
        // With ConfirmDelete off the question is skipped and the deletion goes on; with it on, any
        // answer but Yes stops here.
        if (ConfirmDelete() && ShowConfirmationMessage(QStringLiteral("Törli a rekordot?"), MB_YESNO) != IDYES)
            return;
        if (Szs::TorolSzerv(quTree->database(), id) == Szs::SzervTorles::VanAlszervezete) {
            // A sub-unit added meanwhile: refused as the check above refuses.
            ErrorSaveFile(Szs::AlszervezetUzenet());
            ShowErrorMessage(Szs::AlszervezetUzenet());
            return;
        }
    } catch (const DatasetError &e) {
        ErrorSaveFile(e.message());
        HandleDatabaseErrors(e.code(), e.message());
        return;
    }
    // Reached only when the deletion was neither refused nor failed; each of those branches
    // returns and leaves the tree as it was.
    quTree->refresh();
    updateTreeActions();
}

void TfrmSzervezetistruktura::RefreshTreeMaster()
{
    // A refresh would cut into the open edit, so the call does nothing while a unit is being
    // edited.
    if (treeEditing())
        return;
    quTree->refresh();
}

// Moves the tree to the first unit whose name begins with the typed text. The scan starts at row 0
// each time, so the same text finds the same unit again: with Iroda, Pénzügy and Pénztár in this
// order, "Pénz" stops at row 1 and never reaches row 2. Without a match the tree stays where it
// is.
void TfrmSzervezetistruktura::SearchString()
{
    timTree->stop();
    const QString text = edTreeSzervNev->text();
    if (text.isEmpty() || !quTree->isActive() || treeEditing())
        return;
    const Field *nev = quTree->fieldByName(QStringLiteral("SzervNev"));
    // fetchedRowCount counts only the rows read so far; without fetching the rest, a match further
    // down would be missed.
    quTree->fetchAll();
    for (int row = 0; row < quTree->fetchedRowCount(); ++row) {
        // valueAt reads a row without making it current, so the member list does not follow every
        // unit tested; only the match moves the tree.
        if (BeginsWithFolded(nev->valueAt(row).toString(), text)) {
            quTree->moveTo(row);
            return;
        }
    }
}

void TfrmSzervezetistruktura::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimraIkt::quMasterNewRecord(DataSet);
    // The user cannot set SzervID, as the column is hidden, so a new member takes the unit the
    // tree stands on.
    quMaster->fieldByName(QStringLiteral("SzervID"))->setValue(quTree->fieldByName(QStringLiteral("SzervID"))->value());
}

void TfrmSzervezetistruktura::quMasterBeforePost(Dataset &DataSet)
{
    TfrmBaseZimraIkt::quMasterBeforePost(DataSet);
    const QVariant dolgozo = quMaster->fieldByName(QStringLiteral("DolgozoID"))->value();
    // A member may not be their own substitute. Abort leaves the row in edit for correction, and
    // UserID is not touched.
    if (Szs::UgyanazAHelyettes(dolgozo, quMaster->fieldByName(QStringLiteral("HelyetesID"))->value())) {
        ShowWarningMessage(Szs::UgyanazUzenet());
        Abort();
    }
    // The member's program user follows the staff record; none when the staff member has none.
    quMaster->fieldByName(QStringLiteral("UserID"))->setValue(Szs::DolgozoUserID(quMaster->database(), dolgozo));
}

void TfrmSzervezetistruktura::pickStaff(const QString &fieldName)
{
    // Picking writes into the current member row, so it needs that row in edit. The dialog works
    // on a copy of the value, and Cancel leaves the field alone.
    if (!memberEditing())
        return;
    Field *field = quMaster->fieldByName(fieldName);
    QVariant value = field->value();
    if (ShowDolgozoDlg(this, UserID(), 1, value) == IDOK)
        field->setValue(value);
    // Runs after Cancel too, in case staff records changed while the dialog was open. A failure is
    // only saved, as the picked value is already in the field.
    try {
        quUgyintezo->refresh();
    } catch (const DatasetError &e) {
        ErrorSaveFile(e.message());
    }
}

TfrmSzervezetistruktura *ShowSzervezetistrukturaFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmSzervezetistruktura>(pOwner, nUser, bOneFrm);
}
