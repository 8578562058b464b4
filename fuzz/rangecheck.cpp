// Reads one element past the end of a container, chosen by the command line
// ("list", "string" or "vector"): in the fuzz build each such read must stop
// the program. scripts/fuzz runs it before fuzzing, so that a build whose
// range checks are off cannot pass for one that fuzzes with them.

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include <QList>
#include <QString>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s list|string|vector\n", argv[0]);
        return 2;
    }
    // Each container has room for more than it holds, so that the read
    // stays inside its memory, where the address sanitizer sees nothing:
    // only the range check can stop it. The index is argc (2, the size of
    // each), so that the compiler cannot tell that it is out of range.
    const qsizetype past = argc;
    QList<int> list;
    list.reserve(16);
    list << 1 << 2;
    QString string;
    string.reserve(16);
    string += QStringLiteral("ab");
    std::vector<int> vector;
    vector.reserve(16);
    vector.push_back(1);
    vector.push_back(2);
    int read = 0;
    if (std::strcmp(argv[1], "list") == 0)
        read = std::as_const(list)[past];
    else if (std::strcmp(argv[1], "string") == 0)
        read = std::as_const(string)[past].unicode();
    else if (std::strcmp(argv[1], "vector") == 0)
        read = std::as_const(vector)[size_t(past)];
    else
        return 2;
    std::printf("read %d past the end without stopping\n", read);
    return 0;
}
