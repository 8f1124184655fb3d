#pragma once
// TfrmIrattarijelekparositasaKozosIratarijelel "Iratttári tételek párosítása központi irattári
// tételekkel": the central plan of the year chosen in "Év:" on the left, the office's plan on
// the right, three levels each. ">" refreshes a local item or pairs a local branch with the
// central one, "+ >" makes a local item from the central item, "+> >" every item of the central
// branch under an empty local branch. Choosing the kind of local government rewrites Aktualis
// of every central item. Opened as a modal dialog.

#include "registry/model/archive/IrattarijelekParositasaService.h"
#include "registry/ui/lists/BaseLeftRightDbtree.h"

class LevelTree;
class QComboBox;

class TfrmIrattarijelekparositasaKozosIratarijelel : public TfrmBaseLeftRightDbtree {
    Q_OBJECT
public:
    TfrmIrattarijelekparositasaKozosIratarijelel(QObject *AOwner, int nUser, int nType, int nFormStyle);

    QWidget *plFelso = nullptr;
    QComboBox *Dblonkorm = nullptr, *cbEv = nullptr;
    Dataset *quLefttetelek = nullptr, *quRighttetelek = nullptr;
    DataSource *dsLefttetelek = nullptr, *dsRighttetelek = nullptr;
    QAction *actallirattarijel = nullptr; // "+> >"

    int WindowEv() const { return m_ev; }
    int Onkmtipus() const;

    void actoneselectleftExecute();
    void actallselectleftExecute();
    void actallirattarijelExecute();
    void EvValasztas(int ev);
    void DblonkormClick(int tipusID);
    // The enabling of the three actions.
    void Engedelyezes();
    // The focused tree's current item moves the other side to its first item (under the other
    // side's current branch) whose text begins with the item's text, whatever the letter case;
    // the foot labels show the items' names.
    void Kovetes(LevelTree *from);

protected:
    void FormCreate(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;

private:
    IrattarijelekParositasaService service() const;
    void ujraTolt();
    void aktualis();
    void labText();
    QVariant kulcs(LevelTree *tree, int level) const;
    // The key of the first node of the level under the first root (where a reload leaves a tree).
    static QVariant elsoKulcs(LevelTree *tree, int level);
    // The central item "+ >" takes: the current one, or the first of the current branch.
    QVariant kozpontiTetel() const;
    void vegrehajt(const std::function<void(IrattarijelekParositasaService &)> &muvelet);

    int m_ev = 0;
    int m_mentettTipus = 0;
};

// Opens the dialog modally; value is not used. Returns the modal result.
int ShowIrattarijelekParositasaDlg(QObject *pOwner, int nUser, int &value);
