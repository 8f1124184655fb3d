// The services below the administration windows, without the windows: rights groups and
// grants, user accounts and staff links, the connection check, the change-log page; on both
// engines.

#include "AdminTestSupport.h"

#include "common/model/administration/ChangeLogService.h"
#include "common/model/administration/ConnectionService.h"
#include "common/model/administration/RightsGroupService.h"
#include "common/model/administration/UserService.h"
#include "common/model/base/ProgramIdentity.h"
#include "platform/data/Dataset.h"

#include <QFileInfo>

using namespace admintest;

// Runs the administration services directly against a database and checks what they leave in the
// tables. The base fixture has already connected a data module, created the schema and added the
// first administrator, so each test starts from those rows. A test seeds its own rows through
// exec, grant or addUser, calls the service, then reads the result back with plain SQL or compares
// the returned lists. The password rules and the connection check need no seeded rows.
class AdminServicesTest : public AdministratorDbTest {
protected:
    // Reads the table itself instead of asking the service, so a write is not checked by the code
    // that made it. The sort by JogID lets callers compare against a fixed list.
    QList<int> grantsOf(int group, int type = 14)
    {
        QSqlQuery q(conn());
        q.prepare(QStringLiteral("SELECT JogID FROM AdmJogCsop WHERE CsoportID=? AND TipusID=? ORDER BY JogID"));
        q.addBindValue(group);
        q.addBindValue(type);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QList<int> out;
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
};

TEST_P(AdminServicesTest, GrantsAreReplacedWithoutTouchingUnlistedHiddenRights)
{
    exec(QStringLiteral("INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES "
                        "(13050, 'Rejtett egy', 14, 8192, 0)"));
    exec(QStringLiteral("INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES "
                        "(13051, 'Rejtett kettő', 14, 8192, 0)"));
    grant(3, 1);
    grant(3, 2);
    grant(3, 13050);
    grant(3, 13051);
    grant(3, 1, 12); // another program's grant

    const RightsGroupService service(conn());
    // The list names 13050 (an administrator's list) but not 13051; 1 and 13050 are ticked.
    service.runInTransaction([&] { service.writeGrants(3, 14, {13050}, {1, 13050}); });
    // Right 2 was granted but not ticked, so it goes; 13050 is hidden but listed and ticked, so it
    // stays; 13051 is hidden and unlisted, so it survives although nobody ticked it.
    EXPECT_EQ(grantsOf(3), QList<int>({1, 13050, 13051}));
    // The same right number under program type 12 is a separate grant: the replacement has to
    // filter by type as well as by group.
    EXPECT_EQ(grantsOf(3, 12), QList<int>({1}));
    // The argument order differs here: grants takes the type first, while writeGrants and
    // deleteVisibleGrants take the group first.
    EXPECT_EQ(service.grants(14, 3), QSet<int>({1, 13050, 13051}));
    // A null group has no grants and yields an empty set.
    EXPECT_TRUE(service.grants(14, QVariant()).isEmpty());

    // A failing insert (the right granted twice) rolls the whole write back.
    EXPECT_THROW(service.runInTransaction([&] { service.writeGrants(3, 14, {}, {2, 2}); }), DatasetError);
    // Right 2 is absent although its first insert had no duplicate yet, and right 1 is back
    // although it was not in the new list: deletes and inserts are undone together.
    EXPECT_EQ(grantsOf(3), QList<int>({1, 13050, 13051}));

    service.runInTransaction([&] { service.deleteVisibleGrants(3, 14); });
    EXPECT_EQ(grantsOf(3), QList<int>({13050, 13051}));
}

TEST_P(AdminServicesTest, RightsProgramTypesAndTheNextRightNumber)
{
    // The hidden right gets the higher number on purpose: the next number for type 14 must be
    // 13951, so hidden rights count towards the highest.
    exec(QStringLiteral("INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES "
                        "(13950, 'Álláshely', 14, 8192, 0)"));
    exec(QStringLiteral("INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES "
                        "(13945, 'Zárás', 14, 8192, 1)"));
    const RightsGroupService service(conn());
    QStringList names;
    for (const RightsGroupService::Right &r : service.rights(8192, false))
        names << r.name;
    EXPECT_TRUE(names.contains(QStringLiteral("Zárás")));
    EXPECT_FALSE(names.contains(QStringLiteral("Álláshely")));
    names.clear();
    // With true the hidden right is listed too. By plain character code Á would sort after B, so
    // the order needs language-aware comparison.
    for (const RightsGroupService::Right &r : service.rights(8192, true))
        names << r.name;
    // Hungarian order: Á with A, before B.
    EXPECT_LT(names.indexOf(QStringLiteral("Álláshely")), names.indexOf(QStringLiteral("Beállítások")));

    QStringList byName, byType;
    for (const auto &t : service.programTypes(RightsGroupService::ProgramOrder::ByName))
        byName << t.prgName;
    for (const auto &t : service.programTypes(RightsGroupService::ProgramOrder::ByType))
        byType << QString::number(t.tipusID);
    EXPECT_EQ(byName.first(), QStringLiteral("Gyermekvédelem"));
    // Types sort as numbers; as text, 12 would come before 6. Only the first five are compared, so
    // further types may follow.
    EXPECT_EQ(byType.mid(0, 5),
              QStringList({QStringLiteral("6"), QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14"),
                           QStringLiteral("15")}));

    // One above the highest of the type; the start of the type's range for a type without any.
    EXPECT_EQ(service.nextRightID(14), 13951);
    // The test adds rights of type 14 only, so the numbers for the other types depend on the
    // seeded rights and the range starts.
    EXPECT_EQ(service.nextRightID(15), 14033);
    EXPECT_EQ(service.nextRightID(3), 2000);
    EXPECT_EQ(service.nextRightID(1), 34);
}

TEST_P(AdminServicesTest, NewPasswordRulesInTheOrderTheUserIsTold)
{
    using Input = PasswordCheck::Input;
    struct Case {
        const char *what;
        QString password, password2;
        bool warning;
        Input focus;
        QString message;
    };
    // The first two rows also hold differing passwords, yet the missing entry is reported: the
    // blank checks come before the comparison. Equality respects case (titok, titoK), while the
    // guessable check ignores it (KOVACS against kovacs).
    const QList<Case> cases{
        {"none given", QString(), QStringLiteral("x"), true, Input::Password,
         QStringLiteral("A(z) \"Jelszó\" mező kitöltése kötelező!")},
        {"not confirmed", QStringLiteral("titok"), QStringLiteral("  "), true, Input::Password2,
         QStringLiteral("A(z) \"'Jelszó megerősítés'\" mező kitöltése kötelező!")},
        {"not the same", QStringLiteral("titok"), QStringLiteral("titoK"), false, Input::Password2,
         QStringLiteral("A megadott jelszók nem egyeznek meg!")},
        {"the login name", QStringLiteral("KOVACS"), QStringLiteral("KOVACS"), false, Input::Password,
         QStringLiteral("A megadott jelszó túl könnyen kitalálható!")},
        {"the full name's first nine letters", QStringLiteral("kovács jó"), QStringLiteral("kovács jó"), false,
         Input::Password, QStringLiteral("A megadott jelszó túl könnyen kitalálható!")},
        {"fine", QStringLiteral("Titok-1"), QStringLiteral("Titok-1"), false, Input::None, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const UserService::PasswordProblem p = UserService::checkNewPassword(
            c.password, c.password2, QStringLiteral("kovacs"), QStringLiteral("Kovács József"));
        EXPECT_EQ(p.message, c.message);
        EXPECT_EQ(p.focus, c.focus);
        // An accepted password has no message, so its warning flag carries no meaning and is not
        // compared.
        if (!c.message.isEmpty()) {
            EXPECT_EQ(p.warning, c.warning);
        }
    }
    // Exactly the minimum length passes and one character fewer fails; building both from the
    // constant keeps the boundary right if it changes.
    EXPECT_TRUE(UserService::checkPasswordLength(QString(MinPasswordLength, QLatin1Char('x'))).ok());
    EXPECT_EQ(UserService::checkPasswordLength(QString(MinPasswordLength - 1, QLatin1Char('x'))).message,
              QStringLiteral("A(z) \"Jelszó\" mező hossza nem lehet kevesebb mint: %1.").arg(MinPasswordLength));
}

TEST_P(AdminServicesTest, StaffLinkMovesToTheChosenMember)
{
    const int user = addUser(QStringLiteral("kiss"), QStringLiteral("kiss-j"), QStringLiteral("Kiss Anna"),
                             QDateTime::currentDateTime().addYears(1));
    // A null that still carries the int type, bound to store NULL in UserID.
    const QVariant noUser(QMetaType(QMetaType::Int));
    // This member starts out linked to the user, so linkStaff has to clear an old link as well as
    // set the new one.
    exec(QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, TipusID, Aktiv, UserID) VALUES (?, 1, 1, ?)"),
         {QStringLiteral("Őri Ödön"), user});
    exec(QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, TipusID, Aktiv, UserID) VALUES (?, 1, 1, ?)"),
         {QStringLiteral("Oláh Ottó"), noUser});
    const UserService service(conn());
    QStringList names;
    int olah = 0;
    for (const UserService::StaffMember &m : service.staff(14)) {
        names << m.text;
        if (m.text.startsWith(QStringLiteral("Oláh")))
            olah = m.dolgozoID;
    }
    // Hungarian order: O before Ő.
    EXPECT_EQ(names,
              QStringList({QStringLiteral("Oláh Ottó | Munkaköre: Ügyintéző"),
                           QStringLiteral("Őri Ödön | Munkaköre: Ügyintéző")}));
    // The same two staff rows exist, but the list depends on the program type asked for.
    EXPECT_TRUE(service.staff(13).isEmpty());

    service.linkStaff(user, olah, 14);
    EXPECT_EQ(value(QStringLiteral("SELECT UserID FROM Dolgozo WHERE DolgozoID=?"), {olah}).toInt(), user);
    EXPECT_TRUE(
        value(QStringLiteral("SELECT UserID FROM Dolgozo WHERE DolgozoNev=?"), {QStringLiteral("Őri Ödön")}).isNull());
}

TEST_P(AdminServicesTest, ConnectionCheckOpensWhatExistsAndCreatesNothing)
{
    const ConnectionCheck ok = CheckConnectionString(db->connectionString());
    EXPECT_TRUE(ok.connected) << ok.error.toStdString();

    const QString missing = path(QStringLiteral("nincs.db"));
    const ConnectionCheck none = CheckConnectionString(QStringLiteral("Provider=SQLite;Data Source=") + missing);
    EXPECT_FALSE(none.connected);
    EXPECT_EQ(none.error, QStringLiteral("Az adatbázisfájl nem található: ") + missing);
    // SQLite normally creates a missing file on opening, so the check must look for the file
    // first.
    EXPECT_FALSE(QFileInfo::exists(missing));

    // A file that is no database is refused with the engine's reason.
    const QString text = path(QStringLiteral("szoveg.db"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The content must not be empty, as SQLite accepts an empty file as a new database. The
        // inner block closes the file, and so flushes it, before the check opens it.
        f.write(QByteArray(4096, 'x'));
    }
    const ConnectionCheck bad = CheckConnectionString(QStringLiteral("Provider=SQLite;Data Source=") + text);
    EXPECT_FALSE(bad.connected);
    EXPECT_FALSE(bad.error.isEmpty());
}

TEST_P(AdminServicesTest, ChangeLogPageShowsTheProgramsRecentEntriesNewestFirst)
{
    const Dialect &d = Dialect::of(conn());
    const QDateTime now = QDateTime::currentDateTime();
    // Dates go through the dialect so that they are stored in the form the engine's queries
    // expect. The version is repeated in the content to make each entry findable in the page.
    const auto add = [&](int id, const QString &version, const QDateTime &published, const QString &modul) {
        exec(QStringLiteral("INSERT INTO ChangeLog (ID, Version, Content, PublishDate, Modul) VALUES (?, ?, ?, ?, ?)"),
             {id, version, QStringLiteral("Tartalom ") + version, d.dateTimeToSql(published), modul});
    };
    // Modul lists program types with a comma on both sides of each number. Entries 1 and 2 should
    // show; entry 3 names the program but is seven months old, and entry 4 is recent but names
    // only type 12.
    add(1, QStringLiteral("1.1"), now.addDays(-10), QStringLiteral(",14,"));
    add(2, QStringLiteral("1.2"), now.addDays(-2), QStringLiteral(",12,14,"));
    add(3, QStringLiteral("1.0"), now.addMonths(-7), QStringLiteral(",14,"));
    add(4, QStringLiteral("9.9"), now.addDays(-1), QStringLiteral(",12,"));
    const QString page = ChangeLogPage(conn(), programIdentity().ProgramType);
    EXPECT_TRUE(page.startsWith(QStringLiteral("<html><head>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<b><u>Verzió: 1.2</u></b>")));
    EXPECT_LT(page.indexOf(QStringLiteral("Tartalom 1.2")), page.indexOf(QStringLiteral("Tartalom 1.1")));
    EXPECT_FALSE(page.contains(QStringLiteral("Tartalom 1.0")));
    EXPECT_FALSE(page.contains(QStringLiteral("Tartalom 9.9")));
    EXPECT_TRUE(page.endsWith(QStringLiteral("</body></html>")));
}

// TEST_P only defines the tests; they run once the suite is instantiated with its parameters.
KALVORA_DB_TEST_SUITE(AdminServicesTest);
