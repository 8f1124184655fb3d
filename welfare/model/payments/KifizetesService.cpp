/*
 * Reads and changes the payment items due in one month through a single shared condition, so the
 * list, the count and the group change pick their rows alike. kifizetesParameterek turns a Szuro
 * into named values for that condition. The dataset of Lekerdezes takes them by name, while
 * ModositandokSzama and CsoportosModositas pass text and values through kifizetesPozicios, which
 * makes them positional. These two also narrow the rows to Fizetve 'N', so the list can show more
 * items than a change touches.
 */
#include "welfare/model/payments/KifizetesService.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>

namespace Kifizetes {

namespace {

// The list's rows: module, title of DBTipus 0 or 2, due in the month, kind and title (the flags
// 1 = all). Named parameters, so the dataset and the statements below share it.
const QString KifizetesFeltetel = QStringLiteral(
    " FROM EllKifizetesView K JOIN EllJogcim J ON J.JogcimID = K.JogcimID"
    " WHERE K.ModulID = :MODULID AND J.DBTipus IN (0, 2)"
    " AND K.EsedekesDatum >= :TOL AND K.EsedekesDatum < :IG"
    " AND (:NELLATAS = 1 OR K.EllFormaID = :ELLFORMAID) AND (:NJOGCIM = 1 OR K.JogcimID = :JOGCIMID)");

// The keys must match the names in KifizetesFeltetel letter for letter, as both ways of binding
// look the values up by name.
QVariantMap kifizetesParameterek(const Dialect &d, const Szuro &sz)
{
    // The month is a half-open range: with Honap 2024-12-17, TOL is 2024-12-01 00:00 and IG is
    // 2025-01-01 00:00, so an item due at any hour of 31 December still counts.
    const QDate elso(sz.Honap.year(), sz.Honap.month(), 1);
    return {{QStringLiteral("MODULID"), sz.ModulID},
            {QStringLiteral("TOL"), d.dateTimeToSql(QDateTime(elso, QTime(0, 0)))},
            {QStringLiteral("IG"), d.dateTimeToSql(QDateTime(elso.addMonths(1), QTime(0, 0)))},
            {QStringLiteral("NELLATAS"), sz.EllFormaID == 0 ? 1 : 0},
            {QStringLiteral("ELLFORMAID"), sz.EllFormaID},
            {QStringLiteral("NJOGCIM"), sz.JogcimID == 0 ? 1 : 0},
            {QStringLiteral("JOGCIMID"), sz.JogcimID}};
}

// The statement with its named parameters turned into positional ones, for runStatement.
QString kifizetesPozicios(const QString &sql, const QVariantMap &p, QVariantList &binds)
{
    // Copies the text and swaps each colon followed by a letter for a question mark: "K.ModulID =
    // :MODULID AND" becomes "K.ModulID = ? AND". Quotes are not looked at, so a text literal in
    // sql must not hold a colon before a letter.
    QString out;
    int i = 0;
    while (i < sql.size()) {
        if (sql.at(i) == u':' && i + 1 < sql.size() && sql.at(i + 1).isLetter()) {
            int j = i + 1;
            while (j < sql.size() && (sql.at(j).isLetterOrNumber() || sql.at(j) == u'_'))
                ++j;
            // Values are appended in the order the names occur in the text, behind whatever binds
            // already holds. A name missing from p adds an empty value, which keeps the later
            // positions right.
            binds << p.value(sql.mid(i + 1, j - i - 1));
            out += u'?';
            i = j;
        } else {
            out += sql.at(i++);
        }
    }
    return out;
}

} // namespace

QList<Generalas::Elem> Ellatasok(const QSqlDatabase &db, int modul)
{
    const Dialect &d = Dialect::of(db);
    return Generalas::ElemLista(db,
                          QStringLiteral("SELECT EllFormaID, EllFormaTeljesNev FROM EllForma WHERE ModulID = ?"
                                         " AND DBTipus IN (0, 2) AND EllFormaID NOT IN (4001, 4002) ORDER BY %1")
                              .arg(d.collateHu(QStringLiteral("EllFormaTeljesNev"))),
                          {modul});
}

QList<Generalas::Elem> Jogcimek(const QSqlDatabase &db, int ellForma)
{
    const Dialect &d = Dialect::of(db);
    // The same expression is shown and sorted by, so titles of one name stand with Egyszeri before
    // Rendszeres. A Folyositas other than R or E, or an empty one, adds no ending.
    const QString szoveg = QStringLiteral("Jogcim || CASE Folyositas WHEN 'R' THEN ' / Rendszeres' WHEN 'E' THEN"
                                          " ' / Egyszeri' ELSE '' END");
    return Generalas::ElemLista(db,
                          QStringLiteral("SELECT JogcimID, %1 FROM EllJogcim WHERE EllFormaID = ? AND Aktiv = 1"
                                         " AND DBTipus IN (0, 2) ORDER BY %2")
                              .arg(szoveg, d.collateHu(szoveg)),
                          {ellForma});
}

void Lekerdezes(Dataset &q, const Szuro &sz)
{
    const Dialect &d = q.dialect();
    q.close();
    q.setSql(QStringLiteral("SELECT K.PugyID, K.ModulID, K.EllFormaID, K.JogcimID, K.UgyfelNev, K.SzulIdo,"
                            " K.AnyjaNeve, K.UtalasOsszeg, K.RovidNev, K.Kepviselo, K.Fizetve, K.EsedekesDatum,"
                            " CASE K.Fizetve WHEN 'N' THEN 'Nincs fizetve' WHEN 'R' THEN 'Részben fizetve'"
                            " WHEN 'F' THEN 'Fizetve' END AS FizetveSzoveg")
             + KifizetesFeltetel + QStringLiteral(" ORDER BY %1, K.PugyID").arg(d.collateHu(QStringLiteral("K.UgyfelNev"))));
    // The statement is only prepared here: the dataset stays closed until the caller opens it.
    // PugyID ends the sort, so clients of the same name keep a fixed order.
    const QVariantMap p = kifizetesParameterek(d, sz);
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        q.setParam(it.key(), it.value());
}

int ModositandokSzama(const QSqlDatabase &db, const Szuro &sz)
{
    QVariantList binds;
    const QString sql = kifizetesPozicios(QStringLiteral("SELECT COUNT(*)") + KifizetesFeltetel
                                              + QStringLiteral(" AND K.Fizetve = 'N'"),
                                          kifizetesParameterek(Dialect::of(db), sz), binds);
    return runScalar(db, sql, binds).toInt();
}

int CsoportosModositas(const QSqlDatabase &db, const Szuro &sz, Currency osszeg)
{
    const Dialect &d = Dialect::of(db);
    // The amount goes in first because its question mark stands before the condition in the text;
    // kifizetesPozicios leaves that mark alone and adds the other values after it.
    QVariantList binds{d.currencyToSql(osszeg)};
    const QString sql = kifizetesPozicios(
        QStringLiteral("UPDATE EllPenzugyView SET UtalasOsszeg = ?, EgyediOsszeg = 1 WHERE Fizetve = 'N' AND PugyID IN"
                       " (SELECT K.PugyID")
            + KifizetesFeltetel + QStringLiteral(" AND K.Fizetve = 'N')"),
        kifizetesParameterek(d, sz), binds);
    // The count before the change: a view's trigger reports no changed rows on every engine.
    int n = 0;
    // Count and update share one transaction and the same condition, and n is what the caller gets
    // back; with no matching item it is 0 and the update changes nothing.
    runInTransaction(db, [&] {
        n = ModositandokSzama(db, sz);
        runStatement(db, sql, binds);
    });
    return n;
}

} // namespace Kifizetes
