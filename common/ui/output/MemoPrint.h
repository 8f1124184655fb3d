#pragma once
// Printing a hit list through the word processor: every record of the list becomes lines
// "label: value" of a memo variable in the variable file, which a template then lays out.
//
// The list windows use it with the caption "Találati lista", the memo variable "&naplo" and the
// template "Talalatilista.rtf", after setting the Tag of every field to -1 and of the fields
// shown as grid columns to 0 (fields with flag 1 in a negative Tag are left out).

#include "platform/data/Dataset.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class TMemoPrint {
public:
    TMemoPrint(QObject *caller, Dataset *dset, const QString &caption, const QString &fname, const QString &memoVar);

    // createINI("0"): the template opens for the user.
    void showWP();
    // Writes the variable file from the list and opens the template; nyomtat "1" prints at once.
    void createINI(const QString &nyomtat);

    QPointer<QObject> caller;
    Dataset *dset = nullptr;
    QString caption;
    QString fname;
    QString memoVar;
    QStringList common;
    QStringList master;
    QStringList img_wp;
};
