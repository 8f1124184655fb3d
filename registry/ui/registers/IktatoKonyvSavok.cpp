/*
 * Maintains the register books of one year and, below them, the number bands of the current book.
 * The year typed or picked in cbEv goes through EvValtas, which sets the query's parameter and
 * reads the books again. The list events then lead to konyvAllapot and alsoHatarAllapot, which
 * work out anew what may be edited from the row, its dataset's state and the closed flags of book
 * and year. A new band passes through ListBeforeInsert, which fetches its lower limit,
 * ListNewRecord, which fills the row, and ListBeforePost, which has it checked. The rights and the
 * unit filter must be set before any of the three queries is opened, as FormCreate does.
 */
#include "registry/ui/registers/IktatoKonyvSavok.h"

#include "common/ui/lists/ListWindowSupport.h"
#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/ui/base/Wait.h"
#include "registry/model/numbering/IktKonyvSavService.h"
#include "registry/model/numbering/IktSzervSzuro.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "registry/model/shell/TavrinContext.h"
#include "registry/model/registers/EvkezdesService.h"
#include "ui_IktatoKonyvSavok.h"
#include "ui_IktatoKonyvSavokSav.h"
#include "platform/ui/BoxInsert.h"
#include "common/model/base/NamedDataset.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace iktato_konyv_savok {

// Right needed for the physical deletion of books and bands; FormCreate reads it into
// FizikaiTorles.
constexpr int FizikaiTorlesJog = 11055;

} // namespace iktato_konyv_savok

using namespace iktato_konyv_savok;

TfrmIktatoKonyvSavok::TfrmIktatoKonyvSavok(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseMasterDetailZimra(AOwner, nUser, nType, nFormStyle)
{
    createIktatoKonyvSavokDesign();
}

// Builds a new service on quMaster's database at each call, so nothing is remembered between two
// calls.
IktKonyvSavService TfrmIktatoKonyvSavok::service() const
{
    return IktKonyvSavService(quMaster->database());
}

// Builds queries, controls and actions without opening a dataset; the filter's parameters are
// bound later, in FormCreate.
void TfrmIktatoKonyvSavok::createIktatoKonyvSavokDesign()
{
    setObjectName(QStringLiteral("frmIktatoKonyvSavok"));
    setWindowTitle(QStringLiteral("Iktatókönyvek és sávok karbantartása"));
    SetTag(11000);

    // --- the books ---
    quMaster->setSql(
        QStringList{QStringLiteral("SELECT K.IktatoKonyvID, K.IKKod, K.IKNev, K.IKEv, K.Aktiv, K.Lezart, K.SzervID"),
                    QStringLiteral("FROM IktIktatoKonyv K"),
                    QStringLiteral("WHERE K.IKEv = :Ev AND ") + IktSzervSzuro::Feltetel(QStringLiteral("K.SzervID"))});
    quMaster->setUpdateTable(QStringLiteral("IktIktatoKonyv"), {QStringLiteral("IktatoKonyvID")});
    quMaster->setKeyFields({QStringLiteral("IktatoKonyvID")});
    quMaster->addField(QStringLiteral("IKKod"), FieldKind::String, 20)
        .setDisplayLabel(QStringLiteral("Iktatókönyv kódja"))
        .setOrigin(QStringLiteral("K.IKKod"));
    quMaster->addField(QStringLiteral("IKNev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Megnevezés"))
        .setRequired(true)
        .setOrigin(QStringLiteral("K.IKNev"));
    // Hidden fields are still part of the row: the code reads IktatoKonyvID and Lezart from it,
    // and ListNewRecord fills IKEv, Aktiv and Lezart.
    const auto rejtettKonyv = [this](const char *name, FieldKind kind) -> Field & {
        return quMaster->addField(QString::fromLatin1(name), kind).setVisible(false);
    };
    rejtettKonyv("IktatoKonyvID", FieldKind::Integer).setOrigin(QStringLiteral("K.IktatoKonyvID"));
    rejtettKonyv("IKEv", FieldKind::Integer).setOrigin(QStringLiteral("K.IKEv"));
    rejtettKonyv("Aktiv", FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Aktiv"))
        .setOrigin(QStringLiteral("K.Aktiv"));
    rejtettKonyv("Lezart", FieldKind::Boolean).setOrigin(QStringLiteral("K.Lezart"));
    // Required although the list hides it; the user sets it on the book's page through
    // dblcSzervID.
    rejtettKonyv("SzervID", FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Szervezeti egység"))
        .setRequired(true)
        .setOrigin(QStringLiteral("K.SzervID"));

    // --- the bands of the current book ---
    quDetail->setSql(
        QStringList{QStringLiteral("SELECT S.SavID, S.SavMegnev, S.SavAlsohatar, S.SavFelsohatar, S.SavKovetkezo, "
                                   "S.SavKellFelsohatar, S.SavIktatoKonyv, S.SzervEgysegID"),
                    QStringLiteral("FROM IktSavok S"),
                    QStringLiteral("WHERE S.SavIktatoKonyv = :IktatoKonyvID AND ")
                        + IktSzervSzuro::Feltetel(QStringLiteral("S.SzervEgysegID"))});
    quDetail->setUpdateTable(QStringLiteral("IktSavok"), {QStringLiteral("SavID")});
    quDetail->setKeyFields({QStringLiteral("SavID")});
    quDetail->addField(QStringLiteral("SavMegnev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Főszám sáv megnevezése"))
        .setRequired(true)
        .setOrigin(QStringLiteral("S.SavMegnev"));
    quDetail->addField(QStringLiteral("SavAlsohatar"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Alsó határ"))
        .setRequired(true)
        .setOrigin(QStringLiteral("S.SavAlsohatar"));
    quDetail->addField(QStringLiteral("SavFelsohatar"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Felső határ"))
        .setOrigin(QStringLiteral("S.SavFelsohatar"));
    quDetail->addField(QStringLiteral("SavKovetkezo"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Következő"))
        .setOrigin(QStringLiteral("S.SavKovetkezo"));
    // Same pattern as for the books: SavID identifies the band, and SavIktatoKonyv ties it to its
    // book.
    const auto rejtettSav = [this](const char *name, FieldKind kind) -> Field & {
        return quDetail->addField(QString::fromLatin1(name), kind).setVisible(false);
    };
    rejtettSav("SavID", FieldKind::Integer).setOrigin(QStringLiteral("S.SavID"));
    rejtettSav("SavKellFelsohatar", FieldKind::Boolean).setOrigin(QStringLiteral("S.SavKellFelsohatar"));
    rejtettSav("SavIktatoKonyv", FieldKind::Integer).setOrigin(QStringLiteral("S.SavIktatoKonyv"));
    rejtettSav("SzervEgysegID", FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Szervezeti egység"))
        .setRequired(true)
        .setOrigin(QStringLiteral("S.SzervEgysegID"));
    detailPane()->setColumnWidth(QStringLiteral("SavMegnev"), 350);

    // --- the units the user may see ---
    quSzervEgyseg = NewNamedDataset(this, TDataModule1::adbOmniraName, "quSzervEgyseg");
    // One dataset feeds both unit combos, the book's and the band's. It carries the same unit
    // filter as the two lists, so a unit outside the user's range is not offered.
    quSzervEgyseg->setSql(QStringLiteral("SELECT SzervID, SzervNev FROM IktSzervEgyseg WHERE ")
                          + IktSzervSzuro::Feltetel(QStringLiteral("SzervID")) + QStringLiteral(" ORDER BY ")
                          + quSzervEgyseg->dialect().collateHu(QStringLiteral("SzervNev")));
    auto *dsSzervEgyseg = new DataSource(quSzervEgyseg, this);

    // --- the year above the books ---
    plEv = new QWidget(plMasterTop);
    plEv->setObjectName(QStringLiteral("plEv"));
    auto *sor = new QHBoxLayout(plEv);
    sor->setContentsMargins(0, 0, 0, 0);
    lbEv = new QLabel(QStringLiteral("Év:"), plEv);
    lbEv->setObjectName(QStringLiteral("lbEv"));
    cbEv = new QComboBox(plEv);
    cbEv->setObjectName(QStringLiteral("cbEv"));
    cbEv->setEditable(true);
    // Typed years must not become items: EvValtas takes the last item as the earliest year, and an
    // added one would shift that limit.
    cbEv->setInsertPolicy(QComboBox::NoInsert);
    // The pattern also accepts an empty text, so EvValtas has to cope with a year that is missing
    // or half typed.
    cbEv->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), cbEv));
    // Leads the line edit's key presses to eventFilter, which swallows Enter.
    cbEv->lineEdit()->installEventFilter(this);
    lbEv->setBuddy(cbEv);
    sor->addWidget(lbEv);
    sor->addWidget(cbEv);
    sor->addStretch();
    insertIntoBox(plMasterTop, 0, plEv);
    // textEdited comes from the user's typing and not from setEditText, so the correction EvValtas
    // writes back does not call it again.
    connect(cbEv->lineEdit(), &QLineEdit::textEdited, this, [this] { EvValtas(); });
    // activated is likewise sent for the user's choice and not for setCurrentIndex.
    connect(cbEv, &QComboBox::activated, this, [this] { EvValtas(); });

    // --- the book's pages ---
    Ui::TfrmIktatoKonyvSavok konyv;
    // konyv is just a local holder of pointers. The widgets belong to pageMaster and outlive it,
    // so the ones needed later are copied into members.
    konyv.setupUi(pageMaster);
    TSIktatoKonyv = konyv.TSIktatoKonyv;
    TSSzervEgyseg = konyv.TSSzervEgyseg;
    edIKNev = konyv.edIKNev;
    edIKKod = konyv.edIKKod;
    lbKodZarolva = konyv.lbKodZarolva;
    lbKodZarolva->setVisible(false);
    cbAktiv = konyv.cbAktiv;
    dblcSzervID = konyv.dblcSzervID;
    bindControl(edIKNev, dsMaster, "IKNev");
    bindControl(edIKKod, dsMaster, "IKKod");
    bindControl(cbAktiv, dsMaster, "Aktiv");
    dblcSzervID->bindLookup(dsSzervEgyseg, QStringLiteral("SzervID"), QStringLiteral("SzervNev"), dsMaster,
                            QStringLiteral("SzervID"));
    plMasterClient->setVisible(true);

    // --- the band's page ---
    Ui::TfrmIktatoKonyvSavokSav sav;
    sav.setupUi(pageDetail);
    TSSav = sav.TSSav;
    edSavMegnev = sav.edSavMegnev;
    edSavAlsohatar = sav.edSavAlsohatar;
    edSavFelsohatar = sav.edSavFelsohatar;
    edSavKovetkezo = sav.edSavKovetkezo;
    lbSavAlsohatar = sav.lbSavAlsohatar;
    lbSavFelsohatar = sav.lbSavFelsohatar;
    cbSavKellFelsohatar = sav.cbSavKellFelsohatar;
    dblcSzervEgysegID = sav.dblcSzervEgysegID;
    bindControl(edSavMegnev, dsDetail, "SavMegnev");
    bindControl(edSavAlsohatar, dsDetail, "SavAlsohatar");
    bindControl(edSavFelsohatar, dsDetail, "SavFelsohatar");
    bindControl(edSavKovetkezo, dsDetail, "SavKovetkezo");
    bindControl(cbSavKellFelsohatar, dsDetail, "SavKellFelsohatar");
    // The user sees the next number but does not type it; ListBeforePost sets it when the check
    // asks for that.
    edSavKovetkezo->setReadOnly(true);
    dblcSzervEgysegID->bindLookup(dsSzervEgyseg, QStringLiteral("SzervID"), QStringLiteral("SzervNev"), dsDetail,
                                  QStringLiteral("SzervEgysegID"));
    // clicked reports the user's clicks only. When the box changes because another band is shown,
    // alsoHatarAllapot calls felsoHatarAllapot instead.
    connect(cbSavKellFelsohatar, &QCheckBox::clicked, this, [this] { felsoHatarAllapot(); });
    plDetailClient->setVisible(true);

    // --- closing and opening a book ---
    actIktatoKonyvZaras = ActionList1->addAction(QStringLiteral("actIktatoKonyvZaras"),
                                                 QStringLiteral("Iktatókönyv zárása"));
    actIktatoKonyvMegnyitas = ActionList1->addAction(QStringLiteral("actIktatoKonyvMegnyitas"),
                                                     QStringLiteral("Megnyitás"));
    connect(actIktatoKonyvZaras, &QAction::triggered, this, [this] { KonyvZarasExecute(true); });
    connect(actIktatoKonyvMegnyitas, &QAction::triggered, this, [this] { KonyvZarasExecute(false); });
    // One button serves both closing and opening; zarasAllapot gives it the action that fits the
    // current book.
    btnIktatoKonyvZaras = new QToolButton(plMasterBottom);
    btnIktatoKonyvZaras->setObjectName(QStringLiteral("btnIktatoKonyvZaras"));
    btnIktatoKonyvZaras->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    insertIntoBox(plMasterBottom, 0, btnIktatoKonyvZaras);
    for (QAction *a : {actIktatoKonyvZaras, actIktatoKonyvMegnyitas})
        ActionList1->setOnUpdate(a, [this](QAction *) { zarasAllapot(); });

    // --- the physical deletions ---
    actIktatoKonyvTorles = ActionList1->addAction(QStringLiteral("actIktatoKonyvTorles"),
                                                  QStringLiteral("Iktatókönyv fizikai törlése"));
    actSavTorles = ActionList1->addAction(QStringLiteral("actSavTorles"), QStringLiteral("Főszám sáv törlése"));
    popupMaster->addAction(actIktatoKonyvTorles);
    popupDetail->addAction(actSavTorles);
    connect(actIktatoKonyvTorles, &QAction::triggered, this, [this] { KonyvTorlesExecute(); });
    connect(actSavTorles, &QAction::triggered, this, [this] { SavTorlesExecute(); });
    // The right decides whether the action is seen. It is enabled on a stored book while nothing
    // is being edited, since aktualisKonyv gives 0 for a new row.
    ActionList1->setOnUpdate(actIktatoKonyvTorles, [this](QAction *a) {
        a->setVisible(FizikaiTorles);
        a->setEnabled(FizikaiTorles && quMaster->state() == DatasetState::Browse && aktualisKonyv() > 0);
    });
    ActionList1->setOnUpdate(actSavTorles, [this](QAction *a) {
        a->setVisible(FizikaiTorles);
        a->setEnabled(FizikaiTorles && quDetail->state() == DatasetState::Browse && aktualisSav() > 0);
    });
}

void TfrmIktatoKonyvSavok::FormCreate(QObject *Sender)
{
    // The creation's steps behind the wait window, closed at the end, also on a failure.
    ShowWaitFrm(this, QStringLiteral("Inicializálás..."));
    const WaitingScope varakozasVege;
    // The base class creates its part first; the settings below then override what it allows.
    TfrmBaseMasterDetailZimra::FormCreate(Sender);
    SetVisibleFileMasterImport(false);
    SetVisibleFileDetailImport(false);
    SetColumnsAutoSort(true);
    // The ordinary delete deletes nothing; the detail is modified in its page only.
    SetCanDelete(false);
    SetCanDeleteDetail(false);
    aEditDetailDS->setVisible(false);
    btnDetailEdit->setVisible(false);

    Waiting(QStringLiteral("Évszámok feltöltése  ...."));
    // Must be known before evekFeltoltese and EvValtas, which both fall back on it.
    IktatasEve = tavrinContext().IktatasEve();
    evekFeltoltese();
    Waiting(QStringLiteral("Felhasználói jogok  ...."));
    MindenEgyseg = DataModule1 && DataModule1->IsActiveFunction(UserID(), IktSzervSzuro::MindenEgysegJog);
    FizikaiTorles = DataModule1 && DataModule1->IsActiveFunction(UserID(), FizikaiTorlesJog);
    actIktatoKonyvTorles->setVisible(FizikaiTorles);
    actSavTorles->setVisible(FizikaiTorles);
    Waiting(QStringLiteral("Adatok meg nyitása  ...."));
    // The three statements contain the unit filter, so its values are bound here, after
    // MindenEgyseg is known and before the first opening.
    for (Dataset *ds : {quMaster, quDetail, quSzervEgyseg})
        IktSzervSzuro::Kot(*ds, UserID(), MindenEgyseg);
    TryDatabase([&] {
        quSzervEgyseg->close();
        quSzervEgyseg->open();
    });
    // The combos take their lists from quSzervEgyseg, so they are refreshed after it has been
    // opened.
    dblcSzervID->refreshList();
    dblcSzervEgysegID->refreshList();
    // Reads the books for the first time. It must follow the binding above, and it sets the year
    // parameter itself before refreshing.
    EvValtas();
    pageMaster->setCurrentWidget(TSIktatoKonyv);
}

// Fills the year combo and selects its first item. The signals are blocked so that filling does
// not look like a choice of year.
void TfrmIktatoKonyvSavok::evekFeltoltese()
{
    const QSignalBlocker blocker(cbEv);
    cbEv->clear();
    // Starts with the registry year, so the combo still has one entry when the query fails.
    QList<int> evek{IktatasEve};
    TryDatabase([&] { evek = service().Evek(IktatasEve); });
    for (int ev : evek)
        cbEv->addItem(QString::number(ev));
    cbEv->setCurrentIndex(0);
}

// Takes over the year in the combo, called at each digit typed and each pick. The text is turned
// into a usable year first, then the closed flag, the rights and the list follow from it.
void TfrmIktatoKonyvSavok::EvValtas()
{
    // The last item serves as the earliest year, so the list has to run from the latest to the
    // earliest. With 2025, 2024 and 2023 listed the limit is 2023; an empty list gives the
    // registry year.
    const int legkorabbi = cbEv->count() > 0 ? cbEv->itemText(cbEv->count() - 1).toInt() : IktatasEve;
    const QString szoveg = cbEv->currentText();
    const int ev = IktKonyvSavService::EvSzovegbol(szoveg, IktatasEve, legkorabbi);
    // Text and year differ when the service put another year in place of what was typed. If it
    // gives 2025 for "202", the box is rewritten to 2025; for "2024" with 2024 returned it is left
    // alone, and the cursor stays where it was.
    if (szoveg.trimmed() != QString::number(ev)) {
        // The year put in its place stands selected, so the next digit typed replaces it.
        const QSignalBlocker blocker(cbEv);
        // A year that is in the list is selected as an item; one that is not is written as plain
        // text.
        const int index = cbEv->findText(QString::number(ev));
        if (index >= 0)
            cbEv->setCurrentIndex(index);
        else
            cbEv->setEditText(QString::number(ev));
        cbEv->lineEdit()->selectAll();
    }
    // Kept for ListNewRecord, which gives a new book this year.
    Ev = ev;
    TryDatabase([&] { EvLezart = service().EvLezart(ev); });
    SetCanInsert(!EvLezart);
    SetCanInsertDetail(!EvLezart);
    // The parameter has to be set before the refresh, or the list would show the books of the year
    // before.
    quMaster->setParam(QStringLiteral("Ev"), ev);
    RefreshMaster();
    // Run after the refresh, because both methods judge the row that is now current.
    konyvAllapot();
    alsoHatarAllapot();
}

// The key of the current stored book, or 0 when the list is closed or empty, the row is still
// being inserted, or the key is null. Callers therefore test for a value above 0 instead of
// looking at the dataset.
qint64 TfrmIktatoKonyvSavok::aktualisKonyv() const
{
    if (!quMaster->isActive() || quMaster->isEmpty() || quMaster->state() == DatasetState::Insert)
        return 0;
    const Field *f = quMaster->findField(QStringLiteral("IktatoKonyvID"));
    return f && !f->isNull() ? f->asInteger() : 0;
}

// The same for the current band: 0 means that there is no stored band to work on.
qint64 TfrmIktatoKonyvSavok::aktualisSav() const
{
    if (!quDetail->isActive() || quDetail->isEmpty() || quDetail->state() == DatasetState::Insert)
        return 0;
    const Field *f = quDetail->findField(QStringLiteral("SavID"));
    return f && !f->isNull() ? f->asInteger() : 0;
}

// False without a stored book, so a caller that needs a book must test aktualisKonyv as well.
bool TfrmIktatoKonyvSavok::konyvLezart() const
{
    const Field *f = aktualisKonyv() > 0 ? quMaster->findField(QStringLiteral("Lezart")) : nullptr;
    return f && f->asBoolean();
}

// Sets what may be done with the current book and its bands. It is called after each event that
// can change the answer, so it must give the right result from any state and not rely on the
// previous one.
void TfrmIktatoKonyvSavok::konyvAllapot()
{
    const bool bongeszes = quMaster->state() == DatasetState::Browse;
    // The year is locked during an insert or edit, since changing it would refresh the list under
    // the unsaved row.
    cbEv->setEnabled(quMaster->state() == DatasetState::Browse || quMaster->state() == DatasetState::Inactive);
    const bool vanKonyv = aktualisKonyv() > 0;
    kodAllapot();
    const bool lezart = konyvLezart();
    // The permissions are recomputed while browsing only; during an edit they stay as they were
    // when it began.
    if (bongeszes) {
        const bool vanSav = quDetail->isActive() && !quDetail->isEmpty();
        SetCanInsert(!EvLezart);
        // A closed book in an open year allows no change to itself or its bands, though it can
        // still be opened again. In a closed year even an open book is fixed.
        SetCanModify(vanKonyv && !lezart && !EvLezart);
        SetCanInsertDetail(vanKonyv && !lezart && !EvLezart);
        // Modifying needs an existing band, while the insert above does not, so a book without
        // bands can get its first one.
        SetCanModifyDetail(vanKonyv && !lezart && !EvLezart && vanSav);
        // The band's modify action is hidden: typing in its page puts it into editing.
        dsDetail->setAutoEdit(vanKonyv && !lezart && !EvLezart && vanSav);
    }
    zarasAllapot();
}

// Locks the code box and shows its label once the book has cases. This is for display;
// ListBeforePost asks again before the code is saved.
void TfrmIktatoKonyvSavok::kodAllapot()
{
    // Read again when an edit starts: another workstation may have registered a case meanwhile.
    KodZarolva = false;
    // A book still being inserted gives 0 here, so it is not queried and its code stays free.
    if (aktualisKonyv() > 0) {
        TryDatabase([&] { KodZarolva = service().VanIktatasKonyvre(aktualisKonyv()); });
    }
    edIKKod->setReadOnly(KodZarolva);
    lbKodZarolva->setVisible(KodZarolva);
}

// Offers closing for an open book and opening for a closed one, and neither while the book is
// being edited. It runs as the update handler of both actions and from konyvAllapot.
void TfrmIktatoKonyvSavok::zarasAllapot()
{
    const bool bongeszes = quMaster->state() == DatasetState::Browse;
    const bool vanKonyv = aktualisKonyv() > 0;
    const bool lezart = konyvLezart();
    actIktatoKonyvZaras->setVisible(bongeszes && vanKonyv && !lezart);
    actIktatoKonyvMegnyitas->setVisible(bongeszes && vanKonyv && lezart);
    // In a closed year the fitting action remains visible but cannot be used.
    actIktatoKonyvZaras->setEnabled(actIktatoKonyvZaras->isVisible() && !EvLezart);
    actIktatoKonyvMegnyitas->setEnabled(actIktatoKonyvMegnyitas->isVisible() && !EvLezart);
    QAction *gomb = lezart ? actIktatoKonyvMegnyitas : actIktatoKonyvZaras;
    // The handlers run often, so the button's action is replaced only when it really changes.
    if (btnIktatoKonyvZaras->defaultAction() != gomb)
        btnIktatoKonyvZaras->setDefaultAction(gomb);
    btnIktatoKonyvZaras->setVisible(gomb->isVisible());
}

// Decides whether the lower limit may be typed: yes for a new band, by the service's answer for a
// stored one, and no in a closed year whatever the other two say.
void TfrmIktatoKonyvSavok::alsoHatarAllapot()
{
    bool szerkesztheto = quDetail->state() == DatasetState::Insert;
    // Without a stored band the query is skipped and the box stays disabled.
    if (!szerkesztheto && aktualisSav() > 0) {
        TryDatabase([&] { szerkesztheto = service().AlsoHatarSzerkesztheto(aktualisSav()); });
    }
    if (EvLezart)
        szerkesztheto = false;
    edSavAlsohatar->setEnabled(szerkesztheto);
    lbSavAlsohatar->setEnabled(szerkesztheto);
    cbSavKellFelsohatar->setEnabled(!EvLezart);
    felsoHatarAllapot();
}

// Ties the upper limit's box and label to the check box. It only enables or disables them; the
// field's value is not touched.
void TfrmIktatoKonyvSavok::felsoHatarAllapot()
{
    const bool kell = cbSavKellFelsohatar->isChecked();
    edSavFelsohatar->setEnabled(kell);
    lbSavFelsohatar->setEnabled(kell);
}

void TfrmIktatoKonyvSavok::ListAfterOpen(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListAfterOpen(pane);
    // List events can arrive while the window is still being created; the states are left alone
    // until it is complete.
    if (!IsCreated())
        return;
    konyvAllapot();
    if (&pane == detailPane())
        alsoHatarAllapot();
}

// Moving to another row changes the answers: the next book may be closed or have cases, and the
// next band may have a fixed lower limit.
void TfrmIktatoKonyvSavok::ListAfterScroll(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListAfterScroll(pane);
    if (!IsCreated())
        return;
    konyvAllapot();
    if (&pane == detailPane())
        alsoHatarAllapot();
}

// Starting an edit arrives here too, which is how the year combo gets locked and the code's lock
// is read again at that moment.
void TfrmIktatoKonyvSavok::ListStateChange(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListStateChange(pane);
    if (!IsCreated())
        return;
    konyvAllapot();
    if (&pane == detailPane())
        alsoHatarAllapot();
}

// Runs before a new row exists, so that a band that cannot be added is stopped without leaving an
// empty row behind. For books it adds no condition.
void TfrmIktatoKonyvSavok::ListBeforeInsert(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListBeforeInsert(pane);
    if (&pane != detailPane())
        return;
    const qint64 konyvID = aktualisKonyv();
    // A band stores its book's key, so a book that is not saved yet cannot receive one.
    if (konyvID <= 0)
        Abort();
    std::optional<qint64> elvart;
    // A failed query has to stop the insert as well; otherwise the new band would get the
    // m_elvartAlso of an earlier one.
    if (!TryDatabase([&] { elvart = service().ElvartAlsoHatar(konyvID); }))
        Abort();
    // No value means that the service has no lower limit to give; the user is told and the insert
    // ends.
    if (!elvart) {
        ShowInformationMessage(IktKonyvSavService::NincsFelsoHatar);
        Abort();
    }
    // Handed over to ListNewRecord: if the service gives 101, the new row starts with 101 as its
    // lower limit.
    m_elvartAlso = *elvart;
}

void TfrmIktatoKonyvSavok::ListNewRecord(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListNewRecord(pane);
    if (&pane == masterPane()) {
        // The list shows the books whose IKEv equals the chosen year, so a book given another year
        // would vanish from it after a refresh.
        quMaster->fieldByName(QStringLiteral("IKEv"))->setValue(Ev);
        quMaster->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
        quMaster->fieldByName(QStringLiteral("Lezart"))->setValue(false);
        return;
    }
    if (&pane != detailPane())
        return;
    quDetail->fieldByName(QStringLiteral("SavIktatoKonyv"))->setValue(aktualisKonyv());
    quDetail->fieldByName(QStringLiteral("SavAlsohatar"))->setValue(m_elvartAlso);
    quDetail->fieldByName(QStringLiteral("SavKellFelsohatar"))->setValue(false);
    Field *szerv = quDetail->fieldByName(QStringLiteral("SzervEgysegID"));
    // The only unit the user may see is proposed at once.
    if (quSzervEgyseg->isActive() && quSzervEgyseg->recordCount() == 1)
        szerv->setValue(quSzervEgyseg->fieldByName(QStringLiteral("SzervID"))->value());
    // The book's unit comes second and so wins: with 7 as the single visible unit and 3 on the
    // book, the band gets 3. If the book has none it keeps 7, and with several visible units the
    // field stays empty for the user to fill.
    if (const Field *konyvSzerv = quMaster->findField(QStringLiteral("SzervID")); konyvSzerv && !konyvSzerv->isNull())
        szerv->setValue(konyvSzerv->value());
}

// Last check before a row is saved; Abort keeps it unsaved. A changed book is tested for its code,
// a band goes through the service, and a new book passes with the base class's checks alone.
void TfrmIktatoKonyvSavok::ListBeforePost(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListBeforePost(pane);
    if (&pane == masterPane() && quMaster->state() == DatasetState::Edit) {
        // A book with cases keeps the code its numbers were printed with.
        const Field *kod = quMaster->fieldByName(QStringLiteral("IKKod"));
        // The comparison stands first, so the cases are looked up only when the code really
        // changed.
        if (kod->value() != kod->oldValue() && service().VanIktatasKonyvre(aktualisKonyv())) {
            ShowWarningMessage(EvkezdesService::VanIktatottUgyirat);
            Abort();
        }
        return;
    }
    if (&pane != detailPane())
        return;
    IktSavAdat sav;
    // For a new band savID stays unset, which lets the service tell it from a change to an
    // existing one.
    if (quDetail->state() != DatasetState::Insert)
        sav.savID = quDetail->fieldByName(QStringLiteral("SavID"))->value();
    sav.konyvID = quDetail->fieldByName(QStringLiteral("SavIktatoKonyv"))->asInteger();
    sav.megnev = quDetail->fieldByName(QStringLiteral("SavMegnev"))->asString();
    // Both limits are passed as values and not as integers, so that an empty limit is not turned
    // into 0.
    sav.alsoHatar = quDetail->fieldByName(QStringLiteral("SavAlsohatar"))->value();
    sav.felsoHatar = quDetail->fieldByName(QStringLiteral("SavFelsohatar"))->value();
    sav.kellFelsoHatar = quDetail->fieldByName(QStringLiteral("SavKellFelsohatar"))->asBoolean();
    // The checks run in the save's transaction, under the numbering's lock.
    const IktSavEllenorzes e = service().SavEllenorzes(sav);
    if (!e.rendben()) {
        // A name already in use gets a warning and the cursor goes back to the name; the other
        // refusals are shown as information. Both end in the Abort below.
        if (e.nevFoglalt) {
            ShowWarningMessage(e.uzenet);
            FocusField(quDetail->fieldByName(QStringLiteral("SavMegnev")));
        } else {
            ShowInformationMessage(e.uzenet);
        }
        Abort();
    }
    // Must happen before the post so that it is saved with the row. A band with lower limit 500
    // then has 500 as its next number.
    if (e.kovetkezoAlsoHatarra)
        quDetail->fieldByName(QStringLiteral("SavKovetkezo"))->setValue(sav.alsoHatar);
}

// Part of the band's save, after the base class's step. The book is taken from the saved band
// itself and not from the master list's current row.
void TfrmIktatoKonyvSavok::DetailPostInTransaction()
{
    TfrmBaseMasterDetailZimra::DetailPostInTransaction();
    service().GyujtoTartomany(quDetail->fieldByName(QStringLiteral("SavIktatoKonyv"))->asInteger());
}

// A save can change the permissions: after a book's first band, modifying bands becomes possible.
// The lower limit, free during the insert, now follows the service's answer.
void TfrmIktatoKonyvSavok::ListAfterPost(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListAfterPost(pane);
    konyvAllapot();
    alsoHatarAllapot();
}

// After a cancelled insert the current row is a stored one again or none, so the states set for
// the new row are recomputed.
void TfrmIktatoKonyvSavok::ListAfterCancel(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListAfterCancel(pane);
    konyvAllapot();
    alsoHatarAllapot();
}

// Returning true swallows Enter in the year box before the combo or the window can act on it;
// other events go on to the base class. The test of cbEv covers events that come before the combo
// is built.
bool TfrmIktatoKonyvSavok::eventFilter(QObject *watched, QEvent *event)
{
    // Enter is no key of the year.
    if (cbEv && event->type() == QEvent::KeyPress && watched == cbEv->lineEdit()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return TfrmBaseMasterDetailZimra::eventFilter(watched, event);
}

// Closes the current book when lezar is true and opens it when false, after a question. A call
// that asks for the state the book already has does nothing.
void TfrmIktatoKonyvSavok::KonyvZarasExecute(bool lezar)
{
    const qint64 konyvID = aktualisKonyv();
    if (konyvID <= 0 || EvLezart || konyvLezart() == lezar)
        return;
    const QString nev = quMaster->fieldByName(QStringLiteral("IKNev"))->asString();
    const QString kerdes = lezar
        ? QStringLiteral("A %1 iktatókönyv zárása következik! Folytatja?").arg(nev)
        : QStringLiteral("A %1 iktatókönyv zárásának a feloldása következik! Folytatja?").arg(nev);
    if (ShowConfirmationMessage(kerdes) != IDYES)
        return;
    TryDatabase([&] { service().KonyvLezaras(konyvID, lezar); });
    // The refresh also runs after a failed call, so the list shows the stored state. It may move
    // the current row, hence the search for the same book before its states are set.
    RefreshMaster();
    quMaster->locate(QStringLiteral("IktatoKonyvID"), konyvID);
    konyvAllapot();
}

// Deletes the current band after two questions, with the check for cases between them, so the
// second is asked only if the deletion can go ahead.
void TfrmIktatoKonyvSavok::SavTorlesExecute()
{
    const qint64 savID = aktualisSav();
    if (!FizikaiTorles || savID <= 0)
        return;
    const QString nev = quDetail->fieldByName(QStringLiteral("SavMegnev"))->asString();
    if (ShowConfirmationMessage(QStringLiteral("Biztosan törölni akarja a \"%1\" nevű főszámsáv adatit? ").arg(nev))
        != IDYES)
        return;
    // A try block stands here instead of TryDatabase, because a return inside a lambda would leave
    // the lambda and not the method.
    try {
        if (service().VanIktatasSavra(savID)) {
            ShowErrorMessage(IktKonyvSavService::SavraIktattak(nev));
            return;
        }
        if (ShowConfirmationMessage(QStringLiteral("Biztosan törölni akarja a \"%1\" nevű sávot ?").arg(nev)) != IDYES)
            return;
        // The service answers with a text when it refuses; an empty one means that the band is
        // gone.
        const QString uzenet = service().SavTorles(savID);
        if (!uzenet.isEmpty())
            ShowErrorMessage(uzenet);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    // Reached after success, refusal and database error alike, so the list shows what is really
    // stored.
    RefreshDetail();
    konyvAllapot();
}

// Deletes the current book in the same two steps as a band.
void TfrmIktatoKonyvSavok::KonyvTorlesExecute()
{
    const qint64 konyvID = aktualisKonyv();
    if (!FizikaiTorles || konyvID <= 0)
        return;
    const QString nev = quMaster->fieldByName(QStringLiteral("IKNev"))->asString();
    if (ShowConfirmationMessage(QStringLiteral("Biztosan törölni akarja a \"%1\" nevű iktatókönyvet? ").arg(nev))
        != IDYES)
        return;
    try {
        const IktKonyvSavService s = service();
        // A single band is enough to refuse, even if no case was registered in it, so the bands
        // have to be deleted first. The cases are looked up only when there is no band.
        if (s.SavokSzama(konyvID) > 0 || s.VanIktatasKonyvre(konyvID)) {
            ShowErrorMessage(IktKonyvSavService::KonyvbeIktattak(nev));
            return;
        }
        if (ShowConfirmationMessage(QStringLiteral("Biztosan törölni akarja a \"%1\" nevű iktatókönyvet ?").arg(nev))
            != IDYES)
            return;
        // As with bands, a text that is not empty is a refusal to be shown.
        const QString uzenet = s.KonyvTorles(konyvID);
        if (!uzenet.isEmpty())
            ShowErrorMessage(uzenet);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    RefreshMaster();
    konyvAllapot();
}

// Passes the opener a step that refreshes the books of the form it is given; the caller gets the
// form back.
TfrmIktatoKonyvSavok *ShowIktatoKonyvSavokFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegisterPrepared<TfrmIktatoKonyvSavok>([](TfrmIktatoKonyvSavok &form) { form.RefreshMaster(); }, pOwner,
                                                      nUser, bOneFrm, 0);
}
