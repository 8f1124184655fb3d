// The postal clearing centre's encryption program, played by a stand-in script that records
// its arguments and working folder and writes the output it is told: the argument list of the
// default and of a full template, a path with blanks as one argument, the line kept as run,
// an earlier output kept as ".BAK", a program that writes nothing, one started without
// waiting, and a customer code refused before anything starts.

#include "tests/payments/PugyFajlTestSupport.h"

#include "common/model/base/ProgramIdentity.h"
#include "payments/model/runs/PugyPEKFile.h"
#include "payments/model/runs/PugyPekdes.h"
#include "tests/support/TestWait.h"

namespace pekdesteszt {

using namespace PugyRun;
using namespace pugyfajl;

class PugyPekdesTest : public PugyFajlDbTest {
protected:
    void SetUp() override
    {
        PugyFajlDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        program = m_dir.filePath(szov("pek des/pekdes"));
        QDir().mkpath(QFileInfo(program).path());
        standIn(true);
        SettingsKey key = kulcs();
        key.writeString(ProgramSettingsSection, szov("PEKDESPath"), program);
        key.sync();
        ids = foglalt(2);
    }

    // The stand-in: records its name and arguments (each ended by NUL) and its working folder
    // beside the test's output folder; with ir, writes every argument that names a file of a
    // day of the year (".nnn").
    void standIn(bool ir)
    {
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("#!/bin/sh\n"
                               "printf '%s\\0' \"$0\" > '%1'\n"
                               "for a in \"$@\"; do printf '%s\\0' \"$a\"; done >> '%1'\n"
                               "pwd > '%2'\n")
                    .arg(m_dir.filePath(szov("args")), m_dir.filePath(szov("cwd")))
                    .toUtf8());
        if (ir)
            f.write("for a in \"$@\"; do case \"$a\" in *.[0-9][0-9][0-9]) printf titkos > \"$a\";; esac; done\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QStringList argumentumok() const
    {
        QFile f(m_dir.filePath(szov("args")));
        if (!f.open(QIODevice::ReadOnly))
            return {szov("<nem futott>")};
        QStringList args = QString::fromUtf8(f.readAll()).split(QChar(0));
        args.removeLast();
        return args;
    }
    QString munkaMappa() const
    {
        QFile f(m_dir.filePath(szov("cwd")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }
    void beallit(const char *nev, const QString &ertek)
    {
        SettingsKey key = kulcs();
        key.writeString(ProgramSettingsSection, szov(nev), ertek);
        key.sync();
    }

    QList<IrasSor> lista() const
    {
        QList<IrasSor> out;
        for (qint64 id : ids) {
            IrasSor s;
            s.pugyBontasId = id;
            s.cimzettNev = szov("Kiss Béla");
            s.osszeg = Currency::fromInt(1000);
            out << s;
        }
        return out;
    }
    PEKParameterek pek(int sorszam = 3) const
    {
        PEKParameterek p;
        p.napiSorszam = sorszam;
        p.ugyfelAzonosito = szov("PEK00123");
        p.runId = Run;
        p.titkositas = true;
        p.terhelesDatum = QDate(2025, 2, 1);
        return p;
    }
    bool ir(const PEKParameterek &p)
    {
        SettingsKey key = kulcs();
        TesztKezelo k;
        return WritePEKFile(conn, p, lista(), key, k);
    }
    QString utolsoParancs() const { return kulcs().readString(ProgramSettingsSection, PekdesLastRunValue); }

    QString program;
    QList<qint64> ids;
};

TEST_P(PugyPekdesTest, TheDefaultTemplateStartsTheProgramWithItsArgumentListInItsOwnFolder)
{
    const QString kimenet = ki + szov("/PEK00123.032");
    const QString bemenet = QFileInfo(program).path() + szov("/PEK00123.txt");
    const QString sajat = QDir::currentPath();
    ScriptedMessageBoxes m;
    ASSERT_TRUE(ir(pek()));
    // The input lies in the program's folder: its bare name. The program path, which holds a
    // blank, arrives as one argument.
    EXPECT_EQ(argumentumok(), (QStringList{program, szov("E"), szov("PEK00123.txt"), kimenet, szov("I"), szov("F")}));
    EXPECT_EQ(munkaMappa(), QFileInfo(program).path());
    EXPECT_EQ(QDir::currentPath(), sajat);
    EXPECT_TRUE(QFileInfo::exists(bemenet));
    EXPECT_EQ(bajtok(kimenet), QByteArray("titkos"));
    EXPECT_EQ(kiFajlok(), QStringList{szov("PEK00123.032")});
    EXPECT_EQ(
        szovegek(m),
        (QStringList{DiskettePromptText(false, true, ki + QLatin1Char('/')), FileDoneText(false, true, kimenet)}));
    EXPECT_EQ(utolsoParancs(), szov("\"%1\" E PEK00123.txt %2 I F").arg(program, kimenet));
}

TEST_P(PugyPekdesTest, AFullTemplateGetsTheCustomerCodeTheDateAndTheSequence)
{
    SetStrDBParamOn(conn, PenzugyPS::UgyfelAzonositoParam, szov("PEK00123"));
    beallit("PEKDESCommand", szov("@ProgramFile K @Ugyfelkod @InputFile @OutputFile @Datum @Sorszam DE M I3"));
    const QString munka = m_dir.filePath(szov("munka"));
    QDir().mkpath(munka);
    beallit("PEKDESTemp", munka);
    ScriptedMessageBoxes m;
    ASSERT_TRUE(ir(pek(3)));
    // The input lies in the work folder: its whole path.
    EXPECT_EQ(
        argumentumok(),
        (QStringList{program, szov("K"), szov("PEK00123"), munka + szov("/PEK00123.txt"), ki + szov("/PEK00123.032"),
                     szov("20250201"), szov("03"), szov("DE"), szov("M"), szov("I3")}));
    EXPECT_EQ(munkaMappa(), QFileInfo(program).path());
}

TEST(PugyPekdesArgumentumok, PlaceholdersAreReplacedInsideTheirArguments)
{
    PekdesErtekek e;
    e.ugyfelkod = szov("PEK00123");
    e.datum = QDate(2025, 2, 1);
    e.programFile = szov("/opt/pek des/pekdes");
    e.inputFile = szov("be @Datum.txt");
    e.outputFile = szov("/ki/PEK00123.032");
    struct Case {
        int sorszam;
        const char *sablon;
        QStringList args;
    };
    const Case cases[] = {
        {12, "@ProgramFile @Sorszam", {szov("/opt/pek des/pekdes"), szov("12")}},
        {3, "@ProgramFile @Sorszam", {szov("/opt/pek des/pekdes"), szov("03")}},
        // Without regard to case; a value is not searched again.
        {3,
         "@PROGRAMFILE @inputfile @outputFILE x@datum-@SORSZAM",
         {szov("/opt/pek des/pekdes"), szov("be @Datum.txt"), szov("/ki/PEK00123.032"), szov("x20250201-03")}},
        // Quotes group an argument; a semicolon is plain text.
        {3,
         "@ProgramFile \"a b\" ;rm @Ugyfelkod",
         {szov("/opt/pek des/pekdes"), szov("a b"), szov(";rm"), szov("PEK00123")}},
        {3, "", {}},
    };
    for (const Case &c : cases) {
        e.sorszam = c.sorszam;
        EXPECT_EQ(PekdesArgumentumok(szov(c.sablon), e), c.args) << c.sablon;
    }
    EXPECT_EQ(PekdesSor({szov("/opt/pek des/pekdes"), szov("E"), szov("a\"b c")}),
              szov("\"/opt/pek des/pekdes\" E \"ab c\""));
    EXPECT_EQ(PekdesInputFile(szov("/opt/pek/PEK00123.txt"), szov("/opt/pek/")), szov("PEK00123.txt"));
    EXPECT_EQ(PekdesInputFile(szov("/opt/pek/PEK00123.txt"), szov("/opt/PEK/")), szov("/opt/pek/PEK00123.txt"));
    EXPECT_EQ(PekdesBakNev(szov("/ki/PEK00123.032")), szov("/ki/PEK00123.BAK"));
}

TEST_P(PugyPekdesTest, AnEarlierOutputIsKeptAsBak)
{
    QFile regi(ki + szov("/PEK00123.032"));
    ASSERT_TRUE(regi.open(QIODevice::WriteOnly));
    regi.write("tegnapi");
    regi.close();
    ScriptedMessageBoxes m;
    ASSERT_TRUE(ir(pek()));
    EXPECT_EQ(bajtok(ki + szov("/PEK00123.BAK")), QByteArray("tegnapi"));
    EXPECT_EQ(bajtok(ki + szov("/PEK00123.032")), QByteArray("titkos"));
}

TEST_P(PugyPekdesTest, AProgramThatWritesNothingOrIsMissingIsReportedAndTheRunGoesOn)
{
    const QString nincs = szov("A titkosított állományt nem sikerült létrehozni.");
    // An earlier output is no proof of this run.
    QFile regi(ki + szov("/PEK00123.032"));
    ASSERT_TRUE(regi.open(QIODevice::WriteOnly));
    regi.close();
    standIn(false);
    {
        ScriptedMessageBoxes m;
        EXPECT_TRUE(ir(pek()));
        EXPECT_EQ(argumentumok().value(1), szov("E"));
        EXPECT_EQ(szovegek(m).value(1), nincs);
        EXPECT_EQ(m.shown().value(1).icon, MB_ICONHAND);
    }
    // A program that is not there (the input goes to a work folder of its own).
    beallit("PEKDESPath", m_dir.filePath(szov("nincs/pekdes")));
    beallit("PEKDESTemp", ki);
    ScriptedMessageBoxes m;
    EXPECT_TRUE(ir(pek()));
    EXPECT_EQ(szovegek(m).value(1), nincs);
}

TEST_P(PugyPekdesTest, WithoutWaitingTheProgramIsStartedAndTheOutputTestedAfterOk)
{
    beallit("PEKDESWaitFor", szov("0"));
    const QString kimenet = ki + szov("/PEK00123.032");
    QStringList shown;
    const MessageBoxHandler previous = setMessageBoxHandler([&](const MessageBoxRequest &r) {
        shown << r.text;
        // The clerk presses OK once the program has finished its work.
        if (r.text.startsWith(szov("A titkosító program el lett indítva."))) {
            EXPECT_TRUE(testwait::until([&] { return bajtok(kimenet) == "titkos"; }));
        }
        return IDOK;
    });
    EXPECT_TRUE(ir(pek()));
    setMessageBoxHandler(previous);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[1],
              szov("A titkosító program el lett indítva. A feldolgozás befejezése és az esetleges üzenetek után "
                   "az OK gomb megnyomásával folytathatja a munkát."));
    EXPECT_EQ(shown[2], FileDoneText(false, true, kimenet));
}

TEST_P(PugyPekdesTest, ACustomerCodeThatIsNoCodeIsRefusedBeforeAnythingStarts)
{
    beallit("PEKDESCommand", szov("@ProgramFile K @Ugyfelkod @InputFile @OutputFile"));
    for (const char *kod : {"AB 12;rm", "", "pek00123"}) {
        SCOPED_TRACE(kod);
        SetStrDBParamOn(conn, PenzugyPS::UgyfelAzonositoParam, szov(kod));
        ScriptedMessageBoxes m;
        EXPECT_FALSE(ir(pek()));
        ASSERT_EQ(m.shown().size(), 1);
        EXPECT_EQ(m.shown()[0].icon, MB_ICONHAND);
        EXPECT_EQ(argumentumok(), QStringList{szov("<nem futott>")});
        EXPECT_TRUE(kiFajlok().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(program).path() + szov("/PEK00123.txt")));
    }
    // The writer's own customer id names the file: refused the same way.
    PEKParameterek p = pek();
    p.ugyfelAzonosito = szov("AB 12;rm");
    ScriptedMessageBoxes m;
    EXPECT_FALSE(ir(p));
    EXPECT_EQ(szovegek(m), PenzugyPS::UgyfelAzonositoProblemak(szov("AB 12;rm")));
}

KALVORA_DB_TEST_SUITE(PugyPekdesTest);

} // namespace pekdesteszt
