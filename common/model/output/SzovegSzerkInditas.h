#pragma once
// Opening document templates (rows of Iratminta, files in the template folder): through the
// suite's word processor Pennard, which reads everything from the variable file, or, for an
// external editor, by replacing the variables in the RTF text here and letting the desktop
// open the result. ".docx" and ".odt" templates are merged here inside their zip (ToOoDoc);
// a binary ".doc" is converted to ".docx" by LibreOffice first; a ".pdf" opens unmerged.
// Merged copies go to the user's data folder's "Temp/" under a name of their own, readable by
// their owner only, and are opened through the desktop (or printed by LibreOffice).
//
// Outside programs (suite settings, section "Settings"): "PennardProgram" (default "Pennard"
// in the program folder), "KordevalProgram" (default "Kordeval" in the program folder) and
// "LibreOfficeProgram" (default "soffice"), each a path or a bare name on the PATH. Pennard's
// version is the first number of the file "pennard.version" beside it.

#include "common/model/output/ToOoDoc.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The template folder a value of "Settings"/"IratmintaPath" names, absolute and with a trailing
// "/": "\" is read as "/", a relative value (".\Iratminta") is taken from the program folder;
// an empty value gives the default, "Iratminta" in the user's data folder of the program
// deliverable (the running program's when deliverable is empty), a folder the user may write.
QString IratmintaFolderOf(const QString &setting, const QString &deliverable = QString());
// The running program's template folder ("Settings"/"IratmintaPath" of its key).
QString IratmintaFolder();

// An outside program named by a suite setting ("Settings"/setting): a path, or a bare name on
// the PATH; defaultName in the program folder when the setting is empty.
QString OutsideProgramPath(const QString &setting, const QString &defaultName);
// The word processor and the template cutter to start.
QString PennardProgramPath();
QString KordevalProgramPath();
// LibreOffice's absolute path; empty when it is not there.
QString LibreOfficeProgramPath();
// LibreOffice's private profile folder in the user's data folder.
QString LibreOfficeProfileDir();

// Lets the desktop open a file. Tests set ShellOpenHook to record what would be opened;
// without it the desktop's opener gets the file's local URL. False when nothing opened it.
inline std::function<bool(const QString &fileName)> ShellOpenHook;
bool ShellOpenFile(const QString &fileName);

// What a start takes from the running program: its connection (the templates' rows are read
// there), the connection string the word processor is given and the program type (ModulID).
struct SzovegSzerkKornyezet {
    QSqlDatabase db;
    QString connectionString;
    int programType = 0;
};

class TSzSzClass {
public:
    // The connection string and the program type are the environment's; the variable file is
    // the default one; the template folder is the program's IratmintaFolder().
    TSzSzClass(const SzovegSzerkKornyezet &kornyezet, int UserID, int IratMintaID, bool Feldolgozas);
    // A document still printing stays alive until its print ends.
    ~TSzSzClass();
    TSzSzClass(const TSzSzClass &) = delete;
    TSzSzClass &operator=(const TSzSzClass &) = delete;

    bool AzonnalNyomtat() const { return FAzonnalNyomtat; }
    void SetAzonnalNyomtat(bool value) { FAzonnalNyomtat = value; }
    QString ConnectionString() const { return FConnectionString; }
    void SetConnectionString(const QString &value) { FConnectionString = value; }
    bool Feldolgozas() const { return FFeldolgozas; }
    void SetFeldolgozas(bool value) { FFeldolgozas = value; }
    QString FileName() const { return FFileName; }
    // A non-empty name also sets IratMintaID to 0: the word processor opens the file.
    void SetFileName(const QString &value);
    QString IniFileName() const { return FIniFileName; }
    // Any file other than the default variable file is passed with "-PF".
    void SetIniFileName(const QString &value);
    bool OtherIniFile() const { return FOtherIniFile; }
    int IratMintaID() const { return FIratMintaID; }
    void SetIratMintaID(int value) { FIratMintaID = value; }
    QString JustSaveFile() const { return FJustSaveFile; }
    void SetJustSaveFile(const QString &value) { FJustSaveFile = value; }
    int ModulID() const { return FModulID; }
    void SetModulID(int value) { FModulID = value; }
    QString PennardPath() const { return FPennardPath; }
    void SetPennardPath(const QString &value) { FPennardPath = value; }
    int UserID() const { return FUserID; }
    QString IratMintaPath() const { return fIratmintaPath; }
    QString ParancsSor() const { return fParancsSor; }
    bool Kulso() const { return fKulso; }
    void SetKulso(bool value) { fKulso = value; }

    // Starts the word processor on the variable file (hide: "-HIDE"); with Kulso the RTF merge
    // instead (result false). False with a message when Pennard is missing or too old.
    bool Run(bool hide);
    // Writes the launcher's values into COMMON of the variable file, then clears JustSaveFile.
    void Save();
    // The major version of the word processor; 1 when unknown.
    int CheckWPVersion() const;
    // The user's "Temp/" folder (created), with a trailing "/".
    QString TempDir() const;
    // Opens the ".docx" (the template, or the converted file SetSourceFile gave) as a document
    // and merges the variable file into it; false with a message when it cannot be opened.
    // A missing template is made as an empty document under its name.
    bool WordRun(bool hide);
    // The same for an ".odt".
    bool OpenofficeRun(bool hide);
    // The variable file into the document: list blocks, then memos (lines joined by line
    // breaks), then MASTER (an empty value as one blank), each pair once.
    void MasterValtozoKiertekeles();
    void OpenofficeMasterValtozoKiertekeles();
    // Each name=value entry of list into the document (an empty value as one blank).
    void WorddocCsere(const QStringList &list);
    void WordGlobalReplace(const QString &Orig, const QString &Repl);
    void OpenOfficeCsere(const QStringList &list);
    // The merged copy: "$PennardSave" + time + ".docx" (".odt") in TempDir(), or the preset
    // JustSaveFile replaced; mode 0600; opened through the desktop, or printed by LibreOffice
    // when AzonnalNyomtat; then COMMON written as Save writes it, JustSaveFile kept.
    void WordSave();
    void OpenOfficeSave();
    // The external-editor path: the variables replaced in the RTF template, the result
    // written to a new "$PennardSave<time>.rtf" in TempDir() (mode 0600) and opened by the
    // desktop.
    void SimpleRTFReplaceAndOpen();
    // Converts a binary ".doc" to ".docx" with LibreOffice into a folder of its own in TempDir();
    // the new file's path, or empty (with the message shown) when it cannot be done.
    QString ConvertToDocx(const QString &fileName);
    // The file WordRun opens instead of FileName (a converted ".doc"); empty: FileName.
    void SetSourceFile(const QString &value) { FSourceFile = value; }
    ToOoDoc *Document() const { return doc.get(); }

private:
    bool FOtherIniFile = false;
    bool FFeldolgozas = false;
    bool FAzonnalNyomtat = false;
    int FModulID = 0;
    int FIratMintaID = 0;
    int FUserID = 0;
    QString FJustSaveFile;
    QString FConnectionString;
    QString FIniFileName;
    QString FPennardPath;
    QString FFileName;
    QString fIratmintaPath;
    QString fParancsSor;
    bool fKulso = false;
    QString FSourceFile;
    std::unique_ptr<ToOoDoc> doc;

    bool openDocument(bool hide);
    void mergeVariableFile(bool word);
    void saveCopy(const QString &extension);
    void writeCommon();
    QString newCopyName(const QString &extension) const;
};

// Expands the list block "valtozo:" ... "valtozo_VEGE" of Content once per row (the first
// detailnum rows of details; each row a list of name=value lines).
void OsszesBlokkCsere(QString &Content, const QString &valtozo, int detailnum, const QList<QStringList> &details);
// Every mit followed by a blank, ".", ",", ":", "/", "\", "{", "}", ")", "(" or a carriage
// return replaced by mire (without regard to case); mit followed by anything else stays.
QString ReplaceMintaValtozo(const QString &ss, const QString &mit, const QString &mire);
// A value as RTF text: "\", "{" and "}" escaped, characters code page 1250 lacks as \uN?.
QString RTFEscape(const QString &value);

// Opens template IratMintaID with its variables replaced; kulso: the external editor.
void SzovegSzerkesztoInditas(const SzovegSzerkKornyezet &kornyezet, int UserID, int IratMintaID, bool kulso);
// Opens template IratMintaID for editing, its variables left in place.
void SzovegSzerkesztoInditasNoCsere(const SzovegSzerkKornyezet &kornyezet, int UserID, int IratMintaID, bool kulso);
void _SzovegSzerkesztoInditas(const SzovegSzerkKornyezet &kornyezet, int UserID, int IratMintaID, bool kulso,
                              bool Csere);
// Replaces and prints at once through the word processor, without showing it.
void SzovegSzerkesztoInditasNyomtatas(const SzovegSzerkKornyezet &kornyezet, int UserID, int IratMintaID);
// Lets the desktop open filename; with csere false the template cutter is started first
// unless it runs already. Always false.
bool SzSziWord2(const QString &filename, bool csere);
