/*
 * Lists and edits the goods and services of one catalogue kind and also serves as a chooser that
 * stays alive between uses. RefreshMaster turns the form type and the list choice into query
 * parameters. Three lookup datasets feed the unit, currency and VAT boxes, and the buttons beside
 * them open the matching register through valasztas, which writes the choice into the edited
 * record. quMasterBeforePost refuses incomplete or duplicate items. The chooser functions share
 * one guarded pointer: create first, show as often as needed, then free.
 */
#include "invoicing/ui/catalogue/SzlaArucikk.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/ui/addresses/CimLookups.h"
#include "common/ui/codetables/PenzNem.h"
#include "invoicing/model/settings/SzlaBeallitasok.h"
#include "invoicing/ui/catalogue/AfaKulcs.h"
#include "common/ui/lists/AktivValasztas.h"
#include "invoicing/ui/catalogue/MennyisegiEgyseg.h"
#include "platform/ui/DBControls.h"
#include "ui_SzlaArucikk.h"

#include <QComboBox>
#include <QPointer>
#include <QToolButton>

namespace {

// The form type that lists every kind; RefreshMaster turns it into NALL=1.
constexpr int MindenFajta = 1;

// QPointer turns null by itself when the form is destroyed, for example together with its owner,
// so the chooser functions find null rather than a dangling pointer.
QPointer<TfrmSzlaArucikk> &valaszto()
{
    static QPointer<TfrmSzlaArucikk> form;
    return form;
}

// Builds a column that is part of the record but not shown in the grid. Labels are read as UTF-8
// because they hold accented letters; the origins are plain ASCII.
RegisterColumn rejtett(const char *name, FieldKind kind, const char *label, const char *origin, bool required = false,
                       bool readOnly = false)
{
    return {.name = name,
            .kind = kind,
            .label = QString::fromUtf8(label),
            .origin = QString::fromLatin1(origin),
            .visible = false,
            .readOnly = readOnly,
            .required = required};
}

} // namespace

const RegisterDescription &TfrmSzlaArucikk::Description()
{
    // The three joins drop an item whose unit, currency or VAT rate has no matching row, which is
    // why those three ids are required columns. Names taken from the joined tables are read-only,
    // as they belong to other records. COALESCE makes an item with a null Aktiv count as inactive,
    // so it appears under "Inaktív" instead of in neither list.
    static const RegisterDescription s{
        .caption = QStringLiteral("Árucikkek, szolgáltatások"),
        .right = 5003,
        .helpContext = 5003,
        .table = QStringLiteral("SzlaArucikk"),
        .key = QStringLiteral("AruCikkID"),
        .listSql = QStringLiteral("SELECT Sz.AruCikkID, Sz.AruCikkNev, Sz.SZJ, Sz.AfaID, Sz.Egysegar, Sz.MEgysegID,\n"
                                  "       Sz.Aktiv, Sz.Tipus, Sz.PenzNemID, Me.MEgysegNev, P.PenzNemNev, P.RovidNev,\n"
                                  "       Afa.Megnevezes\n"
                                  "FROM SzlaArucikk Sz, MennyisegiEgyseg Me, Penznem P, AfaKulcs Afa\n"
                                  "WHERE Sz.MEgysegID=Me.MEgysegID\n"
                                  "AND Sz.PenzNemID=P.PenzNemID\n"
                                  "AND Sz.AfaID=Afa.AfaKulcsID\n"
                                  "AND (Sz.Tipus=:tipus OR 1=:NALL)\n"
                                  "AND (COALESCE(Sz.Aktiv, 0) = :aktiv)"),
        .columns
        = {{.name = "AruCikkNev",
            .size = 150,
            .label = QStringLiteral("Árucikk, szolgáltatás"),
            .origin = QStringLiteral("Sz.AruCikkNev"),
            .required = true},
           {.name = "SZJ",
            .size = 25,
            .label = QStringLiteral("VTSZ / SZJ / TESZOR"),
            .origin = QStringLiteral("Sz.SZJ")},
           {.name = "MEgysegNev",
            .size = 50,
            .label = QStringLiteral("Me"),
            .origin = QStringLiteral("Me.MEgysegNev"),
            .readOnly = true},
           {.name = "Egysegar",
            .kind = FieldKind::Currency,
            .label = QStringLiteral("Egységár"),
            .origin = QStringLiteral("Sz.Egysegar"),
            .required = true,
            .displayFormat = QStringLiteral("# ##0.####")},
           rejtett("AfaID", FieldKind::Integer, "ÁFA", "Sz.AfaID", true),
           rejtett("MEgysegID", FieldKind::Integer, "Mennyiségi egység", "Sz.MEgysegID", true),
           rejtett("PenzNemID", FieldKind::Integer, "Pénznem", "Sz.PenzNemID", true),
           rejtett("Aktiv", FieldKind::Boolean, "Aktív", "Sz.Aktiv"),
           rejtett("Tipus", FieldKind::Integer, "Típus", "Sz.Tipus"),
           {.name = "PenzNemNev",
            .size = 50,
            .origin = QStringLiteral("P.PenzNemNev"),
            .visible = false,
            .readOnly = true},
           {.name = "RovidNev", .size = 6, .origin = QStringLiteral("P.RovidNev"), .visible = false, .readOnly = true},
           {.name = "Megnevezes",
            .size = 50,
            .origin = QStringLiteral("Afa.Megnevezes"),
            .visible = false,
            .readOnly = true},
           {.name = "AruCikkID",
            .kind = FieldKind::Integer,
            .origin = QStringLiteral("Sz.AruCikkID"),
            .visible = false,
            .autoIncrement = true}},
        .deleteSql = QStringLiteral("DELETE FROM SzlaArucikk WHERE AruCikkID=:ARUCIKKID"),
        .sortColumn = 1,
        .newRow = {{"PenzNemID", 1}, {"Aktiv", true}},
        .deleting = RegisterDeleting::WithInsert,
    };
    return s;
}

TfrmSzlaArucikk::TfrmSzlaArucikk(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    // The lookup datasets have to exist before bindCimLookup connects the boxes to them; their
    // rows are loaded later, in RegisterCreate.
    quMEgyseg = newCimList(this, "quMEgyseg");
    quPenzNem = newCimList(this, "quPenzNem");
    quAfa = newCimList(this, "quAfa");

    setupEditArea<Ui::TfrmSzlaArucikk>(*this);
    bindCimLookup(lucbMEgyseg, quMEgyseg, QStringLiteral("MEgysegID"), QStringLiteral("MEgysegNev"), dsMaster,
                  QStringLiteral("MEgysegID"));
    bindCimLookup(lucbPenzNem, quPenzNem, QStringLiteral("PenzNemID"), QStringLiteral("RovidNev"), dsMaster,
                  QStringLiteral("PenzNemID"));
    bindCimLookup(lucbAfa, quAfa, QStringLiteral("AfaKulcsID"), QStringLiteral("Megnevezes"), dsMaster,
                  QStringLiteral("AfaID"));
    cbListazas = addListazas(*this, QStringLiteral("Listázás"), {QStringLiteral("Aktív"), QStringLiteral("Inaktív")});

    ActionList1->addActions({aMEgyseg, aPenzNem, aAfa});
    btnMEgyseg->setDefaultAction(aMEgyseg);
    btnPenzNem->setDefaultAction(aPenzNem);
    btnAfa->setDefaultAction(aAfa);
    // The three pickers change the current record, so their actions are enabled only while it is
    // being edited.
    for (QAction *a : {aMEgyseg, aPenzNem, aAfa})
        ActionList1->setOnUpdate(a, [this](QAction *action) { action->setEnabled(quMaster->isEditing()); });
    connect(aMEgyseg, &QAction::triggered, this, [this] {
        valasztas(QStringLiteral("MEgysegID"), [this](QVariant &value) {
            const int result = ShowMennyisegiEgysegDlg(this, UserID(), QStringLiteral("MEgysegID"), value);
            reopenMEgyseg();
            return result;
        });
    });
    connect(aPenzNem, &QAction::triggered, this, [this] {
        valasztas(QStringLiteral("PenzNemID"), [this](QVariant &value) {
            const int result = ShowPenzNemDlg(this, UserID(), value);
            reopenPenzNem();
            return result;
        });
    });
    connect(aAfa, &QAction::triggered, this, [this] {
        valasztas(QStringLiteral("AfaID"), [this](QVariant &value) {
            const int result = ShowAfaKulcsDlg(this, UserID(), value);
            reopenAfa();
            return result;
        });
    });
}

// Gives the chooser a copy of the field's value and writes the copy back only on IDOK, so a
// cancelled picker leaves the record as it was. The chooser is a callback because the three
// pickers differ in the dialog they show and the list they reopen.
void TfrmSzlaArucikk::valasztas(const QString &field, const std::function<int(QVariant &)> &chooser)
{
    // The chooser's list is reopened before the field takes the choice, so the box shows it.
    if (!quMaster->isEditing())
        return;
    Field *f = quMaster->fieldByName(field);
    QVariant value = f->value();
    // Editing is tested again because the modal dialog runs its own event loop, and the record may
    // have left edit mode meanwhile.
    if (chooser(value) == IDOK && quMaster->isEditing())
        f->setValue(value);
}

// The setting is only read here, never written. Until it has been read, or when it is absent, the
// code is not required.
void TfrmSzlaArucikk::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmRegister::SerializeRegIniFile(riName, bRead);
    if (bRead)
        m_szjKotelezo = riName.readBool(ProgramSettingsSection, SzlaBeallitasok::SzjKotelezo, false);
}

void TfrmSzlaArucikk::RegisterCreate()
{
    reopenMEgyseg();
    reopenPenzNem();
    reopenAfa();
}

// Sets the parameters before the base runs the query. With form type 6, tipus is 6 and NALL is 0,
// so the test 1=:NALL fails and only rows with Tipus 6 remain. With form type 1, NALL is 1 and
// that test passes for every row. Index 0 of the choice, "Aktív", gives aktiv=1, anything else 0.
void TfrmSzlaArucikk::RefreshMaster()
{
    quMaster->setParam(QStringLiteral("tipus"), FormType());
    quMaster->setParam(QStringLiteral("NALL"), FormType() == MindenFajta ? 1 : 0);
    quMaster->setParam(QStringLiteral("aktiv"), cbListazas->currentIndex() == 0 ? 1 : 0);
    TfrmRegister::RefreshMaster();
}

void TfrmSzlaArucikk::reopenMEgyseg()
{
    openCimList(this, quMEgyseg,
                {QStringLiteral("SELECT MEgysegID, MEgysegNev FROM MennyisegiEgyseg ORDER BY MEgysegNev")});
    // The box keeps its own view of the rows, so it is refreshed after each reopening; a unit just
    // added in the picker can then be shown.
    lucbMEgyseg->refreshList();
}

void TfrmSzlaArucikk::reopenPenzNem()
{
    openCimList(this, quPenzNem,
                {QStringLiteral("SELECT PenzNemID, PenzNemNev, RovidNev FROM Penznem ORDER BY PenzNemNev")});
    lucbPenzNem->refreshList();
}

// Unlike the unit and currency lists, this one is filtered to active rows, so the box offers no
// inactive VAT rate.
void TfrmSzlaArucikk::reopenAfa()
{
    openCimList(
        this, quAfa,
        {QStringLiteral("SELECT AfaKulcsID, Megnevezes, Kulcs FROM AfaKulcs WHERE Aktiv=1 ORDER BY Megnevezes")});
    lucbAfa->refreshList();
}

void TfrmSzlaArucikk::quMasterNewRecord(Dataset &DataSet)
{
    TfrmRegister::quMasterNewRecord(DataSet);
    // The kind depends on the window, so it cannot stand among the shared newRow defaults and is
    // set here after them.
    quMaster->fieldByName(QStringLiteral("Tipus"))->setValue(FormType());
}

// Runs the base's checks first, then the code if the setting requires it, then the duplicate
// search. Each Abort stops the post and leaves the later checks undone.
void TfrmSzlaArucikk::quMasterBeforePost(Dataset &DataSet)
{
    TfrmRegister::quMasterBeforePost(DataSet);
    if (m_szjKotelezo && IsEmptyField(quMaster->fieldByName(QStringLiteral("SZJ"))))
        Abort();
    const auto f = [this](const char *name) { return quMaster->fieldByName(QString::fromLatin1(name)); };
    // The six fields count together: the same item at 100 and at 110 are two valid records. The
    // key field is passed along so that the record being saved can be told from the others.
    if (HasDuplicateValue(QStringLiteral("SzlaArucikk"),
                          {f("AruCikkNev"), f("SZJ"), f("AfaID"), f("Egysegar"), f("MEgysegID"), f("PenzNemID")},
                          f("AruCikkID"), false))
        Abort();
}

// ---------------------------------------------------------------------------

TfrmSzlaArucikk *ShowSzlaArucikkFrm(QObject *pOwner, int nUser, int nType, bool bOneFrm)
{
    return openRegister<TfrmSzlaArucikk>(pOwner, nUser, bOneFrm, nType);
}

// Frees an earlier chooser first, so at most one is kept. The form is built directly with new, so
// AfterConstruction is called by hand, after the key column is named. The pointer is stored last
// and stays null if any step throws.
int CreateArucikkValaszto(QObject *pEditor, int nUser, int nType)
{
    FreeArucikkValaszto();
    auto *form = new TfrmSzlaArucikk(pEditor, nUser, nType, FormStyleModal);
    form->SetTableIDName(QStringLiteral("AruCikkID"));
    form->AfterConstruction();
    valaszto() = form;
    return 1;
}

int ShowArucikkValaszto(const QString &szTableID, QVariant &Value)
{
    TfrmSzlaArucikk *form = valaszto();
    // Without a kept chooser the call counts as cancelled and Value is left untouched.
    if (!form)
        return IDCANCEL;
    if (!szTableID.isEmpty() && szTableID.compare(QLatin1String("AruCikkID"), Qt::CaseInsensitive) != 0)
        form->SetTableIDName(szTableID);
    form->SetSelectedFieldValue(Value);
    return form->PickModal(Value);
}

int FreeArucikkValaszto()
{
    if (TfrmSzlaArucikk *form = valaszto())
        form->Free();
    // Cleared at once, so the chooser counts as gone whatever moment Free picks for destroying the
    // form. With nothing to free the function still returns 1, which lets CreateArucikkValaszto
    // call it unconditionally.
    valaszto() = nullptr;
    return 1;
}

TfrmSzlaArucikk *ArucikkValaszto()
{
    return valaszto();
}
