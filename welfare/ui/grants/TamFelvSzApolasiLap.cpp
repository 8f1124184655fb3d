/*
 * Three pickers write IDs from their own lists into the grant's row, while the text under the
 * first one is plain text set from outside. The page does not follow the picker itself: the caller
 * must call apoltAdatok when the person or the page changes.
 */
#include "welfare/ui/grants/TamFelvSzApolasiLap.h"

#include "platform/data/DataSource.h"
#include "platform/ui/DBControls.h"
#include "ui_TamFelvSzApolasiLap.h"

TamFelvSzApolasiLap::TamFelvSzApolasiLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::TamFelvSzApolasiLap>())
{
    m_ui->setupUi(this);
}

TamFelvSzApolasiLap::~TamFelvSzApolasiLap() = default;

void TamFelvSzApolasiLap::bind(DataSource *felvetel, const Listak &l)
{
    // Here key and shown are columns of the list, while field is the grant's column that receives
    // the key.
    const auto lookup = [this, felvetel](DBLookupComboBox *b, Dataset *list, const char *key, const char *shown,
                                         const char *field) {
        b->bindLookup(new DataSource(list, this), QString::fromLatin1(key), QString::fromLatin1(shown), felvetel,
                      QString::fromLatin1(field));
    };
    lookup(m_ui->luApolt, l.ugyfel, "UgyfelID", "UgyfelNev", "Apolt_ID");
    lookup(m_ui->luRokoniAg, l.rokoniAg, "ID", "MEGNEVEZES", "RokoniAgID");
    lookup(m_ui->luKeresotevekenyseg, l.keresotevekenyseg, "ID", "Nev", "KeresotevekenysegetFolytat");
}

void TamFelvSzApolasiLap::apoltAdatok(const QString &adatok)
{
    m_ui->lbApoltAdatok->setText(adatok);
}
