#pragma once
// What a list's filter asks for, as a plain value: per column the operator and the typed
// value, the conditions the program adds in SQL (a detailed search, a preset restriction),
// and the narrowing lines the window shows and prints. ListQuery turns it into SQL text with
// bound values; the filter row fills it from its cells.
//
//   ListFilter f;
//   f.addTyped(FieldKind::String, "U.Nev", "Név", "kis");       // begins with, any case
//   f.add({"U.Szuletett", ListFilter::Op::Less, ListFilter::Compare::Day, QDate(2024, 3, 5)},
//         "Született: 2024. 03. 05. előtt");

#include "platform/data/Dialect.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class ListFilter {
public:
    enum class Op {
        BeginsWith, // text begins with the value, without regard to case ("%" and "_" are plain)
        Blank, // text NULL or empty
        IsNull,
        Pattern, // the number's text matches the value, a LIKE pattern with the user's wildcards
        Equal,
        NotEqual,
        Less,
        LessOrEqual,
        Greater,
        GreaterOrEqual,
        Never, // no row: a number filter that holds no number
        In, // equals one of the values (value: QVariantList, each bound); none: no row
    };
    // What the column is compared as.
    enum class Compare {
        AsIs,
        Whole, // rounded to a whole number
        Day, // a date or date-time column to the day (value: QDate)
        Minute, // a date-time column to the minute (value: QDateTime)
    };

    // One column's condition. The origin is the column's expression in the list's SELECT;
    // alternatives joined by " OR " are each compared, and any of them may match. The value
    // is typed: QString, qint64, double, bool, QDate, QDateTime or Currency.
    struct Condition {
        QString origin;
        Op op = Op::Equal;
        Compare compare = Compare::AsIs;
        QVariant value;

        bool operator==(const Condition &) const = default;
    };

    bool isEmpty() const { return m_conditions.isEmpty() && m_searches.isEmpty(); }

    // A condition and the narrowing line that describes it.
    void add(const Condition &condition, const QString &line);
    // A narrowing line without a condition of its own.
    void addLine(const QString &line);
    // A condition the program writes in SQL, without the word WHERE; ANDed after the
    // columns' conditions, in the order added. Never text the user typed.
    void addSearch(const QString &sql);

    // What the user typed into the filter cell of a column of that kind, read as the filter
    // row reads it; adds the condition and its line, or nothing for an empty text or a kind
    // that is not filtered by typing.
    //   text columns: begins with the text; "!" blank.
    //   whole and decimal numbers: a number (equal), a relation ("<>", "<=", ">=", "<", ">",
    //   "=" and a number), a pattern with "*"/"%" and "?"/"_", "!" NULL; other text: no row.
    //   A whole number against a whole-number column is compared as it is (an index serves
    //   it), anything else rounded to a whole number.
    void addTyped(FieldKind kind, const QString &origin, const QString &label, const QString &text);
    // A key chosen in a combo or lookup box: a whole-number column equals it, a text column
    // begins with it (taken literally). Nothing for a Null or empty key.
    void addKey(FieldKind kind, const QString &origin, const QString &line, const QVariant &key);
    // A yes/no choice: the column holds 1 (yes) or 0 (no).
    void addFlag(const QString &origin, const QString &line, bool value);
    // Another filter's conditions, searches and lines after this one's.
    void append(const ListFilter &other);

    const QList<Condition> &conditions() const { return m_conditions; }
    const QStringList &searches() const { return m_searches; }
    const QStringList &lines() const { return m_lines; }

    bool operator==(const ListFilter &) const = default;

private:
    QList<Condition> m_conditions;
    QStringList m_searches;
    QStringList m_lines;
};

// The number a filter text holds, with a decimal point; none when it is no number.
std::optional<QString> FilterNumber(const QString &text);
