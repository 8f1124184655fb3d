#pragma once
// TframeSzerzodes: the page "Szerződés,Elidegenítés..." of a housing grant on tender (kind 5030):
// the contract, occupancy-permit, disposal and new-home dates of the financed home. The page shows
// the grant's row while browsing, takes it into edit with the grant, starts empty with a new
// grant and drops its changes when the grant's edit is cancelled. The grant's save writes the row
// in its transaction and notes whether the dates oblige the client to repay; once committed the
// window asks and, on Yes, opens the obligations window with a new obligation filled in.

#include "welfare/model/grants/SzerzodesService.h"
#include "welfare/model/grants/TamFelvFrame.h"
#include "platform/core/Currency.h"
#include "platform/data/Dataset.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <functional>
#include <optional>
#include "platform/ui/DesignerForm.h"
#include "ui_SzerzodesFrame.h"

class TframeSzerzodes : public QFrame, public TamFelvFrame, public DesignerForm<Ui::TframeSzerzodes> {
    Q_OBJECT
public:
    explicit TframeSzerzodes(QWidget *parent = nullptr);

    // The values of a new repayment obligation, in the order the obligations window takes them.
    struct Kotelezes {
        QVariant ugyfel;
        Currency osszeg; // the current prescription's amount
        QDate hasznalat; // the start of payment
        QDate hatarido;
        QDate tudomas; // the date the reason became known
        QVariant felvetel;
    };
    // Opens the obligations window with a new obligation; tests replace it.
    static inline std::function<void(QObject *owner, int user, const Kotelezes &)> KotelezesMegnyitas;

    // TamFelvFrame
    void Open(int user, Dataset *master) override;
    // The grant's row while browsing.
    void Reload() override;
    // Inside the save's transaction: writes the row of a housing grant on tender and keeps the
    // obligation its dates call for.
    void Store(const QVariant &felvetelID) override;
    void Close() override;

    // After the grant's commit: the question and, on Yes, the obligations window.
    void MentesUtan();
    // The amount of the current prescription row, read at the save.
    std::function<Currency()> EloirasOsszeg;

    // The values shown.
    SzerzodesService::Szerzodes Ertekek() const;
    void SetErtekek(const SzerzodesService::Szerzodes &sz);
    // The obligation waiting for the commit, if any.
    const std::optional<Kotelezes> &Fuggo() const { return m_fuggo; }

private:
    void allapotValtozas();
    void engedelyez();
    bool palyazati() const;
    QVariant mezo(const char *name) const;

    QPointer<Dataset> m_master;
    int m_user = 0;
    DatasetState m_elozoAllapot = DatasetState::Inactive;
    bool m_elavult = true;
    QVariant m_szerzodesID;
    std::optional<Kotelezes> m_fuggo;
    QList<QMetaObject::Connection> m_kapcsolatok;

protected:
    void showEvent(QShowEvent *event) override;
};
