// Every look-up list of the registry program's windows, opened from the main window's entries
// on a database with a row in each look-up table, drops down with that row.

#include "tests/common/administration/AdminTestSupport.h"
#include "tests/programs/LookupSweep.h"

#include "common/jogiszemely/JogiSzemelyRoutines.h"
#include "common/ugyfel/UgyfelRoutines.h"
#include "iktato/IktatoRoutines.h"
#include "programs/tavrin/MainTavrin.h"
#include "programs/tavrin/TavrinStart.h"
#include "programs/tavrin/shell/TavrinContext.h"
#include "tests/support/TestText.h"

using namespace admintest;

namespace {

// The main window with a fixed day, a work area and a folder of its own.
class TfrmMainTavrinSweep : public TfrmMainTavrin {
public:
    using TfrmMainTavrin::TfrmMainTavrin;
    // Static, so that SetUp can give the folder before a window exists; PeldanyMappa hands it to
    // the base class.
    static inline QString mappa;

protected:
    // A fixed day keeps the processing year at 2026 whatever the calendar says.
    QDate MaiNap() const override { return QDate(2026, 3, 12); }
    QSize MunkaTerulet() const override { return QSize(1280, 1024); }
    QString PeldanyMappa() const override { return mappa; }
};

} // namespace

// Prepares what the main window needs to sign in by itself: the identity, the connection, the
// registered routines and a first administrator, whose name and password go in as the /U and /P
// arguments. The window is created in the test, after all of this.
class TavrinLookupListsTest : public AdminDbTest {
protected:
    void SetUp() override
    {
        AdminDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked about here.
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(str("tavrin")));
        connectDataModule();
        registerAdministrationRoutines();
        registerIktatoRoutines();
        registerJogiSzemelyRoutines();
        registerUgyfelRoutines();
        ASSERT_GT(CreateFirstAdministrator(AdminName, AdminFullName, AdminPassword), 0);
        SetMainProgramArguments({str("tavrin"), str("/U") + AdminName, str("/P") + AdminPassword});
        TfrmMainTavrinSweep::mappa = path(str("runtime"));
        // The context is shared by the process; the copy lets TearDown put back what was there.
        m_savedContext = tavrinContext();
    }
    void TearDown() override
    {
        tavrinContext() = m_savedContext;
        AdminDbTest::TearDown();
    }
    // The fatal assertion leaves this helper and not the test, which is marked failed and goes on.
    void exec(const QString &sql)
    {
        QSqlQuery q(conn());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }

    TavrinContext m_savedContext;
};

TEST_P(TavrinLookupListsTest, EveryLookupListOfTheWindowsDropsDownWithItsRows)
{
    // One row for each table, so a list that drops down empty cannot be excused by an empty table.
    for (const char *sql : {
             "INSERT INTO CimOrszag (OrszagNev, OrszagKod) VALUES ('Kalvorai Köztársaság', 'KK')",
             "INSERT INTO CimKozterJellege (Megnevezes) VALUES ('utca')",
             "INSERT INTO CimTelepules (TelepulesNev, IrSzam) VALUES ('Pécs', '7600')",
             "INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')",
         })
        exec(str(sql));
    FormPtr<TfrmMainTavrin> w(CreateForm<TfrmMainTavrinSweep>(nullptr, tavrinActionTable()));
    ASSERT_FALSE(w->Terminated());

    LookupSweep sweep;
    for (const char *name :
         {"actTelepulesek", "actUtcak", "actUgyfel", "actJogiSzemely", "actIktatokonyv", "ActSzervezetistr",
          "actAgazatok", "actUgytipus", "actIrattariJel", "ActIratarijelekkozos", "ActIratariterv", "ActSelejtkod",
          "ActLevtarikod", "Actiratarijelekbeseorolasa", "Actirattarijelekozosparositasa", "actUgyirathelye",
          "actElintezesiIdo", "Actamenetiirattar", "actSablonFoszam", "actSablonAlszam", "actGyujtoszamok",
          "actEloado", "Actiramintakategoria", "Actkolcsonzesikonyvek", "Acterkeztetokonyvek", "ActFeladoKonyv",
          "actSzervEgyseg", "aHivatalAdatok", "actFoszamos", "actGyujtos", "Actselejtezes", "ActKolcsonzes",
          "ActLeveltarozas", "Actevkezdes"}) {
        SCOPED_TRACE(name);
        QAction *entry = w->entry(str(name));
        ASSERT_TRUE(entry);
        w->UpdateActions();
        // Entries the administrator cannot use at this point are passed over and do not count as
        // failures.
        if (entry->isVisible() && entry->isEnabled())
            sweep.run(entry);
    }
    EXPECT_EQ(sweep.empty(), QStringList()) << sweep.dropped.join(QLatin1Char('\n')).toStdString();
    // Guards against a sweep that looked at nothing: the one country inserted above has to be
    // found in the list, hence the 1.
    EXPECT_TRUE(sweep.dropped.contains(str("TfrmTelepules.lucbOrszag: 1")))
        << sweep.dropped.join(QLatin1Char('\n')).toStdString();
    // Printed after a good run too, so it can be seen which windows and lists the sweep reached.
    std::cout << "looked at: " << sweep.windows.join(QLatin1Char(' ')).toStdString() << "\nread-only: "
              << sweep.readOnly.join(QLatin1Char(' ')).toStdString() << "\ndropped:\n"
              << sweep.dropped.join(QLatin1Char('\n')).toStdString() << std::endl;
}

KALVORA_DB_TEST_SUITE(TavrinLookupListsTest);
