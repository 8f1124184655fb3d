/*
 * Builds one month's balance sheet of the benefit accounts in a staging table and writes it out as
 * a dBase file. Export turns year and month into a first and last day, has Adatlevalogatas replace
 * the rows in CompuTrend_transit, then reads those rows back and writes them. The two steps meet
 * only through the table, where a month is found by its zero-padded year and month texts, so both
 * must format these the same way. Engine errors are caught in both and come back as a message in
 * Hungarian.
 */
#include "payments/model/exports/CompuTrend.h"

#include "platform/core/Currency.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"
#include "platform/files/DbfWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>

namespace CompuTrend {

namespace {

// Collects the sums of one key from two separate queries. A key found by only one of them keeps
// zero in the other pair of amounts.
struct Sor {
    QString nev;
    Currency elottEsedekes, honapEsedekes, elottFizetve, honapFizetve;
};

// Pads to four digits, because the text is a search key in the transit table and FileName takes
// its last two characters.
QString evSzoveg(int ev)
{
    return QStringLiteral("%1").arg(ev, 4, 10, QLatin1Char('0'));
}

// Pads to two digits, so March is "03" both in the table and in the file name.
QString honapSzoveg(int honap)
{
    return QStringLiteral("%1").arg(honap, 2, 10, QLatin1Char('0'));
}

} // namespace

// Merges two grouped queries in a map by key, adds the names, then replaces the stored rows. The
// rows are filed under the year and month of kezdete alone, so a longer period would still be
// stored as its first month.
int Adatlevalogatas(const QSqlDatabase &db, const QDate &kezdete, const QDate &vege, bool tam, QString *uzenet)
{
    if (!kezdete.isValid() || !vege.isValid() || vege < kezdete) {
        if (uzenet)
            *uzenet = QStringLiteral("Hibás időszak.");
        return 1;
    }
    const Dialect &d = Dialect::of(db);
    const QVariant tol = d.dateTimeToSql(QDateTime(kezdete, QTime(0, 0)));
    // The upper bound is midnight after the last day and is compared with "<". For October 2025
    // the range runs from 10-01 00:00 to 11-01 00:00, so a row stamped 10-31 14:00 still counts.
    const QVariant ig = d.dateTimeToSql(QDateTime(vege.addDays(1), QTime(0, 0)));
    // A column name cannot be bound, so the key is one of two fixed texts put into the statements.
    // The name query below must use the same id.
    const QString kulcs = tam ? QStringLiteral("F.EllFormaID") : QStringLiteral("F.JogcimID");
    const QString nevek = tam ? QStringLiteral("SELECT EllFormaID, EllForma FROM EllForma")
                              : QStringLiteral("SELECT JogcimID, Jogcim FROM EllJogcim");
    try {
        runInTransaction(db, [&] {
            QMap<int, Sor> sorok;
            // Due amounts before and in the month.
            QSqlQuery q = runStatement(
                db,
                QStringLiteral("SELECT %1, SUM(CASE WHEN P.EsedekesDatum < ? THEN P.UtalasOsszeg ELSE 0 END), "
                               "SUM(CASE WHEN P.EsedekesDatum >= ? THEN P.UtalasOsszeg ELSE 0 END) "
                               "FROM PugyPenzugy P JOIN EllFelvetel F ON F.FelvetelID = P.FelvetelID "
                               "WHERE P.Torolve = %2 AND P.EsedekesDatum < ? GROUP BY %1")
                    .arg(kulcs, d.boolLiteral(false)),
                {tol, tol, ig});
            // The subscript creates the entry on first sight. A grant with no value in the key
            // column is collected under 0, as a null converts to 0.
            while (q.next()) {
                Sor &s = sorok[q.value(0).toInt()];
                s.elottEsedekes = d.currencyFromSql(q.value(1));
                s.honapEsedekes = d.currencyFromSql(q.value(2));
            }
            // Split rows recorded by a run before and in the month.
            q = runStatement(db,
                             QStringLiteral("SELECT %1, SUM(CASE WHEN B.UtalasDatum < ? THEN B.Osszeg ELSE 0 END), "
                                            "SUM(CASE WHEN B.UtalasDatum >= ? THEN B.Osszeg ELSE 0 END) "
                                            "FROM PugyPenzugyBontas B JOIN PugyPenzugy P ON P.PugyID = B.PugyID "
                                            "JOIN EllFelvetel F ON F.FelvetelID = P.FelvetelID "
                                            "WHERE B.TranzakcioID IS NOT NULL AND B.UtalasDatum < ? GROUP BY %1")
                                 .arg(kulcs),
                             {tol, tol, ig});
            while (q.next()) {
                Sor &s = sorok[q.value(0).toInt()];
                s.elottFizetve = d.currencyFromSql(q.value(1));
                s.honapFizetve = d.currencyFromSql(q.value(2));
            }
            q = runStatement(db, nevek);
            while (q.next()) {
                // Looked up with find, not the subscript, so that names without amounts add no
                // entries. A key that has no name row keeps an empty name.
                auto it = sorok.find(q.value(0).toInt());
                if (it != sorok.end())
                    it->nev = q.value(1).toString();
            }
            const QString ev = evSzoveg(kezdete.year());
            const QString honap = honapSzoveg(kezdete.month());
            // Clearing the month first lets the routine be repeated. The table does not record
            // tam, so a run by benefit kind also replaces the month's rows by legal title, and the
            // reverse.
            runStatement(db, QStringLiteral("DELETE FROM CompuTrend_transit WHERE Ev = ? AND Honap = ?"), {ev, honap});
            for (auto it = sorok.cbegin(); it != sorok.cend(); ++it) {
                const Sor &s = it.value();
                // With 1000 due and 800 paid before the month, then 500 due and 450 paid in it,
                // the opening balance is 200 and the closing one 200 + 500 - 450 = 250.
                const Currency nyito = s.elottEsedekes - s.elottFizetve;
                const Currency zaro = nyito + s.honapEsedekes - s.honapFizetve;
                // With these three at zero the closing balance is zero too. An account whose due
                // and paid amounts cancel out within the month is still written.
                if (nyito == Currency() && s.honapEsedekes == Currency() && s.honapFizetve == Currency())
                    continue;
                runStatement(db,
                             QStringLiteral("INSERT INTO CompuTrend_transit (Ev, Honap, Segely_kod, Segely_tip, Nyito, "
                                            "Novekedes, Csokkenes, Zaro) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                             {ev, honap, QString::number(it.key()), s.nev.left(60), d.currencyToSql(nyito),
                              d.currencyToSql(s.honapEsedekes), d.currencyToSql(s.honapFizetve),
                              d.currencyToSql(zaro)});
            }
        });
    } catch (const DatasetError &e) {
        if (uzenet)
            *uzenet = QStringLiteral("Az adatok leválogatása nem sikerült.\n%1").arg(e.message());
        return 1;
    }
    return 0;
}

// Year 2025 and month 3 give "segely2503.dbf".
QString FileName(int ev, int honap)
{
    return QStringLiteral("segely%1%2.dbf").arg(evSzoveg(ev).right(2), honapSzoveg(honap));
}

QString KeszUzenet(const QString &path)
{
    return QStringLiteral("Az adatexport elkészült: ") + QDir::toNativeSeparators(path);
}

// The result starts as failed and ok is set only at the very end, so each early return reports a
// failure with its reason in hiba.
Eredmeny Export(const QSqlDatabase &db, int ev, int honap, bool tam, const QString &folder)
{
    Eredmeny e;
    const QDate kezdete(ev, honap, 1);
    if (!kezdete.isValid()) {
        e.hiba = QStringLiteral("Hibás időszak.");
        return e;
    }
    // The last day is found by stepping a month on and a day back: 2024-02-01, 2024-03-01,
    // 2024-02-29. A file error further down does not bring back the rows replaced here.
    if (Adatlevalogatas(db, kezdete, kezdete.addMonths(1).addDays(-1), tam, &e.hiba) != 0)
        return e;
    const QString evText = evSzoveg(ev);
    const QString honapText = honapSzoveg(honap);
    QList<QVariantList> sorok;
    try {
        const Dialect &d = Dialect::of(db);
        QSqlQuery q = runStatement(db,
                                   QStringLiteral("SELECT Segely_kod, Segely_tip, Nyito, Novekedes, Csokkenes, Zaro "
                                                  "FROM CompuTrend_transit WHERE Ev = ? AND Honap = ? "
                                                  "ORDER BY Segely_tip, Segely_kod"),
                                   {evText, honapText});
        // The values follow the order of the mezok list below; a change to one needs the same
        // change in the other.
        while (q.next())
            sorok << QVariantList{evText,
                                  honapText,
                                  q.value(0).toString(),
                                  q.value(1).toString(),
                                  d.currencyFromSql(q.value(2)).toDouble(),
                                  d.currencyFromSql(q.value(3)).toDouble(),
                                  d.currencyFromSql(q.value(4)).toDouble(),
                                  d.currencyFromSql(q.value(5)).toDouble()};
    } catch (const DatasetError &err) {
        e.hiba = QStringLiteral("Az adatok leválogatása nem sikerült.\n%1").arg(err.message());
        return e;
    }
    // An empty folder means the current directory.
    const QString path = QDir(folder.isEmpty() ? QStringLiteral(".") : folder).filePath(FileName(ev, honap));
    // The name width of 60 matches the cut made when the transit rows are stored, and ten
    // characters hold the largest positive int id.
    const QList<DbfColumn> mezok{
        {QStringLiteral("EV"), 'C', 4, 0},         {QStringLiteral("HONAP"), 'C', 2, 0},
        {QStringLiteral("SEGELYKOD"), 'C', 10, 0}, {QStringLiteral("SEGELYTIP"), 'C', 60, 0},
        {QStringLiteral("NYITO"), 'F', 20, 2},     {QStringLiteral("NOVEKEDES"), 'F', 20, 2},
        {QStringLiteral("CSOKKENES"), 'F', 20, 2}, {QStringLiteral("ZARO"), 'F', 20, 2},
    };
    const QString irasHiba = QStringLiteral("Hiba történt a következő állomány létrehozásakor: %1")
                                 .arg(QDir::toNativeSeparators(path));
    DbfWriter dbf;
    if (!dbf.open(path, mezok, CodePage::CP1250)) {
        e.hiba = irasHiba;
        return e;
    }
    for (const QVariantList &s : std::as_const(sorok))
        dbf.appendRecord(s);
    // The file counts as written only once close succeeds; otherwise it is removed, so that no
    // partial export is left to be picked up.
    if (!dbf.close()) {
        QFile::remove(path);
        e.hiba = irasHiba;
        return e;
    }
    e.ok = true;
    e.path = path;
    e.sorok = int(sorok.size());
    return e;
}

} // namespace CompuTrend
