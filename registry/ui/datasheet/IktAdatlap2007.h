#pragma once
// TfrmIktAdatlap2007 ""A" adatlap": the statistical data sheet of one document, modal. Types "A"
// and "B" are a case's first-instance and legal-remedy sheets, "C" and "D" the same of a
// collective's document (stored as its 'A' and 'B' rows). The stored sheet opens for editing, a
// missing one is inserted; "Mentés" posts it. The code points pick through the registry's
// code-table editor. "Nyomtat" previews the "A" sheet of a case's document or the composite
// sheet of the other types; the template merge shows once its writer is registered.

#include "common/ui/base/DBBaseForm.h"
#include "registry/model/datasheet/AdatlapNyomtatas.h"

#include <functional>
#include <vector>
#include "platform/ui/DesignerForm.h"
#include "ui_IktAdatlap2007.h"

class DBLookupComboBox;
class Dataset;
class QLabel;
class QToolButton;

class TfrmIktAdatlap2007 : public TfrmDBBase, public DesignerForm<Ui::TfrmIktAdatlap2007> {
    Q_OBJECT
public:
    static constexpr int Jog = 11009;

    TfrmIktAdatlap2007(QObject *AOwner, int nUser, qint64 alszamID, Adatlap::Tipus tipus);

    // Loads the registration data and the sheet (stored or new) and shows them.
    void LoadAdatlap();
    Adatlap::Tipus Tipus() const { return m_tipus; }
    const Adatlap::Regisztracio &Regisztracio() const { return m_reg; }
    // Whether the registration data to print are there ("Nyomtat" is enabled).
    bool Nyomtathato() const { return m_nyomtathato; }

    // One code point: its field, code table, caption, box, "..." button and list.
    struct KodPont {
        QString mezo;
        QString tabla;
        bool pontFelirat = false; // the picker is captioned with the point
        QLabel *felirat = nullptr;
        DBLookupComboBox *box = nullptr;
        QToolButton *gomb = nullptr;
        QAction *akcio = nullptr;
        Dataset *lista = nullptr;
    };
    const std::vector<KodPont> &KodPontok() const { return m_kodok; }

    Dataset *quAdatlap = nullptr;
    DataSource *dsAdatlap = nullptr;
    Dataset *quKiallito = nullptr;

    // The template chooser of "Nyomtatvány" (tests replace it); the modal result.
    static inline std::function<int(QWidget *owner, int user, int csoport, QVariant &iratminta)> IratmintaValaszto;

protected:
    void FormCreate(QObject *Sender) override;
    void FormCloseQuery(QObject *Sender, bool &CanClose) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;

private:
    void kodPontok(QWidget *lap, const QList<KodPont> &pontok);
    void Mentes();
    void Bezaras();
    // A user who may store the sheet stores it before a print; false (reported, the print action
    // back) when that fails.
    bool tarolasElobb();
    void Nyomtat();
    void NyomtatoBeallitasa();
    void Nyomtatvany();
    void Valasztas(const KodPont &k);
    void szerkesztheto(bool on);

    qint64 m_alszamID = 0;
    Adatlap::Tipus m_tipus = Adatlap::Tipus::A;
    int m_ev = 0;
    bool m_jog = false;
    bool m_kiallitoAzEloado = false;
    bool m_kulsoSzovegszerkeszto = false;
    bool m_nyomtathato = true;
    Adatlap::Regisztracio m_reg;
    std::vector<KodPont> m_kodok;
};

// The sheet of the document for the type "A", "B", "C" or "D", modal; the modal result (cancel
// for any other type).
int ShowIktAdatlap2007Dlg(QObject *pOwner, int nUser, qint64 alszamID, const QString &tipus);

// Offers the dialog to the registration windows (off: they hide their data-sheet actions).
void RegisterIktAdatlap(bool on = true);
