/*
 * Builds numbered reports in oep_jelentes by comparing the present entitlements with the rows of
 * earlier reports and writing items only where they differ. Lekerdezes does this under one lock
 * and one transaction, with Fix 0 on the new rows; Veglegesites then makes them final and Elvetes
 * drops them. A negative Jel_Szam marks an item withdrawn from its report. Earlier rows are the
 * history the next run compares with, so deleting or changing them alters what it reports. The
 * certificate queries join an item with its grant and the client's addresses, and
 * OEPIgazolasValtozok turns a row into merge variables. The routines at the end refill
 * OEP_Jogosultsag and keep named parameters.
 */
#include "welfare/model/insurance/OEPJelentesService.h"
#include "common/model/base/DatabaseErrorText.h"

#include "database/Routines.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlParams.h"
#include "platform/data/SqlRun.h"
#include "common/model/lib/CommFunc.h"

#include <QLocale>
#include <QSet>

#include <optional>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The lock the runs take, so two workstations never make the same report number.
constexpr qint64 OepJelentesLock = 0x4F45504A; // "OEPJ"

// The legal titles the run reports.
const QStringList JelentettJogcimek{QStringLiteral("2080")};
// A legal title whose future end is reported at once.
const QString JogcimAzonnaliVege = QStringLiteral("2720");

// Only the first ten characters count, so a time after the date does no harm. An empty or
// malformed text gives an invalid QDate, which kezdetNap and vegeNap replace with a far date.
QDate szovegDatum(const QString &s)
{
    return QDate::fromString(s.trimmed().left(10), QStringLiteral("yyyy.MM.dd"));
}

// How many days (with the fraction of the day) a date's midnight lies after now.
double napokElore(const QDate &d, const QDateTime &most)
{
    // Negative for a past date. At noon on 10 March, 11 March is 0.5 days ahead and 12 March 1.5,
    // so a limit of one day lets the 12th through but not the 11th.
    return double(most.msecsTo(QDateTime(d, QTime(0, 0)))) / 86400000.0;
}

// A missing start becomes 1900, so it counts as already begun.
QDate kezdetNap(const QString &s)
{
    const QDate d = szovegDatum(s);
    return d.isValid() ? d : QDate(1900, 1, 1);
}

// A missing end becomes 2900, so an open entitlement counts as ending far ahead.
QDate vegeNap(const QString &s)
{
    const QDate d = szovegDatum(s);
    return d.isValid() ? d : QDate(2900, 1, 1);
}

// An entitlement of the run with its client's data.
struct Jogosultsag {
    int ugyfelid = 0;
    QString taj, adoszam, vezNev, utoNev, pKod, oKod, jogcim;
    qint64 id = 0;
    QString kezdet, vege; // "yyyy.mm.dd" or empty
    QString szulDat, szulHely, szuletesiNev, anyjaNeve;
    // The same birth date as szulDat, kept as a date for the client's label; szulDat is the text
    // that goes into the report row.
    QDate szulIdo;
};

// An earlier report row.
struct KorabbiSor {
    qint64 key = 0;
    QString vezNev, utoNev, oKod, jogcim, taj, kezdet, vege, szunKezd, szunVeg;
    // Kept as a QVariant because a null link must be told apart from an id: a matching row without
    // a link gets one.
    QVariant jogosultsagId;
};

// A null column becomes an empty text, so null and empty are equal in the comparisons of
// Lekerdezes.
QString text(const QSqlQuery &q, int column)
{
    return q.value(column).toString();
}

} // namespace

OEPJelentesService::OEPJelentesService(const QSqlDatabase &db)
    : m_db(db)
{
}

// Most, when set, replaces the system clock, so a run can be made as of a chosen moment.
QDateTime OEPJelentesService::most()
{
    return Most ? Most() : QDateTime::currentDateTime();
}

// Returns 0 for a good number, 5 for a character other than a digit, space or hyphen, 4 for a
// digit count other than nine, and 1 for a wrong check digit. An empty text gives 4.
int OEPJelentesService::CHECK_TAJ(const QString &taj)
{
    const QString t = taj.trimmed();
    QString digits;
    for (const QChar c : t) {
        // isDigit also accepts the digits of other scripts, so the code limit keeps just 0 to 9.
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
        else if (c != u' ' && c != u'-')
            return 5;
    }
    if (digits.size() != 9)
        return 4;
    // The first eight digits are weighted 3, 7, 3, 7 and so on, and the sum's last digit must
    // equal the ninth. For 123456788 the sum is 3+14+9+28+15+42+21+56 = 188, which ends in 8, so
    // the number passes.
    int sum = 0;
    for (int i = 0; i < 8; ++i)
        sum += (i % 2 == 0 ? 3 : 7) * digits.at(i).digitValue();
    return sum % 10 == digits.at(8).digitValue() ? 0 : 1;
}

// Drops everything but 0 to 9 and checks no length: "123-456 788" becomes "123456788". Rows are
// stored and looked up in this form, so writing and searching must both go through it.
QString OEPJelentesService::CsakSzam(const QString &s)
{
    QString out;
    for (const QChar c : s)
        if (c >= u'0' && c <= u'9')
            out += c;
    return out;
}

QString OEPJelentesService::UgyfelCimke(const QString &vezNev, const QString &utoNev, const QDate &szulIdo)
{
    return vezNev + u' ' + utoNev + QStringLiteral(" (") + shortDateForm(szulIdo) + u')';
}

// The list starts and ends with a space because listaSql joins it directly between "select" and
// "from". Title 2718 is shown as 2717 here; the stored value stays as it is.
QString OEPJelentesService::oepmezok()
{
    return QStringLiteral(
        " OEP_JelentesID ,Ev ,Jel_Szam ,Jel_Tet ,Javitas ,Taj ,Adoszam ,Vez_nev ,Uto_nev ,P_Kod ,O_Kod "
        ",case when Jogcim='2718' then '2717' else Jogcim end Jogcim ,Jel_Tip ,Kezdet ,Vege ,Pakezd "
        ",Szun_Kezd ,Szun_Veg ,jogosultsag_id ,szul_dat ,Szul_hely ,Szuletesi_Nev ,AnyjaNeve ,neme  "
        ",Fix ");
}

// The key order is the order of insertion, so a correction comes before the new item that replaces
// it.
QString OEPJelentesService::listaSql()
{
    return QStringLiteral("select") + oepmezok()
        + QStringLiteral("from oep_jelentes where jel_szam = :jel_szam and ev = :ev order by OEP_JelentesID");
}

// The absolute value matters because VeglegesTorles negates the number of a withdrawn item. With
// rows numbered 5 and -7 the result is 7, so the next report gets 8 and the 7 is not used again.
// All years count together, and an empty table gives 0.
int OEPJelentesService::MaxJelSzam() const
{
    const QVariant v = runScalar(m_db, QStringLiteral("SELECT MAX(ABS(Jel_Szam)) FROM oep_jelentes"));
    return v.isNull() ? 0 : v.toInt();
}

// Refills the entitlements, lists them, checks them if asked, then compares each with its earlier
// rows and writes correction ('I') and new ('N') items. With tajEllenorzes set, one bad client
// stops the run before any item is written; otherwise the check is skipped. An exception rolls
// everything back and goes on to the caller.
OEPFuttatas OEPJelentesService::Lekerdezes(bool tajEllenorzes)
{
    OEPFuttatas f;
    // Read once, so that all the entitlements are judged against the same moment even if the run
    // passes midnight.
    const QDateTime now = most();
    f.ev = QString::number(now.date().year());
    const Dialect &d = Dialect::of(m_db);
    QSqlDatabase db = m_db;

    suspendPendingReads(db.connectionName());
    QSqlError beginError;
    // Stands before the try block: if the transaction never began, there is nothing to roll back.
    if (!d.beginTransaction(db, true, &beginError))
        throw DatasetError(beginError.text(), d.errorCode(beginError));
    try {
        QString lockError;
        // Must come before MaxJelSzam is read; with the lock taken later, two runs could both see
        // the same highest number.
        if (!d.lockExclusive(db, OepJelentesLock, &lockError))
            throw DatasetError(lockError);

        // The list below reads OEP_Jogosultsag, so the refill has to be done first.
        const RoutineResult r = OEPJogosultsagLevalogat(db);
        r.throwIfFailed();

        f.jelSzam = MaxJelSzam() + 1;

        // The entitlements of the reported titles that did not end before 2011, by name.
        QVariantList binds;
        // The binds follow the order of the marks in the statement: first one per title, then the
        // limit of the end date.
        for (const QString &j : JelentettJogcimek)
            binds << j;
        // The comparison is strict, so an entitlement that ended on 2010.12.31 is left out and one
        // that ended on 2011.01.01 stays in.
        binds << d.dateToSql(QDate(2010, 12, 31));
        QList<Jogosultsag> lista;
        {
            // The left joins keep clients who have no pension fund, citizenship or birthplace
            // recorded. Those fields arrive empty, and the check pass can then report a missing
            // citizenship.
            QSqlQuery q = runStatement(
                m_db,
                QStringLiteral("select u.UgyfelID, u.TAJSzam, u.Adoszam, u.Vez_Nev, u.Uto_Nev, mp.PT_Kod, "
                               "ap.AllampolgarsagKOD, j.JogcimKod, j.Jogosultsag_ID, j.Kezdete, j.Vege, u.SzulIdo, "
                               "TSzH.TelepulesNev, u.LeanykoriNev, u.AnyjaNeve "
                               "from OEP_Jogosultsag j join SzeUgyfel u on j.UgyfelID = u.UgyfelID "
                               "left outer join SzeMaganNyugdijP mp on u.MaganNyugdijPID = mp.ID "
                               "left outer join SzeAllampolgarsag ap on u.AllampolgarsagID = ap.ID "
                               "left outer join CimTelepules TSzH on u.SzulHely = TSzH.TelepulesID "
                               "where j.JogcimKod in (%1) and (j.Vege is null or j.Vege > ?) "
                               "order by u.Vez_Nev, u.Uto_Nev, j.Jogosultsag_ID")
                    .arg(bindMarks(JelentettJogcimek.size())),
                binds);
            // The rows are copied into the list and the query ends with this block, before the
            // comparison starts its own statements on the same connection.
            while (q.next()) {
                Jogosultsag e;
                e.ugyfelid = q.value(0).toInt();
                e.taj = text(q, 1);
                e.adoszam = text(q, 2);
                e.vezNev = text(q, 3);
                e.utoNev = text(q, 4);
                e.pKod = text(q, 5);
                e.oKod = text(q, 6);
                e.jogcim = text(q, 7);
                e.id = q.value(8).toLongLong();
                // Dates are turned into the text form oep_jelentes holds, because the comparison
                // with earlier rows is made on texts.
                e.kezdet = shortDateForm(d.dateFromSql(q.value(9)));
                e.vege = shortDateForm(d.dateFromSql(q.value(10)));
                e.szulIdo = d.dateFromSql(q.value(11));
                e.szulDat = shortDateForm(e.szulIdo);
                e.szulHely = text(q, 12);
                e.szuletesiNev = text(q, 13);
                e.anyjaNeve = text(q, 14);
                lista << e;
            }
        }

        // The check pass: every client at most once in each list.
        if (tajEllenorzes) {
            // A client with several entitlements comes up more than once in the list; the sets
            // hold the clients already shown for each kind of error.
            QSet<int> tajLatott, allampLatott;
            for (const Jogosultsag &e : lista) {
                const QString cimke = UgyfelCimke(e.vezNev, e.utoNev, e.szulIdo);
                // The substitute text starts with a letter once trimmed, so CHECK_TAJ returns 5
                // for it. A missing number thus lands in the error list with a readable text in
                // place of the number.
                const QString taj = e.taj.isEmpty() ? QStringLiteral(" TAJ Szám Ismeretlen") : e.taj;
                if (CHECK_TAJ(taj) != 0) {
                    f.hibas = true;
                    if (!tajLatott.contains(e.ugyfelid)) {
                        tajLatott.insert(e.ugyfelid);
                        f.tajHibak << TTAJUgyfelElem{taj, cimke, e.ugyfelid};
                    }
                }
                // The code "000" is treated like a missing citizenship.
                if (e.oKod.isEmpty() || e.oKod == QStringLiteral("000")) {
                    f.hibas = true;
                    if (!allampLatott.contains(e.ugyfelid)) {
                        allampLatott.insert(e.ugyfelid);
                        f.allampHibak << TTAJUgyfelElem{QString(), cimke, e.ugyfelid};
                    }
                }
            }
            // No item has been inserted at this point. The caller gets the two error lists and can
            // call the run again after TajJavitas and AllampJavitas.
            if (f.hibas) {
                suspendPendingReads(db.connectionName());
                db.rollback();
                return f;
            }
        }

        // The earlier rows of every entitlement: one statement, prepared once.
        QSqlQuery korabbiQuery(db);
        // Each result is read once from front to back, so the driver need not keep the rows; the
        // setting has to come before the query is executed.
        korabbiQuery.setForwardOnly(true);
        if (!korabbiQuery.prepare(QStringLiteral("select OEP_JelentesID, Vez_nev, Uto_nev, O_Kod, Jogcim, Taj, Kezdet, "
                                                 "Vege, Szun_Kezd, Szun_Veg, jogosultsag_id from oep_jelentes "
                                                 "where Taj = ? and Jogcim = ? order by OEP_JelentesID desc")))
            throw DatabaseError(d, korabbiQuery.lastError());
        // One counter numbers corrections and new items together, in the order they are inserted.
        int tetel = 1;
        for (const Jogosultsag &e : lista) {
            // The lookup uses the digits alone, the same form the new item stores below.
            const QString t = CsakSzam(e.taj);
            // True from one full day ahead, so a start at the coming midnight is normally not held
            // back.
            const bool kezdetElore = napokElore(kezdetNap(e.kezdet), now) >= 1;
            // Also true for an entitlement without an end, through the year 2900 of vegeNap.
            const bool vegeElore = napokElore(vegeNap(e.vege), now) >= 1;
            // The earlier rows from the newest, read up to the first one that matches.
            std::optional<KorabbiSor> legujabb, egyezo;
            {
                QSqlQuery &q = korabbiQuery;
                q.addBindValue(t);
                q.addBindValue(e.jogcim);
                if (!q.exec())
                    throw DatabaseError(d, q.lastError());
                while (q.next()) {
                    KorabbiSor k;
                    k.key = q.value(0).toLongLong();
                    k.vezNev = text(q, 1);
                    k.utoNev = text(q, 2);
                    k.oKod = text(q, 3);
                    k.jogcim = text(q, 4);
                    k.taj = text(q, 5);
                    k.kezdet = text(q, 6);
                    k.vege = text(q, 7);
                    k.szunKezd = text(q, 8);
                    k.szunVeg = text(q, 9);
                    k.jogosultsagId = q.value(10);
                    // The rows come in descending key order, so the first one read is the newest;
                    // it serves as the basis of a correction if no row matches.
                    if (!legujabb)
                        legujabb = k;
                    // Names, citizenship and title must be the same, while a start or end still a
                    // day or more ahead does not count as a difference. If an open item was
                    // reported and the entitlement now ends in ten days, the open row still
                    // matches and nothing is written. Once that end is half a day away the match
                    // fails and the end is reported.
                    if (k.vezNev == e.vezNev && k.utoNev == e.utoNev && k.oKod == e.oKod && k.jogcim == e.jogcim
                        && (k.kezdet == e.kezdet || kezdetElore)
                        && (k.vege == e.vege || (vegeElore && e.jogcim != JogcimAzonnaliVege))) {
                        egyezo = k;
                        break;
                    }
                }
                // Closes the result, which the break above may have left half read, before the
                // updates and inserts below and the query's next round.
                q.finish();
            }
            const bool valtozott = !egyezo;
            // The certificate query reaches the client's address through jogosultsag_id, so a row
            // without the link would give no certificate. An existing link is left alone.
            if (egyezo && egyezo->jogosultsagId.isNull())
                runStatement(m_db,
                             QStringLiteral("update oep_jelentes set jogosultsag_id = ? where OEP_JelentesID = ?"),
                             {e.id, egyezo->key});
            // An earlier row already says the same, so there is nothing to report for this
            // entitlement.
            if (!valtozott)
                continue;

            if (legujabb) {
                const KorabbiSor &l = *legujabb;
                // An earlier open row that now gets an end is simply continued: the new item
                // carries the end and no correction is needed.
                bool ujnak = l.vege.isEmpty() && l.vege != e.vege;
                // Otherwise the newest row may describe another entitlement of the client that
                // still stands. If one with the same data is found, the row remains true and must
                // not be corrected.
                if (!ujnak) {
                    // An entitlement equal to the newest earlier row still exists.
                    QString sql = QStringLiteral(
                        "select count(*) from OEP_Jogosultsag j join SzeUgyfel u on j.UgyfelID = u.UgyfelID "
                        "left outer join SzeAllampolgarsag ap on u.AllampolgarsagID = ap.ID "
                        "where u.TAJSzam = ? and j.JogcimKod = ? and u.Vez_Nev = ? and u.Uto_Nev = ? "
                        "and ap.AllampolgarsagKOD = ?");
                    QVariantList b{CsakSzam(l.taj), l.jogcim, l.vezNev, l.utoNev, l.oKod};
                    // Adds a condition and its bind value together, so that marks and values keep
                    // the same order. An empty text needs "is null", because in SQL a comparison
                    // with null by "=" is never true.
                    const auto feltetel = [&](const QString &column, const QString &value) {
                        if (value.isEmpty()) {
                            sql += QStringLiteral(" and %1 is null").arg(column);
                        } else {
                            sql += QStringLiteral(" and %1 = ?").arg(column);
                            b << d.dateToSql(szovegDatum(value));
                        }
                    };
                    feltetel(QStringLiteral("j.Kezdete"), l.kezdet);
                    feltetel(QStringLiteral("j.Vege"), l.vege);
                    feltetel(QStringLiteral("j.Szun_Kezd"), l.szunKezd);
                    feltetel(QStringLiteral("j.Szun_Veg"), l.szunVeg);
                    ujnak = runScalar(m_db, sql, b).toInt() > 0;
                }
                // Neither a continuation nor still valid: the earlier row is copied with mark 'I'
                // under this report's number, keeping the data as they were reported. It is
                // inserted before the new item and so takes the lower item number.
                if (!ujnak) {
                    // The correction item repeats the newest earlier row.
                    runStatement(
                        m_db,
                        QStringLiteral("insert into oep_jelentes (Ev, Jel_Szam, Jel_Tet, Javitas, Szun_Kezd, "
                                       "Szun_Veg, Taj, Adoszam, Vez_nev, Uto_nev, P_Kod, O_Kod, Jogcim, Jel_Tip, "
                                       "Kezdet, Vege, Pakezd, jogosultsag_id, szul_dat, Szul_hely, "
                                       "Szuletesi_Nev, AnyjaNeve, Fix) "
                                       "select ?, ?, ?, 'I', '', '', Taj, Adoszam, Vez_nev, Uto_nev, P_Kod, "
                                       "O_Kod, Jogcim, Jel_Tip, Kezdet, Vege, Pakezd, jogosultsag_id, "
                                       "szul_dat, Szul_hely, Szuletesi_Nev, AnyjaNeve, 0 "
                                       "from oep_jelentes where OEP_JelentesID = ?"),
                        {f.ev, f.jelSzam, tetel, l.key});
                    ++tetel;
                    // Comes after the copy, so the correction carries the link the old row had
                    // until now, while the old row is tied to the present entitlement.
                    runStatement(m_db,
                                 QStringLiteral("update oep_jelentes set jogosultsag_id = ? where OEP_JelentesID = ?"),
                                 {e.id, l.key});
                }
            }

            // The new item: a far end waits, a far start is not reported yet.
            QString vege = e.vege;
            // An end more than a day ahead is left out and the item goes out as open. A later run,
            // when the end is near, finds the difference and reports it.
            if (!vege.isEmpty() && napokElore(vegeNap(vege), now) > 1 && e.jogcim != JogcimAzonnaliVege)
                vege.clear();
            // Stands after the correction step, so a correction is written even when the new start
            // is still ahead. The entitlement itself is taken up by a later run.
            if (kezdetElore)
                continue;
            // The item goes in with Fix 0, so Elvetes can still remove it until Veglegesites is
            // called.
            runStatement(
                m_db,
                QStringLiteral("insert into oep_jelentes (Ev, Jel_Szam, Jel_Tet, Javitas, Taj, Adoszam, "
                               "Vez_nev, Uto_nev, P_Kod, O_Kod, Jogcim, Jel_Tip, Kezdet, Vege, Szun_Kezd, "
                               "Szun_Veg, Pakezd, jogosultsag_id, szul_dat, Szul_hely, Szuletesi_Nev, "
                               "AnyjaNeve, Fix) values (?, ?, ?, 'N', ?, ?, ?, ?, ?, ?, ?, '09', ?, ?, '', '', "
                               "' ', ?, ?, ?, ?, ?, 0)"),
                {f.ev, f.jelSzam, tetel, t, e.adoszam, e.vezNev, e.utoNev, e.pKod, e.oKod, e.jogcim, e.kezdet, vege,
                 e.id, e.szulDat, e.szulHely, e.szuletesiNev, e.anyjaNeve});
            ++tetel;
        }
        // The counter starts at 1, so a higher value means at least one item was written, be it a
        // correction or a new one.
        f.uj = tetel > 1;
        suspendPendingReads(db.connectionName());
        // A failed commit throws inside the try block and so ends in the same rollback as any
        // other error.
        if (!db.commit())
            throw DatabaseError(d, db.lastError());
    } catch (...) {
        suspendPendingReads(db.connectionName());
        db.rollback();
        // Rethrown as it was, so the caller can still tell the exception types apart.
        throw;
    }
    return f;
}

// Covers the number and its negative, so withdrawn items become final too. From then on Elvetes no
// longer touches these rows.
void OEPJelentesService::Veglegesites(const QString &ev, int jelSzam)
{
    runStatement(
        m_db,
        QStringLiteral("update oep_jelentes set Fix = 1 where Fix = 0 and Ev = ? and (Jel_Szam = ? or Jel_Szam = ?)"),
        {ev, jelSzam, -jelSzam});
}

// Removes only rows not yet final. The links Lekerdezes wrote into rows of earlier reports stay,
// as they are committed with the run.
void OEPJelentesService::Elvetes(const QString &ev, int jelSzam)
{
    runStatement(m_db,
                 QStringLiteral("delete from oep_jelentes where Fix = 0 and Ev = ? and (Jel_Szam = ? or Jel_Szam = ?)"),
                 {ev, jelSzam, -jelSzam});
}

// An empty result means the number can be used. Both tests are made, and if both fail the second
// message replaces the first. Giving a report its own number again counts as taken.
QString OEPJelentesService::ModositasHiba(const QString &ev, int ujSzam, int regi) const
{
    QString hiba;
    if (runScalar(m_db, QStringLiteral("select count(*) from oep_jelentes where Ev = ? and Jel_Szam = ?"), {ev, ujSzam})
            .toInt()
        > 0)
        hiba = QStringLiteral("Már van ilyen sorszámú jelentés!");
    if (ujSzam + 1 < regi)
        hiba = QStringLiteral("Az új jelentés szám nem lehet kissebb mint a régi");
    return hiba;
}

// The first row speaks for the whole report, because Veglegesites sets Fix on all its rows at
// once. A report without rows gives false.
bool OEPJelentesService::Vegleges(const QString &ev, int jelSzam) const
{
    const Dialect &d = Dialect::of(m_db);
    return runScalar(m_db,
                     d.limit(QStringLiteral("select Fix from oep_jelentes where Jel_Szam = ? and Ev = ? "
                                            "order by OEP_JelentesID"),
                             1),
                     {jelSzam, ev})
               .toInt()
        != 0;
}

// Renumbers without any test of its own; ModositasHiba has to be asked beforehand, or the items of
// two reports could end up under one number.
void OEPJelentesService::Modositas(const QString &ev, int regi, int uj)
{
    runStatement(m_db, QStringLiteral("update oep_jelentes set Jel_Szam = ? where Jel_Szam = ? and Ev = ?"),
                 {uj, regi, ev});
}

// Deletes an item and closes the gap. Keys grow with the item numbers, so the rows with a higher
// key are the ones after it: of items 1 to 4, removing 2 turns 3 and 4 into 2 and 3. The
// transaction keeps the numbering whole if the second step fails.
void OEPJelentesService::Kivetel(qint64 key, int jelSzam, const QString &ev)
{
    runInTransaction(m_db, [&] {
        runStatement(m_db, QStringLiteral("delete from oep_jelentes where OEP_JelentesID = ?"), {key});
        runStatement(m_db,
                     QStringLiteral("update oep_jelentes set Jel_Tet = Jel_Tet - 1 where OEP_JelentesID > ? "
                                    "and Jel_Szam = ? and Ev = ?"),
                     {key, jelSzam, ev});
    });
}

// Withdraws an item by negating its report number instead of deleting it. It leaves the report's
// list, yet MaxJelSzam still counts its number and Lekerdezes still reads it among the earlier
// rows. The later items move up as in Kivetel.
void OEPJelentesService::VeglegesTorles(qint64 key, int jelSzam, const QString &ev)
{
    runInTransaction(m_db, [&] {
        runStatement(m_db, QStringLiteral("update oep_jelentes set Jel_Szam = Jel_Szam * -1 where OEP_JelentesID = ?"),
                     {key});
        runStatement(m_db,
                     QStringLiteral("update oep_jelentes set Jel_Tet = Jel_Tet - 1 where OEP_JelentesID > ? "
                                    "and Jel_Szam = ? and Ev = ?"),
                     {key, jelSzam, ev});
    });
}

// Finds the latest year first and then the highest number within it, passing over withdrawn items.
// With no report at all it gives year "0", number 0 and fix false.
OEPUtolsoJelentes OEPJelentesService::UtolsoJelentes() const
{
    OEPUtolsoJelentes u;
    const QVariant ev = runScalar(m_db, QStringLiteral("select max(Ev) from oep_jelentes where Jel_Szam > 0"));
    u.ev = ev.isNull() ? QStringLiteral("0") : ev.toString().trimmed();
    const QVariant j = runScalar(
        m_db, QStringLiteral("select max(Jel_Szam) from oep_jelentes where Ev = ? and Jel_Szam > 0"), {u.ev});
    u.jelSzam = j.isNull() ? 0 : j.toInt();
    u.fix = Vegleges(u.ev, u.jelSzam);
    return u;
}

// Unlike Elvetes, this deletes final rows as well. The items withdrawn from the report are stored
// under the negative number and stay.
void OEPJelentesService::JelentesTorles(const QString &ev, int jelSzam)
{
    runStatement(m_db, QStringLiteral("delete from oep_jelentes where Ev = ? and Jel_Szam = ?"), {ev, jelSzam});
}

// Stores the digits alone and does not test them; whether the number is valid is for CHECK_TAJ to
// tell.
void OEPJelentesService::TajJavitas(int ugyfelid, const QString &taj)
{
    runStatement(m_db, QStringLiteral("update SzeUgyfel set TAJSzam = ? where UgyfelID = ?"),
                 {CsakSzam(taj), ugyfelid});
}

// Gives the listed clients the citizenship with code '348', all of them or none. If the code is
// not in the table it returns false and changes nothing; if it is there more than once, the lowest
// ID is used.
bool OEPJelentesService::AllampJavitas(const QList<int> &ugyfelek)
{
    const Dialect &d = Dialect::of(m_db);
    const QVariant magyar = runScalar(
        m_db,
        d.limit(QStringLiteral("select ID from SzeAllampolgarsag where AllampolgarsagKOD = '348' order by ID"), 1));
    if (magyar.isNull())
        return false;
    runInTransaction(m_db, [&] {
        for (const int u : ugyfelek)
            runStatement(m_db, QStringLiteral("update SzeUgyfel set AllampolgarsagID = ? where UgyfelID = ?"),
                         {magyar, u});
    });
    return true;
}

namespace {

// feltetel is pasted into the statement as SQL, so it must bring its own marks, and the caller
// binds their values. An item yields one row per address of the client, and none if it has no
// linked entitlement or no address. The order of the columns must stay in step with IgazolasMezok.
QString igazolasSql(const Dialect &d, const QString &feltetel)
{
    // Turns null into an empty text, so a missing part leaves just its own place empty in the
    // joined address; the separators around it remain.
    const auto ures = [&](const QString &e) { return d.isnull(e, QStringLiteral("''")); };
    return QStringLiteral("select OJ.Taj OEP_TAJ, OJ.Jogcim OEP_JK, OJC.Jogcim OEP_JOGCIMNEV, OJ.Kezdet OEP_BKEZD, "
                          "OJ.Vez_nev OEP_VNEV, OJ.Uto_nev OEP_UNEV, OJ.O_Kod OEP_AP, OJ.Javitas OEP_JAV, "
                          "OJ.Adoszam OEP_ADOSZAM, OJ.OEP_JelentesID, ")
        + d.isnull(QStringLiteral("OJ.Vege"), QStringLiteral("' .'")) + QStringLiteral(" OEP_BVEG, ")
        + d.isnull(QStringLiteral("OJ.Pakezd"), QStringLiteral("' .'")) + QStringLiteral(" OEP_P, ")
        + d.isnull(QStringLiteral("OJ.P_Kod"), QStringLiteral("' .'")) + QStringLiteral(" OEP_MNYP, ")
        + QStringLiteral("EF.FelvetelDatuma OEP_FELVD, EF.FelvUgyiratszam OEP_IKTATOSZAM, D.DolgozoNev OEP_UGYINTEZO, "
                         "T.IrSzam irszh, T.TelepulesNev h_neh, ")
        + d.isnull(QStringLiteral("S.UtcaNev"), QStringLiteral("S.KozteruletNev")) + QStringLiteral(" t_utca, ")
        + QStringLiteral("C.Hazszam T_hazszam, ")
        + d.concat({ures(QStringLiteral("T.IrSzam")), QStringLiteral("' '"), ures(QStringLiteral("T.TelepulesNev")),
                    QStringLiteral("', '"),
                    ures(d.isnull(QStringLiteral("S.UtcaNev"), QStringLiteral("S.KozteruletNev"))),
                    QStringLiteral("' '"), ures(QStringLiteral("C.Hazszam"))})
        + QStringLiteral(" tartozkodasi_hely "
                         "from oep_jelentes OJ left outer join OEP_Jogcim OJC on OJ.Jogcim = OJC.JogcimKOD "
                         "left outer join OEP_Jogosultsag OJOG on OJ.jogosultsag_id = OJOG.Jogosultsag_ID "
                         "left outer join EllFelvetel EF on OJOG.FelvetelID = EF.FelvetelID "
                         "left outer join Dolgozo D on EF.UgyintezoID = D.DolgozoID "
                         "join SzeUgyfelCim C on C.UgyfelID = OJOG.UgyfelID "
                         "join CimTelepules T on T.TelepulesID = C.TelepulesID "
                         "left outer join CimUtca S on S.UtcaID = C.UtcaID where ")
        + feltetel + QStringLiteral(" order by OJ.OEP_JelentesID, C.CimID");
}

// The certificate query's columns as the merge variables name them.
const QStringList IgazolasMezok{
    QStringLiteral("OEP_TAJ"),        QStringLiteral("OEP_JK"),    QStringLiteral("OEP_JOGCIMNEV"),
    QStringLiteral("OEP_BKEZD"),      QStringLiteral("OEP_VNEV"),  QStringLiteral("OEP_UNEV"),
    QStringLiteral("OEP_AP"),         QStringLiteral("OEP_JAV"),   QStringLiteral("OEP_ADOSZAM"),
    QStringLiteral("oep_jelentesID"), QStringLiteral("OEP_BVEG"),  QStringLiteral("OEP_P"),
    QStringLiteral("OEP_MNYP"),       QStringLiteral("OEP_FELVD"), QStringLiteral("OEP_IKTATOSZAM"),
    QStringLiteral("OEP_UGYINTEZO"),  QStringLiteral("irszh"),     QStringLiteral("h_neh"),
    QStringLiteral("t_utca"),         QStringLiteral("T_hazszam"), QStringLiteral("tartozkodasi_hely")};

// Names the columns by position, so their spelling does not depend on how an engine returns the
// aliases. A column added to igazolasSql needs its name at the same place in IgazolasMezok.
RowSet igazolasRows(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    QSqlQuery q = runStatement(db, sql, binds);
    RowSet rows = RowSet::fromQuery(q);
    rows.columns = IgazolasMezok;
    // The grant's date as a date, on both engines.
    const Dialect &d = Dialect::of(db);
    const int felvd = IgazolasMezok.indexOf(QStringLiteral("OEP_FELVD"));
    // OEPIgazolasValtozok picks the date form by the type of the value, so the grant's date must
    // be a real date here. A null is left as it is.
    for (QVariantList &row : rows.rows)
        if (!row.value(felvd).isNull())
            row[felvd] = d.dateTimeFromSql(row.value(felvd)).date();
    return rows;
}

} // namespace

// For one item; the result can still have several rows, one for each address.
RowSet OEPJelentesService::IgazolasSorok(qint64 key) const
{
    return igazolasRows(m_db, igazolasSql(Dialect::of(m_db), QStringLiteral("OJ.OEP_JelentesID = ?")), {key});
}

// For a whole report, its items in key order. A positive number leaves out the withdrawn items.
RowSet OEPJelentesService::IgazolasSorok(int jelSzam, const QString &ev) const
{
    return igazolasRows(m_db, igazolasSql(Dialect::of(m_db), QStringLiteral("OJ.Jel_Szam = ? and OJ.Ev = ?")),
                        {jelSzam, ev});
}

// The day is stored as text, and issuing on the same day again adds another row.
void OEPJelentesService::IgazolasRogzit(qint64 jelentesId, const QDate &nap)
{
    runStatement(m_db, QStringLiteral("insert into OEP_Igazolas (Jelentes_ID, Datum) values (?, ?)"),
                 {jelentesId, shortDateForm(nap)});
}

// Grouping shows a day once however many times it was recorded. The year comes first in the stored
// text, so sorting the text also sorts by date.
QStringList OEPJelentesService::Igazolasok(qint64 jelentesId) const
{
    QStringList out;
    QSqlQuery q = runStatement(m_db,
                               QStringLiteral("select Jelentes_ID, Datum from OEP_Igazolas where Jelentes_ID = ? "
                                              "group by Jelentes_ID, Datum order by Datum"),
                               {jelentesId});
    while (q.next())
        out << q.value(1).toString();
    return out;
}

// Ends right after the table name, so conditions or an order can be appended.
QString OEPJelentesService::keresesSql(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    // A date text's first ten characters as a date; an empty text none.
    const auto datum = [&](const QString &c) {
        // The expression keeps the column's own name as its alias. SQLite has no date type, so
        // there "2024.03.05" becomes the text "2024-03-05"; elsewhere to_date makes a real date.
        return d.kind() == Dialect::Kind::SQLite
            ? QStringLiteral(
                  "case when coalesce(%1, '') = '' then null else replace(substr(%1, 1, 10), '.', '-') end %1")
                  .arg(c)
            : QStringLiteral("case when coalesce(%1, '') = '' then null else to_date(substr(%1, 1, 10), 'YYYY.MM.DD') "
                             "end %1")
                  .arg(c);
    };
    return QStringLiteral("select OEP_JelentesID, Ev, Jel_Szam, Vez_nev, Uto_nev, ") + datum(QStringLiteral("szul_dat"))
        + QStringLiteral(", Taj, ") + datum(QStringLiteral("Kezdet")) + QStringLiteral(", ")
        + datum(QStringLiteral("Szun_Kezd")) + QStringLiteral(", ") + datum(QStringLiteral("Szun_Veg"))
        + QStringLiteral(", ") + datum(QStringLiteral("Vege")) + QStringLiteral(", Fix from oep_jelentes");
}

// Gives the long form with a two-digit day: 5 March 2024 becomes "2024. március 05.". The date
// must be valid, since the month of an invalid one is 0 and would index before the array;
// OEPIgazolasValtozok tests this before calling.
QString OEPHosszuDatum(const QDate &d)
{
    static const char *const honapok[] = {"január", "február",   "március",    "április", "május",    "június",
                                          "július", "augusztus", "szeptember", "október", "november", "december"};
    return QStringLiteral("%1. %2 %3.")
        .arg(d.year())
        .arg(QString::fromUtf8(honapok[d.month() - 1]))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

// Makes one "&name=value" text per column of the row. A date column gives three: the long form
// under the name with "b" and with "_b", and the short form under the plain name.
QStringList OEPIgazolasValtozok(const RowSet &rows, int row)
{
    QStringList out;
    for (int c = 0; c < rows.columns.size(); ++c) {
        const QString nev = rows.columns.at(c);
        const QVariant v = rows.value(row, c);
        QString szoveg;
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
            const QDate nap = v.toDate();
            const bool van = nap.isValid();
            const QString hosszu = van ? OEPHosszuDatum(nap) : QStringLiteral(" ");
            out << QStringLiteral("&%1b=%2").arg(nev, hosszu) << QStringLiteral("&%1_b=%2").arg(nev, hosszu);
            szoveg = van ? nap.toString(QStringLiteral("yyyy. MM. dd.")) : QStringLiteral(" ");
        } else {
            szoveg = v.toString();
        }
        // No variable is left blank: an empty text becomes " .", and a single space gets the same
        // ending.
        if (szoveg.isEmpty() || szoveg == QStringLiteral(" "))
            szoveg += QStringLiteral(" .");
        // Both parts go in through one arg call, so a "%1" or "%2" inside a value is not taken for
        // a place mark.
        out << QStringLiteral("&%1=%2").arg(nev, szoveg);
    }
    return out;
}

namespace {

// Refills the entitlements: one row per started grant of program 14 whose kind is mapped to a
// legal title of the fund, keyed by the grant.
int oepJogosultsagLevalogat(RoutineCall &c)
{
    // The table is rebuilt from nothing each time. The links in oep_jelentes survive this because
    // Jogosultsag_ID is the grant's own FelvetelID, so the same grant gets the same key again; a
    // generated key would break them.
    c.exec(QStringLiteral("delete from OEP_Jogosultsag"));
    c.exec(
        QStringLiteral("insert into OEP_Jogosultsag (Jogosultsag_ID, UgyfelID, JogcimKod, Kezdete, Vege, FelvetelID) "
                       "select F.FelvetelID, F.UgyfelID, M.JogcimKod, %1, %2, F.FelvetelID "
                       "from EllFelvetel F join OEP_JogcimEllForma M on M.EllFormaID = F.EllFormaID "
                       "where F.ModulID = 14 and F.FolyositasDatum is not null")
            .arg(c.dialect().dateTrim(QStringLiteral("F.FolyositasDatum")),
                 c.dialect().dateTrim(QStringLiteral("F.MegszunesDatuma"))));
    return 0;
}

// Returns one row with the single column VALUE. DEFAULT is given only when the parameter has no
// row; a row with a null text gives an empty text.
int getStrDBParam(RoutineCall &c)
{
    const QVariant v = c.value(QStringLiteral("select ParamStr from DBParams where ParamName = ?"),
                               {c.param(QStringLiteral("PARAMNAME"))});
    // The value alone cannot show whether the row is missing or its text is null, so existence is
    // asked separately.
    const bool van = !c.select(QStringLiteral("select ParamName from DBParams where ParamName = ?"),
                               {c.param(QStringLiteral("PARAMNAME"))})
                          .isEmpty();
    RowSet out;
    out.columns = {QStringLiteral("VALUE")};
    out.rows << QVariantList{van ? QVariant(v.toString()) : c.param(QStringLiteral("DEFAULT"))};
    c.result() = out;
    return 0;
}

// Inserts the parameter or overwrites it, with ParamName as the key. A null QString would be bound
// as an SQL null, so it is stored as an empty text.
int setStrDBParam(RoutineCall &c, const QVariant &nev, const QString &ertek)
{
    c.exec(c.dialect().upsert(QStringLiteral("DBParams"), {QStringLiteral("ParamName")},
                              {QStringLiteral("ParamName"), QStringLiteral("ParamStr")}),
           {nev, ertek.isNull() ? QStringLiteral("") : ertek});
    return 0;
}

} // namespace

RoutineResult OEPJogosultsagLevalogat(const QSqlDatabase &db)
{
    return RoutineRegistry::run(db, QStringLiteral("OEP_Jogosultsag_levalogat"), oepJogosultsagLevalogat);
}

// Name and value reach the routine through the lambda, not as named call parameters as in the
// registered form below.
RoutineResult SetStrDBParam(const QSqlDatabase &db, const QString &nev, const QString &ertek)
{
    return RoutineRegistry::run(db, QStringLiteral("SetStrDBParam"),
                                [&](RoutineCall &c) { return setStrDBParam(c, nev, ertek); });
}

// Makes the routines callable by name. It has to run before any call that finds them through the
// registry.
void registerOEPRoutines()
{
    RoutineRegistry::instance().add(QStringLiteral("OEP_Jogosultsag_levalogat"), oepJogosultsagLevalogat);
    RoutineRegistry::instance().add(QStringLiteral("GetStrDBParam"), getStrDBParam);
    // The wrapper takes the two arguments from the call's named parameters, as setStrDBParam
    // expects them as plain values.
    RoutineRegistry::instance().add(QStringLiteral("SetStrDBParam"), [](RoutineCall &c) {
        return setStrDBParam(c, c.param(QStringLiteral("PARAMNAME")), c.param(QStringLiteral("STRVALUE")).toString());
    });
}
