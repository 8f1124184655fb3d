// The general settings sheet as a user meets it: shown modally, its page filled from the program's
// settings key, the colour dialogs, OK writing what the windows read, and every other way out
// leaving the key as it was. The type mask decides what the sheet reads and writes.

#include "common/ui/base/DBBaseForm.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/PropertySheet.h"
#include "platform/ui/WindowHost.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <gtest/gtest.h>

namespace {

// The section of the settings the windows share. The sheet's general boxes, the highlight and grid
// colours and the test sheet's own "Sajat" value are all looked up here.
const QString SheetSettings = QStringLiteral("Settings");
// The section is named after the sheet's class and holds the colour dialogs' custom colours. A
// derived sheet therefore has a section of its own, which the test with mask 2 relies on.
const QString SheetSection = QStringLiteral("Classes\\TfrmPropertySheet");

// Accepts the next colour dialog with color chosen, after reading its starting colour and
// custom colours and putting custom into its first custom slot.
struct ColorDialogAnswer {
    QColor color;
    QColor custom;
    QColor shown; // the colour the dialog started with
    QList<QColor> customShown; // the custom colours it started with
};

// Must be called just before the click that opens the dialog, because that click does not return
// until the dialog is closed. The answer is held by reference and filled in while the dialog is
// open, so it has to outlive it; the name is copied.
void answerColorDialog(ColorDialogAnswer &answer, const QString &expectedName)
{
    whenModalShown<QColorDialog>([&answer, expectedName](QColorDialog &dialog) {
        EXPECT_EQ(dialog.objectName(), expectedName);
        answer.shown = dialog.currentColor();
        // Qt keeps the custom colours in one static list for all colour dialogs, so they are
        // collected before slot 0 is overwritten below. They are appended, so an answer used for
        // two dialogs ends up with both lists.
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            answer.customShown << QColorDialog::customColor(i);
        QColorDialog::setCustomColor(0, answer.custom);
        dialog.setCurrentColor(answer.color);
        dialog.accept();
    });
}

// A window with one line edit, to see the focus highlight a new window takes from the settings.
class TfrmBeviteli : public TfrmBase {
    Q_OBJECT
public:
    explicit TfrmBeviteli(QObject *owner)
        : TfrmBase(owner, 0, 0)
    {
        edNev = new QLineEdit(this);
        edNev->setObjectName(QStringLiteral("edNev"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(edNev);
        layout->addWidget(new QLineEdit(this));
    }
    QLineEdit *edNev = nullptr;

protected:
    void FormCreate(QObject *Sender) override
    {
        // The base class sets the window up first; only then are the settings read, which is where
        // the highlight flag and colour checked by the test come from.
        TfrmBase::FormCreate(Sender);
        OpenRegIniFile(true);
    }
};

// A database window that reads its settings at creation, as every such window does.
class TfrmAdatTeszt : public TfrmDBBase {
    Q_OBJECT
public:
    explicit TfrmAdatTeszt(QObject *owner)
        : TfrmDBBase(owner, 1, 0, 0)
    {
    }

protected:
    void FormCreate(QObject *Sender) override
    {
        TfrmDBBase::FormCreate(Sender);
        OpenRegIniFile(true);
    }
};

// A program's own sheet: a page of its own for bit 2 and one setting on it, read and written
// after the general ones.
class TfrmSajatPS : public TfrmPropertySheet {
    Q_OBJECT
public:
    // The base constructor has already made PageControl1 with the general page at index 0, so this
    // page becomes index 1. It is added whatever the mask; the mask decides whether its tab is
    // visible.
    TfrmSajatPS(QObject *owner, int mask)
        : TfrmPropertySheet(owner, mask)
    {
        TabSheet2 = new QWidget;
        TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
        cbSajat = new QCheckBox(QStringLiteral("Saját"), TabSheet2);
        cbSajat->setObjectName(QStringLiteral("cbSajat"));
        PageControl1->addTab(TabSheet2, QStringLiteral("Program"));
    }
    // One method serves both directions: bRead true fills the controls from the key, false writes
    // them back. The base call comes first in both, so the general settings are handled before
    // this sheet's own.
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override
    {
        TfrmPropertySheet::SerializeRegIniFile(riName, bRead);
        // The general page is filled before the program's own is read ("Exception" reads true
        // from an empty key; the box is designed unticked).
        if (bRead)
            generalReadFirst = cbException->isChecked();
        // Without bit 2 the value is neither read nor written. Masks 2 and 3 pass (3 & 2 is 2) and
        // mask 1 stops here. The order flag above is set before this check, so it does not depend
        // on bit 2.
        if (!(PSType() & 2))
            return;
        if (bRead)
            // no control: the window's own settings, read as it opens
            cbSajat->setChecked(riName.readBool(SheetSettings, QStringLiteral("Sajat"), false));
        else
            riName.writeBool(SheetSettings, QStringLiteral("Sajat"), cbSajat->isChecked());
    }

    QWidget *TabSheet2 = nullptr;
    QCheckBox *cbSajat = nullptr;
    bool generalReadFirst = false;

protected:
    // Uses TabSheet2, so it has to run after the constructor has finished. With bit 2 set the
    // program's page is brought to the front, even when the general page is offered too, as with
    // mask 3.
    void FormCreate(QObject *Sender) override
    {
        TfrmPropertySheet::FormCreate(Sender);
        if (PSType() & 2)
            ShowPage(TabSheet2);
    }
};

} // namespace

// A private settings folder and a program key of the test's own.
class PropertySheetTest : public ::testing::Test {
protected:
    // Everything changed here is process-wide: the environment variable, the program identity and
    // Qt's custom colours. The old identity and colours are saved before they are touched, and the
    // folder variable is set before a test opens its key.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_savedIdentity = programIdentity();
        qputenv(SettingsFolderVariable, m_dir.filePath(QStringLiteral("settings")).toUtf8());
        programIdentity() = ProgramIdentity();
        programIdentity().ProgramType = 14;
        // Must match the name used in key(), or the tests would look at a different key from the
        // one the sheet writes.
        programIdentity().RegistryKeyName = QStringLiteral("Teszt");
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            m_savedCustom << QColorDialog::customColor(i);
        // A window left open by a failing handler is closed, so the test ends.
        m_guard.setSingleShot(true);
        // A modal window blocks the test in a nested event loop, where this timer still fires.
        // Each round rejects the topmost modal dialog, so a colour dialog left open over another
        // dialog goes first, and the blocked call can then return.
        m_guard.callOnTimeout([] {
            ADD_FAILURE() << "a window was left open";
            while (QWidget *modal = QApplication::activeModalWidget())
                if (auto *d = qobject_cast<QDialog *>(modal))
                    d->done(QDialog::Rejected);
        });
        m_guard.start(testwait::GuardMs);
    }
    // The guard is stopped first so that it cannot fire during the clean-up. Pending deletes run
    // while the folder variable and identity are still the test's, so a window that touches its
    // settings on the way out stays in the private folder.
    void TearDown() override
    {
        m_guard.stop();
        flushDeletes();
        for (int i = 0; i < m_savedCustom.size(); ++i)
            QColorDialog::setCustomColor(i, m_savedCustom[i]);
        qunsetenv(SettingsFolderVariable);
        programIdentity() = m_savedIdentity;
    }

    SettingsKey key() const { return SettingsKey::program(QStringLiteral("Teszt")); }
    // Gives the raw file content, so any change at all shows up in a comparison. A file that
    // cannot be opened gives an empty array, and two of those would compare equal; callers must
    // check that the first reading is not empty.
    QByteArray storedBytes() const
    {
        QFile file(key().fileName(SheetSettings));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
    ProgramIdentity m_savedIdentity;
    QList<QColor> m_savedCustom;
    QTimer m_guard;
};

// The handler is registered before ShowPropertySheet, which returns only after the sheet is
// closed. The checks live inside it, so the seen flag is needed to prove that they ran at all.
TEST_F(PropertySheetTest, GeneralPageShowsTheDefaultsOfAnEmptyKey)
{
    bool seen = false;
    whenModalShown<TfrmPropertySheet>([&](TfrmPropertySheet &sheet) {
        seen = true;
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Beállítások"));
        EXPECT_EQ(sheet.PSType(), 1);
        // Its design's size, or more where its pages need more with this machine's font.
        EXPECT_EQ(sheet.size(), QSize(370, 346).expandedTo(sheet.sizeHint()));
        // A failed ASSERT leaves only this handler, not the test, and so skips the click on
        // Cancel. The sheet then stays open until the guard timer closes it.
        ASSERT_EQ(sheet.PageControl1->count(), 1);
        EXPECT_TRUE(sheet.PageControl1->isTabVisible(0));
        EXPECT_EQ(sheet.PageControl1->tabText(0), QStringLiteral("Alkalmazás"));
        EXPECT_EQ(sheet.HelpFile(), QStringLiteral("Help\\Administration.hlp"));
        EXPECT_EQ(sheet.HelpContext(), 4);
        EXPECT_EQ(sheet.OKBtn->text(), QStringLiteral("OK"));
        EXPECT_EQ(sheet.CancelBtn->text(), QStringLiteral("Mégse"));
        const std::pair<QCheckBox *, bool> boxes[] = {
            {sheet.chbHLColor, false},  {sheet.cbException, true},  {sheet.cbShowModifyUser, false},
            {sheet.cbSaveLogin, false}, {sheet.chbNevLista, false},
        };
        for (const auto &[box, checked] : boxes)
            EXPECT_EQ(box->isChecked(), checked) << box->objectName().toStdString();
        // Default colours with nothing stored: one for the highlight and a common one for the
        // master and detail grids.
        EXPECT_EQ(TfrmPropertySheet::BoxColor(sheet.eHLColor), QColor(0xA6, 0xCA, 0xF0));
        EXPECT_EQ(TfrmPropertySheet::BoxColor(sheet.ebMasterColor), QColor(0xFE, 0xFE, 0xE0));
        EXPECT_EQ(TfrmPropertySheet::BoxColor(sheet.ebDetailColor), QColor(0xFE, 0xFE, 0xE0));
        EXPECT_EQ(sheet.eHLColor->text(), QStringLiteral("Aktív szín"));
        EXPECT_EQ(sheet.aAktivColor->toolTip(), QStringLiteral("Aktív szin kiválasztás"));
        // The colour box and its button follow the highlight check box.
        EXPECT_FALSE(sheet.eHLColor->isEnabled());
        EXPECT_FALSE(sheet.btnAktivColor->isEnabled());
        // Clicks near the left edge because a check box reacts only on its indicator and label;
        // the middle of a wide box can lie outside both. Real mouse input also shows that the box
        // is reachable, which click() would not.
        QTest::mouseClick(sheet.chbHLColor, Qt::LeftButton, {}, QPoint(5, sheet.chbHLColor->height() / 2));
        EXPECT_TRUE(sheet.chbHLColor->isChecked());
        EXPECT_TRUE(sheet.eHLColor->isEnabled());
        EXPECT_TRUE(sheet.btnAktivColor->isEnabled());
        sheet.CancelBtn->click();
    });
    // Blocks until the handler above has pressed Cancel.
    EXPECT_EQ(ShowPropertySheet(nullptr, 1), IDCANCEL);
    EXPECT_TRUE(seen);
    // The highlight box was ticked before Cancel, so a missing value shows that the tick was
    // dropped and that opening the sheet did not write defaults.
    EXPECT_FALSE(key().valueExists(SheetSettings, QStringLiteral("Aktiv szin van")));
}

TEST_F(PropertySheetTest, OkStoresTheSettingsTheWindowsRead)
{
    // The four parts are the colour to choose, the custom colour for slot 0, and two empty places
    // that the dialog fills.
    ColorDialogAnswer highlight{QColor(0x11, 0x22, 0x33), QColor(0x44, 0x55, 0x66), {}, {}};
    ColorDialogAnswer master{QColor(0x10, 0x20, 0x30), QColor(Qt::red), {}, {}};
    ColorDialogAnswer detail{QColor(0x40, 0x50, 0x60), QColor(Qt::green), {}, {}};
    whenModalShown<TfrmPropertySheet>([&](TfrmPropertySheet &sheet) {
        // Has to come first: the colour button is disabled until the highlight is ticked, and
        // click() on a disabled button does nothing, so no dialog would open.
        sheet.chbHLColor->click();
        answerColorDialog(highlight, QStringLiteral("ColorDialog1"));
        sheet.btnAktivColor->click();
        answerColorDialog(master, QStringLiteral("ColorDialog2"));
        sheet.btnMasterColor->click();
        answerColorDialog(detail, QStringLiteral("ColorDialog3"));
        sheet.btnDetailColor->click();
        // Each click flips a default, so the stored values differ from those of an empty key:
        // "Exception" goes from true to false, the other three from false to true.
        for (QCheckBox *box : {sheet.cbException, sheet.cbShowModifyUser, sheet.cbSaveLogin, sheet.chbNevLista})
            box->click();
        EXPECT_EQ(TfrmPropertySheet::BoxColor(sheet.eHLColor), highlight.color);
        sheet.OKBtn->click();
    });
    EXPECT_EQ(ShowPropertySheet(nullptr, 1), IDOK);

    // Each dialog started from the colour it edits and its own custom colours.
    EXPECT_EQ(highlight.shown, QColor(0xA6, 0xCA, 0xF0));
    EXPECT_EQ(master.shown, QColor(0xFE, 0xFE, 0xE0));
    EXPECT_EQ(detail.shown, QColor(0xFE, 0xFE, 0xE0));
    // There is one entry for each of Qt's 16 custom slots. With nothing stored, slot 0 holds the
    // default highlight colour and slot 1 is white.
    ASSERT_EQ(highlight.customShown.size(), 16);
    EXPECT_EQ(highlight.customShown[0], QColor(0xA6, 0xCA, 0xF0));
    EXPECT_EQ(highlight.customShown[1], QColor(Qt::white));
    ASSERT_FALSE(master.customShown.isEmpty());
    // The highlight dialog had just put 445566 into the shared slot 0. Seeing the grid default
    // here shows that each dialog loads its own custom colours before it opens.
    EXPECT_EQ(master.customShown[0], QColor(0xFE, 0xFE, 0xE0));

    const SettingsKey k = key();
    // The defaults passed here and below are the opposite of what is expected, so a value that was
    // never written fails the check instead of passing by luck.
    EXPECT_TRUE(k.readBool(SheetSettings, QStringLiteral("Aktiv szin van"), false));
    // Colours are stored as one number with red in the lowest byte: red 11, green 22 and blue 33
    // give 0x332211. The text form of the custom colours uses the same order, so 445566 becomes
    // ColorA=665544.
    EXPECT_EQ(k.readInteger(SheetSettings, QStringLiteral("Aktiv szin"), 0), 0x332211);
    EXPECT_FALSE(k.readBool(SheetSettings, QStringLiteral("Exception"), true));
    EXPECT_TRUE(k.readBool(SheetSettings, QStringLiteral("ShowModifyUser"), false));
    EXPECT_TRUE(k.readBool(SheetSettings, QStringLiteral("SaveVisible"), false));
    EXPECT_TRUE(k.readBool(SheetSettings, QStringLiteral("NameList"), false));
    EXPECT_EQ(k.readInteger(SheetSettings, QStringLiteral("MasterGridColor"), 0), 0x302010);
    EXPECT_EQ(k.readInteger(SheetSettings, QStringLiteral("DetailGridColor"), 0), 0x605040);
    const QString colors1 = k.readString(SheetSection, QStringLiteral("Colors1"));
    EXPECT_TRUE(colors1.startsWith(QStringLiteral("ColorA=665544,ColorB=FFFFFF,"))) << colors1.toStdString();
    EXPECT_TRUE(colors1.endsWith(QStringLiteral(",ColorP=FFFFFF"))) << colors1.toStdString();
    // Colors2 and Colors3 belong to ColorDialog2 and ColorDialog3. Red is written as 0000FF; pure
    // green reads the same in either byte order.
    EXPECT_TRUE(k.readString(SheetSection, QStringLiteral("Colors2")).startsWith(QStringLiteral("ColorA=0000FF,")));
    EXPECT_TRUE(k.readString(SheetSection, QStringLiteral("Colors3")).startsWith(QStringLiteral("ColorA=00FF00,")));

    // A window opened now highlights its focused editor in the chosen colour, and a database
    // window shows the last modifier.
    FormPtr<TfrmBeviteli> form(CreateForm<TfrmBeviteli>(nullptr));
    EXPECT_TRUE(form->IsHighLightColor());
    form->Show();
    // A widget gets the keyboard focus only in the active window, so the window is activated
    // before setFocus. The window system may do this later, hence the waiting check below.
    QApplication::setActiveWindow(form.get());
    form->edNev->setFocus();
    ASSERT_EVENTUALLY_EQ(QApplication::focusWidget(), form->edNev);
    // The highlight shows as the Base colour of the focused editor's palette, so this checks the
    // stored number all the way back to a visible colour.
    EXPECT_EQ(form->edNev->palette().color(QPalette::Base), highlight.color);
    FormPtr<TfrmAdatTeszt> dbForm(CreateForm<TfrmAdatTeszt>(nullptr));
    EXPECT_TRUE(dbForm->ShowModifyUser());

    // The sheet opens again with what was stored, the custom colours included.
    ColorDialogAnswer again{QColor(Qt::blue), QColor(Qt::blue), {}, {}};
    whenModalShown<TfrmPropertySheet>([&](TfrmPropertySheet &sheet) {
        EXPECT_TRUE(sheet.chbHLColor->isChecked());
        EXPECT_FALSE(sheet.cbException->isChecked());
        EXPECT_EQ(TfrmPropertySheet::BoxColor(sheet.ebMasterColor), master.color);
        answerColorDialog(again, QStringLiteral("ColorDialog1"));
        sheet.btnAktivColor->click();
        sheet.CancelBtn->click();
    });
    EXPECT_EQ(ShowPropertySheet(nullptr, 1), IDCANCEL);
    EXPECT_EQ(again.shown, highlight.color);
    ASSERT_FALSE(again.customShown.isEmpty());
    // The last dialog of the first sheet was the detail one, which left green in Qt's shared slot
    // 0. Getting 445566 back means the highlight dialog restored its own list.
    EXPECT_EQ(again.customShown[0], highlight.custom);
}

TEST_F(PropertySheetTest, EveryWayOutButOkLeavesTheKeyAsItWas)
{
    SettingsKey k = key();
    k.writeBool(SheetSettings, QStringLiteral("Exception"), true);
    k.writeBool(SheetSettings, QStringLiteral("ShowModifyUser"), true);
    // Red in the stored byte order, where the low byte is red. It differs from the default
    // highlight, so the check on the dialog's starting colour shows that the stored value was
    // read.
    k.writeInteger(SheetSettings, QStringLiteral("Aktiv szin"), 0x0000FF);
    k.writeString(SheetSection, QStringLiteral("Colors1"), QStringLiteral("ColorA=0000FF"));
    // Written out now because storedBytes() reads the file on disk, not the key object.
    ASSERT_TRUE(k.sync());
    const QByteArray before = storedBytes();
    ASSERT_FALSE(before.isEmpty());

    // Escape and close go to the host window that holds the sheet, not to the sheet itself, as
    // they would for a user.
    const std::pair<const char *, std::function<void(TfrmPropertySheet &)>> ways[] = {
        {"Mégse", [](TfrmPropertySheet &sheet) { sheet.CancelBtn->click(); }},
        {"Escape", [](TfrmPropertySheet &sheet) { QTest::keyClick(sheet.HostWindow(), Qt::Key_Escape); }},
        {"closing the window", [](TfrmPropertySheet &sheet) { sheet.HostWindow()->close(); }},
    };
    // The rounds share one key and one expected content. This works because a round that passes
    // leaves the file as the next one expects to find it.
    for (const auto &[way, leave] : ways) {
        SCOPED_TRACE(way);
        ColorDialogAnswer colour{QColor(Qt::yellow), QColor(Qt::yellow), {}, {}};
        whenModalShown<TfrmPropertySheet>([&](TfrmPropertySheet &sheet) {
            // No highlight flag is stored, so the first click ticks that box and enables the
            // colour button used below. All five boxes end up different from what the key says.
            for (QCheckBox *box :
                 {sheet.chbHLColor, sheet.cbException, sheet.cbShowModifyUser, sheet.cbSaveLogin, sheet.chbNevLista})
                box->click();
            answerColorDialog(colour, QStringLiteral("ColorDialog1"));
            sheet.btnAktivColor->click();
            leave(sheet);
        });
        EXPECT_EQ(ShowPropertySheet(nullptr, 1), IDCANCEL);
        EXPECT_EQ(colour.shown, QColor(Qt::red)); // the dialog did run
        // Comparing bytes also catches an added value or an equal value written in another form,
        // which reading single settings back would miss.
        EXPECT_EQ(storedBytes(), before);
    }
}

// Mask 2 offers the program's page but not the general one. The test changes controls on both and
// checks that the general values survive OK untouched.
TEST_F(PropertySheetTest, WithoutBitOneOnlyTheHighlightDialogsCustomColoursAreKept)
{
    SettingsKey k = key();
    // The stored grid colour and "ShowModifyUser" differ from the designed state of their
    // controls, so the checks below can tell a page that was not read from one that was.
    k.writeBool(SheetSettings, QStringLiteral("Exception"), false);
    k.writeBool(SheetSettings, QStringLiteral("ShowModifyUser"), true);
    k.writeBool(SheetSettings, QStringLiteral("Aktiv szin van"), true);
    k.writeInteger(SheetSettings, QStringLiteral("MasterGridColor"), 0x0000FF);
    k.writeString(QStringLiteral("Classes\\TfrmSajatPS"), QStringLiteral("Colors2"), QStringLiteral("ColorA=0000FF"));
    ASSERT_TRUE(k.sync());

    ColorDialogAnswer colour{QColor(Qt::yellow), QColor(0x12, 0x34, 0x56), {}, {}};
    // Created apart from ShowModal so that the state after reading can be checked before the sheet
    // is shown.
    FormPtr<TfrmSajatPS> sheet(TfrmPSBase::CreateEx<TfrmSajatPS>(nullptr, 2));
    // The general page is not offered; its boxes stay as designed, the highlight is read.
    EXPECT_FALSE(sheet->PageControl1->isTabVisible(0));
    EXPECT_TRUE(sheet->PageControl1->isTabVisible(1));
    EXPECT_EQ(sheet->PageControl1->currentWidget(), sheet->TabSheet2);
    EXPECT_FALSE(sheet->cbException->isChecked());
    EXPECT_FALSE(sheet->cbShowModifyUser->isChecked());
    EXPECT_NE(TfrmPropertySheet::BoxColor(sheet->ebMasterColor), QColor(Qt::red));
    EXPECT_TRUE(sheet->chbHLColor->isChecked());
    whenModalShown<TfrmSajatPS>([&](TfrmSajatPS &shown) {
        shown.cbSajat->click();
        // click() works on a hidden box as long as it is enabled, so the general boxes can be
        // changed although their page is not offered. Both now contradict the key.
        shown.cbException->click();
        shown.cbShowModifyUser->click();
        answerColorDialog(colour, QStringLiteral("ColorDialog1"));
        shown.aAktivColor->trigger();
        // The same answer is used again, so slot 0 gets 123456 in the second dialog as well. The
        // grid dialog's list must still not be stored.
        answerColorDialog(colour, QStringLiteral("ColorDialog2"));
        shown.aMasterColor->trigger();
        shown.OKBtn->click();
    });
    EXPECT_EQ(sheet->ShowModal(), IDOK);
    sheet.reset();

    const SettingsKey after = key();
    EXPECT_FALSE(after.readBool(SheetSettings, QStringLiteral("Exception"), true));
    EXPECT_TRUE(after.readBool(SheetSettings, QStringLiteral("ShowModifyUser"), false));
    EXPECT_EQ(after.readInteger(SheetSettings, QStringLiteral("MasterGridColor"), 0), 0x0000FF);
    // Yellow was chosen and OK pressed, yet without bit 1 the highlight colour is not written.
    EXPECT_FALSE(after.valueExists(SheetSettings, QStringLiteral("Aktiv szin")));
    EXPECT_TRUE(after.readBool(SheetSettings, QStringLiteral("Sajat"), false)); // the program's own page, bit 2
    // Still the short text stored at the start. Writing the list anew would have given all 16
    // entries and ColorA=563412.
    EXPECT_EQ(after.readString(QStringLiteral("Classes\\TfrmSajatPS"), QStringLiteral("Colors2")),
              QStringLiteral("ColorA=0000FF"));
    // The sheet's class keeps its own custom colours.
    EXPECT_TRUE(after.readString(QStringLiteral("Classes\\TfrmSajatPS"), QStringLiteral("Colors1"))
                    .startsWith(QStringLiteral("ColorA=563412,")));
    // Nothing lands in the base sheet's section, so two kinds of sheet do not share custom
    // colours.
    EXPECT_FALSE(after.valueExists(SheetSection, QStringLiteral("Colors1")));
}

TEST_F(PropertySheetTest, AProgramsSheetAddsItsPageAndSettingsAfterTheGeneralOnes)
{
    whenModalShown<TfrmSajatPS>([&](TfrmSajatPS &sheet) {
        EXPECT_TRUE(sheet.PageControl1->isTabVisible(0));
        EXPECT_TRUE(sheet.PageControl1->isTabVisible(1));
        sheet.cbSajat->click();
        sheet.cbShowModifyUser->click();
        sheet.OKBtn->click();
    });
    // Mask 3 sets both bits, so both pages are visible and both groups of settings are read and
    // written.
    FormPtr<TfrmSajatPS> sheet(TfrmPSBase::CreateEx<TfrmSajatPS>(nullptr, 3));
    EXPECT_EQ(sheet->ShowModal(), IDOK);
    // Has to be read before reset(), which gives up the sheet. It is true when "Exception", true
    // by default in an empty key, had already ticked its box before the program's own value was
    // read.
    EXPECT_TRUE(sheet->generalReadFirst);
    sheet.reset();
    const SettingsKey after = key();
    EXPECT_TRUE(after.readBool(SheetSettings, QStringLiteral("Sajat"), false));
    EXPECT_TRUE(after.readBool(SheetSettings, QStringLiteral("ShowModifyUser"), false));
}

TEST(CustomColors, TextOfTheColourDialogsCustomColours)
{
    struct Case {
        QString text;
        QMap<int, QColor> colors; // the rest white
    };
    // ColorA to ColorP are slots 0 to 15, with hex digits in blue, green, red order; letter case
    // and a space after the comma do not matter. In the third case ColorQ is past the last slot,
    // "Color" has no letter, xyz is not hex and 1000000 exceeds FFFFFF, so those entries are
    // skipped and their slots stay white.
    const Case cases[] = {
        {QStringLiteral("ColorA=F0CAA6"), {{0, QColor(0xA6, 0xCA, 0xF0)}}},
        {QStringLiteral("colora=0000ff, ColorC=00FF00"), {{0, QColor(Qt::red)}, {2, QColor(Qt::green)}}},
        {QStringLiteral("ColorP=FF0000,ColorQ=00FF00,Color=1,ColorB=xyz,ColorD=1000000"), {{15, QColor(Qt::blue)}}},
        {QString(), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QList<QColor> colors = CustomColorsFromText(c.text);
        ASSERT_EQ(colors.size(), 16);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(colors[i], c.colors.value(i, QColor(Qt::white))) << i;
        // Whatever was skipped or missing, writing the list and reading it again must give the
        // same 16 colours.
        EXPECT_EQ(CustomColorsFromText(CustomColorsText(colors)), colors);
    }
    // A list shorter than 16 is filled up with white when written.
    EXPECT_EQ(CustomColorsText({QColor(0xA6, 0xCA, 0xF0)}).section(QLatin1Char(','), 0, 1),
              QStringLiteral("ColorA=F0CAA6,ColorB=FFFFFF"));
}

#include "PropertySheetTest.moc"
