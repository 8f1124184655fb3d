// The attachment lines: appended with ";" and a line break, removed as whole lines whatever the
// letter case (every occurrence, never a line that only ends alike), and the files that are
// refused before the desktop is asked: missing folder or file, programs, scripts, desktop
// entries and anything with the executable bit.

#include "registry/ui/registration/CsatoltAllomanyok.h"
#include "tests/support/TestText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CsatoltAllomanyTest, LinesAreAppendedAndRemovedWhole)
{
    const QString a = str("C:\\Iratok\\Határozat 2026.pdf");
    QString memo = CsatoltAllomany::hozzaad(QString(), a);
    EXPECT_EQ(memo, a + str(";\r\n"));
    memo = CsatoltAllomany::hozzaad(memo, str("C:\\x\\b.pdf"));
    memo = CsatoltAllomany::hozzaad(memo, str("C:\\x\\ab.pdf"));
    memo = CsatoltAllomany::hozzaad(memo, a);
    EXPECT_EQ(CsatoltAllomany::sorok(memo).size(), 4);
    // A memo typed without a closing break still gets its own line.
    EXPECT_EQ(CsatoltAllomany::hozzaad(str("x;"), str("y")), str("x;\r\ny;\r\n"));

    struct Eset {
        const char *nev;
        QString sor;
        QStringList marad;
    } const esetek[] = {
        {"both copies, any case", str("c:\\iratok\\határozat 2026.PDF;"), {str("C:\\x\\b.pdf;"), str("C:\\x\\ab.pdf;")}},
        {"whole line only", str("C:\\x\\b.pdf;"), {a + str(";"), str("C:\\x\\ab.pdf;"), a + str(";")}},
        {"not listed", str("C:\\nincs.pdf;"), CsatoltAllomany::sorok(memo)},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        EXPECT_EQ(CsatoltAllomany::sorok(CsatoltAllomany::torol(memo, e.sor)), e.marad);
    }
    // A last line without its break goes too; a line with regex characters is taken literally.
    EXPECT_EQ(CsatoltAllomany::torol(str("a;\r\n(b)*.txt;"), str("(b)*.txt;")), str("a;\r\n"));
    EXPECT_EQ(CsatoltAllomany::utvonal(a + str(";")), a);
    EXPECT_EQ(CsatoltAllomany::utvonal(str("")), str(""));
}

TEST(CsatoltAllomanyTest, ProgramsScriptsAndMissingFilesAreRefusedBeforeTheDesktopIsAsked)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto fajl = [&](const char *nev, bool futtathato = false, const QByteArray &tartalom = "adat") {
        const QString p = dir.filePath(str(nev));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tartalom);
        f.close();
        if (futtathato)
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return p;
    };
    const QString pdf = fajl("Határozat 2026.pdf", false, "%PDF-1.4\n");
    struct Eset {
        const char *nev;
        QString ut;
        QString uzenet;
    } const esetek[] = {
        {"a document", pdf, QString()},
        {"missing file", dir.filePath(str("nincs.pdf")), str("Az állomány nem található!")},
        {"missing folder", dir.filePath(str("nincs/ilyen.pdf")), str("Az elérési út nem létezik!")},
        {"executable bit", fajl("level.pdf", true), QString()},
        {"shell script", fajl("inditas.sh", false, "#!/bin/sh\necho x\n"), QString()},
        {"desktop entry", fajl("megnyit.desktop", false, "[Desktop Entry]\nExec=x\n"), QString()},
        {"windows program", fajl("setup.EXE"), QString()},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        const bool tiltott = e.uzenet.isEmpty() && e.ut != pdf;
        EXPECT_EQ(CsatoltAllomany::akadaly(e.ut), tiltott ? CsatoltAllomany::nemNyithato(e.ut) : e.uzenet);
    }
    EXPECT_EQ(CsatoltAllomany::nemNyithato(str("/a/b.sh")), str("A(z) '/a/b.sh' nem nyitható meg csatolmányként."));
    EXPECT_EQ(CsatoltAllomany::nincsAlkalmazas(str("/a/b.xyz")),
              str("Nincs alkalmazás társítva az adott kiterjesztéshez (.xyz)!"));
}
