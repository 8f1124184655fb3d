/*
 * Keeps two lists of tickable items for a posted entry, its kinds and its services, and applies
 * the rules that tie them together. Betoltes fills the lists, TetelBetoltes marks them from the
 * entry's link rows, clicks change the ticks in memory only, and Tarolas writes the ticks back.
 * The panels and derived fields are worked out from the ticks in memory, not from the stored rows.
 * The mode decides which items are enabled, whether inactive services are listed and whether a
 * save is logged. A separate part at the end collects fee offers from the registered code tables.
 */
#include "registry/model/post/PostaiSzolgaltatasSzabalyok.h"

#include "common/model/base/DataModuleOn.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"
#include "registry/model/post/SzolgKodTablaService.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

namespace {

const QString Beallitas = QStringLiteral("beállítás");
const QString Torles = QStringLiteral("törlés");

QString placeholders(qsizetype n)
{
    // Gives one marker per value to bind: 3 yields "?,?,?". For 0 the text is empty and would make
    // an invalid IN list, so the caller has to test for that first.
    QStringList q;
    for (qsizetype i = 0; i < n; ++i)
        q << QStringLiteral("?");
    return q.join(QLatin1Char(','));
}

// One table of link rows of an entry: its name, the column of the item and the audit texts.
struct Kapcsolo {
    QString tabla;
    QString oszlop;
    QString valtozas; // azonosító, item, from, to
    QString felvitel; // azonosító, item
};

const Kapcsolo &fajtaKapcsolo()
{
    static const Kapcsolo k{
        QStringLiteral("Iktfeladotelelfaja"), QStringLiteral("IKTfajaID"),
        QStringLiteral("A %1 azonosítójú küldemény %2 küldemény fajtája meg változott %3-ról (-ről) %4-re (-ra) ."),
        QStringLiteral("A %1 küldemény %2 küldemény fajtája felvitelre került.")};
    return k;
}

const Kapcsolo &tipusKapcsolo()
{
    static const Kapcsolo k{
        QStringLiteral("Iktfeladoteleltipus"), QStringLiteral("IktkuldesmodID"),
        QStringLiteral("A %1 azonosítójú küldemény %2 szolgáltatása meg változott %3-ról (-ről) %4-re (-ra) ."),
        QStringLiteral("A %1 küldemény %2 szolgáltastása felvitelre került.")};
    return k;
}

// The entry's link rows of one table: item -> rows (id, Aktiv) by id.
QHash<qint64, QList<std::pair<qint64, bool>>> kapcsoloSorok(const QSqlDatabase &db, const Kapcsolo &k, qint64 tetelID)
{
    // Rows are appended in ID order, so last() of an item's list is its row with the highest ID;
    // the storing code relies on this.
    QHash<qint64, QList<std::pair<qint64, bool>>> out;
    QSqlQuery q = runStatement(
        db,
        QStringLiteral("SELECT ID, %1, Aktiv FROM %2 WHERE IktfeladotetelID = ? ORDER BY ID").arg(k.oszlop, k.tabla),
        {tetelID});
    while (q.next())
        out[q.value(1).toLongLong()].append({q.value(0).toLongLong(), q.value(2).toInt() != 0});
    return out;
}

// Loads the link rows of one table into its items (rule 6).
void betoltKapcsolok(const QSqlDatabase &db, const Kapcsolo &k, qint64 tetelID,
                     QList<PostaiSzolgaltatasSzabalyok::Elem> &lista)
{
    const auto sorok = kapcsoloSorok(db, k, tetelID);
    for (PostaiSzolgaltatasSzabalyok::Elem &e : lista) {
        // The lists are reused from entry to entry, so the marks of the previous one are cleared
        // first; an item without link rows then stays unticked.
        e.bejelolt = false;
        e.obj.KapcsoloID = 0;
        e.obj.TetelID = tetelID;
        for (const auto &[id, aktiv] : sorok.value(e.obj.ID)) {
            // Later rows overwrite earlier ones, so the row with the highest ID decides the tick:
            // (5, off) followed by (8, on) gives a ticked item with KapcsoloID 8.
            e.bejelolt = aktiv;
            if (aktiv)
                e.obj.KapcsoloID = id;
        }
    }
}

// Stores the items of one table (rule 9): a line only for a row switched or inserted, and only
// when naplozas is on.
void tarolKapcsolok(const QSqlDatabase &db, const Kapcsolo &k, qint64 tetelID, const QString &azonosito,
                    int programType, const QVariant &user, bool naplozas,
                    QList<PostaiSzolgaltatasSzabalyok::Elem> &lista)
{
    const auto naplo = [&](int tipus, const QString &szoveg) {
        if (naplozas)
            SaveLogOn(db, programType, user, tipus, szoveg);
    };
    const auto sorok = kapcsoloSorok(db, k, tetelID);
    const QString kapcsol = QStringLiteral("UPDATE %1 SET Aktiv = ? WHERE ID = ?").arg(k.tabla);
    const QString beszur = QStringLiteral("INSERT INTO %1 (IktfeladotetelID, %2, Aktiv) VALUES (?, ?, 1)")
                               .arg(k.tabla, k.oszlop);
    for (PostaiSzolgaltatasSzabalyok::Elem &e : lista) {
        e.obj.TetelID = tetelID;
        // The hash is const, so this lookup yields a copy, empty for an item without rows, and
        // inserts nothing; the reference keeps that copy alive for the loop pass.
        const QList<std::pair<qint64, bool>> &meglevo = sorok[e.obj.ID];
        if (!e.bejelolt) {
            bool valtozott = false;
            // All active rows of the item are switched off, not just the one in KapcsoloID, so no
            // duplicate link stays active.
            for (const auto &[id, aktiv] : meglevo)
                if (aktiv) {
                    runStatement(db, kapcsol, {0, id});
                    valtozott = true;
                }
            e.obj.KapcsoloID = 0;
            // One line per item however many rows were switched off, and none if they were all off
            // already.
            if (valtozott)
                naplo(PostaiSzolgaltatasSzabalyok::ValtozasEsemeny,
                      k.valtozas.arg(azonosito, e.szoveg, Beallitas, Torles));
        } else if (!meglevo.isEmpty()) {
            // Its latest row is the one switched on; an active one stays as it is.
            const auto aktivSor = std::find_if(meglevo.cbegin(), meglevo.cend(),
                                               [](const auto &s) { return s.second; });
            if (aktivSor != meglevo.cend()) {
                e.obj.KapcsoloID = aktivSor->first;
                continue;
            }
            // Switching an old row back on keeps repeated ticking from piling up rows: with rows 4
            // and 9 both off, 9 is turned on and nothing is inserted.
            runStatement(db, kapcsol, {1, meglevo.last().first});
            e.obj.KapcsoloID = meglevo.last().first;
            naplo(PostaiSzolgaltatasSzabalyok::ValtozasEsemeny, k.valtozas.arg(azonosito, e.szoveg, Torles, Beallitas));
        } else {
            runStatement(db, beszur, {tetelID, e.obj.ID});
            // The insert hands back no key, so it is read as the highest ID of this entry and
            // item, a pair that had no row when the links were loaded.
            e.obj.KapcsoloID = runScalar(db,
                                         QStringLiteral("SELECT MAX(ID) FROM %1 WHERE IktfeladotetelID = ? AND %2 = ?")
                                             .arg(k.tabla, k.oszlop),
                                         {tetelID, e.obj.ID})
                                   .toLongLong();
            naplo(PostaiSzolgaltatasSzabalyok::FelvitelEsemeny, k.felvitel.arg(azonosito, e.szoveg));
        }
    }
}

} // namespace

PostaiSzolgaltatasSzabalyok::PostaiSzolgaltatasSzabalyok(QSqlDatabase db, Mod mod)
    : m_db(std::move(db)),
      m_mod(mod)
{
}

void PostaiSzolgaltatasSzabalyok::betoltLista(QList<Elem> &lista, const QString &sql) const
{
    lista.clear();
    QSqlQuery q = runStatement(m_db, sql);
    while (q.next()) {
        Elem e;
        e.obj.ID = q.value(0).toLongLong();
        e.szoveg = q.value(1).toString();
        e.obj.PostaKod = q.value(2).toString();
        // In the wizard items can be clicked at once; in the other mode they stay disabled until
        // AllapotValtozas enables them.
        e.engedelyezett = m_mod == Mod::Varazslo;
        lista.append(e);
    }
}

// Rebuilds both lists from the code tables, which drops ticks and link keys, so it has to run
// before TetelBetoltes and not between a click and the save.
void PostaiSzolgaltatasSzabalyok::Betoltes()
{
    // Both lists by their text in the Hungarian order.
    const QString nev = Dialect::of(m_db).collateHu(QStringLiteral("MEGNEVEZES"));
    betoltLista(
        m_fajtak,
        QStringLiteral("SELECT ID, MEGNEVEZES, PostaKod FROM IKTFajok WHERE Aktiv = 1 ORDER BY %1, Kod").arg(nev));
    // The wizard also lists inactive services, whereas the kinds above are limited to active ones
    // in both modes.
    betoltLista(m_szolgaltatasok,
                QStringLiteral("SELECT ID, MEGNEVEZES, PostaKod FROM IktKuldesmodja %1 ORDER BY %2, ID")
                    .arg(m_mod == Mod::Levelkuldes ? QStringLiteral("WHERE Aktiv = 1") : QString(), nev));
}

// Makes the kinds behave like radio buttons: ticking one unticks the others and then re-evaluates
// the services for it. Unticking the only kind leaves the services as they were. A bad index or a
// disabled item is ignored.
void PostaiSzolgaltatasSzabalyok::FajtaKattintas(int index, bool bejelolt)
{
    if (index < 0 || index >= m_fajtak.size() || !m_fajtak[index].engedelyezett)
        return;
    m_fajtak[index].bejelolt = bejelolt;
    if (!bejelolt)
        return;
    for (int i = 0; i < m_fajtak.size(); ++i)
        if (i != index) {
            // Only the memory changes here; the link rows of the other kinds are switched off when
            // Tarolas finds them unticked.
            m_fajtak[i].bejelolt = false;
            m_fajtak[i].obj.KapcsoloID = 0;
        }
    EnableServicesForKind(m_fajtak[index].obj.ID);
}

void PostaiSzolgaltatasSzabalyok::EnableServicesForKind(qint64 fajtaID)
{
    // Number of rules per service for this kind. Services absent from it read as 0 below.
    QHash<qint64, int> sorok;
    QSqlQuery q = runStatement(m_db,
                               QStringLiteral("SELECT kulonszolgaltatID, COUNT(*) FROM IktFajtaszolgaltatas "
                                              "WHERE FajtakodID = ? GROUP BY kulonszolgaltatID"),
                               {fajtaID});
    while (q.next())
        sorok.insert(q.value(0).toLongLong(), q.value(1).toInt());
    // A kind without any rule restricts nothing: all services get the same state, and their ticks
    // are kept.
    if (sorok.isEmpty()) {
        const bool mind = m_mod == Mod::Varazslo || m_szerkesztheto;
        for (Elem &e : m_szolgaltatasok)
            e.engedelyezett = mind;
        return;
    }
    for (Elem &e : m_szolgaltatasok) {
        // A service without a post code is open to all kinds; one with a code needs exactly one
        // rule row. With counts {3: 1, 7: 2}, coded service 3 is enabled, while 7 and an unlisted
        // 8 are disabled.
        e.engedelyezett = e.obj.PostaKod.trimmed().isEmpty() || sorok.value(e.obj.ID) == 1;
        // A disabled service must not keep its tick, or the panels and the save would still take
        // it into account.
        if (!e.engedelyezett)
            e.bejelolt = false;
    }
}

void PostaiSzolgaltatasSzabalyok::AllapotValtozas(bool szerkesztes, bool postazva)
{
    if (m_mod == Mod::Varazslo)
        return;
    // Has to be set before EnableServicesForKind runs, which reads it for kinds without rules.
    m_szerkesztheto = szerkesztes && !postazva;
    // Everything is closed first and reopened only through a ticked kind, so an entry without a
    // kind has no service to click.
    for (Elem &e : m_szolgaltatasok)
        e.engedelyezett = false;
    if (szerkesztes)
        for (const Elem &f : std::as_const(m_fajtak))
            if (f.bejelolt)
                EnableServicesForKind(f.obj.ID);
    for (Elem &e : m_fajtak)
        e.engedelyezett = m_szerkesztheto;
}

// A service without any row goes with everything; once it has rows, only those listed are
// accepted. With rows 7 and 9, 7 passes and 8 fails. Only the rows of the first argument are read,
// so swapping the arguments can change the answer.
bool PostaiSzolgaltatasSzabalyok::ServicesCompatible(qint64 foSzolgaltatas, qint64 masik) const
{
    QSqlQuery q = runStatement(
        m_db, QStringLiteral("SELECT kulonszolgaltatID FROM Iktegyuteshasznalat WHERE FokulonszolgaltatID = ?"),
        {foSzolgaltatas});
    bool van = false;
    while (q.next()) {
        if (q.value(0).toLongLong() == masik)
            return true;
        van = true;
    }
    return !van;
}

void PostaiSzolgaltatasSzabalyok::SzolgaltatasKattintas(int index, bool bejelolt)
{
    if (index < 0 || index >= m_szolgaltatasok.size() || !m_szolgaltatasok[index].engedelyezett)
        return;
    Elem &fo = m_szolgaltatasok[index];
    fo.bejelolt = bejelolt;
    // A clicked service without a post code is not checked against the others.
    if (!bejelolt || fo.obj.PostaKod.trimmed().isEmpty())
        return;
    for (int i = 0; i < m_szolgaltatasok.size(); ++i) {
        Elem &t = m_szolgaltatasok[i];
        // The service just clicked wins and the conflicting ones lose their tick. The query comes
        // last in the condition, so it runs only for enabled, ticked services.
        if (i != index && t.engedelyezett && t.bejelolt && !ServicesCompatible(fo.obj.ID, t.obj.ID))
            t.bejelolt = false;
    }
}

PostaiSzolgaltatasSzabalyok::Panelek PostaiSzolgaltatasSzabalyok::panelek(bool kozonseges) const
{
    Panelek p;
    // Outside the wizard an ordinary item gets neither the utanvetel nor the ertek panel, even
    // with the service ticked; the two notification flags do not depend on this.
    const bool kiegeszito = m_mod == Mod::Varazslo || !kozonseges;
    for (const Elem &e : m_szolgaltatasok) {
        if (!e.bejelolt)
            continue;
        const QString kod = e.obj.PostaKod.trimmed();
        if (kod == FeladoErtesites)
            p.felado = true;
        else if (kod == CimzettErtesites)
            p.cimzett = true;
        else if (kod == Utanvetel)
            p.utanvetel = kiegeszito;
        else if (kod == ErtekNyilvantartas)
            p.ertek = kiegeszito;
    }
    return p;
}

// Only marks items already in the lists. A link to an item that is not listed, such as a kind made
// inactive since, is not shown, and Tarolas leaves its row alone.
void PostaiSzolgaltatasSzabalyok::TetelBetoltes(qint64 tetelID)
{
    betoltKapcsolok(m_db, fajtaKapcsolo(), tetelID, m_fajtak);
    betoltKapcsolok(m_db, tipusKapcsolo(), tetelID, m_szolgaltatasok);
}

PostaiSzolgaltatasSzabalyok::Szarmaztatott PostaiSzolgaltatasSzabalyok::szarmaztatott(bool kozonseges,
                                                                                      const QVariant &orszagID,
                                                                                      qint64 belfoldID) const
{
    Szarmaztatott s;
    QVariantList ids;
    for (const Elem &f : m_fajtak)
        if (f.bejelolt)
            ids << f.obj.ID;
    if (!ids.isEmpty()) {
        QHash<qint64, QString> kodok;
        QSqlQuery q = runStatement(
            m_db, QStringLiteral("SELECT ID, Kod FROM IKTFajok WHERE ID IN (%1)").arg(placeholders(ids.size())), ids);
        while (q.next())
            kodok.insert(q.value(0).toLongLong(), q.value(1).toString());
        QStringList sor;
        // The query returns rows in no set order, so the codes are looked up by ID and joined in
        // list order; an ID without a row leaves an empty place between the commas.
        for (const QVariant &id : std::as_const(ids))
            sor << kodok.value(id.toLongLong());
        s.FLfaja = sor.join(QLatin1Char(','));
    }
    const Panelek p = panelek(kozonseges);
    s.FLElektronikusjelzes = p.ertesitesLap();
    // A missing country becomes 0. With belfoldID 4 it therefore counts as different from the
    // domestic one, but with belfoldID 0 the two are equal and the flag below stays off.
    const qint64 orszag = orszagID.isNull() ? 0 : orszagID.toLongLong();
    if (kozonseges && orszag != belfoldID && p.felado && !p.cimzett)
        s.FLe_visszajelzes = std::any_of(m_szolgaltatasok.cbegin(), m_szolgaltatasok.cend(), [](const Elem &e) {
            return e.bejelolt && e.obj.PostaKod.trimmed() == Elsobbsegi;
        });
    return s;
}

qint64 PostaiSzolgaltatasSzabalyok::BelfoldiViszonylat(const QSqlDatabase &db)
{
    QSqlQuery q = runStatement(db, QStringLiteral("SELECT IKtOrszagID FROM IktOrszag WHERE Viszonylatkod = 'BE'"));
    qint64 id = 0;
    int n = 0;
    while (q.next()) {
        id = q.value(0).toLongLong();
        ++n;
    }
    // The domestic relation is accepted only if it is unique; no row or several rows both give 0.
    return n == 1 ? id : 0;
}

// Writes the ticks of both lists as link rows and refreshes each KapcsoloID. It opens no
// transaction, so the caller must hold one if kinds and services are to be stored together or not
// at all.
void PostaiSzolgaltatasSzabalyok::Tarolas(qint64 tetelID, const QString &kuldemenyAzonosito, int programType,
                                          const QVariant &user)
{
    // The wizard writes no line for kinds and services.
    const bool naplozas = m_mod == Mod::Levelkuldes;
    tarolKapcsolok(m_db, fajtaKapcsolo(), tetelID, kuldemenyAzonosito, programType, user, naplozas, m_fajtak);
    tarolKapcsolok(m_db, tipusKapcsolo(), tetelID, kuldemenyAzonosito, programType, user, naplozas, m_szolgaltatasok);
}

bool PostaiSzolgaltatasSzabalyok::CimKarakter(const QString &csatorna, QChar c)
{
    // Only lower-case letters pass for this channel, so a capital is dropped unless the caller
    // converts it beforehand.
    if (csatorna == QLatin1String("E"))
        return c == u'.' || c == u'@' || c == u'_' || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z');
    if (csatorna == QLatin1String("T"))
        return c == u'-' || (c >= u'0' && c <= u'9');
    return true;
}

Currency PostaiSzolgaltatasSzabalyok::Osszesen(Currency sulydij, Currency kulonszolgdij, Currency uvKuldottdij,
                                               Currency egyebdij)
{
    return sulydij + kulonszolgdij + uvKuldottdij + egyebdij;
}

namespace PostaiDijSzamolo {

QList<Tabla> Tablak(const QSqlDatabase &db)
{
    QStringList nevek;
    {
        QSqlQuery q = runStatement(
            db, QStringLiteral("SELECT TablaNev FROM IKTSzolgKodTabla WHERE Modosithato <> 0 ORDER BY TablaNev"));
        while (q.next())
            nevek << q.value(0).toString();
    }
    const SzolgKodTablaService tablak(db);
    const Dialect &d = Dialect::of(db);
    QList<Tabla> out;
    // Runs on across the tables, so an offer's number is unique in the whole result: if the first
    // table has offers 0 and 1, the second starts at 2.
    int sorszam = 0;
    for (const QString &nev : std::as_const(nevek)) {
        // Only a registered table with the fee columns is read, under its quoted name.
        const std::optional<SzolgKodTablaService::Tabla> t = tablak.tabla(nev);
        // A name the table service does not accept is skipped, so its text never reaches the SQL
        // below.
        if (!t)
            continue;
        Tabla tabla;
        tabla.leiras = t->tablaLeiras;
        QSqlQuery q = runStatement(
            db,
            QStringLiteral("SELECT MEGNEVEZES, Dij FROM %1 WHERE Aktiv = 1 AND Dij > 0 ORDER BY ID")
                .arg(tablak.ident(*t)));
        while (q.next()) {
            Ajanlat a;
            a.sorszam = sorszam++;
            a.dij = d.currencyFromSql(q.value(1));
            a.felirat = q.value(0).toString() + QStringLiteral(": ") + Forint(a.dij);
            tabla.ajanlatok.append(a);
        }
        // A table without a payable active row is still added, with an empty offer list.
        out.append(tabla);
    }
    return out;
}

QString Forint(Currency c)
{
    // Rounding comes first so that the three characters cut off are only zeros: 150 is formatted
    // as "150,00" and becomes "150 Ft".
    QString s = c.roundedToWhole().format();
    s.chop(3); // ",00"
    return s + QStringLiteral(" Ft");
}

QString ForintKetTizedes(Currency c)
{
    return c.format() + QStringLiteral(" Ft");
}

} // namespace PostaiDijSzamolo
