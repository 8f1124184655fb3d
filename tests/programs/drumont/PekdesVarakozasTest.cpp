// The modal wait while the encryption program runs, driven by keys and clicks: "Mégse" and Esc
// ask first, No keeps waiting and the program's own end closes the wait with the file done;
// Yes ends the program and no encrypted file is reported. The stand-in records its process id
// and waits for a file the test makes.

#include "tests/payments/PugyFajlTestSupport.h"

#include "common/model/base/ProgramIdentity.h"
#include "payments/model/runs/PugyPEKFile.h"
#include "payments/ui/runs/PekdesVarakozas.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestWait.h"

#include <QTest>
#include <csignal>
#include <sys/types.h>

namespace pekdesvarakozas {

using namespace PugyRun;
using namespace pugyfajl;

class PekdesVarakozasTest : public PugyFajlDbTest {
protected:
    void SetUp() override
    {
        PugyFajlDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        program = m_dir.filePath(szov("pekdes"));
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Writes its process id, waits until "mehet" exists, then writes the output ($3).
        f.write(QStringLiteral("#!/bin/sh\n"
                               "echo $$ > '%1'\n"
                               "while [ ! -e '%2' ]; do sleep 0.05; done\n"
                               "printf titkos > \"$3\"\n")
                    .arg(m_dir.filePath(szov("pid")), m_dir.filePath(szov("mehet")))
                    .toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        SettingsKey key = kulcs();
        key.writeString(ProgramSettingsSection, szov("PEKDESPath"), program);
        key.sync();
        const QList<qint64> ids = foglalt(1);
        IrasSor s;
        s.pugyBontasId = ids[0];
        s.cimzettNev = szov("Kiss Béla");
        s.osszeg = Currency::fromInt(1000);
        lista = {s};
    }

    bool ir()
    {
        PEKParameterek p;
        p.napiSorszam = 1;
        p.ugyfelAzonosito = szov("PEK00123");
        p.runId = Run;
        p.titkositas = true;
        p.terhelesDatum = QDate(2025, 2, 1);
        SettingsKey key = kulcs();
        UtalasIrasKezelo kezelo;
        return WritePEKFile(conn, p, lista, key, kezelo);
    }
    qint64 pid() const { return QString::fromUtf8(bajtok(m_dir.filePath(szov("pid")))).trimmed().toLongLong(); }
    void mehet() const
    {
        QFile f(m_dir.filePath(szov("mehet")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QString program;
    QList<IrasSor> lista;
    const QString kerdes = szov("Leállítja a titkosító programot?");
    const QString kimenet = QStringLiteral("/PEK00123.032");
};

TEST_P(PekdesVarakozasTest, CancelAsksNoKeepsWaitingAndTheProgramsEndClosesTheWait)
{
    ScriptedMessageBoxes m({IDOK, IDNO, IDNO});
    bool latta = false;
    whenModalShown<TfrmPekdesVarakozas>([&](TfrmPekdesVarakozas &w) {
        latta = true;
        EXPECT_EQ(w.windowTitle(), szov("Titkosítás"));
        QTest::mouseClick(w.btnMegse, Qt::LeftButton);
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        mehet();
    });
    EXPECT_TRUE(ir());
    EXPECT_TRUE(latta);
    EXPECT_EQ(bajtok(ki + kimenet), QByteArray("titkos"));
    const QStringList s = szovegek(m);
    ASSERT_EQ(s.size(), 4);
    EXPECT_EQ(s[1], kerdes);
    EXPECT_EQ(s[2], kerdes);
    EXPECT_EQ(s[3], FileDoneText(false, true, ki + kimenet));
}

TEST_P(PekdesVarakozasTest, YesEndsTheProgramAndNoEncryptedFileIsReported)
{
    ScriptedMessageBoxes m({IDOK, IDYES, IDOK});
    qint64 futo = 0;
    whenModalShown<TfrmPekdesVarakozas>([&](TfrmPekdesVarakozas &w) {
        EXPECT_TRUE(testwait::until([&] { return pid() > 0; }));
        futo = pid();
        QTest::mouseClick(w.btnMegse, Qt::LeftButton);
    });
    EXPECT_TRUE(ir());
    ASSERT_GT(futo, 0);
    // Ended and gone: no process of that id is left.
    EXPECT_NE(::kill(pid_t(futo), 0), 0);
    EXPECT_FALSE(QFileInfo::exists(ki + kimenet));
    EXPECT_EQ(szovegek(m),
              (QStringList{DiskettePromptText(false, true, ki + QLatin1Char('/')), kerdes,
                           szov("A titkosított állományt nem sikerült létrehozni.")}));
}

KALVORA_DB_TEST_SUITE(PekdesVarakozasTest);

} // namespace pekdesvarakozas
