// The code builder and the subject macros on both engines: the code's template filled from the
// branch's group, the item number and the disposal years (blanks for missing rows); the
// subject's client, address and tax-object macros with their case rules.

#include "tests/programs/tavrin/irattar/IrattarijelTestSupport.h"

#include "database/Routines.h"
#include "registry/model/archive/MakroKiertekelo.h"

using namespace irattartest;

// Tests two text builders against database rows: the filing code put together from a template, and
// the subject line with its macros. Tables of cases hold the inputs beside the expected text, and
// the fixture adds the clients with their addresses. Where a builder writes into the caller's
// string, the loop starts it with old text to show that it is replaced. One test also runs the
// routine that generates the local plan and compares its stored codes with the builder's, which
// keeps the two in step.
class MakroKiertekeloTest : public IrattarijelTest {
protected:
    // A client with an address (a NULL part where the text is null); its id.
    qint64 ugyfel(const char *nev, const QVariant &utca, const QVariant &hazszam)
    {
        exec(str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES (?)"), {str(nev)});
        const qint64 id = lastID("UgyfelID", "SzeUgyfel");
        exec(str("INSERT INTO CimTelepules (TelepulesNev, IrSzam) VALUES ('Kaposvár', '7400')"));
        const qint64 telep = lastID("TelepulesID", "CimTelepules");
        // Stays invalid when there is no street, and so goes into the address row as NULL.
        QVariant utcaID;
        if (!utca.isNull()) {
            exec(str("INSERT INTO CimUtca (TelepulesID, KozteruletNev, UtcaNev) VALUES (?, ?, ?)"),
                 {telep, utca, utca});
            utcaID = lastID("UtcaID", "CimUtca");
        }
        // The address is marked as the primary one. Its type is the smallest existing ID, so the
        // fixture does not depend on a fixed key in CimTipus.
        exec(str("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID, UtcaID, Hazszam) "
                 "VALUES (?, (SELECT MIN(ID) FROM CimTipus), 1, ?, ?, ?)"),
             {id, telep, utcaID, hazszam});
        return id;
    }
};

using MakroKiertekeloOnBothEnginesTest = MakroKiertekeloTest;

TEST(MakroKiertekelo, MacroReplacementIgnoresCase)
{
    EXPECT_EQ(MakroKiertekelo::MakroCsere(str("<a> x <A> <a>"), str("<A>"), str("1")), str("1 x 1 1"));
    // The template fixes the order of the parts in the codes below: group letter, item number,
    // disposal years.
    EXPECT_EQ(MakroKiertekelo::KodSablon, str("<Focsoport><Ugykorszam><Selejtev>"));
}

TEST_P(MakroKiertekeloOnBothEnginesTest, CodeBuilderFillsTheTemplate)
{
    // The branch belongs to group gK and has its own name X1. The last check of this test expects
    // K110, that is K, 1 and 10 years, so the letter comes from the group and X1 has no part in
    // it.
    exec(str("INSERT INTO IktAgazatok (AgazatCsoportID, AGAgazat, AGNev, ev) VALUES (?, 'X1', 'Nincs csoport', 2026)"),
         {gK});
    const qint64 csoportNelkul = lastID("IktAgazatID", "IktAgazatok");
    exec(str("UPDATE IktAgazatCsoport SET ACBetu = 'Q' WHERE AgazatCsoportID = ?"), {gM});
    // K, 042 and 10 give K04210. A missing or unknown branch leaves one blank in front, and a
    // missing or unknown disposal code one blank at the end, so the known parts are kept. Blanks
    // around the number are trimmed.
    const struct {
        const char *eset;
        QVariant agazat;
        const char *szam;
        QVariant selejt;
        const char *kod;
    } esetek[] = {
        {"group K, 10 years", k1, "042", s10, "K04210"},
        {"trimmed number", k1, " 042 ", s10, "K04210"},
        {"no disposal code", k1, "042", QVariant(), "K042 "},
        {"unknown disposal code", k1, "042", 999999, "K042 "},
        {"branch without a row", 999999, "042", s10, " 04210"},
        {"no branch", QVariant(), "042", s10, " 04210"},
        {"another group", m2, "007", s15, "Q00715"},
        {"changed disposal code", k1, "042", s15, "K04215"},
    };
    for (const auto &e : esetek) {
        QString kod = str("régi");
        // lt15 goes in with every row, yet K04210 has no trace of it: the transfer code does not
        // enter the result.
        BuildArchiveItemCode(str(e.szam), 2026, e.agazat, kod, lt15, e.selejt, conn());
        EXPECT_EQ(kod, str(e.kod)) << e.eset;
    }
    // The year is not used; the program's connection is the default.
    EXPECT_EQ(BuildArchiveItemCode(str("042"), k1, QVariant(), s10, conn()), str("K04210"));
    EXPECT_EQ(BuildArchiveItemCode(str("1"), csoportNelkul, QVariant(), s10, conn()), str("K110"));
}

// The local plan made from the central one holds the codes the code builder gives its items:
// group letter, number, disposal years, a blank for a code without years.
TEST_P(MakroKiertekeloOnBothEnginesTest, GeneratedItemsCarryTheCodeBuildersCodes)
{
    const qint64 ag = kozpontiAgazat(kozpontiCsoport(2026, "P", "Pénzügy"), "P", 1, "Adóügyek");
    // Aktualis holds the disposal code. XX is the case without years and must give P003 with a
    // blank behind it.
    for (const auto &[szam, aktualis] : {std::pair{"042", "10"}, std::pair{"007", "15"}, std::pair{"003", "XX"}})
        exec(str("INSERT INTO IktIrattariJelkozos (IktAgazatID, ACBetu, ugykorszam, Megnevezes, Aktualis, Kijelol, "
                 "Aktiv, Ev, KellLt, Lt) VALUES (?, 'P', ?, 'Tétel', ?, 1, 1, 2026, 0, '-')"),
             {ag, str(szam), str(aktualis)});
    const RoutineResult r = RoutineRegistry::instance().call(
        conn(), str("IktIratarijelgeneral"),
        {{str("Ev"), 2026}, {str("UserID"), m_admin}, {str("Mod"), 0}, {str("regiev"), 2025}, {str("retval"), 0}});
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    QSqlQuery q(conn());
    ASSERT_TRUE(q.exec(str("SELECT Kod, Ugykorszam, IktAgazatID, LtID, selejtid FROM IktIrattariJel "
                           "WHERE Bmjel = 1 ORDER BY Ugykorszam")));
    QStringList kodok;
    while (q.next()) {
        kodok << q.value(0).toString();
        // The builder gets the stored row's own number, branch and disposal key, so a difference
        // means that the routine and the builder have drifted apart.
        EXPECT_EQ(q.value(0).toString(),
                  BuildArchiveItemCode(q.value(1).toString(), q.value(2), q.value(3), q.value(4), conn()))
            << q.value(1).toString().toStdString();
    }
    // The fixed list is needed as well: with no rows the loop would check nothing, and both sides
    // could be wrong alike.
    EXPECT_EQ(kodok, (QStringList{str("P003 "), str("P00715"), str("P04210")}));
}

TEST_P(MakroKiertekeloOnBothEnginesTest, SubjectMacrosFollowTheirRules)
{
    // A full address, one without a house number and one without a street. The last two must give
    // an empty address rather than a part of one.
    const qint64 teljes = ugyfel("Kiss Anna", str("Fő utca"), str("5"));
    const qint64 hazszamNelkul = ugyfel("Nagy Béla", str("Kossuth utca"), QVariant());
    const qint64 utcaNelkul = ugyfel("Tóth Éva", QVariant(), str("3"));
    exec(str("INSERT INTO JogiSzemely (Nev) VALUES ('Jelző Kft.')"));
    const qint64 jogi = lastID("JogiSzemelyID", "JogiSzemely");
    // A macro is taken up when the subject holds its exact spelling, and then its other spellings
    // are replaced too: <ugyfel> alone stays, while <Ugyfel> <UGYFEL> both change. A legal person
    // goes before the client and brings no address. Without a known client or legal person both
    // client macros stay as they are, whereas <Adotargy> without a value becomes empty text.
    const struct {
        const char *targy;
        const char *adotargy;
        qint64 ugyfel;
        qint64 jogi;
        const char *eredmeny;
    } esetek[] = {
        {"<Ugyfel> – <Ugyfelcim>", "", teljes, 0, "Kiss Anna – 7400 Kaposvár Fő utca 5"},
        {"<Ugyfel> – <Ugyfelcim>", "", hazszamNelkul, 0, "Nagy Béla – "},
        {"<Ugyfelcim>!", "", utcaNelkul, 0, "!"},
        {"<ugyfel> kérelme", "", teljes, 0, "<ugyfel> kérelme"},
        {"<Ugyfel> <UGYFEL>", "", teljes, 0, "Kiss Anna Kiss Anna"},
        {"<Ugyfel>", "", teljes, jogi, "Jelző Kft."},
        {"<Ugyfel>, <Ugyfelcim>", "", 0, jogi, "Jelző Kft., "},
        {"Adó: <Adotargy> <adotargy>", "Ház 12", 0, 0, "Adó: Ház 12 Ház 12"},
        {"<Ugyfel> <Ugyfelcim> <Adotargy>", "", 0, 0, "<Ugyfel> <Ugyfelcim> "},
        {"<Ugyfel> <Ugyfelcim>", "", 999999, 0, "<Ugyfel> <Ugyfelcim>"},
        {"<Ugyfel>", "", -5, -7, "<Ugyfel>"},
        {"Tárgy", "", teljes, 0, "Tárgy"},
    };
    for (const auto &e : esetek) {
        QString eredmeny = str("régi");
        FillSubjectMacros(str(e.targy), str(e.adotargy), e.ugyfel, eredmeny, e.jogi, conn());
        EXPECT_EQ(eredmeny, str(e.eredmeny)) << e.targy << " " << e.ugyfel << " " << e.jogi;
    }
}

KALVORA_DB_TEST_SUITE(MakroKiertekeloOnBothEnginesTest);
