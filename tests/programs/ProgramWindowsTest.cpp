// Each program's main window carries the program's own icon, bundled with the program.

#include "programs/billaro/MainBillaro.h"
#include "programs/drumont/MainDrumont.h"
#include "programs/kelbrin/MainKelbrin.h"
#include "programs/somarin/MainSomarin.h"
#include "programs/tavrin/MainTavrin.h"

#include <QIcon>
#include <QImage>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

TEST(ProgramWindows, EveryProgramHasAWindowIconOfItsOwn)
{
    const std::pair<const char *, std::function<TfrmMainBase *()>> programs[] = {
        {"somarin", [] { return new TfrmMainSomarin; }}, {"tavrin", [] { return new TfrmMainTavrin; }},
        {"drumont", [] { return new TfrmMainDrumont; }}, {"billaro", [] { return new TfrmMainBillaro; }},
        {"kelbrin", [] { return new TfrmMainKelbrin; }},
    };
    QList<QImage> icons;
    for (const auto &[name, make] : programs) {
        SCOPED_TRACE(name);
        // Only the object: the window is not shown (no start, no database).
        std::unique_ptr<TfrmMainBase> window(make());
        const QIcon icon = window->windowIcon();
        ASSERT_FALSE(icon.isNull());
        const QImage image = icon.pixmap(32, 32).toImage();
        ASSERT_FALSE(image.isNull());
        for (const QImage &other : std::as_const(icons))
            EXPECT_NE(image, other);
        icons << image;
    }
}
