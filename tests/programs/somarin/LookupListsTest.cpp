// Every look-up list of the windows the welfare program's entries open, dropped down by a click:
// none shows empty while its look-up list holds rows, and the rows put into the address tables
// show.

#include "tests/common/administration/AdminTestSupport.h"
#include "tests/common/administration/LookupSweep.h"

#include "common/model/base/SessionToken.h"
#include "programs/somarin/MainSomarin.h"
#include "programs/somarin/SomarinStart.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QSet>

using namespace admintest;

class SomarinLookupListsTest : public AdministratorDbTest {
protected:
    void SetUp() override
    {
        AdministratorDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // As the program's start: its session token, its parts registered.
        currentSessionToken() = SessionToken();
        QSqlDatabase c = conn();
        ASSERT_NO_THROW(startSession(c));
        RegisterSomarinParts();
    }

    void TearDown() override
    {
        if (DataModule1 && conn().isOpen()) {
            QSqlDatabase c = conn();
            currentSessionToken().release(c);
        }
        currentSessionToken() = SessionToken();
        AdministratorDbTest::TearDown();
    }
};

TEST_P(SomarinLookupListsTest, EveryLookupListOfTheEntrysWindowsDropsDownWithItsRows)
{
    for (const char *sql : {
             "INSERT INTO CimOrszag (OrszagNev, OrszagKod) VALUES ('Kalvorai Köztársaság', 'KK')",
             "DELETE FROM CimKozterJellege WHERE Megnevezes <> 'utca'", // the shipped "utca" stays
             "INSERT INTO CimUtcaCsopNev (Csoportnev) VALUES ('Belváros')",
             "INSERT INTO CimTelepules (TelepulesNev, IrSzam) VALUES ('Pécs', '7600')",
             "INSERT INTO CimUtca (TelepulesID, KozteruletNev, JellegID) SELECT MAX(TelepulesID), 'Fő', "
             "(SELECT MAX(KozJellegID) FROM CimKozterJellege) FROM CimTelepules",
             "INSERT INTO SzeUgyfel (UgyfelNev) VALUES ('Kovács Kata')",
             "INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Szabó Éva', 1)",
             "INSERT INTO SzeTitulus (MEGNEVEZES) VALUES ('dr.')",
             "INSERT INTO SzeCsalAllapot (MEGNEVEZES) VALUES ('hajadon')",
             "INSERT INTO SzeAllampolgarsag (MEGNEVEZES) VALUES ('magyar')",
             "INSERT INTO SzeMoTartozkodasJogcim (Megnevezes) VALUES ('letelepedett')",
             "INSERT INTO SzeSzakkepzettseg (Megnevezes) VALUES ('ács')",
             "INSERT INTO SzeFoglalkozas (MEGNEVEZES) VALUES ('tanár')",
             "INSERT INTO TarsasagiForma (Nev) VALUES ('Betéti társaság')",
             "INSERT INTO PugyUtalasTipus (PugyUtalasTipus, DBTipus) VALUES ('Átutalás', 2)",
             "INSERT INTO JogiSzemely (Nev) VALUES ('Víz Kft.')",
             "INSERT INTO EllIntezkedes (EgyebIntezkedes) VALUES ('Családsegítés')",
             "INSERT INTO EllDologiJavak (NEV) VALUES ('tüzelő')",
             "INSERT INTO EllVisszaFizME (NEV) VALUES ('mázsa')",
             "INSERT INTO EllKKFelhCel (Nev) VALUES ('Lakásfelújítás')",
         })
        exec(str(sql));
    // One code of each national register dictionary a list offers.
    for (const char *dictionary :
         {"ORSZAG", "TELEPULES", "IRANYITOSZAM", "KOZTERULET_JELLEG", "SZOLGALTATO_NEVE", "MEGSZUNTETES_OKAI",
          "ELUTASITAS_OKA", "KIFIZETES_TIPUSA", "TAMOGATAS_JOGCIME", "FELHASZNALASI_CEL"})
        exec(str("INSERT INTO PTell_Kodtabla (Ertek, SzotarTipus) VALUES ('1', ?)"), {str(dictionary)});
    // Entries that run a job or open something outside the program rather than a window of it.
    const QSet<QString> noWindow = {str("Elremegszntetett1"), str("Egyttlakkszma1"), str("a_felulvizsgathoz"),
                                    str("aIfaceDoc"), str("Interfszverzi1")};
    ScriptedMessageBoxes boxes;
    SetMainProgramArguments({str("somarin"), str("/U") + AdminName, str("/P") + AdminPassword});
    FormPtr<TfrmMainSomarin> w(CreateForm<TfrmMainSomarin>(nullptr, somarinActionTable()));
    ASSERT_FALSE(w->Terminated());
    w->resize(1280, 960);
    w->Show();

    LookupSweep sweep;
    auto closeChildren = [&] {
        for (QWidget *child : mdiChildren(mainMdiArea()))
            if (auto *form = qobject_cast<TfrmBase *>(child))
                form->Close();
        EXPECT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    closeChildren(); // what opens at start
    for (const SomarinAction &row : somarinActionTable()) {
        if (row.isSeparator() || !row.available() || noWindow.contains(row.name))
            continue;
        QAction *entry = w->entry(row.name);
        w->UpdateActions();
        if (!entry || !entry->isVisible() || !entry->isEnabled())
            continue;
        SCOPED_TRACE(row.name.toStdString());
        sweep.run(entry);
        closeChildren();
    }
    const std::string all = (sweep.dropped + QStringList{str("modal windows:")} + sweep.modals
                             + QStringList{str("messages:")} + sweep.messages)
                                .join(QLatin1Char('\n'))
                                .toStdString();
    EXPECT_GE(sweep.windows.size(), 20) << sweep.windows.join(QLatin1Char(' ')).toStdString();
    // No list drops down empty while its look-up table holds rows.
    EXPECT_EQ(sweep.unshown, QStringList()) << all;
    // With a row in each look-up table only the lists of what a clerk makes stay empty: the kinds
    // paired with the user, their legal titles and the applications awaiting a decision.
    EXPECT_EQ(sweep.empty(),
              (QStringList{str("TfrmKerelem.luEllForma"), str("TfrmKerelem.luJogcim"), str("TfrmTamFelvSz.luKerelem"),
                           str("TfrmTamFelvSz.dbluEllatas"), str("TfrmTamFelvSz.dbluJogcim")}))
        << all;
    for (const char *box :
         {"TfrmTelepules.lucbOrszag", "TfrmUtca.lucbJelleg", "TfrmUtca.lucbCsoport", "TfrmHivatalAdatok.cbTelepules"})
        EXPECT_TRUE(sweep.dropped.contains(str(box) + str(": 1"))) << box << "\n" << all;
    // The windows a key of an entry's window opens modally are looked at too.
    for (const char *modal : {"TfrmVisszafizetendo: TfrmUjTartozas", "TfrmKamatmentesKolcson: TFrmKKTetel"})
        EXPECT_TRUE(sweep.modals.contains(str(modal))) << modal << "\n" << all;
    // No window fails to open.
    for (const QString &message : std::as_const(sweep.messages))
        EXPECT_FALSE(message.contains(str("adatbázis"))) << message.toStdString();
}

// The lists are statements of their own on each engine.
KALVORA_DB_TEST_SUITE(SomarinLookupListsTest);
