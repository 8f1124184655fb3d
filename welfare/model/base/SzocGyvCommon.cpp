/*
 * Holds small welfare rules shared by the windows, as functions that keep no state between calls.
 * The two pension captions build on each other: the sentence takes its date from the date caption,
 * which reads the birth date and adds the age set for the year of birth. The other functions
 * answer from constant tables, from the calendar or, for a login's staff record, from the
 * database.
 */
#include "welfare/model/base/SzocGyvCommon.h"

#include "common/model/base/DataModule.h"
#include "welfare/model/catalogue/EllatasConsts.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>

namespace {

// A birth date held in a variant; invalid for Null and for what is not a date.
QDate variantDate(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::QDate: return value.toDate();
    case QMetaType::QDateTime: return value.toDateTime().date();
    case QMetaType::QString: {
        // Text is tried as yyyy.MM.dd first and as an ISO date next; any other text or type gives
        // an invalid date, and the pension captions then stay empty.
        const QString text = value.toString().trimmed();
        const QDate dotted = QDate::fromString(text, QStringLiteral("yyyy.MM.dd"));
        return dotted.isValid() ? dotted : QDate::fromString(text, Qt::ISODate);
    }
    default: return {};
    }
}

} // namespace

QDate getNyugdijKorhatar(const QDate &szulDatum)
{
    if (!szulDatum.isValid())
        return {};
    // Years of birth 1952-1956; before them 62 years, after them 65.
    static const struct {
        int ev, years, days;
    } table[] = {
        {1952, 62, 183}, {1953, 63, 0}, {1954, 63, 183}, {1955, 64, 0}, {1956, 64, 183},
    };
    const int ev = szulDatum.year();
    int years = ev < 1952 ? 62 : 65;
    int days = 0;
    for (const auto &row : table) {
        if (row.ev == ev) {
            years = row.years;
            days = row.days;
        }
    }
    // Years are added first, then days: 29 February 1952 plus 62 years is 28 February 2014, as Qt
    // falls back to the month's last day, and 183 days more give 30 August 2014.
    return szulDatum.addYears(years).addDays(days);
}

QString ShowNyugdijKorInfo(const QString &Nev, const QVariant &szulDatum)
{
    const QString datum = ShowNyugdijKorDatumInfo(Nev, szulDatum);
    if (datum.isEmpty())
        return {};
    return Nev + QLatin1Char(' ') + datum + QString::fromUtf8(" napon éri el a nyugdíjkorhatárt");
}

QString ShowNyugdijKorDatumInfo(const QString &Nev, const QVariant &szulDatum)
{
    Q_UNUSED(Nev);
    const QDate szul = variantDate(szulDatum);
    if (!szul.isValid())
        return {};
    return getNyugdijKorhatar(szul).toString(QStringLiteral("yyyy.MM.dd"));
}

QString GetJovedelemJelMagyarazat()
{
    QStringList lines;
    for (const char *line : JovedelemJelMagyarazatok)
        lines << QString::fromUtf8(line);
    return lines.join(QLatin1Char('\r'));
}

int TanevKezdoEve(const QDate &date)
{
    // 31 August 2024 gives 2023 and 1 September 2024 gives 2024.
    return date.month() >= 9 ? date.year() : date.year() - 1;
}

QList<QPair<int, QString>> EljarasiCselekmenyLista()
{
    QList<QPair<int, QString>> list;
    for (const auto &c : EljarasiCselekmenyek)
        list.append({c.id, QString::fromUtf8(c.nev)});
    return list;
}

void fillEljarasiCselekmeny(Dataset &cds)
{
    // Fields the caller has declared are kept; only a dataset without fields gets these two. They
    // have to be there before createDataSet, which builds the dataset from them.
    if (cds.fieldCount() == 0) {
        cds.addField(QStringLiteral("ID"), FieldKind::Integer);
        cds.addField(QStringLiteral("Nev"), FieldKind::String, 50);
    }
    cds.createDataSet();
    for (const auto &c : EljarasiCselekmenyLista())
        TDataModule1::InsClientDataSet(cds, {c.first, c.second});
}

bool IsPTellEllForma(int ellforma)
{
    // Both ends of the range count; a kind outside it is still looked up in the list of single
    // kinds.
    if (ellforma >= PTellEllFormaTol && ellforma <= PTellEllFormaIg)
        return true;
    return std::find(PTellEllFormak.begin(), PTellEllFormak.end(), ellforma) != PTellEllFormak.end();
}

bool IsAktivKoru(int id)
{
    return std::find(AktivKoruEllFormak.begin(), AktivKoruEllFormak.end(), id) != AktivKoruEllFormak.end();
}

int GetLoginDolgozoID(const QSqlDatabase &db, int UserID)
{
    if (!db.isOpen())
        return 0;
    const Dialect &d = Dialect::of(db);
    const QVariant res = runScalar(
        db, d.limit(QStringLiteral("SELECT DolgozoID AS res FROM Dolgozo WHERE UserID = ? ORDER BY DolgozoID DESC"), 1),
        {UserID});
    return res.isNull() ? 0 : res.toInt();
}
