#pragma once
// A path's parts taken as text, as std::filesystem::path takes them on this system, without
// the path object's splitting of every component: the file name after the last '/', its
// extension from the name's last '.' (none for "." and "..", nor for a name whose only dot
// starts it), the stem before the extension. Folder is the text before the last '/' ("/" for
// a file in the root folder, empty without a '/'): parent_path() of the normal paths the check
// makes, which repeat no '/' and end in none.

#include <string_view>

namespace ReusoInspect::PathText {

inline std::string_view FileName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

inline std::string_view Extension(std::string_view path) {
    const std::string_view name = FileName(path);
    const std::size_t dot = name.rfind('.');
    if (name == "." || name == ".." || dot == std::string_view::npos || dot == 0) {
        return {};
    }
    return name.substr(dot);
}

inline std::string_view Stem(std::string_view path) {
    const std::string_view name = FileName(path);
    return name.substr(0, name.size() - Extension(name).size());
}

inline std::string_view Folder(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return {};
    }
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

}  // namespace ReusoInspect::PathText
