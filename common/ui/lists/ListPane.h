#pragma once
// ListPane: one list of a list window, a widget with its own Designer form (ListPane.ui): the
// filter row above the grid, the edit area with its pages below it, the bar of buttons at the
// bottom and the list's own actions (refresh, filters, output, printing, columns). It holds the
// list's dataset, data source, delete statement and filter timer, its rights (ListRights), its
// sort, its restrictions, the record to return to after a refresh and the save of its records.
//
// A window places the pane in its form (the browse-and-edit window TfrmBaseZimra has one, the
// master pane; the master-detail window adds the detail pane) and attaches it in a role ("Master"
// or "Detail"): the role gives the pane's parts, actions and objects the system's names
// (dbgMaster, plMasterFilter, FileSaveMasterAs, quMaster, ... and dbgDetail, ...), under which
// settings and tests know them, and the shortcuts of its actions. The window reads what it
// needs from the pane's members; the pane writes nothing into the window. The filter row keeps
// its cells (control, field, caption); buildFilter() reads them into a ListFilter, and
// listQuery() makes the list's statement from it through ListQuery, every typed value bound.

#include "common/model/lists/ListFilter.h"
#include "common/model/lists/ListQuery.h"
#include "common/model/lists/ListRights.h"
#include "common/ui/lists/ListRoutines.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/data/SqlCommand.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class DBGrid;
class Dialect;
class QAction;
class QColor;
class QComboBox;
class QLineEdit;
class QLabel;
class QMenu;
class ActionButton;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolButton;
class SettingsKey;
class TfrmBaseMasterDetailZimra;
class TfrmBaseZimra;
class ListPane;
namespace Ui {
class ListPaneForm;
}

// The window's handlers of its lists' events: one set serves every list of the window, the
// pane tells which list raised the event. The browse-and-edit window does each list's own
// work in them (the master list reaches them through its system-named handlers quMaster...,
// which descendants override); the master-detail window adds the detail list's. A descendant
// that wants a detail list's event overrides the handler and looks at the pane.
class ListPaneHooks {
public:
    virtual ~ListPaneHooks() = default;
    virtual void ListAfterOpen(ListPane &pane) = 0;
    virtual void ListBeforeClose(ListPane &pane) = 0;
    virtual void ListAfterScroll(ListPane &pane) = 0;
    virtual void ListNewRecord(ListPane &pane) = 0;
    virtual void ListBeforeInsert(ListPane &pane) = 0;
    virtual void ListAfterInsert(ListPane &pane) = 0;
    virtual void ListBeforeEdit(ListPane &pane) = 0;
    virtual void ListBeforePost(ListPane &pane) = 0;
    virtual void ListAfterPost(ListPane &pane) = 0;
    virtual void ListBeforeCancel(ListPane &pane) = 0;
    virtual void ListAfterCancel(ListPane &pane) = 0;
    virtual void ListStateChange(ListPane &pane) = 0;
    // Deletes the current record through the list's delete statement; the dataset never
    // deletes the row itself.
    virtual void ListBeforeDelete(ListPane &pane) = 0;
    virtual void ListAfterDelete(ListPane &pane) = 0;
    virtual void ListDataChange(ListPane &pane, Field *field) = 0;
    // Work of a descendant that belongs to the same transaction as the row's own write;
    // raising rolls everything back.
    virtual void ListPostInTransaction(ListPane &pane) = 0;
    // Rebuilds the list's statement and reads the list anew (RefreshMaster, RefreshDetail).
    virtual void ListRefresh(ListPane &pane) = 0;
    // After a save: the list read again, standing on the saved record.
    virtual void ListSaved(ListPane &pane) = 0;
};

class ListPane : public QWidget {
    Q_OBJECT
public:
    enum class Role { Master, Detail };

    // The pane with its form; it works once a window attaches it.
    explicit ListPane(QWidget *parent = nullptr);
    // The pane of form in role, placed under parent.
    ListPane(TfrmBaseZimra *form, Role role, QWidget *parent);
    ~ListPane() override;

    // Names the pane's parts by role and creates its dataset, data source, delete statement
    // and timer; form is the list window whose list it is. Once.
    void attach(TfrmBaseZimra &form, Role role);

    TfrmBaseZimra *form() const { return m_form; }
    // "Master" or "Detail".
    const QString &role() const { return m_role; }
    bool isMaster() const { return m_role == QLatin1String("Master"); }
    // Hands the events of the list's dataset, data source and save to hooks. The window may
    // route some of them elsewhere afterwards (the dataset's handlers, dataChange).
    void connectEvents(ListPaneHooks &hooks);
    std::function<void(Field *field)> dataChange;

    // --- the list ---
    Dataset *query = nullptr;
    DataSource *source = nullptr;
    SqlCommand *deleteCommand = nullptr;
    QTimer *timer = nullptr;

    // --- parts: the filter row and the grid (topGrid) and the edit area (client) in the
    // splitter, the bar of buttons (bottom) ---
    QSplitter *splitter = nullptr;
    QWidget *topGrid = nullptr;
    QWidget *top = nullptr;
    QLabel *szukites = nullptr;
    QWidget *filterPanel = nullptr;
    QToolButton *filterButton = nullptr;
    QWidget *gridPanel = nullptr;
    DBGrid *grid = nullptr;
    QLabel *emptyLabel = nullptr;
    QWidget *client = nullptr;
    QTabWidget *pages = nullptr;
    QToolButton *pagesVisible = nullptr;
    QWidget *bottom = nullptr;
    ActionButton *okButton = nullptr;
    ActionButton *postButton = nullptr;
    ActionButton *cancelButton = nullptr;
    ActionButton *appendButton = nullptr;
    ActionButton *editButton = nullptr;
    // The "Kötelező mezők" label in its panel.
    QWidget *requiredPanel = nullptr;
    QLabel *requiredLabel = nullptr;
    ActionButton *helpButton = nullptr;
    ActionButton *megsemButton = nullptr;
    ActionButton *exitButton = nullptr;

    // --- list and output actions ---
    QAction *refresh = nullptr;
    QAction *clearFilters = nullptr;
    QAction *filterPanelShow = nullptr;
    QAction *saveAs = nullptr;
    QAction *import = nullptr;
    QAction *setFieldReg = nullptr;
    QAction *jogField = nullptr;
    QAction *jogAction = nullptr;
    QAction *visiblePage = nullptr;
    QAction *allView = nullptr;
    QAction *userView = nullptr;
    QAction *searchPrint = nullptr;
    QAction *newSearchField = nullptr;
    QAction *setColumns = nullptr;
    QAction *elemNyomtat = nullptr;
    QAction *listaNyomtat = nullptr;

    // The list's dataset actions (insert, edit, delete), set by the window.
    QAction *insertAction = nullptr;
    QAction *editAction = nullptr;
    QAction *deleteAction = nullptr;

    // --- state ---
    ListRights rights;
    // The rights that show or hide an action keep it in step.
    void setCanInsert(bool on);
    void setCanModify(bool on);
    void setCanDelete(bool on);
    void setVisibleSaveas(bool on);
    void setVisibleFileImport(bool on);
    // The SQL the window wrote (the template of every refresh), taken at creation.
    QString sqlTemplate;
    // The sorted column + 1, negative for descending; 0 unsorted.
    int sort = 0;
    // The restrictions of the list as shown to the user, one per line.
    QStringList szukitesek;
    bool inFilter = false;
    bool inRefresh = false;
    bool firstRefresh = true;
    bool inInsert = false;
    bool inEdit = false;
    bool inVisiblePage = true;
    ListPost post;
    QString saveTablename;
    QString saveFilename;
    // The list's command time-out from the settings, seconds.
    int commandTimeout = 30;

    // --- chooser: the key field's value of the current record ---
    QString keyField;
    QVariant selectedValue() const;
    void selectValue(const QVariant &value);
    // Binds a caller's field (its dataset must be edited for OK) and moves to its value.
    void bindSelectedField(Field *field);
    // Writes the chosen key into the bound field while its dataset is being edited.
    Field *selectedField();
    bool hasSelectedField() const { return !m_selectedDataset.isNull(); }
    bool selectedFieldEditing() const { return m_selectedDataset && m_selectedDataset->isEditing(); }

    // --- the record to return to after the list is read anew ---
    QVariant savedID;
    QStringList savedFields;
    QVariantList savedValues;
    // After a post: the identity value (with skipEmptyId, not a Null or 0 one), else the
    // fields that find the record.
    void rememberPosted(bool skipEmptyId);
    // Before the list closes, unless a record is already remembered.
    void rememberCurrent();
    // Moves to the remembered record and forgets it; true when found.
    bool relocate();
    // The last opening found the remembered record.
    bool relocated = false;
    void forgetLocation();
    Field *firstAutoIncField() const;

    // --- menus ---
    // The list's "Nyomtat" submenu (hidden) with its two print actions.
    QMenu *newPrintMenu(const QString &name) const;
    // The filter button pops menu up at its right edge.
    void setFilterMenu(QMenu *menu);

    // --- the edit area ---
    // Off, the lookup boxes of the edit area open only while the record is edited.
    void setDropDownInBrowseMode(bool on);
    // The form shows the edit area (taken at creation).
    bool clientShownByForm = false;
    int clientHeight = 0;

    // --- upkeep ---
    // The grid's colour (its empty-list panel's too).
    void setGridColor(const QColor &colour);
    bool hasRows() const;
    bool isEditing() const { return query->isEditing(); }
    void updateEmptyPanel();
    void updateSortMarker(bool autoSort);
    void setColumnWidth(const QString &fieldName, int width);
    // Every column at least as wide as its title and its field's display width; the widths
    // the window set where wider.
    void applyColumnWidths();
    // The field of a grid column; before the list opens, the visible declared fields.
    Field *columnField(int column) const;
    int columnCount() const;
    // The columns the user's settings show, among those the form shows (a column hidden on
    // the form never shows); the first call takes the form's columns.
    void applyColumnSettings(SettingsKey *settings, const QString &section);
    // Offers every column of the form in the column chooser, whatever the settings hide now.
    void showFormColumns();
    // The list's statement from the window's SQL: the filter's conditions (columnConditions,
    // when not empty, stands in for the column conditions; the filter's searches follow) go in
    // front of the template's WHERE condition (or on a new WHERE line), the order line last,
    // rowLimit rows at most where the template allows it (0 for all).
    ListQuery listQuery(const ListFilter &filter, const QString &columnConditions, const QString &order,
                        int rowLimit = 0) const;
    // The master list's ORDER BY expression of a column's field: dates trimmed to the day (or
    // the minute when the format shows hours), texts in the Hungarian collation.
    QString orderExpression(const Field *field, bool noTrimDate) const;

    // --- the filter row ---
    QList<QWidget *> filterControls() const;
    // The filter row's conditions with their narrowing lines.
    ListFilter buildFilter() const;
    // The filter the given cells of a filter row ask for.
    static ListFilter FilterOfCells(const QList<QWidget *> &controls);
    // Builds the filter row from the grid's columns (once); initial holds "Field=value" lines.
    // True when a value was given.
    bool buildFilterRow(const QStringList &initial, bool lookupCombos);
    void layoutFilterRow();
    // Removes the controls of the filter row, so the next build follows the columns.
    void dropFilterRow();
    // On, the filter row is built anew at the list's next opening (after the column chooser).
    bool rebuildFilterRow = false;
    // The filter cells' values as "Field=value" lines (what the settings keep).
    QStringList filterCellValues() const;
    // Writes a value into the text cell of a field; false when there is none.
    bool setFilterFieldValue(Field *field, const QString &value);
    // The filter control under a grid column; none when the column has none.
    QWidget *filterControlOfColumn(int column) const;
    // The grid column of a field (by name); -1 when not shown.
    int columnOfField(const Field *field) const;
    // Empties the filter controls of a panel; beforeLast runs before the last one is emptied.
    static void ClearFilterControlsOf(QWidget *panel, const std::function<void()> &beforeLast = {});

    // The filter controls of any panel, in column order.
    static QList<QWidget *> FilterControlsOf(QWidget *panel);

    // The parts and actions of the pane's form with their names in a role, for a check of
    // the forms that place or fill a pane.
    static QStringList PartNames(Role role);

private:
    void createObjects();
    void nameParts();
    void setUpParts();
    void setUpActions();

    std::unique_ptr<Ui::ListPaneForm> m_ui;
    TfrmBaseZimra *m_form = nullptr;
    QString m_role;
    QPointer<Dataset> m_selectedDataset;
    QString m_selectedFieldName;
    QHash<QString, int> m_columnWidths;
    QStringList m_formColumns;
    bool m_formColumnsTaken = false;
    bool m_filterRowConnected = false;
};

// Grid cells of the list windows: inactive records (Aktiv false) in silver, mistaken
// registrations (Tevesiktatas) struck out, Boolean values as check boxes (Null as an empty
// cell); with boldRows, the rows the window names in bold.
class ZimraGridDelegate : public QStyledItemDelegate {
public:
    ZimraGridDelegate(DBGrid *grid, TfrmBaseZimra *form, bool boldRows);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    DBGrid *m_grid;
    TfrmBaseZimra *m_form;
    bool m_boldRows;
};

// The value of a chooser's key field in the current record (Null when none).
QVariant ChooserKeyValue(const Dataset &ds, const QString &keyField);
// Moves a chooser's list to a key: Null to the first record; otherwise an exact match first
// (a beginning alone would take 10 for 1), else one without regard to case, as a beginning.
void LocateChooserKey(Dataset &ds, const QString &keyField, const QVariant &value);

// The first identity field of a list, or none.
Field *FirstAutoIncField(const Dataset &ds);
// The fields and values that find the current record again after the list is read anew: the
// update keys, else every filled data field (an empty text and an integer 0 count as empty).
void RecordLocator(const Dataset &ds, QStringList &fields, QVariantList &values);

// Appends " AND " and the condition (just the condition to an empty text).
void AndString(QString &BaseString, const QString &andstring);
// A number, or a number after one relational operator ("<>", "<=", ">=", "<", ">", "=").
bool IsValidRelationString(const QString &s);
// The condition of one field, once for every alternative of an origin that joins them by " OR ".
QString FormatFilterOrigins(const QString &Origin, const std::function<QString(const QString &origin)> &condition);
// Fits a label's caption (and a marker) into MaxWidth pixels, the full caption as hint.
QString FitLabelCaption(QLabel *lbl, int MaxWidth, const QString &MarkerString);
// A combo box of a lookup field's values (first item " ").
void FillLookupCombo(QComboBox *cb, Field *NField);
// A filter cell of a field that filters nothing: read-only, out of the tab chain, greyed.
void SetFilterCellReadOnly(QLineEdit *edit);
