// The program's start: its identity constants, the common start sequence and its main window.
#include "common/ui/administration/ProgramStart.h"
#include "common/model/legalpersons/JogiSzemelyRoutines.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "common/ui/clients/Frame2H3H.h"
#include "common/model/households/CsaladService.h"
#include "common/ui/households/FrameHaztartas.h"
#include "common/model/households/HaztartasService.h"
#include "common/model/clients/UgyfelRoutines.h"
#include "welfare/ui/lists/UgyfelNyomtatas.h"
#include "welfare/model/base/GyvszocSqlFunctions.h"
#include "registry/model/numbering/IktSqlFunctions.h"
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
