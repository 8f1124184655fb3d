// The registry's functions inside SQL text, the same statements on both engines against the
// same expected values: dates, deadlines and days left, case and registration numbers over a
// table of masks, the year's local-government flag.

#include "RegistryViewsTestSupport.h"

// Calls the registry's SQL functions in small SELECT statements and compares what comes back with
// fixed values or NULL. A test first builds the rows a function looks up, and the ids pass down
// the chain: a year record, a book with its band, a case in the band, then documents in the case.
// Where a function depends on the year's mask, the table-driven tests give each table row a year
// of its own, so the masks do not overwrite one another. Expected NULLs are checked with isNull
// before a value is compared, because a NULL converted to text or number looks like an ordinary
// empty string or 0.
class RegistryFunctions : public RegistryDbTest {
protected:
    // The raw value goes through the dialect, so tests compare QDate values and not the form in
    // which an engine returns a date.
    QDate dayOf(const QString &sql, const QVariantList &binds = {}) { return dialect().dateFromSql(one(sql, binds)); }
    // A NULL comes out as an empty string here, so a test that expects NULL must call one() and
    // ask isNull itself.
    QString textOf(const QString &sql, const QVariantList &binds = {}) { return one(sql, binds).toString(); }
};

TEST_P(RegistryFunctions, DatesAreBuiltAndTrimmedAlike)
{
    // A day that does not exist must give NULL and not roll over into the next month: 29 February
    // is valid in 2024, a leap year, but not in 2026. Year 0 is refused as well.
    struct Case {
        int y, m, d;
        QDate expected; // invalid: NULL
    } encode[] = {
        {2026, 2, 28, QDate(2026, 2, 28)},
        {2024, 2, 29, QDate(2024, 2, 29)},
        {2026, 2, 29, QDate()},
        {2026, 13, 1, QDate()},
        {2026, 4, 31, QDate()},
        {2026, 12, 31, QDate(2026, 12, 31)},
        {0, 1, 1, QDate()},
    };
    // NULL is checked in both directions: a valid date that comes back NULL fails, and so does an
    // impossible one that comes back as some date.
    for (const Case &c : encode) {
        const QVariant v = one(QStringLiteral("SELECT EncodeDate(?, ?, ?)"), {c.y, c.m, c.d});
        EXPECT_EQ(v.isNull(), !c.expected.isValid()) << c.y << "-" << c.m << "-" << c.d;
        if (c.expected.isValid()) {
            EXPECT_EQ(dialect().dateFromSql(v), c.expected) << c.y << "-" << c.m << "-" << c.d;
        }
    }
    EXPECT_TRUE(one(QStringLiteral("SELECT EncodeDate(NULL, 1, 1)")).isNull());

    const QVariant stamp = dateTime(QDateTime(QDate(2026, 3, 5), QTime(17, 45, 12)));
    EXPECT_EQ(dayOf(QStringLiteral("SELECT DateTrim(?)"), {stamp}), QDate(2026, 3, 5));
    // DateTimeTrim drops only the seconds, so 17:45:12 becomes 17:45:00, while DateTrim above
    // drops the whole time.
    EXPECT_EQ(dialect().dateTimeFromSql(one(QStringLiteral("SELECT DateTimeTrim(?)"), {stamp})),
              QDateTime(QDate(2026, 3, 5), QTime(17, 45)));
    // The lists compare a trimmed day with a built date and with a date literal.
    EXPECT_EQ(
        one(QStringLiteral("SELECT CASE WHEN DateTrim(?) = EncodeDate(2026, 3, 5) THEN 1 ELSE 0 END"), {stamp}).toInt(),
        1);
    // The stamp is bound twice, once for each placeholder. The trimmed day must not sort before
    // its own literal and must sort before the next day's.
    EXPECT_EQ(one(QStringLiteral("SELECT CASE WHEN DateTrim(?) >= '2026-03-05' AND DateTrim(?) < '2026-03-06' "
                                 "THEN 1 ELSE 0 END"),
                  {stamp, stamp})
                  .toInt(),
              1);
    EXPECT_TRUE(one(QStringLiteral("SELECT DateTrim(NULL)")).isNull());

    // The month is a lower-case Hungarian name and the day has no leading zero, so 5 March ends in
    // "5." and not "05.". The texts hold accented letters, hence fromUtf8 in the comparison.
    struct Long {
        QDate date;
        const char *text;
    } longs[] = {
        {QDate(2026, 3, 5), "2026. március 5."},
        {QDate(2026, 12, 31), "2026. december 31."},
        {QDate(2025, 1, 1), "2025. január 1."},
    };
    for (const Long &l : longs)
        EXPECT_EQ(textOf(QStringLiteral("SELECT LongYearMonthDay2(?)"), {dialect().dateToSql(l.date)}),
                  QString::fromUtf8(l.text));
    EXPECT_TRUE(one(QStringLiteral("SELECT LongYearMonthDay2(NULL)")).isNull());
}

TEST_P(RegistryFunctions, TheYearTellsWhetherItIsALocalGovernmentRegistry)
{
    // The two years differ only in the last argument, the local-government flag, so nothing else
    // can explain the different answers.
    addYear(2025, QStringLiteral("<Foszam>/<ev>"), 1, false, QString(), false);
    addYear(2026, QStringLiteral("<Foszam>/<ev>"), 1, false, QString(), true);
    EXPECT_EQ(one(QStringLiteral("SELECT IktisOnkormanyzat(2026)")).toInt(), 1);
    EXPECT_EQ(one(QStringLiteral("SELECT IktisOnkormanyzat(2025)")).toInt(), 0);
    // No record was added for 2024. The answer is NULL and not 0, which keeps an unknown year
    // apart from a year whose flag is off.
    EXPECT_TRUE(one(QStringLiteral("SELECT IktisOnkormanyzat(2024)")).isNull());
}

TEST_P(RegistryFunctions, CaseNumbersNameTheBookCode)
{
    addYear(2026);
    int book = 0, plainBook = 0;
    // The helper returns the band's id, which the cases need, and hands back the book's id through
    // the pointer; the UPDATE below needs that one to change the code.
    const int band = addBookWithBand(2026, QStringLiteral("PH"), 301, &book);
    const int plainBand = addBookWithBand(2026, QString(), 301, &plainBook);
    const int ugy = addCase(2026, band, 17);
    // A collective case has 0 as its main number and carries its own number, 5, in the fourth
    // argument. The function must print the 5.
    const int gyujto = addCase(2026, band, 0, 5);
    const int plain = addCase(2026, plainBand, 301);
    EXPECT_EQ(textOf(QStringLiteral("SELECT iktatoFoszam_osszerak(?)"), {ugy}), QStringLiteral("17/2026.PH."));
    EXPECT_EQ(textOf(QStringLiteral("SELECT iktatoFoszam_osszerak(?)"), {gyujto}), QStringLiteral("5/2026.PH."));
    // A book without a code leaves out both the code and the dot that would close it: "301/2026."
    // and not "301/2026..".
    EXPECT_EQ(textOf(QStringLiteral("SELECT iktatoFoszam_osszerak(?)"), {plain}), QStringLiteral("301/2026."));
    EXPECT_TRUE(one(QStringLiteral("SELECT iktatoFoszam_osszerak(?)"), {plain + 100}).isNull());

    // Never longer than 20 characters, however long the code.
    runTestSql(conn, QStringLiteral("UPDATE IktIktatoKonyv SET IKKod = 'ABCDEFGHIJKLMNOPQRST' WHERE IktatoKonyvID = ?"),
               {book});
    // "17/2026." takes 8 of the 20 characters, so 12 letters of the code fit, A to L, and the
    // closing dot is lost. The case existed before the code changed, so the text is built from the
    // book's current code.
    EXPECT_EQ(textOf(QStringLiteral("SELECT iktatoFoszam_osszerak(?)"), {ugy}), QStringLiteral("17/2026.ABCDEFGHIJKL"));
}

TEST_P(RegistryFunctions, RegistrationNumbersFillTheYearsMask)
{
    // The printed sub-number is kezdo + alszam - 1: starting from 0, the third document prints 2.
    // With letakar the first document loses its sub-number and the hyphen before it, and the
    // second still prints "17-2". Tags match in any letter case, egyedi is itself a mask that gets
    // filled in, and an empty mask falls back to main number, sub-number and year.
    struct Case {
        const char *mask;
        int kezdo;
        bool letakar;
        const char *egyedi;
        bool collective;
        int alszam;
        const char *expected;
    } cases[] = {
        {"<Foszam>-<alszam>/<ev>", 1, false, nullptr, false, 1, "17-1/2026"},
        {"<Foszam>-<alszam>/<ev>", 0, false, nullptr, false, 1, "17-0/2026"},
        {"<Foszam>-<alszam>/<ev>", 0, false, nullptr, false, 3, "17-2/2026"},
        {"<Foszam>-<alszam>/<ev>", 1, true, nullptr, false, 1, "17/2026"},
        {"<Foszam>-<alszam>/<ev>", 1, true, nullptr, false, 2, "17-2/2026"},
        {"<foszam>/<ALSZAM>/<Ev>", 1, false, nullptr, false, 2, "17/2/2026"},
        {"<Foszam>-<alszam>/<ev>", 1, false, nullptr, true, 4, "5-4/2026"},
        {"<iktatohely>-<iktatokonyvsorszam>/<Foszam>-<alszam>/<ev>/<egyediazonosito>", 1, false, "<iktatokonyvsorszam>",
         false, 1, "PH-2/17-1/2026/2"},
        {"<egyediazonosito>:<Foszam>", 1, false, "<Rovid_megnevezes>", false, 1, "PH:17"},
        {"", 1, false, nullptr, false, 1, "17-1/2026"},
        {"<iktatohely>-<iktatokonyvsorszam>/<Foszam>-<alszam>/<ev> és még hosszabb szöveg", 1, false, nullptr, false, 1,
         "PH-2/17-1/2026 és még hosszabb szöveg"},
        {"<Foszam>-<alszam>/<ev>/<iktatohely>/<iktatohely>/<iktatohely>/<iktatohely>", 1, false, nullptr, false, 1,
         "17-1/2026/PH/PH/PH/PH"},
        {"<Foszam>-<alszam>/<ev>////////////////////////////////////////////////", 1, false, nullptr, false, 1,
         "17-1/2026///////////////////////////////"},
    };
    // The year is raised before use, so the first table row runs in 2001. The mask and the
    // starting number belong to the year record, which is why rows cannot share a year.
    int year = 2000;
    for (const Case &c : cases) {
        ++year;
        addYear(year, QString::fromUtf8(c.mask), c.kezdo, c.letakar,
                c.egyedi ? QString::fromUtf8(c.egyedi) : QString());
        int first = 0, book = 0;
        // Book X is there only to take the year's first place. PH then becomes the second book,
        // which is where the 2 in "PH-2/17-1" comes from.
        addBookWithBand(year, QStringLiteral("X"), 1, &first);
        const int band = addBookWithBand(year, QStringLiteral("PH"), 301, &book);
        const int ugy = c.collective ? addCase(year, band, 0, 5) : addCase(year, band, 17);
        int alszamId = 0;
        // Documents are added in order from 1 and only the last id is kept, so a table row with
        // alszam 3 reads the number of the third document.
        for (int n = 1; n <= c.alszam; ++n)
            alszamId = addDocument(ugy, n);
        // The table writes 2026 wherever the year belongs; here it becomes the year this row
        // really uses.
        QString expected = QString::fromUtf8(c.expected);
        expected.replace(QStringLiteral("2026"), QString::number(year));
        const QString got = textOf(QStringLiteral("SELECT IKTiktatoszam_osszerak(?)"), {alszamId});
        // The limit of 40 characters applies to the filled-in number and not to the mask: the mask
        // ending in "hosszabb szöveg" is longer than 40, yet its 37-character result comes back
        // whole.
        EXPECT_EQ(got, expected.left(40)) << c.mask;
        EXPECT_LE(got.size(), 40) << c.mask;
    }
    // An id that belongs to no document gives NULL, not a mask with blanks in it.
    EXPECT_TRUE(one(QStringLiteral("SELECT IKTiktatoszam_osszerak(?)"), {999999}).isNull());
}

TEST_P(RegistryFunctions, DeadlinesCountCalendarOrWorkingDays)
{
    // The arguments are calendar days, working days and a flag for deadlines set one by one. With
    // the flag on, no date is worked out, even though egyedi also carries 10 days.
    const int naptari = addElintIdo(30, 0, false);
    const int munkanap = addElintIdo(0, 5, false);
    const int egy = addElintIdo(0, 1, false);
    const int egyedi = addElintIdo(10, 0, true);
    // The start day itself is not counted. From Thursday 5 March, 30 calendar days lead to 4
    // April, and 5 working days skip the weekend and lead to Thursday 12 March. One working day
    // from Friday the 6th or Saturday the 7th ends on Monday the 9th.
    struct Case {
        int id;
        QDate start, expected; // expected invalid: NULL
    } cases[] = {
        {naptari, QDate(2026, 3, 5), QDate(2026, 4, 4)},
        {munkanap, QDate(2026, 3, 5), QDate(2026, 3, 12)},
        {egy, QDate(2026, 3, 6), QDate(2026, 3, 9)},
        {egy, QDate(2026, 3, 7), QDate(2026, 3, 9)},
        {egyedi, QDate(2026, 3, 5), QDate()},
        {egyedi + 100, QDate(2026, 3, 5), QDate()},
        {naptari, QDate(), QDate()},
    };
    for (const Case &c : cases) {
        const QVariant v = one(QStringLiteral("SELECT Ikthatarido(?, ?)"),
                               {c.id, c.start.isValid() ? dialect().dateToSql(c.start) : QVariant()});
        EXPECT_EQ(v.isNull(), !c.expected.isValid()) << c.id << " " << c.start.toString().toStdString();
        if (c.expected.isValid()) {
            EXPECT_EQ(dialect().dateFromSql(v), c.expected) << c.id;
        }
    }
    EXPECT_TRUE(one(QStringLiteral("SELECT Ikthatarido(NULL, EncodeDate(2026, 3, 5))")).isNull());

    // Days left, in the argument order of the lookup: processing time, arrival, deadline,
    // processing date.
    struct Left {
        // A given deadline wins: from 10 to 20 March is 10 days. Without one the function works it
        // out from the arrival: 5 March plus 30 days is 4 April, so 25 days are left on 10 March
        // and -6 on 10 April. A one-by-one deadline that was not given leaves NULL, but once given
        // it counts like the others.
        int id;
        const char *deadline; // NULL or EncodeDate(...)
        int pm, pd;
        bool null;
        int days;
    } lefts[] = {
        {naptari, "EncodeDate(2026, 3, 20)", 3, 10, false, 10},
        {naptari, "NULL", 3, 10, false, 25},
        {naptari, "NULL", 4, 10, false, -6},
        {egyedi, "NULL", 3, 10, true, 0},
        {egyedi, "EncodeDate(2026, 3, 12)", 3, 10, false, 2},
    };
    for (const Left &l : lefts) {
        // The deadline is an SQL expression or the word NULL, so it is put into the statement
        // text; only plain values can be bound.
        const QVariant v = one(
            QStringLiteral("SELECT GetIrFoszamhatralevonap(?, EncodeDate(2026, 3, 5), %1, EncodeDate(2026, ?, ?))")
                .arg(QString::fromLatin1(l.deadline)),
            {l.id, l.pm, l.pd});
        EXPECT_EQ(v.isNull(), l.null) << l.deadline << " " << l.pm << "-" << l.pd;
        // In the NULL row the 0 in days is a filler. It is not compared, since a NULL would also
        // convert to 0 and seem to match.
        if (!l.null) {
            EXPECT_EQ(v.toInt(), l.days) << l.deadline << " " << l.pm << "-" << l.pd;
        }
    }
}

TEST_P(RegistryFunctions, ArchiveItemCodesFillTheYearsMaskOrAreNull)
{
    runTestSql(conn,
               QStringLiteral("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, Ev) VALUES ('A', 'Általános', 2026)"));
    // Each id is read right after its insert because the later rows point to it: the sector to its
    // group, and the archive item to sector, disposal period and archive period.
    const int csoport = lastId(QStringLiteral("IktAgazatCsoport"), QStringLiteral("AgazatCsoportID"));
    runTestSql(conn,
               QStringLiteral("INSERT INTO IktAgazatok (AgazatCsoportID, AGAgazat, AGNev, ev) "
                              "VALUES (?, '12', 'Igazgatás', 2026)"),
               {csoport});
    const int agazat = lastId(QStringLiteral("IktAgazatok"), QStringLiteral("IktAgazatID"));
    runTestSql(conn,
               QStringLiteral("INSERT INTO IKTkselejtido (kod, Megnevezes, ev, honap, nap) "
                              "VALUES ('S5', 'Öt év', 5, 0, 0)"));
    const int selejt = lastId(QStringLiteral("IKTkselejtido"), QStringLiteral("ID"));
    runTestSql(conn, QStringLiteral("INSERT INTO IKTkLevido (kod, ev, Megnevezes) VALUES ('9', 15, 'Tizenöt év')"));
    const int lt = lastId(QStringLiteral("IKTkLevido"), QStringLiteral("ID"));
    // The blanks around 007 are deliberate: the codes below print "007", so the function must trim
    // the stored value.
    runTestSql(conn,
               QStringLiteral("INSERT INTO IktIrattariJel (Kod, Ugykorszam, Megnevezes, ev, IktAgazatID, selejtid, "
                              "LtID) VALUES ('A0075', ' 007 ', 'Tétel', 2026, ?, ?, ?)"),
               {agazat, selejt, lt});
    const int jel = lastId(QStringLiteral("IktIrattariJel"), QStringLiteral("ID"));

    // The second row joins A, 12, 007, S5 and 9 into "A12007S59". A tag whose id is passed as NULL
    // makes the whole code NULL, although the item row itself links to that record, so the
    // arguments count and not the item's links. A missing id does no harm when the mask does not
    // name it. An empty mask gives NULL here, unlike the registration number's fallback.
    struct Case {
        const char *mask;
        bool selejt, lt, agazat;
        const char *expected; // nullptr: NULL
    } cases[] = {
        {"<Focsoport><Ugykorszam><Selejtev>", true, true, true, "A0075"},
        {"<Focsoport><Csoport><Ugykorszam><Selejtkod><Leveltarkod>", true, true, true, "A12007S59"},
        {"<focsoport>-<UGYKORSZAM>/<selejtev>", true, true, true, "A-007/5"},
        {"<Focsoport><Ugykorszam><Selejtev>", false, true, true, nullptr},
        {"<Focsoport><Csoport><Ugykorszam><Selejtkod><Leveltarkod>", true, false, true, nullptr},
        {"<Ugykorszam><Leveltarkod>", true, false, false, nullptr},
        {"<Ugykorszam>", false, false, false, "007"},
        {"", true, true, true, nullptr},
    };
    int year = 2040;
    for (const Case &c : cases) {
        // The item was stored for 2026 but is asked for in later years: the year argument picks
        // the mask, and the item is found by its id.
        ++year;
        addYear(year);
        runTestSql(conn, QStringLiteral("UPDATE IktEvek SET Irattaritetelszammaszk = ? WHERE IKtEv = ?"),
                   {QString::fromUtf8(c.mask), year});
        // The QVariant built from a type is a typed null, which binds an SQL NULL while still
        // telling the driver that the parameter is an integer.
        const QVariant v = one(QStringLiteral("SELECT IKtIrattaritetelszamGeneralas(?, ?, ?, ?, ?)"),
                               {year, jel, c.agazat ? QVariant(agazat) : QVariant(QMetaType::fromType<int>()),
                                c.selejt ? QVariant(selejt) : QVariant(QMetaType::fromType<int>()),
                                c.lt ? QVariant(lt) : QVariant(QMetaType::fromType<int>())});
        EXPECT_EQ(v.isNull(), c.expected == nullptr) << c.mask;
        if (c.expected) {
            EXPECT_EQ(v.toString(), QString::fromUtf8(c.expected)) << c.mask;
        }
    }
    // All the ids are good, but 1999 has no year record and so no mask, which gives NULL.
    EXPECT_TRUE(one(QStringLiteral("SELECT IKtIrattaritetelszamGeneralas(1999, ?, ?, ?, ?)"), {jel, agazat, selejt, lt})
                    .isNull());
}

// A report calls the functions for every row; the connection must still close cleanly, and
// the rows read must be the current ones each time.
TEST_P(RegistryFunctions, AConnectionThatRanTheFunctionsSeesChangesAndClosesCleanly)
{
    addYear(2026, QStringLiteral("PH-<Foszam>/<ev>"));
    int book = 0;
    const int band = addBookWithBand(2026, QStringLiteral("PH"), 301, &book);
    const int ugy = addCase(2026, band, 17);
    const int irat = addDocument(ugy, 1);
    runTestSql(conn, QStringLiteral("INSERT INTO IktIrattariJel (Kod, Ugykorszam, Megnevezes, ev) "
                                    "VALUES ('K1', '42', 'Tétel', 2026)"));
    const int jel = lastId(QStringLiteral("IktIrattariJel"), QStringLiteral("ID"));
    runTestSql(conn, QStringLiteral("UPDATE IktEvek SET Irattaritetelszammaszk = '<Ugykorszam>' WHERE IKtEv = 2026"));

    const QString other = QStringLiteral("regviews_other");
    QString error;
    ASSERT_TRUE(db->open(other, &error)) << error.toStdString();
    {
        // The handle lives in an inner block, so it and the queries made from it are gone before
        // the same connection name is opened again below.
        QSqlDatabase second = QSqlDatabase::database(other, false);
        auto read = [&second](const QString &sql, const QVariantList &binds) {
            QSqlQuery q = runTestSql(second, sql, binds);
            return q.next() ? q.value(0).toString() : QString();
        };
        // The year's mask names only the item number, so the three NULL ids do not turn the result
        // into NULL.
        const QString tetel = QStringLiteral("SELECT IKtIrattaritetelszamGeneralas(2026, ?, NULL, NULL, NULL)");
        // Over many rows of one statement, and statement after statement.
        {
            // The recursive part yields 50 rows and both functions stand in the WHERE clause. The
            // count reaches 50 only if both give the right text on every row.
            QSqlQuery many = runTestSql(
            second,
            QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 50) "
                           "SELECT COUNT(*) FROM s WHERE IKtIrattaritetelszamGeneralas(2026, ?, NULL, NULL, NULL) "
                           "= '42' AND iktatoFoszam_osszerak(?) = '17/2026.PH.'"),
            {jel, ugy});
            ASSERT_TRUE(many.next());
            EXPECT_EQ(many.value(0).toInt(), 50);
        }
        EXPECT_EQ(read(tetel, {jel}), QStringLiteral("42"));
        EXPECT_EQ(read(QStringLiteral("SELECT IKTiktatoszam_osszerak(?)"), {irat}), QStringLiteral("PH-17/2026"));

        // Changed on the other connection: read anew.
        runTestSql(conn, QStringLiteral("UPDATE IktIrattariJel SET Ugykorszam = '43' WHERE ID = ?"), {jel});
        // Only the mask changes; case and document stay as they are. The next read must turn
        // "PH-17/2026" into "2026:17", so a mask remembered from the earlier call would fail.
        runTestSql(conn, QStringLiteral("UPDATE IktEvek SET Iktatoszammaszk = '<ev>:<Foszam>' WHERE IKtEv = 2026"));
        EXPECT_EQ(read(tetel, {jel}), QStringLiteral("43"));
        EXPECT_EQ(read(QStringLiteral("SELECT IKTiktatoszam_osszerak(?)"), {irat}), QStringLiteral("2026:17"));
        // read gives an empty string both for NULL and for no row, which is enough to show that
        // the previous item's 43 is not returned for an unknown id.
        EXPECT_TRUE(read(tetel, {jel + 1}).isEmpty());

        // The other connection writes while this one still holds its look-ups.
        runTestSql(second, QStringLiteral("UPDATE IktIrattariJel SET Ugykorszam = '44' WHERE ID = ?"), {jel});
        EXPECT_EQ(one(QStringLiteral("SELECT Ugykorszam FROM IktIrattariJel WHERE ID = ?"), {jel}).toString(),
                  QStringLiteral("44"));

        second.close();
        // The error is read after close, so a close that the driver reports as failed is caught
        // here, even if nothing else shows it.
        EXPECT_FALSE(second.lastError().isValid()) << second.lastError().text().toStdString();
        EXPECT_FALSE(second.isOpen());
    }
    // Opened again, the functions work as before.
    ASSERT_TRUE(db->open(other, &error)) << error.toStdString();
    QSqlQuery again = runTestSql(QSqlDatabase::database(other, false),
                                 QStringLiteral("SELECT IKtIrattaritetelszamGeneralas(2026, ?, NULL, NULL, NULL)"),
                                 {jel});
    ASSERT_TRUE(again.next());
    // 44 was written through the connection that has since been closed, so this also shows that
    // the change outlived it.
    EXPECT_EQ(again.value(0).toString(), QStringLiteral("44"));
}

TEST_P(RegistryFunctions, PartiesAreClientsAndLegalPersonsWithTheirSeat)
{
    runTestSql(conn, QStringLiteral("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('7400', 'Kaposvár')"));
    const int telepules = lastId(QStringLiteral("CimTelepules"), QStringLiteral("TelepulesID"));
    runTestSql(conn, QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev) VALUES ('Kiss Anna')"));
    const int ugyfel = lastId(QStringLiteral("SzeUgyfel"), QStringLiteral("UgyfelID"));
    runTestSql(conn, QStringLiteral("INSERT INTO JogiSzemely (Nev) VALUES ('Jelző Kft.')"));
    const int jogi = lastId(QStringLiteral("JogiSzemely"), QStringLiteral("JogiSzemelyID"));
    // The seat, not the other site, gives the address.
    runTestSql(
        conn,
        QStringLiteral("INSERT INTO JSzTelephely (JogiSzemelyID, TelephelyNev, TelepulesID, Hazszam, Elsodleges) "
                       "VALUES (?, 'T', ?, '9', 0), (?, 'T', ?, '5', 1)"),
        {jogi, telepules, jogi, telepules});
    // The view lists legal persons under their negated id and clients under their plain one, so
    // equal ids from the two tables do not clash. Both sites are in the same town, and only the
    // house number tells them apart: 5 is the seat, 9 the other site.
    EXPECT_EQ(textOf(QStringLiteral("SELECT NevTeljesCim FROM IktCimView WHERE KozosID = ?"), {-jogi}),
              QStringLiteral("Jelző Kft. Kaposvár 5"));
    EXPECT_EQ(one(QStringLiteral("SELECT JogiSzemelyID FROM IktCimView WHERE KozosID = ?"), {-jogi}).toInt(), jogi);
    EXPECT_EQ(textOf(QStringLiteral("SELECT Nev FROM IktCimView WHERE KozosID = ?"), {ugyfel}),
              QStringLiteral("Kiss Anna"));
    // For a client this column is NULL, which tells the two kinds of party apart without looking
    // at the sign of the id.
    EXPECT_TRUE(one(QStringLiteral("SELECT JogiSzemelyID FROM IktCimView WHERE KozosID = ?"), {ugyfel}).isNull());
}

KALVORA_DB_TEST_SUITE(RegistryFunctions);
