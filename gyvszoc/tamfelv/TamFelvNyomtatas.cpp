/*
 * Both print functions ignore their arguments and return false without printing.
 */
#include "gyvszoc/tamfelv/TamFelvNyomtatas.h"

namespace TamFelvNyomtatas {

bool HatarozatNyomtatas(QWidget *, int, int)
{
    return false;
}

} // namespace TamFelvNyomtatas

bool PrintTorszlap(QObject *, int, bool)
{
    return false;
}
