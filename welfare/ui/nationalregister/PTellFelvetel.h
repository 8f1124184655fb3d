#pragma once
// The national-register part of a grant window: the register controls, loading the grant's
// register row, the excluding-case warning, the send modes, the migration check, the save rules
// and the row's write inside the grant's save, the re-send, withdrawal and closing after it,
// linking another application, and the error dialog and send list of the grant. Both grant
// windows own one, welfare or child protection; the window calls it at its points (moving,
// editing, inserting, cancelling, before the post, in the save's transaction, after the save).

#include "welfare/model/nationalregister/PTellFelvService.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>

class Dataset;
class QCheckBox;
class QComboBox;
class QLabel;
class ActionList;
class QAction;
class QLineEdit;
class QToolButton;
class TfrmBase;

class TPTellFelvetel : public QObject {
    Q_OBJECT
public:
    struct Vezerlok {
        QLineEdit *eMegallapitAzon = nullptr, *eEllatasAzon = nullptr, *eMegszAzon = nullptr;
        QLineEdit *eReady = nullptr, *eIOFeldolg = nullptr, *eTranzicio = nullptr;
        QCheckBox *cInterface = nullptr;
        QLabel *lPTellFeladModja = nullptr;
        QComboBox *cUgyletFeladas = nullptr, *cUgyletMod2 = nullptr;
    };
    TPTellFelvetel(TfrmBase *form, PTellFelv::Modul modul, const Vezerlok &v);

    // The application picker; tests replace it. Returns the modal result.
    static inline std::function<int(QObject *owner, int user, QVariant &kerelem)> KerelemValaszto;

    // From the window's creation: the user's right, the lists, the controls disabled and hidden.
    void Open(Dataset *quMaster, int userID);
    // The window's application list read again after a link.
    std::function<void()> KerelemListaUjra;
    // After a link: the window's own steps (debt settlement, the decision number's focus).
    std::function<void(const QVariant &elozoKerelem)> KerelemKapcsolva;
    // After the send list: the grant list read again while browsing.
    std::function<void()> ListaUjra;

    bool ptell_jogosultsag = false;
    int tempready = 0;
    QDateTime ptell_feladas;
    QString ptell_hibaexp;
    int ptell_flag = PTellFelv::FlagNincs;
    bool ptell_migr = false;
    // "Yes" to the uploaded-item question: the item's upload row goes in the save.
    bool ptell_migrTorlendo = false;

    void loadMegallAzon();
    bool IfPTellExcept();
    void cInterfaceClick();
    // Before the save's transaction: asks about an item of the spreadsheet upload.
    void IfExcelMigrTetel();
    void SaveReady();
    // In the grant save's transaction, once the grant row is posted (with the upload row the
    // question let go); raises on a failure.
    void saveMegallAzon();
    // After the save is committed.
    void IfUgyUjrafeladVisszaLezaras();
    // Deleting the grant: refused while the establishing identifier is filled; else the
    // register row goes first, in the delete's transaction.
    bool TorlesElott();
    void aKerelemKapcsExecute();
    void aPTELLHibakExecute();
    void aPTellInfoExecute();

    // The register's actions of a grant window: "PTell hibák", "PTell információk - F6" and the
    // application link in the window's action list and on the form (for their shortcuts), the
    // link on its speed button, the first two as speed buttons at the end of the row (its layout).
    struct Akciok {
        QAction *hibak = nullptr, *info = nullptr, *kerelemKapcs = nullptr;
    };
    Akciok AkciokLetrehozasa(ActionList *list, QToolButton *sbKerelemKapcs, QWidget *sor);
    Dataset *getQMaster() const { return m_master; }

    // The window's states.
    void UjRekord();
    void SzerkesztesKezdete();
    void Megszakitas();
    void Bongeszes();
    // Before the post: what the register controls hold, given back when a failed save returns
    // the grant to editing.
    void MentesKezdete();

    // False when the last save found the register row changed by the service and left it.
    bool Irva() const { return m_irva; }
    const PTellFelv::Adatok &Betoltott() const { return m_betoltott; }

private:
    QVariant mezo(const char *nev) const;
    PTellFelv::Service svc() const;
    void listakAlap();
    void azonositokEngedve(bool on);
    void visszaallitas();

    TfrmBase *m_form;
    PTellFelv::Modul m_modul;
    Vezerlok m_v;
    Dataset *m_master = nullptr;
    int m_user = 0;
    PTellFelv::Adatok m_betoltott;
    bool m_irva = true;
    PTellFelv::Muvelet m_muvelet = PTellFelv::Muvelet::Nincs;
    struct Allapot {
        QStringList szovegek;
        bool pipa = false, mod1 = false, mod2 = false;
        int mod1Index = 0, mod2Index = 0, flag = 0;
        QDateTime feladas;
    };
    Allapot m_mentett;
    bool m_mentesFut = false;
};
