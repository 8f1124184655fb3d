#pragma once
// The check list of fields that the column chooser and the two field set-up dialogs share:
// one checkable line per field, each carrying a TclbxField. Drawing: a checked line is
// underlined, a required field's line red, a disabled line struck out; the current line of a
// required field is white on red, any other current line is drawn in the list's background
// colour on the selection colour.
//
// With a label editor attached (setLabelEditor), Enter on a line opens the editor over it with
// the line's label; keys typed into the list (Tab excepted) go to the open editor; leaving the
// editor while the same line is current stores its text as the line's label and text; Esc in
// the editor brings the line's label back into it. The editor follows the current line.

#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QPointer>
#include <QString>
#include <QStyledItemDelegate>

// What a line of the list stands for.
struct TclbxField {
    int JogfieldID = 0; // key of the stored row (field-rights dialog); 0 when none
    QString FieldName;
    QString DisplayLabel;
    bool Required = false;
    QString Datasetname;
    QString Prefix;
};

class TFieldCheckListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TFieldCheckListBox(QWidget *parent = nullptr);

    // Adds a line with the text, unchecked; it becomes the current line. Returns its row.
    int addField(const TclbxField &field, const QString &text);
    TclbxField &fieldAt(int row) { return m_fields[row]; }
    const TclbxField &fieldAt(int row) const { return m_fields[row]; }
    bool isChecked(int row) const;
    void setChecked(int row, bool on);
    void setAllChecked(bool on);
    // The appearance of a line as it is drawn (font, text and background colours).
    QStyleOptionViewItem lineStyle(int row) const;

    // The in-place label editor (a child of the list, hidden until Enter).
    void setLabelEditor(QLineEdit *editor);
    QLineEdit *labelEditor() const { return m_editor; }
    // Opens the editor over the current line.
    void editCurrentLabel();
    // Stores an open editor's text (as leaving it does) and closes it.
    void commitLabelEditor();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void storeEditedLabel();
    void placeEditor();

    QList<TclbxField> m_fields;
    QPointer<QLineEdit> m_editor;
    int m_editRow = -1;
    bool m_forwarding = false;
};

// Keeps the current lines of the check list and of the field-name list together.
void LinkFieldLists(TFieldCheckListBox *checkList, QListWidget *nameList);
