/*
 * Owns the program's database connection and runs the SQL, parameter, rights, logging and
 * dataset-copying work built on it. Connect reads the stored connection text, opens the named
 * connection, tells the database the program type and then brings the schema up to date. Queries
 * mostly go through RunQueryOn, which raises on an SQL error. Free functions ending in On hold the
 * logic for a given connection, and members of similar name pass the module's own. Without a
 * connection runQuery and the parameter setters raise, while the single-value RunSQL and the
 * parameter getters answer with a null or default value.
 */
#include "common/model/base/DataModule.h"
#include "common/model/base/DatabaseErrorText.h"
#include "common/model/base/DataModuleOn.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/ErrorLog.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/CommFunc.h"
#include "database/Schema.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

// Points to the first module constructed; later instances leave it alone, and only the destructor
// of the instance it points to resets it to null.
TDataModule1 *DataModule1 = nullptr;

namespace {

// Advisory lock key of the first administrator's creation ("KALVADM1").
constexpr qint64 kFirstAdminLockKey = 0x4b414c5641444d31LL;


// Raises the same DatasetError wherever a connection is required. Being noreturn, it lets callers
// use it as a guard without a return after it.
[[noreturn]] void notConnected()
{
    throw DatasetError(QStringLiteral("Nincs kapcsolat az adatbázissal."));
}

// Turns a caught exception into text for a log or an error result, so that catch (...) blocks can
// share one conversion. The program's own types are tried before std::exception, so their
// message() is preferred to what().
QString exceptionText(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const DatasetError &error) {
        return error.message();
    } catch (const EConvertError &error) {
        return error.message();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
    }
    // Reached for a thrown object that is none of the types above, so the caller still gets a
    // non-empty text.
    return QStringLiteral("Ismeretlen hiba.");
}

} // namespace

// ---------------------------------------------------------------------------
// Life cycle and connection

TDataModule1::TDataModule1(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("DataModule1"));
    if (!DataModule1)
        DataModule1 = this;
    // Only the existence of the file beside the executable counts, not its content, and it is
    // looked at once, at construction.
    Debug = QFile::exists(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Debug.txt")));
}

TDataModule1::~TDataModule1()
{
    closeStatusWindow();
    // Close has to come before removeDatabase: Qt expects no open connection or live handle under
    // a name being removed, and the handle Close uses is gone when it returns.
    Close();
    if (QSqlDatabase::contains(adbOmniraName))
        QSqlDatabase::removeDatabase(adbOmniraName);
    if (DataModule1 == this)
        DataModule1 = nullptr;
}

QSqlDatabase TDataModule1::adbOmnira() const
{
    return programConnection();
}

bool TDataModule1::Connected() const
{
    // The name is checked first, so a connection that was not yet registered answers false without
    // being looked up.
    return QSqlDatabase::contains(adbOmniraName) && adbOmnira().isOpen();
}

void TDataModule1::closeStatusWindow()
{
    // Two empty texts are the signal to close the window. The handler is optional, and calling
    // this with no window showing is normal: Close and the destructor do so.
    if (m_statusNotice)
        m_statusNotice(QString(), QString());
}

void TDataModule1::Connect()
{
    // Makes repeated calls harmless: an open connection is neither re-read from the settings nor
    // opened again.
    if (Connected())
        return;
    // Also loads m_connectionTimeout as a side effect, which the open call below needs, so this
    // read must stay ahead of it.
    QString text = ReadConnectionString();
    if (text.trimmed().isEmpty()) {
        if (!m_connectionDialog)
            throw DatasetError(QStringLiteral("Nincs beállított adatbázis-kapcsolat."));
        QString chosen;
        if (!m_connectionDialog(chosen))
            Abort();
        text = chosen;
        // Set before the write because WriteConnectionString falls back to this member when it is
        // given an empty text.
        m_connectionString = text;
        WriteConnectionString(text);
    }
    m_connectionString = text;

    const ::ConnectionString cs = ::ConnectionString::parse(text);
    if (m_statusNotice)
        m_statusNotice(QStringLiteral("Kapcsolódás a következőhöz: ") + cs.dataSource, QStringLiteral("Kapcsolódás..."));
    QString error;
    const bool opened = cs.open(adbOmniraName, &error, m_connectionTimeout);
    // Closed before the result is looked at, so the waiting window does not stay up when the
    // failure is raised.
    closeStatusWindow();
    if (!opened)
        throw DatasetError(error);
    // An empty database gets its schema, an older one its missing steps.
    const QString readOnly = cs.readOnlyReason();
    QSqlDatabase db = adbOmnira();
    // GetCurrentAppType() inside SQL text answers the program's type (rows such as grants
    // take it as their module by default).
    if (!Dialect::of(db).setProgramType(db, programIdentity().ProgramType, &error)) {
        // The connection is already open here. Closing it makes Connected() false again, so a
        // later Connect starts from the beginning instead of returning early with a half-prepared
        // database.
        db.close();
        throw DatasetError(error);
    }
    if (!Schema::update(db, &error)) {
        db.close();
        // A schema step can fail just because the database cannot be written, so that reason, when
        // there is one, goes on the line above the database's own message.
        throw DatasetError(readOnly.isEmpty() ? error : readOnly + QLatin1Char('\n') + error);
    }
    // A file that can only be read still opens; the user learns why saves will fail.
    if (!readOnly.isEmpty())
        ShowWarningMessage(readOnly + QStringLiteral("\nAz adatbázis csak olvasható, a módosítások nem menthetők."));
}

bool TDataModule1::Open()
{
    // Turns every exception of Connect into one general message and false. A caller that needs the
    // particular reason has to call Connect itself.
    try {
        Connect();
        return Connected();
    } catch (...) {
        // Needed for an exception raised while the waiting window is still up, before Connect
        // reaches its own closing call.
        closeStatusWindow();
        ShowErrorMessage(QStringLiteral("Az adatbázist nem sikerült megnyitni."));
        return false;
    }
}

void TDataModule1::Close()
{
    closeStatusWindow();
    if (QSqlDatabase::contains(adbOmniraName)) {
        QSqlDatabase db = adbOmnira();
        if (db.isOpen())
            db.close();
    }
}

QString TDataModule1::ReadConnectionString()
{
    const SettingsKey key = programSettings();
    // Kept in the member so that Connect can use it and WriteConnectionString can write the same
    // value back.
    m_connectionTimeout = readProgramConnectionTimeout(key);
    const QString stored = readProgramConnection(key);
    // With nothing stored there is no password to look up; Connect takes the empty text as the
    // sign to ask for a connection.
    if (stored.isEmpty())
        return stored;
    return ReadStoredConnectionText(stored);
}

void TDataModule1::WriteConnectionString(const QString &szValue)
{
    // An empty argument means storing the current connection text again, for instance to save a
    // changed timeout.
    const QString text = szValue.isEmpty() ? m_connectionString : szValue;
    // The password goes to the keyring or the password file, never into the settings.
    QString stored;
    QString error;
    // A failure is shown but does not stop the method: the connection text and the timeout are
    // still written below.
    if (!StoredConnectionText(text, stored, &error))
        ShowErrorMessage(QStringLiteral("A kapcsolat jelszavát nem sikerült a jelszótárba menteni.\n") + error);
    SettingsKey key = programSettings();
    writeProgramConnection(stored, key);
    writeProgramConnectionTimeout(m_connectionTimeout, key);
    key.sync();
}

QString TDataModule1::GetDBDataBaseName() const
{
    // Taken from the connection text, not from the open connection, so it works while disconnected
    // but is empty until a text has been read or chosen.
    return GetParamFromStr(m_connectionString, QStringLiteral("Initial Catalog"), QStringLiteral(";"));
}

// ---------------------------------------------------------------------------
// Queries and commands

QSqlQuery TDataModule1::runQuery(const QString &sql, const QVariantList &binds)
{
    // Raises when disconnected, unlike the single-value RunSQL, which returns null. Callers that
    // want a quiet answer test Connected() first.
    if (!Connected())
        notConnected();
    return RunQueryOn(adbOmnira(), sql, binds);
}

bool IsWorkTableName(const QString &name)
{
    // The prefix must be lower case and be followed by 1 to 100 letters, digits or underscores:
    // "temp_lista" matches, "Temp_lista" and "temp_" do not.
    static const QRegularExpression pattern(QStringLiteral("^temp_[A-Za-z0-9_]{1,100}$"));
    return pattern.match(name).hasMatch();
}

QString TempTableNameOf(const QString &hashName)
{
    // Strips leading # signs, adds the prefix when it is missing and lowers the case: "##Lista"
    // becomes "temp_lista" and "#TEMP_a" becomes "temp_a". Other characters are kept, so "#a b"
    // gives "temp_a b", which IsWorkTableName refuses.
    QString base = hashName;
    while (base.startsWith(QLatin1Char('#')))
        base.remove(0, 1);
    if (!base.startsWith(QLatin1String("temp_"), Qt::CaseInsensitive))
        base.prepend(QStringLiteral("temp_"));
    return base.toLower();
}

void CreateTempTableOn(const QSqlDatabase &connection, const QString &name, const QString &columnsDdl)
{
    const QString sql = Dialect::of(connection).createTempTable(name, columnsDdl);
    RunQueryOn(connection, sql);
    // Reached only after the table was created, since RunQueryOn raises on failure; a failed
    // statement is therefore not noted.
    Dialect::noteStatement(connection, sql);
}

QSqlQuery RunQueryOn(const QSqlDatabase &connection, const QString &sql, const QVariantList &binds)
{
    if (!connection.isOpen())
        notConnected();
    suspendPendingReads(connection.connectionName());
    QSqlDatabase db = connection;
    QSqlQuery q(db);
    // Must be set before the statement is executed. Callers can walk the returned query only
    // forwards with next(), which is how the code here reads it.
    q.setForwardOnly(true);
    bool ok;
    // Without binds the text is sent directly, not prepared, so a statement containing
    // placeholders must come with its values, in placeholder order.
    if (binds.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant &v : binds)
                q.addBindValue(v);
            ok = q.exec();
        }
    }
    if (!ok)
        throw DatabaseError(db, q.lastError());
    return q;
}

QVariant TDataModule1::RunSQL(const QString &szSQL, const QString &szResultField, const QVariantList &binds)
{
    // A missing connection gives null here, the same answer as no row or a NULL value. Callers
    // such as GetUserName and GetUserGroup rely on this and do not check the connection.
    if (!Connected())
        return {};
    return RunSQLOn(adbOmnira(), szSQL, szResultField, binds);
}

// Returns one value of the first row. Null can mean a closed connection, no row, an unknown column
// name or a NULL in the column; the caller cannot tell these apart, but an SQL error raises.
QVariant RunSQLOn(const QSqlDatabase &db, const QString &sql, const QString &resultField, const QVariantList &binds)
{
    if (!db.isOpen())
        return {};
    QSqlQuery q = RunQueryOn(db, sql, binds);
    if (!q.next())
        return {};
    // An empty name selects the first column. indexOf gives -1 for a name the result does not
    // have, which the range check below turns into null.
    const int column = resultField.isEmpty() ? 0 : q.record().indexOf(resultField);
    if (column < 0 || column >= q.record().count())
        return {};
    return q.value(column);
}

bool TDataModule1::RunSQL(const QString &szSQL, QVariant &vField1, QVariant &vField2, const QVariantList &binds)
{
    // Raises without a connection, unlike the single-value overload. False means that no row was
    // found.
    QSqlQuery q = runQuery(szSQL, binds);
    if (!q.next())
        return false;
    // A one-column result leaves both output values as they were, yet the method still returns
    // true because a row exists.
    if (q.record().count() > 1) {
        vField1 = q.value(0);
        vField2 = q.value(1);
    }
    return true;
}

int TDataModule1::Execute(const QString &wsCommandText, const QVariantList &binds)
{
    // For callers that do not need the row count; errors are handled as in the overload below.
    int affected = 0;
    return Execute(wsCommandText, affected, binds);
}

int TDataModule1::Execute(const QString &wsCommandText, int &nRecordsAffected, const QVariantList &binds)
{
    try {
        QSqlQuery q = runQuery(wsCommandText, binds);
        // Set only on success, so after a failure the caller's variable keeps its earlier value.
        nRecordsAffected = q.numRowsAffected();
        return DbError::None;
    } catch (const DatasetError &e) {
        // Without a connection the error goes on to the caller; with one, the user sees the
        // message and the caller gets a code.
        if (!Connected())
            throw;
        ShowErrorMessage(e.message());
        // An error carrying no code of its own is returned as Other, because None would read as
        // success.
        return e.code() == DbError::None ? DbError::Other : e.code();
    }
}

QDate TDataModule1::dateadd(const QString &datepart, int number, const QDate &date)
{
    // Accepts the date part names and abbreviations listed below, ignoring case and surrounding
    // spaces, and reduces each to a number of months or days: "quarter" with 2 adds 6 months, "wk"
    // with -1 adds -7 days. Any other name raises.
    const QString part = datepart.trimmed().toLower();
    const Dialect &d = Dialect::of(adbOmnira());
    qint64 months = 0, days = 0;
    bool byMonth = true;
    auto is = [&part](std::initializer_list<const char *> names) {
        for (const char *n : names)
            if (part == QLatin1String(n))
                return true;
        return false;
    };
    if (is({"year", "yy", "yyyy"})) {
        // Widened before the multiplication, so a large number cannot overflow int.
        months = qint64(number) * 12;
    } else if (is({"quarter", "qq", "q"})) {
        months = qint64(number) * 3;
    } else if (is({"month", "mm", "m"})) {
        months = number;
    } else if (is({"week", "wk", "ww"})) {
        byMonth = false;
        days = qint64(number) * 7;
    } else if (is({"day", "dd", "d", "dayofyear", "dy", "y", "weekday", "dw", "w"})) {
        // The day-of-year and weekday names count plain days too: "w" with 5 adds 5 days, not 5
        // weeks.
        byMonth = false;
        days = number;
    } else {
        throw DatasetError(QStringLiteral("A dátumművelet dátumrésze érvénytelen: \"%1\".").arg(datepart));
    }
    const QString sql = QStringLiteral("SELECT ")
        + (byMonth ? d.addMonths(QStringLiteral("?"), QStringLiteral("?"))
                   : d.addDays(QStringLiteral("?"), QStringLiteral("?")));
    // The date is bound first and the amount second, so the dialect's expression has to use its
    // two arguments in that order.
    const QVariant v = RunSQL(sql, QString(), {d.dateToSql(date), byMonth ? months : days});
    return d.dateFromSql(v);
}

QDateTime TDataModule1::GetSQLServerDate()
{
    // The time comes from an SQL expression evaluated by the database, not from Qt's clock.
    const Dialect &d = Dialect::of(adbOmnira());
    return d.dateTimeFromSql(RunSQL(QStringLiteral("SELECT %1 AS DATUM").arg(d.now()), QStringLiteral("DATUM")));
}

// ---------------------------------------------------------------------------
// Database parameters

namespace {

// The column name is put into the SQL text, so it must be one of the fixed names used by the
// callers; only the parameter name is bound. The found flag separates a missing row from a row
// holding NULL, which the getters treat differently.
QVariant dbParamValue(const QSqlDatabase &db, const QString &column, const QString &name, bool *found)
{
    QSqlQuery q = RunQueryOn(db, QStringLiteral("SELECT %1 FROM DBParams WHERE ParamName = ?").arg(column), {name});
    *found = q.next();
    return *found ? q.value(0) : QVariant();
}

void setDBParam(const QSqlDatabase &db, const QString &column, const QString &name, const QVariant &value)
{
    if (!db.isOpen())
        notConnected();
    const Dialect &d = Dialect::of(db);
    // Inserts the parameter or updates it by name. The bound values follow the order of the column
    // list: name, then value.
    RunQueryOn(
        db, d.upsert(QStringLiteral("DBParams"), {QStringLiteral("ParamName")}, {QStringLiteral("ParamName"), column}),
        {name, value});
}

} // namespace

// Has three fallbacks: -1 on a closed connection whatever nullValue is, nullValue when the
// parameter has no row, and 0 when the row holds NULL.
double GetFloatDBParamOn(const QSqlDatabase &db, const QString &name, double nullValue)
{
    if (!db.isOpen())
        return -1;
    bool found = false;
    const QVariant v = dbParamValue(db, QStringLiteral("ParamFloat"), name, &found);
    if (!found)
        return nullValue;
    return v.isNull() ? 0.0 : v.toDouble();
}

// Same fallbacks as the float getter: -1 when closed, nullValue for a missing row, 0 for NULL.
int GetIntDBParamOn(const QSqlDatabase &db, const QString &name, int nullValue)
{
    if (!db.isOpen())
        return -1;
    bool found = false;
    const QVariant v = dbParamValue(db, QStringLiteral("ParamInt"), name, &found);
    if (!found)
        return nullValue;
    return v.isNull() ? 0 : v.toInt();
}

// Unlike the numeric getters, a closed connection gives nullValue. A row holding NULL gives a null
// QString, not nullValue.
QString GetStrDBParamOn(const QSqlDatabase &db, const QString &name, const QString &nullValue)
{
    if (!db.isOpen())
        return nullValue;
    bool found = false;
    const QVariant v = dbParamValue(db, QStringLiteral("ParamStr"), name, &found);
    if (!found)
        return nullValue;
    return v.isNull() ? QString() : v.toString();
}

QDate GetDateDBParamOn(const QSqlDatabase &db, const QString &name, const QDate &nullValue)
{
    if (!db.isOpen())
        return nullValue;
    bool found = false;
    const QVariant v = dbParamValue(db, QStringLiteral("ParamDate"), name, &found);
    // For dates a stored NULL counts as missing, and so does a value that does not convert to a
    // valid date below.
    if (!found || v.isNull())
        return nullValue;
    const QDate date = Dialect::of(db).dateFromSql(v);
    return date.isValid() ? date : nullValue;
}

void SetFloatDBParamOn(const QSqlDatabase &db, const QString &name, double value)
{
    setDBParam(db, QStringLiteral("ParamFloat"), name, QVariant(value));
}

void SetIntDBParamOn(const QSqlDatabase &db, const QString &name, int value)
{
    setDBParam(db, QStringLiteral("ParamInt"), name, QVariant(value));
}

void SetStrDBParamOn(const QSqlDatabase &db, const QString &name, const QString &value)
{
    // A null QString would be bound as NULL, so it is stored as an empty text instead.
    setDBParam(db, QStringLiteral("ParamStr"), name, QVariant(value.isNull() ? QStringLiteral("") : value));
}

void SetDateDBParamOn(const QSqlDatabase &db, const QString &name, const QDate &value)
{
    // Checked here as well because the dialect is asked to convert the value before setDBParam
    // makes its own check.
    if (!db.isOpen())
        notConnected();
    // The date is stored as a date-time at midnight: 5 March 2024 is written as 2024-03-05 00:00.
    setDBParam(db, QStringLiteral("ParamDate"), name, Dialect::of(db).dateTimeToSql(QDateTime(value, QTime(0, 0))));
}

// The data module's own connection while it is connected; a closed one otherwise.
QSqlDatabase TDataModule1::paramConnection() const
{
    // A default-constructed QSqlDatabase is not open, so the getters give their closed-connection
    // answer and the setters raise.
    return Connected() ? adbOmnira() : QSqlDatabase();
}

double TDataModule1::GetFloatDBParam(const QString &szParam, double dNullValue)
{
    return GetFloatDBParamOn(paramConnection(), szParam, dNullValue);
}

int TDataModule1::GetIntDBParam(const QString &szParam, int dNullValue)
{
    return GetIntDBParamOn(paramConnection(), szParam, dNullValue);
}

QString TDataModule1::GetStrDBParam(const QString &szParam, const QString &szNullValue)
{
    return GetStrDBParamOn(paramConnection(), szParam, szNullValue);
}

QDate TDataModule1::GetDateDBParam(const QString &szParam, const QDate &dNullValue)
{
    return GetDateDBParamOn(paramConnection(), szParam, dNullValue);
}

bool TDataModule1::IsDBParam(const QString &szParam)
{
    if (!Connected())
        return false;
    const QVariant n = RunSQL(QStringLiteral("SELECT COUNT(*) AS ELEM FROM DBParams WHERE ParamName = ?"),
                              QStringLiteral("ELEM"), {szParam});
    // Tells whether the row exists, even if its values are NULL. The comparison with 1 relies on
    // at most one row per parameter name.
    return n.toInt() == 1;
}

void TDataModule1::SetFloatDBParam(const QString &szParam, double dValue)
{
    SetFloatDBParamOn(paramConnection(), szParam, dValue);
}

void TDataModule1::SetIntDBParam(const QString &szParam, int dValue)
{
    SetIntDBParamOn(paramConnection(), szParam, dValue);
}

void TDataModule1::SetStrDBParam(const QString &szParam, const QString &szValue)
{
    SetStrDBParamOn(paramConnection(), szParam, szValue);
}

void TDataModule1::SetDateDBParam(const QString &para, const QDate &mit)
{
    SetDateDBParamOn(paramConnection(), para, mit);
}

void TDataModule1::initDBTipus()
{
    // 0 when the parameter is missing or NULL, -1 without a connection.
    DBTipus = GetIntDBParam(QStringLiteral("DBTipus"), 0);
}

void TDataModule1::SetStartVerStatic()
{
    // 1 when the parameter is missing, 0 when it is NULL, -1 without a connection.
    StartVer = GetFloatDBParam(QStringLiteral("StartVer"), 1);
}

// ---------------------------------------------------------------------------
// Users, groups and rights

QString TDataModule1::GetUserName(int nUserID)
{
    const QVariant v = RunSQL(QStringLiteral("SELECT TeljesNev FROM AdmUser WHERE UserID = ?"), QString(), {nUserID});
    return v.isNull() ? QString() : v.toString();
}

int TDataModule1::GetUserGroup(int nUserID)
{
    // 0 stands for an unknown user, a user without a group and a missing connection alike.
    const QVariant v = RunSQL(QStringLiteral("SELECT CsoportID FROM AdmUser WHERE UserID = ?"), QString(), {nUserID});
    return v.isNull() ? 0 : v.toInt();
}

int TDataModule1::GetAdminID(const QString &szValue)
{
    // Looks up a group by its name and returns the group's number, not a user's; 0 when there is
    // no such group.
    const QVariant v = RunSQL(QStringLiteral("SELECT CsoportID FROM AdmCsoport WHERE CsoportNev = ?"), QString(),
                              {szValue});
    return v.isNull() ? 0 : v.toInt();
}

bool TDataModule1::IsAdmin(int nID, int nCsoport)
{
    // Tests membership of whichever group is passed in; it does not itself insist on AdminGroupID.
    const QVariant n = RunSQL(QStringLiteral("SELECT COUNT(*) AS ELEM FROM AdmUser WHERE UserID = ? AND CsoportID = ?"),
                              QStringLiteral("ELEM"), {nID, nCsoport});
    return n.toInt() == 1;
}

int TDataModule1::GetAdmins(QStringList &List)
{
    List.clear();
    if (!Connected())
        return 0;
    const Dialect &d = Dialect::of(adbOmnira());
    // Lists the full names of visible administrators whose validity has not run out. A NULL
    // validity date fails the comparison, so such users are left out. The query sets no order for
    // the names.
    QSqlQuery q = runQuery(
        QStringLiteral("SELECT TeljesNev FROM AdmUser WHERE CsoportID = ? AND Visible = 1 AND Ervenyesseg > %1")
            .arg(d.now()),
        {AdminGroupID});
    while (q.next())
        List << q.value(0).toString();
    return int(List.size());
}

bool TDataModule1::IsActiveFunction(int nUser, int nJogID)
{
    if (!Connected())
        return false;
    return IsActiveFunctionOn(adbOmnira(), programIdentity().ProgramType, nUser, nJogID);
}

bool IsActiveFunctionOn(const QSqlDatabase &db, int programType, int nUser, int nJogID)
{
    // A right counts when the user's group holds it for the running program's type. The type is
    // matched by name, ignoring case, against the program's file name, so the same right granted
    // under another type does not count.
    const QVariant v = RunSQLOn(db,
                                QStringLiteral("SELECT J.JogID FROM AdmJogCsop J, AdmUser F, AdmTipus T "
                                               "WHERE J.CsoportID = F.CsoportID AND J.JogID = ? "
                                               "AND T.TipusID = J.TipusID AND LOWER(T.TipusNev) = LOWER(?) "
                                               "AND F.UserID = ?"),
                                QStringLiteral("JogID"), {nJogID, ProgramFileNameOf(programType), nUser});
    // No matching row gives null and therefore false.
    return !v.isNull() && v.toInt() == nJogID;
}

int TDataModule1::GetDBAppType() const
{
    return programIdentity().ProgramType;
}

int TDataModule1::GetModulBit() const
{
    // Halves round to even, as the original rounding did (type 0 gives 0).
    return int(std::nearbyint(std::pow(2.0, GetDBAppType() - 1)));
}

bool TDataModule1::GetDBAppType(int &nType, int &nModule)
{
    // Both outputs are set before anything can fail, so after a false result nType still holds the
    // program's type and nModule is 0.
    nType = GetDBAppType();
    nModule = 0;
    if (!Connected())
        return false;
    QVariant type, modul;
    if (!RunSQL(QStringLiteral("SELECT TipusID, Modul FROM AdmTipus WHERE TipusID = ?"), type, modul, {nType}))
        return false;
    // A NULL module still counts as success, with nModule 0; false is kept for a missing
    // connection or a missing row.
    nModule = modul.isNull() ? 0 : modul.toInt();
    return true;
}

QString TDataModule1::ProgramFileName()
{
    return ProgramFileNameOf(programIdentity().ProgramType);
}

QString ProgramFileNameOf(int programType)
{
    for (const ProgramConstants &c : programConstantsTable())
        if (c.ProgramType == programType)
            return c.Deliverable;
    // A type absent from the table falls back to the running application's name.
    return QCoreApplication::applicationName();
}

int TDataModule1::CreateFirstAdministrator(const QString &loginName, const QString &fullName,
                                           const QString &passwordHash, QString *error)
{
    return CreateFirstAdministratorOn(adbOmnira(), loginName, fullName, passwordHash, error);
}

int CreateFirstAdministratorOn(QSqlDatabase db, const QString &loginName, const QString &fullName,
                               const QString &passwordHash, QString *error)
{
    // Each expected failure returns 0, which is not a valid user number, with the reason in *error
    // when the caller supplied one.
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return 0;
    };
    // Lengths are checked after trimming, and the trimmed texts are what gets stored: "  anna "
    // counts as 4 characters.
    const QString login = loginName.trimmed();
    const QString name = fullName.trimmed();
    if (login.isEmpty() || login.size() > 10)
        return fail(QStringLiteral("A felhasználónév 1-10 karakter hosszú lehet."));
    if (name.isEmpty() || name.size() > 50)
        return fail(QStringLiteral("A teljes név 1-50 karakter hosszú lehet."));
    if (passwordHash.isEmpty() || passwordHash.size() > 255)
        return fail(QStringLiteral("Érvénytelen jelszó."));
    if (!db.isOpen())
        return fail(QStringLiteral("Nincs kapcsolat az adatbázissal."));

    suspendPendingReads(db.connectionName());
    const Dialect &d = Dialect::of(db);
    QSqlError beginError;
    if (!d.beginTransaction(db, true, &beginError))
        return fail(DatabaseErrorMessage(db, beginError));
    try {
        // The lock has to be taken before the users are counted. Otherwise two programs starting
        // on an empty database could both count 0 and each create a first administrator.
        QString lockError;
        if (!d.lockExclusive(db, kFirstAdminLockKey, &lockError))
            throw DatasetError(lockError);
        QSqlQuery count = runStatement(db, QStringLiteral("SELECT COUNT(*) FROM AdmUser"), {});
        if (count.next() && count.value(0).toInt() > 0)
            throw DatasetError(QStringLiteral("Az adatbázisban már van felhasználó."));
        count.finish();
        QSqlQuery modul = runStatement(db, QStringLiteral("SELECT COALESCE(SUM(Modul), 0) FROM AdmTipus"), {});
        // The new user gets the sum of the module values of all program types: 1, 2 and 4 give 7.
        // An empty table gives 0.
        const int modules = modul.next() ? modul.value(0).toInt() : 0;
        modul.finish();
        QSqlQuery insert = runStatement(
            db,
            d.insertReturning(QStringLiteral("AdmUser"),
                              {QStringLiteral("FelhNev"), QStringLiteral("Jelszo"), QStringLiteral("TeljesNev"),
                               QStringLiteral("CsoportID"), QStringLiteral("Ervenyesseg"), QStringLiteral("Modul"),
                               QStringLiteral("Bejelentkezve"), QStringLiteral("Jelszocsere"),
                               QStringLiteral("Visible")},
                              QStringLiteral("UserID")),
            {login, passwordHash, name, TDataModule1::AdminGroupID,
             d.dateTimeToSql(QDateTime(QDate::currentDate().addYears(40), QTime(0, 0))), modules, 0, 0, 1});
        const int userId = insert.next() ? insert.value(0).toInt() : 0;
        // The insert returns a row and stays active as a query until finished, so it is ended
        // before the commit.
        insert.finish();
        if (userId <= 0)
            throw DatasetError(QStringLiteral("A felhasználó nem jött létre."));
        if (!db.commit())
            throw DatabaseError(db, db.lastError());
        // Clears a text left from an earlier attempt, so success cannot be mistaken for failure.
        if (error)
            error->clear();
        return userId;
    } catch (...) {
        // Every failure after the transaction began, a failed commit included, ends here: the work
        // is rolled back and the reason goes to the caller as text instead of an exception.
        const QString text = exceptionText(std::current_exception());
        db.rollback();
        return fail(text);
    }
}

// ---------------------------------------------------------------------------
// Audit and error logs

void TDataModule1::SaveLog(const QVariant &vUser, int nType, const QString &szEventStr)
{
    // A failed audit entry goes to the error log instead of interrupting the caller's work.
    try {
        const int modul = programIdentity().ProgramType;
        const QVariant text(szEventStr.isNull() ? QStringLiteral("") : szEventStr);
        // Without a user the column is left out of the statement, so the table's own default
        // applies.
        if (VarIsNull(vUser)) {
            runQuery(QStringLiteral("INSERT INTO AdmLog (EventTypeID, EventStr, ModulID) VALUES (?, ?, ?)"),
                     {nType, text, modul});
        } else {
            runQuery(QStringLiteral("INSERT INTO AdmLog (UserID, EventTypeID, EventStr, ModulID) VALUES (?, ?, ?, ?)"),
                     {VarToInt(vUser), nType, text, modul});
        }
    } catch (...) {
        ErrorSaveLog(exceptionText(std::current_exception()));
    }
}

void TDataModule1::SaveLogOn(const QSqlDatabase &db, const QVariant &vUser, int nType, const QString &szEventStr)
{
    ::SaveLogOn(db, programIdentity().ProgramType, vUser, nType, szEventStr);
}

// Lets errors out, so a caller that writes the entry together with other changes learns that it
// failed. SaveLogQuietOn is the form that does not.
void SaveLogOn(const QSqlDatabase &db, int modul, const QVariant &vUser, int nType, const QString &szEventStr)
{
    const QVariant text(szEventStr.isNull() ? QStringLiteral("") : szEventStr);
    if (VarIsNull(vUser))
        runStatement(db, QStringLiteral("INSERT INTO AdmLog (EventTypeID, EventStr, ModulID) VALUES (?, ?, ?)"),
                     {nType, text, modul});
    else
        runStatement(db, QStringLiteral("INSERT INTO AdmLog (UserID, EventTypeID, EventStr, ModulID) VALUES (?, ?, ?, ?)"),
                     {VarToInt(vUser), nType, text, modul});
}

void SaveLogQuietOn(const QSqlDatabase &db, int modul, const QVariant &vUser, int nType, const QString &szEventStr)
{
    try {
        SaveLogOn(db, modul, vUser, nType, szEventStr);
    } catch (...) {
        // The failure is recorded in the error log and the caller carries on.
        TDataModule1::ErrorSaveLog(exceptionText(std::current_exception()));
    }
}

void TDataModule1::ErrorSaveLog(const QString &s)
{
    AppendErrorLog(QStringLiteral("Dátum: %1, Hiba: '%2'").arg(ErrorLogDateTime(), s));
}

// ---------------------------------------------------------------------------
// In-memory datasets

void TDataModule1::RefreshClientDataSet(Dataset &Q, Dataset &D, bool ref, bool AfterClose)
{
    // Makes sure D is an open in-memory dataset before it is emptied; its previous rows are always
    // discarded.
    if (!D.isMemory())
        D.createDataSet();
    else if (!D.isActive())
        D.open();
    D.emptyDataSet();
    // Closing Q forces the open below to fetch fresh rows. Without ref, an already open Q is
    // copied as it stands.
    if (ref)
        Q.close();
    if (!Q.isActive())
        Q.open();
    // Keeps bound controls from following each appended row. Both the normal and the failing path
    // must enable them again.
    D.disableControls();
    try {
        const int count = Q.recordCount();
        Q.first();
        for (int n = 0; n < count && !Q.eof(); ++n) {
            D.append();
            // Fields are paired by position, not by name, so both datasets need the same field
            // order; surplus fields on either side are ignored. A target with tag -1 or one that
            // is not a data field is skipped.
            for (int i = 0; i < Q.fieldCount() && i < D.fieldCount(); ++i) {
                Field *target = D.field(i);
                if (target->tag() != -1 && target->isDataField())
                    target->setValue(Q.field(i)->value());
            }
            D.post();
            Q.next();
        }
    } catch (...) {
        // Drops the half-filled record before the exception goes on; rows already posted stay in
        // D.
        if (D.isEditing())
            D.cancel();
        D.enableControls();
        throw;
    }
    D.enableControls();
    if (AfterClose)
        Q.close();
    D.first();
    D.close();
    D.open();
}

void TDataModule1::InsClientDataSet(Dataset &D, const QVariantList &V)
{
    try {
        D.append();
        // Values go to fields by position, and a list shorter than the record leaves the remaining
        // fields unset. Tags are not looked at here, unlike in RefreshClientDataSet.
        for (int i = 0; i < V.size(); ++i) {
            Field *f = D.field(i);
            // A list longer than the record raises; the message counts from 1, so index 2 is
            // reported as field 3.
            if (!f)
                throw DatasetError(QStringLiteral("%1: nincs %2. mező.").arg(D.objectName(), QString::number(i + 1)));
            f->setValue(V[i]);
        }
        D.post();
    } catch (...) {
        // The unfinished record is cancelled before the message appears, and the exception is then
        // passed on, so a caller need not show the error again.
        if (D.isEditing())
            D.cancel();
        SoundMessageDlg2(QStringLiteral("Hiba a TDataModule1.InsClientDataSet hívásnál, ClientDataSet : ")
                             + D.objectName(),
                         mkError, MB_OK);
        throw;
    }
}

// ---------------------------------------------------------------------------

