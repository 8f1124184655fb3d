#include "common/ui/clients/Ugyfel.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/Wait.h"
#include "common/ui/codetables/KodTablak.h"
#include "common/model/lib/tsCheck.h"
#include "common/ui/lists/ControlRoutines.h"
#include "common/ui/output/InformationGrid.h"
#include "common/ui/clients/Frame2H3H.h"
#include "common/ui/clients/UgyfelCim.h"
#include "common/ui/clients/UgyfelCimOldal.h"
#include "common/model/clients/UgyfelCimService.h"
#include "common/model/clients/UgyfelDM.h"
#include "common/ui/clients/UgyfelElerhetosegLap.h"
#include "common/ui/clients/UgyfelHaztartasLap.h"
#include "common/ui/clients/UgyfelHaztartasOldal.h"
#include "common/ui/clients/UgyfelSzemelyiLap.h"
#include "common/ui/clients/UgyfelGazdasagiLap.h"
#include "common/ui/clients/UgyfelKepviseloLap.h"
#include "common/ui/clients/UgyfelPenzugyiLap.h"
#include "common/ui/clients/UgyfelVegzettsegLap.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DatasetUtils.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_Ugyfel.h"
#include "ui_UgyfelElerhetosegLap.h"
#include "ui_UgyfelGazdasagiLap.h"
#include "ui_UgyfelKepviseloLap.h"
#include "ui_UgyfelPenzugyiLap.h"
#include "ui_UgyfelSzemelyiLap.h"
#include "ui_UgyfelVegzettsegLap.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressDialog>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace {

UgyfelCimOldalGyar &cimOldalGyar()
{
    static UgyfelCimOldalGyar gyar;
    return gyar;
}

UgyfelHaztartasOldalGyar &haztartasOldalGyar()
{
    static UgyfelHaztartasOldalGyar gyar;
    return gyar;
}

// The in-memory lists of code values.
void fillCodes(Dataset *list, const QList<QPair<QString, QString>> &rows)
{
    list->addField(QStringLiteral("ID"), FieldKind::String, 1);
    list->addField(QStringLiteral("NEV"), FieldKind::String, 60);
    list->createDataSet();
    for (const auto &r : rows)
        TDataModule1::InsClientDataSet(*list, {r.first, r.second});
    list->first();
}

Dataset *newList(QObject *owner, const char *name)
{
    return TfrmUgyfelAlap::ugyfelLista(owner, name);
}

DataSource *sourceOf(Dataset *list)
{
    return TfrmUgyfelAlap::listaForras(list);
}

void bindLookup(DBLookupComboBox *box, Dataset *list, const QString &key, const QString &shown, DataSource *source,
                const QString &field)
{
    box->bindLookup(sourceOf(list), key, shown, source, field);
}

} // namespace

TfrmUgyfel::TfrmUgyfel(QObject *AOwner, int nUser, int nType, int nFormStyle, const QString &showJogallas)
    : TfrmUgyfelAlap(AOwner, nUser, nType, nFormStyle),
      m_showJogallas(showJogallas)
{
    createUgyfelDesign();
}

TfrmUgyfel::~TfrmUgyfel() = default;

UgyfelHaztartasOldalGyar TfrmUgyfel::setHaztartasOldalGyar(UgyfelHaztartasOldalGyar gyar)
{
    UgyfelHaztartasOldalGyar previous = haztartasOldalGyar();
    haztartasOldalGyar() = std::move(gyar);
    return previous;
}

UgyfelCimOldalGyar TfrmUgyfel::setCimOldalGyar(UgyfelCimOldalGyar gyar)
{
    UgyfelCimOldalGyar previous = cimOldalGyar();
    cimOldalGyar() = std::move(gyar);
    return previous;
}

int TfrmUgyfel::programType() const
{
    return programIdentity().ProgramType;
}

UgyfelService::SzakkepzettsegTabla *TfrmUgyfel::SzakKepzTabla() const
{
    return m_vegzettsegLap->tabla();
}

QString TfrmUgyfel::SzakKepzTempTableName() const
{
    return SzakKepzTabla() ? SzakKepzTabla()->name() : QString();
}

void TfrmUgyfel::createUgyfelDesign()
{
    setObjectName(QStringLiteral("frmUgyfel"));
    declareFields();

    auto *lapok = new QWidget(this);
    Ui::UgyfelLapok ui;
    ui.setupUi(lapok);
    m_szemelyiLap = ui.tsSzemelyi;
    kozosVezerlok(m_szemelyiLap->ui(), ui.tsSzemelyi, ui.tsCim, ui.tsElerhetoseg);
    {
        const Ui::UgyfelSzemelyiLap &s = m_szemelyiLap->ui();
        // clang-format off
        lTAJ = s.lTAJ; edTAJ = s.edTAJ; cbNincsTAJ = s.cbNincsTAJ; cbTAJKulfoldi = s.cbTAJKulfoldi;
        cbTAJNemKell = s.cbTAJNemKell;
        lCsaladiAllapot = s.lCsaladiAllapot; lucbCsaladiAllapot = s.lucbCsaladiAllapot;
        btnCsaladiAllapot = s.btnCsaladiAllapot;
        lHazastarsElettars = s.lHazastarsElettars; lucbHazastarsElettars = s.lucbHazastarsElettars;
        BSelectHazastElett = s.BSelectHazastElett;
        lJogallas = s.lJogallas; lucbJogallas = s.lucbJogallas;
        lMegszunesJogcim = s.lMegszunesJogcim; lucbMegszunesJogcim = s.lucbMegszunesJogcim;
        lInaktivDatum = s.lInaktivDatum; dtpInaktivDatum = s.dtpInaktivDatum;
        lNagykoruvaValas = s.lNagykoruvaValas; dtpNagykoruvaValas = s.dtpNagykoruvaValas;
        cbTizennegy = s.cbTizennegy; cbGondnoksag = s.cbGondnoksag; cbGyamsag = s.cbGyamsag;
        cbSzocialisanRaszorult = s.cbSzocialisanRaszorult;
        lKozoktIntTipus = s.lKozoktIntTipus; lucbKozoktIntTipus = s.lucbKozoktIntTipus;
        cbOnkKozoktInt = s.cbOnkKozoktInt;
        lMegjegyzes = s.lMegjegyzes; edMegjegyzes = s.edMegjegyzes; LKepviseloHianyzik = s.LKepviseloHianyzik;
        const Ui::UgyfelElerhetosegLap &e = ui.tsElerhetoseg->ui();
        lTelefon = e.lTelefon; lMobil = e.lMobil; lFax = e.lFax; lEmail = e.lEmail; lMunkahely = e.lMunkahely;
        lMunkahelyCim = e.lMunkahelyCim;
        // clang-format on
    }
    tsVegzettseg = ui.tsVegzettseg;
    tsGazdasagi = ui.tsGazdasagi;
    tsPenzugyi = ui.tsPenzugyi;
    tsKepviselo = ui.tsKepviselo;
    tsHaztartas = m_haztartasLap = ui.tsHaztartas;
    tsHHH = ui.tsHHH;
    lapokAtvetele(lapok, ui.pageUgyfel);

    m_vegzettsegLap = new UgyfelVegzettsegLap(tsVegzettseg);
    tsVegzettseg->layout()->addWidget(m_vegzettsegLap);
    {
        const Ui::UgyfelVegzettsegLap &v = m_vegzettsegLap->ui();
        // clang-format off
        lVegzettseg = v.lVegzettseg; lucbVegzettseg = v.lucbVegzettseg; btnVegzettseg = v.btnVegzettseg;
        lSzakkepzettseg = v.lSzakkepzettseg; lucbSzakkepzettseg = v.lucbSzakkepzettseg;
        btnSzakkepzettseg = v.btnSzakkepzettseg; btnSzakKepzHozzaad = v.btnSzakKepzHozzaad;
        btnSzakKepzTorol = v.btnSzakKepzTorol; dbgSzakkepzettseg = v.dbgSzakkepzettseg;
        lFoglalkozas = v.lFoglalkozas; lucbFoglalkozas = v.lucbFoglalkozas; BTNFoglalk = v.BTNFoglalk;
        // clang-format on
        quSzakkepzettseg = m_vegzettsegLap->quSzakkepzettseg;
        dsSzakkepzettseg = m_vegzettsegLap->dsSzakkepzettseg;
    }
    m_gazdasagiLap = new UgyfelGazdasagiLap(tsGazdasagi);
    tsGazdasagi->layout()->addWidget(m_gazdasagiLap);
    {
        const Ui::UgyfelGazdasagiLap &g = m_gazdasagiLap->ui();
        // clang-format off
        cbGazdAktiv = g.cbGazdAktiv; lucbGazdAktBesorolas = g.lucbGazdAktBesorolas;
        cbGazdinaktivAktiv = g.cbGazdinaktivAktiv; lucbGazdinAktBesorolas = g.lucbGazdinAktBesorolas;
        // clang-format on
        quSzeGazdaktivAktBesorolas = m_gazdasagiLap->quSzeGazdaktivAktBesorolas;
        quSzeGazdinaktivAktBesorolas = m_gazdasagiLap->quSzeGazdinaktivAktBesorolas;
    }
    m_penzugyiLap = new UgyfelPenzugyiLap(tsPenzugyi);
    tsPenzugyi->layout()->addWidget(m_penzugyiLap);
    {
        const Ui::UgyfelPenzugyiLap &p = m_penzugyiLap->ui();
        // clang-format off
        lSzamlaszam = p.lSzamlaszam; edSzamlaszam = p.edSzamlaszam;
        lUtalasiCimTipus = p.lUtalasiCimTipus; lucbUtalasiCimTipus = p.lucbUtalasiCimTipus;
        // clang-format on
        quUtalasiCimTipus = m_penzugyiLap->quUtalasiCimTipus;
    }
    m_kepviseloLap = new UgyfelKepviseloLap(tsKepviselo);
    tsKepviselo->layout()->addWidget(m_kepviseloLap);
    {
        const Ui::UgyfelKepviseloLap &k = m_kepviseloLap->ui();
        // clang-format off
        lKepviselo = k.lKepviselo; lucbKepviselo = k.lucbKepviselo; btnKepviselo = k.btnKepviselo;
        lKepviseloSzulIdoHely = k.lKepviseloSzulIdoHely; lKepviseloSzulIdoHelyErtek = k.lKepviseloSzulIdoHelyErtek;
        lKepviseloCim = k.lKepviseloCim; lKepviseloCimErtek = k.lKepviseloCimErtek;
        // clang-format on
    }

    // The "Cím" page: the address frame, or the page a factory makes.
    if (cimOldalGyar()) {
        m_cimOldalSajat.reset(cimOldalGyar()(*this));
        m_cimOldal = m_cimOldalSajat.get();
    } else {
        m_cimKeret = std::make_unique<UgyfelCimKeret>(pageMaster, tsCim);
        m_cimOldal = m_cimKeret.get();
    }
    if (m_cimOldal && m_cimOldal->widget()) {
        QLayout *layout = tsCim->layout() ? tsCim->layout() : new QVBoxLayout(tsCim);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_cimOldal->widget());
    }
    if (m_cimOldal)
        m_cimOldal->onEditingChanged = [this](bool editing) { CimSzerkesztes(editing); };
    // The disadvantaged-status page.
    Frame2H3H = new TFrame2H3H(tsHHH);
    tsHHH->layout()->addWidget(Frame2H3H);
    // The household page, when the program installed one.
    if (haztartasOldalGyar())
        m_haztartasLap->setOldal(haztartasOldalGyar()(*this));
    // Leaving the "Cím" page is refused while an address is edited.
    connect(pageMaster, &QTabWidget::currentChanged, this, [this](int index) {
        const int cim = pageMaster->indexOf(tsCim);
        if (m_lap == cim && index != cim && m_cimOldal && m_cimOldal->editing()) {
            const QSignalBlocker block(pageMaster);
            pageMaster->setCurrentIndex(cim);
            return;
        }
        m_lap = index;
        if (pageMaster->widget(index) == tsHHH && !quMaster->isEditing())
            hhhBetolt(true);
        if (pageMaster->widget(index) == tsHaztartas)
            haztartasBetolt();
    });
    m_lap = pageMaster->currentIndex();

    kozosListak();
    qKepviselo = newList(this, "qKepviselo");
    qKepviselo->setSql(UgyfelService::kepviseloSql());
    qKepviselo->addCalcField(QStringLiteral("szulidoeshely"), FieldKind::String, 80);
    qKepviselo->onCalcFields = [](Dataset &ds) {
        QStringList parts;
        const QString hely = ds.fieldByName(QStringLiteral("TelepulesNev"))->asString();
        if (!hely.isEmpty())
            parts << hely;
        const QDate ido = ds.fieldByName(QStringLiteral("SzulIdo"))->asDate();
        if (ido.isValid())
            parts << ido.toString(QStringLiteral("yyyy.MM.dd"));
        ds.fieldByName(QStringLiteral("szulidoeshely"))->setValue(parts.join(QStringLiteral(", ")));
    };
    qMegszunesJogcim = newList(this, "qMegszunesJogcim");
    fillCodes(qMegszunesJogcim,
              {{QString(), QString()},
               {QStringLiteral("K"), QStringLiteral("Elköltözés")},
               {QStringLiteral("H"), QStringLiteral("Halál")},
               {QStringLiteral("O"), QStringLiteral("Örökbefogadottá vált")}});
    jogallasSorok();
    qJogallas->first();
    CDSKozokt = newList(this, "CDSKozokt");
    fillCodes(CDSKozokt,
              {{QStringLiteral("B"), QStringLiteral("Bölcsőde")},
               {QStringLiteral("O"), QStringLiteral("Óvodába jár")},
               {QStringLiteral("I"), QStringLiteral("Általános iskolában tanul")},
               {QStringLiteral("K"), QStringLiteral("Középfokú oktatási intézményben tanul")},
               {QStringLiteral("F"), QStringLiteral("Felsőfokú oktatási intézményben tanul")}});

    bindControls();
    createActions();

    listaSav();
}

void TfrmUgyfel::declareFields()
{
    // Grid columns in order, then the fields the pages edit.
    static const Mezo mezok[] = {
        {"rogzitesdatuma", FieldKind::DateTime, 0, "Rögzítés dátuma", false, 0, "SZ.rogzitesdatuma"},
        {"Titulus", FieldKind::String, 20, "Titulus", true, 0, "TI.MEGNEVEZES"},
        {"vez_nev", FieldKind::String, 50, "Családi neve", true, 0, "SZ.vez_nev"},
        {"uto_nev", FieldKind::String, 50, "Utónév", true, 0, "SZ.uto_nev"},
        {"UygfelNevTitulusNelkul", FieldKind::String, 101, "Név", false, 0, "(SZ.vez_nev || ' ' || SZ.uto_nev)"},
        {"szulido", FieldKind::Date, 0, "Születési idő", true, 0, "SZ.szulido"},
        {"anyjaneve", FieldKind::String, 50, "Anyja neve", true, 0, "SZ.anyjaneve"},
        {"tajszam", FieldKind::String, 11, "TAJ szám", true, 0, "SZ.tajszam"},
        {"adoszam", FieldKind::String, 14, "Adóazonosító jel", false, 0, "SZ.adoszam"},
        {"irszam", FieldKind::String, 10, "Irányítószám", true, 0, "T.IrSzam"},
        {"CIMTELEPULES", FieldKind::String, 50, "Település", true, 0, "T.TelepulesNev"},
        {"utcanev", FieldKind::String, 81, "Utca", true, 0, "U.UtcaNev"},
        {"hazszam", FieldKind::String, 40, "Házszám", true, 0, "CIM.Hazszam"},
        {"Helyrajziszam", FieldKind::String, 30, "Helyrajzi szám", true, 0, "CIM.Helyrajziszam"},
        {"aktiv", FieldKind::Boolean, 0, "Aktív", true, 0, "SZ.aktiv"},
        {"Jogallas", FieldKind::String, 20, "Jogállás", true, 0, ""},
        {"HaztartasID", FieldKind::Integer, 0, "Háztartás", false, 0, "HT.HaztartasID"},
        {"UgyfelID", FieldKind::Integer, 0, "Ügyfél", false, 0, "SZ.UgyfelID"},
        {"UgyfelNev", FieldKind::String, 50, "Név", false, 0, "SZ.UgyfelNev"},
        {"TipusID", FieldKind::String, 1, "Jogállás", false, 0, "SZ.TipusID"},
        {"titulusID", FieldKind::Integer, 0, "Titulus", false, 0, ""},
        {"neme", FieldKind::String, 1, "Neme", false, 0, ""},
        {"szulhely", FieldKind::Integer, 0, "Születési hely", false, 0, ""},
        {"telepulesnev", FieldKind::String, 50, "Születési hely", false, 0, "SH.TelepulesNev"},
        {"leanykorinev", FieldKind::String, 50, "Születési név", false, 0, ""},
        {"LeanyKoriVezNev", FieldKind::String, 50, "Születési családi név", false, 0, ""},
        {"LeanykoriUtoNev", FieldKind::String, 50, "Születési utónév", false, 0, ""},
        {"AnyjaVezNev", FieldKind::String, 50, "Anyja családi neve", false, 0, ""},
        {"AnyjaUtoNev", FieldKind::String, 50, "Anyja utóneve", false, 0, ""},
        {"szamlaszam", FieldKind::String, 26, "Számlaszám", false, 0, ""},
        {"KepviseloID", FieldKind::Integer, 0, "Törvényes képviselő", false, 0, ""},
        {"HazastarsElettarsID", FieldKind::Integer, 0, "Házastárs / élettárs", false, 0, ""},
        {"InaktivDatum", FieldKind::Date, 0, "Inaktívvá válás dátuma", false, 0, ""},
        {"NagykoruvaValas", FieldKind::Date, 0, "Nagykorú/önjogúvá válás", false, 0, ""},
        {"Kov2H3HFelulv", FieldKind::Date, 0, "Következő felülvizsgálat", false, 0, ""},
        {"nyilvantart_datum", FieldKind::Date, 0, "Nyilvántartásba vétel", false, 0, ""},
        {"pakezd", FieldKind::Date, 0, "pakezd", false, 0, ""},
    };
    mezokFelvetele(mezok);
    // Read-only display columns of the joins.
    for (const char *name : {"Titulus", "irszam", "CIMTELEPULES", "utcanev", "hazszam", "Helyrajziszam", "Jogallas",
                             "HaztartasID", "UygfelNevTitulusNelkul", "telepulesnev"})
        quMaster->fieldByName(QString::fromLatin1(name))->setReadOnly(true);
    for (const char *name : {"UgyfelNev", "vez_nev", "uto_nev", "szulido", "TipusID"})
        quMaster->fieldByName(QString::fromLatin1(name))->setRequired(true);
    quMaster->fieldByName(QStringLiteral("tajszam"))->setOnGetText([](const Field &, const QVariant &v) {
        return UgyfelService::TajDisplay(v.toString());
    });
    quMaster->fieldByName(QStringLiteral("szamlaszam"))->setOnGetText([](const Field &, const QVariant &v) {
        return UgyfelService::SzamlaszamDisplay(v.toString());
    });
    kozosMezoSzabalyok();
}

void TfrmUgyfel::bindControls()
{
    kozosKotesek();
    edTAJ->installEventFilter(this);
    m_szemelyiLap->bind(dsMaster, {UgyfelDM->qCsaladiAllapot, qKepviselo, qJogallas, qMegszunesJogcim, CDSKozokt},
                        [this] { CheckTajColor(); });
    bindLookup(lucbFoglalkozas, UgyfelDM->QFoglalkozas, QStringLiteral("ID"), QStringLiteral("NEV"), dsMaster,
               QStringLiteral("FoglalkozasID"));
    m_gazdasagiLap->bind(quMaster);
    m_penzugyiLap->bind(quMaster);
    m_kepviseloLap->bind(quMaster, qKepviselo);
}

void TfrmUgyfel::createActions()
{
    auto add = [this](QAction *&a, const char *name, const QString &caption, QToolButton *button,
                      void (TfrmUgyfel::*run)()) {
        a = ActionList1->addAction(QString::fromLatin1(name), caption);
        if (button)
            button->setDefaultAction(a);
        connect(a, &QAction::triggered, this, [this, run] { (this->*run)(); });
    };
    add(aKepviselo, "aKepviselo", QStringLiteral("..."), btnKepviselo, &TfrmUgyfel::kepviseloExecute);
    add(aHazastarsElettars, "aHazastarsElettars", QStringLiteral("..."), BSelectHazastElett,
        &TfrmUgyfel::hazastarsExecute);
    add(aSzulHelyBrowse, "aSzulHelyBrowse", QStringLiteral("..."), btnSzulHely, &TfrmUgyfel::szulHelyExecute);
    aSzulHelyBrowse->setToolTip(QStringLiteral("Születési helyek / települések karbantartása"));
    add(CsaladiAllapotDlg, "CsaladiAllapotDlg", QStringLiteral("..."), btnCsaladiAllapot,
        &TfrmUgyfel::csaladiAllapotExecute);
    CsaladiAllapotDlg->setToolTip(QStringLiteral("Családi állapot felvitele"));
    m_vegzettsegLap->bind(this, quMaster, UgyfelDM, ActionList1, UserID(),
                          [this](const DatasetError &e) { HandleDatabaseErrors(e.code(), e.message()); });
    aSzakkepzettseg = m_vegzettsegLap->aSzakkepzettseg;
    aVegzettseg = m_vegzettsegLap->aVegzettseg;
    A_SzakKepzHozzaad = m_vegzettsegLap->A_SzakKepzHozzaad;
    A_SzakKepzTorol = m_vegzettsegLap->A_SzakKepzTorol;
    add(aAllampolgarsag, "aAllampolgarsag", QStringLiteral("..."), btnAllampolgarsag,
        &TfrmUgyfel::allampolgarsagExecute);
    add(aFoglalkozas, "aFoglalkozas", QStringLiteral("..."), BTNFoglalk, &TfrmUgyfel::foglalkozasExecute);
    add(aShowKepviseltek, "aShowKepviseltek", QStringLiteral("Képviseltek lekérdezése"), nullptr,
        &TfrmUgyfel::ShowKepviseltek);
    aShowKepviseltek->setToolTip(QStringLiteral("Az ügyfél kiknek a képviselője"));

    const auto editing = [this](QAction *a) { a->setEnabled(quMaster->isEditing()); };
    for (QAction *a : {aSzulHelyBrowse, aAllampolgarsag, aHazastarsElettars, aFoglalkozas})
        ActionList1->setOnUpdate(a, editing);
    ActionList1->setOnUpdate(CsaladiAllapotDlg, [this](QAction *a) {
        a->setEnabled(quMaster->isEditing() && lucbCsaladiAllapot->isEnabled());
    });
    ActionList1->setOnUpdate(
        aKepviselo, [this](QAction *a) { a->setEnabled(quMaster->isEditing() && lucbKepviselo->isEnabled()); });
    ActionList1->setOnUpdate(aShowKepviseltek, [this](QAction *a) {
        const bool program = UgyfelService::programBeallitas(programType()).kepviseltek;
        a->setEnabled(program && quMaster->isActive() && !quMaster->isEmpty()
                      && quMaster->state() != DatasetState::Insert);
    });

    auto toggle = [this](QAction *&a, const char *name, const QString &caption, const QString &hint,
                         void (TfrmUgyfel::*run)()) {
        a = ActionList1->addAction(QString::fromLatin1(name), caption);
        a->setCheckable(true);
        a->setChecked(true);
        a->setToolTip(hint);
        connect(a, &QAction::toggled, this, [this, run] { (this->*run)(); });
        popupMaster->addAction(a);
    };
    popupMaster->addSeparator();
    toggle(aCheckTAJ, "aCheckTAJ", QStringLiteral("TAJ szám ellenőrzése"),
           QStringLiteral("A hibás TAJ szám pirosan jelenik meg a mezőben"), &TfrmUgyfel::CheckTajColor);
    toggle(aCheckSzlasz, "aCheckSzlasz", QStringLiteral("Számlaszám ellenőrzése"),
           QStringLiteral("A hibás számlaszám pirosan jelenik meg a mezőben"), &TfrmUgyfel::CheckSzamlaszamColor);
    toggle(aCheckAdoszam, "aCheckAdoszam", QStringLiteral("Adószám ellenőrzése"),
           QStringLiteral("A hibás adószám pirosan jelenik meg a mezőben"), &TfrmUgyfel::CheckAdoszamColor);
    popupMaster->addAction(aShowKepviseltek);

    nyomtatasAkciok();
}

void TfrmUgyfel::FormCreate(QObject *Sender)
{
    const Inicializalas inicializalas(this);
    TfrmUgyfelAlap::FormCreate(Sender);
    SetCanDelete(true);
    // The list's export ("Adatok exportálása fájlba", Ctrl+S).
    SetVisibleMasterSaveas(true);
    // The qualification grid is no list of its own: the dataset actions are the client's.
    SetDataSetActionSource(dsMaster);
    SetCanSelectTopN(true);
    SetTopNumber(500);
    SetColumnsAutoSort(true);
    SetMasterSort(2); // family name

    if (m_showJogallas == QLatin1String("K")) {
        setWindowTitle(QStringLiteral("Törvényes képviselők"));
        quMaster->setParam(QStringLiteral("TipusID1"), QStringLiteral("K"));
        quMaster->setParam(QStringLiteral("TipusID2"), QStringLiteral("K"));
        quMaster->fieldByName(QStringLiteral("Jogallas"))->setVisible(false);
        DefJogallas = QStringLiteral("K");
        const bool shown = UgyfelService::programBeallitas(programType()).jogallasKepviseloModban;
        lJogallas->setVisible(shown);
        lucbJogallas->setVisible(shown);
    }

    m_vegzettsegLap->open();
    // The marital states that mean living together with a spouse or partner.
    Waiting(QStringLiteral("Családi állapot..."));
    try {
        m_spouseStates = UgyfelService::HazastarsiAllapotok(quMaster->database());
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    Waiting(QStringLiteral("Lakcímek..."));
    if (m_cimKeret) {
        try {
            m_cimKeret->frame()->Open(UserID(), quMaster, RegIniFile(), GetRegSectionName(),
                                      TempTablaNev(QStringLiteral("#SzeUgyfelCim")));
        } catch (const DatasetError &e) {
            HandleDatabaseErrors(e.code(), e.message());
        }
    }
    cbSzocialisanRaszorult->setVisible(false);
    applyProgramSettings();
    openLookups();
    Waiting(QStringLiteral("2H,3H..."));
    Frame2H3H->Init(this, UserID(), pageMaster->tabText(pageMaster->indexOf(tsHHH)), dsMaster);
    Waiting(QStringLiteral("Ügyfelek..."));
    RefreshMaster();
    Waiting(QStringLiteral("Jogállás..."));
    pageMaster->setCurrentWidget(tsSzemelyi);
}

void TfrmUgyfel::applyProgramSettings()
{
    const UgyfelService::ProgramBeallitas p = UgyfelService::programBeallitas(programType());
    m_szemelyiLap->programSzerint(p);
    auto showTab = [this](QWidget *page, bool on) {
        const int i = pageMaster->indexOf(page);
        if (i >= 0)
            pageMaster->setTabVisible(i, on);
    };
    showTab(tsHaztartas, p.haztartasLap);
    showTab(tsHHH, p.hhhLap);
}

void TfrmUgyfel::openLookups()
{
    const int bit = programType() > 0 ? 1 << (programType() - 1) : 0;
    const std::pair<const char *, Dataset *> lists[] = {
        {"Családi állapot...", UgyfelDM->qCsaladiAllapot},
        {"Születési hely...", UgyfelDM->qSzulHely},
        {"Állampolgárság...", UgyfelDM->qAllampolgarsag},
        {"Szakképzettség...", UgyfelDM->qSzakkepzettseg},
        {"Végzettség...", UgyfelDM->qVegzettseg},
        {"Gazdasági aktivitás...", UgyfelDM->qGazdasagiAktivitas},
        {"Nyugdíjpénztárak...", UgyfelDM->qMaganNyugdijPenztar},
        {"Telepulés...", UgyfelDM->qTelepules},
        {"Utca...", UgyfelDM->qUtca},
        {"Pénznem...", UgyfelDM->qPenzNem},
        {"Foglalkozások...", UgyfelDM->QFoglalkozas},
        {"Tartózkodás...", quTartozkodas},
        {"Titulus...", q_titulus},
        {"Gazdasági aktivitás...", quSzeGazdaktivAktBesorolas},
        {"Gazdasági aktivitás...", quSzeGazdinaktivAktBesorolas},
        {"Képviselő...", qKepviselo},
    };
    listakMegnyitasa(lists);
    // Transfer address types of this program; the address types come with the address page.
    m_penzugyiLap->utalasiCimTipusok(bit);
    m_vegzettsegLap->reopen();
}

void TfrmUgyfel::FormDestroy(QObject *Sender)
{
    // An open period row goes first, so nothing refuses the client's cancel.
    if (Frame2H3H && Frame2H3H->CDSDetail->isEditing())
        Frame2H3H->CDSDetail->cancel();
    for (Dataset *ds : findChildren<Dataset *>())
        ds->close();
    m_vegzettsegLap->close();
    if (m_cimKeret)
        m_cimKeret->frame()->Close();
    TfrmUgyfelAlap::FormDestroy(Sender);
}

void TfrmUgyfel::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmUgyfelAlap::SerializeRegIniFile(riName, bRead);
    const QString section = GetRegSectionName();
    if (bRead) {
        aCheckTAJ->setChecked(riName.readBool(section, QStringLiteral("CheckTAJ"), true));
        aCheckSzlasz->setChecked(riName.readBool(section, QStringLiteral("CheckSZLASZ"), true));
    } else {
        riName.writeBool(section, QStringLiteral("CheckTAJ"), aCheckTAJ->isChecked());
        riName.writeBool(section, QStringLiteral("CheckSZLASZ"), aCheckSzlasz->isChecked());
    }
}

void TfrmUgyfel::showEvent(QShowEvent *event)
{
    TfrmUgyfelAlap::showEvent(event);
    btnOK->setVisible(btnOK->isVisible() && m_bkellok);
    if (!m_origRecorded) {
        m_origRecorded = true;
        OrigLathatosagok = m_szemelyiLap->lathatosagok();
        racsEltolasMerese();
        VisibleByTipusID();
        // Tab order by place, once the pages are laid out.
        tabSorrend(m_cimOldal && m_cimOldal->widget()
                       ? m_cimOldal->widget()->findChild<QWidget *>(QStringLiteral("plCim"))
                       : nullptr);
    }
}

// ---------------------------------------------------------------------------
// The list

void TfrmUgyfel::RefreshKepviselo()
{
    try {
        TUgyfelDM::open(qKepviselo);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    lucbKepviselo->refreshList();
    lucbHazastarsElettars->refreshList();
    kepviseloAdatok();
}

void TfrmUgyfel::kepviseloAdatok()
{
    m_kepviseloLap->adatok();
}

void TfrmUgyfel::ShowKepviseltek()
{
    if (!quMaster->isActive() || quMaster->isEmpty())
        return;
    const int id = quMaster->fieldByName(QStringLiteral("UgyfelID"))->asInteger();
    ShowInformationGrid(quMaster->fieldByName(QStringLiteral("UgyfelNev"))->asString() + QStringLiteral(" - ")
                            + QStringLiteral("Az ügyfél a következő ügyfelek képviselője:"),
                        UgyfelService::kepviseltekSql(id), 150);
}

void TfrmUgyfel::ListAfterOpen(ListPane &pane)
{
    TfrmUgyfelAlap::ListAfterOpen(pane);
    if (&pane == m_master && quMaster->isEmpty())
        quMasterAfterScroll(*quMaster);
}

void TfrmUgyfel::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmUgyfelAlap::quMasterAfterScroll(DataSet);
    if (quMaster->isEditing())
        return;
    loadPages();
    tajKotelezoUjra();
    VisibleByTipusID();
    hhhLapLathatosag();
    gazdAktivLathatosag();
    m_szemelyiLap->megszunes();
    m_szemelyiLap->hazastars(m_spouseStates);
    LKepviseloHianyzik->setVisible(UgyfelService::KepviseloHianyzik(
        programType(), quMaster->fieldByName(QStringLiteral("TipusID"))->asString(),
        quMaster->fieldByName(QStringLiteral("KepviseloID"))->value(),
        quMaster->fieldByName(QStringLiteral("NagykoruvaValas"))->asDate(), QDate::currentDate()));
    CheckTajColor();
    CheckSzamlaszamColor();
    CheckAdoszamColor();
}

void TfrmUgyfel::loadPages()
{
    if (InRefreshMaster() || m_saving)
        return;
    const int id = quMaster->isActive() && !quMaster->isEmpty()
        ? quMaster->fieldByName(QStringLiteral("UgyfelID"))->asInteger()
        : 0;
    if (m_cimOldal)
        m_cimOldal->load(id);
    m_vegzettsegLap->load(id);
    if (pageMaster->currentWidget() == tsHHH)
        hhhBetolt(false);
    haztartasBetolt();
}

UgyfelHaztartasOldal *TfrmUgyfel::HaztartasOldal() const
{
    return m_haztartasLap->oldal();
}

void TfrmUgyfel::haztartasBetolt()
{
    if (!m_haztartasLap->oldal() || !UgyfelService::programBeallitas(programType()).haztartasLap)
        return;
    const bool van = quMaster->isActive() && !quMaster->isEmpty() && quMaster->state() != DatasetState::Insert;
    try {
        m_haztartasLap->betolt(van ? quMaster->fieldByName(QStringLiteral("UgyfelID"))->value() : QVariant(0));
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

bool TfrmUgyfel::hhhHasznalt() const
{
    return Frame2H3H && UgyfelService::programBeallitas(programType()).hhhLap;
}

void TfrmUgyfel::hhhLapLathatosag()
{
    if (!hhhHasznalt() || !quMaster->isActive())
        return;
    const QString tipus = quMaster->fieldByName(QStringLiteral("TipusID"))->asString();
    const int lap = pageMaster->indexOf(tsHHH);
    if (lap >= 0)
        pageMaster->setTabVisible(lap, tipus.isEmpty() || tipus == QLatin1String("L") || tipus == QLatin1String("J"));
}

void TfrmUgyfel::hhhBetolt(bool csakHaMas)
{
    if (!hhhHasznalt() || m_saving)
        return;
    const bool van = quMaster->isActive() && !quMaster->isEmpty() && quMaster->state() != DatasetState::Insert;
    if (!van) {
        Frame2H3H->New();
        return;
    }
    const int id = quMaster->fieldByName(QStringLiteral("UgyfelID"))->asInteger();
    if (csakHaMas && !Frame2H3H->needRefresh(id))
        return;
    try {
        Frame2H3H->Refresh(id);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    } catch (const EAbort &) {
    }
}

void TfrmUgyfel::reloadTempLists()
{
    if (m_saving)
        return; // a failed save keeps what was typed
    const int id = quMaster->state() == DatasetState::Insert
        ? 0
        : quMaster->fieldByName(QStringLiteral("UgyfelID"))->asInteger();
    if (m_cimOldal)
        m_cimOldal->load(id);
    m_vegzettsegLap->load(id);
    hhhBetolt(false);
}

// ---------------------------------------------------------------------------
// Rules of the record

void TfrmUgyfel::VisibleByTipusID()
{
    if (!quMaster->isActive())
        return;
    const QString tipus = quMaster->fieldByName(QStringLiteral("TipusID"))->asString();
    const bool aktiv = quMaster->isEmpty() || quMaster->fieldByName(QStringLiteral("aktiv"))->asBoolean();
    const UgyfelService::TipusLathatosag v = UgyfelService::VisibleByTipusID(programType(), tipus, aktiv,
                                                                             OrigLathatosagok);
    const int lap = pageMaster->indexOf(tsKepviselo);
    if (lap >= 0)
        pageMaster->setTabVisible(lap, v.kepviseloLap);
    for (QWidget *w : std::initializer_list<QWidget *>{lKepviselo, lucbKepviselo, btnKepviselo})
        w->setVisible(v.kepviselo);
    aShowKepviseltek->setVisible(v.kepviseltek);
    m_szemelyiLap->tipusSzerint(v, UgyfelService::programBeallitas(programType()).kozoktatas);
}

void TfrmUgyfel::tajKotelezoUjra()
{
    m_szemelyiLap->tajKotelezo(programType());
}

void TfrmUgyfel::gazdAktivLathatosag()
{
    m_gazdasagiLap->lathatosag();
}

void TfrmUgyfel::dsMasterDataChange(Field *field)
{
    TfrmUgyfelAlap::dsMasterDataChange(field);
    if (!field || field->fieldName() == QLatin1String("KepviseloID"))
        kepviseloAdatok();
    if (!field)
        return;
    const QString name = field->fieldName();
    if (name == QLatin1String("szulido"))
        m_szemelyiLap->nagykorusag();
    else if (name == QLatin1String("TipusID")) {
        VisibleByTipusID();
        hhhLapLathatosag();
    } else if (name == QLatin1String("aktiv"))
        m_szemelyiLap->megszunes();
    else if (name == QLatin1String("NincsTAJ") || name == QLatin1String("TAJNemKell")) {
        tajKotelezoUjra();
        CheckTajColor();
    } else if (name == QLatin1String("tajszam") || name == QLatin1String("TAJKulfoldi"))
        CheckTajColor();
    else if (name == QLatin1String("szamlaszam"))
        CheckSzamlaszamColor();
    else if (name == QLatin1String("adoszam"))
        CheckAdoszamColor();
    else if (name == QLatin1String("GazdAktiv") || name == QLatin1String("GazdinaktivAktiv"))
        gazdAktivLathatosag();
}

void TfrmUgyfel::CheckTajColor()
{
    if (!quMaster->isActive())
        return;
    const bool bad = aCheckTAJ->isChecked() && !quMaster->fieldByName(QStringLiteral("TAJKulfoldi"))->asBoolean()
        && CHECK_TAJ(quMaster->fieldByName(QStringLiteral("tajszam"))->asString(), false) != 0;
    colour(edTAJ, bad);
}

void TfrmUgyfel::CheckSzamlaszamColor()
{
    if (!quMaster->isActive())
        return;
    colour(edSzamlaszam,
           aCheckSzlasz->isChecked()
               && CHECK_SZLASZ(quMaster->fieldByName(QStringLiteral("szamlaszam"))->asString(), false) != 0);
}

bool TfrmUgyfel::cimSzerkesztesben() const
{
    return m_cimOldal && m_cimOldal->editing();
}

bool TfrmUgyfel::cimFuggoMentese()
{
    return !m_cimOldal || m_cimOldal->postEditing();
}

void TfrmUgyfel::cimKotelezoSzinez(bool red)
{
    if (m_cimOldal)
        m_cimOldal->kotelezoSzinez(red);
}

bool TfrmUgyfel::csakSzamMezo(const QObject *watched) const
{
    return watched == edTAJ || TfrmUgyfelAlap::csakSzamMezo(watched);
}
