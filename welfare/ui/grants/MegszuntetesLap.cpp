/*
 * Ties the termination controls to the grant row and switches their visibility and enabled state
 * on the window's word. The pointers come from a layout's vezerlok, which must run before bind or
 * the switches, since they are used here without a null check.
 */
#include "welfare/ui/grants/MegszuntetesLap.h"

#include "platform/data/DataSource.h"
#include "platform/ui/DBControls.h"

#include <QPushButton>

MegszuntetesLap::MegszuntetesLap(QWidget *parent)
    : QWidget(parent)
{
}

void MegszuntetesLap::bind(DataSource *felvetel, Dataset *okok, Dataset *penznemek)
{
    luMegszOka->bindLookup(new DataSource(okok, this), QStringLiteral("MegszOkaID"), QStringLiteral("MegszuntetesOka"),
                           felvetel, QStringLiteral("MegszOkaID"));
    luMegszPenznem->bindLookup(new DataSource(penznemek, this), QStringLiteral("PenznemID"), QStringLiteral("RovidNev"),
                               felvetel, QStringLiteral("MegszPenznemID"));
    const auto kot = [felvetel](auto *control, const char *field) {
        control->setDataSource(felvetel);
        control->setDataField(QString::fromLatin1(field));
    };
    kot(edMegszUgyiratszam, "MegszUgyiratszam");
    kot(edMegszEgyFoJov, "MegszEgyFoJov");
    // The two date pickers have no member, so they are found by object name among the page's
    // children; the layout must create them under exactly these names, because kot dereferences
    // the result.
    kot(findChild<DBDateTimePicker *>(QStringLiteral("dtMegsz_HatKelte")), "Megsz_HatKelte");
    kot(findChild<DBDateTimePicker *>(QStringLiteral("dtMegsz_HatJogero")), "Megsz_HatJogero");
}

void MegszuntetesLap::panelLathato(bool on)
{
    plMegszuntetes->setVisible(on);
}

void MegszuntetesLap::gombok(bool szerkesztheto, bool megszunt)
{
    btnMegszuntetes->setEnabled(szerkesztheto && !megszunt);
    btnVisszavonas->setEnabled(szerkesztheto && megszunt);
}

void MegszuntetesLap::jovedelemLathato(bool on)
{
    for (QWidget *w : m_jovedelem)
        w->setVisible(on);
}
