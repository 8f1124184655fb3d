/*
 * Holds one application as a typed value and derives from it the values to store, the failed
 * checks, the questions to confirm and the writes of a save. Sorbol reads a list row into that
 * value, the caller adds the remaining parts and hands it over with setKerelem. problems and
 * questions then work from the held value plus lookups in the database, and leave the held value
 * as it is. save does not run the checks itself, so the caller asks for problems and questions
 * first and passes on the kinds that were confirmed. A database failure comes back from save as a
 * result, not as an exception.
 */
#include "welfare/model/applications/KerelemSzerkesztes.h"

#include "common/model/base/FieldCheckTexts.h"
#include "common/model/households/FrameHaztartasService.h"
#include "common/model/households/HaztartasService.h"
#include "welfare/model/applications/KerelemService.h"
#include "welfare/model/base/DataModulRendszoc.h"
#include "platform/data/Dataset.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>

namespace {

// Only a missing or null variant is empty. Zero counts as filled, which is why mentendoPenznem
// tests for 0 separately.
bool kerelemUres(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// An invalid QDateTime put into a QVariant would still be a valid variant, so a missing date is
// turned into a real null here.
QVariant kerelemNap(const QDateTime &t)
{
    return t.isValid() ? QVariant(t) : QVariant();
}

const QString KerelemLap = QStringLiteral("tsKerelem");

} // namespace

KerelemSzerkesztes::KerelemSzerkesztes(const QSqlDatabase &db)
    : m_db(db)
{
}

QDateTime KerelemSzerkesztes::mentendoAllapotDatum() const
{
    // A null result becomes an invalid QDateTime, the form the checks below treat as "no date".
    return KerelemService::MentendoAllapotDatum(m_k.allapot, kerelemNap(m_k.beadas), kerelemNap(m_k.allapotDatum),
                                                kerelemNap(m_k.jogerore), kerelemNap(m_k.elutKelte))
        .toDateTime();
}

QVariant KerelemSzerkesztes::mentendoPenznem() const
{
    // An amount of 5000 with currency null or 0 gets the default currency. Without an amount the
    // currency stays as it is, even when null.
    if (!kerelemUres(m_k.osszeg) && (kerelemUres(m_k.penznem) || m_k.penznem.toInt() == 0))
        return KerelemService::Kerelem(m_db).AlapPenznem();
    return m_k.penznem;
}

KerelemAdatok KerelemSzerkesztes::Sorbol(const Dataset &row)
{
    KerelemAdatok k;
    // With no active row the result keeps its defaults: null key, kind 0, no fields.
    if (!row.isActive())
        return k;
    // A column the row does not have reads as null, just like an empty one.
    const auto ertek = [&row](const char *nev) {
        const Field *f = row.findField(QString::fromLatin1(nev));
        return f ? f->value() : QVariant();
    };
    const auto ido = [&](const char *nev) {
        const QVariant v = ertek(nev);
        return v.isNull() ? QDateTime() : v.toDateTime();
    };
    k.kerelem = ertek("KerelemID");
    // Taken from the row's state, not from a missing key; kerdes uses it to skip the grant
    // question for a new application.
    k.beszuras = row.state() == DatasetState::Insert;
    k.ugyfel = ertek("UgyfelID");
    k.kerelmezo = ertek("KerelmezoID");
    k.jogiSzemely = ertek("JogiSzemelyID");
    k.felvetel = ertek("FelvetelID");
    const QVariant forma = ertek("EllFormaID");
    k.ellForma = forma.isNull() ? 0 : forma.toInt();
    k.allapot = ertek("Allapot").toString();
    k.beadas = ido("BeadasDatuma");
    k.allapotDatum = ido("AllapotDatum");
    k.jogerore = ido("JogeroreEmelkedesDatuma");
    k.elutKelte = ido("ElutKelte");
    k.eloterjesztes = ido("Eloterjesztes");
    k.osszeg = ertek("Osszeg");
    k.penznem = ertek("PenznemID");
    k.mezok = RecordFields(row);
    return k;
}

KerelemSzerkesztes::UjErtekek KerelemSzerkesztes::ujKerelemAlap()
{
    UjErtekek e;
    e.ma = QDateTime(QDate::currentDate(), QTime(0, 0));
    e.allapot = QStringLiteral("F");
    return e;
}

// The last used values are only suggestions. Each one is looked up again, and one that is no
// longer on offer stays null, so the caller must expect nulls.
KerelemSzerkesztes::UjErtekek KerelemSzerkesztes::ujKerelemErtekei(const Utolsok &u) const
{
    UjErtekek e = ujKerelemAlap();
    const auto van = [this](const QString &sql, const QVariantList &binds) {
        return runStatement(m_db, sql, binds).next();
    };
    // A kind without a ModulID is offered in every program, but it still has to be linked to the
    // user. Zero means nothing was used before and skips the query.
    if (u.ellForma > 0
        && van(QStringLiteral("SELECT E.EllFormaID FROM EllForma E WHERE E.EllFormaID = ?"
                              " AND (E.ModulID = ? OR E.ModulID IS NULL) AND E.EllFormaID IN"
                              " (SELECT K.EllformaID FROM EllFormaUserKapcs K WHERE K.UserID = ?)"),
               {u.ellForma, u.program, u.user})) {
        e.ellForma = u.ellForma;
        // The title is tried only under an accepted kind. If the last kind has been taken from the
        // user, its title is not offered either, even if it is still active.
        if (u.jogcim > 0
            && van(QStringLiteral("SELECT J.JogcimID FROM EllJogcim J WHERE J.JogcimID = ? AND J.EllFormaID = ?"
                                  " AND J.Aktiv = 1"),
                   {u.jogcim, u.ellForma}))
            e.jogcim = u.jogcim;
    }
    const KerelemService::Kerelem s(m_db);
    // The login's staff member replaces the last case worker before the test. With login 7 and
    // last worker 3 only 7 is tested; if 7 is no case worker, the field stays null and 3 is not
    // tried.
    const int ugyintezo = u.loginDolgozo > 0 ? u.loginDolgozo : u.ugyintezo;
    if (ugyintezo > 0 && s.Ugyintezo(ugyintezo))
        e.ugyintezo = ugyintezo;
    e.penznem = s.HufPenznem();
    return e;
}

// ---------------------------------------------------------------------------
// Checks

std::optional<KerelemSzerkesztes::Problema> KerelemSzerkesztes::problema(ProblemaFajta fajta) const
{
    // The checks use the date the row will store, not the typed one, because some states take it
    // from another date field.
    const QDateTime allapotDatum = mentendoAllapotDatum();
    switch (fajta) {
    case ProblemaFajta::KizaroTagok: {
        // Another member of the household receives the kind regularly on the state date.
        if (m_k.allapot != QLatin1String("E")
            || !KerelemService::Kerelem(m_db).EllForma(m_k.ellForma).haztKizaras)
            return std::nullopt;
        // The statement and its values come from two separate calls. Both get the same final flag,
        // and the placeholders have to match the binds, so change them together.
        QSqlQuery q = runStatement(m_db, FrameHaztartasService::KizaroTagokSql(m_db, true),
                                   FrameHaztartasService::KizaroTagokBinds(m_db, m_k.ugyfel, m_k.ellForma,
                                                                           allapotDatum.date(), true));
        if (!q.next())
            return std::nullopt;
        return Problema{QStringLiteral("UgyfelID"), KerelemLap, fajta, QString()};
    }
    case ProblemaFajta::KotelezoMezo:
        // Only the first empty required field is reported; the next one shows up once that is
        // filled. The page stays empty here.
        if (const RecordField *m = FirstEmptyRequired(m_k.mezok))
            return Problema{m->name, QString(), fajta, EmptyFieldText(m->label)};
        return std::nullopt;
    case ProblemaFajta::AllapotDatum:
        // A missing date on either side passes, since emptiness is the business of the
        // required-field check. Equal values pass too: with arrival on 2024.03.10, a state date of
        // 2024.03.09 fails.
        if (!allapotDatum.isValid() || !m_k.beadas.isValid() || allapotDatum >= m_k.beadas)
            return std::nullopt;
        return Problema{QStringLiteral("AllapotDatum"), KerelemLap, fajta,
                        ValidMinFieldText(KerelemFelirat::AllapotDatum, KerelemFelirat::BeadasDatuma,
                                          m_k.beadas.date().toString(QStringLiteral("yyyy.MM.dd")))};
    case ProblemaFajta::Eloterjesztes:
        if (!m_k.eloterjesztes.isValid() || !m_k.beadas.isValid() || m_k.eloterjesztes >= m_k.beadas)
            return std::nullopt;
        return Problema{QStringLiteral("Eloterjesztes"), KerelemLap, fajta,
                        ValidMinFieldText(KerelemFelirat::Eloterjesztes, KerelemFelirat::BeadasDatuma,
                                          m_k.beadas.date().toString(QStringLiteral("yyyy.MM.dd")))};
    case ProblemaFajta::Kerelmezo: {
        // One applicant: a client or a legal person.
        const int kitoltve = (kerelemUres(m_k.kerelmezo) ? 0 : 1) + (kerelemUres(m_k.jogiSzemely) ? 0 : 1);
        // The count is 0 when neither is given and 2 when both are. Both cases fail, and the count
        // goes into the message builder so that it can tell them apart.
        if (kitoltve == 1)
            return std::nullopt;
        return Problema{QStringLiteral("KerelmezoID"), KerelemLap, fajta,
                        FillJustOneFieldText({KerelemFelirat::Kerelmezo, KerelemFelirat::JogiSzemely}, kitoltve)};
    }
    }
    return std::nullopt;
}

QList<KerelemSzerkesztes::Problema> KerelemSzerkesztes::problems() const
{
    QList<Problema> out;
    // Every check runs even after one has failed, and the list order is the order of the results.
    // A new ProblemaFajta must be added here as well, or this list will not report it.
    for (ProblemaFajta f :
         {ProblemaFajta::KizaroTagok, ProblemaFajta::KotelezoMezo, ProblemaFajta::AllapotDatum,
          ProblemaFajta::Eloterjesztes, ProblemaFajta::Kerelmezo})
        if (const auto p = problema(f))
            out << *p;
    return out;
}

// ---------------------------------------------------------------------------
// Questions

bool KerelemSzerkesztes::haztartasKell() const
{
    // The tests on the held value come first, so nothing is queried unless the state is E and a
    // client is set.
    if (m_k.allapot != QLatin1String("E") || kerelemUres(m_k.ugyfel))
        return false;
    const KerelemService::Kerelem s(m_db);
    return s.EllForma(m_k.ellForma).haztartasKotelezo && !s.HaztartasTag(m_k.ugyfel);
}

std::optional<KerelemSzerkesztes::Kerdes> KerelemSzerkesztes::kerdes(KerdesFajta fajta) const
{
    switch (fajta) {
    case KerdesFajta::Haztartas:
        if (!haztartasKell())
            return std::nullopt;
        return Kerdes{fajta, QStringLiteral("Nincs az ügyfél háztartásban, így nem állapítható meg kik az "
                                            "együttlakók!\r\rSzeretné létrehozni az ügyfelet egyedülállóként egy új "
                                            "háztartásban?")};
    // A new application cannot have a grant yet and state E raises no doubt, so the lookup runs
    // only for an existing application in another state.
    case KerdesFajta::VanEllatas:
        // The state of an application a grant was made from moves away from approved.
        if (m_k.beszuras || m_k.allapot == QLatin1String("E")
            || !KerelemService::Kerelem(m_db).VanEllatas(m_k.kerelem))
            return std::nullopt;
        return Kerdes{fajta, QStringLiteral("Ez alapján a kérelem alapján már van ellátás rögzítve. Biztos, hogy "
                                            "átállítja az eljárás állapotát, és így menti az adatokat?")};
    }
    return std::nullopt;
}

QList<KerelemSzerkesztes::Kerdes> KerelemSzerkesztes::questions() const
{
    QList<Kerdes> out;
    for (KerdesFajta f : {KerdesFajta::Haztartas, KerdesFajta::VanEllatas})
        if (const auto k = kerdes(f))
            out << *k;
    return out;
}

// ---------------------------------------------------------------------------
// The save

void KerelemSzerkesztes::irasok(const Valaszok &valaszok, const Lepesek &lepesek, Eredmeny &e) const
{
    // A "Yes" alone does not create the household. haztartasKell is asked again at the time of
    // writing, so a client who has got into a household since the question is left there.
    const QVariant kerelem = m_k.kerelem;
    // A client outside any household becomes a one-member household on "Yes".
    if (valaszok.contains(KerdesFajta::Haztartas) && haztartasKell())
        HaztartasService::NewEgyedulalloToHaztartas(m_db, m_k.ugyfel.toInt(), m_k.user);
    // The default Lepesek holds an empty function, and calling that would throw
    // std::bad_function_call.
    if (lepesek.lapok)
        lepesek.lapok(kerelem);
    // Without a key there is nothing to attach the calculator and register rows to. The household
    // and page writes above still stand and are committed.
    if (kerelemUres(kerelem))
        return;
    const int id = kerelem.toInt();
    // The calculators' rows of this edit become the application's.
    using namespace KerelemSzamitas;
    const Szamitas s(m_db);
    // Pending income rows are taken over only if the per-capita method is in use, the calculation
    // wrote rows and the window has a marker. A marker of 0 means there is none.
    const bool jovSorok = m_k.modszer.jov == JovSzamolasEnum::EgyFoJov && m_k.jovSorokIrva && m_k.ablakJel != 0;
    s.Kotes(id, m_k.ellForma, m_k.peldany, m_k.ablakJel, jovSorok);
    if ((m_k.modszer.jov == JovSzamolasEnum::FogyEgysegJov || m_k.modszer.osszeg == OsszegSzamolasEnum::LFTKeplet)
        && !m_k.ttnev.isEmpty() && !s.VanFelvetel(id)) {
        // ttablak writes the key back through its argument, so it gets a local copy; the held
        // application is const here. It also resets e.torleshiba to 0 when it ran, and its
        // DatasetError undoes the whole save.
        QString ttnev = m_k.ttnev;
        TDataModulRendszoc(m_db).ttablak(TDataModulRendszoc::TtSave, ttnev, e.torleshiba, m_k.ellForma, kerelem,
                                         m_k.felvetel);
    }
    // The register row.
    const QString feladas = KerelemPTell::FeladasAllapot(m_k.ptell.Ready, m_k.ptellFeladas, m_k.allapot);
    KerelemPTell::Service(m_db).Mentes(id, m_k.allapot, m_k.ptell, feladas, m_k.ptellFeladas, m_k.ptellNyilatkozat);
}

KerelemSzerkesztes::Eredmeny KerelemSzerkesztes::save(const Valaszok &valaszok, const Lepesek &lepesek) const
{
    Eredmeny e;
    e.kerelem = m_k.kerelem;
    e.torleshiba = m_k.torleshiba;
    // Only DatasetError becomes a result. Any other exception, for example one from the page
    // writes, passes through to the caller.
    try {
        runInTransaction(m_db, [&] { irasok(valaszok, lepesek, e); });
    } catch (const DatasetError &x) {
        e.fajta = Eredmeny::Fajta::Hiba;
        // ttablak may have set the flag to 0 before a later write failed. The snapshot is rolled
        // back with the rest, so the flag returns to its value from before the save.
        e.torleshiba = m_k.torleshiba;
        e.uzenet = x.message();
        e.kod = x.code();
    }
    return e;
}
