/*
 * Lets the user choose the central archive items used in one year, moving them between a left tree
 * of unchosen and a right tree of chosen items. The year in m_ev and the type in cbOnkmtipus drive
 * both sides. A move goes through mozgat, which changes the choice by the service and then calls
 * fakFrissitese to reread the trees, restore the selection and set the buttons. Making and
 * deleting the year's plan end with tervLathato and tipusFrissites instead. FormCreate must fill
 * the combo boxes before the first refresh, which reads the type from them.
 */
#include "registry/ui/archive/SelectKozosIratarijel.h"

#include "common/ui/base/Wait.h"
#include "registry/model/numbering/IktRutinok.h"
#include "platform/core/MessageBox.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/ActionList.h"
#include "registry/ui/base/LevelTree.h"
#include "registry/ui/archive/IrattarijelRpt.h"
#include "registry/ui/archive/Leveltarikod.h"
#include "ui_SelectKozosIratarijel.h"
#include "ui_SelectKozosIratarijelAlso.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/BoxInsert.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace select_kozos_ablak {

// Keys under which the choices are stored in the settings. Renaming one leaves the stored value
// unread, and the defaults of SerializeRegIniFile (type 0, check box on) apply again.
const QString Beallitasok = QStringLiteral("Settings");
const QString AlapTipus = QStringLiteral("Defaultonkmtipus");
const QString KellLtNev = QStringLiteral("KellLt");

} // namespace select_kozos_ablak

TfrmSelectKozosIratarijel::TfrmSelectKozosIratarijel(QObject *AOwner, int nUser, int nType, int nFormStyle, int ev)
    : TfrmBaseLeftRightDbtree(AOwner, nUser, nType, nFormStyle),
      m_ev(ev)
{
    setObjectName(QStringLiteral("frmSelectKozosIratarijel"));
    setWindowTitle(SelectKozosIratarijelService::Cim);
    SetTag(SelectKozosIratarijelService::Jog);
    setMinimumWidth(550);
    setMaximumWidth(647);
    setMaximumHeight(550);

    // --- the three levels of both trees ---
    quLeftTetel = itemLevel("quLeftTetel", dsLeftTreechiel, dsLeftTetel);
    quRightTetel = itemLevel("quRightTetel", dsRightTreechiel, dsRightTetel);
    // Groups and branches use the same SQL on both sides; only the item query differs, by the
    // flag: false for the left tree, true for the right. The year is set on the root level alone,
    // so a change of year has to set it again on both roots, as EvValasztas does.
    for (auto [root, branch, items, kijelolt] : {std::tuple{quLeftTreeroot, quLeftTreechiel, quLeftTetel, false},
                                                 std::tuple{quRightTreeroot, quRightTreechiel, quRightTetel, true}}) {
        root->setSql(SelectKozosIratarijelService::CsoportSql());
        root->setParam(QStringLiteral("Ev"), m_ev);
        branch->setSql(SelectKozosIratarijelService::AgazatSql());
        items->setSql(SelectKozosIratarijelService::TetelSql(kijelolt));
    }
    // These two keys belong to levels 0 and 1, and setLevel below adds the item's ID as level 2. A
    // full path is therefore group, branch, item, the order agazatKulcs and tetelKulcs index into.
    LeftKeyFields = RightKeyFields = {QStringLiteral("AgazatCsoportID"), QStringLiteral("IktAgazatID")};
    for (auto [tree, items] : {std::pair{LeftDBTreeView, quLeftTetel}, std::pair{RightDBTreeView, quRightTetel}}) {
        tree->DisplayFields = {QStringLiteral("Megnevezes"), QStringLiteral("Megnevezes"), QStringLiteral("TetelNev")};
        tree->setLevel(2, items, QStringLiteral("ID"));
        connect(tree, &LevelTree::currentNodeChanged, this, [this] {
            labText();
            mozgatoGombok();
        });
    }

    lbMainleiras->setText(SelectKozosIratarijelService::Leiras());
    lbleftleiras->setText(QStringLiteral("78/2012. (XII. 28.) BM rendelet mellékletében szereplő tételek"));
    lbrightleiras->setText(QStringLiteral(" Az önkormányzatnál használandó központi irattári tételek"));

    // --- the kind, the year and the check box under the description ---
    Ui::TfrmSelectKozosIratarijelFelso felso;
    // The setup struct is local and gone after the constructor, so the controls needed later are
    // copied to members. The widgets themselves live on as children of plFelso.
    plFelso = new QWidget;
    felso.setupUi(plFelso);
    cbOnkmtipus = felso.cbOnkmtipus;
    cbEv = felso.cbEv;
    cbKellLt = felso.cbKellLt;
    btnLt = felso.btnLt;
    insertIntoBox(plMasterTop, -1, plFelso);
    // The activated signal comes only from a choice by the user, so the setCurrentIndex calls in
    // FormCreate and in the handlers do not start a new refresh.
    connect(cbOnkmtipus, &QComboBox::activated, this,
            [this](int i) { OnkmtipusValasztas(cbOnkmtipus->itemData(i).toInt()); });
    connect(cbEv, &QComboBox::activated, this, [this](int i) { EvValasztas(cbEv->itemText(i).toInt()); });
    // Handles a typed year, which needs cbEv to be editable, since lineEdit() is null otherwise.
    // The signal also comes when the focus merely leaves the box, hence the comparison: with m_ev
    // 2013, leaving "2013" does nothing, "2014" switches the year and "abc" fails the conversion
    // and is ignored.
    connect(cbEv->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        const int beirt = cbEv->currentText().trimmed().toInt(&ok);
        if (ok && beirt != m_ev)
            EvValasztas(beirt);
    });
    // Uses clicked and not toggled, so that setChecked in FormCreate does not count as a change by
    // the user and write the settings.
    connect(cbKellLt, &QCheckBox::clicked, this, [this](bool checked) { KellLtValtas(checked); });

    // --- the plan's buttons beside the dialog buttons ---
    Ui::TfrmSelectKozosIratarijelAlso also;
    auto *plTerv = new QWidget;
    also.setupUi(plTerv);
    btnIrattariterv = also.btnIrattariterv;
    btnIrattaritervTorles = also.btnIrattaritervTorles;
    btnTetelLista = also.btnTetelLista;
    btnUgyiratok = also.btnUgyiratok;
    insertIntoBox(plMasterBottom, 0, plTerv);

    auto action = [this](const char *name, const QString &caption) {
        return ActionList1->addAction(QString::fromLatin1(name), caption, QKeySequence(), QStringLiteral("Gombsor"));
    };
    ActIrattariterv = action("ActIrattariterv", SelectKozosIratarijelService::KeszitesCim);
    ActIrattaritervTorles = action("ActIrattaritervTorles", SelectKozosIratarijelService::TorlesCim);
    ActTetelLista = action("ActTetelLista", QStringLiteral("Irattári tétel lista"));
    ActUgyiratok = action("ActUgyiratok", QStringLiteral("Ügyiratok"));
    ActUgyiratok->setToolTip(QStringLiteral("Irattári tétellel rendelkező főszámok"));
    btnIrattariterv->setAction(ActIrattariterv);
    btnIrattaritervTorles->setAction(ActIrattaritervTorles);
    btnTetelLista->setAction(ActTetelLista);
    btnUgyiratok->setAction(ActUgyiratok);
    connect(ActIrattariterv, &QAction::triggered, this, [this] { IrattaritervExecute(); });
    connect(ActIrattaritervTorles, &QAction::triggered, this, [this] { IrattaritervTorlesExecute(); });
    connect(ActTetelLista, &QAction::triggered, this, [this] { TetelListaExecute(); });
    connect(ActUgyiratok, &QAction::triggered, this, [this] { UgyiratokExecute(); });
    ActLt = action("ActLt", QStringLiteral("..."));
    btnLt->setDefaultAction(ActLt);
    connect(ActLt, &QAction::triggered, this, [this] { LtExecute(); });

    // --- moving ---
    connect(actoneselectleft, &QAction::triggered, this, [this] {
        // The action is enabled on a branch with items too, but there the path has no third key,
        // so id is null and nothing is moved.
        const QVariant id = tetelKulcs(LeftDBTreeView);
        if (!id.isNull())
            mozgat([id](SelectKozosIratarijelService &s) { s.Kijelol(id, true); });
    });
    connect(actoneselectright, &QAction::triggered, this, [this] {
        const QVariant id = tetelKulcs(RightDBTreeView);
        if (!id.isNull())
            mozgat([id](SelectKozosIratarijelService &s) { s.Kijelol(id, false); });
    });
    connect(actallselectleft, &QAction::triggered, this, [this] {
        // Works from a branch and from an item inside it, as both paths hold the branch key; on a
        // group the key is null and nothing happens.
        const QVariant ag = agazatKulcs(LeftDBTreeView);
        if (!ag.isNull())
            mozgat([this, ag](SelectKozosIratarijelService &s) { s.AgazatKijelol(m_ev, ag, true); });
    });
    connect(actallseleftright, &QAction::triggered, this, [this] {
        const QVariant ag = agazatKulcs(RightDBTreeView);
        if (!ag.isNull())
            mozgat([this, ag](SelectKozosIratarijelService &s) { s.AgazatKijelol(m_ev, ag, false); });
    });
    connect(actLeftallselectcaption, &QAction::triggered, this,
            [this] { mozgat([this](SelectKozosIratarijelService &s) { s.MindKijelol(m_ev, true); }); });
    connect(ActallselectRightcap, &QAction::triggered, this,
            [this] { mozgat([this](SelectKozosIratarijelService &s) { s.MindKijelol(m_ev, false); }); });
    connect(Actexit, &QAction::triggered, this, [this] { FinishDialog(IDCANCEL); });
    // The trees' own refreshes read the item levels and the kind again too.
    for (QAction *frissites : {Actleftrefresh, actrightrefresh, Frissts1, MenuItem1})
        connect(frissites, &QAction::triggered, this, [this] { fakFrissitese(); });
}

// Gives 0 while no type is selected, which SerializeRegIniFile takes as nothing to save.
int TfrmSelectKozosIratarijel::Onkmtipus() const
{
    return cbOnkmtipus->currentIndex() >= 0 ? cbOnkmtipus->currentData().toInt() : 0;
}

void TfrmSelectKozosIratarijel::FormCreate(QObject *Sender)
{
    using namespace select_kozos_ablak;
    TfrmBaseLeftRightDbtree::FormCreate(Sender);
    cbKellLt->setChecked(m_kellLt);
    SelectKozosIratarijelService service(quLeftTreeroot->database());
    // All these steps share one error guard: the first failure is shown and skips the rest, while
    // the trees are still read below.
    TryShowingError([&] {
        cbEv->clear();
        for (int ev : service.Evek())
            cbEv->addItem(QString::number(ev));
        // The window's year must be selectable even when the service does not list it. With 2013
        // and 2014 listed and m_ev 2015, findText gives -1, so 2015 is put at the top and
        // selected.
        int index = cbEv->findText(QString::number(m_ev));
        if (index < 0) {
            cbEv->insertItem(0, QString::number(m_ev));
            index = 0;
        }
        cbEv->setCurrentIndex(index);
        QStringList hibak;
        cbOnkmtipus->clear();
        for (const auto &t : IrataritetelekService(quLeftTreeroot->database()).Tipusok(&hibak))
            cbOnkmtipus->addItem(t.nev, t.id);
        // Falls back to the first type when the saved one is no longer offered, and to -1 when
        // there are no types at all.
        const int tipus = cbOnkmtipus->findData(m_mentettTipus);
        cbOnkmtipus->setCurrentIndex(tipus >= 0 ? tipus : (cbOnkmtipus->count() > 0 ? 0 : -1));
        // Problems met while reading the types are gathered in hibak and shown together, after the
        // usable ones are already in the box.
        if (!hibak.isEmpty())
            ShowErrorMessage(hibak.join(QLatin1Char('\n')));
        tervLathato();
        IrataritetelekService(quLeftTreeroot->database()).LtFrissites();
        {
            WaitCursor homokora;
            service.AktualisKodok(m_ev);
        }
        service.KellLt(cbKellLt->isChecked());
    });
    fakFrissitese();
}

// Reading only stores the values in members, because the type box gets its entries in FormCreate
// and the choice can be applied only there.
void TfrmSelectKozosIratarijel::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    using namespace select_kozos_ablak;
    TfrmBaseLeftRightDbtree::SerializeRegIniFile(riName, bRead);
    const QString section = GetRegSectionName() + QLatin1Char('/') + Beallitasok;
    if (bRead) {
        m_mentettTipus = riName.readInteger(section, AlapTipus, 0);
        // The check box counts as on until a value has been saved.
        m_kellLt = riName.readBool(section, KellLtNev, true);
    } else if (cbOnkmtipus) {
        // An empty type box must not overwrite the saved type with 0. The null check above covers
        // cbKellLt as well, since both come from the same panel.
        if (Onkmtipus() > 0)
            riName.writeInteger(section, AlapTipus, Onkmtipus());
        riName.writeBool(section, KellLtNev, cbKellLt->isChecked());
    }
}

// Applies the selected type to the year, then sets the two report actions by whether the year has
// items. Database errors are not caught here, so a caller has to wrap the call, as those in this
// class do.
void TfrmSelectKozosIratarijel::tipusFrissites()
{
    SelectKozosIratarijelService service(quLeftTreeroot->database());
    {
        WaitCursor homokora;
        service.TipusFrissites(m_ev, Onkmtipus());
    }
    const bool lista = service.TetelDb(m_ev) > 0;
    ActTetelLista->setEnabled(lista);
    ActUgyiratok->setVisible(lista);
}

// The common end of a move, a change of type or year, and a manual refresh. A failed type update
// is shown but does not keep the trees from being reread.
void TfrmSelectKozosIratarijel::fakFrissitese()
{
    TryShowingError([&] { tipusFrissites(); });
    // The paths have to be taken before RefreshTrees rebuilds the nodes. They hold keys and not
    // node pointers, so they can be looked up again in the new trees.
    const QVariantList bal = LeftDBTreeView->currentPath();
    const QVariantList jobb = RightDBTreeView->currentPath();
    // The item levels are read anew even where their branch stays the same.
    quLeftTetel->close();
    quRightTetel->close();
    RefreshTrees();
    if (!bal.isEmpty())
        LeftDBTreeView->selectPath(bal);
    if (!jobb.isEmpty())
        RightDBTreeView->selectPath(jobb);
    // Runs last because the item name and the move buttons depend on the restored selection.
    labText();
    mozgatoGombok();
    valasztottak();
}

// Turns the year's state into permissions for the move-all, plan and OK actions. If the state
// cannot be read, they stay as they were.
void TfrmSelectKozosIratarijel::valasztottak()
{
    SelectKozosIratarijelService::Gombok g;
    if (!TryShowingError([&] {
            g = SelectKozosIratarijelService::Engedelyezes(
                SelectKozosIratarijelService(quLeftTreeroot->database()).Allapot(m_ev));
        }))
        return;
    actLeftallselectcaption->setEnabled(g.mindJobbra);
    ActallselectRightcap->setEnabled(g.mindBalra);
    ActIrattariterv->setEnabled(g.keszites);
    // The ban on OK is kept in m_okTiltva: once okTiltas was reported, a later state without it
    // does not enable OK again.
    if (g.okTiltas)
        m_okTiltva = true;
    if (m_okTiltva)
        actOk->setEnabled(false);
}

// Shows either the making or the deleting of the plan, never both. With van still false after a
// failed query, the making is shown.
void TfrmSelectKozosIratarijel::tervLathato()
{
    bool van = false;
    TryShowingError([&] { van = SelectKozosIratarijelService(quLeftTreeroot->database()).VanTerv(m_ev); });
    ActIrattaritervTorles->setVisible(van);
    ActIrattariterv->setVisible(!van);
    btnIrattaritervTorles->setVisible(van);
    btnIrattariterv->setVisible(!van);
}

// Tells whether the current node is an item or a branch holding some. Groups give false even when
// items lie deeper.
bool TfrmSelectKozosIratarijel::vanTetel(LevelTree *tree) const
{
    QTreeWidgetItem *node = tree->currentItem();
    if (!node || LevelTree::nodeLevel(node) == 0)
        return false;
    if (LevelTree::nodeLevel(node) == 2)
        return true;
    // The children have to be loaded before they are counted, or a branch not yet opened could
    // look empty.
    tree->loadChildren(node);
    return node->childCount() > 0;
}

void TfrmSelectKozosIratarijel::mozgatoGombok()
{
    const bool bal = vanTetel(LeftDBTreeView);
    const bool jobb = vanTetel(RightDBTreeView);
    actoneselectleft->setEnabled(bal);
    actallselectleft->setEnabled(bal);
    actoneselectright->setEnabled(jobb);
    actallseleftright->setEnabled(jobb);
}

void TfrmSelectKozosIratarijel::updateFootTexts()
{
    // The base sets its own texts first, then labText replaces them where an item is current; in
    // the reverse order the item's name would be lost.
    TfrmBaseLeftRightDbtree::updateFootTexts();
    labText();
}

void TfrmSelectKozosIratarijel::labText()
{
    // An item's full name under its tree.
    for (auto [tree, label, items] : {std::tuple{LeftDBTreeView, Lbleftfoottext, quLeftTetel},
                                      std::tuple{RightDBTreeView, LbRightfoottext, quRightTetel}}) {
        // Only a current item changes the label; on a group or branch the text set earlier stays.
        if (tree->currentLevel() != 2 || !items->isActive() || items->isEmpty())
            continue;
        if (Field *f = items->findField(QStringLiteral("Megnevezes")))
            label->setText(f->asString());
    }
}

QVariant TfrmSelectKozosIratarijel::agazatKulcs(LevelTree *tree) const
{
    const QVariantList path = tree->currentPath();
    return path.size() >= 2 ? path.at(1) : QVariant();
}

QVariant TfrmSelectKozosIratarijel::tetelKulcs(LevelTree *tree) const
{
    const QVariantList path = tree->currentPath();
    return path.size() >= 3 ? path.at(2) : QVariant();
}

// Runs one change of the choice under the error guard. The refresh follows even after a failure,
// so the trees show what the database really holds.
void TfrmSelectKozosIratarijel::mozgat(const std::function<void(SelectKozosIratarijelService &)> &valtas)
{
    TryShowingError([&] {
        SelectKozosIratarijelService service(quLeftTreeroot->database());
        valtas(service);
    });
    fakFrissitese();
}

void TfrmSelectKozosIratarijel::OnkmtipusValasztas(int tipusID)
{
    using namespace select_kozos_ablak;
    // Brings the box in line when the call did not come from it. The steps below use Onkmtipus(),
    // so an ID not in the box leaves the box's own type in force.
    if (const int i = cbOnkmtipus->findData(tipusID); i >= 0 && i != cbOnkmtipus->currentIndex())
        cbOnkmtipus->setCurrentIndex(i);
    if (SettingsKey *settings = RegIniFile())
        settings->writeInteger(GetRegSectionName() + QLatin1Char('/') + Beallitasok, AlapTipus, Onkmtipus());
    // The choice is cleared only if the type update succeeded, as an exception skips the second
    // call.
    TryShowingError([&] {
        tipusFrissites();
        SelectKozosIratarijelService(quLeftTreeroot->database()).ValasztasTorles(m_ev);
    });
    fakFrissitese();
}

void TfrmSelectKozosIratarijel::EvValasztas(int ev)
{
    if (ev <= 0)
        return;
    // Set before anything else, because the refresh and the helpers it calls read the year from
    // m_ev.
    m_ev = ev;
    if (const int i = cbEv->findText(QString::number(ev)); i >= 0 && i != cbEv->currentIndex())
        cbEv->setCurrentIndex(i);
    // Both roots need the new year before fakFrissitese rereads the trees, or they would list the
    // groups of the previous one.
    quLeftTreeroot->setParam(QStringLiteral("Ev"), ev);
    quRightTreeroot->setParam(QStringLiteral("Ev"), ev);
    fakFrissitese();
    TryShowingError([&] {
        WaitCursor homokora;
        SelectKozosIratarijelService(quLeftTreeroot->database()).AktualisKodok(ev);
    });
    tervLathato();
}

void TfrmSelectKozosIratarijel::KellLtValtas(bool kell)
{
    TryShowingError([&] { SelectKozosIratarijelService(quLeftTreeroot->database()).KellLt(kell); });
    if (SettingsKey *settings = RegIniFile())
        settings->writeBool(GetRegSectionName() + QLatin1Char('/') + select_kozos_ablak::Beallitasok,
                            select_kozos_ablak::KellLtNev, kell);
}

void TfrmSelectKozosIratarijel::LtExecute()
{
    // The picker serves here for editing the codes: it starts with no row given and the chosen id
    // is not used. OK only triggers the update of the items' codes and of the type.
    QVariant id;
    if (ShowLeveltarikodDlg(this, UserID(), QStringLiteral("ID"), id) != IDOK)
        return;
    TryShowingError([&] {
        IrataritetelekService(quLeftTreeroot->database()).LtFrissites();
        tipusFrissites();
    });
}

void TfrmSelectKozosIratarijel::IrattaritervExecute()
{
    using namespace select_kozos_ablak;
    // One copy of the year serves both the generation and the closing message.
    const int ev = m_ev;
    if (ShowConfirmationMessage(SelectKozosIratarijelService::KeszitesKerdes) != IDYES)
        return;
    SelectKozosIratarijelService::Eredmeny e;
    bool kivetel = false;
    {
        // The inner block ends the waiting scope and the wait cursor before a message box opens.
        ShowWaitFrm(this, SelectKozosIratarijelService::Varakozas);
        WaitingScope varakozasVege;
        WaitCursor homokora;
        try {
            e = SelectKozosIratarijelService(quLeftTreeroot->database()).Generalas(ev, UserID());
        } catch (const DatasetError &err) {
            // An exception with code 0 becomes -1, so that Hiba is not given the value that stands
            // for success.
            e.r = err.code() != 0 ? err.code() : -1;
            kivetel = true;
        }
    }
    if (e.r != 0 || kivetel)
        ShowErrorMessage(SelectKozosIratarijelService::Hiba(e.r, e.v));
    else
        ShowInformationMessage(SelectKozosIratarijelService::Kesz(ev));
    // Done after success and failure alike, so the buttons follow what is in the database.
    tervLathato();
    try {
        tipusFrissites();
    } catch (const DatasetError &err) {
        ShowErrorMessage(err.message());
    }
}

// Asks step by step before deleting the year's plan. The early returns come before Torles, so they
// can skip the button update at the end.
void TfrmSelectKozosIratarijel::IrattaritervTorlesExecute()
{
    using S = SelectKozosIratarijelService;
    const int ev = m_ev;
    S service(quLeftTreeroot->database());
    try {
        if (ShowConfirmationMessage(S::TorlesKerdes(ev)) != IDYES)
            return;
        // Years before ElsoTorolhetoEv are refused after the first question; the limit itself may
        // be deleted.
        if (ev < IktIrattariTerv::ElsoTorolhetoEv) {
            ShowErrorMessage(S::TorlesTiltott(ev));
            return;
        }
        // The second confirmation comes only when cases are affected: with db 0 it is skipped,
        // with db 12 the question names the 12.
        const int db = service.UgyiratDb(ev);
        if (db > 0 && ShowConfirmationMessage(S::UgyiratKerdes(ev, db)) != IDYES)
            return;
        // The report is offered while the plan still exists. Answering no skips only the printing,
        // not the deletion.
        if (ShowConfirmationMessage(S::NyomtatasKerdes(ev)) == IDYES)
            PrintFoszamIrattariTetelReport(this, ev, false);
        // This answer does not cancel either; it is handed to Torles as the choice between keeping
        // and not keeping.
        const bool megtart = ShowConfirmationMessage(S::MegtartasKerdes(ev)) == IDYES;
        {
            WaitCursor homokora;
            service.Torles(ev, megtart);
        }
        ShowInformationMessage(S::Torolve(ev));
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
    }
    tervLathato();
    TryShowingError([&] { tipusFrissites(); });
}

void TfrmSelectKozosIratarijel::TetelListaExecute()
{
    PrintIrattarijelReport(this, m_ev, false);
}

void TfrmSelectKozosIratarijel::UgyiratokExecute()
{
    // Disabled while the report call runs, so that a second click cannot start another one
    // meanwhile.
    ActUgyiratok->setEnabled(false);
    PrintFoszamIrattariTetelReport(this, m_ev, false);
    ActUgyiratok->setEnabled(true);
}

int ShowSelectKozosIratarijelDlg(QObject *pOwner, int nUser, int &Ev)
{
    FormPtr<TfrmSelectKozosIratarijel> form(
        CreateForm<TfrmSelectKozosIratarijel>(pOwner, nUser, 0, FormStyleModal, Ev));
    form->SetDialogMode();
    const int result = form->ShowModal();
    // Ev is both input and output and takes the window's year whatever the result, so a caller
    // must expect it to change on cancel too.
    Ev = form->WindowEv();
    return result;
}
