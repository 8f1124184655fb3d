#pragma once
// TfrmSearchFieldsBrowse "Keresési mezők megadása": the definitions of the detailed search's
// fields (BaseSearchFields), edited row by row, cloned ("Új klón"), filtered by window class
// ("&Form:", "Kategória megnyitása"), exported and written out as a refresh script for another
// database ("Frissítő script készítése."). Rows of kinds "N", "X" and unknown ones are red.
// LookupSelect and SubSelect are SQL the detailed search runs: the window edits only with its
// right (12091). The rules without widgets: SearchFieldsBrowseService.h.

#include "common/ui/lists/BaseZimra.h"
#include "platform/ui/DesignerForm.h"
#include "ui_SearchFieldsBrowse.h"

class QComboBox;

class TfrmSearchFieldsBrowse : public TfrmBaseZimra, public DesignerForm<Ui::tsSearchField> {
    Q_OBJECT
public:
    TfrmSearchFieldsBrowse(QObject *AOwner, int nUser, int nType, int nFormStyle, const QString &FormClass = QString());

    static QString BaseCaption() { return QStringLiteral("Keresési mezők megadása"); }

    void RefreshMaster() override;
    // "Feltöltés": the combos of class, table, prefix and category from the table; the
    // display-label combo is emptied.
    void FeltoltesExecute();
    // "Kategória megnyitása": the class filter combo's text becomes the filter.
    void KategoriaMegnyitasaExecute();
    // "Új klón": a new row with the current row's values but order and detail condition, active.
    void UjKlonExecute();
    // "Frissítő script készítése.": asks for the file, then SaveFrissitoScript.
    void FrissitoScriptExecute();
    // Writes the list by the filter chosen: 1 XML, 2 CSV, 3 XLS, 4 the SQL refresh script.
    void SaveFrissitoScript(const QString &fileName, int filterIndex);
    static QString FrissitoScriptFilter();

    QString FormClassFilter() const { return m_szFormClass; }
    bool Changed() const { return m_bChanged; }

    // --- design ---
    QComboBox *FormFilterCombo = nullptr;
    QAction *aKategoriaMegnyitasa = nullptr;
    QAction *aFeltoltes = nullptr;
    QAction *aUjKlon = nullptr;
    QAction *aFrissitoScript = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void ListAfterPost(ListPane &pane) override;
    void ListRecordDeleted(ListPane &pane) override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;
    void dsMasterDataChange(Field *field) override;

private:
    struct TextCombo {
        QComboBox *combo;
        QString field;
    };
    void createDesign();
    void showCaption();
    void loadTextCombos();
    void loadTextCombo(const TextCombo &c);
    void textComboChanged(const TextCombo &c, const QString &text);
    void switchCombo(QComboBox *combo, bool plainEdit);

    QString m_szFormClass;
    bool m_bChanged = false;
    bool m_loading = false;
    QList<TextCombo> m_textCombos;
};

// Opens the window as a child of the main window on the class FormClass (every class when
// empty); with bOneFrm an open one is brought to front.
TfrmSearchFieldsBrowse *ShowSearchFieldsBrowseFrm(QObject *pOwner, int nUser, const QString &FormClass, bool bOneFrm);
