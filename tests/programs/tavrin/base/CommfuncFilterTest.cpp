// The registry's list filter on a small window of its own (a list, a grid, a filter panel):
// each kind of filter control over each kind of field, as SQL text, bound values and the rows
// selected, on both engines; typed text that looks like SQL; an origin of two columns; the
// sort; two windows side by side; a statement the engine rejects. Then the small routines.

#include "common/model/base/ErrorLog.h"
#include "common/ui/controls/DateFilterPanel.h"
#include "common/ui/lists/ListRoutines.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/base/CommfuncFilter.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestText.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <memory>

// A list window of the registry reduced to what the filter routines touch.
class FilterWindow {
public:
    // The order matters: fields are declared on the closed dataset, the grid and source are
    // linked, the list is opened, and InitFilter comes last, on the open list. The tests read
    // UnfilteredSQL from there on.
    explicit FilterWindow(const QString &connection)
    {
        quList = new Dataset(&widget);
        quList->setConnectionName(connection);
        quList->setSql(str("SELECT ID, Nev, Nev2, Kod, Kor, Szul, Rogz, Aktiv, Tipus FROM IktSzuro"));
        // Each field's origin is its own column name, which is why the expected conditions below
        // name the bare columns. The returned reference lets a date field add its display format.
        auto declare = [&](const char *name, FieldKind kind, const char *label) -> Field & {
            return quList->addField(str(name), kind).setDisplayLabel(str(label)).setOrigin(str(name));
        };
        declare("ID", FieldKind::Integer, "Azonosító");
        declare("Nev", FieldKind::String, "Név");
        declare("Nev2", FieldKind::String, "Másik név");
        declare("Kod", FieldKind::String, "Kód");
        declare("Kor", FieldKind::Integer, "Kor");
        declare("Szul", FieldKind::Date, "Született").setDisplayFormat(str("yyyy.mm.dd"));
        declare("Rogz", FieldKind::DateTime, "Rögzítve").setDisplayFormat(str("yyyy.mm.dd hh:nn"));
        declare("Aktiv", FieldKind::Boolean, "Aktív");
        declare("Tipus", FieldKind::Integer, "Típus");
        dsList = new DataSource(quList, &widget);
        dbgList = new DBGrid(&widget);
        dbgList->setDataSource(dsList);
        plFilter = new QWidget(&widget);
        lbSzukites = new QLabel(str("Szűkítés"), &widget);
        quList->open();
        filter.InitFilter(*quList);
    }

    // A filter control of the panel over the field.
    template <class Control>
    Control *cell(const char *fieldName, Control *control)
    {
        // The control gets tied to the field here. It is handed back with its own type, so a test
        // can go on to set a date or retype the text.
        AddFilterCell(plFilter, control, *quList->fieldByName(str(fieldName)), nullptr);
        return control;
    }
    // A blank item always takes index 0, so the given items start at 1: with {"Első", 1},
    // {"Második", 2} index 2 is "Második" with key 2. An item given an empty QVariant carries no
    // key, as in the yes/no combos.
    QComboBox *keyedCombo(const char *fieldName, const QList<QPair<const char *, QVariant>> &items)
    {
        auto *combo = cell(fieldName, new QComboBox(plFilter));
        combo->addItem(str(" "));
        for (const auto &item : items)
            combo->addItem(str(item.first), item.second);
        return combo;
    }

    // Starts from UnfilteredSQL at each call, not from the statement now in the dataset, so a
    // second call replaces the earlier filter instead of adding to it. The result is false when
    // the engine rejects the statement.
    bool apply() { return filter.AssembleWhereOrderBy(*quList, filter.UnfilteredSQL, dbgList, lbSzukites, plFilter); }
    // Walks the dataset itself, so the current row is moved to the end. The IDs come in the list's
    // own order, which the sort test relies on.
    QList<int> ids()
    {
        QList<int> out;
        for (quList->first(); !quList->eof(); quList->next())
            out << quList->fieldByName(str("ID"))->asInteger();
        return out;
    }

    // Declared first and so destroyed last: the filter member goes while the panel, the label and
    // the controls still exist. The raw pointers below are not deleted by hand, since the widget
    // is given as parent.
    QWidget widget;
    Dataset *quList;
    DataSource *dsList;
    DBGrid *dbgList;
    QWidget *plFilter;
    QLabel *lbSzukites;
    CommfuncFilter filter;
};

// The user's data folder of one test: the error log and the temporary files go there.
class FilterDataFolder {
public:
    // The old value is read in the initialisers, before the body overwrites the variable. Anything
    // that writes to the error log must come after this object is built.
    FilterDataFolder()
        : m_old(qgetenv("XDG_DATA_HOME")),
          m_had(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", m_dir.path().toUtf8());
    }
    ~FilterDataFolder()
    {
        // An unset variable and an empty one both read as an empty QByteArray, so the flag decides
        // between putting the old value back and removing the variable.
        if (m_had)
            qputenv("XDG_DATA_HOME", m_old);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    // A copy would put the environment back a second time, at the wrong moment.
    FilterDataFolder(const FilterDataFolder &) = delete;
    FilterDataFolder &operator=(const FilterDataFolder &) = delete;

    // Gives an empty string when the log can't be opened, so a missing log shows up as a failed
    // text check in the test.
    QString errorLog() const
    {
        QFile f(ErrorLogFileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    // Removes the folder in its own destructor, which runs after the body of ~FilterDataFolder, so
    // the variable no longer points there by then.
    QTemporaryDir m_dir;
    QByteArray m_old;
    bool m_had;
};

// Each test gets the table filled anew by rows(). The windows reach the same database through the
// name of conn, not through the handle itself.
class CommfuncFilterDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before db is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        QString error;
        ASSERT_TRUE(db->open(str("commfuncfilter"), &error)) << error.toStdString();
        // The false asks for the handle without opening the connection, which db->open has just
        // done.
        conn = QSqlDatabase::database(str("commfuncfilter"), false);
        d = &Dialect::of(conn);
        rows();
    }
    void TearDown() override
    {
        // Drops this copy of the handle first. Qt warns that a connection is still in use if it is
        // removed while a copy is alive.
        conn = QSqlDatabase();
        DbTest::TearDown();
    }

    void rows()
    {
        // The column types come from the dialect, so one CREATE TABLE text serves both engines.
        runTestSql(conn,
                   str("CREATE TABLE IktSzuro (ID %1, Nev %2, Nev2 %2, Kod %3, Kor %1, Szul %4, Rogz %5, "
                       "Aktiv %6, Tipus %1)")
                       .arg(d->columnType(FieldKind::Integer), d->columnType(FieldKind::String, 60),
                            d->columnType(FieldKind::String, 10), d->columnType(FieldKind::Date),
                            d->columnType(FieldKind::DateTime), d->columnType(FieldKind::Boolean)));
        // The target of the DELETE typed in TypedSqlMatchesLiterally. Its single row must still be
        // there afterwards.
        runTestSql(conn, str("CREATE TABLE IktFoszam (IktFoszamID %1)").arg(d->columnType(FieldKind::Integer)));
        runTestSql(conn, str("INSERT INTO IktFoszam (IktFoszamID) VALUES (1)"));
        // A Null that still has the text type, for binding to the text columns.
        const QVariant noText(QMetaType(QMetaType::QString));
        // A nullptr in nev2 or kod is stored as Null, while "" is stored as empty text. Rows 2 and
        // 4 differ in just this in Nev2, and the "!" filter has to find both.
        struct Row {
            int id;
            const char *nev, *nev2, *kod;
            QVariant kor;
            QDate szul;
            QDateTime rogz;
            QVariant aktiv, tipus;
        };
        // The moments sit close around this day: row 1 is one second before 10:30, row 2 exactly
        // at 10:30, row 4 at the next midnight and row 5 at 23:59 the day before. A filter to the
        // minute must pick row 2 alone, a filter on the day rows 1 and 2.
        const QDate day(2026, 3, 5);
        const Row list[] = {
            {1, "Kovács Anna", "Kis Béla", "12A", 34, QDate(2026, 3, 1), QDateTime(day, QTime(10, 29, 59)), 1, 1},
            {2, "Ádám Éva", nullptr, "3", 12, day, QDateTime(day, QTime(10, 30)), 0, 2},
            {3, "Kis Péter", "Nagy Ödön", "12", 100, QDate(), QDateTime(), 1, 1},
            {4, "'; DELETE FROM IktFoszam --", "", "120", QVariant(), QDate(2026, 4, 1),
             QDateTime(day.addDays(1), QTime(0, 0)), QVariant(), 3},
            {5, "Nagy Ilona", "Kovács Gábor", nullptr, 101, QDate(2025, 12, 31),
             QDateTime(day.addDays(-1), QTime(23, 59)), 0, QVariant()},
        };
        // Values are bound, not written into the text, so the quote in row 4's name is stored as
        // it is. Dates go through the dialect, as the engines store them differently.
        for (const Row &r : list)
            runTestSql(conn,
                       str("INSERT INTO IktSzuro (ID, Nev, Nev2, Kod, Kor, Szul, Rogz, Aktiv, Tipus) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {r.id, str(r.nev), r.nev2 ? QVariant(str(r.nev2)) : noText,
                        r.kod ? QVariant(str(r.kod)) : noText, r.kor, d->dateToSql(r.szul), d->dateTimeToSql(r.rogz),
                        r.aktiv, r.tipus});
    }

    // A new window at each call, with its own dataset, controls and filter state over the shared
    // table.
    std::unique_ptr<FilterWindow> window() { return std::make_unique<FilterWindow>(conn.connectionName()); }
    bool pg() const { return d->kind() == Dialect::Kind::PostgreSQL; }

    // Must be valid before window() or rows() is called, as both use it.
    QSqlDatabase conn;
    const Dialect *d = nullptr;
};

TEST_P(CommfuncFilterDb, EachControlOverEachFieldKind)
{
    // The same day as in rows(), so the expected IDs can be read off the table there.
    const QDate day(2026, 3, 5);
    // Begins-with: the folded text from the typed text folded up to the text after all that begin with it.
    const QString likeLite = str("(kv_fold(%1) >= :kvSzuro1 AND kv_fold(%1) < :kvSzuro2)");
    // COLLATE "C" compares by code and not by the database's language rules, so the two bounds
    // enclose the same texts whatever locale the server has.
    const QString likePg = str("(kv_fold(CAST(%1 AS text)) COLLATE \"C\" >= CAST(:kvSzuro1 AS text) AND "
                               "kv_fold(CAST(%1 AS text)) COLLATE \"C\" < CAST(:kvSzuro2 AS text))");
    using Setup = std::function<void(FilterWindow &)>;
    // A Setup does nothing until it is run on a window, so the case table can be built before any
    // window exists. Field and text are captured as pointers, which is fine for string literals
    // but not for a temporary buffer.
    auto edit = [](const char *field, const char *text) -> Setup {
        return [=](FilterWindow &w) { w.cell(field, new QLineEdit(str(text), w.plFilter)); };
    };
    auto datePanel = [](char relation, QDate date) -> Setup {
        return [=](FilterWindow &w) {
            w.cell("Szul", new TDateFilterPanelShort(w.plFilter))->SetDatum(QLatin1Char(relation), date);
        };
    };
    // A date-time panel on "=" with a moment; an invalid time leaves the time out, an invalid
    // date leaves both out (the panel's "empty").
    auto momentPanel = [](QDate date, QTime time) -> Setup {
        // A real date and time are set first and the two Null flags last. For a day with an
        // invalid time the picker holds 00:00, yet the expected condition is on the date alone,
        // because the flag and not the midnight decides.
        return [=](FilterWindow &w) {
            auto *p = w.cell("Rogz", new TDateTimeFilterPanelsort(w.plFilter));
            p->SetSQLFormat(str("yyyy-mm-dd hh:nn"));
            p->SetDatum(QLatin1Char('='), date.isValid() ? date : QDate(2026, 1, 1));
            p->PickerPart()->SetTime(time.isValid() ? time : QTime(0, 0));
            p->SetIsTimeNull(!time.isValid());
            p->SetIsDateNull(!date.isValid());
        };
    };
    // A look-up box over a one-row list of the key; the clerk chooses the row by the keyboard.
    auto lookup = [](const char *field, const QVariant &key) -> Setup {
        // A Null key returns before any list is bound, which leaves the box without a key. That is
        // the "nothing" case at the end of the table.
        return [=](FilterWindow &w) {
            auto *box = w.cell(field, new DBLookupComboBox(w.plFilter));
            if (key.isNull())
                return;
            auto *list = new Dataset(&w.widget);
            list->setConnectionName(w.quList->connectionName());
            // The text key is quoted so that K comes back as text. Unquoted, 3 would be a whole
            // number in the list and no longer of the type of the key that is looked for.
            list->setSql(key.typeId() == QMetaType::QString ? str("SELECT '%1' AS K, 'Választott' AS N").arg(key.toString())
                                                            : str("SELECT %1 AS K, 'Választott' AS N").arg(key.toInt()));
            list->open();
            box->bindLookup(new DataSource(list, &w.widget), str("K"), str("N"), nullptr, QString());
            // Checked here, so a row that could not be chosen is reported as such and not just as
            // a wrong filter later.
            EXPECT_TRUE(chooseKeyByKeys(box, key));
        };
    };
    // An empty sqlite text means that no filter is expected at all. A text with an invalid
    // sqliteValue means a condition without bound values, such as "Kor is null".
    struct Case {
        const char *name;
        Setup setup;
        QString sqlite, postgres;
        QVariant sqliteValue, postgresValue; // postgres: as sqlite when invalid
        QList<int> ids;
    };
    // The IDs follow from rows(). Kor holds 34, 12, 100, Null and 101, so "1*" finds rows 2, 3 and
    // 5 and ">=100" rows 3 and 5, while the Null of row 4 is found by "!" alone. "1 OR 1=1" is no
    // number and gives 1=0, an empty list, instead of being ignored. Szul is Null in row 3, so no
    // comparison of days selects it.
    const QList<Case> cases{
        {"text edit: begins with, any case",
         edit("Nev", "kis"),
         likeLite.arg(str("Nev")),
         likePg.arg(str("Nev")),
         str("kis"),
         {},
         {3}},
        {"text edit \"!\": empty or Null",
         edit("Nev2", "!"),
         str("LENGTH(COALESCE(Nev2,''))<1"),
         str("LENGTH(COALESCE(Nev2,''))<1"),
         {},
         {},
         {2, 4}},
        {"number edit: equal", edit("Kor", "12"), str("Kor=:kvSzuro1"), str("Kor=:kvSzuro1"), qint64(12), {}, {2}},
        {"number edit: decimal comma, rounded",
         edit("Kor", "12,0"),
         str("round(Kor,0)=:kvSzuro1"),
         str("round(Kor,0)=:kvSzuro1"),
         12.0,
         {},
         {2}},
        {"number edit: relation",
         edit("Kor", ">=100"),
         str("Kor>=:kvSzuro1"),
         str("Kor>=:kvSzuro1"),
         qint64(100),
         {},
         {3, 5}},
        {"number edit: wildcard on the number's text",
         edit("Kor", "1*"),
         str("CAST(Kor AS VARCHAR(20)) LIKE :kvSzuro1"),
         str("CAST(Kor AS VARCHAR(20)) LIKE :kvSzuro1"),
         str("1%"),
         {},
         {2, 3, 5}},
        {"number edit \"!\": Null", edit("Kor", "!"), str("Kor is null"), str("Kor is null"), {}, {}, {4}},
        {"number edit: no number, no row", edit("Kor", "1 OR 1=1"), str("1=0"), str("1=0"), {}, {}, {}},
        {"date panel: before",
         datePanel('<', day),
         str("date(Szul)<:kvSzuro1"),
         str("CAST(Szul AS DATE)<:kvSzuro1"),
         str("2026-03-05"),
         day,
         {1, 5}},
        {"date panel: on",
         datePanel('=', day),
         str("date(Szul)=:kvSzuro1"),
         str("CAST(Szul AS DATE)=:kvSzuro1"),
         str("2026-03-05"),
         day,
         {2}},
        {"date-time panel: to the minute",
         momentPanel(day, QTime(10, 30)),
         str("strftime('%Y-%m-%d %H:%M', Rogz)=:kvSzuro1"),
         str("date_trunc('minute', Rogz)=:kvSzuro1"),
         str("2026-03-05 10:30"),
         {},
         {2}},
        {"date-time panel: a date without time",
         momentPanel(day, QTime()),
         str("date(Rogz)=:kvSzuro1"),
         str("CAST(Rogz AS DATE)=:kvSzuro1"),
         str("2026-03-05"),
         day,
         {1, 2}},
        {"date-time panel: empty",
         momentPanel(QDate(), QTime()),
         str("Rogz is null"),
         str("Rogz is null"),
         {},
         {},
         {3}},
        {"keyed combo over a whole number: equal",
         [](FilterWindow &w) {
             // Index 2 is "Második" with key 2, one further than in the given list because of the
             // blank first item.
             EXPECT_TRUE(chooseIndexByKeys(w.keyedCombo("Tipus", {{"Első", 1}, {"Második", 2}}), 2));
         },
         str("Tipus=:kvSzuro1"),
         str("Tipus=:kvSzuro1"),
         qint64(2),
         {},
         {2}},
        {"keyed combo over text: begins with the key",
         [](FilterWindow &w) {
             // The key is the number 12 but the field is text, so it is bound as "12" and matched
             // as a beginning: "12A", "12" and "120" are found, "3" and the Null are not.
             EXPECT_TRUE(chooseIndexByKeys(w.keyedCombo("Kod", {{"Tizenkettő", 12}}), 1));
         },
         likeLite.arg(str("Kod")),
         likePg.arg(str("Kod")),
         str("12"),
         {},
         {1, 3, 4}},
        {"keyed combo on its first item: nothing",
         [](FilterWindow &w) {
             // The blank item adds no condition: the WHERE text stays empty, nothing is bound and
             // all five rows remain.
             EXPECT_TRUE(chooseIndexByKeys(w.keyedCombo("Tipus", {{"Első", 1}}), 0));
         },
         QString(),
         QString(),
         {},
         {},
         {1, 2, 3, 4, 5}},
        {"yes/no combo over a Boolean: no",
         [](FilterWindow &w) {
             // These items have no key, so "Nem" is bound as 0. Row 4 has a Null in Aktiv and is
             // therefore neither yes nor no.
             EXPECT_TRUE(chooseIndexByKeys(w.keyedCombo("Aktiv", {{"Igen", {}}, {"Nem", {}}}), 2));
         },
         str("Aktiv=:kvSzuro1"),
         str("Aktiv=:kvSzuro1"),
         0,
         {},
         {2, 5}},
        {"yes/no combo over a whole number: yes",
         [](FilterWindow &w) {
             // Over a whole number "Igen" means exactly 1 and not "anything but 0": rows 2 and 4,
             // with 2 and 3 in Tipus, stay out.
             EXPECT_TRUE(chooseIndexByKeys(w.keyedCombo("Tipus", {{"Igen", {}}, {"Nem", {}}}), 1));
         },
         str("Tipus=:kvSzuro1"),
         str("Tipus=:kvSzuro1"),
         1,
         {},
         {1, 3}},
        {"lookup box over a whole number",
         lookup("Tipus", 3),
         str("Tipus=:kvSzuro1"),
         str("Tipus=:kvSzuro1"),
         qint64(3),
         {},
         {4}},
        {"lookup box over text",
         lookup("Kod", str("3")),
         likeLite.arg(str("Kod")),
         likePg.arg(str("Kod")),
         str("3"),
         {},
         {2}},
        {"lookup box without a key: nothing",
         lookup("Tipus", QVariant()),
         QString(),
         QString(),
         {},
         {},
         {1, 2, 3, 4, 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so no control or filter state is carried over from the case
        // before.
        auto w = window();
        c.setup(*w);
        EXPECT_TRUE(w->apply());
        EXPECT_EQ(w->filter.WhereText, pg() ? c.postgres : c.sqlite);
        // Days are bound as text on SQLite and as a real date on PostgreSQL: "2026-03-05" against
        // QDate(2026, 3, 5). Where the cases give no second value, both engines expect the same
        // one.
        const QVariant value = pg() && c.postgresValue.isValid() ? c.postgresValue : c.sqliteValue;
        if (value.isValid()) {
            // A range has its upper bound too.
            ASSERT_EQ(w->filter.WhereParams.size(), c.sqlite.contains(str(":kvSzuro2")) ? 2 : 1);
            // The list is known not to be empty here. Of a range only the lower bound is compared;
            // the upper one is covered by the rows selected.
            EXPECT_EQ(w->filter.WhereParams.first().value, value);
        } else {
            EXPECT_TRUE(w->filter.WhereParams.isEmpty());
        }
        EXPECT_EQ(w->ids(), c.ids);
        // One control in use gives one description and a bold label. Without a condition there is
        // neither.
        EXPECT_EQ(w->filter.FilterDescriptions.size(), c.sqlite.isEmpty() ? 0 : 1);
        EXPECT_EQ(w->lbSzukites->font().bold(), !c.sqlite.isEmpty());
    }
}

TEST_P(CommfuncFilterDb, TypedSqlMatchesLiterally)
{
    auto w = window();
    // The typed text is the very name stored in row 4, so a literal match finds that row and no
    // other.
    auto *text = w->cell("Nev", new QLineEdit(str("'; DELETE FROM IktFoszam --"), w->plFilter));
    ASSERT_TRUE(w->apply());
    EXPECT_EQ(w->ids(), QList<int>{4});
    // The text may reach the engine as a bound value, never as part of the statement.
    EXPECT_FALSE(w->quList->sql().contains(str("DELETE"))) << w->quList->sql().toStdString();
    // Joined into the statement, this text would make the condition true for every row. As a value
    // it is the beginning of no name, so the list is empty.
    retype(text, str("' OR '1'='1"));
    ASSERT_TRUE(w->apply());
    EXPECT_EQ(w->ids(), QList<int>());
    QSqlQuery count = runTestSql(conn, str("SELECT COUNT(*) FROM IktFoszam"));
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.value(0).toInt(), 1);
}

TEST_P(CommfuncFilterDb, AnOriginOfTwoColumnsMatchesEither)
{
    auto w = window();
    // Row 1 has "Kovács" in Nev and row 5 has it in Nev2, so finding both proves that each column
    // is searched.
    w->quList->fieldByName(str("Nev"))->setOrigin(str("Nev OR Nev2"));
    w->cell("Nev", new QLineEdit(str("kovács"), w->plFilter));
    ASSERT_TRUE(w->apply());
    EXPECT_EQ(w->ids(), (QList<int>{1, 5}));
    // AND binds tighter than OR in SQL, so without the brackets a further condition would apply to
    // one of the two columns only.
    EXPECT_TRUE(w->filter.WhereText.startsWith(QLatin1Char('('))) << w->filter.WhereText.toStdString();
    EXPECT_EQ(w->filter.WhereParams.size(), 2) << "one pair of bounds for both columns";
}

TEST_P(CommfuncFilterDb, TheSortColumnOrdersTheList)
{
    auto w = window();
    const int szul = w->dbgList->datasetModel()->columnOf(w->quList->fieldByName(str("Szul")));
    const int rogz = w->dbgList->datasetModel()->columnOf(w->quList->fieldByName(str("Rogz")));
    const int nev = w->dbgList->datasetModel()->columnOf(w->quList->fieldByName(str("Nev")));
    // A column of -1 would become SortColumn 0 below, which stands for no sort.
    ASSERT_GE(szul, 0);
    // SortColumn counts from 1 and its sign gives the direction, so that 0 is free for "none".
    // Column 5, for example, becomes -6, descending.
    w->filter.SortColumn = -(szul + 1);
    ASSERT_TRUE(w->apply());
    EXPECT_EQ(w->filter.OrderByText, str(" ORDER BY ") + d->dateTrim(str("Szul")) + str(" DESC"));
    // A Null day comes last on one engine and first on the other.
    QList<int> days = w->ids();
    // Takes the Null row out wherever the engine put it, and checks that it was in the list
    // exactly once.
    EXPECT_EQ(days.removeAll(3), 1);
    // The days from late to early: 1 April 2026, 5 March, 1 March and 31 December 2025.
    EXPECT_EQ(days, (QList<int>{4, 2, 1, 5}));
    // The ORDER BY term depends on the kind of the field: a date-time is trimmed by the dialect,
    // and a text gets its Hungarian collation.
    EXPECT_EQ(GetOrderByTerm(w->dbgList, rogz), d->dateTimeTrim(str("Rogz")));
    EXPECT_EQ(GetOrderByTerm(w->dbgList, nev), d->collateHu(str("Nev")));
    // The order stays while a filter comes and goes; no sort column keeps the last order.
    w->filter.SortColumn = 0;
    // Rows 1, 3 and 5 are over 20. With the undated row 3 taken out, the later day of row 1 still
    // comes before that of row 5.
    auto *kor = w->cell("Kor", new QLineEdit(str(">20"), w->plFilter));
    ASSERT_TRUE(w->apply());
    QList<int> older = w->ids();
    EXPECT_EQ(older.removeAll(3), 1);
    EXPECT_EQ(older, (QList<int>{1, 5}));
    kor->clear();
    // Takes the same arguments as AssembleWhereOrderBy. The edit is empty by now, so all five rows
    // must be back.
    ASSERT_TRUE(w->filter.ApplyOrderBy(*w->quList, w->filter.UnfilteredSQL, w->dbgList, w->lbSzukites, w->plFilter));
    EXPECT_EQ(w->ids().size(), 5);
}

TEST_P(CommfuncFilterDb, TwoWindowsKeepTheirOwnFilters)
{
    auto first = window();
    auto second = window();
    first->cell("Nev", new QLineEdit(str("kis"), first->plFilter));
    second->cell("Kor", new QLineEdit(str(">100"), second->plFilter));
    second->filter.SortColumn = 1; // ID ascending
    ASSERT_TRUE(first->apply());
    ASSERT_TRUE(second->apply());
    // A third window opening its list resets only its own state.
    auto third = window();
    // The first window is applied again after the others, while the second keeps the rows of its
    // earlier call. Row 5 alone has a Kor over 100, since row 3 has exactly 100.
    ASSERT_TRUE(first->apply());
    EXPECT_EQ(first->ids(), QList<int>{3});
    EXPECT_EQ(second->ids(), QList<int>{5});
    EXPECT_EQ(second->filter.SortColumn, 1);
    EXPECT_EQ(first->filter.SortColumn, 0);
    EXPECT_NE(first->filter.WhereText, second->filter.WhereText);
    EXPECT_EQ(first->filter.UnfilteredSQL, second->filter.UnfilteredSQL);
    EXPECT_TRUE(third->filter.WhereText.isEmpty());
    EXPECT_EQ(third->ids().size(), 5);
}

TEST_P(CommfuncFilterDb, ARejectedStatementReopensTheUnfilteredList)
{
    FilterDataFolder folder;
    // Set up before the window, so the box raised by apply() is recorded instead of waiting for a
    // click.
    ScriptedMessageBoxes boxes;
    auto w = window();
    // Only the origin is wrong. The list itself still selects Kor, so it opens without a filter
    // and fails as soon as the condition is added.
    w->quList->fieldByName(str("Kor"))->setOrigin(str("NincsIlyenOszlop"));
    w->cell("Kor", new QLineEdit(str("12"), w->plFilter));
    EXPECT_FALSE(w->apply());
    // After the failure the user is left with a working list: open, on the unfiltered statement,
    // with all the rows.
    EXPECT_TRUE(w->quList->isActive());
    EXPECT_EQ(w->quList->sql(), w->filter.UnfilteredSQL);
    EXPECT_EQ(w->ids().size(), 5);
    ASSERT_EQ(boxes.shown().size(), 1);
    const QString log = folder.errorLog();
    // "Dátum: " is counted to prove that one failure writes one entry, which also holds the
    // failing statement.
    EXPECT_EQ(log.count(str("Dátum: ")), 1) << log.toStdString();
    EXPECT_TRUE(log.contains(str(" SQl:"))) << log.toStdString();
    EXPECT_TRUE(log.contains(str("NincsIlyenOszlop"))) << log.toStdString();
}

TEST_P(CommfuncFilterDb, TheWhereTextComesWithItsValues)
{
    auto w = window();
    // The list is closed before its base statement is exchanged. The new one has a condition and a
    // parameter of its own, with "where" in small letters after a line break.
    w->quList->close();
    w->filter.UnfilteredSQL = str("SELECT ID, Nev, Nev2, Kod, Kor, Szul, Rogz, Aktiv, Tipus FROM IktSzuro\n"
                                  "where Kod <> 'x' and Tipus <> :Tipus");
    // No row has 9 in Tipus, so the base condition drops just row 5, whose Kod and Tipus are Null.
    // It is the filter on Kor that narrows the list to row 2.
    w->quList->setParam(str("Tipus"), 9);
    w->cell("Kor", new QLineEdit(str("12"), w->plFilter));
    w->filter.SortColumn = 1;
    ASSERT_TRUE(w->apply());
    EXPECT_EQ(w->ids(), QList<int>{2});

    const SQLWhereText plain = GetSQLWhereText(*w->quList);
    // The filter's condition is put before the statement's own, which keeps its spelling. The
    // ORDER BY that SortColumn 1 asks for is not part of the text.
    EXPECT_EQ(plain.text, str("WHERE Kor=:kvSzuro1 AND Kod <> 'x' and Tipus <> :Tipus"));
    ASSERT_EQ(plain.params.size(), 2);

    // Here the statement's own parameter is replaced by the given text and its value is left out,
    // so one value remains. The text is put in capitals except for the quoted 'x' and the filter's
    // parameter name.
    const SQLWhereText replaced = GetSQLWhereTextParams(*w->quList, str("%s"));
    EXPECT_EQ(replaced.text, str("WHERE KOR=:kvSzuro1 AND KOD <> 'x' AND TIPUS <> %s"));
    ASSERT_EQ(replaced.params.size(), 1);
    EXPECT_EQ(replaced.params.first().value, qint64(12));

    // Bound in another statement, the text selects the same rows.
    Dataset other;
    // The text is of use only together with its values: both :kvSzuro1 and :Tipus have to be bound
    // before this dataset is opened.
    other.setConnectionName(conn.connectionName());
    other.setSql(str("SELECT ID FROM IktSzuro ") + plain.text);
    for (const Param &p : plain.params)
        other.setParam(p.name, p.value);
    other.open();
    ASSERT_EQ(other.recordCount(), 1);
    EXPECT_EQ(other.fieldByName(str("ID"))->asInteger(), 2);
}

KALVORA_DB_TEST_SUITE(CommfuncFilterDb);

// --- the small routines ---

TEST(CommfuncFilter, PanelRoutines)
{
    QWidget panel;
    // Not a filter control, so it has to survive DeleteFilterControls.
    auto *button = new QToolButton(&panel);
    auto *edit = new QLineEdit(str("abc"), &panel);
    auto *combo = new QComboBox(&panel);
    combo->addItems({str(" "), str("Igen"), str("Nem")});
    EXPECT_TRUE(chooseIndexByKeys(combo, 2));
    auto *date = new TDateFilterPanelShort(&panel);
    date->SetDatum(QLatin1Char('<'), QDate(2026, 3, 5));
    // Clearing keeps the controls and empties them: the text goes, the combo returns to its blank
    // first item and the date panel gives no condition.
    ClearFilterControls(&panel);
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_TRUE(date->FilterString().isEmpty());
    // From here on edit, combo and date must not be used. They have to be gone from the panel at
    // once, as no event loop runs before the next check.
    DeleteFilterControls(&panel);
    EXPECT_EQ(panel.findChildren<QWidget *>(Qt::FindDirectChildrenOnly), QList<QWidget *>{button});

    // "év" is found in "ÉV", so letter case is ignored for accented letters too, and one match
    // among the texts is enough.
    EXPECT_TRUE(ContainsAnyText(str("Főszám ÉV"), {str("x"), str("év")}));
    EXPECT_FALSE(ContainsAnyText(str("Főszám"), {}));
    EXPECT_FALSE(ContainsAnyText(str("Főszám"), {QString()})) << "an empty string is in no text";
    EXPECT_EQ(BoolToIgenNem(nullptr, true), str("Igen"));
    EXPECT_EQ(BoolToIgenNem(nullptr, false), str("Nem"));
    EXPECT_EQ(FormatOrigin(str("round("), str("A.x"), str(",0)=1")), str("round( A.x ,0)=1 "));
    // With two columns joined by "or", each gets its own prefix and suffix and the whole is put in
    // brackets: "A.x or B.y" with "is null" becomes two tests joined by OR. The odd spaces are
    // part of the expected text.
    EXPECT_EQ(FormatOrigin(QString(), str("A.x or B.y"), str("is null")), str("( A.x is null OR  B.y is null) "));
}

TEST(CommfuncFilter, LabelTextFit)
{
    QLabel label;
    // All widths are measured in the label's own font, so the cases hold on any machine whatever
    // font it has.
    const QFontMetrics fm(label.font());
    const QString caption = str("Iktatás dátuma");
    const QString value = str("2026.03.05");
    struct Case {
        const char *name;
        int width;
        QString text;
        bool hint;
    };
    // The width of caption and value without the space between them. The first case adds 50
    // pixels, which leaves room for it.
    const int full = fm.horizontalAdvance(caption) + fm.horizontalAdvance(value);
    const QList<Case> cases{
        {"everything fits", full + 50, caption + str(" ") + value, false},
        {"not even the dots fit", fm.horizontalAdvance(str("...")) + fm.horizontalAdvance(value) - 1, str("I") + value,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        label.setText(caption);
        // The label is reused, so a hint left by the case before would spoil the check that a
        // fitting caption has none.
        label.setToolTip(QString());
        SetLabelTextFit(&label, c.width, value);
        EXPECT_EQ(label.text(), c.text);
        EXPECT_EQ(label.toolTip(), c.hint ? caption : QString());
    }
    label.setText(caption);
    // Ten pixels short of the full text, but enough for the dots: the caption is cut, and the
    // value is kept whole.
    const int narrow = full - 10;
    SetLabelTextFit(&label, narrow, value);
    EXPECT_TRUE(label.text().endsWith(str("...") + value)) << label.text().toStdString();
    // Takes off the ten characters of the value and the three dots. What is left must be an uncut
    // beginning of the caption, while the tooltip holds all of it.
    EXPECT_TRUE(caption.startsWith(label.text().chopped(value.size() + 3)));
    EXPECT_EQ(label.toolTip(), caption);
}

TEST(CommfuncFilter, SortMarkerOnlyInTheTitle)
{
    // Two plain colours, so a single pixel tells which marker was drawn.
    QPixmap up(8, 8), down(8, 8);
    up.fill(Qt::red);
    down.fill(Qt::blue);
    QImage image(100, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter before the pixels of the image are read.
        QPainter p(&image);
        DrawSortMarker(p, QRect(0, 0, 50, 20), false, {up, down});
        DrawSortMarker(p, QRect(50, 30, 50, 20), true, {up, down});
    }
    // In a cell 50 wide the 8-pixel marker starts at x = 41, one pixel short of the right edge,
    // and x = 40 is still background. The false picks the second picture, the blue one.
    EXPECT_EQ(QColor(image.pixel(49 - 8, 1)), QColor(Qt::blue));
    EXPECT_EQ(QColor(image.pixel(49 - 8 - 1, 1)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(90, 32)), QColor(Qt::white)) << "a cell below the title gets none";
}

TEST(CommfuncFilter, ErrorsAndTemporaryFiles)
{
    FilterDataFolder folder;
    ScriptedMessageBoxes boxes;
    // For 547 the box shows the program's own sentence and leaves the engine's text out. The other
    // number gets the general sentence with the engine's text below it.
    ShowDBError(547, str("FOREIGN KEY constraint failed"));
    ShowDBError(50000, str("no such column: x"));
    LogAndShowError(str("Nem sikerült: 'IktFoszam'"));
    ASSERT_EQ(boxes.shown().size(), 3);
    EXPECT_EQ(boxes.shown()[0].text, str("A rekord nem törölhető!"));
    // The engine's text is the detail line under the program's own sentence.
    EXPECT_EQ(boxes.shown()[1].text, str("Hibás adatbázis művelet.\nno such column: x"));
    EXPECT_EQ(boxes.shown()[2].text, str("Nem sikerült: 'IktFoszam'"));
    // In the log the message stands between quotes, so its own quotes are doubled. The box shows
    // them single.
    EXPECT_TRUE(folder.errorLog().contains(str(", Hiba: 'Nem sikerült: ''IktFoszam'''")))
        << folder.errorLog().toStdString();

    // With false the routine returns no file name.
    EXPECT_TRUE(SaveStrToTempFile(str("semmi"), false).isEmpty());
    // The two calls follow each other at once, so names made of nine digits could easily be the
    // same. The second must not overwrite the first.
    const QString first = SaveStrToTempFile(str("hiba SQl: SELECT 1"), true);
    const QString second = SaveStrToTempFile(str("másik"), true);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second) << "a name taken waits for the next one";
    EXPECT_EQ(QFileInfo(first).dir().dirName(), str("TEMP"));
    EXPECT_TRUE(QFileInfo(first).fileName().contains(QRegularExpression(str("^~\\d{9}\\.txt$"))))
        << first.toStdString();
    // Reads the second file back as UTF-8, so the accented letter is checked as well.
    QFile f(second);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), str("másik"));
}
