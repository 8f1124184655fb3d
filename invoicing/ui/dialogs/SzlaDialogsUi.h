#pragma once
// The invoice engine's dialogs as windows: the prefix input, the copies dialog, the storno date
// dialog and the progress window.

#include "invoicing/model/engine/SzlaDM.h"

#include <QPointer>

class SzlaDialogsUi : public SzlaDialogs {
public:
    // owner: the window the dialogs belong to (none: the application).
    explicit SzlaDialogsUi(QObject *owner = nullptr);

    bool inputString(const QString &prompt, const QString &caption, QString &text, int maxLength) override;
    bool peldanyszam(int userID, const QString &title, int &copies, bool &print) override;
    bool stornoSzamla(const QString &title, int szallitoID, bool &eredetiDatumok, QDate &kelte) override;
    std::unique_ptr<SzlaProgress> progress(const QString &text, int steps, bool cancel) override;

private:
    QPointer<QObject> m_owner;
};
