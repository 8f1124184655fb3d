#pragma once
// How the grant's problems and questions show (the session says which are errors and boxes).

#include "common/ui/lists/PreSave.h"
#include "welfare/model/grants/TamogatasSzerkesztes.h"

SaveProblem preSaveProblem(const TamogatasSzerkesztes::Problema &p);
SaveQuestion preSaveQuestion(const TamogatasSzerkesztes::Kerdes &k);
