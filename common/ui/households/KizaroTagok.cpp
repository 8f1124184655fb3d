/*
 * Runs two household checks before a save: a query fills a list, and the window appears just when
 * that list has rows. Both checks take SQL and bind values from separate FrameHaztartasService
 * calls, which kizaroKotes joins on a dataset whose fields the window's constructor has already
 * declared. The order is therefore window, statement, open, emptiness test, exec. The exclusion
 * check answers false as soon as a row exists, whatever the user presses, while in the grants
 * check the button pressed decides.
 */
#include "common/ui/households/KizaroTagok.h"

#include "common/ui/lists/ListWindowSupport.h"
#include "common/model/base/DataModule.h"
#include "common/model/households/FrameHaztartasService.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBGrid.h"
#include "ui_KizaroTagok.h"
#include "ui_LakasfHazt.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace fs = FrameHaztartasService;

namespace {

// The statement is set later by kizaroKotes, so the list must not be opened before that call.
Dataset *kizaroLista(QObject *owner, const char *name)
{
    return OldalLista(owner, name, QString());
}

// Placeholders are numbered from left to right: "a = ? AND b IN (?, ?)" becomes "a = :p0 AND b IN
// (:p1, :p2)", and binds.at(1) goes to p1. Each question mark counts, even one inside a quoted
// text, so the statement may use the character for binds alone.
void kizaroKotes(Dataset *ds, const QString &sql, const QVariantList &binds)
{
    // The statement's "?" become named parameters, so the dataset binds them by name.
    QString named;
    int n = 0;
    for (const QChar c : sql) {
        if (c == QLatin1Char('?'))
            named += QStringLiteral(":p%1").arg(n++);
        else
            named += c;
    }
    ds->setSql(named);
    // Stops at the shorter of the two: surplus binds are ignored, and a placeholder without a bind
    // gets no value here.
    for (int i = 0; i < n && i < binds.size(); ++i)
        ds->setParam(QStringLiteral("p%1").arg(i), binds.at(i));
}

// Ended grants in red, the others in navy; the selected row in white on the row's colour.
class LakasfDelegate : public QStyledItemDelegate {
public:
    // The dataset is borrowed, not owned, and has to live as long as the grid that paints through
    // this delegate.
    LakasfDelegate(Dataset *ds, QObject *parent)
        : QStyledItemDelegate(parent),
          m_ds(ds)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt(option);
        const Field *f = m_ds->findField(QStringLiteral("Megszunt"));
        // The grid row is used directly as the dataset row. A missing field or a null value counts
        // as not ended and gives navy.
        const bool megszunt = f && f->valueAt(index.row()).toBool();
        const QColor szin = megszunt ? QColor(Qt::red) : QColor(0, 0, 128);
        opt.palette.setColor(QPalette::Text, szin);
        opt.palette.setColor(QPalette::Highlight, szin);
        opt.palette.setColor(QPalette::HighlightedText, Qt::white);
        QStyledItemDelegate::paint(painter, opt, index);
    }

private:
    Dataset *m_ds;
};

} // namespace

TfKizaroTagok::TfKizaroTagok(QWidget *owner)
    : QDialog(owner)
{
    Ui::TfKizaroTagok::setupUi(this);
    quKizaroTagok = kizaroLista(this, "quKizaroTagok");
    quKizaroTagok->addField(QStringLiteral("Hatarozatszam"), FieldKind::String, 30)
        .setDisplayLabel(QStringLiteral("Határozatszám"));
    quKizaroTagok->addField(QStringLiteral("Nev"), FieldKind::String, 101).setDisplayLabel(QStringLiteral("Név"));
    quKizaroTagok->addField(QStringLiteral("szulido"), FieldKind::Date)
        .setDisplayLabel(QStringLiteral("Szül.idő"))
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd"));
    quKizaroTagok->addField(QStringLiteral("FolyositasDatum"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Folyósitás kezdete"))
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd"));
    quKizaroTagok->addField(QStringLiteral("MegszunesDatuma"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Lejárat/Megszüntetés időpontja"))
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd"));
    dsKizaroTagok = new DataSource(quKizaroTagok, this);
    dbgKizaroTagok->setDataSource(dsKizaroTagok);
    // "OK" closes the window with Cancel: the benefit is excluded.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // Stored before reject() ends exec(), because ShowModal reads it straight afterwards.
        m_modalResult = IDCANCEL;
        reject();
    });
}

TfKizaroTagok *TfKizaroTagok::CreateEx(QWidget *owner, const QVariant &ugyfelID, const QVariant &ellFormaID,
                                       const QDate &datum, int haztartas)
{
    auto *w = new TfKizaroTagok(owner);
    const bool h = haztartas == 1;
    const QSqlDatabase db = TDataModule1::programConnection();
    kizaroKotes(w->quKizaroTagok, fs::KizaroTagokSql(db, h),
                   fs::KizaroTagokBinds(db, ugyfelID, ellFormaID, datum, h));
    w->quKizaroTagok->open();
    // m_modalResult starts at 0, so the caller can tell "nobody listed" (IDOK) from "rows found,
    // window not shown yet" (0).
    if (w->quKizaroTagok->isEmpty())
        w->m_modalResult = IDOK;
    return w;
}

int TfKizaroTagok::ShowModal()
{
    // Drops the result CreateEx may have left. Esc or the title bar sets nothing, so 0 turns into
    // IDCANCEL below.
    m_modalResult = 0;
    exec();
    if (m_modalResult == 0)
        m_modalResult = IDCANCEL;
    return m_modalResult;
}

bool KizaroTagokEllenoriz(QWidget *owner, const QVariant &ugyfelID, const QVariant &ellFormaID, const QDate &datum)
{
    // ModalResult has to be asked before ShowModal, which resets it. The unique_ptr deletes the
    // window on both returns, and a deleted QObject leaves its parent's child list, so the owner
    // does not delete it again.
    std::unique_ptr<TfKizaroTagok> w(TfKizaroTagok::CreateEx(owner, ugyfelID, ellFormaID, datum, 1));
    if (w->ModalResult() == IDOK)
        return true;
    w->ShowModal();
    return false;
}

TFrmLakasfHazt::TFrmLakasfHazt(QWidget *owner)
    : QDialog(owner)
{
    Ui::TFrmLakasfHazt::setupUi(this);
    quLakasf = kizaroLista(this, "quLakasf");
    quLakasf->addField(QStringLiteral("Nev"), FieldKind::String, 101).setDisplayLabel(QStringLiteral("Név"));
    quLakasf->addField(QStringLiteral("FelvetelDatuma"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Felvétel dátuma"))
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd"));
    quLakasf->addField(QStringLiteral("FelvUgyiratszam"), FieldKind::String, 30)
        .setDisplayLabel(QStringLiteral("Határozatszám"));
    quLakasf->addField(QStringLiteral("FolyositasDatum"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Folyósítás dátuma"))
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd"));
    quLakasf->addField(QStringLiteral("Jogcim"), FieldKind::String, 80).setDisplayLabel(QStringLiteral("Jogcím"));
    quLakasf->addField(QStringLiteral("MegszunesDatuma"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Megszünés dátuma"))
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd"));
    // Hidden, yet needed: LakasfDelegate looks this field up by name when it colours a cell.
    quLakasf->addField(QStringLiteral("Megszunt"), FieldKind::Boolean).setVisible(false);
    dsLakasf = new DataSource(quLakasf, this);
    dbgLakasf->setDataSource(dsLakasf);
    dbgLakasf->setItemDelegate(new LakasfDelegate(quLakasf, dbgLakasf));
    connect(btnTovabb, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnMegse, &QPushButton::clicked, this, &QDialog::reject);
}

bool ShowLakasfHaztartas2(QWidget *owner, const QVariant &ugyfelID, const QList<int> &ellFormaIDs, const QDate &kezdete,
                          const QDate &vege, bool megszunt)
{
    const QSqlDatabase db = TDataModule1::programConnection();
    const QDate meddig = fs::LakasfVege(vege, megszunt);
    TFrmLakasfHazt w(owner);
    // LakasfSql and LakasfBinds must agree on the number of kinds and on whether meddig is valid,
    // since the placeholders of the one are filled by position from the other.
    kizaroKotes(w.quLakasf, fs::LakasfSql(db, ellFormaIDs.size(), !meddig.isValid()),
                   fs::LakasfBinds(db, ugyfelID, ellFormaIDs, kezdete, meddig));
    w.quLakasf->open();
    if (w.quLakasf->isEmpty())
        return true;
    return w.exec() == QDialog::Accepted;
}
