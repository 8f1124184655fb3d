/*
 * Holds one edit at a time, a case or a document, and turns it into checks, questions and a save
 * by handing it to FoszamRogzites, IktatasService and the alszam functions. An edit starts with
 * ugyKezdes or iratKezdes; either one clears the other record, and the later methods choose their
 * branch by which optional is filled. The window reads problems() and questions() first and then
 * passes the answers to save(), which calls neither of them. The column change methods store
 * nothing: they take the values as they stand and return the ones to set.
 */
#include "registry/model/registration/FoszamSzerkesztes.h"

namespace {

// A column missing from the map arrives as an invalid variant and a database NULL as a null one;
// both count as no value. Zero does not, so a stored 0 stays apart from NULL.
bool foszamSzerkesztesUres(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// NULL gives an empty optional, while 0 gives an optional holding 0. Callers that treat the two
// alike add value_or(0).
std::optional<qint64> foszamSzerkesztesKulcs(const QVariant &v)
{
    return foszamSzerkesztesUres(v) ? std::nullopt : std::optional<qint64>(v.toLongLong());
}

// The way back: an empty optional becomes an invalid variant, which foszamSzerkesztesUres reads as
// no value again.
QVariant foszamSzerkesztesErtek(const std::optional<qint64> &v)
{
    return v ? QVariant(*v) : QVariant();
}

// The typed columns of a case and where FoszamUgy keeps them.
struct FoszamUgyKulcs {
    const char *oszlop;
    // A pointer to the member, so that one loop can read or write whichever field the row names.
    std::optional<qint64> FoszamUgy::*tag;
};
// Both mezokbol and mezok walk this table, so a row here is enough to have a column taken out and
// put back. The names are map keys and must match the window's columns in letter case too.
const FoszamUgyKulcs FoszamUgyKulcsok[] = {
    {"IFSzervEgysegID", &FoszamUgy::szervEgysegID}, {"IFIrattariJel", &FoszamUgy::irattariJel},
    {"IFUgyTipus", &FoszamUgy::ugyTipus},           {"kozosID", &FoszamUgy::kozosID},
    {"IFUgyfelID", &FoszamUgy::ugyfelID},           {"IFJogiSzemelyID", &FoszamUgy::jogiSzemelyID},
};
const char *const FoszamUgyTargy = "IFTargy";

FoszamProblema foszamSzerkesztesProblema(const IktatasProblema &p)
{
    // The values follow the field order of FoszamProblema. The last one marks the missing archive
    // item as a problem shown ahead of the list's required fields; the other problem so marked,
    // the disposal year, is built in problems().
    return FoszamProblema{p.akadaly,
                          p.mezo,
                          foszamMezoUgyLapja(p.mezo),
                          foszamMezoIratLapja(p.mezo),
                          p.fajta,
                          p.uzenet,
                          p.akadaly == IktatasAkadaly::IrattariTetelHianyzik};
}

FoszamMentesEredmeny foszamSzerkesztesEredmeny(const IktatasEredmeny &e)
{
    FoszamMentesEredmeny r;
    // Success is tested first, then a database failure; what is left is a refusal. This is the
    // outcome of the save, while e.fajta, which says how the text is shown, goes to megjelenes.
    r.fajta = e.ok        ? FoszamMentesEredmeny::Fajta::Mentve
        : e.adatbazisHiba ? FoszamMentesEredmeny::Fajta::AdatbazisHiba
                          : FoszamMentesEredmeny::Fajta::Elutasitva;
    r.akadaly = e.akadaly;
    r.mezo = e.mezo;
    r.ugyLap = foszamMezoUgyLapja(e.mezo);
    r.iratLap = foszamMezoIratLapja(e.mezo);
    r.id = e.id;
    r.szam = e.szam;
    r.megjelenes = e.fajta;
    r.uzenet = e.uzenet;
    r.savokUjraolvasasa = e.savokUjraolvasasa;
    return r;
}

} // namespace

FoszamUgy FoszamUgy::mezokbol(const QVariantMap &mezok)
{
    FoszamUgy u;
    // Starts from a copy of all columns; take() then removes the typed ones, so no column is held
    // both in tobbi and in its own field. A column the window did not send ends up with no value.
    u.tobbi = mezok;
    for (const FoszamUgyKulcs &k : FoszamUgyKulcsok)
        u.*k.tag = foszamSzerkesztesKulcs(u.tobbi.take(QString::fromLatin1(k.oszlop)));
    const QVariant targy = u.tobbi.take(QString::fromLatin1(FoszamUgyTargy));
    // A null string stands for NULL, and mezok() turns it back into one. An empty string that is
    // not null stays an empty text.
    u.targy = foszamSzerkesztesUres(targy) ? QString() : targy.toString();
    return u;
}

QVariantMap FoszamUgy::mezok() const
{
    // The typed fields are written over tobbi and so win over a column of the same name there.
    // They are always present in the result, as no value where the field is empty, even if the
    // window never sent that column.
    QVariantMap m = tobbi;
    for (const FoszamUgyKulcs &k : FoszamUgyKulcsok)
        m.insert(QString::fromLatin1(k.oszlop), foszamSzerkesztesErtek(this->*k.tag));
    m.insert(QString::fromLatin1(FoszamUgyTargy), targy.isNull() ? QVariant() : QVariant(targy));
    return m;
}

std::optional<FoszamosUgyLap> foszamMezoUgyLapja(const QString &mezo)
{
    // The keys are in lower case because the name is lowered before the look-up: "IFTargy" is
    // found as "iftargy" and gives Foadatok. A key added with capitals would never match. A column
    // that is not listed has no page.
    static const QHash<QString, FoszamosUgyLap> lapok{
        {QStringLiteral("kozosid"), FoszamosUgyLap::Foadatok},
        {QStringLiteral("iftargy"), FoszamosUgyLap::Foadatok},
        {QStringLiteral("ifirattarijel"), FoszamosUgyLap::Adatok},
        {QStringLiteral("ifugytipus"), FoszamosUgyLap::Adatok},
        {QStringLiteral("ifszervegysegid"), FoszamosUgyLap::Besorolas},
        {QStringLiteral("ifselejtezesdatuma"), FoszamosUgyLap::Hataridok},
    };
    const auto it = lapok.constFind(mezo.toLower());
    return it == lapok.cend() ? std::nullopt : std::optional<FoszamosUgyLap>(*it);
}

std::optional<FoszamosIratLap> foszamMezoIratLapja(const QString &mezo)
{
    // Works as the case's table does, with lower-case keys. A column of the case finds nothing
    // here, so a problem about it carries a case page and no document page.
    static const QHash<QString, FoszamosIratLap> lapok{
        {QStringLiteral("iaelintezve"), FoszamosIratLap::Elintezes},
        {QStringLiteral("iafelfuggesztesidotol"), FoszamosIratLap::Felfuggesztes},
        {QStringLiteral("iafelfuggesztesidoig"), FoszamosIratLap::Felfuggesztes},
    };
    const auto it = lapok.constFind(mezo.toLower());
    return it == lapok.cend() ? std::nullopt : std::optional<FoszamosIratLap>(*it);
}

FoszamSzerkesztes::FoszamSzerkesztes(QSqlDatabase db, QString ablak, int userID, int programType)
    : m_db(std::move(db)),
      m_ablak(std::move(ablak)),
      m_userID(userID),
      m_programType(programType)
{
}

void FoszamSzerkesztes::ugyKezdes(const FoszamUgy &ugy)
{
    // The post items may stay from an earlier document; postaForrasa() ignores them while there is
    // no document.
    m_ugy = ugy;
    m_irat.reset();
}

void FoszamSzerkesztes::iratKezdes(const FoszamIrat &irat)
{
    m_irat = irat;
    m_ugy.reset();
    // Post items of the previous document must not stick to this one, which is why iratPostaja has
    // to be called after iratKezdes and not before.
    m_posta = {};
}

void FoszamSzerkesztes::iratPostaja(const FoszamIratPosta &posta)
{
    m_posta = posta;
}

FoszamPostaForras FoszamSzerkesztes::postaForrasa() const
{
    // A document that already has an id is being changed, not registered, so no post item belongs
    // to it.
    if (!m_irat || m_irat->alszam.id != 0)
        return FoszamPostaForras::Nincs;
    // The document's own item goes before the one its case was started from.
    if (m_posta.irat.PostazoID > 0)
        return FoszamPostaForras::Irat;
    // With ujFoszamID 40, a new document of case 40 takes the case's item, but one of case 41 gets
    // none.
    if (m_posta.ugy.PostazoID > 0 && m_irat->alszam.foszamID == m_posta.ujFoszamID)
        return FoszamPostaForras::Ugy;
    return FoszamPostaForras::Nincs;
}

QDate FoszamSzerkesztes::selejtezesDatuma() const
{
    // The refusal is lost here: an empty year and a refused one both give an invalid date.
    // problems() therefore looks at ok itself.
    return m_ugy ? foszamSelejtezesiEv(m_ugy->selejtezesiEv).datum : QDate();
}

FoszamMentes FoszamSzerkesztes::ugyMentes() const
{
    // Reads m_ugy without testing it, so it may be called only while a case is edited, as
    // problems() and save() do.
    FoszamMentes f;
    f.id = m_ugy->id;
    f.ev = m_ugy->ev;
    f.savID = m_ugy->savID;
    f.mezok = m_ugy->mezok();
    const QDate selejtezes = selejtezesDatuma();
    // Replaces any disposal date among the window's columns, so the typed year decides: 2030 is
    // saved as 31 December 2030, an empty year as NULL.
    f.mezok.insert(QStringLiteral("IFSelejtezesdatuma"), selejtezes.isValid() ? QVariant(selejtezes) : QVariant());
    // The window's case names its unit itself.
    f.egysegSavbol = false;
    f.intezmenyi = m_ugy->intezmenyi;
    f.ismeretlenUgyfel = m_ugy->ismeretlenUgyfel;
    f.megjegyzesGepelve = m_ugy->megjegyzesGepelve;
    f.egyebEloiratValtozott = m_ugy->egyebEloiratValtozott;
    return f;
}

QList<FoszamProblema> FoszamSzerkesztes::problems() const
{
    QList<FoszamProblema> p;
    if (m_ugy) {
        // The year is checked here because ugyMentes() passes on just a date, from which a refused
        // year can't be told. The other checks still run after it, so the window gets the whole
        // list at once.
        if (!foszamSelejtezesiEv(m_ugy->selejtezesiEv).ok)
            p << FoszamProblema{IktatasAkadaly::SelejtezesiEvHibas,
                                QStringLiteral("IFSelejtezesdatuma"),
                                FoszamosUgyLap::Hataridok,
                                std::nullopt,
                                IktatasEredmeny::Fajta::Figyelmeztetes,
                                FoszamRogzitesSzoveg::SelejtezesiEvHibas,
                                true};
        for (const IktatasProblema &s : FoszamRogzites(m_db, m_ablak, m_userID, m_programType).problemak(ugyMentes()))
            p << foszamSzerkesztesProblema(s);
    } else if (m_irat) {
        for (const IktatasProblema &s :
             IktatasService(m_db, m_ablak, m_userID, m_programType).alszamProblemai(m_irat->alszam))
            p << foszamSzerkesztesProblema(s);
    }
    return p;
}

QList<FoszamKerdes> FoszamSzerkesztes::questions() const
{
    if (!m_irat)
        return {};
    // At most one question comes back, since the case gives a single answer of this kind. A case
    // edit has none.
    switch (alszamUgyKerdese(m_db, m_irat->alszam)) {
    case AlszamUgyKerdes::Felfuggesztes:
        return {{FoszamKerdesFajta::TeljesUgyFelfuggesztese, AlszamIktatasSzoveg::Felfuggesztes}};
    case AlszamUgyKerdes::Folytatas: return {{FoszamKerdesFajta::TeljesUgyFolytatasa, AlszamIktatasSzoveg::Folytatas}};
    case AlszamUgyKerdes::Nincs: break;
    }
    return {};
}

FoszamMentesEredmeny FoszamSzerkesztes::save(const FoszamValaszok &answers) const
{
    if (m_ugy) {
        const FoszamMentes f = ugyMentes();
        // The source case is passed on only while the case has no id yet; saving an existing case
        // again must not give the source a successor.
        return foszamSzerkesztesEredmeny(
            FoszamRogzites(m_db, m_ablak, m_userID, m_programType).ment(f, f.id == 0 ? m_ugy->atvezetesForras : 0));
    }
    if (!m_irat)
        return {};
    // Works on copies, so the answers and the post item apply to this save alone and the edited
    // document stays as it was if the save fails.
    AlszamMentes a = m_irat->alszam;
    AlszamMentesKornyezet k = m_irat->kornyezet;
    const FoszamPostaForras posta = postaForrasa();
    if (posta != FoszamPostaForras::Nincs) {
        const FoszamPosta &p = posta == FoszamPostaForras::Irat ? m_posta.irat : m_posta.ugy;
        k.postazoID = p.PostazoID;
        // Tells the save which of the two items it got: true for the document's own, false for the
        // case's.
        k.postaAlszam = posta == FoszamPostaForras::Irat;
        k.postaLeiras = p.PLeiras;
        k.postaUgyfel = m_posta.ugyfelNev;
    }
    // A question that was not answered yes counts as no.
    a.teljesUgyFelfuggesztese = answers.contains(FoszamKerdesFajta::TeljesUgyFelfuggesztese);
    a.teljesUgyFolytatasa = answers.contains(FoszamKerdesFajta::TeljesUgyFolytatasa);
    const AlszamMentesEredmeny m = alszamMentese(m_db, m_ablak, m_userID, m_programType, a, k);
    FoszamMentesEredmeny r = foszamSzerkesztesEredmeny(m.mentes);
    // The post source is reported only after a successful save; the information texts and the
    // reread flag are passed on whatever the outcome.
    if (r.mentve())
        r.posta = posta;
    r.informaciok = m.informaciok;
    r.ugyListaUjraolvasas = m.ugyListaUjraolvasas;
    return r;
}

bool FoszamSzerkesztes::ugySzamVisszaadando(const FoszamIratElvetes &e) const
{
    // The flags are tested first, so the database is asked about the case's documents only when
    // its number could go back at all.
    if (!e.ujIrat || e.mentesHiba || e.ujUgyElsoIrattal || e.foszamID <= 0 || !e.ugyBongeszes)
        return false;
    return !alszamUgynekVanIrata(m_db, e.foszamID);
}

FoszamUjErtekek FoszamSzerkesztes::ujUgyErtekei(const FoszamUjAdatok &a) const
{
    return FoszamRogzites(m_db, m_ablak, m_userID, m_programType).ujErtekek(a);
}

IktatasEredmeny FoszamSzerkesztes::ugySzamVisszaadasa(int ev, qint64 savID, qint64 foszam) const
{
    return FoszamRogzites(m_db, m_ablak, m_userID, m_programType).visszaad(ev, savID, foszam);
}

FoszamMezoKovetkezmeny FoszamSzerkesztes::ugyMezoValtozott(const QString &mezo, const QVariant &ertek,
                                                           const FoszamUgyAllapot &most, bool tetelUgytipusbol) const
{
    FoszamMezoKovetkezmeny k;
    const FoszamRogzites r(m_db, m_ablak, m_userID, m_programType);
    // A working copy: a value set as a consequence is written here too, so the look-ups after it
    // see the new state and not the one before the change.
    FoszamUgyAllapot a = most;
    const auto beallit = [&k](const char *oszlop, const QVariant &v) {
        k.mezok.append({QString::fromLatin1(oszlop), v});
    };
    // The archive item changed: its case type when none is set, the retention dates.
    const auto tetelUtan = [&] {
        k.tetelValtozott = true;
        // NULL and 0 both mean that no type is set. When the change began with the case type,
        // a.ugyTipus already holds it and a filled type is not overwritten.
        if (foszamSzerkesztesKulcs(a.ugyTipus).value_or(0) == 0)
            if (const qint64 tipus = r.tetelUgytipusa(a.irattariJel); tipus > 0) {
                beallit("IFUgyTipus", tipus);
                a.ugyTipus = tipus;
            }
        // Only dates that differ from the present ones are set, and one that became invalid is set
        // to no value. k.datumok carries both dates in any case.
        const MegorzesiDatumok regi{a.selejtezes, a.levertar};
        k.datumok = r.datumok(a.irattariJel, a.irattarba, regi);
        if (k.datumok.selejtezes != regi.selejtezes)
            beallit("IFSelejtezesdatuma", k.datumok.selejtezes.isValid() ? QVariant(k.datumok.selejtezes) : QVariant());
        if (k.datumok.levertar != regi.levertar)
            beallit("IFLevertardatuma", k.datumok.levertar.isValid() ? QVariant(k.datumok.levertar) : QVariant());
    };
    const QString nev = mezo.toLower();
    if (nev == QLatin1String("ifugytipus")) {
        a.ugyTipus = ertek;
        if (const qint64 agazat = r.ugytipusAgazata(ertek); agazat > 0)
            beallit("IFAgazatID", agazat);
        // An item chosen earlier is kept. A newly brought one runs through tetelUtan like a typed
        // one, so its retention dates follow as well.
        if (tetelUgytipusbol && foszamSzerkesztesKulcs(a.irattariJel).value_or(0) == 0) {
            if (const qint64 tetel = r.ugytipusTetele(ertek); tetel > 0) {
                beallit("IFIrattariJel", tetel);
                a.irattariJel = tetel;
                tetelUtan();
            }
        }
    } else if (nev == QLatin1String("ifirattarijel")) {
        a.irattariJel = ertek;
        tetelUtan();
    } else if (nev == QLatin1String("ifsavid")) {
        // Unit and book are set even when they are 0, unlike the branch and item above, which are
        // left alone when none is found.
        const auto [konyv, egyseg] = r.savKonyvEgyseg(ertek);
        beallit("IFSzervEgysegID", egyseg);
        beallit("IFIktatoKonyvID", konyv);
    } else if (nev == QLatin1String("kozosid")) {
        // A legal person's common id is its id negated.
        const qint64 kozos = foszamSzerkesztesKulcs(ertek).value_or(0);
        // -15 gives legal person 15 and client 0; 8 gives client 8 and legal person 0; an empty
        // party sets both to 0.
        beallit("IFJogiSzemelyID", kozos < 0 ? QVariant(-kozos) : QVariant(0));
        beallit("IFUgyfelID", kozos < 0 ? QVariant(0) : QVariant(kozos));
    }
    return k;
}

FoszamMezoKovetkezmeny FoszamSzerkesztes::iratMezoValtozott(const QString &mezo, const QVariant &ertek,
                                                            const QVariantMap &irat) const
{
    FoszamMezoKovetkezmeny k;
    if (mezo.compare(QLatin1String("IABeerkezesideje"), Qt::CaseInsensitive) == 0
        || mezo.compare(QLatin1String("IAElintIdo"), Qt::CaseInsensitive) == 0) {
        // Both inputs come from irat, not from ertek, so the map must already hold the changed
        // value.
        const QDate hatarido = alszamHatarido(m_db, irat.value(QStringLiteral("IABeerkezesideje")).toDate(),
                                              irat.value(QStringLiteral("IAElintIdo")));
        // A deadline that can't be counted is emptied, so the old one does not stay beside a new
        // arrival date.
        k.mezok.append({QStringLiteral("ElintezesHatarido"), hatarido.isValid() ? QVariant(hatarido) : QVariant()});
        k.hataridoValtozott = true;
    } else if (const QString masik = alszamParjaUritendo(mezo, ertek); !masik.isEmpty()) {
        // The other half of the pair is emptied only if it holds something, which spares the
        // window a needless change.
        if (!foszamSzerkesztesUres(irat.value(masik)))
            k.mezok.append({masik, QVariant()});
    }
    return k;
}
