/*
 * Runs the window that pairs the office's own benefit kinds with the central ones. FormCreate
 * makes the service, tries for the lock and has openLists fill both grids; from then on a move in
 * the left list makes parositas look for a partner and put the right cursor on it. The two actions
 * check their enabled state again, let the service change the data and reload both lists. Without
 * the lock the lists can be browsed, but the action buttons are hidden. The lock is given back in
 * FormDestroy, or in the destructor at the latest.
 */
#include "welfare/ui/base/Konvert.h"

#include "common/ui/lists/ListWindowSupport.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "welfare/model/base/KonvertService.h"
#include "platform/data/Dialect.h"
#include "platform/ui/DBGrid.h"
#include "ui_Konvert.h"
#include "common/model/base/NamedDataset.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace {

// Inactive local kinds in grey.
class KonvertGridDelegate : public QStyledItemDelegate {
public:
    explicit KonvertGridDelegate(DBGrid *grid)
        : QStyledItemDelegate(grid),
          m_grid(grid)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        Dataset *ds = m_grid->datasetModel()->dataset();
        const Field *aktiv = ds ? ds->findField(QStringLiteral("Aktiv")) : nullptr;
        if (aktiv) {
            const QVariant v = aktiv->valueAt(index.row());
            // An explicit false turns the text grey; a null value or a missing Aktiv field leaves
            // the normal colour.
            if (!v.isNull() && !v.toBool())
                opt.palette.setColor(QPalette::Text, QColor(128, 128, 128));
        }
        // The prepared option is drawn directly: the base paint would run initStyleOption again on
        // its own copy, which can put a foreground colour of the model over the grey.
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    }

private:
    DBGrid *m_grid;
};

// Both lists get the same field names, so the delegate and parositas can read either of them
// alike; the number of grants is added to the left list alone.
void declareKindFields(Dataset *ds)
{
    ds->addField(QStringLiteral("EllFormaID"), FieldKind::Integer).setVisible(false);
    ds->addField(QStringLiteral("EllForma"), FieldKind::String, 128).setDisplayLabel(QStringLiteral("Ellátás"));
    Field &fizetes = ds->addField(QStringLiteral("Fizetes"), FieldKind::String, 1);
    fizetes.setDisplayLabel(QStringLiteral("Fizetés"));
    // The field holds a one-character code, and the grid shows the text that FizetesText gives for
    // it.
    fizetes.setOnGetText([](const Field &, const QVariant &v) { return KonvertService::FizetesText(v.toString()); });
    ds->addField(QStringLiteral("RovidNev"), FieldKind::String, 10).setVisible(false);
    ds->addField(QStringLiteral("Szuneteltetheto"), FieldKind::Boolean).setVisible(false);
    ds->addField(QStringLiteral("Aktiv"), FieldKind::Boolean).setVisible(false);
}

} // namespace

QString TfrmKonvert::FigyelmeztetesText()
{
    return QStringLiteral(
        "FIGYELEM! Mielőtt elkezdi a besorolást, végezzen mentést, így ha véletlenül egy ellátást rosszul sorolt be, "
        "az "
        "adatbázis visszaállításával újra kezdheti a besorolást. A program további használata előtt el kell végezni az "
        "alábbi besorolást. Ha kilép ebből az ablakból mielőtt befejezte a besorolást, azt legközelebb is "
        "folytathatja, "
        "de addig a programot ne használja! A besoroló ablak megtalálható a Szociálpolitika menüben is. A besorolással "
        "kapcsolatos információkat megtalálja a súgóban, mely jobb alul található, illetve az F1 billentyű "
        "segítségével "
        "is megnyitható.");
}

QString TfrmKonvert::FoglaltText()
{
    return QStringLiteral("Az ellátások besorolását már elkezdte egy felhasználó.");
}

TfrmKonvert::TfrmKonvert(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmDBBase(AOwner, nUser, nType, nFormStyle)
{
    Ui::TfrmKonvert::setupUi(this);
    SetTag(12092);
    setMinimumSize(600, 400);
    // Read once, because the service and the parameters of both lists have to agree on it.
    m_nProgramType = programIdentity().ProgramType;

    qEredeti = NewNamedDataset(this, TDataModule1::adbOmniraName, "qEredeti");
    declareKindFields(qEredeti);
    qEredeti->addField(QStringLiteral("EllatasokSzama"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Ellátások száma"));
    qCel = NewNamedDataset(this, TDataModule1::adbOmniraName, "qCel");
    declareKindFields(qCel);
    dbgEredeti->setDataSource(DataSource::of(qEredeti));
    dbgCel->setDataSource(DataSource::of(qCel));
    dbgEredeti->setItemDelegate(new KonvertGridDelegate(dbgEredeti));
    // Set before the lists are first opened, so it may run while one is still closed or empty;
    // parositas returns in that case.
    qEredeti->afterScroll = [this](Dataset &) { parositas(); };

    ActionList1->addActions({aEgyesit, aMaradek});
    btnEgyesit->setDefaultAction(aEgyesit);
    btnMaradek->setDefaultAction(aMaradek);
    // Merging needs the lock and a current row on both sides, while taking over the rest needs no
    // local row.
    ActionList1->setOnUpdate(aEgyesit, [this](QAction *a) {
        a->setEnabled(m_bLockOwner && qEredeti->isActive() && !qEredeti->isEmpty() && qCel->isActive()
                      && !qCel->isEmpty());
    });
    ActionList1->setOnUpdate(
        aMaradek, [this](QAction *a) { a->setEnabled(m_bLockOwner && qCel->isActive() && !qCel->isEmpty()); });
    connect(aEgyesit, &QAction::triggered, this, [this] { EgyesitExecute(); });
    connect(aMaradek, &QAction::triggered, this, [this] { MaradekExecute(); });
    connect(btnBezaras, &QPushButton::clicked, this, [this] { Close(); });
}

// Has to be defined here, where KonvertService is a complete type, because the header only
// declares it and the unique_ptr must be able to delete it. After FormDestroy the call does
// nothing, as the flag is already cleared.
TfrmKonvert::~TfrmKonvert()
{
    releaseLock();
}

void TfrmKonvert::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    const QSqlDatabase db = TDataModule1::programConnection();
    m_service = std::make_unique<KonvertService>(db, m_nProgramType);
    qEredeti->setSql(KonvertService::EredetiSql(Dialect::of(db)));
    qCel->setSql(KonvertService::CelSql(Dialect::of(db)));
    try {
        m_bLockOwner = m_service->TryLock();
    } catch (const DatasetError &e) {
        // An error while locking counts as not having the lock, so the window still opens, as a
        // view.
        m_bLockOwner = false;
        ShowErrorMessage(e.message());
    }
    if (!m_bLockOwner) {
        btnEgyesit->setVisible(false);
        btnMaradek->setVisible(false);
        QPalette red = lblFigyelmeztetes->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        lblFigyelmeztetes->setPalette(red);
        lblFigyelmeztetes->setText(FoglaltText());
    }
    openLists();
}

void TfrmKonvert::FormDestroy(QObject *Sender)
{
    qEredeti->close();
    qCel->close();
    releaseLock();
    TfrmDBBase::FormDestroy(Sender);
}

void TfrmKonvert::releaseLock()
{
    // Only a lock taken by this window is released, so a read-only window cannot free the one held
    // by another. Clearing the flag afterwards makes a second call do nothing.
    if (m_bLockOwner && m_service)
        m_service->Unlock();
    m_bLockOwner = false;
}

void TfrmKonvert::openLists()
{
    // The central list is opened first, so that it is filled when opening the local list moves its
    // cursor and asks for a partner.
    qCel->close();
    // Central kinds are selected by the negated program type: for type 3 the right list gets
    // CELMODUL -3 and the left list MODUL 3.
    qCel->setParam(QStringLiteral("CELMODUL"), -m_nProgramType);
    qCel->open();
    qCel->fetchAll();
    qEredeti->close();
    qEredeti->setParam(QStringLiteral("MODUL"), m_nProgramType);
    qEredeti->open();
    qEredeti->fetchAll();
    parositas();
    UpdateActions();
}

void TfrmKonvert::parositas()
{
    if (!qEredeti->isActive() || qEredeti->isEmpty() || !qCel->isActive() || qCel->isEmpty())
        return;
    // The rows are read by number, so collecting them does not move the cursor of the right list.
    QList<KonvertService::Kind> central;
    const int rows = qCel->recordCount();
    for (int r = 0; r < rows; ++r)
        central << KonvertService::Kind{qCel->fieldByName(QStringLiteral("EllFormaID"))->valueAt(r).toInt(),
                                        qCel->fieldByName(QStringLiteral("EllForma"))->valueAt(r).toString(),
                                        qCel->fieldByName(QStringLiteral("Fizetes"))->valueAt(r).toString()};
    const int id = KonvertService::Parositas(qEredeti->fieldByName(QStringLiteral("EllForma"))->asString(),
                                             qEredeti->fieldByName(QStringLiteral("Fizetes"))->asString(), central);
    // An id of 0 means that no partner was found; the right list then stays on the row where it
    // was.
    if (id != 0)
        qCel->locate(QStringLiteral("EllFormaID"), id);
}

void TfrmKonvert::EgyesitExecute()
{
    // The enabled state may be out of date, and this method can be called without the button, so
    // it is worked out again before it is relied on.
    UpdateActions();
    if (!aEgyesit->isEnabled())
        return;
    const int local = qEredeti->fieldByName(QStringLiteral("EllFormaID"))->asInteger();
    const int central = qCel->fieldByName(QStringLiteral("EllFormaID"))->asInteger();
    TryShowingError([&] { m_service->Egyesit(local, central, UserID()); });
    // Both lists are loaded again whether or not the merge succeeded, so they show what the
    // database holds now.
    openLists();
}

void TfrmKonvert::MaradekExecute()
{
    UpdateActions();
    if (!aMaradek->isEnabled())
        return;
    // The takeover covers all the central kinds left in one step, so any answer other than Yes
    // ends here with nothing changed.
    if (ShowConfirmationMessage(QStringLiteral("Ellenőrizze, hogy mindet jól összepárosította!\rHa igen akkor itt "
                                               "felvételre kerül a maradék ellátás.\rFolytatja?"),
                                MB_YESNO)
        != IDYES)
        return;
    TryShowingError([&] { m_service->MaradekFelvetele(); });
    openLists();
}

TfrmKonvert *ShowKonvertFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmKonvert>(pOwner, nUser, bOneFrm, 0);
}
