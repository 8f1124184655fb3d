/*
 * Shows and edits the links of the current case: its predecessor, its successor and a list of
 * further predecessors kept as text in one column. bind stores the data source and the window's
 * callbacks, and every later action reads the row through ertek and writes it through the mezoIr
 * callback, so the page does not write to the dataset itself. Links of an existing case go to the
 * database at once through SzerelesService, and m_irva remembers this until the edit ends. The
 * transfer to a new case keeps its source id in m_atvezetesForras from the year choice until the
 * new case is saved or cancelled.
 */
#include "registry/ui/registration/FoszamSzerelesLap.h"
#include "registry/ui/registration/FoszamLapKotes.h"

#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/ActionList.h"
#include "registry/model/registration/SzerelesService.h"
#include "registry/ui/registration/IratGyujto.h"
#include "registry/model/shell/TavrinContext.h"
#include "registry/ui/shell/Iktatasdatumbellitas.h"
#include "ui_FoszamSzerelesLap.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>

namespace {

// The Delete key of the further predecessors grid.
class SzerelesLapTorlesBillentyu : public QObject {
public:
    SzerelesLapTorlesBillentyu(QObject *parent, std::function<void()> torles)
        : QObject(parent),
          m_torles(std::move(torles))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning true consumes the key press, so the grid does not handle Delete as well; other
        // events go on to the base class.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
            m_torles();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_torles;
};

constexpr int SzerelesLapSorMagassag = 17;

} // namespace

FoszamSzerelesLap::FoszamSzerelesLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamSzerelesLap>())
{
    m_ui->setupUi(this);
    QTableWidget *sg = m_ui->sgEgyebEloirat;
    sg->setColumnCount(1);
    sg->horizontalHeader()->setVisible(false);
    sg->verticalHeader()->setVisible(false);
    sg->horizontalHeader()->setStretchLastSection(true);
    sg->verticalHeader()->setDefaultSectionSize(SzerelesLapSorMagassag);
    sg->setSelectionBehavior(QAbstractItemView::SelectRows);
    sg->setSelectionMode(QAbstractItemView::SingleSelection);
    sg->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

FoszamSzerelesLap::~FoszamSzerelesLap() = default;

QTableWidget *FoszamSzerelesLap::EgyebEloiratok() const
{
    return m_ui->sgEgyebEloirat;
}

QToolButton *FoszamSzerelesLap::UtoiratGomb() const
{
    return m_ui->btnUtoirat;
}

void FoszamSzerelesLap::bind(DataSource *ugy, FoszamSzerelesKornyezet k)
{
    m_ugy = ugy;
    m_k = std::move(k);
    QTableWidget *sg = m_ui->sgEgyebEloirat;
    // The grid owns the filter and deletes it with itself. The current row is read at the key
    // press, not here; without a current cell it is -1, which EgyebEloiratTorles ignores.
    sg->installEventFilter(new SzerelesLapTorlesBillentyu(sg, [this, sg] { EgyebEloiratTorles(sg->currentRow()); }));
    // A change reported without a field may concern any column, so the grid is rebuilt then too; a
    // change of another named column leaves it alone.
    connect(ugy, &DataSource::dataChanged, this, [this](Field *f) {
        if (!f || f->fieldName().compare(QLatin1String("IFEgyebEloirat"), Qt::CaseInsensitive) == 0)
            frissites();
    });
    connect(ugy, &DataSource::scrolled, this, [this] { frissites(); });
    connect(ugy, &DataSource::stateChanged, this, [this] { frissites(); });
    frissites();

    ActionList *a = m_k.akciok;
    ActEloirat = a->addAction(QStringLiteral("ActEloirat"), QStringLiteral("..."));
    ActUtoirat = a->addAction(QStringLiteral("ActUtoirat"), QStringLiteral("..."));
    ActEgyebEloirat = a->addAction(QStringLiteral("ActEgyebEloirat"), QStringLiteral("Egyéb előirat"));
    connect(ActEloirat, &QAction::triggered, this, [this] { EloiratValasztas(); });
    connect(ActEgyebEloirat, &QAction::triggered, this, [this] { EgyebEloiratHozzaadas(); });
    // The same condition as in kapuzas, evaluated again at each update of the action list, so the
    // buttons follow the row's state between two gating calls.
    a->setOnUpdate(ActEloirat, [this](QAction *x) { x->setEnabled(szerkesztheto()); });
    a->setOnUpdate(ActEgyebEloirat, [this](QAction *x) { x->setEnabled(szerkesztheto()); });
    // The successor is never picked.
    a->setOnUpdate(ActUtoirat, [](QAction *x) { x->setEnabled(false); });
    ActUtoirat->setEnabled(false);
    m_ui->btnEloirat->setDefaultAction(ActEloirat);
    m_ui->btnUtoirat->setDefaultAction(ActUtoirat);
    m_ui->btnEgyebEloirat->setDefaultAction(ActEgyebEloirat);
}

void FoszamSzerelesLap::kapuzas()
{
    // Predecessor fields and successor field are enabled in opposite cases: an open year enables
    // DBEEloirat and the grid, a closed one only DBEUtoirat.
    const bool nyitott = m_k.evNyitott();
    m_ui->DBEEloirat->setEnabled(nyitott);
    m_ui->DBEUtoirat->setEnabled(!nyitott);
    m_ui->sgEgyebEloirat->setEnabled(nyitott);
    ActEloirat->setEnabled(szerkesztheto());
    ActEgyebEloirat->setEnabled(szerkesztheto());
    ActUtoirat->setEnabled(false);
}

// The guard of the picking and deleting methods. They check it themselves as well, because the
// Delete key reaches EgyebEloiratTorles without going through an action.
bool FoszamSzerelesLap::szerkesztheto() const
{
    return m_ugy->dataset()->isEditing() && m_k.evNyitott();
}

// A closed dataset or a missing column gives an invalid QVariant instead of failing, which callers
// then read as empty text, id 0 or no date.
QVariant FoszamSzerelesLap::ertek(const char *mezo) const
{
    const Dataset *ds = m_ugy->dataset();
    const Field *f = ds->isActive() ? ds->findField(QString::fromLatin1(mezo)) : nullptr;
    return f ? f->value() : QVariant();
}

QDate FoszamSzerelesLap::datum(const char *mezo) const
{
    const QVariant v = ertek(mezo);
    return v.isNull() || !v.isValid() ? QDate() : m_ugy->dataset()->dialect().dateFromSql(v);
}

namespace {

// Null and invalid both become 0, the value this page treats as no id.
qint64 szerelesID(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? 0 : v.toLongLong();
}

} // namespace

// Returns true only if the user accepted a case, with its id and text in the two references. The
// list's day is the last one of the previous year: window year 2024 gives 31 December 2023. The
// picker is looked at through a pointer on each call, so one set after bind still takes effect; an
// empty one falls back to the collector dialog.
bool FoszamSzerelesLap::foszamValasztas(int &foszamID, QString &szoveg)
{
    const qint64 ugyfel = szerelesID(ertek("IFUgyfelID"));
    const qint64 jogi = szerelesID(ertek("IFJogiSzemelyID"));
    // The list opens on the year before the window's year.
    const QDate nap(m_k.ev() - 1, 12, 31);
    if (m_k.valaszto && *m_k.valaszto)
        return (*m_k.valaszto)(this, m_k.userID, ugyfel, jogi, nap, foszamID, szoveg) == IDOK;
    TIratGyujtoParams p(this, m_k.userID);
    p.m_nUgyfelID = int(ugyfel);
    p.m_nJogiSzemelyID = int(jogi);
    p.m_nEloado = 0;
    p.m_dDatum = QDateTime(nap, QTime(0, 0));
    return ShowIratGyujtoFoszamDlg(p, foszamID, szoveg) == IDOK;
}

void FoszamSzerelesLap::EloiratValasztas()
{
    if (!szerkesztheto())
        return;
    if (!ertek("IFEloirat").toString().isEmpty()
        && ShowConfirmationMessage(SzerelesSzoveg::VanEloirat, MB_YESNO) != IDYES)
        return;
    int eloirat = 0;
    QString szoveg;
    if (!foszamValasztas(eloirat, szoveg))
        return;
    const Dataset *ugy = m_ugy->dataset();
    const bool uj = ugy->state() == DatasetState::Insert;
    // A new case has no id of its own yet, so it counts as 0 and the check against linking a case
    // to itself applies only to an existing one.
    const qint64 sajat = uj ? 0 : szerelesID(ertek("IktFoszamID"));
    if (!uj && eloirat == sajat) {
        ShowWarningMessage(SzerelesSzoveg::OnmagaHoz);
        return;
    }
    try {
        // An existing case is linked in the database right here, before its row is saved, and
        // m_irva records that cancelling the edit will not take the link back. A new case has
        // nothing to link yet and only carries the values in its row.
        if (!uj) {
            SzerelesService(ugy->database())
                .eloiratRogzitese(sajat, eloirat, szoveg, datum("IFSelejtezesdatuma"), datum("IFLevertardatuma"));
            m_irva = true;
        }
    } catch (const DatasetError &e) {
        // Leaving here keeps the row as it was, so it does not show a predecessor the database
        // refused.
        m_k.hiba(e);
        return;
    }
    m_k.mezoIr(QStringLiteral("IFEloirat"), szoveg);
    m_k.mezoIr(QStringLiteral("IFEloiratID"), eloirat);
}

void FoszamSzerelesLap::EgyebEloiratHozzaadas()
{
    if (!szerkesztheto())
        return;
    int foszam = 0;
    QString szoveg;
    if (!foszamValasztas(foszam, szoveg))
        return;
    m_k.mezoIr(QStringLiteral("IFEgyebEloirat"), EgyebEloirat::hozzaad(ertek("IFEgyebEloirat").toString(), szoveg));
    m_k.egyebValtozott();
}

void FoszamSzerelesLap::EgyebEloiratTorles(int row)
{
    // There is no item for row -1 or for a row past the end, so an empty grid or a missing
    // selection ends the method before the question is asked.
    const QTableWidgetItem *item = m_ui->sgEgyebEloirat->item(row, 0);
    if (!szerkesztheto() || !item)
        return;
    if (ShowConfirmationMessage(SzerelesSzoveg::EgyebTorlesKerdes, MB_YESNO) != IDYES)
        return;
    m_k.mezoIr(QStringLiteral("IFEgyebEloirat"), EgyebEloirat::torol(ertek("IFEgyebEloirat").toString(), item->text()));
    m_k.egyebValtozott();
}

void FoszamSzerelesLap::SzetszedesExecute()
{
    const Dataset *ugy = m_ugy->dataset();
    // Only a stored case being edited can be separated; a new one in Insert state is turned away
    // here.
    if (ugy->state() != DatasetState::Edit)
        return;
    const qint64 eloiratID = szerelesID(ertek("IFEloiratID"));
    const qint64 utoiratID = szerelesID(ertek("IFUtoiratID"));
    // Text and id are checked together because a predecessor may be present as text alone. Text
    // with id 0 passes this check and takes the else branch below, where only the text is cleared
    // and the service is not called.
    if (ertek("IFEloirat").toString().isEmpty() && eloiratID == 0) {
        ShowInformationMessage(SzerelesSzoveg::NincsSzerelve);
        return;
    }
    if (ShowConfirmationMessage(SzerelesSzoveg::SzetszedesKerdes, MB_YESNO) != IDYES)
        return;
    if (eloiratID != 0) {
        try {
            // The flags ask for ids above 0, while the branch is entered for any id other than 0:
            // with eloiratID -5 and utoiratID 12 the service is called with false and true.
            SzerelesService(ugy->database()).szetszedes(szerelesID(ertek("IktFoszamID")), eloiratID > 0, utoiratID > 0);
        } catch (const DatasetError &e) {
            m_k.hiba(e);
            return;
        }
        m_irva = true;
        m_k.mezoIr(QStringLiteral("IFEloirat"), QString());
        m_k.mezoIr(QStringLiteral("IFUtoirat"), QString());
        m_k.mezoIr(QStringLiteral("IFUtoiratID"), 0);
    } else {
        m_k.mezoIr(QStringLiteral("IFEloirat"), QString());
    }
    ShowInformationMessage(SzerelesSzoveg::SzetszedesKesz);
}

// Rebuilds the grid from the column's text, one line to a row. With no source, a closed dataset or
// a missing column the text is empty. setItem hands each item to the table, which deletes the one
// it replaces.
void FoszamSzerelesLap::frissites()
{
    const Dataset *ugy = m_ugy ? m_ugy->dataset() : nullptr;
    const Field *f = ugy && ugy->isActive() ? ugy->findField(QStringLiteral("IFEgyebEloirat")) : nullptr;
    const QStringList sorok = EgyebEloirat::sorok(f ? f->value().toString() : QString());
    QTableWidget *sg = m_ui->sgEgyebEloirat;
    sg->setRowCount(int(sorok.size()));
    for (int i = 0; i < sorok.size(); ++i)
        sg->setItem(i, 0, new QTableWidgetItem(sorok.at(i)));
}

void FoszamSzerelesLap::AtvezetesExecute()
{
    Dataset *ds = m_ugy->dataset();
    // The transfer starts from a stored row at rest; during an edit or on an empty list there is
    // nothing to carry over.
    if (ds->state() != DatasetState::Browse || ds->isEmpty())
        return;
    const QVariant id = ertek("IktFoszamID");
    const qint64 forras = id.isNull() || !id.isValid() ? 0 : id.toLongLong();
    QList<std::pair<QString, QVariant>> ertekek;
    try {
        const SzerelesService s(ds->database());
        if (const QString akadaly = s.atvezetesAkadaly(forras); !akadaly.isEmpty()) {
            ShowInformationMessage(akadaly);
            return;
        }
        // The values are collected before the year is changed, since that reads the lists again
        // and the source case may no longer be the current row.
        ertekek = s.atvezetesErtekei(forras);
    } catch (const DatasetError &e) {
        m_k.hiba(e);
        return;
    }
    QWidget *ablak = m_k.ablak;
    const auto evValaszt = [this, ablak](int &ev) {
        if (m_k.evValaszto && *m_k.evValaszto)
            return (*m_k.evValaszto)(ablak, m_k.userID, ev, SzerelesSzoveg::AtvezetesEve);
        return ShowIktatasEveDlg(ablak, m_k.userID, ev, SzerelesSzoveg::AtvezetesEve);
    };
    // Set before the year dialog and kept until the new case ends, because FoszamMentes passes it
    // on with the save. Each way out that starts no new case has to put it back to 0, otherwise a
    // later unrelated save would count as a transfer.
    m_atvezetesForras = forras;
    int ev = tavrinContext().IktatasEve();
    if (evValaszt(ev) != IDOK) {
        m_atvezetesForras = 0;
        return;
    }
    m_k.evValasztas(ev);
    // evValasztas has already moved the window to the chosen year, so evNyitott answers for that
    // year. If 2022 is closed, the user is told so and asked again, until an open year is chosen
    // or the dialog is cancelled. On cancel the window stays on the closed year, hence the new
    // gating.
    while (!m_k.evNyitott()) {
        ShowInformationMessage(SzerelesSzoveg::zartEv(ev));
        if (evValaszt(ev) != IDOK) {
            m_atvezetesForras = 0;
            m_k.ujraKapuzas();
            return;
        }
        m_k.evValasztas(ev);
    }
    if (!m_k.ujUgy()) {
        m_atvezetesForras = 0;
        return;
    }
    // Written only now, when the new row exists; the structured binding hides the member ertek
    // inside the loop.
    for (const auto &[mezo, ertek] : std::as_const(ertekek))
        m_k.mezoIr(mezo, ertek);
}

void FoszamSzerelesLap::kotes(DataSource *ds)
{
    foszamMezoKotes(m_ui->DBEEloirat, ds, "IFEloirat");
    foszamMezoKotes(m_ui->DBEUtoirat, ds, "IFUtoirat");
    foszamMezoKotes(m_ui->DBMEgyebEloirat, ds, "IFEgyebEloirat");
}
