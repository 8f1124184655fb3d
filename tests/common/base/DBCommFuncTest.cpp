/*
 * Exercises the helpers that forms share for checking fields, copying records, translating codes,
 * keeping values in the settings, exporting grids and building SQL text. The first group works on
 * datasets held in memory; the DBCommFuncDb group creates a small table for each test and runs the
 * counting, table-creating and refreshing helpers against it. ScriptedMessageBoxes stands in for
 * real boxes and FocusRecorder for the moving of the focus, so a check is judged by its result,
 * the text it shows and the field it points to. Both must be in place before the check runs.
 */
#include "common/ui/base/GridFunc.h"
#include "common/model/base/DBCommFunc.h"
#include "common/model/lib/CommFunc.h"
#include "common/model/lib/Kodolas.h"
#include "platform/data/DatasetModel.h"
#include "platform/data/Dialect.h"
#include "platform/files/CodePage.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestLocale.h"
#include "tests/support/TestText.h"

#include <QFile>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

namespace {

// An in-memory record with fields of several kinds, labelled as a window labels them.
struct Record {
    // Most labels differ from the field names by their accents, so a message built from the name
    // instead of the label fails the comparison. The record stays in the inserting state after
    // append(), which lets the tests set values without posting. A field that no test sets stays
    // null and serves as the null case.
    Record()
    {
        ds.addField(QStringLiteral("Nev"), FieldKind::String, 50).setDisplayLabel(str("Név"));
        ds.addField(QStringLiteral("Kod"), FieldKind::String, 1).setDisplayLabel(str("Kód"));
        ds.addField(QStringLiteral("JogID"), FieldKind::Integer).setDisplayLabel(str("Azonosító"));
        ds.addField(QStringLiteral("Szam"), FieldKind::Integer).setDisplayLabel(str("Szám"));
        ds.addField(QStringLiteral("Osszeg"), FieldKind::Currency).setDisplayLabel(str("Összeg"));
        ds.addField(QStringLiteral("Datum"), FieldKind::Date).setDisplayLabel(str("Dátum"));
        ds.addField(QStringLiteral("Kezdet"), FieldKind::Date).setDisplayLabel(str("Kezdet"));
        ds.createDataSet();
        ds.append();
    }
    Field *f(const char *name) { return ds.fieldByName(QString::fromUtf8(name)); }
    Dataset ds;
};

// Records focus requests for as long as it lives. The installed handler captures this, so the
// object must stay where it was built, and nested recorders must end in reverse order for the
// right handler to come back.
struct FocusRecorder {
    FocusRecorder()
    {
        // The call returns the handler it replaces. It is kept so that the destructor can put it
        // back and the next test starts with the original behaviour.
        previous = setFieldFocusHandler([this](Field *f) { focused << f->fieldName(); });
    }
    ~FocusRecorder() { setFieldFocusHandler(std::move(previous)); }
    QStringList focused;
    FieldFocusHandler previous;
};

} // namespace

// The cases run in order on one shared record. A case that changes a field must therefore restore
// it or stand after all the cases that rely on the old value.
TEST(DBCommFunc, ChecksShowTheirMessagesAndMoveTheFocus)
{
    Record r;
    // An empty but non-null text. Kod is left unset and so is null, which gives the cases both
    // kinds of empty field.
    r.f("Nev")->setValue(QString(""));
    // 14000 lies one above the range 13000-13999 and exactly on a bound of the ranges 14000-14999
    // and 13000-14000, so it shows that both bounds are included.
    r.f("JogID")->setValue(14000);
    // 10 equals the limit in the minimum and maximum cases: it passes as an ordinary minimum,
    // fails as a strict one and exceeds a maximum of 9.5.
    r.f("Szam")->setValue(10);
    // The money cases expect this to lie within 1.5 to 2 and above 1.25. Taking the raw 15000 for
    // whole units would fail the first of them.
    r.f("Osszeg")->setValue(QVariant::fromValue(Currency::fromRaw(15000)));
    // One day before Kezdet, so both the range starting on 1 February and the minimum taken from
    // the Kezdet field are missed by a single day.
    r.f("Datum")->setValue(QDate(2024, 1, 31));
    r.f("Kezdet")->setValue(QDate(2024, 2, 1));

    // The common first part of the range, minimum and maximum messages. Each case fills in the
    // label and adds its own second sentence after the two carriage returns.
    const QString invalid = str("A(z) \"%1\" mező tartalma érvénytelen!\r\r");
    // The check is stored as a function so that it runs in the loop, after the box and focus
    // recorders exist. Evaluated while the table is being built, it would show its message with
    // nobody recording it.
    struct Case {
        const char *what;
        std::function<bool()> check;
        bool result;
        QString text; // empty: no box
        QString caption;
        const char *focus;
    };
    // A null value passes the range check, and a null limit field sets no minimum. Limits appear
    // in messages in Hungarian form: 9.5 as "9,5" and 1 February 2024 as "2024.02.01". When the
    // limit comes from another field, the message gives that field's label and value as well.
    const Case cases[] = {
        {"empty text", [&] { return IsEmptyField(r.f("Nev")); }, true, str("A(z) \"Név\" mező kitöltése kötelező!"),
         str("Figyelmeztetés"), "Nev"},
        {"null number", [&] { return IsEmptyField(r.f("Kod")); }, true, str("A(z) \"Kód\" mező kitöltése kötelező!"),
         str("Figyelmeztetés"), "Kod"},
        {"zero is a value",
         [&] {
             // Zero counts as filled, unlike null. The 10 is put back before returning because the
             // later minimum and maximum cases compare against it.
             r.f("Szam")->setValue(0);
             bool b = IsEmptyField(r.f("Szam"));
             r.f("Szam")->setValue(10);
             return b;
         },
         false, QString(), QString(), nullptr},
        {"all or none",
         [&] {
             // One filled field among two empty ones breaks the rule. The labels are listed in the
             // order of the arguments, and the focus goes to the first of them, Szam, although
             // that is the one with a value.
             return IsFillAllOrNull({r.f("Szam"), r.f("Nev"), r.f("Kod")});
         },
         false, str("A(z) \"Szám, Név, Kód\" mezők közül mindet vagy egyet sem kötelező kitölteni!"), str("Hiba"),
         "Szam"},
        {"none of them",
         [&] {
             // Empty text and null both count as not filled, so this pair satisfies "none".
             return IsFillAllOrNull({r.f("Nev"), r.f("Kod")});
         },
         true, QString(), QString(), nullptr},
        {"all of them",
         [&] {
             return IsFillAllOrNull({r.f("Szam"), r.f("Datum")});
         },
         true, QString(), QString(), nullptr},
        {"just one: two",
         [&] {
             // Too many and too few filled fields give different sentences: two here bring "only
             // one may be filled", none in the next case brings "one must be filled". Both send
             // the focus to the first argument.
             return IsFillJustOneField({r.f("Datum"), r.f("Szam")});
         },
         false, str("A(z) \"Dátum, Szám\" mezők közül csak egyet lehet kitölteni!"), str("Hiba"), "Datum"},
        {"just one: none",
         [&] {
             return IsFillJustOneField({r.f("Kod"), r.f("Nev")});
         },
         false, str("A(z) \"Kód, Név\" mezők közül egyet kötelező kitölteni!"), str("Hiba"), "Kod"},
        {"just one: one",
         [&] {
             return IsFillJustOneField({r.f("Kod"), r.f("Szam")});
         },
         true, QString(), QString(), nullptr},
        {"range", [&] { return IsValidRange(r.f("JogID"), 13000, 13999); }, false,
         invalid.arg(str("Azonosító")) + str("Érvényes tartomány: 13000-13999-ig."), str("Hiba"), "JogID"},
        {"range, lower bound", [&] { return IsValidRange(r.f("JogID"), 14000, 14999); }, true, QString(), QString(),
         nullptr},
        {"range, upper bound", [&] { return IsValidRange(r.f("JogID"), 13000, 14000); }, true, QString(), QString(),
         nullptr},
        {"range of dates", [&] { return IsValidRange(r.f("Datum"), QDate(2024, 2, 1), QDate(2024, 12, 31)); }, false,
         invalid.arg(str("Dátum")) + str("Érvényes tartomány: 2024.02.01-2024.12.31-ig."), str("Hiba"), "Datum"},
        {"range of money", [&] { return IsValidRange(r.f("Osszeg"), 1.5, 2); }, true, QString(), QString(), nullptr},
        {"range of money, above", [&] { return IsValidRange(r.f("Osszeg"), 0, 1.25); }, false,
         invalid.arg(str("Összeg")) + str("Érvényes tartomány: 0-1,25-ig."), str("Hiba"), "Osszeg"},
        {"null passes", [&] { return IsValidRange(r.f("Kod"), str("a"), str("b")); }, true, QString(), QString(),
         nullptr},
        {"minimum equal, strict", [&] { return IsValidMin(r.f("Szam"), 10, true); }, false,
         invalid.arg(str("Szám")) + str("Az érték nem lehet kisebb, mint 10."), str("Hiba"), "Szam"},
        {"minimum equal", [&] { return IsValidMin(r.f("Szam"), 10); }, true, QString(), QString(), nullptr},
        {"minimum zero", [&] { return IsValidMin(r.f("Szam"), 0); }, true, QString(), QString(), nullptr},
        {"minimum field", [&] { return IsValidMin(r.f("Datum"), *r.f("Kezdet")); }, false,
         invalid.arg(str("Dátum"))
             + str("Az érték nem lehet kisebb, mint a(z) \"Kezdet\" mező értéke.\r(Érték: 2024.02.01.)"),
         str("Hiba"), "Datum"},
        {"minimum field, null", [&] { return IsValidMin(r.f("Datum"), *r.f("Kod")); }, true, QString(), QString(),
         nullptr},
        {"maximum", [&] { return IsValidMax(r.f("Szam"), 9.5); }, false,
         invalid.arg(str("Szám")) + str("Az érték nem lehet nagyobb, mint 9,5."), str("Hiba"), "Szam"},
        {"maximum equal", [&] { return IsValidMax(r.f("Szam"), 10); }, true, QString(), QString(), nullptr},
        {"size",
         [&] {
             // Three characters against a minimum of four. Nev loses its empty text here, so the
             // size cases have to follow those that need it empty.
             r.f("Nev")->setValue(str("abc"));
             return IsValidSize(r.f("Nev"), 4);
         },
         false, str("A(z) \"Név\" mező hossza nem lehet kevesebb mint: 4."), str("Hiba"), "Nev"},
        {"size enough",
         [&] {
             // Five letters with a minimum of 5: the limit itself is accepted.
             r.f("Nev")->setValue(str("árvíz"));
             return IsValidSize(r.f("Nev"), 5);
         },
         true, QString(), QString(), nullptr},
    };
    for (const Case &c : cases) {
        // New recorders for each case keep the boxes and focus requests of one case from being
        // counted in the next.
        ScriptedMessageBoxes boxes;
        FocusRecorder focus;
        EXPECT_EQ(c.check(), c.result) << c.what;
        // A check that shows no box must not move the focus either. The result has already been
        // compared, so such a case ends here.
        if (c.text.isEmpty()) {
            EXPECT_TRUE(boxes.shown().isEmpty()) << c.what;
            EXPECT_TRUE(focus.focused.isEmpty()) << c.what;
            continue;
        }
        // The next lines read element 0, so a wrong count has to stop the test. It also ends the
        // cases that would have followed.
        ASSERT_EQ(boxes.shown().size(), 1) << c.what;
        EXPECT_EQ(boxes.shown()[0].text, c.text) << c.what;
        EXPECT_EQ(boxes.shown()[0].caption, c.caption) << c.what;
        EXPECT_EQ(focus.focused, QStringList({str(c.focus)})) << c.what;
    }
}

// Two ways of finding empty fields: EmptyFieldCount silently counts among the fields it is given,
// while IsEmptyFields looks through the whole record and reports with a box.
TEST(DBCommFunc, EmptyFieldsOfARecord)
{
    Record r;
    r.f("Szam")->setRequired(true);
    r.f("Kod")->setRequired(true);
    r.f("Nev")->setRequired(true);
    r.f("Nev")->setValue(QString(""));
    // Empty text in Nev and nulls in Kod and Szam make 3. Once Szam holds 0 it is filled, and the
    // count drops to 2.
    EXPECT_EQ(EmptyFieldCount({r.f("Nev"), r.f("Kod"), r.f("Szam")}), 3);
    r.f("Szam")->setValue(0);
    EXPECT_EQ(EmptyFieldCount({r.f("Nev"), r.f("Kod"), r.f("Szam")}), 2);

    ScriptedMessageBoxes boxes;
    EXPECT_TRUE(IsEmptyFields(&r.ds));
    ASSERT_EQ(boxes.shown().size(), 1); // only the first empty one
    EXPECT_EQ(boxes.shown()[0].text, str("A(z) \"Név\" mező kitöltése kötelező!"));
    r.f("Nev")->setValue(QStringLiteral("x"));
    r.f("Kod")->setValue(QStringLiteral("y"));
    // JogID, Osszeg, Datum and Kezdet are still null here. The answer is false all the same,
    // because only fields marked as required are looked at.
    EXPECT_FALSE(IsEmptyFields(&r.ds));
    EXPECT_EQ(boxes.shown().size(), 1);
}

// Follows one record through copying, stamping with user and time, posting, editing and searching.
// The steps build on each other: the state of dst decides what the stamping functions and the
// record counter do.
TEST(DBCommFunc, RecordValuesAndAuditColumns)
{
    Dataset src;
    src.addField(QStringLiteral("Nev"), FieldKind::String, 20);
    src.addField(QStringLiteral("Szam"), FieldKind::Integer);
    src.addField(QStringLiteral("Csak"), FieldKind::Integer);
    src.createDataSet();
    src.append();
    src.fieldByName(QStringLiteral("Nev"))->setValue(QStringLiteral("Kiss"));
    src.fieldByName(QStringLiteral("Szam"))->setValue(5);
    src.fieldByName(QStringLiteral("Csak"))->setValue(6);
    src.post();

    // The target differs from the source on purpose: it has an ID the source lacks, NEV in
    // capitals, a read-only Csak and two audit columns.
    Dataset dst;
    dst.addField(QStringLiteral("ID"), FieldKind::Integer).setAutoIncrement(true);
    dst.addField(QStringLiteral("NEV"), FieldKind::String, 20);
    dst.addField(QStringLiteral("Szam"), FieldKind::Integer);
    dst.addField(QStringLiteral("Csak"), FieldKind::Integer).setReadOnly(true);
    dst.addField(QStringLiteral("RogzitoID"), FieldKind::Integer);
    dst.addField(QStringLiteral("RogzitesDatuma"), FieldKind::DateTime);
    dst.createDataSet();
    EXPECT_EQ(GetRecordNumStr(&dst), str("Rekordok száma: 0."));
    dst.append();
    // While a record is being inserted the counter text is empty. It returns as "1." after the
    // post below.
    EXPECT_EQ(GetRecordNumStr(&dst), QString());
    // Names are matched without regard to case, so Nev fills NEV. The 6 in Csak is not copied
    // because the target field is read-only, and the call still reports success.
    EXPECT_TRUE(CopyFields(&src, &dst));
    EXPECT_EQ(dst.fieldByName(QStringLiteral("NEV"))->asString(), QStringLiteral("Kiss"));
    EXPECT_EQ(dst.fieldByName(QStringLiteral("Szam"))->asInteger(), 5);
    EXPECT_TRUE(dst.fieldByName(QStringLiteral("Csak"))->isNull());

    // Taken one second early, so that a time stored without its fraction of a second does not
    // appear to precede the call.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // Fills the user and the time in the open record but leaves posting to the caller. In the
    // browsing state, as in the call with 43 below, it changes nothing.
    PostAdminData(&dst, 42);
    EXPECT_EQ(dst.fieldByName(QStringLiteral("RogzitoID"))->asInteger(), 42);
    EXPECT_GE(dst.fieldByName(QStringLiteral("RogzitesDatuma"))->asDateTime(), before);
    dst.post();
    PostAdminData(&dst, 43); // browse state: nothing
    EXPECT_EQ(dst.fieldByName(QStringLiteral("RogzitoID"))->asInteger(), 42);
    dst.edit();
    dst.fieldByName(QStringLiteral("RogzitesDatuma"))->clear();
    // Only the cleared date is filled in again. The user already in the record stays 42, although
    // 44 is passed.
    PostAdminRogzitesDatuma(&dst, 44);
    EXPECT_EQ(dst.fieldByName(QStringLiteral("RogzitoID"))->asInteger(), 42);
    EXPECT_FALSE(dst.fieldByName(QStringLiteral("RogzitesDatuma"))->isNull());
    dst.post();
    EXPECT_EQ(GetRecordNumStr(&dst), str("Rekordok száma: 1."));

    dst.append();
    dst.fieldByName(QStringLiteral("Szam"))->setValue(7);
    dst.post();
    // The search also moves the dataset. The row with 7 was current, and finding 5 makes the
    // "Kiss" row current, as the next line shows.
    EXPECT_EQ(CheckFieldValue(&dst, 5, QStringLiteral("Szam")), QVariant(5));
    EXPECT_EQ(dst.fieldByName(QStringLiteral("NEV"))->asString(), QStringLiteral("Kiss"));
    EXPECT_TRUE(CheckFieldValue(&dst, 8, QStringLiteral("Szam")).isNull());
    // An empty field name means the first field. That is ID, which does not hold "Kiss", so the
    // result is null.
    EXPECT_TRUE(CheckFieldValue(&dst, QStringLiteral("Kiss"), QString()).isNull()); // first field: ID
}

// Item and code belong together by position: "Elfogadva" is item 1 and gets character 1 of "FEN",
// which is "E". The fourth item has no character at its position, so choosing it yields null.
TEST(DBCommFunc, CodeLists)
{
    const QStringList items = {str("Folyamatban"), str("Elfogadva"), str("Elutasítva"), str("Nincs kódja")};
    const QString codes = QStringLiteral("FEN");
    QVariant value = 1;
    FieldSetText(str("Elfogadva"), items, codes, value);
    EXPECT_EQ(value, QVariant(QStringLiteral("E")));
    // The item text must match in case too. The value was "E" before this call, so the null shows
    // that a failed lookup clears the old code instead of keeping it.
    FieldSetText(str("elfogadva"), items, codes, value);
    EXPECT_TRUE(value.isNull());
    FieldSetText(str("Nincs kódja"), items, codes, value);
    EXPECT_TRUE(value.isNull());
    FieldSetTextFromInt(str("Elutasítva"), items, {10, 20, 30}, value);
    EXPECT_EQ(value, QVariant(30));

    Dataset ds;
    ds.addField(QStringLiteral("Allapot"), FieldKind::String, 1);
    ds.addField(QStringLiteral("Tipus"), FieldKind::Integer);
    ds.createDataSet();
    ds.append();
    // Starts with some text, so that the empty result for a null field proves that the text was
    // overwritten.
    QString text = QStringLiteral("régi");
    FieldGetText(ds.fieldByName(QStringLiteral("Allapot")), items, codes, text);
    EXPECT_EQ(text, QString());
    ds.fieldByName(QStringLiteral("Allapot"))->setValue(QStringLiteral("N"));
    FieldGetText(ds.fieldByName(QStringLiteral("Allapot")), items, codes, text);
    EXPECT_EQ(text, str("Elutasítva"));
    // Codes are compared with case as well: "N" gave the third item, "n" gives empty text.
    ds.fieldByName(QStringLiteral("Allapot"))->setValue(QStringLiteral("n"));
    FieldGetText(ds.fieldByName(QStringLiteral("Allapot")), items, codes, text);
    EXPECT_EQ(text, QString());
    ds.fieldByName(QStringLiteral("Tipus"))->setValue(20);
    // The code list may be shorter than the item list, as here, or longer, as in the last call.
    // There 40 stands at position 3 and finds the last item, while the surplus 50 is not looked
    // up.
    FieldGetTextFromInt(ds.fieldByName(QStringLiteral("Tipus")), items, {10, 20}, text);
    EXPECT_EQ(text, str("Elfogadva"));
    ds.fieldByName(QStringLiteral("Tipus"))->setValue(40);
    FieldGetTextFromInt(ds.fieldByName(QStringLiteral("Tipus")), items, {10, 20, 30, 40, 50}, text);
    EXPECT_EQ(text, str("Nincs kódja"));
}

// SerializeField works in both directions: with false as its last argument it writes the field,
// with true it reads the stored value back. Next to the value it keeps a companion entry, named by
// the label plus "Null", that says whether the field was null.
TEST(DBCommFunc, FieldValuesInTheSettings)
{
    QTemporaryDir dir;
    // Set before the key is created, so that the entries land in the temporary folder and not in
    // the settings of whoever runs the tests.
    qputenv(SettingsFolderVariable, dir.path().toUtf8());
    SettingsKey key = SettingsKey::program(QStringLiteral("Teszt"));
    Record r;
    r.f("Nev")->setValue(str("Ős Árpád"));
    r.f("Szam")->setValue(12);
    r.f("Datum")->setValue(QDate(2024, 2, 29));
    const QString section = QStringLiteral("Classes/TfrmProba");
    for (const char *name : {"Nev", "Szam", "Datum", "Kod"})
        EXPECT_TRUE(SerializeField(key, section, r.f(name), QVariant(), false).isNull());
    // Each default is the opposite of the expected flag. A missing companion entry would therefore
    // fail instead of passing by chance.
    EXPECT_TRUE(key.readBool(section, str("KódNull"), false));
    EXPECT_FALSE(key.readBool(section, str("SzámNull"), true));

    // The stored value wins over the default and returns in the kind of the field: Szam gives the
    // number 12 even though the default is the text "abc". For Kod the null flag wins over the
    // default "x".
    EXPECT_EQ(SerializeField(key, section, r.f("Nev"), QString(), true), QVariant(str("Ős Árpád")));
    EXPECT_EQ(SerializeField(key, section, r.f("Szam"), QStringLiteral("abc"), true), QVariant(12));
    EXPECT_EQ(SerializeField(key, section, r.f("Datum"), QVariant(), true), QVariant(QDate(2024, 2, 29)));
    EXPECT_TRUE(SerializeField(key, section, r.f("Kod"), QStringLiteral("x"), true).isNull());
    // No companion value: the default, without reading.
    EXPECT_EQ(SerializeField(key, section, r.f("JogID"), QStringLiteral("d"), true), QVariant(QStringLiteral("d")));
    EXPECT_EQ(SerializeField(key, section, nullptr, 5, true), QVariant(5));
    // A companion saying "not null" with the value missing: the default in the field's kind.
    key.writeBool(section, str("AzonosítóNull"), false);
    // The default is converted to the field's kind: "77" becomes the number 77, and "hét", which
    // is not a number, becomes 0.
    EXPECT_EQ(SerializeField(key, section, r.f("JogID"), QStringLiteral("77"), true), QVariant(77));
    EXPECT_EQ(SerializeField(key, section, r.f("JogID"), QStringLiteral("hét"), true), QVariant(0));
    qunsetenv(SettingsFolderVariable);
}

TEST(DBCommFunc, GridAsTextAndDetailValues)
{
    Dataset ds;
    ds.addField(QStringLiteral("Nev"), FieldKind::String, 20).setDisplayLabel(str("Név"));
    ds.addField(QStringLiteral("Osszeg"), FieldKind::Currency)
        .setDisplayLabel(str("Összeg"))
        .setDisplayFormat(QStringLiteral("#,##0.00"));
    ds.addField(QStringLiteral("Datum"), FieldKind::Date).setDisplayLabel(str("Dátum"));
    ds.createDataSet();
    // The second row holds the separator inside a text and two nulls, for the quoting and the
    // empty cells of the export.
    const QList<QVariantList> rows = {{str("Őz Éva"), QVariant::fromValue(Currency::fromInt(1234)), QDate(2024, 1, 31)},
                                      {str("a;b"), QVariant(), QVariant()}};
    for (const QVariantList &row : rows) {
        ds.append();
        for (int i = 0; i < row.size(); ++i)
            ds.field(i)->setValue(row[i]);
        ds.post();
    }
    ds.first();
    DatasetModel model(&ds);
    QTableView view;
    view.setModel(&model);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("jogok.csv"));
    {
        // Leaves 500 bytes in the file, more than the export writes. Any remains after saving
        // would show that the old content was not cut off. The block closes the file before the
        // export opens it.
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(500, 'x'));
    }
    SaveGridAsCSV(file, &view, QLatin1Char(';'), true);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The export carries the displayed text, with labels as the heading and formatted amounts, in
    // the CP1250 code page. Only the cell containing the separator is quoted, and nulls leave
    // empty cells.
    const QByteArray expected = encodeCodePage(str("Név;Összeg;Dátum\r\nŐz Éva;1 234,00;2024.01.31\r\n\"a;b\";;\r\n"),
                                               CodePage::CP1250);
    EXPECT_EQ(f.readAll(), expected);
    // The export has gone through every row, yet the dataset still stands on the first one, so the
    // user's place in the grid is kept.
    EXPECT_EQ(ds.recNo(), 0);

    // With a tab as separator "a;b" needs no quotes, and with false as the last argument the
    // heading line is left out.
    SaveGridAsCSV(file, &view, QLatin1Char('\t'), false);
    // The handle opened before the second save is read again from the start. It sees the new text
    // only because the save rewrites the same file instead of putting another in its place.
    f.seek(0);
    EXPECT_EQ(decodeCodePage(f.readAll(), CodePage::CP1250), str("Őz Éva\t1 234,00\t2024.01.31\r\na;b\t\t\r\n"));
    EXPECT_THROW(SaveGridAsCSV(dir.filePath(QStringLiteral("nincs/ilyen.csv")), &view, QLatin1Char(';'), true),
                 DatasetError);

    ScriptedMessageBoxes boxes;
    // Hides the amount. ShowDetailValue leaves hidden columns out when its second argument is
    // false and lists them when it is true, which accounts for the two texts below.
    view.setColumnHidden(1, true);
    ShowDetailValue(&view, false);
    ShowDetailValue(&view, true);
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[0].text, str("Név: Őz Éva,\rDátum: 2024.01.31"));
    EXPECT_EQ(boxes.shown()[0].caption, str("Információ"));
    EXPECT_EQ(boxes.shown()[1].text, str("Név: Őz Éva,\rÖsszeg: 1 234,00,\rDátum: 2024.01.31"));
}

TEST(DBCommFunc, ConnectionPasswordAndSqlLiterals)
{
    // The password here is not scrambled and ends at the semicolon, so "jó" is the value and
    // "jelszó" is left over as a part without a name.
    const QString clear = str("Provider=PostgreSQL;Data Source=h;User ID=u;Password=jó;jelszó");
    // With false CodeConnectionText scrambles the named entry for storing, with true it turns it
    // back for use. The other entries must come through both directions unchanged.
    const QString scrambled = CodeConnectionText(QStringLiteral("Provider=SQLite;Password=titok;Data Source=a.db"),
                                                 QStringLiteral("Password"), false, QString());
    EXPECT_EQ(GetParamFromStr(scrambled, QStringLiteral("Password"), QStringLiteral(";")),
              CodeTextNew(QStringLiteral("titok")));
    EXPECT_EQ(GetParamFromStr(scrambled, QStringLiteral("Data Source"), QStringLiteral(";")), QStringLiteral("a.db"));
    const QString back = CodeConnectionText(scrambled, QStringLiteral("Password"), true, QString());
    EXPECT_EQ(GetParamFromStr(back, QStringLiteral("Password"), QStringLiteral(";")), QStringLiteral("titok"));
    // Every character comes back, also those whose byte form is a line break or ";".
    for (const QString &password : {QStringLiteral("a‰b"), QStringLiteral("Žofia-12"), QStringLiteral("¸ñ😀")}) {
        const QString stored = CodeConnectionText(QStringLiteral("Provider=SQLite;Password=") + password
                                                      + QStringLiteral(";Data Source=a.db"),
                                                  QStringLiteral("Password"), false, QString());
        const QString read = CodeConnectionText(stored, QStringLiteral("Password"), true, QString());
        EXPECT_EQ(GetParamFromStr(read, QStringLiteral("Password"), QStringLiteral(";")), password);
        EXPECT_EQ(GetParamFromStr(read, QStringLiteral("Data Source"), QStringLiteral(";")), QStringLiteral("a.db"));
    }
    // A value that is not scrambled reads back unchanged; a missing entry stays missing.
    EXPECT_EQ(GetParamFromStr(CodeConnectionText(clear, QStringLiteral("Password"), true, QString()),
                              QStringLiteral("Password"), QStringLiteral(";")),
              str("jó"));
    EXPECT_FALSE(CodeConnectionText(QStringLiteral("Provider=SQLite;"), QStringLiteral("Password"), false, QString())
                     .contains(QStringLiteral("Password")));
    // With a default: reading adds the entry, writing removes it.
    const QString added = CodeConnectionText(QStringLiteral("A=1"), QStringLiteral("Persist"), true,
                                             QStringLiteral("False"));
    // The entry added on reading goes away again on writing, because it equals the default. The
    // result ends in a semicolon although "A=1" had none.
    EXPECT_EQ(GetParamFromStr(added, QStringLiteral("Persist"), QStringLiteral(";")), QStringLiteral("False"));
    EXPECT_EQ(CodeConnectionText(added, QStringLiteral("Persist"), false, QStringLiteral("False")),
              QStringLiteral("A=1;"));

    HungarianLocale hu;
    // Both switches must have taken effect. Without the decimal comma in force, the number checks
    // below would pass even for code that follows the locale.
    ASSERT_TRUE(hu.cSwitched()) << "hu_HU.UTF-8 is not available";
    ASSERT_TRUE(hu.qtSwitched());
    EXPECT_EQ(FloatToSQL(1.5), QStringLiteral("1.5"));
    // All ten digits are kept, with a point, no grouping and no exponent. A default format of six
    // significant digits would lose the end of the number.
    EXPECT_EQ(FloatToSQL(1234567.125), QStringLiteral("1234567.125"));
    EXPECT_EQ(FloatToSQL(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(FloatToSQL(-3), QStringLiteral("-3"));
    // Day, month, hour, minute and second all have one digit here, which shows that each is padded
    // to two.
    EXPECT_EQ(DateTimeToSQL(QDateTime(QDate(2024, 2, 9), QTime(7, 5, 3))), QStringLiteral("2024-02-09 07:05:03"));
    EXPECT_EQ(DateToSQL(QDate(2024, 2, 9)), QStringLiteral("2024-02-09"));
}

// --- on both engines ---

class DBCommFuncDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function. Without this
        // check the code below would go on with a database that is not there.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db->open(conn));
        const Dialect &d = Dialect::of(conn);
        // The key, date and boolean types come from the dialect, so the same statement suits
        // either engine.
        run(QStringLiteral("CREATE TABLE Proba (ID %1, Nev VARCHAR(50), Kod VARCHAR(10), Szam INTEGER, "
                           "Datum %2, Aktiv %3)")
                .arg(d.autoIncrementKey(), d.columnType(FieldKind::Date), d.columnType(FieldKind::Boolean)));
        // The expected counts of the tests come from these four rows: "Kiss" occurs twice, once
        // with a null Kod, and 31 January occurs twice. The quote and the percent sign are there
        // to upset carelessly built conditions. The null Kod is a null of text type.
        const QList<QVariantList> rows = {
            {str("O'Brien"), QStringLiteral("A"), 1, d.dateToSql(QDate(2024, 1, 31)), 1},
            {str("50%"), QStringLiteral("B"), 2, d.dateToSql(QDate(2024, 2, 1)), 0},
            {str("Kiss"), QVariant(QMetaType::fromType<QString>()), 3, QVariant(), 1},
            {str("Kiss"), QStringLiteral("C"), 4, d.dateToSql(QDate(2024, 1, 31)), 1},
        };
        for (const QVariantList &row : rows)
            run(QStringLiteral("INSERT INTO Proba (Nev, Kod, Szam, Datum, Aktiv) VALUES (?, ?, ?, ?, ?)"), row);

        rec = std::make_unique<Dataset>();
        // The record has no query of its own. It carries the connection name because GetFieldCount
        // receives only a table name and fields, not a connection.
        rec->setConnectionName(conn);
        rec->addField(QStringLiteral("ID"), FieldKind::Integer);
        rec->addField(QStringLiteral("Nev"), FieldKind::String, 50);
        rec->addField(QStringLiteral("Kod"), FieldKind::String, 10);
        rec->addField(QStringLiteral("Datum"), FieldKind::Date);
        rec->addField(QStringLiteral("Aktiv"), FieldKind::Boolean);
        rec->createDataSet();
        rec->append();
    }
    void TearDown() override
    {
        rec.reset();
        DbTest::TearDown();
    }
    QSqlQuery run(const QString &sql, const QVariantList &binds = {})
    {
        // The second argument tells Qt to return the connection as it stands, without opening it
        // if it is closed.
        return runTestSql(QSqlDatabase::database(conn, false), sql, binds);
    }
    Field *f(const char *name) { return rec->fieldByName(QString::fromUtf8(name)); }
    // Sets all four fields each time, so that no value from the previous case remains. An empty
    // QVariant makes the field null.
    void set(const QVariant &id, const QVariant &nev, const QVariant &kod, const QVariant &datum)
    {
        f("ID")->setValue(id);
        f("Nev")->setValue(nev);
        f("Kod")->setValue(kod);
        f("Datum")->setValue(datum);
    }

    const QString conn = QStringLiteral("dbcommfunc");
    std::unique_ptr<Dataset> rec;
};

TEST_P(DBCommFuncDb, CountingLikeRows)
{
    const QString t = QStringLiteral("Proba");
    // id is the key of the record being edited, whose own row must not count as a duplicate.
    // fields are the columns compared, and bOR joins their conditions with OR instead of AND.
    struct Case {
        const char *what;
        QVariant id, nev, kod, datum;
        QList<const char *> fields;
        bool bOR;
        int count;
    };
    // In the OR case Kiss matches rows 3 and 4 and the code A matches row 1. Row 4 is the record
    // itself, so 2 remain. With AND, a null Kod finds the row whose Kod is null, which a plain SQL
    // equality would miss.
    const Case cases[] = {
        {"quotes", 9, str("O'Brien"), QVariant(), QVariant(), {"Nev"}, false, 1},
        {"own row left out", 1, str("O'Brien"), QVariant(), QVariant(), {"Nev"}, false, 0},
        {"percent is no wildcard", 9, str("50"), QVariant(), QVariant(), {"Nev"}, false, 0},
        {"percent exact", 9, str("50%"), QVariant(), QVariant(), {"Nev"}, false, 1},
        {"injection", 9, str("x' OR '1'='1"), QVariant(), QVariant(), {"Nev"}, false, 0},
        {"and", 9, str("Kiss"), QStringLiteral("C"), QVariant(), {"Nev", "Kod"}, false, 1},
        {"null matches null", 9, str("Kiss"), QVariant(), QVariant(), {"Nev", "Kod"}, false, 1},
        {"or, own row left out", 4, str("Kiss"), QStringLiteral("A"), QVariant(), {"Nev", "Kod"}, true, 2},
        {"date", 9, QVariant(), QVariant(), QDate(2024, 1, 31), {"Datum"}, false, 2},
        {"boolean adds nothing", 9, str("Kiss"), QVariant(), QVariant(), {"Nev", "Aktiv"}, false, 2},
        {"null key leaves nothing out", QVariant(), str("Kiss"), QVariant(), QVariant(), {"Nev"}, false, 2},
    };
    f("Aktiv")->setValue(true);
    for (const Case &c : cases) {
        set(c.id, c.nev, c.kod, c.datum);
        QList<Field *> fields;
        for (const char *name : c.fields)
            fields << f(name);
        EXPECT_EQ(GetFieldCount(t, fields, f("ID"), c.bOR), c.count) << c.what;
    }
    // Without fields there is nothing to compare, and -1 keeps that apart from a count of 0.
    EXPECT_EQ(GetFieldCount(t, {}, f("ID"), false), -1);
    set(9, str("Kiss"), QVariant(), QVariant());
    // One of the four rows has Aktiv 0, so a condition on the boolean would give 3.
    EXPECT_EQ(GetFieldCount(t, {f("Aktiv")}, nullptr, false), 4); // no condition at all
    EXPECT_THROW(GetFieldCount(QStringLiteral("NincsIlyen"), {f("Nev")}, nullptr, false), DatasetError);

    ScriptedMessageBoxes boxes;
    FocusRecorder focus;
    set(1, str("O'Brien"), QVariant(), QVariant());
    EXPECT_FALSE(HasDuplicateValue(t, {f("Nev")}, f("ID"), false));
    // As record 1 the name belonged to its own row and gave no duplicate. As record 2 it meets row
    // 1, so one box appears and the focus goes to the first field of the list.
    f("ID")->setValue(2);
    EXPECT_TRUE(HasDuplicateValue(t, {f("Nev"), f("Kod")}, f("ID"), true));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, str("A megadott adat már rögzítve lett!"));
    EXPECT_EQ(boxes.shown()[0].caption, str("Figyelmeztetés"));
    EXPECT_EQ(focus.focused, QStringList({QStringLiteral("Nev")}));
}

TEST_P(DBCommFuncDb, CreateTableFromFields)
{
    Dataset ds;
    ds.setConnectionName(conn);
    // Without an update table there is no name to create, so the statement is empty.
    EXPECT_EQ(GetCreateTableStr(&ds), QString());
    ds.setUpdateTable(QStringLiteral("UjTabla"), {QStringLiteral("ID")});
    ds.addField(QStringLiteral("ID"), FieldKind::Integer).setAutoIncrement(true);
    ds.addField(QStringLiteral("Nev"), FieldKind::String, 30).setRequired(true);
    ds.addField(QStringLiteral("Jel"), FieldKind::String, 1);
    ds.addField(QStringLiteral("Osszeg"), FieldKind::Currency);
    ds.addField(QStringLiteral("Datum"), FieldKind::DateTime);
    ds.addField(QStringLiteral("Aktiv"), FieldKind::Boolean);
    ds.addField(QStringLiteral("Megjegyzes"), FieldKind::Memo);
    // Calculated fields have no column, so this one does not appear in the statement. Among the
    // text fields, a length of 1 becomes CHAR(1) and longer ones become VARCHAR.
    ds.addCalcField(QStringLiteral("Szamitott"), FieldKind::String, 10);
    const Dialect &d = Dialect::of(conn);
    EXPECT_EQ(GetCreateTableStr(&ds, QString()), QString());
    EXPECT_EQ(GetCreateTableStr(&ds),
              QStringLiteral("CREATE TABLE UjTabla (ID %1, Nev VARCHAR(30) NOT NULL, Jel CHAR(1), Osszeg %2, "
                             "Datum %3, Aktiv %4, Megjegyzes %5)")
                  .arg(d.autoIncrementKey(), d.columnType(FieldKind::Currency), d.columnType(FieldKind::DateTime),
                       d.columnType(FieldKind::Boolean), d.columnType(FieldKind::Memo)));
    CreateTable(&ds);
    // Leaves ID out, so the 1 read back below shows that the key column numbers itself.
    run(QStringLiteral("INSERT INTO UjTabla (Nev, Jel, Aktiv) VALUES ('a', 'x', 1)"));
    QSqlQuery q = run(QStringLiteral("SELECT ID, Nev FROM UjTabla"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    // Ends the SELECT before the table is touched again, because a statement still being read can
    // hold a lock on it.
    q.finish();
    EXPECT_THROW(CreateTable(&ds), DatasetError); // exists already
}

TEST_P(DBCommFuncDb, RefreshKeepsTheRecord)
{
    Dataset ds;
    ds.setConnectionName(conn);
    // Sorted by Szam downwards, "50%" with its 2 starts in third place. Raised to 10 it comes
    // first, so after the refresh the record must be found by its key and not by its old position.
    ds.setSql(QStringLiteral("SELECT ID, Nev, Szam FROM Proba ORDER BY Szam DESC"));
    ds.setUpdateTable(QStringLiteral("Proba"), {QStringLiteral("ID")});
    ds.open();
    ASSERT_TRUE(ds.locate(QStringLiteral("Nev"), str("50%")));
    run(QStringLiteral("UPDATE Proba SET Szam = 10 WHERE Nev = '50%'"));
    RefreshDataSet(&ds, false);
    EXPECT_TRUE(ds.isActive());
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Nev"))->asString(), str("50%"));
    EXPECT_EQ(ds.recNo(), 0);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Szam"))->asInteger(), 10);
    // With its row gone the refresh cannot return to the same record. It settles on the first of
    // the three that are left.
    run(QStringLiteral("DELETE FROM Proba WHERE Nev = '50%'"));
    RefreshDataSet(&ds, true);
    EXPECT_EQ(ds.recNo(), 0);
    EXPECT_EQ(ds.recordCount(), 3);
}

// Instantiates the TEST_P tests of the fixture; without it they would have no parameters to run
// with.
KALVORA_DB_TEST_SUITE(DBCommFuncDb);
