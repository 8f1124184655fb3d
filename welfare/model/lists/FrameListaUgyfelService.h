#pragma once
// The client criteria of the list builder: what the client frame's boxes hold, the condition on
// the client view "UV" they give, and the frame's lookups. Every id comes from a lookup; a
// ticked box with nothing chosen writes 0, which matches no row.

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class Dialect;

namespace FrameListaUgyfel {

struct Feltetel {
    bool SzulDatum = false;
    QDate SzulTol;
    QDate SzulIg;
    bool Telepules = false; // offered by the child-protection frame only
    QString TelepulesNev;
    bool Utca = false;
    int UtcaID = 0;
    bool UtcaCsoport = false;
    int CsoportID = 0;
    bool Vegzettseg = false;
    int VegzettsegID = 0;
    bool KozoktInt = false;
    QString KozoktIntTipus; // 'B', 'O', 'I', 'K', 'F'; empty when none is chosen
    bool Neme = false;
    bool Ferfi = true;
    bool Szakkepzettseg = false;
    int SzakkepzettsegID = 0;
    bool Ugyfel = false;
    int UgyfelID = 0;
};

// The conditions of the ticked boxes in order, each ended by a carriage return, " AND "
// between; empty when no box is ticked. Dates are the engine's date literals, texts quoted.
QString whereStr(const Dialect &d, const Feltetel &f);
// The same conditions one by one, without the carriage returns.
QStringList feltetelek(const Dialect &d, const Feltetel &f);
// Joins conditions as whereStr does: each ended by a carriage return, " AND " between, and
// every "AND  AND" and "AND AND" made one " AND ".
QString osszefuz(const QStringList &feltetelek);

// The birth-date range's end for the lowest age and its start for the highest age in a year.
QDate korVege(int kor, int ev);
QDate korKezdete(int kor, int ev);

using Lista = QList<QPair<QVariant, QString>>;
// The rows of sql as (key, text), a single column being both, ordered by the column rendezo in
// the Hungarian collation: sql holds "%1" where that ordering goes.
Lista rendezettLista(const QSqlDatabase &db, const QString &sql, const QString &rendezo);
// Lookups as (key, text), in the frame's order.
Lista utcak(const QSqlDatabase &db);
Lista utcaCsoportok(const QSqlDatabase &db);
Lista vegzettsegek(const QSqlDatabase &db);
Lista szakkepzettsegek(const QSqlDatabase &db);
// The clients with name and birth date ("Kiss Anna (1980.05.06)").
Lista ugyfelek(const QSqlDatabase &db);
// The school kinds: letter and text; the nursery ('B') first when bolcsode.
Lista kozoktIntTipusok(bool bolcsode = false);

} // namespace FrameListaUgyfel
