#pragma once
// Rules and SQL of the benefit kinds and legal titles window (TfrmJogcim2) and of its picker
// frame (TframeEllFields): the fixed kinds' rules, the list statements, the checks before a
// kind or a title is saved, the limits from the pension minimum, archiving and the titles of
// school-holiday meals. Works on the connection it is given; testable without windows.

#include "platform/core/Currency.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class Dialect;

// The kinds with fixed identifiers that the window and the frame treat specially.
namespace EllFormaSzabaly {
// 4001, 4002: never listed.
bool SohaNemListazott(int ellFormaID);
// 5001, 5002 (the housing supports): the only kinds that may use the formula.
bool KepletesSzamolas(int ellFormaID);
// 5001, 5002, 2223: the means-test basis can be edited.
bool JovSzamolasModosithato(int ellFormaID);
// 5001-5999, 2209, 2223: the purpose of use of the national benefit register is offered.
bool PTellFelhasznalasiCel(int ellFormaID);
// Every kind but 5000-5999, 2209, 2223, 1201, 1101.
bool Archivalhato(int ellFormaID);
// 5013, 1201, 1101: no amount limits.
bool NincsErtekhatar(int ellFormaID);
// 5013, 1101: no expiry settings and no repayable box.
bool NincsLejarat(int ellFormaID);
// 5013, 5037: the meal kinds, whose amounts are a percentage of a fee.
bool TeritesiDijas(int ellFormaID);
// The welfare program (14) offers the amounts' generation on the titles of 5001 and 5002.
bool GenOsszeg12Lathato(int ellFormaID, int programType);
} // namespace EllFormaSzabaly

// The answer to a "%" prompt of a title's limit.
struct SzazalekHatar {
    enum Eredmeny { Torol, Beallit, Hibas };
    Eredmeny eredmeny = Hibas;
    Currency osszeg; // Beallit: the limit
    double szazalek = 0; // Beallit: the percentage as typed
};

class JogcimService {
public:
    explicit JogcimService(const QSqlDatabase &db);

    // --- list statements ---
    // The kinds of the window: active ones (every one with :INAKTIV = 1), of program type
    // :MODULID, database type 0 or 2, linked to :USERID unless the user is the service user.
    static QStringList KindListSql(bool serviceUser);
    // The titles of :EllFormaID with database type 0, with the amount valid on :MAINAP and its
    // currency's short name in one statement (AktOsszeg, AktPenznem).
    static QStringList TitleListSql(const Dialect &d);
    // The value :MAINAP of the title list for a day (the day's start, as the amount rows' starts
    // are compared with it).
    static QVariant MaiNap(const Dialect &d, const QDate &day);
    // The current amount's text: "#,##0.## " + the currency's short name; empty without amount.
    static QString AktualisOsszegText(std::optional<Currency> osszeg, const QString &penznem);

    // --- checks ---
    // The message that refuses saving a kind; empty when it may be saved.
    static QString KindCheck(int ellFormaID, const QVariant &jovSzamolas, const QVariant &szamolasTip);
    // Another title of the kind with the same name and rhythm (jogcimID: the title being
    // changed, null for a new one).
    bool TitleExists(const QVariant &jogcimID, const QString &jogcim, const QString &folyositas, int ellFormaID) const;
    // The amount of the title's amount row with the latest start in the table.
    std::optional<Currency> LatestAmount(int jogcimID) const;
    // The same among the rows of the amounts frame's temporary table (a name of ours).
    std::optional<Currency> LatestAmountIn(const QString &tempTable) const;
    // The limits refuse the amount: a set minimum above it or a set maximum below it.
    static bool OutsideLimits(std::optional<Currency> minOsszeg, std::optional<Currency> maxOsszeg, Currency amount);
    // "A beírt összegnek az alábbi beállított értékhatár közé kell esnie:\r" min " - " max.
    static QString LimitMessage(const QString &minText, const QString &maxText);
    // Reads the answer of a "%" prompt with the current pension minimum: empty clears, a number
    // sets the limit (pension minimum x number / 100, whole forints, halves to even).
    static SzazalekHatar SzazalekValasz(const QString &answer, Currency nyugdijMinimum);
    // "Lejárat: év hozzáadása": a whole number above 100 loses its last character; true then.
    static bool LejaratEvVagas(QString &text);

    // --- archiving ---
    // Moves the kind to the archive of the running program (2 welfare, 3 child protection)
    // and deactivates it; false (nothing changed) for another program type or a kind that
    // cannot be archived.
    bool Archive(int ellFormaID, int programType) const;

    // --- school-holiday meal titles ---
    bool IsSzunEtkJogcim(int jogcimID) const;
    // Keeps EllSzunEtkJogcim in step with the box: adds the title (once) or removes it.
    void SetSzunEtkJogcim(int jogcimID, bool on) const;
    // The main window's token text "[id][id]..." of every school-holiday title.
    QString SzunEtkTokens() const;
    static QString Token(int jogcimID);
    static bool HasToken(const QString &tokens, int jogcimID);
    static QString AddToken(const QString &tokens, int jogcimID);
    static QString RemoveToken(const QString &tokens, int jogcimID);

private:
    QSqlDatabase m_db;
};
