/*
 * Builds the statements and texts for placing unclassified cases in the branch tree, and writes
 * the chosen place back. The static functions only return SQL, so the caller prepares it and binds
 * the named values. The keys chain: a group's AgazatCsoportID feeds the branch query, a branch's
 * IktAgazatID the item query, and an item's ID the query of the cases on it. The branch and item
 * keys then go to the one method that writes. Lists read before a move do not change by themselves
 * and have to be queried again.
 */
#include "registry/model/statistics/AgazatiBesorolasService.h"

#include "platform/data/SqlRun.h"
#include "registry/model/statistics/UgyiratagazatifelbontasbanService.h"

AgazatiBesorolasService::AgazatiBesorolasService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QString AgazatiBesorolasService::Cim(Fajta fajta)
{
    return fajta == Fajta::Foszam ? QStringLiteral("Főszámok besorolása ágazatokhoz")
                                  : QStringLiteral("Gyűjtők besorolása ágazatokhoz");
}

QString AgazatiBesorolasService::FaFej(Fajta fajta)
{
    return fajta == Fajta::Foszam
        ? QStringLiteral("A rendszerben használadban lévő ágazati csoportokon belüli ágazatok és azok alá tartozó "
                         "főszámok. A bal oldalon lévő besorolatlan főszámot kell a megfelelő ágazatba besorolni a > "
                         "gombal.")
        : QStringLiteral("A rendszerben használadban lévő ágazati csoportokon belüli ágazatok és azok alá tartozó "
                         "gyűjtők. A bal oldalon lévő besorolatlan gyűjtőket kell a megfelelő ágazatba besorolni a > "
                         "gombal.");
}

QString AgazatiBesorolasService::ListaSql(Fajta fajta)
{
    // One flag fills both markers: main numbers get the extra join to the branches and IS NOT
    // NULL, collectives get no join and IS NULL.
    const bool foszam = fajta == Fajta::Foszam;
    // The filing item is joined on key and year together, so a case whose item belongs to another
    // year is not dropped by the join but shows an empty IrattariKod and IrattariMegnev.
    return QStringLiteral(
               "SELECT F.IktFoszamID, F.IFFoszam, F.IFEv, F.IFFoGyujto, F.IFIrattariJel, F.IFTargy, F.IFMegjegyzes, "
               "F.IFGyujtoElintIdo, F.Aktiv, F.RogzitoID, F.RogzitesDatuma, F.IFIktatoKonyvID, F.IFSavID, "
               "F.IFSzervEgysegID, F.IFAgazatID, F.IFLogolas, F.IFIrattariJelKod, II.Kod AS IrattariKod, "
               "II.Megnevezes AS IrattariMegnev, I.Megnevezes AS ElintIdo, I.NapokSzama AS ElintNapSzam\n"
               "FROM IktFoszam F\n"
               "LEFT JOIN IktIrattariJel II ON II.ID = F.IFIrattariJel AND F.IFEv = II.ev\n"
               "LEFT JOIN IktElintezesiIdo I ON I.ID = F.IFGyujtoElintIdo%1\n"
               "WHERE F.IFEv = :Ev AND F.IFFoszam IS %2 AND (F.IFIktatoKonyvID = :IktKonyvID OR 0 = :KellIktKonyvID) "
               "AND ((F.IFAgazatID IS NULL OR 0 = :Hgazat) OR coalesce(F.IFIrattariJel, 0) = 0)")
        .arg(foszam ? QStringLiteral("\nLEFT JOIN IktAgazatok agazatok ON agazatok.IktAgazatID = II.IktAgazatID")
                    : QString(),
             foszam ? QStringLiteral("NOT NULL") : QStringLiteral("NULL"));
}

QString AgazatiBesorolasService::CsoportSql()
{
    return QStringLiteral("SELECT AgazatCsoportID, substr(ACBetu, 1, 3) || ' ' || ACNev AS Megnevezes, ACSajat, "
                          "Onkormanyzati, SzervID, Ev, Aktiv FROM IktAgazatCsoport\n"
                          "WHERE Ev = :Ev AND Aktiv = 1\n"
                          "ORDER BY ACBetu, AgazatCsoportID");
}

QString AgazatiBesorolasService::AgazatSql()
{
    // Joining text with NULL gives NULL in SQL, so without coalesce a branch with no AGAgazat
    // would lose its whole caption and its place in the sort.
    return QStringLiteral("SELECT IktAgazatID, AgazatCsoportID, AGbetu, AGAgazat, "
                          "coalesce(AGAgazat, '') || ' ' || AGNev AS Megnevezes, AGSajat FROM IktAgazatok\n"
                          "WHERE Aktiv = 1 AND AgazatCsoportID = :AgazatCsoportID\n"
                          "ORDER BY coalesce(AGAgazat, '') || ' ' || AGNev, IktAgazatID");
}

QString AgazatiBesorolasService::TetelSql()
{
    // The expression is built for the alias J and has to match the alias in the FROM below; it
    // then serves both captions and the sort.
    const QString szam = UgyiratagazatifelbontasbanService::TetelszamKifejezes(QStringLiteral("J"));
    return QStringLiteral("SELECT J.ID, J.Megnevezes AS jelMegnevezes, %1 || '-' || J.Megnevezes AS Megnevezes, "
                          "J.Ugykorszam, %1 || ' | ' || substr(J.Megnevezes, 1, 16) || '...' AS rovidMegnevezes, "
                          "J.Kod, J.ugytipusid, J.Aktiv, J.ev, J.Bmjel, J.IktAgazatID, J.IFLogolas FROM IktIrattariJel J\n"
                          "WHERE J.ev = :Ev AND J.IktAgazatID = :IktAgazatID\n"
                          "ORDER BY %1, J.ID")
        .arg(szam);
}

QString AgazatiBesorolasService::JobbSql(Fajta fajta)
{
    // The join only supplies the code; the rows are chosen by F.IFIrattariJel. For collectives
    // IFFoszam is NULL in each row, so IFFoGyujto decides their order.
    return QStringLiteral("SELECT F.IktFoszamID, F.IFFoszam, F.IFFoGyujto, F.IFTargy AS targy, II.Kod AS IrattariKod, "
                          "CAST(F.IFFoGyujto AS VARCHAR(10)) || ' | ' || F.IFTargy AS Megnevezes FROM IktFoszam F\n"
                          "LEFT JOIN IktIrattariJel II ON II.ID = F.IFIrattariJel\n"
                          "WHERE F.IFEv = :Ev AND F.IFFoszam IS %1 AND F.IFIrattariJel = :ID\n"
                          "ORDER BY F.IFFoszam, F.IFFoGyujto, F.IktFoszamID")
        .arg(fajta == Fajta::Foszam ? QStringLiteral("NOT NULL") : QStringLiteral("NULL"));
}

void AgazatiBesorolasService::Besorol(const QVariant &foszamID, const QVariant &agazatID, const QVariant &tetelID) const
{
    runInTransaction(m_db, [&] {
        // The values follow the order of the question marks, so the key of the case comes last.
        runStatement(m_db,
                     QStringLiteral("UPDATE IktFoszam SET IFAgazatID = ?, IFIrattariJel = ? WHERE IktFoszamID = ?"),
                     {agazatID, tetelID, foszamID});
    });
}
