#pragma once
// TfrmBelsolevelezes "Belső levelezés" (right 11026): the documents addressed to one officer or
// organisational unit. The year ("Év:") narrows the recipients ("Cimzett:") to those with a
// document of that year; the list shows the recipient's documents of every year with their
// identifier ("Ügyirat azonosítója"), the detail the document read-only. "Átvesz" and "Nem
// illetékes" decide a document not yet decided, for holders of the right; each writes its state
// and audit line in one transaction. As a picker (form type 1) it stands on an officer's or a
// unit's document and hands back the chosen row's identifier. The rules live in
// BelsolevelezesService.

#include "registry/model/post/BelsolevelezesService.h"
#include "registry/ui/lists/BaseMasterDetailZimraIkt.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Belsolevelezes.h"

class QComboBox;
class QToolButton;

class TfrmBelsolevelezes : public TfrmBaseMasterDetailZimraIkt, public DesignerForm<Ui::TfrmBelsolevelezes> {
    Q_OBJECT
public:
    TfrmBelsolevelezes(QObject *AOwner, int nUser, int nType, int nFormStyle);

    bool Valaszto() const { return IsFormType1; }
    // The chosen recipient's name (empty when none).
    QString Cimzett() const;
    // The current row's identifier, kept as the picker's result.
    QString UgyiratAzonosito() const { return m_azonosito; }

    void CimzettValasztas(int index);
    // Puts the recipient combo on a name (when the year lists it) and reads the list.
    void CimzettBeallitas(const QString &nev);
    void AtveszExecute();
    void NemIlletekesExecute();

    QWidget *plCimzett = nullptr;
    QComboBox *cbCimzett = nullptr;
    QWidget *plDontes = nullptr;
    QToolButton *btnAtvesz = nullptr, *btnNemIlletekes = nullptr;
    Dataset *quCimzett = nullptr;
    // The label of the subject (setting "Alszamtargy").
    QString Alszamtargy = QStringLiteral("Tárgy");

protected:
    void FormCreate(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    void RefreshMaster() override;
    void ListAfterOpen(ListPane &pane) override;
    void ListAfterScroll(ListPane &pane) override;

private:
    BelsolevelezesService service() const;
    void cimzettekOlvasasa();
    void dontesGombok();
    void dontes(bool atvesz);

    QString m_azonosito;
    bool m_jog = false;
};

TfrmBelsolevelezes *ShowBelsolevelezesFrm(QObject *pOwner, int nUser, bool bOneFrm);
// The window as a picker on the sub-number's row of the officer (or the unit); on OK text takes
// the chosen row's identifier. Returns the modal result.
int ShowBelsolevelezesEloadoDlg(QObject *pOwner, int nUser, qint64 alszamID, QString &szoveg, qint64 eloadoID);
int ShowBelsolevelezesSzervezetDlg(QObject *pOwner, int nUser, qint64 alszamID, QString &szoveg, qint64 szervID);

// Sets the registration window's two "Belső levelezés" actions to the pickers (off takes them back).
void RegisterBelsolevelezes(bool on = true);
