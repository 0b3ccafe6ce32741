#pragma once
// The plain (unskinned) message box of start-up and exit: "File Not Found:",
// the DPI and resolution warnings, the no-write-access message. Everything
// goes through one presenter, so tests answer the boxes without blocking; on
// the offscreen platform the default presenter logs a box and answers OK at
// once (no window could be seen there).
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

// The box is the application context's plain message presenter's.
class PlainMessagePresenter {
public:
    virtual ~PlainMessagePresenter();
    // The answer (below). This default shows a Qt message box, or on the
    // offscreen platform logs it and answers OK (a question No).
    virtual int present(const PlainMessage& message);
    // Whether anyone can see and answer a box (this default: not on the
    // offscreen platform).
    virtual bool reachesLearner() const;
};

// Returns kPlainOk or kPlainCancel (a Yes/No question kPlainYes or kPlainNo).
int ShowPlainMessage(const QString& text, PlainButtons buttons = PlainButtons::Ok, const QString& title = {},
                     PlainIcon icon = PlainIcon::None);

}  // namespace tamsel
