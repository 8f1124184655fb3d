#pragma once
// TfrmSelectIratminta "Iratminta kiválasztás": the templates of the running program for one
// benefit kind and template group (0: any), as a modal chooser or a dialog. It returns the
// chosen template and whether the user wants the external editor, shows the current
// template's text on the page "Tartalom" and opens a template for editing. The registry and
// payments programs list every template of theirs (inactive ones and those of any database
// kind too) and pick a file with Ctrl+O.

#include "common/model/templates/IratmintaService.h"
#include "common/ui/lists/BaseZimra.h"
#include "platform/ui/DesignerForm.h"
#include "ui_SelectIratminta.h"

#include <functional>

class TfrmSelectIratminta : public TfrmBaseZimra, public DesignerForm<Ui::TfrmSelectIratminta> {
    Q_OBJECT
public:
    // CreateEx: the benefit kind, the group and the extra condition, then the window.
    TfrmSelectIratminta(QObject *pOwner, int nUser, int nType, int nFormStyle, int nEllatasID, int nCsoportID,
                        const IratmintaPlusWhere &pluswhere = {});

    int Modul = 0; // the program type
    int EllatasID = 0;
    int CsoportID = 0;
    // The template folder, with a trailing "/".
    QString IratmintaPath;
    bool Kulso() const;

    // "Tartalom": the current template's text, or why it cannot be shown.
    void RefreshTartalom();
    // "...": the chosen file's name (without its folder) into the row being edited.
    void FileSelectExecute();
    // "Szerkesztés...": the template opens for editing.
    void SzerkesztesExecute();

    // --- design ---
    // "..." (while editing; the registry and payments programs: actiratmintaszelect, Ctrl+O),
    // "Szerkesztés...", the check action "Külső szövegszerkesztő".
    QAction *aKulso = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    void quMasterAfterScroll(Dataset &ds) override;
    void quMasterNewRecord(Dataset &ds) override;
    void RefreshOkBtn() override;

private:
    void createDesign(const IratmintaPlusWhere &pluswhere);
    bool everyTemplate() const;
    QString currentFileName() const;
};

// The chooser as a modal dialog (inserting and modifying off): Value preselects a row and
// receives the chosen IratmintaID on OK; bKulso always receives the external-editor state.
// Returns the modal result.
int ShowSelectIratmintaDlg(QObject *pOwner, int nUser, int nEllatasID, int nCsoportID, QVariant &Value, bool &bKulso,
                           const IratmintaPlusWhere &pluswhere = {});
// The registry's form of the modal chooser: without the external-editor state.
int ShowSelectIratmintaDlg(QObject *pOwner, int nUser, int nEllatasID, int nCsoportID, QVariant &Value);
// A template of the group by the window's replacement picker where one is set (tests), else by
// the registry's chooser; null unless one was chosen.
QVariant IratmintaValasztas(QWidget *owner, int user, int csoport,
                            const std::function<int(QWidget *owner, int user, int csoport, QVariant &value)> &valaszto);
// The registry's chooser of one template group as a child window of the main window; with
// bOne an open chooser is brought to the front instead. The last argument is not used.
TfrmSelectIratminta *ShowIratmintaDlg(QObject *pOwner, int nUser, int nEllatasID, int nCsoportID, bool bOne,
                                      int nUnused);
// The same register as a dialog with system menu, deleting on and the edit pages shown;
// Value receives the chosen IratmintaID on OK. Returns the modal result.
int ShowIratmintaDlg(QObject *pOwner, int nUser, int nEllatasID, int nCsoportID, QVariant &Value,
                     const IratmintaPlusWhere &pluswhere = {});
