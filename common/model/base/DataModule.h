#pragma once
// The data module: one per program (DataModule1). It owns the program's only database
// connection "adbOmnira" and offers the services every window shares: one-value queries,
// commands with the engine's error number, the database parameters (DBParams), the audit
// log (AdmLog), the rights test, user and group look-ups, the program type and module bit,
// the error log and two routines for in-memory datasets.
//
// Start of a program:
//   DataModule1 = new TDataModule1(qApp);
//   DataModule1->SetConnectionDialog(...);       // the connection dialog, when there is one
//   try { DataModule1->Connect(); } catch (const std::exception &) { show, end the program }
// Connecting reads the program key's "Connection" (the password from the keyring or the
// password file, or, in a string stored before, its own entry unscrambled), opens the
// connection, and creates (empty database) or upgrades the schema.
//
// Every value reaches SQL as a bound parameter. Errors of the database raise DatasetError
// (with the DbError number as its code) unless a routine says otherwise.

#include "platform/data/Dataset.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>


class TDataModule1 : public QObject {
    Q_OBJECT
public:
    // Name of the program's connection; datasets attach to it with setConnectionName.
    static inline const QString adbOmniraName = QStringLiteral("adbOmnira");
    // The program's connection by that name, not opened here (invalid before the first connect).
    static QSqlDatabase programConnection() { return QSqlDatabase::database(adbOmniraName, false); }
    // Group of the administrators.
    static constexpr int AdminGroupID = 2;

    // Becomes DataModule1 when there is none yet. Does not connect (see Connect).
    explicit TDataModule1(QObject *parent = nullptr);
    ~TDataModule1() override;

    // --- connection ---
    QSqlDatabase adbOmnira() const;
    bool Connected() const;
    // The connection string in use (password in the clear) and the connection time-out in
    // seconds; set by ReadConnectionString and by the connection dialog.
    QString ConnectionString() const { return m_connectionString; }
    void SetConnectionString(const QString &value) { m_connectionString = value; }
    int ConnectionTimeout() const { return m_connectionTimeout; }
    void SetConnectionTimeout(int seconds) { m_connectionTimeout = seconds; }

    // The connection dialog opened when no connection string is stored: gets an empty text,
    // returns true with the new string (OK) or false (Cancel). Without one, such a connect fails.
    using ConnectionDialog = std::function<bool(QString &connectionString)>;
    void SetConnectionDialog(ConnectionDialog dialog) { m_connectionDialog = std::move(dialog); }
    // The "connecting" status window: shown with a text and a caption, closed with an empty text.
    using StatusNotice = std::function<void(const QString &text, const QString &caption)>;
    void SetStatusNotice(StatusNotice notice) { m_statusNotice = std::move(notice); }

    // Connects: reads the stored string (the dialog when it is empty), shows the status
    // window while connecting, opens adbOmnira and brings the schema up to date. Raises
    // DatasetError on failure and EAbort when the dialog was cancelled.
    void Connect();
    // Connect, reporting a failure with "Az adatbázist nem sikerült megnyitni.".
    bool Open();
    void Close();

    // The program key's "Connection" with its password: the stored one (keyring or password
    // file, platform/data/PasswordStore.h), or the string's own Password entry unscrambled
    // when it still has one. Also sets the connection time-out from "ConnectionTimeout"
    // (default 30 seconds).
    QString ReadConnectionString();
    // Stores szValue (the string in use when empty; its password in the clear) as
    // "Connection" without its Password entry, the password in the keyring or the password
    // file, and the connection time-out as "ConnectionTimeout". When the password cannot be
    // stored, an error message says so and the stored connection stays as it was.
    void WriteConnectionString(const QString &szValue = QString());
    // The "Initial Catalog" entry of the string in use.
    QString GetDBDataBaseName() const;

    // --- queries and commands ---
    // The value of szResultField (the first column when empty) in the first row; Null when
    // the connection is closed, the query gives no row or has no such column. SQL errors raise.
    QVariant RunSQL(const QString &szSQL, const QString &szResultField = QString(), const QVariantList &binds = {});
    // Whether the query gave a row; when it has more than one column, vField1 and vField2
    // get the first two values of the first row (otherwise they keep theirs).
    bool RunSQL(const QString &szSQL, QVariant &vField1, QVariant &vField2, const QVariantList &binds = {});
    // Runs a command: 0 on success; otherwise shows the engine's message as an error box
    // and returns its DbError number (547 for a broken reference ...). Raises DatasetError
    // when the connection is closed.
    int Execute(const QString &wsCommandText, const QVariantList &binds = {});
    int Execute(const QString &wsCommandText, int &nRecordsAffected, const QVariantList &binds = {});
    // Date arithmetic done by the database: datepart year (yy, yyyy), quarter (qq, q),
    // month (mm, m), week (wk, ww), day (dd, d, dayofyear, dy, y, weekday, dw, w). Months
    // clip to the month's end (2024-01-31 + 1 month = 2024-02-29). An invalid date when the
    // connection is closed; DatasetError for another datepart.
    QDate dateadd(const QString &datepart, int number, const QDate &date);
    // The database's current date and time; invalid when the connection is closed.
    QDateTime GetSQLServerDate();

    // --- database parameters (DBParams, one row per name, names compared exactly) ---
    double GetFloatDBParam(const QString &szParam, double dNullValue); // -1 while closed
    int GetIntDBParam(const QString &szParam, int dNullValue); // -1 while closed
    QString GetStrDBParam(const QString &szParam, const QString &szNullValue);
    QDate GetDateDBParam(const QString &szParam, const QDate &dNullValue);
    bool IsDBParam(const QString &szParam);
    // Insert or update of the one row of the name; raise DatasetError on failure.
    void SetFloatDBParam(const QString &szParam, double dValue);
    void SetIntDBParam(const QString &szParam, int dValue);
    void SetStrDBParam(const QString &szParam, const QString &szValue);
    void SetDateDBParam(const QString &para, const QDate &mit);
    void initDBTipus(); // DBTipus := GetIntDBParam("DBTipus", 0)
    void SetStartVerStatic(); // StartVer := GetFloatDBParam("StartVer", 1)

    // --- users, groups and rights ---
    QString GetUserName(int nUserID); // TeljesNev; empty when there is none
    int GetUserGroup(int nUserID); // CsoportID; 0 when there is none
    int GetAdminID(const QString &szValue); // CsoportID of the group of that name; 0 when none
    bool IsAdmin(int nID, int nCsoport);
    // The full names of the visible, valid administrators; returns their number.
    int GetAdmins(QStringList &List);
    // Whether the user's group holds the right in the running program (by its TipusNev).
    bool IsActiveFunction(int nUser, int nJogID);
    int GetDBAppType() const; // ProgramType
    int GetModulBit() const; // 2 to the power (ProgramType - 1)
    // nType := ProgramType, nModule := the program's AdmTipus.Modul (0 without a row);
    // whether the row exists.
    bool GetDBAppType(int &nType, int &nModule);
    // The name the rights test matches AdmTipus.TipusNev with: the deliverable's name of the
    // running program type ("somarin"); for a type that is no deliverable's, the
    // application's name (QCoreApplication::applicationName).
    static QString ProgramFileName();

    // Creates the first user of the database, an administrator (group 2), in one
    // transaction; passwordHash is the stored hash text. Refused when the database already
    // has a user. Returns the new UserID, 0 on failure (with the reason in error).
    int CreateFirstAdministrator(const QString &loginName, const QString &fullName, const QString &passwordHash,
                                 QString *error = nullptr);

    // --- audit and error logs ---
    // One AdmLog row (UserID left out when vUser is Null; the time is the database's).
    // Never raises: a failure goes to the error log.
    void SaveLog(const QVariant &vUser, int nType, const QString &szEventStr);
    // The same audit line on the given connection, inside whatever transaction it has open;
    // raises on failure.
    static void SaveLogOn(const QSqlDatabase &db, const QVariant &vUser, int nType, const QString &szEventStr);
    // Appends "Dátum: <now>, Hiba: '<s>'" to the error log file.
    static void ErrorSaveLog(const QString &s);

    // --- in-memory datasets ---
    // Copies every record of Q into D (emptied first); fields of D with the tag -1 are
    // skipped. With ref Q is re-opened first, with AfterClose closed afterwards.
    static void RefreshClientDataSet(Dataset &Q, Dataset &D, bool ref, bool AfterClose);
    // Appends one record with the values in field order and posts it; on failure shows
    // the error and raises it again.
    static void InsClientDataSet(Dataset &D, const QVariantList &V);

    // --- state ---
    int DBTipus = 0;
    double StartVer = 1;
    QVariant P_helyettesitettNev;
    bool P_helyettesites = false;
    int P_helyettesitoID = 0;
    bool ONLY_READ_ELLATAS = false;
    bool ONLY_OWN_ELLATAS = false;
    int CSS_GY_INDULASI_MOD = 0;
    bool Debug = false; // a file "Debug.txt" lies in the program folder

private:
    void closeStatusWindow();
    QSqlQuery runQuery(const QString &sql, const QVariantList &binds);
    QSqlDatabase paramConnection() const;

    QString m_connectionString;
    int m_connectionTimeout = 30;
    ConnectionDialog m_connectionDialog;
    StatusNotice m_statusNotice;
};

// The program's data module; none before the start creates it.
extern TDataModule1 *DataModule1;

