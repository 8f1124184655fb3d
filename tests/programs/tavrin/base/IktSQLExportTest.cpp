// The registry's script writer over rows with an identity key, a quoted text, a NULL date, a
// Boolean and money: golden files of its forms.

#include "IktGolden.h"
#include "platform/core/Currency.h"
#include "registry/model/base/IktSQLExport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

namespace {

std::unique_ptr<Dataset> rows()
{
    auto ds = std::make_unique<Dataset>();
    ds->setObjectName(QStringLiteral("quMaster"));
    ds->addField(QStringLiteral("ID"), FieldKind::Integer).setAutoIncrement(true);
    ds->addField(QStringLiteral("Nev"), FieldKind::String, 40);
    ds->addField(QStringLiteral("Kelt"), FieldKind::Date);
    ds->addField(QStringLiteral("Aktiv"), FieldKind::Boolean);
    ds->addField(QStringLiteral("Osszeg"), FieldKind::Currency);
    ds->addField(QStringLiteral("Megj"), FieldKind::Memo);
    ds->createDataSet();
    ds->open();
    const struct {
        int id;
        const char *nev;
        QDate kelt;
        bool aktiv;
        qint64 raw;
        const char *megj;
    } data[] = {
        {1, "O'Neil Kft.", QDate(2026, 3, 12), true, 12345000, "első\r\nsor"},
        {2, "Kovács Ödön", QDate(), false, -5, nullptr},
    };
    for (const auto &r : data) {
        ds->append();
        ds->fieldByName(QStringLiteral("ID"))->setAsInteger(r.id);
        ds->fieldByName(QStringLiteral("Nev"))->setAsString(QString::fromUtf8(r.nev));
        if (r.kelt.isValid())
            ds->fieldByName(QStringLiteral("Kelt"))->setAsDate(r.kelt);
        ds->fieldByName(QStringLiteral("Aktiv"))->setAsBoolean(r.aktiv);
        ds->fieldByName(QStringLiteral("Osszeg"))->setAsCurrency(Currency::fromRaw(r.raw));
        if (r.megj)
            ds->fieldByName(QStringLiteral("Megj"))->setAsString(QString::fromUtf8(r.megj));
        ds->post();
    }
    ds->moveTo(1);
    return ds;
}

} // namespace

TEST(IktSQLExport, ScriptsKeepValuesAndFieldsAligned)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char *golden;
        TSQLExportedFormat format;
        bool writeGo, autoInc;
    } cases[] = {
        {"insert_go.sql", efInsert, true, false},     {"insert.sql", efInsert, false, false},
        {"insert_autoinc.sql", efInsert, true, true}, {"namevalue.sql", efNameValue, false, false},
        {"value.sql", efValue, false, true},
    };
    for (const auto &c : cases) {
        auto ds = rows();
        TSQLExport exp;
        EXPECT_EQ(exp.ExportFormat(), efInsert);
        EXPECT_TRUE(exp.WriteGo);
        EXPECT_FALSE(exp.HasAutoInc);
        exp.SetDataSet(ds.get());
        exp.SetTableName(QStringLiteral("IktProba"));
        exp.SetExportFormat(c.format);
        exp.WriteGo = c.writeGo;
        exp.HasAutoInc = c.autoInc;
        exp.FileName = dir.filePath(QString::fromLatin1(c.golden));
        QList<int> progress;
        exp.OnProgress = [&progress](QObject *, int row) { progress << row; };
        exp.SaveToSQLFile(true);
        expectGolden(exp.FileName, c.golden);
        EXPECT_EQ(progress, QList<int>({1, 2})) << c.golden;
        EXPECT_EQ(ds->recNo(), 1) << c.golden;
    }

    // Without rewriting, the script is appended.
    auto ds = rows();
    TSQLExport exp;
    exp.SetDataSet(ds.get());
    exp.SetTableName(QStringLiteral("IktProba"));
    exp.FileName = dir.filePath(QStringLiteral("insert_go.sql"));
    exp.SaveToSQLFile(false);
    const QByteArray once = readBytes(QStringLiteral(KALVORA_TEST_DATA_DIR "/fixtures/insert_go.sql"));
    EXPECT_EQ(readBytes(exp.FileName), once + once);
}
