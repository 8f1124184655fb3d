#pragma once
// Routines on the controls of edit windows: a label and the control it labels (its buddy, the
// "focus control") shown, hidden, enabled, moved or locked together; key handlers for edits;
// small field, list and grid routines; and TabSorrend, which orders the tab chain of a
// container by the controls' places on the screen.

#include "platform/data/Dataset.h"

#include <QChar>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class DBGrid;
class DBLookupComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QWidget;

// --- label pairs and geometry ---
void setLabelControlsVisible(const QList<QLabel *> &labels, bool b);
void setLabelControlVisible(QLabel *label, bool b);
void setLabelControlsEnabled(const QList<QLabel *> &labels, bool b);
void setLabelControlEnabled(QLabel *label, bool b);
void setLabelsColor(const QList<QLabel *> &labels, const QColor &color);
// The control's text red (a value its check finds wrong) or back in the text colour.
void setTextRed(QWidget *control, bool red);
void moveLabelControlLeft(QLabel *label, int left);
// l1 takes l2's place; l1's control takes the place of l2's control, or moves with l1 when
// l2 has none.
void MoveLabelControl(QLabel *l1, QLabel *l2);
// The label moves to left, top; its control moves by the same offset and takes width unless
// width is -1.
void MoveWFocusControl(QLabel *label, int left, int top, int width);
void MoveControl(QWidget *l1, QWidget *l2);
void MoveControl(QWidget *control, int left, int top, int width);
void ResizeControlSize(QWidget *l1, QWidget *l2);
// The label's control (an edit) read-only on a silver background, or editable on white.
void setLabelDBEditReadOnly(QLabel *label, bool b);
void setLabelEditReadOnly(QLabel *label, bool b);
void SetMenuEnabled(QMenuBar *menu, bool b);

// --- key handlers: each returns the key to pass on (QChar() drops it) ---
QChar KeyPhone(QChar key);
QChar KeyBillNumber(QChar key);
// Upper-cases the key typed at the start of the text or after a blank or a hyphen; a key typed
// over a selection lands at the selection's start.
QChar CapitalizeTextBox(const QLineEdit *edit, QChar key);
// Upper-cases the key typed at the start of the text.
QChar CapitalizeFirstCharTextBox(const QLineEdit *edit, QChar key);
// Delete empties the lookup's field of a record being edited.
void DelForLookup(DBLookupComboBox *lookup, int key);

// --- fields, lists and grids ---
// direction <= 0 writes the variable into the field, > 0 reads the field into it.
void setValue(int direction, int &value, Field *field);
void setValue(int direction, bool &value, Field *field);
void SetReqAll(Dataset *query, bool b);
void SetReqFields(const QList<Field *> &fields, bool b);
// 1 when every item is checked (also for none), 2 when some are, 0 when none is.
int IsCBItemsChecked(const QListWidget *list);
// The first column showing the field (case ignored), from the last with reverse; -1 for none.
int GetColumnIndexByName(const DBGrid *grid, const QString &fieldName, bool reverse);
// The shown values, each followed by "|".
QString GetSerializedData(const QList<QWidget *> &controls);
void _createLog();
void _log(const QString &tag, const QString &text);

// --- tab order ---
// The type a control takes part in the ordering with ("tdbedit", "tedit", "tbutton", ...,
// "tframe" for a frame); an empty text for a control that keeps its place.
QString TabSorrendTipus(const QWidget *control);
// Orders the tab chain of the container's direct children of the listed kinds by row (Top div
// 10), then by Left; equal places keep the container's order. Returns the controls in their
// new order. Computed in memory.
QList<QWidget *> TabSorrend(QWidget *form, QWidget *ct);
