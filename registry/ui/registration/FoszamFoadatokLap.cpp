/*
 * Shows a case's main data and lets the user change its party. kotes binds the edits and combos,
 * while partnerBekotes sets up the party list, its menu and the shared m_ugy and m_k. The pickers
 * read both, so partnerBekotes must run before them. A picked key then goes through
 * partnerValasztva, which moves the party list and writes the resulting columns by way of mezoIr.
 */
#include "registry/ui/registration/FoszamFoadatokLap.h"
#include "registry/ui/registration/FoszamLapKotes.h"

#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "registry/model/registration/FoszamRogzites.h"
#include "registry/model/registration/UgyPartner.h"
#include "ui_FoszamFoadatokLap.h"
#include "common/model/base/NamedDataset.h"

#include <QMenu>

namespace {

// Null and invalid values both become 0, which the pickers' "> 0" tests take as no party.
qint64 foadatokKulcs(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? 0 : v.toLongLong();
}

} // namespace

FoszamFoadatokLap::FoszamFoadatokLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamFoadatokLap>())
{
    m_ui->setupUi(this);
}

FoszamFoadatokLap::~FoszamFoadatokLap() = default;

QVariant FoszamFoadatokLap::ertek(const char *mezo) const
{
    // A closed case list or an absent column gives an invalid QVariant, so callers need no test of
    // their own.
    const Field *f = m_ugy->isActive() ? m_ugy->findField(QString::fromLatin1(mezo)) : nullptr;
    return f ? f->value() : QVariant();
}

void FoszamFoadatokLap::partnerBekotes(DataSource *ugy, FoszamPartnerKornyezet k)
{
    m_ugy = ugy->dataset();
    m_k = std::move(k);
    quUgyfel = NewNamedDataset(this, m_ugy->connectionName(), "quUgyfel", FoszamRogzites::PartnerSql());
    m_ui->DBLCBUgyfel->bindLookup(new DataSource(quUgyfel, this), QStringLiteral("KozosID"),
                                  QStringLiteral("NevSzulido"), ugy, QStringLiteral("kozosID"));
    // A list that does not open is reported through hiba, and the menu and actions below are still
    // set up.
    try {
        quUgyfel->open();
    } catch (const DatasetError &e) {
        m_k.hiba(e);
    }

    // "..." beside the party and Ctrl+U: the client or the legal person picker.
    popupUgyfel = new QMenu(this);
    popupUgyfel->setObjectName(QStringLiteral("popupUgyfel"));
    ActUgyfelek = popupUgyfel->addAction(QStringLiteral("Ügyfelek"));
    ActUgyfelek->setObjectName(QStringLiteral("ActUgyfelek"));
    ActJogiSzemelyek = popupUgyfel->addAction(QStringLiteral("Jogi Személyek"));
    ActJogiSzemelyek->setObjectName(QStringLiteral("ActJogiSzemelyek"));
    connect(ActUgyfelek, &QAction::triggered, this, [this] { UgyfelValasztas(); });
    connect(ActJogiSzemelyek, &QAction::triggered, this, [this] { JogiSzemelyValasztas(); });
    ActUgyfelValaszt = m_k.akciok->addAction(QStringLiteral("ActUgyfelValaszt"), QStringLiteral("..."),
                                             QKeySequence(Qt::CTRL | Qt::Key_U));
    QToolButton *btn = m_ui->btnUgyfel;
    // Editing is tested again on the trigger, besides the enabling below; the menu opens at the
    // button's lower left corner.
    connect(ActUgyfelValaszt, &QAction::triggered, this, [this, btn] {
        if (m_ugy->isEditing())
            popupUgyfel->popup(btn->mapToGlobal(QPoint(0, btn->height())));
    });
    m_k.akciok->setOnUpdate(ActUgyfelValaszt, [this](QAction *a) { a->setEnabled(m_ugy->isEditing()); });
    btn->setDefaultAction(ActUgyfelValaszt);
}

void FoszamFoadatokLap::partnerValasztva(qint64 ugyfel, qint64 jogiSzemely)
{
    try {
        // One try covers every step: a DatasetError skips the rest, so columns already written
        // stay written.
        iktPartnerListaRaall(quUgyfel, QStringLiteral("KozosID"), ugyPartnerKozosID(ugyfel, jogiSzemely));
        for (const auto &[mezo, e] :
             ugyPartnerValasztva(m_ugy->database(), UgyPartnerFoszam, ugyfel, jogiSzemely, ertek("IFTargy").toString()))
            m_k.mezoIr(mezo, e);
        m_ui->DBLCBUgyfel->refreshList();
    } catch (const DatasetError &e) {
        m_k.hiba(e);
    }
}

void FoszamFoadatokLap::UgyfelValasztas()
{
    if (!m_ugy->isEditing())
        return;
    // The case's present key is the picker's starting value; a key of 0 or less is passed as an
    // empty QVariant.
    QVariant ugyfel = foadatokKulcs(ertek("IFUgyfelID")) > 0 ? ertek("IFUgyfelID") : QVariant();
    if (iktUgyfelValasztas(m_k.ablak, m_k.userID, ugyfel, *m_k.ugyfelValaszto) == IDOK)
        partnerValasztva(foadatokKulcs(ugyfel), 0);
}

void FoszamFoadatokLap::JogiSzemelyValasztas()
{
    if (!m_ugy->isEditing())
        return;
    QVariant jogi = foadatokKulcs(ertek("IFJogiSzemelyID")) > 0 ? ertek("IFJogiSzemelyID") : QVariant();
    // Unlike the client branch, an OK without a key above 0 changes nothing here.
    if (iktJogiSzemelyValasztas(m_k.ablak, m_k.userID, jogi, *m_k.jogiSzemelyValaszto) == IDOK
        && foadatokKulcs(jogi) > 0)
        partnerValasztva(0, foadatokKulcs(jogi));
}

void FoszamFoadatokLap::kotes(DataSource *ds, const FoszamKeresoListak &k)
{
    foszamMezoKotes(m_ui->DBEFoszam, ds, "IFFoszam");
    foszamMezoKotes(m_ui->DBEUgyfel, ds, "Neve");
    foszamMezoKotes(m_ui->DBETargy, ds, "IFTargy");
    // Number and name are for display; the party is changed through its combo or the pickers.
    m_ui->DBEFoszam->setReadOnly(true);
    m_ui->DBEUgyfel->setReadOnly(true);
    foszamKeresoKotes(m_ui->DBLCBEloado, k.eloado, "DolgozoID", "DolgozoNev", ds, "IFEloado");
    foszamKeresoKotes(m_ui->DBLCBEljarastInditotta, k.eljarastinditotta, "ID", "Megnevezes", ds, "IFEljarastInditotta");
}
