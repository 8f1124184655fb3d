#pragma once
// FoszamFoadatokLap: the page "Főszám főadatai" of the registration window: the case's main data:
// its number, party, subject, officer and who started the procedure. The party is picked through
// "..." beside it (Ctrl+U): the client or the legal person picker; the party list behind its
// combo stands on the party, and the subject's macros follow it.

#include "registry/ui/registration/IktatasValasztok.h"

#include <QWidget>

struct FoszamKeresoListak;

#include <functional>
#include <memory>

class ActionList;
class DataSource;
class Dataset;
class DatasetError;
class QAction;
class QMenu;

namespace Ui {
class FoszamFoadatokLap;
}

// What the party's pickers need of the window.
struct FoszamPartnerKornyezet {
    ActionList *akciok = nullptr;
    QWidget *ablak = nullptr; // the pickers' owner
    int userID = 0;
    // Sets a column of the case as a value of the window's own (not typed).
    std::function<void(const QString &mezo, const QVariant &ertek)> mezoIr;
    std::function<void(const DatasetError &)> hiba;
    // The window's pickers, read when they are needed (empty: the pickers' windows).
    const IktPartnerValaszto *ugyfelValaszto = nullptr, *jogiSzemelyValaszto = nullptr;
};

class FoszamFoadatokLap : public QWidget {
    Q_OBJECT
public:
    explicit FoszamFoadatokLap(QWidget *parent = nullptr);
    ~FoszamFoadatokLap() override;

    const Ui::FoszamFoadatokLap &ui() const { return *m_ui; }
    // Binds the page's fields to the case list (ds) and its combos to the window's look-up lists.
    void kotes(DataSource *ds, const FoszamKeresoListak &k);

    // The party list, its pop-up and its actions over the case's row.
    void partnerBekotes(DataSource *ugy, FoszamPartnerKornyezet k);
    // The client and the legal-person pickers of the pop-up.
    void UgyfelValasztas();
    void JogiSzemelyValasztas();
    Dataset *quUgyfel = nullptr;
    QMenu *popupUgyfel = nullptr;
    QAction *ActUgyfelValaszt = nullptr, *ActUgyfelek = nullptr, *ActJogiSzemelyek = nullptr;

private:
    void partnerValasztva(qint64 ugyfel, qint64 jogiSzemely);
    QVariant ertek(const char *mezo) const;

    std::unique_ptr<Ui::FoszamFoadatokLap> m_ui;
    Dataset *m_ugy = nullptr;
    FoszamPartnerKornyezet m_k;
};
