/*
 * Extends the result grid in two places: sorting by column is switched on once the base frame is
 * open, and the column widths are set anew after each statement that opens, while a failed one
 * leaves them alone.
 */
#include "childprotection/ui/lists/FrameListaGYVEredmeny.h"

TframeListaGYVEredmeny::TframeListaGYVEredmeny(QWidget *parent)
    : TframeListaEredmeny(parent)
{
    setObjectName(QStringLiteral("frameListaGYVEredmeny"));
}

void TframeListaGYVEredmeny::Open(int nUserID)
{
    TframeListaEredmeny::Open(nUserID);
    SetColumnsAutoSort(true);
}

bool TframeListaGYVEredmeny::openSql(const QString &sql)
{
    const bool open = TframeListaEredmeny::openSql(sql);
    if (open)
        SetColumnsSize(0);
    return open;
}
