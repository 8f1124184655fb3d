/*
 * Copies the status periods of one client to the ticked clients of the same representative. The
 * two ticks of a row live in the m_tabla table and a click flips them there, while the list's
 * afterScroll keeps the period frame on the current client. Inditas first reads the ticks into
 * memory, then runs the copies in one transaction and shows the collected events. FormCreate must
 * initialise the frame and fill the table before it opens the list.
 */
#include "common/ui/clients/KepviseltekUgyfel.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/EventTable.h"
#include "common/ui/base/EventView.h"
#include "common/ui/base/Progress.h"
#include "common/ui/clients/Frame2H3H.h"
#include "common/ui/clients/KepviseltekGrid.h"
#include "database/Routines.h"
#include "platform/core/MessageBox.h"
#include "platform/data/SqlRun.h"
#include "platform/data/Dialect.h"
#include "platform/ui/DBGrid.h"
#include "ui_KepviseltekUgyfel.h"

#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace ks = KepviseltekService;

namespace {

// A failed copy routine: its message, after the transaction was rolled back.
struct MasolasHiba {
    // Text from the routine's failureText, kept until the progress window is closed and the error
    // can be shown.
    QString uzenet;
};

} // namespace

TfrmKepviseltekUgyfeltorzs::TfrmKepviseltekUgyfeltorzs(QObject *AOwner, int nUser, int nTag, const QString &caption,
                                                       int kepviseloId, int ugyfelId, int felvetelId)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleModal),
      m_kepviseloId(kepviseloId),
      m_ugyfelId(ugyfelId),
      m_felvetelId(felvetelId)
{
    SetTag(nTag);
    Ui::TfrmKepviseltekUgyfeltorzs::setupUi(this);
    if (!caption.isEmpty())
        setWindowTitle(caption);
    ConnectModalButtons();
    SetCloseOnEscape(true);

    QSqlDatabase db = TDataModule1::programConnection();
    m_tabla = std::make_unique<ks::KepviseltTabla>(db, ks::KepviseltTabla::Fajta::Masolas);
    // Kov2H3HFelulv is selected though its column is hidden: the period frame gets this list's
    // data source as its master and shows the date from there.
    quKepviseltek = KepviseltekLista(this, db, m_tabla->nev(), QStringLiteral("HH, HHH, Kov2H3HFelulv"));
    quKepviseltek->addField(QStringLiteral("HH"), FieldKind::Boolean).setDisplayLabel(QStringLiteral("Hátrányos h."));
    quKepviseltek->addField(QStringLiteral("HHH"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Halmozottan hátrányos h."));
    quKepviseltek->addField(QStringLiteral("Kov2H3HFelulv"), FieldKind::Date).setVisible(false);
    dsKepviseltek = KepviseltekRacs(this, dbgKepviseltek, quKepviseltek,
                                    [this](int row, int column) { CellaKattintas(row, column); });
    connect(btnInditas, &QPushButton::clicked, this, [this] { Inditas(); });

    // The current row's periods, for review: they are edited in the client window.
    Frame2H3H = new TFrame2H3H(tsHHH);
    tsHHH->layout()->addWidget(Frame2H3H);
    Frame2H3H->pnlBtn->setVisible(false);
    Frame2H3H->pnlControls->setEnabled(false);
    // Each row change reloads the frame by client key; an empty list has no key to load.
    quKepviseltek->afterScroll = [this](Dataset &ds) {
        if (!ds.isEmpty())
            Frame2H3H->Refresh(ds.fieldByName(QStringLiteral("UgyfelID"))->asInteger());
    };
}

void TfrmKepviseltekUgyfeltorzs::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    QSqlDatabase db = TDataModule1::programConnection();
    setWindowTitle(ks::Felirat(db, m_kepviseloId));
    // Init comes before the list is opened, so the frame is ready when a row change calls its
    // Refresh.
    Frame2H3H->Init(this, UserID(), pcReszletek->tabText(pcReszletek->indexOf(tsHHH)), dsKepviseltek);
    m_tabla->Feltolt(m_kepviseloId, m_ugyfelId);
    quKepviseltek->open();
    if (!quKepviseltek->isEmpty()) {
        quKepviseltek->first();
        // Loads the first client's periods directly, so the tab does not depend on whether open or
        // first reports a scroll.
        Frame2H3H->Refresh(quKepviseltek->fieldByName(QStringLiteral("UgyfelID"))->asInteger());
    }
}

// The clicked column's field name selects the tick to flip, so one handler serves both kinds. A
// click in another column just makes its row current, and the key is read after moveTo so that it
// belongs to the clicked row.
void TfrmKepviseltekUgyfeltorzs::CellaKattintas(int row, int column)
{
    const Field *f = dbgKepviseltek->columnField(column);
    if (!f || row < 0 || !quKepviseltek->moveTo(row))
        return;
    const QString nev = f->fieldName();
    if (nev.compare(QStringLiteral("HH"), Qt::CaseInsensitive) != 0
        && nev.compare(QStringLiteral("HHH"), Qt::CaseInsensitive) != 0)
        return;
    m_tabla->Valt(quKepviseltek->fieldByName(QStringLiteral("UgyfelID"))->asInteger(), nev);
    quKepviseltek->refresh();
}

// Refuses an empty list, asks for confirmation, then copies and reports. An error leaves the
// dialog open with its ticks, so the user can start again; success closes it.
void TfrmKepviseltekUgyfeltorzs::Inditas()
{
    if (quKepviseltek->isEmpty()) {
        ShowErrorMessage(QStringLiteral("Nem lehet a beállításokat rögzíteni, mert üres a tábla!"));
        return;
    }
    if (ShowConfirmationMessage(QStringLiteral("Rögzíti a beállításokat?\rAz Igen gomb kiválasztásával a listában "
                                               "látható beállítások rögzítésre kerülnek."))
        != IDYES)
        return;
    QSqlDatabase db = TDataModule1::programConnection();
    const int sorok = quKepviseltek->recordCount();
    // Remembered because reading the ticks below walks the list to its end.
    const int pozicio = quKepviseltek->recNo();
    // The QPointer turns null if the progress window is destroyed during the run, hence the tests
    // before each use.
    QPointer<TfrmProgress> progress = ShowProgressFrm(this, QStringLiteral("Beállítások létrehozása"), sorok, 0);
    // Paired with enableControls after the catch blocks, which is reached after success and after
    // both handled exceptions.
    quKepviseltek->disableControls();
    int eredmeny = 0;
    QString hiba;
    try {
        const QString forrasNev = runScalar(db, QStringLiteral("SELECT UgyfelNev FROM SzeUgyfel WHERE UgyfelID = ?"),
                                            {m_ugyfelId})
                                      .toString();
        // The event table is created before the transaction starts, and both ways out below drop
        // it.
        CreateEventTable(db, forrasNev + QStringLiteral(" ügyfél alapján:"));
        struct Sor {
            int id;
            bool hh, hhh;
        };
        // The ticks are copied out first, so the work in the transaction does not depend on the
        // dataset's position.
        QList<Sor> lista;
        for (quKepviseltek->first(); !quKepviseltek->eof(); quKepviseltek->next())
            lista << Sor{quKepviseltek->fieldByName(QStringLiteral("UgyfelID"))->asInteger(),
                         quKepviseltek->fieldByName(QStringLiteral("HH"))->asBoolean(),
                         quKepviseltek->fieldByName(QStringLiteral("HHH"))->asBoolean()};
        // Every row's copy in one transaction: a failure leaves no client half done.
        runInTransaction(db, [&] {
            // Counts clients, not copies: with ticks HH, then HH and HHH, then none, three copies
            // run and the position goes 1, 2, 3. This matches the row count given to the progress
            // window.
            int sor = 0;
            for (const Sor &s : lista) {
                // For a client with both ticks the HH periods are copied before the HHH periods.
                for (const auto &[kell, idoszak] : {std::pair{s.hh, KepviseltekService::Idoszak::HH},
                                                    std::pair{s.hhh, KepviseltekService::Idoszak::HHH}}) {
                    if (!kell)
                        continue;
                    const RoutineResult r = KepviseltekService::Masolas(db, idoszak, m_ugyfelId, s.id);
                    // Keeps the code of the latest copy; it stays 0 when no client is ticked.
                    eredmeny = r.code;
                    // The exception must leave the lambda for the transaction to be rolled back; a
                    // plain return would end it as a success.
                    if (!r.ok())
                        throw MasolasHiba{r.failureText()};
                }
                if (progress)
                    progress->SetPosition(++sor);
            }
        });
    } catch (const MasolasHiba &e) {
        hiba = e.uzenet;
    } catch (const DatasetError &e) {
        hiba = QString::fromUtf8(e.what());
        // An error that carries no code becomes -1, so a failure never leaves eredmeny at 0.
        eredmeny = e.code() != 0 ? e.code() : -1;
    }
    quKepviseltek->enableControls();
    quKepviseltek->moveTo(pozicio);
    if (progress)
        progress->close();
    if (!hiba.isEmpty()) {
        DropEventTable(db);
        ReportDatabaseError(hiba);
        return;
    }
    // The events are shown before their table is dropped.
    if (eredmeny == 0)
        ShowEventViewDlg(this, UserID(), QStringLiteral("%1 eredménye").arg(windowTitle()));
    DropEventTable(db);
    SetModalResult(1);
}

int ShowKepviseltekUgyfelDlg(QObject *pOwner, int nUser, int nTag, const QString &caption, int kepviseloId,
                             int ugyfelId, int felvetelId)
{
    FormPtr<TfrmKepviseltekUgyfeltorzs> form(
        CreateForm<TfrmKepviseltekUgyfeltorzs>(pOwner, nUser, nTag, caption, kepviseloId, ugyfelId, felvetelId));
    return form->ShowModal();
}
