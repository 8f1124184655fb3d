/*
 * Provides the filter row above a payment list and the colours of the paid states. The chosen
 * state and month become SQL conditions in Feltetelek, which also sets the month's parameters on
 * the list dataset; the refresh button only emits frissit, and Beepit connects that to the form's
 * RefreshMaster. The colours are looked up by the letters F, N and R, and the same object serves
 * the grid delegate, the radio buttons and the colour dialog.
 */
#include "payments/ui/items/PugySzuroSor.h"

#include "common/ui/controls/YMDate.h"
#include "common/ui/lists/BaseZimra.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "payments/model/items/PugyPenzugyService.h"
#include "payments/model/runs/PugyRun.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/WindowHost.h"
#include "ui_PugySzuroSor.h"
#include "platform/ui/BoxInsert.h"

#include <QBoxLayout>
#include <QColorDialog>

namespace {

const QString FizetveSzin = QStringLiteral("FizetveSzin");
const QString NincsFizetveSzin = QStringLiteral("NincsFizetveSzin");
const QString ReszbenFizetveSzin = QStringLiteral("ReszbenFizetveSzin");

// Makes " f" and "F" equal. A null state becomes an empty text, which matches none of the letters.
QString betu(const QVariant &allapot)
{
    return allapot.toString().trimmed().toUpper();
}

void szinezGomb(QRadioButton *gomb, const QColor &szin)
{
    QPalette p = gomb->palette();
    p.setColor(QPalette::WindowText, szin);
    p.setColor(QPalette::ButtonText, szin);
    gomb->setPalette(p);
}

} // namespace

PugyAllapotSzinek PugyAllapotSzinek::Olvas()
{
    const SettingsKey k = PugyRun::PugyCommonKey();
    PugyAllapotSzinek s;
    // A TColor keeps red in its lowest byte, so the defaults are red for 255, dark blue for
    // 8388608 (0x800000) and dark red for 128.
    s.fizetve = colorFromTColor(k.readInteger(QString(), FizetveSzin, 255));
    s.nincsFizetve = colorFromTColor(k.readInteger(QString(), NincsFizetveSzin, 8388608));
    s.reszbenFizetve = colorFromTColor(k.readInteger(QString(), ReszbenFizetveSzin, 128));
    return s;
}

void PugyAllapotSzinek::Ir() const
{
    SettingsKey k = PugyRun::PugyCommonKey();
    k.writeInteger(QString(), FizetveSzin, colorToTColor(fizetve));
    k.writeInteger(QString(), NincsFizetveSzin, colorToTColor(nincsFizetve));
    k.writeInteger(QString(), ReszbenFizetveSzin, colorToTColor(reszbenFizetve));
    k.sync();
}

QColor PugyAllapotSzinek::Szin(const QVariant &allapot) const
{
    const QString b = betu(allapot);
    if (b == QLatin1String("F"))
        return fizetve;
    if (b == QLatin1String("N"))
        return nincsFizetve;
    if (b == QLatin1String("R"))
        return reszbenFizetve;
    // An invalid colour is the sign for an unknown letter; callers test it with isValid.
    return QColor();
}

void PugyAllapotSzinek::SetSzin(const QVariant &allapot, const QColor &szin)
{
    const QString b = betu(allapot);
    if (b == QLatin1String("F"))
        fizetve = szin;
    else if (b == QLatin1String("N"))
        nincsFizetve = szin;
    else if (b == QLatin1String("R"))
        reszbenFizetve = szin;
}

bool TetelSzineValasztas(QWidget *parent, PugyAllapotSzinek &szinek, const QVariant &allapot)
{
    const QColor kezdo = szinek.Szin(allapot);
    if (!kezdo.isValid())
        return false;
    // Valaszto takes the dialog's place when it is set. A cancelled QColorDialog returns an
    // invalid colour, which leaves szinek unchanged.
    const QColor uj = PugyAllapotSzinek::Valaszto ? PugyAllapotSzinek::Valaszto(parent, kezdo)
                                                  : QColorDialog::getColor(kezdo, parent);
    if (!uj.isValid())
        return false;
    szinek.SetSzin(allapot, uj);
    return true;
}

// The delegate keeps the pointer and not a copy, so szinek must stay alive as long as the grid
// paints, and a changed colour shows at the next repaint.
void AllapotSzinezes(DBGrid *grid, TfrmBaseZimra *form, const PugyAllapotSzinek *szinek)
{
    grid->setItemDelegate(
        new SorSzinRacsDelegate(grid, form, [szinek](const SorSzinRacsDelegate::Mezo &mezo, QStyleOptionViewItem &) {
            return RacsSorSzin{szinek->Szin(mezo("Fizetve")), QColor()};
        }));
}

TPugySzuroSor::TPugySzuroSor(QWidget *parent)
    : QWidget(parent)
{
    Ui::TPugySzuroSor::setupUi(this);
    ymEsedekes->SetCanFirstDay(true);
    ymEsedekes->SetNullCtrlVisible(false);
    ymEsedekes->SetCurrentDate(QDate::currentDate());
    connect(cbEsedekesseg, &QCheckBox::toggled, this, [this](bool on) { ymEsedekes->SetEnabled(on); });
    // toggled fires only on a change, so the starting state has to be applied by hand.
    ymEsedekes->SetEnabled(cbEsedekesseg->isChecked());
    connect(btnFrissit, &QPushButton::clicked, this, &TPugySzuroSor::frissit);
}

int TPugySzuroSor::Szukites() const
{
    if (rbFizetve->isChecked())
        return 1;
    if (rbNincsFizetve->isChecked())
        return 2;
    if (rbReszbenFizetve->isChecked())
        return 3;
    return 0;
}

void TPugySzuroSor::SetSzukites(int szukites)
{
    // The index is the number that Szukites returns and the settings store, so this order must
    // match it. A value such as -1 or 7 selects rbMind.
    QRadioButton *gombok[] = {rbMind, rbFizetve, rbNincsFizetve, rbReszbenFizetve};
    gombok[szukites >= 0 && szukites < 4 ? szukites : 0]->setChecked(true);
}

std::optional<QDate> TPugySzuroSor::Honap() const
{
    if (!cbEsedekesseg->isChecked())
        return std::nullopt;
    return ymEsedekes->FirstDayDate();
}

void TPugySzuroSor::SetHonap(const QDate &nap)
{
    cbEsedekesseg->setChecked(true);
    ymEsedekes->SetCurrentDate(nap);
}

void TPugySzuroSor::CsakHonap(const QString &felirat)
{
    cbEsedekesseg->setText(felirat);
    gbAllapot->setVisible(false);
}

void TPugySzuroSor::Szinez(const PugyAllapotSzinek &szinek)
{
    szinezGomb(rbFizetve, szinek.fizetve);
    szinezGomb(rbNincsFizetve, szinek.nincsFizetve);
    szinezGomb(rbReszbenFizetve, szinek.reszbenFizetve);
}

TPugySzuroSor *TPugySzuroSor::Beepit(TfrmBaseZimra *form)
{
    auto *sor = new TPugySzuroSor(form->plMasterTopGrid);
    sor->setObjectName(QStringLiteral("Szuro"));
    insertIntoBox(form->plMasterTopGrid, 0, sor);
    connect(sor, &TPugySzuroSor::frissit, form, [form] { form->RefreshMaster(); });
    return sor;
}

// Joins the base condition and the row's own with AND: "A" with two more gives "A AND B AND C",
// and with nothing to join the result is empty. No brackets are added, so a part containing OR
// must bring its own.
QString TPugySzuroSor::Feltetel(const QString &alap, Dataset &lista, bool elsoNyitas) const
{
    QStringList feltetelek;
    if (!alap.isEmpty())
        feltetelek << alap;
    feltetelek << Feltetelek(lista, elsoNyitas);
    return feltetelek.join(QStringLiteral(" AND "));
}

QStringList TPugySzuroSor::Feltetelek(Dataset &lista, bool elsoNyitas) const
{
    using namespace PugyPenzugyService;
    // A condition that is never true opens the list with its columns but no rows. The month's
    // parameters are not needed for it.
    if (elsoNyitas)
        return {QStringLiteral("1=2")};
    QStringList out;
    if (const QString a = AllapotFeltetel(Szukites()); !a.isEmpty())
        out << a;
    if (const std::optional<QDate> honap = Honap()) {
        const HonapTartomany h = PugyPenzugyService::Honap(*honap);
        const Dialect &d = lista.dialect();
        // Set together with the condition that uses them, so the returned text belongs in the
        // query of this same dataset.
        lista.setParam(EsedekesTolParam, d.dateTimeToSql(QDateTime(h.tol, QTime(0, 0))));
        lista.setParam(EsedekesIgParam, d.dateTimeToSql(QDateTime(h.ig, QTime(0, 0))));
        out << HonapFeltetel();
    }
    return out;
}

void TPugySzuroSor::TippElrejt()
{
    plTipp->setVisible(false);
}

bool TPugySzuroSor::TippLathato() const
{
    // isHidden reports the explicit hiding alone, so the answer is right even while the window
    // itself is not yet shown.
    return !plTipp->isHidden();
}

QVariant AktualisMezo(Dataset &lista, const char *name)
{
    if (!lista.isActive() || lista.isEmpty())
        return QVariant();
    const Field *f = lista.findField(QString::fromLatin1(name));
    return f ? f->value() : QVariant();
}
