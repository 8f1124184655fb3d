/*
 * Collects the application criteria of a list and turns them into an SQL condition. Open must run
 * before GetWhereStr, because the connection it stores also decides the SQL dialect; feltetel
 * copies the widgets into a plain structure that the service's whereStr works from.
 */
#include "welfare/ui/lists/FrameListaKerelem.h"
#include "ui_FrameListaKerelem.h"

#include "common/model/base/DataModule.h"
#include "welfare/model/base/SzocGyvCommon.h"
#include "platform/data/Dialect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>

TframeListaKerelem::TframeListaKerelem(QWidget *parent)
    : QFrame(parent)
{
    Ui::TframeListaKerelem::setupUi(this);
    // clang-format off
    // clang-format on
    cbxAllapot->addItems({QStringLiteral("Ellfogadva"), QStringLiteral("Elutasítva"), QStringLiteral("Folyamatban"),
                          QStringLiteral("Átadva")});
    // Filling an empty combo box selects its first item, so the choice is cleared again.
    cbxAllapot->setCurrentIndex(-1);
    connect(cbBeadas, &QCheckBox::toggled, this, &TframeListaKerelem::enableControls);
    connect(cbAllapot, &QCheckBox::toggled, this, &TframeListaKerelem::enableControls);
    // toggled fires only on a change, so the starting state is set by hand.
    enableControls();
}

void TframeListaKerelem::enableControls()
{
    dtBeadasTol->setEnabled(cbBeadas->isChecked());
    dtBeadasIg->setEnabled(cbBeadas->isChecked());
    cbxAllapot->setEnabled(cbAllapot->isChecked());
}

void TframeListaKerelem::Open(int nUserID)
{
    Open(nUserID, DataModule1->adbOmnira());
}

void TframeListaKerelem::Open(int nUserID, const QSqlDatabase &db)
{
    Q_UNUSED(nUserID);
    m_db = db;
    const QDate ma = QDate::currentDate();
    for (QDateEdit *date : {dtBeadasTol, dtBeadasIg, dtDontesTol, dtDontesIg})
        date->setDate(ma);
    cbxEljaras->clear();
    for (const auto &act : EljarasiCselekmenyLista())
        cbxEljaras->addItem(act.second, act.first);
    // Cleared after filling for the same reason; feltetel then reports act 0 until one is chosen.
    cbxEljaras->setCurrentIndex(-1);
}

FrameListaKerelem::Feltetel TframeListaKerelem::feltetel() const
{
    // Values are copied even when their box is unticked; the flag beside them tells whether they
    // count.
    FrameListaKerelem::Feltetel f;
    f.Beadas = cbBeadas->isChecked();
    f.BeadasTol = dtBeadasTol->date();
    f.BeadasIg = dtBeadasIg->date();
    f.Dontes = cbDontes->isChecked();
    f.DontesTol = dtDontesTol->date();
    f.DontesIg = dtDontesIg->date();
    f.Allapot = cbAllapot->isChecked();
    f.AllapotIndex = cbxAllapot->currentIndex();
    f.EljarasiCselekmenyID = cbxEljaras->currentIndex() >= 0 ? cbxEljaras->currentData().toInt() : 0;
    return f;
}

QString TframeListaKerelem::GetWhereStr() const
{
    return FrameListaKerelem::whereStr(Dialect::of(m_db), feltetel());
}
