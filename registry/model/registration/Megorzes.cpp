/*
 * Works out retention dates by moving a starting date on by whole years and letting ervenyesDatum
 * repair days the target month lacks. CalcIrattariHataridok starts from the current dates and
 * overwrites only those the archive item governs; AlszamSelejtezesDatuma applies the disposal rule
 * alone.
 */
#include "registry/model/registration/Megorzes.h"

#include "registry/model/base/IktFuncMezo.h"

#include <algorithm>

QDate ervenyesDatum(int ev, int honap, int nap)
{
    const int h = std::clamp(honap, 1, 12);
    // The year must be one QDate accepts, as the month's length is the upper bound of the clamp
    // below.
    const int napokSzama = QDate(ev, h, 1).daysInMonth();
    return QDate(ev, h, std::clamp(nap, 1, napokSzama));
}

MegorzesiDatumok CalcIrattariHataridok(const QDate &irattarba, const IrattariTetelAdat &tetel,
                                       const MegorzesiDatumok &most)
{
    MegorzesiDatumok uj = most;
    if (!irattarba.isValid())
        return uj;
    int ev = irattarba.year();
    const int honap = irattarba.month();
    const int nap = irattarba.day();
    // The disposal step moves the year the transfer step counts from.
    if (tetel.selejtezesev != 0) {
        // Placed on 2020-03-10 with 5 disposal years and ltev 15, a central item gives disposal
        // 2025-03-10 and transfer 2040-03-10.
        ev += tetel.selejtezesev;
        uj.selejtezes = ervenyesDatum(ev, honap, nap);
    } else if (tetel.kozponti) {
        uj.selejtezes = QDate();
    }
    if (!tetel.kozponti)
        return uj;
    if (tetel.ltev == 0) {
        uj.levertar = QDate();
    } else if (tetel.ltev > 1) {
        uj.levertar = ervenyesDatum(ev + tetel.ltev, honap, nap);
    } else if (tetel.honap != 0) {
        uj.levertar = ervenyesDatum(ev + 1, tetel.honap, tetel.nap);
    } else {
        // Without a month in the code, its day becomes a day count handed to SkipWeekend, and no
        // extra year is added.
        const QDate kezdet = ervenyesDatum(ev, honap, nap);
        uj.levertar = kezdet.addDays(SkipWeekend(tetel.nap, kezdet));
    }
    return uj;
}

QDate AlszamSelejtezesDatuma(const QDate &beerkezes, const IrattariTetelAdat &tetel, const QDate &most)
{
    if (tetel.selejtezesev != 0)
        return beerkezes.isValid()
            ? ervenyesDatum(beerkezes.year() + tetel.selejtezesev, beerkezes.month(), beerkezes.day())
            : most;
    return tetel.kozponti ? QDate() : most;
}
