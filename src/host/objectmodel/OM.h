#pragma once
// The host's object model, as far as applications touch it: an object has a class, a flag
// word and a title string. A change to an object is logged (OM__log) before it is made, so
// that the host can undo it; a logged object carries the flag LoggedFlag until the host
// closes the change. Object-model strings are made with OM_create_utf8_string and released
// with OM__delete_utf8_string; an object owns its title.

#include <cstdint>

namespace Vantor::OM {

// An object-model class; classes form a hierarchy that only the host knows.
enum class ClassId : int {};

// The flag bit of an object whose change was logged already.
inline constexpr std::uint32_t LoggedFlag = 4;

// An object-model string: UTF-8 text that the object model owns.
struct Utf8String;

class Object {
public:
    ClassId classId{};
    std::uint32_t flags = 0;
    Utf8String* title = nullptr;
};

// True when classId is ofClassId or one of its subclasses.
bool IsSubClass(ClassId classId, ClassId ofClassId);
// Logs the object as about to change and sets its LoggedFlag; null is ignored.
void OM__log(Object* object);

}  // namespace Vantor::OM

// A new object-model string holding a copy of the UTF-8 text (the empty text for null).
Vantor::OM::Utf8String* OM_create_utf8_string(const char* text);
// Releases an object-model string; null is ignored.
void OM__delete_utf8_string(Vantor::OM::Utf8String* text);
// The text of an object-model string; the empty text for null.
const char* OM_ask_utf8_string(const Vantor::OM::Utf8String* text);
