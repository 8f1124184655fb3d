// Year closing with the clock at 2026-03-12: the proposal after the latest closed year and the
// year before the current one on No, the refused current year (no audit line), closing 2025
// with its row, its audit lines and its books, two workstations closing the same year, one
// service closing again (its kept statements), and reopening only with right 11029.

#include "tests/programs/tavrin/TavrinTestSupport.h"
#include "tests/programs/tavrin/SablonTestSupport.h"

#include "common/ui/controls/DatePickers.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/SqlRun.h"
#include "registry/ui/registers/IktatoEvzaras.h"
#include "registry/model/registers/IktatoEvzarasService.h"
#include "tests/support/TestText.h"
#include "tests/support/TestCombo.h"

#include <QComboBox>
#include <latch>
#include <thread>

using namespace admintest;
using namespace tavrintest;

// Drives the year-closing window and the service behind it over a small seeded register, then
// checks the rows, the closed flags of the books and the audit lines they leave. SetUp seeds four
// books over 2024 to 2026 and one closed year, 2023, and the expected years and counts follow from
// that seed. Window tests go through open, which pins the date after the form is shown; service
// tests call the service on connections of their own. Audit expectations are built by gomb and sor
// from the service's own text functions, so they check order and content rather than wording.
class IktatoEvzarasTest : public TavrinTest {
protected:
    // The base fixture has to be set up first, because exec needs its database. A skipped or
    // failed base setup ends here, before any insert is tried.
    void SetUp() override
    {
        TavrinTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"));
        // The books refer to unit 1, the id expected for the single unit inserted just before.
        // 2025 gets two books and its neighbours one each, so a closing that touches the wrong
        // year shows in the counts.
        for (const auto &[nev, ev] :
             {std::pair{"A", 2024}, std::pair{"B", 2025}, std::pair{"C", 2025}, std::pair{"D", 2026}})
            exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES (?, ?, 1)"), {str(nev), ev});
        // With 2023 as the latest closed year, the first proposal becomes 2024. The row has no
        // date or user.
        exec(str("INSERT INTO IktEvzaras (IktLezartEv) VALUES (2023)"));
    }

    // User 0 stands for the administrator.
    FormPtr<TfrmIktatoEvzaras> open(int user = 0)
    {
        auto w = openForm(ShowIktatoEvzarasFrm(nullptr, user ? user : m_admin, true));
        // The date is replaced only once the form is open, so anything worked out during opening
        // does not see it. The proposal and the refusal of the current year are checked after this
        // point.
        w->Ma = QDate(2026, 3, 12);
        return w;
    }

    // Builds the audit line of a button press from the user, the year and the button's caption.
    // The user is always m_admin, so it fits only windows opened by the administrator. An empty
    // year stands for a press with no year chosen.
    QString gomb(const char *ev, const char *felirat) const
    {
        return QStringLiteral("%1|%2|12")
            .arg(m_admin)
            .arg(IktatoEvzarasService::GombSzoveg(str("Évzárás"), str(ev), str(felirat)));
    }
    QString sor(const QString &szoveg) const { return QStringLiteral("%1|%2|12").arg(m_admin).arg(szoveg); }
};

using IktatoEvzarasOnBothEnginesTest = IktatoEvzarasTest;

TEST_P(IktatoEvzarasOnBothEnginesTest, TheProposalTheRefusedCurrentYearAndClosing2025)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), str("Évzárás"));
    EXPECT_FALSE(w->plMasterFilter->isVisible());
    EXPECT_FALSE(w->actMasterFilterPanelShow->isVisible());
    EXPECT_FALSE(w->Actnyomtatvany->isVisible());
    EXPECT_FALSE(w->TSEvzaras->isVisible());
    EXPECT_EQ(column(w->quMaster, str("IktLezartEv")), QStringList{str("2023")});
    EXPECT_FALSE(w->CanInsert());
    EXPECT_FALSE(w->CanModify());
    QStringList evek;
    for (int i = 0; i < w->cbEv->count(); ++i)
        evek << w->cbEv->itemText(i);
    // Newest first, each year once although 2025 has two books, and without the closed 2023.
    EXPECT_EQ(evek, (QStringList{str("2026"), str("2025"), str("2024")}));

    // The year after the latest closed one; No takes the year before the current one.
    {
        // 2023 is the latest closed year, so 2023 + 1 = 2024 is proposed, and Yes accepts it.
        ScriptedMessageBoxes boxes({IDYES});
        trigger(w.get(), w->Actlezarasinditasa);
        EXPECT_EQ(texts(boxes), QStringList{str("A 2024 év zárása következik! Folytatja?")});
        EXPECT_TRUE(w->TSEvzaras->isVisible());
        // The start action is off while the closing page is open; cancelling hides the page and
        // turns it on again.
        EXPECT_FALSE(w->Actlezarasinditasa->isEnabled());
        EXPECT_EQ(w->KivalasztottEv(), 2024);
        EXPECT_EQ(w->zarasdatuma->Value().toDate(), QDate(2026, 3, 12));
        trigger(w.get(), w->AcMegse);
        EXPECT_FALSE(w->TSEvzaras->isVisible());
        EXPECT_TRUE(w->Actlezarasinditasa->isEnabled());
    }
    {
        // No does not abandon the closing: the year becomes 2026 - 1 = 2025.
        ScriptedMessageBoxes boxes({IDNO});
        trigger(w.get(), w->Actlezarasinditasa);
        EXPECT_EQ(w->KivalasztottEv(), 2025);
    }
    // The current year is refused and leaves no audit line.
    ASSERT_TRUE(chooseIndexByKeys(w->cbEv, w->cbEv->findData(2026)));
    // Taken after the start and cancel lines are written, so the later comparison isolates what
    // the refused closing adds.
    const QStringList elotte = auditRows(15);
    {
        ScriptedMessageBoxes boxes;
        // The action's state is refreshed by hand after the year is chosen. The action is enabled
        // even for the current year; the refusal comes when it is triggered.
        w->UpdateActions();
        ASSERT_TRUE(w->actLezar->isEnabled());
        trigger(w.get(), w->actLezar);
        EXPECT_EQ(texts(boxes), QStringList{str("Az aktuális évet nem lehet lezárni!")});
    }
    EXPECT_EQ(auditRows(15), elotte);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktEvzaras WHERE IktLezartEv = 2026")).toInt(), 0);

    // 2025 with its books.
    ASSERT_TRUE(chooseIndexByKeys(w->cbEv, w->cbEv->findData(2025)));
    // A day other than the window's own date, 12 March, so the stored row proves that the picker's
    // value is saved.
    w->zarasdatuma->SetValue(QDate(2026, 3, 10));
    {
        ScriptedMessageBoxes boxes({IDYES});
        trigger(w.get(), w->actLezar);
        EXPECT_EQ(texts(boxes), QStringList{str("A 2025 évben lévő összes iktatókönyveket lezárja !")});
    }
    EXPECT_FALSE(w->TSEvzaras->isVisible());
    EXPECT_EQ(column(w->quMaster, str("IktLezartEv")), (QStringList{str("2023"), str("2025")}));
    EXPECT_EQ(value(str("SELECT RogzitoID FROM IktEvzaras WHERE IktLezartEv = 2025")).toInt(), m_admin);
    const Dialect &d = Dialect::of(conn());
    // The raw value is converted by the dialect of the current engine. The picker gives a day
    // without a time, which is stored as midnight.
    EXPECT_EQ(d.dateTimeFromSql(value(str("SELECT RogzitesDatuma FROM IktEvzaras WHERE IktLezartEv = 2025"))),
              QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    // Both counts must be 2: the first covers the whole table, so together they show that the
    // books of 2024 and 2026 stayed open.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktIktatoKonyv WHERE Lezart = ?"), {1}).toInt(), 2);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktIktatoKonyv WHERE IKEv = 2025 AND Lezart = ?"), {1}).toInt(), 2);
    // The start line carries the year settled by the answer: 2024 after Yes, 2025 after No. The
    // refused attempt on 2026 is absent, and the closing adds its button line, then the year's
    // line, then the books' line.
    EXPECT_EQ(auditRows(15),
              (QStringList{gomb("2024", "Évzárás folyamatának indítása"), gomb("2024", "Mégsem"),
                           gomb("2025", "Évzárás folyamatának indítása"), gomb("2025", "Év zárása"),
                           sor(IktatoEvzarasService::EvLezarvaSzoveg(str("Évzárás"), 2025)),
                           sor(IktatoEvzarasService::KonyvekLezarvaSzoveg(str("Évzárás"), 2025))}));
    evek.clear();
    for (int i = 0; i < w->cbEv->count(); ++i)
        evek << w->cbEv->itemText(i);
    EXPECT_EQ(evek, (QStringList{str("2026"), str("2024")}));
}

// Two threads, each with its own connection, call the service at the same moment. One must win and
// the other must get false, not an error.
TEST_P(IktatoEvzarasOnBothEnginesTest, TwoWorkstationsClosingTheSameYearLeaveOneRow)
{
    constexpr int workstations = 2;
    std::latch start(workstations);
    std::vector<QString> errors(workstations);
    // Each thread writes only its own element of vectors sized beforehand, so no lock is needed. A
    // -1 left at the end means that a thread never got an answer from the service.
    std::vector<int> closed(workstations, -1);
    std::vector<std::thread> threads;
    const QString cs = db->connectionString();
    for (int i = 0; i < workstations; ++i) {
        threads.emplace_back([&, i]() {
            const QString name = QStringLiteral("evzaras%1").arg(i);
            {
                if (!ConnectionString::parse(cs).open(name, &errors[i])) {
                    // A thread that cannot connect still counts down; otherwise the other would
                    // wait at the latch forever.
                    start.count_down();
                    return;
                }
                // A Qt connection belongs to the thread that created it, so it is opened and
                // removed in here. The inner block ends the handle's life before removeDatabase,
                // which must not run while a handle is still in use.
                QSqlDatabase own = QSqlDatabase::database(name, false);
                start.arrive_and_wait();
                try {
                    closed[i] = IktatoEvzarasService(own, programIdentity().ProgramType)
                                    .EvLezarasa(2025, m_admin, QDate(2026, 3, 12), str("Évzárás"))
                        ? 1
                        : 0;
                } catch (const DatasetError &e) {
                    errors[i] = e.message();
                }
                own.close();
            }
            QSqlDatabase::removeDatabase(name);
        });
    }
    for (std::thread &t : threads)
        t.join();
    for (int i = 0; i < workstations; ++i)
        EXPECT_TRUE(errors[i].isEmpty()) << i << ": " << errors[i].toStdString();
    // Either thread may win, so the results are sorted before they are compared.
    std::sort(closed.begin(), closed.end());
    EXPECT_EQ(closed, (std::vector<int>{0, 1}));
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktEvzaras WHERE IktLezartEv = 2025")).toInt(), 1);
    // Only the winner writes an audit line. The books are not closed here, so no line for them is
    // expected.
    EXPECT_EQ(auditRows(15).size(), 1);
}

// One service keeps its statements: it closes a year, refuses the closed year a second row,
// closes it again after a reopening, and goes on after its connection was opened again.
TEST_P(IktatoEvzarasOnBothEnginesTest, OneServiceClosesAgainAfterAReopeningAndANewConnection)
{
    const QString name = str("evzaras_ujra");
    const ConnectionString cs = ConnectionString::parse(db->connectionString());
    const QString ablak = str("Évzárás");
    QString error;
    ASSERT_TRUE(cs.open(name, &error)) << error.toStdString();
    {
        QSqlDatabase own = QSqlDatabase::database(name, false);
        {
            // The service lives in a block inside the connection handle's, so the statements it
            // keeps are gone before the connection is closed and removed.
            const IktatoEvzarasService s(own, programIdentity().ProgramType);
            EXPECT_TRUE(s.EvLezarasa(2025, m_admin, QDate(2026, 3, 12), ablak));
            EXPECT_FALSE(s.EvLezarasa(2025, m_admin, QDate(2026, 3, 12), ablak));
            // The result is the number of books closed: B and C.
            EXPECT_EQ(s.KonyvekLezarasa(2025, m_admin, ablak), 2);
            // Reopening is imitated by deleting the row with SQL, which leaves the books closed
            // and writes no audit line. The next closing uses another day, 13 March, to tell the
            // new row from the first.
            exec(str("DELETE FROM IktEvzaras WHERE IktLezartEv = 2025"));
            EXPECT_TRUE(s.EvLezarasa(2025, m_admin, QDate(2026, 3, 13), ablak));
            // The connection is closed and opened under the same name while the service stays
            // alive. The calls that follow must work although its earlier statements belonged to
            // the previous session.
            own.close();
            ASSERT_TRUE(cs.open(name, &error)) << error.toStdString();
            EXPECT_TRUE(s.EvLezarasa(2024, m_admin, QDate(2026, 3, 12), ablak));
            EXPECT_EQ(s.KonyvekLezarasa(2024, m_admin, ablak), 1);
        }
        own.close();
    }
    QSqlDatabase::removeDatabase(name);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktEvzaras WHERE IktLezartEv IN (2024, 2025)")).toInt(), 2);
    const Dialect &d = Dialect::of(conn());
    EXPECT_EQ(d.dateTimeFromSql(value(str("SELECT RogzitesDatuma FROM IktEvzaras WHERE IktLezartEv = 2025"))),
              QDateTime(QDate(2026, 3, 13), QTime(0, 0)));
    // Six closing calls after the seed give five lines: the refused second closing of 2025 leaves
    // none.
    EXPECT_EQ(auditRows(15), (QStringList{sor(IktatoEvzarasService::EvLezarvaSzoveg(ablak, 2025)),
                                          sor(IktatoEvzarasService::KonyvekLezarvaSzoveg(ablak, 2025)),
                                          sor(IktatoEvzarasService::EvLezarvaSzoveg(ablak, 2025)),
                                          sor(IktatoEvzarasService::EvLezarvaSzoveg(ablak, 2024)),
                                          sor(IktatoEvzarasService::KonyvekLezarvaSzoveg(ablak, 2024))}));
}

// The rights are changed between windows, and a window is opened anew after each change.
TEST_P(IktatoEvzarasTest, ReopeningNeedsRight11029AndClosingRight11015)
{
    const int user = addPlainUser(str("zaro"));
    grant(3, 11015, 12);
    // The year before this one is closed already: a start that declines the proposal chooses no year.
    exec(str("INSERT INTO IktEvzaras (IktLezartEv) VALUES (2025)"));
    {
        auto w = open(user);
        EXPECT_TRUE(w->LezarasJog);
        EXPECT_FALSE(w->CanDelete()) << "a closed year is reopened with right 11029 only";
        // With 2025 closed the proposal is 2026. No falls back to 2025, which is closed already,
        // so no year is selected and closing stays disabled until one is picked.
        ScriptedMessageBoxes boxes({IDNO});
        trigger(w.get(), w->Actlezarasinditasa);
        w->UpdateActions();
        EXPECT_FALSE(w->actLezar->isEnabled()) << "no year chosen";
        ASSERT_TRUE(chooseIndexByKeys(w->cbEv, 0));
        w->UpdateActions();
        EXPECT_TRUE(w->actLezar->isEnabled());
        w->Close();
    }
    grant(3, 11029, 12);
    {
        auto w = open(user);
        EXPECT_TRUE(w->CanDelete());
        w->Close();
    }
    // Right 11029 is still granted here, yet CanDelete turns false: reopening needs the closing
    // right as well.
    exec(str("DELETE FROM AdmJogCsop WHERE CsoportID = 3 AND JogID = 11015"));
    auto w = open(user);
    EXPECT_FALSE(w->LezarasJog);
    EXPECT_FALSE(w->CanDelete());
    ScriptedMessageBoxes boxes({IDNO});
    trigger(w.get(), w->Actlezarasinditasa);
    // A year is chosen first, so the disabled action can only be due to the missing right.
    ASSERT_TRUE(chooseIndexByKeys(w->cbEv, 0));
    w->UpdateActions();
    EXPECT_FALSE(w->actLezar->isEnabled());
}

// "Nyomtatvány" shows once the merge writer is registered and merges the chosen closed year's
// form from a template of group 4; a cancelled chooser writes nothing.
TEST_P(IktatoEvzarasTest, NyomtatvanyMergesTheChosenClosedYear)
{
    // The seeded row has no date, and the merged form prints one.
    exec(str("UPDATE IktEvzaras SET RogzitesDatuma = ? WHERE IktLezartEv = 2023"),
         {Dialect::of(conn()).dateTimeToSql(QDateTime(QDate(2024, 1, 15), QTime(9, 0)))});
    SablonKornyezet sablon(conn());
    QStringList csoportok;
    // The chooser below captures this by reference, so changing it between two presses changes the
    // answer.
    int valasz = IDCANCEL;
    TfrmIktatoEvzaras::IratmintaValaszto = [&](QWidget *, int, int csoport, QVariant &v) {
        csoportok << QString::number(csoport);
        // The template is filled in even when the answer is cancel, so the window has to go by the
        // result and not by an empty value.
        v = sablon.minta;
        return valasz;
    };
    auto w = open();
    w->UpdateActions();
    EXPECT_TRUE(w->Actnyomtatvany->isVisible());
    ASSERT_TRUE(w->Actnyomtatvany->isEnabled());
    trigger(w.get(), w->Actnyomtatvany);
    EXPECT_FALSE(QFile::exists(PennardVarIniFileName()));
    valasz = IDOK;
    trigger(w.get(), w->Actnyomtatvany);
    TfrmIktatoEvzaras::IratmintaValaszto = nullptr;
    EXPECT_EQ(csoportok, (QStringList{str("4"), str("4")}));
    const IniFile v = sablon.valtozok();
    EXPECT_EQ(v.readString(str("MASTER"), str("&iktlezartev")), str("2023"));
    EXPECT_EQ(v.readString(str("MASTER"), str("&zarasdatuma")), str("2024. január 15."));
    EXPECT_EQ(sablon.megnyitva.size(), 1);
    // Both presses are audited, the cancelled one too. The year part is empty because no closing
    // was started.
    EXPECT_EQ(auditRows(15).count(gomb("", "Nyomtatvány")), 2);
    w->Close();
}

// The fixture runs under two suite names, its own and the alias, so each group of tests can have
// its own instantiation.
KALVORA_WINDOW_TEST_SUITE(IktatoEvzarasTest);
KALVORA_DB_TEST_SUITE(IktatoEvzarasOnBothEnginesTest);
