/*
 * Keeps the group registration's choice of persons and cases as two columns, kijelol and sorszam,
 * in a pair of working tables, and supplies the SQL text of the wizard's other lists. The
 * constructor only composes names and list texts; Letrehoz has to run before a row can be chosen,
 * and it stores the book and year that the filtered statements bind later. Valt, Mindet and
 * Egyiksem change the choice, Szamoz closes the gaps that unchoosing leaves, and KijeloltKulcsok
 * reads the result in position order. The methods ending in Sql run nothing: their caller executes
 * the text and binds its named parameters.
 */
#include "registry/model/registration/CsoportosiktatasService.h"

#include "common/model/lists/ListFilter.h"
#include "common/model/lists/ListQuery.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/NamedStatement.h"
#include "platform/data/SqlRun.h"
#include "platform/data/WorkTable.h"

#include <QSqlQuery>

namespace {

// The holder is a function-local static, so it is built on first use and does not depend on the
// order in which the program's other statics are initialised.
std::shared_ptr<CsoportosFuttato> &futtatoHely()
{
    static std::shared_ptr<CsoportosFuttato> f;
    return f;
}

} // namespace

QString CsoportosSzoveg::KijeloltDb(int db)
{
    return QStringLiteral("%1 db ügyfél kijelölve.").arg(db);
}

void SetCsoportosFuttato(std::shared_ptr<CsoportosFuttato> futtato)
{
    // A second registration replaces the first, and an empty pointer clears it. The old run is
    // destroyed here if nobody else holds it, so a pointer taken earlier from GetCsoportosFuttato
    // must not be used after this.
    futtatoHely() = std::move(futtato);
}

CsoportosFuttato *GetCsoportosFuttato()
{
    // The pointer is borrowed and is null while nothing is registered, so callers have to test it
    // and must not delete it.
    return futtatoHely().get();
}

CsoportosiktatasService::CsoportosiktatasService(const QSqlDatabase &db)
    : m_db(db)
{
    const Dialect &d = Dialect::of(m_db);
    const qint64 n = Dialect::newTempNumber();
    m_ugyfelek.nev = d.tempTableName(QStringLiteral("#Iktcsopalszam"), n);
    m_ugyfelek.kulcs = QStringLiteral("KozosID");
    // Each part is coalesced so that one missing part cannot turn the whole address into NULL. The
    // trim in the column list removes the spaces left at the ends by empty outer parts; an empty
    // street between a town and a house number still leaves two spaces.
    const QString cim = d.concat({QStringLiteral("coalesce(C.Telepules, '')"), QStringLiteral("' '"),
                                  QStringLiteral("coalesce(C.Utca, '')"), QStringLiteral("' '"),
                                  QStringLiteral("coalesce(C.Hazszam, '')")});
    m_ugyfelek.oszlopok = QStringLiteral("A.sorszam, A.kijelol, C.Nev AS Neve, trim(%1) AS NevTeljesCim, A.KozosID").arg(cim);
    // The left join keeps a person in the list after the address view has lost it: the row stays,
    // with an empty name. KijeloltCimViewban counts with an inner join and leaves such a person
    // out.
    m_ugyfelek.forras = QStringLiteral("FROM %1 A\nLEFT JOIN IktCimView C ON C.KozosID = A.KozosID").arg(m_ugyfelek.nev);

    m_foszamok.nev = d.tempTableName(QStringLiteral("#Iktcsopfoszam"), n);
    m_foszamok.kulcs = QStringLiteral("IktFoszamID");
    const QString jelleg = d.concat({QStringLiteral("EJ.Kod"), QStringLiteral("' | '"), QStringLiteral("EJ.MEGNEVEZES")});
    m_foszamok.oszlopok =
        QStringLiteral("A.sorszam, A.kijelol, F.IFFoszam, C.NevTeljesCim AS UgyfelNev, F.IFTargy, F.IktFoszamID, F.kozosID,"
                       " D.DolgozoNev AS EloadoNev, EI.Megnevezes AS EljarastInditottaNev, H.Megnevezes AS UgyiratHelyeNev,"
                       " coalesce(F.IFIrattariJelKod, J.Kod) AS IrattariJelNev, T.Megnevezes AS UgytipusNev,"
                       " %1 AS EljarasJellegeNev")
            .arg(jelleg);
    // The list leaves out cases that have IFFoGyujto set, although Letrehoz puts them in the
    // working table too, so the table can hold more rows than the list shows. Whoever runs this
    // text has to bind :Ev and :IktatoKonyvID; Mindet and Egyiksem take them from m_ev and
    // m_konyvID.
    m_foszamok.forras = QStringLiteral("FROM IktFoszam F\n"
                                       "JOIN %1 A ON A.IktFoszamID = F.IktFoszamID\n"
                                       "LEFT JOIN IktCimView C ON C.KozosID = F.kozosID\n"
                                       "LEFT JOIN Dolgozo D ON D.DolgozoID = F.IFEloado\n"
                                       "LEFT JOIN IktEljarastInditotta EI ON EI.ID = F.IFEljarastInditotta\n"
                                       "LEFT JOIN IktUgyiratHelye H ON H.ID = F.IFUgyiratHelye\n"
                                       "LEFT JOIN IktIrattariJel J ON J.ID = F.IFIrattariJel\n"
                                       "LEFT JOIN IktUgyTipus T ON T.ID = F.IFUgyTipus\n"
                                       "LEFT JOIN IktEljarasJellege EJ ON EJ.ID = F.IFEljarasJellege\n"
                                       "WHERE F.IFFoGyujto IS NULL AND F.IFEv = :Ev AND F.IFIktatoKonyvID = :IktatoKonyvID")
                            .arg(m_foszamok.nev);
}

void CsoportosiktatasService::Letrehoz(qint64 iktatoKonyvID, int ev)
{
    // Remembered for Mindet and Egyiksem, whose filtered lists must cover the same book and year
    // as the rows inserted below.
    m_konyvID = iktatoKonyvID;
    m_ev = ev;
    const Dialect &d = Dialect::of(m_db);
    const QString jel = d.columnType(FieldKind::Boolean);
    // The defaults matter: the inserts below and in UjSzemelyek give only the key, and the row
    // starts unchosen at position 0.
    workTableReady(m_db, m_ugyfelek.nev, QStringLiteral("KozosID INTEGER, sorszam INTEGER DEFAULT 0, kijelol %1 DEFAULT 0").arg(jel));
    workTableReady(m_db, m_foszamok.nev,
                   QStringLiteral("IktFoszamID INTEGER, sorszam INTEGER DEFAULT 0, kijelol %1 DEFAULT 0").arg(jel));
    runInTransaction(m_db, [&] {
        runStatement(m_db, QStringLiteral("INSERT INTO %1 (KozosID) SELECT KozosID FROM IktCimView").arg(m_ugyfelek.nev));
        runStatement(m_db,
                     QStringLiteral("INSERT INTO %1 (IktFoszamID) SELECT F.IktFoszamID FROM IktFoszam F "
                                    "WHERE F.IFIktatoKonyvID = ? AND F.IFEv = ?")
                         .arg(m_foszamok.nev),
                     {iktatoKonyvID, ev});
    });
}

void CsoportosiktatasService::Torol()
{
    workTableDrop(m_db, m_ugyfelek.nev);
    workTableDrop(m_db, m_foszamok.nev);
}

void CsoportosiktatasService::Valt(const CsoportosTabla &t, qint64 kulcs)
{
    // The flag is read in the same transaction that changes it. Szamoz calls runInTransaction
    // again inside this one, so that helper has to accept nested calls.
    runInTransaction(m_db, [&] {
        const QVariant jelolt =
            runScalar(m_db, QStringLiteral("SELECT kijelol FROM %1 WHERE %2 = ?").arg(t.nev, t.kulcs), {kulcs});
        // No row with this key, or a NULL flag: nothing is changed.
        if (!jelolt.isValid() || jelolt.isNull())
            return;
        if (jelolt.toInt() != 0) {
            runStatement(m_db, QStringLiteral("UPDATE %1 SET kijelol = 0, sorszam = 0 WHERE %2 = ?").arg(t.nev, t.kulcs),
                         {kulcs});
            // Closes the gap. With positions 1, 2, 3 and the second row unchosen, the third moves
            // to 2.
            Szamoz(t);
        } else {
            runStatement(m_db,
                         QStringLiteral("UPDATE %1 SET kijelol = 1, sorszam = ? WHERE %2 = ?").arg(t.nev, t.kulcs),
                         {UtolsoSorszam(t) + 1, kulcs});
        }
    });
}

void CsoportosiktatasService::Mindet(const CsoportosTabla &t, const ListFilter &filter, const QString &orderTerm)
{
    // The key is appended to the order as a tie-breaker, so rows equal in orderTerm still get a
    // repeatable numbering; with an empty orderTerm the key alone decides.
    const Dialect &d = Dialect::of(m_db);
    const QString rend = (orderTerm.isEmpty() ? QString() : orderTerm + QStringLiteral(", ")) + QStringLiteral("A.")
        + t.kulcs;
    // The three-argument arg replaces its markers in one pass, so a percent sign followed by a
    // digit inside an inserted text is not taken for another marker. Chained arg calls would lose
    // this.
    ListQuery q(d, QStringLiteral("SELECT A.%1 AS kulcs, ROW_NUMBER() OVER (ORDER BY %2) AS rn\n%3")
                       .arg(t.kulcs, rend, t.forras));
    q.setFilter(filter);
    QList<Param> params = q.params();
    setParamValue(params, QStringLiteral("Ev"), m_ev);
    setParamValue(params, QStringLiteral("IktatoKonyvID"), m_konyvID);
    runInTransaction(m_db, [&] {
        // Read before the update, in its transaction, because the update itself raises the
        // maximum.
        const int utolso = UtolsoSorszam(t);
        setParamValue(params, QStringLiteral("csopUtolso"), utolso);
        // The new position is the old maximum plus the row's rank in the list: with a maximum of
        // 3, a list of four rows gets 4 to 7. A chosen row of the list leaves its old position,
        // and no renumbering follows, so gaps can remain: with X at 1, Y at 2 and a list of X and
        // Z, X gets 3, Z gets 4 and Y stays at 2. The order is right all the same; only the
        // maximum then exceeds the number of chosen rows.
        runNamedStatement(m_db,
                     QStringLiteral("UPDATE %1 AS T SET kijelol = 1, sorszam = :csopUtolso + R.rn FROM (\n%2\n) R "
                                    "WHERE T.%3 = R.kulcs")
                         .arg(t.nev, q.finalSql(), t.kulcs),
                     params);
    });
}

void CsoportosiktatasService::Egyiksem(const CsoportosTabla &t, const ListFilter &filter)
{
    const Dialect &d = Dialect::of(m_db);
    // Only the keys are needed here, without any order, as the result feeds an IN condition.
    ListQuery q(d, QStringLiteral("SELECT A.%1\n%2").arg(t.kulcs, t.forras));
    q.setFilter(filter);
    QList<Param> params = q.params();
    setParamValue(params, QStringLiteral("Ev"), m_ev);
    setParamValue(params, QStringLiteral("IktatoKonyvID"), m_konyvID);
    runInTransaction(m_db, [&] {
        runNamedStatement(m_db,
                     QStringLiteral("UPDATE %1 SET kijelol = 0, sorszam = 0 WHERE %2 IN (\n%3\n)")
                         .arg(t.nev, t.kulcs, q.finalSql()),
                     params);
        // Chosen rows outside the filter keep their order but move up: if 1 to 5 are chosen and
        // the list holds 2 and 4, the rows at 1, 3 and 5 end at 1, 2 and 3.
        Szamoz(t);
    });
}

void CsoportosiktatasService::Szamoz(const CsoportosTabla &t)
{
    runInTransaction(m_db, [&] {
        // Restores the rule that an unchosen row stands at 0. The numbering below does not depend
        // on it, since it reads chosen rows only.
        runStatement(m_db, QStringLiteral("UPDATE %1 SET sorszam = 0 WHERE kijelol = 0 AND sorszam <> 0").arg(t.nev));
        // Ranks the chosen rows by their present position, with the key deciding between equal
        // ones, and writes only rows whose position differs: 1, 3, 7 becomes 1, 2, 3 with two rows
        // updated.
        runStatement(m_db,
                     QStringLiteral("UPDATE %1 AS T SET sorszam = R.rn FROM (SELECT %2 AS kulcs, ROW_NUMBER() OVER "
                                    "(ORDER BY sorszam, %2) AS rn FROM %1 WHERE kijelol = 1) R "
                                    "WHERE T.%2 = R.kulcs AND T.sorszam <> R.rn")
                         .arg(t.nev, t.kulcs));
    });
}

int CsoportosiktatasService::UtolsoSorszam(const CsoportosTabla &t) const
{
    // The coalesce gives 0 when no row is chosen, so the first row chosen by Valt gets position 1.
    return runScalar(m_db, QStringLiteral("SELECT COALESCE(MAX(sorszam), 0) FROM %1 WHERE kijelol = 1").arg(t.nev))
        .toInt();
}

int CsoportosiktatasService::Kijelolt(const CsoportosTabla &t) const
{
    // Counts flags and not positions, so the number holds even when the positions have gaps.
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE kijelol = 1").arg(t.nev)).toInt();
}

QList<qint64> CsoportosiktatasService::KijeloltKulcsok(const CsoportosTabla &t) const
{
    QList<qint64> out;
    // Uses the same order and tie-breaker as Szamoz, so the keys come out alike before and after a
    // renumbering.
    QSqlQuery q = runStatement(
        m_db, QStringLiteral("SELECT %2 FROM %1 WHERE kijelol = 1 ORDER BY sorszam, %2").arg(t.nev, t.kulcs));
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}

int CsoportosiktatasService::UjSzemelyek()
{
    // Rows already present keep their flag and position, and persons gone from the view are not
    // removed. The result is the number of rows added, 0 when the view has nobody new.
    return runStatement(m_db, QStringLiteral("INSERT INTO %1 (KozosID) SELECT C.KozosID FROM IktCimView C "
                                             "WHERE NOT EXISTS (SELECT 1 FROM %1 A WHERE A.KozosID = C.KozosID)")
                                  .arg(m_ugyfelek.nev))
        .numRowsAffected();
}

int CsoportosiktatasService::KijeloltUgyfelek(bool jogi) const
{
    // The sign of KozosID separates the two kinds, and 0 counts as a client. With 5, 12 and -3
    // chosen, jogi false gives 2 and true gives 1.
    return runScalar(m_db, QStringLiteral("SELECT COUNT(F.KozosID) FROM %1 F WHERE F.KozosID %2 0 AND F.kijelol = 1")
                               .arg(m_ugyfelek.nev, jogi ? QStringLiteral("<") : QStringLiteral(">=")))
        .toInt();
}

int CsoportosiktatasService::KijeloltCimViewban() const
{
    // Can be smaller than Kijelolt for the same table, because the inner join drops chosen persons
    // that the view no longer has.
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM %1 A JOIN IktCimView C ON C.KozosID = A.KozosID "
                                          "WHERE A.kijelol = 1")
                               .arg(m_ugyfelek.nev))
        .toInt();
}

QString CsoportosiktatasService::FoszamSablonSql() const
{
    const Dialect &d = Dialect::of(m_db);
    // The generated item number is preferred; where the function yields NULL, the item's stored
    // Kod is shown instead.
    const QString tetel = d.concat({QStringLiteral("coalesce(IKtIrattaritetelszamGeneralas(J.ev, J.ID, J.IktAgazatID, "
                                                   "J.selejtid, J.LtID), J.Kod)"),
                                    QStringLiteral("' '"), QStringLiteral("J.Megnevezes")});
    const QString jelleg = d.concat({QStringLiteral("EJ.Kod"), QStringLiteral("' | '"), QStringLiteral("EJ.MEGNEVEZES")});
    // Left joins throughout, so a template with an unset or vanished code is still listed, only
    // without that name. Unlike the sub-templates, these are not filtered by Aktiv, and the item's
    // year comes back as IrattariJelEv.
    return QStringLiteral("SELECT S.IktSablonFoszamID, S.IktSablonFoszamNev, S.IFTargy, S.IFUgyTipus, S.IFIrattariJel,"
                          " S.IFSzervEgysegID, S.IFUgyiratHelye, S.IFEloado, S.IFEljarastInditotta, S.IFEljarasJellege,"
                          " T.Megnevezes AS UgytipusNev, %1 AS IrattariJelNev, J.ev AS IrattariJelEv,"
                          " SZ.SzervNev AS SzervEgysegNev, H.Megnevezes AS UgyiratHelyeNev, D.DolgozoNev AS EloadoNev,"
                          " EI.Megnevezes AS EljarastInditottaNev, %2 AS EljarasJellegeNev\n"
                          "FROM IktSablonFoszam S\n"
                          "LEFT JOIN IktUgyTipus T ON T.ID = S.IFUgyTipus\n"
                          "LEFT JOIN IktIrattariJel J ON J.ID = S.IFIrattariJel\n"
                          "LEFT JOIN IktSzervEgyseg SZ ON SZ.SzervID = S.IFSzervEgysegID\n"
                          "LEFT JOIN IktUgyiratHelye H ON H.ID = S.IFUgyiratHelye\n"
                          "LEFT JOIN Dolgozo D ON D.DolgozoID = S.IFEloado\n"
                          "LEFT JOIN IktEljarastInditotta EI ON EI.ID = S.IFEljarastInditotta\n"
                          "LEFT JOIN IktEljarasJellege EJ ON EJ.ID = S.IFEljarasJellege")
        .arg(tetel, jelleg);
}

QString CsoportosiktatasService::AlszamSablonSql() const
{
    const Dialect &d = Dialect::of(m_db);
    // Builds the "code | name" display for a joined table's alias; the three tables using it must
    // therefore have both a Kod and a MEGNEVEZES column.
    const auto kodos = [&d](const QString &a) {
        return d.concat({a + QStringLiteral(".Kod"), QStringLiteral("' | '"), a + QStringLiteral(".MEGNEVEZES")});
    };
    return QStringLiteral("SELECT S.IktSablonAlszamID, S.IktSablonAlszamNev, S.IATargy, S.IAElintIdo, S.IAHivatkozasiSzam,"
                          " E.Megnevezes AS ElintIdoNev, HO.Megnevezes AS HataridoOkaNev, UJ.Megnevezes AS UgyiratJellegeNev,"
                          " B.Megnevezes AS BekuldoNev, CI.Megnevezes AS CimzettNev, HT.Megnevezes AS HatarozatTipusaNev,"
                          " HF.Megnevezes AS HatFormajaNev, %1 AS HatHozoSzervNev, %2 AS HatTartalmaNev,"
                          " RT.Megnevezes AS RegTevekenysegNev, D.DolgozoNev AS EloadoNev, %3 AS EljarasJellegeNev\n"
                          "FROM IktSablonAlszam S\n"
                          "LEFT JOIN IktElintezesiIdo E ON E.ID = S.IAElintIdo\n"
                          "LEFT JOIN IktHataridoOka HO ON HO.ID = S.IAHataridoOka\n"
                          "LEFT JOIN IktUgyiratJellege UJ ON UJ.ID = S.IAUgyiratJellege\n"
                          "LEFT JOIN IktBekuldo B ON B.ID = S.IABekuldo\n"
                          "LEFT JOIN IktCimzett CI ON CI.ID = S.IACimzett\n"
                          "LEFT JOIN IktHatarozatTipus HT ON HT.ID = S.IAHatarozatTipusa\n"
                          "LEFT JOIN IktHatarozatFormaja HF ON HF.ID = S.IAHatFormaja\n"
                          "LEFT JOIN IktHatarozatHozoSzerv HH ON HH.ID = S.IAHatHozoSzerv\n"
                          "LEFT JOIN IktHatarozatTartalma HTA ON HTA.ID = S.IAHatTartalma\n"
                          "LEFT JOIN IktRegTevekenyseg RT ON RT.ID = S.IARegTevekenyseg\n"
                          "LEFT JOIN Dolgozo D ON D.DolgozoID = S.IAGyujtoEloado\n"
                          "LEFT JOIN IktEljarasJellege EJ ON EJ.ID = S.IAGyujtoEljarasJellege\n"
                          "WHERE S.Aktiv = 1")
        .arg(kodos(QStringLiteral("HH")), kodos(QStringLiteral("HTA")), kodos(QStringLiteral("EJ")));
}

QString CsoportosiktatasService::IktatoKonyvSql() const
{
    // :Jog11047 is a restriction switch: 0 lifts the unit condition, any other value limits the
    // result to books of the user's units. An empty result means that the caller's book cannot be
    // used.
    return QStringLiteral("SELECT K.IktatoKonyvID, K.IKNev, K.SzervID, K.IFIrattariJel FROM IktIktatoKonyv K\n"
                          "WHERE K.IKEv = :Ev AND K.IktatoKonyvID = :IktatoKonyvID AND K.Aktiv = 1 AND (:Jog11047 = 0 OR "
                          "K.SzervID IN (SELECT SD.SzervID FROM IktSzervDolgozo SD WHERE SD.UserID = :UserID))");
}

QString CsoportosiktatasService::SavokSql() const
{
    const Dialect &d = Dialect::of(m_db);
    // A band without an upper limit is offered regardless of its next number. With a limit, the
    // limit itself can still be given out: for 500, a next number of 500 is listed and 501 is not.
    // The inner join also drops bands whose book does not exist.
    return QStringLiteral("SELECT S.SavID, S.SavMegnev, S.SavIktatoKonyv, K.IKNev, K.IFIrattariJel, S.SzervEgysegID,"
                          " SZ.SzervNev, %1 AS SavNev\n"
                          "FROM IktSavok S\n"
                          "JOIN IktIktatoKonyv K ON K.IktatoKonyvID = S.SavIktatoKonyv\n"
                          "LEFT JOIN IktSzervEgyseg SZ ON SZ.SzervID = S.SzervEgysegID\n"
                          "WHERE K.IKEv = :Ev AND K.Aktiv = 1 AND (S.SavKellFelsohatar = 0 OR S.SavKovetkezo <= S.SavFelsohatar)"
                          " AND (:KellIktKonyvID = 0 OR S.SavIktatoKonyv = :IktKonyvID)"
                          " AND (:Jog11047 = 0 OR S.SzervEgysegID IN (SELECT SD.SzervID FROM IktSzervDolgozo SD"
                          " WHERE SD.UserID = :UserID))\n"
                          "ORDER BY %2")
        .arg(d.concat({QStringLiteral("S.SavMegnev"), QStringLiteral("' - '"), QStringLiteral("K.IKNev")}),
             d.collateHu(QStringLiteral("S.SavMegnev")));
}

QString CsoportosiktatasService::SzervEgysegSql() const
{
    // The unit restriction works as in IktatoKonyvSql, with 0 in :Jog11047 listing every unit.
    return QStringLiteral("SELECT SZ.SzervID, SZ.SzervNev FROM IktSzervEgyseg SZ\n"
                          "WHERE (:Jog11047 = 0 OR SZ.SzervID IN (SELECT SD.SzervID FROM IktSzervDolgozo SD "
                          "WHERE SD.UserID = :UserID))\nORDER BY %1")
        .arg(Dialect::of(m_db).collateHu(QStringLiteral("SZ.SzervNev")));
}

QString CsoportosiktatasService::IrattariJelSql() const
{
    // ORDER BY 2 means the valid code, so inserting a column before it would change the sorting.
    return QStringLiteral("SELECT ID, coalesce(IKtIrattaritetelszamGeneralas(ev, ID, IktAgazatID, selejtid, LtID), Kod) "
                          "AS ervenyeskod, Megnevezes FROM IktIrattariJel WHERE Aktiv = 1 AND ev = :Ev ORDER BY 2");
}

bool CsoportosiktatasService::OsszegzesTovabb(int mod, int kijeloltUgyfel, int kijeloltImport, qint64 szervEgysegID,
                                              int kijeloltFoszam)
{
    // Mode 2 looks at cases alone; the other modes go by persons or import rows. The unit matters
    // only for import rows: with no person chosen and 5 import rows, unit 0 gives false and unit 7
    // gives true.
    if (mod == 2)
        return kijeloltFoszam > 0;
    return kijeloltUgyfel > 0 || (kijeloltImport > 0 && szervEgysegID > 0);
}
