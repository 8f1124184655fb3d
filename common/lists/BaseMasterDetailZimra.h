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

#include "common/lists/BaseZimra.h"

#include <QPointer>

class QSplitter;

class TfrmBaseMasterDetailZimra : public TfrmBaseZimra {
    Q_OBJECT
public:
    TfrmBaseMasterDetailZimra(QObject *AOwner, int nUser, int nType, int nFormStyle);
    explicit TfrmBaseMasterDetailZimra(TDBFormParams *pParams);
    ~TfrmBaseMasterDetailZimra() override;

    // Rebuilds the detail SQL (filter, restrictions, order) and re-opens the detail list.
    virtual void RefreshDetail();
    virtual void RefreshAfterDeleteDetail();

    bool CanClose() override;
    void QueryFilterChange(QObject *Sender) override;
    void PutFilterFields(DBGrid *grid, QWidget *panel) override;
    void EditMode(bool bValue, DBGrid *grid, QWidget *FilterPanel, QWidget *ClientPanel) override;

    // 0 both lists, 1 the master alone, -1 the detail alone.
    void SetGridsVisible(int state);
    int GridsVisible() const { return GridsVisibleState; }
    void RefreshBtn();
    void RefreshOkBtn();
    void DetailDatavisible(bool bvalue);

    // --- detail rights and switches ---
    const ListRights &DetailRights() const { return m_detail->rights; }
    bool CanInsertDetail() const { return m_detail->rights.CanInsert; }
    void SetCanInsertDetail(bool Value);
    bool CanModifyDetail() const { return m_detail->rights.CanModify; }
    void SetCanModifyDetail(bool Value);
    bool CanDeleteDetail() const { return m_detail->rights.CanDelete; }
    void SetCanDeleteDetail(bool Value);
    bool CanDetailDropDownInBrowseMode() const { return m_detail->rights.CanDropDownInBrowseMode; }
    void SetCanDetailDropDownInBrowseMode(bool Value) { m_detail->rights.CanDropDownInBrowseMode = Value; }
    bool CanVisibleDetailSaveas() const { return m_detail->rights.CanVisibleSaveas; }
    void SetVisibleDetailSaveas(bool Value);
    bool CanVisibleFileDetailImport() const { return m_detail->rights.CanVisibleFileImport; }
    void SetVisibleFileDetailImport(bool Value);
    bool CanDetailDBGridHitList() const { return m_detail->rights.CanDBGridHitList; }
    void SetDetailDBGridHitList(bool Value);
    bool CanInsertDetailJog() const { return m_detail->rights.CanInsertJog; }
    void SetCanInsertDetailJog(bool on) { m_detail->rights.CanInsertJog = on; }
    bool CanModifyDetailJog() const { return m_detail->rights.CanModifyJog; }
    void SetCanModifyDetailJog(bool on) { m_detail->rights.CanModifyJog = on; }
    bool CanDeleteDetailJog() const { return m_detail->rights.CanDeleteJog; }
    void SetCanDeleteDetailJog(bool on) { m_detail->rights.CanDeleteJog = on; }
    bool CanUserDetailModify() const { return m_detail->rights.CanUserModify; }
    void SetCanUserDetailModify(bool on) { m_detail->rights.CanUserModify = on; }
    bool GetUserDetailmodify() const { return m_detail->rights.GetUserModify; }
    void SetGetUserDetailmodify(bool on) { m_detail->rights.GetUserModify = on; }
    bool CanOKEmptyDetail() const { return m_detail->rights.CanOKEmpty; }
    void SetCanOKEmptyDetail(bool on);
    bool CanDetailLog() const { return m_detail->rights.CanLog; }
    void SetCanDetailLog(bool on) { m_detail->rights.CanLog = on; }
    bool CanDetailFieldjogByPostazoID() const { return m_detail->rights.CanFieldjogByPostazoID; }
    void SetCanDetailFieldjogByPostazoID(bool on) { m_detail->rights.CanFieldjogByPostazoID = on; }
    bool CanDetailActionjogByPostazoID() const { return m_detail->rights.CanActionjogByPostazoID; }
    void SetCanDetailActionjogByPostazoID(bool on) { m_detail->rights.CanActionjogByPostazoID = on; }
    bool AutoMoveSplitter() const { return FAutoMoveSplitter; }
    void SetAutoMoveSplitter(bool on) { FAutoMoveSplitter = on; }
    bool AutoHideClientPanel() const { return FAutoHideClientPanel; }
    void SetAutoHideClientPanel(bool on) { FAutoHideClientPanel = on; }
    bool CanChangeGrids() const { return FCanChangeGrids; }
    void SetCanChangeGrids(bool on);
    bool CanVisiblePageDetail() const { return m_detail->rights.CanVisiblePage; }
    void SetCanVisiblePageDetail(bool on) { m_detail->rights.CanVisiblePage = on; }
    bool InVisiblePageDetail() const { return m_detail->inVisiblePage; }
    // The detail list.
    ListPane *detailPane() const { return m_detail; }
    bool GetDetailRequiredHitListResult() const { return m_detail->rights.GetRequiredHitListResult; }
    void SetGetDetailRequiredHitListResult(bool on) { m_detail->rights.GetRequiredHitListResult = on; }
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
    int DetailCommandTimeout() const { return m_detailCommandTimeout; }

    // Filter state of the detail: the clear action, the filter button's glyph.
    void SetDetailFilterSettings(bool Value);
    // An outside restriction of the detail: a WHERE text and/or a field = value line (with the
    // value put into the field's filter control). Does not refresh.
    void SetParamFilterDetailwhere(const QString &RegsaveSearchString, const QString &FieldNameString = QString(),
                                   const QString &ValueString = QString());

    // --- chooser on the detail ---
    QString DetailTableIDName() const;
    void SetDetailTableIDName(const QString &name);
    QVariant GetSelectedDetailFieldValue() const;
    void SetSelectedDetailFieldValue(const QVariant &vValue);
    Field *GetSelectedDetailField();
    void SetSelectedDetailField(Field *field);

    // --- output ---
    // Writes the detail list into fileName in the kind of the export dialog's filter
    // (1 XML, 2 ADO datagram, 3 CSV, 4 spreadsheet, 5 SQL script, 6 Word, 7 HTML).
    void SaveDetailToFile(const QString &fileName, int filterIndex);
    // Imports fileName into the detail list through the import dialog, then refreshes it.
    void ImportDetailFromFile(const QString &fileName);
    // The filters of the two file dialogs.
    static QString DetailExportFilter();
    static QString DetailImportFilter();

    // --- design ---
    QSplitter *splitMasterDetail = nullptr;
    QWidget *plDetail = nullptr;
    QWidget *plDetailTopGrid = nullptr;
    QWidget *plDetailTop = nullptr;
    QLabel *lbDetailSzukites = nullptr;
    QWidget *plDetailFilter = nullptr;
    QToolButton *btnBaseDetailFilter = nullptr;
    QWidget *plDetailGrid = nullptr;
    DBGrid *dbgDetail = nullptr;
    QLabel *plemptyDetail = nullptr;
    QWidget *plDetailClient = nullptr;
    QTabWidget *pageDetail = nullptr;
    QToolButton *SbDetailvisible = nullptr;
    QWidget *plDetailBottom = nullptr;
    ActionButton *btnDetailOK = nullptr;
    ActionButton *btnDetailPost = nullptr;
    ActionButton *btnDetailCancel = nullptr;
    ActionButton *btnDetailAppend = nullptr;
    ActionButton *btnDetailEdit = nullptr;
    ActionButton *btnDetailHelp = nullptr;
    ActionButton *btnDetailMegsem = nullptr;
    ActionButton *btnDetailExit = nullptr;
    QWidget *plDetailKotelezo = nullptr;
    QLabel *lbDetailKotelezo = nullptr;
    // The master bar's right-hand part ("Mégsem", help, "Bezárás", "Kötelező mezők") and its
    // "OK", shown only while the detail list is hidden.
    QWidget *plmasbtn = nullptr;
    QWidget *plmasOK = nullptr;
    Dataset *quDetail = nullptr;
    DataSource *dsDetail = nullptr;
    SqlCommand *quDetailDelete = nullptr;
    QTimer *timDetail = nullptr;
    QMenu *popupDetail = nullptr;
    QMenu *popupBaseDetailFilter = nullptr;
    QMenu *mDetailNyomtat = nullptr;
    QMenu *mDetailMegjelenitett = nullptr;
    QMenu *mMasterMegjelenitett = nullptr;

    QAction *aInsertDetailDS = nullptr;
    QAction *aEditDetailDS = nullptr;
    QAction *aPostDetailDS = nullptr;
    QAction *aCancelDetailDS = nullptr;
    QAction *aRefreshDetailDS = nullptr;
    QAction *aDeleteDetailDS = nullptr;
    QAction *actRefreshDetail = nullptr;
    QAction *actClearDetailFilters = nullptr;
    QAction *actDetailFilterPanelShow = nullptr;
    QAction *actOsszesShow = nullptr;
    QAction *actMasterShow = nullptr;
    QAction *actDetailShow = nullptr;
    QAction *FileSaveDetailAs = nullptr;
    QAction *FileDetailImport = nullptr;
    QAction *ActsetDetailfieldreg = nullptr;
    QAction *ActDetailjogfield = nullptr;
    QAction *ActDetailJogAction = nullptr;
    QAction *ActVisiblepageDetail = nullptr;
    QAction *ActAllDetail = nullptr;
    QAction *ActDetailUserView = nullptr;
    QAction *ActDetailSearchPrint = nullptr;
    QAction *aNewsearschDetailfield = nullptr;
    QAction *ActdbgDetailSetcolumns = nullptr;
    QAction *actElemNyomtatDetail = nullptr;
    QAction *actListaNyomtatDetail = nullptr;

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
    void updateDataSetAction(QAction *action) override;
    void resizeEvent(QResizeEvent *event) override;

    void quMasterAfterOpen(Dataset &DataSet) override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void quMasterAfterPost(Dataset &DataSet) override;
    void quMasterAfterCancel(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;
    void dsMasterDataChange(Field *field) override;

    // Handlers of the detail list's events; descendants call the inherited one first.
    virtual void quDetailBeforeOpen(Dataset &DataSet);
    virtual void quDetailAfterOpen(Dataset &DataSet);
    virtual void quDetailAfterScroll(Dataset &DataSet);
    virtual void quDetailNewRecord(Dataset &DataSet);
    virtual void quDetailBeforePost(Dataset &DataSet);
    virtual void quDetailAfterPost(Dataset &DataSet);
    virtual void quDetailAfterCancel(Dataset &DataSet);
    virtual void quDetailStateChange(Dataset &DataSet);
    virtual void quDetailBeforeInsert(Dataset &) { }
    virtual void quDetailBeforeCancel(Dataset &) { }
    // Deletes the current detail row through quDetailDelete (confirmation, transaction,
    // refresh); the dataset never deletes the row itself.
    virtual void quDetailBeforeDelete(Dataset &DataSet);
    virtual void dsDetailDataChange(Field *field);
    // Work of a descendant that belongs to the same transaction as the detail row's own write;
    // raising rolls everything back.
    virtual void DetailPostInTransaction() { }

    QString WhereStringDetail;

private:
    void createDetailDesign();
    void connectDetail();
    void postDetail();
    void refreshDetailAfterPost();
    void relocateDetail();
    bool openDetailWithFallback(const QString &builtSql);
    void detailTimerFired();
    void detailTitleClick(int column);
    void updateDetailSortMarker();
    void updateDetailEmptyPanel();
    void updateDetailAction(QAction *action);
    void runDetailAction(QAction *action);
    void clearDetailFilters();
    void detailUserView();
    void plMasterEnter();
    void plDetailEnter();
    void markRequired(bool red);
    void applyPanelHeight();
    int normalMasterHeight() const;
    void saveDetailQueryLog(const QString &text);
    void setDetailColumnsVisible();
    bool isChooserWindow() const;

    // The detail list.
    ListPane *m_detail = nullptr;
    bool FAutoMoveSplitter = false;
    bool FAutoHideClientPanel = false;
    bool FCanChangeGrids = true;
    bool m_relocatedDetail = false;
    int m_detailCommandTimeout = 30;
    QStringList m_backupKeyFields;
    QVariantList m_backupKeyValues;
    bool Detailbackup = false;

    // Layout.
    int GridsVisibleState = 0;
    QList<int> m_normalSizes; // splitter sizes of the normal layout while one list is hidden
    int m_pendingPanelHeight = -1;
    int Default_plDetailClient_Height = 74;
    bool m_splitterPlaced = false;
};
