/*
 * Checks and changes the main-number bands of register books directly in SQL, reading each answer
 * fresh from the tables. A band's save goes through SavEllenorzes, which locks, then tests limits,
 * chain, name, overlap and collectives and hands back the first refusal; the caller writes the row
 * itself and then calls GyujtoTartomany, all in one transaction. Deletions and closing open their
 * own transaction through irasTranzakcio, or join one already open. Refusals come back as texts,
 * failed statements as exceptions.
 */
#include "registry/model/numbering/IktKonyvSavService.h"
#include "common/model/base/DatabaseErrorText.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <limits>

namespace {

// The end of a band: its upper limit when it has one, else the end of the numbers.
qint64 savVege(const QVariant &felso, bool kellFelso)
{
    // An upper limit left in the row counts only while the flag is set; a set flag with a NULL
    // limit is treated as open-ended too.
    return kellFelso && !felso.isNull() ? felso.toLongLong() : std::numeric_limits<qint64>::max();
}

// NULL flags count as false.
bool igaz(const QVariant &v)
{
    return !v.isNull() && v.toInt() != 0;
}

// Work in a transaction that writes from its start (BEGIN IMMEDIATE on SQLite, as the numbering
// runs), or inside the caller's open one.
void irasTranzakcio(const QSqlDatabase &connection, const std::function<void()> &work)
{
    QSqlDatabase db = connection;
    const Dialect &d = Dialect::of(db);
    // Inside a caller's transaction the work neither commits nor rolls back: an exception passes
    // through and the caller decides about its earlier writes.
    if (d.inTransaction(db)) {
        work();
        return;
    }
    suspendPendingReads(db.connectionName());
    QSqlError error;
    if (!d.beginTransaction(db, true, &error))
        throw DatasetError(error.text(), d.errorCode(error));
    try {
        work();
        suspendPendingReads(db.connectionName());
        if (!db.commit())
            throw DatabaseError(d, db.lastError());
    } catch (...) {
        // Reached by a failed commit as well, since that throw lies inside the try; the original
        // exception goes on to the caller.
        db.rollback();
        throw;
    }
}

} // namespace

const QString IktKonyvSavService::NincsFelsoHatar = QStringLiteral(
    "Nincs beállítva az utolsó sáv felső határa! Nem lehet új sávot rögzíteni!");
const QString IktKonyvSavService::AlsoKisebbEgynel = QStringLiteral("Az alsó határ értéke men lehet 1-nél kisebb!");
const QString IktKonyvSavService::HibasHatarok = QStringLiteral("Az alsó és felső határ értéke hibásan van beállítva!");
const QString IktKonyvSavService::NemABeallitottAlso = QStringLiteral("Az alsó határ nem a beállított alsó határ!");
const QString IktKonyvSavService::MarRogzitve = QStringLiteral("A megadott adat már rögzítve lett!");
const QString IktKonyvSavService::GyujtoszamAlatt = QStringLiteral(
    "Az alsó határ nem lehet kisebb, mint a már kiadott legnagyobb gyűjtőszám + 1!");

QString IktKonyvSavService::SavraIktattak(const QString &savNev)
{
    return QStringLiteral("Hiba! A \"%1\" nevű főszámsávra történt már iktatás.").arg(savNev);
}

QString IktKonyvSavService::KonyvbeIktattak(const QString &konyvNev)
{
    return QStringLiteral("A \"%1\" nevű iktatókönyvre történt már iktatás.").arg(konyvNev);
}

IktKonyvSavService::IktKonyvSavService(const QSqlDatabase &db)
    : m_db(db)
{
}

QList<int> IktKonyvSavService::Evek(int feldolgozasEve) const
{
    const QVariant legkorabbi = runScalar(m_db,
                                          QStringLiteral("SELECT MIN(IKEv) FROM IktIktatoKonyv WHERE Aktiv <> 0"));
    // MIN over no rows yields NULL, which brings in the default year.
    const int also = legkorabbi.isNull() ? AlapLegkorabbiEv : legkorabbi.toInt();
    QList<int> evek{feldolgozasEve};
    // With 2024 and an earliest year of 2021 the list is 2024, 2023, 2022, 2021; an earliest year
    // after the processing year leaves just the processing year.
    for (int ev = feldolgozasEve - 1; ev >= also; --ev)
        evek << ev;
    return evek;
}

int IktKonyvSavService::EvSzovegbol(const QString &szoveg, int feldolgozasEve, int legkorabbiEv)
{
    const QString t = szoveg.trimmed();
    bool ok = false;
    const int ev = t.toInt(&ok);
    // Text that is not a whole number, such as "20x4", falls back in the same way as an empty one.
    if (t.isEmpty() || !ok || ev > feldolgozasEve)
        return feldolgozasEve;
    if (t.size() == 4 && ev < 1990)
        return legkorabbiEv;
    return ev;
}

bool IktKonyvSavService::EvLezart(int ev) const
{
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM IktEvzaras WHERE IktLezartEv = ?"), {ev}).toInt() > 0;
}

std::optional<qint64> IktKonyvSavService::ElvartAlsoHatar(qint64 konyvID) const
{
    // Only the first row is read, the band with the highest lower limit: with bands 1-100 and
    // 101-200 the answer is 201.
    QSqlQuery q = runStatement(m_db,
                               QStringLiteral("SELECT SavAlsohatar, SavFelsohatar, SavKellFelsohatar FROM IktSavok "
                                              "WHERE SavIktatoKonyv = ? ORDER BY SavAlsohatar DESC"),
                               {konyvID});
    if (!q.next())
        return 0;
    const qint64 also = q.value(0).toLongLong();
    // A band without "Kell felső határ" runs to the end of the numbers.
    const qint64 felso = igaz(q.value(2)) && !q.value(1).isNull() ? q.value(1).toLongLong() : 0;
    // A missing or switched-off upper limit arrives here as 0 and fails the test, so an open-ended
    // last band gives no value and blocks any further band.
    if (also < felso && felso > 0)
        return felso + 1;
    return std::nullopt;
}

bool IktKonyvSavService::AlsoHatarSzerkesztheto(qint64 savID) const
{
    QSqlQuery q = runStatement(m_db, QStringLiteral("SELECT SavAlsohatar, SavKovetkezo FROM IktSavok WHERE SavID = ?"),
                               {savID});
    if (!q.next())
        return true;
    // A NULL next number is read as 0, meaning not started. With lower limit 101, a next number of
    // 101 passes on to the case check, while 105 shows that 101 to 104 are gone.
    const qint64 kovetkezo = q.value(1).isNull() ? 0 : q.value(1).toLongLong();
    if (kovetkezo != 0 && kovetkezo != q.value(0).toLongLong())
        return false;
    // The counter alone is not enough: cases may refer to the band even when its next number
    // stands at the lower limit.
    return !VanIktatasSavra(savID);
}

bool IktKonyvSavService::VanIktatasSavra(qint64 savID) const
{
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM IktFoszam WHERE IFSavID = ?"), {savID}).toInt() > 0;
}

bool IktKonyvSavService::VanIktatasKonyvre(qint64 konyvID) const
{
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM IktFoszam WHERE IFIktatoKonyvID = ?"), {konyvID})
               .toInt()
        > 0;
}

int IktKonyvSavService::SavokSzama(qint64 konyvID) const
{
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM IktSavok WHERE SavIktatoKonyv = ?"), {konyvID}).toInt();
}

void IktKonyvSavService::Zarol(qint64 konyvID) const
{
    // The book as the collective numbering locks it (an update that changes no value, which on
    // SQLite takes the database's write lock), the bands as the main numbering does.
    runStatement(m_db,
                 QStringLiteral("UPDATE IktIktatoKonyv SET IKGyujtoKovetkezo = IKGyujtoKovetkezo "
                                "WHERE IktatoKonyvID = ?"),
                 {konyvID});
    // The rows themselves are not used; the statement runs for the lock that the dialect's suffix
    // asks for. The book comes before its bands, and that order must stay the same wherever both
    // are locked, or two transactions could wait for each other.
    runStatement(m_db,
                 QStringLiteral("SELECT SavID FROM IktSavok WHERE SavIktatoKonyv = ?") + Dialect::of(m_db).forUpdate(),
                 {konyvID});
}

IktSavEllenorzes IktKonyvSavService::SavEllenorzes(const IktSavAdat &sav) const
{
    IktSavEllenorzes e;
    Zarol(sav.konyvID);
    const bool uj = sav.savID.isNull();
    // A new band uses 0 rather than NULL, because SavID <> NULL is never true in SQL and the name
    // and overlap queries would then find no rows.
    const qint64 savID = uj ? 0 : sav.savID.toLongLong();
    const qint64 also = sav.alsoHatar.isNull() ? 0 : sav.alsoHatar.toLongLong();
    // 1.-2. The limits themselves.
    if (also < 1) {
        e.uzenet = AlsoKisebbEgynel;
        return e;
    }
    // Equal limits are refused too, so a closed band holds at least two numbers: 50-50 fails,
    // 50-51 passes.
    if (sav.kellFelsoHatar && (sav.felsoHatar.isNull() || also >= sav.felsoHatar.toLongLong())) {
        e.uzenet = HibasHatarok;
        return e;
    }
    // 3. A new band continues the chain of all the book's bands.
    if (uj && SavokSzama(sav.konyvID) > 0) {
        const std::optional<qint64> elvart = ElvartAlsoHatar(sav.konyvID);
        if (!elvart) {
            e.uzenet = NincsFelsoHatar;
            return e;
        }
        if (also != *elvart) {
            e.uzenet = NemABeallitottAlso;
            return e;
        }
    }
    // 4. The name once per book.
    if (runScalar(m_db,
                  QStringLiteral("SELECT COUNT(*) FROM IktSavok WHERE SavIktatoKonyv = ? AND SavMegnev = ? "
                                 "AND SavID <> ?"),
                  {sav.konyvID, sav.megnev, savID})
            .toInt()
        > 0) {
        e.uzenet = MarRogzitve;
        e.nevFoglalt = true;
        return e;
    }
    // The band as it is stored: a lower limit in use stays, the upper limit keeps what was taken.
    qint64 kovetkezo = 0;
    // Starting from the submitted values means that a new band, or one whose row is not found,
    // shows no change of its lower limit.
    qint64 regiAlso = also;
    QString regiNev = sav.megnev;
    if (!uj) {
        QSqlQuery q = runStatement(
            m_db, QStringLiteral("SELECT SavAlsohatar, SavKovetkezo, SavMegnev FROM IktSavok WHERE SavID = ?"),
            {savID});
        if (q.next()) {
            regiAlso = q.value(0).toLongLong();
            kovetkezo = q.value(1).isNull() ? 0 : q.value(1).toLongLong();
            regiNev = q.value(2).toString();
        }
    }
    const bool szerkesztheto = uj || AlsoHatarSzerkesztheto(savID);
    // A band in use can still be renamed or get another upper limit; only moving its lower limit
    // is refused, with the stored name in the message.
    if (also != regiAlso && !szerkesztheto) {
        e.uzenet = SavraIktattak(regiNev);
        return e;
    }
    const qint64 vege = savVege(sav.felsoHatar, sav.kellFelsoHatar);
    // The last number taken is kovetkezo - 1. With a next number of 151, an upper limit of 149 is
    // refused and 150 accepted.
    if (!uj && kovetkezo > regiAlso && kovetkezo - 1 > vege) {
        e.uzenet = HibasHatarok;
        return e;
    }
    // No overlap with any other band of the book.
    QSqlQuery masik = runStatement(m_db,
                                   QStringLiteral("SELECT SavAlsohatar, SavFelsohatar, SavKellFelsohatar FROM IktSavok "
                                                  "WHERE SavIktatoKonyv = ? AND SavID <> ?"),
                                   {sav.konyvID, savID});
    while (masik.next()) {
        const qint64 mAlso = masik.value(0).toLongLong();
        const qint64 mVege = savVege(masik.value(1), igaz(masik.value(2)));
        // Two closed ranges meet when each starts no later than the other ends. 101-200 against an
        // open-ended band from 150 is refused; against one from 201 it passes, because 201 <= 200
        // is false.
        if (also <= mVege && mAlso <= vege) {
            e.uzenet = HibasHatarok;
            return e;
        }
    }
    // The collectives given out lie below every band.
    const QVariant gyujto = runScalar(
        m_db, QStringLiteral("SELECT MAX(IFFoGyujto) FROM IktFoszam WHERE IFIktatoKonyvID = ?"), {sav.konyvID});
    // With 40 as the highest collective given out, a lower limit of 40 is refused and 41 accepted;
    // NULL means none was given out.
    if (!gyujto.isNull() && also <= gyujto.toLongLong()) {
        e.uzenet = GyujtoszamAlatt;
        return e;
    }
    // Tells the caller whether the saved row's next number should be set to the lower limit; for a
    // band in use that would hand out taken numbers again.
    e.kovetkezoAlsoHatarra = szerkesztheto;
    return e;
}

void IktKonyvSavService::GyujtoTartomany(qint64 konyvID) const
{
    const QVariant elso = runScalar(
        m_db, QStringLiteral("SELECT MIN(SavAlsohatar) FROM IktSavok WHERE SavIktatoKonyv = ?"), {konyvID});
    // Without bands there is no limit to derive, so the book's row stays untouched.
    if (elso.isNull())
        return;
    const bool vanGyujto = runScalar(m_db,
                                     QStringLiteral("SELECT COUNT(*) FROM IktFoszam WHERE IFIktatoKonyvID = ? "
                                                    "AND IFFoGyujto IS NOT NULL"),
                                     {konyvID})
                               .toInt()
        > 0;
    // Once collectives exist only their upper limit moves, since returning the counter to 1 would
    // give out the same numbers again. A lowest band from 101 sets the limit to 100.
    if (vanGyujto)
        runStatement(m_db, QStringLiteral("UPDATE IktIktatoKonyv SET IKGyujtoFelsoHatar = ? WHERE IktatoKonyvID = ?"),
                     {elso.toLongLong() - 1, konyvID});
    else
        runStatement(m_db,
                     QStringLiteral("UPDATE IktIktatoKonyv SET IKGyujtoFelsoHatar = ?, IKGyujtoKovetkezo = 1 "
                                    "WHERE IktatoKonyvID = ?"),
                     {elso.toLongLong() - 1, konyvID});
}

QString IktKonyvSavService::SavTorles(qint64 savID) const
{
    QString uzenet;
    irasTranzakcio(m_db, [&] {
        QSqlQuery q = runStatement(
            m_db, QStringLiteral("SELECT SavIktatoKonyv, SavMegnev FROM IktSavok WHERE SavID = ?"), {savID});
        // A band that is already gone counts as deleted: the empty text is returned.
        if (!q.next())
            return;
        const qint64 konyvID = q.value(0).toLongLong();
        const QString nev = q.value(1).toString();
        q.finish();
        // The book's ID had to be read first, but the case count must follow the lock, or a number
        // could be taken from the band between the count and the delete.
        Zarol(konyvID);
        if (VanIktatasSavra(savID)) {
            uzenet = SavraIktattak(nev);
            // Leaves only the lambda; the transaction still ends normally, with no value changed.
            return;
        }
        runStatement(m_db, QStringLiteral("DELETE FROM IktSavok WHERE SavID = ?"), {savID});
        // Deleting the lowest band raises the room for collectives: with bands from 101 and 201,
        // removing the first moves the limit from 100 to 200.
        GyujtoTartomany(konyvID);
    });
    return uzenet;
}

QString IktKonyvSavService::KonyvTorles(qint64 konyvID) const
{
    QString uzenet;
    irasTranzakcio(m_db, [&] {
        const QString nev = runScalar(m_db, QStringLiteral("SELECT IKNev FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"),
                                      {konyvID})
                                .toString();
        Zarol(konyvID);
        // Bands alone also block the deletion, so a book must first be emptied through SavTorles.
        if (SavokSzama(konyvID) > 0 || VanIktatasKonyvre(konyvID)) {
            uzenet = KonyvbeIktattak(nev);
            return;
        }
        runStatement(m_db, QStringLiteral("DELETE FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"), {konyvID});
    });
    return uzenet;
}

void IktKonyvSavService::KonyvLezaras(qint64 konyvID, bool lezart) const
{
    // Needs no Zarol, as it reads nothing first and its single update decides on no earlier value.
    irasTranzakcio(m_db, [&] {
        runStatement(m_db, QStringLiteral("UPDATE IktIktatoKonyv SET Lezart = ? WHERE IktatoKonyvID = ?"),
                     {lezart ? 1 : 0, konyvID});
    });
}
