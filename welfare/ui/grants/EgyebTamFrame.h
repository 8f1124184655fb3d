#pragma once
// TframeEgyebTam: the client's other grants on the grant window's "Egyéb ellátás" page (none that
// ended before last year, never kind 4000, the current grant left out), read only.

#include "common/ui/lists/SelectFrame.h"

#include <QDate>
#include <QVariant>
#include <functional>

class TframeEgyebTam : public TframeSelect {
    Q_OBJECT
public:
    explicit TframeEgyebTam(QWidget *parent = nullptr);

    // The day whose year the list counts from; tests replace it.
    static inline std::function<QDate()> Ma;

    void Open(int nUserID) override;
    // Reloads the list for the client and the grant unless both are the ones loaded last.
    void RefreshTable(const QVariant &nUgyfelID, const QVariant &nFelvetelID);

private:
    QVariant m_ugyfel;
    QVariant m_felvetel;
    bool m_betoltve = false;
};
