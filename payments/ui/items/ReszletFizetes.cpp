/*
 * Runs two master-detail windows over payment items: one records advances on payable lines, the
 * other only browses benefit decisions with their items. In the first, the filter line adds its
 * conditions to the master list, a new advance takes its starting values from the current line,
 * and each save is checked against that line's limit. Every save or delete then rereads the
 * master, because the payable amount and the paid state depend on the advances. The constructors
 * prepare statements, columns and bindings; FormCreate relies on them when it sets sorting and
 * rights and does the first read.
 */
#include "payments/ui/items/ReszletFizetes.h"

#include "common/ui/lists/ListWindowSupport.h"
#include "payments/model/items/PugyPenzugyService.h"
#include "payments/model/splits/PugyKerekites.h"
#include "platform/core/MessageBox.h"
#include "platform/data/StatementTimeout.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_ReszletFizetesEloleg.h"

#include <QBoxLayout>
#include <QMenu>

namespace {

using namespace PugyPenzugyService;

// Kept in the window's own settings section, unlike the time limit below, which both windows read
// from the program's common section.
const QString ReszletSzukites = QStringLiteral("SzukitTetelTipus");
const QString ReszletTimeout = QStringLiteral("CommandTimeOut_1");

} // namespace

TfrmReszletFizetes::TfrmReszletFizetes(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseMasterDetailZimra(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmReszletFizetes"));
    setWindowTitle(QStringLiteral("Előleg kifizetés"));
    SetTag(14007);
    Szinek = PugyAllapotSzinek::Olvas();

    // --- the payable lines ---
    quMaster->setSql(ReszletListaSql());
    // One payment item can have several split lines, so PugyID would not identify a row here.
    quMaster->setKeyFields({QStringLiteral("PugyBontasID")});
    Dataset &m = *quMaster;
    ListaMezo(m, "CimzettUgyfelNev", FieldKind::String, "Öszeg felvételére jogosult", "P.CimzettUgyfelNev", 100);
    ListaMezo(m, "SzulIdo", FieldKind::DateTime, "Született", "P.SzulIdo").setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    ListaMezo(m, "FelvUgyiratSzam", FieldKind::String, "Határozatszám", "P.FelvUgyiratSzam", 30);
    ListaMezo(m, "EllForma", FieldKind::String, "Ellátás", "P.EllForma", 50);
    ListaMezo(m, "EsedekesDatum", FieldKind::DateTime, "Esedékes", "P.EsedekesDatum")
        .setDisplayFormat(QStringLiteral("yyyy. MMMM"));
    ListaMezo(m, "UtalasOsszeg", FieldKind::Currency, "Alapösszeg", "P.UtalasOsszeg")
        .setDisplayFormat(QStringLiteral("#,##0.## Ft"));
    ListaMezo(m, "Kifizetendo", FieldKind::Currency, "Kifizetendő", "P.Kifizetendo")
        .setDisplayFormat(QStringLiteral("#,##0.## Ft"));
    ListaMezo(m, "PugyID", FieldKind::Integer, "PugyID", "P.PugyID").setVisible(false);
    ListaMezo(m, "PugyBontasID", FieldKind::Integer, "PugyBontasID", "P.PugyBontasID").setVisible(false);
    ListaMezo(m, "UtalasDatum", FieldKind::DateTime, "UtalasDatum", "P.UtalasDatum", 12).setVisible(false);
    ListaMezo(m, "Fizetve", FieldKind::String, "Fizetve", "P.Fizetve", 1).setVisible(false);
    // Only the displayed text changes. The field's value stays the stored code, which the insert
    // check and the row colours depend on.
    m.fieldByName(QStringLiteral("Fizetve"))->setOnGetText([](const Field &, const QVariant &v) {
        return AllapotSzoveg(v);
    });
    ListaMezo(m, "Jogcim", FieldKind::String, "Jogcím", "P.Jogcim", 50).setVisible(false);
    ListaMezo(m, "UgyfelNev", FieldKind::String, "Ügyfél", "P.UgyfelNev", 50).setVisible(false);
    ListaMezo(m, "PenznemID", FieldKind::Integer, "PenznemID", "P.PenznemID").setVisible(false);
    // The lines are never edited in this window; what changes in them comes from the advances and
    // is read back.
    for (Field *f : m.fields())
        f->setReadOnly(true);

    // --- the advances of the line ---
    quDetail->setSql(ElolegSql());
    // Saves go to the advances table alone, with the row found by its own key.
    quDetail->setUpdateTable(QStringLiteral("PugyPenzugyEloleg"), {QStringLiteral("PugyElolegID")});
    quDetail->setKeyFields({QStringLiteral("PugyElolegID")});
    Dataset &e = *quDetail;
    ListaMezo(e, "KifizetesDatum", FieldKind::DateTime, "Kifizetés dátuma", "E.KifizetesDatum")
        .setRequired(true)
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    ListaMezo(e, "Eloleg", FieldKind::Currency, "Előleg", "E.Eloleg")
        .setRequired(true)
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setEditFormat(QStringLiteral("###0.##"));
    ListaMezo(e, "Megjegyzes", FieldKind::String, "Megjegyzés", "E.Megjegyzes", 255);
    ListaMezo(e, "PugyElolegID", FieldKind::Integer, "PugyElolegID", "E.PugyElolegID").setVisible(false);
    ListaMezo(e, "PugyBontasID", FieldKind::Integer, "PugyBontasID", "E.PugyBontasID").setVisible(false);
    ListaMezo(e, "PenznemID", FieldKind::Integer, "Pénznem", "E.PenznemID").setRequired(true).setVisible(false);
    // Read through another alias than the advances' own columns, so it is for display only; the
    // currency saved with the advance is PenznemID.
    ListaMezo(e, "RovidNev", FieldKind::String, "Pénznem", "P.RovidNev", 6).setReadOnly(true).setVisible(false);
    quDetailDelete->setSql(QStringLiteral("delete from PugyPenzugyEloleg where PugyElolegID=:PugyElolegID"));

    // Only this struct of pointers is local. The controls are created on pageDetail and outlive
    // the constructor; the amount box is kept in a member because the limit check must put the
    // focus on it.
    Ui::TfrmReszletFizetesEloleg detail;
    detail.setupUi(pageDetail);
    bindControl(detail.dpKifizetesDatum, dsDetail, "KifizetesDatum");
    bindControl(detail.edEloleg, dsDetail, "Eloleg");
    bindControl(detail.edMegjegyzes, dsDetail, "Megjegyzes");
    bindControl(detail.edPenznem, dsDetail, "RovidNev");
    edEloleg = detail.edEloleg;

    // --- the top line and the colours ---
    Szuro = TPugySzuroSor::Beepit(this);
    // The grid gets a pointer to the member, not a copy, so a colour chosen later shows at the
    // next repaint.
    AllapotSzinezes(dbgMaster, this, &Szinek);
    ColorSelect1 = new QAction(QStringLiteral("Tétel színe..."), this);
    ColorSelect1->setObjectName(QStringLiteral("ColorSelect1"));
    ActionList1->addAction(ColorSelect1);
    connect(ColorSelect1, &QAction::triggered, this, [this] { TetelSzine(); });
    // Puts the colour command at the top of the menu. On an empty menu value(0) is null, and the
    // action is then simply appended.
    popupMaster->insertAction(popupMaster->actions().value(0), ColorSelect1);
}

// The month and the colours must be on the filter line before the refresh at the end.
void TfrmReszletFizetes::FormCreate(QObject *Sender)
{
    TfrmBaseMasterDetailZimra::FormCreate(Sender);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    SetDetailSort(-1);
    SetMasterReadOnly();
    SetCanInsertDetail(true);
    SetCanModifyDetail(true);
    SetCanDeleteDetail(true);
    Szuro->SetHonap(QDate::currentDate());
    Szuro->Szinez(Szinek);
    // While the flag is set the filter line answers "1=2", so the window opens with an empty list
    // and the hint on show. Clearing it afterwards makes the next refresh the first real reading.
    m_elsoNyitas = true;
    RefreshMaster();
    m_elsoNyitas = false;
}

void TfrmReszletFizetes::FormClose(QObject *Sender, TCloseAction &Action)
{
    // Saved before the base decides about closing, so the colours are stored even when the close
    // is refused.
    Szinek.Ir();
    TfrmBaseMasterDetailZimra::FormClose(Sender, Action);
    // With caNone the window stays in use and its lists must stay open.
    if (Action != caNone) {
        quDetail->close();
        quMaster->close();
    }
}

// Only the paid state is remembered between sessions. The month is not, since FormCreate sets it
// to the current one.
void TfrmReszletFizetes::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseMasterDetailZimra::SerializeRegIniFile(riName, bRead);
    const QString section = GetRegSectionName();
    if (bRead) {
        Szuro->SetSzukites(riName.readInteger(section, ReszletSzukites, 0));
        // In seconds, 30 when nothing is stored. It is only read here, never written back.
        m_master->commandTimeout = riName.readInteger(ProgramSettingsSection, ReszletTimeout, 30);
    } else {
        riName.writeInteger(section, ReszletSzukites, Szuro->Szukites());
    }
}

// Gives a null value when there is no current line, so callers compare or copy it without testing
// the list first.
QVariant TfrmReszletFizetes::mester(const char *name) const
{
    return AktualisMezo(*quMaster, name);
}

void TfrmReszletFizetes::RefreshMaster()
{
    {
        // The setting is in seconds and the scope takes milliseconds: 30 becomes 30000. The inner
        // block limits the changed time limit to this one read.
        StatementTimeoutScope ido(quMaster->database(), m_master->commandTimeout * 1000);
        TfrmBaseMasterDetailZimra::RefreshMaster();
    }
    // The hint stays after the opening read, which returns no rows on purpose, and after a read
    // that left the list closed.
    if (!m_elsoNyitas && quMaster->isActive())
        Szuro->TippElrejt();
}

// The base method's condition is extended only for the master's filter panel; for any other panel
// it is returned unchanged.
QString TfrmReszletFizetes::CalculateWhereString(QWidget *panel)
{
    const QString alap = TfrmBaseMasterDetailZimra::CalculateWhereString(panel);
    if (panel != plMasterFilter)
        return alap;
    return Szuro->Feltetel(alap, *quMaster, m_elsoNyitas);
}

void TfrmReszletFizetes::updateDataSetAction(QAction *action)
{
    // The base decides first, so the test below can only withdraw the right to insert, never grant
    // it. With no current line the state is an empty text and the base's decision stands.
    TfrmBaseMasterDetailZimra::updateDataSetAction(action);
    // A paid line takes no advance.
    if (action == aInsertDetailDS && mester("Fizetve").toString() == QLatin1String("F"))
        action->setEnabled(false);
}

void TfrmReszletFizetes::ListAfterScroll(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListAfterScroll(pane);
    if (&pane == masterPane())
        dbgDetail->setToolTip(mester("PugyBontasID").toString());
}

// Offers the whole amount still payable as the advance, in the line's currency, with today's date
// at midnight. The user may lower it; the limit is checked only at saving. The link to the line is
// not set here but in ListBeforePost.
void TfrmReszletFizetes::ListNewRecord(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListNewRecord(pane);
    if (&pane != detailPane())
        return;
    quDetail->fieldByName(QStringLiteral("KifizetesDatum"))->setAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    quDetail->fieldByName(QStringLiteral("Eloleg"))->setValue(mester("Kifizetendo"));
    quDetail->fieldByName(QStringLiteral("PenznemID"))->setValue(mester("PenznemID"));
}

void TfrmReszletFizetes::ListBeforePost(ListPane &pane)
{
    // Set ahead of the base method, so that it already sees the advance tied to its line.
    if (&pane == detailPane())
        quDetail->fieldByName(QStringLiteral("PugyBontasID"))->setValue(mester("PugyBontasID"));
    TfrmBaseMasterDetailZimra::ListBeforePost(pane);
    if (&pane != detailPane())
        return;
    const Field *eloleg = quDetail->fieldByName(QStringLiteral("Eloleg"));
    // The payable amount already reflects a saved advance, so an edit must also pass the amount it
    // replaces. With 6000 still payable and a saved advance of 4000, an edit passes 6000 and 4000,
    // an insert 6000 and an empty value.
    const QVariant regi = quDetail->state() == DatasetState::Edit ? eloleg->oldValue() : QVariant();
    const Currency maximum = ElolegMaximum(mester("Kifizetendo").value<Currency>(),
                                           regi.isNull() ? QVariant() : QVariant::fromValue(regi.value<Currency>()));
    // An advance equal to the limit is accepted. The focus moves before Abort, because Abort
    // leaves the method and stops the save.
    if (eloleg->asCurrency() > maximum) {
        ShowErrorMessage(PugyKerekites::elolegHiba(maximum));
        edEloleg->setFocus();
        Abort();
    }
}

void TfrmReszletFizetes::ListAfterPost(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListAfterPost(pane);
    if (&pane == detailPane())
        sorUjraolvas();
}

void TfrmReszletFizetes::ListRecordDeleted(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListRecordDeleted(pane);
    if (&pane == detailPane())
        sorUjraolvas();
}

// Refreshing the master can reload the advances and lose their current row, so its ID is noted
// first and found again afterwards. After a delete this is the row the list has moved to; when the
// last advance is gone there is nothing to look for.
void TfrmReszletFizetes::sorUjraolvas()
{
    // What the line still has payable and its paid state follow the advances.
    const QVariant elolegID = quDetail->isActive() && !quDetail->isEmpty()
        ? quDetail->fieldByName(QStringLiteral("PugyElolegID"))->value()
        : QVariant();
    quMaster->refresh();
    if (!elolegID.isNull())
        quDetail->locate(QStringLiteral("PugyElolegID"), elolegID);
}

// Cancelling, or a line without a known state, changes nothing. Otherwise a repaint is enough, as
// the rows' data are the same, and the radio buttons take the new colour too. The choice is stored
// when the window closes.
void TfrmReszletFizetes::TetelSzine()
{
    if (!TetelSzineValasztas(this, Szinek, mester("Fizetve")))
        return;
    dbgMaster->viewport()->update();
    Szuro->Szinez(Szinek);
}

TfrmPugyEllatasTetel::TfrmPugyEllatasTetel(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseMasterDetailZimra(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmPugyEllatasTetel"));
    setWindowTitle(QStringLiteral("Ellátásokhoz kapcsolódó utalások"));
    SetTag(14005);
    quMaster->setSql(EllatasokSql());
    quMaster->setKeyFields({QStringLiteral("FelvetelID")});
    Dataset &m = *quMaster;
    ListaMezo(m, "UgyfelNev", FieldKind::String, "Ügyfél", "UgyfelNev", 50);
    ListaMezo(m, "SzulIdo", FieldKind::DateTime, "Született", "SzulIdo").setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    ListaMezo(m, "FelvUgyiratSzam", FieldKind::String, "Határozatszám", "FelvUgyiratSzam", 30);
    ListaMezo(m, "EllForma", FieldKind::String, "Ellátás", "EllForma", 50);
    ListaMezo(m, "Jogcim", FieldKind::String, "Jogcím", "Jogcim", 50);
    ListaMezo(m, "FelvetelDatuma", FieldKind::DateTime, "Megállapítás", "FelvetelDatuma")
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    ListaMezo(m, "FelvetelID", FieldKind::Integer, "FelvetelID", "FelvetelID").setVisible(false);
    quDetail->setSql(EllatasTetelekSql());
    // Here the detail has one row for each payment item, so PugyID is the key, not the split
    // line's ID.
    quDetail->setKeyFields({QStringLiteral("PugyID")});
    Dataset &d = *quDetail;
    ListaMezo(d, "CimzettNev", FieldKind::String, "Összeg felvételére jogosult", "P.CimzettNev", 100);
    ListaMezo(d, "EsedekesDatum", FieldKind::DateTime, "Esedékes", "P.EsedekesDatum")
        .setDisplayFormat(QStringLiteral("yyyy. MMMM"));
    ListaMezo(d, "UtalasOsszeg", FieldKind::Currency, "Összeg", "P.UtalasOsszeg")
        .setDisplayFormat(QStringLiteral("#,##0.##"));
    ListaMezo(d, "PugyID", FieldKind::Integer, "PugyID", "P.PugyID").setVisible(false);
    ListaMezo(d, "Fizetve", FieldKind::String, "Fizetve", "P.Fizetve", 1).setVisible(false);
    // Both lists are locked field by field, in addition to SetListsReadOnly in FormCreate.
    for (Dataset *ds : {quMaster, quDetail})
        for (Field *f : ds->fields())
            f->setReadOnly(true);
}

void TfrmPugyEllatasTetel::FormCreate(QObject *Sender)
{
    TfrmBaseMasterDetailZimra::FormCreate(Sender);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    SetDetailSort(2);
    SetListsReadOnly();
    // Stays in force to the end of the method and so covers the first read. Unlike the advance
    // window, this one loads its rows at once.
    StatementTimeoutScope ido(quMaster->database(), m_master->commandTimeout * 1000);
    RefreshMaster();
}

// Takes the same time limit as the advance window and stores nothing of its own.
void TfrmPugyEllatasTetel::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseMasterDetailZimra::SerializeRegIniFile(riName, bRead);
    if (bRead)
        m_master->commandTimeout = riName.readInteger(ProgramSettingsSection, ReszletTimeout, 30);
}

TfrmReszletFizetes *ShowReszletFizetesFrm(QObject *pOwner, int nUser, bool bOneWindow)
{
    return openRegister<TfrmReszletFizetes>(pOwner, nUser, bOneWindow, 0);
}

TfrmPugyEllatasTetel *ShowPugyEllatasTetelFrm(QObject *pOwner, int nUser, bool bOneWindow)
{
    return openRegister<TfrmPugyEllatasTetel>(pOwner, nUser, bOneWindow, 0);
}
