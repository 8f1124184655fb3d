/*
 * Turns the register rows of PTell into what the programs show: a send list with readable states,
 * counts and colours, and the error text of one row. InfoLekerdezes takes its statement from
 * InfoSql and binds the values. The state texts are made there in SQL, and Szamol and AllapotSzin
 * test the same words, so a changed wording must be changed in all three. Service works on the
 * tables directly, for the settings, the sign of life and the error rows. Where it takes a grant
 * and an application, a grant ID of 0 means the row is found by the application.
 */
#include "welfare/model/nationalregister/PTellService.h"

#include "common/model/base/UserIds.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>
#include <QStringList>

namespace PTell {

Csalad ReadyCsalad(const QVariant &ready)
{
    if (ready.isNull() || !ready.isValid())
        return {};
    // The remainder strips the error offset: 204 gives base 4 and 57 gives base 7, both with hibas
    // set, while 9 stays 9 without an error.
    const int r = ready.toInt();
    // Offsets are multiples of 50 and the base stays below 10.
    return {true, r % 50, r >= 10};
}

QString NapokTisztitas(const QString &szoveg)
{
    // Signs and separators go too, so "-30" gives "30" and "1 5" gives "15". A text without digits
    // falls back to the default, but "0" is kept.
    QString tiszta;
    for (QChar c : szoveg)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            tiszta += c;
    return tiszta.isEmpty() ? QString::number(AlapNapok) : tiszta;
}

QDateTime Hatar(int napok, const QDate &ma)
{
    // The time is midnight, so the whole first day is listed: 3 days before the 10th starts at
    // 0:00 on the 7th, and 0 days starts at today's midnight.
    return QDateTime(ma.addDays(-qint64(napok)), QTime(0, 0));
}

namespace {

// The first sub-decision of the grant with a SubReady: its ElbirAzon filled.
QString elbiralt(const Dialect &d, const QString &tabla, const QString &kulcs)
{
    // The lowest key decides, so a later sub-decision with an ElbirAzon does not help while the
    // first has none. COALESCE turns a missing row into '' and the condition into false instead of
    // NULL, which would upset a negation.
    return QStringLiteral("COALESCE((%1), '') <> ''")
        .arg(d.limit(QStringLiteral("SELECT S.ElbirAzon FROM %1 S WHERE S.FelvetelID = F.FelvetelID"
                                    " AND S.SubReady IS NOT NULL ORDER BY S.%2")
                         .arg(tabla, kulcs),
                     1));
}

} // namespace

QString InfoSql(const QSqlDatabase &db, bool szervizFelhasznalo, bool nevSzerint, bool hatarozatSzerint)
{
    const Dialect &d = Dialect::of(db);
    const QString tranz = QStringLiteral("COALESCE(P.OTranzicioNev, '')");
    const QString vegeEnd = tranz + QStringLiteral(" LIKE '%END'");
    const QString vanEnd = tranz + QStringLiteral(" LIKE '%END%'");
    const QString datum = d.columnType(FieldKind::DateTime);
    // The order of the branches matters: a transition ending in END counts as done even at an
    // error state, so 103 with 'PTLTOR-END' is 'Kész', while 103 with no transition is 'Hibával
    // leállt'. The WHERE below drops a NULL Ready, so ELSE is reached from 10 upwards.
    const QString felvPTAllapot
        = QStringLiteral("CASE WHEN P.Ready = 1 OR %1"
                         " OR (P.Ready IN (2, 3) AND %2)"
                         " OR (P.Ready IN (4, 5, 6) AND %3) THEN 'Kész'"
                         " WHEN P.Ready < 10 THEN 'Folyamatban' ELSE 'Hibával leállt' END")
              .arg(vegeEnd, elbiralt(d, QStringLiteral("EllSzunet"), QStringLiteral("SzunetID")),
                   elbiralt(d, QStringLiteral("EllFelulvizsgalat"), QStringLiteral("FelulvizsgalatID")));
    const QString kerPTAllapot = QStringLiteral("CASE WHEN P.Ready = 1 OR %1 THEN 'Kész'"
                                                " WHEN P.Ready < 10 THEN 'Folyamatban' ELSE 'Hibával leállt' END")
                                     .arg(vegeEnd);
    // The first matching branch wins, so a row waiting for approval shows that whatever its state.
    // The remainder by 100 lets 204 read like 4, while closing a case and 'Inaktív' need the exact
    // state. Keep the space after the modulo sign: "%100" would be taken by arg() as a
    // placeholder.
    const QString ugyTipus
        = QStringLiteral(
              "CASE WHEN %1 = 'JOVAHAGYASRA_VAR' THEN 'Jóváhagyásra vár'"
              " WHEN P.Ready = 1 AND F.HatJogero IS NOT NULL AND F.Kiadmanyozasdatuma IS NOT NULL"
              " AND (%1 = '' OR %2) THEN 'Lezárt ügy.'"
              " WHEN P.Ready % 100 = 1 AND NOT %2 AND F.Kiadmanyozasdatuma IS NULL THEN 'Kiadmányozásra vár'"
              " WHEN P.Ready % 100 = 1 AND NOT %2 AND (%1 <> '' OR F.HatJogero IS NULL) THEN 'Jogerőre vár'"
              " WHEN P.Ready % 100 IN (2, 3) THEN 'Szünetelés...'"
              " WHEN P.Ready % 100 IN (4, 5, 6) THEN 'Felülvizsgálat...'"
              " WHEN P.Ready % 100 = 0 THEN 'Megállapító ügy...'"
              " WHEN P.Ready = 9 THEN 'Inaktív'"
              " WHEN P.Ready % 100 = 7 THEN 'Megszüntetés...'"
              " WHEN %1 = 'NYILATKOZAT' THEN 'Nyilatkozatra vár..'"
              " ELSE '' END")
              .arg(tranz, vanEnd);
    const QString felvElbiralas
        = d.concat({QStringLiteral("CASE WHEN COALESCE(P.MegallapitAzon, '') <> '' THEN ' Megállapítás' ELSE '' END"),
                    QStringLiteral("CASE WHEN COALESCE(P.MegszAzon, '') <> '' THEN ' Megszüntetés' ELSE '' END")});
    // The service user sees every user's rows.
    const auto rogzito = [&](const char *tabla, const char *param) {
        return szervizFelhasznalo ? QString() : QStringLiteral(" AND %1.RogzitoID = :%2").arg(QLatin1String(tabla), QLatin1String(param));
    };

    // Both halves must give their columns in the same order, and the typed NULLs stand for the
    // date the other half has. The second half takes rows without a grant, so no register row
    // comes from both. Its Ugyiratszam arrives under the first half's name, FelvUgyiratszam, which
    // lets one search condition cover both.
    QString sql
        = QStringLiteral(
              "SELECT w.* FROM ("
              "SELECT F.FelvUgyiratszam, F.FelvetelDatuma, CAST(NULL AS %1) AS AllapotDatum, U.UgyfelNev,"
              " E.EllFormaTeljesNev, %2 AS PTAllapot, P.FeladasDatum, %3 AS UgyTipus, %4 AS ELBIRALAS,"
              " P.FelvetelID, P.KerelemID"
              " FROM PTell P JOIN EllFelvetel F ON F.FelvetelID = P.FelvetelID"
              " JOIN EllForma E ON E.EllFormaID = F.EllFormaID"
              " JOIN SzeUgyfel U ON U.UgyfelID = F.UgyfelID"
              " WHERE E.ModulID = :MODUL1 AND P.FeladasDatum >= :HATAR1 AND P.Ready IS NOT NULL%5"
              " UNION "
              "SELECT K.Ugyiratszam, CAST(NULL AS %1), K.AllapotDatum, U.UgyfelNev,"
              " E.EllFormaTeljesNev, %6, P.FeladasDatum, 'Elutasítás',"
              " CASE WHEN COALESCE(P.ElutasitasAzon, '') <> '' THEN ' Elutasítás' ELSE '' END,"
              " P.FelvetelID, P.KerelemID"
              " FROM PTell P JOIN EllKerelem K ON K.KerelemID = P.KerelemID"
              " JOIN EllForma E ON E.EllFormaID = K.EllFormaID"
              " JOIN SzeUgyfel U ON U.UgyfelID = K.UgyfelID"
              " WHERE P.FelvetelID IS NULL AND K.Allapot IN ('N', 'M') AND E.ModulID = :MODUL2"
              " AND P.FeladasDatum >= :HATAR2 AND P.Ready IS NOT NULL%7"
              ") w")
              .arg(datum, felvPTAllapot, ugyTipus, felvElbiralas, rogzito("F", "USERID"), kerPTAllapot,
                   rogzito("K", "USERID2"));
    QStringList feltetel;
    if (nevSzerint)
        feltetel << d.likeCIPrefixBound(QStringLiteral("w.UgyfelNev"), QStringLiteral(":NEV"));
    if (hatarozatSzerint)
        feltetel << d.likeCIPrefixBound(QStringLiteral("w.FelvUgyiratszam"), QStringLiteral(":HATAROZAT"));
    if (!feltetel.isEmpty())
        sql += QStringLiteral(" WHERE ") + feltetel.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + d.collateHu(QStringLiteral("w.UgyfelNev"));
    return sql;
}

void InfoLekerdezes(Dataset &q, int userID, int programTipus, const QDateTime &hatar, const Kereses &kereses)
{
    const bool szerviz = userID == ServiceUserID;
    const bool nev = !kereses.nev.isEmpty(), hatarozat = !kereses.hatarozat.isEmpty();
    q.close();
    q.setSql(InfoSql(q.database(), szerviz, nev, hatarozat));
    q.setParam(QStringLiteral("MODUL1"), programTipus);
    q.setParam(QStringLiteral("MODUL2"), programTipus);
    q.setParam(QStringLiteral("HATAR1"), hatar);
    q.setParam(QStringLiteral("HATAR2"), hatar);
    // The flags that shaped the statement also choose the parameters, because the user
    // placeholders are absent for the service user and the search ones without a search text.
    if (!szerviz) {
        q.setParam(QStringLiteral("USERID"), userID);
        q.setParam(QStringLiteral("USERID2"), userID);
    }
    if (nev)
        q.setParam(QStringLiteral("NEV"), Dialect::likePrefixPattern(kereses.nev));
    if (hatarozat)
        q.setParam(QStringLiteral("HATAROZAT"), Dialect::likePrefixPattern(kereses.hatarozat));
}

Szamok Szamol(const QStringList &allapotok)
{
    Szamok s;
    for (const QString &a : allapotok) {
        if (a.startsWith(QLatin1Char('H')))
            ++s.hibas;
        else if (a.startsWith(QLatin1Char('F')))
            ++s.folyamatban;
    }
    // Whatever does not start with H or F counts as done: five states with one H and two F leave
    // two.
    s.kesz = int(allapotok.size()) - s.hibas - s.folyamatban;
    return s;
}

QString SzamokSzoveg(const Szamok &s)
{
    return QStringLiteral("Kész feladások: %1  Folyamatban lévő feladások: %2  Hibás feladások: %3")
        .arg(s.kesz)
        .arg(s.folyamatban)
        .arg(s.hibas);
}

Rgb AllapotSzin(const QString &ptAllapot)
{
    if (ptAllapot == QLatin1String("Folyamatban"))
        return Rgb(0x00, 0x00, 0x80);
    if (ptAllapot == QStringLiteral("Kész"))
        return Rgb(0x00, 0x80, 0x00);
    return Rgb(0xFF, 0x00, 0x00);
}

QString EredetiSzoveg(const QString &szoveg)
{
    QString s = szoveg;
    return s.replace(QLatin1String("\\r\\n"), QLatin1String("\n"));
}

Service::Service(const QSqlDatabase &db)
    : m_db(db)
{
}

bool Service::InterfeszHasznalat() const
{
    // A NULL or non-numeric setting converts to 0 and so reads as not in use.
    return runScalar(m_db, QStringLiteral("SELECT ParamInt FROM DBParams WHERE ParamName = ?"),
                     {QStringLiteral("PTELLInterface")})
               .toInt()
        > 0;
}

QString Service::Verzio() const
{
    const QString v = runScalar(m_db, QStringLiteral("SELECT verzio FROM PTell_WSPARAMS")).toString();
    return v.isEmpty() ? QStringLiteral("1.0") : v;
}

void Service::PingKerdes() const
{
    // Clearing ping in the same statement keeps an earlier answer from passing as the new one, so
    // this must run before PingValasz is polled.
    runStatement(m_db, QStringLiteral("UPDATE PTell_WSPARAMS SET ask = 1, ping = NULL"));
}

bool Service::PingValasz() const
{
    return runScalar(m_db, QStringLiteral("SELECT COUNT(1) FROM PTell_WSPARAMS WHERE ping IS NOT NULL")).toInt() > 0;
}

namespace {

// The register row of a grant, or of an application without a grant.
QString ptellSor(int felvetelID)
{
    // Either form has one placeholder, and the caller must bind the grant's ID or the
    // application's by the same test on 0. The columns need the alias P.
    return felvetelID != 0 ? QStringLiteral("P.FelvetelID = ?") : QStringLiteral("P.KerelemID = ? AND P.FelvetelID IS NULL");
}

} // namespace

Hiba Service::HibaBetoltes(int felvetelID, int kerelemID) const
{
    const Dialect &d = Dialect::of(m_db);
    // The outer joins keep the register row when it has no error row, so the debug switch still
    // loads. The benefit kind comes from the grant, or else from the application. The column name
    // except is an SQL keyword and has to be quoted.
    QSqlQuery q = runStatement(
        m_db,
        QStringLiteral("SELECT P.ID, P.Debug, H.OHiba, PTellHibaReplace(COALESCE(F.EllFormaID, K.EllFormaID), H.OHiba),"
                       " H.Message, H.%1, H.SoapMessage"
                       " FROM PTell P LEFT JOIN PTELL_IOValidHibaLista H ON H.ID = P.ErrorID"
                       " LEFT JOIN EllFelvetel F ON F.FelvetelID = P.FelvetelID"
                       " LEFT JOIN EllKerelem K ON K.KerelemID = P.KerelemID"
                       " WHERE %2 ORDER BY P.ID")
            .arg(d.quoteIdentifier(QStringLiteral("except")), ptellSor(felvetelID)),
        {felvetelID != 0 ? felvetelID : kerelemID});
    Hiba h;
    if (!q.next())
        return h;
    h.ptellID = q.value(0);
    h.debug = q.value(1).toInt() != 0;
    if (!q.value(2).isNull() || !q.value(4).isNull() || !q.value(5).isNull()) {
        h.message = q.value(4).toString();
        h.except = q.value(5).toString();
        h.soapMessage = q.value(6).toString();
        const QString tovabbi = QLatin1Char('\n') + h.message + QLatin1Char('\n') + h.except;
        h.szoveg = KodCsere(q.value(3).toString() + tovabbi);
        // The cut applies to the stored error alone, and the message and exception follow it in
        // full. The codes above are replaced in the joined text, so they also change inside the
        // message and exception.
        h.eredeti = q.value(2).toString().left(8000) + tovabbi;
    }
    return h;
}

QString Service::KodCsere(QString szoveg) const
{
    // The replacements run one after another on the same text, so a later key also matches inside
    // a Name put in earlier, and the order of the rows affects the result.
    QSqlQuery q = runStatement(m_db, QStringLiteral("SELECT ItemKey, Name FROM PTELL_HibaKodReplace ORDER BY ItemKey, ID"));
    while (q.next()) {
        const QString kulcs = q.value(0).toString(), nev = q.value(1).toString();
        // An empty key would match at every position of the text. A Name that is NULL in the table
        // is not skipped: it reads as empty and removes the key.
        if (kulcs.isEmpty() || nev == QLatin1String("null"))
            continue;
        szoveg.replace(kulcs, nev);
    }
    return szoveg;
}

void Service::DebugIras(int felvetelID, int kerelemID, bool debug) const
{
    const QVariant kulcs = felvetelID != 0 ? felvetelID : kerelemID;
    const QString sor = ptellSor(felvetelID);
    const Dialect &d = Dialect::of(m_db);
    // One transaction keeps the switch and the clearing together. The row condition uses the alias
    // P, hence the subselects, and its key is bound after the Debug value.
    runInTransaction(m_db, [&] {
        runStatement(m_db,
                     QStringLiteral("UPDATE PTell SET Debug = ? WHERE ID IN (SELECT P.ID FROM PTell P WHERE %1)").arg(sor),
                     {d.valueToSql(QVariant(debug)), kulcs});
        if (!debug)
            runStatement(m_db,
                         QStringLiteral("UPDATE PTELL_IOValidHibaLista SET SoapMessage = '', %1 = ''"
                                        " WHERE ID IN (SELECT P.ID FROM PTell P WHERE %2)")
                             .arg(d.quoteIdentifier(QStringLiteral("except")), sor),
                         {kulcs});
    });
}

} // namespace PTell
