/*
 * Holds the decisions around saving an edited client, without touching widgets. Sorbol copies the
 * dataset row into a plain UgyfelAdatok; the other methods read that copy and ask UgyfelService
 * where the database has to answer. problems() gathers what is wrong with the data, questions()
 * what the user should confirm, and save() runs the dependent writes in one transaction. save()
 * calls neither of the other two, so a caller has to consult them beforehand.
 */
#include "common/model/clients/UgyfelSzerkesztes.h"

#include "platform/data/Dataset.h"
#include "platform/data/SqlRun.h"

namespace {

bool ugyfelUres(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

} // namespace

// Fields are looked up by name, and one the dataset lacks leaves an empty text, a null date or the
// member's default. The address counts and the qualification table are not read from the row, so
// they have to be set separately before the address checks and save() can use them.
UgyfelAdatok UgyfelAdatok::Sorbol(const Dataset &ugyfel, int programType)
{
    UgyfelAdatok u;
    u.programType = programType;
    // Without an active dataset only the program type is filled in.
    if (!ugyfel.isActive())
        return u;
    const auto mezo = [&ugyfel](const char *nev) { return ugyfel.findField(QString::fromLatin1(nev)); };
    const auto szoveg = [&mezo](const char *nev) { return mezo(nev) ? mezo(nev)->asString() : QString(); };
    const auto datum = [&mezo](const char *nev) {
        return mezo(nev) && !mezo(nev)->isNull() ? mezo(nev)->asDate() : QDate();
    };
    if (mezo("UgyfelID"))
        u.ugyfel = mezo("UgyfelID")->value();
    u.beszuras = ugyfel.state() == DatasetState::Insert;
    // A dataset without an "aktiv" field counts as an active client.
    u.aktiv = !mezo("aktiv") || mezo("aktiv")->asBoolean();
    u.tipus = szoveg("TipusID");
    if (mezo("KepviseloID"))
        u.kepviselo = mezo("KepviseloID")->value();
    u.ugyfelNev = szoveg("UgyfelNev");
    u.anyjaNeve = szoveg("anyjaneve");
    u.szulido = datum("szulido");
    u.megszunesJogcim = szoveg("MegszunesJogcim");
    u.inaktivDatum = datum("InaktivDatum");
    u.mezok = RecordFields(ugyfel);
    return u;
}

UgyfelSzerkesztes::UgyfelSzerkesztes(const QSqlDatabase &db)
    : m_db(db)
{
}

// The representative that should be stored, null for none. An inactive client keeps none.
QVariant UgyfelSzerkesztes::mentendoKepviselo() const
{
    if (!m_u.aktiv || ugyfelUres(m_u.kepviselo))
        return {};
    // For a client already stored, only status "L" keeps a representative, and never the client
    // itself: client 7 naming 7 gives null. A client being inserted skips both tests.
    if (!m_u.beszuras
        && (m_u.tipus != QLatin1String("L") || m_u.kepviselo.toInt() == m_u.ugyfel.toInt()))
        return {};
    return m_u.kepviselo;
}

// Only an inactive client keeps an inactivation date; for an active one the date is dropped even
// if the field still holds it.
QVariant UgyfelSzerkesztes::mentendoInaktivDatum() const
{
    if (m_u.aktiv || !m_u.inaktivDatum.isValid())
        return {};
    return m_u.inaktivDatum;
}

// Works from the value to be stored, not the raw field, so a representative about to be dropped
// raises no problem or question. Null converts to 0, which the checks read as "none".
int UgyfelSzerkesztes::kepviselo() const
{
    return mentendoKepviselo().toInt();
}

bool UgyfelSzerkesztes::kepviseltekMutatasa() const
{
    // The count comes last so that the query runs only for a stored, inactive client in a program
    // that has this feature.
    return !m_u.beszuras && !m_u.aktiv && UgyfelService::programBeallitas(m_u.programType).kepviseltek
        && UgyfelService::KepviseltekSzama(m_db, m_u.ugyfel.toInt()) > 0;
}

// The valid date is part of the condition because save() passes it to HalalSzabaly as the day the
// grants end.
bool UgyfelSzerkesztes::halalEset() const
{
    return !m_u.aktiv && m_u.megszunesJogcim == QLatin1String("H") && m_u.inaktivDatum.isValid();
}

// The same name, birth date and mother's name are looked for only when both are given.
bool UgyfelSzerkesztes::azonosAdatokVizsgalata() const
{
    return m_u.szulido.isValid() && !m_u.anyjaNeve.trimmed().isEmpty();
}

// ---------------------------------------------------------------------------
// Checks

std::optional<UgyfelSzerkesztes::Problema> UgyfelSzerkesztes::problema(ProblemaFajta fajta) const
{
    switch (fajta) {
    case ProblemaFajta::KepviseloKepviselo:
        // Representation may be only one level deep: the chosen representative must not have one
        // of its own.
        if (kepviselo() == 0 || UgyfelService::KepviseloKepviseloje(m_db, kepviselo()) == 0)
            return std::nullopt;
        return Problema{QStringLiteral("KepviseloID"), QStringLiteral("tsKepviselo"), fajta, Megjelenes::Figyelmeztetes,
                        QStringLiteral("Képviselőnek nem adhat meg olyan személyt akinek már van képviselője!")};
    case ProblemaFajta::KotelezoMezo:
        // Reports just the first empty required field; the next one shows up after that is filled.
        if (const RecordField *m = FirstEmptyRequired(m_u.mezok))
            return Problema{m->name, QString(), fajta, Megjelenes::Figyelmeztetes, EmptyFieldText(m->label)};
        return std::nullopt;
    case ProblemaFajta::AzonosAdatok:
        // The client's own id is passed as the exception, so a stored client does not match
        // itself.
        if (!azonosAdatokVizsgalata()
            || UgyfelService::AzonosAdatokSzama(m_db, m_u.ugyfelNev, m_u.szulido, m_u.anyjaNeve, m_u.ugyfel) == 0)
            return std::nullopt;
        return Problema{QStringLiteral("vez_nev"), QStringLiteral("tsSzemelyi"), fajta, Megjelenes::Hiba,
                        QStringLiteral("A megadott adat már rögzítve lett!")};
    case ProblemaFajta::NincsCim:
        if (m_u.cimSzam > 0)
            return std::nullopt;
        return Problema{QString(), QStringLiteral("tsCim"), fajta, Megjelenes::Figyelmeztetes,
                        QStringLiteral("Az ügyfélnek nincs címe. Legalább egy címet kötlező megadni!")};
    case ProblemaFajta::NincsElsodlegesCim:
        // The single address becomes the primary one.
        if (m_u.cimSzam == 0 || egyetlenCimElsodleges() || m_u.elsodlegesSzam > 0)
            return std::nullopt;
        return Problema{
            QString(), QStringLiteral("tsCim"), fajta, Megjelenes::Hiba,
            QStringLiteral("Az ügyfélnek nincs alapértelmezett címe. Alapértelmezett címet kötlező megadni!")};
    }
    return std::nullopt;
}

// Every check runs even after one has failed, so several problems can come back together, in the
// order listed here.
QList<UgyfelSzerkesztes::Problema> UgyfelSzerkesztes::problems() const
{
    QList<Problema> out;
    for (ProblemaFajta f : {ProblemaFajta::KepviseloKepviselo, ProblemaFajta::KotelezoMezo, ProblemaFajta::AzonosAdatok,
                            ProblemaFajta::NincsCim, ProblemaFajta::NincsElsodlegesCim})
        if (const auto p = problema(f))
            out << *p;
    return out;
}

// ---------------------------------------------------------------------------
// Questions

std::optional<UgyfelSzerkesztes::Kerdes> UgyfelSzerkesztes::kerdes(KerdesFajta fajta) const
{
    switch (fajta) {
    case KerdesFajta::InaktivKepviselo:
        // A client that will be stored without a representative gives 0 and is not asked about.
        if (kepviselo() == 0 || UgyfelService::UgyfelAktiv(m_db, kepviselo()))
            return std::nullopt;
        return Kerdes{fajta, Megjelenes::Megerosites,
                      QStringLiteral("A kiválasztott képviselő nem aktív. Folytatja a mentést?")};
    case KerdesFajta::AzonosNev:
        // A new client of a name already stored, unless the same person is stored (a problem).
        if (!m_u.beszuras || problema(ProblemaFajta::AzonosAdatok)
            || UgyfelService::AzonosNevSzama(m_db, m_u.ugyfelNev, m_u.ugyfel) == 0)
            return std::nullopt;
        return Kerdes{fajta, Megjelenes::Figyelmeztetes, QStringLiteral("Már létezik ilyen nevű ügyfél. Folytatja?")};
    }
    return std::nullopt;
}

QList<UgyfelSzerkesztes::Kerdes> UgyfelSzerkesztes::questions() const
{
    QList<Kerdes> out;
    for (KerdesFajta f : {KerdesFajta::InaktivKepviselo, KerdesFajta::AzonosNev})
        if (const auto k = kerdes(f))
            out << *k;
    return out;
}

// ---------------------------------------------------------------------------
// The save

UgyfelSzerkesztes::Eredmeny UgyfelSzerkesztes::save(const Valaszok &valaszok, const Lepesek &lepesek) const
{
    Q_UNUSED(valaszok);
    Eredmeny e;
    e.ugyfel = m_u.ugyfel;
    // A null id becomes 0 here, and that value goes to every step below.
    const int id = m_u.ugyfel.toInt();
    try {
        // The page step comes first, then the qualifications and the rules for inactive clients. A
        // step that throws skips those after it.
        runInTransaction(m_db, [&] {
            if (lepesek.lapok)
                lepesek.lapok(id);
            if (m_u.szakkepzettseg)
                m_u.szakkepzettseg->writeBack(id);
            if (halalEset())
                UgyfelService::HalalSzabaly(m_db, id, m_u.inaktivDatum);
            // Applies to every inactive client whatever the reason, while the death rule above
            // needs reason "H" and a date.
            if (!m_u.aktiv)
                UgyfelService::HaztartasbolKivesz(m_db, id);
        });
    } catch (const DatasetError &x) {
        // Only DatasetError is turned into a result with message and code; other exceptions pass
        // on to the caller.
        e.fajta = Eredmeny::Fajta::Hiba;
        e.uzenet = x.message();
        e.kod = x.code();
    }
    return e;
}
