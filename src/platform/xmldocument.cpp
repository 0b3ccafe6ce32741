/*
 * Keeps a pugixml tree behind Qt types: strings are turned into UTF-8 on the way in and back into
 * QString on the way out. Loading takes the file's bytes through a code page check to the parser,
 * and a failure leaves its message in m_error. Saving turns the tree into bytes and hands them to
 * the atomic writer. An XmlNode is only a handle into the tree its document owns, so a new load,
 * which resets that tree, invalidates the nodes taken from it before.
 */
#include "platform/xmldocument.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <sstream>

#include "platform/atomicsave.h"
#include "platform/codec1256.h"

namespace tamsel {

namespace {

QString fromPugi(const char* text) {
    return QString::fromUtf8(text);
}

std::string toPugi(const QString& text) {
    return text.toUtf8().toStdString();
}

QList<XmlNode> children(pugi::xml_node node) {
    QList<XmlNode> list;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) list.append(XmlNode(c));
    return list;
}

QList<XmlNode> select(pugi::xml_node node, const QString& xpath) {
    QList<XmlNode> list;
    try {
        // A match can be an attribute, whose node() is null; "@id" therefore gives an empty list.
        for (const pugi::xpath_node& n : node.select_nodes(toPugi(xpath).c_str()))
            if (n.node()) list.append(XmlNode(n.node()));
    } catch (const pugi::xpath_exception&) {
        // A malformed expression selects nothing.
    }
    return list;
}

// The casts matter where char is signed: a raw 0xFF byte would compare as -1 and never match.
bool startsWithUtf16Mark(const QByteArray& b) {
    return b.size() >= 2 &&
           ((uchar(b[0]) == 0xFF && uchar(b[1]) == 0xFE) || (uchar(b[0]) == 0xFE && uchar(b[1]) == 0xFF));
}

// Older installations wrote their documents in the Windows-1256 code page.
bool isLegacyCodePage(const QByteArray& bytes) {
    static const QRegularExpression declared(
        QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']windows-1256[\"']"),
        QRegularExpression::CaseInsensitiveOption);
    // Latin-1 maps each byte to one character, so the declaration can be read before the encoding
    // is known.
    if (declared.match(QString::fromLatin1(bytes.left(200))).hasMatch()) return true;
    // The decoder's result is lazy: converting it to QString does the decoding, and only then does
    // hasError() tell anything.
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)QString(utf8(bytes));
    return utf8.hasError();
}

}  // namespace

QString XmlNode::nodeName() const {
    switch (m_node.type()) {
        case pugi::node_pcdata:
            return QStringLiteral("#text");
        case pugi::node_cdata:
            return QStringLiteral("#cdata-section");
        case pugi::node_comment:
            return QStringLiteral("#comment");
        default:
            return fromPugi(m_node.name());
    }
}

QList<XmlNode> XmlNode::childNodes() const {
    return children(m_node);
}

// Recurses in document order: for <a>x<b>y</b></a> the element a gives "xy".
QString XmlNode::text() const {
    if (isText()) return fromPugi(m_node.value());
    QString all;
    for (pugi::xml_node n = m_node.first_child(); n; n = n.next_sibling()) all += XmlNode(n).text();
    return all;
}

// On an element, handles to its former children are dead afterwards, and an empty text leaves it
// with no child at all.
void XmlNode::setText(const QString& text) {
    if (isText()) {
        m_node.set_value(toPugi(text).c_str());
        return;
    }
    while (m_node.first_child()) m_node.remove_child(m_node.first_child());
    if (!text.isEmpty()) m_node.append_child(pugi::node_pcdata).set_value(toPugi(text).c_str());
}

XmlNode XmlNode::appendElement(const QString& name) {
    return XmlNode(m_node.append_child(toPugi(name).c_str()));
}

QList<XmlNode> XmlNode::selectNodes(const QString& xpath) const {
    return select(m_node, xpath);
}

XmlDocument::XmlDocument() : m_doc(std::make_unique<pugi::xml_document>()) {}
XmlDocument::~XmlDocument() = default;

void XmlDocument::swap(XmlDocument& other) noexcept {
    m_doc.swap(other.m_doc);
    m_error.swap(other.m_error);
}

bool XmlDocument::load(const QString& nativePath) {
    m_doc->reset();
    QFile f(nativePath);
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot open ") + nativePath + QStringLiteral(": ") + f.errorString();
        return false;
    }
    return loadBytes(f.readAll());
}

bool XmlDocument::loadBytes(const QByteArray& bytes) {
    m_doc->reset();
    m_error.clear();
    QByteArray text = bytes;
    pugi::xml_encoding encoding = pugi::encoding_auto;
    // UTF-16 is tested first because its bytes are rarely valid UTF-8 and would be taken for
    // Windows-1256.
    if (!startsWithUtf16Mark(bytes) && isLegacyCodePage(bytes)) {
        text = decode1256(bytes).toUtf8();
        // The declaration may still name the old code page, so the encoding is given outright
        // instead of being detected.
        encoding = pugi::encoding_utf8;
    }
    // parse_default keeps no comments or processing instructions, so loading and then saving drops
    // them.
    const pugi::xml_parse_result result =
        m_doc->load_buffer(text.constData(), size_t(text.size()), pugi::parse_default, encoding);
    if (!result) {
        m_error = QString::fromUtf8(result.description()) + QStringLiteral(" at offset ") +
                  QString::number(result.offset);
        m_doc->reset();
        return false;
    }
    if (!hasRoot()) {
        m_error = QStringLiteral("no root element");
        m_doc->reset();
        return false;
    }
    return true;
}

QByteArray XmlDocument::toBytes() const {
    std::ostringstream out;
    m_doc->save(out, "\t", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return QByteArray::fromStdString(out.str());
}

// A failure here does not touch m_error, so errorText() speaks of loading only.
bool XmlDocument::save(const QString& nativePath) const {
    if (!hasRoot()) return false;
    return saveFileAtomically(nativePath, toBytes());
}

QList<XmlNode> XmlDocument::childNodes() const {
    return children(*m_doc);
}

XmlNode XmlDocument::firstChild() const {
    return XmlNode(m_doc->first_child());
}

XmlNode XmlDocument::documentElement() const {
    return XmlNode(m_doc->document_element());
}

// An existing root is returned whatever its name is.
XmlNode XmlDocument::createRoot(const QString& name) {
    if (hasRoot()) return documentElement();
    return XmlNode(m_doc->append_child(toPugi(name).c_str()));
}

QList<XmlNode> XmlDocument::selectNodes(const QString& xpath) const {
    return select(*m_doc, xpath);
}

}  // namespace tamsel
