#pragma once
// The product list: 33 product buttons (five columns) beside a panel that
// shows the chosen product's list picture, brought in by a random page
// transition (effect 10 when the same list is shown again); a 34th button
// closes the window. Pictures from the edition's library:
//   "ProductList_background", "P01Up"/"P01Down"/"P01mOVE" .. "P33...",
//   "ProductExitUp"/"ProductExitDown", "List01" .. "List20".
// Invariant: exactly one product button is pressed once the window is
// loaded, and the panel shows that button's list picture (a missing one
// leaves it blank). Esc closes it as the close button does.
#include <QImage>
#include <QVector>

#include "core/skinnedform.h"

class QLabel;

namespace tamsel {

class PictureButton;

class FormProducts : public SkinnedForm {
    Q_OBJECT
public:
    static constexpr int kProductCount = 33;
    static constexpr int kCloseButton = 33;

    explicit FormProducts(QWidget* parent = nullptr);
    void load();
    // A click on button 0..33.
    void pressButton(int index);

    // The list picture (1..20) of a product button, 0 for the close button.
    static int listOfButton(int index);

    PictureButton* button(int index) const { return m_buttons.value(index); }
    QLabel* panel() const { return m_panel; }
    int pressedProduct() const { return m_pressed; }
    int shownList() const { return m_shownList; }
    int lastEffect() const { return m_lastEffect; }
    // Pause after each transition step (20 ms; tests use 0).
    void setStepDelay(int ms) { m_stepDelay = ms; }

protected:
    // Esc closes the window as its close button does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showList(int list);
    QVector<PictureButton*> m_buttons;
    QLabel* m_panel = nullptr;
    QImage m_panelImage;
    int m_pressed = -1;
    int m_shownList = 0;
    int m_lastEffect = 0;
    int m_stepDelay = 20;
};

}  // namespace tamsel
