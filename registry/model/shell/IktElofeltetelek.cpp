/*
 * Checks whether the set-up data a window needs is present for the working year. Ellenoriz picks
 * the checks by kind, runs them in a fixed order and returns at the first gap, so the user sees
 * one problem at a time. Each check is a COUNT query run through van. A gap becomes either an
 * error from hiba, mostly with the entry that opens the right set-up window, or a plain notice
 * from figyelmeztetes.
 */
#include "registry/model/shell/IktElofeltetelek.h"

#include "platform/data/SqlRun.h"

namespace {

// Marks the result as failed. An empty ablak means there is no set-up window to offer.
IktElofeltetelEredmeny hiba(const QString &uzenet, const QString &ablak = QString())
{
    IktElofeltetelEredmeny r;
    r.Rendben = false;
    r.Uzenet = uzenet;
    r.BeallitoAblak = ablak;
    return r;
}

// Sets the text alone: unlike hiba it leaves Rendben at its default and names no window.
IktElofeltetelEredmeny figyelmeztetes(const QString &uzenet)
{
    IktElofeltetelEredmeny r;
    r.Uzenet = uzenet;
    return r;
}

// The main-window entries that open the set-up windows.
const QString KonyvAblak = QStringLiteral("actIktatokonyv");
const QString UgyTipusAblak = QStringLiteral("actUgytipus");
const QString SzervEgysegAblak = QStringLiteral("actSzervEgyseg");
const QString ErkeztetoAblak = QStringLiteral("Acterkeztetokonyvek");
const QString EvkezdesAblak = QStringLiteral("Actevkezdes");
const QString FeladoAblak = QStringLiteral("ActFeladoKonyv");
const QString IntezmenyAblak = QStringLiteral("aHivatalAdatok");
const QString KolcsonzesiAblak = QStringLiteral("Actkolcsonzesikonyvek");

} // namespace

IktElofeltetelek::IktElofeltetelek(const QSqlDatabase &db, int ev, bool intezmenyi)
    : m_db(db),
      m_ev(ev),
      m_intezmenyi(intezmenyi)
{
}

QString IktElofeltetelek::M1(int ev)
{
    return QStringLiteral("Hiba! Nincs iktatókönyv felvéve a %1. évre! Kérem vegyen fel legalább egy iktatókönyvet a "
                          "munka megkezdéséhez!")
        .arg(ev);
}

QString IktElofeltetelek::M2()
{
    return QStringLiteral("Hiba! Nincs Sáv felvéve! Kérem vegyen fel legalább egy sávot a munka megkezdéséhez!");
}

QString IktElofeltetelek::M3()
{
    return QStringLiteral(
        "Hiba! Nincs ügytípus felvéve! Kérem vegyen fel legalább egy Ügytípust a munka megkezdéséhez!");
}

QString IktElofeltetelek::M4()
{
    return QStringLiteral("Hiba! Nincs Szervezeti egység felvéve! Kérem vegyen fel legalább egy Szervezeti egységet "
                          "hozzá tatozó ügytípusokkal a munka megkezdéséhez!");
}

// The statement must return a single count. With evvel it must hold exactly one "?", which
// receives m_ev; without it, none.
bool IktElofeltetelek::van(const QString &sql, bool evvel) const
{
    const QVariant n = runScalar(m_db, sql, evvel ? QVariantList{m_ev} : QVariantList{});
    return n.toLongLong() > 0;
}

bool IktElofeltetelek::aktivKonyv() const
{
    return van(QStringLiteral("SELECT COUNT(*) FROM IktIktatoKonyv WHERE Aktiv = 1 AND IKEv = ?"));
}

// The join counts a band only through its book, so bands of an inactive book or of another year do
// not help.
bool IktElofeltetelek::sav() const
{
    return van(QStringLiteral("SELECT COUNT(*) FROM IktSavok s JOIN IktIktatoKonyv k ON k.IktatoKonyvID = "
                              "s.SavIktatoKonyv WHERE k.Aktiv = 1 AND k.IKEv = ?"));
}

// Case types, like the organisational units below, are counted over the whole table, with no year
// or active filter.
bool IktElofeltetelek::ugyTipus() const
{
    return van(QStringLiteral("SELECT COUNT(*) FROM IktUgyTipus"), false);
}

bool IktElofeltetelek::szervEgyseg() const
{
    return van(QStringLiteral("SELECT COUNT(*) FROM IktSzervEgyseg"), false);
}

bool IktElofeltetelek::irattariJel() const
{
    return van(QStringLiteral("SELECT COUNT(*) FROM IktIrattariJel WHERE ev = ? AND Aktiv = 1"));
}

IktElofeltetelEredmeny IktElofeltetelek::Ellenoriz(IktElofeltetel kind) const
{
    switch (kind) {
    case IktElofeltetel::Nincs: return {};
    case IktElofeltetel::A:
    case IktElofeltetel::IrattariJel:
    case IktElofeltetel::D: {
        // Has to come before the band check: with no active book sav() fails as well, and the user
        // would be told about bands while the book itself is missing.
        if (!aktivKonyv())
            return hiba(M1(m_ev), KonyvAblak);
        if (!sav())
            return hiba(M2(), KonyvAblak);
        // Case types and the archive plan are required only for kind A outside an institutional
        // registry; D, IrattariJel and an institutional A skip both.
        const bool onkormanyzati = kind == IktElofeltetel::A && !m_intezmenyi;
        if (onkormanyzati && !ugyTipus())
            return hiba(M3(), UgyTipusAblak);
        if (!szervEgyseg())
            return hiba(M4(), SzervEgysegAblak);
        // The notices come after all the errors, because returning one earlier would hide a gap
        // that has to stop the work.
        if (onkormanyzati && !irattariJel())
            return figyelmeztetes(QStringLiteral("A %1. évre nincs még beállítva irattári terv! Kérem lépjen be a "
                                                 "Törzsadatok/Irattári tételek/Irattári terv készítése menüpontba !")
                                      .arg(m_ev));
        if (kind == IktElofeltetel::D && !irattariJel())
            return figyelmeztetes(QStringLiteral("A %1 évre nincs még beállítva irattári tétel !").arg(m_ev));
        // Kind IrattariJel and an institutional A arrive here without the archive items having
        // been counted.
        return {};
    }
    // The same book and unit checks as above, but bands are not asked for.
    case IktElofeltetel::B:
        if (!aktivKonyv())
            return hiba(M1(m_ev), KonyvAblak);
        if (!szervEgyseg())
            return hiba(M4(), SzervEgysegAblak);
        return {};
    case IktElofeltetel::C:
        // An active book of the year is not enough here; its IKGyujtoFelsoHatar must also be above
        // 0. The error names no set-up window.
        if (!van(QStringLiteral(
                "SELECT COUNT(*) FROM IktIktatoKonyv WHERE Aktiv = 1 AND IKEv = ? AND IKGyujtoFelsoHatar > 0")))
            return hiba(QStringLiteral("Hiba! Nincs iktatókönyv, amibe gyűjtőszámokat lehet rögzíteni!"));
        return {};
    case IktElofeltetel::E:
        if (!van(QStringLiteral("SELECT COUNT(*) FROM IktErkeztetokonyvek WHERE Aktiv = 1 AND FLEv = ?")))
            return hiba(QStringLiteral("Hiba! Nincs Érkeztető könyv felvéve a %1. évre! Kérem vegyen fel legalább egy "
                                       "Érkezető könyvet a munka megkezdéséhez!")
                            .arg(m_ev),
                        ErkeztetoAblak);
        // An incoming-post book alone does not do: the year must also have its row in IktEvek, and
        // this error points to the year-opening entry instead.
        if (!van(QStringLiteral("SELECT COUNT(*) FROM IktEvek WHERE IKtEv = ?")))
            return hiba(QStringLiteral("Hiba! Nincs az év megnyitva a %1. évre!").arg(m_ev), EvkezdesAblak);
        return {};
    case IktElofeltetel::F:
        if (!van(QStringLiteral("SELECT COUNT(*) FROM Iktfeladokonyvek WHERE Aktiv = 1 AND FLEv = ?")))
            return hiba(QStringLiteral("Hiba! Nincs feladóköny felvéve a %1. évre! Kérem vegyen fel legalább egy "
                                       "Feladókönyvet a munka megkezdéséhez!")
                            .arg(m_ev),
                        FeladoAblak);
        // The institution's data is not kept by year, so van is called without one; with it, a
        // value would be bound to a statement that has no "?".
        if (!van(QStringLiteral("SELECT COUNT(*) FROM IktIntezmeny"), false))
            return hiba(QStringLiteral("Hiba! Nincs kitöltve az intézmény postával kapcsolatos adatai !"),
                        IntezmenyAblak);
        return {};
    case IktElofeltetel::G:
        // Unlike the other book checks this one has no Aktiv condition, so an inactive lending
        // book of the year is enough.
        if (!van(QStringLiteral("SELECT COUNT(*) FROM IktKolcsonzesikonyvek WHERE FLEv = ?")))
            return hiba(QStringLiteral("Hiba! Nincs kölcsönzési könyv felvéve! Kérem vegyen fel legalább egy "
                                       "kölcsönzési könyvet a %1 évben.")
                            .arg(m_ev),
                        KolcsonzesiAblak);
        return {};
    }
    // Every case above returns, so only a value outside those listed gets here, and it is answered
    // with the default result.
    return {};
}
