/*
 * Builds the four temporary working tables of the electronic dispatch list, fills them from the
 * posting book and the office data, and returns the SELECTs that read them back. The column lists
 * near the top drive table creation, inserts, SELECTs and dataset fields alike, so these stay in
 * step. letrehoz() must come before the fill routines, and eldob() or the destructor ends the
 * tables' life. The routines run either with an ElektronikusTablak passed in or by name, when a
 * map keyed by connection name finds the tables; both ways end in ugyfelTorzs and adatTorzs.
 */
#include "registry/model/post/ElektronikusFeladojegyzekService.h"

#include "platform/core/Currency.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"
#include "registry/model/post/PostaiSzolgaltatasSzabalyok.h"

#include <QDir>
#include <QHash>
#include <QMap>
#include <algorithm>
#include <utility>

namespace {

// The same two names serve the direct runs and the registration for calls by name, so both ways
// refer to one routine name.
const QString kUgyfel = QStringLiteral("Iktpostaugyfel");
const QString kAdat = QStringLiteral("Iktpostaadat");

// A column of a working table: a text of that width, or a whole number or an amount.
enum class Tipus { Szoveg, Egesz, Penz };
// Describes one column for all users of the lists. hossz counts only for Szoveg, where it is both
// the VARCHAR width and the length beszur cuts to; the other kinds leave it 0.
struct Oszlop {
    const char *nev;
    Tipus tipus;
    int hossz = 0;
};

// The order here must match the SELECT in ugyfelTorzs, which pairs columns with values by position
// and not by name.
const QList<Oszlop> &ugyfelOszlopok()
{
    static const QList<Oszlop> o{
        {"azonosito", Tipus::Szoveg, 14},  {"nev", Tipus::Szoveg, 35},       {"iranyitoszam", Tipus::Szoveg, 4},
        {"helyseg", Tipus::Szoveg, 35},    {"utca", Tipus::Szoveg, 35},      {"megallapodas", Tipus::Szoveg, 8},
        {"Kezdoallas", Tipus::Szoveg, 10}, {"Zaroallas", Tipus::Szoveg, 10},
    };
    return o;
}

const QList<Oszlop> &kozonsegesOszlopok()
{
    static const QList<Oszlop> o{
        {"sorszam", Tipus::Egesz},
        {"alapszolg", Tipus::Szoveg, 9},
        {"viszonylat", Tipus::Szoveg, 2},
        {"orszagkod", Tipus::Szoveg, 3},
        {"suly", Tipus::Egesz},
        {"darab", Tipus::Egesz},
        {"kulonszolgok", Tipus::Szoveg, 100},
        {"vakok_irasa", Tipus::Szoveg, 1},
        {"meret", Tipus::Szoveg, 2},
        {"dij", Tipus::Penz},
    };
    return o;
}

const QList<Oszlop> &nyilvantartottOszlopok()
{
    static const QList<Oszlop> o{
        {"sorszam", Tipus::Egesz},
        {"azonosito", Tipus::Szoveg, 16},
        {"alapszolg", Tipus::Szoveg, 9},
        {"orszagkod", Tipus::Szoveg, 3},
        {"iranyitoszam", Tipus::Szoveg, 4},
        {"suly", Tipus::Egesz},
        {"kulonszolgok", Tipus::Szoveg, 100},
        {"vakok_irasa", Tipus::Szoveg, 1},
        {"uv_osszeg", Tipus::Penz},
        {"uv_lapid", Tipus::Szoveg, 13},
        {"eny_osszeg", Tipus::Penz},
        {"kezelesi_mod", Tipus::Szoveg, 1},
        {"meret", Tipus::Szoveg, 2},
        {"cimzett", Tipus::Szoveg, 35},
        {"cimzett_hely", Tipus::Szoveg, 35},
        {"cimzett_ertcsat", Tipus::Szoveg, 1},
        {"cimzett_ertcim", Tipus::Szoveg, 60},
        {"felado_ertcsat", Tipus::Szoveg, 1},
        {"felado_ertcim", Tipus::Szoveg, 60},
        {"dij", Tipus::Penz},
    };
    return o;
}

const QList<Oszlop> &evisszajelzesOszlopok()
{
    static const QList<Oszlop> o{
        {"sorszam", Tipus::Egesz},
        {"alapszolg", Tipus::Szoveg, 9},
        {"orszagkod", Tipus::Szoveg, 3},
        {"suly", Tipus::Egesz},
        {"darab", Tipus::Egesz},
        {"kulonszolgok", Tipus::Szoveg, 100},
        {"meret", Tipus::Szoveg, 2},
        {"felado_ertcsat", Tipus::Szoveg, 1},
        {"felado_ertcim", Tipus::Szoveg, 60},
        {"dij", Tipus::Penz},
    };
    return o;
}

// Evisszajelzes leaves the switch by break and takes the final return, so the function returns a
// list on every path.
const QList<Oszlop> &oszlopokOf(ElektronikusCsoport csoport)
{
    switch (csoport) {
    case ElektronikusCsoport::Ugyfel: return ugyfelOszlopok();
    case ElektronikusCsoport::Kozonseges: return kozonsegesOszlopok();
    case ElektronikusCsoport::Nyilvantartott: return nyilvantartottOszlopok();
    case ElektronikusCsoport::Evisszajelzes: break;
    }
    return evisszajelzesOszlopok();
}

// The leading space matters because the text is appended straight after the table name.
QString rendezes()
{
    return QStringLiteral(" ORDER BY sorszam");
}

// Turns a column list into the column definitions: azonosito with width 14 becomes "azonosito
// VARCHAR(14)" and suly becomes "suly INTEGER". The type of an amount is left to the dialect.
QString letrehozas(const Dialect &d, const QString &tabla, const QList<Oszlop> &oszlopok)
{
    QStringList sorok;
    for (const Oszlop &o : oszlopok) {
        const QString nev = QString::fromLatin1(o.nev);
        switch (o.tipus) {
        case Tipus::Szoveg:
            sorok << QStringLiteral("%1 VARCHAR(%2)").arg(nev).arg(o.hossz)
                    + (nev == QLatin1String("kezelesi_mod") ? QStringLiteral(" DEFAULT '2'") : QString());
            break;
        case Tipus::Egesz: sorok << nev + QStringLiteral(" INTEGER"); break;
        case Tipus::Penz: sorok << nev + QLatin1Char(' ') + d.columnType(FieldKind::Currency); break;
        }
    }
    return d.createTempTable(tabla, sorok.join(QStringLiteral(", ")));
}

// The columns in their order; the capitals of a name kept on both engines.
QString lekerdezes(const QString &tabla, const QList<Oszlop> &oszlopok)
{
    QStringList nevek;
    for (const Oszlop &o : oszlopok) {
        const QString nev = QString::fromLatin1(o.nev);
        // An all-lowercase name is selected as it is. Kezdoallas becomes Kezdoallas AS
        // "Kezdoallas", since an engine that folds unquoted names would otherwise return it in
        // lower case.
        nevek << (nev == nev.toLower() ? nev : QStringLiteral("%1 AS \"%1\"").arg(nev));
    }
    return QStringLiteral("SELECT %1 FROM %2").arg(nevek.join(QStringLiteral(", ")), tabla);
}

// One row into a working table: texts cut to their width, amounts in the engine's form.
void beszur(RoutineCall &c, const QString &tabla, const QList<Oszlop> &oszlopok, const QVariantMap &ertekek)
{
    QStringList nevek, jelek;
    QVariantList kotesek;
    // The column list decides what is written, not the map. Keys the table does not have are
    // ignored, which lets adatTorzs build one map for three different tables, and a column without
    // a key becomes NULL.
    for (const Oszlop &o : oszlopok) {
        const QString nev = QString::fromLatin1(o.nev);
        QVariant v = ertekek.value(nev);
        if (!v.isNull() && v.isValid()) {
            switch (o.tipus) {
            case Tipus::Szoveg: v = v.toString().left(o.hossz); break;
            case Tipus::Egesz: v = v.toLongLong(); break;
            // The value is read into a Currency first and then written back, so the source may
            // hold the amount in whatever form currencyFromSql accepts.
            case Tipus::Penz: v = c.dialect().currencyToSql(c.dialect().currencyFromSql(v)); break;
            }
        } else {
            // NULL is bound explicitly and the column stays in the INSERT, so a DEFAULT of the
            // table does not take effect here. That is why adatTorzs sets kezelesi_mod itself.
            v = QVariant();
        }
        nevek << nev;
        jelek << QStringLiteral("?");
        kotesek << v;
    }
    c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
               .arg(tabla, nevek.join(QStringLiteral(", ")), jelek.join(QStringLiteral(", "))),
           kotesek);
}

// Maps a connection name to the tables living on it. The pointers are not owned: letrehoz() enters
// them and eldob() takes them out, which the destructor relies on so that no entry outlives its
// object. There is one entry per connection name.
QHash<QString, const ElektronikusTablak *> &kapcsolatTablai()
{
    static QHash<QString, const ElektronikusTablak *> t;
    return t;
}

int ugyfelTorzs(RoutineCall &c, const ElektronikusTablak &t)
{
    // Emptying first lets the routine run again without doubling the sender.
    c.exec(QStringLiteral("DELETE FROM %1").arg(t.ugyfel()));
    const RowSet sorok = c.select(QStringLiteral("SELECT Azonosito, Nev, Iranyitoszam, Helyseg, Utca, Megallapodas, "
                                                 "Kezdoallas, Zaroallas FROM IkTIntezmeny ORDER BY ID"));
    for (qsizetype i = 0; i < sorok.size(); ++i) {
        QVariantMap m;
        // Column k of the result goes under the name of column k in the list, so the SELECT above
        // and ugyfelOszlopok() must change together.
        for (int k = 0; k < ugyfelOszlopok().size(); ++k)
            m.insert(QString::fromLatin1(ugyfelOszlopok().at(k).nev), sorok.value(i, k));
        beszur(c, t.ugyfel(), ugyfelOszlopok(), m);
    }
    return 0;
}

// A call by name can bring the day as a date, a date with time or the engine's own form. The first
// two are converted directly, with the time dropped, and the rest is left to the dialect.
QDate napOf(const Dialect &d, const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return d.dateFromSql(v);
}

// Fills the three item tables for one book and one day. Codes are first gathered into hashes by
// entry or relation, then the entries are walked once in serial order and each is written to
// exactly one table.
int adatTorzs(RoutineCall &c, const ElektronikusTablak &t, const QDate &nap, const QVariant &konyv)
{
    for (const QString &tabla : {t.kozonseges(), t.nyilvantartott(), t.evisszajelzes()})
        c.exec(QStringLiteral("DELETE FROM %1").arg(tabla));
    const QVariant napErtek = c.dialect().dateToSql(nap);
    // Used in three queries, so each must call the entry table T and bind the book first and the
    // day second.
    const QString napTetelei = QStringLiteral("T.FeladokonyvID = ? AND T.FLKuldesiido = ? AND T.FLElkuldve = 0 "
                                              "AND T.Aktiv = 1 AND T.Flkijelol = 1");

    // The post codes of the entries' active kinds and services.
    QHash<qint64, QString> fajtak;
    // Ordering by L.ID together with the contains test below means that an entry with several
    // active kinds gets the one with the lowest L.ID.
    const RowSet f = c.select(QStringLiteral("SELECT L.IktfeladotetelID, F.PostaKod FROM Iktfeladotelelfaja L "
                                             "JOIN IKTFajok F ON F.ID = L.IKTfajaID "
                                             "JOIN IktFeladokonyvtetelek T ON T.IktfeladotetelID = L.IktfeladotetelID "
                                             "WHERE L.Aktiv = 1 AND ")
                                  + napTetelei + QStringLiteral(" ORDER BY L.ID"),
                              {konyv, napErtek});
    for (qsizetype i = 0; i < f.size(); ++i) {
        const qint64 id = f.value(i, 0).toLongLong();
        if (!fajtak.contains(id))
            fajtak.insert(id, f.value(i, 1).toString().trimmed());
    }
    QHash<qint64, QStringList> szolgaltatasok;
    const RowSet s = c.select(QStringLiteral("SELECT L.IktfeladotetelID, S.PostaKod FROM Iktfeladoteleltipus L "
                                             "JOIN IktKuldesmodja S ON S.ID = L.IktkuldesmodID "
                                             "JOIN IktFeladokonyvtetelek T ON T.IktfeladotetelID = L.IktfeladotetelID "
                                             "WHERE L.Aktiv = 1 AND ")
                                  + napTetelei,
                              {konyv, napErtek});
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QString kod = s.value(i, 1).toString().trimmed();
        // operator[] creates an empty list at the first row of an entry. Blank and repeated codes
        // are then left out, so the joined text has no empty or double parts.
        QStringList &lista = szolgaltatasok[s.value(i, 0).toLongLong()];
        if (!kod.isEmpty() && !lista.contains(kod))
            lista << kod;
    }
    // Relations: code and country code of each row.
    QHash<qint64, std::pair<QString, QString>> viszonylatok;
    // The left join keeps a relation without a matching country; its country code is then an empty
    // text.
    const RowSet v = c.select(QStringLiteral("SELECT O.IKtOrszagID, O.Viszonylatkod, C.OrszagKod FROM IktOrszag O "
                                             "LEFT JOIN CimOrszag C ON C.OrszagID = O.OrszagID"));
    for (qsizetype i = 0; i < v.size(); ++i)
        viszonylatok.insert(v.value(i, 0).toLongLong(),
                            {v.value(i, 1).toString().trimmed(), v.value(i, 2).toString().trimmed()});
    // Looked up once before the loop, as the fallback for entries that name no relation.
    const qint64 belfold = PostaiSzolgaltatasSzabalyok::BelfoldiViszonylat(c.db());

    const RowSet tetelek = c.select(
        QStringLiteral("SELECT T.IktfeladotetelID, T.FLKozonsegeslevel, T.FLe_visszajelzes, T.FLKuldemenyazonosito, "
                       "T.FLIranyitoszam, T.FLCimzettNev, T.FLTelepules, T.FLSuly, T.FLDarab, T.FLVakok, "
                       "T.FLUtanvetelOsszeg, T.FLUtanvetelBizazon, T.FLErtekNyilvantartasosszeg, T.FLCimzett_ertcsat, "
                       "T.FLCimzett_ertcim, T.FLFelado_ertcsat, T.FLFelado_ertcim, T.FLOsszesen, M.PostaKod, "
                       "T.FLOrszagID FROM IktFeladokonyvtetelek T LEFT JOIN IKTLevelmeret M ON M.ID = T.FLLevelID "
                       "WHERE ")
            + napTetelei + QStringLiteral(" ORDER BY T.FLTetelsorszam, T.IktfeladotetelID"),
        {konyv, napErtek});
    // Each group has its own counter, raised only when a row goes into that group. Entries sorted
    // as ordinary, registered, ordinary therefore get the numbers 1, 1 and 2.
    int kozonseges = 0, nyilvantartott = 0, evisszajelzes = 0;
    for (qsizetype i = 0; i < tetelek.size(); ++i) {
        // Reads the current row by column name. PostaKod is the size marking's code here, not that
        // of a kind or a service, because this SELECT takes it from M.
        const auto ertek = [&](const char *nev) { return tetelek.value(i, QString::fromLatin1(nev)); };
        const qint64 id = ertek("IktfeladotetelID").toLongLong();
        QStringList kulon = szolgaltatasok.value(id);
        // The service query has no ORDER BY, so sorting here gives the same text on each run. The
        // order is that of texts: codes B, A and C become "A,B,C".
        std::sort(kulon.begin(), kulon.end());
        const QVariant orszag = ertek("FLOrszagID");
        // Both NULL and 0 count as no relation given and lead to the domestic one.
        const qint64 viszonylatID = orszag.isNull() || orszag.toLongLong() == 0 ? belfold : orszag.toLongLong();
        const auto viszonylat = viszonylatok.value(viszonylatID);
        // Holds the values shared by the groups. viszonylat is a column of the ordinary table
        // only, and darab is missing from the registered one; beszur passes over what a table
        // lacks.
        QVariantMap m{
            {QStringLiteral("alapszolg"), fajtak.value(id)},
            {QStringLiteral("viszonylat"), viszonylat.first},
            {QStringLiteral("orszagkod"), viszonylat.second},
            {QStringLiteral("suly"), ertek("FLSuly")},
            {QStringLiteral("darab"), ertek("FLDarab")},
            {QStringLiteral("kulonszolgok"), kulon.join(QLatin1Char(','))},
            {QStringLiteral("vakok_irasa"), ertek("FLVakok").toInt() != 0 ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("meret"), ertek("PostaKod").isNull() ? QVariant() : ertek("PostaKod").toString().trimmed()},
            {QStringLiteral("dij"), ertek("FLOsszesen")},
        };
        // The two flags choose the group: ordinary without feedback goes to kozonseges, ordinary
        // with feedback to evisszajelzes, and an entry that is not ordinary to nyilvantartott
        // whatever its feedback flag says.
        const bool kozonsegesLevel = ertek("FLKozonsegeslevel").toInt() != 0;
        const bool visszajelzes = ertek("FLe_visszajelzes").toInt() != 0;
        if (kozonsegesLevel && !visszajelzes) {
            m.insert(QStringLiteral("sorszam"), ++kozonseges);
            beszur(c, t.kozonseges(), kozonsegesOszlopok(), m);
            continue;
        }
        m.insert(QStringLiteral("felado_ertcsat"), ertek("FLFelado_ertcsat"));
        m.insert(QStringLiteral("felado_ertcim"), ertek("FLFelado_ertcim"));
        // The plain ordinary case has already left the loop, so an ordinary letter that gets here
        // has the feedback flag set.
        if (kozonsegesLevel) {
            m.insert(QStringLiteral("sorszam"), ++evisszajelzes);
            beszur(c, t.evisszajelzes(), evisszajelzesOszlopok(), m);
            continue;
        }
        m.insert(QStringLiteral("sorszam"), ++nyilvantartott);
        m.insert(QStringLiteral("azonosito"), ertek("FLKuldemenyazonosito"));
        m.insert(QStringLiteral("iranyitoszam"), ertek("FLIranyitoszam"));
        m.insert(QStringLiteral("uv_osszeg"), ertek("FLUtanvetelOsszeg"));
        m.insert(QStringLiteral("uv_lapid"), ertek("FLUtanvetelBizazon"));
        m.insert(QStringLiteral("eny_osszeg"), ertek("FLErtekNyilvantartasosszeg"));
        // Set for each row because the INSERT names this column and would otherwise write NULL in
        // place of the table's default.
        m.insert(QStringLiteral("kezelesi_mod"), QStringLiteral("2"));
        m.insert(QStringLiteral("cimzett"), ertek("FLCimzettNev"));
        m.insert(QStringLiteral("cimzett_hely"), ertek("FLTelepules"));
        m.insert(QStringLiteral("cimzett_ertcsat"), ertek("FLCimzett_ertcsat"));
        m.insert(QStringLiteral("cimzett_ertcim"), ertek("FLCimzett_ertcim"));
        beszur(c, t.nyilvantartott(), nyilvantartottOszlopok(), m);
    }
    return 0;
}

// Finds the tables for a call by name. Without a live ElektronikusTablak on the connection the
// call ends in a RoutineError with code -1 and the text NincsTabla.
const ElektronikusTablak &tablakOf(RoutineCall &c)
{
    const ElektronikusTablak *t = ElektronikusTablak::of(c.db());
    if (!t)
        throw RoutineError(-1, ElektronikusFeladojegyzekSzoveg::NincsTabla);
    return *t;
}

} // namespace

// Only fixes the names; the tables do not exist until letrehoz(). All four names are made with the
// same number, which marks them as one set.
ElektronikusTablak::ElektronikusTablak(const QSqlDatabase &db)
    : m_db(db)
{
    const Dialect &d = Dialect::of(db);
    const qint64 n = Dialect::newTempNumber();
    m_ugyfel = d.tempTableName(QStringLiteral("#IKttmpugyfel"), n);
    m_kozonseges = d.tempTableName(QStringLiteral("#Ikttmpkozonseges"), n);
    m_nyilvantartott = d.tempTableName(QStringLiteral("#Ikttmppostainyilvantartott"), n);
    m_evisszajelzes = d.tempTableName(QStringLiteral("#Ikttmppostaevisszajelzes"), n);
}

ElektronikusTablak::~ElektronikusTablak()
{
    // Drops the tables only if letrehoz() was called and eldob() was not. The text eldob() returns
    // is lost here, so a caller who needs the error must call it beforehand.
    if (m_letrejott)
        eldob();
}

QString ElektronikusTablak::futtat(const QStringList &utasitasok) const
{
    for (const QString &u : utasitasok) {
        try {
            runStatement(m_db, u);
        } catch (const DatasetError &e) {
            // The result is the message, a line break and the statement that failed. Statements
            // that ran before it are not undone here.
            return e.message() + QLatin1Char('\n') + u;
        }
    }
    return {};
}

QString ElektronikusTablak::letrehoz()
{
    const Dialect &d = Dialect::of(m_db);
    // Set before the first statement, so a creation that stops halfway, say at the third table,
    // still leaves the object responsible for dropping the first two. The map entry is made at
    // this point too, and it replaces an earlier one of the same connection name.
    m_letrejott = true;
    kapcsolatTablai().insert(m_db.connectionName(), this);
    return futtat({letrehozas(d, m_ugyfel, ugyfelOszlopok()), letrehozas(d, m_kozonseges, kozonsegesOszlopok()),
                   letrehozas(d, m_nyilvantartott, nyilvantartottOszlopok()),
                   letrehozas(d, m_evisszajelzes, evisszajelzesOszlopok())});
}

QString ElektronikusTablak::eldob()
{
    m_letrejott = false;
    auto &tablai = kapcsolatTablai();
    // Another object may have entered itself under the same connection name since; its entry must
    // stay.
    if (tablai.value(m_db.connectionName()) == this)
        tablai.remove(m_db.connectionName());
    // With the connection closed no statement can be run, so only the flag and the map entry are
    // cleared.
    if (!m_db.isOpen())
        return {};
    // IF EXISTS lets the same four statements serve after a partial creation, when some of the
    // tables were never made.
    QStringList utasitasok;
    for (const QString &t : {m_ugyfel, m_kozonseges, m_nyilvantartott, m_evisszajelzes})
        utasitasok << QStringLiteral("DROP TABLE IF EXISTS %1").arg(t);
    return futtat(utasitasok);
}

QString ElektronikusTablak::sql(ElektronikusCsoport csoport) const
{
    switch (csoport) {
    // The sender table has no sorszam column, so the ordering is left off here.
    case ElektronikusCsoport::Ugyfel: return lekerdezes(m_ugyfel, oszlopokOf(csoport));
    case ElektronikusCsoport::Kozonseges: return lekerdezes(m_kozonseges, oszlopokOf(csoport)) + rendezes();
    case ElektronikusCsoport::Nyilvantartott: return lekerdezes(m_nyilvantartott, oszlopokOf(csoport)) + rendezes();
    case ElektronikusCsoport::Evisszajelzes: return lekerdezes(m_evisszajelzes, oszlopokOf(csoport)) + rendezes();
    }
    return {};
}

void ElektronikusTablak::mezok(Dataset &ds, ElektronikusCsoport csoport)
{
    for (const Oszlop &o : oszlopokOf(csoport)) {
        const FieldKind kind = o.tipus == Tipus::Szoveg ? FieldKind::String
            : o.tipus == Tipus::Egesz                   ? FieldKind::Integer
                                                        : FieldKind::Currency;
        // Only texts pass a width; whole numbers and amounts pass 0.
        ds.addField(QString::fromLatin1(o.nev), kind, o.tipus == Tipus::Szoveg ? o.hossz : 0);
    }
}

const ElektronikusTablak *ElektronikusTablak::of(const QSqlDatabase &db)
{
    // QHash::value gives a null pointer for an unknown connection name, which tablakOf tests for.
    return kapcsolatTablai().value(db.connectionName());
}

namespace ElektronikusFeladojegyzek {

// Uses the tables it is handed and does not consult the connection map, unlike the call by name.
RoutineResult Iktpostaugyfel(QSqlDatabase db, const ElektronikusTablak &tablak)
{
    return RoutineRegistry::run(db, kUgyfel, [&](RoutineCall &c) { return ugyfelTorzs(c, tablak); });
}

RoutineResult Iktpostaadat(QSqlDatabase db, const ElektronikusTablak &tablak, const QDate &kuldesiido,
                           qint64 feladokonyvID)
{
    return RoutineRegistry::run(db, kAdat,
                                [&](RoutineCall &c) { return adatTorzs(c, tablak, kuldesiido, feladokonyvID); });
}

qint64 kezdoSzamlalo(const QSqlDatabase &db)
{
    bool ok = false;
    const qint64 n = runScalar(db, QStringLiteral("SELECT Zaroallas FROM IkTIntezmeny ORDER BY ID"))
                         .toString()
                         .trimmed()
                         .toLongLong(&ok);
    // " 125 " gives 125, while "12a", an empty text and "-5" all give 0. With several rows the one
    // with the lowest ID is read.
    return ok && n >= 0 ? n : 0;
}

void szamlalokMentese(const QSqlDatabase &db, qint64 kezdo, qint64 zaro)
{
    runInTransaction(db, [&] {
        // Zaroallas is the column kezdoSzamlalo reads, so the end counter saved here is what it
        // returns next time.
        runStatement(db, QStringLiteral("UPDATE IkTIntezmeny SET Kezdoallas = ?, Zaroallas = ?"),
                     {QString::number(kezdo), QString::number(zaro)});
    });
}

// An empty folder gives the bare file name, with no separator in front. "/posta" and "/posta/"
// both give "/posta/ADAT.XML" for ADAT.XML, because the separator is added only when missing.
QString fajlUtvonal(const QString &mappa, const QString &fajl)
{
    if (mappa.isEmpty())
        return fajl;
    QString m = QDir::fromNativeSeparators(mappa);
    if (!m.endsWith(QLatin1Char('/')))
        m += QLatin1Char('/');
    return m + fajl;
}

} // namespace ElektronikusFeladojegyzek

void registerElektronikusFeladojegyzekRoutines()
{
    RoutineRegistry &r = RoutineRegistry::instance();
    // The tables are looked up at each call, not at registration, so registering needs no open
    // wizard.
    r.add(kUgyfel, [](RoutineCall &c) { return ugyfelTorzs(c, tablakOf(c)); });
    r.setParameters(kUgyfel, {});
    r.add(kAdat, [](RoutineCall &c) {
        const ElektronikusTablak &t = tablakOf(c);
        return adatTorzs(c, t, napOf(c.dialect(), c.param(QStringLiteral("kuldesiido"))),
                         c.param(QStringLiteral("FeladokonyvID")));
    });
    // These names must match the ones read with c.param above.
    r.setParameters(kAdat, {QStringLiteral("kuldesiido"), QStringLiteral("FeladokonyvID")});
}
