#pragma once
// The legal titles of bank group orders (PugyCsoportosMegbizasJogcime): a code of three
// characters kept in upper case, a name of 70, and PostaBank for the titles offered for the
// postal bank's group order. Code and name are each unique.

#include <QString>

namespace PugyCsoportosMegbizasJogcime {

inline const QString Table = QStringLiteral("PugyCsoportosMegbizasJogcime");
inline const QString Key = QStringLiteral("JogcimID");

QString ListSql();
QString DeleteSql();
// The code as it is stored: upper case.
QString Kod(const QString &typed);

} // namespace PugyCsoportosMegbizasJogcime
