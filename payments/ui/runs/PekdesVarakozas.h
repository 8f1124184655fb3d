#pragma once
// The modal wait while the postal clearing centre's encryption program runs: it closes by
// itself when the program ends; "Mégse" (or Esc, or closing the window) asks "Leállítja a
// titkosító programot?" and, on Yes, ends the program. Our own folder stays as it is: the
// program gets its working folder.

#include "payments/model/runs/PugyIrasSor.h"

#include <QDialog>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include "platform/ui/DesignerForm.h"
#include "ui_PekdesVarakozas.h"

class TfrmPekdesVarakozas : public QDialog, public DesignerForm<Ui::TfrmPekdesVarakozas> {
    Q_OBJECT
public:
    TfrmPekdesVarakozas(const QString &program, const QStringList &args, const QString &folder,
                        QWidget *parent = nullptr);
    ~TfrmPekdesVarakozas() override;

    // Starts the program and waits modally until it ends or the user stops it.
    PugyRun::IrasKezelo::Futas futtat();

public Q_SLOTS:
    void reject() override;

private:
    QProcess m_process;
    bool m_leallitva = false;
};

// The caller's side of a transfer-file writer in the windows: the folder picker
// "Adatküldés könyvtára:", the progress bar, the list's controls and the modal wait.
class UtalasIrasKezelo : public PugyRun::IrasKezelo {
public:
    explicit UtalasIrasKezelo(QWidget *parent = nullptr)
        : m_parent(parent)
    {
    }
    std::function<void()> lepesKor; // one row written
    std::function<void(bool)> vezerlokKor; // the list's controls released (true) or frozen

    bool mappaValasztas(QString &folder) override;
    void lepes() override;
    void vezerlok(bool szabad) override;
    Futas varakozva(const QString &program, const QStringList &args, const QString &folder) override;

private:
    QWidget *m_parent;
};
