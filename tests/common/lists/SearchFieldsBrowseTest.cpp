// The search-field definitions: the kinds and their colour, the refresh script (golden file,
// the class filter, the empty filter, quotes) and the window (class filter, caption mark, clone).

#include "tests/common/administration/AdminTestSupport.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestGrid.h"

#include "common/ui/lists/SearchFieldsBrowse.h"
#include "common/model/lists/SearchFieldsBrowseService.h"
#include "platform/files/CodePage.h"
#include "platform/ui/DBGrid.h"

#include <QComboBox>
#include <QFile>

using namespace admintest;

namespace {

// The bytes come back untranslated: the file is opened without text mode, so line ends and code
// page stay as they were written. A file that cannot be opened gives an empty array and no failure
// of its own.
QByteArray searchFieldsFile(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(SearchFieldsKindsTest, KindsHaveTheirTextsAndTheUnusualOnesAreRed)
{
    // A known code can still be red: "N" has a text of its own and is flagged all the same. A code
    // without a text, such as "O", is shown as the code itself and is red, and so is the empty
    // code, whose text stays empty.
    const struct {
        const char *code;
        const char *text;
        bool red;
    } cases[] = {
        {"B", "Boolean", false},
        {"C", "Char", false},
        {"D", "Date", false},
        {"I", "Integer", false},
        {"L", "Lookup", false},
        {"S", "String", false},
        {"T", "DateTime", false},
        {"N", "Integer intervallum", true},
        {"X", "*** Ismeretlen ***", true},
        {"O", "O", true},
        {"", "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(SearchFieldsBrowse::KindText(QString::fromUtf8(c.code)), QString::fromUtf8(c.text));
        EXPECT_EQ(SearchFieldsBrowse::IsRedKind(QString::fromUtf8(c.code)), c.red);
    }
}

// Fills BaseSearchFields with known rows and reads them back through the SQL and field
// declarations of SearchFieldsBrowse, so the script tests work on the same list definition as the
// production code. The window tests build on the same rows.
class SearchFieldsBrowseTest : public AdministratorDbTest {
protected:
    void SetUp() override
    {
        AdministratorDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_files.isValid());
    }

    // Twelve arguments fill thirteen columns: TableName is always 'SzeUgyfel'. The values are
    // bound by position, so their order must follow the column list, and a quote in a label needs
    // no escaping here.
    void add(const QString &formClass, const QString &field, const QString &kind, const QString &label,
             const QVariant &lookup, const QVariant &prefix, const QVariant &size, const QVariant &order,
             const QVariant &category, const QVariant &subSelect, int detail, int aktiv)
    {
        exec(QStringLiteral("INSERT INTO BaseSearchFields (FormClass, FieldName, TableName, FieldType, DisplayLabel, "
                            "LookupSelect, Prefix, FieldSize, Sorrend, Kategoria, SubSelect, DetailCondition, Aktiv) "
                            "VALUES (?, ?, 'SzeUgyfel', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {formClass, field, kind, label, lookup, prefix, size, order, category, subSelect, detail, aktiv});
    }
    // A null that still carries its type, for the text columns; noInt() is its counterpart for the
    // integer columns.
    static QVariant none() { return QVariant(QMetaType::fromType<QString>()); }
    static QVariant noInt() { return QVariant(QMetaType::fromType<int>()); }

    // Two definitions of the client window and one of another class.
    void addRows()
    {
        // The quotes in the label are deliberate: they have to survive both the refresh script and
        // the cloning of this row.
        add(QStringLiteral("TfrmUgyfel"), QStringLiteral("UgyfelNev"), QStringLiteral("S"),
            QStringLiteral("Ügyfél 'neve'"), none(), QStringLiteral("U."), 50, 1, QStringLiteral("S"), none(), 0, 1);
        // The opposite of the first row in most respects: a lookup with its own selects, no
        // prefix, size or order, and inactive.
        add(QStringLiteral("TfrmUgyfel"), QStringLiteral("TelepulesID"), QStringLiteral("L"),
            QStringLiteral("Település"), QStringLiteral("select TelepulesID, Nev from Telepules"), none(), noInt(),
            noInt(), QStringLiteral("L"),
            QStringLiteral("U.TelepulesID in (select TelepulesID from Telepules where Nev like :Field1)"), 1, 0);
        // "Saját" is not one of the one-letter categories, so the window's category combo can
        // offer it only by reading the stored rows.
        add(QStringLiteral("TfrmHaztartas"), QStringLiteral("Nev"), QStringLiteral("N"), QStringLiteral("Név"), none(),
            none(), noInt(), 2, QStringLiteral("Saját"), none(), 0, 1);
    }

    // The list of a class ("" for all) in key order.
    std::unique_ptr<Dataset> list(const QString &formClass)
    {
        auto ds = std::make_unique<Dataset>();
        ds->setConnectionName(TDataModule1::adbOmniraName);
        ds->setSql(SearchFieldsBrowse::ListSql() << QStringLiteral("order by Id"));
        // The fields are declared and both parameters set before open(), which runs the query with
        // them.
        SearchFieldsBrowse::DeclareFields(*ds);
        ds->setParam(QStringLiteral("FormClass"), formClass);
        // An empty class sets "all" to 1, which lists every row; with "TfrmUgyfel" it is 0 and the
        // class decides.
        ds->setParam(QStringLiteral("all"), formClass.isEmpty() ? 1 : 0);
        ds->open();
        return ds;
    }

    QString file(const char *name) const { return m_files.filePath(QString::fromLatin1(name)); }

    // A directory for each test, removed with its contents when the fixture is destroyed.
    QTemporaryDir m_files;
};

using SearchFieldsBrowseOnBothEnginesTest = SearchFieldsBrowseTest;

TEST_P(SearchFieldsBrowseOnBothEnginesTest, RefreshScriptOfOneClassReplacesItsRows)
{
    addRows();
    auto ds = list(QStringLiteral("TfrmUgyfel"));
    ASSERT_EQ(ds->recordCount(), 2);
    SearchFieldsBrowse::WriteRefreshScript(*ds, file("a.sql"), QStringLiteral("TfrmUgyfel"));
    // Compared byte for byte, so a change of line end, encoding or row order in the script fails
    // here too.
    EXPECT_EQ(searchFieldsFile(file("a.sql")),
              searchFieldsFile(QStringLiteral(KALVORA_TEST_DATA_DIR "/fixtures/searchfields_refresh.sql")));
}

// An empty filter deletes each class of the list (not the classes matching an empty pattern);
// a quote in a class name is doubled.
TEST_P(SearchFieldsBrowseOnBothEnginesTest, RefreshScriptWithoutFilterDeletesEveryListedClass)
{
    addRows();
    // The fourth row: its class name holds a quote, and every column that may be empty is null.
    add(QStringLiteral("Tfrm'X"), QStringLiteral("Nev"), QStringLiteral("S"), QStringLiteral("Név"), none(), none(),
        noInt(), noInt(), none(), none(), 0, 1);
    auto ds = list(QString());
    ASSERT_EQ(ds->recordCount(), 4);
    SearchFieldsBrowse::WriteRefreshScript(*ds, file("b.sql"), QString());
    const QStringList lines = decodeCodePage(searchFieldsFile(file("b.sql")), CodePage::CP1250)
                                  .split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 7);
    // One delete for each class, not for each row: TfrmUgyfel has two rows but appears once. The
    // classes come in sorted order, so Tfrm'X, added last, stands first.
    EXPECT_EQ(
        lines.mid(0, 6),
        (QStringList{QStringLiteral("Delete BaseSearchFields Where (lower(FormClass) LIKE lower('Tfrm''X'))"),
                     QStringLiteral("GO"),
                     QStringLiteral("Delete BaseSearchFields Where (lower(FormClass) LIKE lower('TfrmHaztartas'))"),
                     QStringLiteral("GO"),
                     QStringLiteral("Delete BaseSearchFields Where (lower(FormClass) LIKE lower('TfrmUgyfel'))"),
                     QStringLiteral("GO")}));
    EXPECT_EQ(lines.filter(QStringLiteral("exec insert__BaseSearchFields")).size(), 4);
    // Nulls are written as a bare NULL, texts in quotes with inner ones doubled, and numbers
    // without quotes. The six NULLs run from LookupSelect to SubSelect.
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "exec insert__BaseSearchFields 'Tfrm''X','Nev','SzeUgyfel','S','Név',NULL,NULL,NULL,NULL,NULL,NULL,0,1")));
}

class SearchFieldsBrowseWindowTest : public SearchFieldsBrowseTest {
protected:
    // Events still pending after the window is shown are handled before it is returned, so a test
    // sees it settled.
    FormPtr<TfrmSearchFieldsBrowse> open(const QString &formClass)
    {
        auto *w = ShowSearchFieldsBrowseFrm(nullptr, m_admin, formClass, false);
        QApplication::processEvents();
        return FormPtr<TfrmSearchFieldsBrowse>(w);
    }
    // Sorted, so the comparison does not depend on the order of the list, but duplicates stay: two
    // rows of a class give its name twice. Reading by row number needs no move of the current
    // record.
    static QStringList classes(Dataset &ds)
    {
        QStringList out;
        for (int r = 0; r < ds.recordCount(); ++r)
            out << ds.fieldByName(QStringLiteral("FormClass"))->valueAt(r).toString();
        out.sort();
        return out;
    }
};

TEST_P(SearchFieldsBrowseWindowTest, OpensOnAClassAndReopensOnTheComboText)
{
    addRows();
    auto w = open(QStringLiteral("TfrmUgyfel"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Keresési mezők megadása TfrmUgyfel"));
    EXPECT_EQ(w->Tag(), 12091);
    EXPECT_EQ(classes(*w->quMaster), (QStringList{QStringLiteral("TfrmUgyfel"), QStringLiteral("TfrmUgyfel")}));
    QStringList columns;
    const DatasetModel *model = w->dbgMaster->datasetModel();
    for (int c = 0; c < model->columnCount(); ++c)
        if (!w->dbgMaster->isColumnHidden(c))
            columns << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(columns,
              (QStringList{QStringLiteral("Form"), QStringLiteral("Felirat"), QStringLiteral("Tábla"),
                           QStringLiteral("Mező"), QStringLiteral("Típus"), QStringLiteral("Kategória"),
                           QStringLiteral("Sorrend"), QStringLiteral("Aktív")}));
    QStringList offered;
    for (int i = 0; i < w->FormFilterCombo->count(); ++i)
        offered << w->FormFilterCombo->itemText(i);
    // The filter combo offers every stored class, although the list itself is narrowed to one.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("TfrmHaztartas"), QStringLiteral("TfrmUgyfel")}));
    EXPECT_EQ(w->FormFilterCombo->currentText(), QStringLiteral("TfrmUgyfel"));
    // The category combo offers the fixed letters and the categories in use.
    QStringList categories;
    for (int i = 0; i < w->cbKategoria->count(); ++i)
        categories << w->cbKategoria->itemText(i);
    // "S" and "L" are also in use by the rows but are not repeated; only "Saját" is added after
    // the six fixed letters.
    EXPECT_EQ(categories,
              (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("I"),
                           QStringLiteral("L"), QStringLiteral("S"), QStringLiteral("Saját")}));

    // Changing the text alone is not enough; the action reopens the list. An empty text lifts the
    // filter, so all three rows appear and the caption ends after its space.
    w->FormFilterCombo->setEditText(QString());
    w->aKategoriaMegnyitasa->trigger();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Keresési mezők megadása "));
    EXPECT_EQ(w->quMaster->recordCount(), 3);
    w->FormFilterCombo->setEditText(QStringLiteral("TfrmHaztartas"));
    w->aKategoriaMegnyitasa->trigger();
    EXPECT_EQ(classes(*w->quMaster), QStringList{QStringLiteral("TfrmHaztartas")});
    EXPECT_FALSE(w->Changed());
}

// A clone keeps the kind and the category, starts without order, active; saved, the caption
// shows the change.
TEST_P(SearchFieldsBrowseWindowTest, CloneKeepsKindAndCategoryWithoutOrder)
{
    // Declared before the window, so it outlives it and can show at the end that no message box
    // appeared.
    ScriptedMessageBoxes boxes;
    addRows();
    auto w = open(QStringLiteral("TfrmUgyfel"));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FieldName"), QStringLiteral("UgyfelNev")));
    // The enabled states are refreshed by hand before they are checked, here and again before
    // saving, as they depend on the chosen row and the state of the record.
    w->UpdateActions();
    ASSERT_TRUE(w->aUjKlon->isEnabled());
    w->aUjKlon->trigger();
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(w->cbFormClass->currentText(), QStringLiteral("TfrmUgyfel"));
    // The source row has order 1, so a null here shows that the order was cleared and not copied.
    EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("Sorrend"))->isNull());
    EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("Aktiv"))->asBoolean());
    // The new field name also tells the clone from its source in the queries below.
    ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("FieldName"), QStringLiteral("SzulNev")));
    w->UpdateActions();
    ASSERT_TRUE(w->aPostDS->isEnabled());
    w->aPostDS->trigger();
    QApplication::processEvents();
    EXPECT_EQ(shownTexts(boxes), QStringList());
    // Joined with ||, a null in any of the four columns would make the whole value null, so one
    // comparison covers them all.
    EXPECT_EQ(value(QStringLiteral("SELECT FieldType || '|' || Kategoria || '|' || DisplayLabel || '|' || Prefix "
                                   "FROM BaseSearchFields WHERE FieldName = 'SzulNev'"))
                  .toString(),
              QStringLiteral("S|S|Ügyfél 'neve'|U."));
    EXPECT_TRUE(value(QStringLiteral("SELECT Sorrend FROM BaseSearchFields WHERE FieldName = 'SzulNev'")).isNull());
    EXPECT_EQ(value(QStringLiteral("SELECT Aktiv FROM BaseSearchFields WHERE FieldName = 'SzulNev'")).toInt(), 1);
    EXPECT_TRUE(w->Changed());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Keresési mezők megadása TfrmUgyfel *"));
}

// TEST_P bodies run only once their suite is instantiated. The alias gives the script tests a
// suite name apart from the window tests, so each can have its own kind of instantiation.
KALVORA_DB_TEST_SUITE(SearchFieldsBrowseOnBothEnginesTest);
KALVORA_WINDOW_TEST_SUITE(SearchFieldsBrowseWindowTest);
