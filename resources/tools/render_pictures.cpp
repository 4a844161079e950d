// Renders drawings to the picture files the dialogs open:
//   vorna_render_pictures OUT_FOLDER SOURCE.svg:NAME.ext ...
// The format follows the extension (BMP, ICO, PNG); the size is the drawing's own.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
    // Qt reads this variable while QGuiApplication is constructed, so it must be set first; a
    // value already present is kept. Without it the tool would need a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: vorna_render_pictures OUT_FOLDER SOURCE.svg:NAME.ext ...\n");
        return 2;
    }
    const QString out = args[1];
    for (int i = 2; i < args.size(); ++i) {
        // The last colon splits the argument, so "C:/a.svg:b.bmp" gives "C:/a.svg" and "b.bmp".
        // Without a colon the index is -1 and the colon test below rejects the argument.
        const qsizetype colon = args[i].lastIndexOf(':');
        const QString source = args[i].left(colon), name = args[i].mid(colon + 1);
        QSvgRenderer svg(source);
        if (colon <= 0 || !svg.isValid()) {
            std::fprintf(stderr, "vorna_render_pictures: cannot read %s\n", qPrintable(source));
            return 1;
        }
        QImage image(svg.defaultSize(), name.endsWith(".ico", Qt::CaseInsensitive) ? QImage::Format_ARGB32
                                                                                      : QImage::Format_RGB32);
        // A new QImage holds uninitialised pixels, so the background is filled before drawing:
        // transparent for icons, white for the rest.
        image.fill(name.endsWith(".ico", Qt::CaseInsensitive) ? Qt::transparent : Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        svg.render(&p);
        // Painting ends before the image is saved, and the painter must release the image before
        // it is destroyed.
        p.end();
        if (!image.save(out + "/" + name)) {
            std::fprintf(stderr, "vorna_render_pictures: cannot write %s/%s\n", qPrintable(out), qPrintable(name));
            return 1;
        }
    }
    return 0;
}
