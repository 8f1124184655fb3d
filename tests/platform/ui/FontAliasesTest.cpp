#include "platform/ui/FontAliases.h"

#include <QFile>
#include <QFontInfo>
#include <QRawFont>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The faces reports and forms name resolve to the metric-compatible faces the installation
// brings, in every style, whatever other fonts the machine has (the tests see only those).
TEST(FontAliases, ReportFacesResolveToTheirMetricCompatibleFaces)
{
    struct Case {
        const char *asked;
        const char *resolved;
    } cases[] = {
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
    };
    for (const Case &c : cases) {
        for (const auto &[bold, italic] : {std::pair{false, false}, std::pair{true, false}, std::pair{false, true},
                                           std::pair{true, true}}) {
            SCOPED_TRACE(std::string(c.asked) + (bold ? " bold" : "") + (italic ? " italic" : ""));
            QFont font(QString::fromLatin1(c.asked));
            font.setPointSizeF(10);
            font.setBold(bold);
            font.setItalic(italic);
            EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(c.resolved));
            const QRawFont raw = QRawFont::fromFont(font);
            EXPECT_EQ(raw.familyName(), QString::fromLatin1(c.resolved));
            // The face has the style itself: nothing is emboldened or slanted by the engine.
            EXPECT_EQ(raw.weight() >= QFont::Bold, bold);
            EXPECT_EQ(raw.style() != QFont::StyleNormal, italic);
        }
    }
}

TEST(FontAliases, OnlyAFontConfigurationIsRead)
{
    QTemporaryDir dir;
    EXPECT_FALSE(useFontAliases(dir.filePath(QStringLiteral("nincs.conf"))));
    EXPECT_FALSE(useFontAliases(dir.path()));
    const QString junk = dir.filePath(QStringLiteral("rossz.conf"));
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?><fontconfig><match><test");
    file.close();
    EXPECT_FALSE(useFontAliases(junk));
    // The programs' own file, read once more over the configuration that holds it already.
    EXPECT_TRUE(useFontAliases(QStringLiteral(KALVORA_TEST_DATA_DIR "/../../../programs/fonts.conf")));
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
}
