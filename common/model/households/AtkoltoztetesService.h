#pragma once
// The rules and SQL of the household move: the dialog's one-row address table (a temporary
// table of the connection), the checks of the address entered, and the rewrite of the members'
// addresses. Every value is bound and the rewrite runs in one transaction.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// Which member addresses the move rewrites ("Művelet").
enum class AtkoltozesMuvelet {
    Alapertelmezett = 0, // primary addresses
    AlapertelmezettEsTartozkodasi = 1, // primary addresses and places of stay
    Tartozkodasi = 2, // places of stay
    LakcimEsTartozkodasi = 3, // places of stay and permanent addresses
};

// The new address as the dialog holds it.
struct AtkoltozesCim {
    QVariant telep;
    QVariant utca;
    QString HazSz;
    QString Epulet;
    QString LepcsoHaz;
    QString Emelet;
    QString Ajto;
    QString Helyrajziszam;
};

class AtkoltoztetesService {
public:
    // Creates the dialog's table on db with its one row (id 1); raises DatasetError when the
    // engine refuses.
    explicit AtkoltoztetesService(QSqlDatabase db);
    // Drops the table; never raises.
    ~AtkoltoztetesService();
    AtkoltoztetesService(const AtkoltoztetesService &) = delete;
    AtkoltoztetesService &operator=(const AtkoltoztetesService &) = delete;

    QString tableName() const { return m_name; }
    // The dialog's dataset: the one row.
    QString Sql() const;
    // Settlements (TelepulesID, TelepulesNev, IrSzam, OrszagID) and streets (UtcaID, UtcaNev).
    static QString TelepulesSql();
    static QString UtcaSql();

    // The row as it is stored.
    AtkoltozesCim Olvas() const;

    // The composed house number of the address (HazSz, then building, staircase, floor and
    // door with their abbreviations).
    static QString Hazszam(const AtkoltozesCim &cim);
    // The message of the first check the address fails, empty when it passes: the settlement,
    // a street or a parcel number, only one of house number and parcel number, and one of them.
    static QString Ellenoriz(const AtkoltozesCim &cim);

    // Rewrites the addresses of the kinds of muvelet of every member of the household to cim,
    // in one transaction (joins an open one); raises DatasetError and writes nothing when a
    // statement fails. The caller checks the address first.
    void Atir(int haztartasID, AtkoltozesMuvelet muvelet, const AtkoltozesCim &cim) const;

private:
    QSqlDatabase m_db;
    QString m_name;
};
