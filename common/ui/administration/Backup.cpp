/*
 * Makes the periodic backup of the database, the program files and the document templates, and
 * asks the user before starting it. FormCreate works out from the database parameters and the
 * newest recorded backup whether one is due; OfferBackup asks, shows the window and calls Backup.
 * Backup lets an outside program save the database, reads its outcome from a result file, then has
 * makeArchives add zip archives to the same folder. The steps share state through members:
 * m_szBackupFolder carries the target folder, while Tmpresult, error_message and the PC_ flags
 * carry the outcome to the closing message.
 */
#include "common/ui/administration/Backup.h"

#include "common/model/administration/DatabaseHost.h"
#include "common/model/base/DataModule.h"
#include "common/model/lib/CommFunc.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/process/Process.h"
#include "platform/settings/SettingsKey.h"
#include "ui_Backup.h"
#include "platform/ui/WaitCursor.h"
#include "common/model/base/NamedDataset.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <zip.h>

namespace {

// Has no colon, which Windows forbids in file names, and runs from year to second, so names with
// the same prefix sort by time. Five past two in the afternoon gives "14-05-00" as the time part.
const QString TimeFormat = QStringLiteral("yyyy.MM.dd_HH-mm-ss");
const QString ResultFileName = QStringLiteral("Ostrevo.txt");
const QString DefaultProgramName = QStringLiteral("Ostrevo");
const QString ProgramSetting = QStringLiteral("OstrevoProgram");

// Returns a reference so that SetBackupProgramFolder can assign through it. The local static is
// built at the first call, whatever the order in which other globals are set up.
QString &programFolderOverride()
{
    static QString folder;
    return folder;
}

// Both the working folder of the backup program and the path of its result file come from here.
// They must stay the same folder, or Backup looks for the result in the wrong place.
QString userDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

// One trailing "\" or "/" removed.
QString withoutTrailingSeparator(const QString &folder)
{
    if (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))
        return folder.chopped(1);
    return folder;
}

// The empty text is ruled out first; a path that names a plain file or nothing at all gives false
// too.
bool isFolder(const QString &folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

// Suffixes of files that are already compressed: stored, not compressed again.
bool isStoredSuffix(const QString &fileName)
{
    // Compared in lower case and by the part after the last dot: "KEP.JPG" is stored as jpg,
    // "a.tar.gz" as gz. A name without a dot has an empty suffix and is compressed.
    static const QStringList stored = {QStringLiteral("zip"), QStringLiteral("rar"), QStringLiteral("7z"),
                                       QStringLiteral("cab"), QStringLiteral("gz"),  QStringLiteral("jar"),
                                       QStringLiteral("exe"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                       QStringLiteral("gif"), QStringLiteral("png"), QStringLiteral("mp3"),
                                       QStringLiteral("avi"), QStringLiteral("wmv")};
    return stored.contains(QFileInfo(fileName).suffix().toLower());
}

// The files of a folder (not of its subfolders), in name order.
QStringList filesOf(const QString &folder)
{
    QStringList files;
    const QDir dir(folder);
    // Hidden files are asked for explicitly, since QDir leaves them out otherwise. programFilesOf
    // does not ask for them.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &info : entries)
        files << info.absoluteFilePath();
    return files;
}

// The program files: executables and shared libraries of the program folder.
QStringList programFilesOf(const QString &folder)
{
    QStringList files;
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &info : entries) {
        const QString name = info.fileName();
        // The second test catches libraries with a version after the suffix: "libx.so" passes the
        // first, "libx.so.1.2" only the second. Libraries often lack the execute permission, so
        // isExecutable alone would miss them.
        const bool library = name.endsWith(QLatin1String(".so")) || name.contains(QLatin1String(".so."));
        if (library || info.isExecutable())
            files << info.absoluteFilePath();
    }
    return files;
}

struct ZipProgress {
    QProgressBar *bar = nullptr;
};

void zipProgress(zip_t *, double progress, void *state)
{
    auto *p = static_cast<ZipProgress *>(state);
    if (p && p->bar) {
        p->bar->setValue(static_cast<int>(progress * 100.0 + 0.5));
        // Lets the window repaint during the long write. User input is held back, so no click can
        // start something else in the middle of the archive.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

QString zipErrorText(zip_error_t *error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

// Writes files (by their bare names) into a new archive at level 9; files with a compressed
// suffix are stored. An empty list writes no archive. False with the reason on failure.
bool writeZip(const QString &archive, const QStringList &files, QProgressBar *bar, QString *error)
{
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) {
        // No archive handle exists yet, so the message has to be built from the bare error code.
        // The zip_error_t owns memory of its own and is released by zip_error_fini.
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        *error = zipErrorText(&ze);
        zip_error_fini(&ze);
        return false;
    }
    // Adding a file only registers it; libzip reads and compresses the contents in zip_close. The
    // files must therefore stay in place until then. Entries carry bare names, so two paths with
    // the same file name would end as one entry.
    for (const QString &file : files) {
        zip_source_t *source = zip_source_file(za, QFile::encodeName(file).constData(), 0, -1);
        const QByteArray name = QFileInfo(file).fileName().toUtf8();
        const zip_int64_t index = source
            ? zip_file_add(za, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)
            : -1;
        // A successful zip_file_add hands the source over to the archive; after a failed one it
        // still belongs to the caller and must be freed here. The error text is taken before
        // zip_discard, which destroys the archive and its error with it.
        if (index < 0) {
            if (source)
                zip_source_free(source);
            *error = QStringLiteral("%1: %2").arg(file, zipErrorText(zip_get_error(za)));
            zip_discard(za);
            return false;
        }
        if (isStoredSuffix(file))
            zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        else
            zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
    }
    // Lives on the stack, which is enough because the callback runs only inside the zip_close
    // below. The step of 0.01 limits the calls to about one per percent.
    ZipProgress progress{bar};
    zip_register_progress_callback_with_state(za, 0.01, zipProgress, nullptr, &progress);
    // A failed zip_close leaves the handle open, so it still has to be discarded, again after its
    // error text was read.
    if (zip_close(za) != 0) {
        *error = zipErrorText(zip_get_error(za));
        zip_discard(za);
        return false;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Paths and the database's computer

QString BackupProgramFolder()
{
    const QString folder = programFolderOverride();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void SetBackupProgramFolder(const QString &folder)
{
    programFolderOverride() = folder;
}

QString BackupProgramPath()
{
    const QString setting = SettingsKey::suite().readString(QStringLiteral("Settings"), ProgramSetting).trimmed();
    if (setting.isEmpty())
        return QDir(BackupProgramFolder()).filePath(DefaultProgramName);
    // A setting that cannot be found is returned as it stands, so the attempt to start it fails
    // under the configured name instead of quietly falling back to the default program.
    const QString found = findExecutable(setting);
    return found.isEmpty() ? setting : found;
}

QString BackupResultFileName()
{
    return QDir(userDataFolder()).filePath(ResultFileName);
}

// ---------------------------------------------------------------------------
// The window

TfrmAutoBackup::TfrmAutoBackup(QObject *AOwner, int nUser)
    : TfrmDBBase(AOwner, nUser, 0, FormStylePlain)
{
    Ui::TfrmAutoBackup::setupUi(this);
    SetBorderStyle(bsSingle);
    SetBorderIcons(biSystemMenu);

    // Only prepared here; makeArchives opens it and takes PrgName and TipusNev from each row.
    quAppType = NewNamedDataset(this, TDataModule1::adbOmniraName, "quAppType");
    quAppType->setSql(QStringList{QStringLiteral("SELECT TipusID,"), QStringLiteral("       TipusNev,"),
                                  QStringLiteral("       Modul,"), QStringLiteral("      PrgName,"),
                                  QStringLiteral("  Visible"), QStringLiteral("FROM AdmTipus"),
                                  QStringLiteral("Where Visible=1"), QStringLiteral("and TipusID not in (19)")});
}

// Fills the defaults first, so that with the automatic backup off, or its folder not reachable,
// m_bBackup stays false and OfferBackup only hides the window.
void TfrmAutoBackup::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    m_dPeriod = 1;
    m_dtLastDate = QDateTime(QDate::currentDate(), QTime(0, 0));
    m_bBackup = false;
    Tmpresult = 0;

    const bool on = DataModule1 && DataModule1->GetFloatDBParam(QStringLiteral("AutoBackup"), -1) == 1;
    const QString connection = DataModule1 ? DataModule1->ConnectionString() : QString();
    setWindowTitle(windowTitle() + QStringLiteral(" - ") + DatabaseServerName(connection));

    m_szBackupDir = DataModule1 ? DataModule1->GetStrDBParam(QStringLiteral("BackupDir"), QStringLiteral("C:\\"))
                                : QStringLiteral("C:\\");
    stDBPath->setText(QStringLiteral("Mentés helye: ") + QLatin1Char('\n') + m_szBackupDir);

    // "on" can be true only when DataModule1 exists, which is why this block uses it without
    // another test. The folder is checked as well: without a reachable target no backup is
    // offered.
    if (on && isFolder(m_szBackupDir)) {
        m_dPeriod = DataModule1->GetFloatDBParam(QStringLiteral("AutoBackupPeriod"), 7);
        try {
            const Dialect &dialect = Dialect::of(DataModule1->adbOmnira());
            const QVariant last = DataModule1->RunSQL(
                dialect.limit(QStringLiteral("SELECT BackupDate FROM BackupDBView ORDER BY BackupDate DESC"), 1));
            if (!VarIsNull(last)) {
                const QDateTime newest = dialect.dateTimeFromSql(last);
                if (newest.isValid())
                    m_dtLastDate = newest;
            }
            // Turns days into milliseconds, so fractions of a day work: 7 gives 604800000, 0.5
            // gives 43200000, which is twelve hours. A newest backup from Monday 10:00 with period
            // 7 makes the next one due after 10:00 on the following Monday.
            const qint64 periodMs = static_cast<qint64>(m_dPeriod * 86400000.0);
            m_bBackup = QDateTime::currentDateTime() > m_dtLastDate.addMSecs(periodMs);
        } catch (const std::exception &e) {
            // Without the date of the newest backup none is offered.
            TDataModule1::ErrorSaveLog(QString::fromUtf8(e.what()));
        }
        if (m_bBackup)
            setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
    OpenRegIniFile(true);
}

QString TfrmAutoBackup::getDateStr()
{
    return QStringLiteral("db") + QDateTime::currentDateTime().toString(TimeFormat);
}

// Relies on m_bBackup as FormCreate left it. Refusing the question returns before the window is
// shown and before Backup changes any state.
void TfrmAutoBackup::OfferBackup()
{
    if (!m_bBackup) {
        hide();
        return;
    }
    if (ShowConfirmationMessage(QStringLiteral("Az automatikus mentés bekapcsolt állapotban van\r\n"
                                               "Kíván biztonsági mentést készíteni az adatbázisról?"),
                                MB_YESNO)
        != IDYES)
        return;
    // Shown before the work starts, because the label and the progress bar in it are the only sign
    // of life while the archives are written.
    Show();
    Backup();
    if (Tmpresult != -1) {
        QString message;
        if (PC_isserver)
            message += QStringLiteral("A biztonsági mentés elkészült az adatbázisról!\r\n");
        if (PC_isProgram)
            message += QStringLiteral("A biztonsági mentés elkészült a programról!") + QStringLiteral("\r\n");
        if (PC_isIratminta)
            message += QStringLiteral("A biztonsági mentés elkészült  ") + QStringLiteral("iratmintákról!")
                + QStringLiteral("\r\n");
        ShowInformationMessage(message);
    } else {
        ShowErrorMessage(QStringLiteral("A biztonsági mentés nem készült el! Hiba üzenet:") + error_message);
    }
}

// Can be called without OfferBackup. It resets the outcome of an earlier run first, then does the
// database, the result file and the archives in this order, since the archives go into the folder
// that the result file names.
void TfrmAutoBackup::Backup()
{
    WaitCursor cursor;
    pbZip->hide();
    // Failure is assumed until proven otherwise: a missing, empty or unreadable result file leaves
    // the -1 in place.
    Tmpresult = -1;
    error_message.clear();
    PC_isProgram = false;
    PC_isIratminta = false;
    // The later steps append "/" themselves, so the default "C:\" becomes "C:" here and "C:/"
    // there.
    m_szBackupDir = withoutTrailingSeparator(m_szBackupDir);
    const QString resultFile = BackupResultFileName();
    // Removed before the program starts, so that the result of an earlier run cannot be taken for
    // this one.
    QFile::remove(resultFile);
    PC_isserver = false;
    m_szBackupFolder.clear();

    // The database, when it runs on this computer.
    const QString connection = DataModule1 ? DataModule1->ConnectionString() : QString();
    // The return value of the program is not used; success is read from the result file alone.
    // PC_isserver therefore tells that the database belongs to this computer, and Tmpresult
    // whether its backup worked.
    if (DatabaseIsOnThisComputer(connection)) {
        runBackupProgram();
        PC_isserver = true;
    }

    // The backup program's result.
    if (PC_isserver && QFile::exists(resultFile)) {
        QFile f(resultFile);
        QStringList lines;
        if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            const QString text = QString::fromUtf8(f.readAll());
            // The text "D:/m/x\n1\n" splits into three parts, the last one empty and removed
            // below, leaving the folder and the "1".
            if (!text.isEmpty())
                lines = text.split(QLatin1Char('\n'));
            if (text.endsWith(QLatin1Char('\n')))
                lines.removeLast();
            for (QString &line : lines)
                if (line.endsWith(QLatin1Char('\r')))
                    line.chop(1);
        }
        if (!lines.isEmpty()) {
            m_szBackupFolder = withoutTrailingSeparator(lines.value(0));
            // value() gives an empty string past the end of the list, so a file with only the
            // folder line counts as a failure with an empty error text instead of reading out of
            // range.
            if (lines.value(1) == QLatin1String("1")) {
                Tmpresult = 0;
            } else {
                Tmpresult = -1;
                error_message = lines.value(2);
            }
        }
        if (Tmpresult == 0 && DataModule1 && DataModule1->Connected())
            DataModule1->Execute(QStringLiteral("INSERT INTO BackupDB (BackupPath) VALUES (?)"), {m_szBackupFolder});
    }

    QStringList failures;
    // A failed database backup ends the run without archives. When the database runs on another
    // computer, the archives are made all the same.
    if (Tmpresult != -1 || !PC_isserver)
        makeArchives(failures);

    // With no database part to judge, only the failures collected by makeArchives can still turn
    // the result into -1.
    if (!PC_isserver)
        Tmpresult = 0;
    if (!failures.isEmpty()) {
        Tmpresult = -1;
        error_message = failures.join(QStringLiteral("\r\n"));
    }
}

// Expects m_szBackupDir without its trailing separator, as Backup leaves it. The working folder is
// created first, because the program is started in it and writes its result there.
bool TfrmAutoBackup::runBackupProgram()
{
    const QString workFolder = userDataFolder();
    QDir().mkpath(workFolder);
    // Passed as separate arguments, so a folder name with spaces needs no quoting.
    const QStringList args = {QStringLiteral("0"), m_szBackupDir + QLatin1Char('/'), QStringLiteral("|"),
                              QStringLiteral("more")};
    return WinExecAndWait32(BackupProgramPath(), args, SW_SHOWNORMAL, workFolder) != 0;
}

// Adds a text to failures for each step that goes wrong and mostly carries on, so one bad archive
// does not stop the others. Only a missing target folder ends it at once.
void TfrmAutoBackup::makeArchives(QStringList &failures)
{
    PC_isProgram = false;
    // Empty when the backup program did not run here or named no folder. A folder of its own is
    // then made, such as "C:/db2024.03.05_14-07-09/"; otherwise the archives land beside the
    // database backup.
    if (m_szBackupFolder.isEmpty()) {
        m_szBackupFolder = m_szBackupDir + QLatin1Char('/') + getDateStr() + QLatin1Char('/');
        if (!QFileInfo::exists(m_szBackupFolder) && !QDir().mkpath(m_szBackupFolder)) {
            failures << QStringLiteral("A mentés könyvtára nem hozható létre: %1").arg(m_szBackupFolder);
            return;
        }
    }
    if (!isFolder(m_szBackupFolder))
        return;

    const QString programFolder = BackupProgramFolder();
    if (DataModule1 && DataModule1->GetFloatDBParam(QStringLiteral("PROGRAMBACKUP"), 0) == 1) {
        lbzip->show();
        pbZip->show();
        lbzip->setText(QStringLiteral("Programok tömörítése és mentése"));
        if (makeArchive(m_szBackupFolder, QStringLiteral("programok_"), programFilesOf(programFolder), failures))
            PC_isProgram = true;
    }

    PC_isIratminta = false;
    // The default of 1 means templates are saved unless the parameter says otherwise. Returning
    // here also leaves out the base templates at the end.
    if (!DataModule1 || DataModule1->GetFloatDBParam(QStringLiteral("IRATMINTABACKUP"), 1) != 1)
        return;
    lbzip->show();
    pbZip->show();
    try {
        // Closed first so that each run reads fresh rows, also when an exception in an earlier run
        // skipped the close after the loop.
        quAppType->close();
        quAppType->open();
        for (quAppType->first(); !quAppType->eof(); quAppType->next()) {
            const QString prgName = quAppType->fieldByName(QStringLiteral("PrgName"))->asString();
            if (prgName.trimmed().isEmpty())
                continue;
            // "_" names no folder; an empty setting is the program's default template folder
            const QString setting = SettingsKey::program(prgName).readString(QStringLiteral("Settings"),
                                                                             QStringLiteral("IratmintaPath"));
            if (setting.trimmed() == QLatin1String("_"))
                continue;
            const QString folder = withoutTrailingSeparator(
                IratmintaFolderOf(setting, quAppType->fieldByName(QStringLiteral("TipusNev"))->asString()));
            if (!isFolder(folder))
                continue;
            lbzip->setText(prgName + QStringLiteral(" iratminták tömörítése és mentése"));
            if (makeArchive(m_szBackupFolder,
                            ValidFileName(prgName, QStringLiteral("_")) + QStringLiteral("_Iratmintak_"),
                            filesOf(folder), failures))
                PC_isIratminta = true;
        }
        quAppType->close();
    } catch (const std::exception &e) {
        // An error from the query or the settings ends the loop over the programs but becomes one
        // more failure text; the base templates below are still archived.
        failures << QString::fromUtf8(e.what());
    }
    // This archive does not set PC_isIratminta, which stands for the templates of single programs,
    // but its errors count like the others.
    lbzip->setText(QStringLiteral("Alap iratminták tömörítése és mentése"));
    const QString baseTemplates = QDir(programFolder).filePath(QStringLiteral("Iratminta"));
    if (isFolder(baseTemplates))
        makeArchive(m_szBackupFolder, QStringLiteral("pentavo_konyvtarban_az_Iratmintak_"), filesOf(baseTemplates),
                    failures);
}

// Returns true only when an archive was written. False has two meanings: with a new text in
// failures something went wrong, without one there was nothing to pack.
bool TfrmAutoBackup::makeArchive(const QString &folder, const QString &baseName, const QStringList &files,
                                 QStringList &failures)
{
    const QString archive = QDir(folder).filePath(baseName + QDateTime::currentDateTime().toString(TimeFormat)
                                                  + QStringLiteral(".zip"));
    // The name holds the time to the second, so an older file can be in the way only after a
    // second run within the same second.
    if (QFileInfo::exists(archive) && !QFile::remove(archive)) {
        failures << QStringLiteral("A korábbi mentés nem törölhető: %1").arg(archive);
        return false;
    }
    if (files.isEmpty())
        return false;
    // One progress bar serves all archives, so it starts again from zero for each.
    pbZip->setValue(0);
    QString error;
    if (!writeZip(archive, files, pbZip, &error)) {
        failures << QStringLiteral("A tömörített mentés nem készült el: %1 (%2)").arg(archive, error);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------

TfrmAutoBackup *ShowAutoBackupFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    // Not openRegister: the window is found among its owner's children and offers the backup instead of showing.
    if (bOneFrm && pOwner) {
        // Only direct children count; a backup window held deeper in the owner's tree is not
        // found. One that is found but hidden is returned without a new offer.
        const QList<TfrmAutoBackup *> open = pOwner->findChildren<TfrmAutoBackup *>(Qt::FindDirectChildrenOnly);
        if (!open.isEmpty()) {
            TfrmAutoBackup *form = open.first();
            if (form->isVisible())
                form->BringToFront();
            return form;
        }
    }
    auto *form = CreateForm<TfrmAutoBackup>(pOwner, nUser);
    // Returns only after the question and the whole backup are done, so the window can be closed
    // right after it.
    form->OfferBackup();
    form->Close();
    return form;
}
