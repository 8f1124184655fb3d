/*
 * Produces a text file of fixed-width fields: a header line, then one line per row of the report
 * list. Export drives it in one transaction: SzemelyesAdatok refreshes the personal columns of
 * oep_jelentes, the list is read with the SQL of OEPJelentesService, and FejSor and tetelSor lay
 * out the lines. Fields follow each other without separators, so a changed width moves all that
 * come after it. Export calls neither FajlNev nor AdoszamHiba; naming the file and checking the
 * tax number are up to its caller.
 */
#include "welfare/model/insurance/OEPExportService.h"
#include "common/model/base/DatabaseErrorText.h"

#include "common/model/lib/unitMFunct.h"
#include "welfare/model/insurance/OEPJelentesService.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "platform/files/CodePage.h"
#include "common/model/lib/CommFunc.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Padded on the right with blanks to w, or cut to its first w characters.
QString exportMezo(const QString &s, int w)
{
    return s.left(w).leftJustified(w, u' ');
}

QString exportNagy(const QString &s)
{
    // Callers convert before they pad, because upper case can lengthen a text ("ß" becomes "SS")
    // and would otherwise spoil the width.
    return s.toUpper();
}

// A name split into its family part and its first and other given names (upper case).
struct NevReszek {
    QString csalad, uto1, uto2;
};

NevReszek bont(const QString &nev)
{
    NevReszek r;
    r.csalad = exportNagy(nev);
    QString utonev;
    // The first argument goes in as the full name and is used afterwards as the family part.
    // UtoNevBontas below works the same way on the given names.
    NevBontas(r.csalad, utonev);
    r.uto1 = utonev;
    UtoNevBontas(r.uto1, r.uto2);
    return r;
}

// The columns of the list that the item line reads.
struct Oszlopok {
    int jelTip, jelSzam, jelTet, javitas, taj, oKod, szulDat, szulHely, vezNev, utoNev, szuletesiNev, anyjaNeve, pKod,
        jogcim, kezdet, vege, szunKezd, szunVeg, neme;
    // Finds the column numbers once for a result, so that Export does not search by name for every
    // row.
    explicit Oszlopok(const RowSet &r)
    {
        const auto c = [&r](const char *n) { return r.columnIndex(QString::fromLatin1(n)); };
        jelTip = c("Jel_Tip");
        jelSzam = c("Jel_Szam");
        jelTet = c("Jel_Tet");
        javitas = c("Javitas");
        taj = c("Taj");
        oKod = c("O_Kod");
        szulDat = c("szul_dat");
        szulHely = c("Szul_hely");
        vezNev = c("Vez_nev");
        utoNev = c("Uto_nev");
        szuletesiNev = c("Szuletesi_Nev");
        anyjaNeve = c("AnyjaNeve");
        pKod = c("P_Kod");
        jogcim = c("Jogcim");
        kezdet = c("Kezdet");
        vege = c("Vege");
        szunKezd = c("Szun_Kezd");
        szunVeg = c("Szun_Veg");
        neme = c("neme");
    }
};

QString tetelSor(const RowSet &rows, int row, const Oszlopok &o, const QString &adoszam)
{
    const auto v = [&](int col) { return rows.value(row, col).toString(); };
    QString s;
    // The padded fields, the country code and the filler add up to 425 characters; with one
    // character for neme a line has 426, which fits the reserve.
    s.reserve(430);
    s += exportMezo(v(o.jelTip), 2);
    s += exportMezo(v(o.jelSzam), 5);
    s += exportMezo(v(o.jelTet), 5);
    s += exportMezo(v(o.javitas), 1);
    s += exportMezo(adoszam, 11);
    s += exportMezo(v(o.taj), 9);
    // The code is used only when it has exactly three characters; any other value, an empty one
    // included, is replaced by the fixed one.
    const QString oKod = v(o.oKod);
    s += oKod.size() == 3 ? oKod : QStringLiteral("348");
    s += exportMezo(v(o.szulDat), 10);
    s += exportMezo(v(o.szulHely), 30);
    s += exportMezo(exportNagy(v(o.vezNev)), 50);
    QString uto1 = exportNagy(v(o.utoNev)), uto2;
    UtoNevBontas(uto1, uto2);
    s += exportMezo(uto1, 20);
    s += exportMezo(uto2, 20);
    // The birth name comes first and the mother's name second, 90 characters each; swapping the
    // list would swap the fields.
    for (const int col : {o.szuletesiNev, o.anyjaNeve}) {
        const NevReszek n = bont(v(col));
        s += exportMezo(n.csalad, 50);
        s += exportMezo(n.uto1, 20);
        s += exportMezo(n.uto2, 20);
    }
    s += exportMezo(v(o.pKod), 4);
    const QString jogcim = v(o.jogcim);
    // Rows with 2718 are exported under 2717; other values pass unchanged.
    s += exportMezo(jogcim == QLatin1String("2718") ? QStringLiteral("2717") : jogcim, 4);
    s += exportMezo(v(o.kezdet), 10);
    s += exportMezo(v(o.vege), 10);
    s += exportMezo(v(o.szunKezd), 10);
    s += exportMezo(v(o.szunVeg), 10);
    s += QString(31, u' ');
    // The last field is not padded, so the length of the line depends on it.
    s += v(o.neme);
    return s;
}

} // namespace

OEPExportService::OEPExportService(const QSqlDatabase &db)
    : m_db(db)
{
}

QString OEPExportService::FajlNev(bool uj, const QString &jelTip, const QString &megye, const QString &adoszam,
                                  int jelSzam, const QDate &nap)
{
    // The parts are cut and filled to fixed lengths: county "5" becomes "05", report number 7
    // becomes "007", and a tax number that is too short gets zeros on its right.
    const QString m = megye.left(2).rightJustified(2, u'0');
    const QString a = adoszam.left(11).leftJustified(11, u'0');
    const QString sz = QString::number(jelSzam).left(3).rightJustified(3, u'0');
    const QString ev = QString::number(nap.year()).right(1);
    const QString ho = QStringLiteral("%1").arg(nap.month(), 2, 10, QLatin1Char('0'));
    // For county 5, tax number 15730888207, report 7 and March 2024 the old form is
    // "J0905K15730888207007.403", 24 characters. The new form with jelTip "09" is
    // "J0905K15730888207007_000.403", 28 characters. Only the last digit of the year is used.
    if (!uj)
        return QStringLiteral("J09") + m + u'K' + a + sz + u'.' + ev + ho;
    return u'J' + jelTip + m + u'K' + a + sz + QStringLiteral("_000.") + ev + ho;
}

QString OEPExportService::AdoszamHiba(const QString &adoszam, bool uj)
{
    // The result is the message to show, and an empty text means the number passed. A blank number
    // is handled first, because its message depends on the form.
    if (adoszam.trimmed().isEmpty())
        return uj ? QStringLiteral("Nincs kitöltve az adószám! Az exportálás így nem végezhető el!")
                  : QStringLiteral("Nincs kitöltve az adószám!");
    static const QRegularExpression tizenegy(QStringLiteral("^[0-9]{11}$"));
    if (!tizenegy.match(adoszam).hasMatch())
        return QStringLiteral("Az adószámnak 11 számjegyből kell állnia!");
    return {};
}

QString OEPExportService::FejSor(const OEPFejlec &f, const QString &fajlNev)
{
    // The name field fits the two lengths FajlNev gives for a two-character jelTip, 24 and 28. The
    // choice moves all later fields by four, so the line has 341 or 345 characters.
    const int nevHossz = fajlNev.size() > 24 ? 28 : 24;
    QString s;
    s += QStringLiteral("09");
    s += exportMezo(f.jelSzam, 5);
    s += exportMezo(f.tetelSzam, 5);
    s += exportMezo(fajlNev, nevHossz);
    s += exportMezo(f.keszDatum, 10);
    s += exportMezo(exportNagy(f.cegNev), 50);
    s += exportMezo(f.irsz, 4);
    s += exportMezo(exportNagy(f.utca), 50);
    s += exportMezo(exportNagy(f.hazszam), 7);
    s += exportMezo(exportNagy(f.emelet), 5);
    s += exportMezo(exportNagy(f.ajto), 5);
    s += exportMezo(exportNagy(f.epulet), 5);
    s += exportMezo(exportNagy(f.lepcsohaz), 5);
    s += exportMezo(f.telefon, 12);
    s += exportMezo(f.fax, 12);
    s += exportMezo(f.email, 30);
    s += QString(24, u' ');
    // Short values are filled with zeros on the right here, so "05" becomes "050"; FajlNev fills
    // the county on the left.
    s += f.megye.left(3).leftJustified(3, u'0');
    s += exportMezo(f.cegIndul, 10);
    // A value that starts with a blank, such as a date with only its dots, is written as ten
    // blanks.
    s += f.cegVege.startsWith(u' ') ? QString(10, u' ') : exportMezo(f.cegVege, 10);
    s += f.tbKifizhely ? u'1' : u'0';
    s += f.takisz ? u'1' : u'0';
    s += exportMezo(exportNagy(f.ugyvezeto), 50);
    s += exportMezo(f.adoszam, 11);
    return s;
}

QString OEPExportService::TetelSor(const RowSet &rows, int row, const QString &adoszam)
{
    // Looks up the columns on every call, which suits a single row; Export keeps one Oszlopok for
    // all of them.
    return tetelSor(rows, row, Oszlopok(rows), adoszam);
}

void OEPExportService::SzemelyesAdatok(const QString &ev, int jelSzam) const
{
    // The text values in one statement; a row whose entitlement is gone gets empty values.
    const QString ugyfel = QStringLiteral("(SELECT %1 FROM OEP_Jogosultsag j JOIN SzeUgyfel u ON u.UgyfelID = j.UgyfelID"
                                          " %2 WHERE j.Jogosultsag_ID = oep_jelentes.jogosultsag_id)");
    // Each column is set from its own subquery, where %1 is the value and %2 an extra join. Only
    // the birthplace needs the join, to turn the settlement's key into its name.
    runStatement(m_db,
                 QStringLiteral("UPDATE oep_jelentes SET AnyjaNeve = ") + ugyfel.arg(QStringLiteral("u.anyjaneve"), QString())
                     + QStringLiteral(", Szuletesi_Nev = ") + ugyfel.arg(QStringLiteral("u.leanykorinev"), QString())
                     + QStringLiteral(", Szul_hely = ")
                     + ugyfel.arg(QStringLiteral("t.TelepulesNev"),
                                  QStringLiteral("JOIN CimTelepules t ON t.TelepulesID = u.szulhely"))
                     + QStringLiteral(", neme = ") + ugyfel.arg(QStringLiteral("u.neme"), QString())
                     + QStringLiteral(" WHERE Ev = ? AND Jel_Szam = ?"),
                 {ev, jelSzam});
    // The birth date as "yyyy.mm.dd", written where it differs.
    const Dialect &d = Dialect::of(m_db);
    // The left joins keep rows whose entitlement or client is gone, so their birth date is
    // compared as well.
    const QList<QVariantList> sorok =
        runRows(m_db,
                QStringLiteral("SELECT r.OEP_JelentesID, r.szul_dat, u.szulido FROM oep_jelentes r"
                               " LEFT JOIN OEP_Jogosultsag j ON j.Jogosultsag_ID = r.jogosultsag_id"
                               " LEFT JOIN SzeUgyfel u ON u.UgyfelID = j.UgyfelID WHERE r.Ev = ? AND r.Jel_Szam = ?"),
                {ev, jelSzam});
    QSqlQuery upd(m_db);
    bool kesz = false;
    for (const QVariantList &r : sorok) {
        const QString uj = shortDateForm(d.dateFromSql(r.value(2)));
        // Null and empty text look the same once converted to text, so nullness is compared
        // separately; a stored empty text is thus told apart from null.
        if (r.value(1).toString() == uj && r.value(1).isNull() == uj.isNull())
            continue;
        // The update is prepared at the first difference and then reused, so a report with nothing
        // to change sends no update.
        if (!kesz) {
            if (!upd.prepare(QStringLiteral("UPDATE oep_jelentes SET szul_dat = ? WHERE OEP_JelentesID = ?")))
                throw DatabaseError(m_db, upd.lastError());
            kesz = true;
        }
        // An empty date is stored as null, not as empty text.
        upd.bindValue(0, uj.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(uj));
        upd.bindValue(1, r.value(0));
        if (!upd.exec())
            throw DatabaseError(m_db, upd.lastError());
    }
}

int OEPExportService::Export(const QString &ev, int jelSzam, const OEPFejlec &fejlec, const QString &fajl,
                             const std::function<void(int)> &haladas) const
{
    int n = 0;
    runInTransaction(m_db, [&] {
        // The refresh comes before the list is read, so that the rows can carry the new values.
        SzemelyesAdatok(ev, jelSzam);
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        QString sql = OEPJelentesService::listaSql();
        sql.replace(QStringLiteral(":jel_szam"), QStringLiteral("?")).replace(QStringLiteral(":ev"), QStringLiteral("?"));
        if (!q.prepare(sql))
            throw DatabaseError(m_db, q.lastError());
        // The values follow the order of the "?" marks, so this relies on the list query using
        // :jel_szam before :ev, once each.
        q.addBindValue(jelSzam);
        q.addBindValue(ev);
        if (!q.exec())
            throw DatabaseError(m_db, q.lastError());
        const RowSet rows = RowSet::fromQuery(q);

        // The header gets the bare file name without its folder, and the length of that name sets
        // the width of its field.
        QString szoveg = FejSor(fejlec, QFileInfo(fajl).fileName()) + QStringLiteral("\r\n");
        const Oszlopok o(rows);
        for (int i = 0; i < rows.size(); ++i) {
            szoveg += tetelSor(rows, i, o, fejlec.adoszam);
            szoveg += QStringLiteral("\r\n");
            if (haladas)
                haladas(i + 1);
        }
        QSaveFile f(fajl);
        // The steps run in order and stop at the first failure. The exception leaves the lambda
        // before the transaction is finished, so a file that cannot be written does not pass for a
        // completed export.
        if (!f.open(QIODevice::WriteOnly) || f.write(encodeCodePage(szoveg, CodePage::CP1250)) < 0 || !f.commit())
            throw DatasetError(QStringLiteral("A fájl nem írható: ") + fajl);
        n = int(rows.size());
    });
    return n;
}
