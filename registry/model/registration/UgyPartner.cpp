/*
 * Turns a picked party or an incoming post item into a list of column names and values for the
 * caller to apply.
 */
#include "registry/model/registration/UgyPartner.h"

#include "registry/model/archive/MakroKiertekelo.h"

// The sign keeps the two id ranges apart: client 7 stays 7, legal person 7 becomes -7. With both
// given, the legal person wins.
qint64 ugyPartnerKozosID(qint64 ugyfel, qint64 jogiSzemely)
{
    return jogiSzemely > 0 ? -jogiSzemely : (ugyfel > 0 ? ugyfel : 0);
}

UgyPartnerErtekek ugyPartnerValasztva(const QSqlDatabase &db, const UgyPartnerOszlopok &o, qint64 ugyfel,
                                      qint64 jogiSzemely, const QString &targy)
{
    const bool jogi = jogiSzemely > 0;
    return {
        {o.ugyfel, jogi ? o.nincs : QVariant(ugyfel)},
        {o.jogiSzemely, jogi ? QVariant(jogiSzemely) : o.nincs},
        {o.kozos, ugyPartnerKozosID(ugyfel, jogiSzemely)},
        {o.targy, FillSubjectMacros(targy, QString(), jogi ? 0 : qMax<qint64>(0, ugyfel), jogi ? jogiSzemely : 0, db)}};
}

UgyPartnerErtekek ugyPartnerPostabol(const UgyPartnerOszlopok &o, const FoszamPosta &p)
{
    // Here the client wins when both ids are set, the reverse of ugyPartnerValasztva.
    const bool ugyfel = p.PUgyfelID > 0;
    const bool jogi = !ugyfel && p.PJogiszemelyID > 0;
    return {{o.targy, p.PLeiras},
            {o.ugyfel, ugyfel ? QVariant(p.PUgyfelID) : o.nincs},
            {o.jogiSzemely, jogi ? QVariant(p.PJogiszemelyID) : o.nincs},
            {o.kozos, p.KozosID}};
}
