#pragma once
// What a document window's pre-save shows and asks, apart from the window: a problem of the
// edit with its place, and a Yes/No question of the save with its box. A window maps its
// session's problems and questions to these with the free functions preSaveProblem and
// preSaveQuestion, declared beside it; the list base shows and asks them.

#include <QString>

// A problem of the edit: its text, shown as an error or a warning, and the page (a page of
// pageMaster by object name) brought up and the master field focused; either may be empty.
struct SaveProblem {
    QString text;
    bool error = true;
    QString page;
    QString field;
};

// A session's problem (text in szoveg, page in lap, field in mezo).
template <class P>
SaveProblem saveProblemOf(const P &p, bool error)
{
    return SaveProblem{p.szoveg, error, p.lap, p.mezo};
}

// The box of a Yes/No question of the save: a confirmation, the "Megerősítés" box, a warning,
// the "Figyelmeztetés" box; a warning with OK and Cancel ("OK" reads as "Yes").
enum class QuestionBox { Confirmation, ConfirmationBox, Warning, WarningBox, WarningOkCancel };

// A question of the save: its text and box, the answer with which the save goes on, and
// whether the answer can stop it at all.
struct SaveQuestion {
    QString text;
    QuestionBox box = QuestionBox::Confirmation;
    bool goOnWith = true;
    bool stops = true;
};
