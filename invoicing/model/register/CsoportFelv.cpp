/*
 * Copies the ordinary invoices of a list into a temporary table and makes one working invoice from
 * each copied row. Letrehozas fills the table under a name from UjTablaNev, SzlaCsoportFelv writes
 * the headers and items and stores the new ids in the table, and Eldobas drops it. The table is
 * all that links these calls, so they need the same connection and the same name. While Uj is 0,
 * SzamlaID still holds the source id, and Visszaallitas brings a table back to that state. Each
 * function that takes the name checks it before pasting it into SQL.
 */
#include "invoicing/model/register/CsoportFelv.h"

#include "invoicing/model/engine/SzlaRoutines.h"
#include "invoicing/model/invoices/SzlaTetelID.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/NamedStatement.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>

namespace CsoportFelv {

namespace {

const QString kSzlaCsoportFelv = QStringLiteral("SzlaCsoportFelv");

// The list's columns the table keeps, with their kinds and sizes.
struct Oszlop {
    // Used twice: as a column of the temporary table and as a column read from the list's derived
    // table L. A name the list statement does not give makes the INSERT in Letrehozas fail.
    const char *nev;
    FieldKind kind;
    // Set for the String entries, 0 for the other kinds.
    int size;
};
const Oszlop Oszlopok[] = {
    {"SzamlaID", FieldKind::Integer, 0},
    {"Szamlaszam", FieldKind::String, 50},
    {"SzamlaSorszam", FieldKind::Integer, 0},
    {"SzallitoID", FieldKind::Integer, 0},
    {"SzallitoNev", FieldKind::String, 100},
    {"SzallitoIrsz", FieldKind::String, 6},
    {"SzallitoTelepules", FieldKind::String, 50},
    {"SzallitoUtca", FieldKind::String, 50},
    {"SzallitoHazszam", FieldKind::String, 20},
    {"SzallitoHrsz", FieldKind::String, 30},
    {"VevoNev", FieldKind::String, 100},
    {"VevoIrsz", FieldKind::String, 6},
    {"VevoTelepules", FieldKind::String, 50},
    {"VevoUtca", FieldKind::String, 50},
    {"VevoHazszam", FieldKind::String, 20},
    {"VevoHrsz", FieldKind::String, 30},
    {"VevoAdoszam", FieldKind::String, 20},
    {"VevoSzamlaSzam", FieldKind::String, 30},
    {"FizetesiMod", FieldKind::String, 50},
    {"SzamlaKelte", FieldKind::Date, 0},
    {"FizetesiHatarido", FieldKind::Date, 0},
    {"TeljesitesIdeje", FieldKind::Date, 0},
    {"DatumFizetve", FieldKind::Date, 0},
    {"Peldanyszam", FieldKind::Integer, 0},
    {"Nyomtatva", FieldKind::Integer, 0},
    {"UjraNyomtatva", FieldKind::Boolean, 0},
    {"StornoKeszult", FieldKind::Boolean, 0},
    {"StornoSzamla", FieldKind::Boolean, 0},
    {"EredetiSzamla", FieldKind::Integer, 0},
    {"Fizetve", FieldKind::Boolean, 0},
    {"Megjegyzes", FieldKind::String, 255},
    {"PenzNemRovidNev", FieldKind::String, 6},
    {"Tipus", FieldKind::Integer, 0},
    {"MegrendelesSzama", FieldKind::String, 30},
    {"JovairoSzamla", FieldKind::Boolean, 0},
    {"JovairoKeszult", FieldKind::Boolean, 0},
    {"JovairoEredetiSzamla", FieldKind::Integer, 0},
    {"ModulID", FieldKind::Integer, 0},
    {"GyujtoTranzID", FieldKind::Integer, 0},
    {"KerekitesMerteke", FieldKind::Currency, 0},
    {"SzallitoSzamlaszam", FieldKind::String, 24},
    {"SzallitoBank", FieldKind::String, 50},
    {"UgyfelID", FieldKind::Integer, 0},
    {"JogiszemelyID", FieldKind::Integer, 0},
    {"PRINTSorszamTOL", FieldKind::Integer, 0},
    {"PRINTSorszamIG", FieldKind::Integer, 0},
    {"SzlaTipus", FieldKind::String, 50},
    {"PrgName", FieldKind::String, 100},
};

// The name is pasted into statements: only names of UjTablaNev's form pass.
const QString &tabla(const QString &nev)
{
    // Static, so the pattern is compiled once. At least one digit is needed:
    // temp_SzlaKimentSzamlaFej_42 passes, the bare prefix does not.
    static const QRegularExpression re(QStringLiteral("^temp_SzlaKimentSzamlaFej_[0-9]{1,18}$"));
    if (!re.match(nev).hasMatch())
        throw DatasetError(QStringLiteral("Hibás ideiglenes táblanév: %1").arg(nev));
    // Hands back the caller's own string by reference, so the result must not outlive the
    // argument.
    return nev;
}

// A null that still carries a type, so the bound parameter has one even without a value.
QVariant nullInt()
{
    return QVariant(QMetaType::fromType<int>());
}

QVariant nullString()
{
    return QVariant(QMetaType::fromType<QString>());
}

// Null and 0 both mean that no id is given.
bool kitoltve(const QVariant &v)
{
    return !v.isNull() && v.toInt() != 0;
}

// Works in two passes over the same rows: the first only checks, the second writes. An error code
// is returned from the first pass alone, when nothing has been inserted yet; later failures leave
// as exceptions.
int csoportFelv(RoutineCall &c, const QString &t, const QDate &kelte, const QDate &hatarido, const QDate &teljesites)
{
    const Dialect &d = c.dialect();
    QSqlDatabase &db = c.db();
    // The LEFT JOIN keeps a row whose source invoice no longer exists, with a null SzamlaID, so
    // that it stops the batch instead of dropping out unseen. The inner SELECT gives 1 for a
    // supplier on file and null for a missing one.
    const RowSet sorok = c.select(
        QStringLiteral("SELECT T.Sor, K.SzamlaID, K.SzallitoID, K.UgyfelID, K.DolgozoID, K.JogiszemelyID, "
                       "(SELECT 1 FROM SzlaSzallito S WHERE S.SzallitoID = K.SzallitoID) "
                       "FROM %1 T LEFT JOIN SzlaKimentSzamlaFej K ON K.SzamlaID = T.ForrasSzamlaID ORDER BY T.Sor")
            .arg(t));

    // Every supplier first: found, and the invoice date not before its latest of the year.
    QHash<int, bool> ellenorzott;
    for (const QVariantList &s : sorok.rows) {
        if (s.at(1).isNull() || s.at(6).isNull())
            return Szla::HibaSzallito;
        const int szallito = s.at(2).toInt();
        // The date is the same for all rows, so one lookup per supplier is enough. The hash serves
        // as a set; its values are not read.
        if (ellenorzott.contains(szallito))
            continue;
        ellenorzott.insert(szallito, true);
        const QVariant legutobbi = c.value(Szla::utolsoKelteSql(d), Szla::utolsoKelteParams(d, szallito, kelte.year()));
        // Equal dates pass: 5 March is accepted after a latest date of 5 March and refused after 6
        // March. A null latest date sets no limit.
        if (!legutobbi.isNull() && kelte < d.dateFromSql(legutobbi))
            return Szla::HibaKelte;
    }

    // The buyer's address routine runs inside this call without savepoints of its own: a
    // failure undoes the whole call anyway.
    RoutineSavepointsOff savepointsOff(db);
    // Nine placeholders: the three dates, the buyer's five fields, the source id. Each COALESCE
    // falls back to the source's field when the bound value is null. RETURNING gives the new
    // header's id, which the items need.
    const QString fejSql = QStringLiteral(
        "INSERT INTO SzlaSzamlaFej (SzamlaKelte, TeljesitesIdeje, FizetesiHatarido, Nyomtatva, UjraNyomtatva, "
        "Fizetve, StornoSzamla, StornoKeszult, SzallitoID, SzallitoNev, SzallitoIrsz, SzallitoTelepules, "
        "SzallitoUtca, SzallitoHazszam, SzallitoHrsz, SzallitoAdoszam, SzallitoSzamlaszam, SzallitoBank, UgyfelID, "
        "JogiszemelyID, DolgozoID, VevoNev, VevoIrsz, VevoTelepules, VevoUtca, VevoHazszam, VevoHrsz, VevoAdoszam, "
        "VevoSzamlaszam, FizetesiMod, Peldanyszam, Megjegyzes, PenzNemRovidNev, Tipus, KerekitesMerteke) "
        "SELECT ?, ?, ?, 0, 0, 0, 0, 0, K.SzallitoID, K.SzallitoNev, K.SzallitoIrsz, K.SzallitoTelepules, "
        "K.SzallitoUtca, K.SzallitoHazszam, K.SzallitoHrsz, K.SzallitoAdoszam, K.SzallitoSzamlaszam, K.SzallitoBank, "
        "K.UgyfelID, K.JogiszemelyID, K.DolgozoID, COALESCE(?, K.VevoNev), COALESCE(?, K.VevoIrsz), "
        "COALESCE(?, K.VevoTelepules), COALESCE(?, K.VevoUtca), COALESCE(?, K.VevoHazszam), K.VevoHrsz, "
        "K.VevoAdoszam, K.VevoSzamlaszam, K.FizetesiMod, K.Peldanyszam, K.Megjegyzes, K.PenzNemRovidNev, K.Tipus, "
        "K.KerekitesMerteke FROM SzlaKimentSzamlaFej K WHERE K.SzamlaID = ? RETURNING SzamlaID");
    const QString tetelekSql = QStringLiteral(
        "SELECT TetelID FROM SzlaKimentSzamlaTetel WHERE SzamlaID = ? ORDER BY TetelID");
    const QString tetelSql = QStringLiteral(
        "INSERT INTO SzlaSzamlaTetel (TetelID, SzamlaID, AruCikkID, AruCikkNev, SZJ, EgysegAr, AfaID, AfaTartalom, "
        "Mennyiseg, MEgyseg, Kedvezmeny) SELECT ?, ?, AruCikkID, AruCikkNev, SZJ, EgysegAr, AfaID, AfaTartalom, "
        "Mennyiseg, MEgyseg, Kedvezmeny FROM SzlaKimentSzamlaTetel WHERE TetelID = ?");
    // The order follows the first three placeholders of fejSql, with teljesites before hatarido,
    // while the function's parameters have them the other way round. A swap would raise no error
    // and store the wrong dates.
    const QVariantList datumok{d.dateToSql(kelte), d.dateToSql(teljesites), d.dateToSql(hatarido)};

    QVariantList ujak; // Sor and the new id, by turns
    for (const QVariantList &s : sorok.rows) {
        // The buyer's current name and address, when there is a buyer on file to read them from.
        QVariantList vevo{nullString(), nullString(), nullString(), nullString(), nullString()};
        // Positions 3, 4 and 5 follow the SELECT above: UgyfelID, DolgozoID, JogiszemelyID. A
        // change to that column list must be carried over here.
        const QVariant ugyfel = s.at(3), dolgozo = s.at(4), jogi = s.at(5);
        if (kitoltve(ugyfel) || kitoltve(dolgozo) || kitoltve(jogi)) {
            const RoutineResult cim = Szla::SzlaGetVevoCim(db, kitoltve(ugyfel) ? ugyfel : nullInt(),
                                                           kitoltve(dolgozo) ? dolgozo : nullInt(),
                                                           kitoltve(jogi) ? jogi : nullInt(), 0, false);
            // Earlier rows may already have their invoices by now, so this has to leave as an
            // exception and not as a plain return value.
            if (!cim.ok())
                throw RoutineError(cim.code, cim.message);
            // With an empty name all five values stay null, so the source's name and address are
            // kept together and not mixed with current ones.
            if (!cim.rows.value(0, 0).toString().isEmpty())
                for (int i = 0; i < 5; ++i)
                    vevo[i] = cim.rows.value(0, i).toString();
        }
        // Kept prepared: the same statements run for every row.
        const QVariant ujID = c.kept(fejSql, datumok + vevo + QVariantList{s.at(1)}).value(0).value(0);
        // Items are read in TetelID order and each takes its new id in that order, so the copy
        // keeps the source's sequence.
        for (const QVariantList &tetel : c.kept(tetelekSql, {s.at(1)}))
            c.kept(tetelSql, {SzlaTetelID::next(db), ujID, tetel.at(0)});
        ujak << s.at(0) << ujID;
    }
    // The new ids into the table, up to 200 rows a statement.
    for (qsizetype elso = 0; elso < ujak.size(); elso += 400) {
        // Two entries make a row, so 400 entries are 200 rows. With 250 rows the 500 entries split
        // into 400 and 100, and mid simply returns the shorter rest.
        const QVariantList resz = ujak.mid(elso, 400);
        QString eset;
        QStringList sorJelek;
        QVariantList binds;
        for (qsizetype i = 0; i < resz.size(); i += 2) {
            eset += QStringLiteral(" WHEN ? THEN CAST(? AS INTEGER)");
            binds << resz.at(i) << resz.at(i + 1);
            sorJelek << QStringLiteral("?");
        }
        // The Sor values are bound a second time for the IN list, after all the CASE pairs,
        // because placeholders are filled by position. Two rows give Sor1, id1, Sor2, id2, Sor1,
        // Sor2.
        for (qsizetype i = 0; i < resz.size(); i += 2)
            binds << resz.at(i);
        // The CASE has no ELSE, so without the IN list rows outside this portion would get a null
        // SzamlaID.
        c.kept(QStringLiteral("UPDATE %1 SET SzamlaID = CASE Sor%2 END, Uj = 1 WHERE Sor IN (%3)")
                   .arg(t, eset, sorJelek.join(QStringLiteral(", "))),
               binds);
    }
    return 0;
}

} // namespace

// The prefix and the number must keep to the pattern in tabla, or every later call refuses the
// name.
QString UjTablaNev()
{
    return QStringLiteral("temp_SzlaKimentSzamlaFej_%1").arg(Dialect::newTempNumber());
}

// The source id goes into both ForrasSzamlaID and SzamlaID. Recording overwrites the second, and
// the first is what Visszaallitas restores from.
int Letrehozas(const QSqlDatabase &db, const QString &nev, const QString &listaSql, const QList<Param> &params)
{
    const QString &t = tabla(nev);
    const Dialect &d = Dialect::of(db);
    // Sor keeps the list's order; ForrasSzamlaID the invoice a row was copied from; Uj is 1 once
    // SzamlaID holds the working invoice made of it.
    QStringList ddl{QStringLiteral("Sor ") + d.autoIncrementKey(), QStringLiteral("ForrasSzamlaID INTEGER"),
                    QStringLiteral("Uj INTEGER DEFAULT 0 NOT NULL")};
    QStringList oszlopok;
    // One loop builds both the column definitions and the name list, so the table and the INSERT
    // cannot drift apart.
    for (const Oszlop &o : Oszlopok) {
        ddl << QString::fromLatin1(o.nev) + QLatin1Char(' ') + d.columnType(o.kind, o.size);
        oszlopok << QString::fromLatin1(o.nev);
    }
    QStringList forras;
    for (const QString &o : oszlopok)
        forras << QStringLiteral("L.") + o;
    // Tested before the try block: the handler below drops the table by name, and would otherwise
    // remove one that an earlier call had made.
    if (runStatement(db, d.tempTableExists(), {t}).next())
        throw DatasetError(QStringLiteral("Az ideiglenes tábla már létezik: %1").arg(t));
    runStatement(db, d.createTempTable(t, ddl.join(QStringLiteral(", "))));
    try {
        // The list runs unchanged as a derived table, so its own named parameters still bind. A
        // row with a null in one of the four flags is left out too, since null = 0 is not true.
        runNamedStatement(db,
                          QStringLiteral("INSERT INTO %1 (ForrasSzamlaID, %2)\nSELECT L.SzamlaID, %3\nFROM (\n%4\n) L\n"
                                         "WHERE L.StornoSzamla = 0 AND L.StornoKeszult = 0 AND L.JovairoSzamla = 0 "
                                         "AND L.JovairoKeszult = 0")
                              .arg(t, oszlopok.join(QStringLiteral(", ")), forras.join(QStringLiteral(", ")), listaSql),
                          params);
        const int n = runScalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)).toInt();
        if (n == 0)
            Eldobas(db, t);
        return n;
    } catch (const DatasetError &) {
        // Eldobas swallows its own DatasetError, so the error that led here is the one passed on.
        Eldobas(db, t);
        throw;
    }
}

// The name check stands outside the try block, so a malformed name is still reported. Thanks to IF
// EXISTS, a repeated call changes nothing.
void Eldobas(const QSqlDatabase &db, const QString &nev)
{
    const QString &t = tabla(nev);
    if (!db.isOpen())
        return;
    try {
        runStatement(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(t));
    } catch (const DatasetError &) {
        // The table goes with the connection.
    }
}

// After recording, SzamlaID is the working invoice's id while the other columns still show the
// source invoice.
QString ListaSql(const QString &nev)
{
    return QStringLiteral("SELECT Sz.SzamlaID, Sz.Szamlaszam, Sz.SzamlaSorszam, Sz.SzallitoID, Sz.SzallitoNev, "
                          "Sz.VevoNev, Sz.VevoTelepules, Sz.FizetesiMod, Sz.SzamlaKelte, Sz.FizetesiHatarido, "
                          "Sz.TeljesitesIdeje, Sz.DatumFizetve, Sz.Peldanyszam, Sz.Nyomtatva, Sz.UjraNyomtatva, "
                          "Sz.StornoKeszult, Sz.StornoSzamla, Sz.EredetiSzamla, Sz.Fizetve, Sz.Megjegyzes, "
                          "Sz.PenzNemRovidNev, Sz.Tipus, Sz.MegrendelesSzama, Sz.JovairoSzamla, Sz.JovairoKeszult, "
                          "Sz.JovairoEredetiSzamla, Sz.ModulID, Sz.GyujtoTranzID, Sz.SzallitoIrsz, "
                          "Sz.SzallitoTelepules, Sz.SzallitoUtca, Sz.SzallitoHazszam, Sz.SzallitoHrsz, Sz.VevoIrsz, "
                          "Sz.VevoUtca, Sz.VevoHazszam, Sz.VevoHrsz, Sz.Sor\nFROM %1 Sz")
        .arg(tabla(nev));
}

// Takes the row out of the temporary table only. The parameter is matched against the current
// SzamlaID: the source's id before recording, the new one after it.
QString TorlesSql(const QString &nev)
{
    return QStringLiteral("DELETE FROM %1 WHERE SzamlaID=:SzamlaID").arg(tabla(nev));
}

// MIN(Sor) puts the suppliers in order of first appearance: rows with suppliers 7, 3, 7 give 7, 3.
QList<int> Szallitok(const QSqlDatabase &db, const QString &nev)
{
    return runIntColumn(
        db, QStringLiteral("SELECT SzallitoID, MIN(Sor) FROM %1 GROUP BY SzallitoID ORDER BY 2").arg(tabla(nev)));
}

RoutineResult SzlaCsoportFelv(QSqlDatabase db, const QString &nev, const QDate &kelte, const QDate &hatarido,
                              const QDate &teljesites)
{
    // Checked before the routine starts, so a malformed name throws instead of coming back as a
    // result code.
    const QString &t = tabla(nev);
    return RoutineRegistry::run(db, kSzlaCsoportFelv,
                                [&](RoutineCall &c) { return csoportFelv(c, t, kelte, hatarido, teljesites); });
}

void Visszaallitas(const QSqlDatabase &db, const QString &nev)
{
    const QString &t = tabla(nev);
    // The DELETE must come first: it finds the invoices through the SzamlaID values that the
    // UPDATE overwrites. Rows never recorded have Uj = 0, so their source ids are not used for
    // deleting.
    runInTransaction(db, [&] {
        // Only the working invoices the table made; finished ones have none left.
        runStatement(db,
                     QStringLiteral("DELETE FROM SzlaSzamlaFej WHERE SzamlaID IN (SELECT SzamlaID FROM %1 "
                                    "WHERE Uj = 1)")
                         .arg(t));
        runStatement(db, QStringLiteral("UPDATE %1 SET SzamlaID = ForrasSzamlaID, Uj = 0").arg(t));
    });
}

} // namespace CsoportFelv
