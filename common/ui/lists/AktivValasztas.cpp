#include "common/ui/lists/AktivValasztas.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>

QComboBox *addListazas(TfrmBaseZimra &form, const QString &caption, const QStringList &items)
{
    auto *panel = new QWidget(form.plMasterTop);
    panel->setObjectName(QStringLiteral("plListazas"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(caption, panel);
    label->setObjectName(QStringLiteral("lbListazas"));
    auto *choice = new QComboBox(panel);
    choice->setObjectName(QStringLiteral("cbListazas"));
    choice->addItems(items);
    label->setBuddy(choice);
    row->addWidget(label);
    row->addWidget(choice);
    row->addStretch();
    if (auto *box = qobject_cast<QBoxLayout *>(form.plMasterTop->layout()))
        box->insertWidget(0, panel);
    QObject::connect(choice, &QComboBox::currentIndexChanged, &form, [&form, choice] {
        if (!form.IsCreated() || form.quMaster->isEditing())
            return;
        setAktivParam(form, choice);
        form.RefreshMaster();
    });
    return choice;
}

void setAktivParam(TfrmBaseZimra &form, const QComboBox *choice)
{
    form.quMaster->setParam(QStringLiteral("A"), choice->currentIndex() == 0 ? 1 : 0);
}
