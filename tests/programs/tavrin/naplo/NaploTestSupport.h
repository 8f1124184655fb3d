/*
 * Prepares a database and a program environment in which log frames can be tested against known
 * rows. SetUp builds on the registry fixture, redirects the settings folder, fills the program
 * identity and stores the connection before the data module connects, then adds users and cases
 * whose row ids stay in the members. The log rows are not part of SetUp: a test calls addLogRows()
 * or the single-row builders itself. NaploFrame replaces a frame's notion of today by a fixed day,
 * so date ranges do not depend on the clock. TearDown releases the data module before the
 * environment and the database beneath it go.
 */
#pragma once
// The change-log viewer's fixture: a database of each engine with the registry's schema, the
// registry program's data module and identity, users of rights groups 1, 3 and 6, and small
// builders of log rows (a case 12, 40 and 45 and a collective 3 of one book).

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "platform/settings/SettingsKey.h"
#include "registry/ui/log/LogFrames.h"
#include "tests/iktato/RegistryViewsTestSupport.h"

#include <QTemporaryDir>
#include <memory>

// A log frame with the test's day.
template <class F>
class NaploFrame : public F {
public:
    // A static member of a template exists once per instantiation, so changing it affects the
    // frames built on the same F and not those of another type. The change lasts into later tests
    // until it is set back.
    static inline QDate mai = QDate(2026, 6, 9);

protected:
    QDate MaiNap() const override { return mai; }
};

class NaploDbTest : public RegistryDbTest {
protected:
    void SetUp() override
    {
        RegistryDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be checked here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_dir.isValid());
        m_savedIdentity = programIdentity();
        // Set before the connection is written, so that the settings of this run go to the
        // temporary folder and the data module finds them there.
        qputenv(SettingsFolderVariable, m_dir.filePath(QStringLiteral("settings")).toUtf8());
        fillProgramIdentity(*findProgramConstants(QStringLiteral("tavrin")));
        writeProgramConnection(db->connectionString());
        m_dm = std::make_unique<TDataModule1>();
        ASSERT_NO_THROW(m_dm->Connect());
        ASSERT_TRUE(m_dm->Connected());
        // The SELECT yields a row just when group 6 is missing, so a schema that already has the
        // group is left as it is and no duplicate key arises.
        runTestSql(conn,
                   QStringLiteral("INSERT INTO AdmCsoport (CsoportID, CsoportNev, Modul, standard, Visible) "
                                  "SELECT 6, 'Iktatás', 30752, 0, 1 WHERE NOT EXISTS "
                                  "(SELECT 1 FROM AdmCsoport WHERE CsoportID = 6)"));
        // Takes right 11034 from group 3, the group of the user kiss. A test that needs the right
        // gives it back with grant11034(3).
        runTestSql(conn, QStringLiteral("DELETE FROM AdmJogCsop WHERE JogID = 11034 AND CsoportID = 3"));
        admin = addUser(QStringLiteral("admin"), QStringLiteral("Rendszergazda"), 1);
        iktato = addUser(QStringLiteral("iktato"), QStringLiteral("Iktató Ida"), 6);
        kiss = addUser(QStringLiteral("kiss"), QStringLiteral("Kiss Anna"), 3);

        addYear(2026);
        int book = 0;
        const int band = addBookWithBand(2026, QStringLiteral("A"), 10, &book);
        // The members hold the row ids returned by addCase, not the case numbers: case12 is the id
        // of the case numbered 12.
        case12 = addCase(2026, band, 12);
        case40 = addCase(2026, band, 40);
        case45 = addCase(2026, band, 45);
        // Number 0 with a collective number of 3: this entry is identified by the collective
        // number, and foszamLog writes its case number as null.
        gyujto3 = addCase(2026, band, 0, 3);
    }
    void TearDown() override
    {
        // The data module holds its own connection, so it is released before the settings folder
        // and identity are restored and before the base class takes the database down.
        m_dm.reset();
        if (m_dir.isValid()) {
            qunsetenv(SettingsFolderVariable);
            programIdentity() = m_savedIdentity;
        }
        RegistryDbTest::TearDown();
    }

    // Returns the id of the new user. The expiry in 2099 keeps the account valid on the day the
    // tests use.
    int addUser(const QString &name, const QString &fullName, int group)
    {
        runTestSql(conn,
                   QStringLiteral("INSERT INTO AdmUser (FelhNev, Jelszo, TeljesNev, CsoportID, Ervenyesseg) "
                                  "VALUES (?, 'x', ?, ?, ?)"),
                   {name, fullName, group, dateTime(QDateTime(QDate(2099, 1, 1), QTime(0, 0)))});
        return lastId(QStringLiteral("AdmUser"), QStringLiteral("UserID"));
    }
    void grant11034(int group)
    {
        runTestSql(conn, QStringLiteral("INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID) VALUES (?, 11034, 12)"),
                   {group});
    }

    // The time defaults to midnight, so at(2026, 6, 1) is the first moment of June. dateTime()
    // gives the value in the form bound for the engine under test.
    QVariant at(int y, int m, int d, int h = 0, int min = 0) const
    {
        return dateTime(QDateTime(QDate(y, m, d), QTime(h, min)));
    }
    void alszamLog(int alszamId, int foszamId, int alszam, const QString &targy, int muvelet, const QVariant &when)
    {
        runTestSql(conn,
                   QStringLiteral("INSERT INTO IktAlszamNaplo (IktAlszamID, IktFoszamID, IAAlszam, IATargy, MuveletID, "
                                  "MuveletDatuma, MuveletvegzoID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {alszamId, foszamId, alszam, targy, muvelet, when, admin});
    }
    // A foszam or gyujto of 0 is written as a null that still has the type int. For example
    // foszamLog(gyujto3, 0, 3, ...) stores a null IFFoszam and 3 in IFFoGyujto. The year is fixed
    // at 2026, like the book of SetUp.
    void foszamLog(int foszamId, int foszam, int gyujto, const QString &targy, int muvelet, const QVariant &when)
    {
        runTestSql(conn,
                   QStringLiteral("INSERT INTO IktFoszamNaplo (IktFoszamID, IFFoszam, IFEv, IFFoGyujto, IFTargy, "
                                  "MuveletID, MuveletDatuma, MuveletvegzoID) VALUES (?, ?, 2026, ?, ?, ?, ?, ?)"),
                   {foszamId, foszam > 0 ? QVariant(foszam) : QVariant(QMetaType::fromType<int>()),
                    gyujto > 0 ? QVariant(gyujto) : QVariant(QMetaType::fromType<int>()), targy, muvelet, when, admin});
    }

    // The log rows of the fixture: kinds 1, 2 and 3 of a case, a collective, two documents, a
    // recipient and an archive item.
    void addLogRows()
    {
        alszamLog(1, case12, 1, QStringLiteral("Kérelem"), 1, at(2026, 5, 10, 9));
        // The text looks like SQL but is passed as a bound value, so it has to come back as an
        // ordinary subject and IktFoszam must keep its rows.
        alszamLog(2, case40, 1, QStringLiteral("'; DELETE FROM IktFoszam --"), 1, at(2026, 5, 31, 15));
        alszamLog(3, case45, 2, QStringLiteral("Határozat"), 1, at(2026, 5, 20, 11));
        alszamLog(4, gyujto3, 1, QStringLiteral("Gyűjtő irat"), 1, at(2026, 5, 15, 8));
        // The rows are not inserted in date order. Item 2 has its kind 1 row on 31 May and its
        // kind 2 row on 12 May, so sorting by date differs from insertion order.
        alszamLog(2, case40, 1, QStringLiteral("Módosított tárgy"), 2, at(2026, 5, 12, 10, 30));
        alszamLog(3, case45, 2, QStringLiteral("Törölt"), 3, at(2026, 5, 21, 12));
        // This row and the next lie just after and well before May, so a range of that month must
        // leave both out.
        alszamLog(5, case12, 2, QStringLiteral("Júniusi"), 1, at(2026, 6, 1));
        alszamLog(6, case12, 3, QStringLiteral("Februári"), 1, at(2026, 2, 14, 13));
        foszamLog(case40, 40, 0, QStringLiteral("Ügy"), 1, at(2026, 5, 3, 8));
        foszamLog(gyujto3, 0, 3, QStringLiteral("Gyűjtő"), 2, at(2026, 5, 4, 8));
        runTestSql(conn,
                   QStringLiteral("INSERT INTO IktKapjakNaplo (IktKapjaID, IktAlszamID, IKPSorszam, MuveletID, "
                                  "MuveletDatuma) VALUES (7, 2, 1, 1, ?)"),
                   {at(2026, 5, 6, 10)});
        runTestSql(conn,
                   QStringLiteral("INSERT INTO IktIrattariJelNaplo (JelID, Kod, Megnevezes, MuveletID, MuveletDatuma) "
                                  "VALUES (8, 'A/1', 'Anyakönyv', 3, ?)"),
                   {at(2026, 5, 7, 10)});
    }

    // Gives the field's values in row order, as text. A query that is not open gives an empty
    // list, the same as one without rows.
    QStringList column(TframeLogSelect &f, const QString &field)
    {
        QStringList out;
        Dataset *ds = f.qSelect;
        if (!ds->isActive())
            return out;
        const Field *fd = ds->fieldByName(field);
        for (int row = 0; row < ds->recordCount(); ++row)
            out << fd->valueAt(row).toString();
        return out;
    }

    void writeSetting(const QString &name, const QString &value)
    {
        SettingsKey key = SettingsKey::program(programRegistryKeyName());
        key.writeString(ProgramSettingsSection, name, value);
        // Flushes the value, so that a frame created afterwards can read it through a settings
        // object of its own.
        key.sync();
    }

    std::unique_ptr<TDataModule1> m_dm;
    int admin = 0, iktato = 0, kiss = 0;
    int case12 = 0, case40 = 0, case45 = 0, gyujto3 = 0;

private:
    QTemporaryDir m_dir;
    ProgramIdentity m_savedIdentity;
};
