// Field and date helpers: weekends and month days as tables, Boolean display texts, remembered
// field values, captions of a field's controls and lookup combo boxes.

#include "common/model/base/RegistryField.h"
#include "platform/ui/DBControls.h"
#include "registry/ui/base/IktFieldControls.h"
#include "registry/model/base/IktFuncMezo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>
#include <memory>

TEST(IktFuncMezo, WeekendDaysAreSkipped)
{
    const struct {
        int days;
        QDate start;
        int expected;
    } cases[] = {
        {2, QDate(2026, 3, 12), 4}, // Thursday + 2 is Saturday
        {4, QDate(2026, 3, 4), 5}, // Wednesday + 4 is Sunday
        {1, QDate(2026, 3, 10), 1}, // Tuesday + 1 is Wednesday
        {1, QDate(2026, 3, 13), 3}, // Friday + 1 is Saturday
        {2, QDate(2026, 3, 13), 3}, {3, QDate(2026, 3, 13), 3}, {0, QDate(2026, 3, 14), 2}, // a Saturday itself
    };
    for (const auto &c : cases)
        EXPECT_EQ(SkipWeekend(c.days, c.start), c.expected) << c.days << " " << c.start.toString().toStdString();
}

TEST(IktFuncMezo, MonthDaysFollowTheMonthsLength)
{
    const struct {
        int month, day;
        bool valid;
    } cases[] = {
        {4, 31, false}, {12, 31, true}, {2, 28, true}, {2, 29, false}, {1, 31, true},
        {6, 30, true},  {6, 31, false}, {0, 1, false}, {13, 1, false}, {3, 0, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsValidMonthDay(c.month, c.day), c.valid) << c.month << "/" << c.day;
}

TEST(IktFuncMezo, BooleanTextsComeFromTheDisplayValues)
{
    Dataset ds;
    ds.addField(QStringLiteral("Nyilv"), FieldKind::Boolean)
        .setDisplayValues(QStringLiteral("Nyilvántartható;Nemtartható nyílván"));
    ds.addField(QStringLiteral("Aktiv"), FieldKind::Boolean);
    ds.addField(QStringLiteral("Nev"), FieldKind::String, 20).setDisplayValues(QStringLiteral("Van;Nincs"));
    ds.createDataSet();
    const Field *nyilv = ds.fieldByName(QStringLiteral("Nyilv"));
    const Field *aktiv = ds.fieldByName(QStringLiteral("Aktiv"));
    const Field *nev = ds.fieldByName(QStringLiteral("Nev"));
    const QVariant null(QMetaType::fromType<bool>());
    const struct {
        const Field *field;
        QVariant value;
        const char *text;
    } cases[] = {
        {nyilv, true, "Nyilvántartható"},
        {nyilv, false, "Nemtartható nyílván"},
        {nyilv, null, "Nemtartható nyílván"},
        {aktiv, true, "Igen"},
        {aktiv, false, "Nem"},
        {aktiv, null, "Nem"},
        {nev, true, "Igen"}, // display values count only for a Boolean field
        {nullptr, true, "Igen"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetBoolFieldDisplayText(c.field, c.value), QString::fromUtf8(c.text)) << c.text;

    EXPECT_EQ(VarToIgenNem(true), QStringLiteral("Igen"));
    EXPECT_EQ(VarToIgenNem(false), QStringLiteral("Nem"));
    EXPECT_EQ(VarToIgenNem(null), QStringLiteral("Nem"));
    EXPECT_EQ(VarToIgenNem(QVariant()), QStringLiteral("Nem"));
}

// A new record takes the remembered values of the marked fields only.
TEST(IktFuncMezo, RememberedFieldValuesComeBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv(SettingsFolderVariable, dir.path().toUtf8());
    SettingsKey ri = SettingsKey::program(QStringLiteral("Teszt iktatás"));
    const QString section = QStringLiteral("Classes\\TfrmIktFoszam");

    Dataset ds;
    ds.setObjectName(QStringLiteral("quMaster"));
    ds.addField(QStringLiteral("Szam"), FieldKind::Integer);
    ds.addField(QStringLiteral("Kelt"), FieldKind::Date);
    ds.addField(QStringLiteral("Ures"), FieldKind::Integer);
    ds.addField(QStringLiteral("Jeloletlen"), FieldKind::Integer);
    ds.createDataSet();
    ds.open();
    for (const char *name : {"Szam", "Kelt", "Ures"})
        SetRegistryField(ri, section, QStringLiteral("quMaster"), false, true, QString::fromLatin1(name));

    ds.append();
    ds.fieldByName(QStringLiteral("Szam"))->setAsInteger(42);
    ds.fieldByName(QStringLiteral("Kelt"))->setAsDate(QDate(2026, 3, 12));
    ds.fieldByName(QStringLiteral("Jeloletlen"))->setAsInteger(7);
    SetDefaultFields(ri, section, &ds, false);
    ds.post();

    ds.append();
    ds.fieldByName(QStringLiteral("Ures"))->setAsInteger(5);
    SetDefaultFields(ri, section, &ds, true);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Szam"))->asInteger(), 42);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Kelt"))->asDateTime().date(), QDate(2026, 3, 12));
    // A remembered NULL is not put into the field; it reads back as NULL.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Ures"))->asInteger(), 5);
    QVariant value;
    RegistryFieldvalue(ri, section, QStringLiteral("quMaster"), value, true, 99,
                       ds.fieldByName(QStringLiteral("Ures")));
    EXPECT_TRUE(value.isNull());
    // The unmarked field is neither written nor read.
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("Jeloletlen"))->isNull());
    RegistryFieldvalue(ri, section, QStringLiteral("quMaster"), value, true, 99,
                       ds.fieldByName(QStringLiteral("Jeloletlen")));
    EXPECT_EQ(value.toInt(), 99);
    ds.cancel();
    qunsetenv(SettingsFolderVariable);
}

TEST(IktFuncMezo, CaptionAndVisibilityFollowTheField)
{
    Dataset ds;
    ds.addField(QStringLiteral("IFTargy"), FieldKind::String, 50);
    ds.addField(QStringLiteral("Surgos"), FieldKind::Boolean);
    ds.createDataSet();
    ds.open();
    DataSource source(&ds);

    QWidget form;
    auto *edTargy = new DBEdit(&form);
    edTargy->setDataSource(&source);
    edTargy->setDataField(QStringLiteral("IFTargy"));
    auto *lTargy = new QLabel(QStringLiteral("Tárgy"), &form);
    lTargy->setBuddy(edTargy);
    auto *cbSurgos = new DBCheckBox(&form);
    cbSurgos->setDataSource(&source);
    cbSurgos->setDataField(QStringLiteral("Surgos"));
    auto *plain = new QLineEdit(&form);
    auto *lPlain = new QLabel(QStringLiteral("Más"), &form);
    lPlain->setBuddy(plain);
    form.show();

    SetFieldCaptionVisible(&form, QStringLiteral("iftargy"), false, QStringLiteral("Ügy tárgya"));
    EXPECT_EQ(lTargy->text(), QStringLiteral("Ügy tárgya"));
    EXPECT_FALSE(lTargy->isVisible());
    EXPECT_FALSE(edTargy->isVisible());
    EXPECT_TRUE(cbSurgos->isVisible());
    EXPECT_EQ(lPlain->text(), QStringLiteral("Más"));
    EXPECT_TRUE(plain->isVisible());

    SetFieldCaptionVisible(&form, QStringLiteral("SURGOS"), true, QStringLiteral("Sürgős ügy"));
    EXPECT_EQ(cbSurgos->text(), QStringLiteral("Sürgős ügy"));
    SetFieldCaptionVisible(&form, QStringLiteral("IFTargy"), true, QStringLiteral("Tárgy"));
    EXPECT_TRUE(lTargy->isVisible());
    EXPECT_TRUE(edTargy->isVisible());
}

TEST(IktFuncMezo, LookupComboListsTheRowsFromTheCurrentOne)
{
    Dataset kinds;
    kinds.addField(QStringLiteral("ID"), FieldKind::Integer);
    kinds.addField(QStringLiteral("Megnevezes"), FieldKind::String, 30);
    kinds.createDataSet();
    kinds.open();
    for (int i = 1; i <= 12; ++i) {
        kinds.append();
        kinds.fieldByName(QStringLiteral("ID"))->setAsInteger(i * 10);
        kinds.fieldByName(QStringLiteral("Megnevezes"))->setAsString(QStringLiteral("Fajta %1").arg(i));
        kinds.post();
    }
    Dataset list;
    list.addField(QStringLiteral("FajtaID"), FieldKind::Integer);
    list.addLookupField(QStringLiteral("Fajta"), FieldKind::String, &kinds, QStringLiteral("FajtaID"),
                        QStringLiteral("ID"), QStringLiteral("Megnevezes"), 30);
    list.createDataSet();

    QComboBox combo;
    combo.addItem(QStringLiteral("régi"));
    kinds.moveTo(2);
    FillLookupCombo(&combo, list.fieldByName(QStringLiteral("Fajta")));
    ASSERT_EQ(combo.count(), 11);
    EXPECT_EQ(combo.itemText(0), QStringLiteral(" "));
    EXPECT_FALSE(combo.itemData(0).isValid());
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Fajta 3"));
    EXPECT_EQ(combo.itemData(1).toInt(), 30);
    EXPECT_EQ(combo.itemText(10), QStringLiteral("Fajta 12"));
    EXPECT_EQ(combo.maxVisibleItems(), 10);
    EXPECT_EQ(combo.currentIndex(), 0);
}
