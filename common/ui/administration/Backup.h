#pragma once
// The automatic backup, offered by the main window after the login when the database's
// parameters switch it on and the newest backup is older than the backup period.
//
// A backup has three pieces, all written into one folder per backup below the folder
// "BackupDir" of DBParams:
// - the database, made by the outside backup program (only on the computer that runs the
//   database): started with the arguments "0", the backup folder followed by "/", "|" and
//   "more" (an argument list, no shell), in the user's data folder, where it leaves its result
//   file "Ostrevo.txt" (line 1 the folder it wrote into, line 2 "1" on success, line 3 the
//   error text). A backup it reports is recorded in the table BackupDB (view BackupDBView);
// - "programok_<time>.zip": the executable files and shared libraries of the program folder;
// - "<PrgName>_Iratmintak_<time>.zip" for every program whose template folder exists (its
//   "Settings"/"IratmintaPath" as IratmintaFolderOf resolves it; "_" names none), and
//   "pentavo_konyvtarban_az_Iratmintak_<time>.zip" with the folder "Iratminta" of the program folder.
//
// DBParams: AutoBackup (1 = on, default -1), BackupDir (default "C:\"), AutoBackupPeriod (days,
// default 7), PROGRAMBACKUP (1 = program archive, default 0), IRATMINTABACKUP (1 = template
// archives, default 1).
// Suite settings: "Settings"/"OstrevoProgram", the backup program (a path, or a bare name looked
// up on the PATH); "Ostrevo" in the program folder when empty.

#include "common/model/administration/DatabaseHost.h"
#include "common/ui/base/DBBaseForm.h"

#include <QDateTime>
#include <QLabel>
#include <QProgressBar>
#include <QString>
#include <QStringList>
#include "platform/ui/DesignerForm.h"
#include "ui_Backup.h"

class Dataset;

class TfrmAutoBackup : public TfrmDBBase, public DesignerForm<Ui::TfrmAutoBackup> {
    Q_OBJECT
public:
    TfrmAutoBackup(QObject *AOwner, int nUser);

    // Asks whether to back up when a backup is due, and runs it with the window shown; tells
    // the outcome. Does nothing when no backup is due.
    void OfferBackup();
    // Runs the three pieces; sets Tmpresult, error_message and the three flags.
    void Backup();
    // "db" + now as "yyyy.MM.dd_HH-mm-ss".
    static QString getDateStr();
    // The folder the last Backup wrote into (empty before).
    QString BackupFolder() const { return m_szBackupFolder; }

    // State
    QDateTime m_dtLastDate; // the newest backup (today's midnight when there is none)
    double m_dPeriod = 1; // days between backups
    QString m_szBackupDir; // BackupDir
    bool m_bBackup = false; // a backup is due
    int Tmpresult = 0; // -1 failed, 0 done
    QString error_message; // why the backup failed
    bool PC_isserver = false; // the database was backed up on this computer
    bool PC_isProgram = false; // the program archive was made
    bool PC_isIratminta = false; // a program's template archive was made

    // Design
    Dataset *quAppType = nullptr;

protected:
    void FormCreate(QObject *Sender) override;

private:
    bool runBackupProgram();
    void makeArchives(QStringList &failures);
    bool makeArchive(const QString &folder, const QString &baseName, const QStringList &files, QStringList &failures);

    QString m_szBackupFolder;
};

// The backup window of pOwner. With bOneFrm, a backup window pOwner already holds is brought
// to the front (when shown) and returned. Otherwise a new window (owned by pOwner, freed with
// it) offers and runs the backup, is closed (hidden) and returned.
TfrmAutoBackup *ShowAutoBackupFrm(QObject *pOwner, int nUser, bool bOneFrm);

// The backup program to start: the suite setting "Settings"/"OstrevoProgram" (a bare name is
// looked up on the PATH), else "Ostrevo" in the program folder.
QString BackupProgramPath();
// The backup program's result file, "Ostrevo.txt" in the user's data folder (the folder the
// backup program runs in).
QString BackupResultFileName();

// The folder the program archive and the base templates ("Iratminta") are taken from and the
// default backup program lies in: the program's own folder unless set (tests set it; an
// empty folder restores the default).
QString BackupProgramFolder();
void SetBackupProgramFolder(const QString &folder);

