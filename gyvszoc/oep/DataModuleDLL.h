#pragma once
// TDataModule2: the second data module of the authority reports. Every operation runs on the
// shared connection of DataModule1.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

class TDataModule2 : public QObject {
    Q_OBJECT
public:
    explicit TDataModule2(QObject *parent = nullptr);

    // The first field of the first row as text (empty when null or without a row).
    QString RunSql(const QString &s, const QVariantList &binds = {}) const;
    // The same field as it is (null possible).
    QVariant Run_Sql(const QString &s, const QVariantList &binds = {}) const;
    void sql_exec(const QString &s, const QVariantList &binds = {}) const;
    // A string database parameter, or the default when there is none.
    QString GetDBParams(const QString &name, const QString &defaultValue) const;
    // Stores the value (cut to 50 characters), creating the parameter when missing.
    void SetDBParams(const QString &name, const QString &value) const;
};
