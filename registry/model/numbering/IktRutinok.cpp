#include "registry/model/numbering/IktRutinok.h"

#include "database/Routines.h"
#include "registry/model/numbering/IktOnkormTipus.h"
#include "registry/model/numbering/IktSema.h"
#include "registry/model/statistics/StatisztikaimezokService.h"
#include "platform/data/Dialect.h"

#include <QDateTime>

// Named: the library builds as one unity file with the registry's other routines.
namespace ikt_rutinok {

using namespace IktRutinHiba;

QVariant most(RoutineCall &c)
{
    return c.dialect().dateTimeToSql(QDateTime::currentDateTime());
}

// A value the callers pass as 0 or less for "none".
QVariant pozitiv(const QVariant &v)
{
    return v.isNull() || v.toLongLong() <= 0 ? QVariant() : QVariant(v.toLongLong());
}

// --- remedies ---

const QStringList &jogorvoslatOszlopok()
{
    static const QStringList columns = {
        QStringLiteral("IAJogElsofokuHatosag"),
        QStringLiteral("IAJogFellebbezes"),
        QStringLiteral("IAJogBiroi"),
        QStringLiteral("IAJogFelugyeleti"),
        QStringLiteral("IAJogUgyeszi"),
        QStringLiteral("IAJogFellebbezesOk"),
        QStringLiteral("IAJogBiroiOk"),
        QStringLiteral("IAJogFelugyeletiOk"),
        QStringLiteral("IAJogUgyesziOk"),
        QStringLiteral("IAJogVegrehajtIntezkedes"),
        QStringLiteral("IAJogVegrehajtKifogas"),
    };
    return columns;
}

int iktJogorvoslatMent(RoutineCall &c, const QVariant &alszamID, const QVariantMap &ertekek, const QVariant &rogzito)
{
    if (c.value(QStringLiteral("SELECT COUNT(*) FROM IktAlszam WHERE IktAlszamID = ?"), {alszamID}).toInt() == 0)
        throw RoutineError(NincsSor, QStringLiteral("Hiba! Az alszám nem található!"));
    QVariantList values;
    for (const QString &col : jogorvoslatOszlopok())
        values << pozitiv(ertekek.value(col));
    values << pozitiv(rogzito) << most(c);
    const QStringList columns = jogorvoslatOszlopok()
        + QStringList{QStringLiteral("RogzitoID"), QStringLiteral("RogzitesDatuma")};
    if (c.value(QStringLiteral("SELECT COUNT(*) FROM IktAlszamJogorvoslat WHERE IktAlszamID = ?"), {alszamID}).toInt()
        > 0) {
        c.exec(QStringLiteral("UPDATE IktAlszamJogorvoslat SET %1 = ? WHERE IktAlszamID = ?")
                   .arg(columns.join(QStringLiteral(" = ?, "))),
               values + QVariantList{alszamID});
    } else {
        QStringList marks;
        for (qsizetype i = 0; i <= columns.size(); ++i)
            marks << QStringLiteral("?");
        c.exec(QStringLiteral("INSERT INTO IktAlszamJogorvoslat (IktAlszamID, %1) VALUES (%2)")
                   .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
               QVariantList{alszamID} + values);
    }
    return 0;
}

// --- recipients through the window's temporary table ---

// The recipient's data columns, the same in Iktkapjak and in the temporary table.
const QStringList &kapjakOszlopok()
{
    static const QStringList columns = {
        QStringLiteral("IKPUgyfelID"),      QStringLiteral("IKPJogiSzemelyID"),
        QStringLiteral("IKPFeladva"),       QStringLiteral("IKPev"),
        QStringLiteral("IktPeloadoID"),     QStringLiteral("IKPSzervezetiID"),
        QStringLiteral("IKPFeladoKonyvbe"), QStringLiteral("IKPAtveve"),
        QStringLiteral("IKPkijelol"),       QStringLiteral("IKPAllapotID"),
    };
    return columns;
}

// Whether a view of the registers holds every column named.
bool vanOszlopai(QSqlDatabase &db, const QString &view, const QStringList &columns)
{
    for (const QString &col : columns)
        if (IktSema::oszlop(db, view, col).isEmpty())
            return false;
    return true;
}

// Loads the document's recipients into the table (every row unchanged), with the names and
// addresses the window shows; hands back the largest position and key.
void kapjakBetolt(RoutineCall &c, const QString &tabla, const QVariant &alszamID)
{
    const QString cols = kapjakOszlopok().join(QStringLiteral(", "));
    c.exec(QStringLiteral("DELETE FROM %1").arg(tabla), {});
    c.exec(QStringLiteral("INSERT INTO %1 (IktKapjaID, IktAlszamID, IKPSorszam, %2, Muvelet) "
                          "SELECT IktKapjaID, IktAlszamID, IKPSorszam, %2, 0 FROM Iktkapjak WHERE IktAlszamID = ?")
               .arg(tabla, cols),
           {alszamID});
    // Texts are cut to the table's widths (a legal person's name may be longer than 50).
    c.exec(QStringLiteral("UPDATE %1 SET Allapot = (SELECT substr(Megnevezes, 1, 20) FROM IktAllapot "
                          "WHERE ID = %1.IKPAllapotID)")
               .arg(tabla),
           {});
    c.exec(QStringLiteral("UPDATE %1 SET Nev = (SELECT substr(DolgozoNev, 1, 50) FROM Dolgozo "
                          "WHERE DolgozoID = %1.IktPeloadoID) "
                          "WHERE IktPeloadoID IS NOT NULL")
               .arg(tabla),
           {});
    c.exec(QStringLiteral("UPDATE %1 SET Nev = (SELECT substr(SzervNev, 1, 50) FROM IktSzervEgyseg "
                          "WHERE SzervID = %1.IKPSzervezetiID) "
                          "WHERE IKPSzervezetiID IS NOT NULL")
               .arg(tabla),
           {});
    // Clients and legal persons by the address views of the registers, where they exist; a
    // client without an address keeps the name of the register.
    const QStringList cim = {QStringLiteral("IrSzam"), QStringLiteral("Telepules"), QStringLiteral("Utca"),
                             QStringLiteral("Hazszam")};
    const struct {
        const char *view, *key, *name, *column, *tabla, *tablaKulcs, *tablaNev;
    } felek[] = {
        {"SzeUgyfelCimView", "UgyfelID", "Nev", "IKPUgyfelID", "SzeUgyfel", "UgyfelID", "UgyfelNev"},
        {"JogiSzemelyCimView", "JogiSzemelyID", "Nev", "IKPJogiSzemelyID", "JogiSzemely", "JogiSzemelyID", "Nev"}};
    for (const auto &f : felek) {
        const QString view = QString::fromLatin1(f.view);
        const QString key = QString::fromLatin1(f.key);
        const QString name = QString::fromLatin1(f.name);
        const QString column = QString::fromLatin1(f.column);
        if (!IktSema::oszlop(c.db(), QString::fromLatin1(f.tabla), QString::fromLatin1(f.tablaNev)).isEmpty())
            c.exec(QStringLiteral("UPDATE %1 SET Nev = (SELECT substr(%2, 1, 50) FROM %3 WHERE %4 = %1.%5) "
                                  "WHERE %5 IS NOT NULL")
                       .arg(tabla, QString::fromLatin1(f.tablaNev), QString::fromLatin1(f.tabla),
                            QString::fromLatin1(f.tablaKulcs), column),
                   {});
        if (!vanOszlopai(c.db(), view, QStringList{key, name} + cim))
            continue;
        auto from = [&](const QString &what, int hossz) {
            return QStringLiteral("(SELECT substr(%1, 1, %6) FROM %2 v WHERE v.%3 = %4.%5)")
                .arg(what, view, key, tabla, column, QString::number(hossz));
        };
        c.exec(QStringLiteral("UPDATE %1 SET Nev = coalesce(%2, Nev), Irszam = %3, TelepulesNev = %4, UtcaNev = %5, "
                              "Hazszam = %6 WHERE %7 IS NOT NULL")
                   .arg(tabla, from(name, 50), from(cim[0], 6), from(cim[1], 50), from(cim[2], 50), from(cim[3], 20),
                        column),
               {});
    }
    const RowSet max = c.select(QStringLiteral("SELECT MAX(IKPSorszam), MAX(IktKapjaID) FROM %1").arg(tabla));
    c.result().columns = QStringList{QStringLiteral("maxsorszam"), QStringLiteral("maxKapjakID")};
    c.result().rows = {QVariantList{max.value(0, 0).toLongLong(), max.value(0, 1).toLongLong()}};
}

// Writes the table back in one go: deleted rows (3) removed, modified ones (2) updated, new
// ones (1) inserted with keys of the database, and the live rows numbered 1..n in the order
// of the table; then the table is loaded again with the real keys.
void kapjakMent(RoutineCall &c, const QString &tabla, const QVariant &alszamID, const QVariant &rogzito)
{
    const QStringList &cols = kapjakOszlopok();
    c.exec(QStringLiteral("DELETE FROM Iktkapjak WHERE IktAlszamID = ? AND IktKapjaID IN "
                          "(SELECT IktKapjaID FROM %1 WHERE Muvelet = 3 AND IktKapjaID IS NOT NULL)")
               .arg(tabla),
           {alszamID});
    const RowSet sorok = c.select(
        QStringLiteral("SELECT IktKapjaID, Muvelet, %1 FROM %2 "
                       "WHERE Muvelet IS NULL OR Muvelet <> 3 ORDER BY IKPSorszam, IktKapjaID")
            .arg(cols.join(QStringLiteral(", ")), tabla));
    // The positions move out of the way first, so that renumbering never meets a taken one.
    const qint64 felette = c.value(QStringLiteral("SELECT MAX(IKPSorszam) FROM Iktkapjak WHERE IktAlszamID = ?"),
                                   {alszamID})
                               .toLongLong()
        + sorok.size() + 1;
    c.exec(QStringLiteral("UPDATE Iktkapjak SET IKPSorszam = IKPSorszam + ? WHERE IktAlszamID = ?"),
           {felette, alszamID});

    const bool audit = !IktSema::oszlop(c.db(), QStringLiteral("Iktkapjak"), QStringLiteral("RogzitoID")).isEmpty()
        && !IktSema::oszlop(c.db(), QStringLiteral("Iktkapjak"), QStringLiteral("RogzitesDatuma")).isEmpty();
    qint64 sorszam = 0;
    for (const QVariantList &row : sorok.rows) {
        const int muvelet = row.value(1).toInt();
        QVariantMap mezok;
        for (qsizetype i = 0; i < cols.size(); ++i)
            mezok.insert(cols[i], row.value(i + 2));
        if (muvelet == 1) {
            mezok.insert(QStringLiteral("IktAlszamID"), alszamID);
            mezok.insert(QStringLiteral("IKPSorszam"), ++sorszam);
            if (audit) {
                mezok.insert(QStringLiteral("RogzitoID"), rogzito);
                mezok.insert(QStringLiteral("RogzitesDatuma"), most(c));
            }
            IktSema::beszur(c, QStringLiteral("Iktkapjak"), QStringLiteral("IktKapjaID"), mezok);
            continue;
        }
        const QVariant kulcs = row.value(0);
        if (c.value(QStringLiteral("SELECT COUNT(*) FROM Iktkapjak WHERE IktKapjaID = ? AND IktAlszamID = ?"),
                    {kulcs, alszamID})
                .toInt()
            == 0)
            continue; // removed meanwhile
        ++sorszam;
        if (muvelet == 2) {
            QVariantList binds;
            for (qsizetype i = 0; i < cols.size(); ++i)
                binds << row.value(i + 2);
            c.exec(QStringLiteral("UPDATE Iktkapjak SET %1 = ?, IKPSorszam = ? WHERE IktKapjaID = ?")
                       .arg(cols.join(QStringLiteral(" = ?, "))),
                   binds + QVariantList{sorszam, kulcs});
        } else {
            c.exec(QStringLiteral("UPDATE Iktkapjak SET IKPSorszam = ? WHERE IktKapjaID = ?"), {sorszam, kulcs});
        }
    }
    kapjakBetolt(c, tabla, alszamID);
}

int iktkapjaktempCreate(RoutineCall &c, const QString &tabla, const QVariant &alszamID, int mode,
                        const QVariant &rogzito)
{
    c.result().columns = QStringList{QStringLiteral("maxsorszam"), QStringLiteral("maxKapjakID")};
    c.result().rows = {QVariantList{0, 0}};
    if (!IktSema::sajatIdeiglenes(c.db(), tabla, QStringLiteral("#Iktkapjaktmp")))
        return HibasTabla;
    switch (mode) {
    case 1: kapjakBetolt(c, tabla, alszamID); return 0;
    case 2:
        if (c.value(QStringLiteral("SELECT COUNT(*) FROM IktAlszam WHERE IktAlszamID = ?"), {alszamID}).toInt() == 0)
            return NincsSor;
        kapjakMent(c, tabla, alszamID, pozitiv(rogzito));
        return 0;
    default: return HibasMod;
    }
}

// --- committee members through a frame's temporary table ---

// The members' table and its book column of each kind.
std::pair<QString, QString> tagTabla(IktRutinok::Tagok fajta)
{
    if (fajta == IktRutinok::Tagok::Selejtezes)
        return {QStringLiteral("IktSelejttagok"), QStringLiteral("IktselejtID")};
    return {QStringLiteral("IktLeveltarozotagok"), QStringLiteral("IktLeveltarID")};
}

// The frame names its table (a base name of its own or the default), so any temporary table
// of this connection is taken, none other.
int tagokMozgatasa(RoutineCall &c, IktRutinok::Tagok fajta, const QString &tabla, const QVariant &konyvID, int allapot)
{
    const auto [tagok, konyvOszlop] = tagTabla(fajta);
    if (!IktSema::sajatIdeiglenes(c.db(), tabla, QString()))
        return HibasTabla;
    const QVariant konyv = pozitiv(konyvID);
    switch (allapot) {
    case 1:
        c.exec(QStringLiteral("DELETE FROM %1").arg(tabla), {});
        if (!konyv.isNull())
            c.exec(QStringLiteral("INSERT INTO %1 (%2, IktTagID, MunkakorID) SELECT %2, IktTagID, MunkakorID "
                                  "FROM %3 WHERE %2 = ?")
                       .arg(tabla, konyvOszlop, tagok),
                   {konyv});
        return 0;
    case 2:
        if (konyv.isNull())
            return NincsSor;
        c.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tagok, konyvOszlop), {konyv});
        c.exec(QStringLiteral("INSERT INTO %1 (%2, IktTagID, MunkakorID) SELECT ?, IktTagID, MunkakorID FROM %3")
                   .arg(tagok, konyvOszlop, tabla),
               {konyv});
        c.exec(QStringLiteral("UPDATE %1 SET %2 = ?").arg(tabla, konyvOszlop), {konyv});
        return 0;
    case 3: c.exec(QStringLiteral("DELETE FROM %1").arg(tabla), {}); return 0;
    default: return HibasMod;
    }
}

// --- filing plan ---

// The characters a part of a central code is trimmed of: every character QString::trimmed()
// takes for a blank (ASCII white space, NEL, no-break spaces and the Unicode separators), as an
// SQL literal.
QString kodUres(const Dialect &d)
{
    static const QString blanks = [] {
        QString s = QStringLiteral(" \t\n\v\f\r");
        for (const char16_t ch :
             {u'\u0085', u'\u00A0', u'\u1680', u'\u2028', u'\u2029', u'\u202F', u'\u205F', u'\u3000'})
            s += QChar(ch);
        for (char16_t ch = u'\u2000'; ch <= u'\u200A'; ++ch)
            s += QChar(ch);
        return s;
    }();
    return d.quote(blanks);
}

// The current code of a central item, as an SQL expression over the item i, its central group g
// and the years s of its kind's disposal code; the one place it is composed: the item's letter
// or else its group's (a blank when neither has one), the item number, the disposal years (a
// blank for an unknown code) and, when the plan shows it, the archive-transfer code unless it is
// empty or "-"; each part trimmed of blanks, at most 20 characters. The same text on both engines.
QString kozpontiKodSql(const Dialect &d)
{
    const QString ures = kodUres(d);
    const auto trimmed = [&](const QString &expr) { return QStringLiteral("trim(%1, %2)").arg(expr, ures); };
    const QString betu = QStringLiteral("coalesce(nullif(%1, ''), nullif(%2, ''), ' ')")
                             .arg(trimmed(QStringLiteral("i.ACBetu")), trimmed(QStringLiteral("g.AcBetu")));
    const QString szam = QStringLiteral("coalesce(%1, '')").arg(trimmed(QStringLiteral("i.ugykorszam")));
    const QString evek = QStringLiteral("coalesce(s.ev, ' ')");
    const QString lt = QStringLiteral(
                           "CASE WHEN coalesce(i.KellLt, 0) <> 0 THEN coalesce(nullif(nullif(%1, ''), '-'), '') "
                           "ELSE '' END")
                           .arg(trimmed(QStringLiteral("i.Lt")));
    return QStringLiteral("substr(%1, 1, 20)").arg(d.concat({betu, szam, evek, lt}));
}

// Brings aktiratarijel of the year's central items up to date in one statement, writing only
// the codes that changed. The disposal codes are read once: by their trimmed code (of two that
// differ only by blanks the later one counts) with their years as text.
void aktualisKodok(RoutineCall &c, int ev)
{
    const Dialect &d = c.dialect();
    const QString ures = kodUres(d);
    c.exec(
        QStringLiteral("WITH evek AS MATERIALIZED (SELECT trim(s.kod, %1) AS kod, trim(CAST(s.ev AS VARCHAR(20)), %1) "
                       "AS ev FROM IKTkselejtido s WHERE NOT EXISTS (SELECT 1 FROM IKTkselejtido t "
                       "WHERE trim(t.kod, %1) = trim(s.kod, %1) AND t.ID > s.ID)) "
                       "UPDATE IktIrattariJelkozos SET aktiratarijel = k.kod FROM (SELECT i.ID, %2 AS kod "
                       "FROM IktIrattariJelkozos i LEFT JOIN IKTKozpontiAgazatok b ON b.IktAgazatID = i.IktAgazatID "
                       "LEFT JOIN IKTKozpontiAgazatCsoport g ON g.AgazatCsoportID = b.AgazatCsoportID "
                       "LEFT JOIN evek s ON s.kod = trim(coalesce(i.Aktualis, ''), %1) WHERE i.Ev = ?) k "
                       "WHERE IktIrattariJelkozos.ID = k.ID AND (IktIrattariJelkozos.aktiratarijel IS NULL "
                       "OR IktIrattariJelkozos.aktiratarijel <> k.kod)")
            .arg(ures, kozpontiKodSql(d)),
        {ev});
}

int iktaktualiskozpontiiratarijel(RoutineCall &c, int ev)
{
    aktualisKodok(c, ev);
    return 0;
}

// The central items of the year chosen for the office, applying to its kind, without a local
// item of the year yet (the routine's "?" is the year).
const QString &fuggoTetelek()
{
    static const QString sql = QStringLiteral(
        "i.Ev = ? AND i.Aktiv = 1 AND i.Kijelol = 1 AND (i.Aktualis IS NULL OR i.Aktualis <> '-') "
        "AND i.IktAgazatID IS NOT NULL AND NOT EXISTS (SELECT 1 FROM IktIrattariJel j "
        "WHERE j.ev = i.Ev AND j.IKtkozpontiID = i.ID)");
    return sql;
}

// The local plan of @Ev from its chosen central items, in a few set statements: the local
// groups linked to the central groups of those items and their branches, each made only where
// the year has none active yet (the first one is used); case types on a linked branch of
// @regiev (the same central branch, or, the plan rolled forward, the same code) follow the new
// branch; then one item per central item, once per year.
int iktIratarijelgeneral(RoutineCall &c, int ev, int regiev, const QVariant &userID)
{
    const QVariant user = pozitiv(userID);
    c.result().columns = QStringList{QStringLiteral("retval")};
    c.result().rows = {QVariantList{0}};
    if (ev <= 0)
        return NincsSor;
    aktualisKodok(c, ev);
    const QString fuggo = fuggoTetelek();
    c.exec(QStringLiteral("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, ACSajat, Ev, Onkormanyzati, Aktiv, "
                          "KozpontiCsoportID) SELECT g.AcBetu, g.ACNev, 0, ?, 1, 1, g.AgazatCsoportID "
                          "FROM IKTKozpontiAgazatCsoport g WHERE EXISTS (SELECT 1 FROM IKTKozpontiAgazatok b "
                          "JOIN IktIrattariJelkozos i ON i.IktAgazatID = b.IktAgazatID "
                          "WHERE b.AgazatCsoportID = g.AgazatCsoportID AND %1) "
                          "AND NOT EXISTS (SELECT 1 FROM IktAgazatCsoport l WHERE l.Ev = ? "
                          "AND l.KozpontiCsoportID = g.AgazatCsoportID AND l.Aktiv = 1) ORDER BY g.AgazatCsoportID")
               .arg(fuggo),
           {ev, ev, ev});
    const qint64 utolsoAgazat = c.value(QStringLiteral("SELECT coalesce(MAX(IktAgazatID), 0) FROM IktAgazatok"))
                                    .toLongLong();
    c.exec(
        QStringLiteral("INSERT INTO IktAgazatok (AgazatCsoportID, AGbetu, AGSzam, AGAgazat, AGNev, AGSajat, "
                       "Onkormanyzati, Aktiv, KozpontiCsoportID, KozpontiAgazatID, ev) "
                       "SELECT l.AgazatCsoportID, b.AgBetu, b.AGSzam, b.AGAgazat, b.AGnev, 0, 1, 1, "
                       "b.AgazatCsoportID, b.IktAgazatID, ? FROM IKTKozpontiAgazatok b "
                       "JOIN (SELECT KozpontiCsoportID, MIN(AgazatCsoportID) AS AgazatCsoportID "
                       "FROM IktAgazatCsoport WHERE Ev = ? AND Aktiv = 1 GROUP BY KozpontiCsoportID) l "
                       "ON l.KozpontiCsoportID = b.AgazatCsoportID WHERE EXISTS (SELECT 1 FROM IktIrattariJelkozos i "
                       "WHERE i.IktAgazatID = b.IktAgazatID AND %1) AND NOT EXISTS (SELECT 1 FROM IktAgazatok a "
                       "WHERE a.ev = ? AND a.KozpontiAgazatID = b.IktAgazatID AND a.Aktiv = 1) "
                       "ORDER BY b.IktAgazatID")
            .arg(fuggo),
        {ev, ev, ev, ev});
    // Last year's linked branch of the same central branch or code: its case types move to the
    // first branch made now.
    const QString uj = QStringLiteral(
        "SELECT MIN(n.IktAgazatID) FROM IktAgazatok n JOIN IktAgazatok o "
        "ON o.KozpontiAgazatID = n.KozpontiAgazatID OR o.AGAgazat = n.AGAgazat "
        "WHERE n.ev = ? AND n.IktAgazatID > ? AND o.IktAgazatID = IktUgyTipus.IktAgazatID");
    c.exec(QStringLiteral("UPDATE IktUgyTipus SET IktAgazatID = (%1) WHERE IktAgazatID IN (SELECT o.IktAgazatID "
                          "FROM IktAgazatok o WHERE o.ev = ? AND o.KozpontiAgazatID IS NOT NULL) AND EXISTS (%1)")
               .arg(uj),
           {ev, utolsoAgazat, regiev, ev, utolsoAgazat});
    // The central items lead (SQLite keeps the order of a CROSS JOIN), so they are read in the
    // order of their keys and the new items take their keys in that order without a sort.
    const QSqlQuery tetelek = c.exec(
        QStringLiteral("INSERT INTO IktIrattariJel (Kod, Ugykorszam, Megnevezes, Aktiv, ev, Bmjel, IktAgazatID, "
                       "selejtid, LtID, KozpontiAgazatID, IKtkozpontiID, selejtezesev, Ltev, IFLogolas, RogzitoID, "
                       "RogzitesDatuma) SELECT i.aktiratarijel, i.ugykorszam, i.Megnevezes, 1, ?, 1, "
                       "a.IktAgazatID, coalesce(s.ID, i.selejtid), i.LtID, i.IktAgazatID, i.ID, "
                       "coalesce(s.ev, (SELECT s2.ev FROM IKTkselejtido s2 WHERE s2.ID = i.selejtid), 0), "
                       "coalesce(l.ev, 0), 0, ?, ? FROM IktIrattariJelkozos i "
                       "CROSS JOIN (SELECT KozpontiAgazatID, MIN(IktAgazatID) AS IktAgazatID FROM IktAgazatok "
                       "WHERE ev = ? AND Aktiv = 1 GROUP BY KozpontiAgazatID) a "
                       "LEFT JOIN IKTkselejtido s ON s.kod = i.Aktualis LEFT JOIN IKTkLevido l ON l.ID = i.LtID "
                       "WHERE a.KozpontiAgazatID = i.IktAgazatID AND %1 ORDER BY i.ID")
            .arg(fuggo),
        {ev, user, most(c), ev, ev});
    c.result().rows = {QVariantList{tetelek.numRowsAffected()}};
    return 0;
}

// Roll-forward: when @regiev has central items and @Ev none, the central groups and branches
// of @regiev are found or made in @Ev (a group by its letter, a branch by its code) and the
// items are copied under them.
int iktKozpontiIratarijelatforgatasa(RoutineCall &c, int ev, int regiev)
{
    if (ev <= 0 || regiev <= 0 || ev == regiev
        || c.value(QStringLiteral("SELECT COUNT(*) FROM IktIrattariJelkozos WHERE Ev = ?"), {ev}).toInt() > 0
        || c.value(QStringLiteral("SELECT COUNT(*) FROM IktIrattariJelkozos WHERE Ev = ?"), {regiev}).toInt() == 0)
        return NincsSor;
    // The kinds' columns come from the one map of the kinds of local government.
    const QString itemColumns = QStringLiteral("ACBetu, ugykorszam, Megnevezes, ")
        + IktOnkormTipus::Oszlopok().join(QStringLiteral(", "))
        + QStringLiteral(", Lt, LtID, selejtid, Kijelol, Aktiv, aktiratarijel, AGagazat, KellLt, Aktualis, RogzitoID, "
                         "RogzitesDatuma");
    const RowSet csoportok = c.select(
        QStringLiteral("SELECT AgazatCsoportID, AcBetu, ACNev, Aktiv "
                       "FROM IKTKozpontiAgazatCsoport WHERE Ev = ? ORDER BY AgazatCsoportID"),
        {regiev});
    for (const QVariantList &g : csoportok.rows) {
        QVariant uj = c.value(c.dialect().limit(QStringLiteral("SELECT AgazatCsoportID FROM IKTKozpontiAgazatCsoport "
                                                               "WHERE Ev = ? AND AcBetu = ? ORDER BY AgazatCsoportID"),
                                                1),
                              {ev, g.value(1)});
        if (uj.isNull())
            uj = IktSema::beszur(c, QStringLiteral("IKTKozpontiAgazatCsoport"), QStringLiteral("AgazatCsoportID"),
                                 {{QStringLiteral("AcBetu"), g.value(1)},
                                  {QStringLiteral("ACNev"), g.value(2)},
                                  {QStringLiteral("Ev"), ev},
                                  {QStringLiteral("Aktiv"), g.value(3)}});
        const RowSet agak = c.select(
            QStringLiteral("SELECT IktAgazatID, AgBetu, AGSzam, AGAgazat, AGnev, Aktiv "
                           "FROM IKTKozpontiAgazatok WHERE AgazatCsoportID = ? ORDER BY IktAgazatID"),
            {g.value(0)});
        for (const QVariantList &b : agak.rows) {
            QVariant ujAg = c.value(c.dialect().limit(QStringLiteral("SELECT IktAgazatID FROM IKTKozpontiAgazatok "
                                                                     "WHERE AgazatCsoportID = ? AND AGAgazat = ? "
                                                                     "ORDER BY IktAgazatID"),
                                                      1),
                                    {uj, b.value(3)});
            if (ujAg.isNull())
                ujAg = IktSema::beszur(c, QStringLiteral("IKTKozpontiAgazatok"), QStringLiteral("IktAgazatID"),
                                       {{QStringLiteral("AgazatCsoportID"), uj},
                                        {QStringLiteral("AgBetu"), b.value(1)},
                                        {QStringLiteral("AGSzam"), b.value(2)},
                                        {QStringLiteral("AGAgazat"), b.value(3)},
                                        {QStringLiteral("AGnev"), b.value(4)},
                                        {QStringLiteral("Aktiv"), b.value(5)}});
            c.exec(QStringLiteral("INSERT INTO IktIrattariJelkozos (IktAgazatID, Ev, %1) SELECT ?, ?, %1 "
                                  "FROM IktIrattariJelkozos WHERE Ev = ? AND IktAgazatID = ? ORDER BY ID")
                       .arg(itemColumns),
                   {ujAg, ev, regiev, b.value(0)});
        }
    }
    return 0;
}

// Maintenance: the items' years follow their codes, the cases carry their item's code. The
// rows are changed by the maintenance, not by a user: their change flags are cleared.
int iktFoszamkarbantartirattarijel(RoutineCall &c)
{
    c.exec(QStringLiteral("UPDATE IktIrattariJel SET IFLogolas = 0, "
                          "selejtezesev = (SELECT s.ev FROM IKTkselejtido s WHERE s.ID = IktIrattariJel.selejtid) "
                          "WHERE EXISTS (SELECT 1 FROM IKTkselejtido s WHERE s.ID = IktIrattariJel.selejtid "
                          "AND (IktIrattariJel.selejtezesev IS NULL OR s.ev <> IktIrattariJel.selejtezesev))"),
           {});
    c.exec(QStringLiteral("UPDATE IktIrattariJel SET IFLogolas = 0, "
                          "Ltev = (SELECT l.ev FROM IKTkLevido l WHERE l.ID = IktIrattariJel.LtID) "
                          "WHERE EXISTS (SELECT 1 FROM IKTkLevido l WHERE l.ID = IktIrattariJel.LtID "
                          "AND (IktIrattariJel.Ltev IS NULL OR l.ev <> IktIrattariJel.Ltev))"),
           {});
    c.exec(
        QStringLiteral("UPDATE IktFoszam SET IFLogolas = 0, "
                       "IFIrattariJelKod = (SELECT j.Kod FROM IktIrattariJel j WHERE j.ID = IktFoszam.IFIrattariJel) "
                       "WHERE EXISTS (SELECT 1 FROM IktIrattariJel j WHERE j.ID = IktFoszam.IFIrattariJel "
                       "AND (IktFoszam.IFIrattariJelKod IS NULL OR j.Kod <> IktFoszam.IFIrattariJelKod))"),
        {});
    return 0;
}

// --- deleting a year's local plan ---

// The local plan of @Ev removed: with @Megtart 1 the items that cases use stay (without a
// branch), the others go; with 0 every item goes and the year's cases lose item and branch.
// Every reference to a row removed is cleared first (case types, cases of any year, templates,
// register books, disposal and archive-transfer items, items of other years), never one that
// points elsewhere. A group that still holds a branch of another year stays.
int iktIrattariTervTorles(RoutineCall &c, int ev, bool megtart)
{
    if (ev < IktIrattariTerv::ElsoTorolhetoEv)
        return KorabbiEv;
    const QString tetelek = megtart ? QStringLiteral("SELECT j.ID FROM IktIrattariJel j WHERE j.ev = ? AND NOT EXISTS "
                                                     "(SELECT 1 FROM IktFoszam f WHERE f.IFIrattariJel = j.ID)")
                                    : QStringLiteral("SELECT j.ID FROM IktIrattariJel j WHERE j.ev = ?");
    const QString agazatok = QStringLiteral("SELECT a.IktAgazatID FROM IktAgazatok a WHERE a.ev = ?");
    const auto torol = [&](const QString &tabla, const QString &oszlop, const QString &mibol) {
        c.exec(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 IN (%3)").arg(tabla, oszlop, mibol), {ev});
    };
    if (!megtart)
        c.exec(QStringLiteral("UPDATE IktFoszam SET IFIrattariJel = NULL, IFAgazatID = NULL WHERE IFEv = ? "
                              "AND (IFIrattariJel IS NOT NULL OR IFAgazatID IS NOT NULL)"),
               {ev});
    for (const auto &[tabla, oszlop] :
         {std::pair{"IktFoszam", "IFIrattariJel"}, std::pair{"IktUgyTipus", "IktIratariID"},
          std::pair{"IktSablonFoszam", "IFIrattariJel"}, std::pair{"IktIktatoKonyv", "IFIrattariJel"},
          std::pair{"IktSelejttetelek", "IFIrattariJel"}, std::pair{"IktLeveltaritetelek", "IFIrattariJel"}})
        torol(QString::fromLatin1(tabla), QString::fromLatin1(oszlop), tetelek);
    for (const auto &[tabla, oszlop] : {std::pair{"IktFoszam", "IFAgazatID"}, std::pair{"IktUgyTipus", "IktAgazatID"},
                                        std::pair{"IktSablonFoszam", "IFAgazatID"}})
        torol(QString::fromLatin1(tabla), QString::fromLatin1(oszlop), agazatok);
    c.exec(QStringLiteral("DELETE FROM IktIrattariJel WHERE ID IN (%1)").arg(tetelek), {ev});
    // What stays of the year (and any item of another year on a branch of it) loses the branch.
    torol(QStringLiteral("IktIrattariJel"), QStringLiteral("IktAgazatID"), agazatok);
    c.exec(QStringLiteral("DELETE FROM IktAgazatok WHERE ev = ?"), {ev});
    c.exec(QStringLiteral("DELETE FROM IktAgazatCsoport WHERE Ev = ? AND NOT EXISTS "
                          "(SELECT 1 FROM IktAgazatok a WHERE a.AgazatCsoportID = IktAgazatCsoport.AgazatCsoportID)"),
           {ev});
    return 0;
}

// --- disposal codes ---

int insertIKTkselejtido(RoutineCall &c)
{
    static const QStringList columns = {QStringLiteral("kod"),   QStringLiteral("Megnevezes"), QStringLiteral("ev"),
                                        QStringLiteral("honap"), QStringLiteral("nap"),        QStringLiteral("Aktiv"),
                                        QStringLiteral("Sajat"), QStringLiteral("Visszavonas")};
    QVariantMap mezok;
    for (const QString &col : columns)
        if (c.hasParam(col))
            mezok.insert(col, c.param(col));
    const QVariant id = pozitiv(c.param(QStringLiteral("ID")));
    if (!id.isNull() && c.value(QStringLiteral("SELECT COUNT(*) FROM IKTkselejtido WHERE ID = ?"), {id}).toInt() > 0) {
        if (mezok.isEmpty())
            return 0;
        QVariantList binds;
        for (auto it = mezok.cbegin(); it != mezok.cend(); ++it)
            binds << c.dialect().valueToSql(it.value());
        c.exec(QStringLiteral("UPDATE IKTkselejtido SET %1 = ? WHERE ID = ?")
                   .arg(mezok.keys().join(QStringLiteral(" = ?, "))),
               binds + QVariantList{id});
        return 0;
    }
    if (id.isNull()) {
        IktSema::beszur(c, QStringLiteral("IKTkselejtido"), QStringLiteral("ID"), mezok);
        return 0;
    }
    mezok.insert(QStringLiteral("ID"), id);
    IktSema::beszur(c, QStringLiteral("IKTkselejtido"), QString(), mezok);
    const QString catchUp = c.dialect().identityCatchUp(QStringLiteral("IKTkselejtido"), QStringLiteral("ID"));
    if (!catchUp.isEmpty())
        c.exec(catchUp, {});
    return 0;
}

} // namespace ikt_rutinok

namespace IktRutinok {

namespace {
RoutineResult futtat(const QSqlDatabase &db, const QString &nev, const Routine &torzs)
{
    return RoutineRegistry::run(db, nev, torzs);
}
} // namespace

RoutineResult jogorvoslatMent(const QSqlDatabase &db, qint64 alszamID, const QVariantMap &ertekek, int rogzitoID)
{
    return futtat(db, QStringLiteral("IktJogorvoslatMent"),
                  [&](RoutineCall &c) { return ikt_rutinok::iktJogorvoslatMent(c, alszamID, ertekek, rogzitoID); });
}

RoutineResult kapjakTemp(const QSqlDatabase &db, const QString &tabla, qint64 alszamID, int mode, int rogzitoID)
{
    return futtat(db, QStringLiteral("IktkapjaktempCreate"), [&](RoutineCall &c) {
        return ikt_rutinok::iktkapjaktempCreate(c, tabla, alszamID, mode, rogzitoID);
    });
}

RoutineResult tagokMozgatasa(const QSqlDatabase &db, Tagok fajta, const QString &tabla, const QVariant &konyvID,
                             int allapot)
{
    return futtat(
        db, fajta == Tagok::Selejtezes ? QStringLiteral("Iktselejtagoktemp") : QStringLiteral("IktLeveltaritagoktemp"),
        [&](RoutineCall &c) { return ikt_rutinok::tagokMozgatasa(c, fajta, tabla, konyvID, allapot); });
}

RoutineResult aktualisKodok(const QSqlDatabase &db, int ev)
{
    return futtat(db, QStringLiteral("Iktaktualiskozpontiiratarijel"),
                  [&](RoutineCall &c) { return ikt_rutinok::iktaktualiskozpontiiratarijel(c, ev); });
}

RoutineResult tervGeneralas(const QSqlDatabase &db, int ev, int regiev, int userID)
{
    return futtat(db, QStringLiteral("IktIratarijelgeneral"),
                  [&](RoutineCall &c) { return ikt_rutinok::iktIratarijelgeneral(c, ev, regiev, userID); });
}

RoutineResult kozpontiTervAtforgatas(const QSqlDatabase &db, int ev, int regiev)
{
    return futtat(db, QStringLiteral("IktKozpontiIratarijelatforgatasa"),
                  [&](RoutineCall &c) { return ikt_rutinok::iktKozpontiIratarijelatforgatasa(c, ev, regiev); });
}

RoutineResult tetelekKarbantartasa(const QSqlDatabase &db)
{
    return futtat(db, QStringLiteral("IktFoszamkarbantartirattarijel"), ikt_rutinok::iktFoszamkarbantartirattarijel);
}

RoutineResult tervTorles(const QSqlDatabase &db, int ev, bool megtart)
{
    return futtat(db, QStringLiteral("IktIrattariTervTorles"),
                  [&](RoutineCall &c) { return ikt_rutinok::iktIrattariTervTorles(c, ev, megtart); });
}

} // namespace IktRutinok

void registerIktRutinok()
{
    using namespace ikt_rutinok;
    RoutineRegistry &r = RoutineRegistry::instance();
    r.add(QStringLiteral("IktJogorvoslatMent"), [](RoutineCall &c) {
        QVariantMap ertekek;
        for (const QString &col : jogorvoslatOszlopok())
            ertekek.insert(col, c.param(col));
        return iktJogorvoslatMent(c, c.param(QStringLiteral("IktAlszamID")), ertekek,
                                  c.param(QStringLiteral("RogzitoID")));
    });
    r.add(QStringLiteral("IktkapjaktempCreate"), [](RoutineCall &c) {
        return iktkapjaktempCreate(c, c.param(QStringLiteral("TablaNev")).toString(),
                                   c.param(QStringLiteral("AlszamID")), c.param(QStringLiteral("mode")).toInt(),
                                   c.param(QStringLiteral("RogzitoID")));
    });
    for (const IktRutinok::Tagok fajta : {IktRutinok::Tagok::Selejtezes, IktRutinok::Tagok::Leveltar})
        r.add(fajta == IktRutinok::Tagok::Selejtezes ? QStringLiteral("Iktselejtagoktemp")
                                                     : QStringLiteral("IktLeveltaritagoktemp"),
              [fajta](RoutineCall &c) {
                  return tagokMozgatasa(c, fajta, c.param(QStringLiteral("SZTABLE")).toString(),
                                        c.param(tagTabla(fajta).second), c.param(QStringLiteral("NSTATE")).toInt());
              });
    r.add(QStringLiteral("Iktaktualiskozpontiiratarijel"),
          [](RoutineCall &c) { return iktaktualiskozpontiiratarijel(c, c.param(QStringLiteral("Ev")).toInt()); });
    r.add(QStringLiteral("IktIratarijelgeneral"), [](RoutineCall &c) {
        return iktIratarijelgeneral(c, c.param(QStringLiteral("Ev")).toInt(), c.param(QStringLiteral("regiev")).toInt(),
                                    c.param(QStringLiteral("UserID")));
    });
    r.add(QStringLiteral("IktKozpontiIratarijelatforgatasa"), [](RoutineCall &c) {
        return iktKozpontiIratarijelatforgatasa(c, c.param(QStringLiteral("Ev")).toInt(),
                                                c.param(QStringLiteral("regiev")).toInt());
    });
    r.add(QStringLiteral("IktFoszamkarbantartirattarijel"), iktFoszamkarbantartirattarijel);
    r.add(QStringLiteral("IktIrattariTervTorles"), [](RoutineCall &c) {
        return iktIrattariTervTorles(c, c.param(QStringLiteral("Ev")).toInt(),
                                     c.param(QStringLiteral("Megtart")).toInt() != 0);
    });
    r.add(QStringLiteral("Insert_IKTkselejtido"), insertIKTkselejtido);
    // The update script of the disposal codes calls it with the list's columns in table order.
    r.setParameters(QStringLiteral("Insert_IKTkselejtido"),
                    {QStringLiteral("ID"), QStringLiteral("kod"), QStringLiteral("Megnevezes"), QStringLiteral("ev"),
                     QStringLiteral("honap"), QStringLiteral("nap"), QStringLiteral("Aktiv"), QStringLiteral("Sajat"),
                     QStringLiteral("Visszavonas")});
    registerStatisztikaRoutines(r);
}
