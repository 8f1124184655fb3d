// The registry's master-detail window over fixture books and items: the year line and the
// master list of the chosen year, the master's toggle column (flags 2 and 4) toggled but not
// framed in the master grid while the detail grid frames it, and the two exports.

#include "tests/common/administration/AdminTestSupport.h"

#include "IktExportSupport.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/lists/BaseMasterDetailZimraIkt.h"
#include "registry/model/shell/TavrinContext.h"
#include "tests/programs/tavrin/base/IktGolden.h"
#include "tests/support/TestSaveDialog.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QTest>

using namespace admintest;

namespace {

// Runs the master-detail window on books of three years and their items, down to the pixels of a
// cell and the bytes of an export. Control passes from the processing date in the shared context
// to the year list, from its current year to the master query, and from the current book to the
// detail query. The trial form supplies the queries and fields, and its creation step opens these
// levels in that order. Since the context is shared by the whole program, the fixture saves it and
// puts it back.
class TfrmIktKonyvProba : public TfrmBaseMasterDetailZimraIkt {
public:
    TfrmIktKonyvProba(QObject *owner, int user, int type, int style)
        : TfrmBaseMasterDetailZimraIkt(owner, user, type, style)
    {
        // The alias FLEv is what ties the levels together: the master query's parameter has the
        // same name. Descending order puts the newest year first, which matters when the wanted
        // year is missing.
        qukonyvev->setSql(QStringLiteral("SELECT DISTINCT KonyvEv AS FLEv FROM IktKonyvProba ORDER BY KonyvEv DESC"));
        qukonyvev->addField(QStringLiteral("FLEv"), FieldKind::Integer);
        quMaster->setSql(
            QStringLiteral("SELECT KonyvID, KonyvEv, Nev, Jelol FROM IktKonyvProba WHERE KonyvEv = :FLEv"));
        // Table and key tell the dataset where a toggled value is to be written; the key field is
        // therefore read but kept out of the grid.
        quMaster->setUpdateTable(QStringLiteral("IktKonyvProba"), {QStringLiteral("KonyvID")});
        quMaster->addField(QStringLiteral("KonyvID"), FieldKind::Integer)
            .setOrigin(QStringLiteral("KonyvID"))
            .setVisible(false);
        quMaster->addField(QStringLiteral("KonyvEv"), FieldKind::Integer).setOrigin(QStringLiteral("KonyvEv"));
        quMaster->addField(QStringLiteral("Nev"), FieldKind::String, 40).setOrigin(QStringLiteral("Nev"));
        // Jelol has the same tag in both datasets, so a difference in how the two grids draw it
        // comes from the grids and not from the field.
        quMaster->addField(QStringLiteral("Jelol"), FieldKind::Boolean).setOrigin(QStringLiteral("Jelol")).setTag(-6);
        // :KonyvID is the key of the current master row, so the detail holds the items of one
        // book.
        quDetail->setSql(QStringLiteral("SELECT TetelID, KonyvID, Nev, Jelol FROM IktTetelProba WHERE KonyvID = "
                                        ":KonyvID"));
        quDetail->setUpdateTable(QStringLiteral("IktTetelProba"), {QStringLiteral("TetelID")});
        quDetail->addField(QStringLiteral("TetelID"), FieldKind::Integer)
            .setOrigin(QStringLiteral("TetelID"))
            .setVisible(false);
        quDetail->addField(QStringLiteral("KonyvID"), FieldKind::Integer)
            .setOrigin(QStringLiteral("KonyvID"))
            .setVisible(false);
        quDetail->addField(QStringLiteral("Nev"), FieldKind::String, 40).setOrigin(QStringLiteral("Nev"));
        quDetail->addField(QStringLiteral("Jelol"), FieldKind::Boolean).setOrigin(QStringLiteral("Jelol")).setTag(-6);
        // Toggling in the master is connected by this separate call; nothing similar is called
        // here for the detail.
        ConnectMasterToggling();
    }

protected:
    void FormCreate(QObject *Sender) override
    {
        TfrmBaseMasterDetailZimraIkt::FormCreate(Sender);
        // The double-click test needs a window that may modify, and checks CanModify before it
        // clicks.
        SetCanModify(true);
        // no control: the descendant's own design, as the registry's lists turn their exports on
        FileSaveAsMasterExport->setVisible(true);
        // no control: the descendant's own design, as the registry's lists turn their exports on
        FileSaveAsDetailExport->setVisible(true);
        // The years come first because the master's :FLEv is taken from the chosen year.
        OpenYears();
        RefreshMaster();
    }
};

} // namespace

class BaseMasterDetailZimraIktTest : public AdministratorDbTest {
protected:
    void SetUp() override
    {
        AdministratorDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A copy taken before open() changes the processing date; TearDown writes it back so that
        // later tests do not inherit the date.
        m_context = tavrinContext();
        exec(QStringLiteral("CREATE TABLE IktKonyvProba (KonyvID INT NOT NULL, KonyvEv INT, Nev VARCHAR(40), "
                            "Jelol SMALLINT)"));
        exec(QStringLiteral("CREATE TABLE IktTetelProba (TetelID INT NOT NULL, KonyvID INT, Nev VARCHAR(40), "
                            "Jelol SMALLINT)"));
        // One book per year, so a single name tells which year the master shows. The 2025 book
        // starts with Jelol at 1, the value the toggle test turns to 0.
        exec(QStringLiteral("INSERT INTO IktKonyvProba VALUES (1, 2026, 'K2026', 0), (2, 2025, 'K2025', 1), "
                            "(3, 2024, 'K2024', 0)"));
        // Book 2 has two items, book 3 has one and book 1 has none; "T-c" is the stray row that
        // must not appear under 2025.
        exec(QStringLiteral("INSERT INTO IktTetelProba VALUES (1, 2, 'T-a', 1), (2, 2, 'T-b', 0), (3, 3, 'T-c', 1)"));
    }
    void TearDown() override
    {
        tavrinContext() = m_context;
        AdministratorDbTest::TearDown();
    }

    FormPtr<TfrmIktKonyvProba> open(int year)
    {
        // The date must be set before the form is created, since the year is chosen during
        // FormCreate.
        tavrinContext().SetIktatasDatuma(QDate(year, 5, 1));
        auto *w = CreateForm<TfrmIktKonyvProba>(nullptr, m_admin, 0, FormStyleMDIChild);
        w->Show();
        // A fixed size gives the grids room, and processing the events lets the layout settle
        // before cells are measured, grabbed or clicked.
        w->resize(900, 700);
        QApplication::processEvents();
        return FormPtr<TfrmIktKonyvProba>(w);
    }

    // Reads by row index instead of stepping through the dataset, so the current master row, on
    // which the detail depends, is not moved by the check.
    static QStringList names(Dataset &ds)
    {
        QStringList out;
        for (int row = 0; row < ds.recordCount(); ++row)
            out << ds.fieldByName(QStringLiteral("Nev"))->valueAt(row).toString();
        return out;
    }

    TavrinContext m_context;
};

TEST_P(BaseMasterDetailZimraIktTest, YearLineChoosesTheMastersYear)
{
    auto w = open(2025);
    EXPECT_EQ(w->Label17->text(), QStringLiteral("Év:"));
    EXPECT_TRUE(w->cbEv->isVisible());
    EXPECT_EQ(w->Ev, 2025);
    QStringList years;
    for (int i = 0; i < w->cbEv->count(); ++i)
        years << w->cbEv->itemText(i);
    EXPECT_EQ(years, (QStringList{"2026", "2025", "2024"}));
    EXPECT_EQ(w->cbEv->currentText(), QStringLiteral("2025"));
    EXPECT_EQ(names(*w->quMaster), QStringList{"K2025"});
    EXPECT_EQ(names(*w->quDetail), (QStringList{"T-a", "T-b"}));
    // Choosing 2024 reads the master anew.
    w->cbEv->activated(w->cbEv->findText(QStringLiteral("2024")));
    QApplication::processEvents();
    // Emitting activated does not change the combo's index by itself, so the new text shows that
    // the window set it.
    EXPECT_EQ(w->cbEv->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(names(*w->quMaster), QStringList{"K2024"});

    // A processing year the list lacks: the combo shows the year the master shows.
    auto later = open(2027);
    // 2027 is not among 2026, 2025 and 2024, so the first year of the descending list is taken,
    // and combo and master have to agree on it.
    EXPECT_EQ(later->cbEv->currentText(), QStringLiteral("2026"));
    EXPECT_EQ(names(*later->quMaster), QStringList{"K2026"});
}

TEST_P(BaseMasterDetailZimraIktTest, MasterTogglesWithoutTheFrameTheDetailDrawsIt)
{
    // Collects the message boxes, so the end of the test can show that toggling raised none.
    ScriptedMessageBoxes boxes;
    auto w = open(2025);
    // A selected row would be tinted, which would disturb the comparison of cell pictures.
    w->dbgMaster->clearSelection();
    w->dbgDetail->clearSelection();
    QApplication::processEvents();
    // visualRect gives viewport coordinates, the same as those of the grabbed pictures and of the
    // mouse events below. The pane translates the field into its grid column.
    const auto cellOf = [](DBGrid *grid, ListPane *pane, Dataset *ds) {
        return grid->visualRect(grid->model()->index(0, pane->columnOfField(ds->fieldByName(QStringLiteral("Jelol")))));
    };
    const QRect master = cellOf(w->dbgMaster, w->masterPane(), w->quMaster);
    const QRect detail = cellOf(w->dbgDetail, w->detailPane(), w->quDetail);
    // Taken before the delegates are replaced, so these pictures show the cells as the window
    // itself draws them.
    const QImage masterIkt = w->dbgMaster->viewport()->grab().toImage();
    const QImage detailIkt = w->dbgDetail->viewport()->grab().toImage();
    w->dbgMaster->setItemDelegate(new ZimraGridDelegate(w->dbgMaster, w.get(), true));
    w->dbgDetail->setItemDelegate(new ZimraGridDelegate(w->dbgDetail, w.get(), false));
    // An unchanged master cell means that the window draws it just as ZimraGridDelegate does with
    // true. The detail cell must change, so the window's own drawing there differs from that
    // delegate with false.
    EXPECT_EQ(masterIkt.copy(master), w->dbgMaster->viewport()->grab().toImage().copy(master));
    EXPECT_NE(detailIkt.copy(detail), w->dbgDetail->viewport()->grab().toImage().copy(detail));

    // The master double-click toggles it.
    EXPECT_TRUE(w->CanModify());
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    // The rectangle measured earlier still holds, as nothing has been resized or scrolled since.
    QTest::mouseClick(w->dbgMaster->viewport(), Qt::LeftButton, {}, master.center());
    QTest::mouseDClick(w->dbgMaster->viewport(), Qt::LeftButton, {}, master.center());
    QTest::mouseRelease(w->dbgMaster->viewport(), Qt::LeftButton, {}, master.center());
    QApplication::processEvents();
    // Read from the table, so the change has been stored. The value went from 1 to 0; toggling on
    // both the click and the double-click would have brought it back to 1.
    EXPECT_EQ(value(QStringLiteral("SELECT Jelol FROM IktKonyvProba WHERE KonyvID = 2")).toInt(), 0);
    EXPECT_TRUE(boxes.shown().isEmpty()) << shownTexts(boxes).join(QLatin1Char('\n')).toStdString();
}

TEST_P(BaseMasterDetailZimraIktTest, DetailExportWritesTheCurrentMastersRows)
{
    PrivateHome home;
    auto w = open(2025);
    // Set before the exports are triggered, because both save dialogs propose this name.
    w->ExportFileName = QStringLiteral("konyvek");
    EXPECT_EQ(w->FileSaveAsMasterExport->text(), QStringLiteral("Mentés Fájlba"));
    const QString dir = home.documents();
    QString proposedMaster, proposedDetail;
    {
        // The prepared answer lives in its own block, so it serves one export and is gone before
        // the next is set up. What the dialog proposed is copied out before that.
        IktSaveAnswer answer(QStringLiteral("XML"), dir + QStringLiteral("/master.xml"));
        w->FileSaveAsMasterExport->trigger();
        proposedMaster = answer.proposed;
        EXPECT_EQ(answer.filters.size(), 4);
    }
    {
        IktSaveAnswer answer(QStringLiteral("XML"), dir + QStringLiteral("/detail.xml"));
        w->FileSaveAsDetailExport->trigger();
        proposedDetail = answer.proposed;
    }
    EXPECT_EQ(proposedMaster, QStringLiteral("konyvek"));
    EXPECT_EQ(proposedDetail, proposedMaster);
    const QByteArray master = readBytes(dir + QStringLiteral("/master.xml"));
    const QByteArray detail = readBytes(dir + QStringLiteral("/detail.xml"));
    EXPECT_TRUE(master.contains("<adatok>"));
    EXPECT_TRUE(detail.contains("<adatok>"));
    EXPECT_TRUE(detail.contains("T-a"));
    EXPECT_TRUE(detail.contains("T-b"));
    // "T-c" belongs to the 2024 book, so its absence shows that the detail export is limited to
    // the current book's items.
    EXPECT_FALSE(detail.contains("T-c"));
    EXPECT_TRUE(master.contains("K2025"));
    // The master file holds the chosen year alone, as the master query does, and not the whole
    // table.
    EXPECT_FALSE(master.contains("K2024"));
}

KALVORA_WINDOW_TEST_SUITE(BaseMasterDetailZimraIktTest);
