/*
 * Fills and clears a snapshot of a registration year in two work tables, and supplies the fixed
 * table of list kinds and the SQL text of the filter pick lists. Feltoltes copies rows from two
 * views under a munkamenet key and Torles removes them, so both touch only rows that carry the key
 * they are given. The pick-list functions run nothing: they return statements whose named
 * parameters the caller binds, with unit conditions taken from IktSzervSzuro and string joins from
 * Dialect. konyvek runs one of these statements itself, and the list it returns has the order
 * konyvValasztas relies on.
 */
#include "registry/model/listings/KimutatasService.h"

#include "platform/data/StatementTimeout.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"
#include "registry/model/datasheet/AdatlapService.h"
#include "registry/model/numbering/IktSzervSzuro.h"

#include <QSqlQuery>

namespace Kimutatas {

namespace {

QString str(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

// The list is built on the first call and shared by reference afterwards. Each entry's index
// equals its position, 0 to 15, so a new kind belongs at the end or the numbers must be moved
// along with the rows.
const QList<Fajta> &fajtak()
{
    using E = EValtozat;
    using Fo = Forras;
    // Entries are filled by position, so reaching a late member means spelling out the ones before
    // it: kind 10 passes false, E::Teljes and false only to set konyvRejtve to true. The third
    // value is a bit mask, for example CsA | CsO = 1 + 128 = 129 for kind 2, and 0 means that no
    // filter group is named.
    static const QList<Fajta> lista{
        {0, str("Kimutatás"), CsA | CsB | CsC | CsD | CsF | CsO, Fo::FoLista, QLatin1Char('F')},
        {1, str("Hátralékos lista"), CsC | CsD | CsF | CsO, Fo::FoLista, QLatin1Char('F')},
        {2, str("Főszámos iktatókönyv"), CsA | CsO, Fo::FoLista, QLatin1Char('F')},
        {3, str("Gyűjtőszámos iktatókönyv"), CsA | CsB | CsO, Fo::FoLista, QLatin1Char('G'), true},
        {4, str("Tárgylista"), CsA | CsO, Fo::FoLista, QLatin1Char('F')},
        {5, str("Hiányzó adatlapok"), 0, Fo::HianyzoAdatlap, QChar()},
        {6, str("Gyűjtőszámos napi lista"), CsA | CsB | CsE | CsF | CsO, Fo::FoLista, QLatin1Char('G'), true,
         E::DatumokEsEgyszeru},
        {7, str("Főszámos napi lista"), CsA | CsB | CsE | CsF | CsO, Fo::FoLista, QLatin1Char('F')},
        {8, str("Előadónként összesített Főszámos iktatás"), 0, Fo::EloadoOsszesito, QLatin1Char('F')},
        {9, str("Előadónként összesített Gyűjtőszám"), 0, Fo::EloadoOsszesito, QLatin1Char('G')},
        {10, str("Irattári tételek listája"), 0, Fo::IrattariTetelek, QChar(), false, E::Teljes, false, true},
        {11, str("Előadói munkanapló"), CsD | CsE, Fo::FoLista, QChar(), false, E::EgyszeruNelkul, true},
        {12, str("Selejtezésre váró iratok"), 0, Fo::Selejtezendok, QChar(), false, E::Teljes, false, true},
        {13, str("Levéltározásra váró iratok"), 0, Fo::Leveltarozandok, QChar(), false, E::Teljes, false, true},
        {14, str("Kitöltött \"A\" Adatlapok listája"), CsG | CsO, Fo::AdatlapLista, QChar()},
        {15, str("Irattári tétellel rendelkező főszámok"), 0, Fo::IrattariTetelesFoszamok, QChar()},
    };
    return lista;
}

// With books {4, 7, 9}, a remembered 7 gives 7 and a remembered 5 gives 4. The result 0 means no
// book, and a remembered 0 means that nothing was remembered.
int konyvValasztas(const QList<int> &konyvek, int megjegyzett)
{
    if (konyvek.isEmpty())
        return 0;
    // With a single book the lookup is skipped, because the last line returns that book whether or
    // not it was the remembered one.
    if (konyvek.size() > 1 && megjegyzett != 0 && konyvek.contains(megjegyzett))
        return megjegyzett;
    return konyvek.first();
}

KimutatasService::KimutatasService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

// Deleting before copying makes a repeated call with the same munkamenet replace its rows instead
// of doubling them, while rows under other keys stay. The two DELETE and two INSERT statements
// share one transaction, so a failure cannot leave main rows without their documents.
void KimutatasService::Feltoltes(qint64 munkamenet, int ev, const std::function<void(const QString &)> &lepes) const
{
    // lepes is optional, and calling an empty std::function would throw, hence the test before
    // each message.
    const auto jelez = [&](const char *szoveg) {
        if (lepes)
            lepes(str(szoveg));
    };
    // The two copies may take long on a big register: the engine stops them after 3000 s.
    const StatementTimeoutScope limit(m_db, FeltoltesIdotullepesMp * 1000);
    // The limit object above lives until the function returns, so it covers the whole transaction.
    // It is given 3000 * 1000 = 3,000,000, which fits an int.
    runInTransaction(m_db, [&] {
        jelez("A leválogatott  főszámos átmeneti tárak törlése  ..");
        runStatement(m_db, str("DELETE FROM IkTfoszamkimutatas WHERE Munkamenet = ?"), {munkamenet});
        jelez("A leválogatott  alszámos átmeneti tárak törlése  ..");
        runStatement(m_db, str("DELETE FROM IkTAlszamkimutatas WHERE Munkamenet = ?"), {munkamenet});
        jelez("Főszámok átmeneti tárban történő leválogatás ..");
        // The INSERT names no columns, so values land by position: the session key first, then the
        // columns of the view in their own order. A column added to the view or moved in it needs
        // the same change in the work table.
        runStatement(m_db,
                     str("INSERT INTO IkTfoszamkimutatas SELECT ?, V.* FROM IktFoszamKimutatasView V WHERE V.IFEv = ?"),
                     {munkamenet, ev});
        jelez("Alszámok átmeneti tárban történő leválogatás ..");
        // This has to run after the main-number copy, since the subquery picks documents by the
        // IktFoszamID values just stored under this key. The first munkamenet is the value written
        // into each row, the second selects the main rows to match.
        runStatement(m_db,
                     str("INSERT INTO IkTAlszamkimutatas SELECT ?, V.* FROM IktAlszamKimutatasView V "
                         "WHERE V.AlszamIktFoszamID IN (SELECT IktFoszamID FROM IkTfoszamkimutatas "
                         "WHERE Munkamenet = ? AND IFEv = ?)"),
                     {munkamenet, munkamenet, ev});
    });
}

// Both tables are emptied in one transaction, so the snapshot disappears as a whole or stays as a
// whole.
void KimutatasService::Torles(qint64 munkamenet) const
{
    runInTransaction(m_db, [&] {
        runStatement(m_db, str("DELETE FROM IkTAlszamkimutatas WHERE Munkamenet = ?"), {munkamenet});
        runStatement(m_db, str("DELETE FROM IkTfoszamkimutatas WHERE Munkamenet = ?"), {munkamenet});
    });
}

// The dataset is tied to the service's connection by name. The IDs keep the statement's order, by
// name and then ID, so "first" in konyvValasztas means first by name. A year without matching
// books gives an empty list.
QList<int> KimutatasService::konyvek(int ev, int userID, int jog11047) const
{
    Dataset ds;
    ds.setConnectionName(m_db.connectionName());
    ds.setSql(konyvekSql());
    ds.setParam(str("Ev"), ev);
    ds.setParam(str("UserID"), userID);
    ds.setParam(str("Jog11047"), jog11047);
    ds.open();
    QList<int> ids;
    for (ds.first(); !ds.eof(); ds.next())
        ids << ds.fieldByName(str("IktatoKonyvID"))->asInteger();
    return ids;
}

// MAX skips null years, and over an empty view it still returns one row holding NULL, so the
// caller must test for null before using the value as a year.
QVariant KimutatasService::utolsoSelejtezesiEv() const
{
    return runScalar(m_db, str("SELECT MAX(selejtev) FROM IktFoszamselejtview"));
}

QVariant KimutatasService::utolsoLeveltarozasiEv() const
{
    return runScalar(m_db, str("SELECT MAX(Leveltarozaseve) FROM IktFoszamLeveltarview"));
}

QString KimutatasService::evekSql()
{
    return str("SELECT DISTINCT IKEv FROM IktIktatoKonyv WHERE Aktiv = 1 ORDER BY IKEv DESC");
}

// The column is renamed to IKEv, the name evekSql returns, so the year lists can be read through
// one field name. The archive-transfer list below does the same.
QString KimutatasService::selejtezesiEvekSql()
{
    return str("SELECT DISTINCT selejtev AS IKEv FROM IktFoszamselejtview WHERE selejtev IS NOT NULL "
               "ORDER BY selejtev DESC");
}

QString KimutatasService::leveltarozasiEvekSql()
{
    return str("SELECT DISTINCT Leveltarozaseve AS IKEv FROM IktFoszamLeveltarview WHERE Leveltarozaseve IS NOT NULL "
               "ORDER BY Leveltarozaseve DESC");
}

// Only %1 is replaced here, with the unit condition on SzervID; the colon names stay in the text
// for the caller to bind. The ID in the ordering keeps books of equal name in a fixed order.
QString KimutatasService::konyvekSql()
{
    return str("SELECT IktatoKonyvID, IKNev FROM IktIktatoKonyv WHERE Aktiv = 1 AND IKEv = :Ev AND %1 "
               "ORDER BY IKNev, IktatoKonyvID")
        .arg(IktSzervSzuro::Feltetel(str("SzervID")));
}

QString KimutatasService::savokSql()
{
    return str("SELECT SavID, SavMegnev FROM IktSavok WHERE SavIktatoKonyv = :IktKonyvID AND %1 "
               "ORDER BY SavAlsohatar, SavID")
        .arg(IktSzervSzuro::Feltetel(str("SzervEgysegID")));
}

// With :Jog11047 at 0 the second half is not needed, so even an officer without a unit row is
// listed. Using IN instead of a join keeps an officer with several unit rows to one line.
QString KimutatasService::eloadokSql()
{
    // An officer of one of the user's units: a unit row of the officer passes the unit filter.
    return str("SELECT DolgozoID, DolgozoNev FROM Dolgozo WHERE Aktiv = 1 AND TipusID = 1 AND "
               "(0 = :Jog11047 OR DolgozoID IN (SELECT SD.DolgozoID FROM IktSzervDolgozo SD WHERE %1)) "
               "ORDER BY DolgozoNev")
        .arg(IktSzervSzuro::Feltetel(str("SD.SzervID")));
}

QString KimutatasService::szervekSql()
{
    return str("SELECT SzervID, SzervNev FROM IktSzervEgyseg WHERE %1 ORDER BY SzervNev")
        .arg(IktSzervSzuro::Feltetel(str("SzervID")));
}

QString KimutatasService::ugyiratHelyeSql()
{
    return str("SELECT ID, Megnevezes FROM IktUgyiratHelye ORDER BY Megnevezes");
}

QString KimutatasService::ugyTipusSql()
{
    return str("SELECT ID, Megnevezes FROM IktUgyTipus ORDER BY Megnevezes");
}

// The address parts are wrapped in coalesce because a NULL operand makes a standard SQL
// concatenation NULL as a whole. A client 'A' in 'Pécs' with no street and number '5' reads "A ,
// Pécs  5", with both separating spaces kept.
QString KimutatasService::ugyfelekSql(const Dialect &d)
{
    const QString cim = d.concat({str("U.Nev"), str("' , '"), str("coalesce(U.Telepules, '')"), str("' '"),
                                  str("coalesce(U.Utca, '')"), str("' '"), str("coalesce(U.Hazszam, '')")});
    return str("SELECT U.SzeUgyfelID AS UgyfelID, U.JogiSzemelyID, U.KozosID AS KOZOSID, U.Nev AS TeljesNev, "
               "U.Telepules, U.Utca, U.Hazszam, %1 AS NevTeljesCim FROM IktCimView U ORDER BY U.Nev, U.KozosID")
        .arg(cim);
}

// The same expression supplies the code column and the front of KodMegnev, so the two cannot
// differ. Where the database function yields NULL, the stored J.Kod stands in. Rows are sorted by
// the stored code, not by the generated one.
QString KimutatasService::irattariTetelekSql(const Dialect &d)
{
    const QString kod = str(
        "coalesce(IKtIrattaritetelszamGeneralas(J.ev, J.ID, J.IktAgazatID, J.selejtid, J.LtID), J.Kod)");
    return str("SELECT J.ID, %1 AS ervenyeskod, %2 AS KodMegnev FROM IktIrattariJel J "
               "WHERE J.Aktiv = 1 AND J.ev = :Ev ORDER BY J.Kod, J.ID")
        .arg(kod, d.concat({kod, str("' - '"), str("J.Megnevezes")}));
}

QString KimutatasService::agazatCsoportokSql(const Dialect &d)
{
    return str("SELECT AgazatCsoportID, %1 AS Nev FROM IktAgazatCsoport WHERE Ev = :Ev ORDER BY ACBetu, "
               "AgazatCsoportID")
        .arg(d.concat({str("ACBetu"), str("' '"), str("ACNev")}));
}

// A branch without a letter still gets a label, because its letter is read as an empty string; the
// label then starts with the separating space.
QString KimutatasService::agazatokSql(const Dialect &d)
{
    return str("SELECT IktAgazatID, %1 AS Nev FROM IktAgazatok WHERE ev = :Ev ORDER BY AGbetu, AGSzam, IktAgazatID")
        .arg(d.concat({str("coalesce(AGbetu, '')"), str("' '"), str("AGNev")}));
}

QString KimutatasService::adatlapKodSql(const Dialect &d, const QString &tabla)
{
    return Adatlap::AdatlapService::kodListaSql(d, tabla);
}

// The order of the entries carries meaning: positions 0 to 7 are points 2 to 9, but position 8 is
// point 11, so a point number cannot always be had by adding 2 to the position.
const QList<KimutatasService::AdatlapPont> &KimutatasService::adatlapPontok()
{
    static const QList<AdatlapPont> pontok{
        {str("IktEljarasJellege"), str("EljarasJellege"), str("2. Az ügy fajtája:")},
        {str("IktHatarozatHozoSzerv"), str("IAHatHozoSzerv"), str("3. Döntést hozo szerv:")},
        {str("IktHatarozatTartalma"), str("IAHatTartalma"), str("4. Döntés formája (intézkedés):")},
        {str("IktUgyintHatarido"), str("ALUgyintIdotartamA"), str("5. Az ügyintézés időtartama:")},
        {str("IktJogEljartipus"), str("ALSajatHataskorA"), str("6. A jogorvoslati eljárás típusa:")},
        {str("IktJogEljarDonttipus"), str("ALUjraDontA"),
         str("7.  A jogorvoslati eljárás során érintett döntés tipusa:")},
        {str("IktJogEljarDontMeghoz"), str("ALMeltDontA"),
         str("8. A jogorvoslati eljárásban született döntést meghozta:")},
        {str("IktJogEljarDontTartam"), str("AL1FokHatfelulvizsgA"),
         str("9. A jogorvoslati eljárásban születet döntés tartalma:")},
        {str("IKTDontessorsa"), str("ALDontessora"), str("11. A döntés:")},
    };
    return pontok;
}

} // namespace Kimutatas
