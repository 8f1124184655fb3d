/*
 * Both save functions are inert here; the file one returns false.
 */
#include "programs/tavrin/naplo/LogSelect.h"

void TframeLogSelect::Mentes(bool)
{
}

bool TframeLogSelect::MentesFajlba(const QString &, int, bool)
{
    return false;
}
