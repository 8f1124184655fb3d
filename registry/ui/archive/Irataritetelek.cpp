/*
 * Shows and maintains the archive plan of one year: a tree of groups, branches and items beside
 * the list of a branch's items with its data pages. The constructor declares the datasets and
 * wires the controls, and FormCreate opens the code lists and settles whether the window edits or
 * only displays. In display mode one kind's code column is shown and can be chosen, in editing all
 * six are. A change of year goes through EvValasztas, which rebinds the queries and reloads.
 * Before a post the derived fields are filled in and the retention code is matched with its key.
 */
#include "registry/ui/archive/Irataritetelek.h"

#include "common/ui/lists/ListWindowSupport.h"
#include "common/ui/base/Wait.h"
#include "registry/model/numbering/IktOnkormTipus.h"
#include "platform/core/MessageBox.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/base/LevelTree.h"
#include "registry/ui/archive/IrattarijelLap.h"
#include "registry/ui/archive/Leveltarikod.h"
#include "registry/ui/lists/IktListExport.h"
#include "registry/model/shell/TavrinContext.h"
#include "ui_Irataritetelek.h"
#include "ui_IrataritetelekFelso.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/BoxInsert.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

namespace irataritetelek {

// Section and name of the stored kind. SerializeRegIniFile and OnkmtipusValasztas build the same
// path from them, so the two must stay in step.
const QString Beallitasok = QStringLiteral("Settings");
const QString AlapTipus = QStringLiteral("Defaultonkmtipus");
// Captions paired by index with IktOnkormTipus::Oszlopok(), so their order has to match the order
// of the columns there.
const char *const KodCimek[6] = {"I", "II", "III", "IV", "V", "VI"};

} // namespace irataritetelek

TfrmIrataritetelek::TfrmIrataritetelek(QObject *AOwner, int nUser, int nType, int nFormStyle, int ev)
    : TfrmBaseTreeMasterZimra(AOwner, nUser, nType, nFormStyle),
      m_ev(ev)
{
    using namespace irataritetelek;
    setObjectName(QStringLiteral("frmIrataritetelek"));
    setWindowTitle(IrataritetelekService::Cim);
    SetTag(Jog);

    // --- the tree: groups, branches, items ---
    quTreeroot->setSql(IrataritetelekService::CsoportSql());
    quTreeroot->addField(QStringLiteral("AgazatCsoportID"), FieldKind::Integer)
        .setOrigin(QStringLiteral("AgazatCsoportID"));
    quTreeroot->addField(QStringLiteral("AcBetu"), FieldKind::String, 1)
        .setOrigin(QStringLiteral("AcBetu"))
        .setDisplayLabel(QStringLiteral("Betűjel"));
    quTreeroot->addField(QStringLiteral("ACNev"), FieldKind::String, 200)
        .setOrigin(QStringLiteral("ACNev"))
        .setDisplayLabel(QStringLiteral("Ágazatcsoport"));
    // The text is put together by the query: one letter, a space and up to 200 characters of name
    // make the size of 202.
    quTreeroot->addField(QStringLiteral("Megnevezes"), FieldKind::String, 202)
        .setOrigin(QStringLiteral("AcBetu || ' ' || ACNev"))
        .setDisplayLabel(QStringLiteral("Csoport"));
    // The year is bound to this query and to quMaster, and EvValasztas has to change it in both.
    quTreeroot->setParam(QStringLiteral("Ev"), m_ev);
    quTreechiel->setSql(IrataritetelekService::AgazatSql());
    quTreechiel->addField(QStringLiteral("IktAgazatID"), FieldKind::Integer).setOrigin(QStringLiteral("IktAgazatID"));
    quTreechiel->addField(QStringLiteral("AgazatCsoportID"), FieldKind::Integer)
        .setOrigin(QStringLiteral("AgazatCsoportID"));
    quTreechiel->addField(QStringLiteral("AgBetu"), FieldKind::String, 1).setOrigin(QStringLiteral("AgBetu"));
    quTreechiel->addField(QStringLiteral("AGSzam"), FieldKind::Integer).setOrigin(QStringLiteral("AGSzam"));
    quTreechiel->addField(QStringLiteral("AGAgazat"), FieldKind::String, 2).setOrigin(QStringLiteral("AGAgazat"));
    quTreechiel->addField(QStringLiteral("AGnev"), FieldKind::String, 200).setOrigin(QStringLiteral("AGnev"));
    // Two characters of branch code, a space and a name of 200 make 203.
    quTreechiel->addField(QStringLiteral("Megnevezes"), FieldKind::String, 203)
        .setOrigin(QStringLiteral("AGAgazat || ' ' || AGnev"))
        .setDisplayLabel(QStringLiteral("Ágazat"));
    qutetelek->setSql(IrataritetelekService::TetelSql());
    qutetelek->addField(QStringLiteral("ID"), FieldKind::Integer).setOrigin(QStringLiteral("ID"));
    qutetelek->addField(QStringLiteral("IktAgazatID"), FieldKind::Integer).setOrigin(QStringLiteral("IktAgazatID"));
    qutetelek->addField(QStringLiteral("ugykorszam"), FieldKind::String, 3).setOrigin(QStringLiteral("ugykorszam"));
    // In SQL, joining with null gives null, so coalesce keeps an unnamed item visible by its
    // number. The longest text is 3 + 1 + 250 = 254 characters, which fits into 260.
    qutetelek->addField(QStringLiteral("TetelNev"), FieldKind::String, 260)
        .setOrigin(QStringLiteral("ugykorszam || ' ' || coalesce(Megnevezes, '')"))
        .setDisplayLabel(QStringLiteral("Tétel"));
    // One entry for each level, in the order group, branch, item. The display fields below follow
    // the same order.
    TreeKeyFields = {QStringLiteral("AgazatCsoportID"), QStringLiteral("IktAgazatID"), QStringLiteral("ID")};
    DBMasterTreeView->DisplayFields = {QStringLiteral("Megnevezes"), QStringLiteral("Megnevezes"),
                                       QStringLiteral("TetelNev")};

    // --- the items of the branch ---
    quMaster->setSql(IrataritetelekService::ListaSql());
    // Saving goes to this one table by ID. A column joined from elsewhere, such as ltmegnev, is
    // therefore read-only.
    quMaster->setUpdateTable(QStringLiteral("IktIrattariJelkozos"), {QStringLiteral("ID")});
    quMaster->setKeyFields({QStringLiteral("ID")});
    quMaster->setParam(QStringLiteral("Ev"), m_ev);
    // Declares a column of the list's main table: the name ugykorszam gets the origin
    // "K.ugykorszam", K being an alias that ListaSql has to provide.
    const auto oszlop = [this](const QString &name, FieldKind kind, int size, const QString &label) -> Field & {
        return quMaster->addField(name, kind, size).setOrigin(QStringLiteral("K.") + name).setDisplayLabel(label);
    };
    oszlop(QStringLiteral("ugykorszam"), FieldKind::String, 3, QStringLiteral("Ügykörszám")).setRequired(true);
    oszlop(QStringLiteral("Megnevezes"), FieldKind::String, 250, QStringLiteral("Az ügykör/iratfajta megnevezése"))
        .setDisplayWidth(60);
    // The six code columns share the order of the captions and, further down, of the look-up
    // boxes.
    for (int i = 0; i < 6; ++i)
        oszlop(IktOnkormTipus::Oszlopok().at(i), FieldKind::String, 2, QString::fromLatin1(KodCimek[i]));
    oszlop(QStringLiteral("Lt"), FieldKind::String, 1, QStringLiteral("Lt"));
    quMaster->addField(QStringLiteral("ltmegnev"), FieldKind::String, 150)
        .setOrigin(QStringLiteral("L.Megnevezes"))
        .setDisplayLabel(QStringLiteral("Levéltárba adás ideje"))
        .setReadOnly(true);
    oszlop(QStringLiteral("Kijelol"), FieldKind::Boolean, 0, QStringLiteral("Kijelölés")).setTag(-2);
    // Hidden columns still have to be declared, because the code reads or writes several by name,
    // for instance IktAgazatID, LtID and selejtid.
    const auto rejtett = [&](const char *name, FieldKind kind, int size = 0) -> Field & {
        return oszlop(QString::fromLatin1(name), kind, size, QString()).setVisible(false);
    };
    rejtett("ID", FieldKind::Integer).setAutoIncrement(true);
    rejtett("IktAgazatID", FieldKind::Integer);
    rejtett("ACBetu", FieldKind::String, 1);
    rejtett("LtID", FieldKind::Integer);
    rejtett("selejtid", FieldKind::Integer);
    rejtett("Ev", FieldKind::Integer);
    rejtett("Aktiv", FieldKind::Boolean);
    rejtett("aktiratarijel", FieldKind::String, 20);
    rejtett("AGagazat", FieldKind::String, 2);
    rejtett("KellLt", FieldKind::Boolean);
    rejtett("Aktualis", FieldKind::String, 2);
    rejtett("RogzitoID", FieldKind::Integer);
    rejtett("RogzitesDatuma", FieldKind::DateTime);
    quMasterDelete->setSql(IrataritetelekService::TorlesSql());

    // --- the code lists ---
    const auto lista = [this](const char *name, const QString &sql, DataSource *&source) {
        return irattarijellap::KodLista(this, quMaster, name, sql, source);
    };
    // The lists are only prepared here and opened in FormCreate, but their sources must exist
    // before the look-up boxes are bound.
    quLevido = lista("quLevido", IrataritetelekService::LevidoSql(), dsLevido);
    quSelejtkod = lista("quSelejtkod", IrataritetelekService::SelejtkodSql(), dsSelejtkod);

    // --- the year, the kind and the roll-forward above the tree ---
    Ui::TfrmIrataritetelekFelso felso;
    plFelso = new QWidget;
    felso.setupUi(plFelso);
    // The form object is local to the constructor, so its widget pointers are copied into members.
    // The widgets themselves live on under plFelso.
    cbEv = felso.cbEv;
    cbOnkmtipus = felso.cbOnkmtipus;
    lbOnkmtipus = felso.lbOnkmtipus;
    btnAtforgatas = felso.btnAtforgatas;
    insertIntoBox(plTreeClient, 0, plFelso);
    // The activated signal comes only from the user's choice, so filling the chooser from code
    // does not start a reload.
    connect(cbEv, &QComboBox::activated, this, [this](int i) { EvValasztas(cbEv->itemData(i).toInt()); });
    connect(cbOnkmtipus, &QComboBox::activated, this,
            [this](int i) { OnkmtipusValasztas(cbOnkmtipus->itemData(i).toInt()); });

    // --- the pages ---
    Ui::TfrmIrataritetelek::setupUi(pageMaster);
    // Box i edits column i of Oszlopok(); a changed order here would write the codes into the
    // wrong kind's column.
    DBLookupComboBox *kodok[6] = {dblcI_Megyei,    dblcII_Fovarosi, dblcIII_Megyei,
                                  dblcIV_keruleti, dblcV_Varosi,    dblcVI_Kozsegi};
    for (int i = 0; i < 6; ++i) {
        dblcKod[i] = kodok[i];
        // These boxes store the code itself, whereas dblcselejtid stores the ID of the code's row.
        dblcKod[i]->bindLookup(dsSelejtkod, QStringLiteral("kod"), QStringLiteral("Megnevezes"), dsMaster,
                               IktOnkormTipus::Oszlopok().at(i));
    }
    // A shortcut for all six columns: dsMasterDataChange copies the code picked here into each of
    // them.
    dblcselejtid->bindLookup(dsSelejtkod, QStringLiteral("ID"), QStringLiteral("Megnevezes"), dsMaster,
                             QStringLiteral("selejtid"));
    dblcLtID->bindLookup(dsLevido, QStringLiteral("ID"), QStringLiteral("Megnevezes"), dsMaster,
                         QStringLiteral("LtID"));
    // Two controls show the same field: this one is for reading the full name with wrapped lines,
    // and DBMMegnevezes is the one that edits it.
    bindControl(DBMTeljesNev, dsMaster, QStringLiteral("Megnevezes"));
    DBMTeljesNev->setReadOnly(true);
    DBMTeljesNev->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    bindControl(DBMMegnevezes, dsMaster, QStringLiteral("Megnevezes"));
    bindControl(DBEugykorszam, dsMaster, QStringLiteral("ugykorszam"));
    bindControl(DBCBEv, dsMaster, QStringLiteral("Ev"));
    plMasterClient->setVisible(true);

    // --- the actions ---
    ActionList1->addActions({ActAtforgatas, ActKijelolMind, ActNemJelolMind, FileSaveLtkod, ActLt});
    btnAtforgatas->setDefaultAction(ActAtforgatas);
    connect(ActAtforgatas, &QAction::triggered, this, [this] { AtforgatasExecute(); });

    connect(ActKijelolMind, &QAction::triggered, this, [this] { KijelolMindExecute(true); });
    connect(ActNemJelolMind, &QAction::triggered, this, [this] { KijelolMindExecute(false); });
    // Both menus hold the same action objects, so a change to their state shows in both.
    for (QMenu *menu : {popupMaster, PopupTree})
        menu->addActions({ActKijelolMind, ActNemJelolMind});

    popupMaster->addAction(FileSaveLtkod);
    connect(FileSaveLtkod, &QAction::triggered, this, [this] { FileSaveLtkodExecute(); });

    btnLt->setDefaultAction(ActLt);
    connect(ActLt, &QAction::triggered, this, [this] { LtExecute(); });
    // LtExecute writes into the current row, so its button works only while that row is being
    // edited.
    ActionList1->setOnUpdate(ActLt, [this](QAction *a) { a->setEnabled(quMaster->isEditing()); });
}

int TfrmIrataritetelek::Onkmtipus() const
{
    // With nothing chosen, as in an empty list, the kind is 0.
    return cbOnkmtipus->currentIndex() >= 0 ? cbOnkmtipus->currentData().toInt() : 0;
}

void TfrmIrataritetelek::FormCreate(QObject *Sender)
{
    using namespace irataritetelek;
    ShowWaitFrm(this, QStringLiteral("Inicializálás..."));
    const WaitingScope varakozasVege;
    TfrmBaseTreeMasterZimra::FormCreate(Sender);
    IrataritetelekService service(quMaster->database());
    TryDatabase([&] {
        evekFeltoltese();
        atforgatasLathato();
    });
    SetMasterSort(1);
    SetColumnsAutoSort(true);
    // Editing needs both conditions: another form type than FormTypeValaszto and MasterDebug
    // switched on. The user's right in m_jog then decides about insert, modify and delete, but
    // does not change the layout.
    m_readOnly = FormType() == FormTypeValaszto || !MasterDebug;
    m_jog = CanModify();
    // The export action and the marking column start hidden and are brought back only in the
    // editing branch.
    FileSaveLtkod->setVisible(false);
    quMaster->fieldByName(QStringLiteral("Kijelol"))->setVisible(false);
    TryDatabase([&] {
        quLevido->open();
        quSelejtkod->open();
        tipusokFeltoltese();
    });
    if (m_readOnly) {
        SetMasterReadOnly();
        // The kind chooser belongs to the display mode, where just the chosen kind's code column
        // is visible. Editing shows all six columns and has no use for it.
        lbOnkmtipus->setVisible(true);
        cbOnkmtipus->setVisible(true);
        SetMasterDBGridHitList(false);
        // removeTab takes the page out of the tabs without deleting it, so TSAdatok remains a
        // valid object and can still be disabled.
        pageMaster->removeTab(pageMaster->indexOf(TSAdatok));
        TSAdatok->setEnabled(false);
        pageMaster->setCurrentWidget(TSMegnevezes);
    } else {
        SetCanInsert(m_jog);
        SetCanModify(m_jog);
        SetCanDelete(m_jog);
        FileSaveLtkod->setVisible(true);
        quMaster->fieldByName(QStringLiteral("Kijelol"))->setVisible(true);
        lbOnkmtipus->setVisible(false);
        cbOnkmtipus->setVisible(false);
        // "Adatok" leads, so the list's first page is the data page.
        pageMaster->removeTab(pageMaster->indexOf(TSAdatok));
        pageMaster->insertTab(0, TSAdatok, QStringLiteral("Adatok"));
        pageMaster->setCurrentWidget(TSAdatok);
    }
    // Has to follow the choice of mode and the filling of the kinds, as it depends on both.
    kodOszlopok();
    ExportFileName = QStringLiteral("BMiratarijelek");
    ExportTableName = QStringLiteral("IktIrattariJelkozos");
    TryDatabase([&] {
        DBCBEv->clear();
        for (int ev : service.TetelEvek(tavrinContext().IktatasEve()))
            DBCBEv->addItem(QString::number(ev), ev);
        DBCBEv->setCurrentIndex(0);
        DBCBEv->refreshValue();
        service.LtFrissites();
    });
    // The tree is loaded first, because nincsTerv then adjusts the panel that stands in for an
    // empty tree.
    RefreshTree();
    nincsTerv();
    szerkesztheto();
}

void TfrmIrataritetelek::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseTreeMasterZimra::SerializeRegIniFile(riName, bRead);
    const QString section = GetRegSectionName() + QLatin1Char('/') + irataritetelek::Beallitasok;
    // Reading only remembers the stored ID, and tipusokFeltoltese selects it once the kinds are
    // listed. Writing happens only after a real choice, so the first kind taken as a fallback does
    // not overwrite the stored one.
    if (bRead)
        m_mentettTipus = riName.readInteger(section, irataritetelek::AlapTipus, 0);
    else if (m_tipusBeallitva)
        riName.writeInteger(section, irataritetelek::AlapTipus, Onkmtipus());
}

void TfrmIrataritetelek::evekFeltoltese()
{
    // The window's year stands in the chooser also without a plan of its own.
    irattarijellap::EvekFeltoltese(cbEv, IrataritetelekService(quMaster->database()).Evek(), m_ev);
}

void TfrmIrataritetelek::atforgatasLathato()
{
    const IrataritetelekService service(quMaster->database());
    // The service decides from two item counts, the year's own and the previous year's: for 2024
    // it is given those of 2024 and 2023.
    ActAtforgatas->setVisible(
        IrataritetelekService::AtforgatasLathato(service.TetelDb(m_ev), service.TetelDb(m_ev - 1)));
}

void TfrmIrataritetelek::tipusokFeltoltese()
{
    QStringList hibak;
    const QList<IrataritetelekService::Tipus> tipusok = IrataritetelekService(quMaster->database()).Tipusok(&hibak);
    cbOnkmtipus->clear();
    for (const auto &t : tipusok)
        cbOnkmtipus->addItem(t.nev, t.id);
    const int index = cbOnkmtipus->findData(m_mentettTipus);
    // The remembered kind is selected if it is still listed, otherwise the first one, and none in
    // an empty list. With kinds 1 and 2 and a stored 3, the index becomes 0.
    cbOnkmtipus->setCurrentIndex(index >= 0 ? index : (cbOnkmtipus->count() > 0 ? 0 : -1));
    // Problems are reported only after the chooser is filled, so the kinds that could be read stay
    // usable.
    if (!hibak.isEmpty())
        ShowErrorMessage(hibak.join(QLatin1Char('\n')));
}

void TfrmIrataritetelek::kodOszlopok()
{
    const QString valasztott = m_readOnly ? IktOnkormTipus::Oszlop(Onkmtipus()) : QString();
    // While editing all the columns are visible, and in display mode only the one that belongs to
    // the chosen kind.
    for (const QString &oszlop : IktOnkormTipus::Oszlopok())
        quMaster->fieldByName(oszlop)->setVisible(!m_readOnly || oszlop == valasztott);
}

void TfrmIrataritetelek::nincsTerv()
{
    // With no central branch in the year the empty tree says why.
    bool nincs = false;
    // If the count cannot be read, the plan is not declared missing and the general text stays.
    try {
        nincs = IrataritetelekService(quMaster->database()).AgazatDb(m_ev) == 0;
    } catch (const DatasetError &) {
    }
    plEmptyTree->setText(nincs ? IrataritetelekService::NincsTerv(m_ev)
                               : QStringLiteral("<Nincs adat ami megjeleníthető>"));
    // isVisible is also false while the window itself is not yet shown. The swap is then made
    // explicitly, which does no harm if the panel was already due to appear.
    if (nincs && !plEmptyTree->isVisible()) {
        DBMasterTreeView->setVisible(false);
        plEmptyTree->setVisible(true);
    }
}

void TfrmIrataritetelek::EvValasztas(int ev)
{
    // A refused year ends here, before a query or the tree is touched.
    if (!irattarijellap::EvBeallitas(cbEv, m_ev, ev))
        return;
    quTreeroot->setParam(QStringLiteral("Ev"), ev);
    quMaster->setParam(QStringLiteral("Ev"), ev);
    // The roll-forward depends on the year and the one before it, so its action is judged again at
    // every change of year.
    TryDatabase([&] { atforgatasLathato(); });
    RefreshTree();
    nincsTerv();
}

void TfrmIrataritetelek::AtforgatasExecute()
{
    // The year is copied once, so the check, the question, the roll-forward and the messages all
    // mean the same one, whatever happens to m_ev while a dialog is up.
    const int ev = m_ev;
    IrataritetelekService service(quMaster->database());
    try {
        // The condition is asked again from the database, because another user may have rolled the
        // plan forward since the action was made visible.
        if (!IrataritetelekService::AtforgatasLathato(service.TetelDb(ev), service.TetelDb(ev - 1)))
            return;
        if (ShowConfirmationMessage(IrataritetelekService::AtforgatasKerdes(ev)) == IDYES) {
            {
                // The inner block ends the wait display and the hourglass before the closing
                // message asks for the user's attention.
                ShowWaitFrm(this, IrataritetelekService::AtforgatasVaras);
                const WaitingScope varakozasVege;
                WaitCursor homokora;
                service.Atforgatas(ev);
            }
            ShowInformationMessage(IrataritetelekService::AtforgatasKesz(ev));
        }
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    // Reached after a refusal and after a database error too, so the window is brought back in
    // line with the stored plan in those cases as well.
    EvValasztas(ev);
}

void TfrmIrataritetelek::OnkmtipusValasztas(int tipusID)
{
    // Keeps the chooser in step when the method is called from code. An ID that is not listed
    // leaves the current choice, and setCurrentIndex does not raise activated, so the method is
    // not entered again.
    if (const int i = cbOnkmtipus->findData(tipusID); i >= 0 && i != cbOnkmtipus->currentIndex())
        cbOnkmtipus->setCurrentIndex(i);
    m_tipusBeallitva = true;
    // The choice is stored at once under the path that SerializeRegIniFile reads, provided there
    // is a settings store.
    if (SettingsKey *settings = RegIniFile())
        settings->writeInteger(GetRegSectionName() + QLatin1Char('/') + irataritetelek::Beallitasok,
                               irataritetelek::AlapTipus, Onkmtipus());
    kodOszlopok();
    // The set of visible columns has just changed, so the filter row must be rebuilt to match them
    // when the list is refreshed.
    masterPane()->rebuildFilterRow = true;
    RefreshMaster();
}

void TfrmIrataritetelek::KijelolMindExecute(bool kijelol)
{
    // The marks are changed in the database and not in the open rows, so the tree has to be read
    // again before they show.
    TryDatabase([&] { IrataritetelekService(quMaster->database()).KijelolMinden(kijelol); });
    RefreshTree();
}

QString TfrmIrataritetelek::LtkodFilter()
{
    return IktExportDialogFilters();
}

void TfrmIrataritetelek::FileSaveLtkodExecute()
{
    if (m_readOnly)
        return;
    int index = 1;
    const QString file = ChooseIktExportFile(this, QStringLiteral("Fájlbamentés"), QString(), &index);
    // An empty name means that no file was chosen. The index comes back from the dialog and
    // decides the export format.
    if (!file.isEmpty())
        FileSaveLtkodAccept(file, index);
}

bool TfrmIrataritetelek::FileSaveLtkodAccept(const QString &fileName, int filterIndex)
{
    // The codes are read again so that the file holds their current state. If that fails, no file
    // is written and the result is false.
    if (!TryDatabase([&] {
            quLevido->close();
            quLevido->open();
        }))
        return false;
    return SaveIktDataset(this, UserID(), *quLevido, fileName, IktExportKindOfFilter(filterIndex),
                          QStringLiteral("IKTkLevido"));
}

void TfrmIrataritetelek::ListBeforeInsert(ListPane &pane)
{
    TfrmBaseTreeMasterZimra::ListBeforeInsert(pane);
    // A new item takes its branch from the current row of quTreechiel, so without a branch the
    // insert is stopped. Other panes are not affected.
    if (&pane == masterPane() && (!quTreechiel->isActive() || quTreechiel->isEmpty()))
        Abort();
}

void TfrmIrataritetelek::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseTreeMasterZimra::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("IktAgazatID"))
        ->setValue(quTreechiel->fieldByName(QStringLiteral("IktAgazatID"))->value());
    quMaster->fieldByName(QStringLiteral("Ev"))->setValue(tavrinContext().IktatasEve());
    quMaster->fieldByName(QStringLiteral("AGagazat"))
        ->setValue(quTreechiel->fieldByName(QStringLiteral("AGAgazat"))->value());
    // A null here keeps dsMasterDataChange from filling the six code columns of the new row.
    quMaster->fieldByName(QStringLiteral("selejtid"))->setValue(QVariant());
    quMaster->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
    quMaster->fieldByName(QStringLiteral("Kijelol"))->setValue(false);
}

void TfrmIrataritetelek::dsMasterDataChange(Field *field)
{
    TfrmBaseTreeMasterZimra::dsMasterDataChange(field);
    // "Összes selejtezhetőség": the chosen code into every kind's column.
    if (!field || field->fieldName().compare(QLatin1String("selejtid"), Qt::CaseInsensitive) != 0
        || !quMaster->isEditing() || field->isNull() || !quSelejtkod->isActive())
        return;
    // The row is searched for and read by its index, which leaves the code list's cursor where it
    // was.
    const int row = quSelejtkod->findRow(QStringLiteral("ID"), field->value());
    if (row < 0)
        return;
    const QVariant kod = quSelejtkod->fieldByName(QStringLiteral("kod"))->valueAt(row);
    // Each assignment may call this method again, but with another field name, so the check at the
    // top ends it. Picking the row with code 15 writes 15 into all six columns.
    for (const QString &oszlop : IktOnkormTipus::Oszlopok())
        quMaster->fieldByName(oszlop)->setValue(kod);
}

void TfrmIrataritetelek::LtExecute()
{
    if (!quMaster->isEditing())
        return;
    Field *lt = quMaster->fieldByName(QStringLiteral("Lt"));
    // The variable carries the current code into the dialog and the chosen one out, and the field
    // is not touched unless the dialog ends with IDOK.
    QVariant kod = lt->value();
    if (ShowLeveltarikodDlg(this, UserID(), QStringLiteral("kod"), kod) != IDOK)
        return;
    TryDatabase([&] {
        IrataritetelekService service(quMaster->database());
        lt->setValue(kod);
        // The drop-down and the save go by LtID: it follows the chosen code.
        quMaster->fieldByName(QStringLiteral("LtID"))->setValue(service.LevidoID(kod.toString()));
        service.LtFrissites();
        // The drop-down's list is read again, since the dialog may have changed the codes it
        // shows.
        quLevido->close();
        quLevido->open();
    });
}

void TfrmIrataritetelek::quMasterBeforePost(Dataset &DataSet)
{
    TfrmBaseTreeMasterZimra::quMasterBeforePost(DataSet);
    const IrataritetelekService service(quMaster->database());
    // If one of the look-ups fails, Abort stops the post, so a row with half of its derived fields
    // is not saved.
    if (!TryDatabase([&] {
            Field *agazat = quMaster->fieldByName(QStringLiteral("IktAgazatID"));
            // The group letter is derived from the branch at every post, so it follows an item
            // whose branch has changed.
            quMaster->fieldByName(QStringLiteral("ACBetu"))->setValue(service.AgazatBetu(agazat->value()));
            Field *szam = quMaster->fieldByName(QStringLiteral("ugykorszam"));
            szam->setValue(IrataritetelekService::Ugykorszam(szam->asString()));
            Field *lt = quMaster->fieldByName(QStringLiteral("Lt"));
            Field *ltID = quMaster->fieldByName(QStringLiteral("LtID"));
            lt->setValue(IrataritetelekService::LtKod(lt->value()));
            // LtID outranks the typed code: if it is filled, Lt is overwritten with the code of
            // that row, or with "-" when there is none. If it is null and Lt is for instance "H",
            // the key is looked up from "H"; with "-" it stays null.
            if (!ltID->isNull()) {
                const QVariant kod = service.LevidoKod(ltID->value());
                lt->setValue(kod.isNull() ? QStringLiteral("-") : kod.toString());
            } else if (lt->asString() != QLatin1String("-")) {
                ltID->setValue(service.LevidoID(lt->asString()));
            }
        }))
        Abort();
}

void TfrmIrataritetelek::quMasterStateChange(Dataset &DataSet)
{
    TfrmBaseTreeMasterZimra::quMasterStateChange(DataSet);
    szerkesztheto();
}

void TfrmIrataritetelek::szerkesztheto()
{
    // Outside editing a choice here could not be carried over to the code columns. FormCreate
    // calls this for the first state and quMasterStateChange for the later ones.
    dblcselejtid->setEnabled(quMaster->isEditing());
}

void TfrmIrataritetelek::ListAfterOpen(ListPane &pane)
{
    TfrmBaseTreeMasterZimra::ListAfterOpen(pane);
    // Only a repaint of the tree is scheduled, not a reload, so opening the list does not lead
    // back to opening it again.
    if (&pane == masterPane())
        DBMasterTreeView->viewport()->update();
}

TfrmIrataritetelek *ShowIrataritetelekFrm(QObject *pOwner, int nUser, int ev, bool bOneFrm)
{
    // The year travels through openRegister to the constructor, where it becomes m_ev before the
    // queries are bound.
    return openRegister<TfrmIrataritetelek>(pOwner, nUser, bOneFrm, 0, ev);
}
