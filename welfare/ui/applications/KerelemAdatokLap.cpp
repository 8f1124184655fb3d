#include "welfare/ui/applications/KerelemAdatokLap.h"

#include "platform/data/DataSource.h"
#include "platform/ui/DBControls.h"
#include "ui_KerelemAdatokLap.h"

#include <QVBoxLayout>

KerelemAdatokLap::KerelemAdatokLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::KerelemAdatokLap>())
{
    m_ui->setupUi(this);
}

KerelemAdatokLap::~KerelemAdatokLap() = default;

void KerelemAdatokLap::bind(DataSource *kerelem, const Listak &l)
{
    const auto lookup = [this, kerelem](DBLookupComboBox *b, Dataset *list, const char *key, const char *shown,
                                        const char *field) {
        b->bindLookup(new DataSource(list, this), QString::fromLatin1(key), QString::fromLatin1(shown), kerelem,
                      QString::fromLatin1(field));
    };
    const Ui::KerelemAdatokLap &u = *m_ui;
    lookup(u.luUgyfel, l.ugyfel, "UgyfelID", "UgyfelNev", "UgyfelID");
    lookup(u.luKerelmezo, l.ugyfel, "UgyfelID", "UgyfelNev", "KerelmezoID");
    lookup(u.luApolt, l.ugyfel, "UgyfelID", "UgyfelNev", "ApoltID");
    lookup(u.luJogiSzemely, l.jogiSzemely, "JogiSzemelyID", "Nev", "JogiSzemelyID");
    lookup(u.luUgyintezo, l.ugyintezo, "DolgozoID", "DolgozoNev", "UgyintezoID");
    lookup(u.luJogcim, l.jogcim, "JogcimID", "JogcimTeljesNev", "JogcimID");
    lookup(u.luElutOka, l.elutOka, "ID", "Nev", "ElutOkaID");
    lookup(u.luRokoniAg, l.rokoniAg, "ID", "MEGNEVEZES", "RokoniAgID");
    lookup(u.luAllapot, l.allapot, "ID", "Nev", "Allapot");
    lookup(u.luJogallas, l.jogallas, "ID", "Nev", "Jogallas");
    lookup(u.luEljarasiCselekmeny, l.eljarasiCselekmeny, "ID", "Nev", "EljarasiCselekmenyID");
    const auto bind = [kerelem](auto *control, const char *field) {
        control->setDataSource(kerelem);
        control->setDataField(QString::fromLatin1(field));
    };
    bind(u.dtBeadasDatuma, "BeadasDatuma");
    bind(u.dtAllapotDatum, "AllapotDatum");
    bind(u.edUgyiratszam, "Ugyiratszam");
    bind(u.edEgyfoJov, "EgyfoJov");
    bind(u.edOsszeg, "Osszeg");
    u.edOsszeg->setMaxLength(10);
    bind(u.edElutindok, "Elutindok");
    bind(u.edKiegeszites, "Kiegeszites");
    bind(u.edElutIktatoSzam, "ElutIktatoSzam");
    bind(u.dtElutKelte, "ElutKelte");
    bind(u.dtJogeroreEmelkedesDatuma, "JogeroreEmelkedesDatuma");
    bind(u.dtEloterjesztes, "Eloterjesztes");
    bind(u.edTestuletiHatszam, "TestuletiHatszam");
    bind(u.cbFellebbezett, "Fellebbezett");
    bind(u.cbElozetesenEM, "ElozetesenEM");
}

void KerelemAdatokLap::programSzerint(bool szoc, bool gyv)
{
    const Ui::KerelemAdatokLap &u = *m_ui;
    u.lbUgyfel->setText(szoc ? QStringLiteral("Ellátásban részesülő neve:") : QStringLiteral("Gyermek neve:"));
    u.vlKerelem->removeWidget(u.plKerelmezo);
    u.vlKerelem->removeWidget(u.plUgyfel);
    u.vlKerelem->insertWidget(0, gyv ? u.plUgyfel : u.plKerelmezo);
    u.vlKerelem->insertWidget(1, gyv ? u.plKerelmezo : u.plUgyfel);
    u.lbNyugdijKorhatar->setVisible(szoc);
    u.lbNyugdijDatum->setVisible(szoc);
    u.plKepviselo->setVisible(false);
}

void KerelemAdatokLap::formaSzerint(const QString &jovedelemFelirat, bool apolas, bool adossag, bool lakohely)
{
    const Ui::KerelemAdatokLap &u = *m_ui;
    u.lbEgyfoJov->setText(jovedelemFelirat);
    u.plApolt->setVisible(apolas);
    u.lbOsszeg->setText(adossag ? QStringLiteral("Adósság összege:") : QStringLiteral("Támogatás alapösszege:"));
    u.plLakohely->setVisible(lakohely);
    u.lbJogiSzemely->setVisible(!lakohely);
    u.luJogiSzemely->setVisible(!lakohely);
    u.btnJogiSzemely->setVisible(!lakohely);
}

void KerelemAdatokLap::allapotSzerint(const QString &a)
{
    const Ui::KerelemAdatokLap &u = *m_ui;
    const bool elut = a == QLatin1String("N"), megsz = a == QLatin1String("M");
    u.gbElutasitas->setVisible(elut || megsz);
    u.gbElutasitas->setTitle(megsz ? QStringLiteral("Megszüntetés adatai") : QStringLiteral("Elutasítás adatai"));
    u.plElutOk->setVisible(elut);
    const bool datum = a == QLatin1String("E") || a == QLatin1String("A");
    u.lbAllapotDatum->setVisible(datum);
    u.dtAllapotDatum->setVisible(datum);
    const bool atadva = a == QLatin1String("A");
    u.plOsszeg->setVisible(!atadva);
    u.lbEljarasiCselekmeny->setVisible(!atadva);
    u.luEljarasiCselekmeny->setVisible(!atadva);
}
