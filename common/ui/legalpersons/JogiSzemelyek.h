#pragma once
// The open and pick functions of the legal persons register the other windows call. Every
// program with a deliverable uses the municipal window (TfrmJogiSzemelyekOnk); they forward to
// its functions with the same arguments.

#include <QVariant>

class Field;
class QObject;

// Opens the register as a child of the main window (the open one brought to front with
// bOneFrm); returns nothing.
void ShowJogiSzemelyFrm(QObject *pOwner, int nUser, bool bOneFrm);
// The pickers: bound to a key field (with the incoming-post row of a new legal person's name),
// on a value, and on a value reporting whether a legal person was saved. Each returns the modal
// result.
int ShowJogiSzemelyekDlg(QObject *pOwner, int nUser, Field *fdKeyField, int PostazoID);
int ShowJogiSzemelyekDlg(QObject *pOwner, int nUser, QVariant &Value);
int ShowJogiSzemelyekDlg(QObject *pOwner, int nUser, QVariant &Value, bool &Changed);
