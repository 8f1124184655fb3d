#pragma once
// The post's fee tables (ID, Kod, MEGNEVEZES, Dij, PostaKod, Aktiv) apart from any window. A
// table is opened only when IKTSzolgKodTabla registers it as editable (Modosithato not 0) and it
// has the six columns; its name then reaches SQL as the register spells it, quoted.

#include <QSqlDatabase>
#include <QString>

#include <optional>

class SzolgKodTablaService {
public:
    // One IKTSzolgKodTabla row.
    struct Tabla {
        QString tablaNev; // as IKTSzolgKodTabla spells it
        QString tablaLeiras;
    };

    // The right of the fee-table editor and the right to change a row's post code.
    static constexpr int Jog = 11030;
    static constexpr int PostaKodJog = 11028;

    explicit SzolgKodTablaService(QSqlDatabase db);

    // The registered, editable table of this name (letter case aside); none otherwise.
    // Raises DatasetError.
    std::optional<Tabla> tabla(const QString &name) const;

    // "<TablaLeiras> szolgáltatás karbantartása"
    static QString Felirat(const Tabla &t);

    // The table's name as an identifier of the engine.
    QString ident(const Tabla &t) const;
    // Every row of the table.
    QString listSql(const Tabla &t) const;
    // Soft deletion of the row :ID (Aktiv set to 0).
    QString deleteSql(const Tabla &t) const;

private:
    QSqlDatabase m_db;
};
