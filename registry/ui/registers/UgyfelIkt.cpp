/*
 * Builds the registry's client window on the shared client register with addresses, mostly by
 * filling in the hooks that register calls. The constructor declares the fields, builds the pages
 * and then the list, while the overrides supply lookups, actions and rules. The value of TipusID
 * decides which birth and family name controls are enabled, so that decision is taken again at
 * first showing and after an insert, an edit, a cancel or a field change. Saving composes the
 * names before the inherited checks, then looks at duplicates and addresses. Deleting a client
 * first counts the cases that name it.
 */
#include "registry/ui/registers/UgyfelIkt.h"

#include "common/model/base/DataModule.h"
#include "common/ui/base/Wait.h"
#include "common/ui/clients/UgyfelCim.h"
#include "common/model/clients/UgyfelCimService.h"
#include "common/model/clients/UgyfelDM.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DatasetUtils.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/model/registers/UgyfelIktService.h"
#include "ui_UgyfelIkt.h"

#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

TfrmUgyfelIkt::TfrmUgyfelIkt(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmUgyfelCimes(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmUgyfelIkt"));
    declareFields();
    // The Ui object lasts only as long as the constructor, so a page needed later must be copied
    // into a member, as tsAllampolgarsag is below. The two member pointers tell the shared code
    // which page and which tab widget of this form to use.
    Ui::UgyfelIktLapok ui;
    lapokKeszitese(ui, &Ui::UgyfelIktLapok::tsElerhetoseg, &Ui::UgyfelIktLapok::pageUgyfelIkt);
    tsAllampolgarsag = ui.tsAllampolgarsag;
    listaSav();
}

TfrmUgyfelIkt::~TfrmUgyfelIkt() = default;

void TfrmUgyfelIkt::declareFields()
{
    // Birth date and mother's name in the grid; the tax identifier carried.
    static const Mezo elol[] = {
        {"szulido", FieldKind::Date, 0, "Születési idő", true, 96, "SZ.szulido"},
        {"anyjaneve", FieldKind::String, 50, "Anyja neve", true, 93, "SZ.anyjaneve"},
    };
    static const Mezo sajat[] = {{"adoszam", FieldKind::String, 14, "Adóazonosító", false, 0, ""}};
    // Both arrays are static, so they stay valid after this method returns.
    cimesMezok("Családi neve", elol, sajat);
    // The legal status is required too; the mother's names, birth date and place are not.
    quMaster->fieldByName(QStringLiteral("TipusID"))->setRequired(true);
}

void TfrmUgyfelIkt::bindControls()
{
    kozosKotesek();
    // This class has no eventFilter of its own, so the label's events go to the inherited one.
    lbMasterKotelezo->installEventFilter(this);
    // The control starts disabled, and quMasterStateChange enables it for as long as the master is
    // being edited.
    cbNeme->setEnabled(false);
}

void TfrmUgyfelIkt::createActions()
{
    aSzulHelyBrowse = ActionList1->addAction(QStringLiteral("aSzulHelyBrowse"), QStringLiteral("---"));
    aSzulHelyBrowse->setToolTip(QStringLiteral("Születési helyek / települések karbantartása"));
    // The button takes its text, tooltip and enabled state from the action, so the update rule set
    // below governs the button too.
    btnSzulHely->setDefaultAction(aSzulHelyBrowse);
    connect(aSzulHelyBrowse, &QAction::triggered, this, [this] { szulHelyExecute(); });
    aAllampolgarsag = ActionList1->addAction(QStringLiteral("aAllampolgarsag"), QStringLiteral("..."));
    btnAllampolgarsag->setDefaultAction(aAllampolgarsag);
    connect(aAllampolgarsag, &QAction::triggered, this, [this] { allampolgarsagExecute(); });
    // Both actions follow the master's editing state, which leaves their buttons grey while a
    // client is only being viewed.
    for (QAction *a : {aSzulHelyBrowse, aAllampolgarsag})
        ActionList1->setOnUpdate(a, [this](QAction *x) { x->setEnabled(quMaster->isEditing()); });

    aCheckAdoszam = ActionList1->addAction(QStringLiteral("aCheckAdoszam"), QStringLiteral("Adószám ellenőrzése"));
    aCheckAdoszam->setCheckable(true);
    // Checked before the signal is connected, so that this first setting does not run
    // CheckAdoszamColor while the window is still being built.
    aCheckAdoszam->setChecked(true);
    aCheckAdoszam->setToolTip(QStringLiteral("A hibás adószám pirosan jelenik meg a mezőben"));
    connect(aCheckAdoszam, &QAction::toggled, this, [this] { CheckAdoszamColor(); });
    popupMaster->addSeparator();
    popupMaster->addAction(aCheckAdoszam);
    // The help file is one this platform cannot show; the window's help does nothing either.
    actSugo->setVisible(false);
}

void TfrmUgyfelIkt::listaBeallitasok()
{
    SetTopNumber(500);
    SetMasterSort(0);
    OrderString = UgyfelIktService::NevSzerintiRendezes(quMaster->database());
}

void TfrmUgyfelIkt::cimUtan()
{
    jogallasSorok();
}

void TfrmUgyfelIkt::openLookups()
{
    // Each entry pairs a progress caption with the dataset it stands for, and a null dataset means
    // the caption has none. The array is handed over in this order.
    const std::pair<const char *, Dataset *> lists[] = {
        {"Fő adatok...", nullptr},
        {"Születési hely...", UgyfelDM->qSzulHely},
        {"Állampolgárság...", UgyfelDM->qAllampolgarsag},
        {"Nyugdíjpénztárak...", UgyfelDM->qMaganNyugdijPenztar},
        {"Telepulés...", UgyfelDM->qTelepules},
        {"Utca...", UgyfelDM->qUtca},
        {"Pénznem...", UgyfelDM->qPenzNem},
        {"Tartózkodás...", quTartozkodas},
        {"Titulus...", q_titulus},
        {"Jogállás...", nullptr},
    };
    listakMegnyitasa(lists);
    Waiting(QStringLiteral("Tab sorrendek beállítása..."));
}

void TfrmUgyfelIkt::elsoMegjelenes()
{
    racsEltolasMerese();
    VisibleByTipusID();
}

// ---------------------------------------------------------------------------
// Rules of the record

void TfrmUgyfelIkt::VisibleByTipusID()
{
    // With the dataset closed there is no TipusID to read, and the controls keep the state they
    // had.
    if (!quMaster->isActive())
        return;
    const QString tipus = quMaster->fieldByName(QStringLiteral("TipusID"))->asString();
    // Only an exact "K" disables the controls. The "J" of a new client enables them, and so does
    // an empty value. Only the widgets are touched, so values already in the record stay there
    // when their controls go grey.
    const bool on = tipus != QLatin1String("K");
    for (QWidget *w : std::initializer_list<QWidget *>{lSzulHely, lucbSzulHely, lAnyjaVezNev, edAnyjaVezNev,
                                                       lAnyjaUtoNev, edAnyjaUtoNev, lLeanyKoriVezNev, edLeanyKoriVezNev,
                                                       lLeanykoriUtoNev, edLeanykoriUtoNev})
        w->setEnabled(on);
}

void TfrmUgyfelIkt::mezoFrissites(const QString &name)
{
    // An empty name is handled like a change of TipusID, since it does not rule that field out.
    if (name.isEmpty() || name == QLatin1String("TipusID"))
        VisibleByTipusID();
}

// ---------------------------------------------------------------------------
// Editing and saving

void TfrmUgyfelIkt::quMasterStateChange(Dataset &DataSet)
{
    TfrmUgyfelCimes::quMasterStateChange(DataSet);
    cbNeme->setEnabled(quMaster->isEditing());
    // Insert is left out on purpose: ListAfterInsert calls VisibleByTipusID itself once it has
    // given the new record its TipusID.
    if (quMaster->state() == DatasetState::Edit)
        VisibleByTipusID();
}

void TfrmUgyfelIkt::ListAfterInsert(ListPane &pane)
{
    TfrmUgyfelCimes::ListAfterInsert(pane);
    // The hook is called with a pane, and the defaults below belong to the client record only, so
    // other panes stop after the inherited part.
    if (&pane != m_master)
        return;
    // New clients are "Egyéb"; this window has no control to change it.
    quMaster->fieldByName(QStringLiteral("TipusID"))->setValue(QStringLiteral("J"));
    // Must follow the setting of TipusID, because it reads the field back: "J" differs from "K",
    // so the controls become enabled.
    VisibleByTipusID();
    magyarAllampolgarsag();
}

void TfrmUgyfelIkt::quMasterBeforePost(Dataset &DataSet)
{
    // Read before any step runs, so the duplicate check is told how this save began. The names are
    // composed ahead of the inherited checks, which therefore see the finished values.
    const bool inserting = quMaster->state() == DatasetState::Insert;
    // 1. The composed names.
    osszetettNevek();
    // 2. Required fields and audit columns.
    TfrmUgyfelCimes::quMasterBeforePost(DataSet);
    // 3. Duplicates.
    azonosUgyfelek(inserting, false);
    // 4. Addresses: at least one, one primary (the only one becomes it).
    cimEllenorzes();
}

void TfrmUgyfelIkt::quMasterAfterCancel(Dataset &DataSet)
{
    TfrmUgyfelCimes::quMasterAfterCancel(DataSet);
    // Cancelling can bring back another TipusID than the one on screen, so the controls are set
    // again from the record now current.
    VisibleByTipusID();
}

void TfrmUgyfelIkt::ListBeforeDelete(ListPane &pane)
{
    // A case naming the client keeps it, as the references of grants and documents do.
    if (&pane == m_master && quMaster->isActive() && !quMaster->isEmpty()) {
        int ugyiratok = 0;
        // If the count cannot be read, the deletion is given up, because zero would then wrongly
        // mean that no case names the client.
        if (!TryDatabase([&] {
                ugyiratok = UgyfelIktService::UgyiratSzama(
                    quMaster->database(), quMaster->fieldByName(QStringLiteral("UgyfelID"))->asInteger());
            }))
            Abort();
        if (ugyiratok > 0) {
            // No statement has failed here. The refusal is passed to the common error handler
            // under 547, SQL Server's number for a constraint conflict.
            HandleDatabaseErrors(547, QString());
            Abort();
        }
    }
    // Reached for other panes at once, and for a client only when no case names it.
    TfrmUgyfelCimes::ListBeforeDelete(pane);
}

// ---------------------------------------------------------------------------
// Open functions

TfrmUgyfelIkt *ShowUgyfelIktFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmUgyfelIkt>(pOwner, nUser, bOneFrm);
}

int ShowUgyfelIktDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value, int PostazoID,
                     int HaztartasID, bool Kelladat)
{
    Q_UNUSED(PostazoID);
    Q_UNUSED(HaztartasID);
    FormPtr<TfrmUgyfelIkt> form(CreateExModal<TfrmUgyfelIkt>(pOwner, nUser, szTableID, Value));
    form->resize(form->minimumSize());
    const int result = form->ShowModal();
    // After a cancel, or without Kelladat, the caller's Value is not assigned here. The selection
    // is read while the form is still in scope.
    if (result == IDOK && Kelladat)
        Value = form->GetSelectedFieldValue();
    return result;
}
