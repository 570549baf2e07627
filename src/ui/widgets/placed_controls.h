#pragma once

#include <QFont>
#include <QString>

class QCheckBox;
class QDialog;
class QPushButton;
class QWidget;

namespace lw {

// Each control gets, as its object name, its name in the window's description, by which
// tests and style sheets find it; layouts give it its place.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Tahoma where it is installed; a close relative elsewhere.
QFont tahomaFont(int pixelSize, bool bold = false, bool underline = false);
// Tahoma, else a face as narrow as it, for texts that were set to fill Tahoma's widths.
QFont narrowTahomaFont(int pixelSize, bool bold = false);

QCheckBox* checkBox(const char* name, const QString& caption, QWidget* parent);

// The default button "OK" (object name cmdOK) that accepts `dialog`.
QPushButton* okButton(QDialog* dialog);

} // namespace lw
