// The registry's settings sheet: the defaults of an empty key, OK writing every value and Cancel
// none, the news counter, the location keys, the track bar, the print boxes' dependencies, F9,
// and the deletion of a year's registration data with its four steps.

#include "tests/programs/tavrin/TavrinTestSupport.h"

#include "common/ui/administration/MainBase.h"
#include "common/ui/base/IgenKerdes.h"
#include "common/ui/controls/DatePickers.h"
#include "database/Routines.h"
#include "platform/settings/SettingsKey.h"
#include "registry/model/registers/IktatasPropertySheetService.h"
#include "registry/ui/shell/Iktatasdatumbellitas.h"
#include "registry/ui/registers/IktatasPropertySheet.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestText.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestCombo.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QTimer>

using namespace admintest;
using namespace tavrintest;

namespace {

// A box of the sheet by its caption.
QCheckBox *iktPSDoboz(TfrmIktatasPropertySheet &s, const char *felirat)
{
    // The caption must match in full, and the first box that has it is returned.
    for (QCheckBox *b : s.findChildren<QCheckBox *>())
        if (b->text() == str(felirat))
            return b;
    // The failure is recorded without ending the test, so callers must check for null before using
    // the box.
    ADD_FAILURE() << "no box " << felirat;
    return nullptr;
}

// As whenModalShown, but the handler is dropped with the guard when its window never came.
class IktPSValaszok {
public:
    // The timers have no parent, so this list owns them. Deleting them here also stops those whose
    // window never came; left running, they could answer a window opened later by another step.
    ~IktPSValaszok() { qDeleteAll(m_timers); }

    template <class T>
    void amikor(std::function<void(T &)> handler)
    {
        auto *timer = new QTimer;
        m_timers << timer;
        timer->setInterval(10);
        // The timer ticks while the modal window runs its own event loop, which is how the handler
        // gets to work although the code that opened the window is still blocked. Handler and
        // timer are captured by value, as this function has returned by then.
        QObject::connect(timer, &QTimer::timeout, [timer, handler] {
            QWidget *modal = QApplication::activeModalWidget();
            T *window = qobject_cast<T *>(modal);
            // The awaited window may be modal itself or may be the content of a ModalFrame; in the
            // second case the content is what has to be of type T.
            if (auto *frame = qobject_cast<ModalFrame *>(modal))
                window = qobject_cast<T *>(frame->content());
            // Nothing modal yet, or a window of another type: the timer keeps running and looks
            // again in 10 ms.
            if (!window)
                return;
            // Stopped before the handler runs, because the handler may process events itself and a
            // further tick would then call it again on the same window. Each handler thus runs
            // once at most.
            timer->stop();
            handler(*window);
        });
        timer->start();
    }

private:
    QList<QTimer *> m_timers;
};

} // namespace

// Fixture for the settings sheet. A test prepares the program's settings key or the database,
// works in the sheet through the handler given to lap, and then reads the key again to see what
// was stored. The processing date is 10 June 2025, which the year deletion shows as the starting
// value of its date.
class IktatasPropertySheetTest : public TavrinTest {
protected:
    IktatasPropertySheetTest()
        : TavrinTest(QDate(2025, 6, 10))
    {
    }

    SettingsKey kulcs() const { return SettingsKey::program(programRegistryKeyName()); }
    // The raw bytes of the settings file, for comparing the whole store at once. A file that
    // cannot be opened gives an empty array.
    QByteArray tarolt() const
    {
        QFile f(kulcs().fileName(ProgramSettingsSection));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Shows the sheet; handler works in it and closes it. The modal result.
    int lap(std::function<void(TfrmIktatasPropertySheet &)> handler, int user = 0)
    {
        // Set up before the sheet is shown, because ShowIktatasPropertySheet returns just when the
        // sheet closes. The handler has to end with OK or Cancel, or the call would not come back.
        whenModalShown<TfrmIktatasPropertySheet>(std::move(handler));
        return ShowIktatasPropertySheet(nullptr, 1, user ? user : m_admin);
    }
};

TEST_P(IktatasPropertySheetTest, AnEmptyKeyShowsTheDefaultsAndOkWritesEveryValue)
{
    // Ties a stored value's name to the caption of its box and to its default, so that one table
    // serves both the check of the sheet and the check of what OK wrote.
    struct Doboz {
        const char *ertek;
        const char *felirat;
        bool alap;
    };
    const Doboz dobozok[] = {
        {"KilepesMegerosit", "Kilépéskor kérdés", false},
        {"Adatokviewlogolas", "Iktatott adatok megtekintését rögzítse az esemény naplóban.", false},
        {"IrattarijelUgytipusbol", "Irattári tétel beállítása ügytípus alapján", false},
        {"EgyIktatoKonyvLatszodik", "Iktatáskor csak egy Iktatókönyv adatai látszódjanak", false},
        {"iktatoA3nyomtatas", "Főszámos Iktatókönyv álló A3 méretben történő nyomtatása", false},
        {"Alapertelemezetteloadoivbellitasa", "Alapértelmezett főszámos előadói ív beállítása:", false},
        {"Alapertelemezetteloadoivnyomtatasikep", "Nyomtatási kép megjelenítése", true},
        {"KellLt", "Irattári jelben jelenjen meg a levéltári kód.", false},
        {"Irataritetelfa", "Irattári tételeket kiválasztását ágazati fa struktúrában lehessen kiválasztani", false},
        {"Adatlapkiallitoazeloado", "Az adatlap kiállítója az ügyirat előadója legyen.", false},
        {"Eladoiviratmintabol", "Előadói ív nyomtatása iratmintából történik", false},
        {"EloadoiIvA3nyomtatas", "Előadói ív nyomtatása A3 méretben", false},
        {"A3nyomtatasMagyarazattal", "Kódok magyarázata is kerüljön rá.", false},
        {"UjFoszamUjalszam", "Új főszám felvitele esetén az első új alszámot is be lehessen vinni.", false},
        {"UjalszamUgyiratHelyeChecked", "Új főszám és alszám felvétele után az ügyirat helye", false},
        {"UtolsoElintezveUgyiratHelyeChecked", "Utolsó alszám elintézése után az ügyirat helye", false},
        {"Defaulteloadomegjegyzese", "Főszámos iktatásnál megjegyezze az utolsó előadót.", true},
        {"Javitasvisible", "A főképernyőn megjelenjenek a program újdonságai:", false},
    };
    const int eredmeny = lap([&](TfrmIktatasPropertySheet &s) {
        EXPECT_EQ(s.windowTitle(), str("Tulajdonságok"));
        // Hidden pages are left out, so the comparison covers what the user sees and in what
        // order.
        QStringList lapok;
        for (int i = 0; i < s.PageControl1->count(); ++i)
            if (s.PageControl1->isTabVisible(i))
                lapok << s.PageControl1->tabText(i);
        EXPECT_EQ(lapok,
                  (QStringList{str("Alkalmazás"), str("Iktatás beállításai"), str("Főszámos iktatás beállítása"),
                               str("Speciális")}));
        EXPECT_EQ(s.ebMasterColor->text(), str("Elsődleges táblázatszín"));
        EXPECT_EQ(s.ebDetailColor->text(), str("Másodlagos táblázatszín"));
        for (const Doboz &d : dobozok) {
            if (QCheckBox *b = iktPSDoboz(s, d.felirat)) {
                EXPECT_EQ(b->isChecked(), d.alap) << d.ertek;
            }
        }
        EXPECT_EQ(TfrmPropertySheet::BoxColor(s.ebLevelelkuldesiszin), QColor(Qt::white));
        EXPECT_EQ(s.edRevexaDBFpath->text(), QDir(MainProgramFolder()).filePath(str("Backup")));
        EXPECT_EQ(s.edIratmintaPath->text(), QDir(MainProgramFolder()).filePath(str("Iratminta")));
        EXPECT_TRUE(s.edEloadoiv->text().isEmpty());
        EXPECT_EQ(s.cbAlszamtargyvalaszt->currentText(), str("Tárgy"));
        // isHidden asks for the widget's own state. isVisible would also be false just because its
        // page is not in front, and so would prove nothing here.
        EXPECT_TRUE(s.edAlszamtargy->isHidden());
        for (QComboBox *c :
             {s.cbUjalszamUgyiratHelyeKey, s.cbUjalszamUgyiratRegiHelyeKey, s.cbUtolsoElintezveUgyiratHelyeKey}) {
            // No location is chosen while the box belonging to it is unticked; OK stores this
            // empty choice as 0, as the table of integers below expects.
            EXPECT_EQ(c->currentIndex(), -1);
            EXPECT_FALSE(c->isEnabled());
        }
        EXPECT_EQ(s.tbCommandTimeout->value(), 100);
        EXPECT_EQ(s.tbCommandTimeout->minimum(), 10);
        EXPECT_EQ(s.tbCommandTimeout->maximum(), 300);
        EXPECT_EQ(s.lbCommandTimeout->text(), str("100 mp"));
        EXPECT_TRUE(s.btnIktatasUrit->isHidden());
        s.OKBtn->click();
    });
    EXPECT_EQ(eredmeny, IDOK);
    const SettingsKey k = kulcs();
    const QString &S = ProgramSettingsSection;
    for (const Doboz &d : dobozok) {
        EXPECT_TRUE(k.valueExists(S, str(d.ertek))) << d.ertek;
        // Read with the opposite of the default as fallback: KilepesMegerosit is expected false
        // and read with true, so a value that was not written cannot pass as a correct one.
        EXPECT_EQ(k.readBool(S, str(d.ertek), !d.alap), d.alap) << d.ertek;
    }
    // What the untouched sheet stores as numbers: white as 0xFFFFFF, an empty location as 0, the
    // track bar's 100 under both quMaster and COMMANDTIMEOUT, and 6 for the news counter because
    // its box is unticked.
    const std::pair<const char *, int> egeszek[] = {
        {"Levelelkuldesiszingrid", 0xFFFFFF},
        {"Alapertelemezetteloadoiv", 0},
        {"Alszamtargyvalaszt", 1},
        {"UjalszamUgyiratHelyeKey", 0},
        {"UjalszamUgyiratRegiHelyeKey", 0},
        {"UtolsoElintezveUgyiratHelyeKey", 0},
        {"quMaster", 100},
        {"COMMANDTIMEOUT", 100},
        {"Javitasvisible_number", 6},
    };
    for (const auto &[nev, ertek] : egeszek)
        EXPECT_EQ(k.readInteger(S, str(nev), -1), ertek) << nev;
    // The subject label is stored as text beside its index: item 1 goes with 'Tárgy'.
    EXPECT_EQ(k.readString(S, str("Alszamtargy")), str("Tárgy"));
    EXPECT_EQ(k.readString(S, str("RevexaDBFpath")), QDir(MainProgramFolder()).filePath(str("Backup")));
    EXPECT_EQ(k.readString(S, str("IratmintaPath")), QDir(MainProgramFolder()).filePath(str("Iratminta")));
    EXPECT_FALSE(k.readString(S, str("Levelelkuldesiszin")).isEmpty());
}

TEST_P(IktatasPropertySheetTest, CancelWritesNothingTheNewsCounterLocationsAndTheTrackBar)
{
    exec(str("INSERT INTO IktUgyiratHelye (Megnevezes) VALUES ('Irattár')"));
    exec(str("INSERT INTO IktUgyiratHelye (Megnevezes) VALUES ('Előadó')"));
    // The ids are given by the database, so they are read back by name rather than assumed.
    const int irattar = value(str("SELECT ID FROM IktUgyiratHelye WHERE Megnevezes = 'Irattár'")).toInt();
    const int eloado = value(str("SELECT ID FROM IktUgyiratHelye WHERE Megnevezes = 'Előadó'")).toInt();
    const QString &S = ProgramSettingsSection;
    {
        SettingsKey k = kulcs();
        k.writeBool(S, str("Javitasvisible"), true);
        k.writeBool(S, str("UjalszamUgyiratHelyeChecked"), true);
        k.writeInteger(S, str("UjalszamUgyiratHelyeKey"), irattar);
        k.writeInteger(S, str("UjalszamUgyiratRegiHelyeKey"), eloado);
        // A location key is stored here although its box is unticked. The sheet must ignore it and
        // open that combo empty.
        k.writeBool(S, str("UtolsoElintezveUgyiratHelyeChecked"), false);
        k.writeInteger(S, str("UtolsoElintezveUgyiratHelyeKey"), irattar);
        k.writeInteger(S, str("Alszamtargyvalaszt"), 2);
        k.writeString(S, str("Alszamtargy"), str("Határozat"));
        // The values must be in the file before tarolt() reads its bytes, otherwise the snapshot
        // would not hold them.
        k.sync();
    }
    const QByteArray elotte = tarolt();

    // Cancel: the changes are dropped.
    EXPECT_EQ(lap([](TfrmIktatasPropertySheet &s) {
                  // A box and the track bar are both changed, so that Cancel really has something
                  // to drop.
                  s.cbKellLt->click();
                  EXPECT_TRUE(slideTo(s.tbCommandTimeout, 250));
                  s.CancelBtn->click();
              }),
              IDCANCEL);
    // Comparing bytes covers the whole file, including values this test does not name.
    EXPECT_EQ(tarolt(), elotte);

    // The stored keys: a location only when its box is ticked; the free text of "Egyéb".
    lap([&](TfrmIktatasPropertySheet &s) {
        // Each item carries its location's id as data, so the stored id is compared with that and
        // not with a position in the list.
        EXPECT_EQ(s.cbUjalszamUgyiratHelyeKey->currentData().toInt(), irattar);
        EXPECT_EQ(s.cbUjalszamUgyiratRegiHelyeKey->currentData().toInt(), eloado);
        EXPECT_TRUE(s.cbUjalszamUgyiratHelyeKey->isEnabled());
        EXPECT_TRUE(s.lbUjalszamUgyiratRegiHelye->isEnabled());
        EXPECT_EQ(s.cbUtolsoElintezveUgyiratHelyeKey->currentIndex(), -1);
        EXPECT_FALSE(s.cbUtolsoElintezveUgyiratHelyeKey->isEnabled());
        EXPECT_FALSE(s.edAlszamtargy->isHidden());
        EXPECT_EQ(s.edAlszamtargy->text(), str("Határozat"));
        EXPECT_TRUE(s.cbJavitasvisible->isChecked());
        // The other location box ticked: its combo opens empty and is stored as 0.
        s.cbUtolsoElintezveUgyiratHelye->click();
        EXPECT_TRUE(s.cbUtolsoElintezveUgyiratHelyeKey->isEnabled());
        EXPECT_EQ(s.cbUtolsoElintezveUgyiratHelyeKey->currentIndex(), -1);
        // Unticking clears the first group's choices.
        s.cbUjalszamUgyiratHelye->click();
        // Both combos of this group held a stored location. Clearing them means that OK overwrites
        // the two ids with 0.
        EXPECT_EQ(s.cbUjalszamUgyiratHelyeKey->currentIndex(), -1);
        EXPECT_FALSE(s.cbUjalszamUgyiratRegiHelyeKey->isEnabled());
        // "Intézkedés": the label is the item's text.
        EXPECT_TRUE(chooseIndexByKeys(s.cbAlszamtargyvalaszt, 0));
        EXPECT_TRUE(s.edAlszamtargy->isHidden());
        // The box was stored as ticked, so this click unticks it, which sets the counter to 6.
        s.cbJavitasvisible->click();
        EXPECT_TRUE(slideTo(s.tbCommandTimeout, 150));
        EXPECT_EQ(s.lbCommandTimeout->text(), str("150 mp"));
        s.OKBtn->click();
    });
    SettingsKey k = kulcs();
    EXPECT_TRUE(k.readBool(S, str("UtolsoElintezveUgyiratHelyeChecked"), false));
    EXPECT_EQ(k.readInteger(S, str("UtolsoElintezveUgyiratHelyeKey"), -1), 0);
    // Again the fallback is the opposite of the expected value, so the check needs a stored false.
    EXPECT_FALSE(k.readBool(S, str("UjalszamUgyiratHelyeChecked"), true));
    EXPECT_EQ(k.readInteger(S, str("UjalszamUgyiratHelyeKey"), -1), 0);
    EXPECT_EQ(k.readInteger(S, str("UjalszamUgyiratRegiHelyeKey"), -1), 0);
    EXPECT_EQ(k.readInteger(S, str("Alszamtargyvalaszt"), -1), 0);
    // The text of the chosen item has replaced the free text 'Határozat' that was stored before.
    EXPECT_EQ(k.readString(S, str("Alszamtargy")), str("Intézkedés"));
    EXPECT_FALSE(k.readBool(S, str("Javitasvisible"), true));
    EXPECT_EQ(k.readInteger(S, str("Javitasvisible_number"), -1), 6);
    // The one position of the track bar is stored under two names, and both have to follow it.
    EXPECT_EQ(k.readInteger(S, str("quMaster"), -1), 150);
    EXPECT_EQ(k.readInteger(S, str("COMMANDTIMEOUT"), -1), 150);

    // Ticking the news box stores 0.
    lap([](TfrmIktatasPropertySheet &s) {
        // The sheet opens with the value saved in the previous round, not with the default 100.
        // The news box is unticked now, so one click ticks it and the counter goes from 6 to 0.
        EXPECT_EQ(s.tbCommandTimeout->value(), 150);
        s.cbJavitasvisible->click();
        s.OKBtn->click();
    });
    EXPECT_EQ(kulcs().readInteger(S, str("Javitasvisible_number"), -1), 0);
}

TEST_P(IktatasPropertySheetTest, ThePrintBoxesDependOnEachOther)
{
    // The first row holds the stored states, the second which controls must then be enabled.
    struct Eset {
        bool iratmintabol, a3, alapIv;
        bool magyarazatEn, a3En, alapIvEn, ivEn;
    };
    // The cases follow four rules: A3 printing is available without the document template, the
    // explanation box needs A3 ticked as well, the default sheet box is available with the
    // template, and its path, button and preview also need that box ticked. Example: true, true,
    // false gives false, false, true, false, so a ticked A3 box does not enable the explanation
    // once the template is used.
    const Eset esetek[] = {
        {false, false, false, false, true, false, false}, {false, true, false, true, true, false, false},
        {true, true, false, false, false, true, false},   {true, false, true, false, false, true, true},
        {false, false, true, false, true, false, false},
    };
    const QString &S = ProgramSettingsSection;
    for (const Eset &e : esetek) {
        // Adds the case's three inputs to a failure's message, since the checks are the same for
        // every row.
        SCOPED_TRACE(testing::Message() << e.iratmintabol << e.a3 << e.alapIv);
        // The states stored settings may hold, some of which no order of clicks reaches.
        {
            SettingsKey k = kulcs();
            k.writeBool(S, str("Eladoiviratmintabol"), e.iratmintabol);
            k.writeBool(S, str("EloadoiIvA3nyomtatas"), e.a3);
            k.writeBool(S, str("Alapertelemezetteloadoivbellitasa"), e.alapIv);
            // Written out before the sheet opens, so that it starts from this case's states. All
            // three values are rewritten each time, so no case depends on the one before.
            k.sync();
        }
        lap([&](TfrmIktatasPropertySheet &s) {
            // A click applies the rules, as it does for the user.
            s.cbEladoiviratmintabol->click();
            // The second click brings the box back to its stored state, so the rules are checked
            // for this case's values and not for their opposite.
            s.cbEladoiviratmintabol->click();
            EXPECT_EQ(s.cbA3nyomtatasMagyarazattal->isEnabled(), e.magyarazatEn);
            EXPECT_EQ(s.cbEloadoiIvA3nyomtatas->isEnabled(), e.a3En);
            EXPECT_EQ(s.cbAlapertelemezetteloadoivbellitasa->isEnabled(), e.alapIvEn);
            EXPECT_EQ(s.edEloadoiv->isEnabled(), e.ivEn);
            EXPECT_EQ(s.btnEloadoiv->isEnabled(), e.ivEn);
            EXPECT_EQ(s.cbAlapertelemezetteloadoivnyomtatasikep->isEnabled(), e.ivEn);
            s.CancelBtn->click();
        });
    }
}

TEST_P(IktatasPropertySheetTest, F9OnAnA3BoxShowsTheDeletionToHoldersOfItsRight)
{
    lap([](TfrmIktatasPropertySheet &s) {
        EXPECT_TRUE(chooseTab(s.PageControl1, s.TSIktatasBeallitasai));
        QTest::keyClick(s.cbKellLt, Qt::Key_F9);
        // The key works just on the A3 boxes; this check comes first because the button would
        // already be showing after the next one.
        EXPECT_TRUE(s.btnIktatasUrit->isHidden()) << "F9 on another box";
        QTest::keyClick(s.cbiktatoA3nyomtatas, Qt::Key_F9);
        EXPECT_FALSE(s.btnIktatasUrit->isHidden());
        s.CancelBtn->click();
    });
    // A newly opened sheet starts with the button hidden again, so this shows that the second A3
    // box reveals it by itself.
    lap([](TfrmIktatasPropertySheet &s) {
        EXPECT_TRUE(chooseTab(s.PageControl1, s.TSFoszamos));
        QTest::keyClick(s.cbEloadoiIvA3nyomtatas, Qt::Key_F9);
        EXPECT_FALSE(s.btnIktatasUrit->isHidden());
        s.CancelBtn->click();
    });
    // A new user who does not hold the right; the key and the box are the same as in the first
    // part, so the user is the one difference.
    const int user = addPlainUser(str("felhasznalo"));
    lap(
        [](TfrmIktatasPropertySheet &s) {
            QTest::keyClick(s.cbiktatoA3nyomtatas, Qt::Key_F9);
            EXPECT_TRUE(s.btnIktatasUrit->isHidden()) << "no right 11053";
            s.CancelBtn->click();
        },
        user);
}

// The year deletion on registrations of 2024 and 2025.
class IktatasUritesTest : public IktatasPropertySheetTest {
protected:
    void SetUp() override
    {
        IktatasPropertySheetTest::SetUp();
        // Returning from the base SetUp does not stop this one, so a skipped test or a fatal
        // failure there has to be noticed here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"));
        exec(str("INSERT INTO IratIranya (Megnevezes) VALUES ('Bejövő')"));
        exec(str("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama, Munkanapokszama, Egyedi, Alapertelmezett) "
                 "VALUES ('30 nap', 30, 0, 0, 0)"));
        // Each year gets the same data: one book with one band, two cases with one document each,
        // one recipient per document, and one collective. The year that is not deleted thus serves
        // as the control.
        for (int ev : {2024, 2025}) {
            // The next collective number starts at 3, away from the 1 that the deletion must put
            // back.
            exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID, IKGyujtoFelsoHatar, IKGyujtoKovetkezo) "
                     "VALUES (?, ?, 1, 9, 3)"),
                 {QStringLiteral("Könyv %1").arg(ev), ev});
            // The highest id is that of the row just inserted, as nothing else writes to the table
            // meanwhile. The same holds for the band and the case below.
            const int konyv = value(str("SELECT MAX(IktatoKonyvID) FROM IktIktatoKonyv")).toInt();
            // The band begins at 10 and its next number is 12, which fits the cases 10 and 11
            // inserted below. After the deletion the next number must be 10 again.
            exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
                     "VALUES ('Sáv', ?, 10, 12, 1)"),
                 {konyv});
            const int sav = value(str("SELECT MAX(SavID) FROM IktSavok")).toInt();
            for (int foszam : {10, 11}) {
                exec(str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy) "
                         "VALUES (?, ?, ?, ?, 1, 'Ügy')"),
                     {foszam, ev, konyv, sav});
                const int ugy = value(str("SELECT MAX(IktFoszamID) FROM IktFoszam")).toInt();
                // The document's id is worked out here and passed in the insert. On the empty
                // table COALESCE turns NULL into 0 and the first id is 1; the four documents get 1
                // to 4.
                const int irat = value(str("SELECT COALESCE(MAX(IktAlszamID), 0) + 1 FROM IktAlszam")).toInt();
                exec(str("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo) "
                         "VALUES (?, ?, 1, 'Irat', (SELECT MIN(ID) FROM IratIranya), "
                         "(SELECT MIN(ID) FROM IktElintezesiIdo))"),
                     {irat, ugy});
                exec(str("INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, IKPSzervezetiID) VALUES (?, 1, 1)"), {irat});
            }
            // A collective has its number in IFFoGyujto and leaves IFFoszam NULL. That is how
            // allapot() tells it from a case.
            exec(str("INSERT INTO IktFoszam (IFFoGyujto, IFEv, IFIktatoKonyvID, IFSzervEgysegID, IFTargy) "
                     "VALUES (1, ?, ?, 1, 'Gyűjtő')"),
                 {ev, konyv});
        }
    }

    // The year's rows: cases, collectives, documents, recipients; band and collective counters.
    QString allapot(int ev)
    {
        // Documents and recipients hold no year, so they are counted through their case. The two
        // counters are read as single values, which works because each year has one book and one
        // band.
        return QStringLiteral("%1 %2 %3 %4 %5 %6")
            .arg(value(str("SELECT COUNT(*) FROM IktFoszam WHERE IFEv = ? AND IFFoszam IS NOT NULL"), {ev}).toInt())
            .arg(value(str("SELECT COUNT(*) FROM IktFoszam WHERE IFEv = ? AND IFFoszam IS NULL"), {ev}).toInt())
            .arg(value(str("SELECT COUNT(*) FROM IktAlszam A JOIN IktFoszam F ON F.IktFoszamID = A.IktFoszamID "
                           "WHERE F.IFEv = ?"),
                       {ev})
                     .toInt())
            .arg(value(str("SELECT COUNT(*) FROM Iktkapjak K JOIN IktAlszam A ON A.IktAlszamID = K.IktAlszamID "
                           "JOIN IktFoszam F ON F.IktFoszamID = A.IktFoszamID WHERE F.IFEv = ?"),
                       {ev})
                     .toInt())
            .arg(value(str("SELECT SavKovetkezo FROM IktSavok S JOIN IktIktatoKonyv K ON K.IktatoKonyvID = "
                           "S.SavIktatoKonyv WHERE K.IKEv = ?"),
                       {ev})
                     .toInt())
            .arg(value(str("SELECT IKGyujtoKovetkezo FROM IktIktatoKonyv WHERE IKEv = ?"), {ev}).toInt());
    }

    // Counts the log entries of the event type the deletion writes: cancelled runs must leave it
    // at 0, and the completed one brings it to 1.
    int naplo() { return value(str("SELECT COUNT(*) FROM AdmLog WHERE EventTypeID = 4")).toInt(); }

    // Runs the deletion from the sheet: answers holds the two questions' answers, datum the
    // date dialog's (none: cancelled), igen whether "IGEN" is typed. The messages shown.
    QStringList urites(QList<int> answers, std::optional<QDate> datum, bool igen)
    {
        QStringList shown;
        lap([&](TfrmIktatasPropertySheet &s) {
            // The button is hidden until F9 is pressed on an A3 box, so this has to come before
            // the click.
            QTest::keyClick(s.cbiktatoA3nyomtatas, Qt::Key_F9);
            // The answers are for the message boxes in the order they appear; the list may be
            // shorter when the run ends early, as with a single IDNO.
            ScriptedMessageBoxes boxes(answers);
            // Local to this handler, so that what was prepared for a window that never came is
            // dropped with it. If the first question is answered IDNO, neither the date dialog nor
            // the 'IGEN' window appears.
            IktPSValaszok valaszok;
            valaszok.amikor<TfrmIktatasdatuma>([datum](TfrmIktatasdatuma &d) {
                // The dialog offers the processing date, so without a new value the year to be
                // deleted would be 2025.
                EXPECT_EQ(d.NDTPiktatasdatuma->Value().toDate(), QDate(2025, 6, 10));
                if (!datum) {
                    d.actMegse->trigger();
                    return;
                }
                d.NDTPiktatasdatuma->SetValue(*datum);
                d.actOk->trigger();
            });
            valaszok.amikor<TfrmIgenKerdes>([igen](TfrmIgenKerdes &f) {
                if (igen) {
                    QTest::keyClicks(f.edIgen, str("IGEN"));
                    f.btnOK->click();
                } else {
                    f.btnCancel->click();
                }
            });
            // Runs the whole chain of question, date, second question and typed confirmation. It
            // returns after the last window is closed, so the messages read next are complete.
            s.btnIktatasUrit->click();
            shown = texts(boxes);
            // Closes the sheet without saving settings. A deletion already carried out stays, as
            // the final checks of the test show.
            s.CancelBtn->click();
        });
        return shown;
    }
};

TEST_P(IktatasUritesTest, TheFourStepsCancelledFailingAndDone)
{
    const QString ev2024 = allapot(2024), ev2025 = allapot(2025);
    // Two cases, one collective, two documents, two recipients, next band number 12 and next
    // collective number 3. This confirms the starting data before it is used for comparison.
    EXPECT_EQ(ev2024, str("2 1 2 2 12 3"));
    const QString kerdes = str("Biztosan törölni akarja a megadott év iktatás adatait? Az adott év minden adat el fog "
                               "veszni!");

    // Cancelled at each step: nothing changes.
    EXPECT_EQ(urites({IDNO}, QDate(2024, 5, 1), true), QStringList{kerdes});
    // With the date dialog cancelled the second question is not asked, so the text appears once,
    // though the first answer was IDYES.
    EXPECT_EQ(urites({IDYES}, std::nullopt, true), QStringList{kerdes});
    EXPECT_EQ(urites({IDYES, IDNO}, QDate(2024, 5, 1), true), (QStringList{kerdes, kerdes}));
    // Both questions are answered with yes, but the last window is closed without typing 'IGEN',
    // and that alone must stop the deletion.
    EXPECT_EQ(urites({IDYES, IDYES}, QDate(2024, 5, 1), false), (QStringList{kerdes, kerdes}));
    EXPECT_EQ(allapot(2024), ev2024);
    EXPECT_EQ(naplo(), 0);

    // A failing routine: its number is shown and nothing is deleted.
    IktatasPropertySheetService::EvTorlesTorzs = [](RoutineCall &call, int) {
        // The replacement routine deletes the recipients of both years before it reports failure.
        // The unchanged counts afterwards therefore prove that work already done is undone, not
        // merely that nothing was started.
        call.exec(str("DELETE FROM Iktkapjak"));
        // A result other than 0 stands for failure here, and the same number appears in the
        // message as 'Hibaszám: 5.'.
        return 5;
    };
    EXPECT_EQ(urites({IDYES, IDYES}, QDate(2024, 5, 1), true),
              (QStringList{kerdes, kerdes, str("Hibás adatbázis művelet.\nHibaszám: 5.")}));
    // The replacement is held by the service class, not by this test's objects, so it must be
    // taken out by hand. Left in place, it would also make the run below fail.
    IktatasPropertySheetService::EvTorlesTorzs = nullptr;
    EXPECT_EQ(allapot(2024), ev2024);
    EXPECT_EQ(allapot(2025), ev2025);

    EXPECT_EQ(urites({IDYES, IDYES}, QDate(2024, 5, 1), true), (QStringList{kerdes, kerdes}));
    // The year's rows are gone, while the band's next number is back at its lower limit 10 and the
    // collective counter at 1. The book and the band themselves remain, since a missing row would
    // be read as 0.
    EXPECT_EQ(allapot(2024), str("0 0 0 0 10 1"));
    // The other year keeps its rows and its counters, though it shares the unit, the direction and
    // the deadline with the deleted one.
    EXPECT_EQ(allapot(2025), ev2025);
    // One entry for the completed deletion; neither the cancelled runs nor the failed one has left
    // any.
    EXPECT_EQ(naplo(), 1);
}

KALVORA_WINDOW_TEST_SUITE(IktatasPropertySheetTest);
// IktatasUritesTest inherits the sheet's helpers but is a suite of its own. Tests that need the
// registrations of the two years belong here, and the others stay in the base suite without that
// setup.
KALVORA_DB_TEST_SUITE(IktatasUritesTest);
