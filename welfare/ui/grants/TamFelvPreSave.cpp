/*
 * Translates the grant session's problems and questions into the save dialogue's own types, so the
 * session needs no knowledge of message boxes.
 */
#include "welfare/ui/grants/TamFelvPreSave.h"

SaveProblem preSaveProblem(const TamogatasSzerkesztes::Problema &p)
{
    return saveProblemOf(p, p.hiba);
}

SaveQuestion preSaveQuestion(const TamogatasSzerkesztes::Kerdes &k)
{
    using M = TamogatasSzerkesztes::Megjelenes;
    // A value not named here falls through to the plain Confirmation box.
    const QuestionBox doboz = k.megjelenes == M::MegerositesDoboz ? QuestionBox::ConfirmationBox
        : k.megjelenes == M::Figyelmeztetes                       ? QuestionBox::Warning
        : k.megjelenes == M::FigyelmeztetesOkMegse                ? QuestionBox::WarningOkCancel
                                                                  : QuestionBox::Confirmation;
    return {k.szoveg, doboz, k.folytatIgen, k.megallit};
}
