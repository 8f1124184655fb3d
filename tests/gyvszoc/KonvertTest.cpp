// The benefit-kind classification at first start: the pairing aid, the merge (ids, titles,
// grants, values, audit, the finishing parameter), the takeover of the kinds left, the lock of
// the program type, and the window (lists, preselection, buttons, the read-only second window).

#include "tests/gyvszoc/KatalogusTestSupport.h"

#include "welfare/ui/base/Konvert.h"
#include "welfare/model/base/KonvertService.h"
#include "platform/data/ConnectionString.h"
#include "platform/ui/DBGrid.h"

#include <QLabel>
#include <QToolButton>

using namespace admintest;

TEST(KonvertParositasTest, SameNameAndPaymentFirstThenSameName)
{
    const QList<KonvertService::Kind> central = {
        {1, QStringLiteral("Ápolási díj"), QStringLiteral("T")},
        {2, QStringLiteral("Ápolási díj"), QStringLiteral("P")},
        {3, QStringLiteral("Rendszeres segély"), QStringLiteral("T")},
    };
    const struct {
        const char *name;
        const char *fizetes;
        int expected;
    } cases[] = {
        {"Ápolási díj", "P", 2},       {"Ápolási díj", "T", 1},     {"Rendszeres segély", "P", 3},
        {"Rendszeres Segély", "T", 0}, {"Temetési segély", "P", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KonvertService::Parositas(QString::fromUtf8(c.name), QString::fromUtf8(c.fizetes), central),
                  c.expected);
    }
    EXPECT_EQ(KonvertService::FizetesText(QStringLiteral("P")), QStringLiteral("Pénzben"));
    EXPECT_EQ(KonvertService::FizetesText(QStringLiteral("T")), QStringLiteral("Természetben"));
}

class KonvertTest : public KatalogusDbTest {
protected:
    void SetUp() override
    {
        KatalogusDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Local kinds of the welfare program and the central kinds that replace them.
        addKind(9001, QStringLiteral("Rendszeres segély"), QStringLiteral("P"), 14, QStringLiteral("RS"), 1);
        addKind(9002, QStringLiteral("Régi támogatás"), QStringLiteral("T"), 14, QStringLiteral("RT"), 0);
        addKind(9101, QStringLiteral("Rendszeres szociális segély"), QStringLiteral("P"), -14, QStringLiteral("RSZS"),
                1);
        addKind(9102, QStringLiteral("Rendszeres segély"), QStringLiteral("T"), -14, QStringLiteral("RST"), 1);
        addKind(9103, QStringLiteral("Rendszeres segély"), QStringLiteral("P"), -14, QStringLiteral("RSP"), 1);
        // A central kind of child protection stays out of everything here.
        addKind(9201, QStringLiteral("Gyermekvédelmi támogatás"), QStringLiteral("P"), -13, QStringLiteral("GY"), 1);
    }

    void addKind(int id, const QString &name, const QString &fizetes, int modul, const QString &rovid, int aktiv)
    {
        exec(QStringLiteral(
                 "INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID, RovidNev, Aktiv, JovSzamolas) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {id, name, fizetes, modul, rovid, aktiv, modul > 0 ? 3 : 0});
    }

    // A grant of a new client on the kind and title.
    int addGrant(int kind, int title)
    {
        exec(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev) VALUES ('Kiss Péter')"));
        const int client = value(QStringLiteral("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toInt();
        if (value(QStringLiteral("SELECT COUNT(*) FROM Dolgozo")).toInt() == 0) {
            exec(QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Nagy Éva', 1)"));
            exec(QStringLiteral("INSERT INTO PugyUtalasTipus (PugyUtalasTipus) VALUES ('Posta')"));
        }
        exec(QStringLiteral("INSERT INTO EllFelvetel (UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam, "
                            "EllFormaID, JogcimID, UgyintezoID, UtalasTipusID) "
                            "SELECT ?, ?, ?, 'H-1/2026', ?, ?, MIN(DolgozoID), (SELECT MIN(PugyUtalasTipusID) FROM "
                            "PugyUtalasTipus) FROM Dolgozo"),
             {client, d().dateToSql(QDate(2026, 1, 1)), d().dateToSql(QDate(2026, 1, 1)), kind, title});
        return value(QStringLiteral("SELECT MAX(FelvetelID) FROM EllFelvetel")).toInt();
    }

    KonvertService service(int type = 14) const { return KonvertService(conn(), type); }
    QVariant besorolas(int type = 14) const
    {
        return value(QStringLiteral("SELECT ParamFloat FROM DBParams WHERE ParamName = ?"),
                     {QStringLiteral("Besorolas%1").arg(type)});
    }
    QString kindRow(int id) const
    {
        return value(QStringLiteral(
                         "SELECT EllForma || '|' || Fizetes || '|' || RovidNev || '|' || ModulID || '|' || "
                         "Konvertalt || '|' || Aktiv || '|' || JovSzamolas FROM EllForma WHERE EllFormaID = ?"),
                     {id})
            .toString();
    }
};

using KonvertOnBothEnginesTest = KonvertTest;

TEST_P(KonvertOnBothEnginesTest, MergeMovesTheLocalKindOntoTheCentralId)
{
    const int localTitle = addTitle(9001, QStringLiteral("Helyi jogcím"));
    const int centralTitle = addTitle(9101, QStringLiteral("Központi jogcím"), QStringLiteral("E"), false);
    const int grant = addGrant(9001, localTitle);

    service().Egyesit(9001, 9101, m_admin);

    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllForma WHERE EllFormaID = 9001")), 0);
    // The central id carries the local kind, classified, with the central kind's name, payment
    // mode, short name and active flag, and the local kind's other settings.
    EXPECT_EQ(kindRow(9101), QStringLiteral("Rendszeres szociális segély|P|RSZS|14|1|1|3"));
    EXPECT_EQ(count(QStringLiteral("SELECT EllFormaID FROM EllJogcim WHERE JogcimID = ?"), {localTitle}), 9101);
    EXPECT_EQ(count(QStringLiteral("SELECT EllFormaID FROM EllJogcim WHERE JogcimID = ?"), {centralTitle}), 9101);
    EXPECT_EQ(count(QStringLiteral("SELECT SajatJogcim FROM EllJogcim WHERE JogcimID = ?"), {centralTitle}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT EllFormaID FROM EllFelvetel WHERE FelvetelID = ?"), {grant}), 9101);
    EXPECT_EQ(auditRows(KonvertService::AuditEventType),
              QStringList{QStringLiteral("%1|EllForma / EllFormaID:9001 -> ÚjID:9101|14").arg(m_admin)});
    // Central kinds are left: not finished yet.
    EXPECT_TRUE(besorolas().isNull());
    EXPECT_EQ(service().CentralCount(), 2);

    // The service user is no account: the audit row has no user.
    service().Egyesit(9002, 9102, -1000);
    EXPECT_EQ(auditRows(KonvertService::AuditEventType).value(1),
              QStringLiteral("NULL|EllForma / EllFormaID:9002 -> ÚjID:9102|14"));
    EXPECT_TRUE(besorolas().isNull());

    // Merging the last one finishes the program type's classification.
    addKind(9003, QStringLiteral("Utolsó"), QStringLiteral("P"), 14, QStringLiteral("U"), 1);
    service().Egyesit(9003, 9103, m_admin);
    EXPECT_EQ(besorolas().toDouble(), 1.0);
    EXPECT_EQ(service().CentralCount(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllForma WHERE ModulID = -13")), 1);
}

// A kind no longer in its list (classified meanwhile, another program's, gone) is refused and
// nothing changes.
TEST_P(KonvertOnBothEnginesTest, MergeOfKindsNoLongerListedChangesNothing)
{
    exec(QStringLiteral("UPDATE EllForma SET Konvertalt = 1 WHERE EllFormaID = 9002"));
    const struct {
        const char *what;
        int local;
        int central;
    } cases[] = {
        {"local already classified", 9002, 9101}, {"central of another program", 9001, 9201},
        {"central is a local kind", 9001, 9002},  {"local is a central kind", 9102, 9101},
        {"missing central", 9001, 9999},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(service().Egyesit(c.local, c.central, m_admin), DatasetError);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllForma WHERE EllFormaID IN (9001, 9002, 9101, 9102, "
                                       "9103, 9201)")),
                  6);
        EXPECT_EQ(kindRow(9101), QStringLiteral("Rendszeres szociális segély|P|RSZS|-14|0|1|0"));
        EXPECT_TRUE(auditRows(KonvertService::AuditEventType).isEmpty());
    }
}

TEST_P(KonvertOnBothEnginesTest, RemainingCentralKindsAreTakenOverAndFinishTheClassification)
{
    EXPECT_EQ(service().MaradekFelvetele(), 3);
    EXPECT_EQ(service().CentralCount(), 0);
    EXPECT_EQ(kindRow(9102), QStringLiteral("Rendszeres segély|T|RST|14|1|1|0"));
    EXPECT_EQ(besorolas().toDouble(), 1.0);
    // The other program's classification is its own.
    EXPECT_TRUE(besorolas(13).isNull());
    EXPECT_EQ(service(13).CentralCount(), 1);
}

// One holder per program type: the same connection again and another connection are refused
// until the holder gives it back; another type's lock is free.
TEST_P(KonvertOnBothEnginesTest, OneHolderPerProgramType)
{
    ASSERT_TRUE(service().TryLock());
    EXPECT_FALSE(service().TryLock());
    {
        QString error;
        ASSERT_TRUE(db->open(QStringLiteral("konvert_other"), &error)) << error.toStdString();
        QSqlDatabase other = QSqlDatabase::database(QStringLiteral("konvert_other"), false);
        EXPECT_FALSE(KonvertService(other, 14).TryLock());
        EXPECT_TRUE(service(13).TryLock());
        service(13).Unlock();
        service().Unlock();
        EXPECT_TRUE(KonvertService(other, 14).TryLock());
        EXPECT_FALSE(service().TryLock());
        KonvertService(other, 14).Unlock();
    }
    EXPECT_TRUE(service().TryLock());
    service().Unlock();
}

class KonvertWindowTest : public KonvertTest {
protected:
    FormPtr<TfrmKonvert> open()
    {
        auto *w = CreateForm<TfrmKonvert>(nullptr, m_admin, 0, FormStyleMDIChild);
        w->Show();
        QApplication::processEvents();
        w->UpdateActions();
        return FormPtr<TfrmKonvert>(w);
    }
    // The kinds of this test (the shipped kinds of the program are unclassified local kinds too).
    static QStringList names(Dataset &ds)
    {
        QStringList out;
        for (int r = 0; r < ds.recordCount(); ++r)
            if (ds.fieldByName(QStringLiteral("EllFormaID"))->valueAt(r).toInt() >= 9000)
                out << ds.fieldByName(QStringLiteral("EllForma"))->valueAt(r).toString() + QLatin1Char('/')
                        + ds.fieldByName(QStringLiteral("Fizetes"))->displayTextAt(r);
        return out;
    }
};

TEST_P(KonvertWindowTest, ListsPreselectAndMerge)
{
    const int title = addTitle(9001, QStringLiteral("Helyi"));
    addGrant(9001, title);
    addGrant(9001, title);
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Ellátások besorolása"));
    EXPECT_EQ(w->lblFigyelmeztetes->text(), TfrmKonvert::FigyelmeztetesText());
    EXPECT_FALSE(w->IsKonvert());
    EXPECT_EQ(
        names(*w->qEredeti),
        (QStringList{QStringLiteral("Régi támogatás/Természetben"), QStringLiteral("Rendszeres segély/Pénzben")}));
    EXPECT_EQ(
        names(*w->qCel),
        (QStringList{QStringLiteral("Rendszeres segély/Természetben"), QStringLiteral("Rendszeres segély/Pénzben"),
                     QStringLiteral("Rendszeres szociális segély/Pénzben")}));
    // The local kind of the same name and payment mode preselects its central kind.
    ASSERT_TRUE(w->qEredeti->locate(QStringLiteral("EllFormaID"), 9001));
    EXPECT_EQ(w->qEredeti->fieldByName(QStringLiteral("EllatasokSzama"))->asInteger(), 2);
    EXPECT_EQ(w->qCel->fieldByName(QStringLiteral("EllFormaID"))->asInteger(), 9103);
    // No central kind of its name: the central list stays where it is.
    ASSERT_TRUE(w->qCel->locate(QStringLiteral("EllFormaID"), 9101));
    ASSERT_TRUE(w->qEredeti->locate(QStringLiteral("EllFormaID"), 9002));
    EXPECT_EQ(w->qCel->fieldByName(QStringLiteral("EllFormaID"))->asInteger(), 9101);

    ASSERT_TRUE(w->qEredeti->locate(QStringLiteral("EllFormaID"), 9001));
    w->UpdateActions();
    ASSERT_TRUE(w->aEgyesit->isEnabled());
    EXPECT_EQ(w->aEgyesit->shortcut(), QKeySequence(Qt::Key_F5));
    w->aEgyesit->trigger();
    QApplication::processEvents();
    EXPECT_EQ(names(*w->qEredeti), QStringList{QStringLiteral("Régi támogatás/Természetben")});
    EXPECT_EQ(w->qCel->recordCount(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllFelvetel WHERE EllFormaID = 9103")), 2);
    EXPECT_EQ(auditRows(7).size(), 1);

    // "Maradék felvétele": No keeps them, Yes takes them over; then both buttons are off.
    {
        ScriptedMessageBoxes boxes({IDNO});
        w->aMaradek->trigger();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().value(0).text,
                  QStringLiteral("Ellenőrizze, hogy mindet jól összepárosította!\rHa igen akkor itt felvételre kerül a "
                                 "maradék ellátás.\rFolytatja?"));
        EXPECT_EQ(w->qCel->recordCount(), 2);
    }
    ScriptedMessageBoxes boxes({IDYES});
    w->aMaradek->trigger();
    EXPECT_TRUE(w->qCel->isEmpty());
    EXPECT_EQ(besorolas().toDouble(), 1.0);
    w->UpdateActions();
    EXPECT_FALSE(w->aEgyesit->isEnabled());
    EXPECT_FALSE(w->aMaradek->isEnabled());
}

// A second window is a read-only view with the red notice; when the first closes, the next
// window may classify again.
TEST_P(KonvertWindowTest, SecondWindowIsReadOnly)
{
    auto first = open();
    ASSERT_FALSE(first->IsKonvert());
    {
        auto second = open();
        EXPECT_TRUE(second->IsKonvert());
        EXPECT_EQ(second->lblFigyelmeztetes->text(), TfrmKonvert::FoglaltText());
        EXPECT_EQ(second->lblFigyelmeztetes->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_FALSE(second->btnEgyesit->isVisibleTo(second.get()));
        EXPECT_FALSE(second->btnMaradek->isVisibleTo(second.get()));
        second->UpdateActions();
        EXPECT_FALSE(second->aEgyesit->isEnabled());
        EXPECT_FALSE(second->aMaradek->isEnabled());
        EXPECT_EQ(
            names(*second->qEredeti),
            (QStringList{QStringLiteral("Régi támogatás/Természetben"), QStringLiteral("Rendszeres segély/Pénzben")}));
    }
    EXPECT_TRUE(first->btnEgyesit->isVisibleTo(first.get()));
    first.reset();
    QApplication::processEvents();
    auto again = open();
    EXPECT_FALSE(again->IsKonvert());
}

KALVORA_DB_TEST_SUITE(KonvertOnBothEnginesTest);
KALVORA_WINDOW_TEST_SUITE(KonvertWindowTest);
