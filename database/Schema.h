#pragma once
// The database's schema as numbered steps in series, one series per subsystem. A step is one
// file database/schema/<series>/NNNN_<what>.sql, numbered 1, 2, 3... within its series, in a
// portable SQL subset with markers the dialect resolves:
//   {{AUTOINC}}   identity key column type ("ID {{AUTOINC}}")
//   {{MONEY}} {{BOOL}} {{FLOAT}} {{BIGINT}} {{TEXT}} {{BLOB}} {{GUID}}
//   {{DATE}} {{DATETIME}} {{TIME}}   column types
//   {{NOW}} {{TODAY}}                current date-time / date (for DEFAULT)
//   -- @sqlite / -- @postgres ... -- @end   lines for one engine only
// Seed rows live in one file per series, database/seed/<series>.sql, in blocks that begin with a
// line "-- @rows <name>"; a step loads a block by holding the same line, so rows are applied once,
// with the step, and a later change of them is a new block loaded by a new step.
// Statements end with ";" (not inside quotes, comments, $$ bodies or a trigger's BEGIN ... END).
// Series are applied in the order of seriesOrder(), each in number order, so a step may rely on
// the earlier steps of its series and on earlier series only. The last step applied of each
// series is its row in the table SchemaSeries (Series, Version), written in the step's own
// transaction. A database of the former single numbering (DBParams "SchemaVersion") has its
// record moved into SchemaSeries on the first update.
// A step may declare a reference to a table a later step creates:
//   -- @reference EllFelvetel(UgyfelID) -> SzeUgyfel(UgyfelID)
// The update records it in SchemaReference and, in the transaction of every step applied (the
// declaring one included), installs each recorded reference whose parent table exists by then:
// on PostgreSQL a FOREIGN KEY ... NOT VALID (rows already there are not checked), on SQLite
// triggers that refuse a child row without parent and the delete or key change of a parent
// still named, with the engine's foreign-key message. Each reference is installed once.

#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class Dialect;

// A reference declared by a step: child table and column -> parent table and key column.
struct SchemaReference {
    QString table;
    QString column;
    QString parentTable;
    QString parentColumn;

    bool operator==(const SchemaReference &) const = default;
};

struct SchemaStep {
    QString series; // "admin"
    int version = 0; // number within the series
    QString name; // "rights"
    QString sql;
};

class Schema {
public:
    // The series in the order they are applied: base, admin, output; a new subsystem's series
    // is appended.
    static const QStringList &seriesOrder();

    // The steps built into the program, series by series in seriesOrder(). Empty with an error
    // when a folder is no listed series, a listed series has no steps, a file lies outside a
    // series or is misnamed, or two steps of a series share a number or one is missing.
    static QList<SchemaStep> builtInSteps(QString *error = nullptr);
    // The same for a folder laid out like the built-in one, with the series in the given order.
    static QList<SchemaStep> stepsIn(const QString &folder, const QStringList &order, QString *error = nullptr);

    // The number of built-in steps of all series; the last step of one series (0: no such series).
    static int latestVersion();
    static int latestVersion(const QString &series);

    // The last step applied per series, into *versions: empty on a database without DBParams;
    // a database still at the old single number n reports where its steps 1..n lie now. False
    // (with an error) when DBParams exists without a record or the record cannot be read.
    static bool currentVersions(QSqlDatabase &db, QMap<QString, int> *versions, QString *error = nullptr);
    // The number of steps applied in all series (the old single number where it is still the
    // record): 0 on a database without DBParams, -1 (with an error) where currentVersions fails.
    static int currentVersion(QSqlDatabase &db, QString *error = nullptr);

    // Creates the schema on an empty database and upgrades an older one, each step in its
    // own transaction under an exclusive lock. A database newer than the steps (a series past
    // its last step, or one the steps do not know) is left alone. Must not be called inside an
    // open transaction. The overload applies the given steps in their order: each series in
    // one run, numbered from 1 without gaps.
    static bool update(QSqlDatabase &db, QString *error = nullptr);
    static bool update(QSqlDatabase &db, const QList<SchemaStep> &steps, QString *error = nullptr);

    // The statements of one step's text for a dialect: engine blocks chosen, markers
    // replaced, split at the ends of statements. Empty with an error on an unknown marker
    // or an unclosed block.
    static QStringList statements(const QString &sql, const Dialect &dialect, QString *error = nullptr);
    // The "-- @reference" lines of a step's text. Empty with an error on a malformed line.
    static QList<SchemaReference> references(const QString &sql, QString *error = nullptr);
    // The statements that install a reference on a dialect (constraint or triggers).
    static QStringList referenceStatements(const SchemaReference &ref, const Dialect &dialect);
    // Every reference the database holds to a table (name without regard to case): its foreign
    // keys and the references the steps declared and installed (which SQLite keeps as triggers),
    // once each, by table and column as the catalogue spells them. False (with an error) when the
    // catalogue or the record cannot be read.
    static bool referencesTo(QSqlDatabase &db, const QString &parentTable, QList<SchemaReference> *refs,
                             QString *error = nullptr);
};
