// The child-protection grant form's rules through the window: the copy to the other clients of
// the representative (all or nothing, back on the source grant, the flags cleared) and the
// beneficiary picker (the grant's key and end for the regular allowances, the change only of an
// open grant without application, the age and the school-start transfer type of the new child);
// the holiday meals' start from an application and end on save, each with its information; the
// per-capita income refused without a beneficiary or a family.

#include "tests/gyvszoc/tamfelv/TamFelvGyvTestSupport.h"

#include "common/ui/clients/Ugyfel.h"
#include "welfare/ui/grants/EloirasFrame.h"
#include "welfare/ui/grants/TamFelv.h"
#include "welfare/model/grants/TamFelvGyvSzabalyok.h"
#include "platform/core/MessageBox.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "tests/support/TestWait.h"
#include "tests/common/administration/AdminTestSupport.h"

#include <QLabel>

// Drives the real grant window on a test database by its actions, fields and row selection, and
// checks the dataset, the messages shown and the stored rows. The pickers and today's date are
// replaced through function members of the form, so a test sees what the window passes and decides
// the answer. Table-driven cases share one window: each puts the grant into edit or insert,
// triggers the action and cancels, so the next begins from stored data. The copy writes at once
// instead, so its failing cases undo their own preparation.
class TamFelvGyvSzabalyAblakTest : public TamFelvGyvAblakTest {
protected:
    // The clerk comes back to the open window (from the client window, say) and edits the grant.
    void szerkesztes(TfrmTamFelv &w, int felv)
    {
        {
            // The other window must really take the focus first, otherwise activating the grant
            // window would be no change. The inner block ends its life before the grant window is
            // activated.
            auto ugyfelek = open<TfrmUgyfel>();
            ugyfelek->activateWindow();
            EXPECT_EVENTUALLY_TRUE(ugyfelek->isActiveWindow());
        }
        w.activateWindow();
        EXPECT_EVENTUALLY_TRUE(w.isActiveWindow());
        // The row is chosen by key before the edit starts, so the edit does not depend on where
        // the list stood.
        EXPECT_TRUE(chooseRowByKeys(w.dbgMaster, w.quMaster, QStringLiteral("FelvetelID"), felv));
        trigger(&w, w.aEditDS);
        EXPECT_EQ(w.quMaster->state(), DatasetState::Edit);
    }
    static QVariant mezo(TfrmTamFelv &w, const char *nev)
    {
        return w.quMaster->fieldByName(QString::fromLatin1(nev))->value();
    }
    static void beir(TfrmTamFelv &w, const char *nev, const QVariant &v)
    {
        EXPECT_TRUE(enterField(w.quMaster, QString::fromLatin1(nev), v)) << QString::fromLatin1(nev).toStdString();
    }
    // A failing insert of a grant for the client.
    void hibasFelvetel(int ugyfel)
    {
        // SQLite holds the failing statement in the trigger itself, while PostgreSQL needs a
        // separate trigger function. The client's key is written into the text because such
        // statements take no bound values. Inserts for other clients still pass, so a copy can
        // fail at a chosen client.
        if (d().kind() == Dialect::Kind::SQLite) {
            exec(QStringLiteral("CREATE TRIGGER tgsz_hiba BEFORE INSERT ON EllFelvetel WHEN NEW.UgyfelID = %1"
                                " BEGIN SELECT RAISE(ABORT, 'hiba'); END")
                     .arg(ugyfel));
        } else {
            exec(QStringLiteral("CREATE FUNCTION tgsz_hiba() RETURNS trigger AS $$ BEGIN IF NEW.UgyfelID = %1 THEN"
                                " RAISE EXCEPTION 'hiba'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                     .arg(ugyfel));
            exec(QStringLiteral("CREATE TRIGGER tgsz_hiba BEFORE INSERT ON EllFelvetel FOR EACH ROW"
                                " EXECUTE FUNCTION tgsz_hiba()"));
        }
    }
    void hibasFelvetelVege()
    {
        if (d().kind() == Dialect::Kind::SQLite) {
            exec(QStringLiteral("DROP TRIGGER tgsz_hiba"));
        } else {
            // The trigger goes first, because PostgreSQL refuses to drop a function that a trigger
            // still uses.
            exec(QStringLiteral("DROP TRIGGER tgsz_hiba ON EllFelvetel"));
            exec(QStringLiteral("DROP FUNCTION tgsz_hiba()"));
        }
    }
};

TEST_P(TamFelvGyvSzabalyAblakTest, CopyToRepresentedClientsIsAllOrNothingAndReturnsToTheSource)
{
    const int szulo = ugyfel(QStringLiteral("Szülő Sára"));
    const int elso = ugyfel(QStringLiteral("Gyerek Gábor"));
    const int masodik = ugyfel(QStringLiteral("Gyerek Gizi"));
    // Grants of the same client stand on both sides of the two sources, so returning to the right
    // one cannot happen by position alone.
    gyv({.kezdete = QDate(2026, 1, 1)});
    const int forras = gyv({.kezdete = QDate(2026, 2, 1)});
    const int eloirasNelkul = gyv({.kezdete = QDate(2026, 3, 1), .eloiras = false});
    gyv({.kezdete = QDate(2026, 4, 1)});
    for (int f : {forras, eloirasNelkul})
        exec(QStringLiteral("UPDATE EllFelvetel SET KepviseloID = ?, PFelvUgyfelID = ? WHERE FelvetelID = ?"),
             {szulo, szulo, f});
    // The latest prescription is the one the copies get, at the source's start of payment.
    const QVariant penznem = value(QStringLiteral("SELECT MIN(PenznemID) FROM Penznem WHERE \"Default\" = 1"));
    exec(QStringLiteral("INSERT INTO EllEloiras (FelvetelID, EloirasDatum, PenzOsszeg, PenznemID) VALUES (?, ?, ?, ?)"),
         {forras, when(QDate(2026, 5, 1)), d().currencyToSql(Currency::fromInt(12500)), penznem});
    // Counted anew at each call, so the same lambda serves before and after an action.
    const auto felvetelek = [&] { return count(QStringLiteral("SELECT COUNT(*) FROM EllFelvetel")); };
    const auto eloirasok = [&] { return count(QStringLiteral("SELECT COUNT(*) FROM EllEloiras")); };

    auto w = nyit();
    TfrmTamFelv *ablak = w.get();
    QString valasz;
    QList<QPair<int, int>> kerdezett;
    // Stands in for the client chooser. It notes which representative was asked about and which
    // client was left out, and checks that the application's change handling is off while the
    // choice is open. The answer is read through a reference, so setting valasz later changes what
    // the next copy gets.
    TfrmTamFelv::KepviseltekValaszto = [&](QObject *, int, int kepviselo, int kiveve) {
        kerdezett << QPair(kepviselo, kiveve);
        EXPECT_TRUE(ablak->KerelemIDChangeDisabled);
        return valasz;
    };
    // The checks common to every copy, failed or not: the chooser asked once, the list back in
    // browse on the source, both flags cleared. The ASSERT inside leaves only the lambda, not the
    // test.
    const auto masol = [&](int felv) {
        kerdezett.clear();
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), felv));
        w->aKepviseltekTamogatas->trigger();
        EXPECT_EQ(kerdezett, (QList<QPair<int, int>>{{szulo, m_ugyfel}}));
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(mezo(*w, "FelvetelID").toInt(), felv) << "back on the source grant";
        EXPECT_FALSE(w->CsoportosTamogatottak);
        EXPECT_FALSE(w->KerelemIDChangeDisabled);
    };
    // The source is not where a reread list stands.
    w->quMaster->first();
    // Guards the test itself: if the first row were the source, the return to it would prove
    // nothing.
    ASSERT_NE(mezo(*w, "FelvetelID").toInt(), forras);

    // Filled by the second case's preparation and read again by its clean-up, so it must live
    // outside the table.
    int masodikFut = 0;
    struct Eset {
        const char *nev;
        int forras;
        // The clean-up must restore what the preparation changed, since the successful copy at the
        // end uses the same two clients.
        std::function<void()> elotte, utana;
        QList<int> valaszok;
        QString uzenet; // empty: any error text
    };
    // In the first two cases the obstacle concerns only the second client, so the first one's copy
    // has to be taken back too. The third fails because of the source itself.
    const QList<Eset> hibak{
        {"a database failure at the second", forras, [&] { hibasFelvetel(masodik); }, [&] { hibasFelvetelVege(); },
         {IDOK}, QString()},
        {"the second's running regular grant, answered No", forras,
         [&] { masodikFut = gyv({.ugyfel = masodik}); },
         [&] { exec(QStringLiteral("UPDATE EllFelvetel SET Megszunt = 1 WHERE FelvetelID = ?"), {masodikFut}); },
         {IDNO}, TamFelvGyvSzabalyok::FelvehetoKerdes},
        {"a source without prescription", eloirasNelkul, [] {}, [] {}, {IDOK},
         QStringLiteral("A támogatáshoz nincs előírás rögzítve!")},
    };
    // The chooser's answer is a list of client keys with a comma after the last one as well.
    valasz = QStringLiteral("%1,%2,").arg(elso).arg(masodik);
    for (const Eset &e : hibak) {
        SCOPED_TRACE(e.nev);
        e.elotte();
        // Counted after the preparation, because the second case adds a running grant of its own
        // that must not be taken for a leftover copy.
        const int f = felvetelek(), el = eloirasok();
        {
            ScriptedMessageBoxes boxes(e.valaszok);
            masol(e.forras);
            const QStringList shown = admintest::shownTexts(boxes);
            // One message for the whole copy, not one for each client.
            ASSERT_EQ(shown.size(), 1) << shown.join('|').toStdString();
            if (!e.uzenet.isEmpty()) {
                EXPECT_EQ(shown.value(0), e.uzenet);
            }
        }
        EXPECT_EQ(felvetelek(), f) << "neither grant stays";
        EXPECT_EQ(eloirasok(), el);
        e.utana();
    }

    // An empty answer: nothing asked, nothing written.
    {
        valasz.clear();
        const int f = felvetelek();
        ScriptedMessageBoxes boxes;
        masol(forras);
        EXPECT_TRUE(admintest::shownTexts(boxes).isEmpty());
        EXPECT_EQ(felvetelek(), f);
    }

    // "31,48,": a grant for each, in this order, each with its prescription.
    valasz = QStringLiteral("%1,%2,").arg(elso).arg(masodik);
    // The highest key before the copy; whatever lies above it afterwards was written by the copy,
    // and ordering by key gives the order of writing.
    const int utolso = value(QStringLiteral("SELECT MAX(FelvetelID) FROM EllFelvetel")).toInt();
    {
        ScriptedMessageBoxes boxes;
        masol(forras);
        EXPECT_TRUE(admintest::shownTexts(boxes).isEmpty()) << admintest::shownTexts(boxes).join('|').toStdString();
    }
    const QList<QVariantList> ujak = runRows(
        conn(),
        QStringLiteral("SELECT FelvetelID, UgyfelID, KepviseloID, FelvUgyiratszam, FolyositasDatum FROM EllFelvetel"
                       " WHERE FelvetelID > ? ORDER BY FelvetelID"),
        {utolso});
    ASSERT_EQ(ujak.size(), 2);
    const QList<int> kepviseltek{elso, masodik};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ujak[i][1].toInt(), kepviseltek[i]);
        EXPECT_EQ(ujak[i][2].toInt(), szulo);
        EXPECT_EQ(ujak[i][3].toString(), QStringLiteral("H-1"));
        EXPECT_EQ(d().dateFromSql(ujak[i][4]), QDate(2026, 2, 1));
        const QList<QVariantList> el = runRows(
            conn(), QStringLiteral("SELECT EloirasDatum, PenzOsszeg, PenznemID FROM EllEloiras WHERE FelvetelID = ?"),
            {ujak[i][0]});
        // One prescription for each copy, joined from two sources: the amount of 12500 is from the
        // one of 1 May, the date is the source's start of payment, 1 February.
        ASSERT_EQ(el.size(), 1);
        EXPECT_EQ(d().dateFromSql(el[0][0]), QDate(2026, 2, 1));
        EXPECT_EQ(d().currencyFromSql(el[0][1]), Currency::fromInt(12500));
        EXPECT_EQ(el[0][2].toInt(), penznem.toInt());
    }
    // The reread list shows them.
    const QList<int> lista = ids(*w->quMaster);
    EXPECT_TRUE(lista.contains(ujak[0][0].toInt()) && lista.contains(ujak[1][0].toInt()));
    // Rereading the list for the new rows must not move the window off the source.
    EXPECT_EQ(mezo(*w, "FelvetelID").toInt(), forras);
}

TEST_P(TamFelvGyvSzabalyAblakTest, BeneficiaryPickerGetsTheGrantAndItsEndForTheRegularAllowances)
{
    const int rgyvk = addTitle(1101, QStringLiteral("Rendszeres pénzbeli"), QStringLiteral("R"));
    const int rgyk = addTitle(1201, QStringLiteral("Rendszeres kedvezmény"), QStringLiteral("R"));
    // The terms used when a grant has no end: one year and ten days for the first title, sixty
    // days for the second.
    exec(QStringLiteral("UPDATE EllJogcim SET Futamido_ev = 1, Futamido_nap = 10 WHERE JogcimID = ?"), {rgyvk});
    exec(QStringLiteral("UPDATE EllJogcim SET Futamido_nap = 60 WHERE JogcimID = ?"), {rgyk});
    mindenForma(m_admin);
    struct Adott {
        QVariant felvetel, vege;
    };
    // Stays empty until the picker is called, which tells a picker never opened from one opened
    // with null values.
    std::optional<Adott> adott;
    // Only records what it was given and cancels, so the grant keeps its beneficiary.
    TfrmTamFelv::UgyfelValaszto = [&](QObject *, int, QVariant &, const QVariant &felvetel, const QVariant &vege) {
        adott = Adott{felvetel, vege};
        return IDCANCEL;
    };
    const int veggel = gyv({.jogcim = rgyvk, .forma = 1101, .kezdete = QDate(2025, 3, 31), .vege = QDate(2026, 12, 31)});
    const int futamidos = gyv({.jogcim = rgyvk, .forma = 1101, .kezdete = QDate(2025, 3, 31)});
    const int napos = gyv({.jogcim = rgyk, .forma = 1201, .kezdete = QDate(2026, 1, 1)});
    // This grant has an end too, yet the picker must get neither key nor end, because its kind is
    // not one of the two regular allowances.
    const int mas = gyv({.vege = QDate(2026, 12, 31)});
    const struct {
        const char *nev;
        int felv;
        int varFelvetel;
        QDate varVege;
    } esetek[] = {
        {"1101 with its end", veggel, veggel, QDate(2026, 12, 31)},
        {"1101 without end: a year and ten days", futamidos, futamidos, QDate(2026, 4, 10)},
        {"1201 without end: sixty days", napos, napos, QDate(2026, 3, 2)},
        {"another kind", mas, -1, QDate()},
    };
    auto w = nyit();
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.nev);
        adott.reset();
        szerkesztes(*w, e.felv);
        const QVariant vege = mezo(*w, "MegszunesDatuma");
        w->aUgyfel->trigger();
        ASSERT_TRUE(adott.has_value());
        EXPECT_EQ(adott->felvetel.toInt(), e.varFelvetel);
        EXPECT_EQ(adott->vege.toDate(), e.varVege);
        // An empty value also converts to an invalid date, so the null is checked separately.
        EXPECT_EQ(adott->vege.isNull(), !e.varVege.isValid());
        EXPECT_EQ(mezo(*w, "MegszunesDatuma"), vege) << "the term's end is only given to the picker";
        trigger(w.get(), w->aCancelDS);
    }

    // A new grant has no key yet.
    trigger(w.get(), w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    beir(*w, "EllFormaID", 1201);
    beir(*w, "JogcimID", rgyk);
    beir(*w, "FolyositasDatum", QDateTime(QDate(2026, 6, 15), QTime(0, 0)));
    // Cleared last, so the end given to the picker can come only from the term: 15 June plus sixty
    // days is 14 August 2026.
    beir(*w, "MegszunesDatuma", QVariant());
    adott.reset();
    w->aUgyfel->trigger();
    ASSERT_TRUE(adott.has_value());
    // The key is -1 as for another kind of grant, but here the end is still given.
    EXPECT_EQ(adott->felvetel.toInt(), -1);
    EXPECT_EQ(adott->vege.toDate(), QDate(2026, 8, 14));
    trigger(w.get(), w->aCancelDS);
}

TEST_P(TamFelvGyvSzabalyAblakTest, BeneficiaryPickerChangesOnlyAnOpenGrantWithoutApplication)
{
    // The last day of the year puts the two birth dates on either side of a birthday: born 31
    // December 2011 is 15 today, born 1 January 2012 still 14.
    TfrmTamFelv::Ma = [] { return QDate(2026, 12, 31); };
    const int gyerek = ugyfel(QStringLiteral("Új Gyerek"));
    exec(QStringLiteral("UPDATE SzeUgyfel SET SzulIdo = ? WHERE UgyfelID = ?"), {when(QDate(2011, 12, 31)), gyerek});
    int eredmeny = IDOK;
    TfrmTamFelv::UgyfelValaszto = [&](QObject *, int, QVariant &u, const QVariant &, const QVariant &) {
        // The child is written back even when the answer is Cancel, so the window has to go by the
        // result and not by the changed value.
        u = gyerek;
        return eredmeny;
    };
    const int nyitott = gyv({});
    const int kerelmes = gyv({});
    exec(QStringLiteral("UPDATE EllFelvetel SET KerelemID = ? WHERE FelvetelID = ?"),
         {addKerelem(2223, m_rendszeres13, QDate(2025, 1, 1)), kerelmes});
    // Terminated eleven days before the test's today, so the refusal concerns a grant already
    // closed.
    const int megszunt = gyv({.vege = QDate(2026, 12, 20), .megszunt = true});
    const struct {
        const char *nev;
        int felv;
        int eredmeny;
        bool csere;
    } esetek[] = {
        {"OK on an open grant", nyitott, IDOK, true},
        {"Cancel", nyitott, IDCANCEL, false},
        {"OK with an application linked", kerelmes, IDOK, false},
        {"OK on a terminated grant", megszunt, IDOK, false},
    };
    auto w = nyit();
    // The first two cases use the same grant: cancelling the edit brings the old beneficiary back,
    // which the second relies on.
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.nev);
        // The birth date removed as the client window stores it.
        runStatement(conn(), QStringLiteral("UPDATE SzeUgyfel SET SzulIdo = NULL WHERE UgyfelID = ?"), {m_ugyfel});
        szerkesztes(*w, e.felv);
        EXPECT_TRUE(w->lbEletkor->text().isEmpty()) << "no birth date, no age";
        // Born a day later than the new child: the reopened client list gives the age.
        exec(QStringLiteral("UPDATE SzeUgyfel SET SzulIdo = ? WHERE UgyfelID = ?"), {when(QDate(2012, 1, 1)), m_ugyfel});
        eredmeny = e.eredmeny;
        w->aUgyfel->trigger();
        EXPECT_EQ(mezo(*w, "UgyfelID").toInt(), e.csere ? gyerek : m_ugyfel);
        // The age follows whoever remains the beneficiary. It appears as 14 even after Cancel, so
        // the client data are read again whatever the picker answered.
        EXPECT_EQ(w->lbEletkor->text(), e.csere ? QStringLiteral("15") : QStringLiteral("14"));
        trigger(w.get(), w->aCancelDS);
    }
}

TEST_P(TamFelvGyvSzabalyAblakTest, SchoolStartTransferTypeFollowsThePickedChild)
{
    exec(QStringLiteral("INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (5010,"
                        " 'Beiskolázási támogatás', 'P', 13)"));
    const int beiskolazasi = addTitle(5010, QStringLiteral("Beiskolázási"), QStringLiteral("E"));
    mindenForma(m_admin);
    // Adds a transfer type and returns its key, taken as the highest one just after the insert.
    const auto utalas = [&](const QString &nev) {
        exec(QStringLiteral("INSERT INTO PugyUtalasTipus (PugyUtalasTipus, DBTipus) VALUES (?, 2)"), {nev});
        return value(QStringLiteral("SELECT MAX(PugyUtalasTipusID) FROM PugyUtalasTipus")).toInt();
    };
    const int keszpenz = utalas(QStringLiteral("Készpénzes kifizetés"));
    const int termeszet = utalas(QStringLiteral("Természetbeni juttatás"));
    // Puts the postal type under the same DBTipus as the two new ones, so that value does not set
    // the three apart.
    exec(QStringLiteral("UPDATE PugyUtalasTipus SET DBTipus = 2 WHERE PugyUtalasTipusID = ?"), {m_postai});
    const int gyerek = ugyfel(QStringLiteral("Iskolás Ida"));
    TfrmTamFelv::UgyfelValaszto = [&](QObject *, int, QVariant &u, const QVariant &, const QVariant &) {
        u = gyerek;
        return IDOK;
    };
    const int felv = gyv({.jogcim = beiskolazasi, .forma = 5010, .kezdete = QDate(2026, 6, 1)});
    auto w = nyit();
    const struct {
        const char *tipus;
        bool onkormanyzati;
        int utalas;
    } esetek[] = {
        {"K", false, keszpenz}, {"F", false, keszpenz}, {"I", false, keszpenz}, {"I", true, termeszet},
        {"B", false, m_postai},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(std::string(e.tipus) + (e.onkormanyzati ? " kept by the local government" : ""));
        // Stored before the edit begins, so the picked child's data are already in place when the
        // window looks them up.
        exec(QStringLiteral("UPDATE SzeUgyfel SET KozoktIntTipus = ?, OnkKozoktInt = ? WHERE UgyfelID = ?"),
             {QString::fromLatin1(e.tipus), e.onkormanyzati ? 1 : 0, gyerek});
        szerkesztes(*w, felv);
        // Each case must start from the postal type; a value left from the case before would hide
        // a missing change, and for type B it would look like a wrong one.
        ASSERT_EQ(mezo(*w, "UtalasTipusID").toInt(), m_postai);
        w->aUgyfel->trigger();
        EXPECT_EQ(mezo(*w, "UgyfelID").toInt(), gyerek);
        EXPECT_EQ(mezo(*w, "UtalasTipusID").toInt(), e.utalas);
        trigger(w.get(), w->aCancelDS);
    }
}

TEST_P(TamFelvGyvSzabalyAblakTest, HolidayMealsStartFromTheApplicationAndEndOnSave)
{
    const int etkezes = addTitle(5013, QStringLiteral("Szünidei étkeztetés"), QStringLiteral("R"));
    // Only month and day of these two dates count. The year 2000 is in neither result, and the end
    // even lies before the start in the calendar year.
    exec(QStringLiteral("UPDATE EllJogcim SET OktKezdete = ?, OktVege = ? WHERE JogcimID = ?"),
         {when(QDate(2000, 9, 1)), when(QDate(2000, 6, 15)), etkezes});
    mindenForma(m_admin);
    // Decided on 20 August, submitted on 5 August.
    exec(QStringLiteral("INSERT INTO EllKerelem (ModulID, UgyfelID, KerelmezoID, BeadasDatuma, Ugyiratszam, EllFormaID,"
                        " JogcimID, Allapot, AllapotDatum, UgyintezoID, Jogallas, EgyfoJov) VALUES (13, ?, ?, ?, 'K-55/2025',"
                        " 5013, ?, 'E', ?, ?, 1, ?)"),
         {m_ugyfel, m_ugyfel, when(QDate(2025, 8, 5)), etkezes, when(QDate(2025, 8, 20)), m_dolgozo,
          d().currencyToSql(Currency::fromInt(41250))});
    const int kerelem = value(QStringLiteral("SELECT MAX(KerelemID) FROM EllKerelem")).toInt();
    auto w = nyit();
    trigger(w.get(), w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    {
        ScriptedMessageBoxes boxes({IDOK});
        // Entering the application is what fills the grant: form, dates and file number follow
        // from it, and the start is announced at once.
        beir(*w, "KerelemID", kerelem);
        EXPECT_EQ(admintest::shownTexts(boxes), QStringList{QStringLiteral("A jogosultság kezdete beállítva: 2025.09.01")});
    }
    EXPECT_EQ(mezo(*w, "EllFormaID").toInt(), 5013);
    // The grant's date is the day of the decision, not the day of submission.
    EXPECT_EQ(mezo(*w, "FelvetelDatuma").toDate(), QDate(2025, 8, 20));
    // The first 1 September after the decision of 20 August 2025, so payment starts later than the
    // grant was decided.
    EXPECT_EQ(mezo(*w, "FolyositasDatum").toDate(), QDate(2025, 9, 1));
    EXPECT_EQ(mezo(*w, "FelvUgyiratszam").toString(), QStringLiteral("K-55/2025"));
    beir(*w, "UgyintezoID", m_dolgozo);
    beir(*w, "UtalasTipusID", m_postai);
    // A grant not yet saved has no key for its prescriptions, so they wait in the frame's own
    // table, whose name the frame gives.
    exec(QStringLiteral("INSERT INTO %1 (EloirasDatum, PenzOsszeg, PenznemID) SELECT ?, ?, MIN(PenznemID) FROM Penznem"
                        " WHERE \"Default\" = 1")
             .arg(w->frEloiras->TableName()),
         {when(QDate(2025, 9, 1)), d().currencyToSql(Currency::fromInt(3000))});
    // The row was written past the frame, so it has to reread its table before the save can count
    // on it.
    w->frEloiras->RefreshtbFrTable();
    // More answers than the one message expected, so an unexpected message is answered and then
    // appears in the comparison below.
    ScriptedMessageBoxes boxes({IDOK, IDOK, IDOK});
    trigger(w.get(), w->aPostDS);
    const QStringList shown = admintest::shownTexts(boxes);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << shown.join('|').toStdString();
    // The end is the first 15 June after the start of 1 September 2025, hence in 2026. It is set
    // during the save, not when the application is entered.
    EXPECT_EQ(shown, QStringList{QStringLiteral("A jogosultság vége beállítva: 2026.06.15")});
    const QVariant felv = value(QStringLiteral("SELECT FelvetelID FROM EllFelvetel WHERE KerelemID = ?"), {kerelem});
    ASSERT_FALSE(felv.isNull());
    // Read from the table and not from the form, to show that the end set on save was really
    // stored.
    EXPECT_EQ(d().dateFromSql(value(QStringLiteral("SELECT MegszunesDatuma FROM EllFelvetel WHERE FelvetelID = ?"), {felv})),
              QDate(2026, 6, 15));
}

TEST_P(TamFelvGyvSzabalyAblakTest, PerCapitaIncomeNeedsABeneficiaryInAFamily)
{
    const int felv = gyv({});
    auto w = nyit();
    const struct {
        const char *nev;
        bool uj;
        QString uzenet, felirat;
    } esetek[] = {
        {"a new grant without beneficiary", true, QStringLiteral("Nincs Ügyfél választva!"), QStringLiteral("Hiba")},
        {"a beneficiary outside any family", false, QStringLiteral("Az ügyfél nem szerepel családban."), QString()},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.nev);
        // The first case needs a new grant, where no beneficiary is chosen yet; the second edits a
        // stored one whose client belongs to no family.
        if (e.uj) {
            trigger(w.get(), w->aInsertDS);
            ASSERT_TRUE(mezo(*w, "UgyfelID").isNull());
        } else {
            szerkesztes(*w, felv);
        }
        const QVariant jov = mezo(*w, "FelvEgyFoJov");
        ScriptedMessageBoxes boxes({IDOK});
        w->aEgyfoJov->trigger();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().value(0).text, e.uzenet);
        // The caption is compared only where the case names one.
        if (!e.felirat.isEmpty()) {
            EXPECT_EQ(boxes.shown().value(0).caption, e.felirat);
        }
        // A refusal leaves no trace: the field keeps its value, the flag stays false and no income
        // row exists under the window's handle.
        EXPECT_EQ(mezo(*w, "FelvEgyFoJov"), jov);
        EXPECT_FALSE(w->jovment_1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = ?"), {w->JovHandle()}), 0);
        trigger(w.get(), w->aCancelDS);
    }
}

// TEST_P bodies run only for the parameters of an instantiated suite, so the tests above depend on
// this registration.
KALVORA_WINDOW_TEST_SUITE(TamFelvGyvSzabalyAblakTest);
