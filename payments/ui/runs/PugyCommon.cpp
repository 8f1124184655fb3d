/*
 * Gives the payout windows their shared message boxes, the opening and closing of transfer files,
 * and the last step of a run. The checks and the file functions show their own error box and
 * return only the result, so a caller need not report the error again. UtalasVeglegesites takes a
 * run whose rows are claimed, asks the clerk, and either records it through InsertTranzakcio or
 * gives the rows back with PugyRunRelease.
 */
#include "payments/ui/runs/PugyCommon.h"

#include "common/model/base/DataModuleOn.h"
#include "common/model/base/DatabaseErrorText.h"
#include "common/model/lib/FixedText.h"
#include "common/ui/base/Wait.h"
#include "payments/model/runs/PugyTransferFile.h"
#include "payments/model/settings/PenzugyPSService.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "platform/process/Process.h"

#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>

namespace PugyRun {

namespace {

// Closes the wait window on every way out.
struct WaitGuard {
    explicit WaitGuard(const QString &text) { ShowWaitFrm(nullptr, text); }
    ~WaitGuard() { StopWaiting(); }
    WaitGuard(const WaitGuard &) = delete;
    WaitGuard &operator=(const WaitGuard &) = delete;
};

} // namespace

// folder is both the picker's starting place and its result; it stays unchanged when the picker is
// cancelled.
bool UtalasKerdesek::mappaValasztas(QString &folder)
{
    const QString valasztott = QFileDialog::getExistingDirectory(m_parent, QStringLiteral("Adatküldés könyvtára:"),
                                                                 folder);
    if (valasztott.isEmpty())
        return false;
    folder = valasztott;
    return true;
}

bool UtalasKerdesek::megerosites(const QString &text)
{
    return AskUtalasConfirm(text);
}

void UtalasKerdesek::hiba(const QString &text)
{
    ShowUtalasError(text);
}

void UtalasKerdesek::tajekoztatas(const QString &text)
{
    ShowUtalasInfo(text);
}

void ShowDiskettePrompt(const QSqlDatabase &db, bool eredeti)
{
    const QString folder = PenzugyPS::AdatKuldesMappa(GetStrDBParamOn(db, PenzugyPS::AdatKuldesPathParam, QString()));
    // The drive is tested on the folder as stored; native separators are only for the text.
    ShowUtalasInfo(DiskettePromptText(IsRemovableDrive(folder), eredeti, QDir::toNativeSeparators(folder)));
}

void ShowFileDone(const QString &path, bool eredeti)
{
    ShowUtalasInfo(FileDoneText(IsRemovableDrive(path), eredeti, QDir::toNativeSeparators(path)));
}

bool CheckTechnikaiAzonosito(const QString &azonosito)
{
    const QString hiba = TechnikaiAzonositoHiba(azonosito);
    if (!hiba.isEmpty())
        ShowUtalasError(hiba);
    return hiba.isEmpty();
}

bool CheckUgyfelAzonosito(const QString &azonosito)
{
    const QString hiba = UgyfelAzonositoHiba(azonosito);
    if (!hiba.isEmpty())
        ShowUtalasError(hiba);
    return hiba.isEmpty();
}

// Success is 0 here, while CloseTransferFile answers true for success: the two results cannot be
// tested alike.
int OpenTransferFile(PugyTransferFile &file, const QSqlDatabase &db, const QString &path)
{
    if (file.open(path, PugyTransferFile::kodTabla852(db)))
        return 0;
    ShowErrorMessage(PugyTransferFile::openError(QDir::toNativeSeparators(path)));
    return 1;
}

bool CloseTransferFile(PugyTransferFile &file)
{
    if (file.close())
        return true;
    ShowErrorMessage(PugyTransferFile::openError(QDir::toNativeSeparators(file.path())));
    return false;
}

int InsertTranzakcio(const QSqlDatabase &db, int userId, const QString &osszegMezo, const QString &tipusNev,
                     qint64 runId, int programType, const QString &naploSzoveg)
{
    QString uzenet;
    // Starts as a failure, so only a 0 from PugyInsertTranzakcio counts as recorded. The inner
    // block ends before the error box, which closes the wait window first.
    int eredmeny = 1;
    {
        WaitGuard wait(QStringLiteral("Tranzakció véglegesítése..."));
        try {
            eredmeny = PugyInsertTranzakcio(db, userId, tipusNev, runId,
                                            kerekitesDatum(osszegMezo, QDate::currentDate()), 0, programType,
                                            naploSzoveg, &uzenet);
        } catch (const DatasetError &e) {
            // A database error ends like a refusal by the routine, with its text in uzenet and a
            // non-zero result, so the retry loop in UtalasVeglegesites treats both alike.
            uzenet = RoutineErrorText(e.code(), e.message());
            eredmeny = 1;
        }
    }
    if (eredmeny != 0)
        ShowUtalasError(uzenet);
    return eredmeny;
}

bool UtalasVeglegesites(const Veglegesites &v)
{
    const int valasz = ShowConfirmationMessage(
        QStringLiteral("Most ellenőrizze a létrejött dokumentumokat!\n\rHa mindent rendben talált, az utalás "
                       "véglegesítéséhez kattintson az Igen gombra! Bármilyen probléma esetén kattintson a Nem "
                       "gombra!\n\r\n\rVéglegesíti az utalásokat?"),
        MB_YESNO);
    // A database error during the release is shown and goes no further, so the caller still gets
    // its false.
    const auto elenged = [&v] {
        try {
            PugyRunRelease(v.db, v.runId);
        } catch (const DatasetError &e) {
            ShowErrorMessage(RoutineErrorText(e.code(), e.message()));
        }
    };
    if (valasz != IDYES) {
        elenged();
        return false;
    }
    // A recording that failed wrote nothing: it may be tried again, or the rows given back.
    while (InsertTranzakcio(v.db, v.userId, v.osszegMezo, v.tipus.nev, v.runId, v.programType,
                            kifizetesNaplo(v.caption, v.tol, v.ig))
           != 0) {
        // Yes goes back to the loop's condition, which calls InsertTranzakcio again with the same
        // values; there is no limit on the number of tries.
        if (ShowConfirmationMessage(QStringLiteral("A véglegesítés nem sikerült. Megpróbálja újra?"), MB_YESNO)
            != IDYES) {
            elenged();
            return false;
        }
    }
    {
        // Reached only by a recorded run. The refresh is optional, and its wait window closes
        // before the final message appears.
        WaitGuard wait(QStringLiteral("Adatok frissítése..."));
        if (v.frissites)
            v.frissites();
    }
    ShowUtalasInfo(QStringLiteral("Az utalás befejeződött"));
    return true;
}

} // namespace PugyRun
