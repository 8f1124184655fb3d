#pragma once
// A statement that returns no rows (DELETE, UPDATE, INSERT) with named parameters ":NAME".
// A parameter takes the value set for it, else, with a data source, the value of the field of
// the same name (without regard to case) in the source's current record. Values are bound,
// through the dialect of the connection (money, dates, booleans).

#include "platform/data/DataSource.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

class SqlCommand : public QObject {
    Q_OBJECT
public:
    explicit SqlCommand(QObject *parent = nullptr);

    void setConnectionName(const QString &name) { m_connectionName = name; }
    QString connectionName() const { return m_connectionName; }
    void setSql(const QString &sql) { m_sql = sql; }
    void setSql(const QStringList &lines) { m_sql = lines.join(QLatin1Char('\n')); }
    QString sql() const { return m_sql; }
    // True when the text holds nothing but blanks.
    bool isBlank() const { return m_sql.trimmed().isEmpty(); }

    void setDataSource(DataSource *source) { m_source = source; }
    DataSource *dataSource() const { return m_source; }

    QStringList paramNames() const;
    void setParam(const QString &name, const QVariant &value);
    // The value the parameter gets now: its own, else the source's field; Null otherwise.
    QVariant paramValue(const QString &name) const;
    void clearParams() { m_params.clear(); }

    // Runs the statement; returns the number of rows it affected. Raises DatasetError (the
    // engine's message, the dialect's error number) on failure.
    int exec();

private:
    QString m_connectionName;
    QString m_sql;
    QList<Param> m_params;
    QPointer<DataSource> m_source;
};
