#pragma once
// A window whose picture is an image buffer: drawing into its device context
// works at any time (also outside a paint event) and the widget shows the
// buffer when it paints.
#include <QImage>
#include <QWidget>

#include "platform/gdi/gdi.h"

namespace gdi {

class GdiWindow : public QWidget {
public:
    explicit GdiWindow(QWidget* parent = nullptr);
    ~GdiWindow() override;

    QImage& buffer() { return buffer_; }
    // Fills the buffer with the background colour.
    void clear(COLORREF background = RGB(255, 255, 255));
    // The window's own device context, alive as long as the window.
    HDC hDC();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage buffer_;
    HDC ownDc_ = 0;
};

// A device context on the window's buffer, released by ReleaseDC.
HDC GetDC(GdiWindow* window);
bool ReleaseDC(GdiWindow* window, HDC hdc);

}  // namespace gdi
