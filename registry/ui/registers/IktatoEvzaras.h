#pragma once
// TfrmIktatoEvzaras "Évzárás" (right 11015): the closed years (IktEvzaras, the filter row
// hidden) and the closing page, shown by "Évzárás folyamatának indítása". "Év zárása" closes the
// chosen year (never the current calendar year or a later one) and, after its question, every
// register book of the year; it is enabled only with right 11015 and a chosen year. Deleting
// a row reopens its year, for holders of right 11029 only. Every button writes an audit line
// of type 15; the statements are IktatoEvzarasService's. "Nyomtatvány" merges the chosen closed
// year's form; it shows once the registry's merge writer is registered.

#include "registry/ui/lists/BaseZimraIkt.h"

#include <QDate>
#include <QVariant>
#include <functional>
#include <memory>
#include "platform/ui/DesignerForm.h"
#include "ui_IktatoEvzaras.h"

class QToolButton;
class IktatoEvzarasService;

class TfrmIktatoEvzaras : public TfrmBaseZimraIkt, public DesignerForm<Ui::TfrmIktatoEvzaras> {
    Q_OBJECT
public:
    TfrmIktatoEvzaras(QObject *AOwner, int nUser, int nType, int nFormStyle);
    ~TfrmIktatoEvzaras() override;

    static constexpr int EvzarasJog = 11015;
    static constexpr int MegnyitasJog = 11029;

    // Today's date: the current calendar year and the proposed closing date (tests set it).
    QDate Ma;
    // Right 11015: closing; rights 11015 and 11029: reopening a closed year.
    bool LezarasJog = false;
    bool MegnyitasJoga = false;
    // "Settings"/"KulsoSzovegszerkeszto": printed forms open in the external editor.
    bool KulsoSzovegszerkeszto = false;

    // "Évzárás folyamatának indítása", "Év zárása", "Mégsem".
    void ActlezarasinditasaExecute();
    void actLezarExecute();
    void AcMegseExecute();
    void ActnyomtatvanyExecute();
    // The template chooser of "Nyomtatvány" (tests replace it); the modal result.
    static inline std::function<int(QWidget *owner, int user, int csoport, QVariant &iratminta)> IratmintaValaszto;
    // The year chosen in cbEv; 0 when none.
    int KivalasztottEv() const;

    // --- design ---
    QToolButton *btnLezarasinditasa = nullptr, *btnNyomtatvany = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;

private:
    // The window's statements, kept while it is open.
    IktatoEvzarasService &service();
    // Reads the years that can be closed into cbEv.
    void lezarhatoEvek();
    void zarasOldal(bool lathato);
    void gombEsemeny(const QString &gomb);

    std::unique_ptr<IktatoEvzarasService> m_service;
};

// Opens the window as a child of the main window (the open one with bOneFrm).
TfrmIktatoEvzaras *ShowIktatoEvzarasFrm(QObject *pOwner, int nUser, bool bOneFrm);
