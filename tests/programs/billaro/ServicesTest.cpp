// What the invoicing windows require of the shell, the data module, the list windows, the
// controls and the shared registers: each service called once, as the program has it, on a
// fresh database of both engines.

#include "tests/common/administration/AdminTestSupport.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/lib/CommFunc.h"
#include "common/model/lib/CommFuncTs.h"
#include "common/model/lib/tsCheck.h"
#include "common/ui/addresses/Telepules.h"
#include "common/ui/addresses/Utca.h"
#include "common/ui/administration/Dolgozo.h"
#include "common/ui/administration/HivatalAdatok.h"
#include "common/ui/base/AboutBox.h"
#include "common/ui/base/Progress.h"
#include "common/ui/base/Wait.h"
#include "common/ui/clients/Ugyfel.h"
#include "common/ui/codetables/KodTablak.h"
#include "common/ui/codetables/PenzNem.h"
#include "common/ui/controls/InputDatum.h"
#include "common/ui/households/Csalad.h"
#include "common/ui/households/Haztartas.h"
#include "common/ui/households/HaztartasWizard.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "common/model/base/Version.h"
#include "common/ui/lists/ControlRoutines.h"
#include "common/ui/lists/PrintSQL.h"
#include "common/ui/output/MemoEdit.h"
#include "common/model/output/IniCreate.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/output/Exportdbf.h"
#include "common/ui/output/PrintDS.h"
#include "common/ui/output/QRBase.h"
#include "common/ui/output/SaveDataset.h"
#include "common/ui/output/SaveXLS.h"
#include "common/ui/output/SzovegSzerkKornyezet.h"
#include "common/ui/templates/IratmintaIntezo.h"
#include "common/ui/templates/SelectIratminta.h"
#include "platform/files/IniFile.h"
#include "platform/report/BandReport.h"
#include "platform/settings/SettingsKey.h"
#include "tests/support/TestPennard.h"
#include "tests/support/TestWait.h"
#include "welfare/ui/letters/SzovegSzerkDM.h"
#include "platform/ui/WindowHost.h"
#include "platform/process/Process.h"
#include "programs/billaro/MainBillaro.h"
#include "tests/support/TestText.h"
#include "welfare/model/base/SzocGyvCommon.h"
#include "welfare/ui/base/Konvert.h"
#include "welfare/ui/catalogue/EllformaUserKapcs.h"
#include "welfare/ui/catalogue/UtalasTipus.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QTimer>

using namespace admintest;

// Runs tables of named calls against a live main window and checks what each call returns, stores
// or opens. The fixture sets the program's identity and login arguments first, as the test bodies
// create the main window straight away. Calls that open a window go through opened(), which
// reports the class of the window and clears it away again. The entries of a table share one
// database, one main window and, in the second test, one variable file, so their order matters.
class BillaroServicesTest : public AdministratorDbTest {
protected:
    void SetUp() override
    {
        AdministratorDbTest::SetUp();
        // Returning early keeps the identity lookup below from being dereferenced after the base
        // setup has already given up.
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(str("billaro")));
        SetMainProgramArguments({str("billaro"), str("/U") + AdminName, str("/P") + AdminPassword});
    }

    // The class of the window a call opens: a child window of the main window, or a modal one
    // (closed as it shows); the child windows are closed afterwards.
    QString opened(TfrmMainBillaro &w, const std::function<void()> &call)
    {
        ScriptedMessageBoxes boxes;
        QString modal;
        QTimer closer;
        // A modal window keeps call() from returning, but its own event loop still delivers timer
        // ticks. The tick is thus the place where such a window can be named and closed.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget *m = QApplication::activeModalWidget();
            // The main window itself is left alone, even if it is reported as the active modal
            // widget.
            if (!m || m == &w)
                return;
            // A form shown modally may sit inside a ModalFrame. The content is then the form whose
            // class the caller expects, while the frame is what gets closed.
            auto *frame = qobject_cast<ModalFrame *>(m);
            QWidget *content = frame ? frame->content() : m;
            // The first modal window gives the name. Another one that follows during the same call
            // is closed by a later tick without replacing it.
            if (modal.isEmpty() && content)
                modal = QString::fromLatin1(content->metaObject()->className());
            m->close();
        });
        // Has to run before call(), since a modal call would otherwise wait for a user who is not
        // there.
        closer.start(10);
        call();
        closer.stop();
        QWidget *child = w.ActiveMDIChild();
        // A child window wins over a modal one, and the result is empty if neither appeared.
        // metaObject() is virtual, so the name is that of the actual class of the window, whatever
        // the function that opened it is called. The name is copied before the frames are closed,
        // because the child may not outlive its frame.
        const QString result = child ? QString::fromLatin1(child->metaObject()->className()) : modal;
        for (QMdiSubWindow *frame : w.OpenChildFrames())
            frame->close();
        // Waits until the closed frames are really gone. A child left over would be taken for the
        // window of the next call.
        EXPECT_EVENTUALLY_EQ(w.MDIChildCount(), 0);
        return result;
    }
};

// Each table entry is a name and a closure, and the closures run in table order after the whole
// table is built. To add a service, add an entry, and leave no child window or changed Penznem row
// behind that a later entry would notice.
TEST_P(BillaroServicesTest, EveryServiceTheInvoicingWindowsUseAnswers)
{
    FormPtr<TfrmMainBillaro> main(CreateForm<TfrmMainBillaro>(nullptr));
    // Stops here if the main window ended itself during creation, since everything below works
    // through it.
    ASSERT_FALSE(main->Terminated());
    TfrmMainBillaro &w = *main;
    TDataModule1 &dm = *DataModule1;
    const int user = w.UserID();
    // The duplicate checks further down search Penznem for 'EUR' and expect exactly one row, which
    // is this one.
    exec(str("INSERT INTO Penznem (PenzNemNev, RovidNev, Precizio, Aktiv) VALUES ('Euró', 'EUR', 2, 1)"));

    struct Service {
        const char *name;
        std::function<void()> call;
    };
    const auto window = [&](const char *expected, std::function<void()> call) {
        // expected and call are captured by value, because the parameters of the outer lambda are
        // gone by the time the table runs. The reference to w stays valid, as the main window
        // outlives the loop.
        return [this, &w, expected, call] { EXPECT_EQ(opened(w, call), str(expected)); };
    };
    const Service services[] = {
        // The shell, the data module and the rights.
        {"ProgramIdentity",
         [] {
             EXPECT_EQ(programIdentity().ProgramType, 6);
             EXPECT_EQ(programRegistryKeyName(), str("Számlázás"));
         }},
        {"RunSQL", [&] { EXPECT_EQ(dm.RunSQL(str("SELECT COUNT(*) FROM AdmUser")).toInt(), 1); }},
        {"SaveLog",
         [&] {
             dm.SaveLog(user, 14, str("Lista"));
             // The expected list has one row, so no other entry before this one may log under
             // number 14. For user 1 the row would read "1|Lista|6".
             EXPECT_EQ(auditRows(14), QStringList{QStringLiteral("%1|Lista|6").arg(user)});
         }},
        {"IsActiveFunction", [&] { EXPECT_TRUE(dm.IsActiveFunction(user, 5002)); }},
        {"Set/GetStrDBParam",
         [&] {
             dm.SetStrDBParam(str("Proba"), str("szöveg"));
             EXPECT_EQ(dm.GetStrDBParam(str("Proba"), QString()), str("szöveg"));
         }},
        {"Set/GetIntDBParam",
         [&] {
             dm.SetIntDBParam(str("ProbaInt"), 7);
             EXPECT_EQ(dm.GetIntDBParam(str("ProbaInt"), 0), 7);
         }},
        {"Set/GetFloatDBParam",
         [&] {
             dm.SetFloatDBParam(str("ProbaFloat"), 2.5);
             EXPECT_EQ(dm.GetFloatDBParam(str("ProbaFloat"), 0), 2.5);
         }},
        {"GetDBAppType",
         [&] {
             // Both start at 0, so the checks for 6 and 32 pass just when the call has filled in
             // both output arguments.
             int type = 0, module = 0;
             EXPECT_TRUE(dm.GetDBAppType(type, module));
             EXPECT_EQ(type, 6);
             EXPECT_EQ(module, 32);
         }},
        {"GetUserGroup", [&] { EXPECT_EQ(dm.GetUserGroup(user), 2); }},
        {"initDBTipus", [&] { dm.initDBTipus(); }},
        {"dateadd", [&] { EXPECT_EQ(dm.dateadd(str("mm"), 1, QDate(2024, 1, 31)), QDate(2024, 2, 29)); }},
        {"calcCaption",
         [&] {
             w.calcCaption();
             EXPECT_TRUE(w.windowTitle().startsWith(str("Számlázás"))) << w.windowTitle().toStdString();
         }},
        {"FindMDIForm",
         [&] {
             ShowPenzNemFrm(&w, user, true);
             EXPECT_NE(w.FindMDIForm(TfrmPenzNem::staticMetaObject), nullptr);
             // This entry does not go through opened(), so it closes its own window. Left open, it
             // would hide the class of the modal window opened by a later entry, because opened()
             // prefers a child window.
             for (QMdiSubWindow *frame : w.OpenChildFrames())
                 frame->close();
         }},
        {"SoundMessageDlg",
         [] {
             // The scripted answer stands in for the click on Yes, and the dialog function has to
             // pass it back unchanged.
             ScriptedMessageBoxes boxes({IDYES});
             EXPECT_EQ(SoundMessageDlg(str("Kérdés"), mkConfirmation, MB_YESNO), IDYES);
         }},
        {"ShowWaitFrm, Waiting, StopWaiting",
         [&] {
             ShowWaitFrm(&w, str("Várjon"));
             // Changes the text of the wait window that is already up, so ShowWaitFrm has to come
             // first. StopWaiting must then leave frmWait null.
             Waiting(str("Még"));
             EXPECT_EQ(getWaitingCaption(), str("Még"));
             StopWaiting();
             EXPECT_TRUE(frmWait.isNull());
         }},
        {"ShowProgressFrm",
         [&] {
             TfrmProgress *p = ShowProgressFrm(&w, str("Nyomtatás"), 10);
             p->SetPosition(5);
             EXPECT_EQ(p->Position(), 5);
             // The progress window is not taken down by reaching a position, so the caller deletes
             // it here, before the next entry runs.
             delete p;
         }},
        {"ShowAboutDlg", window("TfrmAboutBox", [&] { ShowAboutDlg(&w); })},
        {"ShowDolgozoFrm", window("TfrmDolgozo", [&] { ShowDolgozoFrm(&w, user, 1, true); })},
        {"ShowDolgozoDlg",
         window("TfrmDolgozo",
                [&] {
                    QVariant v;
                    ShowDolgozoDlg(&w, user, 1, v);
                })},
        {"ShowHivatalAdatokFrm", window("TfrmHivatalAdatok", [&] { ShowHivatalAdatokFrm(&w, user, true); })},
        {"WinExecAndWait32",
         [&] {
             // A stand-in program that records that it ran.
             const QString mark = path(str("futott"));
             const QString script = path(str("standin.sh"));
             QFile f(script);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // The script writes its first argument to the file named by its second. "a b"
             // contains a blank on purpose: it arrives whole as $1 only if arguments are passed
             // separately, and echo adds the line end, which gives "a b\n".
             f.write("#!/bin/sh\necho \"$1\" > \"$2\"\n");
             // Closing flushes the text to disk before the script is started, and the execute
             // permission is set after that.
             f.close();
             f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
             // The script itself ends with exit code 0, so the expected 1 is not that code. The
             // mark file is read immediately afterwards, which works only if the call waited for
             // the script to finish.
             EXPECT_EQ(WinExecAndWait32(script, {str("a b"), mark}, SW_HIDE), 1u);
             QFile out(mark);
             ASSERT_TRUE(out.open(QIODevice::ReadOnly));
             EXPECT_EQ(out.readAll(), QByteArray("a b\n"));
         }},
        // The lists, the controls and the routines.
        {"Kerekit",
         [] {
             // The second argument selects the rounding. With 3, halves go away from zero, so 2.5
             // gives 3 and -2.5 gives -3. With 2 the value 2.7 drops to 2, and with 1 the value
             // 2.1 rises to 3.
             EXPECT_EQ(Kerekit(2.5L, 3), 3);
             EXPECT_EQ(Kerekit(-2.5L, 3), -3);
             EXPECT_EQ(Kerekit(2.7L, 2), 2);
             EXPECT_EQ(Kerekit(2.1L, 1), 3);
         }},
        {"OsszegkonverterStr", [] { EXPECT_EQ(OsszegkonverterStr(qint64(2001)), str("Kettőezer-egy")); }},
        {"getEzresCsoportositas", [] { EXPECT_EQ(getEzresCsoportositas(str("1234567,5")), str("1 234 567,5")); }},
        {"addAnd",
         [] {
             QString s;
             // The first condition goes into an empty string and gets no AND before it. The
             // joining word appears from the second condition on.
             addAnd(s, str("A=1"));
             addAnd(s, str("B=2"));
             EXPECT_EQ(s, str("A=1 AND B=2"));
         }},
        {"ExtractSQLWhere, ExtractSQLGroupBy, ExtractSQLOrderBy",
         [] {
             const QString sql = str("SELECT a FROM t WHERE a=1 GROUP BY a HAVING COUNT(*)>1 ORDER BY a");
             // A clause runs from its keyword up to the next clause and keeps the blank before it,
             // hence "WHERE a=1 " with a trailing space. The last clause of a statement has none.
             EXPECT_EQ(ExtractSQLWhere(sql), str("WHERE a=1 "));
             // The cut ends before HAVING, so the HAVING condition is not part of the returned
             // grouping.
             EXPECT_EQ(ExtractSQLGroupBy(sql), str("GROUP BY a "));
             EXPECT_EQ(ExtractSQLOrderBy(sql), str("ORDER BY a"));
             EXPECT_EQ(ExtractSQLWhere(str("SELECT a FROM t WHERE a=1 ORDER BY a")), str("WHERE a=1 "));
             EXPECT_EQ(ExtractSQLGroupBy(str("SELECT a FROM t GROUP BY a")), str("GROUP BY a"));
             // Keywords are matched in capitals: a lower-case "where" is not found and the result
             // is empty, just as for a clause that is absent. SQL passed to these functions has to
             // be written accordingly.
             EXPECT_TRUE(ExtractSQLWhere(str("SELECT a FROM t where a=1")).isEmpty());
             EXPECT_TRUE(ExtractSQLOrderBy(str("SELECT a FROM t")).isEmpty());
         }},
        {"shortDateFormQuoted", [] { EXPECT_EQ(shortDateFormQuoted(QDate(2026, 3, 12)), str("'2026.03.12'")); }},
        {"isNullQuoted", [] { EXPECT_EQ(isNullQuoted(QVariant(), true, str("NULL")), str("NULL")); }},
        {"VarToInt", [] { EXPECT_EQ(VarToInt(QVariant()), 0); }},
        {"FirstDayOfMonth, LastDayOfMonth, CurrentMonth",
         [] {
             EXPECT_EQ(FirstDayOfMonth(QDate(2024, 2, 10)), QDate(2024, 2, 1));
             // 2024 is a leap year, so the last day of February is the 29th.
             EXPECT_EQ(LastDayOfMonth(QDate(2024, 2, 10)), QDate(2024, 2, 29));
             // The result depends on the day of the run, so just the lower bound is checked.
             EXPECT_GE(CurrentMonth(), 1);
         }},
        {"getDocumentPath", [] { EXPECT_FALSE(getDocumentPath().isEmpty()); }},
        {"SaveStrToTextFile",
         [&] {
             const QString file = path(str("sorok.txt"));
             EXPECT_TRUE(SaveStrToTextFile(file, str("első"), true));
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             // Compares the beginning of the file alone, which leaves open whether anything, such
             // as a line end, follows the text.
             EXPECT_TRUE(QString::fromUtf8(f.readAll()).startsWith(str("első")));
         }},
        {"SaveTempFile",
         [] {
             SaveTempFile(str("proba.txt"), str("tartalom"));
             // The name gets a "~" in front, so "proba.txt" becomes "~proba.txt" in the TEMP
             // folder below the application's local data folder.
             const QString file = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                 + str("/TEMP/~proba.txt");
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
             EXPECT_EQ(f.readAll(), QByteArray("tartalom"));
             // The file lies outside the folder that path() gives the other entries, so it is
             // removed by hand.
             f.remove();
         }},
        {"removeWhiteChars", [] { EXPECT_EQ(removeWhiteChars(str(" a b\tc\n")), str("abc")); }},
        {"CHECK_cegADOszam", [] { EXPECT_EQ(CHECK_cegADOszam(str("12345676-2-13"), false), 0); }},
        {"CHECK_SZLASZ", [] { EXPECT_EQ(CHECK_SZLASZ(str("11773016-12345676"), false), 0); }},
        {"CheckHibasEmailCim",
         [] {
             // True means that the address is wrong. An empty address counts as no error, so a
             // required address needs a separate check for emptiness; "kiss@anna" is refused,
             // having no dot in its domain.
             EXPECT_FALSE(CheckHibasEmailCim(QString(), false));
             EXPECT_FALSE(CheckHibasEmailCim(str("kiss.anna@pelda.hu"), false));
             EXPECT_TRUE(CheckHibasEmailCim(str("kiss@anna"), false));
         }},
        {"HasDuplicateValue, HasDuplicateValueNoMessage, GetFieldCount",
         [&] {
             Dataset ds;
             ds.setConnectionName(TDataModule1::adbOmniraName);
             ds.setSql(str("SELECT PenznemID, RovidNev FROM Penznem WHERE RovidNev = 'EUR'"));
             ds.open();
             Field *rovid = ds.fieldByName(str("RovidNev"));
             // Without a key field the current row is counted too, which gives 1. With PenznemID
             // passed, the row with the same key is left out and the count is 0, so a record being
             // edited is not taken for a duplicate of itself.
             EXPECT_EQ(GetFieldCount(str("Penznem"), {rovid}, nullptr, false), 1);
             EXPECT_EQ(GetFieldCount(str("Penznem"), {rovid}, ds.fieldByName(str("PenznemID")), false), 0);
             ScriptedMessageBoxes boxes;
             // Runs before the variant with a message on purpose: both share the same boxes, and
             // the list must still be empty after this call. The next call then adds exactly one
             // text.
             EXPECT_TRUE(HasDuplicateValueNoMessage(str("Penznem"), {rovid}, nullptr, false));
             EXPECT_TRUE(boxes.shown().isEmpty());
             EXPECT_TRUE(HasDuplicateValue(str("Penznem"), {rovid}, nullptr, false));
             EXPECT_EQ(shownTexts(boxes), QStringList{str("A megadott adat már rögzítve lett!")});
         }},
        {"IsEmptyField, IsValidMax, IsValidMin, GetRecordNumStr, InsClientDataSet",
         [] {
             Dataset ds;
             ds.addField(str("Osszeg"), FieldKind::Integer).setDisplayLabel(str("Összeg"));
             ds.addField(str("Nev"), FieldKind::String, 20).setDisplayLabel(str("Név"));
             // Builds the dataset in memory from the two fields, so they have to be added first.
             // No connection or SQL is involved.
             ds.createDataSet();
             // Values are given in the order in which the fields were added: 5 goes to Osszeg and
             // the null string to Nev, which IsEmptyField then reports.
             TDataModule1::InsClientDataSet(ds, {5, QString()});
             EXPECT_EQ(GetRecordNumStr(&ds), str("Rekordok száma: 1."));
             ScriptedMessageBoxes boxes;
             EXPECT_TRUE(IsEmptyField(ds.fieldByName(str("Nev"))));
             // Both limits are inclusive. For the value 5 a maximum of 4 fails and a maximum of 5
             // passes, while a minimum of 6 fails.
             EXPECT_FALSE(IsValidMax(ds.fieldByName(str("Osszeg")), 4));
             EXPECT_TRUE(IsValidMax(ds.fieldByName(str("Osszeg")), 5));
             EXPECT_FALSE(IsValidMin(ds.fieldByName(str("Osszeg")), 6));
             // Three of the four checks complain, so there are three texts, in call order. The
             // passing check adds none, and the field names in the texts are the display labels
             // set above.
             EXPECT_EQ(shownTexts(boxes),
                       (QStringList{str("A(z) \"Név\" mező kitöltése kötelező!"),
                                    str("A(z) \"Összeg\" mező tartalma érvénytelen!\r\rAz érték nem lehet nagyobb, mint 4."),
                                    str("A(z) \"Összeg\" mező tartalma érvénytelen!\r\rAz érték nem lehet kisebb, mint 6.")}));
         }},
        {"SoundMessageDlg2",
         [&] {
             // The wait window is put up first so that the check after the message can show that
             // SoundMessageDlg2 takes it down. Plain SoundMessageDlg is not tested for that.
             ShowWaitFrm(&w, str("Várjon"));
             ScriptedMessageBoxes boxes({IDOK});
             SoundMessageDlg2(str("Kész"), mkInformation, MB_OK);
             EXPECT_TRUE(frmWait.isNull());
         }},
        {"GetRegSectionName", [&] { EXPECT_EQ(w.GetRegSectionName(), str("Classes\\TfrmMainBillaro")); }},
        {"CapitalizeTextBox, CapitalizeFirstCharTextBox",
         [] {
             QLineEdit edit;
             EXPECT_EQ(CapitalizeTextBox(&edit, QChar(u'k')), QChar(u'K'));
             // The edit is still empty, since the functions return the character and nothing is
             // typed into it. The letter therefore counts as the first one and is capitalised.
             EXPECT_EQ(CapitalizeFirstCharTextBox(&edit, QChar(u'á')), QChar(u'Á'));
         }},
        {"GetVersionInfo",
         [] {
             QString language, characterSet, version, build;
             QStringList lines;
             // The returned 10 is the number of lines filled in, and has to agree with the size of
             // the list checked next.
             EXPECT_EQ(GetVersionInfo(QCoreApplication::applicationFilePath(), language, characterSet, lines, version,
                                      build),
                       10);
             EXPECT_EQ(lines.size(), 10);
         }},
        {"setLabelControlsVisible, setLabelsColor",
         [] {
             QWidget holder;
             auto *label = new QLabel(str("Név:"), &holder);
             auto *edit = new QLineEdit(&holder);
             // The buddy link is how the routine finds the edit: only the label is passed to it
             // below, yet both must disappear.
             label->setBuddy(edit);
             // A child of a hidden parent reports isVisible() as false anyway. Without this the
             // two checks for hidden controls would pass even if the routine did nothing.
             holder.show(); // no control: a routine's test on bare widgets, no window
             setLabelControlsVisible({label}, false);
             EXPECT_FALSE(label->isVisible());
             EXPECT_FALSE(edit->isVisible());
             setLabelsColor({label}, QColor(Qt::red));
             EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red));
         }},
        {"fillEljarasiCselekmeny",
         [] {
             Dataset cds;
             fillEljarasiCselekmeny(cds);
             EXPECT_EQ(cds.recordCount(), EljarasiCselekmenyLista().size());
             // Keeps the comparison above from passing with an empty list on both sides.
             EXPECT_GT(cds.recordCount(), 0);
         }},
        {"InputDatumF",
         window("TfrmDatumInput",
                [&] {
                    QDateTime date;
                    InputDatumF(&w, user, str("Rendezetlen számlák listája"), str("Lejárat határideje: "), date);
                })},
        {"ShowMemoEdit",
         [] {
             QString text = str("megjegyzés");
             QTimer closer;
             QObject::connect(&closer, &QTimer::timeout, [] {
                 if (QWidget *m = QApplication::activeModalWidget())
                     m->close();
             });
             // The return value and the text are checked here, which opened() does not offer, so
             // this entry has a closer of its own. Closing the window without accepting gives
             // false and leaves the text as it was.
             closer.start(10);
             EXPECT_FALSE(ShowMemoEdit(text, true));
             EXPECT_EQ(text, str("megjegyzés"));
         }},
        {"ShowPrintSQLFrm", window("TfrmPrintSQL", [&] { ShowPrintSQLFrm(&w, user, true); })},
        // The registers.
        {"ShowKodTablakDlg",
         window("TfrmKodTablak",
                [&] {
                    QVariant v;
                    ShowKodTablakDlg(&w, 0, str("SzlaFizetesiMod"), v, user);
                })},
        {"ShowTelepulesDlg",
         window("TfrmTelepules",
                [&] {
                    QVariant v;
                    ShowTelepulesDlg(&w, user, str("TelepulesID"), v);
                })},
        {"ShowUtcaDlg",
         window("TfrmUtca",
                [&] {
                    QVariant v;
                    ShowUtcaDlg(&w, user, str("UtcaID"), v);
                })},
        {"ShowJogiSzemelyekDlg",
         window("TfrmJogiSzemelyekOnk",
                [&] {
                    QVariant v;
                    ShowJogiSzemelyekDlg(&w, user, v);
                })},
        {"ShowUgyfelDlg",
         window("TfrmUgyfel",
                [&] {
                    QVariant v;
                    ShowUgyfelDlg(&w, user, str("UgyfelID"), v, 0, 0, false);
                })},
        {"ShowUgyfelFrm", window("TfrmUgyfel", [&] { ShowUgyfelFrm(&w, user, true); })},
        {"ShowJogiSzemelyFrm", window("TfrmJogiSzemelyekOnk", [&] { ShowJogiSzemelyFrm(&w, user, true); })},
        {"ShowUtalasTipusFrm", window("TfrmUtalasTipus", [&] { ShowUtalasTipusFrm(&w, user, true); })},
        {"ShowTelepulesFrm", window("TfrmTelepules", [&] { ShowTelepulesFrm(&w, user, true); })},
        {"ShowUtcaFrm", window("TfrmUtca", [&] { ShowUtcaFrm(&w, user, true); })},
        {"ShowCsaladFrm", window("TfrmCsalad", [&] { ShowCsaladFrm(&w, user, true); })},
        {"ShowEllformaUserKapcsFrm",
         window("TfrmEllformaUserKapcs", [&] { ShowEllformaUserKapcsFrm(&w, user, true); })},
        {"ShowKonvertFrm", window("TfrmKonvert", [&] { ShowKonvertFrm(&w, user, true); })},
        {"ShowHaztartasWizardDlg",
         window("TfrmHaztartasWizard",
                [&] {
                    int haztartas = 0;
                    ShowHaztartasWizardDlg(&w, user, haztartas, 6);
                })},
        {"ShowHaztartasFrm", window("TfrmHaztartas", [&] { ShowHaztartasFrm(&w, user, 0, true); })},
        {"ShowPenzNemFrm", window("TfrmPenzNem", [&] { ShowPenzNemFrm(&w, user, true); })},
        {"ShowPenzNemRovidNevDlg",
         window("TfrmPenzNem",
                [&] {
                    // The currency is passed in by its short name, so the window opens with a
                    // value already set, unlike the entry after it, which starts with an empty
                    // variant.
                    QVariant v = str("HUF");
                    ShowPenzNemRovidNevDlg(&w, user, v);
                })},
        {"ShowPenzNemDlg",
         window("TfrmPenzNem",
                [&] {
                    QVariant v;
                    ShowPenzNemDlg(&w, user, v);
                })},
    };
    for (const Service &s : services) {
        // Adds the name of the service to any failure message inside the call. A failed ASSERT in
        // an entry leaves only that entry's lambda, so the loop carries on with the next service.
        SCOPED_TRACE(s.name);
        s.call();
    }
}

// What the invoicing windows require of export, reports and templates: each service called once
// on the variable file, a stand-in word processor, a template and a small list.
TEST_P(BillaroServicesTest, EveryOutputAndTemplateServiceAnswers)
{
    FormPtr<TfrmMainBillaro> main(CreateForm<TfrmMainBillaro>(nullptr));
    ASSERT_FALSE(main->Terminated());
    TfrmMainBillaro &w = *main;
    const int user = w.UserID();
    // Read before the variable is overwritten, as the guard below puts this value back.
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", path(str("data")).toUtf8());
    // A scope guard rather than code at the end, since a failed ASSERT returns early. The hooks
    // and the environment belong to the whole process and would otherwise leak into the next test.
    const auto restore = qScopeGuard([&] {
        ShellOpenHook = nullptr;
        setSaveDatasetChooser(nullptr);
        // A null array means that the variable was not set at all, which differs from set but
        // empty. In the first case it has to be removed again, not set to an empty text.
        if (savedData.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedData);
    });
    // The word processor's stand-in writes a line per start; a template of group 1.
    StandInPennard pennard;
    ASSERT_TRUE(pennard.install(path(str("szovegszerkeszto"))));
    const QString naplo = pennard.log;
    QDir().mkpath(path(str("sablonok")));
    {
        QFile t(path(str("sablonok/level.rtf")));
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("{\\rtf1 &Nev}");
    }
    SettingsKey program = programSettings();
    // The folder comes from this setting and the table row below holds a bare file name. Together
    // they lead to sablonok/level.rtf, written above.
    program.writeString(str("Settings"), str("IratmintaPath"), path(str("sablonok")));
    program.sync();
    exec(str("INSERT INTO Iratminta (IratmintaNev, IratmintaFileName, CsoportID, ModulID) "
             "VALUES ('Levél', 'level.rtf', 1, 6)"));
    // Reads back the key of the row just added, the highest one, as the table may hold other
    // templates.
    const int minta = value(str("SELECT MAX(IratmintaID) FROM Iratminta")).toInt();
    // Reads the log afresh at each call, so that it can be polled while a started program is still
    // writing. A log that does not exist yet gives an empty list and counts as no starts.
    const auto starts = [&] {
        QFile f(naplo);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                           : QStringList();
    };
    QStringList shellOpened;
    // Records the file and reports success, so that nothing is really opened on the desktop.
    ShellOpenHook = [&](const QString &file) {
        shellOpened << file;
        return true;
    };
    // Makes a new reader each time, because the services rewrite the file between the checks.
    const auto ini = [] { return IniFile(PennardVarIniFileName()); };
    Dataset list;
    list.setConnectionName(TDataModule1::adbOmniraName);
    list.setSql(str("SELECT RovidNev, PenzNemNev FROM Penznem WHERE RovidNev = 'HUF'"));
    list.addField(str("RovidNev"), FieldKind::String, 6).setDisplayLabel(str("Rövid név"));
    list.addField(str("PenzNemNev"), FieldKind::String, 50).setDisplayLabel(str("Pénznem"));
    list.open();
    QStringList reports;
    // Takes the place of the preview: the title is recorded and true is returned without showing a
    // window. The presenter that was set before is kept for the guard to put back.
    const ReportPresenter previous = setReportPresenter([&](BandReport &r, bool, QWidget *) {
        reports << r.title;
        return true;
    });
    const auto noPresenter = qScopeGuard([&] { setReportPresenter(previous); });

    struct Service {
        const char *name;
        std::function<void()> call;
    };
    const auto window = [&](const char *expected, std::function<void()> call) {
        return [this, &w, expected, call] { EXPECT_EQ(opened(w, call), str(expected)); };
    };
    const Service services[] = {
        {"ClearIniFile",
         [&] {
             // Writes something first, so that the file exists and its absence afterwards is the
             // work of ClearIniFile. The following entries then start from an empty file.
             ASSERT_TRUE(AddMaster({str("&Regi=1")}));
             ClearIniFile();
             EXPECT_FALSE(QFile::exists(PennardVarIniFileName()));
         }},
        {"AddMaster",
         [&] {
             // The same name is given twice, and the first value stays: "Kiss Anna" is read back,
             // not "Másik".
             ASSERT_TRUE(AddMaster({str("&Nev=Kiss Anna"), str("&Nev=Másik")}));
             EXPECT_EQ(ini().readString(str("MASTER"), str("&Nev")), str("Kiss Anna"));
         }},
        {"AddMasterMemo",
         [&] {
             ASSERT_TRUE(AddMasterMemo({str("első"), str("második")}, str("&Indok")));
             // A memo is stored in two steps. The name, with its "&" replaced by the character
             // 0xDF, points to a section, and that section holds the lines as SOR1, SOR2 and so
             // on.
             EXPECT_EQ(ini().readString(str("MEMOVALTOZO"), QString(QChar(0xDF)) + str("Indok")), str("MEMOVALTOZO1"));
             EXPECT_EQ(ini().readString(str("MEMOVALTOZO1"), str("SOR2")), str("második"));
         }},
        {"AddDetail",
         [&] {
             ASSERT_TRUE(AddDetail(1, str("&LISTA"), {str("&Tetel=A")}));
             // After detail 1 the count is 1, so the next number accepted would be 2. Number 3 is
             // passed over without a DETAIL3 section, yet the call still returns true, so the
             // return value does not tell that a detail was written.
             ASSERT_TRUE(AddDetail(3, str("&LISTA"), {str("&Tetel=C")}));
             EXPECT_EQ(ini().readInteger(str("MASTER"), str("DETAILCOUNT"), 0), 1) << "only DETAILCOUNT + 1";
             EXPECT_EQ(ini().readString(str("DETAIL1"), str("LISTAVALTOZO")), str("&LISTA"));
             EXPECT_FALSE(ini().sectionExists(str("DETAIL3")));
         }},
        {"AddDetailMemo",
         [&] {
             ASSERT_TRUE(AddDetailMemo(1, str("&LISTA"), {str("sor")}, str("&Leiras")));
             // Here the name keeps its "&", unlike in the master memo. The section named by the
             // value ends in 1_1 for the first memo of detail 1.
             EXPECT_EQ(ini().readString(str("DETAILMEMOVALTOZO1"), str("&Leiras")), str("DETAILMEMOVALTOZO1_1"));
             EXPECT_EQ(ini().readString(str("DETAILMEMOVALTOZO1_1"), str("SOR1")), str("sor"));
         }},
        {"SzovegSzerkesztoInditas",
         [&] {
             SzovegSzerkesztoInditas(ProgramSzovegSzerkKornyezet(), user, minta, false);
             EXPECT_EVENTUALLY_EQ(starts().size(), 1);
             SzovegSzerkesztoInditas(ProgramSzovegSzerkKornyezet(), user, minta, true);
             ASSERT_EQ(shellOpened.size(), 1);
             EXPECT_TRUE(shellOpened.first().endsWith(str(".rtf")));
         }},
        {"SzovegSzerkesztoInditasNyomtatas",
         [&] {
             SzovegSzerkesztoInditasNyomtatas(ProgramSzovegSzerkKornyezet(), user, minta);
             EXPECT_EVENTUALLY_EQ(starts().size(), 2);
             // Index 1 is the second start, the one made by this entry. Its command line ends with
             // the switch that keeps the window hidden.
             EXPECT_TRUE(starts().value(1).endsWith(str("-HIDE"))) << starts().value(1).toStdString();
         }},
        {"ShowIratmintaDlg",
         window("TfrmSelectIratminta",
                [&] {
                    QVariant v;
                    ShowIratmintaDlg(&w, user, 0, 1, v);
                })},
        {"ShowSelectIratmintaDlg",
         window("TfrmSelectIratminta",
                [&] {
                    QVariant v;
                    ShowSelectIratmintaDlg(&w, user, 0, 2, v);
                })},
        {"ShowIratmintaIntezoFrm", window("TfrmIratmintaIntezo", [&] { ShowIratmintaIntezoFrm(&w, user, true); })},
        {"WriteWPFileDM",
         [&] {
             ScriptedMessageBoxes boxes;
             EXPECT_TRUE(WriteWPFileDM(&w, user, 0, 0));
             EXPECT_TRUE(QFile::exists(PennardVarIniFileName()));
         }},
        {"Export_csv",
         [&] {
             const QString file = path(str("penznem.csv"));
             EXPECT_EQ(Exportdbf::Export_csv(&w, list, file, QLatin1Char(';')), 0);
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             EXPECT_TRUE(f.readAll().contains("HUF"));
         }},
        {"ShowSaveXLSDlg",
         window("TfrmSaveEXCEL", [&] { ShowSaveXLSDlg(&w, user, &list, path(str("p.xlsx")), true, str("xls"), false); })},
        // The CSV choice goes on to the CSV options window.
        {"SaveDataset", window("TfrmSaveEXCEL",
                               [&] {
                                   const QString file = path(str("penznem2.csv"));
                                   // Answers in place of the file dialog. The path is captured by
                                   // value because the chooser stays installed after this lambda
                                   // has returned, until the guard at the top of the test removes
                                   // it.
                                   setSaveDatasetChooser([file](QWidget *, const QString &, int *filter) {
                                       *filter = 3;
                                       return file;
                                   });
                                   SaveDataset(&w, user, &list, file);
                               })},
        {"PrintDatasetFix",
         [&] {
             PrintDatasetFix(&w, {{str("RovidNev"), 10}, {str("PenzNemNev"), 40}}, &list, str("Pénznemek"), false,
                             QPageLayout::Portrait);
             // The recorded titles are counted from the start of the test, so an entry placed
             // before this one must not preview a report.
             EXPECT_EQ(reports.size(), 1) << "previewed once";
             EXPECT_EQ(list.fieldByName(str("RovidNev"))->asString(), str("HUF")) << "the current record is kept";
         }},
        {"TqrBaseRep",
         [&] {
             FormPtr<TqrBaseRep> r(CreateForm<TqrBaseRep>(&w));
             EXPECT_NE(r->qrlUtaloNev, nullptr);
             EXPECT_NE(r->cbdEmpty, nullptr);
         }},
        {"TfrmQRBase2",
         [&] {
             FormPtr<TfrmQRBase2> r(CreateForm<TfrmQRBase2>(&w));
             // The name set here has to come back through QRLabel14Print, the function that
             // supplies the text of that label.
             r->setKibocsato(str("Városgondnokság"));
             EXPECT_EQ(r->QRLabel14Print(), str("Városgondnokság"));
             EXPECT_NE(r->quReport, nullptr);
         }},
        {"TqrBase",
         [&] {
             TqrBase r;
             EXPECT_NE(r.TitleBand1, nullptr);
             EXPECT_NE(r.quReport, nullptr);
         }},
    };
    for (const Service &s : services) {
        SCOPED_TRACE(s.name);
        s.call();
    }
}

KALVORA_DB_TEST_SUITE(BillaroServicesTest);
