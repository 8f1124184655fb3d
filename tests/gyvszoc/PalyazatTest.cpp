// The housing grant applications window and editor: only the list may open the editor, a new
// application's defaults, the per-head income of the couple and children, the age rule turning
// the judgement to 'N' with reason 4, the switch that leaves only the required fields, the
// picker's OK only on accepted rows and the settings written back only when changed.

#include "tests/gyvszoc/KatalogusTestSupport.h"

#include "common/base/DataModule.h"
#include "gyvszoc/PalyazatAdatok.h"
#include "gyvszoc/Palyazatok.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestModal.h"

#include <QLineEdit>
#include <QListWidget>
#include <stdexcept>

using namespace admintest;

class PalyazatTest : public KatalogusDbTest {
protected:
    void SetUp() override
    {
        KatalogusDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('6720', 'Szeged')"));
        m_telepules = value(QStringLiteral("SELECT MAX(TelepulesID) FROM CimTelepules")).toInt();
        grant(2, 13049);
    }
    int addUgyfel(const QString &nev, const char *neme, const QDate &szul, bool lakcim = true)
    {
        exec(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, neme, szulido) VALUES (?, ?, ?)"),
             {nev, QString::fromLatin1(neme), d().dateToSql(szul)});
        const int id = value(QStringLiteral("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toInt();
        if (lakcim)
            exec(QStringLiteral("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, TelepulesID, Hazszam) VALUES (?, 1, ?,"
                                " '1')"),
                 {id, m_telepules});
        return id;
    }
    void addTag(int haztartas, int tag, const QString &szerep)
    {
        exec(QStringLiteral("INSERT INTO SzeTag (HaztartasID, TagID, Datum, RokoniAgID) VALUES (?, ?, ?,"
                            " (SELECT MIN(ID) FROM SzeRokoniAg WHERE MEGNEVEZES = ?))"),
             {haztartas, tag, d().dateTimeToSql(QDateTime(QDate(2020, 1, 1), QTime(0, 0))), szerep});
    }
    // A couple (husband born on ferjSzul) with children; the wife is the applicant.
    int addCsalad(const QDate &ferjSzul, int gyermekek)
    {
        exec(QStringLiteral("INSERT INTO SzeHaztartas (Aktiv) VALUES (1)"));
        const int h = value(QStringLiteral("SELECT MAX(HaztartasID) FROM SzeHaztartas")).toInt();
        addTag(h, addUgyfel(QStringLiteral("Kovács Péter"), "1", ferjSzul), QStringLiteral("apa"));
        const int feleseg = addUgyfel(QStringLiteral("Kovács Éva"), "2", QDate(1995, 1, 1));
        addTag(h, feleseg, QStringLiteral("anya"));
        for (int i = 0; i < gyermekek; ++i)
            addTag(h, addUgyfel(QStringLiteral("Kovács Gyerek %1").arg(i), "1", QDate(2020, 1, 1 + i)),
                   QStringLiteral("Gyermek"));
        return feleseg;
    }
    FormPtr<TFrmPalyazatok> openList()
    {
        auto *w = CreateForm<TFrmPalyazatok>(nullptr, m_admin, 0, FormStyleMDIChild);
        w->Show();
        QApplication::processEvents();
        return FormPtr<TFrmPalyazatok>(w);
    }
    int m_telepules = 0;
};

TEST_P(PalyazatTest, OnlyTheListOpensTheEditor)
{
    try {
        FormPtr<TFRMPalyazatAdatok> w(CreateForm<TFRMPalyazatAdatok>(nullptr, m_admin, QVariant(), 3));
        ADD_FAILURE() << "opened without the list";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("A hívónak csak TFrmPalyazatok tipus megengedett!"));
    }
}

TEST_P(PalyazatTest, NewApplicationIsComputedCheckedAndRejectedByTheAgeRule)
{
    ScriptedMessageBoxes boxes;
    addKedvOsszeg(QDate(2026, 1, 1), 30000);
    const int feleseg = addCsalad(QDate(1991, 6, 15), 2);
    auto lista = openList();
    EXPECT_EQ(lista->NyugdijMinimum, Currency::fromInt(30000));
    lista->Beallitasok.beadasHatarido = QDate(2026, 12, 31);
    lista->Beallitasok.elbiralasHatarido = QDate(2027, 3, 31);

    whenModalShown<TFRMPalyazatAdatok>([&](TFRMPalyazatAdatok &e) {
        EXPECT_EQ(e.quMaster->fieldByName(QStringLiteral("ElbiralasModja"))->asString(), QStringLiteral("E"));
        EXPECT_EQ(e.quMaster->fieldByName(QStringLiteral("Datum"))->asDate(), QDate::currentDate());
        EXPECT_FALSE(e.aEllenorzesKi->isChecked());
        EXPECT_EQ(e.lbHatar->text(), QStringLiteral("90000"));
        e.quMaster->fieldByName(QStringLiteral("UgyfelID"))->setValue(feleseg);
        e.HaztartasExecute();
        EXPECT_EQ(e.lwFerj->item(0)->text(), QStringLiteral("név: Kovács Péter"));
        EXPECT_EQ(e.lwGyermekek->count(), 2);
        e.quMaster->fieldByName(QStringLiteral("EgyHaviJov1"))->setAsCurrency(Currency::fromInt(120000));
        e.quMaster->fieldByName(QStringLiteral("EgyHaviJov2"))->setAsCurrency(Currency::fromInt(90000));
        e.SzamolasExecute();
        EXPECT_EQ(e.quMaster->fieldByName(QStringLiteral("EgyFoJov"))->asCurrency(), Currency::fromInt(52500));
        EXPECT_EQ(e.quMaster->fieldByName(QStringLiteral("JovNyil1"))->asCurrency(), Currency::fromInt(1440000));
        e.quMaster->fieldByName(QStringLiteral("DontesDatum"))->setValue(QDateTime(QDate(2026, 7, 1), QTime(0, 0)));
        e.quMaster->fieldByName(QStringLiteral("LakhelyTol2"))->setValue(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
        // Submitted on the 35th birthday: accepted.
        e.quMaster->fieldByName(QStringLiteral("Datum"))->setValue(QDateTime(QDate(2026, 6, 15), QTime(0, 0)));
        e.aMent->trigger();
    });
    ASSERT_TRUE(lista->PalyazatSzerkeszt(3)) << shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes.shown().isEmpty());
    const int elso = value(QStringLiteral("SELECT MAX(ID) FROM EllPalyazatok")).toInt();
    EXPECT_EQ(value(QStringLiteral("SELECT ElbiralasModja FROM EllPalyazatok WHERE ID = ?"), {elso}).toString(),
              QStringLiteral("E"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllPalyazatokText WHERE ID = ?"), {elso}), 1);
    EXPECT_EQ(lista->quMaster->recordCount(), 1);

    // A day later: 'N' with reason 4 and the message; saved as rejected at the second try.
    whenModalShown<TFRMPalyazatAdatok>([&](TFRMPalyazatAdatok &e) {
        EXPECT_EQ(e.lwFeleseg->item(0)->text(), QStringLiteral("név: Kovács Éva"));
        e.quMaster->fieldByName(QStringLiteral("Datum"))->setValue(QDateTime(QDate(2026, 6, 16), QTime(0, 0)));
        e.aMent->trigger();
        EXPECT_EQ(e.quMaster->fieldByName(QStringLiteral("ElbiralasModja"))->asString(), QStringLiteral("N"));
        EXPECT_EQ(e.quMaster->fieldByName(QStringLiteral("ElutOkaID"))->asInteger(), 4);
        EXPECT_TRUE(e.luElutOka->isVisibleTo(&e));
        e.aMent->trigger();
    });
    ASSERT_TRUE(lista->PalyazatSzerkeszt(2));
    EXPECT_EQ(
        shownTexts(boxes),
        QStringList{QStringLiteral("Kovács Péter már betöltötte a 35. életévét, ezért elutasítással rögzíthető")});
    EXPECT_EQ(value(QStringLiteral("SELECT ElbiralasModja FROM EllPalyazatok WHERE ID = ?"), {elso}).toString(),
              QStringLiteral("N"));
    EXPECT_EQ(value(QStringLiteral("SELECT ElutOkaID FROM EllPalyazatok WHERE ID = ?"), {elso}).toInt(), 4);
    EXPECT_EQ(TFrmPalyazatok::SorSzin(QStringLiteral("N")), QColor(Qt::red));

    // Checks switched off: only the required fields.
    boxes.clear();
    whenModalShown<TFRMPalyazatAdatok>([&](TFRMPalyazatAdatok &e) {
        e.aEllenorzesKi->setChecked(true);
        e.quMaster->fieldByName(QStringLiteral("UgyfelID"))->setValue(feleseg);
        e.quMaster->fieldByName(QStringLiteral("Datum"))->setValue(QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
        e.aMent->trigger();
        e.quMaster->fieldByName(QStringLiteral("DontesDatum"))->setValue(QDateTime(QDate(2030, 2, 1), QTime(0, 0)));
        e.aMent->trigger();
    });
    ASSERT_TRUE(lista->PalyazatSzerkeszt(3));
    EXPECT_EQ(shownTexts(boxes), QStringList{QStringLiteral("A mező kitöltése kötelező: Jogerőre emelkedett.")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllPalyazatok WHERE ElbiralasModja = 'E'")), 1);
}

TEST_P(PalyazatTest, ListShowsApplicantsWithAnAddressAndWritesChangedSettings)
{
    ScriptedMessageBoxes boxes;
    const int van = addUgyfel(QStringLiteral("Lakcímes"), "1", QDate(1995, 1, 1));
    const int nincs = addUgyfel(QStringLiteral("Lakcím nélküli"), "1", QDate(1995, 1, 1), false);
    for (const auto &[ugyfel, elbiralas] : {std::pair{van, "E"}, std::pair{van, "N"}, std::pair{nincs, "E"}})
        exec(QStringLiteral("INSERT INTO EllPalyazatok (UgyfelID, Datum, ElbiralasModja) VALUES (?, ?, ?)"),
             {ugyfel, d().dateTimeToSql(QDateTime(QDate(2026, 1, 1), QTime(0, 0))), QString::fromLatin1(elbiralas)});
    {
        auto lista = openList();
        EXPECT_EQ(lista->quMaster->recordCount(), 2);
        EXPECT_EQ(lista->quMaster->fieldByName(QStringLiteral("LakCim"))->asString(), QStringLiteral("6720 Szeged 1"));
        EXPECT_EQ(lista->BetoltottBeallitasok.szazalek, 300);
        lista->Beallitasok.szazalek = 250;
    }
    EXPECT_EQ(DataModule1->GetIntDBParam(QStringLiteral("PAONYMSZZ"), 0), 250);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DBParams WHERE ParamName = 'PAHATIDO'")), 0);

    // The picker: OK only on an accepted application.
    FormPtr<TFrmPalyazatok> picker(new TFrmPalyazatok(nullptr, m_admin, 0, FormStyleModal));
    picker->SetTableIDName(QStringLiteral("ID"));
    picker->AfterConstruction();
    ASSERT_TRUE(picker->quMaster->locate(QStringLiteral("ElbiralasModja"), QStringLiteral("N")));
    picker->RefreshOkBtn();
    EXPECT_FALSE(picker->actOK->isEnabled());
    ASSERT_TRUE(picker->quMaster->locate(QStringLiteral("ElbiralasModja"), QStringLiteral("E")));
    picker->RefreshOkBtn();
    EXPECT_TRUE(picker->actOK->isEnabled());
}
KALVORA_DB_TEST_SUITE(PalyazatTest);
