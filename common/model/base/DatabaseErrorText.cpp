/*
 * Turns an engine's error into the text a user reads and into the exception that carries it. The
 * DatabaseError overload for a connection looks up its dialect and passes on to the dialect one,
 * which classifies the error and has DatabaseErrorText word it. Both DatabaseErrorMessage
 * overloads build that same exception and keep only its text, so they too log a busy database.
 */
#include "common/model/base/DatabaseErrorText.h"

#include "common/model/base/DBCommFunc.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

#include <QSqlDatabase>
#include <QSqlError>

QString DatabaseBusyText()
{
    return QStringLiteral("Az adatbázist egy másik felhasználó használja, próbálja újra.");
}

QString DatabaseErrorText(int code, const QString &message)
{
    switch (code) {
    case DbError::Deadlock:
    case DbError::Timeout: return DatabaseBusyText();
    case DbError::ForeignKey:
    case DbError::UniqueKey:
    case DbError::NotNull:
    case DbError::NoSuchRoutine:
    case DbError::Other: break;
    default: return message;
    }
    const QString own = QStringLiteral("Hibás adatbázis művelet.");
    if (message.trimmed().isEmpty())
        return own;
    // A text already opening with the sentence stays as it is, so wording a message twice does not
    // stack the sentence.
    if (message.startsWith(own))
        return message;
    return own + QLatin1Char('\n') + message;
}

QString RoutineErrorText(int code, const QString &message)
{
    const QString text = DatabaseErrorText(code, message);
    if (code == DbError::Timeout || code == DbError::Deadlock)
        return text;
    return QStringLiteral("%1 (%2)").arg(text).arg(code);
}

DatasetError DatabaseError(const Dialect &dialect, const QSqlError &error)
{
    // Code None would fall to the default branch of DatabaseErrorText and lose the program's
    // sentence, so an unclassified error becomes Other.
    int code = dialect.errorCode(error);
    if (code == DbError::None)
        code = DbError::Other;
    const QString full = error.text().trimmed();
    // A busy database reads as the program's sentence alone: the engine's words go to the log.
    if ((code == DbError::Timeout || code == DbError::Deadlock) && !full.isEmpty())
        ReportDatabaseError(full, false);
    const QString engine = error.databaseText().trimmed();
    return DatasetError(DatabaseErrorText(code, engine.isEmpty() ? full : engine), code);
}

DatasetError DatabaseError(const QSqlDatabase &db, const QSqlError &error)
{
    return DatabaseError(Dialect::of(db), error);
}

QString DatabaseErrorMessage(const Dialect &dialect, const QSqlError &error)
{
    return DatabaseError(dialect, error).message();
}

QString DatabaseErrorMessage(const QSqlDatabase &db, const QSqlError &error)
{
    return DatabaseError(db, error).message();
}
