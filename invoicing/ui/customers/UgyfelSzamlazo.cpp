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

TfrmUgyfelSzamlazo::TfrmUgyfelSzamlazo(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmUgyfelCimes(AOwner, nUser, nType, nFormStyle)
{
    createDesign();
}

TfrmUgyfelSzamlazo::~TfrmUgyfelSzamlazo() = default;

void TfrmUgyfelSzamlazo::createDesign()
{
    setObjectName(QStringLiteral("frmUgyfelSzamlazo"));
    setWindowTitle(QStringLiteral("Természetes személyek"));
    quMaster->setSql(UgyfelSzamlazoService::ListSql());
    declareFields();

    auto *lapok = new QWidget(this);
    Ui::UgyfelSzamlazoLapok ui;
    ui.setupUi(lapok);
    // The personal data this window does not edit stay on a hidden panel, bound and carried.
    kozosVezerlok(ui, ui.tsSzemelyi, ui.tsCim, ui.plElerhetoseg);
    lSzamlaszam = ui.lSzamlaszam;
    edSzamlaszam = ui.edSzamlaszam;
    tsMegjegyzes = ui.tsMegjegyzes;
    edMegjegyzes = ui.edMegjegyzes;
    lapokAtvetele(lapok, ui.pageUgyfelSzamlazo);

    // The "Cím" page: the shared address frame.
    cimLapKeszites(UgyfelSzamlazoService::CimMoveName);

    kozosListak();
    bindControls();
    createActions();
}

void TfrmUgyfelSzamlazo::declareFields()
{
    // Grid columns in order, then the fields the window edits or carries.
    static const Mezo mezok[] = {
        {"Titulus", FieldKind::String, 20, "Titulus", true, 40, "TI.MEGNEVEZES"},
        {"vez_nev", FieldKind::String, 50, "Családi név", true, 120, "SZ.vez_nev"},
        {"uto_nev", FieldKind::String, 50, "Utónév", true, 120, "SZ.uto_nev"},
        {"adoszam", FieldKind::String, 14, "Adóazonosító jel", true, 90, "SZ.adoszam"},
        {"irszam", FieldKind::String, 10, "Irsz.", true, 41, "T.IrSzam"},
        {"CIMTELEPULES", FieldKind::String, 50, "Település", true, 99, "T.TelepulesNev"},
        {"utcanev", FieldKind::String, 81, "Közterület neve", true, 99, "U.UtcaNev"},
        {"hazszam", FieldKind::String, 40, "Házszám", true, 49, "CIM.Hazszam"},
        {"Helyrajziszam", FieldKind::String, 30, "Helyrajzi szám", true, 70, "CIM.Helyrajziszam"},
        {"aktiv", FieldKind::Boolean, 0, "Aktív", true, 0, "SZ.aktiv"},
        {"UgyfelID", FieldKind::Integer, 0, "Ügyfél", false, 0, "SZ.UgyfelID"},
        {"UgyfelNev", FieldKind::String, 50, "Név", false, 0, "SZ.UgyfelNev"},
        {"UygfelNevTitulusNelkul", FieldKind::String, 101, "Név", false, 0, "(SZ.vez_nev || ' ' || SZ.uto_nev)"},
        {"TipusID", FieldKind::String, 1, "Jogállás", false, 0, "SZ.TipusID"},
        {"Jogallas", FieldKind::String, 20, "Jogállás", false, 0, ""},
        {"rogzitesdatuma", FieldKind::DateTime, 0, "Rögzítés dátuma", false, 0, "SZ.rogzitesdatuma"},
        {"telepulesid", FieldKind::Integer, 0, "Település", false, 0, ""},
        {"utcaid", FieldKind::Integer, 0, "Közterület", false, 0, ""},
        {"Lakcim", FieldKind::String, 200, "Lakcím", false, 0, ""},
        {"titulusID", FieldKind::Integer, 0, "Titulus", false, 0, ""},
        {"szamlaszam", FieldKind::String, 26, "Számlaszám", false, 0, ""},
        {"torzsszam", FieldKind::String, 13, "Törzsszám", false, 0, "SZ.torzsszam"},
        {"neme", FieldKind::String, 1, "Neme", false, 0, ""},
        {"szulido", FieldKind::Date, 0, "Születési idő", false, 0, ""},
        {"szulhely", FieldKind::Integer, 0, "Születési hely", false, 0, ""},
        {"telepulesnev", FieldKind::String, 50, "Születési hely", false, 0, "SH.TelepulesNev"},
        {"anyjaneve", FieldKind::String, 50, "Anyja neve", false, 0, ""},
        {"leanykorinev", FieldKind::String, 50, "Születési név", false, 0, ""},
        {"LeanyKoriVezNev", FieldKind::String, 50, "Születési családi neve", false, 0, ""},
        {"LeanykoriUtoNev", FieldKind::String, 50, "Születési utóneve", false, 0, ""},
        {"AnyjaVezNev", FieldKind::String, 50, "Anyja családi neve", false, 0, ""},
        {"AnyjaUtoNev", FieldKind::String, 50, "Anyja utóneve", false, 0, ""},
        {"szemigszam", FieldKind::String, 16, "Szem. ig. szám", false, 0, ""},
        {"telefon", FieldKind::String, 20, "Telefonszám", false, 0, ""},
        {"mobil", FieldKind::String, 20, "Mobilszám", false, 0, ""},
        {"fax", FieldKind::String, 20, "Fax szám", false, 0, ""},
        {"email", FieldKind::String, 50, "E-mail", false, 0, ""},
        {"Munkahely", FieldKind::String, 100, "Munkahely / Iskola neve", false, 0, ""},
        {"MunkahelyCim", FieldKind::String, 120, "Munkahely / Iskola címe", false, 0, ""},
        {"megjegyzes", FieldKind::String, 200, "Megjegyzés", false, 0, ""},
        {"allampolgarsagid", FieldKind::Integer, 0, "Állampolgárság", false, 0, ""},
        {"MoTartozkodasJogcimID", FieldKind::Integer, 0, "Magyarországon tartózkodás jogcíme", false, 0, ""},
        {"hajlektalan", FieldKind::Boolean, 0, "Település szintű lakcímmel rendelkező", false, 0, ""},
    };
    mezokFelvetele(mezok);
    for (const char *name : {"Titulus", "irszam", "CIMTELEPULES", "utcanev", "hazszam", "Helyrajziszam", "Jogallas",
                             "UygfelNevTitulusNelkul", "telepulesnev", "telepulesid", "utcaid", "Lakcim"})
        quMaster->fieldByName(QString::fromLatin1(name))->setReadOnly(true);
    for (const char *name : {"UgyfelNev", "vez_nev", "uto_nev"})
        quMaster->fieldByName(QString::fromLatin1(name))->setRequired(true);
    kozosMezoSzabalyok();
    // Every client is listed, active or not.
    quMaster->setParam(QStringLiteral("AKTIV"), 0);
}

void TfrmUgyfelSzamlazo::bindControls()
{
    kozosKotesek();
    edSzamlaszam->setDataSource(dsMaster);
    edSzamlaszam->setDataField(QStringLiteral("szamlaszam"));
    edMegjegyzes->setDataSource(dsMaster);
    edMegjegyzes->setDataField(QStringLiteral("megjegyzes"));
    lbMasterKotelezo->installEventFilter(this);
}

void TfrmUgyfelSzamlazo::createActions()
{
    aSzulHelyBrowse = ActionList1->addAction(QStringLiteral("aSzulHelyBrowse"), QStringLiteral("---"));
    aAllampolgarsag = ActionList1->addAction(QStringLiteral("aAllampolgarsag"), QStringLiteral("..."));
    for (QAction *a : {aSzulHelyBrowse, aAllampolgarsag})
        a->setVisible(false);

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

void TfrmUgyfelSzamlazo::FormCreate(QObject *Sender)
{
    const Inicializalas inicializalas(this);
    Waiting(QStringLiteral("Lakcímek..."));
    TfrmUgyfelCimes::FormCreate(Sender);
    pageMaster->setCurrentWidget(tsSzemelyi);
    SetCanSelectTopN(true);
    SetTopNumber(UgyfelSzamlazoService::ListaSorok);
    SetCanDelete(true);
    SetColumnsAutoSort(true);
    OrderString = UgyfelSzamlazoService::NevSzerintiRendezes(quMaster->database());
    Waiting(QStringLiteral("Cím..."));
    cimMegnyitas();
    Waiting(QStringLiteral("Titulus..."));
    Waiting(QStringLiteral("Ügyfelek..."));
    RefreshMaster();
    openLookups();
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

void TfrmUgyfelSzamlazo::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmUgyfelCimes::quMasterAfterScroll(DataSet);
    if (quMaster->isEditing())
        return;
    CheckAdoszamColor();
    CheckSzamlaszamColor();
}

void TfrmUgyfelSzamlazo::CheckSzamlaszamColor()
{
    if (!quMaster->isActive())
        return;
    colour(edSzamlaszam,
           aCheckSzlasz->isChecked()
               && CHECK_SZLASZ(quMaster->fieldByName(QStringLiteral("szamlaszam"))->asString(), false) != 0);
}

void TfrmUgyfelSzamlazo::dsMasterDataChange(Field *field)
{
    TfrmUgyfelCimes::dsMasterDataChange(field);
    if (!field)
        return;
    const QString name = field->fieldName();
    if (name == QLatin1String("adoszam"))
        CheckAdoszamColor();
    else if (name == QLatin1String("szamlaszam"))
        CheckSzamlaszamColor();
}

// ---------------------------------------------------------------------------
// Editing and saving

void TfrmUgyfelSzamlazo::quMasterNewRecord(Dataset &DataSet)
{
    TfrmUgyfelCimes::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("TipusID"))->setValue(QStringLiteral("J"));
}

void TfrmUgyfelSzamlazo::adoszamHiba(const QString &text)
{
    showProblem(SaveProblem{text, false, tsSzemelyi->objectName(), QStringLiteral("adoszam")});
    Abort();
}

void TfrmUgyfelSzamlazo::quMasterBeforePost(Dataset &DataSet)
{
    const bool inserting = quMaster->state() == DatasetState::Insert;
    Field *adoszam = quMaster->fieldByName(QStringLiteral("adoszam"));
    // 1-3. The tax identifier without blanks, ten characters or none; none among the active
    // clients twice.
    const std::optional<QVariant> tarolt = UgyfelSzamlazoService::TaroltAdoszam(adoszam->asString());
    if (!tarolt)
        adoszamHiba(QStringLiteral("Az adószám csak 10 számjegyű lehet!"));
    if (!tarolt->isNull()) {
        int azonos = 0;
        try {
            azonos = UgyfelSzamlazoService::AzonosAdoszamSzama(
                quMaster->database(), tarolt->toString(),
                inserting ? QVariant() : quMaster->fieldByName(QStringLiteral("UgyfelID"))->value());
        } catch (const DatasetError &e) {
            HandleDatabaseErrors(e.code(), e.message());
            Abort();
        }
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
    const int result = form->ShowModal();
    if (result == IDOK)
        Value = form->GetSelectedFieldValue();
    return result;
}

int ShowUgyfelSzamlazoDlgField(QObject *pOwner, int nUser, const QString &szTableID, Field *field)
{
    FormPtr<TfrmUgyfelSzamlazo> form(
        CreateExModal<TfrmUgyfelSzamlazo>(pOwner, nUser, szTableID, field ? field->value() : QVariant()));
    form->resize(form->minimumSize());
    form->SetSelectedField(field);
    const int result = form->ShowModal();
    if (result == IDOK && field) {
        if (Dataset *ds = field->dataset(); ds && !ds->isEditing())
            ds->edit();
        form->GetSelectedField();
    }
    return result;
}
