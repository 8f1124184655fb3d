/*
 * Exports the yearly treasury list and the life-start support supply for the selected office. For
 * the list, the dialog collects a year and a file name, and the extension given at construction
 * picks the route: CSV is queried, written and opened here, while other extensions are handed to
 * the converter as a parameter set of template, connection, SQL statement, target and mode. The
 * life-start export has no window of its own and uses the converter route only. In both, database
 * errors caught here become messages.
 */
#include "childprotection/ui/supplies/KincstarGYVK.h"

#include "childprotection/model/supplies/AdatszolgaltatasService.h"
#include "childprotection/ui/supplies/Celvaro.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/DatabaseErrorText.h"
#include "common/model/base/ProgramFolder.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/base/SaveFileDialog.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "ui_KincstarGYVK.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Adatszolgaltatas;

namespace {

QString programFolderFile(const QString &name)
{
    return QDir(MainProgramFolder()).filePath(name);
}

} // namespace

// The extension comes with its leading dot, as in .xlsx, whereas ExportPTREletkezd takes it
// without one.
TFrmKincstarGYVK::TFrmKincstarGYVK(QObject *AOwner, int nUser, const QString &kiterjesztes)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleModal),
      m_kiterjesztes(kiterjesztes)
{
    setObjectName(QStringLiteral("FrmKincstarGYVK"));
    Ui::TFrmKincstarGYVK::setupUi(this);
    edFajl->setText(kincstarFajlNev(getDocumentPath(), kiterjesztes));
    // The year offered is the one before the current year.
    edTargyev->setText(QString::number(QDate::currentDate().year() - 1));
    connect(btnOK, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(btnTallo, &QPushButton::clicked, this, [this] { TalloClick(); });
}

void TFrmKincstarGYVK::TalloClick()
{
    // Drops the leading dot, so .xlsx gives the filter *.xlsx.
    const QString kind = m_kiterjesztes.mid(1);
    SaveFileDialog dialog(this, QString(), QStringLiteral("Excel fájl (*.%1)").arg(kind), 1, edFajl->text());
    // Picking an existing file here raises no overwrite question; the choice only fills the edit
    // box.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QFileInfo current(edFajl->text());
    // The chooser is pointed at the folder of the current name only if that folder exists;
    // otherwise it keeps its own starting folder.
    if (current.absoluteDir().exists())
        dialog.setDirectory(current.absolutePath());
    if (dialog.exec() == QDialog::Accepted && !dialog.chosenFile().isEmpty())
        edFajl->setText(QDir::toNativeSeparators(dialog.chosenFile()));
}

void TFrmKincstarGYVK::OKClick()
{
    bool ok = false;
    const int ev = edTargyev->text().trimmed().toInt(&ok);
    // Empty or non-numeric text leaves ok false. The limits themselves, 1900 and 9999, are
    // accepted.
    if (!ok || ev < 1900 || ev > 9999) {
        ShowWarningMessage(QStringLiteral("A beírt érték érvénytelen"));
        return;
    }
    const QString hivatal = programIdentity().SelectedOffice.OfficeName;
    // The edit box may hold native separators, while Qt's file classes work with forward slashes.
    const QString fajl = QDir::fromNativeSeparators(edFajl->text().trimmed());
    // The comparison ignores case, so .CSV also takes the route written here.
    if (m_kiterjesztes.compare(QLatin1String(".csv"), Qt::CaseInsensitive) != 0) {
        CelvaroParameterek p;
        // The extension already has its dot: gyktt and .xls give gyktt.xls.
        p.sablon = programFolderFile(QStringLiteral("gyktt") + m_kiterjesztes);
        p.kapcsolat = DataModule1->ConnectionString();
        p.utasitas = kincstarSql(Dialect::of(DataModule1->adbOmnira()), ev, hivatal);
        p.cel = fajl;
        p.mod = QStringLiteral("3");
        RunCelvaro(this, CelvaroParameterFajl(QStringLiteral("celvaro.txt")), p);
        SetModalResult(IDOK);
        return;
    }
    QStringList lines;
    try {
        lines = kincstarLines(kincstar(DataModule1->adbOmnira(), ev, hivatal));
    } catch (const DatasetError &e) {
        ShowErrorMessage(DatabaseErrorText(e.code(), e.message()));
        return;
    }
    // A failed write returns with the window still open, so another file name can be tried.
    if (!mentes(fajl, lines)) {
        ShowErrorMessage(QStringLiteral("A(z) '%1' fájl nem írható.").arg(QDir::toNativeSeparators(fajl)));
        return;
    }
    ShowInformationMessage(QStringLiteral("A csv fájl elkészült."));
    ShellOpenFile(fajl);
}

int ShowKincstarGYVKDlg(QObject *pOwner, int nUser, const QString &kiterjesztes)
{
    FormPtr<TFrmKincstarGYVK> form(CreateForm<TFrmKincstarGYVK>(pOwner, nUser, kiterjesztes));
    return form->ShowModal();
}

bool ExportPTREletkezd(QWidget *owner, int nUser, const QString &kiterjesztes)
{
    // The user's full name goes into the statement, so it is read first; if that fails, the
    // converter is not started.
    QString ugyintezo;
    try {
        ugyintezo = teljesNev(DataModule1->adbOmnira(), nUser);
    } catch (const DatasetError &e) {
        ShowErrorMessage(DatabaseErrorText(e.code(), e.message()));
        return false;
    }
    CelvaroParameterek p;
    // The dot belongs to the literal here because the extension arrives bare, as xls or xlsx.
    p.sablon = programFolderFile(QStringLiteral("MAK_gyv_adatszolg_2015.") + kiterjesztes);
    p.kapcsolat = DataModule1->ConnectionString();
    // Uses the current year, unlike the treasury list, which offers the previous one.
    p.utasitas = eletkezdSql(Dialect::of(DataModule1->adbOmnira()), QDate::currentDate().year(),
                             programIdentity().SelectedOffice.OfficeName, ugyintezo);
    p.cel = QDir(getDocumentPath()).filePath(QStringLiteral("PTR_gyv_MAK_adatszolg_2015.") + kiterjesztes);
    p.mod = QStringLiteral("7");
    return RunCelvaro(owner, CelvaroParameterFajl(QStringLiteral("Celvaro.txt")), p);
}
