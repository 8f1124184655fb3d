#pragma once
// What the two registration-template windows share: their code lists, the "..." pickers of the
// edit pages (enabled only while the template is edited; on OK the list is read again and the
// field takes the chosen key), the subject editor's "Makró mezők" and the opening as a window
// or as a picker.

#include "registry/ui/lists/BaseZimraIkt.h"

#include <QString>
#include <QVariant>
#include <functional>

class DataSource;
class Dataset;
class DBLookupComboBox;
class Field;
class QAction;
class QLineEdit;
class QObject;
class QWidget;

namespace SablonAblak {

// A list of the window's lookups on the master's connection, opened by the caller.
Dataset *Lista(QObject *owner, const Dataset *master, const char *name, const QString &sql, DataSource *&source);
// A lookup box showing the list's Megnevezes (or shownField) and editing field of the master.
void Kot(DBLookupComboBox *box, DataSource *list, DataSource *master, const char *field, const char *keyField = "ID",
         const char *shownField = "Megnevezes");

// A picker: gets the field's value, returns the modal result and, on OK, the chosen key in it.
using Valaszto = std::function<int(QVariant &value)>;
// The picker of field run for a record being edited: on OK the list is read again and the
// field takes the chosen key. Nothing happens while the record is browsed.
void Valasztas(Dataset *master, const char *field, Dataset *list, const Valaszto &picker);

// "Makró mezők": the macro the combo dialog gives, or empty on cancel.
QString MakroValasztas(QObject *owner);
// The macro written into the subject editor's text at its caret; the field takes the result.
void MakroBeszuras(QLineEdit *editor, Field *field, const QString &makro);
// The subject editor's pop-up menu: its own entries and action (shown while it is visible).
void TargyMenu(QLineEdit *editor, QAction *action);
// "Makró mezők" of a template being edited: the chosen macro at the editor's caret.
void MakroMezok(QObject *owner, Dataset *master, QLineEdit *editor, const char *field);

// What both windows set when they open: sorted by the first column and by column titles, no
// save or import of the list.
void Megnyitas(TfrmBaseZimraIkt *w);
// A new template: the subject "<Ugyfel> <Ugyfelcim>" in field, and active.
void UjSablon(Dataset *master, const char *field);

} // namespace SablonAblak
