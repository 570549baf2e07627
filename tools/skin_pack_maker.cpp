// Makes the built-in skin pack at build time: every skin file of the scheme table and a
// 200 x 200 JPEG preview of the main window drawn in it, offscreen, plus the resource list
// that builds them into listwright-skins. Usage: listwright-skin-pack-maker OUTDIR
//
// A file whose bytes did not change is left untouched, so an unchanged pack does not make
// the unpacker rebuild.
#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "sample_window.h"
#include "ui/skins/skin_engine.h"
#include "ui/skins/skin_scheme.h"
#include "ui/skins/skin_sheet.h"
#include "ui/widgets/application_setup.h"

namespace {

constexpr int kPreviewSize = 200;

bool writeIfChanged(const QString& path, const QByteArray& bytes)
{
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return true;
    existing.close();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "listwright-skin-pack-maker: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The whole window, scaled to fit, on the skin's own window colour.
QByteArray previewOf(QWidget& window, const QColor& background)
{
    const QImage shot = window.grab().toImage().scaled(kPreviewSize, kPreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage preview(kPreviewSize, kPreviewSize, QImage::Format_RGB32);
    preview.fill(background);
    QPainter painter(&preview);
    painter.drawImage((kPreviewSize - shot.width()) / 2, (kPreviewSize - shot.height()) / 2, shot);
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    preview.save(&buffer, "JPG", 90);
    return jpeg;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    lw::setUpApplication(application);
    if (argc != 2) {
        std::fprintf(stderr, "usage: listwright-skin-pack-maker OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("pack")))
        return 1;
    const QDir pack(out.filePath(QStringLiteral("pack")));
    // Shown from a fixed place, so that the previews come out the same at every build.
    lw::SkinEngine engine;
    SampleWindow sample(QDir(out.filePath(QStringLiteral("preview-folder"))));
    lw::MainWindow& window = *sample.window;
    window.show();
    settle(400);

    bool ok = true;
    QStringList files;
    QCryptographicHash contents(QCryptographicHash::Sha256);
    for (const lw::SkinScheme& scheme : lw::skinSchemes()) {
        const QString name = QString::fromUtf8(scheme.name);
        const QString skinFile = pack.filePath(name + QStringLiteral(".skn"));
        const QByteArray skin = lw::skinFileText(scheme).toUtf8();
        ok = writeIfChanged(skinFile, skin) && ok;
        engine.apply(skinFile);
        settle(20);
        const QByteArray preview = previewOf(window, QColor(scheme.window));
        ok = writeIfChanged(pack.filePath(name + QStringLiteral(".jpg")), preview) && ok;
        files << name + QStringLiteral(".skn") << name + QStringLiteral(".jpg");
        contents.addData(skin);
        contents.addData(preview);
    }

    // The digest changes the list whenever a file does, so the resource is rebuilt then.
    QString qrc = QStringLiteral("<!DOCTYPE RCC><RCC version=\"1.0\">\n<!-- %1 -->\n<qresource prefix=\"/skin_pack\">\n")
                      .arg(QString::fromLatin1(contents.result().toHex()));
    for (const QString& file : files)
        qrc += QStringLiteral("  <file alias=\"%1\">pack/%1</file>\n").arg(file.toHtmlEscaped());
    qrc += QStringLiteral("</qresource>\n</RCC>\n");
    ok = writeIfChanged(out.filePath(QStringLiteral("skin_pack.qrc")), qrc.toUtf8()) && ok;
    window.close();
    return ok ? 0 : 1;
}
