/*
 * Decides whether an edited grant can be saved, what the user has to be asked first, and then
 * writes the rows that go with the grant in one transaction. Tamogatas::Sorbol copies the dataset
 * row into a snapshot, and the checks, questions and writes work from such a snapshot in m_t. The
 * rule sets Szoc and Gyv switch single checks and writes on, so both kinds of window share the
 * same code. save does not run problems or questions itself: the caller goes through them first
 * and passes the answers in. Values the save settles, such as end dates and currencies, are handed
 * back for the caller to put into the row.
 */
#include "welfare/model/grants/TamogatasSzerkesztes.h"
#include "common/model/base/DatabaseErrorText.h"
#include "common/model/base/FieldCheckTexts.h"

#include "common/model/households/FrameHaztartasService.h"
#include "common/model/households/HaztartasService.h"
#include "welfare/model/applications/KerelemService.h"
#include "welfare/model/grants/FelulvizsgService.h"
#include "welfare/model/grants/TamFelvEllenorzes.h"
#include "welfare/model/grants/TamFelvGyvService.h"
#include "welfare/model/grants/TamFelvGyvSzabalyService.h"
#include "welfare/model/grants/TamFelvGyvSzabalyok.h"
#include "welfare/model/grants/TamFelvMentesService.h"
#include "welfare/model/grants/TamFelvOsszegek.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>

#include <tuple>

namespace {

// Empty as a key reads empty: null, or a number that is 0. Text is exempt from the zero test, so
// "0" counts as filled.
bool tszUres(const QVariant &v)
{
    return v.isNull() || !v.isValid() || (v.typeId() != QMetaType::QString && v.toLongLong() == 0);
}

// Empty as a field reads empty: null, or no text.
bool tszSzovegUres(const QVariant &v)
{
    return v.isNull() || !v.isValid() || v.toString().isEmpty();
}

} // namespace

// An inactive or empty dataset, a missing field and a NULL all come back as a null value, so
// callers cannot tell these cases apart.
QVariant Tamogatas::Ertek(Dataset &ds, const char *nev)
{
    const Field *f = ds.isActive() && !ds.isEmpty() ? ds.findField(QString::fromLatin1(nev)) : nullptr;
    return f ? f->value() : QVariant();
}

// The lookup text wins over the stored code: "Egyszeri" gives E and any other text gives R. Only
// when the lookup is null does the stored value go out unchanged, which may be an empty string
// that is neither E nor R.
QString Tamogatas::Folyositas(Dataset &ds)
{
    const QVariant lu = Ertek(ds, "luFolyositas");
    if (!lu.isNull())
        return lu.toString() == QLatin1String("Egyszeri") ? QStringLiteral("E") : QStringLiteral("R");
    return Ertek(ds, "Folyositas").toString();
}

// A missing or NULL JovSzamolas reads as 0 and so gives true.
bool Tamogatas::EgyFoJovedelmes(Dataset &ds)
{
    return Ertek(ds, "JovSzamolas").toInt() == 0;
}

// Takes the row's values at this moment; later edits in the dataset do not reach the snapshot.
// What the row does not hold, such as the user, the income and instance tokens, the row counts of
// the pages and which panels show, is not filled here, so the caller sets it afterwards.
Tamogatas Tamogatas::Sorbol(Dataset &ds)
{
    Tamogatas t;
    if (!ds.isActive())
        return t;
    // Unlike Ertek, this reader does not test isEmpty, so it reads the current record even where
    // the dataset counts as empty.
    const auto ertek = [&ds](const char *nev) {
        const Field *f = ds.findField(QString::fromLatin1(nev));
        return f ? f->value() : QVariant();
    };
    // A NULL date becomes an invalid QDate, which the rules below test with isValid as "not
    // given".
    const auto nap = [&ds](const char *nev) {
        const Field *f = ds.findField(QString::fromLatin1(nev));
        return f && !f->isNull() ? f->value().toDate() : QDate();
    };
    t.beszuras = ds.state() == DatasetState::Insert;
    t.felvetel = t.beszuras && ertek("FelvetelID").isNull() ? QVariant() : ertek("FelvetelID");
    t.kerelem = ertek("KerelemID");
    t.ugyfel = ertek("UgyfelID").toInt();
    const QVariant forma = Ertek(ds, "EllFormaID");
    t.ellForma = forma.isNull() ? 0 : forma.toInt();
    t.jogcim = ertek("JogcimID");
    t.folyositas = Folyositas(ds);
    t.felvetelDatuma = nap("FelvetelDatuma");
    t.folyositasDatum = nap("FolyositasDatum");
    t.megszunesDatuma = nap("MegszunesDatuma");
    t.megszunt = ertek("Megszunt").toBool();
    t.kiadmanyozas = nap("Kiadmanyozasdatuma");
    t.hatJogero = nap("HatJogero");
    t.visszaerkezes = nap("VisszaerkezesDatum");
    t.apolt = ertek("Apolt_ID");
    // The day is taken once, so the rules that read it from one snapshot agree even when the edit
    // runs past midnight.
    t.ma = QDate::currentDate();
    t.megszUgyiratszam = ertek("MegszUgyiratszam").toString();
    t.utalasTipus = ertek("UtalasTipusID");
    // Whether the transfer type is required follows the field's own flag. A dataset without the
    // field makes it not required, and the UtalasTipus check stays quiet.
    const Field *utalas = ds.findField(QStringLiteral("UtalasTipusID"));
    t.utalasTipusKotelezo = utalas && utalas->isRequired();
    t.mezok = RecordFields(ds);
    t.felvUgyiratszam = ertek("FelvUgyiratszam");

    t.kovFelulVizsg = nap("KovFelulVizsg");
    t.felvEgyFoJov = ertek("FelvEgyFoJov");
    t.felvPenznem = ertek("FelvPenznemID");
    t.megszEgyFoJov = ertek("MegszEgyFoJov");
    t.megszPenznem = ertek("MegszPenznemID");
    return t;
}

// Flags not named here keep their defaults. With megszMezokKesobb the termination's number and
// reason leave the KotelezoMezo check and get their own, KotelezoMegszuntetes, which speaks only
// once the other required fields are filled.
TamogatasSzerkesztes::Szabalyok TamogatasSzerkesztes::Szabalyok::Szoc()
{
    Szabalyok s;
    s.utalasiCim = s.kotelezoHaztartas = s.kizaroEllatasok = s.futoEllatas = s.apolt = s.vedettKor = true;
    s.visszafizetes = s.datumok = s.kerelemEgyszer = true;
    s.jogeroHiany = s.levonas = s.megszunteto = true;
    s.kizaroTagok = s.megszMezokKesobb = s.ujEgyFoJovKotelezo = true;
    s.ujFelvetelRutin = s.parameterek = s.inaktivOsszegek = s.adossag = s.kerelemJovedelem = true;
    s.lakasfHaztartas = s.tizenketHavi = true;
    return s;
}

// The elokeszites flag is what makes elokeszites and mentesLepesei return anything. Income and its
// currency are required on every new row here, while under Szoc the income alone depends on
// egyFoJovedelmes.
TamogatasSzerkesztes::Szabalyok TamogatasSzerkesztes::Szabalyok::Gyv()
{
    Szabalyok s;
    s.gyvFutoEllatas = s.rgyvkAtfedes = s.kifizetesVegeUtan = s.gyvJovedelem = true;
    s.megszunteto = s.nemMentettSorok = s.utalasTipus = true;
    s.kepviseloPar = s.ujJovedelemKotelezo = s.elokeszites = true;
    return s;
}

// Returns the field values a step wants written and writes nothing itself; an empty list means the
// step has nothing to do. The steps read m_t, so a later step sees an earlier step's values only
// after the caller has put them into the snapshot too.
QList<TamogatasSzerkesztes::Beiras> TamogatasSzerkesztes::elokeszites(Elokeszites lepes, QString *info) const
{
    namespace Svc = TamFelvGyvSzabalyService;
    namespace Sz = TamFelvGyvSzabalyok;
    if (!m_sz.elokeszites)
        return {};
    // Dates go out as midnight of the day. An invalid day gives an invalid QVariant, which empties
    // the field.
    const auto nap = [](const QDate &d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); };
    switch (lepes) {
    case Elokeszites::Penznem:
        // Only null or empty text counts as missing here, so a currency of 0 is left alone, unlike
        // in penznemek.
        if (tszSzovegUres(m_t.felvPenznem))
            return {{QStringLiteral("FelvPenznemID"), TamFelvGyvService::ForintPenznem(m_db)}};
        break;
    case Elokeszites::EtkezesVege:
        // The info text is set only when an end date was derived, and the caller may pass null
        // when it does not want it.
        if (Sz::Etkezteto(m_t.ellForma))
            if (const auto b = Sz::EtkezesVege(Svc::JogcimAdatok(m_db, m_t.jogcim), m_t.folyositasDatum,
                                               m_t.megszunesDatuma)) {
                if (info)
                    *info = b->info;
                return {{QStringLiteral("MegszunesDatuma"), nap(b->datum)}};
            }
        break;
    case Elokeszites::EgyszeriLezaras:
        // A one-off grant ends on the day it is paid: with a start of 2024-03-05 the end becomes
        // 2024-03-05, the termination takes over the decision's file number, and the row is marked
        // terminated. Any end entered before is replaced.
        if (m_t.folyositas == QLatin1String("E"))
            return {{QStringLiteral("MegszunesDatuma"), nap(m_t.folyositasDatum)},
                    {QStringLiteral("MegszUgyiratszam"), m_t.felvUgyiratszam},
                    {QStringLiteral("Megszunt"), true}};
        break;
    case Elokeszites::FutamidoVege:
        // An end already given is kept, including one that EtkezesVege or EgyszeriLezaras put in
        // earlier.
        if (!m_t.megszunesDatuma.isValid())
            if (const QDate vege = Svc::FutamidoVege(m_db, m_t.jogcim, m_t.folyositasDatum); vege.isValid())
                return {{QStringLiteral("MegszunesDatuma"), nap(vege)}};
        break;
    }
    return {};
}

// The save as one ordered list for the caller to work through, mixing value entries, checks,
// questions and steps of the window itself. It is empty without the elokeszites rule; such callers
// use problems and questions instead.
QList<TamogatasSzerkesztes::Lepes> TamogatasSzerkesztes::mentesLepesei() const
{
    if (!m_sz.elokeszites)
        return {};
    using F = Lepes::Fajta;
    using A = AblakLepes;
    using E = Elokeszites;
    using P = ProblemaFajta;
    using K = KerdesFajta;
    // Each helper fills just the member that belongs to its fajta, so read fajta first and then
    // only the matching member.
    const auto e = [](E x) { return Lepes{.fajta = F::Elokeszites, .elokeszites = x}; };
    const auto p = [](P x) { return Lepes{.fajta = F::Problema, .problema = x}; };
    const auto k = [](K x) { return Lepes{.fajta = F::Kerdes, .kerdes = x}; };
    const auto a = [](A x) { return Lepes{.fajta = F::Ablak, .ablak = x}; };
    // The order carries dependencies. Penznem comes before KotelezoMezo, which demands the
    // currency on a new row. EtkezesVege comes before RgyvkAtfedes, which reads the end date, and
    // EgyszeriLezaras before Hatarok, which compares the end with the start. KifizetesVegeUtan
    // comes before FizetetlenVege, so payments after the end are asked about before the unpaid
    // items are dealt with.
    return {e(E::Penznem),          a(A::AutomatikusEloiras),
            p(P::NemMentettSorok),  e(E::EtkezesVege),
            k(K::RgyvkAtfedes),     p(P::UtalasTipus),
            a(A::Bontasok),         a(A::MegszuntetesPanel),
            p(P::KotelezoMezo),     a(A::SorAdatok),
            a(A::PTellMigracio),    k(K::MegszuntetoFelulvizsgalat),
            a(A::PTellKesz),        e(E::EgyszeriLezaras),
            p(P::Hatarok),          k(K::FutoEllatas),
            p(P::KepviseloPar),     p(P::FizetoPar),
            p(P::NincsEloiras),     p(P::MegszJovedelem),
            k(K::KifizetesVegeUtan), a(A::FizetetlenVege),
            e(E::FutamidoVege),     a(A::Lapok)};
}

TamogatasSzerkesztes::TamogatasSzerkesztes(const QSqlDatabase &db, const Szabalyok &szabalyok)
    : m_db(db), m_sz(szabalyok)
{
}

// ---------------------------------------------------------------------------
// Checks

const RecordField *TamogatasSzerkesztes::mezo(const QString &nev) const
{
    // Field names match without regard to case. The pointer leads into m_t.mezok and holds only
    // while that list is unchanged. A null result means the record lacks the field, and the
    // callers then drop their rule.
    for (const RecordField &m : m_t.mezok)
        if (m.name.compare(nev, Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

namespace {

bool tszNev(const RecordField &m, const char *nev)
{
    return m.name.compare(QLatin1String(nev), Qt::CaseInsensitive) == 0;
}

// Unlike tszUres this keeps 0 as a real value, so an income of 0 or a zero compares normally in
// the limits check.
bool tszNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

} // namespace

// Reports the first empty required field in the record's field order, not all of them. megszMezok
// tells whether the termination's number and reason take part in this pass.
std::optional<TamogatasSzerkesztes::Problema> TamogatasSzerkesztes::kotelezoHiba(ProblemaFajta fajta,
                                                                                  bool megszMezok) const
{
    // The termination's number and reason are required while its panel shows.
    const bool panel = m_t.megszuntetesLap && m_t.rendszeres() && m_t.megszunt;
    for (const RecordField &m : m_t.mezok) {
        // The field's own flag is only the starting point; the names below replace it, they do not
        // add to it. FelvEgyFoJov is therefore not demanded on an existing row even if its field
        // is marked required, and MegszOkaID not while megszMezok is false.
        bool kell = m.required;
        if (tszNev(m, "FelvEgyFoJov"))
            kell = (m_sz.ujJovedelemKotelezo || (m_sz.ujEgyFoJovKotelezo && m_t.egyFoJovedelmes)) && m_t.beszuras;
        else if (m_sz.ujJovedelemKotelezo && tszNev(m, "FelvPenznemID"))
            kell = m_t.beszuras;
        else if (tszNev(m, "MegszUgyiratszam") || tszNev(m, "MegszOkaID"))
            kell = megszMezok && panel;
        if (kell && IsEmptyValue(m.value))
            return Problema{m.name, QString(), fajta, EmptyFieldText(m.label)};
    }
    return std::nullopt;
}

// Exactly one of the two fields must be filled. None and both are each a fault, and the count goes
// into the text so it can tell which it was. A record without one of the fields is not checked.
std::optional<TamogatasSzerkesztes::Problema> TamogatasSzerkesztes::egyetPar(ProblemaFajta fajta, const QString &a,
                                                                              const QString &b) const
{
    const RecordField *ma = mezo(a), *mb = mezo(b);
    if (!ma || !mb)
        return std::nullopt;
    const int kitoltve = (IsEmptyValue(ma->value) ? 0 : 1) + (IsEmptyValue(mb->value) ? 0 : 1);
    if (kitoltve == 1)
        return std::nullopt;
    return Problema{ma->name, QString(), fajta, FillJustOneFieldText({ma->label, mb->label}, kitoltve), true};
}

// An empty result means either that the rule holds or that the rule set does not use it. Each call
// evaluates the snapshot and the database again, so a single check can be repeated after the row
// changed, once the snapshot is renewed.
std::optional<TamogatasSzerkesztes::Problema> TamogatasSzerkesztes::problema(ProblemaFajta fajta) const
{
    switch (fajta) {
    case ProblemaFajta::NemMentettSorok: {
        if (!m_sz.nemMentettSorok)
            return std::nullopt;
        // The first page whose row is still being edited.
        QString uzenet;
        if (m_t.bontasSzerkesztes)
            uzenet = QStringLiteral("Nem mentette el a levonás(oka)t, így az ott felvitt adatok elveszhetnek.");
        else if (m_t.eloirasSzerkesztes)
            uzenet = QStringLiteral("Nem mentette el az előírás(oka)t az előírás fülön található táblázatnál, így az "
                                    "ott felvitt adatok elveszhetnek.");
        else if (m_t.felulvizsgSzerkesztes)
            uzenet = QStringLiteral("Nem mentette el a felülvizsgálat(oka)t, így az ott felvitt adatok elveszhetnek.");
        if (uzenet.isEmpty())
            return std::nullopt;
        return Problema{QString(), QString(), fajta, uzenet};
    }
    case ProblemaFajta::UtalasTipus:
        // The type is demanded only where its field is required. Only null or empty text counts as
        // missing, so a type of 0 passes.
        if (!m_sz.utalasTipus || !m_t.utalasTipusKotelezo || !tszSzovegUres(m_t.utalasTipus))
            return std::nullopt;
        return Problema{QString(), QString(), fajta,
                        QStringLiteral("Nem adta meg az 'Utalás típus'-t az 'Előírás' fülön!")};
    case ProblemaFajta::Datumok: {
        if (!m_sz.datumok)
            return std::nullopt;
        const QString hiba = TamFelvMentes::DatumHiba(m_t.kiadmanyozas, m_t.hatJogero, m_t.visszaerkezes);
        if (hiba.isEmpty())
            return std::nullopt;
        // The final date before the issue, or without it, is the final date's fault.
        const bool jogero = m_t.hatJogero.isValid()
            && (!m_t.kiadmanyozas.isValid() || m_t.hatJogero < m_t.kiadmanyozas);
        // DatumHiba finds the fault, and this line picks the field to point at. With an issue on
        // 10 March and a final date of 5 March it is HatJogero; with a final date of 15 March the
        // order of those two is right, so it is VisszaerkezesDatum.
        return Problema{jogero ? QStringLiteral("HatJogero") : QStringLiteral("VisszaerkezesDatum"), QString(), fajta,
                        hiba};
    }
    case ProblemaFajta::KizaroTagok: {
        // Another member of the household receives a kind that excludes this one on the day.
        if (!m_sz.kizaroTagok || !TamFelvEllenorzes::Jelzok(m_db, m_t.ellForma).haztKizaras)
            return std::nullopt;
        QSqlQuery q = runStatement(m_db, FrameHaztartasService::KizaroTagokSql(m_db, true),
                                   FrameHaztartasService::KizaroTagokBinds(m_db, m_t.ugyfel, m_t.ellForma,
                                                                           m_t.folyositasDatum, true));
        // One row is enough to block. The text stays empty and the rows found are not passed on,
        // so whoever shows this problem has to get the members separately.
        if (!q.next())
            return std::nullopt;
        return Problema{QStringLiteral("UgyfelID"), QString(), fajta, QString(), true};
    }
    case ProblemaFajta::KotelezoMezo:
        // Without megszMezokKesobb the termination fields are checked in this same pass; with it
        // they wait for KotelezoMegszuntetes and are not reported twice.
        return kotelezoHiba(fajta, !m_sz.megszMezokKesobb);
    case ProblemaFajta::KotelezoMegszuntetes:
        // Once the other required fields are filled (those are KotelezoMezo's).
        if (!m_sz.megszMezokKesobb || kotelezoHiba(fajta, false))
            return std::nullopt;
        // The pass without the termination fields found nothing, so whatever turns up now is the
        // number or the reason.
        return kotelezoHiba(fajta, true);
    case ProblemaFajta::Hatarok: {
        // The incomes not below zero, the end not before the start of payment.
        for (const char *nev : {"FelvEgyFoJov", "MegszEgyFoJov"}) {
            const RecordField *m = mezo(QString::fromLatin1(nev));
            if (!m || tszNull(m->value))
                continue;
            // 0 passes and -1 does not. Values that CompareFieldValues cannot compare give no
            // result and pass as well.
            if (const auto c = CompareFieldValues(m->value, 0); c && *c < 0)
                return Problema{m->name, QString(), fajta, ValidMinText(m->label, 0), true};
        }
        const RecordField *vege = mezo(QStringLiteral("MegszunesDatuma"));
        const RecordField *kezdet = mezo(QStringLiteral("FolyositasDatum"));
        if (!vege || !kezdet || tszNull(vege->value) || tszNull(kezdet->value))
            return std::nullopt;
        // An end on the starting day is allowed: start 2024-05-01 with end 2024-05-01 passes, with
        // end 2024-04-30 it is reported on the end field.
        if (const auto c = CompareFieldValues(vege->value, kezdet->value); c && *c < 0)
            return Problema{vege->name, QString(), fajta, ValidMinFieldText(vege->label, kezdet->label, kezdet->text),
                            true};
        return std::nullopt;
    }
    case ProblemaFajta::KepviseloPar:
        if (!m_sz.kepviseloPar)
            return std::nullopt;
        return egyetPar(fajta, QStringLiteral("KepviseloID"), QStringLiteral("JogiKepviseloID"));
    // The payer pair has no switch in the rule set, so it is checked for every grant whose record
    // holds both fields.
    case ProblemaFajta::FizetoPar:
        return egyetPar(fajta, QStringLiteral("PFelvUgyfelID"), QStringLiteral("PFelvJogiSzemelyID"));
    case ProblemaFajta::MegszJovedelem: {
        // A terminated regular grant's income at the end: with its currency or neither.
        const RecordField *jov = mezo(QStringLiteral("MegszEgyFoJov"));
        const RecordField *penznem = mezo(QStringLiteral("MegszPenznemID"));
        if (!m_t.rendszeres() || !m_t.megszunt || !jov || !penznem)
            return std::nullopt;
        // An amount without a currency and a currency without an amount both count 1 and are
        // reported; 0 and 2 are the two allowed states.
        const int ures = (IsEmptyValue(jov->value) ? 1 : 0) + (IsEmptyValue(penznem->value) ? 1 : 0);
        if (ures == 0 || ures == 2)
            return std::nullopt;
        return Problema{jov->name, QString(), fajta, FillAllOrNullText({jov->label, penznem->label}), true};
    }
    case ProblemaFajta::KerelemFoglalt:
        if (!m_sz.kerelemEgyszer || !TamFelvMentes::KerelemFoglalt(m_db, m_t.kerelem, m_t.felvetel))
            return std::nullopt;
        return Problema{QStringLiteral("KerelemID"), QString(), fajta, TamFelvMentes::DuplikaltUzenet()};
    case ProblemaFajta::NincsEloiras: {
        // A group run is not asked for prescriptions. Otherwise a count of 0 or more from the page
        // decides; a negative one means the page gave none and the table is counted. With no table
        // named either, the count is taken as 1, so the check lets the grant through.
        if (m_t.csoportos)
            return std::nullopt;
        // The rows as the page holds them; else as its table does.
        const int sorok = m_t.eloirasSorok >= 0 ? m_t.eloirasSorok
            : m_t.eloirasTabla.isEmpty()
            ? 1
            : runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM %1")
                                  .arg(Dialect::of(m_db).quoteIdentifier(m_t.eloirasTabla)))
                  .toInt();
        if (sorok > 0)
            return std::nullopt;
        return Problema{QString(), QStringLiteral("tsEloiras"), fajta, TamFelvMentes::NincsEloirasUzenet(), true};
    }
    }
    return std::nullopt;
}

QList<TamogatasSzerkesztes::Problema> TamogatasSzerkesztes::problems() const
{
    // All faults are collected, not just the first, and all from the same snapshot, so fixing one
    // of them calls for a new run.
    QList<Problema> out;
    // In the order the save checks them.
    for (ProblemaFajta f : {ProblemaFajta::NemMentettSorok, ProblemaFajta::UtalasTipus, ProblemaFajta::KizaroTagok,
                            ProblemaFajta::Datumok,
                            ProblemaFajta::KotelezoMezo, ProblemaFajta::Hatarok, ProblemaFajta::KerelemFoglalt,
                            ProblemaFajta::KepviseloPar, ProblemaFajta::FizetoPar, ProblemaFajta::NincsEloiras,
                            ProblemaFajta::MegszJovedelem, ProblemaFajta::KotelezoMegszuntetes})
        if (const auto p = problema(f))
            out << *p;
    return out;
}

// ---------------------------------------------------------------------------
// Questions

TamFelvMegszuntetes::Terv TamogatasSzerkesztes::visszafizetesTerv() const
{
    // Without an end date or without the monthly function m_havi there is nothing to plan from,
    // and a one-off grant has no later months. irasok repeats this condition before writing, so
    // the two must be changed together.
    if (!m_sz.visszafizetes || m_t.folyositas == QLatin1String("E") || !m_t.megszunesDatuma.isValid() || !m_havi)
        return {};
    return TamFelvMegszuntetes::Tervezes(m_db, m_t.felvetel, m_t.megszunesDatuma, m_havi);
}

// Gives the question of one kind if the snapshot and the database call for it, and nothing when it
// does not apply or the rule set leaves it out. The common data for the checks is gathered first
// and used by several cases.
std::optional<TamogatasSzerkesztes::Kerdes> TamogatasSzerkesztes::kerdes(KerdesFajta fajta) const
{
    using namespace TamFelvEllenorzes;
    Adatok a;
    a.felvetel = m_t.felvetel;
    a.ugyfel = m_t.ugyfel;
    a.ellForma = m_t.ellForma;
    a.jogcim = m_t.jogcim.toInt();
    a.rendszeres = m_t.rendszeres();
    a.folyositas = m_t.folyositasDatum;
    a.megszunt = m_t.megszunt;
    a.user = m_t.user;
    a.ma = m_t.ma;
    // folytatIgen true means "Yes" goes on with the save. It is false for texts that ask whether
    // to break off, where "No" goes on. megallit starts as true and is cleared afterwards for
    // questions whose refusal only skips an extra write.
    const auto kerdes = [fajta](const QString &szoveg, Megjelenes m, bool folytatIgen = true) {
        return Kerdes{fajta, szoveg, m, folytatIgen, true};
    };
    namespace Svc = TamFelvGyvSzabalyService;
    namespace Sz = TamFelvGyvSzabalyok;
    switch (fajta) {
    case KerdesFajta::UtalasiCim:
        if (m_sz.utalasiCim)
            if (const QString k = TamFelvMentes::UtalasiCimKerdes(m_db, m_t.ugyfel); !k.isEmpty())
                return kerdes(k, Megjelenes::Megerosites);
        break;
    case KerdesFajta::KotelezoHaztartas:
        // Asked only when the kind demands a household and the client has none. On "Yes" irasok
        // tests both again before creating one, so a household made in the meantime is not
        // doubled.
        if (m_sz.kotelezoHaztartas && Jelzok(m_db, m_t.ellForma).haztartasKotelezo
            && TamFelvJovedelem::Haztartas(m_db, m_t.ugyfel).isNull())
            return kerdes(HaztartasKerdes(), Megjelenes::MegerositesDoboz);
        break;
    case KerdesFajta::KizaroEllatasok:
        // One-off grants are not asked. The text lists the excluding grants and ends by asking
        // whether to break off, hence the false for folytatIgen.
        if (m_sz.kizaroEllatasok && a.rendszeres)
            if (const QString sorok = KizaroEllatasok(m_db, a.ellForma, a.ugyfel, a.folyositas); !sorok.isEmpty())
                return kerdes(sorok + QStringLiteral("\r\rSzeretné megszakítani a mentést?"), Megjelenes::Figyelmeztetes,
                              false);
        break;
    case KerdesFajta::JogeroHiany:
        // The register's termination without the decision's final date.
        if (m_sz.jogeroHiany && m_t.ptellFelulet && !m_t.megszUgyiratszam.isEmpty() && !m_t.hatJogero.isValid())
            return kerdes(TamFelvMentes::JogeroHianyUzenet(), Megjelenes::FigyelmeztetesOkMegse);
        break;
    case KerdesFajta::MegszuntetoFelulvizsgalat:
        // A terminating review matters only while the grant is not yet marked terminated. Without
        // a review table there is nothing to look in, and the question is skipped.
        if (m_sz.megszunteto && !m_t.megszunt && !m_t.felulvizsgTabla.isEmpty()
            && FelulvizsgService::VanMegszunteto(m_db, m_t.felulvizsgTabla))
            return kerdes(QStringLiteral("A megszüntető felülvizsgálathoz hiányzik a megszüntetés, Megszakítsuk a "
                                         "mentést?"),
                          Megjelenes::Megerosites, false);
        break;
    case KerdesFajta::Levonas:
        // A title that wants deductions, and none on the split page.
        if (m_sz.levonas && m_t.levonasUres && TamFelvMentes::LevonasKell(m_db, m_t.jogcim))
            return kerdes(TamFelvMentes::LevonasKerdes(), Megjelenes::Figyelmeztetes, false);
        break;
    case KerdesFajta::FutoEllatas:
        // Only a regular grant that is still running can collide with another running one. Szoc
        // and Gyv each switch on one of the two lookups that follow.
        if (!a.rendszeres || a.megszunt)
            break;
        if (m_sz.futoEllatas && FutoEllatasok(m_db, a) > 0)
            return kerdes(FelvehetoKerdes(), Megjelenes::MegerositesDoboz);
        // A new grant has no stored row of its own yet, so it passes no ID; an existing one passes
        // its own.
        if (m_sz.gyvFutoEllatas
            && Svc::RendszeresEllatasok(m_db, m_t.beszuras ? QVariant() : m_t.felvetel, m_t.ugyfel, m_t.ellForma) > 0)
            return kerdes(Sz::FelvehetoKerdes, Megjelenes::Megerosites);
        break;
    case KerdesFajta::RgyvkAtfedes:
        // Asked for new grants of kinds 5013 and 5037 only, so a later edit of the same grant does
        // not raise it again.
        if (m_sz.rgyvkAtfedes && m_t.beszuras && (m_t.ellForma == 5013 || m_t.ellForma == 5037)
            && Svc::RgyvkAtfedes(m_db, m_t.ugyfel, m_t.folyositasDatum, m_t.megszunesDatuma))
            return kerdes(Sz::RgyvkKerdes, Megjelenes::Megerosites);
        break;
    case KerdesFajta::Apolt:
        if (m_sz.apolt && m_t.apolasiLap)
            if (const QString k = TamFelvMentes::ApoltKerdes(m_db, m_t.apolt, m_t.felvetel); !k.isEmpty())
                return kerdes(k, Megjelenes::MegerositesDoboz);
        break;
    case KerdesFajta::VedettKor:
        if (m_sz.vedettKor)
            if (const QString k = VedettKorKerdes(m_db, a); !k.isEmpty())
                return kerdes(k, Megjelenes::MegerositesDoboz);
        break;
    case KerdesFajta::KifizetesVegeUtan:
        // This concerns a stored, terminated regular grant with an end date; a new row or an ID of
        // 0 has no payments to look for.
        if (m_sz.kifizetesVegeUtan && a.rendszeres && a.megszunt && !m_t.beszuras && !tszUres(m_t.felvetel)
            && m_t.megszunesDatuma.isValid())
            if (const int n = Svc::KifizetesekVegeUtan(m_db, m_t.felvetel, m_t.megszunesDatuma); n > 0)
                return kerdes(Sz::KifizetesKerdes(n), Megjelenes::Megerosites);
        break;
    case KerdesFajta::Visszafizetes:
        // "No" still saves the grant, which is why megallit is cleared. The answer reaches irasok,
        // which hands it on to Iras.
        if (visszafizetesTerv().kerdesKell()) {
            Kerdes k = kerdes(TamFelvMegszuntetes::KerdesSzoveg(), Megjelenes::Megerosites);
            k.megallit = false;
            return k;
        }
        break;
    case KerdesFajta::LakasfHaztartas: {
        // The other members' regular grants of the kinds that overlap the grant's period.
        const QList<int> formak = lakasfHaztartasFormak();
        // An empty list of kinds ends the check here, before a statement for zero kinds would be
        // built.
        if (!m_sz.lakasfHaztartas || formak.isEmpty())
            break;
        namespace Fh = FrameHaztartasService;
        const QDate vege = Fh::LakasfVege(m_t.megszunesDatuma, m_t.megszunt);
        // The statement's shape depends on the number of kinds and on whether the end is open, so
        // LakasfSql and LakasfBinds must get the same list and the same end. Three kinds without
        // an end ask for a text with 3 kinds and an open period.
        QSqlQuery q = runStatement(m_db, Fh::LakasfSql(m_db, formak.size(), !vege.isValid()),
                                   Fh::LakasfBinds(m_db, m_t.ugyfel, formak, m_t.felvetelDatuma, vege));
        if (q.next())
            return kerdes(LakasfHaztartasSzoveg(), Megjelenes::Lista);
        break;
    }
    case KerdesFajta::TizenketHonap:
        // A new regular grant with an end of payment whose title offers its twelve months; "No"
        // saves without them.
        if (m_sz.tizenketHavi && m_t.beszuras && m_t.rendszeres() && m_t.megszunesDatuma.isValid()
            && TamFelvMentes::TizenketHavi(m_db, m_t.jogcim)) {
            Kerdes k = kerdes(TamFelvOsszegek::TizenketKerdes(), Megjelenes::Megerosites);
            k.megallit = false;
            return k;
        }
        break;
    }
    return std::nullopt;
}

QList<TamogatasSzerkesztes::Kerdes> TamogatasSzerkesztes::questions() const
{
    // The questions are worked out together before any is answered, so an answer does not change
    // which others appear. Their order differs from the one in mentesLepesei, where questions
    // alternate with checks and entries.
    QList<Kerdes> out;
    for (KerdesFajta f : {KerdesFajta::UtalasiCim, KerdesFajta::KotelezoHaztartas, KerdesFajta::KizaroEllatasok,
                          KerdesFajta::JogeroHiany, KerdesFajta::MegszuntetoFelulvizsgalat, KerdesFajta::Levonas,
                          KerdesFajta::LakasfHaztartas, KerdesFajta::RgyvkAtfedes, KerdesFajta::FutoEllatas,
                          KerdesFajta::KifizetesVegeUtan, KerdesFajta::Apolt, KerdesFajta::VedettKor,
                          KerdesFajta::TizenketHonap, KerdesFajta::Visszafizetes})
        if (const auto k = kerdes(f))
            out << *k;
    return out;
}

// ---------------------------------------------------------------------------
// The save

void TamogatasSzerkesztes::irasok(const Valaszok &valaszok, const Lepesek &lepesek, Eredmeny &e) const
{
    // The statements here do not write the grant's own row; they use its ID. The snapshot must
    // therefore carry the final ID, also for a new grant, before save is called.
    const QVariant felvetel = m_t.felvetel;
    // A client outside any household becomes a one-member household on "Yes".
    if (m_sz.kotelezoHaztartas && valaszok.contains(KerdesFajta::KotelezoHaztartas)
        && TamFelvEllenorzes::Jelzok(m_db, m_t.ellForma).haztartasKotelezo
        && TamFelvJovedelem::Haztartas(m_db, m_t.ugyfel).isNull())
        HaztartasService::NewEgyedulalloToHaztartas(m_db, m_t.ugyfel, m_t.user);
    // The four hooks are optional and run at fixed points inside the transaction: lapok before the
    // other grant writes, ujUtan after the new grant's routine, utana after the repayments and
    // inactive amounts, vegul after the incomes and unpaid items. A DatasetError thrown from one
    // fails the whole save.
    if (lepesek.lapok)
        lepesek.lapok(felvetel);
    if (m_sz.ujFelvetelRutin && m_t.beszuras)
        TamFelvMentes::InsTrigPotlek(m_db, felvetel);
    if (lepesek.ujUtan)
        lepesek.ujUtan(felvetel);
    if (m_sz.parameterek)
        TamFelvMentes::ParameterAtvetel(m_db, m_t.ellForma, felvetel, m_t.peldanyHandle, m_t.kerelem);
    // Payments received for months after the end become obligations when the answer was "Yes".
    if (m_sz.visszafizetes && m_t.folyositas != QLatin1String("E") && m_t.megszunesDatuma.isValid() && m_havi) {
        // The plan is made again here, after the pages and hooks have written, and not carried
        // over from the question. Iras runs on "No" as well; only its last argument tells it
        // whether the user agreed, so a question that is not in valaszok counts as refused.
        const TamFelvMegszuntetes::Eredmeny r = TamFelvMegszuntetes::Iras(
            m_db, felvetel, TamFelvMegszuntetes::Tervezes(m_db, felvetel, m_t.megszunesDatuma, m_havi),
            valaszok.contains(KerdesFajta::Visszafizetes));
        e.zaroUzenet = TamFelvMegszuntetes::ZaroUzenet(r);
    }
    // This needs only an end date, not the terminated mark, so it also applies to a grant whose
    // end lies ahead.
    if (m_sz.inaktivOsszegek && m_t.megszunesDatuma.isValid())
        TamFelvMegszuntetes::InaktivOsszegekTorlese(m_db, felvetel, m_t.megszunesDatuma);
    if (lepesek.utana)
        lepesek.utana(felvetel);
    // The income rows computed in this edit.
    if (m_sz.gyvJovedelem)
        TamFelvGyvService::JovedelemAtvetel(m_db, felvetel, m_t.kerelem, m_t.jovHandle, m_t.felvJovMasolva,
                                            m_t.megszJovMasolva);
    else
        TamFelvMentes::JovedelemAtvetel(m_db, felvetel, m_t.kerelem, m_t.jovHandle, m_t.felvJovMasolva,
                                        m_t.megszJovMasolva);
    // The unpaid items after the termination, once the payments after it were let through.
    if (m_sz.kifizetesVegeUtan && m_t.fizetetlenVege.isValid())
        TamFelvGyvSzabalyService::FizetetlenTetelekTorlese(m_db, felvetel, m_t.fizetetlenVege);
    // This hook is not the last write: the debt rows and the application's incomes still follow,
    // so it cannot rely on them being there.
    if (lepesek.vegul)
        lepesek.vegul(felvetel);
    if (m_sz.adossag && KerelemService::IsAdossagForma(m_t.ellForma))
        TamFelvMentes::AdossagAtvetel(m_db, felvetel, m_t.kerelem);
    if (m_sz.kerelemJovedelem && m_t.beszuras && m_t.egyFoJovedelmes)
        TamFelvMentes::KerelemJovedelemMasolas(m_db, felvetel, m_t.kerelem);
}

TamogatasSzerkesztes::Eredmeny TamogatasSzerkesztes::save(const Valaszok &valaszok, const Lepesek &lepesek) const
{
    // Nothing is checked again from here on. Expected database failures come back in the result
    // with text and code instead of as an exception.
    Eredmeny e;
    e.felvetel = m_t.felvetel;
    QSqlDatabase db = m_db;
    const Dialect &d = Dialect::of(db);
    // A transaction that is already open belongs to the caller, and save neither commits nor rolls
    // it back. A DatasetError is still turned into a Hiba result then, so the caller has to look
    // at fajta and roll back itself.
    const bool sajat = !d.inTransaction(db);
    QSqlError hiba;
    // If the transaction cannot start, nothing has been written yet, so the failure is returned
    // without a rollback.
    if (sajat && !d.beginTransaction(db, false, &hiba)) {
        e.fajta = Eredmeny::Fajta::Hiba;
        e.uzenet = hiba.text();
        e.kod = d.errorCode(hiba);
        return e;
    }
    try {
        irasok(valaszok, lepesek, e);
        // A failed commit is thrown so that it passes through the rollback below like any failed
        // write.
        if (sajat && !db.commit())
            throw DatabaseError(d, db.lastError());
    } catch (const DatasetError &x) {
        if (sajat)
            db.rollback();
        // irasok may already have set the closing message before it failed. Starting from a fresh
        // result keeps that message from being shown for a save that did not happen.
        e = Eredmeny{};
        e.fajta = Eredmeny::Fajta::Hiba;
        e.felvetel = m_t.felvetel;
        e.uzenet = x.message();
        e.kod = x.code();
    } catch (...) {
        if (sajat)
            db.rollback();
        // Exceptions of other types, for example from a hook, are not turned into a result; they
        // go on to the caller once the own transaction is rolled back.
        throw;
    }
    return e;
}

// ---------------------------------------------------------------------------
// The values the welfare save settles

QString TamogatasSzerkesztes::LakasfHaztartasSzoveg()
{
    return QStringLiteral("Az ügyfél háztartásában az alábbi ellátások a beállított dátumintervallumba esnek.");
}

std::optional<QDate> TamogatasSzerkesztes::elsoFelulvizsgalat() const
{
    // Only new grants of kinds 2116 and 2221 get a first review date, and one already entered is
    // kept. It falls one year after the start of payment: 2024-05-01 gives 2025-05-01, and
    // 2024-02-29 gives 2025-02-28 because Qt moves to the last day of February.
    if (!m_t.beszuras || (m_t.ellForma != 2116 && m_t.ellForma != 2221) || m_t.kovFelulVizsg.isValid()
        || !m_t.folyositasDatum.isValid())
        return std::nullopt;
    return m_t.folyositasDatum.addYears(1);
}

QList<TamogatasSzerkesztes::Beiras> TamogatasSzerkesztes::penznemek() const
{
    QList<Beiras> out;
    QVariant alap;
    for (const auto &[jov, penznem, nev] : {std::tuple{&m_t.felvEgyFoJov, &m_t.felvPenznem, "FelvPenznemID"},
                                            std::tuple{&m_t.megszEgyFoJov, &m_t.megszPenznem, "MegszPenznemID"}}) {
        // A currency is filled in only beside an income, and here 0 counts as missing. An income
        // of 40000 with currency 0 gets the default; an empty income leaves its currency
        // untouched.
        if (tszSzovegUres(*jov) || (!tszSzovegUres(*penznem) && penznem->toInt() != 0))
            continue;
        // The default currency is looked up on first need and reused for the second pair, so a row
        // with both currencies in place costs no query.
        if (!alap.isValid())
            alap = TamFelvJovedelem::AlapPenznem(m_db);
        out << Beiras{QString::fromLatin1(nev), alap};
    }
    return out;
}

TamogatasSzerkesztes::Megszunes TamogatasSzerkesztes::megszunes() const
{
    // There are three outcomes. A one-off grant ends on its payment day and is terminated. Any
    // other grant without a termination number is marked not terminated, with its date left alone.
    // With a number nothing is set, so the row's own values stand.
    Megszunes m;
    if (m_t.folyositas == QLatin1String("E")) {
        m.megszunesDatuma = m_t.folyositasDatum;
        m.megszunt = true;
    } else if (m_t.megszUgyiratszam.isEmpty()) {
        m.megszunt = false;
    }
    return m;
}

bool TamogatasSzerkesztes::megszuntTetelekTorlese() const
{
    // The end date is required because it decides which items come after the termination; the mark
    // alone is not enough.
    return m_t.rendszeres() && m_t.megszunt && m_t.megszunesDatuma.isValid();
}

std::optional<QDate> TamogatasSzerkesztes::folyositasVege() const
{
    if (m_t.megszunesDatuma.isValid())
        return std::nullopt;
    // The end is derived only when none was given. An invalid result means that no end could be
    // derived, and the field then stays empty, which counts as open.
    const QDate vege = TamFelvMentes::FolyositasVege(m_db, m_t.ellForma, m_t.jogcim, m_t.folyositasDatum, m_t.ma);
    return vege.isValid() ? std::optional<QDate>(vege) : std::nullopt;
}

std::optional<QDate> TamogatasSzerkesztes::kovetkezoFelulvizsgalat() const
{
    if (!m_t.rendszeres() || m_t.kovFelulVizsg.isValid())
        return std::nullopt;
    // The review rows as the page holds them; else as its table does.
    const QString tabla = m_t.felulvizsgTabla;
    // A count of 0 from the page means no reviews, and the table is not asked. Only a negative
    // count sends the question to the table, and without a table name the answer stays false.
    bool van = m_t.felulvizsgSorok > 0;
    if (m_t.felulvizsgSorok < 0 && !tabla.isEmpty())
        van = runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(Dialect::of(m_db).quoteIdentifier(tabla)))
                  .toInt()
            > 0;
    // The last validity date is read from the table even when the page supplied the count, so the
    // table has to hold the current review rows by then.
    const QDate utolso = TamFelvMentes::UtolsoErvenyesIg(m_db, tabla);
    const QDate kov = TamFelvMentes::KovetkezoFelulvizsgalat(m_db, m_t.ellForma, utolso, van, m_t.felvetelDatuma);
    return kov.isValid() ? std::optional<QDate>(kov) : std::nullopt;
}

QList<int> TamogatasSzerkesztes::lakasfHaztartasFormak() const
{
    // An empty list also switches off the LakasfHaztartas question in kerdes.
    return TamFelvMentes::LakasfHaztartasFormak(m_t.lakasFenntartas, m_t.ellForma);
}
