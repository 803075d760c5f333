#pragma once
// The symbol-authoring library's readers of XML values. Each writes what it
// found into its output and returns true; when the value is absent (or, for an
// integer, not an integer) it returns false and leaves the output as it was.
// A null node finds nothing.

#include <vector>

#include "host/core/UString.h"
#include "host/xml/BRIXXML.h"

namespace Vantor::DiagrammingLibAuthor {

// The text of the first direct child element named key.
bool GetXMLNodeStringValue(XERCES_DOM_node* node, const UString& key, UString& value);
// The integer text (decimal, optionally signed, surrounding white space allowed)
// of the first direct child element named key.
bool GetXMLNodeIntValue(XERCES_DOM_node* node, const UString& key, int& value);
// Appends the identifiers of the itemTag children of the first direct child
// element named key, in document order. An item's identifier is its idName
// attribute, or the text of its idName child element when it has no such
// attribute; items without either are skipped.
bool GetXMLNodeStringList(XERCES_DOM_node* node, const UString& key, const UString& itemTag,
                          const UString& idName, std::vector<UString>& list);
// The value of the attribute named key.
bool GetXMLStringAttribute(XERCES_DOM_node* node, const UString& key, UString& value);
// Appends the identifiers of the attribute named key: separated by commas and/or
// white space, empty entries dropped.
bool GetXMLStringAttribute(XERCES_DOM_node* node, const UString& key, std::vector<UString>& values);
// The integer value of the attribute named key.
bool GetXMLIntAttribute(XERCES_DOM_node* node, const UString& key, int& value);

}  // namespace Vantor::DiagrammingLibAuthor
