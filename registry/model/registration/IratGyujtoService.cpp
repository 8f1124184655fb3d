/*
 * Builds SQL text for the collector windows; FoszamokSzama alone also runs its statement, while
 * the others leave named placeholders for the caller to bind. A year from EvekSql feeds :Ev of
 * KonyvekSql and FoszamSql, and a FoszamID listed there feeds AlszamSql. IREvekSql, IRFoszamSql
 * and IRAlszamSql form the same chain over the linked-case views. No state is kept between calls.
 * Filters are switched by bound mode values, so the statement text stays the same whichever filter
 * is on.
 */
#include "registry/model/registration/IratGyujtoService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

QString IratGyujtoService::EvekSql()
{
    return QStringLiteral("SELECT DISTINCT IKEv AS FLEv FROM IktIktatoKonyv WHERE Aktiv = 1 ORDER BY IKEv DESC");
}

QString IratGyujtoService::KonyvekSql(const Dialect &d)
{
    // A missing code is tested both as NULL and as an empty string: joining NULL with || would
    // blank the whole label, and an empty code would leave a bare " | " before the name.
    // IktatoKonyvID settles the order of books with equal names.
    return QStringLiteral("SELECT IktatoKonyvID, IKNev, IKKod,\n"
                          "  CASE WHEN IKKod IS NULL OR IKKod = '' THEN IKNev ELSE IKKod || ' | ' || IKNev END "
                          "AS KonyvNev\n"
                          "FROM IktIktatoKonyv\n"
                          "WHERE Aktiv = 1 AND IKEv = :Ev\n"
                          "ORDER BY %1, IktatoKonyvID")
        .arg(d.collateHu(QStringLiteral("IKNev")));
}

// Each kind switch demands the other number: :Fo 0 needs IFFoGyujto filled, :Gyujto 0 needs
// IFFoszam filled, so with both at 0 only a row holding both numbers passes. A case whose register
// book row does not exist drops out through the inner join, while a missing type, clerk or address
// merely leaves its columns NULL.
QString IratGyujtoService::FoszamSql(const Dialect &d)
{
    // The newest cases are cut off first (key descending), their registration numbers are read
    // for the rows kept only, and the list's own order is put on what was kept.
    const QString valogatas = QStringLiteral(
        "SELECT Y.* FROM (\n"
        "  SELECT F.IktFoszamID AS FoszamID, COALESCE(F.IFFoszam, F.IFFoGyujto) AS Foszam, F.IFEv,\n"
        "    F.IFTargy AS IfTargy, F.IFIktatoKonyvID AS IktatoKonyv, F.IFUgyfelID AS Ugyfel,\n"
        "    F.IFJogiSzemelyID AS JogiSzemely, T.Megnevezes AS UgyTipus, F.IFIrattariJelKod AS IrattariKod,\n"
        "    D.DolgozoNev AS Eloado, C.Nev,\n"
        "    trim(coalesce(C.Telepules, '') || coalesce(' ' || C.Utca, '') || coalesce(' ' || C.Hazszam, '')) AS Cim\n"
        "  FROM IktFoszam F\n"
        "  JOIN IktIktatoKonyv K ON K.IktatoKonyvID = F.IFIktatoKonyvID\n"
        "  LEFT JOIN IktUgyTipus T ON T.ID = F.IFUgyTipus\n"
        "  LEFT JOIN Dolgozo D ON D.DolgozoID = F.IFEloado\n"
        "  LEFT JOIN IktCimView C ON C.KozosID = F.kozosID\n"
        "  WHERE F.IFEv = :Ev AND F.Aktiv = 1\n"
        "    AND (:Fo = 1 OR F.IFFoGyujto IS NOT NULL) AND (:Gyujto = 1 OR F.IFFoszam IS NOT NULL)\n"
        "    AND (:KonyvID = 0 OR F.IFIktatoKonyvID = :KonyvID)\n"
        "    AND (:Mod = 3 OR (:Mod = 1 AND F.IFUgyfelID = :UgyfelID)\n"
        "         OR (:Mod = 2 AND F.IFJogiSzemelyID = :JogiSzemelyID))\n"
        ") Y\n"
        "WHERE 1 = 1\n"
        "  ORDER BY Y.FoszamID DESC");
    // The limit wraps the inner statement, so a filter added at "WHERE 1 = 1" searches all
    // matching cases before the cut to FoszamKorlat, not just the newest ones. The number function
    // stays outside the limit; moving it inside could call it for rows that are then thrown away.
    return QStringLiteral("SELECT X.*, iktatoFoszam_osszerak(X.FoszamID) AS ugyiratszam FROM (\n%1) X")
        .arg(d.limit(valogatas, FoszamKorlat));
}

QString IratGyujtoService::AlszamSql()
{
    // NULL and 0 both count as no party, and a document is partyless only when both columns are
    // so. With :AMod 1 and :AUgyfel 7, the client and legal person pairs (7, 0) and (NULL, 0) are
    // listed, but (0, 12) is not, since it belongs to a legal person.
    return QStringLiteral(
        "SELECT A.IktAlszamID, A.IAAlszam, A.IATargy, A.IABeerkezesideje, A.IAGyujtoUgyfelID, "
        "A.IAGyujtoJogiSzemelyID,\n"
        "  C.Nev, IKTiktatoszam_osszerak(A.IktAlszamID) AS ugyiratszam\n"
        "FROM IktAlszam A\n"
        "JOIN IktFoszam F ON F.IktFoszamID = A.IktFoszamID\n"
        "JOIN IktIktatoKonyv K ON K.IktatoKonyvID = F.IFIktatoKonyvID\n"
        "LEFT JOIN IktCimView C ON C.KozosID = A.kozosId\n"
        "WHERE A.IktFoszamID = :FoszamID AND A.Aktiv = 1\n"
        "  AND (:AMod = 3\n"
        "       OR (:AMod = 1 AND (A.IAGyujtoUgyfelID = :AUgyfel\n"
        "           OR (COALESCE(A.IAGyujtoUgyfelID, 0) = 0 AND COALESCE(A.IAGyujtoJogiSzemelyID, 0) = 0)))\n"
        "       OR (:AMod = 2 AND (A.IAGyujtoJogiSzemelyID = :AJogi\n"
        "           OR (COALESCE(A.IAGyujtoUgyfelID, 0) = 0 AND COALESCE(A.IAGyujtoJogiSzemelyID, 0) = 0))))");
}

int IratGyujtoService::FoszamokSzama(const QSqlDatabase &db, int mod, int ugyfelID, int jogiSzemelyID, int ev)
{
    // Any mode other than ModUgyfel counts by legal person, ModMinden included.
    const bool ugyfel = mod == ModUgyfel;
    const QString sql = QStringLiteral("SELECT COUNT(*) AS DB FROM IktFoszam WHERE Aktiv = 1 AND IFFoszam IS NOT NULL "
                                       "AND IFEv = ? AND %1 = ?")
                            .arg(ugyfel ? QStringLiteral("IFUgyfelID") : QStringLiteral("IFJogiSzemelyID"));
    // The values bind by position: the year first, then the party ID matching the column chosen
    // above.
    return runScalar(db, sql, {ev, ugyfel ? ugyfelID : jogiSzemelyID}).toInt();
}

QString IratGyujtoService::TamogatasSql(const QString &tabla)
{
    // A Fizetes other than P or T, or NULL, leaves the text ending in " / ". The alias is spliced
    // in at every %1, so it must be the one the surrounding FROM gives to EllForma.
    return QStringLiteral("%1.EllForma || ' / ' || CASE %1.Fizetes WHEN 'P' THEN 'Pénzben' "
                          "WHEN 'T' THEN 'Természetben' ELSE '' END")
        .arg(tabla);
}

QString IratGyujtoService::IREvekSql()
{
    return QStringLiteral("SELECT DISTINCT IFEv AS FLEv FROM iktFoszamkapcsolat ORDER BY IFEv DESC");
}

QString IratGyujtoService::IRFoszamSql()
{
    // The left join keeps cases without a benefit kind, which the last condition admits on
    // purpose; their Tamogatas comes out NULL.
    return QStringLiteral("SELECT K.Iktfoszamid, K.ugyiratszam, K.ugyfelneve, K.IfTargy, K.Eloadoneve, K.UgyfelID,\n"
                          "  K.JogiszemelyID, K.KozosID, K.EllFormaID, K.JogcimID, K.Ugytipusmegnevezese, "
                          "K.PostazoID, K.IFEv,\n"
                          "  %1 AS Tamogatas\n"
                          "FROM iktFoszamkapcsolat K\n"
                          "LEFT JOIN EllForma E ON E.EllFormaID = K.EllFormaID\n"
                          "WHERE K.IFEv = :Ev\n"
                          "  AND (:kell = 1 OR K.UgyfelID = :UgyfelID OR COALESCE(K.UgyfelID, 0) = 0)\n"
                          "  AND (:kellelform = 1 OR K.EllFormaID = :EllFormaID OR COALESCE(K.EllFormaID, 0) = 0)")
        .arg(TamogatasSql(QStringLiteral("E")));
}

QString IratGyujtoService::IRAlszamSql()
{
    return QStringLiteral("SELECT Iktfoszamid, IktAlszamID, PostazoID, IABeerkezesideje, UgyfelID, JogiSzemelyID, "
                          "Kozosid,\n"
                          "  Iktatoszam, IATargy, ugyfelneve, EllFormaID, JogcimID, IktatasIdopontja, ev\n"
                          "FROM iktalszamkapcsolat\n"
                          "WHERE Iktfoszamid = :Iktfoszamid");
}

QString IratGyujtoService::EllFormaSql(const Dialect &d)
{
    // Both texts go into one arg call, so a place marker inside an inserted text is not replaced
    // again. The parentheses make the joined expression a single operand for the collation.
    return QStringLiteral("SELECT E.EllFormaID, E.EllForma, E.Fizetes, E.Szuneteltetheto, %1 AS Tamogatas "
                          "FROM EllForma E ORDER BY %2")
        .arg(TamogatasSql(QStringLiteral("E")),
             d.collateHu(QStringLiteral("(") + TamogatasSql(QStringLiteral("E")) + QStringLiteral(")")));
}

QString IratGyujtoService::JogcimSql(const Dialect &d)
{
    const QString szoveg = QStringLiteral("J.Jogcim || ' / ' || CASE J.Folyositas WHEN 'R' THEN 'Rendszeres' "
                                          "WHEN 'E' THEN 'Egyszeri' ELSE '' END");
    // The sort repeats the displayed expression, so a change to szoveg changes text and order
    // together.
    return QStringLiteral("SELECT J.JogcimID, J.Jogcim, J.Folyositas, J.SzamolasModID AS SzamolasmodID, %1 AS JogcimText "
                          "FROM EllJogcim J ORDER BY %2")
        .arg(szoveg, d.collateHu(QStringLiteral("(") + szoveg + QStringLiteral(")")));
}
