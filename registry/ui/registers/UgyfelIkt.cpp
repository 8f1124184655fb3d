#include "registry/ui/registers/UgyfelIkt.h"

#include "common/model/base/DataModule.h"
#include "common/ui/base/Wait.h"
#include "common/ui/clients/UgyfelCim.h"
#include "common/model/clients/UgyfelCimService.h"
#include "common/model/clients/UgyfelDM.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DatasetUtils.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/model/registers/UgyfelIktService.h"
#include "ui_UgyfelIkt.h"

#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

TfrmUgyfelIkt::TfrmUgyfelIkt(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmUgyfelCimes(AOwner, nUser, nType, nFormStyle)
{
    createDesign();
}

TfrmUgyfelIkt::~TfrmUgyfelIkt() = default;

void TfrmUgyfelIkt::createDesign()
{
    setObjectName(QStringLiteral("frmUgyfelIkt"));
    declareFields();

    auto *lapok = new QWidget(this);
    Ui::UgyfelIktLapok ui;
    ui.setupUi(lapok);
    kozosVezerlok(ui, ui.tsSzemelyi, ui.tsCim, ui.tsElerhetoseg);
    tsAllampolgarsag = ui.tsAllampolgarsag;
    tsMegjegyzes = ui.tsMegjegyzes;
    edMegjegyzes = ui.edMegjegyzes;
    lapokAtvetele(lapok, ui.pageUgyfelIkt);

    // The "Cím" page: the shared address frame.
    cimLapKeszites();

    kozosListak();
    bindControls();
    createActions();
    listaSav();
}

void TfrmUgyfelIkt::declareFields()
{
    // Grid columns in order, then the fields the pages edit.
    static const Mezo mezok[] = {
        {"rogzitesdatuma", FieldKind::DateTime, 0, "Rögzítés dátuma", false, 0, "SZ.rogzitesdatuma"},
        {"Titulus", FieldKind::String, 20, "Titulus", true, 40, "TI.MEGNEVEZES"},
        {"vez_nev", FieldKind::String, 50, "Családi neve", true, 120, "SZ.vez_nev"},
        {"uto_nev", FieldKind::String, 50, "Utónév", true, 120, "SZ.uto_nev"},
        {"UygfelNevTitulusNelkul", FieldKind::String, 101, "Név", false, 0, "(SZ.vez_nev || ' ' || SZ.uto_nev)"},
        {"szulido", FieldKind::Date, 0, "Születési idő", true, 96, "SZ.szulido"},
        {"anyjaneve", FieldKind::String, 50, "Anyja neve", true, 93, "SZ.anyjaneve"},
        {"irszam", FieldKind::String, 10, "Irsz.", true, 41, "T.IrSzam"},
        {"CIMTELEPULES", FieldKind::String, 50, "Település", true, 99, "T.TelepulesNev"},
        {"utcanev", FieldKind::String, 81, "Közterület neve", true, 99, "U.UtcaNev"},
        {"hazszam", FieldKind::String, 40, "Házszám", true, 49, "CIM.Hazszam"},
        {"Helyrajziszam", FieldKind::String, 30, "Helyrajzi szám", true, 70, "CIM.Helyrajziszam"},
        {"aktiv", FieldKind::Boolean, 0, "Aktív", true, 0, "SZ.aktiv"},
        {"UgyfelID", FieldKind::Integer, 0, "Ügyfél", false, 0, "SZ.UgyfelID"},
        {"UgyfelNev", FieldKind::String, 50, "Név", false, 0, "SZ.UgyfelNev"},
        {"TipusID", FieldKind::String, 1, "Jogállás", false, 0, "SZ.TipusID"},
        {"Jogallas", FieldKind::String, 20, "Jogállás", false, 0, ""},
        {"telepulesid", FieldKind::Integer, 0, "Település", false, 0, ""},
        {"utcaid", FieldKind::Integer, 0, "Közterület", false, 0, ""},
        {"Lakcim", FieldKind::String, 200, "Lakcím", false, 0, ""},
        {"titulusID", FieldKind::Integer, 0, "Titulus", false, 0, ""},
        {"neme", FieldKind::String, 1, "Neme", false, 0, ""},
        {"szulhely", FieldKind::Integer, 0, "Születési hely", false, 0, ""},
        {"telepulesnev", FieldKind::String, 50, "Születési hely", false, 0, "SH.TelepulesNev"},
        {"leanykorinev", FieldKind::String, 50, "Születési név", false, 0, ""},
        {"LeanyKoriVezNev", FieldKind::String, 50, "Születési családi neve", false, 0, ""},
        {"LeanykoriUtoNev", FieldKind::String, 50, "Születési utóneve", false, 0, ""},
        {"AnyjaVezNev", FieldKind::String, 50, "Anyja családi neve", false, 0, ""},
        {"AnyjaUtoNev", FieldKind::String, 50, "Anyja utóneve", false, 0, ""},
        {"szemigszam", FieldKind::String, 16, "Szem. ig. szám", false, 0, ""},
        {"adoszam", FieldKind::String, 14, "Adóazonosító", false, 0, ""},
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
    // Read-only display columns of the joins.
    for (const char *name : {"Titulus", "irszam", "CIMTELEPULES", "utcanev", "hazszam", "Helyrajziszam", "Jogallas",
                             "UygfelNevTitulusNelkul", "telepulesnev", "telepulesid", "utcaid", "Lakcim"})
        quMaster->fieldByName(QString::fromLatin1(name))->setReadOnly(true);
    // Family and given name are required; the mother's names, birth date and place are not.
    for (const char *name : {"UgyfelNev", "vez_nev", "uto_nev", "TipusID"})
        quMaster->fieldByName(QString::fromLatin1(name))->setRequired(true);
    // Active clients only; the legal-status condition stays empty in this window.
    kozosMezoSzabalyok();
}

void TfrmUgyfelIkt::bindControls()
{
    kozosKotesek();
    edMegjegyzes->setDataSource(dsMaster);
    edMegjegyzes->setDataField(QStringLiteral("megjegyzes"));
    lbMasterKotelezo->installEventFilter(this);
    cbNeme->setEnabled(false);
}

void TfrmUgyfelIkt::createActions()
{
    aSzulHelyBrowse = ActionList1->addAction(QStringLiteral("aSzulHelyBrowse"), QStringLiteral("---"));
    aSzulHelyBrowse->setToolTip(QStringLiteral("Születési helyek / települések karbantartása"));
    btnSzulHely->setDefaultAction(aSzulHelyBrowse);
    connect(aSzulHelyBrowse, &QAction::triggered, this, [this] { szulHelyExecute(); });
    aAllampolgarsag = ActionList1->addAction(QStringLiteral("aAllampolgarsag"), QStringLiteral("..."));
    btnAllampolgarsag->setDefaultAction(aAllampolgarsag);
    connect(aAllampolgarsag, &QAction::triggered, this, [this] { allampolgarsagExecute(); });
    for (QAction *a : {aSzulHelyBrowse, aAllampolgarsag})
        ActionList1->setOnUpdate(a, [this](QAction *x) { x->setEnabled(quMaster->isEditing()); });

    aCheckAdoszam = ActionList1->addAction(QStringLiteral("aCheckAdoszam"), QStringLiteral("Adószám ellenőrzése"));
    aCheckAdoszam->setCheckable(true);
    aCheckAdoszam->setChecked(true);
    aCheckAdoszam->setToolTip(QStringLiteral("A hibás adószám pirosan jelenik meg a mezőben"));
    connect(aCheckAdoszam, &QAction::toggled, this, [this] { CheckAdoszamColor(); });
    popupMaster->addSeparator();
    popupMaster->addAction(aCheckAdoszam);
    // The help file is one this platform cannot show; the window's help does nothing either.
    actSugo->setVisible(false);
}

void TfrmUgyfelIkt::FormCreate(QObject *Sender)
{
    const Inicializalas inicializalas(this);
    Waiting(QStringLiteral("Lakcímek..."));
    TfrmUgyfelCimes::FormCreate(Sender);
    pageMaster->setCurrentWidget(tsSzemelyi);
    SetCanSelectTopN(true);
    SetTopNumber(500);
    SetCanDelete(true);
    SetColumnsAutoSort(true);
    SetMasterSort(0);
    OrderString = UgyfelIktService::NevSzerintiRendezes(quMaster->database());
    Waiting(QStringLiteral("Cím..."));
    cimMegnyitas();
    jogallasSorok();
    Waiting(QStringLiteral("Ügyfelek..."));
    RefreshMaster();
    openLookups();
}

void TfrmUgyfelIkt::openLookups()
{
    const std::pair<const char *, Dataset *> lists[] = {
        {"Fő adatok...", nullptr},
        {"Születési hely...", UgyfelDM->qSzulHely},
        {"Állampolgárság...", UgyfelDM->qAllampolgarsag},
        {"Nyugdíjpénztárak...", UgyfelDM->qMaganNyugdijPenztar},
        {"Telepulés...", UgyfelDM->qTelepules},
        {"Utca...", UgyfelDM->qUtca},
        {"Pénznem...", UgyfelDM->qPenzNem},
        {"Tartózkodás...", quTartozkodas},
        {"Titulus...", q_titulus},
        {"Jogállás...", nullptr},
    };
    listakMegnyitasa(lists);
    Waiting(QStringLiteral("Tab sorrendek beállítása..."));
}

void TfrmUgyfelIkt::elsoMegjelenes()
{
    racsEltolasMerese();
    VisibleByTipusID();
}

// ---------------------------------------------------------------------------
// The list

void TfrmUgyfelIkt::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmUgyfelCimes::quMasterAfterScroll(DataSet);
    if (quMaster->isEditing())
        return;
    VisibleByTipusID();
    CheckAdoszamColor();
}

// ---------------------------------------------------------------------------
// Rules of the record

void TfrmUgyfelIkt::VisibleByTipusID()
{
    if (!quMaster->isActive())
        return;
    const QString tipus = quMaster->fieldByName(QStringLiteral("TipusID"))->asString();
    const bool on = tipus != QLatin1String("K");
    for (QWidget *w : std::initializer_list<QWidget *>{lSzulHely, lucbSzulHely, lAnyjaVezNev, edAnyjaVezNev,
                                                       lAnyjaUtoNev, edAnyjaUtoNev, lLeanyKoriVezNev, edLeanyKoriVezNev,
                                                       lLeanykoriUtoNev, edLeanykoriUtoNev})
        w->setEnabled(on);
}

void TfrmUgyfelIkt::dsMasterDataChange(Field *field)
{
    TfrmUgyfelCimes::dsMasterDataChange(field);
    if (!field)
        return;
    const QString name = field->fieldName();
    if (name == QLatin1String("TipusID"))
        VisibleByTipusID();
    else if (name == QLatin1String("adoszam"))
        CheckAdoszamColor();
}

// ---------------------------------------------------------------------------
// Editing and saving

void TfrmUgyfelIkt::quMasterStateChange(Dataset &DataSet)
{
    TfrmUgyfelCimes::quMasterStateChange(DataSet);
    cbNeme->setEnabled(quMaster->isEditing());
    if (quMaster->state() == DatasetState::Edit)
        VisibleByTipusID();
}

void TfrmUgyfelIkt::ListAfterInsert(ListPane &pane)
{
    TfrmUgyfelCimes::ListAfterInsert(pane);
    if (&pane != m_master)
        return;
    // New clients are "Egyéb"; this window has no control to change it.
    quMaster->fieldByName(QStringLiteral("TipusID"))->setValue(QStringLiteral("J"));
    VisibleByTipusID();
    magyarAllampolgarsag();
}

void TfrmUgyfelIkt::quMasterBeforePost(Dataset &DataSet)
{
    const bool inserting = quMaster->state() == DatasetState::Insert;
    // 1. The composed names.
    osszetettNevek();
    // 2. Required fields and audit columns.
    TfrmUgyfelCimes::quMasterBeforePost(DataSet);
    // 3. Duplicates.
    azonosUgyfelek(inserting, false);
    // 4. Addresses: at least one, one primary (the only one becomes it).
    cimEllenorzes();
}

void TfrmUgyfelIkt::quMasterAfterCancel(Dataset &DataSet)
{
    TfrmUgyfelCimes::quMasterAfterCancel(DataSet);
    VisibleByTipusID();
}

void TfrmUgyfelIkt::ListBeforeDelete(ListPane &pane)
{
    // A case naming the client keeps it, as the references of grants and documents do.
    if (&pane == m_master && quMaster->isActive() && !quMaster->isEmpty()) {
        int ugyiratok = 0;
        try {
            ugyiratok = UgyfelIktService::UgyiratSzama(quMaster->database(),
                                                       quMaster->fieldByName(QStringLiteral("UgyfelID"))->asInteger());
        } catch (const DatasetError &e) {
            HandleDatabaseErrors(e.code(), e.message());
            Abort();
        }
        if (ugyiratok > 0) {
            HandleDatabaseErrors(547, QString());
            Abort();
        }
    }
    TfrmUgyfelCimes::ListBeforeDelete(pane);
}

// ---------------------------------------------------------------------------
// Open functions

TfrmUgyfelIkt *ShowUgyfelIktFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmUgyfelIkt>(pOwner, nUser, bOneFrm);
}

int ShowUgyfelIktDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value, int PostazoID,
                     int HaztartasID, bool Kelladat)
{
    Q_UNUSED(PostazoID);
    Q_UNUSED(HaztartasID);
    FormPtr<TfrmUgyfelIkt> form(CreateExModal<TfrmUgyfelIkt>(pOwner, nUser, szTableID, Value));
    form->resize(form->minimumSize());
    const int result = form->ShowModal();
    if (result == IDOK && Kelladat)
        Value = form->GetSelectedFieldValue();
    return result;
}
