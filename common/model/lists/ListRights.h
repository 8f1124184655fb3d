#pragma once
// ListRights: what a list lets its user do and which of its tools it shows. One value per list
// (the master list of a browse-and-edit window, the detail list of a master-detail window);
// the window's setters keep the actions in step with it.

struct ListRights {
    // Editing the list's records.
    bool CanInsert = true;
    bool CanModify = true;
    bool EnabledModify = true;
    bool CanDelete = false;
    // What the window's right (its Tag) granted.
    bool CanInsertJog = false;
    bool CanModifyJog = true;
    bool CanDeleteJog = false;
    bool CanHideInsert = false;
    bool CanHideModify = false;
    bool CanHideDelete = false;
    bool CanUserModify = true;
    bool GetUserModify = true;
    bool CanUserMustvisibleowner = false;
    // Field and action rights taken by the sender's id (detail lists).
    bool CanFieldjogByPostazoID = false;
    bool CanActionjogByPostazoID = false;
    // Tools of the list.
    bool CanLog = false;
    bool CanVisibleSaveas = false;
    bool CanVisibleFileImport = false;
    bool CanFiltersavetoreg = false;
    bool CanDBGridHitList = false;
    bool GetRequiredHitListResult = true;
    bool CanVisiblePage = true;
    bool CanSetFirstPage = false;
    bool CanDropDownInBrowseMode = false;
    bool CanSelectTopN = false;
    // A chooser's OK without a row in this list.
    bool CanOKEmpty = false;
};
