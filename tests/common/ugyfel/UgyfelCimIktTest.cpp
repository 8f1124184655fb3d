// The registry's variant of the client's addresses: the address types it offers (module bit
// 2048) and its rule against two equal addresses.

#include "UgyfelCimTestSupport.h"

#include "common/ui/clients/UgyfelCim.h"
#include "platform/data/Dataset.h"

using namespace admintest;
using namespace ugyfelcimtest;

using UgyfelCimIktOnBothEnginesTest = UgyfelCimTest;

// The two stored rows stay the same while the cases vary the arguments of EqualCount. After the
// exact match, most cases change one part only, so the traced name of a failing case tells which
// part the comparison overlooked.
TEST_P(UgyfelCimIktOnBothEnginesTest, EqualAddressesAreCountedBySettlementStreetHouseNumberAndType)
{
    UgyfelCimService s(
        TDataModule1::adbOmniraName,
        UgyfelCimService::TempTableName(QStringLiteral("#SzeUgyfelCim_%1").arg(Dialect::newTempNumber())));
    s.CreateTable();
    // Fills only the four compared columns and returns the new row's CimID. The highest id is the
    // new one because only this test inserts into the table.
    const auto add = [&](int tipus, const QVariant &telepules, const QVariant &utca, const QVariant &hazszam) {
        exec(QStringLiteral("INSERT INTO %1 (CimTipusID, TelepulesID, UtcaID, Hazszam) VALUES (?, ?, ?, ?)")
                 .arg(s.tableName()),
             {tipus, telepules, utca, hazszam});
        return value(QStringLiteral("SELECT MAX(CimID) FROM %1").arg(s.tableName()));
    };
    // Null variants that still carry a type, so the insert binds NULL and not 0 or an empty text.
    const QVariant noStreet(QMetaType::fromType<int>());
    const QVariant noText(QMetaType::fromType<QString>());
    const QVariant elso = add(1, pecs, fo, QStringLiteral("7"));
    // The type 2 row has NULL for both street and house number. It must match a search with no
    // street and an empty number (the last case, count 1), but not Fő 7 with type 2 (count 0).
    add(2, pecs, noStreet, noText);
    struct Case {
        const char *what;
        QVariant telepules, utca;
        QString hazszam;
        int tipus;
        // The CimID to leave out of the count. Null leaves out nothing; with the id of the first
        // row the same search drops from 1 to 0, as needed when an address is compared while it is
        // itself being modified.
        QVariant except;
        int count;
    } cases[] = {
        {"equal", pecs, fo, QStringLiteral("7"), 1, QVariant(), 1},
        {"the row itself left out", pecs, fo, QStringLiteral("7"), 1, elso, 0},
        {"another house number", pecs, fo, QStringLiteral("7/A"), 1, QVariant(), 0},
        {"another street", pecs, kossuth, QStringLiteral("7"), 1, QVariant(), 0},
        {"another settlement", szeged, fo, QStringLiteral("7"), 1, QVariant(), 0},
        {"another type", pecs, fo, QStringLiteral("7"), 2, QVariant(), 0},
        {"no street and no number equal empty ones", pecs, noStreet, QString(), 2, QVariant(), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(s.EqualCount(c.telepules, c.utca, c.hazszam, c.tipus, c.except), c.count);
    }
    s.DropTable();
}

TEST_P(UgyfelCimIktOnBothEnginesTest, TheRegistryOffersItsOwnAddressTypesWhileEditing)
{
    // The cases overwrite the program type in the shared identity object, so its value is kept
    // here and put back after the loop.
    const int saved = programIdentity().ProgramType;
    Dataset master;
    master.addField(QStringLiteral("UgyfelID"), FieldKind::Integer);
    master.createDataSet();
    master.append();
    // no control: the client window's record the page belongs to
    master.fieldByName(QStringLiteral("UgyfelID"))->setValue(ugyfel);
    master.post();
    struct Case {
        int programType;
        QList<int> types;
    } cases[] = {{12, {1, 2}}, {14, {1, 2, 3, 4}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.programType);
        // Set before the page is built, so every step of opening and loading sees the type of this
        // round.
        programIdentity().ProgramType = c.programType;
        TframeUgyfelCim page;
        page.Open(m_admin, &master, nullptr, QString(),
                  QStringLiteral("#SzeUgyfelCim_") + QString::number(Dialect::newTempNumber()));
        // The order matters: the client goes into edit, its addresses are loaded, then the buttons
        // are refreshed. A disabled action ignores trigger(), so no new address would be started
        // otherwise.
        master.edit();
        page.RefreshCim(ugyfel);
        page.UpdateButtons();
        page.aCimUj->trigger();
        ASSERT_TRUE(page.IsEditing());
        QList<int> types;
        for (page.qCimTipus->first(); !page.qCimTipus->eof(); page.qCimTipus->next())
            types << page.qCimTipus->fieldByName(QStringLiteral("ID"))->asInteger();
        // The order of the offered types is not under test, only which ones there are.
        std::sort(types.begin(), types.end());
        EXPECT_EQ(types, c.types);
        // The address is dropped before the client's edit, which leaves the master ready for the
        // edit() of the next round.
        page.CancelCim();
        master.cancel();
    }
    programIdentity().ProgramType = saved;
}

KALVORA_DB_TEST_SUITE(UgyfelCimIktOnBothEnginesTest);
