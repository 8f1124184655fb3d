// The payout windows' shared helpers on the screen, on both engines: the boxes of a run, the
// folder picker and questions in front of a bank file writer, the end of a written run (refused
// or recorded behind its wait windows), and an outside program waited for behind "Mégsem".

#include "common/model/base/DataModuleOn.h"
#include "common/model/base/SessionToken.h"
#include "common/ui/base/Wait.h"
#include "payments/model/runs/PugyBankFiles.h"
#include "payments/model/runs/PugyTransferFile.h"
#include "payments/ui/runs/PugyCommon.h"
#include "platform/core/MessageBox.h"
#include "platform/settings/SettingsKey.h"
#include "tests/payments/PugyTestDb.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace PugyRun;

namespace {

// Handed on as the program type both in the Veglegesites record and in the direct InsertTranzakcio
// calls, so the two ways of recording a run are tested with the same value.
constexpr int Drumont = 15;

// Writes an executable shell script and returns its path, so the call can stand directly where a
// program name is needed. An open that fails is reported as a test failure but does not stop the
// helper.
QString script(const QString &path, const QString &body)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((QStringLiteral("#!/bin/sh\n") + body).toUtf8());
    // Closing flushes the buffered text and gives up the write handle. Linux can refuse to execute
    // a file that is still open for writing, so this comes before the script is run.
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

// Fixture with one user, one run number and one temporary folder. GoogleTest builds a new fixture
// for each test, so claims, settings and files are prepared inside the test that needs them.
class PugyCommonTest : public PugyDbTest {
protected:
    PugyCommonTest()
        : PugyDbTest(QStringLiteral("pugycommon"))
    {
    }

    void SetUp() override
    {
        PugyDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function. Without
        // this check the insert below would run on a database that was not prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_user = add("AdmUser", "UserID", "FelhNev, Jelszo, TeljesNev, CsoportID, Ervenyesseg",
                     "'u1', 'x', 'Ügyintéző', 2, ?", {d().dateTimeToSql(QDateTime(QDate(2030, 1, 1), QTime(0, 0)))});
        ASSERT_TRUE(m_dir.isValid());
        // The message boxes take their caption from this title; the first test compares it.
        setApplicationTitle(str("Pénzügy"));
    }

    // n payable rows of forint each, claimed by the run.
    QList<qint64> foglalt(int n, qint64 forint)
    {
        QList<qint64> ids;
        for (int i = 0; i < n; ++i)
            ids << sor(tetel(felvetel(m_kiss), QDate(2025, 10, 1), Currency::fromInt(forint)),
                       PugyBontas::UgyfelnekJogcim);
        // The claim must win all n rows for this run; fewer would mean that the later writer or
        // payment works on a smaller set than the test believes.
        EXPECT_EQ(PugyRunClaim(conn, m_run, m_user, ids).sajat.size(), n);
        return ids;
    }
    // Reads one column of one row. The column name is pasted into the SQL text and only the id is
    // bound, so pass a literal name.
    QVariant bontas(qint64 id, const char *column)
    {
        return one(
            QStringLiteral("SELECT %1 FROM PugyPenzugyBontas WHERE PugyBontasID = ?").arg(QString::fromUtf8(column)),
            {id});
    }
    // Counts over the whole table, not only the run's rows, so a payment date on a foreign row
    // would show up as well.
    int fizetett()
    {
        return one(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugyBontas WHERE UtalasDatum IS NOT NULL")).toInt();
    }

    // Claiming, writing and recording all go under this one number; it is what ties the rows from
    // foglalt to the calls under test.
    const qint64 m_run = 91 * SessionToken::WindowFactor + 1;
    int m_user = 0;
    // Removed with its contents when the fixture is destroyed. The picker test relies on it being
    // empty at the start.
    QTemporaryDir m_dir;
};

TEST_P(PugyCommonTest, TheBoxesOfARunAndTheIdentifierChecks)
{
    // The answers are used up in the order of the calls: the third box gets OK and the fourth
    // Cancel, which gives the true and the false of AskUtalasConfirm.
    ScriptedMessageBoxes boxes({IDOK, IDOK, IDOK, IDCANCEL});
    ShowUtalasInfo(str("tájékoztatás"));
    ShowUtalasError(str("hiba"));
    EXPECT_TRUE(AskUtalasConfirm(str("kérdés")));
    EXPECT_FALSE(AskUtalasConfirm(str("kérdés")));
    ASSERT_EQ(boxes.shown().size(), 4);
    const int ikonok[] = {MB_ICONASTERISK, MB_ICONHAND, MB_ICONQUESTION, MB_ICONQUESTION};
    const int gombok[] = {MB_OK, MB_OK, MB_OKCANCEL, MB_OKCANCEL};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(boxes.shown()[i].caption, str("Pénzügy"));
        EXPECT_EQ(boxes.shown()[i].icon, ikonok[i]);
        EXPECT_EQ(boxes.shown()[i].buttons, gombok[i]);
    }

    // Clears the recorded boxes so the next count starts from zero. Four checks follow but two
    // boxes are expected: an empty identifier shows one and gives false, a filled one passes
    // silently.
    boxes.clear();
    EXPECT_FALSE(CheckTechnikaiAzonosito(QString()));
    EXPECT_FALSE(CheckUgyfelAzonosito(QString()));
    EXPECT_TRUE(CheckTechnikaiAzonosito(str("T1234")));
    EXPECT_TRUE(CheckUgyfelAzonosito(str("RF12")));
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[0].text,
              str("Nincs megadva a technikai azonosító! Utalás előtt állítsa be a Törzsadat\\Tulajdonságok menüben!"));
    EXPECT_EQ(boxes.shown()[1].text,
              str("Nincs megadva az ügyfél azonosító! Utalás előtt állítsa be a Törzsadat\\Tulajdonságok menüben!"));
    EXPECT_EQ(boxes.shown()[1].icon, MB_ICONHAND);

    // The notes before and after a file on an ordinary folder.
    boxes.clear();
    SetStrDBParamOn(conn, str("PugyAdatKuldesPath"), m_dir.path());
    // The flag selects the wording: true announces the original file, false its copy. Both texts
    // take the folder from the setting written just above.
    ShowDiskettePrompt(conn, true);
    ShowDiskettePrompt(conn, false);
    ShowFileDone(m_dir.filePath(str("M1.011")), false);
    ASSERT_EQ(boxes.shown().size(), 3);
    EXPECT_EQ(boxes.shown()[0].text,
              str("Az adatküldés állományának elkészítése következik a következő helyre: ") + m_dir.path()
                  + str(".\n\rHa készen áll, nyomja meg az OK gombot!"));
    EXPECT_EQ(boxes.shown()[1].text,
              str("Az adatküldés állományáról másolat készül a következő helyre: ") + m_dir.path()
                  + str(".\n\rHa készen áll, nyomja meg az OK gombot!"));
    EXPECT_EQ(boxes.shown()[2].text, str("A másolat állomány elkészült. (") + m_dir.filePath(str("M1.011")) + str(")"));

    // A transfer file that cannot be created.
    boxes.clear();
    PugyTransferFile f;
    const QString rossz = m_dir.filePath(str("nincs/M1.011"));
    // The parent folder "nincs" does not exist, so the open fails with 1 and one box naming the
    // full path. The same object must then be usable for a good path, which returns 0.
    EXPECT_EQ(OpenTransferFile(f, conn, rossz), 1);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, str("Hiba történt a következő állomány létrehozásakor: ") + rossz);
    EXPECT_EQ(OpenTransferFile(f, conn, m_dir.filePath(str("M1.011"))), 0);
    EXPECT_TRUE(CloseTransferFile(f));

    EXPECT_EQ(GetPugyCommonRegKey(), str("\\Software\\Kalvora\\PugyCommon"));
    EXPECT_EQ(PugyCommonKey().path(), str("PugyCommon"));
}

TEST_P(PugyCommonTest, TheFolderPickerInFrontOfAWriter)
{
    const QList<qint64> ids = foglalt(1, 125);
    UtalasiSor s;
    s.bontasIdk = {ids[0]};
    s.nev = str("Kiss Béla");
    s.osszeg = Currency::fromInt(125);
    RaiffeisenBeallitas b;
    b.ugyfelAzonosito = str("RF12");
    b.hivatalSzamla = str("11773016-12345678");
    // The date gives the extension of the file: 17 October is day 290 of 2025, so with the
    // identifier RF12 the name becomes RF12.290, as checked below.
    b.terhelesDatum = QDate(2025, 10, 17);
    // This folder is deliberately not created. While the browse setting is 1 the picker decides
    // instead, and only the last block, with the setting at 0, comes to use it.
    SetStrDBParamOn(conn, str("PugyAdatKuldesPath"), m_dir.filePath(str("beallitott")));
    SetIntDBParamOn(conn, str("PugyBrowseForOutputFolder"), 1);
    // The environment keeps only a pointer to this object, so it has to outlive all three writes.
    UtalasKerdesek kerdesek;
    UtalasiKornyezet k;
    k.db = conn;
    k.runId = m_run;
    k.kerdesek = &kerdesek;
    // Answers that no path is on a removable device, so a missing folder leads to the offer to
    // create it and not to the request for a disk.
    k.cserelheto = [](const QString &) { return false; };

    // Cancel in the picker ends the writer before any file, without a word.
    {
        ScriptedMessageBoxes boxes;
        QString cim;
        // Must be set up before the writer is called: the call stays inside the modal dialog until
        // something closes it.
        whenModalShown<QFileDialog>([&cim](QFileDialog &d) {
            cim = d.windowTitle();
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        EXPECT_FALSE(WriteRaiffeisenFile(b, {s}, k).ok);
        EXPECT_EQ(cim, str("Adatküldés könyvtára:"));
        EXPECT_TRUE(boxes.shown().isEmpty());
        // Also shows that the configured folder was not created on the way to the picker.
        EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }

    // The chosen folder takes the file, and its note is shown.
    {
        const QString valasztott = m_dir.filePath(str("valasztott"));
        ASSERT_TRUE(QDir().mkpath(valasztott));
        ScriptedMessageBoxes boxes({IDOK});
        whenModalShown<QFileDialog>([&valasztott](QFileDialog &d) {
            // Both children are found by the object names of Qt's own dialog, so this works only
            // with the widget version of the picker, not with a native one.
            auto *nev = d.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            auto *gombok = d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
            QPushButton *valaszt = gombok ? gombok->button(QDialogButtonBox::Open) : nullptr;
            if (nev && valaszt) {
                pasteText(nev, valasztott);
                // The button becomes enabled only after the dialog has accepted the typed path, so
                // the click waits for it.
                if (testwait::until([valaszt] { return valaszt->isEnabled(); }))
                    QTest::mouseClick(valaszt, Qt::LeftButton);
            }
            // A picker still open here would keep the writer blocked and hang the test. The
            // failure is recorded and the dialog rejected so that the call returns.
            if (d.isVisible()) {
                ADD_FAILURE() << "the picker did not take the folder";
                d.reject();
            }
        });
        EXPECT_TRUE(WriteRaiffeisenFile(b, {s}, k).ok);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, str("Az eredeti állomány elkészült. (") + valasztott + str("/RF12.290)"));
        EXPECT_TRUE(QFile::exists(valasztott + str("/RF12.290")));
    }

    // Not asked: the settings' missing folder is created after the question.
    {
        SetIntDBParamOn(conn, str("PugyBrowseForOutputFolder"), 0);
        const QString uj = m_dir.filePath(str("beallitott"));
        // The first OK accepts creating the folder, the second closes the note about the finished
        // file.
        ScriptedMessageBoxes boxes({IDOK, IDOK});
        EXPECT_TRUE(WriteRaiffeisenFile(b, {s}, k).ok);
        ASSERT_EQ(boxes.shown().size(), 2);
        EXPECT_EQ(boxes.shown()[0].text,
                  str("A megadott adatküldési útvonal (") + uj + str(") nem található. Kívánja létrehozni?"));
        EXPECT_EQ(boxes.shown()[0].icon, MB_ICONQUESTION);
        EXPECT_TRUE(QFile::exists(uj + str("/RF12.290")));
    }
}

TEST_P(PugyCommonTest, AMissingFolderOnAHotPlugDeviceIsAskedForThenRefused)
{
    const QString stick = m_dir.filePath(str("media/utalas"));
    SetStrDBParamOn(conn, str("PugyAdatKuldesPath"), stick);
    UtalasKerdesek kerdesek;
    ScriptedMessageBoxes boxes({IDOK, IDOK});
    QString folder;
    // The callback reports a removable device, so the helper asks for the disk. After OK the
    // folder is still missing, and the result is an error box and false, with no offer to create
    // it.
    EXPECT_FALSE(GetAdatKuldesFolder(conn, kerdesek, folder, [](const QString &) { return true; }));
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[0].text,
              str("Helyezzen be egy lemezt a(z) ") + stick + str(" meghajtóba, és nyomja meg az OK gombot."));
    EXPECT_EQ(boxes.shown()[0].buttons, MB_OKCANCEL);
    EXPECT_EQ(boxes.shown()[1].text, str("A(z) ") + stick + str(" meghajtó nem elérhető."));
    EXPECT_EQ(boxes.shown()[1].icon, MB_ICONHAND);
}

TEST_P(PugyCommonTest, TheEndOfAWrittenRunRefusedOrRecorded)
{
    Veglegesites v;
    v.db = conn;
    v.runId = m_run;
    v.userId = m_user;
    v.programType = Drumont;
    v.tipus = UtalasTipus::of(2);
    // The type brings its own amount column and name: type 2 pays the exact sum and is stored as
    // "OTP fiók", while type 0 further down pays the rounded one.
    v.osszegMezo = v.tipus.osszegMezo;
    v.caption = str("Egyszerű utalás - OTP fiók");
    v.tol = QDate(2025, 10, 1);
    v.ig = QDate(2025, 10, 31);
    QStringList frissitesAlatt;
    // Notes the wait window's caption at the moment of the refresh. One entry therefore proves
    // both that the refresh ran once and that the window was up meanwhile; an empty list proves it
    // never ran.
    v.frissites = [&frissitesAlatt] { frissitesAlatt << getWaitingCaption(); };
    const QString kerdes = str("Most ellenőrizze a létrejött dokumentumokat!\n\rHa mindent rendben talált, az utalás "
                               "véglegesítéséhez kattintson az Igen gombra! Bármilyen probléma esetén kattintson a Nem "
                               "gombra!\n\r\n\rVéglegesíti az utalásokat?");

    // No: the run's claims are released, nothing is paid.
    QList<qint64> ids = foglalt(2, 1003);
    {
        ScriptedMessageBoxes boxes({IDNO});
        EXPECT_FALSE(UtalasVeglegesites(v));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, kerdes);
        EXPECT_EQ(boxes.shown()[0].buttons, MB_YESNO);
    }
    // The release matters for the next step too: the same two ids are claimed again for the Yes
    // case.
    EXPECT_TRUE(PugyRunClaims(conn, m_run).isEmpty());
    EXPECT_EQ(fizetett(), 0);
    EXPECT_TRUE(frissitesAlatt.isEmpty());

    // Yes: recorded with the exact amounts, the audit text, the selection re-read behind its
    // wait window, and the closing note.
    ASSERT_EQ(PugyRunClaim(conn, m_run, m_user, ids).sajat.size(), 2);
    {
        ScriptedMessageBoxes boxes({IDYES, IDOK});
        EXPECT_TRUE(UtalasVeglegesites(v));
        ASSERT_EQ(boxes.shown().size(), 2);
        EXPECT_EQ(boxes.shown()[1].text, str("Az utalás befejeződött"));
        EXPECT_EQ(boxes.shown()[1].icon, MB_ICONASTERISK);
    }
    EXPECT_EQ(frissitesAlatt, QStringList{str("Adatok frissítése...")});
    EXPECT_TRUE(frmWait.isNull());
    EXPECT_EQ(fizetett(), 2);
    // 1003 is not a multiple of five, so it tells the two kinds of run apart: it stays 1003 here
    // and becomes 1005 in the cash run below.
    EXPECT_EQ(d().currencyFromSql(bontas(ids[0], "KifizetettOsszeg")), Currency::fromInt(1003));
    // Has no condition because this is the only transaction so far; the cash run comes later.
    EXPECT_EQ(one(QStringLiteral("SELECT Utalas_Tipus FROM PugyTranzakcio")).toString(), str("OTP fiók"));
    // Takes the newest entry of its type. The double space after "A(z)" belongs to the expected
    // text.
    EXPECT_EQ(one(QStringLiteral("SELECT EventStr FROM AdmLog WHERE EventTypeID = 34 ORDER BY LogID DESC")).toString(),
              str("A(z)  Egyszerű utalás - OTP fiók nevű ablakon 2025.10.01 - 2025.10.31 kifizetés időszak "
                  "kifizetésre került."));

    // A cash run pays the rounded amount; nothing left to pay gives the error box and non-zero.
    ids = foglalt(1, 1003);
    {
        ScriptedMessageBoxes boxes;
        const UtalasTipus kp = UtalasTipus::of(0);
        // Called directly, without UtalasVeglegesites, so there is no question to answer, and
        // success shows no box at all.
        EXPECT_EQ(InsertTranzakcio(conn, m_user, kp.osszegMezo, kp.nev, m_run, Drumont, str("napló")), 0);
        EXPECT_EQ(d().currencyFromSql(bontas(ids[0], "KifizetettOsszeg")), Currency::fromInt(1005));
        EXPECT_TRUE(boxes.shown().isEmpty());
        // The first call has already paid the run's only row, so the same call now finds nothing.
        // The wait window must be gone on this path as well.
        EXPECT_NE(InsertTranzakcio(conn, m_user, kp.osszegMezo, kp.nev, m_run, Drumont, str("napló")), 0);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].icon, MB_ICONHAND);
        EXPECT_FALSE(boxes.shown()[0].text.isEmpty());
        EXPECT_TRUE(frmWait.isNull());
    }
}

TEST_P(PugyCommonTest, AnOutsideProgramWaitedForBehindMegsem)
{
    // It ends by itself: its exit code, and the window is gone.
    const QString harom = script(m_dir.filePath(str("harom")), str("exit 3\n"));
    // Starts as true so that the false below proves the call itself set it.
    bool megszakitva = true;
    EXPECT_EQ(WinExecAndWaitDlg(nullptr, harom, {}, 1, str("Titkosítás..."), &megszakitva), 3);
    EXPECT_FALSE(megszakitva);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // A program that does not exist gives 0, and the flag for the interruption may be left out.
    EXPECT_EQ(WinExecAndWaitDlg(nullptr, m_dir.filePath(str("nincs")), {}, 1, str("Titkosítás...")), 0);

    // It would wait for ever: "Mégsem" ends it.
    const QString pid = m_dir.filePath(str("pid"));
    // The script stores its own process number and then loops until the file "soha" appears.
    // Nothing creates that file, so only ending the process from outside stops it.
    const QString var = script(m_dir.filePath(str("var")),
                               QStringLiteral("echo $$ > '%1'\nwhile [ ! -f '%2' ]; do sleep 0.05; done\n")
                                   .arg(pid, m_dir.filePath(str("soha"))));
    // The shell makes the file before it writes the number: wait for the number.
    const auto futo = [&pid] {
        // A missing file and an empty one both read as 0, so a positive value means that the
        // script is running and its number is complete.
        QFile f(pid);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed().toLongLong() : 0;
    };
    QString szoveg;
    whenModalShown<QProgressDialog>([&szoveg, &futo](QProgressDialog &d) {
        auto *label = d.findChild<QLabel *>();
        szoveg = label ? label->text() : QString();
        // Cancelling before the number is written would leave nothing to look up after the call.
        ASSERT_TRUE(testwait::until([&futo] { return futo() > 0; }));
        QPushButton *megse = nullptr;
        // Searched by its text, so the test also fails if the button loses its Hungarian label.
        for (QPushButton *b : d.findChildren<QPushButton *>())
            if (b->text() == str("Mégsem"))
                megse = b;
        ASSERT_NE(megse, nullptr);
        QTest::mouseClick(megse, Qt::LeftButton);
    });
    // An interruption gives -1 together with the flag, unlike the script's own exit code 3 above.
    EXPECT_EQ(WinExecAndWaitDlg(nullptr, var, {}, 1, str("Titkosítás..."), &megszakitva), -1);
    EXPECT_TRUE(megszakitva);
    EXPECT_EQ(szoveg, str("Titkosítás..."));
    const qint64 szam = futo();
    ASSERT_GT(szam, 0);
    // On Linux a process keeps its /proc entry until its parent has collected it, so the missing
    // entry shows that the shell was ended and also waited for.
    EXPECT_FALSE(QFileInfo::exists(str("/proc/%1").arg(szam))) << "the program was ended";
}

// TEST_P bodies run only for a suite that is instantiated, so this line has to follow the
// fixture's name.
KALVORA_DB_TEST_SUITE(PugyCommonTest);
