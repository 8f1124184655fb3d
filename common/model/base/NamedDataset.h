#pragma once
// A dataset of a window on the connection the window gives: named (its object name), with its
// statement.

#include <QString>

class Dataset;
class QObject;

Dataset *NewNamedDataset(QObject *owner, const QString &connectionName, const char *name, const QString &sql = {});
