#pragma once
// TfrmKapjaktofeladokonyvbe "Feladókönyv" (right 11019): the wizard that turns the selected outside
// recipients waiting for a dispatch book into entries of one book, all with the same kind,
// services, posting date and postage. Pages with hidden tabs, walked by "Tovább - F12" and
// "Vissza - F11": the waiting recipients (selection kept in the database, the filter row, title
// sorting), the kind and services with the posting data, the fees, the notifications (shown only
// with a notification service), the fill, and the dispatch list. The fill writes each recipient
// in a transaction of its own (KapjakFeladokonyvbeService); a recipient another session took
// meanwhile is skipped and counted.

#include "common/ui/base/DBBaseForm.h"
#include "registry/model/post/KapjakFeladokonyvbeService.h"

#include <QDate>
#include "platform/ui/DesignerForm.h"
#include "ui_Kapjaktofeladokonyvbe.h"

class SzurtLista;

class TfrmKapjaktofeladokonyvbe : public TfrmDBBase, public DesignerForm<Ui::TfrmKapjaktofeladokonyvbe> {
    Q_OBJECT
public:
    enum Lap { LapCimzettek, LapMod, LapDijak, LapErtesites, LapBeiras, LapKeszites };

    TfrmKapjaktofeladokonyvbe(QObject *AOwner, int nUser, qint64 feladokonyvID);

    int Lap() const;
    void Tovabb();
    void Vissza();
    // The recipient of the current row selected or cleared in the database; the list is read
    // again after 200 ms on the same row.
    void KijelolesValtas();
    void MindetKijelol(bool kijelol);
    void Frissit();
    // "Feladókönyv feltöltése".
    void FillDispatchBookFromRecipients();
    // "Postára adás": the dispatch list wizard for the book and the posting date.
    void PostaraAdas();
    QDate KuldesiIdo() const;
    qint64 FeladokonyvID() const { return m_konyvID; }
    // What "Bezár" returns: 1 once a fill made entries not left for immediate posting.
    int Eredmeny() const { return m_eredmeny; }

    // --- design ---
    Dataset *quCimzettek = nullptr;

protected:
    void FormCreate(QObject *Sender) override;

private:
    void lapra(int lap);
    void gombok();
    void orszagok(const QVariant &valasztott);
    void levelmeretek(const QVariant &valasztott);
    void orszagValasztas();
    void levelmeretValasztas();
    FeladokonyvBeiras beiras() const;
    QList<VarakozoCimzett> kijeloltCimzettek();
    KapjakFeladokonyvbeService service() const;

    qint64 m_konyvID = 0;
    SzurtLista *m_lista = nullptr;
    bool m_feltoltve = false;
    int m_eredmeny;
};

// The wizard for the book, modal: 1 when entries were made and not left for immediate posting,
// or when the dispatch list was made from it; else the cancel result.
int ShowKapjaktofeladokonyvbeDlg(QObject *pOwner, int nUser, qint64 feladokonyvID);
