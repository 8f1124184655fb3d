/*
 * Registers, resolves, deletes, restores and lifts out the documents (IktAlszam rows) kept under a
 * collective number (an IktFoszam row), and supplies the list queries and starting values for the
 * window that edits them. UjAlszam() proposes values, the window hands its edited map to Ment(),
 * and Ment() merges it over the stored row, checks it and writes it. Writes to documents run
 * inside iktatasTranzakcio(), whose callback can run more than once, so state carried out of a run
 * lives in captured locals. Each change is recorded through naplo() on the same connection.
 * Refusals come back as a result with a kind and a message for the user.
 */
#include "registry/model/registration/GyujtoszamosIktatasService.h"

#include "registry/model/numbering/IktSzamozas.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "registry/model/base/IktFunc.h"
#include "registry/model/base/IktFuncMezo.h"
#include "registry/model/registration/IktatasNaplo.h"
#include "registry/model/registration/IktatasService.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>

namespace GyujtoszamosSzoveg {

QString nincsKitoltve(const QString &cimke)
{
    return cimke + QStringLiteral(" nincs kitöltve!");
}

// The labels come from the window, so the sentence names the date fields as the user sees them.
// Ment() uses it when the resolution date is before the arrival date.
QString elintezesKorabbi(const QString &elintezesCimke, const QString &beerkezesCimke)
{
    return QStringLiteral("Az irat ") + elintezesCimke + QStringLiteral(" nem lehet kisebb ") + beerkezesCimke
        + QStringLiteral("-nál!");
}

QString atvezetve(const QString &alszam, const QString &foszam)
{
    return QStringLiteral("A(z) ") + alszam + QStringLiteral(" alszám átvezetve a(z) ") + foszam
        + QStringLiteral(" főszámba.");
}

// An active document gets the deletion question, an inactive one the restore question. This is the
// same split that TorlesEsete() makes, so the question fits what TorlesVagyVisszaallitas() then
// does.
QString torlesKerdes(const QString &szam, bool aktiv)
{
    return aktiv ? IktatasKerdes::alszamTorles(szam) : IktatasKerdes::alszamVisszaallitas(szam);
}

} // namespace GyujtoszamosSzoveg

namespace {

using GyFajta = GyujtoszamosEredmeny::Fajta;

// Audit texts of this window that the registration's list does not hold.
constexpr int GyAblakEsemeny = 13;
constexpr int GyMegtekintes = 14;
// %1 is the window, %2 the document's number, %3 the main number it moved to. The texts are filled
// by a single arg() call with all values, so a percent sign inside a window name is not taken for
// a later placeholder.
const QString GyAtvezetesMinta = QStringLiteral("A(z)  %1 nevű ablakon %2 alszám átvezetve a(z) %3 főszámba.");
const QString GyMegtekintesMinta = QStringLiteral("A(z) %1 nevű ablakon  %2 alszám adatait megtekintette.");

// A collective closed (IKTFoszamallapot 5): saving its documents moves no suspension state.
constexpr int GyGyujtoLezart = 5;

// Text of blanks only counts as empty, but the number 0 does not. Where 0 also means "not chosen",
// callers test gySzam() == 0 instead.
bool gyUres(const QVariant &v)
{
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// Folds an absent key, NULL, blank text and text that is no number into 0, so a code column can be
// tested with one comparison.
qint64 gySzam(const QVariant &v)
{
    return gyUres(v) ? 0 : v.toLongLong();
}

// A date column's value; empty, 0 and no date are an invalid date.
QDate gyDatum(const Dialect &d, const QVariant &v)
{
    if (gyUres(v))
        return {};
    // Any number, not just 0, is read as no date and never reaches the dialect. Text and the
    // remaining types are left to the dialect's own parser.
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate();
    case QMetaType::QDateTime: return v.toDateTime().date();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: return {};
    default: return d.dateFromSql(v);
    }
}

// The value as the database takes it: dates through the dialect, an invalid date as NULL.
QVariant gyKotes(const Dialect &d, const QVariant &v)
{
    // Only real date types are converted. A date that arrives as text passes through unchanged, as
    // do numbers and NULL.
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().isValid() ? d.dateToSql(v.toDate()) : QVariant();
    case QMetaType::QDateTime: return v.toDateTime().isValid() ? d.dateTimeToSql(v.toDateTime()) : QVariant();
    default: return v;
    }
}

// The window's value of a column, any letter case; invalid when not given.
QVariant gyMezo(const QVariantMap &mezok, const QString &oszlop)
{
    // Keys are compared one by one because the map may spell a column differently from Oszlopok().
    // An entry holding an invalid QVariant looks the same as a missing one, and Ment() then keeps
    // the stored value.
    for (auto it = mezok.cbegin(); it != mezok.cend(); ++it)
        if (it.key().compare(oszlop, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

// The first row as column (lower case) -> value; empty without a row.
QVariantMap gySor(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    // Keys are lowered whatever case the driver reports, so lookups in the result must use lower
    // case, such as "iktfoszamid". If two columns share a name, the later one wins.
    QSqlQuery q = runStatement(db, sql, binds);
    QVariantMap sor;
    if (!q.next())
        return sor;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        sor.insert(rec.fieldName(i).toLower(), q.value(i));
    return sor;
}

// A collective's documents come in: "Bejövő külső", else the first direction there is.
QVariant gyAlapIrany(const QSqlDatabase &db)
{
    const QVariant irany = runScalar(db, QStringLiteral("SELECT ID FROM IratIranya WHERE Megnevezes = ?"),
                                     {QStringLiteral("Bejövő külső")});
    // Without the named direction the lowest ID is taken, so the default still works where that
    // entry is absent from the table.
    return gyUres(irany) ? runScalar(db, QStringLiteral("SELECT MIN(ID) FROM IratIranya")) : irany;
}

// A refusal of the save or an action, before anything was written.
GyujtoszamosEredmeny gyElutasitas(GyFajta fajta, const QString &uzenet)
{
    GyujtoszamosEredmeny e;
    e.ok = false;
    e.fajta = fajta;
    e.uzenet = uzenet;
    return e;
}

// Carries the transaction's outcome over to this window's result type. A failure becomes an error
// kind. Success has no kind, so a caller with something to tell sets it afterwards, as Atvezetes()
// does.
GyujtoszamosEredmeny gyEredmeny(const IktatasEredmeny &t)
{
    GyujtoszamosEredmeny e;
    e.ok = t.ok;
    e.fajta = t.ok ? GyFajta::Nincs : GyFajta::Hiba;
    e.uzenet = t.uzenet;
    e.id = t.id;
    e.szam = t.szam;
    return e;
}

} // namespace

// The window name goes into the audit texts, the user ID into both the audit rows and the recorder
// column, and the program type into the audit row's ModulID.
GyujtoszamosIktatasService::GyujtoszamosIktatasService(const QSqlDatabase &db, const QString &ablak, int userID,
                                                       int programType)
    : m_db(db),
      m_ablak(ablak),
      m_userID(userID),
      m_programType(programType)
{
}

// The one list of columns that Ment() reads back, merges and writes. The names are joined into SQL
// text, so each must be a real IktAlszam column. IAHatarido, IALogolas, RogzitoID and
// RogzitesDatuma are left out because Ment() fills them itself.
const QStringList &GyujtoszamosIktatasService::Oszlopok()
{
    static const QStringList oszlopok = [] {
        QStringList l;
        for (const char *o :
             {"IAAlszam",          "IATargy",           "IranyID",           "IAUgyiratDatuma",        "IABeerkezesideje",
              "IAElintIdo",        "ElintezesHatarido", "IAHataridoOka",     "IAUgyiratJellege",       "IABekuldo",
              "IACimzett",         "IAHivatkozasiSzam", "IAMellekletek",     "IAMegjegyzes",           "IAElintezve",
              "IAHatarozatTipusa", "IAHatHozoSzerv",    "IAHatFormaja",      "IAHatTartalma",          "IARegTevekenyseg",
              "IAGyujtoEloado",    "IAGyujtoUgyfelID",  "IAGyujtoJogiSzemelyID", "IAGyujtoUgyiratHelye",
              "IAGyujtoEljarasJellege", "IAfelfuggesztesidotol", "IAfelfuggesztesidoig", "IAfelfuggesztesoka",
              "IktAlszamAllapotID", "kozosId"})
            l << QString::fromLatin1(o);
        return l;
    }();
    return oszlopok;
}

// Returns only the text: the caller binds :IktFoszamID. Left joins keep a document in the list
// even when its party, address, state or location is not set. Inactive documents are included too,
// with Aktiv among the columns to tell them apart.
QString GyujtoszamosIktatasService::AlszamListaSql() const
{
    const Dialect &d = Dialect::of(m_db);
    const QString telepules = QStringLiteral("CT.TelepulesNev");
    // The client's address and the legal person's site are joined separately, and coalesce takes
    // whichever exists, the client's first. The street name likewise falls back to KozteruletNev.
    const QString utca = QStringLiteral("coalesce(CU.UtcaNev, CU.KozteruletNev)");
    const QString hazszam = QStringLiteral("coalesce(UC.Hazszam, JT.Hazszam)");
    // The MIN() subqueries pick a single primary address per party. Without them, a client with
    // two addresses marked Elsodleges would show the same document twice.
    return QStringLiteral(
               "SELECT A.IktAlszamID, A.IktFoszamID, A.IAAlszam, A.IATargy, A.IranyID, A.IAUgyiratDatuma, "
               "A.IABeerkezesideje, A.IAElintIdo, A.ElintezesHatarido, A.IAHatarido, A.IAHataridoOka, "
               "A.IAUgyiratJellege, A.IABekuldo, A.IACimzett, A.IAHivatkozasiSzam, A.IAMellekletek, A.IAMegjegyzes, "
               "A.IAElintezve, A.IAHatarozatTipusa, A.IAHatHozoSzerv, A.IAHatFormaja, A.IAHatTartalma, "
               "A.IARegTevekenyseg, A.IAGyujtoEloado, A.IAGyujtoUgyfelID, A.IAGyujtoJogiSzemelyID, "
               "A.IAGyujtoUgyiratHelye, A.IAGyujtoEljarasJellege, A.IAfelfuggesztesidotol, A.IAfelfuggesztesidoig, "
               "A.IAfelfuggesztesoka, A.IktAlszamAllapotID, A.kozosId, A.Aktiv, A.RogzitoID, A.RogzitesDatuma, "
               "E.Megnevezes AS ElintIdo, E.NapokSzama AS ElintNapSzam, "
               "S.Megnevezes AS Alszamallapotneve, S.Color AS alszamallapotcolor, "
               "H.Megnevezes AS UgyiratHely, H.Color AS UgyiratColor, "
               "J.Nev AS JSzNev, T.RovidNev AS Forma, U.Nev AS SZNev, coalesce(U.Nev, J.Nev) AS UgyfNev, "
               "coalesce(UC.TelepulesID, JT.TelepulesID) AS CTelepulesID, %1 AS TelepulesNev, "
               "coalesce(UC.UtcaID, JT.UtcaID) AS CUtcaID, %2 AS UtcaNev, %3 AS CHazSzam, %4 AS Nevteljescim "
               "FROM IktAlszam A "
               "LEFT JOIN IktElintezesiIdo E ON E.ID = A.IAElintIdo "
               "LEFT JOIN IktAlszamallapot S ON S.IktAlszamAllapotID = A.IktAlszamAllapotID "
               "LEFT JOIN IktUgyiratHelye H ON H.ID = A.IAGyujtoUgyiratHelye "
               "LEFT JOIN JogiSzemely J ON J.JogiSzemelyID = A.IAGyujtoJogiSzemelyID "
               "LEFT JOIN TarsasagiForma T ON T.TarsasagiFormaID = J.TarsasagiFormaID "
               "LEFT JOIN SzeUgyfelView U ON U.UgyfelID = A.IAGyujtoUgyfelID "
               "LEFT JOIN SzeUgyfelCim UC ON UC.UgyfelID = A.IAGyujtoUgyfelID AND UC.Elsodleges = 1 "
               "AND UC.CimID = (SELECT MIN(C2.CimID) FROM SzeUgyfelCim C2 WHERE C2.UgyfelID = A.IAGyujtoUgyfelID "
               "AND C2.Elsodleges = 1) "
               "LEFT JOIN JSzTelephely JT ON JT.JogiSzemelyID = A.IAGyujtoJogiSzemelyID AND JT.Elsodleges = 1 "
               "AND JT.TelephelyID = (SELECT MIN(H2.TelephelyID) FROM JSzTelephely H2 "
               "WHERE H2.JogiSzemelyID = A.IAGyujtoJogiSzemelyID AND H2.Elsodleges = 1) "
               "LEFT JOIN CimTelepules CT ON CT.TelepulesID = coalesce(UC.TelepulesID, JT.TelepulesID) "
               "LEFT JOIN CimUtca CU ON CU.UtcaID = coalesce(UC.UtcaID, JT.UtcaID) "
               "WHERE A.IktFoszamID = :IktFoszamID")
        .arg(telepules, utca, hazszam,
             d.concat({QStringLiteral("coalesce(%1, '')").arg(telepules), QStringLiteral("' '"),
                       QStringLiteral("coalesce(%1, '')").arg(utca), QStringLiteral("' '"),
                       QStringLiteral("coalesce(%1, '')").arg(hazszam)}));
}

// Clients and legal persons come from one view, with KozosID as their common key. The address
// parts are wrapped in coalesce so that a missing street or house number does not turn the whole
// joined text into NULL.
QString GyujtoszamosIktatasService::NevListaSql() const
{
    const Dialect &d = Dialect::of(m_db);
    return QStringLiteral("SELECT SzeUgyfelID AS UgyfelID, JogiSzemelyID, KozosID AS KOZOSID, Nev AS TeljesNev, "
                          "Telepules, Utca, Hazszam, %1 AS NevTeljesCim FROM IktCimView ORDER BY %2")
        .arg(d.concat({QStringLiteral("Nev"), QStringLiteral("' , '"), QStringLiteral("coalesce(Telepules, '')"),
                       QStringLiteral("' '"), QStringLiteral("coalesce(Utca, '')"), QStringLiteral("' '"),
                       QStringLiteral("coalesce(Hazszam, '')")}),
             d.collateHu(QStringLiteral("Nev")));
}

// A number to show before saving: with 3 documents stored it gives 4. Inactive documents count
// too. Nothing is reserved, so two windows can show the same number. Ment() drops it and takes the
// number that insertDocument() returns.
qint64 GyujtoszamosIktatasService::IdeiglenesAlszam(qint64 foszamID) const
{
    return gySzam(runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM IktAlszam WHERE IktFoszamID = ?"), {foszamID}))
        + 1;
}

// Builds the starting values of a new document and writes nothing. The resolution time is
// inherited from the collective, and the deadline is worked out from it and the registration date,
// which also serves as the arrival date.
QVariantMap GyujtoszamosIktatasService::UjAlszam(qint64 foszamID, const QDate &iktatasDatuma, int defaultEloado) const
{
    const QVariant elintIdo =
        runScalar(m_db, QStringLiteral("SELECT IFGyujtoElintIdo FROM IktFoszam WHERE IktFoszamID = ?"), {foszamID});
    // The clerk is the employee linked to the user, else the configured default when that is above
    // 0. Otherwise the field stays empty, and Ment() refuses the save until it is filled.
    QVariant eloado = runScalar(m_db, QStringLiteral("SELECT DolgozoID FROM Dolgozo WHERE UserID = ?"), {m_userID});
    if (gyUres(eloado))
        eloado = defaultEloado > 0 ? QVariant(defaultEloado) : QVariant();
    return {
        {QStringLiteral("IktFoszamID"), foszamID},
        {QStringLiteral("IAAlszam"), IdeiglenesAlszam(foszamID)},
        {QStringLiteral("IranyID"), gyAlapIrany(m_db)},
        {QStringLiteral("IABeerkezesideje"), iktatasDatuma},
        {QStringLiteral("IAUgyiratDatuma"), iktatasDatuma},
        {QStringLiteral("IAElintIdo"), elintIdo},
        {QStringLiteral("ElintezesHatarido"), Hatarido(elintIdo, iktatasDatuma)},
        {QStringLiteral("IAGyujtoEloado"), eloado},
        {QStringLiteral("IktAlszamAllapotID"), 1},
        {QStringLiteral("kozosId"), 0},
        {QStringLiteral("Aktiv"), 1},
    };
}

QDate GyujtoszamosIktatasService::Hatarido(const QVariant &elintIdo, const QDate &beerkezes) const
{
    // Without a resolution time or an arrival date there is no deadline. The invalid date returned
    // here is later stored as NULL by gyKotes().
    if (gyUres(elintIdo) || !beerkezes.isValid())
        return {};
    return GetHatarido(m_db, elintIdo, beerkezes).date();
}

// Days left, decided in order: a resolved document has none (an invalid value), an open suspension
// gives 0, and otherwise the days are counted. The order matters, since a resolved document may
// still have an open suspension.
QVariant GyujtoszamosIktatasService::HatraVanNap(const QDate &beerkezes, int napok, const QDate &felfuggesztesTol,
                                                 const QDate &felfuggesztesIg, const QDate &elintezve,
                                                 const QDate &iktatasDatuma)
{
    if (elintezve.isValid())
        return {};
    if (felfuggesztesTol.isValid() && !felfuggesztesIg.isValid())
        return 0;
    // A finished suspension restarts the count: its end date replaces the arrival date as the
    // start.
    const QDate kezdet = felfuggesztesIg.isValid() ? felfuggesztesIg : beerkezes;
    if (!kezdet.isValid() || !iktatasDatuma.isValid())
        return {};
    // Days allowed from the start, less the distance between the start and the registration date.
    // If SkipWeekend() gives 12 and the dates are 4 days apart, 8 remain. With 15 days between
    // them the result is -3, so callers must expect negative values.
    return int(SkipWeekend(napok, kezdet) - qAbs(kezdet.daysTo(iktatasDatuma)));
}

// Takes the dates from a row or window map in any letter case and looks up the length of the
// resolution time. A NULL length counts as 0 days.
QVariant GyujtoszamosIktatasService::HatraVanNap(const QVariantMap &alszam, const QDate &iktatasDatuma) const
{
    const Dialect &d = Dialect::of(m_db);
    const int napok = int(gySzam(runScalar(m_db, QStringLiteral("SELECT NapokSzama FROM IktElintezesiIdo WHERE ID = ?"),
                                           {gyMezo(alszam, QStringLiteral("IAElintIdo"))})));
    return HatraVanNap(gyDatum(d, gyMezo(alszam, QStringLiteral("IABeerkezesideje"))), napok,
                       gyDatum(d, gyMezo(alszam, QStringLiteral("IAfelfuggesztesidotol"))),
                       gyDatum(d, gyMezo(alszam, QStringLiteral("IAfelfuggesztesidoig"))),
                       gyDatum(d, gyMezo(alszam, QStringLiteral("IAElintezve"))), iktatasDatuma);
}

// Saves a new document (id 0) or changes a stored one. The values are merged and checked before
// the transaction starts, so a refused check writes nothing. The checks run in a fixed order and
// the first failure is the only one reported. Later checks rely on values set by earlier steps,
// such as the party columns derived from kozosId.
GyujtoszamosEredmeny GyujtoszamosIktatasService::Ment(const GyujtoAlszamMentes &a) const
{
    const Dialect &d = Dialect::of(m_db);
    const bool uj = a.id == 0;
    // The window's values over the stored row (columns of the save only).
    QVariantMap sor;
    // The stored row supplies whatever the window does not send, and also the collective the
    // document belongs to.
    const QVariantMap regi =
        uj ? QVariantMap()
           : gySor(m_db,
                   QStringLiteral("SELECT %1, IktFoszamID FROM IktAlszam WHERE IktAlszamID = ?")
                       .arg(Oszlopok().join(QStringLiteral(", "))),
                   {a.id});
    if (!uj && regi.isEmpty())
        return gyElutasitas(GyFajta::Hiba, QStringLiteral("Hiba! Az alszám nem található!"));
    for (const QString &oszlop : Oszlopok()) {
        const QVariant v = gyMezo(a.mezok, oszlop);
        // A valid value from the window wins, otherwise the stored one stays. To clear a column
        // the window must therefore send something valid but empty, such as an empty text or an
        // invalid QDate. For a new document a column not sent ends up as NULL.
        sor.insert(oszlop, v.isValid() ? v : regi.value(oszlop.toLower()));
    }
    // For a stored document a.foszamID is ignored, so a save cannot move it to another collective.
    const qint64 foszamID = uj ? a.foszamID : gySzam(regi.value(QStringLiteral("iktfoszamid")));
    // Reads the merged values at the moment of the call, so it sees what beallit() has changed in
    // the meantime.
    const auto ertek = [&sor](const char *o) { return sor.value(QString::fromLatin1(o)); };
    const auto beallit = [&sor](const char *o, const QVariant &v) { sor.insert(QString::fromLatin1(o), v); };

    // 1-2. The required code fields.
    if (gySzam(ertek("IAUgyiratJellege")) == 0)
        return gyElutasitas(GyFajta::Informacio, GyujtoszamosSzoveg::nincsKitoltve(a.cimkeUgyiratJellege));
    if (gySzam(ertek("IAGyujtoUgyiratHelye")) == 0)
        return gyElutasitas(GyFajta::Informacio, GyujtoszamosSzoveg::nincsKitoltve(a.cimkeUgyiratHelye));
    // 3. The party: a client or a legal person by kozosId.
    const qint64 kozos = gySzam(ertek("kozosId"));
    // The sign of kozosId tells the kind of party: -42 sets legal person 42 and clears the client,
    // 42 sets client 42 and clears the legal person, and 0 clears both. Whatever the window sent
    // in the two party columns is overwritten.
    if (kozos < 0) {
        beallit("IAGyujtoJogiSzemelyID", -kozos);
        beallit("IAGyujtoUgyfelID", QVariant());
    } else {
        beallit("IAGyujtoUgyfelID", kozos > 0 ? QVariant(kozos) : QVariant());
        beallit("IAGyujtoJogiSzemelyID", QVariant());
    }
    // 4. The unknown client.
    const bool ismeretlen = a.ismeretlenUgyfel && kozos == 0;
    // The unknown client is stored as client -1, and only when no party was chosen. The party
    // check below has to be skipped for it, because that check accepts only IDs above 0.
    if (ismeretlen) {
        beallit("IAGyujtoUgyfelID", -1);
        beallit("IAGyujtoJogiSzemelyID", QVariant());
        beallit("kozosId", 0);
    }
    // 5-7. The dates.
    const QDate beerkezes = gyDatum(d, ertek("IABeerkezesideje"));
    const QDate elintezve = gyDatum(d, ertek("IAElintezve"));
    const QDate tol = gyDatum(d, ertek("IAfelfuggesztesidotol"));
    const QDate ig = gyDatum(d, ertek("IAfelfuggesztesidoig"));
    // Equal dates pass: a document that arrived on 10 May can be resolved on 10 May but not on 9
    // May. A missing date skips the comparison.
    if (elintezve.isValid() && beerkezes.isValid() && elintezve < beerkezes)
        return gyElutasitas(GyFajta::Informacio,
                            GyujtoszamosSzoveg::elintezesKorabbi(a.cimkeElintezes, a.cimkeBeerkezes));
    // A suspension may end on the day of the resolution but not after it. ElintezesErtekei()
    // relies on this when it sets both to the same day.
    if (elintezve.isValid() && ig.isValid() && ig > elintezve)
        return gyElutasitas(GyFajta::Hiba, GyujtoszamosSzoveg::FelfuggesztesVegeElintezes);
    if (tol.isValid() && ig.isValid() && tol > ig)
        return gyElutasitas(GyFajta::Hiba, GyujtoszamosSzoveg::FelfuggesztesVegeKezdet);
    // 8. A party is required.
    if (!ismeretlen && gySzam(ertek("IAGyujtoUgyfelID")) <= 0 && gySzam(ertek("IAGyujtoJogiSzemelyID")) <= 0)
        return gyElutasitas(GyFajta::Informacio, GyujtoszamosSzoveg::NincsUgyfel);
    // 9. The required fields of the list.
    const std::pair<const char *, const char *> kotelezok[] = {
        {"IATargy", "Tárgy"}, {"IABeerkezesideje", "Beérkezés dátuma"}, {"IAGyujtoEloado", "Előadó"}};
    for (const auto &[oszlop, cimke] : kotelezok)
        if (gyUres(ertek(oszlop)))
            return gyElutasitas(GyFajta::Informacio,
                                QStringLiteral("A(z) \"%1\" mező kitöltése kötelező!").arg(QString::fromUtf8(cimke)));
    // Exactly 150 is still accepted. The length is counted in UTF-16 units, so a character outside
    // the basic plane counts as two.
    if (ertek("IATargy").toString().size() > 150)
        return gyElutasitas(GyFajta::Informacio, QStringLiteral("A(z) \"Tárgy\" mező legfeljebb 150 karakter lehet!"));
    if (uj && gySzam(ertek("IranyID")) == 0)
        beallit("IranyID", gyAlapIrany(m_db));
    // 11. The deadline of the list into IAHatarido (worked out when the window gave none).
    if (!gyDatum(d, ertek("ElintezesHatarido")).isValid())
        beallit("ElintezesHatarido", Hatarido(ertek("IAElintIdo"), beerkezes));
    // Taken once, after the default was filled in, and written to both ElintezesHatarido and
    // IAHatarido, so the two columns hold the same deadline after a save.
    const QVariant hatarido = ertek("ElintezesHatarido");
    // Read before the transaction because the callback writes the new state into sor. If a
    // repeated run started from sor, a step from 1 to 2 would look like 2 to 2 and its audit entry
    // would be lost. An empty state counts as 1.
    const int regiAllapot = gyUres(ertek("IktAlszamAllapotID")) ? 1 : int(gySzam(ertek("IktAlszamAllapotID")));

    GyujtoszamosEredmeny r;
    int kod = 0; // a numbering routine's refusal, and its message
    QString kodUzenet;
    const IktatasEredmeny t = iktatasTranzakcio(m_db, [&]() -> IktatasEredmeny {
        // Run again when the database was busy: nothing of a former run is kept.
        r = GyujtoszamosEredmeny();
        kod = 0;
        // For a new document the collective's row is read with the dialect's lock clause before
        // the number is taken, so parallel inserts into the same collective wait for each other. A
        // change to a stored document takes no new number and reads without it.
        const QVariantMap gyujto =
            gySor(m_db,
                  QStringLiteral("SELECT IFFoGyujto, IFFoszam, IktAllapotID FROM IktFoszam WHERE IktFoszamID = ?")
                      + (uj ? d.forUpdate() : QString()),
                  {foszamID});
        IktatasEredmeny e;
        // A collective is a row whose IFFoszam is empty. A row with IFFoszam filled is refused
        // just like a missing one.
        if (gyujto.isEmpty() || !gyUres(gyujto.value(QStringLiteral("iffoszam")))) {
            e.ok = false;
            e.uzenet = QStringLiteral("Hiba! A gyűjtőszám nem található!");
            return e;
        }
        // 12. The states: suspension steps only while the collective is not closed.
        int allapot = regiAllapot;
        std::optional<std::pair<int, int>> valtas;
        if (gySzam(gyujto.value(QStringLiteral("iktallapotid"))) != GyGyujtoLezart) {
            // A suspension without an end moves the state to 2, and a finished one moves it back
            // to 1. With neither date the state is left alone. Only a real step into 2 is kept in
            // valtas for the audit, so saving a suspended document again adds no entry.
            if (tol.isValid() && !ig.isValid()) {
                if (allapot != 2)
                    valtas = std::pair{allapot, 2};
                allapot = 2;
            } else if (ig.isValid()) {
                allapot = 1;
            }
        }
        // Stands outside the closed check, so resolution works in a closed collective too. It
        // starts only from state 1: a document in state 2 whose suspension has just ended goes 2,
        // 1, 3 in one save, while one with an open suspension stays at 2.
        if (elintezve.isValid() && allapot == 1)
            allapot = 3;
        beallit("IktAlszamAllapotID", allapot);

        // Built afresh in each run from sor, with dates turned into the form the database takes.
        QVariantMap ertekek;
        for (auto it = sor.cbegin(); it != sor.cend(); ++it)
            ertekek.insert(it.key(), gyKotes(d, it.value()));
        ertekek.insert(QStringLiteral("IAHatarido"), gyKotes(d, hatarido));
        ertekek.insert(QStringLiteral("IALogolas"), 1);
        ertekek.insert(QStringLiteral("RogzitoID"), m_userID);
        ertekek.insert(QStringLiteral("RogzitesDatuma"), d.dateTimeToSql(QDateTime::currentDateTime()));
        if (uj) {
            // 10. The key from the key table, the number from the insert (highest + 1).
            ertekek.remove(QStringLiteral("IAAlszam"));
            ertekek.insert(QStringLiteral("Aktiv"), 1);
            // The map no longer holds the provisional number, and the routine returns the real ID
            // and number. On a refusal its code and message are also kept outside the callback,
            // for use after the transaction has ended.
            const IktSzamozasEredmeny sz = IktSzamozas(m_db).insertDocument(foszamID, ertekek, true);
            if (!sz.ok()) {
                kod = sz.code;
                kodUzenet = sz.message;
                e.ok = false;
                e.uzenet = sz.message;
                return e;
            }
            e.id = sz.id;
            e.szam = sz.number;
        } else {
            // Only the save's own columns, named by the list above.
            QStringList sets;
            QVariantList binds;
            // Assignments and bound values are collected in the same pass, so their order agrees.
            // The document's own number is skipped, which means a save never renumbers a stored
            // document.
            for (auto it = ertekek.cbegin(); it != ertekek.cend(); ++it) {
                if (it.key() == QLatin1String("IAAlszam"))
                    continue;
                sets << d.quoteIdentifier(it.key()) + QStringLiteral(" = ?");
                binds << it.value();
            }
            // The ID must be bound last, because its placeholder stands in the WHERE clause after
            // all the assignments.
            binds << a.id;
            runRows(m_db,
                    QStringLiteral("UPDATE IktAlszam SET %1 WHERE IktAlszamID = ?").arg(sets.join(QStringLiteral(", "))),
                    binds);
            e.id = a.id;
            e.szam = gySzam(ertek("IAAlszam"));
        }
        // The number as people read it: collective 120 and document 3 give "120/3". It is put
        // together after the write because a new document has no final number before that.
        const QString szam = gyujto.value(QStringLiteral("iffogyujto")).toString() + QLatin1Char('/')
            + QString::number(e.szam);
        if (valtas) {
            const auto nev = [this](int allapotID) {
                return runScalar(m_db,
                                 QStringLiteral("SELECT Megnevezes FROM IktAlszamallapot WHERE IktAlszamAllapotID = ?"),
                                 {allapotID})
                    .toString();
            };
            const IktNaploSor s =
                iktNaploSor(IktNaplo::AlszamAllapot, {m_ablak, szam, nev(valtas->first), nev(valtas->second)});
            naplo(s.esemeny, s.szoveg);
        }
        // Needs both the window's resolve flag and a valid date, so an ordinary save of an already
        // resolved document adds no second resolution entry.
        if (a.elintezes && elintezve.isValid()) {
            const IktNaploSor s = iktNaploSor(IktNaplo::AlszamElintezes, {m_ablak, szam});
            naplo(s.esemeny, s.szoveg);
            // Every document of the collective resolved: they all go to the configured location.
            if (a.utolsoElintezveHely > 0
                && gySzam(runScalar(m_db,
                                    QStringLiteral("SELECT COUNT(*) FROM IktAlszam WHERE IktFoszamID = ? "
                                                   "AND IAElintezve IS NULL"),
                                    {foszamID}))
                    == 0) {
                // A configured location missing from the table does not fail the save: the
                // documents stay where they are and the user gets a notice.
                if (gySzam(runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM IktUgyiratHelye WHERE ID = ?"),
                                     {a.utolsoElintezveHely}))
                    > 0) {
                    runRows(m_db,
                            QStringLiteral("UPDATE IktAlszam SET IAGyujtoUgyiratHelye = ? WHERE IktFoszamID = ?"),
                            {a.utolsoElintezveHely, foszamID});
                    // Other documents of the collective changed too, so the caller has to read the
                    // list again.
                    r.gyujtoListaUjraolvasas = true;
                } else {
                    r.informaciok << GyujtoszamosSzoveg::HelyHibas;
                }
            }
        }
        // Links the mail item to the new document and marks it registered. This must follow the
        // insert, since it needs the new ID.
        if (uj && a.postazoID > 0) {
            runRows(m_db,
                    QStringLiteral("UPDATE IktPostazo SET PIktatva = 1, PFoszamID = ?, PAlszamID = ? WHERE PostazoID = ?"),
                    {foszamID, e.id, a.postazoID});
            // The party's name is read back through the stored row, so the audit text names the
            // party that was actually saved.
            const QString ugyfel =
                runScalar(m_db,
                          QStringLiteral("SELECT coalesce(U.UgyfelNev, J.Nev) FROM IktAlszam A "
                                         "LEFT JOIN SzeUgyfel U ON U.UgyfelID = A.IAGyujtoUgyfelID "
                                         "LEFT JOIN JogiSzemely J ON J.JogiSzemelyID = A.IAGyujtoJogiSzemelyID "
                                         "WHERE A.IktAlszamID = ?"),
                          {e.id})
                    .toString();
            const IktNaploSor s = iktNaploSor(IktNaplo::KuldemenyIktatas, {m_ablak, a.postaLeiras, ugyfel});
            naplo(s.esemeny, s.szoveg);
        }
        return e;
    });
    if (!t.ok) {
        GyujtoszamosEredmeny hiba = gyEredmeny(t);
        // The numbering routine's own message takes precedence over the one the transaction
        // returned.
        if (kod != 0 && !kodUzenet.isEmpty())
            hiba.uzenet = kodUzenet;
        return hiba;
    }
    // r already carries the notices and the reread flag of the last run, so only the ID and the
    // number are copied into it.
    const GyujtoszamosEredmeny e = gyEredmeny(t);
    r.id = e.id;
    r.szam = e.szam;
    return r;
}

// Returns only the values to change, for the window to put into its map before Ment(). An open
// suspension is closed on the resolution day, without which Ment() would leave the document in
// state 2 instead of moving it to 3.
QVariantMap GyujtoszamosIktatasService::ElintezesErtekei(const QVariantMap &alszam, const QDate &iktatasDatuma)
{
    QVariantMap e{{QStringLiteral("IAElintezve"), iktatasDatuma}};
    if (!gyUres(gyMezo(alszam, QStringLiteral("IAfelfuggesztesidotol")))
        && gyUres(gyMezo(alszam, QStringLiteral("IAfelfuggesztesidoig"))))
        e.insert(QStringLiteral("IAfelfuggesztesidoig"), iktatasDatuma);
    return e;
}

// The count includes the document itself when it is active. Active with 3 active documents means
// delete one, and active with 1 means it is the last. Inactive with 2 active means restore one,
// and inactive with 0 means the collective is restored with it. An unknown ID reads as inactive,
// so callers must check that the document exists.
GyujtoTorlesEset GyujtoszamosIktatasService::TorlesEsete(qint64 alszamID) const
{
    const QVariantMap sor =
        gySor(m_db, QStringLiteral("SELECT IktFoszamID, Aktiv FROM IktAlszam WHERE IktAlszamID = ?"), {alszamID});
    const bool aktiv = gySzam(sor.value(QStringLiteral("aktiv"))) != 0;
    const qint64 elok = gySzam(runScalar(
        m_db, QStringLiteral("SELECT COUNT(*) FROM IktAlszam WHERE IktFoszamID = ? AND Aktiv = 1"),
        {sor.value(QStringLiteral("iktfoszamid"))}));
    if (aktiv)
        return elok <= 1 ? GyujtoTorlesEset::MindetTorol : GyujtoTorlesEset::EgyetTorol;
    return elok > 0 ? GyujtoTorlesEset::EgyetVisszaallit : GyujtoTorlesEset::GyujtovelVisszaallit;
}

// One action for both directions: the document's state at the time of the call decides whether it
// is deleted or restored. Rows are never removed, only their Aktiv flag changes.
GyujtoszamosEredmeny GyujtoszamosIktatasService::TorlesVagyVisszaallitas(qint64 alszamID) const
{
    bool gyujtoLista = false;
    const IktatasEredmeny t = iktatasTranzakcio(m_db, [&]() -> IktatasEredmeny {
        IktatasEredmeny e;
        const QVariantMap sor =
            gySor(m_db, QStringLiteral("SELECT IktFoszamID FROM IktAlszam WHERE IktAlszamID = ?"), {alszamID});
        if (sor.isEmpty()) {
            e.ok = false;
            e.uzenet = QStringLiteral("Hiba! Az alszám nem található!");
            return e;
        }
        const QVariant foszamID = sor.value(QStringLiteral("iktfoszamid"));
        // The collective is locked: two users deleting its last two documents see each other.
        runRows(m_db, QStringLiteral("SELECT IktFoszamID FROM IktFoszam WHERE IktFoszamID = ?") + Dialect::of(m_db).forUpdate(),
                {foszamID});
        const QString szam = AlszamSzam(alszamID);
        // Decided after the lock, not taken from an earlier answer given to the window, because
        // another user may have changed the number of active documents since.
        const GyujtoTorlesEset eset = TorlesEsete(alszamID);
        switch (eset) {
        case GyujtoTorlesEset::MindetTorol:
            runRows(m_db, QStringLiteral("UPDATE IktAlszam SET Aktiv = 0 WHERE IktFoszamID = ?"), {foszamID});
            gyujtoLista = true;
            break;
        case GyujtoTorlesEset::EgyetTorol:
            runRows(m_db, QStringLiteral("UPDATE IktAlszam SET Aktiv = 0 WHERE IktAlszamID = ?"), {alszamID});
            break;
        case GyujtoTorlesEset::EgyetVisszaallit:
            runRows(m_db, QStringLiteral("UPDATE IktAlszam SET Aktiv = 1 WHERE IktAlszamID = ?"), {alszamID});
            break;
        case GyujtoTorlesEset::GyujtovelVisszaallit:
            // The collective comes back together with this one document. Its other inactive
            // documents stay inactive and have to be restored one by one.
            runRows(m_db, QStringLiteral("UPDATE IktFoszam SET Aktiv = 1 WHERE IktFoszamID = ?"), {foszamID});
            runRows(m_db, QStringLiteral("UPDATE IktAlszam SET Aktiv = 1 WHERE IktAlszamID = ?"), {alszamID});
            gyujtoLista = true;
            break;
        }
        const bool torles = eset == GyujtoTorlesEset::MindetTorol || eset == GyujtoTorlesEset::EgyetTorol;
        const IktNaploSor s = iktNaploSor(torles ? IktNaplo::AlszamTorles : IktNaplo::AlszamVisszaallitas, {m_ablak, szam});
        naplo(s.esemeny, s.szoveg);
        e.id = alszamID;
        return e;
    });
    GyujtoszamosEredmeny r = gyEredmeny(t);
    // The flag may have been set in a run that then failed, so it is passed on only after success.
    r.gyujtoListaUjraolvasas = t.ok && gyujtoLista;
    return r;
}

// Lifts a document out of its collective into a main number of its own. The numbering routine does
// the move, while this method records it and turns the outcome into a message.
GyujtoszamosEredmeny GyujtoszamosIktatasService::Atvezetes(qint64 alszamID, qint64 ugytipus) const
{
    int kod = 0;
    QString foszam;
    // Read before the move, so the audit entry and the message can name the number the document
    // had inside the collective.
    const QString alszam = runScalar(m_db, QStringLiteral("SELECT IAAlszam FROM IktAlszam WHERE IktAlszamID = ?"),
                                     {alszamID})
                               .toString();
    const IktatasEredmeny t = iktatasTranzakcio(m_db, [&]() -> IktatasEredmeny {
        // No band of the window's own: the routine takes the lowest band of the book with room.
        const IktSzamozasEredmeny sz = IktSzamozas(m_db).liftDocument(alszamID, ugytipus, 0, m_userID);
        IktatasEredmeny e;
        if (!sz.ok()) {
            kod = sz.code;
            e.ok = false;
            e.uzenet = sz.message;
            return e;
        }
        foszam = sz.text;
        naplo(GyAblakEsemeny, GyAtvezetesMinta.arg(m_ablak, alszam, foszam));
        e.id = sz.id;
        e.szam = sz.number;
        return e;
    });
    if (!t.ok) {
        // The three expected refusals are shown as information in this window's own words. Any
        // other failure stays an error with the message of the transaction.
        switch (kod) {
        case IktSzamozasHiba::NincsSav: return gyElutasitas(GyFajta::Informacio, GyujtoszamosSzoveg::NincsSzabadFoszam);
        case IktSzamozasHiba::NemGyujto: return gyElutasitas(GyFajta::Informacio, GyujtoszamosSzoveg::NemGyujtoAlszam);
        case IktSzamozasHiba::Lezart: return gyElutasitas(GyFajta::Informacio, GyujtoszamosSzoveg::NemIktathato);
        default: return gyEredmeny(t);
        }
    }
    GyujtoszamosEredmeny r = gyEredmeny(t);
    r.foszam = foszam;
    // gyEredmeny() gives no kind on success, so it is set here to have the message with the new
    // main number shown.
    r.fajta = GyFajta::Informacio;
    r.uzenet = GyujtoszamosSzoveg::atvezetve(alszam, foszam);
    r.gyujtoListaUjraolvasas = true;
    return r;
}

// Gives the form "120/3" that Ment() also writes to the audit, or an empty text when the document
// or its collective is not found.
QString GyujtoszamosIktatasService::AlszamSzam(qint64 alszamID) const
{
    const QVariantMap sor = gySor(m_db,
                                  QStringLiteral("SELECT F.IFFoGyujto, A.IAAlszam FROM IktAlszam A "
                                                 "JOIN IktFoszam F ON F.IktFoszamID = A.IktFoszamID "
                                                 "WHERE A.IktAlszamID = ?"),
                                  {alszamID});
    if (sor.isEmpty())
        return {};
    return sor.value(QStringLiteral("iffogyujto")).toString() + QLatin1Char('/')
        + sor.value(QStringLiteral("iaalszam")).toString();
}

// Records that a document was viewed. No data changes, so it runs without a transaction, and the
// caller supplies the finished number text.
void GyujtoszamosIktatasService::MegtekintesNaplo(const QString &szam) const
{
    naplo(GyMegtekintes, GyMegtekintesMinta.arg(m_ablak, szam));
}

void GyujtoszamosIktatasService::naplo(int esemeny, const QString &szoveg) const
{
    // The user ID goes through a subquery, so an ID not in AdmUser is stored as NULL rather than
    // as a reference to nobody. It runs on m_db, the connection the surrounding transaction was
    // given.
    runRows(m_db,
            QStringLiteral("INSERT INTO AdmLog (UserID, EventTypeID, EventStr, ModulID) "
                           "VALUES ((SELECT UserID FROM AdmUser WHERE UserID = ?), ?, ?, ?)"),
            {m_userID, esemeny, szoveg, m_programType});
}
