#pragma once
// What the address registers' windows share: their lookup lists, the program types that pair
// and group, and capitalising keys.

#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class DBLookupComboBox;
class QEvent;
class QLineEdit;
class QObject;
class TfrmBaseZimra;

inline const QString PTellTelepulesTipus = QStringLiteral("TELEPULES");
inline const QString PTellIrszamTipus = QStringLiteral("IRANYITOSZAM");
inline const QString PTellKozterJellegTipus = QStringLiteral("KOZTERULET_JELLEG");

// Settlements and street groups are paired and grouped in child protection, welfare and
// payments (program types 13, 14, 15).
bool PairsWithPTell();

// A lookup list on the program's connection.
Dataset *newCimList(QObject *owner, const char *objectName);
// (Re)opens list with sql; a failure is shown by the window.
void openCimList(TfrmBaseZimra *window, Dataset *list, const QStringList &sql);
// Binds a lookup box over list (keyField, listField) to field of source.
void bindCimLookup(DBLookupComboBox *combo, Dataset *list, const QString &keyField, const QString &listField,
                   DataSource *source, const QString &field);

// Capitalises a typed key of edit: each word (words) or the first letter. True when the key
// was replaced (the event is then done).
bool CapitalizeKey(QLineEdit *edit, QEvent *event, bool words);
