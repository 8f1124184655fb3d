#pragma once
// TFrameIntezmenyTelephelyCimek: the office's sites, edited in a work table of the connection
// and moved by the routine SpIntezmenyTelephelyMove (@table, @IntezmenyID, @muvelet: 1 fill
// the work table with the office's sites, 2 write them back, 3 drop the work table).

#include "common/model/administration/OfficeService.h"
#include "common/ui/lists/BaseFrame.h"

#include <QVariant>
#include <functional>
#include <optional>

class DBEdit;
class DBLookupComboBox;
class QFormLayout;
class QPushButton;

// A picker of an address register (settlements, streets): shown modally for user with the key
// column and the key to stand on; true and the chosen key on OK.
using TAddressPicker = std::function<bool(QWidget *owner, int user, const QString &keyColumn, QVariant &key)>;
// The pickers the "..." buttons open; none installed: the buttons do nothing.
void setTelepulesPicker(TAddressPicker picker);
void setUtcaPicker(TAddressPicker picker);
TAddressPicker telepulesPicker();
TAddressPicker utcaPicker();

// The parts both address pages (the office's main address and its sites) are made of.
// The lists an address is chosen from: settlements (TelepulesID, IrSzam, TelepulesNev) and
// streets (UtcaID, UtcaNev: the name with the kind of public place).
Dataset *newTelepulesList(QObject *owner, const char *objectName);
Dataset *newUtcaList(QObject *owner, const char *objectName);
// Puts both lists on the program's connection, when there is one; the streets' statement is
// written in its dialect.
void connectAddressLists(Dataset *telepules, Dataset *utca);
// Binds a chooser of a settlement or street (its form gives the layout) to field of source; the
// list's key column has the field's name.
void bindAddressCombo(DBLookupComboBox *combo, DataSource *source, const QString &field, DataSource *list,
                      const QString &listField);
// Binds an edit to field of source.
void bindAddressEdit(DBEdit *edit, DataSource *source, const QString &field);

// The address controls an office's forms share: settlement and street with their pickers, house
// number to door. bindAddress binds them to source's fields of those names, makes the two lists
// typed into (until the settlement register has its window) and starts with the pickers off.
struct CimVezerlok {
    DBLookupComboBox *cbTelepules = nullptr;
    QPushButton *btnTelepules = nullptr;
    DBLookupComboBox *cbUtca = nullptr;
    QPushButton *btnUtca = nullptr;
    DBEdit *edHazszam = nullptr;
    DBEdit *edEpulet = nullptr;
    DBEdit *edLepcsohaz = nullptr;
    DBEdit *edEmelet = nullptr;
    DBEdit *edAjto = nullptr;

protected:
    template <class Form> void cimVezerlok(const Form &ui)
    {
        cbTelepules = ui.cbTelepules;
        btnTelepules = ui.btnTelepules;
        cbUtca = ui.cbUtca;
        btnUtca = ui.btnUtca;
        edHazszam = ui.edHazszam;
        edEpulet = ui.edEpulet;
        edLepcsohaz = ui.edLepcsohaz;
        edEmelet = ui.edEmelet;
        edAjto = ui.edAjto;
    }
    void bindAddress(DataSource *source, DataSource *telepulesek, DataSource *utcak) const;
};
// The text of a settlement or street chooser when it was typed rather than chosen: none while the
// box shows its key's entry (or nothing at all, for a key its list lacks), empty when the user
// emptied it, otherwise the typed text.
std::optional<QString> TypedChooserText(const DBLookupComboBox *combo);

class TFrameIntezmenyTelephelyCimek : public TframeBase, public CimVezerlok {
    Q_OBJECT
public:
    explicit TFrameIntezmenyTelephelyCimek(QWidget *parent = nullptr);

    // Names and creates the work table, opens the lists and the frame on the office dataset.
    void open(QWidget *caller, Dataset *master, int user);
    // Fills the work table with the office's sites and re-opens the frame.
    int refresh(const QVariant &intezmenyID);
    // Writes the work table back as the office's sites; non-zero when the routine failed
    // (the message is shown).
    int save(const QVariant &intezmenyID);
    // Drops the work table; errors are ignored.
    void close();

    Dataset *quTelepules = nullptr;
    Dataset *quUtca = nullptr;
    DataSource *dsTelepules = nullptr;
    DataSource *dsUtca = nullptr;
    DBEdit *edAzonositoSzam = nullptr;
    DBEdit *edTel = nullptr;
    DBEdit *edFax = nullptr;
    DBEdit *edEmail = nullptr;
    DBEdit *edWeb = nullptr;

protected:
    void tbFrTableBeforePost(Dataset &DataSet) override;
    void dsFrTableStateChange() override;

private:
    void createDesign();
    void declareFields();
    void pick(bool telepules);
    TMoveProcedure move(const QVariant &intezmenyID) const;

    QPointer<QWidget> m_caller;
};
