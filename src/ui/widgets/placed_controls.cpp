/*
 * Builds the fonts and small controls that windows share. The controls pass through named(), so
 * they carry an object name, and are created as children of the widget passed in, which then owns
 * them.
 */
#include "ui/widgets/placed_controls.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>

namespace lw {

QFont tahomaFont(int pixelSize, bool bold, bool underline)
{
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

QFont narrowTahomaFont(int pixelSize, bool bold)
{
    QFont font = tahomaFont(pixelSize, bold);
    // Replaces the whole family list, so DejaVu Sans, which runs wider than Tahoma, is no longer a
    // fallback; the size and weight set above stay.
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")});
    return font;
}

QCheckBox* checkBox(const char* name, const QString& caption, QWidget* parent)
{
    return named(new QCheckBox(caption, parent), name);
}

QPushButton* okButton(QDialog* dialog)
{
    auto* button = named(new QPushButton(QCoreApplication::translate("lw::PlacedControls", "OK"), dialog), "cmdOK");
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
    return button;
}

} // namespace lw
