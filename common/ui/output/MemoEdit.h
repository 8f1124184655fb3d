#pragma once
// A dialog that edits a longer text ("Megjegyzés:"): OK (F12) hands the text back, Esc leaves
// it unchanged; the text can be saved to and loaded from a text file (UTF-8).

#include <QDialog>
#include <QString>
#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_MemoEdit.h"

class TFRM_MemoEdit : public QDialog, public DesignerForm<Ui::TFRM_MemoEdit> {
    Q_OBJECT
public:
    explicit TFRM_MemoEdit(QWidget *parent = nullptr);

    // Chooses the file to save to or load from; empty: nothing chosen. Tests replace it.
    using FileChooser = std::function<QString(QWidget *parent, bool save)>;
    static FileChooser setFileChooser(FileChooser chooser);

    void BtnSaveClick();
    void BtnOpenClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void MemoChange();
    void WordWrapClick();
};

// Edits s in the dialog; with CanSave false the text cannot be handed back. True (and s
// changed) only when the dialog ended with OK.
bool ShowMemoEdit(QString &s, bool CanSave);
