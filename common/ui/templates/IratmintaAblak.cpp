/*
 * Wraps the file dialog, the settings and the preview in functions that work on what the caller
 * passes in: the action, the folder string and the text view stay the caller's. Reading goes
 * through ReadIratmintaBeallitas, which resolves the stored folder text before it is handed on.
 * Writing covers the editor choice alone.
 */
#include "common/ui/templates/IratmintaAblak.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/SaveFileDialog.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/model/templates/IratmintaService.h"
#include "platform/ui/ActionList.h"
#include "platform/settings/SettingsKey.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QTextEdit>

QString ChooseIratmintaFile(QWidget *parent, const QString &folder, const QString &filters,
                            const QString &defaultSuffix)
{
    // A set chooser replaces the dialog entirely; it gets the filters unconverted and does not see
    // defaultSuffix.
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

void IratmintaBeallitasok(SettingsKey &key, bool bRead, QAction *kulso, QString &folder)
{
    if (bRead) {
        const IratmintaBeallitas b = ReadIratmintaBeallitas(key);
        kulso->setChecked(b.kulso);
        folder = b.folder;
    } else {
        // Only the check is stored; folder is not written back, so saving leaves IratmintaPath as
        // it was.
        WriteKulsoSzovegszerkeszto(key, kulso->isChecked());
    }
}

QAction *KulsoSzerkesztoAkcio(ActionList *list, QCheckBox *box)
{
    QAction *a = list->addAction(QStringLiteral("aKulso"), QStringLiteral("Külső szövegszerkesztő"));
    a->setToolTip(QStringLiteral("Külső szövegszerkesztő (MS Word) használata"));
    a->setCheckable(true);
    // The two connections do not loop, because toggled is emitted only when the checked state
    // really changes.
    QObject::connect(a, &QAction::toggled, box, &QCheckBox::setChecked);
    QObject::connect(box, &QCheckBox::toggled, a, &QAction::setChecked);
    return a;
}

void IratmintaElonezet(QTextEdit *view, const QString &folder, const QString &fileName)
{
    // Cleared first, so a template without text does not leave the previous one's text showing.
    view->clear();
    const QString text = IratmintaService::PreviewText(folder, fileName);
    if (!text.isEmpty())
        view->setPlainText(text);
}
