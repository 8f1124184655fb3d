#pragma once
// TfrmIratmintaIntezo "Iratminta intéző": the running program's benefit kinds (master) and
// their document templates (detail). Kinds are only listed (with the circular letters' pseudo
// kinds 4001 and 4002 even when inactive); templates are added, renamed, pointed at a file,
// previewed, edited in the suite's word processor or an external editor, deleted and exported.
// Right 12015.

#include "common/lists/BaseMasterDetailZimra.h"

#include <functional>

class DBEdit;
class QCheckBox;
class QPushButton;
class QTextEdit;
class QToolButton;

class TfrmIratmintaIntezo : public TfrmBaseMasterDetailZimra {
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
    // "...": the chosen file's name (without its folder) into the template being edited.
    void FileSelectExecute();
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
    QWidget *TSIratminta = nullptr, *TSTartalom = nullptr;
    DBEdit *edIratmintaNev = nullptr, *edIratmintaFileName = nullptr;
    QToolButton *btnFileSelect = nullptr;
    QPushButton *btnSzerkesztes = nullptr, *btnKulsoSzerkesztes = nullptr, *btnExport = nullptr,
                *btnTulajdonsagok = nullptr;
    QCheckBox *cbKulso = nullptr;
    QTextEdit *reTartalom = nullptr;
    QAction *aFileSelect = nullptr, *aSzerkesztes = nullptr, *aKulsoSzerkesztes = nullptr, *aKulso = nullptr,
            *aExport = nullptr;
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
    QString currentFileName() const;
    int currentKind() const;
    void showSzerkesztes();

    SettingsSheet m_settingsSheet;
};

// Opens the window as a child of the main window (the open one with bOneFrm).
TfrmIratmintaIntezo *ShowIratmintaIntezoFrm(QObject *pOwner, int nUser, bool bOneFrm);
