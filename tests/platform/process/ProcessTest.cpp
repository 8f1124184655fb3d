// Running outside programs and waiting for them: the result contract, and that arguments reach
// the program exactly as given, with nothing interpreted by a shell.
#include "platform/process/Process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives each test a temporary folder of its own. recorder() writes a small shell script there that
// notes how it was called, the test runs it, and recordedArgs() reads the notes back.
class ProcessTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a usable folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // A stand-in program: writes its arguments, each followed by a NUL byte, and its working
    // folder to files beside it, then ends with exitCode.
    QString recorder(const QString &name = QStringLiteral("recorder"), int exitCode = 0)
    {
        // The name may include a subfolder, but the args and cwd files always lie in the temporary
        // folder itself. All recorders of one test therefore share them, and each run overwrites
        // the last.
        const QString script = path(name);
        QFile f(script);
        // EXPECT and not ASSERT, because a fatal assertion can be used only in a function that
        // returns void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Quoting "$@" keeps each argument whole, and NUL ends each one because an argument may
        // contain line breaks but never a NUL. The first arg() call fills %1 and %2 together, the
        // second puts the exit code into %3; %s has no digit and is left for printf.
        f.write(QStringLiteral("#!/bin/sh\n"
                               "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '%1'\n"
                               "pwd > '%2'\n"
                               "exit %3\n")
                    .arg(path(QStringLiteral("args")), path(QStringLiteral("cwd")))
                    .arg(exitCode)
                    .toUtf8());
        // Closed before it is run: the text must be on disk, and Linux refuses to execute a file
        // that is still open for writing.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return script;
    }

    QStringList recordedArgs() const
    {
        // A missing file gives a marker text instead of an empty list, so a program that never ran
        // is not mistaken for one called without arguments.
        QFile f(path(QStringLiteral("args")));
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("<not run>")};
        // "x" plus NUL splits into "x" and an empty piece, which is dropped. An empty file gives
        // one empty piece and so an empty list, while a lone NUL leaves one empty argument.
        QStringList args = QString::fromUtf8(f.readAll()).split(QChar(0));
        args.removeLast(); // after the last NUL
        return args;
    }

    QTemporaryDir m_dir;
};

TEST_F(ProcessTest, ReturnsOneOnceTheProgramHasEndedWhateverItsExitCode)
{
    for (int exitCode : {0, 1, 3, 255}) {
        const QString script = recorder(QStringLiteral("exit%1").arg(exitCode), exitCode);
        // Removes the notes of the previous pass; otherwise they would satisfy the check below
        // even if this script did not run.
        QFile::remove(path(QStringLiteral("args")));
        EXPECT_EQ(WinExecAndWait32(script, {QStringLiteral("x")}, SW_SHOWNORMAL), 1u) << exitCode;
        // It has ended: what it wrote is there.
        EXPECT_EQ(recordedArgs(), QStringList{QStringLiteral("x")}) << exitCode;
    }
}

// Unlike WinExecAndWait32(), this call hands back the program's own exit code. A result of 0 is
// ambiguous: it means success, but also a program that could not be started.
TEST_F(ProcessTest, WinExecAndWaitReturnsTheExitCodeAndTakesAnyLengthOfArguments)
{
    for (int exitCode : {0, 1, 7, 255}) {
        const QString script = recorder(QStringLiteral("code%1").arg(exitCode), exitCode);
        EXPECT_EQ(WinExecAndWait(script, {}, SW_SHOWNORMAL), exitCode);
    }
    // Far beyond a 512-character command line; quotes and blanks reach the program as given.
    const QStringList args{QString(3000, QLatin1Char('x')), QStringLiteral("\"a b\" ; $(echo)")};
    EXPECT_EQ(WinExecAndWait(recorder(), args, SW_HIDE), 0);
    EXPECT_EQ(recordedArgs(), args);
    EXPECT_EQ(WinExecAndWait(path(QStringLiteral("missing")), {}, SW_HIDE), 0);
    EXPECT_EQ(WinExecAndWait(QString(), {}, SW_HIDE), 0);
}

TEST_F(ProcessTest, WaitsUntilTheProgramEnds)
{
    const QString script = path(QStringLiteral("slow"));
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The marker is written after the sleep, so a call that returned early would find it missing.
    f.write(QStringLiteral("#!/bin/sh\nsleep 1\necho kész > '%1'\n").arg(path(QStringLiteral("done"))).toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_EQ(WinExecAndWait32(script, {}, SW_HIDE), 1u);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("done"))));
}

TEST_F(ProcessTest, ReturnsZeroWhenTheProgramCannotBeStarted)
{
    // Holds a valid script but never gets the execute permission, so the start must fail on that
    // alone.
    const QString notExecutable = path(QStringLiteral("plain.txt"));
    QFile f(notExecutable);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nexit 0\n");
    f.close();

    struct Case {
        const char *what;
        QString program;
    };
    const Case cases[] = {
        {"missing file", path(QStringLiteral("nincs-ilyen"))},
        {"bare name not on PATH", QStringLiteral("kalvora-nincs-ilyen-program")},
        {"not executable", notExecutable},
        {"a folder", m_dir.path()},
        {"empty", QString()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WinExecAndWait32(c.program, {}, SW_SHOWNORMAL), 0u) << c.what;
        // The overload without a list takes a whole command line and must fail in the same way.
        EXPECT_EQ(WinExecAndWait32(c.program, SW_SHOWNORMAL), 0u) << c.what;
    }
    // A line of blanks holds no program name at all.
    EXPECT_EQ(WinExecAndWait32(QStringLiteral("   "), SW_SHOWNORMAL), 0u);
}

TEST_F(ProcessTest, ArgumentsArePassedVerbatimWithoutAShell)
{
    const QString script = recorder();
    // The touch commands in the arguments would create this file if a shell ever interpreted them.
    const QString marker = path(QStringLiteral("marker"));
    // The empty string in the middle must arrive as an argument of its own, and the line break
    // must not split one in two; "*" must not turn into file names.
    const QStringList args = {
        QStringLiteral("0"),
        QStringLiteral("/mentés helye/db 2024/"),
        QStringLiteral("C:\\Backup\\"),
        QStringLiteral("\"idézett\""),
        QStringLiteral("it's"),
        QStringLiteral("|"),
        QStringLiteral("more"),
        QStringLiteral("; touch %1").arg(marker),
        QStringLiteral("$(touch %1)").arg(marker),
        QStringLiteral("`touch %1`").arg(marker),
        QStringLiteral("*"),
        QString(),
        QStringLiteral("két\nsor"),
    };
    ASSERT_EQ(WinExecAndWait32(script, args, SW_SHOWNORMAL), 1u);
    EXPECT_EQ(recordedArgs(), args);
    EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(ProcessTest, CommandLineIsSplitIntoProgramAndArguments)
{
    // The program's own path with a blank in it.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("a folder")));
    // Both the folder and the file name contain a blank, so the line works only if the quoted
    // program path is kept in one piece.
    const QString script = recorder(QStringLiteral("a folder/rec ord"));
    const QString marker = path(QStringLiteral("marker"));

    struct Case {
        QString arguments;
        QStringList expected;
    };
    // Blanks separate arguments except inside double quotes, and three quotes in a row stand for
    // one literal quote: "a """b""" c" gives the single argument a "b" c. The pipe and the
    // semicolon are ordinary words.
    const Case cases[] = {
        {QString(), {}},
        {QStringLiteral(" 0 \"/x y/z\" | more "),
         {QStringLiteral("0"), QStringLiteral("/x y/z"), QStringLiteral("|"), QStringLiteral("more")}},
        {QStringLiteral(" \"a \"\"\"b\"\"\" c\""), {QStringLiteral("a \"b\" c")}},
        {QStringLiteral(" ; touch %1").arg(marker), {QStringLiteral(";"), QStringLiteral("touch"), marker}},
        {QStringLiteral(" \"$(touch %1)\"").arg(marker), {QStringLiteral("$(touch %1)").arg(marker)}},
    };
    for (const Case &c : cases) {
        // All cases use the same script, so the notes of the last case are removed first.
        QFile::remove(path(QStringLiteral("args")));
        const QString line = QLatin1Char('"') + script + QLatin1Char('"') + c.arguments;
        ASSERT_EQ(WinExecAndWait32(line, SW_SHOWNORMAL), 1u) << line.toStdString();
        EXPECT_EQ(recordedArgs(), c.expected) << line.toStdString();
    }
    EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(ProcessTest, RunsInTheGivenWorkingFolderOrTheCallersOwn)
{
    const QString script = recorder();
    const QString work = path(QStringLiteral("munka"));
    ASSERT_TRUE(QDir().mkpath(work));

    // Trimmed because pwd ends its output with a line break. An unreadable file gives an empty
    // string, whose canonical path cannot equal that of an existing folder.
    const auto cwd = [this] {
        QFile f(path(QStringLiteral("cwd")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    };
    ASSERT_EQ(WinExecAndWait32(script, {}, SW_SHOWNORMAL, work), 1u);
    // Both sides are made canonical, since the temporary folder may be reached through a symbolic
    // link and pwd may spell it differently.
    EXPECT_EQ(QFileInfo(cwd()).canonicalFilePath(), QFileInfo(work).canonicalFilePath());
    // Without the fourth argument the program runs in the folder of the calling process; this run
    // overwrites the cwd file of the one before.
    ASSERT_EQ(WinExecAndWait32(script, {}, SW_SHOWNORMAL), 1u);
    EXPECT_EQ(QFileInfo(cwd()).canonicalFilePath(), QFileInfo(QDir::currentPath()).canonicalFilePath());
}

} // namespace
