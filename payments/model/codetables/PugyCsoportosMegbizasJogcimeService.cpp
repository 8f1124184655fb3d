/*
 * Supplies the list and delete statements of the legal-title table and brings a typed code to its
 * stored form.
 */
#include "payments/model/codetables/PugyCsoportosMegbizasJogcimeService.h"

namespace PugyCsoportosMegbizasJogcime {

QString ListSql()
{
    return QStringLiteral("select\n"
                          "  JogcimID,\n"
                          "  JogcimKod,\n"
                          "  Jogcim,\n"
                          "  PostaBank\n"
                          "from\n"
                          "PugyCsoportosMegbizasJogcime");
}

QString DeleteSql()
{
    return QStringLiteral("delete from PugyCsoportosMegbizasJogcime\nwhere JogcimID=:JogcimID");
}

QString Kod(const QString &typed)
{
    // "ab1" becomes "AB1"; neither length nor surrounding spaces are touched.
    return typed.toUpper();
}

} // namespace PugyCsoportosMegbizasJogcime
