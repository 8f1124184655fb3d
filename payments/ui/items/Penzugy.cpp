/*
 * Shows payment items in a master list and lets one item at a time be corrected through separate
 * datasets. Scrolling, refreshing and saving lead to tetelOlvas, which reloads those datasets for
 * the current PugyID and asks the service whether the item may be changed. That answer, the
 * Fizetve letter and the edit state decide which actions are enabled. During an edit the grid and
 * the filters are locked, so the list row and the edited item stay the same. Corrections, undo and
 * remark fills are written by PugyPenzugyService, not by posting the datasets.
 */
#include "payments/ui/items/Penzugy.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/NamedDataset.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/controls/DBYMDate.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "payments/model/items/PugyPenzugyService.h"
#include "payments/ui/items/PugyTetelFrames.h"
#include "platform/core/MessageBox.h"
#include "platform/data/StatementTimeout.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataAwareControl.h"
#include "platform/ui/DBGrid.h"
#include "ui_Penzugy.h"

#include <QBoxLayout>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

using namespace PugyPenzugyService;

// The first name is kept in the window's own settings section, the second is looked up in the
// program's common section.
const QString SzukitTetelTipus = QStringLiteral("SzukitTetelTipus");
const QString CommandTimeOut = QStringLiteral("CommandTimeOut_1");

} // namespace

// Builds in order of dependence: datasets and their sources, then the designer controls bound to
// them, then the filter row, and last the actions and buttons whose state depends on all of these.
// The reading of data is left to FormCreate.
TfrmPenzugy::TfrmPenzugy(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmPenzugy"));
    setWindowTitle(QStringLiteral("Pénzügy"));
    SetTag(14002);
    Szinek = PugyAllapotSzinek::Olvas();

    // --- the list ---
    quMaster->setSql(PenzugyListaSql());
    quMaster->setKeyFields({QStringLiteral("PugyID")});
    quMaster->setParam(QStringLiteral("DBTIP0"), 0);
    quMaster->setParam(QStringLiteral("DBTIP1"), 0);
    Dataset &m = *quMaster;
    ListaMezo(m, "FelvUgyiratSzam", FieldKind::String, "Megáll. hat.sz.", "P.FelvUgyiratSzam", 30);
    ListaMezo(m, "UgyfelNev", FieldKind::String, "Ellátásban részesül", "P.UgyfelNev", 50);
    ListaMezo(m, "EsedekesDatum", FieldKind::DateTime, "Esedékes", "P.EsedekesDatum")
        .setDisplayFormat(QStringLiteral("yyyy. MMMM"));
    ListaMezo(m, "UtalasOsszeg", FieldKind::Currency, "Alapösszeg", "P.UtalasOsszeg")
        .setDisplayFormat(QStringLiteral("#,##0.## Ft"));
    // Adds up only the split rows whose payee is the item's own recipient: with 30 000 for the
    // recipient and 5 000 for somebody else the column holds 30 000. Without a matching row, or
    // with a null CimzettUgyfelID, the sum is NULL and not zero.
    ListaMezo(m, "fizetendo", FieldKind::Currency, "Fizetendő",
              "(select sum(B.Osszeg) from PugyPenzugyBontas B where B.CimzettUgyfelID=P.CimzettUgyfelID and "
              "B.PugyID=P.PugyID)")
        .setDisplayFormat(QStringLiteral("#,##0.## Ft"));
    ListaMezo(m, "EllForma", FieldKind::String, "Ellátás", "P.EllForma", 50);
    ListaMezo(m, "Jogcim", FieldKind::String, "Jogcím", "P.Jogcim", 100);
    // Fields added through this helper are hidden in the grid but still belong to the list
    // dataset, so the bound controls on the pages and mester can read them.
    const auto tovabbi = [&m](const char *name, FieldKind kind, const char *felirat, const char *eredet,
                              int size = 0) -> Field & {
        return ListaMezo(m, name, kind, felirat, eredet, size).setVisible(false);
    };
    tovabbi("CimzettNev", FieldKind::String, "Összeg felvételére jogosult", "P.CimzettNev", 100);
    tovabbi("UtalasCim", FieldKind::String, "Címe", "P.UtalasCim", 120);
    tovabbi("IrSzam", FieldKind::String, "Irányítószám", "P.IrSzam", 6);
    tovabbi("TelepulesNev", FieldKind::String, "Település", "P.TelepulesNev", 50);
    tovabbi("UtcaNev", FieldKind::String, "Utca", "P.UtcaNev", 50);
    tovabbi("CimzettHazszam", FieldKind::String, "Házszám", "P.CimzettHazszam", 40);
    tovabbi("CimzettSzamlaSzam", FieldKind::String, "Számlaszám", "P.CimzettSzamlaSzam", 26);
    tovabbi("Kozlemeny1", FieldKind::String, "1. Közlemény", "P.Kozlemeny1", 70);
    tovabbi("Kozlemeny2", FieldKind::String, "2. Közlemény", "P.Kozlemeny2", 70);
    tovabbi("Kozlemeny3", FieldKind::String, "3. Közlemény", "P.Kozlemeny3", 70);
    tovabbi("Megjegyzes", FieldKind::String, "Megjegyzés", "P.Megjegyzes", 500);
    tovabbi("SzulIdo", FieldKind::DateTime, "Szülletési idő", "P.SzulIdo").setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    tovabbi("tartozkodasicim", FieldKind::String, "Tartozkodási hely", "tart.TeljesCim", 151);
    // The ids and the paid letter stay out of the exports.
    tovabbi("Fizetve", FieldKind::String, "Fizetve", "P.Fizetve", 1).setTag(-1);
    // Replaces only the displayed text. The field's value stays the raw letter, which the action
    // rules and the colouring compare.
    m.fieldByName(QStringLiteral("Fizetve"))->setOnGetText([](const Field &, const QVariant &v) {
        return AllapotSzoveg(v);
    });
    for (const char *id : {"PugyID", "pPugyID", "CimzettUgyfelID", "CimzettJogiSzemelyID", "CimzettTelepulesID",
                           "CimzettUtcaID", "PugyUtalasTipusID", "EllFormaID"})
        tovabbi(id, FieldKind::Integer, id, nullptr).setTag(-1);
    // Has to follow the last added field, because the loop reaches only those that exist by now.
    // The list itself is not typed into; corrections go through qUtalasOsszeg.
    for (Field *f : m.fields())
        f->setReadOnly(true);
    quMasterDelete->setSql(QStringLiteral("delete from pugypenzugy where pugyid=:pugyid"));

    // --- the item being corrected, its grant and the transfer types ---
    const QString conn = TDataModule1::adbOmniraName;
    // The correction works on its own dataset, opened for one PugyID, so typing or cancelling
    // leaves the list row as it is until the list is read again.
    qUtalasOsszeg = NewNamedDataset(this, conn, "qUtalasOsszeg", TetelSql());
    Dataset &t = *qUtalasOsszeg;
    t.addField(QStringLiteral("PugyID"), FieldKind::Integer);
    // The display format groups the thousands and the edit format does not: 1234.5 is shown as
    // 1,234.5 but edited as 1234.5, with the separators of the locale.
    ListaMezo(t, "UtalasOsszeg", FieldKind::Currency, "Összeg", nullptr)
        .setRequired(true)
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setEditFormat(QStringLiteral("###0.##"));
    ListaMezo(t, "EsedekesDatum", FieldKind::DateTime, "Esedékes", nullptr).setRequired(true);
    ListaMezo(t, "EgyediOsszeg", FieldKind::Boolean, "Módosított összeg", nullptr);
    ListaMezo(t, "PugyUtalasTipusID", FieldKind::Integer, "Utalás tipus", nullptr);
    for (const char *k : {"Kozlemeny1", "Kozlemeny2", "Kozlemeny3"})
        ListaMezo(t, k, FieldKind::String, k, nullptr, 70);
    t.setUpdateTable(QStringLiteral("PugyPenzugy"), {QStringLiteral("PugyID")});
    qUtTip = NewNamedDataset(this, conn, "qUtTip", FelvetelSql());
    qUtTip->addField(QStringLiteral("FelvetelID"), FieldKind::Integer);
    ListaMezo(*qUtTip, "UtalasTipusID", FieldKind::Integer, "Utalás tipus", nullptr);
    qUtTip->setUpdateTable(QStringLiteral("EllFelvetel"), {QStringLiteral("FelvetelID")});
    quUtalasTipus = NewNamedDataset(this, conn, "quUtalasTipus", UtalasTipusSql());
    dsUtalasOsszeg = new DataSource(qUtalasOsszeg, this);
    dsUtTip = new DataSource(qUtTip, this);
    // Editing starts only through "Módosít".
    dsUtalasOsszeg->setAutoEdit(false);
    dsUtTip->setAutoEdit(false);

    // --- pages ---
    Ui::TfrmPenzugy::setupUi(pageMaster);
    bindControl(edUgyfelNev, dsMaster, "UgyfelNev");
    bindControl(edCimzettNev, dsMaster, "CimzettNev");
    bindControl(edSzulIdo, dsMaster, "SzulIdo");
    bindControl(edTartozkodasi, dsMaster, "tartozkodasicim");
    bindControl(edUtalasCim, dsMaster, "UtalasCim");
    bindControl(edSzamlaSzam, dsMaster, "CimzettSzamlaSzam");
    bindControl(edEllForma, dsMaster, "EllForma");
    bindControl(mmMegjegyzes, dsMaster, "Megjegyzes");
    bindControl(edUtalasOsszeg, dsUtalasOsszeg, "UtalasOsszeg");
    bindControl(ymEsedekes, dsUtalasOsszeg, "EsedekesDatum");
    bindControl(cbEgyediOsszeg, dsUtalasOsszeg, "EgyediOsszeg");
    bindControl(edKozlemeny1, dsUtalasOsszeg, "Kozlemeny1");
    bindControl(edKozlemeny2, dsUtalasOsszeg, "Kozlemeny2");
    bindControl(edKozlemeny3, dsUtalasOsszeg, "Kozlemeny3");
    ymEsedekes->SetCanFirstDay(true);
    // The choices come from quUtalasTipus, but the chosen id lands in qUtTip, which is the grant's
    // record and not the payment item. This is why UtalasEdit puts two datasets into edit state.
    lucbUtalasTipus->bindLookup(DataSource::of(quUtalasTipus), QStringLiteral("PugyUtalasTipusID"),
                                QStringLiteral("PugyUtalasTipus"), dsUtTip, QStringLiteral("UtalasTipusID"));
    FrameLevonasok = new TFrameLevonasok(TSBontas);
    TSBontas->layout()->addWidget(FrameLevonasok);
    Framekiegeszitesek = new Tframekiegeszitesek(TSKiegeszites);
    TSKiegeszites->layout()->addWidget(Framekiegeszitesek);

    // --- the top line ---
    Szuro = TPugySzuroSor::Beepit(this);
    AllapotSzinezes(dbgMaster, this, &Szinek);

    // --- actions ---
    ActionList1->addActions({adsUtalasEdit, adsUtalasMent, adsUtalasEldob, aVisszavonas, ColorSelect1,
                             aKozlemenyHatSzam, aKozlemenyFogySzam, aKozlemenyRovidNev});
    connect(adsUtalasEdit, &QAction::triggered, this, [this] { UtalasEdit(); });
    connect(adsUtalasMent, &QAction::triggered, this, [this] { UtalasMent(); });
    connect(adsUtalasEldob, &QAction::triggered, this, [this] { UtalasEldob(); });
    connect(aVisszavonas, &QAction::triggered, this, [this] { Visszavonas(); });
    connect(ColorSelect1, &QAction::triggered, this, [this] { TetelSzine(); });
    // The kind travels as an int and is cast back in KozlemenyKitoltes. Which remark gets filled
    // is not part of the call: it comes from m_kozlemeny, set when the menu was opened.
    connect(aKozlemenyHatSzam, &QAction::triggered, this,
            [this] { KozlemenyKitoltes(static_cast<int>(Kozlemeny::Hatarozatszam)); });
    connect(aKozlemenyFogySzam, &QAction::triggered, this,
            [this] { KozlemenyKitoltes(static_cast<int>(Kozlemeny::Fogyasztoiszam)); });
    connect(aKozlemenyRovidNev, &QAction::triggered, this,
            [this] { KozlemenyKitoltes(static_cast<int>(Kozlemeny::RovidNev)); });
    const auto listaNyitva = [this] { return quMaster->isActive() && !quMaster->isEmpty(); };
    // Correcting needs a current row, no open edit, the service's consent and the letter N. The
    // undo below is its counterpart and needs F or R, so the two are not enabled for the same
    // item.
    ActionList1->setOnUpdate(adsUtalasEdit, [this, listaNyitva](QAction *a) {
        a->setEnabled(listaNyitva() && !UtalasEditing() && m_modosithato
                      && mester("Fizetve").toString() == QLatin1String("N"));
    });
    ActionList1->setOnUpdate(adsUtalasMent, [this](QAction *a) { a->setEnabled(UtalasEditing()); });
    ActionList1->setOnUpdate(adsUtalasEldob, [this](QAction *a) { a->setEnabled(UtalasEditing()); });
    ActionList1->setOnUpdate(aVisszavonas, [this, listaNyitva](QAction *a) {
        const QString f = mester("Fizetve").toString();
        a->setEnabled(listaNyitva() && !UtalasEditing() && (f == QLatin1String("F") || f == QLatin1String("R")));
    });

    pmKozlemeny = new QMenu(this);
    pmKozlemeny->setObjectName(QStringLiteral("pmKozlemeny"));
    pmKozlemeny->addAction(aKozlemenyHatSzam);
    pmKozlemeny->addAction(aKozlemenyFogySzam);
    pmKozlemeny->addAction(aKozlemenyRovidNev);
    connect(btnKozlemeny1, &QToolButton::clicked, this, [this] { KozlemenyMenu(1); });
    connect(btnKozlemeny2, &QToolButton::clicked, this, [this] { KozlemenyMenu(2); });
    connect(btnKozlemeny3, &QToolButton::clicked, this, [this] { KozlemenyMenu(3); });

    // The grid's pop-up: the undo, the colour, then the base's print menu without its item print.
    const QList<QAction *> alap = popupMaster->actions();
    // Taken before anything is inserted, so the new entries land ahead of the old ones as undo,
    // separator, colour. With an empty menu value(0) gives a null pointer, and inserting before
    // null appends.
    QAction *elso = alap.value(0);
    popupMaster->insertAction(elso, aVisszavonas);
    popupMaster->insertSeparator(elso);
    popupMaster->insertAction(elso, ColorSelect1);
    if (actElemNyomtat)
        actElemNyomtat->setVisible(false);

    btnUtalasEdit = new QPushButton(adsUtalasEdit->text(), plMasterBottom);
    btnUtalasEdit->setObjectName(QStringLiteral("btnUtalasEdit"));
    btnUtalasMent = new QPushButton(adsUtalasMent->text(), plMasterBottom);
    btnUtalasMent->setObjectName(QStringLiteral("btnUtalasMent"));
    btnUtalasEldob = new QPushButton(adsUtalasEldob->text(), plMasterBottom);
    btnUtalasEldob->setObjectName(QStringLiteral("btnUtalasEldob"));
    // Each button goes in at index 0 and pushes the earlier ones along, so the reversed order of
    // calls yields edit, save, discard.
    if (auto *box = qobject_cast<QBoxLayout *>(plMasterBottom->layout())) {
        box->insertWidget(0, btnUtalasEldob);
        box->insertWidget(0, btnUtalasMent);
        box->insertWidget(0, btnUtalasEdit);
    }
    connect(btnUtalasEdit, &QPushButton::clicked, adsUtalasEdit, &QAction::trigger);
    connect(btnUtalasMent, &QPushButton::clicked, adsUtalasMent, &QAction::trigger);
    connect(btnUtalasEldob, &QPushButton::clicked, adsUtalasEldob, &QAction::trigger);
    // These are plain buttons that do not follow an action by themselves. The changed signal also
    // reports a new enabled state, which gombok then copies to them.
    for (QAction *a : {adsUtalasEdit, adsUtalasMent, adsUtalasEldob})
        connect(a, &QAction::changed, this, [this] { gombok(); });
}

void TfrmPenzugy::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    if (FileSaveMasterAs)
        FileSaveMasterAs->setVisible(true);
    pageMaster->setCurrentIndex(0);
    SetCanInsert(false);
    SetCanModify(false);
    SetCanDelete(true);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    // The month is set before the first RefreshMaster, so the later reading started by the user is
    // already narrowed to the current month.
    Szuro->SetHonap(QDate::currentDate());
    Szuro->Szinez(Szinek);
    // The first reading lists nothing; the hint stays until "Frissít".
    m_elsoNyitas = true;
    RefreshMaster();
    // Cleared straight after the opening read, so that the next RefreshMaster uses the real filter
    // conditions and hides the hint.
    m_elsoNyitas = false;
    for (Dataset *d : {quUtalasTipus})
        d->open();
    tetelOlvas();
    if (aDeleteDS)
        aDeleteDS->setVisible(false);
    // This frame is handed the list's data source, while Framekiegeszitesek is given the current
    // PugyID, here and again in ListAfterScroll.
    FrameLevonasok->SetDataSource(dsMaster);
    FrameLevonasok->Open(UserID());
    Framekiegeszitesek->Open(UserID());
    OpenKiegeszitesek(Framekiegeszitesek, mester("PugyID"));
    gombok();
}

void TfrmPenzugy::FormClose(QObject *Sender, TCloseAction &Action)
{
    // Closing counts as "Eldob": an open edit is cancelled without a question before the base
    // class closes the form.
    if (UtalasEditing())
        UtalasEldob();
    Szinek.Ir();
    TfrmBaseZimra::FormClose(Sender, Action);
}

void TfrmPenzugy::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseZimra::SerializeRegIniFile(riName, bRead);
    const QString section = GetRegSectionName();
    if (bRead) {
        // A missing value gives 0, which means no narrowing; SetSzukites treats numbers outside 0
        // to 3 the same way.
        Szuro->SetSzukites(riName.readInteger(section, SzukitTetelTipus, 0));
        // Held in seconds, since RefreshMaster multiplies it by 1000: the default 120 is passed on
        // as 120000. The write branch leaves this setting alone.
        m_master->commandTimeout = riName.readInteger(ProgramSettingsSection, CommandTimeOut, 120);
    } else {
        riName.writeInteger(section, SzukitTetelTipus, Szuro->Szukites());
    }
}

// Gives a null value when the list is closed or empty or has no such field, so callers can compare
// the text without checking the list first.
QVariant TfrmPenzugy::mester(const char *name) const
{
    return AktualisMezo(*quMaster, name);
}

void TfrmPenzugy::RefreshMaster()
{
    {
        // Bound to the inner block, so the list's own timeout covers the list query and ends
        // before tetelOlvas runs its smaller reads.
        StatementTimeoutScope ido(quMaster->database(), m_master->commandTimeout * 1000);
        TfrmBaseZimra::RefreshMaster();
    }
    // The hint goes only after a real reading has left the list open; the opening read and a
    // failed one keep it on screen.
    if (!m_elsoNyitas && quMaster->isActive())
        Szuro->TippElrejt();
    tetelOlvas();
}

QString TfrmPenzugy::CalculateWhereString(QWidget *panel)
{
    // The filter row adds its conditions only for plMasterFilter. The text for another panel is
    // passed through unchanged, otherwise the same conditions would turn up in it too.
    const QString alap = TfrmBaseZimra::CalculateWhereString(panel);
    if (panel != plMasterFilter)
        return alap;
    return Szuro->Feltetel(alap, *quMaster, m_elsoNyitas);
}

void TfrmPenzugy::ListAfterScroll(ListPane &pane)
{
    TfrmBaseZimra::ListAfterScroll(pane);
    // The details follow the master list only while it is in Browse state. Scroll notices from
    // other panes, or while the list is in another state, are ignored.
    if (&pane != masterPane() || quMaster->state() != DatasetState::Browse)
        return;
    tetelOlvas();
    OpenKiegeszitesek(Framekiegeszitesek, mester("PugyID"));
}

void TfrmPenzugy::updateDataSetAction(QAction *action)
{
    // The base class decides first, and the test below can only take the permission away, not
    // grant it.
    TfrmBaseZimra::updateDataSetAction(action);
    // The hidden delete (the Delete key) takes only an item that could be corrected.
    if (action == aDeleteDS && !(m_modosithato && mester("Fizetve").toString() == QLatin1String("N")))
        action->setEnabled(false);
}

// Loads everything that depends on the current row. It returns at once during an edit, because
// closing the datasets would throw away what was typed; a caller that has just saved must
// therefore end the edit before calling it.
void TfrmPenzugy::tetelOlvas()
{
    if (UtalasEditing())
        return;
    const QVariant id = mester("PugyID");
    for (Dataset *d : {qUtalasOsszeg, qUtTip}) {
        d->close();
        // A null id is replaced by -1, so the queries are reopened even without a current row and
        // the former item's values do not linger in the controls.
        d->setParam(QStringLiteral("PugyID"), id.isNull() ? QVariant(-1) : id);
        TryShowingError([&] { d->open(); });
    }
    // Stays false unless the service agrees: an item without an id or a check that fails with
    // DatasetError leaves correcting and deleting disabled.
    m_modosithato = false;
    if (!id.isNull()) {
        try {
            m_modosithato = Modosithato(quMaster->database(), id.toLongLong());
        } catch (const DatasetError &) {
            m_modosithato = false;
        }
    }
    allapotMutat();
    // Comes last because the action rules read m_modosithato and the datasets set up above.
    UpdateActions();
}

void TfrmPenzugy::allapotMutat()
{
    const QVariant f = mester("Fizetve");
    lbAllapot->setText(AllapotSzoveg(f));
    QPalette p = lbAllapot->palette();
    const QColor szin = Szinek.Szin(f);
    // A missing or unknown letter has no colour of its own. The form's text colour is then set
    // explicitly, otherwise the label would keep the colour of the previous item.
    p.setColor(QPalette::WindowText, szin.isValid() ? szin : palette().color(QPalette::WindowText));
    lbAllapot->setPalette(p);
}

void TfrmPenzugy::gombok()
{
    const bool szerk = UtalasEditing();
    btnUtalasEdit->setVisible(!szerk);
    btnUtalasMent->setVisible(szerk);
    btnUtalasEldob->setVisible(szerk);
    // The enabled states are copied from the actions, so UpdateActions has to run before this
    // method for the buttons to be up to date.
    btnUtalasEdit->setEnabled(adsUtalasEdit->isEnabled());
    btnUtalasMent->setEnabled(adsUtalasMent->isEnabled());
    btnUtalasEldob->setEnabled(adsUtalasEldob->isEnabled());
}

// Only qUtalasOsszeg is asked, since qUtTip may have no row and then stays out of edit state
// during a correction. The null test covers a call made before the dataset exists.
bool TfrmPenzugy::UtalasEditing() const
{
    return qUtalasOsszeg && qUtalasOsszeg->isEditing();
}

void TfrmPenzugy::UtalasEdit()
{
    // Brings the action up to date first, so the test below rests on the current row and not on
    // the state of an earlier update.
    UpdateActions();
    if (!adsUtalasEdit->isEnabled() || qUtalasOsszeg->isEmpty())
        return;
    qUtalasOsszeg->edit();
    // An item without a grant row can still be corrected; only the transfer type is left out then.
    if (qUtTip->isActive() && !qUtTip->isEmpty())
        qUtTip->edit();
    // Keeps the current row from moving during the edit. UtalasEldob is what unlocks these again,
    // after a save as well as after a cancel.
    dbgMaster->setEnabled(false);
    plMasterFilter->setEnabled(false);
    Szuro->setEnabled(false);
    UpdateActions();
    gombok();
    edUtalasOsszeg->setFocus();
}

// Ends an edit in both cases, discarding and saving. Cancelling after a save loses nothing,
// because TetelMentes has written the values and the datasets only have to leave their edit state.
void TfrmPenzugy::UtalasEldob()
{
    if (qUtTip->isEditing())
        qUtTip->cancel();
    if (qUtalasOsszeg->isEditing())
        qUtalasOsszeg->cancel();
    dbgMaster->setEnabled(true);
    plMasterFilter->setEnabled(true);
    Szuro->setEnabled(true);
    UpdateActions();
    gombok();
}

// Collects the fields into one TetelModositas, checks it with TetelHiba and stores it with
// TetelMentes. A failed check or a DatasetError leaves the edit open, so the input can be changed
// or sent again. A refusal returned in the result ends the edit and rereads the item.
void TfrmPenzugy::UtalasMent()
{
    if (!UtalasEditing())
        return;
    // What the controls hold goes into the fields first.
    for (QWidget *w : pageMaster->findChildren<QWidget *>())
        if (auto *c = dynamic_cast<DataAwareControl *>(w))
            c->updateData();
    TetelModositas m;
    const Dataset &t = *qUtalasOsszeg;
    m.pugyID = t.fieldByName(QStringLiteral("PugyID"))->asInteger();
    const Field *osszeg = t.fieldByName(QStringLiteral("UtalasOsszeg"));
    // An empty amount is passed as a null value, so the check can tell it from a typed 0.
    m.utalasOsszeg = osszeg->isNull() ? QVariant() : QVariant::fromValue(osszeg->asCurrency());
    m.esedekes = t.fieldByName(QStringLiteral("EsedekesDatum"))->asDate();
    m.egyediOsszeg = t.fieldByName(QStringLiteral("EgyediOsszeg"))->asBoolean();
    m.kozlemeny1 = t.fieldByName(QStringLiteral("Kozlemeny1"))->value();
    m.kozlemeny2 = t.fieldByName(QStringLiteral("Kozlemeny2"))->value();
    m.kozlemeny3 = t.fieldByName(QStringLiteral("Kozlemeny3"))->value();
    // Without a grant row the type is passed as null.
    m.utalasTipusID = qUtTip->isActive() && !qUtTip->isEmpty()
        ? qUtTip->fieldByName(QStringLiteral("UtalasTipusID"))->value()
        : QVariant();
    if (const QString hiba = TetelHiba(m); !hiba.isEmpty()) {
        ShowErrorMessage(hiba);
        edUtalasOsszeg->setFocus();
        return;
    }
    Eredmeny e;
    try {
        e = TetelMentes(quMaster->database(), m);
    } catch (const DatasetError &err) {
        ErrorSaveFile(err.message());
        ShowErrorMessage(QStringLiteral("A tétel mentése nem sikerült, az adatok nem változtak."));
        return;
    }
    if (!e.ok()) {
        ShowErrorMessage(e.uzenet);
        UtalasEldob();
        quMaster->refresh();
        tetelOlvas();
        return;
    }
    // The order matters: tetelOlvas does nothing while an edit is open, and it takes the id and
    // the letter from the list, which must be refreshed before it.
    UtalasEldob();
    quMaster->refresh();
    tetelOlvas();
}

void TfrmPenzugy::Visszavonas()
{
    UpdateActions();
    if (!aVisszavonas->isEnabled())
        return;
    if (ShowConfirmationMessage(QStringLiteral("Biztosan visszavonja az utalást?")) != IDYES)
        return;
    // Remembered before the refresh, which may leave the list on another row. The item can also
    // drop out of the list, for example when only paid items are shown and it has just ceased to
    // be paid; tetelOlvas then loads whichever row is current.
    const QVariant id = mester("PugyID");
    try {
        PugyVisszavonas(quMaster->database(), id.toLongLong(), UserID(), programIdentity().ProgramType,
                        windowTitle());
    } catch (const DatasetError &err) {
        ErrorSaveFile(err.message());
        ShowErrorMessage(QStringLiteral("A kifizetés visszavonása nem sikerült, az adatok nem változtak."));
        return;
    }
    RefreshMaster();
    quMaster->locate(QStringLiteral("PugyID"), id);
    tetelOlvas();
}

void TfrmPenzugy::TetelSzine()
{
    if (!TetelSzineValasztas(this, Szinek, mester("Fizetve")))
        return;
    // A repaint is enough, because the delegate looks the colours up in Szinek while drawing. They
    // reach the settings only in FormClose.
    dbgMaster->viewport()->update();
    Szuro->Szinez(Szinek);
    allapotMutat();
}

// The three buttons share one menu, and popup returns before an entry is chosen, so the number of
// the remark has to be kept in a member.
void TfrmPenzugy::KozlemenyMenu(int szam)
{
    m_kozlemeny = szam;
    pmKozlemeny->popup(QCursor::pos());
}

void TfrmPenzugy::KozlemenyKitoltes(int fajta)
{
    if (!quMaster->isActive() || quMaster->isEmpty())
        return;
    QList<qint64> ids;
    // Must precede the loop: fetchedRowCount covers only rows already fetched, and the fill is
    // meant for the whole filtered list.
    quMaster->fetchAll();
    const Field *f = quMaster->fieldByName(QStringLiteral("PugyID"));
    for (int r = 0; r < quMaster->fetchedRowCount(); ++r)
        ids << f->valueAt(r).toLongLong();
    BusyList busy(quMaster);
    try {
        // The qualified name is needed because this method has the same name and would be found
        // first.
        PugyPenzugyService::KozlemenyKitoltes(quMaster->database(), ids, m_kozlemeny, static_cast<Kozlemeny>(fajta));
    } catch (const DatasetError &err) {
        ErrorSaveFile(err.message());
        ShowErrorMessage(QStringLiteral("A közlemények kitöltése nem sikerült, egyik tétel sem változott."));
    }
}

TfrmPenzugy *ShowPenzugyFrm(QObject *pOwner, int nUser, bool bOneWindow)
{
    return openRegister<TfrmPenzugy>(pOwner, nUser, bOneWindow, 0);
}
