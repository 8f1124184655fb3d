// A workstation of the two-process invoicing test: the invoice editor on the program's connection
// issues invoices one after the other, each worked by keys and clicks: the buyer chosen, one item
// typed, "Lezár - F12" with one copy to a stand-in print, "more invoices" answered yes.
//
// Arguments: the user, the buyer (a legal person's id), the VAT rate, the number of invoices, a
// start folder and the number of workers: each worker marks itself ready there once its editor is
// open and starts issuing when all are ready, so that the workers issue at the same time. Prints the number
// of invoices that did not finish on its standard output. The connection is the one the test
// stored in the settings folder it hands down (KALVORA_SETTINGS_DIR).

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/legalpersons/JogiSzemelyekOnk.h"
#include "invoicing/model/engine/SzlaDM.h"
#include "invoicing/model/engine/SzlaRoutines.h"
#include "invoicing/model/engine/SzlaSqlFunctions.h"
#include "invoicing/model/settings/SzlaContext.h"
#include "invoicing/ui/dialogs/PeldanyszamInput.h"
#include "invoicing/ui/invoices/UjSzamla.h"
#include "payments/model/splits/PugySqlFunctions.h"
#include "platform/core/LocalTime.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/model/numbering/IktSqlFunctions.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestWait.h"
#include "welfare/model/base/GyvszocSqlFunctions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdio>

namespace {

const QString Kesz = QStringLiteral("A számla elkészült!\rKíván még további számlá(ka)t készíteni?");

bool fail(const char *why)
{
    std::fprintf(stderr, "invoice worker: %s\n", why);
    return false;
}

// One invoice through the open editor; false when it did not finish.
bool issue(TfrmUjSzamla &w, int vevo, int afa, int n)
{
    bool chosen = false;
    whenModalShown<TfrmJogiSzemelyekOnk>([vevo, &chosen](TfrmJogiSzemelyekOnk &d) {
        chosen = chooseRowByKeys(d.dbgMaster, d.quMaster, QStringLiteral("JogiSzemelyID"), vevo);
        d.UpdateActions();
        if (chosen)
            d.btnOK->click();
        else
            d.btnMegsem->click();
    });
    w.aJogiSzemely->trigger();
    if (!chosen)
        return fail("the buyer was not chosen");

    w.UpdateActions();
    if (!w.aInsertDS->isEnabled())
        return fail("no new item");
    w.aInsertDS->trigger();
    retype(w.edAruCikkNev, QStringLiteral("Bérleti díj %1").arg(n));
    retype(w.edMennyiseg, QStringLiteral("1"));
    retype(w.edEgysegAr, QStringLiteral("1000"));
    if (!chooseByKeys(w.cbMEgyseg, QStringLiteral("db")) || !chooseKeyByKeys(w.lucbAfa, afa))
        return fail("no unit or VAT rate");
    {
        ScriptedMessageBoxes boxes;
        w.UpdateActions();
        w.aPostDS->trigger();
        for (const MessageBoxRequest &r : boxes.shown())
            std::fprintf(stderr, "invoice worker: %s\n", qPrintable(r.text));
    }
    if (w.quMaster->isEditing())
        return fail("the item was not saved");

    whenModalShown<TfrmPeldanyszamInput>([](TfrmPeldanyszamInput &d) {
        tick(d.rbNyomtatas, true);
        retype(d.edPeldanyszam, QStringLiteral("1"));
        d.btnOK->click();
    });
    ScriptedMessageBoxes boxes({IDYES});
    w.UpdateActions();
    if (!w.btnLezar->isEnabled())
        return fail("closing is off");
    QTest::mouseClick(w.btnLezar, Qt::LeftButton);
    QStringList shown;
    for (const MessageBoxRequest &r : boxes.shown())
        shown << r.text;
    if (shown != QStringList{Kesz}) {
        std::fprintf(stderr, "invoice worker: %s\n", qPrintable(shown.join(QLatin1Char('|'))));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    PinLocalTimeZone();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kalvora"));
    if (argc != 7) {
        std::fprintf(stderr, "invoice worker: user, buyer, VAT rate, count, start folder and workers expected\n");
        return 2;
    }
    const int user = QByteArray(argv[1]).toInt();
    const int vevo = QByteArray(argv[2]).toInt();
    const int afa = QByteArray(argv[3]).toInt();
    const int count = QByteArray(argv[4]).toInt();
    const QDir start(QString::fromLocal8Bit(argv[5]));
    const int workers = QByteArray(argv[6]).toInt();

    registerGyvszocSqlFunctions();
    registerIktatoSqlFunctions();
    registerPugySqlFunctions();
    registerSzlaSqlFunctions();
    registerSzlaRoutines();
    fillProgramIdentity(*findProgramConstants(QStringLiteral("billaro")));
    // The day of the test's numbering year.
    SzlaContext::SetToday(QDate(2026, 5, 20));
    // The prints go nowhere: the numbers are what the run is about.
    setSzlaRiport(SzlaRiport::Szamla, [](const SzlaNyomtatas &) {});

    new TDataModule1(&app);
    try {
        DataModule1->Connect();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "invoice worker: %s\n", e.what());
    }
    if (!DataModule1->Connected()) {
        std::printf("%d\n", count);
        return 1;
    }

    int failures = 0;
    {
        FormPtr<TfrmUjSzamla> w(CreateForm<TfrmUjSzamla>(nullptr, user, 0, FormStyleMDIChild));
        w->Show();
        QApplication::processEvents();
        QFile ready(start.filePath(QStringLiteral("%1.ready").arg(QCoreApplication::applicationPid())));
        if (!ready.open(QIODevice::WriteOnly)) {
            std::printf("%d\n", count);
            return 1;
        }
        ready.close();
        if (!testwait::until(
                [&] { return start.entryList({QStringLiteral("*.ready")}, QDir::Files).size() >= workers; },
                testwait::ProgramTimeoutMs)) {
            std::printf("%d\n", count);
            return 1;
        }
        for (int n = 1; n <= count; ++n)
            if (!issue(*w, vevo, afa, n))
                ++failures;
        w->Close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::printf("%d\n", failures);
    return 0;
}
