/*
 * Ties the representative lookups and the application's date to the grant's row, and derives two
 * things from the child's data: the age shown on a label and the school-start transfer type.
 * bind() keeps the grant's and the clients' datasets, which both derivations read, so it must run
 * before them. Each moves the clients' list to the child and leaves the decision to
 * TamFelvGyvSzabalyok.
 */
#include "welfare/ui/grants/TamFelvTamogatasLap.h"

#include "welfare/model/grants/TamFelvGyvSzabalyok.h"
#include "welfare/model/grants/TamogatasSzerkesztes.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBControls.h"
#include "ui_TamFelvTamogatasLap.h"

TamFelvTamogatasLap::TamFelvTamogatasLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::TamFelvTamogatasLap>())
{
    m_ui->setupUi(this);
}

TamFelvTamogatasLap::~TamFelvTamogatasLap() = default;

void TamFelvTamogatasLap::bind(DataSource *felvetel, Dataset *ugyfelek, Dataset *jogiSzemelyek)
{
    m_felvetel = felvetel->dataset();
    m_ugyfelek = ugyfelek;
    // The key of the picked client, UgyfelID, goes into the grant's KepviseloID, while UgyfelNev
    // is the text shown. The legal person's lookup follows the same pattern.
    m_ui->luKepviselo->bindLookup(new DataSource(ugyfelek, this), QStringLiteral("UgyfelID"),
                                  QStringLiteral("UgyfelNev"), felvetel, QStringLiteral("KepviseloID"));
    m_ui->luJogiKepv->bindLookup(new DataSource(jogiSzemelyek, this), QStringLiteral("JogiSzemelyID"),
                                 QStringLiteral("Nev"), felvetel, QStringLiteral("JogiKepviseloID"));
    m_ui->edBeadasDatum->setDataSource(felvetel);
    m_ui->edBeadasDatum->setDataField(QStringLiteral("luBeadasDatum"));
}

void TamFelvTamogatasLap::kerelemValaszthato(bool on)
{
    const Ui::TamFelvTamogatasLap &u = *m_ui;
    for (QWidget *w :
         std::initializer_list<QWidget *>{u.luKerelem, u.btnKerelem, u.lbKerelem, u.lbBeadasDatum, u.edBeadasDatum})
        w->setEnabled(on);
}

void TamFelvTamogatasLap::eletkor(const QDate &ma)
{
    const auto nap = [](const QVariant &v) { return v.isNull() ? QDate() : v.toDate(); };
    QDate szuletes;
    const QVariant ugyfel = Tamogatas::Ertek(*m_felvetel, "UgyfelID");
    // A client found here settles the matter even when its SzulIdo is null; the row's own date is
    // used only if the list is closed or lacks the client.
    if (!ugyfel.isNull() && m_ugyfelek->isActive() && m_ugyfelek->locate(QStringLiteral("UgyfelID"), ugyfel))
        szuletes = nap(m_ugyfelek->fieldByName(QStringLiteral("SzulIdo"))->value());
    else if (!ugyfel.isNull())
        szuletes = nap(Tamogatas::Ertek(*m_felvetel, "SzulIdo"));
    m_ui->lbEletkor->setText(TamFelvGyvSzabalyok::EletKor(szuletes, ma).szoveg);
}

void TamFelvTamogatasLap::iskolakezdesiUtalasTipus(Dataset *utalasTipusok)
{
    namespace Sz = TamFelvGyvSzabalyok;
    const QVariant forma = Tamogatas::Ertek(*m_felvetel, "EllFormaID");
    const QVariant ugyfel = Tamogatas::Ertek(*m_felvetel, "UgyfelID");
    if (!m_felvetel->isActive() || !m_felvetel->isEditing() || forma.isNull() || forma.toInt() != Sz::BeiskolazasiForma
        || ugyfel.isNull() || ugyfel.toString().isEmpty())
        return;
    if (!m_ugyfelek->isActive() || !m_ugyfelek->locate(QStringLiteral("UgyfelID"), ugyfel))
        return;
    const QString tipus = m_ugyfelek->fieldByName(QStringLiteral("KozoktIntTipus"))->asString();
    const bool onk = m_ugyfelek->fieldByName(QStringLiteral("OnkKozoktInt"))->value().toBool();
    if (!utalasTipusok->isActive())
        return;
    QList<Sz::Elem> tipusok;
    for (utalasTipusok->first(); !utalasTipusok->eof(); utalasTipusok->next())
        tipusok.append({utalasTipusok->fieldByName(QStringLiteral("PugyUtalasTipusID"))->value(),
                        utalasTipusok->fieldByName(QStringLiteral("PugyUtalasTipus"))->asString()});
    const auto utalas = Sz::BeiskolazasiUtalasTipus(tipusok, tipus, onk);
    if (!utalas)
        return;
    // Reading the types moved the list past its end, so it is set on the chosen row again.
    utalasTipusok->locate(QStringLiteral("PugyUtalasTipusID"), *utalas);
    Field *f = m_felvetel->fieldByName(QStringLiteral("UtalasTipusID"));
    // Writes only on a difference, so repeated calls do not touch the row. The null test is
    // separate because a null and a filled QVariant can compare equal.
    if (f->value() != *utalas || f->isNull() != utalas->isNull())
        f->setValue(*utalas);
}
