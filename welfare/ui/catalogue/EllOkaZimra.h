#pragma once
// What the code tables of a grant's reasons share (rejection and termination reasons): the
// benefit kind of a reason with its lookup, the pairing with the register's dictionary, the
// picker for one benefit kind and the start of the list.

#include "common/ui/lists/BaseZimra.h"

class DBLookupComboBox;
class QToolButton;

// The differences of one reason table.
struct EllOkaTabla {
    QString cim; // window caption
    int jog = 0; // right (tag)
    QStringList listSql; // the list, with :EllFormaID and :vanellatas
    QString tabla; // stored table
    QString kulcs; // its key column
    QString alias; // the table's alias in the list
    QString formaSql; // the benefit kinds of the lookup
    QString szotar; // the register's dictionary of the pairing
    bool torlesJoggal = false; // delete only with the right to insert
};

class TfrmEllOkaZimra : public TfrmBaseZimra {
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

protected:
    // Caption, right, list and its update table, and the benefit kind's name as field 0.
    TfrmEllOkaZimra(QObject *AOwner, int nUser, int nType, int nFormStyle, EllOkaTabla tabla);

    // A hidden field of the table (origin alias.name).
    Field &RejtettMezo(const char *name, FieldKind kind, const char *label, int size = 0);
    // "Ptell párosítás": whether the row has a register code.
    void PTellParositvaMezo();
    // Binds the form's kind lookup and the pairing's button; called once the form is set up.
    void Kotes(DBLookupComboBox *ellForma, DBLookupComboBox *ptellKod, QToolButton *ptellGomb);

    void FormCreate(QObject *Sender) override;
    // Inside FormCreate, before the kinds' lookup opens.
    virtual void FormaNyitasElott() { }

    QVariant m_ellFormaID;

private:
    EllOkaTabla m_t;
};
