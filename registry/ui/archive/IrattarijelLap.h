#pragma once
// What the archive item windows share: the item's fields and code lists, the "Év:" chooser,
// the lookups of the pages and the composition of a non-central item's code.

#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"

#include <QList>
#include <QString>
#include <QVariant>

class DBLookupComboBox;
class QAction;
class QComboBox;

namespace irattarijellap {

// Whether the field's value differs from the stored one.
bool Valtozott(const Field *f);

// Whether any stored field of the item changed (the bookkeeping and shown-only fields aside).
bool AdatValtozott(const Dataset *ds);

// A field of the item table (alias J) with its label.
Field &TetelMezo(Dataset *ds, const char *name, FieldKind kind, int size, const char *label);

// A code list on the connection of master, owned by owner, with its data source.
Dataset *KodLista(QObject *owner, const Dataset *master, const char *name, const QString &sql,
                  DataSource *&source);

// The chooser filled with the years; the year ev stands in it also when it has no items.
void EvekFeltoltese(QComboBox *cbEv, const QList<int> &evek, int ev);

// A year chosen in the window: kept in evTarolt and shown by the chooser. False (nothing
// changed) for a year of 0 or less.
bool EvBeallitas(QComboBox *cbEv, int &evTarolt, int ev);

// The case type, retention and archive-transfer lookups of the pages bound to the item.
void KodListakKotese(DataSource *master, DBLookupComboBox *dblcUgytipus, DataSource *dsUgytipus,
                     DBLookupComboBox *dblcselejtid, DataSource *dsSelejtkod, DBLookupComboBox *dblcLtID,
                     DataSource *dsLevido);

// Whether a change of the field composes the code anew.
bool KodotErinti(const Field *field);

// The code of the item in ds composed from the number szam in the year ev.
QString UjKod(Dataset *ds, const QString &szam, int ev);

// A new item: active, of the year, local, not yet logged.
void UjTetel(Dataset *ds, int ev);

// The delete action reads "Visszaállítás" on an inactive item, "Töröl" otherwise.
void TorlesFelirat(Dataset *ds, QAction *aDeleteDS);

// The row saved last becomes the current one again (mentett is emptied).
void MentettreAll(Dataset *ds, QVariant &mentett);

} // namespace irattarijellap
