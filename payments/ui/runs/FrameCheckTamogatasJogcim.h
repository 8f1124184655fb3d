#pragma once
// TFrameCheckTamogatasJogcim: the benefit kinds ("Támogatások") and the legal titles of the kind
// under the cursor ("Jogcímek"), each a check list with "Minden", "Egyik sem" and "Inverz" as
// buttons and in its pop-up menu, which also shows or hides the buttons ("Gombok
// megjelenítése", kept at once in the settings of the owner window's class and the frame).
// Every title's mark is held for all kinds; a kind is checked when all its titles are,
// unchecked when none is, and greyed otherwise.

#include "payments/model/runs/PugyLevalogatas.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_FrameCheckTamogatasJogcim.h"

class QAction;
class QFrame;
class QListWidget;
class QListWidgetItem;
class QMenu;
class SettingsKey;

class TFrameCheckTamogatasJogcim : public QFrame, public DesignerForm<Ui::TFrameCheckTamogatasJogcim> {
    Q_OBJECT
public:
    // One legal title in memory.
    struct TTamogatasElem {
        int jogcimId = 0;
        int ellFormaId = 0;
        QString nev;
        bool checked = false;
    };

    explicit TFrameCheckTamogatasJogcim(QWidget *parent = nullptr);

    // Where "Gombok megjelenítése" is kept: key's section ownerSection + "\" + the frame's name.
    void SetSettings(SettingsKey *key, const QString &ownerSection);
    // Fills both lists, every mark clear; the first kind is chosen.
    void LoadTamogatasJogcim(const QList<PugyRun::LevalogatasElem> &tamogatasok,
                             const QList<PugyRun::LevalogatasElem> &jogcimek);

    void CheckAll();
    void UncheckAll();
    void InvertTamogatas();
    void CheckJogcimek();
    void UncheckJogcimek();
    void InvertJogcimek();
    // Any legal title checked.
    bool HasChecked() const;
    QList<int> GetCheckedJogcimIDs() const;

    // Design
    QMenu *pmTL = nullptr;
    QMenu *pmJL = nullptr;
    QAction *aTLGombok = nullptr;
    QAction *aJLGombok = nullptr;

private:
    int aktualisForma() const;
    void mutatJogcimek();
    void formaJelek();
    void allitsForma(int ellFormaId, bool checked);
    void tlValtozott(QListWidgetItem *item);
    void jlValtozott(QListWidgetItem *item);
    void gombokAllapot();
    void gombokLathato(bool master, bool on);
    QMenu *menu(QListWidget *list, QAction **gombok, const std::function<void()> &minden,
                const std::function<void()> &egyikSem, const std::function<void()> &inverz);

    QList<TTamogatasElem> m_elemek;
    SettingsKey *m_key = nullptr;
    QString m_section;
    bool m_toltes = false;
};
