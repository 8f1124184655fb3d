/*
 * Fits the common legal entity register to invoicing. The base gets its query and field
 * declarations from here through the constructor; this class then adds its own controls to the
 * data page, hides those invoicing does not use and extends the base's handlers for opening, new
 * records, state changes and posting. Two checks differ in weight: a tax number already in use
 * stops the save, a wrong account number is only coloured.
 */
#include "invoicing/ui/customers/JogiSzemelyekSzla.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/model/legalpersons/JogiSzemelyService.h"
#include "common/model/lib/tsCheck.h"
#include "common/ui/legalpersons/JogiSzemelyRpt.h"
#include "common/ui/lists/AktivValasztas.h"
#include "common/ui/lists/ControlRoutines.h"
#include "invoicing/model/customers/JogiSzemelySzlaService.h"
#include "platform/core/MessageBox.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBControls.h"
#include "ui_JogiSzemelyekSzla.h"
#include "platform/ui/BoxInsert.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

const QString AdoszamMarVan = QStringLiteral("Már van ilyen adószámú jogi személy!");

} // namespace

TfrmJogiSzemelyekSzla::TfrmJogiSzemelyekSzla(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmJogiSzemelyekOnk(AOwner, nUser, nType, nFormStyle,
                           Lista{JogiSzemelySzlaService::ListSql, &TfrmJogiSzemelyekSzla::declareFields})
{
    m_szamlaMarVan = QStringLiteral("Már szerepel ez a bankszámlaszám.");

    // The extra controls sit on a widget of their own, inserted into the base's page, and are
    // bound to dsMaster by hand.
    auto *adatok = new QWidget(tsAdatok);
    Ui::TfrmJogiSzemelyekSzla::setupUi(adatok);
    insertIntoBox(tsAdatok, 1, adatok);
    edListaRovidNev->setDataSource(dsMaster);
    edListaRovidNev->setDataField(QStringLiteral("ListaRovidNev"));
    edCegjegyzekszam->setDataSource(dsMaster);
    edCegjegyzekszam->setDataField(QStringLiteral("cegjegyzekszam"));
    connect(btnRovidNev, &QToolButton::clicked, this, [this] {
        // Copies the full name into the short name used in lists. The field can only be written
        // during an edit, hence the test.
        if (quMaster->isEditing())
            quMaster->fieldByName(QStringLiteral("ListaRovidNev"))
                ->setValue(quMaster->fieldByName(QStringLiteral("Nev"))->value());
    });

    // The legal form is the empty one, kept out of sight; the seat is marked by the box
    // captioned as the billing address.
    for (QWidget *w : {static_cast<QWidget *>(lTarsasagiForma), static_cast<QWidget *>(lucbTarsasagiForma),
                       static_cast<QWidget *>(btnTarsasagiForma), static_cast<QWidget *>(cbSzekhely)})
        w->setVisible(false);
    cbSzamlazasiCim->setDataField(QStringLiteral("Elsodleges"));
    pageMaster->setTabText(pageMaster->indexOf(tsTelephely), QStringLiteral("Címek"));
    aUtalasTipusAlkalmaz->setVisible(false);
    aCheckSzamlaszam->setVisible(false);
    // Runs at each change of the text. The input is reduced to its digits and shaped again before
    // the check, so it does not matter how far the separators have been typed. A result other than
    // 0 turns the text red, and that is all that happens.
    connect(edSzamlaSzam, &QLineEdit::textChanged, this, [this](const QString &text) {
        setTextRed(edSzamlaSzam, CHECK_SZLASZ(SzamlaszamMegjelenites(CsakSzamjegyek(text)), false) != 0);
    });
}

// Declares the fields of the list query: the visible ones first, in column order, then the hidden
// ones from a table. The origins use the aliases J, T, U, S and TF, so they have to agree with the
// query.
void TfrmJogiSzemelyekSzla::declareFields(Dataset &ds)
{
    const auto mezo = [&ds](const char *name, FieldKind kind, int size, const char *label,
                            const char *origin) -> Field & {
        return ds.addField(QString::fromLatin1(name), kind, size)
            .setDisplayLabel(QString::fromUtf8(label))
            .setOrigin(QString::fromLatin1(origin));
    };
    mezo("Nev", FieldKind::String, 100, "Név", "J.Nev").setRequired(true);
    // Only the displayed text is formatted; the field's value stays as stored, and the duplicate
    // check before posting works on that value.
    mezo("Adoszam", FieldKind::String, 30, "Adószám", "J.Adoszam").setOnGetText([](const Field &, const QVariant &v) {
        return AdoszamMegjelenites(v.toString());
    });
    mezo("IrSzam", FieldKind::String, 10, "Irszám", "T.IrSzam");
    mezo("TelepulesNev", FieldKind::String, 50, "Település", "T.TelepulesNev");
    mezo("UtcaNev", FieldKind::String, 50, "Közterület neve", "U.UtcaNev");
    mezo("Hazszam", FieldKind::String, 20, "Házszám", "S.Hazszam");
    mezo("Hrsz", FieldKind::String, 30, "Hrsz.", "S.Hrsz");
    // Hidden fields still have to be declared, since handlers here and bound controls reach them
    // by name. CHPTellKodID is computed: its origin gives 0 when PTellKodID is null and 1
    // otherwise.
    const struct {
        const char *name;
        FieldKind kind;
        int size;
        const char *label;
        const char *origin;
    } rejtett[] = {
        {"JogiSzemelyID", FieldKind::Integer, 0, "", "J.JogiSzemelyID"},
        {"TorzsSzam", FieldKind::String, 13, "Törzsszám", "J.TorzsSzam"},
        {"cegjegyzekszam", FieldKind::String, 30, "Cégjegyzékszám", "J.cegjegyzekszam"},
        {"kshbesszam", FieldKind::String, 30, "KSH bes. szám", "J.kshbesszam"},
        {"vallalkozoiigszam", FieldKind::String, 20, "Vállalkozói ig. szám", "J.vallalkozoiigszam"},
        {"TarsasagiFormaID", FieldKind::Integer, 0, "Társasági forma", "J.TarsasagiFormaID"},
        {"Megjegyzes", FieldKind::String, 200, "Megjegyzés", "J.Megjegyzes"},
        {"Aktiv", FieldKind::Boolean, 0, "Aktív", "J.Aktiv"},
        {"ListaRovidNev", FieldKind::String, 100, "Rövid név (Listákban)", "J.ListaRovidNev"},
        {"tfnev", FieldKind::String, 50, "Társasági forma", "TF.Nev"},
        {"rovidnev", FieldKind::String, 10, "Társasági forma", "TF.RovidNev"},
        {"PugyUtalasTipusID", FieldKind::Integer, 0, "", "J.PugyUtalasTipusID"},
        {"PTellKodID", FieldKind::Integer, 0, "", "J.PTellKodID"},
        {"CHPTellKodID", FieldKind::Boolean, 0, "", "CASE WHEN J.PTellKodID IS NULL THEN 0 ELSE 1 END"},
        {"RogzitoID", FieldKind::Integer, 0, "", "J.RogzitoID"},
        {"RogzitesDatuma", FieldKind::DateTime, 0, "", "J.RogzitesDatuma"},
    };
    for (const auto &r : rejtett)
        mezo(r.name, r.kind, r.size, r.label, r.origin).setVisible(false);
}

void TfrmJogiSzemelyekSzla::FormCreate(QObject *Sender)
{
    // The id of the empty legal form is fetched once at opening and reused for each new record.
    TryDatabase([&] { m_uresForma = JogiSzemelySzlaService::UresTarsasagiForma(quMaster->database()); });
    SetCanSelectTopN(true);
    SetTopNumber(JogiSzemelySzlaService::ListaSorok);
    TfrmJogiSzemelyekOnk::FormCreate(Sender);
    // Nothing is being edited at opening; from here on quMasterStateChange keeps the button in
    // step.
    btnRovidNev->setEnabled(false);
}

void TfrmJogiSzemelyekSzla::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    // The base goes first, so a tick it restores from the settings is cleared afterwards.
    TfrmJogiSzemelyekOnk::SerializeRegIniFile(riName, bRead);
    // A wrong account is only coloured here.
    aCheckSzamlaszam->setChecked(false);
}

void TfrmJogiSzemelyekSzla::quMasterNewRecord(Dataset &DataSet)
{
    // The base sets its own defaults before the ones below. The register number is made from the
    // town code of the selected office. The legal form has to be set in code, because its control
    // is hidden and the user could not choose one.
    TfrmJogiSzemelyekOnk::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("TorzsSzam"))
        ->setValue(JogiSzemelySzlaService::UjTorzsszam(programIdentity().SelectedOffice.TownCode));
    quMaster->fieldByName(QStringLiteral("TarsasagiFormaID"))->setValue(m_uresForma);
    edNev->setFocus();
}

void TfrmJogiSzemelyekSzla::quMasterStateChange(Dataset &DataSet)
{
    TfrmJogiSzemelyekOnk::quMasterStateChange(DataSet);
    btnRovidNev->setEnabled(quMaster->isEditing());
}

void TfrmJogiSzemelyekSzla::quMasterBeforePost(Dataset &DataSet)
{
    // Another active entity with the tax number: refused, with the warning shown.
    const QString adoszam = quMaster->fieldByName(QStringLiteral("Adoszam"))->asString();
    // An empty tax number is not compared, so several entities may be without one.
    if (!adoszam.isEmpty()) {
        // A new record has no id yet and passes null. An existing one passes its own, so that it
        // is not taken for its own duplicate when saved with the tax number unchanged.
        const QVariant id = DataSet.state() == DatasetState::Insert
            ? QVariant()
            : quMaster->fieldByName(QStringLiteral("JogiSzemelyID"))->value();
        if (JogiSzemelySzlaService::AzonosAdoszamSzama(quMaster->database(), adoszam, id) > 0) {
            // The page is turned before the focus is set, because a control on a hidden page
            // cannot take it.
            pageMaster->setCurrentWidget(tsAdatok);
            ShowWarningMessage(AdoszamMarVan);
            edAdoszam->setFocus();
            Abort();
        }
    }
    // The base's checks come last, so they are not reached by a record refused above.
    TfrmJogiSzemelyekOnk::quMasterBeforePost(DataSet);
}

// ---------------------------------------------------------------------------

TfrmJogiSzemelyekSzla *ShowJogiSzemelyekSzlaFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmJogiSzemelyekSzla>(pOwner, nUser, bOneFrm);
}

// Returns the modal result, to be compared with IDOK; Value is both the entity to stand on and the
// place of the chosen key.
int ShowJogiSzemelyekSzlaDlg(QObject *pOwner, int nUser, QVariant &Value)
{
    return pickFromRegister<TfrmJogiSzemelyekSzla>(pOwner, nUser, Value, QStringLiteral("JogiSzemelyID"));
}

// The same chooser for a caller that has a dataset field to fill instead of a variable.
int ShowJogiSzemelyekSzlaDlgField(QObject *pOwner, int nUser, Field *Field)
{
    return pickIntoField<TfrmJogiSzemelyekSzla>(pOwner, nUser, QStringLiteral("JogiSzemelyID"), Field);
}

bool PreviewJogiSzemelyListaSzla(QObject *pOwner, Dataset *ds)
{
    return PreviewJogiSzemelyListaRpt(pOwner, ds);
}
