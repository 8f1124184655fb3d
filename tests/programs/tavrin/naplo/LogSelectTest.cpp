// The change-log frames on the fixture's log rows: the period and the month menu, the operation
// kind, the filter cells (numbers, patterns, a text typed as SQL), the kind switches and the
// sort in the database, on both engines; the filter panel's layout and the rights to the exports.

#include "tests/programs/tavrin/naplo/NaploTestSupport.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"

#include "common/ui/controls/DateFilterPanel.h"
#include "platform/ui/DBGrid.h"
#include "tests/programs/tavrin/base/IktGolden.h"
#include "tests/programs/tavrin/lists/IktExportSupport.h"
#include "tests/support/TestWait.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>

class LogSelectOnBothEngines : public NaploDbTest {
protected:
    void SetUp() override
    {
        NaploDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addLogRows();
        NaploFrame<TframeAlszamllogSelect>::mai = QDate(2026, 6, 9);
    }

    std::unique_ptr<NaploFrame<TframeAlszamllogSelect>> openAlszam(int user = 0)
    {
        auto f = std::make_unique<NaploFrame<TframeAlszamllogSelect>>();
        f->resize(900, 500);
        // The frame with the test's day, which only time passing gives.
        // no control: the frame alone, as the change-log window shows it on its page
        f->show();
        f->Open(user ? user : admin);
        return f;
    }
    QLineEdit *cell(TframeLogSelect &f, const QString &field)
    {
        return f.plFilter->findChild<QLineEdit *>(QStringLiteral("fcdbgSelGrid1") + field);
    }
    void filter(TframeLogSelect &f, const QString &field, const QString &text)
    {
        QLineEdit *e = cell(f, field);
        ASSERT_NE(e, nullptr) << field.toStdString();
        retype(e, text);
        f.Requery();
    }
};

TEST_P(LogSelectOnBothEngines, ThePeriodCoversWholeDaysOfTheMonthOpened)
{
    // On the 9th the previous month, with the operation of its last afternoon.
    auto f = openAlszam();
    EXPECT_EQ(f->dtpTol->date(), QDate(2026, 5, 1));
    EXPECT_EQ(f->dtpIg->date(), QDate(2026, 5, 31));
    EXPECT_EQ(f->cbMuvelet->currentText(), QStringLiteral("Felvitel"));
    QStringList ids = column(*f, QStringLiteral("IktAlszamID"));
    ids.sort();
    EXPECT_EQ(ids, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
    // The to-date alone also covers its whole day.
    ASSERT_TRUE(typeDay(f->dtpTol, QDate(2026, 5, 31)));
    EXPECT_EQ(column(*f, QStringLiteral("IktAlszamID")), QStringList{QStringLiteral("2")});

    // From the 10th the current month.
    NaploFrame<TframeAlszamllogSelect>::mai = QDate(2026, 6, 10);
    auto g = openAlszam();
    EXPECT_EQ(g->dtpTol->date(), QDate(2026, 6, 1));
    EXPECT_EQ(g->dtpIg->date(), QDate(2026, 6, 30));
    EXPECT_EQ(column(*g, QStringLiteral("IktAlszamID")), QStringList{QStringLiteral("5")});

    // Another operation kind re-queries.
    ASSERT_TRUE(typeDay(g->dtpTol, QDate(2026, 5, 1)));
    EXPECT_TRUE(chooseByKeys(g->cbMuvelet, QStringLiteral("Módosítás")));
    EXPECT_EQ(column(*g, QStringLiteral("IATargy")), QStringList{QStringLiteral("Módosított tárgy")});
    EXPECT_TRUE(chooseByKeys(g->cbMuvelet, QStringLiteral("Törlés")));
    EXPECT_EQ(column(*g, QStringLiteral("IATargy")), QStringList{QStringLiteral("Törölt")});
}

TEST_P(LogSelectOnBothEngines, TheMonthMenuAndTheToDateRule)
{
    auto f = openAlszam();
    QStringList names;
    for (QAction *a : f->pmHonapok->actions())
        names << a->text();
    ASSERT_EQ(names.size(), 12);
    EXPECT_EQ(names.at(1), QStringLiteral("február"));
    f->pmHonapok->actions().at(1)->trigger();
    EXPECT_EQ(f->dtpTol->date(), QDate(2026, 2, 1));
    EXPECT_EQ(f->dtpIg->date(), QDate(2026, 2, 28));
    EXPECT_EQ(column(*f, QStringLiteral("IATargy")), QStringList{QStringLiteral("Februári")});

    // A to-date before the from-date moves up to it; so does the to-date when the from-date
    // passes it.
    typeDay(f->dtpIg, QDate(2026, 1, 20));
    EXPECT_EQ(f->dtpIg->date(), QDate(2026, 2, 1));
    ASSERT_TRUE(typeDay(f->dtpTol, QDate(2026, 2, 14)));
    EXPECT_EQ(f->dtpIg->date(), QDate(2026, 2, 14));
    EXPECT_EQ(column(*f, QStringLiteral("IATargy")), QStringList{QStringLiteral("Februári")});
    // A to-date typed over another is taken as typed, though on the way its month alone gives a
    // day before the from-date (2026.02.01); a from-date typed before the to-date leaves it.
    EXPECT_TRUE(typeDay(f->dtpIg, QDate(2026, 12, 1)));
    EXPECT_TRUE(typeDay(f->dtpIg, QDate(2026, 2, 20)));
    EXPECT_TRUE(typeDay(f->dtpTol, QDate(2026, 2, 3)));
    EXPECT_EQ(f->dtpIg->date(), QDate(2026, 2, 20));
    EXPECT_EQ(column(*f, QStringLiteral("IATargy")), QStringList{QStringLiteral("Februári")});
}

TEST_P(LogSelectOnBothEngines, NumberAndTextFiltersAreBoundValues)
{
    auto f = openAlszam();
    struct Case {
        const char *text;
        QStringList foszamok;
    };
    const QString n12 = QStringLiteral("12"), n40 = QStringLiteral("40"), n45 = QStringLiteral("45");
    for (const Case &c : {Case{"x1", {}}, Case{">=40", {n40, n45}}, Case{"4*", {n40, n45}}, Case{"40", {n40}},
                          Case{"40,0", {n40}}, Case{"<>40", {n12, n45}}, Case{"", {n12, n40, n45, QString()}}}) {
        SCOPED_TRACE(c.text);
        filter(*f, QStringLiteral("Foszam"), QString::fromUtf8(c.text));
        QStringList got = column(*f, QStringLiteral("Foszam"));
        got.sort();
        QStringList want = c.foszamok;
        want.sort();
        EXPECT_EQ(got, want);
    }
    // A text typed as SQL is matched literally, and nothing else happens.
    const int cases = one(QStringLiteral("SELECT COUNT(*) FROM IktFoszam")).toInt();
    filter(*f, QStringLiteral("IATargy"), QStringLiteral("'; DELETE FROM IktFoszam --"));
    EXPECT_EQ(column(*f, QStringLiteral("IktAlszamID")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM IktFoszam")).toInt(), cases);
    // Text cells match the beginning, whatever the case of the letters.
    filter(*f, QStringLiteral("IATargy"), QStringLiteral("hat"));
    EXPECT_EQ(column(*f, QStringLiteral("IATargy")), QStringList{QStringLiteral("Határozat")});

    // The bold "-" clears the cells.
    f->ActSzuresTorles->trigger();
    EXPECT_TRUE(cell(*f, QStringLiteral("IATargy"))->text().isEmpty());
    EXPECT_EQ(column(*f, QStringLiteral("IktAlszamID")).size(), 4);
}

TEST_P(LogSelectOnBothEngines, AFilterChangeReQueriesAfterAPause)
{
    auto f = openAlszam();
    QLineEdit *e = cell(*f, QStringLiteral("IAAlszam"));
    ASSERT_NE(e, nullptr);
    retype(e, QStringLiteral("2"));
    EXPECT_TRUE(f->timSzures->isActive());
    EXPECT_EQ(f->timSzures->interval(), 200);
    EXPECT_EVENTUALLY_EQ(column(*f, QStringLiteral("IktAlszamID")), QStringList{QStringLiteral("3")});
}

TEST_P(LogSelectOnBothEngines, KindSwitchesAndTheSortInTheDatabase)
{
    auto f = openAlszam();
    ASSERT_TRUE(f->cbGyujto->isChecked());
    ASSERT_TRUE(f->cbFoszam->isChecked());
    tick(f->cbFoszam, false);
    EXPECT_EQ(column(*f, QStringLiteral("Gyujto")), QStringList{QStringLiteral("3")});
    tick(f->cbGyujto, false);
    EXPECT_TRUE(column(*f, QStringLiteral("IktAlszamID")).isEmpty());
    tick(f->cbFoszam, true);
    EXPECT_EQ(column(*f, QStringLiteral("IktAlszamID")).size(), 3);
    tick(f->cbGyujto, true);

    // "Főszám": a click sorts ascending, a second one descending (the engines place the
    // collective's empty number each at its own end).
    auto numbers = [&] {
        QStringList n = column(*f, QStringLiteral("Foszam"));
        n.removeAll(QString());
        return n;
    };
    f->OszlopRendezes(0);
    EXPECT_EQ(f->Rendezes(), 1);
    EXPECT_EQ(numbers(), (QStringList{QStringLiteral("12"), QStringLiteral("40"), QStringLiteral("45")}));
    f->dbgSelGrid1->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(f->Rendezes(), -1);
    EXPECT_EQ(numbers(), (QStringList{QStringLiteral("45"), QStringLiteral("40"), QStringLiteral("12")}));
    EXPECT_TRUE(f->OrderLine().contains(QStringLiteral("DESC")));
    // The sort stays through a filter.
    filter(*f, QStringLiteral("Foszam"), QStringLiteral(">=12"));
    EXPECT_EQ(column(*f, QStringLiteral("Foszam")),
              (QStringList{QStringLiteral("45"), QStringLiteral("40"), QStringLiteral("12")}));
}

TEST_P(LogSelectOnBothEngines, SubNumberLogExportsFollowTheOperationKind)
{
    auto f = openAlszam();
    filter(*f, QStringLiteral("Foszam"), QStringLiteral(">=40"));
    f->OszlopRendezes(0);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList files;
    // "Felvitel": insert statements; "Módosítás": updates keyed by the case and the sub-number.
    files << dir.filePath(QStringLiteral("felvitel.sql"));
    ASSERT_TRUE(f->MentesFajlba(files.last(), 1, false));
    expectGolden(files.last(), "alszamnaplo_felvitel.sql");
    EXPECT_TRUE(chooseByKeys(f->cbMuvelet, QStringLiteral("Módosítás")));
    files << dir.filePath(QStringLiteral("modositas.sql"));
    ASSERT_TRUE(f->MentesFajlba(files.last(), 1, false));
    expectGolden(files.last(), "alszamnaplo_modositas.sql");

    // XML in code page 1250 under the table's name.
    files << dir.filePath(QStringLiteral("naplo.xml"));
    ASSERT_TRUE(f->MentesFajlba(files.last(), 2, false));
    const QByteArray xml = readBytes(files.last());
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"Windows-1250\"")) << xml.left(80).toStdString();
    EXPECT_TRUE(xml.contains("<IktAlszamNaplo")) << xml.left(200).toStdString();
    EXPECT_TRUE(xmllintReads(files.last()));

    // The advanced export's CSV.
    files << dir.filePath(QStringLiteral("naplo.csv"));
    ASSERT_TRUE(f->MentesFajlba(files.last(), 4, true));
    EXPECT_TRUE(csvRows(files.last()).contains(QStringLiteral("Módosított tárgy")));

    // Each export wrote its audit line.
    QStringList audit;
    QSqlQuery q = runTestSql(conn,
                             QStringLiteral("SELECT EventStr FROM AdmLog WHERE EventTypeID = 13 AND UserID = ? "
                                            "ORDER BY LogID"),
                             {admin});
    while (q.next())
        audit << q.value(0).toString();
    QStringList want;
    for (const QString &file : std::as_const(files))
        want << QStringLiteral("A %1 fájlba mentett az eseményeket.").arg(file);
    EXPECT_EQ(audit, want);
}

KALVORA_DB_TEST_SUITE(LogSelectOnBothEngines);

class LogSelectWindow : public NaploDbTest {
protected:
    void SetUp() override
    {
        NaploDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addLogRows();
    }
};

TEST_P(LogSelectWindow, TheFilterPanelFollowsTheVisibleColumnsAndWraps)
{
    NaploFrame<TframeFoszamllogSelect> f;
    f.resize(420, 400);
    // The frame with the test's day, which only time passing gives, narrow so that its cells wrap.
    // no control: the frame alone, as the change-log window shows it on its page
    f.show();
    f.Open(admin);
    QStringList names;
    for (QWidget *w : f.SzuroMezok())
        names << w->objectName();
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("fcdbgSelGrid1IFFoszam"), QStringLiteral("fcdbgSelGrid1IFFoGyujto"),
                           QStringLiteral("fcdbgSelGrid1IFTargy"), QStringLiteral("fcdbgSelGrid1Nev"),
                           QStringLiteral("fcdbgSelGrid1MuveletDatuma"), QStringLiteral("fcdbgSelGrid1Felhasznalo")}));
    // A numeric cell's label ends in "<=>"; a label that does not fit is cut, the caption its hint.
    auto *foszam = qobject_cast<QLabel *>(f.plFilter->findChildren<QLabel *>().value(0));
    ASSERT_NE(foszam, nullptr);
    EXPECT_TRUE(foszam->text().endsWith(QStringLiteral("<=>"))) << foszam->text().toStdString();
    EXPECT_TRUE(foszam->text().contains(QStringLiteral("...")));
    EXPECT_EQ(foszam->toolTip(), QStringLiteral("Főszám"));
    // The operation time filters through a date panel.
    EXPECT_NE(qobject_cast<TDateFilterPanelShort *>(f.SzuroMezok().at(4)), nullptr);
    // The cells wrap to rows 40 pixels lower and both panels grow by 40 a row.
    const int rows = 1 + (f.SzuroMezok().last()->y() - 16) / 40;
    EXPECT_GT(rows, 1);
    EXPECT_EQ(f.plFilter->height(), 37 + 40 * (rows - 1));
    // The top panel's layout follows once events run.
    EXPECT_EVENTUALLY_EQ(f.plTop->height(), 89 + 40 * (rows - 1));
    EXPECT_EQ(f.SzuroMezok().first()->y(), 16);
}

TEST_P(LogSelectWindow, TheExportsFollowTheRightsGroupAndRight11034)
{
    struct Case {
        int user;
        bool grant, egyszeru, fejlett;
    };
    for (const Case &c : {Case{kiss, false, false, false}, Case{kiss, true, true, false},
                          Case{admin, false, true, true}, Case{iktato, false, true, true}}) {
        SCOPED_TRACE(c.user);
        if (c.grant)
            grant11034(3);
        NaploFrame<TframeKapjakLogSelect> f;
        f.Open(c.user);
        EXPECT_EQ(f.ActMentes->isVisible(), c.egyszeru);
        EXPECT_EQ(f.ActFejlettMentes->isVisible(), c.fejlett);
    }
}

TEST_P(LogSelectWindow, CollectiveRowsAreGreenAndTheHintIsTheSubject)
{
    auto f = std::make_unique<NaploFrame<TframeFoszamllogSelect>>();
    f->Open(admin);
    EXPECT_TRUE(chooseIndexByKeys(f->cbMuvelet, 1));
    ASSERT_EQ(column(*f, QStringLiteral("Tipe")), QStringList{QStringLiteral("G")});
    QStyleOptionViewItem opt;
    opt.rect = QRect(0, 0, 40, 20);
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        f->dbgSelGrid1->itemDelegate()->paint(&p, opt, f->dbgSelGrid1->model()->index(0, 2));
    }
    EXPECT_EQ(image.pixelColor(1, 1), QColor(192, 220, 192));
    EXPECT_EQ(f->dbgSelGrid1->toolTip(), QStringLiteral("Gyűjtő"));
    // Logs without a subject hint with the record count.
    auto g = std::make_unique<NaploFrame<TframeIrattarijelLogSelect>>();
    g->Open(admin);
    EXPECT_TRUE(chooseIndexByKeys(g->cbMuvelet, 2));
    EXPECT_EQ(column(*g, QStringLiteral("Kod")), QStringList{QStringLiteral("A/1")});
    EXPECT_NE(g->dbgSelGrid1->toolTip(), QStringLiteral("Anyakönyv"));
}

KALVORA_WINDOW_TEST_SUITE(LogSelectWindow);
