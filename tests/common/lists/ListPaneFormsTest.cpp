// The forms of the libraries that place a list pane or fill its edit area: what the pane needs
// of them is found here, not when a window opens.

#include "common/ui/lists/ListPane.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

struct FormWidget {
    QString className;
    QString name;
    bool hasDataField = false;
    int depth = 0;
};

struct Form {
    QString path;
    QList<FormWidget> widgets; // the root first
    bool rootHasLayout = false;
    QStringList actionNames;
    QString paneHeader;
};

Form readForm(const QString &path)
{
    Form form;
    form.path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return form;
    QXmlStreamReader xml(&file);
    int depth = 0;
    bool inPaneWidget = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto tag = xml.name();
            if (tag == QLatin1String("widget")) {
                form.widgets.append({xml.attributes().value(QLatin1String("class")).toString(),
                                     xml.attributes().value(QLatin1String("name")).toString(), false, depth});
                ++depth;
            } else if (tag == QLatin1String("layout") && depth == 1) {
                form.rootHasLayout = true;
            } else if (tag == QLatin1String("action")) {
                form.actionNames << xml.attributes().value(QLatin1String("name")).toString();
            } else if (tag == QLatin1String("property") && !form.widgets.isEmpty()
                       && xml.attributes().value(QLatin1String("name")) == QLatin1String("dataField")) {
                form.widgets.last().hasDataField = true;
            } else if (tag == QLatin1String("class")) {
                inPaneWidget = xml.readElementText() == QLatin1String("ListPane");
            } else if (tag == QLatin1String("header") && inPaneWidget) {
                form.paneHeader = xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("widget")) {
            --depth;
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return form;
}

QList<Form> libraryForms()
{
    const QDir top(QStringLiteral(KALVORA_TEST_DATA_DIR "/../../.."));
    QList<Form> forms;
    for (const char *folder : {"common", "registry", "welfare", "programs"}) {
        QDirIterator it(top.filePath(QString::fromLatin1(folder)), {QStringLiteral("*.ui")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            forms << readForm(it.next());
    }
    return forms;
}

// The controls that show a field of the list they are bound to.
const QSet<QString> &fieldControls()
{
    static const QSet<QString> classes = {QStringLiteral("DBEdit"),     QStringLiteral("DBCheckBox"),
                                          QStringLiteral("DBMemo"),     QStringLiteral("DBDateTimePicker"),
                                          QStringLiteral("DBComboBox"), QStringLiteral("DBLookupComboBox"),
                                          QStringLiteral("TDBYMDate")};
    return classes;
}

} // namespace

TEST(ListPaneForms, FormsThatFillAnEditAreaFitThePane)
{
    const QList<Form> forms = libraryForms();
    ASSERT_GT(forms.size(), 100);
    QSet<QString> paneNames;
    for (ListPane::Role role : {ListPane::Role::Master, ListPane::Role::Detail})
        for (const QString &name : ListPane::PartNames(role))
            paneNames.insert(name);
    int editAreas = 0;
    for (const Form &form : forms) {
        if (form.widgets.isEmpty())
            continue;
        const FormWidget &root = form.widgets.first();
        if (root.name != QLatin1String("pageMaster") && root.name != QLatin1String("pageDetail"))
            continue;
        ++editAreas;
        const std::string where = form.path.toStdString();
        // The form is laid out on the pane's page control.
        EXPECT_EQ(root.className, QStringLiteral("QTabWidget")) << where;
        // Its names stay clear of the pane's parts, which settings and tests reach by name.
        for (const FormWidget &w : form.widgets.mid(1))
            EXPECT_FALSE(paneNames.contains(w.name)) << where << ": " << w.name.toStdString();
        for (const QString &action : form.actionNames)
            EXPECT_FALSE(paneNames.contains(action)) << where << ": " << action.toStdString();
        // A control that names its field can be bound to it.
        for (const FormWidget &w : form.widgets) {
            if (w.hasDataField) {
                EXPECT_TRUE(fieldControls().contains(w.className))
                    << where << ": " << w.name.toStdString() << " (" << w.className.toStdString() << ")";
            }
        }
    }
    EXPECT_GT(editAreas, 50);
}

TEST(ListPaneForms, FormsThatPlaceAPaneLeaveItsContentToIt)
{
    int placed = 0;
    for (const Form &form : libraryForms()) {
        for (int i = 0; i < form.widgets.size(); ++i) {
            if (form.widgets[i].className != QLatin1String("ListPane"))
                continue;
            ++placed;
            const std::string where = form.path.toStdString();
            EXPECT_EQ(form.paneHeader, QStringLiteral("common/ui/lists/ListPane.h")) << where;
            // The pane brings its own parts: nothing is laid inside it.
            const bool hasChild = i + 1 < form.widgets.size() && form.widgets[i + 1].depth > form.widgets[i].depth;
            EXPECT_FALSE(hasChild) << where << ": " << form.widgets[i].name.toStdString();
        }
    }
    // The browse-and-edit window and the master-detail window's detail.
    EXPECT_GE(placed, 2);
}

// A form or frame places its controls, and those its code adds, through a layout, so they
// follow its size and the font; the containers that arrange their pages themselves are exempt.
TEST(ListPaneForms, EveryFormLaysItsControlsOut)
{
    static const QSet<QString> containers = {QStringLiteral("QTabWidget"),     QStringLiteral("QSplitter"),
                                             QStringLiteral("QStackedWidget"), QStringLiteral("QMainWindow"),
                                             QStringLiteral("QScrollArea"),    QStringLiteral("QToolBox")};
    QStringList laidOut;
    for (const Form &form : libraryForms()) {
        if (form.widgets.isEmpty() || containers.contains(form.widgets.first().className))
            continue;
        EXPECT_TRUE(form.rootHasLayout) << form.path.toStdString() << ": the root has no layout";
        laidOut << QFileInfo(form.path).fileName();
    }
    // Among them a window, a control, a frame of a list and one filled by its code.
    for (const char *name : {"Splash.ui", "DateFromTo.ui", "LogSelect.ui", "AddonsFrame.ui", "Wait.ui"})
        EXPECT_TRUE(laidOut.contains(QString::fromLatin1(name))) << name;
}

TEST(ListPaneForms, TheRolesNameEveryPartApart)
{
    const QStringList master = ListPane::PartNames(ListPane::Role::Master);
    const QStringList detail = ListPane::PartNames(ListPane::Role::Detail);
    ASSERT_EQ(master.size(), detail.size());
    for (const QStringList &names : {master, detail})
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
    for (const QString &name : master)
        EXPECT_FALSE(detail.contains(name)) << name.toStdString();
}
