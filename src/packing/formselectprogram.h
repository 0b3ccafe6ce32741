#pragma once
// The developer program selector ("FormSelectProgram"): starts the program as
// any edition instead of the one fixed at start-up, with two developer
// switches per edition kept in its program properties - "Design" (author
// mode: the launcher's "Encode Files", the page window's editing side) and
// "Compile" (the content on CD) - and the pack numbers of editions 10, 15, 7
// and 21 under the keys 1010, 1515, 707 and 2100. The switches are read by the
// edition start procedures when gSelectorMode is set. The window stays open
// beside the launcher; each button runs Main again for its edition (which
// also loads the shaping tables from that edition's content), and closing
// the window ends the program.
//
// Rows: the 21 editions of the classic selector, then 22, 23 and 24, which the
// packing tool's program buttons know too, and 25 and 26, so every edition
// of the program can be started for review.
#include <QWidget>
#include <cstdint>
#include <span>

class QBoxLayout;
class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLabel;
class QCheckBox;
class QPushButton;
class QScrollArea;

namespace tamsel {

class Registry;

struct SelectorRow {
    const char* caption;
    int16_t edition;
};
std::span<const SelectorRow> selectorRows();

// The edition key the switches of an edition live under: the key the edition
// runs with (edition 10 with the pack chosen in the selector).
QString selectorEditionKey(int16_t editionId);
// The switches are read from and written to the registry handed in (the program's).
bool readDeveloperSwitch(Registry& registry, int16_t editionId, const QString& name);
bool writeDeveloperSwitch(Registry& registry, int16_t editionId, const QString& name, bool on);
// Sets the selector's globals and runs Main as the edition.
void startFromSelector(Registry& registry, int16_t editionId);

class FormSelectProgram : public QWidget {
    Q_OBJECT
public:
    // registry: where the developer switches live.
    explicit FormSelectProgram(Registry& registry, QWidget* parent = nullptr);

    QPushButton* programButton(int16_t editionId) const;
    QCheckBox* designBox(int16_t editionId) const;
    QCheckBox* compileBox(int16_t editionId) const;
    // The blocks of rows side by side: 1, or 2 on a screen too low for one;
    // 1 that scrolls (scrolls()) on a screen too small for either.
    int blocks() const { return m_blocks; }
    bool scrolls() const { return m_scrolls; }
    // Arranges and places the window within `available` (a screen's
    // available geometry); done for the window's screen when it is made.
    void fitTo(const QRect& available);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct PackGroup {
        const char* title;
        int16_t key;  // the program-properties key of the pack number
        int options;
        int16_t* global;
        QButtonGroup* buttons = nullptr;
    };
    QWidget* buildPackGroup(PackGroup& group);
    void arrange(int blocks);
    void fitToScreen();

    QScrollArea* m_editionsScroll = nullptr;
    QGroupBox* m_editions = nullptr;
    QGridLayout* m_grid = nullptr;
    QGridLayout* m_layout = nullptr;
    QWidget* m_packsBox = nullptr;
    QBoxLayout* m_packsLayout = nullptr;
    QLabel* m_note = nullptr;
    QList<QLabel*> m_headings;
    int m_blocks = 1;
    bool m_scrolls = false;
    QList<QPushButton*> m_buttons;
    QList<QLabel*> m_numbers;
    QList<QCheckBox*> m_design;
    QList<QCheckBox*> m_compile;
    QList<PackGroup> m_packs;
    Registry& m_registry;
};

}  // namespace tamsel
