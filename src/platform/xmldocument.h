#pragma once
// Our XML document layer on pugixml: load from a file or bytes, walk child
// nodes in document order, read and write texts, create and append elements,
// select nodes by an XPath expression, and save the whole tree.
//
// Files: progress documents are saved as UTF-8 without a declaration (the
// document begins with its root element), indented with tabs. Files written
// by older installations may be Windows-1256: a file that declares that code
// page, or that is not valid UTF-8, is decoded before parsing. Whitespace-only
// text between elements is dropped on load, so an element that holds a record
// has exactly one text child.
//
// Invariants: a failed load leaves the document empty; save() refuses a
// document without a root element, so a document that never loaded can never
// overwrite a file; every save goes through the atomic-save helper.
#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <pugixml.hpp>

namespace tamsel {

class XmlNode {
public:
    XmlNode() = default;
    explicit XmlNode(pugi::xml_node node) : m_node(node) {}

    bool isNull() const { return !m_node; }
    bool isElement() const { return m_node.type() == pugi::node_element; }
    bool isText() const { return m_node.type() == pugi::node_pcdata || m_node.type() == pugi::node_cdata; }
    // The element's name; "#text" for a text node, "#cdata-section" for CDATA.
    QString nodeName() const;
    bool hasChildNodes() const { return bool(m_node.first_child()); }
    QList<XmlNode> childNodes() const;
    XmlNode firstChild() const { return XmlNode(m_node.first_child()); }
    // A text node: its characters; an element: the concatenated text below it.
    QString text() const;
    // A text node: its characters; an element: its only text (children replaced).
    void setText(const QString& text);
    // Appends a new element as the last child; returns it.
    XmlNode appendElement(const QString& name);
    QList<XmlNode> selectNodes(const QString& xpath) const;
    pugi::xml_node raw() const { return m_node; }

private:
    pugi::xml_node m_node;
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;
    // Trades trees (and errors) with another document; nodes of either stay valid.
    void swap(XmlDocument& other) noexcept;

    // False for a missing, unreadable or malformed file; the document is then empty.
    bool load(const QString& nativePath);
    bool loadBytes(const QByteArray& bytes);
    // The text of the document as save() writes it.
    QByteArray toBytes() const;
    // False (and nothing written) without a root element or when the write fails.
    bool save(const QString& nativePath) const;
    QString errorText() const { return m_error; }

    // The document node's children (the root element among them).
    QList<XmlNode> childNodes() const;
    XmlNode firstChild() const;
    XmlNode documentElement() const;
    bool hasRoot() const { return !documentElement().isNull(); }
    // Makes a new root element when the document has none; returns it.
    XmlNode createRoot(const QString& name);
    QList<XmlNode> selectNodes(const QString& xpath) const;

private:
    std::unique_ptr<pugi::xml_document> m_doc;
    QString m_error;
};

}  // namespace tamsel
