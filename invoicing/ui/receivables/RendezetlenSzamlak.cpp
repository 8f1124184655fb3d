/*
 * Shows outstanding invoices with the payment reminders of the current one below, and starts
 * settlement, reminder letters and the printed list from there. The master list drives the rest: a
 * scroll or a refresh reopens quFelszolitas for the current SzamlaID. RefreshMaster also keeps the
 * filter, parameters and order in use, from which the batch of letters later picks its invoices.
 * For a letter, WriteSzlaValtozok has to succeed before the word processor is started with the
 * chosen template. Which actions are enabled depends on whether there is an invoice and whether a
 * reminder is being edited.
 */
#include "invoicing/ui/receivables/RendezetlenSzamlak.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/NamedDataset.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/controls/DateFilterPanel.h"
#include "common/ui/controls/InputDatum.h"
#include "common/ui/output/SzovegSzerkKornyezet.h"
#include "common/ui/templates/SelectIratminta.h"
#include "invoicing/model/receivables/KintlevosegService.h"
#include "invoicing/model/settings/SzlaContext.h"
#include "invoicing/ui/arrears/HatralekosListaRpt.h"
#include "invoicing/ui/dialogs/PrintProgress.h"
#include "invoicing/ui/receivables/SzamlaRendezes.h"
#include "invoicing/ui/receivables/SzlaValtozoKigyujtes.h"
#include "platform/core/MessageBox.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_RendezetlenSzamlak.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <memory>

namespace {

using namespace KintlevosegService;

// Template group of the payment reminder letters.
constexpr int FelszolitoLevelek = 1;
// Printing with a progress window above this many letters.
constexpr int ProgressFelett = 2;

// Object name of the due-date filter control. GetHataridoDatum finds the control by it, so it must
// match the name the filter panel gives; without a match the date falls back to the far-future
// limit.
const QString HataridoSzuro = QStringLiteral("fcdbgMasterFizetesiHatarido");
// This setting is only read here, in FormCreate. The two below are also written back by
// SerializeRegIniFile.
const QString KulsoSzovegszerkesztoKulcs = QStringLiteral("KulsoSzovegszerkeszto");
const QString AutoFelszolitasKulcs = QStringLiteral("cbAutoFelszolitas");
const QString MasterSortKulcs = QStringLiteral("MasterSort");

} // namespace

TfrmRendezetlenSzamlak::TfrmRendezetlenSzamlak(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmRendezetlenSzamlak"));
    setWindowTitle(QStringLiteral("Kintlévőségek kezelése"));
    SetTag(5007);

    quMaster->setSql(ListaSql());
    quMaster->setKeyFields({QStringLiteral("SzamlaID")});
    Dataset &m = *quMaster;
    ListaMezo(m, "Szamlaszam", FieldKind::String, "Számlaszám", "V.Szamlaszam", 50);
    ListaMezo(m, "VevoNev", FieldKind::String, "Vevő neve", "V.VevoNev", 100);
    ListaMezo(m, "VevoTelepules", FieldKind::String, "Címe", "V.VevoTelepules", 50);
    ListaMezo(m, "Telefon", FieldKind::String, "Telefon", "V.Telefon", 30);
    ListaMezo(m, "FizetesiHatarido", FieldKind::Date, "Fizetési határidő", "V.FizetesiHatarido")
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd."));
    ListaMezo(m, "Hatralek", FieldKind::Currency, "Hátralék", "V.Hatralek").setDisplayFormat(QStringLiteral("#,##0"));
    ListaMezo(m, "OsszesHatralek", FieldKind::Currency, "Összes", "V.OsszesHatralek")
        .setDisplayFormat(QStringLiteral("#,##0"));
    // Adds a list field that is hidden at first. It returns the field by reference, so that a
    // display format or a tag can be chained to the call.
    const auto rejtett = [&m](const char *name, FieldKind kind, const char *felirat, const char *eredet,
                              int size = 0) -> Field & {
        return ListaMezo(m, name, kind, felirat, eredet, size).setVisible(false);
    };
    rejtett("SzamlaID", FieldKind::Integer, "SzamlaID", "V.SzamlaID").setTag(-1);
    rejtett("SzamlaSorszam", FieldKind::Integer, "Sorszám", "V.SzamlaSorszam");
    rejtett("SzallitoID", FieldKind::Integer, "SzallitoID", "V.SzallitoID").setTag(-1);
    rejtett("SzallitoNev", FieldKind::String, "Szállító", "V.SzallitoNev", 100);
    rejtett("VevoIrsz", FieldKind::String, "Irányítószám", "V.VevoIrsz", 6);
    rejtett("VevoUtca", FieldKind::String, "Utca", "V.VevoUtca", 50);
    rejtett("VevoHazszam", FieldKind::String, "Házszám", "V.VevoHazszam", 20);
    rejtett("FizetesiMod", FieldKind::String, "Fizetési mód", "V.FizetesiMod", 50);
    rejtett("SzamlaKelte", FieldKind::Date, "Számla kelte", "V.SzamlaKelte")
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd."));
    rejtett("TeljesitesIdeje", FieldKind::Date, "Teljesítés ideje", "V.TeljesitesIdeje")
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd."));
    rejtett("Megjegyzes", FieldKind::String, "Megjegyzés", "V.Megjegyzes", 255);
    rejtett("PenzNemRovidNev", FieldKind::String, "Pénznem", "V.PenzNemRovidNev", 6);
    rejtett("Tipus", FieldKind::Integer, "Típus", "V.Tipus");
    rejtett("MegrendelesSzama", FieldKind::String, "Megrendelés száma", "V.MegrendelesSzama", 30);
    rejtett("VevoCim", FieldKind::String, "Vevő címe", "V.VevoCim", 130);
    // The invoices are not edited in this list; settlement goes through its own dialog in
    // Rendezes.
    for (Field *f : m.fields())
        f->setReadOnly(true);

    quFelszolitas = NewNamedDataset(this, TDataModule1::adbOmniraName, "quFelszolitas", FelszolitasSql());
    quFelszolitas->addField(QStringLiteral("FelszolitasID"), FieldKind::Integer).setVisible(false).setAutoIncrement(true);
    quFelszolitas->addField(QStringLiteral("SzamlaID"), FieldKind::Integer).setVisible(false);
    quFelszolitas->addField(QStringLiteral("Datum"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Dátum"))
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd."));
    quFelszolitas->addField(QStringLiteral("Megjegyzes"), FieldKind::Memo, 1000)
        .setDisplayLabel(QStringLiteral("Megjegyzés"))
        .setVisible(false);
    // Saving writes to this table and finds the row by FelszolitasID. The id is auto-increment, so
    // onNewRecord does not fill it.
    quFelszolitas->setUpdateTable(QStringLiteral("SzlaFizetesiFelszolitasok"), {QStringLiteral("FelszolitasID")});
    dsFelszolitas = new DataSource(quFelszolitas, this);
    dsFelszolitas->setAutoEdit(false);
    // Ties a new reminder to the invoice the master list stands on. The invalid QTime makes Qt set
    // the time to midnight, so the default is today's date without a time of day.
    quFelszolitas->onNewRecord = [this](Dataset &ds) {
        ds.fieldByName(QStringLiteral("SzamlaID"))->setValue(mester("SzamlaID"));
        ds.fieldByName(QStringLiteral("Datum"))->setValue(QDateTime(SzlaContext::Today(), QTime()));
    };
    // Entering or leaving edit mode has to switch Save and Cancel on or off at once, and block
    // settlement and printing.
    quFelszolitas->onStateChange = [this](Dataset &) { UpdateActions(); };

    // Must follow the creation of quFelszolitas and dsFelszolitas, because the grid and the input
    // fields are bound to them there.
    createDesign();
}

void TfrmRendezetlenSzamlak::createDesign()
{
    // The designed page is built inside the inherited pageMaster, so the reminders appear as a tab
    // of the base window.
    Ui::TfrmRendezetlenSzamlak::setupUi(pageMaster);
    dbgFelszolitas->setDataSource(dsFelszolitas);
    BindDataFields(TSFelszolitasok, dsFelszolitas);
    plMasterClient->setVisible(true);

    ActionList1->addActions({aFelszUj, aFelszModositas, aFelszTorles, aFelszMentes, aFelszMegsem, aFizetesiFelszolitas,
                             aRendezes, aFelszolitasokNyomtatasa, aListaNyomtatasa});

    const std::pair<ActionButton *, QAction *> gombok[] = {{btnUj, aFelszUj},
                                                           {btnModositas, aFelszModositas},
                                                           {btnMentes, aFelszMentes},
                                                           {btnMegsemFelsz, aFelszMegsem},
                                                           {btnFizetesiFelszolitas, aFizetesiFelszolitas},
                                                           {btnRendezes, aRendezes}};
    // The button takes its text, enabled state and click from the action, so the handlers and
    // conditions below are written once for buttons and menus alike.
    for (const auto &[gomb, action] : gombok)
        gomb->setAction(action);

    // The bottom bar: the two prints and the word processor's box.
    btnListaNyomtatasa = new ActionButton(plMasterBottom, aListaNyomtatasa);
    btnListaNyomtatasa->setObjectName(QStringLiteral("btnListaNyomtatasa"));
    btnFelszolitasokNyomtatasa = new ActionButton(plMasterBottom, aFelszolitasokNyomtatasa);
    btnFelszolitasokNyomtatasa->setObjectName(QStringLiteral("btnFelszolitasokNyomtatasa"));
    cbSzovegszerkesztobe = new QCheckBox(QStringLiteral("Szövegszerkesztőbe"), plMasterBottom);
    cbSzovegszerkesztobe->setObjectName(QStringLiteral("cbSzovegszerkesztobe"));
    if (auto *box = qobject_cast<QBoxLayout *>(plMasterBottom->layout())) {
        // Inserting at position 0 pushes the earlier ones back, so the final order is the reverse
        // of these lines: list print, letters print, then the check box.
        box->insertWidget(0, cbSzovegszerkesztobe);
        box->insertWidget(0, btnFelszolitasokNyomtatasa);
        box->insertWidget(0, btnListaNyomtatasa);
    }

    // The reminder grid's pop-up; the list's adds the settlement and, under printing, the letter.
    popupFelszolitas = new QMenu(dbgFelszolitas);
    popupFelszolitas->setObjectName(QStringLiteral("popupFelszolitas"));
    popupFelszolitas->addActions({aFelszUj, aFelszModositas, aFelszTorles});
    dbgFelszolitas->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area Qt gives the position in viewport coordinates, hence the mapping through
    // viewport() and not through the grid itself.
    connect(dbgFelszolitas, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { popupFelszolitas->popup(dbgFelszolitas->viewport()->mapToGlobal(p)); });
    popupMaster->addSeparator();
    popupMaster->addAction(aRendezes);
    if (mNyomtat)
        mNyomtat->addAction(aFizetesiFelszolitas);

    connect(aFelszUj, &QAction::triggered, this, [this] {
        // append triggers onNewRecord, which fills in the invoice and today's date; the focus then
        // goes to the date so it can be changed.
        quFelszolitas->append();
        dtDatum->setFocus();
    });
    connect(aFelszModositas, &QAction::triggered, this, [this] {
        quFelszolitas->edit();
        mmMegjegyzes->setFocus();
    });
    connect(aFelszTorles, &QAction::triggered, this, [this] { felszolitasTorles(); });
    connect(aFelszMentes, &QAction::triggered, this, [this] {
        try {
            quFelszolitas->post();
        } catch (const DatasetError &e) {
            adatbazisHiba(e);
        }
    });
    connect(aFelszMegsem, &QAction::triggered, this, [this] { quFelszolitas->cancel(); });
    connect(aFizetesiFelszolitas, &QAction::triggered, this, [this] { FizetesiFelszolitas(); });
    connect(aRendezes, &QAction::triggered, this, [this] { Rendezes(); });
    connect(aFelszolitasokNyomtatasa, &QAction::triggered, this, [this] { FelszolitasokNyomtatasa(); });
    connect(aListaNyomtatasa, &QAction::triggered, this, [this] { ListaNyomtatasa(); });
    // The member follows the box, and SerializeRegIniFile saves the member. A change made by
    // setChecked in FormCreate arrives this way too.
    connect(cbAutoFelszolitas, &QCheckBox::toggled, this, [this](bool on) { m_autoFelszolitas = on; });

    // These three conditions are combined below and copied into the update handlers, since those
    // run long after this method has returned. Example: an invoice without reminders, not being
    // edited, allows a new one but neither modifying nor deleting.
    const auto szerkeszt = [this] { return quFelszolitas->isEditing(); };
    const auto bongeszik = [this] { return quFelszolitas->isActive() && !quFelszolitas->isEditing(); };
    const auto sor = [this] { return quFelszolitas->isActive() && !quFelszolitas->isEmpty(); };
    ActionList1->setOnUpdate(aFelszUj, [=, this](QAction *a) { a->setEnabled(bongeszik() && vanSzamla()); });
    ActionList1->setOnUpdate(aFelszModositas,
                             [=, this](QAction *a) { a->setEnabled(bongeszik() && vanSzamla() && sor()); });
    ActionList1->setOnUpdate(aFelszTorles, [=, this](QAction *a) { a->setEnabled(bongeszik() && vanSzamla() && sor()); });
    ActionList1->setOnUpdate(aFelszMentes, [=, this](QAction *a) { a->setEnabled(szerkeszt() && vanSzamla()); });
    ActionList1->setOnUpdate(aFelszMegsem, [=, this](QAction *a) { a->setEnabled(szerkeszt() && vanSzamla()); });
    // Blocked during editing because both can end in RefreshFelszolitas, which would cancel the
    // unsaved reminder.
    for (QAction *a : {aFizetesiFelszolitas, aRendezes})
        ActionList1->setOnUpdate(a, [=, this](QAction *x) { x->setEnabled(vanSzamla() && !szerkeszt()); });
    ActionList1->setOnUpdate(aFelszolitasokNyomtatasa,
                             [=, this](QAction *x) { x->setEnabled(vanSzamla() && !szerkeszt()); });
    // Needs no invoice: an empty list can be printed as well.
    ActionList1->setOnUpdate(aListaNyomtatasa, [=](QAction *x) { x->setEnabled(!szerkeszt()); });
}

void TfrmRendezetlenSzamlak::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    SetColumnsAutoSort(true);
    SetMasterReadOnly();
    const SettingsKey s = programSettings();
    // Set before the first RefreshMaster below, so the list is already read in the saved order.
    // Without a saved value the sort is 1.
    SetMasterSort(s.readInteger(ProgramSettingsSection, MasterSortKulcs, 1));
    m_kulso = s.readBool(ProgramSettingsSection, KulsoSzovegszerkesztoKulcs, false);
    cbAutoFelszolitas->setChecked(s.readBool(ProgramSettingsSection, AutoFelszolitasKulcs, false));
    AutoSaveActiveFilterControlIndex = true;
    // The list starts with the invoices due before today.
    QStringList ertekek;
    // Removes a due-date condition left among the filter values, whatever its letter case, so that
    // the one added below is the only one. Example: on 2 January 2030 the added value is
    // "FizetesiHatarido=<2030.01.02".
    for (const QString &v : FilterControlValues)
        if (!v.startsWith(QStringLiteral("FizetesiHatarido="), Qt::CaseInsensitive))
            ertekek << v;
    ertekek << QStringLiteral("FizetesiHatarido=<") + SzlaContext::Today().toString(QStringLiteral("yyyy.MM.dd"));
    FilterControlValues = ertekek;
    // Has to come after the values are assembled and before RefreshMaster, which reads the list
    // with the filter set up here.
    PutFilterFields(dbgMaster, plMasterFilter);
    timMaster->stop();
    pageMaster->setCurrentWidget(TSFelszolitasok);
    RefreshMaster();
    SetFilterControlFocus();
}

void TfrmRendezetlenSzamlak::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseZimra::SerializeRegIniFile(riName, bRead);
    // Nothing is read here, since FormCreate takes these values from the program settings itself.
    if (bRead)
        return;
    riName.writeInteger(ProgramSettingsSection, MasterSortKulcs, MasterSort());
    riName.writeBool(ProgramSettingsSection, AutoFelszolitasKulcs, m_autoFelszolitas);
}

// The base class runs the query first, then its condition, parameters and order are copied. The
// batch of letters uses these copies, so it works from the list as last read, even if a filter
// field has been changed since. The reminders are read last because scrolling does not read them
// during a refresh.
void TfrmRendezetlenSzamlak::RefreshMaster()
{
    TfrmBaseZimra::RefreshMaster();
    m_where = SaveWhereString;
    m_params = quMaster->params();
    m_order = OrderString;
    RefreshFelszolitas();
}

void TfrmRendezetlenSzamlak::quMasterAfterScroll(Dataset &ds)
{
    TfrmBaseZimra::quMasterAfterScroll(ds);
    // The cursor can move while the list is being refilled. Reading the reminders then would be
    // wasted work, as RefreshMaster does it once at the end.
    if (!InRefreshMaster())
        RefreshFelszolitas();
}

// Closes and reopens the reminders for the current invoice. Without an invoice the parameter is
// null and the grid is disabled.
void TfrmRendezetlenSzamlak::RefreshFelszolitas()
{
    // A reminder still being edited is dropped here, not saved, for instance when the user scrolls
    // to another invoice.
    if (quFelszolitas->isEditing())
        quFelszolitas->cancel();
    quFelszolitas->close();
    quFelszolitas->setParam(QStringLiteral("SzamlaID"), vanSzamla() ? mester("SzamlaID") : QVariant());
    try {
        quFelszolitas->open();
    } catch (const DatasetError &e) {
        adatbazisHiba(e);
    }
    dbgFelszolitas->setEnabled(vanSzamla());
    UpdateActions();
}

// Gives null when there is no current invoice, so a caller may ask without testing first.
QVariant TfrmRendezetlenSzamlak::mester(const char *name) const
{
    if (!vanSzamla())
        return {};
    return quMaster->fieldByName(QString::fromLatin1(name))->value();
}

// The common condition behind the action states, the reminder query and the invoice commands.
bool TfrmRendezetlenSzamlak::vanSzamla() const
{
    return quMaster->isActive() && !quMaster->isEmpty();
}

void TfrmRendezetlenSzamlak::adatbazisHiba(const DatasetError &e)
{
    ErrorSaveFile(e.message());
    ShowErrorMessage(QStringLiteral("Hiba történt az adatbázis kezelésben!\r Hibakód : %1").arg(e.code()));
}

void TfrmRendezetlenSzamlak::felszolitasTorles()
{
    if (!quFelszolitas->isActive() || quFelszolitas->isEmpty())
        return;
    if (ShowConfirmationMessage(QStringLiteral("Biztosan törli sort?"), MB_YESNO) != IDYES)
        return;
    try {
        // Deletes by id through the service, not through the dataset, so the grid knows nothing of
        // it until RefreshFelszolitas reads it again.
        FelszolitasTorles(quFelszolitas->database(), quFelszolitas->fieldByName(QStringLiteral("FelszolitasID"))->value());
    } catch (const DatasetError &e) {
        adatbazisHiba(e);
    }
    RefreshFelszolitas();
}

// The date handed to WriteSzlaValtozok with each letter. It follows the due-date filter: operator
// index 0 gives today whatever date the control holds, another operator gives the control's own
// date, and a missing control gives the end of 9999, in effect no limit.
QDate TfrmRendezetlenSzamlak::GetHataridoDatum() const
{
    const auto *szuro = plMasterFilter->findChild<TDateFilterPanelShort *>(HataridoSzuro);
    if (!szuro)
        return QDate(9999, 12, 31);
    if (szuro->OperatorIndex() == 0)
        return SzlaContext::Today();
    return szuro->Date();
}

void TfrmRendezetlenSzamlak::Rendezes()
{
    if (!vanSzamla())
        return;
    try {
        // False means the settlement did not go through, so the list is left as it is and keeps
        // its position.
        if (!SzamlaRendezese(this, UserID(), quMaster->database(), mester("SzamlaID"),
                             quMaster->fieldByName(QStringLiteral("SzamlaKelte"))->value().toDate()))
            return;
    } catch (const DatasetError &e) {
        adatbazisHiba(e);
        return;
    }
    // The whole list is read again, because a settlement can change the arrears shown and whether
    // the invoice still belongs in the list.
    RefreshMaster();
}

void TfrmRendezetlenSzamlak::FizetesiFelszolitas()
{
    if (!vanSzamla())
        return;
    QVariant minta;
    // An accepted dialog without a chosen template counts as giving up too, since minta is
    // converted to a template id further down.
    if (ShowSelectIratmintaDlg(this, UserID(), 0, FelszolitoLevelek, minta) != IDOK || minta.isNull())
        return;
    const QVariant szamla = mester("SzamlaID");
    // The reminder is recorded before the letter is made. If the database refuses it, the method
    // ends and no letter is opened.
    if (m_autoFelszolitas) {
        try {
            NapiFelszolitas(quMaster->database(), szamla, SzlaContext::Today());
        } catch (const DatasetError &e) {
            adatbazisHiba(e);
            return;
        }
        RefreshFelszolitas();
    }
    // Must run before the word processor starts, as it prepares this invoice's values for the
    // template. When it returns false there is no letter.
    if (!WriteSzlaValtozok(this, szamla, GetHataridoDatum()))
        return;
    SzovegSzerkesztoInditas(ProgramSzovegSzerkKornyezet(), UserID(), minta.toInt(), m_kulso);
}

void TfrmRendezetlenSzamlak::FelszolitasokNyomtatasa()
{
    QVariant minta;
    if (ShowSelectIratmintaDlg(this, UserID(), 0, FelszolitoLevelek, minta) != IDOK || minta.isNull())
        return;
    QVariantList szamlak;
    try {
        // The invoices are chosen in the database from the condition, parameters and order kept by
        // RefreshMaster. The grid is not walked through, so its current row does not move.
        szamlak = EgySzamlaVevonkent(quMaster->database(), m_where, m_params, m_order);
    } catch (const DatasetError &e) {
        adatbazisHiba(e);
        return;
    }
    // Asked only now because the question states the number of letters, which the query above has
    // just given.
    if (ShowConfirmationMessage(
            QStringLiteral("Biztosan ki szeretné nyomtatni a(z) %1 db dokumentumot?").arg(szamlak.size()), MB_YESNO)
        != IDYES)
        return;
    std::unique_ptr<TfrmPrintProgress> progress;
    // Two letters print without a progress window, three get one. Where there is none the pointer
    // stays null, which the loop tests before asking about cancelling.
    if (szamlak.size() > ProgressFelett)
        progress.reset(ShowPrintProgress(QStringLiteral("Dokumentumok nyomtatása"), int(szamlak.size()), true));
    // Read once before the loop, so that all letters of the batch get the same date and go the
    // same way even if the controls change meanwhile.
    const QDate hatarido = GetHataridoDatum();
    const bool szovegszerkesztobe = cbSzovegszerkesztobe->isChecked();
    for (const QVariant &szamla : szamlak) {
        // Closing the progress window counts as cancelling. It is tested before each letter, so
        // letters already started are not taken back.
        if (progress && (progress->Cancelled() || !progress->isVisible()))
            break;
        // One failure ends the whole batch instead of skipping to the next invoice.
        if (!WriteSzlaValtozok(this, szamla, hatarido))
            break;
        if (szovegszerkesztobe)
            SzovegSzerkesztoInditas(ProgramSzovegSzerkKornyezet(), UserID(), minta.toInt(), m_kulso);
        else
            SzovegSzerkesztoInditasNyomtatas(ProgramSzovegSzerkKornyezet(), UserID(), minta.toInt());
        // Here the recording follows the letter, the reverse of FizetesiFelszolitas. Invoices not
        // reached because of a cancel or an error therefore get no reminder from this batch. The
        // current time is stored along with the day.
        if (m_autoFelszolitas) {
            try {
                VevoFelszolitasai(quMaster->database(), szamla, QDateTime(SzlaContext::Today(), QTime::currentTime()));
            } catch (const DatasetError &e) {
                adatbazisHiba(e);
                break;
            }
        }
        StepPrintProgress(progress.get());
    }
    // Also reached after a break, so reminders recorded before the interruption appear in the
    // grid.
    RefreshFelszolitas();
}

void TfrmRendezetlenSzamlak::ListaNyomtatasa()
{
    // The filter lines joined by ", ".
    QString felirat = MasterSzukitesek().join(QStringLiteral(", "));
    // The two-character line break must be replaced first; the next line alone would leave the
    // carriage returns in the text. Example: "A\r\nB\r\n" becomes "A, B, ", and the loop below
    // cuts the last two characters to give "A, B".
    felirat.replace(QStringLiteral("\r\n"), QStringLiteral(", "));
    felirat.replace(QLatin1Char('\n'), QStringLiteral(", "));
    while (felirat.endsWith(QStringLiteral(", ")))
        felirat.chop(2);
    // Passes on the list's own query and parameters, so the report selects by the same filter as
    // the grid, with the filter text as its caption.
    ShowKintlevosegLista(this, UserID(), quMaster->sql(), quMaster->params(), felirat);
}

TfrmRendezetlenSzamlak *ShowRendezetlenSzamlakFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmRendezetlenSzamlak>(pOwner, nUser, bOneFrm);
}
