// The document collectors: the starting party mode, the party, kind and book conditions of the
// cases and documents, the newest 500 cases, the year box, the dialog functions' results on OK
// only, the institutional mode, and the welfare-linked collector's client and benefit-kind
// conditions and its results.

#include "tests/programs/tavrin/irattar/IrattarTestSupport.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestGrid.h"

#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/registration/IratGyujto.h"
#include "registry/ui/registration/IratGyujtoIR.h"
#include "registry/model/registration/IratGyujtoService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>

using namespace irattartest;

// Seeds the current year and the one before, each with a PH book and its band, and two clients and
// a legal person. The helpers ugy and irat write rows straight into the tables, so a test decides
// every number, party and year itself.
class IratGyujtoTest : public IrattarTest {
protected:
    void SetUp() override
    {
        IrattarTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The starting party mode depends on the current calendar year, so a fixed year here would
        // break the tests once that year had passed.
        ev = QDate::currentDate().year();
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"));
        szerv = lastID("SzervID", "IktSzervEgyseg");
        // irat takes the smallest key of IratIranya, so at least one row has to exist; rows
        // already there are used as they are.
        if (value(str("SELECT COUNT(*) FROM IratIranya")).toInt() == 0)
            exec(str("INSERT INTO IratIranya (Megnevezes) VALUES ('Bejövő külső')"));
        exec(str("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama) VALUES ('30 nap', 30)"));
        elint = lastID("ID", "IktElintezesiIdo");
        for (const int y : {ev - 1, ev})
            evAdatok(y);
        std::tie(konyv, sav) = konyvSavval(ev, "PH", "Általános");
        std::tie(regiKonyv, regiSav) = konyvSavval(ev - 1, "PH", "Általános");
        kiss = ugyfel("Kiss Anna");
        nagy = ugyfel("Nagy Béla");
        exec(str("INSERT INTO JogiSzemely (Nev) VALUES ('Kft')"));
        kft = lastID("JogiSzemelyID", "JogiSzemely");
    }

    void evAdatok(int y)
    {
        // The first year creates the handling type if the table is empty; the second call finds
        // it, and both years refer to the same smallest key.
        if (value(str("SELECT COUNT(*) FROM IktIratkezelesTipus")).toInt() == 0)
            exec(str("INSERT INTO IktIratkezelesTipus (Azonosito, Megnevezes, Iktatoszammaszk) "
                     "VALUES ('A', 'Alap', '<Foszam>-<alszam>/<ev>')"));
        exec(str("INSERT INTO IktEvek (IKtEv, Alszamkezdosorszama, Onkormanyzati, Irattaritetelszammaszk, "
                 "Erkeztetoszammaszk, Erkeztetosorszammaszk, Erkkonyvazmaszk, Iratkezeles, Iktatoszammaszk, "
                 "IKtElsoalszamletakar, KimenoIratAzonmaszk) VALUES (?, 1, 1, '<Focsoport>', 'x', 'x', 'x', "
                 "(SELECT MIN(ID) FROM IktIratkezelesTipus), '<Foszam>-<alszam>/<ev>', 0, 'x')"),
             {y});
    }

    std::pair<qint64, qint64> konyvSavval(int y, const char *kod, const char *nev)
    {
        // A null kod is stored as NULL. The book box then shows the name alone, "Anyakönyv", where
        // a coded book reads "PH | Általános".
        exec(str("INSERT INTO IktIktatoKonyv (IKKod, IKNev, IKEv, SzervID, IKGyujtoFelsoHatar) VALUES (?, ?, ?, ?, 100)"),
             {kod ? QVariant(str(kod)) : QVariant(QMetaType::fromType<QString>()), str(nev), y, szerv});
        // The book's key is read before the band goes in, because the band row refers to it.
        const qint64 k = lastID("IktatoKonyvID", "IktIktatoKonyv");
        exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
                 "VALUES ('Sáv', ?, 1, 1, ?)"),
             {k, szerv});
        return {k, lastID("SavID", "IktSavok")};
    }

    qint64 ugyfel(const char *nev)
    {
        exec(str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES (?)"), {str(nev)});
        return lastID("UgyfelID", "SzeUgyfel");
    }

    // A QVariant with a type but no value is bound as an SQL NULL of that type.
    static QVariant nullInt() { return QVariant(QMetaType::fromType<int>()); }
    // Key 0 stands for "no such party" throughout these helpers and becomes NULL in the tables.
    static QVariant vagyNull(qint64 v) { return v != 0 ? QVariant(v) : nullInt(); }

    // A main number (or, with gyujto, a collective number) of the book, of a client or a legal person.
    qint64 ugy(int szam, qint64 kliens, qint64 jogi = 0, bool gyujto = false, int y = 0, qint64 k = 0, qint64 s = 0)
    {
        // Zero means the current year, its book and its band. A case of last year has to hand over
        // all three: with y alone it would still get this year's book and band.
        y = y != 0 ? y : ev;
        k = k != 0 ? k : konyv;
        s = s != 0 ? s : sav;
        // The number goes into IFFoszam or, for a collective number, into IFFoGyujto, and the
        // other column stays NULL; a collective number has no band either. kozosID holds both
        // kinds of party in one column by sign: client 5 is stored as 5, legal person 5 as -5, and
        // no party as NULL.
        exec(str("INSERT INTO IktFoszam (IFFoszam, IFFoGyujto, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, "
                 "IFTargy, IktAllapotID, IFUgyfelID, IFJogiSzemelyID, kozosID) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?)"),
             {gyujto ? nullInt() : QVariant(szam), gyujto ? QVariant(szam) : nullInt(), y, k,
              gyujto ? nullInt() : QVariant(s), szerv, str("Ügy %1").arg(szam), vagyNull(kliens), vagyNull(jogi),
              kliens != 0 ? QVariant(kliens) : jogi != 0 ? QVariant(-jogi) : nullInt()});
        return lastID("IktFoszamID", "IktFoszam");
    }

    // A document of the case, of a client or a legal person (neither: no party).
    qint64 irat(qint64 foszam, int alszam, qint64 kliens = 0, qint64 jogi = 0)
    {
        // The key is given by hand as the greatest one plus 1; COALESCE makes the first document
        // of an empty table number 1.
        const qint64 id = value(str("SELECT COALESCE(MAX(IktAlszamID), 0) + 1 FROM IktAlszam")).toLongLong();
        // With neither party given all three party columns stay NULL. Such a document is listed
        // for a client and for a legal person alike, which the party tests rely on.
        exec(str("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo, IALogolas, "
                 "IAGyujtoUgyfelID, IAGyujtoJogiSzemelyID, kozosId) "
                 "VALUES (?, ?, ?, ?, (SELECT MIN(ID) FROM IratIranya), ?, 1, ?, ?, ?)"),
             {id, foszam, alszam, str("Irat %1").arg(alszam), elint, vagyNull(kliens), vagyNull(jogi),
              kliens != 0 ? QVariant(kliens) : jogi != 0 ? QVariant(-jogi) : nullInt()});
        return id;
    }

    // The parameters of either collector: the party and the last moment of the year (ev by default).
    template <class P>
    P parameterek(qint64 kliens, qint64 jogi, int y) const
    {
        // Both parameter types take these constructor arguments and have the members set below,
        // which is all the template asks of P.
        P p(nullptr, m_admin);
        p.m_nUgyfelID = int(kliens);
        p.m_nJogiSzemelyID = int(jogi);
        p.m_dDatum = QDateTime(QDate(y != 0 ? y : ev, 12, 31), QTime(23, 59, 59));
        return p;
    }
    TIratGyujtoParams params(qint64 kliens, qint64 jogi, int y = 0) const
    {
        return parameterek<TIratGyujtoParams>(kliens, jogi, y);
    }

    // Either collector opened for its parameters, outside its dialog function.
    template <class T, class P>
    FormPtr<T> nyit(const P &p)
    {
        // The form receives the address of p. The callers hand over temporaries, which live until
        // the end of the opening statement, so p covers the creation of the form and nothing after
        // it.
        return openForm(CreateForm<T>(nullptr, m_admin, 0, FormStyleModal, &p));
    }
    FormPtr<TfrmIratGyujto> open(const TIratGyujtoParams &p) { return nyit<TfrmIratGyujto>(p); }

    static QStringList targyak(Dataset *ds, const char *mezo = "IfTargy") { return column(ds, str(mezo)); }
    static QStringList cimek(DBGrid *grid)
    {
        // Titles are collected in column order, so a comparison checks the order of the columns as
        // well as their texts.
        QStringList out;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            out << grid->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }

    static void kattint(QCheckBox *box)
    {
        // A real click toggles the box and fires its signals; the events are then processed so
        // that posted work is done before the test reads the lists.
        box->click();
        QApplication::processEvents();
    }

    // The expected number texts come from the database functions, so the tests need not repeat how
    // the numbering mask is filled in.
    QString foszamSzoveg(qint64 id) { return value(str("SELECT iktatoFoszam_osszerak(?)"), {id}).toString(); }
    QString alszamSzoveg(qint64 id) { return value(str("SELECT IKTiktatoszam_osszerak(?)"), {id}).toString(); }

    int ev = 0;
    qint64 szerv = 0, elint = 0, konyv = 0, sav = 0, regiKonyv = 0, regiSav = 0, kiss = 0, nagy = 0, kft = 0;
};

using IratGyujtoOnBothEnginesTest = IratGyujtoTest;

TEST_P(IratGyujtoTest, NoPartyStartsOnEveryDocumentOfTheYear)
{
    const qint64 a = ugy(1, kiss);
    ugy(2, 0, kft);
    ugy(3, nagy, 0, true);
    // The only case of last year; it must be missing from the list of the three cases below.
    ugy(9, kiss, 0, false, ev - 1, regiKonyv, regiSav);
    irat(a, 1, kiss);
    irat(a, 2, nagy);
    auto w = open(params(0, 0));
    EXPECT_EQ(w->windowTitle(), str("Iratgyűjtő"));
    EXPECT_EQ(w->Tag(), 31);
    EXPECT_EQ(w->minimumSize(), QSize(800, 500));
    // Mode 3 lists every party. The form starts in it with cbxMindensor unticked, although ticking
    // that box also leads to mode 3. ReturnMode is 2 here, while the next test gets 1 when a
    // client is handed.
    EXPECT_EQ(w->PartyMode(), 3);
    EXPECT_EQ(w->ReturnMode(), 2);
    EXPECT_FALSE(w->cbxMindensor->isChecked());
    EXPECT_EQ(w->cbEv->currentText(), QString::number(ev));
    EXPECT_EQ(targyak(w->quMaster), (QStringList{str("Ügy 1"), str("Ügy 2"), str("Ügy 3")}));
    EXPECT_EQ(cimek(w->dbgMaster),
              (QStringList{str("Főszám"), str("Név"), str("Cím"), str("Tárgy"), str("Ügy típusa"), str("Ügyintéző")}));
    EXPECT_EQ(cimek(w->dbgDetail), (QStringList{str("Alszám"), str("Tárgy"), str("Beérkezés dátuma"), str("Név")}));
    // The detail list follows the chosen case. Both documents appear though they belong to
    // different clients, since mode 3 sets no party condition.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("FoszamID"), a));
    QApplication::processEvents();
    EXPECT_EQ(targyak(w->quDetail, "IATargy"), (QStringList{str("Irat 1"), str("Irat 2")}));
    // The collector only picks rows, so inserting and modifying are refused for the cases and for
    // the documents.
    EXPECT_FALSE(w->CanInsert());
    EXPECT_FALSE(w->CanModify());
    EXPECT_FALSE(w->CanInsertDetail());
    EXPECT_FALSE(w->CanModifyDetail());
    EXPECT_FALSE(w->actSugo->isVisible());
    EXPECT_FALSE(w->dblcbIktatoKonyvValaszt->isVisibleTo(w.get()));
}

// Only main numbers of the current calendar year that are active count for the starting mode.
TEST_P(IratGyujtoTest, AClientWithoutAMainNumberThisYearStartsOnEveryDocument)
{
    // Each row misses the starting condition in its own way: case 1 is Nagy's, case 9 is of last
    // year, case 3 is a collective number and case 4 is inactive. Kiss therefore has nothing to
    // start on, and the form opens in mode 3.
    ugy(1, nagy);
    ugy(9, kiss, 0, false, ev - 1, regiKonyv, regiSav);
    ugy(3, kiss, 0, true);
    exec(str("UPDATE IktFoszam SET Aktiv = 0 WHERE IktFoszamID = ?"), {ugy(4, kiss)});
    auto w = open(params(kiss, 0));
    EXPECT_EQ(w->PartyMode(), 3);
    EXPECT_EQ(w->ReturnMode(), 1);
    EXPECT_FALSE(w->cbxMindensor->isChecked());
    // The collective number is listed though it did not count for the starting mode; the inactive
    // case 4 is not listed at all.
    EXPECT_EQ(targyak(w->quMaster), (QStringList{str("Ügy 1"), str("Ügy 3")}));
}

TEST_P(IratGyujtoOnBothEnginesTest, AClientSeesTheirCasesAndTheirOrPartylessDocuments)
{
    const qint64 a = ugy(1, kiss);
    ugy(2, nagy);
    const qint64 g = ugy(3, kiss, 0, true);
    ugy(4, 0, kft);
    // One document for each kind of party: the client's own, another client's, one without a party
    // and a legal person's. Only the first and the third may appear for Kiss.
    irat(a, 1, kiss);
    irat(a, 2, nagy);
    irat(a, 3);
    irat(a, 4, 0, kft);
    irat(g, 1, kiss);
    auto w = open(params(kiss, 0));
    EXPECT_EQ(w->PartyMode(), 1);
    EXPECT_EQ(targyak(w->quMaster), (QStringList{str("Ügy 1"), str("Ügy 3")}));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("FoszamID"), a));
    QApplication::processEvents();
    EXPECT_EQ(targyak(w->quDetail, "IATargy"), (QStringList{str("Irat 1"), str("Irat 3")}));

    // Both kind boxes start ticked. Unticking the collective numbers leaves case 1, unticking the
    // main numbers too leaves nothing, and ticking the collective numbers again brings back case 3
    // alone.
    kattint(w->cbxGyujtoszamok);
    EXPECT_EQ(targyak(w->quMaster), QStringList{str("Ügy 1")});
    kattint(w->cbxfoszamok);
    EXPECT_TRUE(w->quMaster->isEmpty());
    kattint(w->cbxGyujtoszamok);
    EXPECT_EQ(targyak(w->quMaster), QStringList{str("Ügy 3")});
    // Both boxes are ticked again, so the next steps see the effect of the party mode alone.
    kattint(w->cbxfoszamok);

    // Ticking this box drops the party condition for cases and documents alike: four cases, and
    // all four documents of case 1.
    kattint(w->cbxMindensor);
    EXPECT_EQ(w->PartyMode(), 3);
    EXPECT_EQ(targyak(w->quMaster), (QStringList{str("Ügy 1"), str("Ügy 2"), str("Ügy 3"), str("Ügy 4")}));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("FoszamID"), a));
    QApplication::processEvents();
    EXPECT_EQ(targyak(w->quDetail, "IATargy").size(), 4);
    // Unticking goes back to the client's mode 1, not to the mode of a form without a party.
    kattint(w->cbxMindensor);
    EXPECT_EQ(w->PartyMode(), 1);
    EXPECT_EQ(targyak(w->quMaster), (QStringList{str("Ügy 1"), str("Ügy 3")}));
}

TEST_P(IratGyujtoTest, ALegalPersonSeesItsCasesAndItsOrPartylessDocuments)
{
    const qint64 a = ugy(1, 0, kft);
    ugy(2, kiss);
    irat(a, 1, 0, kft);
    irat(a, 2, kiss);
    irat(a, 3);
    auto w = open(params(0, kft));
    EXPECT_EQ(w->PartyMode(), 2);
    EXPECT_EQ(targyak(w->quMaster), QStringList{str("Ügy 1")});
    // No row is chosen first: the only case listed is already the current one, and its documents
    // are loaded.
    EXPECT_EQ(targyak(w->quDetail, "IATargy"), (QStringList{str("Irat 1"), str("Irat 3")}));
}

TEST_P(IratGyujtoTest, TheYearBoxEmptiedReturnsToTheHandedYearWithoutReading)
{
    ugy(1, 0);
    ugy(9, 0, 0, false, ev - 1, regiKonyv, regiSav);
    auto w = open(params(0, 0));
    // The years are offered latest first.
    EXPECT_EQ(column(w->qukonyvev, str("FLEv")), (QStringList{QString::number(ev), QString::number(ev - 1)}));
    // The text is set by code, so the test calls EvValtozas itself before it expects the list of
    // the new year.
    w->cbEv->setEditText(QString::number(ev - 1));
    w->EvValtozas();
    EXPECT_EQ(w->cbEv->currentText(), QString::number(ev - 1));
    EXPECT_EQ(w->ListYear(), ev - 1);
    EXPECT_EQ(targyak(w->quMaster), QStringList{str("Ügy 9")});

    // Emptied by keys: back to the handed year, the list as it was.
    w->cbEv->lineEdit()->selectAll();
    QTest::keyClick(w->cbEv->lineEdit(), Qt::Key_Delete);
    // The box and the list part here: in 2026 the box would show 2026 again, while ListYear and
    // the rows stay on 2025 because nothing is read.
    EXPECT_EQ(w->cbEv->currentText(), QString::number(ev));
    EXPECT_EQ(w->ListYear(), ev - 1);
    EXPECT_EQ(targyak(w->quMaster), QStringList{str("Ügy 9")});
}

TEST_P(IratGyujtoTest, TheOneBookSwitchShowsTheBookBoxAndRestrictsTheList)
{
    // A second book in the same year, so that only the book condition can tell the cases apart.
    const auto [masik, masikSav] = konyvSavval(ev, nullptr, "Anyakönyv");
    ugy(1, 0);
    ugy(2, 0, 0, false, ev, masik, masikSav);
    // Written before the form opens. Without the setting the book box stays hidden, as the first
    // test expects.
    SettingsKey::program(programRegistryKeyName())
        .writeBool(ProgramSettingsSection, str("EgyIktatoKonyvLatszodik"), true);
    auto w = open(params(0, 0));
    EXPECT_TRUE(w->EgyIktatoKonyvLatszodik());
    EXPECT_TRUE(w->dblcbIktatoKonyvValaszt->isVisibleTo(w.get()));
    EXPECT_EQ(w->dblcbIktatoKonyvValaszt->itemText(0), str("PH | Általános")) << w->dblcbIktatoKonyvValaszt->count();
    EXPECT_EQ(w->dblcbIktatoKonyvValaszt->itemText(1), str("Anyakönyv"));
    // Zero means no book condition, so the cases of both books are listed.
    EXPECT_EQ(w->BookRestriction(), 0);
    EXPECT_EQ(targyak(w->quMaster).size(), 2);
    // Index 1 is the book without a code. Choosing it is followed by KonyvValtozas, after which
    // the restriction must hold that book's key.
    EXPECT_TRUE(chooseIndexByKeys(w->dblcbIktatoKonyvValaszt, 1));
    w->KonyvValtozas();
    EXPECT_EQ(w->BookRestriction(), masik);
    EXPECT_EQ(targyak(w->quMaster), QStringList{str("Ügy 2")});

    // A key going down in the box: the book it then stands on.
    w->dblcbIktatoKonyvValaszt->setFocus();
    QTest::keyClick(w->dblcbIktatoKonyvValaszt, Qt::Key_Up);
    // The key moves the box from index 1 to 0, but the restriction may follow only after the key
    // press has returned, so the test waits for it instead of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->BookRestriction() == int(konyv); }));
    EXPECT_EQ(targyak(w->quMaster), QStringList{str("Ügy 1")});
}

TEST_P(IratGyujtoTest, TheInstitutionalRegistryRenamesTheOfficerAndHidesTheKindBoxes)
{
    for (const bool intezmenyi : {false, true}) {
        SCOPED_TRACE(intezmenyi);
        // Set before each opening, since every round builds its own form and the captions are
        // checked on the fresh one.
        tavrinContext().SetIntezmenyiIktato(intezmenyi);
        auto w = open(params(0, 0));
        EXPECT_EQ(w->quMaster->fieldByName(str("Eloado"))->displayLabel(),
                  intezmenyi ? str("Dolgozó") : str("Ügyintéző"));
        // isVisibleTo asks whether the box would show if the form did, so the answer does not
        // depend on the form being on screen.
        EXPECT_EQ(w->cbxGyujtoszamok->isVisibleTo(w.get()), !intezmenyi);
        EXPECT_EQ(w->cbxfoszamok->isVisibleTo(w.get()), !intezmenyi);
    }
}

TEST_P(IratGyujtoOnBothEnginesTest, TheNewest500OfMoreCasesAreListedSortedByNumber)
{
    // Numbers given against the order of the keys: the newest 500 keys carry numbers 1..500.
    for (int i = 1200; i >= 1; --i)
        exec(str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                 "IktAllapotID, IFUgyfelID, kozosID) VALUES (?, ?, ?, ?, ?, 'Sok', 1, ?, ?)"),
             {i, ev, konyv, sav, szerv, kiss, kiss});
    // The rows went in from 1200 down to 1, so the last 500 keys carry the numbers 500 to 1. A
    // limit that took the highest numbers instead of the highest keys would list 701 to 1200.
    auto w = open(params(kiss, 0));
    ASSERT_EQ(w->quMaster->recordCount(), 500);
    QStringList vart;
    for (int i = 1; i <= 500; ++i)
        vart << QString::number(i);
    // The order is numeric: sorted as text, 10 would come before 2.
    EXPECT_EQ(column(w->quMaster, str("Foszam")), vart);
}

TEST_P(IratGyujtoOnBothEnginesTest, TheDialogsWriteTheirResultsOnOKOnly)
{
    const qint64 a = ugy(1, kiss);
    const qint64 b = ugy(2, kiss);
    // This case gets no documents, for the dialog that has to answer with 0 and an empty text.
    const qint64 ures = ugy(3, kiss);
    const qint64 a1 = irat(a, 1, kiss);
    irat(b, 1, kiss);
    const qint64 b2 = irat(b, 2, kiss);
    const TIratGyujtoParams p = params(kiss, 0);

    // Handed case A and its document, the second document of B chosen.
    int foszam = int(a), alszam = int(a1);
    QString szoveg = str("előző");
    int latottFoszam = 0, latottAlszam = 0;
    // The callback is registered before the dialog function is called, because that call does not
    // return until the modal form is closed.
    whenModalShown<TfrmIratGyujto>([&](TfrmIratGyujto &f) {
        // Read before anything is chosen, so the values show where the dialog itself stood on
        // opening.
        latottFoszam = f.CurrentFoszamID();
        latottAlszam = f.ChosenAlszamID();
        EXPECT_EQ(f.windowTitle(), str("Iratgyűjtő - Alszám kiválasztása"));
        EXPECT_TRUE(chooseRowByKeys(f.dbgMaster, f.quMaster, str("FoszamID"), b));
        EXPECT_TRUE(chooseRowByKeys(f.dbgDetail, f.quDetail, str("IktAlszamID"), b2));
        // A disabled QAction ignores trigger and the dialog would stay open, so the action states
        // are refreshed after the choice.
        f.UpdateActions();
        f.actOK->trigger();
    });
    EXPECT_EQ(ShowIratGyujtoDlg(p, foszam, alszam, szoveg), IDOK);
    EXPECT_EQ(latottFoszam, a);
    EXPECT_EQ(latottAlszam, a1);
    EXPECT_EQ(foszam, b);
    EXPECT_EQ(alszam, b2);
    EXPECT_EQ(szoveg, alszamSzoveg(b2));
    EXPECT_FALSE(szoveg.isEmpty());

    // A case without documents: 0 and an empty text.
    whenModalShown<TfrmIratGyujto>([&](TfrmIratGyujto &f) {
        EXPECT_TRUE(chooseRowByKeys(f.dbgMaster, f.quMaster, str("FoszamID"), ures));
        QApplication::processEvents();
        f.UpdateActions();
        f.actOK->trigger();
    });
    EXPECT_EQ(ShowIratGyujtoAlszamDlg(p, alszam, szoveg), IDOK);
    EXPECT_EQ(alszam, 0);
    EXPECT_EQ(szoveg, QString());

    // Cancel leaves every argument as it was.
    foszam = 77, alszam = 88, szoveg = str("marad");
    whenModalShown<TfrmIratGyujto>([&](TfrmIratGyujto &f) {
        EXPECT_TRUE(chooseRowByKeys(f.dbgMaster, f.quMaster, str("FoszamID"), b));
        f.Close();
    });
    EXPECT_NE(ShowIratGyujtoDlg(p, foszam, alszam, szoveg), IDOK);
    EXPECT_EQ(foszam, 77);
    EXPECT_EQ(alszam, 88);
    EXPECT_EQ(szoveg, str("marad"));

    // The case picker: the case's id and its registration number; an unlisted case leaves the first row.
    foszam = 123456;
    whenModalShown<TfrmIratGyujto>([&](TfrmIratGyujto &f) {
        latottFoszam = f.CurrentFoszamID();
        EXPECT_EQ(f.windowTitle(), str("Iratgyűjtő - Főszám kiválasztása"));
        EXPECT_TRUE(chooseRowByKeys(f.dbgMaster, f.quMaster, str("FoszamID"), b));
        f.UpdateActions();
        f.actOK->trigger();
    });
    EXPECT_EQ(ShowIratGyujtoFoszamDlg(p, foszam, szoveg), IDOK);
    // Case a is the first row of the list, where the dialog stands when the handed key is not
    // found.
    EXPECT_EQ(latottFoszam, a);
    EXPECT_EQ(foszam, b);
    EXPECT_EQ(szoveg, foszamSzoveg(b));
    EXPECT_FALSE(szoveg.isEmpty());
}

// --- the welfare-linked collector ---

class IratGyujtoIRTest : public IratGyujtoTest {
protected:
    void SetUp() override
    {
        IratGyujtoTest::SetUp();
        // Repeated from the base fixture, whose early return does not end this function.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(str("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Ügyintéző', 1)"));
        dolgozo = lastID("DolgozoID", "Dolgozo");
        exec(str("INSERT INTO EllSzamolasMod (SzamolasMod, Aktiv) VALUES ('Kézi', 1)"));
        mod = lastID("SzamolasModID", "EllSzamolasMod");
        exec(str("INSERT INTO PugyUtalasTipus (PugyUtalasTipus) VALUES ('Posta')"));
        utalas = lastID("PugyUtalasTipusID", "PugyUtalasTipus");
        // The two kinds differ in every shown text: P reads "Pénzben" and T "Természetben", while
        // the titles' R reads "Rendszeres" and E "Egyszeri". The titles come last because they
        // refer to the kind and to the calculation mode.
        penz = forma("Lakhatás", "P");
        termesz = forma("Tüzifa", "T");
        rendszeres = jogcim("Havi", penz, "R");
        egyszeri = jogcim("Eseti", termesz, "E");
    }

    qint64 forma(const char *nev, const char *fizetes)
    {
        exec(str("INSERT INTO EllForma (EllForma, Fizetes, ModulID) VALUES (?, ?, 14)"), {str(nev), str(fizetes)});
        return lastID("EllFormaID", "EllForma");
    }
    qint64 jogcim(const char *nev, qint64 f, const char *folyositas)
    {
        exec(str("INSERT INTO EllJogcim (Jogcim, EllFormaID, SzamolasModID, Folyositas) VALUES (?, ?, ?, ?)"),
             {str(nev), f, mod, str(folyositas)});
        return lastID("JogcimID", "EllJogcim");
    }
    // A grant of the client: its cases become linked ones.
    void felvetel(qint64 kliens, qint64 f, qint64 j)
    {
        // The moment goes through the dialect, since each engine may want its own form. The row
        // holds the client's key but no case key, so the link to the cases runs through the
        // client.
        const QVariant nap = Dialect::of(conn()).dateTimeToSql(QDateTime(QDate(ev, 1, 1), QTime(0, 0)));
        exec(str("INSERT INTO EllFelvetel (UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam, EllFormaID,"
                 " JogcimID, UgyintezoID, UtalasTipusID, ModulID) VALUES (?, ?, ?, 'x', ?, ?, ?, ?, 14)"),
             {kliens, nap, nap, f, j, dolgozo, utalas});
    }

    // The legal person is always handed: it must never narrow the list.
    TIratGyujtoParamsIR irParams(qint64 kliens, qint64 f, int y = 0) const
    {
        TIratGyujtoParamsIR p = parameterek<TIratGyujtoParamsIR>(kliens, kft, y);
        p.m_nEllFormaID = int(f);
        return p;
    }
    FormPtr<TfrmIratGyujtoIR> openIR(const TIratGyujtoParamsIR &p) { return nyit<TfrmIratGyujtoIR>(p); }

    qint64 dolgozo = 0, mod = 0, utalas = 0, penz = 0, termesz = 0, rendszeres = 0, egyszeri = 0;
};

using IratGyujtoIROnBothEnginesTest = IratGyujtoIRTest;

TEST_P(IratGyujtoIROnBothEnginesTest, TheClientAndTheBenefitKindNarrowTheLinkedCases)
{
    felvetel(kiss, penz, rendszeres);
    felvetel(nagy, termesz, egyszeri);
    ugy(1, kiss);
    ugy(2, nagy);
    // This case has a legal person and no grant, so it must stay out of the list although kft is
    // handed to the form.
    ugy(3, 0, kft);
    auto w = openIR(irParams(0, 0));
    EXPECT_EQ(w->Tag(), 31);
    EXPECT_EQ(w->minimumWidth(), 677);
    EXPECT_EQ(targyak(w->quMaster), (QStringList{str("Ügy 1"), str("Ügy 2")}));
    // The lookups follow the chosen row: case 1 leads to Kiss's grant with its kind and title,
    // case 2 below to Nagy's.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IfTargy"), str("Ügy 1")));
    EXPECT_EQ(w->quMaster->fieldByName(str("Tamogatas"))->asString(), str("Lakhatás / Pénzben"));
    EXPECT_EQ(w->dblcEllForma->displayText(), str("Lakhatás / Pénzben"));
    EXPECT_EQ(w->dblcJogcim->displayText(), str("Havi / Rendszeres"));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IfTargy"), str("Ügy 2")));
    QApplication::processEvents();
    EXPECT_EQ(w->quMaster->fieldByName(str("Tamogatas"))->asString(), str("Tüzifa / Természetben"));
    EXPECT_EQ(w->dblcJogcim->displayText(), str("Eseti / Egyszeri"));
    // The first form is closed before the loop opens others with different parameters.
    w.reset();

    // The legal person handed never narrows; the client does, the benefit kind does.
    for (const auto &[kliens, f, vart] :
         {std::tuple{kiss, qint64(0), QStringList{str("Ügy 1")}}, std::tuple{qint64(0), termesz, QStringList{str("Ügy 2")}},
          std::tuple{kiss, termesz, QStringList{}}}) {
        SCOPED_TRACE(vart.join(str(",")).toStdString());
        auto s = openIR(irParams(kliens, f));
        // The conditions are combined: in the last round case 1 has the right client but the wrong
        // kind, and case 2 the reverse, so nothing is left.
        EXPECT_EQ(targyak(s->quMaster), vart);
    }
}

TEST_P(IratGyujtoIROnBothEnginesTest, OKWritesTheCaseAndItsPartyCancelNothing)
{
    felvetel(kiss, penz, rendszeres);
    felvetel(nagy, termesz, egyszeri);
    const qint64 a = ugy(1, kiss);
    const qint64 b = ugy(2, nagy);
    const qint64 b1 = irat(b, 1, nagy);

    // The dialog reads its conditions from p and writes the chosen party back into it, so p is a
    // variable here and not a temporary.
    TIratGyujtoParamsIR p = irParams(0, 0);
    QString szoveg = str("előző");
    whenModalShown<TfrmIratGyujtoIR>([&](TfrmIratGyujtoIR &f) {
        EXPECT_EQ(f.windowTitle(), str("Iratkezelőben feladott iratok"));
        // The form opens on the handed case b, and the test then moves to a, so the results cannot
        // come from the starting row.
        EXPECT_EQ(f.quMaster->fieldByName(str("Iktfoszamid"))->asInteger(), b);
        EXPECT_TRUE(chooseRowByKeys(f.dbgMaster, f.quMaster, str("Iktfoszamid"), a));
        QApplication::processEvents();
        f.UpdateActions();
        f.actOK->trigger();
    });
    EXPECT_EQ(ShowIratGyujtoIRDlg(p, int(b), szoveg), IDOK);
    // Case a has no documents, so the text is emptied even though OK was pressed and a case was
    // chosen.
    EXPECT_EQ(szoveg, QString());
    EXPECT_EQ(p.m_nUgyfelID, kiss);
    EXPECT_EQ(p.m_nEllFormaID, penz);
    // The handed legal person is cleared because the chosen case belongs to a client; m_nKozosID
    // then holds the client's key with a positive sign.
    EXPECT_EQ(p.m_nJogiSzemelyID, 0);
    EXPECT_EQ(p.m_nKozosID, kiss);

    // Used again without reset: the benefit kind chosen last filters (Nagy's case is gone).
    p.m_nUgyfelID = 0;
    QStringList latott;
    whenModalShown<TfrmIratGyujtoIR>([&](TfrmIratGyujtoIR &f) {
        latott = column(f.quMaster, str("IfTargy"));
        f.Close();
    });
    EXPECT_NE(ShowIratGyujtoIRDlg(p, int(b), szoveg), IDOK);
    EXPECT_EQ(latott, QStringList{str("Ügy 1")});
    EXPECT_EQ(p.m_nEllFormaID, penz);
    EXPECT_EQ(szoveg, QString());

    // A document chosen: its case's number text.
    p = irParams(0, 0);
    whenModalShown<TfrmIratGyujtoIR>([&](TfrmIratGyujtoIR &f) {
        EXPECT_EQ(f.ChosenAlszamID(), b1);
        f.UpdateActions();
        f.actOK->trigger();
    });
    EXPECT_EQ(ShowIratGyujtoIRDlg(p, int(b), szoveg), IDOK);
    // The text is the number of the case although a document was current; ShowIratGyujtoDlg gives
    // the document's number instead.
    EXPECT_EQ(szoveg, foszamSzoveg(b));
    EXPECT_EQ(p.m_nUgyfelID, nagy);
    EXPECT_EQ(p.m_nEllFormaID, termesz);
}

// An emptied year box takes the latest year of the linked cases, or the calendar year without any.
TEST_P(IratGyujtoIRTest, AnEmptiedYearBoxTakesTheLatestYearOrTheCalendarYear)
{
    // The round without data has to come first: the rows added for the second one stay in the
    // database.
    for (const bool ures : {true, false}) {
        SCOPED_TRACE(ures);
        if (!ures) {
            felvetel(kiss, penz, rendszeres);
            ugy(9, kiss, 0, false, ev - 1, regiKonyv, regiSav);
        }
        // The form opens three years back, where no case lies. ListYear keeps that year even
        // though the year box does not offer it.
        auto w = openIR(irParams(0, 0, ev - 3));
        EXPECT_EQ(w->cbEv->count(), ures ? 0 : 1);
        EXPECT_EQ(w->ListYear(), ev - 3);
        EXPECT_TRUE(w->quMaster->isEmpty());
        w->cbEv->lineEdit()->selectAll();
        QTest::keyClick(w->cbEv->lineEdit(), Qt::Key_Delete);
        // In 2026 this gives 2026 without linked cases and 2025 with case 9. Unlike in the other
        // collector, the list is read again at once, so ListYear follows the box.
        const int vart = ures ? QDate::currentDate().year() : ev - 1;
        EXPECT_EQ(w->cbEv->currentText(), QString::number(vart));
        EXPECT_EQ(w->ListYear(), vart);
        EXPECT_EQ(targyak(w->quMaster), ures ? QStringList{} : QStringList{str("Ügy 9")});
    }
}

TEST_P(IratGyujtoIRTest, TheDocumentPagesShowTimesAndTheCellsTheirTextsAsHints)
{
    felvetel(kiss, penz, rendszeres);
    const qint64 a = ugy(1, kiss);
    const qint64 a1 = irat(a, 1, kiss);
    // The arrival is stored as a date alone and the recording with its time, so the two fields
    // show both forms of display.
    exec(str("UPDATE IktAlszam SET IABeerkezesideje = ?, RogzitesDatuma = ? WHERE IktAlszamID = ?"),
         {Dialect::of(conn()).dateToSql(QDate(ev, 3, 2)),
          Dialect::of(conn()).dateTimeToSql(QDateTime(QDate(ev, 3, 4), QTime(8, 15, 30))), a1});
    auto w = openIR(irParams(kiss, 0));
    ASSERT_EQ(w->quDetail->recordCount(), 1);
    // A date without a time is still shown with one, as midnight.
    EXPECT_EQ(w->DBEIABeerkezesideje->text(), str("%1.03.02 00:00:00").arg(ev));
    EXPECT_EQ(w->DBEIktatasIdopontja->text(), str("%1.03.04 08:15:30").arg(ev));
    EXPECT_EQ(w->dblcIratEllForma->displayText(), str("Lakhatás / Pénzben"));

    QWidget *viewport = w->dbgMaster->viewport();
    const QRect cell = w->dbgMaster->visualRect(w->dbgMaster->model()->index(0, 0));
    // The move is sent straight to the viewport, so the hint does not depend on where the real
    // pointer stands; the point is the middle of the first cell.
    QMouseEvent mozgas(QEvent::MouseMove, cell.center(), viewport->mapToGlobal(cell.center()), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &mozgas);
    EXPECT_EQ(w->dbgMaster->toolTip(), foszamSzoveg(a));
    // Moving onto the header has to clear the hint left by the cell.
    QMouseEvent fejlec(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w->dbgMaster->horizontalHeader(), &fejlec);
    EXPECT_EQ(w->dbgMaster->toolTip(), QString());
}

// Each fixture is registered under its own name and under its alias, which lets one fixture serve
// two suites with different parameters. A new alias needs its own line here, or its TEST_P tests
// get no parameters to run with.
KALVORA_WINDOW_TEST_SUITE(IratGyujtoTest);
KALVORA_DB_TEST_SUITE(IratGyujtoOnBothEnginesTest);
KALVORA_WINDOW_TEST_SUITE(IratGyujtoIRTest);
KALVORA_DB_TEST_SUITE(IratGyujtoIROnBothEnginesTest);
