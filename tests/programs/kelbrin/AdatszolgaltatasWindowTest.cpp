// The data supplies from Kelbrin's main window, worked by keys and clicks on a fresh database:
// the voucher order file saved, asked about before it is replaced, and handed to the desktop.

#include "tests/childprotection/AdatszolgaltatasTestSupport.h"
#include "tests/programs/tavrin/base/IktGolden.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestSaveDialog.h"
#include "tests/support/TestSessionToken.h"
#include "tests/support/TestText.h"

#include "childprotection/ui/supplies/Erzseb.h"
#include "childprotection/ui/supplies/GyamJegyzoStatCella.h"
#include "childprotection/ui/supplies/JegyzoiGyamStat.h"
#include "childprotection/ui/supplies/KincstarGYVK.h"
#include "childprotection/ui/supplies/KincstarGYVKRpt.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramFolder.h"
#include "platform/core/MessageBox.h"
#include "platform/files/CodePage.h"
#include "platform/data/DatasetModel.h"
#include "platform/ui/DBGrid.h"
#include "platform/settings/SettingsKey.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestFiles.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/base/SaveFileDialog.h"
#include "common/ui/controls/DatePickers.h"
#include "programs/kelbrin/MainKelbrin.h"

#include <QCheckBox>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace admintest;

namespace {

// Types the date into a picker from its year on, as a clerk does.
void typeDate(TNullableDateTimePicker *picker, const QDate &day)
{
    QTest::mouseClick(picker, Qt::LeftButton);
    QTest::keyClick(picker, Qt::Key_Delete);
    QTest::keyClicks(picker, day.toString(QStringLiteral("yyyyMMdd")));
    QTest::keyClick(picker, Qt::Key_Tab);
}

// Answers the next save dialog by keeping the name it proposes and pressing Enter; notes the
// folder and the name proposed.
struct SaveAnswer {
    QString folder, proposed;
    void next()
    {
        whenModalShown<SaveFileDialog>([this](SaveFileDialog &dialog) {
            folder = dialog.directory().absolutePath();
            auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            proposed = edit->text();
            QTest::keyClick(edit, Qt::Key_Return);
        });
    }
};

// Records what the desktop is asked to open.
struct Opened {
    QStringList files;
    Opened()
    {
        ShellOpenHook = [this](const QString &f) {
            files << f;
            return true;
        };
    }
    ~Opened() { ShellOpenHook = nullptr; }
};

// A stand-in converter named by the suite setting: it records its arguments, the mode and a
// copy of its parameter file, and writes the target (the file's fourth line) unless told not to.
// The program folder and the runtime folder are the test's own.
class CelvaroStandIn {
public:
    CelvaroStandIn()
        : m_runtime(qgetenv("XDG_RUNTIME_DIR"))
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("record"));
        QDir(m_dir.path()).mkpath(QStringLiteral("program"));
        QDir(m_dir.path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(path(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", path(QStringLiteral("runtime")).toUtf8());
        SetMainProgramFolder(path(QStringLiteral("program")));
        program = path(QStringLiteral("bin dir/Celvaro"));
        writeAll(program,
                 QStringLiteral("#!/bin/sh\n"
                                "stat -c %a \"$1\" > '%1/mode'\n"
                                "cp \"$1\" '%1/params'\n"
                                "printf '%s\\n' \"$@\" > '%1/args'\n"
                                "[ -e '%1/fail' ] && exit 1\n"
                                "target=$(sed -n 4p \"$1\" | tr -d '\\r')\n"
                                "echo munkafüzet > \"$target\"\n")
                     .arg(path(QStringLiteral("record")))
                     .toUtf8());
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        SettingsKey suite = SettingsKey::suite();
        suite.writeString(QStringLiteral("Settings"), QStringLiteral("CelvaroProgram"), program);
        suite.sync();
    }
    ~CelvaroStandIn()
    {
        SetMainProgramFolder(QString());
        if (m_runtime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", m_runtime);
    }
    CelvaroStandIn(const CelvaroStandIn &) = delete;
    CelvaroStandIn &operator=(const CelvaroStandIn &) = delete;

    QString path(const QString &name) const { return QDir(m_dir.path()).filePath(name); }
    QString record(const QString &name) const
    {
        return QString::fromUtf8(readAll(path(QStringLiteral("record/") + name)));
    }
    void failNext() const { writeAll(path(QStringLiteral("record/fail")), "1"); }

    QString program;

private:
    QTemporaryDir m_dir;
    QByteArray m_runtime;
};

// The notary's statistics worked from the main window: the template in a private program folder,
// the page in a private data folder.
class StatisztikaFutas {
public:
    StatisztikaFutas()
        : m_data(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
    }
    ~StatisztikaFutas()
    {
        SetMainProgramFolder(QString());
        if (m_data.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_data);
    }
    StatisztikaFutas(const StatisztikaFutas &) = delete;
    StatisztikaFutas &operator=(const StatisztikaFutas &) = delete;

    // The template beside the program (once the main window is made); answers its path.
    QString sablon(const QString &text)
    {
        SetMainProgramFolder(m_dir.filePath(QStringLiteral("program")));
        const QString path = m_dir.filePath(QStringLiteral("program/riport/sablon.html"));
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeAll(path, text.toUtf8());
        return path;
    }

    // Opens the dialog by the entry, lets work set it and presses "Statisztika készítése"; a
    // dialog still open is left by Escape.
    static void run(QAction *entry, const std::function<void(TfrmJegyzoiGyamStat &)> &work = {})
    {
        whenModalShown<TfrmJegyzoiGyamStat>([&](TfrmJegyzoiGyamStat &f) {
            if (work)
                work(f);
            QTest::mouseClick(f.btnStart, Qt::LeftButton);
            if (f.isVisible())
                QTest::keyClick(f.btnStart, Qt::Key_Escape);
        });
        entry->trigger();
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_data;
};

} // namespace

class KelbrinAdatszolgaltatasTest : public AdatszolgaltatasDbTest {
protected:
    void SetUp() override
    {
        AdatszolgaltatasDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(str("kelbrin")));
        useSwitches(AdminName, AdminPassword);
    }

    void useSwitches(const QString &name, const QString &password)
    {
        SetMainProgramArguments({str("kelbrin"), str("/U") + name, str("/P") + password});
    }

    FormPtr<TfrmMainKelbrin> create() { return FormPtr<TfrmMainKelbrin>(CreateForm<TfrmMainKelbrin>(nullptr)); }
};

TEST_P(KelbrinAdatszolgaltatasTest, VoucherOrderFileIsSavedAskedAboutBeforeReplacedAndOpened)
{
    const QDate nov(2026, 11, 5);
    const int anna = kepviselo(str("Ács Anna"), str("1."));
    const int bela = kepviselo(str("Bodó; Béla"), str("2/A."));
    for (const char *nev : {"Ács Kata", "Ács Pál", "Ács Ida"})
        tamogatas(anna, str(nev), m_egyszeri, {{nov, 5800}});
    tamogatas(bela, str("Bodó Ede"), m_egyszeri, {{QDate(2026, 11, 30), 5800}});
    tamogatas(bela, str("Bodó Ida"), m_egyszeri, {{nov, 4000}});

    PrivateHome home;
    Opened opened;
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("aEUtalvany"));
    ASSERT_TRUE(entry->isVisible());

    const QString proposedName = str("Utalvanyok_") + QDate::currentDate().toString(str("yyyy.MM.dd")) + str(".csv");
    const QString file = QDir(home.documents()).filePath(proposedName);
    SaveAnswer save;
    {
        ScriptedMessageBoxes boxes({IDOK});
        whenModalShown<TfErzseb>([&](TfErzseb &f) {
            EXPECT_EQ(f.windowTitle(), str("Erzsébet utalványok"));
            EXPECT_EQ(f.lblIdoszak->text(), str("Időszak"));
            typeDate(f.dtpTol, QDate(2026, 11, 1));
            typeDate(f.dtpIg, QDate(2026, 11, 30));
            EXPECT_EQ(f.dtpTol->date(), QDate(2026, 11, 1));
            EXPECT_EQ(f.dtpIg->date(), QDate(2026, 11, 30));
            save.next();
            QTest::mouseClick(f.btnOK, Qt::LeftButton);
        });
        entry->trigger();
        EXPECT_EQ(save.folder, QDir(home.documents()).absolutePath());
        EXPECT_EQ(save.proposed, proposedName);
        EXPECT_EQ(shownTexts(boxes), QStringList{str("Az excel mentése kész!\r\nÚtvonala: ") + file});
    }
    EXPECT_EQ(readBytes(file), readBytes(str(KALVORA_TEST_DATA_DIR "/../../childprotection/fixtures/Utalvanyok.csv")));
    EXPECT_EQ(opened.files, QStringList{file});

    // Again into the same file: No leaves the dialog open and the file as it was, Yes replaces
    // it; the dialog then closes with OK.
    QFile::resize(file, 10);
    {
        ScriptedMessageBoxes boxes({IDNO, IDYES, IDOK});
        whenModalShown<TfErzseb>([&](TfErzseb &f) {
            typeDate(f.dtpTol, QDate(2026, 11, 1));
            typeDate(f.dtpIg, QDate(2026, 11, 30));
            save.next();
            QTest::mouseClick(f.btnOK, Qt::LeftButton);
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(QFileInfo(file).size(), 10);
            save.next();
            QTest::mouseClick(f.btnOK, Qt::LeftButton);
        });
        entry->trigger();
        EXPECT_EQ(shownTexts(boxes),
                  (QStringList{str("Már létezik a fájl. Felülírja?"), str("Már létezik a fájl. Felülírja?"),
                               str("Az excel mentése kész!\r\nÚtvonala: ") + file}));
    }
    EXPECT_EQ(readBytes(file), readBytes(str(KALVORA_TEST_DATA_DIR "/../../childprotection/fixtures/Utalvanyok.csv")));
    EXPECT_EQ(opened.files.size(), 2);

    // Cancelled in the save dialog: nothing is written or opened.
    QFile::remove(file);
    {
        ScriptedMessageBoxes boxes;
        whenModalShown<TfErzseb>([&](TfErzseb &f) {
            whenModalShown<SaveFileDialog>([](SaveFileDialog &dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
            QTest::mouseClick(f.btnOK, Qt::LeftButton);
        });
        entry->trigger();
        EXPECT_TRUE(boxes.shown().isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(opened.files.size(), 2);
}

// Each supply, and the statistics' cell definitions, show only to a group that holds its right.
TEST_P(KelbrinAdatszolgaltatasTest, EachSupplyShowsOnlyWithItsRight)
{
    exec(str("INSERT INTO AdmCsoport (CsoportID, CsoportNev) VALUES (7, 'Gyámügy')"));
    const int user = addUser(str("kiss"), str("Jelszo-1"), str("Kiss Anna"), QDateTime::currentDateTime().addDays(30));
    exec(str("UPDATE AdmUser SET CsoportID = 7, Jelszocsere = 0 WHERE UserID = ?"), {user});
    useSwitches(str("kiss"), str("Jelszo-1"));
    const std::pair<int, QStringList> cases[] = {
        {12093, {str("aGyamJegyzoiStat"), str("aGyamJegyzoStatCella")}},
        {12094, {str("mKincstarNyomtatott"), str("mKincstarXlsx"), str("mKincstarXls"), str("mKincstarCsv")}},
        {12095, {str("aPTREletkezdXLS"), str("aPTREletkezdXLSX")}},
        {12096, {str("aEUtalvany")}},
    };
    const QStringList every{str("aGyamJegyzoiStat"),    str("aGyamJegyzoStatCella"), str("mKincstarNyomtatott"), str("mKincstarXlsx"),   str("mKincstarXls"),
                            str("mKincstarCsv"),        str("aPTREletkezdXLS"), str("aPTREletkezdXLSX"),
                            str("aEUtalvany")};
    for (const auto &[right, names] : cases) {
        SCOPED_TRACE(right);
        exec(str("DELETE FROM AdmJogCsop WHERE CsoportID = 7"));
        grant(7, right, 13);
        auto w = create();
        ASSERT_FALSE(w->Terminated());
        ASSERT_EQ(w->UserID(), user);
        for (const QString &name : every)
            EXPECT_EQ(w->entry(name)->isVisible(), names.contains(name)) << name.toStdString();
    }
}

// The CSV branch: a target year that is no number is refused; the file is written, told and
// opened, and the window stays open.
TEST_P(KelbrinAdatszolgaltatasTest, TreasuryCsvIsWrittenForTheTypedYear)
{
    gyermek(str("Kiss; Ádám"), str("Bence"), QDate(2019, 3, 14), m_rendszeres, QDate(2025, 1, 1));
    gyermek(str("Antal"), str("Zita"), QDate(2012, 8, 20), m_rendszeres, QDate(2026, 1, 1));
    PrivateHome home;
    Opened opened;
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    programIdentity().SelectedOffice.OfficeName = str("Szent István' Hivatal");
    QAction *entry = w->entry(str("mKincstarCsv"));
    ASSERT_TRUE(entry->isVisible());
    const QString file = QDir(home.documents()).filePath(str("gyvklista.csv"));
    ScriptedMessageBoxes boxes;
    whenModalShown<TFrmKincstarGYVK>([&](TFrmKincstarGYVK &f) {
        EXPECT_EQ(f.windowTitle(), str("Excel exportálás"));
        EXPECT_EQ(QDir::fromNativeSeparators(f.edFajl->text()), file);
        EXPECT_EQ(f.edTargyev->text(), QString::number(QDate::currentDate().year() - 1));
        QTest::mouseClick(f.edTargyev, Qt::LeftButton);
        retype(f.edTargyev, str("20x6"));
        QTest::mouseClick(f.btnOK, Qt::LeftButton);
        EXPECT_FALSE(QFileInfo::exists(file));
        retype(f.edTargyev, str("2026"));
        QTest::mouseClick(f.btnOK, Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        QTest::keyClick(f.edTargyev, Qt::Key_Escape);
    });
    entry->trigger();
    EXPECT_EQ(shownTexts(boxes), (QStringList{str("A beírt érték érvénytelen"), str("A csv fájl elkészült.")}));
    EXPECT_EQ(readBytes(file), readBytes(str(KALVORA_TEST_DATA_DIR "/../../childprotection/fixtures/gyvklista.csv")));
    EXPECT_EQ(opened.files, QStringList{file});
}

// The spreadsheet branches and the life-start supply: the converter gets the five-line file,
// private while it runs and gone afterwards, its statement in the connected engine's form;
// the outcome is told by the target file.
TEST_P(KelbrinAdatszolgaltatasTest, TheConverterGetsItsParameterFileAndItsOutcomeIsTold)
{
    gyermek(str("Kiss"), str("Bence"), QDate(QDate::currentDate().year() - 7, 3, 14), m_rendszeres, QDate(2019, 1, 1));
    exec(str("UPDATE AdmUser SET TeljesNev = ? WHERE UserID = ?"), {str("O'Brien Éva"), m_admin});
    PrivateHome home;
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    CelvaroStandIn celvaro;
    programIdentity().SelectedOffice.OfficeName = str("Szent István' Hivatal");
    const int ev = QDate::currentDate().year();
    // The file as the converter got it, with the paths, the connection and the current year's
    // dates written as names.
    const auto params = [&] {
        QString text = decodeCodePage(readAll(celvaro.path(str("record/params"))), CodePage::CP1250);
        text.replace(DataModule1->ConnectionString(), str("<kapcsolat>"));
        text.replace(celvaro.path(str("program")), str("<program>"));
        text.replace(home.documents(), str("<dokumentumok>"));
        for (int evek : {7, 14})
            text.replace(str("%1-").arg(ev - evek), str("<ev-%1>-").arg(evek));
        return text;
    };
    const QString golden = str(KALVORA_TEST_DATA_DIR "/fixtures/")
        + str(&d() == &Dialect::postgres() ? "pg_" : "sqlite_");
    const QString runtime = celvaro.path(str("runtime"));

    const QString target = QDir(home.documents()).filePath(str("lista.xlsx"));
    {
        ScriptedMessageBoxes boxes({IDOK});
        whenModalShown<TFrmKincstarGYVK>([&](TFrmKincstarGYVK &f) {
            EXPECT_EQ(QDir::fromNativeSeparators(f.edFajl->text()),
                      QDir(home.documents()).filePath(str("gyvklista.xlsx")));
            QTest::mouseClick(f.edFajl, Qt::LeftButton);
            retype(f.edFajl, target);
            retype(f.edTargyev, QString::number(ev));
            QTest::mouseClick(f.btnOK, Qt::LeftButton);
        });
        w->entry(str("mKincstarXlsx"))->trigger();
        EXPECT_EQ(shownTexts(boxes), QStringList{str("A fájl elkészült: ") + target});
    }
    EXPECT_EQ(celvaro.record(str("args")), QDir(runtime).filePath(str("celvaro.txt")) + u'\n');
    EXPECT_EQ(celvaro.record(str("mode")), str("600\n"));
    EXPECT_EQ(params(), QString::fromUtf8(readAll(golden + str("celvaro_3.txt"))));
    EXPECT_TRUE(QDir(runtime).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(target));

    // The life-start supply: the current year, the office and the user's full name.
    const QString ptr = QDir(home.documents()).filePath(str("PTR_gyv_MAK_adatszolg_2015.xls"));
    {
        ScriptedMessageBoxes boxes({IDOK});
        w->entry(str("aPTREletkezdXLS"))->trigger();
        EXPECT_EQ(shownTexts(boxes), QStringList{str("A fájl elkészült: ") + ptr});
    }
    EXPECT_EQ(celvaro.record(str("args")), QDir(runtime).filePath(str("Celvaro.txt")) + u'\n');
    EXPECT_EQ(celvaro.record(str("mode")), str("600\n"));
    EXPECT_EQ(params(), QString::fromUtf8(readAll(golden + str("celvaro_7.txt"))));
    EXPECT_TRUE(QDir(runtime).isEmpty());
    // The statement runs on the connected engine and lists the child.
    const QStringList lines = decodeCodePage(readAll(celvaro.path(str("record/params"))), CodePage::CP1250)
                                  .split(str("\r\n"));
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(value(str("SELECT count(*) FROM (%1) X").arg(lines.at(2))).toInt(), 1);

    // A converter that makes nothing: told so, and the file is gone all the same.
    celvaro.failNext();
    {
        ScriptedMessageBoxes boxes({IDOK});
        w->entry(str("aPTREletkezdXLSX"))->trigger();
        EXPECT_EQ(shownTexts(boxes), QStringList{str("A fájl nem készült el.")});
    }
    EXPECT_TRUE(QDir(runtime).isEmpty());
}

// The printed list: the year asked for (a text that is no year refused), the children of that
// year numbered under the list's captions, and the signature block.
TEST_P(KelbrinAdatszolgaltatasTest, ThePrintedTreasuryListAsksForTheYear)
{
    gyermek(str("Kiss; Ádám"), str("Bence"), QDate(2019, 3, 14), m_rendszeres, QDate(2025, 1, 1));
    gyermek(str("Antal"), str("Zita"), QDate(2012, 8, 20), m_rendszeres, QDate(2026, 1, 1));
    gyermek(str("Tavalyi"), str("Ottó"), QDate(2018, 3, 14), m_rendszeres, QDate(2025, 1, 1));
    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("mKincstarNyomtatott"));
    ASSERT_TRUE(entry->isVisible());
    const auto answer = [](const QString &year) {
        whenModalShown<QInputDialog>([year](QInputDialog &d) {
            EXPECT_EQ(d.windowTitle(), str("Tárgyév megadása"));
            EXPECT_EQ(d.labelText(), str("Tárgyév:"));
            EXPECT_EQ(d.textValue(), QString::number(QDate::currentDate().year() - 1));
            auto *edit = d.findChild<QLineEdit *>();
            ASSERT_NE(edit, nullptr);
            retype(edit, year);
            QTest::keyClick(edit, Qt::Key_Return);
        });
    };
    {
        ScriptedMessageBoxes boxes;
        answer(str("kétezer"));
        entry->trigger();
        EXPECT_EQ(shownTexts(boxes), QStringList{str("A beírt érték érvénytelen")});
        EXPECT_TRUE(presenter.files.isEmpty());
    }
    answer(str("2026"));
    entry->trigger();
    ASSERT_EQ(presenter.files.size(), 1);
    const QString text = presenter.text().simplified();
    for (const char *expected :
         {"A gyámhatóság adatszolgáltatása a 7. vagy 14. életévük",
          "Sorszám A gyermek neve Adóazonosító jele Anyja neve", "Születési helye Születési ideje",
          "1 Antal Zita 8201208200 Nagy Éva Példafalva 2012.08.20",
          "2 Kiss; Ádám Bence 8201903140 Nagy Éva Példafalva 2019.03.14",
          "(Csak papír alapon történő teljesítés esetén)", "P.H.", "aláírás"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
    EXPECT_FALSE(text.contains(str("Tavalyi")));
}

// The notary's statistics from the main window: without cell definitions it stops; with them the
// page shows the defined cells (rows 2 to 4 only column b), keeps the markers of rows without
// results, reads the year's phrases as the period when another period is chosen, and is opened;
// a missing template stops before anything is computed.
TEST_P(KelbrinAdatszolgaltatasTest, TheNotarysStatisticsFillTheTemplateForThePeriod)
{
    gyermek(str("Alma"), str("Anna"), QDate(2010, 1, 1), m_rendszeres, QDate(2016, 3, 1));
    gyermek(str("Bors"), str("Béla"), QDate(2010, 1, 2), m_rendszeres, QDate(2015, 1, 1), QDate(2016, 6, 30));
    gyermek(str("Cser"), str("Cili"), QDate(2010, 1, 3), m_rendszeres, QDate(2016, 5, 1));
    ProgramSessionToken token(conn());
    StatisztikaFutas futas;
    Opened opened;
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    const QString sablon = futas.sablon(str("1b=$1b|2b=$2b|2c=$2c|2h=$2h|$10b|Tárgyévben|december 31|$11b\n"));
    QAction *entry = w->entry(str("aGyamJegyzoiStat"));
    ASSERT_TRUE(entry->isVisible());
    const QString lap = TfrmJegyzoiGyamStat::KimenetFajl();
    const auto run = [&](const std::function<void(TfrmJegyzoiGyamStat &)> &work) { StatisztikaFutas::run(entry, work); };

    {
        ScriptedMessageBoxes boxes;
        run([](TfrmJegyzoiGyamStat &) {});
        EXPECT_EQ(shownTexts(boxes), QStringList{str("A jegyzői statisztika cellái nincsenek meghatározva.")});
        EXPECT_TRUE(opened.files.isEmpty());
    }

    exec(str("INSERT INTO GyamJegyzoStatCella (sor, oszlop, EllFormaID, Szabaly) VALUES (1, 'b', 1101, 1)"));
    for (const char *betu : {"b", "c", "d", "e", "f", "g", "h"})
        exec(str("INSERT INTO GyamJegyzoStatCella (sor, oszlop, EllFormaID, Szabaly) VALUES (2, ?, 1101, 2)"),
             {str(betu)});
    {
        ScriptedMessageBoxes boxes;
        run([](TfrmJegyzoiGyamStat &f) {
            EXPECT_EQ(f.windowTitle(), str("Jegyzői statisztika"));
            EXPECT_TRUE(f.cbKSH->isChecked());
            EXPECT_FALSE(f.dtpTol->isEnabled());
            EXPECT_EQ(f.dtpTol->Value().toDate(), QDate(2016, 1, 1));
            EXPECT_EQ(f.dtpIg->Value().toDate(), QDate(2016, 12, 31));
        });
        EXPECT_TRUE(boxes.shown().isEmpty());
    }
    EXPECT_EQ(opened.files, QStringList{lap});
    EXPECT_EQ(QString::fromUtf8(readAll(lap)), str("1b=2|2b=2|2c=|2h=|$10b|Tárgyévben|december 31|$11b\n"));

    run([](TfrmJegyzoiGyamStat &f) {
        tick(f.cbKSH, false);
        ASSERT_TRUE(f.dtpTol->isEnabled());
        typeDate(f.dtpTol, QDate(2026, 1, 1));
        typeDate(f.dtpIg, QDate(2026, 6, 30));
    });
    EXPECT_EQ(opened.files.size(), 2);
    EXPECT_EQ(QString::fromUtf8(readAll(lap)), str("1b=2|2b=0|2c=|2h=|$10b|2026.01.01-2026.06.30|2026.06.30|$11b\n"));
    // The window's results are not left behind.
    EXPECT_EQ(value(str("SELECT count(*) FROM GyamJegyzoStat")).toInt(), 0);

    QFile::remove(sablon);
    {
        ScriptedMessageBoxes boxes;
        run([](TfrmJegyzoiGyamStat &) {});
        EXPECT_EQ(shownTexts(boxes), QStringList{str("Hiányzik a statisztika sablonja: ") + sablon});
    }
    EXPECT_FALSE(QFileInfo::exists(lap));
    EXPECT_EQ(opened.files.size(), 2);
}

// The cell definitions typed into their register from the main window are what the statistics
// count: a kind counted twice in a cell is refused, a deleted definition no longer counts, and
// only child-protection kinds are offered.
TEST_P(KelbrinAdatszolgaltatasTest, CellDefinitionsTypedInAreCountedByTheStatistics)
{
    gyermek(str("Alma"), str("Anna"), QDate(2010, 1, 1), m_rendszeres, QDate(2016, 3, 1));
    gyermek(str("Bors"), str("Béla"), QDate(2010, 1, 2), m_rendszeres, QDate(2015, 1, 1), QDate(2016, 6, 30));
    gyermek(str("Cser"), str("Cili"), QDate(2010, 1, 3), m_rendszeres, QDate(2016, 5, 1));
    ProgramSessionToken token(conn());
    StatisztikaFutas futas;
    Opened opened;
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    futas.sablon(str("1b=$1b|1c=$1c|1d=$1d|5h=$5h\n"));
    QAction *cellak = w->entry(str("aGyamJegyzoStatCella"));
    ASSERT_TRUE(cellak->isVisible());
    cellak->trigger();
    auto *reg = qobject_cast<TfrmGyamJegyzoStatCella *>(w->ActiveMDIChild());
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->windowTitle(), str("Jegyzői statisztika cellái"));
    const auto post = [&] {
        ScriptedMessageBoxes boxes;
        reg->UpdateActions();
        reg->aPostDS->trigger();
        QApplication::processEvents();
        return shownTexts(boxes);
    };
    // Row, letter, kind and rule typed in: 1b the children with a grant at the period's end,
    // 1c those whose grant ended in it, 5h the children newly granted.
    const struct {
        const char *sor, *betu, *szabaly;
    } cells[] = {{"1", "b", "Ellátásban részesül az időszak végén"},
                 {"1", "c", "Az időszakban megszűnt ellátás"},
                 {"5", "h", "Az időszakban megállapított ellátás"}};
    for (const auto &c : cells) {
        SCOPED_TRACE(std::string(c.sor) + c.betu);
        reg->UpdateActions();
        reg->aInsertDS->trigger();
        ASSERT_EQ(reg->quMaster->state(), DatasetState::Insert);
        ASSERT_TRUE(chooseByKeys(reg->cbSor, str(c.sor)));
        ASSERT_TRUE(chooseByKeys(reg->cbOszlop, str(c.betu)));
        ASSERT_TRUE(chooseKeyByKeys(reg->luEllForma, 1101));
        ASSERT_TRUE(chooseByKeys(reg->luSzabaly, str(c.szabaly)));
        EXPECT_TRUE(post().isEmpty());
        ASSERT_EQ(reg->quMaster->state(), DatasetState::Browse);
    }
    // The grid shows a definition by its kind's and its rule's names.
    QStringList captions;
    const DatasetModel *model = reg->dbgMaster->datasetModel();
    ASSERT_NE(model, nullptr);
    for (int c = 0; c < model->columnCount(); ++c)
        if (!reg->dbgMaster->isColumnHidden(c))
            captions << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(captions, (QStringList{str("Sor"), str("Oszlop"), str("Ellátás"), str("Számolás")}));
    EXPECT_EQ(reg->quMaster->fieldByName(str("Tamogatas"))->asString(),
              value(str("SELECT EllFormaTeljesNev FROM EllForma WHERE EllFormaID = 1101")).toString());
    EXPECT_EQ(reg->quMaster->fieldByName(str("SzabalyNev"))->asString(), str("Az időszakban megállapított ellátás"));
    EXPECT_EQ(value(str("SELECT count(*) FROM GyamJegyzoStatCella WHERE EllFormaID = 1101 AND ((sor = 1 AND oszlop = 'b'"
                        " AND Szabaly = 1) OR (sor = 1 AND oszlop = 'c' AND Szabaly = 3) OR (sor = 5 AND oszlop = 'h'"
                        " AND Szabaly = 2))"))
                  .toInt(),
              3);

    // The same kind again in 1b is refused and nothing is stored; a welfare kind is not offered.
    reg->UpdateActions();
    reg->aInsertDS->trigger();
    ASSERT_TRUE(chooseByKeys(reg->cbSor, str("1")));
    ASSERT_TRUE(chooseByKeys(reg->cbOszlop, str("b")));
    EXPECT_FALSE(chooseKeyByKeys(reg->luEllForma, 5001));
    ASSERT_TRUE(chooseKeyByKeys(reg->luEllForma, 1101));
    ASSERT_TRUE(chooseByKeys(reg->luSzabaly, str("Az időszakban kifizetett összeg")));
    EXPECT_EQ(post(), QStringList{str("A megadott adat már rögzítve lett!")});
    EXPECT_EQ(reg->quMaster->state(), DatasetState::Insert);
    reg->aCancelDS->trigger();
    EXPECT_EQ(value(str("SELECT count(*) FROM GyamJegyzoStatCella")).toInt(), 3);

    QAction *stat = w->entry(str("aGyamJegyzoiStat"));
    const QString lap = TfrmJegyzoiGyamStat::KimenetFajl();
    {
        ScriptedMessageBoxes boxes;
        StatisztikaFutas::run(stat);
        EXPECT_TRUE(boxes.shown().isEmpty());
    }
    EXPECT_EQ(opened.files, QStringList{lap});
    EXPECT_EQ(QString::fromUtf8(readAll(lap)), str("1b=2|1c=1|1d=|5h=2\n"));

    // 1c deleted from the register: its marker stays empty.
    ASSERT_TRUE(chooseRowByKeys(reg->dbgMaster, reg->quMaster, str("oszlop"), str("c")));
    {
        ScriptedMessageBoxes boxes({IDYES});
        reg->UpdateActions();
        reg->aDeleteDS->trigger();
        QApplication::processEvents();
        EXPECT_EQ(shownTexts(boxes), QStringList{str("Törli a rekordot?")});
    }
    EXPECT_EQ(value(str("SELECT count(*) FROM GyamJegyzoStatCella WHERE oszlop = 'c'")).toInt(), 0);
    StatisztikaFutas::run(stat);
    EXPECT_EQ(QString::fromUtf8(readAll(lap)), str("1b=2|1c=|1d=|5h=2\n"));
    reg->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
}

KALVORA_DB_TEST_SUITE(KelbrinAdatszolgaltatasTest);
