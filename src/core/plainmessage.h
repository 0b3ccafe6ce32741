#pragma once
// The plain (unskinned) message box of start-up and exit: "File Not Found:",
// the DPI and resolution warnings, the no-write-access message. Everything
// goes through one presenter, so tests answer the boxes without blocking; on
// the offscreen platform, with no presenter set, a box is logged and answered
// OK at once (no window could be seen there).
#include <QString>

namespace tamsel {

enum class PlainButtons { Ok, OkCancel, YesNo };
enum class PlainIcon { None, Exclamation };

struct PlainMessage {
    QString text;   // lines separated by CR LF
    QString title;  // empty: the program's title
    PlainButtons buttons = PlainButtons::Ok;
    PlainIcon icon = PlainIcon::None;
};

inline constexpr int kPlainOk = 1;
inline constexpr int kPlainCancel = 2;
inline constexpr int kPlainYes = 6;
inline constexpr int kPlainNo = 7;

// Returns kPlainOk or kPlainCancel (a Yes/No question kPlainYes or kPlainNo); the application context's
// plainMessagePresenter, when set, answers instead of a window.
int ShowPlainMessage(const QString& text, PlainButtons buttons = PlainButtons::Ok, const QString& title = {},
                     PlainIcon icon = PlainIcon::None);

}  // namespace tamsel
