#pragma once
// The book selector and the open/closed decision the two collective windows share.

#include <QtGlobal>

class Dataset;
class GyujtoFoszamService;
class QComboBox;

// The year's books into qu and the selector cb (the user's own books unless minden); the first
// one is chosen.
void GyujtoKonyvekToltese(Dataset *qu, QComboBox *cb, const GyujtoFoszamService &gy, int ev, bool minden, int userId);

// Whether the window may write: the year is open and the chosen book (if any) is not closed.
bool GyujtoKonyvNyitott(Dataset *qu, qint64 konyv, bool evNyitott);
