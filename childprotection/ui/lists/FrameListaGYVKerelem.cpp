/*
 * Adds the holiday-meal chooser to the welfare list's application frame. The constructor relabels
 * two inherited boxes and places the chooser in the inherited grid, Open prepares both parts from
 * the same connection, and SzunEtk hands the choice on.
 */
#include "childprotection/ui/lists/FrameListaGYVKerelem.h"

#include "childprotection/ui/lists/SzunEtkValaszto.h"
#include "common/model/base/DataModule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

TframeListaGYVKerelem::TframeListaGYVKerelem(QWidget *parent)
    : TframeListaKerelem(parent)
{
    setObjectName(QStringLiteral("frameListaGYVKerelem"));
    cbAllapot->setText(QStringLiteral("Kérelem állapota"));
    cbDontes->setText(QStringLiteral("Kérelem állapot dátuma"));
    // Relies on the base frame's layout being a QGridLayout. The row count is read before the
    // insertion, so the chooser lands below the existing rows and spans all columns.
    auto *grid = qobject_cast<QGridLayout *>(layout());
    const int row = grid->rowCount();
    frameSzunEtk = new TframeSzunEtkValaszto(this);
    grid->addWidget(frameSzunEtk, row, 0, 1, grid->columnCount());
    QWidget::setTabOrder(cbxEljaras, frameSzunEtk->cbSzunEtk);
}

void TframeListaGYVKerelem::Open(int nUserID)
{
    Open(nUserID, DataModule1->adbOmnira());
}

void TframeListaGYVKerelem::Open(int nUserID, const QSqlDatabase &db)
{
    TframeListaKerelem::Open(nUserID, db);
    frameSzunEtk->Open(db, QDate::currentDate());
}

FrameListaGYV::SzunEtk TframeListaGYVKerelem::SzunEtk() const
{
    return frameSzunEtk->valasztas();
}
