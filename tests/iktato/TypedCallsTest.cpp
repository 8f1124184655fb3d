// The registry's routines called from C++ through their typed functions and from a script by
// name run the same bodies: each pair below gives the same result on the same data.

#include "registry/model/numbering/IktRutinok.h"
#include "registry/model/numbering/IktSzamozas.h"
#include "registry/model/numbering/IktatoLogRoutines.h"
#include "tests/iktato/IktatoTestDb.h"

// Each registry operation is run twice on one test database, once through its typed C++ function
// and once through hiv, which takes the routine's name and a map of "@" parameters, and the two
// outcomes are compared. Both ways share conn, so the second call works on what the first one left
// behind: a counter is expected to move on by one, while refusals and lookups are expected to
// match. The helpers read saved rows back as text, so that rows written by the two ways can be
// compared as lists. Within a test the order counts, since documents, remedies and journal rows
// hang on the case inserted first.
class TypedCallsTest : public IktatoDbTest {
protected:
    // A new object is made for each call, so nothing kept in it can carry a number over from one
    // call to the next.
    IktSzamozas szamozas() { return IktSzamozas(conn); }

    // The case's columns a save sets, as text.
    QStringList ugyOszlopai(qint64 id)
    {
        // The case's ID and number are left out on purpose: the two cases being compared differ in
        // exactly those.
        QSqlQuery q = runTestSql(conn,
                                 str("SELECT IFEv, IFSavID, IFIktatoKonyvID, IFSzervEgysegID, IktAllapotID, Aktiv, "
                                     "IFTargy FROM IktFoszam WHERE IktFoszamID = ?"),
                                 {id});
        QStringList out;
        // A missing row gives an empty list, and two empty lists are equal, so callers check that
        // both saves succeeded first. The bound 7 has to follow the select list. A NULL column
        // turns into empty text here.
        if (q.next())
            for (int i = 0; i < 7; ++i)
                out << q.value(i).toString();
        return out;
    }

    QStringList jogorvoslat(qint64 alszamID)
    {
        QSqlQuery q = runTestSql(conn,
                                 str("SELECT IAJogElsofokuHatosag, IAJogFellebbezes, IAJogBiroi, RogzitoID "
                                     "FROM IktAlszamJogorvoslat WHERE IktAlszamID = ?"),
                                 {alszamID});
        QStringList out;
        // NULL gets a word of its own, so that a column saved as NULL is told apart from one
        // holding 0 or empty text.
        if (q.next())
            for (int i = 0; i < 4; ++i)
                out << (q.value(i).isNull() ? str("NULL") : q.value(i).toString());
        return out;
    }
};

TEST_P(TypedCallsTest, NumberingGivesTheSameByNameAndTyped)
{
    // Cases: the band's numbers run on across both ways, with the same columns set.
    const IktSzamozasEredmeny tipusos = szamozas().insertCase(2026, sav1, ugy());
    // An assertion that ends the test, because the ID in this result is used for the row
    // comparison and for the documents further down.
    ASSERT_TRUE(tipusos.ok()) << tipusos.message.toStdString();
    const RoutineResult nevvel = hiv(str("IktFoszamFelvitel"),
                                     {{str("@Evszam"), 2026}, {str("@SavID"), sav1}, {str("@Mezok"), ugy()}});
    ASSERT_TRUE(nevvel.ok()) << nevvel.message.toStdString();
    EXPECT_EQ(tipusos.number, 301);
    // Parameters go in with "@" but results are read back without it. The typed call took 301 from
    // the band, so the call by name must get 302.
    EXPECT_EQ(ki(nevvel, str("IFFoszam")).toLongLong(), 302);
    EXPECT_EQ(ugyOszlopai(tipusos.id), ugyOszlopai(ki(nevvel, str("IktFoszamID")).toLongLong()));

    // A refusal: the same code and message.
    runTestSql(conn, str("INSERT INTO IktEvzaras (IktLezartEv) VALUES (2027)"));
    const IktSzamozasEredmeny tilt = szamozas().insertCase(2027, sav1, ugy());
    const RoutineResult tiltNevvel = hiv(str("IktFoszamFelvitel"),
                                         {{str("@Evszam"), 2027}, {str("@SavID"), sav1}, {str("@Mezok"), ugy()}});
    // The code is pinned to a fixed value as well as compared, since two equal but wrong codes
    // would pass the comparison alone.
    EXPECT_EQ(tilt.code, IktSzamozasHiba::Elutasitva);
    EXPECT_EQ(tilt.code, tiltNevvel.code);
    EXPECT_EQ(tilt.message, tiltNevvel.message);

    // Collective numbers follow the highest saved collective: with none saved between, both ways
    // give the same number; the same refusal.
    const IktSzamozasEredmeny gyujto = szamozas().takeCollectiveNumber(2026, konyv);
    ASSERT_TRUE(gyujto.ok()) << gyujto.message.toStdString();
    const RoutineResult gyujtoNevvel = hiv(
        str("IktUjGetGyujtoFoszam"),
        {{str("@Evszam"), 2026}, {str("@IktatoKonyvID"), konyv}, {str("@Mod"), 1}, {str("@NextGyujto"), 0}});
    ASSERT_TRUE(gyujtoNevvel.ok()) << gyujtoNevvel.message.toStdString();
    EXPECT_EQ(ki(gyujtoNevvel, str("NextGyujto")).toLongLong(), gyujto.number);
    const IktSzamozasEredmeny rosszEv = szamozas().takeCollectiveNumber(2025, konyv);
    const RoutineResult rosszEvNevvel = hiv(
        str("IktUjGetGyujtoFoszam"),
        {{str("@Evszam"), 2025}, {str("@IktatoKonyvID"), konyv}, {str("@Mod"), 1}, {str("@NextGyujto"), 0}});
    EXPECT_EQ(rosszEv.code, IktSzamozasHiba::Elutasitva);
    EXPECT_EQ(rosszEv.code, rosszEvNevvel.code);
    // The number is compared even though the call was refused, so a caller reading NextGyujto
    // after a refusal sees the same value either way.
    EXPECT_EQ(rosszEv.number, ki(rosszEvNevvel, str("NextGyujto")).toLongLong());

    // Documents: sub-numbers run on; keys of an unknown pair are refused alike.
    const IktSzamozasEredmeny irat1 = szamozas().insertDocument(tipusos.id, irat());
    const RoutineResult irat2 = hiv(str("IktAlszamFelvitel"),
                                    {{str("@IktFoszamID"), tipusos.id}, {str("@Mezok"), irat()}});
    ASSERT_TRUE(irat1.ok() && irat2.ok()) << irat1.message.toStdString() << irat2.message.toStdString();
    EXPECT_EQ(irat1.number, 1);
    EXPECT_EQ(ki(irat2, str("IAAlszam")).toLongLong(), 2);
    // The table and its column do exist, as ugyOszlopai reads them, so existing is not enough for
    // a pair to be accepted.
    const IktSzamozasEredmeny kulcs = szamozas().nextTablaID(str("IktFoszam"), str("IktFoszamID"));
    const RoutineResult kulcsNevvel = hiv(
        str("GetNextTablaID"), {{str("@TablaNev"), str("IktFoszam")}, {str("@IDOszlop"), str("IktFoszamID")}});
    EXPECT_EQ(kulcs.code, IktSzamozasHiba::Elutasitva);
    EXPECT_EQ(kulcs.code, kulcsNevvel.code);
    EXPECT_EQ(kulcs.message, kulcsNevvel.message);
}

TEST_P(TypedCallsTest, RegistryRoutinesGiveTheSameByNameAndTyped)
{
    const qint64 ugyID = szamozas().insertCase(2026, sav1, ugy()).id;
    // Two documents under one case give each way its own row to write, so the second save cannot
    // hide the first.
    const qint64 irat1 = szamozas().insertDocument(ugyID, irat()).id;
    const qint64 irat2 = szamozas().insertDocument(ugyID, irat()).id;
    ASSERT_GT(irat2, 0);

    // Remedies: the same row from the same values.
    runTestSql(conn, str("INSERT INTO IktElsofokuHatosag (ID, Kod, MEGNEVEZES) VALUES (3, '3', 'Jegyző')"));
    // The three values cover the conversions: 3 is saved as it is, while -1 and 0 both end up as
    // NULL, as the list expected below shows.
    const QVariantMap ertekek{{str("IAJogElsofokuHatosag"), 3}, {str("IAJogFellebbezes"), -1}, {str("IAJogBiroi"), 0}};
    const RoutineResult tipusos = IktRutinok::jogorvoslatMent(conn, irat1, ertekek, 5);
    QVariantMap params{{str("@IktAlszamID"), irat2}, {str("@RogzitoID"), 5}};
    // The typed function takes bare column names and the routine takes them with "@", so
    // IAJogBiroi becomes @IAJogBiroi. Building one map from the other keeps the values identical.
    for (auto it = ertekek.cbegin(); it != ertekek.cend(); ++it)
        params.insert(str("@") + it.key(), it.value());
    const RoutineResult nevvel = hiv(str("IktJogorvoslatMent"), params);
    ASSERT_TRUE(tipusos.ok() && nevvel.ok()) << tipusos.message.toStdString() << nevvel.message.toStdString();
    EXPECT_EQ(jogorvoslat(irat1), QStringList({str("3"), str("NULL"), str("NULL"), str("5")}));
    EXPECT_EQ(jogorvoslat(irat1), jogorvoslat(irat2));
    // No document has this ID. The call by name leaves out the values too, and must still end with
    // the same code.
    EXPECT_EQ(IktRutinok::jogorvoslatMent(conn, 999999, ertekek, 5).code,
              hiv(str("IktJogorvoslatMent"), {{str("@IktAlszamID"), 999999}}).code);

    // Tables that are not the connection's own temporary ones are refused alike.
    EXPECT_EQ(IktRutinok::kapjakTemp(conn, str("Iktkapjak"), irat1, 1, 5).code, IktRutinHiba::HibasTabla);
    EXPECT_EQ(hiv(str("IktkapjaktempCreate"),
                  {{str("@AlszamID"), irat1}, {str("@mode"), 1}, {str("@TablaNev"), str("Iktkapjak")}})
                  .code,
              IktRutinHiba::HibasTabla);
    EXPECT_EQ(IktRutinok::tagokMozgatasa(conn, IktRutinok::Tagok::Leveltar, str("IktLeveltarozotagok"), 1, 1).code,
              IktRutinHiba::HibasTabla);
    EXPECT_EQ(hiv(str("IktLeveltaritagoktemp"),
                  {{str("@SZTABLE"), str("IktLeveltarozotagok")}, {str("@IktLeveltarID"), 1}, {str("@NSTATE"), 1}})
                  .code,
              IktRutinHiba::HibasTabla);

    // The filing plan: a year before the first deletable one is kept either way.
    EXPECT_EQ(IktRutinok::tervTorles(conn, 2009, false).code, IktRutinHiba::KorabbiEv);
    EXPECT_EQ(hiv(str("IktIrattariTervTorles"), {{str("@Ev"), 2009}, {str("@Megtart"), 0}}).code,
              IktRutinHiba::KorabbiEv);
    // The typed order is new year, earlier year, user, matching @Ev, @regiev and @UserID. The call
    // by name then runs on a 2026 plan the typed call has already worked on, and must still report
    // the same retval.
    const RoutineResult terv = IktRutinok::tervGeneralas(conn, 2026, 2025, 5);
    const RoutineResult tervNevvel = hiv(
        str("IktIratarijelgeneral"),
        {{str("@Ev"), 2026}, {str("@UserID"), 5}, {str("@regiev"), 2025}, {str("@retval"), 0}});
    ASSERT_TRUE(terv.ok() && tervNevvel.ok()) << terv.message.toStdString() << tervNevvel.message.toStdString();
    EXPECT_EQ(ki(terv, str("retval")), ki(tervNevvel, str("retval")));
    // For this routine and the next two only agreement is checked, with no particular code
    // expected.
    EXPECT_EQ(IktRutinok::aktualisKodok(conn, 2026).code,
              hiv(str("Iktaktualiskozpontiiratarijel"), {{str("@Ev"), 2026}}).code);
    EXPECT_EQ(IktRutinok::tetelekKarbantartasa(conn).code, hiv(str("IktFoszamkarbantartirattarijel"), {}).code);
    EXPECT_EQ(IktRutinok::kozpontiTervAtforgatas(conn, 2026, 2025).code,
              hiv(str("IktKozpontiIratarijelatforgatasa"), {{str("@Ev"), 2026}, {str("@regiev"), 2025}}).code);

    // The journal of a new case: a row each way, and 1 for a case that is not there.
    const int naplo = one(str("SELECT COUNT(*) FROM IktFoszamNaplo WHERE IktFoszamID = ?"), {ugyID}).toInt();
    EXPECT_EQ(IktatoLog::foszamNaplo(conn, ugyID).code, 0);
    EXPECT_EQ(hiv(str("InsertIKtfoszam"), {{str("@IktFoszamID"), ugyID}}).code, 0);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszamNaplo WHERE IktFoszamID = ?"), {ugyID}).toInt(), naplo + 2);
    EXPECT_EQ(IktatoLog::foszamNaplo(conn, ugyID + 100).code, 1);
    EXPECT_EQ(hiv(str("InsertIKtfoszam"), {{str("@IktFoszamID"), ugyID + 100}}).code, 1);

    // Disposal items: a table that is not the kind's own is refused alike.
    EXPECT_EQ(IktatoLog::selejtezendo(conn, 1, str("IktLeveltaritetelek"), 1, 2026, 1).code, 1);
    EXPECT_EQ(hiv(str("iktselejtezendo"),
                  {{str("@selectev"), 2026},
                   {str("@SZTABLE"), str("IktLeveltaritetelek")},
                   {str("@IktTablaID"), 1},
                   {str("@NSTATE"), 1},
                   {str("@parameter"), 1}})
                  .code,
              1);
}

// TEST_P bodies run only once their suite is instantiated, so this has to name the same fixture
// class as the tests above.
KALVORA_DB_TEST_SUITE(TypedCallsTest);
