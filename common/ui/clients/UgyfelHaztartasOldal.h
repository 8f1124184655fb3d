#pragma once
// The contract of the client's household page ("Háztartás"), which the client window hosts.
// The page itself (the household frame) lives above the client register and is installed at
// program start through TfrmUgyfel::setHaztartasOldalGyar; without one the page stays empty.
//   widget()          the page's widget, laid into the window's household tab
//   openUgyfel(id)    shows the client's household (0 or null: no client); the same client
//                     again reads nothing

#include <QVariant>

class QWidget;

class UgyfelHaztartasOldal {
public:
    virtual ~UgyfelHaztartasOldal() = default;

    virtual QWidget *widget() = 0;
    virtual void openUgyfel(const QVariant &ugyfelId) = 0;
};
