#pragma once
// TUgyfelDM: the lookup lists of one client window, created with the window and freed with it.
// Each list is a dataset on the window's connection; open() reads it (again).

#include "platform/data/Dataset.h"

#include <QObject>

class TUgyfelDM : public QObject {
    Q_OBJECT
public:
    TUgyfelDM(QObject *owner, const QString &connectionName);

    Dataset *qVegzettseg = nullptr;
    Dataset *qAllampolgarsag = nullptr;
    Dataset *qCsaladiAllapot = nullptr;
    Dataset *qSzakkepzettseg = nullptr;
    Dataset *qUtca = nullptr;
    Dataset *qPenzNem = nullptr;
    Dataset *qTelepules = nullptr;
    Dataset *qSzulHely = nullptr;
    Dataset *qJovedelemTipus = nullptr;
    Dataset *qGazdasagiAktivitas = nullptr;
    Dataset *qMaganNyugdijPenztar = nullptr;
    Dataset *QFoglalkozas = nullptr;

    // Closes and opens a list; a failure raises DatasetError.
    static void open(Dataset *list);

private:
    Dataset *newList(const char *name, const QStringList &sql);

    QString m_connectionName;
};
