#pragma once
// The common dialogs an editor dialog's test hands it: the colour and font
// dialogs answer what the test set (nothing: the learner cancels) and keep
// what they were started from; file, print and page set-up dialogs cancel.
#include <QColor>
#include <QFont>
#include <QList>

#include <memory>
#include <optional>

#include "platform/commondialogs.h"

namespace tamsel::test {

class ChoiceBackend : public DialogBackend {
public:
    std::optional<QColor> color;
    std::optional<QFont> font;
    QList<QColor> colorStarts;
    QList<QFont> fontStarts;

    FileDialogAnswer fileDialog(const FileDialogRequest&) override { return {}; }
    std::optional<uint32_t> colorDialog(uint32_t initialRgb, uint32_t, std::array<uint32_t, 16>&,
                                        QWidget*) override {
        colorStarts << ColourOfRgb(initialRgb);
        if (!color) return std::nullopt;
        return RgbValue(*color);
    }
    std::optional<QFont> fontDialog(const QFont& initial, QWidget*) override {
        fontStarts << initial;
        return font;
    }
    bool printDialog(QPrinter&, PrintDialogRequest&) override { return false; }
    bool pageSetupDialog(QPrinter&, QWidget*) override { return false; }
};

class ScriptedChoices : public CommonDialogs {
public:
    ScriptedChoices() : ScriptedChoices(new ChoiceBackend) {}
    ChoiceBackend& answers() { return *m_answers; }

private:
    explicit ScriptedChoices(ChoiceBackend* backend)
        : CommonDialogs(std::unique_ptr<DialogBackend>(backend)), m_answers(backend) {}
    ChoiceBackend* m_answers;
};

}  // namespace tamsel::test
