#include "registry/model/post/IntezmenyPostaiAdatokService.h"

#include "platform/data/SqlRows.h"

namespace IntezmenyPostaiAdatok {

QString listSql()
{
    return QStringLiteral(
        "SELECT ID, Azonosito, Nev, Iranyitoszam, Helyseg, Utca, Megallapodas, Kezdoallas, Zaroallas, "
        "Telefon, Fax, EMail, Webcim, Adoszam, Szamlaszam, kincstarazonosito, TelepulesKod, "
        "RogzitoID, RogzitesDatuma\nFROM IkTIntezmeny");
}

AltalanosAdatok altalanosAdatok(const QSqlDatabase &db)
{
    AltalanosAdatok a;
    const QList<QVariantList> rows = runRows(db,
                                             QStringLiteral("SELECT Telefon, Fax, EMail, Webcim, Adoszam, Szamlaszam "
                                                            "FROM intezmeny WHERE tipus = ? ORDER BY IntezmenyID"),
                                             {1});
    if (rows.isEmpty())
        return a;
    const QVariantList &r = rows.first();
    a.van = true;
    a.telefon = r.value(0);
    a.fax = r.value(1);
    a.email = r.value(2);
    a.webcim = r.value(3);
    a.adoszam = r.value(4);
    a.szamlaszam = r.value(5);
    return a;
}

bool szamjegy(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool postaiAzonositoJel(QChar c)
{
    return szamjegy(c) || c == QLatin1Char('A') || c == QLatin1Char('F');
}

} // namespace IntezmenyPostaiAdatok
