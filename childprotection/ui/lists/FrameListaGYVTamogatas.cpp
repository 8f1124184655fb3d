/*
 * Turns the welfare list's grant frame into the child-protection one: two date boxes get other
 * captions, the work period is hidden and the holiday-meal chooser is appended to the inherited
 * grid. Open and Close always handle the base frame and the chooser together, and the connection
 * is remembered for the amount condition.
 */
#include "childprotection/ui/lists/FrameListaGYVTamogatas.h"

#include "childprotection/ui/lists/SzunEtkValaszto.h"
#include "common/model/base/DataModule.h"
#include "platform/data/Dialect.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

TframeListaGYVTamogatas::TframeListaGYVTamogatas(QWidget *parent)
    : TframeListaTamogatas(parent)
{
    setObjectName(QStringLiteral("frameListaGYVTamogatas"));
    cbFolyositas->setText(QStringLiteral("Folyósítás dátuma"));
    cbMegallapitas->setText(QStringLiteral("Megállapítás dátuma"));
    // The work period belongs to the welfare listing only; the holiday meals take its row.
    gbOnkentesMunka->hide();
    auto *grid = qobject_cast<QGridLayout *>(layout());
    const int row = grid->rowCount();
    frameSzunEtk = new TframeSzunEtkValaszto(this);
    grid->addWidget(frameSzunEtk, row, 0, 1, grid->columnCount());
    // The chooser was created after the base controls, so it is placed explicitly behind
    // cbNemJogeros in the tab order.
    QWidget::setTabOrder(cbNemJogeros, frameSzunEtk->cbSzunEtk);
}

void TframeListaGYVTamogatas::Open(int nUserID)
{
    Open(nUserID, DataModule1->adbOmnira());
}

void TframeListaGYVTamogatas::Open(int nUserID, const QSqlDatabase &db)
{
    // Kept for OsszegWhereStr, which needs this connection's dialect; Open must therefore run
    // before the amount condition is asked for.
    m_gyvDb = db;
    TframeListaTamogatas::Open(nUserID, db);
    frameSzunEtk->Open(db, QDate::currentDate());
}

void TframeListaGYVTamogatas::Close()
{
    TframeListaTamogatas::Close();
    frameSzunEtk->Close();
}

FrameListaGYV::SzunEtk TframeListaGYVTamogatas::SzunEtk() const
{
    return frameSzunEtk->valasztas();
}

QString TframeListaGYVTamogatas::OsszegWhereStr(QString *hiba) const
{
    return FrameListaTamogatas::osszegWhereStr(Dialect::of(m_gyvDb), edOsszegTol->text(), edOsszegIg->text(), hiba);
}
