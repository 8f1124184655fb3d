#pragma once
// Tfrm_Egyuttlakok "Egy főre eső jövedelem számítása": the persons living with the client (its
// household's members, or its family's in family mode) with their monthly incomes; the user
// marks who counts and edits the incomes. OK stores the rows of the calculation (pending rows
// under the caller's token, or rows of the application or grant) and hands back the
// per-capita income and the number of counted persons.

#include "welfare/model/meanstest/EgyuttlakokService.h"
#include "welfare/ui/meanstest/TagokModel.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <memory>

namespace Ui {
class Tfrm_Egyuttlakok;
}

// The persons of the dialog.
class EgyuttlakokModel : public TagokModel<EgyuttlakTag> {
    Q_OBJECT
public:
    enum Column { Nev, Szulido, Kell, Jovedelem, MV, TS, TP, NY, ONK, E, Count };
    using TagokModel::TagokModel;

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
};

class Tfrm_Egyuttlakok : public QDialog {
    Q_OBJECT
public:
    Tfrm_Egyuttlakok(QWidget *AOwner, int nUser, const EgyuttlakokParams &params);
    ~Tfrm_Egyuttlakok() override;

    // Fills the list (the opening).
    void Init();

    void Frissites();
    void JovedelemModositas();
    void Nyomtatas();
    void accept() override;

    EgyuttlakokModel *tagokModel() const { return m_model; }
    // The result of the last computation (0 when none) and the counted persons.
    qint64 EgyfoJov() const { return m_egyfo; }
    int Szemelyek() const { return szamoltSzemelyek(m_model->tagok()); }

private:
    std::unique_ptr<Ui::Tfrm_Egyuttlakok> ui;
    int m_user = 0;
    EgyuttlakokParams m_p;
    EgyuttlakokModel *m_model = nullptr;
    int m_utolsoOszlop = -1;
    qint64 m_egyfo = 0;
};

// Creates the dialog, shows it modally and frees it; returns the modal result (IDOK on OK).
// Always sets nEgyfoJov (the last computation, 0 when none or not positive) and nSzemelyek
// (the counted persons). A grant or application key of 0 means the caller has none; Handle
// is the caller's session token for rows of a record not saved yet.
int ShowEgyuttlakokDlg(QWidget *AOwner, int nUser, int nHaztartasID, int nUgyfelID, bool bCsalad, int nFelvetelID,
                       int nKerelemID, int &nSzemelyek, qint64 Handle, int nJoinType, qint64 &nEgyfoJov);
