#pragma once
// What the code tables of a grant's reasons share (rejection and termination reasons): the
// benefit kind of a reason with its lookup, the pairing with the register's dictionary, the
// picker for one benefit kind and the start of the list.

#include "common/ui/lists/Register.h"

class DBLookupComboBox;
class QToolButton;

// What a reason table adds to its register.
struct EllOkaTabla {
    QString formaSql; // the benefit kinds of the lookup
    QString szotar; // the register's dictionary of the pairing
    bool torlesJoggal = false; // delete only with the right to insert
};

class TfrmEllOkaZimra : public TfrmRegister {
    Q_OBJECT
public:
    // Design
    DBLookupComboBox *luEllForma = nullptr;
    DBLookupComboBox *cbPTellKod = nullptr;
    QToolButton *btnPTellKod = nullptr;
    QAction *aPTellKod = nullptr;
    Dataset *qEllForma = nullptr;
    Dataset *qPTell = nullptr;

    void RefreshMaster() override;
    // The modal picker: Value the chosen key on OK; returns the modal result.
    int Valasztas(QVariant &Value);

    // "Ptell párosítás": whether the row has a register code.
    static RegisterColumn PTellParositvaOszlop(const QString &alias);
    // The register of a reason table: the benefit kind's name first and sorted by, then the
    // reason's columns.
    static RegisterDescription Leiras(RegisterDescription reason);

protected:
    TfrmEllOkaZimra(QObject *AOwner, int nUser, int nType, int nFormStyle, const RegisterDescription &description,
                    EllOkaTabla tabla);

    // Lays the form out as the edit area and binds its kind lookup and the pairing's button.
    template <class Ui>
    void Kotes(Ui &ui)
    {
        setupEditArea(ui);
        Kotes(ui.luEllForma, ui.cbPTellKod, ui.btnPTellKod);
    }

    void RegisterCreate() override;
    // Inside the creation, before the kinds' lookup opens.
    virtual void FormaNyitasElott() { }

    QVariant m_ellFormaID;

private:
    void Kotes(DBLookupComboBox *ellForma, DBLookupComboBox *ptellKod, QToolButton *ptellGomb);

    EllOkaTabla m_t;
};
