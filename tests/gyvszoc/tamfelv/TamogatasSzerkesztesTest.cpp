// The grant's edit session on both engines: its questions and problems read without writing,
// its save writing what the answers say in one transaction that a failing step undoes, the
// child-protection kind's rules as data, and the welfare window asking every save question with
// no transaction open, while another workstation writes at once.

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
using P = TamogatasSzerkesztes::ProblemaFajta;

class TamogatasSzerkesztesTest : public TamFelvHaztartasTest {
protected:
    // A paid (or unpaid) payment item of the grant.
    int tetel(int felv, const QDate &esedekes, qint64 osszeg, const char *fizetve = "F")
    {
        exec(QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, UtalasPenznemID,"
                            " PugyUtalasTipusID, EgyediOsszeg) VALUES (?, ?, ?, ?, 1, ?, 0)"),
             {felv, when(esedekes), d().currencyToSql(Currency::fromInt(osszeg)), QString::fromLatin1(fizetve),
              m_postai});
        return value(QStringLiteral("SELECT MAX(PugyID) FROM PugyPenzugy")).toInt();
    }
    int kotelezettsegek(int felv)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM ELL_Visszafizetendo WHERE FelvetelID = ? AND Tipus = 'S'"),
                     {felv});
    }
    bool haztartasban() { return !TamFelvJovedelem::Haztartas(conn(), m_ugyfel).isNull(); }
    // A regular grant of a kind that needs a household, for a client in none and without a
    // payment address type, with a second running grant of the kind and a July payment of
    // 42,000 after its end in July (10,000 due a month).
    int kerdezoFelvetel()
    {
        exec(QStringLiteral("UPDATE EllForma SET HaztartasKotelezo = 1 WHERE EllFormaID = 2223"));
        exec(QStringLiteral("UPDATE SzeUgyfel SET UtalasiCimTipus = NULL WHERE UgyfelID = ?"), {m_ugyfel});
        felvetel({});
        const int f = felvetel({.vege = QDate(2025, 7, 20)});
        tetel(f, QDate(2025, 7, 1), 42000);
        return f;
    }
    Tamogatas tamogatas(int felv) const
    {
        Tamogatas t;
        t.felvetel = felv;
        t.ugyfel = m_ugyfel;
        t.ellForma = 2223;
        t.jogcim = m_rendszeres;
        t.folyositas = QStringLiteral("R");
        t.felvetelDatuma = t.folyositasDatum = QDate(2025, 1, 1);
        t.megszunesDatuma = QDate(2025, 7, 20);
        t.user = m_admin;
        t.ma = QDate(2026, 3, 15);
        return t;
    }
    TamogatasSzerkesztes szoc(const Tamogatas &t)
    {
        TamogatasSzerkesztes s(conn(), TamogatasSzerkesztes::Szabalyok::Szoc());
        s.setTamogatas(t);
        s.setHaviOsszeg([](const QDate &) { return Currency::fromInt(10000); });
        return s;
    }
    static QList<K> fajtak(const QList<TamogatasSzerkesztes::Kerdes> &kerdesek)
    {
        QList<K> out;
        for (const auto &k : kerdesek)
            out << k.fajta;
        return out;
    }
};

TEST_P(TamogatasSzerkesztesTest, TheQuestionsAreReadWithoutWriting)
{
    const int f = kerdezoFelvetel();
    const TamogatasSzerkesztes s = szoc(tamogatas(f));
    const auto kerdesek = s.questions();
    EXPECT_EQ(fajtak(kerdesek), (QList<K>{K::UtalasiCim, K::KotelezoHaztartas, K::FutoEllatas, K::Visszafizetes}));
    ASSERT_EQ(kerdesek.size(), 4);
    EXPECT_EQ(kerdesek[0].szoveg, QStringLiteral("Nincs kitöltve az ügyfél utalási címe, folytatja így is a mentést?"));
    EXPECT_EQ(kerdesek[1].szoveg, TamFelvEllenorzes::HaztartasKerdes());
    EXPECT_EQ(kerdesek[1].megjelenes, TamogatasSzerkesztes::Megjelenes::MegerositesDoboz);
    EXPECT_EQ(kerdesek[2].szoveg, TamFelvEllenorzes::FelvehetoKerdes());
    EXPECT_EQ(kerdesek[3].szoveg, TamFelvMegszuntetes::KerdesSzoveg());
    EXPECT_FALSE(kerdesek[3].megallit);
    // Nothing was written and no transaction is open.
    EXPECT_FALSE(haztartasban());
    EXPECT_EQ(kotelezettsegek(f), 0);
    EXPECT_FALSE(d().inTransaction(conn()));

    // A terminated one-off grant of a client with a household asks nothing of these.
    Tamogatas t = tamogatas(f);
    t.folyositas = QStringLiteral("E");
    t.megszunt = true;
    exec(QStringLiteral("UPDATE EllForma SET HaztartasKotelezo = 0 WHERE EllFormaID = 2223"));
    EXPECT_EQ(fajtak(szoc(t).questions()), QList<K>{K::UtalasiCim});
}

TEST_P(TamogatasSzerkesztesTest, TheSaveWritesWhatTheAnswersSayInOneTransaction)
{
    const int f = kerdezoFelvetel();
    struct Eset {
        const char *nev;
        QList<K> igen;
        bool hibasLepes;
        bool haztartas;
        int kotelezettseg;
        TamFelvMegszuntetes::Uzenet::Fajta zaro;
    };
    using U = TamFelvMegszuntetes::Uzenet;
    const QList<Eset> esetek{
        {"a step fails: nothing stays", {K::KotelezoHaztartas, K::Visszafizetes}, true, false, 0, U::Nincs},
        {"No to the repayment: only its warning", {K::KotelezoHaztartas}, false, true, 0, U::Figyelmeztetes},
        {"Yes to both", {K::KotelezoHaztartas, K::Visszafizetes}, false, true, 1, U::Memo},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        TamogatasSzerkesztes::Valaszok v;
        for (K k : e.igen)
            v.valasz(k, true);
        QStringList lepesek;
        TamogatasSzerkesztes::Lepesek l;
        l.lapok = [&](const QVariant &id) { lepesek << QStringLiteral("lapok %1").arg(id.toInt()); };
        l.vegul = [&](const QVariant &) {
            lepesek << QStringLiteral("vegul");
            if (e.hibasLepes)
                throw DatasetError(QStringLiteral("A lap nem menthető."), 7);
        };
        const TamogatasSzerkesztes::Eredmeny r = szoc(tamogatas(f)).save(v, l);
        EXPECT_EQ(r.ok(), !e.hibasLepes);
        EXPECT_EQ(lepesek, (QStringList{QStringLiteral("lapok %1").arg(f), QStringLiteral("vegul")}));
        if (e.hibasLepes) {
            EXPECT_EQ(r.uzenet, QStringLiteral("A lap nem menthető."));
            EXPECT_EQ(r.kod, 7);
        }
        EXPECT_EQ(r.zaroUzenet.fajta, e.zaro);
        EXPECT_EQ(haztartasban(), e.haztartas);
        EXPECT_EQ(kotelezettsegek(f), e.kotelezettseg);
        EXPECT_FALSE(d().inTransaction(conn()));
    }
}

TEST_P(TamogatasSzerkesztesTest, ProblemsOfTheDatesTheApplicationAndThePrescriptions)
{
    const int elso = felvetel({});
    const int k = addKerelem(2223, m_rendszeres, QDate(2026, 1, 5));
    exec(QStringLiteral("UPDATE EllFelvetel SET KerelemID = ? WHERE FelvetelID = ?"), {k, elso});
    const int f = felvetel({});
    exec(QStringLiteral("CREATE TEMP TABLE temp_szerk_eloiras (EloirasDatum TIMESTAMP)"));
    struct Eset {
        const char *nev;
        std::function<void(Tamogatas &)> gepel;
        QList<P> fajtak;
        QString mezo;
    };
    const QList<Eset> esetek{
        {"nothing wrong", {}, {}, {}},
        {"receipt before issue",
         [](Tamogatas &t) {
             t.kiadmanyozas = QDate(2026, 2, 10);
             t.visszaerkezes = QDate(2026, 2, 9);
         },
         {P::Datumok}, QStringLiteral("VisszaerkezesDatum")},
        {"final date without issue", [](Tamogatas &t) { t.hatJogero = QDate(2026, 2, 10); }, {P::Datumok},
         QStringLiteral("HatJogero")},
        {"the application has a grant", [k](Tamogatas &t) { t.kerelem = k; }, {P::KerelemFoglalt},
         QStringLiteral("KerelemID")},
        {"no prescription row", [](Tamogatas &t) { t.eloirasTabla = QStringLiteral("temp_szerk_eloiras"); },
         {P::NincsEloiras}, QString()},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        Tamogatas t = tamogatas(f);
        t.megszunesDatuma = QDate();
        if (e.gepel)
            e.gepel(t);
        const auto p = szoc(t).problems();
        QList<P> fajtak;
        for (const auto &x : p)
            fajtak << x.fajta;
        EXPECT_EQ(fajtak, e.fajtak);
        if (!p.isEmpty()) {
            EXPECT_EQ(p.first().mezo, e.mezo);
        }
    }
    Tamogatas t = tamogatas(f);
    t.eloirasTabla = QStringLiteral("temp_szerk_eloiras");
    const auto p = szoc(t).problema(P::NincsEloiras);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->szoveg, QStringLiteral("A támogatáshoz nincs előírás rögzítve!"));
    EXPECT_EQ(p->lap, QStringLiteral("tsEloiras"));
    exec(QStringLiteral("DROP TABLE temp_szerk_eloiras"));
}

// The child-protection grant asks about payments after its termination and drops the unpaid
// items after it in the save; the welfare questions are not its.
TEST_P(TamogatasSzerkesztesTest, TheChildProtectionKindsRules)
{
    exec(QStringLiteral("UPDATE SzeUgyfel SET UtalasiCimTipus = NULL WHERE UgyfelID = ?"), {m_ugyfel});
    const int f = felvetel({.modul = 13, .vege = QDate(2025, 7, 20), .megszunt = true});
    tetel(f, QDate(2025, 8, 1), 10000);
    const int fizetetlen = tetel(f, QDate(2025, 9, 1), 10000, "N");
    TamogatasSzerkesztes s(conn(), TamogatasSzerkesztes::Szabalyok::Gyv());
    Tamogatas t = tamogatas(f);
    t.megszunt = true;
    s.setTamogatas(t);
    const auto kerdesek = s.questions();
    ASSERT_EQ(fajtak(kerdesek), QList<K>{K::KifizetesVegeUtan});
    EXPECT_EQ(kerdesek.first().szoveg, TamFelvGyvSzabalyok::KifizetesKerdes(1));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE PugyID = ?"), {fizetetlen}), 1);
    t.fizetetlenVege = t.megszunesDatuma;
    s.setTamogatas(t);
    ASSERT_TRUE(s.save({}).ok());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE PugyID = ?"), {fizetetlen}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ?"), {f}), 1);
    EXPECT_EQ(kotelezettsegek(f), 0);
}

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
