/*
 * Hides the visible columns a query does not declare, and does nothing when it declares none.
 */
#include "platform/data/DeclaredColumns.h"

#include "platform/data/Dataset.h"

#include <algorithm>

void HideUndeclaredColumns(Dataset &query)
{
    const QList<Field *> fields = query.fields();
    if (std::none_of(fields.begin(), fields.end(), [](const Field *f) { return f->isDeclared(); }))
        return;
    // Declared fields are not touched, so one that is hidden stays hidden.
    for (Field *f : fields)
        if (!f->isDeclared() && f->isVisible())
            f->setVisible(false);
}
