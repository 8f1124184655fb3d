// The party of a new case and of a collective document on both engines: what a picked client,
// legal person or unknown client and what a post item set, under each window's columns.

#include "tests/programs/tavrin/iktatas/IktatasTestSupport.h"

#include "registry/model/registration/UgyPartner.h"

class UgyPartnerTest : public IktatasDbTest { };

TEST_P(UgyPartnerTest, APickedPartyAndAPostItemSetTheColumnsOfEitherWindow)
{
    runTestSql(conn, str("INSERT INTO JogiSzemely (Nev) VALUES ('Építő Kft.')"));
    const qint64 jogi = lastId(str("JogiSzemely"), str("JogiSzemelyID"));
    const UgyPartnerOszlopok &ugy = UgyPartnerFoszam;
    const UgyPartnerOszlopok irat{str("IAGyujtoUgyfelID"), str("IAGyujtoJogiSzemelyID"), str("kozosId"), str("IATargy"),
                                  QVariant()};
    const QString targy = str("<Ugyfel> ügye");
    struct Eset {
        const char *nev;
        const UgyPartnerOszlopok &o;
        qint64 ugyfel, jogi;
        QVariant ugyfelErtek, jogiErtek;
        qint64 kozos;
        const char *targy;
    };
    const Eset esetek[] = {
        {"client of a case", ugy, ugyfel, 0, ugyfel, 0, ugyfel, "Kiss Anna ügye"},
        {"legal person of a case", ugy, 0, jogi, 0, jogi, -jogi, "Építő Kft. ügye"},
        {"client of a document", irat, ugyfel, 0, ugyfel, QVariant(), ugyfel, "Kiss Anna ügye"},
        {"legal person of a document", irat, 0, jogi, QVariant(), jogi, -jogi, "Építő Kft. ügye"},
        // The unknown client keeps its mark and leaves the subject's macro as typed.
        {"unknown client of a document", irat, -1, 0, -1, QVariant(), 0, "<Ugyfel> ügye"},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        const UgyPartnerErtekek v = ugyPartnerValasztva(conn, e.o, e.ugyfel, e.jogi, targy);
        ASSERT_EQ(v.size(), 4);
        EXPECT_EQ(v.at(0), std::make_pair(e.o.ugyfel, e.ugyfelErtek));
        EXPECT_EQ(v.at(1), std::make_pair(e.o.jogiSzemely, e.jogiErtek));
        EXPECT_EQ(v.at(2).first, e.o.kozos);
        EXPECT_EQ(v.at(2).second.toLongLong(), e.kozos);
        EXPECT_EQ(v.at(3).first, e.o.targy);
        EXPECT_EQ(v.at(3).second.toString(), str(e.targy));
    }

    // A post item: its description, and the client it names before its legal person.
    FoszamPosta p;
    p.PLeiras = str("Kérelem");
    p.PUgyfelID = ugyfel;
    p.PJogiszemelyID = jogi;
    p.KozosID = ugyfel;
    EXPECT_EQ(ugyPartnerPostabol(irat, p),
              (UgyPartnerErtekek{{str("IATargy"), str("Kérelem")},
                                 {str("IAGyujtoUgyfelID"), ugyfel},
                                 {str("IAGyujtoJogiSzemelyID"), QVariant()},
                                 {str("kozosId"), ugyfel}}));
    p.PUgyfelID = 0;
    p.KozosID = -jogi;
    EXPECT_EQ(ugyPartnerPostabol(ugy, p),
              (UgyPartnerErtekek{{str("IFTargy"), str("Kérelem")},
                                 {str("IFUgyfelID"), 0},
                                 {str("IFJogiSzemelyID"), jogi},
                                 {str("kozosID"), -jogi}}));
}

KALVORA_DB_TEST_SUITE(UgyPartnerTest);
