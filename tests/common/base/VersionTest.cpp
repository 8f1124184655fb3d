#include "common/ui/base/AboutBox.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/Version.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The numbers of the build's version, "major.minor.release.build" with missing parts 0 and
// the build number as the fourth when the project version has none.
QList<int> buildNumbers()
{
    QList<int> n;
    for (const QString &p : QStringLiteral(KALVORA_VERSION).split(QLatin1Char('.')))
        n << p.toInt();
    // Filled up to three parts first, so that the build number added next always lands in fourth
    // place.
    while (n.size() < 3)
        n << 0;
    if (n.size() < 4)
        n << programBuildNumber();
    return n;
}

} // namespace

class VersionTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = programIdentity(); }
    void TearDown() override
    {
        programIdentity() = m_saved;
        setProgramVersionString(QStringLiteral("LegalCopyright"), QString());
    }

private:
    ProgramIdentity m_saved;
};

TEST_F(VersionTest, ProgramFileVersionComesFromTheBuild)
{
    // The title is expected back twice, as the file description and as the product name.
    programIdentity().Title = QStringLiteral("Szociálpolitika");
    setProgramVersionString(QStringLiteral("LegalCopyright"), QStringLiteral("Copyright © Próba"));
    QString language, characterSet, version, build;
    QStringList lines;
    const int count = GetVersionInfo(QCoreApplication::applicationFilePath(), language, characterSet, lines, version,
                                     build);
    const QList<int> n = buildNumbers();
    const QString fileVersion = QStringLiteral("%1.%2.%3.%4").arg(n[0]).arg(n[1]).arg(n[2]).arg(n[3]);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(lines.size(), 10);
    // The four numbers are split between two outputs: the first two go to version, the last two to
    // build. The file version line has all four.
    EXPECT_EQ(version, QStringLiteral("%1.%2").arg(n[0]).arg(n[1]));
    EXPECT_EQ(build, QStringLiteral("%1.%2").arg(n[2]).arg(n[3]));
    EXPECT_EQ(language, QStringLiteral("Language: Hungarian"));
    EXPECT_EQ(characterSet, QStringLiteral("CharacterSet: Unicode"));
    EXPECT_EQ(lines[2], QStringLiteral("Szociálpolitika")); // FileDescription
    EXPECT_EQ(lines[3], fileVersion);
    EXPECT_EQ(lines[5], QStringLiteral("Copyright © Próba"));
    EXPECT_EQ(lines[7], QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    EXPECT_EQ(lines[8], fileVersion);
    EXPECT_EQ(lines[9], QStringLiteral("Szociálpolitika")); // ProductName

    // An empty name is the running program too; lines are appended to the caller's list.
    QStringList more{QStringLiteral("előző")};
    // The result is the size of the whole list, not the number of lines added: one line was there
    // and ten are added, which makes 11.
    EXPECT_EQ(GetVersionInfo(QString(), language, characterSet, more, version, build), 11);
}

TEST_F(VersionTest, FileWithoutVersionLeavesTheOutputsAlone)
{
    // Each output gets a recognisable value, so that even clearing it would be noticed.
    QString language = QStringLiteral("L"), characterSet = QStringLiteral("C");
    QString version = QStringLiteral("V"), build = QStringLiteral("B");
    QStringList lines{QStringLiteral("x")};
    // The result is 0 here although the list holds one line, so 0 tells a file without version
    // data from any other outcome.
    EXPECT_EQ(
        GetVersionInfo(QStringLiteral("/usr/bin/nincs-ilyen-program"), language, characterSet, lines, version, build),
        0);
    EXPECT_EQ(language, QStringLiteral("L"));
    EXPECT_EQ(characterSet, QStringLiteral("C"));
    EXPECT_EQ(version, QStringLiteral("V"));
    EXPECT_EQ(build, QStringLiteral("B"));
    EXPECT_EQ(lines, QStringList{QStringLiteral("x")});
}

TEST_F(VersionTest, MissingStringsMoveTheLaterLinesUp)
{
    VersionResource r;
    r.Language = 0x100C;
    r.CodePage = 1250;
    r.Major = 2;
    r.Minor = 5;
    r.Release = 17;
    r.Build = 301;
    // The product comes before the company here, but the output has them the other way round: the
    // order is that of GetVersionInfo, not of the resource. A name it does not know is dropped.
    r.Strings = {{QStringLiteral("ProductName"), QStringLiteral("Termék")},
                 {QStringLiteral("CompanyName"), QStringLiteral("Cég")},
                 {QStringLiteral("Ismeretlen"), QStringLiteral("kimarad")}};
    QString language, characterSet, version, build;
    QStringList lines;
    // Strings that are absent leave no blank lines, so a fixed index such as 9 for the product
    // name holds only when all ten are present.
    EXPECT_EQ(GetVersionInfo(r, language, characterSet, lines, version, build), 2);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Cég"), QStringLiteral("Termék")}));
    EXPECT_EQ(language, QStringLiteral("Language: SwissFrench"));
    EXPECT_EQ(characterSet, QStringLiteral("CharacterSet: EasternEuropean"));
    EXPECT_EQ(version, QStringLiteral("2.5"));
    EXPECT_EQ(build, QStringLiteral("17.301"));

    // Identifiers the tables do not know leave the texts alone.
    r.Language = 0x999;
    r.CodePage = 0xFFFF;
    language = QStringLiteral("marad");
    characterSet = QStringLiteral("marad");
    // The call appends to the same list again; only the language and character set matter here.
    GetVersionInfo(r, language, characterSet, lines, version, build);
    EXPECT_EQ(language, QStringLiteral("marad"));
    EXPECT_EQ(characterSet, QStringLiteral("marad"));
}

TEST_F(VersionTest, LanguageAndCharacterSetTables)
{
    // Id 0 has a name of its own, "Unknown", while an id missing from the table, such as 0x40E0,
    // gives an empty text.
    const struct {
        int id;
        const char *name;
    } languages[] = {{0x401, "Arabic"},
                     {0x40E, "Hungarian"},
                     {0x414, "NorwegianBokmel"},
                     {0x81A, "SerboCroatian"},
                     {0x100C, "SwissFrench"},
                     {0, "Unknown"},
                     {0x40E0, ""}};
    for (const auto &l : languages)
        EXPECT_EQ(VersionLanguageName(l.id), QString::fromLatin1(l.name)) << l.id;
    // Here 0 is a known code page as well, and -1 and 852 stand for those not in the table.
    const struct {
        int id;
        const char *name;
    } sets[] = {{0, "ASCII"}, {1200, "Unicode"}, {1250, "EasternEuropean"}, {1256, "Arabic"}, {-1, ""}, {852, ""}};
    for (const auto &s : sets)
        EXPECT_EQ(VersionCharacterSetName(s.id), QString::fromLatin1(s.name)) << s.id;
}

TEST_F(VersionTest, AboutBoxShowsNameVersionBuildAndCopyright)
{
    programIdentity().Title = QStringLiteral("Pénzügy");
    setProgramVersionString(QStringLiteral("LegalCopyright"), QStringLiteral("Copyright © Próba"));
    const QList<int> n = buildNumbers();

    // Holds copies of what the box showed, because the checks run after ShowAboutDlg has returned
    // and the box can no longer be relied on.
    struct Seen {
        QString caption, product, version, build, copyright, button;
        QSize size;
        bool isDefault = false;
        bool focused = false;
    } seen;
    // Queued before the blocking call, so it runs inside the box's event loop. Capturing by
    // reference is fine, since seen outlives that call.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<TfrmAboutBox *>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no about box";
            return;
        }
        // Everything is read before the click, which closes the box.
        seen = {box->windowTitle(),  box->lProductName->text(),  box->lVersion->text(),
                box->lBuild->text(), box->lCopyright->text(),    box->OKButton->text(),
                box->size(),         box->OKButton->isDefault(), box->focusWidget() == box->OKButton};
        box->OKButton->click();
    });
    EXPECT_EQ(ShowAboutDlg(nullptr), 1);
    EXPECT_EQ(seen.caption, QStringLiteral("Névjegy"));
    EXPECT_EQ(seen.product, QStringLiteral("Pénzügy"));
    EXPECT_EQ(seen.version, QStringLiteral("Verzió %1.%2").arg(n[0]).arg(n[1]));
    EXPECT_EQ(seen.build, QStringLiteral("Build %1.%2").arg(n[2]).arg(n[3]));
    EXPECT_EQ(seen.copyright, QStringLiteral("Copyright © Próba"));
    EXPECT_EQ(seen.button, QStringLiteral("Bezárás"));
    EXPECT_EQ(seen.size, QSize(277, 264));
    EXPECT_TRUE(seen.isDefault);
    EXPECT_TRUE(seen.focused);

    QTimer::singleShot(0, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            QTest::keyClick(box, Qt::Key_Escape);
    });
    // Escape gives 2 where the button gave 1, so a caller can tell the two ways of closing apart.
    EXPECT_EQ(ShowAboutDlg(nullptr), 2);
}
