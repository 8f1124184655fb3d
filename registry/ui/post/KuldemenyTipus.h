#pragma once
// TframeKuldemenyTipus: the mail kind and special services of a dispatch-book entry as the
// outgoing letters window and the recipients wizard place them. Its parts stand apart so that a
// host can put each on its own page: the two check lists (pnlListak), the cash-on-delivery and
// value panels side by side (pnlKiegeszitok), the notification page with the two notification
// panels (tsErtesites) and the postage (pnlBermentesites). The rules are PostaiSzolgaltatasSzabalyok's;
// the frame shows the items, their checks and states, opens the panels and keeps the channels.
//
// Letters mode: items change only while the entry is edited and not posted, the entry's link rows
// are loaded, a channel choice clears the other channel's address. Wizard mode: every service row
// is offered, items are always enabled, the channels start on "Elektronikus levélben" and a choice
// changes no address; the fees and amounts take the numeric edit's keys and decimal comma.

#include "platform/core/Currency.h"
#include "platform/ui/TulvoEdit.h"
#include "registry/model/post/PostaiSzolgaltatasSzabalyok.h"

#include <QList>
#include <QWidget>

#include <array>
#include <memory>
#include "platform/ui/DesignerForm.h"
#include "ui_KuldemenyTipus.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

class TframeKuldemenyTipus : public QWidget, public DesignerForm<Ui::TframeKuldemenyTipus> {
    Q_OBJECT
public:
    using Mod = PostaiSzolgaltatasSzabalyok::Mod;
    // The two notification channels.
    enum Ertesites { Cimzett = 0, Felado = 1 };

    // What a list item carries: its kind or service, the entry's active link row (0 when none),
    // the entry and the post code.
    enum ElemAdat { ElemID = Qt::UserRole, ElemKapcsoloID, ElemTetelID, ElemPostaKod };

    explicit TframeKuldemenyTipus(QWidget *parent = nullptr);
    ~TframeKuldemenyTipus() override;

    // Fills the lists for the mode on the program's connection; the user opens the calculator.
    // Raises DatasetError.
    void Inicializal(Mod mod, int userID);
    PostaiSzolgaltatasSzabalyok &szabalyok() { return *m_szabalyok; }

    // Letters mode: the entry's state changed (rule 3); the radio groups, fees and "..." follow it.
    void AllapotValtozas(bool szerkesztes, bool postazva);
    // Letters mode: the entry's link rows as checks (rule 6). Raises DatasetError.
    void TetelBetoltes(qint64 tetelID);
    // The entry is an ordinary letter (letters mode: no cash-on-delivery or value panel).
    void SetKozonseges(bool kozonseges);

    // A notification channel: "E", "T" or what the entry holds; its address.
    QString Csatorna(Ertesites e) const { return m_csatorna[e]; }
    void SetCsatorna(Ertesites e, const QString &csatorna);
    QString Cim(Ertesites e) const;
    void SetCim(Ertesites e, const QString &cim);

    // The four fees and the total; an empty fee counts as 0.
    enum Dij { Sulydij = 0, Kulonszolgdij, UvKuldottdij, Egyebdij };
    Currency DijErtek(Dij d) const;
    void SetDij(Dij d, Currency c);
    Currency Osszesen() const { return m_osszesen; }
    void SetOsszesen(Currency c);

    // The notification page is shown.
    bool ErtesitesLapLathato() const;

    // By Ertesites.
    std::array<QGroupBox *, 2> rgCsatorna{};
    std::array<QRadioButton *, 2> rbEmail{}, rbSms{};
    std::array<QLineEdit *, 2> edErtcim{};
    // Numeric edits; in the letters window their own amount rules (a validator) stand in for the
    // numeric key filter.
    // By Dij.
    std::array<TTulvoEdit *, 4> edDij{};
    std::array<QPushButton *, 4> btnDij{};

Q_SIGNALS:
    // The notification page is to be shown or hidden.
    void ertesitesLapValtozott(bool lathato);
    // The total changed.
    void osszesenValtozott(Currency osszesen);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The items' checks, states and fonts from the rules, then the panels.
    void mutat();
    void panelek();
    void kattintas(QListWidget *lista, QListWidgetItem *item);
    void csatornaValasztas(Ertesites e, const QString &csatorna);
    void szamol();
    void kalkulator(Dij d);
    bool szerkesztheto() const;
    QList<TTulvoEdit *> szamMezok() const;

    std::unique_ptr<PostaiSzolgaltatasSzabalyok> m_szabalyok;
    int m_userID = 0;
    bool m_szerkesztes = false;
    bool m_postazva = false;
    bool m_kozonseges = false;
    bool m_beallit = false;
    bool m_ertesitesLap = false;
    QString m_csatorna[2];
    Currency m_osszesen;
};
