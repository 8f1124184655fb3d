#pragma once
// TfrmIratmintaIntezo "Iratminta intéző": the running program's benefit kinds (master) and
// their document templates (detail). Kinds are only listed (with the circular letters' pseudo
// kinds 4001 and 4002 even when inactive); templates are added, renamed, pointed at a file,
// previewed, edited in the suite's word processor or an external editor, deleted and exported.
// Right 12015.
//
// A program that groups its templates (ProgramIdentity::GroupsTemplates, the registry) lists
// its active template groups (IktIratmintakat) instead, read only, and under each the group's
// templates of the program: a file name is saved trimmed with ".rtf" appended unless it ends
// so, a name is unique within its group, "Megnyit..." (Ctrl+O) picks the file too, and
// "Szerkesztés" pops up "Szövegszerkesztő..." and "Külső szövegszerkesztő" (which flips the
// external-editor choice and opens the file through the desktop). No preview, no export.

#include "common/ui/lists/BaseMasterDetailZimra.h"

#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_IratmintaIntezo.h"

class DBEdit;
class QMenu;

class TfrmIratmintaIntezo : public TfrmBaseMasterDetailZimra, public DesignerForm<Ui::TfrmIratmintaIntezo> {
    Q_OBJECT
public:
    TfrmIratmintaIntezo(QObject *AOwner, int nUser, int nType, int nFormStyle);

    int Modul = 0; // the program type
    int DefaultGroupID = 0;
    // The template folder, with a trailing "/".
    QString IratmintaPath;
    bool Kulso() const;

    // "Tartalom": the current template's text, or why it cannot be shown.
    void RefreshTartalom();
    // Groups instead of benefit kinds (fixed when the window is made).
    bool Csoportos() const { return m_csoportos; }
    // "...": the chosen file's name (without its folder) into the template being edited.
    void FileSelectExecute();
    // "Megnyit...": the same through the rich-text or text file dialog (grouped templates).
    void FileOpen1Execute();
    // "Szerkesztés...": the template opens in the suite's word processor.
    void SzerkesztesExecute();
    // "Szerkesztés, külső szövegszerkesztő": the template file opens through the desktop (the
    // template cutter started first); a missing one is first made as an empty document when
    // the user agrees.
    void KulsoSzerkesztesExecute();
    // "Adatok exportálása fájlba": the current kind's templates in the kind of the save
    // dialog's filter (1 XML, 2 XML data set, 3 CSV, 4 spreadsheet, 5 SQL script, 6 Word,
    // 7 HTML).
    void ExportExecute();
    void ExportToFile(const QString &fileName, int filterIndex);
    // "Tulajdonságok...": the program's settings sheet on its template page (mask 2); after OK
    // the template folder and the external-editor check are read again.
    void TulajdonsagokExecute();
    // The settings sheet "Tulajdonságok..." opens: gets the owner, the mask and the user, returns
    // 1 after OK. The general settings sheet unless the program sets its own.
    using SettingsSheet = std::function<int(QWidget *owner, int mask, int nUser)>;
    void SetSettingsSheet(SettingsSheet sheet) { m_settingsSheet = std::move(sheet); }
    // The export dialog's filters ("Név|*.x|...").
    static QString ExportFilter();

    // --- design ---
    QAction *aKulso = nullptr;
    // The grouped templates' "Megnyit...", the pop-up menu of the "Szerkesztés" button, and the
    // group page's name.
    QAction *FileOpen1 = nullptr;
    QMenu *PopupMenuszovegszerkeszto = nullptr;
    DBEdit *edMegnevezes = nullptr;
    // The export of the current kind's templates.
    Dataset *quExport = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    void aPropertyExecute(QObject *Sender) override;
    void ListAfterScroll(ListPane &pane) override;
    void ListNewRecord(ListPane &pane) override;
    void ListBeforePost(ListPane &pane) override;

private:
    void createDesign();
    void templateList(const QString &sql);
    void createKindLists();
    void createGroupLists();
    void createGroupActions();
    QString currentFileName() const;
    int currentKind() const;
    int currentGroup() const;
    void showSzerkesztes();

    SettingsSheet m_settingsSheet;
    bool m_csoportos = false;
};

// Opens the window as a child of the main window (the open one with bOneFrm).
TfrmIratmintaIntezo *ShowIratmintaIntezoFrm(QObject *pOwner, int nUser, bool bOneFrm);
