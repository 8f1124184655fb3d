#pragma once
// The document save of the registration window as one unit: the question it asks before the
// save (whole-case suspension or resumption), then in one transaction the document's save
// through the case service, the recipients' write-back, the case's location moves and the
// remedies; what the window shows afterwards comes back with the result.

#include "registry/model/registration/IktatasService.h"

#include <QSqlDatabase>
#include <QStringList>
#include <functional>

namespace AlszamIktatasSzoveg {
inline const QString Felfuggesztes = QStringLiteral("Szeretné a teljes ügyet Felfüggeszteni ?");
inline const QString Folytatas = QStringLiteral("Szeretné a teljes ügyet folytatni ?");
inline const QString HelyHibas = QStringLiteral("Az ügyirathely beállítása a tulajdonság ablakban nem megfelelő!");
inline const QString CimzettekElvetese = QStringLiteral("Biztosan nem akarja lementeni a cimzetteket?");
} // namespace AlszamIktatasSzoveg

// The question a save asks about the whole case.
enum class AlszamUgyKerdes { Nincs, Felfuggesztes, Folytatas };

// Reads the case's state: a suspension started without an end in a case not suspended asks to
// suspend it; a suspension end in a suspended case asks to resume it.
AlszamUgyKerdes alszamUgyKerdese(const QSqlDatabase &db, const AlszamMentes &a);

// The window's settings and marks the save follows.
struct AlszamMentesKornyezet {
    bool elintezes = false; // the save ends a handling ("Elintézés")
    int utolsoElintezveHely = 0; // UtolsoElintezveUgyiratHelyeKey; 0: none
    int ujAlszamHely = 0, ujAlszamRegiHely = 0; // UjalszamUgyiratHelyeKey, UjalszamUgyiratRegiHelyeKey
    // Writes the edited recipients back to the document, inside the save's transaction
    // (cimzettekVisszairasa of CimzettekService); a failure raises DatasetError, which rolls the
    // whole save back and comes back as its refusal with the message.
    std::function<void(qint64 alszamID)> cimzettekVisszairasa;
    // The incoming post item the case (postaAlszam false) or the document was started from; it
    // is marked registered with the case (and the document) and the audit line written.
    qint64 postazoID = 0;
    bool postaAlszam = false;
    QString postaLeiras, postaUgyfel; // the audit line's post description and party name
};

struct AlszamMentesEredmeny {
    IktatasEredmeny mentes; // the document's save: its key and final number, or the refusal
    QStringList informaciok; // information texts to show after the save
    bool ugyListaUjraolvasas = false; // the case changed: the case list is re-read
};

// Saves the document and its follow-up writes in one transaction; a refusal or failure changes
// nothing and takes no number.
AlszamMentesEredmeny alszamMentese(const QSqlDatabase &db, const QString &ablak, int userID, int programType,
                                   const AlszamMentes &a, const AlszamMentesKornyezet &k);

// The IktAlszam columns the window sends to the save; the service keeps the key, the case, the
// change flag and the audit columns itself.
const QStringList &AlszamMentesOszlopok();

// Empties the window's recipient work table before a new document.
void alszamCimzettekUritese(const QSqlDatabase &db, const QString &tabla);

// Whether the case has a document row, deleted ones counted (a cancelled first document gives
// the case's number back only without one).
bool alszamUgynekVanIrata(const QSqlDatabase &db, qint64 foszamID);

// The deadline of a document arrived on erkezes with the handling time (IktElintezesiIdo.ID),
// as the registry's deadline function counts it; the current date without a handling time.
QDate alszamHatarido(const QSqlDatabase &db, const QDate &erkezes, const QVariant &elintIdo);

// The deadline picker is typed into only for a handling time marked Egyedi.
bool alszamEgyediElintezesiIdo(const QSqlDatabase &db, const QVariant &elintIdo);

// The decision fields whose remembered defaults a handling fills in.
inline const QStringList AlszamElintezesMezok{QStringLiteral("IAHatarozatTipusa"), QStringLiteral("IAHatHozoSzerv"),
                                              QStringLiteral("IAHatFormaja"), QStringLiteral("IAHatTartalma"),
                                              QStringLiteral("IARegTevekenyseg")};

// The values a handling ("Elintézés") puts into the document: the remembered defaults of the
// decision fields (field -> value, only switched-on fields given) unless empty, the handling
// date and state 3, and an open suspension ended on the processing date.
QVariantMap alszamElintezesErtekei(const QVariantMap &alszam, const QDate &iktatasDatuma,
                                   const QVariantMap &emlekezettAlapertekek);

// The sender and the addressee are each either a client or a legal person: a value set on one
// side of a pair empties the other. The column to empty once mezo got ertek; empty for any
// other column or an empty value.
QString alszamParjaUritendo(const QString &mezo, const QVariant &ertek);

// The document's handling date stands in the table: its handling was saved.
bool alszamElintezesMentve(const QSqlDatabase &db, qint64 alszamID);
