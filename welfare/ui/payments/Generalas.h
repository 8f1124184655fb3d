#pragma once
// TfrmGeneralas "Összegek csoportos felvitele": the month, the module (a chooser only in the
// payments program), the kind and title of the grants whose payment items one run writes
// (GeneralasService). The deduction split check runs first; the run's messages go to the event
// log or a closing message; a failed run says why.

#include "common/ui/base/DBBaseForm.h"
#include "welfare/model/payments/GeneralasService.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Generalas.h"

class TfrmGeneralas : public TfrmDBBase, public DesignerForm<Ui::TfrmGeneralas> {
    Q_OBJECT
public:
    TfrmGeneralas(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // The module in force: the program type, or the chooser's value in the payments program.
    int Modul() const;
    int EllFormaID() const;
    int JogcimID() const;
    void SetEllFormaID(int id);
    void SetJogcimID(int id);
    void SetModul(int id);
    // Refreshes "Ellátások száma: " while mEllatasSzama is checked.
    void RefreshCount();
    // "Összegek felvitele".
    void btnOkClick();

    // The split check's window; tests replace it (answer: whether it found faulty rows).
    std::function<bool(QObject *owner, const QDate &honap, int ellForma)> LevonasEllenorzes;

protected:
    void FormCreate(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;

private:
    void OpenEllatas();
    void OpenJogcim();
    void JogcimValasztas();

    int m_nProgramTipus = 0;
    bool m_bFeltolt = false;
};

// Created with form style 4 (a dialog), shown modally and freed; returns the modal result.
int ShowGeneralasDlg(QObject *pOwner, int nUser);
