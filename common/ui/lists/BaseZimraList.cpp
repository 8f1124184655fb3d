// TfrmBaseZimra: reading the list (its statement, order and row limit), the filter row, the
// sort and the columns.

#include "common/ui/lists/BaseZimra.h"
#include "platform/data/DeclaredColumns.h"
#include "common/ui/lists/ListRoutines.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "common/ui/lists/ZimraListStatement.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/Selectgridvisible.h"
#include "platform/ui/DBGrid.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
// ---------------------------------------------------------------------------
// The list


void TfrmBaseZimra::ListAfterOpen(ListPane &pane)
{
    HideUndeclaredColumns(*pane.query);
    // After the column chooser the filter row follows the new set of columns.
    if (pane.rebuildFilterRow || (&pane == m_master && m_bRefreshFilterPanel))
        pane.dropFilterRow();
    // The request to rebuild holds for one opening only, so later refreshes keep the filter row
    // with what was typed in it.
    pane.rebuildFilterRow = false;
    // This comes after the drop above, because a row built for the old set of columns has to be
    // gone before a new one is built.
    PutFilterFields(pane.grid, pane.filterPanel);
    // Counterpart of rememberCurrent() in ListBeforeClose: the row noted before closing is looked
    // up in the newly read list.
    pane.relocated = pane.relocate();
    if (&pane == m_master)
        WhereString.clear();
    pane.inRefresh = false;
    pane.updateEmptyPanel();
    pane.applyColumnWidths();
    pane.updateSortMarker(FColumnsAutoSort);
}

void TfrmBaseZimra::ListBeforeClose(ListPane &pane)
{
    pane.rememberCurrent();
}

void TfrmBaseZimra::SetColumnsAutoSort(bool on)
{
    FColumnsAutoSort = on;
    for (ListPane *pane : panes())
        pane->updateSortMarker(on);
}

void TfrmBaseZimra::ListTitleClick(ListPane &pane, int column)
{
    Field *f = pane.grid->columnField(column);
    // The click sorts only a data field with a known origin, and neither while a record is edited
    // nor with automatic sorting off. Otherwise the marker is set again from the pane's unchanged
    // sort, and nothing is read.
    if (!FColumnsAutoSort || pane.isEditing() || !f || !f->isDataField() || f->origin().isEmpty()) {
        pane.updateSortMarker(FColumnsAutoSort);
        return;
    }
    pane.sort = NextSort(pane.sort, column);
    ListRefresh(pane);
}

void TfrmBaseZimra::ListRefresh(ListPane &pane)
{
    // Only the master list is re-read here; a call for another pane does nothing.
    if (&pane == m_master)
        RefreshMaster();
}

void TfrmBaseZimra::chooseColumns(ListPane &pane)
{
    // Every column of the form is offered, also those the settings hide now.
    pane.showFormColumns();
    ShowSelectgridvisibleDlg(this, UserID(), RegIniFile(), this, pane.grid, GetRegSectionName());
    // showFormColumns() has brought the hidden columns back for the dialog, so the stored settings
    // must be applied again before the list is shown.
    pane.applyColumnSettings(RegIniFile(), GetRegSectionName());
    // Makes ListAfterOpen drop the filter row during the refresh below, so that its controls match
    // the chosen columns.
    pane.rebuildFilterRow = true;
    ListRefresh(pane);
}

QString TfrmBaseZimra::CalculateOrderString(DBGrid *grid, int nColumn)
{
    // The master grid has its own way from column to field, another grid is asked directly, and no
    // grid means no field. Without a field the result is empty. The expression itself is built by
    // the master pane in each case.
    Field *f = grid == dbgMaster ? MasterColumnField(nColumn) : grid ? grid->columnField(nColumn) : nullptr;
    return f ? m_master->orderExpression(f, FNoTrimDateInOrderBY) : QString();
}

void TfrmBaseZimra::RefreshMaster()
{
    m_master->firstRefresh = false;
    // ListAfterOpen clears this flag, and it is cleared once more at the end here for an opening
    // that did not get that far.
    m_master->inRefresh = true;
    plemptyMaster->setVisible(false);
    BusyList busy(quMaster);

    const ZimraListStatement statement(*m_master);
    // Order by the sorted column.
    if (const ZimraListStatement::Order order = statement.order(FColumnsAutoSort, FNoTrimDateInOrderBY);
        order.applies) {
        // When no order applies, OrderString keeps its earlier value. On an error the message is
        // logged and shown and the sort goes back to 0, so the next refresh does not start from
        // the column that failed.
        OrderString = order.text;
        if (!order.error.isEmpty()) {
            ErrorSaveFile(order.error);
            ShowErrorMessage(order.error);
            m_master->sort = 0;
        }
    }
    // The check for an empty text matters: splitting an empty string would give a list with one
    // empty line. A text of two lines gives two entries, shown ahead of those of the filter row.
    FMasterSzukitesek = FullMetaSearchSzukitesekString.isEmpty()
        ? QStringList()
        : FullMetaSearchSzukitesekString.split(QLatin1Char('\n'));
    // This call also fills FSzukitesek, so it has to run before the lines are appended below.
    WhereString = CalculateWhereString(plMasterFilter);
    FMasterSzukitesek << FSzukitesek;
    const int limit = ZimraListStatement::rowLimit(m_master->rights.CanSelectTopN,
                                                   BorderStyle() == bsDialog || GetFormStyle() == FormStyleModal,
                                                   MindenTetelMegjelenitese, FTopNumber);
    const ListQuery query = statement.query(FullMetaSearchString, WhereString, OrderString, limit);
    // From here WhereString is the condition of the whole query, not just that of the filter row.
    // The copy in SaveWhereString is needed because ListAfterOpen empties WhereString.
    WhereString = query.where();
    SaveWhereString = WhereString;
    // Only the fmFilter bit follows the condition. With a full search set and an empty condition,
    // fmFullMetaSearch stays on and fmFilter goes off.
    SetFilterSettings(WhereString.isEmpty() ? FFilterSettings & ~fmFilter : FFilterSettings | fmFilter);
    // On a failure the list returns to its template: no filter, no order, no row limit.
    openList(*m_master, query, [this] { SetFilterSettings(0); });

    // The list's own rules after opening.
    if (quMaster->state() == DatasetState::Browse) {
        // A list that has just come up in browse state has no record being entered or changed, so
        // marks left from before are dropped.
        m_master->inInsert = false;
        m_master->inEdit = false;
    }
    const bool hasRows = quMaster->isActive() && !quMaster->isEmpty();
    // Modifying is set again only when there is a row to modify and the right is given; otherwise
    // its state is left alone.
    if (hasRows && m_master->rights.CanModify)
        SetEnabledModify(GetEnabledModifyJog());
    FileSaveMasterAs->setEnabled(hasRows && m_master->rights.CanVisibleSaveas);
    m_master->inRefresh = false;
    m_master->updateSortMarker(FColumnsAutoSort);
}

void TfrmBaseZimra::openList(ListPane &pane, const ListQuery &query, const std::function<void()> &resetFilter)
{
    // The dataset is closed before the new statement is put on it. The template goes along to the
    // opening as the statement to fall back on, with resetFilter to bring the filter state in
    // line.
    pane.query->close();
    if (SaveMasterSQL)
        SaveListQueryLog(objectName(), pane.query->objectName(), query.finalSql());
    query.applyTo(*pane.query);
    OpenListWithFallback(*this, *pane.query, query.sql(), pane.sqlTemplate, resetFilter);
}

// ---------------------------------------------------------------------------
// Filter row

ListPane *TfrmBaseZimra::paneOfPanel(const QWidget *panel) const
{
    for (ListPane *pane : panes())
        if (pane->filterPanel == panel)
            return pane;
    return nullptr;
}

void TfrmBaseZimra::PutFilterFields(DBGrid *grid, QWidget *panel)
{
    ListPane *pane = paneOfPanel(panel);
    // Grid and panel must belong to the same pane; with a mismatched pair no row is built.
    if (!pane || pane->grid != grid)
        return;
    const bool anyInitial = pane->buildFilterRow(FilterControlValues, programIdentity().FiltersWithLookupCombos());
    // The delayed start and the edit mode below concern the master list alone; other panes are
    // finished once their row is built.
    if (pane != m_master)
        return;
    // Values given before the row was built filter the list at once.
    if (anyInitial)
        timMaster->start();
    // A row built while a record is being edited has new controls, so the edit mode is applied
    // again to include them.
    if (quMaster->isEditing())
        EditMode(true, grid, panel, plMasterClient);
}

QString TfrmBaseZimra::CalculateWhereString(QWidget *panel)
{
    // Cleared before the pane is looked up, so that an unknown panel does not leave the lines of
    // an earlier call behind.
    FSzukitesek.clear();
    ListPane *pane = paneOfPanel(panel);
    if (!pane)
        return QString();
    const ListFilter filter = pane->buildFilter();
    FSzukitesek = filter.lines();
    // This query has no statement of its own; it serves only to turn the filter into condition
    // text in the dialect of the pane's database.
    ListQuery query(pane->query->dialect(), QString());
    query.setFilter(filter);
    return query.where();
}

void TfrmBaseZimra::SetFilterwhere(const QString &RegsaveSearchString, const QString &FieldNameString,
                                   const QString &ValueString)
{
    if (!RegsaveSearchString.isEmpty())
        Regsave_SearchString = RegsaveSearchString;
    // Differs from SetHitFilterwhere in two ways: the search is also kept in Regsave_SearchString,
    // and FInParamFilter becomes true.
    presetFilter(RegsaveSearchString, FieldNameString, ValueString, true);
}

void TfrmBaseZimra::SetHitFilterwhere(const QString &RegsaveSearchString, const QString &FieldNameString,
                                      const QString &ValueString)
{
    presetFilter(RegsaveSearchString, FieldNameString, ValueString, false);
}

void TfrmBaseZimra::presetFilter(const QString &search, const QString &fieldName, const QString &value, bool param)
{
    // An empty search leaves the earlier search text, its flag and the filter settings as they
    // were.
    if (!search.isEmpty()) {
        FInParamFilter = param;
        FullMetaSearchString = search;
        SetFilterSettings(FFilterSettings | fmFullMetaSearch);
    }
    if (Field *f = fieldName.isEmpty() ? nullptr : quMaster->findField(fieldName)) {
        // The line shown for the search is the label and the value, so label "City" with value
        // "Szeged" gives "City=Szeged". RefreshMaster later splits this text into lines.
        FullMetaSearchSzukitesekString = f->displayLabel() + QLatin1Char('=') + value;
        SetFilterFieldvalue(plMasterFilter, f, value);
    }
}

bool TfrmBaseZimra::SetFilterFieldvalue(QWidget *panel, Field *MField, const QString &MValues)
{
    ListPane *pane = paneOfPanel(panel);
    return pane && pane->setFilterFieldValue(MField, MValues);
}

void TfrmBaseZimra::SetFilterControlFocus(int ColumnIndex)
{
    // With five columns the indexes 0 to 4 are accepted; others leave the focus and
    // FActiveFilterControl unchanged.
    if (ColumnIndex < 0 || ColumnIndex >= dbgMaster->datasetModel()->columnCount())
        return;
    if (QWidget *target = m_master->filterControlOfColumn(ColumnIndex)) {
        target->setFocus(Qt::OtherFocusReason);
        FActiveFilterControl = target;
    } else {
        // A column without a filter control gets no focus; the panel itself is noted as the active
        // one.
        FActiveFilterControl = plMasterFilter;
    }
}

void TfrmBaseZimra::SetFilterControlFocus()
{
    AutoSaveActiveFilterControlIndex = true;
    // Column 0 is used when there is no settings store or it holds no index yet.
    const int index = RegIniFile()
        ? RegIniFile()->readInteger(GetRegSectionName(), QStringLiteral("LastEnteredFilterControlIndex"), 0)
        : 0;
    SetFilterControlFocus(index);
}

void TfrmBaseZimra::QueryFilterChange(QObject *Sender)
{
    auto *w = qobject_cast<QWidget *>(Sender);
    Field *f = w ? FilterControlField(w) : nullptr;
    if (!f || f->dataset() != quMaster)
        return;
    // Stopping and starting begins the delay anew, so three quick keystrokes cause one refresh
    // after the last of them instead of three.
    timMaster->stop();
    timMaster->start();
}

void TfrmBaseZimra::QueryFilterEnter(QObject *Sender)
{
    auto *w = qobject_cast<QWidget *>(Sender);
    Field *f = w ? FilterControlField(w) : nullptr;
    if (!f)
        return;
    if (const int column = m_master->columnOfField(f); column >= 0)
        LastEnteredFilterControlIndex = column;
}

void TfrmBaseZimra::ListFilterDelayOver(ListPane &pane)
{
    pane.timer->stop();
    // A record being edited is never thrown away by a refresh; the filter takes effect at
    // the refresh after the save.
    if (pane.isEditing())
        return;
    // Once a filter is in effect, the refresh no longer counts as a required hit list, which
    // MasterDatavisible reads when it chooses what to show.
    if (&pane == m_master && pane.inFilter)
        pane.rights.GetRequiredHitListResult = false;
    ListRefresh(pane);
}

void TfrmBaseZimra::ClearControls(QWidget *panel)
{
    // Both flags are up only within this call, so code that runs while the controls are emptied
    // can tell it from typing.
    FInClearControls = true;
    ListPane::ClearFilterControlsOf(panel, [this] { FInClearControlsLast = true; });
    FInClearControls = false;
    FInClearControlsLast = false;
}

QString TfrmBaseZimra::GetTrueFalse(Field *field, bool bValue)
{
    return BooleanFilterText(field, bValue);
}

void TfrmBaseZimra::SetFilterSettings(TFilterSettings Value)
{
    FFilterSettings = Value;
    // Any bit that is set counts as a filter. In the button text the full search wins: with both
    // bits set it shows "*", not "+".
    m_master->inFilter = Value != 0;
    if (Value == 0)
        m_master->rights.GetRequiredHitListResult = false;
    const QString glyph = (Value & fmFullMetaSearch) ? QStringLiteral("*")
        : (Value & fmFilter)                         ? QStringLiteral("+")
                                                     : QStringLiteral("...");
    btnBaseMasterFilter->setText(glyph);
}

void TfrmBaseZimra::SetCanSelectTopN(bool b)
{
    m_master->rights.CanSelectTopN = b;
    TalalatiListaSzukitese->setVisible(b);
}

void TfrmBaseZimra::SetMasterDBGridHitList(bool Value)
{
    m_master->rights.CanDBGridHitList = Value;
    ActAllView->setVisible(Value);
    // The view by user also needs a UserID field in the list, not just the right.
    ActUserView->setVisible(Value && quMaster->findField(QStringLiteral("UserID")));
    ActMasterSearchPrint->setVisible(Value);
}

void TfrmBaseZimra::SetInactiveGridCellsColorize(bool on)
{
    FInactiveGridCellsColorize = on;
    for (ListPane *pane : panes())
        pane->grid->viewport()->update();
}

void TfrmBaseZimra::MasterDatavisible(bool bvalue)
{
    if (!m_master->rights.CanDBGridHitList)
        return;
    // When the form shows the client area by itself, that area stays visible and only the page and
    // the button that brings it back take turns.
    if (m_master->clientShownByForm) {
        pageMaster->setVisible(bvalue);
        plMasterClient->setVisible(true);
        SbMastervisible->setVisible(!bvalue);
        m_master->inVisiblePage = bvalue;
        // isVisible() is true only when the parents are shown too, so the action stays hidden on a
        // window that is not on screen yet.
        ActVisiblepagemaster->setVisible(plMasterClient->isVisible() && !bvalue
                                         && m_master->rights.GetRequiredHitListResult);
    } else {
        const bool show = !bvalue && m_master->rights.GetRequiredHitListResult;
        ActVisiblepagemaster->setVisible(show);
        // The client area stays as long as either the button or the page is shown in it. With
        // bvalue false and a required hit list, show is true, the page is hidden below and
        // inVisiblePage ends as false.
        plMasterClient->setVisible(show || pageMaster->isVisible());
        SbMastervisible->setVisible(show);
        if (show && pageMaster->isVisible())
            pageMaster->setVisible(false);
        m_master->inVisiblePage = pageMaster->isVisible();
    }
}
