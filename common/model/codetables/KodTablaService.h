#pragma once
// The code tables of the catalogue KodTabla apart from any window: the settings row of a
// table, its table and column names checked against the schema, the list statement, the
// size of the name column and the checks before a save. Names taken from KodTabla reach SQL
// only when the engine's catalogue knows them, and then quoted; values are bound. Condition
// is the administrator's own SQL and is appended as it stands. Statements raise DatasetError.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

class KodTablaService {
public:
    // The settings of one code table (a KodTabla row whose KOD_MODOSITHATO is not 0).
    struct Beallitas {
        QString tablaNev; // as the caller named it
        QString description; // KOD_DISCRIPTION, the window's caption
        QString kodMezo = QStringLiteral("ID");
        QString nevMezo = QStringLiteral("MEGNEVEZES");
        bool canInsert = true;
        bool canModify = true;
        bool canDelete = true;
        bool canNevModify = true;
        QString condition; // trimmed; empty: none
        QString szotarTipus; // PTELLSzotarTipus; empty: not paired
        // The table has PTellKodID (a dictionary type needs it to be paired).
        bool hasPTellKodID = false;
    };

    explicit KodTablaService(QSqlDatabase db);

    // True when KodTabla has a row of the table (names compared without regard to case).
    bool hasCatalogueRow(const QString &tablaNev) const;
    // The settings of the table, with empty key and name columns as "ID" and "MEGNEVEZES";
    // none when no row of it gives settings, or when the table or one of its two columns is
    // not in the schema.
    std::optional<Beallitas> beallitas(const QString &tablaNev) const;

    // The list statement: key, name, the pairing flag CBPTellKodID, PTellKodID, Aktiv and
    // Ours; paired only when the table is. Condition goes on a line of its own after "AND "
    // when the statement holds "where" (in any case), else after "WHERE ".
    QString listSql(const Beallitas &b) const;
    static QString appendCondition(const QString &sql, const QString &condition);
    // The national register's values of the dictionary type :SZOTARTIPUS (ID, Ertek,
    // SzotarTipus), a code list's pairing picker.
    static QString ptellParositasSql();
    // An identifier of the table for SQL text (quoted for the engine).
    QString ident(const QString &name) const;

    // Characters of the name column (0 when the catalogue gives none).
    int nevMezoSize(const Beallitas &b) const;
    // True when a country (CimOrszag) has exactly this name, letter case included.
    bool isOrszagNev(const QString &name) const;
    // True when another row (key other than kod; any row when kod is null) has this name.
    bool hasNev(const Beallitas &b, const QVariant &nev, const QVariant &kod) const;

private:
    QSqlDatabase m_db;
};
