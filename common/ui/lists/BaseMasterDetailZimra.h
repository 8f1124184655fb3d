#pragma once
// TfrmBaseMasterDetailZimra: the browse-and-edit window with a second, dependent list below
// the first. The upper part is the inherited master list; below a splitter stands the detail
// list (quDetail), whose parameters take the current master row's fields of the same names,
// with its own filter row, sorting, edit area, bar of buttons, rights, delete statement,
// export and import. A descendant writes the detail SQL, declares the detail fields and
// builds the detail pages:
//
//   class TfrmCsaladTagok : public TfrmBaseMasterDetailZimra {
//       TfrmCsaladTagok(QObject *owner, int user, int type, int style)
//           : TfrmBaseMasterDetailZimra(owner, user, type, style)
//       {
//           quMaster->setSql(...);
//           quDetail->setSql("SELECT TagID, CsaladID, Nev FROM CsaladTag WHERE CsaladID=:CsaladID");
//           quDetail->setUpdateTable("CsaladTag", {"TagID"});
//           quDetailDelete->setSql("DELETE FROM CsaladTag WHERE TagID=:TagID");
//       }
//       void FormCreate(QObject *Sender) override { TfrmBaseMasterDetailZimra::FormCreate(Sender); RefreshMaster(); }
//   };
//
// While one list is edited the other list, its filter row and its dataset actions are locked.
// Per-user settings: "PanelHeight" and "DetailShowFilterPanel" in the window's section,
// "DetailGridColor", "COMMANDTIMEOUT" and "FilterDelay" in "Settings".

#include "common/ui/lists/BaseZimra.h"

#include <QPointer>

class MasterDetailLayout;
class QSplitter;

class TfrmBaseMasterDetailZimra : public TfrmBaseZimra {
    Q_OBJECT
public:
    TfrmBaseMasterDetailZimra(QObject *AOwner, int nUser, int nType, int nFormStyle)
        : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
    {
        createDetailDesign();
    }
    explicit TfrmBaseMasterDetailZimra(TDBFormParams *pParams)
        : TfrmBaseZimra(pParams)
    {
        createDetailDesign();
    }

    // Rebuilds the detail SQL (filter, restrictions, order) and re-opens the detail list.
    virtual void RefreshDetail();
    // Reads the master list, and the detail as well where no master row brings it (a closed or
    // empty master list).
    void RefreshMasterAndDetail();
    virtual void RefreshAfterDeleteDetail();

    bool CanClose() override;
    void QueryFilterChange(QObject *Sender) override;
    void PutFilterFields(DBGrid *grid, QWidget *panel) override;
    void EditMode(bool bValue, DBGrid *grid, QWidget *FilterPanel, QWidget *ClientPanel) override;

    // 0 both lists, 1 the master alone, -1 the detail alone.
    void SetGridsVisible(int state);
    int GridsVisible() const;
    void RefreshBtn();
    // "OK" of a chooser also needs a detail row, unless CanOKEmptyDetail.
    void RefreshOkBtn() override;
    void DetailDatavisible(bool bvalue);

    // --- detail rights and switches ---
    const ListRights &DetailRights() const { return m_detail->rights; }
    bool CanInsertDetail() const { return DetailRights().CanInsert; }
    void SetCanInsertDetail(bool Value);
    bool CanModifyDetail() const { return DetailRights().CanModify; }
    void SetCanModifyDetail(bool Value);
    bool CanDeleteDetail() const { return DetailRights().CanDelete; }
    void SetCanDeleteDetail(bool Value);
    // Neither list inserts, modifies or deletes.
    void SetListsReadOnly();
    bool CanDetailDropDownInBrowseMode() const { return DetailRights().CanDropDownInBrowseMode; }
    void SetCanDetailDropDownInBrowseMode(bool Value) { m_detail->setDropDownInBrowseMode(Value); }
    bool CanVisibleDetailSaveas() const { return DetailRights().CanVisibleSaveas; }
    void SetVisibleDetailSaveas(bool Value);
    bool CanVisibleFileDetailImport() const { return DetailRights().CanVisibleFileImport; }
    void SetVisibleFileDetailImport(bool Value);
    bool CanDetailDBGridHitList() const { return DetailRights().CanDBGridHitList; }
    void SetDetailDBGridHitList(bool Value);
    bool CanInsertDetailJog() const { return DetailRights().CanInsertJog; }
    void SetCanInsertDetailJog(bool on) { detailRights().CanInsertJog = on; }
    bool CanModifyDetailJog() const { return DetailRights().CanModifyJog; }
    void SetCanModifyDetailJog(bool on) { detailRights().CanModifyJog = on; }
    bool CanDeleteDetailJog() const { return DetailRights().CanDeleteJog; }
    void SetCanDeleteDetailJog(bool on) { detailRights().CanDeleteJog = on; }
    bool CanUserDetailModify() const { return DetailRights().CanUserModify; }
    void SetCanUserDetailModify(bool on) { detailRights().CanUserModify = on; }
    bool GetUserDetailmodify() const { return DetailRights().GetUserModify; }
    void SetGetUserDetailmodify(bool on) { detailRights().GetUserModify = on; }
    bool CanOKEmptyDetail() const { return DetailRights().CanOKEmpty; }
    void SetCanOKEmptyDetail(bool on);
    bool CanDetailLog() const { return DetailRights().CanLog; }
    void SetCanDetailLog(bool on) { detailRights().CanLog = on; }
    bool CanDetailFieldjogByPostazoID() const { return DetailRights().CanFieldjogByPostazoID; }
    void SetCanDetailFieldjogByPostazoID(bool on) { detailRights().CanFieldjogByPostazoID = on; }
    bool CanDetailActionjogByPostazoID() const { return DetailRights().CanActionjogByPostazoID; }
    void SetCanDetailActionjogByPostazoID(bool on) { detailRights().CanActionjogByPostazoID = on; }
    bool AutoMoveSplitter() const;
    void SetAutoMoveSplitter(bool on);
    bool AutoHideClientPanel() const;
    void SetAutoHideClientPanel(bool on);
    bool CanChangeGrids() const { return FCanChangeGrids; }
    void SetCanChangeGrids(bool on);
    bool CanVisiblePageDetail() const { return DetailRights().CanVisiblePage; }
    void SetCanVisiblePageDetail(bool on) { detailRights().CanVisiblePage = on; }
    bool InVisiblePageDetail() const { return m_detail->inVisiblePage; }
    // The detail list.
    ListPane *detailPane() const { return m_detail; }
    bool GetDetailRequiredHitListResult() const { return DetailRights().GetRequiredHitListResult; }
    void SetGetDetailRequiredHitListResult(bool on) { detailRights().GetRequiredHitListResult = on; }
    bool InDetailFilter() const { return m_detail->inFilter; }
    bool InRefreshDetail() const { return m_detail->inRefresh; }
    int DetailSort() const { return m_detail->sort; }
    void SetDetailSort(int value) { m_detail->sort = value; }
    QStringList DetailSzukitesek() const { return m_detail->szukitesek; }
    QString saveDetailFilename() const { return m_detail->saveFilename; }
    void SetsaveDetailFilename(const QString &name) { m_detail->saveFilename = name; }
    QString saveDetailTablename() const { return m_detail->saveTablename; }
    void SetsaveDetailTablename(const QString &name) { m_detail->saveTablename = name; }
    // The SQL the descendant wrote for the detail (the template of every refresh).
    QString DetailSqlTemplate() const { return m_detail->sqlTemplate; }
    // "COMMANDTIMEOUT" of the settings, seconds.
    int DetailCommandTimeout() const { return m_detail->commandTimeout; }

    // Filter state of the detail: the clear action, the filter button's glyph.
    void SetDetailFilterSettings(bool Value);
    // An outside restriction of the detail: a WHERE text and/or a field = value line (with the
    // value put into the field's filter control). Does not refresh.
    void SetParamFilterDetailwhere(const QString &RegsaveSearchString, const QString &FieldNameString = QString(),
                                   const QString &ValueString = QString());

    // --- chooser on the detail ---
    QString DetailTableIDName() const { return m_detail->keyField; }
    void SetDetailTableIDName(const QString &name) { m_detail->keyField = name; }
    QVariant GetSelectedDetailFieldValue() const { return m_detail->selectedValue(); }
    void SetSelectedDetailFieldValue(const QVariant &vValue) { m_detail->selectValue(vValue); }
    Field *GetSelectedDetailField() { return m_detail->selectedField(); }
    void SetSelectedDetailField(Field *field) { m_detail->bindSelectedField(field); }

    // --- output ---
    // Writes the detail list into fileName in the kind of the export dialog's filter
    // (1 XML, 2 ADO datagram, 3 CSV, 4 spreadsheet, 5 SQL script, 6 Word, 7 HTML).
    void SaveDetailToFile(const QString &fileName, int filterIndex);
    // Imports fileName into the detail list through the import dialog, then refreshes it.
    void ImportDetailFromFile(const QString &fileName);
    // The filters of the two file dialogs.
    static QString DetailExportFilter();
    static QString DetailImportFilter();

    // --- design: the system's component names, by kind ---
    // The splitter, the detail part and the detail list's parts (pointers into its pane).
    QSplitter *splitMasterDetail = nullptr;
    // The hidden form of the detail's window actions.
    QWidget *detailPart = nullptr;
    QWidget *plDetail = nullptr, *plDetailTopGrid = nullptr, *plDetailTop = nullptr, *plDetailFilter = nullptr,
            *plDetailGrid = nullptr, *plDetailClient = nullptr, *plDetailBottom = nullptr, *plDetailKotelezo = nullptr;
    QLabel *lbDetailSzukites = nullptr, *plemptyDetail = nullptr, *lbDetailKotelezo = nullptr;
    QToolButton *btnBaseDetailFilter = nullptr, *SbDetailvisible = nullptr;
    DBGrid *dbgDetail = nullptr;
    QTabWidget *pageDetail = nullptr;
    Dataset *quDetail = nullptr;
    DataSource *dsDetail = nullptr;
    SqlCommand *quDetailDelete = nullptr;
    QTimer *timDetail = nullptr;
    // The detail bar.
    ActionButton *btnDetailOK = nullptr, *btnDetailPost = nullptr, *btnDetailCancel = nullptr,
                 *btnDetailAppend = nullptr, *btnDetailEdit = nullptr, *btnDetailHelp = nullptr,
                 *btnDetailMegsem = nullptr, *btnDetailExit = nullptr;
    // The master bar's right-hand part ("Mégsem", help, "Bezárás", "Kötelező mezők") and its
    // "OK", shown only while the detail list is hidden.
    QWidget *plmasbtn = nullptr, *plmasOK = nullptr;
    // Menus: the detail grid's, the detail filter button's, and the display submenus.
    QMenu *popupDetail = nullptr, *popupBaseDetailFilter = nullptr, *mDetailNyomtat = nullptr,
          *mDetailMegjelenitett = nullptr, *mMasterMegjelenitett = nullptr;
    // The detail's dataset actions.
    QAction *aInsertDetailDS = nullptr, *aEditDetailDS = nullptr, *aPostDetailDS = nullptr, *aCancelDetailDS = nullptr,
            *aRefreshDetailDS = nullptr, *aDeleteDetailDS = nullptr;
    // The display states.
    QAction *actOsszesShow = nullptr, *actMasterShow = nullptr, *actDetailShow = nullptr;
    // The detail list's own actions.
    QAction *actRefreshDetail = nullptr, *actClearDetailFilters = nullptr, *actDetailFilterPanelShow = nullptr,
            *FileSaveDetailAs = nullptr, *FileDetailImport = nullptr, *ActsetDetailfieldreg = nullptr,
            *ActDetailjogfield = nullptr, *ActDetailJogAction = nullptr, *ActVisiblepageDetail = nullptr,
            *ActAllDetail = nullptr, *ActDetailUserView = nullptr, *ActDetailSearchPrint = nullptr,
            *aNewsearschDetailfield = nullptr, *ActdbgDetailSetcolumns = nullptr, *actElemNyomtatDetail = nullptr,
            *actListaNyomtatDetail = nullptr;

    // Outside restrictions of the detail (descriptions, one per line) and an extra condition.
    QString DetailSearchSzukitesekString;
    QString ParamWhereString;
    QString OrderStringDetail;

protected:
    void FormCreate(QObject *Sender) override;
    void FormClose(QObject *Sender, TCloseAction &Action) override;
    void FormDestroy(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void updateDataSetAction(QAction *action) override;
    void markRequired(bool red) override;

    // The detail list's part of the lists' events (ListPaneHooks); the master list's work
    // stays the browse-and-edit window's, with what its detail asks for afterwards.
    void ListAfterOpen(ListPane &pane) override;
    void ListAfterPost(ListPane &pane) override;
    void ListDataChange(ListPane &pane, Field *field) override;
    void ListPostInTransaction(ListPane &pane) override;
    // Work of a descendant that belongs to the same transaction as the detail row's own write;
    // raising rolls everything back.
    virtual void DetailPostInTransaction() { }
    void ListRefresh(ListPane &pane) override;
    void ListRecordDeleted(ListPane &pane) override;

    QString WhereStringDetail;

    // For a window taller than an ordinary screen's work area: each edit area's pages scroll in
    // their panel when it is lower than a page needs, and the two lists with their panels scroll
    // in the window when the window is lower than they need together.
    void ScrollWhenLow();

private:
    void createDetailDesign();
    void placeMasterBar();
    // The detail pane's parts and actions under the window's names for them.
    void takeFromDetailPane(ListPane &pane);
    void createDetailMenus();
    void clearDetailFilters();
    void detailUserView();

    // The detail list and the layout of the two lists.
    ListPane *m_detail = nullptr;
    ListRights &detailRights() { return m_detail->rights; }
    MasterDetailLayout *m_layout = nullptr;
    bool FCanChangeGrids = true;
};
