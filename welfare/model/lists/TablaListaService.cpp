/*
 * Turns ticked column boxes into a SELECT over the FROM part of an existing statement and opens it
 * on a dataset whose fields are declared beforehand. Oszlopok is the one table behind both steps:
 * Lekerdezes appends its column texts, and declare extracts the field names from those same texts,
 * so both must be given the same ticks. Futtat then closes, declares, sets the text and opens, in
 * that order. FuttatSajat takes a typed statement instead, declares no fields and runs it only
 * after EgyLekerdezes accepts it.
 */
#include "welfare/model/lists/TablaListaService.h"

#include "common/model/lists/PrintSQLService.h"
#include "platform/data/Dialect.h"

#include <QRegularExpression>

namespace {

const QString TablaEgyfoJov = QStringLiteral("Egyfőjöv");
// This name and the next must match, letter for letter, what tablaMezok extracts from the column
// texts. The comparisons in declare are case-sensitive, so renaming the alias in the table alone
// would lose the rounding or the Currency kind.
const QString TablaEgyfoJovNyers = QStringLiteral("FelvEgyFoJov");
const QString TablaAlaposszeg = QStringLiteral("Alapösszeg");

// The names of the columns a select-list text adds: each item's alias, or its column name.
QStringList tablaMezok(const QString &szoveg)
{
    // Splits at the commas outside quotes and parentheses, then takes the last name of each piece.
    // ",UV.IrSzam,UV.TelepulesNev" gives IrSzam and TelepulesNev; ", LFT_lev_egybe(F.felvetelid)
    // Levonások" gives Levonások.
    QStringList items;
    QString current;
    int depth = 0;
    QChar quote;
    for (const QChar c : szoveg) {
        // Inside a literal or quoted name, commas and parentheses are plain text, as in "'
        // (szül:'", whose lone parenthesis would otherwise upset the depth. Only the same quote
        // character ends it.
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            // The column texts start with a comma, so the first piece is empty and has to be
            // dropped.
            if (!current.trimmed().isEmpty())
                items << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        items << current.trimmed();
    QStringList names;
    // Takes a quoted name without its quotes, or else the trailing word. The Unicode option makes
    // \w match accented letters; without it "Név" would yield only "v".
    static const QRegularExpression last(QStringLiteral("(?:\"([^\"]+)\"|([\\w]+))$"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    for (const QString &item : std::as_const(items)) {
        const QRegularExpressionMatch m = last.match(item);
        // A piece that ends in a parenthesis, such as a subquery without an alias, yields no name
        // and so gets no declared field. Computed columns in the table therefore need an alias.
        if (m.hasMatch())
            names << (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
    }
    return names;
}

// Whether a text begins, after blanks, comments and opening parentheses, with a keyword.
bool tablaKezdet(const QString &sql, const QString &keyword)
{
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace() || c == QLatin1Char('(')) {
            ++i;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end + 1;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    // One character more than the keyword is taken to see where the word ends: "SELECTED" fails on
    // its "E", while "select*" and a bare "select" pass.
    const QString rest = sql.mid(i, keyword.size() + 1);
    return rest.startsWith(keyword, Qt::CaseInsensitive)
        && (rest.size() == keyword.size() || !rest.at(keyword.size()).isLetterOrNumber());
}

} // namespace

QList<TablaListaService::Oszlop> TablaListaService::Oszlopok(const Dialect &d)
{
    // Makes a query usable as a column value. Such a subquery may return only one row, hence the
    // limit, and the descending order inside the query makes that row the latest one.
    const auto top1 = [&d](const QString &select) { return QLatin1Char('(') + d.limit(select, 1) + QLatin1Char(')'); };
    // Cuts the account number into groups of eight from positions 1, 9 and 17, joined by hyphens.
    // The hyphens are constants, so a number of 16 characters ends in one.
    const QString szamlaszam = d.concat({QStringLiteral("SUBSTRING(UV.Szamlaszam,1,8)"), QStringLiteral("'-'"),
                                         QStringLiteral("SUBSTRING(UV.Szamlaszam,9,8)"), QStringLiteral("'-'"),
                                         QStringLiteral("SUBSTRING(UV.Szamlaszam,17,8)")});
    // The client flagged as obliged to maintain: its own name, birth and mother's name.
    const QString tartasra = d.concat(
        {QStringLiteral("U.UgyfelNev"), QStringLiteral("' (szül:'"), QStringLiteral("shortDateForm(U.SzulIdo)"),
         QStringLiteral("' '"), d.isnull(QStringLiteral("U.SzuletesiNev"), QStringLiteral("''")),
         QStringLiteral("', anyja neve:'"), d.isnull(QStringLiteral("U.AnyjaNeve"), QStringLiteral("''")),
         QStringLiteral("')'")});
    // Used in two ways: as mere layout in the family status subquery, and quoted as the text
    // REPLACE looks for, so that a note of several lines is shown on one line with "  |  " between
    // them.
    const QString crlf = QStringLiteral("\r\n");
    // Each row holds the box name, the caption, the group and the select text. A text that is not
    // empty must begin with a comma, because Lekerdezes appends it straight after another column,
    // and it may read only the aliases UV, F, P and ptell from outside. One row can bring several
    // columns, as the address does. Row order decides the column order in both the statement and
    // the dataset.
    return {
        {QStringLiteral("cbNev"), QStringLiteral("Név"), Ugyfel, QStringLiteral(",UV.UgyfelNev Név")},
        {QStringLiteral("cbAnyjaNeve"), QStringLiteral("Anyja neve"), Ugyfel, QStringLiteral(",UV.AnyjaNeve")},
        {QStringLiteral("cbSzulido"), QStringLiteral("Szülidő"), Ugyfel, QStringLiteral(",UV.SzulIdo Szülidő")},
        {QStringLiteral("cbAdoszam"), QStringLiteral("Adószám"), Ugyfel, QStringLiteral(",UV.Adoszam Adószám")},
        {QStringLiteral("cbVegzettseg"), QStringLiteral("Végzettség"), Ugyfel,
         QStringLiteral(",UV.\"Iskolaivégzettség\"")},
        {QStringLiteral("cbAllampolgarsag"), QStringLiteral("Állampolgárság"), Ugyfel,
         QStringLiteral(",UV.Allampolgarsag Állampolgárság")},
        {QStringLiteral("cbSzulhely"), QStringLiteral("Szül.hely"), Ugyfel, QStringLiteral(",UV.\"SzületesiHely\"")},
        {QStringLiteral("cbSzuletesiNev"), QStringLiteral("Születési név"), Ugyfel,
         QStringLiteral(",UV.SzuletesiNev Születési_név")},
        {QStringLiteral("cbSzigSzam"), QStringLiteral("Szig szám"), Ugyfel, QStringLiteral(",UV.SzemIgSzam")},
        {QStringLiteral("cbSzamlaszam"), QStringLiteral("Számlaszám"), Ugyfel,
         QStringLiteral(", ") + szamlaszam + QStringLiteral(" Számlaszám")},
        {QStringLiteral("cbSzakkepzettseg"), QStringLiteral("Szakképzettség"), Ugyfel,
         QStringLiteral(",(select GetSzakkepzetseg(UV.ugyfelid)) Szakképzettségek")},
        {QStringLiteral("cbGazdAktivitas"), QStringLiteral("Gazdasági aktivitás"), Ugyfel,
         QStringLiteral(",UV.Gazdasagi_aktivitas")},
        {QStringLiteral("cbLakcim"), QStringLiteral("Lakcím"), Ugyfel,
         QStringLiteral(",UV.IrSzam,UV.TelepulesNev,UV.UtcaNev,UV.Hazszam")},
        {QStringLiteral("cbTartHely"), QStringLiteral("Tartózkodási hely"), Ugyfel,
         QStringLiteral(",UV.TartHelyIrsz,UV.TartHelyTelepules,UV.TartHelyUtca,UV.TartHelyHsz")},
        {QStringLiteral("cbTajSzam"), QStringLiteral("TAJ szám"), Ugyfel, QStringLiteral(",UV.TAJSzam Tajszám")},
        {QStringLiteral("cbTelefon"), QStringLiteral("Telefon"), Ugyfel, QStringLiteral(",UV.Telefon")},
        {QStringLiteral("cbMobil"), QStringLiteral("Mobil"), Ugyfel, QStringLiteral(",UV.Mobil")},
        {QStringLiteral("cbMoTartJogcim"), QStringLiteral("Mo. tart. jogcím"), Ugyfel,
         QStringLiteral(",(select Megnevezes from SzeMoTartozkodasJogcim where id=(select U.MoTartozkodasJogcimID "
                        "from SzeUgyfel U where U.ugyfelid=UV.ugyfelid)) Tart_Jogcim")},
        {QStringLiteral("cbTartasraKoteles"), QStringLiteral("Tartásra köteles"), Ugyfel,
         QStringLiteral(", (select ") + tartasra
             + QStringLiteral(" from SzeUgyfelExtView U where U.ugyfelid=UV.ugyfelid and (select X.Eltartasra_Kotelezett "
                              "from SzeUgyfel X where X.ugyfelid=UV.ugyfelid)<>0) Tartásra_köteles")},
        {QStringLiteral("cbUgyfelMegjegyzes"), QStringLiteral("Megjegyzés"), Ugyfel,
         QStringLiteral(",(select U.Megjegyzes from SzeUgyfel U where U.ugyfelid=UV.ugyfelid) Megjegyzés")},
        {QStringLiteral("cbCsaladiAllapot"), QStringLiteral("Családi állapot"), Ugyfel,
         QStringLiteral(",")
             + d.isnull(QStringLiteral("(select X.MEGNEVEZES from SzeCsalAllapot X where X.ID = ") + crlf
                            + QStringLiteral("  (select UU.CsaladiAllapot from szeugyfel UU where UU.ugyfelid = "
                                             "UV.ugyfelid)")
                            + crlf + QLatin1Char(')'),
                        QStringLiteral("''"))
             + QStringLiteral(" CSALALLAPOT")},

        {QStringLiteral("cbEllatas"), QStringLiteral("Ellátás"), Ellatas,
         QStringLiteral(",(select EllFormaTeljesNev from EllForma where ellformaid=F.ellformaid) Ellátás")},
        {QStringLiteral("cbEllatasKod"), QStringLiteral("Ellátás kód"), Ellatas,
         QStringLiteral(",F.EllFormaID Ellátás_kód")},
        {QStringLiteral("cbMegallapitasDatuma"), QStringLiteral("Megállapítás dátuma"), Ellatas,
         QStringLiteral(",F.FelvetelDatuma Megállapítás_dátuma")},
        {QStringLiteral("cbJogcim"), QStringLiteral("Jogcím"), Ellatas,
         QStringLiteral(",(select Jogcim from EllJogcim where JogcimID=F.JogcimID) Jogcím")},
        {QStringLiteral("cbJogcimKod"), QStringLiteral("Jogcím kód"), Ellatas, QStringLiteral(",F.JogcimID Jogcím_kód")},
        {QStringLiteral("cbFolyositasDatum"), QStringLiteral("Folyósítás dátuma"), Ellatas,
         QStringLiteral(",F.FolyositasDatum")},
        {QStringLiteral("cbAlaposszeg"), QStringLiteral("Alapösszeg"), Ellatas,
         QLatin1Char(',')
             + top1(QStringLiteral("select PenzOsszeg from EllEloiras where FelvetelID=F.FelvetelID order by "
                                   "EloirasDatum desc"))
             + QStringLiteral(" Alapösszeg")},
        {QStringLiteral("cbEgyfoJov"), QStringLiteral("Egy fő jöv."), Ellatas, QStringLiteral(",F.FelvEgyFoJov")},
        {QStringLiteral("cbMegszunesDatuma"), QStringLiteral("Megszüntetés dátuma"), Ellatas,
         QStringLiteral(",F.MegszunesDatuma Megszüntetés_dátuma")},
        {QStringLiteral("cbMegszHatarozat"), QStringLiteral("Megszüntető határozat"), Ellatas,
         QStringLiteral(",F.MegszUgyiratszam Megszüntető_határozat")},
        {QStringLiteral("cbAdatEgyeztetes"), QStringLiteral("Adategyeztetés dátuma"), Ellatas,
         QStringLiteral(",F.AdatEgyeztetes")},
        {QStringLiteral("cbFelulvizsgalatDatuma"), QStringLiteral("Felülvizsgálat dátuma"), Ellatas,
         QLatin1Char(',')
             + top1(QStringLiteral("select Datum from EllFelulvizsgalat where FelvetelID=F.FelvetelID order by Datum "
                                   "DESC"))
             + QStringLiteral("  Felv_dátum")},
        {QStringLiteral("cbMegallapitoHatarozat"), QStringLiteral("Megállapító határozat"), Ellatas,
         QStringLiteral(",F.FelvUgyiratszam Ügyiratszám")},
        {QStringLiteral("cbFelulvizsgalatHatarozat"), QStringLiteral("Felülvizsgálat határozat"), Ellatas,
         QLatin1Char(',')
             + top1(QStringLiteral("select Ugyiratszam from EllFelulvizsgalat where FelvetelID=F.FelvetelID order by "
                                   "Datum DESC"))
             + QStringLiteral(" Felv_határozat")},
        {QStringLiteral("cbKovFelulvizsgalat"), QStringLiteral("Következő felülvizgálat"), Ellatas,
         QStringLiteral(",F.KovFelulVizsg")},
        {QStringLiteral("cbLevonas"), QStringLiteral("Levonás"), Ellatas,
         QStringLiteral(", LFT_lev_egybe(F.felvetelid) Levonások")},
        {QStringLiteral("cbEllatasMegjegyzes"), QStringLiteral("Megjegyzés"), Ellatas,
         QStringLiteral(",REPLACE(CAST(F.megjegyzes AS varchar(2000)),") + d.quote(crlf)
             + QStringLiteral(",'  |  ') Megjegyzés")},
        // These read aliases no statement defines: they stay unticked and add nothing.
        {QStringLiteral("cbErvenyesseg"), QStringLiteral("Érvényesség ideje"), Ellatas, QString()},
        {QStringLiteral("cbIgazolvanySzam"), QStringLiteral("Igazolvány szám"), Ellatas, QString()},
        {QStringLiteral("cbGyogyszerkeret"), QStringLiteral("Gyógyszerkeret"), Ellatas, QString()},
        {QStringLiteral("cbMegallapitasAzon"), QStringLiteral("Megállapítás elbírálás azonosító"), Ellatas,
         QStringLiteral(",ptell.MegallapitAzon \"Megállapítás elbírálás azonosító\"")},
        {QStringLiteral("cbMegszuntetesAzon"), QStringLiteral("Megszüntetés elbírálás azonosító"), Ellatas,
         QStringLiteral(",ptell.MegszAzon \"Megszüntetés elbírálás azonosító\"")},
        {QStringLiteral("cbPtrEllatasAzon"), QStringLiteral("PTR Ellátás azonosító"), Ellatas,
         QStringLiteral(",ptell.EllatasAzon \"PTR Ellátás azonosító\"")},

        {QStringLiteral("cbOsszeg"), QStringLiteral("Összeg"), Penzugy, QStringLiteral(",P.UtalasOsszeg Összeg")},
        {QStringLiteral("cbEsedekesseg"), QStringLiteral("Esedékesség"), Penzugy,
         QStringLiteral(",P.EsedekesDatum Esedékes")},
        {QStringLiteral("cbUtalasdatum"), QStringLiteral("Utalásdátum"), Penzugy,
         QStringLiteral(",P.UtalasDatum Utalva")},
    };
}

bool TablaListaService::PtellOszlop(const QString &name)
{
    // These are the boxes whose texts read the alias ptell. A new column that reads it must be
    // listed here too, otherwise Lekerdezes does not add the join that supplies it.
    return name == QLatin1String("cbMegallapitasAzon") || name == QLatin1String("cbMegszuntetesAzon")
        || name == QLatin1String("cbPtrEllatasAzon");
}

bool TablaListaService::PenzugyEnabled(const QString &sql)
{
    // The payment columns read the alias P, so they can work only where the statement has this
    // table under that alias. Case does not matter, but exactly one blank must stand between the
    // table and the alias.
    return sql.toUpper().contains(QLatin1String("PUGYPENZUGY P"));
}

QString TablaListaService::Lekerdezes(const Dialect &d, const QString &s_sql, const QStringList &ticked)
{
    QString a_sql = s_sql;
    bool ptell = false;
    for (const QString &name : ticked)
        ptell = ptell || PtellOszlop(name);
    // The join goes in before the comma so that it binds to F, and as a left join it keeps grants
    // without a Ptell row. The search is case-sensitive and needs "EllFelvetel F," exactly, with
    // another source following; otherwise the text stays as it was.
    if (ptell)
        a_sql.replace(QStringLiteral("EllFelvetel F,"),
                      QStringLiteral("EllFelvetel F LEFT JOIN Ptell ON F.FelvetelID = Ptell.FelvetelID,"));
    QString from = a_sql;
    // Only the view changes. The alias UV stays, so the conditions and the column texts that use
    // it still resolve.
    from.replace(QStringLiteral("EllUgyfelListView UV"), QStringLiteral("SzeUgyfelExtView UV"));
    static const QRegularExpression fromWord(QStringLiteral("FROM"), QRegularExpression::CaseInsensitiveOption);
    // Everything from the first "from" to the end is kept, conditions and ordering included. The
    // match is on the letters alone, so the incoming select list must contain no subquery or name
    // with them. Without a match the part is empty.
    const qsizetype at = from.indexOf(fromWord);
    from = at < 0 ? QString() : from.mid(at);
    // The client key is selected whatever is ticked. It gives the leading commas something to
    // follow, and declare registers the same column first.
    QString select = QStringLiteral("select UV.ugyfelid");
    // Walks the table, not the ticks, so the order of ticking has no effect, a name ticked twice
    // adds its text once and an unknown name adds nothing. Ticking cbEllatasKod and cbNev gives
    // "select UV.ugyfelid,UV.UgyfelNev Név,F.EllFormaID Ellátás_kód" before the FROM part.
    for (const Oszlop &o : Oszlopok(d))
        if (ticked.contains(o.name))
            select += o.szoveg;
    return select + QLatin1Char(' ') + from;
}

bool TablaListaService::EgyLekerdezes(const QSqlDatabase &db, const QString &sql)
{
    // The keyword test comes first, so a statement opening with WITH is refused without asking
    // CheckQueryText. An empty result from that call counts as acceptance.
    return tablaKezdet(sql, QStringLiteral("SELECT")) && PrintSQLService::CheckQueryText(db, sql).isEmpty();
}

void TablaListaService::declare(Dataset &ds, const QStringList &ticked)
{
    // Every column in the order of the boxes, so the rounded income per head keeps its place.
    ds.clearFields();
    // A handler left from an earlier run reads both income fields, which this run may not declare,
    // so it has to go together with the fields.
    ds.onCalcFields = nullptr;
    ds.addField(QStringLiteral("ugyfelid"));
    QStringList names{QStringLiteral("ugyfelid")};
    bool egyfo = false;
    for (const Oszlop &o : Oszlopok(ds.dialect())) {
        if (!ticked.contains(o.name))
            continue;
        for (const QString &name : tablaMezok(o.szoveg)) {
            // A name is declared once, without regard to case. Both note columns have the alias
            // Megjegyzés, so ticking both declares a single field.
            if (names.contains(name, Qt::CaseInsensitive))
                continue;
            names << name;
            // The rounded field takes the place of the raw column, which is declared only after
            // the loop. Ticking cbEgyfoJov and cbMegszunesDatuma gives ugyfelid, Egyfőjöv,
            // Megszüntetés_dátuma and then the hidden FelvEgyFoJov.
            if (name == TablaEgyfoJovNyers) {
                ds.addCalcField(TablaEgyfoJov, FieldKind::Currency);
                egyfo = true;
            } else {
                ds.addField(name, name == TablaAlaposszeg ? FieldKind::Currency : FieldKind::Unknown);
            }
        }
    }
    if (egyfo) {
        // The income per head in whole forints, halves away from zero.
        ds.addField(TablaEgyfoJovNyers, FieldKind::Currency).setVisible(false);
        // The handler captures nothing and works on the dataset passed to it, so it does not
        // depend on anything local to this call.
        ds.onCalcFields = [](Dataset &set) {
            const Field *nyers = set.fieldByName(TablaEgyfoJovNyers);
            Field *kerek = set.fieldByName(TablaEgyfoJov);
            // A missing income stays empty instead of appearing as 0. A value of 28500.50 becomes
            // 28501.
            if (nyers->isNull())
                kerek->setValue(QVariant());
            else
                kerek->setAsCurrency(nyers->asCurrency().roundedToWhole());
        };
    }
}

void TablaListaService::Futtat(Dataset &ds, const QString &sql, const QStringList &ticked)
{
    // The old result is closed before its fields are replaced. ticked must be the list from which
    // Lekerdezes built sql, or the declared names will not fit the delivered columns.
    ds.close();
    declare(ds, ticked);
    ds.setSql(sql);
    ds.open();
}

bool TablaListaService::FuttatSajat(Dataset &ds, const QString &sql, const QStringList &ticked, QString *error)
{
    // A typed statement can return any columns, so the ticks say nothing about its fields.
    Q_UNUSED(ticked);
    // Closing and clearing come before the check, so a refused statement also removes the previous
    // result and leaves the dataset closed.
    ds.close();
    ds.clearFields();
    ds.onCalcFields = nullptr;
    if (!EgyLekerdezes(ds.database(), sql)) {
        // The caller may pass no error pointer; the return value alone then reports the refusal.
        if (error)
            *error = CsakLekerdezes;
        return false;
    }
    // Success and any error text come straight from the read-only run.
    return PrintSQLService::RunReadOnlyQuery(ds, sql, error);
}
