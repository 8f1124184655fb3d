/*
 * Carries the lending rules and the posting of a loan or a return. The free functions decide from
 * their arguments alone and read no table: the year box, the closing of a book, the save of an
 * item. KolcsonzesService does the lookups, and once the item has its key, kikolcsonzes or
 * visszavetel changes the state of the lent document, or of the case when alszamID is 0, and sets
 * or clears its IktKolcsonzesitetelID. Cases go through foszamAllapot, which also writes the
 * AdmLog line. The posting opens no transaction, so the caller must hold one and roll it back on
 * DatasetError.
 */
#include "registry/model/archive/KolcsonzesService.h"

#include "platform/data/Dataset.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

namespace {

constexpr int NaploAblakEsemeny = 13;
// Cases and documents number their states separately: 6 is lent for a case but returned for a
// document, so the two pairs must not be mixed.
constexpr int FoszamKolcsonzott = 6;
constexpr int FoszamVisszakerult = 7;
constexpr int AlszamKolcsonzott = 5;
constexpr int AlszamVisszakerult = 6;
constexpr int ElsoKonyvEv = 2005;
// The lower limit for a fully typed year in konyvEvValasztas; a year below it is replaced by
// elsoEv, not by this value.
constexpr int LegkorabbiEv = 1990;

QString szoveg(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

// Null, blank text and 0 all mean no key; so does text that is not a number, because toLongLong
// gives 0 for it.
bool uresID(const QVariant &v)
{
    return v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty() || v.toLongLong() == 0;
}

} // namespace

namespace KolcsonzesSzoveg {

QString nyitottTetelekKerdes(int db)
{
    return QStringLiteral("Van még %1db tétel ami nem került visszaadásra ennek ellenére lezárni a könyvet?").arg(db);
}

QString nincsKonyv(int ev)
{
    return QStringLiteral("Hiba! Nincs kölcsönzési könyv felvéve! Kérem vegyen fel legalább egy kölcsönzési "
                          "könyvet a %1 évben.")
        .arg(ev);
}

QString allapotValtozas(const QString &ablak, const QString &iktatoszam, const QString &regi, const QString &uj)
{
    // The arg call with four strings fills all marks in one pass, so a "%1" inside a caption or a
    // state name is not replaced in turn.
    return QStringLiteral("A(z) %1 nevű ablakon  %2 főszámnak az állapota meg változott %3-ról %4-ra .")
        .arg(ablak, iktatoszam, regi, uj);
}

} // namespace KolcsonzesSzoveg

QString kolcsonzesiKonyvekSql()
{
    return QStringLiteral("SELECT KolcsonzesikonyvID, Megnevezes, Megnyitasdatuma, Zarasdatuma, Sorszam, FLEv, Aktiv, "
                          "RogzitoID, RogzitesDatuma FROM IktKolcsonzesikonyvek WHERE FLEv = :Ev");
}

QDate kolcsonzesiHatarido(const QDate &kolcsonzes)
{
    if (!kolcsonzes.isValid())
        return {};
    // addMonths keeps the day where the month has it and otherwise takes the month's last day.
    return kolcsonzes.addMonths(1);
}

// Has to tolerate a year still being typed, so the lower limit waits for four characters. With
// iktatasEve 2024 and elsoEv 2005, "2030" becomes 2024 and "1985" becomes 2005, both with csere
// set, while "198" is returned as 198 and the box keeps its text.
KonyvEvValasztas konyvEvValasztas(const QString &szoveg, int iktatasEve, int elsoEv)
{
    KonyvEvValasztas v;
    const QString t = szoveg.trimmed();
    // The box is refilled with the processing year, but megall tells the caller to read nothing
    // for this change.
    if (t.isEmpty()) {
        v.ev = iktatasEve;
        v.csere = true;
        v.megall = true;
        return v;
    }
    // Text that is not a number gives 0: "abcd" is then replaced by elsoEv, while "abc" stays in
    // the box with year 0.
    v.ev = t.toInt();
    if (v.ev > iktatasEve) {
        v.ev = iktatasEve;
        v.csere = true;
    } else if (t.size() == 4 && v.ev < LegkorabbiEv) {
        v.ev = elsoEv;
        v.csere = true;
    }
    return v;
}

// The order decides which message wins: a closing before the opening is reported even for a new
// book, and the open items are asked about only when neither error applies.
KonyvMentesEredmeny konyvMentesSzabaly(bool uj, const QDateTime &nyitas, const QDateTime &zaras, int nyitottTetelek,
                                       const QDateTime &most)
{
    using F = KonyvMentesEredmeny::Fajta;
    KonyvMentesEredmeny e;
    // A book without a closing time passes at once: its open items do not matter and it stays
    // active.
    if (!zaras.isValid())
        return e;
    // Equal times are accepted, and without an opening time the comparison is skipped.
    if (nyitas.isValid() && zaras < nyitas) {
        e.fajta = F::Hiba;
        e.szoveg = KolcsonzesSzoveg::ZarasKorabbi;
        return e;
    }
    if (uj) {
        e.fajta = F::Hiba;
        e.szoveg = KolcsonzesSzoveg::UjKonyvZarassal;
        return e;
    }
    // No return here, since the user may answer Yes and the caller then needs inaktiv. That
    // compares with the start of the closing day: a closing at 15:00 on 10 May makes a save at
    // 08:00 that day inactive already.
    if (nyitottTetelek > 0) {
        e.fajta = F::Kerdes;
        e.szoveg = KolcsonzesSzoveg::nyitottTetelekKerdes(nyitottTetelek);
    }
    // From the closing day itself.
    e.inaktiv = most >= zaras.date().startOfDay();
    return e;
}

// Return time and returner go together: both or neither may be saved. A returner key of 0 counts
// as not filled in.
QString tetelMentesHiba(const QDateTime &visszavetelIdeje, const QVariant &visszavevoID)
{
    const bool ido = visszavetelIdeje.isValid();
    const bool vevo = !uresID(visszavevoID);
    if (ido && !vevo)
        return KolcsonzesSzoveg::NincsVisszavevo;
    if (vevo && !ido)
        return KolcsonzesSzoveg::NincsVisszavetelIdeje;
    return {};
}

// For an item that passed tetelMentesHiba, false means that neither field is filled, so it is
// still out.
bool tetelVisszaerkezett(const QDateTime &visszavetelIdeje, const QVariant &visszavevoID)
{
    return visszavetelIdeje.isValid() && !uresID(visszavevoID);
}

// A copied QSqlDatabase refers to the same connection, so the statements of this class run inside
// the transaction the caller opened on it.
KolcsonzesService::KolcsonzesService(const QSqlDatabase &db, const QString &ablak, int userID, int programType)
    : m_db(db),
      m_ablak(ablak),
      m_userID(userID),
      m_programType(programType)
{
}

int KolcsonzesService::elsoEv() const
{
    const QVariant v = runScalar(m_db, QStringLiteral("SELECT MIN(IKEv) FROM IktIktatoKonyv WHERE Aktiv = 1"));
    // MIN over no rows still returns one row, holding null, so this test covers the case without
    // an active register book.
    return v.isNull() ? ElsoKonyvEv : v.toInt();
}

bool KolcsonzesService::lezartEv(int ev) const
{
    // The year counts as closed when it has exactly one row.
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM IktEvzaras WHERE IktLezartEv = ?"), {ev}).toInt() == 1;
}

bool KolcsonzesService::vanKonyv(int ev) const
{
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM IktKolcsonzesikonyvek WHERE FLEv = ?"), {ev}).toInt()
        > 0;
}

bool KolcsonzesService::vanTetel(qint64 konyvID) const
{
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM IktKolcsonzesitetelek WHERE KolcsonzesiKonyvID = ?"),
                     {konyvID})
               .toInt()
        > 0;
}

int KolcsonzesService::nyitottTetelek(qint64 konyvID) const
{
    // Looks at the return time only, not at the returner. The count suits the nyitottTetelek
    // argument of konyvMentesSzabaly.
    return runScalar(m_db,
                     QStringLiteral("SELECT COUNT(*) FROM IktKolcsonzesitetelek WHERE KolcsonzesiKonyvID = ? "
                                    "AND IktVisszavetelideje IS NULL"),
                     {konyvID})
        .toInt();
}

int KolcsonzesService::konyvEve(qint64 konyvID) const
{
    return runScalar(m_db, QStringLiteral("SELECT FLEv FROM IktKolcsonzesikonyvek WHERE KolcsonzesikonyvID = ?"),
                     {konyvID})
        .toInt();
}

qint64 KolcsonzesService::tetelKonyve(qint64 tetelID) const
{
    return runScalar(m_db,
                     QStringLiteral("SELECT KolcsonzesiKonyvID FROM IktKolcsonzesitetelek "
                                    "WHERE IktKolcsonzesitetelID = ?"),
                     {tetelID})
        .toLongLong();
}

KolcsonzottIrat KolcsonzesService::kolcsonzottIrat(qint64 foszamID, qint64 alszamID) const
{
    // Both statements select number, subject and place in the same order, so the code below reads
    // either by position.
    const QList<QVariantList> sorok = alszamID != 0
        ? runRows(m_db,
                  QStringLiteral("SELECT iktatoszam, IATargy, IAGyujtoUgyiratHelye FROM IktAlszamView "
                                 "WHERE IktAlszamID = ?"),
                  {alszamID})
        : runRows(m_db,
                  QStringLiteral("SELECT ugyiratszam, IFTargy, IFUgyiratHelye FROM IktFoszamView "
                                 "WHERE IktFoszamID = ?"),
                  {foszamID});
    KolcsonzottIrat k;
    if (sorok.isEmpty())
        return k;
    const QVariantList &s = sorok.first();
    k.van = true;
    k.iktatoszam = szoveg(s.value(0));
    k.targy = szoveg(s.value(1));
    // A place of 0 becomes null, so the new item does not refer to a place with key 0.
    k.hely = uresID(s.value(2)) ? QVariant() : QVariant(s.value(2).toLongLong());
    return k;
}

void KolcsonzesService::kikolcsonzes(qint64 tetelID, qint64 foszamID, qint64 alszamID, const QString &iktatoszam) const
{
    // alszamID decides: when it is set, foszamID and iktatoszam are not used, the case keeps its
    // state and no AdmLog line is written here.
    if (alszamID != 0) {
        // Any count but 1 throws, since the item would otherwise be saved with no document linked
        // to it.
        if (runStatement(m_db,
                         QStringLiteral("UPDATE IktAlszam SET IktAlszamAllapotID = ?, IktKolcsonzesitetelID = ?, "
                                        "IALogolas = 1 WHERE IktAlszamID = ?"),
                         {AlszamKolcsonzott, tetelID, alszamID})
                .numRowsAffected()
            != 1)
            throw DatasetError(QStringLiteral("Hiba! A kölcsönzött alszám nem található."));
        return;
    }
    foszamAllapot(foszamID, FoszamKolcsonzott, tetelID, iktatoszam);
}

void KolcsonzesService::visszavetel(qint64 foszamID, qint64 alszamID, const QString &iktatoszam) const
{
    if (alszamID != 0) {
        if (runStatement(m_db,
                         QStringLiteral("UPDATE IktAlszam SET IktAlszamAllapotID = ?, IktKolcsonzesitetelID = NULL, "
                                        "IALogolas = 1 WHERE IktAlszamID = ?"),
                         {AlszamVisszakerult, alszamID})
                .numRowsAffected()
            != 1)
            throw DatasetError(QStringLiteral("Hiba! A kölcsönzött alszám nem található."));
        return;
    }
    // The invalid QVariant tells foszamAllapot to clear the link.
    foszamAllapot(foszamID, FoszamVisszakerult, QVariant(), iktatoszam);
}

qint64 KolcsonzesService::foszamTetele(qint64 foszamID) const
{
    // A null link and a missing case both end as 0 through toLongLong.
    return runScalar(m_db, QStringLiteral("SELECT IktKolcsonzesitetelID FROM IktFoszam WHERE IktFoszamID = ?"),
                     {foszamID})
        .toLongLong();
}

qint64 KolcsonzesService::alszamTetele(qint64 alszamID) const
{
    return runScalar(m_db, QStringLiteral("SELECT IktKolcsonzesitetelID FROM IktAlszam WHERE IktAlszamID = ?"),
                     {alszamID})
        .toLongLong();
}

bool KolcsonzesService::iratmintaFajlVan(int iratmintaID) const
{
    return runScalar(m_db,
                     QStringLiteral("SELECT COUNT(*) FROM Iratminta WHERE IratmintaID = ? "
                                    "AND IratmintaFileName IS NOT NULL AND IratmintaFileName <> ''"),
                     {iratmintaID})
               .toInt()
        > 0;
}

QString KolcsonzesService::alszamAllapotNev(int allapot) const
{
    return szoveg(runScalar(
        m_db, QStringLiteral("SELECT Megnevezes FROM IktAlszamallapot WHERE IktAlszamAllapotID = ?"), {allapot}));
}

void KolcsonzesService::foszamAllapot(qint64 foszamID, int uj, const QVariant &tetelID, const QString &iktatoszam) const
{
    // Read before the UPDATE, which overwrites the state the audit line has to name.
    const QVariant regi = runScalar(m_db, QStringLiteral("SELECT IktAllapotID FROM IktFoszam WHERE IktFoszamID = ?"),
                                    {foszamID});
    // Stops before anything is written; a case whose state is null is treated like a missing one.
    if (regi.isNull())
        throw DatasetError(QStringLiteral("Hiba! A kölcsönzött főszám nem található."));
    // An invalid tetelID is bound as a null of type qint64, so the parameter keeps its integer
    // type while the link is cleared.
    runStatement(m_db,
                 QStringLiteral("UPDATE IktFoszam SET IktAllapotID = ?, IktKolcsonzesitetelID = ?, IFLogolas = 1 "
                                "WHERE IktFoszamID = ?"),
                 {uj, tetelID.isValid() ? tetelID : QVariant(QMetaType::fromType<qint64>()), foszamID});
    // A state without a row in IKTFoszamallapot gives an empty name, and the line is still
    // written.
    const auto nev = [this](const QVariant &allapot) {
        return szoveg(runScalar(m_db, QStringLiteral("SELECT Megnevezes FROM IKTFoszamallapot WHERE IktAllapotID = ?"),
                                {allapot}));
    };
    // The returned state is named as the item left it: 6 to 7.
    const QVariant honnan = uj == FoszamVisszakerult ? QVariant(FoszamKolcsonzott) : regi;
    // The inner SELECT gives NULL when m_userID is not in AdmUser, so the line is not stored with
    // the key of a user that does not exist. A case lent from state 2 is logged with the names of
    // 2 and 6; its return is logged as 6 to 7.
    runStatement(m_db,
                 QStringLiteral("INSERT INTO AdmLog (UserID, EventTypeID, EventStr, ModulID) "
                                "VALUES ((SELECT UserID FROM AdmUser WHERE UserID = ?), ?, ?, ?)"),
                 {m_userID, NaploAblakEsemeny,
                  KolcsonzesSzoveg::allapotValtozas(m_ablak, iktatoszam, nev(honnan), nev(uj)), m_programType});
}
