// The client reports: the master sheet read back from its PDF, the fixed-column lines, the
// disadvantaged-status marks, the address list and the income summary.

#include "tests/gyvszoc/RiportTestSupport.h"

#include "welfare/ui/meanstest/JovedelemOsszesito.h"
#include "welfare/ui/lists/QrTorzslap.h"
#include "welfare/ui/lists/UgyfelListaRpt.h"
#include "welfare/model/lists/UgyfelRiportService.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestText.h"

#include <QLabel>
#include <QRegularExpression>

using namespace riporttest;
namespace ur = UgyfelRiport;

TEST(UgyfelRiportSorok, FixedColumnLinesAndAmounts)
{
    // The file number begins at column 18, after ten characters of date and eight blanks, and is
    // padded to 20. The amount is right-aligned in the next 20: fifteen blanks before 48500,
    // nineteen before 1. A number of 21 characters pushes the rest of the line one column to the
    // right.
    EXPECT_EQ(ur::felulvizsgalatSor(str("2025.03.01"), str("F-12/2025"), str("48500"), str("HUF")),
              str("2025.03.01") + QString(8, u' ') + str("F-12/2025") + QString(11, u' ') + QString(15, u' ')
                  + str("48500 HUF"));
    // A file number longer than its column is not cut.
    EXPECT_EQ(ur::felulvizsgalatSor(str("2025.03.01"), str("123456789012345678901"), str("1"), str("HUF")),
              str("2025.03.01        123456789012345678901") + QString(19, u' ') + str("1 HUF"));
    // Each date is followed by six blanks; the first number is padded to 37 characters and the
    // second to 39. A missing end date takes up no width at all, so in the open suspension below
    // just the six blanks and the empty 39-character column follow, and a reason would start ten
    // columns further left.
    EXPECT_EQ(ur::szunetSor(str("2025.04.01"), str("SZ-1"), str("2025.05.31"), str("SZ-2"), str("Kórház")),
              str("2025.04.01      SZ-1") + QString(33, u' ') + str("2025.05.31      SZ-2") + QString(35, u' ')
                  + str("Kórház"));
    // An open suspension prints no end.
    EXPECT_EQ(ur::szunetSor(str("2025.04.01"), str("SZ-1"), QString(), QString(), QString()),
              str("2025.04.01      SZ-1") + QString(33, u' ') + QString(6 + 39, u' '));

    // Raw values count ten-thousandths: 12345000 is 1234.5, and 9999 is 0.9999, which rounds up to
    // 1. Trailing zeros are dropped and the decimal sign is a comma. Text that is no number gives
    // an empty string from osszeg() but "0 Ft." from ftOsszeg(), while text such as 250.75 is read
    // as a number.
    struct Case {
        QVariant value;
        const char *osszeg;
        const char *ft;
    } cases[] = {
        {QVariant::fromValue(Currency::fromInt(1234567)), "1 234 567", "1 234 567 Ft."},
        {QVariant::fromValue(Currency::fromRaw(12345000)), "1 234,5", "1 234,5 Ft."},
        {QVariant::fromValue(Currency::fromRaw(9999)), "1", "1 Ft."},
        {QVariant::fromValue(Currency()), "0", "0 Ft."},
        {QVariant(str("nem szám")), "", "0 Ft."},
        {QVariant(str("250.75")), "250,75", "250,75 Ft."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ft);
        EXPECT_EQ(ur::osszeg(c.value), QString::fromUtf8(c.osszeg));
        EXPECT_EQ(ur::ftOsszeg(c.value), QString::fromUtf8(c.ft));
    }
    EXPECT_EQ(ur::osszeg(QVariant()), QString());

    // A missing part of an address drops out with its separator.
    const QVariant nincs;
    // The comma belongs to the street: with a house number but no street the two parts are joined
    // by a blank, as in "Példafalva 12.", and with nothing after the settlement no separator is
    // left over.
    struct CimEset {
        QVariant irszam, telepules, utca, hazszam;
        const char *cim;
    } cimek[] = {
        {str("9999"), str("Példafalva"), str("Fő utca"), str("1."), "9999 Példafalva, Fő utca 1."},
        {str("9999"), str("Példafalva"), nincs, nincs, "9999 Példafalva"},
        {str("9999"), str("Példafalva"), nincs, str("12."), "9999 Példafalva 12."},
        {nincs, str("Példafalva"), str("Fő utca"), nincs, "Példafalva, Fő utca"},
        {nincs, nincs, nincs, nincs, ""},
    };
    for (const CimEset &c : cimek)
        EXPECT_EQ(ur::teljesCim(c.irszam, c.telepules, c.utca, c.hazszam), QString::fromUtf8(c.cim)) << c.cim;
}

// The character columns the words of a fixed-column line start at.
QList<int> szoOszlopok(const QString &line)
{
    QList<int> out;
    // A word starts at a character that is not a blank and either opens the line or follows a
    // blank; "ab  c" gives 0 and 4.
    for (int i = 0; i < line.size(); ++i)
        if (line.at(i) != u' ' && (i == 0 || line.at(i - 1) == u' '))
            out << i;
    return out;
}

// The PDF prints the line of the word first in the same character columns (a font of one
// width): the offsets of the words on its line, counted in characters of the first word.
void expectOszlopok(const QList<testpdf::PdfWord> &words, const QString &first, const QString &line)
{
    SCOPED_TRACE(line.toStdString());
    // The search word does not have to lead its line: callers look for a file number while the
    // line starts with a date, and the whole line is still compared.
    const QList<testpdf::PdfWord> sor = testpdf::pdfLineOf(words, first);
    // The first word is used below, so an empty result has to stop here. A failed ASSERT leaves
    // just this helper; the calling test goes on.
    ASSERT_FALSE(sor.isEmpty());
    // The width of one character comes from the first word, which holds just for a font of one
    // width. If a ten-character date is 60 units wide, a character is 6, and a word starting 108
    // units to the right stands in column 18.
    const double cw = (sor.first().xMax - sor.first().xMin) / sor.first().text.size();
    QList<int> got;
    QStringList texts;
    for (const testpdf::PdfWord &w : sor) {
        // Rounding absorbs small deviations in the PDF's coordinates. Offsets count from the first
        // printed word, so the expected line has to start with a word in column 0.
        got << qRound((w.xMin - sor.first().xMin) / cw);
        texts << w.text;
    }
    // The words are compared apart from their columns, so a failure tells whether the text or the
    // spacing is wrong.
    EXPECT_EQ(texts, line.split(u' ', Qt::SkipEmptyParts));
    EXPECT_EQ(got, szoOszlopok(line));
}

class UgyfelRiportTest : public RiportDbTest {
protected:
    // Kind 0 is the disadvantaged status and kind 1 the multiply disadvantaged one, as the marks
    // expected below show. An invalid vege stores NULL, a period without an end.
    void addHHH(int ugyfel, int kind, const QDate &kezdete, const QVariant &vege)
    {
        exec(str("INSERT INTO SzeUgyfelHHH (UgyfelID, HH_v_HHH, ErvenyessegKezdete, ErvenyessegVege) VALUES (?, ?, ?, "
                 "?)"),
             {ugyfel, kind, d().dateToSql(kezdete), vege.isValid() ? d().dateToSql(vege.toDate()) : none()});
    }
    // Both marks in one string, the disadvantaged one first: "[X][ ]" means the first applies and
    // the second does not.
    QString marks(int ugyfel)
    {
        const RowSet r = ur::torzslapUgyfel(conn(), ugyfel, QDate::currentDate());
        return r.value(0, str("Ugyfel2H")).toString() + r.value(0, str("Ugyfel3H")).toString();
    }
};

TEST_P(UgyfelRiportTest, MasterSheetPrintsGrantsWithTheirLines)
{
    QTemporaryDir dir;
    // The presenter writes its files into the directory, so it is declared after it; locals are
    // destroyed in reverse order, and the directory goes last.
    PdfPresenter presenter(dir.path());
    const int ugyfel = addUgyfel(str("Minta Mária"));
    addCim(ugyfel, 1, true, str("12."));
    // Started ten days ago and still open, so the disadvantaged mark must be printed with an X
    // while the other box stays empty.
    addHHH(ugyfel, 0, QDate::currentDate().addDays(-10), QVariant());
    // A housing-support grant with a review, a suspension and its calculation, and a grant of
    // a kind outside both household lists.
    const int lft = addFelvetel(ugyfel, 2103, str("H-100/2025"), 50000, QDate(2025, 1, 10));
    const int masik = addFelvetel(ugyfel, 1101, str("GY-7/2025"), 30000, QDate(2025, 2, 1));
    exec(str("INSERT INTO EllFelulvizsgalat (FelvetelID, Datum, VegezteDolgozoID, Ugyiratszam, EgyFoJov, PenznemID)"
             " VALUES (?, ?, ?, ?, ?, 1)"),
         {lft, dateTime(QDate(2025, 3, 1)), m_dolgozo, str("F-12/2025"), money(48500)});
    const int ok = ins(str("EllSzunetOka"), {str("SzunetOka")}, {str("Kórház")}, str("SzunetOkaID"));
    // No end and no end number are stored, so the sheet has to print the shorter form of the
    // suspension line.
    exec(str("INSERT INTO EllSzunet (FelvetelID, Kezdete, KezdeteHatSzam, SzunetOkaID) VALUES (?, ?, ?, ?)"),
         {lft, dateTime(QDate(2025, 4, 1)), str("SZ-1"), ok});
    exec(str("INSERT INTO EllLftParameter (FelvetelID, Datum, OsszJov, Eggyuttlakok, Lakasnagysag) VALUES (?, ?, ?, ?, "
             "?)"),
         {lft, dateTime(QDate(2025, 1, 9)), money(120000), 3, 55});
    // This calculation is inserted last but carries the older date. The household line must show
    // 120000, 3 and 55 from the row above, so the latest date decides and not the order of
    // insertion.
    exec(str("INSERT INTO EllLftParameter (FelvetelID, Datum, OsszJov, Eggyuttlakok, Lakasnagysag) VALUES (?, ?, ?, ?, "
             "?)"),
         {lft, dateTime(QDate(2024, 12, 1)), money(99000), 9, 99});

    EXPECT_EQ(ur::felulvizsgalatSorok(conn(), lft),
              QStringList{ur::felulvizsgalatSor(str("2025.03.01"), str("F-12/2025"), str("48500"), str("HUF"))});
    const QString szunet = ur::szunetSor(str("2025.04.01"), str("SZ-1"), QString(), QString(), str("Kórház"));
    EXPECT_EQ(ur::szunetSorok(conn(), lft), QStringList{szunet});
    // Unlike osszeg(), this line writes the income without grouping: 120000, not 120 000.
    EXPECT_EQ(ur::haztartasSor(conn(), 2103, lft, QVariant()),
              str("A család összjövedelme:120000 Ft.    Eggyüttlakók száma:3 fő   Támogatott lakásnagyság:55"));
    // The update changes the row in use to a fractional size, which has to appear with a decimal
    // comma.
    exec(str("UPDATE EllLftParameter SET Lakasnagysag = 55.5 WHERE Lakasnagysag = 55"));
    EXPECT_TRUE(ur::haztartasSor(conn(), 2103, lft, QVariant()).endsWith(str("lakásnagyság:55,5")));
    // Kind 1101 has no household data, and the result is an empty string instead of a line with
    // empty values. The printed sheet relies on this: the line must appear once although there are
    // two grants.
    EXPECT_EQ(ur::haztartasSor(conn(), 1101, masik, QVariant()), QString());

    FormPtr<TfrmQR_torzslap> sheet(CreateForm<TfrmQR_torzslap>(nullptr, ugyfel, false));
    EXPECT_FALSE(sheet->VanKepviselo());
    EXPECT_FALSE(sheet->VanElutasitott());
    sheet.reset();
    ASSERT_TRUE(PrintUgyfTorszlap(nullptr, ugyfel, false));
    // One print was made, and it carries the flag given as the last argument; the next test passes
    // true and expects true.
    ASSERT_EQ(presenter.prints, QList<bool>{false});
    EXPECT_EQ(presenter.titles, QStringList{str("Nyilvántartó lap")});
    const QString text = presenter.text();
    // The fixed-column lines keep their columns.
    const QList<testpdf::PdfWord> words = testpdf::pdfWords(presenter.files.last());
    const QString felulvizsgalat = ur::felulvizsgalatSor(str("2025.03.01"), str("F-12/2025"), str("48500"), str("HUF"));
    // Headings and data lines are checked in the same way, so a change to the font or to the
    // padding of either shows up here.
    expectOszlopok(words, str("F-12/2025"), felulvizsgalat);
    expectOszlopok(words, str("Dátum"), ur::FelulvizsgalatFejlec);
    expectOszlopok(words, str("SZ-1"), szunet);
    expectOszlopok(words, str("Kezdete"), ur::SzunetFejlec);
    EXPECT_TRUE(text.contains(str("A család összjövedelme:120000 Ft.")));
    EXPECT_EQ(text.count(str("A család összjövedelme:")), 1) << "the other kind prints no household line";
    // The heading comes with the grant that has a review; the second grant has none and must not
    // print it.
    EXPECT_EQ(text.count(str("Felülvizsgálatok:")), 1);
    EXPECT_TRUE(text.contains(str("H-100/2025")));
    EXPECT_TRUE(text.contains(str("GY-7/2025")));
    EXPECT_TRUE(text.contains(str("9999 Példafalva, Fő utca 12.")));
    // This client has neither a representative nor a rejected application, so both sections have
    // to be left out together with their headings.
    EXPECT_FALSE(text.contains(str("A szülő vagy más törvényes képviselő")));
    EXPECT_FALSE(text.contains(str("Elutasítottt kérelmek:")));
    // The marks beside their labels.
    const auto sorSzoveg = [&](const QString &first) {
        // In a PDF words are placed by position, so the line is put together again with single
        // blanks before it is compared.
        QStringList texts;
        for (const testpdf::PdfWord &w : testpdf::pdfLineOf(words, first))
            texts << w.text;
        return texts.join(u' ');
    };
    EXPECT_EQ(sorSzoveg(str("Hátrányos")), str("Hátrányos helyzetű [X]"));
    // An empty box holds a blank, where words break, so the test looks at the text up to the
    // opening bracket and then for the absence of an X.
    const QString halmozott = sorSzoveg(str("Halmozottan"));
    EXPECT_TRUE(halmozott.startsWith(str("Halmozottan Hátrányos helyzetű ["))) << halmozott.toStdString();
    EXPECT_FALSE(halmozott.contains(u'X'));
}

TEST_P(UgyfelRiportTest, MasterSheetPrintsTheRepresentativeAndRejectedApplications)
{
    QTemporaryDir dir;
    PdfPresenter presenter(dir.path());
    const int szulo = addUgyfel(str("Szülő Sára"), QVariant(QMetaType::fromType<int>()), true, str("Nagy Nóra"));
    addCim(szulo, 1, true, str("3."));
    // The link to the first client is what makes that client the representative printed on the
    // child's sheet.
    const int gyerek = addUgyfel(str("Gyerek Gábor"), szulo);
    addKerelem(gyerek, 2103, str("N"), str("K-5/2025"), QDate(2025, 6, 2));
    // This application has the status E, not N, and must stay out of the rejected ones. The four
    // lines counted below all belong to K-5/2025.
    addKerelem(gyerek, 2103, str("E"), str("K-6/2025"), QDate(2025, 6, 3));
    EXPECT_EQ(ur::elutasitottKerelmek(conn(), gyerek).size(), 4);
    ASSERT_TRUE(PrintUgyfTorszlap(nullptr, gyerek, true));
    EXPECT_EQ(presenter.prints, QList<bool>{true});
    const QString text = presenter.text();
    EXPECT_TRUE(text.contains(str("A szülő vagy más törvényes képviselő"))) << text.toStdString();
    EXPECT_TRUE(text.contains(str("Szülő Sára")));
    EXPECT_TRUE(text.contains(str("Nagy Nóra")));
    EXPECT_TRUE(text.contains(str("Elutasítottt kérelmek:")));
    // The rejection date is the one stored with the application, here ten days after its
    // submission, and the two must not be mixed up.
    EXPECT_TRUE(text.contains(str("Kérelem beadásának dátuma: 2025.06.02, Elutasítás dátuma: 2025.06.12")));
    EXPECT_TRUE(text.contains(str("Határozatszám: K-5/2025, Egy főre jutó jövedelem: 41000")));
    EXPECT_FALSE(text.contains(str("K-6/2025")));
    // The child has applications but no grant, so there is nothing a review could belong to.
    EXPECT_FALSE(text.contains(str("Felülvizsgálatok:")));
}

TEST_P(UgyfelRiportTest, DisadvantagedMarksFollowThePeriodsValidToday)
{
    const QDate today = QDate::currentDate();
    // Each period is a kind, a start and an end, where an invalid end means open.
    struct Case {
        const char *what;
        QList<std::tuple<int, QDate, QVariant>> periods;
        const char *expected;
    } cases[] = {
        {"none", {}, "[ ][ ]"},
        {"disadvantaged, open", {{0, today.addDays(-5), QVariant()}}, "[X][ ]"},
        {"disadvantaged, ends today", {{0, today.addDays(-5), today}}, "[X][ ]"},
        {"disadvantaged, ended yesterday", {{0, today.addDays(-5), today.addDays(-1)}}, "[ ][ ]"},
        {"multiply, starts tomorrow", {{1, today.addDays(1), QVariant()}}, "[ ][ ]"},
        {"both", {{0, today, today.addYears(1)}, {1, today.addYears(-1), QVariant()}}, "[X][X]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets its own client, so that the periods of earlier cases cannot affect its
        // marks.
        const int ugyfel = addUgyfel(QString::fromUtf8(c.what));
        for (const auto &[kind, start, end] : c.periods)
            addHHH(ugyfel, kind, start, end);
        EXPECT_EQ(marks(ugyfel), QString::fromLatin1(c.expected));
    }
}

TEST_P(UgyfelRiportTest, AddressListKeepsTheListsClientsAndOrder)
{
    QTemporaryDir dir;
    PdfPresenter presenter(dir.path());
    // The test adds address types 5 and 6 itself before using them, because an address refers to
    // its type by ID.
    exec(str("INSERT INTO CimTipus (ID, Megnevezes, Modul) VALUES (5, 'Számlázási', 28672)"));
    exec(str("INSERT INTO CimTipus (ID, Megnevezes, Modul) VALUES (6, 'Utalási', 28672)"));
    const int anna = addUgyfel(str("Anna"));
    const int bela = addUgyfel(str("Béla"));
    const int cecil = addUgyfel(str("Cecil"));
    addCim(anna, 1, true, str("1."));
    addCim(anna, 5, false, str("5."));
    addCim(bela, 3, true, str("3."));
    addCim(cecil, 6, true, str("6."));
    // The list shows Béla before Anna; Cecil is filtered out.
    const RowSet rows = ur::cimLista(conn(), {bela, anna});
    QStringList got;
    for (qsizetype r = 0; r < rows.size(); ++r)
        got << rows.value(r, str("ugyfelnev")).toString() + QLatin1Char(' ') + rows.value(r, str("Jel")).toString()
                + QLatin1Char(' ') + rows.value(r, str("Cim")).toString();
    // The client with two addresses gets two rows, type 1 before type 5. Type 5 is marked E:
    // although its name here speaks of billing: cimTipusJel() is given the type's ID and no name.
    // The postal code is not part of Cim.
    EXPECT_EQ(got,
              (QStringList{str("Béla E: Példafalva, Fő utca 3."), str("Anna L: Példafalva, Fő utca 1."),
                           str("Anna E: Példafalva, Fő utca 5.")}));

    ASSERT_TRUE(PreviewUgyfelcimListaRpt(nullptr, 0, {bela, anna}));
    const QString text = presenter.text();
    EXPECT_EQ(presenter.titles, QStringList{str("Ügyfél címlista")});
    for (const char *legend : {"L: Lakcím", "T:Tartózkodási hely", "U: Utalási cím", "SZM: Számlázási cím",
                               "SZL: Szállítási cím", "E: egyéb", "Név, címek:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(legend))) << legend;
    // The printed numbers count clients, not addresses. indexOf() returns -1 for a text that is
    // not found, so with b at least 0 and a greater than b both entries exist and stand in the
    // right order.
    const qsizetype b = text.indexOf(str("1. Béla"));
    const qsizetype a = text.indexOf(str("2. Anna"));
    EXPECT_GE(b, 0) << text.toStdString();
    EXPECT_GT(a, b);
    // The postal code is printed in a column of its own behind the address. The gaps vary in
    // extracted text, hence the pattern with \s+ instead of fixed blanks.
    EXPECT_TRUE(QRegularExpression(str("E:\\s+Példafalva, Fő utca 5\\.\\s+9999")).match(text).hasMatch());
    EXPECT_FALSE(text.contains(str("Cecil")));
}

// Every seeded address type is marked by its meaning; a type seeded later needs its line here.
TEST_P(UgyfelRiportTest, AddressListMarksEverySeededTypeByItsMeaning)
{
    // The expected marks are keyed by the type's name, while cimTipusJel() works from the ID, so a
    // seeded ID that changes its meaning is noticed.
    const QHash<QString, QString> jelek{
        {str("Lakóhely"), str("L:")},
        {str("Tartózkodási hely"), str("T:")},
        {str("Tényleges tartózkodási hely"), str("E:")},
        {str("Utalási cím"), str("U:")},
        {str("Település szintű lakcím"), str("E:")},
    };
    const int ugyfel = addUgyfel(str("Anna"));
    QStringList vart;
    QList<std::pair<int, QString>> tipusok;
    QSqlQuery q(conn());
    // The types are read completely before addresses are added. Their ID order is also the order
    // in which the list has to return the addresses of one client.
    ASSERT_TRUE(q.exec(str("SELECT ID, Megnevezes FROM CimTipus ORDER BY ID")));
    while (q.next())
        tipusok.append({q.value(0).toInt(), q.value(1).toString()});
    for (const auto &[tipus, nev] : tipusok) {
        // An unknown name has to stop the test, because value() would quietly return an empty mark
        // for it.
        ASSERT_TRUE(jelek.contains(nev)) << "a seeded address type without its mark here: " << nev.toStdString();
        EXPECT_EQ(ur::cimTipusJel(tipus), jelek.value(nev)) << nev.toStdString();
        // The type's ID serves as the house number, so every expected line is different and a mark
        // set on the wrong address is seen.
        addCim(ugyfel, tipus, false, QString::number(tipus) + u'.');
        vart << jelek.value(nev) + str(" Példafalva, Fő utca ") + QString::number(tipus) + u'.';
    }
    // Each seeded type was found in the table above, so equal sizes mean that the table has no
    // entry left without a seeded type.
    EXPECT_EQ(vart.size(), jelek.size());
    const RowSet rows = ur::cimLista(conn(), {ugyfel});
    QStringList got;
    for (qsizetype r = 0; r < rows.size(); ++r)
        got << rows.value(r, str("Jel")).toString() + u' ' + rows.value(r, str("Cim")).toString();
    EXPECT_EQ(got, vart);
    // The legend keeps its six lines, each mark once.
    QStringList legend;
    // The mark is the text before the first colon, which works for "T:Tartózkodási hely" as well
    // as for lines with a blank after the colon. SZM and SZL stay in the legend although no seeded
    // type uses them.
    for (const QString &line : ur::cimListaJelmagyarazat())
        legend << line.section(u':', 0, 0);
    EXPECT_EQ(legend, (QStringList{str("L"), str("T"), str("U"), str("SZM"), str("SZL"), str("E")}));
}

TEST_P(UgyfelRiportTest, IncomeSummaryShowsTheTwentyNewestQualifyingRows)
{
    const int ugyfel = addUgyfel(str("Jövedelmes János"));
    const int felvetel = addFelvetel(ugyfel, 2103, str("T-1"), 1000, QDate(2020, 1, 1));
    const int kerelem = addKerelem(ugyfel, 2102, str("F"), str("K-1"), QDate(2019, 12, 1));
    const QDate base(2024, 1, 1);
    // Twenty-five rows on consecutive days, with the income rising by one each day, so that a date
    // and its amount identify a row. The newest is 2024-01-25 with 1024.
    for (int i = 0; i < 25; ++i)
        exec(str("INSERT INTO SzeUgyfelJov (UgyfelID, VisszafizetendoID, JoinType, JoinDate, Income, Kell)"
                 " VALUES (?, 7, 5, ?, ?, 1)"),
             {ugyfel, dateTime(base.addDays(i)), money(1000 + i)});
    // Not counted, or belonging to nothing: never listed.
    exec(str("INSERT INTO SzeUgyfelJov (UgyfelID, VisszafizetendoID, JoinType, JoinDate, Income, Kell)"
             " VALUES (?, 7, 5, ?, 1, 0)"),
         {ugyfel, dateTime(QDate(2030, 1, 1))});
    // JoinType 3 stands for an application, but no KerelemID is given, so the row has no record to
    // belong to.
    exec(str("INSERT INTO SzeUgyfelJov (UgyfelID, JoinType, JoinDate, Income, Kell) VALUES (?, 3, ?, 1, 1)"),
         {ugyfel, dateTime(QDate(2030, 1, 1))});
    // A grant's and an application's rows take their record's dates and file numbers.
    exec(str("INSERT INTO SzeUgyfelJov (UgyfelID, FelvetelID, JoinType, JoinDate, Income, Kell) VALUES (?, ?, 1, ?, 5, "
             "1)"),
         {ugyfel, felvetel, dateTime(QDate(2031, 1, 1))});
    exec(str("INSERT INTO SzeUgyfelJov (UgyfelID, KerelemID, JoinType, JoinDate, Income, Kell) VALUES (?, ?, 3, ?, 6, "
             "1)"),
         {ugyfel, kerelem, dateTime(QDate(2031, 1, 1))});

    RowSet rows = ur::jovedelemOsszesito(conn(), ugyfel);
    ASSERT_EQ(rows.size(), 20);
    EXPECT_EQ(rows.value(0, str("Datum")).toString(), str("2024.01.25"));
    EXPECT_EQ(rows.value(0, str("Income")).toString(), str("1024"));
    EXPECT_EQ(rows.value(0, str("TIP")).toString(), str("Visszatérítésre kötelezés"));
    // Twenty rows back from day 24 is day 5, which is 2024-01-06; the five oldest rows are cut
    // off.
    EXPECT_EQ(rows.value(19, str("Datum")).toString(), str("2024.01.06"));
    // The rows tied to an obligation go, which leaves the grant's and the application's. The row
    // without a record is still in the table and still has to be missing from the result.
    exec(str("DELETE FROM SzeUgyfelJov WHERE JoinType = 5"));
    rows = ur::jovedelemOsszesito(conn(), ugyfel);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.value(0, str("Datum")).toString(), str("2020.01.01"));
    EXPECT_EQ(rows.value(0, str("Ugyiratszam")).toString(), str("T-1"));
    EXPECT_EQ(rows.value(0, str("TIP")).toString(), str("Támogatás"));
    // For an application the decision date counts, ten days after the submission on 2019-12-01,
    // and not the submission itself.
    EXPECT_EQ(rows.value(1, str("Datum")).toString(), str("2019.12.11"));
    EXPECT_EQ(rows.value(1, str("Ugyiratszam")).toString(), str("K-1"));
    EXPECT_EQ(rows.value(1, str("TIP")).toString(), str("Kérelem"));

    FormPtr<TFRMJovedelemOsszesito> form(TFRMJovedelemOsszesito::CreateEx(nullptr, ugyfel));
    EXPECT_EQ(form->windowTitle(), str("Jövedelem összesítés"));
    EXPECT_EQ(form->size(), QSize(1000, 500));
    // The window loads its rows when it is created, so it sees the two that remain after the
    // deletion.
    EXPECT_EQ(form->QData->recordCount(), 2);
    EXPECT_TRUE(form->Label1->text().startsWith(str("MV*: Munkaviszonyból")));
    // Five line breaks make six lines of explanation for the abbreviated column headings.
    EXPECT_EQ(form->Label1->text().count(QLatin1Char('\n')), 5);
    EXPECT_EQ(form->QData->fieldByName(str("IncomeAutonomy"))->displayLabel(), str("ÖNK*"));
}

TEST_P(UgyfelRiportTest, ViewsAndQualificationsAgreeOnBothEngines)
{
    const int ugyfel = addUgyfel(str("Képzett Kata"));
    const int ures = addUgyfel(str("Címtelen Cili"));
    // A client without qualifications gets NULL, not an empty string.
    EXPECT_TRUE(value(str("SELECT GetSzakkepzetseg(?)"), {ugyfel}).isNull());
    // The first qualification is created before the second but assigned after it, and it also
    // comes later in the alphabet. The expected text starts with it, so the order follows the
    // qualification records and neither the assignment nor the name. The third one is assigned to
    // nobody and must not appear.
    const int b = ins(str("SzeSzakkepzettseg"), {str("Megnevezes")}, {str("Villanyszerelő")}, str("ID"));
    const int a = ins(str("SzeSzakkepzettseg"), {str("Megnevezes")}, {str("Ács")}, str("ID"));
    ins(str("SzeSzakkepzettseg"), {str("Megnevezes")}, {str("Kőműves")}, str("ID"));
    for (int id : {a, b})
        exec(str("INSERT INTO SzeUgyfelSzakkepzettseg (UgyfelID, SzakkepzettsegID) VALUES (?, ?)"), {ugyfel, id});
    EXPECT_EQ(value(str("SELECT GetSzakkepzetseg(?)"), {ugyfel}).toString(), str("Villanyszerelő, Ács"));

    // One row per client, with or without addresses; the permanent and the stay address apart.
    addCim(ugyfel, 1, true, str("1."));
    addCim(ugyfel, 2, false, str("2."));
    // One client has two addresses and the other none. A join that multiplied or dropped rows
    // would give three or one instead of two.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM SzeUgyfelExtView WHERE UgyfelID IN (?, ?)"), {ugyfel, ures}).toInt(), 2);
    const RowSet r = ur::torzslapUgyfel(conn(), ugyfel, QDate::currentDate());
    // The type decides the field: type 1 fills Cim and type 2 fills THCim, so neither address can
    // stand in for the other.
    EXPECT_EQ(r.value(0, str("Cim")).toString(), str("9999 Példafalva, Fő utca 1."));
    EXPECT_EQ(r.value(0, str("THCim")).toString(), str("9999 Példafalva, Fő utca 2."));
    EXPECT_EQ(r.value(0, str("SzulHely")).toString(), str("Példafalva"));
    EXPECT_EQ(r.value(0, str("szakkepzettseg")).toString(), str("Villanyszerelő, Ács"));
    // A client without any address must still return a row, or the master sheet would have no data
    // to print.
    EXPECT_EQ(ur::torzslapUgyfel(conn(), ures, QDate::currentDate()).size(), 1);
    // A settlement-level address (no street) is the sheet's residence as it is the list's address.
    const int falusi = addUgyfel(str("Falusi Feri"));
    // Street and house number are NULL, so a join that required a street would lose the address.
    // The sheet and the view both have to give the part up to the settlement.
    ins(str("SzeUgyfelCim"),
        {str("UgyfelID"), str("CimTipusID"), str("Elsodleges"), str("TelepulesID"), str("UtcaID"), str("Hazszam")},
        {falusi, 1, 1, m_telepules, none(), none()}, str("CimID"));
    EXPECT_EQ(ur::torzslapUgyfel(conn(), falusi, QDate::currentDate()).value(0, str("Cim")).toString(),
              str("9999 Példafalva"));
    EXPECT_EQ(value(str("SELECT Cim FROM SzeUgyfelExtView WHERE UgyfelID = ?"), {falusi}).toString(),
              str("9999 Példafalva"));
    // The client window records a settlement-level address under its own type: the sheet's
    // residence too, for the client and as a representative.
    const int tanyasi = addUgyfel(str("Tanyasi Teri"));
    // The same kind of address under type -102 instead of 1. Both the client's query and the
    // representative's have to accept this type as the residence.
    ins(str("SzeUgyfelCim"),
        {str("UgyfelID"), str("CimTipusID"), str("Elsodleges"), str("TelepulesID"), str("UtcaID"), str("Hazszam")},
        {tanyasi, -102, 1, m_telepules, none(), none()}, str("CimID"));
    EXPECT_EQ(ur::torzslapUgyfel(conn(), tanyasi, QDate::currentDate()).value(0, str("Cim")).toString(),
              str("9999 Példafalva"));
    EXPECT_EQ(ur::torzslapKepviselo(conn(), tanyasi, QVariant()).value(0, str("Cim")).toString(),
              str("9999 Példafalva"));
    EXPECT_EQ(value(str("SELECT Cim FROM EllUgyfelListView WHERE UgyfelID = ?"), {ugyfel}).toString(),
              str("9999 Példafalva, Fő utca 1."));
    // The client without an address is still looked up here, and a NULL reads as an empty string,
    // so nothing such as a lone comma may be left in the field.
    EXPECT_EQ(value(str("SELECT Cim FROM EllUgyfelListView WHERE UgyfelID = ?"), {ures}).toString(), QString());
}

// GoogleTest runs the TEST_P bodies just for a suite that is instantiated with parameters, and the
// name here has to be that of the fixture class above.
KALVORA_DB_TEST_SUITE(UgyfelRiportTest);
