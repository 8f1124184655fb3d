/*
 * Lets a test put legal persons into the tables by statement or enter them through an open window,
 * and read them back as short joined strings that compare in one step. SetUp creates the
 * settlement, the street and the company form first, because both ways use their keys. The window
 * helpers follow one another: a legal person is started, then each site or account is opened,
 * filled and saved into the window's buffer, and save at last stores the whole. Statements bypass
 * the window's checks, so they can also create data that the window would refuse.
 */
#pragma once
// The fixture of the legal persons register tests: the register fixture with a settlement, a
// street, a company form and legal persons with sites and accounts added by statement, the
// move routines registered, and the municipal window opened as the welfare program's.

#include "tests/common/cim/CimTestSupport.h"

#include "common/model/legalpersons/JogiSzemelyRoutines.h"
#include "common/model/legalpersons/JogiSzemelyService.h"
#include "common/ui/legalpersons/JogiSzemelyekOnk.h"
#include "platform/data/Dialect.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestFields.h"

namespace jogitest {

// A site as a row of the buffer or the table.
struct Telephely {
    // An invalid value means the fixture's street when the site is typed into the window;
    // addTelephely binds the value as it stands.
    QVariant utca;
    QString hazszam;
    bool szekhely = false;
    bool szamlazasi = false;
    // The initializer lets a test list only the first members, as in {m_utca, "1"}, and leave the
    // rest at their defaults.
    QString hrsz = {};
    // 0 is an address by street and house number, 1 one by parcel number.
    int mod = 0;
};

class JogiSzemelyTest : public cimtest::CimTest {
protected:
    void SetUp() override
    {
        CimTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        registerJogiSzemelyRoutines();
        // The program type is shared by the whole process and a test may change it, so it is set
        // again before each one.
        programIdentity().ProgramType = 14;
        // The settlement and the street have to exist before a site is added, the company form
        // before a legal person.
        m_telepules = addTelepules(QStringLiteral("Nagyváros"), QStringLiteral("1234"), QVariant());
        m_utca = addUtca(QStringLiteral("Fő"), addJelleg(QStringLiteral("utca")), QStringLiteral("utca"));
        m_forma = insert(QStringLiteral("TarsasagiForma"), {QStringLiteral("Nev"), QStringLiteral("Aktiv")},
                         {QStringLiteral("Korlátolt felelősségű társaság"), 1}, QStringLiteral("TarsasagiFormaID"));
    }

    // A null that still has the type int, for binding an empty number column.
    static QVariant nullInt() { return QVariant(QMetaType::fromType<int>()); }

    int addJogiSzemely(const QString &nev, bool aktiv = true, const QVariant &utalasTipus = nullInt())
    {
        return insert(QStringLiteral("JogiSzemely"),
                      {QStringLiteral("Nev"), QStringLiteral("TarsasagiFormaID"), QStringLiteral("Aktiv"),
                       QStringLiteral("PugyUtalasTipusID")},
                      {nev, m_forma, aktiv ? 1 : 0, utalasTipus}, QStringLiteral("JogiSzemelyID"));
    }
    int addTelephely(int jsz, const Telephely &t)
    {
        // The mode decides what is stored: in mode 0 the parcel number is bound as null, otherwise
        // the street and the house number are, even if the caller filled them in.
        const bool kozterulet = t.mod == 0;
        return insert(QStringLiteral("JSzTelephely"),
                      {QStringLiteral("JogiSzemelyID"), QStringLiteral("TelephelyNev"), QStringLiteral("TelepulesID"),
                       QStringLiteral("UtcaID"), QStringLiteral("Hazszam"), QStringLiteral("Hrsz"),
                       QStringLiteral("CimBeallitas"), QStringLiteral("Elsodleges"), QStringLiteral("SzamlazasiCim")},
                      {jsz, QStringLiteral("T"), m_telepules, kozterulet ? t.utca : nullInt(),
                       kozterulet ? QVariant(t.hazszam) : QVariant(QMetaType::fromType<QString>()),
                       kozterulet ? QVariant(QMetaType::fromType<QString>()) : QVariant(t.hrsz), t.mod,
                       t.szekhely ? 1 : 0, t.szamlazasi ? 1 : 0},
                      QStringLiteral("TelephelyID"));
    }
    int addSzamla(int jsz, const QString &szamla, bool elsodleges)
    {
        return insert(QStringLiteral("JSzBszla"),
                      {QStringLiteral("JogiSzemelyID"), QStringLiteral("SzamlaSzam"), QStringLiteral("Elsodleges")},
                      {jsz, szamla, elsodleges ? 1 : 0}, QStringLiteral("SzamlaszamID"));
    }
    int addUtalasTipus(const QString &nev)
    {
        return insert(QStringLiteral("PugyUtalasTipus"), {QStringLiteral("PugyUtalasTipus")}, {nev},
                      QStringLiteral("PugyUtalasTipusID"));
    }
    int count(const QString &sql, const QVariantList &binds = {}) { return value(sql, binds).toInt(); }

    FormPtr<TfrmJogiSzemelyekOnk> open()
    {
        return openForm(CreateForm<TfrmJogiSzemelyekOnk>(nullptr, m_admin, 0, FormStyleMDIChild));
    }

    // Starts a new legal person with its name and company form.
    void ujJogiSzemely(TfrmJogiSzemelyekOnk *w, const QString &nev)
    {
        press(w, w->dbgMaster, Qt::Key_F2);
        // A fatal check in a helper ends the helper only; the test that called it goes on.
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        type(w->edNev, nev);
        EXPECT_TRUE(enterField(w->quMaster, QStringLiteral("TarsasagiFormaID"), m_forma));
    }
    // Adds a site through the window's buttons; the result of its save.
    bool ujTelephely(TfrmJogiSzemelyekOnk *w, const Telephely &t, const QString &email = {})
    {
        w->TelephelyUj();
        EXPECT_EQ(w->quTelephely->state(), DatasetState::Insert);
        setTelephely(w, t, email);
        return w->TelephelyMent();
    }
    void setTelephely(TfrmJogiSzemelyekOnk *w, const Telephely &t, const QString &email = {})
    {
        const auto enter = [w](const char *name, const QVariant &value) {
            EXPECT_TRUE(enterField(w->quTelephely, QString::fromLatin1(name), value)) << name;
        };
        // The mode shows either the street and house number or the parcel number: what the other
        // mode shows is entered first and left behind by the switch, as by a clerk who changed
        // his mind.
        const auto street = [&] {
            enter("CimBeallitas", 0);
            // A test that does not care about the street leaves it invalid and gets the one from
            // SetUp.
            enter("UtcaID", t.utca.isValid() ? t.utca : QVariant(m_utca));
            if (!t.hazszam.isEmpty())
                enter("Hazszam", t.hazszam);
        };
        const auto parcel = [&] {
            enter("CimBeallitas", 1);
            if (!t.hrsz.isEmpty())
                enter("Hrsz", t.hrsz);
        };
        enter("TelepulesID", m_telepules);
        // The wanted mode is entered last, since the last value of CimBeallitas is the one saved.
        // With mode 0 and both numbers given, the parcel number goes in first and the street after
        // it.
        if (t.mod == 0) {
            if (!t.hrsz.isEmpty())
                parcel();
            street();
        } else {
            if (!t.hazszam.isEmpty())
                street();
            parcel();
        }
        // The flags are only ever ticked, not cleared: false leaves what the window or the stored
        // row already has.
        if (t.szekhely)
            enter("Elsodleges", true);
        if (t.szamlazasi)
            enter("SzamlazasiCim", true);
        if (!email.isEmpty())
            enter("EMail", email);
    }
    bool ujSzamla(TfrmJogiSzemelyekOnk *w, const QString &szamla, bool elsodleges = false)
    {
        w->BszlaUj();
        EXPECT_EQ(w->quBankszamla->state(), DatasetState::Insert);
        // The number is typed into the masked edit itself, so the window's own check and grouping
        // take part.
        EXPECT_TRUE(retypeMasked(w->edSzamlaSzam, szamla));
        if (elsodleges) {
            EXPECT_TRUE(enterField(w->quBankszamla, QStringLiteral("Elsodleges"), true));
        }
        return w->BszlaMent();
    }
    void save(TfrmJogiSzemelyekOnk *w) { press(w, w->edNev, Qt::Key_F7); }

    // "Hazszam|Elsodleges|SzamlazasiCim" of a legal person's stored sites, by key.
    QStringList telephelyek(int jsz)
    {
        QSqlQuery q(conn());
        // The fourth part is the parcel number. It is empty for a street address, which is why the
        // expected strings end in a bar: "1|1|1|".
        q.prepare(QStringLiteral("SELECT Hazszam, Elsodleges, SzamlazasiCim, Hrsz FROM JSzTelephely "
                                 "WHERE JogiSzemelyID = ? ORDER BY TelephelyID"));
        q.addBindValue(jsz);
        EXPECT_TRUE(q.exec());
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
        return out;
    }
    QStringList szamlak(int jsz)
    {
        QSqlQuery q(conn());
        q.prepare(QStringLiteral("SELECT SzamlaSzam, Elsodleges FROM JSzBszla WHERE JogiSzemelyID = ? "
                                 "ORDER BY SzamlaszamID"));
        q.addBindValue(jsz);
        EXPECT_TRUE(q.exec());
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1|%2").arg(q.value(0).toString(), q.value(1).toString());
        return out;
    }

    int m_telepules = 0;
    int m_utca = 0;
    int m_forma = 0;
};

// Valid account numbers (check digits right) of 16 and 24 digits.
inline const QString JoSzamla16 = QStringLiteral("1177300900000000");
// Each group of eight must give a multiple of ten with the weights 9, 7, 3, 1 repeated: 11773009
// gives 9+7+21+7+27+0+0+9 = 80, and zeros give 0. This number is the 16-digit one with eight more
// zeros, yet the two count as different accounts.
inline const QString JoSzamla24 = QStringLiteral("117730090000000000000000");

} // namespace jogitest
