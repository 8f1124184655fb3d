/*
 * Maintains collective numbers, the IktFoszam rows whose IFFoszam is NULL: it builds the list
 * statements, saves, closes, reopens, deletes and restores them, and writes audit lines to AdmLog.
 * Ment and allapotValtas read the stored row into a map, lay the new values over it, pass it
 * through Elokeszit for the derived columns and write it back. These changes run in
 * gyujtoTranzakcio, so a refusal or exception also takes back the audit lines written on the same
 * connection. GyujtoOszlopok ties together the reading, inserting and updating of a row. The lists
 * come back as SQL text whose named placeholders the caller binds.
 */
#include "registry/model/registration/GyujtoFoszamService.h"

#include "registry/model/shell/IktatasdatumaService.h"
#include "database/Routines.h"
#include "registry/model/numbering/IktSzamozas.h"
#include "registry/model/numbering/IktatoLogRoutines.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "registry/model/registration/IktatasNaplo.h"
#include "registry/model/registration/IktatasService.h"

#include <QSqlQuery>
#include <functional>

namespace GyujtoFoszamSzoveg {

// The number goes in through a plain %1, so it appears without digit grouping: 12345 stays 12345.
QString torlesKerdes(qint64 szam)
{
    return QStringLiteral("A(z) %1 gyűjtőt töröltként jelöli meg?").arg(szam);
}

QString torolve(qint64 szam)
{
    return QStringLiteral("A(z) %1 gyűjtő összes alszáma törölt alszám lett.").arg(szam);
}

QString visszaallitasKerdes(qint64 szam)
{
    return QStringLiteral("A(z) %1 gyűjtőt visszaállítja élőnek?").arg(szam);
}

QString alszamokVisszaallitasa(qint64 szam)
{
    return QStringLiteral("A(z) %1 gyűjtő összes alszámát visszaállítja élőnek?").arg(szam);
}

QString visszaallitva(qint64 szam)
{
    return QStringLiteral("A(z) %1 gyűjtő vissza lett állítva élőnek.").arg(szam);
}

} // namespace GyujtoFoszamSzoveg

namespace gyujto_foszam_service {

// The columns a save reads and writes, in the order the row is read.
const QStringList GyujtoOszlopok = {
    QStringLiteral("IFEv"),           QStringLiteral("IFFoGyujto"),         QStringLiteral("IFIktatoKonyvID"),
    QStringLiteral("IFSzervEgysegID"), QStringLiteral("IFTargy"),           QStringLiteral("IFGyujtoElintIdo"),
    QStringLiteral("IFIrattariJel"),  QStringLiteral("IFIrattariJelKod"),   QStringLiteral("IFAgazatID"),
    QStringLiteral("IktAllapotID"),   QStringLiteral("Aktiv"),              QStringLiteral("IFirataridatum"),
    QStringLiteral("IFSelejtezesdatuma"), QStringLiteral("IFLevertardatuma"), QStringLiteral("IFLogolas"),
};

// A missing map key and a database NULL both count as empty here, which lets Valtozott compare a
// partial row with a stored one.
bool gyujtoUres(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// NULL and text that is no number both become 0, so callers can test "no item" with a single <= 0.
qint64 gyujtoSzam(const QVariant &v)
{
    return gyujtoUres(v) ? 0 : v.toLongLong();
}

// A date value of the window or of the database; empty and 0 are no date.
QDate gyujtoDatum(const Dialect &d, const QVariant &v)
{
    if (gyujtoUres(v))
        return {};
    // The order of the tests matters: real date types are taken as they are, and only other values
    // go through text and the dialect.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // The text is trimmed only for the emptiness test; "0" must match exactly. Both are stopped
    // here so that the dialect is not asked to parse them.
    if (v.toString().trimmed().isEmpty() || v.toString() == QLatin1String("0"))
        return {};
    return d.dateFromSql(v);
}

// An invalid date becomes a null value that still has the type QDate. gyujtoKotes recognises it by
// that type and binds NULL, so a retention date that no longer applies is cleared in the row.
QVariant gyujtoDatumErtek(const QDate &date)
{
    return date.isValid() ? QVariant(date) : QVariant(QMetaType::fromType<QDate>());
}

// Values as the database takes them: dates through the dialect, no date as NULL, flags as numbers.
QVariant gyujtoKotes(const Dialect &d, const QVariant &v)
{
    // A null value of type QDate also enters this branch: toDate() is then invalid and an untyped
    // null is bound.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().isValid() ? d.dateToSql(v.toDate()) : QVariant();
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0; // flags are stored as 0/1
    return v;
}

// Runs work in the case service's transaction; a refusal of work rolls back and comes back
// as it stands.
GyujtoEredmeny gyujtoTranzakcio(const QSqlDatabase &db, const std::function<GyujtoEredmeny()> &work)
{
    GyujtoEredmeny eredmeny;
    const IktatasEredmeny e = iktatasTranzakcio(db, [&]() -> IktatasEredmeny {
        eredmeny = work();
        if (!eredmeny.ok)
            throw DatasetError(eredmeny.uzenet);
        return {};
    });
    // Also covers work throwing by itself: eredmeny then still has its default ok = true and must
    // be set to failed here.
    if (!e.ok) {
        eredmeny.ok = false;
        eredmeny.uzenet = e.uzenet;
    }
    return eredmeny;
}

// Inside gyujtoTranzakcio, returning this result rolls back the work done so far; outside it, as
// in Lezar, it only carries the message.
GyujtoEredmeny gyujtoHiba(const QString &uzenet)
{
    GyujtoEredmeny e;
    e.ok = false;
    e.uzenet = uzenet;
    return e;
}

// The collective's columns as they are stored; empty when there is none.
QVariantMap gyujtoSor(const QSqlDatabase &db, qint64 id)
{
    const QList<QVariantList> rows = runRows(
        db,
        QStringLiteral("SELECT %1 FROM IktFoszam WHERE IktFoszamID = ? AND IFFoszam IS NULL")
            .arg(GyujtoOszlopok.join(QStringLiteral(", "))),
        {id});
    QVariantMap sor;
    if (rows.isEmpty())
        return sor;
    // The position works as the key because the SELECT was joined from this same list; a column
    // added to GyujtoOszlopok is therefore read and written without further changes.
    for (qsizetype i = 0; i < GyujtoOszlopok.size(); ++i)
        sor.insert(GyujtoOszlopok[i], rows.first().value(i));
    return sor;
}

// Updates the given columns of the collective.
void gyujtoFrissit(const QSqlDatabase &db, qint64 id, const QVariantMap &sor)
{
    const Dialect &d = Dialect::of(db);
    QStringList sets;
    QVariantList binds;
    for (const QString &oszlop : GyujtoOszlopok) {
        if (!sor.contains(oszlop))
            continue;
        sets << oszlop + QStringLiteral(" = ?");
        binds << gyujtoKotes(d, sor.value(oszlop));
    }
    // The id belongs to the last placeholder, after all the SET values, so it has to be appended
    // after the loop.
    binds << id;
    runRows(db, QStringLiteral("UPDATE IktFoszam SET %1 WHERE IktFoszamID = ?").arg(sets.join(QStringLiteral(", "))),
            binds);
}

// An unknown state gives an empty name, so the audit line is still written, with a blank in that
// place.
QString allapotNeve(const QSqlDatabase &db, int allapot)
{
    const QVariant v = runScalar(db, QStringLiteral("SELECT Megnevezes FROM IKTFoszamallapot WHERE IktAllapotID = ?"),
                                 {allapot});
    return v.isNull() ? QString() : v.toString();
}

} // namespace gyujto_foszam_service

using namespace gyujto_foszam_service;

// QSqlDatabase is a handle, and its copy shares the caller's connection; the statements here
// therefore take part in a transaction already open on it.
GyujtoFoszamService::GyujtoFoszamService(const QSqlDatabase &db, const QString &ablak, int userID, int programType)
    : m_db(db),
      m_ablak(ablak),
      m_userID(userID),
      m_programType(programType)
{
}

// --- lists ---

QString GyujtoFoszamService::ListaSql(bool konyvSzerint) const
{
    const Dialect &d = Dialect::of(m_db);
    // The generated item code is preferred and J.Kod is used when it is NULL. The surrounding CASE
    // keeps the whole text NULL for a collective without an item, instead of showing a lone space.
    const QString generalt = QStringLiteral("IKtIrattaritetelszamGeneralas(J.ev, J.ID, J.IktAgazatID, J.selejtid, J.LtID)");
    // The item's text is part of the statement, not a query per shown row.
    return QStringLiteral("SELECT F.IktFoszamID, F.IFEv, F.IFFoGyujto, F.IFIktatoKonyvID, F.IFSzervEgysegID, "
                          "F.IFTargy, F.IFGyujtoElintIdo, F.IFIrattariJel, F.IFIrattariJelKod, F.IFAgazatID, "
                          "F.IktAllapotID, F.Aktiv, F.IFirataridatum, F.IFSelejtezesdatuma, F.IFLevertardatuma, "
                          "F.IFLogolas, F.IFMegjegyzes, F.IFSavID, F.RogzitoID, F.RogzitesDatuma, "
                          "J.Kod AS IrattariKod, J.Megnevezes AS IrattariMegnev, "
                          "CASE WHEN J.ID IS NULL THEN NULL ELSE %1 END AS IrattariTetel, "
                          "E.Megnevezes AS ElintIdo, E.NapokSzama AS ElintNapSzam, "
                          "A.Megnevezes AS foszamallapotneve "
                          "FROM IktFoszam F "
                          "LEFT JOIN IktIrattariJel J ON J.ID = F.IFIrattariJel "
                          "LEFT JOIN IktElintezesiIdo E ON E.ID = F.IFGyujtoElintIdo "
                          "LEFT JOIN IKTFoszamallapot A ON A.IktAllapotID = F.IktAllapotID "
                          "WHERE F.IFEv = :EV AND F.IFFoszam IS NULL%2")
        .arg(d.concat({QStringLiteral("coalesce(%1, J.Kod)").arg(generalt), QStringLiteral("' '"),
                       QStringLiteral("coalesce(J.Megnevezes, '')")}),
             konyvSzerint ? QStringLiteral(" AND F.IFIktatoKonyvID = :KONYV") : QString());
}

QList<int> GyujtoFoszamService::Evek() const
{
    return IktatasdatumaService::IktatasEvek(m_db);
}

QString GyujtoFoszamService::KonyvSql(bool mindenKonyv) const
{
    // :USERID is in the statement only when mindenKonyv is false, so the caller must bind to
    // match. A book with no row in IktSavok drops out: MIN over nothing is NULL, and NULL > 1 is
    // not true. With lowest bands 501 and 1001 the minimum is 501 and the book is listed; with 1
    // it is not. A book without IKKod shows its name alone, with no " | " in front.
    const Dialect &d = Dialect::of(m_db);
    return QStringLiteral("SELECT K.IktatoKonyvID, CASE WHEN K.IKKod IS NULL THEN K.IKNev ELSE %1 END AS Konyv, "
                          "K.SzervID, K.Lezart, K.IFIrattariJel, K.IFIrattariJelKod, K.IKNev "
                          "FROM IktIktatoKonyv K "
                          "WHERE K.IKEv = :EV AND K.Aktiv = 1 AND K.IKGyujtoFelsoHatar > 0 "
                          "AND (SELECT MIN(S.SavAlsohatar) FROM IktSavok S WHERE S.SavIktatoKonyv = K.IktatoKonyvID) > 1"
                          "%2 ORDER BY %3")
        .arg(d.concat({QStringLiteral("K.IKKod"), QStringLiteral("' | '"), QStringLiteral("K.IKNev")}),
             mindenKonyv ? QString()
                         : QStringLiteral(" AND K.SzervID IN (SELECT SzervID FROM IktSzervDolgozo WHERE UserID = "
                                          ":USERID)"),
             d.collateHu(QStringLiteral("K.IKNev")));
}

QString GyujtoFoszamService::IrattariJelSql() const
{
    // The alias Megnevezes carries the code and name together, so the bare name has to come back
    // under another alias, Nev. The ordering repeats the code expression, which makes items
    // without a generated code sort by their Kod.
    const Dialect &d = Dialect::of(m_db);
    const QString generalt = QStringLiteral("coalesce(IKtIrattaritetelszamGeneralas(ev, ID, IktAgazatID, selejtid, "
                                            "LtID), Kod)");
    return QStringLiteral("SELECT ID, %1 AS Megnevezes, Kod, Megnevezes AS Nev, selejtezesev, Ltev, Bmjel, "
                          "IktAgazatID, LtID FROM IktIrattariJel WHERE Aktiv = 1 AND ev = :EV "
                          "AND IktAgazatID IS NOT NULL ORDER BY %2")
        .arg(d.concat({generalt, QStringLiteral("' '"), QStringLiteral("Megnevezes")}), generalt);
}

QString GyujtoFoszamService::AgazatSql() const
{
    return QStringLiteral("SELECT IktAgazatID, %1 AS Megnevezes FROM IktAgazatok ORDER BY AGAgazat")
        .arg(Dialect::of(m_db).concat({QStringLiteral("AGAgazat"), QStringLiteral("' '"), QStringLiteral("AGNev")}));
}

QString GyujtoFoszamService::ElintIdoSql()
{
    return QStringLiteral("SELECT ID, Megnevezes, NapokSzama FROM IktElintezesiIdo ORDER BY NapokSzama");
}

// Here the stored Kod wins and the generated code is the fallback, the reverse of IrattariJelSql
// and ListaSql, so the two texts can differ for the same item. There is no filter on Aktiv or
// year, which lets an old collective still show its item. An item with code A12 and name Levelek
// gives "A12|Levelek".
QString GyujtoFoszamService::IrattariJelSzoveg(const QVariant &irattariJel) const
{
    if (gyujtoSzam(irattariJel) <= 0)
        return {};
    const QList<QVariantList> rows = runRows(
        m_db,
        QStringLiteral("SELECT coalesce(Kod, IKtIrattaritetelszamGeneralas(ev, ID, IktAgazatID, selejtid, LtID)), "
                       "Megnevezes FROM IktIrattariJel WHERE ID = ?"),
        {irattariJel});
    if (rows.isEmpty())
        return {};
    return rows.first().value(0).toString() + QLatin1Char('|') + rows.first().value(1).toString();
}

// --- state of the window ---

bool GyujtoFoszamService::EvLezart(int ev) const
{
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM IktEvzaras WHERE IktLezartEv = ?"), {ev}).toInt() > 0;
}

// Every flag starts as false, so a missing or unknown state permits none of the four actions, and
// a NULL flag counts as 0.
GyujtoFoszamService::AllapotJelzok GyujtoFoszamService::Jelzok(const QVariant &allapot) const
{
    AllapotJelzok j;
    if (gyujtoUres(allapot))
        return j;
    const QList<QVariantList> rows = runRows(
        m_db,
        QStringLiteral("SELECT CanModify, CanDelete, CanClose, CanOpen FROM IKTFoszamallapot WHERE IktAllapotID = ?"),
        {allapot});
    if (rows.isEmpty())
        return j;
    const QVariantList &r = rows.first();
    j.modify = gyujtoSzam(r.value(0)) != 0;
    j.del = gyujtoSzam(r.value(1)) != 0;
    j.close = gyujtoSzam(r.value(2)) != 0;
    j.open = gyujtoSzam(r.value(3)) != 0;
    return j;
}

// --- save ---

const QStringList &GyujtoFoszamService::MentettOszlopok()
{
    return GyujtoOszlopok;
}

// Only the keys of uj are examined, so a column the caller leaves out is no change. Going from
// empty to filled, or back, counts as one. Filled values are compared as text, so the number 5 and
// the string "5" are equal despite their different types.
bool GyujtoFoszamService::Valtozott(const QVariantMap &regi, const QVariantMap &uj)
{
    static const QStringList kivetelek = {QStringLiteral("RogzitoID"), QStringLiteral("RogzitesDatuma"),
                                          QStringLiteral("IFMegjegyzes"), QStringLiteral("IFEgyebEloirat"),
                                          QStringLiteral("IFLogolas"), QStringLiteral("IktFoszamID")};
    for (auto it = uj.cbegin(); it != uj.cend(); ++it) {
        // These columns are skipped whatever the case of the key, while the lookup in regi below
        // is case-sensitive, so the keys of uj must be spelled like those of regi.
        if (kivetelek.contains(it.key(), Qt::CaseInsensitive))
            continue;
        const QVariant r = regi.value(it.key());
        if (gyujtoUres(r) != gyujtoUres(it.value()))
            return true;
        if (!gyujtoUres(r) && r.toString() != it.value().toString())
            return true;
    }
    return false;
}

// Without a valid IFirataridatum it returns before touching sor, so retention dates already there
// are kept. Otherwise both dates are overwritten; the ones now in the row are passed to the
// computation as input.
void GyujtoFoszamService::Hataridok(QVariantMap &sor) const
{
    const Dialect &d = Dialect::of(m_db);
    const QDate irattarba = gyujtoDatum(d, sor.value(QStringLiteral("IFirataridatum")));
    if (!irattarba.isValid())
        return;
    const IrattariTetelAdat tetel = IktatasService(m_db, m_ablak, m_userID, m_programType)
                                        .irattariTetel(sor.value(QStringLiteral("IFIrattariJel")));
    MegorzesiDatumok most;
    most.selejtezes = gyujtoDatum(d, sor.value(QStringLiteral("IFSelejtezesdatuma")));
    most.levertar = gyujtoDatum(d, sor.value(QStringLiteral("IFLevertardatuma")));
    const MegorzesiDatumok uj = CalcIrattariHataridok(irattarba, tetel, most);
    sor.insert(QStringLiteral("IFSelejtezesdatuma"), gyujtoDatumErtek(uj.selejtezes));
    sor.insert(QStringLiteral("IFLevertardatuma"), gyujtoDatumErtek(uj.levertar));
}

// Works on sor in place, and its order matters: the number must be there before the audit line and
// e.szam read it. On failure the caller must drop sor and leave the transaction with the error. It
// writes neither IktFoszam nor the documents; that is left to Ment and allapotValtas.
GyujtoEredmeny GyujtoFoszamService::Elokeszit(QVariantMap &sor, bool uj, bool valtozott) const
{
    // A new one first takes its number: the routine's lock is the save's first statement.
    if (uj) {
        // Pending reads on the connection are suspended before the routine is called, and the
        // guard bare lives only to the end of this block, so the later statements run under the
        // usual settings.
        suspendPendingReads(m_db.connectionName());
        RoutineSavepointsOff bare(m_db);
        const IktSzamozasEredmeny r = IktSzamozas(m_db).takeCollectiveNumber(
            sor.value(QStringLiteral("IFEv")).toInt(), sor.value(QStringLiteral("IFIktatoKonyvID")));
        const qint64 szam = r.number;
        // A negative number means that the book has none left and gets its own text; other
        // failures pass on the routine's message. A result with code Elutasitva does not stop the
        // save by itself as long as the number is not negative.
        if (szam < 0 || (!r.ok() && r.code != IktSzamozasHiba::Elutasitva))
            return gyujtoHiba(szam < 0 ? GyujtoFoszamSzoveg::NincsSzabad : r.message);
        sor.insert(QStringLiteral("IFFoGyujto"), szam);
        // A new row has no earlier state to differ from, so it is stored with IFLogolas 0 whatever
        // the caller passed.
        valtozott = false;
    }
    // The stored code is looked up again from the item, so a code sent by the caller cannot
    // disagree with it. With no item the code in sor stays as it is.
    const QVariant tetel = sor.value(QStringLiteral("IFIrattariJel"));
    if (gyujtoSzam(tetel) > 0)
        sor.insert(QStringLiteral("IFIrattariJelKod"),
                   runScalar(m_db, QStringLiteral("SELECT Kod FROM IktIrattariJel WHERE ID = ?"), {tetel}));
    Hataridok(sor);
    const Dialect &d = Dialect::of(m_db);
    // Placing a collective in the archive moves its state along: Folyamatban with a valid
    // IFirataridatum becomes Irattarban. Other states are left alone, which lets allapotValtas set
    // Lezart and keep it.
    if (gyujtoSzam(sor.value(QStringLiteral("IktAllapotID"))) == FoszamAllapot::Folyamatban
        && gyujtoDatum(d, sor.value(QStringLiteral("IFirataridatum"))).isValid()) {
        // Written before the state in sor changes, and after a new collective got its number,
        // since the line quotes that number.
        naplo(IktNaplo::GyujtoAllapot,
              {QString::number(gyujtoSzam(sor.value(QStringLiteral("IFFoGyujto")))),
               allapotNeve(m_db, FoszamAllapot::Folyamatban), allapotNeve(m_db, FoszamAllapot::Irattarban)});
        sor.insert(QStringLiteral("IktAllapotID"), FoszamAllapot::Irattarban);
    }
    // Replaces any IFLogolas that came with the fields; the flag depends only on valtozott.
    sor.insert(QStringLiteral("IFLogolas"), valtozott);
    GyujtoEredmeny e;
    e.szam = gyujtoSzam(sor.value(QStringLiteral("IFFoGyujto")));
    return e;
}

void GyujtoFoszamService::UjNaplo(qint64 id) const
{
    // The same preparation as before taking a number: pending reads are suspended, and the guard
    // covers the routine call to the end of the method.
    suspendPendingReads(m_db.connectionName());
    RoutineSavepointsOff bare(m_db);
    const RoutineResult r = IktatoLog::foszamNaplo(m_db, id);
    // A failure is thrown rather than returned, so Ment cannot go on and report the new collective
    // as saved.
    r.throwIfFailed();
}

// For a new collective mezok must hold IFEv and IFIktatoKonyvID, since nothing else supplies them
// before the number is taken. For an existing one a partial map is enough, as the other columns
// come from the stored row.
GyujtoEredmeny GyujtoFoszamService::Ment(qint64 id, const QVariantMap &mezok) const
{
    return gyujtoTranzakcio(m_db, [&]() -> GyujtoEredmeny {
        const bool uj = id == 0;
        QVariantMap regi;
        if (!uj) {
            regi = gyujtoSor(m_db, id);
            if (regi.isEmpty())
                return gyujtoHiba(QStringLiteral("Hiba! A gyűjtő nem található!"));
        } else {
            const QVariant konyv = mezok.value(QStringLiteral("IFIktatoKonyvID"));
            // Defaults of a new collective: active, in state Folyamatban, and in the unit that
            // owns the book. mezok is laid over them afterwards, so a value sent by the caller
            // wins.
            regi.insert(QStringLiteral("Aktiv"), 1);
            regi.insert(QStringLiteral("IktAllapotID"), FoszamAllapot::Folyamatban);
            regi.insert(QStringLiteral("IFSzervEgysegID"),
                        runScalar(m_db, QStringLiteral("SELECT SzervID FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"),
                                  {konyv}));
        }
        QVariantMap sor = regi;
        for (auto it = mezok.cbegin(); it != mezok.cend(); ++it)
            sor.insert(it.key(), it.value());
        // Valtozott sees the stored row and the caller's fields, not sor, so the code, dates and
        // state that Elokeszit derives do not set the change flag by themselves.
        GyujtoEredmeny e = Elokeszit(sor, uj, !uj && Valtozott(regi, mezok));
        if (!e.ok)
            return e;
        if (uj) {
            const Dialect &d = Dialect::of(m_db);
            QStringList oszlopok;
            QVariantList binds;
            for (const QString &o : GyujtoOszlopok) {
                // Columns that were neither given nor derived are left out of the INSERT, so the
                // database fills in its own defaults instead of receiving NULL.
                if (!sor.contains(o))
                    continue;
                oszlopok << o;
                binds << gyujtoKotes(d, sor.value(o));
            }
            QSqlQuery q = runStatement(
                m_db, d.insertReturning(QStringLiteral("IktFoszam"), oszlopok, QStringLiteral("IktFoszamID")), binds);
            e.id = q.next() ? q.value(0).toLongLong() : 0;
            // Has to follow the INSERT because it needs the new id.
            UjNaplo(e.id);
        } else {
            // sor began as the full stored row, so every column of GyujtoOszlopok is written
            // again, changed or not.
            gyujtoFrissit(m_db, id, sor);
            e.id = id;
        }
        return e;
    });
}

// --- actions ---

QString GyujtoFoszamService::LezarasAkadaly(qint64 id) const
{
    // Deleted documents count too.
    if (runScalar(m_db,
                  QStringLiteral("SELECT COUNT(*) FROM IktAlszam WHERE IktFoszamID = ? AND IAElintezve IS NULL"), {id})
            .toInt()
        != 0)
        return GyujtoFoszamSzoveg::Elintezetlen;
    // A NULL item and an item of 0 both count as missing.
    if (gyujtoSzam(runScalar(m_db, QStringLiteral("SELECT IFIrattariJel FROM IktFoszam WHERE IktFoszamID = ?"), {id}))
        <= 0)
        return GyujtoFoszamSzoveg::NincsTetel;
    return {};
}

// Shared path of Lezar and Nyit. The old state is read inside the transaction, so the audit line,
// the flag and the update all start from the same row.
GyujtoEredmeny GyujtoFoszamService::allapotValtas(qint64 id, int uj, int alszamAllapot) const
{
    return gyujtoTranzakcio(m_db, [&]() -> GyujtoEredmeny {
        const QVariantMap regi = gyujtoSor(m_db, id);
        if (regi.isEmpty())
            return gyujtoHiba(QStringLiteral("Hiba! A gyűjtő nem található!"));
        const int regiAllapot = int(gyujtoSzam(regi.value(QStringLiteral("IktAllapotID"))));
        naplo(IktNaplo::GyujtoAllapot, {QString::number(gyujtoSzam(regi.value(QStringLiteral("IFFoGyujto")))),
                                        allapotNeve(m_db, regiAllapot), allapotNeve(m_db, uj)});
        QVariantMap sor = regi;
        // The target state must be in sor before Elokeszit runs. Closing a collective that is
        // still Folyamatban and has a placement date would otherwise trigger the automatic step to
        // Irattarban, with a second audit line.
        sor.insert(QStringLiteral("IktAllapotID"), uj);
        GyujtoEredmeny e = Elokeszit(sor, false, regiAllapot != uj);
        if (!e.ok)
            return e;
        gyujtoFrissit(m_db, id, sor);
        // All documents of the collective take the given state, whatever theirs was and deleted
        // ones too, and are flagged as changed through IALogolas.
        runRows(m_db, QStringLiteral("UPDATE IktAlszam SET IktAlszamAllapotID = ?, IALogolas = 1 WHERE IktFoszamID = ?"),
                {alszamAllapot, id});
        e.id = id;
        return e;
    });
}

// The obstacle is checked before the transaction opens, so a refused closing writes nothing, not
// even an audit line.
GyujtoEredmeny GyujtoFoszamService::Lezar(qint64 id) const
{
    const QString akadaly = LezarasAkadaly(id);
    if (!akadaly.isEmpty())
        return gyujtoHiba(akadaly);
    return allapotValtas(id, FoszamAllapot::Lezart, AlszamAllapot::Lezart);
}

// Reopening leads to Irattarban, not back to Folyamatban, and its documents become Elintezett. No
// obstacle is checked here.
GyujtoEredmeny GyujtoFoszamService::Nyit(qint64 id) const
{
    return allapotValtas(id, FoszamAllapot::Irattarban, AlszamAllapot::Elintezett);
}

// Nothing is removed: only Aktiv goes to 0 on the collective and its documents, while IktAllapotID
// stays, so Visszaallit brings the collective back in the state it had.
GyujtoEredmeny GyujtoFoszamService::Torol(qint64 id) const
{
    return gyujtoTranzakcio(m_db, [&]() -> GyujtoEredmeny {
        const qint64 szam =
            gyujtoSzam(runScalar(m_db, QStringLiteral("SELECT IFFoGyujto FROM IktFoszam WHERE IktFoszamID = ?"), {id}));
        naplo(IktNaplo::GyujtoTorles, {QString::number(szam)});
        runRows(m_db, QStringLiteral("UPDATE IktFoszam SET Aktiv = 0 WHERE IktFoszamID = ?"), {id});
        runRows(m_db, QStringLiteral("UPDATE IktAlszam SET Aktiv = 0 WHERE IktFoszamID = ?"), {id});
        GyujtoEredmeny e;
        e.id = id;
        e.szam = szam;
        return e;
    });
}

GyujtoEredmeny GyujtoFoszamService::Visszaallit(qint64 id, bool alszamokIs) const
{
    return gyujtoTranzakcio(m_db, [&]() -> GyujtoEredmeny {
        const qint64 szam =
            gyujtoSzam(runScalar(m_db, QStringLiteral("SELECT IFFoGyujto FROM IktFoszam WHERE IktFoszamID = ?"), {id}));
        runRows(m_db, QStringLiteral("UPDATE IktFoszam SET Aktiv = 1 WHERE IktFoszamID = ?"), {id});
        // Runs in both cases. With alszamokIs every document becomes active, including one deleted
        // on its own before the collective; without it each is set to 0.
        runRows(m_db, QStringLiteral("UPDATE IktAlszam SET Aktiv = ? WHERE IktFoszamID = ?"), {alszamokIs ? 1 : 0, id});
        naplo(IktNaplo::GyujtoVisszaallitas, {QString::number(szam)});
        GyujtoEredmeny e;
        e.id = id;
        e.szam = szam;
        return e;
    });
}

// --- audit lines ---

void GyujtoFoszamService::naplo(IktNaplo esemeny, const QStringList &ertekek) const
{
    // The caption is put in front, so the callers' values start at the second place of the text;
    // their order must fit what iktNaploSor expects for the event.
    const IktNaploSor sor = iktNaploSor(esemeny, QStringList{m_ablak} + ertekek);
    // The user id goes through a subselect, so an id that is not in AdmUser is stored as NULL
    // instead of as an unknown user.
    runRows(m_db,
            QStringLiteral("INSERT INTO AdmLog (UserID, EventTypeID, EventStr, ModulID) "
                           "VALUES ((SELECT UserID FROM AdmUser WHERE UserID = ?), ?, ?, ?)"),
            {m_userID, sor.esemeny, sor.szoveg, m_programType});
}

void GyujtoFoszamService::ListaNaplo(int db) const
{
    naplo(IktNaplo::GyujtoListaMegnyitas, {QString::number(db)});
}

void GyujtoFoszamService::MegtekintesNaplo(qint64 szam) const
{
    naplo(IktNaplo::GyujtoMegtekintes, {QString::number(szam)});
}

void GyujtoFoszamService::EloadoiIvNaplo(qint64 szam) const
{
    naplo(IktNaplo::GyujtoEloadoiIv, {QString::number(szam)});
}

// --- the case officer sheet ---

QVariantMap GyujtoFoszamService::EloadoiIvAdat(qint64 id) const
{
    const QList<QVariantList> rows = runRows(
        m_db,
        QStringLiteral("SELECT F.IFFoGyujto, F.IFEv, F.IFTargy, J.Kod, J.Megnevezes, E.Megnevezes, E.NapokSzama "
                       "FROM IktFoszam F LEFT JOIN IktIrattariJel J ON J.ID = F.IFIrattariJel "
                       "LEFT JOIN IktElintezesiIdo E ON E.ID = F.IFGyujtoElintIdo "
                       "WHERE F.IFFoszam IS NULL AND F.IktFoszamID = ?"),
        {id});
    QVariantMap adat;
    if (rows.isEmpty())
        return adat;
    // These names are matched to the SELECT by position. Two of its columns are both called
    // Megnevezes, so reading by column name could not tell the item's name from the handling
    // time's. Change the list and the SELECT together.
    const QStringList nevek = {QStringLiteral("IFFoGyujto"),     QStringLiteral("IFEv"),
                               QStringLiteral("IFTargy"),        QStringLiteral("IrattariKod"),
                               QStringLiteral("IrattariMegnev"), QStringLiteral("ElintIdo"),
                               QStringLiteral("ElintNapSzam")};
    for (qsizetype i = 0; i < nevek.size(); ++i)
        adat.insert(nevek[i], rows.first().value(i));
    return adat;
}

namespace gyujto_foszam_service {

// One legend block of the sheet: cim is the title as UTF-8, and tabla is the code table, placed
// straight into the SQL text and therefore always a constant from the array below. kodSzerint
// selects ordering by Kod, otherwise by ID.
struct GyujtoJelmagyarazat {
    const char *cim;
    const char *tabla;
    bool kodSzerint;
};

// The order of the entries is the order of the blocks; JelmagyarazatCimek and Jelmagyarazat both
// walk this array, so title i belongs to row list i.
const GyujtoJelmagyarazat GyujtoJelmagyarazatok[] = {
    {"2, Az ügy fajtája", "IktEljarasJellege", true},
    {"3, A döntést:", "IktHatarozatHozoSzerv", true},
    {"4, A döntés formája", "IktHatarozatTartalma", true},
    {"5, Az ügyintézés időtartama", "IktUgyintHatarido", false},
    {"6, A döntés saját hatáskörben", "IktSajatHataskor", true},
    {"9, Az elsőfokú határozatot felülvizsgálta", "IktElsofokHatFV", false},
    {"10, Az elsőfokú határozatot", "IktElsoFokHat", true},
};

} // namespace gyujto_foszam_service

QStringList GyujtoFoszamService::JelmagyarazatCimek()
{
    QStringList cimek;
    for (const GyujtoJelmagyarazat &j : GyujtoJelmagyarazatok)
        cimek << QString::fromUtf8(j.cim);
    return cimek;
}

QList<QStringList> GyujtoFoszamService::Jelmagyarazat() const
{
    QList<QStringList> out;
    for (const GyujtoJelmagyarazat &j : GyujtoJelmagyarazatok) {
        QStringList sorok;
        const QString sql = QStringLiteral("SELECT Kod, Megnevezes FROM %1 WHERE Aktiv = 1%2")
                                .arg(QString::fromLatin1(j.tabla),
                                     j.kodSzerint ? QStringLiteral(" ORDER BY Kod") : QStringLiteral(" ORDER BY ID"));
        for (const QVariantList &r : runRows(m_db, sql))
            sorok << r.value(0).toString() + QStringLiteral(". ") + r.value(1).toString();
        // Appended even when the table has no active rows: an empty list keeps the later blocks
        // lined up with their titles.
        out << sorok;
    }
    return out;
}
