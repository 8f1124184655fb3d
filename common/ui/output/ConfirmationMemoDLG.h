#pragma once
// TfrmConfMemoDLG "Kérdés": a Yes/No question above a long read-only text, which can be saved
// to a text file ("Mentés Szöveges fájlba") and opened afterwards through the desktop.

#include <QDialog>
#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_ConfirmationMemoDLG.h"

class TfrmConfMemoDLG : public QDialog, public DesignerForm<Ui::TfrmConfMemoDLG> {
    Q_OBJECT
public:
    TfrmConfMemoDLG(QWidget *owner, const QString &question, const QString &text);

    // The file the save writes: empty when cancelled (tests replace the save dialog).
    using FileChooser = std::function<QString(QWidget *owner, const QString &fileName)>;
    static FileChooser setFileChooser(FileChooser chooser);
    // Opens a saved file (the desktop's handler; tests replace it).
    using Opener = std::function<void(const QString &file)>;
    static Opener setOpener(Opener opener);

    // Writes the text's lines to a chosen file and opens it when asked; the dialog stays.
    void Mentes();
    // Closing any other way than "Igen" or "Nem" answers 2.
    void reject() override;
};

namespace ConfirmationMemoDLG {
// Shows the dialog; 6 for "Igen", 7 for "Nem", 2 when closed otherwise.
int show(QWidget *owner, const QString &question, const QString &text);
} // namespace ConfirmationMemoDLG
