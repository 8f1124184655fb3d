/*
 * Accepts the print call and returns without using its arguments.
 */
#include "gyvszoc/LakasFenntartQR.h"

void PrintLakasFenntart(QObject *pOwner, const TLakasFenntartQR *pParam, bool bPrint)
{
    Q_UNUSED(pOwner);
    Q_UNUSED(pParam);
    Q_UNUSED(bPrint);
}
