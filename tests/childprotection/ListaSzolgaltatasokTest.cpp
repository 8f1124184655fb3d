// The list builder's services the child-protection program relies on, one row each, called once
// on the child-protection program's fixture: the statement parts and the grouping choices, the
// list parameters and the four list reports, the benefit-kind frame, the table view, the
// settings sheet, the spreadsheet filler's cell list and its program, and the national-register
// windows of a grant.

#include "tests/childprotection/ListaGYVTestSupport.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestPdf.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/model/output/CellaLista.h"
#include "platform/core/MessageBox.h"
#include "welfare/model/lists/ListaParams.h"
#include "welfare/ui/lists/FrameEllatas.h"
#include "welfare/ui/lists/LKerelemQR.h"
#include "welfare/ui/lists/LNevsorQR.h"
#include "welfare/ui/lists/LReszlOvListaQR.h"
#include "welfare/ui/lists/LUgyirListaQR.h"
#include "welfare/ui/lists/TablaLista.h"
#include "welfare/ui/nationalregister/PTELLInfoRecs.h"
#include "welfare/ui/nationalregister/PTRinfo.h"
#include "welfare/ui/settings/GyVSzocPS.h"

#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

// Calls each service once from a table of named rows, every row being a function that returns true
// when its service answered as expected. SetUp keeps a copy of the process-wide program identity
// before filling it for the child-protection program. The test body then builds one child with a
// grant and an application, and the rows share these ids by reference. Reports are caught by a
// presenter that collects their PDF files. Modal windows are answered by a callback set up before
// the call that opens them, because that call returns only after the window has closed.
class ListaSzolgaltatasokTest : public ListaGYVDbTest {
protected:
    void SetUp() override
    {
        ListaGYVDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The copy has to be taken before the fill, which overwrites the shared object. The key
        // must be one that findProgramConstants knows, as its result is dereferenced directly.
        m_identity = programIdentity();
        fillProgramIdentity(*findProgramConstants(str("kelbrin")));
    }
    void TearDown() override
    {
        programIdentity() = m_identity;
        ListaGYVDbTest::TearDown();
    }
    // The statement of a type with its first rows ticked (the status rows left out).
    static QString statement(int tipus, int sorok)
    {
        // Keyed by caption, so two rows with the same caption would count as one. sorok must not
        // exceed the number of rows in tabla, since the loop indexes it without a check; with
        // sorok 2 the first two captions are ticked.
        QMap<QString, QString> ticked;
        const QList<ListaService::Mezo> tabla = ListaGYV::mezoTabla(tipus, false);
        for (int i = 0; i < sorok; ++i)
            ticked.insert(tabla[i].Caption, ListaService::IDS_NOVEKVO);
        TSQLParams p;
        // The type and the false flag must be the same here as in the mezoTabla call above, or the
        // captions ticked would come from another table than the items.
        ListaGYV::RefreshSQL(p, tipus, false, tetelek(tipus, false, ticked));
        return p.GetSQLText();
    }

    ProgramIdentity m_identity;
};

TEST_P(ListaSzolgaltatasokTest, EachServiceAnswersOnceForTheChildProtectionProgram)
{
    const int kind = addKind(str("Rendszeres gyermekvédelmi kedvezmény"), 13);
    const int jogcim = addJogcim(kind, str("Kedvezmény"));
    const int gyermek = addGyermek(str("Kiss Anna"), QDate(2015, 3, 1));
    // There is no WHERE, so all grants present at this point move to the new title and to module
    // 13, the module the benefit-kind frame is opened with below. The MAX that follows then picks
    // the newest grant.
    exec(str("UPDATE EllFelvetel SET JogcimID = ?, ModulID = 13, EllFormaID = ?"), {jogcim, kind});
    const int felvetel = value(str("SELECT MAX(FelvetelID) FROM EllFelvetel")).toInt();
    const int kerelem = addKerelem(gyermek, kind, str("F"), str("K/1"), QDate(2025, 2, 1));
    exec(str("UPDATE EllKerelem SET JogcimID = ? WHERE KerelemID = ?"), {jogcim, kerelem});
    QTemporaryDir dir;
    // The presenter writes into dir, so dir is declared first and is destroyed last.
    testpdf::PdfPresenter presenter(dir.path());
    ScriptedMessageBoxes boxes;
    // One of the four list reports on the statement of its type.
    auto report = [&](bool (*print)(TListaParams *, bool), int tipus, int sorok) {
        TListaParams params(nullptr, m_admin);
        params.m_szSQL = statement(tipus, sorok);
        params.m_szWhat = str("Megjegyzés");
        // The four reports share one presenter, so each compares with the count before its own
        // print. The text is looked at only once exactly one new file is there; otherwise a name
        // left by an earlier report could pass for this one.
        const qsizetype before = presenter.files.size();
        return print(&params, false) && presenter.files.size() == before + 1
            && presenter.text().contains(str("Kiss Anna"));
    };

    const std::pair<const char *, std::function<bool()>> services[] = {
        {"TSQLParams",
         [] {
             TSQLParams p;
             p.AddSelect(str("UV.UgyfelNev"));
             p.AddFrom(str("EllFelvetel F"));
             // The same table and alias in other letter case: the expected statement names it
             // once.
             p.AddFrom(str("ellfelvetel f"));
             // A connective stands before its own condition. The first one has nothing to join to
             // and leaves no trace, and the OR comes from the second.
             p.AddWhere(str("F.ModulID=13"), swAnd);
             p.AddWhere(str("F.FelvetelID>0"), swOr);
             return p.GetSQLText()
                 == str("SELECT UV.UgyfelNev FROM EllFelvetel F WHERE F.ModulID=13 OR F.FelvetelID>0");
         }},
        {"TSQLGroupParams",
         [] {
             TSQLGroupParams g;
             g.AddItems({str("Név"), str("UV.UgyfelNev"), QString(), QString()}, 3);
             return g.Items().size() == 1 && g.Items().first().Caption == str("Név");
         }},
        {"PrintNevsorReport", [&] { return report(PrintNevsorReport, ListaGYV::IDX_Nevsor, 2); }},
        {"PrintUgyirListaReport", [&] { return report(PrintUgyirListaReport, ListaGYV::IDX_ReszlLista, 3); }},
        {"PrintReszlOvListaReport", [&] { return report(PrintReszlOvListaReport, ListaGYV::IDX_EgyszLista, 2); }},
        {"PrintKerelemReport", [&] { return report(PrintKerelemReport, ListaGYV::IDX_Kerelem, 7); }},
        {"TframeEllatas",
         [&] {
             TframeEllatas frame;
             frame.Open(m_admin, conn(), 13);
             // Nothing is ticked yet, but the condition is already complete: it names the frame's
             // own table and leaves the choice to its Checked column when the statement runs. The
             // answer is worked out before Close, while the frame is still open.
             const bool ok = !frame.IsCheckedItem()
                 && !frame.clbEllatas->findItems(str("Rendszeres gyermekvédelmi kedvezmény"), Qt::MatchStartsWith)
                         .isEmpty()
                 && frame.m_spEllSql->GetFrom().isEmpty()
                 && frame.m_spEllSql->GetWhere()
                     == str("F.JogcimID in (SELECT JogcimID FROM %1 WHERE Checked=1)").arg(frame.TableName());
             frame.Close();
             return ok;
         }},
        {"ShowTablaListaDlg",
         [&] {
             // Stays empty if the window never shows, and then the comparison below fails.
             QString received;
             whenModalShown<TfrmTablaLista>([&](TfrmTablaLista &t) {
                 received = t.s_sql;
                 t.Close();
             });
             ShowTablaListaDlg(nullptr, m_admin, str("SELECT UgyfelNev FROM SzeUgyfel"));
             return received == str("SELECT UgyfelNev FROM SzeUgyfel");
         }},
        {"TfrmPSBase and ShowGyVSzocPS",
         [&] {
             bool common = false;
             whenModalShown<TfrmGyVSzocPS>([&](TfrmGyVSzocPS &s) {
                 // Mask 1: the common page "Alkalmazás" shows.
                 common = s.PageControl1->isTabVisible(s.PageControl1->indexOf(s.TabSheet1));
                 s.CancelBtn->click();
             });
             // The call has to be the left operand: it runs the window, and only the callback
             // inside it sets common.
             return ShowGyVSzocPS(nullptr, 1, m_admin) == IDCANCEL && common;
         }},
        {"out.txt of Tabrino",
         [] {
             TCellaLista l;
             l.AddText(1, 2, str("B"), str("Kiss Anna"));
             l.AddNumber(1, 3, str("C"), Currency::fromDouble(12.5));
             // Fields are parted by $ and lines end in CR LF: row, column number, column letter, S
             // for text or N for a number, value. The amount 12.5 is written with a decimal comma,
             // as 12,5.
             return l.Bytes(CellaListaKodolas::CP1250) == QByteArray("1$2$B$S$Kiss Anna\r\n1$3$C$N$12,5\r\n")
                 && TabrinoProgramPath().endsWith(str("Tabrino"));
         }},
        {"TfPTELLInfoRecs",
         [&] {
             whenModalShown<TfPTELLInfoRecs>([](TfPTELLInfoRecs &l) { l.btnBezaras->click(); });
             return ShowPTELLInfoRecs(nullptr, m_admin, felvetel) == IDCANCEL;
         }},
        {"TPTRinfoForm",
         [&] {
             bool shown = false;
             whenModalShown<TPTRinfoForm>([&](TPTRinfoForm &f) {
                 shown = true;
                 f.btnBezaras->click();
             });
             // No result is taken from this call, so the flag set in the callback is the proof
             // that the window appeared.
             ShowPTRinfo(nullptr, felvetel, 0, m_admin);
             return shown;
         }},
    };
    // EXPECT rather than ASSERT: a failing row is reported by its name and the rows after it still
    // run.
    for (const auto &[name, call] : services)
        EXPECT_TRUE(call()) << name;
}

KALVORA_DB_TEST_SUITE(ListaSzolgaltatasokTest);
