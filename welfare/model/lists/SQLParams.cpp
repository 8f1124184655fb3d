/*
 * Keeps the five parts of a SELECT as separate strings and joins them on request. The Add methods
 * read a part, pass it through AddItem and write it back, so one function decides about separators
 * and repeats.
 */
#include "welfare/model/lists/SQLParams.h"

namespace {
constexpr int sqlParamsPartCount = 5;
} // namespace

TSQLParams::TSQLParams()
{
    // All five entries must exist from the start, because setPart silently ignores an index beyond
    // the list.
    for (int i = 0; i < sqlParamsPartCount; ++i)
        m_slSQL.append(QString());
}

void TSQLParams::AddItem(const QString &value, QString &text, const QString &separator)
{
    if (value.isEmpty())
        return;
    // A piece inside a longer one counts as present: once "F.JogcimID Jogcím_kód" is there, adding
    // "F.JogcimID" changes nothing.
    if (text.toLower().contains(value.toLower()))
        return;
    if (!text.isEmpty())
        text += separator;
    text += value;
}

void TSQLParams::AddSelect(const QString &value)
{
    QString text = GetSelect();
    AddItem(value, text, QStringLiteral(","));
    SetSelect(text);
}

void TSQLParams::AddFrom(const QString &value)
{
    QString text = GetFrom();
    AddItem(value, text, QStringLiteral(","));
    SetFrom(text);
}

void TSQLParams::AddWhere(const QString &value, TSQLWhere join)
{
    QString text = GetWhere();
    QString separator;
    if (join == swAnd)
        separator = QStringLiteral(" AND ");
    else if (join == swOr)
        separator = QStringLiteral(" OR ");
    AddItem(value, text, separator);
    SetWhere(text);
}

void TSQLParams::Clear()
{
    // Empties the strings but keeps the entries, which the setters need.
    for (QString &p : m_slSQL)
        p.clear();
    m_sobOrderBy = sobNone;
    m_sptType = sptNone;
}

QString TSQLParams::GetOrderByText() const
{
    // "UV.UgyfelNev Név" with sobAsc gives "UV.UgyfelNev ASC", so the select part should hold one
    // item whose expression has no blank.
    QString key = GetSelect();
    const int blank = key.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        key.truncate(blank);
    switch (m_sobOrderBy) {
    case sobAsc: return key + QStringLiteral(" ASC");
    case sobDesc: return key + QStringLiteral(" DESC");
    default: return QString();
    }
}

QString TSQLParams::GetSQLText() const
{
    if (GetSelect().isEmpty() || GetFrom().isEmpty() || GetWhere().isEmpty())
        return QString();
    // This form of arg fills the markers in one pass, so a "%2" inside a part stays as text.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(GetSelect(), GetFrom(), GetWhere());
    if (!GetGroupBy().isEmpty())
        sql += QStringLiteral(" GROUP BY ") + GetGroupBy();
    if (!GetOrderBy().isEmpty())
        sql += QStringLiteral(" ORDER BY ") + GetOrderBy();
    return sql;
}

void TSQLParams::ReplaceGroupBy(const QString &szFrom, const QString &szTo)
{
    QString text = GetGroupBy();
    text.replace(szFrom, szTo, Qt::CaseInsensitive);
    SetGroupBy(text);
}

void TSQLParams::ReplaceWhere(const QString &szFrom, const QString &szTo)
{
    QString text = GetWhere();
    text.replace(szFrom, szTo, Qt::CaseInsensitive);
    SetWhere(text);
}

void TSQLGroupParams::AddItems(const QStringList &items, int highIndex)
{
    // highIndex is the last valid index, not a count: 7 reads the rows at 0 and 4, and an
    // incomplete last row is skipped.
    for (int i = 0; i + 3 <= highIndex && i + 3 < items.size(); i += 4) {
        auto field = std::make_shared<TclbxField>();
        field->FieldName = items.at(i + 1);
        field->Required = true;
        m_groups.append({items.at(i), field});
    }
}
