#pragma once
// TfrmJogiSzemelyekOnk "Jogi személyek": the municipal window of the legal persons register
// (JogiSzemely), right 4010. The list with "Listázás" (active or inactive legal persons) and
// the seat's address, the pages "Adatok", "Székhely, címek", "Számlaszámok" (not in the
// registry program) and "Megjegyzés".
//
// Sites and bank accounts are edited in two buffers of the window (JSzPuffer: temporary tables
// of the program's connection named after the window), loaded by JSzTelephelyMOVE and
// JSzBankSzamlaMOVE (direction 1) and written back (direction 2) inside the legal person's
// save transaction, so the row and its sites and accounts are saved, or refused, together.
// New sites and accounts carry provisional keys below 0 until the routine gives them theirs.

#include "common/model/legalpersons/JogiSzemelyService.h"
#include "common/ui/lists/BaseZimra.h"

#include <functional>
#include <memory>
#include "platform/ui/DesignerForm.h"
#include "ui_JogiSzemelyekOnk.h"

class QComboBox;
class QLabel;

class TfrmJogiSzemelyekOnk : public TfrmBaseZimra, public DesignerForm<Ui::TfrmJogiSzemelyekOnk> {
    Q_OBJECT
public:
    TfrmJogiSzemelyekOnk(QObject *AOwner, int nUser, int nType, int nFormStyle);
    ~TfrmJogiSzemelyekOnk() override;

    // An incoming-post row whose sender's name a new legal person takes (> 0 only).
    void SetPostazoID(int id) { m_postazoID = id; }
    int PostazoID() const { return m_postazoID; }

    JSzPuffer *TelephelyPuffer() const { return m_telephely.get(); }
    JSzPuffer *BankszamlaPuffer() const { return m_bankszamla.get(); }

    // "Listázás": true the active legal persons, false the inactive ones.
    void SetListazasAktiv(bool aktiv);

    // The site list's buttons.
    void TelephelyUj();
    void TelephelyModositas();
    void TelephelyTorles();
    // Saves the site being edited with its checks; false when refused or failed.
    bool TelephelyMent();
    void TelephelyEldob();
    // The account list's buttons.
    void BszlaUj();
    void BszlaModosit();
    void BszlaTorles();
    bool BszlaMent();
    void BszlaEldob();
    // "Utalás típus alkalmazása".
    void UtalasTipusAlkalmazasa();
    // The company forms picker ("...", registry program) and the register pairing ("...").
    void TarsasagiFormaBrowse();
    void PTellParosit();
    // Enabling of the sub-lists' buttons and the address fields of the current site's mode.
    void UpdateSubButtons();
    void CimMezokMegjelenites();

    // --- design ---
    QLabel *lListazas = nullptr;
    QComboBox *cbListazas = nullptr;
    QMenu *popupTelephely = nullptr;

    Dataset *quTelephely = nullptr;
    DataSource *dsTelephely = nullptr;
    Dataset *quBankszamla = nullptr;
    DataSource *dsBankszamla = nullptr;
    Dataset *qTarsasagiForma = nullptr;
    Dataset *qTelepules = nullptr;
    Dataset *qUtca = nullptr;
    Dataset *qUtalasTipus = nullptr;
    Dataset *qPTell = nullptr;

protected:
    // The list of another program's window on the register: its statement on the connection
    // and the fields it declares. The window names JogiSzemelyID, Nev, TarsasagiFormaID,
    // Adoszam, Aktiv, Megjegyzes, PugyUtalasTipusID, PTellKodID and CHPTellKodID; :AKTIV is 1
    // for the active legal persons, 0 for the others.
    struct Lista {
        std::function<QString(const QSqlDatabase &)> sql;
        std::function<void(Dataset &)> mezok;
    };
    TfrmJogiSzemelyekOnk(QObject *AOwner, int nUser, int nType, int nFormStyle, const Lista &lista);

    // The warning of an account number the legal person has already.
    QString m_szamlaMarVan;

    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void markRequired(bool red) override;
    void executeDataSetAction(QAction *action) override;
    void updateDataSetAction(QAction *action) override;

    void quMasterAfterScroll(Dataset &DataSet) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void quMasterAfterCancel(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;
    void dsMasterDataChange(Field *field) override;
    void MasterPostInTransaction() override;
    void ListAfterOpen(ListPane &pane) override;
    void ListSaved(ListPane &pane) override;

private:
    void declareFields();
    void createSubLists();
    void bindControls();
    void createActions();
    void applyProgramType();
    void openLookups();
    QVariant currentID() const;
    // Loads a buffer from the stored rows of id (none for 0) and reopens its list; a failure is
    // shown.
    void loadPuffer(JSzPuffer *puffer, Dataset *list, const QVariant &id);
    void loadBoth(const QVariant &id);
    void loadVisiblePage();
    void reopen(Dataset *list);
    // Writes a buffer back for the saved legal person; raises DatasetError on a failure.
    void writeBack(JSzPuffer *puffer, const QVariant &id);
    [[noreturn]] void pageError(QWidget *page, const QString &message, QWidget *focus, bool warning = false);
    void telephelyNewRecord(Dataset &ds);
    void telephelyBeforePost(Dataset &ds);
    void bszlaNewRecord(Dataset &ds);
    void bszlaBeforePost(Dataset &ds);
    bool postSub(Dataset *list, JSzPuffer *puffer);
    void showAdoszam();
    void showSzamlaSzam();
    void colourAdoszam();
    bool subEditing() const;
    int programType() const;

    std::unique_ptr<JSzPuffer> m_telephely;
    std::unique_ptr<JSzPuffer> m_bankszamla;
    int m_postazoID = 0;
    // While a failed save puts the typed record back: the buffers keep what was typed.
    bool m_saving = false;
    bool m_syncing = false;
    bool m_wasSubEditing = false;
};

// The open and pick functions of the municipal window.
TfrmJogiSzemelyekOnk *ShowJogiSzemelyOnkFrm(QObject *pOwner, int nUser, bool bOneFrm);
// Bound to a key field: starts on its value; on OK the chosen JogiSzemelyID goes into the field
// when its dataset is being edited or inserted. PostazoID > 0: the incoming-post row whose
// sender's name a new legal person takes. Returns the modal result.
int ShowJogiSzemelyekOnkDlg(QObject *pOwner, int nUser, Field *fdKeyField, int PostazoID);
// Starts on Value (the first row for null); on OK Value takes the chosen id.
int ShowJogiSzemelyekOnkDlg(QObject *pOwner, int nUser, QVariant &Value);
// As above; Changed tells whether a legal person was saved in the dialog.
int ShowJogiSzemelyekOnkDlg(QObject *pOwner, int nUser, QVariant &Value, bool &Changed);
