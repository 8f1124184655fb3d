#pragma once
// The welfare grant window's printouts: the decision letter (the window's aHatarozatNyomtatas
// and its bottom-bar button), the register sheet, the client's detailed master sheet and the
// master sheets of every client of the list. Made by the window once its actions exist.

#include <QList>
#include <QObject>

class QAction;
class QPushButton;
class TfrmTamFelvSz;

class TamFelvSzNyomtatas : public QObject {
public:
    explicit TamFelvSzNyomtatas(TfrmTamFelvSz &w);

    // "Nyilvántartó lap...", "Részletes törzslap" and "Összes törzslap".
    QAction *aNyilvantartoLap = nullptr, *aReszletesTorzslap = nullptr, *aOsszesTorzslap = nullptr;
    // "&Határozat nyomtatás" of the bottom bar, following the window's action.
    QPushButton *btnHatarozatNyomtatas = nullptr;
    // The decision letter of the current grant from a template.
    void HatarozatNyomtatas();
    // The current grant's register sheet in the preview.
    void NyilvantartoLap();
    // The current client's detailed master sheet in the preview.
    void ReszletesTorzslap();
    // The master sheets of every client of the list to the printer, after the count's question.
    void OsszesTorzslap();
    // The distinct clients of the list as it is filtered: its statement without the order and
    // the row limit, with the same values.
    QList<int> ListaUgyfelei() const;

private:
    bool vanSor() const;
    TfrmTamFelvSz &m_w;
};
