#pragma once
// A page host for the editor's tests: the page's objects in a list, scroll
// values, and counts of what the editor asked of the window (recompositions,
// viewport changes, saves, messages shown).
#include <QImage>
#include <QStringList>
#include <QVector>

#include "viewer/pagehost.h"
#include "viewer/pageobject.h"

namespace tamsel::test {

class FakePageHost : public PageHost {
public:
    QVector<PageObject>& objects() override { return list; }
    QImage& viewport() override { return image; }
    void viewportChanged() override { ++viewportChanges; }
    QSize bufferSize() const override { return {900, 1300}; }
    void recompose() override { ++redraws; }
    void refreshViewport() override {}
    ScrollState horizontalScroll() const override { return {h, 0, 100, true}; }
    ScrollState verticalScroll() const override { return {v, 0, 700, true}; }
    void setScrollValues(int nh, int nv) override { h = nh, v = nv; }
    void setCanvasCursor(CanvasCursor) override {}
    void startHoverStrip(const PageObject&) override {}
    void stopHoverStrip() override {}
    bool translateDown() const override { return false; }
    bool showAnswerDown() const override { return answerShown; }
    void saveObjects() override { ++saves; }
    void showMessage(const QString& text) override { messages << text; }
    void openPage(const QString&, int, int) override {}

    QVector<PageObject> list;
    QImage image;
    int h = 0, v = 0, redraws = 0, saves = 0, viewportChanges = 0;
    bool answerShown = false;
    QStringList messages;
};

}  // namespace tamsel::test
