/*
 * Offers the client's education, qualification and occupation for choice and keeps a list of
 * qualifications beside them in a grid. bind comes first, then open creates the table object
 * behind the grid and load fills it for one client; close drops it. Without that object, loading,
 * adding and removing do nothing. After a change the grid's query is run again through reopen.
 * Database errors caught here go to the window's hiba callback.
 */
#include "common/ui/clients/UgyfelVegzettsegLap.h"

#include "common/model/clients/UgyfelDM.h"
#include "common/ui/clients/UgyfelAlap.h"
#include "common/ui/codetables/KodTablak.h"
#include "common/ui/codetables/SzeVegzettseg.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_UgyfelVegzettsegLap.h"

#include <QToolButton>

UgyfelVegzettsegLap::UgyfelVegzettsegLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::UgyfelVegzettsegLap>())
{
    m_ui->setupUi(this);
    quSzakkepzettseg = TfrmUgyfelAlap::ugyfelLista(this, "quSzakkepzettseg");
    // The list's keys stay out of sight; the qualification shows by its name.
    quSzakkepzettseg->addField(QStringLiteral("SzakKepzID")).setVisible(false);
    quSzakkepzettseg->addField(QStringLiteral("SzakkepzettsegID")).setVisible(false);
    quSzakkepzettseg->addField(QStringLiteral("MEGNEVEZES")).setDisplayLabel(QStringLiteral("Szakképzettség"));
    dsSzakkepzettseg = TfrmUgyfelAlap::listaForras(quSzakkepzettseg);
    dbgSzakkepzettseg = m_ui->dbgSzakkepzettseg;
    dbgSzakkepzettseg->setDataSource(dsSzakkepzettseg);
}

UgyfelVegzettsegLap::~UgyfelVegzettsegLap() = default;

// hiba is called from the error branches without a test, so it has to hold a function. dm and
// actions are used at once and must not be null.
void UgyfelVegzettsegLap::bind(QObject *owner, Dataset *ugyfel, TUgyfelDM *dm, ActionList *actions, int user,
                               std::function<void(const DatasetError &)> hiba)
{
    m_owner = owner;
    m_ugyfel = ugyfel;
    m_dm = dm;
    m_user = user;
    m_hiba = std::move(hiba);
    DataSource *source = DataSource::of(ugyfel);
    m_ui->lucbVegzettseg->bindLookup(DataSource::of(dm->qVegzettseg), QStringLiteral("id"),
                                     QStringLiteral("megnevezes"), source, QStringLiteral("vegzettsegid"));
    m_ui->lucbSzakkepzettseg->bindLookup(DataSource::of(dm->qSzakkepzettseg), QStringLiteral("id"),
                                         QStringLiteral("megnevezes"), source, QStringLiteral("szakkepzettsegid"));
    m_ui->lucbFoglalkozas->bindLookup(DataSource::of(dm->QFoglalkozas), QStringLiteral("ID"), QStringLiteral("NEV"),
                                      source, QStringLiteral("FoglalkozasID"));

    auto add = [this, actions](QAction *&a, const char *name, const QString &caption, QToolButton *button,
                               void (UgyfelVegzettsegLap::*run)()) {
        a = actions->addAction(QString::fromLatin1(name), caption);
        // As the button's default action, it gives the button its caption, tooltip and enabled
        // state, so the update rule below governs the button too.
        button->setDefaultAction(a);
        connect(a, &QAction::triggered, this, [this, run] { (this->*run)(); });
        actions->setOnUpdate(a, [this](QAction *x) { x->setEnabled(szerkesztes()); });
    };
    add(aSzakkepzettseg, "Szakkepzettseg", QStringLiteral("..."), m_ui->btnSzakkepzettseg,
        &UgyfelVegzettsegLap::szakkepzettsegValasztas);
    add(aVegzettseg, "Vegzettseg", QStringLiteral("..."), m_ui->btnVegzettseg,
        &UgyfelVegzettsegLap::vegzettsegValasztas);
    add(A_SzakKepzHozzaad, "A_SzakKepzHozzaad", QStringLiteral("-->"), m_ui->btnSzakKepzHozzaad,
        &UgyfelVegzettsegLap::hozzaad);
    A_SzakKepzHozzaad->setToolTip(QStringLiteral("Szakképzettség hozzáadása"));
    add(A_SzakKepzTorol, "A_SzakKepzTorol", QStringLiteral("<--"), m_ui->btnSzakKepzTorol, &UgyfelVegzettsegLap::torol);
    A_SzakKepzTorol->setToolTip(QStringLiteral("Szakképzettség törlése"));
    add(aFoglalkozas, "aFoglalkozas", QStringLiteral("..."), m_ui->BTNFoglalk,
        &UgyfelVegzettsegLap::foglalkozasValasztas);
}

// A missing dataset counts as not being edited, so this can be asked before bind.
bool UgyfelVegzettsegLap::szerkesztes() const
{
    return m_ugyfel && m_ugyfel->isEditing();
}

void UgyfelVegzettsegLap::open()
{
    try {
        // The object is built first because the grid's SQL comes from it. If its constructor
        // throws, m_tabla keeps its earlier value; after close that is null, so later calls to
        // load return at once.
        m_tabla = std::make_unique<UgyfelService::SzakkepzettsegTabla>(m_ugyfel->database());
        quSzakkepzettseg->setSql(m_tabla->listSql());
    } catch (const DatasetError &e) {
        m_hiba(e);
    }
}

void UgyfelVegzettsegLap::load(int ugyfelId)
{
    if (!m_tabla)
        return;
    try {
        m_tabla->load(ugyfelId);
    } catch (const DatasetError &e) {
        m_hiba(e);
    }
    // Runs after a failed load too, so the grid is read again in either case.
    reopen();
}

void UgyfelVegzettsegLap::close()
{
    // The list is closed before the object that supplied its SQL is destroyed.
    quSzakkepzettseg->close();
    m_tabla.reset();
}

void UgyfelVegzettsegLap::reopen()
{
    if (!m_tabla)
        return;
    try {
        TUgyfelDM::open(quSzakkepzettseg);
    } catch (const DatasetError &e) {
        m_hiba(e);
    }
}

void UgyfelVegzettsegLap::hozzaad()
{
    // The key comes from what the lookup box shows as chosen, not from the grid. An empty box adds
    // nothing.
    const QVariant szak = m_ui->lucbSzakkepzettseg->keyValue();
    if (!m_tabla || szak.isNull() || !szerkesztes())
        return;
    try {
        m_tabla->add(szak.toInt());
    } catch (const DatasetError &e) {
        m_hiba(e);
    }
    reopen();
}

void UgyfelVegzettsegLap::torol()
{
    // An open, non-empty list is required because the key to remove is read from the grid's
    // current row.
    if (!m_tabla || !szerkesztes() || !quSzakkepzettseg->isActive() || quSzakkepzettseg->isEmpty())
        return;
    try {
        // The row is removed by its qualification key, the same kind of key that hozzaad passes to
        // add, not by SzakKepzID.
        m_tabla->remove(quSzakkepzettseg->fieldByName(QStringLiteral("SzakkepzettsegID"))->asInteger());
    } catch (const DatasetError &e) {
        m_hiba(e);
    }
    reopen();
}

void UgyfelVegzettsegLap::szakkepzettsegValasztas()
{
    Field *field = m_ugyfel->fieldByName(QStringLiteral("szakkepzettsegid"));
    QVariant value = field->value();
    if (ShowKodTablakDlg(m_owner, 23, QStringLiteral("SzeSzakkepzettseg"), value, m_user) == IDOK && szerkesztes()) {
        // The code list is read again and the box refreshed before the key is written, so that a
        // code just added in the dialog already has a name to show.
        TUgyfelDM::open(m_dm->qSzakkepzettseg);
        m_ui->lucbSzakkepzettseg->refreshList();
        field->setValue(value);
    }
}

void UgyfelVegzettsegLap::vegzettsegValasztas()
{
    Field *field = m_ugyfel->fieldByName(QStringLiteral("vegzettsegid"));
    QVariant value = field->value();
    const int result = ShowVegzettsegDlg(m_owner, m_user, value);
    // The list is read again whatever the result, so edits made in the dialog show even when no
    // choice is accepted. The field itself changes only on OK while the client is edited.
    TUgyfelDM::open(m_dm->qVegzettseg);
    m_ui->lucbVegzettseg->refreshList();
    if (result == IDOK && szerkesztes())
        field->setValue(value);
}

// Hands the whole exchange to the shared helper: the client's row and field, the code list with
// its box, and the callback for errors.
void UgyfelVegzettsegLap::foglalkozasValasztas()
{
    UgyfelKodTablabol(m_owner, 0, m_user, *m_ugyfel, QStringLiteral("FoglalkozasID"), QStringLiteral("SzeFoglalkozas"),
                      m_dm->QFoglalkozas, m_ui->lucbFoglalkozas, m_hiba);
}
