// Retention dates and the audit texts: plain tables, no database.

#include "registry/model/registration/IktatasNaplo.h"
#include "registry/model/registration/Megorzes.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

TEST(Megorzes, RetentionDatesFollowTheItemAndItsTransferCode)
{
    // The dates already on the case differ from each other and from every calculated one, so a
    // kept date cannot be mistaken for a new one or for the other field.
    const QDate regiSelejt(2000, 1, 1), regiLevertar(2001, 1, 1);
    // In the two expected dates an empty {} means the date is cleared, while regiSelejt or
    // regiLevertar means it is left as it was.
    struct Eset {
        const char *name;
        QDate irattarba;
        IrattariTetelAdat tetel; // selejtezesev, ltev, kozponti, honap, nap
        QDate selejtezes;
        QDate levertar;
    } esetek[] = {
        {"30 days onto a Saturday move to Monday", {2025, 1, 2}, {0, 1, true, 0, 30}, {}, {2025, 2, 3}},
        {"30 days onto a Wednesday", {2025, 10, 6}, {0, 1, true, 0, 30}, {}, {2025, 11, 5}},
        {"31 days onto a Sunday move to Monday", {2024, 5, 2}, {0, 1, true, 0, 31}, {}, {2024, 6, 3}},
        {"the code's month and day a year later", {2025, 3, 10}, {0, 1, true, 6, 30}, {}, {2026, 6, 30}},
        {"30 February is the month's last day", {2025, 3, 10}, {0, 1, true, 2, 30}, {}, {2026, 2, 28}},
        {"disposal years, no transfer", {2021, 7, 1}, {8, 0, true, 0, 0}, {2029, 7, 1}, {}},
        {"transfer counts from the disposal year", {2020, 9, 14}, {5, 10, true, 0, 0}, {2025, 9, 14}, {2035, 9, 14}},
        {"29 February onto a common year", {2024, 2, 29}, {3, 0, true, 0, 0}, {2027, 2, 28}, {}},
        {"29 February onto a leap year", {2024, 2, 29}, {4, 0, true, 0, 0}, {2028, 2, 29}, {}},
        {"a local item without years leaves both alone", {2024, 2, 29}, {0, 0, false, 0, 0}, regiSelejt, regiLevertar},
        {"a local item sets only the disposal date", {2024, 5, 6}, {2, 5, false, 0, 0}, {2026, 5, 6}, regiLevertar},
        {"no placement date changes nothing", {}, {5, 10, true, 0, 0}, regiSelejt, regiLevertar},
    };
    // A transfer day without a month counts as days, and the one year is not added: 2 January 2025
    // plus 30 days is Saturday 1 February, which moves to Monday 3 February. With a month the
    // years count and the code's day replaces the original: 10 March 2025 with 1 year, month 6 and
    // day 30 gives 30 June 2026.
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.name);
        // The last argument holds the present dates, which come back where the rule changes
        // nothing. Years add up from placement: 14 September 2020 with 5 and 10 years gives
        // disposal in 2025 and transfer in 2035. A local item never sets the transfer date, and
        // its disposal date only if it has years.
        const MegorzesiDatumok d = CalcIrattariHataridok(e.irattarba, e.tetel, {regiSelejt, regiLevertar});
        EXPECT_EQ(d.selejtezes, e.selejtezes);
        EXPECT_EQ(d.levertar, e.levertar);
    }
}

TEST(Megorzes, ADocumentsDisposalDateCountsFromItsArrival)
{
    // Stands for the document's present disposal date, returned when there is nothing to
    // calculate.
    const QDate most(2000, 1, 1);
    // 29 February 2024 plus 5 years falls in a common year, so it becomes 28 February 2029.
    EXPECT_EQ(AlszamSelejtezesDatuma({2024, 2, 29}, {5, 0, true, 0, 0}, most), QDate(2029, 2, 28));
    EXPECT_EQ(AlszamSelejtezesDatuma({2024, 3, 1}, {5, 0, false, 0, 0}, most), QDate(2029, 3, 1));
    // Without disposal years a central item clears the date, while the local item in the next
    // check keeps it.
    EXPECT_EQ(AlszamSelejtezesDatuma({2024, 3, 1}, {0, 0, true, 0, 0}, most), QDate());
    EXPECT_EQ(AlszamSelejtezesDatuma({2024, 3, 1}, {0, 0, false, 0, 0}, most), most);
    // Without an arrival date there is nothing to count from, so the years of the item are
    // ignored.
    EXPECT_EQ(AlszamSelejtezesDatuma({}, {5, 0, true, 0, 0}, most), most);
}

TEST(IktatasNaplo, EveryAuditTextAndEventType)
{
    // The window name is the first value of every text; the other values follow in the order the
    // sentence uses them.
    const QString ablak = str("Főszámos iktatás");
    // The loop covers only the rows of this table, so a new IktNaplo value needs a row of its own
    // to be checked.
    struct Eset {
        IktNaplo naplo;
        QStringList ertekek;
        int esemeny;
        const char *szoveg;
    } esetek[] = {
        {IktNaplo::FoszamAllapot,
         {ablak, str("251"), str("Iktatott"), str("Folyamatban")},
         13,
         "A(z) Főszámos iktatás nevű ablakon  251 főszámnak az állapota meg változott Iktatott-ról Folyamatban-ra ."},
        {IktNaplo::AlszamAllapot,
         {ablak, str("251/2"), str("Iktatott"), str("Felfüggesztett")},
         13,
         "A(z) Főszámos iktatás nevű ablakon 251/2 alszámnak az állapota meg változott Iktatott-ról "
         "Felfüggesztett-ra ."},
        {IktNaplo::FoszamTorles,
         {ablak, str("251")},
         4,
         "A(z)  Főszámos iktatás nevű ablakon 251 főszám  törlésre került."},
        {IktNaplo::FoszamVisszaallitas,
         {ablak, str("251")},
         13,
         "A(z)  Főszámos iktatás nevű ablakon 251 főszám visszaállításra került."},
        {IktNaplo::AlszamTorles,
         {ablak, str("251/2")},
         13,
         "A(z)  Főszámos iktatás nevű ablakon 251/2 alszám  törlésre került."},
        {IktNaplo::AlszamVisszaallitas,
         {ablak, str("251/2")},
         13,
         "A(z)  Főszámos iktatás nevű ablakon 251/2 alszám visszaállításra került."},
        {IktNaplo::FoszamLezaras,
         {ablak, str("251")},
         13,
         "A(z) Főszámos iktatás nevű ablakon  251 főszám lezárásra került."},
        {IktNaplo::FoszamMegnyitas,
         {ablak, str("251")},
         13,
         "A(z) Főszámos iktatás nevű ablakon  251 főszám megnyitásra került."},
        {IktNaplo::AlszamElintezes,
         {ablak, str("251/2")},
         13,
         "A(z) Főszámos iktatás nevű ablakon  251/2 alszám elintézett lett."},
        {IktNaplo::AdatlapA,
         {ablak, str("251/2")},
         13,
         "A(z) Főszámos iktatás nevű ablakon  251/2 alszámnak A adatlap készítés indult."},
        {IktNaplo::AdatlapB,
         {ablak, str("251/2")},
         13,
         "A(z) Főszámos iktatás nevű ablakon  251/2 alszámnak B adatlap készítés indult."},
        {IktNaplo::FoszamKolcsonzes,
         {ablak, str("251")},
         13,
         "A(z) Főszámos iktatás nevű ablakon  251 főszám kikölcsönzésre került."},
        {IktNaplo::FoszamKolcsonzesVissza,
         {ablak, str("251")},
         13,
         "A(z) Főszámos iktatás nevű ablakon  251 főszám a kölcsönzésből visszakerült."},
        {IktNaplo::AlszamKolcsonzes,
         {ablak, str("251/2")},
         13,
         "A(z) Főszámos iktatás nevű ablakon  251/2 alszám kikölcsönzésre került."},
        {IktNaplo::AlszamKolcsonzesVissza,
         {ablak, str("251/2")},
         13,
         "A(z) Főszámos iktatás nevű ablakon  251/2 alszám a kölcsönzésből visszakerült."},
        {IktNaplo::EloadoiIv,
         {ablak, str("251")},
         13,
         "A(z) Főszámos iktatás nevű ablakon  251 főszámnak előadó íve készült."},
        {IktNaplo::Iratkeszites, {ablak}, 13, "A(z) Főszámos iktatás nevű ablakon iratot keszített."},
        {IktNaplo::KuldemenyIktatas,
         {ablak, str("Kérelem 5%s"), str("Kiss Anna")},
         13,
         "A(z) Főszámos iktatás nevű ablakon  Kérelem 5%s tárgyú küldemény  Kiss Anna ügyféltől beérkezett "
         "iktatásra került."},
        {IktNaplo::FoszamMegtekintes,
         {ablak, str("251")},
         14,
         "A(z) Főszámos iktatás nevű ablakon  251 főszám adatait megtekintette."},
        {IktNaplo::ListaMegnyitas, {ablak, str("12")}, 6, "A(z) Főszámos iktatás nevű ablakon  12 db főszámot talált."},
    };
    for (const Eset &e : esetek) {
        const IktNaploSor sor = iktNaploSor(e.naplo, e.ertekek);
        SCOPED_TRACE(e.szoveg);
        // Texts are compared character by character, double spaces included. The subject "Kérelem
        // 5%s" must come through unchanged: filling the places one after another over the finished
        // text would put the client's name into it.
        EXPECT_EQ(sor.szoveg, str(e.szoveg));
        // Deleting a main number has event type 4, while deleting a document has 13 like most
        // entries; viewing a case has 14 and opening the list 6.
        EXPECT_EQ(sor.esemeny, e.esemeny);
    }
}
