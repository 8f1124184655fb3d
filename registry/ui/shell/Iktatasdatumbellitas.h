#pragma once
// TfrmIktatasdatuma "Iktatás dátuma": the small modal dialog of the processing date and of the
// year choices. Each use has its open function and shows only its own controls:
//   - the processing date (the date picker);
//   - the year a main number moves into (the years of the active archive items, preselected
//     with the caller's year, which is kept when the list does not hold it);
//   - the year to dispose of and the year to transfer to the archive (the years of the cases
//     due; nothing preselected, OK only once a year is picked).
// Cancel (button, pop-up menu, Esc) leaves the caller's value as it was.

#include "common/ui/base/DBBaseForm.h"

#include <QDate>
#include "platform/ui/DesignerForm.h"
#include "ui_Iktatasdatumbellitas.h"

class QComboBox;

class TfrmIktatasdatuma : public TfrmDBBase, public DesignerForm<Ui::TfrmIktatasdatuma> {
    Q_OBJECT
public:
    enum Hasznalat { DatumHasznalat, EvHasznalat, SelejtezendoHasznalat, LeveltarozandoHasznalat };

    // The owner, the date and year to start from, the user; then the use.
    TfrmIktatasdatuma(QObject *AOwner, const QDate &datum, int ev, int nUser, Hasznalat hasznalat);

    Hasznalat hasznalat() const { return m_hasznalat; }
    // What OK took: the picker's date part and the chosen years.
    QDate Datum() const { return m_datum; }
    // The key of CBiratarijelev (the caller's year until another one is picked).
    int IrattariJelEv() const { return m_irattariJelEv; }
    // The key of Cbiktatasev; 0 while none is picked.
    int ValasztottEv() const;
    // The key of cbEv.
    int Ev() const { return m_ev; }

private:
    void fill(QComboBox *box, const QList<int> &evek);
    void refreshOk();
    void actOkExecute();

    Hasznalat m_hasznalat;
    QDate m_datum;
    int m_ev = 0;
    int m_irattariJelEv = 0;
};

// The processing date: Datum in, on OK the picked date (without time) out. Returns the modal
// result.
int ShowIktatasDatumaDlg(QObject *pOwner, int nUser, QDate &Datum);
// "Iktatás éve": on OK Ev takes the year of the archive-item years' list.
int ShowIktatasEveDlg(QObject *pOwner, int nUser, int &Ev, const QString &szPrompt);
// "Selejtezendő évek": on OK Ev takes the picked year of the cases due for disposal.
int ShowSelejtezendoEvDlg(QObject *pOwner, int nUser, int &Ev, const QString &szPrompt);
// "Levéltározandó évek": on OK Ev takes the picked year of the cases due for archive transfer.
int ShowLeveltarozandoEvDlg(QObject *pOwner, int nUser, int &Ev, const QString &szPrompt);
