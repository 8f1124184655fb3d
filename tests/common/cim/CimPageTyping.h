#pragma once
// An address given on the client's address page as a clerk gives it, by the page's controls:
// the street and house number first, then the mode (a settlement-level or parcel address drops
// them on save), then the parcel number the parcel mode shows.

#include "common/model/clients/UgyfelCimService.h"
#include "common/ui/clients/UgyfelCim.h"
#include "tests/support/TestFields.h"

#include <gtest/gtest.h>

namespace cimtest {

struct CimBevitel {
    int tipus = CimTipusLakohely;
    CimMod mod = CimMod::Kozterulettel;
    QVariant telepules, utca;
    QString hazSz, epulet, lepcsoHaz, ajto, hrsz;
    bool elsodleges = false;
};

// Types the address into the page's record being edited.
inline void typeCim(TframeUgyfelCim *page, const CimBevitel &a)
{
    const auto give = [page](const char *name, const QVariant &v) {
        EXPECT_TRUE(enterField(page->qCim(), QString::fromLatin1(name), v)) << name;
    };
    if (a.mod != CimMod::TelepulesSzintu)
        give("CimTipusID", a.tipus);
    give("TelepulesID", a.telepules);
    give("UtcaID", a.utca);
    give("HazSz", a.hazSz);
    give("Epulet", a.epulet);
    give("LepcsoHaz", a.lepcsoHaz);
    give("Ajto", a.ajto);
    give("CimBeallitas", int(a.mod));
    if (!a.hrsz.isEmpty())
        give("Helyrajziszam", a.hrsz);
    give("Elsodleges", a.elsodleges);
}

} // namespace cimtest
