/*
 * Saves a document of a case together with what depends on it. alszamUgyKerdese runs before the
 * save and tells which question to put to the user; the answer comes back in the AlszamMentes
 * given to alszamMentese. That function saves through IktatasService, then writes recipients,
 * locations and the post item in the same transaction, gathering messages and the re-read mark as
 * it goes. The remaining functions are small checks and value rules for the window, sharing one
 * notion of a filled field, alszamIktKitoltve.
 */
#include "registry/model/registration/AlszamIktatasService.h"

#include "registry/model/numbering/IktTempTables.h"
#include "platform/data/SqlRun.h"
#include "common/model/base/DataModuleOn.h"

#include <QDate>

namespace {

// Decides what counts as filled: NULL, blank text and 0 do not, since 0 stands for no choice in
// key fields. So 5 and a valid date are filled, while "0" and "  " are not.
bool alszamIktKitoltve(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return false;
    if (v.canConvert<QDate>() && v.toDate().isValid())
        return true;
    return !v.toString().trimmed().isEmpty() && v.toString() != QStringLiteral("0");
}

// The value of an IktAlszam column as the window holds it, any letter case.
QVariant alszamIktMezo(const QVariantMap &mezok, const QString &oszlop)
{
    // The invalid value returned when no key matches differs from a typed NULL the map does hold;
    // alszamUgyKerdese relies on this to tell a missing column from an emptied one.
    for (auto it = mezok.cbegin(); it != mezok.cend(); ++it)
        if (it.key().compare(oszlop, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

// Moves the case to the location when it exists; false when the setting names none.
bool alszamIktHelyre(const QSqlDatabase &db, qint64 foszamID, int hely)
{
    // The location is looked up first, so a setting that points to a missing row leaves the case
    // where it is.
    if (runScalar(db, QStringLiteral("SELECT COUNT(*) FROM IktUgyiratHelye WHERE ID = ?"), {hely}).toInt() == 0)
        return false;
    runStatement(db, QStringLiteral("UPDATE IktFoszam SET IFUgyiratHelye = ? WHERE IktFoszamID = ?"), {hely, foszamID});
    return true;
}

} // namespace

AlszamUgyKerdes alszamUgyKerdese(const QSqlDatabase &db, const AlszamMentes &a)
{
    // A working copy, so stored values can be added without touching the caller's data.
    QVariantMap mezok = a.mezok;
    qint64 foszamID = a.foszamID;
    // Key 0 is a new document, which has no stored row: its case and dates come from the caller
    // alone.
    if (a.id != 0) {
        // Columns the window does not hold keep their stored values.
        QSqlQuery q = runStatement(db,
                                   QStringLiteral("SELECT IktFoszamID, IAfelfuggesztesidotol, IAfelfuggesztesidoig "
                                                  "FROM IktAlszam WHERE IktAlszamID = ?"),
                                   {a.id});
        // With no such document there is nothing to ask about.
        if (!q.next())
            return AlszamUgyKerdes::Nincs;
        foszamID = q.value(0).toLongLong();
        // The numbers are the result columns of the two dates. A date the window holds as a typed
        // NULL is valid and wins over the stored one, so clearing the end date counts as cleared.
        for (int i : {1, 2}) {
            const QString oszlop = i == 1 ? QStringLiteral("IAfelfuggesztesidotol") : QStringLiteral("IAfelfuggesztesidoig");
            if (!alszamIktMezo(mezok, oszlop).isValid())
                mezok.insert(oszlop, q.value(i));
        }
    }
    const int ugyAllapot =
        runScalar(db, QStringLiteral("SELECT IktAllapotID FROM IktFoszam WHERE IktFoszamID = ?"), {foszamID}).toInt();
    const bool tol = alszamIktKitoltve(alszamIktMezo(mezok, QStringLiteral("IAfelfuggesztesidotol")));
    const bool ig = alszamIktKitoltve(alszamIktMezo(mezok, QStringLiteral("IAfelfuggesztesidoig")));
    // A start of 1 March without an end, in a case not suspended, asks to suspend it. With an end
    // of 10 March as well, the same case asks nothing, while a suspended one asks to resume.
    if (tol && !ig && ugyAllapot != FoszamAllapot::Felfuggesztett)
        return AlszamUgyKerdes::Felfuggesztes;
    if (ig && ugyAllapot == FoszamAllapot::Felfuggesztett)
        return AlszamUgyKerdes::Folytatas;
    return AlszamUgyKerdes::Nincs;
}

AlszamMentesEredmeny alszamMentese(const QSqlDatabase &db, const QString &ablak, int userID, int programType,
                                   const AlszamMentes &a, const AlszamMentesKornyezet &k)
{
    AlszamMentesEredmeny r;
    // The lambda fills r from inside the transaction. A refused save returns before any follow-up
    // write.
    r.mentes = iktatasTranzakcio(db, [&]() -> IktatasEredmeny {
        const IktatasEredmeny e = IktatasService(db, ablak, userID, programType).mentAlszam(a);
        if (!e.ok)
            return e;
        // The case is read from the saved row, so the follow-up writes go to the case the document
        // really belongs to, whatever the caller passed.
        const qint64 foszamID =
            runScalar(db, QStringLiteral("SELECT IktFoszamID FROM IktAlszam WHERE IktAlszamID = ?"), {e.id})
                .toLongLong();
        // The recipients' routine writes the edited recipients back here.
        if (k.cimzettekVisszairasa)
            k.cimzettekVisszairasa(e.id);
        // Counted after the save, so this document is included with its new handling date. Of
        // three active documents, handling the last open one gives 0 and the case moves; with one
        // still open it stays.
        if (k.elintezes && k.utolsoElintezveHely > 0
            && runScalar(db,
                         QStringLiteral("SELECT COUNT(*) FROM IktAlszam WHERE IktFoszamID = ? AND Aktiv = 1 "
                                        "AND IAElintezve IS NULL"),
                         {foszamID})
                       .toInt()
                == 0) {
            // A missing location does not refuse the save; it just adds a message to show
            // afterwards.
            if (alszamIktHelyre(db, foszamID, k.utolsoElintezveHely))
                r.ugyListaUjraolvasas = true;
            else
                r.informaciok << AlszamIktatasSzoveg::HelyHibas;
        }
        // The case moves only from the configured old location: with 4 as old and 7 as new, a case
        // at 4 goes to 7 and one at 5 stays. The location is read after the move above, so a case
        // just moved there is judged by its new place.
        if (a.id == 0 && k.ujAlszamHely > 0 && k.ujAlszamRegiHely > 0
            && runScalar(db, QStringLiteral("SELECT IFUgyiratHelye FROM IktFoszam WHERE IktFoszamID = ?"), {foszamID})
                       .toInt()
                == k.ujAlszamRegiHely) {
            if (alszamIktHelyre(db, foszamID, k.ujAlszamHely))
                r.ugyListaUjraolvasas = true;
            else
                r.informaciok << AlszamIktatasSzoveg::HelyHibas;
        }
        // When the item started just the case, PAlszamID is left as it was.
        if (k.postazoID > 0) {
            // The post item is registered with the case, and with the document it started.
            if (k.postaAlszam)
                runStatement(db,
                             QStringLiteral("UPDATE IktPostazo SET PIktatva = 1, PFoszamID = ?, PAlszamID = ? "
                                            "WHERE PostazoID = ?"),
                             {foszamID, e.id, k.postazoID});
            else
                runStatement(db, QStringLiteral("UPDATE IktPostazo SET PIktatva = 1, PFoszamID = ? WHERE PostazoID = ?"),
                             {foszamID, k.postazoID});
            // The audit line is part of the same transaction, so it does not outlast a save that
            // is rolled back. An unknown user is stored as NULL.
            const IktNaploSor sor = iktNaploSor(IktNaplo::KuldemenyIktatas, {ablak, k.postaLeiras, k.postaUgyfel});
            runStatement(db,
                         QStringLiteral("INSERT INTO AdmLog (UserID, EventTypeID, EventStr, ModulID) "
                                        "VALUES ((SELECT UserID FROM AdmUser WHERE UserID = ?), ?, ?, ?)"),
                         {userID, sor.esemeny, sor.szoveg, programType});
        }
        return e;
    });
    // Messages and the re-read mark gathered before a failure speak of writes that were undone, so
    // they are dropped.
    if (!r.mentes.ok) {
        r.informaciok.clear();
        r.ugyListaUjraolvasas = false;
    } else if (a.teljesUgyFelfuggesztese || a.teljesUgyFolytatasa || a.id == 0
               || alszamIktKitoltve(alszamIktMezo(a.mezok, QStringLiteral("IAElintezve")))) {
        // The case's state may have moved with the save.
        r.ugyListaUjraolvasas = true;
    }
    return r;
}

const QStringList &AlszamMentesOszlopok()
{
    // Built once, on the first call; the returned reference stays valid for the life of the
    // program.
    static const QStringList oszlopok = [] {
        QStringList l;
        for (const char *o :
             {"IAAlszam",          "IATargy",           "IABeerkezesideje",     "IAElintezve",        "ElintezesHatarido",
              "IAHivatkozasiSzam", "IAhataridobe",      "IAirataridatum",       "IASelejtezesdatuma", "IranyID",
              "IAUgyiratDatuma",   "IAElintIdo",        "IAHatarido",           "IAHataridoOka",      "IAUgyiratJellege",
              "IABekuldo",         "IACimzett",         "IAKikuldo",            "IAbeUgyFelID",       "IAbeJogiSzemelyID",
              "IAcimUgyfelID",     "IAcimJogiSzemelyID", "IAMellekletek",       "IAMegjegyzes",       "IAHatarozatTipusa",
              "IAHatHozoSzerv",    "IAHatFormaja",      "IAHatTartalma",        "IARegTevekenyseg",   "IAGyujtoEloado",
              "IAGyujtoEljarasJellege", "IAGyujtoUgyiratHelye", "IAfelfuggesztesidotol", "IAfelfuggesztesidoig",
              "IAfelfuggesztesoka", "IktAlszamAllapotID", "kozosId"})
            l << QString::fromLatin1(o);
        return l;
    }();
    return oszlopok;
}

void alszamCimzettekUritese(const QSqlDatabase &db, const QString &tabla)
{
    // Only the window's own work table is ever named here.
    if (!IsWorkTableName(tabla))
        return;
    // A table name cannot be bound as a value and has to go into the text, hence the name check
    // before it. Any other name returns silently, with nothing deleted.
    runStatement(db, QStringLiteral("DELETE FROM %1").arg(tabla));
}

bool alszamUgynekVanIrata(const QSqlDatabase &db, qint64 foszamID)
{
    // Unlike the count of open documents in alszamMentese, this one has no Aktiv condition.
    return runScalar(db, QStringLiteral("SELECT COUNT(*) FROM IktAlszam WHERE IktFoszamID = ?"), {foszamID}).toInt() > 0;
}

QDate alszamHatarido(const QSqlDatabase &db, const QDate &erkezes, const QVariant &elintIdo)
{
    // The service is built for this one call, with an empty window name and zeros for the user and
    // program. Note the order: handling time first, then arrival.
    return IktatasService(db, QString(), 0, 0).hatarido(elintIdo, erkezes);
}

bool alszamEgyediElintezesiIdo(const QSqlDatabase &db, const QVariant &elintIdo)
{
    // No handling time gives false without a query; an id without a row also gives false, as its
    // missing value reads as 0.
    if (!alszamIktKitoltve(elintIdo))
        return false;
    return runScalar(db, QStringLiteral("SELECT Egyedi FROM IktElintezesiIdo WHERE ID = ?"), {elintIdo}).toInt() != 0;
}

QVariantMap alszamElintezesErtekei(const QVariantMap &alszam, const QDate &iktatasDatuma,
                                   const QVariantMap &emlekezettAlapertekek)
{
    QVariantMap e;
    // The result holds just the fields to set. A filled default is put in without looking at what
    // the document has in that field; an empty default adds no entry.
    for (const QString &mezo : AlszamElintezesMezok) {
        const QVariant v = alszamIktMezo(emlekezettAlapertekek, mezo);
        if (alszamIktKitoltve(v))
            e.insert(mezo, v);
    }
    e.insert(QStringLiteral("IAElintezve"), iktatasDatuma);
    e.insert(QStringLiteral("IktAlszamAllapotID"), AlszamAllapot::Elintezett);
    // A start of 1 March without an end, handled on 10 March, gets 10 March as its end. With no
    // start, or with an end already set, the field is absent from the result and keeps its value.
    if (alszamIktKitoltve(alszamIktMezo(alszam, QStringLiteral("IAfelfuggesztesidotol")))
        && !alszamIktKitoltve(alszamIktMezo(alszam, QStringLiteral("IAfelfuggesztesidoig"))))
        e.insert(QStringLiteral("IAfelfuggesztesidoig"), iktatasDatuma);
    return e;
}

QString alszamParjaUritendo(const QString &mezo, const QVariant &ertek)
{
    static const std::pair<QString, QString> parok[] = {
        {QStringLiteral("IAbeUgyFelID"), QStringLiteral("IAbeJogiSzemelyID")},
        {QStringLiteral("IAcimUgyfelID"), QStringLiteral("IAcimJogiSzemelyID")},
    };
    // Emptying one side must not touch the other, so an empty value or 0 names no column.
    if (!alszamIktKitoltve(ertek))
        return {};
    // Each pair works in both directions: 12 in IAbeUgyFelID names IAbeJogiSzemelyID, and a value
    // there names IAbeUgyFelID.
    for (const auto &[ugyfel, jogi] : parok) {
        if (mezo.compare(ugyfel, Qt::CaseInsensitive) == 0)
            return jogi;
        if (mezo.compare(jogi, Qt::CaseInsensitive) == 0)
            return ugyfel;
    }
    return {};
}

bool alszamElintezesMentve(const QSqlDatabase &db, qint64 alszamID)
{
    // Reads the table, not the window, so a date typed but not yet saved does not count. A missing
    // document gives false.
    return alszamIktKitoltve(
        runScalar(db, QStringLiteral("SELECT IAElintezve FROM IktAlszam WHERE IktAlszamID = ?"), {alszamID}));
}
