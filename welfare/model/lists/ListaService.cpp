/*
 * Assembles the list window's statement from ticked columns and criteria, then tests, opens or
 * pairs it with letter addressees. mezoTabla supplies the columns of a list type, ujTetel makes
 * items of them, RefreshSQL merges the ticked items into the parts of a statement, and GetSQLText
 * adds the frames' criteria and the grouping. VanSora, openPenzzel and Levelek run a finished
 * text. VanSora also leaves the column names it met in a per-thread record, which openPenzzel
 * reuses when connection and text are the same.
 */
#include "welfare/model/lists/ListaService.h"

#include <QHash>
#include "common/model/base/DatabaseErrorText.h"

#include "common/model/lib/CommFunc.h"
#include "welfare/model/lists/TablaListaService.h"
#include "common/model/base/ProgramIdentity.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ListaService {

namespace {

// These two captions are constants because alapOrderBy recognises the columns with a default
// ascending order by them.
const QString Jogcim = QStringLiteral("Támogatás/jogcím");
const QString UgyfelNeve = QStringLiteral("Ügyfél neve");

using M = Mezo;

// Column aliases of the function columns of "Részletes lista", items 10 to 16.
const char *const FunkcioAliasok[7] = {"YYFogySzam", "YYElbiralasAzon", "YYMegszAzon", "FEEgyfoJov",
                                       "FEFogye",    "FEOsszJov",       "FEOsszeg"};

// The conditions name the base table only as F, which alapFrom gives to EllFelvetel and to
// EllKerelem alike, so the same five columns serve grants and applications. aEgyszLista picks them
// by index, so their order matters.
QList<Mezo> ugyfelMezok()
{
    return {
        M{Jogcim, QStringLiteral("EV.EllatasJogcim"), QStringLiteral("EllatasJogcimListView EV"),
          QStringLiteral("F.JogcimID=EV.JogcimID")},
        M{UgyfelNeve, QStringLiteral("UV.UgyfelNev"), QStringLiteral("EllUgyfelListView UV"),
          QStringLiteral("F.UgyfelID=UV.UgyfelID")},
        M{QStringLiteral("Ügyfél születési dátuma"), QStringLiteral("UV.SzulIdo"), QStringLiteral("EllUgyfelListView UV"),
          QStringLiteral("F.UgyfelID=UV.UgyfelID")},
        M{QStringLiteral("Anyja neve"), QStringLiteral("UV.AnyjaNeve"), QStringLiteral("EllUgyfelListView UV"),
          QStringLiteral("F.UgyfelID=UV.UgyfelID")},
        M{QStringLiteral("Ügyfél címe"), QStringLiteral("UV.Cim"), QStringLiteral("EllUgyfelListView UV"),
          QStringLiteral("F.UgyfelID=UV.UgyfelID")},
    };
}

QList<Mezo> aNevsor()
{
    return ugyfelMezok();
}

// Here the base table is the client itself, SU. The name column's condition contains the plain
// join condition of the others, and since it comes first RefreshSQL finds that join already
// present and does not write it again. The last two columns are read from the base table and need
// no join.
QList<Mezo> aCsakNevsor()
{
    const QString uv = QStringLiteral("EllUgyfelListView UV");
    const QString su = QStringLiteral("SU.UgyfelID=UV.UgyfelID");
    return {
        M{UgyfelNeve, QStringLiteral("UV.UgyfelNev"), uv, QStringLiteral("SU.UgyfelID=UV.UgyfelID and SU.aktiv=1")},
        M{QStringLiteral("Ügyfél születési dátuma"), QStringLiteral("UV.SzulIdo"), uv, su},
        M{QStringLiteral("Anyja neve"), QStringLiteral("UV.AnyjaNeve"), uv, su},
        M{QStringLiteral("Ügyfél címe"), QStringLiteral("UV.Cim"), uv, su},
        M{QStringLiteral("TAJ száma"), QStringLiteral("SU.Tajszam"), QStringLiteral("Szeugyfel SU"), QString()},
        M{QStringLiteral("Adó száma"), QStringLiteral("SU.Adoszam"), QStringLiteral("Szeugyfel SU"), QString()},
    };
}

// Items 10 to 16 call a database function for each grant. Each brings a one-row source of its own,
// such as W9 with W9.XX9 = 1, which neither multiplies nor drops rows; the differing names let
// several be ticked together. Their order and aliases must stay in step with FunkcioAliasok, by
// which GetSQLText takes them out of the grouping.
QList<Mezo> aEgyszLista()
{
    const QString f = QStringLiteral("EllFelvetel F");
    const QString p = QStringLiteral("PugyPenzugy P");
    const QString fp = QStringLiteral("F.FelvetelID=P.FelvetelID");
    QList<Mezo> u = ugyfelMezok();
    return {
        u[0],
        M{QStringLiteral("Határozatszám"), QStringLiteral("F.FelvUgyiratszam"), f, QString()},
        u[1],
        u[2],
        u[3],
        u[4],
        M{QStringLiteral("Esedékes"), QStringLiteral("P.EsedekesDatum"), p, fp},
        M{QStringLiteral("Folyosítás kezdete"), QStringLiteral("F.FolyositasDatum"), f, QString()},
        M{QStringLiteral("Megszüntetés dátuma"), QStringLiteral("F.MegszunesDatuma"), f, QString()},
        M{QStringLiteral("Összeg"), QStringLiteral("P.UtalasOsszeg"), p, fp},
        M{QStringLiteral("Fogyasztó száma"), QStringLiteral("GetListaFogyszama(F.FelvetelID) YYFogySzam"),
          QStringLiteral("(select 1 as XX9) W9"), QStringLiteral("(W9.XX9 = 1)")},
        M{QStringLiteral("Megállapítás elbírálása"), QStringLiteral("GetListaElbiralasAzon(F.FelvetelID) YYElbiralasAzon"),
          QStringLiteral("(select 1 as XX) W"), QStringLiteral("(W.XX = 1)")},
        M{QStringLiteral("Megszüntetés elbírálása"), QStringLiteral("GetListaMegszElbiralasAzon(F.FelvetelID) YYMegszAzon"),
          QStringLiteral("(select 1 as XX2) W2"), QStringLiteral("(W2.XX2 = 1)")},
        M{QStringLiteral("TT-LFT-Fogyasztási egységre jutó jöv."),
          QStringLiteral("getListaLFTFogyEgysegJov(F.FelvetelID) FEEgyfoJov"), QStringLiteral("(select 1 as XX5) W5"),
          QStringLiteral("(W5.XX5 = 1)")},
        M{QStringLiteral("TT-LFT-Fogyasztási egység"), QStringLiteral("getListaLFTFogyEgyseg(F.FelvetelID) FEFogye"),
          QStringLiteral("(select 1 as XX6) W6"), QStringLiteral("(W6.XX6 = 1)")},
        M{QStringLiteral("TT-LFT-Együttlakók jövedelme"), QStringLiteral("getListaLFTOsszjov(F.FelvetelID) FEOsszJov"),
          QStringLiteral("(select 1 as XX7) W7"), QStringLiteral("(W7.XX7 = 1)")},
        M{QStringLiteral("TT-LFT-Számolt összeg"), QStringLiteral("getListaLFTOsszeg(F.FelvetelID) FEOsszeg"),
          QStringLiteral("(select 1 as XX8) W8"), QStringLiteral("(W8.XX8 = 1)")},
    };
}

// The alias in "UA.Ugyfelnev apolt" is cut from the GROUP BY by GetSQLText, which looks for this
// exact text, so a change here has to be made there too.
QList<Mezo> aReszlLista()
{
    const QString uv = QStringLiteral("EllUgyfelListView UV");
    const QString fu = QStringLiteral("F.UgyfelID=UV.UgyfelID");
    const QString p = QStringLiteral("PugyPenzugy P");
    const QString fp = QStringLiteral("F.FelvetelID=P.FelvetelID");
    QList<Mezo> t = ugyfelMezok();
    t << M{QStringLiteral("Születési név"), QStringLiteral("UV.SzuletesiNev"), uv, fu}
      << M{QStringLiteral("Személyi igazolvány szám"), QStringLiteral("UV.SzemIgSzam"), uv, fu}
      << M{QStringLiteral("Adószám"), QStringLiteral("UV.Adoszam"), uv, fu}
      << M{QStringLiteral("TAJ szám"), QStringLiteral("UV.TajSzam"), uv, fu}
      << M{QStringLiteral("Összeg"), QStringLiteral("P.UtalasOsszeg"), p, fp}
      << M{QStringLiteral("Esedékes"), QStringLiteral("P.EsedekesDatum"), p, fp}
      << M{QStringLiteral("Ápolt"), QStringLiteral("UA.Ugyfelnev apolt"), QStringLiteral("Szeugyfel UA"),
           QStringLiteral("F.Apolt_ID=UA.ugyfelid")};
    return t;
}

// The flag changes the caption only; both forms read F.Ugyiratszam.
QList<Mezo> aKerelem(bool iktatoszam)
{
    const QString k = QStringLiteral("EllKerelem F");
    QList<Mezo> t = ugyfelMezok();
    t << M{QStringLiteral("Beadás dátuma"), QStringLiteral("F.BeadasDatuma"), k, QString()}
      << M{iktatoszam ? QStringLiteral("Iktatószám") : QStringLiteral("Ügyiratszám"), QStringLiteral("F.Ugyiratszam"), k,
           QString()}
      << M{QStringLiteral("Összeg"), QStringLiteral("F.Osszeg"), k, QString()};
    return t;
}

// Rows 10 to 17 read the application's latest parameter row, which the base from part joins.
QList<Mezo> aKerelemLFT()
{
    const QString k = QStringLiteral("EllKerelem F");
    const QString lp = QStringLiteral("EllLftParameter LP");
    QList<Mezo> t = aKerelem(false);
    // In the computed columns the factor 1.0 forces a fractional division and maxvalue(...,1)
    // keeps the divisor from being 0: an income of 300000 gives 100000 for three people and 300000
    // when the head count is 0. The LP columns carry no condition because alapFrom already joins
    // LP.
    t << M{QStringLiteral("Mettől"), QStringLiteral("FirstDayOfMonth(F.BeadasDatuma) Mettol"), k, QString()}
      << M{QStringLiteral("Meddig"), QStringLiteral("LastDayOfMonth(kv_addmonths(F.BeadasDatuma,11)) Meddig"), k,
           QString()}
      << M{QStringLiteral("Eggyüttlakók"), QStringLiteral("LP.Eggyuttlakok"), lp, QString()}
      << M{QStringLiteral("Nagykorúak"), QStringLiteral("LP.NagyKoru"), lp, QString()}
      << M{QStringLiteral("Kiskorúak"), QStringLiteral("LP.KisKoru"), lp, QString()}
      << M{QStringLiteral("ÖsszJövedelem"), QStringLiteral("LP.OsszJov"), lp, QString()}
      << M{QStringLiteral("Egyfőjöv"), QStringLiteral("1.0*LP.OsszJov/maxvalue(LP.Eggyuttlakok,1) Egyfojov"), lp,
           QString()}
      << M{QStringLiteral("Lakásnagyság"), QStringLiteral("LP.Lakasnagysag"), lp, QString()}
      << M{QStringLiteral("Elismert haviköltség"), QStringLiteral("LP.Lakasnagysag*LP.ElismertKOltseg Havikoltseg"),
           lp, QString()}
      << M{QStringLiteral("Elismert haviköltség %-ban"),
           QStringLiteral("round(1.0*LP.Lakasnagysag*LP.ElismertKOltseg/maxvalue(LP.OsszJov,1),2) "
                          "ElismHaviKoltOszjovSzazalek"),
           lp, QString()}
      << M{QStringLiteral("Számolt összeg"), QStringLiteral("EllgetLFTosszeg(0,F.KerelemID,F.BeadasDatuma) szamolt"), k,
           QString()};
    return t;
}

// Whether the select part holds the column as one of its items.
bool vanOszlop(const QString &select, const QString &column)
{
    // Items are separated by the commas outside parentheses.
    int depth = 0;
    qsizetype start = 0;
    // The loop goes one step past the end and reads a comma there, so the last item is compared
    // like the others. In "EllgetLFTosszeg(0,F.KerelemID,F.BeadasDatuma) szamolt" the commas stand
    // at depth 1 and do not split, so F.KerelemID is not taken for a column of its own.
    for (qsizetype i = 0; i <= select.size(); ++i) {
        const QChar c = i < select.size() ? select.at(i) : QLatin1Char(',');
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (c == QLatin1Char(',') && depth <= 0) {
            // The whole trimmed item has to match, so a column followed by an alias does not count
            // as the bare column.
            if (select.mid(start, i - start).trimmed().compare(column, Qt::CaseInsensitive) == 0)
                return true;
            start = i + 1;
        }
    }
    return false;
}

void addOszlop(TSQLParams &p, const QString &column)
{
    // A key column inside a function column's text still gets a column of its own.
    if (vanOszlop(p.GetSelect(), column))
        return;
    // Levelek later finds the row's key in the result by the name of the column added here.
    const QString s = p.GetSelect();
    p.SetSelect(s.isEmpty() ? column : s + QLatin1Char(',') + column);
}

} // namespace

QStringList tipusok()
{
    return {QStringLiteral("Névsor"), QStringLiteral("Részletes lista"), QStringLiteral("Egyszerű lista"),
            QStringLiteral("Kérelem"), QStringLiteral("Kérelem Települési Lakásfenntartásihoz")};
}

// csakUgyfel matters for the name list alone, and an unknown type gives an empty table.
QList<Mezo> mezoTabla(int tipus, bool csakUgyfel)
{
    switch (tipus) {
    case IDX_Nevsor:
        return csakUgyfel ? aCsakNevsor() : aNevsor();
    case IDX_EgyszLista:
        return aEgyszLista();
    case IDX_ReszlLista:
        return aReszlLista();
    case IDX_KerelemLista:
        return aKerelem(true);
    case IDX_KerelemLFT:
        return aKerelemLFT();
    default:
        return {};
    }
}

// Four texts follow one another for each column, so column i begins at index 4*i. Kulso is not
// carried over.
QStringList mezoTablaLista(const QList<Mezo> &tabla)
{
    QStringList items;
    for (const Mezo &m : tabla)
        items << m.Caption << m.Select << m.From << m.Where;
    return items;
}

QString alapOrderBy(const QString &caption)
{
    return caption == Jogcim || caption == UgyfelNeve ? IDS_NOVEKVO : IDS_NINCS;
}

Tetel ujTetel(const Mezo &m, bool checked, const QString &orderBy)
{
    Tetel t;
    t.Checked = checked;
    t.Caption = m.Caption;
    t.OrderBy = orderBy;
    // The parts are held by a shared pointer, so copies of the item point to the same TSQLParams
    // and a change made through one copy is seen in the others.
    t.SQL = std::make_shared<TSQLParams>();
    t.SQL->SetSelect(m.Select);
    t.SQL->SetFrom(m.From);
    t.SQL->SetWhere(m.Where);
    t.SQL->SetSQLType(m.Kulso ? sptLeftOuter : sptNone);
    return t;
}

QString alapFrom(int tipus, bool csakUgyfel)
{
    // The highest EllLftParameterID picks one parameter row for each application, so the join does
    // not multiply rows, and LEFT JOIN keeps applications that have none.
    if (tipus == IDX_KerelemLFT)
        return QStringLiteral("EllKerelem F LEFT JOIN EllLftParameter LP ON LP.EllLftParameterID=(SELECT "
                              "max(LP2.EllLftParameterID) FROM EllLftParameter LP2 WHERE LP2.KerelemID=F.KerelemID)");
    if (tipus == IDX_KerelemLista)
        return QStringLiteral("EllKerelem F");
    if (tipus == IDX_Nevsor && csakUgyfel)
        return QStringLiteral("SzeUgyfel SU");
    return QStringLiteral("EllFelvetel F");
}

void RefreshSQL(TSQLParams &sql, int tipus, bool csakUgyfel, const QList<Tetel> &tetelek)
{
    RefreshSQL(sql, alapFrom(tipus, csakUgyfel), tetelek);
}

// Rebuilds sql from nothing on each call, so what the caller set in it before is lost. Unticked
// items and items without SQL parts are passed over, and the rest keep their order in the select
// and order parts.
void RefreshSQL(TSQLParams &sql, const QString &alapFrom, const QList<Tetel> &tetelek, const KulsoHelye &hely)
{
    sql.Clear();
    QString select, from = alapFrom, where, orderBy;
    QStringList kulso;
    // A condition already contained in the text, whatever its case, is not added again: the client
    // columns all bring F.UgyfelID=UV.UgyfelID, which is written once.
    auto addWhere = [&where](const QString &w) {
        if (!w.isEmpty() && !where.toLower().contains(w.toLower())) {
            if (!where.isEmpty())
                where += QStringLiteral(" AND ");
            where += w;
        }
    };
    for (const Tetel &t : tetelek) {
        if (!t.Checked || !t.SQL)
            continue;
        TSQLParams &x = *t.SQL;
        TSQLParams::AddItem(x.GetSelect(), select, QStringLiteral(","));
        // The from part of an outer item is a join clause rather than a table, so it cannot go
        // into the comma list; it is collected once and placed after the loop.
        if (x.SQLType() == sptLeftOuter) {
            if (!kulso.contains(x.GetFrom(), Qt::CaseInsensitive))
                kulso << x.GetFrom();
        } else {
            TSQLParams::AddItem(x.GetFrom(), from, QStringLiteral(","));
        }
        addWhere(x.GetWhere());
        // The direction has to be set before GetOrderByText is read. It is written into the item's
        // shared parts, even though the list itself is const.
        x.SetOrderByArg(t.OrderBy == IDS_NOVEKVO ? sobAsc : t.OrderBy == IDS_CSOKKENO ? sobDesc : sobNone);
        TSQLParams::AddItem(x.GetOrderByText(), orderBy, QStringLiteral(","));
    }
    // A join's ON can refer to the source it is attached to but not to an earlier one across a
    // comma. With Forras "EllFelvetel F" and from "EllFelvetel F,EllUgyfelListView UV" the joins
    // are therefore inserted before the comma, not at the end.
    if (!kulso.isEmpty() && !hely.Forras.isEmpty()) {
        TSQLParams::AddItem(hely.Forras, from, QStringLiteral(","));
        addWhere(hely.Where);
        // The joins go right after the source they name, whatever the order of the items.
        const qsizetype at = from.indexOf(hely.Forras, 0, Qt::CaseInsensitive) + hely.Forras.size();
        from.insert(at, QLatin1Char(' ') + kulso.join(QLatin1Char(' ')));
    }
    sql.SetSelect(select);
    sql.SetFrom(from);
    sql.SetWhere(where);
    sql.SetOrderBy(orderBy);
}

// An empty result with a message in hiba means that an amount limit is not a whole number. hiba
// may be null. The steps build on one another: the select part has to be complete before the
// grouping is derived from it, and the aliases are removed from the grouping after that.
QString GetSQLText(const Dialect &d, const Osszeallitas &o, QString *hiba)
{
    if (hiba)
        hiba->clear();
    TSQLParams p;
    const TSQLParams empty;
    const TSQLParams &b = o.Beallitas ? *o.Beallitas : empty;
    p.SetSelect(b.GetSelect());
    if (o.TamogatasShown)
        p.AddSelect(FrameListaTamogatas::selectStr(o.Tamogatas));
    // fromStr looks at the tables already present, so the from part of the settings has to be in
    // place before it is called.
    p.SetFrom(b.GetFrom());
    if (o.TamogatasShown)
        p.AddFrom(FrameListaTamogatas::fromStr(o.Tamogatas, p.GetFrom()));
    p.SetWhere(b.GetWhere());
    // This runs before the frames' conditions are added, so it touches only the where part that
    // came from the settings.
    if (!o.UgyfelHelyett.isEmpty())
        p.ReplaceWhere(QStringLiteral("F.UgyfelID"), o.UgyfelHelyett);
    if (o.EllatasShown) {
        p.AddWhere(o.EllatasWhere, swAnd);
        p.AddWhere(QStringLiteral("F.ModulID=%1").arg(o.ProgramType), swAnd);
    }
    p.AddWhere(o.UgyfelWhere, swAnd);
    if (o.TamogatasShown)
        p.AddWhere(o.TamogatasWhere, swAnd);
    if (o.KerelemShown)
        p.AddWhere(o.KerelemWhere, swAnd);
    p.SetOrderBy(b.GetOrderBy());
    // A summed list groups by its chosen columns and gets no key column, because a key in the
    // grouping would give each grant or application a row of its own.
    if (o.OsszevontEnabled && o.Osszevont) {
        p.SetGroupBy(p.GetSelect());
    } else {
        if (o.TamogatasShown)
            addOszlop(p, QStringLiteral("F.FelvetelID"));
        if (o.KerelemShown)
            addOszlop(p, QStringLiteral("F.KerelemID"));
    }
    if (o.TamogatasShown && o.Osszeg) {
        const QString osszeg = FrameListaTamogatas::osszegWhereStr(d, o.OsszegTol, o.OsszegIg, hiba);
        if (osszeg.isEmpty())
            return QString();
        p.AddWhere(osszeg, swAnd);
    }
    // Keeps grants with voluntary work overlapping the examined period: it began by the last day
    // and ended no earlier than the first, and a null end counts as still running. Work from
    // 2024.01.10 to 2024.02.05 matches February 2024, since 01.10 <= 02.29 and 02.05 >= 02.01.
    if (o.VizsgaltIdoszak) {
        p.AddWhere(QStringLiteral(" (F.FelvetelID in (select OM.FelvetelID from EllOnkentesMunka OM where  %1 <= %2"
                                  " and (OM.Vege is null or %3 >= %4) ) ) ")
                       .arg(d.dateTrim(QStringLiteral("OM.Kezdete")), d.dateLiteral(o.VizsgaltIg),
                            d.dateTrim(QStringLiteral("OM.Vege")), d.dateLiteral(o.VizsgaltTol)),
                   swAnd);
    }
    // The amount is summed and leaves the grouping; the due date leaves both parts, so payments of
    // different days fall into one row. "UV.UgyfelNev,P.UtalasOsszeg,P.EsedekesDatum" selects the
    // name and sum(P.UtalasOsszeg) and groups by the name, with the removed columns left as SQL
    // comments.
    if (o.Osszevont) {
        const QString s = p.GetSelect();
        QString group = s;
        group.replace(QStringLiteral(",P.UtalasOsszeg"), QStringLiteral(" /*,P.UtalasOsszeg*/ "));
        QString select = s;
        select.replace(QStringLiteral("P.UtalasOsszeg"), QStringLiteral(" sum(P.UtalasOsszeg) UtalasOsszeg "));
        group.replace(QStringLiteral(",P.EsedekesDatum"), QStringLiteral(" /*,P.EsedekesDatum*/ "));
        select.replace(QStringLiteral(",P.EsedekesDatum"), QStringLiteral(" /*,P.EsedekesDatum*/ "));
        p.SetGroupBy(group);
        p.SetSelect(select);
    }
    {
        // The grouping was copied from the select part, where an expression may carry an alias;
        // GROUP BY takes the expression without it. The searched texts must equal those in the
        // column tables to the letter.
        QString group = p.GetGroupBy();
        group.replace(QStringLiteral(",EllgetLFTosszeg(0,F.KerelemID,F.BeadasDatuma) szamolt"),
                      QStringLiteral(",EllgetLFTosszeg(0,F.KerelemID,F.BeadasDatuma)"));
        group.replace(QStringLiteral(",UA.Ugyfelnev apolt"), QStringLiteral(",UA.Ugyfelnev"));
        p.SetGroupBy(group);
    }
    // FunkcioTickelt[i] belongs to FunkcioAliasok[i], that is to item 10 + i of this list.
    if (o.Tipus == IDX_EgyszLista)
        for (int i = 0; i < 7; ++i)
            if (o.FunkcioTickelt[i])
                p.ReplaceGroupBy(QString::fromLatin1(FunkcioAliasok[i]), QString());
    for (const QString &alias : o.GroupByNelkul)
        p.ReplaceGroupBy(alias, QString());
    // Appends at the very end of the where part and writes " and " only when something stands
    // before it.
    auto vegso = [&p](const QString &feltetel) {
        if (!feltetel.isEmpty())
            p.SetWhere(p.GetWhere() + (p.GetWhere().isEmpty() ? QString() : QStringLiteral(" and ")) + feltetel);
    };
    // The two options are independent conditions; with both set no row can match.
    if (o.Jogeros)
        vegso(QStringLiteral(" F.HatJogero is not null"));
    if (o.NemJogeros)
        vegso(QStringLiteral(" F.HatJogero is null"));
    for (const QString &feltetel : o.VegsoFeltetelek)
        vegso(feltetel);
    return p.GetSQLText();
}

// The payment type is mentioned only when both of its boxes are on and a particular type is
// chosen, since the choice of all types narrows nothing.
QString What(const Megjegyzes &m)
{
    QString s = m.Memo;
    if (m.EllatastKap && m.Penzugy && m.UtalasTipusID != FrameListaTamogatas::MindenUtalasTipus)
        s += QStringLiteral(" Az utalás típusa: ") + m.UtalasTipus + QLatin1Char('\r');
    if (m.Folyositas)
        s += QStringLiteral(" A Folyósítás dátuma: ") + dottedDateText(m.FolyositasTol) + QStringLiteral(" - ")
             + dottedDateText(m.FolyositasIg);
    if (m.EgyebIntezkedes && m.IntezkedesID > 0)
        s += QStringLiteral(" Egyéb intézkedés: ") + m.Intezkedes;
    return s;
}

// openPenzzel recognises money by these result column names, compared without regard to case. A
// new money column in the tables, or a changed alias, needs its name here to be shown as currency.
QStringList penzOszlopok()
{
    return {QStringLiteral("UtalasOsszeg"), QStringLiteral("Osszeg"),     QStringLiteral("OsszJov"),
            QStringLiteral("Egyfojov"),     QStringLiteral("Havikoltseg"), QStringLiteral("szamolt"),
            QStringLiteral("FEEgyfoJov"),   QStringLiteral("FEOsszJov"),  QStringLiteral("FEOsszeg")};
}

namespace {

// The columns of the statement the emptiness test ran last on a connection: the list opened on
// it next reads them from here instead of asking the engine again.
struct VizsgaltOszlopok {
    QString kapcsolat;
    QString sql;
    QStringList nevek;
};

VizsgaltOszlopok &vizsgaltOszlopok()
{
    // One record for each thread, in keeping with Qt's rule that a connection is used from the
    // thread that made it, so no locking is needed. Callers get a reference and VanSora assigns
    // through it.
    thread_local VizsgaltOszlopok v;
    return v;
}

QStringList oszlopNevek(const QSqlRecord &r)
{
    QStringList nevek;
    for (int i = 0; i < r.count(); ++i)
        nevek << r.fieldName(i);
    return nevek;
}

} // namespace

// Money columns have to be declared before the dataset is opened, so the column names are needed
// first. They come from VanSora's record or from a query without rows; if that leads nowhere, the
// statement is opened undeclared, its real fields are checked, and it is opened again with
// declarations when a money column is not of the currency kind.
void openPenzzel(Dataset &ds, const QString &sql)
{
    ds.close();
    ds.clearFields();
    ds.setSql(sql);
    // The columns from the statement's shape alone (no row is computed), so a statement whose
    // money columns need declaring still runs once. The emptiness test that ran the statement
    // just before has told them already.
    const QStringList penz = penzOszlopok();
    QStringList nevek;
    if (const VizsgaltOszlopok &v = vizsgaltOszlopok(); v.kapcsolat == ds.connectionName() && v.sql == sql) {
        nevek = v.nevek;
    } else {
        suspendPendingReads(ds.connectionName(), &ds);
        QSqlDatabase db = ds.database();
        QSqlQuery q(db);
        QString base = sql.trimmed();
        // A closing semicolon would end the statement inside the parentheses of the derived table.
        while (base.endsWith(QLatin1Char(';')))
            base.chop(1);
        // The line break before the parenthesis keeps a "--" comment at the end of the statement
        // from swallowing it. If this query fails, the names stay empty and the plain open below
        // follows.
        if (q.exec(QStringLiteral("SELECT * FROM (%1\n) lista_q LIMIT 0").arg(base)))
            nevek = oszlopNevek(q.record());
    }
    bool kell = false;
    for (const QString &nev : std::as_const(nevek))
        kell = kell || penz.contains(nev, Qt::CaseInsensitive);
    if (kell) {
        // All columns are declared in the order of the statement, the others with an unknown kind,
        // so that the field count can be compared with the names after opening.
        for (const QString &nev : nevek)
            ds.addField(nev, penz.contains(nev, Qt::CaseInsensitive) ? FieldKind::Currency : FieldKind::Unknown);
        try {
            ds.open();
            // A statement whose shape changed since opens with the columns it delivers.
            if (ds.fieldCount() == nevek.size())
                return;
        } catch (const DatasetError &) {
        }
        // Reached when the declared open threw or the count differed. The declarations are dropped
        // so that the next open takes the columns as they come; an error that persists is raised
        // there, outside the try.
        ds.close();
        ds.clearFields();
    }
    ds.open();
    kell = false;
    nevek.clear();
    // This pass goes by the fields actually delivered, so it also catches money columns whose
    // names could not be learned beforehand.
    for (const Field *f : ds.fields()) {
        nevek << f->fieldName();
        if (penz.contains(f->fieldName(), Qt::CaseInsensitive) && f->kind() != FieldKind::Currency)
            kell = true;
    }
    if (!kell)
        return;
    // Money from an expression comes as a plain number (ten-thousandths on SQLite).
    ds.close();
    for (const QString &nev : nevek)
        ds.addField(nev, penz.contains(nev, Qt::CaseInsensitive) ? FieldKind::Currency : FieldKind::Unknown);
    ds.open();
}

bool EgyLekerdezes(const QSqlDatabase &db, const QString &sql)
{
    return TablaListaService::EgyLekerdezes(db, sql);
}

// False means either no row or a failed statement. Only a failure writes hiba, and a success does
// not clear it, so the caller has to pass an empty text to tell the two apart.
bool VanSora(const QSqlDatabase &db, const QString &sql, QString *hiba)
{
    QSqlDatabase conn = db;
    const Dialect &d = Dialect::of(db);
    QSqlError begin;
    // A transaction is begun only when none is running on the connection, and ro remembers whether
    // it was, so a caller's own transaction is not ended here.
    const bool ro = !d.inTransaction(db) && d.beginReadOnlyTransaction(conn, &begin);
    bool van = false;
    {
        // The block destroys the query before the transaction it reads in is ended.
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(sql)) {
            if (hiba)
                *hiba = DatabaseErrorMessage(db, q.lastError());
        } else {
            // The names are noted before the first row is fetched, so a statement without rows
            // leaves its columns too. A failed one leaves the earlier record as it was.
            vizsgaltOszlopok() = {db.connectionName(), sql, oszlopNevek(q.record())};
            van = q.next();
        }
    }
    if (ro)
        d.endReadOnlyTransaction(conn);
    return van;
}

// Gives one entry for each row of the statement in its order, with the addressee and whether a
// letter is to be printed. A statement that fails or has neither key column gives an empty list.
QList<LevelSor> Levelek(const QSqlDatabase &db, const QString &sql, int programType, bool egyszer)
{
    QList<LevelSor> sorok;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        return sorok;
    // indexOf gives -1 for a missing column. When both keys are present FelvetelID wins, here and
    // in the addressee query.
    const int felvetelCol = q.record().indexOf(QStringLiteral("FelvetelID"));
    const int kerelemCol = q.record().indexOf(QStringLiteral("KerelemID"));
    if (felvetelCol < 0 && kerelemCol < 0)
        return sorok;
    QList<Level> levelek;
    while (q.next()) {
        Level l;
        if (felvetelCol >= 0)
            l.FelvetelID = q.value(felvetelCol).toInt();
        else
            l.KerelemID = q.value(kerelemCol).toInt();
        levelek << l;
    }
    q.finish();
    // The addressees of all the rows in one query over the statement's keys.
    const bool welfare = ProgramIdentity::ofType(programType).IsSocialPolicy();
    const bool grant = felvetelCol >= 0;
    const QString kulcs = grant ? QStringLiteral("FelvetelID") : QStringLiteral("KerelemID");
    // In a social policy program the letter goes to the client. Otherwise a grant's goes to
    // KepviseloID, and an application's to KerelmezoID or, when that is null, to the client.
    const QString cimzett = welfare ? QStringLiteral("C.UgyfelID")
        : grant                     ? QStringLiteral("C.KepviseloID")
                                    : QStringLiteral("coalesce(C.KerelmezoID, C.UgyfelID)");
    QString base = sql.trimmed();
    while (base.endsWith(QLatin1Char(';')))
        base.chop(1);
    QHash<int, int> cimzettek;
    QSqlQuery c(db);
    c.setForwardOnly(true);
    if (c.exec(QStringLiteral("SELECT C.%1, %2 FROM %3 C WHERE C.%1 IN (SELECT lista_l.%1 FROM (%4\n) lista_l)")
                   .arg(kulcs, cimzett, grant ? QStringLiteral("EllFelvetel") : QStringLiteral("EllKerelem"), base)))
        while (c.next())
            cimzettek.insert(c.value(0).toInt(), c.value(1).toInt());
    c.finish();
    // A key the query did not return and a null addressee both give 0.
    for (Level &l : levelek)
        l.CimzettID = cimzettek.value(grant ? l.FelvetelID : l.KerelemID);
    // The start value makes the first row count as a new addressee even when its id is 0.
    int utolso = -999999999;
    for (const Level &l : levelek) {
        LevelSor s;
        s.L = l;
        // With egyszer a row is compared with the last printed addressee only, so addressees 5, 5,
        // 7, 5 print the first, third and fourth letter. One letter for each person therefore
        // needs a statement that keeps a person's rows together.
        s.Nyomtat = !egyszer || l.CimzettID != utolso;
        if (s.Nyomtat)
            utolso = l.CimzettID;
        sorok << s;
    }
    return sorok;
}

} // namespace ListaService
