#pragma once
// A list's field declared with its caption (UTF-8) and, when given, its origin in the statement
// (the list windows' ListaMezo and the model's field lists share it).

#include "platform/data/Dataset.h"

Field &ListaMezoKeszit(Dataset &ds, const char *mezo, FieldKind fajta, const char *felirat, const char *eredet,
                       int meret = 0);
