/*
 * Loads a year's books into a dataset and its combo box, and answers from that same dataset
 * whether the chosen book may be written to.
 */
#include "registry/ui/registration/GyujtoKonyvek.h"

#include "platform/data/Dataset.h"
#include "registry/model/registration/GyujtoFoszamService.h"

#include <QComboBox>
#include <QSignalBlocker>

void GyujtoKonyvekToltese(Dataset *qu, QComboBox *cb, const GyujtoFoszamService &gy, int ev, bool minden, int userId)
{
    qu->close();
    qu->setSql(gy.KonyvSql(minden));
    qu->setParam(QStringLiteral("EV"), ev);
    if (!minden)
        qu->setParam(QStringLiteral("USERID"), userId);
    qu->open();
    // Refilling the combo must not look like a choice to the window.
    const QSignalBlocker b(cb);
    cb->clear();
    const Field *id = qu->fieldByName(QStringLiteral("IktatoKonyvID"));
    const Field *nev = qu->fieldByName(QStringLiteral("Konyv"));
    for (int r = 0, n = qu->recordCount(); r < n; ++r)
        cb->addItem(nev->valueAt(r).toString(), id->valueAt(r));
    cb->setCurrentIndex(cb->count() > 0 ? 0 : -1);
}

bool GyujtoKonyvNyitott(Dataset *qu, qint64 konyv, bool evNyitott)
{
    // A closed year decides alone. Book 0, or a book that is not among the rows of qu, leaves the
    // year's answer standing.
    if (evNyitott && konyv > 0 && qu->locate(QStringLiteral("IktatoKonyvID"), konyv))
        return !qu->fieldByName(QStringLiteral("Lezart"))->asBoolean();
    return evNyitott;
}
