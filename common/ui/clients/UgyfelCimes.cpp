/*
 * Keeps the address page of a client window in step with the client list and takes it into the
 * client's save. FormCreate opens the frame's work table before it loads the list, because list
 * events may then load addresses into that table. Opening, scrolling, editing, cancelling and
 * choosing the page go through loadCim, which replaces the table's rows; a new record empties
 * them. While m_saving is set these reloads are held back, so the rows survive until
 * MasterPostInTransaction writes them under the client's ID. cimLapKeszites must have run before
 * FormCreate, since the handlers use m_cim directly.
 */
#include "common/ui/clients/UgyfelCimes.h"

#include "common/ui/base/Wait.h"
#include "common/ui/clients/UgyfelCim.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBControls.h"

#include <QLayout>
#include <QSignalBlocker>
#include <QTabWidget>

TfrmUgyfelCimes::TfrmUgyfelCimes(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmUgyfelAlap(AOwner, nUser, nType, nFormStyle)
{
}

TfrmUgyfelCimes::~TfrmUgyfelCimes() = default;

void TfrmUgyfelCimes::cimesMezok(const char *csaladiNev, std::span<const Mezo> elol, std::span<const Mezo> sajat)
{
    // Title and names, then (after the window's own columns) the address columns and the rest.
    static const Mezo mezok[] = {
        {"Titulus", FieldKind::String, 20, "Titulus", true, 40, "TI.MEGNEVEZES"},
        {"vez_nev", FieldKind::String, 50, "Családi név", true, 120, "SZ.vez_nev"},
        {"uto_nev", FieldKind::String, 50, "Utónév", true, 120, "SZ.uto_nev"},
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
        {"neme", FieldKind::String, 1, "Neme", false, 0, ""},
        {"szulhely", FieldKind::Integer, 0, "Születési hely", false, 0, ""},
        {"telepulesnev", FieldKind::String, 50, "Születési hely", false, 0, "SH.TelepulesNev"},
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
    // The 3 here and in subspan is the number of rows before irszam. With two entries in elol the
    // order is Titulus, vez_nev, uto_nev, those two, then irszam onwards; a row added among the
    // names means changing both numbers.
    const std::span<const Mezo> tabla(mezok);
    mezokFelvetele(tabla.first(3));
    mezokFelvetele(elol);
    mezokFelvetele(tabla.subspan(3));
    mezokFelvetele(sajat);
    // Replaces the caption from the table, so it must come after the fields are added.
    quMaster->fieldByName(QStringLiteral("vez_nev"))->setDisplayLabel(QString::fromUtf8(csaladiNev));
    // Each name has to match a row of mezok, the spelling of UygfelNevTitulusNelkul included; a
    // field renamed above must be renamed here too.
    for (const char *name : {"Titulus", "irszam", "CIMTELEPULES", "utcanev", "hazszam", "Helyrajziszam", "Jogallas",
                             "UygfelNevTitulusNelkul", "telepulesnev", "telepulesid", "utcaid", "Lakcim"})
        quMaster->fieldByName(QString::fromLatin1(name))->setReadOnly(true);
    for (const char *name : {"UgyfelNev", "vez_nev", "uto_nev"})
        quMaster->fieldByName(QString::fromLatin1(name))->setRequired(true);
    kozosMezoSzabalyok();
}

void TfrmUgyfelCimes::FormCreate(QObject *Sender)
{
    // Named so that it lives until FormCreate returns; an unnamed temporary would be destroyed
    // before the first step.
    const Inicializalas inicializalas(this);
    Waiting(QStringLiteral("Lakcímek..."));
    TfrmUgyfelAlap::FormCreate(Sender);
    // With this page in front, the RefreshMaster below loads no addresses: the list handlers call
    // loadCim only when tsCim is current.
    pageMaster->setCurrentWidget(tsSzemelyi);
    SetCanSelectTopN(true);
    SetCanDelete(true);
    SetColumnsAutoSort(true);
    listaBeallitasok();
    Waiting(QStringLiteral("Cím..."));
    cimMegnyitas();
    cimUtan();
    Waiting(QStringLiteral("Ügyfelek..."));
    RefreshMaster();
    openLookups();
}

void TfrmUgyfelCimes::lapokBeillesztese(QWidget *lapok, QTabWidget *forras, const QString &moveRoutine)
{
    // edMegjegyzes must be set by now; lapokKeszitese takes it from the form before calling here.
    edMegjegyzes->setDataSource(dsMaster);
    edMegjegyzes->setDataField(QStringLiteral("megjegyzes"));
    lapokAtvetele(lapok, forras);
    // The "Cím" page: the shared address frame.
    cimLapKeszites(moveRoutine);
}

void TfrmUgyfelCimes::cimLapKeszites(const QString &moveRoutine)
{
    // tsCim is the Qt parent and deletes the frame, so m_cim is only a reference to it. tsCim must
    // already have a layout.
    m_cim = new TframeUgyfelCim(tsCim);
    // Has to be set before Open; an empty name leaves the frame's default routine in place.
    if (!moveRoutine.isEmpty())
        m_cim->SetMoveRoutine(moveRoutine);
    tsCim->layout()->setContentsMargins(0, 0, 0, 0);
    tsCim->layout()->addWidget(m_cim);
    connect(m_cim, &TframeUgyfelCim::showPageRequested, this, [this] { pageMaster->setCurrentWidget(tsCim); });
    connect(m_cim, &TframeUgyfelCim::editingChanged, this, [this](bool editing) { CimSzerkesztes(editing); });
    // currentChanged arrives after the page has changed, so leaving can only be refused by
    // switching back. If tsCim is page 1 and page 2 is chosen during an address edit, m_lap is
    // still 1, page 1 is restored and m_lap stays 1.
    connect(pageMaster, &QTabWidget::currentChanged, this, [this](int index) {
        const int cim = pageMaster->indexOf(tsCim);
        if (m_lap == cim && index != cim && m_cim->IsEditing()) {
            // Without the blocker, switching back would run this handler again.
            const QSignalBlocker block(pageMaster);
            pageMaster->setCurrentIndex(cim);
            return;
        }
        m_lap = index;
        // While the client is being edited the table may hold address changes not yet saved, and a
        // reload would discard them.
        if (index == cim && !quMaster->isEditing())
            loadCim();
    });
    // The signal comes only on a change, so the starting page is recorded here for the first
    // comparison.
    m_lap = pageMaster->currentIndex();
}

void TfrmUgyfelCimes::cimMegnyitas()
{
    TryDatabase([&] {
        m_cim->Open(UserID(), quMaster, RegIniFile(), GetRegSectionName(),
                    TempTablaNev(QStringLiteral("#SzeUgyfelCim")));
    });
}

void TfrmUgyfelCimes::loadCim()
{
    if (m_saving)
        return; // a failed save keeps what was typed
    // A closed or empty list or a client being inserted gives a Null ID, which leaves the work
    // table empty.
    const bool van = quMaster->isActive() && !quMaster->isEmpty() && quMaster->state() != DatasetState::Insert;
    const QVariant id = van ? quMaster->fieldByName(QStringLiteral("UgyfelID"))->value() : QVariant();
    m_cim->RefreshCim(id);
}

void TfrmUgyfelCimes::cimEllenorzes()
{
    if (!m_cim->CheckBeforeClientPost())
        Abort();
}

void TfrmUgyfelCimes::FormDestroy(QObject *Sender)
{
    // The search is recursive, so data sets inside nested widgets close too, before the frame
    // drops its temporary table.
    for (Dataset *ds : findChildren<Dataset *>())
        ds->close();
    m_cim->Close();
    TfrmUgyfelAlap::FormDestroy(Sender);
}

void TfrmUgyfelCimes::showEvent(QShowEvent *event)
{
    TfrmUgyfelAlap::showEvent(event);
    // A window gets a show event each time it is shown again; the focus and tab order are set only
    // the first time.
    if (m_shown)
        return;
    m_shown = true;
    // The second filter cell (the family name) gets the focus.
    const QList<QWidget *> cells = plMasterFilter->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    QList<QWidget *> edits;
    // isVisibleTo ignores whether the window itself is on screen yet and leaves out cells hidden
    // on purpose. With fewer than two cells left the focus stays where it is.
    for (QWidget *w : cells)
        if (w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(this))
            edits << w;
    if (edits.size() > 1)
        edits.at(1)->setFocus();
    elsoMegjelenes();
    tabSorrend(m_cim->findChild<QWidget *>(QStringLiteral("plCim")));
}

void TfrmUgyfelCimes::ListAfterOpen(ListPane &pane)
{
    // quMasterAfterScroll skips loading during RefreshMaster, so the addresses are loaded here
    // once the list is open.
    TfrmUgyfelAlap::ListAfterOpen(pane);
    // The list may stand on another client now: the address page follows it.
    if (&pane == m_master && !quMaster->isEditing() && pageMaster->currentWidget() == tsCim)
        loadCim();
}

void TfrmUgyfelCimes::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmUgyfelAlap::quMasterAfterScroll(DataSet);
    // A reload during an edit would overwrite the address rows waiting for the save.
    if (quMaster->isEditing())
        return;
    if (!InRefreshMaster() && pageMaster->currentWidget() == tsCim)
        loadCim();
    CheckAdoszamColor();
    mezoFrissites(QString());
}

void TfrmUgyfelCimes::dsMasterDataChange(Field *field)
{
    TfrmUgyfelAlap::dsMasterDataChange(field);
    if (!field)
        return;
    const QString name = field->fieldName();
    // The comparison is case-sensitive; any other spelling of the field name goes to
    // mezoFrissites.
    if (name == QLatin1String("adoszam"))
        CheckAdoszamColor();
    else
        mezoFrissites(name);
}

void TfrmUgyfelCimes::quMasterNewRecord(Dataset &DataSet)
{
    TfrmUgyfelAlap::quMasterNewRecord(DataSet);
    if (!m_saving)
        m_cim->RefreshCim(QVariant());
}

void TfrmUgyfelCimes::quMasterAfterCancel(Dataset &DataSet)
{
    TfrmUgyfelAlap::quMasterAfterCancel(DataSet);
    // Every address edit goes with the cancel.
    loadCim();
}

void TfrmUgyfelCimes::quMasterStateChange(Dataset &DataSet)
{
    TfrmUgyfelAlap::quMasterStateChange(DataSet);
    // Loads whatever page is in front, because scrolling on another page leaves the table alone.
    // Without this, if client 5's addresses were loaded and client 8 was then edited on the
    // personal page, the save would write 5's rows to client 8.
    if (quMaster->state() == DatasetState::Edit)
        loadCim();
}

// An exception from WriteBack must leave this method, since it is what rolls the client row back
// too.
void TfrmUgyfelCimes::MasterPostInTransaction()
{
    // The client row is written; its addresses in the same transaction.
    m_cim->WriteBack(quMaster->fieldByName(QStringLiteral("UgyfelID"))->value());
}

bool TfrmUgyfelCimes::cimSzerkesztesben() const
{
    // Answers false before the address page is made, so it can be asked at that stage.
    return m_cim && m_cim->IsEditing();
}

bool TfrmUgyfelCimes::cimFuggoMentese()
{
    // False means the address was refused and is still in edit, so the client's save must not go
    // on.
    return m_cim->PostPendingCim();
}

void TfrmUgyfelCimes::cimKotelezoSzinez(bool red)
{
    if (m_cim)
        m_cim->SzinezKotelezo(red);
}
