/*
 * Shows the templates of one benefit kind and group in a list, previews the current one and hands
 * the chosen IratmintaID back to the caller. createDesign builds the query, the fields and the
 * actions in the constructor; FormCreate later binds the filter values and loads the rows. Each
 * scroll refreshes the preview from IratmintaPath and the row's file name. programIdentity decides
 * whether the wider list with its own file action is used. The free functions at the end open the
 * same window as a modal chooser, a child window or a dialog with system menu, and differ in the
 * rights they switch and in how the result comes back.
 */
#include "common/ui/templates/SelectIratminta.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/templates/IratmintaAblak.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/output/SzovegSzerkKornyezet.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_SelectIratminta.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace {

const QString ChooserFileFilter = QStringLiteral("Rich text formátum (*.rtf)|*.rtf|Szöveges dokumentum (*.txt)|*.txt");

} // namespace

TfrmSelectIratminta::TfrmSelectIratminta(QObject *pOwner, int nUser, int nType, int nFormStyle, int nEllatasID,
                                         int nCsoportID, const IratmintaPlusWhere &pluswhere)
    : TfrmBaseZimra(pOwner, nUser, nType, nFormStyle),
      EllatasID(nEllatasID),
      CsoportID(nCsoportID)
{
    // The query and its fields have to exist before FormCreate sets the remaining parameters and
    // loads the rows.
    createDesign(pluswhere);
    SetTableIDName(QStringLiteral("IratmintaID"));
}

bool TfrmSelectIratminta::everyTemplate() const
{
    // Asked for the SQL text, the Aktiv field, the default action of the file button and the file
    // filter. These belong together: the Aktiv field is added only for the query built with the
    // same answer.
    return programIdentity().ListsEveryTemplate();
}

void TfrmSelectIratminta::createDesign(const IratmintaPlusWhere &pluswhere)
{
    setObjectName(QStringLiteral("frmSelectIratminta"));
    setWindowTitle(QStringLiteral("Iratminta kiválasztás"));
    setMinimumWidth(600);
    setMaximumSize(900, 680);

    // the extra condition: columns of the table only, values bound
    const QStringList plusColumns = IratmintaService::PlusColumns(TDataModule1::programConnection(), pluswhere);
    // Only the column names go into the SQL text; the values of the extra condition follow as
    // parameters.
    quMaster->setSql(IratmintaService::ChooserSql(everyTemplate(), plusColumns));
    // Parameter numbers start at 1 while the list starts at 0, so pluswhere[0] is bound under
    // PlusParam(1) and pluswhere[1] under PlusParam(2).
    for (int i = 0; i < pluswhere.size(); ++i)
        quMaster->setParam(IratmintaService::PlusParam(i + 1), pluswhere[i].value);
    quMaster->setUpdateTable(QStringLiteral("Iratminta"), {QStringLiteral("IratmintaID")});
    quMaster->setKeyFields({QStringLiteral("IratmintaID")});
    quMaster->addField(QStringLiteral("IratmintaNev"), FieldKind::String, 200)
        .setDisplayLabel(QStringLiteral("Iratminta neve"))
        .setRequired(true)
        .setOrigin(QStringLiteral("IratmintaNev"));
    quMaster->addField(QStringLiteral("IratmintaID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Azonosító"))
        .setReadOnly(true)
        .setVisible(false);
    // Hidden in the grid but still required: a row gets its file name through edIratmintaFileName
    // or the file dialog.
    quMaster->addField(QStringLiteral("IratmintaFileName"), FieldKind::String, 255)
        .setDisplayLabel(QStringLiteral("Fájlnév"))
        .setRequired(true)
        .setVisible(false);
    quMaster->addField(QStringLiteral("EllatasID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Ellátás"))
        .setVisible(false);
    quMaster->addField(QStringLiteral("CsoportID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Csoport"))
        .setVisible(false);
    quMaster->addField(QStringLiteral("ModulID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Modul"))
        .setVisible(false);
    if (everyTemplate())
        quMaster->addField(QStringLiteral("Aktiv"), FieldKind::Boolean)
            .setDisplayLabel(QStringLiteral("Aktív"))
            .setVisible(false);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM Iratminta WHERE IratmintaID=:IRATMINTAID"));

    // The edit boxes are made here, so binding them to dsMaster has to come after this call.
    Ui::TfrmSelectIratminta::setupUi(pageMaster);
    edIratmintaNev->setDataSource(dsMaster);
    edIratmintaNev->setDataField(QStringLiteral("IratmintaNev"));
    edIratmintaFileName->setDataSource(dsMaster);
    edIratmintaFileName->setDataField(QStringLiteral("IratmintaFileName"));
    plMasterClient->setVisible(true);

    // --- actions ---
    ActionList1->addActions({aFileSelect, actiratmintaszelect, aSzerkesztes});
    // Both file actions run the same method and are enabled only while a row is being edited; the
    // button shows just one of them.
    connect(aFileSelect, &QAction::triggered, this, [this] { FileSelectExecute(); });
    ActionList1->setOnUpdate(aFileSelect, [this](QAction *a) { a->setEnabled(quMaster->isEditing()); });
    connect(actiratmintaszelect, &QAction::triggered, this, [this] { FileSelectExecute(); });
    ActionList1->setOnUpdate(actiratmintaszelect, [this](QAction *a) { a->setEnabled(quMaster->isEditing()); });
    btnFileSelect->setDefaultAction(everyTemplate() ? actiratmintaszelect : aFileSelect);

    connect(aSzerkesztes, &QAction::triggered, this, [this] { SzerkesztesExecute(); });
    // The button is connected by its click and is not bound to the action as a default action, so
    // its enabled state has to be copied here by hand.
    ActionList1->setOnUpdate(aSzerkesztes, [this](QAction *a) {
        a->setEnabled(quMaster->isActive() && !currentFileName().trimmed().isEmpty());
        btnSzerkesztes->setEnabled(a->isEnabled());
    });
    connect(btnSzerkesztes, &QPushButton::clicked, aSzerkesztes, &QAction::trigger);

    // Kulso() and SerializeRegIniFile use this action without a null check, so it must be made
    // before either of them runs.
    aKulso = KulsoSzerkesztoAkcio(ActionList1, cbKulso);

    // a double click chooses
    connect(dbgMaster, &QAbstractItemView::doubleClicked, this, [this] {
        // Brings the state of actOK up to date with the clicked row before it is tested, so a
        // double click cannot choose where "OK" would be hidden or disabled.
        UpdateActions();
        if (actOK->isVisible() && actOK->isEnabled())
            actOK->trigger();
    });
    // the dialog with system menu chooses with "OK" too
    connect(actOK, &QAction::triggered, this, [this] {
        // The other form styles get no modal result from this handler.
        if (GetFormStyle() == FormStyleSystemMenu && actOK->isEnabled())
            SetModalResult(IDOK);
    });
}

void TfrmSelectIratminta::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    Modul = programIdentity().ProgramType;
    SetColumnsAutoSort(true);
    // The benefit kind and the group are each bound under two parameter names, and both names must
    // get the same value. For group 7, CSOPORTID0 and CSOPORTID1 are both 7. RefreshMaster comes
    // last because the query needs all of them.
    quMaster->setParam(QStringLiteral("DBTIP0"), 0);
    quMaster->setParam(QStringLiteral("MODULID"), Modul);
    quMaster->setParam(QStringLiteral("ELLATASID0"), EllatasID);
    quMaster->setParam(QStringLiteral("ELLATASID1"), EllatasID);
    quMaster->setParam(QStringLiteral("CSOPORTID0"), CsoportID);
    quMaster->setParam(QStringLiteral("CSOPORTID1"), CsoportID);
    RefreshMaster();
    RefreshTartalom();
}

bool TfrmSelectIratminta::Kulso() const
{
    return aKulso->isChecked();
}

// Gives an empty string when the list is closed or has no rows, which the callers take as "no
// file". The name comes back as stored, so callers that test for a blank one trim it first.
QString TfrmSelectIratminta::currentFileName() const
{
    if (!quMaster->isActive() || quMaster->isEmpty())
        return {};
    const Field *f = quMaster->findField(QStringLiteral("IratmintaFileName"));
    return f ? f->asString() : QString();
}

void TfrmSelectIratminta::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseZimra::SerializeRegIniFile(riName, bRead);
    // One call serves both directions: bRead tells whether the external-editor check and the
    // template folder are loaded or stored.
    IratmintaBeallitasok(riName, bRead, aKulso, IratmintaPath);
}

void TfrmSelectIratminta::quMasterAfterScroll(Dataset &ds)
{
    TfrmBaseZimra::quMasterAfterScroll(ds);
    RefreshTartalom();
}

// Fills a new row with the values the list is filtered by, so that it belongs to the list it was
// added in. A filter of 0 means "any" and leaves the column unset: with EllatasID 0 and CsoportID
// 7 only ModulID and CsoportID are filled.
void TfrmSelectIratminta::quMasterNewRecord(Dataset &ds)
{
    TfrmBaseZimra::quMasterNewRecord(ds);
    quMaster->fieldByName(QStringLiteral("ModulID"))->setValue(Modul);
    if (EllatasID > 0)
        quMaster->fieldByName(QStringLiteral("EllatasID"))->setValue(EllatasID);
    if (CsoportID > 0)
        quMaster->fieldByName(QStringLiteral("CsoportID"))->setValue(CsoportID);
}

void TfrmSelectIratminta::RefreshOkBtn()
{
    if (GetFormStyle() != FormStyleSystemMenu) {
        TfrmBaseZimra::RefreshOkBtn();
        return;
    }
    // the dialog with system menu chooses with "OK" too
    actOK->setVisible(!quMaster->isEditing());
    // Choosing needs a row at rest: in any state other than Browse, "OK" stays disabled even if
    // EnabledRecord() would accept the row.
    actOK->setEnabled(quMaster->state() == DatasetState::Browse && EnabledRecord());
}

void TfrmSelectIratminta::RefreshTartalom()
{
    // Without the text box there is nowhere to show the text, so a scroll at such a time does
    // nothing.
    if (!reTartalom)
        return;
    IratmintaElonezet(reTartalom, IratmintaPath, currentFileName());
}

void TfrmSelectIratminta::FileSelectExecute()
{
    // The disabled action guards only the button and the shortcut; this public method can also be
    // called directly, and setting the field needs a row in edit state.
    if (!quMaster->isEditing())
        return;
    // the registry and payments programs' file action has no filter
    const QString file = everyTemplate()
        ? ChooseIratmintaFile(this, IratmintaPath, QStringLiteral("Mind|*.*"), QString())
        : ChooseIratmintaFile(this, IratmintaPath, ChooserFileFilter, QStringLiteral("rtf"));
    // Only the name is stored, because the folder comes from IratmintaPath: "D:/mintak/level.rtf"
    // is saved as "level.rtf". An empty result leaves the field as it was.
    if (!file.isEmpty())
        quMaster->fieldByName(QStringLiteral("IratmintaFileName"))->setValue(QFileInfo(file).fileName());
}

void TfrmSelectIratminta::SzerkesztesExecute()
{
    const Field *id = quMaster->isActive() ? quMaster->findField(QStringLiteral("IratmintaID")) : nullptr;
    // The action is enabled by the file name alone, so a new row without an ID yet can still get
    // here; it is left alone, since the editor is started by ID.
    if (!id || id->isNull() || currentFileName().trimmed().isEmpty())
        return;
    SzovegSzerkesztoInditasNoCsere(ProgramSzovegSzerkKornyezet(), UserID(), id->asInteger(), Kulso());
}

// ---------------------------------------------------------------------------

int ShowSelectIratmintaDlg(QObject *pOwner, int nUser, int nEllatasID, int nCsoportID, QVariant &Value, bool &bKulso,
                           const IratmintaPlusWhere &pluswhere)
{
    auto *created = new TfrmSelectIratminta(pOwner, nUser, 0, FormStyleModal, nEllatasID, nCsoportID, pluswhere);
    created->AfterConstruction();
    FormPtr<TfrmSelectIratminta> form(created);
    form->SetCanInsert(false);
    form->SetCanModify(false);
    form->lbMasterKotelezo->setVisible(false);
    // The preselected row has to be set before the dialog is shown, as ShowModal returns only
    // after the user has finished.
    form->SetSelectedFieldValue(Value);
    const int result = form->ShowModal();
    // After any other result Value keeps what the caller passed in.
    if (result == IDOK)
        Value = form->GetSelectedFieldValue();
    // Read after cancelling too, and while the form still exists, because the state lives in its
    // check action.
    bKulso = form->Kulso();
    return result;
}

int ShowSelectIratmintaDlg(QObject *pOwner, int nUser, int nEllatasID, int nCsoportID, QVariant &Value)
{
    // The overload with the extra condition needs somewhere to put the external-editor state; it
    // is dropped here.
    bool kulso = false;
    return ShowSelectIratmintaDlg(pOwner, nUser, nEllatasID, nCsoportID, Value, kulso);
}

QVariant IratmintaValasztas(QWidget *owner, int user, int csoport,
                            const std::function<int(QWidget *owner, int user, int csoport, QVariant &value)> &valaszto)
{
    // Template 1 is only the row offered first. If the user cancels, the result is a null QVariant
    // and not this 1, so callers must test for null.
    QVariant iratminta = 1;
    const int rc = valaszto ? valaszto(owner, user, csoport, iratminta)
                            : ShowSelectIratmintaDlg(owner, user, 0, csoport, iratminta);
    return rc == IDOK ? iratminta : QVariant();
}

TfrmSelectIratminta *ShowIratmintaDlg(QObject *pOwner, int nUser, int nEllatasID, int nCsoportID, bool bOne,
                                      int /*nUnused*/)
{
    return openRegister<TfrmSelectIratminta>(pOwner, nUser, bOne, 0, nEllatasID, nCsoportID);
}

int ShowIratmintaDlg(QObject *pOwner, int nUser, int nEllatasID, int nCsoportID, QVariant &Value,
                     const IratmintaPlusWhere &pluswhere)
{
    // FormStyleSystemMenu is what brings the separate branch of RefreshOkBtn and the modal result
    // of the "OK" handler into play. Unlike in the modal chooser, inserting and modifying are not
    // switched off here.
    auto *created = new TfrmSelectIratminta(pOwner, nUser, 0, FormStyleSystemMenu, nEllatasID, nCsoportID, pluswhere);
    created->AfterConstruction();
    FormPtr<TfrmSelectIratminta> form(created);
    form->SetCanDelete(true);
    form->MasterDatavisible(true);
    form->SetSelectedFieldValue(Value);
    return form->PickModal(Value);
}
