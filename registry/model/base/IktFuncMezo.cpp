/*
 * Turns Boolean values into Hungarian words and checks or shifts days for deadlines, with no state
 * kept between calls.
 */
#include "registry/model/base/IktFuncMezo.h"

#include <algorithm>


QString GetBoolFieldDisplayText(const Field *field, const QVariant &value)
{
    const bool on = value.isValid() && !value.isNull() && value.toBool();
    if (field && field->kind() == FieldKind::Boolean) {
        const QString values = field->displayValues();
        // Only the first ";" splits the text; without one the plain Igen/Nem is used.
        const qsizetype split = values.indexOf(QLatin1Char(';'));
        if (split >= 0)
            return on ? values.left(split) : values.mid(split + 1);
    }
    return on ? QStringLiteral("Igen") : QStringLiteral("Nem");
}

QString VarToIgenNem(const QVariant &value)
{
    return value.isValid() && !value.isNull() && value.toBool() ? QStringLiteral("Igen") : QStringLiteral("Nem");
}

int SkipWeekend(int days, const QDate &start)
{
    // Two days from a Thursday end on Saturday, so 4 is returned, which is Monday.
    switch (start.addDays(days).dayOfWeek()) {
    case Qt::Saturday: return days + 2;
    case Qt::Sunday: return days + 1;
    default: return days;
    }
}

bool IsValidMonthDay(int month, int day)
{
    // The month is tested before the array is indexed, so the index stays within 0-11.
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month >= 1 && month <= 12 && day >= 1 && day <= lengths[month - 1];
}
