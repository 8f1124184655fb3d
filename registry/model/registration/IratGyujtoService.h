#pragma once
// The document collectors apart from their windows: the statements of the registered cases and
// documents of a year (filtered by party, kind and register book), the count that decides the
// starting party mode, and the statements of the welfare-linked collector over the linked-case
// views with the benefit-kind and legal-title look-ups. Registration numbers come from the
// schema's functions inside the list statements, once per listed row.

#include <QSqlDatabase>
#include <QString>

class Dialect;

namespace IratGyujtoService {

inline constexpr int Jog = 31;
inline const QString Cim = QStringLiteral("Iratgyűjtő");
inline const QString AlszamCim = QStringLiteral("Iratgyűjtő - Alszám kiválasztása");
inline const QString FoszamCim = QStringLiteral("Iratgyűjtő - Főszám kiválasztása");
inline const QString IRCim = QStringLiteral("Iratkezelőben feladott iratok");
// At most this many cases are listed: the newest ones.
inline constexpr int FoszamKorlat = 500;

// Party modes: the client's documents, the legal person's, every document.
enum Mod { ModUgyfel = 1, ModJogiSzemely = 2, ModMinden = 3 };

// The distinct years of the active register books, latest first (FLEv).
QString EvekSql();
// The active register books of :Ev by name: IktatoKonyvID, IKNev, IKKod and KonyvNev
// ("IKKod | IKNev", or the name alone without a code).
QString KonyvekSql(const Dialect &d);
// The cases of :Ev (active), at most FoszamKorlat of them, newest first before the limit. Kinds:
// :Fo 0 leaves only collectives, :Gyujto 0 only main numbers; :KonyvID other than 0 restricts to
// the book; :Mod 1 the cases of :UgyfelID, 2 those of :JogiSzemelyID, 3 all. The line
// "WHERE 1 = 1" takes the list's own filter (bare column names); the list's order follows.
QString FoszamSql(const Dialect &d);
// The active documents of the case :FoszamID; :AMod 1 those of the client :AUgyfel or of no
// party, 2 those of the legal person :AJogi or of no party, 3 all.
QString AlszamSql();

// The number of main numbers (collectives not counted) of the party in the year: by client in
// mode 1, by legal person in mode 2.
int FoszamokSzama(const QSqlDatabase &db, int mod, int ugyfelID, int jogiSzemelyID, int ev);

// --- the welfare-linked collector ---
// "kind / Pénzben" or "kind / Természetben" of the EllForma row under the alias tabla.
QString TamogatasSql(const QString &tabla);
// The distinct years of the linked cases, latest first (FLEv).
QString IREvekSql();
// The linked cases of :Ev with Tamogatas; :kell 1 lifts the client condition (:UgyfelID or no
// client), :kellelform 1 the benefit-kind condition (:EllFormaID or none).
QString IRFoszamSql();
// The documents of the linked case :Iktfoszamid.
QString IRAlszamSql();
// Benefit kinds with Tamogatas ("kind / Pénzben" or "kind / Természetben"), ordered by it.
QString EllFormaSql(const Dialect &d);
// Legal titles with JogcimText ("title / Rendszeres" or "title / Egyszeri"), ordered by it.
QString JogcimSql(const Dialect &d);

} // namespace IratGyujtoService
