#pragma once
// Library data on its way out. File names, ids and the values of library files may hold bytes
// that are no UTF-8 and, for a terminal, control characters. Every text the inspector writes
// passes through here (the JSON document, text output, standard error, the HTML page), so that
// JSON output is always valid UTF-8, a terminal never receives a control character, and
// nothing is lost: the form is visible and reads back exactly.
//
// The form:
//   - a byte that is not part of a well-formed UTF-8 sequence (no overlong form, no surrogate,
//     nothing above U+10FFFF) is written as the four characters \xHH, HH its value in
//     upper-case hexadecimal: "caf\xE9.xml";
//   - for people (text output, standard error, the HTML page) also each byte of a control
//     character: the C0 controls but tab and line feed, DEL, and the C1 controls U+0080 to
//     U+009F: "\x1B[31m", "\xC2\x9B". JSON writes its own escapes for controls;
//   - a backslash is written twice where it would otherwise start such an escape: before
//     another backslash, before an escaped byte, and before "x" and two hexadecimal digits.
//     Any other backslash stays as it is, so text without such bytes is unchanged.
// OriginalText reads the form back: "\\" is one backslash, "\x" with two hexadecimal digits
// (either case) one byte, any other backslash itself.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace ReusoInspect {

enum class TextFor {
    Json,    // bytes that are no UTF-8 escaped
    People,  // control characters escaped as well
};

// The readable form of bytes.
std::string ReadableText(std::string_view bytes, TextFor reader);

// True for text whose readable form is itself for certain: ASCII without a backslash (and,
// for people, without a control character).
bool IsReadableAsIs(std::string_view bytes, TextFor reader);

// The document with every text and every key in its readable form.
nlohmann::ordered_json ReadableDocument(const nlohmann::ordered_json& document, TextFor reader);
// The same, made in place: a text already in its readable form is not copied.
void MakeReadable(nlohmann::ordered_json& document, TextFor reader);

// The offset of the first byte of bytes that is not part of a well-formed UTF-8 sequence (the
// first byte the readable form escapes for JSON); npos when there is none.
std::size_t FirstNonUtf8Byte(std::string_view bytes);

// The bytes a readable form was made of.
std::string OriginalText(std::string_view readable);

// Appends the readable form of as much of bytes as can be decided and returns how many bytes
// that took: unless atEnd, a sequence or a backslash at the end may wait for what follows
// (three bytes at most). For writers that get their text in pieces.
std::size_t AppendReadable(std::string_view bytes, bool atEnd, TextFor reader, std::string& out);

}  // namespace ReusoInspect
