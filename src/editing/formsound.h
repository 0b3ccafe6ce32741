#pragma once
// The author's sound object dialog ("Sound Link"): the wave file (typed or
// picked from the edition's "*.wav" files; the remembered file is picked when
// it is listed), the span's start (and its end in edition 22), the icon set
// (13 sets), and an audition of the span on the dialog's own player, whose
// position "Start" and "End" take while it plays. OK writes the file, the
// icon set, the start (and the end) and remembers the file.
#include "editing/mediaeditordialog.h"

class QLineEdit;

namespace tamsel {

class FormSound : public MediaEditorDialog {
    Q_OBJECT
public:
    FormSound(PageObject& working, CommonDialogs& choices, MediaDialogServices& services,
              MediaDialogState& state, int editionId, QWidget* parent = nullptr);

    QLineEdit* fileBox() const { return m_file; }
    QLineEdit* startBox() const { return m_start; }
    QLineEdit* endBox() const { return m_end; }
    QLabel* timeLabel() const { return m_time; }
    void play();
    void takeStart();
    void takeEnd();
    void ok() override;

protected:
    void fillFields() override;

private:
    SoundDialogModel read() const;

    int m_editionId;
    QLineEdit* m_file = nullptr;
    QLineEdit* m_start = nullptr;
    QLineEdit* m_end = nullptr;
    QLabel* m_time = nullptr;
};

}  // namespace tamsel
