/*
 * Edits suppliers together with their further bank accounts and saves both in one transaction.
 * Moving through the list loads the current supplier's accounts into the embedded frame and
 * adjusts the address fields and the check colours. On saving, savePending posts an account still
 * being typed, quMasterBeforePost settles the address, and MasterPostInTransaction writes the
 * supplier and then its accounts. The flag m_saving, set by saveStarting and cleared by
 * saveFinished, keeps the accounts from being reloaded in between.
 */
#include "invoicing/ui/catalogue/SzlaSzallito.h"

#include "common/model/lib/tsCheck.h"
#include "common/ui/addresses/CimLookups.h"
#include "common/ui/addresses/Telepules.h"
#include "common/ui/addresses/Utca.h"
#include "common/ui/lists/ControlRoutines.h"
#include "invoicing/model/catalogue/SzallitoSzamlaszamok.h"
#include "invoicing/model/catalogue/SzlaSzallitoService.h"
#include "invoicing/ui/catalogue/Frameszamlaszamok.h"
#include "invoicing/ui/summaries/SzamlaOsszesito.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_SzlaSzallito.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>

using namespace SzlaSzallitoService;

namespace {

// Columns edited in the form but not shown in the grid. The size matters for the text columns; the
// numeric, boolean and date columns leave it at 0.
RegisterColumn szallitoRejtett(const char *name, FieldKind kind, const char *label, const char *origin, int size = 0)
{
    return {.name = name,
            .kind = kind,
            .size = size,
            .label = QString::fromUtf8(label),
            .origin = QString::fromLatin1(origin),
            .visible = false};
}

// Columns joined from the settlement and street tables. They are read-only because the supplier
// stores just the two ids, SzallitoTelepulesID and SzallitoUtcaID.
RegisterColumn szallitoCsatolt(const char *name, const char *label, const char *origin, bool visible = true)
{
    return {.name = name,
            .size = 50,
            .label = QString::fromUtf8(label),
            .origin = QString::fromLatin1(origin),
            .visible = visible,
            .readOnly = true};
}

} // namespace

const RegisterDescription &TfrmSzlaSzallito::Description()
{
    // Street, house number and "Hrsz" are not marked as required here, since which of them is
    // needed depends on the record's CimBeallitas. quMasterBeforePost sets that for the record
    // being saved.
    static const RegisterDescription s{
        .caption = QStringLiteral("Szállító"),
        .right = 5006,
        .helpContext = 5006,
        .table = QStringLiteral("SzlaSzallito"),
        .key = QStringLiteral("SzallitoID"),
        .listSql = ListSql(),
        .columns = {{.name = "SzallitoNev",
                     .size = 100,
                     .label = QStringLiteral("Név"),
                     .origin = QStringLiteral("Sz.SzallitoNev"),
                     .required = true},
                    {.name = "SzallitoAdoszam",
                     .size = 30,
                     .label = QStringLiteral("Adószám"),
                     .origin = QStringLiteral("Sz.SzallitoAdoszam"),
                     .required = true},
                    {.name = "SzallitoSzamlaszam",
                     .size = 26,
                     .label = QStringLiteral("Számlaszám"),
                     .origin = QStringLiteral("Sz.SzallitoSzamlaszam"),
                     .required = true},
                    szallitoCsatolt("IrSzam", "Ir. szám:", "T.IrSzam"),
                    szallitoCsatolt("TelepulesNev", "Település", "T.TelepulesNev"),
                    szallitoCsatolt("UtcaNev", "Közterület neve", "U.UtcaNev"),
                    {.name = "SzallitoHazszam",
                     .size = 20,
                     .label = QStringLiteral("Házszám"),
                     .origin = QStringLiteral("Sz.SzallitoHazszam")},
                    {.name = "Hrsz", .size = 30, .label = QStringLiteral("Hrsz."), .origin = QStringLiteral("Sz.Hrsz")},
                    {.name = "SzallitoTelepulesID",
                     .kind = FieldKind::Integer,
                     .label = QStringLiteral("Település"),
                     .origin = QStringLiteral("Sz.SzallitoTelepulesID"),
                     .visible = false,
                     .required = true},
                    szallitoRejtett("SzallitoUtcaID", FieldKind::Integer, "Közterület neve", "Sz.SzallitoUtcaID"),
                    szallitoRejtett("CimBeallitas", FieldKind::Integer, "Cím megadása", "Sz.CimBeallitas"),
                    szallitoRejtett("SzallitoBank", FieldKind::String, "Bank megnevezése", "Sz.SzallitoBank", 50),
                    szallitoRejtett("Telefon", FieldKind::String, "Telefon", "Sz.Telefon", 30),
                    szallitoRejtett("Fax", FieldKind::String, "Fax", "Sz.Fax", 30),
                    szallitoRejtett("Email", FieldKind::String, "E-mail", "Sz.Email", 30),
                    szallitoRejtett("Megjegyzes", FieldKind::String, "Megjegyzés", "Sz.Megjegyzes", 255),
                    szallitoRejtett("Peldanyszam", FieldKind::Integer, "Példányszám", "Sz.Peldanyszam"),
                    szallitoRejtett("FizetesiHatarido", FieldKind::Integer, "Fizetési határidő", "Sz.FizetesiHatarido"),
                    szallitoRejtett("FizetesiModID", FieldKind::Integer, "Fizetési mód", "Sz.FizetesiModID"),
                    szallitoRejtett("SzamlaTipus", FieldKind::Integer, "Számla típusa", "Sz.SzamlaTipus"),
                    szallitoRejtett("Aktiv", FieldKind::Boolean, "Aktív", "Sz.Aktiv"),
                    szallitoRejtett("RogzitoID", FieldKind::Integer, "", "Sz.RogzitoID"),
                    szallitoRejtett("RogzitesDatuma", FieldKind::DateTime, "", "Sz.RogzitesDatuma"),
                    {.name = "SzallitoID",
                     .kind = FieldKind::Integer,
                     .origin = QStringLiteral("Sz.SzallitoID"),
                     .visible = false,
                     .autoIncrement = true}},
        .deleteSql = QStringLiteral("DELETE FROM SzlaSzallito WHERE SzallitoID=:SzallitoID"),
        .sortColumn = 1,
    };
    return s;
}

TfrmSzlaSzallito::TfrmSzlaSzallito(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    quTelepules = newCimList(this, "quTelepules");
    quUtca = newCimList(this, "quUtca");

    setupEditArea<Ui::TfrmSzlaSzallito>(*this);

    bindCimLookup(lucbTelepules, quTelepules, QStringLiteral("TelepulesID"), QStringLiteral("Nev"), dsMaster,
                  QStringLiteral("SzallitoTelepulesID"));
    bindCimLookup(lucbUtca, quUtca, QStringLiteral("UtcaID"), QStringLiteral("UtcaNev"), dsMaster,
                  QStringLiteral("SzallitoUtcaID"));
    // Each entry carries the mode's number as its data, the same integer that the CimBeallitas
    // column holds.
    cbCimBeallitas->addItem(QStringLiteral("Közterülettel"), int(Kozterulettel));
    cbCimBeallitas->addItem(QStringLiteral("Helyrajzi számmal"), int(HelyrajziSzammal));
    cbCimBeallitas->setDataSource(dsMaster);
    cbCimBeallitas->setDataField(QStringLiteral("CimBeallitas"));
    // Changing the address mode swaps the visible address fields at once, without waiting for a
    // scroll or a save.
    connect(quMaster, &Dataset::fieldChanged, this, [this](Field *field) {
        if (field && field->fieldName().compare(QLatin1String("CimBeallitas"), Qt::CaseInsensitive) == 0)
            CimMezokMegjelenites();
    });

    // The pickers write into the supplier being edited; otherwise they do nothing.
    connect(btnTelepules, &QToolButton::clicked, this, [this] {
        if (!quMaster->isEditing())
            return;
        // This dialog gets the field itself and writes the choice into it, so no result is handled
        // here. The street picker below works on a copy instead.
        ShowTelepulesDlg(this, UserID(), QStringLiteral("TelepulesID"),
                         quMaster->fieldByName(QStringLiteral("SzallitoTelepulesID")));
        reopenTelepules();
    });
    connect(btnUtca, &QToolButton::clicked, this, [this] {
        if (!quMaster->isEditing())
            return;
        QVariant value = quMaster->fieldByName(QStringLiteral("SzallitoUtcaID"))->value();
        const int result = ShowUtcaDlg(this, UserID(), QStringLiteral("UtcaID"), value);
        // The streets are reopened before the field takes the value, so a street just added in the
        // picker is already in the box's list.
        reopenUtca();
        // The record may have left edit mode while the dialog was open, so this is asked again
        // before writing.
        if (result == IDOK && quMaster->isEditing())
            quMaster->fieldByName(QStringLiteral("SzallitoUtcaID"))->setValue(value);
    });

    // The checks only colour.
    connect(edSzamlaszam, &QLineEdit::textChanged, this, [this] { SzamlaszamEllenorzes(); });
    connect(edAdoszam, &QLineEdit::textChanged, this, [this] { AdoszamEllenorzes(); });
    // Lets eventFilter below see the mouse clicks in the tax number edit.
    edAdoszam->installEventFilter(this);
    ActionList1->addActions({aSzamlaszamEllenorzes, aAdoszamEllenorzes, aSzamlaOsszesito});
    connect(aSzamlaszamEllenorzes, &QAction::triggered, this, [this] { SzamlaszamEllenorzes(); });
    connect(aAdoszamEllenorzes, &QAction::triggered, this, [this] { AdoszamEllenorzes(); });
    connect(aSzamlaOsszesito, &QAction::triggered, this, [this] {
        // The summary is opened for a stored supplier: not without a row, and not while one is
        // being edited or entered, when it may have no id yet.
        if (!quMaster->isActive() || quMaster->isEmpty() || quMaster->isEditing())
            return;
        const QVariant szallito = quMaster->fieldByName(QStringLiteral("SzallitoID"))->value();
        if (!szallito.isNull())
            ShowSzallitoOsszesito(this, UserID(), szallito);
    });
    popupMaster->addSeparator();
    popupMaster->addAction(aSzamlaOsszesito);
    popupMaster->addAction(aSzamlaszamEllenorzes);
    popupMaster->addAction(aAdoszamEllenorzes);
    setDocumentSave(true);
}

void TfrmSzlaSzallito::RegisterCreate()
{
    // Deleting follows the right to insert. It is set here because this form's description does
    // not name a deleting rule.
    SetCanDelete(CanInsert());
    plMasterFilter->setVisible(false);
    // Always a dialog: "Bezárás" closes it; the hidden OK is the grid's Enter.
    if (btnOK)
        btnOK->setVisible(false);
    if (btnMegsem)
        btnMegsem->setText(QStringLiteral("Bezárás"));
    // With the OK button hidden, Enter in the grid is how a supplier is picked; eventFilter
    // handles it.
    dbgMaster->installEventFilter(this);
    resize(width(), 350);
    reopenTelepules();
    reopenUtca();
    // The working table's name includes this window's number, so two supplier windows do not share
    // their accounts. The frame reads the supplier from quMaster, on whose connection the table is
    // created.
    TryDatabase([&] { frameszamlaszamok->Open(UserID(), quMaster, TempTablaSzam()); });
    pageMaster->setCurrentWidget(tsAdatok);
}

void TfrmSzlaSzallito::FormDestroy(QObject *Sender)
{
    TfrmRegister::FormDestroy(Sender);
    // Closing the frame also drops its working table, so this must not be left out when the window
    // goes.
    frameszamlaszamok->Close();
}

void TfrmSzlaSzallito::reopenTelepules()
{
    openCimList(this, quTelepules, {TelepulesSql()});
    lucbTelepules->refreshList();
}

void TfrmSzlaSzallito::reopenUtca()
{
    openCimList(this, quUtca, {UtcaSql()});
    lucbUtca->refreshList();
}

// Reads the current supplier's accounts into the working table again, replacing what is there. It
// does nothing during a save, when a scroll or state change would otherwise wipe accounts not yet
// written, or before the frame has been opened, as list events can arrive before RegisterCreate
// gets that far.
void TfrmSzlaSzallito::loadSzamlak()
{
    if (m_saving || frameszamlaszamok->TableName().isEmpty())
        return;
    frameszamlaszamok->RefreshTable(SzallitoSzamlaszamok::Betolt, true);
}

void TfrmSzlaSzallito::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmRegister::quMasterAfterScroll(DataSet);
    CimMezokMegjelenites();
    SzamlaszamEllenorzes();
    AdoszamEllenorzes();
    // While a supplier is being edited the working table may hold unsaved accounts, so it is not
    // reloaded.
    if (!quMaster->isEditing())
        loadSzamlak();
}

// Handles the Edit state alone; for a new supplier quMasterNewRecord does the loading.
void TfrmSzlaSzallito::quMasterStateChange(Dataset &DataSet)
{
    TfrmRegister::quMasterStateChange(DataSet);
    // Before a supplier is edited its accounts are read again.
    if (quMaster->state() == DatasetState::Edit)
        loadSzamlak();
    CimMezokMegjelenites();
}

void TfrmSzlaSzallito::quMasterNewRecord(Dataset &DataSet)
{
    TfrmRegister::quMasterNewRecord(DataSet);
    const auto set = [this](const char *name, const QVariant &v) {
        quMaster->fieldByName(QString::fromLatin1(name))->setValue(v);
    };
    set("FizetesiHatarido", AlapFizetesiHatarido);
    set("Peldanyszam", AlapPeldanyszam);
    set("FizetesiModID", AlapFizetesiModID);
    set("SzamlaTipus", AlapSzamlaTipus);
    set("CimBeallitas", int(Kozterulettel));
    set("Aktiv", true);
    // The master is inserting now, so the frame asks for the accounts of no supplier, and those of
    // the one shown before do not stay in the list.
    loadSzamlak();
    pageMaster->setCurrentWidget(tsAdatok);
}

void TfrmSzlaSzallito::quMasterAfterCancel(Dataset &DataSet)
{
    TfrmRegister::quMasterAfterCancel(DataSet);
    // Accounts changed during the edit are already posted to the working table, so cancelling the
    // supplier does not undo them. Reading the stored ones again does.
    loadSzamlak();
    CimMezokMegjelenites();
}

// Returns false when the account being typed cannot be stored, and turns to the accounts page so
// the user sees which entry is at fault. Posting it runs the frame's own check against the primary
// account and the other rows.
bool TfrmSzlaSzallito::savePending()
{
    // An account being typed is saved first, with its checks.
    Dataset *szamlak = frameszamlaszamok->tbFrTable;
    if (!szamlak->isEditing())
        return true;
    try {
        // The two failures differ in what the user has seen. EAbort comes after the frame's check
        // has shown its warning, so nothing more is said; a DatasetError has not been reported
        // yet, so its message is shown here.
        szamlak->post();
    } catch (const EAbort &) {
        pageMaster->setCurrentWidget(tsTovabbi);
        return false;
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
        pageMaster->setCurrentWidget(tsTovabbi);
        return false;
    }
    return true;
}

void TfrmSzlaSzallito::saveStarting()
{
    // The accounts typed stay in the working table until the transaction wrote them.
    m_saving = true;
}

void TfrmSzlaSzallito::saveFinished(bool saved)
{
    // Cleared whether or not the save succeeded, and before the base runs, so that reloading works
    // again for whatever the base sets off.
    m_saving = false;
    TfrmRegister::saveFinished(saved);
}

void TfrmSzlaSzallito::quMasterBeforePost(Dataset &DataSet)
{
    // The mode's address fields are required, the other mode's emptied; then the list's checks.
    const CimMezok kell = KotelezoMezok(quMaster->fieldByName(QStringLiteral("CimBeallitas"))->value());
    Field *utca = quMaster->fieldByName(QStringLiteral("SzallitoUtcaID"));
    Field *hazszam = quMaster->fieldByName(QStringLiteral("SzallitoHazszam"));
    Field *hrsz = quMaster->fieldByName(QStringLiteral("Hrsz"));
    // Required flags stay on the fields from one post to the next, so all three are set each time,
    // on or off. Otherwise a supplier saved by street would leave the street required for the next
    // one saved by "Hrsz".
    utca->setRequired(kell.utca);
    hazszam->setRequired(kell.hazszam);
    hrsz->setRequired(kell.hrsz);
    if (IsEmptyFields(quMaster))
        Abort();
    // Clears what the other mode left behind. If a supplier had a street and house number 12 and
    // is switched to "Hrsz", both are emptied and only the "Hrsz" is stored. This comes after the
    // check for empty fields, so a refused save does not lose the typed address, and before the
    // base's checks, which see the record as it will be stored.
    if (kell.hrsz) {
        utca->clear();
        hazszam->clear();
    } else {
        hrsz->clear();
    }
    TfrmRegister::quMasterBeforePost(DataSet);
}

void TfrmSzlaSzallito::MasterPostInTransaction()
{
    TfrmRegister::MasterPostInTransaction();
    // The supplier has to be posted first, because a new one gets its SzallitoID from that and the
    // accounts are stored under it. If Ment fails, its exception leaves this method while the
    // transaction is still open.
    frameszamlaszamok->Ment(quMaster->fieldByName(QStringLiteral("SzallitoID"))->value());
}

void TfrmSzlaSzallito::ListSaved(ListPane &pane)
{
    TfrmRegister::ListSaved(pane);
    // Other panes do not concern the accounts, and if the supplier is being edited again a reload
    // would replace rows in use.
    if (&pane == m_master && !quMaster->isEditing()) {
        loadSzamlak();
        CimMezokMegjelenites();
    }
}

// Shows the street and house number or the "Hrsz", according to the record's mode. Without a
// record the street layout is used. isEditing is asked as well as isEmpty, so that the first
// supplier entered into an empty list counts as a record.
void TfrmSzlaSzallito::CimMezokMegjelenites()
{
    const bool row = quMaster->isActive() && (quMaster->isEditing() || !quMaster->isEmpty());
    const CimMezok mod = KotelezoMezok(row ? quMaster->fieldByName(QStringLiteral("CimBeallitas"))->value()
                                           : QVariant(int(Kozterulettel)));
    for (QWidget *w : {static_cast<QWidget *>(lUtca), static_cast<QWidget *>(lucbUtca), static_cast<QWidget *>(btnUtca),
                       static_cast<QWidget *>(lHazszam), static_cast<QWidget *>(edHazszam)})
        w->setVisible(mod.utca);
    lHrsz->setVisible(mod.hrsz);
    edHrsz->setVisible(mod.hrsz);
}

// Adds the address labels that the current mode requires to those the base colours. The mode is
// found the same way as in CimMezokMegjelenites, which hides the other mode's labels, so they are
// left out here.
void TfrmSzlaSzallito::markRequired(bool red)
{
    TfrmRegister::markRequired(red);
    const bool row = quMaster->isActive() && (quMaster->isEditing() || !quMaster->isEmpty());
    const CimMezok mod = KotelezoMezok(row ? quMaster->fieldByName(QStringLiteral("CimBeallitas"))->value()
                                           : QVariant(int(Kozterulettel)));
    QList<QLabel *> labels;
    if (mod.utca)
        labels << lUtca << lHazszam;
    if (mod.hrsz)
        labels << lHrsz;
    setLabelsColor(labels, red ? QColor(Qt::red) : palette().color(QPalette::WindowText));
}

void TfrmSzlaSzallito::SzamlaszamEllenorzes()
{
    // A non-zero result of the check turns the text red. It does not block saving; the colour is
    // only a hint.
    setTextRed(edSzamlaszam, CHECK_SZLASZ(edSzamlaszam->fieldText(), false) != 0);
}

void TfrmSzlaSzallito::AdoszamEllenorzes()
{
    const QString ado = edAdoszam->fieldText();
    // An empty tax number is not coloured: a missing value is the business of the required field
    // check, not of this one.
    setTextRed(edAdoszam, !ado.isEmpty() && CHECK_cegADOszam(ado, false) != 0);
}

// Handles two cases and passes everything else to the base: a click into the tax number while it
// holds no digit, and Enter in the grid when the window serves as a chooser.
bool TfrmSzlaSzallito::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edAdoszam && event->type() == QEvent::MouseButtonRelease) {
        // The empty mask: the caret to its start.
        if (!edAdoszam->fieldText().contains(QRegularExpression(QStringLiteral("[0-9]")))) {
            // Acts on the button's release, after the press has already placed the caret.
            // Returning true keeps the edit from handling the release as well. Once a digit is
            // present the caret stays where the user clicked.
            edAdoszam->setCursorPosition(0);
            return true;
        }
    }
    if (watched == dbgMaster && event->type() == QEvent::KeyPress && isChooser()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Qt reports the main Return key and the keypad's Enter as different keys, so both are
        // tested. During editing the key is left to its usual handling, so a half-typed supplier
        // is not picked.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !quMaster->isEditing()) {
            // Done before the trigger because a disabled QAction ignores it, so the OK state has
            // to match the current row.
            RefreshOkBtn();
            actOK->trigger();
            return true;
        }
    }
    return TfrmRegister::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------

int ShowSzlaSzallitoDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value)
{
    // The column name goes last here, after Value, unlike in this function's own parameter list.
    return pickFromRegister<TfrmSzlaSzallito>(pOwner, nUser, Value, szTableID);
}
