/*
 * Loads the rows of a DBF, Excel, CSV, LST or SQL file into a work table, pairs them with known
 * persons and case types, and keeps which rows are chosen and in what position. Each load makes
 * the table anew, so an earlier import's rows, pairings and choices go with it. The usual path is
 * a load through betolt, then parosit, then choosing row by row or all at once, with tovabbMehet
 * as the last check. Chosen rows carry kijelol = 1 and a position in sorszam, and m_importSorszam
 * holds the last position given out, so code that changes the choice must keep the two in step.
 * The persons table at the top keeps its own choice by the same numbering rule.
 */
#include "registry/model/registration/CsoportosImportService.h"

#include "common/model/base/DataModuleOn.h"
#include "common/model/output/LstFields.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "platform/data/WorkTable.h"
#include "platform/files/CodePage.h"
#include "platform/files/CsvReader.h"
#include "platform/files/LstReader.h"
#include "platform/files/TableReader.h"
#include "registry/model/base/ScriptRunner.h"

#include <QFile>
#include <QStringDecoder>

namespace csoportos_import {

// One import column. The nev text serves three ends: the column's name in the table, the key in
// the value maps given to beszur, and the heading looked for in a source file.
struct Oszlop {
    const char *nev;
    const char *dbf; // the local-tax file's field
    int hossz; // text width; 0 for a number
};

// The file-filled columns, in the table's order.
const Oszlop kOszlopok[] = {
    {"Adozoazon", "ADOZOAZON", 6}, {"Nev", "NEV", 30},         {"Irsz", "IRSZ", 4},           {"Utca", "UTCA", 30},
    {"Ugytipus", "UGYTIPUS", 2},   {"Eloado", "ELOADO", 2},    {"Ugyiratsz", "UGYIRATSZ", 20}, {"Iktatva", "IKTATVA", 1},
    {"Adotargy", "ADOTARGY", 15},  {"Sorsz", "SORSZ", 4},      {"Naplo", "NAPLO", 3},         {"Hatszam", "HATSZAM", 0},
};

// The printed list's fields that name an import column.
const std::pair<const char *, const char *> kLstNevek[] = {
    {"Ugyfelneve", "Nev"}, {"IrSzam", "Irsz"}, {"Utca", "Utca"}, {"Targy", "Adotargy"}};

// The column list of the import table. UgytipusID is put right after Ugytipus and, like KozosID,
// kijelol and sorszam, is not read from a file's columns: parosit and the choosing methods fill
// them. KozosID 0 means not yet paired.
QString oszlopDdl(const Dialect &d)
{
    QStringList o{QStringLiteral("ID ") + d.autoIncrementKey(), QStringLiteral("sorszam INTEGER DEFAULT 0")};
    for (const Oszlop &c : kOszlopok) {
        if (c.hossz > 0)
            o << QStringLiteral("%1 VARCHAR(%2)").arg(QLatin1String(c.nev)).arg(c.hossz);
        else
            o << QStringLiteral("%1 NUMERIC(5, 0)").arg(QLatin1String(c.nev));
        if (qstrcmp(c.nev, "Ugytipus") == 0)
            o << QStringLiteral("UgytipusID INTEGER");
    }
    o << QStringLiteral("KozosID INTEGER DEFAULT 0") << QStringLiteral("kijelol INTEGER DEFAULT 0");
    return o.join(QStringLiteral(", "));
}

// A text column's value cut to its width; NULL for an empty one.
QVariant ertek(const Oszlop &c, const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    // A number loses its fraction, so 12.7 is stored as 12, and a text that is no number becomes
    // NULL instead of failing the load.
    if (c.hossz == 0) {
        bool ok = false;
        const double n = v.toDouble(&ok);
        return ok ? QVariant(qint64(n)) : QVariant();
    }
    // Trimmed before the cut, so leading blanks do not use up the width: " 123 " in the two-wide
    // Ugytipus gives "12".
    const QString s = tableValueText(v).trimmed().left(c.hossz);
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// "%" and "_" of a column's trimmed text taken literally, followed by "%".
QString mintaKifejezes(const QString &oszlop)
{
    // The backslash has to be doubled first; done last, it would also double the ones just put
    // before "%" and "_". A value "50%" becomes "50\%%": a literal percent sign, then the
    // wildcard. The other percent signs here have no digit after them, so arg() leaves them alone.
    return QStringLiteral("replace(replace(replace(trim(%1), '\\', '\\\\'), '%', '\\%'), '_', '\\_') || '%'")
        .arg(oszlop);
}

} // namespace csoportos_import

using namespace csoportos_import;

// --- the persons table ---

CsoportosUgyfelTabla::CsoportosUgyfelTabla(const QSqlDatabase &db, QString tabla)
    : m_db(db)
    , m_tabla(std::move(tabla))
{
}

// Puts the person at the end of the chosen ones: with positions 1 and 2 taken it gets 3. The
// kijelol = 0 condition makes a second call do nothing, so a person already chosen keeps its
// place.
void CsoportosUgyfelTabla::kijelol(qint64 kozosID)
{
    runRows(m_db,
            QStringLiteral("UPDATE %1 SET kijelol = 1, sorszam = (SELECT COALESCE(MAX(sorszam), 0) + 1 FROM %1 "
                           "WHERE kijelol = 1) WHERE KozosID = ? AND kijelol = 0")
                .arg(m_tabla),
            {kozosID});
}

// Takes the person out and closes the gap: of positions 1, 2, 3, releasing the second moves the
// third to 2.
void CsoportosUgyfelTabla::elenged(qint64 kozosID)
{
    runRows(m_db, QStringLiteral("UPDATE %1 SET kijelol = 0, sorszam = 0 WHERE KozosID = ?").arg(m_tabla), {kozosID});
    const QList<QVariantList> sorok = runRows(
        m_db, QStringLiteral("SELECT KozosID, sorszam FROM %1 WHERE kijelol = 1 ORDER BY sorszam, KozosID").arg(m_tabla));
    qint64 k = 0;
    // The increment sits in the comparison, so k advances for each chosen row, while only rows
    // whose position differs are written.
    for (const QVariantList &s : sorok)
        if (s.at(1).toLongLong() != ++k)
            runRows(m_db, QStringLiteral("UPDATE %1 SET sorszam = ? WHERE KozosID = ?").arg(m_tabla), {k, s.at(0)});
}

// Adds the persons of IktCimView that the table lacks, leaving those present and their choice as
// they are. The IS NOT NULL filter is needed: a single NULL in the list would make NOT IN true for
// no row, and nothing would be added.
void CsoportosUgyfelTabla::ujakFelvetele()
{
    runRows(m_db, QStringLiteral("INSERT INTO %1 (KozosID) SELECT kozosID FROM IktCimView "
                                 "WHERE kozosID NOT IN (SELECT KozosID FROM %1 WHERE KozosID IS NOT NULL)")
                      .arg(m_tabla));
}

// --- the import ---

CsoportosImportService::CsoportosImportService(const QSqlDatabase &db, int userID, int programType)
    : m_db(db),
      m_userID(userID),
      m_programType(programType)
{
}

CsoportosImportService::~CsoportosImportService() = default;

QString CsoportosImportService::tabla()
{
    return QStringLiteral("IrImportUgyfelek");
}

// The name by which an import script addresses the table; betoltSql has the runner put the real
// name in its place.
QString CsoportosImportService::sqlNev()
{
    return QStringLiteral("#IRIMPORTUGYFELEK");
}

QStringList CsoportosImportService::szurok()
{
    return {QStringLiteral("DBF file (*.dbf)"), QStringLiteral("Excel file (*.xls)"),
            QStringLiteral("CSV file (*.csv) (*.csv)"), QStringLiteral("LST file (*.LST) (*.lst)"),
            QStringLiteral("SQL fájl (*.sql)")};
}

// Drops the table before making it, so no old rows stay. The position counter goes back to 0 with
// them, and the first row chosen afterwards gets 1.
void CsoportosImportService::letrehoz()
{
    workTableDrop(m_db, tabla());
    workTableReady(m_db, tabla(), oszlopDdl(Dialect::of(m_db)));
    m_importSorszam = 0;
}

// Closes the DBF file kept open for the write-back too, so after this there is no source file to
// write to.
void CsoportosImportService::eldob()
{
    m_dbf.close();
    m_dbfForras = false;
    workTableDrop(m_db, tabla());
}

void CsoportosImportService::urit()
{
    // Made anew, so that its numbering starts from 1 again on both engines.
    letrehoz();
}

// Inserts one row under the given ID. Only columns present in the map are named, the rest keep
// their defaults: with Nev and Irsz the statement lists ID, Nev, Irsz and three marks. Column
// names come from kOszlopok and the file's values are bound, so a file's text does not become part
// of the statement.
void CsoportosImportService::beszur(qint64 id, const QVariantMap &ertekek)
{
    QStringList oszlopok{QStringLiteral("ID")};
    QVariantList kotesek{id};
    for (const Oszlop &c : kOszlopok) {
        const QString nev = QLatin1String(c.nev);
        if (!ertekek.contains(nev))
            continue;
        oszlopok << nev;
        kotesek << ertek(c, ertekek.value(nev));
    }
    QStringList jelek;
    jelek.fill(QStringLiteral("?"), oszlopok.size());
    runRows(m_db,
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(tabla(), oszlopok.join(QStringLiteral(", ")), jelek.join(QStringLiteral(", "))),
            kotesek);
}

CsoportosImportService::Eredmeny CsoportosImportService::betolt(Fajta fajta, const QString &fajl)
{
    switch (fajta) {
    case Fajta::Dbf: return betoltDbf(fajl);
    case Fajta::Sql: return betoltSql(fajl);
    case Fajta::Xls: {
        QString hiba;
        std::unique_ptr<TableReader> r = openSpreadsheetReader(fajl, &hiba);
        if (!r)
            return {false, QStringLiteral("A fájl nem olvasható: %1\n%2").arg(fajl, hiba), 0};
        return betoltTabla(*r);
    }
    case Fajta::Csv: {
        CsvReader r(';');
        if (!r.open(fajl))
            return {false, QStringLiteral("A fájl nem olvasható: %1\n%2").arg(fajl, r.errorString()), 0};
        return betoltTabla(r);
    }
    // The printed list is first worked up into an in-memory dataset, which is then read like any
    // other table, its field names translated through kLstNevek.
    case Fajta::Lst: {
        QStringList sorok;
        QString hiba;
        if (!readLstFile(fajl, sorok, &hiba))
            return {false, QStringLiteral("A fájl nem olvasható: %1\n%2").arg(fajl, hiba), 0};
        Dataset quLst;
        CreateLstTable(quLst);
        Lstfilefeldolgozasa(sorok, DefaultLstFields(quLst), quLst);
        TLstTableReader r(quLst);
        return betoltTabla(r);
    }
    }
    return {false, QStringLiteral("Ismeretlen fájltípus."), 0};
}

// The common load for sources with headings. Rows get the IDs 1, 2, 3 and so on in reading order.
// Columns with unknown headings are ignored; if none is known, rows holding just an ID are still
// inserted.
CsoportosImportService::Eredmeny CsoportosImportService::betoltTabla(TableReader &forras)
{
    urit();
    m_dbfForras = false;
    // The source's columns by the import columns' names (letter case aside).
    const QStringList nevek = forras.columnNames();
    // Pairs of source column index and import column. An import column's own name goes before the
    // printed list's names. If two source columns lead to the same import column, the later one's
    // value is kept, as the map insert replaces the earlier.
    QList<std::pair<int, QString>> kapcsolat;
    for (int i = 0; i < nevek.size(); ++i) {
        QString cel;
        for (const Oszlop &c : kOszlopok)
            if (nevek.at(i).trimmed().compare(QLatin1String(c.nev), Qt::CaseInsensitive) == 0)
                cel = QLatin1String(c.nev);
        for (const auto &[lst, oszlop] : kLstNevek)
            if (cel.isEmpty() && nevek.at(i).compare(QLatin1String(lst), Qt::CaseInsensitive) == 0)
                cel = QLatin1String(oszlop);
        if (!cel.isEmpty())
            kapcsolat.append({i, cel});
    }
    Eredmeny e;
    forras.rewind();
    try {
        runInTransaction(m_db, [&] {
            QVariantList sor;
            while (forras.next(sor)) {
                QVariantMap ertekek;
                // A row shorter than the heading gives an invalid value for the missing cells,
                // which ertek turns into NULL.
                for (const auto &[i, cel] : std::as_const(kapcsolat))
                    ertekek.insert(cel, i < sor.size() ? sor.at(i) : QVariant());
                beszur(++e.sorok, ertekek);
            }
        });
    } catch (const DatasetError &x) {
        return {false, x.message(), 0};
    }
    // The reading loop ends alike at the end of the source and on a read error, so the error has
    // to be asked for afterwards. The rows read before it are already committed, and their count
    // is returned with the failure.
    if (forras.failed())
        return {false, forras.errorString(), e.sorok};
    return e;
}

CsoportosImportService::Eredmeny CsoportosImportService::betoltDbf(const QString &fajl)
{
    // Opened in a local table first: if the file cannot be read, the method returns before the
    // current import and its open DBF file are touched.
    DbfTable uj;
    // Opened for the write-back; a file that cannot be written is still read, and each row's
    // write-back reports the failure.
    if (!uj.open(fajl, true) && !uj.open(fajl, false))
        return {false, QStringLiteral("A fájl nem olvasható: %1\n%2").arg(fajl, uj.errorString()), 0};
    m_dbf.close();
    urit();
    Eredmeny e;
    try {
        runInTransaction(m_db, [&] {
            // The row's ID is the record number, by which the write-back finds the record again.
            // Deleted or unreadable records are passed over and leave gaps: of four records with
            // the second deleted, the IDs are 1, 3 and 4 and the count is 3.
            for (qint64 n = 1; n <= uj.recordCount(); ++n) {
                if (!uj.read(n) || uj.isDeleted())
                    continue;
                QVariantMap ertekek;
                for (const Oszlop &c : kOszlopok)
                    if (uj.fieldIndex(QLatin1String(c.dbf)) >= 0)
                        ertekek.insert(QLatin1String(c.nev), uj.value(QLatin1String(c.dbf)));
                beszur(n, ertekek);
                ++e.sorok;
            }
        });
    } catch (const DatasetError &x) {
        return {false, x.message(), 0};
    }
    // The loading handle is closed before the file is opened again in m_dbf, which stays open for
    // the write-back after this method returns.
    uj.close();
    if (!m_dbf.open(fajl, true))
        m_dbf.open(fajl, false);
    m_dbfForras = true;
    return e;
}

CsoportosImportService::Eredmeny CsoportosImportService::betoltSql(const QString &fajl)
{
    // The right is checked before the file is read or the table emptied, so a refusal leaves the
    // current import as it was.
    if (!IsActiveFunctionOn(m_db, m_programType, m_userID, ScriptRight))
        return {false, QStringLiteral("Nincs jogosultsága az SQL script futtatásához!"), 0};
    QFile f(fajl);
    if (!f.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("A fájl nem nyitható meg: %1").arg(fajl), 0};
    const QByteArray bytes = f.readAll();
    // Read as UTF-8, and as CP1250 only if that fails. Accented letters saved in CP1250 are single
    // bytes above 127, which between plain letters are not valid UTF-8, so such a script shows
    // itself by the error.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString script = utf8(bytes);
    if (utf8.hasError())
        script = decodeCodePage(bytes, CodePage::CP1250);
    urit();
    m_dbfForras = false;
    ScriptRunner runner(m_db, m_userID, m_programType);
    runner.tableNames.insert(sqlNev(), tabla());
    QStringList uzenetek;
    runner.onMessage = [&](const QString &sor) {
        if (!sor.isEmpty())
            uzenetek << sor;
    };
    const ScriptRunner::Outcome o = runner.run(script, fajl);
    Eredmeny e;
    // The script does the inserting, so the rows are counted in the table, after a failed run as
    // well. The collected messages are handed back only on failure.
    e.sorok = rowCount();
    if (!o.ok) {
        e.ok = false;
        e.uzenet = uzenetek.join(QLatin1Char('\n'));
    }
    return e;
}

// Fills KozosID and UgytipusID where they are still 0 or NULL, so pairings made earlier, by hand
// too, survive a repeated call. Matching is by prefix and the lowest id wins: an imported "Kiss
// Jan" also finds "Kiss Janos".
void CsoportosImportService::parosit(int mod, const QVariant &sablonUgytipus)
{
    const Dialect &d = Dialect::of(m_db);
    const QString t = tabla();
    runInTransaction(m_db, [&] {
        // The taxpayer id first: its match wins over the name's, which fills only the rest.
        const QString adozo = d.limit(QStringLiteral("SELECT U.UgyfelID FROM SzeUgyfel U WHERE %1 ORDER BY U.UgyfelID")
                                          .arg(d.likeCIPrefixBound(QStringLiteral("U.RevexaAdozoazon"),
                                                                   mintaKifejezes(t + QStringLiteral(".Adozoazon")))),
                                      1);
        // The blank check matters because an empty value would give the bare pattern "%", which
        // matches everyone. The EXISTS check keeps unmatched rows from being set to NULL.
        runRows(m_db, QStringLiteral("UPDATE %1 SET KozosID = (%2) WHERE COALESCE(KozosID, 0) = 0 "
                                     "AND trim(COALESCE(Adozoazon, '')) <> '' AND EXISTS (%2)")
                          .arg(t, adozo));
        const QString nev = d.limit(QStringLiteral("SELECT C.kozosID FROM IktCimView C WHERE %1 ORDER BY C.kozosID")
                                        .arg(d.likeCIPrefixBound(QStringLiteral("C.Nev"),
                                                                 mintaKifejezes(t + QStringLiteral(".Nev")))),
                                    1);
        runRows(m_db, QStringLiteral("UPDATE %1 SET KozosID = (%2) WHERE COALESCE(KozosID, 0) = 0 "
                                     "AND trim(COALESCE(Nev, '')) <> '' AND EXISTS (%2)")
                          .arg(t, nev));
        runRows(m_db, QStringLiteral("UPDATE %1 SET KozosID = 0 WHERE KozosID IS NULL").arg(t));
        // The case type of the tax kind, compared exactly; without one the template's (mode 1) or 0.
        const qint64 alap = mod == 1 ? sablonUgytipus.toLongLong() : 0;
        // MIN gives one value even with several matching case types, and NULL with none, when the
        // bound default steps in: with template type 7, mode 1 stores 7 and the other modes 0.
        // Rows without a tax kind are left out.
        runRows(m_db,
                QStringLiteral("UPDATE %1 SET UgytipusID = COALESCE((SELECT MIN(T.ID) FROM IktUgyTipus T "
                               "JOIN Iktadonem A ON A.AdonemID = T.RevexaID WHERE A.AN_KOD = trim(%1.Ugytipus)), ?) "
                               "WHERE COALESCE(UgytipusID, 0) = 0 AND trim(COALESCE(Ugytipus, '')) <> ''")
                    .arg(t),
                {alap});
    });
}

// --- choosing ---

qint64 CsoportosImportService::kozosID(qint64 id) const
{
    return runScalar(m_db, QStringLiteral("SELECT KozosID FROM %1 WHERE ID = ?").arg(tabla()), {id}).toLongLong();
}

int CsoportosImportService::rowCount() const
{
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla())).toInt();
}

int CsoportosImportService::kijeloltek() const
{
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE kijelol = 1").arg(tabla())).toInt();
}

// Switches one row's choice, and its person's in ugyfelek, in a single transaction so the two
// lists change together. An unknown or unpaired row changes nothing and gives false. Example: with
// 1, 2, 3 chosen, releasing 2 moves 3 to 2 and sets the counter to 2, so the next row chosen gets
// 3.
bool CsoportosImportService::valt(qint64 id, CsoportosUgyfelek &ugyfelek)
{
    const QList<QVariantList> sor
        = runRows(m_db, QStringLiteral("SELECT KozosID, kijelol FROM %1 WHERE ID = ?").arg(tabla()), {id});
    if (sor.isEmpty() || sor.first().at(0).toLongLong() == 0)
        return false;
    const qint64 kozos = sor.first().at(0).toLongLong();
    runInTransaction(m_db, [&] {
        if (sor.first().at(1).toInt() == 1) {
            ugyfelek.elenged(kozos);
            runRows(m_db, QStringLiteral("UPDATE %1 SET kijelol = 0, sorszam = 0 WHERE ID = ?").arg(tabla()), {id});
            ujraszamoz();
        } else {
            ugyfelek.kijelol(kozos);
            ++m_importSorszam;
            runRows(m_db, QStringLiteral("UPDATE %1 SET kijelol = 1, sorszam = ? WHERE ID = ?").arg(tabla()),
                    {m_importSorszam, id});
        }
    });
    return true;
}

// Numbers the chosen rows 1, 2, 3 without gaps in their present order, ID deciding between equals,
// and clears the position of rows not chosen. The counter is then set to the last position, or to
// 0 when no row is chosen, so that the next choice follows on directly.
void CsoportosImportService::ujraszamoz()
{
    const QList<QVariantList> sorok = runRows(
        m_db, QStringLiteral("SELECT ID, sorszam FROM %1 WHERE kijelol = 1 ORDER BY sorszam, ID").arg(tabla()));
    qint64 k = 0;
    for (const QVariantList &s : sorok)
        if (s.at(1).toLongLong() != ++k)
            runRows(m_db, QStringLiteral("UPDATE %1 SET sorszam = ? WHERE ID = ?").arg(tabla()), {k, s.at(0)});
    runRows(m_db, QStringLiteral("UPDATE %1 SET sorszam = 0 WHERE kijelol = 0 AND sorszam <> 0").arg(tabla()));
    m_importSorszam = k;
}

bool CsoportosImportService::mindet(qint64 aktualis)
{
    if (kozosID(aktualis) <= 0)
        return false;
    runInTransaction(m_db, [&] {
        // Every row uses up a position, the unmatched ones too.
        const QList<QVariantList> sorok
            = runRows(m_db, QStringLiteral("SELECT ID, KozosID FROM %1 ORDER BY ID").arg(tabla()));
        // Numbering goes on from the counter, and rows already chosen get a new position. From 0,
        // three rows with the second unpaired get 1 and 3; the gap stays until ujraszamoz next
        // runs.
        for (const QVariantList &s : sorok) {
            ++m_importSorszam;
            if (s.at(1).toLongLong() != 0)
                runRows(m_db, QStringLiteral("UPDATE %1 SET kijelol = 1, sorszam = ? WHERE ID = ?").arg(tabla()),
                        {m_importSorszam, s.at(0)});
        }
    });
    return true;
}

bool CsoportosImportService::egyiketSem(qint64 aktualis)
{
    if (kozosID(aktualis) <= 0)
        return false;
    runInTransaction(m_db, [&] {
        runRows(m_db, QStringLiteral("UPDATE %1 SET kijelol = 0, sorszam = 0 WHERE KozosID IS NOT NULL").arg(tabla()));
        // With no chosen row left this also puts the counter back to 0, so choosing starts again
        // from 1.
        ujraszamoz();
    });
    return true;
}

// True when no chosen row lacks a person, so also when nothing is chosen.
bool CsoportosImportService::tovabbMehet() const
{
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE kijelol = 1 AND COALESCE(KozosID, 0) = 0")
                               .arg(tabla()))
               .toInt()
        == 0;
}

// Sets a row's person by hand, over whatever parosit found; 0 or the person it already has changes
// nothing. The persons table is topped up in the same transaction, because a person it does not
// hold could not be chosen there when the row is.
void CsoportosImportService::kezziParositas(qint64 id, qint64 kozos, CsoportosUgyfelek &ugyfelek)
{
    if (kozos == 0 || kozos == kozosID(id))
        return;
    runInTransaction(m_db, [&] {
        runRows(m_db, QStringLiteral("UPDATE %1 SET KozosID = ? WHERE ID = ?").arg(tabla()), {kozos, id});
        ugyfelek.ujakFelvetele();
    });
}
