#pragma once
// The database's schema as numbered steps. A step is one file database/schema/NNNN_<subsystem>_<what>.sql
// in a portable SQL subset with markers the dialect resolves:
//   {{AUTOINC}}   identity key column type ("ID {{AUTOINC}}")
//   {{MONEY}} {{BOOL}} {{FLOAT}} {{BIGINT}} {{TEXT}} {{BLOB}} {{GUID}}
//   {{DATE}} {{DATETIME}} {{TIME}}   column types
//   {{NOW}} {{TODAY}}                current date-time / date (for DEFAULT)
//   -- @sqlite / -- @postgres ... -- @end   lines for one engine only
// Statements end with ";" (not inside quotes, comments, $$ bodies or a trigger's BEGIN ... END).
// The last step applied is the DBParams value "SchemaVersion" (ParamInt).

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class Dialect;

struct SchemaStep
{
    int version = 0;
    QString name;  // "base_dbparams"
    QString sql;
};

class Schema
{
public:
    // The steps built into the program, in order. Empty with an error when two files share
    // a number, a name is malformed or a number is missing.
    static QList<SchemaStep> builtInSteps(QString *error = nullptr);
    static int latestVersion();

    // The last step applied: 0 on a database without DBParams, -1 (with an error) when
    // DBParams exists without "SchemaVersion" or cannot be read.
    static int currentVersion(QSqlDatabase &db, QString *error = nullptr);

    // Creates the schema on an empty database and upgrades an older one, each step in its
    // own transaction under an exclusive lock. A database newer than the steps is left
    // alone. Must not be called inside an open transaction.
    static bool update(QSqlDatabase &db, QString *error = nullptr);
    static bool update(QSqlDatabase &db, const QList<SchemaStep> &steps, QString *error = nullptr);

    // The statements of one step's text for a dialect: engine blocks chosen, markers
    // replaced, split at the ends of statements. Empty with an error on an unknown marker
    // or an unclosed block.
    static QStringList statements(const QString &sql, const Dialect &dialect,
                                  QString *error = nullptr);
};
