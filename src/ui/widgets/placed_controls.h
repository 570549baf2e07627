#pragma once

#include <QFont>
#include <QString>

class QCheckBox;
class QDialog;
class QPushButton;
class QWidget;

namespace lw {

// The windows have fixed layouts: each control gets its place in pixels and, as its object
// name, its name in the window's description, by which tests and style sheets find it.
template <typename Widget>
Widget* named(Widget* widget, const char* name, int x, int y, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, width, height);
    return widget;
}

// Tahoma where it is installed; a close relative elsewhere.
QFont tahomaFont(int pixelSize, bool bold = false, bool underline = false);
// Tahoma, else a face as narrow as it, for texts that were set to fill Tahoma's widths.
QFont narrowTahomaFont(int pixelSize, bool bold = false);

QCheckBox* checkBox(const char* name, const char* caption, QWidget* parent, int x, int y, int width, int height = 17);

// The default button "OK" (object name cmdOK) that accepts `dialog`.
QPushButton* okButton(QDialog* dialog, int x, int y, int width, int height);

} // namespace lw
