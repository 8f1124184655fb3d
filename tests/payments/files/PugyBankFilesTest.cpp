// The bank files of the OTP branch, the OTP terminal, Raiffeisen and the Raiffeisen postal table on
// both engines: golden files byte for byte, their fields read back by position, the code page
// parameter, and what stops a writer before any file.

#include "common/model/base/DataModuleOn.h"
#include "common/model/base/SessionToken.h"
#include "payments/model/runs/PugyBankFiles.h"
#include "payments/model/runs/PugyRun.h"
#include "platform/files/CodePage.h"
#include "tests/payments/PugyTestDb.h"
#include "tests/support/TestDbf.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace PugyRun;

namespace {

// Reads the expected file as raw bytes, so line ends and code page are part of the comparison.
QByteArray golden(const char *name)
{
    return readAll(QStringLiteral(KALVORA_TEST_DATA_DIR "/golden/") + QLatin1String(name));
}

// The records of a text file: its CR LF lines, each decoded from code page 852 or 1250.
QStringList rekordok(const QByteArray &bytes, CodePage cp = CodePage::CP852)
{
    QStringList out;
    // A text ending in a line feed splits into its lines and one empty piece, which takeLast
    // removes. If the last line feed is missing, that piece is a record and the check reports it.
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    QList<QByteArray> lines = bytes.split('\n');
    EXPECT_TRUE(lines.takeLast().isEmpty()) << "the file ends with a line break";
    for (QByteArray l : lines) {
        EXPECT_TRUE(l.endsWith('\r'));
        l.chop(1);
        out << decodeCodePage(l, cp);
    }
    return out;
}

// A field by its position (from 1) and width in a record.
QString mezo(const QString &rekord, int pozicio, int hossz)
{
    // Positions count from 1 as in a record layout, and mid counts from 0: position 6, width 16 is
    // mid(5, 16). A record that is too short gives a shorter field without complaint, so the tests
    // check the record length as well.
    return rekord.mid(pozicio - 1, hossz);
}

// The records as python3-dbfread reads them, the code page taken from the language byte.
QJsonArray dbfSorok(const QString &path)
{
    // The script fails on a language byte that does not mean cp852 and on bytes that cannot be
    // decoded, and either shows as a non-zero exit code below. JSON has no dates, so default=str
    // turns them into text such as "2025-10-17".
    static const char *script = R"PY(
import json, sys
from dbfread import DBF
t = DBF(sys.argv[1], load=True, char_decode_errors='strict')
assert t.encoding == 'cp852', t.encoding
print(json.dumps([dict(r) for r in t.records], default=str))
)PY";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script), path});
    p.waitForFinished(-1);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}

} // namespace

// The questions: the folder as the settings have it, no box answered by a person.
struct BankKerdesek : AdatKuldesKerdesek {
    // Messages are collected in the order they come, so a test can compare the whole list and
    // notice one too many.
    QStringList hibak, tajekoztatasok;
    bool mappaValasztas(QString &) override { return false; }
    bool megerosites(const QString &) override { return false; }
    void hiba(const QString &text) override { hibak << text; }
    void tajekoztatas(const QString &text) override { tajekoztatasok << text; }
};

// Sets up what a writer needs besides its settings: rows held by a run, a folder of its own, and
// the surroundings in k, whose callbacks write into the members below. Each test gets a new
// object, so the recorded steps and messages start empty.
class PugyBankFilesTest : public PugyDbTest {
protected:
    PugyBankFilesTest()
        : PugyDbTest(QStringLiteral("pugybankfiles"))
    {
    }

    void SetUp() override
    {
        PugyDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_user = add("AdmUser", "UserID", "FelhNev, Jelszo, TeljesNev, CsoportID, Ervenyesseg",
                     "'u1', 'x', 'Ügyintéző', 2, ?", {d().dateTimeToSql(QDateTime(QDate(2030, 1, 1), QTime(0, 0)))});
        ASSERT_TRUE(m_dir.isValid());
        // The writers take their folder from this parameter, as the questions above refuse to
        // choose one. A test can thus move the output by setting the parameter again.
        SetStrDBParamOn(conn, str("PugyAdatKuldesPath"), m_dir.path());
        k.db = conn;
        k.runId = m_run;
        // k keeps a bare pointer to m_kerdesek, and its callbacks hold this. k is declared last
        // and so destroyed first, before the members it points to.
        k.kerdesek = &m_kerdesek;
        k.cserelheto = [](const QString &) { return false; };
        k.haladas = [this](int pozicio, int maximum) {
            m_lepesek << QStringLiteral("%1/%2").arg(pozicio).arg(maximum);
        };
        // Records each switch of the list: true when it is frozen, false when it is let go.
        k.lista = [this](bool fagyaszt) { m_lista << fagyaszt; };
    }

    // The rows of the tests, each behind a split row the run holds.
    QList<UtalasiSor> sorok(const QList<UtalasiSor> &alap)
    {
        // Makes a real item for each row, with the row's amount, and ties the row to the item's
        // payee split. Every item belongs to the same person whatever name the row has, so the
        // names in the files come from the rows, not from the database.
        QList<UtalasiSor> out = alap;
        QList<qint64> ids;
        for (UtalasiSor &s : out) {
            const qint64 id = sor(tetel(felvetel(m_kiss), QDate(2025, 10, 1), s.osszeg), PugyBontas::UgyfelnekJogcim);
            s.bontasIdk = {id};
            ids << id;
        }
        // The writers refuse rows that the run does not hold, so a claim that gets fewer than all
        // of them is reported here, before it shows up as a missing file.
        EXPECT_EQ(PugyRunClaim(conn, m_run, m_user, ids).sajat.size(), ids.size());
        return out;
    }
    static QList<UtalasiSor> harom()
    {
        // Three rows for different edges: a has a two-part account and short texts, b a three-part
        // account with a town and remark too long for some fields, c no account and a name with
        // address that overruns 32 characters.
        UtalasiSor a;
        a.cimzettId = str("U-1");
        a.szamlaSzam = str("11773016-00000001");
        a.nev = str("Őrsi Árpád");
        a.utca = str("Fő utca");
        a.hazszam = str("1.");
        a.irSzam = str("6720");
        a.telepules = str("Szeged");
        a.kozlemeny1 = str("Október");
        a.osszeg = Currency::fromInt(125);
        UtalasiSor b;
        b.cimzettId = str("U-2");
        b.szamlaSzam = str("10402142-00000002-00000000");
        b.nev = str("Kiss Béla");
        b.utca = str("Kárász utca");
        b.hazszam = str("3/A");
        b.irSzam = str("6722");
        b.telepules = str("Hódmezővásárhely-Kútvölgy");
        b.kozlemeny1 = str("Rendszeres támogatás 2025. október havi");
        // Raw units are ten-thousandths of a forint, so this is 4000.40. The files below all carry
        // 4000, which shows that the fraction is not written.
        b.osszeg = Currency::fromRaw(40004000);
        UtalasiSor c;
        c.cimzettId = str("U-3");
        c.nev = str("Nagy Anna Mária Erzsébet"); // with street and house number 40 characters
        c.utca = str("Hosszú út");
        c.hazszam = str("12/B.");
        c.irSzam = str("6000");
        c.telepules = str("Kecskemét");
        c.osszeg = Currency::fromInt(37990);
        return {a, b, c};
    }
    // The two dates differ on purpose, so that a mix-up shows: the 17th goes to position 22 of the
    // head record and into the file name, the 20th to position 50.
    static OTPFiokBeallitas fiok()
    {
        OTPFiokBeallitas b;
        b.napiSorszam = 12;
        b.jogcimKod = str("AB1");
        b.azonosito = str("T12345678");
        b.hivatalSzamla = str("11773016-12345678-00000000");
        b.m11 = 2;
        b.terhelesDatum = QDate(2025, 10, 20);
        b.gyartasDatum = QDate(2025, 10, 17);
        return b;
    }
    QString ut(const QString &name) const { return QDir(m_dir.path()).filePath(name); }
    // Looks only at files directly in the folder; subfolders do not count.
    bool nincsFajl() const { return QDir(m_dir.path()).entryList(QDir::Files).isEmpty(); }
    // Counts the split rows with a transfer date, which must stay 0 when a writer fails.
    int fizetett()
    {
        return one(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugyBontas WHERE UtalasDatum IS NOT NULL")).toInt();
    }

    // The last test uses m_run + 1 as the other run that takes a row away.
    const qint64 m_run = 77 * SessionToken::WindowFactor + 1;
    int m_user = 0;
    QTemporaryDir m_dir;
    BankKerdesek m_kerdesek;
    QStringList m_lepesek;
    QList<bool> m_lista;
    UtalasiKornyezet k;
};

TEST_P(PugyBankFilesTest, OTPBranchFileIsWrittenByteForByte)
{
    const QList<UtalasiSor> s = sorok(harom());
    const IrasEredmeny e = WriteOTPFiokFile(fiok(), s, k);
    ASSERT_TRUE(e.ok) << m_kerdesek.hibak.join(QLatin1Char('\n')).toStdString();
    // The name is M, then seven characters of the identifier after its first letter (T12345678
    // gives 1234567). The extension is the day of making, 17, and the last digit of the daily
    // number 12, hence 172.
    const QString path = ut(str("M1234567.172"));
    EXPECT_EQ(e.fajlok, QStringList{path});
    const QByteArray bytes = readAll(path);
    // The golden file catches any changed byte; the field checks further down tell which field
    // moved.
    EXPECT_EQ(bytes, golden("M1234567.172"));
    EXPECT_EQ(m_kerdesek.tajekoztatasok,
              QStringList{str("Az eredeti állomány elkészült. (") + path + QLatin1Char(')')});
    EXPECT_EQ(m_lepesek, (QStringList{str("1/3"), str("2/3"), str("3/3")}));
    // The list is frozen once and let go once, not for each row.
    EXPECT_EQ(m_lista, (QList<bool>{true, false}));

    // Read back by the positions of the three record kinds.
    const QStringList r = rekordok(bytes);
    // One head record, three items and one closing record, all of the same width.
    ASSERT_EQ(r.size(), 5);
    for (const QString &rec : r)
        EXPECT_EQ(rec.size(), 178);
    EXPECT_EQ(mezo(r[0], 1, 5), str("80201"));
    // "OIS" and the nine characters of the identifier make 12, filled with blanks to 16.
    EXPECT_EQ(mezo(r[0], 6, 16), str("OIST12345678    "));
    EXPECT_EQ(mezo(r[0], 22, 8), str("20251017"));
    EXPECT_EQ(mezo(r[0], 30, 2), str("12"));
    EXPECT_EQ(mezo(r[0], 50, 8), str("20251020"));
    EXPECT_EQ(mezo(r[0], 92, 24), str("117730161234567800000000"));
    EXPECT_EQ(mezo(r[0], 116, 3), str("AB1"));
    // 17 digits with the last three for decimals: 125 becomes 125000 with zeros in front.
    const char *osszegek[] = {"00000000000125000", "00000000004000000", "00000000037990000"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mezo(r[i + 1], 1, 5), str("88000"));
        EXPECT_EQ(mezo(r[i + 1], 6, 7), QStringLiteral("%1").arg(i + 1, 7, 10, QLatin1Char('0')));
        EXPECT_EQ(mezo(r[i + 1], 13, 17), str(osszegek[i]));
        EXPECT_EQ(mezo(r[i + 1], 30, 4), str("HUF "));
        EXPECT_EQ(mezo(r[i + 1], 43, 20).trimmed(), s[i].cimzettId);
    }
    // The hyphen is dropped and the 16 digits are filled with blanks, not zeros, to 24.
    EXPECT_EQ(mezo(r[1], 63, 24), str("1177301600000001        "));
    EXPECT_EQ(mezo(r[1], 87, 32), str("Őrsi Árpád Fő utca 1.").leftJustified(32, QLatin1Char(' ')));
    // Name, street and house number share one field of 32. This row needs 40, so the cut falls
    // after "Hosszú " and the house number is lost.
    EXPECT_EQ(mezo(r[3], 87, 32), str("Nagy Anna Mária Erzsébet Hosszú "));
    EXPECT_EQ(mezo(r[4], 1, 5), str("88888"));
    EXPECT_EQ(mezo(r[4], 6, 16), mezo(r[0], 6, 16));
    // The closing record has the number of items and their sum: 125 + 4000 + 37990 = 42115, again
    // with three decimals. The fraction of the second row would show here if it were added.
    EXPECT_EQ(mezo(r[4], 74, 7), str("0000003"));
    EXPECT_EQ(mezo(r[4], 81, 17), str("00000000042115000"));
    EXPECT_TRUE(bytes.contains(encodeCodePage(str("Őrsi Árpád"), CodePage::CP852)));
}

TEST_P(PugyBankFilesTest, FileNamesAndM11Choices)
{
    OTPFiokBeallitas b = fiok();
    // Without its first letter AB123 leaves B123, which is filled with blanks to seven characters
    // before the dot. Day 5 and number 3 give 053, the day always in two digits.
    b.azonosito = str("AB123");
    b.gyartasDatum = QDate(2025, 10, 5);
    b.napiSorszam = 3;
    EXPECT_EQ(OTPFiokFileName(b), str("MB123   .053"));
    b.azonosito = str("X98765432");
    EXPECT_EQ(OTPFiokFileName(b), str("M9876543.053"));

    // The choice decides what the head record has at position 92: nothing, a single 0, or the
    // office's account as 24 digits.
    const std::pair<int, const char *> m11[] = {{0, "                        "},
                                                {1, "0                       "},
                                                {2, "117730161234567800000000"}};
    for (const auto &[valasztas, vart] : m11) {
        b.m11 = valasztas;
        QStringList r;
        QString hiba;
        // With no items only the head and closing records are made, so r[1] is already the closing
        // one, with a count of zero.
        ASSERT_TRUE(OTPFiokRecords(b, {}, r, hiba));
        EXPECT_EQ(mezo(r[0], 92, 24), str(vart)) << valasztas;
        EXPECT_EQ(mezo(r[1], 74, 7), str("0000000"));
    }

    EXPECT_EQ(OTPTerminalSzamlaFileName(7), str("C07.dat"));
    EXPECT_EQ(OTPTerminalTetelFileName(7), str("T07.dat"));
    RaiffeisenBeallitas rf;
    rf.ugyfelAzonosito = str("RF12");
    rf.terhelesDatum = QDate(2025, 10, 17);
    // The extension is the day of the year in three digits: 17 October 2025 is 273 + 17 = 290, 31
    // December of the leap year 2024 is 366, and 9 January is 009.
    EXPECT_EQ(RaiffeisenFileName(rf), str("RF12.290"));
    rf.ugyfelAzonosito = str("RAIFF123");
    rf.terhelesDatum = QDate(2024, 12, 31);
    EXPECT_EQ(RaiffeisenFileName(rf), str("RAIFF123.366"));
    rf.terhelesDatum = QDate(2025, 1, 9);
    EXPECT_EQ(RaiffeisenFileName(rf), str("RAIFF123.009"));

    // The full account shortens to 13 characters, the width of the SZAMLA column in the table
    // below. A shorter account gives a shorter result and is not filled up.
    EXPECT_EQ(REXPostaSzamla(str("11773016-12345678-00000000")), str("73012345678-0"));
    EXPECT_EQ(REXPostaSzamla(str("11773016-1234")), str("7301234"));
}

TEST_P(PugyBankFilesTest, OTPTerminalFilesAreWrittenByteForByte)
{
    // Has to be set before the write; the item records are therefore decoded as 1250 below.
    SetStrDBParamOn(conn, str("PugyKodTabla"), str("WIN1250"));
    const QList<UtalasiSor> s = sorok(harom());
    OTPTerminalBeallitas b;
    b.napiSorszam = 7;
    b.tetelTipus = 0;
    b.szamla = str("117730161234567800000000");
    IrasEredmeny e = WriteOTPTerminalFiles(b, s, k);
    ASSERT_TRUE(e.ok) << m_kerdesek.hibak.join(QLatin1Char('\n')).toStdString();
    // Both paths are returned, the account file first, though the message names only the item
    // file.
    EXPECT_EQ(e.fajlok, (QStringList{ut(str("C07.dat")), ut(str("T07.dat"))}));
    EXPECT_EQ(readAll(ut(str("C07.dat"))), QByteArray("117730161234567800000000\r\n"));
    const QByteArray tetelek = readAll(ut(str("T07.dat")));
    EXPECT_EQ(tetelek, golden("T07.dat"));
    EXPECT_EQ(m_kerdesek.tajekoztatasok.value(0),
              str("Az eredeti állomány elkészült. (") + ut(str("T07.dat")) + QLatin1Char(')'));
    // Progress counts the rows, not the two files.
    EXPECT_EQ(m_lepesek.size(), 3);

    const QStringList r = rekordok(tetelek, CodePage::CP1250);
    ASSERT_EQ(r.size(), 3);
    for (const QString &rec : r) {
        EXPECT_EQ(rec.size(), 178);
        // Eight digits of date and one character of type: this item type has no date here, so
        // zeros stand before the 1.
        EXPECT_EQ(mezo(rec, 1, 9), str("000000001"));
        EXPECT_EQ(mezo(rec, 80, 3), str("HUF"));
    }
    EXPECT_EQ(mezo(r[0], 10, 24), str("1177301600000001        "));
    EXPECT_EQ(mezo(r[0], 34, 32).trimmed(), str("Őrsi Árpád"));
    // 14 digits with two decimals, unlike the three of the branch file: 125 becomes 12500.
    EXPECT_EQ(mezo(r[0], 66, 14), str("00000000012500"));
    EXPECT_EQ(mezo(r[1], 66, 14), str("00000000400000"));
    EXPECT_EQ(mezo(r[1], 83, 32), str("Rendszeres támogatás 2025. októb"));
    EXPECT_EQ(mezo(r[1], 115, 32).trimmed(), str("Kárász utca 3/A"));
    // Postal code and town get 27 characters and the last five stay blank; the new terminal uses
    // those five, as the next test shows.
    EXPECT_EQ(mezo(r[1], 147, 32), str("6722 Hódmezővásárhely-Kútvö     "));
    EXPECT_TRUE(tetelek.contains(encodeCodePage(str("Őrsi Árpád"), CodePage::CP1250)));
}

TEST_P(PugyBankFilesTest, OTPTerminalItemTypesDatesAndTheNewTerminal)
{
    // These three digits come after "HU" at the end of the record when the new terminal is chosen.
    SetStrDBParamOn(conn, str("PUGY_OTPT_JOGCIM"), str("000"));
    UtalasiSor hosszu = harom()[1];
    hosszu.hazszam = QString(25, QLatin1Char('9'));
    const QList<UtalasiSor> s = sorok({harom()[1], hosszu});
    // Types 1 and 2 are postal orders: they start with the planned date and cut the town two
    // characters earlier, after 25 instead of 27. "HU000" depends on the new terminal alone, so it
    // appears with a postal type and with another one.
    struct Case {
        int tipus;
        QDate datum;
        bool uj;
        const char *eleje;
        const char *varos;
    } cases[] = {
        {0, {}, false, "000000001", "6722 Hódmezővásárhely-Kútvö     "},
        {1, QDate(2025, 10, 17), false, "202510173", "6722 Hódmezővásárhely-Kút       "},
        {2, QDate(2024, 3, 5), true, "202403054", "6722 Hódmezővásárhely-Kút  HU000"},
        {3, {}, true, "00000000A", "6722 Hódmezővásárhely-KútvöHU000"},
        {4, {}, false, "00000000L", "6722 Hódmezővásárhely-Kútvö     "},
    };
    // Each case writes C01.dat and T01.dat again over the ones before, with the same rows, which
    // the run still holds after a write.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tipus);
        OTPTerminalBeallitas b;
        b.napiSorszam = 1;
        b.tetelTipus = c.tipus;
        b.ujTerminal = c.uj;
        b.tervezettDatum = c.datum;
        b.szamla = str("1177301612345678");
        ASSERT_TRUE(WriteOTPTerminalFiles(b, s, k).ok);
        EXPECT_EQ(readAll(ut(str("C01.dat"))), QByteArray("1177301612345678\r\n"));
        const QStringList r = rekordok(readAll(ut(str("T01.dat"))));
        ASSERT_EQ(r.size(), 2);
        const bool postai = c.tipus == 1 || c.tipus == 2;
        for (const QString &rec : r) {
            EXPECT_EQ(rec.size(), 178);
            EXPECT_EQ(mezo(rec, 1, 9), str(c.eleje));
            // A postal order leaves the account blank even though both rows have one.
            EXPECT_EQ(mezo(rec, 10, 24), postai ? QString(24, QLatin1Char(' ')) : str("104021420000000200000000"));
            EXPECT_EQ(mezo(rec, 147, 32), str(c.varos).leftJustified(32, QLatin1Char(' ')));
        }
        // On a postal order the remark is cut to 30 characters and two blanks follow; elsewhere it
        // fills all 32.
        EXPECT_EQ(mezo(r[0], 83, 32),
                  postai ? str("Rendszeres támogatás 2025. okt  ") : str("Rendszeres támogatás 2025. októb"));
        // A house number of 25 characters leaves no street on a postal order.
        EXPECT_EQ(mezo(r[1], 115, 32),
                  postai ? str(" ") + hosszu.hazszam + str("      ") : str("Kárász utca ") + hosszu.hazszam.left(20));
        // An ordinary address fits in either kind, so only the long house number brings out the
        // difference: the postal order keeps its 25 digits whole, the other types keep the street
        // and cut the number to 20.
        EXPECT_EQ(mezo(r[0], 115, 32).trimmed(), str("Kárász utca 3/A"));
    }
}

TEST_P(PugyBankFilesTest, RaiffeisenFileIsWrittenByteForByte)
{
    const QList<UtalasiSor> s = sorok(harom());
    RaiffeisenBeallitas b;
    b.kozlemeny = str("Szociális ellátások 2025. október");
    b.hivatalSzamla = str("11773016-12345678-00000000");
    b.ugyfelAzonosito = str("RF12");
    b.terhelesDatum = QDate(2025, 10, 17);
    const IrasEredmeny e = WriteRaiffeisenFile(b, s, k);
    ASSERT_TRUE(e.ok) << m_kerdesek.hibak.join(QLatin1Char('\n')).toStdString();
    const QString path = ut(str("RF12.290"));
    EXPECT_EQ(e.fajlok, QStringList{path});
    const QByteArray bytes = readAll(path);
    EXPECT_EQ(bytes, golden("RF12.290"));
    const QStringList r = rekordok(bytes);
    // This format has no head or closing record, just one line for each row.
    ASSERT_EQ(r.size(), 3);
    // 15 characters, filled with blanks in front, with a decimal point and two decimals.
    const char *osszegek[] = {"         125.00", "        4000.00", "       37990.00"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r[i].size(), 248);
        EXPECT_EQ(mezo(r[i], 1, 15), str(osszegek[i]));
        EXPECT_EQ(mezo(r[i], 16, 8), str("20251017"));
        EXPECT_EQ(mezo(r[i], 37, 24), str("117730161234567800000000"));
        // The remark is the one from the settings, the same in every record; the rows' own remarks
        // are not used in this field.
        EXPECT_EQ(mezo(r[i], 137, 70).trimmed(), b.kozlemeny);
    }
    EXPECT_EQ(mezo(r[0], 61, 24), str("1177301600000001        "));
    EXPECT_EQ(mezo(r[2], 85, 32), str("Nagy Anna Mária Erzsébet Hosszú "));
}

TEST_P(PugyBankFilesTest, REXPostaTableIsReplacedAndReadsBack)
{
    const QString hivatal = str("11773016-12345678-00000000");
    // The first run writes three rows and the second only two, so a table that was added to, or
    // not cut back, would show a wrong record count below.
    ASSERT_TRUE(WriteREXPostaDBF(hivatal, QDate(2025, 10, 17), sorok(harom()), k).ok);
    // The day's second run replaces the table.
    QList<UtalasiSor> masodik = harom().mid(0, 2);
    masodik[0].kozlemeny2 = str("második");
    const IrasEredmeny e = WriteREXPostaDBF(hivatal, QDate(2025, 10, 17), sorok(masodik), k);
    ASSERT_TRUE(e.ok) << m_kerdesek.hibak.join(QLatin1Char('\n')).toStdString();
    const QString path = ut(str("REXPOSTA.DBF"));
    EXPECT_EQ(e.fajlok, QStringList{path});
    // The table is the only file in the folder, so replacing it leaves no helper file behind.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{str("REXPOSTA.DBF")});
    const QByteArray bytes = readAll(path);
    ASSERT_GT(bytes.size(), 32);
    // Byte 29 of the head names the code page; the reader script derives cp852 from it.
    EXPECT_EQ(uchar(bytes[29]), 0x22);
    // Bytes 4 to 7 hold the record count, lowest byte first.
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 4), 2u);
    // The fields in order, with their types and widths.
    const std::tuple<const char *, char, int> mezok[] = {
        {"OSSZEG", 'C', 200},    {"ERTEKNAP", 'D', 8},   {"SZAMLA", 'C', 13},      {"PFJSZ", 'C', 24},
        {"CIMAZON", 'C', 200},   {"CIMNEVE1", 'C', 200}, {"CIMNEVE2", 'C', 200},   {"CIMRHELY", 'C', 200},
        {"UTCA", 'C', 200},      {"IRANYSZAM", 'C', 5},  {"KOZLEMENY1", 'C', 200}, {"KOZLEMENY2", 'C', 200},
        {"KOZLEMENY3", 'C', 200}};
    const int fej = qFromLittleEndian<quint16>(bytes.constData() + 8);
    // 32 bytes of head, 32 for each of the 13 fields and one closing byte: 449, where the first
    // record starts.
    EXPECT_EQ(fej, 32 + 32 * 13 + 1);
    for (int i = 0; i < 13; ++i) {
        // In a field's 32 bytes the name comes first and ends at a zero byte, the type is at 11
        // and the width at 16. The width is read as unsigned, since 200 would be negative in a
        // signed char.
        const QByteArray d = bytes.mid(32 + 32 * i, 32);
        EXPECT_EQ(QByteArray(d.constData()), QByteArray(std::get<0>(mezok[i])));
        EXPECT_EQ(d[11], std::get<1>(mezok[i]));
        EXPECT_EQ(uchar(d[16]), std::get<2>(mezok[i]));
    }
    EXPECT_TRUE(bytes.contains(encodeCodePage(str("Őrsi Árpád"), CodePage::CP852)));
    EXPECT_EQ(m_kerdesek.tajekoztatasok.last(), str("Az eredeti állomány elkészült. (") + path + QLatin1Char(')'));

    // Stands after the byte checks, so those run even where the Python reader is not installed;
    // only the reading back is skipped.
    if (const QString hiany = testdbf::pythonHiany(); !hiany.isEmpty())
        GTEST_SKIP() << hiany.toStdString();
    const QJsonArray r = dbfSorok(path);
    ASSERT_EQ(r.size(), 2);
    const QJsonObject a = r[0].toObject(), b = r[1].toObject();
    EXPECT_EQ(a[str("OSSZEG")].toString(), str("125"));
    EXPECT_EQ(b[str("OSSZEG")].toString(), str("4000"));
    EXPECT_EQ(a[str("ERTEKNAP")].toString(), str("2025-10-17"));
    EXPECT_EQ(b[str("ERTEKNAP")].toString(), str("2025-10-17"));
    // This account and the next one both come from the office's account, not from the payee's row.
    EXPECT_EQ(a[str("SZAMLA")].toString(), str("73012345678-0"));
    // With its hyphens the account is 26 characters and the column 24, so the last two zeros are
    // cut.
    EXPECT_EQ(a[str("PFJSZ")].toString(), hivatal.left(24)) << "the field's width";
    // Stays empty although the row has the recipient id U-1.
    EXPECT_EQ(a[str("CIMAZON")].toString(), QString());
    EXPECT_EQ(a[str("CIMNEVE1")].toString(), str("Őrsi Árpád"));
    EXPECT_EQ(a[str("CIMRHELY")].toString(), str("Szeged"));
    EXPECT_EQ(a[str("UTCA")].toString(), str("Fő utca"));
    EXPECT_EQ(a[str("IRANYSZAM")].toString(), str("6720"));
    EXPECT_EQ(a[str("KOZLEMENY1")].toString(), str("Október"));
    EXPECT_EQ(a[str("KOZLEMENY2")].toString(), str("második"));
    EXPECT_EQ(b[str("CIMNEVE1")].toString(), str("Kiss Béla"));
}

TEST_P(PugyBankFilesTest, EveryTextFileFollowsTheCodePageParameter)
{
    const QList<UtalasiSor> s = sorok(harom());
    RaiffeisenBeallitas rf;
    rf.ugyfelAzonosito = str("RF12");
    rf.hivatalSzamla = str("11773016-12345678");
    rf.terhelesDatum = QDate(2025, 10, 17);
    OTPTerminalBeallitas t;
    t.napiSorszam = 7;
    t.szamla = str("117730161234567800000000");
    const std::pair<const char *, CodePage> lapok[] = {{"852", CodePage::CP852}, {"WIN1250", CodePage::CP1250}};
    for (const auto &[parameter, lap] : lapok) {
        SCOPED_TRACE(parameter);
        // Changed between the passes while k stays the same, so the parameter has to be read at
        // each write.
        SetStrDBParamOn(conn, str("PugyKodTabla"), str(parameter));
        ASSERT_TRUE(WriteOTPFiokFile(fiok(), s, k).ok);
        ASSERT_TRUE(WriteOTPTerminalFiles(t, s, k).ok);
        ASSERT_TRUE(WriteRaiffeisenFile(rf, s, k).ok);
        // The accented letters have different bytes in the two pages, so finding these bytes
        // proves which page was used.
        const QByteArray nev = encodeCodePage(str("Őrsi Árpád"), lap);
        for (const char *fajl : {"M1234567.172", "T07.dat", "RF12.290"})
            EXPECT_TRUE(readAll(ut(str(fajl))).contains(nev)) << fajl;
        // The terminal's account file is written as it is, whatever the parameter.
        EXPECT_EQ(readAll(ut(str("C07.dat"))), QByteArray("117730161234567800000000\r\n"));
    }
}

TEST_P(PugyBankFilesTest, WhatStopsAWriterBeforeAnyFile)
{
    const QList<UtalasiSor> s = sorok(harom());
    const QString nemIrhato = str("Hiba történt a következő állomány létrehozásakor: %1");

    // An empty technical identifier, an empty customer id.
    OTPFiokBeallitas b = fiok();
    b.azonosito.clear();
    EXPECT_FALSE(WriteOTPFiokFile(b, s, k).ok);
    RaiffeisenBeallitas rf;
    rf.terhelesDatum = QDate(2025, 10, 17);
    EXPECT_FALSE(WriteRaiffeisenFile(rf, s, k).ok);
    // Each writer gives one message and stops, so the two stand in the order of the calls.
    EXPECT_EQ(m_kerdesek.hibak, (QStringList{TechnikaiAzonositoHiba(QString()), UgyfelAzonositoHiba(QString())}));
    EXPECT_EQ(m_kerdesek.hibak[0],
              str("Nincs megadva a technikai azonosító! Utalás előtt állítsa be a Törzsadat\\Tulajdonságok menüben!"));
    EXPECT_TRUE(nincsFajl());

    // An amount too long for its field.
    m_kerdesek.hibak.clear();
    QList<UtalasiSor> nagy = s;
    // With two decimals this amount needs 15 digits and the terminal's field has 14; the largest
    // that fits is 999 999 999 999.99.
    nagy[1].osszeg = Currency::fromInt(1000000000000LL);
    EXPECT_FALSE(WriteOTPTerminalFiles({}, nagy, k).ok);
    EXPECT_EQ(m_kerdesek.hibak,
              QStringList{str("A(z) 1 000 000 000 000,00 összeg nem fér el a(z) tétel összeg mezőben.")});
    EXPECT_TRUE(nincsFajl());

    // A row the run does not hold (another run took it over meanwhile).
    m_kerdesek.hibak.clear();
    // The run gives up all its rows first, so that the other run can take the first one and this
    // run only the remaining two.
    PugyRunRelease(conn, m_run);
    ASSERT_EQ(PugyRunClaim(conn, m_run + 1, m_user, s[0].bontasIdk).sajat.size(), 1);
    ASSERT_EQ(PugyRunClaim(conn, m_run, m_user, s[1].bontasIdk + s[2].bontasIdk).sajat.size(), 2);
    EXPECT_FALSE(WriteOTPFiokFile(fiok(), s, k).ok);
    ASSERT_EQ(m_kerdesek.hibak.size(), 1);
    // One foreign row among three stops the whole file; the other two are not written without it.
    EXPECT_TRUE(m_kerdesek.hibak[0].startsWith(str("1 tétel nem ehhez az utaláshoz tartozik")));
    EXPECT_TRUE(nincsFajl());
    // The row goes back to the run, so that the next failures come from the file alone and the
    // last line can count three claims.
    PugyRunRelease(conn, m_run + 1);
    ASSERT_EQ(PugyRunClaim(conn, m_run, m_user, s[0].bontasIdk).sajat.size(), 1);

    // A file that cannot be created (a folder stands in its place, which stops any user): each
    // writer stops with the message, leaves no file and pays nothing.
    m_kerdesek.hibak.clear();
    const QString zart = ut(str("zart"));
    // C07.dat is not blocked, so the terminal writer can create its first file before failing on
    // the second.
    for (const char *hely : {"M1234567.172", "T07.dat", "RF12.290", "REXPOSTA.DBF"})
        ASSERT_TRUE(QDir().mkpath(zart + QLatin1Char('/') + str(hely)));
    SetStrDBParamOn(conn, str("PugyAdatKuldesPath"), zart);
    rf.ugyfelAzonosito = str("RF12");
    OTPTerminalBeallitas t;
    t.napiSorszam = 7;
    EXPECT_FALSE(WriteOTPFiokFile(fiok(), s, k).ok);
    EXPECT_FALSE(WriteOTPTerminalFiles(t, s, k).ok);
    EXPECT_FALSE(WriteRaiffeisenFile(rf, s, k).ok);
    EXPECT_FALSE(WriteREXPostaDBF(str("11773016-12345678-00000000"), QDate(2025, 10, 17), s, k).ok);
    EXPECT_EQ(m_kerdesek.hibak,
              (QStringList{nemIrhato.arg(zart + str("/M1234567.172")), nemIrhato.arg(zart + str("/T07.dat")),
                           nemIrhato.arg(zart + str("/RF12.290")), nemIrhato.arg(zart + str("/REXPOSTA.DBF"))}));
    EXPECT_TRUE(QDir(zart).entryList(QDir::Files).isEmpty()) << "the account file written before is removed";
    // Neither list is ever cleared in this test, so no failure above reported success, and none
    // got as far as freezing the list.
    EXPECT_TRUE(m_kerdesek.tajekoztatasok.isEmpty());
    EXPECT_TRUE(m_lista.isEmpty());
    EXPECT_EQ(fizetett(), 0);
    // A failed write keeps the run's claims, so the same rows can be tried again.
    EXPECT_EQ(PugyRunClaims(conn, m_run).size(), 3);
}

KALVORA_DB_TEST_SUITE(PugyBankFilesTest);
