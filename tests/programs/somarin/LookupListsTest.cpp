// Every look-up list of the welfare program's windows, opened from the main window's entries on a
// database with a row in each look-up table, drops down with that row.

#include "tests/common/administration/AdminTestSupport.h"
#include "tests/programs/LookupSweep.h"

#include "programs/somarin/MainSomarin.h"
#include "tests/support/TestText.h"

using namespace admintest;

class LookupListsTest : public AdministratorDbTest {};

TEST_P(LookupListsTest, EveryLookupListOfTheWindowsDropsDownWithItsRows)
{
    for (const char *sql : {
             "INSERT INTO CimOrszag (OrszagNev, OrszagKod) VALUES ('Kalvorai Köztársaság', 'KK')",
             "INSERT INTO CimKozterJellege (Megnevezes) VALUES ('utca')",
             "INSERT INTO CimUtcaCsopNev (Csoportnev) VALUES ('Belváros')",
             "INSERT INTO CimTelepules (TelepulesNev, IrSzam) VALUES ('Pécs', '7600')",
         })
        exec(str(sql));
    SetMainProgramArguments({str("somarin"), str("/U") + AdminName, str("/P") + AdminPassword});
    FormPtr<TfrmMainSomarin> w(CreateForm<TfrmMainSomarin>(nullptr, somarinActionTable()));
    ASSERT_FALSE(w->Terminated());

    LookupSweep sweep;
    for (const char *name :
         {"aCimTelepules", "aCimUtca", "A_UtcaCsop", "aUgyfel", "aHaztartasok", "ACsaladok", "aJogiSzemelyek",
          "aJogcim", "aTTJovSavok", "aMegszOka", "Aelutasitasoka", "aEloiranyzat", "aUtalasTipusa", "aBesorolas",
          "aEllKieg", "aKiegAdat", "aKiegTorzs", "aUgyintezo", "aIntezmeny", "aKerelem", "aElozmeny",
          "aTamogatasFelv", "A_VisszaFizetendo", "aKamatmKolcson", "aKKFelhCel", "aPalyazatok", "aEllBesorolas",
          "aEllFormaUserKapcs", "aLakTamKieg", "aHaztartasWizard"}) {
        SCOPED_TRACE(name);
        QAction *entry = w->entry(str(name));
        ASSERT_TRUE(entry);
        w->UpdateActions();
        if (entry->isVisible() && entry->isEnabled())
            sweep.run(entry);
    }
    EXPECT_EQ(sweep.empty(), QStringList()) << sweep.dropped.join(QLatin1Char('\n')).toStdString();
    for (const char *box : {"TfrmTelepules.lucbOrszag", "TfrmUtca.lucbJelleg", "TfrmUtca.lucbCsoport"})
        EXPECT_TRUE(sweep.dropped.contains(str(box) + str(": 1"))) << box << "\n"
                                                                     << sweep.dropped.join(QLatin1Char('\n')).toStdString();
    std::cout << "looked at: " << sweep.windows.join(QLatin1Char(' ')).toStdString() << "\nread-only: "
              << sweep.readOnly.join(QLatin1Char(' ')).toStdString() << "\ndropped:\n"
              << sweep.dropped.join(QLatin1Char('\n')).toStdString() << std::endl;
}

KALVORA_DB_TEST_SUITE(LookupListsTest);
