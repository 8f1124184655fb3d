/*
 * Offers the choices that narrow a payout run and turns them into one value. Open has to come
 * first, since the lists are queried over the connection it stores; InitLevalogatas then sets the
 * default range and fills the lists. A change of dates leads to EsedekessegDateChange, which
 * rebuilds the lists that depend on the range but not the split titles. Levalogatas reads the
 * widgets at each call, and both the condition getters and CheckLevalogatas work from its result.
 */
#include "payments/ui/runs/FrameUtalasLevalogatas.h"
#include "ui_FrameUtalasLevalogatas.h"

#include "common/ui/controls/DateFromTo.h"
#include "payments/model/runs/PugyIrasSor.h"
#include "payments/ui/runs/FrameCheckTamogatasJogcim.h"

#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace {

// Split titles carry their id plus this in the list.
constexpr int BontasEltolas = 1000;

// Gives each row the state that uj returns for its present one, so setting, clearing and inverting
// share one loop.
void jelol(QListWidget *list, const std::function<Qt::CheckState(Qt::CheckState)> &uj)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(uj(list->item(i)->checkState()));
}

} // namespace

TFrameUtalasLevalogatas::TFrameUtalasLevalogatas(QWidget *parent)
    : QFrame(parent)
{
    Ui::TFrameUtalasLevalogatas::setupUi(this);

    Esedekesseg->SetMonthButtonVisible(true);
    checkList(clbUtalasTipus, btnUTMinden, btnUTEgyikSem, btnUTInverz);
    checkList(CLB_bontas, btnBMinden, btnBEgyikSem, btnBInverz);
    connect(Esedekesseg, &TDateFromTo::OnDateChange, this, [this] { EsedekessegDateChange(); });
}

// Ties the same three actions to the buttons and to a context menu, so both ways behave alike. The
// lambdas copy the list pointer because they run long after this call has returned.
void TFrameUtalasLevalogatas::checkList(QListWidget *list, QPushButton *minden, QPushButton *egyikSem,
                                        QPushButton *inverz)
{
    const auto all = [list](Qt::CheckState s) { jelol(list, [s](Qt::CheckState) { return s; }); };
    const auto mindenJelol = [all] { all(Qt::Checked); };
    const auto semmi = [all] { all(Qt::Unchecked); };
    const auto fordit = [list] {
        jelol(list, [](Qt::CheckState s) { return s == Qt::Checked ? Qt::Unchecked : Qt::Checked; });
    };
    connect(minden, &QPushButton::clicked, this, mindenJelol);
    connect(egyikSem, &QPushButton::clicked, this, semmi);
    connect(inverz, &QPushButton::clicked, this, fordit);
    auto *menu = new QMenu(this);
    QAction *aMinden = menu->addAction(QStringLiteral("Minden"), this, mindenJelol);
    QAction *aSemmi = menu->addAction(QStringLiteral("Egyik sem"), this, semmi);
    QAction *aInverz = menu->addAction(QStringLiteral("Inverz"), this, fordit);
    // Copies the tooltips once, so the buttons must already have theirs, as they do after setupUi.
    aMinden->setToolTip(minden->toolTip());
    aSemmi->setToolTip(egyikSem->toolTip());
    aInverz->setToolTip(inverz->toolTip());
    connect(list, &QWidget::customContextMenuRequested, this,
            [list, menu](const QPoint &at) { menu->popup(list->viewport()->mapToGlobal(at)); });
}

void TFrameUtalasLevalogatas::Open(const QSqlDatabase &db, SettingsKey *key, const QString &ownerSection)
{
    // A copied QSqlDatabase refers to the same connection; no new one is opened.
    m_db = db;
    FrameCheckTamogatasJogcim1->SetSettings(key, ownerSection);
}

void TFrameUtalasLevalogatas::InitLevalogatas()
{
    const auto [tol, ig] = PugyRun::AlapIdoszak(Ma ? Ma() : QDate::currentDate());
    Esedekesseg->SetStartDate(tol);
    Esedekesseg->SetEndDate(ig);
    // Called directly, so that the lists are filled whether or not setting the dates reports a
    // change.
    EsedekessegDateChange();
    fill(CLB_bontas, PugyRun::Levalogatas::Bontasok(m_db), BontasEltolas);
    // fill stored each id with the offset added, so the wanted id is compared with it too: id 5
    // would be found as 1005. The other rows are unchecked.
    for (int i = 0; i < CLB_bontas->count(); ++i)
        CLB_bontas->item(i)->setCheckState(CLB_bontas->item(i)->data(Qt::UserRole).toInt()
                                                   == PugyRun::UgyfelnekBontas + BontasEltolas
                                               ? Qt::Checked
                                               : Qt::Unchecked);
}

void TFrameUtalasLevalogatas::EsedekessegDateChange()
{
    const QDate tol = StartDate(), ig = EndDate();
    fill(clbUtalasTipus, PugyRun::Levalogatas::UtalasTipusok(m_db, tol, ig), 0);
    // fill leaves the rows unchecked, so they are marked afterwards. Types the user had unchecked
    // come back checked after a change of dates.
    jelol(clbUtalasTipus, [](Qt::CheckState) { return Qt::Checked; });
    const bool mind = PugyRun::Levalogatas::Mind(m_db);
    FrameCheckTamogatasJogcim1->LoadTamogatasJogcim(PugyRun::Levalogatas::Tamogatasok(m_db, tol, ig, mind),
                                                    PugyRun::Levalogatas::Jogcimek(m_db, tol, ig, mind));
    // Has to follow the loading above, which supplies the rows to be checked.
    if (PugyRun::Levalogatas::MindenTamogatas(m_db))
        FrameCheckTamogatasJogcim1->CheckAll();
}

// Replaces the whole content, and earlier marks go with it. The offset must be the one later given
// to checked.
void TFrameUtalasLevalogatas::fill(QListWidget *list, const QList<PugyRun::LevalogatasElem> &items, int offset)
{
    list->clear();
    for (const PugyRun::LevalogatasElem &e : items) {
        auto *item = new QListWidgetItem(e.nev, list);
        item->setData(Qt::UserRole, e.id + offset);
        // Sets the complete flags instead of adding to them, which leaves out editing and
        // dragging.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Takes the offset off again: a stored 1007 with offset 1000 gives 7. Without a checked row the
// list is empty.
QList<int> TFrameUtalasLevalogatas::checked(const QListWidget *list, int offset)
{
    QList<int> out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            out << list->item(i)->data(Qt::UserRole).toInt() - offset;
    return out;
}

QDate TFrameUtalasLevalogatas::StartDate() const
{
    return Esedekesseg->GetStartDate();
}

QDate TFrameUtalasLevalogatas::EndDate() const
{
    return Esedekesseg->GetEndDate();
}

// A snapshot: later clicks do not alter a value already returned.
PugyRun::UtalasLevalogatas TFrameUtalasLevalogatas::Levalogatas() const
{
    PugyRun::UtalasLevalogatas l;
    l.tol = StartDate();
    l.ig = EndDate();
    l.utalasTipusok = checked(clbUtalasTipus, 0);
    l.bontasJogcimek = checked(CLB_bontas, BontasEltolas);
    l.jogcimek = FrameCheckTamogatasJogcim1->GetCheckedJogcimIDs();
    return l;
}

QString TFrameUtalasLevalogatas::GetUtalasTipusFeltetel() const
{
    return Levalogatas().GetUtalasTipusFeltetel();
}

QString TFrameUtalasLevalogatas::GetBontasFeltetel() const
{
    return Levalogatas().GetBontasFeltetel();
}

QString TFrameUtalasLevalogatas::GetJogcimIDs() const
{
    return Levalogatas().GetJogcimIDs();
}

bool TFrameUtalasLevalogatas::CheckLevalogatas()
{
    const PugyRun::UtalasLevalogatas l = Levalogatas();
    // The number of types goes along with whether one is checked, so an empty list can be told
    // from one where nothing is marked. An empty text means the choice can be used.
    const QString hiba = PugyRun::LevalogatasHiba(clbUtalasTipus->count(), !l.utalasTipusok.isEmpty(),
                                                  FrameCheckTamogatasJogcim1->HasChecked(),
                                                  !l.bontasJogcimek.isEmpty());
    if (hiba.isEmpty())
        return true;
    PugyRun::ShowUtalasError(hiba);
    return false;
}
