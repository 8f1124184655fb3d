#pragma once
// The statements of the registry's settings sheet: the case-file locations of its combos, the
// name of the default cover-sheet template and the deletion of a year's registration data
// (the routine Delete_Iktato: one transaction, one audit row).

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>

class RoutineCall;

namespace IktatasPropertySheetService {

struct UgyiratHely {
    int id;
    QString megnevezes;
};
// The case-file locations (IktUgyiratHelye) by name.
QList<UgyiratHely> UgyiratHelyek(const QSqlDatabase &db);
// The name of a template; empty when there is none.
QString IratmintaNev(const QSqlDatabase &db, int iratmintaID);
// Deletes the year's registration data; the routine's result (0: done, nothing deleted else).
int EvAdatainakTorlese(const QSqlDatabase &db, int ev);
// The body the deletion runs in its transaction instead of Delete_Iktato's when set; tests
// replace it.
inline std::function<int(RoutineCall &c, int ev)> EvTorlesTorzs;
// The message of a failed deletion.
QString TorlesHiba(int kod);

} // namespace IktatasPropertySheetService
