/*
 * Builds lookup lists, opens them under the window's database error handling, ties them to combo
 * boxes, and turns typed letters into capitals. List and combo meet in the DataSource that
 * DataSource::of gives for the list, so a combo may be bound before its list has any SQL.
 */
#include "common/ui/addresses/CimLookups.h"

#include "common/ui/lists/ListWindowSupport.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/lists/BaseZimra.h"
#include "common/ui/lists/ControlRoutines.h"
#include "platform/ui/DBControls.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

bool PairsWithPTell()
{
    return programIdentity().PairsAddressesWithNationalRegister();
}

Dataset *newCimList(QObject *owner, const char *objectName)
{
    Dataset *ds = OldalLista(owner, objectName, QString());
    DataSource::of(ds);
    return ds;
}

void openCimList(TfrmBaseZimra *window, Dataset *list, const QStringList &sql)
{
    window->TryDatabase([&] {
        list->close();
        list->setSql(sql);
        list->open();
    });
}

void bindCimLookup(DBLookupComboBox *combo, Dataset *list, const QString &keyField, const QString &listField,
                   DataSource *source, const QString &field)
{
    combo->setListSource(DataSource::of(list));
    combo->setKeyField(keyField);
    combo->setListField(listField);
    combo->setDataSource(source);
    combo->setDataField(field);
}

bool CapitalizeKey(QLineEdit *edit, QEvent *event, bool words)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Arrows, Backspace, digits and input of several characters pass through unchanged.
    if (key->text().size() != 1 || !key->text().at(0).isLetter())
        return false;
    const QChar typed = key->text().at(0);
    const QChar shown = words ? CapitalizeTextBox(edit, typed) : CapitalizeFirstCharTextBox(edit, typed);
    // Ends the recursion: the key sent below goes through the edit's event filter again, and a
    // letter that needs no change must then reach the edit. A typed "b" is swallowed and sent
    // again as "B".
    if (shown == typed)
        return false;
    QKeyEvent replaced(QEvent::KeyPress, key->key(), key->modifiers() | Qt::ShiftModifier, QString(shown),
                       key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(edit, &replaced);
    return true;
}
