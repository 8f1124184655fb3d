#include "platform/data/SqliteRegistryFunctions.h"

#include "platform/data/DialectSupport.h"
#include "platform/data/SqliteFunctionSupport.h"

#include <QRegularExpression>
#include <QString>
#include <QVariant>
#include <sqlite3.h>
#include <vector>

namespace {

// The first row of a statement run on the function's own connection, values bound by position.
struct RegRow {
    bool ok = true; // false: the statement failed and the error is set on the context
    bool found = false;
    std::vector<QVariant> values;
    bool isNull(size_t i) const { return i >= values.size() || values[i].isNull(); }
    QString text(size_t i) const { return isNull(i) ? QString() : values[i].toString(); }
    qint64 integer(size_t i) const { return isNull(i) ? 0 : values[i].toLongLong(); }
};

// The look-up statements of one connection, prepared on first use and kept for the next row:
// a report calls these functions for every row it reads. They are finalised when the
// connection closes (before SQLite checks for open statements) or the functions are replaced.
class RegStatements {
public:
    RegStatements() = default;
    ~RegStatements() { finalizeAll(); }
    RegStatements(const RegStatements &) = delete;
    RegStatements &operator=(const RegStatements &) = delete;

    // The statement of the text (a literal: its address is the key); null after an error, set
    // on the context. A statement still running (a look-up inside a look-up) is not shared.
    sqlite3_stmt *take(sqlite3_context *ctx, const char *sql, bool *own)
    {
        *own = !m_keep;
        if (!m_keep)
            return sqlite_fn::prepareOwn(ctx, sql);
        for (const Entry &e : m_entries)
            if (e.sql == sql) {
                if (!sqlite3_stmt_busy(e.stmt))
                    return e.stmt;
                *own = true;
                return sqlite_fn::prepareOwn(ctx, sql);
            }
        sqlite3_stmt *stmt = sqlite_fn::prepareOwn(ctx, sql);
        if (stmt)
            m_entries.push_back(Entry{sql, stmt});
        return stmt;
    }

    void finalizeAll()
    {
        for (const Entry &e : m_entries)
            sqlite3_finalize(e.stmt);
        m_entries.clear();
    }

    // Shared by every function registered with it; the last one replaced or dropped frees it.
    void retain() { ++m_users; }
    static void release(void *p)
    {
        auto *self = static_cast<RegStatements *>(p);
        if (--self->m_users == 0)
            delete self;
    }

    // Without the close hook nothing may stay prepared.
    void stopKeeping()
    {
        finalizeAll();
        m_keep = false;
    }

private:
    struct Entry {
        const char *sql;
        sqlite3_stmt *stmt;
    };
    std::vector<Entry> m_entries;
    int m_users = 0;
    bool m_keep = true;
};

// The connection is closing: its statements must be gone before SQLite looks for open ones.
int regOnClose(unsigned type, void *context, void *, void *)
{
    if (type == SQLITE_TRACE_CLOSE)
        static_cast<RegStatements *>(context)->finalizeAll();
    return 0;
}

RegRow regLookup(sqlite3_context *ctx, const char *sql, const std::vector<sqlite3_value *> &args)
{
    RegRow row;
    auto *statements = static_cast<RegStatements *>(sqlite3_user_data(ctx));
    bool own = true;
    sqlite3_stmt *stmt = statements ? statements->take(ctx, sql, &own) : sqlite_fn::prepareOwn(ctx, sql);
    if (!stmt) {
        row.ok = false;
        return row;
    }
    for (size_t i = 0; i < args.size(); ++i)
        sqlite3_bind_value(stmt, int(i + 1), args[i]);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        row.found = true;
        const int n = sqlite3_column_count(stmt);
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_NULL: row.values.emplace_back(); break;
            case SQLITE_INTEGER: row.values.emplace_back(qint64(sqlite3_column_int64(stmt, c))); break;
            case SQLITE_FLOAT: row.values.emplace_back(sqlite3_column_double(stmt, c)); break;
            default: {
                const void *p = sqlite3_column_text16(stmt, c);
                const int bytes = sqlite3_column_bytes16(stmt, c);
                row.values.emplace_back(p ? QString(reinterpret_cast<const QChar *>(p), bytes / 2)
                                          : QString(QLatin1String("")));
            }
            }
        }
    } else if (rc != SQLITE_DONE) {
        sqlite_fn::resultOwnError(ctx);
        row.ok = false;
    }
    if (own) {
        sqlite3_finalize(stmt);
    } else {
        // Ends the read at once; the bound texts are copies and are simply bound over next time.
        sqlite3_reset(stmt);
    }
    return row;
}

bool regAnyNull(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

QString regTextArg(sqlite3_value *value)
{
    const void *p = sqlite3_value_text16(value);
    const int bytes = sqlite3_value_bytes16(value);
    return p ? QString(reinterpret_cast<const QChar *>(p), bytes / 2) : QString();
}

// A date argument: ISO text as stored; invalid for NULL or other text.
QDate regDateArg(sqlite3_value *value)
{
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return {};
    const dialect_detail::SqlDateText d = dialect_detail::parseDateText(regTextArg(value));
    return d.value.isValid() ? d.value.date() : QDate();
}

void regResultDate(sqlite3_context *ctx, const QDate &date)
{
    sqlite_fn::resultTextOrNull(ctx, date.isValid() ? dialect_detail::formatDateText(date) : QString());
}

// EncodeDate(year, month, day): the date, NULL when it does not exist.
void fnEncodeDate(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (regAnyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const qint64 y = sqlite3_value_int64(argv[0]);
    const qint64 m = sqlite3_value_int64(argv[1]);
    const qint64 d = sqlite3_value_int64(argv[2]);
    const bool inRange = y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
    regResultDate(ctx, inRange ? QDate(int(y), int(m), int(d)) : QDate());
}

// DateTrim(x): the day of a date or date-time.
void fnDateTrimDay(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    regResultDate(ctx, regDateArg(argv[0]));
}

// DateTimeTrim(x): the date-time to the minute.
void fnDateTimeTrimMinute(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const dialect_detail::SqlDateText d = dialect_detail::parseDateText(regTextArg(argv[0]));
    if (!d.value.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QTime t = d.value.time();
    sqlite_fn::resultTextOrNull(
        ctx, dialect_detail::formatDateTimeText(QDateTime(d.value.date(), QTime(t.hour(), t.minute()), Qt::UTC)));
}

// LongYearMonthDay2(x): "2026. március 5." (the Hungarian long date).
void fnLongYearMonthDay2(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    static const char *const months[] = {"január", "február",   "március",    "április", "május",    "június",
                                         "július", "augusztus", "szeptember", "október", "november", "december"};
    const QDate date = regDateArg(argv[0]);
    if (!date.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite_fn::resultTextOrNull(
        ctx,
        QStringLiteral("%1. %2 %3.").arg(date.year()).arg(QString::fromUtf8(months[date.month() - 1])).arg(date.day()));
}

// IktisOnkormanyzat(year): the year record's Onkormanyzati, NULL without a record.
void fnIsOnkormanyzat(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const RegRow row = regLookup(ctx, "SELECT Onkormanyzati FROM IktEvek WHERE IKtEv = ?", {argv[0]});
    if (!row.ok)
        return;
    if (row.found && !row.isNull(0))
        sqlite3_result_int(ctx, row.integer(0) != 0 ? 1 : 0);
    else
        sqlite3_result_null(ctx);
}

// The deadline of a processing time from a start day: working days when the row counts them,
// calendar days otherwise; invalid for an individual deadline, a missing row or start.
QDate regDeadline(sqlite3_context *ctx, sqlite3_value *elintIdo, const QDate &start, bool *ok)
{
    *ok = true;
    if (!start.isValid() || sqlite3_value_type(elintIdo) == SQLITE_NULL)
        return {};
    const RegRow row = regLookup(ctx, "SELECT NapokSzama, Munkanapokszama, Egyedi FROM IktElintezesiIdo WHERE ID = ?",
                                 {elintIdo});
    if (!row.ok) {
        *ok = false;
        return {};
    }
    if (!row.found || row.integer(2) != 0)
        return {};
    if (row.integer(1) > 0) {
        const QString moved = dialect_detail::addWorkDaysText(dialect_detail::formatDateText(start), row.integer(1));
        return dialect_detail::parseDateText(moved).value.date();
    }
    return start.addDays(row.integer(0));
}

// Ikthatarido(elintIdoID, start): the deadline day.
void fnHatarido(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    bool ok = true;
    const QDate deadline = regDeadline(ctx, argv[0], regDateArg(argv[1]), &ok);
    if (ok)
        regResultDate(ctx, deadline);
}

// GetIrFoszamhatralevonap(elintIdoID, arrival, deadline, processingDate): days from the
// processing date to the deadline (or, without one, to the deadline counted from arrival).
void fnHatralevoNap(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    QDate deadline = regDateArg(argv[2]);
    if (!deadline.isValid()) {
        bool ok = true;
        deadline = regDeadline(ctx, argv[0], regDateArg(argv[1]), &ok);
        if (!ok)
            return;
    }
    const QDate processing = regDateArg(argv[3]);
    if (!deadline.isValid() || !processing.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, processing.daysTo(deadline));
}

// iktatoFoszam_osszerak(IktFoszamID): "17/2026.PH." (the collective number for a collective; the
// book's code and "." when it has one), at most 20 characters.
void fnFoszamOsszerak(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const RegRow row = regLookup(ctx,
                                 "SELECT coalesce(F.IFFoszam, F.IFFoGyujto), F.IFEv, K.IKKod FROM IktFoszam F "
                                 "LEFT JOIN IktIktatoKonyv K ON K.IktatoKonyvID = F.IFIktatoKonyvID "
                                 "WHERE F.IktFoszamID = ?",
                                 {argv[0]});
    if (!row.ok)
        return;
    if (!row.found || row.isNull(0)) {
        sqlite3_result_null(ctx);
        return;
    }
    QString text = row.text(0) + QLatin1Char('/') + row.text(1) + QLatin1Char('.');
    if (!row.text(2).isEmpty())
        text += row.text(2) + QLatin1Char('.');
    sqlite_fn::resultTextOrNull(ctx, text.left(20));
}

void regReplaceMacro(QString &text, const char *macro, const QString &value)
{
    text.replace(QLatin1String(macro), value, Qt::CaseInsensitive);
}

// IKTiktatoszam_osszerak(IktAlszamID): the year's registration-number mask filled, at most 40
// characters; the default mask when the year has none.
void fnIktatoszamOsszerak(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const RegRow row = regLookup(
        ctx,
        "SELECT A.IAAlszam, coalesce(F.IFFoszam, F.IFFoGyujto), F.IFEv, K.IKKod, "
        "K.IKSorszam, E.Iktatoszammaszk, E.Alszamkezdosorszama, E.IKtElsoalszamletakar, E.egyedi_azonosito "
        "FROM IktAlszam A JOIN IktFoszam F ON F.IktFoszamID = A.IktFoszamID "
        "LEFT JOIN IktIktatoKonyv K ON K.IktatoKonyvID = F.IFIktatoKonyvID "
        "LEFT JOIN IktEvek E ON E.IKtEv = F.IFEv WHERE A.IktAlszamID = ?",
        {argv[0]});
    if (!row.ok)
        return;
    if (!row.found || row.isNull(1)) {
        sqlite3_result_null(ctx);
        return;
    }
    QString mask = row.text(5);
    if (mask.isEmpty())
        mask = QStringLiteral("<Foszam>-<alszam>/<ev>");
    const qint64 alszam = row.integer(0);
    if (row.integer(7) != 0 && alszam == 1) {
        static const QRegularExpression firstAlszam(QStringLiteral("(?s).?<alszam>"),
                                                    QRegularExpression::CaseInsensitiveOption);
        mask.replace(firstAlszam, QString());
    }
    // The book's place number, given when the book was made.
    const QString rank = row.isNull(4) ? QString(QLatin1String("")) : row.text(4);
    QString egyedi = row.text(8);
    regReplaceMacro(egyedi, "<iktatokonyvsorszam>", rank);
    regReplaceMacro(egyedi, "<Rovid_megnevezes>", row.text(3));
    regReplaceMacro(mask, "<egyediazonosito>", egyedi);
    regReplaceMacro(mask, "<iktatohely>", row.text(3));
    regReplaceMacro(mask, "<iktatokonyvsorszam>", rank);
    regReplaceMacro(mask, "<Foszam>", row.text(1));
    const qint64 first = row.isNull(6) ? 1 : row.integer(6);
    regReplaceMacro(mask, "<alszam>", QString::number(alszam - 1 + first));
    regReplaceMacro(mask, "<ev>", row.text(2));
    sqlite_fn::resultTextOrNull(ctx, mask.left(40));
}

// IKtIrattaritetelszamGeneralas(ev, ID, IktAgazatID, selejtid, LtID): the year's archive item
// mask filled; NULL without a mask or when a part it names is missing.
void fnTetelszamGeneralas(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const RegRow year = regLookup(ctx, "SELECT Irattaritetelszammaszk FROM IktEvek WHERE IKtEv = ?", {argv[0]});
    if (!year.ok)
        return;
    QString code = year.text(0);
    if (code.trimmed().isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    struct Part {
        const char *macro;
        const char *sql;
        int arg;
    };
    static const Part parts[] = {
        {"<Focsoport>",
         "SELECT C.ACBetu FROM IktAgazatok A JOIN IktAgazatCsoport C ON C.AgazatCsoportID = A.AgazatCsoportID "
         "WHERE A.IktAgazatID = ?",
         2},
        {"<Csoport>", "SELECT AGAgazat FROM IktAgazatok WHERE IktAgazatID = ?", 2},
        {"<Ugykorszam>", "SELECT Ugykorszam FROM IktIrattariJel WHERE ID = ?", 1},
        {"<Selejtkod>", "SELECT kod FROM IKTkselejtido WHERE ID = ?", 3},
        {"<Selejtev>", "SELECT ev FROM IKTkselejtido WHERE ID = ?", 3},
        {"<Leveltarkod>", "SELECT kod FROM IKTkLevido WHERE ID = ?", 4},
    };
    for (const Part &part : parts) {
        if (!code.contains(QLatin1String(part.macro), Qt::CaseInsensitive))
            continue;
        const RegRow row = regLookup(ctx, part.sql, {argv[part.arg]});
        if (!row.ok)
            return;
        const QString value = row.text(0).trimmed();
        if (value.isEmpty()) {
            sqlite3_result_null(ctx);
            return;
        }
        regReplaceMacro(code, part.macro, value);
    }
    sqlite_fn::resultTextOrNull(ctx, code);
}

struct RegFunction {
    const char *name;
    int args;
    void (*body)(sqlite3_context *, int, sqlite3_value **);
    bool readsTables;
};

} // namespace

int registerSqliteRegistryFunctions(sqlite3 *handle)
{
    static const RegFunction functions[] = {
        {"EncodeDate", 3, &fnEncodeDate, false},
        {"DateTrim", 1, &fnDateTrimDay, false},
        {"DateTimeTrim", 1, &fnDateTimeTrimMinute, false},
        {"LongYearMonthDay2", 1, &fnLongYearMonthDay2, false},
        {"IktisOnkormanyzat", 1, &fnIsOnkormanyzat, true},
        {"Ikthatarido", 2, &fnHatarido, true},
        {"GetIrFoszamhatralevonap", 4, &fnHatralevoNap, true},
        {"iktatoFoszam_osszerak", 1, &fnFoszamOsszerak, true},
        {"IKTiktatoszam_osszerak", 1, &fnIktatoszamOsszerak, true},
        {"IKtIrattaritetelszamGeneralas", 5, &fnTetelszamGeneralas, true},
    };
    auto *statements = new RegStatements;
    statements->retain(); // held while registering, so a failure half-way frees it once
    int rc = sqlite3_trace_v2(handle, SQLITE_TRACE_CLOSE, &regOnClose, statements);
    for (const RegFunction &f : functions) {
        if (rc != SQLITE_OK)
            break;
        // A function that reads tables is not deterministic: never folded into an index.
        const int flags = SQLITE_UTF8 | (f.readsTables ? 0 : SQLITE_DETERMINISTIC);
        void *data = f.readsTables ? statements : nullptr;
        if (data)
            statements->retain();
        // On failure SQLite has already called the destructor for this registration.
        rc = sqlite3_create_function_v2(handle, f.name, f.args, flags, data, f.body, nullptr, nullptr,
                                        data ? &RegStatements::release : nullptr);
    }
    if (rc != SQLITE_OK) {
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
        statements->stopKeeping();
    }
    RegStatements::release(statements);
    return rc;
}
