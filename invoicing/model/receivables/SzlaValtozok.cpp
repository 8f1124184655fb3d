/*
 * Builds the letter variables of an invoice from the database and hands them to the variable file
 * as one master block and a run of detail blocks. The table Oszlopok drives it: szamlaSql makes
 * the SELECT from it, and SzamlaSor reads the result by the same positions and turns each value
 * into display text. WriteSzlaValtozok uses that row for the master block and again for each
 * invoice listed. The customer comparison is split between vevoFeltetel, which gives the
 * placeholders, and vevo, which gives their values, so both must keep the same parts in the same
 * order.
 */
#include "invoicing/model/receivables/SzlaValtozok.h"

#include "common/model/base/BaseSqlFunctions.h"
#include "common/model/output/IniCreate.h"
#include "invoicing/model/arrears/HatralekService.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace SzlaValtozok {

namespace {

// Chooses how szoveg turns a database value into text. Szamlaszam passes through it as stored and
// is grouped afterwards in SzamlaSor.
enum class Fajta { Szoveg, Datum, HosszuDatum, Penz, Szamlaszam };

struct Oszlop {
    // Serves both as the column alias and, after "&", as the variable name in the letters, so
    // renaming it changes what a letter must refer to.
    const char *nev;
    // Must refer to the invoice header by the alias Sz, which szamlaSql sets.
    const char *kifejezes;
    Fajta fajta;
};

// The invoice query's fields in order, each with its expression over Sz and its display kind.
const Oszlop Oszlopok[] = {
    {"Szamlaszam", "Sz.Szamlaszam", Fajta::Szoveg},
    {"SzamlaTipus",
     "CASE WHEN Sz.StornoSzamla = 1 THEN 'Stornószámla' WHEN Sz.StornoKeszult = 1 THEN 'Stornózva' "
     "WHEN Sz.JovairoSzamla = 1 THEN 'Jóváíró számla' WHEN Sz.JovairoKeszult = 1 THEN 'Jóváírva' ELSE '' END",
     Fajta::Szoveg},
    {"SzallitoNev", "Sz.SzallitoNev", Fajta::Szoveg},
    {"SzallitoIrsz", "Sz.SzallitoIrsz", Fajta::Szoveg},
    {"SzallitoTelepules", "Sz.SzallitoTelepules", Fajta::Szoveg},
    {"SzallitoUtca", "Sz.SzallitoUtca", Fajta::Szoveg},
    {"SzallitoHazszam", "Sz.SzallitoHazszam", Fajta::Szoveg},
    {"SzallitoAdoszam", "Sz.SzallitoAdoszam", Fajta::Szoveg},
    {"SzallitoSzamlaszam", "Sz.SzallitoSzamlaszam", Fajta::Szamlaszam},
    {"SzallitoBank", "Sz.SzallitoBank", Fajta::Szoveg},
    {"VevoNev", "Sz.VevoNev", Fajta::Szoveg},
    {"VevoIrsz", "Sz.VevoIrsz", Fajta::Szoveg},
    {"VevoTelepules", "Sz.VevoTelepules", Fajta::Szoveg},
    {"VevoUtca", "Sz.VevoUtca", Fajta::Szoveg},
    {"VevoHazszam", "Sz.VevoHazszam", Fajta::Szoveg},
    {"FizetesiMod", "Sz.FizetesiMod", Fajta::Szoveg},
    {"SzamlaKelte", "Sz.SzamlaKelte", Fajta::Datum},
    {"FizetesiHatarido", "Sz.FizetesiHatarido", Fajta::Datum},
    {"TeljesitesIdeje", "Sz.TeljesitesIdeje", Fajta::Datum},
    {"SzamlaKelte_B", "Sz.SzamlaKelte", Fajta::HosszuDatum},
    {"FizetesiHatarido_B", "Sz.FizetesiHatarido", Fajta::HosszuDatum},
    {"TeljesitesIdeje_B", "Sz.TeljesitesIdeje", Fajta::HosszuDatum},
    {"Megjegyzes", "Sz.Megjegyzes", Fajta::Szoveg},
    {"PenzNemRovidNev", "Sz.PenzNemRovidNev", Fajta::Szoveg},
    {"MegrendelesSzama", "Sz.MegrendelesSzama", Fajta::Szoveg},
    {"DatumFizetve", "Sz.DatumFizetve", Fajta::Datum},
    {"DatumFizetve_B", "Sz.DatumFizetve", Fajta::HosszuDatum},
    {"netto_ertek", "(SELECT SUM(T.Netto) FROM SzlaKimentSzamlaTetel T WHERE T.SzamlaID = Sz.SzamlaID)", Fajta::Penz},
    {"brutto_ertek", "(SELECT SUM(T.Brutto) FROM SzlaKimentSzamlaTetel T WHERE T.SzamlaID = Sz.SzamlaID)",
     Fajta::Penz},
};

// The kind's text is cut to this length.
constexpr int SzamlaTipusHossz = 14;

// Not settled, no cancellation or credit invoice, neither cancelled nor credited.
const char *const Rendezetlen = "(SzSz.StornoSzamla = 0 OR SzSz.StornoSzamla IS NULL) AND SzSz.StornoKeszult <> 1 "
                                "AND (SzSz.JovairoSzamla = 0 OR SzSz.JovairoSzamla IS NULL) "
                                "AND SzSz.JovairoKeszult <> 1 AND (SzSz.Fizetve = 0 OR SzSz.Fizetve IS NULL)";

// The buyer as printed: five parts, each compared without its trailing blanks, a missing part
// as an empty one.
const char *const VevoOszlopok[] = {"VevoNev", "VevoIrsz", "VevoTelepules", "VevoUtca", "VevoHazszam"};

// Gives one placeholder per buyer part, in the order of VevoOszlopok. The query around it must
// call the header SzSz and bind the list from vevo at this point.
QString vevoFeltetel()
{
    QStringList parts;
    for (const char *o : VevoOszlopok)
        parts << QStringLiteral("COALESCE(RTRIM(SzSz.%1), '') = ?").arg(QLatin1String(o));
    return parts.join(QStringLiteral(" AND "));
}

QString szamlaSql()
{
    QStringList cols;
    // The expressions hold accented literals and are therefore read as UTF-8; the names are plain
    // Latin letters.
    for (const Oszlop &o : Oszlopok)
        cols << QStringLiteral("%1 AS %2").arg(QString::fromUtf8(o.kifejezes), QLatin1String(o.nev));
    return QStringLiteral("SELECT %1\nFROM SzlaKimentSzamlaFej Sz\nWHERE Sz.SzamlaID = ?").arg(cols.join(QStringLiteral(", ")));
}

QString szoveg(const Dialect &d, Fajta fajta, const QVariant &v)
{
    // NULL becomes an empty text for every kind, which SetValtozo later writes as one blank.
    if (v.isNull())
        return {};
    switch (fajta) {
    case Fajta::Szoveg: return v.toString();
    case Fajta::Datum: return RovidDatum(d.dateFromSql(v));
    case Fajta::HosszuDatum: return HosszuDatum(d.dateFromSql(v));
    case Fajta::Penz: return HatralekService::HatralekPenzTized(d.currencyFromSql(v));
    case Fajta::Szamlaszam: return v.toString();
    }
    return {};
}

// The buyer's five parts of the invoice as the comparison takes them.
QVariantList vevo(const QSqlDatabase &db, const QVariant &szamlaID)
{
    QSqlQuery q = runStatement(db,
                               QStringLiteral("SELECT VevoNev, VevoIrsz, VevoTelepules, VevoUtca, VevoHazszam "
                                              "FROM SzlaKimentSzamlaFej WHERE SzamlaID = ?"),
                               {szamlaID});
    QVariantList result;
    const bool van = q.next();
    // The loop yields five values even when the invoice is not found, so the number of binds still
    // fits vevoFeltetel.
    for (int i = 0; i < 5; ++i) {
        QString s = van ? q.value(i).toString() : QString();
        // Only blanks are cut, and only at the end, to match the RTRIM on the database side.
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        // A missing part compares as an empty text, never as NULL.
        result << (s.isNull() ? QStringLiteral("") : s);
    }
    return result;
}

} // namespace

void SetValtozo(QStringList &list, const QString &name, const QString &value)
{
    const QString key = QLatin1Char('&') + name;
    const QString entry = key + QLatin1Char('=') + (value.isEmpty() ? QStringLiteral(" ") : value);
    const QString prefix = key + QLatin1Char('=');
    for (QString &e : list) {
        // The prefix includes the equals sign, so setting "dateh" does not overwrite
        // "&datehb=...". Case is ignored, and a replaced entry keeps its place in the list.
        if (e.startsWith(prefix, Qt::CaseInsensitive)) {
            e = entry;
            return;
        }
    }
    list << entry;
}

void AddQueryValtozok(const Sor &sor, QStringList &list)
{
    for (int i = 0; i < sor.nevek.size(); ++i)
        SetValtozo(list, sor.nevek.at(i), sor.szovegek.value(i));
}

void AddUresValtozok(const Sor &sor, QStringList &list)
{
    for (const QString &nev : sor.nevek)
        SetValtozo(list, nev, QStringLiteral("---"));
}

// Without such an invoice the row still carries all the names, which lets AddQueryValtozok and
// AddUresValtozok work from it.
Sor SzamlaSor(const QSqlDatabase &db, const QVariant &szamlaID)
{
    const Dialect &d = Dialect::of(db);
    QSqlQuery q = runStatement(db, szamlaSql(), {szamlaID});
    const bool van = q.next();
    Sor sor;
    int i = 0;
    for (const Oszlop &o : Oszlopok) {
        sor.nevek << QLatin1String(o.nev);
        QString s = van ? szoveg(d, o.fajta, q.value(i)) : QString();
        // This also runs on an empty text, so a missing account reads "-".
        if (o.fajta == Fajta::Szamlaszam)
            s = SzamlaszamTagolt(s);
        // The longest text of the CASE, "Jóváíró számla", has exactly 14 characters and is kept
        // whole; a longer one added there would be cut.
        if (qstrcmp(o.nev, "SzamlaTipus") == 0)
            s = s.left(SzamlaTipusHossz);
        sor.szovegek << s;
        ++i;
    }
    return sor;
}

QString SzamlaszamTagolt(const QString &szamla)
{
    QString s = szamla;
    s.remove(QLatin1Char('-'));
    s.remove(QLatin1Char(' '));
    // The later position is filled first; a hyphen put in at 8 would shift the 16th character. 24
    // digits become 8-8-8, while 16 skip this step and become 8-8.
    if (s.size() == 24)
        s.insert(16, QLatin1Char('-'));
    if (s.size() < 8)
        return s + QLatin1Char('-');
    return s.insert(8, QLatin1Char('-'));
}

QString RovidDatum(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy. MM. dd.")) : QString();
}

QString HosszuDatum(const QDate &date)
{
    if (!date.isValid())
        return {};
    // The day is padded to two digits, so the 4th is written "04".
    return QStringLiteral("%1. %2 %3.")
        .arg(date.year())
        .arg(HungarianMonthName(date.month()))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

// Collects the master variables first, then writes the detail blocks list by list, and adds the
// master block last. The return value is that of batch.commit().
bool WriteSzlaValtozok(const QSqlDatabase &db, const QVariant &szamlaID, const QDate &hatarido, const QDate &ma,
                       const std::function<void()> &lepes)
{
    // lepes may be empty, and calling an empty std::function would throw.
    const auto lep = [&lepes] {
        if (lepes)
            lepes();
    };
    const Dialect &d = Dialect::of(db);
    IniCreateBatch batch;
    ClearIniFile();
    lep();

    QStringList valtozok;
    SetValtozo(valtozok, QStringLiteral("dateh"), ma.toString(QStringLiteral("yyyy.MM.dd")));
    SetValtozo(valtozok, QStringLiteral("datehb"), HosszuDatum(ma));
    // The row is kept because the empty lists below take their field names from it.
    const Sor szamla = SzamlaSor(db, szamlaID);
    AddQueryValtozok(szamla, valtozok);
    lep();

    const QVariantList vevoErtekek = vevo(db, szamlaID);
    // The sign is tested per item, not per invoice: items of 1000 and -200 on one invoice add 1000
    // to the total. The sole placeholders are those of vevoFeltetel, hence only vevoErtekek is
    // bound.
    const QVariant osszes = runScalar(db,
                                      QStringLiteral("SELECT SUM(tt.Brutto) FROM SzlaKimentSzamlaTetel tt "
                                                     "INNER JOIN SzlaKimentSzamlaFej SzSz ON SzSz.SzamlaID = tt.SzamlaID "
                                                     "WHERE %1 AND %2 AND tt.Brutto > 0")
                                          .arg(QLatin1String(Rendezetlen), vevoFeltetel()),
                                      vevoErtekek);
    if (!osszes.isNull())
        SetValtozo(valtozok, QStringLiteral("Osszes_hatralek"), HatralekService::HatralekPenz(d.currencyFromSql(osszes)));
    lep();

    // Shared by the three calls of lista and never reset: with two unsettled invoices and one
    // overdue, the blocks are 1 and 2, then 3, and the full list starts at 4.
    int blokk = 0;
    const auto lista = [&](const QString &feltetel, const QVariantList &ertekek, const QString &nev) {
        // The list's own values are bound before the buyer's because feltetel stands first in the
        // WHERE. The id in the ordering keeps invoices with the same due date in a fixed order.
        QSqlQuery q = runStatement(db,
                                   QStringLiteral("SELECT SzSz.SzamlaID FROM SzlaKimentSzamlaFej SzSz WHERE %1 AND %2 "
                                                  "ORDER BY SzSz.FizetesiHatarido, SzSz.SzamlaID")
                                       .arg(feltetel, vevoFeltetel()),
                                   ertekek + vevoErtekek);
        // The ids are gathered first because SzamlaSor runs a query of its own for each of them.
        QVariantList idk;
        while (q.next())
            idk << q.value(0);
        // The block carries the usual field names with "---", so the letter's table still finds
        // its variables.
        if (idk.isEmpty()) {
            QStringList ures;
            AddUresValtozok(szamla, ures);
            AddDetail(++blokk, nev, ures);
        }
        for (const QVariant &id : idk) {
            QStringList sor;
            AddQueryValtozok(SzamlaSor(db, id), sor);
            AddDetail(++blokk, nev, sor);
        }
        lep();
    };
    // The lists overlap: an overdue invoice also stands among the unsettled ones, and the last
    // list repeats both and adds settled, cancelled and credited invoices.
    lista(QLatin1String(Rendezetlen), {}, HatralekosSzamlak);
    lista(QStringLiteral("%1 AND SzSz.FizetesiHatarido <= ?").arg(QLatin1String(Rendezetlen)), {d.dateToSql(hatarido)},
          LejartSzamlak);
    // A condition that is always true fills the first place of the WHERE, leaving only the buyer
    // to decide.
    lista(QStringLiteral("1 = 1"), {}, Szamlak);

    AddMaster(valtozok);
    return batch.commit();
}

} // namespace SzlaValtozok
