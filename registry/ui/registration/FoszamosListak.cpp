// TfrmFoszamosIktatas: creating and closing the window and its settings (the look-up lists and
// what the settings lay out: FoszamListak); then browsing the lists: the year, book, every year,
// rows and note searches, the data panels and the lists' events.

#include "registry/ui/registration/FoszamosIktatas.h"
#include "registry/ui/registration/FoszamBongeszes.h"
#include "registry/ui/registration/FoszamosMezok.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/Wait.h"
#include "common/model/lib/CommFunc.h"
#include "registry/model/numbering/IktTempTables.h"
#include "platform/core/MessageBox.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WindowHost.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "platform/ui/DataAwareControl.h"
#include "registry/model/base/IktFunc.h"
#include "registry/ui/registration/CsatoltAllomanyok.h"
#include "registry/ui/registration/FoszamIratLista.h"
#include "registry/ui/registration/FoszamListak.h"
#include "registry/ui/registration/FoszamUgyLista.h"
#include "registry/ui/registration/FoszamMuveletek.h"
#include "registry/ui/registration/IktatasValasztok.h"
#include "registry/model/registration/IktSablonAtvetel.h"
#include "registry/ui/registration/SablonAlszam.h"
#include "registry/ui/registration/SablonFoszam.h"
#include "registry/ui/registers/UgyfelIkt.h"
#include "registry/ui/lists/IktToggleColumns.h"
#include "registry/model/shell/TavrinContext.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHelpEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <tuple>

// ---------------------------------------------------------------------------
// Creation

void TfrmFoszamosIktatas::FormCreate(QObject *Sender)
{
    // The order of the steps below matters: the year is set before the books are read, and the
    // year, the books and the look-up lists are all in place before the lists open in step 8.
    ShowWaitFrm(this, QStringLiteral("Inicializálás..."));
    // Held until FormCreate returns, so it spans all the Waiting messages below and also ends when
    // the function is left through an exception.
    const WaitingScope varakozasVege;
    TfrmBaseMasterDetailZimraIkt::FormCreate(Sender);
    // 1. The base list.
    SetCanSelectTopN(true);
    SetNoTrimDateInOrderBY(true);
    SetTableIDName(QStringLiteral("IFFoszam"));
    SetConfirmDelete(false);
    SetRXLookupSourceRefresh(false);
    // The sort value is the negated number of master columns, so it follows the column list: 12
    // columns give -12.
    SetMasterSort(-(FoszamosService::MasterOszlopok().size()));
    SetDetailSort(1);
    SetColumnsAutoSort(true);
    SetVisibleFileMasterImport(false);
    SetVisibleFileDetailImport(false);
    FileSaveAsMasterExport->setVisible(true);
    FileSaveAsDetailExport->setVisible(true);
    MindenTetelMegjelenitese = true;
    // The index comes from the settings held in m_beall. The combo box and the row limit are both
    // derived from it, so the three agree from the start.
    m_sorokIndex = m_beall.MegjelenitendoTetelek;
    cbMegjelenitendoTetelek->setCurrentIndex(m_sorokIndex);
    // This overrides the SetCanSelectTopN(true) above: an index whose korlat is 0 switches the
    // limit off, a positive one switches it on and becomes the top number.
    SetCanSelectTopN(FoszamosSorok::korlat(m_sorokIndex) > 0);
    SetTopNumber(FoszamosSorok::korlat(m_sorokIndex));
    // A DatasetError in any of steps 2 to 8 skips the rest of them and is reported. The code after
    // the catch still runs, so the menus and actions get bound even when the lists did not open.
    try {
        // 2. The recipient table of the connection.
        m_kapjakTabla = IktTempTables::createIktkapjaktmp(quMaster->database(), Dialect::newTempNumber());
        // 3. The year.
        Waiting(QStringLiteral("Iktatott évek .."));
        m_ev = tavrinContext().IktatasEve();
        Ev = m_ev;
        OpenYears();
        // The years have to be loaded by OpenYears first. A year that is not among them makes
        // findData return -1, which leaves the box with nothing selected.
        cbEv->setCurrentIndex(cbEv->findData(m_ev));
        // 4. Rights.
        Waiting(QStringLiteral("Felhasználói jogok  ...."));
        // Without a DataModule1 every right comes out false. The results are kept in the m_jog
        // flags, so a right changed later does not reach them through this code.
        const auto jog = [this](int j) { return DataModule1 && DataModule1->IsActiveFunction(UserID(), j); };
        m_jog11009 = jog(FoszamosJog::Iktatas);
        m_jog11010 = jog(FoszamosJog::Torles);
        m_jog11035 = jog(FoszamosJog::Lezaras);
        m_jog11047 = jog(FoszamosJog::MindenEgyseg);
        // 5. Books.
        Waiting(QStringLiteral("Iktatókönyv .."));
        lbIktatoKonyv->setVisible(m_beall.EgyIktatoKonyvLatszodik);
        cbIktatoKonyv->setVisible(m_beall.EgyIktatoKonyvLatszodik);
        m_listak->readBooks();
        // 6. Lookup lists, "Minden év", the state rows.
        m_listak->openLookups();
        cbMindenEv->setChecked(m_beall.MindenEv);
        // 7. Counts behind the "Új" menus.
        Waiting(QStringLiteral("Sablonok  ..."));
        m_listak->readCounts();
        // 8. The lists.
        Waiting(QStringLiteral("Leválogatás  ..........."));
        EvNyitottEllenorzes();
        ListakMegnyitasa();
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    pageMaster->setCurrentIndex(0);
    pageDetail->setCurrentIndex(0);
    // 9. Column pop-ups.
    m_listak->createColumnMenus();
    // 11, 12.
    Waiting(QStringLiteral("Beállítások  ......"));
    m_listak->applyYearCaptions();
    m_listak->remedyPages();
    m_listak->applyInstitutional();
    lbAlszamTargy->setText(m_beall.Alszamtargy);
    m_ugyLista->bekotes();
    szerelesBekotese();
    cimzettekBekotese();
    m_muveletek->bekotes();
    // Gating comes last because the linking page, the recipients and the other actions have just
    // been bound above.
    Kapuzas();
}

void TfrmFoszamosIktatas::FormClose(QObject *Sender, TCloseAction &Action)
{
    TfrmBaseMasterDetailZimraIkt::FormClose(Sender, Action);
    // An empty name means there is no table to drop, either because creating it failed in
    // FormCreate or because an earlier close has already dealt with it.
    if (!m_kapjakTabla.isEmpty()) {
        // The recipient list over the table closes first; with the name cleared, the document
        // list's last moves while the window goes no longer read the table.
        const QString tabla = m_kapjakTabla;
        // The drop below needs the name after the member is cleared, hence the copy in tabla.
        m_kapjakTabla.clear();
        if (m_cimzettekLap)
            m_cimzettekLap->qukapjak->close();
        try {
            IktTempTables::dropTempTable(quMaster->database(), tabla);
        } catch (const DatasetError &) {
            // The connection drops it when it closes.
        }
    }
}

// Reading replaces m_beall as a whole, while writing stores it together with the key currently
// chosen in DBLCBEloado, or 0 when that control does not exist. Both directions use the same
// section name, so what is written is found again.
void TfrmFoszamosIktatas::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseMasterDetailZimraIkt::SerializeRegIniFile(riName, bRead);
    if (bRead)
        m_beall = FoszamosBeallitasok::olvas(riName, GetRegSectionName());
    else
        m_beall.ir(riName, GetRegSectionName(), DBLCBEloado ? DBLCBEloado->keyValue().toInt() : 0);
}

// ---------------------------------------------------------------------------
// Browsing: FoszamBongeszes

void TfrmFoszamosIktatas::EvNyitottEllenorzes() { m_bongeszes->EvNyitottEllenorzes(); }
// These members only forward to m_bongeszes, which therefore has to exist before FormCreate
// reaches step 8.
void TfrmFoszamosIktatas::ListakMegnyitasa() { m_bongeszes->ListakMegnyitasa(); }
void TfrmFoszamosIktatas::EvValasztas(int ev) { m_bongeszes->EvValasztas(ev); }
void TfrmFoszamosIktatas::KonyvValasztas(int index) { m_bongeszes->KonyvValasztas(index); }
void TfrmFoszamosIktatas::MindenEvValtozas(bool on) { m_bongeszes->MindenEvValtozas(on); }
void TfrmFoszamosIktatas::MegjelenitendoTetelekValasztas(int index) { m_bongeszes->MegjelenitendoTetelekValasztas(index); }
void TfrmFoszamosIktatas::MegjegyzesKeresExecute() { m_bongeszes->MegjegyzesKeresExecute(); }
void TfrmFoszamosIktatas::AlszamMegjegyzesExecute() { m_bongeszes->AlszamMegjegyzesExecute(); }
bool TfrmFoszamosIktatas::AllOnFoszamon(qint64 foszamID) { return m_bongeszes->AllOnFoszamon(foszamID); }
void TfrmFoszamosIktatas::FoszamAdatokMutat(bool on) { m_bongeszes->FoszamAdatokMutat(on); }
void TfrmFoszamosIktatas::AlszamAdatokMutat(bool on) { m_bongeszes->AlszamAdatokMutat(on); }
void TfrmFoszamosIktatas::AlapAllapot() { m_bongeszes->AlapAllapot(); }

// The list events share one pattern: the base handler runs first and Kapuzas last, so gating is
// worked out from the state the other steps leave behind.
void TfrmFoszamosIktatas::ListAfterOpen(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterOpen(pane);
    Kapuzas();
}

void TfrmFoszamosIktatas::ListAfterScroll(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterScroll(pane);
    // Until the window counts as created, a move runs the base handler alone: no tooltips, no
    // state queries and no gating.
    if (!IsCreated())
        return;
    if (&pane == masterPane()) {
        // foszamosErtek gives an empty value for a closed list or an absent column, so the tooltip
        // is then cleared instead of keeping the previous case's text.
        DBEUgyfel->setToolTip(foszamosErtek(quMaster, "Neve").toString());
        DBETargy->setToolTip(foszamosErtek(quMaster, "IFTargy").toString());
        DBLCBIrattariJel->setToolTip(foszamosErtek(quMaster, "IFIrattariJel2").toString());
        // A note search in the items holds for one case only. Moving to another row drops it and
        // puts the plain detail query back, in both the dataset and the pane's template, so that
        // the two do not drift apart.
        if (!m_alszamMegjegyzes.isEmpty()) {
            m_alszamMegjegyzes.clear();
            const QString sql = FoszamosService::DetailSql(quDetail->dialect(), false);
            quDetail->setSql(sql);
            detailPane()->sqlTemplate = sql;
        }
        m_listak->readBands();
        // The archive items are read again only for a case of another year while the main data
        // page is showing. With m_ev 2024, a case of 2021 triggers it, while a case of 2024 or one
        // without a year does not.
        const QVariant ev = foszamosErtek(quMaster, "IFEv");
        if (!ev.isNull() && ev.toInt() != m_ev && pageMaster->currentWidget() == TSFoadatai)
            m_listak->readArchiveItems();
        EvNyitottEllenorzes();
        if (logView())
            FoszamAdatokMutat(false);
        // Only the year is shown: a stored date of 14 May 2031 gives "2031". A null or invalid
        // date empties the box.
        const QVariant sd = foszamosErtek(quMaster, "IFSelejtezesdatuma");
        const QDate datum = sd.isNull() ? QDate() : quMaster->dialect().dateFromSql(sd);
        ESelejtezheto->setText(datum.isValid() ? QString::number(datum.year()) : QString());
        // The state query is closed and opened again so that it runs with the new row's ID. A
        // missing ID becomes 0 through toInt.
        qsFoszamallapot->close();
        qsFoszamallapot->setParam(QStringLiteral("IktAllapotID"), foszamosErtek(quMaster, "IktAllapotID").toInt());
        qsFoszamallapot->open();
    } else if (&pane == detailPane()) {
        // The same rereading for the item's state, driven by moves in the detail list.
        quAlszamallapot->close();
        quAlszamallapot->setParam(QStringLiteral("IktAlszamAllapotID"),
                                  foszamosErtek(quDetail, "IktAlszamAllapotID").toInt());
        quAlszamallapot->open();
        if (logView())
            AlszamAdatokMutat(false);
    }
    Kapuzas();
}

void TfrmFoszamosIktatas::ListStateChange(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListStateChange(pane);
    Kapuzas();
}

// The marks are reset at the start of each edit of a case, so they tell only of changes made
// during that edit. A missing year reads as 0 and leaves the item lists as they are.
void TfrmFoszamosIktatas::ListBeforeEdit(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListBeforeEdit(pane);
    if (&pane == masterPane()) {
        // Editing a case: the items of its own year, the change marks cleared.
        m_megjegyzesJel = false;
        m_egyebEloiratJel = false;
        if (const int ev = foszamosErtek(quMaster, "IFEv").toInt(); ev != 0)
            m_listak->tetelekEve(ev);
    }
}

// Saving can change what the panels show without any move in the list, so they are filled again
// here when the log view is on.
void TfrmFoszamosIktatas::ListAfterPost(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterPost(pane);
    EvNyitottEllenorzes();
    if (logView()) {
        FoszamAdatokMutat(false);
        AlszamAdatokMutat(false);
    }
    Kapuzas();
}

void TfrmFoszamosIktatas::ListAfterCancel(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterCancel(pane);
    // For a case, szerelesMegszakitva may reread the whole master list and move back to the row.
    // It therefore runs before the panels are filled, which then show the reread data.
    if (&pane == masterPane()) {
        EvNyitottEllenorzes();
        szerelesMegszakitva();
    } else if (&pane == detailPane())
        m_iratLista->megszakitva();
    if (logView()) {
        FoszamAdatokMutat(false);
        AlszamAdatokMutat(false);
    }
    Kapuzas();
}
