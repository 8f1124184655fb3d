#pragma once
// TframeListaUgyfel: the client criteria of the list builder ("Ügyfél adatai"). Each box enables
// its input; GetWhereStr gives the condition on the client view "UV" (FrameListaUgyfelService.h).
// The ages after "v. kor:" set the birth-date range: the first its end, the second its start.

#include "welfare/model/lists/FrameListaUgyfelService.h"

#include <QFrame>
#include <QSqlDatabase>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class TDateFromTo;

// The client criteria every list builder's client frame offers (the frame's design has them
// under these names) and what the frames do alike with them.
struct UgyfelSzuroVezerlok {
    QCheckBox *cbSzulDatum = nullptr;
    TDateFromTo *dftSzulDatum = nullptr;
    QLabel *lKor = nullptr;
    QSpinBox *seKorTol = nullptr;
    QSpinBox *seKorIg = nullptr;
    QCheckBox *cbUtca = nullptr;
    QComboBox *lucbUtca = nullptr;
    QCheckBox *cbUtcaCsoport = nullptr;
    QComboBox *lucbUtcaCsoport = nullptr;
    QCheckBox *cbVegzettseg = nullptr;
    QComboBox *lucbVegzettseg = nullptr;
    QCheckBox *cbKozoktInt = nullptr;
    QComboBox *cbxKozoktInt = nullptr;
    QCheckBox *cbNeme = nullptr;
    QRadioButton *rbFerfi = nullptr;
    QRadioButton *rbNo = nullptr;
    QCheckBox *cbSzakkepzettseg = nullptr;
    QComboBox *lucbSzakkepzettseg = nullptr;
    QCheckBox *cbUgyfel = nullptr;
    QComboBox *lucbUgyfel = nullptr;

protected:
    template <class Ui>
    void ugyfelVezerlok(const Ui &ui)
    {
        cbSzulDatum = ui.cbSzulDatum;
        dftSzulDatum = ui.dftSzulDatum;
        lKor = ui.lKor;
        seKorTol = ui.seKorTol;
        seKorIg = ui.seKorIg;
        cbUtca = ui.cbUtca;
        lucbUtca = ui.lucbUtca;
        cbUtcaCsoport = ui.cbUtcaCsoport;
        lucbUtcaCsoport = ui.lucbUtcaCsoport;
        cbVegzettseg = ui.cbVegzettseg;
        lucbVegzettseg = ui.lucbVegzettseg;
        cbKozoktInt = ui.cbKozoktInt;
        cbxKozoktInt = ui.cbxKozoktInt;
        cbNeme = ui.cbNeme;
        rbFerfi = ui.rbFerfi;
        rbNo = ui.rbNo;
        cbSzakkepzettseg = ui.cbSzakkepzettseg;
        lucbSzakkepzettseg = ui.lucbSzakkepzettseg;
        cbUgyfel = ui.cbUgyfel;
        lucbUgyfel = ui.lucbUgyfel;
    }
    // The check boxes that enable an input.
    QList<QCheckBox *> ugyfelDobozok() const;
    // The ages after "v. kor:" set the birth-date range (context: the frame).
    void korKovetes(QObject *context) const;
    void ugyfelEngedelyezes() const;
    // The lists read from db (bolcsode: the school kinds with the nursery).
    void ugyfelListak(const QSqlDatabase &db, bool bolcsode) const;
    QList<QComboBox *> ugyfelListaDobozok() const;
    void ugyfelFeltetel(FrameListaUgyfel::Feltetel &f) const;
};

class TframeListaUgyfel : public QFrame, public UgyfelSzuroVezerlok {
    Q_OBJECT
public:
    explicit TframeListaUgyfel(QWidget *parent = nullptr);

    void Open(int nUserID);
    void Open(int nUserID, const QSqlDatabase &db, int programType);
    void Close();

    QString GetWhereStr() const;
    FrameListaUgyfel::Feltetel feltetel() const;

    // A lookup's rows into a box (key as the item's data); the chosen row's key, 0 for none.
    static void FillLookup(QComboBox *box, const FrameListaUgyfel::Lista &items);
    static int LookupKey(const QComboBox *box);

private:
    void enableControls();

    QSqlDatabase m_db;
    int m_programType = 0;
};
