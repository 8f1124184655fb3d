#pragma once
// A dataset of a window on the program's connection: named (its object name), with its statement.

#include <QString>

class Dataset;
class QObject;

Dataset *NewNamedDataset(QObject *owner, const char *name, const QString &sql);
