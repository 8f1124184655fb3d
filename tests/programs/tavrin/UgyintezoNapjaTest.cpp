// A registry clerk's day from an empty database through the program's real main window, by
// keys and clicks only, on both engines: the first administrator, the login, the set-up chain
// registration leads through (year opening, a unit, a book and its band, a branch, a handling
// time, a case-file location, a case type, a disposal code and an archive item), a client with
// an address, a case with two documents, finding it, exporting the case list, lending it and
// taking it back, and disposing of it; each step checked as the clerk sees it.

#include "tests/programs/tavrin/IktatoNapTestSupport.h"

#include <QLineEdit>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

using namespace admintest;
using namespace iktatonap;

class UgyintezoNapjaTest : public IktatoNapTest {
protected:
    // The registration window: a new case of the client, then its two documents.
    void foszamKetAlszammal()
    {
        const QStringList uzenetek = menu("actFoszamos");
        EXPECT_EQ(uzenetek, QStringList());
        m_ablak = aktiv<TfrmFoszamosIktatas>();
        ASSERT_NE(m_ablak, nullptr);
        auto *w = m_ablak;
        w->Kapuzas();
        ASSERT_TRUE(w->UgyLista().ActUjFoszam->isVisible());
        EXPECT_TRUE(gomb(w, w->UgyLista().ActUjFoszam).isEmpty());
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        gepel(w->TSFofoadatai->findChild<DBEdit *>(str("DBETargy")), str("Építési engedély"));
        auto *ugyfel = gyerek<DBLookupComboBox>(w, "DBLCBUgyfel");
        EXPECT_TRUE(chooseByKeys(ugyfel, [&] { return ugyfel->currentText().startsWith(str("Kiss Anna")); }));
        fulre(w->pageMaster, w->TSFoadatai);
        auto *tipus = gyerek<DBLookupComboBox>(w, "DBLCBUgyTipus");
        EXPECT_TRUE(chooseByKeys(tipus, str("Alapítás")));
        EXPECT_TRUE(chooseByKeys(w->TSFoadatai->findChild<DBLookupComboBox *>(str("DBLCBIrattariJel")), [&] { return w->TSFoadatai->findChild<DBLookupComboBox *>(str("DBLCBIrattariJel"))->currentText().contains(m_tetelKod); }));
        auto *hely = gyerek<DBLookupComboBox>(w, "DBLCBUgyiratHelye");
        EXPECT_TRUE(chooseByKeys(hely, str("Irattár")));
        EXPECT_EQ(gomb(w, w->aPostDS), QStringList());
        ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(gyerek<DBEdit>(w, "DBEFoszam")->text(), str("1"));
        m_foszamID = w->quMaster->fieldByName(str("IktFoszamID"))->asLargeInt();
        // Printing the case's officer sheet is not offered: its report is not registered.
        w->Kapuzas();
        EXPECT_FALSE(w->Muveletek().ActEloadoiIv->isVisible());

        for (const QString &targy : {str("Kérelem"), str("Hiánypótlás")}) {
            SCOPED_TRACE(targy.toStdString());
            w->Kapuzas();
            if (w->quDetail->state() != DatasetState::Insert) {
                EXPECT_TRUE(gomb(w, w->IratLista().ActUjAlszamKozvetlen).isEmpty());
            }
            ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
            gepel(gyerek<DBEdit>(w, "DBEAlszamTargy"), targy);
            EXPECT_TRUE(chooseByKeys(gyerek<DBLookupComboBox>(w, "DBLCBElintIdo"), str("Harminc nap")));
            EXPECT_EQ(gomb(w, w->aPostDetailDS), QStringList());
            EXPECT_EQ(w->quDetail->state(), DatasetState::Browse);
        }
        EXPECT_EQ(w->quDetail->recordCount(), 2);
    }

    // Another two workstations register at the same time, each on its own connection: every
    // case gets a number of its own, with no gap after the clerk's first.
    void ketMunkaallomas()
    {
        const qint64 sav = m_ablak->quMaster->fieldByName(str("IFSavID"))->value().toLongLong();
        // The others' cases as the clerk's: the same client, item, type and unit.
        QVariantMap ugy;
        for (const char *mezo : {"IFIrattariJel", "kozosID", "IFUgyTipus", "IFSzervEgysegID"})
            ugy.insert(str(mezo), m_ablak->quMaster->fieldByName(str(mezo))->value());
        ugy.insert(str("IFTargy"), str("Útfelbontás"));
        std::atomic<int> hibak{0};
        std::mutex uzenetZar;
        QStringList uzenetek;
        const auto munkaallomas = [&](int sorszam) {
            const QString nev = str("nap_munkaallomas_%1").arg(sorszam);
            {
                if (!ConnectionString::parse(db->connectionString()).open(nev)) {
                    ++hibak;
                    return;
                }
                const IktatasService s(QSqlDatabase::database(nev, false), str("Főszámos iktatás"), -1000,
                                       programIdentity().ProgramType);
                for (int i = 0; i < 3; ++i) {
                    FoszamMentes uj;
                    uj.ev = 2026;
                    uj.savID = sav;
                    uj.mezok = ugy;
                    const IktatasEredmeny e = s.mentFoszam(uj);
                    if (!e.ok) {
                        ++hibak;
                        const std::lock_guard<std::mutex> zar(uzenetZar);
                        uzenetek << e.uzenet;
                    }
                }
                QSqlDatabase::database(nev, false).close();
            }
            QSqlDatabase::removeDatabase(nev);
        };
        std::thread a(munkaallomas, 1), b(munkaallomas, 2);
        a.join();
        b.join();
        EXPECT_EQ(hibak.load(), 0) << uzenetek.join(QLatin1Char('|')).toStdString();

        // The clerk's list, read anew, shows numbers 1 to 7, each once.
        EXPECT_EQ(gomb(m_ablak, m_ablak->actRefreshMaster), QStringList());
        QList<int> szamok;
        Field *foszam = m_ablak->quMaster->fieldByName(str("IFFoszam"));
        for (int r = 0; r < m_ablak->quMaster->recordCount(); ++r)
            szamok << foszam->valueAt(r).toInt();
        std::sort(szamok.begin(), szamok.end());
        EXPECT_EQ(szamok, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    }

    // The case found by its subject in the filter row.
    void kereses()
    {
        auto *w = m_ablak;
        auto *szuro = w->plMasterFilter->findChild<QLineEdit *>(str("fcdbgMasterIFTargy"));
        ASSERT_NE(szuro, nullptr);
        gepel(szuro, str("építési"));
        ASSERT_EVENTUALLY_TRUE(!w->timMaster->isActive() && !w->InRefreshMaster());
        ASSERT_EQ(w->quMaster->recordCount(), 1);
        EXPECT_EQ(w->quMaster->fieldByName(str("IFTargy"))->asString(), str("Építési engedély"));
        EXPECT_EQ(w->quMaster->fieldByName(str("IFFoszam"))->asInteger(), 1);
        EXPECT_EQ(w->quDetail->recordCount(), 2);
        gepel(szuro, QString());
        ASSERT_EVENTUALLY_TRUE(!w->timMaster->isActive() && !w->InRefreshMaster());
        EXPECT_EQ(w->quMaster->recordCount(), 7);
        EXPECT_TRUE(sorra(w->dbgMaster, "IFFoszam", 1));
    }

    // The case list saved as a workbook and read back by an independent reader.
    void exportalas()
    {
        auto *w = m_ablak;
        PrivateHome home;
        const QString fajl = path(str("ugyiratok.xlsx"));
        {
            ScriptedMessageBoxes boxes;
            SaveDialogAnswer valasz(str("Excel"), fajl);
            WindowDriver driver;
            driver.on<TfrmSaveEXCEL>(
                [](TfrmSaveEXCEL &f) { f.findChild<QPushButton *>(str("bOk"))->click(); });
            // "Mentés Fájlba" of the case grid's menu.
            w->UpdateActions();
            ASSERT_TRUE(w->popupMaster->actions().contains(w->FileSaveAsMasterExport));
            ASSERT_TRUE(w->FileSaveAsMasterExport->isVisible());
            ASSERT_TRUE(w->FileSaveAsMasterExport->isEnabled());
            w->FileSaveAsMasterExport->trigger();
            EXPECT_TRUE(valasz.answered);
            EXPECT_EQ(driver.seen, QStringList{str("TfrmSaveEXCEL")});
            EXPECT_EQ(shownTexts(boxes), QStringList());
        }
        const QString python = pythonWith(str("openpyxl"));
        ASSERT_FALSE(python.isEmpty()) << "python3-openpyxl is not installed";
        ASSERT_TRUE(QFile::exists(fajl)) << QDir(path(QString())).entryList().join(QLatin1Char(' ')).toStdString();
        // The heading and the seven cases.
        const QString sorok = xlsxRows(python, fajl);
        EXPECT_EQ(sorok.count(QLatin1Char('\n')), 8) << sorok.toStdString();
        EXPECT_TRUE(sorok.contains(str("'Építési engedély'"))) << sorok.toStdString();
    }

    // An employee who borrows and checks, and a lending book of the year.
    void dolgozoEsKolcsonzesiKonyv()
    {
        EXPECT_TRUE(menu("actEloado").isEmpty());
        auto *dolgozok = aktiv<TfrmDolgozo>();
        ASSERT_NE(dolgozok, nullptr);
        EXPECT_TRUE(gomb(dolgozok, dolgozok->aInsertDS).isEmpty());
        gepel(dolgozok->edDolgozoNev, str("Kovács Éva"));
        EXPECT_EQ(gomb(dolgozok, dolgozok->aPostDS), QStringList());
        EXPECT_EQ(dolgozok->quMaster->state(), DatasetState::Browse);
        closeChildren(*m_main);

        EXPECT_TRUE(menu("Actkolcsonzesikonyvek").isEmpty());
        auto *konyvek = aktiv<TfrmKolcsonzesikonyvek>();
        ASSERT_NE(konyvek, nullptr);
        EXPECT_TRUE(gomb(konyvek, konyvek->aInsertDS).isEmpty());
        gepel(konyvek->DBEMegnevezes, str("Kölcsönzések"));
        EXPECT_EQ(gomb(konyvek, konyvek->aPostDS), QStringList());
        EXPECT_EQ(konyvek->quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(konyvek->quMaster->recordCount(), 1);
        closeChildren(*m_main);
    }

    // The case lent from the registration window and taken back.
    void kolcsonzes()
    {
        EXPECT_TRUE(menu("actFoszamos").isEmpty());
        m_ablak = aktiv<TfrmFoszamosIktatas>();
        ASSERT_NE(m_ablak, nullptr);
        auto *w = m_ablak;
        ASSERT_TRUE(sorra(w->dbgMaster, "IFFoszam", 1));
        w->Kapuzas();
        ASSERT_TRUE(w->Muveletek().ActIratKiemeles->isVisible());
        EXPECT_EQ(w->Muveletek().ActIratKiemeles->text(), str("Irat kiemelése"));
        QStringList uzenetek;
        bool kolcsonozve = false;
        whenModalShown<TfrmKolcsonzesitetelek>([&](TfrmKolcsonzesitetelek &d) {
            EXPECT_EQ(d.quDetail->state(), DatasetState::Insert);
            EXPECT_TRUE(chooseByKeys(d.DBLCKolcsonzo, str("Kovács Éva")));
            // The purpose is added in its code table from the form's "...".
            whenModalShown<TfrmKodTablak>([&](TfrmKodTablak &k) {
                EXPECT_TRUE(gomb(&k, k.aInsertDS).isEmpty());
                gepel(k.edMegnevezes, str("Ügyintézés"));
                EXPECT_EQ(gomb(&k, k.aPostDS), QStringList());
                EXPECT_EQ(k.quMaster->state(), DatasetState::Browse);
                gomb(&k, k.actOK);
            });
            d.UpdateActions();
            QTest::mouseClick(gyerek<QAbstractButton>(&d, "btnCel"), Qt::LeftButton);
            EXPECT_TRUE(chooseByKeys(d.DBLCCel, str("Ügyintézés")));
            EXPECT_EQ(d.DBLCHely->currentText(), str("Irattár"));
            uzenetek = gomb(&d, d.aPostDetailDS);
            kolcsonozve = d.quDetail->state() == DatasetState::Browse;
            gomb(&d, d.actOK);
        });
        EXPECT_EQ(gomb(w, w->Muveletek().ActIratKiemeles), QStringList());
        EXPECT_EQ(uzenetek, QStringList());
        EXPECT_TRUE(kolcsonozve);
        ASSERT_TRUE(sorra(w->dbgMaster, "IFFoszam", 1));
        EXPECT_EQ(w->quMaster->fieldByName(str("IktAllapotID"))->asInteger(), 6);

        // Taken back: the item of the loan, the returner, OK.
        w->Kapuzas();
        EXPECT_EQ(w->Muveletek().ActIratKiemeles->text(), str("Irat visszavétele"));
        bool visszaveve = false;
        whenModalShown<TfrmKolcsonzesitetelek>([&](TfrmKolcsonzesitetelek &d) {
            EXPECT_TRUE(gomb(&d, d.aEditDetailDS).isEmpty());
            fulre(d.pageDetail, d.TSVisszavetel);
            EXPECT_TRUE(chooseByKeys(d.DBLCVisszavevo, str("Kovács Éva")));
            uzenetek = gomb(&d, d.aPostDetailDS);
            visszaveve = d.quDetail->state() == DatasetState::Browse;
            gomb(&d, d.actOK);
        });
        EXPECT_EQ(gomb(w, w->Muveletek().ActIratKiemeles), QStringList());
        EXPECT_EQ(uzenetek, QStringList());
        EXPECT_TRUE(visszaveve);
        ASSERT_TRUE(sorra(w->dbgMaster, "IFFoszam", 1));
        EXPECT_EQ(w->quMaster->fieldByName(str("IktAllapotID"))->asInteger(), 7);
        w->Kapuzas();
        EXPECT_EQ(w->Muveletek().ActIratKiemeles->text(), str("Irat kiemelése"));
    }

    // The case placed in the archive: its disposal date follows from the item's one year.
    void irattarba()
    {
        auto *w = m_ablak;
        ASSERT_TRUE(sorra(w->dbgMaster, "IFFoszam", 1));
        EXPECT_TRUE(gomb(w, w->aEditDS).isEmpty());
        ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
        fulre(w->pageMaster, w->TSHataridok);
        gepel(gyerek<QWidget>(w, "DBEIrattariDatum"), str("2026.03.12"));
        EXPECT_EQ(gomb(w, w->aPostDS), QStringList());
        ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
        ASSERT_TRUE(sorra(w->dbgMaster, "IFFoszam", 1));
        EXPECT_EQ(w->TSHataridok->findChild<DBEdit *>(str("DBESelejtezesDatuma"))->text(), str("2027.03.12"));
        closeChildren(*m_main);
    }

    // The disposal states, a disposal book of 2027 with the case, carried out.
    void selejtezes()
    {
        EXPECT_TRUE(menu("ActSelejtezesallapotai").isEmpty());
        auto *allapotok = aktiv<TfrmSelejtezesallapotai>();
        ASSERT_NE(allapotok, nullptr);
        EXPECT_TRUE(gomb(allapotok, allapotok->aInsertDS).isEmpty());
        gepel(allapotok->edMegnevezes, str("Nyitott"));
        for (QAbstractButton *jog : std::initializer_list<QAbstractButton *>{
                 allapotok->cbCanModify, allapotok->cbCanInsert, allapotok->cbCanInsertDetail,
                 allapotok->cbCanModifyDetail, allapotok->cbCanDeleteDetail})
            QTest::mouseClick(jog, Qt::LeftButton, {}, QPoint(4, jog->height() / 2));
        EXPECT_EQ(gomb(allapotok, allapotok->aPostDS), QStringList());
        EXPECT_EQ(allapotok->quMaster->recordCount(), 1);
        closeChildren(*m_main);

        EXPECT_TRUE(menu("Actselejtezes").isEmpty());
        auto *s = aktiv<TfrmSelejtezes>();
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(gomb(s, s->aInsertDS).isEmpty());
        ASSERT_EQ(s->quMaster->state(), DatasetState::Insert);
        // Saved empty: what the refusal names as required is on the open page, within reach.
        const QStringList uresen = gomb(s, s->aPostDS);
        EXPECT_FALSE(uresen.isEmpty());
        for (const QString &mezo : tavrintest::requiredFieldsInReach(uresen, {s->quMaster}))
            EXPECT_TRUE(mezo.endsWith(str(": ok"))) << mezo.toStdString();
        ASSERT_EQ(s->quMaster->state(), DatasetState::Insert);
        EXPECT_TRUE(chooseByKeys(s->cbEvSzam, str("2027")));
        EXPECT_TRUE(chooseByKeys(s->cbEllenorizte, str("Kovács Éva")));
        EXPECT_TRUE(chooseByKeys(s->cbSzervEgyseg, str("Titkárság")));
        // The ordering document picked in the document collector: the case's first document.
        whenModalShown<TfrmIratGyujto>([&](TfrmIratGyujto &g) {
            EXPECT_TRUE(sorra(g.dbgMaster, "FoszamID", m_foszamID));
            EXPECT_TRUE(sorra(g.dbgDetail, "IAAlszam", 1));
            g.UpdateActions();
            g.actOK->trigger();
        });
        QTest::mouseClick(gyerek<QAbstractButton>(s, "btnEngedelyezes"), Qt::LeftButton);
        EXPECT_EQ(gyerek<DBEdit>(s, "edEngiktatoszam")->text(), str("1-1/2026"));
        const QStringList mentes = gomb(s, s->aPostDS);
        EXPECT_EQ(mentes, QStringList());
        EXPECT_EQ(tavrintest::requiredFieldsInReach(mentes, {s->quMaster}), QStringList());
        ASSERT_EQ(s->quMaster->state(), DatasetState::Browse);

        // The book filled with the cases due in its year: the clerk's case.
        s->UpdateActions();
        ASSERT_TRUE(s->Acttetelek->isVisible());
        EXPECT_EQ(gomb(s, s->Acttetelek), QStringList());
        ASSERT_EQ(s->quDetail->recordCount(), 1);
        EXPECT_EQ(s->quDetail->fieldByName(str("IktFoszamID"))->asLargeInt(), m_foszamID);
        EXPECT_EQ(gomb(s, s->Actselejtezes, {IDYES}),
                  QStringList{str("A selejtezést a kijelölt tételeken végre akarja hajtani?")});
        EXPECT_TRUE(s->quDetail->fieldByName(str("Selejtezve"))->asBoolean());
        closeChildren(*m_main);

        // The registration window shows the case disposed of.
        EXPECT_TRUE(menu("actFoszamos").isEmpty());
        m_ablak = aktiv<TfrmFoszamosIktatas>();
        ASSERT_NE(m_ablak, nullptr);
        ASSERT_TRUE(sorra(m_ablak->dbgMaster, "IFFoszam", 1));
        EXPECT_EQ(m_ablak->quMaster->fieldByName(str("IktAllapotID"))->asInteger(), 8);
    }

    TfrmFoszamosIktatas *m_ablak = nullptr;
    qint64 m_foszamID = 0;
};

TEST_P(UgyintezoNapjaTest, ARegistryClerksDayFromAnEmptyDatabase)
{
    ASSERT_NO_FATAL_FAILURE(elsoIndulas());
    ASSERT_NO_FATAL_FAILURE(konyvElott());
    ASSERT_NO_FATAL_FAILURE(evkezdes());
    ASSERT_NO_FATAL_FAILURE(egysegKonyvSav());
    ASSERT_NO_FATAL_FAILURE(agazat());
    ASSERT_NO_FATAL_FAILURE(idoEsHely());
    ASSERT_NO_FATAL_FAILURE(ugytipus());
    ASSERT_NO_FATAL_FAILURE(selejtezesiKod());
    ASSERT_NO_FATAL_FAILURE(irattariTetel());
    ASSERT_NO_FATAL_FAILURE(ugyfel());
    ASSERT_NO_FATAL_FAILURE(foszamKetAlszammal());
    ASSERT_NO_FATAL_FAILURE(ketMunkaallomas());
    ASSERT_NO_FATAL_FAILURE(kereses());
    ASSERT_NO_FATAL_FAILURE(exportalas());
    ASSERT_NO_FATAL_FAILURE(irattarba());
    ASSERT_NO_FATAL_FAILURE(dolgozoEsKolcsonzesiKonyv());
    ASSERT_NO_FATAL_FAILURE(kolcsonzes());
    closeChildren(*m_main);
    ASSERT_NO_FATAL_FAILURE(selejtezes());
}

KALVORA_DB_TEST_SUITE(UgyintezoNapjaTest);
