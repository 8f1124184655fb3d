/*
 * Exercises a Dataset whose rows live in memory: cursor movement, edit states and events,
 * searching, calculated and lookup fields, value conversion, and the model and data source that
 * follow it. Many tests build the same four-field list with people() and fill it through add();
 * the others declare their own fields. Rows change in one cycle: append, insert or edit opens a
 * row for writing, then post stores it or cancel drops the change, and both return to Browse. Row
 * numbers count from zero, and raw currency values count ten-thousandths. The last tests cover
 * helpers that work on a field's tag or origin and on SQL parameters.
 */
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/data/DatasetModel.h"
#include "platform/data/DatasetUtils.h"

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Fields must be declared before createDataSet(), which leaves the list open and empty, so callers
// can append at once. "Nev" gets a label that differs from its name, which lets later tests tell
// which of the two reaches an error message or a column header.
std::unique_ptr<Dataset> people()
{
    auto d = std::make_unique<Dataset>();
    d->setObjectName(QStringLiteral("cdsSzemely"));
    d->addField(QStringLiteral("ID"), FieldKind::Integer);
    d->addField(QStringLiteral("Nev"), FieldKind::String, 50).setDisplayLabel(QStringLiteral("Név"));
    d->addField(QStringLiteral("Osszeg"), FieldKind::Currency);
    d->addField(QStringLiteral("Datum"), FieldKind::Date);
    d->setKeyFields({QStringLiteral("ID")});
    d->createDataSet();
    return d;
}

// Posts one complete row and leaves the cursor on it. The amount is given in ten-thousandths, so
// 12345000 means 1234.50. "Datum" is not assigned and therefore stays NULL, which a later test
// relies on.
void add(Dataset &d, int id, const QString &nev, qint64 raw = 0)
{
    d.append();
    d.fieldByName(QStringLiteral("ID"))->setAsInteger(id);
    d.fieldByName(QStringLiteral("Nev"))->setAsString(nev);
    d.fieldByName(QStringLiteral("Osszeg"))->setAsCurrency(Currency::fromRaw(raw));
    d.post();
}

} // namespace

TEST(MemoryDataset, AppendsNavigatesAndDeletes)
{
    auto d = people();
    EXPECT_TRUE(d->isActive());
    EXPECT_TRUE(d->isMemory());
    EXPECT_TRUE(d->isEmpty());
    // With no rows, both ends are reported at the same time, so a first()/eof() loop over an empty
    // list runs zero times.
    EXPECT_TRUE(d->bof());
    EXPECT_TRUE(d->eof());
    add(*d, 1, QStringLiteral("Kovács Anna"));
    add(*d, 2, QStringLiteral("Szabó Béla"));
    add(*d, 3, QStringLiteral("Tóth Csilla"));
    EXPECT_EQ(d->recordCount(), 3);

    QStringList seen;
    // Reading "nev" from a field declared as "Nev" also shows that field names are matched without
    // regard to case.
    for (d->first(); !d->eof(); d->next())
        seen << d->fieldByName(QStringLiteral("nev"))->asString();
    EXPECT_EQ(seen, (QStringList{"Kovács Anna", "Szabó Béla", "Tóth Csilla"}));
    // Running off the end sets eof but keeps the cursor on the last row, index 2. That is why the
    // prior() that follows lands on index 1, the row with ID 2.
    EXPECT_EQ(d->recNo(), 2);

    d->prior();
    EXPECT_EQ(d->fieldByName(QStringLiteral("ID"))->asInteger(), 2);
    EXPECT_FALSE(d->bof());
    // moveBy returns the distance really travelled, not the one asked for: from index 1 only one
    // step back is possible, so -5 yields -1, and being stopped there sets bof.
    EXPECT_EQ(d->moveBy(-5), -1);
    EXPECT_TRUE(d->bof());

    d->moveTo(1);
    d->remove();
    EXPECT_EQ(d->recordCount(), 2);
    // The row after the deleted one moves into its place, so the cursor stays at index 1 and now
    // reads ID 3.
    EXPECT_EQ(d->fieldByName(QStringLiteral("ID"))->asInteger(), 3);

    // Closing and opening keeps the rows; emptying drops them.
    d->close();
    d->open();
    EXPECT_EQ(d->recordCount(), 2);
    d->emptyDataSet();
    EXPECT_TRUE(d->isEmpty());
    EXPECT_THROW(d->remove(), DatasetError);
}

TEST(MemoryDataset, StatesAndEventOrder)
{
    auto d = people();
    QStringList log;
    // Builds a handler that records the event's name with the state at the moment it fires. The
    // numbers in the log are 1 for Browse, 2 for Edit and 3 for Insert. Keeping only the name
    // pointer is enough because the names passed in are string literals, which live as long as the
    // program.
    auto logger = [&log](const char *name) {
        return
            [&log, name](Dataset &ds) { log << QStringLiteral("%1:%2").arg(QLatin1String(name)).arg(int(ds.state())); };
    };
    d->beforeInsert = logger("BeforeInsert");
    d->onNewRecord = [&log](Dataset &ds) {
        log << QStringLiteral("OnNewRecord:%1").arg(int(ds.state()));
        ds.fieldByName(QStringLiteral("Nev"))->setAsString(QStringLiteral("új"));
    };
    d->afterInsert = logger("AfterInsert");
    d->beforePost = logger("BeforePost");
    d->afterPost = logger("AfterPost");
    d->beforeEdit = logger("BeforeEdit");
    d->afterEdit = logger("AfterEdit");
    d->afterCancel = logger("AfterCancel");
    d->beforeDelete = logger("BeforeDelete");
    d->afterDelete = logger("AfterDelete");
    d->onStateChange = logger("StateChange");

    d->append();
    EXPECT_EQ(d->state(), DatasetState::Insert);
    EXPECT_FALSE(d->isModified()); // values set by OnNewRecord do not count
    EXPECT_EQ(d->fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("új"));
    d->fieldByName(QStringLiteral("ID"))->setAsInteger(7);
    EXPECT_TRUE(d->isModified());
    d->post();
    EXPECT_EQ(d->state(), DatasetState::Browse);
    d->edit();
    d->cancel();
    d->remove();

    // The order is a contract for handlers. The "before" events still see the old state, and the
    // "after" events see the new one. OnNewRecord already runs in Insert, yet ahead of
    // StateChange, so defaults are in place before listeners hear of the new state. Deleting goes
    // through no state change at all.
    const QStringList expected{"BeforeInsert:1", "OnNewRecord:3", "StateChange:3",  "AfterInsert:3", "BeforePost:3",
                               "StateChange:1",  "AfterPost:1",   "BeforeEdit:1",   "StateChange:2", "AfterEdit:2",
                               "StateChange:1",  "AfterCancel:1", "BeforeDelete:1", "AfterDelete:1"};
    EXPECT_EQ(log, expected);
}

TEST(MemoryDataset, CancelOfInsertRemovesTheNewRecordAndEditRequiresEditState)
{
    auto d = people();
    add(*d, 1, QStringLiteral("A"));
    // In Browse state an assignment is refused instead of silently opening the row for editing.
    EXPECT_THROW(d->fieldByName(QStringLiteral("Nev"))->setAsString(QStringLiteral("x")), DatasetError);
    d->insert();
    // The unposted row already counts here. Cancelling takes it out again and puts the cursor back
    // on the row that was current before the insert.
    EXPECT_EQ(d->fetchedRowCount(), 2);
    d->cancel();
    EXPECT_EQ(d->fetchedRowCount(), 1);
    EXPECT_EQ(d->fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("A"));

    // Scrolling posts a modified record.
    add(*d, 2, QStringLiteral("B"));
    d->first();
    d->edit();
    d->fieldByName(QStringLiteral("Nev"))->setAsString(QStringLiteral("A2"));
    // Leaving the row has the effect of post(): the state falls back to Browse and "A2" is kept,
    // as the return to the first row confirms.
    d->next();
    EXPECT_EQ(d->state(), DatasetState::Browse);
    d->first();
    EXPECT_EQ(d->fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("A2"));

    // Edit on an empty dataset appends.
    d->emptyDataSet();
    // There is no row to edit, so the call opens a new one and the state is Insert, not Edit. Code
    // that checks only for Edit after calling edit() would miss this case.
    d->edit();
    EXPECT_EQ(d->state(), DatasetState::Insert);
}

TEST(MemoryDataset, BeforePostAbortKeepsTheRecordBeingEdited)
{
    auto d = people();
    // Abort() raises EAbort, which passes through post() to the caller. Because it is thrown
    // before anything is stored, the row stays open in Insert with its ID of 5, and the same post
    // succeeds once the name is filled in.
    d->beforePost = [](Dataset &ds) {
        if (ds.fieldByName(QStringLiteral("Nev"))->asString().isEmpty())
            Abort();
    };
    d->append();
    d->fieldByName(QStringLiteral("ID"))->setAsInteger(5);
    EXPECT_THROW(d->post(), EAbort);
    EXPECT_EQ(d->state(), DatasetState::Insert);
    EXPECT_EQ(d->fieldByName(QStringLiteral("ID"))->asInteger(), 5);
    d->fieldByName(QStringLiteral("Nev"))->setAsString(QStringLiteral("Kiss"));
    d->post();
    EXPECT_EQ(d->state(), DatasetState::Browse);
    EXPECT_EQ(d->recordCount(), 1);
}

TEST(MemoryDataset, RequiredAndReadOnlyFields)
{
    auto d = people();
    d->fieldByName(QStringLiteral("Nev"))->setRequired(true);
    d->fieldByName(QStringLiteral("Datum"))->setReadOnly(true);
    d->append();
    // A plain try block is used because the text matters too: the message must name the field by
    // its display label "Név", not by its field name "Nev".
    try {
        d->post();
        FAIL() << "a required field was left empty";
    } catch (const DatasetError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("A(z) \"Név\" mező kitöltése kötelező!"));
    }
    // A refused post leaves the row open, so the user can correct it. This also makes the next
    // check meaningful: the assignment fails because the field is read-only, not because the
    // dataset is in Browse.
    EXPECT_EQ(d->state(), DatasetState::Insert);
    EXPECT_THROW(d->fieldByName(QStringLiteral("Datum"))->setAsDate(QDate(2024, 1, 1)), DatasetError);
}

TEST(MemoryDataset, LocateWithOptions)
{
    auto d = people();
    add(*d, 1, QStringLiteral("Kovács Anna"));
    add(*d, 2, QStringLiteral("Ábel Béla"));
    add(*d, 3, QStringLiteral("kovács Ödön"));

    // An id of 0 means that no row may match; otherwise it is the ID of the row where the cursor
    // must end up.
    struct Case {
        QString value;
        Dataset::LocateOptions options;
        int id;
    };
    // "kovács" with PartialKey alone skips row 1, whose name starts with a capital K, and finds
    // row 3. "KOVÁCS Ö" ignoring case passes "Kovács Anna" because the prefix differs at its last
    // letter. "ábel" shows that case folding covers accented letters as well.
    const QList<Case> cases{
        {QStringLiteral("Kovács Anna"), Dataset::NoOptions, 1},
        {QStringLiteral("kovács anna"), Dataset::NoOptions, 0},
        {QStringLiteral("kovács anna"), Dataset::CaseInsensitive, 1},
        {QStringLiteral("kovács"), Dataset::PartialKey, 3},
        {QStringLiteral("KOVÁCS Ö"), Dataset::CaseInsensitive | Dataset::PartialKey, 3},
        {QStringLiteral("ábel"), Dataset::CaseInsensitive | Dataset::PartialKey, 2},
        {QStringLiteral("Nagy"), Dataset::CaseInsensitive | Dataset::PartialKey, 0},
    };
    for (const Case &c : cases) {
        // Starting from the first row makes the cases independent, and gives a known position for
        // the failing ones: an unsuccessful search must leave the cursor where it was, on ID 1.
        d->first();
        const bool found = d->locate(QStringLiteral("Nev"), c.value, c.options);
        EXPECT_EQ(found, c.id != 0) << c.value.toStdString();
        EXPECT_EQ(d->fieldByName(QStringLiteral("ID"))->asInteger(), c.id ? c.id : 1) << c.value.toStdString();
    }
    // Several fields; numbers match whatever their variant type.
    EXPECT_TRUE(d->locate(QStringLiteral("ID;Nev"), QVariantList{qint64(2), QStringLiteral("Ábel Béla")}));
    EXPECT_EQ(d->recNo(), 1);
    EXPECT_TRUE(d->locate(QStringLiteral("ID"), QStringLiteral("3")));
    EXPECT_EQ(d->recNo(), 2);
}

TEST(MemoryDataset, CalculatedAndLookupFields)
{
    // The town list is declared before the dataset that looks into it, since locals are destroyed
    // in reverse order and the lookup field is given this object's address.
    Dataset towns;
    towns.addField(QStringLiteral("TelepulesID"), FieldKind::Integer);
    towns.addField(QStringLiteral("TelepulesNev"), FieldKind::String, 40);
    towns.createDataSet();
    for (auto [id, name] : {std::pair{1, "Pécs"}, std::pair{2, "Győr"}}) {
        towns.append();
        towns.fieldByName(QStringLiteral("TelepulesID"))->setAsInteger(id);
        towns.fieldByName(QStringLiteral("TelepulesNev"))->setAsString(QString::fromUtf8(name));
        towns.post();
    }

    Dataset d;
    d.addField(QStringLiteral("Nev"), FieldKind::String, 30);
    d.addField(QStringLiteral("TelepulesID"), FieldKind::Integer);
    d.addField(QStringLiteral("Osszeg"), FieldKind::Currency);
    d.addCalcField(QStringLiteral("Dupla"), FieldKind::Currency);
    d.addLookupField(QStringLiteral("Telepules"), FieldKind::String, &towns, QStringLiteral("TelepulesID"),
                     QStringLiteral("TelepulesID"), QStringLiteral("TelepulesNev"), 40);
    // Derives the value from another field of the same row. Assigning a calculated field is
    // accepted inside this handler, while the same kind of assignment from outside throws further
    // down.
    d.onCalcFields = [](Dataset &ds) {
        ds.fieldByName(QStringLiteral("Dupla"))
            ->setAsCurrency(ds.fieldByName(QStringLiteral("Osszeg"))->asCurrency() * 2);
    };
    d.createDataSet();
    d.append();
    d.fieldByName(QStringLiteral("TelepulesID"))->setAsInteger(2);
    d.fieldByName(QStringLiteral("Osszeg"))->setAsString(QStringLiteral("10,25"));
    // Read before post(), so the calculation must already follow the unsaved amount: 10,25 doubled
    // is 20,50, or 205000 in ten-thousandths.
    EXPECT_EQ(d.fieldByName(QStringLiteral("Dupla"))->asCurrency(), Currency::fromRaw(205000));
    d.post();
    EXPECT_EQ(d.fieldByName(QStringLiteral("Telepules"))->asString(), QStringLiteral("Győr"));
    EXPECT_EQ(d.fieldByName(QStringLiteral("Dupla"))->displayText(), QStringLiteral("20,50"));
    EXPECT_THROW(d.fieldByName(QStringLiteral("Dupla"))->setAsInteger(1), DatasetError); // not in calc

    // A changed lookup list shows at once.
    towns.locate(QStringLiteral("TelepulesID"), 2);
    towns.edit();
    towns.fieldByName(QStringLiteral("TelepulesNev"))->setAsString(QStringLiteral("Győr-Moson"));
    towns.post();
    EXPECT_EQ(d.fieldByName(QStringLiteral("Telepules"))->asString(), QStringLiteral("Győr-Moson"));

    // So does a town added to it, and one removed from it.
    towns.append();
    towns.fieldByName(QStringLiteral("TelepulesID"))->setAsInteger(3);
    towns.fieldByName(QStringLiteral("TelepulesNev"))->setAsString(QStringLiteral("Eger"));
    towns.post();
    d.edit();
    d.fieldByName(QStringLiteral("TelepulesID"))->setAsInteger(3);
    d.post();
    EXPECT_EQ(d.fieldByName(QStringLiteral("Telepules"))->asString(), QStringLiteral("Eger"));
    ASSERT_TRUE(towns.locate(QStringLiteral("TelepulesID"), 3));
    towns.remove();
    // The row still holds town 3, but no town has that key any more, so the lookup reads as NULL
    // and not as the last name found.
    EXPECT_TRUE(d.fieldByName(QStringLiteral("Telepules"))->isNull());

    // A change made while the list's controls are disabled (its signals held back) shows at once too.
    d.edit();
    d.fieldByName(QStringLiteral("TelepulesID"))->setAsInteger(1);
    d.post();
    // Reading the name first matters: it gives any remembered result a chance to exist before the
    // list changes without sending signals.
    EXPECT_EQ(d.fieldByName(QStringLiteral("Telepules"))->asString(), QStringLiteral("Pécs"));
    towns.disableControls();
    ASSERT_TRUE(towns.locate(QStringLiteral("TelepulesID"), 1));
    towns.edit();
    towns.fieldByName(QStringLiteral("TelepulesNev"))->setAsString(QStringLiteral("Pécs-Baranya"));
    towns.post();
    EXPECT_EQ(d.fieldByName(QStringLiteral("Telepules"))->asString(), QStringLiteral("Pécs-Baranya"));
    towns.enableControls();
    EXPECT_EQ(d.fieldByName(QStringLiteral("Telepules"))->asString(), QStringLiteral("Pécs-Baranya"));
}

TEST(MemoryDataset, RowsKeepTheirValuesThroughInsertsDeletesAndNewFields)
{
    auto d = people();
    // The amount is tied to the ID, 10000 being one whole unit, so a value that ended up in the
    // wrong row can be recognised: row 4 must hold 40000.
    for (int id = 1; id <= 5; ++id)
        add(*d, id, QStringLiteral("Név %1").arg(id), id * 10000);
    // Walks the whole list and so leaves the cursor on the last row, which is why the steps below
    // locate their row again after calling it.
    auto ids = [&d] {
        QList<int> out;
        for (d->first(); !d->eof(); d->next())
            out << d->fieldByName(QStringLiteral("ID"))->asInteger();
        return out;
    };
    // An insert in the middle and a delete move the rows after them, values and all.
    ASSERT_TRUE(d->locate(QStringLiteral("ID"), 3));
    // insert() places the new row before the current one, so 9 lands between 2 and 3, whereas
    // append() would have put it at the end.
    d->insert();
    d->fieldByName(QStringLiteral("ID"))->setAsInteger(9);
    d->fieldByName(QStringLiteral("Nev"))->setAsString(QStringLiteral("Új"));
    d->post();
    EXPECT_EQ(ids(), (QList<int>{1, 2, 9, 3, 4, 5}));
    ASSERT_TRUE(d->locate(QStringLiteral("ID"), 2));
    d->remove();
    EXPECT_EQ(ids(), (QList<int>{1, 9, 3, 4, 5}));
    ASSERT_TRUE(d->locate(QStringLiteral("ID"), 4));
    EXPECT_EQ(d->fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("Név 4"));
    EXPECT_EQ(d->fieldByName(QStringLiteral("Osszeg"))->asCurrency().raw(), 40000);
    EXPECT_TRUE(d->fieldByName(QStringLiteral("Datum"))->isNull());
    // A field declared while the list is closed reads NULL in the rows it holds, and takes values.
    d->close();
    d->addField(QStringLiteral("Megj"), FieldKind::String, 20);
    d->open();
    EXPECT_EQ(d->recordCount(), 5);
    ASSERT_TRUE(d->locate(QStringLiteral("ID"), 3));
    EXPECT_TRUE(d->fieldByName(QStringLiteral("Megj"))->isNull());
    EXPECT_EQ(d->fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("Név 3"));
    d->edit();
    d->fieldByName(QStringLiteral("Megj"))->setAsString(QStringLiteral("x"));
    d->post();
    EXPECT_EQ(d->fieldByName(QStringLiteral("Megj"))->asString(), QStringLiteral("x"));
    // valueAt reads a field at a given row index; passing the current index must give the same
    // value as reading through the cursor.
    EXPECT_EQ(d->fieldByName(QStringLiteral("Nev"))->valueAt(d->recNo()).toString(), QStringLiteral("Név 3"));
}

TEST(MemoryDataset, QuotedTextInADateFormatIsShownAsWritten)
{
    Dataset d;
    // Letters inside quotes are copied as they are and the quotes themselves vanish, with either
    // double or single marks. Outside them "mm" is the month and "nn" the minutes, giving 03 and
    // 05 here.
    d.addField(QStringLiteral("Ido"), FieldKind::DateTime).setDisplayFormat(QStringLiteral("yyyy.mm.dd \"kor\" hh:nn"));
    d.addField(QStringLiteral("Ora"), FieldKind::Time).setDisplayFormat(QStringLiteral("hh 'óra' nn"));
    d.createDataSet();
    d.append();
    d.fieldByName(QStringLiteral("Ido"))->setAsDateTime(QDateTime(QDate(2024, 3, 1), QTime(18, 5)));
    d.fieldByName(QStringLiteral("Ora"))->setValue(QTime(7, 30));
    d.post();
    EXPECT_EQ(d.fieldByName(QStringLiteral("Ido"))->displayText(), QStringLiteral("2024.03.01 kor 18:05"));
    EXPECT_EQ(d.fieldByName(QStringLiteral("Ora"))->displayText(), QStringLiteral("07 óra 30"));
}

TEST(MemoryDataset, ValuesAreReadByKindAndShownInTheSystemsFormats)
{
    Dataset d;
    d.addField(QStringLiteral("Penz"), FieldKind::Currency);
    d.addField(QStringLiteral("Szam"), FieldKind::Float).setDisplayFormat(QStringLiteral("#,##0.00"));
    d.addField(QStringLiteral("Db"), FieldKind::Integer);
    d.addField(QStringLiteral("Nap"), FieldKind::Date);
    d.addField(QStringLiteral("Ido"), FieldKind::DateTime).setDisplayFormat(QStringLiteral("yyyy.mm.dd hh:nn"));
    d.addField(QStringLiteral("Igaz"), FieldKind::Boolean);
    d.createDataSet();
    d.append();
    // Spaces between the digit groups and a decimal comma are accepted on input, and the next
    // field shows that a decimal point is too. The amount becomes 12345675050 in ten-thousandths,
    // beyond the range of a 32-bit integer.
    d.fieldByName(QStringLiteral("Penz"))->setAsString(QStringLiteral("1 234 567,505"));
    d.fieldByName(QStringLiteral("Szam"))->setAsString(QStringLiteral("-1234.5"));
    d.fieldByName(QStringLiteral("Db"))->setAsString(QStringLiteral("42"));
    d.fieldByName(QStringLiteral("Nap"))->setAsString(QStringLiteral("2024.02.29"));
    d.fieldByName(QStringLiteral("Ido"))->setAsDateTime(QDateTime(QDate(2024, 3, 1), QTime(8, 5, 9)));
    d.fieldByName(QStringLiteral("Igaz"))->setAsBoolean(true);
    d.post();

    EXPECT_EQ(d.fieldByName(QStringLiteral("Penz"))->asCurrency(), Currency::fromRaw(12345675050));
    // The stored value keeps its third decimal; only the text is rounded to two, so ,505 is shown
    // as ,51.
    EXPECT_EQ(d.fieldByName(QStringLiteral("Penz"))->displayText(), QStringLiteral("1 234 567,51"));
    // The comma and point in the format are placeholders: the output uses a space between
    // thousands and a comma before the decimals.
    EXPECT_EQ(d.fieldByName(QStringLiteral("Szam"))->displayText(), QStringLiteral("-1 234,50"));
    EXPECT_EQ(d.fieldByName(QStringLiteral("Db"))->asInteger(), 42);
    EXPECT_EQ(d.fieldByName(QStringLiteral("Nap"))->displayText(), QStringLiteral("2024.02.29"));
    EXPECT_EQ(d.fieldByName(QStringLiteral("Ido"))->displayText(), QStringLiteral("2024.03.01 08:05"));
    EXPECT_EQ(d.fieldByName(QStringLiteral("Igaz"))->displayText(), QStringLiteral("Igen"));

    d.edit();
    EXPECT_THROW(d.fieldByName(QStringLiteral("Db"))->setAsString(QStringLiteral("12a")), DatasetError);
    EXPECT_THROW(d.fieldByName(QStringLiteral("Nap"))->setAsString(QStringLiteral("2024.13.01")), DatasetError);
    EXPECT_EQ(d.fieldByName(QStringLiteral("Db"))->asInteger(), 42); // a refused value changes nothing
    // Empty text clears the field to NULL, unlike "12a", which is refused. The cancel that follows
    // brings back the posted 42.
    d.fieldByName(QStringLiteral("Db"))->setAsString(QString());
    EXPECT_TRUE(d.fieldByName(QStringLiteral("Db"))->isNull());
    d.cancel();
    EXPECT_EQ(d.fieldByName(QStringLiteral("Db"))->asInteger(), 42);
}

TEST(MemoryDataset, TwoSectionFormatsShowNegativeAmountsByTheirSecondSection)
{
    // The second section supplies its own minus sign, so the amount is formatted without one;
    // otherwise the sign would appear twice.
    const QString format = QStringLiteral("#,##0.00 HUF;- #,##0.00 HUF");
    EXPECT_EQ(FormatNumber(Currency::fromRaw(114300000), format), QStringLiteral("11 430,00 HUF"));
    // The raw value is -1270.4999, which rounds to 1270.50 at two decimals.
    EXPECT_EQ(FormatNumber(Currency::fromRaw(-12704999), format), QStringLiteral("- 1 270,50 HUF"));
    // Zero belongs to the first section. With a single section, as in the next check, the minus is
    // added automatically and survives even though the whole part is 0.
    EXPECT_EQ(FormatNumber(Currency(), QStringLiteral("#,##0;- #,##0")), QStringLiteral("0"));
    EXPECT_EQ(FormatNumber(Currency::fromRaw(-5000), QStringLiteral("#,##0.00")), QStringLiteral("-0,50"));
}

TEST(MemoryDataset, DisableControlsBatchesNotifications)
{
    auto d = people();
    DataSource source(d.get());
    // The spies are attached after people() has opened the list, so signals sent while it was
    // being created cannot affect the counts.
    QSignalSpy resets(d.get(), &Dataset::reset);
    QSignalSpy inserted(d.get(), &Dataset::rowInserted);
    QSignalSpy changes(&source, &DataSource::dataChanged);
    int scrolls = 0;
    d->afterScroll = [&scrolls](Dataset &) { ++scrolls; };
    d->disableControls();
    for (int i = 1; i <= 5; ++i)
        add(*d, i, QStringLiteral("N%1").arg(i));
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_GT(scrolls, 0); // the dataset's own events still run
    d->enableControls();
    // Five inserts made while notifications were held back are replaced by one reset; they are not
    // replayed as single row signals, so listeners must reload the whole list.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_GT(changes.count(), 0);
}

TEST(MemoryDataset, ModelShowsVisibleFieldsAndFollowsTheCurrentRecord)
{
    auto d = people();
    add(*d, 1, QStringLiteral("Kovács"), 12345000);
    add(*d, 2, QStringLiteral("Szabó"), -5000);
    d->fieldByName(QStringLiteral("ID"))->setVisible(false);
    DatasetModel model(d.get());
    // Four fields less the hidden ID leave three columns, so column 0 is the name and column 1 the
    // amount. Column numbers therefore do not match field positions.
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Név"));
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("1 234,50"));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("-0,50"));
    // The default role gives formatted text, while ValueRole gives the typed Currency with its
    // exact amount.
    EXPECT_EQ(model.data(model.index(1, 1), DatasetModel::ValueRole).value<Currency>(), Currency::fromRaw(-5000));

    QItemSelectionModel selection(&model);
    // The binding works both ways: moving the dataset moves the selection, and selecting another
    // row in the view moves the dataset's cursor.
    model.bindSelection(&selection);
    d->first();
    EXPECT_EQ(selection.currentIndex().row(), 0);
    selection.setCurrentIndex(model.index(1, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(d->recNo(), 1);
    d->append();
    // The model shows the unposted row as soon as it is opened, and must drop it again on cancel.
    EXPECT_EQ(model.rowCount(), 3);
    d->cancel();
    EXPECT_EQ(model.rowCount(), 2);
    d->remove();
    EXPECT_EQ(model.rowCount(), 1);
}

TEST(DatasetUtils, FindFieldtag)
{
    Dataset d;
    Field &f = d.addField(QStringLiteral("A"), FieldKind::String, 5);
    struct Case {
        int tag;
        int flag;
        bool any;
        bool expected;
    };
    // Only negative tags carry flags, held as bits of the tag's magnitude: -33 stands for 32 + 1,
    // so 32 matches and 8 does not. Testing the negative number's own bits would give the opposite
    // answers for those two. With "any" set, a negative tag is enough even without the bit, as -16
    // against 1 shows.
    const QList<Case> cases{
        {0, 1, false, false},     {0, 1, true, false},    {1, 1, false, false},   {1, 1, true, false},
        {-1, 1, false, true},     {-33, 32, false, true}, {-33, 33, false, true}, {-33, 8, false, false},
        {-9, 1 | 8, false, true}, {-16, 1, false, false}, {-16, 1, true, true},
    };
    for (const Case &c : cases) {
        f.setTag(c.tag);
        EXPECT_EQ(FindFieldtag(&f, c.flag, c.any), c.expected) << c.tag << " " << c.flag << " " << c.any;
    }
    EXPECT_FALSE(FindFieldtag(nullptr, 1, true));
}

TEST(DatasetUtils, ParametersAreFoundOutsideQuotesAndComments)
{
    Dataset d;
    // Parameter-like text is placed in both kinds of quotes and both kinds of comments, along with
    // a "::" cast. The line break is essential: it ends the "--" comment, without which the real
    // parameters after it would be commented out as well.
    d.setSql(QStringLiteral("SELECT ':NEM', \"x:NEM\", a::integer -- :NEM\n"
                            "FROM T /* :NEM */ WHERE A=:AKTIV AND B>=:Datum AND C=:aktiv"));
    // Names differing only in case are one parameter, listed once in the spelling seen first.
    // setParam matches the same way, so "DATUM" fills "Datum", and the report keeps the spelling
    // and order from the SQL.
    EXPECT_EQ(d.paramNames(), (QStringList{"AKTIV", "Datum"}));
    d.setParam(QStringLiteral("aktiv"), 1);
    d.setParam(QStringLiteral("DATUM"), QDate(2024, 5, 6));
    EXPECT_EQ(GetAdoQueyReadParametersNameAndValue(d), QStringLiteral("AKTIV: 1\nDatum: 2024.05.06\n"));
}

TEST(DatasetUtils, CastAIFoldsTheOriginOnce)
{
    Dataset d;
    Field &a = d.addField(QStringLiteral("Nev"), FieldKind::String, 5);
    Field &b = d.addField(QStringLiteral("Kod"), FieldKind::String, 5);
    a.setOrigin(QStringLiteral("U.Nev"));
    CastAI({&a, &b});
    // Repeating the call on a field already wrapped must not nest the function a second time. A
    // field without an origin has nothing to wrap and stays empty.
    CastAI({&a});
    EXPECT_EQ(a.origin(), QStringLiteral("kv_fold(U.Nev)"));
    EXPECT_TRUE(b.origin().isEmpty());
}
