// The registration window's "..." pickers and the attachments, opened from the main window on
// both engines: while browsing nothing happens and nothing shows; Cancel leaves the field; OK
// re-reads the list behind the combo before the field is set; the case type fills an empty
// archive item with the setting off; the archive items are the window's year's; the case type
// and procedure nature pickers are off in a closed year; attachments added, opened through the
// desktop stand-in and deleted.

#include "FoszamosAblakTestSupport.h"

#include "registry/ui/registration/CsatoltAllomanyok.h"
#include "registry/ui/registration/IktatasValasztok.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableWidget>
#include <QUrl>

namespace {

// Records what the desktop was asked to open and the working folder it was asked in.
class FoszamosAsztal : public QObject {
    Q_OBJECT
public:
    FoszamosAsztal() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~FoszamosAsztal() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList megnyitott, mappak;

public Q_SLOTS:
    void open(const QUrl &url)
    {
        megnyitott << url.toLocalFile();
        mappak << QDir::currentPath();
    }
};

} // namespace

// What the picker stand-in was asked.
struct FoszamosValasztoHivas {
    QString akcio;
    QVariant start;
    int ev = 0;
};

class FoszamValasztokAblakTest : public foszamostest::FoszamosAblakTest {
protected:
    void SetUp() override
    {
        FoszamosAblakTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        IktValasztoMegjelenites = [this](QObject *, int, const IktValaszto &v, QVariant &id, int ev) {
            hivasok << FoszamosValasztoHivas{QString::fromLatin1(v.akcio), id, ev};
            if (valasz)
                return valasz(v, id);
            return 2;
        };
    }
    void TearDown() override
    {
        IktValasztoMegjelenites = nullptr;
        CsatoltAllomanyok::FajlValaszto = nullptr;
        FoszamosAblakTest::TearDown();
    }
    QVariant mezo(Dataset *ds, const char *nev) { return ds->fieldByName(str(nev))->value(); }

    QList<FoszamosValasztoHivas> hivasok;
    std::function<int(const IktValaszto &, QVariant &)> valasz;
};

TEST_P(FoszamValasztokAblakTest, WhileBrowsingNoPickerDoesOrShowsAnything)
{
    const qint64 u = ugy(1, 2);
    irat(u, 1, false);
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(all(u));
    ScriptedMessageBoxes boxes;
    w->UpdateActions();
    for (const IktValaszto &v : iktValasztok()) {
        SCOPED_TRACE(v.akcio);
        QAction *a = w->Valasztok().akcio(str(v.akcio));
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->isEnabled());
        a->trigger();
        w->Valasztok().futtat(str(v.akcio));
    }
    // Shortcuts: Ctrl+E and Ctrl+I belong to the officer and the procedure starter.
    EXPECT_EQ(w->Valasztok().akcio(str("actEloado"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    EXPECT_EQ(w->Valasztok().akcio(str("actEljarastinditotta"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
    EXPECT_TRUE(hivasok.isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_FALSE(w->quMaster->isEditing());
    // The button beside the combo shows the dots.
    auto *gomb = w->findChild<QToolButton *>(str("btn_actUgytipus"));
    ASSERT_NE(gomb, nullptr);
    EXPECT_EQ(gomb->text(), str("..."));
}

TEST_P(FoszamValasztokAblakTest, CancelLeavesTheFieldAndOkReReadsTheListBeforeSettingIt)
{
    const qint64 u = ugy(1, 2);
    irat(u, 1, false);
    exec(str("INSERT INTO IktUgyiratHelye (Megnevezes) VALUES ('Iroda')"));
    const qint64 iroda = one(str("SELECT MAX(ID) FROM IktUgyiratHelye")).toLongLong();
    exec(str("UPDATE IktFoszam SET IFUgyiratHelye = ? WHERE IktFoszamID = ?"), {iroda, u});
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(all(u));
    w->quMaster->edit();
    w->UpdateActions();

    // Cancel after adding a location: the field stays, the location list is read again.
    valasz = [&](const IktValaszto &, QVariant &id) {
        exec(str("INSERT INTO IktUgyiratHelye (Megnevezes) VALUES ('Pince')"));
        id = one(str("SELECT MAX(ID) FROM IktUgyiratHelye"));
        return 2;
    };
    const int helyek = w->quUgyirathelye->recordCount();
    w->Valasztok().akcio(str("actUgyirathelye"))->trigger();
    ASSERT_EQ(hivasok.size(), 1);
    EXPECT_EQ(hivasok[0].start.toLongLong(), iroda); // starts on the current value
    EXPECT_EQ(mezo(w->quMaster, "IFUgyiratHelye").toLongLong(), iroda);
    EXPECT_EQ(w->quUgyirathelye->recordCount(), helyek + 1);

    // Cancel of another picker leaves its list as it was read.
    valasz = [&](const IktValaszto &, QVariant &id) {
        exec(str("INSERT INTO IktEljarastInditotta (Megnevezes) VALUES ('Hivatalból')"));
        id = one(str("SELECT MAX(ID) FROM IktEljarastInditotta"));
        return 2;
    };
    const int inditok = w->quEljarastinditotta->recordCount();
    w->Valasztok().akcio(str("actEljarastinditotta"))->trigger();
    EXPECT_EQ(hivasok.last().start.toLongLong(), 0); // this one starts on nothing
    EXPECT_EQ(w->quEljarastinditotta->recordCount(), inditok);
    EXPECT_TRUE(mezo(w->quMaster, "IFEljarastInditotta").toLongLong() <= 0);
    // OK: the new entry shows at once and the field takes it.
    valasz = [&](const IktValaszto &, QVariant &id) {
        id = one(str("SELECT MAX(ID) FROM IktEljarastInditotta"));
        return 1;
    };
    w->Valasztok().akcio(str("actEljarastinditotta"))->trigger();
    EXPECT_EQ(w->quEljarastinditotta->recordCount(), inditok + 1);
    EXPECT_EQ(mezo(w->quMaster, "IFEljarastInditotta"), one(str("SELECT MAX(ID) FROM IktEljarastInditotta")));
    w->quMaster->cancel();

    // The dispatcher of a document: added in its picker, listed at once.
    ASSERT_TRUE(all(u));
    w->quDetail->edit();
    w->UpdateActions();
    EXPECT_TRUE(w->Valasztok().akcio(str("actkikuldo"))->isEnabled());
    EXPECT_FALSE(w->Valasztok().akcio(str("actUgytipus"))->isEnabled());
    auto *kikuldok = w->findChild<Dataset *>(str("quKikuldo"));
    ASSERT_NE(kikuldok, nullptr);
    const int elotte = kikuldok->recordCount();
    valasz = [&](const IktValaszto &, QVariant &id) {
        exec(str("INSERT INTO IktKikuldo (Megnevezes) VALUES ('Posta')"));
        id = one(str("SELECT MAX(ID) FROM IktKikuldo"));
        return 1;
    };
    w->Valasztok().akcio(str("actkikuldo"))->trigger();
    EXPECT_EQ(kikuldok->recordCount(), elotte + 1);
    EXPECT_EQ(mezo(w->quDetail, "IAKikuldo"), one(str("SELECT MAX(ID) FROM IktKikuldo")));
    w->quDetail->cancel();
}

TEST_P(FoszamValasztokAblakTest, TheCaseTypeFillsAnEmptyItemAndTheItemsAreTheWindowsYear)
{
    exec(str("INSERT INTO IktIrattariJel (Kod, Megnevezes, ev) VALUES ('T9', 'Típus tétele', 2026)"));
    const qint64 tetel = one(str("SELECT MAX(ID) FROM IktIrattariJel")).toLongLong();
    exec(str("UPDATE IktUgyTipus SET IktIratariID = ?"), {tetel});
    const qint64 tipus = one(str("SELECT MAX(ID) FROM IktUgyTipus")).toLongLong();
    const qint64 u = ugy(1, 2, false);
    const qint64 tavalyi = ugy(2, 2);
    exec(str("UPDATE IktFoszam SET IFEv = 2025 WHERE IktFoszamID = ?"), {tavalyi});
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    w->Bongeszes().MindenEvValtozas(true);
    EXPECT_FALSE(w->Beallitasok().IrattarijelUgytipusbol);

    ASSERT_TRUE(all(u));
    w->quMaster->edit();
    valasz = [&](const IktValaszto &, QVariant &id) {
        id = tipus;
        return 1;
    };
    w->Valasztok().futtat(str("actUgytipus"));
    EXPECT_EQ(mezo(w->quMaster, "IFUgyTipus").toLongLong(), tipus);
    EXPECT_EQ(mezo(w->quMaster, "IFIrattariJel").toLongLong(), tetel);
    w->quMaster->cancel();

    // The archive item picker of a case of 2025 offers the window's year.
    ASSERT_TRUE(all(tavalyi));
    w->quMaster->edit();
    valasz = nullptr;
    w->Valasztok().futtat(str("actIrattarijel"));
    ASSERT_FALSE(hivasok.isEmpty());
    EXPECT_EQ(hivasok.last().akcio, str("actIrattarijel"));
    EXPECT_EQ(hivasok.last().ev, 2026);
    w->quMaster->cancel();
    w->Bongeszes().MindenEvValtozas(false);
}

TEST_P(FoszamValasztokAblakTest, TheCaseTypeAndProcedureNaturePickersAreOffInAClosedYear)
{
    const qint64 u = ugy(1, 2);
    exec(str("INSERT INTO IktEvzaras (IktLezartEv) VALUES (2026)"));
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->EvNyitott());
    ASSERT_TRUE(all(u));
    w->quMaster->edit();
    w->UpdateActions();
    EXPECT_FALSE(w->Valasztok().akcio(str("actUgytipus"))->isEnabled());
    EXPECT_FALSE(w->Valasztok().akcio(str("actEljarasjellege"))->isEnabled());
    EXPECT_TRUE(w->Valasztok().akcio(str("actUgyirathelye"))->isEnabled());
    w->Valasztok().futtat(str("actUgytipus"));
    EXPECT_TRUE(hivasok.isEmpty());
    w->quMaster->cancel();
}

TEST_P(FoszamValasztokAblakTest, AttachmentsAreAddedOpenedThroughTheDesktopAndDeletedAsWholeLines)
{
    const qint64 u = ugy(1, 2);
    irat(u, 1, false);
    const QString mappa = path(str("Iratok 2026"));
    ASSERT_TRUE(QDir().mkpath(mappa));
    const QString fajl = QDir(mappa).filePath(str("Határozat 2026.pdf"));
    {
        QFile f(fajl);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(all(u));
    CsatoltAllomanyok *c = w->IratLista().csatoltAllomanyok;
    ASSERT_NE(c, nullptr);
    QStringList kezdoMappak;
    CsatoltAllomanyok::FajlValaszto = [&](QWidget *, const QString &kezdo) {
        kezdoMappak << kezdo;
        return fajl;
    };

    // Browsing: nothing is attached.
    c->actCsatolas->trigger();
    EXPECT_TRUE(kezdoMappak.isEmpty());
    EXPECT_FALSE(c->actCsatolas->isEnabled());

    w->quDetail->edit();
    EXPECT_TRUE(c->actCsatolas->isEnabled());
    c->actCsatolas->trigger();
    c->actCsatolas->trigger();
    ASSERT_EQ(kezdoMappak.size(), 2);
    EXPECT_EQ(kezdoMappak[1], mappa); // the last folder used
    const QString sor = QDir::toNativeSeparators(fajl) + str(";");
    EXPECT_EQ(mezo(w->quDetail, "IAMellekletek").toString(), sor + str("\r\n") + sor + str("\r\n"));
    ASSERT_EQ(c->sgCsatolt->rowCount(), 2);
    EXPECT_EQ(c->sgCsatolt->item(0, 0)->text(), sor);
    EXPECT_TRUE(w->IratLista().MellekletekValtoztak);

    // A double click opens the file through the desktop, in its own folder.
    {
        FoszamosAsztal asztal;
        ScriptedMessageBoxes boxes;
        c->Megnyitas(0);
        EXPECT_EQ(asztal.megnyitott, QStringList{fajl});
        EXPECT_EQ(asztal.mappak, QStringList{QFileInfo(mappa).canonicalFilePath()});
        EXPECT_TRUE(boxes.shown().isEmpty());
    }
    // "Nem" keeps both; yes removes both lines.
    {
        ScriptedMessageBoxes boxes({IDNO, IDYES});
        c->sgCsatolt->setCurrentCell(1, 0);
        c->Torles(1);
        EXPECT_EQ(c->sgCsatolt->rowCount(), 2);
        c->Torles(1);
        ASSERT_EQ(boxes.shown().size(), 2);
        EXPECT_EQ(boxes.shown()[0].text, str("Biztosan törli a csatolt állományt az alszámtól?"));
        EXPECT_EQ(c->sgCsatolt->rowCount(), 0);
        EXPECT_EQ(mezo(w->quDetail, "IAMellekletek").toString(), str(""));
    }
    // A missing file and a missing folder: the error box "Hiba". Files removed after they were
    // attached: no control lists a file that is not there.
    w->quDetail->fieldByName(str("IAMellekletek"))
        ->setValue(QDir(mappa).filePath(str("nincs.pdf")) + str(";\r\n") + path(str("nincs/x.pdf")) + str(";\r\n"));
    {
        FoszamosAsztal asztal;
        ScriptedMessageBoxes boxes;
        c->Megnyitas(0);
        c->Megnyitas(1);
        ASSERT_EQ(boxes.shown().size(), 2);
        EXPECT_EQ(boxes.shown()[0].text, str("Az állomány nem található!"));
        EXPECT_EQ(boxes.shown()[0].caption, str("Hiba"));
        EXPECT_EQ(boxes.shown()[1].text, str("Az elérési út nem létezik!"));
        EXPECT_TRUE(asztal.megnyitott.isEmpty());
    }
    w->quDetail->cancel();
    EXPECT_FALSE(w->IratLista().MellekletekValtoztak);
}

KALVORA_DB_TEST_SUITE(FoszamValasztokAblakTest);

#include "FoszamValasztokAblakTest.moc"
