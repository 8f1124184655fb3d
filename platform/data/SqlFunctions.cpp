/*
 * Keeps a process-wide list of functions for SQL text and gives their bodies helpers to read
 * arguments and build answers. add and all share the list under one mutex; the helpers hold no
 * state. Values pass through isNull first in the number, text and date readers, so NULL becomes 0,
 * a null QString or an invalid date. Date answers go back as text through the same dialect helpers
 * that parse them.
 */
#include "platform/data/SqlFunctions.h"

#include "platform/data/DialectSupport.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex &registryLock()
{
    // Built on first use, so add works even when called while other static objects are still being
    // initialised.
    static QMutex lock;
    return lock;
}

QList<SqlFunction> &registry()
{
    static QList<SqlFunction> functions;
    return functions;
}

} // namespace

namespace SqlFunctions {

void add(std::initializer_list<SqlFunction> functions)
{
    QMutexLocker locker(&registryLock());
    QList<SqlFunction> &known = registry();
    for (const SqlFunction &f : functions) {
        bool replaced = false;
        for (SqlFunction &k : known)
            if (k.arguments == f.arguments && qstricmp(k.name, f.name) == 0) {
                // Replaced in place: the function keeps its position in the list. Names match
                // without regard to ASCII case, and the same name with another number of arguments
                // is a separate entry.
                k = f;
                replaced = true;
            }
        if (!replaced)
            known.append(f);
    }
}

QList<SqlFunction> all()
{
    QMutexLocker locker(&registryLock());
    // The copy is made while the lock is held, so the caller can walk it while another thread
    // adds.
    return registry();
}

QVariant firstValue(SqlFunctionCall &call, const char *sql, const QVariantList &binds)
{
    QVariantList row;
    if (!call.firstRow(sql, binds, &row) || row.isEmpty())
        return {};
    return row.first();
}

bool isNull(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return true;
    // In Qt 6 a QVariant holding a null QString does not count as null itself, so the string has
    // to be asked.
    return value.typeId() == QMetaType::QString && static_cast<const QString *>(value.constData())->isNull();
}

qint64 integer(const QVariant &value)
{
    if (isNull(value))
        return 0;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return qint64(value.toDouble());
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString t = value.toString().trimmed();
        bool ok = false;
        // Whole numbers are tried first because a double would lose digits: "9007199254740993"
        // would come back ending in 2. "12.7" fails here, reads as a double and is cut to 12;
        // "12abc" fails both and gives 0.
        const qint64 n = t.toLongLong(&ok);
        if (ok)
            return n;
        const double d = t.toDouble(&ok);
        return ok ? qint64(d) : 0;
    }
    default: return value.toLongLong();
    }
}

double real(const QVariant &value)
{
    if (isNull(value))
        return 0.0;
    bool ok = false;
    const double d = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                          : value.toDouble(&ok);
    return ok ? d : 0.0;
}

bool isIntegral(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool: return true;
    case QMetaType::QString: {
        bool ok = false;
        value.toString().trimmed().toLongLong(&ok);
        return ok;
    }
    // A double is not integral even when it has no fraction, and neither is NULL.
    default: return false;
    }
}

QString text(const QVariant &value)
{
    if (isNull(value))
        return {};
    const QString t = value.toString();
    // Keeps an empty text apart from NULL, since a null QString means NULL to the engine.
    return t.isNull() ? QString(QLatin1String("")) : t;
}

QDate day(const QVariant &value)
{
    return dateTime(value).date();
}

QDateTime dateTime(const QVariant &value)
{
    if (isNull(value))
        return {};
    return dialect_detail::parseDateText(text(value)).value;
}

QVariant dateValue(const QDate &date)
{
    return date.isValid() ? QVariant(dialect_detail::formatDateText(date)) : QVariant();
}

QVariant dateTimeValue(const QDateTime &value)
{
    return value.isValid() ? QVariant(dialect_detail::formatDateTimeText(value)) : QVariant();
}

QDate addWorkDays(const QDate &date, qint64 n)
{
    if (!date.isValid())
        return {};
    return dialect_detail::parseDateText(dialect_detail::addWorkDaysText(dialect_detail::formatDateText(date), n))
        .value.date();
}

QString fold(QStringView text)
{
    return dialect_detail::fold(text);
}

QString foldAccents(QStringView text)
{
    return dialect_detail::foldAccents(text);
}

} // namespace SqlFunctions
