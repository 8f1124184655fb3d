#pragma once
// The ways of "Új" of the registration window's case and document lists: "Új" itself (the direct
// way or its pop-up, as the setting says), the direct one, from a template and, when offered,
// from the incoming post and in a batch.

#include <functional>

class QAction;
class QMenu;
class TfrmFoszamosIktatas;

struct FoszamUjModok {
    QAction *uj, *kozvetlen, *sablonbol, *bejott, *kotegelt;
    const bool *kozvetlenBeallitas;
    QMenu *menu;
    std::function<void()> ujFv, sablonFv, bejottFv, kotegeltFv;
};

void foszamUjModokBekotese(TfrmFoszamosIktatas &w, const FoszamUjModok &m);
