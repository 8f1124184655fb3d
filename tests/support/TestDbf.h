#pragma once
// The local-tax program's client list as a dBase table for tests (the fields the group
// registration reads and writes back), and a read-back through python3-dbfread.

#include "platform/files/CodePage.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <gtest/gtest.h>

namespace testdbf {

struct Rekord {
    QString adozoazon, nev, irsz, utca, ugytipus, eloado, ugyiratsz, iktatva, adotargy, sorsz, naplo;
    int hatszam = 0;
    bool torolt = false;
};

struct Mezo {
    const char *nev;
    char tipus;
    int hossz;
};

inline const QList<Mezo> &mezok()
{
    static const QList<Mezo> m{{"ADOZOAZON", 'C', 6}, {"NEV", 'C', 30},      {"IRSZ", 'C', 4},    {"UTCA", 'C', 30},
                               {"UGYTIPUS", 'C', 2},  {"ELOADO", 'C', 2},    {"UGYIRATSZ", 'C', 20}, {"IKTATVA", 'C', 1},
                               {"ADOTARGY", 'C', 15}, {"SORSZ", 'C', 4},     {"NAPLO", 'C', 3},   {"HATSZAM", 'N', 5}};
    return m;
}

// The table's bytes; language 0x64 is code page 852, 0xC8 is 1250, 0 none (read as 852).
inline QByteArray tabla(const QList<Rekord> &rekordok, uchar nyelv = 0x64)
{
    const CodePage cp = nyelv == 0xC8 ? CodePage::CP1250 : CodePage::CP852;
    int hossz = 1;
    for (const Mezo &m : mezok())
        hossz += m.hossz;
    const int fej = 32 + 32 * int(mezok().size()) + 1;
    QByteArray out(32, '\0');
    out[0] = 0x03;
    out[1] = 126; // last update 2026-02-27
    out[2] = 2;
    out[3] = 27;
    qToLittleEndian<quint32>(quint32(rekordok.size()), out.data() + 4);
    qToLittleEndian<quint16>(quint16(fej), out.data() + 8);
    qToLittleEndian<quint16>(quint16(hossz), out.data() + 10);
    out[29] = char(nyelv);
    for (const Mezo &m : mezok()) {
        QByteArray d(32, '\0');
        d.replace(0, qsizetype(qstrlen(m.nev)), m.nev);
        d[11] = m.tipus;
        d[16] = char(m.hossz);
        out += d;
    }
    out += '\x0D';
    for (const Rekord &r : rekordok) {
        QByteArray rec(1, r.torolt ? '*' : ' ');
        const QStringList ertekek{r.adozoazon, r.nev, r.irsz, r.utca, r.ugytipus, r.eloado,
                                  r.ugyiratsz, r.iktatva, r.adotargy, r.sorsz, r.naplo};
        for (int i = 0; i < ertekek.size(); ++i) {
            QByteArray b = encodeCodePage(ertekek.at(i), cp).left(mezok().at(i).hossz);
            rec += b + QByteArray(mezok().at(i).hossz - b.size(), ' ');
        }
        const QByteArray szam = QByteArray::number(r.hatszam);
        rec += QByteArray(5 - szam.size(), ' ') + szam;
        EXPECT_EQ(rec.size(), hossz);
        out += rec;
    }
    out += '\x1A';
    return out;
}

inline bool ir(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray olvas(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// python3 with dbfread, or the reason it cannot be used.
inline QString pythonHiany()
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import dbfread")});
    if (!p.waitForStarted())
        return QStringLiteral("/usr/bin/python3 is not installed");
    p.waitForFinished(-1);
    if (p.exitCode() != 0)
        return QStringLiteral("python3-dbfread is not installed (scripts/deps installs it)");
    return {};
}

// Every record (deleted ones too) as dbfread reads it: one object per record with the
// fields by name and "_deleted"; the code page from the language byte (852 when none).
inline QJsonArray dbfread(const QString &path)
{
    static const char *script = R"PY(
import json, sys
from dbfread import DBF
t = DBF(sys.argv[1], load=True, char_decode_errors='strict',
        encoding=None if DBF(sys.argv[1]).header.language_driver else 'cp852')
out = []
for deleted, recs in ((False, t.records), (True, t.deleted)):
    for r in recs:
        d = dict(r); d['_deleted'] = deleted; out.append(d)
print(json.dumps(out))
)PY";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script), path});
    p.waitForFinished(-1);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}

} // namespace testdbf
