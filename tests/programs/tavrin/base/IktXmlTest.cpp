// The XML layouts of a dataset as golden files, read back by xmllint and by our reader, and
// an element with attributes in a tree view.

#include "IktGolden.h"
#include "common/ui/output/ExportFieldUtils.h"
#include "registry/ui/base/IktXml.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>
#include <memory>

namespace {

// Checks how datasets are written to XML and how XML is read back and shown in a tree. The layout
// tests take the small dataset built here, turn it into an XmlDocument, save that under the
// fixture's temporary directory and compare the file with a golden copy, with xmllint as an
// independent judge of well-formedness. The flat layout is also loaded again through
// LoadXMLDocument to check the texts. The tree test goes the other way: it writes raw bytes, loads
// them and inspects the tree items.
std::unique_ptr<Dataset> twoRows(bool withRows = true)
{
    auto ds = std::make_unique<Dataset>();
    ds->setObjectName(QStringLiteral("quMaster"));
    ds->addField(QStringLiteral("Kelt/Időpont"), FieldKind::String, 40);
    ds->addField(QStringLiteral("Ügy neve"), FieldKind::String, 40);
    ds->createDataSet();
    ds->open();
    const char *rows[][2] = {{"2026.03.12", "a<b & c"}, {"", "O'Neil \"Bt.\" ő"}};
    if (withRows) {
        for (const auto &r : rows) {
            ds->append();
            // An empty text is skipped, so in the second row the first field is never assigned and
            // keeps what append gave it.
            if (*r[0])
                ds->fieldByName(QStringLiteral("Kelt/Időpont"))->setAsString(QString::fromUtf8(r[0]));
            ds->fieldByName(QStringLiteral("Ügy neve"))->setAsString(QString::fromUtf8(r[1]));
            ds->post();
        }
    }
    ds->first();
    return ds;
}

bool xmllintReads(const QString &fileName)
{
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), fileName});
    // waitForFinished also returns false when xmllint cannot be started, so a machine without it
    // fails the test instead of passing it. The exit code means something only after a normal
    // exit, hence the order of the checks.
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

class IktXmlTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test writes into a directory
    // that was not created.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir m_dir;
};

TEST_F(IktXmlTest, FlatLayoutEscapesEveryCharacterOnce)
{
    auto ds = twoRows();
    XmlDocument doc;
    DataSetToDOMroot(nullptr, QStringLiteral("adatok"), doc, *ds);
    ASSERT_TRUE(doc.save(path("flat.xml")));
    expectGolden(path("flat.xml"), "flat.xml");
    EXPECT_TRUE(xmllintReads(path("flat.xml")));

    // Read back, the texts are the converted ones.
    XmlDocument back;
    QString error;
    ASSERT_TRUE(LoadXMLDocument(path("flat.xml"), back, &error)) << error.toStdString();
    // Two rows of two fields lie directly under the root, which makes four children: 0 and 1
    // belong to the first row, 2 and 3 to the second.
    ASSERT_EQ(back.root.children.size(), 4u);
    EXPECT_EQ(back.root.children[1].name, QStringLiteral("ugy_neve"));
    // The source text was "a<b & c". The "<" comes back as "-*", while "&" survives the round trip
    // unchanged, which it would not do if it were escaped twice.
    EXPECT_EQ(back.root.children[1].text, QStringLiteral("a-*b & c"));
    EXPECT_EQ(back.root.children[3].text, QStringLiteral("O'Neil \"Bt.\" ő"));
}

TEST_F(IktXmlTest, RowWiseLayoutGroupsTheRows)
{
    auto ds = twoRows();
    // One dataset goes in closed and the other open, yet both must be inactive after the call.
    ds->close();
    XmlDocument doc;
    doc.root.name = QStringLiteral("Iktato");
    DataSetToDOMNode(QStringLiteral("Sorok"), QStringLiteral("Sor"), doc, *ds);
    auto empty = twoRows(false);
    DataSetToDOMNode(QStringLiteral("Ures"), QStringLiteral("Sor"), doc, *empty);
    EXPECT_FALSE(ds->isActive());
    EXPECT_FALSE(empty->isActive());
    ASSERT_TRUE(doc.save(path("rows.xml")));
    expectGolden(path("rows.xml"), "rows.xml");
    EXPECT_TRUE(xmllintReads(path("rows.xml")));
}

TEST_F(IktXmlTest, TreeViewShowsElementsTextsAndAttributes)
{
    QFile f(path("in.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The bytes e9 and c1 are é and Á in Windows-1250, so the texts below come out right only if
    // the reader follows the declared encoding. The letters after the escapes (p, s, g) are not
    // hex digits; one that was would be swallowed into the escape.
    f.write("<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\r\n"
            "<ADAT verzio=\"2\" kod='\xe9p'>\r\n"
            "  <!-- megjegyz\xe9s -->\r\n"
            "  <Ugyfel id=\"7\">\r\n    <Nev>Kiss \xc1gnes</Nev>\r\n    <Ures/>\r\n  </Ugyfel>\r\n"
            "</ADAT>\r\n");
    f.close();
    XmlDocument doc;
    QString error;
    ASSERT_TRUE(LoadXMLDocument(path("in.xml"), doc, &error)) << error.toStdString();

    QTreeWidget tree;
    QTreeWidgetItem *root = XMLNodeToTreeView(doc.root, nullptr, &tree);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    const auto texts = [](const QTreeWidgetItem *item) {
        QStringList out;
        for (int i = 0; i < item->childCount(); ++i)
            out << item->child(i)->text(0);
        return out;
    };
    EXPECT_EQ(root->text(0), QStringLiteral("ADAT"));
    // Attributes come first, in document order, and then the child elements. The comment and the
    // indentation give no items, so Ugyfel is child 2.
    EXPECT_EQ(
        texts(root),
        QStringList({QStringLiteral("[verzio = \"2\"]"), QStringLiteral("[kod = \"ép\"]"), QStringLiteral("Ugyfel")}));
    const QTreeWidgetItem *ugyfel = root->child(2);
    EXPECT_EQ(
        texts(ugyfel),
        QStringList({QStringLiteral("[id = \"7\"]"), QStringLiteral("Nev = Kiss Ágnes"), QStringLiteral("Ures")}));

    // Under a parent the element is added as its last child.
    XMLNodeToTreeView(doc.root.children[0].children[0], root, &tree);
    EXPECT_EQ(root->child(root->childCount() - 1)->text(0), QStringLiteral("Nev = Kiss Ágnes"));

    QFile bad(path("bad.xml"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The end tag of a arrives while b is still open, which is not well-formed, so the load has to
    // fail and fill error.
    bad.write("<a><b></a>");
    bad.close();
    EXPECT_FALSE(LoadXMLDocument(path("bad.xml"), doc, &error));
    EXPECT_FALSE(error.isEmpty());
}
