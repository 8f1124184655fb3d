#pragma once
// The statements of the item detail frames: the split rows of one payment item (PugyBontasView)
// in key order and its supplements (PugyKiegeszitesView), each with the parameter :PugyID.

#include <QString>

namespace PugyTetelReszletek {

inline const QString PugyIDParam = QStringLiteral("PugyID");

QString LevonasokSql();
QString KiegeszitesekSql();

} // namespace PugyTetelReszletek
