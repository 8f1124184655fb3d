/*
 * Exercises controls bound to the fields of a dataset: what they show, when they accept input, and
 * how a change gets back into the record. Many tests use the in-memory window of Ugyfelek, where
 * values flow from the dataset through a DataSource into the controls, while simulated keys and
 * clicks flow the other way and put the dataset into its Edit state. Results are read from the
 * controls and from the fields, so a change lost on either side is noticed. Tests that send keys
 * show and activate a window and focus the control first. The rest cover display formats, input
 * masks, lookups and pickers without a data source, focus by field, and the grid.
 */
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataAwareControl.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>
#include <memory>

namespace {

// A code table the lookup box lists.
struct TipusList {
    // Fields are defined first, then createDataSet is called, and only then are rows appended,
    // because a row needs its fields in place.
    TipusList()
    {
        ds.addField(QStringLiteral("TipusID"), FieldKind::Integer);
        ds.addField(QStringLiteral("Nev"), FieldKind::String, 30);
        ds.createDataSet();
        add(1, str("Rendszeres"));
        add(2, str("Eseti"));
        // Puts the cursor on the first row whatever row the appends left current.
        ds.first();
    }
    // Also called later on, while a lookup box shows this list, to see that the box notices the
    // new row.
    void add(int id, const QString &name)
    {
        ds.append();
        ds.fieldByName(QStringLiteral("TipusID"))->setValue(id);
        ds.fieldByName(QStringLiteral("Nev"))->setValue(name);
        ds.post();
    }
    Dataset ds;
    // Keeps a pointer to the dataset, so ds is declared before it and outlives it.
    DataSource source{&ds};
};

// Two clients in memory and a window with a control of every kind bound to them.
struct Ugyfelek {
    Ugyfelek()
    {
        ds.addField(QStringLiteral("Nev"), FieldKind::String, 40).setDisplayLabel(str("Név"));
        ds.addField(QStringLiteral("Szam"), FieldKind::Integer).setDisplayLabel(str("Szám"));
        ds.addField(QStringLiteral("Aktiv"), FieldKind::Boolean);
        ds.addField(QStringLiteral("Nem"), FieldKind::String, 1);
        ds.addField(QStringLiteral("TipusID"), FieldKind::Integer);
        ds.addField(QStringLiteral("Datum"), FieldKind::Date);
        ds.addField(QStringLiteral("Megj"), FieldKind::Memo);
        ds.createDataSet();
        // The first client has a value in every field. The second is its counterpart: nulls, a
        // code "X" that no combo box item holds, and a key 9 that the list lacks.
        add({str("Kovács Anna"), 12, true, QStringLiteral("N"), 2, QDate(2024, 2, 29), str("első\nsor")});
        add({str("Nagy Ödön"), QVariant(), false, QStringLiteral("X"), 9, QVariant(), QVariant()});
        ds.first();

        window.setLayout(new QVBoxLayout);
        edNev = bind(new DBEdit, "Nev");
        edSzam = bind(new DBEdit, "Szam");
        cbAktiv = bind(new DBCheckBox, "Aktiv");
        cbNem = bind(new DBComboBox, "Nem");
        cbNem->addItem(str("Férfi"), QStringLiteral("F"));
        cbNem->addItem(str("Nő"), QStringLiteral("N"));
        // The combo box was bound while it had no items, so its value is looked up again now that
        // the code "N" has an item to match.
        cbNem->refreshValue();
        lcTipus = new DBLookupComboBox;
        lcTipus->setListSource(&tipus.source);
        lcTipus->setKeyField(QStringLiteral("TipusID"));
        lcTipus->setListField(QStringLiteral("Nev"));
        // Bound last, when the list, its key field and its text field are known, so that key 2 can
        // be turned into "Eseti".
        bind(lcTipus, "TipusID");
        dtDatum = bind(new DBDateTimePicker, "Datum");
        mmMegj = bind(new DBMemo, "Megj");
    }
    // Values go in by position, so a list has to follow the order of the addField calls and must
    // not be longer than it. An empty QVariant stores a null.
    void add(const QVariantList &values)
    {
        ds.append();
        for (int i = 0; i < values.size(); ++i)
            ds.field(i)->setValue(values[i]);
        ds.post();
    }
    // Adding the control to the layout makes the window its parent, which then owns it. The
    // returned pointer is only for access, and the control lives as long as the window unless a
    // test deletes it.
    template <class T>
    T *bind(T *control, const char *field)
    {
        control->setObjectName(QStringLiteral("c") + QString::fromLatin1(field));
        window.layout()->addWidget(control);
        control->setDataSource(&source);
        control->setDataField(QString::fromLatin1(field));
        return control;
    }
    // What every control shows.
    QStringList shown() const
    {
        // Callers compare by position, so the order here is part of their expectations. A combo
        // box with no current item gives "-", which tells it apart from one whose item has an
        // empty text.
        return {edNev->text(),
                edSzam->text(),
                cbAktiv->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked"),
                cbNem->currentIndex() >= 0 ? cbNem->currentText() : QStringLiteral("-"),
                lcTipus->displayText(),
                dtDatum->text(),
                mmMegj->toPlainText()};
    }
    // Key presses and focus changes need a visible, active window; tests that only read or set
    // control contents do without this call.
    void activate()
    {
        window.show();
        QApplication::setActiveWindow(&window);
    }
    Field *f(const char *name) const { return ds.fieldByName(QString::fromLatin1(name)); }

    TipusList tipus;
    Dataset ds;
    DataSource source{&ds};
    // Declared after the datasets and sources, so it is destroyed before them, together with its
    // controls, while everything they are bound to still exists.
    QWidget window;
    DBEdit *edNev, *edSzam;
    DBCheckBox *cbAktiv;
    DBComboBox *cbNem;
    DBLookupComboBox *lcTipus;
    DBDateTimePicker *dtDatum;
    DBMemo *mmMegj;
};

} // namespace

TEST(DBControls, ShowTheCurrentRecordAndFollowScrollingAndClosing)
{
    Ugyfelek u;
    const QStringList first{str("Kovács Anna"),      QStringLiteral("12"),         QStringLiteral("checked"), str("Nő"),
                            QStringLiteral("Eseti"), QStringLiteral("2024.02.29"), str("első\nsor")};
    // Null values, a code no item holds and a key the list lacks show nothing.
    const QStringList second{str("Nagy Ödön"),
                             QString(),
                             QStringLiteral("unchecked"),
                             QStringLiteral("-"),
                             QString(),
                             QStringLiteral("____.__.__"),
                             QString()};
    // Same as the second record except for the name: once the dataset is closed, the controls must
    // not go on showing the last record.
    const QStringList closed{
        QString(), QString(), QStringLiteral("unchecked"), QStringLiteral("-"), QString(), QStringLiteral("____.__.__"),
        QString()};
    EXPECT_EQ(u.shown(), first);
    u.ds.next();
    EXPECT_EQ(u.shown(), second);
    EXPECT_TRUE(u.dtDatum->isNull());
    EXPECT_TRUE(u.lcTipus->keyValue().isValid()); // the key is kept, only not shown
    u.ds.prior();
    EXPECT_EQ(u.shown(), first);
    u.ds.close();
    EXPECT_EQ(u.shown(), closed);
    // The rows survive closing, and opening again starts on the first one.
    u.ds.open();
    EXPECT_EQ(u.shown(), first);

    // Values changed by code reach every control of the field.
    u.ds.edit();
    u.f("Nev")->setValue(str("Kovács Anikó"));
    u.f("Datum")->clear();
    u.f("TipusID")->setValue(1);
    // The changes show up at once, while the record is still being edited. Key 1 turns the lookup
    // text from "Eseti" to "Rendszeres".
    EXPECT_EQ(u.edNev->text(), str("Kovács Anikó"));
    EXPECT_EQ(u.dtDatum->text(), QStringLiteral("____.__.__"));
    EXPECT_EQ(u.lcTipus->displayText(), QStringLiteral("Rendszeres"));
    // Cancelling brings the stored values back into the controls.
    u.ds.cancel();
    EXPECT_EQ(u.shown(), first);

    // A record added to the list appears in the lookup box.
    u.ds.next();
    u.tipus.add(9, str("Különleges"));
    // The client's key has been 9 all along. The box kept it without a text to show, so the new
    // row is enough to fill it in, and the client dataset is not touched.
    EXPECT_EQ(u.lcTipus->displayText(), str("Különleges"));
}

TEST(DBControls, UserChangesEditTheRecordAndWriteBack)
{
    Ugyfelek u;
    u.activate();
    struct Case {
        const char *what;
        std::function<void()> change;
        const char *field;
        QVariant expected;
    };
    // The start is the first client each time. In the combo box, Up leads from "N" at index 1 to
    // "F" at index 0; in the lookup box it leads from key 2 to key 1. The memo's cursor stands at
    // the start of its text, so "!" lands before the first line.
    const Case cases[] = {
        {"typing into the edit",
         [&] {
             u.edNev->setFocus();
             u.edNev->selectAll();
             QTest::keyClicks(u.edNev, str("Kiss Éva"));
         },
         "Nev", str("Kiss Éva")},
        {"clicking the check box", [&] { u.cbAktiv->click(); }, "Aktiv", false},
        {"choosing in the combo box",
         [&] {
             u.cbNem->setFocus();
             QTest::keyClick(u.cbNem, Qt::Key_Up);
         },
         "Nem", QStringLiteral("F")},
        {"choosing in the lookup box",
         [&] {
             u.lcTipus->setFocus();
             QTest::keyClick(u.lcTipus, Qt::Key_Up);
         },
         "TipusID", 1},
        {"typing into the memo",
         [&] {
             u.mmMegj->setFocus();
             QTest::keyClicks(u.mmMegj, QStringLiteral("!"));
         },
         "Megj", str("!első\nsor")},
        {"stepping the picker",
         [&] {
             // Home goes to the year, so Up turns 2024 into 2025. That year has no 29 February,
             // and the day becomes 28.
             u.dtDatum->setFocus();
             QTest::keyClick(u.dtDatum, Qt::Key_Home);
             QTest::keyClick(u.dtDatum, Qt::Key_Up);
         },
         "Datum", QDate(2025, 2, 28)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Takes back what the previous row changed, so each row starts from the stored record in
        // the Browse state and has to bring about the step to Edit by itself.
        u.ds.cancel();
        ASSERT_EQ(u.ds.state(), DatasetState::Browse);
        c.change();
        EXPECT_EQ(u.ds.state(), DatasetState::Edit);
        EXPECT_EQ(u.f(c.field)->value(), c.expected);
    }
    // The edits are posted as they are.
    u.ds.cancel();
    u.edNev->setFocus();
    u.edNev->selectAll();
    QTest::keyClicks(u.edNev, QStringLiteral("Varga"));
    u.ds.post();
    // Leaving the record and returning refills the control from the dataset, so the text checked
    // below is the stored one and not merely what was typed.
    u.ds.next();
    u.ds.first();
    EXPECT_EQ(u.f("Nev")->asString(), QStringLiteral("Varga"));
    EXPECT_EQ(u.edNev->text(), QStringLiteral("Varga"));
}

TEST(DBControls, ChangesMadeByCodeAreWrittenOnlyWhileEditing)
{
    Ugyfelek u;
    // Index 0 is the item "F" while the record holds "N". In the Browse state a change made by
    // code stays in the control: it neither starts an edit nor reaches the field.
    u.cbNem->setCurrentIndex(0);
    u.cbAktiv->setChecked(false);
    u.edNev->setText(QStringLiteral("X"));
    EXPECT_EQ(u.ds.state(), DatasetState::Browse);
    EXPECT_EQ(u.f("Nem")->asString(), QStringLiteral("N"));
    // Scrolling away and back throws out the texts set above, since the controls are filled from
    // the record again.
    u.ds.next();
    u.ds.prior();
    EXPECT_EQ(u.edNev->text(), str("Kovács Anna"));

    // The same calls now reach the fields straight away, without waiting for a post.
    u.ds.edit();
    u.cbNem->setCurrentIndex(0);
    u.cbAktiv->setChecked(false);
    u.lcTipus->setKeyValue(1);
    u.dtDatum->setDate(QDate(2023, 5, 6));
    EXPECT_EQ(u.f("Nem")->asString(), QStringLiteral("F"));
    EXPECT_FALSE(u.f("Aktiv")->asBoolean());
    EXPECT_EQ(u.f("TipusID")->asInteger(), 1);
    EXPECT_EQ(u.f("Datum")->asDate(), QDate(2023, 5, 6));
}

TEST(DBControls, ReadOnlyWhileTheFieldCannotBeWritten)
{
    struct Case {
        const char *what;
        std::function<void(Ugyfelek &)> setUp;
        bool readOnly;
    };
    // With auto-edit on, a browsed record counts as writable because the input itself starts the
    // edit. With it off, the controls open up only once the dataset is in the Edit state. A closed
    // dataset, a read-only field or the control's own switch closes them in any case.
    const Case cases[] = {
        {"browsing with auto-edit", [](Ugyfelek &) {}, false},
        {"browsing without auto-edit",
         [](Ugyfelek &u) {
             u.source.setAutoEdit(false);
             u.ds.refresh();
         },
         true},
        {"editing without auto-edit",
         [](Ugyfelek &u) {
             u.source.setAutoEdit(false);
             u.ds.edit();
         },
         false},
        {"read-only fields",
         [](Ugyfelek &u) {
             u.ds.close();
             // These are the fields behind the three controls checked below. The flag is set while
             // the dataset is closed and takes effect with the next opening.
             for (const char *name : {"Nev", "Aktiv", "Datum"})
                 u.f(name)->setReadOnly(true);
             u.ds.open();
         },
         true},
        {"closed dataset", [](Ugyfelek &u) { u.ds.close(); }, true},
        {"control switched read-only",
         [](Ugyfelek &u) {
             u.edNev->setReadOnly(true);
             u.cbAktiv->setReadOnly(true);
             u.dtDatum->setReadOnly(true);
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new window for each row, so that no switch set by one row carries over to the next.
        Ugyfelek u;
        c.setUp(u);
        EXPECT_EQ(u.edNev->isReadOnly(), c.readOnly);
        EXPECT_EQ(u.cbAktiv->isReadOnly(), c.readOnly);
        EXPECT_EQ(u.dtDatum->isReadOnly(), c.readOnly);
    }

    // A read-only control changes nothing, whatever the user does.
    Ugyfelek u;
    u.source.setAutoEdit(false);
    u.ds.refresh();
    u.activate();
    u.edNev->setFocus();
    QTest::keyClicks(u.edNev, QStringLiteral("abc"));
    // On a writable check box this click would turn the mark off and start an edit.
    u.cbAktiv->click();
    u.cbNem->setFocus();
    QTest::keyClick(u.cbNem, Qt::Key_Up);
    u.dtDatum->setFocus();
    QTest::keyClick(u.dtDatum, Qt::Key_Up);
    EXPECT_EQ(u.ds.state(), DatasetState::Browse);
    // The first four entries are the name, the number, the check box and the combo box, all as the
    // first client has them.
    EXPECT_EQ(u.shown().mid(0, 4),
              (QStringList{str("Kovács Anna"), QStringLiteral("12"), QStringLiteral("checked"), str("Nő")}));
}

TEST(DBControls, ATextTheFieldCannotTakeStaysAndIsReported)
{
    // Collects the message boxes raised during the test. It is declared first and so outlives the
    // window.
    ScriptedMessageBoxes boxes;
    Ugyfelek u;
    u.activate();
    u.edSzam->setFocus();
    u.edSzam->selectAll();
    QTest::keyClicks(u.edSzam, QStringLiteral("15"));
    EXPECT_EQ(u.f("Szam")->asInteger(), 15);
    // "15x" is no integer, so the text stays pending in the control while the field keeps 15, the
    // last value it could take. No box comes up yet, since the user may still be typing.
    QTest::keyClicks(u.edSzam, QStringLiteral("x"));
    EXPECT_TRUE(u.edSzam->hasPendingText());
    EXPECT_EQ(u.edSzam->text(), QStringLiteral("15x"));
    EXPECT_EQ(u.f("Szam")->asInteger(), 15);
    EXPECT_TRUE(boxes.shown().isEmpty());

    // Before a post, the controls write what they hold: the post must not go on.
    EXPECT_THROW(updateDataControls(&u.ds), DatasetError);
    // Focus may change only once events have been handled, so the check waits for it instead of
    // comparing just once.
    EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), u.edSzam);

    // Leaving the control reports it and brings the focus back.
    u.edNev->setFocus();
    // Stops the test if it fails, because the next lines read the first box. A count of one also
    // shows that the exception above raised no box of its own.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Hiba"));
    EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("15x")));
    QApplication::processEvents();
    EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), u.edSzam);
    EXPECT_EQ(u.edSzam->text(), QStringLiteral("15x"));

    // Removing the "x" leaves "15", which the field accepts. Nothing is pending any more, so the
    // update no longer throws and the post can go on.
    QTest::keyClick(u.edSzam, Qt::Key_Backspace);
    EXPECT_FALSE(u.edSzam->hasPendingText());
    EXPECT_NO_THROW(updateDataControls(&u.ds));
    u.ds.post();
    EXPECT_EQ(u.f("Szam")->asInteger(), 15);
}

TEST(DBControls, EditShowsTheDisplayTextUnfocusedAndTheEditTextFocused)
{
    Dataset ds;
    // The format groups thousands, shows two decimals and appends the unit: 1234,5 is displayed as
    // "1 234,50 Ft". The text for editing keeps the two decimals but drops the grouping and the
    // unit, giving "1234,50".
    ds.addField(QStringLiteral("Osszeg"), FieldKind::Currency).setDisplayFormat(QStringLiteral("#,##0.00 Ft"));
    ds.createDataSet();
    ds.append();
    ds.fieldByName(QStringLiteral("Osszeg"))->setAsString(QStringLiteral("1234,5"));
    ds.post();
    DataSource source(&ds);
    QWidget window;
    auto *edOsszeg = new DBEdit(&window);
    // Gives the focus another place to go, so the edit can be seen without it.
    auto *other = new QLineEdit(&window);
    edOsszeg->setDataSource(&source);
    edOsszeg->setDataField(QStringLiteral("Osszeg"));
    window.show();
    QApplication::setActiveWindow(&window);
    other->setFocus();
    EXPECT_EQ(edOsszeg->text(), str("1 234,50 Ft"));
    edOsszeg->setFocus();
    EXPECT_EQ(edOsszeg->text(), QStringLiteral("1234,50"));
    other->setFocus();
    EXPECT_EQ(edOsszeg->text(), str("1 234,50 Ft"));
    // Switching between the two texts is a matter of display and must not start an edit.
    EXPECT_EQ(ds.state(), DatasetState::Browse);
}

TEST(DBDateTimePicker, EmptyMaskDeleteAndToday)
{
    Ugyfelek u;
    u.activate();
    u.ds.next(); // Datum is null
    ASSERT_EQ(u.dtDatum->text(), QStringLiteral("____.__.__"));
    u.dtDatum->setFocus();

    // A key on the mask of an edited record starts from today.
    u.ds.edit();
    // Moving the cursor over the empty mask leaves the field null; only a step such as Up puts a
    // date in.
    QTest::keyClick(u.dtDatum, Qt::Key_Right);
    EXPECT_TRUE(u.f("Datum")->isNull());
    QTest::keyClick(u.dtDatum, Qt::Key_Up);
    const QDate today = QDate::currentDate();
    // The test leaves open which part of the date the cursor is in, so one day, one month or one
    // year after today is accepted.
    EXPECT_TRUE(
        QList<QDate>({today.addDays(1), today.addMonths(1), today.addYears(1)}).contains(u.f("Datum")->asDate()))
        << u.f("Datum")->asString().toStdString();
    EXPECT_EQ(u.dtDatum->date(), u.f("Datum")->asDate());
    EXPECT_FALSE(u.dtDatum->isNull());

    // Delete empties the field of an edited record.
    QTest::keyClick(u.dtDatum, Qt::Key_Delete);
    EXPECT_TRUE(u.f("Datum")->isNull());
    EXPECT_EQ(u.dtDatum->text(), QStringLiteral("____.__.__"));

    // ... and changes nothing while the record is only browsed.
    u.ds.prior();
    // Moving to the other record has ended the edit, so the Delete key below meets a record that
    // is only browsed.
    ASSERT_EQ(u.ds.state(), DatasetState::Browse);
    QTest::keyClick(u.dtDatum, Qt::Key_Delete);
    EXPECT_EQ(u.ds.state(), DatasetState::Browse);
    EXPECT_EQ(u.f("Datum")->asDate(), QDate(2024, 2, 29));

    // The menu: today at midnight, and empty.
    Dataset ds;
    ds.addField(QStringLiteral("Ido"), FieldKind::DateTime);
    ds.addField(QStringLiteral("Ora"), FieldKind::Time);
    ds.createDataSet();
    ds.append();
    ds.fieldByName(QStringLiteral("Ido"))->setValue(QDateTime(QDate(2020, 1, 2), QTime(10, 15)));
    ds.post();
    DataSource source(&ds);
    // No window or focus is needed from here on, because the actions are triggered directly.
    DBDateTimePicker picker(nullptr, DBDateTimePicker::DateTime);
    picker.setDataSource(&source);
    picker.setDataField(QStringLiteral("Ido"));
    EXPECT_EQ(picker.text(), QStringLiteral("2020.01.02 10:15"));
    picker.todayAction()->trigger();
    // Unlike the Delete key, the menu action starts an edit from the Browse state by itself.
    EXPECT_EQ(ds.state(), DatasetState::Edit);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Ido"))->asDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    picker.clearAction()->trigger();
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("Ido"))->isNull());
    // The mask follows the picker's kind: date and time without seconds here, and a time with
    // seconds for the next picker.
    EXPECT_EQ(picker.text(), QStringLiteral("____.__.__ __:__"));

    DBDateTimePicker time(nullptr, DBDateTimePicker::Time);
    time.setDataSource(&source);
    // "Ora" was never given a value, so this picker starts on its empty mask.
    time.setDataField(QStringLiteral("Ora"));
    EXPECT_EQ(time.text(), QStringLiteral("__:__:__"));

    // Without a data source the picker is inert.
    DBDateTimePicker unbound;
    EXPECT_TRUE(unbound.isReadOnly());
    EXPECT_FALSE(unbound.todayAction()->isEnabled());
}

// An edit without a field (a value the window reads itself) takes what is typed while its own
// switch lets it.
TEST(DBEdit, WithoutAFieldItFollowsItsOwnReadOnlySwitch)
{
    Ugyfelek u;
    // With auto-edit off, a bound control is read-only while browsing. That makes the change from
    // the edit's own switch to the field's rule visible at the end.
    u.source.setAutoEdit(false);
    u.ds.refresh();
    QWidget window;
    window.setLayout(new QVBoxLayout);
    auto *ev = new DBEdit;
    window.layout()->addWidget(ev);
    window.show();
    QApplication::setActiveWindow(&window);
    ev->setFocus();
    EXPECT_FALSE(ev->isReadOnly());
    QTest::keyClicks(ev, QStringLiteral("20"));
    ev->setReadOnly(true);
    EXPECT_TRUE(ev->isReadOnly());
    // These digits have to be ignored. Typing goes on where "20" ended once the switch is off
    // again, which gives "2031" and not "209931".
    QTest::keyClicks(ev, QStringLiteral("99"));
    ev->setReadOnly(false);
    EXPECT_FALSE(ev->isReadOnly());
    QTest::keyClicks(ev, QStringLiteral("31"));
    EXPECT_EQ(ev->text(), QStringLiteral("2031"));

    // Bound later, it follows its field again.
    ev->setDataSource(&u.source);
    ev->setDataField(QStringLiteral("Nev"));
    // Its own switch is still off, so the read-only state can only come from the field. The typed
    // "2031" gives way to the field's value as well.
    EXPECT_TRUE(ev->isReadOnly());
    EXPECT_EQ(ev->text(), str("Kovács Anna"));
}

TEST(DBEdit, AnInputMaskKeepsItsLiteralsBetweenTheTypedCharacters)
{
    Ugyfelek u;
    u.activate();
    // Each 9 stands for a digit, and the hyphens are literals supplied by the mask: three groups
    // of eight digits.
    u.edNev->setInputMask(QStringLiteral("99999999-99999999-99999999"));
    struct Case {
        const char *typed;
        QVariant stored;
    };
    // Blanks typed where the hyphens stand give the same stored text as the bare digits. Sixteen
    // digits fill two groups, and neither the second hyphen nor the unfilled places after it are
    // stored.
    const Case cases[] = {
        {"117730161111111100000000", QStringLiteral("11773016-11111111-00000000")},
        {"11773016 11111111 00000000", QStringLiteral("11773016-11111111-00000000")},
        // The literals after the last character typed are the mask's.
        {"1177301611111111", QStringLiteral("11773016-11111111")},
        {"", QVariant()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        u.ds.cancel();
        u.edNev->setFocus();
        u.edNev->selectAll();
        // Emptying the edit already starts an edit of the record, which is why the last row
        // reaches the Edit state without typing anything. Home then puts the cursor on the first
        // place, so the digits fill the mask from the left.
        QTest::keyClick(u.edNev, Qt::Key_Delete);
        QTest::keyClick(u.edNev, Qt::Key_Home);
        QTest::keyClicks(u.edNev, QString::fromLatin1(c.typed));
        EXPECT_EQ(u.ds.state(), DatasetState::Edit);
        const QVariant v = u.f("Nev")->value();
        // A null and an empty text are treated as equal here: both become an empty QVariant before
        // the comparison.
        EXPECT_EQ(v.isNull() || v.toString().isEmpty() ? QVariant() : v, c.stored);
    }
    // A stored value is shown through the mask.
    u.ds.cancel();
    u.f("Nev")->dataset()->edit();
    u.f("Nev")->setValue(QStringLiteral("10400000-44444444"));
    u.ds.post();
    u.edNev->clearFocus();
    // The display keeps the whole mask: the second hyphen and eight blanks for the unfilled group.
    // fieldText leaves both out and gives the stored value.
    EXPECT_EQ(u.edNev->displayText(), QStringLiteral("10400000-44444444-        "));
    EXPECT_EQ(u.edNev->fieldText(), QStringLiteral("10400000-44444444"));
}

TEST(DBLookupComboBox, WithoutADataSourceItHoldsItsOwnKey)
{
    TipusList tipus;
    DBLookupComboBox box;
    QVariantList changes;
    // Collects the keys in the order they are announced. The comparison further down covers the
    // whole list, so a missing or repeated signal would show up as well.
    QObject::connect(&box, &DBLookupComboBox::keyValueChanged, [&](const QVariant &v) { changes << v; });
    box.setListSource(&tipus.source);
    box.setKeyField(QStringLiteral("TipusID"));
    box.setListField(QStringLiteral("Nev"));
    EXPECT_EQ(box.count(), 2);
    EXPECT_TRUE(box.displayText().isEmpty());

    box.setKeyValue(2);
    EXPECT_EQ(box.displayText(), QStringLiteral("Eseti"));
    EXPECT_EQ(box.keyValue(), 2);
    // Choosing a row by its index yields that row's key: row 0 holds key 1.
    box.setCurrentIndex(0);
    EXPECT_EQ(box.keyValue(), 1);
    box.setKeyValue(7); // not in the list
    EXPECT_TRUE(box.displayText().isEmpty());
    // An empty QVariant clears the key, whereas 7 above was kept as the key although it has no
    // text.
    box.setKeyValue(QVariant());
    EXPECT_TRUE(box.keyValue().isNull());
    EXPECT_EQ(changes, (QVariantList{2, 1, 7, QVariant()}));

    // The list follows its dataset.
    box.setKeyValue(2);
    // The last row is the one with key 2, which the box is showing. A new name in that row has to
    // change the displayed text while the key stays the same.
    tipus.ds.last();
    tipus.ds.edit();
    tipus.ds.fieldByName(QStringLiteral("Nev"))->setValue(QStringLiteral("Alkalmi"));
    tipus.ds.post();
    EXPECT_EQ(box.displayText(), QStringLiteral("Alkalmi"));
    tipus.ds.close();
    EXPECT_EQ(box.count(), 0);
}

TEST(DataControls, FocusGoesToTheControlOfAField)
{
    Ugyfelek u;
    // A second page holds the memo; a grid shows every field.
    auto *tabs = new QTabWidget;
    auto *page1 = new QWidget;
    auto *page2 = new QWidget;
    page2->setLayout(new QVBoxLayout);
    // Moves the memo from the window to the second page, which is hidden at first because the
    // first page added is the current one.
    page2->layout()->addWidget(u.mmMegj);
    tabs->addTab(page1, QStringLiteral("1"));
    tabs->addTab(page2, QStringLiteral("2"));
    u.window.layout()->addWidget(tabs);
    auto *grid = new DBGrid;
    grid->setDataSource(&u.source);
    u.window.layout()->addWidget(grid);
    u.activate();

    EXPECT_EQ(controlOfField(u.f("Nev"))->controlWidget(), u.edNev);
    EXPECT_TRUE(focusDataField(u.f("Megj")));
    // A control on a hidden page cannot take the focus, so its page has to be brought to the front
    // on the way.
    EXPECT_EQ(tabs->currentWidget(), page2);
    EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), u.mmMegj);

    // A field without an edit control: the grid's column.
    delete u.edSzam;
    // shown() reads this pointer and must not be called any more in this test.
    u.edSzam = nullptr;
    // With the second record current, the row check below shows that focusing the column leaves
    // the grid on that record.
    u.ds.next();
    EXPECT_TRUE(focusDataField(u.f("Szam")));
    EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), grid);
    // The grid has a column for every field in field order, so the column number equals the
    // field's index.
    EXPECT_EQ(grid->currentIndex().column(), u.f("Szam")->index());
    EXPECT_EQ(grid->currentIndex().row(), 1);

    // A field nothing shows, and another dataset's field of the same name.
    grid->setColumnHidden(1, true);
    // Column 1 is "Szam", the second field added. Its edit has been deleted and its column hidden,
    // so nothing is left to take the focus.
    EXPECT_FALSE(focusDataField(u.f("Szam")));
    // The lookup goes by the field object and not by its name: "Nev" of the list feeds the texts
    // of the lookup box, but no control is bound to it.
    EXPECT_EQ(controlOfField(u.tipus.ds.fieldByName(QStringLiteral("Nev"))), nullptr);
    EXPECT_EQ(dataAwareControlOf(u.lcTipus)->controlWidget(), u.lcTipus);
}

TEST(DBGrid, CurrentRowAndRecordFollowEachOther)
{
    Ugyfelek u;
    DBGrid grid;
    grid.setDataSource(&u.source);
    EXPECT_EQ(grid.model()->rowCount(), 2);
    // The header shows the display label "Név" and not the field name "Nev".
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), str("Név"));
    EXPECT_EQ(grid.currentIndex().row(), 0);
    u.ds.next();
    EXPECT_EQ(grid.currentIndex().row(), 1);
    // The other direction: selecting a cell in the first row moves the dataset there. recNo counts
    // from 0 like the grid's rows, and the edit on the same source follows.
    grid.setCurrentIndex(grid.model()->index(0, 2));
    EXPECT_EQ(u.ds.recNo(), 0);
    EXPECT_EQ(u.edNev->text(), str("Kovács Anna"));
}
