#pragma once
// What a list window's BeforePost puts into the row after its required-field check: the
// recorder and time of the change, and the remembered values of flagged fields. A document
// whose edit session checked the fields calls it alone.

class TfrmBaseZimra;
class ListPane;

void PostRowData(TfrmBaseZimra &window, ListPane &pane);
