/*
 * Turns the client filter's settings into one SQL condition and loads the lists its choices come
 * from. whereStr joins the client criteria with the status criteria, then appends the two
 * protected-client tests; the pieces name the aliases UV and H3, so the statement that takes them
 * must join both. statuszFeltetel is a separate piece: it asks whether the outer-joined status row
 * exists at all, which the status criteria here do not test.
 */
#include "childprotection/model/lists/FrameListaGYVUgyfelService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"

#include <QStringList>

namespace FrameListaGYVUgyfel {

using FrameListaUgyfel::rendezettLista;

namespace {

QString gyvSzam(int id)
{
    return QString::number(id);
}

// The status criteria in their order.
QStringList statuszFeltetelek(const Dialect &d, const Feltetel &f)
{
    QStringList c;
    if (f.Statusz == StHalmozottan)
        c << QStringLiteral(" (H3.HH_v_HHH = 1) ");
    else if (f.Statusz == StHatranyos)
        c << QStringLiteral(" (H3.HH_v_HHH = 0) ");
    // Without a status choice the function ends here, so a period, school or reason still set in f
    // has no effect. StValamelyik and StEgyiksem go on without a HH_v_HHH test.
    if (f.Statusz < StHatranyos || f.Statusz > StEgyiksem)
        return c;
    const QChar cr(13);
    const QString kezdete = d.dateTrim(QStringLiteral("H3.ErvenyessegKezdete"));
    const QString vege = d.dateTrim(QStringLiteral("H3.ErvenyessegVege"));
    // Overlap test: the status must start by the last day asked and end no earlier than the first,
    // and a null end counts as still running. For 1 to 31 March, a status from 10 January to 15
    // March matches.
    if (f.IdoszakbaEsik)
        c << QStringLiteral(" (%1 >= %2) ").arg(d.dateLiteral(f.IdoszakIg), kezdete) + cr
                + QStringLiteral(" AND (H3.ErvenyessegVege IS NULL OR %1 <= %2) ")
                      .arg(d.dateLiteral(f.IdoszakTol), vege);
    // The start of validity stands in where Kelte is null; both end days are included.
    if (f.IdoszakbanFelveve)
        c << QStringLiteral(" (%1 between %2 AND %3)")
                 .arg(d.dateTrim(QStringLiteral("coalesce(H3.Kelte, H3.ErvenyessegKezdete)")),
                      d.dateLiteral(f.FelveveTol), d.dateLiteral(f.FelveveIg));
    if (f.Iskola && f.IskolaID > 0)
        c << QStringLiteral(" (H3.JogiszemelyID = ") + gyvSzam(f.IskolaID) + QLatin1Char(')');
    // Either reason may sit in either column, so both columns are tested against the pair. Reasons
    // 3 and 5 with AND match a row holding 3 and 5 as well as one holding 5 and 3; with OR one
    // matching column is enough.
    if (f.Ok1 > 0 && f.Ok2 > 0) {
        const QString ketto = gyvSzam(f.Ok1) + QLatin1Char(',') + gyvSzam(f.Ok2);
        c << QStringLiteral(" (H3.HHHOKID1 IN (%1) %2 H3.HHHOKID2 IN (%1))")
                 .arg(ketto, f.OkVagy ? QStringLiteral("OR") : QStringLiteral("AND"));
    } else if (f.Ok1 > 0 || f.Ok2 > 0) {
        const QString egy = gyvSzam(f.Ok1 > 0 ? f.Ok1 : f.Ok2);
        c << QStringLiteral(" (H3.HHHOKID1 = %1  OR H3.HHHOKID2 = %1)").arg(egy);
    }
    if (f.SzervezetTipus)
        c << QStringLiteral(" ((select Z.TarsasagiFormaID from JogiSzemely Z where Z.JogiSzemelyID = H3.JogiszemelyID) "
                            "= ")
                + gyvSzam(f.TarsasagiFormaID) + QLatin1Char(')');
    if (f.Szekhely) {
        // The limit to one row lets the subquery stand as a single value in the comparison below.
        const QString szekhely = d.limit(QStringLiteral("select Y.TelepulesNev from JSZTelephely Z left outer join "
                                      "CimTelepules Y ON Y.TelepulesID = Z.TelepulesID where "
                                      "Z.JogiSzemelyID = H3.JogiszemelyID")
                           + cr + QStringLiteral(" AND Z.Elsodleges = 1"),
                                         1);
        c << QStringLiteral(" ((") + szekhely + QStringLiteral(") ")
                + (f.SzekhelyNem ? QStringLiteral("<>") : QStringLiteral("=")) + d.quote(f.SzekhelyTelepules)
                + QLatin1Char(')');
    }
    if (f.Felulvizsgalat)
        c << QStringLiteral(" ( (select %1 from SzeUgyfel Z where Z.UgyfelID = UV.UgyfelID) between %2 AND %3)")
                 .arg(d.dateTrim(QStringLiteral("Z.Kov2H3HFelulv")), d.dateLiteral(f.FelulvizsgalatTol),
                      d.dateLiteral(f.FelulvizsgalatIg));
    return c;
}

} // namespace

QString whereStr(const Dialect &d, const Feltetel &f)
{
    QString text = FrameListaUgyfel::osszefuz(FrameListaUgyfel::feltetelek(d, f) + statuszFeltetelek(d, f));
    // Writes the AND only when text already holds something, so a protected test standing alone
    // does not begin with one.
    auto hozza = [&text](const QString &piece) {
        if (!text.isEmpty())
            text += QStringLiteral(" AND ");
        text += piece;
    };
    if (f.VedettFogyaszto)
        hozza(QStringLiteral("%1=(select coalesce(SU.Vedett,0) from SzeUgyfel SU where SU.UgyfelID=UV.UgyfelID)")
                  .arg(f.Vedett ? 1 : 0));
    // A client without a birth date gets NULL from vedett_koru2 and so fails the test.
    if (f.VedettKor)
        hozza(QStringLiteral("(vedett_koru2(UV.SzulIdo) between %1 and %2)")
                  .arg(d.dateLiteral(f.VedettKorTol), d.dateLiteral(f.VedettKorIg)));
    return text;
}

// Relies on H3 being outer-joined: a client without a status row is kept by the join with NULL in
// H3.UgyfelID.
QString statuszFeltetel(int statusz)
{
    if (statusz >= StHatranyos && statusz <= StValamelyik)
        return QStringLiteral("H3.UgyfelID IS NOT NULL");
    if (statusz == StEgyiksem)
        return QStringLiteral("H3.UgyfelID IS NULL");
    return QString();
}

Lista telepulesek(const QSqlDatabase &db)
{
    return rendezettLista(db, QStringLiteral("SELECT TelepulesNev FROM CimTelepules GROUP BY TelepulesNev ORDER BY %1"),
                          QStringLiteral("TelepulesNev"));
}

Lista okok(const QSqlDatabase &db)
{
    return rendezettLista(db,
                          QStringLiteral("SELECT HHHOKID, Rovidites FROM SzeHalomozottanHatranyoshelyzetOk "
                                         "WHERE Aktiv = 1 AND Rovidites NOT LIKE 'nincs%' ORDER BY %1"),
                          QStringLiteral("Rovidites"));
}

// The id as second sort key gives persons of the same name a fixed order.
Lista jogiSzemelyek(const QSqlDatabase &db)
{
    return rendezettLista(
        db, QStringLiteral("SELECT JogiSzemelyID, Nev FROM JogiSzemelyCimView ORDER BY %1, JogiSzemelyID"),
        QStringLiteral("Nev"));
}

Lista szervezetTipusok(const QSqlDatabase &db)
{
    return rendezettLista(db,
                          QStringLiteral("SELECT T.TarsasagiFormaID, T.Nev FROM TarsasagiForma T "
                                         "WHERE T.TarsasagiFormaID IN (SELECT Z.TarsasagiFormaID FROM JogiSzemely Z "
                                         "WHERE Z.JogiSzemelyID IN (SELECT Y1.JogiszemelyID FROM SzeUgyfelHHH Y1)) "
                                         "ORDER BY %1"),
                          QStringLiteral("T.Nev"));
}

} // namespace FrameListaGYVUgyfel
