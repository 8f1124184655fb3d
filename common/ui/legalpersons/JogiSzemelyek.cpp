/*
 * These functions pass their arguments on unchanged, the two reference parameters included, and
 * keep no state, so picking, results and the values written back are decided in the municipal
 * window's functions.
 */
#include "common/ui/legalpersons/JogiSzemelyek.h"

#include "common/ui/legalpersons/JogiSzemelyekOnk.h"

void ShowJogiSzemelyFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    ShowJogiSzemelyOnkFrm(pOwner, nUser, bOneFrm);
}

int ShowJogiSzemelyekDlg(QObject *pOwner, int nUser, Field *fdKeyField, int PostazoID)
{
    return ShowJogiSzemelyekOnkDlg(pOwner, nUser, fdKeyField, PostazoID);
}

int ShowJogiSzemelyekDlg(QObject *pOwner, int nUser, QVariant &Value)
{
    return ShowJogiSzemelyekOnkDlg(pOwner, nUser, Value);
}

int ShowJogiSzemelyekDlg(QObject *pOwner, int nUser, QVariant &Value, bool &Changed)
{
    return ShowJogiSzemelyekOnkDlg(pOwner, nUser, Value, Changed);
}
