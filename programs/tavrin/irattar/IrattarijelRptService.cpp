/*
 * Runs the two yearly filing-plan queries and returns each result as a RowSet. The SQL text comes
 * from static functions, so it can be built without running anything; the second query also needs
 * a Dialect, taken from the connection, for its case number. The year is the single bound value in
 * both statements.
 */
#include "programs/tavrin/irattar/IrattarijelRptService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>

IrattarijelRptService::IrattarijelRptService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QString IrattarijelRptService::IrattarijelekSql()
{
    // The coalesce gives items without a branch code an empty sort key, so their place does not
    // depend on where the database sorts NULLs.
    return QStringLiteral(
        "SELECT F.ID, F.IktAgazatID, IKtIrattaritetelszamGeneralas(F.ev, F.ID, F.IktAgazatID, F.selejtid, F.LtID) "
        "AS ervenyeskod, F.Megnevezes, F.Bmjel, T.Megnevezes AS ugytipus, A.AGAgazat, A.AGNev\n"
        "FROM IktIrattariJel F\n"
        "LEFT JOIN IktUgyTipus T ON T.ID = F.ugytipusid\n"
        "LEFT JOIN IktAgazatok A ON A.IktAgazatID = F.IktAgazatID\n"
        "WHERE F.Aktiv = 1 AND F.ev = ?\n"
        "ORDER BY coalesce(A.AGAgazat, ''), F.IktAgazatID, F.Kod, F.ID");
}

QString IrattarijelRptService::FoszamokSql(const Dialect &d)
{
    // Main number 12 of 2009 in a book with code A becomes 12/2009.A. and in a book without a code
    // 12/2009. alone. The CASE gives an empty string for a missing code, so a NULL never enters
    // the concatenation from there.
    const QString ugyiratszam = d.concat({QStringLiteral("CAST(coalesce(F.IFFoszam, F.IFFoGyujto) AS VARCHAR(20))"),
                                          QStringLiteral("'/'"), QStringLiteral("CAST(F.IFEv AS VARCHAR(10))"),
                                          QStringLiteral("'.'"),
                                          QStringLiteral("CASE WHEN coalesce(K.IKKod, '') <> '' THEN %1 ELSE '' END")
                                              .arg(d.concat({QStringLiteral("K.IKKod"), QStringLiteral("'.'")}))});
    // The test above 0 drops main numbers whose archive item is NULL as well as those holding 0.
    return QStringLiteral(
               "SELECT F.IktFoszamID, %1 AS ugyiratszam, F.IFTargy, C.NevTeljesCim, "
               "coalesce(IKtIrattaritetelszamGeneralas(II.ev, II.ID, II.IktAgazatID, II.selejtid, II.LtID), II.Kod) "
               "AS IrattariKod, II.Megnevezes AS IrattariNev\n"
               "FROM IktFoszam F\n"
               "LEFT JOIN IktIrattariJel II ON II.ID = F.IFIrattariJel\n"
               "LEFT JOIN IktCimView C ON C.KozosID = F.kozosID\n"
               "LEFT JOIN IktIktatoKonyv K ON K.IktatoKonyvID = F.IFIktatoKonyvID\n"
               "WHERE F.IFEv = ? AND F.IFIrattariJel > 0\n"
               "ORDER BY IrattariKod, F.IFIrattariJel, coalesce(F.IFFoszam, F.IFFoGyujto), F.IktFoszamID")
        .arg(ugyiratszam);
}

RowSet IrattarijelRptService::Irattarijelek(int ev) const
{
    QSqlQuery q = runStatement(m_db, IrattarijelekSql(), {ev});
    return RowSet::fromQuery(q);
}

RowSet IrattarijelRptService::Foszamok(int ev) const
{
    QSqlQuery q = runStatement(m_db, FoszamokSql(Dialect::of(m_db)), {ev});
    return RowSet::fromQuery(q);
}
