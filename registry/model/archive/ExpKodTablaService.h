#pragma once
// The registry's small code tables (ID, Kod, MEGNEVEZES, Aktiv) apart from any window. Only a
// table that ExpKodTabla lists as editable (Modosithato not 0) and whose four columns the
// engine's catalogue knows is opened; its name reaches SQL as ExpKodTabla spells it, quoted.
// Values are bound. Statements raise DatasetError.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

class ExpKodTablaService {
public:
    // One ExpKodTabla row.
    struct Tabla {
        QString tablaNev; // as ExpKodTabla spells it
        QString tablaLeiras;
        bool canInsert = false;
        bool canModify = false;
        bool canDelete = false;
        bool allowsAnything() const { return canInsert || canModify || canDelete; }
    };

    explicit ExpKodTablaService(QSqlDatabase db);

    // The editable table of this name (letter case aside); none when ExpKodTabla does not list
    // it as editable or the table lacks one of the four columns.
    std::optional<Tabla> tabla(const QString &name) const;

    // "A(z) '<name>' kódtábla nem szerkeszthető."
    static QString NemSzerkesztheto(const QString &name);
    // The caption: the given one or the description, with " karbantartása" when the table
    // allows anything.
    static QString Felirat(const Tabla &t, const QString &caption);

    QString listSql(const Tabla &t) const;
    // Soft deletion of the row :id (Aktiv set to 0).
    QString deleteSql(const Tabla &t) const;
    // True when another row (ID other than id; any row when id is null) has this name.
    bool hasNev(const Tabla &t, const QVariant &nev, const QVariant &id) const;

private:
    QString ident(const QString &name) const;
    QSqlDatabase m_db;
};
