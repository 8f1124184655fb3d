#pragma once
// TFrameUtalasPenzintezetek: the settings of one payout run on the first tab of both run
// windows. The left panel holds the debit date, the daily sequence (spin arrows only), the
// office account that pays with its identifier, the lists to print and "Kerekítés"; the right
// holds the page of the transfer kind, captioned with its name (kind 6 on the postal clearing
// centre's page, captioned "Volksbank"). WriteFiles checks the settings and has the kind's
// writer write its files over the run's rows; the rows are claimed by the run beforehand and
// nothing here stamps them. The settings are kept per run window in the program's settings key.

#include "payments/model/runs/PugyPenzintezet.h"
#include "payments/model/runs/PugyRun.h"

#include <QFrame>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include "platform/ui/DesignerForm.h"
#include "ui_FrameUtalasPenzintezetek.h"

class QComboBox;
class QProgressBar;
class SettingsKey;

class TFrameUtalasPenzintezetek : public QFrame, public DesignerForm<Ui::TFrameUtalasPenzintezetek> {
    Q_OBJECT
public:
    // The rows a run writes: a statement over the payment views with its bound values, the
    // column of the run's amount, and the run that holds the rows.
    struct FajlLista {
        QString sql;
        QVariantList binds;
        QString osszegMezo;
        qint64 runId = 0;
    };

    explicit TFrameUtalasPenzintezetek(QWidget *parent = nullptr);

    // Fills the frame for the kind: the user, the program's key and the run window's section.
    void LoadPenzintezetSettings(const QSqlDatabase &db, const PugyRun::UtalasTipus &tipus, int userId,
                                 SettingsKey *key, const QString &section);
    void SavePenzintezetSettings();
    // True when the kind's files were written; false after the message of what stopped it.
    bool WriteFiles(const FajlLista &lista, bool osszesitett, QProgressBar *progress);
    // Any list chosen for the kind; none and uzenet: "Nem választott ki nyomtatványt!".
    bool HasSelectedList(bool uzenet);
    QString GetKifizetoNeve() const;
    void ShowAtadAtv(bool on);
    bool IsAtadAtv() const;
    void CheckOsszesito();
    // The chosen office account; an empty one when none is chosen.
    PugyRun::HivatalSzamla Szamla() const;

private:
    int oldal() const;
    void szamlakTolt(int valasztott);
    void szamlaValtozott();
    void szamlaValaszto();
    static void jogcimekTolt(QComboBox *box, const QList<PugyRun::CsoportosJogcim> &jogcimek, const QString &kod);
    static QString kod(const QComboBox *box);
    PugyRun::PenzintezetBeallitas beallitas() const;
    bool hiba(const QString &text, QWidget *focus);

    QSqlDatabase m_db;
    PugyRun::UtalasTipus m_tipus;
    QList<PugyRun::HivatalSzamla> m_szamlak;
    int m_userId = 0;
    SettingsKey *m_key = nullptr;
    QString m_section;
};
