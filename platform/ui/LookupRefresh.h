#pragma once
// Lookup lists that follow what other windows write: a lookup box's list is read again when a
// table it shows was written through the data layer since it was read (a unit added in its own
// window shows in the books window's unit box). A window does this when it is activated.

class QWidget;

// Every lookup box inside root whose list is stale reads it again.
void refreshChangedLookupLists(QWidget *root);
// From now on, whenever window is activated, its lookup boxes (also those on pages not shown)
// are brought up to date.
void refreshLookupListsOnActivation(QWidget *window);
