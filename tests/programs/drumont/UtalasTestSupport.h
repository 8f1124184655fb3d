#pragma once
// What the payout run windows' tests share: message boxes answered and kept, the run's question
// recognised, and the clerk's steps in the single-item window.

#include "tests/programs/drumont/DrumontTestSupport.h"

#include "payments/ui/runs/BasePugyUtalas.h"
#include "payments/ui/runs/FrameCheckTamogatasJogcim.h"
#include "payments/ui/runs/FrameUtalasLevalogatas.h"
#include "payments/ui/runs/FrameUtalasPenzintezetek.h"
#include "platform/core/MessageBox.h"
#include "tests/support/TestEvents.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QString>
#include <QStringList>
#include <functional>

// Every box answered by valasz (OK when it gives 0), its text kept.
class Dobozok {
public:
    explicit Dobozok(std::function<int(const QString &)> valasz = {})
        : m_valasz(std::move(valasz))
    {
        m_elozo = setMessageBoxHandler([this](const MessageBoxRequest &r) {
            szovegek << r.text;
            const int v = m_valasz ? m_valasz(r.text) : 0;
            return v ? v : IDOK;
        });
    }
    ~Dobozok() { setMessageBoxHandler(m_elozo); }
    Dobozok(const Dobozok &) = delete;
    Dobozok &operator=(const Dobozok &) = delete;

    QStringList szovegek;

private:
    std::function<int(const QString &)> m_valasz;
    MessageBoxHandler m_elozo;
};

inline bool kerdes(const QString &text)
{
    return text.startsWith(QStringLiteral("Most ellenőrizze a létrejött dokumentumokat!"));
}

// "Pénzügy / Utalás / Egyszerű utalás" and the entry, by clicks; the window it brings forward.
inline TfrmBasePugyUtalas *nyitEgyszeruUtalas(TfrmMainDrumont &w, const QString &entry)
{
    EXPECT_TRUE(chooseByClicks(w.MainMenu1,
                               {QStringLiteral("Pénzügy"), QStringLiteral("Utalás"), QStringLiteral("Egyszerű utalás")},
                               entry));
    TfrmBasePugyUtalas *form = nullptr;
    EXPECT_TRUE(
        testwait::until([&] { return (form = qobject_cast<TfrmBasePugyUtalas *>(w.ActiveMDIChild())) != nullptr; }));
    return form;
}

// Every legal title checked, then "Lekérdezés".
inline void lekerdezMinden(TfrmBasePugyUtalas *f)
{
    QTest::mouseClick(f->Lekerdezes->FrameCheckTamogatasJogcim1->btnTLMinden, Qt::LeftButton);
    QTest::mouseClick(f->Lekerdezes->btnLekerdezes, Qt::LeftButton);
}

// The OTP branch settings: the first account and group-order title, the day's serial moved up
// by napiLepes arrows, the handover list when atado.
inline void otpFiokBeallitas(TfrmBasePugyUtalas *f, int napiLepes = 1, bool atado = true)
{
    TFrameUtalasPenzintezetek *a = f->Allomany;
    a->dbluSzamlaszam->setFocus();
    QTest::keyClick(a->dbluSzamlaszam, Qt::Key_Down);
    a->DBLuCB_fiok_csop->setFocus();
    QTest::keyClick(a->DBLuCB_fiok_csop, Qt::Key_Down);
    a->edtNapiSorszam->setFocus();
    for (int i = 0; i < napiLepes; ++i)
        QTest::keyClick(a->edtNapiSorszam, Qt::Key_Up);
    tick(a->cbAtadoJegyzek, atado);
}

// The item records ("88000") of an OTP branch file: payee id and amount, as "id amount".
inline QStringList otpFiokTetelek(const QByteArray &fajl)
{
    QStringList out;
    for (const QByteArray &sor : fajl.split('\n'))
        if (sor.startsWith("88000"))
            out << QString::fromLatin1(sor.mid(42, 20)).trimmed() + QLatin1Char(' ')
                    + QString::number(sor.mid(12, 14).toLongLong());
    return out;
}
