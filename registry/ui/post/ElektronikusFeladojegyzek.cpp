/*
 * Builds the wizard page that turns a dispatch list into two XML files and lets the user look at
 * them. The constructor wires the actions, fills the counters and creates the working tables; the
 * destructor drops them. A run goes in a fixed order: save the counters, run two routines over the
 * working tables, then read those tables back and write UGYFEL.XML and ADAT.XML. Each step ends
 * the run when it fails, so the viewers are first shown after both files were saved. The page
 * holds the wizard by reference and reads the folder from it, so it must not outlive the wizard.
 */
#include "registry/ui/post/ElektronikusFeladojegyzek.h"

#include "ui_ElektronikusFeladojegyzek.h"

#include "common/ui/output/ExportFieldUtils.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "platform/files/XmlWriter.h"
#include "registry/ui/base/CommfuncFilter.h"
#include "registry/ui/base/IktXml.h"
#include "registry/ui/post/Postaifeladojegyzek.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QTreeWidget>

namespace {

namespace Sz = ElektronikusFeladojegyzekSzoveg;

// A counter as typed: a whole number, 0 when empty.
qint64 szamlalo(const QLineEdit *edit)
{
    // toLongLong gives 0 for text it cannot parse, which is how the empty box becomes 0. Ten
    // digits, the most that can be typed, fit in 64 bits.
    return edit->text().trimmed().toLongLong();
}

} // namespace

// The parent is the wizard's plElektronikus panel, so Qt deletes the page together with it. The
// working tables use the connection of quTetelek, which must therefore exist before the page is
// made.
TElektronikusFeladojegyzekLap::TElektronikusFeladojegyzekLap(Tfrmpostaifeladojegyzek &varazslo)
    : QWidget(varazslo.plElektronikus),
      m_varazslo(varazslo),
      m_tablak(std::make_unique<ElektronikusTablak>(varazslo.quTetelek->database()))
{
    Ui::TElektronikusFeladojegyzekLap::setupUi(this);
    setObjectName(QStringLiteral("ElektronikusLap"));
    if (QLayout *l = varazslo.plElektronikus->layout())
        l->addWidget(this);

    // The page is both the action's parent and the context of the connection, so the captured this
    // cannot be used after the page is gone.
    const auto akcio = [this](const char *nev, const QString &felirat, auto futtat) {
        auto *a = new QAction(felirat, this);
        a->setObjectName(QString::fromLatin1(nev));
        connect(a, &QAction::triggered, this, futtat);
        return a;
    };
    ActElektronikus = akcio("ActElektronikus", Sz::Keszites, [this] { WriteElectronicDispatchList(); });
    ActAdatXml = akcio("ActAdatXml", Sz::AdatMegjelenites,
                       [this] { XmlMegjelenites(Sz::AdatFajl, QStringLiteral("ADAT.XML file tartalma")); });
    ActUgyfelXml = akcio("ActUgyfelXml", Sz::UgyfelMegjelenites,
                         [this] { XmlMegjelenites(Sz::UgyfelFajl, QStringLiteral("UGYFEL.XML file tartalma")); });
    btnElektronikus->setDefaultAction(ActElektronikus);
    btnAdatXml->setDefaultAction(ActAdatXml);
    btnUgyfelXml->setDefaultAction(ActUgyfelXml);
    // Hidden at the start even when files of an earlier run lie in the folder; a successful run on
    // this page shows them.
    megjelenitok(false);

    // Whole numbers of at most the office row's ten characters.
    for (QLineEdit *e : {edKezdoallas, edZaroallas})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), e));
    // A failed read leaves 0 here and the page still opens. Both boxes start from the same number:
    // a returned 1250 shows as 1250 in each.
    qint64 kezdo = 0;
    try {
        kezdo = ElektronikusFeladojegyzek::kezdoSzamlalo(m_tablak->database());
    } catch (const DatasetError &e) {
        LogSQLError(e.message());
    }
    edKezdoallas->setText(QString::number(kezdo));
    edZaroallas->setText(QString::number(kezdo));

    // A table that cannot be made is written to the log; the wizard opens regardless.
    const QString hiba = m_tablak->letrehoz();
    if (!hiba.isEmpty())
        SaveStrToTempFile(hiba, true);
}

TElektronikusFeladojegyzekLap::~TElektronikusFeladojegyzekLap()
{
    // The members are still alive in the destructor's body, so the tables can be dropped through
    // m_tablak here.
    const QString hiba = m_tablak->eldob();
    if (!hiba.isEmpty())
        SaveStrToTempFile(hiba, true);
}

// Action and button are switched together, because a tool button does not take its visibility from
// its default action.
void TElektronikusFeladojegyzekLap::megjelenitok(bool lathato)
{
    ActAdatXml->setVisible(lathato);
    ActUgyfelXml->setVisible(lathato);
    btnAdatXml->setVisible(lathato);
    btnUgyfelXml->setVisible(lathato);
}

void TElektronikusFeladojegyzekLap::WriteElectronicDispatchList()
{
    if (ShowConfirmationMessage(Sz::Kerdes) != IDYES)
        return;
    QSqlDatabase db = m_tablak->database();
    try {
        // The counters are stored before the routines run, and a DatasetError here ends the run,
        // so no files are made when the counters could not be saved.
        ElektronikusFeladojegyzek::szamlalokMentese(db, szamlalo(edKezdoallas), szamlalo(edZaroallas));
    } catch (const DatasetError &e) {
        LogSQLError(e.message());
        ShowErrorMessage(e.message());
        return;
    }
    RoutineResult r;
    {
        // The inner block ends the wait cursor before one of the message boxes below appears.
        WaitCursor h;
        // Iktpostaadat runs only when Iktpostaugyfel succeeded. r holds the result of whichever
        // ran last, so the one check below covers both.
        r = ElektronikusFeladojegyzek::Iktpostaugyfel(db, *m_tablak);
        if (r.ok())
            r = ElektronikusFeladojegyzek::Iktpostaadat(db, *m_tablak, m_varazslo.KuldesiIdo(),
                                                        m_varazslo.FeladokonyvID());
    }
    if (!r.ok()) {
        LogSQLError(r.message);
        ShowErrorMessage(r.message);
        return;
    }
    // The cause is already in the log by now, so the user gets only the general text.
    if (!fajlokIrasa()) {
        ShowErrorMessage(Sz::NemKeszultEl);
        return;
    }
    ShowInformationMessage(Sz::Elkeszult);
    megjelenitok(true);
}

// Returns false after a failed query or save and logs the cause. When ADAT.XML fails, the
// UGYFEL.XML saved before it stays on disk.
bool TElektronikusFeladojegyzekLap::fajlokIrasa()
{
    const QString mappa = m_varazslo.edElektronikusKonyvtar->text();
    const QString connection = m_tablak->database().connectionName();
    // Connection, field list and select are set together for one group; the select has to match
    // the fields, so both are taken from the same csoport.
    const auto adatok = [&](Dataset &ds, ElektronikusCsoport csoport) {
        ds.setConnectionName(connection);
        ElektronikusTablak::mezok(ds, csoport);
        ds.setSql(m_tablak->sql(csoport));
    };
    QString hiba;
    try {
        Dataset ugyfel;
        adatok(ugyfel, ElektronikusCsoport::Ugyfel);
        XmlDocument ugyfelDoc;
        ugyfelDoc.codePage = CodePage::CP1250;
        DataSetToDOMroot(this, QStringLiteral("ugyfel_adatok"), ugyfelDoc, ugyfel);
        if (!ugyfelDoc.save(ElektronikusFeladojegyzek::fajlUtvonal(mappa, Sz::UgyfelFajl), &hiba)) {
            LogSQLError(hiba);
            return false;
        }
        XmlDocument adatDoc;
        adatDoc.codePage = CodePage::CP1250;
        adatDoc.root.name = QStringLiteral("tomeges_adatok");
        // A row holds the group to read, the name for the group's element and the name for its
        // records. All three groups go into one adatDoc under tomeges_adatok.
        const struct {
            ElektronikusCsoport csoport;
            const char *csoportNev, *sorNev;
        } csoportok[] = {
            {ElektronikusCsoport::Kozonseges, "kozonseges_tetelek", "kozonseges_tetel"},
            {ElektronikusCsoport::Nyilvantartott, "nyilvantartott_tetelek", "nyilvantartott_tetel"},
            {ElektronikusCsoport::Evisszajelzes, "evisszajelzes_tetelek", "evisszajelzes_tetel"},
        };
        for (const auto &cs : csoportok) {
            Dataset ds;
            adatok(ds, cs.csoport);
            DataSetToDOMNode(QString::fromLatin1(cs.csoportNev), QString::fromLatin1(cs.sorNev), adatDoc, ds);
        }
        if (!adatDoc.save(ElektronikusFeladojegyzek::fajlUtvonal(mappa, Sz::AdatFajl), &hiba)) {
            LogSQLError(hiba);
            return false;
        }
    } catch (const DatasetError &e) {
        LogSQLError(e.message());
        return false;
    }
    return true;
}

void TElektronikusFeladojegyzekLap::XmlMegjelenites(const QString &fajl, const QString &felirat)
{
    XmlDocument doc;
    QString hiba;
    // The folder box is read at each call, so after a change of folder the viewer looks in the new
    // one.
    const QString utvonal = ElektronikusFeladojegyzek::fajlUtvonal(m_varazslo.edElektronikusKonyvtar->text(), fajl);
    if (!LoadXMLDocument(utvonal, doc, &hiba)) {
        LogSQLError(hiba);
        ShowErrorMessage(QStringLiteral("A(z) %1 fájl nem olvasható.").arg(QDir::toNativeSeparators(utvonal)));
        return;
    }
    // The tree is cleared only after a successful load; a file that cannot be read leaves the
    // earlier tree and caption in place.
    tvXml->clear();
    XMLNodeToTreeView(doc.root, nullptr, tvXml);
    tvXml->expandAll();
    gbXmlTartalom->setTitle(felirat);
}

void RegisterElektronikusFeladojegyzek(bool on)
{
    if (!on) {
        Tfrmpostaifeladojegyzek::ElektronikusLap = nullptr;
        return;
    }
    // The pointer is not kept, because the constructor gives the page a parent that deletes it.
    Tfrmpostaifeladojegyzek::ElektronikusLap = [](Tfrmpostaifeladojegyzek &w) { new TElektronikusFeladojegyzekLap(w); };
}
