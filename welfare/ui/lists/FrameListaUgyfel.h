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

class TframeListaUgyfel : public QFrame {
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

    // --- design ---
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

private:
    void enableControls();

    QSqlDatabase m_db;
    int m_programType = 0;
};
