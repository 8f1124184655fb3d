// The registration window's document being edited, on both engines: the deadline and days left
// following the arrival date and the handling time (typed only for an Egyedi one), the sender and
// addressee pairs, the note's mark; "Elintézés" filling the handling's values with the remembered
// decision defaults, a cancel dropping all of it, and a saved handling checked and logged.

#include "FoszamosAblakTestSupport.h"

#include "common/model/base/RegistryField.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBControls.h"
#include "registry/model/registration/AlszamIktatasService.h"
#include "registry/ui/registration/IktatasValasztok.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestGrid.h"

#include <QLineEdit>
#include <QTabWidget>

namespace {

class ElintezesAblakTest : public foszamostest::FoszamosAblakTest {
protected:
    void SetUp() override
    {
        FoszamosAblakTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so without
        // this check the inserts below would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(str("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama, Munkanapokszama) VALUES ('Két munkanap', 0, 2)"));
        // The highest ID is that of the row just inserted, so each of these reads has to follow
        // its own insert directly.
        munkanap = one(str("SELECT MAX(ID) FROM IktElintezesiIdo")).toLongLong();
        // With no days of either kind to count, the Egyedi flag is what makes this handling time
        // leave the deadline to the clerk.
        exec(str("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama, Egyedi) VALUES ('Egyedi', 0, 1)"));
        egyedi = one(str("SELECT MAX(ID) FROM IktElintezesiIdo")).toLongLong();
    }
    void TearDown() override
    {
        IktValasztoMegjelenites = nullptr;
        FoszamosAblakTest::TearDown();
    }

    // A sender's or addressee's client or legal person chosen by the field's "..." picker, here a
    // stand-in answering OK with id.
    void valaszt(const char *nev, const QVariant &id)
    {
        // The keys are compared with their case, and the fields are not spelled alike:
        // IAbeUgyFelID but IAcimUgyfelID. A caller has to pass the name exactly as it stands here.
        static const QMap<QByteArray, const char *> akciok{{"IAbeUgyFelID", "Actbeugyfel"},
                                                           {"IAbeJogiSzemelyID", "Actbejogiszemely"},
                                                           {"IAcimUgyfelID", "Actciugyfel"},
                                                           {"IAcimJogiSzemelyID", "Actcimjogiszemely"}};
        // The id is captured by value because the hook stays installed after this method returns.
        // Every call replaces the hook, so the latest id is the one answered.
        IktValasztoMegjelenites = [id](QObject *, int, const IktValaszto &, QVariant &v, int) {
            v = id;
            return 1;
        };
        // The enabled state is brought up to date first, because a disabled QAction ignores
        // trigger() and the choice would silently not happen.
        m_form->UpdateActions();
        QAction *a = m_form->Valasztok().akcio(str(akciok.value(nev)));
        // A fatal assertion in a helper leaves only the helper: the test itself goes on without
        // the choice made.
        ASSERT_NE(a, nullptr) << nev;
        EXPECT_TRUE(a->isEnabled()) << nev;
        a->trigger();
    }

    // The window on the case's first document, its save bound.
    TfrmFoszamosIktatas *nyitIraton(qint64 ugyID, qint64 iratID)
    {
        auto *w = nyit();
        if (!w)
            return nullptr;
        w->AlszamMentesBekotve = true;
        // The assertions that return from a function cannot be used in one that returns a value. A
        // failed positioning is therefore recorded while the window is still handed back; only a
        // null window stops the caller, by its own check.
        EXPECT_TRUE(all(ugyID));
        EXPECT_TRUE(iratra(iratID));
        return w;
    }
    Field *mezo(const char *nev) { return m_form->quDetail->fieldByName(QString::fromLatin1(nev)); }
    // Gives a field of the document its value as the clerk does, by its control.
    void beir(const char *nev, const QVariant &v)
    {
        EXPECT_TRUE(enterField(m_form->quDetail, QString::fromLatin1(nev), v)) << nev;
    }
    QDate datum(const char *nev)
    {
        const QVariant v = mezo(nev)->value();
        // An empty field gives an invalid date, which differs from every real date a test expects.
        if (v.isNull())
            return {};
        // The value may arrive as a QDate or in the engine's own form, which the dialect converts,
        // so the tests compare plain dates on either engine.
        return v.metaType().id() == QMetaType::QDate ? v.toDate() : m_form->quDetail->dialect().dateFromSql(v);
    }
    int naploDb(const QString &minta)
    {
        // The text is a LIKE pattern: a leading % accepts any window title and case number, while
        // a text without wildcards has to match the whole entry.
        return one(str("SELECT COUNT(*) FROM AdmLog WHERE EventStr LIKE ?"), {minta}).toInt();
    }

    // The document's save as the window's binding runs it: the edited columns through the
    // document save, then the list's own edit dropped.
    AlszamMentesEredmeny mentes()
    {
        Dataset *ds = m_form->quDetail;
        AlszamMentes a;
        a.id = mezo("IktAlszamID")->value().toLongLong();
        a.foszamID = mezo("IktFoszamID")->value().toLongLong();
        // Only these columns are handed to the save. An edit of another one, such as IAMegjegyzes
        // or IAElintIdo, is lost when the list's edit is dropped, so a test of its saving has to
        // add it here.
        for (const char *oszlop : {"IAElintezve", "IktAlszamAllapotID", "IAfelfuggesztesidotol", "IAfelfuggesztesidoig",
                                   "IAHatarozatTipusa", "IAHatHozoSzerv", "IAHatFormaja", "IAHatTartalma",
                                   "IARegTevekenyseg", "IABeerkezesideje", "ElintezesHatarido"})
            a.mezok.insert(QString::fromLatin1(oszlop), mezo(oszlop)->value());
        AlszamMentesKornyezet k;
        // Read before the cancel below, which ends the handling and clears the flag.
        k.elintezes = m_form->IratLista().AlszamElintezesFolyamatban;
        const AlszamMentesEredmeny e = alszamMentese(conn(), m_form->windowTitle(), m_form->UserID(),
                                                     programIdentity().ProgramType, a, k);
        // A refused save leaves the dataset in edit with its values, which is the state the
        // refusal cases look at.
        if (e.mentes.ok)
            ds->cancel();
        return e;
    }

    qint64 munkanap = 0, egyedi = 0;
};

TEST_P(ElintezesAblakTest, TheEditedDocumentsDeadlineFollowsItsArrivalAndHandlingTime)
{
    const qint64 u = ugy(7, 2);
    auto *w = nyitIraton(u, irat(u, 1, false));
    ASSERT_NE(w, nullptr);
    iratSzerkeszt();
    ASSERT_EQ(w->quDetail->state(), DatasetState::Edit);
    // Days left are counted to the processing date, 2026-03-12.
    struct Eset {
        // The deadline counts working days but the days left are calendar days. Arriving on
        // Thursday 12 March, two working days skip the weekend and give Monday the 16th, 4 days
        // after the processing date. Arriving on the 5th gives Monday the 9th, which is 3 days
        // past, hence -3. The typed 30 April is 19 days to the end of March and 30 more, 49.
        const char *name;
        qint64 elintIdo;
        QDate erkezes;
        QDate hatarido; // invalid: an Egyedi deadline, typed
        bool gepelheto;
        const char *hatraVan;
    } esetek[] = {
        {"working days within the week", munkanap, QDate(2026, 3, 11), QDate(2026, 3, 13), false, "1"},
        {"working days over the weekend", munkanap, QDate(2026, 3, 12), QDate(2026, 3, 16), false, "4"},
        {"an earlier arrival", munkanap, QDate(2026, 3, 5), QDate(2026, 3, 9), false, "-3"},
        {"Egyedi", egyedi, QDate(2026, 3, 5), QDate(), true, "49"},
        {"back from Egyedi", munkanap, QDate(2026, 3, 6), QDate(2026, 3, 10), false, "-2"},
    };
    // The rows share one edit and each starts from what the one before left, so their order
    // matters: the last row proves that a computed deadline replaces the 30 April typed under
    // Egyedi.
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.name);
        beir("IAElintIdo", e.elintIdo);
        beir("IABeerkezesideje", e.erkezes);
        // Checked before the deadline is typed, as the control has to open up from the choice of
        // handling time alone.
        EXPECT_EQ(w->TSAlszamFoadatai->findChild<DBEdit *>(str("DBEHatarido"))->isReadOnly(), !e.gepelheto);
        if (e.hatarido.isValid())
            EXPECT_EQ(datum("ElintezesHatarido"), e.hatarido);
        else
            beir("ElintezesHatarido", QDate(2026, 4, 30));
        EXPECT_EQ(w->TSAlszamFoadatai->findChild<QLineEdit *>(str("edHatraVanNap"))->text(), str(e.hatraVan));
    }
    // A typed deadline stands until the arrival or the handling time changes.
    beir("IAElintIdo", egyedi);
    beir("ElintezesHatarido", QDate(2026, 4, 30));
    EXPECT_EQ(datum("ElintezesHatarido"), QDate(2026, 4, 30));
    EXPECT_FALSE(w->TSAlszamFoadatai->findChild<DBEdit *>(str("DBEHatarido"))->isReadOnly());
    // Browsing: the deadline is not typed into.
    w->quDetail->cancel();
    EXPECT_TRUE(w->TSAlszamFoadatai->findChild<DBEdit *>(str("DBEHatarido"))->isReadOnly());
    // The count covers the whole table, so no arrival date typed above may have been written by
    // the edit.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktAlszam WHERE IABeerkezesideje IS NOT NULL")).toInt(), 0);
}

TEST_P(ElintezesAblakTest, TheSenderAndAddresseePairsAreExclusiveAndTheNoteIsMarked)
{
    const qint64 u = ugy(7, 2);
    auto *w = nyitIraton(u, irat(u, 1, false));
    ASSERT_NE(w, nullptr);
    iratSzerkeszt();
    EXPECT_FALSE(w->IratLista().AlszamMegjegyzesGepelve);
    struct Eset {
        const char *beallitott;
        const char *urul;
        const char *marad; // of the other pair
    } esetek[] = {
        {"IAbeUgyFelID", "IAbeJogiSzemelyID", "IAcimJogiSzemelyID"},
        {"IAbeJogiSzemelyID", "IAbeUgyFelID", "IAcimJogiSzemelyID"},
        {"IAcimUgyfelID", "IAcimJogiSzemelyID", "IAbeJogiSzemelyID"},
        {"IAcimJogiSzemelyID", "IAcimUgyfelID", "IAbeJogiSzemelyID"},
    };
    // In the first row the addressee's legal person becomes 9 and the sender's legal person 8,
    // then the sender's client is chosen as 5. That choice must empty the 8 and leave the 9, since
    // a pair clears only its own other half.
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.beallitott);
        valaszt(e.marad, 9);
        valaszt(e.urul, 8);
        EXPECT_TRUE(mezo(e.beallitott)->isNull());
        valaszt(e.beallitott, 5);
        EXPECT_TRUE(mezo(e.urul)->isNull());
        EXPECT_EQ(mezo(e.beallitott)->value().toInt(), 5);
        EXPECT_EQ(mezo(e.marad)->value().toInt(), 9);
    }
    // Emptying one side leaves the other.
    // No control empties a party field: the values a row may hold from another program.
    mezo("IAbeUgyFelID")->setValue(QVariant());
    valaszt("IAbeJogiSzemelyID", 3);
    // A zero stands for no client, so writing it must not count as a choice and empty the legal
    // person 3.
    mezo("IAbeUgyFelID")->setValue(0);
    EXPECT_EQ(mezo("IAbeJogiSzemelyID")->value().toInt(), 3);
    // The choices of parties above are edits too, but they must not raise the mark of the note.
    EXPECT_FALSE(w->IratLista().AlszamMegjegyzesGepelve);

    beir("IAMegjegyzes", str("Hiánypótlás kérve"));
    EXPECT_TRUE(w->IratLista().AlszamMegjegyzesGepelve);
    w->quDetail->cancel();
    EXPECT_FALSE(w->IratLista().AlszamMegjegyzesGepelve);
}

TEST_P(ElintezesAblakTest, HandlingFillsItsValuesAndACancelDropsThem)
{
    // With its year closed the document cannot be modified, so the permissions seen later can come
    // only from the handling.
    exec(str("INSERT INTO IktEvzaras (IktLezartEv) VALUES (2026)"));
    exec(str("INSERT INTO IktHatarozatTipus (Megnevezes) VALUES ('Érdemi határozat')"));
    const qint64 tipus = one(str("SELECT MAX(ID) FROM IktHatarozatTipus")).toLongLong();
    const qint64 u = ugy(7, 2);
    const qint64 dok = irat(u, 1, false);
    // A suspension with a start and no end gives the handling an end date to fill. The content is
    // emptied so that a value found there later could only have come from the remembered defaults.
    exec(str("UPDATE IktAlszam SET IAfelfuggesztesidotol = '2026-03-05', IAHatTartalma = NULL WHERE IktAlszamID = ?"),
         {dok});
    auto *w = nyitIraton(u, dok);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->EvNyitott());
    // Remembered: the decision type (switched on), the form as empty (on), the content (off).
    SettingsKey *ri = w->RegIniFile();
    ASSERT_NE(ri, nullptr);
    const QString szakasz = w->GetRegSectionName();
    // Needs the open window, as the field is taken from its dataset, and has to run before the
    // handling starts, which is when the defaults are read.
    const auto emlekszik = [&](const char *nev, bool be, const QVariant &ertek) {
        SetRegistryField(*ri, szakasz, str("quDetail"), false, be, QString::fromLatin1(nev));
        QVariant v = ertek;
        RegistryFieldvalue(*ri, szakasz, str("quDetail"), v, false, QVariant(), mezo(nev));
    };
    emlekszik("IAHatarozatTipusa", true, tipus);
    emlekszik("IAHatFormaja", true, QVariant());
    // The 6 is stored but switched off, so it must not reach the field.
    emlekszik("IAHatTartalma", false, 6);
    EXPECT_FALSE(w->CanModifyDetail());

    EXPECT_EQ(w->IratLista().ActElintezes->text(), str("Elintézés"));
    EXPECT_TRUE(futtat(w->IratLista().ActElintezes).isEmpty());
    ASSERT_EQ(w->quDetail->state(), DatasetState::Edit);
    EXPECT_TRUE(w->IratLista().AlszamElintezesFolyamatban);
    EXPECT_EQ(w->pageDetail->currentWidget(), w->TSElintezes);
    EXPECT_TRUE(w->pageDetail->isTabVisible(w->pageDetail->indexOf(w->TSElintezes)));
    EXPECT_TRUE(w->CanModifyDetail()); // the closed year, for this handling
    EXPECT_TRUE(w->CanInsertDetail());
    EXPECT_EQ(datum("IAElintezve"), QDate(2026, 3, 12));
    // The state becomes 3 in the edited row only; the table still holds 1, as the check after the
    // cancel shows.
    EXPECT_EQ(mezo("IktAlszamAllapotID")->value().toInt(), 3);
    EXPECT_EQ(datum("IAfelfuggesztesidoig"), QDate(2026, 3, 12));
    EXPECT_EQ(mezo("IAHatarozatTipusa")->value().toLongLong(), tipus);
    EXPECT_TRUE(mezo("IAHatFormaja")->isNull());
    EXPECT_TRUE(mezo("IAHatTartalma")->isNull());
    EXPECT_TRUE(w->TSAlszamFoadatai->findChild<QLineEdit *>(str("edHatraVanNap"))->text().isEmpty()); // handled: no days left

    // Cancel: nothing of it stays, nor is it logged.
    EXPECT_TRUE(futtat(w->aCancelDetailDS).isEmpty());
    EXPECT_EQ(w->quDetail->state(), DatasetState::Browse);
    EXPECT_FALSE(w->IratLista().AlszamElintezesFolyamatban);
    EXPECT_FALSE(w->CanModifyDetail());
    EXPECT_FALSE(w->CanInsertDetail());
    EXPECT_TRUE(mezo("IAElintezve")->isNull());
    EXPECT_TRUE(mezo("IAfelfuggesztesidoig")->isNull());
    EXPECT_EQ(mezo("IktAlszamAllapotID")->value().toInt(), 1);
    EXPECT_EQ(iratAllapot(dok), 1);
    // The pattern leaves the window and the number open, so the zero rules out an entry for any
    // document.
    EXPECT_EQ(naploDb(str("%alszám elintézett lett.")), 0);
}

TEST_P(ElintezesAblakTest, ASavedHandlingIsCheckedAndLogged)
{
    struct Eset {
        const char *name;
        // A piece of an UPDATE's SET list, put into the statement as it stands. In the third row
        // only the start, the 14th, is given: the handling fills the end with the 12th, which
        // falls before it, and the save is refused. The last row shows that arriving on the very
        // day of handling is allowed.
        const char *beallitas; // the document's dates before the handling on 2026-03-12
        const char *uzenet; // empty: saved
    } esetek[] = {
        {"arrived after the processing date", "IABeerkezesideje = '2026-03-13'",
         "Az ügyirat elintézésének a dátuma nem lehet kisebb az beérkezés dátumánál!"},
        {"suspension ending after the handling",
         "IAfelfuggesztesidotol = '2026-03-05', IAfelfuggesztesidoig = '2026-03-20'",
         "A felfüggesztés végének a dátuma nem lehet nagyobb mint az elintézés dátuma"},
        {"suspension starting after the handling", "IAfelfuggesztesidotol = '2026-03-14'",
         "A felfüggesztés végének a dátuma nem lehet kisebb mint a felfüggesztés kezdete"},
        {"arrived on the day", "IABeerkezesideje = '2026-03-12'", ""},
    };
    std::vector<std::pair<qint64, qint64>> iratok; // case, document
    for (const Eset &e : esetek) {
        // The cases are numbered from 1 in the order of the rows, which the expected log text
        // below relies on.
        const qint64 u = ugy(int(iratok.size()) + 1, 2);
        const qint64 dok = irat(u, 1, false);
        exec(str("UPDATE IktAlszam SET %1 WHERE IktAlszamID = ?").arg(str(e.beallitas)), {dok});
        iratok.emplace_back(u, dok);
    }
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    w->AlszamMentesBekotve = true;
    int szam = 0;
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.name);
        // The index is taken before the increment, so from here szam equals the case's number: the
        // first row reads element 0 and expects "1/1" in the log.
        const auto [u, dok] = iratok[size_t(szam++)];
        ASSERT_TRUE(all(u));
        ASSERT_TRUE(iratra(dok));
        EXPECT_TRUE(futtat(w->IratLista().ActElintezes).isEmpty());
        ASSERT_TRUE(w->IratLista().AlszamElintezesFolyamatban);
        const AlszamMentesEredmeny r = mentes();
        // Matched without wildcards, so the two blanks before the number are part of the expected
        // entry.
        const QString naplo = str("A(z) %1 nevű ablakon  %2/1 alszám elintézett lett.").arg(w->windowTitle()).arg(szam);
        if (str(e.uzenet).isEmpty()) {
            ASSERT_TRUE(r.mentes.ok) << r.mentes.uzenet.toStdString();
            EXPECT_FALSE(w->IratLista().AlszamElintezesFolyamatban);
            EXPECT_EQ(iratAllapot(dok), 3);
            EXPECT_EQ(naploDb(naplo), 1);
            continue;
        }
        // Refused: the handling stays in edit until it is mended or cancelled.
        EXPECT_FALSE(r.mentes.ok);
        EXPECT_EQ(r.mentes.uzenet, str(e.uzenet));
        EXPECT_TRUE(w->IratLista().AlszamElintezesFolyamatban);
        EXPECT_EQ(w->quDetail->state(), DatasetState::Edit);
        // The refused handling has to be dropped before the next row, which moves the same window
        // to another case.
        futtat(w->aCancelDetailDS);
        EXPECT_EQ(iratAllapot(dok), 1);
        EXPECT_EQ(naploDb(naplo), 0);
    }
}

} // namespace

// The bodies above are parameterised and run only once the suite is instantiated.
KALVORA_DB_TEST_SUITE(ElintezesAblakTest);
