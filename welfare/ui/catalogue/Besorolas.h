#pragma once
// TfrmBesorolas "Statisztikai besorolás": the statistical categories (master; only the mark
// "Kell" is changed here) and the legal titles classified into them (detail), the period mode
// of the kind and title lists, the bulk assignment and deletion, the printed list. The rules
// and SQL are BesorolasService's. Right 12018.

#include "common/ui/lists/BaseMasterDetailZimra.h"
#include "welfare/model/catalogue/BesorolasService.h"

#include <QColor>

class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QToolButton;

class TfrmBesorolas : public TfrmBaseMasterDetailZimra {
    Q_OBJECT
public:
    // statisztikaiEv: the year whose period the kind and title lists offer in the period mode.
    TfrmBesorolas(QObject *AOwner, int nUser, int nType, int nFormStyle,
                  int statisztikaiEv = BesorolasService::AlapStatisztikaiEv);

    // The colours of a category row: red with Kell, navy otherwise, on the tooltip background.
    static QColor SorSzin(bool kell);

    // F6 "Nincs hozzá rögzített támogatás".
    void NincsTamogatasExecute();
    // "Többi jogcím hozzárendelése".
    void TobbiJogcimExecute();
    // "Mind töröl".
    void MindTorolExecute();
    // The title button "...".
    void JogcimExecute();
    // Reloads the kinds after the mode changed, then the titles of the row's kind.
    void RefreshEllForma();
    void RefreshJogcim();

    int Modul = 0; // the program type
    int StatisztikaiEv = BesorolasService::AlapStatisztikaiEv;
    QVariant UtolsoEllForma; // the kind of the current classified title, for the next new row

    // --- design: category ---
    QWidget *TSBesorolas = nullptr;
    DBEdit *edBesorolas = nullptr, *edStatisztika = nullptr;
    DBCheckBox *cbKell = nullptr;
    QCheckBox *cbCsakRogzitett = nullptr, *cbHianyzo = nullptr;
    QPushButton *btnNincsTamogatas = nullptr, *btnNyomtatas = nullptr;
    // --- design: classified title ---
    QWidget *TSJogcimBesorolas = nullptr;
    QRadioButton *rbMinden = nullptr, *rbIdoszak = nullptr;
    DBLookupComboBox *lucbEllForma = nullptr, *lucbJogcim = nullptr;
    QToolButton *btnJogcim = nullptr;
    QPushButton *btnTobbiJogcim = nullptr, *btnMindTorol = nullptr;
    QAction *aNincsTamogatas = nullptr, *aNyomtatas = nullptr, *aTobbiJogcim = nullptr, *aMindTorol = nullptr,
            *aJogcim = nullptr;
    // Lists: the kinds and the titles of the row's kind.
    Dataset *qEllForma = nullptr, *qJogcim = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void ListAfterScroll(ListPane &pane) override;
    void ListNewRecord(ListPane &pane) override;
    void ListBeforePost(ListPane &pane) override;
    void ListAfterPost(ListPane &pane) override;

private:
    int currentBesorolas() const;
    QVariant detailValue(const char *field) const;
    void setFilterParams();
    void kindChosen(const QVariant &kind);
    bool m_settingKind = false; // the picker sets kind and title together
};

// Opens the window as a child of the main window (the open one with bOneFrm).
TfrmBesorolas *ShowBesorolasFrm(QObject *pOwner, int nUser, bool bOneFrm);
// The window as a modal picker on the category and the classified title (first rows when
// empty); on OK both take the current rows' keys. Returns the modal result.
int ShowBesorolasDlg(QObject *pOwner, int nUser, QVariant &BesorolasID, QVariant &JogcimBesorolasID,
                     int statisztikaiEv = BesorolasService::AlapStatisztikaiEv);
// Previews the printed list "Statisztikai besorolás".
void PrintBesorolas(QObject *pOwner, int nUser);
