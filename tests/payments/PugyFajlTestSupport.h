#pragma once
// What the tests of the postal clearing centre's and the GIRO files share: a reader of their
// records written from the layouts' tables, rows claimed by a run, the caller's side of a
// writer as a test plays it, and a stand-in for the encryption program.

#include "common/model/base/DataModuleOn.h"
#include "payments/model/runs/PugyIrasSor.h"
#include "payments/model/runs/PugyRun.h"
#include "payments/model/settings/PenzugyPSService.h"
#include "platform/core/MessageBox.h"
#include "platform/files/CodePage.h"
#include "platform/process/Process.h"
#include "platform/settings/SettingsKey.h"
#include "tests/payments/PugyTestDb.h"
#include "tests/support/TestSettingsFolder.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

namespace pugyfajl {

inline QString szov(const char *s)
{
    return QString::fromUtf8(s);
}

// One field of a record: its name, its first position (from 1) and its width.
struct Mezo {
    const char *nev;
    int pozicio;
    int hossz;
};

inline const QList<Mezo> PekTetel = {
    {"CimzettID", 1, 24}, {"Nev1", 25, 24},   {"Nev2", 49, 24},   {"Telepules", 73, 24},
    {"Utca", 97, 24},     {"IrSzam", 121, 4}, {"Osszeg", 125, 9}, {"Dij", 134, 6},
    {"K1", 140, 10},      {"K2", 150, 10},    {"K3", 160, 10},    {"Nulla1", 170, 1},
    {"Nulla6", 171, 6},   {"Nulla4", 177, 4}, {"Nulla8", 181, 8}, {"Nulla12", 189, 12},
};
inline const QList<Mezo> PekFej = {
    {"Ugyfel", 1, 8},   {"Jel", 9, 1},    {"Nap", 10, 3},     {"Sorszam", 13, 2}, {"Felado", 15, 1}, {"Fix", 16, 2},
    {"Jegyzek", 18, 1}, {"Darab", 19, 6}, {"Osszeg", 25, 16}, {"Dijak", 41, 12},  {"Mind", 53, 16},  {"Nullak", 69, 12},
};
inline const QList<Mezo> PekElectra = {{"Nev", 81, 24}, {"Szamla", 105, 24}};
inline const QList<Mezo> GiroFej = {
    {"Tipus", 1, 2},       {"Atutal", 3, 6},   {"Jel", 9, 1},          {"Azonosito", 10, 13},
    {"Eloallitas", 23, 8}, {"Sorszam", 31, 4}, {"Szamla", 35, 24},     {"Terheles", 59, 8},
    {"Jogcim", 67, 3},     {"Nev", 70, 35},    {"Kozlemeny", 105, 70},
};
inline const QList<Mezo> GiroTetel = {
    {"Tipus", 1, 2},       {"Sorszam", 3, 6}, {"Terheles", 9, 8}, {"Osszeg", 17, 10},      {"Szamla", 27, 24},
    {"CimzettID", 51, 24}, {"Nev", 75, 35},   {"Cim", 110, 35},   {"Tulajdonos", 145, 35}, {"Kozlemeny", 180, 70},
};
inline const QList<Mezo> GiroZaro = {{"Tipus", 1, 2}, {"Darab", 3, 6}, {"Osszeg", 9, 16}};

using Rekord = QMap<QString, QString>;

// The fields of a line by the table; the line must be exactly as long as the table.
inline Rekord mezok(const QString &sor, const QList<Mezo> &tabla)
{
    Rekord r;
    int kov = 1;
    for (const Mezo &m : tabla) {
        EXPECT_EQ(m.pozicio, kov) << m.nev;
        r.insert(QString::fromLatin1(m.nev), sor.mid(m.pozicio - 1, m.hossz));
        kov = m.pozicio + m.hossz;
    }
    EXPECT_EQ(sor.size(), kov - 1) << sor.toStdString();
    return r;
}

// The lines of a file, each ended by CR LF, decoded from the code page.
inline QStringList fajlSorok(const QString &path, CodePage cp = CodePage::CP852)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing " << path.toStdString();
        return {};
    }
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QStringList out;
    for (const QByteArray &line : bytes.split('\n')) {
        if (line.isEmpty())
            continue;
        EXPECT_TRUE(line.endsWith('\r'));
        out << decodeCodePage(line.chopped(1), cp);
    }
    return out;
}

inline QByteArray bajtok(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A fixture file of tests/payments/fixtures.
inline QByteArray minta(const char *nev)
{
    return bajtok(QStringLiteral(KALVORA_TEST_DATA_DIR "/fixtures/") + QString::fromLatin1(nev));
}

// The caller's side of a writer: the folder picker answered as scripted, the progress steps
// and the list's controls counted, the encryption program waited for.
struct TesztKezelo : PugyRun::IrasKezelo {
    bool valaszt = true;
    int lepesek = 0;
    QList<bool> vezerloAllapot;
    bool mappaValasztas(QString &) override { return valaszt; }
    void lepes() override { ++lepesek; }
    void vezerlok(bool szabad) override { vezerloAllapot << szabad; }
    Futas varakozva(const QString &program, const QStringList &args, const QString &folder) override
    {
        return WinExecAndWait32(program, args, SW_SHOWNORMAL, folder) ? Futas::Lefutott : Futas::NemIndult;
    }
};

} // namespace pugyfajl

// Rows of October 2025 claimed by one run, an output folder of the test's own and the
// program's settings in a folder of the test's own.
class PugyFajlDbTest : public PugyDbTest {
protected:
    PugyFajlDbTest()
        : PugyDbTest(QStringLiteral("pugyfajl"))
    {
    }

    static constexpr qint64 Run = 7001;

    void SetUp() override
    {
        PugyDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_dir.isValid());
        ki = m_dir.filePath(QStringLiteral("ki"));
        QDir().mkpath(ki);
        SetStrDBParamOn(conn, PenzugyPS::AdatKuldesPathParam, ki);
    }

    // n payable rows, claimed by the run.
    QList<qint64> foglalt(int n)
    {
        QList<qint64> ids;
        for (int i = 0; i < n; ++i)
            ids << sor(tetel(felvetel(m_kiss), QDate(2025, 10, 1), Currency::fromInt(1000)),
                       PugyBontas::UgyfelnekJogcim);
        EXPECT_EQ(PugyRun::PugyRunClaim(conn, Run, 1, ids).sajat.size(), n);
        return ids;
    }

    QStringList kiFajlok() const { return QDir(ki).entryList(QDir::Files, QDir::Name); }
    static QStringList szovegek(const ScriptedMessageBoxes &m)
    {
        QStringList out;
        for (const MessageBoxRequest &r : m.shown())
            out << r.text;
        return out;
    }

    SettingsKey kulcs() const { return SettingsKey::program(QStringLiteral("Pénzügy")); }

    TestSettingsFolder m_settings;
    QTemporaryDir m_dir;
    QString ki;
};
