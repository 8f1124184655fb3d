/*
 * Shows the buyers of one collection at a time and keeps the list bound to the combo above it. The
 * combo's current id is the state the rest hangs on: it is the parameter of the list query, the
 * key written into new rows and the argument of the bulk service calls. Choosers end in kitoltes,
 * which turns a key into a name and address in the current row. Bulk operations work in the
 * database behind the dataset, so gyujtoValtozott must follow them to read the list again.
 */
#include "invoicing/ui/collections/VevoGyujto.h"

#include "common/ui/administration/Dolgozo.h"
#include "common/ui/base/Wait.h"
#include "common/ui/output/PrintDS.h"
#include "invoicing/model/collections/VevoGyujtoService.h"
#include "invoicing/model/engine/SzlaDM.h"
#include "invoicing/model/engine/SzlaOsszeg.h"
#include "invoicing/ui/collections/VevoGyujtoMaster.h"
#include "invoicing/ui/customers/JogiSzemelyekSzla.h"
#include "invoicing/ui/customers/UgyfelSzamlazo.h"
#include "invoicing/ui/dialogs/SzlaDialogsUi.h"
#include "platform/data/SqlRows.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_VevoGyujto.h"
#include "ui_VevoGyujtoFej.h"
#include "platform/ui/BoxInsert.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QMenu>
#include <QToolButton>

namespace {

// The staff chooser's kind of employees.
constexpr int AlkalmazottTipus = 1;

RegisterColumn kulcsOszlop(const char *name)
{
    return {.name = name, .kind = FieldKind::Integer, .visible = false};
}

RegisterColumn szovegOszlop(const char *name, int size, const char *label)
{
    return {.name = name, .size = size, .label = QString::fromUtf8(label)};
}

// A null that still carries the int type, which a default QVariant would not.
QVariant nullInt()
{
    return QVariant(QMetaType::fromType<int>());
}

// Zero counts as no key: both null and 0 become the typed null, while 17 stays 17. Without this a
// row could be stored pointing at a customer 0.
QVariant kulcs(const QVariant &v)
{
    return v.isNull() || v.toInt() == 0 ? nullInt() : QVariant(v.toInt());
}

} // namespace

const RegisterDescription &TfrmVevoGyujto::Description()
{
    // The query takes one collection through :GyujtoMasterID, so the parameter has to be set
    // before the list is read and set again at each change of the combo. The four hidden keys are
    // listed as columns because the code here reads and writes them by field name.
    static const RegisterDescription s{
        .caption = QStringLiteral("Kigyűjtött vevők"),
        .right = TfrmVevoGyujtoMaster::Jog,
        .table = QStringLiteral("SzlaVevoGyujto"),
        .key = QStringLiteral("GyujtoID"),
        .listSql = QStringLiteral(
            "SELECT GyujtoID, UgyfelID, JogiszemelyID, DolgozoID, VevoNev, VevoIrsz, VevoTelepules, "
            "VevoUtca, VevoHazszam, GyujtoMasterID FROM SzlaVevoGyujto WHERE "
            "GyujtoMasterID=:GyujtoMasterID"),
        .columns = {szovegOszlop("VevoNev", 100, "Név"),
                    szovegOszlop("VevoIrsz", 6, "Irsz."),
                    szovegOszlop("VevoTelepules", 50, "Település"),
                    szovegOszlop("VevoUtca", 50, "Utca"),
                    szovegOszlop("VevoHazszam", 20, "Házszám"),
                    kulcsOszlop("UgyfelID"),
                    kulcsOszlop("JogiszemelyID"),
                    kulcsOszlop("DolgozoID"),
                    kulcsOszlop("GyujtoMasterID"),
                    {.name = "GyujtoID", .kind = FieldKind::Integer, .visible = false, .autoIncrement = true}},
        .deleteSql = QStringLiteral("DELETE FROM SzlaVevoGyujto WHERE GyujtoID=:GyujtoID"),
        .sortColumn = 1,
        .deleting = RegisterDeleting::WithInsert,
    };
    return s;
}

// The starting collection is only remembered here; RegisterCreate selects it once the combo can be
// filled.
TfrmVevoGyujto::TfrmVevoGyujto(QObject *AOwner, int nUser, int nType, int nFormStyle, int gyujtoMasterID)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description()),
      m_kezdo(gyujtoMasterID)
{
    setupEditArea<Ui::TfrmVevoGyujto>(*this);

    auto *fej = new QWidget(plMasterTop);
    // The Ui struct is a local that only holds pointers. The widgets belong to fej and outlive it,
    // so the two needed later are copied into members.
    Ui::VevoGyujtoFej fejUi;
    fejUi.setupUi(fej);
    cbGyujto = fejUi.cbGyujto;
    btnGyujto = fejUi.btnGyujto;
    insertIntoBox(plMasterTop, 0, fej);

    ActionList1->addActions({aUgyfel, aDolgozo, aJogiSzemely, aTartalomTorles, aGyujtoTorles, aAzonosNevek, aAdottVevo,
                             aMindenkit, aListaNyomtatas});

    mVevo = new QMenu(btnVevo);
    mVevo->setObjectName(QStringLiteral("mVevo"));
    mVevo->addActions({aUgyfel, aDolgozo, aJogiSzemely});
    btnVevo->setMenu(mVevo);
    btnVevo->setPopupMode(QToolButton::InstantPopup);

    popupMaster->addSeparator();
    popupMaster->addActions({aTartalomTorles, aGyujtoTorles, aAzonosNevek});
    mAktualizalas = popupMaster->addMenu(QStringLiteral("Aktualizálás"));
    mAktualizalas->setObjectName(QStringLiteral("mAktualizalas"));
    mAktualizalas->addActions({aAdottVevo, aMindenkit});
    popupMaster->addAction(aListaNyomtatas);

    connect(aUgyfel, &QAction::triggered, this, [this] { UgyfelValasztas(); });
    connect(aDolgozo, &QAction::triggered, this, [this] { DolgozoValasztas(); });
    connect(aJogiSzemely, &QAction::triggered, this, [this] { JogiSzemelyValasztas(); });
    connect(aTartalomTorles, &QAction::triggered, this, [this] { TartalomTorles(); });
    connect(aGyujtoTorles, &QAction::triggered, this, [this] { GyujtoTorles(); });
    connect(aAzonosNevek, &QAction::triggered, this, [this] { AzonosNevek(); });
    connect(aAdottVevo, &QAction::triggered, this, [this] { AdottVevo(); });
    connect(aMindenkit, &QAction::triggered, this, [this] { Mindenkit(); });
    connect(aListaNyomtatas, &QAction::triggered, this, [this] { ListaNyomtatas(); });
    connect(btnGyujto, &QToolButton::clicked, this, [this] { GyujtoValasztas(); });
    // Clearing and filling the combo also moves its current index. m_betolt mutes those signals,
    // so the list is read again only when the selection is changed outside a fill.
    connect(cbGyujto, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_betolt)
            gyujtoValtozott();
    });
    edVevoNev->installEventFilter(this);

    // The update handlers run long after the constructor has returned, so they hold their own copy
    // of this lambda.
    const auto bongeszik = [this] { return !quMaster->isEditing(); };
    ActionList1->setOnUpdate(aTartalomTorles, [=, this](QAction *x) { x->setEnabled(bongeszik() && vevoSzam() > 0); });
    // Unlike emptying, removal is also offered for a collection without buyers; it only needs a
    // chosen one.
    ActionList1->setOnUpdate(aGyujtoTorles, [=, this](QAction *x) { x->setEnabled(bongeszik() && GyujtoMasterID() > 0); });
    // At least two rows are needed for a duplicate.
    ActionList1->setOnUpdate(aAzonosNevek, [=, this](QAction *x) { x->setEnabled(bongeszik() && vevoSzam() > 1); });
    // A typed row has no key to look up, so it cannot be renewed. Null keys read as 0: client 17
    // with the other two null gives 17 + 0 + 0 = 17 and enables the action, a typed row gives 0
    // and disables it.
    ActionList1->setOnUpdate(aAdottVevo, [=, this](QAction *x) {
        const auto n = [this](const char *f) { return quMaster->fieldByName(QString::fromLatin1(f))->value().toInt(); };
        x->setEnabled(bongeszik() && vevoSzam() > 0 && n("UgyfelID") + n("DolgozoID") + n("JogiszemelyID") > 0);
    });
    ActionList1->setOnUpdate(aMindenkit, [=, this](QAction *x) { x->setEnabled(bongeszik() && vevoSzam() > 0); });
    ActionList1->setOnUpdate(aListaNyomtatas, [=, this](QAction *x) { x->setEnabled(bongeszik() && vevoSzam() > 0); });
}

void TfrmVevoGyujto::RegisterCreate()
{
    // The combo comes first, since the parameter below is read from its current item.
    gyujtokBetoltese(m_kezdo);
    quMaster->setParam(QStringLiteral("GyujtoMasterID"), GyujtoMasterID());
    allapot();
}

// Zero stands for no collection: the combo is missing, empty or has no current item. Callers test
// for it, and as a query parameter it gives an empty list as long as no collection has the id 0.
int TfrmVevoGyujto::GyujtoMasterID() const
{
    return cbGyujto && cbGyujto->currentIndex() >= 0 ? cbGyujto->currentData().toInt() : 0;
}

// Read from the table and not from the combo, whose text may have the date of recording appended.
QString TfrmVevoGyujto::gyujtoNev() const
{
    const QList<QVariantList> r = runRows(quMaster->database(),
                                          QStringLiteral("SELECT GyujtoMasterNev FROM SzlaVevoGyujtoMaster WHERE GyujtoMasterID = ?"),
                                          {GyujtoMasterID()});
    return r.isEmpty() ? QString() : r.at(0).at(0).toString();
}

int TfrmVevoGyujto::vevoSzam() const
{
    return quMaster->isActive() ? quMaster->recordCount() : 0;
}

// The signal is muted for the whole fill, so the list does not follow by itself: after the window
// is created the caller has to call gyujtoValtozott. The argument is a copy, so passing the
// current GyujtoMasterID() works although the combo is cleared here.
void TfrmVevoGyujto::gyujtokBetoltese(int id)
{
    m_betolt = true;
    cbGyujto->clear();
    const QList<QVariantList> sorok = runRows(
        quMaster->database(),
        QStringLiteral("SELECT GyujtoMasterID, GyujtoMasterNev, RogzitesDatuma FROM SzlaVevoGyujtoMaster ORDER BY GyujtoMasterNev"));
    const Dialect &d = Dialect::of(quMaster->database());
    for (const QVariantList &s : sorok) {
        const QDateTime felvetel = s.at(2).isNull() ? QDateTime() : d.dateTimeFromSql(s.at(2));
        QString szoveg = s.at(1).toString();
        if (felvetel.isValid())
            szoveg += QStringLiteral("  ") + felvetel.date().toString(QStringLiteral("yyyy.MM.dd"));
        cbGyujto->addItem(szoveg, s.at(0).toInt());
    }
    const int i = cbGyujto->findData(id);
    // findData gives -1 for an id that is not there, for instance after a removal or with the
    // starting 0. Then the first collection is taken, or none (-1) when the combo is empty.
    cbGyujto->setCurrentIndex(i >= 0 ? i : (cbGyujto->count() > 0 ? 0 : -1));
    m_betolt = false;
}

void TfrmVevoGyujto::gyujtoValtozott()
{
    // Before the window is created RegisterCreate sets the parameter itself, and there is no list
    // to refresh yet.
    if (!IsCreated())
        return;
    quMaster->setParam(QStringLiteral("GyujtoMasterID"), GyujtoMasterID());
    RefreshMaster();
    if (dbgMaster)
        dbgMaster->setToolTip(GetRecordNumStr(quMaster));
    UpdateActions();
}

// The collection cannot be changed while a row is edited, since changing it would reload the list
// under the edit. The buyer actions are the reverse: they write into the row, so they need an edit
// in progress.
void TfrmVevoGyujto::allapot()
{
    const bool szerkeszt = quMaster->isEditing();
    cbGyujto->setEnabled(!szerkeszt);
    btnGyujto->setEnabled(!szerkeszt);
    for (QAction *a : {aUgyfel, aDolgozo, aJogiSzemely})
        a->setEnabled(szerkeszt);
    btnVevo->setEnabled(szerkeszt);
}

void TfrmVevoGyujto::quMasterStateChange(Dataset &DataSet)
{
    TfrmRegister::quMasterStateChange(DataSet);
    // cbGyujto is null until the constructor has built the head, and allapot dereferences it.
    if (cbGyujto)
        allapot();
}

void TfrmVevoGyujto::ListBeforeInsert(ListPane &pane)
{
    TfrmRegister::ListBeforeInsert(pane);
    // A buyer without a collection would belong to no list, so the insert is refused when none is
    // chosen.
    if (&pane == m_master && GyujtoMasterID() <= 0) {
        ShowErrorMessage(QStringLiteral("Válasszon ki gyűjtőt!"));
        Abort();
    }
}

void TfrmVevoGyujto::quMasterNewRecord(Dataset &DataSet)
{
    TfrmRegister::quMasterNewRecord(DataSet);
    // Ties the new row to the collection shown; without it the list query would not find the row
    // again.
    quMaster->fieldByName(QStringLiteral("GyujtoMasterID"))->setValue(GyujtoMasterID());
}

bool TfrmVevoGyujto::eventFilter(QObject *watched, QEvent *event)
{
    // A double click on the name opens the client chooser, but only during an edit. The event is
    // then consumed, so the edit box does not also select a word.
    if (watched == edVevoNev && event->type() == QEvent::MouseButtonDblClick && quMaster->isEditing()) {
        UgyfelValasztas();
        return true;
    }
    return TfrmRegister::eventFilter(watched, event);
}

// Writes all three keys, so the ones passed empty are cleared and a row changed from client to
// employee keeps no link to the old client. GetVevoCim fills name and address into the record from
// the keys. The row is left in edit state: posting is up to the user or to the caller, as in
// AdottVevo.
void TfrmVevoGyujto::kitoltes(const QVariant &ugyfel, const QVariant &dolgozo, const QVariant &jogi)
{
    SzlaDialogsUi dialogs(this);
    TSzlaDM engine(quMaster->database(), dialogs);
    TVevoRecord vevo{kulcs(ugyfel), kulcs(dolgozo), kulcs(jogi), {}, {}, {}, {}, {}};
    engine.GetVevoCim(vevo);
    if (!quMaster->isEditing())
        quMaster->edit();
    const auto set = [this](const char *f, const QVariant &v) { quMaster->fieldByName(QString::fromLatin1(f))->setValue(v); };
    set("UgyfelID", vevo.UgyfelID);
    set("DolgozoID", vevo.DolgozoID);
    set("JogiszemelyID", vevo.JogiSzemelyID);
    set("VevoNev", vevo.Nev);
    set("VevoIrsz", vevo.Irsz);
    set("VevoTelepules", vevo.Telepules);
    set("VevoUtca", vevo.Utca);
    set("VevoHazszam", vevo.Hazszam);
}

void TfrmVevoGyujto::UgyfelValasztas()
{
    if (!quMaster->isEditing())
        return;
    // The chooser opens on the client the row already has. A cancel or an empty choice leaves the
    // row as it was.
    QVariant value = quMaster->fieldByName(QStringLiteral("UgyfelID"))->value();
    if (ShowUgyfelSzamlazoDlg(this, UserID(), QStringLiteral("UgyfelID"), value) == IDOK && !value.isNull())
        kitoltes(value, {}, {});
}

void TfrmVevoGyujto::DolgozoValasztas()
{
    if (!quMaster->isEditing())
        return;
    QVariant value = quMaster->fieldByName(QStringLiteral("DolgozoID"))->value();
    if (ShowDolgozoDlg(this, UserID(), AlkalmazottTipus, value) == IDOK && !value.isNull())
        kitoltes({}, value, {});
}

void TfrmVevoGyujto::JogiSzemelyValasztas()
{
    if (!quMaster->isEditing())
        return;
    QVariant value = quMaster->fieldByName(QStringLiteral("JogiszemelyID"))->value();
    if (ShowJogiSzemelyekSzlaDlg(this, UserID(), value) == IDOK && !value.isNull())
        kitoltes({}, {}, value);
}

void TfrmVevoGyujto::GyujtoValasztas()
{
    if (quMaster->isEditing())
        return;
    int id = GyujtoMasterID();
    const bool ok = ShowVevoGyujtoMasterDlg(this, UserID(), id);
    // The combo is filled again even after a cancel, because collections may have been added or
    // renamed in the chooser. In that case it stays on the collection shown before.
    gyujtokBetoltese(ok ? id : GyujtoMasterID());
    gyujtoValtozott();
}

void TfrmVevoGyujto::TartalomTorles()
{
    // The method is public and can be called without the menu, so the enabled state is brought up
    // to date and then tested as the precondition. The other bulk operations do the same.
    UpdateActions();
    if (!aTartalomTorles->isEnabled())
        return;
    if (ShowConfirmationMessage(QStringLiteral("Biztosan törli %1 gyűjtő teljes tartalmát?").arg(AddNevelo(gyujtoNev()))) !=
        IDYES)
        return;
    TryDatabase([&] { VevoGyujtoService::TartalomTorles(quMaster->database(), GyujtoMasterID()); });
    gyujtoValtozott();
}

void TfrmVevoGyujto::GyujtoTorles()
{
    UpdateActions();
    if (!aGyujtoTorles->isEnabled())
        return;
    if (ShowConfirmationMessage(QStringLiteral("Biztosan törli %1 gyűjtőt?").arg(AddNevelo(gyujtoNev()))) != IDYES)
        return;
    TryDatabase([&] { VevoGyujtoService::GyujtoTorles(quMaster->database(), GyujtoMasterID()); });
    // No collection is asked for by id, as the current one is being removed; the combo falls back
    // to its first item.
    gyujtokBetoltese(0);
    gyujtoValtozott();
}

void TfrmVevoGyujto::AzonosNevek()
{
    UpdateActions();
    if (!aAzonosNevek->isEnabled())
        return;
    if (ShowConfirmationMessage(QStringLiteral("Ez a funkció az azonos nevű, és azonos címen levő vevők közül csak eggyet "
                                               "hagy benne a listában. Folytatja?")) != IDYES)
        return;
    {
        ShowWaitFrm(this, QStringLiteral("Azonos nevek kiszűrése"));
        WaitingScope varakozas;
        try {
            VevoGyujtoService::AzonosNevekKiszurese(quMaster->database(), GyujtoMasterID());
        } catch (const DatasetError &e) {
            // The waiting scope lives until the end of the block, so it is still active in this
            // handler. Waiting is ended by hand before the error is reported.
            StopWaiting();
            HandleDatabaseErrors(e.code(), e.message());
        }
    }
    gyujtoValtozott();
    quMaster->first();
}

void TfrmVevoGyujto::AdottVevo()
{
    UpdateActions();
    if (!aAdottVevo->isEnabled())
        return;
    try {
        // The row's own keys are passed back, so the buyer stays the same and only the name and
        // address are fetched anew. The row is posted at once, with no chance to look it over.
        kitoltes(quMaster->fieldByName(QStringLiteral("UgyfelID"))->value(),
                 quMaster->fieldByName(QStringLiteral("DolgozoID"))->value(),
                 quMaster->fieldByName(QStringLiteral("JogiszemelyID"))->value());
        quMaster->post();
    } catch (const DatasetError &e) {
        // The error may come from the lookup, before the edit has begun, or from the post. Only
        // the latter leaves an open edit to drop.
        if (quMaster->isEditing())
            quMaster->cancel();
        HandleDatabaseErrors(e.code(), e.message());
    }
}

void TfrmVevoGyujto::Mindenkit()
{
    UpdateActions();
    if (!aMindenkit->isEnabled())
        return;
    TryDatabase([&] { VevoGyujtoService::Mindenkit(quMaster->database(), GyujtoMasterID()); });
    gyujtoValtozott();
}

void TfrmVevoGyujto::ListaNyomtatas()
{
    UpdateActions();
    if (!aListaNyomtatas->isEnabled())
        return;
    TPrintFieldList mezok;
    for (const char *name : {"VevoNev", "VevoIrsz", "VevoTelepules", "VevoUtca", "VevoHazszam"})
        mezok.append(TPrintField{QString::fromLatin1(name), 0});
    // Index 1 is VevoIrsz, the second name in the list above; reordering the names would give the
    // width to another column.
    mezok[1].Width = 40;
    PrintDatasetFix(this, mezok, quMaster, cbGyujto->currentText(), false, QPageLayout::Portrait);
}

TfrmVevoGyujto *ShowVevoGyujtoFrm(QObject *pOwner, int nUser, int gyujtoMasterID, bool bOneFrm)
{
    return openRegister<TfrmVevoGyujto>(pOwner, nUser, bOneFrm, 0, gyujtoMasterID);
}
