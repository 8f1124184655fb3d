/*
 * Couples the inputs of a formula page to a calculation engine. Text typed in a field goes through
 * bemenet to the matching engine setter, and mutat then writes the engine's values back into the
 * fields and displays; setLetszam, setOsszJov and visszaallit end in the same step. The engine
 * holds the numbers and is replaced by each kezd, so a reference taken from keplet() must not be
 * kept across that call. m_mutat keeps the page's own writing from being taken for typing, and
 * m_gepelt decides whether the total and the counts can be typed.
 */
#include "welfare/ui/meanstest/LakasFenntartLap.h"

#include "ui_LakasFenntartLap.h"

#include <QIntValidator>
#include <QRegularExpressionValidator>

namespace {

QString lftKetTizedes(Currency c)
{
    return c.toPlainString(2, QLatin1Char(','));
}

// A count or a whole amount as shown: without decimals.
QString lftEgeszSzoveg(Currency c)
{
    // The fraction is cut, not rounded: 12,90 shows as 12.
    return QString::number(c.truncated());
}

// Text that does not parse counts as zero, so a half-typed field still gives the engine a value.
Currency lftErtek(const QLineEdit *e)
{
    return Currency::parse(e->text().trimmed()).value_or(Currency());
}

} // namespace

// The whole text must be an integer within the range of int: "12,5" gives 0, not 12, and so does a
// number with group separators.
int lftEgesz(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// The engine exists from the start, without a ratio row, because bemenet, mutat and keplet()
// dereference it unchecked even before kezd has run.
LakasFenntartLap::LakasFenntartLap(QWidget *parent)
    : QWidget(parent),
      ui(std::make_unique<Ui::LakasFenntartLap>()),
      m_keplet(std::make_unique<LakasFenntartKeplet>(std::nullopt))
{
    ui->setupUi(this);
    // Comma and point are both accepted as the decimal sign. The length limit of 10 counts the
    // sign too, so "1234567,89" just fits. Validators restrict typing only; text set by mutat does
    // not pass through them.
    const auto tizedes = QRegularExpression(QStringLiteral("\\d{0,10}([,.]\\d{0,4})?"));
    ui->ebOsszJov->setMaxLength(10);
    ui->ebOsszJov->setValidator(new QRegularExpressionValidator(tizedes, this));
    for (QLineEdit *e : {ui->EB_nagykoru, ui->EB_KisKoru, ui->EB_NKFogy, ui->EB_KKFogy, ui->EB_EgyedulNeveli}) {
        e->setMaxLength(4);
        e->setValidator(new QIntValidator(0, 9999, this));
    }
    // Eight digits stay within int, so lftEgesz cannot overflow on this field.
    ui->ebElismertKoltseg->setMaxLength(8);
    ui->ebElismertKoltseg->setValidator(new QIntValidator(0, 99999999, this));
    ui->ebLakasNagysag->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}([,.]\\d{0,2})?")), this));
    ui->ebSzorzo->setValidator(new QIntValidator(0, 99999, this));
    for (QLineEdit *e : {ui->ebAlsohatar, ui->ebFelsoHatar}) {
        e->setMaxLength(3);
        e->setValidator(new QIntValidator(0, 999, this));
    }
    for (QLineEdit *e : {ui->ebKissebitendo, ui->ebKepletSzorzo})
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,3}([,.]\\d{0,4})?")), this));
    // Must follow setupUi, since only existing children are found. Fields without a branch in
    // bemenet are connected too and are ignored there.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        connect(e, &QLineEdit::textChanged, this, [this, e] { bemenet(e); });
}

LakasFenntartLap::~LakasFenntartLap() = default;

QLineEdit *LakasFenntartLap::field(const char *name) const
{
    return findChild<QLineEdit *>(QString::fromLatin1(name));
}

QPushButton *LakasFenntartLap::osszeadGomb() const
{
    return ui->btnOsszead;
}

// Line edits are searched before labels. An unknown name gives an empty string, which a caller
// cannot tell from an empty field.
QString LakasFenntartLap::szoveg(const char *name) const
{
    if (const QLineEdit *e = field(name))
        return e->text();
    if (const QLabel *l = findChild<QLabel *>(QString::fromLatin1(name)))
        return l->text();
    return QString();
}

void LakasFenntartLap::kezd(const Kezdo &k)
{
    // Set before mutat runs below, which reads it to choose how negative results are shown.
    m_gepelt = k.gepelt;
    // A new engine drops the counts, total and flat size of the previous one; the caller has to
    // supply them again after kezd.
    m_keplet = std::make_unique<LakasFenntartKeplet>(k.arany, k.minOsszeg, k.maxOsszeg);
    m_keplet->setLakasNm(k.lakasNm);
    m_keplet->setNyugdijminimum(k.nyugdijminimum);
    m_keplet->setElismertKoltseg(Currency::fromInt(k.elismertKoltseg));
    m_keplet->setSzorzo(k.szorzo);
    m_keplet->setKissebitendo(Currency::fromRaw(3000));
    m_keplet->setKepletSzorzo(Currency::fromRaw(k.szorzoEmelt ? 4000 : 1500));
    m_keplet->setAlsohatar(0);
    m_keplet->setFelsoHatar(k.felsoHatar);
    // Runs once the inputs above are in the engine, and before the page is shown.
    m_keplet->felsoHatarLanc();
    // Read-only bars the user, not setText, so mutat can still fill these fields from the caller's
    // values.
    for (QLineEdit *e :
         {ui->ebOsszJov, ui->EB_nagykoru, ui->EB_KisKoru, ui->EB_NKFogy, ui->EB_KKFogy, ui->EB_EgyedulNeveli})
        e->setReadOnly(!k.gepelt);
    ui->btnOsszead->setVisible(k.gepelt);
    mutat();
}

void LakasFenntartLap::setLetszam(const FogyLetszam &l)
{
    m_keplet->setLetszam(l);
    mutat();
}

void LakasFenntartLap::setOsszJov(Currency osszJov)
{
    m_keplet->setOsszJov(osszJov);
    mutat();
}

void LakasFenntartLap::visszaallit(Currency osszJov, const FogyLetszam &l, int egyuttlakok, Currency egyseg,
                                   Currency lakasNagysag)
{
    // The five values go over in one call and the page is redrawn once, so it does not show a mix
    // of old and new ones.
    m_keplet->visszaallit(osszJov, l, egyuttlakok, egyseg, lakasNagysag);
    mutat();
}

// Reads the field, not the engine; an emptied field gives 0.
int LakasFenntartLap::ElismertKoltsegSzoveg() const
{
    return lftEgesz(ui->ebElismertKoltseg->text());
}

int LakasFenntartLap::SzorzoSzoveg() const
{
    return lftEgesz(ui->ebSzorzo->text());
}

int LakasFenntartLap::FelsoHatarSzoveg() const
{
    return lftEgesz(ui->ebFelsoHatar->text());
}

void LakasFenntartLap::bemenet(QLineEdit *e)
{
    // setText in mutat emits textChanged and lands here. Without this test a value shown with two
    // decimals would be read back as input and replace the more exact one in the engine.
    if (m_mutat)
        return;
    LakasFenntartKeplet &k = *m_keplet;
    if (e == ui->ebOsszJov)
        k.setOsszJov(lftErtek(e));
    else if (e == ui->EB_nagykoru || e == ui->EB_KisKoru || e == ui->EB_NKFogy || e == ui->EB_KKFogy
             || e == ui->EB_EgyedulNeveli)
        k.setLetszam({lftEgesz(ui->EB_nagykoru->text()), lftEgesz(ui->EB_KisKoru->text()),
                      lftEgesz(ui->EB_NKFogy->text()), lftEgesz(ui->EB_KKFogy->text()),
                      lftEgesz(ui->EB_EgyedulNeveli->text())});
    else if (e == ui->ebElismertKoltseg)
        k.setElismertKoltseg(Currency::fromInt(lftEgesz(e->text())));
    else if (e == ui->ebLakasNagysag)
        k.setLakasNagysag(lftErtek(e));
    else if (e == ui->ebSzorzo)
        k.setSzorzo(lftEgesz(e->text()));
    else if (e == ui->ebAlsohatar)
        k.setAlsohatar(lftEgesz(e->text()));
    else if (e == ui->ebFelsoHatar)
        k.setFelsoHatar(lftEgesz(e->text()));
    else if (e == ui->ebKissebitendo)
        k.setKissebitendo(lftErtek(e));
    else if (e == ui->ebKepletSzorzo)
        k.setKepletSzorzo(lftErtek(e));
    else
        return;
    // Reached only after a setter ran; a change in a field such as ebEgyuttlakok, which only shows
    // a result, has returned above.
    mutat();
}

void LakasFenntartLap::mutat()
{
    m_mutat = true;
    LakasFenntartKeplet &k = *m_keplet;
    // The focused field is left alone, so an entry in progress is not rewritten under the cursor:
    // a count just emptied stays empty while the engine holds 0.
    auto tedd = [](QLineEdit *e, const QString &s) {
        if (e->text() != s && !e->hasFocus())
            e->setText(s);
    };
    // Keeps the parse failure visible: an empty optional differs from every value, so an empty
    // field is refilled even when the engine holds 0. lftErtek would turn it into 0, hence the
    // separate isEmpty tests beside it.
    auto tizedesErtek = [](const QLineEdit *e) { return Currency::parse(e->text().trimmed()); };
    // Fields keep what the user typed while it reads as the engine's value.
    if (lftErtek(ui->ebOsszJov) != k.OsszJov() || ui->ebOsszJov->text().isEmpty())
        tedd(ui->ebOsszJov,
             k.OsszJov() == Currency::fromInt(k.OsszJov().truncated()) ? lftEgeszSzoveg(k.OsszJov())
                                                                       : lftKetTizedes(k.OsszJov()));
    const std::pair<QLineEdit *, int> szamok[] = {
        {ui->EB_nagykoru, k.Letszam().Nagykoru},
        {ui->EB_KisKoru, k.Letszam().Kiskoru},
        {ui->EB_NKFogy, k.Letszam().NagykoruFogy},
        {ui->EB_KKFogy, k.Letszam().KiskoruFogy},
        {ui->EB_EgyedulNeveli, k.Letszam().EgyedulNevel},
        {ui->ebEgyuttlakok, k.Egyuttlakok()},
        {ui->ebFelsoHatar, k.FelsoHatar()},
        {ui->ebAlsohatar, k.Alsohatar()},
        {ui->ebSzorzo, k.Szorzo()},
    };
    // "007" is kept for 7 because it reads the same; an empty text also reads as 0 and would pass
    // as equal, so it is tested apart and becomes "0".
    for (const auto &[e, v] : szamok)
        if (lftEgesz(e->text()) != v || e->text().isEmpty())
            tedd(e, QString::number(v));
    if (lftEgesz(ui->ebElismertKoltseg->text()) != k.ElismertKoltseg().truncated()
        || ui->ebElismertKoltseg->text().isEmpty())
        tedd(ui->ebElismertKoltseg, lftEgeszSzoveg(k.ElismertKoltseg()));
    ui->ebFogyEgyseg->setText(fogyasztasiEgysegSzoveg(k.Egyseg()));
    if (tizedesErtek(ui->ebLakasNagysag) != k.LakasNagysag())
        tedd(ui->ebLakasNagysag, lftKetTizedes(k.LakasNagysag()));
    ui->ebNyugdijminimum->setText(lftEgeszSzoveg(k.Nyugdijminimum()));
    if (tizedesErtek(ui->ebKissebitendo) != k.Kissebitendo())
        tedd(ui->ebKissebitendo, fogyasztasiEgysegSzoveg(k.Kissebitendo()).replace(QLatin1Char('.'), QLatin1Char(',')));
    if (tizedesErtek(ui->ebKepletSzorzo) != k.KepletSzorzo())
        tedd(ui->ebKepletSzorzo, fogyasztasiEgysegSzoveg(k.KepletSzorzo()).replace(QLatin1Char('.'), QLatin1Char(',')));

    const Currency nulla;
    // Changes the display only. A result of -12 shows as 0 when the values are typed and as -12
    // otherwise; the engine keeps -12 in both cases.
    auto nemNegativ = [this, nulla](Currency c) { return m_gepelt ? std::max(nulla, c) : c; };
    ui->stEgyFojov->setText(k.EgyfoJov().format());
    ui->stHaviKoltseg->setText(k.ElismertHaviKoltseg().format());
    ui->stNyMin2->setText(k.NyMin2().format());
    ui->stNyMin2->setToolTip(QStringLiteral("NyM*0,5"));
    ui->stOsszJovSzazalek->setText(k.OsszJovSzazalek().format());
    ui->stOsszJovSzazalek->setToolTip(QStringLiteral("Család összjövedelmének %1%-a").arg(k.Alsohatar()));
    ui->stNyMSzazalek->setText(k.NyMSzazalek().format());
    ui->stNyMSzazalek->setToolTip(QStringLiteral("NyM*%1%").arg(k.FelsoHatar()));
    const Currency tm = nemNegativ(Currency::fromInt(k.TamogatasMerteke()));
    ui->stTM->setText(tm.format() + QStringLiteral(" %"));
    ui->stOsszeg->setText(nemNegativ(k.Szamolt()).format());
    ui->stOsszeg->setToolTip(k.SzamoltTipp());
    // The percentage below half NyM beside the amount, so a wrong setting shows.
    ui->lSzorzoKijelzes->setText(
        k.TmTiltva() ? QStringLiteral("(%1 % × %2)").arg(k.Szorzo()).arg(k.ElismertHaviKoltseg().format()) : QString());
    ui->stVegosszeg->setText(nemNegativ(k.FizetendoErtek()).format());
    ui->plJogosult->setText(k.JogosultSzoveg());
    ui->lblMegjegyzes->setText(k.Megjegyzes());
    // The rate is held in whole percent and shown here as a fraction: 27 gives "TM = 0,27".
    ui->lTM->setToolTip(
        QStringLiteral("TM = %1").arg(lftKetTizedes(Currency::fromInt(k.TamogatasMerteke()).divided(100))));
    ui->lSzamlalo->setText(
        QStringLiteral("%1-0,5*%2").arg(lftKetTizedes(k.EgyfoJov()), lftKetTizedes(k.Nyugdijminimum())));
    // The caption spells out the subtraction and the tooltip gives its result: with 40000 per
    // unit, a minimum of 30000 and NyMin2 at 15000, it is 25000,00.
    ui->lSzamlalo->setToolTip(lftKetTizedes(k.EgyfoJov() - k.NyMin2()));
    ui->lNevezo->setText(lftKetTizedes(k.Nyugdijminimum()));
    for (QWidget *w : std::initializer_list<QWidget *>{ui->ebKissebitendo, ui->lTM, ui->stTM, ui->lTMCim})
        w->setEnabled(!k.TmTiltva());
    // Must be reached on every path: a return added above would leave the flag set, and bemenet
    // would then ignore all typing.
    m_mutat = false;
}
