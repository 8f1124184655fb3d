/*
 * Checks how field values are remembered in the settings, so that a new record can start with
 * values from an earlier one. A flag named owner_set_field says whether a field takes part; the
 * value goes under owner_field, with a separate Null flag beside it. The first three tests
 * exercise the flag and the value on their own. The last one runs SetDefaultFields, which combines
 * them: it stores the flagged fields of a record being edited, before the post, and loads them
 * into the next appended one. Every test works on a temporary settings folder and an in-memory
 * dataset.
 */
#include "common/model/base/RegistryField.h"

#include "platform/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>

#include <gtest/gtest.h>

namespace {

// The section all the tests write to; fileText() also uses it to find the file.
const QString FieldValuesSection = QStringLiteral("Classes\\TfrmUgyfel");

} // namespace

// A private settings folder and a program key in it.
class RegistryFieldTest : public ::testing::Test {
protected:
    // The folder variable has to be set before a test calls key(), so that the key is opened in
    // the temporary folder.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv(SettingsFolderVariable, m_dir.path().toUtf8());
    }
    void TearDown() override { qunsetenv(SettingsFolderVariable); }

    // Each call gives a separate key object on the same program key, which lets a test write
    // through one and read through another.
    static SettingsKey key() { return SettingsKey::program(QStringLiteral("Teszt")); }

    // The text of the program key's file after writing it out.
    static QString fileText(SettingsKey &ri)
    {
        ri.sync();
        QFile f(ri.fileName(FieldValuesSection));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // An in-memory list with a field of every kind that has a stored form.
    static std::unique_ptr<Dataset> makeDataset()
    {
        auto ds = std::make_unique<Dataset>();
        // SetDefaultFields gets no owner name, so the dataset's object name supplies the
        // "quMaster" prefix of the stored names. Changing it here would break the literal names in
        // the tests.
        ds->setObjectName(QStringLiteral("quMaster"));
        ds->addField(QStringLiteral("Nev"), FieldKind::String, 40);
        ds->addField(QStringLiteral("Megj"), FieldKind::Memo);
        ds->addField(QStringLiteral("Kor"), FieldKind::Integer);
        ds->addField(QStringLiteral("Azon"), FieldKind::LargeInt);
        ds->addField(QStringLiteral("Aktiv"), FieldKind::Boolean);
        ds->addField(QStringLiteral("Arany"), FieldKind::Float);
        ds->addField(QStringLiteral("Osszeg"), FieldKind::Currency);
        ds->addField(QStringLiteral("Datum"), FieldKind::Date);
        ds->addField(QStringLiteral("Rogzitve"), FieldKind::DateTime);
        ds->addField(QStringLiteral("Ido"), FieldKind::Time);
        // The one read-only field. It has no entry in kindCases() and serves the SetDefaultFields
        // test.
        ds->addField(QStringLiteral("Zarolt"), FieldKind::String, 10).setReadOnly(true);
        ds->createDataSet();
        ds->open();
        return ds;
    }

    QTemporaryDir m_dir;
};

namespace {

struct KindCase {
    const char *field;
    QVariant value;
};

// Values that a careless text form would damage: accented letters, a line break, a number beyond
// 32 bits, 0.1 with no exact binary form, money with four decimals, a leap day and times with
// seconds.
QList<KindCase> kindCases()
{
    return {
        {"Nev", QString::fromUtf8("Kovács Éva")},
        {"Megj", QStringLiteral("hosszú\nszöveg")},
        {"Kor", 42},
        {"Azon", qlonglong(9000000000LL)},
        {"Aktiv", true},
        {"Arany", 0.1},
        {"Osszeg", QVariant::fromValue(*Currency::parse(QStringLiteral("123456789012,3456")))},
        {"Datum", QDate(2024, 2, 29)},
        {"Rogzitve", QDateTime(QDate(2024, 3, 5), QTime(10, 30, 15))},
        {"Ido", QTime(23, 59, 58)},
    };
}

} // namespace

// The first flag argument chooses reading (true) or writing (false). The second is the default
// when reading and the value to store when writing.
TEST_F(RegistryFieldTest, FlagNamedByOwnerSetAndFieldWithoutRegardToCase)
{
    SettingsKey ri = key();
    auto ds = makeDataset();
    const Field *nev = ds->fieldByName(QStringLiteral("Nev"));

    // Nothing is stored yet, so the two reads simply return their defaults, true and then false.
    EXPECT_TRUE(SetRegistryField(ri, FieldValuesSection, QStringLiteral("dbgMaster"), true, true, nev));
    EXPECT_FALSE(SetRegistryField(ri, FieldValuesSection, QStringLiteral("dbgMaster"), true, false, nev));

    EXPECT_FALSE(SetRegistryField(ri, FieldValuesSection, QStringLiteral("dbgMaster"), false, false, nev));
    EXPECT_TRUE(ri.valueExists(FieldValuesSection, QStringLiteral("DBGMASTER_SET_NEV")));
    // The default is true, so false can only come from the stored flag, found here under an all
    // lower-case name.
    EXPECT_FALSE(ri.readBool(FieldValuesSection, QStringLiteral("dbgmaster_set_nev"), true));
    // The overload that takes the field's name as text reaches the same flag.
    EXPECT_FALSE(
        SetRegistryField(ri, FieldValuesSection, QStringLiteral("dbgMaster"), true, true, QStringLiteral("NEV")));
    // Writing answers false whatever it writes.
    EXPECT_FALSE(SetRegistryField(ri, FieldValuesSection, QStringLiteral("dbgMaster"), false, true, nev));
    EXPECT_TRUE(SetRegistryField(ri, FieldValuesSection, QStringLiteral("dbgMaster"), true, false, nev));
    // The name keeps the letter case of the first write, and true is stored as 1.
    EXPECT_TRUE(fileText(ri).contains(QStringLiteral("dbgMaster_set_Nev=1")));
}

TEST_F(RegistryFieldTest, ValuesComeBackInTheFieldsKind)
{
    // Writing is done in a block of its own, so the first key object is gone before a second one
    // reads the values back.
    auto ds = makeDataset();
    {
        SettingsKey ri = key();
        for (const KindCase &c : kindCases()) {
            // The value argument is used in both directions, so a modifiable copy of the constant
            // case is passed.
            QVariant v = c.value;
            RegistryFieldvalue(ri, FieldValuesSection, QStringLiteral("quMaster"), v, false, QVariant(),
                               ds->fieldByName(QString::fromLatin1(c.field)));
        }
    }
    SettingsKey ri = key();
    for (const KindCase &c : kindCases()) {
        const Field *f = ds->fieldByName(QString::fromLatin1(c.field));
        QVariant v;
        RegistryFieldvalue(ri, FieldValuesSection, QStringLiteral("quMaster"), v, true, QVariant(), f);
        EXPECT_EQ(v, c.value) << c.field << ": " << v.toString().toStdString();
        // A value that is not NULL must store its flag as off. The default of true makes a missing
        // flag fail.
        EXPECT_FALSE(
            ri.readBool(FieldValuesSection, QStringLiteral("quMaster_%1Null").arg(QString::fromLatin1(c.field)), true))
            << c.field;
    }
    const QString text = fileText(ri);
    // Fixed forms, whatever the machine's locale: money exact with a decimal point.
    EXPECT_TRUE(text.contains(QStringLiteral("quMaster_Osszeg=123456789012.3456"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("quMaster_Datum=2024-02-29"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("quMaster_Kor=42"))) << text.toStdString();
}

TEST_F(RegistryFieldTest, NullFlagAndMissingValues)
{
    SettingsKey ri = key();
    auto ds = makeDataset();
    const Field *kor = ds->fieldByName(QStringLiteral("Kor"));
    const Field *datum = ds->fieldByName(QStringLiteral("Datum"));

    // Nothing stored: the caller's default as it is.
    QVariant v = 5;
    RegistryFieldvalue(ri, FieldValuesSection, QStringLiteral("quMaster"), v, true, QStringLiteral("alap"), kor);
    EXPECT_EQ(v, QVariant(QStringLiteral("alap")));
    RegistryFieldvalue(ri, FieldValuesSection, QStringLiteral("quMaster"), v, true, QVariant(), kor);
    EXPECT_TRUE(v.isNull());

    // A NULL value: the flag on, no value left behind; reading gives NULL whatever the default.
    v = 7;
    // Stores 7 first, so that the NULL written next has a value to remove.
    RegistryFieldvalue(ri, FieldValuesSection, QStringLiteral("quMaster"), v, false, QVariant(), kor);
    v = QVariant();
    RegistryFieldvalue(ri, FieldValuesSection, QStringLiteral("quMaster"), v, false, QVariant(), kor);
    EXPECT_TRUE(ri.readBool(FieldValuesSection, QStringLiteral("quMaster_KorNull"), false));
    EXPECT_FALSE(ri.valueExists(FieldValuesSection, QStringLiteral("quMaster_Kor")));
    v = 3;
    // The stored Null flag wins over both the default 9 and the 3 already in the variable.
    RegistryFieldvalue(ri, FieldValuesSection, QStringLiteral("quMaster"), v, true, 9, kor);
    EXPECT_TRUE(v.isNull());

    // The flag off but the value missing or unreadable: the default in the field's kind, now
    // for dates.
    ri.writeBool(FieldValuesSection, QStringLiteral("quMaster_KorNull"), false);
    // The NULL write removed the value, so the default is used. With a flag present it is
    // converted to the field's kind: the text "12" becomes the number 12.
    RegistryFieldvalue(ri, FieldValuesSection, QStringLiteral("quMaster"), v, true, QStringLiteral("12"), kor);
    EXPECT_EQ(v, QVariant(12));
    ri.writeBool(FieldValuesSection, QStringLiteral("quMaster_DatumNull"), false);
    ri.writeString(FieldValuesSection, QStringLiteral("quMaster_Datum"), QStringLiteral("nem dátum"));
    // The stored text is no date. The given default, 1 January 2000, is passed over and the result
    // is today's date.
    RegistryFieldvalue(ri, FieldValuesSection, QStringLiteral("quMaster"), v, true, QDate(2000, 1, 1), datum);
    EXPECT_EQ(v, QVariant(QDate::currentDate()));
}

TEST_F(RegistryFieldTest, DefaultFieldsOnlyForFlaggedFieldsWhileEditing)
{
    SettingsKey ri = key();
    auto ds = makeDataset();
    // Covers each kind of flag: on for "Nev", "Osszeg" (in other letter case), "Datum" and
    // "Zarolt", off for "Kor", and absent for the remaining fields.
    ri.writeBool(FieldValuesSection, QStringLiteral("quMaster_set_Nev"), true);
    ri.writeBool(FieldValuesSection, QStringLiteral("QUMASTER_SET_OSSZEG"), true);
    ri.writeBool(FieldValuesSection, QStringLiteral("quMaster_set_Kor"), false);
    ri.writeBool(FieldValuesSection, QStringLiteral("quMaster_set_Datum"), true);
    ri.writeBool(FieldValuesSection, QStringLiteral("quMaster_set_Zarolt"), true);

    // Browsing: nothing is written.
    SetDefaultFields(ri, FieldValuesSection, ds.get(), false);
    // All flags are set by now, but the dataset is not being edited, so not even a Null flag
    // appears.
    EXPECT_FALSE(ri.valueExists(FieldValuesSection, QStringLiteral("quMaster_NevNull")));

    ds->append();
    ds->fieldByName(QStringLiteral("Nev"))->setValue(QStringLiteral("Kiss"));
    ds->fieldByName(QStringLiteral("Kor"))->setValue(30);
    ds->fieldByName(QStringLiteral("Osszeg"))->setValue(QVariant::fromValue(Currency::fromRaw(15000)));
    // Has to run while the record is still being edited; after the post the dataset is browsing
    // and the call would write nothing.
    SetDefaultFields(ri, FieldValuesSection, ds.get(), false); // before the post
    ds->post();

    // "Kor" has a value but its flag is off, and "Megj" has no flag, so neither leaves anything
    // behind.
    EXPECT_FALSE(ri.valueExists(FieldValuesSection, QStringLiteral("quMaster_Kor")));
    EXPECT_FALSE(ri.valueExists(FieldValuesSection, QStringLiteral("quMaster_KorNull")));
    EXPECT_FALSE(ri.valueExists(FieldValuesSection, QStringLiteral("quMaster_Megj")));
    // "Datum" and "Zarolt" are flagged but were left empty, so they are stored as NULL. Being
    // read-only does not keep a field from being stored.
    EXPECT_TRUE(ri.readBool(FieldValuesSection, QStringLiteral("quMaster_DatumNull"), false));
    EXPECT_TRUE(ri.readBool(FieldValuesSection, QStringLiteral("quMaster_ZaroltNull"), false));

    // A new record inherits the flagged values; a NULL one and unflagged fields stay empty;
    // a read-only field is passed over.
    ri.writeString(FieldValuesSection, QStringLiteral("quMaster_Zarolt"), QStringLiteral("x"));
    ds->append();
    SetDefaultFields(ri, FieldValuesSection, ds.get(), true);
    // The appended record starts empty, so these values come from the settings stored before the
    // last post.
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("Kiss"));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Osszeg"))->asCurrency(), Currency::fromRaw(15000));
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("Kor"))->isNull());
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("Datum"))->isNull());
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("Zarolt"))->isNull());
    ds->cancel();

    // Browsing: nothing is read.
    SetDefaultFields(ri, FieldValuesSection, ds.get(), true);
    // The call must not switch a browsing dataset into editing in order to fill its fields.
    EXPECT_EQ(ds->state(), DatasetState::Browse);
}
