/*
 * Lists the payment transactions of a month and, below, the paid rows of the current one, and lets
 * the clerk print a transaction or delete it whole or row by row. The constructor declares the
 * fields and actions, and FormCreate then sets what may be changed and does a first reading that
 * lists nothing. When a list is read, CalculateWhereString turns the month in Szuro into
 * conditions and bound values. Deletions go through the PugyRun routines, not through the
 * datasets; their exceptions and result codes meet in rutinRendben, and the lists are read again
 * only after success.
 */
#include "payments/ui/transactions/Tranzakcio.h"

#include "common/model/base/DatabaseErrorText.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/Wait.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "payments/model/runs/PugyRun.h"
#include "payments/model/transactions/PugyTranzakcioService.h"
#include "payments/ui/items/PugySzuroSor.h"
#include "payments/ui/transactions/TranzakcioRpt.h"
#include "platform/core/MessageBox.h"
#include "platform/data/StatementTimeout.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WindowHost.h"
#include "ui_TranzakcioReszletek.h"

#include <QBoxLayout>
#include <QMenu>

namespace {

using namespace PugyTranzakcioService;

const QString CommandTimeOut = QStringLiteral("CommandTimeOut_1");
// Seconds, used when the setting is missing. The refresh methods multiply by 1000 for the
// statement time-out, so 60 becomes 60000.
constexpr int AlapIdokorlat = 60;

// A routine's database error: written to the error file, and the text the clerk reads.
QString naplozottHiba(const DatasetError &e)
{
    TfrmBaseZimra::ErrorSaveFile(e.message());
    return RoutineErrorText(e.code(), e.message());
}

// Shows why a routine failed (its database error, else its result code); true when it did not.
bool rutinRendben(TfrmTranzakcio &ablak, int eredmeny, const QString &hiba)
{
    // Both signs of failure have to be clear. After an exception the caller's eredmeny still holds
    // its initial 0, so the code alone would pass a failed deletion as done.
    if (hiba.isEmpty() && eredmeny == 0)
        return true;
    // The text of a database error goes first; the result code is translated only when the routine
    // ended without an exception.
    ablak.ShowErrorMessage(hiba.isEmpty() ? RutinHiba(eredmeny) : hiba);
    return false;
}

} // namespace

TfrmTranzakcio::TfrmTranzakcio(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseMasterDetailZimra(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmTranzakcio"));
    setWindowTitle(QStringLiteral("Pénzügyi tranzakciók"));
    SetTag(14006);

    // --- the transactions ---
    quMaster->setSql(TranzakciokSql());
    quMaster->setKeyFields({QStringLiteral("TranzakcioID")});
    Dataset &m = *quMaster;
    ListaMezo(m, "TranzakcioID", FieldKind::Integer, "Tranzakció", "T.TranzakcioID");
    ListaMezo(m, "RogzitesDatuma", FieldKind::DateTime, "Dátum", "T.RogzitesDatuma")
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd hh:nn:ss"));
    ListaMezo(m, "TeljesNev", FieldKind::String, "Végezte", "U.TeljesNev", 50);
    ListaMezo(m, "Utalas_Tipus", FieldKind::String, "Utalás típusa", "T.Utalas_Tipus", 60);
    // Hidden fields get no column on the grid but can still be read from the current row by name.
    ListaMezo(m, "RogzitoID", FieldKind::Integer, "RogzitoID", "T.RogzitoID").setVisible(false);
    ListaMezo(m, "pTrID", FieldKind::Integer, "pTrID", "T.TranzakcioID").setVisible(false);

    // --- the paid rows of the current one ---
    quDetail->setSql(TetelekSql());
    quDetail->setKeyFields({QStringLiteral("PugyBontasID")});
    Dataset &d = *quDetail;
    ListaMezo(d, "CimzettNev", FieldKind::String, "Összeg felvételére jogosult", "B.CimzettNev", 100);
    ListaMezo(d, "UgyfelNev", FieldKind::String, "Ellátásban részesülő", "B.UgyfelNev", 50);
    ListaMezo(d, "EsedekesDatum", FieldKind::DateTime, "Esedékes", "B.EsedekesDatum")
        .setDisplayFormat(QStringLiteral("yyyy. mmmm"));
    ListaMezo(d, "Osszeg", FieldKind::Currency, "Összeg", "B.Osszeg").setDisplayFormat(QStringLiteral("#,##0.00"));
    ListaMezo(d, "EllForma", FieldKind::String, "Ellátás", "B.EllForma", 50);
    ListaMezo(d, "UtalasCim", FieldKind::String, "Utalási cím", "B.UtalasCim", 130);
    ListaMezo(d, "CimzettSzamlaszam", FieldKind::String, "Számlaszám", "B.CimzettSzamlaszam", 26);
    ListaMezo(d, "UtalasDatum", FieldKind::DateTime, "Kifizetés dátuma", "B.UtalasDatum")
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd"));
    ListaMezo(d, "Jogcim", FieldKind::String, "Jogcím", "B.Jogcim", 93);
    ListaMezo(d, "FelvUgyiratSzam", FieldKind::String, "Határozatszám", "B.FelvUgyiratSzam", 30);
    ListaMezo(d, "Folyositas", FieldKind::String, "Folyósítás", "B.Folyositas", 1);
    // Hidden keys. SorTorles takes the row to delete from PugyBontasID, so that field has to stay
    // even though the clerk does not see it.
    for (const char *id : {"PugyBontasID", "PugyID", "pPugyID", "TranzakcioID"})
        ListaMezo(d, id, FieldKind::Integer, id, nullptr).setVisible(false);
    // Has to follow the declarations above, as it covers only the fields that exist by now.
    // Nothing is edited in place in either list; rows go away only through the delete routines.
    for (Dataset *ds : {quMaster, quDetail})
        for (Field *f : ds->fields())
            f->setReadOnly(true);

    // The local struct only holds pointers. The widgets belong to pageDetail and remain when the
    // struct goes out of scope, but they must be created before BindDataFields looks at the page.
    Ui::TfrmTranzakcioReszletek reszletek;
    reszletek.setupUi(pageDetail);
    BindDataFields(pageDetail, dsDetail);
    // "Részletek" shows the current row while the list is browsed.
    plDetailClient->setVisible(true);

    // Rows paid in cash ("E") in black, the others in navy; the selected row white on that colour.
    dbgDetail->setItemDelegate(new SorSzinRacsDelegate(
        dbgDetail, this, [](const SorSzinRacsDelegate::Mezo &mezo, QStyleOptionViewItem &) {
            // The value is trimmed, so a padded "E " still counts as cash. The colour number is in
            // blue-green-red order: 8388608 is hex 800000, which is blue 128 with no green or red.
            const bool e = mezo("Folyositas").toString().trimmed() == QLatin1String("E");
            return RacsSorSzin{e ? QColor(Qt::black) : colorFromTColor(8388608), QColor()};
        }));

    // --- the month and "Frissít" ---
    Szuro = TPugySzuroSor::Beepit(this);
    Szuro->CsakHonap(QStringLiteral("Utalás hónapja:"));

    // --- actions ---
    aTranzakcioTorles = ActionList1->addAction(QStringLiteral("aTranzakcioTorles"), QStringLiteral("Tranzakció törlése"));
    aTranzakcioTorles->setToolTip(QStringLiteral("Tranzakció végleges törlése az adatbázisból"));
    aTranzakcioTorles->setStatusTip(aTranzakcioTorles->toolTip());
    connect(aTranzakcioTorles, &QAction::triggered, this, [this] { TranzakcioTorles(); });
    // Deleting is offered only on a loaded list with rows, while neither the transaction nor one
    // of its rows is being edited. TranzakcioTorles relies on this same state before it asks its
    // question.
    ActionList1->setOnUpdate(aTranzakcioTorles, [this](QAction *a) {
        a->setEnabled(quMaster->isActive() && !quMaster->isEmpty() && quMaster->state() == DatasetState::Browse
                      && !quDetail->isEditing());
    });
    // value(0) gives null for an empty menu, and insertAction then appends, so the entry comes
    // first in either case.
    popupMaster->insertAction(popupMaster->actions().value(0), aTranzakcioTorles);

    // The detail's print entry prints the transaction.
    mDetailNyomtat->menuAction()->setVisible(true);
    actElemNyomtatDetail->setVisible(false);
    connect(actListaNyomtatDetail, &QAction::triggered, this, [this] { Nyomtatas(); });
}

void TfrmTranzakcio::FormCreate(QObject *Sender)
{
    TfrmBaseMasterDetailZimra::FormCreate(Sender);
    SetMasterReadOnly();
    SetCanInsertDetail(false);
    SetCanModifyDetail(false);
    // The only change allowed on the paid rows. SorTorles checks this permission again before it
    // deletes.
    SetCanDeleteDetail(true);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    // The month is set before the first reading, so the conditions are already built with the
    // current month.
    Szuro->SetHonap(QDate::currentDate());
    // The first reading lists nothing; the hint stays until "Frissít".
    m_elsoNyitas = true;
    // The flag has to be up during this call and down after it. While it is up,
    // CalculateWhereString passes it on to the conditions and RefreshMaster leaves the hint in
    // place; left up, later readings would be treated as the first one too.
    RefreshMaster();
    m_elsoNyitas = false;
}

// Only reads the time-out. The writing direction adds nothing here, because the value belongs to
// the program's settings sheet and closing this window must not overwrite it. Both lists get the
// same limit.
void TfrmTranzakcio::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseMasterDetailZimra::SerializeRegIniFile(riName, bRead);
    if (bRead) {
        const int ido = riName.readInteger(ProgramSettingsSection, CommandTimeOut, AlapIdokorlat);
        m_master->commandTimeout = ido;
        detailPane()->commandTimeout = ido;
    }
}

QVariant TfrmTranzakcio::mester(const char *name) const
{
    return AktualisMezo(*quMaster, name);
}

QVariant TfrmTranzakcio::reszlet(const char *name) const
{
    return AktualisMezo(*quDetail, name);
}

void TfrmTranzakcio::RefreshMaster()
{
    {
        // The inner block keeps the time-out to the reading itself; it ends before the hint is
        // dealt with.
        StatementTimeoutScope ido(quMaster->database(), m_master->commandTimeout * 1000);
        TfrmBaseMasterDetailZimra::RefreshMaster();
    }
    // The hint goes only after a reading the clerk asked for, and only if the list really opened.
    if (!m_elsoNyitas && quMaster->isActive())
        Szuro->TippElrejt();
}

void TfrmTranzakcio::RefreshDetail()
{
    StatementTimeoutScope ido(quDetail->database(), detailPane()->commandTimeout * 1000);
    TfrmBaseMasterDetailZimra::RefreshDetail();
}

// Returns the condition text and, as a side effect, sets the month's values on quMaster. The two
// belong together: a condition on the month without its values, or with those of an earlier month,
// would list the wrong transactions.
QString TfrmTranzakcio::CalculateWhereString(QWidget *panel)
{
    const QString alap = TfrmBaseMasterDetailZimra::CalculateWhereString(panel);
    // The month concerns only the transactions; for another panel the base's conditions are
    // returned unchanged.
    if (panel != plMasterFilter)
        return alap;
    Szures sz;
    sz.elsoNyitas = m_elsoNyitas;
    const std::optional<QDate> honap = Szuro->Honap();
    sz.honapSzerint = honap.has_value();
    if (honap) {
        sz.honap = *honap;
        for (const auto &[nev, ertek] : RogzitesParams(quMaster->database(), *honap))
            quMaster->setParam(nev, ertek);
    }
    QStringList feltetelek;
    // An empty base part is left out, because joining it would start the text with " AND ". With
    // "a = 1" from the base and "b = 2" from here the result is "a = 1 AND b = 2".
    if (!alap.isEmpty())
        feltetelek << alap;
    feltetelek << Feltetelek(sz);
    return feltetelek.join(QStringLiteral(" AND "));
}

// The delete action of the paid rows is taken over here, so the row goes through SorTorles and its
// routine instead of the base's handling. Other actions pass on unchanged.
void TfrmTranzakcio::executeDataSetAction(QAction *action)
{
    if (action == aDeleteDetailDS) {
        SorTorles();
        return;
    }
    TfrmBaseMasterDetailZimra::executeDataSetAction(action);
}

void TfrmTranzakcio::TranzakcioTorles()
{
    // Brings the action's state up to date first, so the test below judges the list as it is now
    // and not as it was at the last update.
    UpdateActions();
    if (!aTranzakcioTorles->isEnabled())
        return;
    // The id is taken before the question, so the transaction named in it is the one deleted.
    const qint64 trId = mester("TranzakcioID").toLongLong();
    if (ShowConfirmationMessage(TorlesKerdes(trId), MB_YESNO) != IDYES)
        return;
    int eredmeny = 0;
    QString hiba;
    {
        // The inner block closes the waiting state before rutinRendben can show a message. Only
        // database errors are caught here; another exception passes on to the caller.
        ShowWaitFrm(this, QStringLiteral("Tranzakció törlése..."));
        WaitingScope varakozas;
        try {
            eredmeny = PugyRun::PugyTranzakcioDelete(quMaster->database(), trId, UserID(),
                                                     programIdentity().ProgramType, windowTitle());
        } catch (const DatasetError &e) {
            hiba = naplozottHiba(e);
        }
    }
    // Nothing changed: the list stays as it is.
    if (!rutinRendben(*this, eredmeny, hiba))
        return;
    RefreshMaster();
}

void TfrmTranzakcio::SorTorles()
{
    UpdateActions();
    // The action may be triggered while there is nothing to delete or an edit is open, so the
    // state is checked again: deletion allowed, a row present and being browsed, and the
    // transaction not being edited.
    if (!CanDeleteDetail() || !quDetail->isActive() || quDetail->isEmpty() || quDetail->state() != DatasetState::Browse
        || quMaster->isEditing())
        return;
    const qint64 bontasId = reszlet("PugyBontasID").toLongLong();
    if (ShowConfirmationMessage(SorTorlesKerdes(reszlet("CimzettNev").toString()), MB_YESNO) != IDYES)
        return;
    int eredmeny = 0;
    // Filled by the routine. When it is true the list of transactions is read again; otherwise
    // that list is still valid and only the paid rows are re-read, which leaves the clerk on the
    // same transaction.
    bool megszunt = false;
    QString hiba;
    try {
        eredmeny = PugyRun::PugyTranzakcioSorTorles(quDetail->database(), bontasId, UserID(),
                                                    programIdentity().ProgramType, windowTitle(), &megszunt);
    } catch (const DatasetError &e) {
        hiba = naplozottHiba(e);
    }
    if (!rutinRendben(*this, eredmeny, hiba))
        return;
    if (megszunt) {
        RefreshMaster();
        return;
    }
    RefreshDetail();
}

void TfrmTranzakcio::Nyomtatas()
{
    const QVariant id = mester("TranzakcioID");
    // A null id means there is no current transaction, so there is nothing to preview.
    if (id.isNull())
        return;
    const Field *rogzites = quMaster->fieldByName(QStringLiteral("RogzitesDatuma"));
    PreviewTranzakcioRpt(this, id.toLongLong(),
                         NyomtatasCim(id.toLongLong(), rogzites->asDateTime(), mester("Utalas_Tipus").toString()));
}

TfrmTranzakcio *ShowTranzakcioFrm(QObject *pOwner, int nUser, bool bOneWindow)
{
    return openRegister<TfrmTranzakcio>(pOwner, nUser, bOneWindow, 0);
}
