#pragma once
// TSQLParams: one SELECT statement held in five text parts (select, from, where, group by,
// order by), appended to piece by piece without repeating a piece, and rendered as text.
// TSQLGroupParams: the field groups of a field table as captions with a required flag.
// The parts are free text: nothing is parsed, quoted or checked here.

#include "common/model/base/BaseClasses.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// Ordinals are stored and compared by number.
enum TSQLOrderBy { sobNone = 0, sobAsc = 1, sobDesc = 2 };
enum TSQLParamsType { sptNone = 0, sptLeftOuter = 1, sptRightOuter = 2 };
enum TSQLWhere { swNone = 0, swAnd = 1, swOr = 2 };

class TSQLParams : public TBaseParams {
public:
    TSQLParams();

    QString GetSelect() const { return part(0); }
    QString GetFrom() const { return part(1); }
    QString GetWhere() const { return part(2); }
    QString GetGroupBy() const { return part(3); }
    QString GetOrderBy() const { return part(4); }
    void SetSelect(const QString &value) { setPart(0, value); }
    void SetFrom(const QString &value) { setPart(1, value); }
    void SetWhere(const QString &value) { setPart(2, value); }
    void SetGroupBy(const QString &value) { setPart(3, value); }
    void SetOrderBy(const QString &value) { setPart(4, value); }

    // Appends value to text after the separator (none when text is empty), unless value is
    // empty or already occurs in text as a substring, without regard to case.
    static void AddItem(const QString &value, QString &text, const QString &separator);
    void AddSelect(const QString &value);
    void AddFrom(const QString &value);
    // " AND " for swAnd, " OR " for swOr, nothing at all between for swNone.
    void AddWhere(const QString &value, TSQLWhere join);
    // All parts empty, sobNone, sptNone.
    void Clear();

    // The select part up to its first blank, with " ASC" / " DESC"; empty for sobNone.
    QString GetOrderByText() const;
    // "SELECT s FROM f WHERE w[ GROUP BY g][ ORDER BY o]"; empty while select, from or where
    // is empty.
    QString GetSQLText() const;
    // Every occurrence of szFrom, without regard to case, replaced by szTo.
    void ReplaceGroupBy(const QString &szFrom, const QString &szTo);
    void ReplaceWhere(const QString &szFrom, const QString &szTo);

    TSQLOrderBy OrderByArg() const { return m_sobOrderBy; }
    void SetOrderByArg(TSQLOrderBy value) { m_sobOrderBy = value; }
    TSQLParamsType SQLType() const { return m_sptType; }
    void SetSQLType(TSQLParamsType value) { m_sptType = value; }

private:
    QString part(int index) const { return index < m_slSQL.size() ? m_slSQL.at(index) : QString(); }
    void setPart(int index, const QString &value)
    {
        if (index < m_slSQL.size())
            m_slSQL[index] = value;
    }

    QStringList m_slSQL;
    TSQLOrderBy m_sobOrderBy = sobNone;
    TSQLParamsType m_sptType = sptNone;
};

// A field group: its SELECT part and whether it is required.
struct TclbxField {
    QString FieldName;
    bool Required = false;
};

class TSQLGroupParams : public TBaseParams {
public:
    struct Group {
        QString Caption;
        std::shared_ptr<TclbxField> Field;
    };

    // Reads items four at a time (caption, SELECT part, FROM part, WHERE part) up to the
    // highest index and adds one required group per row; the FROM and WHERE parts are not kept.
    void AddItems(const QStringList &items, int highIndex);
    void ClearItems() { m_groups.clear(); }
    const QList<Group> &Items() const { return m_groups; }

private:
    QList<Group> m_groups;
};
