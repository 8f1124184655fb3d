#pragma once
// The group registration run: a new case for every chosen person or import row (mode 1), or a
// new document under every chosen case for every chosen person or import row (modes 2 and 3),
// filled from the templates and saved by the case service (IktatasService.h). Each
// registration (a case with its first document, or one document) is one transaction, with its
// person's audit line: a failing one is rolled back, logged "Hiba: <person>: <error>" and
// counted, and the run goes on. The run's lines go to the caller's log and, where the run
// announces them, to the audit log (type 15). What is the same for every registration (the
// templates, the persons' names, a chosen case's values for a new document) is read once a run.
// A case made from a DBF import row gets its number written back into the row's record right
// after its commit.
//
// A run records each source row it registers, in that registration's transaction. A run over
// the same list (kind, year, book, band, the persons or import rows and the cases) whose
// predecessor was broken off or left rows failed goes on with it: the rows already registered
// are passed over and counted. A run that registered every row is ended; the same list run
// again after that registers it again.
//
//   CsoportosFuttatas f;  ... fill from the wizard's pages ...
//   f.importSorok = CsoportosFuttatasService::importSorok(db);
//   CsoportosFuttatasService(db, user, programType).CreateGroupMainNumbers(f, kijelzo);

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class DbfTable;
class IktatasService;

// A chosen row of the import table.
struct CsoportosImportSor {
    qint64 id = 0; // ID: the record number in the file
    qint64 kozosID = 0;
    QVariant ugytipusID;
    QString adotargy;
};

// What the wizard's pages chose.
struct CsoportosFuttatas {
    int mod = 1; // 1 new cases; 2 documents under cases; 3 documents under collectives
    int ev = 0; // the year of the new cases
    qint64 iktatoKonyvID = 0; // the caller's book
    qint64 savID = 0; // the band chosen on the settings page
    qint64 szervEgysegID = 0; // the organisation unit chosen there (0: the book's)
    qint64 ugyiratHelye = 0; // UjalszamUgyiratHelye of the settings (0: none)
    bool elintezve = false; // "Elintézve" with its date
    QDate elintezesDatuma;
    bool elsoAlszam = false; // new cases get their first document too
    QDate iktatasDatuma; // the processing date
    QVariant foszamSablon; // IktSablonFoszamID
    QVariant alszamSablon; // IktSablonAlszamID
    QList<qint64> ugyfelek; // chosen persons (common ids) in position order
    QList<qint64> foszamok; // chosen cases (IktFoszamID) in position order
    QList<CsoportosImportSor> importSorok; // chosen import rows in position order
    DbfTable *dbf = nullptr; // the DBF file of the import rows; none: no write-back
};

// The run's page: its log and its two gauges.
class CsoportosFuttatasKijelzo {
public:
    virtual ~CsoportosFuttatasKijelzo() = default;
    virtual void torol() {}
    virtual void sor(const QString &szoveg) = 0;
    // The run gauge (at the bottom) and the case gauge above it, which the first call shows.
    virtual void futas(int pozicio, int maximum) { Q_UNUSED(pozicio) Q_UNUSED(maximum) }
    virtual void foszam(int pozicio, int maximum) { Q_UNUSED(pozicio) Q_UNUSED(maximum) }
};

class CsoportosFuttatasService {
public:
    static constexpr int NaploTipus = 15;

    struct Eredmeny {
        int iktatva = 0;
        int sikertelen = 0;
        int kihagyva = 0; // registered by the broken-off run this one goes on with
    };

    // programType: the running program's type (the audit lines' module).
    CsoportosFuttatasService(const QSqlDatabase &db, int userID, int programType,
                             QString ablak = QStringLiteral("Csoportos Iktatás"));

    // The chosen rows of the import table (CsoportosImportService.h) in position order.
    static QList<CsoportosImportSor> importSorok(const QSqlDatabase &db);

    Eredmeny CreateGroupMainNumbers(const CsoportosFuttatas &f, CsoportosFuttatasKijelzo &k) const;
    Eredmeny CreateGroupSubNumbers(const CsoportosFuttatas &f, CsoportosFuttatasKijelzo &k) const;

    // One case from the main-number template for common id kozos (client above 0, legal
    // person below, 0 none), with the tax object and case type of an import row when given;
    // the case's key, or a DatasetError with the reason. Run inside the registration's
    // transaction.
    qint64 InsertFoszamFromSablon(const CsoportosFuttatas &f, qint64 kozos, CsoportosFuttatasKijelzo &k) const;
    qint64 InsertFoszamFromImport(const CsoportosFuttatas &f, const CsoportosImportSor &sor,
                                  CsoportosFuttatasKijelzo &k) const;
    // One document from the sub-number template under case foszamID.
    qint64 InsertAlszamFromSablon(const CsoportosFuttatas &f, qint64 kozos, qint64 foszamID,
                                  CsoportosFuttatasKijelzo &k) const;
    qint64 InsertAlszamFromImport(const CsoportosFuttatas &f, const CsoportosImportSor &sor, qint64 foszamID,
                                  CsoportosFuttatasKijelzo &k) const;
    qint64 InsertElsoAlszam(const CsoportosFuttatas &f, qint64 kozos, qint64 foszamID,
                            CsoportosFuttatasKijelzo &k) const;

private:
    // What a run reads once: the templates, the book, the cases' values for new documents.
    struct Tar;
    class Futas;
    // The run's record: its key and the source rows registered under it.
    struct Nyilvantartas;

    Tar &tar() const;
    // Runs munka as part of the current run, or as a run of its own.
    template <class Munka>
    auto futasban(Munka &&munka) const;
    const IktatasService &szolgaltatas() const;
    // szoveg with "<Ugyfel>" filled from the name the run read, when it has one.
    QString nevvel(const QString &szoveg, qint64 kozos) const;
    std::optional<QString> neve(qint64 kozos) const;
    qint64 foszam(const CsoportosFuttatas &f, qint64 kozos, const CsoportosImportSor *sor,
                  CsoportosFuttatasKijelzo &k) const;
    // ujUgy: a case this run made, whose values are not kept.
    qint64 alszam(const CsoportosFuttatas &f, qint64 kozos, qint64 foszamID, bool ujUgy,
                  CsoportosFuttatasKijelzo &k) const;
    void naplo(const QString &szoveg, CsoportosFuttatasKijelzo &k) const;
    void naploSor(const QString &szoveg) const;
    QString nev(qint64 kozos) const;
    // Runs one registration in its own transaction, with the audit line of its announcement
    // (none when empty); its lines reach k after the commit. A failure is rolled back and
    // logged with szemely's name, false; its announcement is audited all the same.
    bool egy(const std::function<QString()> &szemely, const QString &bejelentes,
             const std::function<void(CsoportosFuttatasKijelzo &)> &munka, CsoportosFuttatasKijelzo &k,
             Eredmeny &e) const;
    // The record of a run over f's list: the one not ended, when there is one, else a new one.
    Nyilvantartas nyilvantartas(const CsoportosFuttatas &f) const;
    // Whether the run already registered source row forras (under case foszamID).
    static bool kesz(const Nyilvantartas &n, qint64 forras, qint64 foszamID);
    // Records row forras as registered, inside the registration's transaction.
    void rogzit(const Nyilvantartas &n, qint64 forras, qint64 foszamID) const;
    // The skipped rows' line.
    void kihagyottak(int kihagyva, CsoportosFuttatasKijelzo &k) const;
    // The run's end: marked finished when no row failed; the count of the registered mit (case or
    // document) and of the failures on k.
    void befejez(const Nyilvantartas &n, const Eredmeny &e, const QString &mit, CsoportosFuttatasKijelzo &k) const;
    // The case's number into the import row, inside the registration's transaction.
    QString importSorba(const CsoportosImportSor &sor, qint64 foszamID) const;
    // The number into the row's DBF record, after the commit.
    void visszair(const CsoportosFuttatas &f, const CsoportosImportSor &sor, const QString &szam,
                  CsoportosFuttatasKijelzo &k) const;

    QSqlDatabase m_db;
    int m_userID;
    int m_programType;
    QString m_ablak;
    std::shared_ptr<Tar> m_tar;
};
