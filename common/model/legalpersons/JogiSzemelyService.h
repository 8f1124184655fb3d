#pragma once
// The rules and SQL of the legal persons register apart from its window: the register list,
// the tax and account numbers' storage and display, the e-mail check of a site, the window's
// two edit buffers (sites and bank accounts, connection-private temporary tables) with their
// counts, flags and duplicate checks, the move routines' calls, the transfer type applied to
// a creditor's deductions and the sender's name of an incoming-post row. Every value is bound;
// the one name written into SQL text is a buffer's, which is checked first.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

inline const QString JSzTelephelyMoveName = QStringLiteral("JSzTelephelyMOVE");
inline const QString JSzBankSzamlaMoveName = QStringLiteral("JSzBankSzamlaMOVE");

// Results of the move routines besides 0 and the engine's error numbers.
enum JSzMoveHiba { JSzHibasTablaNev = 1, JSzNincsJogiSzemely = 2, JSzHibasIrany = 3 };

// Address modes of a site (CimBeallitas).
enum class TelephelyCimMod { Kozterulettel = 0, HelyrajziSzammal = 1 };

// The digits 0-9 of a typed text, everything else dropped (how tax and account numbers are
// stored).
QString CsakSzamjegyek(const QString &text);
// A stored tax number as shown: up to 8 digits as stored; 9: "12345678-1"; 10 to 12:
// "12345678-1-12" (digits 10-11); more than 12 as stored.
QString AdoszamMegjelenites(const QString &stored);
// A stored account number as shown: up to 16 digits "12345678-12345678" (the second group as
// long as it is); 17 to 24 three groups of 8 joined by "-"; more as stored.
QString SzamlaszamMegjelenites(const QString &stored);
// The e-mail text of a site cut at each ";": the index of the first part CheckHibasEmailCim
// finds wrong (showing its message when messages), -1 when every part is right.
int HibasEmailResz(const QString &text, bool messages);

// One edit buffer of a window: the sites ("#JSzTelephely") or the bank accounts ("#JSzBszla"),
// a temporary table on the program's connection named after the window's "#" name
// ("#JSzTelephely_12" -> "temp_jsztelephely_12").
class JSzPuffer {
public:
    enum Fajta { Telephely, Bankszamla };

    JSzPuffer(Fajta fajta, const QString &connectionName, const QString &hashName);

    // The connection name of a window's "#" name, lower case as PostgreSQL keeps it.
    static QString TempTableName(const QString &hashName);
    // A name the move routine of the kind accepts: "temp_jsztelephely_" or "temp_jszbszla_"
    // and a number.
    static bool IsPufferName(Fajta fajta, const QString &name);
    // The stored table, key and move routine of the kind.
    static QString Tabla(Fajta fajta);
    static QString Kulcs(Fajta fajta);
    static QString MoveName(Fajta fajta);
    // The buffer's columns (key first), as the move routine copies them.
    static QStringList Oszlopok(Fajta fajta);

    Fajta fajta() const { return m_fajta; }
    QString tableName() const { return m_table; }
    QSqlDatabase database() const;

    // Creates the buffer (raises DatasetError when refused); Drop never raises.
    void CreateTable() const;
    void DropTable() const;
    // The sub-list's statement over the buffer: stored rows by key, then new rows in the order
    // they were added.
    QString ListSql() const;

    // Runs the move routine: irany 1 loads the legal person's rows (none for 0 or Null), 2
    // writes the buffer back to them. Its result.
    int Move(const QVariant &jogiSzemelyID, int irany) const;

    int RowCount() const;
    // Rows whose flag column (Elsodleges, SzamlazasiCim) is set.
    int FlagCount(const QString &column) const;
    // A provisional key for a new row: below every key of the buffer and below 0. The move
    // routine gives the row its stored key.
    qint64 UjIdeiglenesID() const;
    // Every row but id loses the flag.
    void ClearOtherFlags(const QString &column, const QVariant &id) const;
    // Another site (not exceptID) with the same name, settlement, street and house number
    // (empty values match empty values).
    bool TelephelyMarVan(const QVariant &nev, const QVariant &telepules, const QVariant &utca, const QVariant &hazszam,
                         const QVariant &exceptID) const;
    // Another account (not exceptID) with the same number.
    bool SzamlaMarVan(const QVariant &szamlaSzam, const QVariant &exceptID) const;
    // Deletes a row of the buffer.
    void DeleteRow(const QVariant &id) const;

private:
    Fajta m_fajta;
    QString m_connectionName;
    QString m_table;
};

namespace JogiSzemelyService {

// The register list of the municipal window: the legal person, its company form's name
// (tfnev), the seat's postal code, settlement, street and house number ("hrsz.:" and the
// parcel number when the seat has none) and CHPTellKodID (1 when paired); :AKTIV 1 lists the
// active ones, 0 the inactive ones.
QString ListSql(const QSqlDatabase &db);
// Lookup lists: active company forms, settlements, active streets, active transfer types,
// service-provider codes.
QString TarsasagiFormaSql();
QString TelepulesSql();
QString UtcaSql();
QString UtalasTipusSql();
QString PTellSzolgaltatoSql();
inline const QString SzolgaltatoSzotarTipus = QStringLiteral("SZOLGALTATO_NEVE");

// The default transfer type applied to the deductions paid to the legal person that have not
// ended (no end, or an end after now); rows changed. One transaction.
int UtalasTipusAlkalmaz(const QSqlDatabase &db, const QVariant &jogiSzemelyID, const QVariant &utalasTipusID);

// The sender's name of an incoming consignment (its KozosID's party); empty when the registry's
// post is missing or no row matches.
QString PostazoUgyfelNev(const QSqlDatabase &db, int postazoID);

} // namespace JogiSzemelyService
