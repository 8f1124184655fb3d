/*
 * Turns the vouchers of a chosen period into text lines and saves them under a name the user
 * picks. The query runs before the file dialog, so a database error shows up before a name is
 * asked for. A modal result is set only on success or when the file dialog is cancelled; the other
 * exits leave the window open for another try.
 */
#include "childprotection/ui/supplies/Erzseb.h"

#include "childprotection/model/supplies/AdatszolgaltatasService.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/DatabaseErrorText.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/base/SaveFileDialog.h"
#include "common/ui/controls/DatePickers.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "ui_Erzseb.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

TfErzseb::TfErzseb(QObject *AOwner, int nUser)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleModal)
{
    setObjectName(QStringLiteral("fErzseb"));
    Ui::TfErzseb::setupUi(this);
    // Both ends start on today, so pressing OK unchanged asks for a one-day period.
    dtpTol->SetToday();
    dtpIg->SetToday();
    connect(btnOK, &QPushButton::clicked, this, [this] { OKClick(); });
}

void TfErzseb::OKClick()
{
    if (dtpTol->IsNull() || dtpIg->IsNull()) {
        ShowWarningMessage(QStringLiteral("Adja meg az időszak kezdetét és végét."));
        return;
    }
    QStringList lines;
    try {
        lines = Adatszolgaltatas::utalvanyLines(
            Adatszolgaltatas::utalvanyok(DataModule1->adbOmnira(), dtpTol->date(), dtpIg->date()));
    } catch (const DatasetError &e) {
        ShowErrorMessage(DatabaseErrorText(e.code(), e.message()));
        return;
    }

    SaveFileDialog dialog(this, QString(), QStringLiteral("excel fájl (*.csv)"), 1,
                          Adatszolgaltatas::utalvanyFajlNev(QDate::currentDate()));
    // The overwrite question is asked further down in the program's own message box; without this
    // option the user could be asked twice.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // With no document folder the dialog keeps its own starting folder.
    const QString documents = getDocumentPath();
    if (!documents.isEmpty())
        dialog.setDirectory(documents);
    // Cancelling here closes the period window too, unlike a No to the overwrite question below.
    if (dialog.exec() != QDialog::Accepted || dialog.chosenFile().isEmpty()) {
        SetModalResult(IDCANCEL);
        return;
    }
    const QString fileName = dialog.chosenFile();
    // The question comes up only for an existing file. Any answer but Yes drops the lines and
    // returns to the period window, where the next OK runs the query again.
    if (QFileInfo::exists(fileName)
        && ShowConfirmationMessage(QStringLiteral("Már létezik a fájl. Felülírja?"), MB_YESNO) != IDYES)
        return;
    QString error;
    if (!Adatszolgaltatas::mentes(fileName, lines, &error)) {
        ShowErrorMessage(QStringLiteral("A(z) '%1' fájl nem írható.").arg(QDir::toNativeSeparators(fileName)));
        return;
    }
    // The folder is remembered only after a successful write, so a failed target does not become
    // the last save folder.
    SetLastSaveFolder(QFileInfo(fileName).absolutePath());
    ShowMessageBox(QStringLiteral("Az excel mentése kész!\r\nÚtvonala: ") + fileName, applicationTitle(), 0, MB_OK);
    ShellOpenFile(fileName);
    SetModalResult(IDOK);
}

int ShowErzsebDlg(QObject *pOwner, int nUser)
{
    FormPtr<TfErzseb> form(CreateForm<TfErzseb>(pOwner, nUser));
    return form->ShowModal();
}
