// The household and family frames and the two household warnings: the client window's
// household tab (counts, number, members, the two buttons, reading once per client), the family
// tab at a date, the grant window's member list, TfKizaroTagok's protocol and
// ShowLakasfHaztartas2's period.

#include "CsaladTestSupport.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestFields.h"
#include "platform/ui/DBGrid.h"

#include "common/ui/households/FrameHaztartas.h"
#include "common/model/households/FrameHaztartasService.h"
#include "common/ui/households/KizaroTagok.h"
#include "common/ui/clients/Ugyfel.h"
#include "tests/support/TestModal.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace csaladtest;
namespace fs = FrameHaztartasService;

// Runs the household frames both inside the client window and on their own. SetUp exchanges the
// client window's page factory and TearDown puts the earlier one back, so one test's setting does
// not reach the next. Tests that write grants must fill m_ugyintezo and m_utalas before the first
// felvetel call.
class FrameHaztartasTest : public CsaladTest {
protected:
    void SetUp() override
    {
        CsaladTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The value returned here is what TearDown hands back, so it has to be taken before
        // installHaztartasOldal runs.
        m_elozo = TfrmUgyfel::setHaztartasOldalGyar({});
        installHaztartasOldal();
    }
    void TearDown() override
    {
        TfrmUgyfel::setHaztartasOldalGyar(m_elozo);
        // The hooks are static and the tests fill them with lambdas that may hold references to
        // their own locals. Left in place, they would outlive the variables they refer to.
        TframeHaztartas_ext::Wizard = nullptr;
        TframeHaztartas_ext::HaztartasValaszto = nullptr;
        CsaladTest::TearDown();
    }
    FormPtr<TfrmUgyfel> openUgyfel(int type = 14)
    {
        // The program type is set before the window is created because the visibility of the
        // household tab depends on it: 13 hides the tab and 15 shows it.
        programIdentity().ProgramType = type;
        return openForm(CreateForm<TfrmUgyfel>(nullptr, m_admin, 0, FormStyleMDIChild));
    }
    static TframeHaztartas_ext *frame(TfrmUgyfel *w)
    {
        // The cast gives nullptr when the tab holds no page or one of another class, so a caller
        // has to assert the result before using it.
        return dynamic_cast<TframeHaztartas_ext *>(w->tsHaztartas->oldal());
    }

    // A regular (R) or one-off (E) title of the shipped kind forma.
    int jogcim(const QString &folyositas, int forma)
    {
        // The title refers to a calculation mode by ID, so a mode row is inserted first. Each call
        // makes its own, which lets a test create several titles independently.
        const int szamolas = insert(QStringLiteral("EllSzamolasMod"), {QStringLiteral("SzamolasMod")},
                                    {QStringLiteral("Kézi")}, QStringLiteral("SzamolasModID"));
        return insert(QStringLiteral("EllJogcim"),
                      {QStringLiteral("Jogcim"), QStringLiteral("EllFormaID"), QStringLiteral("SzamolasModID"),
                       QStringLiteral("Folyositas")},
                      {QStringLiteral("jogcím ") + folyositas, forma, szamolas, folyositas},
                      QStringLiteral("JogcimID"));
    }
    // The returned ID belongs in m_ugyintezo, which felvetel writes into each grant.
    int ugyintezo()
    {
        return insert(QStringLiteral("Dolgozo"), {QStringLiteral("DolgozoNev"), QStringLiteral("TipusID")},
                      {QStringLiteral("Ügyintéző"), 1}, QStringLiteral("DolgozoID"));
    }
    int utalas()
    {
        return insert(QStringLiteral("PugyUtalasTipus"), {QStringLiteral("PugyUtalasTipus")}, {QStringLiteral("posta")},
                      QStringLiteral("PugyUtalasTipusID"));
    }
    // Writes one grant by statement, bypassing the program's own saving. The start day fills both
    // FelvetelDatuma and FolyositasDatum, an invalid vege is stored as NULL and so means an open
    // end, and megszunt is kept apart from the end date so that a test can mark a grant ended
    // without giving it one.
    void felvetel(int ugyfel, int forma, int jogcimId, const QDate &kezdete, const QDate &vege, bool megszunt,
                  const QString &szam)
    {
        const Dialect &d = Dialect::of(conn());
        auto nap = [&d](const QDate &day) {
            return day.isValid() ? d.dateTimeToSql(QDateTime(day, QTime(0, 0)))
                                 : QVariant(QMetaType::fromType<QDateTime>());
        };
        exec(QStringLiteral("INSERT INTO EllFelvetel (UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam, "
                            "MegszunesDatuma, EllFormaID, JogcimID, UgyintezoID, UtalasTipusID, Megszunt, ModulID) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 14)"),
             {ugyfel, nap(kezdete), nap(kezdete), szam, nap(vege), forma, jogcimId, m_ugyintezo, m_utalas,
              megszunt ? 1 : 0});
    }

    // The page factory in force before SetUp, kept only for TearDown.
    UgyfelHaztartasOldalGyar m_elozo;
    // This and m_utalas stay 0 until a test stores the results of ugyintezo() and utalas() in
    // them.
    int m_ugyintezo = 0;
    int m_utalas = 0;
};

using FrameHaztartasOnBothEnginesTest = FrameHaztartasTest;

// Walks one window through three clients: two of the same household and one without any. Choosing
// a row in the master grid is what drives the frame, so each check follows a chooseRowByKeys call.
TEST_P(FrameHaztartasOnBothEnginesTest, TheClientWindowsHouseholdTabShowsTheHouseholdAndReadsOncePerClient)
{
    const int anna = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    const int bela = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Béla"));
    const int cili = addUgyfel(QStringLiteral("Tóth"), QStringLiteral("Cili"));
    const int h = addHaztartas(true, 2, 1);
    addTag(h, anna, szerepkor(QStringLiteral("Szülő")));
    addTag(h, bela, szerepkor(QStringLiteral("Egyéb")), QStringLiteral("unoka"));
    auto w = openUgyfel();
    TframeHaztartas_ext *f = frame(w.get());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->parentWidget(), w->tsHaztartas);

    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UgyfelID"), anna));
    EXPECT_EQ(f->UgyfelID(), anna);
    EXPECT_EQ(f->edHaztartasID->text(), QString::number(h));
    EXPECT_EQ(f->edEgyuttlakok->text(), QStringLiteral("2"));
    EXPECT_EQ(f->edGyermekekSzama->text(), QStringLiteral("1"));
    // Béla's role is "Egyéb" with the text "unoka", and the list shows that text in place of the
    // role's name.
    EXPECT_EQ(column(f->quTagok, QStringLiteral("Szerepkor")),
              (QStringList{QStringLiteral("Szülő"), QStringLiteral("unoka")}));
    EXPECT_TRUE(f->btnHaztartasModositas->isEnabled());
    EXPECT_FALSE(f->btnUjHaztartas->isEnabled());
    // Béla lives in the same household: his client is read, the household is not.
    const int betoltesek = f->Betoltesek();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UgyfelID"), bela));
    EXPECT_EQ(f->UgyfelID(), bela);
    // Betoltesek counts the household reads. It stays the same for Béla and rises by one for Cili,
    // so a change to "no household" counts as a read too.
    EXPECT_EQ(f->Betoltesek(), betoltesek);
    // Cili has none: empty fields, "Új háztartás" on.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UgyfelID"), cili));
    EXPECT_EQ(f->Betoltesek(), betoltesek + 1);
    EXPECT_TRUE(f->edHaztartasID->text().isEmpty());
    EXPECT_TRUE(f->edEgyuttlakok->text().isEmpty());
    EXPECT_TRUE(f->quTagok->isEmpty());
    EXPECT_FALSE(f->btnHaztartasModositas->isEnabled());
    EXPECT_TRUE(f->btnUjHaztartas->isEnabled());

    // A cancelled wizard leaves the tab empty; a finished one shows the household at once.
    int elsoTag = 0;
    // The wizard reports the new household through the uj reference and its outcome through the
    // return value. Here it gives 0 with Cancel, and the frame must pass the selected client as
    // the first member.
    TframeHaztartas_ext::Wizard = [&](QObject *, int, int &uj, int type, int ugyfel) {
        elsoTag = ugyfel;
        EXPECT_EQ(type, 14);
        uj = 0;
        return IDCANCEL;
    };
    f->btnUjHaztartas->click();
    EXPECT_EQ(elsoTag, cili);
    EXPECT_TRUE(f->edHaztartasID->text().isEmpty());
    // This wizard really creates the household, so the frame can only show the right number and
    // member by reading the database with the ID it got back.
    TframeHaztartas_ext::Wizard = [&](QObject *, int user, int &uj, int, int ugyfel) {
        uj = HaztartasService::NewEgyedulalloToHaztartas(conn(), ugyfel, user);
        return IDOK;
    };
    f->btnUjHaztartas->click();
    EXPECT_EQ(f->edHaztartasID->text(), QString::number(haztartasa(cili)));
    EXPECT_EQ(column(f->quTagok, QStringLiteral("Nev")), QStringList{QStringLiteral("Tóth Cili")});
    EXPECT_TRUE(f->btnHaztartasModositas->isEnabled());

    // "Háztartás módosítás" reads the household again whatever the picker answered.
    exec(QStringLiteral("UPDATE SzeHaztartas SET Egyuttlakok = 5 WHERE HaztartasID = ?"), {haztartasa(cili)});
    // The count was changed behind the frame's back, so a 5 in the field can only come from a
    // fresh read, although the picker answers Cancel.
    TframeHaztartas_ext::HaztartasValaszto = [](QObject *, int, QVariant &) { return IDCANCEL; };
    f->btnHaztartasModositas->click();
    EXPECT_EQ(f->edEgyuttlakok->text(), QStringLiteral("5"));
}

// Type 14, the welfare program, is the default of openUgyfel and is covered by the other window
// test. Here one type without the tab is set against one with it.
TEST_P(FrameHaztartasTest, TheHouseholdTabBelongsToTheWelfareAndPaymentsPrograms)
{
    auto w = openUgyfel(13);
    EXPECT_FALSE(w->pageMaster->isTabVisible(w->pageMaster->indexOf(w->tsHaztartas)));
    auto p = openUgyfel(15);
    EXPECT_TRUE(p->pageMaster->isTabVisible(p->pageMaster->indexOf(p->tsHaztartas)));
}

// Covers the family members on a given day, the reload after the family dialog, and the grant
// window's list, which is built from the household and not from the family.
TEST_P(FrameHaztartasOnBothEnginesTest, TheFamilyTabAndTheGrantWindowsMemberList)
{
    const int anna = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    const int bela = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Béla"));
    const int csalad = addCsalad();
    addCsaladTag(csalad, anna, szerepkor(QStringLiteral("anya")), QDate(2024, 1, 1));
    addCsaladTag(csalad, bela, szerepkor(QStringLiteral("Gyermek")), {}, QDate(2024, 5, 31));
    TFrameCsaladTabSheet tab;
    // Anna's membership runs from 2024-01-01 with no end, Béla's has no start and ends on
    // 2024-05-31. The end day still counts, so both show on 05-31 and only Anna on 06-01. On
    // 2023-12-31 the list is empty although Béla's dates cover that day, because the client the
    // tab is loaded for, Anna, is not yet a member.
    const struct {
        QDate nap;
        QStringList nevek;
    } cases[] = {
        {QDate(2023, 12, 31), {}},
        {QDate(2024, 5, 31), {QStringLiteral("Kiss Anna"), QStringLiteral("Kiss Béla")}},
        {QDate(2024, 6, 1), {QStringLiteral("Kiss Anna")}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.nap.toString(Qt::ISODate).toStdString());
        tab.Load(anna, m_admin, k.nap);
        EXPECT_EQ(column(tab.quCsalad, QStringLiteral("Nev")), k.nevek);
    }
    // "..." opens the register on the family and reads the tab again.
    int kapott = 0;
    // The dialog is replaced by a function that removes Béla's end date and then answers Cancel.
    // The tab was last loaded for 2024-06-01, when he was missing, so his return shows that the
    // reload happens regardless of the answer.
    TFrameCsaladTabSheet::CsaladDlg = [&](QObject *, int, int family, int ugyfel) {
        kapott = family;
        EXPECT_EQ(ugyfel, anna);
        exec(QStringLiteral("UPDATE SzeCsaladTag SET TagsagVege = NULL WHERE UgyfelID = ?"), {bela});
        return IDCANCEL;
    };
    tab.btnCsalad->click();
    // TearDown resets only the hooks of TframeHaztartas_ext, and this lambda refers to locals of
    // the test, so it is cleared as soon as the click is done.
    TFrameCsaladTabSheet::CsaladDlg = nullptr;
    EXPECT_EQ(kapott, csalad);
    EXPECT_EQ(column(tab.quCsalad, QStringLiteral("Nev")),
              (QStringList{QStringLiteral("Kiss Anna"), QStringLiteral("Kiss Béla")}));

    const int h = addHaztartas();
    addTag(h, anna, szerepkor(QStringLiteral("Szülő")));
    addTag(h, bela);
    TframeHaztartas grant;
    grant.Open(m_admin);
    // Asking for Béla gives the whole household, himself included.
    grant.RefreshTable(bela);
    QStringList nevek = column(grant.qSelect, QStringLiteral("Nev"));
    // Sorted because this check is about who is listed, not in what order.
    nevek.sort();
    EXPECT_EQ(nevek, (QStringList{QStringLiteral("Kiss Anna"), QStringLiteral("Kiss Béla")}));
}

// Checks two warnings on the same data: one household of two clients, and a stranger in another
// household. First come the grants that exclude a new one on a given day, then the household's
// grants within a period.
TEST_P(FrameHaztartasOnBothEnginesTest, ExcludingMembersAndTheHouseholdGrantsOfAPeriod)
{
    // Both IDs have to be set before the first felvetel call, which writes them into the grant.
    m_ugyintezo = ugyintezo();
    m_utalas = utalas();
    const int ugyfel = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    const int tag = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Béla"));
    const int idegen = addUgyfel(QStringLiteral("Nagy"), QStringLiteral("Ödön"));
    const int h = addHaztartas();
    addTag(h, ugyfel);
    addTag(h, tag);
    addTag(addHaztartas(), idegen);
    const int forma = 2116;
    const int masikForma = 2221;
    const int rendszeres = jogcim(QStringLiteral("R"), forma);
    const int egyszeri = jogcim(QStringLiteral("E"), forma);
    const int masik = jogcim(QStringLiteral("R"), masikForma);
    // The stranger's grant and the client's own never count.
    felvetel(idegen, forma, rendszeres, QDate(2024, 1, 1), {}, false, QStringLiteral("idegen"));
    felvetel(ugyfel, forma, rendszeres, QDate(2024, 1, 1), {}, false, QStringLiteral("sajat"));

    // One grant of the other household member, the day asked about, and whether that grant must
    // exclude the client.
    struct Case {
        const char *what;
        int jogcimId;
        int formaId;
        QDate kezdete, vege;
        bool megszunt;
        QDate nap;
        bool kizar;
    };
    // The start day itself counts: a grant from 2024-06-01 excludes on 2024-06-01. One that ended
    // on 05-31 no longer does, and one starting on 07-01 does not yet. The ended mark is enough
    // even without an end date. A one-off title or a grant of another kind never excludes.
    const Case cases[] = {
        {"running regular grant", rendszeres, forma, QDate(2024, 1, 1), QDate(2024, 12, 31), false, QDate(2024, 6, 1),
         true},
        {"open end", rendszeres, forma, QDate(2024, 1, 1), {}, false, QDate(2030, 1, 1), true},
        {"first day", rendszeres, forma, QDate(2024, 6, 1), {}, false, QDate(2024, 6, 1), true},
        {"marked ended", rendszeres, forma, QDate(2024, 1, 1), {}, true, QDate(2024, 6, 1), false},
        {"one-off title", egyszeri, forma, QDate(2024, 1, 1), {}, false, QDate(2024, 6, 1), false},
        {"after the period", rendszeres, forma, QDate(2024, 1, 1), QDate(2024, 5, 31), false, QDate(2024, 6, 1), false},
        {"before the period", rendszeres, forma, QDate(2024, 7, 1), {}, false, QDate(2024, 6, 1), false},
        {"another kind", masik, masikForma, QDate(2024, 1, 1), {}, false, QDate(2024, 6, 1), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Only the member's grants are removed between cases. The stranger's and the client's own
        // stay in the table, so each case also shows that those two are ignored.
        exec(QStringLiteral("DELETE FROM EllFelvetel WHERE UgyfelID = ?"), {tag});
        felvetel(tag, c.formaId, c.jogcimId, c.kezdete, c.vege, c.megszunt, QStringLiteral("H-1"));
        std::unique_ptr<TfKizaroTagok> w(TfKizaroTagok::CreateEx(nullptr, ugyfel, forma, c.nap, 1));
        // The result can be read right after construction: OK means that no member excludes the
        // client, so the caller needs no window.
        EXPECT_EQ(w->ModalResult() == IDOK, !c.kizar);
        if (c.kizar) {
            EXPECT_EQ(column(w->quKizaroTagok, QStringLiteral("Hatarozatszam")), QStringList{QStringLiteral("H-1")});
        }
    }
    // The caller's protocol: the window shows, its "OK" gives Cancel and the save stops.
    exec(QStringLiteral("DELETE FROM EllFelvetel WHERE UgyfelID = ?"), {tag});
    felvetel(tag, forma, rendszeres, QDate(2024, 1, 1), {}, false, QStringLiteral("H-2"));
    bool shown = false;
    // The handler is registered before the call, because the call runs the modal window and
    // returns only after it has closed.
    whenModalShown<TfKizaroTagok>([&](TfKizaroTagok &d) {
        shown = true;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Figyelem!"));
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Az alábbi tag már ellátásban részesül:"));
        d.btnOK->click();
    });
    EXPECT_FALSE(KizaroTagokEllenoriz(nullptr, ugyfel, forma, QDate(2024, 6, 1)));
    EXPECT_TRUE(shown);
    // The member has no grant of this kind, so the check passes at once, and no handler is set
    // because no window is expected.
    EXPECT_TRUE(KizaroTagokEllenoriz(nullptr, ugyfel, masikForma, QDate(2024, 6, 1)));

    // The household grants of a period: the member's grant from 2024.01.01, open.
    EXPECT_EQ(fs::LakasfVege(QDate(2025, 1, 1), false), QDate());
    // The end date counts only together with the ended flag. Without the flag even 2025-01-01
    // turns into an invalid date, which the period check takes as open.
    EXPECT_EQ(fs::LakasfVege(QDate(), true), QDate());
    EXPECT_EQ(fs::LakasfVege(QDate(2025, 1, 1), true), QDate(2025, 1, 1));
    // Ended before the grant's period (ended flag and end date): nothing shows.
    EXPECT_TRUE(ShowLakasfHaztartas2(nullptr, ugyfel, {forma}, QDate(2020, 1, 1), QDate(2023, 12, 31), true));
    // An open period alone is not enough: the member has no grant of this other kind, so there is
    // nothing to warn about.
    EXPECT_TRUE(ShowLakasfHaztartas2(nullptr, ugyfel, {masikForma}, QDate(2020, 1, 1), {}, false));
    // Without an end the period is open: the later grant counts; "Mégse" gives false.
    whenModalShown<TFrmLakasfHazt>([&](TFrmLakasfHazt &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Figyelmeztetés"));
        EXPECT_EQ(column(d.quLakasf, QStringLiteral("FelvUgyiratszam")), QStringList{QStringLiteral("H-2")});
        d.btnMegse->click();
    });
    // The same two dates found nothing with the ended flag on. With it off 2023-12-31 is dropped,
    // the period runs on, and the grant from 2024-01-01 falls into it.
    EXPECT_FALSE(
        ShowLakasfHaztartas2(nullptr, ugyfel, {forma, masikForma}, QDate(2020, 1, 1), QDate(2023, 12, 31), false));
    // The grant began before 2024-03-01 but has no end, so it reaches into the period and the
    // warning appears. Continuing from it gives true, as if nothing had been found.
    whenModalShown<TFrmLakasfHazt>([&](TFrmLakasfHazt &d) { d.btnTovabb->click(); });
    EXPECT_TRUE(ShowLakasfHaztartas2(nullptr, ugyfel, {forma}, QDate(2024, 3, 1), {}, false));
}

// One fixture serves two suites: the tests under the alias are instantiated by the database macro,
// those under the class's own name by the window macro.
KALVORA_DB_TEST_SUITE(FrameHaztartasOnBothEnginesTest);
KALVORA_WINDOW_TEST_SUITE(FrameHaztartasTest);
