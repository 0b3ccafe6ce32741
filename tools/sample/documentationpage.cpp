#include "documentationpage.h"

#include <QString>
#include <QStringList>

#include <iterator>

namespace tamsel::sample {

namespace {

struct Verb {
    const char* base;
    const char* past;
    const char* participle;
    const char* meaning;
};

// Regular and irregular verbs a unit's texts use.
const Verb kVerbs[] = {
    {"be", "was / were", "been", "exist; have a quality"},
    {"begin", "began", "begun", "start"},
    {"bring", "brought", "brought", "carry to a place"},
    {"buy", "bought", "bought", "get by paying"},
    {"choose", "chose", "chosen", "pick one of several"},
    {"come", "came", "come", "move towards"},
    {"do", "did", "done", "carry out"},
    {"drive", "drove", "driven", "steer a car"},
    {"eat", "ate", "eaten", "take food"},
    {"fall", "fell", "fallen", "drop down"},
    {"find", "found", "found", "discover"},
    {"fly", "flew", "flown", "travel by air"},
    {"forget", "forgot", "forgotten", "not remember"},
    {"give", "gave", "given", "hand over"},
    {"go", "went", "gone", "move away"},
    {"grow", "grew", "grown", "become larger"},
    {"hear", "heard", "heard", "perceive a sound"},
    {"keep", "kept", "kept", "hold on to"},
    {"know", "knew", "known", "be aware of"},
    {"leave", "left", "left", "go away from"},
    {"lend", "lent", "lent", "give for a time"},
    {"make", "made", "made", "produce"},
    {"meet", "met", "met", "come together"},
    {"pay", "paid", "paid", "give money"},
    {"read", "read", "read", "look at words"},
    {"ring", "rang", "rung", "call by phone"},
    {"run", "ran", "run", "move fast on foot"},
    {"say", "said", "said", "speak words"},
    {"see", "saw", "seen", "perceive with the eyes"},
    {"sell", "sold", "sold", "give for money"},
    {"send", "sent", "sent", "make go"},
    {"sing", "sang", "sung", "make music with the voice"},
    {"sit", "sat", "sat", "rest on a seat"},
    {"sleep", "slept", "slept", "rest at night"},
    {"speak", "spoke", "spoken", "talk"},
    {"spend", "spent", "spent", "pay out; pass time"},
    {"stand", "stood", "stood", "be upright"},
    {"swim", "swam", "swum", "move through water"},
    {"take", "took", "taken", "get hold of"},
    {"teach", "taught", "taught", "help to learn"},
    {"tell", "told", "told", "inform"},
    {"think", "thought", "thought", "use the mind"},
    {"understand", "understood", "understood", "know the meaning"},
    {"wake", "woke", "woken", "stop sleeping"},
    {"wear", "wore", "worn", "have on the body"},
    {"win", "won", "won", "come first"},
    {"write", "wrote", "written", "put words on paper"},
};

struct Topic {
    const char* title;
    const char* use;      // what the form is for
    const char* form;     // how it is made
    const char* pattern;  // an example with %1 for a verb's form
    int column;           // 0 base, 1 past, 2 participle
    const char* subject;
};

const Topic kTopics[] = {
    {"The present simple", "habits, routines and facts that are always true",
     "the base form; he, she and it add -s", "Every morning my sister %1s to the station.", 0, "my sister"},
    {"The past simple", "finished actions at a stated time in the past",
     "the past form, the same for every person", "Last summer we %1 to the coast.", 1, "we"},
    {"The present perfect", "past actions with a result now, and experiences",
     "have or has with the past participle", "I have %1 that film three times.", 2, "I"},
    {"The past perfect", "an action before another past action", "had with the past participle",
     "When we arrived, the train had already %1.", 2, "the train"},
    {"The passive", "when the action matters more than who does it", "a form of be with the past participle",
     "The letters were %1 yesterday.", 2, "the letters"},
    {"Modal verbs", "ability, permission, advice and obligation",
     "can, could, should, must with the base form", "You should %1 before you answer.", 0, "you"},
    {"The future with will", "decisions made at the moment of speaking and predictions",
     "will with the base form", "Don't worry, I will %1 it tomorrow.", 0, "I"},
    {"Conditionals", "real and imagined results of a condition",
     "if with the present, will with the base form", "If you %1 early, you will catch the bus.", 0, "you"},
};

QString esc(const char* text) {
    return QString::fromUtf8(text).toHtmlEscaped();
}

void addTopic(QString& html, const Topic& topic, int number, int firstVerb) {
    html += QStringLiteral("<h2 id=\"t%1\">%1. %2</h2>\n").arg(number).arg(esc(topic.title));
    html += QStringLiteral(
                "<p>We use <b>%1</b> for %2. It is made with %3. Read the examples aloud and then "
                "complete the exercises of the unit; the table below lists the forms the unit's "
                "texts use, with a short meaning for each verb.</p>\n")
                .arg(esc(topic.title).toLower(), esc(topic.use), esc(topic.form));
    html += QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\n"
        "<tr bgcolor=\"#d9e8f0\"><th>Verb</th><th>Past</th><th>Past participle</th><th>Meaning</th>"
        "<th>Example</th></tr>\n");
    const int count = int(std::size(kVerbs));
    for (int i = 0; i < 12; ++i) {
        const Verb& v = kVerbs[(firstVerb + i) % count];
        const char* forms[] = {v.base, v.past, v.participle};
        QString example = QString::fromUtf8(topic.pattern).arg(QString::fromUtf8(forms[topic.column]));
        html += QStringLiteral(
                    "<tr%6><td><b>%1</b></td><td>%2</td><td>%3</td><td>%4</td><td><i>%5</i></td></tr>\n")
                    .arg(esc(v.base), esc(v.past), esc(v.participle), esc(v.meaning), example.toHtmlEscaped(),
                         i % 2 ? QStringLiteral(" bgcolor=\"#f4f8fa\"") : QString());
    }
    html += QStringLiteral("</table>\n<h3>Remember</h3>\n<ul>\n");
    for (int i = 0; i < 4; ++i) {
        const Verb& v = kVerbs[(firstVerb + 3 * i + 1) % count];
        html += QStringLiteral("<li>With %1 the form of <b>%2</b> is <i>%3</i>; say it with %4.</li>\n")
                    .arg(esc(topic.subject), esc(v.base),
                         esc(topic.column == 0   ? v.base
                             : topic.column == 1 ? v.past
                                                 : v.participle),
                         i % 2 ? QStringLiteral("a falling tone") : QStringLiteral("the stress on the verb"));
    }
    html += QStringLiteral("</ul>\n<h3>Practice</h3>\n<ol>\n");
    for (int i = 0; i < 5; ++i) {
        const Verb& v = kVerbs[(firstVerb + 5 * i + 2) % count];
        html += QStringLiteral("<li>Put the verb in brackets into the right form: %1 (<b>%2</b>) ...</li>\n")
                    .arg(QString::fromUtf8(topic.pattern).arg(QStringLiteral("____")).toHtmlEscaped(),
                         esc(v.base));
    }
    html += QStringLiteral(
        "</ol>\n<p><font color=\"#7a4b00\"><b>Note.</b> A word that looks regular may not be: check "
        "the table at the end of the book before you write the past form, and listen to the unit's "
        "dialogue once more to hear it spoken.</font></p>\n<p align=\"right\"><a href=\"#top\">Back to "
        "the contents</a></p>\n<hr>\n");
}

}  // namespace

QByteArray grammarReferencePage(int minBytes) {
    QString html = QStringLiteral(
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
        "<title>Grammar reference</title></head>\n<body>\n<a name=\"top\"></a>\n"
        "<h1 align=\"center\">Grammar reference</h1>\n"
        "<p align=\"center\"><i>The forms this book's units use, with examples and exercises.</i></p>\n"
        "<h2>Contents</h2>\n<ul>\n");
    const int topics = int(std::size(kTopics));
    for (int i = 0; i < topics; ++i)
        html += QStringLiteral("<li><a href=\"#t%1\">%2</a></li>\n").arg(i + 1).arg(esc(kTopics[i].title));
    html += QStringLiteral("</ul>\n<hr>\n");
    // The topics again, each with the next verbs, until the page is long enough.
    for (int n = 0; html.toUtf8().size() < minBytes; ++n) addTopic(html, kTopics[n % topics], n + 1, n * 7);
    html +=
        QStringLiteral("<p><small>Tamsel course player: Grammar reference.</small></p>\n</body></html>\n");
    return html.toUtf8();
}

}  // namespace tamsel::sample
