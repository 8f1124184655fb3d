#pragma once
// TfrmBaseZimra: the browse-and-edit window almost every register derives from. One list
// (quMaster) in a grid, a filter row above it, an edit area with pages below it and a bar of
// buttons at the bottom. A descendant writes the list's SQL and its delete statement,
// declares the fields (labels, origins, visibility, widths), builds the pages of the edit
// area and adds its own checks; filtering, sorting, the row limit, rights, editing states,
// saving, deleting, relocation after a refresh and the per-user settings come from here.
//
//   class TfrmAdmJog : public TfrmBaseZimra {
//       TfrmAdmJog(QObject *owner, int user, int type, int style)
//           : TfrmBaseZimra(owner, user, type, style) { quMaster->setSql(...); ... }
//       void FormCreate(QObject *Sender) override { TfrmBaseZimra::FormCreate(Sender); ...; RefreshMaster(); }
//   };
//
// The window runs as a child of the main window (form style 2: "Bezárás") or as a modal
// chooser (CreateExModal: "OK" and "Mégsem", returns the chosen record's key).

#include "common/ui/base/DBBaseForm.h"
#include "common/ui/lists/ListOutput.h"
#include "common/ui/lists/ListPane.h"
#include "common/model/lists/ListRights.h"
#include "common/ui/lists/ListRoutines.h"
#include "common/ui/lists/ListWindowKeys.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "common/ui/lists/PreSave.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlCommand.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class ActionButton;
class ZimraActions;
class DBGrid;
class QLabel;
class QComboBox;
class QMenu;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolButton;

// Filter modes of the list.
enum TFilterMode { fmFilter = 1, fmFullMetaSearch = 2 };
using TFilterSettings = int; // a set of TFilterMode bits

class TfrmBaseZimra : public TfrmDBBase, public ListPaneHooks {
    Q_OBJECT
public:
    TfrmBaseZimra(QObject *AOwner, int nUser, int nType, int nFormStyle);
    explicit TfrmBaseZimra(TDBFormParams *pParams);
    ~TfrmBaseZimra() override;

    // --- chooser ---
    // The value of the key field (m_master->keyField) of the current record.
    QVariant GetSelectedFieldValue() const { return m_master->selectedValue(); }
    // Shows the window modally; on OK value takes the chosen row's key. Returns the modal result.
    int PickModal(QVariant &value);
    // Null moves to the first record; another value to the record whose key holds it
    // (an exact match first, else without regard to case and as a beginning).
    void SetSelectedFieldValue(const QVariant &vValue) { m_master->selectValue(vValue); }
    // Binds a caller's field and moves to its value; OK then needs that field's dataset in
    // edit or insert state.
    void SetSelectedField(Field *fdSelectedField);
    // Writes the chosen key into the bound field while its dataset is being edited.
    Field *GetSelectedField() { return m_master->selectedField(); }
    QString TableIDName() const { return m_master->keyField; }
    void SetTableIDName(const QString &name) { m_master->keyField = name; }
    QString FindFieldName() const { return m_szFindField; }
    void SetFindFieldName(const QString &name) { m_szFindField = name; }

    // --- rights ---
    const ListRights &Rights() const { return m_master->rights; }
    // The list of the window (the master list).
    ListPane *masterPane() const { return m_master; }
    bool CanInsert() const { return m_master->rights.CanInsert; }
    void SetCanInsert(bool Value) { m_master->setCanInsert(Value); }
    bool CanModify() const { return m_master->rights.CanModify; }
    void SetCanModify(bool Value);
    bool EnabledModify() const { return m_master->rights.EnabledModify; }
    void SetEnabledModify(bool Value);
    bool CanDelete() const { return m_master->rights.CanDelete; }
    void SetCanDelete(bool Value) { m_master->setCanDelete(Value); }
    // No inserting, modifying or deleting through the list.
    void SetMasterReadOnly();
    bool CanInsertJog() const { return m_master->rights.CanInsertJog; }
    bool CanModifyJog() const { return m_master->rights.CanModifyJog; }
    bool CanDeleteJog() const { return m_master->rights.CanDeleteJog; }
    bool CanHideInsert() const { return m_master->rights.CanHideInsert; }
    void SetCanHideInsert(bool Value) { m_master->rights.CanHideInsert = Value; }
    bool CanHideModify() const { return m_master->rights.CanHideModify; }
    void SetCanHideModify(bool Value) { m_master->rights.CanHideModify = Value; }
    bool CanHideDelete() const { return m_master->rights.CanHideDelete; }
    void SetCanHideDelete(bool Value) { m_master->rights.CanHideDelete = Value; }
    bool CanUserModify() const { return m_master->rights.CanUserModify; }
    void SetCanUserModify(bool Value) { m_master->rights.CanUserModify = Value; }
    bool GetUserModify() const { return m_master->rights.GetUserModify; }
    bool CanUserMustvisibleowner() const { return m_master->rights.CanUserMustvisibleowner; }
    bool CanMasterLog() const { return m_master->rights.CanLog; }
    void SetCanMasterLog(bool Value) { m_master->rights.CanLog = Value; }
    bool CanVisibleMasterSaveas() const { return m_master->rights.CanVisibleSaveas; }
    void SetVisibleMasterSaveas(bool Value);
    bool CanVisibleFileMasterImport() const { return m_master->rights.CanVisibleFileImport; }
    void SetVisibleFileMasterImport(bool Value);
    // Applies the window's right (Tag) to inserting, modifying and deleting.
    void UpdateJog();
    void removeAllRigths();
    // The service user may do everything; other users see no "Kötelező mezők".
    void SetUjModositTorolVisibleCsaladsegites();
    virtual bool GetEnabledModifyJog() { return true; }
    // Shows a database error: 547 (a reference refuses the delete) as "A rekord nem törölhető!".
    void HandleDatabaseErrors(int ErrorCode, const QString &szMessage);
    // Runs work; a database error it raises is shown as HandleDatabaseErrors shows it, and the
    // answer is false.
    bool TryDatabase(const std::function<void()> &work);
    // The same, with the error written to the error log first.
    bool TryDatabaseLogged(const std::function<void()> &work);
    // Appends "Dátum: <now>, Hiba: '<s>'" to the program's error log.
    static void ErrorSaveFile(const QString &s);

    // --- list ---
    // Rebuilds the SQL (filter, detailed search, order, row limit) and re-opens the list.
    virtual void RefreshMaster();
    virtual QString CalculateWhereString(QWidget *panel);
    virtual void PutFilterFields(DBGrid *grid, QWidget *panel);
    virtual void QueryFilterChange(QObject *Sender);
    virtual void QueryFilterEnter(QObject *Sender);
    virtual QString GetTrueFalse(Field *field, bool bValue);
    QString CalculateOrderString(DBGrid *grid, int nColumn);
    // True when the list has a record.
    virtual bool EnabledRecord();
    // True when the field m_szFindField of the current record is not Null.
    virtual bool IsSelectedItem();
    // Cancels an edit in progress and answers false; true while browsing.
    virtual bool CanClose();
    virtual void EditMode(bool bValue, DBGrid *grid, QWidget *FilterPanel, QWidget *ClientPanel);
    virtual void MasterDatavisible(bool bvalue);
    virtual void SetMasterDBGridHitList(bool Value);
    virtual void MasterAfterDelete() { }
    // Stores (bRead false) or restores the value of a data-aware control (lookup box: its
    // key as an integer, edit: text, check box: Boolean, date picker: date, today by
    // default) under the control's name in the window's section; answers true.
    virtual bool SerializeComponentState(QWidget *Comp, bool bRead);
    // The update handler descendants give to their own actions: enabled exactly while the
    // list is in edit or insert state.
    void actMasteractionUpdate(QAction *action);
    // Mode 2 or 3: q shows only its rows whose Aktiv is true; any other mode: all rows. The
    // list is opened again either way.
    static void szures_aktivra(Dataset &q, int mode) { SzuresAktivra(q, mode); }
    // "OK" of a chooser: enabled on a browsed, active record (and as the window's lists ask).
    virtual void RefreshOkBtn();
    void EnableDatasetActions(Dataset *dataSet, bool bCanInsert, bool bCanModify, bool all)
    {
        EnableListActions(this, ActionList1->actions(), dataSet, bCanInsert, bCanModify, all);
    }
    // Enables the master's post and cancel buttons only while dset is not being edited.
    void SetPostCancelButtonEnabled(Dataset *dset);
    // The name of a temporary table private to this window: table, "_", a number of its own.
    QString TempTablaNev(const QString &tabla) const
    {
        return tabla + QLatin1Char('_') + QString::number(m_tempNumber);
    }
    // That number: the window's own, unique in the program.
    qint64 TempTablaSzam() const { return m_tempNumber; }
    void setDialogMaxWin();
    // Focuses the first control of a container (unless a filter control was focused).
    void SetFirst(QWidget *control);
    // Required fields' labels in red (or back to the text colour).
    void Szinez(QWidget *control, bool red);
    // Empties the filter controls.
    void ClearControls(QWidget *panel);
    // The condition of one field: Prefix, the origin and Suffix, once for every alternative
    // of an origin that joins them by " OR ".
    static QString FormatOrigin(const QString &Prefix, const QString &Origin, const QString &Suffix)
    {
        return FormatFilterOrigins(Origin, [&](const QString &piece) {
            return Prefix + QLatin1Char(' ') + piece + QLatin1Char(' ') + Suffix;
        });
    }
    static QString FormatOrigins(const QString &Origin, const std::function<QString(const QString &origin)> &condition)
    {
        return FormatFilterOrigins(Origin, condition);
    }
    // Fits a label's caption (and a marker) into MaxWidth pixels, the full caption as hint.
    static QString SetLabelCaption(QLabel *lbl, int MaxWidth, const QString &MarkerString)
    {
        return FitLabelCaption(lbl, MaxWidth, MarkerString);
    }
    // The filter controls of a panel, in column order.
    QList<QWidget *> FilterControls(QWidget *panel) const { return ListPane::FilterControlsOf(panel); }
    // A combo box of a lookup field's values (first item " ").
    static void ComboBoxFill(QComboBox *cb, Field *NField) { FillLookupCombo(cb, NField); }
    // Presets a filter from outside: a detailed-search condition and a field's filter text.
    void SetFilterwhere(const QString &RegsaveSearchString, const QString &FieldNameString, const QString &ValueString);
    void SetHitFilterwhere(const QString &RegsaveSearchString, const QString &FieldNameString,
                           const QString &ValueString);
    bool SetFilterFieldvalue(QWidget *panel, Field *MField, const QString &MValues);
    // Focuses the filter control of a grid column; without an index, the one the settings keep.
    void SetFilterControlFocus(int ColumnIndex);
    void SetFilterControlFocus();
    // The filter cells' values as "Field=value" lines (what the settings keep).
    QStringList FilterCellValues() const { return m_master->filterCellValues(); }

    // --- output ---
    // Writes the list to a file of the kind of the save dialog's filter (1 XML, 2 XML data
    // set in place of the datagram, 3 CSV, 4 spreadsheet, 5 SQL script, 6 Word, 7 HTML).
    void SaveMasterAs(const QString &fileName, int filterIndex) { SaveListAs(*this, *m_master, fileName, filterIndex); }
    // Imports a spreadsheet, CSV, dBase or list file into the list, then reloads it.
    void ImportMaster(const QString &fileName);
    // Writes a query to an XML file under the root element Tablename (Windows-1250).
    bool SaveMasterToXMLFile(Dataset *dsTable, const QString &szFileName, const QString &Tablename)
    {
        return SaveListToXMLFile(*this, dsTable, szFileName, Tablename);
    }
    // Applies the stored column visibility to the grid.
    bool SetDbGridFieldsvisible(DBGrid *grid);
    QString saveMasterTablename() const { return m_master->saveTablename; }
    void SetsaveMasterTablename(const QString &name) { m_master->saveTablename = name; }
    // The file dialogs of the output actions; tests replace them.
    static inline std::function<QString(QWidget *parent, const QString &title, const QString &filters,
                                        int *filterIndex)>
        SaveFileChooser;
    static inline std::function<QString(QWidget *parent, const QString &title, const QString &filters)> OpenFileChooser;

    int MasterSort() const { return m_master->sort; }
    void SetMasterSort(int value) { m_master->sort = value; }
    bool ColumnsAutoSort() const { return FColumnsAutoSort; }
    void SetColumnsAutoSort(bool on);
    bool NoTrimDateInOrderBY() const { return FNoTrimDateInOrderBY; }
    void SetNoTrimDateInOrderBY(bool on) { FNoTrimDateInOrderBY = on; }
    bool CanSelectTopN() const { return m_master->rights.CanSelectTopN; }
    void SetCanSelectTopN(bool b);
    int TopNumber() const { return FTopNumber; }
    void SetTopNumber(int n) { FTopNumber = n; }
    bool IsTopNSelect() const { return m_master->rights.CanSelectTopN && MindenTetelMegjelenitese; }
    TFilterSettings FilterSettings() const { return FFilterSettings; }
    void SetFilterSettings(TFilterSettings Value);
    bool InFilter() const { return m_master->inFilter; }
    bool InRefreshMaster() const { return m_master->inRefresh; }
    bool MasterDataChanged() const { return FMasterDataChanged; }
    bool ConfirmDelete() const { return FConfirmDelete; }
    void SetConfirmDelete(bool on) { FConfirmDelete = on; }
    bool EscKeyToClose() const { return m_keys->escKeyToClose; }
    void SetEscKeyToClose(bool on) { m_keys->escKeyToClose = on; }
    bool EnterInsteadOfTab() const { return m_keys->enterInsteadOfTab; }
    void SetEnterInsteadOfTab(bool on) { m_keys->enterInsteadOfTab = on; }
    bool InactiveGridCellsColorize() const { return FInactiveGridCellsColorize; }
    void SetInactiveGridCellsColorize(bool on);
    bool CanMasterDBGridHitList() const { return m_master->rights.CanDBGridHitList; }
    bool GetRequiredHitListResult() const { return m_master->rights.GetRequiredHitListResult; }
    bool InVisiblePagemaster() const { return m_master->inVisiblePage; }
    bool CanSetFirstPage() const { return m_master->rights.CanSetFirstPage; }
    void SetCanSetFirstPage(bool on) { m_master->rights.CanSetFirstPage = on; }
    // Off (the default), the lookup boxes of the edit area open only while the record is
    // edited; on, they open while browsing too (to look, not to choose).
    bool CanDropDownInBrowseMode() const { return m_master->rights.CanDropDownInBrowseMode; }
    void SetCanDropDownInBrowseMode(bool Value) { m_master->setDropDownInBrowseMode(Value); }
    // On (the default), the lookup boxes show the current rows of their lists whenever the
    // list moves to another record; switching it on reads them at once.
    bool CanRXLookupSourceRefresh() const { return FRXLookupSourceRefresh; }
    void SetRXLookupSourceRefresh(bool Value);
    bool CanFiltersavetoreg() const { return m_master->rights.CanFiltersavetoreg; }
    void SetCanFiltersavetoreg(bool on) { m_master->rights.CanFiltersavetoreg = on; }
    bool GetMasterSearchFields() const { return FGetMasterSearchFields; }
    void SetGetMasterSearchFields(bool on) { FGetMasterSearchFields = on; }
    bool VisibleFind() const { return plMasterTop->isVisibleTo(this); }
    QStringList Szukitesek() const { return FSzukitesek; }
    QStringList MasterSzukitesek() const { return FMasterSzukitesek; }
    QString SaveMasterFilterwhere() const { return SaveWhereString; }
    int FilterDelay() const { return m_nFilterDelay; }
    int CommandTimeout() const { return m_master->commandTimeout; }
    // Rows of the grid drawn in bold (none in the base).
    virtual bool IsMasterRowBold(int row) const
    {
        Q_UNUSED(row);
        return false;
    }
    // The field of a grid column; before the list opens, the visible declared fields.
    Field *MasterColumnField(int column) const { return m_master->columnField(column); }
    // The width of a field's grid column, applied whenever the list re-opens.
    void SetMasterColumnWidth(const QString &fieldName, int width) { m_master->setColumnWidth(fieldName, width); }

    // --- design ---
    QWidget *plMaster = nullptr;
    QSplitter *splMaster = nullptr;
    QWidget *plMasterTopGrid = nullptr;
    QWidget *plMasterTop = nullptr;
    QLabel *lbMasterSzukites = nullptr;
    QWidget *plMasterFilter = nullptr;
    QToolButton *btnBaseMasterFilter = nullptr;
    QWidget *plMasterGrid = nullptr;
    DBGrid *dbgMaster = nullptr;
    QLabel *plemptyMaster = nullptr;
    QWidget *plMasterClient = nullptr;
    QTabWidget *pageMaster = nullptr;
    QToolButton *SbMastervisible = nullptr;
    QWidget *plMasterBottom = nullptr;
    ActionButton *btnOK = nullptr;
    ActionButton *btnMasterPost = nullptr;
    ActionButton *btnMasterCancel = nullptr;
    ActionButton *btnMasterAppend = nullptr;
    ActionButton *btnMasterEdit = nullptr;
    QLabel *lbMasterKotelezo = nullptr;
    ActionButton *btnHelp = nullptr;
    ActionButton *btnMegsem = nullptr;
    ActionButton *btnExit = nullptr;
    Dataset *quMaster = nullptr;
    DataSource *dsMaster = nullptr;
    SqlCommand *quMasterDelete = nullptr;
    QTimer *timMaster = nullptr;
    QMenu *popupMaster = nullptr;
    QMenu *popupBaseMasterFilter = nullptr;
    QMenu *mNyomtat = nullptr;

    QAction *actOK = nullptr;
    QAction *actMegsem = nullptr;
    QAction *actExit = nullptr;
    QAction *actSugo = nullptr;
    QAction *actRefreshMaster = nullptr;
    QAction *actClearMasterFilters = nullptr;
    QAction *aSearchFields = nullptr;
    QAction *aClearReszletesKereses = nullptr;
    QAction *aNewsearschfield = nullptr;
    QAction *ActVisiblepagemaster = nullptr;
    QAction *ActAllView = nullptr;
    QAction *ActUserView = nullptr;
    QAction *ActMasterSearchPrint = nullptr;
    QAction *ActdbgMasterSetcolumns = nullptr;
    QAction *FileSaveMasterAs = nullptr;
    QAction *FileMasterImport = nullptr;
    QAction *ActsetMasterfieldreg = nullptr;
    QAction *ActMasterjogfield = nullptr;
    QAction *ActMasterJogAction = nullptr;
    QAction *actElemNyomtat = nullptr;
    QAction *actListaNyomtat = nullptr;
    QAction *aReszletek = nullptr;
    QAction *aFieldClear = nullptr;
    QAction *actMasterFilterPanelShow = nullptr;
    QAction *actMasterVisszavonas = nullptr;
    QAction *TalalatiListaSzukitese = nullptr;
    QAction *SpecilisquMaster = nullptr;

    // Post errors: the first text found in the engine's message shows the message of the
    // same index instead.
    QStringList checkConstraints;
    QStringList constraintsMessages;

    // The user's choice of the row limit (settings).
    bool MindenTetelMegjelenitese = true;
    bool MasterDebug = false;
    bool SaveMasterSQL = false;
    // After a post: on, the filter row is emptied and the list reloaded without filter.
    bool AutoRefresh = true;
    // On, the refresh action re-opens the window's other lists.
    bool m_bAutoRefresh = false;
    bool m_bRefreshFilterPanel = false;
    QString FullMetaSearchString;
    QString FullMetaSearchSzukitesekString;
    QString DetailSearchWhereString;
    QString OrderString;

Q_SIGNALS:
    // After the window has been shown.
    void OnAfterShow();

protected:
    void FormCreate(QObject *Sender) override;
    void FormClose(QObject *Sender, TCloseAction &Action) override;
    void FormDestroy(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    void SetMDIForm() override;
    void SetDialogForm() override;
    void updateDataSetAction(QAction *action) override;
    void executeDataSetAction(QAction *action) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // The events of every list of the window (ListPaneHooks): each list's own work. The
    // master list's events arrive through the handlers below, which descendants override.
    void ListAfterOpen(ListPane &pane) override;
    void ListBeforeClose(ListPane &pane) override;
    void ListAfterScroll(ListPane &pane) override;
    void ListNewRecord(ListPane &pane) override;
    void ListBeforeInsert(ListPane &) override { }
    void ListAfterInsert(ListPane &pane) override;
    void ListBeforeEdit(ListPane &pane) override;
    void ListBeforePost(ListPane &pane) override;
    void ListAfterPost(ListPane &pane) override;
    void ListBeforeCancel(ListPane &) override { }
    void ListAfterCancel(ListPane &pane) override;
    void ListStateChange(ListPane &pane) override;
    void ListBeforeDelete(ListPane &pane) override;
    void ListAfterDelete(ListPane &pane) override;
    void ListDataChange(ListPane &pane, Field *field) override;
    void ListPostInTransaction(ListPane &pane) override;
    void ListRefresh(ListPane &pane) override;
    void ListSaved(ListPane &pane) override;
    // After the delete statement removed the list's current record.
    virtual void ListRecordDeleted(ListPane &pane);

    // --- the save of a document ---
    // A window whose record is a document edited through a session turns it on. Its save action
    // then puts first what the window holds apart from the row (savePending), then what the
    // controls hold into the row, then runs the window's checks and questions (saveChecks)
    // before the transaction, so no box waits inside it, then posts; the session's writes follow
    // the row inside the transaction (saveResult) and ask nothing.
    void setDocumentSave(bool on) { FDocumentSave = on; }
    bool documentSave() const { return FDocumentSave; }
    // What the window holds apart from the row is saved first; false stops the save.
    virtual bool savePending() { return true; }
    // The checks and questions of the save; false (or Abort) stops it with the record as typed.
    virtual bool saveChecks() { return true; }
    // Around the post once the checks passed: before it, and after it (saved, or rolled back
    // with the record back in edit).
    virtual void saveStarting() { }
    virtual void saveFinished(bool saved) { Q_UNUSED(saved); }
    // In the master's BeforePost: true when the checks passed before this post's transaction;
    // a post that came another way runs them now, once for the post. A document's post runs
    // it before the window's BeforePost and stops when the checks fail.
    bool checkedForPost();
    // The master's BeforePost: a document's checks (checkedForPost), then quMasterBeforePost.
    void masterBeforePost(Dataset &ds);

    // A problem of the edit and a question of the save (PreSave.h).
    using SaveProblem = ::SaveProblem;
    using QuestionBox = ::QuestionBox;
    using SaveQuestion = ::SaveQuestion;
    template <class P>
    static SaveProblem problemOf(const P &p, bool error)
    {
        return saveProblemOf(p, error);
    }
    // Shows the problem and brings up its place; false. No problem: true.
    bool noProblem(const std::optional<SaveProblem> &p);
    void showProblem(const SaveProblem &p);
    // The page brought up and the field focused (either may be empty).
    void showPlace(const QString &page, const QString &field);
    // Asks the question; true for "Yes" (for WarningOkCancel: "OK").
    bool ask(const QString &text, QuestionBox box);

    // The pre-save hook of a document edited through a session, called by saveChecks in the
    // window's order before the transaction. A problem of the session is shown with its page
    // and field and stops the save; a question of the session, when due, is asked and its
    // answer kept in the answers the save is handed ("Yes" kinds); false when it stops the
    // save. The free functions preSaveProblem(problem) and preSaveQuestion(question), declared
    // beside the window for its session's types, say how they show (PreSave.h).
    template <class S, class K>
    bool sessionProblem(const S &session, K kind)
    {
        const auto p = session.problema(kind);
        return noProblem(p ? std::optional<SaveProblem>(preSaveProblem(*p)) : std::nullopt);
    }
    template <class S, class K, class A>
    bool sessionQuestion(const S &session, K kind, A &answers)
    {
        const auto k = session.kerdes(kind);
        if (!k)
            return true;
        const SaveQuestion q = preSaveQuestion(*k);
        const bool yes = ask(q.text, q.box);
        answers.removeAll(kind);
        if (yes)
            answers.append(kind);
        return !q.stops || yes == q.goOnWith;
    }
    // The result of the session's save inside the transaction: a failure raises, so the save
    // rolls back and shows its message; the record, back in edit, then shows its page and field.
    template <class R>
    void saveResult(const R &r)
    {
        if (!r.ok())
            saveFailed(r.uzenet, r.kod, r.lap, r.mezo);
    }
    [[noreturn]] void saveFailed(const QString &message, int code, const QString &page, const QString &field);

    // The master list's events under the system's names; descendants call the inherited
    // one first.
    virtual void quMasterAfterScroll(Dataset &) { ListAfterScroll(*m_master); }
    virtual void quMasterNewRecord(Dataset &) { ListNewRecord(*m_master); }
    virtual void quMasterBeforePost(Dataset &) { ListBeforePost(*m_master); }
    virtual void quMasterAfterCancel(Dataset &) { ListAfterCancel(*m_master); }
    virtual void quMasterStateChange(Dataset &) { ListStateChange(*m_master); }
    virtual void dsMasterDataChange(Field *field) { ListDataChange(*m_master, field); }
    virtual void quMasterBeforeDelete(Dataset &) { ListBeforeDelete(*m_master); }
    virtual void MasterPostInTransaction() { }

    // Strings of the list.
    QString WhereString;
    QString SaveWhereString;
    QString Regsave_SearchString;
    QStringList FSzukitesek;
    QStringList FMasterSzukitesek;
    QStringList FilterControlValues;
    int LastEnteredFilterControlIndex = 0;
    bool AutoSaveActiveFilterControlIndex = false;
    QPointer<QWidget> FActiveFilterControl;

protected:
    // The window's list and the pane a filter panel (or dataset) belongs to.
    ListPane *m_master = nullptr;
    // Every list of the window, the master first.
    QList<ListPane *> m_panes;
    ListPane *paneOfPanel(const QWidget *panel) const;
    ListPane &paneOf(const Dataset &ds) const;
    QList<ListPane *> panes() const;
    // Wires a list's events, timer, grid and filter button to the window.
    void connectPane(ListPane &pane);
    // Puts a list's built statement on its dataset and opens it (on a failure, its
    // template); writes the query log first when asked.
    void openList(ListPane &pane, const ListQuery &query, const std::function<void()> &resetFilter);
    // The column chooser of a list's grid; afterwards the columns follow the settings and
    // the filter row is built anew at the list's next opening.
    void chooseColumns(ListPane &pane);
    // The filter delay of a list is over: the list is read anew (not while it is edited).
    virtual void ListFilterDelayOver(ListPane &pane);
    // A click on a column title of a list.
    void ListTitleClick(ListPane &pane, int column);
    // The required fields' labels of the window's edit areas in red, or back.
    virtual void markRequired(bool red);
    bool isChooser() const { return GetFormStyle() == FormStyleModal; }
    bool anyListEditing() const;
    // Empties a list's filter cells without the filter delay (after a save).
    void clearListFilter(ListPane &pane);

private:
    // A part of the window: wires its actions and runs its dataset actions.
    friend class ZimraActions;

    void createZimraDesign();
    // The master pane's parts and actions under the window's names for them.
    void takeFromPane(ListPane &pane);
    void presetFilter(const QString &search, const QString &fieldName, const QString &value, bool param);
    // Insert, modify and delete, with the rights behind them, all on or all off.
    void grantAll(bool on);
    // The save action of a document (setDocumentSave).
    void saveDocument(QAction *action);

    QString m_szFindField;

    bool FInactiveGridCellsColorize = true;
    bool FColumnsAutoSort = false;
    bool FNoTrimDateInOrderBY = false;
    int FTopNumber = 500;
    TFilterSettings FFilterSettings = 0;
    bool FInParamFilter = false;
    bool FInClearControls = false;
    bool FInClearControlsLast = false;
    bool FGetMasterSearchFields = false;
    bool FMasterDataChanged = false;
    bool FConfirmDelete = true;
    bool FRXLookupSourceRefresh = true;
    bool FDocumentSave = false;
    bool FSaveChecked = false;
    QString FFailedPage;
    QString FFailedField;
    int m_nFilterDelay = 1000;

    qint64 m_tempNumber = 0;
    // Enter, Esc, Delete, the wheel and the grids' tooltips.
    std::unique_ptr<ListWindowKeys> m_keys;
    // The window's actions, the bottom bar's buttons and the popup menus.
    std::unique_ptr<ZimraActions> m_actions;
};

// Creates a browse-and-edit window as a modal chooser that returns the key field
// tableIDName, standing on the record that holds selectedValue.
template <class T>
T *CreateExModal(QObject *pOwner, int nUser, const QString &tableIDName, const QVariant &selectedValue)
{
    T *form = new T(pOwner, nUser, 0, FormStyleModal);
    form->SetTableIDName(tableIDName);
    form->AfterConstruction();
    form->SetSelectedFieldValue(selectedValue);
    return form;
}
