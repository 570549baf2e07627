// Writes the pages made from the command-line option table at build time:
//   listwright-option-pages man FILE         the manual page listwright.1
//   listwright-option-pages completion FILE  the bash completion script
#include <cstdio>
#include <fstream>
#include <string_view>

#include "app/bash_completion.h"
#include "app/man_page.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: listwright-option-pages man|completion FILE\n", stderr);
        return 2;
    }
    const std::string_view kind = argv[1];
    if (kind != "man" && kind != "completion") {
        std::fprintf(stderr, "listwright-option-pages: unknown page \"%s\"\n", argv[1]);
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << (kind == "man" ? lw::manPage(LISTWRIGHT_VERSION) : lw::bashCompletion());
    out.close();
    if (!out) {
        std::fprintf(stderr, "listwright-option-pages: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
