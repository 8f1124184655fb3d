// The spreadsheet filler's cell list and the filler's start.

#include "common/model/output/CellaLista.h"
#include "tests/common/output/TabrinoStandIn.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The parse result is dereferenced without a test, so pass only text that Currency::parse accepts,
// with a decimal point as in "1.25".
Currency clC(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

} // namespace

// Each case goes through a list of its own, and the result is compared in both encodings. A line
// is sheet, row, column, kind and value joined by "$", with N for a number and S for a text.
TEST(CellaLista, LinesBytesAndEncodings)
{
    struct Case {
        const char *what;
        int lap, sor;
        const char *oszlop;
        bool szam;
        QString ertek;
        QByteArray cp1250; // the line in code page 1250, without its line end
        QByteArray utf8; // the same in UTF-8 when it differs
    };
    // Amounts are given with a decimal point and expected with a comma: "1234.5" becomes "1234,5".
    // In the accents row the hex escapes end before "z" because that is no hex digit; a letter
    // from a to f there would be taken into the escape.
    const Case cases[] = {
        {"a number with a decimal comma", 1, 7, "B", true, QStringLiteral("1234.5"), "1$7$B$N$1234,5", {}},
        {"a negative number", 2, 3, "AA", true, QStringLiteral("-12.75"), "2$3$AA$N$-12,75", {}},
        {"a whole number has no fraction", 1, 2, "C", true, QStringLiteral("3000"), "1$2$C$N$3000", {}},
        {"no thousands separator", 1, 2, "C", true, QStringLiteral("1234567.0001"), "1$2$C$N$1234567,0001", {}},
        {"zero", 1, 2, "C", true, QStringLiteral("0"), "1$2$C$N$0", {}},
        {"a below-one fraction", 1, 2, "C", true, QStringLiteral("-0.5"), "1$2$C$N$-0,5", {}},
        {"accents", 3, 2, "C", false, QStringLiteral("Őz"), "3$2$C$S$\xD5z", "3$2$C$S$\xC5\x90z"},
        {"an empty text", 1, 1, "D", false, QString(), "1$1$D$S$", {}},
        {"line breaks stripped", 1, 1, "E", false, QStringLiteral("a\r\nb"), "1$1$E$S$ab", {}},
        {"a lone line feed stripped", 1, 1, "E", false, QStringLiteral("a\nb\r"), "1$1$E$S$ab", {}},
        {"a $ is kept", 1, 1, "E", false, QStringLiteral("5$ A"), "1$1$E$S$5$ A", {}},
    };
    for (const Case &c : cases) {
        TCellaLista lista;
        if (c.szam)
            lista.AddNumber(c.lap, c.sor, QString::fromLatin1(c.oszlop), *Currency::parse(c.ertek));
        else
            lista.AddText(c.lap, c.sor, QString::fromLatin1(c.oszlop), c.ertek);
        EXPECT_EQ(lista.Bytes(CellaListaKodolas::CP1250), c.cp1250 + "\r\n") << c.what;
        // An empty utf8 column means that both encodings give the same bytes, so a row needs it
        // only for characters outside ASCII.
        EXPECT_EQ(lista.Bytes(CellaListaKodolas::Utf8), (c.utf8.isEmpty() ? c.cp1250 : c.utf8) + "\r\n") << c.what;
    }
}

TEST(CellaLista, FileHoldsEveryLineEndedAndReplacesAnOldOne)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.txt"));
    // The old content is longer than the 39 bytes saved below, so a Save that overwrote without
    // truncating would leave a tail of "x" and fail the comparison.
    writeAll(file, QByteArray(500, 'x'));
    TCellaLista lista;
    lista.AddNumber(1, 5, QStringLiteral("C"), qint64(1234));
    lista.AddText(2, 12, QStringLiteral("D"), QString());
    // The same cell as the first line, on purpose: both lines stay, in the order they were added,
    // and the later one does not replace the earlier.
    lista.AddNumber(1, 5, QStringLiteral("C"), clC("1.25"));
    QString error;
    ASSERT_TRUE(lista.Save(file, CellaListaKodolas::CP1250, &error)) << error.toStdString();
    EXPECT_EQ(readAll(file), QByteArray("1$5$C$N$1234\r\n2$12$D$S$\r\n1$5$C$N$1,25\r\n"));

    // the lines read back, also after more were added
    EXPECT_EQ(lista.Lines(), (QStringList{QStringLiteral("1$5$C$N$1234"), QStringLiteral("2$12$D$S$"),
                                         QStringLiteral("1$5$C$N$1,25")}));
    // Save does not use up the list, so this becomes the fourth line. The line break inside the
    // text is dropped; if it were kept, the cell would spread over two lines of the file.
    lista.AddText(3, 1, QStringLiteral("A"), QStringLiteral("x\r\ny"));
    EXPECT_EQ(lista.Count(), 4);
    EXPECT_EQ(lista.Lines().size(), 4);
    EXPECT_EQ(lista.Lines().last(), QStringLiteral("3$1$A$S$xy"));

    // an empty list leaves an empty file; a folder that is not there is an error
    ASSERT_TRUE(TCellaLista().Save(file, CellaListaKodolas::Utf8));
    // No line end is written for an empty list, and the three lines saved before are gone.
    EXPECT_EQ(QFileInfo(file).size(), 0);
    // Save does not create the missing folder; it returns false and fills in the error text.
    EXPECT_FALSE(lista.Save(dir.filePath(QStringLiteral("nincs/out.txt")), CellaListaKodolas::Utf8, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(CellaLista, FillerGetsTheThreePathsAsArguments)
{
    TabrinoEnvironment env;
    EXPECT_EQ(TabrinoProgramPath(), env.program);
    EXPECT_TRUE(CellaListaFolder().startsWith(env.path(QStringLiteral("data"))));
    EXPECT_TRUE(QFileInfo(CellaListaFolder()).isDir());

    const QString lista = env.path(QStringLiteral("a b/lft lista.txt"));
    writeAll(lista, "1$1$A$S$x\r\n");
    // Spaces, "$(touch x)", a semicolon and quotes arrive unchanged only when each path is passed
    // as one argument. Joined into a shell command they would be split, and a file x would appear
    // in the current folder, which is checked below.
    const QStringList args{lista, env.path(QStringLiteral("cél $(touch x); ok.xls")),
                           env.path(QStringLiteral("sablon \"q\".xls"))};
    QString error;
    ASSERT_TRUE(StartTabrino(args.at(0), args.at(1), args.at(2), true, &error)) << error.toStdString();
    // waited for: the record is there when the call returns
    EXPECT_EQ(env.args(), args);
    EXPECT_EQ(readAll(env.record(QStringLiteral("lista"))), QByteArray("1$1$A$S$x\r\n"));
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("x")))) << "no shell ran the text";

    // detached: the call returns at once; the filler still gets the same arguments
    QFile::remove(env.record(QStringLiteral("args")));
    ASSERT_TRUE(StartTabrino(args.at(0), args.at(1), args.at(2), false, &error)) << error.toStdString();
    ASSERT_TRUE(testwait::until([&] { return !env.args().isEmpty(); }));
    EXPECT_EQ(env.args(), args);

    // a filler that is not there: the message names its path
    const QString missing = env.path(QStringLiteral("bin dir/nincs"));
    // Both ways of starting must notice the missing program and return false, the detached one
    // too, although it does not wait for the filler's end.
    env.setProgram(missing);
    EXPECT_FALSE(StartTabrino(args.at(0), args.at(1), args.at(2), true, &error));
    EXPECT_EQ(error, QStringLiteral("A táblázatkitöltő program nem indítható: ") + missing);
    EXPECT_FALSE(StartTabrino(args.at(0), args.at(1), args.at(2), false, &error));
    EXPECT_EQ(error, TabrinoNemIndithato(missing));
}

TEST(CellaLista, EmptySettingMeansTabrinoInTheProgramFolder)
{
    TabrinoEnvironment env;
    env.setProgram(QString());
    // Only the path is compared and nothing is started, so the program need not exist in that
    // folder.
    EXPECT_EQ(TabrinoProgramPath(), QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Tabrino")));
}
