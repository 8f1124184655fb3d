// The registration window's linking of cases and "Átvezetés": the predecessor and the further
// predecessors picked through the document collector, separating a case from its neighbours,
// and carrying a running case of last year into a new case of another year.

#include "registry/ui/registration/FoszamosIktatas.h"

#include "registry/ui/registration/FoszamSzerelesLap.h"
#include "ui_FoszamSzerelesLap.h"

#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "registry/ui/registration/IratGyujto.h"
#include "registry/model/registration/SzerelesService.h"
#include "registry/ui/shell/Iktatasdatumbellitas.h"
#include "registry/model/shell/TavrinContext.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

namespace {

qint64 szerelesID(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? 0 : v.toLongLong();
}

QVariant szerelesErtek(const Dataset *ds, const char *name)
{
    const Field *f = ds->isActive() ? ds->findField(QString::fromLatin1(name)) : nullptr;
    return f ? f->value() : QVariant();
}

QDate szerelesDatum(const Dataset *ds, const char *name)
{
    const QVariant v = szerelesErtek(ds, name);
    return v.isNull() || !v.isValid() ? QDate() : ds->dialect().dateFromSql(v);
}

} // namespace

void TfrmFoszamosIktatas::szerelesBekotese()
{
    auto *lap = static_cast<FoszamSzerelesLap *>(TSSzereles);
    sgEgyebEloirat = lap->ui().sgEgyebEloirat;
    btnEloirat = lap->ui().btnEloirat;
    btnUtoirat = lap->ui().btnUtoirat;
    btnEgyebEloirat = lap->ui().btnEgyebEloirat;
    lap->bind(dsMaster, [this](int row) { EgyebEloiratTorles(row); });

    const auto editalva = [this] { return quMaster->isEditing() && m_evNyitott; };
    ActEloirat = ActionList1->addAction(QStringLiteral("ActEloirat"), QStringLiteral("..."));
    ActUtoirat = ActionList1->addAction(QStringLiteral("ActUtoirat"), QStringLiteral("..."));
    ActEgyebEloirat = ActionList1->addAction(QStringLiteral("ActEgyebEloirat"), QStringLiteral("Egyéb előirat"));
    connect(ActEloirat, &QAction::triggered, this, [this] { EloiratValasztas(); });
    connect(ActEgyebEloirat, &QAction::triggered, this, [this] { EgyebEloiratHozzaadas(); });
    ActionList1->setOnUpdate(ActEloirat, [editalva](QAction *a) { a->setEnabled(editalva()); });
    ActionList1->setOnUpdate(ActEgyebEloirat, [editalva](QAction *a) { a->setEnabled(editalva()); });
    // The successor is never picked.
    ActionList1->setOnUpdate(ActUtoirat, [](QAction *a) { a->setEnabled(false); });
    ActUtoirat->setEnabled(false);
    btnEloirat->setDefaultAction(ActEloirat);
    btnUtoirat->setDefaultAction(ActUtoirat);
    btnEgyebEloirat->setDefaultAction(ActEgyebEloirat);

    Bekot(ActSzetszedes, [this] { SzetszedesExecute(); });
    Bekot(ActAtvezetes, [this] { AtvezetesExecute(); });
}

void TfrmFoszamosIktatas::szerelesKapuzas()
{
    if (!sgEgyebEloirat)
        return;
    // An open year links through the predecessor fields; a closed one edits only the successor.
    const bool szerk = quMaster->isEditing() && m_evNyitott;
    static_cast<FoszamSzerelesLap *>(TSSzereles)->evSzerint(m_evNyitott);
    ActEloirat->setEnabled(szerk);
    ActEgyebEloirat->setEnabled(szerk);
    ActUtoirat->setEnabled(false);
}

bool TfrmFoszamosIktatas::szerelesFoszam(int &foszamID, QString &szoveg)
{
    const qint64 ugyfel = szerelesID(szerelesErtek(quMaster, "IFUgyfelID"));
    const qint64 jogi = szerelesID(szerelesErtek(quMaster, "IFJogiSzemelyID"));
    // The list opens on the year before the window's year.
    const QDate datum(m_ev - 1, 12, 31);
    if (SzerelesFoszamValaszto)
        return SzerelesFoszamValaszto(this, UserID(), ugyfel, jogi, datum, foszamID, szoveg) == IDOK;
    TIratGyujtoParams p(this, UserID());
    p.m_nUgyfelID = int(ugyfel);
    p.m_nJogiSzemelyID = int(jogi);
    p.m_nEloado = 0;
    p.m_dDatum = QDateTime(datum, QTime(0, 0));
    return ShowIratGyujtoFoszamDlg(p, foszamID, szoveg) == IDOK;
}

void TfrmFoszamosIktatas::EloiratValasztas()
{
    if (!quMaster->isEditing() || !m_evNyitott)
        return;
    if (!szerelesErtek(quMaster, "IFEloirat").toString().isEmpty()
        && ShowConfirmationMessage(SzerelesSzoveg::VanEloirat, MB_YESNO) != IDYES)
        return;
    int eloirat = 0;
    QString szoveg;
    if (!szerelesFoszam(eloirat, szoveg))
        return;
    const bool uj = quMaster->state() == DatasetState::Insert;
    const qint64 sajat = uj ? 0 : szerelesID(szerelesErtek(quMaster, "IktFoszamID"));
    if (!uj && eloirat == sajat) {
        ShowWarningMessage(SzerelesSzoveg::OnmagaHoz);
        return;
    }
    try {
        if (!uj) {
            SzerelesService(quMaster->database())
                .eloiratRogzitese(sajat, eloirat, szoveg, szerelesDatum(quMaster, "IFSelejtezesdatuma"),
                                  szerelesDatum(quMaster, "IFLevertardatuma"));
            m_szerelesIrva = true;
        }
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
        return;
    }
    mezoIr("IFEloirat", szoveg);
    mezoIr("IFEloiratID", eloirat);
}

void TfrmFoszamosIktatas::EgyebEloiratHozzaadas()
{
    if (!quMaster->isEditing() || !m_evNyitott)
        return;
    int foszam = 0;
    QString szoveg;
    if (!szerelesFoszam(foszam, szoveg))
        return;
    mezoIr("IFEgyebEloirat", EgyebEloirat::hozzaad(szerelesErtek(quMaster, "IFEgyebEloirat").toString(), szoveg));
    EgyebEloiratValtozott();
}

void TfrmFoszamosIktatas::EgyebEloiratTorles(int row)
{
    const QTableWidgetItem *item = sgEgyebEloirat->item(row, 0);
    if (!quMaster->isEditing() || !m_evNyitott || !item)
        return;
    if (ShowConfirmationMessage(SzerelesSzoveg::EgyebTorlesKerdes, MB_YESNO) != IDYES)
        return;
    mezoIr("IFEgyebEloirat", EgyebEloirat::torol(szerelesErtek(quMaster, "IFEgyebEloirat").toString(), item->text()));
    EgyebEloiratValtozott();
}

void TfrmFoszamosIktatas::SzetszedesExecute()
{
    if (quMaster->state() != DatasetState::Edit)
        return;
    const qint64 eloiratID = szerelesID(szerelesErtek(quMaster, "IFEloiratID"));
    const qint64 utoiratID = szerelesID(szerelesErtek(quMaster, "IFUtoiratID"));
    if (szerelesErtek(quMaster, "IFEloirat").toString().isEmpty() && eloiratID == 0) {
        ShowInformationMessage(SzerelesSzoveg::NincsSzerelve);
        return;
    }
    if (ShowConfirmationMessage(SzerelesSzoveg::SzetszedesKerdes, MB_YESNO) != IDYES)
        return;
    if (eloiratID != 0) {
        try {
            SzerelesService(quMaster->database())
                .szetszedes(szerelesID(szerelesErtek(quMaster, "IktFoszamID")), eloiratID > 0, utoiratID > 0);
        } catch (const DatasetError &e) {
            HandleDatabaseErrors(e.code(), e.message());
            return;
        }
        m_szerelesIrva = true;
        mezoIr("IFEloirat", QString());
        mezoIr("IFUtoirat", QString());
        mezoIr("IFUtoiratID", 0);
    } else {
        mezoIr("IFEloirat", QString());
    }
    ShowInformationMessage(SzerelesSzoveg::SzetszedesKesz);
}

void TfrmFoszamosIktatas::AtvezetesExecute()
{
    if (quMaster->state() != DatasetState::Browse || quMaster->isEmpty())
        return;
    const qint64 forras = szerelesID(szerelesErtek(quMaster, "IktFoszamID"));
    QList<std::pair<QString, QVariant>> ertekek;
    try {
        const SzerelesService s(quMaster->database());
        if (const QString akadaly = s.atvezetesAkadaly(forras); !akadaly.isEmpty()) {
            ShowInformationMessage(akadaly);
            return;
        }
        ertekek = s.atvezetesErtekei(forras);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
        return;
    }
    const auto evValaszt = [this](int &ev) {
        if (SzerelesEvValaszto)
            return SzerelesEvValaszto(this, UserID(), ev, SzerelesSzoveg::AtvezetesEve);
        return ShowIktatasEveDlg(this, UserID(), ev, SzerelesSzoveg::AtvezetesEve);
    };
    m_atvezetesForras = forras;
    int ev = tavrinContext().IktatasEve();
    if (evValaszt(ev) != IDOK) {
        m_atvezetesForras = 0;
        return;
    }
    EvValasztas(ev);
    while (!m_evNyitott) {
        ShowInformationMessage(SzerelesSzoveg::zartEv(ev));
        if (evValaszt(ev) != IDOK) {
            m_atvezetesForras = 0;
            Kapuzas();
            return;
        }
        EvValasztas(ev);
    }
    UjFoszam();
    if (quMaster->state() != DatasetState::Insert) {
        m_atvezetesForras = 0;
        return;
    }
    for (const auto &[mezo, ertek] : std::as_const(ertekek))
        mezoIr(mezo.toLatin1().constData(), ertek);
    if (DBLCBUgyfel)
        DBLCBUgyfel->refreshList();
}

void TfrmFoszamosIktatas::szerelesMentve()
{
    m_atvezetesForras = 0;
    m_szerelesIrva = false;
}

void TfrmFoszamosIktatas::szerelesMegszakitva()
{
    // The save drops the list's own row through a cancel of its own.
    if (m_tolt)
        return;
    m_atvezetesForras = 0;
    if (!std::exchange(m_szerelesIrva, false))
        return;
    // The links written at once stay: the row shows them as stored.
    const qint64 id = szerelesID(szerelesErtek(quMaster, "IktFoszamID"));
    try {
        RefreshMaster();
        if (id != 0)
            AllOnFoszamon(id);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}
