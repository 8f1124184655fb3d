/*
 * Supplies the SQL texts of the disposal list, the transfer list and the filled "A" data sheets,
 * together with the sheet's column headings and the log record of a failed statement. The
 * statement methods return text with named parameters still open, so whoever runs them has to bind
 * the year, and for the data sheets the book too. The report form of the data sheet query is the
 * list form with a fixed ordering added. The headings are looked up in the database for a given
 * year, in the order of one shared field list.
 */
#include "registry/model/listings/KimutatasRiportService.h"

#include "common/model/base/ErrorLog.h"
#include "platform/data/Dialect.h"
#include "registry/model/base/IktFunc.h"

namespace Kimutatas {

QString KimutatasRiportService::SelejtezendoSql()
{
    // IktFoszamID breaks ties, so rows with the same IrattariKod keep a repeatable order.
    return QStringLiteral("SELECT * FROM IktFoszamselejtview WHERE selejtev = :Ev ORDER BY IrattariKod, IktFoszamID");
}

QString KimutatasRiportService::LeveltarozandoSql()
{
    // Takes the same :Ev parameter and ordering as the disposal statement; only the view and its
    // year column differ.
    return QStringLiteral(
        "SELECT * FROM IktFoszamLeveltarview WHERE Leveltarozaseve = :Ev ORDER BY IrattariKod, IktFoszamID");
}

QString KimutatasRiportService::AdatlapListaSql(const Dialect &d)
{
    // Both numbers are cast to text before joining, and the dialect supplies the joining syntax:
    // main number 12 and sub-number 3 give "12 - 3".
    const QString foszamAlszam = d.concat({QStringLiteral("CAST(IktFoszam.IFFoszam AS VARCHAR(20))"),
                                           QStringLiteral("' - '"),
                                           QStringLiteral("CAST(IktAlszam.IAAlszam AS VARCHAR(20))")});
    // The inner joins keep only sub-numbers that have a data sheet, while the left joins keep a
    // row whose code is unset and leave that column null. A sheet counts as filled when one of the
    // seven tested columns has a value; ALHataridotullepes or ALDontessora alone does not qualify
    // it. The brackets around the OR group hold the year, book and active conditions in force for
    // each alternative, and let a caller append further AND conditions or an ordering.
    return QStringLiteral(
               "SELECT IktFoszam.IFAgazatID, iktagazatok.AGAgazat, iktagazatok.AgNev, IktAlszam.IAAlszam, "
               "IktFoszam.IFFoszam, %1 AS foszamalszam, IktFoszam.IFEv, IktEljarasJellege.Kod AS EljarasJellegeKod, "
               "coalesce(IKtIrattaritetelszamGeneralas(IktIrattariJel.ev, IktIrattariJel.ID, "
               "IktIrattariJel.IktAgazatID, IktIrattariJel.selejtid, IktIrattariJel.LtID), IktIrattariJel.Kod) "
               "AS IrattariJel, IktHatarozatHozoSzerv.Kod AS A3_pont, IktHatarozatTartalma.Kod AS A4_pont, "
               "IktUgyintHatarido.Kod AS A5_pont, IktJogEljartipus.Kod AS A6_pont, "
               "IktJogEljarDonttipus.Kod AS A7_pont, IktJogEljarDontMeghoz.Kod AS a8_pont, "
               "IktJogEljarDontTartam.Kod AS A9_pont, IktAdatlap.ALHataridotullepes AS napok, "
               "IKTDontessorsa.Kod AS A11_pont\n"
               "FROM IktFoszam\n"
               "INNER JOIN IktAlszam ON IktAlszam.IktFoszamID = IktFoszam.IktFoszamID\n"
               "INNER JOIN IktAdatlap ON IktAdatlap.IktAlszamID = IktAlszam.IktAlszamID\n"
               "LEFT JOIN IktIrattariJel ON IktIrattariJel.ID = IktFoszam.IFIrattariJel\n"
               "LEFT JOIN IktEljarasJellege ON IktEljarasJellege.ID = IktFoszam.IFEljarasJellege\n"
               "LEFT JOIN IktHatarozatHozoSzerv ON IktHatarozatHozoSzerv.ID = IktAlszam.IAHatHozoSzerv\n"
               "LEFT JOIN IktHatarozatTartalma ON IktHatarozatTartalma.ID = IktAlszam.IAHatTartalma\n"
               "LEFT JOIN IktUgyintHatarido ON IktUgyintHatarido.ID = IktAdatlap.ALUgyintIdotartamA\n"
               "LEFT JOIN IktJogEljartipus ON IktJogEljartipus.ID = IktAdatlap.ALSajatHataskorA\n"
               "LEFT JOIN IktJogEljarDonttipus ON IktJogEljarDonttipus.ID = IktAdatlap.ALUjraDontA\n"
               "LEFT JOIN IktJogEljarDontMeghoz ON IktJogEljarDontMeghoz.ID = IktAdatlap.ALMeltDontA\n"
               "LEFT JOIN IktJogEljarDontTartam ON IktJogEljarDontTartam.ID = IktAdatlap.AL1FokHatfelulvizsgA\n"
               "LEFT JOIN IKTDontessorsa ON IKTDontessorsa.ID = IktAdatlap.ALDontessora\n"
               "LEFT JOIN iktagazatok ON iktagazatok.IktAgazatID = IktFoszam.IFAgazatID\n"
               "WHERE IktFoszam.IFEv = :IFEv AND IktFoszam.IFIktatoKonyvID = :IFIktatoKonyvID "
               "AND IktAlszam.Aktiv = 1 AND IktAdatlap.ALTipus = 'A' "
               "AND (IktAlszam.IAHatHozoSzerv IS NOT NULL OR IktAlszam.IAHatTartalma IS NOT NULL "
               "OR IktAdatlap.AL1FokHatfelulvizsgA IS NOT NULL OR IktAdatlap.ALUjraDontA IS NOT NULL "
               "OR IktAdatlap.ALMeltDontA IS NOT NULL OR IktAdatlap.ALSajatHataskorA IS NOT NULL "
               "OR IktAdatlap.ALUgyintIdotartamA IS NOT NULL)")
        .arg(foszamAlszam);
}

QString KimutatasRiportService::AdatlapRiportSql(const Dialect &d)
{
    // IFAgazatID follows AGAgazat so that sectors sharing the same AGAgazat value do not mix their
    // rows.
    return AdatlapListaSql(d)
        + QStringLiteral(" ORDER BY iktagazatok.AGAgazat, IktFoszam.IFAgazatID, IktFoszam.IFFoszam, IktAlszam.IAAlszam");
}

const QStringList &KimutatasRiportService::AdatlapFejMezok()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The order differs from the SELECT list: the overrun days come fifth here, but after
    // A9_pont there.
    static const QStringList mezok{
        QStringLiteral("EljarasJellege"),     QStringLiteral("IAHatHozoSzerv"),      QStringLiteral("IAHatTartalma"),
        QStringLiteral("ALUgyintIdotartamA"), QStringLiteral("ALHataridotullepes"),  QStringLiteral("ALSajatHataskorA"),
        QStringLiteral("ALUjraDontA"),        QStringLiteral("ALMeltDontA"),         QStringLiteral("AL1FokHatfelulvizsgA"),
    };
    return mezok;
}

QStringList KimutatasRiportService::AdatlapFejek(const QSqlDatabase &db, int ev)
{
    QStringList fejek;
    // Each field adds exactly one heading, so a heading's index equals its field's index in
    // AdatlapFejMezok.
    for (const QString &mezo : AdatlapFejMezok())
        fejek << GetAdatlapSorMegnevezes(db, mezo, ev);
    return fejek;
}

void KimutatasRiportService::HibasAdatlapSql(const QString &hiba, const QString &sql)
{
    // One record on one line: the engine's and the statement's line breaks become blanks.
    QString szoveg = hiba + QStringLiteral(" SQl:") + sql;
    // The pair must go first: "a\r\nb" becomes "a b", whereas replacing the single characters
    // first would leave two blanks.
    szoveg.replace(QLatin1String("\r\n"), QLatin1String(" "));
    szoveg.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    // Both values go into one arg call, so a "%1" or "%2" inside the logged statement is not taken
    // for a placeholder.
    AppendErrorLog(QStringLiteral("Dátum: %1, Hiba: %2").arg(ErrorLogDateTime(), ErrorLogQuoted(szoveg)));
}

} // namespace Kimutatas
