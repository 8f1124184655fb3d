/*
 * Keeps the termination page in step with the grant's row and writes a termination or its
 * withdrawal into it. bind supplies the row and the reasons; until then the refresh methods do
 * nothing and the two actions return false. Changes go into the dataset's current edit and are not
 * posted here.
 */
#include "welfare/ui/grants/TamFelvMegszuntetesLap.h"

#include "welfare/model/grants/TamFelvGyvSzabalyok.h"
#include "welfare/model/grants/TamogatasSzerkesztes.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBControls.h"
#include "ui_TamFelvMegszuntetesLap.h"

#include <QDateTime>
#include <QPushButton>
#include <optional>

TamFelvMegszuntetesLap::TamFelvMegszuntetesLap(QWidget *parent)
    : MegszuntetesLap(parent),
      m_ui(std::make_unique<Ui::TamFelvMegszuntetesLap>())
{
    m_ui->setupUi(this);
    vezerlok(*m_ui);
    // The currency stays whatever the reason.
    m_jovedelem = {m_ui->lbMegszEgyFoJov, m_ui->edMegszEgyFoJov, m_ui->btnMegszEgyFoJov};
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
TamFelvMegszuntetesLap::~TamFelvMegszuntetesLap() = default;

void TamFelvMegszuntetesLap::bind(DataSource *felvetel, Dataset *okok, Dataset *penznemek)
{
    MegszuntetesLap::bind(felvetel, okok, penznemek);
    m_felvetel = felvetel->dataset();
    m_okok = okok;
}

bool TamFelvMegszuntetesLap::szerkeszt() const
{
    return m_felvetel && m_felvetel->isActive() && m_felvetel->isEditing();
}

QVariant TamFelvMegszuntetesLap::mezo(const char *nev) const
{
    return m_felvetel ? Tamogatas::Ertek(*m_felvetel, nev) : QVariant();
}

// Callers check szerkeszt first, as m_felvetel is used without a null test. Equal values are
// skipped, and comparing nullness separately still lets a null replace a value that compares equal
// to it.
void TamFelvMegszuntetesLap::beir(const char *nev, const QVariant &ertek)
{
    Field *f = m_felvetel->fieldByName(QString::fromLatin1(nev));
    if (f->value() != ertek || f->isNull() != ertek.isNull())
        f->setValue(ertek);
}

void TamFelvMegszuntetesLap::frissites()
{
    if (!m_felvetel)
        return;
    const bool aktiv = m_felvetel->isActive();
    const bool latszik = aktiv && !m_felvetel->isEmpty() && Tamogatas::Folyositas(*m_felvetel) == QLatin1String("R")
        && mezo("Megszunt").toBool();
    panelLathato(latszik);
    if (aktiv) {
        // Required follows visibility: "R" with Megszunt true demands both fields, while Megszunt
        // false lifts the demand, so a hidden empty field cannot block a save.
        m_felvetel->fieldByName(QStringLiteral("MegszUgyiratszam"))->setRequired(latszik);
        m_felvetel->fieldByName(QStringLiteral("MegszOkaID"))->setRequired(latszik);
    }
}

void TamFelvMegszuntetesLap::gombokFrissitese()
{
    if (!m_felvetel)
        return;
    gombok(szerkeszt() && Tamogatas::Folyositas(*m_felvetel) == QLatin1String("R"), mezo("Megszunt").toBool());
}

bool TamFelvMegszuntetesLap::megszuntetes(const QDate &ma)
{
    if (!szerkeszt())
        return false;
    btnMegszuntetes->setEnabled(false);
    const QVariant vege = mezo("MegszunesDatuma");
    // An end date already entered is kept; ma fills only a null or blank one.
    if (vege.isNull() || vege.toString().isEmpty())
        beir("MegszunesDatuma", QDateTime(ma, QTime(0, 0)));
    beir("MegszUgyiratszam", mezo("FelvUgyiratszam"));
    return true;
}

bool TamFelvMegszuntetesLap::visszavonas()
{
    if (!szerkeszt())
        return false;
    btnVisszavonas->setEnabled(false);
    // MegszunesDatuma is not in this list and keeps its value.
    for (const char *nev : {"MegszUgyiratszam", "MegszOkaID", "MegszEgyFoJov", "MegszPenznemID"})
        beir(nev, QVariant());
    beir("Megszunt", false);
    return true;
}

void TamFelvMegszuntetesLap::jovedelemOkSzerint()
{
    // Stays empty when no reason is chosen, the reasons are closed or the identifier is not found.
    // The search also moves the current row of m_okok.
    std::optional<QString> ok;
    const QVariant id = mezo("MegszOkaID");
    if (!id.isNull() && m_okok && m_okok->isActive() && m_okok->locate(QStringLiteral("MegszOkaID"), id))
        ok = m_okok->fieldByName(QStringLiteral("MegszuntetesOka"))->asString();
    // An empty answer from the rule leaves the income fields as they are.
    if (const auto lathato = TamFelvGyvSzabalyok::MegszEgyfoLathato(ok))
        jovedelemLathato(*lathato);
}
