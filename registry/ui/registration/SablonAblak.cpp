/*
 * Helpers for the template windows that bind lookup lists, run pickers and put macros into the
 * subject text. Changes go through the dataset's fields: a picker or macro result is written with
 * setValue, and the entry points Valasztas and MakroMezok first check that the record is being
 * edited. A cancelled dialog leaves the field as it was.
 */
#include "registry/ui/registration/SablonAblak.h"

#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBControls.h"
#include "registry/ui/base/Comboxs.h"
#include "registry/model/registration/SablonService.h"
#include "registry/ui/archive/IrattarijelLap.h"

#include <QLineEdit>
#include <QMenu>

namespace SablonAblak {

Dataset *Lista(QObject *owner, const Dataset *master, const char *name, const QString &sql, DataSource *&source)
{
    return irattarijellap::KodLista(owner, master, name, sql, source);
}

void Kot(DBLookupComboBox *box, DataSource *list, DataSource *master, const char *field, const char *keyField,
         const char *shownField)
{
    box->bindLookup(list, QString::fromLatin1(keyField), QString::fromLatin1(shownField), master,
                    QString::fromLatin1(field));
}

void Valasztas(Dataset *master, const char *field, Dataset *list, const Valaszto &picker)
{
    if (!master->isEditing())
        return;
    Field *f = master->fieldByName(QString::fromLatin1(field));
    QVariant value = f->value();
    if (picker(value) != IDOK)
        return;
    // The list is read again before the key is set, so a code added inside the picker is already
    // there when the lookup box searches for it.
    if (list && list->isActive())
        list->refresh();
    f->setValue(value);
}

QString MakroValasztas(QObject *owner)
{
    QString makro;
    if (ShowComboxsDlg(owner, 0, QStringLiteral("Kérem adja meg a mezőben beszúrandó makrót"), 0, makro,
                       SablonService::Makrok(), QStringLiteral("Kérem adja meg makró mezőt"))
        != IDOK)
        return {};
    return makro;
}

void MakroBeszuras(QLineEdit *editor, Field *field, const QString &makro)
{
    if (makro.isEmpty())
        return;
    const QString text = editor->text();
    // The caret is kept within 0 and the text length. With text "ab cd", caret 3 and macro "<X>",
    // the field takes "ab <X>cd" and the caret ends at 6, just behind the macro.
    const int caret = qBound(0, editor->cursorPosition(), int(text.size()));
    const QString uj = text.left(caret) + makro + text.mid(caret);
    field->setValue(uj);
    editor->setCursorPosition(caret + int(makro.size()));
}

void TargyMenu(QLineEdit *editor, QAction *action)
{
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(editor, &QWidget::customContextMenuRequested, editor, [editor, action](const QPoint &pos) {
        // The menu is built anew for each request; addAction does not pass ownership, so the
        // action outlives the menu that closes and deletes itself.
        QMenu *menu = editor->createStandardContextMenu();
        if (action->isVisible()) {
            menu->addSeparator();
            menu->addAction(action);
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(editor->mapToGlobal(pos));
    });
}

void MakroMezok(QObject *owner, Dataset *master, QLineEdit *editor, const char *field)
{
    if (!master->isEditing())
        return;
    // On cancel MakroValasztas returns an empty text, which MakroBeszuras ignores.
    MakroBeszuras(editor, master->fieldByName(QString::fromLatin1(field)), MakroValasztas(owner));
}

void Megnyitas(TfrmBaseZimraIkt *w)
{
    w->SetMasterSort(1);
    w->SetColumnsAutoSort(true);
    w->SetVisibleMasterSaveas(false);
    w->SetVisibleFileMasterImport(false);
    w->FileSaveAsExport->setVisible(false);
    w->FileImport->setVisible(false);
}

void UjSablon(Dataset *master, const char *field)
{
    master->fieldByName(QString::fromLatin1(field))->setValue(SablonService::UjTargy);
    master->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
}

} // namespace SablonAblak
