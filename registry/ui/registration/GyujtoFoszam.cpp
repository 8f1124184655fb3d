/*
 * Runs the register window for collectives: a year and book choice above a master list, with an
 * editing panel for the current record. Choosing a year or book first decides whether the register
 * is open, then rereads the list; dataset events then bring the buttons up to date.
 * UpdateGyujtoControls grants actions from the record's state and UpdateGyujtoJogok afterwards
 * only withdraws them, so that order matters. Saving passes through quMasterBeforePost, where the
 * service checks and completes the record. With Adatokviewlogolas set, the panel is hidden on each
 * move between records, so that showing it again can be logged as a viewing.
 */
#include "registry/ui/registration/GyujtoFoszam.h"
#include "registry/ui/registration/GyujtoKonyvek.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/DBCommFunc.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/Wait.h"
#include "platform/core/MessageBox.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/registration/GyujtoEloadoiIvA3.h"
#include "registry/model/registration/IktatasService.h"
#include "registry/ui/registration/SablonAblak.h"
#include "registry/ui/archive/Agazatoktree.h"
#include "registry/ui/archive/Elintezesiido.h"
#include "registry/ui/archive/Irattarijelagazat.h"
#include "registry/model/shell/TavrinContext.h"
#include "ui_GyujtoFoszam.h"
#include "ui_GyujtoFoszamFelso.h"
#include "platform/ui/BoxInsert.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

namespace gyujto_foszam_ablak {

const QString GyujtoPanelLathato = QStringLiteral("Az adatok fül elrejthető.");
const QString GyujtoPanelRejtett = QStringLiteral(
    "A megfelelő soron az egér balgombjának kétszer kattintva az adatok fül megjelenik.");

} // namespace gyujto_foszam_ablak

using namespace gyujto_foszam_ablak;

// Defines the fields, lookups and actions but opens no dataset itself; FormCreate does that once
// the settings and the year are known.
TfrmGyujtoFoszam::TfrmGyujtoFoszam(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimraIkt(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmGyujtoFoszam"));
    setWindowTitle(GyujtoFoszamSzoveg::Cim);
    SetTag(GyujtoFoszamJog::Ablak);
    SetTableIDName(QStringLiteral("IktFoszamID"));
    const GyujtoFoszamService sv = service();
    // A starting statement only: listaOlvasas sets the SQL again, with or without the book filter,
    // before it reads the list.
    quMaster->setSql(sv.ListaSql(false));
    // Updates go to IktFoszam alone, which is why the fields with texts from other tables below
    // are read-only.
    quMaster->setUpdateTable(QStringLiteral("IktFoszam"), {QStringLiteral("IktFoszamID")});
    quMaster->setKeyFields({QStringLiteral("IktFoszamID")});
    const auto mezo = [this](const char *name, FieldKind kind, int size, const char *label) -> Field & {
        return quMaster->addField(QString::fromLatin1(name), kind, size)
            .setDisplayLabel(QString::fromUtf8(label))
            .setOrigin(QString::fromLatin1(name));
    };
    // Given by the save, never typed: its box is read-only.
    mezo("IFFoGyujto", FieldKind::Integer, 0, "Gyűjtő");
    mezo("IFTargy", FieldKind::String, 150, "Tárgy").setRequired(true);
    quMaster->addField(QStringLiteral("ElintIdo"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Elintézési idő"))
        .setOrigin(QStringLiteral("E.Megnevezes"))
        .setReadOnly(true);
    quMaster->addField(QStringLiteral("IrattariTetel"), FieldKind::String, 600)
        .setDisplayLabel(QStringLiteral("Irattári tételszám"))
        .setReadOnly(true);
    quMaster->addField(QStringLiteral("foszamallapotneve"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Állapot"))
        .setOrigin(QStringLiteral("A.Megnevezes"))
        .setReadOnly(true);
    // Hidden fields still have to be defined: the code reads and sets them by name although the
    // grid does not show them.
    const auto rejtett = [this](const char *name, FieldKind kind, int size = 0) -> Field & {
        return quMaster->addField(QString::fromLatin1(name), kind, size)
            .setOrigin(QString::fromLatin1(name))
            .setVisible(false);
    };
    rejtett("IktFoszamID", FieldKind::Integer).setAutoIncrement(true);
    for (const char *f : {"IFEv", "IFIktatoKonyvID", "IFSzervEgysegID", "IFGyujtoElintIdo", "IFIrattariJel",
                          "IFAgazatID", "IktAllapotID", "IFSavID", "RogzitoID"})
        rejtett(f, FieldKind::Integer);
    rejtett("IFIrattariJelKod", FieldKind::String, 20);
    rejtett("Aktiv", FieldKind::Boolean);
    rejtett("IFLogolas", FieldKind::Boolean);
    for (const char *f : {"IFirataridatum", "IFSelejtezesdatuma", "IFLevertardatuma"})
        rejtett(f, FieldKind::Date);
    rejtett("RogzitesDatuma", FieldKind::DateTime);
    rejtett("IFMegjegyzes", FieldKind::Memo);
    for (const char *f : {"IrattariKod", "IrattariMegnev", "ElintNapSzam"})
        quMaster->addField(QString::fromLatin1(f), FieldKind::String, 600).setVisible(false).setReadOnly(true);
    // The id is what gets saved, so it is the required field; it carries the same label as the
    // read-only text ElintIdo, the one the user sees in the list.
    quMaster->fieldByName(QStringLiteral("IFGyujtoElintIdo"))->setRequired(true);
    quMaster->fieldByName(QStringLiteral("IFGyujtoElintIdo"))->setDisplayLabel(QStringLiteral("Elintézési idő"));

    // --- the lists ---
    DataSource *dsIktatoKonyv, *dsIrattarijel, *dsAgazat, *dsElintIdo;
    const auto lista = [this](const char *name, const QString &sql, DataSource *&source) {
        return SablonAblak::Lista(this, quMaster, name, sql, source);
    };
    quIktatoKonyv = lista("quIktatoKonyv", sv.KonyvSql(true), dsIktatoKonyv);
    quIrattarijel = lista("quIrattarijel", sv.IrattariJelSql(), dsIrattarijel);
    quAgazat = lista("quAgazat", sv.AgazatSql(), dsAgazat);
    quElintIdo = lista("quElintIdo", GyujtoFoszamService::ElintIdoSql(), dsElintIdo);

    // --- year and book above the list ---
    Ui::TfrmGyujtoFoszamFelso felso;
    plFelso = new QWidget;
    felso.setupUi(plFelso);
    cbEv = felso.cbEv;
    lbIktatoKonyv = felso.lbIktatoKonyv;
    dblcbIktatoKonyvValaszt = felso.dblcbIktatoKonyvValaszt;
    insertIntoBox(plMaster, 0, plFelso);
    // QComboBox emits activated only on a user's choice, so filling or setting the boxes from code
    // does not reread the list.
    connect(cbEv, &QComboBox::activated, this, [this](int i) { EvValasztas(cbEv->itemData(i).toInt()); });
    connect(dblcbIktatoKonyvValaszt, &QComboBox::activated, this, [this](int i) { KonyvValasztas(i); });

    // --- the pages ---
    Ui::TfrmGyujtoFoszam::setupUi(pageMaster);
    const auto kot = [this](auto *control, const char *field) {
        control->setDataSource(dsMaster);
        control->setDataField(QString::fromLatin1(field));
    };
    kot(DBEGyujto, "IFFoGyujto");
    DBEGyujto->setReadOnly(true);
    kot(DBETargy, "IFTargy");
    kot(dtpIrattarba, "IFirataridatum");
    kot(dtpSelejtezes, "IFSelejtezesdatuma");
    kot(dtpLevertar, "IFLevertardatuma");
    SablonAblak::Kot(dblcIrattariJel, dsIrattarijel, dsMaster, "IFIrattariJel");
    SablonAblak::Kot(dblcAgazat, dsAgazat, dsMaster, "IFAgazatID", "IktAgazatID");
    SablonAblak::Kot(dblcElintIdo, dsElintIdo, dsMaster, "IFGyujtoElintIdo");
    connect(dblcIrattariJel, &QComboBox::activated, this, [this] { IrattariJelValasztva(); });
    plMasterClient->setVisible(true);

    // --- the actions ---
    ActionList1->addActions({ActGyujtolezarasa, ActGyujtonyitas, actMasterTorles, Acmasterpanelvisible,
                             acmasterpanelnotvisible, actIrattarijel, actagazat, actElintIdo});
    connect(ActGyujtolezarasa, &QAction::triggered, this, [this] { ActGyujtolezarasaExecute(); });
    connect(ActGyujtonyitas, &QAction::triggered, this, [this] { ActGyujtonyitasExecute(); });
    connect(actMasterTorles, &QAction::triggered, this, [this] { actMasterTorlesExecute(); });
    popupMaster->addAction(actMasterTorles);
    connect(Acmasterpanelvisible, &QAction::triggered, this, [this] { AcmasterpanelvisibleExecute(); });
    connect(acmasterpanelnotvisible, &QAction::triggered, this, [this] { acmasterpanelnotvisibleExecute(); });
    popupMaster->addAction(Acmasterpanelvisible);
    popupMaster->addAction(acmasterpanelnotvisible);
    connect(actIrattarijel, &QAction::triggered, this, [this] { actIrattarijelExecute(); });
    connect(actagazat, &QAction::triggered, this, [this] { actagazatExecute(); });
    connect(actElintIdo, &QAction::triggered, this, [this] { actElintIdoExecute(); });
    btnIrattariJel->setDefaultAction(actIrattarijel);
    btnAgazat->setDefaultAction(actagazat);
    btnElintIdo->setDefaultAction(actElintIdo);
    // These three share the update rule of the base window's master actions.
    for (QAction *a : {actIrattarijel, actagazat, actElintIdo})
        ActionList1->setOnUpdate(a, [this](QAction *act) { actMasteractionUpdate(act); });
    actElemNyomtat->setText(QStringLiteral("Gyűjtős előadói ív nyomtatása"));
    actElemNyomtat->setIconText(QStringLiteral("Előadói ív"));
    // Drops the handlers connected so far; otherwise the earlier print action would run along with
    // the one connected next.
    disconnect(actElemNyomtat, &QAction::triggered, nullptr, nullptr);
    connect(actElemNyomtat, &QAction::triggered, this, [this] { actElemNyomtatExecute(); });
    // The lambda reads Eladoiviratmintabol at each update, so it follows the value that FormCreate
    // loads later.
    ActionList1->setOnUpdate(actElemNyomtat, [this](QAction *a) {
        a->setVisible(!quMaster->isEditing() && !(Eladoiviratmintabol));
        a->setEnabled(quMaster->isActive() && !quMaster->isEmpty());
    });
    Sbgyujtoszamzar = new QToolButton;
    Sbgyujtoszamzar->setObjectName(QStringLiteral("Sbgyujtoszamzar"));
    Sbgyujtoszamzar->setText(QStringLiteral("Lezár"));
    // The caption decides what a click does: UpdateGyujtoControls sets it to "Nyitás" or "Lezár",
    // so a changed wording must be changed in both places.
    connect(Sbgyujtoszamzar, &QToolButton::clicked, this, [this] {
        if (Sbgyujtoszamzar->text() == QStringLiteral("Nyitás"))
            ActGyujtonyitasExecute();
        else
            ActGyujtolezarasaExecute();
    });
    insertIntoBox(plMasterBottom, 0, Sbgyujtoszamzar);
    // Goes through the same method as the menu item, so a double click is logged as a viewing
    // under the same conditions.
    connect(dbgMaster, &QAbstractItemView::doubleClicked, this, [this] { AcmasterpanelvisibleExecute(); });
}

// Builds a new service for each call, so it carries the window's current title, user and
// connection; nothing is kept in it between calls.
GyujtoFoszamService TfrmGyujtoFoszam::service() const
{
    return GyujtoFoszamService(quMaster->database(), windowTitle(), UserID(), programIdentity().ProgramType);
}

// Without the data module the answer is no, so a missing module hides functions rather than
// granting them.
bool TfrmGyujtoFoszam::jog(int jogID) const
{
    return DataModule1 && DataModule1->IsActiveFunction(UserID(), jogID);
}

QVariant TfrmGyujtoFoszam::mezo(const char *name) const
{
    return quMaster->fieldByName(QString::fromLatin1(name))->value();
}

// The number the user sees, used in messages and logs; service calls that change a record take
// IktFoszamID instead.
qint64 TfrmGyujtoFoszam::gyujtoSzam() const
{
    return mezo("IFFoGyujto").toLongLong();
}

qint64 TfrmGyujtoFoszam::KivalasztottKonyv() const
{
    // With the book choice hidden, the first entry counts as chosen. An empty box gives 0 either
    // way: index -1 is caught below, and itemData(0) is then invalid and converts to 0.
    const int i = EgyIktatoKonyvLatszodik ? dblcbIktatoKonyvValaszt->currentIndex() : 0;
    return i >= 0 ? dblcbIktatoKonyvValaszt->itemData(i).toLongLong() : 0;
}

void TfrmGyujtoFoszam::FormCreate(QObject *Sender)
{
    ShowWaitFrm(this, QStringLiteral("Inicializálás..."));
    // Ends the wait display when the method is left, by whichever path.
    const WaitingScope varakozasVege;
    TfrmBaseZimraIkt::FormCreate(Sender);
    SablonAblak::Megnyitas(this);
    FileSaveMasterAs->setVisible(true);
    actListaNyomtat->setVisible(false);
    const SettingsKey beallitas = SettingsKey::program(programRegistryKeyName());
    const auto olvas = [&beallitas](const char *name) {
        return beallitas.readBool(ProgramSettingsSection, QString::fromLatin1(name), false);
    };
    // Read before the lists are loaded: listaOlvasas and KivalasztottKonyv depend on
    // EgyIktatoKonyvLatszodik, and the panel handling on Adatokviewlogolas.
    EgyIktatoKonyvLatszodik = olvas("EgyIktatoKonyvLatszodik");
    Adatokviewlogolas = olvas("Adatokviewlogolas");
    Eladoiviratmintabol = olvas("Eladoiviratmintabol");
    KulsoSzovegszerkeszto = olvas("KulsoSzovegszerkeszto");
    A3nyomtatasMagyarazattal = olvas("A3nyomtatasMagyarazattal");
    TryDatabase([&] {
        Waiting(QStringLiteral("Iktatott évek .."));
        // The year comes from the registration date in the context, not from the clock. It must be
        // set before the item list and the books are read, as both use it.
        m_ev = tavrinContext().GetIktatasDatuma().year();
        {
            // Keeps the box quiet while it is emptied and filled.
            const QSignalBlocker b(cbEv);
            cbEv->clear();
            for (int ev : service().Evek())
                cbEv->addItem(QString::number(ev), ev);
            const int i = cbEv->findData(m_ev);
            if (i >= 0)
                cbEv->setCurrentIndex(i);
        }
        Waiting(QStringLiteral("Iratárijelek olvasása.."));
        quIrattarijel->setParam(QStringLiteral("EV"), m_ev);
        quIrattarijel->open();
        Waiting(QStringLiteral("Elintézési idők olvasása.."));
        quElintIdo->open();
        Waiting(QStringLiteral("Ágazatok olvasása.."));
        quAgazat->open();
        Waiting(QStringLiteral("Iktató könyv olvasása.."));
        konyvekOlvasasa();
    });
    lbIktatoKonyv->setVisible(EgyIktatoKonyvLatszodik);
    dblcbIktatoKonyvValaszt->setVisible(EgyIktatoKonyvLatszodik);
    // Needs the books loaded above, since it looks at the selected one; the list is read only
    // after that.
    nyitottDontes();
    pageMaster->setCurrentWidget(TSAdatok);
    listaOlvasas();
    // With viewing logged, the window starts with the panel hidden, so the first record counts as
    // viewed only when the user opens it.
    if (Adatokviewlogolas)
        acmasterpanelnotvisibleExecute();
    else
        AcmasterpanelvisibleExecute();
}

void TfrmGyujtoFoszam::konyvekOlvasasa()
{
    GyujtoKonyvekToltese(quIktatoKonyv, dblcbIktatoKonyvValaszt, service(), m_ev, jog(GyujtoFoszamJog::MindenKonyv),
                         UserID());
}

// Sets m_nyitott, on which inserting, modifying, deleting and closing all depend. Call it after
// each change of year or book and before the list is read.
void TfrmGyujtoFoszam::nyitottDontes()
{
    // Starts from false, so a failed query leaves the year counted as closed and the changing
    // actions hidden.
    bool nyitott = false;
    TryDatabase([&] { nyitott = !service().EvLezart(m_ev); });
    m_nyitott = GyujtoKonyvNyitott(quIktatoKonyv, KivalasztottKonyv(), nyitott);
    // This can only take actions away; those a newly chosen open year allows come back through
    // UpdateGyujtoControls.
    UpdateGyujtoJogok();
}

// Rereads the list for m_ev and, if the book choice is shown, for the selected book.
void TfrmGyujtoFoszam::listaOlvasas()
{
    quMaster->close();
    quMaster->setSql(service().ListaSql(EgyIktatoKonyvLatszodik));
    quMaster->setParam(QStringLiteral("EV"), m_ev);
    // The KONYV parameter is set under the same flag that was passed to ListaSql, so the statement
    // and its parameters have to change together.
    if (EgyIktatoKonyvLatszodik)
        quMaster->setParam(QStringLiteral("KONYV"), KivalasztottKonyv());
    RefreshMaster();
}

void TfrmGyujtoFoszam::EvValasztas(int ev)
{
    // An entry without a year converts to 0 and is ignored.
    if (ev <= 0)
        return;
    m_ev = ev;
    TryDatabase([&] {
        // The books depend on the year, so they are reloaded before nyitottDontes looks at the
        // selected one.
        konyvekOlvasasa();
        quIrattarijel->close();
        quIrattarijel->setParam(QStringLiteral("EV"), m_ev);
        quIrattarijel->open();
    });
    nyitottDontes();
    listaOlvasas();
}

// The books and the filing items depend on the year only, so a change of book decides the open
// state again and rereads just the list.
void TfrmGyujtoFoszam::KonyvValasztas(int index)
{
    dblcbIktatoKonyvValaszt->setCurrentIndex(index);
    nyitottDontes();
    listaOlvasas();
}

void TfrmGyujtoFoszam::ListAfterOpen(ListPane &pane)
{
    TfrmBaseZimraIkt::ListAfterOpen(pane);
    // Only the master list matters here, and m_olvas stops the method from entering itself again
    // while the refreshes below run.
    if (&pane != m_master || m_olvas)
        return;
    m_olvas = true;
    TryDatabase([&] {
        if (quIrattarijel->isActive())
            quIrattarijel->refresh();
        if (quAgazat->isActive())
            quAgazat->refresh();
        // Every opening of the master list that gets this far is logged with its number of
        // records.
        service().ListaNaplo(quMaster->recordCount());
    });
    m_olvas = false;
    UpdateGyujtoControls();
}

// Fills a new record after the base class has set its own defaults: year, active flag, state and,
// from the chosen book, the unit and filing item.
void TfrmGyujtoFoszam::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimraIkt::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("IFEv"))->setValue(m_ev);
    quMaster->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
    quMaster->fieldByName(QStringLiteral("IktAllapotID"))->setValue(FoszamAllapot::Folyamatban);
    const qint64 konyv = KivalasztottKonyv();
    // With several books the field stays unset here; quMasterBeforePost puts the chosen book in
    // when saving.
    if (dblcbIktatoKonyvValaszt->count() == 1)
        quMaster->fieldByName(QStringLiteral("IFIktatoKonyvID"))->setValue(konyv);
    // locate also moves the book list to the found row, and the values below are read from that
    // row.
    if (konyv > 0 && quIktatoKonyv->locate(QStringLiteral("IktatoKonyvID"), konyv)) {
        quMaster->fieldByName(QStringLiteral("IFSzervEgysegID"))
            ->setValue(quIktatoKonyv->fieldByName(QStringLiteral("SzervID"))->value());
        const QVariant tetel = mezo("IFIrattariJel");
        // The book's item is only a default: a value already in the field is kept. The id and its
        // code are set together so that they match.
        if (tetel.isNull() || tetel.toInt() == 0) {
            quMaster->fieldByName(QStringLiteral("IFIrattariJel"))
                ->setValue(quIktatoKonyv->fieldByName(QStringLiteral("IFIrattariJel"))->value());
            quMaster->fieldByName(QStringLiteral("IFIrattariJelKod"))
                ->setValue(quIktatoKonyv->fieldByName(QStringLiteral("IFIrattariJelKod"))->value());
        }
    }
}

// The last check before a record is written. The service works on a map of the columns to be
// saved; a refusal shows its message and Abort stops the save.
void TfrmGyujtoFoszam::quMasterBeforePost(Dataset &DataSet)
{
    TfrmBaseZimraIkt::quMasterBeforePost(DataSet);
    const bool uj = quMaster->state() == DatasetState::Insert;
    QVariantMap regi, sor;
    // Old and new values are gathered under the same names so that Valtozott can compare them.
    for (const QString &o : GyujtoFoszamService::MentettOszlopok()) {
        const Field *f = quMaster->fieldByName(o);
        regi.insert(o, f->oldValue());
        sor.insert(o, f->value());
    }
    // A new record always gets the book chosen above the list, whatever quMasterNewRecord left in
    // the field.
    if (uj)
        sor.insert(QStringLiteral("IFIktatoKonyvID"), KivalasztottKonyv());
    // Remembered for MasterPostInTransaction, which writes the log entry for new records.
    m_ujMentes = uj;
    GyujtoEredmeny e;
    try {
        // The last argument says whether an existing record was changed; for a new one it is false
        // without a comparison.
        e = service().Elokeszit(sor, uj, !uj && GyujtoFoszamService::Valtozott(regi, sor));
    } catch (const DatasetError &err) {
        HandleDatabaseErrors(err.code(), err.message());
        Abort();
    }
    if (!e.ok) {
        m_ujMentes = false;
        ShowErrorMessage(e.uzenet);
        Abort();
    }
    // Copies these values from the map back to the dataset. A column that the service is to fill
    // must be listed here, or its value never reaches the record.
    for (const char *o : {"IFFoGyujto", "IFIktatoKonyvID", "IFIrattariJelKod", "IFSelejtezesdatuma", "IFLevertardatuma",
                          "IktAllapotID", "IFLogolas"}) {
        const QString nev = QString::fromLatin1(o);
        quMaster->fieldByName(nev)->setValue(sor.value(nev));
    }
}

void TfrmGyujtoFoszam::MasterPostInTransaction()
{
    TfrmBaseZimraIkt::MasterPostInTransaction();
    // The key is auto-increment, so the log entry is written here, with the record's id, and not
    // in quMasterBeforePost.
    if (m_ujMentes)
        service().UjNaplo(mezo("IktFoszamID").toLongLong());
}

void TfrmGyujtoFoszam::ListAfterPost(ListPane &pane)
{
    // The mark belongs to one save only; left set, it would log the next change as a new record.
    m_ujMentes = false;
    TfrmBaseZimraIkt::ListAfterPost(pane);
    if (&pane == m_master && Adatokviewlogolas)
        acmasterpanelnotvisibleExecute();
}

void TfrmGyujtoFoszam::quMasterAfterCancel(Dataset &DataSet)
{
    TfrmBaseZimraIkt::quMasterAfterCancel(DataSet);
    if (Adatokviewlogolas)
        acmasterpanelnotvisibleExecute();
}

void TfrmGyujtoFoszam::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseZimraIkt::quMasterAfterScroll(DataSet);
    // Hiding the panel on each move makes the user open it for every record, so each viewing gets
    // its own log entry. During editing it stays open.
    if (Adatokviewlogolas && !quMaster->isEditing())
        acmasterpanelnotvisibleExecute();
    UpdateGyujtoControls();
}

void TfrmGyujtoFoszam::quMasterStateChange(Dataset &DataSet)
{
    TfrmBaseZimraIkt::quMasterStateChange(DataSet);
    // Editing needs the panel. Showing it from here writes no viewing entry, because the dataset
    // is already in an editing state.
    if (quMaster->isEditing())
        AcmasterpanelvisibleExecute();
    UpdateGyujtoControls();
}

// Matches the buttons, texts and date boxes to the current record. It grants whatever the record's
// state allows, and the closing call to UpdateGyujtoJogok withdraws what the user has no right to.
void TfrmGyujtoFoszam::UpdateGyujtoControls()
{
    if (!quMaster->isActive())
        return;
    // While a record is being edited both dates can be changed and closing is not offered; the
    // rest keeps the state it had before.
    if (quMaster->isEditing() && m_nyitott) {
        for (DBDateTimePicker *d : {dtpSelejtezes, dtpLevertar})
            d->setEnabled(true);
        Sbgyujtoszamzar->setVisible(false);
        return;
    }
    const bool van = !quMaster->isEmpty();
    // An item the list does not hold (another year, no branch): its own text in the box.
    dblcIrattariJel->setPlaceholderText(QString());
    QString tetelSzoveg;
    bool kozponti = false;
    if (van) {
        const QVariant tetel = mezo("IFIrattariJel");
        if (!tetel.isNull() && tetel.toInt() != 0) {
            // The list holds one year's items. Only an item not found there costs a query for its
            // text, and it leaves kozponti false.
            if (quIrattarijel->locate(QStringLiteral("ID"), tetel)) {
                tetelSzoveg = quIrattarijel->fieldByName(QStringLiteral("Nev"))->asString();
                kozponti = quIrattarijel->fieldByName(QStringLiteral("Bmjel"))->asInteger() != 0;
            } else {
                TryDatabase([&] { tetelSzoveg = service().IrattariJelSzoveg(tetel); });
                dblcIrattariJel->setPlaceholderText(tetelSzoveg);
            }
        }
    }
    dblcIrattariJel->setToolTip(tetelSzoveg);
    dblcAgazat->setToolTip(dblcAgazat->currentText());
    // With an item whose Bmjel is not 0 the two dates cannot be typed.
    for (DBDateTimePicker *d : {dtpSelejtezes, dtpLevertar})
        d->setEnabled(!kozponti);

    GyujtoFoszamService::AllapotJelzok j;
    // Without a record j is left as declared; each use below tests van first.
    if (van) {
        TryDatabase([&] { j = service().Jelzok(mezo("IktAllapotID")); });
    }
    ActGyujtolezarasa->setVisible(van && j.close && m_nyitott);
    ActGyujtonyitas->setVisible(van && j.open && m_nyitott);
    const int allapot = van ? mezo("IktAllapotID").toInt() : 0;
    // Chooses which of the two actions the single button offers. A record in state Lezart gets
    // "Nyitás", shown only if j.open allows it; one in Folyamatban gets "Lezár", shown only if
    // j.close does.
    const bool nyitas = allapot == FoszamAllapot::Lezart || allapot == FoszamAllapot::KolcsonzesbolVissza;
    Sbgyujtoszamzar->setText(nyitas ? QStringLiteral("Nyitás") : QStringLiteral("Lezár"));
    Sbgyujtoszamzar->setVisible(van && m_nyitott && (nyitas ? j.open : j.close));
    SetCanModify(van && j.modify && m_nyitott);
    actMasterTorles->setVisible(van && j.del && m_nyitott);
    // The same action deletes an active record and restores an inactive one;
    // actMasterTorlesExecute tests the same Aktiv field.
    actMasterTorles->setText(van && !quMaster->fieldByName(QStringLiteral("Aktiv"))->asBoolean()
                                 ? QStringLiteral("Visszaállítás")
                                 : QStringLiteral("Töröl"));
    SetCanInsert(m_nyitott);
    // Modify takes New's place when it stood to its left.
    if (btnMasterAppend->isVisible() && CanModify()) {
        if (auto *box = qobject_cast<QBoxLayout *>(plMasterBottom->layout())) {
            const int uj = box->indexOf(btnMasterAppend), mod = box->indexOf(btnMasterEdit);
            // From [A, Modify, B, New], mod is 1 and uj is 3. Taking Modify out and inserting it
            // at 3 puts it after New; moving New to 0 gives [New, A, B, Modify]. Modify now stands
            // to the right, so the next call changes nothing.
            if (uj >= 0 && mod >= 0 && mod < uj) {
                box->removeWidget(btnMasterEdit);
                box->insertWidget(uj, btnMasterEdit);
                box->removeWidget(btnMasterAppend);
                box->insertWidget(0, btnMasterAppend);
            }
        }
    }
    // Must stay last, since it only hides and forbids; anything granted after it would bypass the
    // rights.
    UpdateGyujtoJogok();
}

// Never grants anything, so it may be called at any time, also alone as in nyitottDontes. The
// conditions add up: a closed register, no right to the window, no right to delete, no right to
// close.
void TfrmGyujtoFoszam::UpdateGyujtoJogok()
{
    if (!m_nyitott) {
        SetCanInsert(false);
        SetCanModify(false);
        actMasterTorles->setVisible(false);
        Sbgyujtoszamzar->setVisible(false);
    }
    if (!jog(GyujtoFoszamJog::Ablak)) {
        actMasterTorles->setVisible(false);
        SetCanModify(false);
        SetCanInsert(false);
    }
    if (!jog(GyujtoFoszamJog::Torles))
        actMasterTorles->setVisible(false);
    // One right covers both closing and reopening, so both actions and the shared button go
    // together.
    if (!jog(GyujtoFoszamJog::Zaras)) {
        ActGyujtolezarasa->setVisible(false);
        ActGyujtonyitas->setVisible(false);
        Sbgyujtoszamzar->setVisible(false);
    }
}

void TfrmGyujtoFoszam::ActGyujtolezarasaExecute()
{
    // The record must not be in editing, because the service works on the stored row and the list
    // is reread afterwards.
    if (!quMaster->isActive() || quMaster->isEmpty() || quMaster->isEditing())
        return;
    const qint64 id = mezo("IktFoszamID").toLongLong();
    try {
        // The obstacle is asked for before the question, so the user is not made to confirm a
        // closing that cannot happen.
        const QString akadaly = service().LezarasAkadaly(id);
        if (!akadaly.isEmpty()) {
            ShowInformationMessage(akadaly);
            return;
        }
        if (ShowConfirmationMessage(GyujtoFoszamSzoveg::LezarKerdes) != IDYES)
            return;
        const GyujtoEredmeny e = service().Lezar(id);
        if (!e.ok)
            ShowErrorMessage(e.uzenet);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    // Reached after success, refusal and database error alike, so the list shows the stored state;
    // an obstacle or a "no" returns earlier and leaves the list alone.
    RefreshMaster();
}

void TfrmGyujtoFoszam::ActGyujtonyitasExecute()
{
    if (!quMaster->isActive() || quMaster->isEmpty() || quMaster->isEditing())
        return;
    if (ShowConfirmationMessage(GyujtoFoszamSzoveg::NyitasKerdes) != IDYES)
        return;
    // The key is read only after the confirmation, from the record that is then current.
    const GyujtoEredmeny e = service().Nyit(mezo("IktFoszamID").toLongLong());
    if (!e.ok)
        ShowErrorMessage(e.uzenet);
    RefreshMaster();
}

void TfrmGyujtoFoszam::actMasterTorlesExecute()
{
    if (!quMaster->isActive() || quMaster->isEmpty() || quMaster->isEditing())
        return;
    // Both are taken before the refresh, because the current row may be another one afterwards and
    // the final message still needs the number.
    const qint64 id = mezo("IktFoszamID").toLongLong();
    const qint64 szam = gyujtoSzam();
    if (quMaster->fieldByName(QStringLiteral("Aktiv"))->asBoolean()) {
        if (ShowConfirmationMessage(GyujtoFoszamSzoveg::torlesKerdes(szam)) != IDYES)
            return;
        const GyujtoEredmeny e = service().Torol(id);
        // The list is reread before the message, so the user already sees the result behind it.
        RefreshMaster();
        if (e.ok)
            ShowInformationMessage(GyujtoFoszamSzoveg::torolve(szam));
        else
            ShowErrorMessage(e.uzenet);
        return;
    }
    if (ShowConfirmationMessage(GyujtoFoszamSzoveg::visszaallitasKerdes(szam)) != IDYES)
        return;
    // A second, separate question: "no" still restores the collective, only without its
    // sub-numbers.
    const bool alszamok = ShowConfirmationMessage(GyujtoFoszamSzoveg::alszamokVisszaallitasa(szam)) == IDYES;
    const GyujtoEredmeny e = service().Visszaallit(id, alszamok);
    RefreshMaster();
    if (e.ok)
        ShowInformationMessage(GyujtoFoszamSzoveg::visszaallitva(szam));
    else
        ShowErrorMessage(e.uzenet);
}

void TfrmGyujtoFoszam::actElemNyomtatExecute()
{
    if (!quMaster->isActive() || quMaster->isEmpty() || quMaster->isEditing())
        return;
    actElemNyomtat->setEnabled(false);
    // The sheet is looked up by the record's key, whereas the log entry below takes the
    // collective's number. The last argument decides whether the legend is filled.
    PreviewGyujtoEloadoiIvA3(this, mezo("IktFoszamID").toLongLong(), A3nyomtatasMagyarazattal);
    TryDatabase([&] { service().EloadoiIvNaplo(gyujtoSzam()); });
    actElemNyomtat->setEnabled(true);
}

// Derives the branch and the two dates from the filing item. The item must already be in the
// field, as it is read from there and not passed in.
void TfrmGyujtoFoszam::IrattariJelValasztva()
{
    if (!quMaster->isEditing())
        return;
    const QVariant tetel = mezo("IFIrattariJel");
    TryDatabase([&] {
        quIrattarijel->refresh();
        if (!tetel.isNull() && quIrattarijel->locate(QStringLiteral("ID"), tetel)) {
            const bool kozponti = quIrattarijel->fieldByName(QStringLiteral("Bmjel"))->asInteger() != 0;
            const QVariant agazat = mezo("IFAgazatID");
            // An item with Bmjel set always brings its own branch. Otherwise a branch already
            // chosen is kept: with 5 in the field it stays 5, with null or 0 it is filled from the
            // item.
            if (kozponti || agazat.isNull() || agazat.toInt() == 0)
                quMaster->fieldByName(QStringLiteral("IFAgazatID"))
                    ->setValue(quIrattarijel->fieldByName(QStringLiteral("IktAgazatID"))->value());
        }
        QVariantMap sor;
        for (const char *o : {"IFirataridatum", "IFIrattariJel", "IFSelejtezesdatuma", "IFLevertardatuma"})
            sor.insert(QString::fromLatin1(o), mezo(o));
        // The service computes in the map, so the two dates are written back afterwards. This also
        // runs when no item is chosen or found.
        service().Hataridok(sor);
        for (const char *o : {"IFSelejtezesdatuma", "IFLevertardatuma"})
            quMaster->fieldByName(QString::fromLatin1(o))->setValue(sor.value(QString::fromLatin1(o)));
    });
}

void TfrmGyujtoFoszam::actElintIdoExecute()
{
    // The lambda takes the value by reference, so the dialog can hand the choice back through it.
    SablonAblak::Valasztas(quMaster, "IFGyujtoElintIdo", quElintIdo,
                           [this](QVariant &v) { return ShowElintezesiidoDlg(this, UserID(), v); });
}

void TfrmGyujtoFoszam::actIrattarijelExecute()
{
    if (!quMaster->isEditing())
        return;
    QVariant v = mezo("IFIrattariJel");
    if (ShowIrattarijelagazatDlg(this, UserID(), v, m_ev) != IDOK)
        return;
    quMaster->fieldByName(QStringLiteral("IFIrattariJel"))->setValue(v);
    // An emptied item is stored as it is; the branch and the dates then stay unchanged.
    if (!v.isNull() && v.toInt() != 0)
        IrattariJelValasztva();
}

void TfrmGyujtoFoszam::actagazatExecute()
{
    if (!quMaster->isEditing())
        return;
    qint64 agazat = mezo("IFAgazatID").toLongLong();
    if (ShowAgazatFaDlg(this, UserID(), m_ev, agazat) != IDOK)
        return;
    // The branches are read again before the id is set, so the box looks it up among current rows.
    quAgazat->refresh();
    quMaster->fieldByName(QStringLiteral("IFAgazatID"))->setValue(agazat);
}

// Shows the panel and, when viewing is logged, records that the current collective was looked at.
void TfrmGyujtoFoszam::AcmasterpanelvisibleExecute()
{
    // Taken before the panel is shown. isVisibleTo ignores whether the window itself is on screen
    // yet, so it tells only whether the panel was hidden.
    const bool mar = plMasterClient->isVisibleTo(this);
    plMasterClient->setVisible(true);
    plMasterBottom->setVisible(true);
    Acmasterpanelvisible->setVisible(false);
    acmasterpanelnotvisible->setVisible(true);
    dbgMaster->setToolTip(GyujtoPanelLathato);
    // Only the change from hidden to shown counts, so calling this on an open panel adds no second
    // entry.
    if (!mar && Adatokviewlogolas && quMaster->isActive() && !quMaster->isEmpty() && !quMaster->isEditing()) {
        TryDatabase([&] { service().MegtekintesNaplo(gyujtoSzam()); });
    }
}

void TfrmGyujtoFoszam::acmasterpanelnotvisibleExecute()
{
    plMasterClient->setVisible(false);
    // The button bar stays, so a record can be worked on without opening the panel first; editing
    // then opens it through quMasterStateChange.
    plMasterBottom->setVisible(true);
    Acmasterpanelvisible->setVisible(true);
    acmasterpanelnotvisible->setVisible(false);
    dbgMaster->setToolTip(GyujtoPanelRejtett);
}

TfrmGyujtoFoszam *ShowGyujtoFoszamFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmGyujtoFoszam>(pOwner, nUser, bOneFrm);
}
