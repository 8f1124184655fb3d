/*
 * Provides the statements of the archiving books and their items, and checks the extents of a
 * marked item. Counting, deleting and summing are not done here: those functions call
 * SelejtezesService with LeveltarTablak, so a change there also affects this code. There is no
 * state of its own; the connection and the book's key come with each call.
 */
#include "registry/model/archive/LeveltarService.h"

#include "registry/model/archive/SelejtezesService.h"

namespace LeveltarService {

QString KonyvListSql()
{
    // The outer joins keep a book in the list when its state, unit or person is missing; those
    // names are then null. IktSzervEgyseg and Dolgozo are joined twice, once for the giver and
    // once for the receiver, so each alias must stay with its own key.
    return QStringLiteral(
        "SELECT K.IktLeveltarID, K.IKtLeveltarozasseve, K.Iktmunkakezdet, K.Iktmunkavege, K.IktAtadoID, "
        "K.IktAtvevoID, K.IktAtadoSzervEgysegID, K.IktAtvevoSzervEgysegID, K.Ikteredetiterjedelem, "
        "K.IktLeveltarozottterjedelem, K.engiktatoszam, K.engIktFoszamID, K.engIktAlszamID, K.Iktindoklas, "
        "K.IktLeveltarallapotID, A.Megnevezes AS allapot, SA.SzervNev AS AtadoSzervezetneve, "
        "SV.SzervNev AS AtvevoSzervezetneve, DA.DolgozoNev AS Atadoneve, "
        "(SELECT M.Megnevezes FROM DolgozoMunkakor M WHERE M.ID = DA.MunkakorID) AS AtadoBeosztas, "
        "DV.DolgozoNev AS Atvevoneve, "
        "(SELECT M.Megnevezes FROM DolgozoMunkakor M WHERE M.ID = DV.MunkakorID) AS AtvevoBeosztas "
        "FROM Iktleveltarikonyv K "
        "LEFT OUTER JOIN IktLeveltarozasallapot A ON A.IktLeveltarallapotID = K.IktLeveltarallapotID "
        "LEFT OUTER JOIN IktSzervEgyseg SA ON SA.SzervID = K.IktAtadoSzervEgysegID "
        "LEFT OUTER JOIN IktSzervEgyseg SV ON SV.SzervID = K.IktAtvevoSzervEgysegID "
        "LEFT OUTER JOIN Dolgozo DA ON DA.DolgozoID = K.IktAtadoID "
        "LEFT OUTER JOIN Dolgozo DV ON DV.DolgozoID = K.IktAtvevoID");
}

QString TetelListSql()
{
    // The outer join keeps items without a matching IktIrattariJel row, with IrattariKod and
    // IrattariMegnev null.
    return QStringLiteral(
        "SELECT T.IKtLeveltaritetelID, T.IktLeveltarID, T.IktFoszamID, T.IktIktatoszam, T.IFTargy, "
        "T.IFIktatoKonyvID, T.IFIrattariJel, T.IFEloiratID, T.IFUtoiratID, T.Kijelol, T.Leveltarozva, "
        "T.Iktteteleredetiterjedelem, T.IkttetelLevetariterjedelem, J.Kod AS IrattariKod, "
        "J.Megnevezes AS IrattariMegnev "
        "FROM IktLeveltaritetelek T LEFT OUTER JOIN IktIrattariJel J ON J.ID = T.IFIrattariJel "
        "WHERE T.IktLeveltarID = :IktLeveltarID");
}

QString TetelDeleteSql()
{
    return SelejtezesService::TetelDeleteSql(SelejtezesService::LeveltarTablak);
}

QString SzemelyekSql()
{
    return QStringLiteral(
        "SELECT DolgozoID, DolgozoNev FROM Dolgozo WHERE Aktiv = 1 AND TipusID = 1 ORDER BY DolgozoNev");
}

QString SzervEgysegekSql()
{
    return QStringLiteral("SELECT SzervID, SzervNev FROM IktSzervEgyseg");
}

QString LeveltarozandoEvekSql()
{
    return QStringLiteral("SELECT DISTINCT Leveltarozaseve FROM IktFoszamLeveltarview ORDER BY Leveltarozaseve DESC");
}

// Like the other forwarding functions below, it checks nothing itself: a null konyvID reaches the
// shared service as it is.
int Tetelszam(const QSqlDatabase &db, const QVariant &konyvID)
{
    return SelejtezesService::Tetelszam(db, SelejtezesService::LeveltarTablak, konyvID);
}

int JeloltTetelszam(const QSqlDatabase &db, const QVariant &konyvID)
{
    return SelejtezesService::JeloltTetelszam(db, SelejtezesService::LeveltarTablak, konyvID);
}

int Leveltarozando(const QSqlDatabase &db, const QVariant &konyvID, const QVariant &ev, int allapot)
{
    return SelejtezesService::Esedekesek(db, SelejtezesService::LeveltarTablak, konyvID, ev, allapot);
}

// Only marked items need extents. The original extent is tested first and the first failure ends
// the check, so with both missing the user is told of the original one only.
QString JeloltTetelHiba(bool kijelolt, const TetelTerjedelem &eredeti, const TetelTerjedelem &leveltari)
{
    if (!kijelolt)
        return {};
    for (const TetelTerjedelem *t : {&eredeti, &leveltari}) {
        bool szam = false;
        // szam stays false for null and for text that is no whole number, such as "1.5". Together
        // with the test for 0 this refuses null, "abc", "1.5" and 0, while 3 passes.
        const qlonglong ertek = t->ertek.isNull() ? 0 : t->ertek.toLongLong(&szam);
        if (t->ertek.isNull() || !szam || ertek == 0)
            return QStringLiteral("Nincs megadva az ügyirat ") + t->cimke + QStringLiteral(" adatmezeje !");
    }
    return {};
}

Terjedelmek JeloltTerjedelmek(const QSqlDatabase &db, const QVariant &konyvID)
{
    // The pair is unpacked by position, original extent first and archive extent second, and goes
    // into Terjedelmek in that order; a swap would still compile.
    const auto [eredeti, leveltari] = SelejtezesService::JeloltTerjedelmek(db, SelejtezesService::LeveltarTablak, konyvID);
    return {eredeti, leveltari};
}

bool KonyvTerjedelmek(const QSqlDatabase &db, const QVariant &konyvID)
{
    return SelejtezesService::KonyvTerjedelmek(db, SelejtezesService::LeveltarTablak, konyvID);
}

QString NincsKezdoAllapotUzenet()
{
    return QStringLiteral("Vegye fel a levéltározás állapotait a Levéltározás állapotai ablakban!");
}

} // namespace LeveltarService
