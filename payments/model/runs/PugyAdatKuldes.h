#pragma once
// The folder the bank transfer files go to: the finance settings' folder, or the one the user
// picks when the settings ask for it each time; a missing folder on a removable or hot-plug
// device is asked for, a missing ordinary folder is created after a question. The questions go
// through the caller's Kerdesek, so this runs below the windows.

#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace PugyRun {

class AdatKuldesKerdesek {
public:
    virtual ~AdatKuldesKerdesek() = default;
    // The folder picker "Adatküldés könyvtára:" starting at folder; false when cancelled.
    virtual bool mappaValasztas(QString &folder) = 0;
    // A question with OK and Cancel; true for OK.
    virtual bool megerosites(const QString &text) = 0;
    // An error box.
    virtual void hiba(const QString &text) = 0;
    // An information box (a written file's note).
    virtual void tajekoztatas(const QString &text) { Q_UNUSED(text); }
};

// Whether a folder lies on a removable or hot-plug device (IsRemovableDrive by default).
using CserelhetoTeszt = std::function<bool(const QString &folder)>;

// The folder of the transfer files, with a trailing "/", in folder; false when the picker was
// cancelled or the folder is not there after the questions (the writer then writes nothing).
bool GetAdatKuldesFolder(const QSqlDatabase &db, AdatKuldesKerdesek &kerdesek, QString &folder,
                         const CserelhetoTeszt &cserelheto = {});

// The folder of the postal clearing centre's file, with a trailing "/": the settings' folder, or
// the picker's choice when the settings ask for it each time (Cancel keeps the settings' folder).
QString SelectAdatKuldesFolder(const QSqlDatabase &db, AdatKuldesKerdesek &kerdesek);

// The note before a transfer file (original or copy) is written to folder, for a folder on a
// removable device or an ordinary one.
QString DiskettePromptText(bool cserelheto, bool eredeti, const QString &folder);
// The note after a transfer file was written to path.
QString FileDoneText(bool cserelheto, bool eredeti, const QString &path);

} // namespace PugyRun
