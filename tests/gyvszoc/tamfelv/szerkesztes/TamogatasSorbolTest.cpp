// The grant's value read from its row: the payment mode by the title picked or the grant's own,
// a new row without its key, the dates and the transfer type's requirement as the row holds them.

#include "welfare/model/grants/TamogatasSzerkesztes.h"

#include "platform/data/Dataset.h"

#include <gtest/gtest.h>

namespace {

// A grant row in memory with the fields the value reads.
void mezok(Dataset &ds)
{
    ds.addField(QStringLiteral("FelvetelID"), FieldKind::Integer);
    ds.addField(QStringLiteral("EllFormaID"), FieldKind::Integer);
    ds.addField(QStringLiteral("luFolyositas"), FieldKind::String, 10);
    ds.addField(QStringLiteral("Folyositas"), FieldKind::String, 1);
    ds.addField(QStringLiteral("FolyositasDatum"), FieldKind::DateTime);
    ds.addField(QStringLiteral("MegszunesDatuma"), FieldKind::DateTime);
    ds.addField(QStringLiteral("UtalasTipusID"), FieldKind::Integer).setRequired(true);
    ds.createDataSet();
}

} // namespace

TEST(TamogatasSorbol, ThePaymentModeByTheTitlePickedOrTheGrantsOwn)
{
    struct Eset {
        const char *nev;
        QVariant valasztott, sajat;
        QString mod;
    };
    const QVariant nincs;
    const QList<Eset> esetek{
        {"a one-off title picked", QStringLiteral("Egyszeri"), QStringLiteral("R"), QStringLiteral("E")},
        {"a regular title picked", QStringLiteral("Rendszeres"), QStringLiteral("E"), QStringLiteral("R")},
        {"a title not listed: the grant's own", nincs, QStringLiteral("E"), QStringLiteral("E")},
        {"neither", nincs, nincs, QString()},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        Dataset ds;
        mezok(ds);
        ds.append();
        ds.fieldByName(QStringLiteral("luFolyositas"))->setValue(e.valasztott);
        ds.fieldByName(QStringLiteral("Folyositas"))->setValue(e.sajat);
        ds.fieldByName(QStringLiteral("UtalasTipusID"))->setValue(1);
        ds.post();
        EXPECT_EQ(Tamogatas::Folyositas(ds), e.mod);
        EXPECT_EQ(Tamogatas::Sorbol(ds).folyositas, e.mod);
    }
}

TEST(TamogatasSorbol, TheIncomeIsPerCapitaUnlessTheKindComputesItPerConsumptionUnit)
{
    Dataset ds;
    ds.addField(QStringLiteral("JovSzamolas"), FieldKind::Integer);
    ds.createDataSet();
    ds.append();
    ds.post();
    for (const auto &[szamolas, egyFore] : {std::pair{QVariant(), true}, {QVariant(0), true}, {QVariant(1), false}}) {
        ds.edit();
        ds.fieldByName(QStringLiteral("JovSzamolas"))->setValue(szamolas);
        ds.post();
        EXPECT_EQ(Tamogatas::EgyFoJovedelmes(ds), egyFore) << szamolas.toString().toStdString();
    }
}

TEST(TamogatasSorbol, ANewRowAndAStoredOne)
{
    Dataset ds;
    mezok(ds);
    // Not open: nothing is read.
    EXPECT_EQ(Tamogatas::Sorbol(ds).ellForma, 0);
    EXPECT_TRUE(Tamogatas::Folyositas(ds).isEmpty());

    ds.append();
    ds.fieldByName(QStringLiteral("FelvetelID"))->setValue(7);
    ds.fieldByName(QStringLiteral("EllFormaID"))->setValue(2223);
    ds.fieldByName(QStringLiteral("FolyositasDatum"))->setValue(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    ds.fieldByName(QStringLiteral("UtalasTipusID"))->setValue(2);
    ds.post();
    Tamogatas t = Tamogatas::Sorbol(ds);
    EXPECT_FALSE(t.beszuras);
    EXPECT_EQ(t.felvetel.toInt(), 7);
    EXPECT_EQ(t.ellForma, 2223);
    EXPECT_EQ(t.folyositasDatum, QDate(2026, 3, 1));
    EXPECT_FALSE(t.megszunesDatuma.isValid());
    EXPECT_EQ(t.utalasTipus.toInt(), 2);
    EXPECT_TRUE(t.utalasTipusKotelezo);
    EXPECT_EQ(t.mezok.size(), 7);

    // A new row has no key yet and no kind until one is picked.
    ds.append();
    t = Tamogatas::Sorbol(ds);
    EXPECT_TRUE(t.beszuras);
    EXPECT_TRUE(t.felvetel.isNull());
    EXPECT_EQ(t.ellForma, 0);
    EXPECT_FALSE(t.folyositasDatum.isValid());
    ds.cancel();
}
