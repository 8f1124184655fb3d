// The summed payout window opened from the payments program's main window: payee P collects for
// children A and B (October 20,000 and 18,500) and for A in November (20,000), payee Q one row
// of 7,001. The lines by the degree with the fee band of the sum and the notes of the merged
// line, a branch run confirmed or refused over every row behind the lines, a second
// workstation's claim before the run, the postal summary saved as xlsx and CSV, and the eight
// summed entries.

#include "tests/programs/drumont/DrumontTestSupport.h"
#include "tests/programs/drumont/UtalasTestSupport.h"

#include "common/model/base/DataModuleOn.h"
#include "common/ui/controls/DateFromTo.h"
#include "payments/model/runs/PugyRun.h"
#include "payments/model/runs/PugyUtalasLista.h"
#include "payments/ui/runs/BasePugySumUtalas.h"
#include "payments/ui/runs/FrameCheckTamogatasJogcim.h"
#include "payments/ui/runs/FrameUtalasLevalogatas.h"
#include "payments/ui/runs/Gyermekvedelempostaiexcel.h"
#include "common/ui/output/SaveXLS.h"
#include "platform/data/ConnectionString.h"
#include "tests/payments/PugyFixture.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestFileReaders.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestSaveDialog.h"
#include "tests/support/TestPdf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace PugyRun;

// Fixture with four unpaid rows for two payees. Files of a run go to m_dir and printed lists to
// m_pdf, kept apart so that fajlok() counts the transfer files alone. The m_p ids and m_q are the
// PugyID values of the items made in SetUp.
class OsszevontUtalasTest : public DrumontDbTest, protected PugyFixture {
protected:
    void SetUp() override
    {
        DrumontDbTest::SetUp();
        // The base class may have skipped or failed, and a fatal failure there does not stop this
        // function by itself. Without the return the next steps would work on a database that was
        // not prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_pdf.isValid());
        buildPugyFixture(conn());
        // Fixes the day the filter frame takes as today, so the period it offers starts in October
        // 2025 whenever the test runs. The hook is static and outlives the form, which is why
        // TearDown clears it.
        TFrameUtalasLevalogatas::Ma = [] { return QDate(2025, 10, 10); };
        const int gyerekB = add("SzeUgyfel", "UgyfelID", "UgyfelNev", "'Kiss Bence'");
        const int felvA = felvetel(m_kiss);
        const int felvB = felvetel(gyerekB);
        m_pAOkt = tetel(felvA, QDate(2025, 10, 5), Currency::fromInt(20000));
        m_pBOkt = tetel(felvB, QDate(2025, 10, 5), Currency::fromInt(18500));
        m_pANov = tetel(felvA, QDate(2025, 11, 5), Currency::fromInt(20000));
        // The payee is changed on the item and on its breakdown rows alike. Nagy Anna then
        // collects for both children, and A's and B's October rows can merge into one line of
        // 20,000 + 18,500 = 38,500.
        for (const int pugy : {m_pAOkt, m_pBOkt, m_pANov}) {
            exec(QStringLiteral("UPDATE PugyPenzugy SET CimzettUgyfelID = ? WHERE PugyID = ?"), {m_nagy, pugy});
            exec(QStringLiteral("UPDATE PugyPenzugyBontas SET CimzettUgyfelID = ? WHERE PugyID = ?"), {m_nagy, pugy});
        }
        const int q = add("SzeUgyfel", "UgyfelID", "UgyfelNev", "'Qvári Ödön'");
        m_q = tetel(felvetel(q), QDate(2025, 10, 20), Currency::fromInt(7001));
        // Two adjoining fee bands: 300 up to 40,000 and 500 from 40,001 to 100,000. The sums
        // 38,500 and 58,500 fall on different sides of the border, while the single rows all lie
        // in the lower band.
        add("PugyUtalvanyDij", "UtalvanyDijID", "AlsoHatar, FelsoHatar, UtalvanyDij", "?, ?, ?",
            {money(0), money(40000), money(300)});
        add("PugyUtalvanyDij", "UtalvanyDijID", "AlsoHatar, FelsoHatar, UtalvanyDij", "?, ?, ?",
            {money(40001), money(100000), money(500)});
        SetStrDBParamOn(conn(), QStringLiteral("PugyAdatKuldesPath"), m_dir.path());
        // Gives the payout type the account number and the OTP identifier. The account is what the
        // tests later pick on the page of the transfer file.
        exec(QStringLiteral("UPDATE PugyUtalasTipus SET Szamlaszam = ?, OTPAzonosito = ? WHERE PugyUtalasTipusID = ?"),
             {str("11773001-00000001"), str("OTP1"), m_postai});
        add("PugyCsoportosMegbizasJogcime", "JogcimID", "JogcimKod, Jogcim, PostaBank",
            QStringLiteral("'B01', 'Segély', %1").arg(PugyFixture::d().boolLiteral(true)));
    }
    void TearDown() override
    {
        TFrameUtalasLevalogatas::Ma = {};
        if (QSqlDatabase::contains(QStringLiteral("masodik"))) {
            // Passing false keeps the lookup from opening the connection again. The temporary
            // object is gone at the end of the statement, so removeDatabase finds no copy in use,
            // and the second session is closed before the base class tears down its own.
            QSqlDatabase::database(QStringLiteral("masodik"), false).close();
            QSqlDatabase::removeDatabase(QStringLiteral("masodik"));
        }
        DrumontDbTest::TearDown();
    }

    TfrmBasePugySumUtalas *nyit(TfrmMainDrumont &w, const QString &entry)
    {
        // The function returns a pointer, and ASSERT macros work only in functions that return
        // void, hence EXPECT here. Callers check the result with ASSERT_NE.
        EXPECT_TRUE(chooseByClicks(w.MainMenu1, {str("Pénzügy"), str("Utalás"), str("Összevont utalás")}, entry));
        TfrmBasePugySumUtalas *form = nullptr;
        // The window may appear after the click has returned, so the active child is polled.
        // Another kind of window gives a null cast and the wait goes on; a timeout returns null.
        EXPECT_TRUE(testwait::until(
            [&] { return (form = qobject_cast<TfrmBasePugySumUtalas *>(w.ActiveMDIChild())) != nullptr; }));
        return form;
    }
    // October to November, every legal title, then "Lekérdezés".
    static void lekerdez(TfrmBasePugySumUtalas *f)
    {
        // Only the end of the period is typed. The start, October 1, comes from the fixed day, and
        // the log text in the run test shows the resulting span.
        EXPECT_TRUE(typeDay(f->Lekerdezes->Esedekesseg->dtpEnd, QDate(2025, 11, 30)));
        QTest::mouseClick(f->Lekerdezes->FrameCheckTamogatasJogcim1->btnTLMinden, Qt::LeftButton);
        QTest::mouseClick(f->Lekerdezes->btnLekerdezes, Qt::LeftButton);
    }
    static void mertek(TfrmBasePugySumUtalas *f, int index)
    {
        ASSERT_TRUE(choosePageOf(f->CB_OsszVonMert));
        f->CB_OsszVonMert->setFocus();
        // Steps downwards only, so index must be an existing row at or below the current one. A
        // smaller index leaves the combo unchanged.
        while (f->CB_OsszVonMert->currentIndex() < index)
            QTest::keyClick(f->CB_OsszVonMert, Qt::Key_Down);
    }
    // Chooses the account and the legal title and steps the daily number, one key press per
    // control. The OTP runs call it before clicking btnAdatkuldes.
    static void otpBeallitas(TfrmBasePugySumUtalas *f)
    {
        TFrameUtalasPenzintezetek *a = f->Allomany;
        ASSERT_TRUE(choosePageOf(a->dbluSzamlaszam));
        a->dbluSzamlaszam->setFocus();
        QTest::keyClick(a->dbluSzamlaszam, Qt::Key_Down);
        a->DBLuCB_fiok_csop->setFocus();
        QTest::keyClick(a->DBLuCB_fiok_csop, Qt::Key_Down);
        a->edtNapiSorszam->setFocus();
        QTest::keyClick(a->edtNapiSorszam, Qt::Key_Up);
    }
    // The lines as "name month amount fee", in the list's order.
    static QStringList sorok(TfrmBasePugySumUtalas *f)
    {
        QStringList out;
        Dataset &m = *f->quMaster;
        // Rows are loaded in portions, and fetchedRowCount() counts the loaded ones, so everything
        // is fetched before the loop.
        m.fetchAll();
        for (int r = 0; r < m.fetchedRowCount(); ++r) {
            const QVariant dij = m.fieldByName(QStringLiteral("UtalvanyDij"))->valueAt(r);
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(m.fieldByName(QStringLiteral("CimzettNev"))->valueAt(r).toString(),
                            m.fieldByName(QStringLiteral("EsedekesDatum"))->valueAt(r).toDate().toString(Qt::ISODate),
                            m.fieldByName(QStringLiteral("Kifizetendo"))->valueAt(r).toString(),
                            dij.isNull() ? QStringLiteral("-") : dij.toString());
        }
        return out;
    }
    QSqlDatabase masodik()
    {
        QString error;
        // The connection is opened on the first call and found by its name later. It leads to the
        // same database through a session of its own, so its claims count as those of another
        // workstation.
        if (!QSqlDatabase::contains(QStringLiteral("masodik"))) {
            EXPECT_TRUE(ConnectionString::parse(db->connectionString()).open(QStringLiteral("masodik"), &error))
                << error.toStdString();
        }
        return QSqlDatabase::database(QStringLiteral("masodik"), false);
    }

    // Returns the first value of the first row as a number, so it is not tied to COUNT queries;
    // the postal test reads a stored Tetelszam through it.
    int count(const QString &sql, const QVariantList &binds = {}) { return value(sql, binds).toInt(); }
    // Breakdown rows that are claimed by some run at the moment, whoever holds them. Paid rows are
    // recognised separately, by their UtalasDatum.
    int foglalt() { return count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugyBontas WHERE ProcessID IS NOT NULL")); }
    int fizetettSor()
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugyBontas WHERE UtalasDatum IS NOT NULL"));
    }
    QStringList fajlok() const { return QDir(m_dir.path()).entryList(QDir::Files); }

    // The value does not fit into 32 bits, so run ids have to be carried as qint64.
    static constexpr qint64 MasodikRun = 9000000002;
    int m_pAOkt = 0, m_pBOkt = 0, m_pANov = 0, m_q = 0;
    QTemporaryDir m_dir;
    QTemporaryDir m_pdf;
};

TEST_P(OsszevontUtalasTest, TheLinesFollowTheDegreeWithTheFeeBandOfTheSum)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    TfrmBasePugySumUtalas *f = nyit(*w, str("OTP fiók"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), str("Összevont utalás - OTP fiók"));
    EXPECT_EQ(f->CB_OsszVonMert->currentText(), str("Felvételre jogosult jogcímenként és és havonta külön"));
    EXPECT_FALSE(f->Allomany->cAtadAtv->isHidden());
    EXPECT_EQ(f->quMaster->recordCount(), 0);
    // Rounding is switched off so that amounts appear as entered; with it Q's 7,001 would become
    // 7,000.
    tick(f->Allomany->ChB_Kerekit, false);

    lekerdez(f);
    QStringList elso = sorok(f);
    ASSERT_EQ(elso.size(), 3) << elso.join(QLatin1Char('|')).toStdString();
    // Lines carry the first day of the month: the rows due on October 5 are found under
    // 2025-10-01. The filter compares name and date and leaves the amount and fee to the checks
    // below.
    EXPECT_EQ(elso.filter(str("Nagy Anna 2025-10-01")).size(), 1);
    EXPECT_EQ(elso.filter(str("Nagy Anna 2025-11-01")).size(), 1);
    // P's October line: 38,500 with the fee of 0-40,000.
    const Field *kif = f->quMaster->fieldByName(QStringLiteral("Kifizetendo"));
    const Field *dij = f->quMaster->fieldByName(QStringLiteral("UtalvanyDij"));
    const Field *nev = f->quMaster->fieldByName(QStringLiteral("CimzettNev"));
    const Field *esed = f->quMaster->fieldByName(QStringLiteral("EsedekesDatum"));
    // Finds a line by payee and month, so the test does not depend on the order of the list. It
    // looks at fetched rows only and returns -1 when nothing matches.
    const auto sor = [&](const QString &cimzett, const QDate &honap) {
        for (int r = 0; r < f->quMaster->fetchedRowCount(); ++r)
            if (nev->valueAt(r).toString() == cimzett && esed->valueAt(r).toDate() == honap)
                return r;
        return -1;
    };
    int r = sor(str("Nagy Anna"), QDate(2025, 10, 1));
    ASSERT_GE(r, 0);
    EXPECT_EQ(kif->valueAt(r).value<Currency>(), Currency::fromInt(38500));
    // The fee is charged once on the sum. Taken row by row, 20,000 and 18,500 would have cost 300
    // each, 600 together.
    EXPECT_EQ(dij->valueAt(r).value<Currency>(), Currency::fromInt(300));
    r = sor(str("Qvári Ödön"), QDate(2025, 10, 1));
    ASSERT_GE(r, 0);
    EXPECT_EQ(kif->valueAt(r).value<Currency>(), Currency::fromInt(7001));
    // The amount column is the third.
    EXPECT_EQ(f->MasterColumnField(2)->fieldName(), str("Kifizetendo"));

    // Every month together: P's line dated November, 58,500, in the band of the sum.
    mertek(f, 2);
    // The list is queried again after the degree was changed, which replaces the rows. They have
    // to be fetched once more before sor() can search them.
    QTest::mouseClick(f->Lekerdezes->btnLekerdezes, Qt::LeftButton);
    ASSERT_EQ(f->quMaster->recordCount(), 2);
    f->quMaster->fetchAll();
    r = sor(str("Nagy Anna"), QDate(2025, 11, 1));
    ASSERT_GE(r, 0);
    EXPECT_EQ(kif->valueAt(r).value<Currency>(), Currency::fromInt(58500));
    // 20,000 + 18,500 + 20,000 = 58,500 is above 40,000, so the upper band applies although no
    // single row reaches it.
    EXPECT_EQ(dij->valueAt(r).value<Currency>(), Currency::fromInt(500));
    EXPECT_EQ(f->quMaster->fieldByName(QStringLiteral("Jogcim"))->valueAt(r).toString(), str("Összevont"));
    EXPECT_EQ(f->quMaster->fieldByName(QStringLiteral("Tetelszam"))->valueAt(r).toInt(), 3);
    QList<int> cimletek;
    for (const char *c : {"C20000", "C10000", "C5000", "C2000", "C1000", "C500", "C200", "C100", "C50", "C20", "C10",
                          "C5", "C2", "C1"})
        cimletek << f->quMaster->fieldByName(QString::fromLatin1(c))->valueAt(r).toInt();
    // The sum broken down from the largest note: 2 x 20,000, then one each of 10,000, 5,000,
    // 2,000, 1,000 and 500 make 58,500, and nothing is left for the smaller ones.
    EXPECT_EQ(cimletek, (QList<int>{2, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    closeChildren(*w);
}

TEST_P(OsszevontUtalasTest, AConfirmedRunPaysEveryRowBehindTheLinesAndARefusedOneFreesThem)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    TfrmBasePugySumUtalas *f = nyit(*w, str("OTP fiók"));
    ASSERT_NE(f, nullptr);
    otpBeallitas(f);
    lekerdez(f);
    ASSERT_EQ(f->quMaster->recordCount(), 3);
    testpdf::PdfPresenter pdf(m_pdf.path());
    int foglaltKozben = 0;
    {
        // The callback answers the closing question and returns 0 for other boxes. The cast keeps
        // both return statements of type int, which a lambda without a declared return type
        // requires.
        Dobozok dobozok([&](const QString &text) {
            if (!kerdes(text))
                return 0;
            // Counted while the question is open, which is the moment when the rows are claimed
            // but not yet paid. Three lines stand for four rows: two in October and one in
            // November for P, one for Q.
            foglaltKozben = foglalt();
            return int(IDNO);
        });
        QTest::mouseClick(f->btnAdatkuldes, Qt::LeftButton);
    }
    EXPECT_EQ(foglaltKozben, 4);
    EXPECT_EQ(foglalt(), 0);
    EXPECT_EQ(fizetettSor(), 0);
    // The transfer file is written before the question and stays in the folder after "Nem",
    // although the claims are released and nothing is paid.
    ASSERT_EQ(fajlok().size(), 1);
    EXPECT_EQ(f->quMaster->recordCount(), 3);

    // Clears the file of the refused run, so the confirmed one starts with an empty folder.
    QDir(m_dir.path()).remove(fajlok()[0]);
    {
        Dobozok dobozok([](const QString &text) { return kerdes(text) ? int(IDYES) : 0; });
        QTest::mouseClick(f->btnAdatkuldes, Qt::LeftButton);
        ASSERT_FALSE(dobozok.szovegek.isEmpty());
        EXPECT_EQ(dobozok.szovegek.last(), str("Az utalás befejeződött"));
    }
    EXPECT_EQ(fizetettSor(), 4);
    EXPECT_EQ(foglalt(), 0);
    // The list is read again after the payment and no longer offers the paid rows.
    EXPECT_EQ(f->quMaster->recordCount(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT EventStr FROM AdmLog WHERE EventTypeID = 34")).toString(),
              str("A(z)  Összevont utalás - OTP fiók nevű ablakon 2025.10.01 - 2025.11.30 kifizetés időszak "
                  "kifizetésre került."));
    closeChildren(*w);
}

TEST_P(OsszevontUtalasTest, APostalCentreRunWritesOneRecordPerLineAndPaysTheChosenDeduction)
{
    // Kiss Béla's October item of 30,000 with its deductions: 3,600 rent to the water works and
    // 4,000 maintenance to Nagy Anna; the rest, 22,400, his own.
    levonasok();
    const int kiss = tetel(QDate(2025, 10, 5), 30000);
    // The identifier becomes the first part of the file's name, which is checked below as
    // "PEK12345.".
    exec(QStringLiteral("UPDATE PugyUtalasTipus SET ElectraAzonosito = ? WHERE PugyUtalasTipusID = ?"),
         {str("PEK12345"), m_postai});
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    TfrmBasePugySumUtalas *f = nyit(*w, str("Postai Elszámoló Központ / Electra"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Tipus().kod, 3);
    TFrameUtalasPenzintezetek *a = f->Allomany;
    ASSERT_TRUE(choosePageOf(a->dbluSzamlaszam));
    a->dbluSzamlaszam->setFocus();
    QTest::keyClick(a->dbluSzamlaszam, Qt::Key_Down);
    // Without encryption the file stays readable, so the test can measure its records.
    tick(a->cbTitkosit, false);
    tick(a->ChB_Kerekit, false);
    // The payee's own amounts and the rent, not the maintenance.
    TFrameUtalasLevalogatas *l = f->Lekerdezes;
    ASSERT_TRUE(choosePageOf(l->CLB_bontas));
    ASSERT_EQ(l->CLB_bontas->count(), 3);
    EXPECT_EQ(l->CLB_bontas->item(1)->text(), str("Lakbér"));
    // Adds the rent to what is already selected. The maintenance item stays unticked, and its row
    // must come out of the run unpaid.
    tickLine(l->CLB_bontas, 1, true);
    lekerdez(f);
    // P in October and November, Q, Kiss Béla, the water works.
    ASSERT_EQ(f->quMaster->recordCount(), 5) << sorok(f).join(QLatin1Char('|')).toStdString();
    QList<Currency> osszegek;
    for (int r = 0; r < f->quMaster->fetchedRowCount(); ++r)
        osszegek << f->quMaster->fieldByName(QStringLiteral("Kifizetendo"))->valueAt(r).value<Currency>();
    // The rent is a line of its own under the water works, not part of Kiss Béla's line, because
    // the lines are formed by the payee of the breakdown row.
    EXPECT_EQ(sorok(f).filter(str("Vízmű Zrt. 2025-10-01")).size(), 1) << sorok(f).join(QLatin1Char('|')).toStdString();
    // Sorted because the order of the lines is not under test. Kiss Béla's 22,400 is 30,000 less
    // both deductions, 3,600 and 4,000, even though only one of them is being paid.
    std::sort(osszegek.begin(), osszegek.end());
    EXPECT_EQ(osszegek,
              (QList<Currency>{Currency::fromInt(3600), Currency::fromInt(7001), Currency::fromInt(20000),
                               Currency::fromInt(22400), Currency::fromInt(38500)}));

    testpdf::PdfPresenter pdf(m_pdf.path());
    Dobozok dobozok([](const QString &text) { return kerdes(text) ? int(IDYES) : 0; });
    QTest::mouseClick(f->btnAdatkuldes, Qt::LeftButton);
    ASSERT_FALSE(dobozok.szovegek.isEmpty());
    EXPECT_EQ(dobozok.szovegek.last(), str("Az utalás befejeződött"))
        << dobozok.szovegek.join(QLatin1Char('|')).toStdString();

    // The centre's file: its header, then one item of 200 characters per line.
    ASSERT_EQ(fajlok().size(), 1) << fajlok().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(fajlok()[0].startsWith(str("PEK12345."))) << fajlok()[0].toStdString();
    QFile fajl(QDir(m_dir.path()).filePath(fajlok()[0]));
    ASSERT_TRUE(fajl.open(QIODevice::ReadOnly));
    QList<qsizetype> hosszak;
    // Splitting at the line feed leaves a carriage return at the end of a record and an empty
    // piece after the last one. The first is not counted in the length and the second is skipped.
    for (const QByteArray &sor : fajl.readAll().split('\n'))
        if (!sor.isEmpty())
            hosszak << sor.size() - (sor.endsWith('\r') ? 1 : 0);
    ASSERT_FALSE(hosszak.isEmpty());
    EXPECT_TRUE(hosszak[0] == 80 || hosszak[0] == 128) << hosszak[0];
    // Five records for five lines, although six rows stand behind them: P's two October rows share
    // one.
    EXPECT_EQ(hosszak.mid(1), (QList<qsizetype>{200, 200, 200, 200, 200}));

    // "Igen" paid every row behind the lines, the rent included; the maintenance waits.
    EXPECT_EQ(fizetettSor(), 6);
    EXPECT_EQ(foglalt(), 0);
    // The two deductions of the same item end differently: the selected rent is marked "F" and the
    // maintenance stays "N". The item itself therefore becomes "R", with part of it still open.
    EXPECT_EQ(value(QStringLiteral("SELECT Fizetve FROM PugyPenzugyBontas WHERE LevonasID = ?"), {m_levA}).toString(),
              str("F"));
    EXPECT_EQ(value(QStringLiteral("SELECT Fizetve FROM PugyPenzugyBontas WHERE LevonasID = ?"), {m_levB}).toString(),
              str("N"));
    EXPECT_EQ(value(QStringLiteral("SELECT Fizetve FROM PugyPenzugy WHERE PugyID = ?"), {kiss}).toString(), str("R"));
    EXPECT_EQ(count(QStringLiteral("SELECT Tetelszam FROM PugyTranzakcio")), 6);
    closeChildren(*w);
}

TEST_P(OsszevontUtalasTest, ARowASecondWorkstationHoldsIsLeftOutOfItsLine)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    TfrmBasePugySumUtalas *f = nyit(*w, str("OTP fiók"));
    ASSERT_NE(f, nullptr);
    otpBeallitas(f);
    tick(f->Allomany->ChB_Kerekit, false);
    // Turns on the handover list, so that the printed document can be compared with the file.
    tick(f->Allomany->cbAtadoJegyzek, true);
    lekerdez(f);
    ASSERT_EQ(f->quMaster->recordCount(), 3);

    // The second workstation claims P's October row of child A after the list was read.
    const QSqlDatabase m = masodik();
    const qint64 bontas = value(QStringLiteral("SELECT PugyBontasID FROM PugyPenzugyBontas WHERE PugyID = ?"),
                                {m_pAOkt}).toLongLong();
    // Uses the program's own claim function under a different run id. The size of sajat confirms
    // that the second workstation got the row before the first one starts its run.
    ASSERT_EQ(PugyRunClaim(m, MasodikRun, m_admin, {bontas}).sajat.size(), 1);

    testpdf::PdfPresenter pdf(m_pdf.path());
    // The amounts shown in the list while the question is open. The claimed row of 20,000 must
    // have left P's October line by then, taking it from 38,500 to 18,500.
    QList<Currency> kozben;
    Dobozok dobozok([&](const QString &text) {
        if (!kerdes(text))
            return 0;
        Dataset &l = *f->quMaster;
        l.fetchAll();
        for (int r = 0; r < l.fetchedRowCount(); ++r)
            kozben << l.fieldByName(QStringLiteral("Kifizetendo"))->valueAt(r).value<Currency>();
        return int(IDYES);
    });
    QTest::mouseClick(f->btnAdatkuldes, Qt::LeftButton);
    ASSERT_FALSE(dobozok.szovegek.isEmpty());
    // The notice about the rows left out is the first box, ahead of the question, so the user
    // decides knowing the list has shrunk.
    EXPECT_EQ(dobozok.szovegek[0], str("1 tétel másik utalásban van vagy már kifizették; kimaradnak."));
    std::sort(kozben.begin(), kozben.end());
    EXPECT_EQ(kozben, (QList<Currency>{Currency::fromInt(7001), Currency::fromInt(18500), Currency::fromInt(20000)}));
    // The file holds the re-read line, and so does the handover list.
    ASSERT_EQ(fajlok().size(), 1);
    QFile fajl(QDir(m_dir.path()).filePath(fajlok()[0]));
    ASSERT_TRUE(fajl.open(QIODevice::ReadOnly));
    QStringList tetelek = otpFiokTetelek(fajl.readAll());
    // The sort is by text and not by amount, which is why Q's 7001 stands last in the expected
    // list. An entry is "U" with the client's id, then the amount.
    tetelek.sort();
    EXPECT_EQ(tetelek, (QStringList{str("U%1 18500").arg(m_nagy), str("U%1 20000").arg(m_nagy),
                                    str("U%1 7001").arg(value(str("SELECT UgyfelID FROM EllFelvetel F JOIN PugyPenzugy P "
                                                                  "ON P.FelvetelID = F.FelvetelID WHERE P.PugyID = ?"),
                                                              {m_q}).toInt())}));
    ASSERT_EQ(pdf.files.size(), 1);
    // simplified() turns line breaks and repeated spaces in the extracted text into single spaces,
    // so an amount like "18 500" is found however the page was laid out.
    const QString lista = pdf.text().simplified();
    EXPECT_TRUE(lista.contains(str("18 500"))) << lista.toStdString();
    EXPECT_FALSE(lista.contains(str("38 500"))) << lista.toStdString();
    EXPECT_EQ(fizetettSor(), 3);
    // The run frees its own claims when it ends. The row held under the other run id must still be
    // claimed, or two workstations could pay it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugyBontas WHERE ProcessID = ?"), {MasodikRun}), 1);
    closeChildren(*w);
}

TEST_P(OsszevontUtalasTest, EverySummedEntryOpensItsKind)
{
    // The menu caption and the name in the window title are kept apart because they differ for
    // some kinds, for example "OTP Terminál" and "OTP terminál".
    struct Eset {
        const char *menu;
        const char *nev;
    };
    const Eset esetek[] = {
        {"Készpénz kifizetés", "Készpénz kifizetés"},
        {"Postai Elszámoló Központ / Electra", "Postai Elszámoló központ / Electra"},
        {"Raiffeisen Postai utalás", "Raiffeisen Postai utalás"},
        {"OTP fiók", "OTP fiók"},
        {"OTP Terminál", "OTP terminál"},
        {"GIRO (Erste Bank, Raiffeisen Bank, Takarékszövetkezet...)", "Erste Bank, Raiffeisen Bank, Takarékszövetkezet"},
        {"Raiffeisen Bank", "Raiffeisen Bank"},
        {"Volksbank", "Volksbank"},
    };
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.menu);
        TfrmBasePugySumUtalas *f = nyit(*w, str(e.menu));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), str("Összevont utalás - ") + str(e.nev));
        // The window is closed before the next entry is chosen. nyit() accepts an active window of
        // this class, so one left open could be taken for the new one.
        closeChildren(*w);
    }
    // The tool bar's summed pop-up opens the same windows.
    QWidget *button = w->ToolBar1->widgetForAction(w->tbOsszevontUtalas);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EVENTUALLY_TRUE(w->pmOsszevontUtalas->isVisible());
    // The pop-up's caption ends in three dots, unlike the entry in the main menu.
    QAction *otp = shownEntry(w->pmOsszevontUtalas, str("OTP fiók..."));
    ASSERT_NE(otp, nullptr);
    QTest::mouseClick(w->pmOsszevontUtalas, Qt::LeftButton, {}, w->pmOsszevontUtalas->actionGeometry(otp).center());
    TfrmBasePugySumUtalas *f = nullptr;
    ASSERT_TRUE(testwait::until([&] { return (f = qobject_cast<TfrmBasePugySumUtalas *>(w->ActiveMDIChild())) != nullptr; }));
    // The kind is checked by its code, 2 for the OTP branch; the postal centre's window has 3.
    EXPECT_EQ(f->Tipus().kod, 2);
    closeChildren(*w);
}

TEST_P(OsszevontUtalasTest, ThePostalSummaryListsTheLinesRoundedAndSavesThemAsXlsxAndCsv)
{
    const QString python = pythonWith(QStringLiteral("openpyxl"));
    // The saved workbook is read back through Python, so the test is skipped before any window
    // opens when the module is missing.
    if (python.isEmpty())
        GTEST_SKIP() << "python3-openpyxl is not installed (scripts/deps installs it)";
    PrivateHome home;
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    TfrmBasePugySumUtalas *f = nyit(*w, str("OTP fiók"));
    ASSERT_NE(f, nullptr);
    // The other tests untick this box, while here the default is needed: the summary is expected
    // to show rounded amounts.
    ASSERT_TRUE(f->Allomany->ChB_Kerekit->isChecked());
    lekerdez(f);
    ASSERT_EQ(f->quMaster->recordCount(), 3);

    QString cim;
    QStringList oszlopok;
    QStringList sorai;
    QStringList szuroK;
    QString javasolt;
    const QString xlsx = m_dir.filePath(QStringLiteral("posta.xlsx"));
    const QString csv = m_dir.filePath(QStringLiteral("posta.csv"));
    // The answer is registered before the menu entry is chosen, because the summary is modal. The
    // handler only collects what it sees, and the comparisons follow once the window has closed.
    whenModalShown<Tfrmgyermekvedelempostaiexcel>([&](Tfrmgyermekvedelempostaiexcel &p) {
        cim = p.windowTitle();
        // MasterColumnField returns null behind the last column, which ends the loop without a
        // column count.
        for (int c = 0; p.MasterColumnField(c); ++c)
            oszlopok << p.MasterColumnField(c)->displayLabel();
        Dataset &m = *p.quMaster;
        m.fetchAll();
        for (int r = 0; r < m.fetchedRowCount(); ++r)
            sorai << m.fieldByName(QStringLiteral("CimzettNev"))->valueAt(r).toString() + QLatin1Char(' ')
                    + QString::number(m.fieldByName(QStringLiteral("KifizetendoKerek"))->valueAt(r).value<Currency>().toDouble())
                    + QLatin1Char(' ')
                    + m.fieldByName(QStringLiteral("szama"))->valueAt(r).toString();
        for (const QString &nev : {xlsx, csv}) {
            // Both answers, for the file dialog and for TfrmSaveEXCEL, must be in place before
            // btnMentes is clicked. The first picks the filter by its beginning and supplies the
            // path, so the same button saves xlsx in one round and CSV in the next.
            SaveDialogAnswer valasz(nev == xlsx ? str("Excel") : str("CSV"), nev);
            whenModalShown<TfrmSaveEXCEL>([](TfrmSaveEXCEL &d) { d.Actok->trigger(); });
            QTest::mouseClick(p.btnMentes, Qt::LeftButton);
            szuroK = valasz.filters;
            javasolt = valasz.proposedName;
        }
        p.actOK->trigger();
    });
    ASSERT_TRUE(popupEntry(f->popupMaster, f->dbgMaster, {str("Erzsébet utalvány összesítő a postának.")}));
    // The title is filled at the start of the handler, so it alone would not show that the saves
    // are done. The wait therefore also requires that no modal window is left.
    ASSERT_TRUE(testwait::until([&] { return !cim.isEmpty() && QApplication::activeModalWidget() == nullptr; }));

    EXPECT_EQ(cim, str("Erzsébet utalvány összesítő a postának."));
    EXPECT_EQ(oszlopok, (QStringList{str("Neve"), str("Irányítószám"), str("Település"), str("Utca "), str("Házszám"),
                                     str("Összeg"), str("Jogosultak száma")}));
    // Q's 7,001 rounded to 7,000; P's October line of two rows.
    ASSERT_EQ(sorai.size(), 3) << sorai.join(QLatin1Char('|')).toStdString();
    // Name, rounded amount and number of entitled persons: P's October line of 38,500 covers two
    // children, the November one a single child.
    EXPECT_TRUE(sorai.contains(str("Nagy Anna 38500 2"))) << sorai.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(sorai.contains(str("Nagy Anna 20000 1"))) << sorai.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(sorai.contains(str("Qvári Ödön 7000 1"))) << sorai.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(szuroK, (QStringList{str("Excel file (*.xlsx)"), str("CSV pontosvesszővel tagolt (*.csv)")}));
    EXPECT_EQ(javasolt, str("Fájl"));

    const QString x = xlsxRows(python, xlsx);
    EXPECT_TRUE(x.contains(str("'Nagy Anna'"))) << x.toStdString();
    EXPECT_TRUE(x.contains(str("38500"))) << x.toStdString();
    EXPECT_TRUE(x.contains(str("'Kárász utca'"))) << x.toStdString();
    const QString c = csvRows(csv);
    EXPECT_TRUE(c.contains(str("'Nagy Anna'"))) << c.toStdString();
    EXPECT_TRUE(c.contains(str("'6720'"))) << c.toStdString();
    // Four lines in the output: the header and the three payees' lines.
    EXPECT_EQ(c.count(QLatin1Char('\n')), 4) << c.toStdString();
    closeChildren(*w);
}

// Supplies the instantiation that the TEST_P bodies above need in order to run.
KALVORA_DB_TEST_SUITE(OsszevontUtalasTest);
