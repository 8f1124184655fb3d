// A worksheet's column widths and its saving as xlsx and CSV through the shared writers.

#include "IktGolden.h"
#include "platform/files/TableReader.h"
#include "registry/ui/base/IktFuncExcel.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TExcelWorksheet sheet()
{
    TExcelWorksheet ws;
    ws.SetCell(1, 1, QStringLiteral("Név"));
    ws.SetCell(1, 2, QStringLiteral("Összeg"));
    ws.SetCell(1, 3, QStringLiteral("Kelt"));
    ws.SetCell(2, 1, QStringLiteral("Kovács Ödön; ifj."));
    ws.SetCell(2, 2, 1234.5);
    ws.SetCell(2, 3, QDate(2026, 3, 12));
    ws.SetCell(3, 1, QStringLiteral("Kiss"));
    ws.SetCell(3, 2, 7);
    return ws;
}

} // namespace

TEST(IktFuncExcel, ColumnWidthsBySetOrFit)
{
    TExcelWorksheet ws = sheet();
    SetExcelColumnWidth(ws, 2, 15, 1);
    EXPECT_EQ(ws.ColumnWidth(1), 15);
    EXPECT_EQ(ws.ColumnWidth(2), 15);
    EXPECT_EQ(ws.ColumnWidth(3), 0);
    SetExcelColumnWidth(ws, 3, 0, 2);
    EXPECT_EQ(ws.ColumnWidth(1), 17 + 2);
    EXPECT_EQ(ws.ColumnWidth(3), 11 + 2);
    SetExcelColumnWidth(ws, 3, 40, 7);
    EXPECT_EQ(ws.ColumnWidth(1), 19);
    // At least column A.
    TExcelWorksheet other;
    SetExcelColumnWidth(other, 0, 9, 1);
    EXPECT_EQ(other.ColumnWidth(1), 9);
}

TEST(IktFuncExcel, SavedAsXlsxOrCsvByKind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TExcelWorksheet ws = sheet();

    QString error;
    for (int kind : {0, 3}) {
        const QString name = dir.filePath(QStringLiteral("lista%1.xls").arg(kind));
        ASSERT_TRUE(SaveExcelWorksheet(ws, name, kind, &error)) << error.toStdString();
        EXPECT_FALSE(QFile::exists(name));
        auto reader = openSpreadsheetReader(name + QLatin1Char('x'), &error);
        ASSERT_TRUE(reader) << error.toStdString();
        EXPECT_EQ(reader->columnNames(),
                  QStringList({QStringLiteral("Név"), QStringLiteral("Összeg"), QStringLiteral("Kelt")}));
        QVariantList row;
        ASSERT_TRUE(reader->next(row));
        EXPECT_EQ(row.value(0).toString(), QStringLiteral("Kovács Ödön; ifj."));
        EXPECT_DOUBLE_EQ(row.value(1).toDouble(), 1234.5);
        ASSERT_TRUE(reader->next(row));
        EXPECT_EQ(row.value(0).toString(), QStringLiteral("Kiss"));
        EXPECT_TRUE(row.value(2).isNull());
        EXPECT_FALSE(reader->next(row));
    }

    const QString csv = dir.filePath(QStringLiteral("lista.csv"));
    ASSERT_TRUE(SaveExcelWorksheet(ws, csv, 2, &error)) << error.toStdString();
    expectGolden(csv, "worksheet.csv");

    const QString none = dir.filePath(QStringLiteral("semmi.xls"));
    EXPECT_TRUE(SaveExcelWorksheet(ws, none, 5, &error));
    EXPECT_FALSE(QFile::exists(none));
    EXPECT_FALSE(QFile::exists(none + QLatin1Char('x')));

    EXPECT_FALSE(SaveExcelWorksheet(ws, dir.filePath(QStringLiteral("nincs/lista.csv")), 2, &error));
    EXPECT_FALSE(error.isEmpty());
}
