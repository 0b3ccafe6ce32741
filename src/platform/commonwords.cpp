/*
 * Keeps a fixed, ranked table of English words in the program itself and hands out its first
 * entries as byte strings. The table is constant data with internal linkage, so commonWords() is
 * the way to it from other source files, and no file or model is read when it is called. The order
 * of the table is the ranking: nothing sorts, scores or filters at run time, so a word's position
 * alone decides which counts include it. A call changes no shared state, and calls need no set-up
 * and no particular order.
 */
#include "platform/commonwords.h"

namespace tamsel {

namespace {

// The English words of three or more phones that the US English model's
// language model finds most likely on their own (its unigrams), most likely
// first; words of other letters than a-z left out.
constexpr const char* kCommonWords[] = {
    "and", "that", "for", "but", "was", "have", "like", "not", "with", "one", "this", "just", "what",
    "about", "think", "there", "would", "from", "people", "can", "your", "get", "said", "more", "when",
    "had", "right", "well", "hundred", "really", "has", "thousand", "will", "because", "time", "them",
    "been", "some", "their", "his", "then", "good", "mean", "than", "going", "could", "much", "other",
    "five", "got", "three", "even", "only", "want", "did", "him", "something", "where", "very", "here",
    "which", "nine", "lot", "make", "first", "years", "back", "any", "also", "over", "into", "year", "thing",
    "still", "four", "should", "work", "things", "those", "take", "most", "these", "never", "twenty", "need",
    "after", "being", "okay", "little", "down", "kind", "point", "actually", "many", "come", "same", "six",
    "before", "last", "look", "sure", "money", "doing", "pretty", "around", "seven", "always", "guess",
    "life", "dollars", "long", "yes", "better", "probably", "every", "world", "does", "anything", "maybe",
    "school", "great", "find", "made", "big", "feel", "through", "thirty", "cause", "game", "old", "put",
    "use", "different", "stuff", "ten", "home", "might", "used", "thought", "while", "best", "since", "man",
    "love", "getting", "another", "fifty", "few", "bad", "give", "part", "percent", "live", "family", "tell",
    "ever", "gonna", "again", "went", "someone", "help", "keep", "everything", "try", "play", "hard", "done",
    "enough", "trying", "next", "end", "away", "its", "place", "far", "forty", "talk", "ninety", "both",
    "real", "says", "country", "kids", "times", "least", "person", "bit", "such", "million", "exactly",
    "told", "nothing", "friends", "believe", "let", "call", "having", "able", "else", "watch", "job", "ago",
    "nice", "start", "once", "whole", "house", "government", "problem", "looking", "change", "children",
    "without", "days", "found", "true", "saying", "between", "less", "week", "seen", "already", "makes",
    "course", "care", "name", "second", "came", "sixty", "talking", "until", "making", "seems", "eighty",
    "thanks", "either", "idea", "seventy", "read", "yet", "definitely", "team", "working", "city", "mr",
    "wanted", "left", "remember", "fact", "night", "business", "months", "state", "number", "against",
    "called", "half", "public", "understand", "everyone", "whatever", "almost", "run", "friend", "case",
    "took", "sometimes", "today", "must", "sorry", "god", "important", "wrong", "started", "heard", "couple",
    "minutes", "set", "reason", "question", "system", "together", "car", "games", "women", "war", "hope",
    "states", "stop", "happened", "thank", "guys", "coming", "sort", "small", "fun", "hear", "york", "under",
    "quite", "during", "agree", "free", "close", "past", "food", "top", "hours", "anyone", "side", "news",
    "kinda", "myself", "cool", "mind", "thinking", "company", "deal", "whether", "comes", "happen",
    "interesting", "looks", "gets", "later", "taking", "young", "parents", "phone", "ask", "stay", "shit",
    "matter", "please", "united", "especially", "power", "health", "area", "american", "rather", "move",
    "open", "usually", "goes", "line", "fifteen", "sense", "using", "men", "wait", "story", "means",
    "however", "somebody", "fine", "leave", "become", "playing", "lost", "level", "water", "living", "full",
    "often", "head", "funny", "yourself", "instead", "group", "college", "zero", "happy", "president",
    "easy", "ones", "others", "post", "month", "seem", "hit", "supposed", "needs", "room", "experience",
    "asked", "computer", "support", "turn", "outside", "issue", "given", "movie", "likely", "hand", "white",
    "possible", "face", "market", "everybody", "book", "wants", "weeks", "gone", "tried", "certain", "early",
    "police", "rest", "future", "taken", "countries", "problems", "cost", "situation", "woman", "chance",
    "sounds", "information", "child", "twelve", "third", "anyway", "type", "mother", "girl", "fuck", "party",
    "players", "bring", "works", "check", "watching", "win", "worked", "basically", "black", "lives",
    "eleven", "middle", "worth", "hello", "husband", "added", "internet", "security", "based", "cut", "son",
    "running", "married", "control", "soon", "body", "along", "paid", "season", "wife", "spend", "history",
    "fucking", "dog", "single", "learn", "behind", "example", "difficult", "front", "america", "themselves",
    "clear", "huge", "wanna", "shows", "obama", "order", "although", "played", "price", "class", "death",
    "plan", "human", "jobs", "takes", "father", "local", "south", "felt", "amount", "answer", "gave",
    "within", "music", "absolutely", "across", "schools", "longer", "economy", "kill", "topic", "knows",
    "hold", "morning", "pick", "ok", "unless", "late", "pounds", "meet", "video", "office", "difference",
    "major", "town", "happens", "word", "hate", "companies", "needed", "known", "moment", "completely",
    "large", "general", "mine", "enjoy", "killed", "national", "dead", "building", "involved", "wish",
    "totally", "died", "walk", "north", "education", "issues", "several", "political", "study", "certainly",
    "according", "places", "mom", "service", "fight", "community", "imagine", "hell", "billion", "crazy",
    "moved", "kid", "heart", "short", "ready", "looked", "figure", "sit", "space", "cold", "ways", "lose",
    "sound", "students", "list", "baby", "gotta", "changed", "social", "drive", "street", "alone", "worse",
    "cannot", "reading", "light", "research", "turned", "reality", "perhaps", "books", "hot", "current",
    "break", "spent", "amazing", "words", "sports", "energy", "simply", "lived", "process", "shot", "wonder",
    "california", "dad", "obviously", "similar", "stand", "higher", "feeling", "personal", "iraq",
    "questions", "listen", "doctor", "university", "seeing", "risk", "strong", "average", "near", "decided",
    "relationship", "older", "serious", "build", "daughter", "player", "online", "summer", "expect",
    "available", "awesome", "inside", "military", "media", "fire", "test", "fast", "save", "sex", "report",
    "hands", "private", "main", "financial", "east", "minimum", "term", "giving", "poor", "favorite",
    "expected", "program", "finally", "interest", "choice", "red", "continue", "movies", "send", "industry",
    "brother", "interested", "china", "common", "weird", "bought", "rate", "speak", "road", "attack",
    "itself", "sell", "door", "fall", "lol", "entire", "americans", "ahead", "allowed", "decision",
    "opinion", "west", "brought", "special", "economic", "anymore", "terms", "met", "nobody", "recently",
    "form", "forward", "worry", "court", "starting", "view", "nearly", "telling", "position", "girls",
    "store", "attention", "consider", "football", "miss", "perfect", "site", "sent", "bill", "himself",
    "points", "waiting", "normal", "force", "easier", "trust", "sick", "damn", "film", "tax", "value",
    "series", "result", "worst", "fair", "act", "won", "vote", "action", "smoking", "stupid", "trade",
    "except", "born", "smoke", "anybody", "eighteen", "wage", "miles", "step", "return", "including",
    "changes", "evidence", "somewhere", "hurt", "members", "lots", "extra", "bank", "field", "beautiful",
    "share", "ground", "biggest", "moving", "asking", "picture", "total", "forget", "race", "edit", "safe",
    "fourteen", "watched", "plus", "ball", "card", "society", "became", "record", "mostly", "quality",
    "truth", "seriously", "super", "etc", "comment", "expensive", "create", "paying", "simple", "global",
    "write", "tough", "travel", "kept", "sign", "follow", "minute", "cat", "thirteen", "blood", "among",
    "fan", "lead", "meant", "data", "cases", "europe", "period", "increase", "trouble", "growing", "above",
    "sitting", "international", "calling", "putting", "offer", "weather", "british", "rules", "drink",
    "damage", "message", "size", "parts", "access", "personally", "technology", "glad", "seemed", "effect",
    "land", "families", "paper", "allow", "hospital", "english", "sixteen", "quickly", "willing",
    "population", "opportunity", "happening", "art", "cancer", "date", "credit", "gotten", "sad", "depends",
    "reasons", "luck", "realize", "areas", "none", "project", "recent", "pass", "account", "beginning",
    "weight", "policy", "sleep", "role", "further", "provide", "gives", "lower", "board", "compared",
    "particular", "numbers", "feet", "built", "focus", "cars", "piece", "drop", "round", "bush", "ended",
    "drug", "yep", "washington", "fear", "talked", "final", "calls", "green", "center", "spending", "sister",
    "teams", "television", "eating", "bunch", "medical", "costs", "doubt", "event", "john", "insurance",
    "terrible", "choose", "campaign", "christmas", "computers", "loved", "drugs", "dogs", "clean", "earlier",
    "career", "match", "park", "straight", "club", "character", "honestly", "rights", "science", "subject",
    "wall", "original", "student", "crisis", "afraid", "source", "eventually", "clearly", "ability",
    "considered", "towards", "grew", "version", "grow", "link", "learned", "catch", "bed", "training",
    "sold", "beat", "began", "gas", "otherwise", "bet", "london", "unfortunately", "yesterday", "prices",
    "fit", "currently", "bigger", "feels", "election", "easily", "hair", "anywhere", "services", "held",
    "regular", "explain", "actual", "walking", "correct", "respect", "lack", "box", "results", "majority",
    "england", "visit", "driving", "touch", "pain", "church", "twice", "liked", "impact", "fans",
    "thousands", "groups", "stopped", "threat", "tend", "language", "popular", "goal", "caught", "meeting",
    "option", "younger", "pressure", "voice", "exercise", "gun", "helped", "lucky", "range", "dude",
    "teachers", "learning", "joke", "decide", "pull", "teacher", "events", "weapons", "chinese", "track",
};

}  // namespace

// Returns the first count words of the table, in table order, by copying entries until the list is
// long enough or the table ends. For example, commonWords(3) gives "and", "that", "for", and
// commonWords(5) gives the same three followed by "but" and "was": a shorter list is a prefix of a
// longer one. Putting a new word near the top therefore pushes another word out of the lists that
// end below it. When editing the table, keep the comma after every entry, since C++ joins
// neighbouring string literals and "and" "that" would silently become the single word "andthat".
QList<QByteArray> commonWords(int count) {
    // The list starts empty and its own size serves as the counter, so there is no separate index
    // to keep in step with it. It is also the whole answer when count is zero or negative.
    QList<QByteArray> words;
    // The range covers exactly the entries the table holds, with its length taken from the array
    // type. Words can be added or removed without changing a number here, and the table needs no
    // null entry to mark its end. The loop variable is only a pointer to the literal, so no text
    // is copied until a word is accepted.
    for (const char* word : kCommonWords) {
        // The test comes before the append, so a count of zero stops at the first word with
        // nothing added; testing afterwards would let one word through. With count 3 the sizes
        // seen are 0, 1 and 2, each followed by an append, and at "but" the size is 3 and the loop
        // ends. Both sides of the comparison are signed, so a negative count is already reached at
        // size 0 and gives an empty list instead of turning into a huge limit. A count above the
        // table's length never triggers the break, and the loop ends with the table.
        if (words.size() >= count) break;
        // This constructor measures the literal up to its terminating NUL and copies the
        // characters, so each element owns its bytes and a caller may change them without touching
        // the table. The entries are plain ASCII letters, so the bytes read the same as ASCII,
        // Latin-1 or UTF-8. Nothing here compares a word with those already in the list: a word
        // entered twice in the table would come out twice and use up two places of the count.
        words << QByteArray(word);
    }
    // Reached both from the early break and from running out of words, with nothing to tell the
    // two apart. The list may therefore be shorter than count, and a caller should go by its size
    // and not index up to the number it asked for. Each call builds a new list, so code that needs
    // the words repeatedly can hold on to one result; copies of a QList share their data until one
    // of them is modified.
    return words;
}

}  // namespace tamsel
