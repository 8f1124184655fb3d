#include "common/model/base/DatabaseErrorText.h"

#include "platform/data/Dialect.h"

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
