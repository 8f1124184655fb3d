#pragma once
// The child-protection listing's frames in a small host window, driven by keys and clicks, over
// the list builder's fixture.

#include "tests/gyvszoc/lista/ListaTestSupport.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"

#include <QDateEdit>
#include <QVBoxLayout>
#include <QWidget>

// A window holding one frame, shown as the listing window shows its pages.
template <class Frame>
class FrameHost {
public:
    FrameHost()
    {
        auto *layout = new QVBoxLayout(&window);
        frame = new Frame(&window);
        layout->addWidget(frame);
        window.show();
    }
    QWidget window;
    Frame *frame = nullptr;
};

// Types a day into a "yyyy.MM.dd" date picker as a clerk does: a click into it, Home, the year
// marked with Shift+Right, then the digits (each full part moves on to the next).
inline void typeDate(QDateEdit *edit, const QDate &day)
{
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(4, edit->height() / 2));
    QTest::keyClick(edit, Qt::Key_Home);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClicks(edit, day.toString(QStringLiteral("yyyyMMdd")));
}
