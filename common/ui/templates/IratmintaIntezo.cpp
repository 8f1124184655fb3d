/*
 * Runs a master-detail window for document templates in one of two layouts, fixed at construction
 * by m_csoportos: templates per benefit kind, with preview and export, or templates per group,
 * with the editing commands under one button. createDesign builds the queries, bound controls and
 * actions; FormCreate then sets the module parameter and loads the lists. After that the list
 * events drive the work: scrolling the detail refreshes the preview, a new record receives its
 * module and parent, and posting checks for a duplicate name. Modul, IratmintaPath and aKulso are
 * the state shared by the queries, the file commands and the settings code.
 */
#include "common/ui/templates/IratmintaIntezo.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/PropertySheet.h"
#include "common/ui/base/SaveFileDialog.h"
#include "common/ui/templates/IratmintaAblak.h"
#include "common/model/templates/IratmintaService.h"
#include "common/ui/lists/ListOutput.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/output/SzovegSzerkKornyezet.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_IratmintaIntezo.h"
#include "ui_IratmintaIntezoCsoport.h"
#include "common/model/base/NamedDataset.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace {

const QString IntezoFileFilter = QStringLiteral(
    "Rich text|*.rtf|Word (*.doc)|*.doc|Oppen Office (*.odt)|*.odt|Mind|*.*");

} // namespace

TfrmIratmintaIntezo::TfrmIratmintaIntezo(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseMasterDetailZimra(AOwner, nUser, nType, nFormStyle)
{
    createDesign();
}

// The order matters: m_csoportos must be known before the lists are built, setupUi must create the
// controls before they are bound or connected, and createGroupActions comes last because it
// rearranges actions, buttons and menus made here.
void TfrmIratmintaIntezo::createDesign()
{
    setObjectName(QStringLiteral("frmIratmintaIntezo"));
    setWindowTitle(QStringLiteral("Iratminta intéző"));
    SetTag(12015);
    setMinimumSize(900, 530);
    m_csoportos = programIdentity().GroupsTemplates();
    if (m_csoportos)
        createGroupLists();
    else
        createKindLists();
    quExport = NewNamedDataset(this, TDataModule1::adbOmniraName, "quExport", IratmintaService::ExportSql());

    // --- the template pages ---
    Ui::TfrmIratmintaIntezo::setupUi(pageDetail);
    edIratmintaNev->setDataSource(dsDetail);
    edIratmintaNev->setDataField(QStringLiteral("IratmintaNev"));
    edIratmintaFileName->setDataSource(dsDetail);
    edIratmintaFileName->setDataField(QStringLiteral("IratmintaFileName"));
    plDetailClient->setVisible(true);

    // --- actions ---
    ActionList1->addActions({aFileSelect, aSzerkesztes, aKulsoSzerkesztes, aExport, Actszerkeszt});
    btnFileSelect->setDefaultAction(aFileSelect);
    connect(aFileSelect, &QAction::triggered, this, [this] { FileSelectExecute(); });
    // A file name can only be chosen while the row is being edited, since the choice is written
    // into the row's field; FileSelectExecute tests the same condition again.
    ActionList1->setOnUpdate(aFileSelect, [this](QAction *a) { a->setEnabled(quDetail->isEditing()); });

    // Shared by the two editing commands: the detail must be open and its current row must name a
    // file that is not just blanks. An empty list gives an empty name and so disables both.
    const auto hasFile = [this] { return quDetail->isActive() && !currentFileName().trimmed().isEmpty(); };
    connect(aSzerkesztes, &QAction::triggered, this, [this] { SzerkesztesExecute(); });
    connect(btnSzerkesztes, &QPushButton::clicked, aSzerkesztes, &QAction::trigger);
    // The button is a plain push button that only triggers the action, so its enabled state has to
    // be copied from the action on each update.
    ActionList1->setOnUpdate(aSzerkesztes, [this, hasFile](QAction *a) {
        a->setEnabled(hasFile());
        btnSzerkesztes->setEnabled(a->isEnabled());
    });

    connect(aKulsoSzerkesztes, &QAction::triggered, this, [this] { KulsoSzerkesztesExecute(); });
    connect(btnKulsoSzerkesztes, &QPushButton::clicked, aKulsoSzerkesztes, &QAction::trigger);
    // Unlike the command above, this one is also off during an edit, so the external program is
    // not started on a file name that has not been posted yet.
    ActionList1->setOnUpdate(aKulsoSzerkesztes, [this, hasFile](QAction *a) {
        a->setEnabled(hasFile() && !quDetail->isEditing());
        btnKulsoSzerkesztes->setEnabled(a->isEnabled());
    });

    aKulso = KulsoSzerkesztoAkcio(ActionList1, cbKulso);
    // Any change of the check, by the user or by loading the settings, shows or hides the built-in
    // editor's command through this connection.
    connect(aKulso, &QAction::toggled, this, [this] { showSzerkesztes(); });

    connect(aExport, &QAction::triggered, this, [this] { ExportExecute(); });
    connect(btnExport, &QPushButton::clicked, aExport, &QAction::trigger);
    // currentKind() is 0 without a selected kind, and also in the grouped layout, so the export is
    // enabled only for a real kind whose templates are not being edited.
    ActionList1->setOnUpdate(aExport, [this](QAction *a) {
        a->setEnabled(quDetail->isActive() && !quDetail->isEditing() && currentKind() != 0);
        btnExport->setEnabled(a->isEnabled());
    });
    connect(btnTulajdonsagok, &QPushButton::clicked, aProperty, &QAction::trigger);

    popupDetail->addSeparator();
    popupDetail->addAction(aSzerkesztes);
    popupDetail->addAction(aKulsoSzerkesztes);
    popupDetail->addAction(aKulso);
    popupDetail->addAction(aExport);
    popupDetail->addAction(aProperty);
    createGroupActions();
}

// Both layouts get the actions, the menu and the connections; the visibility calls then hide them
// in the kind layout, which returns early. In the grouped layout aKulso's triggered signal opens
// the file. That signal comes from a user's choice and not from setChecked, so loading the
// settings changes the check without starting an editor.
void TfrmIratmintaIntezo::createGroupActions()
{
    FileOpen1 = ActionList1->addAction(QStringLiteral("FileOpen1"), QStringLiteral("Megnyit..."),
                                       QKeySequence(QStringLiteral("Ctrl+O")));
    connect(FileOpen1, &QAction::triggered, this, [this] { FileOpen1Execute(); });
    ActionList1->setOnUpdate(FileOpen1, [this](QAction *a) { a->setEnabled(quDetail->isEditing()); });
    PopupMenuszovegszerkeszto = new QMenu(this);
    PopupMenuszovegszerkeszto->setObjectName(QStringLiteral("PopupMenuszovegszerkeszto"));
    PopupMenuszovegszerkeszto->addAction(aSzerkesztes);
    PopupMenuszovegszerkeszto->addAction(aKulso);
    connect(Actszerkeszt, &QAction::triggered, this,
            [this] { PopupMenuszovegszerkeszto->popup(sbrnWp->mapToGlobal(QPoint(0, sbrnWp->height()))); });
    connect(sbrnWp, &QPushButton::clicked, Actszerkeszt, &QAction::trigger);
    FileOpen1->setVisible(m_csoportos);
    Actszerkeszt->setVisible(m_csoportos);
    sbrnWp->setVisible(m_csoportos);
    if (!m_csoportos)
        return;
    // the grouped templates: the editing actions under one button, no preview and no export
    aSzerkesztes->setText(QStringLiteral("Szövegszerkesztő..."));
    aSzerkesztes->setToolTip(QStringLiteral("Szövegszerkesztő indítása"));
    // "Külső szövegszerkesztő" flips the choice (a checkable action) and opens the file
    connect(aKulso, &QAction::triggered, this, [this] { KulsoSzerkesztesExecute(); });
    popupMaster->addAction(aKulso);
    for (QWidget *w : {static_cast<QWidget *>(btnSzerkesztes), static_cast<QWidget *>(btnKulsoSzerkesztes),
                       static_cast<QWidget *>(cbKulso), static_cast<QWidget *>(btnExport)})
        w->hide();
    aKulsoSzerkesztes->setVisible(false);
    aExport->setVisible(false);
    // removeTab takes the page out of the tab widget but does not delete it, so the preview's view
    // can still exist; RefreshTartalom therefore tests m_csoportos as well as the pointer.
    if (auto *tabs = qobject_cast<QTabWidget *>(pageDetail))
        tabs->removeTab(tabs->indexOf(TSTartalom));
}

// Sets up what both layouts share on quDetail. It adds only the name field, which puts it first;
// the caller must add the others afterwards, including IratmintaID, which is used here as the key.
void TfrmIratmintaIntezo::templateList(const QString &sql)
{
    // the templates, by kind or by group; their name first; a row is deleted for good
    quDetail->setSql(sql);
    quDetail->setUpdateTable(QStringLiteral("Iratminta"), {QStringLiteral("IratmintaID")});
    quDetail->setKeyFields({QStringLiteral("IratmintaID")});
    quDetail->addField(QStringLiteral("IratmintaNev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Iratminta neve"))
        .setRequired(true)
        .setOrigin(QStringLiteral("IratmintaNev"));
    quDetailDelete->setSql(QStringLiteral("DELETE FROM Iratminta WHERE IratmintaID=:IRATMINTAID"));
}

// Builds the layout with benefit kinds as master and their templates as detail. The hidden fields
// are still needed: EllformaID is read by currentKind(), while ModulID and EllatasID are filled in
// for a new record.
void TfrmIratmintaIntezo::createKindLists()
{
    // --- the benefit kinds ---
    quMaster->setSql(IratmintaService::KindListSql());
    quMaster->setKeyFields({QStringLiteral("EllformaID")});
    quMaster->addField(QStringLiteral("Ellforma"), FieldKind::String, 128)
        .setDisplayLabel(QStringLiteral("Ellátás"))
        .setOrigin(QStringLiteral("Ellforma"));
    quMaster->addField(QStringLiteral("Fizetes"), FieldKind::String, 20)
        .setDisplayLabel(QStringLiteral("Fizetés"))
        .setOrigin(IratmintaService::FizetesText());
    quMaster->addField(QStringLiteral("EllformaID"), FieldKind::Integer).setVisible(false);
    quMaster->addField(QStringLiteral("FolyositasDisplay"), FieldKind::Boolean).setVisible(false);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM EllForma WHERE EllFormaID=:ELLFORMAID"));

    // --- the kind's templates ---
    templateList(IratmintaService::TemplateListSql());
    quDetail->addField(QStringLiteral("IratmintaID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Azonosító"))
        .setReadOnly(true)
        .setVisible(false);
    // Hidden as a list column but still required: the value is shown through edIratmintaFileName
    // on the detail page and is set by the file commands.
    quDetail->addField(QStringLiteral("IratmintaFileName"), FieldKind::String, 255)
        .setDisplayLabel(QStringLiteral("Fájl név"))
        .setRequired(true)
        .setVisible(false);
    quDetail->addField(QStringLiteral("EllatasID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Ellátás azonosító"))
        .setVisible(false);
    quDetail->addField(QStringLiteral("ModulID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Modul azonosító"))
        .setVisible(false);
    quDetail->addField(QStringLiteral("Aktiv"), FieldKind::Boolean).setVisible(false);
}

// The grouped counterpart of createKindLists: groups are the master and CsoportID takes the place
// of EllatasID as the link to the parent. The file name is a visible column here, as this layout
// has no preview tab.
void TfrmIratmintaIntezo::createGroupLists()
{
    quMaster->setSql(IratmintaService::GroupListSql());
    quMaster->setKeyFields({QStringLiteral("CsoportID")});
    quMaster->addField(QStringLiteral("Megnevezes"), FieldKind::String, 30)
        .setDisplayLabel(QStringLiteral("Iratminta csoport"))
        .setOrigin(QStringLiteral("Megnevezes"));
    quMaster->addField(QStringLiteral("CsoportID"), FieldKind::Integer).setVisible(false);
    quMaster->addField(QStringLiteral("Aktiv"), FieldKind::Boolean).setVisible(false);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM IktIratmintakat WHERE CsoportID=:CSOPORTID"));

    templateList(IratmintaService::GroupTemplateListSql());
    quDetail->addField(QStringLiteral("IratmintaFileName"), FieldKind::String, 255)
        .setDisplayLabel(QStringLiteral("Fájlnév"))
        .setRequired(true)
        .setOrigin(QStringLiteral("IratmintaFileName"));
    for (const char *name : {"IratmintaID", "EllatasID", "CsoportID", "ModulID"})
        quDetail->addField(QString::fromLatin1(name), FieldKind::Integer).setVisible(false);
    // The loop above adds the four identifiers alike; only the row's own key is then locked,
    // because ListNewRecord still has to write the group and the module.
    quDetail->fieldByName(QStringLiteral("IratmintaID"))->setReadOnly(true);
    quDetail->addField(QStringLiteral("Aktiv"), FieldKind::Boolean).setVisible(false);

    // The form object is local, but setupUi creates its widgets under pageMaster, which keeps them
    // alive. Only edMegnevezes is kept in a member, for binding to the master row.
    Ui::TfrmIratmintaIntezoCsoport csoport;
    csoport.setupUi(pageMaster);
    edMegnevezes = csoport.edMegnevezes;
    edMegnevezes->setDataSource(dsMaster);
    edMegnevezes->setDataField(QStringLiteral("Megnevezes"));
    edMegnevezes->setReadOnly(true);
    plMasterClient->setVisible(true);
}

// Modul has to be set before the query parameters, and those before RefreshMasterAndDetail, which
// loads the lists with them. The grouped layout filters its detail by module through MODUL, the
// kind layout its master through MODULID. The editor command and the preview follow last, when
// there is a current row to show.
void TfrmIratmintaIntezo::FormCreate(QObject *Sender)
{
    TfrmBaseMasterDetailZimra::FormCreate(Sender);
    Modul = programIdentity().ProgramType;
    SetChildProperty(true);
    SetMasterReadOnly();
    SetCanDeleteDetail(true);
    SetColumnsAutoSort(true);
    if (m_csoportos) {
        SetCanInsertDetail(true);
        SetCanModifyDetail(true);
        quDetail->setParam(QStringLiteral("MODUL"), Modul);
    } else {
        quMaster->setParam(QStringLiteral("MODULID"), Modul);
    }
    RefreshMasterAndDetail();
    showSzerkesztes();
    RefreshTartalom();
}

bool TfrmIratmintaIntezo::Kulso() const
{
    return aKulso->isChecked();
}

// In the grouped layout this does nothing: there aSzerkesztes stays available whatever the check
// says, and SzerkesztesExecute passes the choice on instead.
void TfrmIratmintaIntezo::showSzerkesztes()
{
    // the suite's word processor is not offered while the external editor is chosen
    if (m_csoportos)
        return;
    aSzerkesztes->setVisible(!aKulso->isChecked());
    btnSzerkesztes->setVisible(!aKulso->isChecked());
}

// Gives 0 for "no kind": in the grouped layout, with a closed master or with an empty one. The
// export's enabling relies on that 0.
int TfrmIratmintaIntezo::currentKind() const
{
    if (m_csoportos || !quMaster->isActive() || quMaster->isEmpty())
        return 0;
    return quMaster->fieldByName(QStringLiteral("EllformaID"))->asInteger();
}

// Mirror of currentKind() for the grouped layout; at most one of the two can be non-zero, as each
// returns 0 in the other's layout.
int TfrmIratmintaIntezo::currentGroup() const
{
    if (!m_csoportos || !quMaster->isActive() || quMaster->isEmpty())
        return 0;
    return quMaster->fieldByName(QStringLiteral("CsoportID"))->asInteger();
}

// Returns an empty string when there is no row or no such field, so callers need to test only for
// a blank name.
QString TfrmIratmintaIntezo::currentFileName() const
{
    if (!quDetail->isActive() || quDetail->isEmpty())
        return {};
    const Field *f = quDetail->findField(QStringLiteral("IratmintaFileName"));
    return f ? f->asString() : QString();
}

// On reading, this fills aKulso and IratmintaPath from the key; on writing, only the check is
// saved. The base class handles its own values first.
void TfrmIratmintaIntezo::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseMasterDetailZimra::SerializeRegIniFile(riName, bRead);
    IratmintaBeallitasok(riName, bRead, aKulso, IratmintaPath);
}

void TfrmIratmintaIntezo::aPropertyExecute(QObject *Sender)
{
    TfrmBaseMasterDetailZimra::aPropertyExecute(Sender);
    TulajdonsagokExecute();
}

void TfrmIratmintaIntezo::TulajdonsagokExecute()
{
    // A set m_settingsSheet stands in for the property sheet, with the user added to its
    // arguments. Any result other than IDOK leaves the current settings untouched.
    const int result = m_settingsSheet ? m_settingsSheet(this, 2, UserID()) : ShowPropertySheet(this, 2);
    if (result != IDOK)
        return;
    // the window's settings key is opened again without writing, then the two values re-read
    CloseRegIniFile(false);
    OpenRegIniFile(false);
    // Without a key the earlier check and folder stay in force. With one, setChecked emits toggled
    // but not triggered, so accepting the settings cannot open a document.
    if (SettingsKey *key = RegIniFile()) {
        const IratmintaBeallitas b = ReadIratmintaBeallitas(*key);
        aKulso->setChecked(b.kulso);
        IratmintaPath = b.folder;
    }
    showSzerkesztes();
    // The folder may have changed, so the same file name can now lead to another text.
    RefreshTartalom();
}

void TfrmIratmintaIntezo::ListAfterScroll(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListAfterScroll(pane);
    // The event arrives for either pane, but the preview depends on the detail row alone.
    if (&pane == detailPane())
        RefreshTartalom();
}

// Links a new template to the program's module and to the selected parent. With group 7 selected,
// for example, CsoportID becomes 7; in the kind layout the selected EllformaID goes into
// EllatasID.
void TfrmIratmintaIntezo::ListNewRecord(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListNewRecord(pane);
    if (&pane != detailPane())
        return;
    quDetail->fieldByName(QStringLiteral("ModulID"))->setValue(Modul);
    if (m_csoportos)
        quDetail->fieldByName(QStringLiteral("CsoportID"))->setValue(currentGroup());
    else
        quDetail->fieldByName(QStringLiteral("EllatasID"))->setValue(currentKind());
}

// Runs before a detail row is stored, for new and changed rows alike, so each post sets Aktiv to
// true. Finding a duplicate leads to Abort(), which is meant to stop the post before anything is
// written.
void TfrmIratmintaIntezo::ListBeforePost(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListBeforePost(pane);
    if (&pane != detailPane())
        return;
    quDetail->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
    if (m_csoportos) {
        Field *file = quDetail->fieldByName(QStringLiteral("IratmintaFileName"));
        // The grouped layout passes the name through RtfFileName on each post, so a name picked by
        // FileOpen1Execute, which also offers *.txt, goes through it too.
        file->setValue(IratmintaService::RtfFileName(file->asString()));
        if (HasDuplicateValue(QStringLiteral("Iratminta"),
                              {quDetail->fieldByName(QStringLiteral("IratmintaNev")),
                               quDetail->fieldByName(QStringLiteral("CsoportID")),
                               quDetail->fieldByName(QStringLiteral("ModulID"))},
                              quDetail->fieldByName(QStringLiteral("IratmintaID")), false))
            Abort();
        return;
    }
    // The name is compared together with module and kind: "Határozat" may occur under kind 3 and
    // again under kind 5 of one module, but not twice under kind 3. The grouped check above uses
    // the group in place of the kind.
    if (HasDuplicateValue(QStringLiteral("Iratminta"),
                          {quDetail->fieldByName(QStringLiteral("IratmintaNev")),
                           quDetail->fieldByName(QStringLiteral("ModulID")),
                           quDetail->fieldByName(QStringLiteral("EllatasID"))},
                          quDetail->fieldByName(QStringLiteral("IratmintaID")), false))
        Abort();
}

void TfrmIratmintaIntezo::RefreshTartalom()
{
    if (!reTartalom || m_csoportos)
        return;
    IratmintaElonezet(reTartalom, IratmintaPath, currentFileName());
}

// Only the bare name goes into the row: choosing "D:/mintak/level.rtf" stores "level.rtf". The
// file is not copied, and later uses combine the name with IratmintaPath. An empty result, as
// after a cancelled dialog, leaves the field alone.
void TfrmIratmintaIntezo::FileSelectExecute()
{
    if (!quDetail->isEditing())
        return;
    const QString file = m_csoportos
        ? ChooseIratmintaFile(this, IratmintaPath, QStringLiteral("Rich Text Format|*.rtf"), QStringLiteral("rtf"))
        : ChooseIratmintaFile(this, IratmintaPath, IntezoFileFilter, QStringLiteral("txt"));
    if (!file.isEmpty())
        quDetail->fieldByName(QStringLiteral("IratmintaFileName"))->setValue(QFileInfo(file).fileName());
}

// Works like FileSelectExecute, including storing the name without its folder, but offers rich
// text and plain text files in either layout.
void TfrmIratmintaIntezo::FileOpen1Execute()
{
    if (!quDetail->isEditing())
        return;
    const QString file = ChooseIratmintaFile(
        this, IratmintaPath, QStringLiteral("Rich text formátum (*.rtf)|*.rtf|Szöveges dokumentum (*.txt)|*.txt"),
        QStringLiteral("rtf"));
    if (!file.isEmpty())
        quDetail->fieldByName(QStringLiteral("IratmintaFileName"))->setValue(QFileInfo(file).fileName());
}

// The template is handed over by its IratmintaID, not by its path, so a row without an identifier
// or a file name is ignored. The last argument can be true only in the grouped layout with the
// external editor checked.
void TfrmIratmintaIntezo::SzerkesztesExecute()
{
    const Field *id = quDetail->isActive() && !quDetail->isEmpty() ? quDetail->findField(QStringLiteral("IratmintaID"))
                                                                   : nullptr;
    if (!id || id->isNull() || currentFileName().trimmed().isEmpty())
        return;
    // the welfare manager always the suite's word processor; the grouped templates as chosen
    SzovegSzerkesztoInditasNoCsere(ProgramSzovegSzerkKornyezet(), UserID(), id->asInteger(), m_csoportos && Kulso());
}

// Opens the file itself rather than the database row. The steps build on each other: the stored
// name is resolved against IratmintaPath, then the type is tested, and only then is a missing file
// offered for creation. A refused name therefore never leads to a new empty file.
void TfrmIratmintaIntezo::KulsoSzerkesztesExecute()
{
    const QString stored = currentFileName();
    if (stored.trimmed().isEmpty())
        return;
    const IratmintaHely place = IratmintaService::ResolveFile(IratmintaPath, stored);
    if (!place.ok()) {
        ShowWarningMessage(place.error);
        return;
    }
    // the desktop gets documents only, never a program or a script
    if (const QString refusal = IratmintaService::OpenRefusal(place.path); !refusal.isEmpty()) {
        ShowWarningMessage(refusal);
        return;
    }
    if (!QFileInfo::exists(place.path)) {
        if (ShowConfirmationMessage(QStringLiteral("Nem létezik a hivatkozott dokumentum, létrehozzunk egy üreset?"))
            != IDYES)
            return;
        QString error;
        if (!IratmintaService::WriteEmptyRtf(place.path, &error)) {
            ShowErrorMessage(error);
            return;
        }
        // The file has only just come into being, so the preview is read again before the editor
        // starts.
        RefreshTartalom();
    }
    // the template cutter first (checked, unless it runs), then the desktop opens the file
    SzSziWord2(place.path, false);
}

// The order of the pairs is a contract with ExportToFile, which gets the 1-based position: xml is
// 1, adt 2, csv 3, xls 4, sql 5, doc 6 and html 7. Inserting or moving an entry means changing the
// cases there and the starting index in ExportExecute.
QString TfrmIratmintaIntezo::ExportFilter()
{
    return QStringLiteral("XML Dokumentum (*.xml)|*.xml|Advanced Data Tablegram Fájl (*.adt)|*.adt|CSV "
                          "pontosvesszővel tagolt (*.csv)|*.csv|Excel file (*.xls)|*.xls|SQL fájl (*.sql)|*.sql|Word "
                          "fájl (*.doc)|*.doc|Html fájl (*.html)|*.html");
}

void TfrmIratmintaIntezo::ExportExecute()
{
    int index = 5; // the default extension is "sql"
    const QString title = aExport->text();
    const QString filters = DialogFilters(ExportFilter());
    // index goes in as the preselected filter and comes back through the pointer as the chosen
    // one, so ExportToFile must read it after this call. An empty file name means nothing is
    // exported.
    const QString file = TfrmBaseZimra::SaveFileChooser ? TfrmBaseZimra::SaveFileChooser(this, title, filters, &index)
                                                        : ChooseSaveFile(this, title, filters, &index);
    if (!file.isEmpty())
        ExportToFile(file, index);
}

void TfrmIratmintaIntezo::ExportToFile(const QString &fileName, int filterIndex)
{
    if (!quDetail->isActive())
        return;
    // XML and SQL are written here; the other positions share the list export at the end.
    switch (filterIndex) {
    case 1: {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool ok = SaveMasterToXMLFile(quDetail, fileName, QStringLiteral("Iratminta"));
        // The wait cursor is taken off before the message, so the user does not answer it under an
        // hourglass.
        QApplication::restoreOverrideCursor();
        if (!ok)
            ShowErrorMessage(QStringLiteral("Adatok exportálása nem sikerült!"));
        break;
    }
    case 5: {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            // Closed first so that open() runs the query afresh with the present module and kind,
            // not with those of an earlier export.
            quExport->close();
            quExport->setParam(QStringLiteral("MODULID"), Modul);
            quExport->setParam(QStringLiteral("ELLFORMAID"), currentKind());
            quExport->open();
            IratmintaService::WriteSqlScript(*quExport, fileName);
            quExport->close();
            QApplication::restoreOverrideCursor();
        } catch (const DatasetError &e) {
            // Qt stacks override cursors, so each way out has to undo the one set above exactly
            // once. The query is closed here too, as the failure may have come while it was open.
            quExport->close();
            QApplication::restoreOverrideCursor();
            ShowErrorMessage(e.message());
        } catch (const std::exception &e) {
            quExport->close();
            QApplication::restoreOverrideCursor();
            ShowErrorMessage(QString::fromUtf8(e.what()));
        }
        break;
    }
    // Positions 2, 3, 4, 6 and 7 end up here. The index is passed on unchanged, so
    // SaveDetailListAs has to understand the same numbering as ExportFilter.
    default: SaveDetailListAs(*this, *detailPane(), fileName, filterIndex); break;
    }
}

// ---------------------------------------------------------------------------

TfrmIratmintaIntezo *ShowIratmintaIntezoFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmIratmintaIntezo>(pOwner, nUser, bOneFrm);
}
