// The grant window's editing: the field reactions and pickers, the termination, the per-capita
// incomes, the application taken over, and a new or edited row's first steps.

#include "welfare/ui/grants/TamFelvSz.h"

#include "welfare/ui/grants/MegszuntetesLap.h"
#include "welfare/ui/grants/TamFelvSzAdossagLap.h"
#include "welfare/ui/grants/TamFelvSzApolasiLap.h"
#include "welfare/ui/grants/TamFelvSzEllatasLap.h"
#include "welfare/ui/grants/TamFelvSzEgyebAdatLap.h"
#include "welfare/ui/grants/TamFelvSzSzunetelesekLap.h"
#include "common/ui/administration/MainBase.h"
#include "common/ui/lists/ListPane.h"
#include "common/ui/households/FrameHaztartas.h"
#include "welfare/model/base/DataModulRendszoc.h"
#include "welfare/ui/catalogue/EllFields.h"
#include "welfare/ui/grants/FrameAdossagRend.h"
#include "welfare/model/applications/KerelemService.h"
#include "welfare/ui/nationalregister/PTellFelvetel.h"
#include "welfare/model/base/SzocGyvCommon.h"
#include "welfare/model/grants/TamFelvReakcio.h"
#include "welfare/ui/grants/AddonsFrame.h"
#include "welfare/ui/grants/EloirasFrame.h"
#include "welfare/ui/grants/FelulvizsgFrame.h"
#include "welfare/ui/grants/FrameOnkentesMunka.h"
#include "welfare/ui/grants/OsszBontasFrame.h"
#include "welfare/ui/grants/PenzugyFrame.h"
#include "welfare/ui/grants/SzerzodesFrame.h"
#include "welfare/model/grants/TamFelvEllenorzes.h"
#include "welfare/model/grants/TamFelvMegszuntetes.h"
#include "welfare/ui/meanstest/Egyuttlakok.h"
#include "welfare/ui/catalogue/MegszuntetesOka.h"
#include "welfare/ui/catalogue/Intezkedes.h"
#include "welfare/ui/applications/Kerelem.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "common/ui/administration/Dolgozo.h"
#include "common/ui/clients/Ugyfel.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/WindowHost.h"
#include "ui_TamFelvSzEllatasLap.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

void TfrmTamFelvSz::megszuntetesLetrehozas()
{
    connect(btnMegszuntetes, &QPushButton::clicked, this, [this] { Megszuntetes(); });
    connect(btnVisszavonas, &QPushButton::clicked, this, [this] { Visszavonas(); });
    connect(btnFelvEgyFoJov, &QToolButton::clicked, this, [this] { FelvEgyFoJovBeiras(); });
    connect(btnKerelem, &QToolButton::clicked, this, [this] { KerelemValasztas(); });
    connect(btnMegszEgyFoJov, &QToolButton::clicked, this, [this] { EgyFoJovedelem(TamFelvJovedelem::Megszuntetes); });
    // The register pickers: the dialog at the current value; after OK, while editing, the key
    // goes into the field; the list is read again.
    const auto picker = [this](QToolButton *gomb, const char *mezoNev, Dataset *lista,
                               std::function<int(QVariant &)> dialogus) {
        if (!gomb)
            return;
        connect(gomb, &QToolButton::clicked, this, [this, mezoNev, lista, dialogus] {
            QVariant ertek = mezo(mezoNev);
            const int eredmeny = dialogus(ertek);
            try {
                if (eredmeny == IDOK && szerkeszt())
                    quMaster->fieldByName(QString::fromLatin1(mezoNev))->setValue(ertek);
                if (lista)
                    lista->refresh();
            } catch (const DatasetError &e) {
                HandleDatabaseErrors(e.code(), e.message());
            }
        });
    };
    const auto ugyfelDlg = [this](QVariant &v) {
        bool valtozott = false;
        return ShowUgyfelDlg(this, UserID(), QStringLiteral("UgyfelID"), v, valtozott, 0, 0, true);
    };
    picker(btnUgyfel, "UgyfelID", qUgyfel, ugyfelDlg);
    picker(btnPFelvUgyfel, "PFelvUgyfelID", qUgyfel, ugyfelDlg);
    picker(findChild<QToolButton *>(QStringLiteral("btnApolt")), "Apolt_ID", qUgyfel, ugyfelDlg);
    picker(findChild<QToolButton *>(QStringLiteral("btnMegszOka")), "MegszOkaID", qMegszOka,
           [this](QVariant &v) { return ShowMegszuntetesOkaDlg(this, UserID(), ellForma(), v); });
    picker(btnPFelvJogiSzemely, "PFelvJogiSzemelyID", qJogiSzemely,
           [this](QVariant &v) { return ShowJogiSzemelyekDlg(this, UserID(), v); });
    picker(btnUgyintezo, "UgyintezoID", qUgyintezo,
           [this](QVariant &v) { return ShowDolgozoDlg(this, UserID(), 1, v); });
    picker(btnEgyebIntezkedes, "EgyebIntezkedesID", qIntezkedes,
           [this](QVariant &v) { return ShowIntezkedesDlg(this, UserID(), v); });
    // A review row's income: the decision's computation, then its result into the row.
    connect(frFelulvizsg->btnEgyFoJov, &QToolButton::clicked, this, [this] {
        Dataset *sor = frFelulvizsg->tbFrTable;
        if (!EgyFoJovedelem(TamFelvJovedelem::Hatarozat) || !sor->isActive() || sor->isEmpty())
            return;
        if (!sor->isEditing())
            sor->edit();
        sor->fieldByName(QStringLiteral("EgyFoJov"))->setValue(mezo("FelvEgyFoJov"));
    });
    // Only the user's pick of a reason moves the income fields.
    connect(luMegszOka, &QComboBox::activated, this, [this] { megszOkaValasztas(); });
    aHatarozatszamFeltoltes = ActionList1->addAction(
        QStringLiteral("aHatarozatszamFeltoltes"),
        QStringLiteral("Határozatszám feltöltése a kérelem iktató számának figyelembevételével"));
    connect(aHatarozatszamFeltoltes, &QAction::triggered, this, [this] {
        if (szerkeszt() && !kerelemUgyiratszam().isEmpty())
            quMaster->fieldByName(QStringLiteral("FelvUgyiratszam"))->setValue(kerelemUgyiratszam());
    });
    ActionList1->setOnUpdate(aHatarozatszamFeltoltes,
                             [this](QAction *a) { a->setEnabled(szerkeszt() && !kerelemUgyiratszam().isEmpty()); });
    addAction(aHatarozatszamFeltoltes);
    aVedettKor = ActionList1->addAction(QStringLiteral("aVedettKor"), QStringLiteral("Védett kor..."));
    connect(aVedettKor, &QAction::triggered, this, [this] { VedettKorInfo(); });
    addAction(aVedettKor);
    if (popupMaster) {
        popupMaster->addSeparator();
        popupMaster->addAction(aVedettKor);
    }
    connect(quMaster, &Dataset::fieldChanged, this, [this](Field *f) {
        if (!szerkeszt())
            return;
        const QString nev = f->fieldName();
        const auto is = [&nev](const char *mezo) { return nev.compare(QLatin1String(mezo), Qt::CaseInsensitive) == 0; };
        try {
            if (is("Megszunt") || is("JogcimID")) {
                MegszuntetesPanel();
                return;
            }
            if (is("KerelemID")) {
                if (quMaster->state() == DatasetState::Insert)
                    kerelemAtvetel();
                return;
            }
            if (is("EllFormaID")) {
                qMegszOka->setParam(QStringLiteral("ELLFORMAID"), ellForma());
                qMegszOka->refresh();
            }
            Dataset *formak = frEllFields->qEllatas;
            TamFelvReakcio::SzocSor sor;
            sor.ertek = [this](const QString &n) { return quMaster->fieldByName(n)->value(); };
            sor.alapPenznem = [this] {
                return m_jovPenznem.isNull() ? TamFelvJovedelem::AlapPenznem(quMaster->database()) : m_jovPenznem;
            };
            sor.forma = [formak, f](const QString &n) {
                const bool megvan = formak->isActive() && formak->locate(QStringLiteral("EllFormaID"), f->value());
                return megvan ? formak->fieldByName(n)->value() : QVariant();
            };
            for (const TamFelvReakcio::Beiras &b : TamFelvReakcio::Szoc(nev, f->value(), sor)) {
                if (b.kodbol)
                    kapcsoltBeir(b.mezo.toLatin1().constData(), b.ertek);
                else
                    quMaster->fieldByName(b.mezo)->setValue(b.ertek);
            }
            if (is("EllFormaID"))
                jovedelemFelirat();
            fizetoParValtozas(f);
        } catch (const DatasetError &e) {
            HandleDatabaseErrors(e.code(), e.message());
        }
    });
}

void TfrmTamFelvSz::kapcsoltBeir(const char *name, const QVariant &value)
{
    Field *f = quMaster->fieldByName(QString::fromLatin1(name));
    if (f->value() == value)
        return;
    // The user cannot type into it; the code fills it in the edit buffer only.
    f->setReadOnly(false);
    try {
        f->setValue(value);
    } catch (...) {
        f->setReadOnly(true);
        throw;
    }
    f->setReadOnly(true);
}

void TfrmTamFelvSz::MegszuntetesPanel()
{
    if (!quMaster->isActive())
        return;
    const bool megszunt = mezo("Megszunt").toBool();
    const bool lap = pageMaster->isTabVisible(pageMaster->indexOf(tsMegszuntetes));
    const bool panel = lap && rendszeresJogcim() && megszunt;
    megszuntetesLap->panelLathato(panel);
    for (const char *mezoNev : {"MegszUgyiratszam", "MegszOkaID"})
        if (Field *f = quMaster->findField(QString::fromLatin1(mezoNev)))
            f->setRequired(panel);
    megszuntetesLap->gombok(szerkeszt() && rendszeresJogcim(), megszunt);
}

void TfrmTamFelvSz::Megszuntetes()
{
    if (!szerkeszt() || !rendszeresJogcim())
        return;
    btnMegszuntetes->setEnabled(false);
    const QDateTime ma(Ma ? Ma() : QDate::currentDate(), QTime(0, 0));
    Field *vege = quMaster->fieldByName(QStringLiteral("MegszunesDatuma"));
    if (vege->isNull())
        vege->setValue(ma);
    quMaster->fieldByName(QStringLiteral("Megsz_HatKelte"))->setValue(ma);
    quMaster->fieldByName(QStringLiteral("MegszUgyiratszam"))->setValue(mezo("FelvUgyiratszam"));
    m_ellatasLap->ui().dtMegszunesDatuma->setFocus();
    quMaster->fieldByName(QStringLiteral("Megszunt"))->setValue(true);
    MegszuntetesPanel();
    if (!frPenzugy->DeleteMegszuntTamogatas())
        ShowErrorMessage(frPenzugy->UtolsoHiba());
}

void TfrmTamFelvSz::Visszavonas()
{
    if (!szerkeszt() || !rendszeresJogcim())
        return;
    btnVisszavonas->setEnabled(false);
    for (const char *mezoNev : {"MegszUgyiratszam", "MegszOkaID", "MegszEgyFoJov", "MegszPenznemID"})
        quMaster->fieldByName(QString::fromLatin1(mezoNev))->setValue(QVariant());
    quMaster->fieldByName(QStringLiteral("Megszunt"))->setValue(false);
    MegszuntetesPanel();
}

void TfrmTamFelvSz::megszOkaValasztas()
{
    if (quMaster->state() == DatasetState::Browse)
        return;
    megszuntetesLap->jovedelemLathato(!TamFelvMegszuntetes::JovedelemRejtett(luMegszOka->currentText()));
}

void TfrmTamFelvSz::FelvEgyFoJovBeiras()
{
    if (mezo("UgyfelID").isNull() || luUgyfel->currentText().isEmpty()) {
        luUgyfel->setFocus();
        ShowWarningMessage(QStringLiteral("Nincs kiválasztva ügyfél!"));
        return;
    }
    EgyFoJovedelem(TamFelvJovedelem::Hatarozat);
}

bool TfrmTamFelvSz::EgyFoJovedelem(int fajta)
{
    if (!szerkeszt())
        return false;
    const QVariant ugyfel = mezo("UgyfelID");
    if (ugyfel.isNull()) {
        ShowMessageBox(QStringLiteral("Nincs Ügyfél választva!"), QStringLiteral("Hiba"), MB_ICONEXCLAMATION, MB_OK);
        return false;
    }
    QSqlDatabase db = quMaster->database();
    try {
        const QVariant haztartas = TamFelvJovedelem::Haztartas(db, ugyfel.toInt());
        if (haztartas.isNull()) {
            ShowWarningMessage(QStringLiteral("Az ügyfél nincs háztartásba sorolva."));
            return false;
        }
        if (fajta == TamFelvJovedelem::Hatarozat) {
            TamFelvJovedelem::Masolas m;
            m.beszuras = quMaster->state() == DatasetState::Insert;
            m.felvetel = mezo("FelvetelID");
            m.kerelem = mezo("KerelemID");
            m.handle = m_jovHandle;
            m.masolva = m_felvJovMasolva;
            TamFelvJovedelem::KerelemSorokMasolasa(db, m);
        }
        int szemelyek = 0;
        qint64 egyfo = 0;
        if (ShowEgyuttlakokDlg(this, UserID(), haztartas.toInt(), ugyfel.toInt(), false, 0, 0, szemelyek, m_jovHandle,
                               fajta, egyfo)
            != IDOK)
            return false;
        quMaster->fieldByName(QStringLiteral("Jogallas"))->setValue(TamFelvJovedelem::Jogallas(szemelyek));
        const Currency jov = TamFelvJovedelem::EgyFoJov(db, m_jovHandle, fajta);
        const QVariant penznem = TamFelvJovedelem::AlapPenznem(db);
        const bool hatarozat = fajta == TamFelvJovedelem::Hatarozat;
        (hatarozat ? m_felvJovMasolva : m_megszJovMasolva) = true;
        quMaster->fieldByName(QLatin1String(hatarozat ? "FelvEgyFoJov" : "MegszEgyFoJov"))->setAsCurrency(jov);
        quMaster->fieldByName(QLatin1String(hatarozat ? "FelvPenznemID" : "MegszPenznemID"))->setValue(penznem);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
        return false;
    }
    return true;
}

void TfrmTamFelvSz::VedettKorInfo()
{
    const QVariant ugyfel = mezo("UgyfelID");
    if (ugyfel.isNull())
        return;
    try {
        const QString s = TamFelvEllenorzes::VedettKorInfo(
            TamFelvEllenorzes::VedettKor(quMaster->database(), ugyfel.toInt()));
        if (!s.isEmpty())
            ShowInformationMessage(s);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

QString TfrmTamFelvSz::kerelemUgyiratszam() const
{
    const QVariant kerelem = mezo("KerelemID");
    if (kerelem.isNull() || !qKerelem->isActive() || !qKerelem->locate(QStringLiteral("KerelemID"), kerelem))
        return QString();
    return qKerelem->fieldByName(QStringLiteral("Ugyiratszam"))->value().toString();
}

void TfrmTamFelvSz::kerelemAtvetel()
{
    // While inserting, the chosen application gives the grant its client, kind, title, dates,
    // file number, per-capita income and legal status.
    const QVariant kerelem = mezo("KerelemID");
    if (kerelem.isNull() || !qKerelem->isActive() || !qKerelem->locate(QStringLiteral("KerelemID"), kerelem))
        return;
    const auto k = [this](const char *mezo) { return qKerelem->fieldByName(QString::fromLatin1(mezo))->value(); };
    const auto set = [this](const char *mezo, const QVariant &v) {
        quMaster->fieldByName(QString::fromLatin1(mezo))->setValue(v);
    };
    set("UgyfelID", k("UgyfelID"));
    set("EllFormaID", k("EllFormaID"));
    set("JogcimID", k("JogcimID"));
    set("FelvetelDatuma", k("AllapotDatum"));
    set("FelvUgyiratszam", k("Ugyiratszam"));
    set("FolyositasDatum", k("BeadasDatuma"));
    set("Jogallas", k("Jogallas"));
    const QVariant jov = mezo("JovSzamolas");
    if (jov.isNull() || jov.toInt() == 0)
        set("FelvEgyFoJov", k("EgyfoJov"));
    if (KerelemService::IsAdossagForma(ellForma()))
        adossagUjrakezd();
    luUgyfel->setEnabled(false);
    btnUgyfel->setEnabled(false);
}

void TfrmTamFelvSz::adossagUjrakezd()
{
    // The debt-settlement row of (application, grant, client) is edited afresh; its end reason
    // is the grant's termination reason.
    frAdossag->Cancel();
    frAdossag->Edit(mezo("KerelemID"), mezo("FelvetelID"), mezo("UgyfelID"));
    m_adossagLap->okKotes(dsMaster);
}

void TfrmTamFelvSz::hatarozatszamElejere()
{
    if (auto *hatarozat = findChild<DBEdit *>(QStringLiteral("edFelvUgyiratszam"))) {
        hatarozat->setFocus();
        hatarozat->setCursorPosition(0);
        hatarozat->deselect();
    }
}

void TfrmTamFelvSz::KerelemValasztas()
{
    // The application register at the current application.
    const QVariant elozo = mezo("KerelemID");
    QVariant kerelem = elozo;
    bool valtozott = false;
    const int eredmeny = ShowKerelemDlg(this, UserID(), kerelem, valtozott);
    try {
        if (eredmeny == IDOK) {
            if (valtozott)
                qKerelem->refresh();
            if (szerkeszt() && kerelem != elozo) {
                // The field's reaction takes over the application's data and restarts the
                // debt-settlement row.
                quMaster->fieldByName(QStringLiteral("KerelemID"))->setValue(kerelem);
            }
            hatarozatszamElejere();
        }
        qUgyfel->refresh();
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

void TfrmTamFelvSz::kerelemOsszeg()
{
    // The application's amount and supplement, as whole numbers, go to the next prescription.
    if (!quMaster->isEditing() || !frEloiras)
        return;
    const QVariant kerelem = mezo("KerelemID");
    frEloiras->Alaposszeg = 0;
    frEloiras->Kiegosszeg = 0;
    if (!kerelem.isNull() && qKerelem->isActive() && qKerelem->locate(QStringLiteral("KerelemID"), kerelem)) {
        const auto egesz = [this](const char *name) {
            const Field *f = qKerelem->fieldByName(QString::fromLatin1(name));
            return f->isNull() ? 0 : int(f->asCurrency().truncated());
        };
        frEloiras->Alaposszeg = egesz("Osszeg");
        frEloiras->Kiegosszeg = egesz("Kiegeszites");
    }
    frEloiras->RefreshButton();
}

void TfrmTamFelvSz::ujJovHandle()
{
    // A failed save returns to editing with the token and the rows computed under it.
    if (m_mentesFut) {
        m_mentesFut = false;
        return;
    }
    m_felvJovMasolva = m_megszJovMasolva = false;
    m_jovHandle = ujAblakHandle();
}

void TfrmTamFelvSz::ListAfterInsert(ListPane &pane)
{
    TfrmBaseZimra::ListAfterInsert(pane);
    if (&pane == m_master) {
        ujJovHandle();
        // After a failed save the register part restores what was typed.
        m_ptell->UjRekord();
        if (TamFelvFrame::Megtartva(quMaster))
            return;
        beszurasUtan();
    }
}

void TfrmTamFelvSz::ListBeforeEdit(ListPane &pane)
{
    if (&pane == m_master) {
        // A grant of another installation's title is read only.
        if (!TamFelvService::Modosithato(true, mezo("DBTipus")))
            Abort();
        // Only the user's kinds are changed.
        QSqlDatabase db = quMaster->database();
        if (!TamFelvTorles::Jogosult(db, UserID(), mezo("EllFormaID"))) {
            ShowMessageBox(TamFelvTorles::JogHiba(db, mezo("EllFormaID"), false), TamFelvTorles::JogHibaFelirat(),
                           MB_ICONHAND, MB_OK);
            Abort();
        }
        ujJovHandle();
    }
    TfrmBaseZimra::ListBeforeEdit(pane);
}

int TfrmTamFelvSz::bejelentkezettDolgozo() const
{
    if (auto *main = qobject_cast<TfrmMainBase *>(mainWindow()); main && main->LoginDolgozoID != 0)
        return main->LoginDolgozoID;
    return GetLoginDolgozoID(quMaster->database(), UserID());
}

void TfrmTamFelvSz::ujSorAlapertekek()
{
    const auto set = [this](const char *nev, const QVariant &v) {
        quMaster->fieldByName(QString::fromLatin1(nev))->setValue(v);
    };
    const QDateTime ma(Ma ? Ma() : QDate::currentDate(), QTime(0, 0));
    set("FelvetelDatuma", ma);
    set("FolyositasDatum", ma);
    TamFelvTorles::Alapertekek emlek;
    if (SettingsKey *ri = RegIniFile())
        emlek = TamFelvTorles::AlapertekekOlvasasa(*ri, GetRegSectionName());
    ujSorErtekei(emlek, bejelentkezettDolgozo(), m_jovPenznem, set);
}

void TfrmTamFelvSz::ttBetoltes()
{
    if (!m_rendszoc || m_ttnev.isEmpty())
        return;
    try {
        m_rendszoc->ttablak(TDataModulRendszoc::TtLoad, m_ttnev, m_torleshiba, ellForma(), mezo("KerelemID"),
                            mezo("FelvetelID"));
    } catch (const DatasetError &e) {
        ErrorSaveFile(e.message());
    }
}

void TfrmTamFelvSz::beszurasUtan()
{
    m_utolsoMuvelet = Muvelet::Beszuras;
    sbKerelemKapcs->setVisible(false);
    try {
        ujSorAlapertekek();
        quMaster->fieldByName(QStringLiteral("Jelzalog"))->setValue(false);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    MegszuntetesPanel();
    if (pageMaster->isTabVisible(pageMaster->indexOf(tsEloiras)))
        pageMaster->setCurrentWidget(tsEloiras);
    pageMaster->setCurrentWidget(tsEllatas);
    ttBetoltes();
}

void TfrmTamFelvSz::szerkesztesUtan()
{
    m_utolsoMuvelet = Muvelet::Szerkesztes;
    const int forma = ellForma();
    if (KerelemService::IsAdossagForma(forma))
        adossagUjrakezd();
    sbKerelemKapcs->setVisible(true);
    MegszuntetesPanel();
    // These kinds' pages are shown once in order, so each loads for the grant being edited.
    if (forma == 2116 || forma == 2221 || forma == 2102 || forma == 2222 || forma == 2115) {
        QWidget *aktiv = pageMaster->currentWidget();
        pageMaster->setCurrentIndex(0);
        pageMaster->setCurrentIndex(1);
        pageMaster->setCurrentWidget(aktiv);
    }
    ttBetoltes();
}
