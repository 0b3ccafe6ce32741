#pragma once
// The skinned message box as the rest of the program calls it: ShowMessage
// with a button set, text direction, font size and an optional
// never-show-again option, returning a result code; GetMessageText for
// numbered texts from "msg.bin" (content "bin" folder; Windows-1256 lines
// "NNNtext" ended by CR LF, the first line of a number wins; a line over
// 64 KiB is skipped whole) over the string table.
//
// The window itself lives with the controls (it needs picture buttons); it is
// installed here as a presenter, so core depends on no widget of a higher
// layer and tests answer boxes without blocking. Button sets and result codes:
//   1      OK                          -> 1
//   -3355  OK, Cancel, close           -> 1, 2, 7
//   -3356  same buttons (insert-CD prompt whose Cancel ends the program)
//   -3354  OK, Cancel, Delete, close   -> 1, 2, 7, 2
// The result is preset to the set's close code before each box, so a box
// closed by the window manager never returns an earlier box's answer.
#include <QString>
#include <cstdint>

namespace tamsel {

constexpr int16_t kButtonsOk = 1;
constexpr int16_t kButtonsOkCancel = -3355;
constexpr int16_t kButtonsInsertCd = -3356;
constexpr int16_t kButtonsOkCancelDelete = -3354;

constexpr int16_t kResultOk = 1;
constexpr int16_t kResultCancel = 2;
constexpr int16_t kResultDelete = 7;

// What a presenter shows: the caller's arguments and the resolved text font.
struct MessageRequest {
    QString text;
    int16_t buttons = kButtonsOk;
    bool rightToLeft = false;
    int16_t fontSize = 0;  // as given (0: default)
    QString optionName;    // empty: no "Don't show next time" tick
    QString fontFamily;    // "tahoma" right to left, "Arial" otherwise
    int fontPointSize = 10;
    bool fontBold = true;
};

// Shows the box modally and returns its result when it has closed. The window
// reports a press with MessageButtonPressed, which answers the box on screen;
// a box closed otherwise returns the set's close code. An earlier box's
// answer never answers a later one.
// The box is the application context's message presenter's.
class MessagePresenter {
public:
    virtual ~MessagePresenter();
    // Shows the box and returns when it has closed. This default has no
    // window (the controls install the skinned form): it logs the text, and
    // the box keeps its close result.
    virtual void present(const MessageRequest& request);
    // Whether a learner sees the boxes (not with this default): a caller
    // that would ask until answered gives up instead.
    virtual bool showsWindow() const;
};
// The installed presenter's showsWindow().
bool canShowMessageBox();

int16_t ShowMessage(const QString& text, int16_t buttons, bool rightToLeft = false, int16_t fontSize = 0,
                    const QString& optionName = {});

// The box's button handler: with the tick box ticked writes the option as
// true (whatever the button), then stores the button's result code.
void MessageButtonPressed(int buttonIndex, bool tickBoxTicked, const QString& optionName);

// Result code of the button at an index of the box's button array.
int16_t MessageResultForIndex(int buttonIndex);
// Result code of a box closed without a button press.
int16_t MessageCloseResult(int16_t buttons);
// Number of buttons a set shows (the close button included).
int MessageButtonCount(int16_t buttons);
// The request ShowMessage hands to the presenter.
MessageRequest BuildMessageRequest(const QString& text, int16_t buttons, bool rightToLeft, int16_t fontSize,
                                   const QString& optionName);

// The text of a message number: "msg.bin" first, else the string table; empty
// when the learner cancels the insert-CD prompt.
QString GetMessageText(int16_t number);
// Looks a number up in a message file; false when the file cannot be read or
// holds no line of that number.
bool ReadMessageFile(const QString& nativePath, int number, QString* text);

}  // namespace tamsel
