/*
 * Lets the user browse and edit the recipients of a document through a working table, one
 * recipient at a time. CimzettekBetoltese fills the table and qukapjak shows its rows; KapjakUj or
 * KapjakModosit puts a copy into m_cimzett, KapjakValasztas sets who it is, and KapjakMent stores
 * it or KapjakMegse drops it. Whether m_cimzett is null decides the mode, from which cimzettMutat
 * derives the fields and cimzettekKapuzas the enabled actions. The document's save calls
 * visszairas to carry the table onto the document. bind has to run first, since it sets the
 * window, the datasets and the actions.
 */
#include "registry/ui/registration/FoszamCimzettekLap.h"

#include "registry/ui/registration/FoszamIratLista.h"
#include "registry/ui/registration/FoszamosIktatas.h"
#include "ui_FoszamCimzettekLap.h"
#include "registry/ui/registration/FoszamCimzettekDelegate.h"

#include "common/ui/administration/Dolgozo.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "common/model/lib/CommFunc.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WindowHost.h"
#include "registry/model/registration/CimzettekService.h"
#include "registry/model/shell/TavrinContext.h"
#include "registry/ui/registers/SzervEgyseg.h"
#include "registry/ui/registers/UgyfelIkt.h"
#include "common/model/base/NamedDataset.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

// Only the form's widgets exist after construction; qukapjak and the actions stay null until bind,
// which is why the methods below test qukapjak first.
FoszamCimzettekLap::FoszamCimzettekLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamCimzettekLap>())
{
    // Creates the widgets, so it has to come before the pointers are copied out of m_ui.
    m_ui->setupUi(this);
    dbgKapjak = m_ui->dbgKapjak;
    edKapjakNev = m_ui->edKapjakNev;
    edKapjakIrszam = m_ui->edKapjakIrszam;
    edKapjakTelepules = m_ui->edKapjakTelepules;
    edKapjakUtca = m_ui->edKapjakUtca;
    edKapjakHazszam = m_ui->edKapjakHazszam;
    lbKapjakFajta = m_ui->lbKapjakFajta;
    plKapjakCim = m_ui->plKapjakCim;
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
FoszamCimzettekLap::~FoszamCimzettekLap() = default;

// Meant to be called once for a page: a second call would create the actions and menus again and
// connect the document signals twice. With no table name it stops after storing the window and the
// document list, and the page stays inert.
void FoszamCimzettekLap::bind(TfrmFoszamosIktatas *ablak)
{
    m_ablak = ablak;
    quDetail = ablak->quDetail;
    dsDetail = ablak->dsDetail;
    if (ablak->KapjakTabla().isEmpty())
        return;

    qukapjak = NewNamedDataset(this, quDetail->connectionName(), "qukapjak");
    // The key is unique within the working table; KapjakMent uses it to find the saved row again
    // after reopening.
    qukapjak->setKeyFields({QStringLiteral("IktKapjaID")});
    cimzettekOszlopai(*qukapjak);
    if (!m_ablak->TryDatabase(
            [&] { qukapjak->setSql(CimzettekService(quDetail->database(), m_ablak->KapjakTabla()).listaSql()); }))
        return;
    dskapjak = new DataSource(qukapjak, this);
    // The grid is for browsing only: rows change through CimzettekService, never by typing into a
    // cell.
    dskapjak->setAutoEdit(false);
    dbgKapjak->setDataSource(dskapjak);
    dbgKapjak->setItemDelegate(new CimzettekDelegate(dbgKapjak));

    // Creates one action in the member passed by reference. A null munka leaves the action without
    // a handler here; those are connected separately further down.
    const auto akcio = [this](QAction *&a, const char *nev, const QString &felirat, const QString &sugo,
                              void (FoszamCimzettekLap::*munka)()) {
        a = new QAction(felirat, this);
        a->setObjectName(QString::fromLatin1(nev));
        a->setToolTip(sugo);
        a->setStatusTip(sugo);
        if (munka)
            connect(a, &QAction::triggered, this, [this, munka] {
                (this->*munka)();
                // The handlers change m_cimzett without necessarily moving the dataset, so no
                // scrolled signal can be relied on to refresh the enabled states.
                cimzettekKapuzas();
            });
    };
    akcio(Actkapjakinsert, "Actkapjakinsert", QStringLiteral("Új"), QStringLiteral("Új ügyiratot cimzetje"),
          &FoszamCimzettekLap::KapjakUj);
    akcio(actKapjakModosit, "actKapjakModosit", QStringLiteral("Módosítás"),
          QStringLiteral("Ügyiratot cimzettjének a módosítása"), &FoszamCimzettekLap::KapjakModosit);
    akcio(actKapjakDelete, "actKapjakDelete", QStringLiteral("Töröl"),
          QStringLiteral("Ügyiratot címzettjének a törlése"), &FoszamCimzettekLap::KapjakTorol);
    akcio(actKapjakPost, "actKapjakPost", QStringLiteral("Ment"), QStringLiteral("Mentés"),
          &FoszamCimzettekLap::KapjakMent);
    akcio(actKapjakCancel, "actKapjakCancel", QStringLiteral("Mégse"), QStringLiteral("Mégse"),
          &FoszamCimzettekLap::KapjakMegse);
    akcio(Actkapjakugyfelek, "Actkapjakugyfelek", QStringLiteral("..."), QString(), nullptr);
    akcio(Actkapjakfrissites, "Actkapjakfrissites", QStringLiteral("Frissítés"), QStringLiteral("Frissítés"),
          &FoszamCimzettekLap::CimzettekBetoltese);
    akcio(Actkimenolevelmegtekintese, "Actkimenolevelmegtekintese", QStringLiteral("Feladójegyzék"), QString(),
          nullptr);
    akcio(ActBelsolevelezesmegtekintese, "ActBelsolevelezesmegtekintese", QStringLiteral("Belső levelezés"), QString(),
          nullptr);
    akcio(ActBelsolevelezesmegtekintese_szervezet, "ActBelsolevelezesmegtekintese_szervezet",
          QStringLiteral("Belső levelezés"), QString(), nullptr);

    popupKapjakUgyfelek = new QMenu(this);
    popupKapjakUgyfelek->setObjectName(QStringLiteral("popupKapjakUgyfelek"));
    // Each entry captures its kind by value, so the four share KapjakValasztas and differ only in
    // the argument.
    const auto valaszto = [this](QAction *&a, const char *nev, const QString &felirat, CimzettFajta fajta) {
        a = popupKapjakUgyfelek->addAction(felirat);
        a->setObjectName(QString::fromLatin1(nev));
        connect(a, &QAction::triggered, this, [this, fajta] { KapjakValasztas(fajta); });
    };
    valaszto(ActKapjakUgyfel, "ActKapjakUgyfel", CimzettekSzoveg::Ugyfel, CimzettFajta::Ugyfel);
    valaszto(ActKapjakJogiSzemely, "ActKapjakJogiSzemely", CimzettekSzoveg::JogiSzemely, CimzettFajta::JogiSzemely);
    valaszto(ActKapjakEloado, "ActKapjakEloado", CimzettekSzoveg::Eloado, CimzettFajta::Eloado);
    valaszto(ActKapjakSzervezet, "ActKapjakSzervezet", CimzettekSzoveg::Szervezet, CimzettFajta::Szervezet);
    // The menu opens at the mouse pointer, and only while there is a recipient in edit to receive
    // the choice.
    connect(Actkapjakugyfelek, &QAction::triggered, this, [this] {
        if (KapjakSzerkesztes())
            popupKapjakUgyfelek->popup(QCursor::pos());
    });

    // The outgoing letters and internal mail open postal dispatch's windows.
    connect(Actkimenolevelmegtekintese, &QAction::triggered, this, [this] {
        // The opener is a static hook that may be unset, and calling an empty std::function would
        // throw. The row is read when the action fires, so it is the one the grid stands on then.
        if (!TfrmFoszamosIktatas::KimenoLevelekMegnyitas || !qukapjak->isActive() || qukapjak->isEmpty())
            return;
        TfrmFoszamosIktatas::KimenoLevelekMegnyitas(m_ablak, m_ablak->UserID(),
                                                    cimzettMezo(qukapjak, "IktKapjaID", qukapjak->recNo()));
    });
    // Passes the document's key and the row's officer key; the next action does the same with the
    // unit key.
    connect(ActBelsolevelezesmegtekintese, &QAction::triggered, this, [this] {
        if (TfrmFoszamosIktatas::BelsoLevelezesEloadoMegnyitas && qukapjak->isActive() && !qukapjak->isEmpty())
            TfrmFoszamosIktatas::BelsoLevelezesEloadoMegnyitas(
                m_ablak, m_ablak->UserID(), cimzettAlszamID(),
                cimzettMezo(qukapjak, "IktPeloadoID", qukapjak->recNo()));
    });
    connect(ActBelsolevelezesmegtekintese_szervezet, &QAction::triggered, this, [this] {
        if (TfrmFoszamosIktatas::BelsoLevelezesSzervezetMegnyitas && qukapjak->isActive() && !qukapjak->isEmpty())
            TfrmFoszamosIktatas::BelsoLevelezesSzervezetMegnyitas(
                m_ablak, m_ablak->UserID(), cimzettAlszamID(),
                cimzettMezo(qukapjak, "IKPSzervezetiID", qukapjak->recNo()));
    });

    // Pairs the form's tool buttons with the actions by object name. A name not found on the form
    // is skipped. As default action, the QAction also gives the button its text, hint and enabled
    // state, so cimzettekKapuzas need not touch the buttons.
    const std::pair<const char *, QAction *> gombok[] = {
        {"btnKapjakUj", Actkapjakinsert},
        {"btnKapjakModosit", actKapjakModosit},
        {"btnKapjakTorol", actKapjakDelete},
        {"btnKapjakMent", actKapjakPost},
        {"btnKapjakMegse", actKapjakCancel},
        {"btnKapjakFrissites", Actkapjakfrissites},
        {"btnKimenoLevelek", Actkimenolevelmegtekintese},
        {"btnBelsoLevelezes", ActBelsolevelezesmegtekintese},
        {"btnBelsoLevelezesSzervezet", ActBelsolevelezesmegtekintese_szervezet},
        {"btnKapjakUgyfelek", Actkapjakugyfelek}};
    for (const auto &[nev, a] : gombok)
        if (auto *gomb = findChild<QToolButton *>(QString::fromLatin1(nev)))
            gomb->setDefaultAction(a);
    // The grid's pop-up menu offers the same actions.
    popupKapjak = new QMenu(dbgKapjak);
    popupKapjak->setObjectName(QStringLiteral("popupKapjak"));
    // These are the same QAction objects as on the buttons, so one setEnabled call covers both
    // places.
    for (QAction *a :
         {Actkapjakinsert, actKapjakModosit, actKapjakDelete, actKapjakPost, actKapjakCancel, Actkapjakfrissites,
          Actkimenolevelmegtekintese, ActBelsolevelezesmegtekintese, ActBelsolevelezesmegtekintese_szervezet})
        popupKapjak->addAction(a);
    dbgKapjak->setContextMenuPolicy(Qt::CustomContextMenu);
    // The gating is refreshed before the menu opens so its entries fit the current row. The
    // position arrives in viewport coordinates, hence the mapping through viewport().
    connect(dbgKapjak, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        cimzettekKapuzas();
        popupKapjak->popup(dbgKapjak->viewport()->mapToGlobal(pos));
    });

    // Another document, the list read again, a new document, the document saved or cancelled.
    connect(dsDetail, &DataSource::dataChanged, this, [this](Field *field) {
        // A change of a single field arrives with its Field and is ignored; a null field stands
        // for the record as a whole. While the document is being edited nothing is reloaded, as
        // that would throw away recipient changes not yet written back.
        if (!field && !quDetail->isEditing() && !m_ablak->KapjakTabla().isEmpty())
            CimzettekBetoltese();
    });
    connect(dsDetail, &DataSource::stateChanged, this, [this] {
        // The window is going: the table is gone with it.
        if (m_ablak->KapjakTabla().isEmpty())
            return;
        // With both counters at 0 the first recipient of the new document gets position 1 and key
        // 1.
        if (quDetail->state() == DatasetState::Insert && !KapjakSzerkesztes()) {
            // The table was emptied for the new document.
            m_kapjakMaxSorszam = 0;
            m_kapjakMaxKulcs = 0;
            m_ablak->TryDatabase([&] {
                qukapjak->close();
                qukapjak->open();
            });
            cimzettMutat();
        } else if (!quDetail->isEditing() && KapjakSzerkesztes()) {
            // The document left editing with a recipient still open. The edit has to end first,
            // because CimzettekBetoltese returns at once while KapjakSzerkesztes() is true.
            cimzettSzerkesztesVege();
            CimzettekBetoltese();
        }
        cimzettekKapuzas();
    });
    // Moving to another row changes both the fields shown and the actions allowed, since these
    // depend on the row's status and kind.
    connect(qukapjak, &Dataset::scrolled, this, [this] {
        cimzettMutat();
        cimzettekKapuzas();
    });
    // Hooks the page into the document's save. The callback holds a plain this pointer, so it must
    // not be called once the page is destroyed.
    ablak->IratLista().CimzettekVisszairasa = [this](qint64 alszamID) { visszairas(alszamID); };
    CimzettekBetoltese();
}

// Key of the current document, or 0 when there is none to load from: list closed or empty, a
// document still being inserted, or a null key.
qint64 FoszamCimzettekLap::cimzettAlszamID() const
{
    if (!quDetail->isActive() || quDetail->state() == DatasetState::Insert || quDetail->isEmpty())
        return 0;
    const Field *f = quDetail->findField(QStringLiteral("IktAlszamID"));
    return f && !f->isNull() ? f->value().toLongLong() : 0;
}

// Replaces the table's content with the recipients of the current document, so it refuses to run
// while one is in edit. Opening the table is a separate step from loading it, so a failed load
// still leaves the page with a dataset to show.
void FoszamCimzettekLap::CimzettekBetoltese()
{
    if (!qukapjak || KapjakSzerkesztes() || m_ablak->KapjakTabla().isEmpty())
        return;
    // Stays 0 if the load is cut short by an exception, so the message below appears only for a
    // code that betolt itself returned.
    int kod = 0;
    m_ablak->TryDatabase([&] {
        qukapjak->close();
        const CimzettekBetoltes b = CimzettekService(quDetail->database(), m_ablak->KapjakTabla())
                                        .betolt(cimzettAlszamID(), m_ablak->UserID());
        kod = b.kod;
        m_kapjakMaxSorszam = b.maxSorszam;
        m_kapjakMaxKulcs = b.maxKulcs;
    });
    if (kod != 0)
        ShowErrorMessage(cimzettekHibaSzoveg(kod));
    // The table is opened all the same.
    m_ablak->TryDatabase([&] {
        qukapjak->open();
        // An empty table restarts the numbering whatever betolt reported, so the next new
        // recipient gets position 1 and key 1.
        if (qukapjak->isEmpty()) {
            m_kapjakMaxSorszam = 0;
            m_kapjakMaxKulcs = 0;
        } else {
            qukapjak->first();
        }
    });
    cimzettMutat();
    cimzettekKapuzas();
}

// Starts a new recipient in memory only; the table gets no row until KapjakMent or visszairas.
void FoszamCimzettekLap::KapjakUj()
{
    if (!qukapjak || !quDetail->isEditing() || KapjakSzerkesztes())
        return;
    auto c = std::make_shared<Cimzett>();
    // The status name is fetched before the counters move, so a database error here leaves both
    // the counters and the browsing mode as they were.
    if (!m_ablak->TryDatabase(
            [&] { c->allapotNev = CimzettekService(quDetail->database(), m_ablak->KapjakTabla()).allapotNev(1); }))
        return;
    c->ev = tavrinContext().GetIktatasDatuma().year();
    // Takes the next position, and the key below works the same way: with maxima 3 and 12 the new
    // recipient gets position 4 and key 13, and KapjakMegse sets the maxima back to 3 and 12.
    c->sorszam = ++m_kapjakMaxSorszam;
    c->alszamID = cimzettAlszamID();
    c->allapot = 1;
    c->muvelet = 1;
    c->kulcs = ++m_kapjakMaxKulcs;
    // From here on KapjakSzerkesztes() is true, which blocks reloading and starting another edit.
    m_cimzett = std::move(c);
    m_cimzettUj = true;
    m_ablak->IratLista().CimzettekSzerkesztve = true;
    cimzettMutat();
}

// Edits a copy of the row read through the service, so KapjakMegse can drop it without touching
// the table.
void FoszamCimzettekLap::KapjakModosit()
{
    if (!qukapjak || !quDetail->isEditing() || KapjakSzerkesztes() || !qukapjak->isActive() || qukapjak->isEmpty())
        return;
    const int allapot = int(cimzettMezo(qukapjak, "IKPAllapotID", qukapjak->recNo()));
    // Only rows with status 1 or 6 may be changed; cimzettekKapuzas applies the same test to the
    // action, and the two have to stay in step.
    if (allapot != 1 && allapot != 6)
        return;
    try {
        const CimzettekService s(quDetail->database(), m_ablak->KapjakTabla());
        auto c = std::make_shared<Cimzett>(s.sor(cimzettMezo(qukapjak, "IktKapjaID", qukapjak->recNo())));
        if (c->kulcs == 0)
            return;
        // Not relevant any more: it goes back to recorded.
        if (c->allapot == 6) {
            c->allapot = 1;
            c->allapotNev = s.allapotNev(1);
        }
        // Assigned last, after the database calls that may throw, so an error leaves the page
        // browsing.
        m_cimzett = std::move(c);
    } catch (const DatasetError &e) {
        m_ablak->HandleDatabaseErrors(e.code(), e.message());
        return;
    }
    m_cimzettUj = false;
    m_ablak->IratLista().CimzettekSzerkesztve = true;
    cimzettMutat();
}

// Deletes the current row under the same conditions as KapjakModosit, after the user confirms.
void FoszamCimzettekLap::KapjakTorol()
{
    if (!qukapjak || !quDetail->isEditing() || KapjakSzerkesztes() || !qukapjak->isActive() || qukapjak->isEmpty())
        return;
    const int allapot = int(cimzettMezo(qukapjak, "IKPAllapotID", qukapjak->recNo()));
    if (allapot != 1 && allapot != 6)
        return;
    if (ShowConfirmationMessage(CimzettekSzoveg::TorliARekordot) != IDYES)
        return;
    m_ablak->TryDatabase([&] {
        // Only the largest position is taken anew. The largest key stays, so a deleted key is not
        // given out again: after deleting key 3 of 1 to 3, the next new recipient gets key 4.
        m_kapjakMaxSorszam = CimzettekService(quDetail->database(), m_ablak->KapjakTabla())
                                 .torol(cimzettMezo(qukapjak, "IktKapjaID", qukapjak->recNo()));
        qukapjak->close();
        qukapjak->open();
        qukapjak->first();
    });
    cimzettMutat();
}

// Stores the recipient in the working table, not yet on the document. On a database error, an
// empty recipient or one already recorded, it returns with the edit still open so the user can
// correct it or cancel.
void FoszamCimzettekLap::KapjakMent()
{
    if (!KapjakSzerkesztes())
        return;
    CimzettekService::Mentes m = CimzettekService::Mentes::Ures;
    if (!m_ablak->TryDatabase(
            [&] { m = CimzettekService(quDetail->database(), m_ablak->KapjakTabla()).ment(*m_cimzett); }))
        return;
    switch (m) {
    case CimzettekService::Mentes::Ures: return;
    case CimzettekService::Mentes::MarRogzitett: ShowWarningMessage(CimzettekSzoveg::MarRogzitett); return;
    case CimzettekService::Mentes::Rendben: break;
    }
    // Copied out now because cimzettSzerkesztesVege resets m_cimzett, while locate needs the key
    // afterwards.
    const qint64 kulcs = m_cimzett->kulcs;
    cimzettSzerkesztesVege();
    m_ablak->TryDatabase([&] {
        qukapjak->close();
        qukapjak->open();
        qukapjak->locate(QStringLiteral("IktKapjaID"), kulcs);
    });
    cimzettMutat();
}

void FoszamCimzettekLap::KapjakMegse()
{
    if (!KapjakSzerkesztes())
        return;
    // Only a new recipient took numbers from the counters; a changed one keeps those of its row,
    // so there is nothing to give back.
    if (m_cimzettUj) {
        --m_kapjakMaxSorszam;
        --m_kapjakMaxKulcs;
    }
    cimzettSzerkesztesVege();
    cimzettMutat();
}

// Clears the three marks of an edit together; leaving CimzettekSzerkesztve set would tell the
// document list that a recipient is still open.
void FoszamCimzettekLap::cimzettSzerkesztesVege()
{
    m_cimzett.reset();
    m_cimzettUj = false;
    m_ablak->IratLista().CimzettekSzerkesztve = false;
}

// Runs the picker for the chosen kind and hands the result to the service, which fills in
// m_cimzett. A cancelled picker, or one giving no positive key, changes nothing.
void FoszamCimzettekLap::KapjakValasztas(CimzettFajta fajta)
{
    if (!KapjakSzerkesztes())
        return;
    const qint64 eddigi = fajta == CimzettFajta::Ugyfel ? m_cimzett->ugyfel
        : fajta == CimzettFajta::JogiSzemely            ? m_cimzett->jogiSzemely
        : fajta == CimzettFajta::Eloado                 ? m_cimzett->eloado
                                                        : m_cimzett->szervezet;
    // The picker starts from the key the recipient already has of this kind, or from a null value
    // if it has none. A recipient with officer 7 passes 7 for the officer picker and null for the
    // client picker.
    QVariant id = eddigi > 0 ? QVariant(eddigi) : QVariant();
    // A picker assigned to CimzettValaszto takes precedence over the built-in dialogs.
    const auto valaszt = CimzettValaszto
        ? CimzettValaszto
        : [](QWidget *owner, int user, CimzettFajta f, QVariant &v) {
              switch (f) {
              case CimzettFajta::Ugyfel:
                  return ShowUgyfelIktDlg(owner, user, QStringLiteral("UgyfelID"), v, 0, 0, true);
              case CimzettFajta::JogiSzemely: return ShowJogiSzemelyekDlg(owner, user, v);
              case CimzettFajta::Eloado: return ShowDolgozoDlg(owner, user, 1, v);
              case CimzettFajta::Szervezet: return ShowSzervEgysegDlg(owner, user, v);
              case CimzettFajta::Nincs: break;
              }
              return 0;
          };
    if (valaszt(m_ablak, m_ablak->UserID(), fajta, id) != IDOK || id.isNull() || id.toLongLong() <= 0)
        return;
    m_ablak->TryDatabase([&] {
        CimzettekService(quDetail->database(), m_ablak->KapjakTabla()).valasztva(*m_cimzett, fajta, id.toLongLong());
    });
    cimzettMutat();
}

// Fills the fields from the recipient in edit or, while browsing, from the grid's current row.
// With neither, the default Cimzett empties them.
void FoszamCimzettekLap::cimzettMutat()
{
    if (!qukapjak)
        return;
    Cimzett c;
    bool van = false;
    if (m_cimzett) {
        c = *m_cimzett;
        van = true;
    } else if (qukapjak->isActive() && !qukapjak->isEmpty()) {
        const int row = qukapjak->recNo();
        const auto szoveg = [&](const char *mezo) {
            const Field *f = qukapjak->findField(QString::fromLatin1(mezo));
            return f ? f->valueAt(row).toString() : QString();
        };
        c.ugyfel = cimzettMezo(qukapjak, "IKPUgyfelID", row);
        c.jogiSzemely = cimzettMezo(qukapjak, "IKPJogiSzemelyID", row);
        c.eloado = cimzettMezo(qukapjak, "IktPeloadoID", row);
        c.szervezet = cimzettMezo(qukapjak, "IKPSzervezetiID", row);
        c.nev = szoveg("Nev");
        c.irszam = szoveg("Irszam");
        c.telepules = szoveg("TelepulesNev");
        c.utca = szoveg("UtcaNev");
        c.hazszam = szoveg("Hazszam");
        van = true;
    }
    const CimzettFajta fajta = van ? c.fajta() : CimzettFajta::Nincs;
    // Only clients and legal persons show an address; for the other kinds the panel is hidden and
    // its fields emptied, so nothing stays behind from the previous row.
    const bool cim = fajta == CimzettFajta::Ugyfel || fajta == CimzettFajta::JogiSzemely;
    edKapjakNev->setText(c.nev);
    lbKapjakFajta->setText(cimzettFajtaNev(fajta));
    // A new recipient's kind shows once it is saved or cancelled.
    lbKapjakFajta->setVisible(!(m_cimzett && m_cimzettUj));
    plKapjakCim->setVisible(cim);
    edKapjakIrszam->setText(cim ? c.irszam : QString());
    edKapjakTelepules->setText(cim ? c.telepules : QString());
    edKapjakUtca->setText(cim ? c.utca : QString());
    edKapjakHazszam->setText(cim ? c.hazszam : QString());
}

// Derives every action's state from three facts: the document is being edited, a recipient is in
// edit, and there is a current row. For example, a document in edit on a row of status 1 allows
// new, change and delete, but neither save nor refresh.
void FoszamCimzettekLap::cimzettekKapuzas()
{
    if (!qukapjak)
        return;
    const bool irat = quDetail->isEditing();
    const bool szerk = KapjakSzerkesztes();
    const bool sorok = qukapjak->isActive() && !qukapjak->isEmpty();
    const int row = sorok ? qukapjak->recNo() : -1;
    // Without a row the status is 0, which matches none of the tests below.
    const int allapot = sorok ? int(cimzettMezo(qukapjak, "IKPAllapotID", row)) : 0;
    const CimzettFajta fajta = sorok ? cimzettSorFajta(qukapjak, row) : CimzettFajta::Nincs;
    Actkapjakinsert->setEnabled(irat && !szerk);
    const bool valtoztathato = irat && !szerk && sorok && (allapot == 1 || allapot == 6);
    actKapjakModosit->setEnabled(valtoztathato);
    actKapjakDelete->setEnabled(valtoztathato);
    actKapjakPost->setEnabled(irat && szerk);
    actKapjakCancel->setEnabled(irat && szerk);
    Actkapjakugyfelek->setEnabled(szerk);
    // Refreshing is offered only outside editing, because it reloads the table and would lose
    // changes not yet written back.
    Actkapjakfrissites->setEnabled(!irat && !szerk);
    const bool nyugalom = !irat && !szerk && sorok;
    // An action whose opener hook is unset is hidden altogether, not just disabled.
    Actkimenolevelmegtekintese->setVisible(bool(TfrmFoszamosIktatas::KimenoLevelekMegnyitas));
    Actkimenolevelmegtekintese->setEnabled(nyugalom && (allapot == 2 || allapot == 3 || allapot == 4)
                                           && (fajta == CimzettFajta::Ugyfel || fajta == CimzettFajta::JogiSzemely));
    ActBelsolevelezesmegtekintese->setVisible(bool(TfrmFoszamosIktatas::BelsoLevelezesEloadoMegnyitas));
    ActBelsolevelezesmegtekintese->setEnabled(nyugalom && fajta == CimzettFajta::Eloado);
    ActBelsolevelezesmegtekintese_szervezet->setVisible(bool(TfrmFoszamosIktatas::BelsoLevelezesSzervezetMegnyitas));
    ActBelsolevelezesmegtekintese_szervezet->setEnabled(nyugalom && fajta == CimzettFajta::Szervezet);
    // Locking the grid keeps the user on the same row until the recipient is saved or cancelled.
    dbgKapjak->setEnabled(!szerk);
}

// Runs inside the document's save, so errors are thrown to the caller instead of being handled
// here through TryDatabase. m_cimzett is left as it is: the stateChanged handler in bind clears it
// once the document has left editing.
void FoszamCimzettekLap::visszairas(qint64 alszamID)
{
    const CimzettekService s(quDetail->database(), m_ablak->KapjakTabla());
    // A recipient still in edit goes into the table first; one without a recipient is dropped.
    if (m_cimzett && !m_cimzett->ures() && s.ment(*m_cimzett) == CimzettekService::Mentes::MarRogzitett)
        throw DatasetError(CimzettekSzoveg::MarRogzitett);
    // Comes after the open recipient has been stored, so that the table already holds it when
    // written to the document.
    cimzettekVisszairasa(quDetail->database(), m_ablak->KapjakTabla(), alszamID, m_ablak->UserID());
}
