/*
 * Checks that fillEljarasiCselekmeny leaves exactly five acts, numbered from 1 in a fixed order,
 * whether or not the dataset already has its fields and also when it is filled a second time.
 */
#include "welfare/model/base/SzocGyvCommon.h"

#include "platform/data/Dataset.h"

#include <gtest/gtest.h>

TEST(FillEljarasiCselekmeny, FillsTheFiveActsInOrder)
{
    const QStringList names = {QString::fromUtf8("Szakhatóság megkeresése"),
                               QString::fromUtf8("Módszertani központ megkeresése"), QString::fromUtf8("Hiánypótlás"),
                               QString::fromUtf8("Egyéb"), QString::fromUtf8("Függő hatályú végzés")};
    // The window's own field definitions, and none at all.
    for (bool declared : {true, false}) {
        // A new dataset for each pass, so the fields declared in the first do not carry over to
        // the second.
        Dataset cds;
        if (declared) {
            cds.addField(QStringLiteral("ID"), FieldKind::Integer);
            cds.addField(QStringLiteral("Nev"), FieldKind::String, 50);
        }
        fillEljarasiCselekmeny(cds);
        ASSERT_EQ(cds.recordCount(), 5);
        cds.first();
        for (int i = 0; i < 5; ++i, cds.next()) {
            EXPECT_EQ(cds.fieldByName(QStringLiteral("ID"))->asInteger(), i + 1);
            EXPECT_EQ(cds.fieldByName(QStringLiteral("Nev"))->asString(), names[i]);
        }
        // Filling again starts anew.
        fillEljarasiCselekmeny(cds);
        // Appending to the existing rows would give 10.
        EXPECT_EQ(cds.recordCount(), 5);
    }
}
