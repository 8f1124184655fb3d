// The welfare settings sheet's data: the mask and municipality parameters, the register's
// municipalities, the archive, the register databases that qualify, the service's values and
// files (config.ini with its mode, the scripts and their loop, the autostart entry), the served
// databases, the commands written into each database and the sign of life.

#include "tests/gyvszoc/KatalogusTestSupport.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/CommFunc.h"
#include "welfare/model/settings/GyVSzocPSService.h"
#include "platform/data/Dialect.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// A missing or unreadable file gives an empty array, the same as an empty file, so a check that
// some text is absent needs a check of the content beside it.
QByteArray gyvPSTartalom(const QString &fajl)
{
    QFile f(fajl);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool gyvPSIras(const QString &fajl, const QByteArray &tartalom)
{
    QFile f(fajl);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(tartalom) == tartalom.size();
}

OfficeEntry gyvPSHivatal(const QString &nev, int index)
{
    OfficeEntry o;
    o.DisplayName = nev;
    o.ConnectionIndex = index;
    return o;
}

// Without a password the key is left out altogether instead of being empty. The password is
// appended after arg has run, so a percent sign in it is not taken for a place marker.
QString gyvPSPg(const QString &host, const QString &katalogus, const QString &jelszo = {})
{
    QString s = QStringLiteral("Provider=PostgreSQL;Data Source=%1;Initial Catalog=%2;User ID=kv").arg(host, katalogus);
    if (!jelszo.isEmpty())
        s += QStringLiteral(";Password=") + jelszo;
    return s;
}

} // namespace

// Ten offices point into nine connections and six qualify. The remote one, the one without
// "pentavo", the empty one and the one with no connection behind it drop out; the rest keep the
// order of the offices.
TEST(GyVSzocPSAdatbazisok, OnlyLocalPentavoCatalogsInOfficeOrderWithTheOwnOneMarked)
{
    const QString gep = GetPCName();
    const QStringList kapcsolatok = {
        gyvPSPg(QStringLiteral("localhost"), QStringLiteral("pentavo_teszt")), // 0
        gyvPSPg(QStringLiteral("db.example.org"), QStringLiteral("pentavo_tavoli")), // 1: remote
        gyvPSPg(QStringLiteral("127.0.0.1:5433"), QStringLiteral("Pentavo_Masik")), // 2
        gyvPSPg(QStringLiteral("localhost"), QStringLiteral("masvalami")), // 3: no "pentavo"
        QStringLiteral("Provider=SQLite;Data Source=/srv/adat/pentavo_falu.db"), // 4
        QString(), // 5: empty
        gyvPSPg(gep + QStringLiteral("\\PELDANY"), QStringLiteral("pentavo_gep")), // 6: own name and instance
        gyvPSPg(QString(), QStringLiteral("pentavo_socket")), // 7: no host
        gyvPSPg(QStringLiteral("/var/run/postgresql"), QStringLiteral("pentavo_mappa")), // 8: socket folder
    };
    // "Nincs" has index 40 while the list ends at 8, so the index must be checked before the
    // connection is read.
    const QList<OfficeEntry> hivatalok = {
        gyvPSHivatal(QStringLiteral("Teszt"), 0),  gyvPSHivatal(QStringLiteral("Távoli"), 1),
        gyvPSHivatal(QStringLiteral("Másik"), 2),  gyvPSHivatal(QStringLiteral("Más"), 3),
        gyvPSHivatal(QStringLiteral("Falu"), 4),   gyvPSHivatal(QStringLiteral("Üres"), 5),
        gyvPSHivatal(QStringLiteral("Nincs"), 40), gyvPSHivatal(QStringLiteral("Gép"), 6),
        gyvPSHivatal(QStringLiteral("Socket"), 7), gyvPSHivatal(QStringLiteral("Mappa"), 8),
    };
    // The own catalog is passed in another case than in the connection, so the own entry is found
    // without regard to case.
    const GyVSzocPS::AdatbazisLista lista = GyVSzocPS::Adatbazisok(hivatalok, kapcsolatok,
                                                                   QStringLiteral("PENTAVO_teszt"));
    EXPECT_FALSE(lista.levagva);
    QStringList nevek;
    QStringList sajat;
    for (const GyVSzocPS::Adatbazis &a : lista.elemek) {
        nevek << a.nev;
        if (a.sajat)
            sajat << a.katalogus;
    }
    EXPECT_EQ(nevek,
              (QStringList{QStringLiteral("Teszt (pentavo_teszt)"), QStringLiteral("Másik (Pentavo_Masik)"),
                           QStringLiteral("Falu (pentavo_falu.db)"), QStringLiteral("Gép (pentavo_gep)"),
                           QStringLiteral("Socket (pentavo_socket)"), QStringLiteral("Mappa (pentavo_mappa)")}));
    EXPECT_EQ(sajat, QStringList{QStringLiteral("pentavo_teszt")});
    EXPECT_EQ(lista.elemek.value(1).kapcsolat, kapcsolatok[2]);
    // The info text is in lower case: Pentavo_Masik is shown as pentavo_masik, while the host
    // keeps its port.
    EXPECT_EQ(GyVSzocPS::AdatbazisInfo(lista.elemek.value(1)),
              QStringLiteral("kiszolgálónév:127.0.0.1:5433  adatbázis: pentavo_masik"));
    // The instance after the backslash is ignored when the host is compared with the machine's own
    // name, but it stays in the text shown.
    EXPECT_EQ(GyVSzocPS::AdatbazisInfo(lista.elemek.value(3)),
              QStringLiteral("kiszolgálónév:") + gep.toLower() + QStringLiteral("\\peldany  adatbázis: pentavo_gep"));
}

// 105 qualifying offices exceed the limit by five: 0 to 99 are kept, 100 to 104 are cut off and
// levagva tells the caller so.
TEST(GyVSzocPSAdatbazisok, AtMostAHundredInIndexOrder)
{
    QStringList kapcsolatok;
    QList<OfficeEntry> hivatalok;
    for (int i = 0; i < 105; ++i) {
        kapcsolatok << gyvPSPg(QStringLiteral("localhost"), QStringLiteral("pentavo_%1").arg(i));
        hivatalok << gyvPSHivatal(QStringLiteral("H%1").arg(i), i);
    }
    const GyVSzocPS::AdatbazisLista lista = GyVSzocPS::Adatbazisok(hivatalok, kapcsolatok, QString());
    EXPECT_TRUE(lista.levagva);
    ASSERT_EQ(lista.elemek.size(), GyVSzocPS::MaxAdatbazis);
    EXPECT_EQ(lista.elemek.first().katalogus, QStringLiteral("pentavo_0"));
    EXPECT_EQ(lista.elemek.last().katalogus, QStringLiteral("pentavo_99"));
    // Exactly 100 offices are not a cut, even though all 105 connections are still passed; the
    // limit counts entries of the list.
    hivatalok.resize(100);
    EXPECT_FALSE(GyVSzocPS::Adatbazisok(hivatalok, kapcsolatok, QString()).levagva);
}

TEST(GyVSzocPSSzolgaltatas, ValuesOfTheConnectionAndTheTemplate)
{
    // Each expected text reads address, user, password and catalog. The port is 5432 unless the
    // host brings its own, and a missing host or a socket folder becomes localhost. Without a
    // password the user is 0 as well, although the connection names kv. SQLite puts the folder
    // into the address and the file's name into the last place.
    const struct {
        QString kapcsolat;
        const char *config;
    } esetek[] = {
        {gyvPSPg(QStringLiteral("localhost"), QStringLiteral("pentavo_teszt"), QStringLiteral("t$4$k")),
         "jdbc:postgresql://localhost:5432/{0}|kv|t$4$k|pentavo_teszt"},
        // no password: peer or trust authentication
        {gyvPSPg(QStringLiteral("127.0.0.1:5433"), QStringLiteral("pentavo_a")),
         "jdbc:postgresql://127.0.0.1:5433/{0}|0|0|pentavo_a"},
        {gyvPSPg(QString(), QStringLiteral("pentavo_b")), "jdbc:postgresql://localhost:5432/{0}|0|0|pentavo_b"},
        {gyvPSPg(QStringLiteral("/var/run/postgresql"), QStringLiteral("pentavo_c"), QStringLiteral("x")),
         "jdbc:postgresql://localhost:5432/{0}|kv|x|pentavo_c"},
        {QStringLiteral("Provider=SQLite;Data Source=/srv/adat/pentavo_falu.db"),
         "jdbc:sqlite:/srv/adat/{0}|0|0|pentavo_falu.db"},
    };
    // The first password contains $4$, which is also a placeholder. It must come out as typed, so
    // a value already put in may not be searched again; otherwise t$4$k would turn into
    // tpentavo_tesztk.
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.config);
        EXPECT_EQ(
            GyVSzocPS::ConfigSzoveg(QStringLiteral("$1$|$2$|$3$|$4$"), GyVSzocPS::SzolgaltatasAdatai(e.kapcsolat)),
            QString::fromUtf8(e.config));
    }
    // Text around the placeholders, and a "$" that is none, stay.
    GyVSzocPS::Szolgaltatas sz{QStringLiteral("U"), QStringLiteral("L"), QStringLiteral("P"), QStringLiteral("K")};
    // The adjacent placeholders $2$$3$ give LP with nothing lost between them, while $5$ and the
    // lone $$ are copied as they are. The line ends stay CR LF.
    EXPECT_EQ(GyVSzocPS::ConfigSzoveg(QStringLiteral("url=$1$\r\n$5$ $$ $2$$3$\r\ndb=$4$\r\n"), sz),
              QStringLiteral("url=U\r\n$5$ $$ LP\r\ndb=K\r\n"));
}

TEST(GyVSzocPSSzolgaltatas, FilesModesScriptsAndTheirLoop)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // A folder whose name needs quoting.
    const QString mappa = QDir(tmp.path()).filePath(QStringLiteral("pt'ell $(x)"));
    const QString jre = QDir(tmp.path()).filePath(QStringLiteral("jre/bin"));
    ASSERT_TRUE(QDir().mkpath(mappa));
    ASSERT_TRUE(QDir().mkpath(jre));

    QString sablon, hiba;
    EXPECT_FALSE(GyVSzocPS::SablonOlvasas(mappa, &sablon, &hiba));
    EXPECT_EQ(hiba, QStringLiteral("Nem található: ") + QDir(mappa).filePath(QStringLiteral("config_temp.ini")));
    ASSERT_TRUE(gyvPSIras(QDir(mappa).filePath(QStringLiteral("config_temp.ini")), "$1$|$2$|$3$|$4$"));
    ASSERT_TRUE(GyVSzocPS::SablonOlvasas(mappa, &sablon, &hiba));
    EXPECT_EQ(sablon, QStringLiteral("$1$|$2$|$3$|$4$"));

    // config.ini is the owner's only, also in place of a readable one.
    const QString config = QDir(mappa).filePath(QStringLiteral("config.ini"));
    ASSERT_TRUE(gyvPSIras(config, "regi"));
    // The old file is made readable to others first, so ConfigIras has to narrow the rights as
    // well as replace the content.
    QFile::setPermissions(config, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    ASSERT_TRUE(GyVSzocPS::ConfigIras(mappa, QStringLiteral("x|kv|titok|y"), &hiba));
    EXPECT_EQ(gyvPSTartalom(config), QByteArray("x|kv|titok|y"));
    // The mask drops Qt's bits for the current user, which may repeat the owner's. 0x6600 becomes
    // 0x6000, the owner's read and write; a leftover read right for others would give 0x6004 and
    // fail.
    EXPECT_EQ(QFile::permissions(config) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    ASSERT_TRUE(GyVSzocPS::SzkriptekIrasa(mappa, jre + u'/', &hiba)) << hiba.toStdString();
    // The stored scripts hold marks in place of the folders. An apostrophe cannot stand inside
    // single quotes in the shell, so pt'ell becomes pt'\''ell: quote closed, escaped apostrophe,
    // quote opened again.
    const auto golden = [&](const char *nev) {
        QByteArray g = gyvPSTartalom(QStringLiteral(KALVORA_TEST_DATA_DIR "/fixtures/") + QString::fromLatin1(nev));
        g.replace("@MAPPA@", QString(mappa).replace(u'\'', QStringLiteral("'\\''")).toUtf8());
        g.replace("@JRE@", jre.toUtf8());
        return g;
    };
    EXPECT_EQ(gyvPSTartalom(QDir(mappa).filePath(QStringLiteral("runptell.sh"))), golden("runptell.sh"));
    EXPECT_EQ(gyvPSTartalom(QDir(mappa).filePath(QStringLiteral("StartPtellService.sh"))),
              golden("StartPtellService.sh"));
    EXPECT_FALSE(gyvPSTartalom(QDir(mappa).filePath(QStringLiteral("runptell.sh"))).contains("titok"));

    // The stand-in runtime records its arguments; its first run asks for a restart.
    const QString naplo = QDir(tmp.path()).filePath(QStringLiteral("java.log"));
    // The first run finds no file named first, so it creates first and restart.log; the second
    // finds it and leaves restart.log alone. The loop therefore has to run the program twice and
    // then end.
    ASSERT_TRUE(gyvPSIras(QDir(jre).filePath(QStringLiteral("java")),
                          QStringLiteral("#!/bin/sh\n"
                                         "printf '%s|%s|%s\\n' \"$PWD\" \"$1\" \"$2\" >> '%1'\n"
                                         "[ -f first ] || { touch first; touch restart.log; }\n")
                              .arg(naplo)
                              .toUtf8()));
    QFile::setPermissions(QDir(jre).filePath(QStringLiteral("java")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess p;
    // No working directory is set for the process, so the folder recorded from PWD shows that the
    // script itself changes into it.
    p.start(QStringLiteral("/bin/sh"), {QDir(mappa).filePath(QStringLiteral("runptell.sh"))});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString sor = mappa + QStringLiteral("|-jar|") + QDir(mappa).filePath(QStringLiteral("Ptell.jar")) + u'\n';
    EXPECT_EQ(QString::fromUtf8(gyvPSTartalom(naplo)), sor + sor);
    EXPECT_FALSE(QFile::exists(QDir(mappa).filePath(QStringLiteral("restart.log"))));

    // The autostart entry: in the user's config folder, the start script quoted.
    const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    // The variable is redirected before the entry is written, so the test does not touch the
    // autostart folder of the user who runs it.
    qputenv("XDG_CONFIG_HOME", QDir(tmp.path()).filePath(QStringLiteral("config")).toUtf8());
    EXPECT_EQ(GyVSzocPS::AutostartFajl(),
              QDir(tmp.path()).filePath(QStringLiteral("config/autostart/PTellInterface.desktop")));
    EXPECT_TRUE(GyVSzocPS::AutostartIras(mappa, &hiba));
    // A dollar sign needs two backslashes in the entry: the first reading of the value leaves one,
    // and the second, inside the double quotes, takes that off again. The apostrophe needs nothing
    // there.
    EXPECT_EQ(gyvPSTartalom(GyVSzocPS::AutostartFajl()),
              QStringLiteral("[Desktop Entry]\nType=Application\nName=PTellInterface\n"
                             "Exec=/bin/sh \"%1/StartPtellService.sh\"\nTerminal=false\n"
                             "X-GNOME-Autostart-enabled=true\n")
                  .arg(QString(mappa).replace(u'$', QStringLiteral("\\\\$")))
                  .toUtf8());
    // Only EXPECT checks lie between the change and this point, so the old value comes back even
    // after a failure.
    if (xdg.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", xdg);
}

TEST(GyVSzocPSSzolgaltatas, JavaOnThePathWhenNoRuntimeIsChosen)
{
    // With no folder chosen the bare name is left for the shell to find on the path, and it is
    // quoted in the script all the same. With a folder the name is joined to it.
    EXPECT_EQ(GyVSzocPS::JavaProgram(QString()), QStringLiteral("java"));
    EXPECT_EQ(GyVSzocPS::JavaProgram(QStringLiteral("/opt/jre/bin/")), QStringLiteral("/opt/jre/bin/java"));
    EXPECT_EQ(GyVSzocPS::ShellIdezes(QStringLiteral("a'b")), QStringLiteral("'a'\\''b'"));
    EXPECT_TRUE(GyVSzocPS::RunptellSzoveg(QStringLiteral("/p"), QString())
                    .contains(QStringLiteral("    'java' -jar '/p/Ptell.jar'\n")));
}

class GyVSzocPSServiceTest : public KatalogusDbTest {
protected:
    // "<null>" keeps a null result apart from a parameter stored as an empty text.
    QString param(const QString &name)
    {
        const QVariant v = value(QStringLiteral("SELECT ParamStr FROM DBParams WHERE ParamName = ?"), {name});
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
};

TEST_P(GyVSzocPSServiceTest, ParametersMunicipalitiesAndTheArchive)
{
    const QSqlDatabase adb = conn();
    EXPECT_EQ(GyVSzocPS::HatarozatszamMask(adb), QStringLiteral("[FOSZAM]-[ALSZAM]/[EV]."));
    EXPECT_EQ(GyVSzocPS::OnkSzervezet(adb), QString());
    exec(QStringLiteral("INSERT INTO DBParams (ParamName, ParamStr) VALUES ('ONKSZERVEZET', '0711')"));
    // With false the municipality is not written: 9999 is passed only to show that 0711 stays.
    GyVSzocPS::ParameterekIrasa(adb, QStringLiteral("[FOSZAM]/[EV]-[ALSZAM]"), false, QStringLiteral("9999"));
    EXPECT_EQ(param(QStringLiteral("HatarozatszamMask")), QStringLiteral("[FOSZAM]/[EV]-[ALSZAM]"));
    EXPECT_EQ(param(QStringLiteral("ONKSZERVEZET")), QStringLiteral("0711"));
    // With true an empty municipality is stored as an empty text. The apostrophe in the mask has
    // to arrive as data.
    GyVSzocPS::ParameterekIrasa(adb, QStringLiteral("x'y"), true, QString());
    EXPECT_EQ(GyVSzocPS::HatarozatszamMask(adb), QStringLiteral("x'y"));
    EXPECT_EQ(param(QStringLiteral("ONKSZERVEZET")), QString());

    for (const auto &[kod, nev, szotar] : {std::tuple{"0711", "Zalaegerszeg", "TELEPULESI_ONKORMANYZAT"},
                                           {"0101", "Ócsa", "TELEPULESI_ONKORMANYZAT"},
                                           {"0202", "Csabrendek", "TELEPULESI_ONKORMANYZAT"},
                                           {"0303", "Cegléd", "TELEPULESI_ONKORMANYZAT"},
                                           {"9", "Aba", "SZOLGALTATO_NEVE"}})
        exec(QStringLiteral("INSERT INTO PTell_Kodtabla (Kod, Ertek, SzotarTipus) VALUES (?, ?, ?)"),
             {QString::fromUtf8(kod), QString::fromUtf8(nev), QString::fromUtf8(szotar)});
    // "Ócsa" has to sort among the O's, where plain code order would put it after "Zalaegerszeg".
    // "Aba" belongs to another dictionary and must not appear.
    QStringList telepulesek;
    for (const GyVSzocPS::Telepules &t : GyVSzocPS::Telepulesek(adb))
        telepulesek << t.kod + u' ' + t.nev;
    EXPECT_EQ(telepulesek,
              (QStringList{QStringLiteral("0303 Cegléd"), QStringLiteral("0202 Csabrendek"),
                           QStringLiteral("0101 Ócsa"), QStringLiteral("0711 Zalaegerszeg")}));

    // Archived kinds: 2 of the welfare program, 3 of the others.
    exec(QStringLiteral(
        "INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (7001, 'Régi segély', 'P', 2)"));
    exec(QStringLiteral(
        "INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (7002, 'Átmeneti', 'T', 2)"));
    exec(QStringLiteral(
        "INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (7003, 'Gyermek régi', 'P', 3)"));
    // Program 14 sees the kinds of module 2 and program 13 those of module 3. The letter P is
    // shown as Pénzben and T as Természetben.
    QStringList archiv;
    for (const GyVSzocPS::ArchivTamogatas &t : GyVSzocPS::ArchivTamogatasok(adb, 14))
        archiv << QString::number(t.id) + u' ' + t.nev;
    EXPECT_EQ(
        archiv,
        (QStringList{QStringLiteral("7002 Átmeneti / Természetben"), QStringLiteral("7001 Régi segély / Pénzben")}));
    ASSERT_EQ(GyVSzocPS::ArchivTamogatasok(adb, 13).size(), 1);
    // Program 14 may not restore a kind of program 13. The refusal leaves the row archived, since
    // the call with 13 further down still succeeds.
    EXPECT_FALSE(GyVSzocPS::Visszaallitas(adb, 7003, 14));
    EXPECT_TRUE(GyVSzocPS::Visszaallitas(adb, 7001, 14));
    EXPECT_EQ(value(QStringLiteral("SELECT ModulID FROM EllForma WHERE EllFormaID = 7001")).toInt(), 14);
    EXPECT_EQ(GyVSzocPS::ArchivTamogatasok(adb, 14).size(), 1);
    EXPECT_TRUE(GyVSzocPS::Visszaallitas(adb, 7003, 13));
    EXPECT_EQ(value(QStringLiteral("SELECT ModulID FROM EllForma WHERE EllFormaID = 7003")).toInt(), 13);
}

TEST_P(GyVSzocPSServiceTest, ServedDatabasesCommandsAndSignOfLife)
{
    const QSqlDatabase adb = conn();
    const auto soap = [&] {
        QStringList out;
        QSqlQuery q(adb);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT DBName, Elesbe FROM PTell_SoapRequest ORDER BY DBName")));
        while (q.next())
            out << q.value(0).toString() + u' ' + q.value(1).toString();
        return out;
    };
    exec(QStringLiteral("INSERT INTO PTell_SoapRequest (DBName, Elesbe) VALUES ('regi', 0)"));
    // The new list replaces the old rows, so regi goes. The padded name is trimmed and then equals
    // the last one, so four entries give three rows.
    GyVSzocPS::SoapRequestIras(adb, QStringLiteral("pentavo_teszt"),
                               {QStringLiteral("pentavo_teszt"), QStringLiteral(" pentavo_b "), QStringLiteral("o'b"),
                                QStringLiteral("pentavo_b")});
    EXPECT_EQ(soap(),
              (QStringList{QStringLiteral("o'b 1"), QStringLiteral("pentavo_b 1"), QStringLiteral("pentavo_teszt 1")}));
    // The live database's list is left alone.
    GyVSzocPS::SoapRequestIras(adb, QStringLiteral("pentavo_eles"), {QStringLiteral("x")});
    // Had the call for pentavo_eles been carried out, the single row x would have replaced the
    // three.
    EXPECT_EQ(soap().size(), 3);

    // Commands: every database of the list; one that cannot be opened is named, the rest get it.
    QTemporaryDir tmp;
    GyVSzocPS::Adatbazis sajat;
    sajat.nev = QStringLiteral("Saját (teszt)");
    sajat.kapcsolat = this->db->connectionString();
    GyVSzocPS::Adatbazis hianyzo;
    hianyzo.nev = QStringLiteral("Hiányzó (pentavo_x.db)");
    hianyzo.kapcsolat = QStringLiteral("Provider=SQLite;Data Source=")
        + QDir(tmp.path()).filePath(QStringLiteral("pentavo_x.db"));
    // The missing database comes first, so the command read back from the second shows that a
    // failure does not end the round.
    for (int job : {GyVSzocPS::JobLeallit, GyVSzocPS::JobUjraindit}) {
        EXPECT_EQ(GyVSzocPS::JobIras({hianyzo, sajat}, job), QStringList{hianyzo.nev});
        EXPECT_EQ(value(QStringLiteral("SELECT JOB FROM PTell_WSPARAMS")).toInt(), job);
    }
    // SQLite by default creates a missing file on opening, so JobIras has to avoid leaving an
    // empty database behind.
    EXPECT_FALSE(QFile::exists(QDir(tmp.path()).filePath(QStringLiteral("pentavo_x.db"))));

    // Sign of life: asked only when no question is pending.
    EXPECT_FALSE(GyVSzocPS::PingValasz(adb).isValid());
    exec(QStringLiteral("UPDATE PTell_WSPARAMS SET ask = 0, ping = ?"),
         {d().dateTimeToSql(QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7)))});
    EXPECT_EQ(GyVSzocPS::PingValasz(adb), QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7)));
    // Asking at ask 0 sets it to 1, and the earlier answer of 05:06:07 counts no more.
    GyVSzocPS::PingKerdes(adb);
    EXPECT_EQ(value(QStringLiteral("SELECT ask FROM PTell_WSPARAMS")).toInt(), 1);
    EXPECT_FALSE(GyVSzocPS::PingValasz(adb).isValid());
    exec(QStringLiteral("UPDATE PTell_WSPARAMS SET ping = ?"),
         {d().dateTimeToSql(QDateTime(QDate(2025, 3, 4), QTime(5, 6, 8)))});
    // With ask still 1 this second question must change nothing; asked anew, it would throw away
    // the answer of 05:06:08 that has just been stored.
    GyVSzocPS::PingKerdes(adb);
    EXPECT_EQ(GyVSzocPS::PingValasz(adb), QDateTime(QDate(2025, 3, 4), QTime(5, 6, 8)));
}

KALVORA_DB_TEST_SUITE(GyVSzocPSServiceTest);
