#pragma once

#include <QString>
#include <QVariant>

class QLabel;

// Puts ShowNyugdijKorInfo(Nev, szulDatum) into the label.
void ShowNyugdijKorInfo(QLabel *label, const QString &Nev, const QVariant &szulDatum);
// Sets the captions of the six income category labels (a null label is skipped).
void SetJovedelemCaptions(QLabel *MV, QLabel *TS, QLabel *TP, QLabel *NY, QLabel *ONK, QLabel *E);
