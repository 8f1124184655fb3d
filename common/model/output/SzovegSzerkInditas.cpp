/*
 * Produces a letter from a template and the variable file, then opens or prints it.
 * _SzovegSzerkesztoInditas chooses the way by the template's extension: RTF text goes to the
 * Pennard program or is replaced here as plain text, while DOCX, ODT and converted DOC files are
 * merged through a ToOoDoc. In TSzSzClass the document must be opened before it is merged and
 * merged before it is saved. The methods share the variable file, whose COMMON section is
 * rewritten on saving so that the outside program sees the current state.
 */
#include "common/model/output/SzovegSzerkInditas.h"

#include "common/model/output/LibreOfficeConvert.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/CommFunc.h"
#include "common/model/output/OutsideConnection.h"
#include "platform/data/SqlRun.h"
#include "platform/files/CodePage.h"
#include "platform/files/IniFile.h"
#include "platform/files/RtfWriter.h"
#include "platform/process/Process.h"
#include "platform/settings/SettingsKey.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>

namespace {

const QString Settings = QStringLiteral("Settings");

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

// Either kind of slash counts as an ending, so a folder written with "\" does not get a second
// separator.
QString withSlash(const QString &folder)
{
    if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder;
    return folder + u'/';
}

// An outside program named by a suite setting: a path, or a bare name on the PATH; the
// default name in the program folder when the setting is empty.
QString outsideProgram(const QString &setting, const QString &defaultName)
{
    const QString value = SettingsKey::suite().readString(Settings, setting).trimmed();
    if (value.isEmpty())
        return QDir(programFolder()).filePath(defaultName);
    const QString found = findExecutable(value);
    // When the search finds nothing, the setting itself is returned, so that a message can still
    // name the program that was looked for.
    return found.isEmpty() ? value : found;
}

// Upper case letter by letter ("ß" stays one letter).
QString upper(const QString &s)
{
    QString out = s;
    for (QChar &c : out)
        c = c.toUpper();
    return out;
}

// The file-name part of a stored name (folders separated by "\" or "/").
QString fileNamePart(const QString &name)
{
    // Without any separator both searches give -1, and mid(0) returns the whole name.
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return name.mid(slash + 1);
}

// The extension of a stored name with its dot; empty when the file-name part has none.
QString extensionOf(const QString &name)
{
    // Only the last part is searched, so a dot in a folder name is not taken for an extension.
    // "level.v2.docx" gives ".docx".
    const QString part = fileNamePart(name);
    const qsizetype dot = part.lastIndexOf(u'.');
    return dot < 0 ? QString() : part.mid(dot);
}

// The template's text as lines, each ended by CR LF.
QString loadLines(const QByteArray &bytes)
{
    QString text = decodeCodePage(bytes, CodePage::CP1250);
    // CR LF pairs have to go first; otherwise the next step would turn each of them into two line
    // breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    if (text.isEmpty())
        return text;
    // One closing break is removed because one is added back below, so the text ends in exactly
    // one more CR LF than its content needs. That final CR also lets ReplaceMintaValtozo recognise
    // a variable that ends the text.
    if (text.endsWith(u'\n'))
        text.chop(1);
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return text + QStringLiteral("\r\n");
}

QString notConvertible(const QString &fileName)
{
    return QStringLiteral("A(z) '%1' dokumentum nem alakítható át: a LibreOffice nem érhető el.").arg(fileName);
}

// How long a conversion may take (LibreOffice's first start in a new profile is slow).
constexpr int ConversionTimeoutMs = 300000;

QString templateFileName(const QSqlDatabase &db, int IratMintaID)
{
    // A closed database gives an empty name, the same as a template that is not found.
    if (!db.isOpen())
        return {};
    return runScalar(db, QStringLiteral("SELECT IratmintaFileName FROM Iratminta WHERE IratmintaID = ?"), {IratMintaID})
        .toString();
}

} // namespace

QString OutsideProgramPath(const QString &setting, const QString &defaultName)
{
    return outsideProgram(setting, defaultName);
}

QString PennardProgramPath()
{
    return outsideProgram(QStringLiteral("PennardProgram"), QStringLiteral("Pennard"));
}

// An empty setting means the "Iratminta" folder in the user's data: that of this program, or that
// of the deliverable when another one is named. A relative setting is taken from the program
// folder. The result ends in a slash because callers append the file name directly.
QString IratmintaFolderOf(const QString &setting, const QString &deliverable)
{
    QString folder = setting.trimmed();
    // Done before the path tests, which would not take "\" for a separator on every platform.
    folder.replace(u'\\', u'/');
    if (folder.isEmpty()) {
        const QString app = QCoreApplication::applicationName();
        if (deliverable.isEmpty() || deliverable.compare(app, Qt::CaseInsensitive) == 0)
            folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        else
            folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/'
                + QCoreApplication::organizationName() + u'/' + deliverable;
        folder += QStringLiteral("/Iratminta");
    } else if (QDir::isRelativePath(folder)) {
        folder = QDir(programFolder()).filePath(folder);
    }
    // cleanPath removes a closing slash, so the slash has to be added after it.
    return withSlash(QDir::cleanPath(folder));
}

QString IratmintaFolder()
{
    return IratmintaFolderOf(programSettings().readString(Settings, QStringLiteral("IratmintaPath")));
}

QString KordevalProgramPath()
{
    return outsideProgram(QStringLiteral("KordevalProgram"), QStringLiteral("Kordeval"));
}

// Unlike outsideProgram, this gives an empty text when the program is not found, which
// ConvertWithLibreOffice takes as "not available".
QString LibreOfficeProgramPath()
{
    QString value = SettingsKey::suite().readString(Settings, QStringLiteral("LibreOfficeProgram")).trimmed();
    if (value.isEmpty())
        value = QStringLiteral("soffice");
    return findExecutable(value);
}

// Both the conversion and the printing in saveCopy use this profile, apart from the one the user
// works with.
QString LibreOfficeProfileDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/LibreOffice");
}

// The converter runs as a separate process and is judged by what it leaves behind. Every failure
// returns before the folder is kept, so the temporary folder disappears by itself then.
QString ConvertWithLibreOffice(const QString &fileName, const QString &format)
{
    const QString program = LibreOfficeProgramPath();
    if (program.isEmpty())
        return {};
    const QString temp = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/Temp/");
    // QTemporaryDir does not create missing parent folders.
    QDir().mkpath(temp);
    // The converter picks the output name itself, so each run gets a folder of its own where no
    // earlier result can be mistaken for the new one.
    QTemporaryDir out(temp + QStringLiteral("Konvertalas-XXXXXX"));
    if (!out.isValid())
        return {};
    QProcess p;
    p.setProgram(program);
    // The profile has to be given as a file URL. The source path is made absolute so that it does
    // not depend on the folder the process runs in.
    p.setArguments({QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(LibreOfficeProfileDir()).toString(),
                    QStringLiteral("--headless"), QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"),
                    out.path(), QFileInfo(fileName).absoluteFilePath()});
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start();
    // A program that does not start skips the wait. One that runs past the limit is killed, and
    // the second wait collects it so that exitStatus below shows the abnormal end.
    if (p.waitForStarted() && !p.waitForFinished(ConversionTimeoutMs)) {
        p.kill();
        p.waitForFinished();
    }
    // Only the last extension is exchanged: "a.b.doc" is expected as "a.b.docx".
    const QString converted = QDir(out.path()).filePath(QFileInfo(fileName).completeBaseName() + QLatin1Char('.') + format);
    // The exit code alone is not enough: a process that failed to start also shows 0 here, so the
    // result file must exist as well.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !QFileInfo(converted).isFile())
        return {};
    // From here on the folder belongs to the caller.
    out.setAutoRemove(false);
    return converted;
}

// A hook that is set takes the call over completely, and its result is returned as it is.
bool ShellOpenFile(const QString &fileName)
{
    if (ShellOpenHook)
        return ShellOpenHook(fileName);
    return openUrl(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
}

// ---------------------------------------------------------------------------

TSzSzClass::TSzSzClass(const SzovegSzerkKornyezet &kornyezet, int UserID, int IratMintaID, bool Feldolgozas)
    : FFeldolgozas(Feldolgozas),
      FModulID(kornyezet.programType),
      FIratMintaID(IratMintaID),
      FUserID(UserID),
      FConnectionString(kornyezet.connectionString)
{
    // The paths are worked out once, here; a setting changed later does not reach an object that
    // already exists.
    FIniFileName = PennardVarIniFileName();
    FPennardPath = PennardProgramPath();
    fIratmintaPath = IratmintaFolder();
}

TSzSzClass::~TSzSzClass()
{
    // the document stays until its print has ended, as the print reads its file
    if (doc && doc->docPrinterBusy(0) && QCoreApplication::instance()) {
        // The document leaves the unique pointer and gets the application as its parent, which
        // deletes it at the latest when the program ends. Normally the printFinished handler does
        // so earlier, with deleteLater because the document is still sending its signal at that
        // moment.
        ToOoDoc *printing = doc.release();
        printing->setParent(QCoreApplication::instance());
        QObject::connect(printing, &ToOoDoc::printFinished, printing, [printing] {
            if (!printing->docPrinterBusy(0))
                printing->deleteLater();
        });
    }
}

// The template is named either by file or by number: a file name that is not empty resets the
// number, so COMMON then holds IratMintaID 0.
void TSzSzClass::SetFileName(const QString &value)
{
    FFileName = value;
    if (!value.isEmpty())
        FIratMintaID = 0;
}

void TSzSzClass::SetIniFileName(const QString &value)
{
    FIniFileName = value;
    // Both paths are cleaned first, so "a/./b" and "a/b" count as the same file.
    FOtherIniFile = QDir::cleanPath(value) != QDir::cleanPath(PennardVarIniFileName());
}

// True means that the Pennard program was started. The external way returns false even when the
// letter was opened, so false alone does not mean failure.
bool TSzSzClass::Run(bool hide)
{
    if (fKulso) {
        SimpleRTFReplaceAndOpen();
        return false;
    }
    if (!QFileInfo(FPennardPath).isFile()) {
        ShowMessageBox(QStringLiteral("Nem található a szövegszerkesztő program: %1").arg(FPennardPath),
                       applicationTitle(), MB_ICONHAND, MB_OK);
        return false;
    }
    if (CheckWPVersion() > 1) {
        // the variable file is not beside the program: its path always goes along
        QStringList args{QStringLiteral("-USEPARAMETERFILE"), QStringLiteral("-PF"), FIniFileName};
        // This text is only stored, so it must be set before Save, which writes it into COMMON.
        // The program itself is started with the argument list, where a path with spaces stays one
        // argument.
        fParancsSor = FPennardPath + QStringLiteral(" -USEPARAMETERFILE -PF ") + FIniFileName;
        // The variable file must be complete before the program starts, because the program reads
        // it.
        Save();
        if (hide) {
            fParancsSor += QStringLiteral(" -HIDE");
            args << QStringLiteral("-HIDE");
        }
        return startDetached(FPennardPath, args);
    }
    ShowMessageBox(QStringLiteral("A szövegszerkesztő program verziója nem megfelelő! Szerezze be a 2.0 vagy "
                                  "későbbi verziót."),
                   applicationTitle(), MB_ICONHAND, MB_OK);
    return false;
}

void TSzSzClass::Save()
{
    if (fKulso)
        return;
    writeCommon();
    // Cleared after writing, so that a file name from this save is not carried over to the next
    // one.
    FJustSaveFile.clear();
}

// Only COMMON is set; the file is read first and saved whole, so the MASTER and detail sections
// written earlier stay in it.
void TSzSzClass::writeCommon()
{
    bool passwordFileWritten = true;
    QString error;
    // The password goes to the password file before the connection is written. If that fails the
    // user is warned and the variable file is still written, without the password.
    const QString connection = ConnectionForOutsideProgram(FConnectionString, &passwordFileWritten, &error);
    if (!passwordFileWritten)
        ShowWarningMessage(error);
    IniFile ini(FIniFileName);
    const QString common = QStringLiteral("COMMON");
    ini.writeString(common, QStringLiteral("ConnectionString"), connection);
    ini.writeInteger(common, QStringLiteral("UserID"), FUserID);
    ini.writeInteger(common, QStringLiteral("ModulID"), FModulID);
    ini.writeInteger(common, QStringLiteral("IratMintaID"), FIratMintaID);
    ini.writeBool(common, QStringLiteral("Feldolgozas"), FFeldolgozas);
    ini.writeString(common, QStringLiteral("JustSaveFile"), FJustSaveFile);
    ini.writeBool(common, QStringLiteral("AzonnalNyomtat"), FAzonnalNyomtat);
    ini.writeString(common, QStringLiteral("FileName"), FFileName);
    ini.writeString(common, QStringLiteral("ParancsSor"), fParancsSor);
    // The file holds connection data, so only its owner may read or write it.
    ini.save(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Returns the main version number: "2.1" gives 2. A file that is missing or does not start with a
// number counts as version 1, which Run refuses.
int TSzSzClass::CheckWPVersion() const
{
    QFile file(QFileInfo(FPennardPath).absoluteDir().filePath(QStringLiteral("pennard.version")));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QString text = QString::fromUtf8(file.read(256)).trimmed();
    bool ok = false;
    const int major = text.section(u'.', 0, 0).trimmed().toInt(&ok);
    return ok ? major : 1;
}

QString TSzSzClass::TempDir() const
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
        + QStringLiteral("/Temp/");
    QDir().mkpath(dir);
    return dir;
}

// Differs from OpenofficeRun only in how the single values are merged. False means that no
// document is open and nothing may be saved.
bool TSzSzClass::WordRun(bool hide)
{
    if (!openDocument(hide))
        return false;
    MasterValtozoKiertekeles();
    return true;
}

bool TSzSzClass::OpenofficeRun(bool hide)
{
    if (!openDocument(hide))
        return false;
    OpenofficeMasterValtozoKiertekeles();
    return true;
}

bool TSzSzClass::openDocument(bool hide)
{
    // A converted copy takes precedence for loading, while FFileName goes on naming the template.
    const QString source = FSourceFile.isEmpty() ? FFileName : FSourceFile;
    try {
        // A source that does not exist is still passed on, with other flags; hide has no effect in
        // that case.
        if (QFileInfo::exists(source))
            doc = std::make_unique<ToOoDoc>(source, hide, false);
        else
            doc = std::make_unique<ToOoDoc>(source, false, true);
    } catch (const OfficeDocumentError &e) {
        // Leaves no earlier document behind: the merge and save methods test doc and do nothing
        // without one.
        doc.reset();
        SoundMessageDlg(e.message(), mkError, MB_OK);
        return false;
    }
    return true;
}

void TSzSzClass::MasterValtozoKiertekeles()
{
    mergeVariableFile(true);
}

void TSzSzClass::OpenofficeMasterValtozoKiertekeles()
{
    mergeVariableFile(false);
}

// Blocks are merged straight into the document. Memos and single values are gathered as name=value
// entries first and replaced at the end by the method that belongs to the document type.
void TSzSzClass::mergeVariableFile(bool word)
{
    if (!doc)
        return;
    const IniFile ini(FIniFileName);
    const QStringList sections = ini.sectionNames();
    // list blocks first
    for (const QString &lista : ini.keys(QStringLiteral("LISTAVALTOZOK"))) {
        QList<OfficeDocument::Row> rows;
        for (const QString &detail : sections) {
            // The sections of detail memos also have DETAIL in their names, so the name alone does
            // not mark a row; the LISTAVALTOZO key does, and its value tells which list the row
            // belongs to.
            if (!upper(detail).contains(QLatin1String("DETAIL"))
                || !ini.valueExists(detail, QStringLiteral("LISTAVALTOZO"))
                || ini.readString(detail, QStringLiteral("LISTAVALTOZO")) != lista)
                continue;
            OfficeDocument::Row row;
            // LISTAVALTOZO only assigns the row to its list and is not a value of the letter.
            for (const QString &key : ini.keys(detail))
                if (upper(key) != u"LISTAVALTOZO")
                    row.append({upper(key), ini.readString(detail, key)});
            rows << row;
        }
        // A list without rows leaves its block in the document untouched.
        if (!rows.isEmpty())
            doc->mergeBlock(lista, rows);
    }
    // then memos, their lines joined by line breaks, then the single values
    QStringList list;
    const QString memoSection = QStringLiteral("MEMOVALTOZO");
    // The value of a memo entry is the name of the section with its lines. With
    // ßLEIRAS=MEMOVALTOZO1 and the lines SOR1=a and SOR2=b, the entry becomes "&LEIRAS=" followed
    // by a, a line break and b.
    for (const QString &memo : ini.keys(memoSection)) {
        const QString lines = ini.readString(memoSection, memo);
        QStringList text;
        for (const QString &sor : ini.keys(lines))
            text << ini.readString(lines, sor);
        list << upper(QString(memo).replace(QChar(0xDF), u'&')) + u'=' + text.join(u'\n');
    }
    for (const QString &key : ini.keys(QStringLiteral("MASTER")))
        list << key + u'=' + ini.readString(QStringLiteral("MASTER"), key);
    if (word)
        WorddocCsere(list);
    else
        OpenOfficeCsere(list);
}

void TSzSzClass::WorddocCsere(const QStringList &list)
{
    for (const QString &entry : list) {
        QString name, value;
        if (!splitIniEntry(entry, name, value))
            continue;
        // An empty value is replaced by a space, so the variable's name does not remain in the
        // letter.
        WordGlobalReplace(name, value.isEmpty() ? QStringLiteral(" ") : value);
    }
}

// Each pair is merged at once, before the next is added, whereas OpenOfficeCsere adds all pairs
// and merges a single time.
void TSzSzClass::WordGlobalReplace(const QString &Orig, const QString &Repl)
{
    if (!doc)
        return;
    doc->addSub(Orig, Repl);
    doc->merge();
}

void TSzSzClass::OpenOfficeCsere(const QStringList &list)
{
    if (!doc)
        return;
    for (const QString &entry : list) {
        QString name, value;
        if (splitIniEntry(entry, name, value))
            doc->addSub(name, value.isEmpty() ? QStringLiteral(" ") : value);
    }
    doc->merge();
}

void TSzSzClass::WordSave()
{
    saveCopy(QStringLiteral(".docx"));
}

void TSzSzClass::OpenOfficeSave()
{
    saveCopy(QStringLiteral(".odt"));
}

// The name holds the current time down to the millisecond. If such a file exists, the time moves
// on by one millisecond until a free name is found.
QString TSzSzClass::newCopyName(const QString &extension) const
{
    const QString dir = TempDir();
    QDateTime time = QDateTime::currentDateTime();
    QString name;
    do {
        name = dir + QStringLiteral("$PennardSave") + time.toString(QStringLiteral("yyyyMMddhhmmsszzz")) + extension;
        time = time.addMSecs(1);
    } while (QFileInfo::exists(name));
    return name;
}

// Stores the merged document under a name of its own, then prints it or opens it. The template is
// not the target, so it stays unchanged.
void TSzSzClass::saveCopy(const QString &extension)
{
    if (!doc)
        return;
    // Outside the external way every save gets a new name. In the external way a second save of
    // the same object replaces the file of the first.
    if (!fKulso)
        FJustSaveFile.clear();
    QString target;
    if (!FJustSaveFile.isEmpty()) {
        QFile::remove(FJustSaveFile);
        target = FJustSaveFile;
    } else {
        target = newCopyName(extension);
    }
    try {
        // Has to be set before saveAs, which creates the file.
        doc->permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        doc->saveAs(target, true);
    } catch (const OfficeDocumentError &e) {
        SoundMessageDlg(e.message(), mkError, MB_OK);
        return;
    }
    // Set only after a successful save, so a failed one does not leave the name of a file that was
    // not written.
    FJustSaveFile = target;
    bool printed = false;
    if (FAzonnalNyomtat) {
        // Printing needs the office program and its profile, so both are set just before it.
        doc->officeProgram = LibreOfficeProgramPath();
        doc->officeProfile = LibreOfficeProfileDir();
        printed = doc->print();
        if (!printed)
            SoundMessageDlg(notConvertible(target), mkError, MB_OK);
    }
    // A letter that could not be printed is opened instead, so the user can still get at it.
    if (!printed && !ShellOpenFile(target))
        SoundMessageDlg(QStringLiteral("A Word betöltése nem sikerült: %1 .").arg(target), mkError, MB_OK);
    // Comes last so that COMMON names the file just saved.
    writeCommon();
}

QString TSzSzClass::ConvertToDocx(const QString &fileName)
{
    const QString converted = ConvertWithLibreOffice(fileName, QStringLiteral("docx"));
    if (converted.isEmpty())
        SoundMessageDlg(notConvertible(fileName), mkError, MB_OK);
    return converted;
}

// Replaces the variables in the RTF source as plain text and opens the result as a new file.
// Without processing, the template itself is opened.
void TSzSzClass::SimpleRTFReplaceAndOpen()
{
    if (!FFeldolgozas) {
        SzSziWord2(FFileName, false);
        return;
    }
    QFile source(FFileName);
    if (!source.exists()) {
        SoundMessageDlg2(QStringLiteral("Nem létezik a hivatkozott fájl: '%1'").arg(FFileName), mkWarning, MB_OK);
        return;
    }
    const QString notCreated = QStringLiteral("Nem sikerült létrehozni a dokumentumot.\rKérem zárja be a "
                                              "szövegszerkesztő programban a megnyitott korábbi dokumentumot!");
    if (!source.open(QIODevice::ReadOnly)) {
        SoundMessageDlg2(QStringLiteral("Nem létezik a hivatkozott fájl: '%1'").arg(FFileName), mkWarning, MB_OK);
        return;
    }
    QString Content = loadLines(source.readAll());
    source.close();

    // a name of its own in the user's folder: an earlier letter still open blocks nothing
    const QString target = newCopyName(QStringLiteral(".rtf"));

    const IniFile ini(FIniFileName);
    const QStringList sections = ini.sectionNames();
    // Sections are taken from the end of the file to its start. When LISTAVALTOZOK stands after
    // MASTER, the blocks are filled from their rows before a MASTER value can replace the same
    // name inside them.
    for (qsizetype i = sections.size() - 1; i >= 0; --i) {
        const QString section = upper(sections[i]);
        if (section == u"MASTER") {
            // Values are escaped because a brace or backslash in them would otherwise be read as
            // RTF control text.
            for (const QString &key : ini.keys(sections[i]))
                Content = ReplaceMintaValtozo(Content, upper(key), RTFEscape(ini.readString(sections[i], key)));
        } else if (section == u"MEMOVALTOZO") {
            for (const QString &memo : ini.keys(sections[i])) {
                const QString lines = ini.readString(sections[i], memo);
                QString text;
                // Each memo line is escaped separately and followed by an RTF paragraph end, which
                // must stay unescaped to take effect. A memo without lines just removes its
                // variable.
                for (const QString &sor : ini.keys(lines))
                    text += RTFEscape(ini.readString(lines, sor)) + QStringLiteral(" \\par ");
                Content = ReplaceMintaValtozo(Content, upper(QString(memo).replace(QChar(0xDF), u'&')), text);
            }
        } else if (section == u"LISTAVALTOZOK") {
            for (const QString &lista : ini.keys(sections[i])) {
                QList<QStringList> rows;
                // Rows are chosen as in mergeVariableFile: by the LISTAVALTOZO key, not by the
                // section name alone. They keep the order of the sections in the file.
                for (const QString &detail : sections) {
                    if (!upper(detail).contains(QLatin1String("DETAIL"))
                        || ini.readString(detail, QStringLiteral("LISTAVALTOZO")) != lista
                        || !ini.valueExists(detail, QStringLiteral("LISTAVALTOZO")))
                        continue;
                    QStringList row;
                    for (const QString &key : ini.keys(detail))
                        row << key + u'=' + RTFEscape(ini.readString(detail, key));
                    rows << row;
                }
                if (!rows.isEmpty())
                    OsszesBlokkCsere(Content, lista, int(rows.size()), rows);
            }
        }
    }

    QFile out(target);
    const QByteArray bytes = encodeCodePage(Content, CodePage::CP1250);
    // NewOnly refuses a file that already exists, and the access rights apply from its creation.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || out.write(bytes) != bytes.size()) {
        // An open file here means this call created it and the writing broke off, so the partial
        // letter is removed. If opening failed, nothing is deleted.
        if (out.isOpen()) {
            out.close();
            out.remove();
        }
        SoundMessageDlg2(notCreated, mkWarning, MB_OK);
        return;
    }
    out.close();
    ShellOpenFile(target);
}

// ---------------------------------------------------------------------------

QString RTFEscape(const QString &value)
{
    // The merged text is written in code page 1250.
    return RtfWriter::escaped(value, CodePage::CP1250);
}

// A variable is replaced only where a terminator follows, and the terminator is kept. With "NEV"
// the text "NEV, NEV2." changes only at the first place, so a longer name that begins the same way
// stays whole.
QString ReplaceMintaValtozo(const QString &ss, const QString &mit, const QString &mire)
{
    // An empty name would match every terminator in the text.
    if (mit.isEmpty())
        return ss;
    static const QString terminators = QStringLiteral(" .,:/\\{})(\r");
    QString result = ss;
    for (const QChar t : terminators)
        result.replace(mit + t, mire + t, Qt::CaseInsensitive);
    return result;
}

// Repeats the text between "<valtozo>:" and "<valtozo>_VEGE" once per row. A block "TETEL: NEV,
// TETEL_VEGE" with the rows NEV=A and NEV=B becomes "A," and "B," with spaces between them.
void OsszesBlokkCsere(QString &Content, const QString &valtozo, int detailnum, const QList<QStringList> &details)
{
    if (valtozo.trimmed().isEmpty())
        return;
    const QString startMark = valtozo + u':';
    const QString endMark = valtozo + QStringLiteral("_VEGE");
    // Takes the smaller number, so a detailnum above the number of rows does not read past the
    // list.
    const int rows = std::min(detailnum, int(details.size()));
    // The limit ends the loop even when a row's value brings the start mark back into the text.
    for (int round = 0; round < 19 && Content.contains(startMark); ++round) {
        const qsizetype start = Content.indexOf(startMark);
        const qsizetype end = Content.indexOf(endMark, start + startMark.size());
        // A start mark without an end mark after it stops the work, and the rest of the text stays
        // as it is.
        if (start < 0 || end < 0)
            break;
        // The block includes both marks, so they disappear together with it when the copies are
        // put in.
        const QString block = Content.mid(start, end + endMark.size() - start);
        QString newBlock;
        for (int r = 0; r < rows; ++r) {
            QString copy = block;
            for (const QString &entry : details[r]) {
                QString name, value;
                if (splitIniEntry(entry, name, value))
                    copy = ReplaceMintaValtozo(copy, upper(name), value);
            }
            copy.remove(startMark, Qt::CaseInsensitive);
            copy.remove(endMark, Qt::CaseInsensitive);
            newBlock += u' ' + copy;
        }
        // Identical blocks elsewhere in the text are replaced in the same round.
        Content.replace(block, newBlock, Qt::CaseInsensitive);
    }
}

// ---------------------------------------------------------------------------

void SzovegSzerkesztoInditas(const SzovegSzerkKornyezet &kornyezet, int UserID, int IratMintaID, bool kulso)
{
    _SzovegSzerkesztoInditas(kornyezet, UserID, IratMintaID, kulso, true);
}

// Without replacement, the DOCX, ODT, DOC and PDF templates are opened themselves, for editing.
void SzovegSzerkesztoInditasNoCsere(const SzovegSzerkKornyezet &kornyezet, int UserID, int IratMintaID, bool kulso)
{
    _SzovegSzerkesztoInditas(kornyezet, UserID, IratMintaID, kulso, false);
}

void _SzovegSzerkesztoInditas(const SzovegSzerkKornyezet &kornyezet, int UserID, int IratMintaID, bool kulso,
                              bool Csere)
{
    TSzSzClass szsz(kornyezet, UserID, IratMintaID, true);
    const QString stored = templateFileName(kornyezet.db, IratMintaID);
    // Only the file-name part of the stored name is used, so the template is looked for directly
    // in the template folder.
    szsz.SetFileName(szsz.IratMintaPath() + fileNamePart(stored));
    szsz.SetFeldolgozas(Csere);
    szsz.SetKulso(kulso);
    const QString ext = upper(extensionOf(stored));
    // A name without an extension is treated like RTF: Run decides by kulso between the Pennard
    // program and the replacement here.
    if (ext.isEmpty() || ext == u"." || ext == u".RTF") {
        szsz.Run(false);
        return;
    }
    if (ext != u".DOCX" && ext != u".ODT" && ext != u".DOC" && ext != u".PDF") {
        szsz.Run(false);
        return;
    }
    // These types do not go to the Pennard program, whatever the caller asked for. The setting
    // also makes Run take the RTF way for a ".doc" that holds RTF.
    szsz.SetKulso(true);
    const QString file = szsz.FileName();
    // editing opens the template itself
    if (!Csere) {
        SzSziWord2(file, false);
        return;
    }
    if (ext == u".PDF") {
        // A PDF is opened without any replacement; true only keeps SzSziWord2 from starting the
        // Kordeval program.
        SzSziWord2(file, true);
    } else if (ext == u".DOCX") {
        if (szsz.WordRun(false))
            szsz.WordSave();
    } else if (ext == u".ODT") {
        if (szsz.OpenofficeRun(false))
            szsz.OpenOfficeSave();
    } else {
        QFile source(file);
        if (!source.open(QIODevice::ReadOnly)) {
            SoundMessageDlg2(QStringLiteral("Nem létezik a hivatkozott fájl: '%1'").arg(file), mkWarning, MB_OK);
            return;
        }
        // A ".doc" may hold RTF text. Its first five characters show this, and then no conversion
        // is needed.
        if (source.read(5) == "{\\rtf") {
            szsz.Run(false);
            return;
        }
        source.close();
        const QString converted = szsz.ConvertToDocx(file);
        if (converted.isEmpty())
            return;
        // Only loading uses the converted copy; the file name still points to the template.
        szsz.SetSourceFile(converted);
        if (szsz.WordRun(false))
            szsz.WordSave();
        // Runs whether the merge succeeded or not, because the conversion left its folder to this
        // method. The finished letter lies elsewhere, under the name given by saveCopy.
        QDir(QFileInfo(converted).absolutePath()).removeRecursively();
    }
}

// Prints through the Pennard program, started hidden, with AzonnalNyomtat stored in the variable
// file. Unlike _SzovegSzerkesztoInditas it keeps the folder part of the stored name, so that part
// is checked first.
void SzovegSzerkesztoInditasNyomtatas(const SzovegSzerkKornyezet &kornyezet, int UserID, int IratMintaID)
{
    TSzSzClass szsz(kornyezet, UserID, IratMintaID, true);
    const QString stored = QString(templateFileName(kornyezet.db, IratMintaID)).replace(u'\\', u'/');
    // the stored name's folder part stays inside the template folder
    const bool absolute = stored.startsWith(u'/') || (stored.size() > 1 && stored.at(1) == u':');
    // The name is compared part by part: "../a.rtf" is refused, while "a..b.rtf" is accepted.
    if (absolute || stored.split(u'/').contains(QStringLiteral(".."))) {
        SoundMessageDlg2(QStringLiteral("Az iratminta fájlneve a sablonok mappáján kívülre mutat: '%1'")
                             .arg(templateFileName(kornyezet.db, IratMintaID)),
                         mkWarning, MB_OK);
        return;
    }
    szsz.SetFileName(szsz.IratMintaPath() + stored);
    szsz.SetFeldolgozas(true);
    szsz.SetKulso(false);
    szsz.SetAzonnalNyomtat(true);
    szsz.Run(true);
}

// Opens the file with the program the system assigns to it. The result is false on every path, so
// it tells the caller nothing about success.
bool SzSziWord2(const QString &filename, bool csere)
{
    if (!csere) {
        const QString kordeval = KordevalProgramPath();
        // The program is started only when no process of that name runs yet. If it has to be
        // started but its file is missing, the document is not opened either.
        if (!existsProcess(QFileInfo(kordeval).fileName())) {
            if (!QFileInfo(kordeval).isFile()) {
                ShowMessageBox(QStringLiteral("A megadott program nem található: ") + kordeval, QStringLiteral("Hiba:"),
                               0, MB_OK);
                return false;
            }
            startDetached(kordeval);
        }
    }
    if (!ShellOpenFile(filename))
        SoundMessageDlg(QStringLiteral("A Word betöltése nem sikerült: %1 .").arg(filename), mkError, MB_OK);
    return false;
}
