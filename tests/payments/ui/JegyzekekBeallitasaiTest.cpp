// The payment-list settings frame in a small host window, on both engines, driven by keys and
// clicks: a new user's options and captions, the captions' pop-up menu with its input box, the
// disabled entries of an empty list, the settings kept per window and read back in order, and
// the summed window without the beneficiary option.

#include "payments/ui/runs/FrameUtalasJegyzekekBeallitasai.h"
#include "tests/payments/PugyFajlTestSupport.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestLookup.h"
#include "tests/support/TestModal.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

using namespace KifizetesiJegyzek;
using pugyfajl::szov;

namespace {

const QString JegyzekProgram = QStringLiteral("Pénzügy");

// A run window as far as the frame sees it: its class names its section, closing it saves.
class TfrmJegyzekProba : public QWidget {
public:
    TfrmJegyzekProba(const QString &className, bool osszesitett)
        : section(QStringLiteral("Classes\\") + className)
    {
        auto *l = new QVBoxLayout(this);
        Jegyzekek = new TFrameUtalasJegyzekekBeallitasai(this);
        l->addWidget(Jegyzekek);
        Jegyzekek->LoadJegyzekSettings(&key, section, osszesitett);
        resize(700, 400);
    }
    void closeEvent(QCloseEvent *e) override
    {
        Jegyzekek->SaveJegyzekSettings();
        QWidget::closeEvent(e);
    }

    SettingsKey key = SettingsKey::program(JegyzekProgram);
    QString section;
    TFrameUtalasJegyzekekBeallitasai *Jegyzekek = nullptr;
};

QStringList feliratok(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QList<bool> jelek(const QListWidget *list)
{
    QList<bool> out;
    for (int i = 0; i < list->count(); ++i)
        out << (list->item(i)->checkState() == Qt::Checked);
    return out;
}

} // namespace

class JegyzekekBeallitasaiTest : public PugyFajlDbTest {
protected:
    void SetUp() override
    {
        PugyFajlDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setApplicationTitle(JegyzekProgram);
    }

    std::unique_ptr<TfrmJegyzekProba> host(bool osszesitett = false,
                                           const QString &className = QStringLiteral("TfrmProbaUtalas"))
    {
        auto h = std::make_unique<TfrmJegyzekProba>(className, osszesitett);
        h->show(); // no control: the test's host window stands for the program's window that holds the frames
        EXPECT_TRUE(QTest::qWaitForWindowExposed(h.get()));
        return h;
    }

    // A right click on the list's row (or its empty part) and a click on the menu's entry.
    static void menu(TFrameUtalasJegyzekekBeallitasai *f, QAction *entry, int row = -1)
    {
        QListWidget *list = f->ChLB_AlairasJegyzek;
        const QPoint at = row >= 0 ? list->visualItemRect(list->item(row)).center() : QPoint(5, list->viewport()->height() - 5);
        if (row >= 0)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &e);
        ASSERT_TRUE(QTest::qWaitFor([f] { return f->pmAlairas->isVisible(); }));
        if (!entry->isEnabled()) {
            QTest::keyClick(f->pmAlairas, Qt::Key_Escape);
            return;
        }
        QTest::mouseClick(f->pmAlairas, Qt::LeftButton, {}, f->pmAlairas->actionGeometry(entry).center());
    }

    // Answers the input box: its caption, question and offered text checked, the answer typed.
    static void valasz(const QString &offered, const QString &answer, bool ok = true)
    {
        whenModalShown<QInputDialog>([offered, answer, ok](QInputDialog &d) {
            EXPECT_EQ(d.windowTitle(), szov("Aláírások"));
            EXPECT_EQ(d.labelText(), szov("Új aláírás:"));
            EXPECT_EQ(d.textValue(), offered);
            auto *edit = d.findChild<QLineEdit *>();
            ASSERT_NE(edit, nullptr);
            retype(edit, answer);
            QTest::keyClick(edit, ok ? Qt::Key_Return : Qt::Key_Escape);
        });
    }
};

TEST_P(JegyzekekBeallitasaiTest, ANewUserHasTheFourCaptionsCheckedAndEveryOptionOff)
{
    auto h = host();
    TFrameUtalasJegyzekekBeallitasai *f = h->Jegyzekek;
    EXPECT_EQ(feliratok(f->ChLB_AlairasJegyzek), KezdoAlairasok);
    EXPECT_EQ(jelek(f->ChLB_AlairasJegyzek), QList<bool>(4, true));
    for (QCheckBox *box : f->findChildren<QCheckBox *>()) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_TRUE(box->isVisible());
        EXPECT_FALSE(box->isChecked());
        EXPECT_EQ(box->toolTip(), szov("Kifizetési jegyzék"));
    }
    EXPECT_EQ(f->cbSorkoz->currentText(), QStringLiteral("1"));
    EXPECT_EQ(f->cbSorkoz->count(), 7);
    // The captions are chosen only with the signatures box.
    EXPECT_FALSE(f->ChLB_AlairasJegyzek->isEnabled());
    tick(f->cbSignList, true);
    EXPECT_TRUE(f->ChLB_AlairasJegyzek->isEnabled());
    const Beallitasok b = f->JegyzekBeallitasok();
    EXPECT_TRUE(b.alairas);
    EXPECT_EQ(b.alairasok, KezdoAlairasok);
}

TEST_P(JegyzekekBeallitasaiTest, ThePopUpMenuAddsRenamesAndDeletesCaptions)
{
    auto h = host();
    TFrameUtalasJegyzekekBeallitasai *f = h->Jegyzekek;
    QListWidget *list = f->ChLB_AlairasJegyzek;
    tick(f->cbSignList, true);
    valasz(QString(), szov("Pénztáros"));
    menu(f, f->miUj);
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->count() == 5; }));
    EXPECT_EQ(list->item(4)->text(), szov("Pénztáros"));
    EXPECT_EQ(list->item(4)->checkState(), Qt::Checked);
    // An empty answer and a cancelled box add nothing.
    valasz(QString(), QString());
    menu(f, f->miUj);
    valasz(QString(), szov("Valami"), false);
    menu(f, f->miUj);
    EXPECT_EQ(list->count(), 5);
    // Renaming offers the caption.
    valasz(szov("Kimutatást ellenőrizte"), szov("Ellenőrizte"));
    menu(f, f->miModosit, 1);
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->item(1)->text() == szov("Ellenőrizte"); }));
    // A caption unmarked.
    tickLine(list, 1, false);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
    // Deleting selects the caption at its place, at the end the one before.
    menu(f, f->miTorol, 1);
    EXPECT_EQ(feliratok(list), (QStringList{szov("Kimutatást készítette"), szov("Kifizetést engedélyezte"),
                                            szov("Kifizetést ellenőrizte"), szov("Pénztáros")}));
    EXPECT_EQ(list->currentRow(), 1);
    menu(f, f->miTorol, 3);
    EXPECT_EQ(list->currentRow(), 2);
    for (int i = 0; i < 3; ++i)
        menu(f, f->miTorol, 0);
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(f->miTorol->isEnabled());
    EXPECT_FALSE(f->miModosit->isEnabled());
    EXPECT_TRUE(f->miUj->isEnabled());
    EXPECT_TRUE(f->JegyzekBeallitasok().alairasok.isEmpty());
    valasz(QString(), szov("Utolsó"));
    menu(f, f->miUj);
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->count() == 1; }));
    EXPECT_TRUE(f->miTorol->isEnabled());
    EXPECT_TRUE(f->miModosit->isEnabled());
}

TEST_P(JegyzekekBeallitasaiTest, TheSettingsStayWithTheWindowInTheUsersOrder)
{
    {
        auto h = host();
        TFrameUtalasJegyzekekBeallitasai *f = h->Jegyzekek;
        tick(f->cbSignList, true);
        tick(f->cbAtvevoNeveBold, true);
        tick(f->cbResetAfterPrint, true);
        tick(f->ChB_jogcimenkent, true);
        tick(f->cbEllatasbanReszesul, true);
        pickItem(f->cbSorkoz, QStringLiteral("2,5"));
        menu(f, f->miTorol, 0);
        valasz(QString(), szov("Átvette"));
        menu(f, f->miUj);
        ASSERT_TRUE(QTest::qWaitFor([f] { return f->ChLB_AlairasJegyzek->count() == 4; }));
        h->close();
    }
    auto h = host();
    TFrameUtalasJegyzekekBeallitasai *f = h->Jegyzekek;
    // The deleted caption does not come back; the new one stays last.
    EXPECT_EQ(feliratok(f->ChLB_AlairasJegyzek),
              (QStringList{szov("Kimutatást ellenőrizte"), szov("Kifizetést engedélyezte"), szov("Kifizetést ellenőrizte"),
                           szov("Átvette")}));
    JegyzekOpciok o;
    o.atvevoNeveBold = o.resetAfterPrint = o.jogcimenkent = o.signList = o.ellatasbanReszesul = true;
    o.sorkoz = 3;
    EXPECT_EQ(f->Opciok(), o);
    EXPECT_EQ(f->cbSorkoz->currentText(), QStringLiteral("2,5"));
    const Beallitasok b = f->JegyzekBeallitasok();
    EXPECT_EQ(b.sorkoz, 3);
    EXPECT_TRUE(b.ujraKezd && b.felkover && b.jogcimenkent && b.ellatasban && b.alairas);
    EXPECT_FALSE(b.ujOldal);
    // Another window keeps its own; the summed one never prints the beneficiary.
    auto masik = host(false, QStringLiteral("TfrmProbaMasik"));
    EXPECT_EQ(masik->Jegyzekek->Opciok(), JegyzekOpciok());
    h->close();
    auto osszesitett = host(true);
    EXPECT_FALSE(osszesitett->Jegyzekek->cbEllatasbanReszesul->isVisible());
    EXPECT_FALSE(osszesitett->Jegyzekek->cbEllatasbanReszesul->isChecked());
    EXPECT_FALSE(osszesitett->Jegyzekek->JegyzekBeallitasok().ellatasban);
    EXPECT_TRUE(osszesitett->Jegyzekek->JegyzekBeallitasok().felkover);
}

KALVORA_DB_TEST_SUITE(JegyzekekBeallitasaiTest);
