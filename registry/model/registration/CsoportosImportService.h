#pragma once
// The group registration's client list import: the import table (a working table of the
// connection's own, "#IRIMPORTUGYFELEK" in the scripts of the SQL kind), its five kinds of
// loading, the matching of its rows to the registry's persons and the choosing of rows. No
// widgets: the "Import" page (CsoportosImport.h) and the run (CsoportosFuttatasService.h)
// use it.
//
// Every import empties the table and numbers its rows from 1: ID is the row's record number
// in the file (a DBF file's deleted records are counted but not loaded). The DBF file of the
// last import stays open for the run's write-back.
//
//   CsoportosImportService imp(db, user, programType);
//   imp.letrehoz();
//   imp.betolt(CsoportosImportService::Fajta::Dbf, path);
//   imp.parosit(mod, sablonUgytipus);

#include "platform/files/DbfTable.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <memory>

class TableReader;

// The wizard's persons table (`#Iktcsopalszam`: KozosID, sorszam, kijelol), which the import
// rows' choosing keeps in step. The wizard hands its own implementation, or the table's name
// to CsoportosUgyfelTabla below.
class CsoportosUgyfelek {
public:
    virtual ~CsoportosUgyfelek() = default;
    // Chooses the person with the next position.
    virtual void kijelol(qint64 kozosID) = 0;
    // Unchooses the person and renumbers the chosen ones.
    virtual void elenged(qint64 kozosID) = 0;
    // Adds the persons recorded meanwhile (a picker may record new ones).
    virtual void ujakFelvetele() = 0;
};

// The persons table by its name, on the import's connection.
class CsoportosUgyfelTabla : public CsoportosUgyfelek {
public:
    CsoportosUgyfelTabla(const QSqlDatabase &db, QString tabla);
    void kijelol(qint64 kozosID) override;
    void elenged(qint64 kozosID) override;
    void ujakFelvetele() override;

private:
    QSqlDatabase m_db;
    QString m_tabla;
};

class CsoportosImportService {
public:
    // The file dialog's filter entries, in order.
    enum class Fajta { Dbf = 1, Xls, Csv, Lst, Sql };
    static constexpr int ScriptRight = 11051;

    struct Eredmeny {
        bool ok = true;
        QString uzenet; // the failure, in the words the page shows
        int sorok = 0; // rows loaded
    };

    // programType: the running program's type (the script right and the script's audit line).
    CsoportosImportService(const QSqlDatabase &db, int userID, int programType);
    ~CsoportosImportService();

    // The working table's name, and the name scripts use for it.
    static QString tabla();
    static QString sqlNev();
    // "DBF file (*.dbf)|*.dbf|Excel file (*.xls)|..." as Qt filters, in the entries' order.
    static QStringList szurok();

    // Makes the table (empty); drops it, and closes the DBF file.
    void letrehoz();
    void eldob();

    // Empties the table and loads the file of the kind (for Sql: runs the script, which
    // needs right 11051, through the registry's script runner with the table's name mapped).
    Eredmeny betolt(Fajta fajta, const QString &fajl);
    // Empties the table and loads a table source (spreadsheet, CSV or list) by column names.
    Eredmeny betoltTabla(TableReader &forras);

    // The three matching passes on the rows as loaded. mod: the wizard's mode;
    // sablonUgytipus: the mode-1 main-number template's case type.
    void parosit(int mod, const QVariant &sablonUgytipus);

    // The DBF file to write registration numbers back into: the last import's, when it was
    // a DBF file; else none.
    DbfTable *visszairas() { return m_dbfForras && m_dbf.isOpen() ? &m_dbf : nullptr; }

    // --- choosing ---
    // Toggles row id; a row without a match stays as it is (false). Its person follows.
    bool valt(qint64 id, CsoportosUgyfelek &ugyfelek);
    // "Mindet kijelöl" / "Egyiket sem jelöli ki" with the current row aktualis: only when its
    // KozosID is above 0 (false otherwise). The persons are not touched.
    bool mindet(qint64 aktualis);
    bool egyiketSem(qint64 aktualis);
    void ujraszamoz();
    // "Tovább" may leave the page: no chosen row is unmatched.
    bool tovabbMehet() const;
    // Matching by hand: kozosID (a client's UgyfelID, or minus a legal person's id) for row id.
    void kezziParositas(qint64 id, qint64 kozosID, CsoportosUgyfelek &ugyfelek);
    qint64 kozosID(qint64 id) const;
    int rowCount() const;
    int kijeloltek() const;

private:
    Eredmeny betoltDbf(const QString &fajl);
    Eredmeny betoltSql(const QString &fajl);
    void urit();
    void beszur(qint64 id, const QVariantMap &ertekek);

    QSqlDatabase m_db;
    int m_userID;
    int m_programType;
    DbfTable m_dbf;
    bool m_dbfForras = false;
    qint64 m_importSorszam = 0;
};
