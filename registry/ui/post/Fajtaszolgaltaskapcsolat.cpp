/*
 * Supplies the shared link window with the right number, title, captions and service description
 * for mail kinds and their extra services; the class adds no behaviour of its own.
 */
#include "registry/ui/post/Fajtaszolgaltaskapcsolat.h"

// Fajtaszolgaltatas() is needed twice: once inside the Leiras, once as the base's own argument.
// Both must name the same link.
Tfrmfajtaszolgaltaskapcsolat::Tfrmfajtaszolgaltaskapcsolat(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmSzolgaltasKapcsolatAlap(
          AOwner, nUser, nType, nFormStyle,
          Leiras("frmfajtaszolgaltaskapcsolat",
                 QStringLiteral("Az egyes küldeményfajtáknál használható külön- és különleges szolgáltatások kódjai"),
                 Jog, SzolgaltasKapcsolatService::Fajtaszolgaltatas()),
          SzolgaltasKapcsolatService::Fajtaszolgaltatas(),
          {QStringLiteral("Külön- és különleges szolgáltastások"),
           QStringLiteral("Küldeményfajtához kapcsolodó külön- és különleges szolgáltastások"),
           QStringLiteral("Mindent kijelöl")})
{
}

Tfrmfajtaszolgaltaskapcsolat *ShowFajtaszolgaltaskapcsolatFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<Tfrmfajtaszolgaltaskapcsolat>(pOwner, nUser, bOneFrm);
}
