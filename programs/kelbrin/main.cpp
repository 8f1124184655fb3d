// The program's start: its identity constants, the common start sequence and its main window.
#include "common/administration/ProgramStart.h"
#include "common/jogiszemely/JogiSzemelyRoutines.h"
#include "common/jogiszemely/JogiSzemelyek.h"
#include "common/ugyfel/Frame2H3H.h"
#include "common/haztartas/CsaladService.h"
#include "common/haztartas/FrameHaztartas.h"
#include "common/haztartas/HaztartasService.h"
#include "common/ugyfel/UgyfelRoutines.h"
#include "gyvszoc/GyvszocSqlFunctions.h"
#include "gyvszoc/UgyfelNyomtatas.h"
#include "iktato/IktSqlFunctions.h"
#include "programs/kelbrin/MainKelbrin.h"

int main(int argc, char **argv)
{
    registerUgyfelRoutines();
    // The database is shared: every program has every subsystem's SQL functions (SQLite checks
    // the functions of every view when a table is renamed).
    registerGyvszocSqlFunctions();
    registerIktatoSqlFunctions();
    registerJogiSzemelyRoutines();
    registerHaztartasRoutines();
    installUgyfelNyomtatasok();
    registerCsaladRoutines();
    // The client window's household page.
    installHaztartasOldal();
    // The institution of a disadvantaged-status period is picked from the legal persons.
    TFrame2H3H::setJogiSzemelyValaszto([](QObject *owner, int user, QVariant &value, bool &changed) {
        return ShowJogiSzemelyekDlg(owner, user, value, changed);
    });
    return RunProgram(argc, argv, *findProgramConstants(QStringLiteral("kelbrin")),
                      [] { return CreateForm<TfrmMainKelbrin>(nullptr); });
}
