#include "common/ui/clients/UgyfelSzemelyiLap.h"

#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBControls.h"
#include "ui_UgyfelSzemelyiLap.h"

#include <initializer_list>

UgyfelSzemelyiLap::UgyfelSzemelyiLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::UgyfelSzemelyiLap>())
{
    m_ui->setupUi(this);
}

UgyfelSzemelyiLap::~UgyfelSzemelyiLap() = default;

void UgyfelSzemelyiLap::bind(DataSource *source, const Listak &l, std::function<void()> tajValtozott)
{
    m_ugyfel = source->dataset();
    const Ui::UgyfelSzemelyiLap &u = *m_ui;
    const auto bind = [source](auto *control, const char *field) {
        control->setDataSource(source);
        control->setDataField(QString::fromLatin1(field));
    };
    bind(u.edTAJ, "tajszam");
    bind(u.edMegjegyzes, "megjegyzes");
    bind(u.cbNincsTAJ, "NincsTAJ");
    bind(u.cbTAJKulfoldi, "TAJKulfoldi");
    bind(u.cbTAJNemKell, "TAJNemKell");
    bind(u.cbTizennegy, "tizennegy_alattnevel");
    bind(u.cbGondnoksag, "Gondnoksagalatt");
    bind(u.cbGyamsag, "Gyamsagalatt");
    bind(u.cbSzocialisanRaszorult, "SzocialisanraSzorult");
    bind(u.cbOnkKozoktInt, "OnkKozoktInt");
    bind(u.dtpInaktivDatum, "InaktivDatum");
    bind(u.dtpNagykoruvaValas, "NagykoruvaValas");
    const auto lookup = [source](DBLookupComboBox *box, Dataset *list, const char *key, const char *shown,
                                       const char *field) {
        box->bindLookup(DataSource::of(list), QString::fromLatin1(key), QString::fromLatin1(shown), source,
                        QString::fromLatin1(field));
    };
    lookup(u.lucbCsaladiAllapot, l.csaladiAllapot, "id", "megnevezes", "csaladiallapot");
    lookup(u.lucbHazastarsElettars, l.szemelyek, "UgyfelID", "UgyfelNev", "HazastarsElettarsID");
    lookup(u.lucbJogallas, l.jogallas, "ID", "NEV", "TipusID");
    lookup(u.lucbMegszunesJogcim, l.megszunesJogcim, "ID", "NEV", "MegszunesJogcim");
    lookup(u.lucbKozoktIntTipus, l.kozoktatas, "ID", "NEV", "KozoktIntTipus");
    // Checks that exclude each other as the user clicks them.
    const auto kizar = [this, tajValtozott](DBCheckBox *box, const char *masik) {
        connect(box, &QCheckBox::clicked, this, [this, masik, tajValtozott](bool on) {
            if (on && m_ugyfel->isEditing())
                m_ugyfel->fieldByName(QString::fromLatin1(masik))->setValue(false);
            if (tajValtozott)
                tajValtozott();
        });
    };
    kizar(u.cbNincsTAJ, "TAJKulfoldi");
    kizar(u.cbTAJKulfoldi, "NincsTAJ");
    connect(u.cbAktiv, &QCheckBox::clicked, this, [this] { megszunes(); });
}

void UgyfelSzemelyiLap::programSzerint(const UgyfelService::ProgramBeallitas &p)
{
    const Ui::UgyfelSzemelyiLap &u = *m_ui;
    u.lNagykoruvaValas->setVisible(p.nagykorusag);
    u.dtpNagykoruvaValas->setVisible(p.nagykorusag);
    u.cbGyamsag->setVisible(p.gyamsag);
    u.LKepviseloHianyzik->setVisible(false);
    for (QWidget *w : std::initializer_list<QWidget *>{u.lKozoktIntTipus, u.lucbKozoktIntTipus, u.cbOnkKozoktInt})
        w->setVisible(p.kozoktatas);
}

void UgyfelSzemelyiLap::tipusSzerint(const UgyfelService::TipusLathatosag &v, bool kozoktatas)
{
    const Ui::UgyfelSzemelyiLap &u = *m_ui;
    for (QWidget *w : std::initializer_list<QWidget *>{u.lCsaladiAllapot, u.lucbCsaladiAllapot, u.btnCsaladiAllapot})
        w->setEnabled(v.csaladiAllapot);
    u.cbTizennegy->setEnabled(v.tizennegyAlatt);
    u.cbGondnoksag->setEnabled(v.gondnoksag);
    u.cbNincsTAJ->setEnabled(v.nincsTaj);
    u.lNagykoruvaValas->setEnabled(v.nagykorusag);
    u.dtpNagykoruvaValas->setEnabled(v.nagykorusag);
    u.lSzulHely->setEnabled(v.szulHely);
    u.lucbSzulHely->setEnabled(v.szulHely);
    for (QWidget *w : std::initializer_list<QWidget *>{u.lAnyjaVezNev, u.edAnyjaVezNev, u.lAnyjaUtoNev, u.edAnyjaUtoNev})
        w->setEnabled(v.anyjaNeve);
    for (QWidget *w : std::initializer_list<QWidget *>{u.lLeanyKoriVezNev, u.edLeanyKoriVezNev, u.lLeanykoriUtoNev,
                                                       u.edLeanykoriUtoNev})
        w->setEnabled(v.leanykoriNev);
    u.cbGyamsag->setEnabled(v.gyamsag);
    for (QWidget *w : std::initializer_list<QWidget *>{u.lKozoktIntTipus, u.lucbKozoktIntTipus, u.cbOnkKozoktInt})
        w->setVisible(kozoktatas && v.kozoktatas);
}

UgyfelService::OrigLathatosagok UgyfelSzemelyiLap::lathatosagok() const
{
    const Ui::UgyfelSzemelyiLap &u = *m_ui;
    UgyfelService::OrigLathatosagok o;
    o.csaladiAllapot = !u.lucbCsaladiAllapot->isHidden();
    o.nincsTaj = !u.cbNincsTAJ->isHidden();
    o.nagykorusag = !u.dtpNagykoruvaValas->isHidden();
    o.szulHely = !u.lucbSzulHely->isHidden();
    o.anyjaNeve = !u.edAnyjaVezNev->isHidden();
    o.leanykoriNev = !u.edLeanyKoriVezNev->isHidden();
    return o;
}

void UgyfelSzemelyiLap::megszunes()
{
    const bool on = m_ugyfel && m_ugyfel->isActive() && !m_ugyfel->fieldByName(QStringLiteral("aktiv"))->asBoolean();
    const Ui::UgyfelSzemelyiLap &u = *m_ui;
    for (QWidget *w : std::initializer_list<QWidget *>{u.lMegszunesJogcim, u.lucbMegszunesJogcim, u.lInaktivDatum,
                                                       u.dtpInaktivDatum})
        w->setEnabled(on);
}

void UgyfelSzemelyiLap::nagykorusag()
{
    if (!m_ugyfel || !m_ugyfel->isEditing())
        return;
    const QDate szulido = m_ugyfel->fieldByName(QStringLiteral("szulido"))->asDate();
    Field *nagykoru = m_ugyfel->fieldByName(QStringLiteral("NagykoruvaValas"));
    const QDate cel = UgyfelService::NagykoruvaValas(szulido);
    if (nagykoru->asDate() != cel)
        nagykoru->setValue(cel.isValid() ? QVariant(cel) : QVariant());
}

void UgyfelSzemelyiLap::hazastars(const QList<int> &egyuttelo)
{
    const QVariant allapot = m_ugyfel->fieldByName(QStringLiteral("csaladiallapot"))->value();
    const bool lathato = !allapot.isNull() && egyuttelo.contains(allapot.toInt());
    const Ui::UgyfelSzemelyiLap &u = *m_ui;
    for (QWidget *w : std::initializer_list<QWidget *>{u.lHazastarsElettars, u.lucbHazastarsElettars, u.BSelectHazastElett})
        w->setVisible(lathato);
}

void UgyfelSzemelyiLap::tajKotelezo(int programType)
{
    if (!m_ugyfel || !m_ugyfel->isActive())
        return;
    m_ugyfel->fieldByName(QStringLiteral("tajszam"))
        ->setRequired(UgyfelService::TajKotelezo(programType,
                                                 m_ugyfel->fieldByName(QStringLiteral("NincsTAJ"))->asBoolean(),
                                                 m_ugyfel->fieldByName(QStringLiteral("TAJNemKell"))->asBoolean()));
}
