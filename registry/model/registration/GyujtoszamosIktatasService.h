#pragma once
// The documents of a collective apart from their window: the document list's statement, a new
// document's values, the deadline and the days left, the save's checks and state steps (the
// final number from the schema's document insert), the resolution and its follow-up, deleting
// and restoring by the collective's live documents, lifting a document into a case of its own
// (IktGyujtoAtvezetes) and the audit lines. Every change is one transaction; a refusal or
// failure changes nothing. No widgets.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace GyujtoszamosSzoveg {
inline const QString Cim = QStringLiteral("Gyüjtőszámos iktatás ügyiratai");
inline const QString BezarasTiltva = QStringLiteral("Új gyűjtőszám kérése van folyamatban! Nem lehet bezárni az ablakot!");
inline const QString IsmeretlenUgyfel = QStringLiteral("<ismeretlen ügyfél>");
inline const QString NincsUgyfel = QStringLiteral("Ügyfelet vagy Jogi személyt kötelező választani");
inline const QString FelfuggesztesVegeElintezes =
    QStringLiteral("A felfüggesztés végének a dátuma nem lehet nagyobb mint az elintézés dátuma");
inline const QString FelfuggesztesVegeKezdet =
    QStringLiteral("A felfüggesztés végének a dátuma nem lehet kisebb mint a felfüggesztés kezdete");
inline const QString HelyHibas = QStringLiteral("Az ügyirathely beállítása a tulajdonság ablakban nem megfelelő!");
inline const QString AtvezetesKerdes =
    QStringLiteral("Biztosan át akarja emelni a gyűjtő alszámát egy különálló főszámba?");
inline const QString AtvezetesUgytipus =
    QStringLiteral("Kérem a megjelenő listán válasszon egy ügytípust az új főszámnak");
inline const QString NincsSzabadFoszam = QStringLiteral("A kiválasztott főszám sávban nincs több szabad főszám!");
inline const QString NemGyujtoAlszam = QStringLiteral("Az alszám nem gyűjtőszám alatt van, nem vezethető át!");
inline const QString NemIktathato = QStringLiteral("A választott évre vagy iktatókönyvbe nem lehet iktatni!");
inline const QString CsatoltTorles = QStringLiteral("Biztosan törli a csatolt állományt az alszámtól?");
inline const QString AdatokElrejthetok = QStringLiteral("Az adatok fül elrejthető.");
inline const QString AdatokMegjelenitese =
    QStringLiteral("A megfelelő soron az egér balgombjának kétszer kattintva az adatok fül megjelenik.");
// "<label> nincs kitöltve!"
QString nincsKitoltve(const QString &cimke);
// "Az irat <resolution label> nem lehet kisebb <arrival label>-nál!"
QString elintezesKorabbi(const QString &elintezesCimke, const QString &beerkezesCimke);
// "A(z) <sub-number> alszám átvezetve a(z) <main number> főszámba."
QString atvezetve(const QString &alszam, const QString &foszam);
// The question of deleting or restoring the document "collective/sub-number".
QString torlesKerdes(const QString &szam, bool aktiv);
} // namespace GyujtoszamosSzoveg

// Rights of the window.
namespace GyujtoszamosJog {
constexpr int Ablak = 11011;
constexpr int Torles = 11012;
constexpr int MindenKonyv = 11047;
} // namespace GyujtoszamosJog

// A document of a collective as the window holds it.
struct GyujtoAlszamMentes {
    qint64 id = 0; // 0: a new document
    qint64 foszamID = 0; // the collective
    QVariantMap mezok; // IktAlszam columns (GyujtoszamosIktatasService::Oszlopok)
    bool ismeretlenUgyfel = false; // the name list shows "<ismeretlen ügyfél>"
    bool elintezes = false; // the save ends an "Elintézés"
    int utolsoElintezveHely = 0; // UtolsoElintezveUgyiratHelyeKey; 0: none
    // The incoming consignment the document was started from: marked registered with it.
    qint64 postazoID = 0;
    QString postaLeiras;
    // Captions of the checks' labels, as the window shows them.
    QString cimkeUgyiratJellege = QStringLiteral("Ügyirat jellege");
    QString cimkeUgyiratHelye = QStringLiteral("Ügyirat helye");
    QString cimkeElintezes = QStringLiteral("Elintézési idő");
    QString cimkeBeerkezes = QStringLiteral("Beérkezés dátuma");
};

struct GyujtoszamosEredmeny {
    enum class Fajta { Nincs, Informacio, Hiba };
    bool ok = true;
    Fajta fajta = Fajta::Nincs;
    QString uzenet; // the refusal, or the information of a success
    qint64 id = 0; // the document
    qint64 szam = 0; // its IAAlszam
    QString foszam; // a lift: the new case's number as text
    QStringList informaciok; // information to show after a success
    bool gyujtoListaUjraolvasas = false; // the collectives are read again (else the documents)
};

// What deleting or restoring the current document does, by the collective's live documents.
enum class GyujtoTorlesEset {
    MindetTorol, // the one live document: every document deleted, the collective stays live
    EgyetTorol, // one of several live ones
    EgyetVisszaallit, // a deleted one while others live
    GyujtovelVisszaallit, // a deleted one of a collective without live documents: the collective too
};

class GyujtoszamosIktatasService {
public:
    // ablak: the window's caption (audit texts); userID: the window's user; programType: the
    // running program's type (the audit lines' module).
    GyujtoszamosIktatasService(const QSqlDatabase &db, const QString &ablak, int userID, int programType);

    // --- lists ---
    // The documents of :IktFoszamID with their names, state, location, party and primary
    // address (outer joins: the unknown client and a party without a primary address list empty
    // parts), UgyfNev, Nevteljescim, ElintIdo, ElintNapSzam, by IAAlszam.
    QString AlszamListaSql() const;
    // The name list: UgyfelID, JogiSzemelyID, KOZOSID, TeljesNev, Telepules, Utca, Hazszam,
    // NevTeljesCim ("name , settlement street number"), by name.
    QString NevListaSql() const;
    // The IktAlszam columns the window sends to the save.
    static const QStringList &Oszlopok();

    // --- a new document ---
    // Rows of the collective, deleted ones counted, + 1: shown until the save gives the number.
    qint64 IdeiglenesAlszam(qint64 foszamID) const;
    // Number, arrival and document date (the processing date), the collective's handling time
    // and its deadline, the user's officer row or defaultEloado, state 1, live.
    QVariantMap UjAlszam(qint64 foszamID, const QDate &iktatasDatuma, int defaultEloado) const;

    // --- deadlines ---
    QDate Hatarido(const QVariant &elintIdo, const QDate &beerkezes) const;
    // Days left: none once resolved; 0 while suspended without an end; otherwise SkipWeekend of
    // the handling days from the arrival date (from the suspension's end when there is one),
    // minus the whole days between that date and the processing date, without sign.
    static QVariant HatraVanNap(const QDate &beerkezes, int napok, const QDate &felfuggesztesTol,
                                const QDate &felfuggesztesIg, const QDate &elintezve, const QDate &iktatasDatuma);
    // The same for a document's columns (IAElintIdo's days read).
    QVariant HatraVanNap(const QVariantMap &alszam, const QDate &iktatasDatuma) const;

    // --- save ---
    GyujtoszamosEredmeny Ment(const GyujtoAlszamMentes &a) const;

    // --- actions ---
    // The values "Elintézés" puts into the document: the resolution date and the end of an open
    // suspension, both the processing date.
    static QVariantMap ElintezesErtekei(const QVariantMap &alszam, const QDate &iktatasDatuma);
    GyujtoTorlesEset TorlesEsete(qint64 alszamID) const;
    // Deletes or restores by TorlesEsete with its audit line; gyujtoListaUjraolvasas for the
    // whole-collective cases.
    GyujtoszamosEredmeny TorlesVagyVisszaallitas(qint64 alszamID) const;
    // Lifts the document into a new case of the case type, numbered in the lowest band of the
    // collective's book with room; the refusals in the system's words, nothing changed.
    GyujtoszamosEredmeny Atvezetes(qint64 alszamID, qint64 ugytipus) const;

    // "collective/sub-number" of a document; empty when there is none.
    QString AlszamSzam(qint64 alszamID) const;
    // Audit line of the document's data viewed.
    void MegtekintesNaplo(const QString &szam) const;

private:
    void naplo(int esemeny, const QString &szoveg) const;
    QSqlDatabase m_db;
    QString m_ablak;
    int m_userID;
    int m_programType;
};
