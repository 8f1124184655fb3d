/*
 * Puts the invoicing program's natural-person clients on the shared client and address window. The
 * constructor sets the list statement and its fields, then has the base class build the pages and
 * hand back the account controls; the overrides add bindings, menu toggles and lookup lists. A
 * save goes through quMasterBeforePost, which checks the tax identifier first and aborts on a
 * failure. The free functions at the end open the window as a child or as a modal chooser.
 */
#include "invoicing/ui/customers/UgyfelSzamlazo.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/model/clients/UgyfelDM.h"
#include "common/model/lib/tsCheck.h"
#include "common/ui/base/Wait.h"
#include "common/ui/clients/UgyfelCim.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "invoicing/model/customers/UgyfelSzamlazoService.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_UgyfelSzamlazo.h"

#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

void TfrmUgyfelSzamlazo::declareFields()
{
    // The tax identifier in the grid; the account, the registry number and the birth data carried.
    static const Mezo elol[] = {
        {"adoszam", FieldKind::String, 14, "Adóazonosító jel", true, 90, "SZ.adoszam"},
    };
    // These columns stay out of the grid but must exist as fields: edSzamlaszam is bound to
    // szamlaszam, and quMasterBeforePost writes torzsszam for a new client.
    static const Mezo sajat[] = {
        {"szamlaszam", FieldKind::String, 26, "Számlaszám", false, 0, ""},
        {"torzsszam", FieldKind::String, 13, "Törzsszám", false, 0, "SZ.torzsszam"},
        {"szulido", FieldKind::Date, 0, "Születési idő", false, 0, ""},
        {"anyjaneve", FieldKind::String, 50, "Anyja neve", false, 0, ""},
    };
    cimesMezok("Családi név", elol, sajat);
    // Every client is listed, active or not.
    quMaster->setParam(QStringLiteral("AKTIV"), 0);
}

TfrmUgyfelSzamlazo::TfrmUgyfelSzamlazo(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmUgyfelCimes(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmUgyfelSzamlazo"));
    setWindowTitle(QStringLiteral("Természetes személyek"));
    quMaster->setSql(UgyfelSzamlazoService::ListSql());
    declareFields();
    // The personal data this window does not edit stay on a hidden panel, bound and carried.
    Ui::UgyfelSzamlazoLapok ui;
    // ui is local to the constructor and the lambda holds it by reference, so the lambda may run
    // only while the constructor does. It copies the two account controls into members, which
    // bindControls and the colour check use later.
    lapokKeszitese(ui, &Ui::UgyfelSzamlazoLapok::plElerhetoseg, &Ui::UgyfelSzamlazoLapok::pageUgyfelSzamlazo,
                   UgyfelSzamlazoService::CimMoveName, [this, &ui] {
                       lSzamlaszam = ui.lSzamlaszam;
                       edSzamlaszam = ui.edSzamlaszam;
                   });
}

TfrmUgyfelSzamlazo::~TfrmUgyfelSzamlazo() = default;

void TfrmUgyfelSzamlazo::bindControls()
{
    kozosKotesek();
    edSzamlaszam->setDataSource(dsMaster);
    edSzamlaszam->setDataField(QStringLiteral("szamlaszam"));
    lbMasterKotelezo->installEventFilter(this);
}

void TfrmUgyfelSzamlazo::createActions()
{
    aSzulHelyBrowse = ActionList1->addAction(QStringLiteral("aSzulHelyBrowse"), QStringLiteral("---"));
    aAllampolgarsag = ActionList1->addAction(QStringLiteral("aAllampolgarsag"), QStringLiteral("..."));
    for (QAction *a : {aSzulHelyBrowse, aAllampolgarsag})
        a->setVisible(false);

    // Takes the member pointer by reference so that it can fill it. The action is switched on
    // before the caller connects toggled, so setting this default triggers no colour check.
    auto toggle = [this](QAction *&a, const char *name, const QString &text, const QString &hint) {
        a = ActionList1->addAction(QString::fromLatin1(name), text);
        a->setCheckable(true);
        a->setChecked(true);
        a->setToolTip(hint);
        popupMaster->addAction(a);
    };
    popupMaster->addSeparator();
    toggle(aCheckAdoszam, "aCheckAdoszam", QStringLiteral("Adószám ellenőrzése"),
           QStringLiteral("A hibás adószám pirosan jelenik meg a mezőben"));
    connect(aCheckAdoszam, &QAction::toggled, this, [this] { CheckAdoszamColor(); });
    toggle(aCheckSzlasz, "aCheckSzlasz", QStringLiteral("Számlaszám ellenőrzése"),
           QStringLiteral("A hibás számlaszám pirosan jelenik meg a mezőben"));
    connect(aCheckSzlasz, &QAction::toggled, this, [this] { CheckSzamlaszamColor(); });
    actSugo->setVisible(false);
}

void TfrmUgyfelSzamlazo::listaBeallitasok()
{
    SetTopNumber(UgyfelSzamlazoService::ListaSorok);
    OrderString = UgyfelSzamlazoService::NevSzerintiRendezes(quMaster->database());
}

void TfrmUgyfelSzamlazo::cimUtan()
{
    Waiting(QStringLiteral("Titulus..."));
}

void TfrmUgyfelSzamlazo::openLookups()
{
    const std::pair<const char *, Dataset *> lists[] = {
        {"Születési hely...", UgyfelDM->qSzulHely},
        {"Telepulés...", UgyfelDM->qTelepules},
        {"Utca...", UgyfelDM->qUtca},
        {"Titulus...", q_titulus},
    };
    listakMegnyitasa(lists);
}

// ---------------------------------------------------------------------------
// The list

void TfrmUgyfelSzamlazo::CheckSzamlaszamColor()
{
    // The menu toggle can be used while the list is closed, when there is no current account to
    // check.
    if (!quMaster->isActive())
        return;
    // CHECK_SZLASZ gives 0 for an acceptable account. With the toggle off the condition is false
    // without calling it, so switching the check off also removes the red.
    colour(edSzamlaszam,
           aCheckSzlasz->isChecked()
               && CHECK_SZLASZ(quMaster->fieldByName(QStringLiteral("szamlaszam"))->asString(), false) != 0);
}

void TfrmUgyfelSzamlazo::mezoFrissites(const QString &name)
{
    // An empty name stands for no single field, so the account is checked then too; a change of
    // another named field leaves its colour alone.
    if (name.isEmpty() || name == QLatin1String("szamlaszam"))
        CheckSzamlaszamColor();
}

// ---------------------------------------------------------------------------
// Editing and saving

void TfrmUgyfelSzamlazo::quMasterNewRecord(Dataset &DataSet)
{
    TfrmUgyfelCimes::quMasterNewRecord(DataSet);
    // Set after the inherited defaults, so TipusID ends up as "J" whatever they put there.
    quMaster->fieldByName(QStringLiteral("TipusID"))->setValue(QStringLiteral("J"));
}

void TfrmUgyfelSzamlazo::adoszamHiba(const QString &text)
{
    // The message points at the page and field to correct. Abort does not return, so callers can
    // use the checked value afterwards without a return of their own.
    showProblem(SaveProblem{text, false, tsSzemelyi->objectName(), QStringLiteral("adoszam")});
    Abort();
}

void TfrmUgyfelSzamlazo::quMasterBeforePost(Dataset &DataSet)
{
    // Needed at three points below: for the duplicate query, for the same-person check and for the
    // registry number. That number is assigned last, so a save stopped by an earlier check never
    // asks for one.
    const bool inserting = quMaster->state() == DatasetState::Insert;
    Field *adoszam = quMaster->fieldByName(QStringLiteral("adoszam"));
    // 1-3. The tax identifier without blanks, ten characters or none; none among the active
    // clients twice.
    const std::optional<QVariant> tarolt = UgyfelSzamlazoService::TaroltAdoszam(adoszam->asString());
    // No result at all means the identifier is refused, while a null value means it was left
    // empty. An empty identifier is accepted and skips the duplicate query.
    if (!tarolt)
        adoszamHiba(QStringLiteral("Az adószám csak 10 számjegyű lehet!"));
    if (!tarolt->isNull()) {
        int azonos = 0;
        // A failed query must stop the save, because azonos would still be 0 and read as "no
        // duplicate".
        if (!TryDatabase([&] {
                // An edited client passes its own UgyfelID so that it can be told apart from the
                // others; a new one passes a null value.
                azonos = UgyfelSzamlazoService::AzonosAdoszamSzama(
                    quMaster->database(), tarolt->toString(),
                    inserting ? QVariant() : quMaster->fieldByName(QStringLiteral("UgyfelID"))->value());
            }))
            Abort();
        if (azonos > 0)
            adoszamHiba(QStringLiteral("Már van ilyen adószámú ügyfél!"));
    }
    if (adoszam->value() != *tarolt)
        adoszam->setValue(*tarolt);
    // 5. The composed names.
    osszetettNevek();
    // 6. Required fields and audit columns.
    TfrmUgyfelCimes::quMasterBeforePost(DataSet);
    // 7, 9, 10. Addresses: at least one, one default (the only one becomes it).
    cimEllenorzes();
    // 8. The same person.
    azonosUgyfelek(inserting, false);
    // 11. A new customer's registry number.
    if (inserting)
        quMaster->fieldByName(QStringLiteral("torzsszam"))
            ->setValue(UgyfelSzamlazoService::UjTorzsszam(programIdentity().SelectedOffice.TownCode));
}

// ---------------------------------------------------------------------------
// Open functions

TfrmUgyfelSzamlazo *ShowUgyfelSzamlazoFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmUgyfelSzamlazo>(pOwner, nUser, bOneFrm);
}

int ShowUgyfelSzamlazoDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value)
{
    FormPtr<TfrmUgyfelSzamlazo> form(CreateExModal<TfrmUgyfelSzamlazo>(pOwner, nUser, szTableID, Value));
    form->resize(form->minimumSize());
    return form->PickModal(Value);
}

int ShowUgyfelSzamlazoDlgField(QObject *pOwner, int nUser, const QString &szTableID, Field *field)
{
    FormPtr<TfrmUgyfelSzamlazo> form(
        CreateExModal<TfrmUgyfelSzamlazo>(pOwner, nUser, szTableID, field ? field->value() : QVariant()));
    form->resize(form->minimumSize());
    return MezoValasztas(*form, field);
}
