// Saving a query's rows from the query result grid: the chosen filter picks the writer, and
// cancelling the dialog writes nothing.

#include "common/model/lib/CommFunc.h"
#include "common/ui/output/SaveDataset.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives the caller an in-memory dataset of its own with one posted row. The name starts with the
// plain ASCII letters "Kov", which the test can look for in the raw bytes of a file.
std::unique_ptr<Dataset> rows()
{
    auto ds = std::make_unique<Dataset>();
    ds->addField(QStringLiteral("Nev"), FieldKind::String, 20);
    ds->addField(QStringLiteral("Kor"), FieldKind::Integer);
    ds->createDataSet();
    ds->append();
    ds->fieldByName(QStringLiteral("Nev"))->setValue(QStringLiteral("Kovács Ödön"));
    ds->fieldByName(QStringLiteral("Kor"))->setValue(41);
    ds->post();
    return ds;
}

} // namespace

TEST(SaveDataset, TheChosenFilterPicksTheWriter)
{
    ScriptedMessageBoxes boxes;
    QTemporaryDir dir;
    auto ds = rows();
    struct Case {
        int filter;
        const char *file;
        const char *contains;
    };
    for (const Case &c : {Case{1, "lista.xml", "<Table>"}, Case{2, "lista.adtg", "Kov"}}) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        // Stands in for the file dialog: it hands back the path and sets the filter number through
        // index. The lambda refers to c and path of this round, so it must not be called once the
        // round is over.
        setSaveDatasetChooser([&](QWidget *, const QString &name, int *index) {
            EXPECT_EQ(name, QStringLiteral("Lista"));
            *index = c.filter;
            return path;
        });
        SaveDataset(nullptr, 1, ds.get(), QStringLiteral("Lista"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains(c.contains));
    }
    // Cancelled: nothing is written.
    setSaveDatasetChooser([](QWidget *, const QString &, int *) { return QString(); });
    SaveDataset(nullptr, 1, ds.get(), QStringLiteral("Lista"));
    // These are the two files from the loop; a third would mean that the cancelled call had
    // written something.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    setSaveDatasetChooser(nullptr);
    EXPECT_TRUE(boxes.shown().isEmpty());
}
