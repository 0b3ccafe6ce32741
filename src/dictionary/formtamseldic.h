#pragma once
// The full English-to-Persian dictionary: a borderless skinned window with a
// search box, a twelve-line headword list with its own scroll bar, the entry
// page in a browser view and the search box's short meaning under it.
//
// The list shows the entries of the list index ("AHD4b.ind") after the scroll
// bar's value (min(12, N) lines, so a short index never shows its offset
// table); typing scrolls the list to the entry found or the nearest one
// before it, and the page changes only when a line is chosen (Enter, double
// click). An entry page is every homograph of the headword, assembled into
// "Temp.htm" (entrypage.h); its sound links play in place and its entry links
// replace the page, the search box then taking the linked headword (so the
// list and the meaning follow it). Esc and the close button close the window.
#include <QPoint>
#include <QTimer>
#include <memory>
#include <optional>

#include "controls/translucency.h"
#include "core/skinnedform.h"
#include "dictionary/dictionary.h"

class QLineEdit;
class QListWidget;

namespace tamsel {

class BrowserView;
class MeaningLabel;
class PictureButton;
class SkinScrollBar;
class WordSoundPlayer;

class FormTamselDic : public SkinnedForm {
    Q_OBJECT
public:
    static constexpr int kListLines = 12;

    FormTamselDic(std::shared_ptr<Dictionary> dictionary, std::shared_ptr<WordSoundPlayer> player,
                  QWidget* parent = nullptr);
    ~FormTamselDic() override;
    // Author mode: the file name of the last pronunciation played (for a dictionary line).
    const QString& playedSound() const { return m_playedSound; }

    // Opening: with a word, the list starts at it and its entry page is shown
    // (no page when it is not a headword); without one, the start page is
    // shown and the search box holds "A", selected.
    void open(const std::optional<QString>& word);
    // Shows the window modally; returns when it is closed.
    void exec();

    // Choosing a list line (Enter or a double click).
    void chooseLine(int row);
    // The browser's report of a followed link.
    void linkClicked(const QString& url);

    QLineEdit* searchBox() const { return m_search; }
    QListWidget* list() const { return m_list; }
    SkinScrollBar* scrollBar() const { return m_scroll; }
    BrowserView* browser() const { return m_browser; }
    MeaningLabel* meaningLabel() const { return m_meaning; }
    PictureButton* closeButton() const { return m_close; }
    QStringList listLines() const;
    const QList<EntryReference>& references() const { return m_references; }
    int32_t listCount() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void applySkin();
    void fillList();
    void setListValue(int value);
    void searchChanged(const QString& text);
    void showReferences(const QList<EntryReference>& references);
    void lookUp(const QString& line);
    bool listKey(int key);
    void listTimerTick();
    int lastLine() const;

    std::shared_ptr<Dictionary> m_dictionary;
    std::shared_ptr<WordSoundPlayer> m_player;
    QString m_playedSound;
    QLineEdit* m_search = nullptr;
    QListWidget* m_list = nullptr;
    SkinBackedBox m_listSkin;
    SkinScrollBar* m_scroll = nullptr;
    BrowserView* m_browser = nullptr;
    MeaningLabel* m_meaning = nullptr;
    PictureButton* m_close = nullptr;
    QWidget* m_panel = nullptr;  // the classic skin's panel behind the list
    QTimer m_listTimer;
    QList<EntryReference> m_references;
    int32_t m_count = 0;
    bool m_suppressSearch = false;
    bool m_listHeld = false;
    int m_listPointerY = 0;
};

}  // namespace tamsel
