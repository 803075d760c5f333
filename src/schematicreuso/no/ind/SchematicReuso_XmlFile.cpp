/*
 * Parses a configuration file through the host's XML function table and gives its readers access
 * to elements, texts and attributes. The constructor does the whole parse, and the destructor
 * releases the parser, so nodes may be used only while the object lives. A process-wide record of
 * downloads, filled before a managed copy is parsed, lets a parse error name the managed item as
 * well as the local path.
 */
#include "schematicreuso/no/ind/SchematicReuso_XmlFile.h"

#include <map>

#include "host/diagramminglibauthor/XMLReaders.h"
#include "host/error/ERROR.h"

namespace Vantor::SchematicReuso {

namespace {

// The parse options the host's configuration readers pass.
constexpr int kValidation = 0;
constexpr int kParseOptions = 6;

std::map<UString, UString, UString::BytewiseComparator>& ManagedDownloads() {
    // Created on first use and shared by the whole process; the bytewise comparison means a path
    // is found only in exactly the spelling it was remembered under.
    static std::map<UString, UString, UString::BytewiseComparator> downloads;
    return downloads;
}

// How a person finds the file: its path, or the managed item with the downloaded copy.
UString Described(const UString& path) {
    const auto download = ManagedDownloads().find(path);
    if (download == ManagedDownloads().end()) {
        return path;
    }
    return download->second + " (downloaded as " + path + ")";
}

}  // namespace

void XmlFile::RememberManagedDownload(const UString& localPath, const UString& managedName) {
    // Remembering the same path again replaces the earlier item.
    ManagedDownloads()[localPath] = managedName;
}

XmlFile::XmlFile(const UString& path) {
    BRIXXML_init();
    parser = pvtbl_brixxml->create_parser();
    if (parser == nullptr) {
        return;
    }
    if (pvtbl_brixxml->parse_file(parser, path.utf8_str(), kValidation, kParseOptions) != 0) {
        int line = 0;
        const char* reason = pvtbl_brixxml->ask_parse_error(parser, &line);
        // The reason is taken into a text of its own before the parser that supplied it is
        // released.
        const UString why = reason ? reason : "unknown reason";
        // Released here because a constructor left by an exception never gets its destructor run.
        pvtbl_brixxml->release_parser(parser);
        parser = nullptr;
        ERROR_raise(__FILE__, __LINE__, UnreadableFileCode,
                    "Configuration file %s could not be read: line %d: %s.",
                    Described(path).utf8_str(), line, why.utf8_str());
    }
    root = pvtbl_brixxml->ask_root_element(pvtbl_brixxml->ask_document(parser));
}

XmlFile::~XmlFile() {
    if (parser != nullptr) {
        pvtbl_brixxml->release_parser(parser);
    }
}

bool XmlFile::HasRoot(const UString& tag) const {
    // The null test comes first, so a file without a parser matches no tag.
    return root != nullptr && tag == pvtbl_brixxml->ask_tag_name(root);
}

XERCES_DOM_node* XmlFile::Child(XERCES_DOM_node* node, const UString& tag) {
    return node ? pvtbl_brixxml->ask_first_child_element(node, tag.utf8_str()) : nullptr;
}

UString XmlFile::ChildText(XERCES_DOM_node* node, const UString& tag) {
    UString text;
    ReadChildText(node, tag, text);
    return text;
}

UString XmlFile::AttributeText(XERCES_DOM_node* node, const UString& name) {
    UString text;
    ReadAttributeText(node, name, text);
    return text;
}

void XmlFile::ReadChildText(XERCES_DOM_node* node, const UString& tag, UString& text) {
    // The caller's text is passed on without being cleared, so a default already in the field
    // survives a missing child.
    DiagrammingLibAuthor::GetXMLNodeStringValue(node, tag, text);
}

void XmlFile::ReadAttributeText(XERCES_DOM_node* node, const UString& name, UString& text) {
    DiagrammingLibAuthor::GetXMLStringAttribute(node, name, text);
}

}  // namespace Vantor::SchematicReuso
