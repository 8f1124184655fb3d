#pragma once
// What the payout run windows' tests share: message boxes answered and kept, and the run's
// question recognised.

#include "platform/core/MessageBox.h"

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

