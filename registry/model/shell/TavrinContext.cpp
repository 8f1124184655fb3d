/*
 * Ignores invalid dates, keeping the earlier one, and builds the shared context at first use.
 */
#include "registry/model/shell/TavrinContext.h"

void TavrinContext::SetIktatasDatuma(const QDate &datum)
{
    if (datum.isValid())
        m_datum = datum;
}

TavrinContext &tavrinContext()
{
    static TavrinContext context;
    return context;
}
