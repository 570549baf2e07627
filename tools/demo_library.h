#pragma once

#include <QDir>
#include <QString>

// A small library for the manual's picture of the Library window: three disks of photos,
// a backup and music, with some files kept twice, catalogued by the program beside this one
// in `folder` and filed into `library`. The catalogues name the disks where a reader would have
// them mounted ("/media/photos/"), one host and fixed dates, so that the picture shows no
// scratch folder of the machine that drew it. Returns false when the program failed.
bool makeDemoLibrary(const QDir& folder, const QString& library, const QString& program);
