#include "common/ui/templates/IratmintaAblak.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/SaveFileDialog.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "platform/settings/SettingsKey.h"

#include <QFileDialog>

QString ChooseIratmintaFile(QWidget *parent, const QString &folder, const QString &filters,
                            const QString &defaultSuffix)
{
    if (IratmintaFileChooser)
        return IratmintaFileChooser(parent, folder, filters);
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDirectory(folder);
    dialog.setNameFilters(DialogFilters(filters).split(QStringLiteral(";;")));
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

IratmintaBeallitas ReadIratmintaBeallitas(const SettingsKey &key)
{
    IratmintaBeallitas b;
    b.kulso = key.readBool(ProgramSettingsSection, QStringLiteral("KulsoSzovegszerkeszto"), false);
    b.folder = IratmintaFolderOf(key.readString(ProgramSettingsSection, QStringLiteral("IratmintaPath")));
    return b;
}

void WriteKulsoSzovegszerkeszto(SettingsKey &key, bool kulso)
{
    key.writeBool(ProgramSettingsSection, QStringLiteral("KulsoSzovegszerkeszto"), kulso);
}
