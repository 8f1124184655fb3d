// The client window's printed outputs, which the program installs.

#include "common/ui/clients/Ugyfel.h"

#include "platform/ui/ActionList.h"

#include <QApplication>
#include <QMenu>
#include <QProgressDialog>

namespace {

// One set of outputs shared by all client windows. As a function-local static it is created at
// first use, so outputs can be installed before any window exists.
UgyfelNyomtatasok &nyomtatasok()
{
    static UgyfelNyomtatasok value;
    return value;
}

} // namespace

// Returns the previous set so that the caller can put it back. The print methods look the set up
// at each call, but an open window's menu keeps the visibility it was given in nyomtatasAkciok().
UgyfelNyomtatasok TfrmUgyfel::setNyomtatasok(UgyfelNyomtatasok value)
{
    UgyfelNyomtatasok previous = nyomtatasok();
    nyomtatasok() = std::move(value);
    return previous;
}

QList<int> TfrmUgyfel::ListaUgyfelIDk()
{
    QList<int> ids;
    if (!quMaster->isActive())
        return ids;
    // The loop below counts only fetched rows, so the whole list has to be fetched first.
    quMaster->fetchAll();
    const Field *key = quMaster->fieldByName(QStringLiteral("UgyfelID"));
    const int rows = quMaster->fetchedRowCount();
    ids.reserve(rows);
    // Values are read by row number, which leaves the list's current row where it is.
    for (int row = 0; row < rows; ++row)
        ids << key->valueAt(row).toInt();
    return ids;
}

void TfrmUgyfel::TorzslapNyomtatas()
{
    if (!nyomtatasok().torzslap || !quMaster->isActive() || quMaster->isEmpty())
        return;
    const int id = quMaster->fieldByName(QStringLiteral("UgyfelID"))->value().toInt();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor even if the output throws.
    struct CursorBack {
        ~CursorBack() { QApplication::restoreOverrideCursor(); }
    } back;
    // The last argument is false for this single sheet and true for each sheet of the series in
    // OsszesTorzslap().
    nyomtatasok().torzslap(this, id, false);
}

void TfrmUgyfel::OsszesTorzslap()
{
    if (!nyomtatasok().torzslap)
        return;
    // The list's display is held while the sheets print; the current row does not move.
    quMaster->disableControls();
    // Pairs every disableControls() with an enableControls(), whether the series ends normally, by
    // a break or by an exception.
    struct Restore {
        Dataset *ds;
        ~Restore() { ds->enableControls(); }
    } restore{quMaster};
    const QList<int> ids = ListaUgyfelIDk();
    QProgressDialog progress(QStringLiteral("Törzslapok nyomtatása..."), QStringLiteral("Mégsem"), 0, int(ids.size()),
                             this);
    progress.setObjectName(QStringLiteral("OsszesTorzslapProgress"));
    progress.setWindowTitle(QStringLiteral("Összes törzslap"));
    progress.setWindowModality(Qt::WindowModal);
    // Shows the dialog at once instead of after Qt's default delay, so the series can be cancelled
    // from the start.
    progress.setMinimumDuration(0);
    for (int i = 0; i < ids.size(); ++i) {
        // The value is the number of sheets already done: three clients give 0, 1 and 2 here, and
        // 3 after the loop.
        progress.setValue(i);
        // Lets a click on the cancel button arrive. It is checked before each sheet, so a sheet
        // already started is finished first.
        QCoreApplication::processEvents();
        if (progress.wasCanceled())
            break;
        // A false result from the output ends the series; the remaining clients are not printed.
        if (!nyomtatasok().torzslap(this, ids.at(i), true))
            break;
    }
    progress.setValue(int(ids.size()));
}

void TfrmUgyfel::ListaNyomtatas()
{
    // Receives the dataset itself, and an open list without rows is accepted too, unlike in the
    // address list below.
    if (nyomtatasok().lista && quMaster->isActive())
        nyomtatasok().lista(this, UserID(), quMaster);
}

void TfrmUgyfel::CimListaNyomtatas()
{
    // Covers all clients of the list, not just the current one, and gets ids instead of the
    // dataset.
    if (nyomtatasok().cimLista && quMaster->isActive() && !quMaster->isEmpty())
        nyomtatasok().cimLista(this, UserID(), ListaUgyfelIDk());
}

void TfrmUgyfel::JovedelemOsszesites()
{
    if (!nyomtatasok().jovedelemOsszesito || !quMaster->isActive() || quMaster->isEmpty())
        return;
    nyomtatasok().jovedelemOsszesito(this, quMaster->fieldByName(QStringLiteral("UgyfelID"))->value().toInt());
}

// The print actions; hidden without the outputs.
void TfrmUgyfel::nyomtatasAkciok()
{
    // Visibility is decided once, from the outputs installed at this moment, so they have to be
    // set before the window is built.
    const UgyfelNyomtatasok &print = nyomtatasok();
    actElemNyomtat->setText(QStringLiteral("Törzslap nyomtatása"));
    connect(actElemNyomtat, &QAction::triggered, this, [this] { TorzslapNyomtatas(); });
    connect(actListaNyomtat, &QAction::triggered, this, [this] { ListaNyomtatas(); });
    // Creates an action, stores it in the member passed by reference and connects it to the given
    // method of this window.
    const auto add = [this](QAction *&a, const char *name, const QString &caption, void (TfrmUgyfel::*run)()) {
        a = ActionList1->addAction(QString::fromLatin1(name), caption);
        connect(a, &QAction::triggered, this, [this, run] { (this->*run)(); });
    };
    add(actOsszesTorzslap, "actOsszesTorzslap", QStringLiteral("Összes törzslap"), &TfrmUgyfel::OsszesTorzslap);
    actOsszesTorzslap->setIcon(actElemNyomtat->icon());
    add(aCimLista, "aCimLista", QStringLiteral("Címlista nyomtatása"), &TfrmUgyfel::CimListaNyomtatas);
    aCimLista->setIcon(actElemNyomtat->icon());
    add(aJovOsszesito, "aJovOsszesito", QStringLiteral("Jövedelem összesítő"), &TfrmUgyfel::JovedelemOsszesites);
    mNyomtat->addAction(actOsszesTorzslap);
    mNyomtat->addAction(aCimLista);
    // The submenu goes away only if all three of its outputs are absent. The income summary does
    // not count, as it sits in the popup menu.
    mNyomtat->menuAction()->setVisible(print.torzslap || print.lista || print.cimLista);
    actElemNyomtat->setVisible(bool(print.torzslap));
    actOsszesTorzslap->setVisible(bool(print.torzslap));
    actListaNyomtat->setVisible(bool(print.lista));
    aCimLista->setVisible(bool(print.cimLista));
    popupMaster->addAction(aJovOsszesito);
    // Evaluated anew at each action update: printing needs a current row and is off while the
    // client is edited. The list print is not among the actions tied to it.
    const auto hasRow = [this] { return quMaster->isActive() && !quMaster->isEmpty() && !quMaster->isEditing(); };
    for (QAction *a : {actElemNyomtat, actOsszesTorzslap, aCimLista, aJovOsszesito})
        ActionList1->setOnUpdate(a, [hasRow](QAction *x) { x->setEnabled(hasRow()); });
    // Needs both the installed output and the program's own setting.
    aJovOsszesito->setVisible(print.jovedelemOsszesito && UgyfelService::programBeallitas(programType()).jovOsszesito);
}
