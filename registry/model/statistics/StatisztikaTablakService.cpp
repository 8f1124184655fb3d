/*
 * Builds the SQL for the pages and CSV files of the three result tables, writes single cells back,
 * and turns a page's dataset into the lines a spreadsheet filler takes. The table number picks the
 * branch codes, workbook, result table and value columns; these are fixed here or come from
 * IktStatOszlopok, so the names spliced into the SQL do not come from callers. A page opened with
 * TablaSql carries Row and IktAgazatID, which the cell lists use for the target row and for
 * returning to the current record. Conditions are fragments with named parameters, joined by Es.
 */
#include "registry/model/statistics/StatisztikaTablakService.h"

#include "platform/core/Currency.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "registry/model/statistics/IktStatisztikaService.h"

// Named: the library builds as unity files.
namespace stattabla_szolgaltatas {

const QStringList &kodokI()
{
    static const QStringList kodok{
        QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("B1"), QStringLiteral("C1"), QStringLiteral("E1"),
        QStringLiteral("E2"), QStringLiteral("E3"), QStringLiteral("E4"), QStringLiteral("F1"), QStringLiteral("G1"),
        QStringLiteral("H1"), QStringLiteral("H2"), QStringLiteral("H3"), QStringLiteral("H4"), QStringLiteral("H5"),
        QStringLiteral("H6"), QStringLiteral("H7"), QStringLiteral("H8"), QStringLiteral("I1"), QStringLiteral("J1"),
        QStringLiteral("K1"), QStringLiteral("L1"), QStringLiteral("M1"), QStringLiteral("N1"), QStringLiteral("U1"),
        QStringLiteral("U2"), QStringLiteral("U3"), QStringLiteral("P1"), QStringLiteral("R1"), QStringLiteral("X1"),
        QStringLiteral("X2"), QStringLiteral("X3")};
    return kodok;
}

const QStringList &kodokII()
{
    static const QStringList kodok = [] {
        QStringList l = kodokI();
        // The tables II leave out the U branches. A code added to kodokI lands in them as well
        // unless it is removed here.
        l.removeAll(QStringLiteral("U1"));
        l.removeAll(QStringLiteral("U2"));
        l.removeAll(QStringLiteral("U3"));
        return l;
    }();
    return kodok;
}

QStringList oszlopNevek(int tabla)
{
    QStringList out;
    if (tabla == StatisztikaTablakService::TablaI)
        return {QStringLiteral("SASorszamra"), QStringLiteral("SAGyujtore"), QStringLiteral("SAAlszamra")};
    for (const IktStatOszlop &o : IktStatOszlopok(tabla))
        out << o.nev;
    return out;
}

// The value part of a cell-list line: an empty text for what reads as the whole number 0
// (null too), else the number.
void cella(TCellaLista &lista, const QString &sor, const QString &oszlop, const Field *f)
{
    // A missing field or a null counts as 0. The test uses the rounded value, but the number
    // written is the unrounded one: 0.2 gives an empty text, 12.5 goes out as 12.5.
    const Currency ertek = f && !f->isNull() ? f->asCurrency() : Currency();
    if (ertek.roundedToWhole().raw() == 0)
        lista.AddText(2, sor, oszlop, QString());
    else
        lista.AddNumber(2, sor, oszlop, ertek);
}

// Walks the dataset from its first record and returns to the one it stood on.
template <class F>
void bejar(Dataset &ds, F &&sorra)
{
    // The place is remembered by key, not by position. An empty dataset leaves kulcs invalid, and
    // no locate follows.
    const QVariant kulcs = ds.isEmpty() ? QVariant() : ds.fieldByName(QStringLiteral("IktAgazatID"))->value();
    ds.disableControls();
    try {
        for (ds.first(); !ds.eof(); ds.next())
            sorra();
    } catch (...) {
        // An exception from sorra must not leave the controls disabled.
        ds.enableControls();
        throw;
    }
    if (kulcs.isValid())
        ds.locate(QStringLiteral("IktAgazatID"), kulcs);
    ds.enableControls();
}

QString sorSzoveg(Dataset &ds)
{
    // A branch without a workbook row gives an empty text here, and its cell lines are still
    // added.
    const Field *f = ds.findField(QStringLiteral("Row"));
    return f && !f->isNull() ? f->value().toString() : QString();
}

} // namespace stattabla_szolgaltatas

using namespace stattabla_szolgaltatas;

StatisztikaTablakService::StatisztikaTablakService(QSqlDatabase db)
    : m_db(db)
{
}

const QStringList &StatisztikaTablakService::AgazatKodok(int tabla)
{
    // Any number other than TablaI takes the shorter list, just as Munkafuzet and Eredmenytabla
    // fall back to table II/2.
    return tabla == TablaI ? kodokI() : kodokII();
}

QString StatisztikaTablakService::Munkafuzet(int tabla)
{
    switch (tabla) {
    case TablaI: return QStringLiteral("ugyirat_2016_2.xls");
    case TablaII1: return QStringLiteral("all_hat_2016_2.xls");
    default: return QStringLiteral("onk_hat_2016_2.xls");
    }
}

QString StatisztikaTablakService::Eredmenytabla(int tabla)
{
    switch (tabla) {
    case TablaI: return QStringLiteral("IktStatAgazatonkent");
    case TablaII1: return QStringLiteral("IktStatAllamigazgatasi2008");
    default: return QStringLiteral("iktstatonkormanyzati2008");
    }
}

QString StatisztikaTablakService::TablaSql(int tabla)
{
    // The inner join drops a result whose branch is gone, while the left join keeps a branch
    // without a workbook row. The arg call with several texts fills the places in one pass, so a %
    // inside an inserted text is not read as a place.
    QStringList mezok;
    for (const QString &o : oszlopNevek(tabla))
        mezok << QStringLiteral("S.") + o;
    QStringList kodok;
    for (const QString &k : AgazatKodok(tabla))
        kodok << QLatin1Char('\'') + k + QLatin1Char('\'');
    // Fixed names and codes of ours: nothing from outside reaches the text.
    return QStringLiteral("SELECT DISTINCT A.AGbetu, A.AGSzam, A.AGAgazat, A.AGNev, S.IktAgazatID, %1, E.\"row\" AS "
                          "\"Row\" FROM %2 S JOIN IktAgazatok A ON A.IktAgazatID = S.IktAgazatID LEFT JOIN "
                          "IktStatisztikaExcelsorok E ON E.Agazatbetuszam = A.AGAgazat AND E.Filename LIKE '%3' "
                          "WHERE A.AGAgazat IN (%4) ORDER BY A.AGbetu, A.AGSzam, A.AGAgazat")
        .arg(mezok.join(QStringLiteral(", ")), Eredmenytabla(tabla), Munkafuzet(tabla),
             kodok.join(QStringLiteral(", ")));
}

namespace stattabla_szolgaltatas {

// The value column of that name (without regard to case) as our list names it; none when
// the table has no such column.
const IktStatOszlop *ertekOszlop(int tabla, const QString &mezo)
{
    if (tabla != StatisztikaTablakService::TablaII1 && tabla != StatisztikaTablakService::TablaII2)
        return nullptr;
    // Copied once into static lists, so the returned pointers stay valid after the call.
    static const QList<IktStatOszlop> allami = IktStatOszlopok(StatisztikaTablakService::TablaII1);
    static const QList<IktStatOszlop> onkormanyzati = IktStatOszlopok(StatisztikaTablakService::TablaII2);
    for (const IktStatOszlop &o : tabla == StatisztikaTablakService::TablaII1 ? allami : onkormanyzati)
        if (o.nev.compare(mezo, Qt::CaseInsensitive) == 0)
            return &o;
    return nullptr;
}

} // namespace stattabla_szolgaltatas

bool StatisztikaTablakService::ErtekOszlop(int tabla, const QString &mezo)
{
    return ertekOszlop(tabla, mezo) != nullptr;
}

bool StatisztikaTablakService::TizedesOszlop(int tabla, const QString &mezo)
{
    const IktStatOszlop *o = ertekOszlop(tabla, mezo);
    return o && o->tizedes;
}

QList<StatisztikaTablakService::Definicio> StatisztikaTablakService::Definiciok(int ev, int tabla) const
{
    // The first letter of a field name tells its table. The pattern is lower case because the
    // column is lowered before the comparison.
    const QString betu = tabla == TablaII2 ? QStringLiteral("o%") : QStringLiteral("a%");
    QList<Definicio> out;
    for (const QVariantList &r : runRows(m_db,
                                         QStringLiteral("SELECT Field_name, DisplayLabel, \"required\", Excelcol, "
                                                        "Adatlapsora FROM IKtStatisztikamezok WHERE ev = ? AND "
                                                        "Field_name IS NOT NULL AND lower(Field_name) LIKE ? "
                                                        "ORDER BY Field_name, Excelcol"),
                                         {ev, betu})) {
        Definicio d;
        // CellaListaII looks definitions up by this name, and padding would make it miss the
        // dataset's field.
        d.mezo = r.at(0).toString().trimmed();
        d.cim = r.at(1).toString();
        d.required = r.at(2).toInt() != 0;
        d.excelcol = r.at(3).toString().trimmed();
        d.adatlapsora = r.at(4).toString();
        out << d;
    }
    return out;
}

void StatisztikaTablakService::CellaIras(int tabla, const QString &mezo, const QVariant &agazatID, Currency ertek) const
{
    // The table and the column come from our lists only; the value and the branch are bound.
    const IktStatOszlop *o = ertekOszlop(tabla, mezo);
    if (!o)
        throw DatasetError(QStringLiteral("Ismeretlen statisztikai oszlop: %1").arg(mezo));
    // A decimal column takes the amount in the dialect's form. An integer one divides the raw
    // scaled value, halves to even: 2.5 is stored as 2 and 3.5 as 4.
    const QVariant v = o->tizedes ? Dialect::of(m_db).currencyToSql(ertek)
                                  : QVariant(qint64(divideHalfEven(ertek.raw(), Currency::Scale)));
    // The list's own spelling goes into the statement, not the caller's: A2_OSZLOP becomes
    // a2_oszlop. A branch with no row in the table matches nothing, so nothing is stored; no row
    // is inserted for it.
    runStatement(m_db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE IktAgazatID = ?").arg(Eredmenytabla(tabla), o->nev),
                 {v, agazatID});
}

UgyiratFeltetel StatisztikaTablakService::JellegFeltetel(int tabla) const
{
    const QString kod = tabla == TablaII2 ? QStringLiteral("2") : QStringLiteral("1");
    const auto rows =
        runRows(m_db, QStringLiteral("SELECT ID FROM IktEljarasJellege WHERE Kod = ? AND Aktiv = 1 ORDER BY ID"), {kod});
    // Without an active row the condition is empty and does not narrow the list. With several, the
    // lowest ID is used.
    if (rows.isEmpty())
        return {};
    return {QStringLiteral("F.IFEljarasJellege = :stJelleg"), {{QStringLiteral("stJelleg"), rows.first().at(0)}}};
}

UgyiratFeltetel StatisztikaTablakService::AgazatFeltetel(const QVariant &agAgazat)
{
    // A null or empty code gives no condition. Otherwise the code is a prefix: A1 is bound as A1%
    // and also finds longer codes that begin with A1.
    if (agAgazat.isNull() || agAgazat.toString().isEmpty())
        return {};
    return {QStringLiteral("agazatok.AGAgazat LIKE :stAgazat"),
            {{QStringLiteral("stAgazat"), agAgazat.toString() + QLatin1Char('%')}}};
}

UgyiratFeltetel StatisztikaTablakService::CellaFeltetel(const QVariant &agAgazat, const QString &mezo, int ev) const
{
    // Both sides are lowered, so the caller's field name may differ in case from the stored one.
    // An empty szuro leaves just the branch condition.
    const QString szuro = runScalar(m_db,
                                    QStringLiteral("SELECT szuro FROM IKtStatisztikamezok WHERE ev = ? AND "
                                                   "lower(Field_name) = lower(?)"),
                                    {ev, mezo})
                              .toString()
                              .trimmed();
    // The stored condition is run read-only by the list that takes it.
    return Es(AgazatFeltetel(agAgazat), UgyiratFeltetel{szuro, {}});
}

// The parentheses keep an OR on one side from reaching into the other: x OR y joined with z
// becomes (x OR y) AND (z), where without them AND would bind y and z first. The line break before
// the parenthesis that closes b keeps a trailing -- comment in a stored condition from hiding it.
// The parameters are joined too, so the two sides need different names, as stJelleg and stAgazat
// are.
UgyiratFeltetel StatisztikaTablakService::Es(const UgyiratFeltetel &a, const UgyiratFeltetel &b)
{
    if (a.isEmpty())
        return b.isEmpty() ? UgyiratFeltetel{} : UgyiratFeltetel{QStringLiteral("(") + b.sql + QStringLiteral("\n)"), b.params};
    if (b.isEmpty())
        return {QStringLiteral("(") + a.sql + QStringLiteral(")"), a.params};
    return {QStringLiteral("(") + a.sql + QStringLiteral(") AND (") + b.sql + QStringLiteral("\n)"), a.params + b.params};
}

TCellaLista StatisztikaTablakService::CellaListaI(Dataset &ds)
{
    TCellaLista lista;
    bejar(ds, [&] {
        const QString sor = sorSzoveg(ds);
        cella(lista, sor, QStringLiteral("D"), ds.findField(QStringLiteral("SASorszamra")));
        cella(lista, sor, QStringLiteral("E"), ds.findField(QStringLiteral("SAGyujtore")));
        cella(lista, sor, QStringLiteral("F"), ds.findField(QStringLiteral("SAAlszamra")));
    });
    return lista;
}

TCellaLista StatisztikaTablakService::CellaListaII(Dataset &ds, const QList<Definicio> &definiciok)
{
    // Keys are lower case, and the pointers refer into definiciok, which has to outlive the map.
    // When a name occurs twice the first one wins, so the order Definiciok returns decides.
    QHash<QString, const Definicio *> szerint;
    for (const Definicio &d : definiciok)
        if (!szerint.contains(d.mezo.toLower()))
            szerint.insert(d.mezo.toLower(), &d);
    TCellaLista lista;
    bejar(ds, [&] {
        const QString sor = sorSzoveg(ds);
        for (const Field *f : ds.fields()) {
            // The name test sets the value columns apart from AGNev, Row and the other fields. A
            // column with no definition, or with a Required one, gets no line at all, unlike a
            // zero, which gets an empty text.
            if (!f->fieldName().contains(QLatin1String("oszlop"), Qt::CaseInsensitive))
                continue;
            const Definicio *d = szerint.value(f->fieldName().toLower());
            if (d && !d->required)
                cella(lista, sor, d->excelcol, f);
        }
    });
    return lista;
}

QString StatisztikaTablakService::CsvISql()
{
    // No list of codes limits this statement, unlike TablaSql. IktAgazatID settles the order of
    // equal codes.
    return QStringLiteral("SELECT A.AGAgazat, A.AGNev, S.SASorszamra, S.SAGyujtore, S.SAAlszamra FROM "
                          "IktStatAgazatonkent S JOIN IktAgazatok A ON A.IktAgazatID = S.IktAgazatID "
                          "ORDER BY A.AGAgazat, A.IktAgazatID");
}

QString StatisztikaTablakService::CsvIISql(int tabla)
{
    QStringList mezok;
    for (const QString &o : oszlopNevek(tabla))
        mezok << QStringLiteral("S.") + o;
    return QStringLiteral("SELECT A.AGbetu, A.AGAgazat, A.AGNev, %1 FROM IktAgazatok A JOIN %2 S ON A.IktAgazatID = "
                          "S.IktAgazatID ORDER BY A.AGbetu, A.AGSzam, A.AGAgazat")
        .arg(mezok.join(QStringLiteral(", ")), Eredmenytabla(tabla));
}
