/*
 * Lists a year's data sheets for correcting their codes, either as a window of its own or as a
 * dialog behind a statistics cell. The constructor declares fields, controls and actions;
 * FormCreate fills the years, books and code lists, and then opens the list through szures. A
 * later choice of year or book takes the same path: szures sets parameters and titles, then
 * RefreshMaster reads the rows. A save has two halves, with quMasterBeforePost noting the changed
 * fields and MasterPostInTransaction handing them to the service. allapot derives the state of the
 * actions and selectors from the dataset, the user's right and the filter.
 */
#include "registry/ui/statistics/Adatlapkarbantart.h"

#include "common/model/base/DataModule.h"
#include "common/ui/base/Wait.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/model/statistics/AdatlapkarbantartService.h"
#include "registry/model/statistics/StatSzuro.h"
#include "registry/model/statistics/StatisztikaimezokService.h"
#include "registry/ui/listings/KimutatasRpt.h"
#include "registry/ui/statistics/AdatlapKodok.h"
#include "registry/ui/statistics/EvSor.h"
#include "ui_Adatlapkarbantart.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>
#include <optional>
#include <utility>

namespace adatlapkarbantart_ablak {

const QString Inicializalas = QStringLiteral("Inicializálás...");
const QString EvNyitas = QStringLiteral("Iktatási év megnyitása ...");
const QString KonyvNyitas = QStringLiteral("Iktatókönyv megnyitása ...");
const QString KodNyitas = QStringLiteral("Adatlap mezőihez tartozó adatok megnyitása ...");
const QString Olvasas = QStringLiteral("Adatok bolvasása ...");
// %1 takes the year and %2 the field name; shown when saving a filter reports no error but matches
// no field.
const QString NincsMezo = QStringLiteral("A(z) %1. évben nincs \"%2\" statisztikai mező, a szűrő nem mentődött.");

} // namespace adatlapkarbantart_ablak

// With the default empty feltetel and mezoNev this is the plain window; a statistics cell supplies
// both.
TfrmAdatlapkarbantart::TfrmAdatlapkarbantart(QObject *AOwner, int nUser, int nType, int nFormStyle, int ev,
                                             const UgyiratFeltetel &feltetel, const QString &mezoNev)
    : TfrmBaseZimraIkt(AOwner, nUser, nType, nFormStyle),
      m_feltetel(feltetel),
      m_mezoNev(mezoNev),
      m_ev(ev)
{
    using S = AdatlapkarbantartService;
    setObjectName(QStringLiteral("frmAdatlapkarbantart"));
    setWindowTitle(S::Cim);
    SetTableIDName(QStringLiteral("IktAlszamID"));
    // The caller's condition is built into the statement once, here. Later choices of year and
    // book change only the parameters, which szures sets.
    quMaster->setSql(S::ListaSql(quMaster->dialect(), m_feltetel));
    quMaster->setUpdateTable(QStringLiteral("IktAlszam"), {QStringLiteral("IktAlszamID")});
    quMaster->setKeyFields({QStringLiteral("IktAlszamID")});
    // The closing IktAlszamID settles the order of rows whose branch letter and numbers are equal.
    OrderString = QStringLiteral(" ORDER BY agazatok.AGAgazat, F.IFFoszam, A.IAAlszam, A.IktAlszamID");

    const auto mezo = [this](const char *name, FieldKind kind, const char *label, const char *origin,
                             int size = 0) -> Field & { return ListaMezo(*quMaster, name, kind, label, origin, size); };
    mezo("AGAgazat", FieldKind::String, "Ágazat betűjele", "agazatok.AGAgazat", 2).setReadOnly(true);
    mezo("IFFoszam", FieldKind::Integer, "Főszám", "F.IFFoszam").setReadOnly(true);
    mezo("IAAlszam", FieldKind::Integer, "Alszám", "A.IAAlszam").setReadOnly(true);
    mezo("IATargy", FieldKind::String, "Tárgy", "A.IATargy", 150).setReadOnly(true).setDisplayWidth(40);
    // The codes, each written back where it is held (the document's two by the list itself).
    mezo("EljarasJellege", FieldKind::Integer, "", "F.IFEljarasJellege")
        .setBase(QStringLiteral("IktFoszam"), QStringLiteral("IFEljarasJellege"));
    for (const char *m : {"IAHatHozoSzerv", "IAHatTartalma"})
        mezo(m, FieldKind::Integer, "", QByteArray("A.").append(m).constData())
            .setBase(QStringLiteral("IktAlszam"), QString::fromLatin1(m));
    // These columns belong to IktAdatlap while the dataset's update table is IktAlszam, so their
    // changes are handed to the service in MasterPostInTransaction.
    for (const char *m : {"ALUgyintIdotartamA", "ALSajatHataskorA", "ALUjraDontA", "ALMeltDontA",
                          "AL1FokHatfelulvizsgA", "ALDontessora", "ALHataridotullepes"})
        mezo(m, FieldKind::Integer, "", QByteArray("adatlap.").append(m).constData())
            .setBase(QStringLiteral("IktAdatlap"), QString::fromLatin1(m));
    quMaster->fieldByName(QStringLiteral("ALHataridotullepes"))->setVisible(false);
    // Has to follow the code fields above: AdatlapKodok reuses fields it finds, and would
    // otherwise add them itself without origin or base.
    Kodok = new AdatlapKodok(this, quMaster);
    for (const char *m : {"IktAlszamID", "IktFoszamID", "IktAgazatID", "IFEv", "IFIktatoKonyvID"})
        mezo(m, FieldKind::Integer, "", "").setVisible(false).setReadOnly(true);
    quMaster->fieldByName(QStringLiteral("IktAlszamID"))
        ->setBase(QStringLiteral("IktAlszam"), QStringLiteral("IktAlszamID"));
    mezo("AgNev", FieldKind::String, "", "agazatok.AgNev", 200).setVisible(false).setReadOnly(true);
    mezo("IrattariJel", FieldKind::String, "", "", 100).setVisible(false).setReadOnly(true);

    // --- year and book above the list ---
    const EvSor evSor = EvSorBeepit(plMasterTopGrid);
    lbEv = evSor.lbEv;
    cbEv = evSor.cbEv;
    lbKonyv = new QLabel(QStringLiteral("Iktatókönyv:"), evSor.sor);
    dblcbIktatoKonyvek = new QComboBox(evSor.sor);
    dblcbIktatoKonyvek->setObjectName(QStringLiteral("dblcbIktatoKonyvek"));
    lbKonyv->setBuddy(dblcbIktatoKonyvek);
    evSor.box->insertWidget(2, lbKonyv);
    evSor.box->insertWidget(3, dblcbIktatoKonyvek);
    // The activated signal comes from the user's choice, not from filling the box in code, so
    // loading the years does not start another read.
    connect(cbEv, &QComboBox::activated, this, [this] { evValasztas(); });
    connect(dblcbIktatoKonyvek, &QComboBox::activated, this, [this] {
        m_konyvID = dblcbIktatoKonyvek->currentData().toLongLong();
        szures();
    });

    // --- the pages ---
    Ui::TfrmAdatlapkarbantart::setupUi(pageMaster);
    // Kot searches pageMaster for controls by name, so setupUi must have created them first.
    Kodok->Kot(pageMaster, dsMaster);
    plMasterClient->setVisible(true);
    AdatlapKodok::CellaTipp(dbgMaster);

    // --- the actions ---
    ActListaNyomtatas = AdatlapKodok::ListaNyomtatasAkcio(ActionList1, plMasterBottom,
                                                          [this] { ActListaNyomtatasExecute(); });
    ActionList1->addActions({ActSzukitesMentese});
    popupMaster->addAction(ActSzukitesMentese);
    connect(ActSzukitesMentese, &QAction::triggered, this, [this] { ActSzukitesMenteseExecute(); });
}

void TfrmAdatlapkarbantart::FormCreate(QObject *Sender)
{
    ShowWaitFrm(this, adatlapkarbantart_ablak::Inicializalas);
    const WaitingScope varakozasVege;
    TfrmBaseZimraIkt::FormCreate(Sender);
    SetCanInsert(false);
    SetCanDelete(false);
    SetCanModify(true);
    SetVisibleMasterSaveas(true);
    // The stored setting is put into the box before the signal is connected, so showing it does
    // not write it back.
    cbSzuresMentese->setChecked(CanFiltersavetoreg());
    connect(cbSzuresMentese, &QCheckBox::toggled, this, [this](bool on) { SetCanFiltersavetoreg(on); });
    // The books are read for m_ev, and the code lists are opened before szures reads the rows
    // whose lookup columns need them.
    TryDatabase([&] {
        Waiting(adatlapkarbantart_ablak::EvNyitas);
        EvekBetoltese(cbEv, UgyiratagazatifelbontasbanService(quMaster->database()).Evek(), m_ev);
        Waiting(adatlapkarbantart_ablak::KonyvNyitas);
        konyvek();
        Waiting(adatlapkarbantart_ablak::KodNyitas);
        Kodok->Nyit();
    });
    pageMaster->setCurrentWidget(TSAdatok);
    Waiting(adatlapkarbantart_ablak::Olvasas);
    // The caller's condition carries a stored one: what cannot run inside it opens nothing.
    const QString hiba = StatSzuro::SzovegHiba(m_feltetel.sql);
    if (!hiba.isEmpty()) {
        ShowErrorMessage(StatSzuro::Uzenet.arg(hiba));
        return;
    }
    szures();
}

void TfrmAdatlapkarbantart::konyvek()
{
    const QList<QPair<qint64, QString>> lista = AdatlapkarbantartService(quMaster->database()).Konyvek(m_ev);
    // Clearing and refilling would otherwise emit index changes for a half-filled box.
    const QSignalBlocker b(dblcbIktatoKonyvek);
    dblcbIktatoKonyvek->clear();
    for (const auto &[id, nev] : lista)
        dblcbIktatoKonyvek->addItem(nev, id);
    dblcbIktatoKonyvek->setCurrentIndex(lista.isEmpty() ? -1 : 0);
    // The first book is preselected, and 0 stands for a year without books. With a single book
    // m_konyvID still holds its ID, but the selector is hidden and szures does not filter by it.
    m_konyvID = lista.isEmpty() ? 0 : lista.constFirst().first;
    m_tobbKonyv = lista.size() > 1;
    lbKonyv->setVisible(m_tobbKonyv);
    dblcbIktatoKonyvek->setVisible(m_tobbKonyv);
}

void TfrmAdatlapkarbantart::evValasztas()
{
    const int ev = cbEv->currentData().toInt();
    // A year chosen while a row is being edited is ignored, so the unsaved row is not lost to a
    // new read; choosing the current year again does nothing.
    if (quMaster->isEditing() || ev == m_ev)
        return;
    m_ev = ev;
    // The books come before szures, which reads m_konyvID and m_tobbKonyv.
    TryDatabase([&] { konyvek(); });
    szures();
}

// The fixed condition: the caller's, the year, and the book when the year has several.
void TfrmAdatlapkarbantart::szures()
{
    quMaster->setParam(QStringLiteral("IFEv"), m_ev);
    // With two books and the one with ID 7 chosen, KonyvID is 7 and MindenKonyv 0. With one book
    // or none, KonyvID is 0 and MindenKonyv 1.
    quMaster->setParam(QStringLiteral("KonyvID"), m_tobbKonyv ? m_konyvID : 0);
    quMaster->setParam(QStringLiteral("MindenKonyv"), m_tobbKonyv ? 0 : 1);
    // The statement contains the caller's condition, so its parameters are bound along with the
    // three above and share their namespace; a caller's name must not clash with them.
    for (const Param &p : m_feltetel.params)
        quMaster->setParam(p.name, p.value);
    // Titles are set before the rows are read, so the grid fills under the captions of the new
    // year.
    TryDatabase([&] { Kodok->Cimek(AdatlapkarbantartService(quMaster->database()).AdatlapSorok(m_ev)); });
    RefreshMaster();
}

void TfrmAdatlapkarbantart::RefreshMaster()
{
    // Without a caller's condition the ordinary read is enough, and no read-only scope is opened.
    if (m_feltetel.isEmpty()) {
        TfrmBaseZimraIkt::RefreshMaster();
        allapot();
        return;
    }
    // A stored condition runs in a read-only transaction, the rows read inside it.
    std::optional<StatSzuro::Olvasas> olvasas;
    // If the scope cannot be opened, the message is shown and the list is not read, so the
    // condition does not run outside it.
    try {
        olvasas.emplace(quMaster->database());
    } catch (const DatasetError &e) {
        ShowErrorMessage(StatSzuro::Uzenet.arg(e.message()));
        return;
    }
    TfrmBaseZimraIkt::RefreshMaster();
    // Fetching the remaining rows now keeps the whole read inside the scope; rows fetched later,
    // while scrolling, would fall outside it.
    if (quMaster->isActive())
        quMaster->fetchAll();
    // The scope ends before the user gets the list back, so it does not stay open during editing.
    olvasas.reset();
    allapot();
}

int TfrmAdatlapkarbantart::Darab()
{
    // A closed list counts as 0, which is also what the dialog returns in darab if the list could
    // not be opened.
    return quMaster->isActive() ? quMaster->recordCount() : 0;
}

void TfrmAdatlapkarbantart::ListAfterOpen(ListPane &pane)
{
    TfrmBaseZimraIkt::ListAfterOpen(pane);
    allapot();
}

void TfrmAdatlapkarbantart::allapot()
{
    // Dataset events can lead here, so a call that comes before the action exists is simply
    // dropped.
    if (!ActSzukitesMentese)
        return;
    // A closed dataset counts as browsing, so after a failed read the user can still choose
    // another year or book.
    const bool bongeszes = quMaster->state() == DatasetState::Browse || !quMaster->isActive();
    edDarab->setText(QString::number(Darab()));
    ActListaNyomtatas->setVisible(bongeszes);
    ActListaNyomtatas->setEnabled(bongeszes && quMaster->isActive());
    // Without a data module the right counts as missing, and saving the filter stays hidden.
    const bool jog = DataModule1 && DataModule1->IsActiveFunction(UserID(), StatisztikaimezokService::Jog);
    ActSzukitesMentese->setVisible(jog && !m_mezoNev.isEmpty());
    // Saving needs the right, a target field, a row not being edited and a non-blank filter. In
    // the plain window m_mezoNev is empty, so the action remains hidden there.
    ActSzukitesMentese->setEnabled(jog && !m_mezoNev.isEmpty() && bongeszes && !SaveWhereString.trimmed().isEmpty());
    cbEv->setEnabled(bongeszes);
    dblcbIktatoKonyvek->setEnabled(bongeszes);
}

void TfrmAdatlapkarbantart::quMasterStateChange(Dataset &DataSet)
{
    TfrmBaseZimraIkt::quMasterStateChange(DataSet);
    allapot();
}

void TfrmAdatlapkarbantart::quMasterBeforePost(Dataset &DataSet)
{
    TfrmBaseZimraIkt::quMasterBeforePost(DataSet);
    // The comparison has to be made before the post, while the old values can still be told apart
    // from the new ones.
    m_valtozott = Kodok->Valtozott();
}

void TfrmAdatlapkarbantart::MasterPostInTransaction()
{
    TfrmBaseZimraIkt::MasterPostInTransaction();
    // The exchange hands the noted names over and leaves m_valtozott empty, so they cannot be
    // carried into a later save.
    AdatlapkarbantartService(quMaster->database()).Ment(Kodok->Mentes(std::exchange(m_valtozott, {})), UserID());
}

void TfrmAdatlapkarbantart::ActListaNyomtatasExecute()
{
    // The state is computed afresh, so the enabled flag tested next reflects the dataset as it is
    // now.
    allapot();
    if (!ActListaNyomtatas->isEnabled())
        return;
    const Kimutatas::KotottSql lista = AdatlapKodok::NyomtatasLista(*quMaster, OrderString);
    const QString konyv = m_tobbKonyv ? dblcbIktatoKonyvek->currentText() : QString();
    // The scope lives until the function returns, so with a caller's condition the report runs
    // inside it too. If it cannot be opened, nothing is printed.
    std::optional<StatSzuro::Olvasas> olvasas;
    if (!m_feltetel.isEmpty()) {
        try {
            olvasas.emplace(quMaster->database());
        } catch (const DatasetError &e) {
            ShowErrorMessage(StatSzuro::Uzenet.arg(e.message()));
            return;
        }
    }
    // The book's name and ID are passed only when the year has several; otherwise the report gets
    // an empty name and 0.
    Print2007AAdatlapReport(this, lista, konyv, false, m_tobbKonyv ? int(m_konyvID) : 0, m_ev);
}

void TfrmAdatlapkarbantart::ActSzukitesMenteseExecute()
{
    allapot();
    if (!ActSzukitesMentese->isVisible() || !ActSzukitesMentese->isEnabled())
        return;
    // The filter text is built together with the list's current parameters, since the stored
    // condition must stand without this window's bindings.
    const QString szuro = AdatlapkarbantartService::SzuroSzoveg(quMaster->dialect(), SaveWhereString,
                                                                quMaster->params());
    // There are three outcomes: a returned text is shown as an error, a talalt of 0 means the year
    // lacks the field, and a stored filter passes without a message.
    TryDatabase([&] {
        int talalt = 0;
        const QString hiba = AdatlapkarbantartService(quMaster->database())
                                 .SzukitesMentes(m_mezoNev, m_ev, szuro, &talalt);
        if (!hiba.isEmpty())
            ShowErrorMessage(hiba);
        else if (talalt == 0)
            ShowInformationMessage(adatlapkarbantart_ablak::NincsMezo.arg(m_ev).arg(m_mezoNev));
    });
}

TfrmAdatlapkarbantart *ShowAdatlapkarbantartFrm(QObject *pOwner, int nUser, int ev, bool bOneFrm)
{
    // The type 0 differs from FormTypeDialog, and the empty condition and field name select the
    // plain behaviour.
    return openRegister<TfrmAdatlapkarbantart>(pOwner, nUser, bOneFrm, 0, ev, UgyiratFeltetel(), QString());
}

int ShowAdatlapkarbantartDlg(QObject *pOwner, int nUser, int ev, int &darab, const UgyiratFeltetel &feltetel,
                             const QString &mezoNev)
{
    // FormPtr keeps the form alive after ShowModal returns, which is what allows its rows to be
    // counted.
    FormPtr<TfrmAdatlapkarbantart> form(CreateForm<TfrmAdatlapkarbantart>(
        pOwner, nUser, TfrmAdatlapkarbantart::FormTypeDialog, FormStyleModal, ev, feltetel, mezoNev));
    const int result = form->ShowModal();
    // On any other result darab keeps the value the caller gave it.
    if (result == IDOK)
        darab = form->Darab();
    return result;
}
