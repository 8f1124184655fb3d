/*
 * Reads the case officer sheet of a case and the legends printed with it. iv() runs one statement
 * that repeats the case's data on each document row, and iratok() counts the real documents among
 * those rows. For the A3 sheet the caller walks a3Pontok() and hands each point to cim() for its
 * title and to jelmagyarazat() for its code list, so the fixed point table drives both.
 */
#include "registry/model/datasheet/EloadoiIvService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "registry/model/base/IktFunc.h"

namespace Adatlap {

EloadoiIvService::EloadoiIvService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

// The case is the root and the rest hangs on it by outer joins. The condition ALTipus = 'A' stands
// in the join, not in WHERE: there it would drop each document that has no "A" sheet. IAAlszam is
// null just on the row of a case without documents, which iratok() relies on.
QString EloadoiIvService::ivSql()
{
    // Outer joins throughout: a case without a party or a document without a sheet still prints.
    // Points 7 and 10 read the tables the data sheet stores them with.
    return QStringLiteral(
        "SELECT F.IFFoszam, F.IFEv, F.IFTargy, F.IFEloirat, F.IFUtoirat, A.IABeerkezesideje, A.IAElintezve, "
        "A.IAAlszam, coalesce(IKtIrattaritetelszamGeneralas(J.ev, J.ID, J.IktAgazatID, J.selejtid, J.LtID), J.Kod) "
        "AS IrattariJel, iktatoFoszam_osszerak(F.IktFoszamID) AS ugyiratszam, D.DolgozoNev, EI.Megnevezes, C.Nev, "
        "C.IrSzam AS Irszam, C.Telepules, C.Utca, C.Hazszam, EJ.Kod AS EljarasJellege, HH.Kod AS HatHozoszerv, "
        "HT.Kod AS HatTartalma, UH.Kod AS UgyintIdo, JT.Kod AS SajathatKor, DT.Kod AS ElsoFokFV, EF.Kod AS ElsoFok, "
        "DS.Kod AS ALDontessora, AD.ALHataridotullepes, JD.Kod AS UjraDontA, DM.Kod AS MeltDontA "
        "FROM IktFoszam F "
        "LEFT JOIN IktAlszam A ON A.IktFoszamID = F.IktFoszamID "
        "LEFT JOIN IktIrattariJel J ON J.ID = F.IFIrattariJel "
        "LEFT JOIN Dolgozo D ON D.DolgozoID = F.IFEloado "
        "LEFT JOIN IktEljarastInditotta EI ON EI.ID = F.IFEljarastInditotta "
        "LEFT JOIN IktCimView C ON C.KozosID = F.kozosID "
        "LEFT JOIN IktEljarasJellege EJ ON EJ.ID = F.IFEljarasJellege "
        "LEFT JOIN IktHatarozatHozoSzerv HH ON HH.ID = A.IAHatHozoSzerv "
        "LEFT JOIN IktHatarozatTartalma HT ON HT.ID = A.IAHatTartalma "
        "LEFT JOIN IktAdatlap AD ON AD.IktAlszamID = A.IktAlszamID AND AD.ALTipus = 'A' "
        "LEFT JOIN IktUgyintHatarido UH ON UH.ID = AD.ALUgyintIdotartamA "
        "LEFT JOIN IktJogEljartipus JT ON JT.ID = AD.ALSajatHataskorA "
        "LEFT JOIN IktJogEljarDontTartam DT ON DT.ID = AD.AL1FokHatfelulvizsgA "
        "LEFT JOIN IktElsoFokHat EF ON EF.ID = AD.AL1FokHatA "
        "LEFT JOIN IKTDontessorsa DS ON DS.ID = AD.ALDontessora "
        "LEFT JOIN IktJogEljarDonttipus JD ON JD.ID = AD.ALUjraDontA "
        "LEFT JOIN IktJogEljarDontMeghoz DM ON DM.ID = AD.ALMeltDontA "
        "WHERE F.IktFoszamID = ? "
        "ORDER BY A.IAAlszam");
}

RowSet EloadoiIvService::iv(qint64 foszamID) const
{
    QSqlQuery q = runStatement(m_db, ivSql(), {foszamID});
    return RowSet::fromQuery(q);
}

int EloadoiIvService::iratok(const RowSet &sorok)
{
    // Three documents give three rows and 3; a case without documents still gives one row, but its
    // IAAlszam is null, so the result is 0.
    int n = 0;
    for (qsizetype r = 0; r < sorok.size(); ++r)
        if (!sorok.value(r, QStringLiteral("IAAlszam")).isNull())
            ++n;
    return n;
}

const QList<EloadoiIvPont> &EloadoiIvService::a3Pontok()
{
    // mezo is the key cim() looks the title up with, tabla the source of the legend, and the
    // number its line limit. The order of the entries is the order of the points on the sheet.
    static const QList<EloadoiIvPont> pontok = {
        {"EljarasJellege", "IktEljarasJellege", 10},
        {"ALSajatHataskorA", "IktJogEljartipus", 0},
        {"ALUgyintIdotartamA", "IktUgyintHatarido", 0},
        {"ALUjraDontA", "IktJogEljarDonttipus", 10},
        {"IAHatHozoSzerv", "IktHatarozatHozoSzerv", 0},
        {"IAHatTartalma", "IktHatarozatTartalma", 0},
        {"ALMeltDontA", "IktJogEljarDontMeghoz", 0},
        {"AL1FokHatfelulvizsgA", "IktJogEljarDontTartam", 10},
        {"ALDontessora", "IKTDontessorsa", 0},
    };
    return pontok;
}

QString EloadoiIvService::cim(const EloadoiIvPont &p, int ev) const
{
    return GetAdatlapSorMegnevezes(m_db, QString::fromLatin1(p.mezo), ev);
}

QStringList EloadoiIvService::jelmagyarazat(const EloadoiIvPont &p) const
{
    // The table name goes into the text as it is, since it cannot be bound; it must be a fixed
    // name such as those in a3Pontok().
    QString sql = QStringLiteral("SELECT Kod, MEGNEVEZES FROM %1 WHERE Aktiv = 1 ORDER BY Kod")
                      .arg(QString::fromLatin1(p.tabla));
    // The limit is put on the ordered statement, so with 10 the first ten active codes by Kod
    // remain. With 0 the statement stays unlimited.
    if (p.legfeljebb > 0)
        sql = Dialect::of(m_db).limit(sql, p.legfeljebb);
    QStringList sorok;
    for (const QVariantList &r : runRows(m_db, sql))
        sorok << r.value(0).toString() + QStringLiteral(". ") + r.value(1).toString();
    return sorok;
}

} // namespace Adatlap
