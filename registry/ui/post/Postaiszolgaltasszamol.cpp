/*
 * Lets the user build a list of fees and keeps their running total. FormCreate loads the fee
 * tables and turns them into two identical sets of menus, whose actions append lines to the list
 * widget. The list is the sole record of what was chosen: each line carries its own fee. Adding
 * and deleting both end in frissit, which works out the total and the state of the delete commands
 * from the list again. The function at the end runs the dialog and reads the total once it has
 * closed.
 */
#include "registry/ui/post/Postaiszolgaltasszamol.h"

#include "common/model/base/DataModule.h"
#include "platform/data/Dataset.h"
#include "ui_Postaiszolgaltasszamol.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

Tfrmpostaiszolgaltasszamol::Tfrmpostaiszolgaltasszamol(QObject *AOwner, int nUser)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleModal)
{
    Ui::Tfrmpostaiszolgaltasszamol::setupUi(this);
    SetTag(Jog);
    SetBorderStyle(bsDialog);
    ConnectModalButtons();

    pmUj = new QMenu(this);
    btnUj->setMenu(pmUj);
    pmLista = new QMenu(this);
    connect(lbSzolgaltatasok, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pmLista->popup(lbSzolgaltatasok->viewport()->mapToGlobal(at)); });
    connect(btnEgyTorles, &QPushButton::clicked, this, [this] { EgyTorlesClick(); });
    connect(btnMindTorles, &QPushButton::clicked, this, [this] { MindTorlesClick(); });
}

void Tfrmpostaiszolgaltasszamol::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    try {
        m_tablak = PostaiDijSzamolo::Tablak(TDataModule1::programConnection());
    } catch (const DatasetError &e) {
        // The calculator shows no error: its menu stays empty.
        TDataModule1::ErrorSaveLog(e.message());
        m_tablak.clear();
    }
    // Both menus are filled from m_tablak, so the tables must be loaded, or cleared after an
    // error, before this point.
    ajanlatMenuk(pmUj);
    ajanlatMenuk(pmLista->addMenu(QStringLiteral("Új")));
    aListaEgyTorles = pmLista->addAction(QStringLiteral("Egy elem törlése"));
    connect(aListaEgyTorles, &QAction::triggered, this, [this] { EgyTorlesClick(); });
    // With no lines yet this shows a zero total and disables the delete commands; it comes last so
    // that aListaEgyTorles already exists.
    frissit();
}

void Tfrmpostaiszolgaltasszamol::ajanlatMenuk(QMenu *menu)
{
    for (const PostaiDijSzamolo::Tabla &t : std::as_const(m_tablak)) {
        QMenu *al = menu->addMenu(t.leiras);
        for (const PostaiDijSzamolo::Ajanlat &a : t.ajanlatok) {
            QAction *act = al->addAction(a.felirat);
            act->setData(a.sorszam);
            // The offer is captured by value, so the action keeps its own copy after the loop's
            // references are gone.
            connect(act, &QAction::triggered, this, [this, a] { hozzaad(a); });
        }
    }
}

void Tfrmpostaiszolgaltasszamol::hozzaad(const PostaiDijSzamolo::Ajanlat &a)
{
    auto *item = new QListWidgetItem(a.felirat, lbSzolgaltatasok);
    // The fee travels as the raw integer of Currency, and frissit restores it with fromRaw, so no
    // rounding or text parsing comes between.
    item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(a.dij.raw()));
    // The new line becomes the current one, so a single delete straight afterwards takes back the
    // last addition.
    lbSzolgaltatasok->setCurrentItem(item);
    frissit();
}

void Tfrmpostaiszolgaltasszamol::EgyTorlesClick()
{
    QListWidgetItem *item = lbSzolgaltatasok->currentItem();
    if (!item)
        return;
    // Deleting a QListWidgetItem also removes it from its list, so the recount below no longer
    // sees it.
    delete item;
    frissit();
}

void Tfrmpostaiszolgaltasszamol::MindTorlesClick()
{
    lbSzolgaltatasok->clear();
    frissit();
}

void Tfrmpostaiszolgaltasszamol::frissit()
{
    // The total starts from zero each time instead of being adjusted: lines of 500 and 300 give
    // 800, and after the first is deleted the recount gives 300.
    m_osszeg = Currency();
    for (int i = 0; i < lbSzolgaltatasok->count(); ++i)
        m_osszeg += Currency::fromRaw(lbSzolgaltatasok->item(i)->data(Qt::UserRole).toLongLong());
    lblOsszeg->setText(PostaiDijSzamolo::Forint(m_osszeg));
    const bool vanSor = lbSzolgaltatasok->count() > 0;
    btnEgyTorles->setEnabled(vanSor);
    btnMindTorles->setEnabled(vanSor);
    if (aListaEgyTorles)
        aListaEgyTorles->setEnabled(vanSor);
}

int ShowPostaiszolgaltasszamolDlg(QObject *owner, int userID, Currency &sum)
{
    FormPtr<Tfrmpostaiszolgaltasszamol> form(CreateForm<Tfrmpostaiszolgaltasszamol>(owner, userID));
    const int result = form->ShowModal();
    // The total is a member of the form, so it has to be read while form still owns the window.
    sum = form->Osszeg();
    return result;
}
