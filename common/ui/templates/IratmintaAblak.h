#pragma once
// What the template chooser and the template manager share: the template file's open dialog
// and the two settings both windows keep, "KulsoSzovegszerkeszto" and "IratmintaPath".

#include <QString>
#include <functional>

class QWidget;
class SettingsKey;

// The open dialog of a template file, starting in folder; filters in the "Név|*.x|..." form,
// the file must exist. The chosen file, or empty. Tests set IratmintaFileChooser.
inline std::function<QString(QWidget *parent, const QString &folder, const QString &filters)> IratmintaFileChooser;
QString ChooseIratmintaFile(QWidget *parent, const QString &folder, const QString &filters,
                            const QString &defaultSuffix);

// The settings of section "Settings": the external-editor check ("KulsoSzovegszerkeszto",
// default false) and the template folder ("IratmintaPath", as IratmintaFolderOf resolves it).
struct IratmintaBeallitas {
    bool kulso = false;
    QString folder;
};
IratmintaBeallitas ReadIratmintaBeallitas(const SettingsKey &key);
void WriteKulsoSzovegszerkeszto(SettingsKey &key, bool kulso);
