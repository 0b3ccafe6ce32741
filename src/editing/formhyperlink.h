#pragma once
// The author's page link dialogs. FormHyperLink (caption "MyObj(I).Coord.x")
// edits an area of the page that jumps to another page: the target page
// (a listed "*.jpg;*.htm" of the page folder gives its name without the
// extension) and the scroll values the target opens at. FormHyperlinkIcon
// (caption "Sound Link") edits the same for an icon: the target keeps its
// extension, the list can be narrowed to HTML pages, the icon set is one of
// 35 in two rows (the second row names edition 22's contents icons and is
// blank elsewhere), and OK remembers the target. Both show the page window's
// scroll values at the moment they opened, for the author to copy.
#include "editing/mediaeditordialog.h"

class QCheckBox;
class QLineEdit;

namespace tamsel {

class FormHyperLink : public MediaEditorDialog {
    Q_OBJECT
public:
    FormHyperLink(PageObject& working, CommonDialogs& choices, MediaDialogServices& services,
                  MediaDialogState& state, QWidget* parent = nullptr);

    QLineEdit* targetBox() const { return m_target; }
    QLineEdit* hScrollBox() const { return m_hs; }
    QLineEdit* vScrollBox() const { return m_vs; }
    QLabel* hScrollLabel() const { return m_label3; }
    void ok() override;

protected:
    void fillFields() override;

private:
    QLineEdit *m_target = nullptr, *m_hs = nullptr, *m_vs = nullptr;
    QLabel *m_label3 = nullptr, *m_label4 = nullptr;
};

class FormHyperlinkIcon : public MediaEditorDialog {
    Q_OBJECT
public:
    FormHyperlinkIcon(PageObject& working, CommonDialogs& choices, MediaDialogServices& services,
                      MediaDialogState& state, int editionId, QWidget* parent = nullptr);

    QLineEdit* targetBox() const { return m_target; }
    QCheckBox* htmlBox() const { return m_html; }
    void ok() override;

protected:
    void fillFields() override;

private:
    void fillList();

    int m_editionId;
    QLineEdit *m_target = nullptr, *m_hs = nullptr, *m_vs = nullptr;
    QLabel *m_label3 = nullptr, *m_label4 = nullptr;
    QCheckBox* m_html = nullptr;
};

}  // namespace tamsel
