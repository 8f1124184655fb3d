/*
 * Connects the page's pickers and buttons to the window's grant row. An application or tender
 * chosen in its register is written only as a key; the change of that field then finds the row in
 * the window's list and copies its data into the grant. The income path goes from the client's
 * household through the members' dialog to a computed amount and currency. kapcsol must run before
 * the selection, take-over and income methods, since they all reach the grant through m_w.
 */
#include "welfare/ui/grants/TamFelvSzEllatasLap.h"

#include "welfare/model/applications/KerelemService.h"
#include "welfare/model/grants/TamFelvEllenorzes.h"
#include "welfare/model/grants/TamFelvReakcio.h"
#include "welfare/model/grants/TamFelvService.h"
#include "welfare/ui/applications/Kerelem.h"
#include "welfare/ui/grants/EloirasFrame.h"
#include "welfare/ui/grants/TamFelvSz.h"
#include "welfare/ui/grants/TamFelvSzLapok.h"
#include "welfare/ui/grants/TamFelvSzMezok.h"
#include "welfare/ui/meanstest/Egyuttlakok.h"
#include "welfare/ui/tenders/Palyazatok.h"
#include "common/ui/base/Wait.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/ui/DBControls.h"
#include "ui_TamFelvSzEllatasLap.h"

TamFelvSzEllatasLap::TamFelvSzEllatasLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::TamFelvSzEllatasLap>())
{
    m_ui->setupUi(this);
}

TamFelvSzEllatasLap::~TamFelvSzEllatasLap() = default;

void TamFelvSzEllatasLap::bind(DataSource *felvetel, Dataset *palyazatok)
{
    m_ui->luPalyazat->bindLookup(new DataSource(palyazatok, this), QStringLiteral("ID"), QStringLiteral("Iktatoszam"),
                                 felvetel, QStringLiteral("PalyazatID"));
    m_ui->dtJogosultsagVege->setDataSource(felvetel);
    m_ui->dtJogosultsagVege->setDataField(QStringLiteral("JogosultsagVege"));
    m_ui->dtKovetkezoEllenorzes->setDataSource(felvetel);
    m_ui->dtKovetkezoEllenorzes->setDataField(QStringLiteral("KovetkezoEllenorzes"));
}

void TamFelvSzEllatasLap::lapokSzerint(const TamFelvService::Lapok &l)
{
    const Ui::TamFelvSzEllatasLap &u = *m_ui;
    for (QWidget *w :
         std::initializer_list<QWidget *>{u.lbPFelvUgyfel, u.luPFelvUgyfel, u.btnPFelvUgyfel, u.lbPFelvJogiSzemely,
                                          u.luPFelvJogiSzemely, u.btnPFelvJogiSzemely})
        w->setVisible(l.jogosultMezok);
    // The end-of-payment pair and the application or tender panel follow the same state object, so
    // exactly one of the two panels is switched on.
    u.lbMegszunesDatuma->setVisible(l.folyositasVege);
    u.dtMegszunesDatuma->setVisible(l.folyositasVege);
    u.plKerelem->setVisible(!l.palyazat);
    u.plPalyazat->setVisible(l.palyazat);
}

void TamFelvSzEllatasLap::jogosultsagVegeLathato(bool on)
{
    m_ui->lbJogosultsagVege->setVisible(on);
    m_ui->dtJogosultsagVege->setVisible(on);
}

QString TamFelvSzEllatasLap::jovedelemSzerint(int jovSzamolas)
{
    // Only 0 means per capita: a value of 0 gives caption 0 and shows the button, while 2 gives
    // caption 1 and hides it. A null computation read with toInt also counts as 0.
    const bool egyFore = jovSzamolas == 0;
    m_ui->lbFelvEgyFoJov->setText(TamFelvService::JovedelemFelirat(egyFore ? 0 : 1));
    m_ui->btnFelvEgyFoJov->setVisible(egyFore);
    return m_ui->lbFelvEgyFoJov->text();
}

void TamFelvSzEllatasLap::kapcsol(TfrmTamFelvSz &ablak)
{
    // The window is kept as a plain pointer and not owned.
    m_w = &ablak;
    connect(m_ui->btnPalyazat, &QToolButton::clicked, this, [this] { PalyazatValasztas(); });
    // Listening to the field rather than to the button means that a tender set in the picker or by
    // code is handled alike.
    connect(m_w->quMaster, &Dataset::fieldChanged, this, [this](Field *f) {
        if (f->fieldName().compare(QLatin1String("PalyazatID"), Qt::CaseInsensitive) == 0)
            palyazatValtozas();
    });
}

void TamFelvSzEllatasLap::PalyazatValasztas()
{
    TfrmTamFelvSz &w = *m_w;
    QVariant id = w.mezo("PalyazatID");
    bool valtozott = false;
    int eredmeny = IDCANCEL;
    // A dialog set in PalyazatDlg takes the place of the register; both report through id,
    // valtozott and the result.
    if (TfrmTamFelvSz::PalyazatDlg) {
        eredmeny = TfrmTamFelvSz::PalyazatDlg(id, valtozott);
    } else {
        // The client and the income do not travel through these two variables: the field's
        // reaction takes them from the tender list.
        QVariant ugyfel;
        Currency jov;
        eredmeny = ShowPalyazatokDlg(&w, w.UserID(), id, ugyfel, jov, valtozott);
    }
    w.TryDatabase([&] {
        // The list is read again even after a cancel, because the register may have been changed
        // before it. It must happen before the key is set below, or palyazatValtozas could not
        // find a newly added tender.
        if (valtozott) {
            ShowWaitFrm(&w, QStringLiteral("Pályázatok frissítése"));
            try {
                w.qPalyazat->refresh();
            } catch (...) {
                // The wait window is closed before the error goes on to TryDatabase.
                StopWaiting();
                throw;
            }
            StopWaiting();
        }
        // Setting the field starts palyazatValtozas through fieldChanged.
        if (eredmeny == IDOK && w.szerkeszt())
            w.quMaster->fieldByName(QStringLiteral("PalyazatID"))->setValue(id);
    });
}

void TamFelvSzEllatasLap::palyazatValtozas()
{
    // The client's change runs its own reaction.
    TfrmTamFelvSz &w = *m_w;
    Dataset *palyazatok = w.qPalyazat;
    // Nothing is taken over when browsing, when the tender was cleared or when it is not in the
    // open list; the grant then keeps its client and income. A successful locate also leaves the
    // list on the tender's row, which the reads below depend on.
    const QVariant id = w.mezo("PalyazatID");
    if (!w.szerkeszt() || id.isNull() || !palyazatok->isActive() || !palyazatok->locate(QStringLiteral("ID"), id))
        return;
    w.TryDatabase([&] {
        w.m_mezok->alkalmaz(TamFelvReakcio::SzocPalyazatbol(palyazatok->fieldByName(QStringLiteral("UgyfelID"))->value(),
                                                           palyazatok->fieldByName(QStringLiteral("EgyFoJov"))->value()));
    });
}

QString TamFelvSzEllatasLap::kerelemUgyiratszam() const
{
    Dataset *kerelmek = m_w->qKerelem;
    const QVariant kerelem = m_w->mezo("KerelemID");
    // The lookup moves the cursor of the window's application list, so a caller cannot count on
    // its earlier position.
    if (kerelem.isNull() || !kerelmek->isActive() || !kerelmek->locate(QStringLiteral("KerelemID"), kerelem))
        return QString();
    return kerelmek->fieldByName(QStringLiteral("Ugyiratszam"))->value().toString();
}

void TamFelvSzEllatasLap::kerelemAtvetel()
{
    TfrmTamFelvSz &w = *m_w;
    Dataset *kerelmek = w.qKerelem;
    const QVariant kerelem = w.mezo("KerelemID");
    if (kerelem.isNull() || !kerelmek->isActive() || !kerelmek->locate(QStringLiteral("KerelemID"), kerelem))
        return;
    // Reads the row that is current at the moment of the call, so the list must stay on this
    // application until both reactions have run.
    const auto oszlop = [kerelmek](const QString &n) { return kerelmek->fieldByName(n)->value(); };
    w.m_mezok->alkalmaz(TamFelvReakcio::SzocKerelembol(oszlop));
    // The kind's change has set its computation by now.
    w.m_mezok->alkalmaz(TamFelvReakcio::SzocKerelemJovedelme(w.mezo("JovSzamolas"), oszlop(QStringLiteral("EgyfoJov"))));
    // The debt-settlement row belongs to an application, so it is started again once the grant has
    // taken over the new one. The kind is asked only here because the application may have just
    // changed it.
    if (KerelemService::IsAdossagForma(w.ellForma()))
        w.m_lapok->adossagUjrakezd();
    // The client now comes from the application and can no longer be picked separately. frissites
    // applies the same rule from KerelemID.
    m_ui->luUgyfel->setEnabled(false);
    m_ui->btnUgyfel->setEnabled(false);
}

void TamFelvSzEllatasLap::hatarozatszamElejere()
{
    m_ui->edFelvUgyiratszam->setFocus();
    // Setting the focus may select the text or move the cursor, so the position and the selection
    // are set after it.
    m_ui->edFelvUgyiratszam->setCursorPosition(0);
    m_ui->edFelvUgyiratszam->deselect();
}

void TamFelvSzEllatasLap::KerelemValasztas()
{
    // The application register at the current application.
    TfrmTamFelvSz &w = *m_w;
    const QVariant elozo = w.mezo("KerelemID");
    // Passed in as the current application and read back as the chosen one; the old value is kept
    // in elozo for the comparison.
    QVariant kerelem = elozo;
    bool valtozott = false;
    const int eredmeny = ShowKerelemDlg(&w, w.UserID(), kerelem, valtozott);
    w.TryDatabase([&] {
        if (eredmeny == IDOK) {
            // Read again before the key is set, so that the field's reaction finds an application
            // just recorded in the register.
            if (valtozott)
                w.qKerelem->refresh();
            // The field's reaction takes over the application's data and restarts the
            // debt-settlement row.
            if (w.szerkeszt() && kerelem != elozo)
                w.quMaster->fieldByName(QStringLiteral("KerelemID"))->setValue(kerelem);
            hatarozatszamElejere();
        }
        // Done after a cancel as well, since clients may have been changed while the register was
        // open.
        w.qUgyfel->refresh();
    });
}

void TamFelvSzEllatasLap::kerelemOsszeg()
{
    TfrmTamFelvSz &w = *m_w;
    TframeEloiras *eloiras = w.frEloiras;
    // The amounts are offered only to a grant being edited, and only once the prescription frame
    // exists.
    if (!w.quMaster->isEditing() || !eloiras)
        return;
    Dataset *kerelmek = w.qKerelem;
    const QVariant kerelem = w.mezo("KerelemID");
    // Zeroed first, so that a cleared or unlisted application does not leave the previous one's
    // amounts behind.
    eloiras->Alaposszeg = 0;
    eloiras->Kiegosszeg = 0;
    if (!kerelem.isNull() && kerelmek->isActive() && kerelmek->locate(QStringLiteral("KerelemID"), kerelem)) {
        // The fraction is cut, not rounded: 12500.75 becomes 12500. An empty column counts as 0.
        const auto egesz = [kerelmek](const char *name) {
            const Field *f = kerelmek->fieldByName(QString::fromLatin1(name));
            return f->isNull() ? 0 : int(f->asCurrency().truncated());
        };
        eloiras->Alaposszeg = egesz("Osszeg");
        eloiras->Kiegosszeg = egesz("Kiegeszites");
    }
    // Called in both cases, so the button also follows amounts that went back to 0.
    eloiras->RefreshButton();
}

void TamFelvSzEllatasLap::FelvEgyFoJovBeiras()
{
    // The shown text is checked besides the key, so a client ID that the picker cannot display is
    // refused too.
    if (m_w->mezo("UgyfelID").isNull() || m_ui->luUgyfel->currentText().isEmpty()) {
        m_ui->luUgyfel->setFocus();
        ShowWarningMessage(QStringLiteral("Nincs kiválasztva ügyfél!"));
        return;
    }
    EgyFoJovedelem(TamFelvJovedelem::Hatarozat);
}

// The steps build on each other: the household is found, for a decision the application's income
// rows are copied, the user edits the members, and only after OK are the legal status, the income
// and its currency written to the grant. A false result means that the user or a condition stopped
// it, or that a database error was already reported.
bool TamFelvSzEllatasLap::EgyFoJovedelem(int fajta)
{
    TfrmTamFelvSz &w = *m_w;
    if (!w.szerkeszt())
        return false;
    const QVariant ugyfel = w.mezo("UgyfelID");
    if (ugyfel.isNull()) {
        ShowMessageBox(QStringLiteral("Nincs Ügyfél választva!"), QStringLiteral("Hiba"), MB_ICONEXCLAMATION, MB_OK);
        return false;
    }
    QSqlDatabase db = w.quMaster->database();
    try {
        const QVariant haztartas = TamFelvJovedelem::Haztartas(db, ugyfel.toInt());
        if (haztartas.isNull()) {
            ShowWarningMessage(QStringLiteral("Az ügyfél nincs háztartásba sorolva."));
            return false;
        }
        if (fajta == TamFelvJovedelem::Hatarozat) {
            // The copy gets the row's state, its keys, the income handle and whether a decision
            // income was already accepted in this window. Termination skips this step.
            TamFelvJovedelem::Masolas m;
            m.beszuras = w.quMaster->state() == DatasetState::Insert;
            m.felvetel = w.mezo("FelvetelID");
            m.kerelem = w.mezo("KerelemID");
            m.handle = w.m_jovHandle;
            m.masolva = w.m_felvJovMasolva;
            TamFelvJovedelem::KerelemSorokMasolasa(db, m);
        }
        int szemelyek = 0;
        qint64 egyfo = 0;
        // The dialog works under the same m_jovHandle and kind as the computation below, which is
        // how the edited rows reach EgyFoJov. A cancel returns before any grant field or copied
        // flag is set.
        if (ShowEgyuttlakokDlg(&w, w.UserID(), haztartas.toInt(), ugyfel.toInt(), false, 0, 0, szemelyek,
                               w.m_jovHandle, fajta, egyfo)
            != IDOK)
            return false;
        w.quMaster->fieldByName(QStringLiteral("Jogallas"))->setValue(TamFelvJovedelem::Jogallas(szemelyek));
        // Income and currency are both read before either is written, so an error in these queries
        // leaves the grant's amount as it was.
        const Currency jov = TamFelvJovedelem::EgyFoJov(db, w.m_jovHandle, fajta);
        const QVariant penznem = TamFelvJovedelem::AlapPenznem(db);
        const bool hatarozat = fajta == TamFelvJovedelem::Hatarozat;
        (hatarozat ? w.m_felvJovMasolva : w.m_megszJovMasolva) = true;
        // The kind picks the whole column pair: a decision fills FelvEgyFoJov and FelvPenznemID,
        // any other kind MegszEgyFoJov and MegszPenznemID.
        w.quMaster->fieldByName(QLatin1String(hatarozat ? "FelvEgyFoJov" : "MegszEgyFoJov"))->setAsCurrency(jov);
        w.quMaster->fieldByName(QLatin1String(hatarozat ? "FelvPenznemID" : "MegszPenznemID"))->setValue(penznem);
    } catch (const DatasetError &e) {
        w.HandleDatabaseErrors(e.code(), e.message());
        return false;
    }
    return true;
}
