/*
 * Lets the user pick two clients from two filtered lists and merges the second into the first.
 * Typing in a filter reloads its list, and opening or scrolling either list refills the read-only
 * detail boxes through reszletek. Egyesit takes its two keys from the current rows, scores the
 * pair, asks, and then hands the work to UgyfelEgyesitService. The datasets are created in the
 * constructor but stay closed until FormCreate, so code that reads them has to check isActive
 * first.
 */
#include "common/ui/households/UgyfelEgyesit.h"

#include "common/ui/lists/ListWindowSupport.h"
#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/households/UgyfelEgyesitService.h"
#include "database/Routines.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBGrid.h"
#include "ui_UgyfelEgyesit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace ueg = UgyfelEgyesitService;

namespace {

// Both sides use the same columns, so reszletek can treat them alike. The two hidden ones are
// still read: UgyfelID by Egyesit and Cim by the detail boxes.
Dataset *newUgyfelLista(QObject *owner, const char *name)
{
    Dataset *ds = OldalLista(owner, name, QString());
    ds->addField(QStringLiteral("UgyfelID"), FieldKind::Integer).setVisible(false);
    ds->addField(QStringLiteral("UgyfelNev"), FieldKind::String, 50).setDisplayLabel(QStringLiteral("Név"));
    ds->addField(QStringLiteral("SzulIdo"), FieldKind::Date)
        .setDisplayLabel(QStringLiteral("Szül.idő"))
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    ds->addField(QStringLiteral("AnyjaNeve"), FieldKind::String, 50).setDisplayLabel(QStringLiteral("Anyja neve"));
    ds->addField(QStringLiteral("TajSzam"), FieldKind::String, 11).setDisplayLabel(QStringLiteral("TAJ szám"));
    ds->addField(QStringLiteral("Cim"), FieldKind::String, 200).setVisible(false);
    return ds;
}

// The statement is built again on each call because it depends on the filters and flags. The
// dataset is closed before it gets the new text, and the parameters follow the text they belong
// to. Opening it fires afterOpen, which updates the detail boxes.
void listaNyitasa(Dataset *ds, const ueg::Szurok &szurok, bool alap, bool egyezesek)
{
    const ueg::ListaSql l = ueg::Lista(TDataModule1::programConnection(), szurok, alap, egyezesek);
    ds->close();
    ds->setSql(l.sql);
    for (auto it = l.params.cbegin(); it != l.params.cend(); ++it)
        ds->setParam(it.key(), it.value());
    ds->open();
}

} // namespace

TfrmUgyfelEgyesit::TfrmUgyfelEgyesit(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmDBBase(AOwner, nUser, nType, nFormStyle)
{
    SetTag(2);
    Ui::TfrmUgyfelEgyesit::setupUi(this);

    quAlap = newUgyfelLista(this, "quAlap");
    quHozzarendelt = newUgyfelLista(this, "quHozzarendelt");
    dsAlap = new DataSource(quAlap, this);
    dsHozzarendelt = new DataSource(quHozzarendelt, this);
    dbgAlap->setDataSource(dsAlap);
    dbgHozzarendelt->setDataSource(dsHozzarendelt);
    for (Dataset *ds : {quAlap, quHozzarendelt}) {
        ds->afterScroll = [this](Dataset &) { reszletek(); };
        // Opening needs a hook of its own, so that a filter which finds nobody also empties the
        // boxes.
        ds->afterOpen = [this](Dataset &) { reszletek(); };
    }
    // textChanged fires with each change of the text, so each keystroke in a filter runs the query
    // again.
    for (QLineEdit *e : {edAlapNev, edAlapSzulIdo, edAlapAnyjaNeve, edAlapTaj})
        connect(e, &QLineEdit::textChanged, this, [this] { RefreshAlap(); });
    for (QLineEdit *e : {edHozzarendeltNev, edHozzarendeltSzulIdo, edHozzarendeltAnyjaNeve, edHozzarendeltTaj})
        connect(e, &QLineEdit::textChanged, this, [this] { RefreshHozzarendelt(); });
    connect(cbLehetsegesEgyezesek, &QCheckBox::clicked, this, [this] { RefreshAlap(); });
    connect(btnEgyesit, &QPushButton::clicked, this, [this] { Egyesit(); });
    connect(btnBezar, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmUgyfelEgyesit::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    // Opening the left list already calls reszletek while the right one is still closed; its
    // isActive test leaves the right-hand boxes blank until the second call.
    RefreshAlap();
    RefreshHozzarendelt();
}

void TfrmUgyfelEgyesit::RefreshAlap()
{
    listaNyitasa(quAlap, {edAlapNev->text(), edAlapSzulIdo->text(), edAlapAnyjaNeve->text(), edAlapTaj->text()}, true,
                 cbLehetsegesEgyezesek->isChecked());
}

void TfrmUgyfelEgyesit::RefreshHozzarendelt()
{
    listaNyitasa(quHozzarendelt,
                 {edHozzarendeltNev->text(), edHozzarendeltSzulIdo->text(), edHozzarendeltAnyjaNeve->text(),
                  edHozzarendeltTaj->text()},
                 false, false);
}

// Both sides are written whichever list moved, which lets one method serve all four dataset hooks.
void TfrmUgyfelEgyesit::reszletek()
{
    auto mutat = [](Dataset *ds, QLineEdit *nev, QLineEdit *szulIdo, QLineEdit *anyja, QLineEdit *taj, QLineEdit *cim) {
        const bool van = ds->isActive() && !ds->isEmpty();
        nev->setText(van ? ds->fieldByName(QStringLiteral("UgyfelNev"))->asString() : QString());
        // The date goes through displayText to keep the field's yyyy.MM.dd format; the other
        // values are plain text.
        szulIdo->setText(van ? ds->fieldByName(QStringLiteral("SzulIdo"))->displayText() : QString());
        anyja->setText(van ? ds->fieldByName(QStringLiteral("AnyjaNeve"))->asString() : QString());
        taj->setText(van ? ds->fieldByName(QStringLiteral("TajSzam"))->asString() : QString());
        cim->setText(van ? ds->fieldByName(QStringLiteral("Cim"))->asString() : QString());
    };
    mutat(quAlap, edRAlapNev, edRAlapSzulIdo, edRAlapAnyjaNeve, edRAlapTaj, edRAlapCim);
    mutat(quHozzarendelt, edRHozzarendeltNev, edRHozzarendeltSzulIdo, edRHozzarendeltAnyjaNeve, edRHozzarendeltTaj,
          edRHozzarendeltCim);
}

void TfrmUgyfelEgyesit::Egyesit()
{
    if (!quAlap->isActive() || quAlap->isEmpty() || !quHozzarendelt->isActive() || quHozzarendelt->isEmpty())
        return;
    // Both keys are read before the question is shown, so the clients scored are the ones merged.
    const int alapId = quAlap->fieldByName(QStringLiteral("UgyfelID"))->asInteger();
    const int hozzarendeltId = quHozzarendelt->fieldByName(QStringLiteral("UgyfelID"))->asInteger();
    if (alapId == hozzarendeltId) {
        ShowMessageBox(QStringLiteral("Ugyan azt az ügyfelet választotta ki mindkét oldalon!"),
                       QStringLiteral("Figyelmeztetés"), MB_ICONEXCLAMATION, MB_OK);
        return;
    }
    QSqlDatabase db = TDataModule1::programConnection();
    int pont = 0;
    try {
        // Reading and scoring the records can throw, and nothing has been written by then, so the
        // error is reported and the merge given up.
        pont = ueg::Pontszam(db, ueg::Adatok(db, alapId), ueg::Adatok(db, hozzarendeltId));
    } catch (const DatasetError &e) {
        ReportDatabaseError(QString::fromUtf8(e.what()));
        return;
    }
    // Only an explicit Yes merges: No, Esc and closing the box leave both clients.
    if (ShowMessageBox(ueg::Kerdes(pont), QStringLiteral("Megerősítés"), MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    // The order of the two keys decides who survives: with alapId 10 and hozzarendeltId 25, client
    // 25 is merged into client 10. Failure arrives here as a result to test, unlike the exception
    // above.
    const RoutineResult r = ueg::Osszevonas(db, programIdentity().ProgramType, alapId, hozzarendeltId);
    if (!r.ok()) {
        ReportDatabaseError(r.failureText());
        return;
    }
    // The merged client may have been listed on both sides, so neither list can be kept.
    RefreshAlap();
    RefreshHozzarendelt();
}

TfrmUgyfelEgyesit *ShowUgyfelEgyesitFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmUgyfelEgyesit>(pOwner, nUser, bOneFrm, 0);
}
