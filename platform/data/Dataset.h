#pragma once
// Datasets: a list of records with a current record, editing states, typed fields and
// events, over an SQL query (rows fetched lazily) or kept in memory.
//
//   Dataset quMaster;
//   quMaster.setConnectionName("adbOmnira");
//   quMaster.setSql("SELECT PartnerID, Nev FROM Partner WHERE Aktiv=:AKTIV");
//   quMaster.setUpdateTable("Partner", {"PartnerID"});
//   quMaster.setParam("AKTIV", 1);
//   quMaster.open();
//   quMaster.edit(); quMaster.fieldByName("Nev")->setAsString("Kiss"); quMaster.post();
//
// Errors of the database and misuse raise DatasetError; an event handler aborts the
// operation in progress by throwing EAbort (Abort()), which reaches the caller.

#include "platform/core/Currency.h"
#include "platform/data/DatasetRows.h"
#include "platform/data/Dialect.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <exception>
#include <QSqlQuery>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class Dataset;
class DataSource;
class DatasetReader;

// Silent abort of the operation in progress (thrown by event handlers).
class EAbort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] void Abort();

// A failure of the database or a misuse of a dataset. code is the program's error
// number (Dialect::errorCode, DbError); 0 for errors that did not come from the engine.
class DatasetError : public std::runtime_error {
public:
    explicit DatasetError(const QString &message, int code = 0);
    QString message() const { return m_message; }
    int code() const { return m_code; }

private:
    QString m_message;
    int m_code;
};

// Runs work; a database error it raises is shown in an error box with its message, and the
// answer is false.
bool TryShowingError(const std::function<void()> &work);

enum class DatasetState { Inactive, Browse, Edit, Insert, CalcFields };

class Field {
public:
    enum class Type { Data, Calculated, Lookup };

    Dataset *dataset() const { return m_dataset; }
    QString fieldName() const { return m_name; }
    FieldKind kind() const { return m_kind; }
    Type fieldType() const { return m_type; }
    bool isDataField() const { return m_type == Type::Data; }
    bool isCalculated() const { return m_type == Type::Calculated; }
    bool isLookup() const { return m_type == Type::Lookup; }
    int index() const { return m_index; } // position among the dataset's fields
    int size() const { return m_size; }
    // Declared by the caller (survives re-opening) or made from a query column.
    bool isDeclared() const { return m_declared; }

    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    Field &setDisplayLabel(const QString &label)
    {
        m_displayLabel = label;
        return *this;
    }
    // "#,##0.00", "0.0", "yyyy.mm.dd hh:nn" (date tokens as the windows write them).
    QString displayFormat() const { return m_displayFormat; }
    Field &setDisplayFormat(const QString &format)
    {
        m_displayFormat = format;
        return *this;
    }
    QString editFormat() const { return m_editFormat; }
    Field &setEditFormat(const QString &format)
    {
        m_editFormat = format;
        return *this;
    }
    // Boolean texts "true;false" (empty: "Igen;Nem").
    QString displayValues() const { return m_displayValues; }
    Field &setDisplayValues(const QString &values)
    {
        m_displayValues = values;
        return *this;
    }
    bool isRequired() const { return m_required; }
    Field &setRequired(bool on)
    {
        m_required = on;
        return *this;
    }
    bool isReadOnly() const { return m_readOnly; }
    Field &setReadOnly(bool on)
    {
        m_readOnly = on;
        return *this;
    }
    bool isVisible() const { return m_visible; }
    Field &setVisible(bool on);
    int displayWidth() const { return m_displayWidth > 0 ? m_displayWidth : defaultDisplayWidth(); }
    Field &setDisplayWidth(int width)
    {
        m_displayWidth = width;
        return *this;
    }
    // Negative: flags in the absolute value.
    int tag() const { return m_tag; }
    Field &setTag(int tag)
    {
        m_tag = tag;
        return *this;
    }
    // The SQL expression of the column in the list's SELECT ("U.Nev"), used by filters and
    // sorting; empty when the column cannot be filtered. Declared by the window.
    QString origin() const { return m_origin; }
    Field &setOrigin(const QString &origin)
    {
        m_origin = origin;
        return *this;
    }
    // The table and column the value is read from and written to: from the engine's
    // column metadata, or declared. Empty for expressions, calculated and lookup fields.
    QString baseTable() const;
    QString baseColumn() const;
    Field &setBase(const QString &table, const QString &column);
    // An identity column: filled by the database on insert, never written.
    bool isAutoIncrement() const { return m_autoIncrement; }
    Field &setAutoIncrement(bool on)
    {
        m_autoIncrement = on;
        return *this;
    }

    // Lookup fields: the value of resultField in lookupDataset's record whose
    // lookupKeyFields equal this dataset's keyFields (names separated by ";").
    Dataset *lookupDataset() const { return m_lookupDataset; }
    QString keyFields() const { return m_keyFields; }
    QString lookupKeyFields() const { return m_lookupKeyFields; }
    QString lookupResultField() const { return m_lookupResultField; }

    // --- value of the current record ---
    QVariant value() const;
    QVariant asVariant() const { return value(); }
    bool isNull() const { return value().isNull(); }
    QString asString() const;
    int asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    Currency asCurrency() const;
    QDateTime asDateTime() const;
    QDate asDate() const;
    bool asBoolean() const;
    // Formatted for showing (display format) and for editing (edit format).
    QString displayText() const;
    QString editText() const;
    // The value before the current edit (the stored row's value).
    QVariant oldValue() const;

    void setValue(const QVariant &value);
    void setAsVariant(const QVariant &value) { setValue(value); }
    // Reads the text by the field's kind: numbers with "." or ",", dates "yyyy.MM.dd"
    // or "yyyy-MM-dd"; an empty text makes the field NULL.
    void setAsString(const QString &text);
    void setAsInteger(qint64 value) { setValue(QVariant(value)); }
    void setAsFloat(double value) { setValue(QVariant(value)); }
    void setAsCurrency(Currency value) { setValue(QVariant::fromValue(value)); }
    void setAsDateTime(const QDateTime &value) { setValue(QVariant(value)); }
    void setAsDate(const QDate &value) { setValue(QVariant(value)); }
    void setAsBoolean(bool value) { setValue(QVariant(value)); }
    void clear() { setValue(QVariant()); }

    // --- any fetched record (grids) ---
    QVariant valueAt(int row) const;
    QString displayTextAt(int row) const;

    // Value in the field's own type (Currency for money, QDate for dates ...), NULL as an
    // invalid QVariant; throws DatasetError when the value cannot be read as the kind.
    QVariant coerce(const QVariant &value) const;
    QString format(const QVariant &value, bool forEdit) const;

    // The display text of a value (not the edit text) given by the window, as for a code
    // field shown by its name; none: the field's own formatting.
    using GetTextHandler = std::function<QString(const Field &field, const QVariant &value)>;
    void setOnGetText(GetTextHandler handler) { m_onGetText = std::move(handler); }

private:
    friend class Dataset;
    friend class DatasetReader;
    Field(Dataset *dataset, const QString &name, FieldKind kind, int size, Type type);
    int defaultDisplayWidth() const;
    // value(), made in scratch (the rows held keep values packed, not as QVariants).
    const QVariant &currentValue(QVariant &scratch) const;

    Dataset *m_dataset;
    QString m_name;
    FieldKind m_kind;
    int m_size;
    Type m_type;
    int m_index = -1;
    int m_column = -1; // column of the query result, -1 when none
    bool m_declared = false;
    bool m_kindDeclared = false;
    QString m_displayLabel, m_displayFormat, m_editFormat, m_displayValues, m_origin;
    QString m_baseTable, m_baseColumn;
    bool m_baseDeclared = false;
    bool m_required = false, m_readOnly = false, m_visible = true, m_autoIncrement = false;
    int m_displayWidth = 0;
    int m_tag = 0;
    int m_sqlType = 0; // QMetaType id the driver reported
    Dataset *m_lookupDataset = nullptr;
    QString m_keyFields, m_lookupKeyFields, m_lookupResultField;
    GetTextHandler m_onGetText;
};

// A named parameter of the SQL text (":NAME"), filled by value or from the master.
struct Param {
    QString name;
    QVariant value;
};

// The parameter of that name (without regard to case) in params; nullptr when none.
const Param *findParam(const QList<Param> &params, const QString &name);
// Gives the parameter of that name its value, adding it when params has none.
void setParamValue(QList<Param> &params, const QString &name, const QVariant &value);

class Dataset : public QObject {
    Q_OBJECT
public:
    enum LocateOption { NoOptions = 0, CaseInsensitive = 1, PartialKey = 2 };
    Q_DECLARE_FLAGS(LocateOptions, LocateOption)

    using Event = std::function<void(Dataset &)>;

    explicit Dataset(QObject *parent = nullptr);
    ~Dataset() override;

    // --- source ---
    void setConnectionName(const QString &name);
    QString connectionName() const { return m_connectionName; }
    QSqlDatabase database() const;
    const Dialect &dialect() const;
    // Changing the SQL closes nothing: it takes effect at the next open.
    void setSql(const QString &sql);
    void setSql(const QStringList &lines) { setSql(lines.join(QLatin1Char('\n'))); }
    QString sql() const { return m_sql; }

    // Parameters: the ":NAME" placeholders of the SQL (outside quotes and comments), in
    // order of first appearance. A detail's parameters are taken from its master's fields
    // of the same name (without regard to case) at every open.
    QStringList paramNames() const;
    QList<Param> params() const;
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;
    void setMasterSource(DataSource *master);
    DataSource *masterSource() const { return m_master; }

    // The table that posting writes and its key columns (names as in the dataset).
    void setUpdateTable(const QString &table, const QStringList &keyFields);
    QString updateTable() const { return m_updateTable; }
    // Key fields identify a record: posting, relocation after a refresh and the
    // de-duplication of lazily fetched rows use them. Without an update table they can
    // be set alone.
    void setKeyFields(const QStringList &keyFields) { m_keyFields = keyFields; }
    QStringList keyFields() const { return m_keyFields; }

    // --- fields ---
    // Declared fields keep their settings across re-opening; a data field declared with
    // FieldKind::Unknown takes its kind from the query. Declared fields come first, in
    // declaration order, then the query's other columns.
    Field &addField(const QString &name, FieldKind kind = FieldKind::Unknown, int size = 0);
    Field &addCalcField(const QString &name, FieldKind kind, int size = 0);
    Field &addLookupField(const QString &name, FieldKind kind, Dataset *lookupDataset, const QString &keyFields,
                          const QString &lookupKeyFields, const QString &lookupResultField, int size = 0);
    int fieldCount() const { return int(m_fields.size()); }
    Field *field(int index) const;
    QList<Field *> fields() const;
    // Without regard to case; nullptr when missing (findField) or DatasetError (fieldByName).
    Field *findField(const QString &name) const;
    Field *fieldByName(const QString &name) const;
    QVariant fieldValues(const QString &names) const; // "A;B" -> a list for several
    // Removes the declared fields (closed dataset only).
    void clearFields();

    // --- opening ---
    void open();
    void close();
    // Re-opens with the same SQL and parameters and returns to the record with the same
    // key (or the same position when there is no key).
    void refresh();
    bool isActive() const { return m_state != DatasetState::Inactive; }
    void setActive(bool on) { on ? open() : close(); }

    // An in-memory dataset from the declared fields: no database; open/close keep the rows.
    void createDataSet();
    bool isMemory() const { return m_memory; }
    void emptyDataSet();

    // --- lazy fetching ---
    // Rows read so far; more are read in chunks as navigation or a grid needs them.
    int fetchedRowCount() const { return int(m_rows.size()); }
    bool isAllFetched() const;
    bool canModify() const { return m_memory || !m_updateTable.isEmpty(); }
    // Reads up to count more rows; returns how many were read.
    int fetchMore(int count);
    void fetchAll();
    void setFetchChunk(int rows) { m_chunk = rows > 0 ? rows : 1; }
    int fetchChunk() const { return m_chunk; }
    // Releases the pending statement (another statement must use the connection, or the
    // list is idle); reading goes on later from where it stopped.
    void suspendFetching();
    // Forward-only reading for long walks (exports): once the current record has moved a
    // chunk past the rows read, the rows before it are dropped, so memory stays bounded.
    // first() after rows were dropped raises DatasetError; a resumed read passes over the
    // rows by count. Not for lists shown in a grid.
    void setUnidirectional(bool on) { m_unidirectional = on; }
    bool isUnidirectional() const { return m_unidirectional; }
    // Bulk append (an import): while on, a record appended and posted is written to the
    // database and then dropped from the rows held, after AfterPost; the caller reads the
    // list again afterwards. Appending any number of rows holds none of them.
    void setBulkAppend(bool on);
    bool isBulkAppend() const { return m_bulkAppend; }

    // --- navigation ---
    DatasetState state() const { return m_state; }
    bool isEditing() const { return m_state == DatasetState::Edit || m_state == DatasetState::Insert; }
    bool isModified() const { return m_modified; }
    // Reads all rows.
    int recordCount();
    bool isEmpty();
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    int recNo() const { return m_cur; } // row of the current record, -1 when none
    void first();
    void last(); // reads all rows
    void next();
    void prior();
    int moveBy(int distance);
    // Makes row the current record (reading rows up to it); false when there is no such row.
    bool moveTo(int row);
    bool locate(const QString &fields, const QVariant &values, LocateOptions options = NoOptions);
    // The row a locate would find, without moving; -1 when none.
    int findRow(const QString &fields, const QVariant &values, LocateOptions options = NoOptions);

    // --- editing ---
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void remove(); // deletes the current record
    void checkBrowseMode(); // posts a modified record, cancels an unmodified one

    // --- controls ---
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    // --- events (a handler aborts by throwing EAbort) ---
    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, afterInsert, beforeEdit, afterEdit, beforePost, afterPost;
    Event beforeCancel, afterCancel, beforeDelete, afterDelete, beforeScroll, afterScroll;
    Event onNewRecord, onCalcFields, onStateChange;

Q_SIGNALS:
    // For controls and models; held back while controls are disabled (then one reset).
    void aboutToReset();
    void reset();
    void rowsFetched(int first, int last);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void fieldChanged(Field *field); // a value of the current record changed
    void stateChanged();
    void scrolled(); // another record became current

private:
    friend class Field;
    friend class DatasetReader;
    using Row = QList<QVariant>;

    void checkActive() const;
    void checkNotEmpty();
    bool ensureRow(int row);
    void setState(DatasetState state);
    void fire(const Event &event);
    void doScroll(int row, bool fireAlways);
    void buildFields(const std::vector<ResultColumn> &columns);
    void reindexFields();
    // Fills the calculated fields of row (as wide as the fields).
    void runCalc(QVariant *row);
    void recalcRow(int row);
    QVariant lookupValue(const Field *field, DatasetRowView row) const;
    QVariant rowValue(DatasetRowView row, const Field *field) const;
    // The current record's values (the edit buffer while editing); null when none.
    DatasetRowView currentRow() const;
    void setFieldValue(Field *field, const QVariant &value);
    QList<int> keyIndexes() const;
    // Marks row's key held (keys: keyIndexes()); false when it was held already. releaseKey
    // undoes it for a row that was read but never kept.
    bool holdKey(DatasetRowView row, const QList<int> &keys);
    void releaseKey(DatasetRowView row, const QList<int> &keys);
    void clearHeldKeys();
    void fillParamsFromMaster();
    void startReader();
    void masterChanged();
    void postToDatabase();
    void insertToDatabase(QSqlDatabase &db, const Dialect &d);
    void deleteFromDatabase();
    QVariant toSql(const Field *field, const QVariant &value, const Dialect *dialect = nullptr) const;
    QVariant paramToSql(const QVariant &value) const;
    void emitReset();
    void notifyRowChanged(int row);
    template <typename F>
    void notify(F &&emitter);
    int readRows(int count);
    void removeRowAt(int row);
    void closeInternal(bool fireEvents);
    bool matches(DatasetRowView row, const QList<Field *> &fields, const QVariantList &values, LocateOptions options) const;

    QString m_connectionName;
    QString m_sql;
    QList<Param> m_params; // values set by the caller
    DataSource *m_master = nullptr;
    QString m_updateTable;
    QStringList m_keyFields;
    std::vector<std::unique_ptr<Field>> m_fields;
    DatasetRows m_rows;
    // Keys of the rows held, so a row is never read twice: a key of one whole number as the
    // number, any other as its text.
    DatasetHeldNumbers m_fetchedNumberKeys;
    QSet<QString> m_fetchedKeys;
    QVariant *m_calcRow = nullptr; // the row OnCalcFields fills (as wide as the fields)
    Row m_buffer; // the record being edited or inserted
    int m_cur = -1;
    bool m_bof = true, m_eof = true;
    bool m_modified = false;
    bool m_memory = false;
    DatasetState m_state = DatasetState::Inactive;
    int m_chunk = 500;
    int m_disableCount = 0;
    bool m_resetPending = false;
    bool m_inCalc = false;
    bool m_unidirectional = false;
    bool m_dropped = false; // forward-only: rows before the cache were dropped
    bool m_bulkAppend = false;
    bool m_bulkWrites = false; // rows a bulk append wrote, not yet told to the table's readers
    std::unique_ptr<DatasetReader> m_reader;
    // The insert plan while the dataset is open: the update table's fields, and the last
    // INSERT prepared, reused while the next record fills the same fields.
    bool m_insertPlanReady = false;
    QString m_insertPlanTable;
    QStringList m_insertPlanKeys;
    QList<Field *> m_insertOwn;
    Field *m_insertKey = nullptr;
    std::unique_ptr<QSqlQuery> m_insertQuery;
    QByteArray m_insertPresent; // which of m_insertOwn the prepared INSERT writes
    Field *m_insertReturned = nullptr;
    bool m_insertRowid = false; // SQLite: the new key is read back as the rowid
    mutable QHash<const Field *, QHash<QString, QVariant>> m_lookupCache;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Dataset::LocateOptions)

// A signal for controls now, or one reset when they are enabled again.
template <typename F>
void Dataset::notify(F &&emitter)
{
    if (m_disableCount > 0)
        m_resetPending = true;
    else
        emitter();
}

// Releases the pending statements of the datasets reading on a connection (reading
// resumes on demand). A PostgreSQL connection runs one statement at a time, so the dataset
// layer calls it before its own statements there; code that drops or alters a table a list
// may still be reading (SQLite refuses DROP TABLE while a statement reads) calls it too.
void suspendPendingReads(const QString &connectionName, const Dataset *except = nullptr);
