// Window tests drive their windows by keys and clicks: no line of a window test sets a
// control's value, a window's field or the row of a window's list behind the user's back, or
// shows a widget by hand, unless it (or the line above) says why with "// no control:".

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

const QString Marker = QStringLiteral("// no control:");

QString testsRoot()
{
    return QDir::cleanPath(QStringLiteral(KALVORA_TEST_DATA_DIR "/.."));
}

// Folders whose tests are no window tests: the data-aware controls' own unit tests (they set
// the control they test), the helpers, this guard.
const QStringList Exempt = {QStringLiteral("platform/"), QStringLiteral("common/controls/"),
                            QStringLiteral("support/"), QStringLiteral("conventions/")};

QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

// The code of a line: string literals emptied, a trailing comment cut off.
QString codeOf(const QString &line)
{
    QString code;
    bool inString = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (inString) {
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == QLatin1Char('"')) {
                inString = false;
                code += c;
            }
            continue;
        }
        if (c == QLatin1Char('"'))
            inString = true;
        else if (c == QLatin1Char('/') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('/'))
            break;
        code += c;
    }
    return code;
}

// The number of arguments of the call whose "(" is at open (0 for an empty list).
int argumentCount(const QString &code, int open)
{
    int depth = 0, count = 0;
    bool any = false;
    for (int i = open; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) {
            if (++depth == 1)
                continue;
        } else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) {
            if (--depth == 0)
                return any ? count + 1 : 0;
        } else if (depth == 1 && c == QLatin1Char(',')) {
            ++count;
        }
        if (depth >= 1 && !c.isSpace())
            any = true;
    }
    return any ? count + 1 : 0;  // the call goes on on the next line
}

// Why a line of code sets something behind the user's back; empty when it does not.
QString offence(const QString &code)
{
    static const QRegularExpression keyValue(QStringLiteral(R"(\bsetKeyValue\s*\()"));
    static const QRegularExpression oneArgument(
        QStringLiteral(R"((->|\.)\s*(setText|setChecked|setCheckState|setCurrentIndex|setCurrentText|setCurrentRow|setCurrentWidget|setDate|setDateTime|setSelectedDate|setValue|setPlainText)\s*\()"));
    // A field of a window's dataset (w->quMaster->fieldByName(…), frame.CDSDetail->field(…),
    // quTipus->fieldByName(…)) or the window's field helper (form->f(…), f(…)), at the end of what
    // comes before the call.
    static const QRegularExpression windowField(QStringLiteral(
        R"((\w+\s*(->|\.)\s*\w+|\b(qu|CDS|cds|tb|sp)\w*)\s*(->|\.)\s*(fieldByName|FieldByName|field)\s*\([^;]*\)\s*->\s*$|\bf\s*\([^;]*\)\s*->\s*$)"));
    // A control by its name's prefix (a spin box, an edit).
    static const QRegularExpression control(QStringLiteral(R"(\b(se|sp|ed|nb|ne|dt|ce)[A-Z]\w*\s*(->|\.)\s*$)"));
    static const QRegularExpression clipboard(QStringLiteral(R"(clipboard\(\)\s*->\s*setText)"));
    static const QRegularExpression locate(
        QStringLiteral(R"(\b(qu|CDS|cds|tb|sp)\w*\s*(->|\.)\s*locate\s*\()"));
    // A control's signal sent in the user's stead (a click, a pick, typing).
    static const QRegularExpression emitted(QStringLiteral(
        R"(\bQ_EMIT\b.*(->|\.)\s*(doubleClicked|clicked|pressed|sectionClicked|activated|textActivated|currentIndexChanged|currentTextChanged|textChanged|textEdited|returnPressed|editingFinished|toggled|stateChanged|dateChanged|valueChanged)\s*\()"));
    static const QRegularExpression shown(QStringLiteral(R"((->|\.)\s*(show\s*\(\s*\)|setVisible\s*\(\s*true\s*\)))"));
    if (keyValue.match(code).hasMatch())
        return QStringLiteral("setKeyValue");
    for (auto it = oneArgument.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(2) == QLatin1String("setText") && clipboard.match(code).hasMatch())
            continue;
        // A value or a text of two arguments is a setting's or a list item's, not a control's.
        const QString call = m.captured(2);
        if ((call == QLatin1String("setValue") || call == QLatin1String("setText"))
            && argumentCount(code, m.capturedEnd() - 1) != 1)
            continue;
        // A value goes to a window's field or to a control; a record of the test's own is no
        // window's.
        if (call == QLatin1String("setValue")) {
            const QString before = code.left(m.capturedStart(2));
            if (!windowField.match(before).hasMatch() && !control.match(before).hasMatch())
                continue;
        }
        return call;
    }
    if (locate.match(code).hasMatch())
        return QStringLiteral("locate");
    if (const auto m = emitted.match(code); m.hasMatch())
        return QStringLiteral("Q_EMIT ") + m.captured(2);
    if (const auto m = shown.match(code); m.hasMatch())
        return m.captured(2).remove(QLatin1Char(' '));
    return {};
}

// Whether a file is a window test: it includes a window library's header or a program's, and
// makes a window or a frame (a class of the windows' names, a form created, a dialog shown), by
// itself or through a test header it includes.
class WindowFiles
{
public:
    explicit WindowFiles(QString root) : m_root(std::move(root)) {}

    bool isWindowTest(const QString &relative)
    {
        const Traits t = traits(relative);
        return t.windowHeader && t.makesWindow;
    }

private:
    struct Traits {
        bool windowHeader = false;
        bool makesWindow = false;
    };

    Traits traits(const QString &relative)
    {
        if (auto it = m_known.constFind(relative); it != m_known.cend())
            return *it;
        m_known.insert(relative, {});  // an include cycle ends here
        static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
        static const QRegularExpression windowLibrary(
            QStringLiteral(R"(^(common|registry|welfare|childprotection|payments|invoicing)/ui/|^programs/)"));
        static const QRegularExpression window(QStringLiteral(
            R"(\bT(frm|Frm|frame|Frame|fr|Fr)[A-Z_]\w*|\bT\w+Form\b|\bCreateForm<|\bShowModal\(|\bopenRegister|\bShow\w*(Dlg|Frm)\()"));
        Traits t;
        for (const QString &line : readLines(m_root + QLatin1Char('/') + relative)) {
            const auto m = include.match(line);
            if (!m.hasMatch()) {
                if (!t.makesWindow && window.match(codeOf(line)).hasMatch())
                    t.makesWindow = true;
                continue;
            }
            QString header = m.captured(1);
            if (windowLibrary.match(header).hasMatch()) {
                t.windowHeader = true;
                continue;
            }
            // A test header: by its path under tests/, or beside the file.
            if (header.startsWith(QLatin1String("tests/")))
                header = header.mid(6);
            else if (!header.contains(QLatin1Char('/')))
                header = QFileInfo(relative).path() + QLatin1Char('/') + header;
            else
                continue;
            header = QDir::cleanPath(header);
            if (header.startsWith(QLatin1String("support/")) || !QFileInfo::exists(m_root + QLatin1Char('/') + header))
                continue;
            const Traits included = traits(header);
            t.windowHeader = t.windowHeader || included.windowHeader;
            t.makesWindow = t.makesWindow || included.makesWindow;
        }
        m_known.insert(relative, t);
        return t;
    }

    QString m_root;
    QHash<QString, Traits> m_known;
};

TEST(WindowTestGuard, RecognisesWhatSetsBehindTheUsersBack)
{
    const struct {
        const char *line;
        const char *offence;
    } cases[] = {
        {"w->cbTipus->setKeyValue(3);", "setKeyValue"},
        {"w->edNev->setText(QStringLiteral(\"Kiss\"));", "setText"},
        {"form->cbAktiv->setChecked(false);", "setChecked"},
        {"form->chlbField->setChecked(0, false);", "setChecked"},
        {"w->pageMaster->setCurrentIndex(1);", "setCurrentIndex"},
        {"w->dtDatum->setDate(QDate(2024, 2, 29));", "setDate"},
        {"w->quMaster->fieldByName(QStringLiteral(\"Nev\"))->setValue(QStringLiteral(\"a, b\"));", "setValue"},
        {"form->f(\"Kor\")->setValue(qMax(1, 2));", "setValue"},
        {"frame.CDSDetail->fieldByName(QStringLiteral(\"Nev\"))->setValue(x);", "setValue"},
        {"w->seDarab->setValue(512);", "setValue"},
        {"ASSERT_TRUE(w->quMaster->locate(QStringLiteral(\"ID\"), 5));", "locate"},
        {"f.CDSDetail->locate(QStringLiteral(\"Nev\"), v);", "locate"},
        {"w->plDetail->setVisible(true);", "setVisible(true)"},
        {"right(w.get(), 4)->setCheckState(Qt::Checked);", "setCheckState"},
        {"form->chlbField->setCurrentRow(1);", "setCurrentRow"},
        {"again->pageMaster->setCurrentWidget(again->tsCim);", "setCurrentWidget"},
        {"Q_EMIT w->dbgMaster->horizontalHeader()->sectionClicked(3);", "Q_EMIT sectionClicked"},
        {"Q_EMIT form->dbcTableName->textActivated(QStringLiteral(\"T\"));", "Q_EMIT textActivated"},
        {"page->show();", "show()"},
        // What a user's own action, a setting or a check does not count.
        {"settings.setValue(QStringLiteral(\"Ablak/Meret\"), 3);", ""},
        {"QGuiApplication::clipboard()->setText(text);", ""},
        {"w->Show();", ""},
        {"w->plDetail->setVisible(false);", ""},
        {"EXPECT_GE(w->quMaster->findRow(QStringLiteral(\"ID\"), 5), 0);", ""},
        {"rows.locate(QStringLiteral(\"ID\"), 5);", ""},
        {"ds->fieldByName(QStringLiteral(\"Nev\"))->setValue(QStringLiteral(\"Kiss\"));", ""},
        {"r.f(\"Nev\")->setValue(1);", "setValue"},
        {"typeText(w->edNev, QStringLiteral(\"->setText(x)\"));", ""},
        {"tick(w->cbAktiv, true); // not ->setChecked(true)", ""},
        {"model->setData(index, 1);", ""},
        {"Q_EMIT quMaster->afterScroll(*quMaster);", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(offence(codeOf(QString::fromUtf8(c.line))), QString::fromUtf8(c.offence)) << c.line;
}

TEST(WindowTestGuard, WindowTestsSetNothingBehindTheUsersBack)
{
    const QString root = testsRoot();
    ASSERT_TRUE(QFileInfo::exists(root + QStringLiteral("/support/TestEvents.h"))) << root.toStdString();
    WindowFiles windows(root);
    QStringList offending;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    int windowTests = 0;
    while (it.hasNext()) {
        const QString relative = QDir(root).relativeFilePath(it.next());
        if (std::any_of(Exempt.cbegin(), Exempt.cend(), [&](const QString &f) { return relative.startsWith(f); })
            || !windows.isWindowTest(relative))
            continue;
        ++windowTests;
        const QString shown = QStringLiteral("tests/") + relative;
        const QStringList lines = readLines(it.filePath());
        for (int i = 0; i < lines.size(); ++i) {
            const QString why = offence(codeOf(lines.at(i)));
            if (why.isEmpty() || lines.at(i).contains(Marker)
                || (i > 0 && lines.at(i - 1).trimmed().startsWith(Marker)))
                continue;
            offending << QStringLiteral("%1:%2: %3: %4").arg(shown).arg(i + 1).arg(why, lines.at(i).trimmed());
        }
    }
    EXPECT_GT(windowTests, 50) << "the window tests were not found under " << root.toStdString();
    EXPECT_TRUE(offending.isEmpty())
        << offending.size() << " lines set a control, a window's field or a list's row behind the user's back"
        << " or show a widget by hand; drive the window by keys and clicks (tests/support), or say why no"
        << " control offers it in a comment beginning \"" << Marker.toStdString() << "\":\n"
        << offending.join(QLatin1Char('\n')).toStdString();
}

} // namespace
