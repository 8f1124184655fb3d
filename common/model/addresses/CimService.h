#pragma once
// The rules and statements of the settlements, public-space types and streets registers apart
// from their windows: the list statements, the remembered country and the full street name.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class CimService {
public:
    explicit CimService(QSqlDatabase db);

    // Active settlements with their country and pairing flags (PTellTelepules, PTellIrszam);
    // with :SzulHely = 1 only the lowest key of each name.
    static QStringList telepulesListSql();
    // The public-space types with the pairing flag (PTellKozterJelleg).
    static QStringList kozterJellegListSql();
    // Active streets with their group's name.
    static QStringList utcaListSql();

    // The remembered country when it is still among the countries, else Null.
    QVariant existingOrszag(const QVariant &orszagID) const;
    // The name of the public-space type; empty for none.
    QString jellegNev(const QVariant &jellegID) const;
    // A street's full name: its own name, a blank and the type's name.
    static QString utcaNev(const QString &kozteruletNev, const QString &jellegNev);

private:
    QSqlDatabase m_db;
};
