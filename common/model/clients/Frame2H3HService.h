#pragma once
// Frame2H3HService: the rules of a client's disadvantaged (2H) and multiply disadvantaged (3H)
// status periods without widgets: the automatic end and review dates, the overlap of two
// periods and the messages that name them, and the lists the frame picks from.

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

namespace Frame2H3HService {

// One period as the checks see it; an invalid end is open-ended.
struct Idoszak {
    QDate kezdete;
    QDate vege;
    QString hatszam;
};

// The end a period gets from its start: one year later, less a day.
QDate AutoVege(const QDate &kezdete);
// The client's next review date: a year after the start when it was empty, else the day after
// the period's end (unchanged when that is not known).
QDate KovFelulv(const QDate &jelenlegi, const QDate &kezdete, const QDate &vege);

// Two periods overlap when neither starts after the other ends (an open end is the latest day).
bool Atfed(const Idoszak &a, const Idoszak &b);
// The first of periods a new period overlaps.
std::optional<int> ElsoAtfedes(const Idoszak &uj, const QList<Idoszak> &idoszakok);
// The first pair of different periods that overlap, whatever their kinds.
std::optional<QPair<int, int>> AtfedoPar(const QList<Idoszak> &idoszakok);

// "Nem vehet fel olyan tételt ..." naming the period a new one falls into.
QString UjTetelAtfedes(const Idoszak &meglevo);
// "Hibás adatok! ..." naming the two overlapping periods.
QString AtfedoTetelek(const Idoszak &a, const Idoszak &b);

// Key and name rows of a pick list.
using Lista = QList<QPair<QVariant, QString>>;
// The reasons (HHHOKID, Rovidites), ordered by name.
Lista Okok(QSqlDatabase db);
// The institutions (JogiSzemelyID, Nev), ordered by name; none while the legal-person register
// has no table in this database.
Lista Intezmenyek(QSqlDatabase db);

} // namespace Frame2H3HService
