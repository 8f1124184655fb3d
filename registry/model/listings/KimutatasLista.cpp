/*
 * Turns the filters in a Szurok into SQL text with named values, captions and orderings for the
 * registry's listings. Conditions gather in a Feltetelek, which szurokFeltetelei fills either for
 * the snapshot tables (BuildListQuery) or for the registry's views (Munkanaplo);
 * BuildAdatlapListQuery adds its own, and SajatLekerdezes takes no filters. Nothing runs here: a
 * caller gets a statement and its values and has to bind them together. Statements on the snapshot
 * find rows only if the session's Munkamenet has been filled before. Column names come from fixed
 * lists, filter values are bound, and MezoFeliratok labels the fields of a result.
 */
#include "registry/model/listings/KimutatasLista.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "registry/model/listings/KimutatasService.h"

#include <QHash>

namespace Kimutatas {

namespace {

// The literals hold accented Hungarian text, so the source has to stay in UTF-8 for the captions
// to come out right.
QString tx(const char *s)
{
    return QString::fromUtf8(s);
}

// The case columns of the snapshot, in select order. The list also resolves sort names in
// pillanatkepOszlop, so a column added here becomes both selected and sortable. The names are
// split at single spaces: each literal but the last needs its closing space, or two names fuse
// into one.
const QStringList &foszamOszlopok()
{
    static const QStringList o
        = tx("IktFoszamID IFFoszam FoszamTipus IFEv IFFoGyujto IFSavID IFSzervEgysegID IFUgyTipus IFIrattariJel "
             "IFTargy "
             "IFUgyiratHelye IFUgyfelID IFJogiSzemelyID IFEloado IFEljarastInditotta IFEljarasJellege IFEloirat "
             "IFUtoirat "
             "IFEloiratID IFUtoiratID IFGyujtoElintIdo IFAgazatID Aktiv IFIktatoKonyvID IrattariKod IrattariMegnev "
             "UgyiratHely UgyTipus EljarasJellege EljarastInditotta IktAllapotID AgazatKod AgazatNev ElintIdo "
             "ElintNapSzam "
             "Nev JSzNev SZNev Forma CTelepulesID Telepulesnev IrSzam CUtcaID Utcanev CHazSzam DolgozoNev "
             "AgazatCsoportID "
             "ugykorszam")
              .split(QLatin1Char(' '));
    return o;
}

// The document columns of the snapshot. Besides feeding the select list, membership here decides
// the table alias: oszlop gives "A." to a name found in this list and "F." to all others, so a
// document column missing here would be looked for in the case table.
const QStringList &alszamOszlopok()
{
    static const QStringList o
        = tx("IktAlszamID AlszamIktFoszamID IAAlszam IATargy IABeerkezesideje IAElintIdo IAHatarido IAHataridoOka "
             "IAUgyiratJellege IABekuldo IACimzett IAHivatkozasiSzam IAElintezve IAHatarozatTipusa IAHatHozoSzerv "
             "IAHatFormaja IAHatTartalma IARegTevekenyseg IAGyujtoEloado IAGyujtoUgyfelID IAGyujtoJogiSzemelyID "
             "AlszamAktiv "
             "IAUgyiratDatuma IAKikuldo IAGyujtoUgyiratHelye IktAlszamAllapotID IAMellekletek HAtHozoKod HatHozoSzerv "
             "Bekuldo UgyiratJellege HatFormaja RegTevekenyseg Cimzett HataridoOka Elintido ElintNapszam HatTartalma "
             "HattartalmaKod HatTipusa AlszamUgyiratHelye Kikuldo AlszamNev AlszamForma AlszamCTelepulesID "
             "AlszamTelepulesNev AlszamIrSzam AlszamCUtcaID AlszamUtcaNev AlszamCHazSzam Hatarido felfuggesztesidotol "
             "felfuggesztesidoig AlszamDolgozoNev")
              .split(QLatin1Char(' '));
    return o;
}

// Where a condition's columns live: the snapshot (F, A) or the registry's views.
enum class Cel { Pillanatkep, Nezetek };

// Gives the SQL name of a filter column for the chosen target. For example IFEloado becomes
// "F.IFEloado" on the snapshot and "IktFoszamView.IFEloado" on the views. The lookup is case
// sensitive in both, so callers must use the exact spelling of the lists.
QString oszlop(Cel cel, const char *nev)
{
    // The suspension dates carry another name in the view, with IA in front. A name without an
    // entry here goes into the statement unqualified, so it has to be unambiguous among the views
    // that the statement reads.
    static const QHash<QString, QString> nezetben{
        {tx("IFEloado"), tx("IktFoszamView.IFEloado")},
        {tx("IFSzervEgysegID"), tx("IktFoszamView.IFSzervEgysegID")},
        {tx("IFSavID"), tx("IktFoszamView.IFSavID")},
        {tx("IABeerkezesideje"), tx("IktAlszamView.IABeerkezesideje")},
        {tx("IAUgyiratDatuma"), tx("IktAlszamView.IAUgyiratDatuma")},
        {tx("felfuggesztesidotol"), tx("IktAlszamView.IAfelfuggesztesidotol")},
        {tx("felfuggesztesidoig"), tx("IktAlszamView.IAfelfuggesztesidoig")},
    };
    const QString n = tx(nev);
    if (cel == Cel::Nezetek)
        return nezetben.value(n, n);
    return (alszamOszlopok().contains(n) ? tx("A.") : tx("F.")) + n;
}

// Both inequalities include the chosen day: mode 2 on 2024-03-02 also finds rows of 2 March
// itself. Any mode other than 1 and 2 counts as "<=". The cases must stay in step with modSzoveg,
// which words the same modes for the captions.
QString fok(int mod)
{
    switch (mod) {
    case 1: return tx("=");
    case 2: return tx(">=");
    default: return tx("<=");
    }
}

QString modSzoveg(int mod)
{
    switch (mod) {
    case 1: return tx("napon");
    case 2: return tx("után");
    default: return tx("előtt");
    }
}

// Serves the captions only; conditions bind the QDate itself. An invalid date gives an empty text.
QString datumSzoveg(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// A range limit is bound as a number when it parses as one, so " 15 " becomes 15 and compares
// numerically. Text that is no whole number is bound unchanged, as a string.
QVariant szam(const QString &szoveg)
{
    bool ok = false;
    const qlonglong n = szoveg.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(szoveg);
}

// Conditions joined by " AND ", each with its values under names of its own.
class Feltetelek {
public:
    // Only a reference to the dialect is kept, so the dialect has to outlive the object.
    explicit Feltetelek(const Dialect &d)
        : m_d(d)
    {
    }
    // Registers a value and returns its placeholder: the first call gives ":K1", the second ":K2".
    // The numbered names cannot clash with the fixed ones such as Munkamenet or IFEv. Each call
    // appends a value, so it must be called once for each placeholder that goes into the text.
    QString ertek(const QVariant &v)
    {
        const QString nev = QStringLiteral("K%1").arg(ertekek.size() + 1);
        ertekek.append({nev, v});
        return QLatin1Char(':') + nev;
    }
    void add(const QString &feltetel) { m_lista << feltetel; }
    void egyenlo(const QString &oszlop, const QVariant &v) { add(oszlop + tx(" = ") + ertek(v)); }
    // The column goes through the dialect's dateTrim because the bound value is a plain day.
    void napon(const QString &oszlop, int mod, const QDate &d)
    {
        add(m_d.dateTrim(oszlop) + QLatin1Char(' ') + fok(mod) + QLatin1Char(' ') + ertek(d));
    }
    void tartalmaz(const QString &oszlop, const QString &szoveg)
    {
        // The typed text as it is, anywhere in the column.
        add(m_d.likeCIPrefixBound(oszlop, ertek(QLatin1Char('%') + Dialect::likePrefixPattern(szoveg))));
    }
    QString szoveg() const { return m_lista.join(tx(" AND ")); }
    bool ures() const { return m_lista.isEmpty(); }

    QList<QPair<QString, QVariant>> ertekek;

private:
    const Dialect &m_d;
    QStringList m_lista;
};

// The kinds that list by collecting number. For them IFFoGyujto takes the place of IFFoszam in the
// range filter and the ordering, and sorting by officer uses the document's officer.
bool gyujtos(int fajta)
{
    return fajta == 3 || fajta == 6;
}

// The conditions of the shown groups (step 3) and the captions they change.
void szurokFeltetelei(Feltetelek &f, Feliratok &fel, int fajta, const Szurok &sz, Cel cel)
{
    const Fajta &k = fajtak().value(fajta);
    // The bits of the filter groups that the kind shows. A setting left on in a hidden group adds
    // no condition, because each block below tests its bit first; the suspension test alone stands
    // outside the groups.
    const unsigned cs = k.csoportok;
    const auto o = [cel](const char *nev) { return oszlop(cel, nev); };
    const QString szamOszlop = gyujtos(fajta) ? o("IFFoGyujto") : o("IFFoszam");
    // Adds up to two conditions and appends to the caption, so the caption must already hold its
    // prefix. With the limits "5" and empty, "Főszámok: " becomes "Főszámok: 5 - utolsóig" and
    // only the ">=" condition is added; with empty and "20" it becomes "Főszámok: elsőtől - 20".
    // Both limits are inclusive.
    const auto tartomany = [&](const QString &oszl, const QString &tol, const QString &ig, QString &felirat) {
        if (!tol.trimmed().isEmpty()) {
            f.add(oszl + tx(" >= ") + f.ertek(szam(tol)));
            felirat += tol.trimmed() + tx(" - ");
        } else {
            felirat += tx("elsőtől - ");
        }
        if (!ig.trimmed().isEmpty()) {
            f.add(oszl + tx(" <= ") + f.ertek(szam(ig)));
            felirat += ig.trimmed();
        } else {
            felirat += tx("utolsóig");
        }
    };
    if ((cs & CsA) && sz.foszam)
        tartomany(szamOszlop, sz.foszamTol, sz.foszamIg, fel.foszamTartomany);
    if ((cs & CsB) && sz.alszam)
        tartomany(o("IAAlszam"), sz.alszamTol, sz.alszamIg, fel.alszamTartomany);
    if (cs & CsC) {
        if (sz.hatarido.be) {
            f.napon(o("Hatarido"), sz.hatarido.mod, sz.hatarido.datum);
            fel.datumSzuro = tx("Határidő: ") + datumSzoveg(sz.hatarido.datum) + QLatin1Char(' ')
                + modSzoveg(sz.hatarido.mod);
        } else {
            fel.datumSzuro.clear();
        }
        // Completion mode 0 asks for documents not yet completed. Modes 1 to 3 are shifted down by
        // one to fit fok, giving "<=", "=" and ">=". The condition is added next to a deadline
        // filter, but the caption has room for one date, and there the deadline wins.
        if (sz.elintezes) {
            if (sz.elintezesMod == 0)
                f.add(o("IAElintezve") + tx(" IS NULL"));
            else
                f.napon(o("IAElintezve"), sz.elintezesMod - 1, sz.elintezesDatum);
            if (!sz.hatarido.be)
                fel.datumSzuro = tx("Elintezési idő: ")
                    + (sz.elintezesMod == 0
                           ? tx("Nincs elintézve")
                           : datumSzoveg(sz.elintezesDatum) + QLatin1Char(' ') + modSzoveg(sz.elintezesMod - 1));
        }
        // A filter that is switched on without a chosen id adds nothing; the same test guards the
        // other id filters below.
        if (sz.szervC.be && !sz.szervC.id.isNull())
            f.egyenlo(o("IFSzervEgysegID"), sz.szervC.id);
    }
    // Suspended cases stay out unless asked for, also where the group is not shown: a case
    // suspended without an end, or never suspended, is listed.
    if (!sz.felfuggesztett)
        f.add(tx("((%1 IS NOT NULL AND %2 IS NULL) OR (%1 IS NULL))")
                  .arg(o("felfuggesztesidotol"), o("felfuggesztesidoig")));
    if (cs & CsE) {
        if (sz.beerkezes.be)
            f.napon(o("IABeerkezesideje"), sz.beerkezes.mod, sz.beerkezes.datum);
        if (sz.iktatas.be)
            f.napon(o("IAUgyiratDatuma"), sz.iktatas.mod, sz.iktatas.datum);
        // In the variant DatumokEsEgyszeru the unit and the IFSavID filter are left out even if
        // they are set.
        if (k.e != EValtozat::DatumokEsEgyszeru) {
            if (sz.szervE.be && !sz.szervE.id.isNull())
                f.egyenlo(o("IFSzervEgysegID"), sz.szervE.id);
            if (sz.sav.be && !sz.sav.id.isNull())
                f.egyenlo(o("IFSavID"), sz.sav.id);
        }
        // Both date conditions may apply at once, while the caption names one, the registration
        // date first. This runs after group C, so for a kind with both groups it replaces or
        // clears the text set there.
        if (sz.iktatas.be)
            fel.datumSzuro = tx("Irat iktatásának ideje:") + datumSzoveg(sz.iktatas.datum) + QLatin1Char(' ')
                + modSzoveg(sz.iktatas.mod);
        else if (sz.beerkezes.be)
            fel.datumSzuro = tx("Iratkeltének ideje: ") + datumSzoveg(sz.beerkezes.datum) + QLatin1Char(' ')
                + modSzoveg(sz.beerkezes.mod);
        else
            fel.datumSzuro.clear();
    }
    if (cs & CsD) {
        // Kind 3 filters by the officer on the document; the other kinds, kind 6 included, filter
        // by the officer of the case.
        if (sz.eloado.be && !sz.eloado.id.isNull())
            f.egyenlo(fajta == 3 ? o("IAGyujtoEloado") : o("IFEloado"), sz.eloado.id);
        // With dCsakEloado the officer is the group's only filter, and whatever else is set in it
        // has no effect.
        if (!k.dCsakEloado) {
            if (sz.ugyiratHelye.be && !sz.ugyiratHelye.id.isNull())
                f.egyenlo(o("IFUgyiratHelye"), sz.ugyiratHelye.id);
            if (sz.irattariJel.be && !sz.irattariJel.id.isNull())
                f.egyenlo(o("IFIrattariJel"), sz.irattariJel.id);
            if (sz.ugyTipus.be && !sz.ugyTipus.id.isNull())
                f.egyenlo(o("IFUgyTipus"), sz.ugyTipus.id);
            if (sz.ugyfel.be && !sz.ugyfel.id.isNull() && sz.ugyfel.id.toLongLong() != 0) {
                const qlonglong kulcs = sz.ugyfel.id.toLongLong();
                // The sign of the key tells the two client columns apart: 42 looks for IFUgyfelID
                // = 42, while -17 looks for IFJogiSzemelyID = 17. Zero counts as no choice and was
                // sorted out above.
                if (kulcs > 0)
                    f.egyenlo(o("IFUgyfelID"), kulcs);
                else
                    f.egyenlo(o("IFJogiSzemelyID"), -kulcs);
            }
            if (!sz.targy.isEmpty())
                f.tartalmaz(o("IFTargy"), sz.targy);
            if (!sz.alszamTargy.isEmpty())
                f.tartalmaz(o("IATargy"), sz.alszamTargy);
            if (sz.agazatCsoport.be && !sz.agazatCsoport.id.isNull())
                f.egyenlo(o("AgazatCsoportID"), sz.agazatCsoport.id);
            if (sz.agazat.be && !sz.agazat.id.isNull())
                f.egyenlo(o("IFAgazatID"), sz.agazat.id);
            // A case without an archive item is no guardianship activity: it stays.
            if (sz.gyam)
                for (const char *minta : {"%124%", "%127%", "%131%"})
                    f.add(tx("coalesce(%1, '') NOT LIKE ").arg(o("ugykorszam")) + f.ertek(tx(minta)));
        }
    }
}

// Builds the ORDER BY from the requested names, in the order requested and with one direction for
// all of them. Column names cannot be bound, so a request only selects an entry of lista and the
// entry's own text goes on to kifejezes; unknown names are dropped. Descending on IAAlSzam and
// IFFoSzam gives, for kind 0, " ORDER BY A.IAAlszam DESC , F.IFFoszam DESC ".
QString rendezesSzoveg(const QList<RendezesElem> &lista, const QStringList &oszlopok, bool novekvo,
                       const std::function<QString(const QString &)> &kifejezes)
{
    QStringList reszek;
    for (const QString &o : oszlopok) {
        auto it = std::find_if(lista.begin(), lista.end(),
                               [&](const RendezesElem &e) { return e.oszlop.compare(o, Qt::CaseInsensitive) == 0; });
        if (it == lista.end())
            continue;
        const QString k = kifejezes(it->oszlop);
        if (!k.isEmpty())
            reszek << k + (novekvo ? tx(" ASC ") : tx(" DESC "));
    }
    return reszek.isEmpty() ? QString() : tx(" ORDER BY ") + reszek.join(tx(", "));
}

// Translates a sort name into an aliased snapshot column, ignoring case and returning the spelling
// of the column lists. For kinds 3 and 6 IFFoSzam becomes "F.IFFoGyujto" and DolgozoNev becomes
// "A.AlszamDolgozoNev". An unknown name gives an empty text, which rendezesSzoveg skips.
QString pillanatkepOszlop(int fajta, const QString &oszlop)
{
    QString o = oszlop;
    if (gyujtos(fajta) && o.compare(tx("IFFoSzam"), Qt::CaseInsensitive) == 0)
        o = tx("IFFoGyujto");
    else if (gyujtos(fajta) && o.compare(tx("DolgozoNev"), Qt::CaseInsensitive) == 0)
        o = tx("AlszamDolgozoNev");
    for (const QString &a : alszamOszlopok())
        if (a.compare(o, Qt::CaseInsensitive) == 0)
            return tx("A.") + a;
    for (const QString &a : foszamOszlopok())
        if (a.compare(o, Qt::CaseInsensitive) == 0)
            return tx("F.") + a;
    return QString();
}

// Ends inside the WHERE, so callers append further conditions with " AND " and must bind
// Munkamenet, IFEv and IFIktatoKonyvID. The join compares Munkamenet as well as the case id, so
// documents of another session cannot attach to a case. The outer join keeps cases without
// documents, until a condition compares an A column: their NULL fails it.
QString kimutatasFrom()
{
    return tx("FROM IkTfoszamkimutatas F LEFT OUTER JOIN IkTAlszamkimutatas A ON A.Munkamenet = F.Munkamenet "
              "AND A.AlszamIktFoszamID = F.IktFoszamID WHERE F.Munkamenet = :Munkamenet AND F.IFEv = :IFEv "
              "AND F.IFIktatoKonyvID = :IFIktatoKonyvID");
}

} // namespace

// Pairs of caption and sort name. The names are keys, not finished SQL: pillanatkepOszlop resolves
// them for the snapshot and the table in Munkanaplo for the views. A new entry needs a match in
// both, or sorting by it is silently ignored in one of them.
const QList<RendezesElem> &AltalanosRendezes()
{
    static const QList<RendezesElem> lista{
        {tx("Főszám"), tx("IFFoSzam")},
        {tx("Alszám"), tx("IAAlSzam")},
        {tx("Beérkezés dátuma"), tx("IABeerkezesideje")},
        {tx("Iktatás dátuma"), tx("IAUgyiratDatuma")},
        {tx("Elintézés dátuma"), tx("IAElintezve")},
        {tx("Előadó"), tx("DolgozoNev")},
        {tx("Ügytípus"), tx("Ugytipus")},
        {tx("Ügyirat helye"), tx("UgyiratHely")},
        {tx("Ügyfél neve"), tx("Nev")},
        {tx("Tárgy"), tx("IFTargy")},
        {tx("Szervezeti egység"), tx("IFSzervEgysegID")},
    };
    return lista;
}

QList<RendezesElem> AdatlapRendezes(const QStringList &pontFeliratok)
{
    QList<RendezesElem> lista{
        {tx("Ágazat betűjele"), tx("iktagazatok.AGAgazat")},
        {tx("Ágazat megnevezése"), tx("iktagazatok.AgNev")},
        {tx("Főszám"), tx("IFFoSzam")},
        {tx("Alszám"), tx("IAAlSzam")},
        {tx("Irattári tételszám"), tx("IktIrattariJel.Kod")},
    };
    // Runs parallel to adatlapPontok(), one column for each point in the same order. The loop
    // below indexes it by the point's number, so a new point needs its column here too.
    static const char *const oszlopok[] = {
        "IktEljarasJellege.Kod",     "IktHatarozatHozoSzerv.Kod", "IktHatarozatTartalma.Kod",
        "IktUgyintHatarido.Kod",     "IktJogEljartipus.Kod",      "IktJogEljarDonttipus.Kod",
        "IktJogEljarDontMeghoz.Kod", "IktJogEljarDontTartam.Kod", "IKTDontessorsa.Kod"};
    const auto &pontok = KimutatasService::adatlapPontok();
    for (int i = 0; i < pontok.size(); ++i) {
        // A missing or empty caption falls back to the point's field name, so the function also
        // works with no captions passed, as in Rendezes.
        const QString cim = pontFeliratok.value(i);
        lista.append({cim.isEmpty() ? pontok[i].mezo : cim, tx(oszlopok[i])});
    }
    return lista;
}

// Kind 14 sorts on the registry's own tables, where only the two number columns need translating
// because its other names are already qualified. The other kinds go through the snapshot's
// columns. The result is empty when no requested name is known.
QString Rendezes(int fajta, const QStringList &oszlopok, bool novekvo)
{
    if (fajta == 14)
        return rendezesSzoveg(AdatlapRendezes(), oszlopok, novekvo, [](const QString &o) {
            if (o == tx("IFFoSzam"))
                return tx("IktFoszam.IFFoszam");
            if (o == tx("IAAlSzam"))
                return tx("IktAlszam.IAAlszam");
            return o;
        });
    return rendezesSzoveg(AltalanosRendezes(), oszlopok, novekvo,
                          [fajta](const QString &o) { return pillanatkepOszlop(fajta, o); });
}

// Builds the list and its totals over the same FROM, conditions and values, so the counts match
// the rows listed. The caption prefixes have to be set before szurokFeltetelei runs, since that
// appends the ranges to them.
FoLista BuildListQuery(const Dialect &d, int fajta, qint64 munkamenet, int ev, int konyvID, const QString &konyvNev,
                       const Szurok &sz)
{
    FoLista l;
    // The captions by kind.
    static const QHash<int, const char *> szavak{{0, " főszámos kimutatása a "},   {1, " hátralékos listája a "},
                                                 {2, " főszámos iktatása a "},     {7, " főszámos iktatása a "},
                                                 {3, " gyűjtőszámos iktatása a "}, {6, " gyűjtőszámos iktatása a "},
                                                 {4, " tárgylistája a "}};
    // With book name "X", kind 0 and year 2024 the title is "X főszámos kimutatása a 2024 évre". A
    // kind without an entry gets a single space between name and year.
    l.feliratok.cim = konyvNev + tx(szavak.value(fajta, " ")) + QString::number(ev) + tx(" évre");
    if (fajta == 0 || fajta == 2 || fajta == 7)
        l.feliratok.foszamTartomany = tx("Főszámok: ");
    else if (gyujtos(fajta))
        l.feliratok.foszamTartomany = tx("Gyűjtőszámok: ");
    if (fajta == 0 || fajta == 2 || fajta == 3 || fajta == 6 || fajta == 7)
        l.feliratok.alszamTartomany = tx("Alszámok: ");
    if (fajta == 0 || fajta == 1)
        l.feliratok.datumSzuro = tx("Határidő: ");
    else if (fajta == 6 || fajta == 7)
        l.feliratok.datumSzuro = tx("Iratkeltének ideje: ");

    Feltetelek f(d);
    // A null type means no restriction by type. Kinds 8 and 9 are left out here because
    // SajatLekerdezes binds a type of its own for them.
    const QChar tipus = fajtak().value(fajta).foszamTipus;
    if (!tipus.isNull() && fajta != 8 && fajta != 9)
        f.egyenlo(tx("F.FoszamTipus"), QString(tipus));
    szurokFeltetelei(f, l.feliratok, fajta, sz, Cel::Pillanatkep);

    QStringList oszlopok;
    for (const QString &o : foszamOszlopok())
        oszlopok << tx("F.") + o;
    // The document's completion time and days keep the view's names beside the case's.
    for (const QString &o : alszamOszlopok())
        oszlopok << (o == tx("Elintido") || o == tx("ElintNapszam") ? tx("A.%1 AS Alszam%1").arg(o) : tx("A.") + o);
    // Joins postcode, town, street and house number with single spaces. The coalesce keeps one
    // NULL part from making the whole address NULL; its separator stays, so "1011", "X", a NULL
    // street and "5" give "1011 X  5" with two spaces.
    const auto cim = [&d](const char *irsz, const char *telep, const char *utca, const char *haz) {
        QStringList r;
        for (const char *o : {irsz, telep, utca, haz}) {
            if (!r.isEmpty())
                r << tx("' '");
            r << tx("coalesce(%1, '')").arg(tx(o));
        }
        return d.concat(r);
    };
    const QString teljes = cim("F.IrSzam", "F.Telepulesnev", "F.Utcanev", "F.CHazSzam");
    const QString alszamTeljes = cim("A.AlszamIrSzam", "A.AlszamTelepulesNev", "A.AlszamUtcaNev", "A.AlszamCHazSzam");
    oszlopok << teljes + tx(" AS Teljescim")
             << d.concat({tx("coalesce(F.Nev, '')"), tx("' '"), teljes}) + tx(" AS NevTesCim")
             << alszamTeljes + tx(" AS AlszamTeljescim")
             << d.concat({tx("coalesce(A.AlszamNev, '')"), tx("' '"), alszamTeljes}) + tx(" AS AlszamNevTeljesCim");

    const QString feltetel = f.ures() ? QString() : tx(" AND ") + f.szoveg();
    // A case's documents stay together whatever the ordering: the case and the document last.
    QString rendezes = Rendezes(fajta, sz.rendezes, sz.novekvo);
    // Opens the ORDER BY when no sort was requested, otherwise continues it. The ids at the end
    // fix the order of rows that tie on the requested columns.
    rendezes += (rendezes.isEmpty() ? tx(" ORDER BY ") : tx(", ")) + tx("F.IktFoszamID, A.IAAlszam, A.IktAlszamID");

    const QList<QPair<QString, QVariant>> alap{{tx("Munkamenet"), munkamenet},
                                               {tx("IFEv"), ev},
                                               {tx("IFIktatoKonyvID"), konyvID}};
    l.lista.sql = tx("SELECT ") + oszlopok.join(tx(", ")) + QLatin1Char(' ') + kimutatasFrom() + feltetel + rendezes;
    l.lista.ertekek = alap + f.ertekek;
    // The join repeats a case for each of its documents, hence the DISTINCT counts: a case with
    // three documents adds 1 and 3, one without documents adds 1 and 0.
    l.osszeg.sql = tx("SELECT COUNT(DISTINCT F.IktFoszamID) AS foszamdarab, COUNT(DISTINCT A.IktAlszamID) AS "
                      "alszamdarab ")
        + kimutatasFrom() + feltetel;
    // The same values fit both statements because the placeholders stand only in the shared FROM
    // and conditions, not in the select list or the ordering.
    l.osszeg.ertekek = l.lista.ertekek;
    return l;
}

// Produces conditions and ordering over the registry's views instead of a whole statement. Year
// and book come first, as K1 and K2, followed by the filters of kind 11. The captions that
// szurokFeltetelei fills on the way are not used.
MunkanaploFeltetel Munkanaplo(const Dialect &d, int ev, int konyvID, const Szurok &sz)
{
    MunkanaploFeltetel m;
    Feltetelek f(d);
    f.egyenlo(tx("IktFoszamView.IFEv"), ev);
    f.egyenlo(tx("IktFoszamView.IFIktatoKonyvID"), konyvID);
    Feliratok fel;
    szurokFeltetelei(f, fel, 11, sz, Cel::Nezetek);
    m.where = f.szoveg();
    m.ertekek = f.ertekek;
    // Keys must match the spelling in AltalanosRendezes exactly. Officer, case type and place are
    // looked up by subquery, so that rows sort by the name and not by the id in the view.
    static const QHash<QString, QString> nezetben{
        {tx("IFFoSzam"), tx("IktFoszamView.IFFoszam")},
        {tx("IAAlSzam"), tx("IktAlszamView.IAAlszam")},
        {tx("IABeerkezesideje"), tx("IktAlszamView.IABeerkezesideje")},
        {tx("IAUgyiratDatuma"), tx("IktAlszamView.IAUgyiratDatuma")},
        {tx("IAElintezve"), tx("IktAlszamView.IAElintezve")},
        {tx("DolgozoNev"), tx("(SELECT DolgozoNev FROM Dolgozo WHERE DolgozoID = IktFoszamView.IFEloado)")},
        {tx("Ugytipus"), tx("(SELECT Megnevezes FROM IktUgyTipus WHERE ID = IktFoszamView.IFUgyTipus)")},
        {tx("UgyiratHely"), tx("(SELECT Megnevezes FROM IktUgyiratHelye WHERE ID = IktFoszamView.IFUgyiratHelye)")},
        {tx("Nev"), tx("IktFoszamView.Nev")},
        {tx("IFTargy"), tx("IktFoszamView.IFTargy")},
        {tx("IFSzervEgysegID"), tx("IktFoszamView.IFSzervEgysegID")},
    };
    // The ordering is returned without its " ORDER BY " in front, which the user of the result has
    // to supply. With no known sort name the text stays empty.
    m.rendezes = rendezesSzoveg(AltalanosRendezes(), sz.rendezes, sz.novekvo, [](const QString &o) {
                     return nezetben.value(o);
                 }).mid(QStringLiteral(" ORDER BY ").size());
    return m;
}

// Lists data sheets with up to nine optional equality filters. The base statement has to end in a
// WHERE clause and have no ordering, since conditions are appended with " AND " and the ORDER BY
// follows them.
KotottSql BuildAdatlapListQuery(const Dialect &d, const Szurok &sz)
{
    // The position is the link: entry i is the column filtered by sz.pontok[i], so the order here
    // must follow the order of the points. A shorter pontok list simply leaves the remaining
    // columns unfiltered.
    static const char *const mezok[] = {
        "IktFoszam.IFEljarasJellege",    "IktAlszam.IAHatHozoSzerv",        "IktAlszam.IAHatTartalma",
        "IktAdatlap.ALUgyintIdotartamA", "IktAdatlap.ALSajatHataskorA",     "IktAdatlap.ALUjraDontA",
        "IktAdatlap.ALMeltDontA",        "IktAdatlap.AL1FokHatfelulvizsgA", "IktAdatlap.ALDontessora"};
    Feltetelek f(d);
    for (int i = 0; i < 9 && i < sz.pontok.size(); ++i)
        if (sz.pontok[i].be && !sz.pontok[i].id.isNull())
            f.egyenlo(tx(mezok[i]), sz.pontok[i].id);
    KotottSql k;
    k.sql = KimutatasRiportService::AdatlapListaSql(d) + (f.ures() ? QString() : tx(" AND ") + f.szoveg())
        + Rendezes(14, sz.rendezes, sz.novekvo);
    k.ertekek = f.ertekek;
    return k;
}

// Statements of the kinds that take no filters. Only 8 and 9 read the snapshot and need
// munkamenet; the book is used by 5, 8 and 9, while the rest go by the year alone. A kind not
// handled here returns an empty statement, which the caller has to expect.
KotottSql SajatLekerdezes(const Dialect &d, int fajta, qint64 munkamenet, int ev, int konyvID)
{
    KotottSql k;
    switch (fajta) {
    case 5:
        // Finds documents that have no data sheet, in cases without a collecting number, through
        // NOT EXISTS on IktAdatlap.
        k.sql = tx("SELECT F.IktFoszamID, A.IktAlszamID, F.IFFoszam, F.IFTargy AS FoszamTargy, A.IAAlszam, "
                   "A.IATargy AS AlszamTargy, 'A' AS ALtipus FROM IktFoszam F JOIN IktAlszam A "
                   "ON F.IktFoszamID = A.IktFoszamID WHERE F.IFFoGyujto IS NULL AND NOT EXISTS "
                   "(SELECT 1 FROM IktAdatlap AL WHERE AL.IktAlszamID = A.IktAlszamID) AND F.IFEv = :IFEv "
                   "AND F.IFIktatoKonyvID = :IFIktatoKonyvID ORDER BY F.IFFoszam, A.IAAlszam");
        k.ertekek = {{tx("IFEv"), ev}, {tx("IFIktatoKonyvID"), konyvID}};
        break;
    case 8:
    case 9: {
        // Kind 8 counts by the officer of the case among type F, kind 9 by the officer of the
        // document among type G. In kind 9 a case whose documents belong to two officers counts
        // under both, so the case counts need not add up to the number of cases. Rows without an
        // officer form a group of their own.
        const QString eloado = fajta == 8 ? tx("F.DolgozoNev") : tx("A.AlszamDolgozoNev");
        k.sql = tx("SELECT %1 AS %2, COUNT(DISTINCT F.IktFoszamID) AS foszamdarab, COUNT(DISTINCT A.IktAlszamID) "
                   "AS alszamdarab ")
                    .arg(eloado, fajta == 8 ? tx("DolgozoNev") : tx("AlszamDolgozoNev"))
            + kimutatasFrom() + tx(" AND F.FoszamTipus = :FoszamTipus GROUP BY %1 ORDER BY %1").arg(eloado);
        k.ertekek = {{tx("Munkamenet"), munkamenet},
                     {tx("IFEv"), ev},
                     {tx("IFIktatoKonyvID"), konyvID},
                     {tx("FoszamTipus"), fajta == 8 ? tx("F") : tx("G")}};
        break;
    }
    case 10:
        k.sql = KimutatasService::irattariTetelekSql(d);
        k.ertekek = {{tx("Ev"), ev}};
        break;
    case 12:
        k.sql = KimutatasRiportService::SelejtezendoSql();
        k.ertekek = {{tx("Ev"), ev}};
        break;
    case 13:
        k.sql = KimutatasRiportService::LeveltarozandoSql();
        k.ertekek = {{tx("Ev"), ev}};
        break;
    case 15: {
        // The generated item number is preferred; the stored Kod steps in when the function
        // returns NULL.
        const QString kod = tx("coalesce(IKtIrattaritetelszamGeneralas(II.ev, II.ID, II.IktAgazatID, II.selejtid, "
                               "II.LtID), II.Kod)");
        // Composes the case number: 123, 2024 and book code "B" give "123/2024.B.", and an empty
        // or NULL code gives "123/2024.". The collecting number stands in when the case has no
        // IFFoszam.
        const QString ugyiratszam = d.concat({tx("CAST(coalesce(F.IFFoszam, F.IFFoGyujto) AS VARCHAR(20))"), tx("'/'"),
                                              tx("CAST(F.IFEv AS VARCHAR(4))"), tx("'.'"),
                                              tx("CASE WHEN coalesce(K.IKKod, '') <> '' THEN %1 ELSE '' END")
                                                  .arg(d.concat({tx("K.IKKod"), tx("'.'")}))});
        // The left joins keep cases that have no client or officer, while a case without an
        // archive item is dropped. ORDER BY 2 means the second selected column, IrattariKod, so
        // reordering the select list would change the sorting.
        k.sql = tx("SELECT F.IktFoszamID, %1 AS IrattariKod, II.Megnevezes AS IrattariMegnev, %2 AS ugyiratszam, "
                   "F.IFTargy, C.NevTeljesCim, D.DolgozoNev FROM IktFoszam F "
                   "JOIN IktIrattariJel II ON II.ID = F.IFIrattariJel "
                   "JOIN IktIktatoKonyv K ON K.IktatoKonyvID = F.IFIktatoKonyvID "
                   "LEFT JOIN IktCimView C ON C.KozosID = F.kozosID "
                   "LEFT JOIN Dolgozo D ON D.DolgozoID = F.IFEloado "
                   "WHERE F.IFEv = :IFEv AND F.IFIrattariJel > 0 ORDER BY 2, F.IFFoszam, F.IktFoszamID")
                    .arg(kod, ugyiratszam);
        k.ertekek = {{tx("IFEv"), ev}};
        break;
    }
    default: break;
    }
    return k;
}

// Sets the captions on the fields of a result. Keys are in lower case because the field names are
// lowered before the lookup, which makes the match independent of the case in which they arrive. A
// field without an entry keeps the label it has.
void MezoFeliratok(Dataset &ds)
{
    static const QHash<QString, QString> feliratok{
        {tx("iffoszam"), tx("Főszám")},
        {tx("foszamtipus"), tx("Főszám,Gyűjtőszám")},
        {tx("ifev"), tx("Év")},
        {tx("iffogyujto"), tx("Gyűjtőszám")},
        {tx("iftargy"), tx("Főszám tárgya")},
        {tx("ifeloirat"), tx("Előirat")},
        {tx("ifutoirat"), tx("Utóirat")},
        {tx("aktiv"), tx("Aktív")},
        {tx("irattarikod"), tx("Irattári tételszám")},
        {tx("irattarimegnev"), tx("Irattári tételszám megnevezése")},
        {tx("ugyirathely"), tx("Ugyirat helye")},
        {tx("ugytipus"), tx("Ügytípus")},
        {tx("eljarasjellege"), tx("Eljárás jellege")},
        {tx("eljarastinditotta"), tx("Eljárást indította")},
        {tx("agazatkod"), tx("Ágazat kódja")},
        {tx("agazatnev"), tx("Ágazat neve")},
        {tx("nev"), tx("Ügyfél neve")},
        {tx("telepulesnev"), tx("Település neve")},
        {tx("irszam"), tx("Irányító szám")},
        {tx("utcanev"), tx("Utca")},
        {tx("chazszam"), tx("Ház szám")},
        {tx("dolgozonev"), tx("Előadó")},
        {tx("iaalszam"), tx("Alszám")},
        {tx("iatargy"), tx("Alszám tárgya")},
        {tx("iabeerkezesideje"), tx("Kelt")},
        {tx("iahivatkozasiszam"), tx("Hivatkozási szám")},
        {tx("iaelintezve"), tx("Elintézve")},
        {tx("alszamaktiv"), tx("Alszám aktív")},
        {tx("iaugyiratdatuma"), tx("Dátum")},
        {tx("iamellekletek"), tx("Mellékletek")},
        {tx("bekuldo"), tx("Beküldő")},
        {tx("ugyiratjellege"), tx("Főszám jellege")},
        {tx("cimzett"), tx("Címzett")},
        {tx("alszamugyirathelye"), tx("Alszám helye")},
        {tx("kikuldo"), tx("Küldő")},
        {tx("alszamnev"), tx("Alszám Ügyfél neve")},
        {tx("alszamtelepulesnev"), tx("Alszám települése neve")},
        {tx("alszamirszam"), tx("Alszám irányító száma")},
        {tx("alszamutcanev"), tx("Utca név")},
        {tx("alszamchazszam"), tx("Házszám")},
        {tx("hatarido"), tx("Határidő")},
        {tx("felfuggesztesidotol"), tx("Felfüggesztés kezdete")},
        {tx("felfuggesztesidoig"), tx("Felfüggesztés vége")},
        {tx("alszamdolgozonev"), tx("Alszám Előadó")},
        {tx("teljescim"), tx("Ügyfél címe")},
        {tx("nevtescim"), tx("Ügyfél  neve és címe")},
        {tx("alszamnevteljescim"), tx("Alszám ügyfél neve és címe")},
        {tx("alszamteljescim"), tx("Alszám ügyfél címe")},
        {tx("ugykorszam"), tx("Ügykörszám")},
        {tx("elintido"), tx("Elintézési idő")},
        {tx("elintnapszam"), tx("Elintézési idő napokban")},
        {tx("alszamelintido"), tx("Elintézési idő")},
        {tx("alszamelintnapszam"), tx("Elintáézési idő napokban")},
    };
    for (Field *f : ds.fields()) {
        const QString nev = f->fieldName().toLower();
        // Any name ending in "id" counts as a key column, as does the session number: it is tagged
        // -1 and gets no caption. An entry in the table above for such a name would have no
        // effect.
        if (nev.endsWith(QLatin1String("id")) || nev == QLatin1String("munkamenet")) {
            f->setTag(-1);
            continue;
        }
        if (const auto it = feliratok.constFind(nev); it != feliratok.constEnd())
            f->setDisplayLabel(*it);
        if (nev == QLatin1String("aktiv"))
            f->setDisplayValues(tx("Igen;Nem"));
    }
}

// The officer's id chosen in the filter, or 0 for none: when the filter is off, its id is null, or
// the id does not convert to an int.
int MunkanaploEloado(const Szurok &sz)
{
    return sz.eloado.be && !sz.eloado.id.isNull() ? sz.eloado.id.toInt() : 0;
}

} // namespace Kimutatas
