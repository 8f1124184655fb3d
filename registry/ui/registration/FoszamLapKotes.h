#pragma once
// How the registration window's pages bind their controls: a field of the case or document list,
// a look-up combo over one of the window's look-up lists.

#include "platform/data/DataSource.h"
#include "platform/ui/DBControls.h"

class Dataset;

// The window's look-up lists the pages' combos show.
struct FoszamKeresoListak {
    Dataset *savok = nullptr, *eloado = nullptr, *szervEgyseg = nullptr, *ugytipus = nullptr,
            *ugyirathelye = nullptr, *eljarasjellege = nullptr, *eljarastinditotta = nullptr,
            *irattarijel = nullptr;
};

inline void foszamMezoKotes(auto *control, DataSource *source, const char *field)
{
    control->setDataSource(source);
    control->setDataField(QString::fromLatin1(field));
}

inline void foszamKeresoKotes(DBLookupComboBox *box, Dataset *list, const char *key, const char *shown,
                              DataSource *source, const char *field)
{
    box->bindLookup(new DataSource(list, box), QString::fromLatin1(key), QString::fromLatin1(shown), source,
                    QString::fromLatin1(field));
}
