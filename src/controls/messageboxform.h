#pragma once
// FormMessage: the skinned, borderless, modal message window behind
// ShowMessage. Its background ("MessageBox_Background") gives its size; the
// buttons of the set are picture buttons of one array (0 OK, 1 Cancel,
// 2 Delete or close, 3 close) placed as the first or second skin style asks;
// the text label is English left-aligned or Persian right to left; an optional
// "Don't show next time" tick box carries the option name in its tag. A press
// reports through MessageButtonPressed and closes the window; a window closed
// otherwise leaves ShowMessage's preset close result. Enter presses OK and
// Esc closes the box (its close result) whatever the skin holds; a library
// without the box's pictures gets a plain background and plain buttons, each
// its caption on a flat face of the box's colours.
//
// installSkinnedMessageBox() makes it ShowMessage's presenter. Tests answer a
// box without blocking through the context's modality (messageBoxShown, told
// once the box is shown, before the modal loop).
#include <QPointer>
#include <QVector>

#include "core/appcontext.h"
#include "core/messagebox.h"
#include "core/skinnedform.h"

class QCheckBox;
class QLabel;

namespace tamsel {

class PictureButton;

class FormMessage : public SkinnedForm {
    Q_OBJECT
public:
    explicit FormMessage(QWidget* parent = nullptr);
    ~FormMessage() override;

    // Lays the window out for a request (its load handler and ShowMessage's
    // steps 2 and 3).
    void load(const MessageRequest& request);
    // Shows the window modally until a button or the window manager closes it.
    void exec();

    QLabel* Label1() const { return m_label; }
    const QVector<PictureButton*>& MyButtons() const { return m_buttons; }
    QCheckBox* CheckShowNextTime() const { return m_check; }
    QLabel* LabelShowNextTime() const { return m_checkLabel; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PictureButton* addButton(const QString& up, const QString& down, const QString& move, int tooltip,
                             int left, int top);
    void buttonClicked(int index);

    QLabel* m_label;
    QVector<PictureButton*> m_buttons;
    QCheckBox* m_check;
    QLabel* m_checkLabel;
    bool m_closed = false;
};

// Makes the skinned window ShowMessage's presenter.
void installSkinnedMessageBox(AppContext& context);

}  // namespace tamsel
