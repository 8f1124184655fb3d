#pragma once
// The rules and SQL of the client's addresses apart from the page: the window's temporary
// address table, its list, the address types, the house-number composition, the checks of an
// address and of the client's address set, and the move routine SzeUgyfelCim_MOVE between
// SzeUgyfelCim and the temporary table. Every value is bound; the one name written into SQL
// text is the temporary table's, which is checked and quoted.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

inline const QString SzeUgyfelCimMoveName = QStringLiteral("SzeUgyfelCim_MOVE");

// Address modes (CimBeallitas).
enum class CimMod { Kozterulettel = 0, HelyrajziSzammal = 1, TelepulesSzintu = 2 };

// Fixed address types.
inline constexpr int CimTipusLakohely = 1;
inline constexpr int CimTipusTartozkodasiHely = 2;
inline constexpr int CimTipusTelepulesSzintu = -102;
// Addresses of this type stay in the temporary table but are not listed.
inline const QString RejtettCimTipus = QStringLiteral("Tényleges tartózkodási hely");
// Every program module: the address types listed for display.
inline constexpr int MindenModul = 16777215;

// The composed house number: HazSz, then each non-empty part with its suffix unless the part,
// in upper case, already holds the suffix's mark ("ÉP" " ép.", "LPH" " lph.", "EM" " em.",
// "AJTÓ" " ajtó"). "15", "", "B", "", "3. ajtó" -> "15 B lph. 3. ajtó".
QString ComposeHazszam(const QString &hazSz, const QString &epulet, const QString &lepcsoHaz, const QString &emelet,
                       const QString &ajto);

// The registry (12) refuses a client address equal in settlement, street, house number and
// type to another of the client's addresses (UgyfelCimService::EqualCount).
bool RefusesEqualClientAddresses(int programType);

class UgyfelCimService {
public:
    // tableName: the temporary table on the connection ("temp_szeugyfelcim_<n>", see
    // TempTableName).
    UgyfelCimService(const QString &connectionName, const QString &tableName);

    // The connection name of the temporary table made from a window's "#" name
    // ("#SzeUgyfelCim_12" -> "temp_szeugyfelcim_12"; lower case, as PostgreSQL keeps it).
    static QString TempTableName(const QString &hashName);

    QString tableName() const { return m_table; }
    QSqlDatabase database() const;

    // Creates the temporary table (raises DatasetError when the engine refuses); Drop never
    // raises.
    void CreateTable() const;
    void DropTable() const;

    // The page's list: the table's rows with settlement, postal code, street, type name, the
    // address text Cim and the text the grid shows by mode, CimSzoveg; rows of the hidden type
    // left out.
    QString ListSql() const;
    // The address types (ID, Megnevezes) of the modules in :MODUL1, in the fixed rank, the
    // settlement-level type left out.
    static QString CimTipusSql();
    // Settlements (TelepulesID, TelepulesNev, IrSzam) and active streets (UtcaID, UtcaNev).
    static QString TelepulesSql();
    static QString UtcaSql();

    // Runs SzeUgyfelCim_MOVE with the state (1 load, 2 write back); its result.
    int Move(const QVariant &ugyfelID, int nState) const;
    // A program's own move routine of the same parameters, called by its registered name
    // (empty: SzeUgyfelCim_MOVE).
    void setMoveRoutine(const QString &name) { m_moveRoutine = name; }

    // Counts: rows of the whole table (hidden types included) of the type, other than cimID
    // (Null: none left out); listed rows; primary rows of the whole table.
    int TypeCount(int cimTipusID, const QVariant &exceptCimID) const;
    int ListedCount() const;
    int PrimaryCount() const;
    // The only listed address becomes the primary one (any other row loses the flag); false
    // when there is not exactly one listed address.
    bool MakeOnlyListedPrimary() const;
    // The registry's rule: rows other than cimID (Null: none left out) equal in settlement,
    // street, house-number text and type (an empty street or house number equals an empty one).
    int EqualCount(const QVariant &telepulesID, const QVariant &utcaID, const QString &hazszam, int cimTipusID,
                   const QVariant &exceptCimID) const;
    // Every row but cimID loses the primary flag.
    void ClearOtherPrimaries(const QVariant &cimID) const;
    // Deletes the row in a transaction of its own (joins an open one); rows deleted.
    int DeleteCim(const QVariant &cimID) const;

private:
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const;
    int exec(const QString &sql, const QVariantList &binds = {}) const;

    QString m_connectionName;
    QString m_table;
    QString m_moveRoutine;
};
