// reuso-tree-page REPORT PAGE: writes the page of a saved tree report (the --json document of
// `reuso-inspect tree`, views included) as `tree --html` writes it, reading the previews the
// report names. For the browser tests and benchmarks, which need pages of large trees
// without walking a library of that size first.

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "HtmlPage.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: reuso-tree-page REPORT.json PAGE.html\n";
        return 2;
    }
    std::ifstream input(argv[1], std::ios::binary);
    if (!input) {
        std::cerr << "reuso-tree-page: cannot read " << argv[1] << '\n';
        return 2;
    }
    const auto report = nlohmann::ordered_json::parse(input, nullptr, false);
    if (report.is_discarded() || !report.is_object()) {
        std::cerr << "reuso-tree-page: " << argv[1] << " holds no JSON object\n";
        return 2;
    }
    std::ofstream output(argv[2], std::ios::binary | std::ios::trunc);
    ReusoInspect::WriteHtmlPage(output, report, {"(generated)", argv[1], "", ""});
    output.close();
    if (!output) {
        std::cerr << "reuso-tree-page: cannot write " << argv[2] << '\n';
        return 2;
    }
    return 0;
}
