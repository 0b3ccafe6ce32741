#pragma once
// The author's movie object dialog ("Movie Link"): the movie file (typed, or
// picked from the edition's "*.mpg;*.wmv" in the movie folder; a missing
// folder leaves the list empty), the subtitle file name (at most 25
// characters are stored) and the icon set (8 sets).
#include "editing/mediaeditordialog.h"

class QLineEdit;

namespace tamsel {

class FormMovie : public MediaEditorDialog {
    Q_OBJECT
public:
    FormMovie(PageObject& working, CommonDialogs& choices, MediaDialogServices& services,
              MediaDialogState& state, QWidget* parent = nullptr);

    QLineEdit* movieBox() const { return m_movie; }
    QLineEdit* subtitleBox() const { return m_subtitle; }
    void ok() override;

protected:
    void fillFields() override;

private:
    QLineEdit *m_movie = nullptr, *m_subtitle = nullptr;
};

}  // namespace tamsel
