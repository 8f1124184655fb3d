/*
 * Runs the statistics from a modal dialog: the chosen period is computed in the database under a
 * fresh window handle, the results are read back under the same handle, merged into an HTML
 * template and written to a page the desktop then opens. The check box steers the two date pickers
 * and is passed on again when the page is filled. The template is read before the database work,
 * so a missing one ends the run early. The failures handled here show a message and leave the
 * dialog open; success closes it with IDOK.
 */
#include "childprotection/ui/supplies/JegyzoiGyamStat.h"

#include "childprotection/model/supplies/JegyzoiStatService.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/DatabaseErrorText.h"
#include "common/model/base/ProgramFolder.h"
#include "common/model/base/SessionToken.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/base/Wait.h"
#include "common/ui/controls/DatePickers.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "ui_JegyzoiGyamStat.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QString Sablon = QStringLiteral("riport/sablon.html");

// Only joins the path and creates nothing, which is why AStartExecute makes the folder before it
// writes.
QString userData(const QString &name)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(name);
}

} // namespace

TfrmJegyzoiGyamStat::TfrmJegyzoiGyamStat(QObject *AOwner, int nUser)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleModal)
{
    setObjectName(QStringLiteral("frmJegyzoiGyamStat"));
    Ui::TfrmJegyzoiGyamStat::setupUi(this);
    connect(cbKSH, &QCheckBox::toggled, this, [this] { cbKSHClick(); });
    connect(btnStart, &QPushButton::clicked, this, [this] { AStartExecute(); });
    // toggled fires only on a change, so one call by hand brings the pickers in line with the
    // box's initial state.
    cbKSHClick();
}

void TfrmJegyzoiGyamStat::cbKSHClick()
{
    const bool ksh = cbKSH->isChecked();
    if (ksh) {
        dtpTol->SetValue(QDate(2016, 1, 1));
        dtpIg->SetValue(QDate(2016, 12, 31));
    }
    // Unticking unlocks the pickers but leaves the sheet's dates in them.
    dtpTol->setEnabled(!ksh);
    dtpIg->setEnabled(!ksh);
}

QString TfrmJegyzoiGyamStat::SablonFajl()
{
    const QString sajat = userData(Sablon);
    return QFile::exists(sajat) ? sajat : QDir(MainProgramFolder()).filePath(Sablon);
}

QString TfrmJegyzoiGyamStat::KimenetFajl()
{
    return userData(QStringLiteral("temp/jgyamstat.html"));
}

void TfrmJegyzoiGyamStat::AStartExecute()
{
    if (dtpTol->IsNull() || dtpIg->IsNull()) {
        ShowWarningMessage(QStringLiteral("Adja meg az időszak kezdetét és végét."));
        return;
    }
    const QString kimenet = KimenetFajl();
    // Removed ahead of the template and database steps, so a run that stops there does not leave
    // an earlier page that looks like its result.
    QFile::remove(kimenet);
    const QString sablonFajl = SablonFajl();
    QFile f(sablonFajl);
    if (!f.open(QIODevice::ReadOnly)) {
        ShowErrorMessage(JegyzoiStat::NincsSablonText(QDir::toNativeSeparators(sablonFajl)));
        return;
    }
    const QString sablon = QString::fromUtf8(f.readAll());
    f.close();

    const QDate tol = dtpTol->Value().toDate();
    const QDate ig = dtpIg->Value().toDate();
    const QSqlDatabase db = DataModule1->adbOmnira();
    QMap<int, QVariantList> eredmeny;
    ShowWaitFrm(this, QStringLiteral("Statisztika készítése"));
    try {
        const qint64 handle = newWindowHandle();
        // Called back with the row and column letter in progress: row 3 and letter b show as
        // 3.b/16.
        JegyzoiStat::Futtatas(db, handle, tol, ig, [](int sor, const QString &betu) {
            Waiting(QStringLiteral("Statisztika készítése %1.%2/16").arg(sor).arg(betu));
        });
        eredmeny = JegyzoiStat::Eredmeny(db, handle);
        JegyzoiStat::GyamJegyzoiStat(db, handle, 0, QString(), tol, ig);
    } catch (const DatasetError &e) {
        // The wait window has to be closed on this way out too, before the message appears.
        StopWaiting();
        ShowErrorMessage(DatabaseErrorText(e.code(), e.message()));
        return;
    }
    const QByteArray lap = JegyzoiStat::Kitoltes(sablon, eredmeny, cbKSH->isChecked(), tol, ig).toUtf8();
    QDir().mkpath(QFileInfo(kimenet).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed open
    // or short write stops the && chain before the commit, so no half-written page appears under
    // the final name.
    QSaveFile out(kimenet);
    const bool irva = out.open(QIODevice::WriteOnly) && out.write(lap) == lap.size() && out.commit();
    StopWaiting();
    if (!irva) {
        ShowErrorMessage(QStringLiteral("A(z) '%1' fájl nem írható.").arg(QDir::toNativeSeparators(kimenet)));
        return;
    }
    ShellOpenFile(kimenet);
    SetModalResult(IDOK);
}

int ShowJegyzoiGyamStatDlg(QObject *pOwner, int nUser)
{
    FormPtr<TfrmJegyzoiGyamStat> form(CreateForm<TfrmJegyzoiGyamStat>(pOwner, nUser));
    return form->ShowModal();
}
