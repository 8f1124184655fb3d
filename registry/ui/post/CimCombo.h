#pragma once
// TDBCimCombo: an editable drop-down list of a text field (a name, a settlement, a postal code,
// a street). The text shows the field's value and what the user types is written into it; the
// items are one column of a list dataset, read the first time the list drops down (or when the
// owner asks for them); choosing an item writes its text, moves the list dataset to its row and
// reports the close-up, so the owner can copy the row's other columns.

#include "platform/ui/DBControls.h"

class Dataset;

class TDBCimCombo : public DataComboBox {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
public:
    explicit TDBCimCombo(QWidget *parent = nullptr);

    // The list and its shown column; the list is opened lazily.
    void setList(Dataset *list, const QString &column);
    Dataset *list() const { return m_list; }
    // Opens the list (when closed) and fills the items.
    void fillItems();
    // The list is read again at the next drop-down.
    void invalidateItems();

    void showPopup() override;

Q_SIGNALS:
    // An item was chosen; the list dataset stands on its row.
    void closedUp(int row);

private:
    void load();
    void onEdited(const QString &text);
    void onActivated(int index);

    Dataset *m_list = nullptr;
    QString m_column;
    bool m_filled = false;
};
