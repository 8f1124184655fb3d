// The merge variables of the registry's templates, from one small database per engine: the
// common block, the empty values of MASTER and of the detail blocks, the numbered sub-number
// variables of the case officer sheet, the block numbering of the year closing, the work log's
// and the arrival extract's bound conditions, and a failing statement that does not stop the run.

#include "registry/model/letters/SzovegSzerkIktService.h"
#include "common/model/lib/CommFunc.h"
#include "platform/files/CodePage.h"
#include "platform/files/IniFile.h"
#include "tests/iktato/IktatoTestDb.h"

#include <QFile>
#include <QTemporaryDir>
#include <tuple>

using namespace SzovegSzerkIkt;

// Each test asks Ir for one kind of variable file, then reads the file back through fajl(),
// bajtok() or golden(). Statement errors do not make Ir fail; they are gathered in hibak, which is
// why the tests check it as well as the result.
class SzovegSzerkIktTest : public IktatoDbTest {
protected:
    void SetUp() override
    {
        // qgetenv gives an empty array both for an unset and for an empty variable, so whether it
        // was set is kept apart for TearDown.
        m_xdg = qgetenv("XDG_DATA_HOME");
        m_hadXdg = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        // Set before the base SetUp, so that data files placed by the XDG rules land in the
        // temporary directory from the start. That directory goes away with the fixture.
        qputenv("XDG_DATA_HOME", m_dir.path().toUtf8());
        IktatoDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Two employees, so a test can tell the officer of a case from somebody else; ugyirat()
        // gives its cases to the first.
        eloado = beszur(str("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Kiss Anna', 1)"), str("DolgozoID"));
        masik = beszur(str("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Nagy Béla', 1)"), str("DolgozoID"));
        // The two towns differ on purpose: the client's primary address lies in the first and the
        // other in the second, so the town in the output shows which address was picked.
        telep1 = beszur(str("INSERT INTO CimTelepules (TelepulesNev, IrSzam) VALUES ('Pécs', '7600')"),
                        str("TelepulesID"));
        telep2 = beszur(str("INSERT INTO CimTelepules (TelepulesNev, IrSzam) VALUES ('Kaposvár', '7400')"),
                        str("TelepulesID"));
        ugyfel = beszur(str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES ('Kovács Kata')"), str("UgyfelID"));
        // Address of type 1 (primary) and of type 2.
        runTestSql(conn, str("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID, Hazszam) "
                             "VALUES (?, 1, 1, ?, '1')"), {ugyfel, telep1});
        runTestSql(conn, str("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID, Hazszam) "
                             "VALUES (?, 2, 0, ?, '2')"), {ugyfel, telep2});
    }
    // googletest runs TearDown even when SetUp skipped or failed, so the variable is put back in
    // those cases too. One that was unset before is removed again, not left empty.
    void TearDown() override
    {
        IktatoDbTest::TearDown();
        if (m_hadXdg)
            qputenv("XDG_DATA_HOME", m_xdg);
        else
            qunsetenv("XDG_DATA_HOME");
    }

    // The client's id goes into both IFUgyfelID and kozosID. A null QVariant leaves both NULL,
    // which makes a case without a client. The year is fixed at 2026.
    qint64 ugyirat(int foszam, const QVariant &ugyfelID, const QString &targy = str("Építési engedély"))
    {
        return beszur(str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                          "IFUgyfelID, kozosID, IFEloado) VALUES (?, 2026, ?, ?, ?, ?, ?, ?, ?)"),
                      str("IktFoszamID"), {foszam, konyv, sav1, szerv, targy, ugyfelID, ugyfelID, eloado});
    }
    qint64 irat(qint64 foszam, int alszam, const QString &targy = str("Kérelem"), const QVariant &beerkezes = {})
    {
        // IktAlszamID is not generated, so the next id is worked out here and returned; an empty
        // table gives 1.
        const qint64 id = one(str("SELECT COALESCE(MAX(IktAlszamID), 0) + 1 FROM IktAlszam")).toLongLong();
        runTestSql(conn,
                   str("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo, "
                       "IABeerkezesideje) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {id, foszam, alszam, targy, irany, elintIdo, beerkezes});
        return id;
    }

    // tipus chooses the kind of file, valaszto a variant within it, and kulcs the record, whose
    // meaning depends on the kind: a row id in most tests, the year itself for the year closing.
    Kerdes kerdes(int tipus, const QString &valaszto, const QVariant &kulcs)
    {
        Kerdes k;
        k.tipus = tipus;
        k.valaszto = valaszto;
        k.kulcs = kulcs.toString();
        // A fixed day keeps the date lines the same whenever the tests run; kozos() spells out
        // this very date.
        k.ma = QDate(2026, 3, 2);
        // Only these office fields are filled. The others stay empty so that kozos() can show how
        // an empty value is written.
        k.office.OfficeName = str("Polgármesteri Hivatal");
        k.office.Town = str("Pécs");
        k.office.PostCode = str("7600");
        k.office.Street = str("Fő utca 1.");
        k.szolgaltato = {str("Szolgáltató Kft.")};
        k.modulInfo = str("Tavrin v1.0 build 7");
        // The callback holds this and appends to hibak, so a Kerdes must not outlive the fixture.
        // Errors of several runs in one test add up.
        k.hiba = [this](const QString &s) { hibak << s; };
        return k;
    }
    // Opened anew after each run, because the next Ir changes the file and an earlier reader does
    // not follow it.
    IniFile fajl() const { return IniFile(PennardVarIniFileName()); }
    // The common block of kerdes() as MASTER starts with it.
    static QString kozos()
    {
        // An empty field is written as a single blank after the equals sign, not left out. The
        // full address is put together as postal code, town, comma and street, giving "7600 Pécs,
        // Fő utca 1.". Any change to the values in kerdes() has to be made here too.
        return str("[MASTER]\r\n"
                   "&DATEH=2026.03.02\r\n"
                   "&DATEHB=2026. március 2.\r\n"
                   "&fejlec=Polgármesteri Hivatal\r\n"
                   "&in_nev=Polgármesteri Hivatal\r\n"
                   "&telep=Pécs\r\n"
                   "&int_varos=Pécs\r\n"
                   "&cime=7600 Pécs, Fő utca 1.\r\n"
                   "&int_irsz=7600\r\n"
                   "&int_utca=Fő utca 1.\r\n"
                   "&int_megye= \r\n"
                   "&int_megye_kod= \r\n"
                   "&int_telep_kod= \r\n"
                   "&int_telefon= \r\n"
                   "&int_fax= \r\n"
                   "&int_email= \r\n"
                   "&int_web= \r\n"
                   "&TVRK_NEVE=Szolgáltató Kft.\r\n"
                   "&TVRK_CIME= \r\n"
                   "&TVRK_TELEFON= \r\n"
                   "&TVRK_EMAIL= \r\n"
                   "&TVRK_WEB= \r\n"
                   "&MODULINFO=Tavrin v1.0 build 7\r\n");
    }
    QByteArray bajtok() const
    {
        QFile f(PennardVarIniFileName());
        // A file that cannot be opened gives an empty array, so the comparison fails with a
        // message instead of breaking off.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The file written against fixtures/szovegszerk/<nev>: UTF-8 text with one line per line,
    // "@KOZOS" standing for the common block's lines; compared as CR LF lines in code page 1250.
    void golden(const char *nev) const
    {
        const QString path = QStringLiteral(KALVORA_TEST_DATA_DIR "/fixtures/szovegszerk/") + QString::fromLatin1(nev);
        const QByteArray written = bajtok();
        QFile f(path);
        // A failed ASSERT leaves only this helper; the calling test goes on to its next kind.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        QString text = QString::fromUtf8(f.readAll());
        // The common block is put in with plain LF ends, because the next line turns each LF into
        // CR LF; lines that already had a CR would get a second one. Its section header is cut
        // off, as the placeholder stands for the lines below the header.
        text.replace(str("@KOZOS\n"), kozos().mid(str("[MASTER]\r\n").size()).replace(str("\r\n"), str("\n")));
        text.replace(u'\n', str("\r\n"));
        // Bytes are compared, so a wrong code page or line end counts as a difference. The message
        // shows the decoded text to keep it readable.
        EXPECT_EQ(written, encodeCodePage(text, CodePage::CP1250))
            << nev << ":\n" << decodeCodePage(written, CodePage::CP1250).toStdString();
    }
    // The detail blocks of the file as "list: name=value ..." of the names asked.
    static QStringList blokkok(const IniFile &ini, const QStringList &nevek)
    {
        QStringList out;
        // Without DETAILCOUNT the count is 0 and the result is empty. Sections are numbered from
        // 1, and only those up to the count are read, so a wrong count shows as missing or extra
        // entries.
        const int n = ini.readInteger(str("MASTER"), str("DETAILCOUNT"), 0);
        for (int i = 1; i <= n; ++i) {
            const QString s = str("DETAIL%1").arg(i);
            QStringList reszek{ini.readString(s, str("LISTAVALTOZO"))};
            for (const QString &nev : nevek)
                reszek << nev + u'=' + ini.readString(s, u'&' + nev);
            out << reszek.join(u' ');
        }
        return out;
    }

    QTemporaryDir m_dir;
    QByteArray m_xdg;
    bool m_hadXdg = false;
    qint64 eloado = 0, masik = 0, telep1 = 0, telep2 = 0, ugyfel = 0;
    QStringList hibak;
};

TEST_P(SzovegSzerkIktTest, TheEnvelopeIsTheCommonBlockAndItsAddressByteForByte)
{
    // The key is the posting book's item, not the book: its name and address columns alone make up
    // the lines after the common block.
    const qint64 fk = beszur(str("INSERT INTO Iktfeladokonyvek (Megnevezes, Megnyitasdatuma, FLEv) "
                                 "VALUES ('Posta', '2026-01-01', 2026)"),
                             str("FeladokonyvID"));
    const qint64 tetel = beszur(str("INSERT INTO IktFeladokonyvtetelek (FeladokonyvID, FLCimzettNev, FLTelepules, "
                                    "FLIranyitoszam, FLUtcanev, FLHazszam) VALUES (?, 'Kovács Kata', 'Pécs', '7600', "
                                    "'Rákóczi út', '5')"),
                                str("IktfeladotetelID"), {fk});
    ASSERT_TRUE(Ir(conn.connectionName(), kerdes(5, str("F"), tetel)));
    // The envelope has no detail blocks, so neither DETAILCOUNT nor a list section may follow; the
    // file ends with the blank line that closes MASTER.
    const QString expected = kozos()
        + str("&FLCimzettNev=Kovács Kata\r\n"
              "&FLTelepules=Pécs\r\n"
              "&FLIranyitoszam=7600\r\n"
              "&FLUtcanev=Rákóczi út\r\n"
              "&FLHazszam=5\r\n"
              "\r\n");
    EXPECT_EQ(bajtok(), encodeCodePage(expected, CodePage::CP1250));
    EXPECT_TRUE(hibak.isEmpty()) << hibak.join(u'\n').toStdString();
}

TEST_P(SzovegSzerkIktTest, TheCaseOfficerSheetPadsTheSubNumbersToTwelve)
{
    const qint64 ej = beszur(str("INSERT INTO IktEljarasJellege (Kod, MEGNEVEZES) VALUES ('7', 'Hivatalból')"),
                             str("ID"));
    // Three and fifteen sub-numbers; the first case's procedure kind stands in for an empty one.
    const qint64 harom = ugyirat(301, ugyfel);
    // Only the first case gets a procedure kind, code 7, and the sub-numbers have none of their
    // own. Their blocks therefore show 7 in the first case and 0 in the second.
    runTestSql(conn, str("UPDATE IktFoszam SET IFEljarasJellege = ? WHERE IktFoszamID = ?"), {ej, harom});
    for (int i = 1; i <= 3; ++i)
        irat(harom, i);
    const qint64 tizenot = ugyirat(302, ugyfel);
    for (int i = 1; i <= 15; ++i)
        irat(tizenot, i);

    struct Eset {
        qint64 foszam;
        int sorok;
    };
    // Three sub-numbers lie below the sheet's twelve rows and fifteen above them, so one run shows
    // the padding and the other shows that rows past twelve are kept.
    for (const Eset &e : {Eset{harom, 3}, Eset{tizenot, 15}}) {
        SCOPED_TRACE(e.sorok);
        ASSERT_TRUE(Ir(conn.connectionName(), kerdes(3, str("F"), e.foszam)));
        const IniFile ini = fajl();
        const QString m = str("MASTER");
        EXPECT_EQ(ini.readString(m, str("&foszam")), e.foszam == harom ? str("301") : str("302"));
        EXPECT_EQ(ini.readString(m, str("&iktatokonyv")), str("Általános"));
        // Residence from the type-2 address, the permanent one from the primary one.
        EXPECT_EQ(ini.readString(m, str("&h_neh")), str("Kaposvár"));
        EXPECT_EQ(ini.readString(m, str("&lah_neh")), str("Pécs"));
        EXPECT_EQ(ini.readString(m, str("&FVH")), str("Kovács Kata"));
        // The variable's own number and its value agree: alszamok3 is 3 in the first case and
        // alszamok15 is 15 in the second.
        EXPECT_EQ(ini.readString(m, str("&alszamok%1").arg(e.sorok)), QString::number(e.sorok));
        // An unused row up to twelve holds "_" and is not left out, so a template with twelve rows
        // finds a value for each.
        EXPECT_EQ(ini.readString(m, str("&alszamok12")), e.sorok >= 12 ? str("12") : str("_"));
        EXPECT_EQ(ini.readString(m, str("&alszamok1")), str("1"));
        // Padding stops at twelve: the thirteenth variable exists only when there really is a
        // thirteenth sub-number.
        EXPECT_EQ(ini.valueExists(m, str("&alszamok13")), e.sorok > 12);
        // Emptiness looks different in the two places: here in MASTER the empty processing time is
        // a blank, while the detail blocks checked below give "_".
        EXPECT_EQ(ini.readString(m, str("&elintezesi_ido1")), str(" "));

        const QStringList b = blokkok(ini, {str("alszamok"), str("aleljarasjellegeKod"), str("elintezesi_ido")});
        // There are twelve blocks for three sub-numbers and fifteen for fifteen, the larger of the
        // count and twelve.
        ASSERT_EQ(b.size(), qMax(e.sorok, 12));
        EXPECT_EQ(b[0], str("&ELALSZAMOK alszamok=1 aleljarasjellegeKod=%1 elintezesi_ido=_")
                            .arg(e.foszam == harom ? 7 : 0));
        // The last block tells padding from data: a padded row has "_" for the kind code, whereas
        // a real row without a kind has 0.
        EXPECT_EQ(b.last(), e.sorok == 3 ? str("&ELALSZAMOK alszamok=12 aleljarasjellegeKod=_ elintezesi_ido=_")
                                         : str("&ELALSZAMOK alszamok=15 aleljarasjellegeKod=0 elintezesi_ido=_"));
    }
    // Neither client nor legal person: the case's variables are blank.
    const qint64 nincs = ugyirat(303, QVariant());
    ASSERT_TRUE(Ir(conn.connectionName(), kerdes(3, str("F"), nincs)));
    EXPECT_EQ(fajl().readString(str("MASTER"), str("&foszam")), str(" "));
    EXPECT_EQ(fajl().readString(str("MASTER"), str("&targy")), str(" "));
    EXPECT_TRUE(hibak.isEmpty()) << hibak.join(u'\n').toStdString();
}

TEST_P(SzovegSzerkIktTest, YearClosingNumbersTheCollectiveBlocksOnAndTheSheetDatesAreLong)
{
    const qint64 masodik = beszur(str("INSERT INTO IktIktatoKonyv (IKNev, IKKod, IKEv, SzervID, IKGyujtoFelsoHatar) "
                                      "VALUES ('Építésügy', 'ÉP', 2025, ?, 300)"),
                                  str("IktatoKonyvID"), {szerv});
    const qint64 sav = ujSav(str("Régi"), 1, QVariant(), masodik);
    // Null arguments choose the sort of record: a band and a main number make a case, a collective
    // number alone makes a collective. That leaves two cases and one collective in the first book,
    // and one of each in the second.
    auto ugy = [&](qint64 k, const QVariant &s, const QVariant &fo, const QVariant &gy) {
        runTestSql(conn, str("INSERT INTO IktFoszam (IFFoszam, IFFoGyujto, IFEv, IFIktatoKonyvID, IFSavID, "
                             "IFSzervEgysegID, IFTargy) VALUES (?, ?, 2025, ?, ?, ?, 'Ügy')"),
                   {fo, gy, k, s, szerv});
    };
    ugy(konyv, sav1, 1, QVariant());
    ugy(konyv, sav1, 2, QVariant());
    ugy(masodik, sav, 1, QVariant());
    ugy(konyv, QVariant(), QVariant(), 1);
    ugy(masodik, QVariant(), QVariant(), 1);
    runTestSql(conn, str("INSERT INTO IktEvzaras (IktLezartEv, RogzitesDatuma) VALUES (2025, ?)"),
               {d().dateTimeToSql(QDateTime(QDate(2026, 1, 15), QTime(10, 0)))});
    // The key is the closed year itself, not the id of the closing record.
    ASSERT_TRUE(Ir(conn.connectionName(), kerdes(4, str(" "), 2025)));
    // Byte for byte: blocks 1-2 the main numbers, 3-4 the collectives.
    const QString expected = kozos()
        + str("&iktlezartev=2025\r\n&zarasdatuma=2026. január 15.\r\nDETAILCOUNT=4\r\n\r\n"
              "[LISTAVALTOZOK]\r\n&FOZAROIKTATKONYVEK=&FOZAROIKTATKONYVEK\r\n"
              "&GYUZAROIKTATKONYVEK=&GYUZAROIKTATKONYVEK\r\n\r\n"
              "[DETAIL1]\r\nLISTAVALTOZO=&FOZAROIKTATKONYVEK\r\n&foszamkdarab=2\r\n&IKTATOKONYV=Általános\r\n\r\n"
              "[DETAIL2]\r\nLISTAVALTOZO=&FOZAROIKTATKONYVEK\r\n&foszamkdarab=1\r\n&IKTATOKONYV=Építésügy\r\n\r\n"
              "[DETAIL3]\r\nLISTAVALTOZO=&GYUZAROIKTATKONYVEK\r\n&gyujtoszamkdarab=1\r\n"
              "&IKTATOKONYV=Általános\r\n\r\n"
              "[DETAIL4]\r\nLISTAVALTOZO=&GYUZAROIKTATKONYVEK\r\n&gyujtoszamkdarab=1\r\n"
              "&IKTATOKONYV=Építésügy\r\n\r\n");
    // The decoded texts are compared first because their difference can be read; the byte
    // comparison after it also fixes the encoding.
    EXPECT_EQ(decodeCodePage(bajtok(), CodePage::CP1250), expected);
    EXPECT_EQ(bajtok(), encodeCodePage(expected, CodePage::CP1250));

    // The data sheet's dispatch date.
    const qint64 ugyID = ugyirat(310, ugyfel);
    // The sub-number is 3 while its row id is worked out separately. The sheet is asked for by row
    // id, and the variable must show 3.
    const qint64 alszam = irat(ugyID, 3);
    runTestSql(conn, str("INSERT INTO IktAdatlap (IktAlszamID, ALTipus, ALExpeditalasDatum, ALKiallitotta) "
                         "VALUES (?, 'A', ?, ?)"),
               {alszam, d().dateTimeToSql(QDateTime(QDate(2026, 1, 15), QTime(0, 0))), eloado});
    ASSERT_TRUE(Ir(conn.connectionName(), kerdes(2, str("A2009"), alszam)));
    const IniFile lap = fajl();
    // The stored midnight date comes out in long form with no time and no leading zeros.
    EXPECT_EQ(lap.readString(str("MASTER"), str("&expeditalas")), str("2026. január 15."));
    EXPECT_EQ(lap.readString(str("MASTER"), str("&alszamok")), str("3"));
    EXPECT_EQ(lap.readString(str("MASTER"), str("&kiallitotta")), str("Kiss Anna"));
    // A field left empty on the sheet is still written, as one blank.
    EXPECT_EQ(lap.readString(str("MASTER"), str("&IDOTARTAMAKOD")), str(" "));
    EXPECT_EQ(lap.readString(str("MASTER"), str("&sav")), str("Első"));
    EXPECT_TRUE(hibak.isEmpty()) << hibak.join(u'\n').toStdString();
}

// Every variable name keeps its case in the file, on both engines.
TEST_P(SzovegSzerkIktTest, NamesKeepTheirCase)
{
    const qint64 ugyID = ugyirat(320, ugyfel);
    const qint64 alszam = irat(ugyID, 1);
    runTestSql(conn, str("INSERT INTO IktAdatlap (IktAlszamID, ALTipus) VALUES (?, 'A')"), {alszam});
    struct Eset {
        int tipus;
        const char *valaszto;
        qint64 kulcs;
        QStringList nevek;
    };
    // The lists mix lower, upper and mixed case and include an accented name. Database engines may
    // change the case of result column names, so names taken over from a result would not reliably
    // match the templates.
    const QList<Eset> esetek = {
        {2, "A2009", alszam, {str("IDOTARTAMAKOD"), str("irattarijel1"), str("eljarasjellegeKod"), str("AA_HATELL")}},
        {3, "F", ugyID, {str("irattariJel"), str("ELJARASINDOTO"), str("IFUgyfelID"), str("elsofokúhatkod12")}},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.tipus);
        ASSERT_TRUE(Ir(conn.connectionName(), kerdes(e.tipus, str(e.valaszto), e.kulcs)));
        const QStringList kulcsok = fajl().keys(str("MASTER"));
        // The comparison is made on the list of keys, where contains() is case-sensitive, so a
        // name written in another case is not accepted.
        for (const QString &nev : e.nevek)
            EXPECT_TRUE(kulcsok.contains(u'&' + nev)) << nev.toStdString();
    }
}

TEST_P(SzovegSzerkIktTest, TheWorkLogAndTheArrivalExtractBindTheirConditions)
{
    const qint64 sajat = ugyirat(330, ugyfel, str("Saját ügy"));
    const qint64 mas = ugyirat(331, ugyfel, str("Más ügye"));
    // This case passes to the other employee, so its March document must drop out by officer
    // although its date fits.
    runTestSql(conn, str("UPDATE IktFoszam SET IFEloado = ? WHERE IktFoszamID = ?"), {masik, mas});
    const QVariant marcius = d().dateToSql(QDate(2026, 3, 1));
    const QVariant februar = d().dateToSql(QDate(2026, 2, 1));
    // Of the four documents the first two meet both conditions. The third came in February, before
    // the bound of 1 March, and the fourth belongs to the other officer's case.
    irat(sajat, 1, str("Első"), marcius);
    irat(sajat, 2, str("Második"), marcius);
    irat(sajat, 3, str("Korábbi"), februar);
    irat(mas, 1, str("Másé"), marcius);

    Kerdes k = kerdes(15, QString(), QString());
    k.eloadoId = int(eloado);
    // The condition holds only placeholders. The values go beside it under the same names without
    // the colon, and the date is already in the engine's own form.
    k.feltetel.where = str("IktFoszamView.IFEloado = :ELOADO AND IktAlszamView.IABeerkezesideje >= :TOL");
    k.feltetel.ertekek = {{str("ELOADO"), eloado}, {str("TOL"), marcius}};
    k.feltetel.rendezes = str("IktAlszamView.IAAlszam");
    ASSERT_TRUE(Ir(conn.connectionName(), k));
    IniFile ini = fajl();
    EXPECT_EQ(ini.readString(str("MASTER"), str("&eloado")), str("Kiss Anna"));
    EXPECT_EQ(ini.readString(str("MASTER"), str("&IKTATOKONYV")), str("Általános"));
    EXPECT_EQ(ini.readString(str("MASTER"), str("&IKTATASIEV")), str("2026"));
    // Sorszam counts the rows written, in the order asked for by rendezes, and does not come from
    // the database. The missing form of decision shows as "_".
    EXPECT_EQ(blokkok(ini, {str("Sorszam"), str("INTEZKEDES"), str("DONTES_FORMAJA")}),
              QStringList({str("&ELOADOMUNKANAPLO Sorszam=1 INTEZKEDES=Első DONTES_FORMAJA=_"),
                           str("&ELOADOMUNKANAPLO Sorszam=2 INTEZKEDES=Második DONTES_FORMAJA=_")}));

    // The sender's pattern is a value: its quote and its "%" are the caller's.
    const qint64 konyvID = beszur(str("INSERT INTO IktErkeztetokonyvek (Megnevezes, Megnyitasdatuma, Sorszam, FLEv) "
                                      "VALUES ('Érkeztető', '2026-01-01', 1, 2026)"),
                                  str("ErkeztetokonyvID"));
    int sorszam = 0;
    // The pattern carries a quote inside and "%" at its end. The first name fits; the second lacks
    // the quote and the third ends before the pattern does, so each of them would reveal a
    // different mistake in handling the value.
    for (const char *nev : {"O'Brien Kft.", "OBrien Bt.", "O'Brie"}) {
        const qint64 j = beszur(str("INSERT INTO JogiSzemely (Nev) VALUES (?)"), str("JogiSzemelyID"), {str(nev)});
        // KozosID takes the legal person's id with a minus sign, unlike ugyirat(), which stores a
        // client's id as it is. The sequence number is raised before use, so the senders get 1, 2
        // and 3.
        runTestSql(conn, str("INSERT INTO IktPostazo (ErkeztetokonyvID, PEv, PSorszam, PDatum, PLeiras, KozosID, "
                             "PJogiszemelyID, PEloado) VALUES (?, 2026, ?, ?, 'Levél', ?, ?, ?)"),
                   {konyvID, ++sorszam, d().dateTimeToSql(QDateTime(QDate(2026, 3, 1), QTime(9, 0))), -j, j, eloado});
    }
    Kerdes e = kerdes(23, QString(), konyvID);
    e.feltetel.where = str("CT.Nev LIKE :KULDO");
    e.feltetel.ertekek = {{str("KULDO"), str("O'Brien%")}};
    ASSERT_TRUE(Ir(conn.connectionName(), e));
    // One block is left, for the sender with number 1. Its addressee is the employee named in
    // PEloado.
    EXPECT_EQ(blokkok(fajl(), {str("UgyfelNev"), str("cimzett"), str("erkezeteokonyvsorszam")}),
              QStringList({str("&erkeztetokonyvtetelek UgyfelNev=O'Brien Kft. cimzett=Kiss Anna "
                               "erkezeteokonyvsorszam=1")}));
    EXPECT_TRUE(hibak.isEmpty()) << hibak.join(u'\n').toStdString();
}

TEST_P(SzovegSzerkIktTest, TheLetterAddsToTheCallersFileAndAFailingStatementDoesNotStopTheRun)
{
    const qint64 ugyID = ugyirat(340, ugyfel);
    const qint64 alszam = irat(ugyID, 1);
    runTestSql(conn, str("INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, IKPUgyfelID) VALUES (?, 1, ?)"),
               {alszam, ugyfel});
    {
        // The caller's file is written and its object is gone before Ir opens the same file.
        IniFile caller(PennardVarIniFileName());
        caller.writeString(str("MASTER"), str("&SAJAT"), str("hívó"));
        ASSERT_TRUE(caller.save());
    }
    ASSERT_TRUE(Ir(conn.connectionName(), kerdes(1, str("F"), alszam)));
    IniFile ini = fajl();
    EXPECT_EQ(ini.readString(str("MASTER"), str("&SAJAT")), str("hívó"));
    EXPECT_EQ(ini.readString(str("MASTER"), str("&FVH")), str("Kovács Kata"));
    // The letter does not bring the common block with it: the caller's own variable stays and
    // &DATEH is absent. The kinds above start MASTER afresh with that block.
    EXPECT_FALSE(ini.valueExists(str("MASTER"), str("&DATEH")));
    EXPECT_EQ(blokkok(ini, {str("Nev"), str("TelepulesNev")}),
              QStringList({str("&CIMZETTLISTA Nev=Kovács Kata TelepulesNev=Pécs")}));
    EXPECT_TRUE(hibak.isEmpty()) << hibak.join(u'\n').toStdString();

    // The recipients' view without one of its columns: the statement is reported, the rest written.
    runTestSql(conn, str("DROP VIEW Iktkapjakview"));
    runTestSql(conn, str("CREATE VIEW Iktkapjakview AS SELECT K.IktAlszamID, K.IKPSorszam, K.IktKapjaID, "
                         "'x' AS titulus, 'y' AS Allapot, 'z' AS Nev, '1' AS Irszam, 'a' AS TelepulesNev, "
                         "'b' AS UtcaNev FROM Iktkapjak K"));
    ASSERT_TRUE(Ir(conn.connectionName(), kerdes(1, str("F"), alszam)));
    // Exactly one error comes in, on a list that was empty until now, and Ir still returns true.
    // The client's name below shows that the other statements ran and were written.
    ASSERT_EQ(hibak.size(), 1);
    EXPECT_TRUE(hibak[0].contains(str("SQl:SELECT IKPSorszam"))) << hibak[0].toStdString();
    EXPECT_EQ(fajl().readString(str("MASTER"), str("&FVH")), str("Kovács Kata"));
}

TEST_P(SzovegSzerkIktTest, DisposalAndLendingRecords)
{
    const qint64 ugyID = ugyirat(350, ugyfel);
    // The code has letters, a digit and letters so that its parts can be told apart when the
    // item-level register below splits it.
    const qint64 jel = beszur(str("INSERT INTO IktIrattariJel (Kod, Megnevezes) VALUES ('ABC1DEF', 'Jel')"),
                              str("ID"));
    const qint64 munkakor = beszur(str("INSERT INTO DolgozoMunkakor (Megnevezes) VALUES ('Jegyző')"), str("ID"));
    // Without a WHERE clause both employees get the position, which the committee list shows next
    // to each name.
    runTestSql(conn, str("UPDATE Dolgozo SET MunkakorID = ?"), {munkakor});
    // The legal text has a line break on purpose, since texts of several lines are written in
    // another way than plain values.
    const qint64 s = beszur(str("INSERT INTO IktSelejtkonyv (IKtSelejtezeseve, Iktmunkakezdet, IktSelejtEllenorzoID, "
                                "engiktatoszam, IFSzervEgysegID, Iktjogszabalyok) VALUES (2026, ?, ?, 'PH/1', ?, ?)"),
                            str("IktselejtID"),
                            {d().dateTimeToSql(QDateTime(QDate(2026, 3, 1), QTime(0, 0))), eloado, szerv,
                             str("első sor\nmásodik sor")});
    runTestSql(conn, str("INSERT INTO IktSelejttetelek (IktselejtID, IktFoszamID, IktIktatoszam, IFTargy, "
                         "IFIktatoKonyvID, IFIrattariJel, Kijelol, Iktteteleredetiterjedelem) "
                         "VALUES (?, ?, 'PH/350/2026', 'Ügy', ?, ?, 1, 4)"),
               {s, ugyID, konyv, jel});
    for (qint64 tag : {eloado, masik})
        runTestSql(conn, str("INSERT INTO IktSelejttagok (IktselejtID, IktTagID, MunkakorID) VALUES (?, ?, ?)"),
                   {s, tag, munkakor});

    ASSERT_TRUE(Ir(conn.connectionName(), kerdes(16, str("F"), s)));
    IniFile ini = fajl();
    EXPECT_EQ(ini.readString(str("MASTER"), str("&Ellenorneve")), str("Kiss Anna"));
    EXPECT_EQ(ini.readString(str("MASTER"), str("&Evkor")), str("2026"));
    // The total extent comes from the items; with a single item of 4 it is 4.
    EXPECT_EQ(ini.readString(str("MASTER"), str("&Osszesterjedelem")), str("4"));
    // A memo value takes two steps: the entry in MEMOVALTOZO names a section, and that section
    // holds the text line by line as SOR1, SOR2 and so on.
    const QString memo = ini.readString(str("MEMOVALTOZO"), str("ßjogszabalyok"));
    EXPECT_EQ(ini.readString(memo, str("SOR2")), str("második sor"));
    EXPECT_EQ(blokkok(ini, {str("Tagneve"), str("TagBeosztas")}),
              QStringList({str("&JEGYZOKONYVTAGOK Tagneve=Kiss Anna TagBeosztas=Jegyző"),
                           str("&JEGYZOKONYVTAGOK Tagneve=Nagy Béla TagBeosztas=Jegyző")}));

    // The item-level register carries the common block in its blocks, not in MASTER.
    ASSERT_TRUE(Ir(conn.connectionName(), kerdes(18, str("S"), s)));
    // Byte for byte: MASTER holds the count only, the common block travels in the block.
    QString blokk = kozos().mid(str("[MASTER]\r\n").size());
    // MASTER's header is cut from the common block because the lines stand inside DETAIL1 here.
    // The code ABC1DEF is taken apart into ugykor ABC, agazat 1 and kodjel DEF.
    const QString teteljegyzek = str("[MASTER]\r\nDETAILCOUNT=1\r\n\r\n"
                                     "[LISTAVALTOZOK]\r\n&Teteljegyzek=&Teteljegyzek\r\n\r\n"
                                     "[DETAIL1]\r\nLISTAVALTOZO=&Teteljegyzek\r\n")
        + blokk
        + str("&IrattariJel=ABC1DEF\r\n&ugykor=ABC\r\n&agazat=1\r\n&kodjel=DEF\r\n&iktatokonyv=Általános\r\n"
              "&IKTATOKONYVKOD=PH\r\n&IrattariMegnev=Jel\r\n\r\n");
    EXPECT_EQ(bajtok(), encodeCodePage(teteljegyzek, CodePage::CP1250));

    // The selector tells which book the key belongs to: "S" is the disposal book here, and the
    // golden file test asks for the same kind with "L" for the archive transfer.
    ASSERT_TRUE(Ir(conn.connectionName(), kerdes(20, str("S"), s)));
    EXPECT_EQ(blokkok(fajl(), {str("Sorszam"), str("teteliktatoszama"), str("teteleredetiterjedelem"),
                               str("tetelselejter")}),
              QStringList({str("&Darabjegyzek Sorszam=1 teteliktatoszama=PH/350/2026 teteleredetiterjedelem=4 "
                               "tetelselejter=_")}));

    // Lending: the slip and the log with its memo column.
    const qint64 kk = beszur(str("INSERT INTO IktKolcsonzesikonyvek (Megnevezes, Megnyitasdatuma) VALUES ('K', ?)"),
                             str("KolcsonzesikonyvID"), {d().dateTimeToSql(QDateTime(QDate(2026, 1, 1), QTime(0, 0)))});
    const qint64 cel = beszur(str("INSERT INTO IktKolcsonzescelja (Megnevezes) VALUES ('Ügyintézés')"), str("ID"));
    const qint64 hely = beszur(str("INSERT INTO IktUgyiratHelye (Megnevezes) VALUES ('Irattár')"), str("ID"));
    // The borrower and the recording officer are different employees, so a mix-up would show.
    // Nobody is entered as having taken the file back.
    const qint64 tetel = beszur(
        str("INSERT INTO IktKolcsonzesitetelek (KolcsonzesiKonyvID, IktFoszamID, IktIktatoszam, IATargy, "
            "IAGyujtoUgyiratHelye, IKtKolcsonzoID, IKtKolcsonzescelja, IktKolcsonzesideje, IktKolcsonzeshatarideje, "
            "Vegzoid, IktMegjegyzes) VALUES (?, ?, 'PH/350/2026', 'Ügy', ?, ?, ?, ?, ?, ?, 'pótló')"),
        str("IktKolcsonzesitetelID"),
        {kk, ugyID, hely, masik, cel, d().dateTimeToSql(QDateTime(QDate(2026, 3, 1), QTime(0, 0))),
         d().dateTimeToSql(QDateTime(QDate(2026, 3, 9), QTime(0, 0))), eloado});
    // The slip is asked for by the id of the item, the log further down by the id of the lending
    // book.
    ASSERT_TRUE(Ir(conn.connectionName(), kerdes(21, str("F"), tetel)));
    ini = fajl();
    EXPECT_EQ(ini.readString(str("MASTER"), str("&kolcsonzoneve")), str("Nagy Béla"));
    // The missing receiver is a blank in MASTER, but "_" in the log's detail block below.
    EXPECT_EQ(ini.readString(str("MASTER"), str("&Visszavevoneve")), str(" "));
    ASSERT_TRUE(Ir(conn.connectionName(), kerdes(22, str("F"), kk)));
    ini = fajl();
    EXPECT_EQ(blokkok(ini, {str("kolcsonzescelja"), str("Visszavevoneve")}),
              QStringList({str("&KOLCSONZESINAPLO kolcsonzescelja=Ügyintézés Visszavevoneve=_")}));
    // Memo texts of a detail block have an index section of their own, numbered like the block:
    // DETAILMEMOVALTOZO1 goes with DETAIL1 and again names the section holding the lines.
    const QString detailMemo = ini.readString(str("DETAILMEMOVALTOZO1"), str("potlomegjegyzes"));
    EXPECT_EQ(ini.readString(detailMemo, str("SOR1")), str("pótló"));
    EXPECT_TRUE(hibak.isEmpty()) << hibak.join(u'\n').toStdString();
}

// One fixture database, every kind's whole file against its golden file.
TEST_P(SzovegSzerkIktTest, GoldenVariableFiles)
{
    const qint64 jel = beszur(str("INSERT INTO IktIrattariJel (Kod, Megnevezes) VALUES ('C12-345', 'Építésügy')"),
                              str("ID"));
    const qint64 ej = beszur(str("INSERT INTO IktEljarasJellege (Kod, MEGNEVEZES) VALUES ('2', 'Kérelemre')"),
                             str("ID"));
    const qint64 hs = beszur(str("INSERT INTO IktHatarozatHozoSzerv (Kod, MEGNEVEZES) VALUES ('J', 'Jegyző')"),
                             str("ID"));
    const qint64 uh = beszur(str("INSERT INTO IktUgyintHatarido (Kod, MEGNEVEZES) VALUES ('1', '8 napon belül')"),
                             str("ID"));
    const qint64 munkakor = beszur(str("INSERT INTO DolgozoMunkakor (Megnevezes) VALUES ('Jegyző')"), str("ID"));
    runTestSql(conn, str("UPDATE Dolgozo SET MunkakorID = ?"), {munkakor});
    // Gives midnight of a day in the engine's form, for columns that store a date with a time.
    auto nap = [this](int y, int m, int dd) { return d().dateTimeToSql(QDateTime(QDate(y, m, dd), QTime(0, 0))); };

    // Case 12/2026 with three sub-numbers; the third has both data sheets.
    const qint64 ugy = ugyirat(12, ugyfel, str("Építési engedély"));
    // Only this case gets the archive code and the procedure kind; case 13 below has neither, so
    // the two officer sheets differ in more than their length.
    runTestSql(conn, str("UPDATE IktFoszam SET IFIrattariJel = ?, IFEljarasJellege = ? WHERE IktFoszamID = ?"),
               {jel, ej, ugy});
    irat(ugy, 1, str("Kérelem"));
    irat(ugy, 2, str("Hiánypótlás"));
    const qint64 harmadik = irat(ugy, 3, str("Határozat"));
    runTestSql(conn, str("UPDATE IktAlszam SET IAHatHozoSzerv = ? WHERE IktAlszamID = ?"), {hs, harmadik});
    runTestSql(conn, str("INSERT INTO IktAdatlap (IktAlszamID, ALTipus, ALUgyintIdotartamA, ALHataridotullepes, "
                         "ALExpeditalasDatum, ALKiallitotta) VALUES (?, 'A', ?, 2, ?, ?)"),
               {harmadik, uh, nap(2026, 1, 15), eloado});
    // A second sheet on the same sub-number differs by ALTipus and by who made it out, so the two
    // selectors below must pick different rows for one key.
    runTestSql(conn, str("INSERT INTO IktAdatlap (IktAlszamID, ALTipus, ALKiallitotta) VALUES (?, 'B', ?)"),
               {harmadik, masik});
    // A collective with one sub-number and its "A" sheet.
    runTestSql(conn, str("INSERT INTO IktFoszam (IFFoGyujto, IFEv, IFIktatoKonyvID, IFSzervEgysegID, IFTargy, "
                         "IFIrattariJel) VALUES (7, 2026, ?, ?, 'Gyűjtő', ?)"),
               {konyv, szerv, jel});
    // A collective has no main number, so the id is read back by the collective number, which is
    // used once in this database.
    const qint64 gyujto = one(str("SELECT IktFoszamID FROM IktFoszam WHERE IFFoGyujto = 7")).toLongLong();
    const qint64 gyujtoIrat = irat(gyujto, 1, str("Bejelentés"));
    runTestSql(conn, str("INSERT INTO IktAdatlap (IktAlszamID, ALTipus) VALUES (?, 'A')"), {gyujtoIrat});

    // Each run is compared before the next one starts, because they all write to the same file.
    ASSERT_TRUE(Ir(conn.connectionName(), kerdes(2, str("A2009"), harmadik)));
    golden("kind2_A.txt");
    ASSERT_TRUE(Ir(conn.connectionName(), kerdes(2, str("B2009"), harmadik)));
    golden("kind2_B.txt");
    // The third selector is used with the collective's sub-number, which has an "A" sheet only.
    ASSERT_TRUE(Ir(conn.connectionName(), kerdes(2, str("C2009"), gyujtoIrat)));
    golden("kind2_C.txt");

    // Case officer sheets: three sub-numbers, fifteen, the collective.
    ASSERT_TRUE(Ir(conn.connectionName(), kerdes(3, str("F"), ugy)));
    golden("kind3_F3.txt");
    const qint64 tizenot = ugyirat(13, ugyfel, str("Telekalakítás"));
    for (int i = 1; i <= 15; ++i)
        irat(tizenot, i, str("Irat %1").arg(i));
    ASSERT_TRUE(Ir(conn.connectionName(), kerdes(3, str("F"), tizenot)));
    golden("kind3_F15.txt");
    // The key is again the case's row id, but the selector "G" says that the row is a collective.
    ASSERT_TRUE(Ir(conn.connectionName(), kerdes(3, str("G"), gyujto)));
    golden("kind3_G.txt");

    // Disposal and archive transfer.
    const qint64 s = beszur(str("INSERT INTO IktSelejtkonyv (IKtSelejtezeseve, Iktmunkakezdet, IktSelejtEllenorzoID, "
                                "engiktatoszam, IFSzervEgysegID, Iktjogszabalyok) VALUES (2026, ?, ?, 'PH/1', ?, ?)"),
                            str("IktselejtID"), {nap(2026, 3, 1), eloado, szerv, str("első sor\nmásodik sor")});
    runTestSql(conn, str("INSERT INTO IktSelejttetelek (IktselejtID, IktFoszamID, IktIktatoszam, IFTargy, "
                         "IFIktatoKonyvID, IFIrattariJel, Kijelol, Iktteteleredetiterjedelem) "
                         "VALUES (?, ?, 'PH/12/2026', 'Építési engedély', ?, ?, 1, 4)"),
               {s, ugy, konyv, jel});
    for (qint64 tag : {eloado, masik})
        runTestSql(conn, str("INSERT INTO IktSelejttagok (IktselejtID, IktTagID, MunkakorID) VALUES (?, ?, ?)"),
                   {s, tag, munkakor});
    ASSERT_TRUE(Ir(conn.connectionName(), kerdes(16, str("F"), s)));
    golden("kind16.txt");

    // The one who hands over and the one who receives are different employees, so swapped columns
    // would show in the file.
    const qint64 l = beszur(str("INSERT INTO Iktleveltarikonyv (IKtLeveltarozasseve, Iktmunkakezdet, IktAtadoID, "
                                "IktAtvevoID, IktAtadoSzervEgysegID, engiktatoszam, Iktindoklas) "
                                "VALUES (2026, ?, ?, ?, ?, 'PH/2', 'lejárt őrzési idő')"),
                            str("IktLeveltarID"), {nap(2026, 3, 2), eloado, masik, szerv});
    // Two items with extents 3 and 5 make sums and numbering visible. The str() call turns the
    // plain text of the tuple into a QString for binding.
    for (const auto &[foszam, szam, terj] : {std::tuple{ugy, "PH/12/2026", 3}, std::tuple{tizenot, "PH/13/2026", 5}})
        runTestSql(conn, str("INSERT INTO IktLeveltaritetelek (IktLeveltarID, IktFoszamID, IktIktatoszam, IFTargy, "
                             "IFIktatoKonyvID, IFIrattariJel, Kijelol, Iktteteleredetiterjedelem, "
                             "IkttetelLevetariterjedelem) VALUES (?, ?, ?, 'Ügy', ?, ?, 1, ?, 1)"),
                   {l, foszam, str(szam), konyv, jel, terj});
    runTestSql(conn, str("INSERT INTO IktLeveltarozotagok (IktLeveltarID, IktTagID, MunkakorID) VALUES (?, ?, ?)"),
               {l, masik, munkakor});
    ASSERT_TRUE(Ir(conn.connectionName(), kerdes(17, str("L"), l)));
    golden("kind17.txt");
    ASSERT_TRUE(Ir(conn.connectionName(), kerdes(20, str("L"), l)));
    golden("kind20_L.txt");

    // Lending: the slip and the log.
    const qint64 kk = beszur(str("INSERT INTO IktKolcsonzesikonyvek (Megnevezes, Megnyitasdatuma) VALUES ('K', ?)"),
                             str("KolcsonzesikonyvID"), {nap(2026, 1, 1)});
    const qint64 cel = beszur(str("INSERT INTO IktKolcsonzescelja (Megnevezes) VALUES ('Ügyintézés')"), str("ID"));
    const qint64 hely = beszur(str("INSERT INTO IktUgyiratHelye (Megnevezes) VALUES ('Irattár')"), str("ID"));
    const qint64 tetel = beszur(
        str("INSERT INTO IktKolcsonzesitetelek (KolcsonzesiKonyvID, IktFoszamID, IktIktatoszam, IATargy, "
            "IAGyujtoUgyiratHelye, IKtKolcsonzoID, IKtKolcsonzescelja, IktKolcsonzesideje, IktKolcsonzeshatarideje, Vegzoid, "
            "koltetelsorszam) VALUES (?, ?, 'PH/12/2026', 'Építési engedély', ?, ?, ?, ?, ?, ?, 1)"),
        str("IktKolcsonzesitetelID"), {kk, ugy, hely, masik, cel, nap(2026, 3, 1), nap(2026, 3, 9), eloado});
    // The second item swaps borrower and recorder and has a remark of two lines, while the first
    // has none. The log therefore shows both an empty and a filled memo value.
    runTestSql(conn, str("INSERT INTO IktKolcsonzesitetelek (KolcsonzesiKonyvID, IktFoszamID, IktIktatoszam, "
                         "IATargy, IAGyujtoUgyiratHelye, IKtKolcsonzoID, IKtKolcsonzescelja, IktKolcsonzesideje, "
                         "IktKolcsonzeshatarideje, Vegzoid, koltetelsorszam, IktMegjegyzes) VALUES (?, ?, 'PH/13/2026', "
                         "'Telekalakítás', ?, ?, ?, ?, ?, ?, 2, 'két sor\nmegjegyzés')"),
               {kk, tizenot, hely, eloado, cel, nap(2026, 3, 2), nap(2026, 3, 16), masik});
    // The slip covers the first item alone; the log after it takes the whole book with both items.
    ASSERT_TRUE(Ir(conn.connectionName(), kerdes(21, str("F"), tetel)));
    golden("kind21.txt");
    ASSERT_TRUE(Ir(conn.connectionName(), kerdes(22, str("F"), kk)));
    golden("kind22.txt");

    // The letter after the caller's own MASTER lines, which stay.
    runTestSql(conn, str("INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, IKPUgyfelID) VALUES (?, 1, ?)"),
               {harmadik, ugyfel});
    {
        // Truncating removes what the previous run left, so only the caller's lines are there.
        // They are written as raw bytes in code page 1250 with CR LF ends, the same form the
        // golden comparison expects.
        QFile caller(PennardVarIniFileName());
        ASSERT_TRUE(caller.open(QIODevice::WriteOnly | QIODevice::Truncate));
        caller.write(encodeCodePage(str("[MASTER]\r\n&SAJAT=hívó\r\n&iktatoszam=PH/12-3/2026\r\n\r\n"),
                                    CodePage::CP1250));
    }
    ASSERT_TRUE(Ir(conn.connectionName(), kerdes(1, str("F"), harmadik)));
    golden("kind1.txt");
    EXPECT_TRUE(hibak.isEmpty()) << hibak.join(u'\n').toStdString();
}

TEST(SzovegSzerkIktFuggvenyek, LongDateAndFieldValue)
{
    // The day has no leading zero and the text ends with a full stop; 2 March 2026 gives "2026.
    // március 2.".
    EXPECT_EQ(DateToLongHungarian(QDate(2026, 3, 2)), str("2026. március 2."));
    EXPECT_EQ(DateToLongHungarian(QDate(2024, 12, 25)), str("2024. december 25."));
    // An invalid date gives an empty string, with no error.
    EXPECT_EQ(DateToLongHungarian(QDate()), QString());
    QStringList lista{str("&nev=régi")};
    // The name is looked up without regard to case, so "NEV" finds "&nev" at index 0. The line is
    // then rewritten with the name as it was passed, and the empty value becomes one blank.
    EXPECT_EQ(SetWPFieldValue(lista, str("NEV"), QString()), 0);
    // A name that is not in the list is added at its end.
    SetWPFieldValue(lista, str("uj"), str("érték"));
    EXPECT_EQ(lista, QStringList({str("&NEV= "), str("&uj=érték")}));
}

KALVORA_DB_TEST_SUITE(SzovegSzerkIktTest);
