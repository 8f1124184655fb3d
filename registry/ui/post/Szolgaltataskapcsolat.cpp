/*
 * Sets up the shared link window for services used together, passing the same link definition to
 * the register description and to the service that loads and saves. Its one piece of logic names
 * the current master row as the service that may not be linked to itself.
 */
#include "registry/ui/post/Szolgaltataskapcsolat.h"

TfrmSzolgaltataskapcsolat::TfrmSzolgaltataskapcsolat(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmSzolgaltasKapcsolatAlap(AOwner, nUser, nType, nFormStyle,
                                  Leiras("frmSzolgaltataskapcsolat",
                                         QStringLiteral("Külön- és különleges szolgáltatások együttes használata"), Jog,
                                         SzolgaltasKapcsolatService::Egyuteshasznalat()),
                                  SzolgaltasKapcsolatService::Egyuteshasznalat(),
                                  {QStringLiteral("Külön- és különleges szolgáltatások együttes használata "),
                                   QStringLiteral("Külön- és különleges szolgáltastásokhoz kapcsolodó szolgáltatás"),
                                   QStringLiteral("Mindet kijelöl")})
{
}

std::optional<qint64> TfrmSzolgaltataskapcsolat::SajatSzolgaltatas() const
{
    // With no open list, no row or no ID there is nothing to exclude, and the base class then
    // leaves all items changeable.
    if (!quMaster->isActive() || quMaster->isEmpty())
        return std::nullopt;
    const QVariant id = quMaster->fieldByName(QStringLiteral("ID"))->value();
    if (id.isNull())
        return std::nullopt;
    return id.toLongLong();
}

TfrmSzolgaltataskapcsolat *ShowSzolgaltataskapcsolatFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmSzolgaltataskapcsolat>(pOwner, nUser, bOneFrm);
}
