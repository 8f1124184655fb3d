/*
 * Builds a table of eight records in a temporary folder and checks reading and writing it through
 * DbfTable. The reading test goes through the language bytes and moves between records by number.
 * The writing test patches a copy of the original bytes by hand and requires the file to match it
 * exactly. It then reads the file once more through testdbf::dbfread, so the result does not rest
 * on DbfTable's own view.
 */
#include "platform/files/DbfTable.h"
#include "tests/support/TestDbf.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testdbf::Rekord;

// Index i becomes record i + 1, and the tests rely on that: index 2 is the deleted record 3, and
// index 6 is record 7 with 6 * 3 = 18 in hatszam. The case number and the mark written later are
// left unset here.
QList<Rekord> nyolcRekord()
{
    QList<Rekord> r;
    const QStringList nevek{QStringLiteral("Kovács Anna"),   QStringLiteral("Őri Ödön"),     QStringLiteral("Törölt Tímea"),
                            QStringLiteral("Űrhajós Ágnes"), QStringLiteral("Nagy Éva"),     QStringLiteral("Kis Péter"),
                            QStringLiteral("Szűcs Írisz"),   QStringLiteral("Tóth Ubul")};
    for (int i = 0; i < nevek.size(); ++i) {
        Rekord x;
        // Pads the number to five digits, so the first record gets A00001.
        x.adozoazon = QStringLiteral("A%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        x.nev = nevek.at(i);
        x.irsz = QStringLiteral("7400");
        x.utca = QStringLiteral("Fő utca %1.").arg(i + 1);
        x.ugytipus = QStringLiteral("EH");
        x.adotargy = QStringLiteral("Hrsz %1").arg(100 + i);
        x.hatszam = i * 3;
        x.torolt = i == 2;
        r << x;
    }
    return r;
}

TEST(DbfTableTest, RecordsByNumberDeletedIncludedInBothCodePages)
{
    QTemporaryDir dir;
    // 0xC8 must select CP1250, while 0x64 and 0 must both give CP852. The same accented names then
    // have to read back alike from differently encoded files.
    for (const uchar nyelv : {uchar(0x64), uchar(0xC8), uchar(0)}) {
        SCOPED_TRACE(int(nyelv));
        const QString path = dir.filePath(QStringLiteral("r%1.dbf").arg(nyelv));
        ASSERT_TRUE(testdbf::ir(path, testdbf::tabla(nyolcRekord(), nyelv)));
        DbfTable t;
        ASSERT_TRUE(t.open(path)) << t.errorString().toStdString();
        EXPECT_EQ(t.codePage(), nyelv == 0xC8 ? CodePage::CP1250 : CodePage::CP852);
        ASSERT_EQ(t.recordCount(), 8);
        // read() makes a record current, and isDeleted() and value() then refer to it. Deleted
        // records keep their number, so record 3 can still be read.
        ASSERT_TRUE(t.read(3));
        EXPECT_TRUE(t.isDeleted());
        ASSERT_TRUE(t.read(7));
        EXPECT_FALSE(t.isDeleted());
        // Field names are looked up without regard to case: nev here and NEV below reach the same
        // field.
        EXPECT_EQ(t.value(QStringLiteral("nev")).toString(), QStringLiteral("Szűcs Írisz"));
        EXPECT_EQ(t.value(QStringLiteral("HATSZAM")).toLongLong(), 18);
        // A field left blank in the record reads as null.
        EXPECT_TRUE(t.value(QStringLiteral("UGYIRATSZ")).isNull());
        // Goes back from record 7 to record 2, so reading does not depend on ascending order.
        ASSERT_TRUE(t.read(2));
        EXPECT_EQ(t.value(QStringLiteral("NEV")).toString(), QStringLiteral("Őri Ödön"));
        // Records are numbered from 1, so with eight of them both 0 and 9 are out of range.
        EXPECT_FALSE(t.read(0));
        EXPECT_FALSE(t.read(9));
    }
    DbfTable bad;
    ASSERT_TRUE(testdbf::ir(dir.filePath(QStringLiteral("x.dbf")), "not a table"));
    EXPECT_FALSE(bad.open(dir.filePath(QStringLiteral("x.dbf"))));
    EXPECT_FALSE(bad.errorString().isEmpty());
}

TEST(DbfTableTest, WriteBackChangesOnlyTheFieldsWritten)
{
    // Text here means the read-back at the end cannot run. The test then fails instead of being
    // skipped, but only after the byte comparison is done.
    const QString hiany = testdbf::pythonHiany();
    QTemporaryDir dir;
    for (const uchar nyelv : {uchar(0x64), uchar(0xC8)}) {
        SCOPED_TRACE(int(nyelv));
        const QString path = dir.filePath(QStringLiteral("w%1.dbf").arg(nyelv));
        const QByteArray eredeti = testdbf::tabla(nyolcRekord(), nyelv);
        ASSERT_TRUE(testdbf::ir(path, eredeti));
        {
            // The inner block destroys the table before the file is read back, so the comparison
            // sees what it left on disk.
            DbfTable t;
            ASSERT_TRUE(t.open(path, true));
            EXPECT_TRUE(t.writeFields(4, {{QStringLiteral("UGYIRATSZ"), QStringLiteral("253/2026.ÉP.")},
                                          {QStringLiteral("IKTATVA"), QStringLiteral("*")}}));
            EXPECT_TRUE(t.writeFields(7, {{QStringLiteral("ugyiratsz"), QStringLiteral("254/2026.ÉP.")},
                                          {QStringLiteral("IKTATVA"), QStringLiteral("*")}}));
            // An unknown field or record writes nothing.
            EXPECT_FALSE(t.writeFields(5, {{QStringLiteral("IKTATVA"), QStringLiteral("*")},
                                           {QStringLiteral("NINCS"), 1}}));
            EXPECT_FALSE(t.writeFields(9, {{QStringLiteral("IKTATVA"), QStringLiteral("*")}}));
        }
        const QByteArray uj = testdbf::olvas(path);
        // Writing fields in place must not change the file's length; the offsets below also count
        // on that.
        ASSERT_EQ(uj.size(), eredeti.size());
        // Exactly the bytes of the two fields of records 4 and 7 differ.
        const int fej = 32 + 32 * 12 + 1;
        // The header is 32 bytes, 32 for each of the 12 fields and one terminator, 417 in total. A
        // record is the one-byte deletion flag and the field widths, 123 in total.
        const int hossz = 1 + 6 + 30 + 4 + 30 + 2 + 2 + 20 + 1 + 15 + 4 + 3 + 5;
        // Offset of UGYIRATSZ within a record: the flag and the six fields before it, 75 bytes.
        const int ugyiratsz = 1 + 6 + 30 + 4 + 30 + 2 + 2;
        QByteArray vart = eredeti;
        const CodePage cp = nyelv == 0xC8 ? CodePage::CP1250 : CodePage::CP852;
        for (const auto &[rekord, szam] : {std::pair{4, QStringLiteral("253/2026.ÉP.")}, std::pair{7, QStringLiteral("254/2026.ÉP.")}}) {
            QByteArray mezo = encodeCodePage(szam, cp);
            // Padding comes after encoding because the width of 20 counts bytes. The 12-byte
            // number gets 8 spaces.
            mezo += QByteArray(20 - mezo.size(), ' ');
            mezo += '*';
            // The 21 bytes are the 20-byte number and the one-byte mark right after it. For record
            // 4 they start at 417 + 3 * 123 + 75 = 861.
            vart.replace(fej + (rekord - 1) * hossz + ugyiratsz, 21, mezo);
        }
        // Comparing the whole file also shows that the refused write to record 5 left nothing
        // behind, though one of its two fields exists.
        EXPECT_EQ(uj, vart);

        if (!hiany.isEmpty()) {
            ADD_FAILURE() << "cannot read the file back: " << hiany.toStdString();
            continue;
        }
        const QJsonArray sorok = testdbf::dbfread(path);
        ASSERT_EQ(sorok.size(), 8);
        int elo = 0;
        for (const QJsonValue &v : sorok) {
            const QJsonObject o = v.toObject();
            if (o.value(QStringLiteral("_deleted")).toBool()) {
                EXPECT_EQ(o.value(QStringLiteral("NEV")).toString(), QStringLiteral("Törölt Tímea"));
                continue;
            }
            // Counts the records not marked deleted. The total of 7 checked after the loop means
            // that exactly one of the eight was skipped.
            ++elo;
            const QString nev = o.value(QStringLiteral("NEV")).toString();
            const QString szam = o.value(QStringLiteral("UGYIRATSZ")).toString();
            if (nev == QStringLiteral("Űrhajós Ágnes"))
                EXPECT_EQ(szam, QStringLiteral("253/2026.ÉP."));
            else if (nev == QStringLiteral("Szűcs Írisz"))
                EXPECT_EQ(szam, QStringLiteral("254/2026.ÉP."));
            else
                EXPECT_EQ(szam, QString());
            // The mark and the number were written together, so a record must have both or
            // neither.
            EXPECT_EQ(o.value(QStringLiteral("IKTATVA")).toString(),
                      szam.isEmpty() ? QString() : QStringLiteral("*"));
        }
        EXPECT_EQ(elo, 7);
    }
}

} // namespace
