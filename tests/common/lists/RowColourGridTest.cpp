// The row-colouring grid of the list windows: the selected cell on the row's text colour,
// the row's background otherwise (none when it has no colour of its own), the grid's own
// drawing for a row given no colour, each row by its own values, nothing while the list is
// being edited; and the fixed side lists.

#include "common/ui/lists/ListWindowSupport.h"
#include "platform/ui/DBGrid.h"
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

#include "platform/ui/DBGrid.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QColor kVaszon(1, 2, 3);

// The colour the delegate leaves in the top-left corner of a cell of the row.
QColor festett(DBGrid &grid, int row, bool selected)
{
    QStyleOptionViewItem opt;
    opt.rect = QRect(0, 0, 40, 20);
    opt.showDecorationSelected = true;
    opt.state = QStyle::State_Enabled | QStyle::State_Active;
    if (selected)
        opt.state |= QStyle::State_Selected;
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(kVaszon);
    {
        QPainter p(&image);
        grid.itemDelegate()->paint(&p, opt, grid.model()->index(row, 0));
    }
    return image.pixelColor(1, 1);
}

} // namespace

TEST(SorSzinRacs, EachRowTakesTheColoursOfItsOwnRecord)
{
    Dataset ds;
    ds.addField(QStringLiteral("Kod"), FieldKind::Integer);
    ds.createDataSet();
    ds.open();
    for (int kod : {1, 2, 3}) {
        ds.append();
        ds.fieldByName(QStringLiteral("Kod"))->setValue(kod);
        ds.post();
    }
    ds.first();
    DataSource source(&ds);
    DBGrid grid;
    grid.setDataSource(&source);
    grid.setItemDelegate(
        new SorSzinRacsDelegate(&grid, nullptr, [](const SorSzinRacsDelegate::Mezo &mezo, QStyleOptionViewItem &) {
            const int kod = mezo("Kod").toInt();
            return kod == 1 ? RacsSorSzin{QColor(Qt::red), QColor(Qt::yellow)}
                : kod == 2  ? RacsSorSzin{QColor(Qt::blue), QColor()}
                            : RacsSorSzin{};
        }));

    struct Case {
        int row;
        bool selected;
        QColor expected;
    };
    for (const Case &c : {Case{0, false, QColor(Qt::yellow)}, Case{0, true, QColor(Qt::red)}, Case{1, false, kVaszon},
                          Case{1, true, QColor(Qt::blue)},
                          // A row given no colour at all is drawn as the grid draws it.
                          Case{2, false, kVaszon},
                          Case{2, true, grid.palette().color(QPalette::Active, QPalette::Highlight)}}) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << (c.selected ? " selected" : ""));
        EXPECT_EQ(festett(grid, c.row, c.selected), c.expected);
    }

    // While a record is edited the rows keep the grid's own colours.
    ds.edit();
    EXPECT_EQ(festett(grid, 0, false), kVaszon);
    ds.cancel();
}

TEST(SorSzinRacs, FixedListsHoldTheRowsWithTheirKeyKind)
{
    std::unique_ptr<Dataset> betuk(
        FixOldalLista(nullptr, "cdsBetuk", FieldKind::String,
                      {{QStringLiteral("A"), QStringLiteral("Aktív")}, {QStringLiteral("N"), QStringLiteral("Nem")}}));
    std::unique_ptr<Dataset> szamok(
        FixOldalLista(nullptr, "cdsSzamok", FieldKind::Integer, {{13, QStringLiteral("Tizenhárom")}}));
    EXPECT_EQ(betuk->objectName(), QStringLiteral("cdsBetuk"));
    EXPECT_EQ(betuk->fieldByName(QStringLiteral("ID"))->size(), 1);
    EXPECT_EQ(szamok->fieldByName(QStringLiteral("ID"))->kind(), FieldKind::Integer);
    ASSERT_EQ(betuk->recordCount(), 2);
    ASSERT_EQ(szamok->recordCount(), 1);
    EXPECT_EQ(betuk->fieldByName(QStringLiteral("Nev"))->valueAt(1), QVariant(QStringLiteral("Nem")));
    EXPECT_EQ(szamok->fieldByName(QStringLiteral("ID"))->valueAt(0).toInt(), 13);
}
