// The postal clearing centre's file and the GIRO group-transfer file on both engines: golden
// files byte for byte, read back field by field by the layouts' tables; the copy; the Electra
// header and the Volksbank variant; the file names; and every refusal before a file exists.

#include "tests/payments/PugyFajlTestSupport.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/FixedText.h"
#include "payments/model/runs/PugyGIROFile.h"
#include "payments/model/runs/PugyPEKFile.h"
#include "payments/model/runs/PugyTransferFile.h"

#include <QSqlQuery>

namespace pekgiroteszt {

using namespace PugyRun;
using namespace pugyfajl;

// The two amounts use different units: tizezred is in ten-thousandths of a forint, dijForint in
// whole forints. 123455000 is thus 12,345.50, while a fee of 180 is 180 forints. std::nullopt
// leaves the fee unset, which is a different state from a fee of 0.
IrasSor irasSor(qint64 id, const char *cimzettId, const char *nev, qint64 tizezred, std::optional<qint64> dijForint)
{
    IrasSor s;
    s.pugyBontasId = id;
    s.cimzettId = szov(cimzettId);
    s.cimzettNev = szov(nev);
    s.osszeg = Currency::fromRaw(tizezred);
    if (dijForint)
        s.utalvanyDij = Currency::fromInt(*dijForint);
    return s;
}

// The office name of the program identity for a scope.
class IrodaNev {
public:
    // The program identity is shared by the whole process, so the old name is saved before the
    // body overwrites it, and the destructor puts it back even when an assertion leaves the test
    // early.
    explicit IrodaNev(const QString &nev)
        : m_regi(programIdentity().SelectedOffice.OfficeName)
    {
        programIdentity().SelectedOffice.OfficeName = nev;
    }
    ~IrodaNev() { programIdentity().SelectedOffice.OfficeName = m_regi; }

private:
    QString m_regi;
};

// Leading zeros do not matter to the conversion. A field that is not a number gives 0 and so shows
// up as a wrong sum.
qint64 szam(const QString &mezo)
{
    return mezo.toLongLong();
}

// Supplies parameters and rows that the writers accept. The tests change single values in them, so
// an altered result can be traced to that one value.
class PugyPekGiroTest : public PugyFajlDbTest {
protected:
    // The three rows of the example: a name of 30 characters with a long street and remark, a
    // row without fee band, and a legal person's half forint.
    QList<IrasSor> harom(const QList<qint64> &ids)
    {
        // The raw amount is 12,345.50, a half that has to round up to 12,346. The name fills the
        // 24 characters of the first name field, closing blank included, and leaves "Ilonka" for
        // the second.
        IrasSor a = irasSor(ids[0], "U101", "Kovácsné Szabó Erzsébet Ilonka", 123455000, 180);
        a.telepulesNev = szov("Hódmezővásárhely");
        a.utcaNev = szov("Kossuth Lajos utca");
        a.cimzettHazszam = szov("12/B");
        a.irSzam = szov("6800");
        a.cimzettSzamlaSzam = szov("11773016-00000001");
        a.utalasCim = szov("6800 Hódmezővásárhely, Kossuth Lajos utca 12/B");
        a.kozlemeny1 = szov("2025.02.");
        a.kozlemeny2 = szov("Rendszeres");
        a.kozlemeny3 = szov("szociális segély");
        // 1,003.4999 lies just under the half and must become 1,003. The account has three groups,
        // which tests the full 24 digits.
        IrasSor b = irasSor(ids[1], "U102", "Nagy Anna", 10034999, std::nullopt);
        b.telepulesNev = szov("Szeged");
        b.utcaNev = szov("Kárász utca");
        b.cimzettHazszam = szov("3.");
        b.irSzam = szov("6720");
        b.cimzettSzamlaSzam = szov("10402142-00000000-00000007");
        b.utalasCim = szov("6720 Szeged, Kárász utca 3.");
        // Half a forint, the smallest amount here, must become 1 and not vanish. Street, account
        // and remarks stay unset, so their fields have to be filled with padding.
        IrasSor c = irasSor(ids[2], "J7", "Vízmű Zrt.", 5000, 225);
        c.telepulesNev = szov("Szeged");
        c.irSzam = szov("6720");
        return {a, b, c};
    }

    PEKParameterek pek() const
    {
        PEKParameterek p;
        // The sequence appears as "03" in the header. Together with the debit date of 1 February,
        // day 032 of the year, it identifies the day's file.
        p.napiSorszam = 3;
        p.feladoNyomtatasa = true;
        p.ugyfelAzonosito = szov("PEK00123");
        p.utaloNeve = szov("Példa Község Önkormányzata");
        p.runId = Run;
        p.szamlaszam = szov("11773016-12345678");
        p.terhelesDatum = QDate(2025, 2, 1);
        return p;
    }

    GIROParameterek giro() const
    {
        GIROParameterek p;
        // Sequence 11 appears in two shapes: "B" in the file name and "0011" in the header.
        p.napiSorszam = 11;
        p.jogcimKod = szov("101");
        p.azonosito = szov("A12345678");
        p.utaloNeve = szov("Példa Község Önkormányzata");
        p.runId = Run;
        p.szamlaszam = szov("11773016-12345678");
        p.kozlemeny = szov("Rendszeres szociális segély 2025. március");
        p.terhelesDatum = QDate(2025, 3, 10);
        // Deliberately not the debit date. The file name takes its day number from this one, 5
        // March being day 64, while 10 March would have given 069.
        p.eloallitasDatum = QDate(2025, 3, 5);
        return p;
    }

    bool irPek(const PEKParameterek &p, const QList<IrasSor> &lista, TesztKezelo &k)
    {
        // The key is opened for each write, so a setting changed by a test must be synced before
        // this is called.
        SettingsKey key = kulcs();
        return WritePEKFile(conn, p, lista, key, k);
    }
};

TEST_P(PugyPekGiroTest, PekFileByteForByteAndByItsFieldsAndItsCopy)
{
    // The rows must already be claimed by the run that pek() names, because the writer refuses a
    // row belonging to no claim of that run.
    const QList<qint64> ids = foglalt(3);
    const QList<IrasSor> lista = harom(ids);
    SettingsKey key = kulcs();
    // With this setting stored, the extension is the day of the year; the Electra test leaves it
    // missing and gets ".TXT" instead.
    key.writeString(ProgramSettingsSection, szov("PEKDESExtension"), QString());
    key.sync();
    ScriptedMessageBoxes m;
    TesztKezelo k;
    ASSERT_TRUE(irPek(pek(), lista, k));
    const QString fajl = ki + szov("/PEK00123.032");
    EXPECT_EQ(kiFajlok(), QStringList{szov("PEK00123.032")});
    // The order matters: the prompt comes before writing and the message with the file's path
    // after it.
    EXPECT_EQ(szovegek(m),
              (QStringList{DiskettePromptText(false, true, ki + QLatin1Char('/')), FileDoneText(false, true, fajl)}));
    // One step of progress for each item, none for the header. The controls are switched off once
    // and on again once, so the window is usable after the write.
    EXPECT_EQ(k.lepesek, 3);
    EXPECT_EQ(k.vezerloAllapot, (QList<bool>{false, true}));
    const QByteArray eredeti = bajtok(fajl);
    // The comparison of bytes catches each difference, including line ends and code page; the
    // field checks that follow tell which field is wrong.
    EXPECT_EQ(eredeti, minta("PEK00123.032"));

    const QStringList s = fajlSorok(fajl);
    ASSERT_EQ(s.size(), 4);
    const Rekord fej = mezok(s[0], PekFej);
    EXPECT_EQ(fej[szov("Ugyfel")], szov("PEK00123"));
    EXPECT_EQ(fej[szov("Jel")], szov("E"));
    EXPECT_EQ(fej[szov("Nap")], szov("032"));
    EXPECT_EQ(fej[szov("Sorszam")], szov("03"));
    EXPECT_EQ(fej[szov("Felado")] + fej[szov("Fix")] + fej[szov("Jegyzek")], szov("1810"));
    EXPECT_EQ(fej[szov("Darab")], szov("000003"));
    EXPECT_EQ(fej[szov("Nullak")], QString(12, QLatin1Char('0')));
    qint64 osszeg = 0, dijak = 0;
    QList<Rekord> tetelek;
    for (int i = 1; i < s.size(); ++i) {
        tetelek << mezok(s[i], PekTetel);
        osszeg += szam(tetelek.last()[szov("Osszeg")]);
        dijak += szam(tetelek.last()[szov("Dij")]);
        // The filler fields are 1, 6, 4, 8 and 12 characters wide, 31 zeros in all. Joined like
        // this, a wrong width or a stray character in one of them fails the comparison.
        EXPECT_EQ(tetelek.last()[szov("Nulla1")] + tetelek.last()[szov("Nulla6")] + tetelek.last()[szov("Nulla4")]
                      + tetelek.last()[szov("Nulla8")] + tetelek.last()[szov("Nulla12")],
                  QString(31, QLatin1Char('0')));
    }
    // The sums add the items as written: 12,346 + 1,003 + 1, not the unrounded 13,349.4999.
    EXPECT_EQ(osszeg, 13350);
    EXPECT_EQ(szam(fej[szov("Osszeg")]), osszeg);
    // The fees add up to 180 + 0 + 225 = 405, the row without a fee counting as zero, so the grand
    // total is 13,350 + 405 = 13,755.
    EXPECT_EQ(szam(fej[szov("Dijak")]), dijak);
    EXPECT_EQ(szam(fej[szov("Mind")]), osszeg + dijak);
    EXPECT_EQ(fej[szov("Osszeg")].size(), 16);

    const Rekord &a = tetelek[0];
    EXPECT_EQ(a[szov("CimzettID")], RPAD(szov("U101"), 24, u' '));
    // The split falls after exactly 24 characters, not at a word; here that happens to be the
    // blank before "Ilonka".
    EXPECT_EQ(a[szov("Nev1")], szov("Kovácsné Szabó Erzsébet "));
    EXPECT_EQ(a[szov("Nev2")], RPAD(szov("Ilonka"), 24, u' '));
    EXPECT_EQ(a[szov("Telepules")], RPAD(szov("Hódmezővásárhely"), 24, u' '));
    // Street and house number share one field with a blank between them: 23 characters, padded by
    // one.
    EXPECT_EQ(a[szov("Utca")], RPAD(szov("Kossuth Lajos utca 12/B"), 24, u' '));
    EXPECT_EQ(a[szov("IrSzam")], szov("6800"));
    EXPECT_EQ(a[szov("Osszeg")], szov("000012346"));
    EXPECT_EQ(a[szov("Dij")], szov("000180"));
    // Each remark has 10 characters. The first is padded with two blanks, the second fits exactly,
    // and "szociális segély" is cut after its blank. Nothing separates the fields, hence the words
    // that run together.
    EXPECT_EQ(a[szov("K1")] + a[szov("K2")] + a[szov("K3")], szov("2025.02.  Rendszeresszociális "));
    EXPECT_EQ(tetelek[1][szov("Nev2")], QString(24, QLatin1Char(' ')));
    EXPECT_EQ(tetelek[1][szov("Osszeg")], szov("000001003"));
    EXPECT_EQ(tetelek[1][szov("Dij")], szov("000000"));
    EXPECT_EQ(tetelek[2][szov("Osszeg")], szov("000000001"));

    // The copy: the same file with "M" at position 9.
    PEKParameterek masolat = pek();
    masolat.eredeti = false;
    m.clear();
    ASSERT_TRUE(irPek(masolat, lista, k));
    EXPECT_EQ(szovegek(m),
              (QStringList{DiskettePromptText(false, false, ki + QLatin1Char('/')), FileDoneText(false, false, fajl)}));
    // The copy goes to the same path and replaces the original, so the expectation is built from
    // the bytes read earlier. Index 8 is position 9, right behind the eight characters of the
    // customer id.
    QByteArray vart = eredeti;
    vart[8] = 'M';
    EXPECT_EQ(bajtok(fajl), vart);
}

TEST_P(PugyPekGiroTest, PekElectraHeaderAndTheVolksbankVariant)
{
    const QList<qint64> ids = foglalt(3);
    QList<IrasSor> lista = harom(ids);
    // A letter code page 1250 lacks is written unaccented, and said so.
    lista[2].cimzettNev = szov("Nuñez Kft.");
    // Longer than the 24 characters of the header's name field, so the test sees both where the
    // name comes from and how it is cut.
    const IrodaNev iroda(szov("Makói Polgármesteri Hivatal Szociális Iroda"));
    // Switches the output to code page 1250. The files below have to be read back with the same
    // page, or the accented letters would not match.
    SetStrDBParamOn(conn, PenzugyPS::KodTablaParam, PenzugyPS::KodTablaWin1250);
    ScriptedMessageBoxes m;
    TesztKezelo k;

    PEKParameterek electra = pek();
    electra.electra = true;
    // Without a payer's name the header falls back on the office name set above.
    electra.utaloNeve.clear();
    ASSERT_TRUE(irPek(electra, lista, k));
    // The extension setting is missing: ".TXT".
    const QString txt = ki + szov("/PEK00123.TXT");
    QStringList s = fajlSorok(txt, CodePage::CP1250);
    ASSERT_EQ(s.size(), 4);
    // The Electra header is the ordinary one with name and account appended, so the two layout
    // tables are joined to read it.
    const Rekord fej = mezok(s[0], PekFej + PekElectra);
    EXPECT_EQ(fej[szov("Nev")], szov("Makói Polgármesteri Hiva"));
    EXPECT_EQ(fej[szov("Szamla")], RPAD(szov("1177301612345678"), 24, u' '));
    EXPECT_EQ(fej[szov("Dijak")], szov("000000000405"));
    EXPECT_EQ(mezok(s[3], PekTetel)[szov("Nev1")], RPAD(szov("Nunez Kft."), 24, u' '));
    EXPECT_EQ(mezok(s[1], PekTetel)[szov("Telepules")], RPAD(szov("Hódmezővásárhely"), 24, u' '));
    // The notice about replaced letters comes between the prompt and the closing message. It
    // counts characters, and the "ñ" in one name makes 1.
    EXPECT_EQ(szovegek(m),
              (QStringList{DiskettePromptText(false, true, ki + QLatin1Char('/')), CserelveUzenet(1),
                           FileDoneText(false, true, txt)}));
    EXPECT_EQ(CserelveUzenet(1),
              szov("Az állományba 1 karakter ékezet nélkül vagy \"?\" jellel került, mert a "
                   "kódtábla nem tartalmazza."));

    PEKParameterek volks = pek();
    volks.volksbank = true;
    // Both flags are set: the Volksbank variant keeps the longer Electra header but has its own
    // extension and carries no fees.
    volks.electra = true;
    m.clear();
    ASSERT_TRUE(irPek(volks, lista, k));
    const QString pom = ki + szov("/PEK00123.pom");
    // The file of the previous write is still in the folder, as the different extension keeps the
    // two apart.
    EXPECT_EQ(kiFajlok(), (QStringList{szov("PEK00123.TXT"), szov("PEK00123.pom")}));
    s = fajlSorok(pom, CodePage::CP1250);
    ASSERT_EQ(s.size(), 4);
    const Rekord vfej = mezok(s[0], PekFej + PekElectra);
    EXPECT_EQ(vfej[szov("Nev")], szov("Példa Község Önkormányza"));
    EXPECT_EQ(vfej[szov("Dijak")], szov("000000000000"));
    // The rows still carry fees of 180 and 225, yet the total equals the sum of the amounts: fees
    // must be dropped from the items, from their sum and from the grand total alike.
    EXPECT_EQ(vfej[szov("Mind")], vfej[szov("Osszeg")]);
    for (int i = 1; i < s.size(); ++i)
        EXPECT_EQ(mezok(s[i], PekTetel)[szov("Dij")], szov("000000")) << i;
    // Apart from the fees the items are those of the postal clearing centre's file.
    const QStringList pek = fajlSorok(txt, CodePage::CP1250);
    // The fee field takes positions 134 to 139, six characters, so the lines are compared up to
    // 133 and from 140 on. The local name pek hides the fixture's method of that name for the rest
    // of this block.
    EXPECT_EQ(s[1].left(133), pek[1].left(133));
    EXPECT_EQ(s[1].mid(139), pek[1].mid(139));
}

TEST_P(PugyPekGiroTest, PekRefusalsComeBeforeAnyFile)
{
    const QList<qint64> ids = foglalt(3);
    // A genuine split row of another client that the run has not claimed; used below to stand in
    // for a row taken over elsewhere.
    const qint64 masik = sor(tetel(felvetel(m_kiss), QDate(2025, 10, 1), Currency::fromInt(500)),
                             PugyBontas::UgyfelnekJogcim);
    // valtoztat spoils one thing in otherwise valid input, and uzenet is the complete text
    // expected for it. The limits come from the field widths: two digits for the sequence, nine
    // for an amount, six for a fee.
    struct Case {
        const char *mi;
        std::function<void(PEKParameterek &, QList<IrasSor> &)> valtoztat;
        QString uzenet;
    };
    const Case cases[] = {
        {"no customer id", [](PEKParameterek &p, QList<IrasSor> &) { p.ugyfelAzonosito.clear(); },
         UgyfelAzonositoHiba(QString())},
        {"a customer id for a shell", [](PEKParameterek &p, QList<IrasSor> &) { p.ugyfelAzonosito = szov("AB 12;rm"); },
         PenzugyPS::UgyfelAzonositoProblemak(szov("AB 12;rm")).join(szov("\r\r"))},
        {"sequence 0", [](PEKParameterek &p, QList<IrasSor> &) { p.napiSorszam = 0; },
         szov("Hibás napisorszám! A napisorszám nem lehet 1-nél kisebb!")},
        {"sequence 100", [](PEKParameterek &p, QList<IrasSor> &) { p.napiSorszam = 100; },
         szov("Hibás napisorszám! A napisorszám nem lehet 99-nél nagyobb!")},
        {"a row of no claim", [masik](PEKParameterek &, QList<IrasSor> &l) { l[1].pugyBontasId = masik; },
         szov("A(z) \"Nagy Anna\" tétele nem ennek az utalásnak a része (másik utalás vette át, vagy már kifizették). "
              "Az állomány nem készült el.")},
        {"ten digits", [](PEKParameterek &, QList<IrasSor> &l) { l[1].osszeg = Currency::fromInt(1000000000); },
         szov("A(z) \"Nagy Anna\" tétel összege (1 000 000 000,00) nem fér el az állomány 9 jegyű mezőjében. Az "
              "állomány nem készült el.")},
        {"a negative amount", [](PEKParameterek &, QList<IrasSor> &l) { l[0].osszeg = Currency::fromInt(-5); },
         szov("A(z) \"Kovácsné Szabó Erzsébet Ilonka\" tétel összege (-5,00) nem fér el az állomány 9 jegyű mezőjében. "
              "Az állomány nem készült el.")},
        {"a fee of seven digits",
         [](PEKParameterek &, QList<IrasSor> &l) { l[2].utalvanyDij = Currency::fromInt(1000000); },
         szov("A(z) \"Vízmű Zrt.\" tétel postai díja (1 000 000,00) nem fér el az állomány 6 jegyű mezőjében. Az "
              "állomány nem készült el.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mi);
        // Parameters and rows are built anew for each case, so one case's damage cannot cause the
        // next refusal.
        PEKParameterek p = pek();
        QList<IrasSor> lista = harom(ids);
        c.valtoztat(p, lista);
        ScriptedMessageBoxes m;
        TesztKezelo k;
        EXPECT_FALSE(irPek(p, lista, k));
        // Exactly one message: the refusal has to come before the prompt for the target, which
        // would otherwise be listed as well.
        EXPECT_EQ(szovegek(m), QStringList{c.uzenet});
        EXPECT_TRUE(kiFajlok().isEmpty());
        EXPECT_EQ(k.lepesek, 0);
    }
    // A summed run's rows are not split rows: the claim is not asked.
    PEKParameterek osszesitett = pek();
    // The same unclaimed row that was refused above is accepted here, and the write reports no
    // progress steps.
    osszesitett.osszesitett = true;
    QList<IrasSor> lista = harom(ids);
    lista[1].pugyBontasId = masik;
    ScriptedMessageBoxes m;
    TesztKezelo k;
    EXPECT_TRUE(irPek(osszesitett, lista, k));
    EXPECT_EQ(k.lepesek, 0);

    // A file that cannot be created: the prompt, the error, false.
    QFile::remove(ki + szov("/PEK00123.TXT"));
    QDir(ki).removeRecursively();
    // A plain file takes the place of the output folder, so nothing can be created beneath that
    // path. This does not depend on access rights, which an administrator account might ignore.
    // The folder has to be gone before the file can take its name.
    QFile foglalo(ki);
    ASSERT_TRUE(foglalo.open(QIODevice::WriteOnly));
    foglalo.close();
    ScriptedMessageBoxes hiba;
    EXPECT_FALSE(irPek(pek(), harom(ids), k));
    // Asserted before the second entry is read, since the index would be out of range if the error
    // message had not come.
    ASSERT_EQ(hiba.shown().size(), 2);
    EXPECT_EQ(hiba.shown()[1].text, PugyTransferFile::openError(ki + szov("/PEK00123.TXT")));
}

TEST_P(PugyPekGiroTest, GiroFileByteForByteAndByItsFieldsAndItsCopy)
{
    const QList<qint64> ids = foglalt(3);
    QList<IrasSor> lista = harom(ids);
    // Three remarks of 30 characters: 92 with the blanks between them, cut at 70.
    lista[1].kozlemeny1 = szov("Lakásfenntartási támogatás 202");
    lista[1].kozlemeny2 = szov("5. március hónapra, határozat ");
    lista[1].kozlemeny3 = szov("száma SZ-1234/2025, ügyintéző ");
    ScriptedMessageBoxes m;
    TesztKezelo k;
    ASSERT_TRUE(WriteGIROFile(conn, giro(), lista, k));
    // The name is "MU", the first five digits of the account, "B" for sequence 11, and the day of
    // the year of the creation date.
    const QString fajl = ki + szov("/MU11773B.064");
    EXPECT_EQ(kiFajlok(), QStringList{szov("MU11773B.064")});
    EXPECT_EQ(szovegek(m),
              (QStringList{DiskettePromptText(false, true, ki + QLatin1Char('/')), FileDoneText(false, true, fajl)}));
    EXPECT_EQ(k.lepesek, 3);
    EXPECT_EQ(k.vezerloAllapot, (QList<bool>{false, true}));
    const QByteArray eredeti = bajtok(fajl);
    EXPECT_EQ(eredeti, minta("MU11773B.064"));

    const QStringList s = fajlSorok(fajl);
    // A header, three items and a closing record.
    ASSERT_EQ(s.size(), 5);
    const Rekord fej = mezok(s[0], GiroFej);
    EXPECT_EQ(fej[szov("Tipus")] + fej[szov("Atutal")] + fej[szov("Jel")], szov("01ATUTAL0"));
    EXPECT_EQ(fej[szov("Azonosito")], szov("A12345678    "));
    EXPECT_EQ(fej[szov("Eloallitas")], szov("20250305"));
    EXPECT_EQ(fej[szov("Sorszam")], szov("0011"));
    EXPECT_EQ(fej[szov("Szamla")], szov("1177301612345678        "));
    EXPECT_EQ(fej[szov("Terheles")], szov("20250310"));
    EXPECT_EQ(fej[szov("Jogcim")], szov("101"));
    EXPECT_EQ(fej[szov("Nev")], RPAD(szov("Példa Község Önkormányzata"), 35, u' '));
    EXPECT_EQ(fej[szov("Kozlemeny")], RPAD(szov("Rendszeres szociális segély 2025. március"), 70, u' '));
    qint64 osszeg = 0;
    for (int i = 1; i <= 3; ++i) {
        const Rekord t = mezok(s[i], GiroTetel);
        EXPECT_EQ(t[szov("Tipus")], szov("02"));
        EXPECT_EQ(szam(t[szov("Sorszam")]), i);
        EXPECT_EQ(t[szov("Terheles")], szov("20250310"));
        // The account's owner is written with the recipient's name, as the rows carry no separate
        // owner.
        EXPECT_EQ(t[szov("Tulajdonos")], t[szov("Nev")]);
        osszeg += szam(t[szov("Osszeg")]);
    }
    const Rekord b = mezok(s[2], GiroTetel);
    EXPECT_EQ(b[szov("Osszeg")], szov("0000001003"));
    // Hyphens are dropped and the three groups of eight digits fill the 24 characters without
    // padding.
    EXPECT_EQ(b[szov("Szamla")], szov("104021420000000000000007"));
    EXPECT_EQ(b[szov("CimzettID")], RPAD(szov("U102"), 24, u' '));
    EXPECT_EQ(b[szov("Cim")], RPAD(szov("6720 Szeged, Kárász utca 3."), 35, u' '));
    // 30 + 1 + 30 + 1 characters leave 8 of the 70 for the third remark, "száma SZ". The second
    // remark ends in a blank of its own, hence the two blanks before "száma"; the parts are joined
    // untrimmed.
    EXPECT_EQ(b[szov("Kozlemeny")], szov("Lakásfenntartási támogatás 202 5. március hónapra, határozat  száma SZ"));
    const Rekord z = mezok(s[4], GiroZaro);
    EXPECT_EQ(z[szov("Tipus")], szov("03"));
    EXPECT_EQ(z[szov("Darab")], szov("000003"));
    // The closing record sums the rounded amounts, 12,346 + 1,003 + 1. Fees play no part in this
    // file.
    EXPECT_EQ(szam(z[szov("Osszeg")]), osszeg);
    EXPECT_EQ(osszeg, 13350);

    // The copy differs at position 9 of the header only.
    GIROParameterek masolat = giro();
    masolat.eredeti = false;
    ASSERT_TRUE(WriteGIROFile(conn, masolat, lista, k));
    QByteArray vart = eredeti;
    vart[8] = '1';
    EXPECT_EQ(bajtok(fajl), vart);

    // Raiffeisen: the extension is "121".
    GIROParameterek raiffeisen = giro();
    raiffeisen.erste = false;
    ASSERT_TRUE(WriteGIROFile(conn, raiffeisen, lista, k));
    // The content is the same to the byte; the bank's choice changes nothing but the name of the
    // file.
    EXPECT_EQ(bajtok(ki + szov("/MU11773B.121")), eredeti);
}

// Sequences 1 to 9 give the digit itself and 10 to 35 the letters A to Z: 11 is B, 30 is U, 35 is
// Z. 5 March is day 064 in 2025 but 065 in the leap year 2024, and 9 January keeps its zeros as
// 009. With erste off the date has no influence on the extension.
TEST(PugyGiroNames, TheSequenceCharacterAndTheExtension)
{
    struct Case {
        int sorszam;
        bool erste;
        QDate eloallitas;
        const char *nev;
    } cases[] = {
        {1, true, QDate(2025, 3, 5), "MU117731.064"},   {10, true, QDate(2024, 3, 5), "MU11773A.065"},
        {11, false, QDate(2025, 3, 5), "MU11773B.121"}, {30, true, QDate(2025, 12, 31), "MU11773U.365"},
        {35, true, QDate(2025, 1, 9), "MU11773Z.009"},
    };
    for (const Case &c : cases) {
        GIROParameterek p;
        p.szamlaszam = szov("11773016-12345678");
        p.napiSorszam = c.sorszam;
        p.erste = c.erste;
        p.eloallitasDatum = c.eloallitas;
        // The folder is passed with its closing slash and the name is simply put behind it.
        EXPECT_EQ(GIROFajlNev(szov("/ki/"), p), szov("/ki/") + szov(c.nev)) << c.sorszam;
    }
}

TEST_P(PugyPekGiroTest, GiroRefusalsComeBeforeAnyFile)
{
    const QList<qint64> ids = foglalt(3);
    const qint64 masik = sor(tetel(felvetel(m_kiss), QDate(2025, 10, 1), Currency::fromInt(500)),
                             PugyBontas::UgyfelnekJogcim);
    struct Case {
        const char *mi;
        std::function<void(GIROParameterek &, QList<IrasSor> &)> valtoztat;
        QString uzenet;
    };
    // The limits differ from those of the postal file. The sequence ends at 35 because Z is the
    // last character for it, the identifier field holds 13 characters, and an amount may have ten
    // digits, so 1,000,000,000 would fit while 10,000,000,000 does not.
    const Case cases[] = {
        {"no identifier", [](GIROParameterek &p, QList<IrasSor> &) { p.azonosito.clear(); },
         TechnikaiAzonositoHiba(QString())},
        {"fourteen characters", [](GIROParameterek &p, QList<IrasSor> &) { p.azonosito = szov("ABCDEFGHIJ1234"); },
         szov("A technikai azonosító legfeljebb 13 karakter lehet!")},
        {"sequence 36", [](GIROParameterek &p, QList<IrasSor> &) { p.napiSorszam = 36; },
         szov("Hibás napisorszám! A napisorszám 1 és 35 között lehet!")},
        {"a row of no claim", [masik](GIROParameterek &, QList<IrasSor> &l) { l[0].pugyBontasId = masik; },
         szov("A(z) \"Kovácsné Szabó Erzsébet Ilonka\" tétele nem ennek az utalásnak a része (másik utalás vette át, "
              "vagy már kifizették). Az állomány nem készült el.")},
        {"eleven digits", [](GIROParameterek &, QList<IrasSor> &l) { l[2].osszeg = Currency::fromInt(10000000000); },
         szov("A(z) \"Vízmű Zrt.\" tétel összege (10 000 000 000,00) nem fér el az állomány 10 jegyű mezőjében. Az "
              "állomány nem készült el.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mi);
        GIROParameterek p = giro();
        QList<IrasSor> lista = harom(ids);
        c.valtoztat(p, lista);
        ScriptedMessageBoxes m;
        TesztKezelo k;
        EXPECT_FALSE(WriteGIROFile(conn, p, lista, k));
        // As with the postal file, a single message shows that the refusal came ahead of the
        // prompt.
        EXPECT_EQ(szovegek(m), QStringList{c.uzenet});
        EXPECT_TRUE(kiFajlok().isEmpty());
    }
    // The folder is asked each time and the picker is cancelled: nothing is asked or written.
    SetIntDBParamOn(conn, PenzugyPS::BrowseForOutputFolderParam, 1);
    ScriptedMessageBoxes m;
    TesztKezelo k;
    // Makes the handler answer like a user who closes the folder picker. The writer returns false,
    // but a cancelled choice is no error and gets no message.
    k.valaszt = false;
    EXPECT_FALSE(WriteGIROFile(conn, giro(), harom(ids), k));
    EXPECT_TRUE(m.shown().isEmpty());
    EXPECT_TRUE(kiFajlok().isEmpty());
}

// The other tests fill the rows by hand; this one takes them from the view, so it ties the column
// names to the fields the writers use.
TEST_P(PugyPekGiroTest, RowsReadFromThePaymentView)
{
    const QList<qint64> ids = foglalt(1);
    // The remark belongs to the item, while the test knows only the split row, so the item is
    // looked up through it.
    runTestSql(conn,
               QStringLiteral("UPDATE PugyPenzugy SET Kozlemeny1 = 'okt.' WHERE PugyID = (SELECT PugyID FROM "
                              "PugyPenzugyBontas WHERE PugyBontasID = ?)"),
               {ids[0]});
    QSqlQuery q(conn);
    ASSERT_TRUE(q.prepare(QStringLiteral("SELECT * FROM PugyTetelekView WHERE PugyBontasID = ?")));
    q.addBindValue(ids[0]);
    ASSERT_TRUE(q.exec());
    const QList<IrasSor> sorok = IrasSor::all(q, PontosMezo, d());
    ASSERT_EQ(sorok.size(), 1);
    const IrasSor &s = sorok[0];
    EXPECT_EQ(s.pugyBontasId, ids[0]);
    EXPECT_EQ(s.cimzettNev, szov("Kiss Béla"));
    // The recipient's id is the client's number behind a "U"; the hand-made rows follow the same
    // pattern.
    EXPECT_EQ(s.cimzettId, QStringLiteral("U%1").arg(m_kiss));
    EXPECT_EQ(s.cimzettSzamlaSzam, szov("11773001-00000001"));
    EXPECT_EQ(s.kozlemeny1, szov("okt."));
    EXPECT_EQ(s.osszeg, Currency::fromInt(1000));
    // A missing fee must arrive as no value rather than 0, the state that the row without a fee
    // band has in the file tests.
    EXPECT_FALSE(s.utalvanyDij.has_value());
}

// Instantiates the suite, without which its TEST_P bodies would not run; the plain TEST on the
// file names does not need it.
KALVORA_DB_TEST_SUITE(PugyPekGiroTest);

} // namespace pekgiroteszt
