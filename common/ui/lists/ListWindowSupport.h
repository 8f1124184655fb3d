#pragma once
// Pieces of a list window's work that need nothing of the window itself: a control's
// remembered value, the switch to active rows, the texts of a Boolean filter, the first
// control of an edit area and the link fields of a new dependent row.

#include <QString>

class Dataset;
class Field;
class QWidget;
class SettingsKey;

// Writes (bRead false) the value of a data-aware control to section of ri under the
// control's name, or reads it back into the control's field while its record is edited.
void SerializeControlState(SettingsKey &ri, const QString &section, QWidget *control, bool bRead);

// Reopens q with only its active rows (mode 2 or 3) or with every row again (other modes);
// the list's own statement is kept for the way back.
void SzuresAktivra(Dataset &q, int mode);

// The text a Boolean field's filter shows for bValue: the field's display values ("yes;no")
// when it has them, else "Igen"/"Nem".
QString BooleanFilterText(const Field *field, bool bValue);

// Focuses the first enabled control of control (of a page control: its current page, after
// turning to the first page when firstPage) that takes the focus by tab.
void FocusFirstControl(QWidget *control, const QWidget *window, bool firstPage);

// The fields of a new row of ds that bind it to its master row take the master row's values.
void CopyMasterLinkFields(Dataset &ds);
