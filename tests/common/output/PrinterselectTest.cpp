// The printer choice: the list of the system's printers (a stand-in list), the current printer
// preselected for index 0, "..." making the listed printer current at once, the error for a
// position outside the list, OK by F12 and cancel by Esc.

#include "common/ui/output/Printerselect.h"
#include "platform/core/MessageBox.h"
#include "platform/report/ReportPrinter.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestWait.h"

#include <QApplication>

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The dialog active and the list focused, as a clerk finds it.
void aktiv(TfrmPrinterselect &d)
{
    d.activateWindow();
    ASSERT_EVENTUALLY_EQ(d.isActiveWindow(), true);
    d.cbPrinters->setFocus();
    ASSERT_EVENTUALLY_EQ(QApplication::focusWidget() == d.cbPrinters, true);
}

class PrinterselectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_list = setPrinterListProvider([] {
            return QStringList{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")};
        });
        m_default = setDefaultPrinterProvider([] { return QStringLiteral("P1"); });
        m_setup = setPrinterSetupDialog([this](const QString &name, QWidget *) {
            m_setups << name;
            return true;
        });
        setCurrentPrinterName(QStringLiteral("P2"));
    }
    void TearDown() override
    {
        setPrinterListProvider(m_list);
        setDefaultPrinterProvider(m_default);
        setPrinterSetupDialog(m_setup);
        setCurrentPrinterName(QString());
    }

    // Opens the dialog with the index and works it with the handler; the result, index and name.
    struct Eredmeny {
        int result = 0;
        int index = 0;
        QString name;
        QString shown;
    };
    Eredmeny nyit(int index, std::function<void(TfrmPrinterselect &)> handler)
    {
        Eredmeny e;
        whenModalShown<TfrmPrinterselect>([&](TfrmPrinterselect &d) {
            e.shown = d.cbPrinters->currentText();
            handler(d);
        });
        e.index = index;
        e.result = ShowPrinterselectDlg(nullptr, 1, e.index, &e.name);
        return e;
    }

    QStringList m_setups;
    PrinterListProvider m_list;
    DefaultPrinterProvider m_default;
    PrinterSetupDialog m_setup;
};

TEST_F(PrinterselectTest, IndexZeroPreselectsTheCurrentPrinterAndF12TakesTheChosenOne)
{
    const Eredmeny e = nyit(0, [](TfrmPrinterselect &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Nyomtató beállítás"));
        EXPECT_EQ(d.lbNyomtato->text(), QStringLiteral("Nyomtató neve:"));
        EXPECT_EQ(d.btnOk->toolTip(), QStringLiteral("Kiválaszt"));
        EXPECT_EQ(d.cbPrinters->count(), 3);
        aktiv(d);
        QTest::keyClick(d.cbPrinters, Qt::Key_Down);
        QTest::keyClick(d.cbPrinters, Qt::Key_F12);
    });
    EXPECT_EQ(e.shown, QStringLiteral("P2"));
    EXPECT_EQ(e.result, IDOK);
    EXPECT_EQ(e.index, 2);
    EXPECT_EQ(e.name, QStringLiteral("P3"));
    // OK alone changes nothing: the caller makes the choice current.
    EXPECT_EQ(currentPrinterName(), QStringLiteral("P2"));
}

TEST_F(PrinterselectTest, AnIndexOtherThanZeroIsPreselected)
{
    const Eredmeny e = nyit(1, [](TfrmPrinterselect &d) { QTest::mouseClick(d.btnOk, Qt::LeftButton); });
    EXPECT_EQ(e.shown, QStringLiteral("P2"));
    EXPECT_EQ(e.result, IDOK);
    EXPECT_EQ(e.index, 1);
}

TEST_F(PrinterselectTest, TheSetupButtonMakesTheListedPrinterCurrentAlsoWhenCancelled)
{
    const Eredmeny e = nyit(0, [](TfrmPrinterselect &d) {
        aktiv(d);
        QTest::keyClick(d.cbPrinters, Qt::Key_Down);
        QTest::mouseClick(d.btnBeallit, Qt::LeftButton);
        QTest::keyClick(d.cbPrinters, Qt::Key_Escape);
    });
    EXPECT_EQ(e.result, IDCANCEL);
    EXPECT_EQ(e.index, 0);
    EXPECT_EQ(m_setups, QStringList{QStringLiteral("P3")});
    EXPECT_EQ(currentPrinterName(), QStringLiteral("P3"));
    EXPECT_EQ(currentPrinterIndex(), 2);
}

TEST_F(PrinterselectTest, APositionOutsideTheListGivesTheErrorAndChangesNothing)
{
    ScriptedMessageBoxes boxes;
    const Eredmeny e = nyit(4, [](TfrmPrinterselect &d) {
        QTest::mouseClick(d.btnBeallit, Qt::LeftButton);
        QTest::mouseClick(d.btnMegse, Qt::LeftButton);
    });
    EXPECT_EQ(e.result, IDCANCEL);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().front().text, QStringLiteral("Érvénytelen nyomtató kiválasztás."));
    EXPECT_TRUE(m_setups.isEmpty());
    EXPECT_EQ(currentPrinterName(), QStringLiteral("P2"));
}

// The current printer is kept by its name: a printer that joins the list before it does not
// move the choice.
TEST_F(PrinterselectTest, TheCurrentPrinterFollowsItsNameWhenThePrintersChange)
{
    setPrinterListProvider([] {
        return QStringList{QStringLiteral("P0"), QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")};
    });
    EXPECT_EQ(currentPrinterIndex(), 2);
    const Eredmeny e = nyit(0, [](TfrmPrinterselect &d) {
        aktiv(d);
        QTest::keyClick(d.btnOk, Qt::Key_Escape);
    });
    EXPECT_EQ(e.shown, QStringLiteral("P2"));
    EXPECT_EQ(e.result, IDCANCEL);
    // None chosen: the system's default printer.
    setCurrentPrinterName(QString());
    EXPECT_EQ(currentPrinterName(), QStringLiteral("P1"));
}

} // namespace
