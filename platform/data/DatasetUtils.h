#pragma once
// Field and query helpers the windows and the export routines share.

#include "platform/data/Dataset.h"

#include <QList>
#include <QString>

// Field marks in a negative Tag: 1 left out of exports, scripts and printed lists;
// 8 address field of the import; 16 hidden from the import; 32 lookup value exported.
// With any false: the Tag is negative and holds every bit of flag; with any true: the
// Tag is negative.
bool FindFieldtag(const Field *field, int flag, bool any);

// Makes filters on the fields ignore letter case: each field's origin becomes
// "kv_fold(origin)" (the folding function both engines have). A condition on such an
// origin must fold its pattern too, as Dialect::likeCI does for both sides.
void CastAI(const QList<Field *> &fields);
// Makes filters on the fields ignore letter case and accents ("kovacs" finds "Kovács"): each
// field's origin becomes "kv_fold_ai(origin)"; the list's begins-with filter folds its
// pattern the same way.
void CastAccentInsensitive(const QList<Field *> &fields);
// True for an origin CastAccentInsensitive made.
bool IsAccentInsensitiveOrigin(const QString &origin);

// An amount in a display format of the windows ("#,##0.00", "#,##0.00 HUF;- #,##0.00 HUF"), as
// a field of that format shows it.
QString FormatNumber(Currency value, const QString &format);

// One line per parameter of the query: its name, ": ", its value and a line break.
QString GetAdoQueyReadParametersNameAndValue(const Dataset &query);
