#pragma once

#include "common/model/base/SessionToken.h"

#include <QSqlDatabase>

// The session token a program takes at its start, on the connection, for one scope.
struct ProgramSessionToken {
    explicit ProgramSessionToken(QSqlDatabase c) { currentSessionToken() = SessionToken::take(c); }
    ~ProgramSessionToken() { currentSessionToken() = SessionToken(); }
    ProgramSessionToken(const ProgramSessionToken &) = delete;
    ProgramSessionToken &operator=(const ProgramSessionToken &) = delete;
};
