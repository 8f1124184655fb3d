#pragma once
// What the payout windows share on the screen: the folder questions answered by boxes and the
// folder picker, the notes before and after a transfer file, the identifier checks, recording a run behind the wait window, the confirmation or refusal of
// a written run, and an outside program waited for behind a window with "Mégsem".

#include "common/ui/base/ProgramWait.h"
#include "payments/model/runs/PugyAdatKuldes.h"
#include "payments/model/runs/PugyIrasSor.h" // the three message boxes of a run
#include "payments/model/runs/PugyRun.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

class PugyTransferFile;
class QWidget;

namespace PugyRun {

// The folder questions as a clerk sees them: the picker "Adatküldés könyvtára:", the questions
// and errors in the boxes above.
class UtalasKerdesek : public AdatKuldesKerdesek {
public:
    explicit UtalasKerdesek(QWidget *parent = nullptr)
        : m_parent(parent)
    {
    }
    bool mappaValasztas(QString &folder) override;
    bool megerosites(const QString &text) override;
    void hiba(const QString &text) override;
    void tajekoztatas(const QString &text) override;

private:
    QWidget *m_parent;
};

// The note before a transfer file (original or copy) is written to the settings' folder.
void ShowDiskettePrompt(const QSqlDatabase &db, bool eredeti);
// The note after a transfer file was written to path.
void ShowFileDone(const QString &path, bool eredeti);

// False after the error box when the identifier is empty.
bool CheckTechnikaiAzonosito(const QString &azonosito);
bool CheckUgyfelAzonosito(const QString &azonosito);

// Creates (or empties) the transfer file in the code page of db's "PugyKodTabla"; 0, or 1 after
// the error box "Hiba történt a következő állomány létrehozásakor: <path>".
int OpenTransferFile(PugyTransferFile &file, const QSqlDatabase &db, const QString &path);
// Closes the file; false after the same box when what was written did not reach the disk.
bool CloseTransferFile(PugyTransferFile &file);

// Records the run behind the wait window "Tranzakció véglegesítése...", which closes whatever
// happens: the date text of the amount field, the audit row of naploSzoveg. 0, or non-zero after
// the error box saying why.
int InsertTranzakcio(const QSqlDatabase &db, int userId, const QString &osszegMezo, const QString &tipusNev,
                     qint64 runId, int programType, const QString &naploSzoveg);

// The end of a written run: the question whether to finalise it. No releases the run's claims;
// a recording that fails asks "A véglegesítés nem sikerült. Megpróbálja újra?" (No releases);
// Yes records it (InsertTranzakcio with the audit text of caption and the due-date range), then
// re-reads the selection behind "Adatok frissítése..." (frissites) and says "Az utalás
// befejeződött". True when the run was recorded.
struct Veglegesites {
    QSqlDatabase db;
    qint64 runId = 0;
    int userId = 0;
    int programType = 0;
    UtalasTipus tipus;
    QString osszegMezo; // the run amount field
    QString caption; // the window's caption
    QDate tol, ig; // the due-date range
    std::function<void()> frissites;
};
bool UtalasVeglegesites(const Veglegesites &v);

using ::WinExecAndWaitDlg;

} // namespace PugyRun
