#pragma once
// TfrmKolcsonzesitetelek "Kölcsönzött ügyiratok" (right 11049): the active lending books of a
// year above, their items below. Books are neither made nor changed here and items are never
// deleted. Outside lending mode no item can be added; in lending mode (a case or a document
// handed in) one new item is inserted at once, filled from the lent case or document with the
// due date a month ahead; in return mode the window stands on the loan's item and editing it
// gives today's return time. Saving an item and the lent case's or document's state change
// with the link to the item are one transaction; a returned item is read-only.

#include "registry/ui/lists/BaseMasterDetailZimraIkt.h"

#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_Kolcsonzesitetelek.h"

// The modes of the window.
enum class KolcsonzesMod { Bongeszes = 0, Kolcsonzes = 1, Visszavetel = 2 };

class TfrmKolcsonzesitetelek : public TfrmBaseMasterDetailZimraIkt, public DesignerForm<Ui::TfrmKolcsonzesitetelek> {
    Q_OBJECT
public:
    TfrmKolcsonzesitetelek(QObject *AOwner, int nUser, int nType, int nFormStyle,
                           KolcsonzesMod mod = KolcsonzesMod::Bongeszes, qint64 foszamID = 0, qint64 alszamID = 0);

    qint64 KolcsFoszamID = 0, KolcsAlszamID = 0;
    KolcsonzesMod KolcsMod = KolcsonzesMod::Bongeszes;
    // The lending item inserted in lending mode is not posted yet.
    bool UjKolcsonzes = false;
    // Templates open in the outside word processor (setting "KulsoSzovegszerkeszto").
    bool KulsoSzerkeszto = false;
    // A loan or a return was posted in this window.
    bool Konyvelve() const { return m_konyvelve; }

    Dataset *quDolgozo = nullptr, *quHely = nullptr, *quCel = nullptr;

    QAction *Actkiemeles = nullptr, *ActEngedelyezo = nullptr, *ActViisszavevo = nullptr, *Actkimelestvegzo = nullptr,
            *Actkolcsonzescelja = nullptr, *Actugyiratengedelyezes = nullptr, *Actugyirathelye = nullptr;

    void ActkiemelesExecute();
    void ActEngedelyezoExecute();
    void ActViisszavevoExecute();
    void ActkimelestvegzoExecute();
    void ActkolcsonzesceljaExecute();
    void ActugyiratengedelyezesExecute();
    void ActugyirathelyeExecute();
    // "Iratpótló lap" of the current item and "Kölcsönzési napló" of the current book.
    void ActNyomtatvanyExecute();
    void ActkolcsonzesinaploExecute();

    // The pickers; tests replace them. The approving document's picker (the registry's
    // document collector: the day the list's year is taken from, the approving case and
    // document in and out with the registration number) is set at start; without it the
    // action is hidden.
    static inline std::function<int(QWidget *owner, int user, QVariant &value)> DolgozoValaszto;
    static inline std::function<int(QWidget *owner, int user, QVariant &value)> CelValaszto;
    static inline std::function<int(QWidget *owner, int user, QVariant &value)> HelyValaszto;
    static inline std::function<int(QWidget *owner, int user, const QDateTime &datum, int &foszamID, int &alszamID,
                                    QString &iktatoszam)>
        EngedelyezoIratValaszto;
    // The template chooser (group, template id in and out) and the word processor's launch.
    static inline std::function<int(QWidget *owner, int user, int csoport, QVariant &value)> IratmintaValaszto;
    static inline std::function<void(int user, int iratmintaID, bool kulso)> SzovegszerkesztoInditas;

protected:
    void FormCreate(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    void ListAfterInsert(ListPane &pane) override;
    void ListBeforePost(ListPane &pane) override;
    void ListSaved(ListPane &pane) override;
    void ListAfterScroll(ListPane &pane) override;
    void ListStateChange(ListPane &pane) override;
    void DetailPostInTransaction() override;

private:
    bool tetelSzerkesztve() const;
    void dolgozoValasztas(const char *mezo);
    void nyomtatas(int csoport, const QString &id);
    void nyomtatasLathato();
    QVariant tetelMezo(const char *name) const;

    bool m_konyvelve = false;
    DatasetState m_elozoAllapot = DatasetState::Inactive;
    // What the item's post does in its transaction: 1 a loan, 2 a return, 0 nothing; m_kesz
    // holds it from the transaction's work until the commit is through.
    int m_teendo = 0;
    int m_kesz = 0;
};

TfrmKolcsonzesitetelek *ShowKolcsonzesitetelekFrm(QObject *pOwner, int nUser, bool bOneFrm);
// Lending mode for a case (alszamID 0) or a document, modal: 1 when the loan was posted.
int ShowKolcsonzesDlg(QObject *pOwner, int nUser, qint64 foszamID, qint64 alszamID);
// Return mode on the book and item, modal: 1 when the return was posted.
int ShowKolcsonzesVisszavetelDlg(QObject *pOwner, int nUser, qint64 konyvID, qint64 tetelID);
