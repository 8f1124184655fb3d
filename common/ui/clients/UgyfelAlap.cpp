/*
 * Lays the common ground of a client window: the query and delete statement on SzeUgyfel, the
 * lookup lists, the binding of edits to the row, and the rules applied while a client is typed and
 * saved. Set-up is cut into steps for the derived window to call, and their order matters: the
 * fields, the lists of kozosListak and the controls taken by elerhetosegVezerlok must exist before
 * kozosKotesek binds them. After that the row in quMaster is the shared state that the bindings,
 * colour checks and name building work on. An address being edited, reported by cimSzerkesztesben,
 * holds back the client's save and cancel buttons. Duplicate checks go through an
 * UgyfelSzerkesztes session, whose problems and questions are turned into message boxes here.
 */
#include "common/ui/clients/UgyfelAlap.h"

#include "common/ui/lists/ListWindowSupport.h"
#include "common/ui/clients/UgyfelElerhetosegLap.h"
#include "ui_UgyfelElerhetosegLap.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/Wait.h"
#include "common/ui/addresses/CimLookups.h"
#include "common/ui/addresses/Telepules.h"
#include "common/ui/codetables/KodTablak.h"
#include "common/model/lib/tsCheck.h"
#include "common/ui/lists/ControlRoutines.h"
#include "common/ui/lists/ZimraListStatement.h"
#include "common/ui/clients/RacsEltolas.h"
#include "common/model/clients/UgyfelDM.h"
#include "common/model/clients/UgyfelService.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DatasetUtils.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_UgyfelListaSav.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

TfrmUgyfelAlap::TfrmUgyfelAlap(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    // With the document save the checks and questions run before the transaction starts, so no
    // transaction waits on an open message box.
    setDocumentSave(true);
    setWindowTitle(QStringLiteral("Ügyfelek"));
    SetTag(22);
    setMinimumSize(1010, 580);

    quMaster->setSql(UgyfelService::listSql());
    quMaster->setUpdateTable(QStringLiteral("SzeUgyfel"), {QStringLiteral("UgyfelID")});
    // The client's addresses go with it (the address table's cascade), in the delete's
    // transaction; a grant or a document naming it refuses the delete (547).
    quMasterDelete->setSql(QStringLiteral("DELETE FROM SzeUgyfel WHERE UgyfelID=:UGYFELID"));
}

TfrmUgyfelAlap::~TfrmUgyfelAlap() = default;

// Asks for the DataSource as soon as the list is made; listaForras asks for it in the same way
// when a combo is bound to the list.
Dataset *TfrmUgyfelAlap::ugyfelLista(QObject *owner, const char *name, const QString &sql)
{
    Dataset *ds = OldalLista(owner, name, sql);
    DataSource::of(ds);
    return ds;
}

DataSource *TfrmUgyfelAlap::listaForras(Dataset *list)
{
    return DataSource::of(list);
}

// Turns a table of field descriptions into fields of the master query. Names and origins are read
// as Latin-1, labels as UTF-8, so accented letters belong in labels only. kozosMezoSzabalyok looks
// fields up by name and so has to come later.
void TfrmUgyfelAlap::mezokFelvetele(std::span<const Mezo> mezok)
{
    for (const Mezo &m : mezok) {
        Field &f = quMaster->addField(QString::fromLatin1(m.name), m.kind, m.size)
                       .setDisplayLabel(QString::fromUtf8(m.label))
                       .setVisible(m.visible);
        // The first character is read without a null test: a field with no origin needs an empty
        // string in the table, not a null pointer.
        if (*m.origin)
            f.setOrigin(QString::fromLatin1(m.origin));
        // The table's width is divided by 8 in whole numbers, so 100 gives a display width of 12.
        // A width of 0 leaves the field's own default.
        if (m.width > 0)
            f.setDisplayWidth(m.width / 8);
    }
}

// Scope guard for the wait window: it appears here and the destructor ends it, so it also goes
// away when an exception leaves the set-up halfway.
TfrmUgyfelAlap::Inicializalas::Inicializalas(QWidget *owner)
{
    ShowWaitFrm(owner, QStringLiteral("Inicializálás..."));
}

TfrmUgyfelAlap::Inicializalas::~Inicializalas()
{
    StopWaiting();
}

// Opens the lists in the given order and shows each text before its list, so the user sees what is
// being waited for. An entry with a null list still shows its text and opens nothing.
void TfrmUgyfelAlap::listakMegnyitasa(std::span<const std::pair<const char *, Dataset *>> listak)
{
    for (const auto &[text, list] : listak) {
        Waiting(QString::fromUtf8(text));
        if (!list)
            continue;
        TryDatabase([&] { TUgyfelDM::open(list); });
    }
}

// Moves the designed pages into the window's own tab control. Taking the page at index 0 until
// none is left keeps their order, and the title has to be read before removeTab drops it.
// removeTab does not delete the page and addTab gives it a new parent, so hiding the emptied
// container afterwards does not hide the pages.
void TfrmUgyfelAlap::lapokAtvetele(QWidget *lapok, QTabWidget *forras)
{
    while (forras->count() > 0) {
        QWidget *page = forras->widget(0);
        const QString title = forras->tabText(0);
        forras->removeTab(0);
        pageMaster->addTab(page, title);
    }
    lapok->hide();
    plMasterClient->setVisible(true);
}

// Creates the lists without opening the two SQL ones; listakMegnyitasa can do that later.
// qJogallas has no query: it is a dataset in memory with two columns, and jogallasSorok fills it.
void TfrmUgyfelAlap::kozosListak()
{
    UgyfelDM = new TUgyfelDM(this, TDataModule1::adbOmniraName);
    q_titulus = ugyfelLista(this, "q_titulus",
                            QStringLiteral("SELECT ID, MEGNEVEZES FROM SzeTitulus ORDER BY MEGNEVEZES"));
    quTartozkodas = ugyfelLista(
        this, "quTartozkodas",
        QStringLiteral("SELECT ID, Megnevezes FROM SzeMoTartozkodasJogcim WHERE Aktiv = 1 ORDER BY Megnevezes"));
    qJogallas = ugyfelLista(this, "qJogallas");
    qJogallas->addField(QStringLiteral("ID"), FieldKind::String, 1);
    qJogallas->addField(QStringLiteral("NEV"), FieldKind::String, 60);
    qJogallas->createDataSet();
}

// Needs the dataset that kozosListak created. The ids are one character long, as the ID column's
// size of 1 requires.
void TfrmUgyfelAlap::jogallasSorok()
{
    for (const auto &[id, nev] : {std::pair{"K", "Képviselő"}, std::pair{"L", "Gyermek"}, std::pair{"J", "Egyéb"}})
        TDataModule1::InsClientDataSet(*qJogallas, {QString::fromLatin1(id), QString::fromUtf8(nev)});
}

void TfrmUgyfelAlap::listaSav()
{
    // A local parent that is destroyed at the end of this method. The three widgets must have
    // moved to the bottom row by then, or they would be deleted with it and leave the member
    // pointers dangling.
    QWidget sav;
    Ui::UgyfelListaSav ui;
    ui.setupUi(&sav);
    CBAktivUgyfel = ui.CBAktivUgyfel;
    sbPanelPlussz = ui.sbPanelPlussz;
    sbPanelMinus = ui.sbPanelMinus;
    // The form's widgets go to the list's bottom row, in its order, before what is there.
    auto *box = qobject_cast<QBoxLayout *>(plMasterBottom->layout());
    int at = 0;
    for (QWidget *w : std::initializer_list<QWidget *>{CBAktivUgyfel, sbPanelPlussz, sbPanelMinus}) {
        ui.hlUgyfelListaSav->removeWidget(w);
        if (box)
            box->insertWidget(at++, w);
        else
            w->setParent(plMasterBottom);
    }
    // The clicked signal comes from the user only, not from setChecked. SetCsakAktiv can therefore
    // set the box itself without being called again and refreshing the list twice.
    connect(CBAktivUgyfel, &QCheckBox::clicked, this, [this](bool on) { SetCsakAktiv(on); });
    connect(sbPanelPlussz, &QToolButton::clicked, this, [this] { PanelPlussz(); });
    connect(sbPanelMinus, &QToolButton::clicked, this, [this] { PanelMinusz(); });
}

void TfrmUgyfelAlap::kozosMezoSzabalyok()
{
    quMaster->fieldByName(QStringLiteral("neme"))->setOnGetText([](const Field &, const QVariant &v) {
        return UgyfelService::NemeDisplay(v.toString());
    });
    // Family name, given name, settlement and street: without regard to case and accents.
    CastAccentInsensitive(
        {quMaster->fieldByName(QStringLiteral("vez_nev")), quMaster->fieldByName(QStringLiteral("uto_nev")),
         quMaster->fieldByName(QStringLiteral("CIMTELEPULES")), quMaster->fieldByName(QStringLiteral("utcanev"))});
    // The same value that SetCsakAktiv sends for a ticked box, so the first opening works as if
    // the box were on.
    quMaster->setParam(QStringLiteral("AKTIV"), 1);
    quMaster->setParam(QStringLiteral("TipusID1"), QString(QLatin1String("")));
    quMaster->setParam(QStringLiteral("TipusID2"), QString(QLatin1String("")));
}

// Copies the contact page's edits into the window's own pointers. kozosKotesek binds through these
// pointers without testing them, so this has to run first.
void TfrmUgyfelAlap::elerhetosegVezerlok(UgyfelElerhetosegLap *lap)
{
    tsElerhetoseg = lap;
    const Ui::UgyfelElerhetosegLap &ui = lap->ui();
    // clang-format off
    edTelefon = ui.edTelefon; edMobil = ui.edMobil; edFax = ui.edFax; edEmail = ui.edEmail;
    edMunkahely = ui.edMunkahely; edMunkahelyCim = ui.edMunkahelyCim;
    // clang-format on
}

// Ties the controls to the current client row. It expects the edit pointers to be set and both
// q_titulus and UgyfelDM to exist, and it dereferences them unchecked.
void TfrmUgyfelAlap::kozosKotesek()
{
    const std::pair<DBEdit *, const char *> edits[] = {
        {edVezNev, "vez_nev"},
        {edUtoNev, "uto_nev"},
        {edAnyjaVezNev, "AnyjaVezNev"},
        {edAnyjaUtoNev, "AnyjaUtoNev"},
        {edLeanyKoriVezNev, "LeanyKoriVezNev"},
        {edLeanykoriUtoNev, "LeanykoriUtoNev"},
        {edAdoszam, "adoszam"},
        {edSzemigszam, "szemigszam"},
        {edTelefon, "telefon"},
        {edMobil, "mobil"},
        {edFax, "fax"},
        {edEmail, "email"},
        {edMunkahely, "Munkahely"},
        {edMunkahelyCim, "MunkahelyCim"},
    };
    for (const auto &[edit, name] : edits) {
        edit->setDataSource(dsMaster);
        edit->setDataField(QString::fromLatin1(name));
    }
    // Only these edits pass their keys through eventFilter: the names for capital letters, the tax
    // number for the digits rule. An edit left out here gets neither, even if eventFilter or
    // csakSzamMezo names it.
    for (QWidget *w : std::initializer_list<QWidget *>{edVezNev, edUtoNev, edAnyjaVezNev, edAnyjaUtoNev,
                                                       edLeanyKoriVezNev, edLeanykoriUtoNev, edAdoszam})
        w->installEventFilter(this);

    cbAktiv->setDataSource(dsMaster);
    cbAktiv->setDataField(QStringLiteral("aktiv"));
    cbHajlektalan->setDataSource(dsMaster);
    cbHajlektalan->setDataField(QStringLiteral("hajlektalan"));
    dtpSzulIdo->setDataSource(dsMaster);
    dtpSzulIdo->setDataField(QStringLiteral("szulido"));

    // The item data is what the row stores, so these codes must agree with the "1" that
    // quMasterNewRecord presets, which shows as "Férfi".
    cbNeme->addItem(QStringLiteral("Férfi"), QStringLiteral("1"));
    cbNeme->addItem(QStringLiteral("Nő"), QStringLiteral("2"));
    cbNeme->setDataSource(dsMaster);
    cbNeme->setDataField(QStringLiteral("neme"));

    // In each of these bindings the list's key goes into the client's field while the name is
    // shown: choosing a settlement, for example, puts its TID into szulhely.
    lucbTitulus->bindLookup(listaForras(q_titulus), QStringLiteral("ID"), QStringLiteral("MEGNEVEZES"), dsMaster,
                            QStringLiteral("titulusID"));
    lucbSzulHely->bindLookup(listaForras(UgyfelDM->qSzulHely), QStringLiteral("TID"), QStringLiteral("TelepulesNev"),
                             dsMaster, QStringLiteral("szulhely"));
    lucbAllampolgarsag->bindLookup(listaForras(UgyfelDM->qAllampolgarsag), QStringLiteral("id"),
                                   QStringLiteral("megnevezes"), dsMaster, QStringLiteral("allampolgarsagid"));
    lucbTartozkodas->bindLookup(listaForras(quTartozkodas), QStringLiteral("ID"), QStringLiteral("Megnevezes"),
                                dsMaster, QStringLiteral("MoTartozkodasJogcimID"));
}

// Adds up the widths of the first five columns and 5 more: with five columns of 80 the distance is
// 405. The result is kept, so columns resized later do not count until this runs again, and the
// grid must already have its columns.
void TfrmUgyfelAlap::racsEltolasMerese()
{
    int move = 5;
    for (int c = 0; c < 5; ++c)
        move += dbgMaster->columnWidth(c);
    m_gridTabMove = move;
}

// The address panel may be null; it is then passed over and the other pages still get their tab
// order.
void TfrmUgyfelAlap::tabSorrend(QWidget *cimPanel)
{
    for (QWidget *ct : {tsSzemelyi, cimPanel, tsElerhetoseg})
        if (ct)
            TabSorrend(this, ct);
}

// The tax number check is on until a setting has been stored, because the read falls back to true.
void TfrmUgyfelAlap::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseZimra::SerializeRegIniFile(riName, bRead);
    const QString section = GetRegSectionName();
    if (bRead)
        aCheckAdoszam->setChecked(riName.readBool(section, QStringLiteral("aCheckAdoszam"), true));
    else
        riName.writeBool(section, QStringLiteral("aCheckAdoszam"), aCheckAdoszam->isChecked());
}

// ---------------------------------------------------------------------------
// The list

void TfrmUgyfelAlap::SetCsakAktiv(bool on)
{
    // The parameter alone changes nothing on the screen; the refresh runs the query with it.
    // Setting the box as well keeps it right when the call comes from code and not from a click.
    CBAktivUgyfel->setChecked(on);
    quMaster->setParam(QStringLiteral("AKTIV"), on ? 1 : 0);
    RefreshMaster();
}

// PanelMinusz takes the same controls and the same distance, so the two moves cancel out.
// racsEltolasMerese must have set the distance before either of them is used.
void TfrmUgyfelAlap::PanelPlussz()
{
    RacsKitolas({plMasterGrid, dbgMaster, plMasterFilter, sbPanelPlussz, sbPanelMinus}, m_gridTabMove);
}

void TfrmUgyfelAlap::PanelMinusz()
{
    RacsVisszahuzas({plMasterGrid, dbgMaster, plMasterFilter, sbPanelPlussz, sbPanelMinus}, m_gridTabMove);
}

// ---------------------------------------------------------------------------
// Rules of the record

void TfrmUgyfelAlap::colour(QWidget *box, bool bad)
{
    setTextRed(box, bad);
}

// Switching the check off also clears a red mark, since the colour is set on every call with an
// active query. Any result of CHECK_ADO other than 0 counts as bad.
void TfrmUgyfelAlap::CheckAdoszamColor()
{
    if (!quMaster->isActive())
        return;
    colour(edAdoszam,
           aCheckAdoszam->isChecked()
               && CHECK_ADO(quMaster->fieldByName(QStringLiteral("adoszam"))->asString(), false) != 0);
}

// The address labels are coloured through a hook because they belong to the address page;
// eventFilter clears them again when the pointer leaves the label.
void TfrmUgyfelAlap::markRequired(bool red)
{
    TfrmBaseZimra::markRequired(red);
    cimKotelezoSzinez(red);
}

// A derived window overrides this to add its own digit fields. Such a field also needs this
// window's event filter installed on it, as kozosKotesek does for the tax number.
bool TfrmUgyfelAlap::csakSzamMezo(const QObject *watched) const
{
    return watched == edAdoszam;
}

bool TfrmUgyfelAlap::eventFilter(QObject *watched, QEvent *event)
{
    // The address labels are red only while the pointer is on "Kötelező mezők".
    if (watched == lbMasterKotelezo && event->type() == QEvent::Leave)
        cimKotelezoSzinez(false);
    if (event->type() == QEvent::KeyPress && csakSzamMezo(watched)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // A shortcut (Ctrl+A, Ctrl+C) is not typed text, whatever text its key carries.
        const bool shortcut = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        // Only printable text is judged: Backspace, Tab and the arrow keys carry none and pass
        // through. A typed "a" brings the message, and returning true then keeps it out of the
        // edit.
        if (!shortcut && !text.isEmpty() && text.at(0).isPrint() && !UgyfelService::SzamKarakter(text.at(0))) {
            ShowMessageBox(QStringLiteral("Kérem csak számokat adjon meg!"), QStringLiteral("Figyelmeztetés"),
                           MB_ICONEXCLAMATION, MB_OK);
            return true;
        }
    }
    for (DBEdit *e : {edVezNev, edUtoNev, edAnyjaVezNev, edAnyjaUtoNev, edLeanyKoriVezNev, edLeanykoriUtoNev})
        if (watched == e && CapitalizeKey(e, event, true))
            return true;
    return TfrmBaseZimra::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Editing and saving

void TfrmUgyfelAlap::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    // The page comes forward first, since an edit on a hidden page cannot take the focus at once.
    pageMaster->setCurrentWidget(tsSzemelyi);
    edVezNev->setFocus();
    quMaster->fieldByName(QStringLiteral("neme"))->setValue(QStringLiteral("1"));
    quMaster->fieldByName(QStringLiteral("aktiv"))->setValue(true);
    // The birth place last saved, while it is listed.
    if (SettingsKey *ri = RegIniFile()) {
        const int hely = ri->readInteger(GetRegSectionName(), QStringLiteral("Születési hely"), 0);
        // ListSaved stored this key after the last save, and 0 means nothing is stored. The list
        // must be open before it is searched, and a negative row means the settlement is no longer
        // in it, so the field stays unset.
        if (hely > 0 && UgyfelDM->qSzulHely->isActive()
            && UgyfelDM->qSzulHely->findRow(QStringLiteral("TID"), hely) >= 0)
            quMaster->fieldByName(QStringLiteral("szulhely"))->setValue(hely);
    }
}

// The key is looked up in the database instead of being fixed in the code, so the call can fail
// and runs under TryDatabase. The row must be open for editing.
void TfrmUgyfelAlap::magyarAllampolgarsag()
{
    TryDatabase([&] {
        quMaster->fieldByName(QStringLiteral("allampolgarsagid"))
            ->setValue(UgyfelService::MagyarAllampolgarsag(quMaster->database()));
    });
}

// Locks the grid so that another client cannot be picked there while the address belongs to this
// one. The two actions are worked out again from cimSzerkesztesben, so that must already give the
// new state when this is called.
void TfrmUgyfelAlap::CimSzerkesztes(bool editing)
{
    dbgMaster->setEnabled(!editing);
    updateDataSetAction(aPostDS);
    updateDataSetAction(aCancelDS);
}

// The base decides first and this can only switch an action off, never on. When the address
// editing ends, the base's own decision stands again.
void TfrmUgyfelAlap::updateDataSetAction(QAction *action)
{
    TfrmBaseZimra::updateDataSetAction(action);
    // While an address is edited the client is neither saved nor cancelled by its buttons.
    if ((action == aPostDS || action == aCancelDS) && cimSzerkesztesben())
        action->setEnabled(false);
}

// Returns true at once when no address is being edited. Otherwise the open address is saved first,
// and its result tells whether the client's save may go on.
bool TfrmUgyfelAlap::savePending()
{
    return !cimSzerkesztesben() || cimFuggoMentese();
}

void TfrmUgyfelAlap::saveStarting()
{
    m_saving = true;
}

// The flag is cleared whatever the outcome; if a failed save left it set, the window would go on
// believing that a save is running.
void TfrmUgyfelAlap::saveFinished(bool saved)
{
    Q_UNUSED(saved);
    m_saving = false;
}

// Rebuilds the stored full names from their parts, so it has to run after the last change to a
// part and while the row is being edited. The title comes from the text shown in the combo, not
// from the row's titulusID, so the title list must be loaded.
void TfrmUgyfelAlap::osszetettNevek()
{
    auto text = [this](const char *name) { return quMaster->fieldByName(QString::fromLatin1(name))->asString(); };
    quMaster->fieldByName(QStringLiteral("UgyfelNev"))
        ->setValue(UgyfelService::UgyfelNev(lucbTitulus->displayText(), text("vez_nev"), text("uto_nev")));
    quMaster->fieldByName(QStringLiteral("anyjaneve"))
        ->setValue(UgyfelService::KetReszesNev(text("AnyjaVezNev"), text("AnyjaUtoNev")));
    quMaster->fieldByName(QStringLiteral("leanykorinev"))
        ->setValue(UgyfelService::KetReszesNev(text("LeanyKoriVezNev"), text("LeanykoriUtoNev")));
}

// Looks for other clients matching the current row, first by the same data, then by the same name.
// Equal data stops the operation either way: hibaUzenet only chooses between an error and a
// warning box. An equal name is a question, and only a "no" stops the operation. Returning
// normally means the caller may go on.
void TfrmUgyfelAlap::azonosUgyfelek(bool inserting, bool hibaUzenet)
{
    UgyfelAdatok u = UgyfelAdatok::Sorbol(*quMaster, programIdentity().ProgramType);
    u.beszuras = inserting;
    UgyfelSzerkesztes sz(quMaster->database());
    sz.setUgyfel(u);
    using P = UgyfelSzerkesztes::ProblemaFajta;
    if (auto p = sz.problema(P::AzonosAdatok)) {
        if (!hibaUzenet)
            p->megjelenes = UgyfelSzerkesztes::Megjelenes::Figyelmeztetes;
        problemaMutatasa(*p);
        Abort();
    }
    if (const auto k = sz.kerdes(UgyfelSzerkesztes::KerdesFajta::AzonosNev); k && !kerdesValasza(*k))
        Abort();
}

void TfrmUgyfelAlap::problemaMutatasa(const UgyfelSzerkesztes::Problema &p)
{
    showProblem(preSaveProblem(p));
}

bool TfrmUgyfelAlap::kerdesValasza(const UgyfelSzerkesztes::Kerdes &k)
{
    const SaveQuestion q = preSaveQuestion(k);
    return ask(q.text, q.box);
}

// Only a problem marked Hiba is passed on as an error. This is how the warning set in
// azonosUgyfelek reaches the message box.
SaveProblem preSaveProblem(const UgyfelSzerkesztes::Problema &p)
{
    return saveProblemOf(p, p.megjelenes == UgyfelSzerkesztes::Megjelenes::Hiba);
}

// A question marked as a warning gets the warning box; any other kind gets the plain confirmation.
SaveQuestion preSaveQuestion(const UgyfelSzerkesztes::Kerdes &k)
{
    return {k.szoveg, k.megjelenes == UgyfelSzerkesztes::Megjelenes::Figyelmeztetes ? QuestionBox::WarningBox
                                                                                    : QuestionBox::Confirmation};
}

// Other panes of the window go straight to the base. For the client list, the birth place and
// citizenship are remembered as presets; quMasterNewRecord reads the birth place back. Without a
// row limit the list keeps the order it had.
void TfrmUgyfelAlap::ListSaved(ListPane &pane)
{
    if (&pane == m_master) {
        if (SettingsKey *ri = RegIniFile()) {
            ri->writeInteger(GetRegSectionName(), QStringLiteral("Születési hely"),
                             quMaster->fieldByName(QStringLiteral("szulhely"))->asInteger());
            ri->writeInteger(GetRegSectionName(), QStringLiteral("Állampolgárság"),
                             quMaster->fieldByName(QStringLiteral("allampolgarsagid"))->asInteger());
        }
        // A list cut to its first rows shows the newest first, so the saved client is among them.
        if (ZimraListStatement::rowLimit(CanSelectTopN(), BorderStyle() == bsDialog || GetFormStyle() == FormStyleModal,
                                         MindenTetelMegjelenitese, TopNumber())
            > 0) {
            SetMasterSort(0);
            OrderString = UgyfelService::UjakElolRendezes();
        }
    }
    TfrmBaseZimra::ListSaved(pane);
}

// ---------------------------------------------------------------------------
// Pickers

void UgyfelKodTablabol(QObject *owner, int tag, int user, Dataset &ugyfel, const QString &fieldName,
                       const QString &table, Dataset *list, DBLookupComboBox *combo,
                       const std::function<void(const DatasetError &)> &hiba)
{
    Field *field = ugyfel.fieldByName(fieldName);
    // The dialog works on this copy, so a cancelled choice never reaches the client's row.
    QVariant value = field->value();
    bool changed = false;
    const int result = ShowKodTablakDlg(owner, tag, table, value, user, changed);
    // Tested apart from the result, because the user may edit the code table and then cancel the
    // choice. The combo must show the edited table in that case too.
    if (changed) {
        try {
            TUgyfelDM::open(list);
        } catch (const DatasetError &e) {
            hiba(e);
        }
        combo->refreshList();
    }
    // Comes after the reload, so that a code just added in the dialog is already in the combo's
    // list when the field takes it. Outside editing the choice is dropped.
    if (result == IDOK && ugyfel.isEditing())
        field->setValue(value);
}

// This dialog does not report whether settlements were changed, so the birth place list is
// reloaded every time, even after a cancel. The chosen settlement key is not what szulhely stores,
// hence the conversion through SzulHelyTelepules. If the reload throws, the field keeps its old
// value.
void TfrmUgyfelAlap::szulHelyExecute()
{
    Field *field = quMaster->fieldByName(QStringLiteral("szulhely"));
    QVariant value = field->value();
    const int result = ShowTelepulesDlg(this, UserID(), QStringLiteral("TelepulesID"), value);
    TryDatabase([&] {
        TUgyfelDM::open(UgyfelDM->qSzulHely);
        lucbSzulHely->refreshList();
        if (result == IDOK && quMaster->isEditing())
            field->setValue(UgyfelService::SzulHelyTelepules(quMaster->database(), value));
    });
}

// The shared picker is a free function with no access to the window's error handling, so the
// handler is passed in.
void TfrmUgyfelAlap::allampolgarsagExecute()
{
    UgyfelKodTablabol(this, 23, UserID(), *quMaster, QStringLiteral("allampolgarsagid"), QStringLiteral("SzeAllampolgarsag"),
                      UgyfelDM->qAllampolgarsag, lucbAllampolgarsag,
                      [this](const DatasetError &e) { HandleDatabaseErrors(e.code(), e.message()); });
}
