/*
 * Keeps two dependent boxes in step: a chosen year refills the books, and m_ev is the year they
 * are read for. Open must come first, since it hands over the database that konyvek reads. Both
 * handlers listen to activated, which Qt emits for a user's choice and not for changes made by
 * code, so filling the boxes emits neither signal.
 */
#include "registry/ui/statistics/FrameEvesIktatokonyv.h"

#include "platform/data/Dataset.h"
#include "registry/model/statistics/UgyiratagazatifelbontasbanService.h"
#include "ui_FrameEvesIktatokonyv.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

TFrameEvesIktatokonyv::TFrameEvesIktatokonyv(QWidget *parent)
    : QWidget(parent)
{
    Ui::TFrameEvesIktatokonyv::setupUi(this);
    setObjectName(QStringLiteral("FrameEvesIktatokonyv"));
    connect(cbEv, &QComboBox::activated, this, [this](int i) {
        const int ev = cbEv->itemData(i).toInt();
        if (ev == m_ev)
            return;
        m_ev = ev;
        try {
            konyvek();
        } catch (const DatasetError &e) {
            // konyvek empties the box before it reads, so after a failure IktatokonyvID gives 0;
            // m_ev is already the new year and evValtozott still goes out.
            if (Hiba)
                Hiba(e);
        }
        // A year change sends this signal alone; a listener asks IktatokonyvID for the book
        // konyvek has selected.
        Q_EMIT evValtozott(m_ev);
    });
    connect(cbIktatokonyv, &QComboBox::activated, this, [this] {
        tipp();
        Q_EMIT konyvValtozott(m_ev, IktatokonyvID());
    });
}

void TFrameEvesIktatokonyv::Open(const QSqlDatabase &db, int ev)
{
    m_db = db;
    m_ev = ev;
    cbEv->clear();
    for (int e : UgyiratagazatifelbontasbanService(m_db).Evek())
        cbEv->addItem(QString::number(e), e);
    cbEv->setCurrentIndex(cbEv->findData(ev));
    konyvek();
}

qint64 TFrameEvesIktatokonyv::IktatokonyvID() const
{
    return cbIktatokonyv->currentIndex() >= 0 ? cbIktatokonyv->currentData().toLongLong() : 0;
}

void TFrameEvesIktatokonyv::konyvek()
{
    cbIktatokonyv->clear();
    for (const auto &[id, nev] : UgyiratagazatifelbontasbanService(m_db).Konyvek(m_ev))
        cbIktatokonyv->addItem(nev, id);
    cbIktatokonyv->setCurrentIndex(cbIktatokonyv->count() > 0 ? 0 : -1);
    tipp();
}

void TFrameEvesIktatokonyv::tipp()
{
    cbIktatokonyv->setToolTip(cbIktatokonyv->currentText());
}
