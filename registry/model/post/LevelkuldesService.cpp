/*
 * Holds the texts, statements and rules behind the dispatch book's entries. LevelAllapot::szamol
 * turns the facts about the current entry, book and user into the actions that may be offered,
 * without touching the database. The service's methods work on one connection and keep an entry
 * and its recipient row in Iktkapjak in step: mentes carries posting and takeover across after a
 * save, torlesValtas carries deletion and restoring. The rest are lookups by recipient, book or
 * sub-number.
 */
#include "registry/model/post/LevelkuldesService.h"

#include "common/model/base/DataModuleOn.h"
#include "platform/data/SqlRun.h"
#include "registry/model/post/PostaiSzolgaltatasSzabalyok.h"

#include <QSqlQuery>

namespace {

constexpr int RogzitesEsemeny = 15;
constexpr int AtvetelEsemeny = 13;
constexpr int AtveveAllapot = 4;
// Cursor positions count from 0, so 0 to 15 accept a character.
constexpr int AzonositoHossz = 16;
constexpr int BizonylatHossz = 13;

// Compares against plain ASCII ranges because QChar::isLetter would also accept accented letters
// such as "á".
bool asciiBetu(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool szamjegy(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

namespace LevelkuldesSzoveg {

QStringList varakozasLepesek()
{
    return {QStringLiteral("Inicializálás..."),
            QStringLiteral("Beállítások .."),
            QStringLiteral("Feladókönyvek .."),
            QStringLiteral("Iktatási év .."),
            QStringLiteral("Törzsadatok .."),
            QStringLiteral("Személyi adatok leválogatása ..."),
            QStringLiteral("Települések beolvasása ..."),
            QStringLiteral("Utcanevek beolvasása ..."),
            QStringLiteral("Dolgozók beolvasása ..."),
            QStringLiteral("Küldemény fajták ..."),
            QStringLiteral("Küldemény szolgáltatás ..."),
            QStringLiteral("Adatok leválogatása ...")};
}

QString kozonsegesKerdes(const QString &konyv)
{
    return QStringLiteral("Szeretne felvinni a(z) ") + konyv + QStringLiteral(" nevű feladókönyvbe ") + KozonsegesLevel
        + QStringLiteral(" küldeményt felvinni ?");
}

QString torlesKerdes(const QString &konyv, int sorszam)
{
    return QStringLiteral("A(z) %1 nevű feladókönyv %2 sorszámú bejegyzést töröltként jelöli meg?").arg(konyv).arg(sorszam);
}

QString visszaallitasKerdes(const QString &konyv, int sorszam)
{
    return QStringLiteral("A(z) %1 nevű feladókönyv %2 sorszámú bejegyzést visszaállításra jelöli meg?")
        .arg(konyv)
        .arg(sorszam);
}

QString visszaallitasMasikKerdes(const QString &konyv, int sorszam)
{
    return QStringLiteral(
               "A(z) %1 nevű feladókönyv %2 sorszámú bejegyzést nem lehet vissza állítani mert a bejegyzés szerepel ?")
        .arg(konyv)
        .arg(sorszam);
}

QString kozonsegesNaplo(const QString &ablak)
{
    return QStringLiteral("A(z) %1 nevű ablakon közönséges levelek  rögzítésre kerültek.").arg(ablak);
}

QString rogzitesNaplo(const QString &ablak, const QString &nev, const QString &azonosito)
{
    // The three texts are filled in by one arg call, so a "%2" inside a name is left as it is and
    // not taken for a placeholder.
    return QStringLiteral("A(z) %1 nevű ablakon  %2 ügyfél %3 azonosítójú kimenő levele rögzítésre került.")
        .arg(ablak, nev, azonosito);
}

QString atvetelNaplo(const QString &ablak, const QString &nev, const QString &azonosito)
{
    return QStringLiteral("A(z) %1 nevű ablakon  %2 ügyfél %3 azonosítójú kimenő levelét átvették.")
        .arg(ablak, nev, azonosito);
}

QString racsTipp(bool postazva, bool atveve)
{
    // Posting is tested first: an entry marked as taken over but not posted still shows as not
    // posted.
    if (!postazva)
        return NincsPostazva;
    return atveve ? PostazvaAtveve : Postazva;
}

} // namespace LevelkuldesSzoveg

// Works in layers: the entry's own state first, then the limits of the book and picker mode, then
// the user's right. The later layers only take permissions away, so their order matters; a rule
// granting something after them would bypass them.
LevelAllapot LevelAllapot::szamol(const Be &be)
{
    LevelAllapot a;
    const bool bongeszes = be.tetel == Szerkesztes::Bongeszes;
    bool modosithato = false;
    // While editing, posting locks the sending time but not the entry itself. An entry with atveve
    // set stays editable if atvetel is set as well, and is locked if it is not.
    if (!bongeszes) {
        // An entry being edited stays editable unless it was taken over before this edit.
        modosithato = be.tetel == Szerkesztes::Beszuras || !be.atveve || be.atvetel;
        a.kuldesiIdo = !be.postazva;
    } else if (be.masterBongeszes && !be.ures) {
        // Browsing is stricter than editing: a posted entry can no longer be opened for change.
        // Since atvettek requires posting and modosithato forbids it, the two are never both true
        // here.
        modosithato = !be.atveve && be.aktiv && !be.postazva && !be.valaszto;
        a.kuldesiIdo = !be.postazva;
        a.boritek = !be.postazva && !be.valaszto;
        a.atvettek = be.postazva && !be.atveve && be.aktiv && !be.kozonseges && !be.valaszto;
    }
    // Depends on the entry alone, so the takeover page also stays available in a closed book or
    // without the right.
    a.atvetelLap = !be.ures && be.postazva && be.atveve && !be.kozonseges;

    // A closed book and picker mode are read-only; the book's actions show only while browsing.
    const bool irhato = !be.zartKonyv && !be.valaszto && be.konyv;
    // Applies during an edit too, so a closed book overrides what the first branch allowed.
    if (!irhato)
        modosithato = false;
    // New entries can be started in an empty book, whereas the actions after this one, apart from
    // beszurhato, need an existing entry.
    a.ujTetelek = irhato && bongeszes;
    a.feladokonyv = irhato && bongeszes && !be.ures;
    a.kozonsegesKuldemeny = irhato && bongeszes && !be.ures;
    a.beszurhato = irhato;
    a.torolheto = irhato && bongeszes && !be.ures;

    // Without an entry aktiv says nothing, so an empty list falls back to the delete caption.
    a.torlesFelirat = !be.ures && !be.aktiv ? LevelkuldesSzoveg::Visszaallitas : LevelkuldesSzoveg::Torol;
    a.ugyiratLap = be.ures || !be.kozonseges;

    // Comes last so that no earlier rule can give an action back. The sending time, envelope and
    // page flags are not changed by it.
    if (!be.jog) {
        a.ujTetelek = a.kozonsegesKuldemeny = a.feladokonyv = a.atvettek = false;
        a.torolheto = false;
        a.beszurhato = false;
        modosithato = false;
    }
    a.modosithato = modosithato;
    return a;
}

namespace LevelkuldesBevitel {

// Returns the character to enter, or a null QChar to refuse it. Letters are accepted at every
// position and raised to capitals, digits only from the third: "r" at cursor 0 gives "R", "1" at
// cursor 1 is refused and at cursor 2 accepted.
QChar azonositoKarakter(int kurzor, QChar c)
{
    if (kurzor >= AzonositoHossz)
        return {};
    if (asciiBetu(c))
        return c.toUpper();
    if (kurzor >= 2 && szamjegy(c))
        return c;
    return {};
}

// Limits the length only, to cursor positions 0 to 12; the character itself is not looked at.
bool bizonylatKarakter(int kurzor, QChar)
{
    return kurzor < BizonylatHossz;
}

} // namespace LevelkuldesBevitel

LevelkuldesService::LevelkuldesService(const QSqlDatabase &db, const QString &ablak, int userID, int programType)
    : m_db(db),
      m_ablak(ablak),
      m_userID(userID),
      m_programType(programType)
{
}

QString LevelkuldesService::evekSql()
{
    return QStringLiteral("SELECT DISTINCT FLEv FROM Iktfeladokonyvek WHERE Aktiv = 1 ORDER BY FLEv DESC");
}

// The year is a named parameter the caller has to bind. The statement sets no order of its own.
QString LevelkuldesService::konyvekSql()
{
    return QStringLiteral("SELECT FeladokonyvID, Megnyitasdatuma, Zarasdatuma, Sorszam, RogzitoID, RogzitesDatuma, "
                          "Megnevezes, FLEv, Aktiv FROM Iktfeladokonyvek WHERE Aktiv = 1 AND FLEv = :FLEv");
}

// Has no condition on Aktiv, unlike the books' statement, so deleted entries stay in the list
// where they can be restored.
QString LevelkuldesService::tetelekSql()
{
    return QStringLiteral(
        "SELECT IktfeladotetelID, FeladokonyvID, FLTetelsorszam, FLfaja, FLKuldemenyazonosito, FLCimzettNev, "
        "FLTelepules, FLIranyitoszam, FLUtcanev, FLUttipus, FLHazszam, FLKuldoneve, FLUgyiratszama, IktKapjaID, "
        "IktAlszamID, FLSulydij, FLKulonszolgdij, FLUvKuldottdij, FLEgyebdij, FLOsszesen, FLMegjegyzes, FLAtvevo, "
        "FLAtvetelido, FLElkuldve, FLAtveve, RogzitoID, RogzitesDatuma, FLKuldesiido, FLEv, FLmegjeloles, "
        "FLKezbesitveID, Flkijelol, FLKozonsegeslevel, FLSuly, FLDarab, FLVakok, FLLevelID, FLOrszagID, "
        "FLUtanvetelOsszeg, FLUtanvetelBizazon, FLErtekNyilvantartasosszeg, FLCimzett_ertcsat, FLFelado_ertcsat, "
        "FLCimzett_ertcim, FLFelado_ertcim, FLElektronikusjelzes, FLe_visszajelzes, Aktiv "
        "FROM IktFeladokonyvtetelek WHERE FeladokonyvID = :FeladokonyvID");
}

// Does the follow-up work of a saved entry; the entry itself is not written here and its id must
// already be in m. No transaction is opened either, so the caller needs one around both if they
// are to succeed or fail together.
void LevelkuldesService::mentes(const LevelMentes &m, PostaiSzolgaltatasSzabalyok *szabalyok) const
{
    if (m.uj)
        SaveLogOn(m_db, m_programType, m_userID, RogzitesEsemeny,
                  m.kozonseges ? LevelkuldesSzoveg::kozonsegesNaplo(m_ablak)
                               : LevelkuldesSzoveg::rogzitesNaplo(m_ablak, m.nev, m.azonosito));
    // Zero means the entry has no recipient row to update. The flags are only ever set here, so
    // saving an entry with postazva or atveve off does not clear them.
    if (m.kapjaID != 0) {
        if (m.postazva)
            runStatement(m_db, QStringLiteral("UPDATE Iktkapjak SET IKPFeladva = 1, RogzitoID = ? WHERE IktKapjaID = ?"),
                         {m_userID, m.kapjaID});
        if (m.atveve)
            runStatement(m_db, QStringLiteral("UPDATE Iktkapjak SET IKPAtveve = 1, RogzitoID = ? WHERE IktKapjaID = ?"),
                         {m_userID, m.kapjaID});
        // Separate from atveve: that one copies the flag, while atvetel marks the takeover itself,
        // with its state and, below, its audit line.
        if (m.atvetel)
            runStatement(m_db, QStringLiteral("UPDATE Iktkapjak SET IKPAllapotID = ? WHERE IktKapjaID = ?"),
                         {AtveveAllapot, m.kapjaID});
    }
    if (m.atvetel)
        SaveLogOn(m_db, m_programType, m_userID, AtvetelEsemeny,
                  LevelkuldesSzoveg::atvetelNaplo(m_ablak, m.nev, m.azonosito));
    // The rules object is optional; with null this step is left out.
    if (szabalyok)
        szabalyok->Tarolas(m.tetelID, m.azonosito, m_programType, m_userID);
}

// Counts deleted entries as well, since Aktiv is not tested.
int LevelkuldesService::kapjaBejegyzesek(qint64 kapjaID) const
{
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM IktFeladokonyvtetelek WHERE IktKapjaID = ?"), {kapjaID})
        .toInt();
}

void LevelkuldesService::torlesValtas(qint64 tetelID, bool aktiv) const
{
    // Both updates must hold together. Deleting sets Aktiv and IKPFeladoKonyvbe to 0, which puts
    // the recipient back among the waiting ones; restoring sets both to 1 and takes it out again.
    // For an entry without a recipient the subquery yields NULL and the second update changes
    // nothing.
    runInTransaction(m_db, [&] {
        runStatement(m_db, QStringLiteral("UPDATE IktFeladokonyvtetelek SET Aktiv = ? WHERE IktfeladotetelID = ?"),
                     {int(aktiv), tetelID});
        runStatement(m_db,
                     QStringLiteral("UPDATE Iktkapjak SET IKPFeladoKonyvbe = ? WHERE IktKapjaID = "
                                    "(SELECT IktKapjaID FROM IktFeladokonyvtetelek WHERE IktfeladotetelID = ?)"),
                     {int(aktiv), tetelID});
    });
}

qint64 LevelkuldesService::kapjaKonyve(qint64 kapjaID) const
{
    // An active entry goes before a deleted one, and among equals the highest id wins. With entry
    // 10 active and entry 12 deleted, the book of entry 10 is returned.
    return runScalar(m_db,
                     QStringLiteral("SELECT FeladokonyvID FROM IktFeladokonyvtetelek WHERE IktKapjaID = ? "
                                    "ORDER BY Aktiv DESC, IktfeladotetelID DESC"),
                     {kapjaID})
        .toLongLong();
}

QString LevelkuldesService::konyvNev(qint64 konyvID) const
{
    return runScalar(m_db, QStringLiteral("SELECT Megnevezes FROM Iktfeladokonyvek WHERE FeladokonyvID = ?"), {konyvID})
        .toString();
}

int LevelkuldesService::konyvEve(qint64 konyvID) const
{
    return runScalar(m_db, QStringLiteral("SELECT FLEv FROM Iktfeladokonyvek WHERE FeladokonyvID = ?"), {konyvID}).toInt();
}

int LevelkuldesService::varakozoCimzettek() const
{
    // Repeats the waiting condition of KapjakFeladokonyvbeService's list without its joins; a
    // change to one condition has to be made in the other.
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM Iktkapjakview WHERE IKPFeladoKonyvbe = 0 "
                                          "AND IktPeloadoID IS NULL AND IKPSzervezetiID IS NULL"))
        .toInt();
}

LevelkuldesService::Ugyirat LevelkuldesService::ugyirat(qint64 alszamID) const
{
    Ugyirat u;
    // Zero stands for no sub-number, so the empty result is returned without a query.
    if (alszamID == 0)
        return u;
    // The main number is read from IktAlszam, so it is returned even when the joined IktFoszam row
    // is absent. NULL client ids become 0 in the conversion.
    QSqlQuery q = runStatement(m_db,
                               QStringLiteral("SELECT A.IktFoszamID, F.IFUgyfelID, F.IFJogiSzemelyID FROM IktAlszam A "
                                              "LEFT JOIN IktFoszam F ON F.IktFoszamID = A.IktFoszamID "
                                              "WHERE A.IktAlszamID = ?"),
                               {alszamID});
    if (q.next()) {
        u.foszamID = q.value(0).toLongLong();
        u.ugyfelID = q.value(1).toLongLong();
        u.jogiSzemelyID = q.value(2).toLongLong();
    }
    return u;
}
