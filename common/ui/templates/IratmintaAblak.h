#pragma once
// What the template chooser and the template manager share: the template file's open dialog,
// the two settings both windows keep, "KulsoSzovegszerkeszto" and "IratmintaPath", the
// external-editor command and the preview of a template's text.

#include <QString>
#include <functional>

class ActionList;
class QAction;
class QCheckBox;
class QTextEdit;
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

// Reads the settings (bRead) into the external-editor command and the folder, or writes the
// command's state.
void IratmintaBeallitasok(SettingsKey &key, bool bRead, QAction *kulso, QString &folder);

// "Külső szövegszerkesztő": a checkable command of list, kept in step with box.
QAction *KulsoSzerkesztoAkcio(ActionList *list, QCheckBox *box);

// The preview of the template fileName of folder: cleared, then its text when it has any.
void IratmintaElonezet(QTextEdit *view, const QString &folder, const QString &fileName);
