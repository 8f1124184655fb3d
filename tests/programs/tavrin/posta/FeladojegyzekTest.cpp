// The post's dispatch list: the day's items without deleted or posted entries, the selection
// kept in the database with bound values (also under the list's filter and order), the CSV lists
// of both kinds byte for byte, the new workbooks read back, a template workbook filled in (a
// legacy one converted by LibreOffice, an unreadable one refused), and the posting of the
// written entries in one transaction.

#include "tests/programs/tavrin/posta/LevelkuldesTestSupport.h"

#include "common/model/output/SzovegSzerkInditas.h"
#include "platform/files/ZipPackage.h"
#include "platform/settings/SettingsKey.h"
#include "tests/programs/tavrin/posta/FeladojegyzekTestSupport.h"

#include "platform/data/Dataset.h"
#include "platform/files/CodePage.h"
#include "platform/files/XlsxReader.h"
#include "registry/model/post/FeladojegyzekService.h"
#include "tests/support/TestFileReaders.h"
#include "tests/support/TestSettingsFolder.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace postatest;

namespace {

// The day shared by the entries and the queries. Both month and day have one digit, so a date
// stored or compared without leading zeros would show up.
const QDate Nap(2026, 3, 2);

// Returns the raw XML of the first sheet, for checks on cell references and styles. The result is
// empty if the file cannot be opened, is not a zip or has no such part, so a check that something
// is absent needs a positive check beside it.
QByteArray munkalap(const QString &fajl)
{
    QFile f(fajl);
    QList<ZipEntry> reszek;
    if (!f.open(QIODevice::ReadOnly) || !readZipEntries(f.readAll(), reszek))
        return {};
    for (const ZipEntry &e : reszek)
        if (e.name == QLatin1String("xl/worksheets/sheet1.xml"))
            return e.bytes;
    return {};
}

// An unreadable file gives an empty array, which then differs from the expected list and fails the
// comparison.
QByteArray fajlTartalom(const QString &nev)
{
    QFile f(nev);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Adds dispatch-list entries to the mailing fixture and reads their flags straight from the table.
// The service is tested through the database: entries are inserted with napiTetel, selected or
// posted by the service, and then checked with kijelolt() and elkuldve().
class FeladojegyzekTest : public LevelkuldesTest {
protected:
    // An entry of the day with fees; sorszam orders the list.
    qint64 napiTetel(qint64 konyvID, int sorszam, const char *nev, qint64 kapja, const QDate &nap = Nap,
                     bool kozonseges = false)
    {
        // Amounts and dates are stored differently by the engines, so they go through the dialect
        // before they are bound.
        const Dialect &d = Dialect::of(conn());
        // The identifiers follow from sorszam: 3 gives RL3 and 12/3/2026. A raw Currency counts
        // ten-thousandths, so 125000 is 12.5 and 13750000 is 1375. The total is not the sum of
        // 1250 and 12.5, so a list that adds up the fees instead of reading FLOsszesen is caught.
        exec(str("INSERT INTO IktFeladokonyvtetelek (FeladokonyvID, FLTetelsorszam, FLfaja, FLKuldemenyazonosito, "
                 "FLCimzettNev, FLTelepules, FLIranyitoszam, FLUtcanev, FLUttipus, FLHazszam, FLKuldoneve, "
                 "FLUgyiratszama, IktKapjaID, FLSulydij, FLKulonszolgdij, FLOsszesen, FLmegjeloles, "
                 "FLKozonsegeslevel, FLEv, FLKuldesiido) VALUES (?, ?, 'Ajánlott', ?, ?, 'Példafalva', '1234', "
                 "'Fő', 'utca', '7/b', 'Jegyző', ?, ?, ?, ?, ?, 'sürgős', ?, 2026, ?)"),
             {konyvID, sorszam, str("RL%1").arg(sorszam), str(nev), str("12/%1/2026").arg(sorszam), kapja,
              d.currencyToSql(Currency::fromInt(1250)), d.currencyToSql(Currency::fromRaw(125000)),
              d.currencyToSql(Currency::fromRaw(13750000)), int(kozonseges), d.dateToSql(nap)});
        return lastID("IktfeladotetelID", "IktFeladokonyvtetelek");
    }
    // A recipient of the document for a client of its own.
    qint64 ujCimzett(int sorszam)
    {
        exec(str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES (?)"), {str("Ügyfél %1").arg(sorszam)});
        // The new client has to be in the inherited member before cimzett() is called, so that the
        // recipient is created for this client and not for an earlier one.
        ugyfel = lastID("UgyfelID", "SzeUgyfel");
        return cimzett(sorszam);
    }
    FeladojegyzekService szolgaltatas()
    {
        // Makes a new service on the same connection. Tests may call it several times in a row,
        // because the selection is kept in the table and not in the object.
        return FeladojegyzekService(conn(), FeladojegyzekSzoveg::Cim, m_admin, 11);
    }
    // Reads the stored flag, not what the service believes. toInt() turns a null into 0, so an
    // entry whose flag was not set counts as unselected.
    int kijelolt(qint64 tetel)
    {
        return value(str("SELECT Flkijelol FROM IktFeladokonyvtetelek WHERE IktfeladotetelID = ?"), {tetel}).toInt();
    }
    int elkuldve(qint64 tetel)
    {
        return value(str("SELECT FLElkuldve FROM IktFeladokonyvtetelek WHERE IktfeladotetelID = ?"), {tetel})
            .toInt();
    }
};

using FeladojegyzekOnBothEnginesTest = FeladojegyzekTest;

// Builds one entry for each reason to be left out: inactive, another day, already posted, another
// book. Three entries of the day remain.
TEST_P(FeladojegyzekOnBothEnginesTest, TheDaysItemsLeaveOutDeletedPostedAndOtherDaysEntries)
{
    const qint64 k = konyv("Posta 1", 2026);
    const qint64 masik = konyv("Posta 2", 2026);
    for (int i = 1; i <= 4; ++i)
        napiTetel(k, i, "Kiss Anna", 0);
    // Selects by item number without naming the book, so it must run while the table holds a
    // single entry numbered 4, before the other book gets entries.
    exec(str("UPDATE IktFeladokonyvtetelek SET Aktiv = 0 WHERE FLTetelsorszam = 4"));
    napiTetel(k, 5, "Más nap", 0, Nap.addDays(1));
    const qint64 postazott = napiTetel(k, 6, "Postázott", 0);
    exec(str("UPDATE IktFeladokonyvtetelek SET FLElkuldve = 1 WHERE IktfeladotetelID = ?"), {postazott});
    napiTetel(masik, 1, "Más könyv", 0);

    const FeladojegyzekService s = szolgaltatas();
    EXPECT_EQ(s.tetelSzam(k, Nap), 3);
    // The entry of another day lies one day later, so two days later there is nothing and the
    // count must be 0.
    EXPECT_EQ(s.tetelSzam(k, Nap.addDays(2)), 0);
    // the list's own statement binds the same day
    QSqlQuery q(conn());
    // Runs the statement that the list itself uses, with its named parameters, to show that it
    // agrees with tetelSzam() about which entries belong to the day.
    q.prepare(FeladojegyzekService::tetelekSql());
    q.bindValue(str(":FeladokonyvID"), k);
    q.bindValue(str(":FLKuldesiido"), Dialect::of(conn()).dateToSql(Nap));
    ASSERT_TRUE(q.exec());
    QStringList sorszamok;
    while (q.next())
        sorszamok << q.value(str("FLTetelsorszam")).toString();
    EXPECT_EQ(sorszamok, (QStringList{str("1"), str("2"), str("3")}));
}

// Flips a single entry twice and then sets and clears the whole day. An entry of the next day in
// the same book shows that the day limits the update.
TEST_P(FeladojegyzekOnBothEnginesTest, TheSelectionIsFlippedAndSetForTheDayOnly)
{
    const qint64 k = konyv("Posta 1", 2026);
    const qint64 a = napiTetel(k, 1, "Kiss Anna", 0);
    const qint64 b = napiTetel(k, 2, "Nagy Béla", 0);
    const qint64 masNap = napiTetel(k, 3, "Más nap", 0, Nap.addDays(1));
    const FeladojegyzekService s = szolgaltatas();

    s.kijelolesValtas(a);
    EXPECT_EQ(kijelolt(a), 1);
    EXPECT_EQ(s.kijeloltek(k, Nap).size(), 1);
    s.kijelolesValtas(a);
    EXPECT_EQ(kijelolt(a), 0);

    s.mindet(k, Nap, true);
    // The flags are 0 or 1, so a sum of 2 means that both entries are selected, and a sum of 0
    // further down that neither is.
    EXPECT_EQ(kijelolt(a) + kijelolt(b), 2);
    EXPECT_EQ(kijelolt(masNap), 0);
    s.mindet(k, Nap, false);
    EXPECT_EQ(kijelolt(a) + kijelolt(b), 0);
    // a day of one digit and a month of one digit match the stored day
    s.mindet(k, QDate(2026, 3, 3), true);
    // This entry was stored for Nap.addDays(1), which is 3 March. The earlier call for 2 March
    // left it at 0.
    EXPECT_EQ(kijelolt(masNap), 1);
}

// Selects the first and third of three entries, so the lists must skip the one in between and keep
// the item order.
TEST_P(FeladojegyzekOnBothEnginesTest, TheCsvListsHoldTheSelectedEntriesByteForByte)
{
    const qint64 k = konyv("Posta 1", 2026);
    const qint64 a = napiTetel(k, 1, "Kiss Anna", 0);
    napiTetel(k, 2, "Nem kijelölt", 0);
    const qint64 harmadik = napiTetel(k, 3, "Őri Ödön", 0);
    const FeladojegyzekService s = szolgaltatas();
    s.kijelolesValtas(a);
    s.kijelolesValtas(harmadik);
    const QList<FeladandoTetel> tetelek = s.kijeloltek(k, Nap);
    QTemporaryDir dir;

    // The expected text is spelled out whole, with its separators, empty columns and CRLF line
    // ends. The postal list has the fees with a decimal comma, the internal one has the house
    // number and the file number instead.
    const struct {
        FeladojegyzekFajta fajta;
        const char *nev;
        const char *vart;
    } cases[] = {
        {FeladojegyzekFajta::Postai, "postai.csv",
         "Faja:;Küldemény azonosítója:;Címzett neve:;Település:;Irányítószám:;Utcanév:;Út/utca/tér;"
         "Ügyirat küldője:;Súlydíj:;Külön szolgáltatások díja:;uv. Küldött postaut.díja:;Egyéb díjak:;Összesen:;"
         "Megjegyzés:\r\n"
         "Ajánlott;RL1;Kiss Anna;Példafalva;1234;Fő;utca;Jegyző;1250;12,5;;;1375;\r\n"
         "Ajánlott;RL3;Őri Ödön;Példafalva;1234;Fő;utca;Jegyző;1250;12,5;;;1375;\r\n"},
        {FeladojegyzekFajta::Belso, "belso.csv",
         "Címzett neve:;Település:;Irányítószám:;Utcanév:;Hsz;Küldő neve:;Küldött ügyirat száma:;Megjelölés:\r\n"
         "Kiss Anna;Példafalva;1234;Fő;7/b;Jegyző;12/1/2026;sürgős\r\n"
         "Őri Ödön;Példafalva;1234;Fő;7/b;Jegyző;12/3/2026;sürgős\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nev);
        const QString fajl = dir.filePath(str(c.nev));
        QString hiba;
        ASSERT_TRUE(FeladojegyzekService::csvIras(c.fajta, fajl, tetelek, &hiba)) << hiba.toStdString();
        // The literals are UTF-8 in the source, so they are encoded to code page 1250 first. A
        // file written in UTF-8 would differ at the first accented letter.
        EXPECT_EQ(fajlTartalom(fajl), encodeCodePage(QString::fromUtf8(c.vart), CodePage::CP1250));
        const QString sorok = csvRows(fajl);
        // One heading and two entries make three lines when the file is read back as CSV, so no
        // value has been split or joined by the separators.
        EXPECT_EQ(sorok.count(QLatin1Char('\n')), 3);
        EXPECT_TRUE(sorok.contains(str("'Őri Ödön'"))) << sorok.toStdString();
    }
    // a list that cannot be written leaves nothing
    EXPECT_FALSE(FeladojegyzekService::csvIras(FeladojegyzekFajta::Postai, dir.filePath(str("nincs/x.csv")), tetelek));
}

TEST_P(FeladojegyzekOnBothEnginesTest, TheNewWorkbooksFollowThePostalAndTheCourierLayout)
{
    const qint64 k = konyv("Posta 1", 2026);
    szolgaltatas().kijelolesValtas(napiTetel(k, 1, "Kiss Anna", 0));
    szolgaltatas().kijelolesValtas(napiTetel(k, 2, "Nagy Béla", 0));
    const QList<FeladandoTetel> tetelek = szolgaltatas().kijeloltek(k, Nap);
    QTemporaryDir dir;
    const QString felado = str("Példa Város Önkormányzata");

    // The target is named .xls, but the workbook is written in the new format beside it as p.xlsx.
    // The next check makes sure that no file keeps the old name.
    ASSERT_TRUE(FeladojegyzekService::xlsxIras(FeladojegyzekFajta::Postai, dir.filePath(str("p.xls")), felado, Nap,
                                               tetelek));
    EXPECT_FALSE(QFile::exists(dir.filePath(str("p.xls"))));
    XlsxReader p;
    ASSERT_TRUE(p.open(dir.filePath(str("p.xlsx"))));
    // columnNames() is the first row of the sheet. In the postal layout this row holds the sender
    // in column A and the date in column K, index 10, and not the column headings.
    const QStringList fej = p.columnNames();
    EXPECT_EQ(fej.value(0), str("Feladó:Példa Város Önkormányzata"));
    EXPECT_EQ(fej.value(10), str("Dátum:2026.03.02"));
    // next() fills r and returns false at the end. Four rows follow the first one: the headings,
    // the row of column numbers and the two entries.
    QList<QVariantList> sorok;
    for (QVariantList r; p.next(r);)
        sorok << r;
    ASSERT_EQ(sorok.size(), 4);
    EXPECT_EQ(sorok[0].value(0).toString(), str("S.szám"));
    EXPECT_EQ(sorok[0].value(3).toString(), str("Címzett neve:"));
    // the reader keeps the columns of the first row (A-K)
    EXPECT_EQ(sorok[0].value(10).toString(), str("Külön szolgáltatások díja:"));
    // The column numbers 1 to 11 are compared as text, unlike the serial numbers of the entries,
    // which are read as integers below.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(sorok[1].value(i).toString(), QString::number(i + 1));
    EXPECT_EQ(sorok[2].value(0).toInt(), 1);
    EXPECT_EQ(sorok[2].value(3).toString(), str("Kiss Anna"));
    EXPECT_EQ(sorok[3].value(0).toInt(), 2);
    EXPECT_EQ(sorok[3].value(3).toString(), str("Nagy Béla"));
    EXPECT_EQ(sorok[3].value(9).toString(), str("1250"));
    // The house number belongs to the courier layout alone, so "7/b" in the postal workbook would
    // mean that the columns of the two kinds were mixed up.
    for (const QVariantList &r : sorok)
        EXPECT_FALSE(r.contains(QVariant(str("7/b"))));

    ASSERT_TRUE(FeladojegyzekService::xlsxIras(FeladojegyzekFajta::Belso, dir.filePath(str("b.xlsx")), felado, Nap,
                                               tetelek));
    XlsxReader b;
    ASSERT_TRUE(b.open(dir.filePath(str("b.xlsx"))));
    // The courier layout has no sender line, so its headings are the first row and come back as
    // column names. That leaves the row of column numbers and the two entries in the list read
    // below.
    EXPECT_EQ(b.columnNames().mid(0, 9),
              (QStringList{str("Sorsz"), str("Címzett neve:"), str("Település:"), str("Irányítószám:"),
                           str("Utcanév:"), str("Hsz"), str("Küldő neve:"), str("Küldött ügyirat száma:"),
                           str("Megjelölés:")}));
    sorok.clear();
    for (QVariantList r; b.next(r);)
        sorok << r;
    ASSERT_EQ(sorok.size(), 3);
    EXPECT_EQ(sorok[0].value(8).toString(), str("9"));
    EXPECT_EQ(sorok[1].value(1).toString(), str("Kiss Anna"));
    EXPECT_EQ(sorok[1].value(5).toString(), str("7/b"));
    // The reverse of the check on the postal workbook: the kind of the item and its fee must not
    // reach the courier's list.
    for (const QVariantList &r : sorok) {
        EXPECT_FALSE(r.contains(QVariant(str("Ajánlott"))));
        EXPECT_FALSE(r.contains(QVariant(str("1250"))));
    }

    // The path is empty when no Python with openpyxl is found. This part is then left out, and the
    // checks made with XlsxReader still count.
    const QString python = pythonWith(str("openpyxl"));
    if (!python.isEmpty()) {
        const QStringList pSorok = xlsxRows(python, dir.filePath(str("p.xlsx"))).split(QLatin1Char('\n'));
        // This listing keeps blank rows, which XlsxReader passes over. Index 3 is sheet row 4 with
        // the headings, 5 is row 6 with the column numbers and 6 is row 7 with the first entry.
        // The size check guards the indexing.
        ASSERT_GE(pSorok.size(), 8);
        EXPECT_TRUE(pSorok[3].startsWith(str("('S.szám',")));
        EXPECT_TRUE(pSorok[5].startsWith(str("('1', '2',")));
        EXPECT_TRUE(pSorok[6].startsWith(str("(1, 'Ajánlott', 'RL1', 'Kiss Anna',")));
    }
}

// Posts two addressed entries and one ordinary letter, with a fourth entry left unselected. The
// entry, its recipient and the audit log must agree afterwards.
TEST_P(FeladojegyzekOnBothEnginesTest, PostingMovesEntriesAndRecipientsTogetherOrNotAtAll)
{
    const qint64 k = konyv("Posta 1", 2026);
    const qint64 kapja1 = ujCimzett(1);
    const qint64 kapja2 = ujCimzett(2);
    const qint64 a = napiTetel(k, 1, "Kiss Anna", kapja1);
    const qint64 b = napiTetel(k, 2, "Nagy Béla", kapja2);
    // An ordinary letter: the last argument sets FLKozonsegeslevel, and the 0 means that there is
    // no recipient row to update.
    const qint64 kozonseges = napiTetel(k, 3, "-", 0, Nap, true);
    const qint64 marad = napiTetel(k, 4, "Nem kijelölt", 0);
    const FeladojegyzekService s = szolgaltatas();
    for (qint64 t : {a, b, kozonseges})
        s.kijelolesValtas(t);

    s.postazas(s.kijeloltek(k, Nap));
    EXPECT_EQ(elkuldve(a) + elkuldve(b) + elkuldve(kozonseges), 3);
    EXPECT_EQ(elkuldve(marad), 0);
    // The recipient's state goes from 2, as the failing case below shows it before posting, to 3.
    // The row also records that it was posted and by which user.
    for (qint64 kapja : {kapja1, kapja2}) {
        EXPECT_EQ(kapjaMezo(kapja, "IKPAllapotID").toInt(), 3);
        EXPECT_EQ(kapjaMezo(kapja, "IKPFeladva").toInt(), 1);
        EXPECT_EQ(kapjaMezo(kapja, "IKPLogolas").toInt(), 1);
        EXPECT_EQ(kapjaMezo(kapja, "RogzitoID").toInt(), m_admin);
    }
    // An addressed letter gets an audit line with its client and identifier. Ordinary letters have
    // neither, so they share the one general line checked next.
    EXPECT_EQ(naplo(13, str("A(z) Postai feladójegyzék készítése nevű ablakon  Kiss Anna ügyfél RL1 azonosítójú "
                            "kimenő levele postára került.")),
              1);
    EXPECT_EQ(naplo(13, str("A(z) Postai feladójegyzék készítése nevű ablakon közönséges levelek postára kerültek.")),
              1);
    // What remains for the day is the unselected entry. The three posted ones are no longer
    // counted.
    EXPECT_EQ(s.tetelSzam(k, Nap), 1);
}

// Makes the audit insert fail in the middle of the posting and checks that the database is as it
// was before.
TEST_P(FeladojegyzekOnBothEnginesTest, AFailingPostingPostsNothing)
{
    const qint64 k = konyv("Posta 1", 2026);
    const qint64 kapja1 = ujCimzett(1);
    const qint64 kapja2 = ujCimzett(2);
    const qint64 a = napiTetel(k, 1, "Kiss Anna", kapja1);
    const qint64 b = napiTetel(k, 2, "Nagy Béla", kapja2);
    const FeladojegyzekService s = szolgaltatas();
    s.mindet(k, Nap, true);
    // Read before the failure is set up, so the service gets a complete list of entries and the
    // exception can come from the posting itself.
    const QList<FeladandoTetel> tetelek = s.kijeloltek(k, Nap);
    // the audit lines are refused: the first entry, already changed, goes back too
    hibasBeszuras("AdmLog", "EventTypeID", 13);
    EXPECT_THROW(s.postazas(tetelek), DatasetError);
    EXPECT_EQ(elkuldve(a) + elkuldve(b), 0);
    // State 2 and no posted flag are the values from before the call, so the recipient's update
    // was rolled back together with the entry's.
    EXPECT_EQ(kapjaMezo(kapja1, "IKPAllapotID").toInt(), 2);
    EXPECT_EQ(kapjaMezo(kapja1, "IKPFeladva").toInt(), 0);
    // The selection survives the failed posting, so the same entries can be posted again without
    // selecting them anew.
    EXPECT_EQ(kijelolt(a), 1);
}

// Uses two entries that match "kiss", one that does not and one that matches but belongs to the
// next day, so the filter and the day are tested as separate limits.
TEST_P(FeladojegyzekOnBothEnginesTest, TheListsFilterNarrowsTheSelectionAndItsOrderTheList)
{
    const qint64 k = konyv("Posta 1", 2026);
    const qint64 a = napiTetel(k, 1, "Kiss Anna", 0);
    const qint64 b = napiTetel(k, 2, "Kiss Zita", 0);
    const qint64 c = napiTetel(k, 3, "Nagy Béla", 0);
    const qint64 masNap = napiTetel(k, 4, "Kiss Más", 0, Nap.addDays(1));
    const FeladojegyzekService s = szolgaltatas();
    ListFilter kiss;
    // a "%" typed by the user matches itself only
    ListFilter szazalek;
    szazalek.addTyped(FieldKind::String, str("FLCimzettNev"), str("Címzett neve"), str("%"));
    s.mindet(k, Nap, true, szazalek);
    // Used as a wildcard, the typed "%" would match the three names and the sum would be 3. No
    // name contains the character, so nothing may be selected.
    EXPECT_EQ(kijelolt(a) + kijelolt(b) + kijelolt(c), 0);
    kiss.addTyped(FieldKind::String, str("FLCimzettNev"), str("Címzett neve"), str("kiss"));
    s.mindet(k, Nap, true, kiss);
    // The filter text is in lower case and the names begin with "Kiss", so the match ignores case.
    EXPECT_EQ(kijelolt(a) + kijelolt(b), 2);
    EXPECT_EQ(kijelolt(c) + kijelolt(masNap), 0);
    // Selects Nagy Béla by hand, outside the filter. Otherwise the filtered and the unfiltered
    // query below would give the same entries.
    s.kijelolesValtas(c);
    QStringList nevek;
    // The order is passed as a complete clause with its leading blank. Descending by name puts
    // Zita before Anna, the reverse of the item order, so the default order cannot pass by chance.
    for (const FeladandoTetel &t : s.kijeloltek(k, Nap, kiss, str(" ORDER BY FLCimzettNev DESC")))
        nevek << t.cimzett;
    EXPECT_EQ(nevek, (QStringList{str("Kiss Zita"), str("Kiss Anna")}));
    EXPECT_EQ(s.kijeloltek(k, Nap).size(), 3);
    // Clearing under the filter reaches the two matching entries and leaves the one selected by
    // hand at 1.
    s.mindet(k, Nap, false, kiss);
    EXPECT_EQ(kijelolt(a) + kijelolt(b), 0);
    EXPECT_EQ(kijelolt(c), 1);
}

TEST_P(FeladojegyzekOnBothEnginesTest, ATemplateKeepsItsOwnRowsAndStylesAndAnUnreadableOneWritesNothing)
{
    // Kept alive for the whole test, because the LibreOffice setting is written further down and
    // must not reach the user's own settings.
    const TestSettingsFolder beallitasok;
    const qint64 k = konyv("Posta 1", 2026);
    szolgaltatas().kijelolesValtas(napiTetel(k, 1, "Kiss Anna", 0));
    szolgaltatas().kijelolesValtas(napiTetel(k, 2, "Nagy Béla", 0));
    const QList<FeladandoTetel> tetelek = szolgaltatas().kijeloltek(k, Nap);
    QTemporaryDir dir;
    const QString minta = dir.filePath(str("minta.xlsx"));
    // The template is written to disk first, since the service takes it by path. The same file is
    // later what the converter script hands back for the legacy template.
    ASSERT_TRUE(replaceFileWith(minta, postatest::sablonMunkafuzet(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QString felado = str("Példa Város Önkormányzata");
    const QString fajl = dir.filePath(str("p.xls"));
    QString hiba;
    ASSERT_TRUE(FeladojegyzekService::xlsxSablonIras(FeladojegyzekFajta::Postai, minta, fajl, felado, Nap, tetelek,
                                                     &hiba))
        << hiba.toStdString();
    const QString xlsx = dir.filePath(str("p.xlsx"));
    // The XML itself is examined, because style numbers and shared string indexes are not visible
    // in the values a reader returns.
    const QByteArray lap = munkalap(xlsx);
    // the bold heading keeps its style, the template's row 4 stays, rows 4 and 6 get no headings
    EXPECT_TRUE(lap.contains("<c r=\"B3\" s=\"1\" t=\"s\">")) << lap.toStdString();
    // The cell refers to entry 2 of the shared strings, which is the template's own text in row 4.
    // It must stay a reference and not be replaced by a heading.
    EXPECT_TRUE(lap.contains("<c r=\"A4\" t=\"s\"><v>2</v></c>")) << lap.toStdString();
    EXPECT_FALSE(lap.contains("S.szám"));
    EXPECT_FALSE(lap.contains("r=\"A6\""));
    XlsxReader r;
    ASSERT_TRUE(r.open(xlsx));
    // The sender and the date are filled in at the same cells as in a new postal workbook, A1 and
    // K1.
    EXPECT_EQ(r.columnNames().value(0), str("Feladó:Példa Város Önkormányzata"));
    EXPECT_EQ(r.columnNames().value(10), str("Dátum:2026.03.02"));
    const QString python = pythonWith(str("openpyxl"));
    if (!python.isEmpty()) {
        const QStringList sorok = xlsxRows(python, xlsx).split(u'\n');
        ASSERT_GE(sorok.size(), 8);
        // Index 3 is sheet row 4 and still holds the template's own text. The entries begin at
        // index 6, row 7, as in the workbook made without a template.
        EXPECT_TRUE(sorok[3].startsWith(str("('Saját sor', None,"))) << sorok[3].toStdString();
        EXPECT_TRUE(sorok[6].startsWith(str("(1, 'Ajánlott', 'RL1', 'Kiss Anna',"))) << sorok[6].toStdString();
        EXPECT_TRUE(sorok[7].startsWith(str("(2, 'Ajánlott', 'RL2', 'Nagy Béla',"))) << sorok[7].toStdString();
        QProcess p;
        // Asks openpyxl for the bold font, the text and the column width, so the formatting is
        // confirmed by a second reader and not just by matching the XML.
        p.start(python, {str("-c"), str("import openpyxl,sys\nws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                         "print(ws['B3'].font.b, ws['B3'].value, ws.column_dimensions['B'].width)"),
                         xlsx});
        ASSERT_TRUE(p.waitForFinished(testwait::ProgramTimeoutMs));
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), str("True Fejléc 30.0"));
    }

    // a damaged template and a legacy one without LibreOffice: nothing is written
    const QString hibas = dir.filePath(str("hibas.xlsx"));
    // Plain text with an .xlsx name cannot be opened as a zip package, so the template fails when
    // it is read and not because of its extension.
    ASSERT_TRUE(replaceFileWith(hibas, QByteArray("nem munkafüzet"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QString regi = dir.filePath(str("regi.xls"));
    ASSERT_TRUE(replaceFileWith(regi, QByteArray("régi"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    SettingsKey suite = SettingsKey::suite();
    // Points to a program that does not exist, so the legacy .xls template cannot be converted and
    // must be refused like the damaged one.
    suite.writeString(str("Settings"), str("LibreOfficeProgram"), dir.filePath(str("nincs-ilyen")));
    for (const QString &sablon : {hibas, regi}) {
        SCOPED_TRACE(sablon.toStdString());
        const QString cel = dir.filePath(str("x.xlsx"));
        EXPECT_FALSE(FeladojegyzekService::xlsxSablonIras(FeladojegyzekFajta::Belso, sablon, cel, felado, Nap, tetelek,
                                                          &hiba));
        // The message names the template at fault. hiba is reused from call to call, so the
        // changing path also shows that it was set anew.
        EXPECT_EQ(hiba, str("A(z) '%1' sablon nem olvasható.").arg(sablon));
        EXPECT_FALSE(QFile::exists(cel));
    }

    // LibreOffice (a stand-in) turns the legacy template into xlsx from an argument list
    const QString konverter = dir.filePath(str("soffice"));
    {
        // The inner scope closes the file before the service starts it. Linux refuses to execute a
        // file that is still open for writing.
        QFile f(konverter);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script writes its arguments to args.txt, one per line, then shifts through them to
        // find the value after --outdir and copies the finished template there as regi.xlsx. The
        // name matters: the converted file is expected under the base name of regi.xls.
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n"
                               "while [ $# -gt 1 ]; do [ \"$1\" = --outdir ] && out=$2; shift; done\n"
                               "cp '%2' \"$out/regi.xlsx\"\n")
                    .arg(dir.filePath(str("args.txt")), minta)
                    .toUtf8());
        // Without the execute permission of the owner the script could not be started as a
        // program.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    suite.writeString(str("Settings"), str("LibreOfficeProgram"), konverter);
    const QString cel = dir.filePath(str("belso.xlsx"));
    EXPECT_TRUE(FeladojegyzekService::xlsxSablonIras(FeladojegyzekFajta::Belso, regi, cel, felado, Nap, tetelek, &hiba))
        << hiba.toStdString();
    suite.writeString(str("Settings"), str("LibreOfficeProgram"), QString());
    QFile args(dir.filePath(str("args.txt")));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    // One argument per line, so a path with blanks would still be one item here and show that no
    // shell had split it.
    const QStringList argumentumok = QString::fromUtf8(args.readAll()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(argumentumok.contains(str("--headless")));
    // The target format has to follow its option directly. If the option were missing, indexOf
    // would give -1 and the first argument would be compared instead, which fails without reading
    // outside the list.
    EXPECT_EQ(argumentumok.value(argumentumok.indexOf(str("--convert-to")) + 1), str("xlsx"));
    // The file to convert comes last, after the options, and it is the legacy template itself.
    EXPECT_EQ(argumentumok.last(), regi);
    const QByteArray belso = munkalap(cel);
    // the courier book: no header cells, its items from row 4
    EXPECT_TRUE(belso.contains("<c r=\"A1\" t=\"s\"><v>0</v></c>")) << belso.toStdString();
    // The entries are written as inline strings, so the template's shared string table, to which
    // its own cells refer by index, needs no change for them.
    EXPECT_TRUE(belso.contains("<c r=\"B4\" t=\"inlineStr\"><is><t>Kiss Anna</t></is></c>")) << belso.toStdString();
    EXPECT_FALSE(belso.contains("Ajánlott"));
}

// Instantiates the suite under the alias, which is the same class as FeladojegyzekTest. Without it
// the TEST_P cases above would not run.
KALVORA_DB_TEST_SUITE(FeladojegyzekOnBothEnginesTest);
