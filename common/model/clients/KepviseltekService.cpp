/*
 * Lists the clients a representative stands for and copies status periods from one client to
 * another. KepviseltTabla keeps the list in a temporary table that lives as long as the object:
 * the constructor creates it, Feltolt fills it, Valt flips its flags, Kijeloltek reads the marked
 * clients and the destructor drops it. The copying is done by kepvMasolas, reached through Masolas
 * or by name through the routines that registerKepviseltekRoutines adds, and it reports its
 * progress as event rows.
 */
#include "common/model/clients/KepviseltekService.h"
#include "common/model/base/DataModuleOn.h"

#include "common/model/base/EventTable.h"
#include "database/Routines.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>
#include <QSqlError>
#include <utility>

namespace KepviseltekService {

namespace {

// Cuts the text to EsemenyHossz characters before it is stored. Callers here pass kind 1 for the
// opening and closing events, 2 for a skipped period, and 3 for reasons and the final count.
void kepvEsemeny(RoutineCall &c, const QString &text, int kind)
{
    InsertEventTable(c.db(), text.left(EsemenyHossz), kind);
}

QString kepvNev(RoutineCall &c, int ugyfelId)
{
    return c.value(QStringLiteral("SELECT UgyfelNev FROM SzeUgyfel WHERE UgyfelID = ?"), {ugyfelId}).toString();
}

// The abbreviation of a reason; empty for none.
QString kepvRovidites(RoutineCall &c, const QString &tabla, const QString &kulcs, const QVariant &id)
{
    if (id.isNull())
        return QString();
    return c.value(QStringLiteral("SELECT Rovidites FROM %1 WHERE %2 = ?").arg(tabla, kulcs), {id}).toString();
}

// Copies the source's periods of one kind (0: 2H, 1: 3H) that the destination lacks (the same
// start), with the events of that kind.
int kepvMasolas(RoutineCall &c, int hhVHhh, int forras, int cel)
{
    const bool hhh = hhVHhh == 1;
    const QString nev = kepvNev(c, cel);
    const Dialect &d = c.dialect();
    kepvEsemeny(c,
                QStringLiteral("Ügyfél: ") + nev
                    + (hhh ? QStringLiteral(" halmozottan hátrányos helyze beállítása.")
                           : QStringLiteral(" hátrányos helyzet beállítása.")),
                1);

    const RowSet sajat = c.select(
        QStringLiteral("SELECT ErvenyessegKezdete FROM SzeUgyfelHHH WHERE UgyfelID = ? AND HH_v_HHH = ?"),
        {cel, hhVHhh});
    // Starts the destination already has in this kind. Copied starts are added below, so two
    // source rows beginning on the same day yield one copy, that of the lower SzUgyfelHHHID.
    QList<QDate> kezdetek;
    for (qsizetype i = 0; i < sajat.size(); ++i)
        kezdetek << d.dateFromSql(sajat.value(i, 0));

    const RowSet forrasSorok = c.select(
        QStringLiteral("SELECT HHHOKID1, HHHOKID2, Megjegyzes1, Megjegyzes2, KezdeteHatszam, VegeHatSzam,"
                       " ErvenyessegKezdete, ErvenyessegVege, Kelte, Jogeros FROM SzeUgyfelHHH"
                       " WHERE UgyfelID = ? AND HH_v_HHH = ? ORDER BY ErvenyessegKezdete, SzUgyfelHHHID"),
        {forras, hhVHhh});
    int db = 0;
    for (qsizetype i = 0; i < forrasSorok.size(); ++i) {
        auto v = [&](const char *col) { return forrasSorok.value(i, QString::fromLatin1(col)); };
        const QDate kezdete = d.dateFromSql(v("ErvenyessegKezdete"));
        if (kezdetek.contains(kezdete)) {
            kepvEsemeny(c,
                        hhh ? QStringLiteral("A ") + nev
                                + QStringLiteral(" ügyfélnek van halmozottan hátrányos helyzete.")
                            : QStringLiteral("Az ügyfélnek van hátrányos helyzet beállítása: ") + nev,
                        2);
            continue;
        }
        // A 2H copy leaves the second reason and second remark null even when the source row has
        // them.
        c.exec(QStringLiteral("INSERT INTO SzeUgyfelHHH (UgyfelID, HHHOKID1, HHHOKID2, Megjegyzes1, Megjegyzes2,"
                              " KezdeteHatszam, VegeHatSzam, ErvenyessegKezdete, ErvenyessegVege, Kelte, Jogeros,"
                              " HH_v_HHH) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {cel, v("HHHOKID1"), hhh ? v("HHHOKID2") : QVariant(), v("Megjegyzes1"),
                hhh ? v("Megjegyzes2") : QVariant(), v("KezdeteHatszam"), v("VegeHatSzam"), v("ErvenyessegKezdete"),
                v("ErvenyessegVege"), v("Kelte"), v("Jogeros"), hhVHhh});
        kezdetek << kezdete;
        ++db;
        if (hhh) {
            // Both reasons get an event, even a null one, whose abbreviation is then empty.
            for (const char *ok : {"HHHOKID1", "HHHOKID2"})
                kepvEsemeny(c,
                            QStringLiteral("Halmozottan hátrányos helyzet ok: ")
                                + kepvRovidites(c, QStringLiteral("SzeHalomozottanHatranyoshelyzetOk"),
                                                QStringLiteral("HHHOKID"), v(ok))
                                + QStringLiteral(" beállításra került"),
                            3);
        } else {
            // HHHOKID1 holds the reason in both kinds, but for 2H it is looked up in
            // SzeHatranyoshelyzetOk by HHOKID.
            kepvEsemeny(
                c,
                QStringLiteral("Hátrányos helyzet ok: ")
                    + kepvRovidites(c, QStringLiteral("SzeHatranyoshelyzetOk"), QStringLiteral("HHOKID"), v("HHHOKID1"))
                    + QStringLiteral(" beállításra került"),
                3);
        }
    }
    kepvEsemeny(c,
                QStringLiteral("Az ügyfélnek ") + nev
                    + (hhh ? QStringLiteral(" uj halmozottan hátrányos helyzet száma:")
                           : QStringLiteral("uj hátrányos helyzet száma:"))
                    + QString::number(db),
                3);
    kepvEsemeny(c, QStringLiteral("A művelet befejeződött."), 1);
    // The number of copied periods goes only into the event text; the return value is 0 whether or
    // not anything was copied.
    return 0;
}

} // namespace

QString Felirat(QSqlDatabase db, int kepviseloId)
{
    const QVariant nev = runScalar(db, QStringLiteral("SELECT UgyfelNev FROM SzeUgyfel WHERE UgyfelID = ?"),
                                   {kepviseloId});
    if (!nev.isValid())
        return QStringLiteral("Képviseltek");
    return QStringLiteral("A %1 ugyfél a következő ügyfelek képviselője:").arg(nev.toString());
}

// Creates the table at once, under a name made with a new temp number. m_nev is computed from
// m_db, so m_db must be declared before it in the class; db has been moved from by then and must
// not be used.
KepviseltTabla::KepviseltTabla(QSqlDatabase db, Fajta fajta)
    : m_db(std::move(db)),
      m_fajta(fajta),
      m_nev(Dialect::of(m_db).tempTableName(QStringLiteral("#Kepviseltek"), Dialect::newTempNumber()).toLower())
{
    const Dialect &d = Dialect::of(m_db);
    const QString kozos = QStringLiteral("UgyfelID INTEGER, UgyfelNev VARCHAR(100), szulido %1, AnyjaNeve VARCHAR(100)")
                              .arg(d.columnType(FieldKind::Date));
    // The selection kind has one flag, kell; the other has HH, HHH and the next review date.
    // Feltolt and Valt choose their columns by the same test, so the three must change together.
    const QString sajat = m_fajta == Fajta::Kivalasztas
        ? QStringLiteral(", kell %1").arg(d.columnType(FieldKind::Boolean))
        : QStringLiteral(", HH %1, HHH %1, Kov2H3HFelulv %2")
              .arg(d.columnType(FieldKind::Boolean), d.columnType(FieldKind::Date));
    CreateTempTableOn(m_db, m_nev, kozos + sajat);
}

KepviseltTabla::~KepviseltTabla()
{
    // Without an open connection the drop can't be run. A failed drop is ignored, and only a
    // successful one is passed to noteStatement.
    if (!m_db.isOpen())
        return;
    QSqlQuery q(m_db);
    const QString sql = QStringLiteral("DROP TABLE IF EXISTS %1").arg(m_nev);
    if (q.exec(sql))
        Dialect::noteStatement(m_db, sql);
}

void KepviseltTabla::Feltolt(int kepviseloId, int ugyfelId)
{
    // Emptying and refilling share a transaction, so a failed insert does not leave the list
    // empty. Refilling discards what Valt changed: kell starts at 1, HH and HHH at 0. The client
    // ugyfelId is left out even when kepviseloId represents it.
    runInTransaction(m_db, [&] {
        runStatement(m_db, QStringLiteral("DELETE FROM %1").arg(m_nev));
        const QString sql = m_fajta == Fajta::Kivalasztas
            ? QStringLiteral("INSERT INTO %1 (UgyfelID, UgyfelNev, szulido, AnyjaNeve, kell)"
                             " SELECT UgyfelID, UgyfelNev, szulido, anyjaneve, 1 FROM SzeUgyfel"
                             " WHERE KepviseloID = ? AND UgyfelID <> ?")
            : QStringLiteral("INSERT INTO %1 (UgyfelID, UgyfelNev, szulido, AnyjaNeve, HH, HHH, Kov2H3HFelulv)"
                             " SELECT UgyfelID, UgyfelNev, szulido, anyjaneve, 0, 0, Kov2H3HFelulv FROM SzeUgyfel"
                             " WHERE KepviseloID = ? AND UgyfelID <> ?");
        runStatement(m_db, sql.arg(m_nev), {kepviseloId, ugyfelId});
    });
}

void KepviseltTabla::Valt(int ugyfelId, const QString &oszlop)
{
    const QStringList oszlopok = m_fajta == Fajta::Kivalasztas
        ? QStringList{QStringLiteral("kell")}
        : QStringList{QStringLiteral("HH"), QStringLiteral("HHH")};
    // A column name can't be a bound parameter, so the SQL takes it from the fixed list and not
    // from oszlop; a name outside the list changes nothing. The CASE turns 1 into 0 and any other
    // value, null included, into 1.
    for (const QString &o : oszlopok)
        if (o.compare(oszlop, Qt::CaseInsensitive) == 0)
            runStatement(m_db,
                         QStringLiteral("UPDATE %1 SET %2 = CASE WHEN %2 = 1 THEN 0 ELSE 1 END WHERE UgyfelID = ?")
                             .arg(m_nev, o),
                         {ugyfelId});
}

// Needs a table of the Kivalasztas kind, as the other has no kell column. UgyfelID settles the
// order of clients with equal names.
QList<int> KepviseltTabla::Kijeloltek() const
{
    return runIntColumn(m_db,
                        QStringLiteral("SELECT UgyfelID FROM %1 WHERE kell = 1 ORDER BY %2, UgyfelID")
                            .arg(m_nev, Dialect::of(m_db).collateHu(QStringLiteral("UgyfelNev"))));
}

QString Azonositok(const QList<int> &ids)
{
    // Every id is followed by a comma, the last one too: 12 and 7 give "12,7,", and an empty list
    // gives an empty string.
    QString out;
    for (int id : ids)
        out += QString::number(id) + QLatin1Char(',');
    return out;
}

RoutineResult Masolas(const QSqlDatabase &db, Idoszak idoszak, int forrasUgyfelID, int celUgyfelID)
{
    const int hhVHhh = idoszak == Idoszak::HHH ? 1 : 0;
    return RoutineRegistry::run(db, MasolasNev(idoszak), [&](RoutineCall &c) {
        return kepvMasolas(c, hhVHhh, forrasUgyfelID, celUgyfelID);
    });
}

QString MasolasNev(Idoszak idoszak)
{
    return idoszak == Idoszak::HHH ? QStringLiteral("SzeugyfelHHHCopyUgyfel") : QStringLiteral("SzeugyfelHHCopyUgyfel");
}

} // namespace KepviseltekService

void registerKepviseltekRoutines()
{
    using namespace KepviseltekService;
    // idoszak is captured by value because the registered function outlives the loop variable. The
    // names come from MasolasNev, as in Masolas, so both use the same ones.
    for (const Idoszak idoszak : {Idoszak::HH, Idoszak::HHH})
        RoutineRegistry::instance().add(MasolasNev(idoszak), [idoszak](RoutineCall &c) {
            return kepvMasolas(c, idoszak == Idoszak::HHH ? 1 : 0, c.param(QStringLiteral("SourceUGYFELID")).toInt(),
                               c.param(QStringLiteral("DestUGYFELID")).toInt());
        });
}
