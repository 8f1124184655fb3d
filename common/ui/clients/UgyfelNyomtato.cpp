/*
 * Puts the print actions of a client list window into its menus and runs the report functions
 * behind them. The functions sit in one process-wide record filled through setNyomtatasok. The
 * constructor reads that record once to decide which actions are visible, while a handler reads it
 * again when triggered and returns quietly if its function is empty. So the record has to be
 * filled before a window is built. A handler passes on the key of the current row, the keys of all
 * rows, or the list itself, with the window as owner.
 */
#include "common/ui/clients/UgyfelNyomtato.h"

#include "common/ui/lists/BaseZimra.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QMenu>
#include <QProgressDialog>

namespace {

// The record is created on first use, so it exists whichever caller comes first, and all windows
// share it.
UgyfelNyomtatasok &nyomtatasok()
{
    static UgyfelNyomtatasok value;
    return value;
}

} // namespace

// Copies the old record out before the new one is moved in, so a caller can put it back later.
// Windows already built keep the visibility they were given; only their handlers see the new
// functions.
UgyfelNyomtatasok UgyfelNyomtato::setNyomtatasok(UgyfelNyomtatasok value)
{
    UgyfelNyomtatasok previous = nyomtatasok();
    nyomtatasok() = std::move(value);
    return previous;
}

UgyfelNyomtato::UgyfelNyomtato(TfrmBaseZimra &ablak, bool jovOsszesito)
    : QObject(&ablak),
      m_ablak(ablak),
      m_lista(ablak.quMaster)
{
    const UgyfelNyomtatasok &print = nyomtatasok();
    ActionList *actions = ablak.ActionList1;
    ablak.actElemNyomtat->setText(QStringLiteral("Törzslap nyomtatása"));
    connect(ablak.actElemNyomtat, &QAction::triggered, this, [this] { TorzslapNyomtatas(); });
    connect(ablak.actListaNyomtat, &QAction::triggered, this, [this] { ListaNyomtatas(); });
    const auto add = [this, actions](QAction *&a, const char *name, const QString &caption,
                                     void (UgyfelNyomtato::*run)()) {
        a = actions->addAction(QString::fromLatin1(name), caption);
        connect(a, &QAction::triggered, this, [this, run] { (this->*run)(); });
    };
    add(actOsszesTorzslap, "actOsszesTorzslap", QStringLiteral("Összes törzslap"), &UgyfelNyomtato::OsszesTorzslap);
    actOsszesTorzslap->setIcon(ablak.actElemNyomtat->icon());
    add(aCimLista, "aCimLista", QStringLiteral("Címlista nyomtatása"), &UgyfelNyomtato::CimListaNyomtatas);
    aCimLista->setIcon(ablak.actElemNyomtat->icon());
    add(aJovOsszesito, "aJovOsszesito", QStringLiteral("Jövedelem összesítő"), &UgyfelNyomtato::JovedelemOsszesites);
    ablak.mNyomtat->addAction(actOsszesTorzslap);
    ablak.mNyomtat->addAction(aCimLista);
    // The menu shows when at least one of its outputs is installed. The income summary does not
    // count here, as its action goes into the pop-up menu.
    ablak.mNyomtat->menuAction()->setVisible(print.torzslap || print.lista || print.cimLista);
    ablak.actElemNyomtat->setVisible(bool(print.torzslap));
    actOsszesTorzslap->setVisible(bool(print.torzslap));
    ablak.actListaNyomtat->setVisible(bool(print.lista));
    aCimLista->setVisible(bool(print.cimLista));
    ablak.popupMaster->addAction(aJovOsszesito);
    Dataset *lista = m_lista;
    // The list pointer is captured by value because the update handlers outlive the constructor.
    const auto hasRow = [lista] { return lista->isActive() && !lista->isEmpty() && !lista->isEditing(); };
    for (QAction *a : {ablak.actElemNyomtat, actOsszesTorzslap, aCimLista, aJovOsszesito})
        actions->setOnUpdate(a, [hasRow](QAction *x) { x->setEnabled(hasRow()); });
    aJovOsszesito->setVisible(print.jovedelemOsszesito && jovOsszesito);
}

int UgyfelNyomtato::aktualis() const
{
    // 0 stands for "no client", which JovedelemOsszesites tests before it calls the report.
    if (!m_lista->isActive() || m_lista->isEmpty())
        return 0;
    return m_lista->fieldByName(QStringLiteral("UgyfelID"))->value().toInt();
}

QList<int> UgyfelNyomtato::ListaUgyfelIDk()
{
    QList<int> ids;
    if (!m_lista->isActive())
        return ids;
    // The row count below covers fetched rows only, so the rest has to be read first or the later
    // clients would be left out.
    m_lista->fetchAll();
    const Field *key = m_lista->fieldByName(QStringLiteral("UgyfelID"));
    const int rows = m_lista->fetchedRowCount();
    ids.reserve(rows);
    for (int row = 0; row < rows; ++row)
        ids << key->valueAt(row).toInt();
    return ids;
}

void UgyfelNyomtato::TorzslapNyomtatas()
{
    if (!nyomtatasok().torzslap || !m_lista->isActive() || m_lista->isEmpty())
        return;
    const int id = aktualis();
    const WaitCursor varakozas;
    // The false asks for the sheet with its preview, where OsszesTorzslap passes true to print at
    // once.
    nyomtatasok().torzslap(&m_ablak, id, false);
}

void UgyfelNyomtato::OsszesTorzslap()
{
    if (!nyomtatasok().torzslap)
        return;
    // The list's display is held while the sheets print; the current row does not move.
    m_lista->disableControls();
    // The destructor turns the display back on however the method ends: at the last sheet, after a
    // break or through an exception.
    struct Restore {
        Dataset *ds;
        ~Restore() { ds->enableControls(); }
    } restore{m_lista};
    const QList<int> ids = ListaUgyfelIDk();
    QProgressDialog progress(QStringLiteral("Törzslapok nyomtatása..."), QStringLiteral("Mégsem"), 0, int(ids.size()),
                             &m_ablak);
    progress.setObjectName(QStringLiteral("OsszesTorzslapProgress"));
    progress.setWindowTitle(QStringLiteral("Összes törzslap"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    for (int i = 0; i < ids.size(); ++i) {
        progress.setValue(i);
        // The loop holds the user interface thread, so a click on the cancel button is only seen
        // here, between two sheets. Cancelled while the third of five prints, the run stops before
        // the fourth.
        QCoreApplication::processEvents();
        if (progress.wasCanceled())
            break;
        if (!nyomtatasok().torzslap(&m_ablak, ids.at(i), true))
            break;
    }
    // Reaching the maximum makes the dialog reset and close itself, after a break too.
    progress.setValue(int(ids.size()));
}

void UgyfelNyomtato::ListaNyomtatas()
{
    // An open but empty list is still printed; the address list below needs at least one row.
    if (nyomtatasok().lista && m_lista->isActive())
        nyomtatasok().lista(&m_ablak, m_ablak.UserID(), m_lista);
}

void UgyfelNyomtato::CimListaNyomtatas()
{
    if (nyomtatasok().cimLista && m_lista->isActive() && !m_lista->isEmpty())
        nyomtatasok().cimLista(&m_ablak, m_ablak.UserID(), ListaUgyfelIDk());
}

void UgyfelNyomtato::JovedelemOsszesites()
{
    if (nyomtatasok().jovedelemOsszesito && aktualis() != 0)
        nyomtatasok().jovedelemOsszesito(&m_ablak, aktualis());
}
