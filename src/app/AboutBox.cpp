/*
 * Builds the modal About dialog: the product name with its version, a logo, two lines of function
 * text, the DLL version text, and a construction picture that is visible only for prerelease
 * versions. Whether the product name equals the one compared below picks the texts, logo and
 * colours. All widgets sit in an inner frame laid out as a header row, the function text and a
 * footer row with the OK button.
 */
#include "app/AboutBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/Localisation.h"
#include "base/ProgramInfo.h"
#include "base/Version.h"
#include "bus/BusTexts.h"
#include "widgets/DialogSupport.h"

namespace orvo {

// The version comes from the build constants, not from anything read at run time.
ProgrammVersion BuildVersion() {
    return {build::VersionMajor, build::VersionMinor, build::VersionRevision};
}

frm_SoftInfo::frm_SoftInfo(QWidget* parent, ProgrammVersion version, const QString& produktName)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint),
      frm_Innen(new QFrame(this)),
      lbl_Prog(new QLabel(frm_Innen)),
      pic_LOGO(new QLabel(frm_Innen)),
      lbl_Function(new QLabel(frm_Innen)),
      lbl_dll_Version(new QLabel(frm_Innen)),
      pic_Construction(new QLabel(frm_Innen)),
      btn_Ok(new QPushButton(Text(200), frm_Innen)) {
    // An empty name falls back to ProduktName(). Only an exact match of the resulting name selects
    // the first set of texts, logo and grey colours.
    const QString produkt = produktName.isEmpty() ? ProduktName() : produktName;
    const bool orvo = produkt == QLatin1String("OrvoKonfig");
    // The style sheet below selects frm_Innen, lbl_Prog, lbl_Function and lbl_dll_Version by these
    // object names, so renaming any of them loses its colours.
    setObjectName(QStringLiteral("frm_SoftInfo"));
    frm_Innen->setObjectName(QStringLiteral("frm_Innen"));
    lbl_Prog->setObjectName(QStringLiteral("lbl_Prog"));
    pic_LOGO->setObjectName(QStringLiteral("pic_LOGO"));
    lbl_Function->setObjectName(QStringLiteral("lbl_Function"));
    lbl_dll_Version->setObjectName(QStringLiteral("lbl_dll_Version"));
    pic_Construction->setObjectName(QStringLiteral("pic_Construction"));
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    setWindowTitle(produkt);
    setModal(true);

    lbl_Prog->setText(produkt + QLatin1Char(' ') +
                      VersionText(version.major, version.minor, version.revision));
    QFont prog(QStringLiteral("Arial"));
    prog.setPointSizeF(16.5);
    prog.setBold(true);
    prog.setItalic(true);
    lbl_Prog->setFont(prog);
    lbl_Function->setText(LabelText(orvo ? Text(991) + QLatin1Char('\n') + Text(992)
                                         : Text(993) + QLatin1Char('\n') + Text(994)));
    QFont funktion(QStringLiteral("Arial"));
    funktion.setPointSizeF(9);
    lbl_Function->setFont(funktion);
    // Plain text, so the translated lines are shown as they are and never taken as rich text.
    lbl_Function->setTextFormat(Qt::PlainText);
    lbl_dll_Version->setText(DllVersionText());
    QFont klein(QStringLiteral("Arial"));
    klein.setPointSizeF(7.5);
    lbl_dll_Version->setFont(klein);
    pic_LOGO->setPixmap(QPixmap(orvo ? QStringLiteral(":/icons/logo-orvo.png")
                                     : QStringLiteral(":/icons/logo-pamo.png")));
    pic_Construction->setPixmap(QPixmap(QStringLiteral(":/icons/construction.png")));
    // The picture stays hidden unless IstVorabversion reports a prerelease for the major and
    // revision numbers.
    pic_Construction->setVisible(IstVorabversion(version.major, version.revision));

    // The maker's second product shows itself in white on dark blue.
    const QString farben = orvo ? QStringLiteral("background-color: rgb(192, 192, 192);")
                                : QStringLiteral("background-color: rgb(0, 0, 128);");
    // For the second product, the labels get white or light grey text so that they stay readable
    // on the dark blue background.
    setStyleSheet(QStringLiteral("QDialog, QFrame#frm_Innen { %1 }").arg(farben) +
                  (orvo ? QString()
                        : QStringLiteral("QLabel#lbl_Prog, QLabel#lbl_Function { color: white; }"
                                         "QLabel#lbl_dll_Version { color: rgb(192, 192, 192); }")));
    frm_Innen->setFrameShape(QFrame::StyledPanel);

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(lbl_Prog);
    kopf->addSpacing(24);
    kopf->addWidget(pic_LOGO);
    kopf->addStretch();
    kopf->addWidget(pic_Construction);
    auto* fuss = new QHBoxLayout;
    fuss->addWidget(lbl_dll_Version, 0, Qt::AlignBottom);
    fuss->addStretch();
    fuss->addWidget(btn_Ok);
    auto* innen = new QVBoxLayout(frm_Innen);
    innen->addLayout(kopf);
    innen->addSpacing(12);
    innen->addWidget(lbl_Function);
    innen->addSpacing(18);
    innen->addLayout(fuss);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(10, 7, 10, 7);
    aussen->addWidget(frm_Innen);
    connect(btn_Ok, &QPushButton::clicked, this, &QDialog::accept);
    // Set after all widgets and layouts are in place, so the size hint covers them all. The dialog
    // cannot then be resized.
    setFixedSize(sizeHint());
}

}  // namespace orvo
