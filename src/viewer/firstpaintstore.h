#pragma once
// The first paint's memory of a page window built at the click (none was
// built ahead): the native window and its backing store are made as the
// window's build begins, on the black background at the full screen as
// FormMain::prepareFirstPaint leaves a window built ahead, and the store's
// fresh pages are filled black by the decode worker once the page's picture
// is decoded (the window's first page waits for that decode, so the fill
// must not share its processor), and by the window's thread itself for what
// is left when it is ready to show: its first paint then finds them touched
// instead of faulting them in one by one.
//
// Invariant: nothing of the window's thread paints into the store or
// resizes it until wait() has returned; the window calls it before it is
// shown, and the destructor waits too (the worker writes into the store's
// memory, which goes with the window).
#include <future>
#include <memory>

class QWidget;

namespace tamsel {

class FirstPaintStore {
public:
    FirstPaintStore() = default;
    ~FirstPaintStore() { wait(); }
    FirstPaintStore(const FirstPaintStore&) = delete;
    FirstPaintStore& operator=(const FirstPaintStore&) = delete;

    // The window's native window, full-screen geometry, maximized state and
    // black, and its store at that size, its fill begun; false (the store
    // left to the first paint) when the window is not a hidden top-level or
    // the store is not a 32-bit picture.
    bool begin(QWidget* window);
    // The fill ended: the rows no one has begun are filled here.
    void wait();

    struct Fill;

private:
    std::shared_ptr<Fill> m_fill;
    std::future<void> m_filled;
};

}  // namespace tamsel
