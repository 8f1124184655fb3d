// The registration window opened from the main window's menu on ordinary screens: it opens
// within the main window's work area, nothing in it cut off, and every page of both edit areas,
// clicked, shows each of its controls whole or lets the user scroll it into view.

#include "FoszamosAblakTestSupport.h"

#include "tests/support/TestLayout.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>

namespace {

// Scrolls every scroll area around the widget to it, innermost first, as the user would; then
// the faults that leave it cut off on the way up to the work area.
QString elerheto(QWidget *w, QWidget *terulet)
{
    // Stops at the work area, so scroll areas beyond it stay where they are. Inner areas go first
    // because moving one shifts the widget inside the content of the area around it.
    for (QWidget *p = w->parentWidget(); p && p != terulet; p = p->parentWidget()) {
        auto *scroll = qobject_cast<QScrollArea *>(p);
        if (!scroll || !scroll->widget())
            continue;
        const QRect hely(w->mapTo(scroll->widget(), QPoint()), w->size());
        const QSize lat = scroll->viewport()->size();
        for (auto [bar, eleje, vege, meret] : {std::tuple{scroll->horizontalScrollBar(), hely.left(), hely.right(), lat.width()},
                                               std::tuple{scroll->verticalScrollBar(), hely.top(), hely.bottom(), lat.height()}}) {
            // QRect's right and bottom are the last pixel inside, so the last one in view is value
            // + meret - 1. With a 200 pixel viewport at 0 and a control at 250 to 279, the bar
            // goes to 80 and shows 80 to 279.
            if (vege >= bar->value() + meret)
                bar->setValue(vege - meret + 1);
            // Comes second so that the start wins for a control larger than the viewport; the
            // check below then reports its end as cut off.
            if (eleje < bar->value())
                bar->setValue(eleje);
        }
    }
    // The rectangle is carried up one parent at a time and must fit in each, the work area
    // included. The innermost parent that cuts it off is named, and an empty text means it shows
    // whole.
    QRect r = w->rect();
    for (QWidget *c = w; c != terulet && c->parentWidget(); c = c->parentWidget()) {
        r.translate(c->pos());
        if (!c->parentWidget()->rect().contains(r))
            return QStringLiteral("%1: %3,%4 %5x%6 cut off by %2 of %7x%8")
                .arg(testlayout::pathOf(w, w->window()), testlayout::pathOf(c->parentWidget(), w->window()))
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height())
                .arg(c->parentWidget()->width())
                .arg(c->parentWidget()->height());
    }
    return {};
}

// The kinds of control a user works with; labels and plain containers are not measured. QTextEdit
// and QPlainTextEdit are unrelated classes, so both are asked for.
bool kezelo(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w)
        || qobject_cast<const QAbstractItemView *>(w);
}

} // namespace

class FoszamosAblakMeretTest : public foszamostest::FoszamosAblakTest {};

TEST_P(FoszamosAblakMeretTest, OpensWithinTheWorkAreaWithEveryPageReachable)
{
    for (const QSize meret : {QSize(1280, 800), QSize(1024, 768)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(meret.width()).arg(meret.height()).toStdString());
        auto *w = nyit(meret);
        ASSERT_NE(w, nullptr);
        QMdiArea *munka = m_main->findChild<QMdiArea *>();
        ASSERT_NE(munka, nullptr);
        QWidget *terulet = munka->viewport();
        QCoreApplication::processEvents();
        // A main window whose minimum size is larger would refuse the resize, and the checks below
        // would then measure another screen.
        EXPECT_EQ(m_main->size(), meret);
        const QWidget *keret = w->parentWidget();
        EXPECT_TRUE(terulet->rect().contains(keret->geometry()))
            << keret->width() << "x" << keret->height() << " in " << terulet->width() << "x" << terulet->height();
        EXPECT_EQ(layoutFaults(w), QStringList());

        QStringList hibak;
        for (QTabWidget *lapok : {w->pageMaster, w->pageDetail}) {
            QTabBar *bar = lapok->tabBar();
            for (int i = 0; i < lapok->count(); ++i) {
                if (!lapok->isTabVisible(i))
                    continue;
                // The controls of the page before may have scrolled the tab bar away, so it is
                // brought back before the click. If it can't be shown whole, the remaining pages
                // of this area are skipped.
                const QString hiba = elerheto(bar, terulet);
                if (!hiba.isEmpty()) {
                    hibak << hiba;
                    break;
                }
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                // Without the page in front its controls would be invisible and pass unmeasured,
                // so the test ends here.
                ASSERT_EQ(lapok->currentIndex(), i) << lapok->tabText(i).toStdString();
                QCoreApplication::processEvents();
                // The search goes through nested children; those on inner pages not in front are
                // invisible and skipped, as are Qt's own helper widgets, named with "qt_".
                for (QWidget *k : lapok->widget(i)->findChildren<QWidget *>())
                    if (kezelo(k) && k->isVisible() && !k->objectName().startsWith(QLatin1String("qt_")))
                        if (const QString h = elerheto(k, terulet); !h.isEmpty())
                            hibak << lapok->tabText(i) + QStringLiteral(": ") + h;
            }
        }
        EXPECT_EQ(hibak, QStringList()) << hibak.join(QLatin1Char('\n')).toStdString();
        // The form belongs to the main window, so the pointer is cleared before the window goes
        // and the next size starts with a fresh one.
        m_form = nullptr;
        m_main.reset();
    }
}

KALVORA_DB_TEST_SUITE(FoszamosAblakMeretTest);
