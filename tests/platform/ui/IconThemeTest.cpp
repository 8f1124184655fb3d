/*
 * Checks that the icon names found in the program's sources can be drawn once the theme is set up,
 * and that the bundled SVG files cover for a desktop theme that lacks them. The names are
 * collected by scanning the source tree at run time, so an icon added to a form is tested without
 * a change here. QIcon keeps its theme settings for the whole process, so the fixture saves them
 * before each test and restores them afterwards.
 */
#include "platform/ui/IconTheme.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The icon names the program's forms (<iconset theme="...">) and code (QIcon::fromTheme) use.
QSet<QString> usedIconNames()
{
    const QDir top(QStringLiteral(KALVORA_TEST_DATA_DIR "/../../.."));
    const QRegularExpression inForm(QStringLiteral("<iconset\\s+theme=\"([^\"]+)\""));
    // Whitespace may follow the bracket, so a name on the next line is found too. A name passed in
    // a variable is not, and stays untested.
    const QRegularExpression inCode(QStringLiteral("fromTheme\\(\\s*QStringLiteral\\(\"([^\"]+)\"\\)"));
    QSet<QString> names;
    for (const char *folder : {"common", "gyvszoc", "programs", "platform"}) {
        QDirIterator it(top.filePath(QString::fromLatin1(folder)), {QStringLiteral("*.ui"), QStringLiteral("*.cpp")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            const QRegularExpression &pattern = path.endsWith(QLatin1String(".ui")) ? inForm : inCode;
            for (auto m = pattern.globalMatch(text); m.hasNext();)
                names.insert(m.next().captured(1));
        }
    }
    return names;
}

bool resolves(const QString &name)
{
    // An icon can be non-null and still have nothing to draw, so a small pixmap is requested as
    // well.
    const QIcon icon = QIcon::fromTheme(name);
    return !icon.isNull() && !icon.pixmap(16, 16).isNull();
}

} // namespace

// Puts back the theme settings a test changes.
class IconThemeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_searchPaths = QIcon::themeSearchPaths();
        m_theme = QIcon::themeName();
        m_fallbackTheme = QIcon::fallbackThemeName();
        m_fallbackPaths = QIcon::fallbackSearchPaths();
    }
    void TearDown() override
    {
        QIcon::setThemeSearchPaths(m_searchPaths);
        QIcon::setThemeName(m_theme);
        QIcon::setFallbackThemeName(m_fallbackTheme);
        QIcon::setFallbackSearchPaths(m_fallbackPaths);
    }

private:
    QStringList m_searchPaths;
    QString m_theme;
    QString m_fallbackTheme;
    QStringList m_fallbackPaths;
};

TEST_F(IconThemeTest, EveryIconTheProgramNamesResolves)
{
    setupIconTheme();
    ASSERT_TRUE(iconThemeInstalled(IconThemeName)) << "scripts/deps installs the icon theme";
    // The test platform names no theme and searches no theme folder of its own: the shipped
    // theme is found and taken.
    EXPECT_EQ(QIcon::themeName(), IconThemeName);

    const QSet<QString> names = usedIconNames();
    // Guards the loop below: a wrong source folder would give an empty set, and the loop would
    // then pass without checking anything.
    EXPECT_GE(names.size(), 10);
    for (const QString &name : names)
        EXPECT_TRUE(resolves(name)) << name.toStdString();
}

TEST_F(IconThemeTest, BundledIconsStandInWhereNoThemeHasTheName)
{
    setupIconTheme();
    setupIconTheme(); // a second call adds nothing twice
    EXPECT_EQ(QIcon::fallbackSearchPaths().count(IconFallbackPath), 1);

    // A desktop theme without the names, and no shipped theme behind it.
    QIcon::setFallbackThemeName(QString());
    QIcon::setThemeName(QStringLiteral("hicolor"));
    // An empty listing would let the loop pass unnoticed, hence the check for one known file.
    const QStringList bundled = QDir(IconFallbackPath).entryList({QStringLiteral("*.svg")}, QDir::Files);
    EXPECT_TRUE(bundled.contains(QStringLiteral("window-cascade.svg")));
    for (const QString &file : bundled)
        EXPECT_TRUE(resolves(QFileInfo(file).completeBaseName())) << file.toStdString();
    // The counter-check: resolves() does report a name that neither theme nor bundle has.
    EXPECT_FALSE(resolves(QStringLiteral("kalvora-no-such-icon")));
}
