#pragma once
// KerelemPTellKezelo: the national-register fields of the application window: the right, the
// fields of the current row, the send box and the declaration, what the save writes, and the
// register's send list and error dialogs. The edit session writes the register row.

#include "welfare/model/applications/KerelemPTellService.h"

class TfrmKerelem;

class KerelemPTellKezelo {
public:
    explicit KerelemPTellKezelo(TfrmKerelem &w)
        : m_w(w)
    {
    }

    // The register right (fixed when the window opens).
    bool PTellJog() const { return m_jog; }
    // The register fields of the current row, and the window's state of its row.
    bool PTellNyilatkozat() const { return m_nyilatkozat; }
    // What the save writes: the fields, the send box and the declaration.
    const KerelemPTell::Adatok &Mentendo() const { return m_mentendo; }
    bool Feladas() const { return m_feladas; }

    void Init();
    // Loads the register fields of the current row (empty on a new one).
    void PTellBetoltes();
    // Shows and enables the register controls by kind, state and dataset state.
    void SetPTellControls();
    // "PTell információ": the register's send list; "Ptell hibák": the application's error dialog.
    void PTellInformacio();
    void PTellHibak();
    // An edit starts: an excluding case of the register asks for the declaration.
    void SzerkesztesKezdete();
    // A new row: no declaration, the send box off, empty fields.
    void Uj();
    // Taken while the controls still show the edit.
    void ElottMentes();
    // After the save or the cancel the edit's send and declaration are gone.
    void Mentve();
    void Elvetve();

private:
    bool feladasLathato() const;

    TfrmKerelem &m_w;
    KerelemPTell::Adatok m_ptell;
    KerelemPTell::Adatok m_mentendo;
    bool m_feladas = false;
    bool m_jog = false;
    bool m_nyilatkozat = false;
};
