// The program's start: its identity constants, the common start sequence and its main window.
#include "common/administration/ProgramStart.h"
#include "common/haztartas/Atkoltoztetes.h"
#include "common/haztartas/Haztartas.h"
#include "common/haztartas/HaztartasService.h"
#include "common/ugyfel/UgyfelRoutines.h"
#include "gyvszoc/GyvszocRoutines.h"
#include "programs/somarin/MainSomarin.h"

int main(int argc, char **argv)
{
    registerUgyfelRoutines();
    registerHaztartasRoutines();
    registerGyvszocRoutines();
    TfrmHaztartas::Atkoltoztetes = [](QWidget *owner, int haztartasId) {
        return ShowAtkoltoztetesDlg(owner, haztartasId);
    };
    return RunProgram(argc, argv, *findProgramConstants(QStringLiteral("somarin")),
                      [] { return CreateForm<TfrmMainSomarin>(nullptr); });
}
