#pragma once
// The client filter of the child-protection listing: the list builder's client criteria
// (FrameListaUgyfelService.h) with the settlement, and the disadvantaged-status criteria on the
// status view "H3", the protected consumer and the protected age. Ids come from lookups and are
// written as integers; names and letters are quoted; dates are the engine's date literals.

#include "welfare/model/lists/FrameListaUgyfelService.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

class Dialect;

namespace FrameListaGYVUgyfel {

// The status choices by index.
enum Statusz { StNincs = 0, StHatranyos = 1, StHalmozottan = 2, StValamelyik = 3, StEgyiksem = 4 };

struct Feltetel : FrameListaUgyfel::Feltetel {
    int Statusz = StNincs;
    // The reasons (0: none chosen); the second joins with "és" (AND) unless vagy.
    int Ok1 = 0;
    int Ok2 = 0;
    bool OkVagy = false;
    bool IdoszakbaEsik = false;
    QDate IdoszakTol;
    QDate IdoszakIg;
    bool IdoszakbanFelveve = false;
    QDate FelveveTol;
    QDate FelveveIg;
    bool Iskola = false;
    int IskolaID = 0; // 0: none chosen, the condition is left out
    bool SzervezetTipus = false;
    int TarsasagiFormaID = 0;
    bool Szekhely = false;
    QString SzekhelyTelepules;
    bool SzekhelyNem = false;
    bool Felulvizsgalat = false;
    QDate FelulvizsgalatTol;
    QDate FelulvizsgalatIg;
    bool VedettFogyaszto = false;
    bool Vedett = true; // "Igen"
    bool VedettKor = false;
    QDate VedettKorTol;
    QDate VedettKorIg;
};

// The piece the listing window adds with AND: the client criteria, the status criteria (only
// with a status chosen), then the protected consumer and the protected age.
QString whereStr(const Dialect &d, const Feltetel &f);

// What the status choice asks of the status view's join: a period for 1 to 3, none for 4,
// nothing for the blank choice.
QString statuszFeltetel(int statusz);

using FrameListaUgyfel::Lista;
// The settlement names, in order.
Lista telepulesek(const QSqlDatabase &db);
// The active reasons of multiple disadvantage, except "nincs...".
Lista okok(const QSqlDatabase &db);
// The legal persons.
Lista jogiSzemelyek(const QSqlDatabase &db);
// The company forms of the institutions that status periods name.
Lista szervezetTipusok(const QSqlDatabase &db);

} // namespace FrameListaGYVUgyfel
