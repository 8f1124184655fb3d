/*
 * Adds a field to a dataset, captions it from UTF-8 text and sets its origin only when one is
 * given.
 */
#include "common/model/lists/ListaMezo.h"

Field &ListaMezoKeszit(Dataset &ds, const char *mezo, FieldKind fajta, const char *felirat, const char *eredet,
                       int meret)
{
    Field &f = ds.addField(QString::fromLatin1(mezo), fajta, meret);
    f.setDisplayLabel(QString::fromUtf8(felirat));
    if (eredet)
        f.setOrigin(QString::fromLatin1(eredet));
    return f;
}
