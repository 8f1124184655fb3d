/*
 * Turns a year's central filing items into the local filing plan: it records which items are
 * chosen, counts them for the window's buttons and starts the routines that generate or delete the
 * plan. The choice is kept in the database, in Kijelol of IktIrattariJelkozos, and not in this
 * object, so the tree queries and the counts see a change as soon as it is written. An item whose
 * Aktualis is '-' does not apply to the chosen kind; the shared condition Alkalmazhato keeps such
 * items out of the trees and of the bulk choosing. TipusFrissites rewrites Aktualis, so the trees
 * and Allapot have to be read again after it.
 */
#include "registry/model/archive/SelectKozosIratarijelService.h"

#include "database/Routines.h"
#include "registry/model/numbering/IktOnkormTipus.h"
#include "registry/model/numbering/IktRutinok.h"
#include "platform/data/Dataset.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>

namespace select_kozos {

// An item that applies to the chosen kind.
const QString Alkalmazhato = QStringLiteral("(Aktualis IS NULL OR Aktualis <> '-')");

} // namespace select_kozos

SelectKozosIratarijelService::SelectKozosIratarijelService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QString SelectKozosIratarijelService::Leiras()
{
    return QStringLiteral(
        "A baloldali mezőben 78/2012. (XII. 28.) BM rendelet mellékletében szereplő tételek szerepelnek, a jobb "
        "oldali mezőben az intézménynél használni kívánt tételek szerepelnek. Be kell sorolni az egyes tételeket az "
        "önkormányzathoz.\nElőtte állítsa be az önkormányzat típusát. A besorolás az ablak középső részén található "
        "gombok segítségével lehetséges.");
}

QString SelectKozosIratarijelService::Kesz(int ev)
{
    return QStringLiteral("A %1 évi irattári terv elkészült.").arg(ev);
}

QString SelectKozosIratarijelService::Hiba(int r, int v)
{
    return QStringLiteral("Hibás adatbázis művelet.\rHibaszám: %1.-%2").arg(r).arg(v);
}

QString SelectKozosIratarijelService::TorlesKerdes(int ev)
{
    return QStringLiteral("%1 év  irattári tételeit szeretné törölni ?").arg(ev);
}

QString SelectKozosIratarijelService::TorlesTiltott(int ev)
{
    return QStringLiteral("%1 évi  irattári tételeket nem lehet törölni !").arg(ev);
}

// The first arg() fills %1 with the year and the second fills %2 with the count, so swapping them
// would exchange the two numbers in the question.
QString SelectKozosIratarijelService::UgyiratKerdes(int ev, int db)
{
    return QStringLiteral("%1 évben %2 ügyiratnak van irattári tétele. Még mindig szeretné törölni az irattári "
                          "tételeket ?")
        .arg(ev)
        .arg(db);
}

QString SelectKozosIratarijelService::NyomtatasKerdes(int ev)
{
    return QStringLiteral("%1 évben irattári tétellel rendelkező ügyiratokat szeretné kinyomtatni ?").arg(ev);
}

QString SelectKozosIratarijelService::MegtartasKerdes(int ev)
{
    return QStringLiteral("%1 évben irattári tételket szeretné úgy kitörölni hogy azok meg maradjanak amikhez van "
                          "ügyirat hozzá rendelve ?")
        .arg(ev);
}

QString SelectKozosIratarijelService::Torolve(int ev)
{
    return QStringLiteral("A %1 évi irattári terv törlésre került.").arg(ev);
}

// The id closes the sort so that groups with the same letter and name keep a fixed order.
QString SelectKozosIratarijelService::CsoportSql()
{
    return QStringLiteral("SELECT AgazatCsoportID, AcBetu, ACNev, AcBetu || ' ' || ACNev AS Megnevezes "
                          "FROM IKTKozpontiAgazatCsoport\n"
                          "WHERE Ev = :Ev AND Aktiv = 1\n"
                          "ORDER BY AcBetu, ACNev, AgazatCsoportID");
}

// Joining a NULL with || gives NULL, so coalesce keeps the label of a branch that has no code; its
// name then follows a blank.
QString SelectKozosIratarijelService::AgazatSql()
{
    return QStringLiteral("SELECT IktAgazatID, AgazatCsoportID, AGAgazat, AGnev, "
                          "coalesce(AGAgazat, '') || ' ' || AGnev AS Megnevezes FROM IKTKozpontiAgazatok\n"
                          "WHERE AgazatCsoportID = :AgazatCsoportID AND Aktiv = 1\n"
                          "ORDER BY AGAgazat, AGnev, IktAgazatID");
}

// The label is the code, a bar and the first 16 characters of the name, with the dots added
// whatever the length: "A101" and "Önkormányzati rendeletek" give "A101 | Önkormányzati re...".
QString SelectKozosIratarijelService::TetelSql(bool kijelolt)
{
    return QStringLiteral("SELECT ID, IktAgazatID, Megnevezes, aktiratarijel, "
                          "coalesce(aktiratarijel, '') || ' | ' || substr(coalesce(Megnevezes, ''), 1, 16) || '...' "
                          "AS TetelNev FROM IktIrattariJelkozos\n"
                          "WHERE IktAgazatID = :IktAgazatID AND Aktiv = 1 AND Kijelol = %1 AND %2\n"
                          "ORDER BY ugykorszam, ID")
        .arg(kijelolt ? 1 : 0)
        .arg(select_kozos::Alkalmazhato);
}

QList<int> SelectKozosIratarijelService::Evek() const
{
    return IktOnkormTipus::KozosEvek(m_db);
}

void SelectKozosIratarijelService::TipusFrissites(int ev, int tipusID)
{
    // The column comes from the kind map, never from the row's text.
    const QString oszlop = IktOnkormTipus::Oszlop(tipusID);
    // An unknown kind ends here before any statement, so both Aktualis and the codes stay as they
    // were.
    if (oszlop.isEmpty())
        return;
    // A column name cannot be a bound value, so it is put into the text; that is why it may come
    // only from the kind map. Inactive items of the year are rewritten too.
    runStatement(m_db, QStringLiteral("UPDATE IktIrattariJelkozos SET Aktualis = %1 WHERE Ev = ?").arg(oszlop), {ev});
    AktualisKodok(ev);
}

void SelectKozosIratarijelService::AktualisKodok(int ev)
{
    const RoutineResult r = IktRutinok::aktualisKodok(m_db, ev);
    r.throwIfFailed();
}

// There is no condition, so the setting reaches the items of all years, inactive ones included.
void SelectKozosIratarijelService::KellLt(bool kell)
{
    runStatement(m_db, QStringLiteral("UPDATE IktIrattariJelkozos SET KellLt = ?"), {kell ? 1 : 0});
}

// Items that do not apply are cleared as well, which also removes choices left over from another
// kind.
void SelectKozosIratarijelService::ValasztasTorles(int ev)
{
    runStatement(m_db, QStringLiteral("UPDATE IktIrattariJelkozos SET Kijelol = 0 WHERE Aktiv = 1 AND Ev = ?"), {ev});
}

// Goes by the key alone and does not test whether the item is active or applies to the kind.
void SelectKozosIratarijelService::Kijelol(const QVariant &id, bool kijelol)
{
    runStatement(m_db, QStringLiteral("UPDATE IktIrattariJelkozos SET Kijelol = ? WHERE ID = ?"),
                 {kijelol ? 1 : 0, id});
}

// The same condition holds for choosing and clearing, so an item with Aktualis '-' keeps its
// Kijelol either way.
void SelectKozosIratarijelService::AgazatKijelol(int ev, const QVariant &agazatID, bool kijelol)
{
    runStatement(m_db,
                 QStringLiteral("UPDATE IktIrattariJelkozos SET Kijelol = ? WHERE Aktiv = 1 AND Ev = ? "
                                "AND IktAgazatID = ? AND %1")
                     .arg(select_kozos::Alkalmazhato),
                 {kijelol ? 1 : 0, ev, agazatID});
}

void SelectKozosIratarijelService::MindKijelol(int ev, bool kijelol)
{
    // The two directions cover different rows: choosing takes only applicable items, clearing
    // takes every active item of the year.
    if (kijelol)
        runStatement(m_db,
                     QStringLiteral("UPDATE IktIrattariJelkozos SET Kijelol = 1 WHERE Aktiv = 1 AND Ev = ? AND %1")
                         .arg(select_kozos::Alkalmazhato),
                     {ev});
    else
        ValasztasTorles(ev);
}

// Counts in one pass over the year's active items. With two chosen applicable items, one chosen
// item marked '-' and three applicable ones not chosen, the result is 2, 3 and 3. A sum over no
// rows is NULL, which coalesce turns into 0.
SelectKozosIratarijelService::Valasztas SelectKozosIratarijelService::Allapot(int ev) const
{
    QSqlQuery q = runStatement(
        m_db,
        QStringLiteral("SELECT coalesce(sum(CASE WHEN Kijelol = 1 AND %1 THEN 1 ELSE 0 END), 0), "
                       "coalesce(sum(CASE WHEN Kijelol = 0 AND %1 THEN 1 ELSE 0 END), 0), "
                       "coalesce(sum(CASE WHEN Kijelol = 1 THEN 1 ELSE 0 END), 0) "
                       "FROM IktIrattariJelkozos WHERE Aktiv = 1 AND Ev = ?")
            .arg(select_kozos::Alkalmazhato),
        {ev});
    Valasztas v;
    if (q.next()) {
        v.valasztott = q.value(0).toInt();
        v.nemValasztott = q.value(1).toInt();
        v.osszes = q.value(2).toInt();
    }
    return v;
}

// The tests run in order and a later one overrides an earlier one, so keszites ends up following
// osszes alone: counts 2, 3 and 3 give both bulk buttons, okTiltas and keszites, while 0, 3 and 0
// give only mindJobbra and okTiltas.
SelectKozosIratarijelService::Gombok SelectKozosIratarijelService::Engedelyezes(const Valasztas &v)
{
    Gombok g;
    if (v.valasztott > 0) {
        g.keszites = true;
        g.mindBalra = true;
    }
    if (v.nemValasztott > 0) {
        g.okTiltas = true;
        g.keszites = false;
        g.mindJobbra = true;
    }
    if (v.osszes == 0) {
        g.okTiltas = true;
        g.keszites = false;
    } else {
        g.keszites = true;
    }
    return g;
}

// COUNT of a column skips NULLs, so local groups without a link to a central one do not count as a
// plan.
bool SelectKozosIratarijelService::VanTerv(int ev) const
{
    return runScalar(m_db, QStringLiteral("SELECT COUNT(KozpontiCsoportID) FROM IktAgazatCsoport WHERE Ev = ?"), {ev})
               .toInt()
        != 0;
}

int SelectKozosIratarijelService::TetelDb(int ev) const
{
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM IktIrattariJel WHERE Aktiv = 1 AND ev = ?"), {ev})
        .toInt();
}

int SelectKozosIratarijelService::UgyiratDb(int ev) const
{
    return runScalar(m_db,
                     QStringLiteral("SELECT COUNT(*) FROM IktFoszam WHERE IFIrattariJel IS NOT NULL AND IFEv = ?"),
                     {ev})
        .toInt();
}

// A failure reported in the result is not thrown: the caller has to look at both r and v. An empty
// GeneralasTorzs selects the regular routine; either way the year before is passed as the earlier
// one, 2023 for 2024.
SelectKozosIratarijelService::Eredmeny SelectKozosIratarijelService::Generalas(int ev, int userID)
{
    const RoutineResult r = GeneralasTorzs ? RoutineRegistry::run(m_db, QStringLiteral("IktIratarijelgeneral"),
                                                                  [&](RoutineCall &c) {
                                                                      return GeneralasTorzs(c, ev, ev - 1, userID);
                                                                  })
                                           : IktRutinok::tervGeneralas(m_db, ev, ev - 1, userID);
    return {r.code, r.rows.value(0, QStringLiteral("retval")).toInt()};
}

void SelectKozosIratarijelService::Torles(int ev, bool megtart)
{
    const RoutineResult r = IktRutinok::tervTorles(m_db, ev, megtart);
    // Unlike Generalas, this throws on a failed result. When the routine gives no message, the
    // text that the year's items cannot be deleted stands in, and the routine's code goes along.
    if (!r.ok())
        throw DatasetError(r.message.isEmpty() ? TorlesTiltott(ev) : r.message, r.code);
}
