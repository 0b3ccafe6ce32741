#include "viewer/firstpaintstore.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <atomic>

#include "platform/rasterpicture.h"

namespace tamsel {

namespace {
constexpr int kBandRows = 16;  // the share each filler takes at a time
}  // namespace

// The store's rows in bands, taken in turn by whichever thread comes; the
// last band finished keeps the promise.
struct FirstPaintStore::Fill {
    uchar* bits = nullptr;
    qsizetype perLine = 0;
    int rows = 0;
    int width = 0;
    std::atomic<int> next{0};
    std::atomic<int> bandsLeft{0};
    std::promise<void> done;

    void fillBands() {
        for (int y; (y = next.fetch_add(kBandRows, std::memory_order_relaxed)) < rows;) {
            for (int row = y; row < std::min(rows, y + kBandRows); ++row) {
                auto* line = reinterpret_cast<quint32*>(bits + row * perLine);
                std::fill(line, line + width, quint32(0xff000000));  // opaque black
            }
            if (bandsLeft.fetch_sub(1, std::memory_order_acq_rel) == 1) done.set_value();
        }
    }
};

bool FirstPaintStore::begin(QWidget* window) {
    if (!window || !window->isWindow() || window->isVisible() || m_fill) return false;
    window->winId();
    const QScreen* shown = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!shown) return false;
    // As CenterSkinOnScreen leaves it, but for the children, which the
    // window's build moves into the middle once they are in.
    window->setGeometry(shown->geometry());
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, Qt::black);
    window->setPalette(pal);
    window->setAutoFillBackground(true);
    QBackingStore* store = window->backingStore();
    const QSize size = window->size();
    if (!store || size.isEmpty()) return false;
    store->resize(size);
    const QRect all(QPoint(), size);
    store->beginPaint(all);
    QPaintDevice* device = store->paintDevice();
    auto* image = device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    auto fill = std::make_shared<Fill>();
    if (image && image->depth() == 32 && image->width() >= size.width() && image->height() >= size.height()) {
        // (constBits: the store's picture is the store's memory, never detached here)
        fill->bits = const_cast<uchar*>(image->constBits());
        fill->perLine = image->bytesPerLine();
        fill->rows = size.height();
        fill->width = size.width();
    }
    store->endPaint();
    if (!fill->bits) return false;
    fill->bandsLeft = (fill->rows + kBandRows - 1) / kBandRows;
    m_filled = fill->done.get_future();
    m_fill = fill;
    afterPicturesDecoded([fill] { fill->fillBands(); });
    return true;
}

void FirstPaintStore::wait() {
    if (!m_fill) return;
    m_fill->fillBands();
    m_filled.wait();
    m_fill.reset();
}

}  // namespace tamsel
