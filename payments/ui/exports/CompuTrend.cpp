/*
 * Runs the monthly export from a small form. The year and month fields start at today's date, and
 * the button passes them to CompuTrend::Export with the state of rbTamogatas and a target folder.
 * The result's ok flag then decides between the error text and the closing note.
 */
#include "payments/ui/exports/CompuTrend.h"

#include "common/model/base/DataModule.h"
#include "payments/model/exports/CompuTrend.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "payments/ui/runs/PugyCommon.h"
#include "platform/core/MessageBox.h"

#include "ui_CompuTrend.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

TfrmCompuTrend::TfrmCompuTrend(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmDBBase(AOwner, nUser, nType, nFormStyle)
{
    Ui::TfrmCompuTrend::setupUi(this);
    const QDate ma = QDate::currentDate();
    seEv->setValue(ma.year());
    seHonap->setValue(ma.month());
    connect(btnAdatkuldes, &QPushButton::clicked, this, &TfrmCompuTrend::Adatkuldes);
}

void TfrmCompuTrend::Adatkuldes()
{
    const QSqlDatabase db = TDataModule1::programConnection();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString folder;
    PugyRun::UtalasKerdesek kerdesek(this);
    // When no dispatch folder is obtained, the documents folder takes its place and is created
    // with any missing parents.
    if (!PugyRun::GetAdatKuldesFolder(db, kerdesek, folder)) {
        folder = getDocumentPath(this);
        QDir().mkpath(folder);
    }
    const CompuTrend::Eredmeny e = CompuTrend::Export(db, seEv->value(), seHonap->value(), rbTamogatas->isChecked(),
                                                      folder);
    // Restored before either message, so the box does not open under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!e.ok) {
        ShowErrorMessage(e.hiba);
        return;
    }
    ShowMessageBox(CompuTrend::KeszUzenet(e.path), QStringLiteral("Üzenet"), 0, MB_OK);
}

TfrmCompuTrend *ShowCompuTrendFrm(QObject *pOwner, int nUser, bool bOneWindow)
{
    return openRegister<TfrmCompuTrend>(pOwner, nUser, bOneWindow);
}
