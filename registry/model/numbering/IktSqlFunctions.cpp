#include "registry/model/numbering/IktSqlFunctions.h"

#include "common/model/clients/UgyfelSqlFunctions.h"
#include "platform/data/SqlFunctions.h"

#include <QRegularExpression>

namespace {

// The first row of a look-up; found is false when there is none. ok is false after an engine
// error (the call fails with it).
struct RegRow {
    bool ok = true;
    bool found = false;
    QVariantList values;
    bool isNull(int i) const { return i >= values.size() || SqlFunctions::isNull(values.at(i)); }
    QString text(int i) const { return isNull(i) ? QString() : SqlFunctions::text(values.at(i)); }
    qint64 integer(int i) const { return isNull(i) ? 0 : SqlFunctions::integer(values.at(i)); }
};

RegRow regLookup(SqlFunctionCall &call, const char *sql, const QVariantList &binds)
{
    RegRow row;
    row.ok = call.firstRow(sql, binds, &row.values);
    row.found = row.ok && !row.values.isEmpty();
    return row;
}

bool regAnyNull(const QVariantList &args)
{
    for (const QVariant &a : args)
        if (SqlFunctions::isNull(a))
            return true;
    return false;
}

// EncodeDate(year, month, day): the date, NULL when it does not exist.
QVariant fnEncodeDate(SqlFunctionCall &, const QVariantList &args)
{
    if (regAnyNull(args))
        return {};
    const qint64 y = SqlFunctions::integer(args[0]);
    const qint64 m = SqlFunctions::integer(args[1]);
    const qint64 d = SqlFunctions::integer(args[2]);
    const bool inRange = y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
    return SqlFunctions::dateValue(inRange ? QDate(int(y), int(m), int(d)) : QDate());
}

// DateTrim(x): the day of a date or date-time.
QVariant fnDateTrimDay(SqlFunctionCall &, const QVariantList &args)
{
    return SqlFunctions::dateValue(SqlFunctions::day(args[0]));
}

// DateTimeTrim(x): the date-time to the minute.
QVariant fnDateTimeTrimMinute(SqlFunctionCall &, const QVariantList &args)
{
    const QDateTime value = SqlFunctions::dateTime(args[0]);
    if (!value.isValid())
        return {};
    const QTime t = value.time();
    return SqlFunctions::dateTimeValue(QDateTime(value.date(), QTime(t.hour(), t.minute()), Qt::UTC));
}

// IktisOnkormanyzat(year): the year record's Onkormanyzati, NULL without a record.
QVariant fnIsOnkormanyzat(SqlFunctionCall &call, const QVariantList &args)
{
    const RegRow row = regLookup(call, "SELECT Onkormanyzati FROM IktEvek WHERE IKtEv = ?", {args[0]});
    if (row.found && !row.isNull(0))
        return qint64(row.integer(0) != 0 ? 1 : 0);
    return {};
}

// The deadline of a processing time from a start day: working days when the row counts them,
// calendar days otherwise; invalid for an individual deadline, a missing row or start.
QDate regDeadline(SqlFunctionCall &call, const QVariant &elintIdo, const QDate &start)
{
    if (!start.isValid() || SqlFunctions::isNull(elintIdo))
        return {};
    const RegRow row = regLookup(call, "SELECT NapokSzama, Munkanapokszama, Egyedi FROM IktElintezesiIdo WHERE ID = ?",
                                 {elintIdo});
    if (!row.found || row.integer(2) != 0)
        return {};
    if (row.integer(1) > 0)
        return SqlFunctions::addWorkDays(start, row.integer(1));
    return start.addDays(row.integer(0));
}

// Ikthatarido(elintIdoID, start): the deadline day.
QVariant fnHatarido(SqlFunctionCall &call, const QVariantList &args)
{
    return SqlFunctions::dateValue(regDeadline(call, args[0], SqlFunctions::day(args[1])));
}

// GetIrFoszamhatralevonap(elintIdoID, arrival, deadline, processingDate): days from the
// processing date to the deadline (or, without one, to the deadline counted from arrival).
QVariant fnHatralevoNap(SqlFunctionCall &call, const QVariantList &args)
{
    QDate deadline = SqlFunctions::day(args[2]);
    if (!deadline.isValid())
        deadline = regDeadline(call, args[0], SqlFunctions::day(args[1]));
    const QDate processing = SqlFunctions::day(args[3]);
    if (!deadline.isValid() || !processing.isValid())
        return {};
    return qint64(processing.daysTo(deadline));
}

// iktatoFoszam_osszerak(IktFoszamID): "17/2026.PH." (the collective number for a collective; the
// book's code and "." when it has one), at most 20 characters.
QVariant fnFoszamOsszerak(SqlFunctionCall &call, const QVariantList &args)
{
    const RegRow row = regLookup(call,
                                 "SELECT coalesce(F.IFFoszam, F.IFFoGyujto), F.IFEv, K.IKKod FROM IktFoszam F "
                                 "LEFT JOIN IktIktatoKonyv K ON K.IktatoKonyvID = F.IFIktatoKonyvID "
                                 "WHERE F.IktFoszamID = ?",
                                 {args[0]});
    if (!row.found || row.isNull(0))
        return {};
    QString text = row.text(0) + QLatin1Char('/') + row.text(1) + QLatin1Char('.');
    if (!row.text(2).isEmpty())
        text += row.text(2) + QLatin1Char('.');
    return text.left(20);
}

void regReplaceMacro(QString &text, const char *macro, const QString &value)
{
    text.replace(QLatin1String(macro), value, Qt::CaseInsensitive);
}

// IKTiktatoszam_osszerak(IktAlszamID): the year's registration-number mask filled, at most 40
// characters; the default mask when the year has none.
QVariant fnIktatoszamOsszerak(SqlFunctionCall &call, const QVariantList &args)
{
    const RegRow row = regLookup(
        call,
        "SELECT A.IAAlszam, coalesce(F.IFFoszam, F.IFFoGyujto), F.IFEv, K.IKKod, "
        "K.IKSorszam, E.Iktatoszammaszk, E.Alszamkezdosorszama, E.IKtElsoalszamletakar, E.egyedi_azonosito "
        "FROM IktAlszam A JOIN IktFoszam F ON F.IktFoszamID = A.IktFoszamID "
        "LEFT JOIN IktIktatoKonyv K ON K.IktatoKonyvID = F.IFIktatoKonyvID "
        "LEFT JOIN IktEvek E ON E.IKtEv = F.IFEv WHERE A.IktAlszamID = ?",
        {args[0]});
    if (!row.found || row.isNull(1))
        return {};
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
    return mask.left(40);
}

// IKtIrattaritetelszamGeneralas(ev, ID, IktAgazatID, selejtid, LtID): the year's archive item
// mask filled; NULL without a mask or when a part it names is missing.
QVariant fnTetelszamGeneralas(SqlFunctionCall &call, const QVariantList &args)
{
    const RegRow year = regLookup(call, "SELECT Irattaritetelszammaszk FROM IktEvek WHERE IKtEv = ?", {args[0]});
    if (!year.ok)
        return {};
    QString code = year.text(0);
    if (code.trimmed().isEmpty())
        return {};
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
        const RegRow row = regLookup(call, part.sql, {args[part.arg]});
        if (!row.ok)
            return {};
        const QString value = row.text(0).trimmed();
        if (value.isEmpty())
            return {};
        regReplaceMacro(code, part.macro, value);
    }
    return code;
}

// ErkeztetosorszamGeneralas(year, consignment): "<serial>/<year>", preceded by the arrival book's
// Azonosito and "-" when it has one; NULL without a serial.
QVariant fnErkeztetosorszam(SqlFunctionCall &call, const QVariantList &args)
{
    const RegRow row = regLookup(call,
                                 "SELECT P.PSorszam, P.PEv, K.Azonosito FROM IktPostazo P "
                                 "LEFT JOIN IktErkeztetokonyvek K ON K.ErkeztetokonyvID = P.ErkeztetokonyvID "
                                 "WHERE P.PostazoID = ?",
                                 {args[1]});
    if (!row.found || row.isNull(0))
        return {};
    const QString azonosito = row.text(2).trimmed();
    const qint64 ev = SqlFunctions::isNull(args[0]) ? row.integer(1) : SqlFunctions::integer(args[0]);
    return (azonosito.isEmpty() ? QString() : azonosito + QLatin1Char('-'))
        + QStringLiteral("%1/%2").arg(row.integer(0)).arg(ev);
}

} // namespace

void registerIktatoSqlFunctions()
{
    registerUgyfelSqlFunctions();
    SqlFunctions::add({
        {"EncodeDate", 3, true, &fnEncodeDate},
        {"DateTrim", 1, true, &fnDateTrimDay},
        {"DateTimeTrim", 1, true, &fnDateTimeTrimMinute},
        {"IktisOnkormanyzat", 1, false, &fnIsOnkormanyzat},
        {"Ikthatarido", 2, false, &fnHatarido},
        {"GetIrFoszamhatralevonap", 4, false, &fnHatralevoNap},
        {"iktatoFoszam_osszerak", 1, false, &fnFoszamOsszerak},
        {"IKTiktatoszam_osszerak", 1, false, &fnIktatoszamOsszerak},
        {"IKtIrattaritetelszamGeneralas", 5, false, &fnTetelszamGeneralas},
        {"ErkeztetosorszamGeneralas", 2, false, &fnErkeztetosorszam},
    });
}
