#pragma once
// The merge variables of the payments program's letters for one guardianship measure or one
// application: the client's personal data, household, addresses and incomes, today, the office
// and its details, the measure's or the application's lines, and the measure's participants as
// the detail rows of "&RESZTVEVOK". Every line is "&" + name + "=" + text: a date in the short
// form ("2026.03.15"), a number as plain text, NULL empty. A query without a row adds no lines.
// Every statement runs with bound values; the caller runs them in one read transaction.

#include "common/model/base/ProgramIdentity.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace PugySzovegSzerk {

struct Kerdes {
    int intezkedesId = 0; // a guardianship measure (GyamIntezkedes); 0: none
    int kerelemId = 0; // an application (EllKerelem), read when there is no measure; 0: none
    OfficeEntry office;
    QDate ma;
    // When set, receives every statement run with its values, in order.
    QList<QPair<QString, QVariantList>> *naplo = nullptr;
};

struct Adatok {
    QStringList master;
    // The participants' lines ("&r_nev=", "&r_jogallas="), one entry per detail row from 1.
    QList<QStringList> resztvevok;
};

// The list variable of the participants.
inline constexpr const char *ResztvevokValtozo = "&RESZTVEVOK";

// "2026.március.15.": year, month name and day, each followed by the date separator.
QString HosszuDatum(const QDate &date);

// Collects every variable. pozicio receives the progress (up to 100) as groups are done; the
// last 15 (the file and the participants) are the writer's.
Adatok Gyujt(const QSqlDatabase &db, const Kerdes &kerdes, const std::function<void(int)> &pozicio = {});

} // namespace PugySzovegSzerk
