#pragma once
// The running program's side of a word-processor start: the data module's connection and
// connection string, the program's type. Empty without a data module.

#include "common/model/output/SzovegSzerkInditas.h"

SzovegSzerkKornyezet ProgramSzovegSzerkKornyezet();
