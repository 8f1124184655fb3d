#pragma once
// The tips' ini file: one section per tip counting its showings (Number, Endnumber, Check,
// First) and naming its text file (FILENAME). The file "<program>tipp.ini" lives in the user's
// data folder; the tip texts are read from the program's folder.

#include "platform/files/IniFile.h"

#include <QString>

class ShowtipService {
public:
    // "<program file name without extension>tipp.ini" in the user's data folder.
    static QString TippIniFajl();

    explicit ShowtipService(const QString &iniFajl = TippIniFajl());

    // The showing rule for the section; the check box takes *check (read from Check). With
    // reset the counters start again (Check from javitasVisible). The file is saved.
    bool Mutatando(const QString &section, bool reset, bool javitasVisible, bool *check);
    // The tip's text file: empty when FILENAME is empty (then the section's name + ".txt" is
    // written as FILENAME), else its name in the program's folder.
    QString SzovegFajl(const QString &section, const QString &programFolder);
    // Closing: Check takes the check box's state.
    void Bezaras(const QString &section, bool check);

    const IniFile &ini() const { return m_ini; }

private:
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    void save();

    IniFile m_ini;
};
