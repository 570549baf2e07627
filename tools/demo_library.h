#pragma once

#include <QDir>
#include <QString>

// A small library for the manual's picture of the Library window: three disks of photos,
// a backup and music, with some files kept twice, catalogued by the program beside this one
// and filed into `folder`/library.sqlite. The catalogues name the disks where a reader
// would have them mounted ("/media/photos/"), one host and fixed dates, so that the picture
// shows no scratch folder of the machine that drew it. Returns the library's path, empty
// when the program failed.
QString makeDemoLibrary(const QDir& folder, const QString& program);
