// The wizards' filter row over a grid: one control per visible column by the field's kind, the
// captions ("... <=>" for numbers), the positions and the row that wraps (the panels grow by
// 40 pixels), the texts kept when the row is built again, and "-" emptying it with one change.

#include "common/ui/controls/DateFilterPanel.h"
#include "common/ui/lists/ListRoutines.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/base/ListFilterPanel.h"
#include "tests/support/TestText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Builds a real window with a dataset, a grid and an empty panel, then checks the filter row that
// BuildListFilterPanel puts into that panel. The six fields differ in kind, visibility and origin,
// so that each rule about the controls has a field to show it. The test finds controls by object
// name ("fc" or "lb" plus the field name), edits them, and builds the row again from the texts
// read out of the first one. A counter raised by the change callback shows how often the row
// reports a change.
struct Ablak {
    Ablak()
    {
        window.resize(420, 300);
        ds = new Dataset(&window);
        // The return type is spelled out because a deduced one would drop the reference, and the
        // chained setters below would then work on a copy instead of the dataset's field.
        const auto mezo = [&](const char *name, FieldKind kind, const char *label, bool origin = true) -> Field & {
            return ds->addField(str(name), kind, kind == FieldKind::String ? 12 : 0)
                .setDisplayLabel(str(label))
                .setOrigin(origin ? str(name) : QString());
        };
        mezo("Nev", FieldKind::String, "Név");
        mezo("Kor", FieldKind::Integer, "Kor");
        mezo("Aktiv", FieldKind::Boolean, "Aktív").setDisplayValues(str("Igen;Nem"));
        mezo("Rejtett", FieldKind::String, "Rejtett").setVisible(false);
        mezo("Szamolt", FieldKind::String, "Számolt", false);
        mezo("Szul", FieldKind::Date, "Született");
        ds->createDataSet();
        grid = new DBGrid(&window);
        grid->setDataSource(new DataSource(ds, grid));
        top = new QWidget(&window);
        panel = new QWidget(top);
        panel->resize(400, 37);
        // Equal widths make the expected positions below simple sums.
        for (int i = 0; i < grid->datasetModel()->columnCount(); ++i)
            grid->setColumnWidth(i, 120);
    }
    QWidget window;
    Dataset *ds = nullptr;
    DBGrid *grid = nullptr;
    QWidget *top = nullptr;
    QWidget *panel = nullptr;
};

} // namespace

TEST(ListFilterPanel, EachVisibleColumnGetsItsKindOfControlAndTheRowWraps)
{
    Ablak a;
    int valtozas = 0;
    BuildListFilterPanel(a.grid, a.panel, a.top, [&] { ++valtozas; });
    auto *nev = a.panel->findChild<QLineEdit *>(str("fcNev"));
    auto *kor = a.panel->findChild<QLineEdit *>(str("fcKor"));
    auto *aktiv = a.panel->findChild<QComboBox *>(str("fcAktiv"));
    auto *szamolt = a.panel->findChild<QLineEdit *>(str("fcSzamolt"));
    auto *szul = a.panel->findChild<TDateFilterPanelBase *>(str("fcSzul"));
    ASSERT_TRUE(nev && kor && aktiv && szamolt && szul);
    EXPECT_EQ(a.panel->findChild<QWidget *>(str("fcRejtett")), nullptr);
    // The limit is the field size that mezo gives to string fields.
    EXPECT_EQ(nev->maxLength(), 12);
    // Szamolt is a visible string field like Nev, but it was added with an empty origin, and its
    // edit cannot be typed into.
    EXPECT_TRUE(szamolt->isReadOnly());
    // The two display values follow one further entry at index 0, so "Igen" is 1 and "Nem" is 2.
    EXPECT_EQ(aktiv->count(), 3);
    EXPECT_EQ(aktiv->itemText(1), str("Igen"));
    EXPECT_EQ(a.panel->findChild<QLabel *>(str("lbKor"))->text().trimmed(), str("Kor <=>"));
    // three columns of 120 pixels fit in 400; the fourth starts a row 40 pixels lower
    EXPECT_EQ(nev->geometry().topLeft(), QPoint(1, 16));
    // Each control starts 121 pixels after the one before: 1, 122, 243. A fourth in this row would
    // run from 364 to 484, past the panel's 400.
    EXPECT_EQ(kor->geometry().topLeft(), QPoint(122, 16));
    EXPECT_EQ(aktiv->geometry().topLeft(), QPoint(243, 16));
    EXPECT_EQ(szamolt->geometry().topLeft(), QPoint(1, 56));
    // The panel began at 37 and grew by 40 for the second row; top ends 20 pixels taller than the
    // panel.
    EXPECT_EQ(a.panel->height(), 77);
    EXPECT_EQ(a.top->height(), 97);
    auto *torol = a.panel->findChild<QToolButton *>(str("btnSzuresTorles"));
    ASSERT_NE(torol, nullptr);
    EXPECT_EQ(torol->toolTip(), str("Szűrési feltételek törlése"));

    nev->setText(str("kis"));
    aktiv->setCurrentIndex(2);
    // Values set from code are reported as well, once for each of the two controls.
    EXPECT_EQ(valtozas, 2);
    EXPECT_EQ(FilterPanelTexts(a.panel), (QStringList{str("Nev=kis"), str("Aktiv=Nem")}));
    // built again for fewer columns, keeping what was typed
    a.ds->fieldByName(str("Kor"))->setVisible(false);
    // The texts are read before the call begins, since arguments are evaluated first, so the old
    // controls still exist at that point.
    BuildListFilterPanel(a.grid, a.panel, a.top, [&] { ++valtozas; }, FilterPanelTexts(a.panel));
    EXPECT_EQ(a.panel->findChild<QWidget *>(str("fcKor")), nullptr);
    EXPECT_EQ(a.panel->findChild<QLineEdit *>(str("fcNev"))->text(), str("kis"));
    EXPECT_EQ(a.panel->findChild<QComboBox *>(str("fcAktiv"))->currentIndex(), 2);
    // Nev, Aktiv, Szamolt and Szul remain; Rejtett and now Kor are hidden.
    EXPECT_EQ(FilterCells(a.panel).size(), 4);
    // Restarted here so that calls made while the row was being rebuilt do not count.
    valtozas = 0;
    a.window.show();
    QTest::mouseClick(a.panel->findChild<QToolButton *>(str("btnSzuresTorles")), Qt::LeftButton);
    // Two filters were set, but clearing them reports a single change.
    EXPECT_EQ(valtozas, 1);
    EXPECT_TRUE(FilterPanelTexts(a.panel).isEmpty());
}
