/*
 * Builds the about window in code and fills it from the version data of the running executable.
 * The constructor lays out the labels with placeholder texts, then calls FormCreate, which
 * replaces them with what GetVersionInfo returns. The button closes with QDialog's accepted
 * result, while Escape and the window's close button go through reject and give 2.
 */
#include "common/base/About.h"

#include "common/base/Version.h"
#include "platform/ui/WindowHost.h"

#include <QCoreApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QVBoxLayout>

// A widget owner gives its top-level window as parent; a null owner, or one that is no widget,
// falls back to the main window.
TfrmAbout::TfrmAbout(QObject *pOwner)
    : QDialog(qobject_cast<QWidget *>(pOwner) ? qobject_cast<QWidget *>(pOwner)->window() : mainWindow())
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Névjegy"));
    setWindowFlags(windowFlagsFor(bsDialog, biSystemMenu, true));
    QFont base = font();
    base.setFamily(QStringLiteral("MS Sans Serif"));
    setFont(base);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setFrameShadow(QFrame::Sunken);
    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setAlignment(Qt::AlignCenter);
    lProductName = new QLabel(QStringLiteral("Product Name"), Panel1);
    lProductName->setObjectName(QStringLiteral("lProductName"));
    QFont productFont(QStringLiteral("Times New Roman"));
    productFont.setPixelSize(24);
    productFont.setBold(true);
    lProductName->setFont(productFont);
    lProductName->setAlignment(Qt::AlignCenter);
    lProductName->setWordWrap(true);
    lVersion = new QLabel(QStringLiteral("Version"), Panel1);
    lVersion->setObjectName(QStringLiteral("lVersion"));
    QFont versionFont(QStringLiteral("MS Sans Serif"));
    versionFont.setPixelSize(13);
    // Copied before it is made bold, so versionFont stays normal for the build label.
    QFont boldVersionFont = versionFont;
    boldVersionFont.setBold(true);
    lVersion->setFont(boldVersionFont);
    lVersion->setAlignment(Qt::AlignCenter);
    lBuild = new QLabel(QStringLiteral("Build"), Panel1);
    lBuild->setObjectName(QStringLiteral("lBuild"));
    lBuild->setFont(versionFont);
    lBuild->setAlignment(Qt::AlignCenter);
    lCopyright = new QLabel(QStringLiteral("Copyright"), Panel1);
    lCopyright->setObjectName(QStringLiteral("lCopyright"));
    lCopyright->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lCopyright->setWordWrap(true);

    auto *panelLayout = new QVBoxLayout(Panel1);
    panelLayout->addWidget(ProgramIcon);
    panelLayout->addWidget(lProductName);
    panelLayout->addWidget(lVersion);
    panelLayout->addWidget(lBuild);
    panelLayout->addStretch();
    panelLayout->addWidget(lCopyright);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::StyledPanel);
    Panel2->setFrameShadow(QFrame::Sunken);

    OKButton = new QPushButton(QStringLiteral("Bezárás"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1, 1);
    layout->addWidget(Panel2);
    layout->addLayout(buttons);

    // Runs after the layout because it writes into the labels created above.
    FormCreate();
    OKButton->setFocus();
}

void TfrmAbout::FormCreate()
{
    QString language;
    QString characterSet;
    QString version;
    QString build;
    QStringList lines;
    GetVersionInfo(QCoreApplication::applicationFilePath(), language, characterSet, lines, version, build);
    if (lines.size() > 9)
        lProductName->setText(lines.at(9));
    lVersion->setText(AboutVersionPrefix + version);
    lBuild->setText(AboutBuildPrefix + build);
    if (lines.size() > 5)
        lCopyright->setText(lines.at(5));
}

// QDialog's own reject would give 0; the result here is 2, distinct from the 1 of accept.
void TfrmAbout::reject()
{
    done(2);
}
