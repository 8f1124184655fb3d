#pragma once
// The office record's rules apart from its windows: the move routine of the office's sites
// between CSSIntezmenyTelephelyCimek and a window's work table.

#include <QString>

// SpIntezmenyTelephelyMove: @table the work table (only a "temp_" name of this program),
// @IntezmenyID the office, @muvelet 1 fill the work table, 2 write it back (rows entered before
// the office had a key included), 3 drop it. The program registers it at start (the frame does
// on first use when nobody has).
void registerIntezmenyRoutines();
inline const QString SpIntezmenyTelephelyMoveName = QStringLiteral("SpIntezmenyTelephelyMove");
