/*
 * Puts a captioned two-item choice above a register's list. Its change handler writes parameter
 * "A" through the same function that a window can call itself, then rereads the list.
 */
#include "common/ui/lists/AktivValasztas.h"

#include "ui_AktivValasztas.h"
#include "platform/ui/BoxInsert.h"

#include <QBoxLayout>
#include <QLabel>

QComboBox *addListazas(TfrmBaseZimra &form, const QString &caption, const QStringList &items)
{
    auto *panel = new QWidget(form.plMasterTop);
    Ui::AktivValasztas ui;
    ui.setupUi(panel);
    ui.lbListazas->setText(caption);
    QComboBox *choice = ui.cbListazas;
    choice->addItems(items);
    insertIntoBox(form.plMasterTop, 0, panel);
    QObject::connect(choice, &QComboBox::currentIndexChanged, &form, [&form, choice] {
        // Before the window is created the handler does nothing, so the caller has to set "A" with
        // setAktivParam before the list is first opened.
        if (!form.IsCreated() || form.quMaster->isEditing())
            return;
        setAktivParam(form, choice);
        form.RefreshMaster();
    });
    // Not switched under a record being edited.
    QObject::connect(form.dsMaster, &DataSource::stateChanged, choice,
                     [&form, choice] { choice->setEnabled(!form.quMaster->isEditing()); });
    return choice;
}

void setAktivParam(TfrmBaseZimra &form, const QComboBox *choice)
{
    form.quMaster->setParam(QStringLiteral("A"), choice->currentIndex() == 0 ? 1 : 0);
}
