#pragma once
// TamFelvKompakt<Ablak>: a grant window (Ablak, on TfrmTamFelvAlap) reduced to one grant as a
// modal dialog; the welfare (TfrmTamFelvSz2) and the child-protection (TfrmTamFelv2) dialogs
// are this over their own grant window. Mode 1 records a new grant (for the given client when
// there is one), mode 2 changes the given grant. Only the edit pages show; "Ment" posts and
// closes after a successful save, "Mégsem" drops the edit and closes. The client,
// representative and saved grant go back in the parameter object only after a save; a cancel
// leaves 0 there. The dialog gives its one-grant statement (RefreshMaster) and what the save
// stamps inside its transaction (rogzitesMentesben).

#include "common/model/base/BaseClasses.h"
#include "common/ui/lists/ListPane.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QDate>
#include <QVariant>

// The parameters of the dialog: the caller fills the grant key, the mode and the client, the
// dialog writes the client and the saved grant.
class TFelvParams : public TDBFormParams {
public:
    explicit TFelvParams(QObject *owner = nullptr, int user = 0, int type = 0, int formStyle = 1)
        : TDBFormParams(owner, user, type, formStyle)
    {
    }
    QVariant m_vValue;      // the grant to change (mode 2); 0 for a new one
    int m_dsState = 1;      // 1 new grant, 2 change the grant
    int UgyfelID = 0;       // in: the new grant's client (<= 0: none); out: the saved grant's, 0 on cancel
    int KepviseloID = 0;    // out: the saved grant's representative, 0 on cancel
    int PostFelvetelID = 0; // out: the saved grant, 0 on cancel
};

template <class Ablak>
class TamFelvKompakt : public Ablak {
public:
    enum Mod { Uj = 1, Modositas = 2 };

    // magassag: the dialog's height once its list is hidden; felulre: the edit pages keep to
    // the top of the window.
    TamFelvKompakt(TFelvParams *pParams, int magassag, bool felulre)
        : Ablak(pParams ? pParams->Owner() : nullptr, pParams ? pParams->UserID() : 0,
                pParams ? pParams->ParamType() : 0, pParams ? pParams->FormStyle() : FormStyleModal),
          m_params(pParams), m_magassag(magassag), m_felulre(felulre)
    {
        this->setWindowTitle(QStringLiteral("Megállapítás módosítása"));
        this->setMinimumHeight(250);
        if (m_params) {
            m_mod = m_params->m_dsState == Modositas ? Modositas : Uj;
            m_kulcs = m_mod == Modositas ? m_params->m_vValue : QVariant(0);
            m_ugyfel = m_params->UgyfelID;
        }
        this->SetTableIDName(QStringLiteral("FelvetelID"));

        aMent = this->ActionList1->addAction(QStringLiteral("aMent"), QStringLiteral("Ment"));
        this->addAction(aMent);
        QObject::connect(aMent, &QAction::triggered, this, [this] { Ment(); });
        this->ActionList1->setOnUpdate(aMent, [this](QAction *a) { a->setEnabled(this->quMaster->isEditing()); });
        btnMent = new ActionButton(this->plMasterBottom, aMent);
        btnMent->setObjectName(QStringLiteral("btnMent"));
        if (auto *sor = qobject_cast<QBoxLayout *>(this->plMasterBottom->layout()))
            sor->insertWidget(0, btnMent);
        // "Mégsem" gives nothing back, then drops the edit and closes.
        QObject::disconnect(this->actMegsem, &QAction::triggered, this, nullptr);
        QObject::connect(this->actMegsem, &QAction::triggered, this, [this] { Megsem(); });
    }

    int Mode() const { return m_mod; }

    // "Ment": posts the grant; a successful save closes the dialog.
    void Ment()
    {
        if (!this->quMaster->isActive() || !this->quMaster->isEditing())
            return;
        if (!mentheto())
            return;
        m_mentettUgyfel = m_mentettKepviselo = m_mentettFelvetel = QVariant();
        try {
            this->masterPane()->post.post(*this, *this->quMaster);
        } catch (const DatasetError &e) {
            this->ShowErrorMessage(e.message());
        } catch (const EAbort &) {
        }
    }

    // "Mégsem": nothing goes back to the caller; the edit is dropped and the dialog closes.
    void Megsem()
    {
        visszaadas(0, 0, 0);
        if (this->quMaster->isEditing())
            this->quMaster->cancel();
        this->SetModalResult(IDCANCEL);
    }

    void EditMode(bool bValue, DBGrid *grid, QWidget *FilterPanel, QWidget *ClientPanel) override
    {
        Ablak::EditMode(bValue, grid, FilterPanel, ClientPanel);
        if (this->aPostDS)
            alapAkciokRejtese();
    }

    void RefreshOkBtn() override
    {
        this->actOK->setVisible(false);
        this->actOK->setEnabled(false);
    }

    // --- design ---
    QAction *aMent = nullptr;
    QPushButton *btnMent = nullptr;

protected:
    void FormCreate(QObject *Sender) override
    {
        Ablak::FormCreate(Sender);
        // The grant is put into insert or edit below; the list offers none of its own.
        this->SetMasterReadOnly();
        this->SetCanSelectTopN(false);
        // No keys of its own: Enter and Esc are the controls'.
        this->SetEscKeyToClose(false);
        this->SetEnterInsteadOfTab(false);
        for (QWidget *w : {this->plMasterTopGrid, this->plMasterTop, this->plMasterFilter, this->plMasterGrid,
                           static_cast<QWidget *>(this->dbgMaster)})
            w->setVisible(false);
        this->plMasterClient->setVisible(true);
        QWidget *oszlop = this->plMasterClient->parentWidget();
        if (m_felulre && oszlop && oszlop->layout())
            oszlop->layout()->setAlignment(this->plMasterClient, Qt::AlignTop);
        this->resize(this->width(), m_magassag);
        alapAkciokRejtese();
        try {
            if (m_mod == Uj) {
                this->setWindowTitle(QStringLiteral("Új megállapítás rögzítése"));
                this->quMaster->insert();
                if (m_ugyfel > 0)
                    this->quMaster->fieldByName(QStringLiteral("UgyfelID"))->setValue(m_ugyfel);
            } else {
                this->setWindowTitle(QStringLiteral("Megállapítás módosítása"));
                this->SetSelectedFieldValue(m_kulcs);
                if (this->quMaster->isActive() && !this->quMaster->isEmpty())
                    this->quMaster->edit();
            }
        } catch (const EAbort &) {
            // A rule refused the edit and said why; the dialog shows the grant.
        } catch (const DatasetError &e) {
            this->HandleDatabaseErrors(e.code(), e.message());
        }
        alapAkciokRejtese();
    }

    void updateDataSetAction(QAction *action) override
    {
        Ablak::updateDataSetAction(action);
        if (action == this->aPostDS || action == this->aCancelDS || action == this->aInsertDS
            || action == this->aEditDS || action == this->aDeleteDS) {
            action->setVisible(false);
            action->setEnabled(false);
        }
    }

    void MasterPostInTransaction() override
    {
        Ablak::MasterPostInTransaction();
        const QVariant ugyfel = this->quMaster->fieldByName(QStringLiteral("UgyfelID"))->value();
        const QVariant felvetel = this->quMaster->fieldByName(QStringLiteral("FelvetelID"))->value();
        const QVariant kepviselo = rogzitesMentesben(this->Ma ? this->Ma() : QDate::currentDate());
        m_mentettUgyfel = egesz(ugyfel);
        m_mentettKepviselo = egesz(kepviselo);
        m_mentettFelvetel = egesz(felvetel);
    }

    void ListSaved(ListPane &pane) override
    {
        const bool mentve = &pane == this->masterPane() && !m_mentettFelvetel.isNull();
        // The list is read again on the saved grant (a new one has its key only now).
        if (mentve)
            m_kulcs = m_mentettFelvetel;
        Ablak::ListSaved(pane);
        if (!mentve)
            return;
        visszaadas(m_mentettUgyfel.toInt(), m_mentettKepviselo.toInt(), m_mentettFelvetel.toInt());
        m_mentettUgyfel = m_mentettKepviselo = m_mentettFelvetel = QVariant();
        this->SetModalResult(IDOK);
    }

    void ListAfterCancel(ListPane &pane) override
    {
        if (&pane == this->masterPane())
            visszaadas(0, 0, 0);
        Ablak::ListAfterCancel(pane);
    }

    // Inside the save's transaction, after the grant window's own writes: what the dialog
    // stamps with today; returns the representative that goes back to the caller (null: none).
    virtual QVariant rogzitesMentesben(const QDate &ma) = 0;
    // Whether "Ment" may post; says why not.
    virtual bool mentheto() { return true; }
    // Hidden with the list's own actions.
    QList<QAction *> m_rejtettAkciok;

    TFelvParams *m_params = nullptr;
    int m_mod = Uj;
    int m_ugyfel = -1;
    QVariant m_kulcs;

private:
    static QVariant egesz(const QVariant &v) { return v.isNull() ? QVariant() : QVariant(v.toInt()); }

    void alapAkciokRejtese()
    {
        QList<QAction *> akciok{this->aPostDS, this->aCancelDS, this->actOK, this->aInsertDS, this->aEditDS,
                                this->aDeleteDS};
        akciok += m_rejtettAkciok;
        for (QAction *a : akciok) {
            a->setVisible(false);
            a->setEnabled(false);
        }
    }

    void visszaadas(int ugyfel, int kepviselo, int felvetel)
    {
        if (!m_params)
            return;
        m_params->UgyfelID = ugyfel;
        m_params->KepviseloID = kepviselo;
        m_params->PostFelvetelID = felvetel;
    }

    int m_magassag;
    bool m_felulre;
    // What the running save wrote (valid once it committed).
    QVariant m_mentettUgyfel, m_mentettKepviselo, m_mentettFelvetel;
};
