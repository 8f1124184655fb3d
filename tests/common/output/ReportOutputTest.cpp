// Report bases, the dataset list print, the memo editor and the query result grid.

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/Version.h"
#include "common/ui/output/InformationGrid.h"
#include "common/ui/output/MemoEdit.h"
#include "common/ui/output/PrintDS.h"
#include "common/ui/output/QRBase.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ObjectTag.h"
#include "tests/common/output/OutputTestSupport.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSqlDriver>
#include <QStatusBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using testpdf::pdfText;

// Gives a test its own settings folder and program identity for as long as the object lives. Both
// are process-wide, so it has to be built before anything that reads them and has to outlive it;
// DataModuleDbTest creates it before the data module for the same reason.
class ReportEnvironment {
public:
    ReportEnvironment()
    {
        m_saved = programIdentity();
        qputenv(SettingsFolderVariable, m_dir.filePath(QStringLiteral("settings")).toUtf8());
        programIdentity() = ProgramIdentity();
        programIdentity().ProgramType = 14;
        programIdentity().RegistryKeyName = QStringLiteral("Teszt Lista");
        programIdentity().SelectedOffice.PayerName = QStringLiteral("Példafalvi Polgármesteri Hivatal");
        programIdentity().SelectedOffice.PayerAddress = QStringLiteral("9999 Példafalva, Fő tér 1.");
    }
    ~ReportEnvironment()
    {
        qunsetenv(SettingsFolderVariable);
        programIdentity() = m_saved;
    }
    // Has to name the same key as RegistryKeyName in the constructor: the shading test writes
    // through it and expects the form to find the values.
    SettingsKey key() const { return SettingsKey::program(QStringLiteral("Teszt Lista")); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    ProgramIdentity m_saved;
};

namespace {

// Renders every previewed or printed report to a PDF instead.
class PdfPresenter {
public:
    // The installed presenter captures this, so the object has to stay at one address, and the
    // destructor has to put the previous presenter back before the members go. The reports all go
    // to one path, so read one PDF back before presenting the next.
    explicit PdfPresenter(QString file)
        : m_file(std::move(file))
    {
        m_previous = setReportPresenter([this](BandReport &r, bool print, QWidget *) {
            prints << print;
            titles << r.title;
            return r.exportPdf(m_file);
        });
    }
    ~PdfPresenter() { setReportPresenter(m_previous); }
    QList<bool> prints;
    QStringList titles;

private:
    QString m_file;
    ReportPresenter m_previous;
};

// Builds an open dataset in memory, owned by parent, whose row i reads "Ügyfél i", "Utca i", i.
// The display widths 10 and 20 feed the column calculation in the first layout test.
Dataset *memoryList(QObject *parent, int rows)
{
    auto *ds = new Dataset(parent);
    ds->addField(QStringLiteral("Nev"), FieldKind::String, 10)
        .setDisplayLabel(QStringLiteral("Név"))
        .setDisplayWidth(10);
    ds->addField(QStringLiteral("Cim"), FieldKind::String, 20)
        .setDisplayLabel(QStringLiteral("Lakcím"))
        .setDisplayWidth(20);
    ds->addField(QStringLiteral("Kor"), FieldKind::Integer).setDisplayLabel(QStringLiteral("Kor")).setDisplayWidth(4);
    ds->createDataSet();
    for (int i = 1; i <= rows; ++i)
        TDataModule1::InsClientDataSet(*ds, {QStringLiteral("Ügyfél %1").arg(i), QStringLiteral("Utca %1").arg(i), i});
    ds->first();
    return ds;
}

} // namespace

// --- list print layout ---

TEST(ListPrint, ColumnsShareTheBandByDisplayWidth)
{
    ReportEnvironment env;
    QObject owner;
    Dataset *ds = memoryList(&owner, 2);
    // A width of 0 leaves the column to share the band by its display width; a positive one, as in
    // the next test, is taken as it is.
    FormPtr<TqrPrintDataSet> r(TqrPrintDataSet::CreateEx(nullptr, QPageLayout::Portrait, QStringLiteral("T"), ds,
                                                         {{QStringLiteral("Nev"), 0}, {QStringLiteral("Cim"), 0}}));
    ASSERT_EQ(r->QuickRep1->bandWidth(), 718);
    // Two columns have one gap of 4 between them: (718 - 4) / (10 + 20) = 23.8 for one unit of
    // display width. That makes Nev 10 * 23.8 = 238 wide, and Cim starts at 238 + 4 = 242 with 20
    // * 23.8 = 476, ending exactly at 718.
    EXPECT_DOUBLE_EQ(r->ColumnUnit(), 23.8);
    ASSERT_EQ(r->m_QRLabels.size(), 2);
    EXPECT_EQ(r->m_QRLabels[0]->bounds, QRectF(0, 2, 238, 16));
    EXPECT_EQ(r->m_QRLabels[1]->bounds.left(), 242);
    EXPECT_EQ(r->m_QRLabels[1]->bounds.width(), 476);
    EXPECT_EQ(r->m_QRLabels[1]->text, QStringLiteral("Lakcím"));
    EXPECT_EQ(r->m_DBTexts.size(), 2);
    EXPECT_FALSE(r->qrRowNum->enabled);
    EXPECT_EQ(r->windowTitle(), QStringLiteral("Nyomtatás"));
}

TEST(ListPrint, FixedWidthsRowNumbersAndUnknownFields)
{
    ReportEnvironment env;
    QObject owner;
    Dataset *ds = memoryList(&owner, 2);
    // Every column fixed: no share; a name the dataset lacks (or differs in case) prints nothing.
    FormPtr<TqrPrintDataSet> r(TqrPrintDataSet::CreateEx2(nullptr, QPageLayout::Landscape, QStringLiteral("T"), ds,
                                                          {{QStringLiteral("Nev"), 80},
                                                           {QStringLiteral("nincs"), 50},
                                                           {QStringLiteral("cim"), 40},
                                                           {QStringLiteral("Kor"), 52}}));
    EXPECT_EQ(r->ColumnUnit(), 0);
    // Two of the four requested columns are left, and a skipped one takes up no room: Kor starts
    // right after Nev at 80 + 4 = 84.
    ASSERT_EQ(r->m_QRLabels.size(), 2);
    EXPECT_EQ(r->m_QRLabels[0]->bounds.width(), 80);
    EXPECT_EQ(r->m_QRLabels[1]->bounds.left(), 84);
    EXPECT_EQ(r->m_QRLabels[1]->bounds.width(), 52);
    // Row numbers: the first column's cells are the running numbers.
    EXPECT_TRUE(r->qrRowNum->enabled);
    ASSERT_EQ(r->m_DBTexts.size(), 1);
    EXPECT_EQ(r->m_DBTexts[0]->name, QStringLiteral("QRDBText_Kor"));
    EXPECT_EQ(r->QuickRep1->orientation(), QPageLayout::Landscape);
}

TEST(ListPrint, EmptyTitleTakesTheOwnerCaption)
{
    ReportEnvironment env;
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Dolgozók"));
    Dataset *ds = memoryList(&owner, 1);
    // The null title makes the report fall back on the caption. As r is declared after owner, the
    // report goes before the widget that holds its dataset.
    FormPtr<TqrPrintDataSet> r(
        TqrPrintDataSet::CreateEx(&owner, QPageLayout::Portrait, QString(), ds, {{QStringLiteral("Nev"), 0}}));
    EXPECT_EQ(r->QuickRep1->title, QStringLiteral("Dolgozók"));
}

TEST(ListPrint, GridPrintTakesVisibleColumnsInOrderAndKeepsTheRecord)
{
    ReportEnvironment env;
    PdfPresenter presenter(env.path(QStringLiteral("g.pdf")));
    QWidget owner;
    Dataset *ds = memoryList(&owner, 30);
    DataSource src(ds);
    DBGrid grid(&owner);
    grid.setDataSource(&src);
    ds->moveTo(7);
    // Moving a section changes the visual order and leaves the logical indexes alone, so Cim is
    // still column 1 in the next call. The print has to follow the visual order: Kor, then Nev.
    grid.horizontalHeader()->moveSection(2, 0); // Kor first
    grid.setColumnHidden(1, true); // Cim hidden
    PrintGridFromDataset(&owner, &grid, QStringLiteral("Rácslista"), false, QPageLayout::Portrait);
    ASSERT_EQ(presenter.prints, QList<bool>{false});
    EXPECT_EQ(ds->recNo(), 7);
    EXPECT_FALSE(ds->controlsDisabled());
    const QString text = pdfText(env.path(QStringLiteral("g.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("Rácslista")));
    EXPECT_FALSE(text.contains(QStringLiteral("Lakcím")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Kor\\s+Név")).match(text).hasMatch()) << text.toStdString();
    // Kor equals the row number in memoryList, so this finds the last row with Kor in front of the
    // name. It shows that the print ran through the whole dataset although the cursor stood at 7.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\b30\\s+Ügyfél 30")).match(text).hasMatch());

    // Every column hidden: nothing is printed.
    for (int c = 0; c < 3; ++c)
        grid.setColumnHidden(c, true);
    PrintGridFromDataset(&owner, &grid, QStringLiteral("Üres"), true, QPageLayout::Portrait);
    EXPECT_EQ(presenter.prints.size(), 1);
}

// --- a fixture list on a database, rendered to PDF ---

class ReportDb : public DataModuleDbTest<ReportEnvironment> {
protected:
    // Runs one statement, binding the values by position when there are some. The ASSERT leaves
    // this helper and not the calling test, so after a failure the test carries on with its next
    // line.
    void exec(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q(dm->adbOmnira());
        bool ok = binds.isEmpty() ? q.exec(sql) : q.prepare(sql);
        for (int i = 0; ok && i < binds.size(); ++i)
            q.bindValue(i, binds[i]);
        ok = ok && (binds.isEmpty() || q.exec());
        ASSERT_TRUE(ok) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
    }
    QVariant one(const QString &sql)
    {
        QSqlQuery q(dm->adbOmnira());
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }
};

TEST_P(ReportDb, FixtureListRendersToPdfWithHeaderPagesDateAndVersion)
{
    exec(QStringLiteral("CREATE TABLE Lista (ID INTEGER, Nev VARCHAR(40))"));
    for (int i = 1; i <= 150; ++i)
        exec(QStringLiteral("INSERT INTO Lista (ID, Nev) VALUES (?, ?)"), {i, QStringLiteral("Kovács Éva %1").arg(i)});
    Dataset ds;
    ds.setConnectionName(TDataModule1::adbOmniraName);
    ds.setSql(QStringLiteral("SELECT ID, Nev FROM Lista ORDER BY ID"));
    // With chunks of 40 the dataset holds fewer than 150 rows after open, so finding row 150 in
    // the PDF proves that the print fetched the rest.
    ds.setFetchChunk(40);
    ds.open();
    ASSERT_LT(ds.fetchedRowCount(), 150); // lazily read

    PdfPresenter presenter(env->path(QStringLiteral("lista.pdf")));
    PrintDatasetFixWithRowNumber(nullptr, {{QStringLiteral("ID"), 0}, {QStringLiteral("Nev"), 0}}, &ds,
                                 QStringLiteral("Ügyfelek listája"), true, QPageLayout::Portrait);
    ASSERT_EQ(presenter.prints, QList<bool>{true});
    EXPECT_EQ(ds.recNo(), 0);
    const QString text = pdfText(env->path(QStringLiteral("lista.pdf")));
    QStringList pages = text.split(QLatin1Char('\f'));
    // Splitting at form feeds can leave a blank piece behind the last page; kept in the list, it
    // would fail the header checks in the loop below and pages.last() would hold no row.
    while (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    ASSERT_GE(pages.size(), 3);
    const QString date = QStringLiteral("Dátum: ") + QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"));
    const QString modul = ReportModulInfo();
    ASSERT_FALSE(modul.isEmpty());
    for (int i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Kibocsátó:")));
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Példafalvi Polgármesteri Hivatal")));
        EXPECT_TRUE(pages[i].contains(QStringLiteral("9999 Példafalva, Fő tér 1.")));
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Oldal: %1").arg(i + 1)));
        EXPECT_TRUE(pages[i].contains(date));
        EXPECT_TRUE(pages[i].contains(modul)) << modul.toStdString();
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Ügyfelek listája")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\b150\\s+Kovács Éva 150")).match(pages.last()).hasMatch());
}

TEST(ReportBases, ModuleInformationFormat)
{
    setProgramVersionString(QStringLiteral("ProductName"), QStringLiteral("Somarin"));
    const VersionResource v = programVersionResource();
    EXPECT_EQ(ReportModulInfo(),
              QStringLiteral("Somarin v%1.%2 build %3.%4").arg(v.Major).arg(v.Minor).arg(v.Release).arg(v.Build));
}

TEST(ReportBases, BaseRepTakesIssuerAndEmptyBandStartsDisabled)
{
    ReportEnvironment env;
    FormPtr<TqrBaseRep> r(CreateForm<TqrBaseRep>(nullptr));
    EXPECT_EQ(r->qrlUtaloNev->text, QStringLiteral("Példafalvi Polgármesteri Hivatal"));
    EXPECT_EQ(r->qrlUtaloCim->text, QStringLiteral("9999 Példafalva, Fő tér 1."));
    EXPECT_FALSE(r->cbdEmpty->enabled);
    EXPECT_TRUE(r->QRLabel1->font.underline());
    EXPECT_EQ(r->QuickRep1->margins(), QMarginsF(10, 10, 10, 10));
    TqrBase base;
    EXPECT_EQ(base.title, QStringLiteral("Report title"));
    EXPECT_EQ(base.margins(), QMarginsF(10, 10, 10, 12));
}

// --- shading of TfrmQRBase2 ---

class ShadingOwner : public QWidget {
    Q_OBJECT
};

// ShadingOwner carries Q_OBJECT so that its meta-object holds its own name and not QWidget; the
// section "Classes\ShadingOwner" written below depends on that name.
TEST(ReportBases, ShadingLevelComesFromTheOwnerSectionOrSettings)
{
    struct Case {
        int ownerTag;
        QVariant classValue, settingsValue;
        int expected;
    } cases[] = {
        {0, {}, {}, -1}, // nothing stored
        {0, 150, 200, 200}, // no tag: the class section is not read
        {1040, 150, 200, 150}, // a right number: the owner's class section
        {1040, {}, 200, 200}, // ... falling back to Settings
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        ReportEnvironment env;
        {
            // The inner block ends the key's life before the form is created, so the value has to
            // reach the form through the settings and not through this object.
            SettingsKey k = env.key();
            if (c.classValue.isValid())
                k.writeInteger(QStringLiteral("Classes\\ShadingOwner"), QStringLiteral("SorSzin"),
                               c.classValue.toInt());
            if (c.settingsValue.isValid())
                k.writeInteger(QStringLiteral("Settings"), QStringLiteral("SorSzin"), c.settingsValue.toInt());
        }
        ShadingOwner owner;
        // The tag has to be set before CreateForm, since the form has already read its shading
        // level when that call returns.
        setObjectTag(&owner, c.ownerTag);
        FormPtr<TfrmQRBase2> r(CreateForm<TfrmQRBase2>(&owner));
        EXPECT_EQ(r->SorSzin, c.expected);
        EXPECT_TRUE(r->Paratlan);
        EXPECT_TRUE(r->UtaloNeve.isEmpty());
    }
}

TEST(ReportBases, AlternateRowsAreShadedGrey)
{
    ReportEnvironment env;
    FormPtr<TfrmQRBase2> r(CreateForm<TfrmQRBase2>(nullptr));
    ReportBand &band = *r->qrBase->DetailBand1;
    // Calls the band's handler directly with a record number, without a dataset or a rendered
    // page, and returns the colour it left on the band. The print flag goes in as true and has to
    // stay so: shading must not drop a row.
    auto colour = [&](int record) {
        ReportContext c;
        c.recordNumber = record;
        bool print = true;
        band.beforePrint(band, c, print);
        EXPECT_TRUE(print);
        return band.color;
    };
    r->SorSzin = 200;
    EXPECT_EQ(colour(1), QColor(200, 200, 200));
    EXPECT_EQ(colour(2), QColor(Qt::white));
    r->Paratlan = false;
    EXPECT_EQ(colour(1), QColor(Qt::white));
    EXPECT_EQ(colour(2), QColor(200, 200, 200));
    r->SorSzin = 256; // low byte 0: black
    EXPECT_EQ(colour(2), QColor(0, 0, 0));
    // Zero means no shading and leaves the row white, while 256, whose low byte is also 0, gives
    // black: whether to shade is decided on the whole number, not on the byte.
    r->SorSzin = 0;
    EXPECT_EQ(colour(2), QColor(Qt::white));
}

TEST(ReportBases, IssuerOverride)
{
    ReportEnvironment env;
    FormPtr<TfrmQRBase2> r(CreateForm<TfrmQRBase2>(nullptr));
    EXPECT_EQ(r->QRLabel14Print(), QStringLiteral("Példafalvi Polgármesteri Hivatal"));
    r->setKibocsato(QStringLiteral("Magyar Államkincstár"));
    EXPECT_EQ(r->QRLabel14Print(), QStringLiteral("Magyar Államkincstár"));
    r->setKibocsato(QString());
    EXPECT_EQ(r->QRLabel14Print(), QStringLiteral("Példafalvi Polgármesteri Hivatal"));
}

// --- memo editor ---

TEST(MemoEdit, OkHandsTheTextBackOnlyWhenSavingIsAllowed)
{
    for (bool canSave : {true, false}) {
        SCOPED_TRACE(canSave);
        QString s = QStringLiteral("régi");
        // ShowMemoEdit does not return until the dialog closes, so the handler is queued
        // beforehand and runs in the dialog's own event loop.
        QTimer::singleShot(0, [] {
            auto *d = qobject_cast<TFRM_MemoEdit *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            retype(d->Memo1, QStringLiteral("új szöveg"));
            QTest::keyClick(d->Memo1, Qt::Key_F12);
            // When saving is not allowed, F12 may leave the dialog open; without the Escape,
            // ShowMemoEdit would then not return and the test would hang.
            if (d->isVisible())
                QTest::keyClick(d->Memo1, Qt::Key_Escape);
        });
        EXPECT_EQ(ShowMemoEdit(s, canSave), canSave);
        EXPECT_EQ(s, canSave ? QStringLiteral("új szöveg") : QStringLiteral("régi"));
    }
}

TEST(MemoEdit, SaveFollowsTheTextAndFilesRoundTrip)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("m.txt"));
    // The replacement answers both opening and saving with the same path and brings up no file
    // dialog. It is a static setting, so it has to be put back at the end or later tests would get
    // this file.
    auto previous = TFRM_MemoEdit::setFileChooser([file](QWidget *, bool) { return file; });
    TFRM_MemoEdit d;
    EXPECT_FALSE(d.BtnSave->isEnabled());
    EXPECT_FALSE(d.BtnPrint->isVisibleTo(&d));
    // The letters ő and ű do not exist in Latin-1, so they come back intact only if the file is
    // written and read in an encoding that has them.
    retype(d.Memo1, QStringLiteral("első sor\nmásodik ő ű"));
    EXPECT_TRUE(d.BtnSave->isEnabled());
    d.BtnSaveClick();
    d.Memo1->clear();
    EXPECT_FALSE(d.BtnSave->isEnabled());
    d.BtnOpenClick();
    EXPECT_EQ(d.Memo1->toPlainText(), QStringLiteral("első sor\nmásodik ő ű"));
    tick(d.cbWordWrap, true);
    EXPECT_EQ(d.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    TFRM_MemoEdit::setFileChooser(previous);
}

// --- query result grid ---

TEST_P(ReportDb, InformationGridShowsRowsOrOnlyAMessage)
{
    exec(QStringLiteral("CREATE TABLE Kepviselt (Nev VARCHAR(40))"));
    ScriptedMessageBoxes boxes;
    // With an empty table just the message appears: no window opens, which is why no handler is
    // queued to close one.
    ShowInformationGrid(QStringLiteral("Képviseltek"), QStringLiteral("SELECT Nev FROM Kepviselt"), 0);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Nincsenek a feltételnek megfelelő tételek."));

    ASSERT_TRUE(dm->adbOmnira().transaction()); // one commit: SQLite syncs the file at each
    for (int i = 0; i < 1234; ++i)
        exec(QStringLiteral("INSERT INTO Kepviselt (Nev) VALUES (?)"), {QStringLiteral("Név %1").arg(i)});
    ASSERT_TRUE(dm->adbOmnira().commit());
    QString status, file;
    int width = 0;
    auto previous = TfrmInformationGrid::setSaver(
        [&file](QWidget *, int, Dataset *, const QString &name) { file = name; });
    QTimer::singleShot(0, [&] {
        // The grid is looked up among the children of the active modal window, as it is not that
        // window itself. Status and width are copied out here, while the widgets are sure to
        // exist, and Button1 comes last because it ends the modal call.
        auto *w = qobject_cast<TfrmInformationGrid *>(
            QApplication::activeModalWidget()->findChild<TfrmInformationGrid *>());
        ASSERT_NE(w, nullptr);
        status = w->StatusBar1->currentMessage();
        width = w->DBGrid1->columnWidth(0);
        w->aSave->trigger();
        w->Button1->click();
    });
    ShowInformationGrid(QStringLiteral("Képviseltek: Kiss/Nagy?"), QStringLiteral("SELECT Nev FROM Kepviselt"), 123);
    TfrmInformationGrid::setSaver(previous);
    EXPECT_EQ(status, QStringLiteral("1 234 tétel"));
    EXPECT_EQ(width, 123);
    // The suggested file name is the caption with ":", "/" and "?" dropped, not replaced:
    // "Képviseltek: Kiss/Nagy?" becomes "Képviseltek KissNagy", with the blank kept.
    EXPECT_EQ(file, QStringLiteral("Képviseltek KissNagy"));
}

KALVORA_WINDOW_TEST_SUITE(ReportDb);

#include "ReportOutputTest.moc"
