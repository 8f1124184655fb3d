/*
 * Checks the dialog in which a user picks the visible columns of a grid, from the lines it offers
 * to the settings it writes on OK. The fixture builds an open dataset, a data source and a grid
 * over it, and sends the settings to a temporary folder, so a test begins with nothing stored.
 * Some tests create the form and call its actions directly. The modal ones queue a handler on a
 * timer before the blocking call, and the dialog's own event loop then runs it. A stored value is
 * named after the grid and the field, such as dbgMaster_set_Szam.
 */
#include "common/ui/base/Selectgridvisible.h"
#include "tests/support/TestGrid.h"

#include "common/model/base/ProgramIdentity.h"
#include "platform/data/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WindowHost.h"
#include "tests/support/TestText.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

namespace {

// The tests read and write this section themselves and also hand it to the dialog, so both sides
// must use the same one.
const QString GridColumnsSection = QStringLiteral("Classes\\TfrmUgyfel");

// Runs handler on the chooser as soon as it shows modally and is the active window.
void whenChooserShown(std::function<void(TfrmSelectdbgridcolumns &)> handler)
{
    // Has no parent and outlives this call, because the dialog comes up only in the blocking call
    // that follows. The tick that finds the dialog frees the timer.
    auto *timer = new QTimer;
    timer->setInterval(10);
    // The handler is captured by value: this function has returned by the time the first tick
    // comes.
    QObject::connect(timer, &QTimer::timeout, [timer, handler] {
        // A tick with no modal window, or with some other one, ends in a null form and leaves the
        // timer running for another try.
        auto *frame = qobject_cast<ModalFrame *>(QApplication::activeModalWidget());
        auto *form = frame ? qobject_cast<TfrmSelectdbgridcolumns *>(frame->content()) : nullptr;
        if (!form)
            return;
        // Shortcuts (F12) reach only the active window: wait until the chooser is.
        if (!frame->isActiveWindow()) {
            // Activation takes effect through later events, so this tick gives up and the next one
            // checks again.
            frame->activateWindow();
            return;
        }
        // Stopped before the handler runs, so that a tick delivered during the handler cannot
        // start it a second time.
        timer->stop();
        // Deleted later and not at once, since this code runs inside the timer's own signal.
        timer->deleteLater();
        handler(*form);
    });
    timer->start();
}

} // namespace

// A list window's grid: Név (required), Kód (no label of its own), Szám, Megjegyzés.
class ColumnChooserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The variable must be set before a test opens its key, or the key would not lie in the
        // temporary folder.
        qputenv(SettingsFolderVariable, m_dir.path().toUtf8());
        // programIdentity() gives access to shared state, so a copy is kept for TearDown to put
        // back.
        m_savedIdentity = programIdentity();
        programIdentity().RegistryKeyName = QStringLiteral("Teszt");
        quMaster.setObjectName(QStringLiteral("quMaster"));
        quMaster.addField(QStringLiteral("Nev"), FieldKind::String, 40).setDisplayLabel(str("Név")).setRequired(true);
        quMaster.addField(QStringLiteral("Kod"), FieldKind::Integer);
        quMaster.addField(QStringLiteral("Szam"), FieldKind::Integer).setDisplayLabel(str("Szám"));
        quMaster.addField(QStringLiteral("Megj"), FieldKind::String, 100).setDisplayLabel(str("Megjegyzés"));
        quMaster.createDataSet();
        quMaster.open();
        dsMaster = std::make_unique<DataSource>(&quMaster);
        dbgMaster = std::make_unique<DBGrid>();
        // The object name is the prefix of the stored value names, so the tests depend on it.
        dbgMaster->setObjectName(QStringLiteral("dbgMaster"));
        dbgMaster->setDataSource(dsMaster.get());
    }
    void TearDown() override
    {
        // The grid goes before the data source it points to, and the data source before the
        // dataset, which is a member and lives longer still.
        dbgMaster.reset();
        dsMaster.reset();
        programIdentity() = m_savedIdentity;
        qunsetenv(SettingsFolderVariable);
    }

    SettingsKey key() const { return SettingsKey::program(QStringLiteral("Teszt")); }

    // Builds the form without showing it, so a test can call its actions without a modal loop.
    FormPtr<TfrmSelectdbgridcolumns> chooser(SettingsKey &ri)
    {
        return FormPtr<TfrmSelectdbgridcolumns>(
            CreateForm<TfrmSelectdbgridcolumns>(nullptr, 1, &ri, nullptr, dbgMaster.get(), GridColumnsSection));
    }

    // Puts text and check mark into one string, "Név+" or "Szám-", so a single comparison covers
    // labels, order and marks.
    static QStringList lines(const TfrmSelectdbgridcolumns &form)
    {
        QStringList result;
        for (int row = 0; row < form.chlbField->count(); ++row)
            result << form.chlbField->item(row)->text()
                    + (form.chlbField->isChecked(row) ? QStringLiteral("+") : QStringLiteral("-"));
        return result;
    }

    QTemporaryDir m_dir;
    ProgramIdentity m_savedIdentity;
    Dataset quMaster;
    std::unique_ptr<DataSource> dsMaster;
    std::unique_ptr<DBGrid> dbgMaster;
};

TEST_F(ColumnChooserTest, OffersLabelledColumnsCheckedByTheirStoredValues)
{
    SettingsKey ri = key();
    // Written in capitals although the grid is named dbgMaster: the line must still come out
    // unchecked, so letter case does not matter in the lookup.
    ri.writeBool(GridColumnsSection, QStringLiteral("DBGMASTER_SET_SZAM"), false);
    // Kod has no line, so its stored value must not show up anywhere in the list.
    ri.writeBool(GridColumnsSection, QStringLiteral("dbgMaster_set_Kod"), false);
    dbgMaster->setColumnHidden(3, true); // hidden on the form: still offered
    auto form = chooser(ri);
    EXPECT_EQ(form->windowTitle(), str("Oszlopok megjelenitése"));
    // Név and Megjegyzés have nothing stored and count as checked.
    EXPECT_EQ(lines(*form), (QStringList{str("Név+"), str("Szám-"), str("Megjegyzés+")}));
    EXPECT_EQ(form->chlbField->fieldAt(0).FieldName, QStringLiteral("Nev"));
    EXPECT_TRUE(form->chlbField->fieldAt(0).Required);
    EXPECT_FALSE(form->chlbField->fieldAt(1).Required);
}

TEST_F(ColumnChooserTest, OkWritesEveryOfferedColumnAndNothingElse)
{
    SettingsKey ri = key();
    // Stored as false first, so the true read at the end can only come from the OK.
    ri.writeBool(GridColumnsSection, QStringLiteral("dbgMaster_set_Szam"), false);
    auto form = chooser(ri);
    tickLine(form->chlbField, 0, false);
    tickLine(form->chlbField, 1, true);
    form->ActokExecute();
    // The default given to each read is the opposite of the expected value, so a value that was
    // not written fails the check.
    EXPECT_FALSE(ri.readBool(GridColumnsSection, QStringLiteral("dbgMaster_set_Nev"), true));
    EXPECT_TRUE(ri.readBool(GridColumnsSection, QStringLiteral("dbgMaster_set_Szam"), false));
    EXPECT_TRUE(ri.readBool(GridColumnsSection, QStringLiteral("dbgMaster_set_Megj"), false));
    EXPECT_FALSE(ri.valueExists(GridColumnsSection, QStringLiteral("dbgMaster_set_Kod")));
}

TEST_F(ColumnChooserTest, AllAndNoneThenOk)
{
    SettingsKey ri = key();
    auto form = chooser(ri);
    form->Actalldselect->trigger();
    EXPECT_EQ(lines(*form), (QStringList{str("Név-"), str("Szám-"), str("Megjegyzés-")}));
    form->Actallselect->trigger();
    EXPECT_EQ(lines(*form), (QStringList{str("Név+"), str("Szám+"), str("Megjegyzés+")}));
    form->Actalldselect->trigger();
    form->Actok->trigger();
    for (const char *name : {"Nev", "Szam", "Megj"})
        EXPECT_FALSE(
            ri.readBool(GridColumnsSection, QStringLiteral("dbgMaster_set_") + QString::fromLatin1(name), true))
            << name;
}

TEST_F(ColumnChooserTest, ModalResultsAndWhatTheWindowIsToShow)
{
    SettingsKey ri = key();
    QStringList shown;

    // "Mégse" after changing check marks writes nothing.
    whenChooserShown([](TfrmSelectdbgridcolumns &form) {
        form.chlbField->setAllChecked(false);
        form.sbCancel->click();
    });
    // Blocks until the queued handler closes the dialog, which is why the handler is set up first.
    EXPECT_EQ(ShowSelectgridvisibleDlg(nullptr, 1, &ri, nullptr, dbgMaster.get(), GridColumnsSection, &shown),
              IDCANCEL);
    EXPECT_TRUE(ri.valueNames(GridColumnsSection).isEmpty());
    // The list is filled after a cancel too, with the fields in grid order, including Kod, which
    // was not offered.
    EXPECT_EQ(
        shown,
        (QStringList{QStringLiteral("Nev"), QStringLiteral("Kod"), QStringLiteral("Szam"), QStringLiteral("Megj")}));

    // Esc in the list cancels as well.
    whenChooserShown([](TfrmSelectdbgridcolumns &form) {
        form.chlbField->setAllChecked(false);
        // The key goes to the list, which has the focus in normal use, and must still reach the
        // dialog.
        QTest::keyClick(form.chlbField, Qt::Key_Escape);
    });
    EXPECT_EQ(ShowSelectgridvisibleDlg(nullptr, 1, &ri, nullptr, dbgMaster.get(), GridColumnsSection), IDCANCEL);
    EXPECT_TRUE(ri.valueNames(GridColumnsSection).isEmpty());

    // F12 confirms; a column without a label of its own keeps its visibility.
    whenChooserShown([](TfrmSelectdbgridcolumns &form) {
        tickLine(form.chlbField, 1, false);
        QTest::keyClick(form.chlbField, Qt::Key_F12);
    });
    // The list still holds four names from the first call and ends with three, so the dialog
    // replaces its content and does not append.
    EXPECT_EQ(ShowSelectgridvisibleDlg(nullptr, 1, &ri, nullptr, dbgMaster.get(), GridColumnsSection, &shown), IDOK);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Nev"), QStringLiteral("Kod"), QStringLiteral("Megj")}));

    // Every column unchecked: the window is to show none of the offered ones.
    whenChooserShown([](TfrmSelectdbgridcolumns &form) {
        form.Actalldselect->trigger();
        form.sbOk->click();
    });
    EXPECT_EQ(ShowSelectgridvisibleDlg(nullptr, 1, &ri, nullptr, dbgMaster.get(), GridColumnsSection, &shown), IDOK);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Kod")});
}

TEST_F(ColumnChooserTest, LinesLook)
{
    SettingsKey ri = key();
    ri.writeBool(GridColumnsSection, QStringLiteral("dbgMaster_set_Megj"), false);
    auto form = chooser(ri);
    ASSERT_TRUE(chooseLine(form->chlbField, 1));
    const QColor listBackground = form->chlbField->palette().color(QPalette::Base);

    // Név: checked, required, not current.
    QStyleOptionViewItem nev = form->chlbField->lineStyle(0);
    // The underline stands for a checked line and the red text for a required field; the two are
    // independent.
    EXPECT_TRUE(nev.font.underline());
    EXPECT_FALSE(nev.font.strikeOut());
    EXPECT_EQ(nev.palette.color(QPalette::Text), QColor(Qt::red));
    // Szám: checked and current.
    QStyleOptionViewItem szam = form->chlbField->lineStyle(1);
    EXPECT_TRUE(szam.state & QStyle::State_Selected);
    EXPECT_EQ(szam.palette.color(QPalette::HighlightedText), listBackground);
    // Megjegyzés: unchecked.
    EXPECT_FALSE(form->chlbField->lineStyle(2).font.underline());

    // The current line of a required field: white on red.
    ASSERT_TRUE(chooseLine(form->chlbField, 0));
    // The style is a copy taken at the time of the call, so it has to be fetched again after the
    // current line changes.
    nev = form->chlbField->lineStyle(0);
    EXPECT_EQ(nev.palette.color(QPalette::HighlightedText), QColor(Qt::white));
    EXPECT_EQ(nev.palette.color(QPalette::Highlight), QColor(Qt::red));

    // A disabled line is struck out.
    form->chlbField->item(2)->setFlags(Qt::ItemIsUserCheckable);
    // The flags set above leave out Qt::ItemIsEnabled, and that is what disables the line.
    EXPECT_TRUE(form->chlbField->lineStyle(2).font.strikeOut());
}
