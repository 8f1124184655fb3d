#pragma once
// TDataModule2: the second data module of the authority reports. Every operation runs on the
// program's connection it is given (by name); the tax-authority export reads its clients on the
// module's own connection ADOConnection1, opened from the program's connection string and closed
// when the module goes.

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

class TDataModule2 : public QObject {
    Q_OBJECT
public:
    // sharedConnectionName: the program's connection the operations run on.
    explicit TDataModule2(QString sharedConnectionName, QObject *parent = nullptr);
    ~TDataModule2() override;

    // Opens ADOConnection1 with the connection string (the program's); false with the reason
    // when it cannot.
    bool Connect(const QString &connectionString, QString *error = nullptr);
    void Disconnect();
    bool Connected() const;
    // The name of ADOConnection1 (unique per module) for datasets.
    QString ADOConnection1Name() const { return m_connectionName; }
    QSqlDatabase ADOConnection1() const;

    // The first field of the first row as text (empty when null or without a row).
    QString RunSql(const QString &s, const QVariantList &binds = {}) const;
    // The same field as it is (null possible).
    QVariant Run_Sql(const QString &s, const QVariantList &binds = {}) const;
    void sql_exec(const QString &s, const QVariantList &binds = {}) const;
    // A string database parameter, or the default when there is none.
    QString GetDBParams(const QString &name, const QString &defaultValue) const;
    // Stores the value (cut to 50 characters), creating the parameter when missing.
    void SetDBParams(const QString &name, const QString &value) const;

private:
    QSqlDatabase shared() const;

    QString m_sharedConnectionName;
    QString m_connectionName;
};
