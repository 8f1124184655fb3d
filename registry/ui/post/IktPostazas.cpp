/*
 * Runs the window of incoming mail: a year and a book are chosen above the list, and that book's
 * items are listed, edited and saved. JogokAlkalmazasa works out the rights again after events
 * that may change them, such as a scroll or another book. The sender is one signed number,
 * KozosID, positive for a customer and negative for a legal person, from which two key fields
 * follow. On a save quMasterBeforePost checks, MasterPostInTransaction calls the service and
 * ListSaved rereads the list. The registration windows use the same window as a modal picker
 * through hooks set at the end.
 */
#include "registry/ui/post/IktPostazas.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/NamedDataset.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/administration/Dolgozo.h"
#include "common/ui/base/Wait.h"
#include "common/ui/codetables/KodTablak.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "common/ui/output/SzovegSzerkKornyezet.h"
#include "common/ui/templates/SelectIratminta.h"
#include "platform/data/SqlRun.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "registry/model/registration/FoszamosService.h"
#include "registry/model/shell/TavrinContext.h"
#include "registry/ui/letters/SzovegSzerkIktDM.h"
#include "registry/ui/post/CimCombo.h"
#include "registry/ui/post/Kuldemenyadathordozotipus.h"
#include "registry/ui/registers/UgyfelIkt.h"
#include "registry/ui/registration/FoszamosIktatas.h"
#include "registry/ui/registration/GyujtoszamosIktatas.h"
#include "registry/ui/registration/IratGyujtoIR.h"
#include "ui_IktPostazas.h"
#include "ui_IktPostazasFelso.h"
#include "platform/ui/BoxInsert.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

namespace iktpostazas_ablak {

// A null flag counts as false, so an item whose PIktatva is null is treated as not registered.
bool postazoIgaz(const QVariant &v)
{
    return !v.isNull() && v.toBool();
}

// Null becomes 0, so callers can test for a missing key with a plain comparison. Negative keys
// pass through unchanged, which the legal persons in KozosID need.
qint64 postazoKulcs(const QVariant &v)
{
    return v.isNull() ? 0 : v.toLongLong();
}

} // namespace iktpostazas_ablak

using namespace iktpostazas_ablak;

TfrmIktPostazas::TfrmIktPostazas(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimraIkt(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmIktPostazas"));
    setWindowTitle(IktPostazasSzoveg::Cim);
    SetTag(IktPostazasSzoveg::Jog);
    SetTableIDName(QStringLiteral("PostazoID"));
    quMaster->setSql(IktPostazasService::listaSql());
    quMaster->setUpdateTable(QStringLiteral("IktPostazo"), {QStringLiteral("PostazoID")});
    quMaster->setKeyFields({QStringLiteral("PostazoID")});
    // TetelekListazasaExecute hands this text on without its ORDER BY, so a change here alters the
    // order given to the extract as well.
    OrderString = QStringLiteral(" ORDER BY P.PSorszam, P.PostazoID");

    // Inside the constructor this lambda hides the method mezo(): here the name defines a list
    // field, elsewhere it reads a value of the current row.
    const auto mezo = [this](const char *name, FieldKind kind, const char *label, const char *origin,
                             int size = 0) -> Field & { return ListaMezo(*quMaster, name, kind, label, origin, size); };
    // The origin is the name with the table alias in front: "PEv" gives "P.PEv". The temporary
    // array lives until the call ends, so its constData() stays valid for mezo.
    const auto rejtett = [&mezo](const char *name, FieldKind kind, int size = 0) -> Field & {
        return mezo(name, kind, "", QByteArray("P.").append(name).constData(), size).setVisible(false);
    };
    mezo("sorszam", FieldKind::String, "Sorszám", "", 60).setReadOnly(true);
    mezo("PDatum", FieldKind::DateTime, "Beérkezés időpontja: ", "P.PDatum")
        .setRequired(true)
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd hh:mm"));
    mezo("PLeiras", FieldKind::String, "Küldemény bontás utáni tárgya:", "P.PLeiras", 250).setRequired(true);
    mezo("UgyfelNev", FieldKind::String, "Név", "CT.Nev", 250);
    mezo("TelepulesNev", FieldKind::String, "Település", "CT.Telepules", 100).setReadOnly(true);
    mezo("UtcaNev", FieldKind::String, "Utca", "CT.Utca", 100).setReadOnly(true);
    mezo("Hazszam", FieldKind::String, "Házszám", "CT.Hazszam", 50).setReadOnly(true);
    rejtett("PostazoID", FieldKind::Integer).setAutoIncrement(true).setTag(-1);
    for (const char *f : {"PEv", "PSorszam", "ErkeztetokonyvID", "KozosID", "PUgyfelID", "PJogiszemelyID",
                          "PKuldemenytipusaID", "PElektronikus", "PKuldesmodjaID", "PkezbesitesprioritasaID", "PEloado",
                          "PErkeztetoID", "PBonto", "PFoszamID", "PAlszamID", "Irany", "UserID", "RogzitoID"})
        rejtett(f, FieldKind::Integer).setTag(-1);
    rejtett("PKuldemenyAzonosito", FieldKind::String, 50).setDisplayLabel(QStringLiteral("Küldemény azonosító: "));
    rejtett("PErkeztetesiazonosito", FieldKind::String, 50);
    rejtett("PBontasDatuma", FieldKind::DateTime);
    rejtett("PBontasmegjegyzes", FieldKind::Memo);
    rejtett("PIktatva", FieldKind::Boolean);
    rejtett("Munkapeldany", FieldKind::Boolean);
    rejtett("RogzitesDatuma", FieldKind::DateTime);
    // These texts are for display only: they get no P. origin, as the stored fields above do, and
    // are read-only.
    for (const char *f : {"Kuldemenytipus", "Bekuldesmodja", "Prioritas", "Bontoneve", "erkezetoneve", "DolgozoNev",
                          "IrSzam"})
        quMaster->addField(QString::fromLatin1(f), FieldKind::String, 250).setVisible(false).setReadOnly(true);
    // The sender's address under the name: the chosen sender's, shown only (its box is read-only).
    quMaster->addField(QStringLiteral("NevTeljesCim"), FieldKind::String, 250)
        .setVisible(false)
        .setDisplayLabel(QStringLiteral("Cím"));

    // The lists share quMaster's connection and are only prepared here. FormCreate opens them
    // except quNev, which waits until a sender is looked for.
    const auto lista = [this](const char *name, const QString &sql) {
        return NewNamedDataset(this, quMaster->connectionName(), name, sql);
    };
    quErkeztetoKonyv = lista("quErkeztetoKonyv", IktPostazasService::konyvekSql());
    quNev = lista("quNev", IktPostazasService::kuldoSql());
    quDolgozo = lista("quDolgozo", IktPostazasService::dolgozoSql());
    quKuldemenytipus = lista("quKuldemenytipus", IktPostazasService::adathordozoSql());
    quElektronikus = lista("quElektronikus", IktPostazasService::adattipusSql());
    quKuldesmodja = lista("quKuldesmodja", IktPostazasService::bekuldesmodSql());
    quPrioritas = lista("quPrioritas", IktPostazasService::prioritasSql());

    // --- year, book and the registered ones above the list ---
    Ui::TfrmIktPostazasFelso felso;
    plFelso = new QWidget;
    felso.setupUi(plFelso);
    // The local felso only lends its pointers. The widgets belong to plFelso, so they outlive the
    // struct when the constructor ends.
    cbEv = felso.cbEv;
    cbErkeztetoKonyv = felso.cbErkeztetoKonyv;
    cbIktatottak = felso.cbIktatottak;
    insertIntoBox(plMaster, 0, plFelso);
    // activated comes only from the user's choice, so filling the two boxes from code does not
    // start a refresh. toggled below fires on a change made by code too.
    connect(cbEv, &QComboBox::activated, this, [this](int i) { EvValasztas(cbEv->itemData(i).toInt()); });
    connect(cbErkeztetoKonyv, &QComboBox::activated, this, [this](int i) { KonyvValasztas(i); });
    connect(cbIktatottak, &QCheckBox::toggled, this, [this] { IktatottakValtozas(); });

    // --- the pages ---
    Ui::TfrmIktPostazas::setupUi(pageMaster);
    // Arrivals and openings carry their time of day.
    for (DBDateTimePicker *d : {DBDTDatum, DBDTBontasDatuma}) {
        d->setDisplayFormat(QStringLiteral("yyyy.MM.dd HH:mm"));
        d->setSpecialValueText(QStringLiteral("____.__.__ __:__"));
        d->setTimeNull(false);
    }
    const auto kot = [this](auto *control, const char *field) {
        control->bindField(dsMaster, QString::fromLatin1(field));
    };
    kot(DBESorszam, "sorszam");
    DBESorszam->setReadOnly(true);
    kot(DBDTDatum, "PDatum");
    kot(DBELeiras, "PLeiras");
    kot(cbNev, "UgyfelNev");
    kot(DBECim, "NevTeljesCim");
    DBECim->setReadOnly(true);
    kot(DBEAzonosito, "PKuldemenyAzonosito");
    kot(DBEErkeztetesiAzonosito, "PErkeztetesiazonosito");
    DBEErkeztetesiAzonosito->setReadOnly(true);
    kot(DBDTBontasDatuma, "PBontasDatuma");
    kot(DBMBontasMegjegyzes, "PBontasmegjegyzes");
    // The senders are read when their list first drops down.
    cbNev->setList(quNev, QStringLiteral("Nev"));
    // The box itself writes only the name; the reported row lets nevLezaras copy the key and the
    // address that belong to it.
    connect(cbNev, &TDBCimCombo::closedUp, this, [this](int row) { nevLezaras(row); });
    const auto lookup = [this](DBLookupComboBox *box, Dataset *list, const char *key, const char *shown,
                               const char *field) {
        // The three staff boxes each get their own DataSource over the one quDolgozo, so a single
        // reread after a pick serves them all.
        box->bindLookup(new DataSource(list, this), QString::fromLatin1(key), QString::fromLatin1(shown), dsMaster,
                        QString::fromLatin1(field));
    };
    lookup(DBLCKuldemenytipus, quKuldemenytipus, "ID", "Megnevezes", "PKuldemenytipusaID");
    lookup(DBLCElektronikus, quElektronikus, "Elektronikus", "Megnevezes", "PElektronikus");
    lookup(DBLCKuldesmodja, quKuldesmodja, "ID", "Megnevezes", "PKuldesmodjaID");
    lookup(DBLCPrioritas, quPrioritas, "ID", "Megnevezes", "PkezbesitesprioritasaID");
    lookup(DBLCEloado, quDolgozo, "DolgozoID", "DolgozoNev", "PEloado");
    lookup(DBLCErkezteto, quDolgozo, "DolgozoID", "DolgozoNev", "PErkeztetoID");
    lookup(DBLCBonto, quDolgozo, "DolgozoID", "DolgozoNev", "PBonto");
    plMasterClient->setVisible(true);

    // --- the actions ---
    actNev = valasztoAkcio("actNev", btnNev, [this] { KuldoMenu(); });
    // These four are not made by valasztoAkcio and so lack its editing guard; their handlers check
    // the state themselves.
    ActionList1->addActions({actUgyfelek, actJogiSzemely, actIktatottUgyirat, actTetelekListazasa});
    connect(actUgyfelek, &QAction::triggered, this, [this] { UgyfelValasztas(); });
    connect(actJogiSzemely, &QAction::triggered, this, [this] { JogiSzemelyValasztas(); });
    actKuldemenytipus = valasztoAkcio("actKuldemenytipus", btnKuldemenytipus, [this] { kuldemenytipusValasztas(); });
    actKuldesmodja = valasztoAkcio("actKuldesmodja", btnKuldesmodja, [this] {
        kodValasztas("PKuldesmodjaID", QStringLiteral("IKTBekuldesmodja"), quKuldesmodja);
    });
    actPrioritas = valasztoAkcio("actPrioritas", btnPrioritas, [this] {
        kodValasztas("PkezbesitesprioritasaID", QStringLiteral("Iktprioritas"), quPrioritas);
    });
    actEloado = valasztoAkcio("actEloado", btnEloado, [this] { dolgozoValasztas("PEloado"); });
    actErkezteto = valasztoAkcio("actErkezteto", btnErkezteto, [this] { dolgozoValasztas("PErkeztetoID"); });
    actBonto = valasztoAkcio("actBonto", btnBonto, [this] { dolgozoValasztas("PBonto"); });
    connect(actIktatottUgyirat, &QAction::triggered, this, [this] { IktatottUgyiratExecute(); });
    connect(actTetelekListazasa, &QAction::triggered, this, [this] { TetelekListazasaExecute(); });
    // TetelekListazasaExecute repeats these conditions when it runs, so the two places must be
    // changed together.
    ActionList1->setOnUpdate(actTetelekListazasa, [this](QAction *a) {
        a->setVisible(!quMaster->isEditing());
        a->setEnabled(quMaster->isActive() && !quMaster->isEmpty() && ErkeztetoKonyv() != 0);
    });
    // mid(3) cuts off "act", so actTetelekListazasa gives btnTetelekListazasa. Each button goes in
    // at position 0, which puts the last one of this list first in the box.
    for (QAction *a : {actIktatottUgyirat, actTetelekListazasa}) {
        auto *b = new ActionButton(plMasterBottom, a);
        b->setObjectName(QStringLiteral("btn") + a->objectName().mid(3));
        insertIntoBox(plMasterBottom, 0, b);
    }
}

// Creates a "..." action whose handler runs only while a record is edited. execute is copied into
// the connection, so the caller's lambda need not live on. With a null button the action exists on
// its own.
QAction *TfrmIktPostazas::valasztoAkcio(const char *name, QToolButton *button, const std::function<void()> &execute)
{
    QAction *a = ActionList1->addAction(QString::fromLatin1(name), QStringLiteral("..."));
    // Each picker works only while the record is edited; otherwise nothing happens.
    connect(a, &QAction::triggered, this, [this, execute] {
        if (szerkesztes())
            execute();
    });
    ActionList1->setOnUpdate(a, [this](QAction *x) { actMasteractionUpdate(x); });
    if (button)
        button->setDefaultAction(a);
    return a;
}

// Made anew for each call, so it carries the title and user of that moment, and nothing can be
// kept in it between calls.
IktPostazasService TfrmIktPostazas::service() const
{
    return IktPostazasService(quMaster->database(), windowTitle(), UserID(), programIdentity().ProgramType);
}

// Reads the current row. The name must be one of the fields defined in the constructor, since the
// found field is used straight away.
QVariant TfrmIktPostazas::mezo(const char *name) const
{
    return quMaster->fieldByName(QString::fromLatin1(name))->value();
}

void TfrmIktPostazas::mezoIr(const char *name, const QVariant &value)
{
    quMaster->fieldByName(QString::fromLatin1(name))->setValue(value);
}

bool TfrmIktPostazas::szerkesztes() const
{
    return quMaster->isEditing();
}

// Gives 0 when no book is selected. JogokAlkalmazasa treats that like a closed book, and the
// extract refuses to start.
qint64 TfrmIktPostazas::ErkeztetoKonyv() const
{
    const int i = cbErkeztetoKonyv->currentIndex();
    return i >= 0 ? cbErkeztetoKonyv->itemData(i).toLongLong() : 0;
}

void TfrmIktPostazas::FormCreate(QObject *Sender)
{
    const QStringList lepesek = IktPostazasSzoveg::varakozasLepesek();
    ShowWaitFrm(this, lepesek.at(0));
    const WaitingScope varakozasVege;
    TfrmBaseZimraIkt::FormCreate(Sender);
    // Items cannot be deleted in this window; JogokAlkalmazasa switches the right off again
    // whenever it finds it on.
    SetCanDelete(false);
    // The pick lists are read when the window opens and after a pick, not at every row.
    SetRXLookupSourceRefresh(false);
    FileSaveMasterAs->setVisible(true);
    // Without a data module the right is false, which leaves inserting and modifying off. It has
    // to be known before JogokAlkalmazasa runs at the end.
    m_jog = DataModule1 && DataModule1->IsActiveFunction(UserID(), IktPostazasSzoveg::Jog);
    TryDatabase([&] {
        Waiting(lepesek.at(1));
        m_ev = tavrinContext().IktatasEve();
        {
            const QSignalBlocker b(cbEv);
            cbEv->clear();
            for (int ev : service().evek())
                cbEv->addItem(QString::number(ev), ev);
            // When the registration year is not offered, the first year in the box is taken: with
            // 2023 and 2022 offered and 2024 wanted, m_ev becomes 2023. With no years at all m_ev
            // stays as it is, and findData's -1 leaves the box without a selection.
            if (cbEv->findData(m_ev) < 0 && cbEv->count() > 0)
                m_ev = cbEv->itemData(0).toInt();
            cbEv->setCurrentIndex(cbEv->findData(m_ev));
        }
        // Comes after the year is settled, because the books are read for m_ev.
        konyvekOlvasasa();
        Waiting(lepesek.at(2));
        quDolgozo->open();
        quKuldemenytipus->open();
        quElektronikus->open();
        quKuldesmodja->open();
        quPrioritas->open();
        Waiting(lepesek.at(3));
    });
    pageMaster->setCurrentWidget(tsFoadatok);
    // Comes after the books are read, because the list's parameter is taken from the selected
    // book.
    RefreshMaster();
    JogokAlkalmazasa();
}

// The editor switch is only read, not written back here; it is false when the settings hold no
// value.
void TfrmIktPostazas::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseZimraIkt::SerializeRegIniFile(riName, bRead);
    if (bRead)
        KulsoSzerkeszto = riName.readBool(QStringLiteral("Settings"), QStringLiteral("KulsoSzovegszerkeszto"), false);
}

// Refills the book box for m_ev, selects the first book and notes whether it is closed. The list
// itself is not touched, so the caller has to follow with RefreshMaster and JogokAlkalmazasa.
void TfrmIktPostazas::konyvekOlvasasa()
{
    const QSignalBlocker b(cbErkeztetoKonyv);
    cbErkeztetoKonyv->clear();
    quErkeztetoKonyv->close();
    quErkeztetoKonyv->setParam(QStringLiteral("EV"), m_ev);
    quErkeztetoKonyv->open();
    Field *id = quErkeztetoKonyv->fieldByName(QStringLiteral("ErkeztetokonyvID"));
    Field *nev = quErkeztetoKonyv->fieldByName(QStringLiteral("Megnevezes"));
    // The book's key becomes the item's data, which ErkeztetoKonyv() reads back later.
    for (int row = 0; row < quErkeztetoKonyv->recordCount(); ++row)
        cbErkeztetoKonyv->addItem(nev->valueAt(row).toString(), id->valueAt(row));
    cbErkeztetoKonyv->setCurrentIndex(cbErkeztetoKonyv->count() > 0 ? 0 : -1);
    // Without a book the service is not asked and m_zart is false; JogokAlkalmazasa tests for the
    // missing book separately.
    m_zart = ErkeztetoKonyv() != 0 && service().zartKonyv(ErkeztetoKonyv());
}

void TfrmIktPostazas::RefreshMaster()
{
    // Set at each refresh, so the query runs with the book now selected and not an earlier one;
    // with no book the parameter is 0.
    quMaster->setParam(QStringLiteral("ErkeztetokonyvID"), ErkeztetoKonyv());
    TfrmBaseZimraIkt::RefreshMaster();
}

// Only the master filter gets the condition on registered items; other panels keep the base's
// text. A null cbIktatottak counts as unchecked.
QString TfrmIktPostazas::CalculateWhereString(QWidget *panel)
{
    const QString szuro = TfrmBaseZimraIkt::CalculateWhereString(panel);
    if (panel != plMasterFilter)
        return szuro;
    return IktPostazasService::listaFeltetel(szuro, cbIktatottak && cbIktatottak->isChecked());
}

// Year, books, list and rights follow in this order because each step uses the result of the one
// before. A year of 0 or less, or a record being edited, changes nothing.
void TfrmIktPostazas::EvValasztas(int ev)
{
    if (ev <= 0 || szerkesztes())
        return;
    m_ev = ev;
    TryDatabase([&] { konyvekOlvasasa(); });
    RefreshMaster();
    JogokAlkalmazasa();
}

void TfrmIktPostazas::KonyvValasztas(int index)
{
    if (szerkesztes())
        return;
    // Changes nothing after a user's choice, but a call from code needs it, because
    // ErkeztetoKonyv() reads the book from the box.
    cbErkeztetoKonyv->setCurrentIndex(index);
    TryDatabase([&] { m_zart = ErkeztetoKonyv() != 0 && service().zartKonyv(ErkeztetoKonyv()); });
    RefreshMaster();
    JogokAlkalmazasa();
}

void TfrmIktPostazas::IktatottakValtozas()
{
    if (szerkesztes())
        return;
    RefreshMaster();
    JogokAlkalmazasa();
}

void TfrmIktPostazas::JogokAlkalmazasa()
{
    // Rights stay as they are during editing; quMasterStateChange calls again when the editing
    // ends.
    if (!quMaster || !actIktatottUgyirat || szerkesztes())
        return;
    const bool ures = !quMaster->isActive() || quMaster->isEmpty();
    // A closed book and a missing one count alike. PIktatva is read only when there is a row,
    // since an empty list has no current value.
    const IktPostazoJogok j =
        IktPostazoJogok::szamol(m_zart || ErkeztetoKonyv() == 0, !ures && postazoIgaz(mezo("PIktatva")), ures);
    // The record's switches, within the user's right to the window.
    if (CanInsert() != (j.beszurhato && m_jog))
        SetCanInsert(j.beszurhato && m_jog);
    // The setter is called only when the value differs, so repeated calls while scrolling change
    // nothing. With m_jog false the right is off whatever the book and the row allow.
    if (CanModify() != (j.modosithato && m_jog))
        SetCanModify(j.modosithato && m_jog);
    if (CanDelete())
        SetCanDelete(false);
    actIktatottUgyirat->setVisible(j.iktatottUgyirat);
    // This point is reached only outside editing, so the three controls that quMasterStateChange
    // disables can be enabled without a test.
    cbEv->setEnabled(true);
    cbErkeztetoKonyv->setEnabled(true);
    cbIktatottak->setEnabled(true);
}

void TfrmIktPostazas::ListAfterOpen(ListPane &pane)
{
    TfrmBaseZimraIkt::ListAfterOpen(pane);
    // The rights depend on the master list alone, so another pane that opens leaves them as they
    // are.
    if (&pane == m_master)
        JogokAlkalmazasa();
}

void TfrmIktPostazas::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseZimraIkt::quMasterAfterScroll(DataSet);
    // PIktatva can differ from row to row, so the rights have to follow the cursor.
    JogokAlkalmazasa();
}

void TfrmIktPostazas::quMasterStateChange(Dataset &DataSet)
{
    TfrmBaseZimraIkt::quMasterStateChange(DataSet);
    // The year, the book and the registered switch stay while a record is edited.
    const bool szerk = szerkesztes();
    // Another year or book would reread the list under the record being edited. The three handlers
    // also refuse on their own.
    cbEv->setEnabled(!szerk);
    cbErkeztetoKonyv->setEnabled(!szerk);
    cbIktatottak->setEnabled(!szerk);
    // JogokAlkalmazasa returns at once during editing, so the other branch has to hide the
    // registered-case action itself.
    if (!szerk)
        JogokAlkalmazasa();
    else
        actIktatottUgyirat->setVisible(false);
}

void TfrmIktPostazas::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimraIkt::quMasterNewRecord(DataSet);
    // The year is the program's registration year, while the book below is the one selected above
    // the list.
    mezoIr("PEv", tavrinContext().IktatasEve());
    mezoIr("PDatum", QDateTime::currentDateTime());
    mezoIr("ErkeztetokonyvID", ErkeztetoKonyv());
    mezoIr("PIktatva", false);
    mezoIr("UserID", UserID());
    mezoIr("Irany", 0);
    // 0 stands for no sender yet, neither a customer nor a legal person.
    mezoIr("KozosID", 0);
    mezoIr("PElektronikus", 0);
    mezoIr("Munkapeldany", false);
    pageMaster->setCurrentWidget(tsFoadatok);
}

void TfrmIktPostazas::quMasterAfterCancel(Dataset &DataSet)
{
    TfrmBaseZimraIkt::quMasterAfterCancel(DataSet);
    // After a cancelled insert the cursor may stand on another row, whose rights differ.
    JogokAlkalmazasa();
}

// Checks the required fields first and the sender second. Both key fields are written back before
// megvan() is tested, so they agree with KozosID and the typed name even when the save is refused.
bool TfrmIktPostazas::saveChecks()
{
    if (IsEmptyFields(quMaster))
        return false;
    const IktPostazoKuldo k = IktPostazoKuldo::szamol(mezo("KozosID"), cbNev->currentText());
    mezoIr("PUgyfelID", k.ugyfelID);
    mezoIr("PJogiszemelyID", k.jogiSzemelyID);
    if (!k.megvan()) {
        ShowInformationMessage(IktPostazasSzoveg::KuldoKotelezo);
        return false;
    }
    return true;
}

void TfrmIktPostazas::quMasterBeforePost(Dataset &DataSet)
{
    // Abort leaves the handler here, so neither m_uj nor the base's step is reached with a record
    // that failed the checks.
    if (!checkedForPost())
        Abort();
    // Noted now, because after the post the state is no longer Insert, and MasterPostInTransaction
    // still has to tell a new item from a changed one.
    m_uj = quMaster->state() == DatasetState::Insert;
    TfrmBaseZimraIkt::quMasterBeforePost(DataSet);
}

void TfrmIktPostazas::MasterPostInTransaction()
{
    TfrmBaseZimraIkt::MasterPostInTransaction();
    // Gathers the row's values for the service. Null keys arrive as 0, and the sender's name is
    // the text in the box.
    IktPostazoMentes m;
    m.postazoID = postazoKulcs(mezo("PostazoID"));
    m.uj = m_uj;
    m.ev = mezo("PEv").toInt();
    m.konyvID = postazoKulcs(mezo("ErkeztetokonyvID"));
    m.irany = mezo("Irany").toInt();
    m.leiras = mezo("PLeiras").toString();
    m.kuldo = cbNev->currentText();
    IktPostazoEredmeny r;
    {
        // The serial routine may wait for another workstation's save of the same book.
        const BusyList busy(quMaster);
        r = service().mentes(m);
    }
    saveResult(r);
    // Kept for ListSaved, which uses it to find the saved row again.
    m_mentettID = m.postazoID;
}

void TfrmIktPostazas::ListSaved(ListPane &pane)
{
    TfrmBaseZimraIkt::ListSaved(pane);
    if (&pane != m_master || szerkesztes())
        return;
    // A new record's serial and number text are the database's: the list is read again on it.
    const qint64 id = m_mentettID;
    // Copied and cleared before the reread, so a further call raised by it finds 0 and does not
    // read the list again.
    m_mentettID = 0;
    m_uj = false;
    if (id != 0) {
        RefreshMaster();
        // The reread may leave the cursor elsewhere; this puts it back on the saved item before
        // the rights are worked out.
        quMaster->locate(QStringLiteral("PostazoID"), id);
    }
    JogokAlkalmazasa();
}

// ---------------------------------------------------------------------------
// The sender

void TfrmIktPostazas::listaUjra(Dataset *lista)
{
    // Closing and opening runs the query again and gives up the cursor's place, so callers that
    // need a certain row locate it afterwards.
    lista->close();
    lista->open();
}

// Splits the chosen row's signed key: KozosID 57 gives PUgyfelID 57 and a null PJogiszemelyID, -12
// gives PJogiszemelyID 12 and a null PUgyfelID, and 0 clears both. Nothing is copied outside
// editing or for a row beyond the list.
void TfrmIktPostazas::nevLezaras(int row)
{
    if (!szerkesztes() || !quNev->isActive() || row < 0 || row >= quNev->recordCount())
        return;
    const QVariant kozos = quNev->fieldByName(QStringLiteral("KozosID"))->valueAt(row);
    mezoIr("KozosID", kozos);
    const qint64 k = postazoKulcs(kozos);
    mezoIr("PUgyfelID", k > 0 ? QVariant(k) : QVariant());
    mezoIr("PJogiszemelyID", k < 0 ? QVariant(-k) : QVariant());
    mezoIr("NevTeljesCim", quNev->fieldByName(QStringLiteral("NevTeljesCim"))->valueAt(row));
}

void TfrmIktPostazas::KuldoMenu()
{
    // The menu opens only while the record is edited or inserted.
    if (!szerkesztes())
        return;
    // The menu can live on the stack because exec returns only after it has closed. addActions
    // does not take over the two actions, so they survive it.
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("popupKuldo"));
    menu.addActions({actUgyfelek, actJogiSzemely});
    menu.exec(QCursor::pos());
}

void TfrmIktPostazas::UgyfelValasztas()
{
    if (!szerkesztes())
        return;
    // Carries the present customer into the dialog, with 0 for none, and the chosen one back out.
    QVariant value = qMax<qint64>(0, postazoKulcs(mezo("PUgyfelID")));
    if (ShowUgyfelIktDlg(this, UserID(), QStringLiteral("UgyfelID"), value, 0, 0, true) != IDOK)
        return;
    const qint64 ugyfel = postazoKulcs(value);
    if (!TryDatabase([&] {
            // The list is read again only when it is closed or lacks the customer, for example one
            // just added in the dialog. The box's items are then invalidated too, because
            // nevLezaras uses the item's row as a row of quNev.
            if (ugyfel > 0 && (!quNev->isActive() || !quNev->locate(QStringLiteral("KozosID"), ugyfel))) {
                listaUjra(quNev);
                cbNev->invalidateItems();
                quNev->locate(QStringLiteral("KozosID"), ugyfel);
            }
        }))
        return;
    mezoIr("PUgyfelID", ugyfel > 0 ? QVariant(ugyfel) : QVariant());
    mezoIr("PJogiszemelyID", QVariant());
    // Written together with the two keys, since saveChecks derives them again from KozosID; a
    // mismatch would replace the picked sender at the save.
    mezoIr("KozosID", ugyfel > 0 ? ugyfel : 0);
    if (ugyfel > 0 && quNev->isActive() && quNev->recNo() >= 0) {
        mezoIr("UgyfelNev", quNev->fieldByName(QStringLiteral("Nev"))->value());
        mezoIr("NevTeljesCim", quNev->fieldByName(QStringLiteral("NevTeljesCim"))->value());
    }
}

void TfrmIktPostazas::JogiSzemelyValasztas()
{
    if (!szerkesztes())
        return;
    QVariant value = postazoKulcs(mezo("PJogiszemelyID"));
    if (ShowJogiSzemelyekDlg(this, UserID(), value) != IDOK)
        return;
    const qint64 jogi = postazoKulcs(value);
    // A missing key leaves the earlier sender untouched, while UgyfelValasztas clears the sender
    // in that case.
    if (jogi <= 0)
        return;
    if (!TryDatabase([&] {
            // A legal person new to the list is read with it.
            listaUjra(quNev);
            cbNev->invalidateItems();
            // Legal persons stand in quNev under the negated key: person 12 is found as KozosID
            // -12.
            quNev->locate(QStringLiteral("KozosID"), -jogi);
        }))
        return;
    mezoIr("PJogiszemelyID", jogi);
    mezoIr("PUgyfelID", QVariant());
    mezoIr("KozosID", -jogi);
    if (quNev->isActive() && quNev->recNo() >= 0) {
        mezoIr("UgyfelNev", quNev->fieldByName(QStringLiteral("Nev"))->value());
        mezoIr("NevTeljesCim", quNev->fieldByName(QStringLiteral("NevTeljesCim"))->value());
    }
}

// ---------------------------------------------------------------------------
// The other pickers

void TfrmIktPostazas::dolgozoValasztas(const char *mezoNev)
{
    // The field's name is a parameter, so one method serves the clerk, the receiver and the
    // opener. It writes into the current record without a check, relying on the editing guard in
    // valasztoAkcio.
    QVariant value = mezo(mezoNev);
    if (ShowDolgozoDlg(this, UserID(), 1, value) != IDOK)
        return;
    // Read again before the key is written, so the lookup box can already show the name of an
    // employee added in the dialog.
    TryDatabase([&] { listaUjra(quDolgozo); });
    mezoIr(mezoNev, value);
}

// tabla names the code table the dialog opens and lista the dataset behind the box. The two have
// to belong together, as IKTBekuldesmodja and quKuldesmodja do; otherwise the box would not show a
// newly added code.
void TfrmIktPostazas::kodValasztas(const char *mezoNev, const QString &tabla, Dataset *lista)
{
    QVariant value = mezo(mezoNev);
    if (ShowKodTablakDlg(this, Tag(), tabla, value, UserID()) != IDOK)
        return;
    TryDatabase([&] { listaUjra(lista); });
    mezoIr(mezoNev, value);
}

// Follows the steps of kodValasztas, but through a dialog of its own that takes no table name.
void TfrmIktPostazas::kuldemenytipusValasztas()
{
    QVariant value = mezo("PKuldemenytipusaID");
    if (ShowKuldemenyadathordozotipusDlg(this, UserID(), value) != IDOK)
        return;
    TryDatabase([&] { listaUjra(quKuldemenytipus); });
    mezoIr("PKuldemenytipusaID", value);
}

// ---------------------------------------------------------------------------
// The registered case and the extract

void TfrmIktPostazas::IktatottUgyiratExecute()
{
    // Visibility carries the rule set by JogokAlkalmazasa, so a call from code is held to it as
    // well.
    if (!actIktatottUgyirat->isVisible() || szerkesztes() || quMaster->isEmpty())
        return;
    TIratGyujtoParamsIR params(this, UserID());
    params.m_nUgyfelID = int(qMax<qint64>(0, postazoKulcs(mezo("PUgyfelID"))));
    params.m_nJogiSzemelyID = int(postazoKulcs(mezo("PJogiszemelyID")));
    // The last second of the item's year: PEv 2024 gives 31 December 2024, 23:59:59.
    params.m_dDatum = QDateTime(QDate(mezo("PEv").toInt(), 12, 31), QTime(23, 59, 59));
    QString ugyiratszam;
    ShowIratGyujtoIRDlg(params, int(postazoKulcs(mezo("PFoszamID"))), ugyiratszam);
}

void TfrmIktPostazas::TetelekListazasaExecute()
{
    if (szerkesztes() || !quMaster->isActive() || quMaster->isEmpty() || ErkeztetoKonyv() == 0)
        return;
    QVariant iratminta = 1;
    // A set IratmintaValaszto takes the place of the built-in dialog. Either way IDOK is expected,
    // with the chosen template in iratminta.
    const int rc = IratmintaValaszto
        ? IratmintaValaszto(this, UserID(), ErkeztetoKivonatTipus, iratminta)
        : ShowSelectIratmintaDlg(this, UserID(), 0, ErkeztetoKivonatTipus, iratminta);
    if (rc != IDOK || iratminta.isNull())
        return;
    QList<QPair<QString, QVariant>> ertekek;
    // The parameter values go along with the filter, because the filter text may refer to them by
    // name.
    for (const Param &p : quMaster->params())
        ertekek << qMakePair(p.name, p.value);
    const IktPostazoFeltetel f = IktPostazasService::kivonatFeltetel(SaveMasterFilterwhere(), ertekek);
    QString rendezes = OrderString.trimmed();
    // "ORDER BY" is 8 characters long, so " ORDER BY P.PSorszam, P.PostazoID" ends up as
    // "P.PSorszam, P.PostazoID".
    if (rendezes.startsWith(QStringLiteral("ORDER BY"), Qt::CaseInsensitive))
        rendezes = rendezes.mid(8).trimmed();
    // The extract's data is written first, and the word processor starts only when that succeeded.
    if (!WriteWPFileIktDMErkezteto(this, UserID(), ErkeztetoKonyv(), {f.where, f.ertekek, rendezes}))
        return;
    if (SzovegszerkesztoInditas)
        SzovegszerkesztoInditas(UserID(), iratminta.toInt(), KulsoSzerkeszto);
    else
        SzovegSzerkesztoInditas(ProgramSzovegSzerkKornyezet(), UserID(), iratminta.toInt(), KulsoSzerkeszto);
}

// ---------------------------------------------------------------------------

TfrmIktPostazas *ShowIktPostazasFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmIktPostazas>(pOwner, nUser, bOneFrm);
}

int ShowIktPostazasDlg(QObject *pOwner, int nUser, QVariant &id)
{
    FormPtr<TfrmIktPostazas> form(CreateForm<TfrmIktPostazas>(pOwner, nUser, 0, FormStyleModal));
    form->SetTableIDName(QStringLiteral("PostazoID"));
    // A key of 0 or less is handed over as null, so the picker opens without a selected item.
    form->SetSelectedFieldValue(postazoKulcs(id) > 0 ? id : QVariant());
    return form->PickModal(id);
}

// Sets or clears three static hooks, through which the registration windows and the service reach
// this window without depending on it.
void RegisterIktPostazas(bool on)
{
    if (!on) {
        TfrmFoszamosIktatas::BejottValaszto = nullptr;
        TfrmGyujtoszamosIktatas::BejottValaszto = nullptr;
        FoszamosService::VarakozoPostaSzamlalo = nullptr;
        return;
    }
    // Captures nothing, so it can outlive this call and serve both windows. It returns true only
    // when an item was picked and read; a DatasetError counts as no choice.
    const auto valaszto = [](QWidget *owner, int user, int, FoszamPosta &posta) {
        QVariant id = 0;
        if (ShowIktPostazasDlg(owner, user, id) != IDOK || postazoKulcs(id) <= 0)
            return false;
        try {
            // The picker window is gone by now, so the service is built on the program's
            // connection instead of through service().
            posta = IktPostazasService(TDataModule1::programConnection(), IktPostazasSzoveg::Cim, user,
                                       programIdentity().ProgramType)
                        .posta(postazoKulcs(id));
        } catch (const DatasetError &) {
            return false;
        }
        return posta.PostazoID > 0;
    };
    TfrmFoszamosIktatas::BejottValaszto = valaszto;
    TfrmGyujtoszamosIktatas::BejottValaszto = valaszto;
    // Counts on the connection the caller passes in, with 0 for both the user and the program
    // type.
    FoszamosService::VarakozoPostaSzamlalo = [](const QSqlDatabase &db, int ev) {
        return IktPostazasService(db, IktPostazasSzoveg::Cim, 0, 0).varakozoDb(ev);
    };
}
