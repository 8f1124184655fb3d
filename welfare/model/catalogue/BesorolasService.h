#pragma once
// Rules and SQL of the statistical classification window (TfrmBesorolas): the categories and
// their filters, the classified titles, the kinds and titles of the statistics' period, the
// duplicate check, the bulk assignment and deletion, the F6 mark and the printed list.
// Every value is bound; each change runs in one transaction. Testable without windows.

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class Dialect;

// The period of a statistics year: grants recorded up to the year's end that run on or after
// the first of December of the year before, and applications submitted in the year.
struct StatisztikaiIdoszak {
    int ev = 0;
    QDate kezdete; // the first of December of the year before
    QDate vege; // the last day of the year
    static StatisztikaiIdoszak ofYear(int ev);
};

// One line of the printed list "Statisztikai besorolás".
struct BesorolasNyomtatasSor {
    QString ellatas;
    QString jogcim;
    QString besorolas;
    bool operator==(const BesorolasNyomtatasSor &) const = default;
};

class BesorolasService {
public:
    // The year the statistics of the period mode ask for unless a caller passes its own.
    static constexpr int AlapStatisztikaiEv = 2016;
    static inline const QString NincsBesorolva = QStringLiteral("Nincs besorolva");

    explicit BesorolasService(const QSqlDatabase &db);

    // --- list statements ---
    // Categories of database type 0, not of program type 17; :CSAKKELL 1 keeps those without
    // Kell, :HIANYZO 1 those without Kell and without a classified title. Aktiv = not Kell.
    static QStringList MasterSql();
    // Classified titles of :BesorolasID with the prefixed kind name and the title's full name.
    static QStringList DetailSql(const Dialect &d);
    // Kinds of database type 0 or 2 (prefixed), every one with :MIND 1, else those of the
    // period (:KEZDETE, :VEGEUTAN, :EVKEZDETE bound by BindIdoszak).
    static QString KindsSql(const Dialect &d);
    // Titles of :EllFormaID by full name, limited to the period unless :MIND is 1.
    static QString TitlesSql(const Dialect &d);
    // The binds of the period for the kinds' and titles' statements.
    static QVariantMap IdoszakParams(const Dialect &d, const StatisztikaiIdoszak &idoszak);
    // "Gyermekvédelem: " for the kinds of program type 13, else "Szociálpolitika: ".
    static QString KindPrefixSql(const QString &modulExpr);

    // --- checks and the new row ---
    bool Exists(const QVariant &jogcimBesorolasID, int besorolasID, int ellFormaID, int jogcimID) const;
    bool HasTitles(int besorolasID) const;
    // The kind a new classified title starts with: the current row's, else the category's.
    QVariant UjSorForma(int besorolasID, const QVariant &aktualisForma) const;

    // --- changes ---
    // F6: the office grants nothing in the category.
    void NincsTamogatas(int besorolasID) const;
    // Adds every title of the kind not yet in the category; the number added.
    int TobbiJogcim(int besorolasID, int ellFormaID, int userID) const;
    // Removes every classified title of the category; the number removed.
    int MindTorol(int besorolasID) const;

    // --- printed list ---
    QList<BesorolasNyomtatasSor> NyomtatasSorok() const;
    static QString NyomtatasSql(const Dialect &d);

private:
    QSqlDatabase m_db;
};
