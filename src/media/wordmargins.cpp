#include "media/wordmargins.h"

#include <algorithm>
#include <vector>

namespace tamsel {

namespace {

double median(std::vector<double> values) {
    const size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(middle), values.end());
    if (values.size() % 2) return values[middle];
    const double upper = values[middle];
    return (*std::max_element(values.begin(), values.begin() + std::ptrdiff_t(middle)) + upper) / 2;
}

}  // namespace

double worstWordMarginAboveOthers(const QList<QPair<QString, double>>& wordMargins) {
    // The first and last words border the quiet around the phrase, and their
    // ends are least sure: espeak's right "pepper" at the end of "Salt &
    // pepper" stood 47 above "salt". They count among the others only.
    return worstMarginAboveOthers(wordMargins, true);
}

double worstMarginAboveOthers(const QList<QPair<QString, double>>& wordMargins, bool innerOnly) {
    double worst = -1000;
    if (wordMargins.size() < 3) return worst;
    const qsizetype edge = innerOnly ? 1 : 0;
    for (qsizetype i = edge; i + edge < wordMargins.size(); ++i) {
        std::vector<double> others;
        others.reserve(size_t(wordMargins.size() - 1));
        for (qsizetype j = 0; j < wordMargins.size(); ++j)
            if (j != i) others.push_back(wordMargins[j].second);
        worst = std::max(worst, wordMargins[i].second - median(std::move(others)));
    }
    return worst;
}

}  // namespace tamsel
