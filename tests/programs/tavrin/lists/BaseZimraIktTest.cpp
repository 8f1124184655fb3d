// The registry's list window over fixture tables: toggle columns inverted by a double-click and
// drawn as check boxes over the shared drawing, and "Mentés fájlba" in its five kinds.

#include "tests/common/administration/AdminTestSupport.h"

#include "IktExportSupport.h"
#include "common/ui/output/SQLExport.h"
#include "common/ui/output/SaveXLS.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/lists/BaseZimraIkt.h"
#include "registry/ui/lists/IktListExport.h"
#include "tests/programs/tavrin/base/IktGolden.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestSaveDialog.h"

#include <QImage>
#include <QTest>

using namespace admintest;

namespace {

// Three toggle columns (flag sets {2}, {2, 4}, {2}) and a Boolean without flag 2.
class TfrmIktProba : public TfrmBaseZimraIkt {
public:
    TfrmIktProba(QObject *owner, int user, int type, int style)
        : TfrmBaseZimraIkt(owner, user, type, style)
    {
        setWindowTitle(QStringLiteral("Próba"));
        quMaster->setSql(QStringLiteral("SELECT ID, Megnevezes, Elso, Masodik, Harmadik, Sima FROM IktProba"));
        // Names the table and key for writing a row back; the toggles are saved through the
        // dataset, so it needs both.
        quMaster->setUpdateTable(QStringLiteral("IktProba"), {QStringLiteral("ID")});
        quMaster->addField(QStringLiteral("ID"), FieldKind::Integer).setOrigin(QStringLiteral("ID")).setVisible(false);
        quMaster->addField(QStringLiteral("Megnevezes"), FieldKind::String, 50)
            .setDisplayLabel(QStringLiteral("Megnevezés"))
            .setOrigin(QStringLiteral("Megnevezes"));
        const struct {
            const char *name;
            // A field's flags are stored as a negative sum: -2 holds flag 2, and -6 holds 2 and 4.
            // Zero means no flags, which makes Sima the counter-example that must not toggle.
            int tag;
        } flags[] = {{"Elso", -2}, {"Masodik", -6}, {"Harmadik", -2}, {"Sima", 0}};
        for (const auto &f : flags)
            quMaster->addField(QString::fromLatin1(f.name), FieldKind::Boolean)
                .setDisplayLabel(QString::fromLatin1(f.name))
                .setOrigin(QString::fromLatin1(f.name))
                .setTag(f.tag);
        quMasterDelete->setSql(QStringLiteral("DELETE FROM IktProba WHERE ID=:ID"));
    }
    int saves = 0;

protected:
    void FormCreate(QObject *Sender) override
    {
        TfrmBaseZimraIkt::FormCreate(Sender);
        // The rights are set after the base's FormCreate and before the first load. The
        // double-click test takes the modify right away again to check the refusal.
        SetCanInsert(true);
        SetCanModify(true);
        RefreshMaster();
    }
    void quMasterBeforePost(Dataset &DataSet) override
    {
        TfrmBaseZimraIkt::quMasterBeforePost(DataSet);
        // Counted after the base's handler, so a post that the base stops with an exception is not
        // taken for a save.
        ++saves;
    }
};

// The export's three rows.
class TfrmIktExportProba : public TfrmBaseZimraIkt {
public:
    TfrmIktExportProba(QObject *owner, int user, int type, int style)
        : TfrmBaseZimraIkt(owner, user, type, style)
    {
        quMaster->setSql(QStringLiteral("SELECT ID, Megnevezes, Aktiv FROM IktExportProba"));
        quMaster->addField(QStringLiteral("ID"), FieldKind::Integer).setOrigin(QStringLiteral("ID"));
        quMaster->addField(QStringLiteral("Megnevezes"), FieldKind::String, 40).setOrigin(QStringLiteral("Megnevezes"));
        quMaster->addField(QStringLiteral("Aktiv"), FieldKind::Boolean).setOrigin(QStringLiteral("Aktiv"));
    }

protected:
    void FormCreate(QObject *Sender) override
    {
        TfrmBaseZimraIkt::FormCreate(Sender);
        // no control: the descendant's own design, as the registry's lists turn their export on
        FileSaveAsExport->setVisible(true);
        // The statement has no ORDER BY, while the exported files are compared row by row. The
        // sort is therefore set before the rows are loaded.
        SetMasterSort(1);
        RefreshMaster();
    }
};

} // namespace

class BaseZimraIktTest : public AdministratorDbTest {
protected:
    void SetUp() override
    {
        AdministratorDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(QStringLiteral("CREATE TABLE IktProba (ID INTEGER PRIMARY KEY, Megnevezes VARCHAR(50), Elso SMALLINT, "
                            "Masodik SMALLINT, Harmadik SMALLINT, Sima SMALLINT)"));
        // One row covers the starting values of a toggle: 1, 0 and NULL. The last column is the
        // plain Boolean, which has to keep its 1.
        exec(QStringLiteral("INSERT INTO IktProba VALUES (1, 'Sor', 1, 0, NULL, 1)"));
    }

    template <class T>
    FormPtr<T> open()
    {
        auto *w = CreateForm<T>(nullptr, m_admin, 0, FormStyleMDIChild);
        w->Show();
        w->resize(900, 600);
        QApplication::processEvents();
        return FormPtr<T>(w);
    }

    QString row() const
    {
        // Asks the database, not the window's dataset, so a change that was never posted does not
        // show. NULL is written as "null" to keep it apart from 0, and a missing row gives an
        // empty string.
        QSqlQuery q(conn());
        q.exec(QStringLiteral("SELECT Elso, Masodik, Harmadik, Sima FROM IktProba WHERE ID = 1"));
        if (!q.next())
            return QString();
        QStringList out;
        for (int i = 0; i < 4; ++i)
            out << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
        return out.join(QLatin1Char(' '));
    }

    static void doubleClick(TfrmBaseZimra *w)
    {
        const QRect cell = w->dbgMaster->visualRect(w->dbgMaster->model()->index(0, 0));
        // Mouse events for an item view go to its viewport, and visualRect gives coordinates in
        // that same widget. The window must already be laid out, as open() leaves it.
        QTest::mouseDClick(w->dbgMaster->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    }
};

TEST_P(BaseZimraIktTest, DoubleClickInvertsEveryToggleColumnWithOneSaveEach)
{
    ScriptedMessageBoxes boxes;
    auto w = open<TfrmIktProba>();
    ASSERT_EQ(w->quMaster->recordCount(), 1);
    // Without the modify right nothing happens.
    w->SetCanModify(false);
    doubleClick(w.get());
    EXPECT_EQ(row(), QStringLiteral("1 0 null 1"));
    EXPECT_EQ(w->saves, 0);

    w->SetCanModify(true);
    doubleClick(w.get());
    // From "1 0 null 1": 1 turns to 0, 0 to 1, and NULL counts as false and turns to 1. Sima
    // stays. Three toggles give three saves, one per column.
    EXPECT_EQ(row(), QStringLiteral("0 1 1 1"));
    EXPECT_EQ(w->saves, 3);
    EXPECT_FALSE(w->quMaster->isEditing());
    EXPECT_TRUE(boxes.shown().isEmpty()) << shownTexts(boxes).join(QLatin1Char('\n')).toStdString();

    // An empty list ignores the double-click.
    const int before = w->saves;
    exec(QStringLiteral("DELETE FROM IktProba"));
    // The row was deleted behind the window's back, so the grid has to reload before it is really
    // empty.
    w->RefreshMaster();
    ASSERT_EQ(w->quMaster->recordCount(), 0);
    doubleClick(w.get());
    EXPECT_EQ(w->saves, before);
}

TEST_P(BaseZimraIktTest, ToggleCellsShowTheFrameOverTheSharedDrawing)
{
    auto w = open<TfrmIktProba>();
    // Both pictures are taken without a selection, so highlight colours do not mix into the pixels
    // compared.
    w->dbgMaster->clearSelection();
    QApplication::processEvents();
    const auto render = [&] { return w->dbgMaster->viewport()->grab().toImage(); };
    const QImage ikt = render();
    // The first picture must be taken before this, as the window's own drawing is replaced here.
    // What then differs between the pictures is what the registry's delegate adds.
    w->dbgMaster->setItemDelegate(new ZimraGridDelegate(w->dbgMaster, w.get(), true));
    const QImage shared = render();
    const auto cell = [&](const char *name) {
        // The column is looked up through the field, so the test does not depend on where hidden
        // fields leave it.
        const int column = w->masterPane()->columnOfField(w->quMaster->fieldByName(QString::fromLatin1(name)));
        return w->dbgMaster->visualRect(w->dbgMaster->model()->index(0, column));
    };
    // Harmadik is a toggle but its value is NULL, and it gets no frame. Sima has a value but is no
    // toggle, so it looks the same in both drawings.
    for (const auto &[name, framed] : {std::pair{"Elso", true}, std::pair{"Masodik", true},
                                       std::pair{"Harmadik", false}, std::pair{"Sima", false}}) {
        SCOPED_TRACE(name);
        const QRect r = cell(name);
        ASSERT_TRUE(r.isValid());
        EXPECT_EQ(ikt.copy(r) != shared.copy(r), framed);
    }
    // The tick of the true cell is black; the false cell has none.
    const auto hasBlack = [&](const QRect &r) {
        // The middle of the cell, from the left edge and the width: left 100 and width 40 give
        // (100 + 100 + 40) / 2 = 120. The loops search the 7 by 7 pixels around it for pure black.
        const int x = (r.left() + r.left() + r.width()) / 2, y = (r.top() + r.top() + r.height()) / 2;
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy)
                if (ikt.pixelColor(x + dx, y + dy) == QColor(Qt::black))
                    return true;
        return false;
    };
    EXPECT_TRUE(hasBlack(cell("Elso")));
    EXPECT_FALSE(hasBlack(cell("Masodik")));
}

TEST_P(BaseZimraIktTest, SaveToFileWritesTheFiveKinds)
{
    PrivateHome home;
    ScriptedMessageBoxes boxes;
    exec(QStringLiteral("CREATE TABLE IktExportProba (ID INT NOT NULL, Megnevezes VARCHAR(40), Aktiv SMALLINT)"));
    // The texts hold what each format has to escape or encode: accented letters, an apostrophe for
    // SQL and a "<" for XML.
    exec(QString::fromUtf8("INSERT INTO IktExportProba VALUES (1, 'Főszám ő', 1), (2, 'O''Neil', 0), (3, 'a<b', 1)"));
    auto w = open<TfrmIktExportProba>();
    EXPECT_EQ(w->FileSaveAsExport->text(), QStringLiteral("Mentés fájlba"));
    EXPECT_EQ(w->FileSaveAsExport->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_FALSE(w->FileImport->isVisible());
    const QString dir = home.documents();
    {
        IktSaveAnswer answer(QStringLiteral("SQL"), dir + QStringLiteral("/adatok.sql"));
        // Has to be registered before the trigger, because the dialog is modal and trigger() does
        // not return until it is closed.
        whenModalShown<TfrmLogSaveSQL>([](TfrmLogSaveSQL &d) { d.ActOk->trigger(); });
        w->FileSaveAsExport->trigger();
        EXPECT_TRUE(answer.answered);
        // No name is proposed while ExportFileName is unset. The XML round below sets it and
        // expects it back, although the file goes to the path answered.
        EXPECT_EQ(answer.proposed, QString());
        EXPECT_EQ(answer.filters.join(QStringLiteral(";;")), IktExportDialogFilters());
    }
    expectGolden(dir + QStringLiteral("/adatok.sql"), "adatok.sql");
    w->ExportFileName = QStringLiteral("allapotok");
    {
        IktSaveAnswer answer(QStringLiteral("XML"), dir + QStringLiteral("/adatok.xml"));
        w->FileSaveAsExport->trigger();
        EXPECT_EQ(answer.proposed, QStringLiteral("allapotok"));
    }
    expectGolden(dir + QStringLiteral("/adatok.xml"), "adatok.xml");
    EXPECT_TRUE(xmllintReads(dir + QStringLiteral("/adatok.xml")));
    {
        IktSaveAnswer answer(QStringLiteral("Advanced"), dir + QStringLiteral("/adatok.adt"));
        w->FileSaveAsExport->trigger();
    }
    EXPECT_TRUE(readBytes(dir + QStringLiteral("/adatok.adt")).contains("<Adathalmaz>"));
    for (const char *kind : {"CSV", "Excel"}) {
        // The answer object lives for one pass of the loop, so each kind gets its own. Both kinds
        // then go through the same options dialog.
        IktSaveAnswer answer(QString::fromLatin1(kind),
                             dir + (kind[0] == 'C' ? QStringLiteral("/adatok.csv") : QStringLiteral("/adatok.xls")));
        whenModalShown<TfrmSaveEXCEL>([](TfrmSaveEXCEL &d) {
            d.ComboBoxvalaszt->setEditText(QStringLiteral(";"));
            d.Actok->trigger();
        });
        w->FileSaveAsExport->trigger();
    }
    // Booleans are written as words, and the words depend on the kind: "Igaz" and "Hamis" here,
    // "True" and "False" in the workbook below.
    EXPECT_EQ(csvRows(dir + QStringLiteral("/adatok.csv")).toStdString(),
              QString::fromUtf8("('ID', 'Megnevezes', 'Aktiv')\n('1', 'Főszám ő', 'Igaz')\n('2', \"O'Neil\", 'Hamis')\n"
                                "('3', 'a<b', 'Igaz')\n")
                  .toStdString());
    // The workbook is compared only where a Python with openpyxl is found. The name answered ended
    // in .xls, but the file is read back as .xlsx.
    if (const QString python = pythonWith(QStringLiteral("openpyxl")); !python.isEmpty()) {
        EXPECT_EQ(xlsxRows(python, dir + QStringLiteral("/adatok.xlsx")).toStdString(),
                  QString::fromUtf8("('ID', 'Megnevezes', 'Aktiv')\n('1', 'Főszám ő', 'True')\n"
                                    "('2', \"O'Neil\", 'False')\n('3', 'a<b', 'True')\n")
                      .toStdString());
    }
    EXPECT_TRUE(boxes.shown().isEmpty()) << shownTexts(boxes).join(QLatin1Char('\n')).toStdString();
}

KALVORA_WINDOW_TEST_SUITE(BaseZimraIktTest);
