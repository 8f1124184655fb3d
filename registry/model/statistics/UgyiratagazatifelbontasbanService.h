#pragma once
// The cases of a year broken down by branch groups, branches and filing items, apart from
// their window: the three tree levels (only nodes with active cases of the year that meet the
// caller's condition and the book rule), the case list with the client's name and address,
// the book and node rules as parameter values, the years and books of the year-and-book
// frame, and the conditions the statistics hands over (a branch, the statistics' branch list).
//
// A caller's condition is SQL the program writes over the statements' aliases F (IktFoszam),
// Irattarijel (IktIrattariJel), agazatok (IktAgazatok) and agazatokcsoport (IktAgazatCsoport),
// with every value bound as a named parameter; it goes where the statements' placeholder
// stands, parenthesised and followed by " AND ".

#include "platform/data/Dataset.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

class Dialect;

struct UgyiratFeltetel {
    QString sql;
    QList<Param> params;

    bool isEmpty() const { return sql.trimmed().isEmpty(); }
};

class UgyiratagazatifelbontasbanService {
public:
    static inline const QString Cim = QStringLiteral("Irattári tételszerinti bontásban a főszámok");
    static inline const QString Inicializalas = QStringLiteral("Inicializálás...");
    // The window's modes: browsing from the menu, modal from the statistics.
    enum Mod { Bongeszo = 0, Statisztika = 1 };

    explicit UgyiratagazatifelbontasbanService(QSqlDatabase db);

    // The statements with the condition in place: groups of :Ev; branches of :AgazatCsoportID;
    // filing items of :IktAgazatID; the case list under the node rule (:AgazatCsoportID,
    // :IktAgazatID, :ID with :tree1, :tree2, :tree3). The tree counts active cases of :Ev2;
    // every statement takes the book rule (:iktatokonyvid, :mod1).
    static QString CsoportSql(const UgyiratFeltetel &feltetel);
    static QString AgazatSql(const UgyiratFeltetel &feltetel);
    static QString TetelSql(const UgyiratFeltetel &feltetel);
    static QString ListaSql(const UgyiratFeltetel &feltetel);
    // The valid number of the filing item of the alias: the composed number, else its code.
    static QString TetelszamKifejezes(const QString &alias);

    // The book rule: the book narrows only in mode 0 with a book other than 0 (mod1 = 0).
    static QList<Param> KonyvParameterek(int mod, qint64 konyvID);
    // The node rule from the tree's path of keys (group, branch, item): the tests of the
    // levels not reached are off.
    static QList<Param> CsomopontParameterek(const QVariantList &utvonal);

    // Conditions of the statistics: the cases of a branch; those whose branch code occurs (or
    // does not occur) in the text of the list.
    static UgyiratFeltetel AgazatFeltetel(const QVariant &agazatID);
    static UgyiratFeltetel AgazatListaFeltetel(const Dialect &dialect, const QString &lista, bool benne);

    // The statistics' branch list of the year: the texts of "agazatok1" .. "agazatokN" joined,
    // N the number of "listagazatcsoportok"; a missing parameter counts as empty.
    QString StatisztikaiAgazatLista(int ev) const;
    // The distinct years of the active register books, latest first.
    QList<int> Evek() const;
    // Every register book of the year by name: id and name.
    QList<QPair<qint64, QString>> Konyvek(int ev) const;

private:
    QSqlDatabase m_db;
};
