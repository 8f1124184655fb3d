// The welfare grant window asking every save question of its edit session with no transaction
// open, while another workstation writes at once (the session's own rules are tested without
// windows in szerkesztes/).

#include "tests/gyvszoc/tamfelv/KerdoFelvetel.h"
#include "tests/gyvszoc/tamfelv/TamFelvTestSupport.h"

#include "common/ui/administration/MainBaseMemo.h"
#include "welfare/model/grants/TamFelvRoutines.h"
#include "welfare/model/grants/TamFelvEllenorzes.h"
#include "welfare/model/grants/TamFelvGyvSzabalyok.h"
#include "welfare/model/grants/TamogatasSzerkesztes.h"
#include "platform/core/MessageBox.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/SqlRows.h"
#include "tests/support/TestModal.h"

#include <QPushButton>

using K = TamogatasSzerkesztes::KerdesFajta;

using TamogatasSzerkesztesTest = KerdoFelvetelek<TamFelvHaztartasTest>;

// While the window shows each of its save questions no transaction of its is open, and another
// connection writes at once, the grant's own row too (the lock of either engine fails at once);
// the save then goes through with what the answers said.
TEST_P(TamogatasSzerkesztesTest, AnotherWorkstationWritesWhileTheWindowAsks)
{
    const int f = kerdezoFelvetel();
    const int masik = ugyfel(QStringLiteral("Más Író"));
    auto w = szerkeszt(f);
    QSqlDatabase ablak = w->quMaster->database();
    const QString nev = QStringLiteral("tamogatas_masik_iro");
    QString hiba;
    ASSERT_TRUE(ConnectionString::parse(db->connectionString()).open(nev, &hiba)) << hiba.toStdString();
    {
        QSqlDatabase iro = QSqlDatabase::database(nev, false);
        ASSERT_TRUE(d().setLockTimeout(iro, 0));
    }
    QStringList szovegek, irasHibak;
    int nyitott = 0;
    const MessageBoxHandler elozo = setMessageBoxHandler([&](const MessageBoxRequest &r) {
        szovegek << r.text;
        // A PostgreSQL connection reads as busy while a list fetches; SQLite's flag is exact.
        if (d().isSQLite() && d().inTransaction(ablak))
            ++nyitott;
        QSqlQuery q(QSqlDatabase::database(nev, false));
        for (const QString &sql : {QStringLiteral("UPDATE SzeUgyfel SET AnyjaNeve = '%1' WHERE UgyfelID = %2")
                                       .arg(szovegek.size())
                                       .arg(masik),
                                   QStringLiteral("UPDATE EllFelvetel SET Megjegyzes = Megjegyzes WHERE FelvetelID = %1")
                                       .arg(f)})
            if (!q.exec(sql))
                irasHibak << q.lastError().text();
        return IDYES;
    });
    QString memo;
    whenModalShown<TfrmMainBaseMemo>([&](TfrmMainBaseMemo &m) {
        memo = m.Memo->toPlainText();
        m.btnKilep->click();
    });
    trigger(w.get(), w->aPostDS);
    setMessageBoxHandler(elozo);
    EXPECT_EQ(szovegek, (QStringList{QStringLiteral("Nincs kitöltve az ügyfél utalási címe, folytatja így is a mentést?"),
                                     TamFelvEllenorzes::HaztartasKerdes(), TamFelvEllenorzes::FelvehetoKerdes(),
                                     TamFelvMegszuntetes::KerdesSzoveg()}));
    EXPECT_EQ(nyitott, 0);
    EXPECT_EQ(irasHibak, QStringList());
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_TRUE(haztartasban());
    EXPECT_EQ(kotelezettsegek(f), 1);
    EXPECT_TRUE(memo.endsWith(QStringLiteral("Jogosulatlanul felvett visszafizetendő összeg összesen:32000 Ft.")))
        << memo.toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT AnyjaNeve FROM SzeUgyfel WHERE UgyfelID = ?"), {masik}).toString(),
              QStringLiteral("4"));
    QSqlDatabase::database(nev, false).close();
    QSqlDatabase::removeDatabase(nev);
}

KALVORA_DB_TEST_SUITE(TamogatasSzerkesztesTest);
