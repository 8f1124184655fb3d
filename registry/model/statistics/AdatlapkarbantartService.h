#pragma once
// The "A" data sheets' codes, apart from their two windows: the code list of a year (every
// active sub-number without a sheet or with an 'A' sheet, under the caller's condition, the
// year and the book), the same sheets by branch tree and filing item, the code tables and
// the titles of the sheet's items per year, the save of changed codes into the tables that
// hold them, the delete of a sheet, and the filter a list stores as a statistics field's
// condition. The caller's condition is SQL over the code list's aliases (StatSzuro.h) with
// its values bound; a stored condition in it is run read-only by the window.

#include "platform/data/Dataset.h"
#include "registry/model/statistics/UgyiratagazatifelbontasbanService.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class Dialect;

class AdatlapkarbantartService {
public:
    static inline const QString Cim = QStringLiteral("\"A\" Adatlapok karbantartása");
    static constexpr int AgazatJog = 18157;

    // A coded column: the list's field, the item's default title and its code table.
    struct Kod {
        const char *mezo;
        QString cim;
        const char *tabla;
    };
    static const QList<Kod> &Kodok();

    // The code list: :IFEv, the book rule (:KonyvID, :MindenKonyv 1 for every book) and the
    // caller's condition in front.
    static QString ListaSql(const Dialect &d, const UgyiratFeltetel &hivo);
    // The tree by branch of the year (:Ev): groups; branches of :AgazatCsoportID; filing items
    // of :IktAgazatID; each only where an 'A' sheet of an active sub-number is below it.
    static QString CsoportSql(const Dialect &d);
    static QString AgazatSql(const Dialect &d);
    static QString TetelSql(const Dialect &d);
    // The 'A' sheets of active sub-numbers of the filing item :ID.
    static QString AgazatListaSql(const Dialect &d);
    // The sub-numbers of the main number :IktFoszamID ("Irat adatok").
    static QString IratokSql(const Dialect &d);
    // The row's 'A' sheet (:IktAlszamID); a 'B' sheet of the same document stays.
    static QString TorlesSql();

    // The filled sheets report's statement over the rows of a list's statement (its order line
    // dropped): the report's columns, no book rule, its values those of the list.
    static QString NyomtatasSql(const Dialect &d, const QString &listaSql, const QString &rendezes);

    // The distinct years of the filing items, latest first.
    QList<int> TetelEvek() const;
    // The active books of the year by name: id and name.
    QList<QPair<qint64, QString>> Konyvek(int ev) const;
    // The item titles of the year: field name (trimmed), title and visibility, in order.
    struct Sor {
        QString mezo;
        QString megnevezes;
        bool lathato = true;
    };
    QList<Sor> AdatlapSorok(int ev) const;

    // A row's codes as saved: the keys and every code field's value; the fields named in
    // valtozott are written, into IktFoszam, IktAlszam or the 'A' sheet (made when missing).
    struct Mentes {
        QVariant foszamID, alszamID;
        QVariantMap ertekek;
        QStringList valtozott;
    };
    // In the caller's transaction; raises DatasetError.
    void Ment(const Mentes &m, int userID) const;
    // The fields the sheet holds (IktAdatlap columns) among the list's.
    static const QStringList &AdatlapMezok();

    // The list's filter (the filter row's condition with its bound values) as SQL text: every
    // value a literal through the dialect's quoting.
    static QString SzuroSzoveg(const Dialect &d, const QString &where, const QList<Param> &params);
    // Stores the condition for the field of the year after StatSzuro's check; an empty text
    // is the refusal, else the refusal's text. Sets *talalt to the definitions changed.
    QString SzukitesMentes(const QString &mezo, int ev, const QString &szuro, int *talalt) const;

    explicit AdatlapkarbantartService(QSqlDatabase db);

private:
    QSqlDatabase m_db;
};
