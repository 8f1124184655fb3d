// Registering and changing a case in the main-number window: the values a new case is proposed,
// a template's take-over and the party pickers with the subject's macros, the save's checks and
// messages, the state moves at a save, the number from the band, the first document started at
// once and the give-back when its template picker is cancelled, and an exhausted band.

#include "tests/programs/tavrin/TavrinTestSupport.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"

#include "common/model/base/DataModule.h"
#include "platform/data/Dataset.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBControls.h"
#include "registry/model/registration/FoszamRogzites.h"
#include "registry/ui/registration/FoszamosIktatas.h"
#include "registry/ui/registration/FoszamBongeszes.h"
#include "registry/ui/registration/FoszamCimzettekLap.h"
#include "registry/ui/registration/FoszamFoadatokLap.h"
#include "registry/ui/registration/FoszamIratLista.h"
#include "registry/ui/registration/FoszamJogorvoslat.h"
#include "registry/ui/registration/FoszamKapuzas.h"
#include "registry/ui/registration/FoszamMuveletek.h"
#include "registry/ui/registration/FoszamSzereles.h"
#include "registry/ui/registration/FoszamSzerelesLap.h"
#include "registry/ui/registration/FoszamUgyLista.h"
#include "registry/ui/registration/FoszamValasztok.h"
#include "tests/support/TestModal.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

// Drives the main-number registration window by keyboard, mouse and actions, and compares what its
// datasets hold with what the database stored. SetUp lays down one book, unit, item, band,
// officer, client and legal person, so that a new case can be filled by proposals alone. A test
// then usually goes through nyit, uj, kitolt and ment, where a successful save leaves quMaster in
// Browse and a refused one in Insert. The window's pickers are static hooks shared by all windows:
// a test sets them before use, and TearDown clears them.
class FoszamRogzitesAblakTest : public tavrintest::TavrinTest {
protected:
    FoszamRogzitesAblakTest()
        : TavrinTest(QDate(2026, 3, 2))
    {
    }

    void SetUp() override
    {
        TavrinTest::SetUp();
        // The base SetUp may have skipped or failed, and that ends only the base function; without
        // this return the inserts below would run on an unprepared database.
        if (IsSkipped() || HasFatalFailure())
            return;
        const int csoport = value(str("SELECT CsoportID FROM AdmUser WHERE UserID = ?"), {m_admin}).toInt();
        for (int jog : {11009, 11010, 11035, 11047})
            grant(csoport, jog, 12);
        // Parents go in before the rows that bind their keys: unit, branch group, branch, item,
        // book, band. Each key is read back with MAX, which is right only as long as it is read
        // before another row enters the same table.
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"));
        egyseg = value(str("SELECT MAX(SzervID) FROM IktSzervEgyseg")).toLongLong();
        exec(str("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, Ev) VALUES ('A', 'Általános', 2026)"));
        exec(str("INSERT INTO IktAgazatok (AgazatCsoportID, AGAgazat, AGNev, ev) SELECT MAX(AgazatCsoportID), 'A1', "
                 "'Szervezet', 2026 FROM IktAgazatCsoport"));
        agazat = value(str("SELECT MAX(IktAgazatID) FROM IktAgazatok")).toLongLong();
        exec(str("INSERT INTO IktIrattariJel (Kod, Megnevezes, ev, IktAgazatID) VALUES ('T1', 'Tétel', 2026, ?)"),
             {agazat});
        tetel = value(str("SELECT MAX(ID) FROM IktIrattariJel")).toLongLong();
        exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID, IFIrattariJel, IFIrattariJelKod) "
                 "VALUES ('Általános', 2026, ?, ?, 'T1')"),
             {egyseg, tetel});
        konyv = value(str("SELECT MAX(IktatoKonyvID) FROM IktIktatoKonyv")).toLongLong();
        // The band runs from 1 to 50 with its upper limit in force and 40 as the next number. The
        // first case saved therefore gets 40, and a next number of 51 means that the band is used
        // up.
        exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SavFelsohatar, "
                 "SavKellFelsohatar, SzervEgysegID) VALUES ('S', ?, 1, 40, 50, 1, ?)"),
             {konyv, egyseg});
        sav = value(str("SELECT MAX(SavID) FROM IktSavok")).toLongLong();
        // The officer is tied to the signed-in user through UserID, which is how a new case comes
        // to propose an officer at all.
        exec(str("INSERT INTO Dolgozo (DolgozoNev, Aktiv, TipusID, UserID) VALUES ('Saját Előadó', 1, 1, ?)"),
             {m_admin});
        eloado = value(str("SELECT MAX(DolgozoID) FROM Dolgozo")).toLongLong();
        exec(str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES ('Kiss Anna')"));
        ugyfel = value(str("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toLongLong();
        exec(str("INSERT INTO JogiSzemely (Nev) VALUES ('Építő Kft.')"));
        jogi = value(str("SELECT MAX(JogiSzemelyID) FROM JogiSzemely")).toLongLong();
        exec(str("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama) VALUES ('Harminc nap', 30)"));
        SettingsKey::program(programRegistryKeyName()).writeString(str("Classes\\TfrmFoszamosIktatas"),
                                                                    str("MegjelenitendoTetelek"), str("3"));
    }

    // The hooks are static and outlive the test, while several of the lambdas put in them capture
    // the test's locals by reference. Left set, they would be called in a later test with
    // references to variables that no longer exist.
    void TearDown() override
    {
        FoszamUgyLista::FoszamSablonValaszto = nullptr;
        FoszamIratLista::AlszamSablonValaszto = nullptr;
        FoszamUgyLista::UgyfelValaszto = nullptr;
        FoszamUgyLista::JogiSzemelyValaszto = nullptr;
        TfrmFoszamosIktatas::BejottValaszto = nullptr;
        TfrmFoszamosIktatas::KotegeltIktatas = nullptr;
        FoszamSzerelesLap::FoszamValaszto = nullptr;
        TavrinTest::TearDown();
    }

    FormPtr<TfrmFoszamosIktatas> nyit() { return openForm(ShowFoszamosIktatasFrm(nullptr, m_admin, false)); }
    SettingsKey beallitas() { return SettingsKey::program(programRegistryKeyName()); }

    // Reads the current row of the window's dataset, so it also sees values not yet saved.
    // ugyErtek is its counterpart for what the database stored.
    static QVariant mezo(TfrmFoszamosIktatas &w, const char *nev)
    {
        return w.quMaster->fieldByName(str(nev))->value();
    }
    // A control of the window by its name; the test stops when it is missing.
    template <class T>
    static T *elem(QWidget &w, const char *nev)
    {
        T *c = w.findChild<T *>(str(nev));
        // EXPECT is used because an ASSERT can return only from a void function. A missing control
        // comes back as null, and beir, valaszt and torol check for that before they touch it.
        EXPECT_NE(c, nullptr) << nev;
        return c;
    }
    // The page of a control brought forward by its tab and the focus put on the control.
    static void fokusz(QWidget &w, QWidget *c)
    {
        ASSERT_TRUE(choosePageOf(c)) << c->objectName().toStdString();
        w.activateWindow();
        c->setFocus();
        // Activation and focus arrive through the event loop, so the focus is waited for; keys
        // sent earlier could go to another control.
        ASSERT_EVENTUALLY_EQ(QApplication::focusWidget() == c, true);
    }
    // Types into a field over what it holds.
    static void beir(QWidget &w, const char *nev, const QString &szoveg)
    {
        auto *e = elem<QWidget>(w, nev);
        ASSERT_NE(e, nullptr);
        fokusz(w, e);
        retype(e, szoveg);
    }
    // Chooses the record of a key in a look-up box by the keyboard.
    static void valaszt(QWidget &w, const char *nev, const QVariant &kulcs)
    {
        auto *box = elem<DBLookupComboBox>(w, nev);
        ASSERT_NE(box, nullptr);
        fokusz(w, box);
        // Only this helper returns when an ASSERT in it fails; the calling test goes on with the
        // failure recorded.
        ASSERT_TRUE(chooseKeyByKeys(box, kulcs)) << nev;
    }
    // Empties a look-up box by Delete.
    static void torol(QWidget &w, const char *nev)
    {
        auto *box = elem<DBLookupComboBox>(w, nev);
        ASSERT_NE(box, nullptr);
        fokusz(w, box);
        QTest::keyClick(box, Qt::Key_Delete);
    }
    // "Új" of the case list: a new case with its proposals.
    void uj(TfrmFoszamosIktatas &w)
    {
        trigger(&w, w.UgyLista().ActUjFoszam);
        ASSERT_EQ(w.quMaster->state(), DatasetState::Insert);
    }
    // A new case ready to save: a subject and the client.
    void kitolt(TfrmFoszamosIktatas &w)
    {
        beir(w, "DBETargy", str("Építési engedély"));
        valaszt(w, "DBLCBUgyfel", ugyfel);
    }
    // Only triggers the save and judges nothing, because some tests expect it to be refused. The
    // caller looks at the dataset state and the messages.
    void ment(TfrmFoszamosIktatas &w) { trigger(&w, w.aPostDS); }
    qint64 ugyDb() { return value(str("SELECT COUNT(*) FROM IktFoszam")).toLongLong(); }
    // Asks the database and not the window's own band list, so a number taken or given back is
    // seen at once.
    qint64 kovetkezo() { return value(str("SELECT SavKovetkezo FROM IktSavok WHERE SavID = ?"), {sav}).toLongLong(); }
    QVariant ugyErtek(qint64 id, const char *oszlop)
    {
        return value(str("SELECT %1 FROM IktFoszam WHERE IktFoszamID = ?").arg(str(oszlop)), {id});
    }
    // The highest key is the newest case in the table, whoever saved it, so it is read right after
    // the save it is meant for.
    qint64 utolsoUgy() { return value(str("SELECT MAX(IktFoszamID) FROM IktFoszam")).toLongLong(); }
    // Fetches the state lines one by one in LogID order, since value gives a single value per
    // query. The order matters to callers, which compare a chain of two moves.
    QStringList allapotNaplo()
    {
        QStringList sorok;
        const int n = value(str("SELECT COUNT(*) FROM AdmLog WHERE EventStr LIKE '%állapota%'")).toInt();
        // arg replaces only the numbered %1; the percent signs of the LIKE pattern are followed by
        // a letter or a quote and stay as they are.
        for (int i = 0; i < n; ++i)
            sorok << value(str("SELECT EventStr FROM AdmLog WHERE EventStr LIKE '%állapota%' ORDER BY LogID "
                               "LIMIT 1 OFFSET %1")
                               .arg(i))
                         .toString();
        return sorok;
    }

    qint64 egyseg = 0, agazat = 0, tetel = 0, konyv = 0, sav = 0, eloado = 0, ugyfel = 0, jogi = 0;
};

using FoszamRogzitesAblakOnBothEnginesTest = FoszamRogzitesAblakTest;

// With one band to choose from, the window proposes it and takes the rest from it: the book and
// unit of the band, then item T1 from the book. The officer is the one whose UserID is the
// signed-in user.
TEST_P(FoszamRogzitesAblakOnBothEnginesTest, ANewCaseTakesTheOnlyBandItsBookUnitItemAndTheUsersOfficer)
{
    auto w = nyit();
    ASSERT_TRUE(w->UgyLista().ActUjFoszam->isVisible());
    uj(*w);
    EXPECT_EQ(mezo(*w, "IFEv").toInt(), 2026);
    EXPECT_EQ(mezo(*w, "IktAllapotID").toInt(), 1);
    EXPECT_EQ(mezo(*w, "IFSavID").toLongLong(), sav);
    EXPECT_EQ(mezo(*w, "IFIktatoKonyvID").toLongLong(), konyv);
    EXPECT_EQ(mezo(*w, "IFSzervEgysegID").toLongLong(), egyseg);
    EXPECT_EQ(mezo(*w, "IFIrattariJel").toLongLong(), tetel);
    EXPECT_EQ(mezo(*w, "IFIrattariJelKod").toString(), str("T1"));
    EXPECT_EQ(mezo(*w, "IFEloado").toLongLong(), eloado);
    EXPECT_EQ(w->pageMaster->currentWidget(), w->TSFofoadatai);
    // Nothing is numbered before the save.
    EXPECT_EQ(kovetkezo(), 40);
    trigger(w.get(), w->aCancelDS);
    EXPECT_EQ(ugyDb(), 0);

    // The new-case location: a setting naming no location leaves it empty with the message.
    exec(str("INSERT INTO IktUgyiratHelye (Megnevezes) VALUES ('Irattár')"));
    const qint64 hely = value(str("SELECT MAX(ID) FROM IktUgyiratHelye")).toLongLong();
    struct Eset {
        qint64 kulcs;
        bool jo;
    };
    // A key 100 above the only location names no row, so the field stays empty and one message
    // appears; the real key fills the field silently. The setting is written before the window
    // opens in each round.
    for (const Eset &e : {Eset{hely + 100, false}, Eset{hely, true}}) {
        SCOPED_TRACE(e.kulcs);
        beallitas().writeInteger(str("Settings"), str("UjalszamUgyiratHelyeKey"), int(e.kulcs));
        auto v = nyit();
        // The message comes while the new case is being filled, so the script has to be in place
        // before uj.
        ScriptedMessageBoxes boxes;
        uj(*v);
        EXPECT_EQ(admintest::shownTexts(boxes),
                  e.jo ? QStringList() : QStringList{str("Az ügyirathely beállítása a tulajdonság ablakban nem megfelelő!")});
        EXPECT_EQ(mezo(*v, "IFUgyiratHelye").toLongLong(), e.jo ? hely : 0);
    }
}

TEST_P(FoszamRogzitesAblakOnBothEnginesTest, ATemplateAndThePartyPickersFillTheSubjectsMacros)
{
    exec(str("INSERT INTO IktSablonFoszam (IktSablonFoszamNev, IFTargy, IFIrattariJel) VALUES ('Kérelem', "
             "'<Ugyfel> ügye', ?)"),
         {tetel});
    const qint64 sablon = value(str("SELECT MAX(IktSablonFoszamID) FROM IktSablonFoszam")).toLongLong();
    int evben = 0;
    // Stands in for the template picker: it notes the year it was asked for, hands back the
    // template's key through the reference and reports acceptance with IDOK.
    FoszamUgyLista::FoszamSablonValaszto = [&](QWidget *, int, QVariant &v, int ev) {
        evben = ev;
        v = sablon;
        return IDOK;
    };
    FoszamUgyLista::UgyfelValaszto = [&](QWidget *, int, QVariant &v) {
        v = ugyfel;
        return IDOK;
    };
    FoszamUgyLista::JogiSzemelyValaszto = [&](QWidget *, int, QVariant &v) {
        v = jogi;
        return IDOK;
    };
    auto w = nyit();
    EXPECT_FALSE(w->UjMenu().foszamKozvetlen);
    ASSERT_TRUE(w->UgyLista().ActUjFoszamSablonbol->isVisible());
    trigger(w.get(), w->UgyLista().ActUjFoszamSablonbol);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(evben, 2026);
    // No officer in the template: the proposed one stays.
    EXPECT_EQ(mezo(*w, "IFEloado").toLongLong(), eloado);
    // No client is known yet, so the macro stays in the subject as text until a party is picked.
    EXPECT_EQ(mezo(*w, "IFTargy").toString(), str("<Ugyfel> ügye"));

    // "..." → "Ügyfelek": the client, and the subject's macro filled.
    EXPECT_EQ(w->UgyLista().partnerLap()->ActUgyfelValaszt->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_U));
    EXPECT_EQ(w->UgyLista().partnerLap()->ActUgyfelek->text(), str("Ügyfelek"));
    EXPECT_EQ(w->UgyLista().partnerLap()->ActJogiSzemelyek->text(), str("Jogi Személyek"));
    w->UgyLista().partnerLap()->ActUgyfelek->trigger();
    EXPECT_EQ(mezo(*w, "IFTargy").toString(), str("Kiss Anna ügye"));
    EXPECT_EQ(mezo(*w, "IFUgyfelID").toLongLong(), ugyfel);
    EXPECT_EQ(mezo(*w, "kozosID").toLongLong(), ugyfel);
    EXPECT_EQ(w->TSFofoadatai->findChild<DBLookupComboBox *>(str("DBLCBUgyfel"))->displayText(), str("Kiss Anna"));

    // A legal person instead: the client is cleared and the common id negative.
    w->UgyLista().partnerLap()->ActJogiSzemelyek->trigger();
    EXPECT_EQ(mezo(*w, "IFUgyfelID").toLongLong(), 0);
    EXPECT_EQ(mezo(*w, "IFJogiSzemelyID").toLongLong(), jogi);
    EXPECT_EQ(mezo(*w, "kozosID").toLongLong(), -jogi);
    EXPECT_EQ(w->TSFofoadatai->findChild<DBLookupComboBox *>(str("DBLCBUgyfel"))->displayText(), str("Építő Kft."));
    ment(*w);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    const qint64 id = utolsoUgy();
    EXPECT_EQ(ugyErtek(id, "IFJogiSzemelyID").toLongLong(), jogi);
    // In the window the cleared client reads as 0; in the stored row it has to be NULL.
    EXPECT_TRUE(ugyErtek(id, "IFUgyfelID").isNull());
    EXPECT_EQ(ugyErtek(id, "IFTargy").toString(), str("Kiss Anna ügye"));
    EXPECT_EQ(ugyErtek(id, "IFEloado").toLongLong(), eloado);
}

TEST_P(FoszamRogzitesAblakOnBothEnginesTest, TheSavesChecksAndMessages)
{
    const QString evHiba = str("Selejtezhetőség (év): hibás a beírt érték!\rA megfelelő érték 1900-nál nagyobb "
                               "számérték, vagy üres értékű.");
    auto w = nyit();
    // The disposal year.
    struct Ev {
        const char *szoveg;
        bool jo;
        QDate datum;
    };
    // A year is stored as its last day, so 2031 becomes 31 December 2031. 1900 itself is still
    // accepted, while 1875 is too early and 20a1 is no number.
    for (const Ev &e : {Ev{"2031", true, QDate(2031, 12, 31)}, Ev{"1900", true, QDate(1900, 12, 31)},
                        Ev{"1875", false, {}}, Ev{"20a1", false, {}}, Ev{"", true, {}}}) {
        SCOPED_TRACE(e.szoveg);
        uj(*w);
        kitolt(*w);
        beir(*w, "ESelejtezheto", str(e.szoveg));
        // Created only after the fields are filled, so that the list holds just the messages of
        // the save.
        ScriptedMessageBoxes boxes;
        ment(*w);
        if (!e.jo) {
            EXPECT_EQ(admintest::shownTexts(boxes), QStringList{evHiba});
            EXPECT_EQ(boxes.shown().value(0).icon, MB_ICONEXCLAMATION);
            EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
            // A refused save leaves the case in Insert; it has to be cancelled before the next
            // round can start a new one.
            trigger(w.get(), w->aCancelDS);
            continue;
        }
        ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << admintest::shownTexts(boxes).join(str("|")).toStdString();
        const QVariant d = ugyErtek(utolsoUgy(), "IFSelejtezesdatuma");
        // The two engines may hand a date back in different forms, so the dataset's dialect
        // converts it. NULL becomes an invalid QDate, which equals the empty one in the table
        // above.
        EXPECT_EQ(d.isNull() ? QDate() : w->quMaster->dialect().dateFromSql(d), e.datum);
    }
    // The years above have already saved some cases, so the refusals are measured against this
    // count and not against zero.
    const qint64 mentve = ugyDb();

    // The refusals, each leaving the case in edit and nothing saved.
    // The field emptied (a look-up box by Delete); the save from the first page.
    struct Hiany {
        const char *nev;
        const char *doboz;
        const char *uzenet;
        int ikon;
    };
    // Every row takes away one required value from an otherwise complete case, so exactly one
    // message can be expected. The icons differ too: subject and item give an exclamation mark,
    // unit and party an information sign.
    const Hiany hianyok[] = {
        {"no subject", "DBETargy", "A(z) \"Tárgy\" mező kitöltése kötelező!", MB_ICONEXCLAMATION},
        {"no item", "DBLCBIrattariJel", "Az 'irattári tétel' mező kitöltése kötelező!", MB_ICONEXCLAMATION},
        {"no unit", "DBLCBSzervEgyseg", "Nincs kitöltve a szervezeti egység !", MB_ICONASTERISK},
        {"no party", "DBLCBUgyfel", "Ügyfelet vagy Jogi személyt kötelező kiválasztani !", MB_ICONASTERISK},
    };
    for (const Hiany &h : hianyok) {
        SCOPED_TRACE(h.nev);
        uj(*w);
        kitolt(*w);
        // The subject is a line edit and is overwritten with nothing; the other three are look-up
        // boxes, which are emptied by Delete.
        if (qobject_cast<QLineEdit *>(elem<QWidget>(*w, h.doboz)))
            beir(*w, h.doboz, QString());
        else
            torol(*w, h.doboz);
        // Emptying the unit brought its own page forward. Going back to the first page makes sure
        // that the page TSBesorolas seen after the refusal was opened by the save.
        ASSERT_TRUE(chooseTab(elem<QTabWidget>(*w, "pageMaster"), elem<QWidget>(*w, "TSFofoadatai")));
        ScriptedMessageBoxes boxes;
        ment(*w);
        EXPECT_EQ(admintest::shownTexts(boxes), QStringList{str(h.uzenet)});
        EXPECT_EQ(boxes.shown().value(0).icon, h.ikon);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
        if (QByteArray(h.doboz) == "DBLCBSzervEgyseg") {
            EXPECT_EQ(w->pageMaster->currentWidget(), w->TSBesorolas);
        }
        trigger(w.get(), w->aCancelDS);
    }
    EXPECT_EQ(ugyDb(), mentve);

    // The unknown client picked from the party list saves client -1.
    uj(*w);
    kitolt(*w);
    // The list offers the unknown client under key 0, but the save stores -1, so it stays distinct
    // from a case with no client, which the check above refuses.
    valaszt(*w, "DBLCBUgyfel", 0);
    EXPECT_EQ(w->TSFofoadatai->findChild<DBLookupComboBox *>(str("DBLCBUgyfel"))->displayText(), str("<ismeretlen ügyfél>"));
    ment(*w);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(ugyErtek(utolsoUgy(), "IFUgyfelID").toLongLong(), -1);
    EXPECT_TRUE(ugyErtek(utolsoUgy(), "IFJogiSzemelyID").isNull());

    // The institutional registry (set before the window opens) needs no item and stores none.
    tavrinContext().SetIntezmenyiIktato(true);
    auto v = nyit();
    uj(*v);
    kitolt(*v);
    // The same missing item stopped the save in the first window; here the save has to go through
    // and leave the column NULL.
    torol(*v, "DBLCBIrattariJel");
    ment(*v);
    ASSERT_EQ(v->quMaster->state(), DatasetState::Browse);
    EXPECT_TRUE(ugyErtek(utolsoUgy(), "IFIrattariJel").isNull());
}

// A case starts in state 1 and stays there while it has no document. With a document a save moves
// it to 2, and with an archive date as well to 3. That last save still passes through 2, so the
// log gets two lines, from 1 to 2 and from 2 to 3.
TEST_P(FoszamRogzitesAblakOnBothEnginesTest, ASaveMovesTheStateWithItsAuditLines)
{
    auto w = nyit();
    for (const bool irattarba : {false, true}) {
        SCOPED_TRACE(irattarba);
        uj(*w);
        kitolt(*w);
        ment(*w);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
        const qint64 id = utolsoUgy();
        // The log lines name the case by its registration number, not by its key, and the two
        // differ here because numbering starts at 40.
        const QString szam = QString::number(ugyErtek(id, "IFFoszam").toLongLong());
        // Saved again without a document: the state stays.
        trigger(w.get(), w->aEditDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
        ment(*w);
        EXPECT_EQ(ugyErtek(id, "IktAllapotID").toInt(), 1);
        // The document is put in by SQL, past the window, so that no other save can move the
        // state. It borrows the case's key as its own, which keeps the two rounds apart.
        exec(str("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo, "
                 "IktAlszamAllapotID) VALUES (?, ?, 1, 'Kérelem', (SELECT MIN(ID) FROM IratIranya), "
                 "(SELECT MAX(ID) FROM IktElintezesiIdo), 1)"),
             {id, id});
        // Emptied just before the save under test, so that allapotNaplo returns the lines of that
        // save only.
        exec(str("DELETE FROM AdmLog"));
        trigger(w.get(), w->aEditDS);
        if (irattarba)
            beir(*w, "DBEIrattariDatum", str("2026.03.02"));
        ment(*w);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
        const auto sor = [&](const char *regi, const char *uj) {
            return str("A(z) Főszámos iktatás ügyiratai nevű ablakon  %1 főszámnak az állapota meg változott %2-ról "
                       "%3-ra .")
                .arg(szam, str(regi), str(uj));
        };
        EXPECT_EQ(ugyErtek(id, "IktAllapotID").toInt(), irattarba ? 3 : 2);
        EXPECT_EQ(allapotNaplo(), irattarba ? (QStringList{sor("Iktatott", "Folyamatban"),
                                                           sor("Folyamatban", "Irattárba helyezett")})
                                            : QStringList{sor("Iktatott", "Folyamatban")});
    }
}

// Goes through the four outcomes of starting a document with a new case: no template to offer,
// picker cancelled, picker cancelled after a later number was taken, and template accepted. The
// band's next number moves 40, 41, back to 41, then 43.
TEST_P(FoszamRogzitesAblakOnBothEnginesTest, TheNumberTheFirstDocumentAndTheGiveBack)
{
    // Without sub-number templates the first document starts at once.
    beallitas().writeBool(str("Settings"), str("UjFoszamUjalszam"), true);
    {
        auto w = nyit();
        uj(*w);
        kitolt(*w);
        ment(*w);
        const qint64 id = utolsoUgy();
        EXPECT_EQ(ugyErtek(id, "IFFoszam").toLongLong(), 40);
        EXPECT_EQ(kovetkezo(), 41);
        EXPECT_EQ(mezo(*w, "IktFoszamID").toLongLong(), id);
        // The detail dataset is already in Insert without any action of the user; saving it makes
        // document number 1 of the new case.
        EXPECT_EQ(w->quDetail->state(), DatasetState::Insert);
        // The first document is saved through the document save service as number 1.
        beir(*w, "DBEAlszamTargy", str("Kérelem"));
        trigger(w.get(), w->aPostDetailDS);
        EXPECT_EQ(w->quDetail->state(), DatasetState::Browse);
        EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktAlszam WHERE IktFoszamID = ?"), {id}).toInt(), 1);
        EXPECT_EQ(value(str("SELECT IAAlszam FROM IktAlszam WHERE IktFoszamID = ?"), {id}).toInt(), 1);
    }
    // One active sub-number template is enough to change the flow: from now on the save asks
    // whether to fill the document from a template.
    exec(str("INSERT INTO IktSablonAlszam (IktSablonAlszamNev, IATargy, IAElintIdo, Aktiv) VALUES ('A', 'T', "
             "(SELECT MAX(ID) FROM IktElintezesiIdo), 1)"));
    const qint64 alszamSablon = value(str("SELECT MAX(IktSablonAlszamID) FROM IktSablonAlszam")).toLongLong();
    int valasztva = 0;
    bool kozben = false, elfogad = false;
    // One hook serves all the later saves. It captures the flags by reference, so setting kozben
    // or elfogad between saves changes what the picker does next.
    FoszamIratLista::AlszamSablonValaszto = [&](QWidget *, int, QVariant &v) {
        ++valasztva;
        if (elfogad) {
            v = alszamSablon;
            return IDOK;
        }
        // Runs while the picker is open, after the window's case already has its number 41. The
        // service saves another case straight away and takes 42, so 41 is no longer the last
        // number given out.
        if (kozben) {
            // A colleague takes the next number meanwhile.
            IktatasService s(DataModule1->adbOmnira(), str("Más"), m_admin, programIdentity().ProgramType);
            FoszamMentes f;
            f.ev = 2026;
            f.savID = sav;
            f.mezok = {{str("IFTargy"), str("Más")}, {str("IFIrattariJel"), tetel}, {str("kozosID"), ugyfel}};
            EXPECT_TRUE(s.mentFoszam(f).ok);
        }
        return IDCANCEL;
    };
    auto w = nyit();
    const qint64 elotte = ugyDb();
    uj(*w);
    kitolt(*w);
    {
        // The single scripted answer is for the yes or no question; the message after it only
        // tells that number 41 is given back.
        ScriptedMessageBoxes boxes({IDYES});
        ment(*w);
        EXPECT_EQ(admintest::shownTexts(boxes), (QStringList{str("Kívánja az alszám adatait sablonból kitölteni?"),
                                                             str("A(z) 41 főszám visszaadásra kerül.")}));
    }
    // The picker cancelled: the number goes back and the case with it.
    EXPECT_EQ(valasztva, 1);
    EXPECT_EQ(ugyDb(), elotte);
    EXPECT_EQ(kovetkezo(), 41);
    // The window's own list has to lose the row too, not just the table.
    EXPECT_EQ(w->quMaster->recordCount(), int(elotte));

    // A later number taken meanwhile: the refusal, and the case stays.
    kozben = true;
    uj(*w);
    kitolt(*w);
    {
        ScriptedMessageBoxes boxes({IDYES});
        ment(*w);
        EXPECT_EQ(admintest::shownTexts(boxes), (QStringList{str("Kívánja az alszám adatait sablonból kitölteni?"),
                                                             str("A(z) 41 főszám visszaadásra kerül."),
                                                             str("Hiba! Nem sikerült visszagörgetni a főszámot!")}));
    }
    // Both cases stay, the window's with 41 and the other with 42, so the count grows by two and
    // the next number is 43. Giving 41 back would have let a later case receive 42 twice or left a
    // hole.
    EXPECT_EQ(ugyDb(), elotte + 2);
    EXPECT_EQ(kovetkezo(), 43);

    // A template chosen: the first document starts filled from it.
    kozben = false;
    elfogad = true;
    uj(*w);
    kitolt(*w);
    {
        ScriptedMessageBoxes boxes({IDYES});
        ment(*w);
    }
    EXPECT_EQ(ugyDb(), elotte + 3);
    ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
    EXPECT_EQ(w->quDetail->fieldByName(str("IATargy"))->value().toString(), str("T"));
    // The document was only started to look at its subject; it is cancelled so that the window is
    // not left with an unsaved row.
    w->quDetail->cancel();
}

TEST_P(FoszamRogzitesAblakOnBothEnginesTest, AnExhaustedBandStopsTheSaveAndTheBandsAreReadAgain)
{
    auto w = nyit();
    uj(*w);
    kitolt(*w);
    // Another workstation used the band up meanwhile.
    exec(str("UPDATE IktSavok SET SavKovetkezo = 51 WHERE SavID = ?"), {sav});
    ScriptedMessageBoxes boxes;
    ment(*w);
    EXPECT_EQ(admintest::shownTexts(boxes), QStringList{str("A kiválasztott főszám sávban nincs több szabad főszám!")});
    // The refusal keeps the typed case open in Insert, stores nothing and leaves the next number
    // at 51.
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(ugyDb(), 0);
    EXPECT_EQ(kovetkezo(), 51);
    // The bands were read again: the list knows the band is used up.
    const int savSor = w->quSavok->findRow(str("SavID"), sav);
    ASSERT_GE(savSor, 0);
    EXPECT_EQ(w->quSavok->fieldByName(str("SavKovetkezo"))->valueAt(savSor).toLongLong(), 51);
    trigger(w.get(), w->aCancelDS);
    EXPECT_EQ(ugyDb(), 0);
}

TEST_P(FoszamRogzitesAblakOnBothEnginesTest, TheReactionsWhileACaseIsEdited)
{
    exec(str("INSERT INTO IKTkselejtido (kod, Megnevezes, ev, honap, nap) VALUES ('5', 'Öt év', 5, 0, 0)"));
    exec(str("INSERT INTO IktUgyTipus (Megnevezes, IktAgazatID) VALUES ('Építés', ?)"), {agazat});
    const qint64 tipus = value(str("SELECT MAX(ID) FROM IktUgyTipus")).toLongLong();
    exec(str("INSERT INTO IktIrattariJel (Kod, Megnevezes, ev, IktAgazatID, ugytipusid, selejtid) VALUES ('T2', "
             "'Építés tétele', 2026, ?, ?, (SELECT MAX(ID) FROM IKTkselejtido))"),
         {agazat, tipus});
    const qint64 tetel2 = value(str("SELECT MAX(ID) FROM IktIrattariJel")).toLongLong();
    // The item needs the type's key and the type needs the item's, so the type goes in first and
    // gets its item afterwards. With both links set, choosing either one can bring the other.
    exec(str("UPDATE IktUgyTipus SET IktIratariID = ? WHERE ID = ?"), {tetel2, tipus});
    exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Adó')"));
    const qint64 ado = value(str("SELECT MAX(SzervID) FROM IktSzervEgyseg")).toLongLong();
    // A second band in the same book, for another unit. Two bands are enough to stop the window
    // from proposing one.
    exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
             "VALUES ('Adó', ?, 100, 100, ?)"),
         {konyv, ado});
    const qint64 sav2 = value(str("SELECT MAX(SavID) FROM IktSavok")).toLongLong();
    beallitas().writeBool(str("Settings"), str("IrattarijelUgytipusbol"), true);
    QVariantList kotegelt;
    // Only keeps the arguments, so that the mode, case, book and year passed on can be compared at
    // the end.
    TfrmFoszamosIktatas::KotegeltIktatas = [&](QWidget *, int, int mod, qint64 foszamID, qint64 konyvID, int ev) {
        kotegelt = {mod, foszamID, konyvID, ev};
        return true;
    };
    TfrmFoszamosIktatas::BejottValaszto = [&](QWidget *, int, int, FoszamPosta &p) {
        p.PostazoID = 77;
        p.PLeiras = str("Beérkezett kérelem");
        p.PUgyfelID = ugyfel;
        p.KozosID = ugyfel;
        p.PEloado = eloado;
        return true;
    };
    auto w = nyit();
    uj(*w);
    // Two bands offered: none is proposed; choosing one takes its unit and book.
    EXPECT_TRUE(mezo(*w, "IFSavID").isNull());
    // Both bands lie in the same book, so it is the unit that shows which band was taken.
    valaszt(*w, "DBLCBSav", sav2);
    EXPECT_EQ(mezo(*w, "IFSzervEgysegID").toLongLong(), ado);
    EXPECT_EQ(mezo(*w, "IFIktatoKonyvID").toLongLong(), konyv);
    // Delete in the item combo empties the item; the case type then brings its branch and item.
    torol(*w, "DBLCBIrattariJel");
    EXPECT_TRUE(mezo(*w, "IFIrattariJel").isNull());
    valaszt(*w, "DBLCBUgyTipus", tipus);
    EXPECT_EQ(mezo(*w, "IFAgazatID").toLongLong(), agazat);
    EXPECT_EQ(mezo(*w, "IFIrattariJel").toLongLong(), tetel2);
    // An item chosen without a case type brings its type; the hint and the dates follow it.
    torol(*w, "DBLCBUgyTipus");
    beir(*w, "DBEIrattariDatum", str("2026.03.02"));
    valaszt(*w, "DBLCBIrattariJel", tetel);
    valaszt(*w, "DBLCBIrattariJel", tetel2);
    EXPECT_EQ(mezo(*w, "IFUgyTipus").toLongLong(), tipus);
    EXPECT_TRUE(w->TSFoadatai->findChild<DBLookupComboBox *>(str("DBLCBIrattariJel"))->toolTip().endsWith(str(" - Építés tétele")))
        << w->TSFoadatai->findChild<DBLookupComboBox *>(str("DBLCBIrattariJel"))->toolTip().toStdString();
    // The archive date of 2 March 2026 and the item's term of five years give 2031.
    EXPECT_EQ(w->TSHataridok->findChild<QLineEdit *>(str("ESelejtezheto"))->text(), str("2031"));
    // The marks.
    EXPECT_FALSE(w->MegjegyzesGepelve());
    beir(*w, "DBMMegjegyzes", str("Sürgős"));
    EXPECT_TRUE(w->MegjegyzesGepelve());
    // A further predecessor added by its button from the case picker.
    FoszamSzerelesLap::FoszamValaszto = [](QWidget *, int, qint64, qint64, const QDate &, int &id,
                                                     QString &szoveg) {
        id = 1;
        szoveg = str("1/2025");
        return IDOK;
    };
    auto *egyeb = elem<QToolButton>(*w, "btnEgyebEloirat");
    ASSERT_TRUE(choosePageOf(egyeb));
    // The actions are refreshed after the page change, so that the button has its current enabled
    // state when the mouse clicks it.
    w->UpdateActions();
    QTest::mouseClick(egyeb, Qt::LeftButton);
    EXPECT_TRUE(w->EgyebEloiratJel());
    kitolt(*w);
    beir(*w, "ESelejtezheto", QString());
    ment(*w);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    const qint64 id = utolsoUgy();
    EXPECT_EQ(ugyErtek(id, "IFSzervEgysegID").toLongLong(), ado);
    EXPECT_EQ(ugyErtek(id, "IFAgazatID").toLongLong(), agazat);
    // Editing begins with the marks cleared.
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_FALSE(w->MegjegyzesGepelve());
    EXPECT_FALSE(w->EgyebEloiratJel());
    trigger(w.get(), w->aCancelDS);

    // The group wizard in mode 1 with the current case, its band's book and the year.
    EXPECT_TRUE(w->Bekotve(w->UgyLista().ActFoszamKotegelt));
    w->UgyLista().FoszamKotegelt();
    EXPECT_EQ(kotegelt, (QVariantList{1, id, konyv, 2026}));

    // A case from an incoming post item.
    EXPECT_TRUE(w->Bekotve(w->UgyLista().ActUjFoszamBejott));
    // The post item's description becomes the subject, and its client and officer fill the
    // matching fields. Its key 77 is no field of the case here but is kept by the window and read
    // through BejottPostazoID.
    w->UgyLista().UjFoszamBejott();
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(mezo(*w, "IFTargy").toString(), str("Beérkezett kérelem"));
    EXPECT_EQ(mezo(*w, "IFUgyfelID").toLongLong(), ugyfel);
    EXPECT_EQ(mezo(*w, "kozosID").toLongLong(), ugyfel);
    EXPECT_EQ(mezo(*w, "IFEloado").toLongLong(), eloado);
    EXPECT_EQ(w->BejottPostazoID(), 77);
    trigger(w.get(), w->aCancelDS);
}

// Checks the parsing of the year on its own, without window or database, hence a plain TEST with
// its own suite name.
TEST(FoszamRogzitesTest, TheDisposalYearEdit)
{
    struct Eset {
        const char *szoveg;
        bool ok;
        QDate datum;
    };
    // 1899 and 1900 mark the two sides of the lower limit. Spaces around the year are ignored,
    // while letters and a negative number are refused, and a refused text gives no date.
    for (const Eset &e : {Eset{"", true, {}}, Eset{" 1900 ", true, QDate(1900, 12, 31)},
                          Eset{"1899", false, {}}, Eset{"abc", false, {}}, Eset{"2031", true, QDate(2031, 12, 31)},
                          Eset{"-5", false, {}}}) {
        SCOPED_TRACE(e.szoveg);
        const FoszamSelejtezesiEv ev = foszamSelejtezesiEv(QString::fromUtf8(e.szoveg));
        EXPECT_EQ(ev.ok, e.ok);
        EXPECT_EQ(ev.datum, e.datum);
    }
}

KALVORA_DB_TEST_SUITE(FoszamRogzitesAblakOnBothEnginesTest);
