/*
 * A year's archive items are shown and edited here under a tree of branch groups and branches, in
 * a window that can also serve as a modal picker. The constructor defines the fields, code lists
 * and pages; FormCreate then opens the data and goes to the item asked for. A change of year runs
 * through EvValasztas, which reloads the tree. While an item is edited, KodOsszeallitas keeps its
 * code in step with its inputs, and quMasterBeforePost checks the number and composes the code
 * once more. Opening, scrolling and state changes each renew the field protection and the delete
 * caption.
 */
#include "registry/ui/archive/Irattarijelagazat.h"

#include "common/ui/lists/ListWindowSupport.h"
#include "common/model/base/DBCommFunc.h"
#include "common/ui/base/Wait.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/base/LevelTree.h"
#include "registry/ui/archive/Irattarijel.h"
#include "registry/ui/archive/IrattarijelLap.h"
#include "registry/ui/archive/IrattarijelRpt.h"
#include "registry/ui/lists/IktKeys.h"
#include "registry/model/archive/MakroKiertekelo.h"
#include "registry/model/shell/TavrinContext.h"
#include "ui_Irattarijelagazat.h"
#include "ui_IrattarijelagazatFelso.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/BoxInsert.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

namespace irattarijelagazat {

QIcon kepIkon(int kep)
{
    // The position in this list is the image number the caller passes, so the order has to agree
    // with the group and branch image constants of IrattarijelService. A number outside 0 to 3
    // gives an empty icon.
    static const char *const nevek[4] = {"folder-grey", "document-import", "text-x-generic", "folder"};
    return kep >= 0 && kep < 4 ? QIcon::fromTheme(QString::fromLatin1(nevek[kep])) : QIcon();
}

} // namespace irattarijelagazat

TfrmIrattarijelagazat::TfrmIrattarijelagazat(QObject *AOwner, int nUser, int nType, int nFormStyle, int ev,
                                             const QVariant &tetelID)
    : TfrmBaseTreeMasterZimra(AOwner, nUser, nType, nFormStyle),
      m_ev(ev),
      m_tetelID(tetelID)
{
    using namespace irattarijelagazat;
    using namespace irattarijellap;
    setObjectName(QStringLiteral("frmIrattarijelagazat"));
    setWindowTitle(IrattarijelService::Cim);
    SetTag(IrattarijelService::Jog);
    SetTableIDName(QStringLiteral("ID"));

    // --- the tree: groups and branches of the year ---
    quTreeroot->setSql(IrattarijelService::CsoportSql());
    quTreeroot->addField(QStringLiteral("AgazatCsoportID"), FieldKind::Integer)
        .setOrigin(QStringLiteral("AgazatCsoportID"));
    quTreeroot->addField(QStringLiteral("ACBetu"), FieldKind::String, 1)
        .setOrigin(QStringLiteral("ACBetu"))
        .setDisplayLabel(QStringLiteral("Betűjel"));
    quTreeroot->addField(QStringLiteral("ACNev"), FieldKind::String, 200)
        .setOrigin(QStringLiteral("ACNev"))
        .setDisplayLabel(QStringLiteral("Ágazatcsoport"));
    quTreeroot->addField(QStringLiteral("ACSajat"), FieldKind::Boolean).setOrigin(QStringLiteral("ACSajat"));
    // 202 is the one letter of ACBetu, the space and the 200 characters of ACNev.
    quTreeroot->addField(QStringLiteral("Megnevezes"), FieldKind::String, 202)
        .setOrigin(QStringLiteral("ACBetu || ' ' || ACNev"))
        .setDisplayLabel(QStringLiteral("Csoport"));
    // The year has to be bound before the first RefreshTree(). EvValasztas binds it again for each
    // later year.
    quTreeroot->setParam(QStringLiteral("Ev"), m_ev);
    quTreechiel->setSql(IrattarijelService::AgazatSql());
    quTreechiel->addField(QStringLiteral("IktAgazatID"), FieldKind::Integer).setOrigin(QStringLiteral("IktAgazatID"));
    quTreechiel->addField(QStringLiteral("AgazatCsoportID"), FieldKind::Integer)
        .setOrigin(QStringLiteral("AgazatCsoportID"));
    quTreechiel->addField(QStringLiteral("AGAgazat"), FieldKind::String, 2).setOrigin(QStringLiteral("AGAgazat"));
    quTreechiel->addField(QStringLiteral("AGNev"), FieldKind::String, 200).setOrigin(QStringLiteral("AGNev"));
    quTreechiel->addField(QStringLiteral("AGSajat"), FieldKind::Boolean).setOrigin(QStringLiteral("AGSajat"));
    // 203 is the two characters of AGAgazat, the space and the 200 of AGNev. Without the coalesce
    // a branch with no letter would lose its name as well, since joining with a null gives null in
    // standard SQL.
    quTreechiel->addField(QStringLiteral("Megnevezes"), FieldKind::String, 203)
        .setOrigin(QStringLiteral("coalesce(AGAgazat, '') || ' ' || AGNev"))
        .setDisplayLabel(QStringLiteral("Ágazat"));
    // One key and one display field for each level, the group first and the branch second.
    TreeKeyFields = {QStringLiteral("AgazatCsoportID"), QStringLiteral("IktAgazatID")};
    DBMasterTreeView->DisplayFields = {QStringLiteral("Megnevezes"), QStringLiteral("Megnevezes")};
    treeLevels()->statusText[0] = QStringLiteral("Irattári tételek beolvasása");
    treeLevels()->statusText[1] = QStringLiteral("Ügytípusok beolvasása");
    treeLevels()->statusText[2] = QStringLiteral("Ügyiratok beolvasása");

    // --- the items of the branch ---
    quMaster->setSql(IrattarijelService::AgazatTetelSql());
    // Saving writes to IktIrattariJel alone and finds the row by its ID. The expression fields
    // among those below are there for display.
    quMaster->setUpdateTable(QStringLiteral("IktIrattariJel"), {QStringLiteral("ID")});
    quMaster->setKeyFields({QStringLiteral("ID")});
    const auto mezo = [this](const char *name, FieldKind kind, int size, const char *label) -> Field & {
        return TetelMezo(quMaster, name, kind, size, label);
    };
    mezo("Ugykorszam", FieldKind::String, 20, "Ügykörszám").setRequired(true);
    // The query falls back to Kod where the function gives null. KodOsszeallitas also writes the
    // new code into this field, because the code box on the page is bound to it and not to Kod.
    quMaster->addField(QStringLiteral("ervenyeskod"), FieldKind::String, 40)
        .setOrigin(QStringLiteral(
            "coalesce(IKtIrattaritetelszamGeneralas(J.ev, J.ID, J.IktAgazatID, J.selejtid, J.LtID), J.Kod)"))
        .setDisplayLabel(QStringLiteral("Irattári tételszám"));
    mezo("Megnevezes", FieldKind::String, 512, "Megnevezés").setRequired(true).setDisplayWidth(60);
    quMaster->addField(QStringLiteral("AktivNev"), FieldKind::String, 9)
        .setOrigin(QStringLiteral("CASE WHEN J.Aktiv = 1 THEN 'Aktív' ELSE 'Nem aktív' END"))
        .setDisplayLabel(QStringLiteral("Aktív"));
    // Hidden fields still travel with the row. The handlers below read and write several of them,
    // among them Kod, IktAgazatID, LtID and Bmjel.
    const auto rejtett = [&](const char *name, FieldKind kind, int size = 0, const char *label = "") -> Field & {
        return mezo(name, kind, size, label).setVisible(false);
    };
    rejtett("ID", FieldKind::Integer).setAutoIncrement(true);
    rejtett("Kod", FieldKind::String, 20, "Irattári tételszám").setRequired(true);
    rejtett("Aktiv", FieldKind::Boolean, 0, "Aktív");
    rejtett("ev", FieldKind::Integer);
    rejtett("Bmjel", FieldKind::Boolean);
    rejtett("IktAgazatID", FieldKind::Integer);
    rejtett("ugytipusid", FieldKind::Integer);
    rejtett("IFLogolas", FieldKind::Boolean);
    rejtett("selejtid", FieldKind::Integer, 0, "Selejtezés határideje").setRequired(true);
    rejtett("LtID", FieldKind::Integer);
    rejtett("RogzitoID", FieldKind::Integer);
    rejtett("RogzitesDatuma", FieldKind::DateTime);
    rejtett("KozpontiAgazatID", FieldKind::Integer);
    rejtett("IKtkozpontiID", FieldKind::Integer);
    quMaster->addField(QStringLiteral("KozpontiNev"), FieldKind::String, 4)
        .setOrigin(QStringLiteral("CASE WHEN J.Bmjel = 1 THEN 'Igen' ELSE 'Nem' END"))
        .setVisible(false);
    quMasterDelete->setSql(IrattarijelService::TorlesSql());

    // --- the code lists ---
    const auto lista = [this](const char *name, const QString &sql, DataSource *&source) {
        // The source goes through by reference, so one call fills both the dataset and the data
        // source member.
        return KodLista(this, quMaster, name, sql, source);
    };
    quUgytipus = lista("quUgytipus", IrattarijelService::UgytipusSql(), dsUgytipus);
    quSelejtkod = lista("quSelejtkod", IrattarijelService::SelejtkodSql(), dsSelejtkod);
    quLevido = lista("quLevido", IrattarijelService::LevidoSql(), dsLevido);

    // --- "Év:" above the tree ---
    Ui::TfrmIrattarijelagazatFelso felso;
    // The Ui object only holds pointers. The widgets belong to plFelso, so felso may go out of
    // scope once cbEv is copied.
    plFelso = new QWidget;
    felso.setupUi(plFelso);
    cbEv = felso.cbEv;
    insertIntoBox(plTreeClient, 0, plFelso);
    // The activated signal comes only from the user's own choice. Filling the chooser or setting
    // its index in code therefore does not reload the tree.
    connect(cbEv, &QComboBox::activated, this, [this](int i) { EvValasztas(cbEv->itemData(i).toInt()); });

    // --- the pages ---
    Ui::TfrmIrattarijelagazat::setupUi(pageMaster);
    bindControl(DBEKod, dsMaster, QStringLiteral("ervenyeskod"));
    // The code is composed and not typed; changes reach it through the number, the branch and the
    // two code lists.
    DBEKod->setReadOnly(true);
    bindControl(DBMMegnevezes, dsMaster, QStringLiteral("Megnevezes"));
    DBMMegnevezes->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    bindControl(DBEUgykorszam, dsMaster, QStringLiteral("Ugykorszam"));
    KodListakKotese(dsMaster, dblcUgytipus, dsUgytipus, dblcselejtid, dsSelejtkod, dblcLtID, dsLevido);
    DBEUgykorszam->installEventFilter(this);
    dblcLtID->installEventFilter(this);
    // Every change of the number while the item is edited composes the code from the box.
    connect(DBEUgykorszam, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (quMaster->isEditing())
            KodOsszeallitas(&text);
    });
    plMasterClient->setVisible(true);

    // --- the actions ---
    ActionList1->addActions({ActIrattariTerv, ActKarbantartas});
    connect(ActIrattariTerv, &QAction::triggered, this, [this] { IrattariTervExecute(); });
    btnIrattariTerv = new QToolButton;
    btnIrattariTerv->setObjectName(QStringLiteral("btnIrattariTerv"));
    btnIrattariTerv->setDefaultAction(ActIrattariTerv);
    insertIntoBox(plMasterBottom, 0, btnIrattariTerv);

    PopupTree->addAction(ActKarbantartas);
    connect(ActKarbantartas, &QAction::triggered, this, [this] { KarbantartasExecute(); });
}

int TfrmIrattarijelagazat::NodeKep(const QTreeWidgetItem *node)
{
    return LevelTree::nodeImage(node);
}

void TfrmIrattarijelagazat::FormCreate(QObject *Sender)
{
    ShowWaitFrm(this, QStringLiteral("Inicializálás..."));
    const WaitingScope varakozasVege;
    TfrmBaseTreeMasterZimra::FormCreate(Sender);
    SetCanInsert(true);
    SetCanModify(true);
    SetCanDelete(true);
    ActUserView->setVisible(false);
    // "Minden adat megjelenítése" only on a branch node.
    ActionList1->setOnUpdate(ActAllView, [this](QAction *a) {
        // Levels count from 0, so 1 is a branch under its group.
        a->setEnabled(FilterSettings() == 0 && quMaster->state() == DatasetState::Browse
                      && DBMasterTreeView->currentLevel() == 1);
    });
    SetMasterSort(1);
    SetColumnsAutoSort(true);
    // Outside institutional mode only.
    const bool intezmenyi = tavrinContext().IntezmenyiIktato();
    lbLevido->setVisible(!intezmenyi);
    dblcLtID->setVisible(!intezmenyi);
    // One guard covers all four steps: if reading the years fails, the code lists after it stay
    // closed, while the rest of the method still runs.
    TryDatabase([&] {
        evekFeltoltese();
        quUgytipus->open();
        quSelejtkod->open();
        quLevido->open();
    });
    UpdateJog();
    RefreshTree();
    if (!m_tetelID.isNull()) {
        TryDatabase([&] {
            const QVariantList hely = IrattarijelService(quMaster->database()).TetelHelye(m_tetelID);
            // The place is a path of keys, the group first. A null at its start means that the
            // item has no place in the tree, and the selection is then left alone.
            if (!hely.at(0).isNull() && DBMasterTreeView->selectPath(hely)) {
                if (QTreeWidgetItem *node = DBMasterTreeView->currentItem()) {
                    // The group is opened before the branch, since a branch under a closed group
                    // would not be visible.
                    if (node->parent())
                        node->parent()->setExpanded(true);
                    node->setExpanded(true);
                }
                // This has to follow the selection of the branch, because the list holds only the
                // items of the current branch.
                SetSelectedFieldValue(m_tetelID);
            }
        });
    }
    SetVisibleMasterSaveas(false);
    SetVisibleFileMasterImport(false);
    pageMaster->setCurrentWidget(TSAdatok);
    kepek();
    vedelem();
    torlesFelirat();
}

void TfrmIrattarijelagazat::evekFeltoltese()
{
    irattarijellap::EvekFeltoltese(cbEv, IrattarijelService(quMaster->database()).Evek(), m_ev);
}

void TfrmIrattarijelagazat::EvValasztas(int ev)
{
    if (!irattarijellap::EvBeallitas(cbEv, m_ev, ev))
        return;
    // The year is set before RefreshTree(), or the tree would load the former year again. Calling
    // this with the year already shown is a plain reload, which KarbantartasExecute relies on.
    quTreeroot->setParam(QStringLiteral("Ev"), ev);
    UpdateJog();
    // The right to delete is copied from the right to insert as it stands after UpdateJog(), so
    // the two lines must keep this order.
    SetCanDelete(CanInsert());
    RefreshTree();
    kepek();
}

void TfrmIrattarijelagazat::KarbantartasExecute()
{
    // The busy pointer lives only inside the lambda, so it is gone before an error is handled. The
    // years are read under a guard of their own, and the chooser and tree are therefore renewed
    // even when the maintenance fails.
    TryDatabase([&] {
        WaitCursor homokora;
        IrattarijelService(quMaster->database()).TetelekKarbantartasa();
    });
    TryDatabase([&] { evekFeltoltese(); });
    EvValasztas(m_ev);
}

void TfrmIrattarijelagazat::IrattariTervExecute()
{
    // The year shown in the chooser is reported, or the window's year if nothing is selected
    // there. The last argument asks for the preview instead of the printer.
    const int ev = cbEv->currentIndex() >= 0 ? cbEv->currentData().toInt() : m_ev;
    PrintIrattarijelReport(this, ev, false);
}

// The images of the nodes read so far: own and other groups, own and adopted branches.
void TfrmIrattarijelagazat::kepek()
{
    using namespace irattarijelagazat;
    for (int i = 0; i < DBMasterTreeView->topLevelItemCount(); ++i) {
        QTreeWidgetItem *csoport = DBMasterTreeView->topLevelItem(i);
        // The group's row is looked up in the tree query by the node's key. A node whose row is
        // not found keeps the image it has.
        const int row = quTreeroot->findRow(QStringLiteral("AgazatCsoportID"), LevelTree::nodeKey(csoport));
        if (row >= 0) {
            const bool sajat = quTreeroot->fieldByName(QStringLiteral("ACSajat"))->valueAt(row).toBool();
            const int kep = sajat ? IrattarijelService::SajatCsoport : IrattarijelService::MasCsoport;
            LevelTree::setNodeImage(csoport, kep, kepIkon(kep));
        }
        for (int j = 0; j < csoport->childCount(); ++j) {
            QTreeWidgetItem *agazat = csoport->child(j);
            // Each branch costs a database query, so one that already has an image, numbered 0 or
            // higher, is passed over. Repeated calls then pay only for nodes added since.
            if (NodeKep(agazat) >= 0)
                continue;
            const QVariant sajat = IrattarijelService(quMaster->database()).AgazatSajat(LevelTree::nodeKey(agazat));
            // A null answer converts to false, so such a branch gets the adopted image.
            const int kep = sajat.toBool() ? IrattarijelService::SajatAgazat : IrattarijelService::AtvettAgazat;
            LevelTree::setNodeImage(agazat, kep, kepIkon(kep));
        }
    }
}

void TfrmIrattarijelagazat::DBMasterTreeViewChange(int level)
{
    TfrmBaseTreeMasterZimra::DBMasterTreeViewChange(level);
    // The images are decoration, so a failed read must not stop the user from moving in the tree.
    // The branch that failed still has no image and is tried again at the next change.
    try {
        kepek();
    } catch (const DatasetError &) {
    }
}

bool TfrmIrattarijelagazat::kozponti() const
{
    if (!quMaster->isActive() || quMaster->isEmpty())
        return false;
    // The flag alone is not enough. An item with Bmjel set but no KozpontiAgazatID counts as
    // local: its number and name stay editable and its code is composed. The test above lets
    // handlers call this on a closed or empty list.
    return quMaster->fieldByName(QStringLiteral("Bmjel"))->asBoolean()
        && !quMaster->fieldByName(QStringLiteral("KozpontiAgazatID"))->isNull();
}

// A central item keeps its number and name (read-only, grey); everything else is editable.
void TfrmIrattarijelagazat::vedelem()
{
    // A row being inserted is never locked, because its number and name are required and have to
    // be typed in.
    const bool zarolt = kozponti() && quMaster->state() != DatasetState::Insert;
    const QColor alap = QApplication::palette().color(QPalette::Base);
    const QColor szurke = QApplication::palette().color(QPalette::Button);
    DBEUgykorszam->setReadOnly(zarolt);
    DBMMegnevezes->setReadOnly(zarolt);
    for (QWidget *w : {static_cast<QWidget *>(DBEUgykorszam), static_cast<QWidget *>(DBMMegnevezes)}) {
        // Only the background colour is replaced in a copy of the widget's palette, and the other
        // colours stay. The unlocked colour is written back explicitly, or a box once grey would
        // remain so on the next local item.
        QPalette p = w->palette();
        p.setColor(QPalette::Base, zarolt ? szurke : alap);
        w->setPalette(p);
    }
}

void TfrmIrattarijelagazat::torlesFelirat()
{
    irattarijellap::TorlesFelirat(quMaster, aDeleteDS);
}

void TfrmIrattarijelagazat::KodOsszeallitas(const QString *ugykorszam)
{
    if (!quMaster->isEditing())
        return;
    Field *kod = quMaster->fieldByName(QStringLiteral("Kod"));
    // While the user types, the caller passes the text of the box, since the field need not hold
    // it yet. The other callers pass nothing and the field's own value is used.
    const QString szam = ugykorszam ? *ugykorszam : quMaster->fieldByName(QStringLiteral("Ugykorszam"))->asString();
    TryDatabase([&] {
        // The code is composed before either field is touched, so if this fails both keep their
        // former code.
        const QString uj = irattarijellap::UjKod(quMaster, szam, m_ev);
        // KodotErinti names neither of the two fields written here, so these writes do not make
        // dsMasterDataChange compose the code again.
        kod->setValue(uj);
        quMaster->fieldByName(QStringLiteral("ervenyeskod"))->setValue(uj);
    });
}

void TfrmIrattarijelagazat::ListBeforeInsert(ListPane &pane)
{
    TfrmBaseTreeMasterZimra::ListBeforeInsert(pane);
    // A new item needs a branch.
    if (&pane == masterPane() && (!quTreechiel->isActive() || quTreechiel->isEmpty()))
        Abort();
}

void TfrmIrattarijelagazat::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseTreeMasterZimra::quMasterNewRecord(DataSet);
    irattarijellap::UjTetel(quMaster, m_ev);
    // There is a current branch to read here, because ListBeforeInsert stops the insert when the
    // branch list is closed or empty.
    quMaster->fieldByName(QStringLiteral("IktAgazatID"))
        ->setValue(quTreechiel->fieldByName(QStringLiteral("IktAgazatID"))->value());
}

void TfrmIrattarijelagazat::dsMasterDataChange(Field *field)
{
    TfrmBaseTreeMasterZimra::dsMasterDataChange(field);
    // Without a field no single value was edited, so there is nothing to compose from. A central
    // item keeps the code it came with, whatever is chosen in its code lists.
    if (!field || !quMaster->isEditing() || kozponti())
        return;
    if (irattarijellap::KodotErinti(field))
        KodOsszeallitas();
}

void TfrmIrattarijelagazat::quMasterBeforePost(Dataset &DataSet)
{
    Field *szam = quMaster->fieldByName(QStringLiteral("Ugykorszam"));
    // A new row has no ID to pass. An existing row passes its own, so that the check can tell it
    // from another item with the same number; otherwise saving it unchanged would look like a
    // duplicate.
    const QVariant id = quMaster->state() == DatasetState::Insert
        ? QVariant()
        : quMaster->fieldByName(QStringLiteral("ID"))->value();
    bool foglalt = false;
    // If the check itself fails, the save is stopped too, since foglalt would then still be false
    // without anything having been checked.
    if (!TryDatabase([&] {
            foglalt = IrattarijelService(quMaster->database())
                          .VanUgykorszam(szam->asString(),
                                         quMaster->fieldByName(QStringLiteral("IktAgazatID"))->value(),
                                         quMaster->fieldByName(QStringLiteral("ev"))->value(), id);
        }))
        Abort();
    if (foglalt) {
        ShowWarningMessage(IrattarijelService::MarRogzitve);
        FocusField(szam);
        Abort();
    }
    // The base comes after the check, so a refused number never reaches it. The code is composed
    // after the base and from the field values as they will be stored.
    TfrmBaseTreeMasterZimra::quMasterBeforePost(DataSet);
    if (!kozponti())
        KodOsszeallitas();
    // This stays last, so that the comparison sees the code just composed. Changing selejtid from
    // 5 to 6 gives true; saving an untouched row gives false, provided the composed code equals
    // the stored one.
    quMaster->fieldByName(QStringLiteral("IFLogolas"))->setValue(irattarijellap::AdatValtozott(quMaster));
}

void TfrmIrattarijelagazat::ListAfterPost(ListPane &pane)
{
    // The ID is noted before the base runs, so that it is already there for ListAfterOpen if the
    // list is reopened during that call.
    if (&pane == masterPane())
        m_mentett = quMaster->fieldByName(QStringLiteral("ID"))->value();
    TfrmBaseTreeMasterZimra::ListAfterPost(pane);
}

void TfrmIrattarijelagazat::ListAfterOpen(ListPane &pane)
{
    TfrmBaseTreeMasterZimra::ListAfterOpen(pane);
    if (&pane != masterPane())
        return;
    // The row just saved stays the current one.
    irattarijellap::MentettreAll(quMaster, m_mentett);
    // Both calls depend on the current row, so they follow the return to the saved one.
    vedelem();
    torlesFelirat();
}

void TfrmIrattarijelagazat::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseTreeMasterZimra::quMasterAfterScroll(DataSet);
    vedelem();
    torlesFelirat();
}

void TfrmIrattarijelagazat::quMasterStateChange(Dataset &DataSet)
{
    TfrmBaseTreeMasterZimra::quMasterStateChange(DataSet);
    // Scrolling alone would not cover this: vedelem() treats a row being inserted differently, and
    // the state can change while the row stays the same.
    vedelem();
    torlesFelirat();
}

bool TfrmIrattarijelagazat::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (watched == DBEUgykorszam) {
            // Digits and control keys only; Enter is swallowed, shortcuts pass.
            if (IktSwallowedKey(*k, IktDigitOrControl))
                return true;
        } else if (watched == dblcLtID && k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
            // Delete empties the archive-transfer code.
            if (quMaster->isEditing())
                quMaster->fieldByName(QStringLiteral("LtID"))->clear();
            // The key is consumed even when the item is not being edited, so the combo box does
            // not act on it by itself. Delete with a modifier goes on to the base.
            return true;
        }
    }
    // The base always gets the event first and its answer is kept. The row tip is tried afterwards
    // on the viewport, where a scrolling view receives its mouse and tooltip events, and either of
    // the two can mark the event as handled.
    const bool kesz = TfrmBaseTreeMasterZimra::eventFilter(watched, event);
    if (watched == dbgMaster->viewport() && IrattarijelSorTipp(dbgMaster, quMaster, event))
        return true;
    return kesz;
}

TfrmIrattarijelagazat *ShowIrattarijelagazatFrm(QObject *pOwner, int nUser, int ev, bool bOneFrm)
{
    return openRegister<TfrmIrattarijelagazat>(pOwner, nUser, bOneFrm, 0, ev);
}

int ShowIrattarijelagazatDlg(QObject *pOwner, int nUser, QVariant &tetelID, int ev)
{
    // tetelID is used twice: the window copies it so that FormCreate can select that item, and
    // PickModal takes it by reference. The window is freed when the function returns.
    FormPtr<TfrmIrattarijelagazat> form(CreateForm<TfrmIrattarijelagazat>(
        pOwner, nUser, TfrmIrattarijelagazat::FormTypeValaszto, FormStyleModal, ev, tetelID));
    return form->PickModal(tetelID);
}
