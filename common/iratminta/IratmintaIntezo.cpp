/*
 * Manages document templates by benefit kind: the master list shows the kinds, the detail list the
 * templates of the current kind, and a text box previews the template's file. The constructor
 * builds datasets, fields and actions without opening anything; FormCreate then sets the module
 * and loads the lists. Moving in the detail list refreshes the preview. The external editor switch
 * and the template folder IratmintaPath come from the window's settings, and they decide which
 * editor is offered and where a stored file name is looked for.
 */
#include "common/iratminta/IratmintaIntezo.h"

#include "common/base/DBCommFunc.h"
#include "common/base/DataModule.h"
#include "common/base/ProgramIdentity.h"
#include "common/base/PropertySheet.h"
#include "common/base/SaveFileDialog.h"
#include "common/iratminta/IratmintaAblak.h"
#include "common/iratminta/IratmintaService.h"
#include "common/lists/ListOutput.h"
#include "common/output/SzovegSzerkInditas.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_IratmintaIntezo.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Captions and patterns alternate, separated by "|", so an added file type needs both parts.
const QString IntezoFileFilter = QStringLiteral(
    "Rich text|*.rtf|Word (*.doc)|*.doc|Oppen Office (*.odt)|*.odt|Mind|*.*");

} // namespace

TfrmIratmintaIntezo::TfrmIratmintaIntezo(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseMasterDetailZimra(AOwner, nUser, nType, nFormStyle)
{
    createDesign();
}

// Called from the constructor, before the module is known, so it only defines things and loads no
// rows. The pages must be set up before the actions, because the actions are connected to the
// buttons found there.
void TfrmIratmintaIntezo::createDesign()
{
    setObjectName(QStringLiteral("frmIratmintaIntezo"));
    setWindowTitle(QStringLiteral("Iratminta intéző"));
    SetTag(12015);
    setMinimumSize(900, 530);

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
    quDetail->setSql(IratmintaService::TemplateListSql());
    // Changes made in the detail list are written to Iratminta, with IratmintaID identifying the
    // row.
    quDetail->setUpdateTable(QStringLiteral("Iratminta"), {QStringLiteral("IratmintaID")});
    quDetail->setKeyFields({QStringLiteral("IratmintaID")});
    quDetail->addField(QStringLiteral("IratmintaNev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Iratminta neve"))
        .setRequired(true)
        .setOrigin(QStringLiteral("IratmintaNev"));
    quDetail->addField(QStringLiteral("IratmintaID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Azonosító"))
        .setReadOnly(true)
        .setVisible(false);
    quDetail->addField(QStringLiteral("IratmintaFileName"), FieldKind::String, 255)
        .setDisplayLabel(QStringLiteral("Fájl név"))
        .setRequired(true)
        .setVisible(false);
    // EllatasID and ModulID are hidden from the user but must exist as fields: ListNewRecord fills
    // them, and the duplicate check in ListBeforePost compares them.
    quDetail->addField(QStringLiteral("EllatasID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Ellátás azonosító"))
        .setVisible(false);
    quDetail->addField(QStringLiteral("ModulID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Modul azonosító"))
        .setVisible(false);
    quDetail->addField(QStringLiteral("Aktiv"), FieldKind::Boolean).setVisible(false);
    quDetailDelete->setSql(QStringLiteral("DELETE FROM Iratminta WHERE IratmintaID=:IRATMINTAID"));

    // A dataset of its own lets the SQL export read its rows without disturbing the detail list or
    // its current row. It is opened just for the duration of that export.
    quExport = new Dataset(this);
    quExport->setObjectName(QStringLiteral("quExport"));
    quExport->setConnectionName(TDataModule1::adbOmniraName);
    quExport->setSql(IratmintaService::ExportSql());

    // --- the template pages ---
    Ui::TfrmIratmintaIntezo ui;
    // ui is a local holder of pointers. The widgets themselves are created under pageDetail, so
    // the pointers copied out below remain valid after ui is gone.
    ui.setupUi(pageDetail);
    TSIratminta = ui.TSIratminta;
    TSTartalom = ui.TSTartalom;
    edIratmintaNev = ui.edIratmintaNev;
    edIratmintaFileName = ui.edIratmintaFileName;
    btnFileSelect = ui.btnFileSelect;
    btnSzerkesztes = ui.btnSzerkesztes;
    btnKulsoSzerkesztes = ui.btnKulsoSzerkesztes;
    btnExport = ui.btnExport;
    btnTulajdonsagok = ui.btnTulajdonsagok;
    cbKulso = ui.cbKulso;
    reTartalom = ui.reTartalom;
    edIratmintaNev->setDataSource(dsDetail);
    edIratmintaNev->setDataField(QStringLiteral("IratmintaNev"));
    edIratmintaFileName->setDataSource(dsDetail);
    edIratmintaFileName->setDataField(QStringLiteral("IratmintaFileName"));
    plDetailClient->setVisible(true);

    // --- actions ---
    aFileSelect = ActionList1->addAction(QStringLiteral("aFileSelect"), QStringLiteral("..."));
    // As the button's default action, aFileSelect passes its caption and enabled state on by
    // itself. The push buttons further down are linked by their click alone, so their update
    // handlers copy the enabled state to them.
    btnFileSelect->setDefaultAction(aFileSelect);
    connect(aFileSelect, &QAction::triggered, this, [this] { FileSelectExecute(); });
    ActionList1->setOnUpdate(aFileSelect, [this](QAction *a) { a->setEnabled(quDetail->isEditing()); });

    // The update handlers take a copy of this test, since they run after createDesign has
    // returned. A name made of blanks counts as no file.
    const auto hasFile = [this] { return quDetail->isActive() && !currentFileName().trimmed().isEmpty(); };
    aSzerkesztes = ActionList1->addAction(QStringLiteral("aSzerkesztes"), QStringLiteral("Szerkesztés..."));
    aSzerkesztes->setToolTip(QStringLiteral("Sablon betöltése a szövegszerkesztőbe"));
    connect(aSzerkesztes, &QAction::triggered, this, [this] { SzerkesztesExecute(); });
    connect(btnSzerkesztes, &QPushButton::clicked, aSzerkesztes, &QAction::trigger);
    ActionList1->setOnUpdate(aSzerkesztes, [this, hasFile](QAction *a) {
        a->setEnabled(hasFile());
        btnSzerkesztes->setEnabled(a->isEnabled());
    });

    aKulsoSzerkesztes = ActionList1->addAction(QStringLiteral("aKulsoSzerkesztes"),
                                               QStringLiteral("Szerkesztés, külső szövegszerkesztő"));
    connect(aKulsoSzerkesztes, &QAction::triggered, this, [this] { KulsoSzerkesztesExecute(); });
    connect(btnKulsoSzerkesztes, &QPushButton::clicked, aKulsoSzerkesztes, &QAction::trigger);
    ActionList1->setOnUpdate(aKulsoSzerkesztes, [this, hasFile](QAction *a) {
        // Unlike the suite's word processor, the external editor is also closed off while the row
        // is being edited, when the file name on screen may not have been saved yet.
        a->setEnabled(hasFile() && !quDetail->isEditing());
        btnKulsoSzerkesztes->setEnabled(a->isEnabled());
    });

    aKulso = ActionList1->addAction(QStringLiteral("aKulso"), QStringLiteral("Külső szövegszerkesztő"));
    aKulso->setToolTip(QStringLiteral("Külső szövegszerkesztő (MS Word) használata"));
    aKulso->setCheckable(true);
    // The check box and the action set each other. This does not loop, because toggled is emitted
    // only when the state really changes, so the second call has no further effect.
    connect(aKulso, &QAction::toggled, cbKulso, &QCheckBox::setChecked);
    connect(cbKulso, &QCheckBox::toggled, aKulso, &QAction::setChecked);
    connect(aKulso, &QAction::toggled, this, [this] { showSzerkesztes(); });

    aExport = ActionList1->addAction(QStringLiteral("aExport"), QStringLiteral("Adatok exportálása fájlba"));
    connect(aExport, &QAction::triggered, this, [this] { ExportExecute(); });
    connect(btnExport, &QPushButton::clicked, aExport, &QAction::trigger);
    ActionList1->setOnUpdate(aExport, [this](QAction *a) {
        // A current kind of 0 means there is none, and the export is then not offered.
        a->setEnabled(quDetail->isActive() && !quDetail->isEditing() && currentKind() != 0);
        btnExport->setEnabled(a->isEnabled());
    });
    // The button goes through the inherited action, so button and popup menu share one path to the
    // settings sheet.
    connect(btnTulajdonsagok, &QPushButton::clicked, aProperty, &QAction::trigger);

    popupDetail->addSeparator();
    popupDetail->addAction(aSzerkesztes);
    popupDetail->addAction(aKulsoSzerkesztes);
    popupDetail->addAction(aKulso);
    popupDetail->addAction(aExport);
    popupDetail->addAction(aProperty);
}

void TfrmIratmintaIntezo::FormCreate(QObject *Sender)
{
    TfrmBaseMasterDetailZimra::FormCreate(Sender);
    // Modul has to be set before the master list is refreshed, as it is the value bound to
    // MODULID. The same value later marks new templates and limits the SQL export.
    Modul = programIdentity().ProgramType;
    SetChildProperty(true);
    // The kinds are for choosing only in this window, so adding, changing and deleting them is
    // turned off, while templates may be deleted.
    SetCanInsert(false);
    SetCanModify(false);
    SetCanDelete(false);
    SetCanDeleteDetail(true);
    SetColumnsAutoSort(true);
    quMaster->setParam(QStringLiteral("MODULID"), Modul);
    RefreshMaster();
    // Without a kind there is no current master row to bring its templates along, so the detail
    // list is refreshed explicitly.
    if (!quMaster->isActive() || quMaster->isEmpty())
        RefreshDetail();
    // Needed even though toggling the switch calls it too: when the stored setting equals the
    // action's present state, no toggled signal is sent.
    showSzerkesztes();
    RefreshTartalom();
}

bool TfrmIratmintaIntezo::Kulso() const
{
    return aKulso->isChecked();
}

void TfrmIratmintaIntezo::showSzerkesztes()
{
    // the suite's word processor is not offered while the external editor is chosen
    aSzerkesztes->setVisible(!aKulso->isChecked());
    btnSzerkesztes->setVisible(!aKulso->isChecked());
}

// Returns 0 when the list is closed or empty. Callers use that as "no kind": the export action is
// disabled by it.
int TfrmIratmintaIntezo::currentKind() const
{
    if (!quMaster->isActive() || quMaster->isEmpty())
        return 0;
    return quMaster->fieldByName(QStringLiteral("EllformaID"))->asInteger();
}

// Gives the name as stored, blanks included, and empty text when there is no template row. The
// callers that need a file test the trimmed text themselves.
QString TfrmIratmintaIntezo::currentFileName() const
{
    if (!quDetail->isActive() || quDetail->isEmpty())
        return {};
    const Field *f = quDetail->findField(QStringLiteral("IratmintaFileName"));
    return f ? f->asString() : QString();
}

// Reading and writing are not symmetrical: reading takes both the editor switch and the template
// folder, while writing stores the switch alone and leaves the folder to the settings sheet.
void TfrmIratmintaIntezo::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseMasterDetailZimra::SerializeRegIniFile(riName, bRead);
    if (bRead) {
        const IratmintaBeallitas b = ReadIratmintaBeallitas(riName);
        aKulso->setChecked(b.kulso);
        IratmintaPath = b.folder;
    } else {
        WriteKulsoSzovegszerkeszto(riName, aKulso->isChecked());
    }
}

void TfrmIratmintaIntezo::aPropertyExecute(QObject *Sender)
{
    TfrmBaseMasterDetailZimra::aPropertyExecute(Sender);
    TulajdonsagokExecute();
}

void TfrmIratmintaIntezo::TulajdonsagokExecute()
{
    // When m_settingsSheet is set it is called in place of the standard property sheet, and its
    // result is judged the same way: anything but OK leaves the window as it was.
    const int result = m_settingsSheet ? m_settingsSheet(this, 2, UserID()) : ShowPropertySheet(this, 2);
    if (result != IDOK)
        return;
    // the window's settings key is opened again without writing, then the two values re-read
    CloseRegIniFile(false);
    OpenRegIniFile(false);
    // Closing with a write would put the window's old switch back over the value just chosen in
    // the sheet. If the key cannot be had, the former switch and folder stay in force.
    if (SettingsKey *key = RegIniFile()) {
        const IratmintaBeallitas b = ReadIratmintaBeallitas(*key);
        aKulso->setChecked(b.kulso);
        IratmintaPath = b.folder;
    }
    showSzerkesztes();
    RefreshTartalom();
}

void TfrmIratmintaIntezo::ListAfterScroll(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListAfterScroll(pane);
    // Both lists report their moves here, but the preview depends on the template row, so a move
    // in the kinds list alone does not reload it.
    if (&pane == detailPane())
        RefreshTartalom();
}

void TfrmIratmintaIntezo::ListNewRecord(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListNewRecord(pane);
    if (&pane != detailPane())
        return;
    // The user cannot enter these two hidden values, so a new template receives the program's
    // module and the kind selected at that moment.
    quDetail->fieldByName(QStringLiteral("ModulID"))->setValue(Modul);
    quDetail->fieldByName(QStringLiteral("EllatasID"))->setValue(currentKind());
}

void TfrmIratmintaIntezo::ListBeforePost(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListBeforePost(pane);
    if (&pane != detailPane())
        return;
    // Set on each save, for new and changed templates alike, as the field is hidden from the user.
    quDetail->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
    // Name, module and kind are checked together, so the same template name may appear under two
    // different kinds but not twice under one. Abort stops the save before the row is written.
    if (HasDuplicateValue(QStringLiteral("Iratminta"),
                          {quDetail->fieldByName(QStringLiteral("IratmintaNev")),
                           quDetail->fieldByName(QStringLiteral("ModulID")),
                           quDetail->fieldByName(QStringLiteral("EllatasID"))},
                          quDetail->fieldByName(QStringLiteral("IratmintaID")), false))
        Abort();
}

void TfrmIratmintaIntezo::RefreshTartalom()
{
    if (!reTartalom)
        return;
    // The box is cleared first, so that a template without readable text shows an empty preview
    // and not the text of the one selected before.
    reTartalom->clear();
    const QString text = IratmintaService::PreviewText(IratmintaPath, currentFileName());
    if (!text.isEmpty())
        reTartalom->setPlainText(text);
}

void TfrmIratmintaIntezo::FileSelectExecute()
{
    if (!quDetail->isEditing())
        return;
    // The folder is cut off and just the file name is stored: a choice of "minta/level.rtf" is
    // saved as "level.rtf". The folder is added again from IratmintaPath when the file is used, so
    // the templates can be moved by changing the setting.
    const QString file = ChooseIratmintaFile(this, IratmintaPath, IntezoFileFilter, QStringLiteral("txt"));
    if (!file.isEmpty())
        quDetail->fieldByName(QStringLiteral("IratmintaFileName"))->setValue(QFileInfo(file).fileName());
}

void TfrmIratmintaIntezo::SzerkesztesExecute()
{
    // The word processor is given the template's id, not its path. A new row that has not been
    // saved may have no id yet, and in that case, or with a blank file name, nothing is opened.
    const Field *id = quDetail->isActive() && !quDetail->isEmpty() ? quDetail->findField(QStringLiteral("IratmintaID"))
                                                                   : nullptr;
    if (!id || id->isNull() || currentFileName().trimmed().isEmpty())
        return;
    // always the suite's word processor
    SzovegSzerkesztoInditasNoCsere(UserID(), id->asInteger(), false);
}

void TfrmIratmintaIntezo::KulsoSzerkesztesExecute()
{
    const QString stored = currentFileName();
    if (stored.trimmed().isEmpty())
        return;
    // The stored name is turned into a full path first, and a name that cannot be resolved ends
    // here with the service's message, before any file is looked for or created.
    const IratmintaHely place = IratmintaService::ResolveFile(IratmintaPath, stored);
    if (!place.ok()) {
        ShowWarningMessage(place.error);
        return;
    }
    // A missing file is created only after the user agrees. If writing it fails, the editor is not
    // started, so it never receives a path without a file from here.
    if (!QFileInfo::exists(place.path)) {
        if (ShowConfirmationMessage(QStringLiteral("Nem létezik a hivatkozott dokumentum, létrehozzunk egy üreset?"))
            != IDYES)
            return;
        QString error;
        if (!IratmintaService::WriteEmptyRtf(place.path, &error)) {
            ShowErrorMessage(error);
            return;
        }
        // The preview was drawn while the file was missing, so it is read again now that the file
        // exists.
        RefreshTartalom();
    }
    // the template cutter first (checked, unless it runs), then the desktop opens the file
    SzSziWord2(place.path, false);
}

QString TfrmIratmintaIntezo::ExportFilter()
{
    // The order of the entries matters: ExportToFile receives the position counted from 1, so XML
    // is 1, SQL is 5 and HTML is 7. Inserting an entry shifts the numbers its switch relies on.
    return QStringLiteral("XML Dokumentum (*.xml)|*.xml|Advanced Data Tablegram Fájl (*.adt)|*.adt|CSV "
                          "pontosvesszővel tagolt (*.csv)|*.csv|Excel file (*.xls)|*.xls|SQL fájl (*.sql)|*.sql|Word "
                          "fájl (*.doc)|*.doc|Html fájl (*.html)|*.html");
}

void TfrmIratmintaIntezo::ExportExecute()
{
    // The index goes in as the preselected file type and comes back as the one the user chose.
    // SaveFileChooser, when set, takes the place of the standard dialog with the same arguments,
    // and an empty name means that nothing was chosen.
    int index = 5; // the default extension is "sql"
    const QString title = aExport->text();
    const QString filters = DialogFilters(ExportFilter());
    const QString file = TfrmBaseZimra::SaveFileChooser ? TfrmBaseZimra::SaveFileChooser(this, title, filters, &index)
                                                        : ChooseSaveFile(this, title, filters, &index);
    if (!file.isEmpty())
        ExportToFile(file, index);
}

// Carries out the export in the format given by the position in ExportFilter. XML and SQL have
// their own writers; the other positions go to the general list output with the index unchanged.
void TfrmIratmintaIntezo::ExportToFile(const QString &fileName, int filterIndex)
{
    if (!quDetail->isActive())
        return;
    switch (filterIndex) {
    case 1: {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // XML is written from the detail list itself, and failure is reported through the return
        // value rather than an exception.
        const bool ok = SaveMasterToXMLFile(quDetail, fileName, QStringLiteral("Iratminta"));
        QApplication::restoreOverrideCursor();
        if (!ok)
            ShowErrorMessage(QStringLiteral("Adatok exportálása nem sikerült!"));
        break;
    }
    case 5: {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            // The dataset is closed before its parameters change, so that opening it runs the
            // statement for the present module and kind and not for those of an earlier export.
            quExport->close();
            quExport->setParam(QStringLiteral("MODULID"), Modul);
            quExport->setParam(QStringLiteral("ELLFORMAID"), currentKind());
            quExport->open();
            IratmintaService::WriteSqlScript(*quExport, fileName);
            quExport->close();
            QApplication::restoreOverrideCursor();
        } catch (const DatasetError &e) {
            // Both handlers close the dataset and restore the cursor before showing the message.
            // Override cursors are stacked in Qt, so the one set above needs its own restore on
            // each way out, or the wait cursor would remain.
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
    default: SaveDetailListAs(*this, *detailPane(), fileName, filterIndex); break;
    }
}

// ---------------------------------------------------------------------------

TfrmIratmintaIntezo *ShowIratmintaIntezoFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    // With bOneFrm set, a window that is already open is brought forward and returned as it
    // stands; pOwner and nUser are then not used.
    if (bOneFrm) {
        if (auto *open = FindMDIChild<TfrmIratmintaIntezo>()) {
            open->BringToFront();
            return open;
        }
    }
    // The window is not modal and stays open after this function returns, so the plain pointer is
    // handed to the caller and the form is not released here.
    auto *form = CreateForm<TfrmIratmintaIntezo>(pOwner, nUser, 0, FormStyleMDIChild);
    form->Show();
    return form;
}
