/*
 * Turns the ticked boxes of the client frame into SQL conditions on the view UV and loads the
 * lookups behind those boxes. feltetelek gives the conditions as a list and osszefuz joins them,
 * so a caller can work with the separate pieces or take the finished text from whereStr. The
 * database lookups run their query at the call and return (key, text) pairs in the Hungarian order
 * of the text column. No state is kept between calls.
 */
#include "welfare/model/lists/FrameListaUgyfelService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"

#include <QStringList>

namespace FrameListaUgyfel {

QString whereStr(const Dialect &d, const Feltetel &f)
{
    return osszefuz(feltetelek(d, f));
}

// The result is plain SQL with no bound parameters, so texts have to go through quote and dates
// through dateLiteral; ids are written as numbers.
QStringList feltetelek(const Dialect &d, const Feltetel &f)
{
    QStringList c;
    if (f.SzulDatum)
        c << QStringLiteral("UV.SzulIdo Between ") + d.dateLiteral(f.SzulTol) + QStringLiteral(" AND ")
                + d.dateLiteral(f.SzulIg);
    if (f.Telepules)
        c << QStringLiteral("UV.TelepulesNev = ") + d.quote(f.TelepulesNev);
    if (f.Utca)
        c << QStringLiteral("UV.UtcaID=") + QString::number(f.UtcaID);
    if (f.UtcaCsoport)
        c << QStringLiteral("UV.UtcaID in (select utcaid from CimUtca where CsoportID=") + QString::number(f.CsoportID)
                + QLatin1Char(')');
    if (f.Vegzettseg)
        c << QStringLiteral("UV.VegzettsegID=") + QString::number(f.VegzettsegID);
    if (f.Neme)
        c << (f.Ferfi ? QStringLiteral("UV.Neme=1") : QStringLiteral("UV.Neme=2"));
    // A ticked box whose letter is empty or not among these five adds no condition, unlike the id
    // boxes, which then compare with 0.
    static const QStringList betuk = {QStringLiteral("B"), QStringLiteral("O"), QStringLiteral("I"),
                                      QStringLiteral("K"), QStringLiteral("F")};
    if (f.KozoktInt && betuk.contains(f.KozoktIntTipus))
        c << QStringLiteral("UV.KozoktIntTipus=") + d.quote(f.KozoktIntTipus);
    // A qualification counts whether it stands in the link table or on the client itself. The
    // outer parentheses hold the OR together once other conditions are joined to it with AND.
    if (f.Szakkepzettseg) {
        const QString id = QString::number(f.SzakkepzettsegID);
        c << QStringLiteral("(UV.UgyfelID in (SELECT USz.ugyfelid from SzeugyfelSzakkepzettseg USz where "
                            "USz.SzakkepzettsegID=")
                + id + QStringLiteral(") or UV.SzakkepzettsegID=") + id + QLatin1Char(')');
    }
    if (f.Ugyfel)
        c << QStringLiteral(" UV.UgyfelID=") + QString::number(f.UgyfelID);
    return c;
}

// For "a=1" and "b=2" the text is "a=1", a carriage return, " AND b=2" and a carriage return.
QString osszefuz(const QStringList &feltetelek)
{
    const QChar cr(13);
    QString text;
    for (const QString &one : feltetelek) {
        if (!text.isEmpty())
            text += QStringLiteral(" AND ");
        text += one + cr;
    }
    // A piece that itself begins with AND would double the word: "a" and "AND b" meet as "AND AND
    // b", which is brought back to one AND here.
    text.replace(QStringLiteral("AND  AND"), QStringLiteral(" AND "));
    text.replace(QStringLiteral("AND AND"), QStringLiteral(" AND "));
    return text;
}

// Ages are counted by calendar year, not by day: korVege(18, 2024) is 2006.12.31, the latest birth
// date of those who turn 18 in 2024.
QDate korVege(int kor, int ev)
{
    return QDate(ev, 12, 31).addYears(-kor);
}

// korKezdete(30, 2024) is 1994.01.01, so ages 18 to 30 in 2024 give the range 1994.01.01 to
// 2006.12.31.
QDate korKezdete(int kor, int ev)
{
    return QDate(ev, 1, 1).addYears(-kor);
}

Lista rendezettLista(const QSqlDatabase &db, const QString &sql, const QString &rendezo)
{
    Lista list;
    for (const auto &r : runRows(db, sql.arg(Dialect::of(db).collateHu(rendezo))))
        list.append({r.at(0), r.at(r.size() > 1 ? 1 : 0).toString()});
    return list;
}

Lista utcak(const QSqlDatabase &db)
{
    return rendezettLista(db, QStringLiteral("SELECT UtcaID, UtcaNev FROM CimUtca WHERE Aktiv=1 ORDER BY %1"),
                          QStringLiteral("UtcaNev"));
}

Lista utcaCsoportok(const QSqlDatabase &db)
{
    return rendezettLista(db, QStringLiteral("SELECT ID, Csoportnev FROM CimUtcaCsopNev ORDER BY %1"),
                          QStringLiteral("Csoportnev"));
}

Lista vegzettsegek(const QSqlDatabase &db)
{
    return rendezettLista(db, QStringLiteral("SELECT ID, Megnevezes FROM SzeVegzettseg ORDER BY %1"),
                          QStringLiteral("Megnevezes"));
}

Lista szakkepzettsegek(const QSqlDatabase &db)
{
    return rendezettLista(db, QStringLiteral("SELECT ID, Megnevezes FROM SzeSzakkepzettseg ORDER BY %1"),
                          QStringLiteral("Megnevezes"));
}

// UgyfelID closes the ordering so that clients of the same name keep a fixed order. A client
// without a valid birth date is shown by name alone.
Lista ugyfelek(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    Lista list;
    const auto rows = runRows(db,
                              QStringLiteral("SELECT UgyfelID, UgyfelNev, szulido FROM SzeUgyfel ORDER BY %1, UgyfelID")
                                  .arg(d.collateHu(QStringLiteral("UgyfelNev"))));
    for (const auto &r : rows) {
        const QDate szul = d.dateFromSql(r.at(2));
        QString text = r.at(1).toString();
        if (szul.isValid())
            text += QStringLiteral(" (") + szul.toString(QStringLiteral("yyyy.MM.dd")) + QLatin1Char(')');
        list.append({r.at(0), text});
    }
    return list;
}

// The letters must stay the same as those feltetelek accepts, or the chosen kind would add no
// condition.
Lista kozoktIntTipusok(bool bolcsode)
{
    Lista list;
    if (bolcsode)
        list.append({QStringLiteral("B"), QStringLiteral("Bölcsőde")});
    return list
        + Lista{{QStringLiteral("O"), QStringLiteral("Óvodába jár")},
                {QStringLiteral("I"), QStringLiteral("Általános iskolában tanul")},
                {QStringLiteral("K"), QStringLiteral("Középfokú oktatási intézményben tanul")},
                {QStringLiteral("F"), QStringLiteral("Felsőfokú oktatási intézményben tanul")}};
}

} // namespace FrameListaUgyfel
