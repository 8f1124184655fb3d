#pragma once
// The rows of the lookup dialog: a key column and a shown column of one table. The names come
// from the caller: they reach SQL only when the engine's catalogue knows the table and both
// columns, spelled as the catalogue spells them and quoted; nothing else is put into the text.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

struct LookUpsSor {
    QVariant kulcs;
    QString szoveg;
};

class LookUpsService {
public:
    explicit LookUpsService(const QSqlDatabase &db);

    // The statement over the table; none when the catalogue does not know a name. Raises
    // DatasetError when the catalogue cannot be read.
    std::optional<QString> Lekerdezes(const QString &tabla, const QString &kulcsMezo, const QString &listaMezo) const;
    // The rows of the statement, in the order the table gives them.
    QList<LookUpsSor> Sorok(const QString &sql) const;

    // The refusal of an unknown table or column.
    static QString Ismeretlen(const QString &tabla);

private:
    QSqlDatabase m_db;
};
