// The payments program's merge data written into the variable file: the earlier file emptied,
// the measure's values in MASTER, one detail row of "&RESZTVEVOK" per participant.

#include "common/model/lib/CommFunc.h"
#include "payments/ui/letters/SzovegSzerkPenzugy.h"
#include "platform/files/CodePage.h"
#include "tests/common/administration/AdminTestSupport.h"

#include <QDir>
#include <QFile>

using namespace admintest;

// Each test points XDG_DATA_HOME at a directory of its own before it connects the data module, so
// the files written under that path stay apart from the user's.
class SzovegSzerkPenzugyTest : public AdminDbTest {
protected:
    void SetUp() override
    {
        AdminDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp() returns from that function alone, so it
        // has to be asked for here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_savedData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toUtf8());
        connectDataModule();
    }
    void TearDown() override
    {
        // isNull(), not isEmpty(): a variable that was set to an empty text goes back as such,
        // while one that did not exist is removed.
        if (m_savedData.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_savedData);
        AdminDbTest::TearDown();
    }
    // Inserts one row and returns the largest value of its key column, which is the new row's key
    // as long as keys grow and nobody else inserts in between. Table, column and value texts go
    // into the SQL as they are; `binds` fill the question marks in order.
    int add(const QString &table, const QString &key, const QString &columns, const QString &values,
            const QVariantList &binds = {})
    {
        QSqlQuery q(conn());
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, values));
        for (const QVariant &b : binds)
            q.addBindValue(b);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function gives
        // back an int.
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QSqlQuery m(conn());
        EXPECT_TRUE(m.exec(QStringLiteral("SELECT MAX(%1) FROM %2").arg(key, table)));
        return m.next() ? m.value(0).toInt() : 0;
    }
    // Decodes the file from code page 1250, so the accented names compare as text. A file that
    // cannot be opened gives an empty text, on which the checks for the values fail.
    QString fajl() const
    {
        QFile f(PennardVarIniFileName());
        return f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::CP1250) : QString();
    }

    QByteArray m_savedData;
};

// The rows go in parents first, since each later insert binds the keys that the earlier ones
// returned.
TEST_P(SzovegSzerkPenzugyTest, TheMeasuresValuesAndItsParticipantsGoIntoTheVariableFile)
{
    const int mod = add(QStringLiteral("EllSzamolasMod"), QStringLiteral("SzamolasModID"),
                        QStringLiteral("SzamolasMod, Aktiv"), QStringLiteral("'Alap', 1"));
    const int jogcim = add(QStringLiteral("EllJogcim"), QStringLiteral("JogcimID"),
                           QStringLiteral("Jogcim, EllFormaID, Aktiv, SajatJogcim, SzamolasModID, Folyositas, DBTipus"),
                           QStringLiteral("'Védelembe vétel', 2223, 1, 1, ?, 'R', 0"), {mod});
    const int dolgozo = add(QStringLiteral("Dolgozo"), QStringLiteral("DolgozoID"), QStringLiteral("DolgozoNev, TipusID"),
                            QStringLiteral("'Kiss Anna', 1"));
    const int dontes =
        add(QStringLiteral("GyamDontes"), QStringLiteral("DontesID"), QStringLiteral("Dontes"), QStringLiteral("'Elrendelés'"));
    QList<int> ugyfelek;
    for (const char *nev : {"Nagy Anna", "Nagy Péter", "Nagy Éva"})
        ugyfelek << add(QStringLiteral("SzeUgyfel"), QStringLiteral("UgyfelID"), QStringLiteral("UgyfelNev"),
                        QStringLiteral("?"), {QString::fromUtf8(nev)});
    // The measure itself carries the first client, the one whose name is expected in &FVH; the
    // other keys lead to the measure's remaining values.
    const int intezkedes = add(QStringLiteral("GyamIntezkedes"), QStringLiteral("IntezkedesID"),
                               QStringLiteral("SzeUgyfelID, EllFormaID, EllJogcimID, DolgozoID, Hatarozatszam, GyamDontesID"),
                               QStringLiteral("?, 2223, ?, ?, 'GY-3/2026', ?"), {ugyfelek[0], jogcim, dolgozo, dontes});
    // All three clients become participants, the measure's own client too, hence DETAILCOUNT=3
    // below.
    for (int u : ugyfelek)
        add(QStringLiteral("gyamszemelyek"), QStringLiteral("ID"), QStringLiteral("IntezkedesID, SzeUgyfelID"),
            QStringLiteral("?, ?"), {intezkedes, u});

    // An earlier letter's file with more detail rows.
    QDir().mkpath(QFileInfo(PennardVarIniFileName()).absolutePath());
    // Five details against the three of the new letter: a writer that only replaced keys in place
    // would leave [DETAIL5] and &REGI behind.
    QFile regi(PennardVarIniFileName());
    ASSERT_TRUE(regi.open(QIODevice::WriteOnly));
    regi.write("[MASTER]\r\nDETAILCOUNT=5\r\n&REGI=1\r\n\r\n[DETAIL5]\r\nLISTAVALTOZO=&RESZTVEVOK\r\n");
    // Closing flushes the buffered bytes, so the writer finds the earlier file complete.
    regi.close();

    ASSERT_TRUE(TdmSzovegSzerkPenzugy::WriteWPFileDM(nullptr, 1, intezkedes, 0));
    const QString text = fajl();
    EXPECT_TRUE(text.contains(QStringLiteral("&FVH=Nagy Anna"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("&hatsz=GY-3/2026")));
    EXPECT_TRUE(text.contains(QStringLiteral("&Jogcim=Védelembe vétel")));
    EXPECT_TRUE(text.contains(QStringLiteral("DETAILCOUNT=3")));
    EXPECT_FALSE(text.contains(QStringLiteral("&REGI"))) << "the earlier file is emptied first";
    EXPECT_FALSE(text.contains(QStringLiteral("[DETAIL4]")));
    EXPECT_FALSE(text.contains(QStringLiteral("[DETAIL5]")));
    for (int i = 1; i <= 3; ++i) {
        const int at = text.indexOf(QStringLiteral("[DETAIL%1]").arg(i));
        // Fatal, because the section below is cut out from this position.
        ASSERT_GE(at, 0) << i;
        // A section runs from its heading to the next blank line. Without one indexOf() gives -1,
        // the length turns negative and mid() takes the rest of the text.
        const QString section = text.mid(at, text.indexOf(QStringLiteral("\r\n\r\n"), at) - at);
        EXPECT_TRUE(section.contains(QStringLiteral("LISTAVALTOZO=&RESZTVEVOK"))) << section.toStdString();
        // Sections count from 1 and the list from 0; the participants are expected in the order of
        // their insertion.
        EXPECT_TRUE(section.contains(QStringLiteral("&r_nev=") + QStringList{QStringLiteral("Nagy Anna"),
                                                                             QStringLiteral("Nagy Péter"),
                                                                             QStringLiteral("Nagy Éva")}[i - 1]))
            << section.toStdString();
    }
}

KALVORA_DB_TEST_SUITE(SzovegSzerkPenzugyTest);
