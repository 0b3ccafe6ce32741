#include "speech/sr.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include "core/fileservices.h"
#include "core/globals.h"
#include "core/messagebox.h"
#include "platform/atomicsave.h"
#include "platform/codec1256.h"
#include "platform/commandgrammar.h"
#include "platform/logger.h"
#include "platform/winpath.h"
#include "speech/microphonelevel.h"
#include "speech/speechservices.h"
#include "core/editiontraits.h"

namespace tamsel {

namespace {

constexpr const char* kGrammarFileName = "temp1.xml";
constexpr qsizetype kRiffHeader = 12;
constexpr quint32 kMaxSampleRate = 384000;
constexpr quint16 kMaxBlockAlign = 64;  // 8 channels of 64-bit samples

// A control character is no word and makes the grammar file unreadable: a
// tab separates words like a blank, any other one is left out.
QString withoutControlCharacters(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('\t'))
            out.append(QLatin1Char(' '));
        else if (c.category() != QChar::Other_Control)
            out.append(c);
    }
    return out;
}

// The grammar file's path; empty (with a logged error) while the temporary
// folder is unknown, so that the file never lands in the working folder.
QString grammarFilePath() {
    const QString folder = startup().gTempFolder;
    const QString native =
        folder.isEmpty() ? QString() : winpath::toNativeOutput(folder + QLatin1String(kGrammarFileName));
    if (native.isEmpty() || !QDir::isAbsolutePath(native)) {
        logError(QStringLiteral("the recognition grammar is not written: the temporary folder is not known"));
        return {};
    }
    return native;
}

}  // namespace

SR::SR(RecognizerSource* source, QObject* parent) : QObject(parent), m_source(source) {}

SR::~SR() {
    StopSR();
}

// --- The grammar file --------------------------------------------------------------------------

int SR::getWordCount(const QString& text) {
    return int(text.count(QLatin1Char(' '))) + 1;
}

QByteArray SR::grammarFileBytes(QString& phraseList, int16_t editionId) {
    phraseList = phraseList.trimmed();
    if (!phraseList.endsWith(QLatin1Char('/'))) phraseList += QLatin1Char('/');
    QStringList alternatives = phraseList.split(QLatin1Char('/'));
    alternatives.removeLast();  // the text after the closing slash

    const QString lineEnd = QStringLiteral("\r\n\r\n");
    QString xml = QStringLiteral("<GRAMMAR LANGID=\"409;9\"><DEFINE>") + lineEnd;
    for (int k = 1; k <= alternatives.size(); ++k)
        xml += QStringLiteral("<ID NAME=\"Thenumber%1\" VAL=\"%1\"/>").arg(k) + lineEnd;
    xml += QStringLiteral("</DEFINE>") + lineEnd;
    for (int k = 1; k <= alternatives.size(); ++k) {
        const QString text =
            NormalizePhraseText(withoutControlCharacters(StripBracketsAndQuotes(alternatives[k - 1])));
        QString words = QStringLiteral("+") + text;
        words.replace(QLatin1Char(' '), QStringLiteral(" +"));
        // A phrase holding "&" or "<" must not make the file unreadable.
        const QString pronunciation = editionTraitsFor(editionId).persianAuthoring
                                          ? QStringLiteral(" PRON =\"%1\"").arg(text.toHtmlEscaped())
                                          : QString();
        xml +=
            QStringLiteral("<RULE ID=\"Thenumber%1\" TOPLEVEL=\"ACTIVE\"><P %2 MAX =\"%3\">%4</P>  </RULE>")
                .arg(k)
                .arg(pronunciation)
                .arg(getWordCount(text))
                .arg(words.toHtmlEscaped()) +
            lineEnd;
    }
    xml += QStringLiteral("</GRAMMAR>\r\n");
    return encode1256(xml);
}

bool SR::makeGrammarFile(QString& phraseList) {
    m_grammarBytes = grammarFileBytes(phraseList, startup().gEditionId);
    const QString path = grammarFilePath();
    if (path.isEmpty()) return false;
    QString error;
    if (!saveFileAtomically(path, m_grammarBytes, &error)) {
        logWarning(QStringLiteral("the recognition grammar cannot be written: %1").arg(error));
        return false;
    }
    return true;
}

// --- Listening ---------------------------------------------------------------------------------

void SR::setDisableMic(bool disabled) {
    m_micDisabled = disabled;
    if (m_recognizer) m_recognizer->setListening(!disabled);
}

void SR::StartSR() {
    if (m_recognizer) m_recognizer->setListening(true);
}

void SR::StopSR() {
    if (m_recognizer) m_recognizer->setListening(false);
}

bool SR::Init() {
    if (!m_recognizer) {
        m_recognizer = m_source ? m_source->create() : nullptr;
        if (!m_recognizer) return false;
        connect(m_recognizer.get(), &Recognizer::recognized, this, &SR::recognition);
        connect(m_recognizer.get(), &Recognizer::falseRecognition, this, &SR::falseRecognition);
        connect(m_recognizer.get(), &Recognizer::hypothesis, this, &SR::hypothesis);
    }
    m_recognizer->setListening(false);
    bool grammarWritten = false;
    if (SRWordCommands.isEmpty()) {
        grammarWritten = makeGrammarFile(TargetSentence);
    } else {
        QString copy = SRWordCommands;
        grammarWritten = makeGrammarFile(copy);
    }
    // The grammar is what the file says; the bytes are kept when the file could not be written.
    QByteArray bytes = m_grammarBytes;
    if (grammarWritten) {
        QFile file(grammarFilePath());
        if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    }
    QString error;
    const QStringList phrases = CommandGrammar::phrasesFromXml(bytes, &error);
    if (!error.isEmpty()) logWarning(QStringLiteral("the recognition grammar does not load: %1").arg(error));
    m_recognizer->setRivalPhrases(SRRivalCommands.split(u'/', Qt::SkipEmptyParts));
    m_report = m_recognizer->setPhrases(phrases);
    if (!m_report.guessedWords.isEmpty()) logInfo(m_report.message());
    if ((!m_report.droppedPhrases.isEmpty() || !m_report.ok()) && !m_toldGrammar) {
        m_toldGrammar = true;
        const QString text =
            m_report.ok()
                ? m_report.message()
                : QStringLiteral("Nothing of this sentence can be recognised. %1").arg(m_report.message());
        logWarning(text);
        ShowMessage(text, kButtonsOk);
    }
    m_lastHypothesis.clear();
    if (!m_micDisabled) StartSR();
    return true;
}

void SR::DisplayMicWizard(QWidget* owner, const QString& uiType) {
    showMicrophoneLevel(owner, uiType);
}

// --- Events ------------------------------------------------------------------------------------

void SR::hypothesis(const QString& text) {
    m_lastHypothesis = text;
    emit Hypothesis(text);
}

void SR::recognition(const RecognitionResult& result) {
    judge(result.text, result.audio);
}

void SR::falseRecognition(const RecognitionResult& result) {
    // The Persian edition takes what it heard as said.
    const bool heardIsSaid = editionTraits().persianAuthoring;
    if (JustRolePlay || heardIsSaid) {
        m_lastHypothesis = StripBracketsAndSlashes(m_lastHypothesis);
        TargetSentence = StripBracketsAndSlashes(TargetSentence);
        // Hypotheses are spelt without the sentence's signs: both sides are
        // compared as they are said.
        const QString said = CommandGrammar::spokenForm(m_lastHypothesis);
        if (heardIsSaid || (!said.isEmpty() && said == CommandGrammar::spokenForm(TargetSentence))) {
            judge(result.text.isEmpty() ? m_lastHypothesis : result.text, result.audio);
            return;
        }
    }
    emit PhraseFalseRecognized(result.text);
}

void SR::judge(const QString& text, const MonoClip& audio) {
    Phrasereco = text;
    if (SaveAudioFile && !RecordedWaveFileName.isEmpty() && !audio.samples.empty()) {
        QString error;
        if (!Recognizer::saveAudio(audio, RecordedWaveFileName, AddSilentToRecognizedSpeech ? kPaddingMs : 0,
                                   &error))
            logWarning(QStringLiteral("the recognised speech cannot be saved: %1").arg(error));
    }
    if (VoiceCommand) {
        emit PhraseRecognized(Phrasereco);
        return;
    }
    TargetSentence = StripBracketsAndQuotes(TargetSentence);
    Phrasereco = StripBracketsAndQuotes(Phrasereco);
    // The recognised text and the sentence are compared as they are said:
    // case, signs and blanks apart ("Good morning Ben" is in "Good morning, Ben.").
    const QString target = CommandGrammar::spokenForm(TargetSentence);
    const QString heard = CommandGrammar::spokenForm(Phrasereco);
    // An empty text would be "found" in every sentence.
    if (!heard.isEmpty() && target.contains(heard))
        emit PhraseRecognized(Phrasereco);
    else
        emit PhraseFalseRecognized(Phrasereco);
}

// --- Padding a saved file ------------------------------------------------------------------------

bool SR::AddSilentSoundFile(const QString& nativePath, int silentTimeMs) {
    QFile in(nativePath);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QByteArray wav = in.readAll();
    in.close();
    if (wav.size() < kRiffHeader || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE") return false;
    // Walk the chunks: the format's byte rate and block size, then the data.
    qsizetype pos = kRiffHeader;
    quint32 sampleRate = 0;
    quint32 byteRate = 0;
    quint16 blockAlign = 0;
    qsizetype dataSizeAt = -1;
    quint32 dataSize = 0;
    while (pos + 8 <= wav.size()) {
        const QByteArray id = wav.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(wav.constData() + pos + 4);
        if (id == "fmt " && pos + 8 + 16 <= wav.size()) {
            if (qFromLittleEndian<quint16>(wav.constData() + pos + 8) != 1) return false;  // not PCM
            sampleRate = qFromLittleEndian<quint32>(wav.constData() + pos + 12);
            byteRate = qFromLittleEndian<quint32>(wav.constData() + pos + 16);
            blockAlign = qFromLittleEndian<quint16>(wav.constData() + pos + 20);
        } else if (id == "data") {
            dataSizeAt = pos + 4;
            dataSize = quint32(std::min<qint64>(size, wav.size() - (pos + 8)));
            break;
        }
        pos += 8 + qsizetype(size) + (size & 1);
    }
    if (byteRate == 0 || blockAlign == 0 || dataSizeAt < 0 || silentTimeMs < 0) return false;
    // The silence is sized by the byte rate: a rate the format does not add
    // up to (or beyond any sound card's) is a damaged header, not an hour of padding.
    if (sampleRate == 0 || sampleRate > kMaxSampleRate || blockAlign > kMaxBlockAlign ||
        qint64(byteRate) != qint64(sampleRate) * blockAlign)
        return false;
    qint64 pad = qint64(byteRate) * silentTimeMs / 1000;
    pad -= pad % blockAlign;
    const qsizetype dataStart = dataSizeAt + 4;
    QByteArray out = wav.left(dataStart);
    out += QByteArray(pad, '\0');
    out += wav.mid(dataStart, dataSize);
    out += QByteArray(pad, '\0');
    const quint32 newData = quint32(dataSize + 2 * pad);
    qToLittleEndian(newData, out.data() + dataSizeAt);
    qToLittleEndian(quint32(out.size() - 8), out.data() + 4);
    return saveFileAtomically(nativePath, out);
}

}  // namespace tamsel
