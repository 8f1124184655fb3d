// The address registers' statements and rules apart from the windows, the unique rules of the
// tables and the schema step's upgrade of older rows; on both engines.

#include "CimTestSupport.h"

#include "common/model/addresses/CimService.h"
#include "database/Schema.h"

using namespace admintest;
using namespace cimtest;

// Runs the service's list statements through a dataset, as a window would, and tries raw inserts
// to see what the tables themselves refuse.
class CimServiceTest : public CimTest {
protected:
    // The values of field in the rows of sql ordered on order.
    QStringList listed(const QStringList &sql, const QString &order, int szulHely = -1)
    {
        // Takes the field name from a qualified column: "T.IrSzam" gives "IrSzam". Without a dot
        // indexOf returns -1, so the cut starts at 0 and the name stays whole.
        const QString column = order.mid(order.indexOf(QLatin1Char('.')) + 1);
        Dataset list;
        list.setConnectionName(TDataModule1::adbOmniraName);
        // The statements come without an ORDER BY, so a caller may add another AND condition
        // before the order is put on the end.
        list.setSql(sql + QStringList{QStringLiteral("ORDER BY ") + order});
        // The parameter belongs to the settlement list only. The default of -1 means it is not
        // set, as for the street and public-space type lists.
        if (szulHely >= 0)
            list.setParam(QStringLiteral("SzulHely"), szulHely);
        list.open();
        return column_(list, column);
    }
    static QStringList column_(Dataset &list, const QString &column)
    {
        QStringList out;
        for (list.first(); !list.eof(); list.next())
            out << list.fieldByName(column)->asString();
        return out;
    }
    // Whether the engine takes the row.
    bool accepts(const QString &sql, const QVariantList &binds)
    {
        // A refused row is an expected answer here, so the failure is returned instead of being
        // reported. The result does not tell the reason, so a test must make sure that only the
        // rule it means is broken.
        QSqlQuery q(conn());
        q.prepare(sql);
        // The values are bound by position and must follow the order of the question marks.
        for (const QVariant &v : binds)
            q.addBindValue(v);
        return q.exec();
    }
};

TEST_P(CimServiceTest, TheListsHoldTheActiveRowsAndThePlaceOfBirthModeTheLowestKeyOfEachName)
{
    const int hu = addOrszag(QStringLiteral("Magyarország"), QStringLiteral("HU"));
    const int first = addTelepules(QStringLiteral("Budapest"), QStringLiteral("1011"), hu);
    addTelepules(QStringLiteral("Budapest"), QStringLiteral("1012"), hu);
    addTelepules(QStringLiteral("Pécs"), QStringLiteral("7600"), hu);
    // Recorded as inactive, so neither mode may list Szeged.
    addTelepules(QStringLiteral("Szeged"), QStringLiteral("6720"), hu, false);
    const QStringList sql = CimService::telepulesListSql();
    EXPECT_EQ(listed(sql, QStringLiteral("T.IrSzam"), 0),
              (QStringList{QStringLiteral("1011"), QStringLiteral("1012"), QStringLiteral("7600")}));
    // In place-of-birth mode Budapest appears once. Of its two rows, 1011 was added first and has
    // the lower key, so 1012 drops out.
    EXPECT_EQ(listed(sql, QStringLiteral("T.IrSzam"), 1),
              (QStringList{QStringLiteral("1011"), QStringLiteral("7600")}));
    // An extra condition can follow the statement directly, and the country's name can be used for
    // the order even in place-of-birth mode.
    EXPECT_EQ(listed(sql + QStringList{QStringLiteral("AND T.TelepulesID = %1").arg(first)},
                     QStringLiteral("O.OrszagNev"), 1),
              QStringList{QStringLiteral("Magyarország")});

    const int utca = addJelleg(QStringLiteral("utca"));
    addUtca(QStringLiteral("Fő"), utca, QStringLiteral("utca"));
    addUtca(QStringLiteral("Régi"), utca, QStringLiteral("utca"), false);
    EXPECT_EQ(listed(CimService::utcaListSql(), QStringLiteral("U.UtcaNev")), QStringList{QStringLiteral("Fő utca")});
    // The public-space types ship with the database, each name once.
    QStringList jellegek = listed(CimService::kozterJellegListSql(), QStringLiteral("Megnevezes"));
    for (const char *nev : {"utca", "út", "tér", "köz", "körút"})
        EXPECT_TRUE(jellegek.contains(QString::fromUtf8(nev))) << nev;
    // removeDuplicates returns how many entries it took out, so 0 means that each name occurs
    // once.
    EXPECT_EQ(jellegek.removeDuplicates(), 0);
}

TEST_P(CimServiceTest, TheRememberedCountryCountsOnlyWhileItExists)
{
    const int hu = addOrszag(QStringLiteral("Magyarország"), QStringLiteral("HU"));
    const int at = addOrszag(QStringLiteral("Ausztria"), QStringLiteral("AT"));
    // The country existed and was then deleted, so its id is one that a program could well have
    // remembered.
    exec(QStringLiteral("DELETE FROM CimOrszag WHERE OrszagID = ?"), {at});
    const CimService service(conn());
    // An existing id comes back unchanged. A deleted one, 0 and null all come back as null, so the
    // caller has a single case to handle.
    EXPECT_EQ(service.existingOrszag(hu).toInt(), hu);
    EXPECT_TRUE(service.existingOrszag(at).isNull());
    EXPECT_TRUE(service.existingOrszag(0).isNull());
    EXPECT_TRUE(service.existingOrszag(QVariant()).isNull());

    const int ter = addJelleg(QStringLiteral("tér"));
    EXPECT_EQ(service.jellegNev(ter), QStringLiteral("tér"));
    // A null type gives an empty name and not an error.
    EXPECT_EQ(service.jellegNev(QVariant()), QString());
    EXPECT_EQ(CimService::utcaNev(QStringLiteral("Kossuth Lajos"), QStringLiteral("tér")),
              QStringLiteral("Kossuth Lajos tér"));
}

TEST_P(CimServiceTest, TheTablesRefuseDuplicates)
{
    const int hu = addOrszag(QStringLiteral("Magyarország"), QStringLiteral("HU"));
    const int at = addOrszag(QStringLiteral("Ausztria"), QStringLiteral("AT"));
    addTelepules(QStringLiteral("Budapest"), QStringLiteral("1011"), hu);
    const QString telepules = QStringLiteral(
        "INSERT INTO CimTelepules (TelepulesNev, IrSzam, OrszagID) VALUES (?, ?, ?)");
    struct Case {
        const char *nev, *irSzam;
        // A variant, so that a case can hold a typed null for a settlement without a country.
        QVariant orszag;
        bool accepted;
    };
    // The cases build on each other and on the row added above, so their order matters. The first
    // repeats that row and is refused; the next two differ in postcode or country. The last two
    // are identical, yet both are accepted, because rows without a country do not count as
    // duplicates.
    const Case cases[] = {
        {"Budapest", "1011", hu, false},
        {"Budapest", "1012", hu, true},
        {"Budapest", "1011", at, true},
        {"Budapest", "1011", QVariant(QMetaType::fromType<int>()), true}, // rows without a country
        {"Budapest", "1011", QVariant(QMetaType::fromType<int>()), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.irSzam);
        EXPECT_EQ(accepts(telepules, {QString::fromUtf8(c.nev), QString::fromUtf8(c.irSzam), c.orszag}), c.accepted);
    }
    const int utca = addJelleg(QStringLiteral("utca"));
    EXPECT_FALSE(
        accepts(QStringLiteral("INSERT INTO CimKozterJellege (Megnevezes) VALUES (?)"), {QStringLiteral("utca")}));
    addUtca(QStringLiteral("Fő"), utca, QStringLiteral("utca"));
    // Both the name and the type match the street just added, which is what makes it a duplicate.
    EXPECT_FALSE(accepts(QStringLiteral("INSERT INTO CimUtca (KozteruletNev, JellegID, UtcaNev) VALUES (?, ?, ?)"),
                         {QStringLiteral("Fő"), utca, QStringLiteral("Fő utca")}));
    // The name is new, so only the group 999, which does not exist, can be the reason for the
    // refusal.
    EXPECT_FALSE(accepts(QStringLiteral("INSERT INTO CimUtca (KozteruletNev, JellegID, CsoportID) VALUES (?, ?, ?)"),
                         {QStringLiteral("Új"), utca, 999}))
        << "the group refers to the street groups";
}

KALVORA_DB_TEST_SUITE(CimServiceTest);

// The step completing the address tables keeps the rows recorded before it.
class CimSchemaTest : public DbTest {
protected:
    // Only opens the connection. The schema is left to the test, which has to build it in two
    // stages.
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QString error;
        ASSERT_TRUE(db->open(QStringLiteral("cimschema"), &error)) << error.toStdString();
        conn = QSqlDatabase::database(QStringLiteral("cimschema"), false);
    }
    void TearDown() override
    {
        // Qt expects no QSqlDatabase copy to be in use when a connection is removed, so the member
        // is emptied before the base class cleans up.
        conn = QSqlDatabase();
        DbTest::TearDown();
    }
    QSqlDatabase conn;
};

TEST_P(CimSchemaTest, OlderSettlementsAndStreetsSurviveTheStep)
{
    QList<SchemaStep> before;
    // The version is looked up by series and name, so renumbering the steps does not break the
    // test. If it stays 0 the step was not found, and the assertion below stops the test.
    int cimStep = 0;
    for (const SchemaStep &step : Schema::builtInSteps())
        if (step.series == QLatin1String("registers") && step.name == QLatin1String("cim"))
            cimStep = step.version;
    ASSERT_GT(cimStep, 0);
    // the database as it stood before the step: the series before it and its own earlier steps
    const qsizetype registers = Schema::seriesOrder().indexOf(QLatin1String("registers"));
    // Takes all steps of the earlier series, and from the registers series only those with a lower
    // version. If the cim step had version 4, steps 1 to 3 would be taken, and the step itself is
    // left for the second update.
    for (const SchemaStep &step : Schema::builtInSteps()) {
        const qsizetype series = Schema::seriesOrder().indexOf(step.series);
        if (series < registers || (series == registers && step.version < cimStep))
            before << step;
    }
    QString error;
    ASSERT_TRUE(Schema::update(conn, before, &error)) << error.toStdString();
    // The same settlement is recorded twice on purpose. Neither row has a country, so the step's
    // unique rule must let both stay.
    runTestSql(conn, QStringLiteral("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('7600', 'Pécs')"));
    runTestSql(conn, QStringLiteral("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('7600', 'Pécs')"));
    runTestSql(conn, QStringLiteral("INSERT INTO CimKozterJellege (Megnevezes) VALUES ('utca')"));
    runTestSql(conn, QStringLiteral("INSERT INTO CimUtca (KozteruletNev, UtcaNev) VALUES ('Fő', 'Fő')"));
    // Two streets with neither a full name nor a type, so the step also meets rows with those
    // columns empty.
    runTestSql(conn, QStringLiteral("INSERT INTO CimUtca (KozteruletNev) VALUES ('Kis')"));
    runTestSql(conn, QStringLiteral("INSERT INTO CimUtca (KozteruletNev) VALUES ('Nagy')"));

    // Without a list of steps the update runs the built-in ones, so the cim step now meets the
    // rows recorded above.
    ASSERT_TRUE(Schema::update(conn, &error)) << error.toStdString();
    // Both settlements must still be there, marked active, with the references to other tables
    // left null and not filled with a guess.
    QSqlQuery q = runTestSql(conn,
                             QStringLiteral("SELECT COUNT(*) FROM CimTelepules WHERE Aktiv = 1 AND OrszagID IS NULL "
                                            "AND PTellKodID IS NULL"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    // The three streets must be kept in the same way: active and in no group.
    q = runTestSql(conn, QStringLiteral("SELECT COUNT(*) FROM CimUtca WHERE Aktiv = 1 AND CsoportID IS NULL"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
    // The office's own public-space types are kept as they were: no shipped type joins them.
    q = runTestSql(conn, QStringLiteral("SELECT Megnevezes FROM CimKozterJellege"));
    QStringList jellegek;
    while (q.next())
        jellegek << q.value(0).toString();
    EXPECT_EQ(jellegek, QStringList{QStringLiteral("utca")});
}

KALVORA_DB_TEST_SUITE(CimSchemaTest);
