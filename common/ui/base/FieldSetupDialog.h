#pragma once
// What the field set-up dialogs (detailed-search fields, field rights) and the column chooser
// share: their buttons, the check list of fields beside the list of field names, the "Ok" and
// "Mégse" actions and the one-transaction save with its error report.

#include "common/model/base/DBCommFunc.h"
#include "common/ui/base/FieldCheckList.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

class ActionList;
class Dataset;
class DatasetError;
class Dialect;
class QAction;
class QHBoxLayout;
class QLayout;
class QToolButton;
class QWidget;
class TfrmBase;

// A text-only button of the action.
QToolButton *CreateActionButton(QWidget *parent, const QString &name, QAction *action);

// The actions "Ok" (F12) and "Mégse" (Ctrl+F4) of a field set-up dialog, named ActOk and
// ActCancel, in the category "Mezők".
void AddFieldDialogActions(ActionList *actions, QAction *&ActOk, QAction *&ActCancel);

// The check list of fields with its label editor (edits up to 100 characters) and the list of
// field names beside it, their current lines kept together; children of dialog. Returns the
// layout that holds the two lists side by side.
QHBoxLayout *CreateFieldLists(QWidget *dialog, TFieldCheckListBox *&chlbField, QLineEdit *&E_displaylabel,
                              QListWidget *&LB_fieldname);

// The bottom panel plBottom of a dialog: its "Ok" and "Mégse" buttons (sbOk, sbCancel) on the
// right.
QWidget *CreateOkCancelPanel(QWidget *dialog, QAction *ok, QAction *cancel, QToolButton *&sbOk, QToolButton *&sbCancel);

// Lays a field set-up dialog out: the top panel, the lists (stretching), the bottom panel.
void LayOutFieldDialog(QWidget *dialog, QWidget *top, QLayout *lists, QWidget *bottom);

// Writes a failed save to the error log and shows it; a refused delete (a reference holds the
// row) as "A rekord nem törölhető!".
void ReportSaveError(TfrmBase *form, const DatasetError &error);

// Runs save in one transaction on the program's database and commits. Without a connection
// it says so. On a failure (a DatasetError from save or the commit) an edit of dataset is
// cancelled, everything is rolled back, the failure reported (ReportSaveError) and reload run
// (its own failure logged and shown); false then.
bool SaveInTransaction(TfrmBase *form, Dataset *dataset,
                       const std::function<void(QSqlDatabase &db, const Dialect &dialect)> &save,
                       const std::function<void()> &reload);
