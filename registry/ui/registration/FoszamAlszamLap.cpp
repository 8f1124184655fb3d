#include "registry/ui/registration/FoszamAlszamLap.h"

#include "platform/data/Dataset.h"
#include "registry/model/registration/AlszamIktatasService.h"
#include "registry/model/registration/IktatasService.h"
#include "registry/model/shell/TavrinContext.h"
#include "ui_FoszamAlszamLap.h"

FoszamAlszamLap::FoszamAlszamLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamAlszamLap>())
{
    m_ui->setupUi(this);
}

FoszamAlszamLap::~FoszamAlszamLap() = default;

void FoszamAlszamLap::bind(Dataset *irat, const QString &ablak, int userID, int programType)
{
    m_irat = irat;
    m_ablak = ablak;
    m_userID = userID;
    m_programType = programType;
    hataridoZar();
}

void FoszamAlszamLap::hataridoZar()
{
    bool egyedi = false;
    if (m_irat && m_irat->isEditing()) {
        const Field *f = m_irat->findField(QStringLiteral("IAElintIdo"));
        try {
            egyedi = alszamEgyediElintezesiIdo(m_irat->database(), f ? f->value() : QVariant());
        } catch (const DatasetError &) {
            // Unknown: the deadline stays as it is counted.
        }
    }
    m_ui->DBEHatarido->setReadOnly(!egyedi);
}

void FoszamAlszamLap::hatraVanNap()
{
    QString napok;
    if (m_irat && m_irat->isActive() && (m_irat->isEditing() || !m_irat->isEmpty())) {
        QVariantMap irat;
        for (const char *mezo : {"IAElintezve", "IAfelfuggesztesidotol", "IAfelfuggesztesidoig", "IAElintIdo",
                                 "IABeerkezesideje", "ElintezesHatarido"}) {
            const Field *f = m_irat->findField(QString::fromLatin1(mezo));
            irat.insert(QString::fromLatin1(mezo), f ? f->value() : QVariant());
        }
        try {
            const QVariant n = IktatasService(m_irat->database(), m_ablak, m_userID, m_programType)
                                   .hatraVanNap(irat, tavrinContext().GetIktatasDatuma());
            if (!n.isNull())
                napok = QString::number(n.toInt());
        } catch (const DatasetError &) {
            // Shown empty.
        }
    }
    m_ui->edHatraVanNap->setText(napok);
}
