/*
 * Puts the texts for a person's pension age and for the income categories into labels.
 */
#include "welfare/ui/base/SzocGyvCaptions.h"

#include "welfare/model/base/SzocGyvCommon.h"
#include "welfare/model/catalogue/EllatasConsts.h"

#include <QLabel>

void ShowNyugdijKorInfo(QLabel *label, const QString &Nev, const QVariant &szulDatum)
{
    if (label)
        label->setText(ShowNyugdijKorInfo(Nev, szulDatum));
}

void SetJovedelemCaptions(QLabel *MV, QLabel *TS, QLabel *TP, QLabel *NY, QLabel *ONK, QLabel *E)
{
    QLabel *const labels[6] = {MV, TS, TP, NY, ONK, E};
    // Labels and captions are matched by position, so the parameters and JovedelemCaptions must
    // keep the same order.
    for (int i = 0; i < 6; ++i) {
        if (labels[i])
            labels[i]->setText(QString::fromUtf8(JovedelemCaptions[i]));
    }
}
