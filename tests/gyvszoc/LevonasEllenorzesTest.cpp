// The deduction split check on both engines: only rows naming both a client and a legal person,
// in force in the month (from the first day of the start's month; an empty end is open), of the
// kind or of every kind, by name; the window's columns, explanation and close; the CSV file in
// the user's data folder against a golden file (a name holding ";" quoted), opened by the
// desktop.

#include "tests/gyvszoc/RiportTestSupport.h"

#include "common/model/output/SzovegSzerkInditas.h"
#include "welfare/ui/payments/LevonasEllenorzes.h"
#include "welfare/model/payments/LevonasEllenorzesService.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestText.h"
#include "tests/support/TestModal.h"

#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

class LevonasEllenorzesTest : public RiportDbTest {
protected:
    void SetUp() override
    {
        // The user's data folder of the test's own.
        m_savedData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
        RiportDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_jogi = ins(str("JogiSzemely"), {str("Nev")}, {str("Közműszolgáltató Zrt.")}, str("JogiSzemelyID"));
        m_cel = addUgyfel(str("Cél Cecília"));
        const int csoport = ins(str("LevonasCsoport"), {str("LevonasCsoport")}, {str("Közüzemi")},
                                str("LevonasCsoportID"));
        m_jogcim = ins(str("LevonasJogcim"), {str("LevonasJogcim"), str("LevonasCsoportID")}, {str("Víz"), csoport},
                       str("LevonasJogcimID"));
    }
    void TearDown() override
    {
        RiportDbTest::TearDown();
        if (m_savedData.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_savedData);
    }
    // A split row of the grant: to the client, to the legal person, or to both.
    void addLevonas(int felvetel, bool ugyfelnek, bool jogiSzemelynek, const QDate &kezdete, const QDate &vege = {})
    {
        ins(str("PugyLevonas"),
            {str("FelvetelID"), str("LevonasJogcimID"), str("LevonasKezdete"), str("LevonasVege"), str("CelUgyfelID"),
             str("CelJogiSzemelyID")},
            {felvetel, m_jogcim, dateTime(kezdete),
             vege.isValid() ? dateTime(vege) : QVariant(QMetaType::fromType<QString>()),
             ugyfelnek ? QVariant(m_cel) : QVariant(QMetaType::fromType<int>()),
             jogiSzemelynek ? QVariant(m_jogi) : QVariant(QMetaType::fromType<int>())},
            str("LevonasID"));
    }
    QStringList listed(const QDate &datum, int kind)
    {
        Dataset q;
        q.setConnectionName(TDataModule1::adbOmniraName);
        LevonasEllenorzes::lekerdezes(q, datum, kind);
        q.open();
        QStringList out;
        for (const QVariant &v : column(q, str("FelvUgyiratszam")))
            out << v.toString();
        return out;
    }
    // Grants of June 2025's check: a client with a ";" in the name sorts after "Ábel".
    void addGrants()
    {
        const int kiss = addUgyfel(str("Kiss; Anna"));
        const int abel = addUgyfel(str("Ábel Béla"));
        const int fk = addFelvetel(kiss, 2103, str("K-1"), 1000, QDate(2025, 1, 1));
        const int fa = addFelvetel(abel, 5001, str("A-1"), 1000, QDate(2025, 1, 1));
        addLevonas(fk, true, false, QDate(2025, 1, 1)); // the client only
        addLevonas(fk, false, true, QDate(2025, 1, 1)); // the legal person only
        addLevonas(fk, true, true, QDate(2025, 6, 20)); // both, from the middle of the month
        addLevonas(fk, true, true, QDate(2025, 1, 1), QDate(2025, 5, 31)); // ended before the month
        addLevonas(fk, true, true, QDate(2025, 7, 1)); // from the next month
        addLevonas(fa, true, true, QDate(2024, 3, 1), QDate(2025, 6, 1)); // ends on the month's first day
    }

    int m_jogi = 0;
    int m_cel = 0;
    int m_jogcim = 0;
    QTemporaryDir m_data;
    QByteArray m_savedData;
};

TEST_P(LevonasEllenorzesTest, ListsRowsNamingBothInForceInTheMonth)
{
    addGrants();
    struct Case {
        QDate datum;
        int kind;
        QStringList listed;
    } cases[] = {
        {QDate(2025, 6, 1), 0, {"A-1", "K-1"}}, {QDate(2025, 6, 1), 2103, {"K-1"}},
        {QDate(2025, 6, 1), 5001, {"A-1"}},     {QDate(2025, 6, 1), 2102, {}},
        {QDate(2025, 5, 1), 0, {"A-1", "K-1"}}, // the row that ended on 2025-05-31
        {QDate(2025, 7, 1), 0, {"K-1", "K-1"}}, {QDate(2024, 2, 1), 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.datum.toString(Qt::ISODate).toStdString() + " " + std::to_string(c.kind));
        EXPECT_EQ(listed(c.datum, c.kind), c.listed);
    }
}

TEST_P(LevonasEllenorzesTest, WindowListsExplainsAndWritesTheCsv)
{
    {
        FormPtr<TfLevonasEllenorzes> empty(CreateForm<TfLevonasEllenorzes>(nullptr, m_admin, QDate(2025, 6, 1), 0));
        EXPECT_TRUE(empty->isEmpty());
    }
    addGrants();
    FormPtr<TfLevonasEllenorzes> w(CreateForm<TfLevonasEllenorzes>(nullptr, m_admin, QDate(2025, 6, 1), 0));
    EXPECT_FALSE(w->isEmpty());
    EXPECT_GE(w->minimumWidth(), 800);
    EXPECT_EQ(w->size(), QSize(800, 397));
    EXPECT_TRUE(
        w->lblMagyarazat->text().startsWith(str("Néhány levonás hibás, mert az összeg utalása jogi személynek")));
    EXPECT_TRUE(w->lblMagyarazat->text().endsWith(str("Az összegek csoportos felvitele nem folytatható!")));
    EXPECT_EQ(w->lblMagyarazat->palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
    const QStringList titles{str("Ügyfél"),          str("Született"),        str("Ügyiratszám"),
                             str("Levonás kezdete"), str("Ügyfélnek utalás"), str("Jogi személynek utalás")};
    const int widths[] = {154, 65, 112, 89, 145, 123};
    ASSERT_EQ(w->dbgLevonas->model()->columnCount(), 6);
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(w->dbgLevonas->model()->headerData(c, Qt::Horizontal).toString(), titles[c]);
        EXPECT_EQ(w->dbgLevonas->columnWidth(c), widths[c]);
    }
    EXPECT_EQ(w->dbgLevonas->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(w->dbgLevonas->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(w->quLevonas->fieldByName(str("CelU"))->valueAt(0).toString(), str("Cél Cecília"));
    EXPECT_EQ(w->quLevonas->fieldByName(str("CelJ"))->valueAt(0).toString(), str("Közműszolgáltató Zrt."));

    // The file goes to the user's data folder, replacing an earlier one, and the desktop opens it.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    EXPECT_TRUE(data.startsWith(m_data.path()));
    EXPECT_EQ(LevonasEllenorzes::csvFajl(), QDir(data).filePath(str("HibasBontasok.csv")));
    writeAll(LevonasEllenorzes::csvFajl(), QByteArray(5000, 'x'));
    QStringList opened;
    ShellOpenHook = [&opened](const QString &file) {
        opened << file;
        return true;
    };
    w->btnMentes->click();
    ShellOpenHook = nullptr;
    EXPECT_EQ(opened, QStringList{LevonasEllenorzes::csvFajl()});
    EXPECT_EQ(readAll(LevonasEllenorzes::csvFajl()),
              readAll(QStringLiteral(KALVORA_TEST_DATA_DIR "/fixtures/HibasBontasok.csv")));

    whenModalShown<TfLevonasEllenorzes>([](TfLevonasEllenorzes &f) { f.btnBezaras->click(); });
    EXPECT_EQ(w->ShowModal(), 1);
}

KALVORA_DB_TEST_SUITE(LevonasEllenorzesTest);
