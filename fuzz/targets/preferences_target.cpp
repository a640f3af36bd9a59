#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/targets/targets.hpp"
#include "platform/desktop/xdg_preferences.hpp"

namespace fuzz {

namespace {

// One folder per process, removed when it ends.
struct Folder {
    std::string path;
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fabrica-fuzz-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

int preferences(const uint8_t* data, size_t size) {
    static Folder folder;
    const std::string file = folder.path + "/preferences.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));

    int reports = 0;
    auto count = [&reports](const std::string& line) {
        if (line.empty() || line.find('\n') != std::string::npos) __builtin_trap();  // one line each
        ++reports;
    };
    {
        platform::XdgPreferences prefs(file, count);
        if (reports > 1) __builtin_trap();  // a bad file is reported once
        prefs.set_int("fuzz", 7);
    }
    // Whatever the file held, the value written is there for the next start, with no word said.
    reports = 0;
    platform::XdgPreferences again(file, count);
    if (again.get_int("fuzz") != 7 || reports != 0) __builtin_trap();
    return 0;
}

}  // namespace fuzz
