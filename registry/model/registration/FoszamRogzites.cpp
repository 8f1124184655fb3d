/*
 * Works out the starting values of a new case, looks up what a case type, archive item or band
 * implies, and passes checking, saving and giving back a number to IktatasService. That service is
 * built anew for each call from the connection, window, user and program type kept here, so no
 * case data stays in the object between calls. Checking and saving first send the row through the
 * same conversion of its codes, so both work on the same values.
 */
#include "registry/model/registration/FoszamRogzites.h"

#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "registry/model/registration/IktSablonAtvetel.h"
#include "registry/model/registration/SzerelesService.h"

namespace {

// NULL, an invalid value and text that is not a number all become 0, which the methods below treat
// as "none".
qint64 foszamRogzitesSzam(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? 0 : v.toLongLong();
}

} // namespace

// Turns a typed year into the last day of that year: "2031" gives 31 December 2031. Empty text
// returns the untouched default result, while "1899" or "abc" gives an invalid date and ok false.
FoszamSelejtezesiEv foszamSelejtezesiEv(const QString &szoveg)
{
    FoszamSelejtezesiEv e;
    const QString s = szoveg.trimmed();
    if (s.isEmpty())
        return e;
    bool szam = false;
    const int ev = s.toInt(&szam);
    e.datum = szam && ev >= 1900 ? QDate(ev, 12, 31) : QDate();
    e.ok = e.datum.isValid();
    return e;
}

FoszamRogzites::FoszamRogzites(QSqlDatabase db, QString ablak, int userID, int programType)
    : m_db(std::move(db)),
      m_ablak(std::move(ablak)),
      m_userID(userID),
      m_programType(programType)
{
}

const QStringList &FoszamRogzites::Oszlopok()
{
    static const QStringList oszlopok = {
        QStringLiteral("IFFoszam"),          QStringLiteral("IFEv"),               QStringLiteral("IFIktatoKonyvID"),
        QStringLiteral("IFSavID"),           QStringLiteral("IFSzervEgysegID"),    QStringLiteral("IFTargy"),
        QStringLiteral("IFUgyTipus"),        QStringLiteral("IFAgazatID"),         QStringLiteral("IFIrattariJel"),
        QStringLiteral("IFIrattariJelKod"),  QStringLiteral("IFUgyiratHelye"),     QStringLiteral("kozosID"),
        QStringLiteral("IFUgyfelID"),        QStringLiteral("IFJogiSzemelyID"),    QStringLiteral("IFEloado"),
        QStringLiteral("IFEljarastInditotta"), QStringLiteral("IFEljarasJellege"), QStringLiteral("IFEloirat"),
        QStringLiteral("IFEloiratID"),       QStringLiteral("IFUtoirat"),          QStringLiteral("IFUtoiratID"),
        QStringLiteral("IFEgyebEloirat"),    QStringLiteral("IFMegjegyzes"),       QStringLiteral("IFhataridobe"),
        QStringLiteral("IFirataridatum"),    QStringLiteral("IFSelejtezesdatuma"), QStringLiteral("IFLevertardatuma"),
        QStringLiteral("IktAllapotID"),      QStringLiteral("Aktiv")};
    return oszlopok;
}

QString FoszamRogzites::PartnerSql()
{
    // The row with KozosID 0 stands first through its Sorrend of 0, and the persons follow by
    // name. ORDER BY uses column positions, so the column order matters. The label goes into a
    // quoted literal and must not contain an apostrophe.
    return QStringLiteral("SELECT 0 AS KozosID, '%1' AS NevSzulido, 0 AS Sorrend\n"
                          "UNION ALL\n"
                          "SELECT KozosID, NevSzulido, 1 AS Sorrend FROM IktCimView\n"
                          "ORDER BY 3, 2")
        .arg(FoszamRogzitesSzoveg::IsmeretlenUgyfel);
}

FoszamUjErtekek FoszamRogzites::ujErtekek(const FoszamUjAdatok &a) const
{
    FoszamUjErtekek u;
    // Setting a field again overwrites its value and moves its name to the end of sorrend, so each
    // name occurs there once, at its last setting. IFIrattariJel, set to 0 in step 1, moves behind
    // the band's fields if step 5 sets it again.
    const auto tesz = [&u](const char *mezo, const QVariant &v) {
        const QString nev = QString::fromLatin1(mezo);
        u.mezok.insert(nev, v);
        u.sorrend.removeAll(nev);
        u.sorrend << nev;
    };
    // 1.
    tesz("IFEv", a.ev);
    tesz("Aktiv", true);
    tesz("IktAllapotID", FoszamAllapot::Iktatott);
    for (const char *nulla : {"IFJogiSzemelyID", "IFUgyfelID", "IFUgyTipus", "IFIrattariJel"})
        tesz(nulla, 0);
    // 2. The officer row of the window's user.
    if (a.eloado > 0)
        tesz("IFEloado", a.eloado);
    // 3. The location of a new case.
    if (a.ugyiratHelyeKey > 0) {
        // A location that no longer exists leaves the field unset and only fills uzenet; the
        // remaining steps still run.
        if (runScalar(m_db, QStringLiteral("SELECT COUNT(*) AS db FROM IktUgyiratHelye WHERE ID = ?"),
                      {a.ugyiratHelyeKey})
                .toInt()
            > 0)
            tesz("IFUgyiratHelye", a.ugyiratHelyeKey);
        else
            u.uzenet = FoszamRogzitesSzoveg::UgyiratHelyeHibas;
    }
    // 4. The only band offered.
    qint64 sav = a.aktualisSav;
    // With no band or several, no band is written, but the caller's current band stays in sav and
    // still decides the unit in step 6.
    if (a.savok.size() == 1) {
        sav = a.savok.first();
        tesz("IFSavID", sav);
        tesz("IFIktatoKonyvID", savKonyvEgyseg(sav).first);
    }
    // 5. The book's default archive item.
    if (a.aktualisKonyv != 0) {
        const QList<QVariantList> konyv =
            runRows(m_db, QStringLiteral("SELECT IFIrattariJel, IFIrattariJelKod FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"),
                    {a.aktualisKonyv});
        // Without a positive default item, the 0 from step 1 stays and no item code is set.
        if (!konyv.isEmpty() && foszamRogzitesSzam(konyv.first().value(0)) > 0) {
            tesz("IFIrattariJel", konyv.first().value(0));
            tesz("IFIrattariJelKod", konyv.first().value(1));
        }
    }
    // 6. The unit of the band.
    if (sav != 0)
        tesz("IFSzervEgysegID", savKonyvEgyseg(sav).second);
    return u;
}

QVariantMap FoszamRogzites::sablonbol(const QVariant &sablonID) const
{
    return IktSablonAtvetel::FoszamAtvetel(IktSablonAtvetel::FoszamSablon(m_db, sablonID));
}

qint64 FoszamRogzites::ugytipusAgazata(const QVariant &ugytipus) const
{
    // No case type means no query. A type without a row or without a branch also gives 0, so the
    // caller cannot tell these cases apart.
    if (foszamRogzitesSzam(ugytipus) <= 0)
        return 0;
    return foszamRogzitesSzam(
        runScalar(m_db, QStringLiteral("SELECT IktAgazatID FROM IktUgyTipus WHERE ID = ?"), {ugytipus}));
}

qint64 FoszamRogzites::ugytipusTetele(const QVariant &ugytipus) const
{
    if (foszamRogzitesSzam(ugytipus) <= 0)
        return 0;
    return foszamRogzitesSzam(
        runScalar(m_db, QStringLiteral("SELECT IktIratariID FROM IktUgyTipus WHERE ID = ?"), {ugytipus}));
}

qint64 FoszamRogzites::tetelUgytipusa(const QVariant &tetel) const
{
    if (foszamRogzitesSzam(tetel) <= 0)
        return 0;
    // Read from the item's own ugytipusid, not by searching for the case type that names this
    // item, so it need not be the inverse of ugytipusTetele.
    return foszamRogzitesSzam(
        runScalar(m_db, QStringLiteral("SELECT ugytipusid FROM IktIrattariJel WHERE ID = ?"), {tetel}));
}

std::pair<qint64, qint64> FoszamRogzites::savKonyvEgyseg(const QVariant &savID) const
{
    // The book comes first and the unit second; an unknown band gives 0 for both.
    const QList<QVariantList> sor = runRows(
        m_db, QStringLiteral("SELECT SavIktatoKonyv, SzervEgysegID FROM IktSavok WHERE SavID = ?"), {savID});
    if (sor.isEmpty())
        return {0, 0};
    return {foszamRogzitesSzam(sor.first().value(0)), foszamRogzitesSzam(sor.first().value(1))};
}

MegorzesiDatumok FoszamRogzites::datumok(const QVariant &tetel, const QDate &irattarba,
                                         const MegorzesiDatumok &most) const
{
    // Without a valid archiving date there is nothing to count from, so the present dates are
    // returned unchanged.
    if (!irattarba.isValid())
        return most;
    return CalcIrattariHataridok(irattarba, IktatasService(m_db, m_ablak, m_userID, m_programType).irattariTetel(tetel),
                                 most);
}

namespace {

// The window shows "none" of a code as 0; the row keeps no reference to a missing row.
FoszamMentes foszamRogzitesKodok(const FoszamMentes &f)
{
    FoszamMentes sor = f;
    for (const char *kod : {"IFUgyTipus", "IFAgazatID", "IFUgyiratHelye", "IFEloado", "IFEljarastInditotta",
                            "IFEljarasJellege"}) {
        const QString nev = QString::fromLatin1(kod);
        // The contains test is needed because a missing field would also read as 0 and be added as
        // NULL, giving the save a field that the caller never set. So an IFEloado of 0 becomes
        // NULL, 12 stays and an absent one stays absent.
        if (sor.mezok.contains(nev) && foszamRogzitesSzam(sor.mezok.value(nev)) <= 0)
            sor.mezok.insert(nev, QVariant(QMetaType::fromType<int>()));
    }
    return sor;
}

} // namespace

QList<IktatasProblema> FoszamRogzites::problemak(const FoszamMentes &f) const
{
    return IktatasService(m_db, m_ablak, m_userID, m_programType).foszamProblemai(foszamRogzitesKodok(f));
}

IktatasEredmeny FoszamRogzites::ment(const FoszamMentes &f, qint64 atvezetesForras) const
{
    const FoszamMentes sor = foszamRogzitesKodok(f);
    // The link to a source case is made only when a new case is recorded; with no source, or for a
    // case that already has an id, it is a plain save.
    if (atvezetesForras == 0 || f.id != 0)
        return IktatasService(m_db, m_ablak, m_userID, m_programType).mentFoszam(sor);
    // The new case's id is known only after the save, so the source's entry has to come second.
    // Both happen in one transaction, and the entry is skipped when the save fails.
    return iktatasTranzakcio(m_db, [&] {
        const IktatasEredmeny e = IktatasService(m_db, m_ablak, m_userID, m_programType).mentFoszam(sor);
        if (e.ok)
            SzerelesService(m_db).utoiratBeirasa(atvezetesForras, e.id);
        return e;
    });
}

IktatasEredmeny FoszamRogzites::visszaad(int ev, qint64 savID, qint64 foszam) const
{
    return IktatasService(m_db, m_ablak, m_userID, m_programType).visszaadFoszam(ev, savID, foszam);
}
