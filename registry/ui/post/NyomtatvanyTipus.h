#pragma once
// TfrmNyomtatvany_tipus "Nyomtatvány típusa": prints the registered-mail slip or the return
// receipt for every row of a dataset its caller hands in, one page a row, straight to the
// program's current printer. The sender starts from the office's postal data and may be changed
// before printing; "Tértivevény" and "Ajánlott" choose the crosses of the slip.
//
// A run makes its own report and frees it at the end. While it prints, the dataset's controls
// are disabled; afterwards its current row is the one it was, also when printing failed (the
// run then stops with a message).

#include "common/ui/base/DBBaseForm.h"
#include "registry/model/post/PostaiNyomtatvany.h"
#include "platform/ui/DesignerForm.h"
#include "ui_NyomtatvanyTipus.h"

class TfrmNyomtatvany_tipus : public TfrmDBBase, public DesignerForm<Ui::TfrmNyomtatvany_tipus> {
    Q_OBJECT
public:
    // The fields of the dataset holding the addressee's name, town, postal code, street and house
    // number.
    struct Mezok {
        QString nev, telepules, iranyitoszam, utca, hazszam;
    };

    TfrmNyomtatvany_tipus(QObject *AOwner, int nUser, Dataset *dataSet, const Mezok &mezok);

    // Prints the form for every row; false when the printer failed.
    bool Nyomtat(PostaiNyomtatvany::Fajta fajta);

    inline static const QString NyomtatasiHiba = QStringLiteral(
        "A nyomtatás nem sikerült: a nyomtató nem használható.");

private:
    PostaiNyomtatvany::Cimzett cimzett() const;

    Dataset *m_ds;
    Mezok m_mezok;
};

// Shows the dialog modally over the dataset and frees it; returns the modal result.
int ShowNyomtatvanyTipusDlg(QObject *pOwner, int nUser, Dataset *dataSet, const QString &nevMezo,
                            const QString &telepulesMezo, const QString &iranyitoszamMezo, const QString &utcaMezo,
                            const QString &hazszamMezo);
